/*
 * Adds the message's text label to the frame, then attaches the handlers and starts the lamps as
 * the constructor's last steps.
 */
#include "MessageWindow.h"

#include "SkinPalette.h"
#include "VelCImage.h"
#include "VelElHTMLLabel.h"
#include "VelTripleCImage.h"

namespace {

const TColor kTextColor = SkinPalette::kNavy.Color();

} // namespace

TMessageWindow::TMessageWindow(QWidget* owner) : TMessageWindowBase(owner) {
    m_textLabel = new TVelElHTMLLabel(Holder());
    m_textLabel->setObjectName(QStringLiteral("text_label"));
    m_textLabel->setFont(SkinFont(-14, font().bold()));
    m_textLabel->SetFontColor(kTextColor);
    m_textLabel->SetIsHTML(false);
    m_textLabel->SetTransparent(true);
    m_textLabel->SetAutoSize(false);
    m_textLabel->SetBounds(32, 56, 361, 153);

    AttachHandlers();
    StartLamps();
}

void TMessageWindow::AttachHandlers() {
    TMessageWindowBase::AttachHandlers();
    // Follows the base call so that the bottom frame ends up with the left border's handlers,
    // which move the window.
    TakeMouseHandlers(BottomBorder(), findChild<QWidget*>(QStringLiteral("left_border_image")));
    BottomBorder()->setCursor(Qt::SizeAllCursor);
}
