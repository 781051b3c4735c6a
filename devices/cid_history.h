#pragma once
// The call log of the caller-ID history window: the main window's list of UU-encoded calls
// (dialled number, calling number, time and user joined by "/"), one entry for every call the
// caller ID hands over, read into rows.
#include "core/session/velmor_error.h"

#include <QList>
#include <QString>
#include <QStringList>

// The main window's call-log list, created empty with it.
extern QStringList g_CidCallLogList;

// Adds a handed-over call to the list: the numbers, the program's time and the user.
void recordCidCall(const QString& dialled, const QString& calling);

class CidDecodeError : public VelmorError {
public:
    CidDecodeError() : VelmorError(QStringLiteral("not a UU-encoded line")) {}
};

// One line of UU encoding with "~" as the fill character: the length character, then four
// characters for every three bytes. Throws CidDecodeError for a line that is none.
QString CID_Decode(const QString& line);
// The line CID_Decode reads back; a text of more than 63 bytes has no such line and gives "".
QString CID_Encode(const QString& text);

// The rows of tvwCidLog (대표번호, 고객번호, 접수일시, 입력자), latest first; entries that do not
// decode into four fields are left out.
QList<QStringList> cidHistoryRows(const QStringList& entries);
