#pragma once
// The card: the root element of one project. Its layers hold the card's
// pictures and inscriptions; the card itself keeps the card-wide values (name,
// kind, page marks, fill colour, background picture with its tiling and colour
// settings, the size it was made with and an aspect lock) in "card.lx" in its
// folder.
//
// Folder layout of a project: a root folder "<name>.card" in the Works storage
// folder holds "Source" (the card element's own folder: the element files,
// "card.lx", the background picture, "thumbnail.jpg" and the child element
// folders), "History" (undo snapshots), "Shadows" and "Saves".
//
// Setters ignore a value equal to the stored one; otherwise they store it, mark
// the card changed and send the notification given with each.

#include "foundation/Z_Notification.h"
#include "model/elements/Element.h"
#include "model/elements/Tiling.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"

#include <QString>

#include <memory>
#include <optional>

class TCardHistory;
class TStringList;

// The card's name changed (TCard::SetName).
class NCardNameChanged : public Notification {};
// The background was switched or replaced: colour or picture on or off, the
// colour while it is shown, stretching, a new picture.
class NBackgroundOnOff : public Notification {};
// A setting of the shown background picture changed: brightness, lightness,
// tiling, colour mode, hue.
class NBackgroundChange : public Notification {};

inline const QString kCardClassName = QStringLiteral("TCard");
inline const QString kCardFileName = QStringLiteral("card.lx");
inline const QString kCardSourceFolderName = QStringLiteral("Source");
// While a saved variant is put in place of "Source", the variant arrives in
// the first of these hidden folders of the project and the card's own files
// are set aside in the second, until the variant stands as "Source".
inline const QString kCardSourceArrivingName = QStringLiteral(".Source.loading");
inline const QString kCardSourceSetAsideName = QStringLiteral(".Source.old");
inline const QString kCardFolderExtension = QStringLiteral(".card");
inline const QString kThumbnailFileName = QStringLiteral("thumbnail.jpg");

class TCard : public TElement {
public:
    TCard();
    ~TCard() override;

    QString ClassName() const override;

    // ---- Size ----
    // With the aspect lock on, the other side follows at the kept ratio (never
    // below 0.1 mm) through TElement::SetBounds; otherwise the plain setters.
    // TElement::SetBounds itself never applies the lock.
    void SetWidth(double mm) override;
    void SetHeight(double mm) override;
    // Back to the size the card was made with: the lock is switched off for the
    // change and back to what it was (then keeping the source size's ratio), and
    // one more NChangeBounds is sent.
    void RestoreSourceSize();

    void LoadData() override;
    void SaveData() override;
    QString GetFolderExtension() const override;
    // Reads the card's files again (TElement::Reload) keeping the name the
    // card has: a former state of its design put back in its folder (an undo,
    // a saved variant) never renames the project, whose folder, recent-works
    // entry and windows carry the name. "card.lx" is written again when it
    // held another name. Raises as TElement::Reload does.
    void ReloadKeepingName();

    // ---- Values ----
    const QString& Name() const { return m_name; }
    const QString& PageMarks() const { return m_pageMarks; }
    const QString& Kind() const { return m_kind; }
    bool ColorEnabled() const { return m_colorEnabled; }
    TColor Color() const { return m_color; }
    bool BackgroundEnabled() const { return m_backgroundEnabled; }
    // The picture's file name inside the card folder; empty when there is none.
    const QString& BackgroundPicture() const { return m_backgroundPicture; }
    int BackgroundBrightness() const { return m_brightness; }
    int BackgroundLightness() const { return m_lightness; }
    // The background picture's tiling (Tiling.h).
    const TTiling& Tiling() const { return m_tiling; }
    double SourceWidth() const { return m_sourceWidth; }
    double SourceHeight() const { return m_sourceHeight; }
    bool SaveAspect() const { return m_saveAspect; }
    double AspectRatio() const { return m_aspectRatio; }
    int BackgroundColorMode() const { return m_backgroundColorMode; }
    int BackgroundHue() const { return m_backgroundHue; }
    bool BackgroundStretch() const { return m_backgroundStretch; }

    // ---- Setters ----
    // Renames the project folder after the name (unique in its folder, the
    // card's own name counting as free), re-paths the tree and its recent-works
    // entry, writes "card.lx" at once and sends NCardNameChanged. A rename that
    // fails leaves the folders as they were, with the new name in "card.lx".
    void SetName(const QString& name);
    void SetPageMarks(const QString& name); // no notification
    void SetColor(TColor color);            // NBackgroundOnOff while the colour is enabled
    void SetColorEnabled(bool on);          // NBackgroundOnOff
    void SetBackgroundEnabled(bool on);     // NBackgroundOnOff
    void SetBackgroundStretch(bool on);     // NBackgroundOnOff
    // Copies the picture file into the card folder (under a name no other file
    // of the card has or will take) and only then deletes the old background
    // picture; the tile takes the picture's natural size at the screen's
    // resolution. Nothing when the file does not exist or is the present
    // background picture (letter case aside). Raises EStreamError when the copy
    // fails, leaving the card as it was. NBackgroundOnOff.
    void SetBackgroundPicture(const QString& path);
    void SetBackgroundBrightness(int percent); // NBackgroundChange
    void SetBackgroundLightness(int percent);  // NBackgroundChange
    void SetFineTile(bool on);                 // NBackgroundChange
    // A side is never below 0.1 mm (a smaller or unreadable value becomes
    // 0.1 mm). With the tile lock on, the other side follows at the tile ratio
    // (never below 0.1 mm either). NBackgroundChange.
    void SetTileWidth(double mm);
    void SetTileHeight(double mm);
    void SetBackgroundColorMode(int mode); // NBackgroundChange while the background is enabled
    // Wraps the hue into -179..180 and turns the card colour by the change
    // (through SetColor). NBackgroundChange while the background is enabled.
    void SetBackgroundHue(int degrees);
    // Turning a lock on keeps the present ratio; with a side of 0 it keeps the
    // last one. No notification.
    void SetSaveAspect(bool on);
    void SetTileSaveAspect(bool on);

