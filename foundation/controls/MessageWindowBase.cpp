/*
 * Fills the message frame's top and bottom borders and gives each of its two lights a lamp
 * animation. The constructor only builds and places the parts; handlers and blinking wait for
 * AttachHandlers and StartLamps, which TMessageWindow's constructor calls once its own label
 * exists. Positions on the bottom frame are worked out from left to right, each from the sizes of
 * the parts before it.
 */
#include "MessageWindowBase.h"

#include "ControlAlign.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"
#include "VelAnimationForButton.h"
#include "VelElHTMLLabel.h"
#include "VelImgBtn.h"
#include "VelTripleCImage.h"
#include "resources/strings/MessageStrings.h"

namespace M = SkinFamilies::Message;

namespace {

constexpr int W = TMessageWindowBase1::kDesignWidth;
constexpr int kLampWidth = 78;
constexpr int kNavButtonSize = 30;
constexpr int kSwitchSize = 20;

// The title on the navy header: light steel, as the frame's other light text.
const TColor kTitleColor = SkinPalette::kSteel.Color();
// Text on the bottom frame.
const TColor kFrameTextColor = SkinPalette::kPale.Color();

// Makes a button that starts hidden; `parent` owns it as a Qt child, so the returned pointer must
// not be deleted separately.
TVelImgBtn* FrameButton(QWidget* parent, const char* name, const QString& family, QRect bounds) {
    auto* button = new TVelImgBtn(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetPicResource(family);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetCropped(true);
    button->setVisible(false);
    return button;
}

} // namespace

TMessageWindowBase::TMessageWindowBase(QWidget* owner) : TMessageWindowBase1(owner) {
    m_headerLabel = new TVelElHTMLLabel(TopBorder());
    m_headerLabel->setObjectName(QStringLiteral("header_label"));
    m_headerLabel->setFont(SkinFont(-13, true));
    m_headerLabel->SetFontColor(kTitleColor);
    m_headerLabel->SetAutoSize(false);
    m_headerLabel->SetAlignment(taCenter);
    m_headerLabel->SetLayout(tlCenter);
    // Leaves a lamp's width (78) free at both ends, so the centred title stays clear of them.
    // Anchoring to left and right below keeps these margins when the header's width changes.
    m_headerLabel->SetBounds(kLampWidth, 0, W - 2 * kLampWidth, kHeaderHeight - 1);
    m_headerLabel->SetCaption(sMessageHeader());
    m_headerLabel->setCursor(Qt::SizeAllCursor);
    SetAnchors(m_headerLabel, akLeft | akTop | akRight);

    const int navTop = (kBottomHeight - kNavButtonSize) / 2;
    m_backButton = FrameButton(BottomBorder(), "back_button", M::kBack, QRect(16, navTop, kNavButtonSize, kNavButtonSize));
    m_forwardButton = FrameButton(BottomBorder(), "forward_button", M::kForward,
                                  QRect(16 + kNavButtonSize + 6, navTop, kNavButtonSize, kNavButtonSize));
    // Back covers x 16 to 46 and forward 52 to 82, so the switch starts at 16 + 60 + 24 = 100 and
    // its label at 100 + 20 + 8 = 128.
    const int switchLeft = 16 + 2 * kNavButtonSize + 24;
    m_dontShowButton = FrameButton(BottomBorder(), "dont_show_button", QStringLiteral("CHECKBOXBRBUTTON"),
                                   QRect(switchLeft, (kBottomHeight - kSwitchSize) / 2, kSwitchSize, kSwitchSize));
    m_dontShowButton->SetGroupIndex(1);
    m_dontShowButton->SetAllowAllUp(true);
    m_dontShowLabel = new TVelElHTMLLabel(BottomBorder());
    m_dontShowLabel->setObjectName(QStringLiteral("dont_show_label"));
    m_dontShowLabel->setFont(SkinFont(-13, true));
    m_dontShowLabel->SetFontColor(kFrameTextColor);
    m_dontShowLabel->SetCaption(sDontShowAgain());
    m_dontShowLabel->move(switchLeft + kSwitchSize + 8, (kBottomHeight - m_dontShowLabel->height()) / 2);
    m_dontShowLabel->SetFocusControl(m_dontShowButton);
    m_dontShowLabel->setVisible(false);

    // The animations are members, not Qt children, so they are destroyed before the base class
    // destructors run.
    m_leftLamp = std::make_unique<TAnimationForButton>(LeftLight(), SkinFamilies::kLeftLamp, SkinFamilies::kLampFrames);
    m_rightLamp =
        std::make_unique<TAnimationForButton>(RightLight(), SkinFamilies::kRightLamp, SkinFamilies::kLampFrames);
    m_leftLamp->SetInterval(kLampFrameMs);
    m_rightLamp->SetInterval(kLampFrameMs);
}

// Defined here because unique_ptr needs the complete TAnimationForButton to delete it, and the
// header only declares that class.
TMessageWindowBase::~TMessageWindowBase() = default;

void TMessageWindowBase::AttachHandlers() {
    TMessageWindowBase1::AttachHandlers();
    // The title label covers part of the top border, so it takes over that border's handlers,
    // which the base call must have attached first.
    TakeMouseHandlers(m_headerLabel, TopBorder());
}

// Can be called at any time after construction, as the constructor makes both animations.
void TMessageWindowBase::StartLamps() {
    m_leftLamp->Start();
    m_rightLamp->Start();
}
