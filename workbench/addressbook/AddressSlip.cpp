/*
 * Holds a contact as an ordered list of named cells, stored as name=value lines, and keeps the
 * card inscriptions linked to those cells up to date. A link is recorded on both sides: in the
 * inscription's link file and in the contact's links file. Edits work on the cells in memory and
 * mark the contact modified; Save then writes the cells, gathers the links and hands each linked
 * card its changes. Inscription and links-file paths read from disk are followed only when they
 * have the expected shape and lie inside the storage.
 */
#include "AddressSlip.h"

#include "foundation/Z_NotificationRegistry.h"
#include "foundation/files/StringList.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "model/Card.h"
#include "model/ModelHooks.h"
#include "model/Shadows.h"
#include "model/StoragePathEncoding.h"
#include "model/elements/Element.h"
#include "platform/Errors.h"
#include "resources/strings/ContactStrings.h"
#include "resources/strings/FilesStrings.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// Contact and link files larger than this are damaged, not read.
constexpr qint64 kMaxContactFileBytes = 4 * 1024 * 1024;

// Takes in tabs, line ends and all other codes up to the space, since the comma text treats each
// of them as a separator.
bool isBlankOrControl(QChar c) {
    return c.unicode() <= ' ';
}

// An empty line needs no quotes here, because nothing between two commas reads back as an empty
// line.
bool needsQuotes(const QString& line) {
    for (const QChar c : line)
        if (isBlankOrControl(c) || c == QLatin1Char('"') || c == QLatin1Char(','))
            return true;
    return false;
}

// The lines of a contact file; none when it is missing. Raises EFOpenError when
// it exists but cannot be read or is too large to be one of ours.
QStringList readContactFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // The size is checked before loading, so an oversized file never reaches memory; exactly 4 MiB
    // still passes.
    if (info.size() > kMaxContactFileBytes)
        throw EFOpenError(sCannotOpenFile(path, sContactFileTooLarge()));
    TStringList list;
    list.LoadFromFile(path);
    return list.Lines();
}

// The path split into its components below the storage root when it lies
// inside it and has no empty, "." or ".." component; none otherwise.
std::optional<QStringList> componentsInStorage(const QString& path, const QString& root) {
    // The slash added to the root keeps out neighbours that merely begin alike: with the root
    // "/data/store", the path "/data/store2/x" is refused.
    if (root.isEmpty() || !path.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    const QStringList parts = path.mid(root.size() + 1).split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (!IsPlainFileName(part))
            return std::nullopt;
    return parts;
}

// The path, and, when it exists, where it really leads, both keep the shape.
bool holdsInStorage(const QString& path, bool (*shape)(const QStringList&)) {
    const QString root = GetMainStorageFolder();
    const auto parts = componentsInStorage(path, root);
    if (!parts || !shape(*parts))
        return false;
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QFileInfo info(path);
    // exists() follows links, so a link inside the storage that leads out of it is caught here by
    // its real path. A link whose target is missing counts as not existing and is caught by the
    // next test.
    if (info.exists()) {
        const auto realParts = componentsInStorage(info.canonicalFilePath(), realRoot);
        return realParts && shape(*realParts);
    }
    if (info.isSymLink())
        return false; // a link to nothing
    // What does not exist yet must not come to lie elsewhere either: the
    // nearest folder above it that exists lies inside the storage.
    QString above = path;
    // Climbs at least one level and stops at the root at the latest, so it ends even when nothing
    // on the way exists. For "/s/a.adr/x" without the folder "a.adr" it tries "/s/a.adr", then
    // stops at "/s".
    do
        above = RemoveTrailingBackslash(GetFolderOfPath(above));
    while (above.size() > root.size() && !QFileInfo::exists(above));
    const QString realAbove = QFileInfo(above).canonicalFilePath();
    return !realRoot.isEmpty() && (realAbove == realRoot || realAbove.startsWith(realRoot + QLatin1Char('/')));
}

// The last three components must be a card folder with some name before its extension, the source
// folder, and the inscription's own folder, whose name is free. Folders above the card do not
// matter.
bool inscriptionShape(const QStringList& parts) {
    const qsizetype n = parts.size();
    return n >= 3 && parts[n - 2].compare(kCardSourceFolderName, Qt::CaseInsensitive) == 0 &&
           parts[n - 3].endsWith(kCardFolderExtension, Qt::CaseInsensitive) &&
           parts[n - 3].size() > kCardFolderExtension.size();
}

// The links file's name must match exactly, while the contact folder's extension may be in any
// case.
bool contactLinksShape(const QStringList& parts) {
    const qsizetype n = parts.size();
    return n >= 2 && parts[n - 1] == kLinksFileName &&
           parts[n - 2].endsWith(kContactFolderExtension, Qt::CaseInsensitive);
}

bool sameFolder(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines of an element's "link.lx" (none when it is missing or unreadable).
QStringList linkFileLines(const QString& elementFolder) {
    try {
        return readContactFile(elementFolder + QLatin1Char('/') + kLinkFileName);
    } catch (const EStreamError&) {
        // An unreadable link file counts as no link, as a missing one does.
        return {};
    }
}

} // namespace

// ---- Comma text ----------------------------------------------------------------------

QString CommaTextFromLines(const QStringList& lines) {
    // A single empty line is written as a pair of quotes, because empty text would read back as no
    // lines at all.
    if (lines.size() == 1 && lines.front().isEmpty())
        return QStringLiteral("\"\"");
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        const QString& line = lines[i];
        // Quotes inside are doubled before the outer pair is added: the line say "hi" becomes "say
        // ""hi""" in the text.
        if (needsQuotes(line)) {
            QString quoted = line;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            text += QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            text += line;
        }
    }
    return text;
}