    // ---- Background picture ----
    // The card folder + "/" + the picture's name; empty when there is none.
    QString GetBackgroundPicturePath() const;
    // The tile takes the picture's natural size at the screen's resolution.
    void ResetTileToPictureSize();
    QString GetCardFilePath() const;

    // ---- Background rendering (CardBackground.cpp) ----
    // The background picture as one 24-bit tile (or, when stretched, the whole
    // card) at the resolution, recoloured. A missing or unreadable picture gives
    // a white 16 x 16 picture and the message window says so. A target that
    // already has the picture's size and depth is written where it lies (a
    // window onto the card's picture), else it gets memory of its own.
    void RenderBackgroundPicture(TFastDIB& target, int ppi) const;
    // Scales and recolours the source into the target, recolouring the smaller
    // of the source and the scaled picture.
    void RenderBackground(const TFastDIB& source, TFastDIB& target, int ppi) const;
    // The source (24-bit) at the tile's or the card's pixel size; a fine tile is
    // a 2 x 2 block of mirrored copies.
    void ScaleBackground(const TFastDIB& source, TFastDIB& target, int ppi) const;
    // The source (24-bit) recoloured by lightness, brightness, colour mode and hue.
    void ColorBackground(const TFastDIB& source, TFastDIB& target) const;
    // False when the colour pass would give every pixel back as it is.
    bool ColorChangesPixels() const;

    // The undo history of the card, while one exists (see CardHistory.h).
    TCardHistory* History() const { return m_history; }

private:
    friend class TCardHistory;
    friend class TZCardState;
    friend std::unique_ptr<TCard> CreateNewCard(const QString& name, const QString& kind);
    void NotifyOnOff();
    void NotifyChange();
    void NotifyChangeWhileBackgroundShown();
    // A name for a new background picture in the card folder that no file of
    // the card has, nor one the card writes later.
    QString NewBackgroundPictureName(const QString& fileName) const;
    // The keys of "card.lx" with their members (Card.cpp).
    template <class Self, class Keys>
    static void VisitKeys(Self& self, Keys&& keys);
    bool HoldsCardKey(const TStringList& file) const;

    QString m_name;
    QString m_pageMarks;
    QString m_kind;
    bool m_colorEnabled = true;
    TColor m_color = clWhite;
    bool m_backgroundEnabled = false;
    QString m_backgroundPicture;
    int m_brightness = 0;
    int m_lightness = 0;
    TTiling m_tiling;
    double m_sourceWidth = 90;
    double m_sourceHeight = 50;
    bool m_saveAspect = false;
    double m_aspectRatio = 1;
    int m_backgroundColorMode = 0;
    int m_backgroundHue = 0;
    bool m_backgroundStretch = false;
    TCardHistory* m_history = nullptr; // owned by the card's registry
};

// The folder above the element's folder, without trailing "/": for a card, its
// ".card" project folder. Empty for an element without folder.
QString GetCardRootFolder(const TElement* element);

// The card at the root of the element's tree, or none.
TCard* CardOfElement(TElement* element);

// A new card of the name and kind with one layer, in a new project folder
// "<name>.card/Source" of the Works storage folder (" 01", " 02" ... before
// ".card" when the name is taken), entered in the recent works. Not saved: its
// files are written at the next save point. Raises EStreamError when the
// folder cannot be made.
std::unique_ptr<TCard> CreateNewCard(const QString& name, const QString& kind);

// Loads the card stored in the folder, with its whole tree; none when the
// folder holds no card. A folder named "*.card" (any letter case) is a project
// folder: its "Source" folder is loaded, and a project of the old layout, whose
// files lie directly in the ".card" folder, is first moved into "Source".
// A project folder is changed so (read-only marks cleared, old layout moved)
// wherever it lies, but never through a link: a ".card" that is a link is
// only read, and an old layout there is none. A card whose files are
// damaged beyond reading (EDamagedElementFiles: a "card.lx" that cannot be
// read or holds nothing of a card, a tree too large or too deep) is none as
// well, its files left as they are, and the message window names it.
std::unique_ptr<TCard> LoadCard(const QString& folder);
// The folder LoadCard reads the card from: the folder itself, or the "Source"
// folder of a project folder, whose old layout is moved first (which updates
// the recent works: GUI thread). A project whose "Source" was set aside for a
// variant that never arrived (the program ended between the two) gets it back
// first. Empty when the folder is gone. Loading the
// folder it gives is free of both, so it may run on a worker thread.
QString CardSourceFolder(const QString& folder);

// The picture file of a background read as a 24-bit picture, by its extension
// (".jpg", ".gif", ".bmp", ".fdib", ".tga", ".png"); a missing file or one of
// another type leaves the picture as it was. Raises when the file cannot be
// decoded. Without a size needed the picture is read at its own size (one
// beyond the pixel budget reduced to fit it); with one, a picture larger than
// that is read reduced, never below it
// (foundation/pictures/PictureDecoding.h).
void LoadBackgroundPictureFile(const QString& path, TFastDIB& dib, std::optional<TSize> needed = std::nullopt);
// The natural size of a picture file, from the file's own size however large
// it is; any failure leaves the outputs as they were.
void GetPictureFileSize(const QString& path, int& width, int& height);
