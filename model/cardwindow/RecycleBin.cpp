/*
 * Shows, hides and finds one small bin widget on the workbench window and remembers where the user
 * dropped it. No pointer to the widget is kept: it is looked up by object name among the
 * workbench's direct children, so a second show finds the first bin again. Its place comes from
 * the registry, or else from the workbench's layout, and is clamped to the workbench's present
 * size before use; a mouse release on the bin writes the place back.
 */
#include "RecycleBin.h"

#include "model/ModelHooks.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/lib_FormsTools.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Registry.h"
#include "resources/strings/DragStrings.h"

#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

// CreateHolder sets this name and FindRecycleBin searches for it. If the two differed, each show
// would create another bin.
const QString kHolderName = QStringLiteral("recycle_bin_holder");

QWidget* WorkbenchWindow() {
    const auto& window = ModelHooks().workbench.window;
    return window ? window() : nullptr;
}

// Gives no value when the read fails, which sends the caller to the default place. The bytes 0A 00
// 00 00 2C 01 00 00 read as left 10, top 300.
std::optional<QPoint> ReadStoredPlace() {
    std::array<char, 8> bytes{};
    if (!ReadRegistryBinary(RegistryRoot::CurrentUser, kMakerKey, kRecycleBinValue, bytes.data(),
                            qsizetype(bytes.size())))
        return std::nullopt;
    return QPoint(qFromLittleEndian<qint32>(bytes.data()), qFromLittleEndian<qint32>(bytes.data() + 4));
}

// The byte order is fixed here and in ReadStoredPlace, so the value does not depend on the host's
// own order; the two must change together.
void StorePlace(QPoint topLeft) {
    std::array<char, 8> bytes{};
    qToLittleEndian<qint32>(topLeft.x(), bytes.data());
    qToLittleEndian<qint32>(topLeft.y(), bytes.data() + 4);
    WriteRegistryBinary(RegistryRoot::CurrentUser, kMakerKey, kRecycleBinValue, bytes.data(), qsizetype(bytes.size()));
}

// Left at the workbench's left border, 100 pixels above its control panel.
QPoint DefaultPlace(const QWidget* workbench, QSize bin) {
    const QWidget* border = workbench->findChild<QWidget*>(QStringLiteral("border_left"), Qt::FindDirectChildrenOnly);
    const QWidget* controls =
        workbench->findChild<QWidget*>(QStringLiteral("control_panel"), Qt::FindDirectChildrenOnly);
    // A missing border counts as width 0, and a missing control panel as one starting at the
    // workbench's bottom edge. With the panel at y 700 and a bin 60 high, the top is 700 - 60 -
    // 100 = 540.
    const int left = border ? border->width() : 0;
    const int top = (controls ? controls->y() : workbench->height()) - bin.height() - kRecycleBinMarginAboveControls;
    return {left, top};
}

void OpenRecycleBinInGallery(QWidget* owner) {
    // Without the hook a double-click does nothing.
    const auto& open = ModelHooks().gallery.open;
    if (!open)
        return;
    TGalleryRequest request;
    request.film = owner;
    request.caption = sRecycleBinGalleryCaption();
    request.startFolder = GetStorageFolder(skRecycleBin);
    open(request);
}

// The bin: a cropped holder carrying the two bin pictures, of which the
// first is shown.
TVelCImage* CreateHolder(QWidget* workbench, QWidget* owner) {
    namespace WB = SkinFamilies::Workbench;
    auto* holder = new TVelCImage(workbench);
    holder->setObjectName(kHolderName);
    holder->SetPicResource(WB::kRecycleBinHolder);
    holder->SetCropped(true);
    holder->SetAutoSize(true);
    SetHelpKeyword(holder, sRecycleBinHelpKeyword());

    const auto picture = [holder](const char* name, const QString& family) {
        auto* button = new TVelImgBtn(holder);
        button->setObjectName(QLatin1String(name));
        button->SetPicResource(family);
        button->SetCropped(true);
        button->SetAutoSize(true);
        button->SetHint(sRecycleBinHint());
        button->move(WB::kRecycleBinInset, WB::kRecycleBinInset);
        return button;
    };
    TVelImgBtn* nonEmpty = picture("nonempty_bin_image", WB::kRecycleBin);
    TVelImgBtn* empty = picture("empty_bin_image", WB::kRecycleBinEmpty);
    empty->hide();

    // One movement serves the holder and both pictures, with the holder as its target, so a drag
    // begun on a picture moves the whole bin and not the picture within it.
    auto* movement = new THorisontalAndVerticalMovement(holder);
    movement->SetTarget(holder);
    // The holder is deleted later than its owner, by a posted event, so the double-click handler
    // keeps a guarded pointer that turns null when the panel dies.
    const QPointer<QWidget> film(owner);
    for (TVelControl* part : std::initializer_list<TVelControl*>{holder, nonEmpty, empty}) {
        part->OnMouseDown = movement->MouseDownHandler();
        part->OnMouseMove = movement->MouseMoveHandler();
        // Stores the holder's position whichever part was released, since a picture's own position
        // is only its inset in the holder.
        part->OnMouseUp = [holder](QObject*, TMouseButton, TShiftState, int, int) { StorePlace(holder->pos()); };
    }
    for (TVelControl* part : std::initializer_list<TVelControl*>{holder, nonEmpty})
        part->OnDblClick = [film](QObject*) { OpenRecycleBinInGallery(film); };
    // The bin goes with the panel that showed it.
    if (owner)
        QObject::connect(owner, &QObject::destroyed, holder, &QObject::deleteLater);
    return holder;
}

} // namespace

// For a bin of 50 x 40 in a parent of 800 x 600, (790, -5) becomes (750, 0). The outer maximum
// matters when the bin is larger than the parent: the limit is then negative, and the bin stays at
// 0.
QPoint FitRecycleBin(QPoint topLeft, QSize bin, QSize parent) {
    int x = std::max(0, topLeft.x());
    int y = std::max(0, topLeft.y());
    x = std::max(0, std::min(x, parent.width() - bin.width()));
    y = std::max(0, std::min(y, parent.height() - bin.height()));
    return {x, y};
}

void ShowRecycleBin(QWidget* owner) {
    QWidget* workbench = WorkbenchWindow();
    if (!workbench)
        return;
    QWidget* holder = FindRecycleBin();
    if (!holder)
        holder = CreateHolder(workbench, owner);
    // The holder must exist by now, because the default place and the clamp both need its size.
    // The clamped place is not written back, so a bin pushed inwards by a small workbench returns
    // to its stored place when shown on a larger one.
    const QPoint stored = ReadStoredPlace().value_or(DefaultPlace(workbench, holder->size()));
    SetAnchors(holder, kDefaultAnchors); // placed freely, then anchored anew
    holder->move(FitRecycleBin(stored, holder->size(), workbench->size()));
    SetAnchors(holder, akLeft | akBottom);
    holder->show();
    holder->raise();
}

void HideRecycleBin() {
    if (QWidget* holder = FindRecycleBin())
        holder->hide();
}

QWidget* FindRecycleBin() {
    QWidget* workbench = WorkbenchWindow();
    return workbench ? workbench->findChild<QWidget*>(kHolderName, Qt::FindDirectChildrenOnly) : nullptr;
}
