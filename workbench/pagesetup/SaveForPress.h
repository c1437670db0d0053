#pragma once
// The print-shop panel of Step VI: a film over the Step VI film in which the
// user chooses whether each page is saved whole or each card on its own, the
// resolution, the picture format (remembered in "savepress") and sees the
// folder on the desktop the pictures go to ("Ready" and today's date, month
// first where the installation is in inches); "Save" writes them there.
//
// GUI thread only.

#include "PressFiles.h"

#include "foundation/Films.h"

#include <QDate>

class TVelCImage;
class TVelElHTMLLabel;
class TVelElIntegerEdit;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

// The name of the target folder for the day: "Ready" and the date in the
// order of the installation's country ("in": month first), made a valid name.
QString PressFolderBaseName(const QDate& date);
// The first free name of that folder in the desktop folder; empty without one.
QString PressTargetFolder(const QString& desktopFolder, const QDate& date);

class TSaveForPressPanel : public TFilm {
    Q_OBJECT
public:
    static constexpr int kDefaultResolution = 300;
    static constexpr int kResolutionStep = 10;

    explicit TSaveForPressPanel(QWidget* owner = nullptr);
    // Writes the chosen format to "savepress".
    ~TSaveForPressPanel() override;

    // The panel's state when it opens (ShowSaveForPress runs it).
    void SetUp();
    // The chosen format: 0 TIF, 1 JPG, 2 PNG, 3 BMP (another value is kept as
    // read, with no button pressed).
    int ChosenFormat() const { return m_chosenFormat; }
    const QString& DesktopFolder() const { return m_desktopFolder; }
    // The target folder shown (its path).
    const QString& TargetFolder() const { return m_targetFolder; }
    // Writes the pictures and says where they went or what failed.
    TPressResult Save();

private:
    void BuildFilm();
    TVelImgBtn* FormatButton(const char* name, const QString& caption, int x, int tag);

    QString m_desktopFolder;
    int m_chosenFormat = 0;
    QString m_targetFolder;

    TVelElHTMLLabel* m_label1 = nullptr;
    TVelElHTMLLabel* m_label2 = nullptr;
    TVelImgBtn* m_savePageToFileButton = nullptr;
    TVelImgBtn* m_saveEachCardButton = nullptr;
    TVelElHTMLLabel* m_label3 = nullptr;
    TVelElHTMLLabel* m_label4 = nullptr;
    TVelImgBtn* m_dpiDecButton = nullptr;
    TVelCImage* m_editBackgroundImage = nullptr;
    TVelElIntegerEdit* m_dpiEdit = nullptr;
    TVelImgBtn* m_dpiIncButton = nullptr;
    TVelElHTMLLabel* m_label5 = nullptr;
    TVelElHTMLLabel* m_folderNameLabel = nullptr;
    TVelElHTMLLabel* m_label7 = nullptr;
    TVelImgBtn* m_tiffButton = nullptr;
    TVelImgBtn* m_jpegButton = nullptr;
    TVelImgBtn* m_pngButton = nullptr;
    TVelImgBtn* m_bmpButton = nullptr;
    TVelHorzSizableImgBtn* m_applyButton = nullptr;
};

// Pushes the print-shop panel over the Step VI film and sets it up.
void ShowSaveForPress();
