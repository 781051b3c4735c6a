#pragma once
// The stay-on-top tool windows (lookup windows, goods windows, the history viewer, several
// dialogs): moved by their title label and then framed by the desktop as well, caption-less
// when they cannot be moved, on top again at every showing, and, where their window says so, placed and sized from their own INI section.
//
// A window derives from ToolWindow<QWidget> or ToolWindow<QDialog> instead of its Qt base,
// takes its form as usual and names its title label(s) with dragBy(); keepPlace() names the
// INI section and keys when the window keeps its place.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <type_traits>

// Where a tool window keeps its place: the section and the key of each value; an empty key
// leaves that value to the form (a window that keeps its place but not its size, say).
struct ToolWindowPlace {
    QString section;
    QString left = QStringLiteral("Left");
    QString top = QStringLiteral("Top");
    QString width;
    QString height;
};

class ToolWindowFrame : public QObject {
    Q_OBJECT
public:
    explicit ToolWindowFrame(QWidget* window);

    // A left-button press on the label moves the window; other buttons do nothing. A window
    // moved so also gets the desktop's frame.
    void dragBy(QWidget* titleLabel);
    // Reads the place now (when the section has it) and writes it whenever the window hides.
    void keepPlace(ToolWindowPlace place);
    void restorePlace();
    void savePlace() const;

    // The window flags of a tool window over the given kind (Qt::Window or Qt::Dialog).
    static Qt::WindowFlags flags(Qt::WindowFlags kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    ToolWindowPlace place_;
};

// Shows the window beside the one the desk types in and leaves the keys there: the lookup
// windows a call or a lookup opens by itself stand aside until the desk turns to them.
void ShowBeside(QWidget* window);

template <class Base>
class ToolWindow : public Base {
public:
    explicit ToolWindow(QWidget* owner = nullptr)
        : Base(owner, ToolWindowFrame::flags(std::is_base_of_v<QDialog, Base> ? Qt::Dialog : Qt::Window)),
          toolFrame_(new ToolWindowFrame(this)) {}

protected:
    ToolWindowFrame* toolFrame() const { return toolFrame_; }
    void dragBy(QWidget* titleLabel) { toolFrame_->dragBy(titleLabel); }
    void keepPlace(ToolWindowPlace place) { toolFrame_->keepPlace(std::move(place)); }

private:
    ToolWindowFrame* toolFrame_;
};
