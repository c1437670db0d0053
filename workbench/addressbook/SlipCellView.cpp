#include "SlipCellView.h"

#include "AddressSlip.h"
#include "AddressSlipView.h"
#include "MoveCellController.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelScrollbaredElEdit.h"
#include "resources/strings/AddressWindowStrings.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr int kFontHeight = -13;
constexpr int kLabelLeft = 4;
constexpr int kTop = 3;
constexpr int kColonWidth = 8;
constexpr int kDocumentMargin = 2;
constexpr int kLabelPadding = 8;

QString EditorText(const QString& value) {
    QString text = value;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ValueOfEditor(const QString& text) {
    QString value = text;
    return value.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

} // namespace

TSlipCellView::TSlipCellView(TAddressSlipView* window, const QString& cellName)
    : QObject(window), m_window(window), m_name(cellName) {
    auto* holder = new QFrame(window->Holder());
    m_holder.Reset(holder);
    holder->setObjectName(QStringLiteral("holder"));
    holder->setFrameStyle(QFrame::Box | QFrame::Plain);
    holder->setLineWidth(1);
    holder->setAutoFillBackground(true);
    QPalette palette = holder->palette();
    palette.setColor(QPalette::Window, SkinPalette::kPale.QtColor());
    palette.setColor(QPalette::WindowText, SkinPalette::kSteelMid.QtColor());
    holder->setPalette(palette);

    m_nameEdit = new TElEdit(holder);
    m_nameEdit->setObjectName(QStringLiteral("name"));
    m_nameEdit->setFont(SkinFont(kFontHeight, true));
    m_nameEdit->SetBorder(false);
    m_nameEdit->setFrame(false);
    m_nameEdit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == QLatin1Char('=') || key == QLatin1Char('\r') || key == QLatin1Char('\n'))
            key = QChar();
    };
    // Dropped text would pass by the filter.
    m_nameEdit->setAcceptDrops(false);
    m_nameEdit->installEventFilter(this);

    m_semicolon = new QLabel(sCellValueSeparator(), holder);
    m_semicolon->setObjectName(QStringLiteral("semicolon"));
    m_semicolon->setFont(SkinFont(kFontHeight, true));

    m_valueEdit = new TVelScrollbaredElEdit(holder);
    m_valueEdit->setObjectName(QStringLiteral("edit"));
    m_valueEdit->setFont(SkinFont(kFontHeight));
    m_valueEdit->setFrameStyle(QFrame::NoFrame);
    m_valueEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_valueEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame grows with the value's lines; the window scrolls, not the cell.
    m_valueEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_valueEdit->document()->setDocumentMargin(kDocumentMargin);
    // Tab goes on to the next cell's value, as in any form (the window's
    // focus chain would reach that cell's label first); values hold no tabs.
    m_valueEdit->setTabChangesFocus(true);
    m_valueEdit->installEventFilter(this);

    Refresh();
    m_nameEdit->OnChange = [this](QObject*) { LabelEdited(); };
    m_valueEdit->OnChange = [this](QObject*) { ValueEdited(); };
}

TSlipCellView::~TSlipCellView() {
    // A drag of this cell ends here; its holder goes with it (m_holder).
    MoveCellController().Forget(this);
}

void TSlipCellView::Refresh() {
    TAddressSlip* slip = m_window ? m_window->Slip() : nullptr;
    if (!slip)
        return;
    m_updating = true;
    const QString label = CellLabel(m_name);
    if (m_nameEdit->Text() != label)
        m_nameEdit->SetText(label);
    const QString value = EditorText(slip->GetCellValue(m_name));
    if (m_valueEdit->Text() != value)
        m_valueEdit->SetText(value);
    m_updating = false;
    Fit();
}

