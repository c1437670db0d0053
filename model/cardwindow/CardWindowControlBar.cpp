/*
 * Builds the bar at the bottom of a card window from two halves and turns input on it into calls
 * to the window and its commands. The halves stand side by side while the window is wide enough
 * and in two rows otherwise; Place decides this for each size it is given. Whether the bar is
 * wrapped is not stored but read from the panel's height, so code that resizes the panel must keep
 * that height meaningful. The Show methods go the other way and bring the card's name, the undo
 * state and the zoom into the controls.
 */
#include "CardWindowControlBar.h"

#include "CardWindow.h"
#include "CardWindowCommands.h"
#include "SkinParts.h"

#include "resources/strings/CardWindowStrings.h"

#include "model/Card.h"

#include "foundation/controls/CardWindowSkinFamilies.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/lib_FormsTools.h"
#include "foundation/controls/lib_RGN.h"
#include "platform/Numbers.h"

#include <QLabel>
#include <QRegion>

#include <algorithm>
#include <initializer_list>

namespace CW = SkinFamilies::CardWindow;

namespace {

// The two halves of the bar, at their least widths.
constexpr int kLeftBarWidth = 459;
constexpr int kRightBarWidth = 271;

// The parent owns the label, so callers may ignore the returned pointer. The text is white through
// the palette.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(bounds);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

TVelTripleCImage* Half(QWidget* parent, const char* name) {
    auto* half = new TVelTripleCImage(parent);
    half->setObjectName(QLatin1String(name));
    return half;
}

// Takes the three pieces from resources named after the family. Wrap calls it again to undo the
// end pieces it exchanged.
void SetBarPictures(TVelTripleCImage* half, const QString& family) {
    half->SetPictureLeft(GetResourcePicture(family + QStringLiteral("_LEFT")));
    half->SetPictureTile(GetResourcePicture(family + QStringLiteral("_TILE")));
    half->SetPictureRight(GetResourcePicture(family + QStringLiteral("_RIGHT")));
}

} // namespace

