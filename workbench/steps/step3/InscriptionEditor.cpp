/*
 * Builds the controls and wires them to handlers that change whichever inscription the current
 * element view holds at that moment. A change goes through one helper template, which looks the
 * inscription up, records its state for undo and then runs the setter. UpdateFilm carries values
 * the other way, from the caret to the controls. Font and colour come back through callbacks
 * handed to other films, so those callbacks look the inscription up afresh instead of keeping a
 * pointer. A typed size is first compared with the text last shown, then parsed and clamped.
 */
#include "InscriptionEditor.h"

#include "Font.h"

#include "workbench/steps/StepFilmParts.h"
#include "workbench/steps/SelectColor.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/lib_ElEdit.h"
#include "foundation/lib_Sounds.h"
#include "model/CardHistory.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/EditorFilms.h"
#include "model/cardwindow/SkinParts.h"
#include "model/inscriptions/InscriptionElement.h"
#include "resources/strings/Step3Strings.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <charconv>

namespace {

constexpr int kDefaultFontSize = 12;
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 200;
// Buttons with the same group number act as one choice. The bold, italic and underline toggles
// take 3, 4 and 5 in the constructor, so a new group here needs a number outside 1 to 5.
constexpr int kHAlignGroup = 1;
constexpr int kVAlignGroup = 2;

// Records the undo state and runs the operation on the current inscription.
template <class Operation>
void EditCurrentInscription(const QString& caption, Operation operation) {
    // Looked up at the time of the change: a callback from the font or colour film may run after
    // another element has become current.
    TInscriptionElement* inscription = CurrentInscription();
    if (!inscription)
        return;
    // Has to come before the operation, or the undo state would already hold the change.
    RecordElementState(caption, inscription);
    operation(*inscription);
}

// A letter drawn as the icon of a style toggle.
std::function<void(QPainter&)> LetterIcon(QChar letter, bool bold, bool italic, bool underline) {
    // Captures by value, because the returned painter runs after the arguments of this call are
    // gone.
    return [=](QPainter& p) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(17);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        p.setFont(font);
        p.drawText(QRect(0, 0, 30, 26), Qt::AlignCenter, QString(letter));
    };
}

// Three or four text lines aligned left (0), centred (1) or right (2).
std::function<void(QPainter&)> HAlignIcon(int align) {
    return [align](QPainter& p) {
        const int lengths[] = {16, 10, 14, 8};
        for (int i = 0; i < 4; ++i) {
            const int length = lengths[i];
            // The four lines lie between x 7 and x 23. For the line of length 10 this gives 7 to
            // 17 on the left, 10 to 20 centred and 13 to 23 on the right.
            const int left = align == 0 ? 7 : align == 1 ? 15 - length / 2 : 23 - length;
            p.drawLine(left, 6 + 4 * i, left + length, 6 + 4 * i);
        }
    };
}

// A block of two lines at the top (0), middle (1) or bottom (2) of a frame.
std::function<void(QPainter&)> VAlignIcon(int align) {
    return [align](QPainter& p) {
        p.save();
        p.setPen(QPen(p.pen().color(), 1));
        p.drawRect(QRectF(6.5, 4.5, 17, 17));
        p.restore();
        // The second line stands 4 below the first. The frame runs from 4.5 to 21.5, so the middle
        // pair at 11 and 15 is centred on 13, and the bottom pair ends at 18.
        const int top = align == 0 ? 8 : align == 1 ? 11 : 14;
        p.drawLine(10, top, 20, top);
        p.drawLine(10, top + 4, 20, top + 4);
    };
}

TVelImgBtn* Toggle(QWidget* parent, const char* name, QPoint at, const QString& hint,
                   const std::function<void(QPainter&)>& icon, int group, bool allowAllUp) {
    TVelImgBtn* button = IconButton(parent, name, at, hint, icon);
    button->SetGroupIndex(group);
    button->SetAllowAllUp(allowAllUp);
    return button;
}

} // namespace

