/*
 * Builds the two panels of a film and makes a blurred picture of one for the other to show.
 * MakeBlurSnapshot paints the control panel into an image, softens it with repeated BlurRowsOnce
 * passes and hands it to the blur panel. The picture is a copy, so later changes to the controls
 * appear in it only after another call.
 */
#include "FilmBase.h"

#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"

#include <QImage>
#include <QPainter>

#include <vector>

TFilmBase::TFilmBase(QWidget* owner) : QWidget(owner) {
    // The form is a container only.
    setVisible(false);

    m_filmBlur.Reset(new TVelCImage(this));
    m_filmBlur->setObjectName(QStringLiteral("film_blur"));
    m_filmBlur->SetCropped(false);

    m_filmBase.Reset(new TVelTripleCImage(this));
    m_filmBase->setObjectName(QStringLiteral("film_base"));
    m_filmBase->SetAutoSize(true);
    m_filmBase->SetCropped(false);
}

void TFilmBase::SetHelpFile(const QString& key) {
    m_helpFile = key;
    SetHelpKeyword(m_filmBase, key);
}

TFilmBase::~TFilmBase() = default;

void BlurRowsOnce(TFastDIB& dib) {
    if (dib.Bpp() != 24 || dib.Width() < 2)
        return;
    const int w = dib.Width();
    const size_t rowBytes = size_t(w) * 3;
    std::vector<uint8_t> before(rowBytes);
    for (int y = 0; y < dib.Height(); ++y) {
        uint8_t* row = dib.ScanLine(y);
        // The neighbours are read from a copy because the row is overwritten in place. Channel
        // values 10, 20, 41 become 15, 25, 30.
        std::copy(row, row + rowBytes, before.begin());
        const uint8_t* v = before.data();
        for (int c = 0; c < 3; ++c) {
            row[c] = uint8_t((v[c] + v[3 + c]) >> 1);
            for (int x = 1; x < w - 1; ++x)
                row[3 * x + c] = uint8_t((v[3 * (x - 1) + c] + v[3 * (x + 1) + c]) >> 1);
            row[3 * (w - 1) + c] = uint8_t((v[3 * (w - 1) + c] + v[3 * (w - 2) + c]) >> 1);
        }
    }
}

void TFilmBase::MakeBlurSnapshot() {
    if (!m_filmBase || !m_filmBlur)
        return;
    const QSize size = m_filmBase->size();
    if (size.isEmpty()) {
        m_filmBlur->SetPicture(TPicture());
        return;
    }
    QImage snapshot(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so places no control paints need a colour.
    snapshot.fill(Qt::white);
    // Children that were never shown are painted too: the film is
    // photographed before it appears.
    m_filmBase->render(&snapshot, QPoint(), QRegion(), QWidget::DrawChildren);

    TFastDIB dib = TFastDIB::FromQImage(snapshot);
    // BlurRowsOnce skips other depths, which would leave the snapshot sharp.
    dib.ConvertTo(24);
    // After eight passes a pixel draws on columns up to eight away on either side.
    for (int pass = 0; pass < 8; ++pass)
        BlurRowsOnce(dib);
    m_filmBlur->SetPicture(TPicture(dib.ToQImage()));
}
