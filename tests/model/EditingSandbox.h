#pragma once
// A card window with pictures and inscriptions to edit: a card of 90 x 50 mm
// on a plain blue ground, open in its window at 96 pixels per inch.

#include "CardWindowSandbox.h"

#include "model/CardHistory.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/InscriptionView.h"
#include "model/cardwindow/PictureView.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include "foundation/pictures/VelPNG.h"

#include <QTest>

class EditingSandbox : public CardWindowSandbox {
protected:
    void SetUp() override {
        CardWindowSandbox::SetUp();
        window = openWindow(QStringLiteral("Alpha"));
        card = window->Card();
        card->SetColor(kGround);
        card->SetColorEnabled(true);
    }
    void TearDown() override {
        SetCurrentView(nullptr);
        window = nullptr;
        CardWindowSandbox::TearDown();
    }

    // A picture element over the bounds in millimetres, from the file.
    TPictureView* addPicture(const QString& file, double left, double top, double width, double height) {
        auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        picture->SetOriginalPicture(file);
        picture->SetBounds(left, top, width, height);
        return viewOf<TPictureView>(picture);
    }
    // An inscription of the lines over the bounds in millimetres.
    TInscriptionView* addInscription(const QString& text, double left, double top, double width, double height) {
        auto* inscription =
            static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
        inscription->SetBounds(left, top, width, height);
        inscription->TypeText(text);
        return viewOf<TInscriptionView>(inscription);
    }
    template <class V>
    V* viewOf(TElement* element) const {
        for (V* view : window->CardView()->findChildren<V*>())
            if (view->Element() == element)
                return view;
        ADD_FAILURE() << "no view of the element";
        return nullptr;
    }
    // A PNG whose left half is opaque in the colour and whose right half is
    // fully transparent.
    QString writeHalfTransparent(const QString& name, int width, int height, QRgb color) const {
        TFastDIB dib(width, height, 32);
        for (int y = 0; y < height; ++y) {
            uint8_t* p = dib.ScanLine(y);
            for (int x = 0; x < width; ++x, p += 4) {
                p[0] = uint8_t(qBlue(color));
                p[1] = uint8_t(qGreen(color));
                p[2] = uint8_t(qRed(color));
                p[3] = x < width / 2 ? 0 : 255;
            }
        }
        const QString path = m_files.file(name);
        SavePngFile(dib, path);
        return path;
    }
    QImage shown() const { return window->CardView()->grab().toImage(); }
    TCardHistory* history() const { return window->History(); }

    static constexpr TColor kGround = 0xFF0000; // blue, red in the lowest byte
    TCardWindow* window = nullptr;
    TCard* card = nullptr;
};