// Gives null both without a current view and when the view's element is of another kind, so
// callers need a single test.
TInscriptionElement* CurrentInscription() {
    TElementView* view = GetCurrentView();
    return view ? dynamic_cast<TInscriptionElement*>(view->Element()) : nullptr;
}

// The whole trimmed text has to be a number, or the default applies: " 14 " gives 14, while "12a",
// "1.5", "+5" and an empty text give 12. Numbers outside the range go to its nearer end: 0 gives 1
// and 999 gives 200.
int TypedFontSize(const QString& text) {
    const QByteArray digits = text.trimmed().toLatin1();
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.isEmpty() || error == std::errc::invalid_argument || end != digits.data() + digits.size())
        return kDefaultFontSize;
    // With too many digits from_chars still reads to the end of the number, so the test above lets
    // it through, but value stays 0. The sign alone then tells which limit is meant.
    if (error == std::errc::result_out_of_range)
        return digits.startsWith('-') ? kMinFontSize : kMaxFontSize;
    // Clamped while still a long long; narrowing to int first could turn a huge number into a
    // small one.
    return int(std::clamp<long long>(value, kMinFontSize, kMaxFontSize));
}

// Builds and wires the controls without filling in any format; the values arrive with UpdateFilm.
TStep3InscriptionEditorPanel::TStep3InscriptionEditorPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3InscriptionEditorPanel"));
    SetHelpFile(QStringLiteral("S3Inscription"));
    QWidget* base = FilmBase();

    FilmLabel(base, "font_label", sFontLabel(), QPoint(20, 8));
    m_selectFont =
        SkinSizableButton(base, "open_select_font_button", QStringLiteral("SMALLBRBUTTON"), QRect(20, 28, 190, 26), {});
    m_selectFont->OnClick = [this](QObject*) { SelectFontClick(); };

    FilmLabel(base, "font_size_label", sFontSizeLabel(), QPoint(20, 64));
    m_sizeDec = SkinButton(base, "font_size_dec_button", QStringLiteral("SIZEDOWNBRBUTTON"), QPoint(20, 82),
                           sDecreaseFontSizeHint());
    m_sizeEdit = FieldInHolder<TElEdit>(base, "font_size_edit", QRect(52, 82, 46, 24));
    // Three characters are enough for the largest size, 200. Entries such as 999 still fit and are
    // left to TypedFontSize.
    m_sizeEdit->setMaxLength(3);
    // Made with the film as its owner, because the handler taken from it stays on the field after
    // the constructor returns.
    auto* digitsOnly = new TConvertElEditToIntegerEdit(this);
    m_sizeEdit->OnKeyPress = digitsOnly->Handler();
    m_sizeEdit->OnKeyDown = ConvertEditEnterKey;
    // The size is applied from here and not while typing, so the 1 of a half-typed 14 does not
    // become a change with its own undo step.
    m_sizeEdit->OnExit = [this](QObject*) { ApplyFontSize(); };
    m_sizeInc = SkinButton(base, "font_size_inc_button", QStringLiteral("SIZEUPBRBUTTON"), QPoint(106, 82),
                           sIncreaseFontSizeHint());
    m_sizeDec->OnClick = [this](QObject*) { FontSizeStep(-1); };
    m_sizeInc->OnClick = [this](QObject*) { FontSizeStep(+1); };

    m_bold = Toggle(base, "bold_button", QPoint(238, 28), sBoldHint(), LetterIcon(u'B', true, false, false), 3, true);
    m_italic =
        Toggle(base, "italic_button", QPoint(272, 28), sItalicHint(), LetterIcon(u'I', false, true, false), 4, true);
    m_underline = Toggle(base, "underline_button", QPoint(306, 28), sUnderlineHint(),
                         LetterIcon(u'U', false, false, true), 5, true);
    m_bold->OnClick = [this](QObject*) { BoldClick(); };
    m_italic->OnClick = [this](QObject*) { ItalicClick(); };
    m_underline->OnClick = [this](QObject*) { UnderlineClick(); };

    FilmLabel(base, "font_color_label", sFontColorLabel(), QPoint(238, 64));
    m_colorPanel = ColorSwatch(base, "font_color_frame", "text_color_panel", QRect(238, 82, 98, 24), {});
    m_colorPanel->OnClick = [this](QObject*) { FontColorClick(); };

    FilmLabel(base, "Label1", sHorizontalAlignment(), QPoint(372, 8));
    const std::array<QString, 3> hHints{sAlignLeftHint(), sCenterTextHint(), sAlignRightHint()};
    const std::array<const char*, 3> hNames{"left_justify_button", "center_justify_button", "right_justify_button"};
    FilmLabel(base, "Label2", sVerticalAlignment(), QPoint(504, 8));
    const std::array<QString, 3> vHints{sAlignTopHint(), sCenterTextHint(), sAlignBottomHint()};
    const std::array<const char*, 3> vNames{"align_top_button", "align_center_button", "align_bottom_button"};
    // The index is also the alignment value: 0 left or top, 1 centre, 2 right or bottom. Icons,
    // hints, handlers and UpdateFilm share this numbering, so the arrays above must keep their
    // order.
    for (int i = 0; i < 3; ++i) {
        m_hAlign[size_t(i)] = Toggle(base, hNames[size_t(i)], QPoint(372 + 34 * i, 50), hHints[size_t(i)],
                                     HAlignIcon(i), kHAlignGroup, false);
        m_hAlign[size_t(i)]->OnClick = [this, i](QObject*) { HAlignClick(i); };
        m_vAlign[size_t(i)] = Toggle(base, vNames[size_t(i)], QPoint(504 + 34 * i, 50), vHints[size_t(i)],
                                     VAlignIcon(i), kVAlignGroup, false);
        m_vAlign[size_t(i)]->OnClick = [this, i](QObject*) { VAlignClick(i); };
    }
}

