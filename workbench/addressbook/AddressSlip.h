#pragma once
// One address-book contact in memory with its files. A contact is a folder
// with the extension ".adr" somewhere below the storage's AddressBook folder;
// it holds an ordered list of cells (name and telephone and company ...), each
// a name and a value:
//  - the name is "[" + a number >= 0 + "]" + a label ("[0]Tel", "[1]Tel"); the
//    number only keeps names unique. Names are looked up without regard to
//    letter case. A label never holds "=" or a line break;
//  - the value is text of any number of lines joined by CR LF, maybe empty.
//
// Files of the contact folder:
//  "slip.dat"   one line per cell: name + "=" + the value's lines as comma
//               text (CommaTextFromLines);
//  "links.dat"  the contact's links, two lines each: the linked inscription's
//               folder (EncodeStoragePath) and the cell name;
//  "links.sav"  the links as they were when the contact was loaded: the cards
//               saving the contact updates (besides the links made since).
// A linked inscription's folder holds "link.lx": the cell name, then the
// encoded path of the contact's "links.dat".
//
// Link files arrive with imported contacts and cards, so they are outside
// input: a link is followed only when it names an inscription folder directly
// inside a ".card" tree's "Source" in the storage, or the "links.dat" of an
// ".adr" folder in the storage; any other is skipped.
//
// Saving a changed contact hands each linked card a change list, from which
// the card gets a shadow with the new texts (ApplyContactChanges).
//
// GUI thread only.

#include "foundation/Z_Notification.h"
#include "model/Shadows.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TElement;
class TZNotificationRegistry;
class TAddressSlip;

// Fixed names (not translated).
inline const QString kContactFolderExtension = QStringLiteral(".adr");
inline const QString kSlipFileName = QStringLiteral("slip.dat");
inline const QString kLinksFileName = QStringLiteral("links.dat");
inline const QString kSavedLinksFileName = QStringLiteral("links.sav");

// Notifications on a contact's registry.
// A cell was added by AddCell; carries its name.
class NCellAdded : public Notification {
public:
    explicit NCellAdded(QString name) : m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }

private:
    QString m_name;
};
// DeleteCell removed a cell; carries its name.
class NCellDeleted : public Notification {
public:
    explicit NCellDeleted(QString name) : m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }

private:
    QString m_name;
};
// SetCell or MoveCell changed the cell list.
class NSlipChanged : public Notification {};
// SetCellValue changed a cell's value; carries the cell's name.
class NCellValueChanged : public Notification {
public:
    explicit NCellValueChanged(QString name) : m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }

private:
    QString m_name;
};
// Save wrote a changed contact (the object is the TAddressSlip).
class NSlipSaved : public NObjectNotification {
public:
    explicit NSlipSaved(TAddressSlip* slip) : NObjectNotification(slip) {}
};
// The contact object is being destroyed.
class NSlipDeleted : public Notification {};

// One cell of a contact.
struct TSlipCell {
    QString name;
    QString value;
    friend bool operator==(const TSlipCell&, const TSlipCell&) = default;
};

// One link of a contact: an inscription's folder and the cell it shows.
struct TContactLink {
    QString inscriptionFolder;
    QString cellName;
    friend bool operator==(const TContactLink&, const TContactLink&) = default;
};
using TContactLinks = std::vector<TContactLink>;

// ---- Comma text ----
// The lines joined by commas; a line holding a blank, a control character, a
// comma or a double quote is put in double quotes with each inner double quote
// doubled. One empty line is "" (two double quotes); no line is empty text.
QString CommaTextFromLines(const QStringList& lines);
// The lines of a comma text: split at commas and at blanks or control
// characters outside double quotes; a quoted item keeps its blanks and loses
// its quotes and the doubling; a comma at the very end adds an empty line.
QStringList LinesFromCommaText(const QString& text);
// A cell value as comma text and back: the value's lines (at CR LF, LF or CR;
// the empty value has none) and the lines joined by CR LF.
QString CellValueToCommaText(const QString& value);
QString CellValueFromCommaText(const QString& text);

// ---- Cell names ----
// The label of a cell name: what follows its first "]" (the whole name when it
// has none).
QString CellLabel(const QString& name);
// A label as a cell may hold it: without "=" and line breaks (removed).
QString CleanCellLabel(const QString& label);

// The cells of a "slip.dat" file in order; an empty list when it is missing.
// Lines without "=" are skipped; a cell whose name is empty or already used
// gets the next free name of its label. Raises EFOpenError when the file
// exists but cannot be read.
std::vector<TSlipCell> ReadSlipFile(const QString& path);
// Writes the cells as "slip.dat", whole or not at all. Raises as
// TStringList::SaveToFile does.
void WriteSlipFile(const QString& path, const std::vector<TSlipCell>& cells);

// ---- Link checks ----
// Whether a link may be followed (see above): an inscription folder directly
// inside the "Source" folder of a ".card" folder, or the "links.dat" of an
// ".adr" folder, in both cases inside the main storage folder, with no "." or
// ".." in the path and, when it exists, not led out of the storage by a link.
bool IsLinkableInscriptionFolder(const QString& path);
bool IsContactLinksFile(const QString& path);

