#pragma once
// Reads what a receipt printer receives: the standard ESC/POS commands the client sends
// (initialise, print mode, emphasis, drawer pulse, feed, cut) and the CP949 text lines
// between them. Bytes may come in any pieces; a command cut in two waits for its rest.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace escpos {

struct Line {
    QString text;
    int mode = 0;          // the last ESC ! value (0x14 large, 0x08 emphasised, 0 normal)
    bool emphasis = false; // ESC E
};

struct Slip {
    QList<Line> lines;
    bool drawerPulsed = false; // a drawer pulse came after this slip's initialise
    int feed = -1;             // lines fed by ESC d; -1 when none
    bool cut = false;
    QStringList texts() const;
};

class Reader {
public:
    void feed(const QByteArray& bytes);

    int initialisations() const { return initialisations_; }
    int drawerPulses() const { return drawerPulses_; }
    // Slips in the order they came: one per initialise, the last one possibly still open.
    const QList<Slip>& slips() const { return slips_; }
    // Bytes of commands this reader does not know, in hexadecimal, so tests can see them.
    const QStringList& unknown() const { return unknown_; }
    // The printed slips as text: each cut slip's lines, a line of "=" after each.
    QString text() const;

private:
    Slip& current();
    // Takes the complete commands and lines off the front of what came.
    void consume();

    QByteArray pending_;
    QByteArray lineBytes_;
    QList<Slip> slips_;
    QStringList unknown_;
    int mode_ = 0;
    bool emphasis_ = false;
    int initialisations_ = 0;
    int drawerPulses_ = 0;
};

} // namespace escpos
