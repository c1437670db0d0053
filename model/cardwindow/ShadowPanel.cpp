/*
 * Shows the newest shadow folder of the window's card as a panel behind the card panel. Load turns
 * that folder into a picture held by the image control, and Place reads only that picture: while
 * it is empty the panel stays hidden. Load therefore sets the picture before it asks the window
 * for a new layout. An event filter on the panel turns mouse input into peeking or taking over,
 * and the close button leads to Delete.
 */
#include "ShadowPanel.h"

#include "CardWindow.h"
#include "CardWindowCommands.h"
#include "SkinParts.h"

#include "resources/strings/CardWindowStrings.h"

#include "model/Card.h"
#include "model/CardThumbnail.h"

#include "foundation/controls/CardWindowSkinFamilies.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/files/lib_Files.h"
#include "platform/Numbers.h"

#include <QFrame>
#include <QMouseEvent>

#include <optional>

namespace {

// How far the shadow sticks out of the card panel.
constexpr int kShadowOffset = 15;

} // namespace

// The panel is a Qt child of the window's holder, which deletes it, so the pointers kept here own
// nothing.
TShadowPanel::TShadowPanel(TCardWindow* window) : m_window(window), m_panel(new QWidget(window->Holder())) {
    m_panel->setObjectName(QStringLiteral("shadow_panel"));
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, ToQColor(SkinPalette::kNavy.Color()));
    m_panel->setPalette(palette);
    m_panel->setToolTip(sShadowHint());
    m_panel->hide();
    m_image = SkinPicture(m_panel, "shadow_image", QString(), false);
    m_image->SetStretch(true);
    m_image->hide();
    m_closeButton = SkinButton(m_panel, "close_shadow_button", SkinFamilies::CardWindow::kCloseShadow, QPoint(0, 0),
                               sDeleteShadowHint());
    m_closeButton->OnClick = [this](QObject*) { Delete(); };
    m_panel->installEventFilter(this);
}

// Without the hook the answer is empty, which the callers treat like a card that has no shadow.
QString TShadowPanel::NewestShadow() const {
    const auto& newest = CardWindowParts().newestShadow;
    return newest ? newest(m_window->Card()->Folder()) : QString();
}

void TShadowPanel::Load() {
    const QString shadow = NewestShadow();
    std::optional<TFastDIB> picture;
    if (!shadow.isEmpty())
        picture = LoadCardThumbnail(shadow);
    // A shadow folder whose thumbnail cannot be loaded ends up here too. Emptying the picture
    // keeps a later Place from showing the previous shadow.
    if (!picture) {
        m_panel->hide();
        m_image->hide();
        m_image->SetPicture(TPicture());
        return;
    }
    m_image->SetPicture(TPicture(picture->ToQImage()));
    m_image->resize(picture->Width(), picture->Height());
    m_window->LayoutCardView();
}

void TShadowPanel::Place(const QRect& cardPanel, double zoom) {
    const TPicture& shadow = m_image->Picture();
    if (shadow.IsEmpty()) {
        m_panel->hide();
        return;
    }
    const int w = Round(shadow.Width() * zoom), h = Round(shadow.Height() * zoom);
    // With a card panel at x 100, 400 wide, and a shadow 300 wide at zoom 0.5, w is 150 and the
    // left edge is 100 + 400 + 15 - 150 = 365.
    m_panel->setGeometry(cardPanel.x() + cardPanel.width() + kShadowOffset - w, cardPanel.y() - kShadowOffset,
                         w + 2 * kCardPanelMargin, h + 2 * kCardPanelMargin);
    m_image->setGeometry(kCardPanelMargin, kCardPanelMargin, w, h);
    m_closeButton->move(m_panel->width() - m_closeButton->width() - 2, 2);
    m_panel->show();
    m_panel->stackUnder(m_window->CardPanel());
}

void TShadowPanel::Delete() {
    m_panel->hide();
    // The picture must go as well, otherwise the next Place would show the panel again.
    m_image->SetPicture(TPicture());
    const QString shadow = NewestShadow();
    if (!shadow.isEmpty())
        DeleteFolder(shadow);
}

void TShadowPanel::TakeOver() {
    const auto& takeOver = CardWindowParts().takeOverNewestShadow;
    if (!takeOver)
        return;
    TWaitCursor wait;
    TCard* card = m_window->Card();
    // A card that could not be saved ends the command before the hook touches the shadow.
    if (!SaveCardBeforeCommand(*card, true))
        return;
    takeOver(card->Folder());
}

bool TShadowPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_panel)
        return false;
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Plain mouse moves report no button and pass through.
    if (!mouse || mouse->button() == Qt::NoButton)
        return false;
    if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        TakeOver();
        return true;
    }
    if (mouse->button() != Qt::RightButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // The shadow shows while the right button is held.
        m_panel->raise();
        m_panel->setToolTip(QString());
        m_image->show();
        m_closeButton->hide();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // Qt sends the release to the widget that took the press, even when the pointer has left
        // it, so the peek is undone there.
        m_panel->stackUnder(m_window->CardPanel());
        m_panel->setToolTip(sShadowHint());
        m_image->hide();
        m_closeButton->show();
        return true;
    }
    return false;
}
