#pragma once
// The bases of the skinned windows. TZCustomForm gives a window a layout hook,
// AdjustLayout, that runs after the window is shown and after every change of
// its size, never while the window is being built; skinned windows rebuild
// their window region there, so their shape follows every resize.
// TZBaseForm runs the hook on every show, also when the window is already
// visible.

#include <QWidget>

class TZCustomForm : public QWidget {
    Q_OBJECT
public:
    // A top-level window; the owner, when given, frees it with itself.
    explicit TZCustomForm(QWidget* owner = nullptr);

    // Left, top, width, height; runs the layout hook when the size changed.
    void SetBounds(int left, int top, int width, int height);

    // The window is still being built: the hook does not run.
    bool Creating() const { return m_creating; }
    // Marks the end of building (showing the window, or its first trip
    // through the event loop, also ends it).
    void EndCreating() { m_creating = false; }

    // Calls AdjustLayout unless the window is still being built.
    void RunLayoutHook();

protected:
    // The layout hook; empty here.
    virtual void AdjustLayout() {}

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_creating = true;
    QSize m_laidOutSize; // size of the last run of the hook
};

class TZBaseForm : public TZCustomForm {
    Q_OBJECT
public:
    explicit TZBaseForm(QWidget* owner = nullptr) : TZCustomForm(owner) {}

    // Shows or hides; showing runs the layout hook once the window is on
    // screen, also when it was visible already.
    void setVisible(bool visible) override;
    void SetVisible(bool visible) { setVisible(visible); }
    void Show() { setVisible(true); }
};
