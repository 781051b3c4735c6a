#pragma once
// TORDERINFO: the order the user works on, copied from the selected board row; the board's
// actions, dialogs, printing and the order window's edit read it here.
#include <QString>
#include <vector>

struct TORDERINFO {
    QString OrderNo;           // 1, at most 20
    QString ServiceKind;       // 2, at most 2
    QString Status;            // 3, at most 2
    QString UserId;            // 4, at most 50: the logged-in user, not the order's counsellor
    QString Remark;            // 5
    QString ReserveFlag;       // 6, at most 1
    QString ReserveTime;       // 7, at most 19
    QString PayCode;           // 8, at most 2
    QString GoodsPrice;        // 9, at most 11
    QString ServiceFee;        // 10, at most 11
    QString AgencyFee;         // 11, at most 11
    QString FirstOrderTime;    // 12, at most 19
    QString Cash;              // 13, at most 11
    QString Card;              // 14, at most 11
    QString Mileage;           // 15, at most 11
    QString GoodsName;         // 16
    QString CardApproval;      // 17
    QString CustomerNo;        // 18, as shown (possibly masked)
    QString RepresentativeNo;  // 19
    QString RiderTel;          // 20
    QString RiderCode;         // 21
    QString RiderName;         // 22
    QString SeqNo;             // 23
    QString DailySerial;       // 24
    QString CallCenterCode;    // 25
    QString OrdHdCode;         // 26
    QString OrdStCode;         // 27
    QString AgencyCode;        // 28
    QString PerfHdCode;        // 29
    QString PerfBrCode;        // 30
    QString PerfStCode;        // 31
    QString RiderBrCode;       // 32
    QString OrdBrName;         // 33
    QString OrdStName;         // 34
    QString PerfBrName;        // 35
    QString PerfStName;        // 36
    QString RiderBrName;       // 37
    QString StartX;            // 38
    QString StartY;            // 39
    QString DestX;             // 40
    QString DestY;             // 41
    QString HisOrderNo;        // 42, at most 20: the past-orders window's selected order
    QString HisStatus;         // 43, at most 2
    QString Further;           // 44: nothing fills it
    int ClickedColumn = 0;     // 45
    int SelectedRecord = 0;    // 46
    QString ClickedText;       // 47
    QString Spare;             // 48: not filled
};

extern TORDERINFO g_OrderInfo;

// Where fields 1 to 41 come from: the board column, the member and its width (0: no limit).
// Field 4 is the user id and has no column.
struct OrderInfoSource {
    const char* column;
    QString TORDERINFO::*member;
    int width;
};
const std::vector<OrderInfoSource>& orderInfoSources();

// A value cut to a field's width.
QString cutToWidth(const QString& value, int width);

class BoardModel;

// proc_Order_Set's copy: fields 1 to 41 of the visible row (the view's row, whatever its
// sort) by column field name, the user id in field 4. False, with the record untouched, for a
// row outside the view.
bool fillOrderInfo(const BoardModel& board, int row, const QString& userId, TORDERINFO& info);

// A selected row dispatches at once (with "클릭즉시배차사용") for the waiting statuses, never
// for order agency (kind 1, or a kind that is no number), and for dispatched or picked-up
// orders only without a card approval.
bool wantsClickDispatch(const QString& status, const QString& serviceKind, const QString& cardApproval);
