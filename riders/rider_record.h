#pragma once
// The rider record as the rider search answers it: one rider in 63 columns by position.
// The rider list keeps the whole record in hidden grid columns from kRiderRecordBase on,
// and the windows opened from the list (editor, top-up, rating, SMS) read it there.
#include <QString>
#include <QStringList>
#include <optional>

constexpr int kRiderRecordColumns = 63;
// Grid column of record column 0; the editor, the SMS dialog and the tests read by it.
constexpr int kRiderRecordBase = 28;
// Tick, 27 shown columns, the record, and one last column that nothing fills.
constexpr int kRiderListColumns = 92;

namespace rider_col {
enum : int {
    BrCode = 0, BrName = 1, Code = 2, Handset = 3, HdCode = 4, Name = 6, Tel = 7, VAccount = 8, Cash = 9,
    RegDate = 13, WorkStatus = 14, StaffNo = 18, Memo = 19, Grade = 20, LockMin = 32, MultiDispatch = 33,
    GroupPenalty = 34, GroupDelivery = 35, GroupService = 36, GroupDeduction = 37, CardTerminal = 38,
    CarNo = 39, ResidentNo = 40, Licence = 41, Insurance = 42, Address = 43, DriveState = 45, StatusText = 46,
    PenaltyGroupName = 47, DeliveryGroupName = 48, ServiceGroupName = 49, DeductionGroupName = 50, Runs = 51,
    RunAmount = 52, WorkHours = 53, LeaveDate = 54, VBankName = 55, RatingAverage = 56, PhotoFlag = 57,
    CashLimit = 58, OutBankCode = 59, OutAccount = 60, OutHolder = 61, Deposit = 62
};
} // namespace rider_col

// The list's 27 shown values (순번 to 이미지여부) of a record; nothing for a row shorter
// than a whole record.
std::optional<QStringList> riderListValues(const QStringList& record, int sequence);

// Statuses the list paints light red.
bool riderStopped(const QString& statusText);

// A text read as a number the way the list's number columns read it: 0 when it is none.
double riderNumber(const QString& text);
