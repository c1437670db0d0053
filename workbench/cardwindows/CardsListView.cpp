/*
 * Keeps a row of buttons in the order of the open cards, button i showing the picture of card i. A
 * recipient in the cards list's registry turns the list's notifications into calls that add,
 * refresh, remove or scroll to a button. No scroll offset is stored: the buttons' own x positions
 * are the state, and MoveAll shifts them together. A button with a negative x, or a right edge
 * past the holder's width, is partly or wholly out of sight. Adding, removing and scrolling
 * therefore finish by updating the two scroll buttons from those positions.
 */
#include "CardsListView.h"

#include "foundation/controls/SkinPalette.h"
#include "resources/strings/CardWindowStrings.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/lib_Sounds.h"
#include "foundation/pictures/lib_Thumbnails.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

// Owned by the registry and holding a bare pointer to the view, so the view must unregister it
// before it goes, unless the list goes first.
class TCardsListViewRecepient : public TZRecepient {
public:
    explicit TCardsListViewRecepient(TCardsListView* view) : m_view(view) {}
    void Notify(Notification& notification) override {
        if (dynamic_cast<NCardAdded*>(&notification)) {
            m_view->AddButton();
        } else if (dynamic_cast<NCardsListDeleted*>(&notification)) {
            // The list is going away, so the view's destructor must not reach into its registry;
            // forgetting the recipient prevents that. The view is deleted later because this call
            // is still running on its behalf.
            m_view->ForgetRecepient();
            m_view->deleteLater();
        } else if (const auto* changed = dynamic_cast<NCardChanged*>(&notification)) {
            m_view->RefreshButton(changed->Index());
        } else if (const auto* deleted = dynamic_cast<NCardDeleted*>(&notification)) {
            m_view->RemoveButton(deleted->Index());
        } else if (const auto* current = dynamic_cast<NNewCurrentCard*>(&notification)) {
            m_view->ScrollIntoView(current->Index());
        } else {
            // A notification of another kind counts as a programming error, so a new kind sent by
            // the list needs a branch above.
            Check(false, qPrintable(QStringLiteral("the strip of open cards hears %1").arg(notification.GetName())));
        }
    }

private:
    TCardsListView* m_view;
};

namespace {

const QColor kStripBackground = SkinPalette::kPale.QtColor(); // 16773344
const QColor kStripShadow = SkinPalette::kNavy.QtColor();        // 6309170

// A face of a strip button: the thumbnail on pale blue with a one-pixel
// shadow along its bottom and right edges.
QImage ButtonFace(const QImage& thumbnail) {
    const int w = thumbnail.width(), h = thumbnail.height();
    // One pixel larger each way for the shadow: a 50 by 33 thumbnail gives a 51 by 34 face. The
    // shadow lines start at 1, so the bottom-left and top-right corners stay pale and the shadow
    // looks offset.
    QImage face(w + 1, h + 1, QImage::Format_RGB32);
    face.fill(kStripBackground);
    QPainter p(&face);
    p.setPen(kStripShadow);
    p.drawLine(1, h, w, h);
    p.drawLine(w, h, w, 1);
    p.drawImage(0, 0, thumbnail);
    return face;
}

// Each channel c becomes min(255, c + round(20 c / 100)).
QImage Brightened(const QImage& picture) {
    QImage bright = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < bright.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bright.scanLine(y));
        for (int x = 0; x < bright.width(); ++x) {
            // 100 becomes 120, 220 would be 264 and stops at 255, and 0 stays 0, so black does not
            // brighten.
            const auto up = [](int c) { return std::min(255, c + Round(20.0 * c / 100)); };
            row[x] = qRgb(up(qRed(row[x])), up(qGreen(row[x])), up(qBlue(row[x])));
        }
    }
    return bright;
}

} // namespace

TCardsListView* CreateCardsListView(TCardsList& cards, QWidget* holder, TVelImgBtn* back, TVelImgBtn* forward) {
    auto* view = new TCardsListView(cards, holder);
    view->AttachScrollButtons(back, forward);
    return view;
}

