#pragma once
// The workbench with Steps I and II and the address book wired in as the
// program wires them; a card open in a card window; helpers that act on the
// address book's windows as the user does, with synthetic mouse events.

#include "StepsFixture.h"

#include "workbench/addressbook/AddressBookPanel.h"
#include "workbench/addressbook/AddressBookWiring.h"
#include "workbench/addressbook/AddressPanel.h"
#include "workbench/addressbook/AddressSlip.h"
#include "workbench/addressbook/AddressSlipView.h"
#include "workbench/addressbook/MoveCellController.h"
#include "workbench/addressbook/SlipCellView.h"
#include "workbench/gallery/GalleryWiring.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbaredElEdit.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelVSizableImgBtn.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Shadows.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryBinding.h"

#include <QPainter>
#include <QTest>

class AddressBookInWorkbench : public StepsInWorkbench {
protected:
    void SetUp() override {
        StepsInWorkbench::SetUp();
        // The gallery's binding gives the tree its captions and icons.
        ConnectGallery();
        ConnectAddressBook();
    }
    void TearDown() override {
        MoveCellController().Cancel();
        CloseAddressBook();
        for (TAddressSlipView* window : ContactWindows())
            delete window;
        CloseGallery();
        settle();
        GalleryBinding() = {};
        CustomizeFunctions() = {};
        GalleryPageMarkHooks() = {};
        StepsInWorkbench::TearDown();
    }

    static QString addressBookFolder() { return GetStorageFolder(skAddressBook); }
    // A contact folder with the cells, written as the program writes them.
    static QString storedContact(const QString& name, const std::vector<TSlipCell>& cells) {
        const QString folder = addressBookFolder() + QLatin1Char('/') + name;
        EXPECT_TRUE(ForceFolders(folder));
        WriteSlipFile(folder + QLatin1Char('/') + kSlipFileName, cells);
        return folder;
    }
    static QString cellValue(TAddressSlipView* window, const QString& name) {
        return window->Slip()->GetCellValue(name);
    }
    static QStringList cellNames(TAddressSlipView* window) {
        QStringList names;
        for (int i = 0; i < window->Slip()->CellCount(); ++i)
            names << window->Slip()->GetCellName(i);
        return names;
    }

    // The label's centre of a cell, on the screen.
    static QPoint labelOnScreen(TSlipCellView* cell) {
        TElEdit* label = cell->NameEditor();
        return label->mapToGlobal(QPoint(4, label->height() / 2));
    }
    // A drag of the cell's label to the screen point with the left button;
    // release false leaves the cell in flight there.
    static void dragCell(TSlipCellView* cell, QPoint to, bool release = true) {
        TElEdit* label = cell->NameEditor();
        const QPoint from(4, label->height() / 2);
        QTest::mousePress(label, Qt::LeftButton, {}, from);
        QMouseEvent away(QEvent::MouseMove, QPointF(from + QPoint(20, 0)),
                         QPointF(label->mapToGlobal(from + QPoint(20, 0))), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(label, &away);
        TMoveCellForm* form = MoveCellController().Form();
        ASSERT_NE(form, nullptr) << "the drag started";
        QMouseEvent move(QEvent::MouseMove, QPointF(form->mapFromGlobal(to)), QPointF(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QCoreApplication::sendEvent(form, &move);
        if (!release)
            return;
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(form->mapFromGlobal(to)), QPointF(to), Qt::LeftButton,
                       Qt::NoButton, {});
        QCoreApplication::sendEvent(form, &up);
        settle();
    }

    // The workbench and the windows floating over it, as they stand on the
    // screen (the shapes of the windows kept).
    static QImage desk(const QList<QWidget*>& extra = {}) {
        QImage image(1280, 720, QImage::Format_RGB32);
        image.fill(QColor(40, 44, 52));
        QPainter p(&image);
        const auto put = [&](QWidget* window) {
            if (!window || !window->isVisible())
                return;
            p.save();
            const QPoint at = window->geometry().topLeft();
            if (!window->mask().isEmpty())
                p.setClipRegion(window->mask().translated(at));
            p.drawPixmap(at, window->grab());
            p.restore();
        };
        put(MainPanel());
        if (AddressBook())
            put(AddressBook());
        for (TAddressSlipView* window : ContactWindows())
            put(window);
        for (QWidget* window : extra)
            put(window);
        return image;
    }
};
