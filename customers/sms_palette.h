#pragma once
// The palette of symbols and emoticons over an SMS window: shown centred in its window and
// bound to one box, a click appends the item to that box with the caret at its end. "X"
// hides it; its title bar moves it inside the window.
#include <QFrame>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class SmsPalette : public QFrame {
    Q_OBJECT
public:
    explicit SmsPalette(QWidget* window);

    // Shows the palette centred in its window, bound to the box.
    void showFor(QPlainTextEdit* box);
    QPlainTextEdit* boundBox() const { return box_; }
    // The item buttons of a tab (0 "특수문자", 1 "이모티콘"), in order.
    QList<QPushButton*> itemButtons(int tab) const;

    QLabel* lb_title = nullptr;
    QPushButton* btn_hide = nullptr;
    QTabWidget* pg_items = nullptr;

signals:
    // An item went into the box.
    void inserted(QPlainTextEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* itemPage(const QStringList& items);
    void insertItem(const QString& item);

    QPointer<QPlainTextEdit> box_;
    QPoint dragOffset_;
    bool dragging_ = false;
};
