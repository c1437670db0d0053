#include "RecentWorks.h"

#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_StrConvert.h"
#include "model/ModelHooks.h"
#include "platform/RegistryHive.h"

#include <QRegularExpression>

#include <utility>
#include <vector>

namespace {

const QString kWorkListKey = ProgramSubKey(QStringLiteral("WorkList"));

std::vector<TTWorkInfo>& works() {
    static std::vector<TTWorkInfo> list;
    return list;
}

bool inRange(int i) {
    return i >= 0 && i < int(works().size());
}

QString folderValue(int slot) {
    return FormatText("%3.3dWorkFolder", slot);
}

QString nameValue(int slot) {
    return FormatText("%3.3dWorkName", slot);
}

// Whether the stored list holds slots beyond its entries (after an empty slot
// that ended the load): the next write removes them, so that they never come
// back as entries once the list grows into their numbers.
bool& staleSlotsStored() {
    static bool stale = false;
    return stale;
}

// The slot a value of the list belongs to, or -1 for a value of another name.
int slotOfValue(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{3})Work(Folder|Name)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool holdsSlotsFrom(const RegistryKey& key, int firstStale) {
    for (const QString& name : key.valueNames())
        if (slotOfValue(name) >= firstStale)
            return true;
    return false;
}

void dropStaleSlots() {
    if (!staleSlotsStored())
        return;
    staleSlotsStored() = false;
    const int count = int(works().size());
    try {
        RegistryHive(RegistryRoot::CurrentUser).update([count](RegistryKey& root) {
            RegistryKey* key = root.find(RegistryPath(kWorkListKey));
            if (!key)
                return false;
            bool changed = false;
            for (const QString& name : key->valueNames())
                if (slotOfValue(name) >= count)
                    changed = key->deleteValue(name) || changed;
            return changed;
        });
    } catch (...) {
        // Registry errors while writing the list are swallowed, as every write's are.
    }
}

void writeSlot(int slot) {
    const TTWorkInfo& work = works()[size_t(slot)];
    WriteRegistryString(RegistryRoot::CurrentUser, kWorkListKey, folderValue(slot), work.folder);
    WriteRegistryString(RegistryRoot::CurrentUser, kWorkListKey, nameValue(slot), work.name);
    dropStaleSlots();
}

void deleteSlot(int slot) {
    RegistryHive hive(RegistryRoot::CurrentUser);
    hive.deleteValue(kWorkListKey, folderValue(slot));
    hive.deleteValue(kWorkListKey, nameValue(slot));
}

void connectToCards() {
    TRecentWorksHooks& hooks = ModelHooks().recentWorks;
    hooks.indexOf = IndexOfRecentWork;
    hooks.nameOf = RecentWorkName;
    hooks.add = AddRecentWork;
    hooks.set = SetRecentWork;
}

// The list's key as it is stored now, read in one go (the key is created when
// missing, as a single read would): a long list is read without parsing the
// hive again for every value. Slots rewritten or deleted while the list is
// loaded are the ones read already.
RegistryKey readWorkList() {
    try {
        RegistryHive hive(RegistryRoot::CurrentUser);
        const RegistryKey stored = hive.read();
        if (const RegistryKey* key = stored.find(RegistryPath(kWorkListKey)))
            return *key;
        hive.createKey(kWorkListKey);
    } catch (...) {
        // An unreadable hive holds no list.
    }
    return RegistryKey();
}

// A value that is missing or no text reads as empty text.
QString textOf(const RegistryKey& key, const QString& name) {
    const RegistryValue* value = key.value(name);
    return value && value->type() == RegistryValue::Type::Text ? value->text() : QString();
}

} // namespace

void LoadRecentWorks() {
    works().clear();
    staleSlotsStored() = false;
    const RegistryKey stored = readWorkList();
    for (int slot = 0;; ++slot) {
        // A value that cannot be read reads as empty text, which ends the list.
        const QString folder = textOf(stored, folderValue(slot));
        if (folder.isEmpty())
            break;
        if (!IsExistingFolder(folder)) {
            deleteSlot(slot);
            continue;
        }
        const QString name = textOf(stored, nameValue(slot));
        works().push_back({folder, name});
        const int index = int(works().size()) - 1;
        if (index < slot) {
            writeSlot(index);
            deleteSlot(slot);
        }
    }
    staleSlotsStored() = holdsSlotsFrom(stored, int(works().size()));
    connectToCards();
}

int RecentWorkCount() {
    return int(works().size());
}

QString RecentWorkFolder(int i) {
    return inRange(i) ? works()[size_t(i)].folder : QString();
}

QString RecentWorkName(int i) {
    return inRange(i) ? works()[size_t(i)].name : QString();
}

void AddRecentWork(const QString& folder, const QString& name) {
    works().push_back({folder, name});
    writeSlot(int(works().size()) - 1);
}

void SetRecentWork(int i, const QString& folder, const QString& name) {
    if (!inRange(i))
        return;
    works()[size_t(i)] = {folder, name};
    writeSlot(i);
}

void MoveRecentWorkToEnd(int i) {
    if (!inRange(i))
        return;
    const int last = int(works().size()) - 1;
    for (int position = i; position < last; ++position) {
        std::swap(works()[size_t(position)], works()[size_t(position + 1)]);
        writeSlot(position);
    }
    writeSlot(last);
}

void RemoveRecentWork(int i) {
    if (!inRange(i))
        return;
    const int last = int(works().size()) - 1;
    works().erase(works().begin() + i);
    for (int slot = i; slot < last; ++slot)
        writeSlot(slot);
    deleteSlot(last);
}

int IndexOfRecentWork(const QString& folder) {
    for (int i = int(works().size()) - 1; i >= 0; --i)
        if (works()[size_t(i)].folder == folder)
            return i;
    return -1;
}
