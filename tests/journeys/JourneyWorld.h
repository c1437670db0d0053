#pragma once
// A world of its own for one journey: a home with Documents and Desktop, both
// registry hives, a temp folder and a runtime folder, all in a private folder
// that goes with the journey. The program's folder stays the built one, with
// the storage archives, card sizes, page marks, sounds and help site the build
// puts beside the programs. Everything is put back when the world ends.

#include "tests/support/TestFolder.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class JourneyWorld {
public:
    // A new world.
    JourneyWorld();
    // The world of another process of the journey, entered by this one (a
    // program run started by the journey), left as it is at the end.
    explicit JourneyWorld(const QString& root);
    ~JourneyWorld();
    JourneyWorld(const JourneyWorld&) = delete;
    JourneyWorld& operator=(const JourneyWorld&) = delete;

    QString Root() const { return m_root; }
    QString Documents() const { return m_root + QStringLiteral("/home/Documents"); }
    QString Desktop() const { return m_root + QStringLiteral("/home/Desktop"); }
    QString Temp() const { return m_root + QStringLiteral("/tmp"); }
    // Where the storage's first dialog makes the storage.
    QString Storage() const;
    // A folder of the world for the journey's own files (what the user
    // brings along), made when missing.
    QString Outside(const QString& relative = QString()) const;

private:
    void Enter();

    std::optional<TestFolder> m_folder; // the world's folder, when this process made it
    QString m_root;
    std::vector<std::pair<QByteArray, QByteArray>> m_saved;
};
