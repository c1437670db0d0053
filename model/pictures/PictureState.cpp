/*
 * Undo for one picture: Capture copies its keys and bounds, and Restore writes them back. Both
 * look the picture up again at each call instead of keeping a pointer, and Restore needs an
 * earlier successful Capture.
 */
#include "PictureState.h"

#include "PictureElement.h"
#include "model/Card.h"

namespace {

// The state of a picture that is no longer in its card: nothing to record, and
// nothing to put back.
class TLostPictureState : public TZDataState {
public:
    void Capture() override {}
    void Restore() override { throw EUndoStateLost(QStringLiteral("The picture of this undo state is gone")); }
    std::unique_ptr<TZDataState> Clone() const override { return std::make_unique<TLostPictureState>(); }
};

} // namespace

TZPictureState::TZPictureState(TPictureElement* picture) : TZElementState(picture, CardOfElement(picture)) {}

TPictureElement* TZPictureState::Picture() const {
    // The cast gives null when another kind of element stands at that place, which callers treat
    // as a lost picture.
    return dynamic_cast<TPictureElement*>(Element());
}

void TZPictureState::Capture() {
    TPictureElement* picture = Picture();
    if (!picture)
        return;
    m_keys.Clear();
    picture->WriteKeys(m_keys);
    m_left = picture->Left();
    m_top = picture->Top();
    m_width = picture->Width();
    m_height = picture->Height();
    m_captured = true;
}

void TZPictureState::Restore() {
    TPictureElement* picture = Picture();
    if (!picture || !m_captured)
        throw EUndoStateLost(QStringLiteral("The picture of this undo state is gone"));
    picture->ReadKeys(m_keys);
    picture->MarkChanged();
    picture->SetBounds(m_left, m_top, m_width, m_height);
    // Sent last, so listeners find keys and bounds both restored.
    picture->Registry().NotifyAll(std::make_unique<NCalcPicture>());
}

std::unique_ptr<TZDataState> TZPictureState::Clone() const {
    if (TPictureElement* picture = Picture())
        return std::make_unique<TZPictureState>(picture);
    // Callers still get a usable object, whose Restore raises EUndoStateLost.
    return std::make_unique<TLostPictureState>();
}
