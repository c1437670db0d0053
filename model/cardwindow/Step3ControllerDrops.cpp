/*
 * Carries out the drops that the controller has classified. Moves on the same card change the
 * element directly after recording an undo state. Copies go through the disk: the element is
 * saved, its folder tree is copied through a staging folder, and the card case loads a new element
 * from the result. Recycling is such a copy followed by deletion of the original, so the element
 * leaves its card only after the copy has arrived. Functions that take a view expect it to have an
 * element.
 */
#include "Step3ControllerDrops.h"

#include "CardWindow.h"
#include "CurrentElement.h"
#include "ElementView.h"
#include "Step3Controller.h"

#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/CardThumbnail.h"
#include "model/ModelHooks.h"
#include "model/elements/Element.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"

#include "foundation/files/StagingFolder.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_Sounds.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/codecs/JpegFile.h"
#include "resources/strings/DragStrings.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// Writes the element before its folder is copied; false, with the user told,
// when it cannot be written.
bool SaveForCopy(TElement* element) {
    try {
        SaveElement(element);
        return true;
    } catch (const Exception& error) {
        ShowModelMessage(sDropNotSaved(ErrorText(error)));
        return false;
    }
}

// Copies the element's folder tree, and the thumbnail as "thumbnail.jpg" when
// one is given, into the folder under a unique name from the element folder's
// base name and extension. It is put together in a staging folder and renamed
// into place only when whole; the new path, or empty when it failed (nothing
// then arrived).
QString CopyElementFolderInto(const QString& elementFolder, const QString& folder, const QString& thumbnail) {
    if (!ForceFolders(folder))
        return {};
    // Staged inside the destination folder, so the final step can be a rename rather than a second
    // copy.
    TStagingFolder staging(folder);
    if (!staging.IsValid())
        return {};
    const QString arriving = staging.Path() + QStringLiteral("/element");
    if (!ForceFolders(arriving) || !CopyFolderTree(elementFolder, arriving))
        return {};
    if (!thumbnail.isEmpty()) {
        try {
            CopyFileForced(thumbnail, arriving + QLatin1Char('/') + kThumbnailFileName);
        } catch (const EStreamError&) {
            // Leaves before the rename, so a folder lacking its thumbnail never appears under its
            // final name.
            return {};
        }
    }
    return MoveToUniquePath(arriving, folder, GetBaseName(elementFolder), GetFileExtension(elementFolder));
}

// The element's thumbnail in the temp folder for the time of a copy, deleted
// on every path.
class TTemporaryThumbnail {
public:
    // A failure is not thrown on but shows as an empty path, which callers must test before they
    // copy.
    explicit TTemporaryThumbnail(TElement& element) {
        try {
            m_path = WriteElementThumbnail(element);
        } catch (const Exception&) {
            m_path.clear(); // the copy then fails whole
        }
    }
    ~TTemporaryThumbnail() {
        if (!m_path.isEmpty())
            DeleteFileForced(m_path);
    }
    TTemporaryThumbnail(const TTemporaryThumbnail&) = delete;
    TTemporaryThumbnail& operator=(const TTemporaryThumbnail&) = delete;
    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

void ShowAgain(TElementView* view) {
    view->show();
    view->update();
}

} // namespace

// Climbs to the topmost parent. The result is null for a null element or when the top of the chain
// is not a card.
TCard* CardOfElement(const TElement* element) {
    while (element && element->Parent())
        element = element->Parent();
    return dynamic_cast<TCard*>(const_cast<TElement*>(element));
}

bool IsGalleryDropFolder(const QString& folder, const TElement* element) {
    if (folder.isEmpty() || !IsExistingFolder(folder))
        return false;
    if (!element || element->Folder().isEmpty())
        return true;
    // The closing slash makes this a test of whole folder names: for an element in /a/text, the
    // folder /a/text/sub is refused, but /a/text2 is accepted. Without it both would match, and
    // copying a folder into itself must be kept out.
    const QString inside = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    const QString own = QDir::cleanPath(QDir(element->Folder()).absolutePath()) + QLatin1Char('/');
    return !inside.startsWith(own);
}

// Each distance is converted at its own resolution, since the two views may be zoomed differently.
// A drop at pixel 192 at 96 ppi is 50.8 mm; a grab 24 pixels in at 48 ppi is 12.7 mm; the left
// edge lands at 38.1 mm.
QPointF DropPlaceMm(const QWidget* targetCardView, int targetPpi, QPoint screenPoint, QPoint grab, int grabPpi) {
    const QPoint at = targetCardView->mapFromGlobal(screenPoint);
    return {PixelsToMm(at.x(), targetPpi) - PixelsToMm(grab.x(), grabPpi),
            PixelsToMm(at.y(), targetPpi) - PixelsToMm(grab.y(), grabPpi)};
}

void MoveElementOnCard(TElementView* view, TCardWindow* target, QPoint screenPoint, QPoint grab) {
    TElement* element = view->Element();
    TCardView* cardView = target->CardView();
    const QPointF place = DropPlaceMm(cardView, cardView->PPI(), screenPoint, grab, view->PPI());
    // Recorded before the bounds change, so that undo has the old place to return to.
    RecordElementState(sMoveCaption(), element);
    element->SetBounds(place.x(), place.y(), element->Width(), element->Height());
    view->show();
    SetCurrentView(view);
    view->update();
}

void MoveElementToLayer(TElementView* view, int layer) {
    TElement* element = view->Element();
    view->show();
    // Records the whole card, unlike a move on the card, which records just the element.
    RecordCardState(sMoveToAnotherLayerCaption(), CardOfElement(element));
    element->MoveToLayer(layer);
    SetCurrentView(view);
    view->update();
}

