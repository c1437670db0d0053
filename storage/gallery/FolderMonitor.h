#pragma once
// Watches a folder and its sub-folders for changes and reports them on the GUI
// thread once things have been quiet for the delay (500 ms by default). Only
// so many folders are watched, so a deep tree never exhausts the system's
// watch limit: the folder itself first, then its sub-folders breadth first.
//
// GUI thread only.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class TFolderMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxWatchedFolders = 256;

    explicit TFolderMonitor(QObject* parent = nullptr);

    void SetFolder(const QString& folder);
    const QString& Folder() const { return m_folder; }
    void SetDelay(int ms) { m_delay.setInterval(ms); }
    // Inactive, nothing is watched and nothing reported.
    void SetActive(bool active);
    bool Active() const { return m_active; }
    int WatchedCount() const { return int(m_watcher.directories().size()); }

    std::function<void()> OnChange;

private:
    void Changed();
    void Rewatch();

    QFileSystemWatcher m_watcher;
    QTimer m_delay;
    QString m_folder;
    bool m_active = false;
};