void TSlipCellView::Fit(bool arrange) {
    if (!m_holder || !m_window)
        return;
    const QFontMetrics labelMetrics(m_nameEdit->font());
    const QFontMetrics valueMetrics(m_valueEdit->font());
    // The colon and the value follow the label's text.
    // The field's own margins come on top of its text.
    const int labelText = std::max(labelMetrics.horizontalAdvance(m_nameEdit->Text()),
                                   2 * labelMetrics.horizontalAdvance(QLatin1Char('W'))) +
                          kLabelPadding;
    const int colonLeft = std::min(labelText, kMaxLabelWidth) + kLabelLeft + 2;
    const int valueLeft = colonLeft + kColonWidth;

    int widest = 0;
    const QStringList lines = m_valueEdit->Text().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = std::max(widest, valueMetrics.horizontalAdvance(line));
    const int margins = 2 * kDocumentMargin + 2;
    const int needed = widest + margins + valueMetrics.horizontalAdvance(QLatin1Char('W'));
    const int available = m_window->Holder()->width() - 6;
    int valueWidth = needed;
    int holderWidth = needed + valueLeft + 3;
    if (available < needed + valueLeft + 3) {
        valueWidth = std::max(0, available - valueLeft - 3);
        holderWidth = std::max(0, available);
    }
    const int lineHeight = std::max(std::abs(kFontHeight) + 2, valueMetrics.lineSpacing());
    const int valueHeight = std::max(1, int(lines.size())) * lineHeight + 2 * kDocumentMargin + 1;
    const int labelWidth = std::min(holderWidth - 2 * kLabelLeft, kMaxLabelWidth);

    m_nameEdit->SetBounds(kLabelLeft, kTop, std::max(0, std::min(labelWidth, colonLeft - kLabelLeft)),
                          labelMetrics.height() + 4);
    m_semicolon->setGeometry(colonLeft, kTop + 2, kColonWidth, labelMetrics.height());
    m_valueEdit->SetBounds(valueLeft, kTop - 1, valueWidth, valueHeight);
    const int holderHeight = std::max(valueHeight, labelMetrics.height() + 4) + 2 * kTop - 1;
    const bool heightChanged = m_holder->height() != holderHeight;
    m_holder->resize(holderWidth, holderHeight);
    if (arrange && heightChanged && m_holder->parentWidget() == m_window->Holder())
        m_window->ArrangeCells();
}

void TSlipCellView::FocusLabel() {
    m_nameEdit->setFocus(Qt::OtherFocusReason);
}

void TSlipCellView::LabelEdited() {
    TAddressSlip* slip = m_window ? m_window->Slip() : nullptr;
    if (m_updating || !slip)
        return;
    m_name = slip->RenameCell(m_name, CleanCellLabel(m_nameEdit->Text()));
    Fit();
}

void TSlipCellView::ValueEdited() {
    TAddressSlip* slip = m_window ? m_window->Slip() : nullptr;
    if (m_updating || !slip)
        return;
    QString value = ValueOfEditor(m_valueEdit->Text());
    // A pasted tab becomes a blank, as the one-line label's filter does.
    value.replace(QLatin1Char('\t'), QLatin1Char(' '));
    slip->SetCellValue(m_name, value);
    Fit();
}

void TSlipCellView::AddCellAfter() {
    TAddressSlip* slip = m_window ? m_window->Slip() : nullptr;
    if (!slip)
        return;
    const int index = slip->IndexOfCell(m_name);
    const QString next = index >= 0 && index + 1 < slip->CellCount() ? slip->GetCellName(index + 1) : QString();
    slip->SetCell(QString(), QString(), next);
}

QPoint TSlipCellView::GrabPoint(QPoint labelPoint) const {
    return m_nameEdit->mapTo(m_holder, labelPoint);
}

bool TSlipCellView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_valueEdit) {
        if (event->type() != QEvent::KeyPress || !m_window)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier)) {
            m_window->FocusNextValue(this, false);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            m_window->FocusNextValue(this, true);
            return true;
        }
        return false;
    }
    if (watched != m_nameEdit)
        return false;
    TMoveCellController& drag = MoveCellController();
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        m_armed.reset();
        AddCellAfter();
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)
            m_armed = mouse->position().toPoint();
        return mouse->button() == Qt::RightButton;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (drag.Cell() == this) {
            drag.Move(global);
            return true;
        }
        if (!m_armed || !(mouse->buttons() & (Qt::LeftButton | Qt::RightButton)))
            return false;
        if ((mouse->position().toPoint() - *m_armed).manhattanLength() <= kDragThreshold)
            return false;
        const QPoint grab = GrabPoint(*m_armed);
        m_armed.reset();
        drag.Start(this, grab, global);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        m_armed.reset();
        if (drag.Cell() == this) {
            drag.Drop(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    default: return false;
    }
}
