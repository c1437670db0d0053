#pragma once
// The process-wide cache of skin pictures. Every skinned control takes its
// pictures from here by name; names are matched without regard to case. A
// name without a picture, or a picture that cannot be read, yields an empty
// picture, which is cached too: a missing picture is looked for once.

#include "SkinPicture.h"

#include <QCursor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TResourceStorage {
public:
    // The one cache of the process, made on first use.
    static TResourceStorage& Instance();

    // The shared picture of a name. The reference stays valid for the life of
    // the process; the picture is never changed.
    const TPicture& Get(const QString& name);

    // Number of names asked for so far (each looked up once).
    int Count() const { return int(m_names.size()); }

private:
    TResourceStorage() = default;
    QStringList m_names;                               // as first asked for
    std::vector<std::unique_ptr<TPicture>> m_pictures; // entry i belongs to m_names[i]
    QHash<QString, int> m_byUpperName;                 // upper-case name -> i
};

// The shared skin picture of a name (case does not matter). The caller must
// not free it.
const TPicture& GetResourcePicture(const QString& name);

// A picture read straight from the program's skin, not cached: for controls
// that keep private copies (scroll bars, animation frames). Empty when there
// is none or it cannot be read.
TPicture LoadResourcePicture(const QString& name);

// Whether the program carries a skin picture of that name.
bool HasResourcePicture(const QString& name);

// The names of every skin picture the program carries, in upper case.
QStringList ResourcePictureNames();

// One of the program's own cursors by name ("crPicker", "crMakeLike",
// "crDelete"); the arrow cursor when there is none.
QCursor LoadSkinCursor(const QString& name);
