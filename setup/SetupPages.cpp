/*
 * Builds the installer's window and its pages: welcome, licence, unit style, progress, finish and
 * error. A page lays out its content in its constructor and touches the window's shared next and
 * close buttons only in AttachHandlers. That call has to follow whenever another page comes up,
 * since the buttons would otherwise still run the previous page's actions. Pages report back
 * through the functions they were given, and the close button falls back to the panel's end action
 * where a page sets none.
 */
#include "SetupPages.h"

#include "ProgramIcon.h"
#include "SetupSettings.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbaredElEdit.h"
#include "foundation/files/lib_ShellExecute.h"
#include "platform/Environment.h"
#include "platform/Numbers.h"
#include "resources/strings/SetupStrings.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kNavy = SkinPalette::kNavy.QtColor();
const QColor kSlate = SkinPalette::kSlate.QtColor();
const QColor kSteel = SkinPalette::kSteel.QtColor();
const QColor kSteelMid = SkinPalette::kSteelMid.QtColor();
const QColor kPale = SkinPalette::kPale.QtColor();
const QColor kHighlight = SkinPalette::kHighlight.QtColor();

constexpr int kMargin = 28;

// A plate of one colour with a gentle vertical light and the skin's 1-pixel
// lighter top and darker bottom edge.
class TPlate : public QWidget {
public:
    TPlate(QWidget* parent, const char* name, QColor color) : QWidget(parent), m_color(color) {
        setObjectName(QString::fromLatin1(name));
    }
    void SetColor(QColor color) {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The progress bar is a plate that starts with no width, and there is nothing to paint on
        // then.
        if (width() <= 0)
            return;
        QPainter p(this);
        QLinearGradient light(0, 0, 0, height());
        light.setColorAt(0, m_color.lighter(108));
        light.setColorAt(1, m_color.darker(104));
        p.fillRect(rect(), light);
        p.setPen(m_color.lighter(125));
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(m_color.darker(130));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }

private:
    QColor m_color;
};

// The program's icon, its cut-away red made transparent.
class TIconImage : public QWidget {
public:
    TIconImage(QWidget* parent, const char* name) : QWidget(parent) {
        setObjectName(QString::fromLatin1(name));
        m_icon = ProgramIconImage();
        resize(m_icon.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, m_icon);
    }

private:
    QImage m_icon;
};

TVelElHTMLLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& bounds, int fontHeight,
                           bool bold) {
    auto* label = new TVelElHTMLLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Large-font screens take the bold style off the page texts.
    label->setFont(SkinFont(-fontHeight, bold && Env::screenPixelsPerInch() < 110));
    label->SetFontColor(SkinPalette::kNavy.Color());
    label->SetIsHTML(true);
    label->SetWordWrap(true);
    label->SetAutoSize(false);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->SetCaption(text);
    return label;
}

// The labels show HTML, where a line break in the text counts as a mere space. A "\n" without its
// "\r" is left as it is.
QString HtmlLines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
}

} // namespace

TSetupMainPanel::TSetupMainPanel(QWidget* owner) : TInstallerBasePanel(owner) {
    setWindowTitle(sSetupTitle());
    HeaderLabel()->SetCaption(sSetupHeader());
    CloseButton()->SetHint(sCloseSetupHint());
    HideNext();
}

// The strip between the header and the bottom bar, 8 pixels in from either side. Pages take it as
// their geometry, so it is in the coordinates of the panel's holder.
QRect TSetupMainPanel::PageArea() const {
    return QRect(8, kHeaderHeight, kWidth - 16, kHeight - kHeaderHeight - kBottomHeight);
}

void TSetupMainPanel::SetNextAction(std::function<void()> action) {
    // This comes before the lookup, whose result is used without a test: the button must exist by
    // then.
    ShowNextButton(std::move(action));
    auto* next = findChild<TVelImgBtn*>(QStringLiteral("forward_button"));
    next->SetHint(sSetupNextHint());
}

// Dropping the action along with hiding the button keeps an earlier page's step from being run
// through it. With no button there is nothing to do, so the constructor may call this as well.
void TSetupMainPanel::HideNext() {
    if (auto* next = findChild<TVelImgBtn*>(QStringLiteral("forward_button"))) {
        next->setVisible(false);
        next->OnClick = nullptr;
    }
}