// The halves are created with m_panel as parent, so m_panel must stay declared before them in the
// class: members are initialized in the order of declaration.
TCardWindowControlBar::TCardWindowControlBar(TCardWindow* window)
    : m_window(window), m_panel(new QWidget(window)), m_leftHalf(Half(m_panel, "left_control_panel")),
      m_rightHalf(Half(m_panel, "right_control_panel")) {
    m_panel->setObjectName(QStringLiteral("control_panel"));
    SetBarPictures(m_leftHalf, CW::kBarLeft);
    SetBarPictures(m_rightHalf, CW::kBarRight);
    m_leftHalf->SetCropped(true);
    m_rightHalf->SetCropped(true);
    // These two stay hidden; they only hold the end pictures that Wrap puts on the halves when the
    // bar breaks into two rows.
    m_leftEnd = SkinPicture(m_panel, "left_corner_image", CW::kBarEndLeft);
    m_rightEnd = SkinPicture(m_panel, "right_corner_image", CW::kBarEndRight);
    m_leftEnd->hide();
    m_rightEnd->hide();

    QWidget* left = m_leftHalf;
    Label(left, "Label1", sTitleLabel(), QRect(16, 9, 44, 20));
    m_cardNameEdit = new TElEdit(left);
    m_cardNameEdit->setObjectName(QStringLiteral("card_name_edit"));
    m_cardNameEdit->SetBounds(62, 8, 196, 22);
    m_scaleImage = SkinPicture(left, "Image4", CW::kScale);
    m_scaleImage->SetBounds(272, 7, 24, 24);
    m_scaleImage->SetHint(sCardScaleHint());
    m_scaleEdit = new TVelElIntegerEdit(left);
    m_scaleEdit->setObjectName(QStringLiteral("scale_edit"));
    // Three digits may be typed, more than the zoom allows; SetZoom clamps the value.
    m_scaleEdit->SetMaxValue(999);
    m_scaleEdit->SetBounds(300, 8, 46, 22);
    Label(left, "Label2", sPercentLabel(), QRect(349, 9, 16, 20));
    m_minusButton = SkinButton(left, "minus_button", CW::kZoomOut, QPoint(368, 6), sZoomOutHint());
    m_plusButton = SkinButton(left, "plus_button", CW::kZoomIn, QPoint(398, 6), sZoomInHint());

    // Positions are relative to the half, so its controls move along when it goes to the second
    // row: x 14 is 473 in the panel in one row (459 + 14) and 14 when wrapped.
    QWidget* right = m_rightHalf;
    m_montageDeskButton = SkinSizableButton(right, "montage_desk_button", QStringLiteral("COMMONBRBUTTON"),
                                            QRect(14, 7, 52, 24), sOpenAssemblyDeskHint());
    m_montageDeskButton->SetGroupIndex(3);
    m_montageDeskButton->SetAllowAllUp(true);
    m_montageDeskButton->SetPicIcon(GetResourcePicture(CW::kMontageIcon));
    m_montageDeskButton->SetPicIconLayout(tlCenter);
    m_montageDeskButton->SetPicIconAlignment(taCenter);
    m_undoButton = SkinButton(right, "undo_button", CW::kUndo, QPoint(80, 6), sUndoHint());
    m_redoButton = SkinButton(right, "redo_button", CW::kRedo, QPoint(110, 6), sRedoHint());
    // Hidden until ShowUndoRedoState reports something to undo or redo.
    m_undoButton->hide();
    m_redoButton->hide();
    // Panel and halves start at the same height, which is what Wrapped reads as a single row.
    m_panel->setGeometry(0, 0, kLeftBarWidth + kRightBarWidth, CW::kBarHeight);
    m_leftHalf->setGeometry(0, 0, kLeftBarWidth, CW::kBarHeight);
    m_rightHalf->setGeometry(kLeftBarWidth, 0, kRightBarWidth, CW::kBarHeight);
}

// The undo and redo handlers keep a reference to the commands, which must therefore outlive their
// use. The montage desk's availability is read once, here, so its factory has to be set before.
void TCardWindowControlBar::Attach(TCardWindowCommands& commands) {
    m_cardNameEdit->OnChange = [this](QObject*) {
        TCard* card = m_window->Card();
        // Text equal to the card's name is not written back, so showing a name does not count as
        // renaming the card.
        if (card && m_cardNameEdit->Text() != card->Name())
            card->SetName(m_cardNameEdit->Text());
    };
    m_plusButton->OnClick = [this](QObject*) { m_window->ZoomIn(); };
    m_minusButton->OnClick = [this](QObject*) { m_window->ZoomOut(); };
    // The field holds percent: 150 gives a zoom of 1.5, and 999 gives 9.99, which SetZoom clamps
    // to 8. The zoom is taken on Enter and on leaving the field, not at each digit.
    m_scaleEdit->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_window->SetZoom(m_scaleEdit->AsInteger() / 100.0);
    };
    m_scaleEdit->OnExit = [this](QObject*) { m_window->SetZoom(m_scaleEdit->AsInteger() / 100.0); };
    m_undoButton->OnClick = [&commands](QObject*) { commands.Undo(); };
    m_redoButton->OnClick = [&commands](QObject*) { commands.Redo(); };
    // The button's state after the click decides: down opens the desk, up closes it.
    m_montageDeskButton->OnClick = [this](QObject*) { m_window->SetMontageDeskOpen(m_montageDeskButton->Down()); };
    m_montageDeskButton->setEnabled(bool(CardWindowParts().createMontageDesk));
}

// Makes the bar's background and the scale picture handles for dragging. The edits and buttons are
// left out and keep their own mouse handling.
void TCardWindowControlBar::MoveWith(THorisontalAndVerticalMovement& movement) {
    for (TVelControl* part : std::initializer_list<TVelControl*>{m_leftHalf, m_rightHalf, m_scaleImage}) {
        part->OnMouseDown = movement.MouseDownHandler();
        part->OnMouseMove = movement.MouseMoveHandler();
    }
}

