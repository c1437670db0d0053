#pragma once
// The strip of open cards in the workbench's header: one small thumbnail
// button per open card, in the order of the list of open cards. A click makes
// that card current; two scroll buttons shift the strip while not every
// thumbnail fits. The strip follows the cards list through its recipient and
// ends with it.
//
// GUI thread only.

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;
class TCardsList;
class TCardsListViewRecepient;
class TVelImgBtn;

class TCardsListView : public QObject {
    Q_OBJECT
public:
    // The strip on its holder, which owns it and its buttons.
    TCardsListView(TCardsList& cards, QWidget* holder);
    ~TCardsListView() override;

    // Detaches the click handlers of the buttons attached before, attaches
    // these (either may be none) and shows them as the strip needs.
    void AttachScrollButtons(TVelImgBtn* back, TVelImgBtn* forward);

    int ButtonCount() const { return int(m_buttons.size()); }
    TVelImgBtn* Button(int i) const { return m_buttons.at(size_t(i)); }

    // The reactions to the cards list.
    void AddButton();
    void RemoveButton(int i);
    void RefreshButton(int i);
    void ScrollIntoView(int i);
    void ScrollBack();
    void ScrollForward();
    void UpdateScrollButtons();
    void ForgetRecepient() { m_recepient = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveAll(int dx);
    // The buttons from i on, each 20 pixels after the one before.
    void PlaceFrom(int i);

    TCardsList* m_cards;
    QPointer<QWidget> m_holder;
    std::vector<TVelImgBtn*> m_buttons; // owned by the holder
    QPointer<TVelImgBtn> m_back;
    QPointer<TVelImgBtn> m_forward;
    TCardsListViewRecepient* m_recepient = nullptr; // owned by the cards list's registry
};

// Creates the strip on its holder and attaches the scroll buttons.
TCardsListView* CreateCardsListView(TCardsList& cards, QWidget* holder, TVelImgBtn* back, TVelImgBtn* forward);

// Height of a thumbnail on the strip, and the gap between two.
constexpr int kStripThumbnailHeight = 33;
constexpr int kStripGap = 20;
constexpr int kStripTop = 10;
