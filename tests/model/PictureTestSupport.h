#pragma once
// Small pictures and a placed picture element for the picture element tests.
//
// Pixels are written as 0xTTRRGGBB: transparency, red, green, blue, which is
// exactly the little-endian 32-bit value of a pixel's four bytes (blue, green,
// red, transparency).

#include "TestElement.h"
#include "foundation/pictures/VelPNG.h"
#include "model/ModelHooks.h"
#include "model/elements/ElementFiles.h"
#include "model/pictures/PictureElement.h"
#include "platform/Bitmap.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QStringList>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

// A 32-bit picture of the size with the pixels row by row.
inline TFastDIB Dib(int width, int height, std::initializer_list<uint32_t> pixels) {
    TFastDIB dib(width, height, 32);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width && it != pixels.end(); ++x, ++it)
            std::memcpy(dib.PixelAt(x, y), &*it, 4);
    return dib;
}

// A 32-bit picture of one colour.
inline TFastDIB Solid(int width, int height, uint32_t pixel) {
    TFastDIB dib(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(dib.PixelAt(x, y), &pixel, 4);
    return dib;
}

// An 8-bit picture with the bytes row by row.
inline TFastDIB Grey(int width, int height, std::initializer_list<uint8_t> bytes) {
    TFastDIB dib(width, height, 8);
    auto it = bytes.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width && it != bytes.end(); ++x, ++it)
            *dib.PixelAt(x, y) = *it;
    return dib;
}

inline uint32_t Px(const TFastDIB& dib, int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, dib.PixelAt(x, y), 4);
    return value;
}

// Every pixel of a 32-bit picture row by row.
inline std::vector<uint32_t> Pixels(const TFastDIB& dib) {
    std::vector<uint32_t> out;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            out.push_back(Px(dib, x, y));
    return out;
}

// Every byte of an 8-bit picture row by row.
inline std::vector<int> Bytes(const TFastDIB& dib) {
    std::vector<int> out;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            out.push_back(*dib.PixelAt(x, y));
    return out;
}

// Collects what the model shows in the message window while it lives.
class MessageLog {
public:
    MessageLog() {
        ModelHooks().messageWindow.show = [this](const QString& text) { m_texts << text; };
    }
    ~MessageLog() { ModelHooks().messageWindow.show = nullptr; }
    const QStringList& texts() const { return m_texts; }

private:
    QStringList m_texts;
};

// A picture element placed on a parent element in a test folder, with a
// recorder of its notifications.
struct PlacedPicture {
    TestFolder folder;
    QStringList log;
    std::unique_ptr<TElement> parent = std::make_unique<TElement>();
    TPictureElement* element = nullptr;

    PlacedPicture() {
        parent->SetFolder(folder.mkdir("Source"));
        element = static_cast<TPictureElement*>(parent->AddChild(std::make_unique<TPictureElement>(), 0, false));
        Record(*element, &log);
    }
    ~PlacedPicture() { parent.reset(); } // the recorder's log outlives the element

    // Writes the picture as a PNG file outside the element folder.
    QString png(const QString& name, const TFastDIB& dib) const {
        const QString path = folder.file(name);
        SavePngFile(dib, path);
        return path;
    }
    // Sets the element's picture (and takes back the change mark and the log).
    void setPicture(const TFastDIB& dib, const QString& name = QStringLiteral("picture.png")) {
        element->SetOriginalPicture(png(name, dib));
        reset();
    }
    void setForm(const TFastDIB& dib, const QString& name = QStringLiteral("form.png")) {
        element->SetFormPicture(png(name, dib));
        reset();
    }
    // Bounds in millimetres given as pixels at the resolution.
    void setPixelBounds(int width, int height, int ppi) {
        element->SetBounds(0, 0, width * 25.4 / ppi, height * 25.4 / ppi);
        reset();
    }
    // Forgets what was logged so far.
    void reset() { log.clear(); }
    // Writes the element, which clears its change mark.
    void save() { SaveElement(element); }
    // The names of the files in the element folder, hidden ones too.
    QStringList files() const {
        return QDir(element->Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};
