/*
 * Turns the byte stream sent to a printer into slips of decoded lines. feed adds bytes to
 * pending_, and consume takes them off one item at a time: text gathers in lineBytes_ until LF
 * makes it a line, and commands change the modes or mark the current slip. What is incomplete
 * stays in pending_ for the next feed.
 */
#include "demo/printer_sim/escpos_reader.h"

#include <QStringDecoder>

namespace escpos {

namespace {

constexpr char ESC = 0x1B;
constexpr char LF = 0x0A;

QString decoded(const QByteArray& bytes) {
    // The printer's code page; "CP949" would be IBM-949 to ICU.
    QStringDecoder decoder("windows-949");
    return decoder.decode(bytes);
}

} // namespace

QStringList Slip::texts() const {
    QStringList list;
    for (const Line& l : lines)
        list.append(l.text);
    return list;
}

// Text or commands that come before any initialise still get a slip to go to.
Slip& Reader::current() {
    if (slips_.isEmpty())
        slips_.append(Slip());
    return slips_.last();
}

void Reader::feed(const QByteArray& bytes) {
    pending_.append(bytes);
    consume();
}

void Reader::consume() {
    while (!pending_.isEmpty()) {
        const char first = pending_.at(0);
        if (first == LF) {
            // The line takes the mode in force at its LF, so a change in mid-line counts for the
            // whole line.
            current().lines.append({decoded(lineBytes_), mode_, emphasis_});
            lineBytes_.clear();
            pending_.remove(0, 1);
            continue;
        }
        if (first != ESC) {
            lineBytes_.append(first);
            pending_.remove(0, 1);
            continue;
        }
        if (pending_.size() < 2)
            return;
        const char command = pending_.at(1);
        // Every command but '@' is taken to have one parameter byte, unknown ones too; 'p' is
        // measured below.
        int length = command == '@' ? 2 : 3;
        if (command == 'p') {
            // ESC p m t1 t2, where the client sends ESC p 0 alone: a command right after m
            // means the pulse came without its times.
            if (pending_.size() < 4)
                return;
            // ESC p 0 ESC i is therefore a pulse of 3 bytes followed by a cut.
            length = pending_.at(3) == ESC ? 3 : 5;
        }
        if (pending_.size() < length)
            return;
        // Unsigned, so that a parameter of 200 does not turn negative.
        const quint8 n = length > 2 ? quint8(pending_.at(2)) : 0;
        switch (command) {
        case '@':
            ++initialisations_;
            slips_.append(Slip());
            mode_ = 0;
            emphasis_ = false;
            break;
        case '!': mode_ = n; break;
        case 'E': emphasis_ = (n & 1) != 0; break;
        case 'd': current().feed = n; break;
        case 'i': current().cut = true; break;
        case 'p':
            ++drawerPulses_;
            current().drawerPulsed = true;
            break;
        default: unknown_.append(QString::fromLatin1(pending_.left(length).toHex(' '))); break;
        }
        pending_.remove(0, length);
    }
}

// A slip still open is left out until its cut arrives.
QString Reader::text() const {
    QString out;
    for (const Slip& s : slips_) {
        if (!s.cut)
            continue;
        for (const Line& l : s.lines)
            out += l.text + QLatin1Char('\n');
        out += QString(42, QLatin1Char('=')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace escpos