// The left half is one row high in both arrangements, so the panel differs from it in height only
// when it has two rows.
bool TCardWindowControlBar::Wrapped() const {
    return m_panel->height() != m_leftHalf->height();
}

int TCardWindowControlBar::Place(QSize window) {
    // Only the width changes here. The height must survive until Wrap, which reads the previous
    // arrangement from it.
    m_panel->resize(window.width(), m_panel->height());
    Wrap(window.width());
    const int height = m_panel->height();
    // Placed after wrapping, since two rows need the panel to start higher to end at the window's
    // bottom edge.
    m_panel->move(0, window.height() - height);
    return height;
}

// One row needs 730 pixels (459 + 271): at 730 the bar is in one row, at 729 it wraps. Pictures
// and the window's minimum width change only when the arrangement does; the halves are laid out on
// every call.
void TCardWindowControlBar::Wrap(int width) {
    const int row = CW::kBarHeight;
    const bool wrapped = Wrapped();
    if (width >= kLeftBarWidth + kRightBarWidth && wrapped) {
        SetBarPictures(m_leftHalf, CW::kBarLeft);
        SetBarPictures(m_rightHalf, CW::kBarRight);
        m_panel->resize(width, row);
        m_window->setMinimumWidth(0);
    } else if (width < kLeftBarWidth + kRightBarWidth && !wrapped) {
        // Each half now spans a whole row, so the sides where the halves met get end pictures.
        m_leftHalf->SetPictureRight(m_rightEnd->Picture());
        m_rightHalf->SetPictureLeft(m_leftEnd->Picture());
        m_panel->resize(width, 2 * row);
        // While wrapped, the window cannot get narrower than 434 pixels (459 - 25); returning to
        // one row lifts this limit.
        m_window->setMinimumWidth(kLeftBarWidth - 25);
    }
    // Asked anew, as the panel's height may have just changed. At width 600 both halves are 600
    // wide, one below the other; at 900 the left keeps 459 and the right gets 441.
    if (Wrapped()) {
        m_leftHalf->setGeometry(0, 0, width, row);
        m_rightHalf->setGeometry(0, row, width, row);
    } else {
        m_leftHalf->setGeometry(0, 0, kLeftBarWidth, row);
        m_rightHalf->setGeometry(kLeftBarWidth, 0, std::max(0, width - kLeftBarWidth), row);
    }
}

// Changes the caller's region in place. Each half's crop is applied before its cutouts are
// subtracted.
void TCardWindowControlBar::CutShape(QRegion& shape) {
    for (TVelTripleCImage* half : {m_leftHalf, m_rightHalf}) {
        half->ApplyCrop();
        SubtractChildCutouts(m_window, shape, half);
    }
}

// An unchanged name is not set again, which leaves the field alone while the user types in it.
// Without a card the old text stays.
void TCardWindowControlBar::ShowCardName(const TCard* card) {
    if (card && m_cardNameEdit->Text() != card->Name())
        m_cardNameEdit->SetText(card->Name());
}

// A button with nothing to do is hidden, not disabled; its hint is set all the same.
void TCardWindowControlBar::ShowUndoRedoState(bool canUndo, const QString& undoCaption, bool canRedo,
                                              const QString& redoCaption) {
    m_undoButton->setVisible(canUndo);
    m_undoButton->SetHint(sUndoCaptionHint(undoCaption));
    m_redoButton->setVisible(canRedo);
    m_redoButton->SetHint(sRedoCaptionHint(redoCaption));
}

// Rounded because the product can fall just below the whole number: 0.29 * 100 is slightly less
// than 29 in a double and would be cut to 28.
void TCardWindowControlBar::ShowZoom(double zoom) {
    m_scaleEdit->SetAsInteger(Round(zoom * 100));
}
