#pragma once
// TVelScrollbaredElEdit: a text field of several lines whose scroll bar
// drawing can be taken over part by part: OnDrawPart is asked for each part
// (arrows, track, thumb); a part it leaves to the default drawing is drawn by
// the scroll bar itself.

#include "ControlTypes.h"
#include "SkinPicture.h"

#include <QPlainTextEdit>

class QPainter;

enum class TElScrollBarPart { sbpNowhere, sbpLeftArrow, sbpRightArrow, sbpLeftTop, sbpRightBottom, sbpThumb };

// Sender, canvas, the part's rectangle, the part, enabled, focused, pressed,
// and whether the default drawing should still draw it (true on entry).
using TElScrollDrawPartEvent = std::function<void(QObject* sender, QPainter& canvas, QRect rect,
                                                  TElScrollBarPart part, bool enabled, bool focused,
                                                  bool pressed, bool& defaultDraw)>;

class TVelScrollbaredElEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TVelScrollbaredElEdit(QWidget* parent = nullptr);

    TElScrollDrawPartEvent OnDrawPart;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;

    void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }

    const TPicture& Background() const { return m_background; }
    void SetBackground(const TPicture& picture);

    // Runs the field's own size handling again, after its owner changed its
    // size or font.
    void Relayout();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture m_background;
};