TCardsListView::TCardsListView(TCardsList& cards, QWidget* holder)
    : QObject(holder), m_cards(&cards), m_holder(holder) {
    holder->installEventFilter(this);
    m_recepient = cards.Registry().Register(std::make_unique<TCardsListViewRecepient>(this));
    for (int i = 0; i < cards.Count(); ++i)
        AddButton();
}

TCardsListView::~TCardsListView() {
    // Null once the list has announced its own end; m_cards must not be used then.
    if (m_recepient)
        m_cards->Registry().Unregister(m_recepient);
}

bool TCardsListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_holder && event->type() == QEvent::Resize)
        UpdateScrollButtons();
    return QObject::eventFilter(watched, event);
}

void TCardsListView::AttachScrollButtons(TVelImgBtn* back, TVelImgBtn* forward) {
    // The old handlers capture this strip, so they are cleared before the new ones are set. In
    // this order, attaching the same button again also works.
    for (TVelImgBtn* old : {m_back.data(), m_forward.data()})
        if (old)
            old->OnClick = {};
    m_back = back;
    m_forward = forward;
    if (back)
        back->OnClick = [this](QObject*) { ScrollBack(); };
    if (forward)
        forward->OnClick = [this](QObject*) { ScrollForward(); };
    UpdateScrollButtons();
}

void TCardsListView::AddButton() {
    auto* button = new TVelImgBtn(m_holder);
    button->setObjectName(QStringLiteral("card_button"));
    // Hidden until it has its picture and place, so it does not show up at the holder's corner
    // first.
    button->hide();
    button->SetAutoSize(true);
    button->setCursor(Qt::PointingHandCursor);
    button->SetTag(m_cards->Count() - 1);
    button->OnClick = [this, button](QObject*) { m_cards->SetCurrent(button->Tag()); };
    m_buttons.push_back(button);
    // The picture comes before the scrolling below, which measures the button's width, and with
    // auto size that follows from the picture.
    RefreshButton(ButtonCount() - 1);
    // QRect::right() is the last pixel inside, hence the + 1: after a button at 0 that is 51 wide,
    // the next starts at 50 + 1 + 20 = 71.
    const int left = ButtonCount() > 1 ? m_buttons[m_buttons.size() - 2]->geometry().right() + 1 + kStripGap : 0;
    button->move(left, kStripTop);
    button->show();
    ScrollIntoView(ButtonCount() - 1);
}

void TCardsListView::RefreshButton(int i) {
    TCard* card = m_cards->GetCard(i);
    if (!card || i < 0 || i >= ButtonCount())
        return;
    try {
        RenderCardThumbnail(*card, Env::screenPixelsPerInch());
    } catch (const std::exception& error) {
        // The button keeps the pictures it has; the user hears why.
        ShowModelMessage(sCardThumbnailNotWritten(card->Name(), QString::fromUtf8(error.what())));
    }
    // Read back from the card's folder, so after a failed rendering an earlier picture there still
    // serves.
    std::optional<TFastDIB> picture = LoadCardThumbnail(card->Folder());
    if (!picture)
        return;
    // The width follows the proportions: a 200 by 100 picture becomes 66 by 33. An empty picture
    // gets a white one in the card's proportions, 59 by 33 for a card of 90 by 50. The limits 0.1
    // and 1 prevent a division by zero and a width of zero.
    TFastDIB scaled = picture->IsEmpty()
                          ? CreateWhiteBitmap(std::max(1, Round(card->Width() * kStripThumbnailHeight /
                                                                std::max(0.1, card->Height()))),
                                              kStripThumbnailHeight)
                          : FitGraphicToBitmap(*picture, picture->Width() * kStripThumbnailHeight / picture->Height(),
                                               kStripThumbnailHeight);
    const QImage thumbnail = scaled.ToQImage();
    TVelImgBtn* button = m_buttons[size_t(i)];
    button->SetPic(TPicture(ButtonFace(thumbnail)));
    button->SetPicUp(TPicture(ButtonFace(Brightened(thumbnail))));
    button->SetHint(card->Name());
}

