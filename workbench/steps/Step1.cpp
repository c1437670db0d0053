/*
 * Lets the user size a card, make a new one or fill one from a template, always acting on the
 * current card of the windows list. The size and lock handlers look that card up anew, record an
 * undo state, change the card and then call UpdateFilm, which copies the card's values back into
 * the controls. The controls thus mirror the card and hold no state of their own. The controller
 * binding is joined when the film opens, given each window that CreateCardOfKind opens, and left
 * on closing. ApplyTemplate works on disk first and reloads the card only after its folder has
 * been swapped.
 */
#include "Step1.h"

#include "StepControllerBinding.h"
#include "StepFilmParts.h"
#include "StandardSize.h"
#include "NewWorks.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/SnailPanel.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/lib_ElEdit.h"
#include "foundation/files/StagingFolder.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_Sounds.h"
#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/WizardSteps.h"
#include "model/cardwindow/AdditionalPanel.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ElementView.h"
#include "model/cardwindow/SkinParts.h"
#include "model/elements/ElementFiles.h"
#include "platform/Errors.h"
#include "resources/strings/StepStrings.h"

#include <QDir>
#include <QLabel>

#include <algorithm>

namespace {

// Millimetres, inclusive. ApplySize clamps to them, so a typed 0 becomes 1 and a typed 620 becomes
// 500.
constexpr double kMinCardSide = 1;
constexpr double kMaxCardSide = 500;
// CreateCardOfKind sets these without clamping, so they have to stay within the limits above.
constexpr double kNewCardWidth = 90;
constexpr double kNewCardHeight = 50;

// Null when there is no windows list as well as when no card is current, so callers test the
// result before using it.
TCard* CurrentCard() {
    const TWindowsList* list = WindowsList();
    return list ? list->CurrentCard() : nullptr;
}

// The card's name for a new card of the kind.
QString NewCardName(const QString& kind) {
    if (kind == QLatin1String("pass"))
        return sNewPassName();
    if (kind == QLatin1String("badge"))
        return sNewBadgeName();
    // Any other kind, an unknown or empty one included, gets the business card name.
    return sNewBusinessCardName();
}

// Puts the staged copy in the place of the card's folder: the old folder goes
// aside first and is removed only once the copy is in place; when the copy
// cannot be moved in, the old folder comes back.
bool SwapInFolder(const QString& staged, const QString& cardFolder, const QString& aside) {
    QDir dir;
    // If this first move fails, for instance because the card's folder is missing, nothing has
    // changed yet and there is nothing to undo.
    if (!dir.rename(cardFolder, aside))
        return false;
    if (!dir.rename(staged, cardFolder)) {
        dir.rename(aside, cardFolder);
        return false;
    }
    // The copy is already in place, so the outcome of this removal does not affect the result.
    RemoveTree(aside);
    return true;
}

} // namespace

void TStep1Controller::DblClick(TElementView* view) {
    // The cast tells the card's own view from the views of its elements: the former leads to the
    // background, the latter to editing.
    ShowStep(dynamic_cast<TCardView*>(view) ? kBackgroundStep : kEditStep);
}

// ---------------------------------------------------------------------------
// TStep1Panel

TStep1Panel::TStep1Panel(QWidget* owner)
    : TFilm(owner), m_binding(std::make_unique<TStepControllerBinding>(std::make_unique<TStep1Controller>())) {
    setObjectName(QStringLiteral("TStep1Panel"));
    SetHelpFile(QStringLiteral("S1"));
    QWidget* base = FilmBase();
    // Made before the two fields because both are handed this one filter when they are built.
    m_floatFilter = new TConvertElEditToFloatEdit(this);
    m_sizesLabel = FilmLabel(base, "sizes_label", sSize(), QPoint(24, 12));
    // The callback reads m_width when it runs, not here, so it sees the finished field although
    // the member is still null while LengthField works.
    m_width = LengthField(base, "iWidth", "width_holder", "w_mm_label", QRect(24, 36, 76, 26), m_floatFilter,
                          [this] { ApplySize(m_width); });
    m_height = LengthField(base, "iHeight", "height_holder", "h_mm_label", QRect(24, 72, 76, 26), m_floatFilter,
                           [this] { ApplySize(m_height); });
    m_chain = ChainButton(base, QPoint(146, 54), sConstrainProportionsHint());
    m_chain->OnClick = [this](QObject*) { ChainClick(); };
    m_restore = RestoreSizeButton(base, QPoint(182, 54), sRestoreCardSize());
    m_restore->OnClick = [this](QObject*) { RestoreOriginalSizeClick(); };
    m_standardSizes = SkinSizableButton(base, "choose_standart_sizes_button", QStringLiteral("BIGBRBUTTON"),
                                        QRect(240, 28, 180, 60), {});
    m_standardSizes->SetCaption(sSelectStandardDimensions());
    m_standardSizes->OnClick = [](QObject*) { OpenStandardSizeFilm(); };
    m_chooseTemplate =
        SkinSizableButton(base, "choose_template_button", QStringLiteral("BIGBRBUTTON"), QRect(436, 28, 180, 60), {});
    m_chooseTemplate->SetCaption(sChooseTemplate());
    m_chooseTemplate->OnClick = [this](QObject*) { ChooseTemplateClick(); };
}