// Reverses CommaTextFromLines, but is more lenient: blanks outside quotes separate items just as
// commas do, so an unquoted John Smith gives two lines. The text a, "b c", gives three: a, b c and
// an empty one.
QStringList LinesFromCommaText(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlankOrControl(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            // A doubled quote stands for one quote character, and a single one ends the item. An
            // item whose closing quote is missing runs to the end of the text.
            for (++i; i < n; ++i) {
                if (text[i] != QLatin1Char('"')) {
                    item += text[i];
                } else if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    item += QLatin1Char('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            const qsizetype start = i;
            // Standing on a comma, this takes no character and yields an empty item; the comma
            // step below then moves on, so the loop still advances.
            while (i < n && !isBlankOrControl(text[i]) && text[i] != QLatin1Char(','))
                ++i;
            item = text.mid(start, i - start);
        }
        lines.append(item);
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            // A comma as the last character announces one more, empty item, which must be added
            // here because the loop ends with the text.
            if (i + 1 == n)
                lines.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return lines;
}

QString CellValueToCommaText(const QString& value) {
    if (value.isEmpty())
        return QString();
    QString lines = value;
    // The pair is replaced before the lone carriage return; the other way round, each pair would
    // turn into two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return CommaTextFromLines(lines.split(QLatin1Char('\n')));
}

// Line breaks come back as carriage return and line feed, whichever kind the value had when it was
// written.
QString CellValueFromCommaText(const QString& text) {
    return LinesFromCommaText(text).join(QStringLiteral("\r\n"));
}

// ---- Cell names ----------------------------------------------------------------------

QString CellLabel(const QString& name) {
    // Cuts after the first closing bracket: "[0]Name" gives "Name", and "[1]a]b" gives "a]b". A
    // name without a bracket is its own label.
    const qsizetype bracket = name.indexOf(QLatin1Char(']'));
    return bracket < 0 ? name : name.mid(bracket + 1);
}

// ReadSlipFile splits a line at its first equals sign, so one in a label would move part of the
// name into the value; a line break would tear the cell into two lines.
QString CleanCellLabel(const QString& label) {
    QString clean = label;
    clean.remove(QLatin1Char('='));
    clean.remove(QLatin1Char('\r'));
    clean.remove(QLatin1Char('\n'));
    return clean;
}

namespace {

// The cell at index except is passed over, so that a cell being renamed does not stand in its own
// way.
int indexOfName(const std::vector<TSlipCell>& cells, const QString& name, int except = -1) {
    for (int i = 0; i < int(cells.size()); ++i)
        if (i != except && cells[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString numberedName(int n, const QString& label) {
    return QLatin1Char('[') + QString::number(n) + QLatin1Char(']') + label;
}

// Takes the lowest free number, gaps included: with "[0]Tel" and "[2]Tel" present, the label "Tel"
// gives "[1]Tel". The search ends because the cells are finite in number.
QString freeName(const std::vector<TSlipCell>& cells, const QString& label, int except = -1) {
    for (int n = 0;; ++n) {
        const QString name = numberedName(n, label);
        if (indexOfName(cells, name, except) < 0)
            return name;
    }
}

} // namespace

std::vector<TSlipCell> ReadSlipFile(const QString& path) {
    // A file of many cells must not cost a search of all earlier names for
    // each: the names taken are kept case-folded, as they are compared, and
    // each label remembers the number its next free name is looked for from
    // (names are only added here, so no lower number comes free again).
    std::vector<TSlipCell> cells;
    QSet<QString> taken;
    QHash<QString, int> nextNumber;
    const auto takeFreeName = [&](const QString& label) {
        // A reference into the table, so the number reached is kept. The next search for this
        // label starts there, finds it taken and goes on.
        int& n = nextNumber[label.toCaseFolded()];
        for (;; ++n) {
            QString name = numberedName(n, label);
            if (!taken.contains(name.toCaseFolded()))
                return name;
        }
    };
    for (const QString& line : readContactFile(path)) {
        // Lines without an equals sign are dropped. Only the first one splits the line, so later
        // ones stay in the value.
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at < 0)
            continue;
        TSlipCell cell{line.left(at), CellValueFromCommaText(line.mid(at + 1))};
        // The first cell of a name keeps it, and a later one is renumbered: a second "[0]Tel"
        // becomes "[1]Tel". Names are thus unique regardless of case, which the lookups by name
        // rely on.
        if (cell.name.isEmpty() || taken.contains(cell.name.toCaseFolded()))
            cell.name = takeFreeName(CellLabel(cell.name));
        taken.insert(cell.name.toCaseFolded());
        cells.push_back(std::move(cell));
    }
    return cells;
}

// Each cell fills one line, since the line breaks of its value have become commas, and the order
// of the lines is the order of the cells.
void WriteSlipFile(const QString& path, const std::vector<TSlipCell>& cells) {
    TStringList list;
    for (const TSlipCell& cell : cells)
        list.Add(cell.name + QLatin1Char('=') + CellValueToCommaText(cell.value));
    list.SaveToFile(path);
}

// ---- Link checks ---------------------------------------------------------------------

bool IsLinkableInscriptionFolder(const QString& path) {
    return holdsInStorage(path, inscriptionShape);
}

bool IsContactLinksFile(const QString& path) {
    return holdsInStorage(path, contactLinksShape);
}

// The first line of a link file is the cell name. Whether the contact named in the second line
// still has that cell is not checked.
QString GetLinkedCellName(const QString& elementFolder) {
    if (elementFolder.isEmpty())
        return QString();
    const QStringList lines = linkFileLines(elementFolder);
    return lines.isEmpty() ? QString() : lines.front();
}

QString GetLinkedCellName(const TElement* element) {
    return element ? GetLinkedCellName(element->Folder()) : QString();
}

// ---- TAddressSlip --------------------------------------------------------------------

TAddressSlip::TAddressSlip(QString folder)
    : m_registry(std::make_unique<TZNotificationRegistry>()), m_folder(RemoveTrailingBackslash(folder)) {}

// Saving goes through SaveReporting because an exception that leaves a destructor ends the
// program. The deletion notice comes last, after any notice of the save.
TAddressSlip::~TAddressSlip() {
    SaveReporting();
    Notify(std::make_unique<NSlipDeleted>());
}

// After a failure the contact still counts as modified, because Save clears the mark only at its
// end, so a later call tries again.
bool TAddressSlip::SaveReporting() {
    try {
        Save();
        return true;
    } catch (const EStreamError& error) {
        ShowModelMessage(sContactNotSaved(m_folder, error.Message()));
        return false;
    }
}

QString TAddressSlip::SlipFile() const {
    return m_folder + QLatin1Char('/') + kSlipFileName;
}
QString TAddressSlip::LinksFile() const {
    return m_folder + QLatin1Char('/') + kLinksFileName;
}
QString TAddressSlip::SavedLinksFile() const {
    return m_folder + QLatin1Char('/') + kSavedLinksFileName;
}

void TAddressSlip::Notify(std::unique_ptr<Notification> notification) {
    m_registry->NotifyAll(std::move(notification));
}

void TAddressSlip::Load() {
    m_cells = ReadSlipFile(SlipFile());
    // Keeps the links as they stood at opening. LinkInscription may later drop the links of
    // deleted cells from the live file, and Save still needs them to tell those cards of the
    // deletion.
    if (IsExistingFile(LinksFile()))
        CopyFileForced(LinksFile(), SavedLinksFile());
}

// The modified mark is cleared only after the cells are written and the cards updated, so an
// exception on the way leaves it set. Listeners hear of the save last.
void TAddressSlip::Save() {
    if (!m_modified)
        return;
    WriteSlipFile(SlipFile(), m_cells);
    // The links recorded when the contact was opened, and those made since.
    TContactLinks links = ReadLinks(SavedLinksFile(), false);
    for (const TContactLink& link : ReadLinks(LinksFile(), false)) {
        // The folder is compared regardless of case, the cell name exactly. An inscription may
        // therefore be listed under two cells; ChangeLists keeps the entry that its link file
        // confirms.
        const bool known = std::any_of(links.begin(), links.end(), [&](const TContactLink& other) {
            return sameFolder(other.inscriptionFolder, link.inscriptionFolder) && other.cellName == link.cellName;
        });
        if (!known)
            links.push_back(link);
    }
    ApplyToLinkedCards(links);
    m_modified = false;
    Notify(std::make_unique<NSlipSaved>(this));
}

QString TAddressSlip::GetCellName(int index) const {
    // Checked while still signed, as the cast below would turn -1 into a huge index.
    Check(index >= 0 && index < CellCount(), "cell index in range");
    return m_cells[size_t(index)].name;
}

// A missing cell and an empty one both give an empty string; where the difference matters, ask
// IndexOfCell, as ChangeLists does.
QString TAddressSlip::GetCellValue(const QString& name) const {
    const int index = IndexOfCell(name);
    return index < 0 ? QString() : m_cells[size_t(index)].value;
}

int TAddressSlip::IndexOfCell(const QString& name) const {
    return indexOfName(m_cells, name);
}

QString TAddressSlip::FreeCellName(const QString& label, int except) const {
    return freeName(m_cells, label, except);
}

// The label is cleaned before the search, so the name found free is the very name stored. The new
// cell goes to the end, hence the returned index.
int TAddressSlip::AddCell(const QString& label) {
    const QString name = FreeCellName(CleanCellLabel(label));
    m_cells.push_back({name, QString()});
    MarkModified();
    Notify(std::make_unique<NCellAdded>(name));
    return CellCount() - 1;
}

void TAddressSlip::DeleteCell(const QString& name) {
    const int index = IndexOfCell(name);
    if (index < 0)
        return;
    // Copied before the erase, so that listeners get the name as it was stored, even when the
    // caller wrote it in another case.
    const QString removed = m_cells[size_t(index)].name;
    m_cells.erase(m_cells.begin() + index);
    MarkModified();
    Notify(std::make_unique<NCellDeleted>(removed));
}

// A number in the given label is ignored and the search starts at [0]. With "[0]Tel" filled and
// "[1]Tel" empty, the value goes into "[1]Tel"; if both are filled, a new "[2]Tel" is made in
// front of the cell before, or at the end when that is empty or unknown.
void TAddressSlip::SetCell(const QString& label, const QString& value, const QString& before) {
    const QString plain = CleanCellLabel(CellLabel(label));
    for (int n = 0;; ++n) {
        const QString candidate = numberedName(n, plain);
        const int index = IndexOfCell(candidate);
        if (index < 0) {
            const int at = before.isEmpty() ? -1 : IndexOfCell(before);
            m_cells.insert(at < 0 ? m_cells.end() : m_cells.begin() + at, TSlipCell{candidate, value});
            break;
        }
        // With an empty label no existing cell is reused, so such text gets a cell of its own.
        if (!plain.isEmpty() && m_cells[size_t(index)].value.isEmpty()) {
            m_cells[size_t(index)].value = value;
            break;
        }
    }
    MarkModified();
    Notify(std::make_unique<NSlipChanged>());
}

void TAddressSlip::MoveCell(const QString& name, const QString& before) {
    const int index = IndexOfCell(name);
    if (index < 0)
        return;
    TSlipCell cell = std::move(m_cells[size_t(index)]);
    m_cells.erase(m_cells.begin() + index);
    // Looked up only after the erase, which shifts the later cells down by one. Moving A before C
    // in A, B, C finds C at 1 and gives B, A, C. A cell moved before itself is no longer found and
    // goes to the end.
    const int at = before.isEmpty() ? -1 : IndexOfCell(before);
    m_cells.insert(at < 0 ? m_cells.end() : m_cells.begin() + at, std::move(cell));
    MarkModified();
    Notify(std::make_unique<NSlipChanged>());
}

void TAddressSlip::SetCellValue(const QString& name, const QString& value) {
    const int index = IndexOfCell(name);
    // Set before the test, so the contact counts as modified even when the value is the same or
    // the cell is unknown; only a real change is announced.
    MarkModified();
    if (index < 0 || m_cells[size_t(index)].value == value)
        return;
    m_cells[size_t(index)].value = value;
    Notify(std::make_unique<NCellValueChanged>(name));
}

// Returns the name the cell has afterwards, whose number may differ: "[0]Tel" renamed to "Fax"
// beside an existing "[0]Fax" becomes "[1]Fax". No notification is sent, so the caller has to pass
// the new name on itself.
QString TAddressSlip::RenameCell(const QString& name, const QString& newLabel) {
    const QString label = CleanCellLabel(newLabel);
    if (CellLabel(name) == label)
        return name;
    MarkModified();
    const int index = IndexOfCell(name);
    if (index < 0)
        return name;
    m_cells[size_t(index)].name = FreeCellName(label, index);
    return m_cells[size_t(index)].name;
}

// ---- Links -----------------------------------------------------------------------------

TContactLinks TAddressSlip::ReadLinks(const QString& file, bool prune) const {
    QStringList lines;
    try {
        lines = readContactFile(file);
    } catch (const EStreamError&) {
        // A link file that cannot be read holds no link that could be followed.
        return {};
    }
    TContactLinks links;
    // A link takes two lines, the encoded folder and the cell name; an unpaired last line is
    // ignored.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        TContactLink link{DecodeStoragePath(lines[i]), lines[i + 1]};
        if (!IsLinkableInscriptionFolder(link.inscriptionFolder))
            continue;
        // Pruning asks this contact's own cells, so it suits only this contact's own links file.
        if (prune && (IndexOfCell(link.cellName) < 0 || !IsExistingFolder(link.inscriptionFolder)))
            continue;
        links.push_back(std::move(link));
    }
    return links;
}

void TAddressSlip::WriteLinks(const QString& file, const TContactLinks& links) {
    TStringList list;
    for (const TContactLink& link : links) {
        list.Add(EncodeStoragePath(link.inscriptionFolder));
        list.Add(link.cellName);
    }
    list.SaveToFile(file);
}

void TAddressSlip::LinkInscription(const QString& cellName, const QString& inscriptionFolder) {
    const QString folder = RemoveTrailingBackslash(inscriptionFolder);
    // The inscription's side is written first: the cell name, then the way back to this contact's
    // links file, the two lines ChangeLists later compares.
    TStringList({cellName, EncodeStoragePath(LinksFile())}).SaveToFile(folder + QLatin1Char('/') + kLinkFileName);
    TContactLinks links = ReadLinks(LinksFile(), true);
    const auto listed = std::find_if(links.begin(), links.end(), [&](const TContactLink& link) {
        return sameFolder(link.inscriptionFolder, folder);
    });
    // Already listed under this cell, so the file stays as it is. Under another cell the new pair
    // is added beside the old one, which ChangeLists then skips because the inscription's link
    // file no longer names that cell.
    if (listed != links.end() && listed->cellName == cellName)
        return;
    links.push_back({folder, cellName});
    WriteLinks(LinksFile(), links);
}

void TAddressSlip::RelinkInscription(const QString& cellName, const QString& inscriptionFolder) {
    const QString folder = RemoveTrailingBackslash(inscriptionFolder);
    const QStringList link = linkFileLines(folder);
    const QString formerLinks = link.size() >= 2 ? DecodeStoragePath(link[1]) : QString();
    // The path comes from a file on disk, so it is followed only if it is shaped like a contact's
    // links file within the storage and exists.
    if (IsContactLinksFile(formerLinks) && IsExistingFile(formerLinks)) {
        // Read without pruning, because the file may belong to another contact, whose cells are
        // not the ones IndexOfCell knows.
        TContactLinks links = ReadLinks(formerLinks, false);
        const auto kept = std::remove_if(links.begin(), links.end(), [&](const TContactLink& other) {
            return sameFolder(other.inscriptionFolder, folder);
        });
        if (kept != links.end()) {
            links.erase(kept, links.end());
            WriteLinks(formerLinks, links);
        }
    }
    LinkInscription(cellName, folder);
}

// Gathers the changes by the folder directly above the inscriptions, in the order of first
// appearance. Each inscription adds its folder name, then either the new-text entry and the value,
// or the delete entry alone, so it takes three strings or two.
std::vector<std::pair<QString, QStringList>> TAddressSlip::ChangeLists(const TContactLinks& links) const {
    std::vector<std::pair<QString, QStringList>> lists;
    const QString ownLinks = LinksFile();
    for (const TContactLink& link : links) {
        // Only inscriptions still linked to this contact's cell.
        const QStringList linkLines = linkFileLines(link.inscriptionFolder);
        if (linkLines.size() < 2 || linkLines[0] != link.cellName || DecodeStoragePath(linkLines[1]) != ownLinks)
            continue;
        const QString cardFolder = RemoveTrailingBackslash(GetFolderOfPath(link.inscriptionFolder));
        auto list =
            std::find_if(lists.begin(), lists.end(), [&](const auto& entry) { return entry.first == cardFolder; });
        if (list == lists.end())
            list = lists.insert(lists.end(), {cardFolder, QStringList()});
        list->second.append(GetFileName(link.inscriptionFolder));
        // Asks for the cell, not for its value: an emptied cell still sends its empty text, and
        // only a missing cell sends a deletion.
        if (IndexOfCell(link.cellName) >= 0) {
            list->second.append(kNewTextPrefix + link.cellName);
            list->second.append(GetCellValue(link.cellName));
        } else {
            list->second.append(kDeletePrefix + link.cellName);
        }
    }
    return lists;
}

void TAddressSlip::ApplyToLinkedCards(const TContactLinks& links) {
    // One call for each folder with all its changes together, however many of its inscriptions are
    // linked.
    for (const auto& [cardFolder, changes] : ChangeLists(links))
        ApplyContactChanges(cardFolder, changes, LinksFile());
}

std::unique_ptr<TAddressSlip> LoadAddressSlip(const QString& folder) {
    auto slip = std::make_unique<TAddressSlip>(folder);
    // A file that exists but cannot be read raises its error to the caller instead of passing for
    // a new contact.
    if (IsExistingFile(slip->SlipFile())) {
        slip->Load();
    } else {
        // AddCell marks the contact modified, so a new contact is written at the next save even if
        // the user enters nothing.
        slip->AddCell(sContactNameLabel());
        slip->AddCell(sContactTelLabel());
        slip->AddCell(sContactCompanyLabel());
    }
    // An existing file may hold no usable line; the contact then still gets one cell to fill in.
    if (slip->CellCount() == 0)
        slip->AddCell(sContactNameLabel());
    return slip;
}