void TCardsListView::RemoveButton(int i) {
    if (i < 0 || i >= ButtonCount())
        return;
    TVelImgBtn* button = m_buttons[size_t(i)];
    // Taken before the button goes, because the next one moves into this place.
    const int left = button->x();
    m_buttons.erase(m_buttons.begin() + i);
    button->hide();
    // Deleted from the event loop, so a handler of this button that is still running does not lose
    // it.
    button->deleteLater();
    // The card closing is still in the list: its picture is written once more.
    if (TCard* card = m_cards->GetCard(i)) {
        try {
            RenderCardThumbnail(*card, Env::screenPixelsPerInch());
        } catch (const std::exception& error) {
            ShowModelMessage(sCardThumbnailNotWritten(card->Name(), QString::fromUtf8(error.what())));
        }
    }
    // Clicks pass the tag to SetCurrent, so the buttons behind the gap take their new positions:
    // with button 1 of four removed, the former 2 and 3 become 1 and 2.
    for (int k = i; k < ButtonCount(); ++k)
        m_buttons[size_t(k)]->SetTag(k);
    // Removing the first button puts its successor at 0 even when the strip was scrolled.
    if (i < ButtonCount())
        m_buttons[size_t(i)]->move(i == 0 ? 0 : left, kStripTop);
    PlaceFrom(i + 1);
    UpdateScrollButtons();
}

void TCardsListView::PlaceFrom(int i) {
    // Button 0 has no predecessor to stand after. Going upwards matters, since each place is
    // computed from the one just set.
    for (int k = std::max(1, i); k < ButtonCount(); ++k) {
        const QRect before = m_buttons[size_t(k - 1)]->geometry();
        m_buttons[size_t(k)]->move(before.right() + 1 + kStripGap, kStripTop);
    }
}

void TCardsListView::MoveAll(int dx) {
    for (TVelImgBtn* button : m_buttons)
        button->move(button->x() + dx, button->y());
}

void TCardsListView::ScrollIntoView(int i) {
    if (i < 0 || i >= ButtonCount() || !m_holder)
        return;
    // In a holder 300 wide, a button at 280 that is 51 wide ends at 331, so the strip moves left
    // by 31. The left edge is tested first and wins when both sides stick out.
    const QRect bounds = m_buttons[size_t(i)]->geometry();
    if (bounds.left() < 0)
        MoveAll(-bounds.left());
    else if (bounds.right() + 1 > m_holder->width())
        MoveAll(-(bounds.right() + 1 - m_holder->width()));
    UpdateScrollButtons();
}

void TCardsListView::ScrollBack() {
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    if (ButtonCount() < 2)
        return;
    // Searching from the end finds the nearest button cut off on the left: with x at -142, -71 and
    // 0, the strip moves right by 71.
    for (int i = ButtonCount() - 1; i >= 0; --i) {
        if (m_buttons[size_t(i)]->x() < 0) {
            MoveAll(-m_buttons[size_t(i)]->x());
            break;
        }
    }
    UpdateScrollButtons();
}

void TCardsListView::ScrollForward() {
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    if (ButtonCount() < 2 || !m_holder)
        return;
    // The mirror case: the first button past the right edge is brought flush with it, so a click
    // advances by one button.
    for (TVelImgBtn* button : m_buttons) {
        const int right = button->geometry().right() + 1;
        if (right > m_holder->width()) {
            MoveAll(-(right - m_holder->width()));
            break;
        }
    }
    UpdateScrollButtons();
}

void TCardsListView::UpdateScrollButtons() {
    if (!m_back || !m_forward || !m_holder)
        return;
    const int width = m_holder->width();
    // A partly hidden button counts too. With no buttons any_of is false and both scroll buttons
    // disappear.
    m_forward->setVisible(std::any_of(m_buttons.begin(), m_buttons.end(),
                                      [&](TVelImgBtn* b) { return b->geometry().right() + 1 > width; }));
    m_back->setVisible(
        std::any_of(m_buttons.begin(), m_buttons.end(), [](TVelImgBtn* b) { return b->x() < 0; }));
}
