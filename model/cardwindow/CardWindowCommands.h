#pragma once
// The commands of a card window: closing it (the card is written; one that
// cannot be written stays open), maximizing it over the work area, undo and
// redo, and, from its side panel, another window of the card, a duplicate,
// throwing the card into the recycle bin, a quick save into the card's
// "Saves" variants and quick load. A command that writes the card first stops
// when it cannot; every failure is told to the user.
//
// GUI thread only.

class TAdditionalPanel;
class TCard;
class TCardWindow;

class TCardWindowCommands {
public:
    explicit TCardWindowCommands(TCardWindow* window);

    // The side panel's buttons run the commands.
    void Attach(TAdditionalPanel& sidePanel);

    void Close();
    void Maximize();
    void Undo();
    void Redo();
    void NewWindow();
    void Duplicate();
    void ThrowOut();
    void QuickSave();
    void QuickLoad();
    // Writes the thumbnail from the screen.
    void SaveThumbnail();

private:
    TCardWindow* m_window;
};

// Writes the card (and, when asked, renders its thumbnail) before a command;
// false, with the user told, when the card could not be written. A thumbnail
// that cannot be written is told, and the command goes on.
bool SaveCardBeforeCommand(TCard& card, bool withThumbnail);
