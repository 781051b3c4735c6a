#pragma once
// Answers ShowMessageBox in tests from a queue of next answers and records every box,
// so no modal box can hang a test.
#include <QList>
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

private:
    QList<int> answers_;
    QList<ShownBox> shown_;
};