TStep1Panel::~TStep1Panel() = default;

void TStep1Panel::UpdateFilm() {
    // Done before the card is looked up, so that the unit captions are right even on a film
    // disabled for want of a card.
    ShowUnitCaptions(FilmBase());
    TCard* card = CurrentCard();
    FilmBase()->setEnabled(card != nullptr);
    // The gallery is an optional hook; without it the button stays disabled, matching the test in
    // ChooseTemplateClick.
    m_chooseTemplate->setEnabled(bool(ModelHooks().gallery.open));
    if (!card)
        return;
    m_width->SetText(LengthText(card->Width()));
    m_height->SetText(LengthText(card->Height()));
    m_chain->SetDown(card->SaveAspect());
}

void TStep1Panel::CloseFilm() {
    // The gallery's request holds a pointer to this film, so the gallery is closed and told of the
    // film's end here. Each hook may be unset and is tested by itself.
    const TGalleryHooks& gallery = ModelHooks().gallery;
    if (gallery.close)
        gallery.close();
    if (gallery.filmClosed)
        gallery.filmClosed(this);
}

void TStep1Panel::ApplySize(TElEdit* edit) {
    TCard* card = CurrentCard();
    if (!card)
        return;
    // Both fields are read, but only the side of the applied field goes to the card; text left in
    // the other one is replaced by the card's value in UpdateFilm.
    const double width = std::clamp(TypedLength(m_width->Text()), kMinCardSide, kMaxCardSide);
    const double height = std::clamp(TypedLength(m_height->Text()), kMinCardSide, kMaxCardSide);
    const bool isWidth = edit == m_width;
    const double side = isWidth ? width : height;
    // A field left as it shows the card's side changes nothing and records nothing.
    if (IsSameLength(QStringLiteral("mm"), side, isWidth ? card->Width() : card->Height())) {
        UpdateFilm();
        return;
    }
    RecordCardState(sUndoChangeCardSize(), card);
    if (isWidth)
        card->SetWidth(side);
    else
        card->SetHeight(side);
    UpdateFilm();
}

void TStep1Panel::RestoreOriginalSizeClick() {
    TCard* card = CurrentCard();
    if (!card)
        return;
    // Carries the same undo caption as a typed size, since both change only the card's dimensions.
    RecordCardState(sUndoChangeCardSize(), card);
    card->RestoreSourceSize();
    UpdateFilm();
}

void TStep1Panel::ChainClick() {
    TCard* card = CurrentCard();
    if (!card)
        return;
    // The button has already flipped when its click arrives, so Down is the wanted new state, not
    // the old one.
    const bool on = m_chain->Down();
    RecordCardStateOnOff(sUndoConstrainProportions(), on, card);
    card->SetSaveAspect(on);
    UpdateFilm();
}

QRect TStep1Panel::TemplateGalleryArea() const {
    // The work area under the films, left of the card window's extra
    // features, so that the film's and the window's buttons stay in sight.
    const TBrindleMainPanel* panel = MainPanel();
    const QWidget* work = panel ? panel->HolderForWorkWindow() : nullptr;
    if (!work || !work->isVisible())
        return {};
    // Screen coordinates, because the work area and the side panel have different parents and can
    // only be compared there.
    QRect area(work->mapToGlobal(QPoint(0, 0)), work->size());
    const TCardWindow* window = CurrentCardWindow();
    if (const QWidget* side = window ? window->SidePanel() : nullptr; side && side->isVisible())
        area.setRight(std::min(area.right(), side->mapToGlobal(QPoint(0, 0)).x() - 1));
    return area;
}

void TStep1Panel::ChooseTemplateClick() {
    TCard* card = CurrentCard();
    const TGalleryHooks& gallery = ModelHooks().gallery;
    if (!card || !gallery.open)
        return;
    TGalleryRequest request;
    request.film = this;
    request.placeIn = TemplateGalleryArea();
    request.caption = sChooseCardTemplate();
    request.startFolder = AddTrailingBackslash(GetStorageFolder(skTemplates)) + GetDocumentKindCaption(card->Kind());
    // A folder counts as a template by its extension. The trailing separator goes first so that
    // the extension is found at the end, and the name is lowered, so the constant must be lower
    // case.
    request.acceptItem = [](const QString& path) {
        return GetFileExtension(RemoveTrailingBackslash(path)).toLower() == kCardFolderExtension;
    };
    // Runs when an item is picked, possibly long after the click, so it captures nothing and asks
    // for the current card again. True means that a card was there, not that the template was
    // applied; ApplyTemplate reports its own failures.
    request.openItem = [](const QString& path) {
        TCard* current = CurrentCard();
        if (!current)
            return false;
        RecordCardState(sUndoChangeCardTemplate(), current);
        ApplyTemplate(path);
        return true;
    };
    gallery.open(request);
    // The notice comes after the gallery, in front of it.
    if (const auto& showHelp = WorkbenchParts().showHelp)
        showHelp(QStringLiteral("S1TemplateWarning"), false);
}

