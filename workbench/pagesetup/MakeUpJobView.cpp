/*
 * Builds and runs the panel for one job of the page set-up, with its title, thumbnail, quantity
 * field, step buttons and delete button. The card's folder is the key for every request to
 * TMakeUp, so the panel does not depend on the job's place in the list. ShowQuantity brings the
 * stored number into the field, and ApplyQuantity takes it back when the field is left or a button
 * steps it. The constructor has to build the widgets before it fills them, connects them and cuts
 * the panel's outline.
 */
#include "MakeUpJobView.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/PageSetupSkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/lib_ElEdit.h"
#include "foundation/controls/lib_RGN.h"
#include "foundation/lib_Sounds.h"
#include "foundation/pictures/lib_Thumbnails.h"
#include "model/CardThumbnail.h"
#include "model/cardwindow/SkinParts.h"
#include "resources/strings/PageSetupStrings.h"
#include "workbench/makeup/MakeUp.h"

namespace PS = SkinFamilies::PageSetup;

namespace {

constexpr QSize kThumbnailSize(128, 76);

} // namespace

TMakeUpJobView::TMakeUpJobView(TMakeUp& makeUp, const QString& cardFolder, QWidget* host, int left, int top)
    : QWidget(host), m_makeUp(makeUp), m_cardFolder(cardFolder) {
    setObjectName(QStringLiteral("TMakeUpJobView"));
    setGeometry(left, top, kWidth, kHeight);
    // A click on the view takes the keyboard, so that the field is left.
    setFocusPolicy(Qt::ClickFocus);
    // Everything below writes to widgets that BuildFrame creates, so it has to come first.
    BuildFrame();

    // A folder without a job gives a negative index, and the title is then made with an empty
    // name.
    const int index = m_makeUp.Jobs().IndexOf(m_cardFolder);
    const QString name = index >= 0 ? m_makeUp.Jobs().GetJob(index).Name : QString();
    m_workNameLabel->SetCaption(sJobName().arg(name));
    // The title has a fixed width, so the hint carries the name in full.
    m_workNameLabel->SetHint(name);
    ShowQuantity();
    ShowThumbnail();

    m_quantityIncButton->OnClick = [this](QObject*) { StepQuantity(+1); };
    m_quantityDecButton->OnClick = [this](QObject*) { StepQuantity(-1); };
    // A typed number counts on Enter as when the field is left.
    m_quantityEdit->OnKeyDown = ConvertEditEnterKey;
    m_quantityEdit->OnExit = [this](QObject*) { ApplyQuantity(); };
    m_deleteButton->OnClick = [this](QObject*) { DeleteJob(); };
    // Comes last because the mask is worked out from the finished pieces and the panel's size.
    UpdateRegion();
}

void TMakeUpJobView::BuildFrame() {
    const int w = kWidth, h = kHeight;
    // The other pieces are built on the holder or on something inside it, and their coordinates
    // count from their own parent's corner.
    m_holder = SkinPicture(this, "holder", PS::kHolder, true);
    m_holder->SetBounds(0, 0, w, h);
    SetHelpKeyword(m_holder, QStringLiteral("S5"));

    m_headerImage = new TVelTripleCImage(m_holder);
    m_headerImage->setObjectName(QStringLiteral("header_image"));
    m_headerImage->SetPicResource(PS::kHeader);
    m_headerImage->SetCropped(true);
    m_headerImage->SetBounds(0, 0, w, PS::kHeaderHeight);
    m_workNameLabel = new TVelElHTMLLabel(m_headerImage);
    m_workNameLabel->setObjectName(QStringLiteral("work_name_label"));
    // The title stands in the middle of its bar, whatever its length.
    m_workNameLabel->SetAutoSize(false);
    // The title ends 28 pixels before the right cap and the delete button's holder starts 22
    // before it, which leaves 6 pixels between them.
    m_workNameLabel->SetBounds(PS::kHeaderCap, 0, w - 2 * PS::kHeaderCap - 28, PS::kHeaderHeight);
    m_workNameLabel->SetLayout(tlCenter);
    m_workNameLabel->SetFontColor(clWhite);
    m_workNameLabel->setFont(SkinFont(-13, true));
    m_holderForClose = SkinPicture(m_headerImage, "holder_for_close", QString());
    m_holderForClose->SetBounds(w - PS::kHeaderCap - 22, 3, 22, 22);
    m_holderForClose->SetTransparent(true);
    m_deleteButton = SkinButton(m_holderForClose, "delete_button", PS::kDelete, QPoint(1, 0), sJobDeleteHint());

    const int bodyTop = PS::kHeaderHeight;
    const int bottomTop = h - PS::kJobBottomHeight;
    m_leftImage = SkinPicture(m_holder, "left_image", PS::kSide, true);
    // The side pieces fill the height between the header and the bottom row, so a change to either
    // height moves them too.
    m_leftImage->SetBounds(0, bodyTop, PS::kSideWidth, bottomTop - bodyTop);
    m_rightImage = SkinPicture(m_holder, "right_image", PS::kSide, true);
    m_rightImage->SetBounds(w - PS::kSideWidth, bodyTop, PS::kSideWidth, bottomTop - bodyTop);
    m_leftBottomCornerImage = SkinPicture(m_holder, "left_bottom_corner_image", PS::kJobBottomLeft, false, true);
    m_leftBottomCornerImage->SetBounds(0, bottomTop, PS::kCornerWidth, PS::kJobBottomHeight);
    m_bottomImage = SkinPicture(m_holder, "bottom_image", PS::kJobBottom, true);
    m_bottomImage->SetBounds(PS::kCornerWidth, bottomTop, w - 2 * PS::kCornerWidth, PS::kJobBottomHeight);
    m_rightBottomCornerImage = SkinPicture(m_holder, "right_bottom_corner_image", PS::kJobBottomRight, false, true);
    m_rightBottomCornerImage->SetBounds(w - PS::kCornerWidth, bottomTop, PS::kCornerWidth, PS::kJobBottomHeight);

    // ShowThumbnail repeats this offset of 3 and the left edge of 16 when it centres the picture,
    // so the numbers must change together.
    const int innerTop = bodyTop + 3;
    m_thumbnail = SkinPicture(m_holder, "thumbnail", QString());
    m_thumbnail->SetBounds(16, innerTop, kThumbnailSize.width(), kThumbnailSize.height());

    m_quantityLabel = new TVelElHTMLLabel(m_holder);
    m_quantityLabel->setObjectName(QStringLiteral("quantity_label"));
    m_quantityLabel->SetAutoSize(false);
    // The label and the edit background share a centre line: 14 + 40 / 2 and 20 + 28 / 2 both come
    // to 34 below innerTop. Across, the label ends at 264, just before the minus button at 266.
    m_quantityLabel->SetBounds(164, innerTop + 14, 100, 40);
    m_quantityLabel->setFont(SkinFont(-13));
    m_quantityLabel->SetLayout(tlCenter);
    m_quantityLabel->SetCaption(sJobQuantityLabel());

    const int rowTop = innerTop + 20;
    m_quantityDecButton = SkinButton(m_holder, "quantity_dec_button", PS::kQuantityDown, QPoint(266, rowTop + 7), {});
    m_editBackgroundImage = SkinPicture(m_holder, "edit_background_image", PS::kEditBack);
    m_editBackgroundImage->SetBounds(290, rowTop, 44, 28);
    m_quantityEdit = new TVelElIntegerEdit(m_editBackgroundImage);
    m_quantityEdit->setObjectName(QStringLiteral("quantity_edit"));
    // Inside the 44 x 28 background this leaves 5 pixels on the left and right and 4 above and
    // below.
    m_quantityEdit->setGeometry(5, 4, 34, 20);
    m_quantityEdit->setFrame(false);
    m_quantityEdit->setAlignment(Qt::AlignCenter);
    m_quantityEdit->setFont(SkinFont(-14, true));
    // Three characters allow at most 999 to be typed, so a kMaxQuantity above that would need a
    // longer field.
    m_quantityEdit->setMaxLength(3);
    m_quantityEdit->SetMinValue(kMinQuantity);
    m_quantityEdit->SetMaxValue(kMaxQuantity);
    // Only a starting text; the constructor replaces it with the job's quantity through
    // ShowQuantity.
    m_quantityEdit->SetText(QStringLiteral("1"));
    m_quantityIncButton = SkinButton(m_holder, "quantity_inc_button", PS::kQuantityUp, QPoint(338, rowTop + 7), {});
}