void TSetupMainPanel::SetCloseAction(std::function<void()> action) {
    m_closeAction = std::move(action);
}

void TSetupMainPanel::AttachHandlers() {
    TInstallerBasePanel::AttachHandlers();
    // The action is looked up at each click, so a page can change it without attaching the handler
    // again. It is set after the base class has attached its own, so this one stands.
    CloseButton()->OnClick = [this](QObject*) {
        if (m_closeAction)
            m_closeAction();
        else if (m_endAction)
            m_endAction();
    };
}

void TSetupMainPanel::ClickNext() {
    // isVisible() is also false while a window around the button is hidden, so this does nothing
    // before the panel is shown.
    auto* next = findChild<TVelImgBtn*>(QStringLiteral("forward_button"));
    if (next && next->isVisible())
        next->Click();
}

void TSetupMainPanel::ClickClose() {
    CloseButton()->Click();
}

// The page is a child of the panel's holder, and the bounds passed to AddLabel count from the
// page's own corner. Built while the panel is already on screen, it stays hidden until it is
// shown, as Qt does with late children.
TBasePanel::TBasePanel(TSetupMainPanel& host, const char* name) : QWidget(host.Holder()), m_host(host) {
    setObjectName(QString::fromLatin1(name));
    setGeometry(host.PageArea());
}

TVelElHTMLLabel* TBasePanel::AddLabel(const char* name, const QString& text, const QRect& bounds, int fontHeight,
                                      bool bold) {
    return MakeLabel(this, name, text, bounds, fontHeight, bold);
}

TStep1_HelloPanel::TStep1_HelloPanel(TSetupMainPanel& host, std::function<void()> next)
    : TBasePanel(host, "hello_page"), m_next(std::move(next)) {
    AddLabel("Label2", sSetupWelcome(), QRect(kMargin, 24, width() - 2 * kMargin, 34), 20, true)
        ->SetAlignment(taCenter);
    AddLabel("ElHTMLLabel2", sSetupWelcomeText(), QRect(kMargin, 80, width() - 2 * kMargin, 200), 14);
}

void TStep1_HelloPanel::AttachHandlers() {
    Host().SetNextAction(m_next);
    Host().SetCloseAction(nullptr);
}

TStep2_LicensePanel::TStep2_LicensePanel(TSetupMainPanel& host, std::function<void()> next)
    : TBasePanel(host, "license_page"), m_next(std::move(next)) {
    AddLabel("license_label", sLicenseAgreement(), QRect(kMargin, 12, width() - 2 * kMargin, 28), 18, true)
        ->SetAlignment(taCenter);
    auto* hint = AddLabel("Label1", sLicenseHint(), QRect(kMargin, 42, width() - 2 * kMargin, 22), 13);
    // The hint takes as many lines as the machine's fonts need for it (a
    // wider font wraps it); the agreement fills the rest of the page.
    hint->resize(hint->width(), std::max(hint->height(), hint->TextSize(hint->width()).height()));
    // A hint that fits its 22 pixels puts the frame at 42 + 22 + 3 = 67 and leaves it 233 high;
    // one that needs 40 moves it to 85 and leaves 215. The lower edge stays at 300.
    const int top = hint->y() + hint->height() + 3;
    constexpr int kBottom = 300;
    // The plate is one pixel larger than the text on each side and is made first, so the text lies
    // above it and the plate shows as a thin border.
    auto* frame = new TPlate(this, "Shape1", kSteelMid);
    frame->setGeometry(kMargin - 1, top, width() - 2 * kMargin + 2, kBottom - top);
    auto* text = new TVelScrollbaredElEdit(this);
    text->setObjectName(QStringLiteral("license_text_edit"));
    text->SetBounds(kMargin, top + 1, width() - 2 * kMargin, kBottom - top - 2);
    text->setReadOnly(true);
    text->setFont(SkinFont(-13));
    QPalette colors = text->palette();
    colors.setColor(QPalette::Base, kPale);
    colors.setColor(QPalette::Text, kNavy);
    text->setPalette(colors);
    text->setFrameShape(QFrame::NoFrame);
    text->SetText(SetupLicenseText());
}

void TStep2_LicensePanel::AttachHandlers() {
    Host().SetNextAction(m_next);
    Host().SetCloseAction(nullptr);
}

