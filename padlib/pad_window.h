#pragma once
// What the library's two windows share: no caption bar but a 1-pixel frame, on top of every
// window, and the keys seen by the window before its controls (Enter, Esc and Backspace act
// on the window whichever button has the focus).
#include <QDialog>
#include <QFont>

class QColor;

namespace zorvpad {

// The face of the windows' messages and buttons.
inline constexpr auto kPadFontFamily = "굴림";

class PadWindow : public QDialog {
    Q_OBJECT
public:
    explicit PadWindow(QWidget* parent = nullptr);

    // The area inside the frame.
    QSize clientSize() const;

protected:
    // True when the window took the key; its controls then never see it.
    virtual bool previewKey(int key) = 0;
    // After the controls exist: every control's keys pass the window first.
    void installKeyPreview();
    // Shows at (left, top), or at the screen's centre when either is negative.
    void placeAt(int left, int top);

    static QFont padFont(const char* family, int pixels, bool bold);
    static void setPanelColour(QWidget* panel, const QColor& colour);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zorvpad