void TMakeUpJobView::ShowThumbnail() {
    // Without a thumbnail the picture is cleared and its bounds stay as they were.
    const std::optional<TFastDIB> thumbnail = LoadCardThumbnail(m_cardFolder);
    if (!thumbnail) {
        m_thumbnail->SetPicture(TPicture());
        return;
    }
    // The widget is then shrunk to the fitted picture and centred in the 128 x 76 place: a picture
    // of 100 x 76 gets x = 16 + 28 / 2 = 30 and no vertical shift.
    const TFastDIB fitted = FitDibToBitmap(*thumbnail, kThumbnailSize.width(), kThumbnailSize.height());
    m_thumbnail->SetPicture(TPicture(fitted.ToQImage().convertToFormat(QImage::Format_RGB32)));
    // The picture sits in the middle of its place.
    m_thumbnail->SetBounds(16 + (kThumbnailSize.width() - fitted.Width()) / 2,
                           PS::kHeaderHeight + 3 + (kThumbnailSize.height() - fitted.Height()) / 2, fitted.Width(),
                           fitted.Height());
}

// Starts from the full rectangle and takes away the cut-outs of the header and the two bottom
// corners. The mask limits both what is drawn and where the mouse is felt. It is made from the
// current size, so a resized panel would need another call.
void TMakeUpJobView::UpdateRegion() {
    QRegion shape(0, 0, width(), height());
    for (QWidget* piece :
         std::initializer_list<QWidget*>{m_headerImage, m_leftBottomCornerImage, m_rightBottomCornerImage}) {
        // A piece that is not a TVelPicturePanel has no crop applied here, but its cut-outs are
        // still subtracted.
        if (auto* panel = qobject_cast<TVelPicturePanel*>(piece))
            panel->ApplyCrop();
        SubtractChildCutouts(this, shape, piece);
    }
    setMask(shape);
}

void TMakeUpJobView::ShowQuantity() {
    m_quantityEdit->SetAsInteger(m_makeUp.GetQuantity(m_cardFolder));
}

// Shared by leaving the field and by the step buttons, so both ways of changing the number reach
// TMakeUp through the same call.
void TMakeUpJobView::ApplyQuantity() {
    m_makeUp.SetQuantity(m_cardFolder, m_quantityEdit->AsInteger());
}

void TMakeUpJobView::StepQuantity(int delta) {
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    // Counts from the number in the field rather than the stored one, so a typed number is not
    // lost: with 2 stored and 7 typed, a step up gives 8.
    m_quantityEdit->SetAsInteger(m_quantityEdit->AsInteger() + delta);
    ApplyQuantity();
}

void TMakeUpJobView::DeleteJob() {
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    // The list releases this view when it hears of the removal.
    const QString folder = m_cardFolder;
    // The argument is a local copy because m_cardFolder goes away with the view, possibly during
    // this call. Nothing after it may touch a member.
    m_makeUp.RemoveCard(folder);
}
