#include "Shadows.h"

#include "Card.h"
#include "CardThumbnail.h"
#include "CardWindowBase.h"
#include "ModelHooks.h"
#include "StoragePathEncoding.h"
#include "WindowsList.h"
#include "foundation/files/StagingFolder.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "model/cardwindow/CardWindow.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "platform/Bitmap.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "resources/strings/ContactStrings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// How many seconds past the present a new shadow's name may move to find a
// free one.
constexpr int kMaxShadowNameTries = 3600;

QString sourceFolderChecked(const QString& cardFolder) {
    const QString folder = RemoveTrailingBackslash(cardFolder);
    Check(GetFileName(folder).compare(kCardSourceFolderName, Qt::CaseInsensitive) == 0, "a card's \"Source\" folder");
    return folder;
}

bool sameFolder(const QString& a, const QString& b) {
    return RemoveTrailingBackslash(a).compare(RemoveTrailingBackslash(b), Qt::CaseInsensitive) == 0;
}

// The card windows whose card lives in the folder.
template <class F>
void forWindowsOfFolder(const QString& cardFolder, F&& visit) {
    const TWindowsList* list = WindowsList();
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        TCardWindowBase* window = list->GetWindow(i);
        if (window && window->Card() && sameFolder(window->Card()->Folder(), cardFolder))
            visit(window);
    }
}

// The inscription folder of a shadow is changed only when it is a real folder
// (no link leading elsewhere) whose "link.lx" names the key and, when given,
// the contact.
bool isLinkedHere(const QString& folder, const QString& key, const QString& contactLinksFile) {
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return false;
    const QStringList link = TStringList::LoadOrEmpty(folder + QLatin1Char('/') + kLinkFileName).Lines();
    if (link.isEmpty() || link.front() != key)
        return false;
    return contactLinksFile.isEmpty() || (link.size() >= 2 && DecodeStoragePath(link[1]) == contactLinksFile);
}

// The lines of a text, each ending in CR LF when written.
QStringList linesOfText(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.split(QLatin1Char('\n'));
}

// Writes the new text into the linked inscription; false when it is not linked
// so or already holds the text. Raises when the text cannot be written.
bool RewriteLinkedInscription(const QString& folder, const QString& key, const QString& text,
                              const QString& contactLinksFile) {
    if (!isLinkedHere(folder, key, contactLinksFile))
        return false;
    const QString textFile = folder + QLatin1Char('/') + kInscriptionTextFileName;
    if (QFileInfo(textFile).isSymLink())
        return false;
    const TStringList lines(linesOfText(text));
    if (IsExistingFile(textFile) && TStringList::LoadOrEmpty(textFile) == lines)
        return false;
    lines.SaveToFile(textFile);
    return true;
}

// Removes the linked inscription from the shadow and its line from the
// shadow's "childs.lx"; false when it is not linked so.
bool DeleteLinkedInscription(const QString& shadow, const QString& name, const QString& key,
                             const QString& contactLinksFile) {
    const QString folder = shadow + QLatin1Char('/') + name;
    if (!isLinkedHere(folder, key, contactLinksFile))
        return false;
    DeleteFolder(folder);
    const QString childsFile = shadow + QLatin1Char('/') + kChildsFileName;
    try {
        TStringList childs;
        childs.LoadFromFile(childsFile);
        QStringList lines = childs.Lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const qsizetype close = line.startsWith(QLatin1Char('<')) ? line.indexOf(QLatin1Char('>')) : -1;
            if (line.mid(close + 1) == name) {
                lines.removeAt(i);
                TStringList(lines).SaveToFile(childsFile);
                break;
            }
        }
    } catch (const EStreamError&) {
        // A child list that cannot be read or written is left as it is; the
        // card loads without the folder that is gone.
    }
    return true;
}

// Walks the groups of a change list; true when an inscription changed.
bool ApplyChangeList(const QString& shadow, const QStringList& changes, const QString& contactLinksFile) {
    bool changed = false;
    qsizetype i = 0;
    while (i + 1 < changes.size()) {
        const QString& name = changes[i];
        const QString& change = changes[i + 1];
        const bool plain = IsPlainFileName(name);
        if (change.startsWith(kNewTextPrefix)) {
            // A new text whose line is missing at the end of the list is left out.
            if (i + 2 < changes.size() && plain)
                changed |= RewriteLinkedInscription(shadow + QLatin1Char('/') + name, change.mid(kNewTextPrefix.size()),
                                                    changes[i + 2], contactLinksFile);
            i += 3;
        } else {
            if (change.startsWith(kDeletePrefix) && plain)
                changed |= DeleteLinkedInscription(shadow, name, change.mid(kDeletePrefix.size()), contactLinksFile);
            i += 2;
        }
    }
    return changed;
}

// The shadow loaded as a card, rendered into its own "thumbnail.jpg". Raises
// when it cannot be loaded or the picture cannot be made or written.
void RenderShadowThumbnail(const QString& shadow) {
    const std::unique_ptr<TCard> card = LoadCard(shadow);
    if (!card)
        throw EStreamError(sShadowNotMade(shadow));
    RenderCardThumbnail(*card, Env::screenPixelsPerInch());
}

} // namespace

QString GetShadowsFolder(const QString& path) {
    QString root = RemoveTrailingBackslash(path);
    if (GetFileName(root).compare(kCardSourceFolderName, Qt::CaseInsensitive) == 0)
        root = RemoveTrailingBackslash(GetFolderOfPath(root));
    return root + QLatin1Char('/') + kShadowsFolderName;
}