// ---------------------------------------------------------------------------
// Hooks

TStep1Panel* Step1Film() {
    return dynamic_cast<TStep1Panel*>(FilmList().FindFilm(FilmClass<TStep1Panel>()));
}

void OpenStep1Film() {
    TStep1Panel* film = FilmList().Open<TStep1Panel>();
    if (!film)
        return;
    film->UpdateFilm();
    film->Binding().Join();
    // Step I shown again over its own film: the panel it had goes first.
    delete film->NewWorksPanel();
    // The film keeps the panel in a QPointer, which clears itself on deletion, so no stale pointer
    // remains between the two lines.
    film->SetNewWorksPanel(ShowNewWorksPanel(film));
    if (TWindowsList* list = WindowsList())
        list->ShowAll();
}

void CloseStep1Film() {
    // Writing the cards does not depend on the film: it happens even when the film is no longer
    // found below.
    WriteOpenCards();
    HideNewWorksPanel();
    if (TStep1Panel* film = Step1Film()) {
        film->Binding().Leave();
        if (TStep1NewWorksPanel* panel = film->NewWorksPanel())
            panel->Withdraw();
    }
}

// ---------------------------------------------------------------------------
// New cards and templates

TCard* CreateCardOfKind(const QString& kind) {
    PlayWave(QStringLiteral("WAVE_02__OPEN_WORK_BUTTON"));
    if (TBrindleMainPanel* panel = MainPanel())
        panel->ClosePanelCover();
    std::unique_ptr<TCard> created;
    try {
        // The unique_ptr owns the card through naming, sizing and saving. If one of them throws,
        // the card is freed on return and the cards list never sees it.
        created = CreateNewCard(NewCardName(kind), kind);
        created->SetWidth(kNewCardWidth);
        created->SetHeight(kNewCardHeight);
        SaveElement(created.get());
    } catch (const std::exception& error) {
        ReportToUser(sCardNotCreated(QString::fromUtf8(error.what())));
        return nullptr;
    }
    // Taken before the move, which leaves the unique_ptr empty; from then on the list is the
    // owner.
    TCard* card = created.get();
    CardsList().Add(std::move(created));
    TCardWindow* window = OpenCardWindow(card);
    if (window) {
        // The new window is joined singly, since the film joined its binding when it opened,
        // before this window existed.
        if (TStep1Panel* film = Step1Film())
            film->Binding().JoinWindow(window);
        if (TCardView* view = window->CardView())
            view->SaveThumbnail();
    }
    // With a card present the later steps become reachable. Steps before the background step are
    // left alone, and a step without a button is skipped.
    if (TSnailPanel* snail = SnailPanel())
        for (int step = kBackgroundStep; step <= kLastStep; ++step)
            if (TVelImgBtn* button = snail->StepButton(step))
                button->show();
    // Without a card the film was disabled; this enables it and fills in 90 and 50.
    if (TStep1Panel* film = Step1Film())
        film->UpdateFilm();
    return card;
}

bool ApplyTemplate(const QString& templateFolder) {
    TCard* card = CurrentCard();
    if (!card)
        return false;
    // For a template "x/" the source is its source sub-folder when that exists, otherwise "x"
    // itself without the separator.
    const QString source = IsExistingFolder(AddTrailingBackslash(templateFolder) + kCardSourceFolderName)
                               ? AddTrailingBackslash(templateFolder) + kCardSourceFolderName
                               : RemoveTrailingBackslash(templateFolder);
    const QString cardFolder = RemoveTrailingBackslash(card->Folder());
    const QString root = GetCardRootFolder(card);
    // Kept before the swap, because Reload takes the name from the template's files.
    const QString name = card->Name();
    try {
        // Staging in the card's root folder keeps the moves in SwapInFolder to renames within one
        // tree.
        TStagingFolder staging(root);
        if (!staging.IsValid())
            throw EStreamError(QStringLiteral("Cannot create a folder in %1").arg(root));
        const QString copy = staging.Path() + QStringLiteral("/copy");
        // The slow part, which may fail midway, touches only the staging folder.
        if (!ForceFolders(copy) || !CopyFolderTree(source, copy))
            throw EStreamError(QStringLiteral("Cannot copy %1").arg(source));
        if (!SwapInFolder(copy, cardFolder, staging.Path() + QStringLiteral("/old")))
            throw EStreamError(QStringLiteral("Cannot replace %1").arg(cardFolder));
    } catch (const std::exception& error) {
        // Every failure above ends here before Reload, so the card in memory is not changed.
        ReportToUser(sTemplateNotApplied(QString::fromUtf8(error.what())));
        return false;
    }
    card->Reload();
    // The card keeps its own name, which its project folder and its
    // recent-works entry carry.
    if (card->Name() != name)
        card->SetName(name);
    // Views are rebuilt after the reload and the renaming, so they are made from the card's final
    // state.
    if (TWindowsList* list = WindowsList())
        list->RebuildCardViews(card);
    // Whichever film is on top is refreshed, not necessarily that of this step.
    if (TFilmBase* film = FilmList().CurrentFilm())
        film->UpdateFilm();
    return true;
}