void TStep3InscriptionEditorPanel::UpdateFilm() {
    TInscriptionElement* inscription = CurrentInscription();
    // Without an inscription the controls are disabled and keep the values they last showed.
    FilmBase()->setEnabled(inscription != nullptr);
    if (!inscription)
        return;
    ShowSwatchColor(m_colorPanel, inscription->GetCaretColor());
    m_selectFont->SetCaption(inscription->GetCaretFontName());
    ShowFontSize(inscription->GetCaretFontSize());
    m_bold->SetDown(inscription->IsCaretBold());
    m_italic->SetDown(inscription->IsCaretItalic());
    m_underline->SetDown(inscription->IsCaretUnderline());
    // The clamp keeps at() from throwing on a value outside 0 to 2; a 3 would show as 2. The other
    // two buttons are not raised here, which is left to the shared group.
    m_hAlign.at(size_t(std::clamp(inscription->HAlign(), 0, 2)))->SetDown(true);
    m_vAlign.at(size_t(std::clamp(inscription->VAlign(), 0, 2)))->SetDown(true);
}

void TStep3InscriptionEditorPanel::ShowFontSize(int points) {
    // Kept as the exact text, so ApplyFontSize can tell a typed entry from one that was put there
    // by the film.
    m_shownSize = QString::number(points);
    m_sizeEdit->setText(m_shownSize);
}

void TStep3InscriptionEditorPanel::SelectFontClick() {
    PlayWave(QStringLiteral("WAVE_01_3_1__SELECT_FONT_BUTTON"));
    // The name may arrive after this film is gone. The guarded pointer then reads null and just
    // the caption is skipped.
    QPointer<TVelHorzSizableImgBtn> button = m_selectFont;
    OpenFontFilm(
        [button](const QString& name) {
            // The caption is set inside the operation, so the button keeps its old name when there
            // is no inscription to change. Capturing by reference works because the operation runs
            // before the call returns.
            EditCurrentInscription(sUndoSelectFont(), [&](TInscriptionElement& inscription) {
                if (button)
                    button->SetCaption(name);
                inscription.SetFontName(name);
            });
        },
        [] {
            TInscriptionElement* inscription = CurrentInscription();
            return inscription ? inscription->GetCaretFontName() : QString();
        });
}

