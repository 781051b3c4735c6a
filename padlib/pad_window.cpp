/*
 * Gives the dialogs their frame, position and key handling. A subclass creates its controls, then
 * calls installKeyPreview(); from then on eventFilter() offers key presses to previewKey() before
 * the control gets them.
 */
#include "padlib/pad_window.h"

#include <QColor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace zorvpad {

namespace {

constexpr int kFrame = 1;

} // namespace

PadWindow::PadWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setModal(true);
}

QSize PadWindow::clientSize() const {
    return size() - QSize(2 * kFrame, 2 * kFrame);
}

void PadWindow::installKeyPreview() {
    installEventFilter(this);
    // Covers the children that exist now, at any depth; a control added later is not filtered.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void PadWindow::placeAt(int left, int top) {
    if (left >= 0 && top >= 0) {
        move(left, top);
        return;
    }
    // Centring uses the current size, so the window has to be sized first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QFont PadWindow::padFont(const char* family, int pixels, bool bold) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void PadWindow::setPanelColour(QWidget* panel, const QColor& colour) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    // Without this a child widget would not paint its Window colour.
    panel->setAutoFillBackground(true);
}

bool PadWindow::eventFilter(QObject* watched, QEvent* event) {
    // A key that a control ignores climbs to its parents, which are filtered too, so previewKey()
    // can see one press repeatedly.
    if (event->type() == QEvent::KeyPress && previewKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void PadWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    // drawRect() reaches one pixel past the given width: 99 covers columns 0 to 99 of a 100-pixel
    // window.
    painter.drawRect(rect().adjusted(0, 0, -kFrame, -kFrame));
}

} // namespace zorvpad