void CopyElementOntoCard(TElementView* view, TCardWindow* target, int layer, QPoint screenPoint, QPoint grab) {
    TElement* element = view->Element();
    TCard* card = target->Card();
    TCardView* cardView = target->CardView();
    const QPointF place = DropPlaceMm(cardView, cardView->PPI(), screenPoint, grab, view->PPI());
    ShowAgain(view);
    // The copy is made from the element's folder, so edits held in memory must be written first.
    if (!SaveForCopy(element))
        return;
    RecordCardState(sCopyFromAnotherCardCaption(), card);
    std::unique_ptr<TElement> copy = CopyElementIntoCard(card, element->Folder());
    if (!copy) {
        ShowModelMessage(sCopyIntoCardFailed());
        return;
    }
    // Negative layers become 0, so a target without a usable layer index still receives the copy
    // in its first layer.
    TElement* added = card->AddChild(std::move(copy), std::max(0, layer), true);
    added->SetBounds(place.x(), place.y(), added->Width(), added->Height());
}

void RecycleElement(TElementView* view) {
    TElement* element = view->Element();
    TCard* card = CardOfElement(element);
    PlayWave(QStringLiteral("WAVE_02__RECYCLEBIN"));
    SetCurrentView(nullptr);
    // An element without a parent has nothing to be deleted from, so it is shown again and left
    // alone.
    if (!element->Parent() || !SaveForCopy(element)) {
        ShowAgain(view);
        return;
    }
    QString arrived;
    {
        // The inner scope deletes the temporary thumbnail as soon as the copy is done, before any
        // message is shown.
        TTemporaryThumbnail thumbnail(*element);
        if (!thumbnail.Path().isEmpty())
            arrived = CopyElementFolderInto(element->Folder(), GetStorageFolder(skRecycleBin), thumbnail.Path());
    }
    if (arrived.isEmpty()) {
        ShowAgain(view);
        ShowModelMessage(sRecycleFailed());
        return;
    }
    try {
        // Recorded only once the copy is in the bin, so a failed copy leaves no undo step behind.
        RecordCardState(sDeleteCaption(), card);
    } catch (...) {
        // Without its undo step the element is not taken away: the copy in
        // the bin goes again and the failure travels on.
        RemoveTree(arrived);
        ShowAgain(view);
        throw;
    }
    element->Parent()->DeleteChild(element);
}

// Joins the lines with CR LF and drops the last break: "a" and "b" give "a\r\nb". A single empty
// line stays "\r\n", because text of just two characters is not cut.
QString ContactTextOfLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (text.size() > 2 && text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text;
}

void PutTextIntoContact(TElement* element, QWidget* contactWindow) {
    auto* inscription = dynamic_cast<TInscriptionElement*>(element);
    const TAddressBookHooks& addressBook = ModelHooks().addressBook;
    if (!inscription || !contactWindow || !addressBook.setCell)
        return;
    // Without the link hook the cell name is empty, and the text is still handed over.
    const QString cell = addressBook.linkedCellName ? addressBook.linkedCellName(element->Folder()) : QString();
    addressBook.setCell(contactWindow, cell, ContactTextOfLines(inscription->Lines()));
}

bool CopyElementIntoFolder(TElement* element, const QString& folder) {
    if (!SaveForCopy(element))
        return false;
    QString arrived;
    {
        // As in recycling, an empty thumbnail path skips the copy and leads to the failure
        // message.
        TTemporaryThumbnail thumbnail(*element);
        if (!thumbnail.Path().isEmpty())
            arrived = CopyElementFolderInto(element->Folder(), folder, thumbnail.Path());
    }
    if (arrived.isEmpty()) {
        ShowModelMessage(sCopyToGalleryFailed(folder));
        return false;
    }
    return true;
}

QString WriteElementThumbnail(TElement& element) {
    const int ppi = Env::screenPixelsPerInch();
    // At least one pixel each way, since a QImage of zero width or height is null and cannot be
    // painted on.
    const QSize size(std::max(1, MmToPixels(element.Width(), ppi)), std::max(1, MmToPixels(element.Height(), ppi)));
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(ToQColor(kElementThumbnailGround));
    {
        // The painter's scope ends before the canvas is read for saving.
        QPainter painter(&canvas);
        // The negative offset brings the element's top-left corner to the canvas origin, wherever
        // it sits on the card.
        DrawCardElement(element, painter, ppi,
                        QPoint(-MmToPixels(element.Left(), ppi), -MmToPixels(element.Top(), ppi)));
    }
    // The name is fixed, so each call overwrites the last thumbnail; use or copy the file before
    // making another.
    const QString path = GetTempFolder() + kThumbnailFileName;
    SaveJpegFile(TFastDIB::FromQImage(canvas).ConvertedTo(24), path, kThumbnailJpegQuality);
    return path;
}

std::unique_ptr<TElement> CopyElementIntoCard(TCard* card, const QString& elementFolder) {
    if (!card || card->Folder().isEmpty())
        return nullptr;
    // No extra thumbnail is passed, so the new folder holds just what the element's folder held.
    const QString copied = CopyElementFolderInto(elementFolder, card->Folder(), QString());
    if (copied.isEmpty())
        return nullptr;
    ClearFolderReadOnly(copied);
    try {
        return LoadElement(copied, true);
    } catch (const Exception&) {
        return nullptr; // the copy stays in the card's folder, unused
    }
}