void TStep3InscriptionEditorPanel::FontColorClick() {
    PlayWave(QStringLiteral("WAVE_01_3_1__SELECT_COLOR_BUTTON"));
    OpenColorFilm(
        [](TColor color) {
            EditCurrentInscription(sUndoSelectFontColor(),
                                   [color](TInscriptionElement& inscription) { inscription.SetFontColor(color); });
        },
        [] {
            TInscriptionElement* inscription = CurrentInscription();
            // Black stands in as the starting colour when no inscription is current.
            return inscription ? inscription->GetCaretColor() : clBlack;
        });
}

void TStep3InscriptionEditorPanel::FontSizeStep(int step) {
    EditCurrentInscription(sUndoSelectFontSize(), [&](TInscriptionElement& inscription) {
        inscription.ChangeFontSize(step);
        // Shows the size the inscription reports, not a sum made here. This also renews
        // m_shownSize, so leaving the field afterwards applies nothing.
        ShowFontSize(inscription.GetCaretFontSize());
    });
}

void TStep3InscriptionEditorPanel::ApplyFontSize() {
    const QString text = m_sizeEdit->text();
    // Compares texts, not numbers: leaving an untouched "14" records no undo step, while "014"
    // counts as typed and is applied as 14.
    if (text == m_shownSize)
        return;
    const int points = TypedFontSize(text);
    EditCurrentInscription(sUndoSelectFontSize(), [&](TInscriptionElement& inscription) {
        inscription.SetFontSize(points);
        // Replaces what was typed with the resulting size, so an entry of 999 does not stay in the
        // field.
        ShowFontSize(inscription.GetCaretFontSize());
    });
}

void TStep3InscriptionEditorPanel::BoldClick() {
    // Down() is read as the state wanted, so the button must have switched before OnClick runs.
    // The italic and underline handlers rely on the same order.
    const bool down = m_bold->Down();
    EditCurrentInscription(sUndoSelectFont(), [down](TInscriptionElement& inscription) { inscription.SetBold(down); });
}

void TStep3InscriptionEditorPanel::ItalicClick() {
    const bool down = m_italic->Down();
    EditCurrentInscription(sUndoSelectFont(),
                           [down](TInscriptionElement& inscription) { inscription.SetItalic(down); });
}

void TStep3InscriptionEditorPanel::UnderlineClick() {
    const bool down = m_underline->Down();
    EditCurrentInscription(sUndoSelectFont(),
                           [down](TInscriptionElement& inscription) { inscription.SetUnderline(down); });
}

void TStep3InscriptionEditorPanel::HAlignClick(int align) {
    // Clicking the alignment already in force must not add an undo step that changes nothing.
    // Without an inscription the call goes on to the helper, which then does nothing.
    if (const TInscriptionElement* inscription = CurrentInscription(); inscription && inscription->HAlign() == align)
        return;
    EditCurrentInscription(sUndoSelectAlignment(),
                           [align](TInscriptionElement& inscription) { inscription.SetHAlign(align); });
}

void TStep3InscriptionEditorPanel::VAlignClick(int align) {
    if (const TInscriptionElement* inscription = CurrentInscription(); inscription && inscription->VAlign() == align)
        return;
    EditCurrentInscription(sUndoSelectAlignment(),
                           [align](TInscriptionElement& inscription) { inscription.SetVAlign(align); });
}

void RegisterInscriptionEditorFilm() {
    // Registering again replaces the entry for this class name instead of adding a second one.
    EditorFilms().insert_or_assign(kInscriptionClassName, FilmClass<TStep3InscriptionEditorPanel>());
}
