/*
 * Exercises the recycle bin that floats over the main workbench: where it first appears, how a
 * dragged place is stored and restored, and what a double click opens. The fixture puts a plain
 * widget behind the workbench hook and passes a second widget, film, as the panel that shows the
 * bin. The bin stands on the first but goes away with the second, so the order in which the two
 * are destroyed matters. The place is kept in the registry as eight bytes, which the tests read
 * and write directly.
 */
#include "CardTestSupport.h"

#include "model/ModelHooks.h"
#include "model/cardwindow/RecycleBin.h"

#include "foundation/files/ProgramKey.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Registry.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The global position is worked out from where the widget stands at the time of the call. The held
// buttons are those after the event, so a release passes none.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint local) {
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A stand-in for the main workbench at its design size: its left border
// (15 wide) and its control panel (153 high at the bottom).
class RecycleBin : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        bench = std::make_unique<QWidget>();
        bench->resize(1024, 565);
        auto* border = new QWidget(bench.get());
        border->setObjectName(QStringLiteral("border_left"));
        border->setGeometry(0, 45, 15, 367);
        auto* controls = new QWidget(bench.get());
        controls->setObjectName(QStringLiteral("control_panel"));
        controls->setGeometry(0, 412, 1024, 153);
        bench->show();
        ModelHooks().workbench.window = [this] { return bench.get(); };
        film = std::make_unique<QWidget>();
    }
    // The bin is deleted through a posted event after its panel goes. Sending that event here
    // removes the bin while the bench still exists.
    void TearDown() override {
        film.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bench.reset();
        CardTest::TearDown();
    }
    // Empty when no eight-byte value can be read, so a missing place never compares equal to a
    // stored one.
    QByteArray stored() const {
        QByteArray bytes(8, '\0');
        if (!ReadRegistryBinary(RegistryRoot::CurrentUser, kMakerKey, kRecycleBinValue, bytes.data(), 8))
            return {};
        return bytes;
    }
    // Writes as many bytes as it is given, which lets a test store a value of the wrong length.
    void store(const QByteArray& bytes) {
        WriteRegistryBinary(RegistryRoot::CurrentUser, kMakerKey, kRecycleBinValue, bytes.constData(), bytes.size());
    }

    std::unique_ptr<QWidget> bench;
    std::unique_ptr<QWidget> film;
};

constexpr int kBin = 56;
// The controls begin at 412, so the top edge is 412 - 56 - 100 = 256, and 15 is the width of the
// left border.
const QPoint kFirstPlace(15, 412 - kBin - 100);

TEST_F(RecycleBin, FirstItStandsAtTheLeftBorderAHundredPixelsAboveTheControls) {
    EXPECT_EQ(FindRecycleBin(), nullptr);
    ShowRecycleBin(film.get());
    QWidget* bin = FindRecycleBin();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->size(), QSize(kBin, kBin));
    EXPECT_EQ(bin->pos(), kFirstPlace);
    EXPECT_TRUE(bin->isVisible());
    EXPECT_EQ(bin->property("helpKeyword").toString(), QStringLiteral("WBRecycleBin"));
    EXPECT_TRUE(bin->findChild<QWidget*>(QStringLiteral("nonempty_bin_image"))->isVisible());
    EXPECT_FALSE(bin->findChild<QWidget*>(QStringLiteral("empty_bin_image"))->isVisible());
    HideRecycleBin();
    EXPECT_FALSE(bin->isVisible());
}

TEST_F(RecycleBin, ADraggedBinIsRememberedAndComesBackThere) {
    ShowRecycleBin(film.get());
    QWidget* bin = FindRecycleBin();
    const QPoint press(10, 10);
    SendMouse(bin, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, press);
    // Mouse positions are relative to the bin: moving from (15, 256) to (120, 300) adds (105, 44)
    // to the press point, giving (115, 54).
    SendMouse(bin, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, press + QPoint(120, 300) - kFirstPlace);
    SendMouse(bin, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, press + QPoint(120, 300) - kFirstPlace);
    EXPECT_EQ(bin->pos(), QPoint(120, 300));
    // Two 32-bit numbers, x first and low byte first: 120 is 0x78 and 300 is 0x12C.
    EXPECT_EQ(stored(), QByteArray::fromHex("780000002C010000"));

    HideRecycleBin();
    // Destroying the panel only schedules the bin's deletion, so the posted event has to be sent
    // before the bin can be gone.
    film.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindRecycleBin(), nullptr) << "the bin goes with the panel that showed it";
    film = std::make_unique<QWidget>();
    ShowRecycleBin(film.get());
    EXPECT_EQ(FindRecycleBin()->pos(), QPoint(120, 300));
}

TEST_F(RecycleBin, AStoredPlaceIsPulledInsideAndABadValueGivesTheFirstPlace) {
    store(QByteArray::fromHex("D0070000D0070000")); // (2000, 2000)
    ShowRecycleBin(film.get());
    // The whole bin must fit, so the limits are 1024 - 56 = 968 across and 565 - 56 = 509 down.
    EXPECT_EQ(FindRecycleBin()->pos(), QPoint(1024 - kBin, 565 - kBin));
    store(QByteArray::fromHex("F6FFFFFF0A000000")); // (-10, 10)
    ShowRecycleBin(film.get());
    // Each direction is limited by itself: -10 becomes 0 while 10 stays. The bin already exists
    // here, so showing it again must read the stored place anew.
    EXPECT_EQ(FindRecycleBin()->pos(), QPoint(0, 10));
    store(QByteArray::fromHex("78000000")); // four bytes
    ShowRecycleBin(film.get());
    EXPECT_EQ(FindRecycleBin()->pos(), kFirstPlace);
}

TEST_F(RecycleBin, ADoubleClickOpensTheGalleryOnTheRecycleBinFolder) {
    std::vector<TGalleryRequest> requests;
    ModelHooks().gallery.open = [&](const TGalleryRequest& request) { requests.push_back(request); };
    ShowRecycleBin(film.get());
    QWidget* picture = FindRecycleBin()->findChild<QWidget*>(QStringLiteral("nonempty_bin_image"));
    // The click goes to the picture inside the bin, since that child covers the place a user would
    // hit.
    SendMouse(picture, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, QPoint(20, 20));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].startFolder, GetStorageFolder(skRecycleBin));
    EXPECT_EQ(requests[0].film, film.get());
    EXPECT_TRUE(requests[0].startValueName.isEmpty());
}

TEST_F(RecycleBin, WithoutAWorkbenchThereIsNoBin) {
    ModelHooks().workbench.window = {};
    ShowRecycleBin(film.get());
    EXPECT_EQ(FindRecycleBin(), nullptr);
    // Hiding must also work when no bin was ever made.
    HideRecycleBin();
}

} // namespace
