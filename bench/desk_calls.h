#pragma once
// The calls a logged-in counsellor's desk sends through its link, as the program itself sent
// them (desk_calls.txt beside this file, taken from the program's link and checked against it
// by tests): those of its start, those of each refresh of its board, its message poll, and
// its two saves: an opened order saved unchanged and a new order with its goods line.
// A call's own words of one desk (its account, password, business day, the board's change
// stamp, the order a save is of and what its load gave) stand in the file as marks, so that
// any desk on any day can send the same calls.
#include <QList>
#include <QString>
#include <QStringList>

struct DeskCall {
    QString phase;        // "start", "refresh", "poll", "edit_save" or "new_save"
    QString frameCode;    // "C001" for the calls sent with the login flag, else "0000"
    QString proc;
    int placeholders = 0;
    int paging = 0;
    QString value;        // the Value text as sent, each field followed by the separator, with marks

    // The line of desk_calls.txt that holds it.
    QString line() const;
    bool operator==(const DeskCall&) const = default;
};

// The words of one desk that the marks stand for.
struct DeskWords {
    QString user, password;
    QString day, nextDay;   // the board's business day and the next, yyyyMMdd
    QString stamp;          // the board's change stamp (empty before the first search)
    // A save's own: the order it saves (a new order's once its save answered), the status the
    // order was opened at, and the row its load gave.
    QString orderNo, status;
    QStringList loadedRow;
};

// The phases of the saves: an opened order's (load and lock, update, goods cleared, each goods
// line, unlock) and a new order's (the order, then each goods line).
inline const QString kEditSavePhase = QStringLiteral("edit_save");
inline const QString kNewSavePhase = QStringLiteral("new_save");
bool isSavePhase(const QString& phase);

// The calls of desk_calls.txt (or of the file given); empty when it cannot be read, and the
// reason in `failure`.
QList<DeskCall> readDeskCalls(const QString& path, QString* failure = nullptr);
QString deskCallsPath();   // desk_calls.txt in the source tree
// A call as the program sent it with the desk's words in it, marked as the file keeps it. In a
// save a value is marked by the input it is sent as: the order's number and status, the user,
// and each value the update sends back as the load gave it ({row:COLUMN}, {acceptStamp} for
// the accept time as the update writes it).
DeskCall markedDeskCall(const QString& phase, const QString& frameCode, const QString& proc, int placeholders,
                        int paging, const QStringList& values, const DeskWords& words);
// The request text of the call for the desk, its marks filled in with its words.
QString deskRequest(const DeskCall& call, const DeskWords& words);
// The first row of a reply page, split into its fields; empty when the page has none.
QStringList deskFirstRow(const QByteArray& page);
// The board's change stamp of a search reply's Return Value ("yyyy-MM-dd HH:mm:ss"), as the
// board sends it in its next search.
QString deskStamp(const QString& returnValue);