TStyleButton::TStyleButton(QWidget* parent, const char* name, const char* labelName, const QString& caption)
    : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setCursor(Qt::PointingHandCursor);
    resize(200, 64);
    auto* label = MakeLabel(this, labelName, HtmlLines(caption), QRect(10, 6, 180, 52), 14, false);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    // The label covers most of the button; without this it would take the clicks and the button
    // would see only those at its rim.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// An unchanged state returns early, so choosing the same button again causes no repaint.
void TStyleButton::SetDown(bool down) {
    if (m_down == down)
        return;
    m_down = down;
    update();
}

void TStyleButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pressed, the light runs the other way, darker at the top, which makes the face look sunk in.
    const QColor face = m_down ? kHighlight : kSteel;
    QLinearGradient light(0, 0, 0, height());
    light.setColorAt(0, m_down ? face.darker(104) : face.lighter(106));
    light.setColorAt(1, m_down ? face.lighter(106) : face.darker(104));
    p.setBrush(light);
    p.setPen(QPen(m_down ? kNavy : kSteelMid, m_down ? 2 : 1));
    // Pulled in by a pixel on each side, so that the 2-pixel outline of a pressed button is not
    // cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

// The click counts at release and only inside the button, so dragging off it before letting go
// calls the choice off.
void TStyleButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

TStep41_CountryPanel::TStep41_CountryPanel(TSetupMainPanel& host, TUnitStyle storedStyle,
                                           std::function<void(TUnitStyle)> accept)
    : TBasePanel(host, "style_page"), m_accept(std::move(accept)) {
    AddLabel("Label2", sSelectStyle(), QRect(kMargin, 20, width() - 2 * kMargin, 30), 20, true)->SetAlignment(taCenter);
    m_inButton = new TStyleButton(this, "in_button", "VelElHTMLLabel1", sUsStyle());
    m_mmButton = new TStyleButton(this, "mm_button", "VelElHTMLLabel2", sMetricStyle());
    // The same gap goes left of, between and right of the two 200-pixel buttons. On a page 600
    // wide it is 200 / 3 = 66, which puts them at 66 and 332; the division's remainder ends up at
    // the right.
    const int gap = (width() - 2 * m_inButton->width()) / 3;
    m_inButton->move(gap, 70);
    m_mmButton->move(2 * gap + m_inButton->width(), 70);
    m_inButton->OnClick = [this] { Choose(m_inButton); };
    m_mmButton->OnClick = [this] { Choose(m_mmButton); };
    // Any stored style other than Metric starts with inches, so one button is down from the
    // outset.
    Choose(storedStyle == TUnitStyle::Metric ? m_mmButton : m_inButton);
    AddLabel("VelElHTMLLabel3", HtmlLines(sSelectStyleText()), QRect(kMargin, 160, width() - 2 * kMargin, 80), 14)
        ->SetAlignment(taCenter);
}

// Exactly one of the two is down after this. AttachHandlers relies on it: it asks the inch button
// alone and takes metric when that one is up.
void TStep41_CountryPanel::Choose(TStyleButton* button) {
    m_inButton->SetDown(button == m_inButton);
    m_mmButton->SetDown(button == m_mmButton);
}

void TStep41_CountryPanel::AttachHandlers() {
    // The buttons are read when next is clicked, not when the page comes up, so the last choice is
    // the one handed on.
    Host().SetNextAction([this] { m_accept(m_inButton->Down() ? TUnitStyle::Inches : TUnitStyle::Metric); });
    Host().SetCloseAction(nullptr);
}

TStep7_InstallPanel::TStep7_InstallPanel(TSetupMainPanel& host, std::function<void()> cancel)
    : TBasePanel(host, "install_page"), m_cancel(std::move(cancel)) {
    AddLabel("Label2", sInstallWaitText(), QRect(kMargin, 30, width() - 2 * kMargin, 130), 14);
    m_action = AddLabel("action_label", sExtractingFiles(), QRect(kMargin, 200, width() - 2 * kMargin, 40), 13);
    const int left = (width() - kBarWidth) / 2;
    auto* track = new TPlate(this, "VelCImage1", kSlate);
    track->setGeometry(left, 250, kBarWidth, 18);
    m_bar = new TPlate(track, "progress_image", kHighlight);
    // The bar is a child of the track, so it grows from the track's left edge and is clipped to
    // it.
    m_bar->setGeometry(0, 0, 0, 18);
}

