#pragma once
// Answers ShowMessageBox in tests from a queue of next answers and records every box,
// so no modal box can hang a test.
#include <QList>
#include <functional>
#include <QString>

struct ShownBox {
    QString message;
    QString kind;
};

class BoxResponder {
public:
    BoxResponder();    // installs itself as the box presenter and switches boxes on
    ~BoxResponder();   // removes itself
    void setNextAnswer(int answer) { answers_.append(answer); }
    const QList<ShownBox>& shown() const { return shown_; }
    bool sawMessage(const QString& text) const;
    // Every message shown, one a line, for a failure's explanation.
    QString shownText() const;
    void clear() { shown_.clear(); }
    // What the user does while a box is open, before answering it.
    void setWhileShown(std::function<void(const ShownBox&)> act) { whileShown_ = std::move(act); }

private:
    QList<int> answers_;
    QList<ShownBox> shown_;
    std::function<void(const ShownBox&)> whileShown_;
};
