#pragma once
// The representative numbers of a branch or a store as their dialogs show and send them: the
// grid row of a reply row, the checks of a save in their order, and the values it sends.
#include "core/wire/wire_row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace tel {

enum class Owner { Branch, Store };
enum Mode { Add = 1, Change = 2, Delete = 3 };

// Grid columns of a number row.
enum Column { Position, Tel050, Number, Kind, Memo, RegDate, Use, Index, ColumnCount };

// The caption of the number column and of the kind column.
QString numberCaption(Owner owner, bool connectionTab);
QString kindCaption(Owner owner);

// "01" 주문, "02" 배달, and for a branch "03" 퀵; any other code gives "".
QString kindText(const QString& code, Owner owner);
// The grid row of reply row at its position.
QStringList gridRow(const WireRow& reply, int position, Owner owner);
bool unusedRow(const QStringList& row);
// 순번 0 .. and the word of each mode: "추가", "수정", "삭제".
QString actionWord(int mode);

// What a save is about to send, read from the dialog.
struct SaveInput {
    int mode = Add;
    bool rowFocused = false;
    bool connectionTab = false;   // the store dialog's 050 tab
    QString number;               // as typed or shown, dashes and blanks included
    QString tel050;
    QString kind;                 // "01" .. "03"
    bool unusedChecked = false;
    QString memo;
    QString index;                // the focused row's key
};

// The first check the input fails, as the dialog shows it; "" when it may be sent.
QString saveRefusal(Owner owner, const SaveInput& in);
// "N" for a deletion, else "N" when 미사용 is checked and "Y" when not.
QString useFlag(const SaveInput& in);
// The number and 050 number as sent: trimmed, without "-"; the store's first tab sends no 050.
QString sentNumber(const SaveInput& in);
QString sentTel050(Owner owner, const SaveInput& in);

struct SaveRequest {
    QString proc;
    QList<std::pair<QString, QString>> values; // each value by the name its procedure gives it
};
// The add (with the user id) or the change (with the use flag and the key).
SaveRequest saveRequest(Owner owner, const QString& ownerCode, const QString& userId, const SaveInput& in);

} // namespace tel
