/*
 * Dropping one cell and transferring a whole contact take the same path here. A detached
 * inscription is built and sized to its text, given bounds in millimetres and handed to the card.
 * The card is then saved and the cell linked to the inscription's folder. The transfer looks for
 * an inscription already linked to the label first and rewrites that one instead of adding
 * another. Errors from saving and linking are reported to the user, and what is already on the
 * card stays there.
 */
#include "SlipToCard.h"

#include "AddressSlip.h"

#include "foundation/Z_NotificationRegistry.h"
#include "foundation/files/StringList.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Card.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ElementView.h"
#include "model/elements/ElementFactory.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "platform/Errors.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include <algorithm>

namespace {

// A new inscription of the text, sized to it at the resolution (at most the
// card's size), not yet on the card.
std::unique_ptr<TInscriptionElement> NewInscription(const TCard& card, const QString& text, int resolution,
                                                    double& width, double& height) {
    std::unique_ptr<TElement> element = CreateElementByClassName(kInscriptionClassName);
    // For a moment both pointers refer to the same object, so the order matters. On a wrong class
    // the cast gives null and element still owns the object; only after the check does release()
    // leave inscription as the single owner.
    std::unique_ptr<TInscriptionElement> inscription(dynamic_cast<TInscriptionElement*>(element.get()));
    Check(inscription != nullptr, "the element factory makes inscriptions");
    element.release();
    inscription->TypeText(text);
    // The text has to be typed in before this, since the extent is measured from it.
    const QSizeF extent = inscription->Calculator().TextExtentMm(resolution);
    width = std::min(extent.width(), card.Width());
    height = std::min(extent.height(), card.Height());
    return inscription;
}

TInscriptionElement* PutOnCard(TCard& card, int layer, std::unique_ptr<TInscriptionElement> inscription) {
    // With 3 layers, a request for layer 5 becomes 2 and -1 becomes 0. The inner max keeps the
    // upper bound at 0 for a card without layers, because std::clamp needs its low bound not above
    // the high one.
    layer = std::clamp(layer, 0, std::max(0, card.LayerCount() - 1));
    // The card owns the inscription from here on; callers get a borrowed pointer.
    return static_cast<TInscriptionElement*>(card.AddChild(std::move(inscription), layer, true));
}

// Writes the card's changed elements; a failure is told.
void WriteCard(TCard& card) {
    // The exception stops here, so callers go on to link the cell even when the save failed.
    try {
        SaveElement(&card);
    } catch (const std::exception& error) {
        ReportToUser(QString::fromUtf8(error.what()));
    }
}

// The window's card view resolution, or the screen's.
int ResolutionOf(const TCardWindow* window) {
    return window && window->CardView() ? window->CardView()->PPI() : 96;
}

} // namespace

TInscriptionElement* CreateInscriptionAt(TCard& card, int layer, const QString& text, QPoint at, int resolution) {
    double width = 0, height = 0;
    auto inscription = NewInscription(card, text, resolution, width, height);
    // The point is in view pixels and the bounds are in millimetres: at 96 pixels per inch, 96
    // pixels are 25.4 mm.
    inscription->SetBounds(PixelsToMm(at.x(), resolution), PixelsToMm(at.y(), resolution), width, height);
    return PutOnCard(card, layer, std::move(inscription));
}

TInscriptionElement* CreateStackedInscription(TCard& card, int layer, const QString& text, int y, int resolution) {
    double width = 0, height = 0;
    auto inscription = NewInscription(card, text, resolution, width, height);
    // The fit is tested in pixels. On a card 400 pixels high, a 60-pixel inscription at row 350
    // would end at 410, so it is set against the bottom edge instead. The height was capped to the
    // card's, so that top is not negative.
    const double top = MmToPixels(height, resolution) + y < MmToPixels(card.Height(), resolution)
                           ? PixelsToMm(y, resolution)
                           : card.Height() - height;
    inscription->SetBounds(0, top, width, height);
    return PutOnCard(card, layer, std::move(inscription));
}

void RewriteInscriptionText(TInscriptionElement& inscription, const QString& value) {
    // The order matters: Reload reads the files, so unsaved changes must be in them first, and the
    // new text is written after the save so that the save cannot put the old text back.
    SaveElement(&inscription);
    // The value is split at carriage return plus line feed, so "a\r\nb" gives two lines. An empty
    // value gives one empty line.
    TStringList(value.split(QStringLiteral("\r\n")))
        .SaveToFile(inscription.Folder() + QLatin1Char('/') + kInscriptionTextFileName);
    inscription.Reload();
    inscription.Registry().NotifyAll(std::make_unique<NTextRefresh>());
}

TInscriptionElement* DropCellOnCard(TAddressSlip& slip, const QString& cellName, TCardWindow& window, QPoint at) {
    TCard* card = window.Card();
    if (!card)
        return nullptr;
    TInscriptionElement* inscription =
        CreateInscriptionAt(*card, window.CurrentLayerIndex(), slip.GetCellValue(cellName), at, ResolutionOf(&window));
    WriteCard(*card);
    // A failed link is reported, but the inscription stays on the card and is still returned.
    try {
        slip.LinkInscription(cellName, inscription->Folder());
    } catch (const std::exception& error) {
        ReportToUser(QString::fromUtf8(error.what()));
    }
    return inscription;
}

void TransferSlipToCard(TAddressSlip& slip) {
    TWindowsList* windows = WindowsList();
    TCard* card = windows ? windows->CurrentCard() : nullptr;
    if (!card)
        return;
    auto* window = dynamic_cast<TCardWindow*>(windows->CurrentWindow());
    const int resolution = ResolutionOf(window);
    // Without a card window the top layer is taken. On a card without layers this is -1, which
    // PutOnCard turns into 0.
    const int layer = window ? window->CurrentLayerIndex() : card->LayerCount() - 1;
    WriteCard(*card);
    // The pixel row for the next new inscription; rewritten ones keep their place and do not
    // advance it.
    int y = 0;
    try {
        for (int i = 0; i < slip.CellCount(); ++i) {
            const QString name = slip.GetCellName(i);
            const QString value = slip.GetCellValue(name);
            TInscriptionElement* linked = nullptr;
            // The first child with a matching label wins. The test for an empty linked name keeps
            // unlinked inscriptions from matching a cell whose label is empty.
            for (int c = 0; c < card->ChildCount() && !linked; ++c) {
                auto* inscription = dynamic_cast<TInscriptionElement*>(card->GetChild(c));
                if (inscription && CellLabel(GetLinkedCellName(inscription)) == CellLabel(name) &&
                    !GetLinkedCellName(inscription).isEmpty())
                    linked = inscription;
            }
            // A linked inscription is rewritten even with an empty value, so clearing a cell
            // clears its text on the card. An empty cell without a link adds nothing.
            if (linked) {
                RewriteInscriptionText(*linked, value);
                slip.RelinkInscription(name, linked->Folder());
            } else if (!value.isEmpty()) {
                TInscriptionElement* made = CreateStackedInscription(*card, layer, value, y, resolution);
                // New inscriptions 20 and 30 pixels high start at rows 0 and 20, and the next one
                // at 50.
                y += MmToPixels(made->Height(), resolution);
                WriteCard(*card);
                slip.LinkInscription(name, made->Folder());
            }
        }
    } catch (const std::exception& error) {
        // An error ends the loop at that cell. Cells done before it keep their inscriptions, and
        // the write below still runs.
        ReportToUser(QString::fromUtf8(error.what()));
    }
    WriteCard(*card);
}