QString ShadowName(const QDateTime& time) {
    return QLocale::c().toString(time, kShadowNamePattern);
}

QString FindNewestShadow(const QString& shadowsFolder) {
    QString newest;
    const QStringList names =
        QDir(shadowsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names)
        if (name.size() == kShadowNameLength && name[4] == QLatin1Char('.') && name > newest)
            newest = name;
    return newest.isEmpty() ? QString() : shadowsFolder + QLatin1Char('/') + newest;
}

QString GetNewestShadow(const QString& cardFolder) {
    const QString shadows = GetShadowsFolder(cardFolder);
    return IsExistingFolder(shadows) ? FindNewestShadow(shadows) : QString();
}

QString MakeShadow(const QString& cardFolder, bool clearOlder) {
    const QString folder = sourceFolderChecked(cardFolder);
    const QString shadows = GetShadowsFolder(folder);
    // A Shadows folder that is a link may lead anywhere; it is not cleared.
    if (QFileInfo(shadows).isSymLink() || !ForceFolders(shadows))
        return QString();
    if (clearOlder)
        ClearFolder(shadows);
    // The name is taken in one step; a name in use moves on by a second.
    QDir dir(shadows);
    QDateTime time = Env::now();
    QString shadow;
    for (int i = 0; i < kMaxShadowNameTries && shadow.isEmpty(); ++i, time = time.addSecs(1)) {
        const QString name = ShadowName(time);
        if (dir.mkdir(name))
            shadow = shadows + QLatin1Char('/') + name;
        else if (!dir.exists(name))
            return QString();
    }
    if (shadow.isEmpty())
        return QString();
    try {
        SaveOpenCardByFolder(folder);
    } catch (const EStreamError&) {
        // The open card could not be written: a copy of its files would not be it.
        RemoveTree(shadow);
        return QString();
    }
    if (!CopyFolderTree(folder, shadow)) {
        RemoveTree(shadow);
        return QString();
    }
    return shadow;
}

QString ApplyContactChanges(const QString& cardFolder, const QStringList& changes, const QString& contactLinksFile) {
    if (!IsExistingFolder(cardFolder))
        return QString();
    const QString folder = sourceFolderChecked(cardFolder);
    const QString shadow = MakeShadow(folder, true);
    if (shadow.isEmpty()) {
        ShowModelMessage(sShadowNotMade(folder));
        return QString();
    }
    bool kept = false;
    try {
        kept = ApplyChangeList(shadow, changes, contactLinksFile);
        if (kept)
            RenderShadowThumbnail(shadow);
    } catch (const EStreamError&) {
        kept = false;
        ShowModelMessage(sShadowNotMade(folder));
    } catch (const EOutOfMemory&) {
        kept = false;
        ShowModelMessage(sShadowNotMade(folder));
    }
    if (!kept)
        RemoveTree(shadow);
    // The older shadows are gone in any case.
    ShowShadowInWindows(folder);
    return kept ? shadow : QString();
}

void TakeOverNewestShadow(const QString& cardFolder) {
    const QString folder = sourceFolderChecked(cardFolder);
    const QString newest = GetNewestShadow(folder);
    if (newest.isEmpty())
        return;
    const QString present = MakeShadow(folder, false);
    if (present.isEmpty()) {
        ShowModelMessage(sShadowNotTakenOver(folder));
        return;
    }
    // The shadow's copy arrives whole beside the card folder before the two
    // change places; the card's present state leaves only then.
    const QString root = RemoveTrailingBackslash(GetFolderOfPath(folder));
    bool swapped = false;
    {
        TStagingFolder incoming(root);
        TStagingFolder outgoing(root);
        const QString arrived = incoming.Path() + QLatin1Char('/') + kCardSourceFolderName;
        const QString leaving = outgoing.Path() + QLatin1Char('/') + kCardSourceFolderName;
        QDir dir;
        if (incoming.IsValid() && outgoing.IsValid() && dir.mkdir(arrived) && CopyFolderTree(newest, arrived) &&
            dir.rename(folder, leaving)) {
            swapped = dir.rename(arrived, folder);
            if (!swapped)
                dir.rename(leaving, folder);
        }
    }
    if (!swapped) {
        RemoveTree(present);
        ShowModelMessage(sShadowNotTakenOver(folder));
        return;
    }
    DeleteFolder(newest);
    ReloadOpenCardByFolder(folder);
}

void ShowShadowInWindows(const QString& cardFolder) {
    forWindowsOfFolder(cardFolder, [](TCardWindowBase* window) {
        if (auto* cardWindow = dynamic_cast<TCardWindow*>(window))
            cardWindow->LoadShadowPicture();
    });
}

void ReloadOpenCardByFolder(const QString& cardFolder) {
    TCard* card = nullptr;
    forWindowsOfFolder(cardFolder, [&](TCardWindowBase* window) {
        if (!card)
            card = window->Card();
    });
    if (!card)
        return;
    card->Reload();
    WindowsList()->RebuildCardViews(card);
}

void SaveOpenCardByFolder(const QString& cardFolder) {
    TCard* card = nullptr;
    forWindowsOfFolder(cardFolder, [&](TCardWindowBase* window) {
        if (!card)
            card = window->Card();
    });
    if (card)
        SaveElement(card);
}
