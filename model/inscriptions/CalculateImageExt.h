#pragma once
// The one implementation of the text calculator: it owns the inscription's
// character formats and their line layout, and passes the format operations on
// to the formats.

#include "CalculateImage.h"
#include "InscriptionFormat.h"
#include "InscriptionLines.h"

class TCalculateImageExt final : public TCalculateImage {
public:
    explicit TCalculateImageExt(TInscriptionHost& inscription);

    TInscriptionFormat& Formats() { return m_formats; }
    TInscriptionLines& LineLayout() { return m_lines; }

    void InvalidateLayout(bool grow) override;
    void Layout(int resolution) override;
    QSizeF TextExtentMm(int resolution) override;
    void DrawText(QPainter& canvas, int x, int y, int resolution,
                  TDrawTarget target = TDrawTarget::Screen) override;
    void HitTest(int& x, int& y, int& line, int& column, int resolution) override;
    TPoint CaretPoint(int line, int column, int resolution) override;
    void PlaceCaretAt(int& x, int& y, int resolution) override;
    TPoint CaretPosition(int resolution) override;
    void SelectBetween(int x1, int y1, int x2, int y2, int resolution) override;
    void GetSelectionRects(int resolution, TSelectionItems& items) override;
    void MoveCaretUp() override;
    void MoveCaretDown() override;

    TColor GetCaretColor() override;
    void SetColor(TColor color, const TTextRange& range) override;
    QString GetCaretFontName() override;
    void SetFontName(const QString& name, const TTextRange& range) override;
    int GetCaretSize() override;
    void SetSize(int points, const TTextRange& range) override;
    void ChangeSize(int step, const TTextRange& range) override;
    int GetCaretFontHeight(int resolution) override;
    int GetCaretStyles() override;
    void AddStyle(int style, const TTextRange& range) override;
    void RemoveStyle(int style, const TTextRange& range) override;
    void InsertCharFormat(int line, int column) override;
    void DeleteCharFormats(const TTextRange& range) override;
    void LoadFormats(const QStringList& lines) override;
    void SaveFormats(QStringList& lines) override;

private:
    const TCharFormat& CaretFormat() const;
    // Moves the caret to the position with the caret's x on the line above or
    // below; on the first or last line it stays on that line.
    void MoveCaretVertically(bool up);

    TInscriptionHost& m_inscription;
    TInscriptionFormat m_formats;
    TInscriptionLines m_lines;
};
