#pragma once
// One card of the page set-up in the list of Step V: its name, its thumbnail,
// its number of copies with buttons to raise and lower it, and a button that
// takes the card off the set-up. The view edits its job through the set-up
// (SetQuantity, RemoveCard); it shows what the set-up holds.
//
// GUI thread only.

#include <QString>
#include <QWidget>

class TMakeUp;
class TVelCImage;
class TVelElHTMLLabel;
class TVelElIntegerEdit;
class TVelImgBtn;
class TVelTripleCImage;

class TMakeUpJobView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 390;
    static constexpr int kHeight = 118;
    // The number of copies a view offers.
    static constexpr int kMinQuantity = 1;
    static constexpr int kMaxQuantity = 100;

    // The view of the job of the card folder, on the host at (left, top).
    TMakeUpJobView(TMakeUp& makeUp, const QString& cardFolder, QWidget* host, int left, int top);

    const QString& CardFolder() const { return m_cardFolder; }
    // Shows the job's number of copies.
    void ShowQuantity();
    // The edit's value becomes the job's number of copies.
    void ApplyQuantity();
    // The edit's value raised or lowered by one, then applied.
    void StepQuantity(int delta);
    // The card leaves the set-up (and this view with it).
    void DeleteJob();

private:
    void BuildFrame();
    void ShowThumbnail();
    void UpdateRegion();

    TMakeUp& m_makeUp;
    QString m_cardFolder;

    TVelCImage* m_holder = nullptr;
    TVelTripleCImage* m_headerImage = nullptr;
    TVelElHTMLLabel* m_workNameLabel = nullptr;
    TVelCImage* m_holderForClose = nullptr;
    TVelImgBtn* m_deleteButton = nullptr;
    TVelCImage* m_thumbnail = nullptr;
    TVelElHTMLLabel* m_quantityLabel = nullptr;
    TVelImgBtn* m_quantityDecButton = nullptr;
    TVelImgBtn* m_quantityIncButton = nullptr;
    TVelCImage* m_editBackgroundImage = nullptr;
    TVelElIntegerEdit* m_quantityEdit = nullptr;
    TVelCImage* m_leftImage = nullptr;
    TVelCImage* m_rightImage = nullptr;
    TVelCImage* m_bottomImage = nullptr;
    TVelCImage* m_leftBottomCornerImage = nullptr;
    TVelCImage* m_rightBottomCornerImage = nullptr;
};
