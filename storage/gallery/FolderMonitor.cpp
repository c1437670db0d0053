/*
 * Turns bursts of file system events into one OnChange call: each event restarts a single-shot
 * timer, and when it runs out the watch list is rebuilt before the owner is told.
 */
#include "FolderMonitor.h"

#include <QDir>
#include <QFileInfo>

#include <deque>

TFolderMonitor::TFolderMonitor(QObject* parent) : QObject(parent) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(500);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
    connect(&m_delay, &QTimer::timeout, this, [this] {
        if (!m_active)
            return;
        // Rebuilt first, so that sub-folders created by the change are already watched when
        // OnChange runs.
        Rewatch();
        if (OnChange)
            OnChange();
    });
}

void TFolderMonitor::SetFolder(const QString& folder) {
    m_folder = folder;
    if (m_active)
        Rewatch();
}

void TFolderMonitor::SetActive(bool active) {
    m_active = active;
    // A report still waiting is dropped, also when an active monitor is activated again.
    m_delay.stop();
    if (active) {
        Rewatch();
    } else if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
}

void TFolderMonitor::Changed() {
    if (m_active)
        m_delay.start();
}

void TFolderMonitor::Rewatch() {
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return;
    QStringList folders;
    std::deque<QString> pending{m_folder};
    while (!pending.empty() && folders.size() < kMaxWatchedFolders) {
        const QString folder = pending.front();
        pending.pop_front();
        folders << folder;
        const QFileInfoList children = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QFileInfo& child : children) {
            // Links are not followed, so one that points back up the tree cannot send the walk
            // round in circles.
            if (!child.isSymLink())
                pending.push_back(child.filePath());
        }
    }
    m_watcher.addPaths(folders);
}
