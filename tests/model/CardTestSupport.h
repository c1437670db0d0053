#pragma once
// A storage of its own for tests that make cards: fresh registry hives, a main
// storage folder in a test folder, and stand-ins for the recent-works list and
// the message window that record what the model asks of them.

#include "TestElement.h"
#include "model/Card.h"
#include "model/ModelHooks.h"

#include "foundation/files/br_StorageFolders.h"
#include "platform/Bitmap.h"
#include "platform/codecs/BmpFile.h"
#include "tests/support/RegistrySandbox.h"
#include "tests/support/TestFolder.h"

#include <QStringList>
#include <utility>
#include <vector>

class CardTest : public RegistrySandbox {
protected:
    void SetUp() override {
        RegistrySandbox::SetUp();
        RegisterTestElementClass();
        SetMainStorageFolder(m_storage.path());
        ModelHooks().recentWorks = {
            .indexOf =
                [this](const QString& folder) {
                    for (int i = int(recent.size()) - 1; i >= 0; --i)
                        if (recent[size_t(i)].first == folder)
                            return i;
                    return -1;
                },
            .nameOf = [this](int i) { return recent.at(size_t(i)).second; },
            .add = [this](const QString& folder, const QString& name) { recent.emplace_back(folder, name); },
            .set = [this](int i, const QString& folder,
                          const QString& name) { recent.at(size_t(i)) = {folder, name}; },
        };
        ModelHooks().messageWindow.show = [this](const QString& text) { messages << text; };
    }
    void TearDown() override {
        ModelHooks() = {};
        RegistrySandbox::TearDown();
    }

    QString works() const { return GetStorageFolder(skWorks); }

    // A 24-bit BMP picture file of the size, every pixel the colour.
    QString writePicture(const QString& relative, int width, int height, TColor color = clRed) const {
        TFastDIB dib(width, height, 24);
        dib.FillColor(color);
        const QString path = m_files.file(relative);
        m_files.mkdir(relative.section('/', 0, -2));
        SaveBmpFile(dib, path);
        return path;
    }

    TestFolder m_storage;
    TestFolder m_files;
    std::vector<std::pair<QString, QString>> recent; // folder, name
    QStringList messages;
};