void TStep7_InstallPanel::AttachHandlers() {
    // There is no way forward by hand while files are being installed; the close button cancels
    // instead of ending the program.
    Host().HideNext();
    Host().SetCloseAction(m_cancel);
}

// The share of the bar to fill, worked out in floating point so that large byte counts cannot
// overflow in the multiplication. With a full width of 300, 50 of 200 gives 75, and 250 of 200
// gives 375, which is held to 300. A total or a progress of zero or less gives an empty bar.
int TStep7_InstallPanel::BarWidth(int64_t done, int64_t total, int fullWidth) {
    if (total <= 0 || done <= 0)
        return 0;
    return std::clamp(int(Round(double(done) / double(total) * fullWidth)), 0, fullWidth);
}

void TStep7_InstallPanel::ShowProgress(int64_t done, int64_t total) {
    // With no total known the bar stays as it is; BarWidth would give 0 and throw it back to the
    // start.
    if (total == 0)
        return;
    m_bar->resize(BarWidth(done, total, kBarWidth), m_bar->height());
}

void TStep7_InstallPanel::ShowBreakingOff() {
    m_action->SetCaption(HtmlLines(sSetupBrokeOff()));
}

int TStep7_InstallPanel::ProgressWidth() const {
    return m_bar->width();
}

TStep7_FinishPanel::TStep7_FinishPanel(TSetupMainPanel& host, std::function<void()> finish)
    : TBasePanel(host, "finish_page"), m_finish(std::move(finish)) {
    AddLabel("Label1", sFinishTitle(), QRect(kMargin, 18, width() - 2 * kMargin, 50), 17, true)->SetAlignment(taCenter);
    auto* icon = new TIconImage(this, "Image1");
    icon->move(kMargin, 84);
    AddLabel("ElHTMLLabel1", sFinishText(), QRect(kMargin + 80, 84, width() - 2 * kMargin - 80, 70), 14);
    auto* links = new QWidget(this);
    links->setObjectName(QStringLiteral("ElHTMLLabel3"));
    links->setGeometry(kMargin, 180, width() - 2 * kMargin, 90);
    const struct {
        const char* name;
        QString text;
        QString address;
        QString target;
    } items[] = {
        {"support_site_link", sFinishSupportSite(), SetupSupportSite(), SetupSupportSite()},
        {"support_mail_link", sFinishSupportMail(), SetupSupportMail(), QStringLiteral("mailto:") + SetupSupportMail()},
        {"news_mail_link", sFinishNewsMail(), SetupNewsMail(),
         QStringLiteral("mailto:") + SetupNewsMail() + QStringLiteral("?subject=subscribe")},
    };
    int top = 0;
    for (const auto& item : items) {
        // The address takes the place of "%s" inside HTML, so it is escaped here; the target
        // opened by the click keeps its plain form.
        auto* link =
            MakeLabel(links, item.name, QString(item.text).replace(QStringLiteral("%s"), item.address.toHtmlEscaped()),
                      QRect(0, top, links->width(), 24), 13, false);
        link->setCursor(Qt::PointingHandCursor);
        // The target is copied into the handler, because the items are gone once the constructor
        // ends while the link lives on.
        link->OnClick = [target = item.target](QObject*) { OpenWithShell(target); };
        // The links are 24 high and start at 0, 28 and 56, so the last ends at 80, within the 90
        // of their holder.
        top += 28;
    }
}

void TStep7_FinishPanel::AttachHandlers() {
    // The last page leads nowhere further: only its close button, which ends.
    Host().HideNext();
    Host().SetCloseAction(m_finish);
}

// The message goes to its label as HTML without escaping. Whoever builds it has to escape any
// plain text in it, such as a file name with "&" or "<".
TErrorPanel::TErrorPanel(TSetupMainPanel& host, const QString& html, std::function<void()> close)
    : TBasePanel(host, "error_page"), m_close(std::move(close)) {
    AddLabel("ElHTMLLabel1", sErrorHeading(), QRect(kMargin, 20, width() - 2 * kMargin, 30), 18, true)
        ->SetAlignment(taCenter);
    AddLabel("message_text", html, QRect(kMargin, 70, width() - 2 * kMargin, 220), 14);
}

void TErrorPanel::AttachHandlers() {
    // An error leaves only the close button, which runs the function given for it and not the end
    // action.
    Host().HideNext();
    Host().SetCloseAction(m_close);
}
