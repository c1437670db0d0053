#pragma once
// The standard sizes of a card kind and the film that offers them: a list of
// sizes, a white preview of the selected one's shape and "Accept", which gives
// the current card that size.
//
// The sizes of a kind come from the file "<kind>.txt" in the "Kinds" folder
// of the shipped storage: one size a line, four parts separated by ":" (name,
// width, height, measure unit "mm", "in", "cm" or "pt"), numbers with "." as
// decimal separator. A line that does not parse, whose unit is unknown or
// whose width or height is not positive is skipped. Without the file the four
// built-in sizes stand.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

#include <QRect>
#include <QString>

#include <vector>

class QLabel;
class TVelCustListBox;
class TVelHorzSizableImgBtn;

struct TStandardSize {
    QString name;
    double width = 0;
    double height = 0;
    QString pageMarks; // always empty
    QString unit;
};

// The four built-in sizes.
std::vector<TStandardSize> DefaultStandardSizes();
// The sizes of a sizes file's text.
std::vector<TStandardSize> ParseStandardSizes(const QString& text);
// The sizes of the kind: from its file when it exists, else the built-in ones.
std::vector<TStandardSize> ReadStandardSizes(const QString& kind);
// The folder of the sizes files.
QString KindsFolder();

class TSelectStandardSizePanel : public TFilm {
    Q_OBJECT
public:
    explicit TSelectStandardSizePanel(QWidget* owner = nullptr);

    // Fills the list with the current card kind's sizes.
    void UpdateFilm() override;
    void FillSizes();
    // The preview takes the selected size's shape.
    void ShowPreview();
    // The current card takes the selected size.
    void Accept();

    const std::vector<TStandardSize>& Sizes() const { return m_sizes; }
    TVelCustListBox* SizesList() const { return m_list; }
    QWidget* CardPanel() const { return m_cardPanel; }
    QLabel* PreviewImage() const { return m_preview; }
    TVelHorzSizableImgBtn* ApplyButton() const { return m_apply; }

private:
    TVelCustListBox* m_list = nullptr;
    TVelHorzSizableImgBtn* m_apply = nullptr;
    QWidget* m_cardPanel = nullptr;
    QLabel* m_preview = nullptr;
    QRect m_cardPanelBounds;
    std::vector<TStandardSize> m_sizes;
};

// Pushes the size film over the step-1 film and fills it.
void OpenStandardSizeFilm();