// The cell an element is linked to: the first line of "link.lx" in the
// element's folder; empty when it is missing or empty.
QString GetLinkedCellName(const QString& elementFolder);
QString GetLinkedCellName(const TElement* element);

class TAddressSlip {
public:
    // A contact of the folder without cells (LoadAddressSlip fills it).
    explicit TAddressSlip(QString folder);
    // Saves (a failure is told in the message window, never raised), then
    // NSlipDeleted, then frees the registry with its recipients.
    ~TAddressSlip();
    TAddressSlip(const TAddressSlip&) = delete;
    TAddressSlip& operator=(const TAddressSlip&) = delete;

    TZNotificationRegistry& Registry() const { return *m_registry; }
    // The contact's folder, without a trailing "/".
    const QString& Folder() const { return m_folder; }
    QString SlipFile() const;
    QString LinksFile() const;
    QString SavedLinksFile() const;
    bool Modified() const { return m_modified; }
    const std::vector<TSlipCell>& Cells() const { return m_cells; }

    // Reads "slip.dat" into the cell list (replacing it), then copies
    // "links.dat" over "links.sav" when it exists. Raises when either fails.
    void Load();
    // Nothing unless modified. Writes "slip.dat" (raising when it cannot),
    // updates the linked cards (ApplyToLinkedCards with "links.sav" and the
    // links made since loading), clears the modified mark, NSlipSaved.
    void Save();
    // Save, with a failure told in the message window instead of raised; false
    // then (the contact stays modified). What a closing contact window runs.
    bool SaveReporting();

    // ---- Cells ----
    int CellCount() const { return int(m_cells.size()); }
    QString GetCellName(int index) const;
    // Empty when there is no such cell.
    QString GetCellValue(const QString& name) const;
    // -1 when none.
    int IndexOfCell(const QString& name) const;
    // Appends a cell "[n]" + label with the first free n and an empty value;
    // NCellAdded; returns its index.
    int AddCell(const QString& label);
    // Removes the cell when it exists; NCellDeleted. Unknown names are ignored.
    void DeleteCell(const QString& name);
    // Puts a value into the contact under a label (a full cell name may be
    // given; its "[n]" is dropped): into the first cell "[n]" + label that is
    // empty, or into a new cell with the first free n, inserted before the
    // cell named before (appended when that is empty or unknown). An empty
    // label always makes a new cell. NSlipChanged.
    void SetCell(const QString& label, const QString& value, const QString& before);
    // Takes the cell out and puts it before the cell named before (at the end
    // when that is empty or unknown); NSlipChanged. Unknown names are ignored.
    void MoveCell(const QString& name, const QString& before);
    // Replaces the value of an existing cell; marks the contact modified in
    // any case; sends nothing.
    void SetCellValue(const QString& name, const QString& value);
    // Gives the cell the first name "[n]" + new label no other cell uses,
    // keeping its value and place; nothing when its label already is the new
    // one. Returns the cell's name afterwards; sends nothing.
    QString RenameCell(const QString& name, const QString& newLabel);

    // ---- Links ----
    // Links the inscription in the folder to the cell: writes its "link.lx"
    // and adds the pair to "links.dat" (pruned) unless it is listed already.
    void LinkInscription(const QString& cellName, const QString& inscriptionFolder);
    // As LinkInscription, after taking the inscription out of the "links.dat"
    // of the contact it was linked to, so that it is linked to one contact only.
    void RelinkInscription(const QString& cellName, const QString& inscriptionFolder);
    // The links of a link file (empty when it is missing); links that may not
    // be followed are skipped; with prune also those whose cell this contact
    // no longer has or whose folder is gone.
    TContactLinks ReadLinks(const QString& file, bool prune) const;
    // Writes the links with their folders encoded. Raises as
    // TStringList::SaveToFile does.
    static void WriteLinks(const QString& file, const TContactLinks& links);
    // Hands each card folder of the links its change list (in order of first
    // appearance) to ApplyContactChanges. Links of inscriptions that are no
    // longer linked to this contact are left out.
    void ApplyToLinkedCards(const TContactLinks& links);
    // The change list of each card folder, as ApplyToLinkedCards hands them on.
    std::vector<std::pair<QString, QStringList>> ChangeLists(const TContactLinks& links) const;

private:
    void MarkModified() { m_modified = true; }
    // The first "[n]" + label no cell other than the one at except uses.
    QString FreeCellName(const QString& label, int except = -1) const;
    void Notify(std::unique_ptr<Notification> notification);

    std::unique_ptr<TZNotificationRegistry> m_registry;
    QString m_folder;
    std::vector<TSlipCell> m_cells;
    bool m_modified = false;
};

// A contact of the folder: "slip.dat" read when it exists, else the cells
// [0]Name, [0]Tel and [0]Company; a contact without any cell gets a Name cell.
// Cells added here mark it modified. Raises as TAddressSlip::Load does.
std::unique_ptr<TAddressSlip> LoadAddressSlip(const QString& folder);
