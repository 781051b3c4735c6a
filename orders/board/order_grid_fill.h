#pragma once
// Carries the changed orders of the raw view into the visible view: the local filters, the
// field table and composites, masking of customer numbers and the times.
#include <QDate>
#include <QString>
#include <QStringList>

class BoardModel;
class OrderTexts;
struct BoardState;
struct ShownWith;

// What the fill reads of the board and the user.
struct GridFillContext {
    QString statusSet;     // with a leading ","
    QString kindList;
    int searchKind = 0;    // 1..11 as the search sends it; 0 without search text
    QString searchText;    // trimmed
    bool ownerOnly = false;
    QString userId, userType, hdCode, brCode;
    bool todayRight = false;     // menu right 20102: numbers of the current business day
    bool earlierRight = false;   // menu right 20103: numbers of earlier days
    int timeView = 0;            // MAIN_VIEW TIME
    QDate businessDay;           // the day the fill counts as today; invalid: the clock's
};

// Told of every row the fill carries into the visible view (its status passes the set): its
// fields, whether the order was new to the view, and its old 수정횟수 (-1 when new).
class BoardFillSteps {
public:
    virtual ~BoardFillSteps() = default;
    virtual void rowFilled(const QStringList& row, bool newToView, int oldChangeCount) = 0;
    // Whether the steps want the rows at all (a first load raises nothing).
    virtual bool wantsRows() const { return true; }
};

// The text of a row that the active search kind filters on.
QString localFilterText(const QStringList& row, int searchKind);
QString localFilterText(const OrderTexts& row, int searchKind);

// 고객번호1: masked on a shared call, else masked without the right of the order's day.
// Whether 고객번호1 shows the number whole; businessDay: the clock's when invalid.
bool customerNumberShown(bool sharedCall, const QString& orderTime, bool todayRight, bool earlierRight,
                         const QDate& businessDay = QDate());
// businessDay: the clock's when invalid.
QString customerNumberText(const QString& number, bool sharedCall, const QString& orderTime, bool todayRight,
                           bool earlierRight, const QDate& businessDay = QDate());

// 접수시간 from field 24: MAIN_VIEW TIME 0 "mm-dd hh:nn", 1 "hh:nn:ss", else the bare digits.
QString acceptTimeText(const QString& field, int timeView);
// 최초접수시간 from field 22 as "yyyy-mm-dd hh:nn:ss".
QString firstAcceptTimeText(const QString& field);
// 할부개월: "일시불" for 0, else the months with "개월", empty for empty.
QString installmentText(const QString& field);

// The visible record of an order row (96 fields), the columns by the board's field names.
QStringList visibleRecord(const QStringList& row, bool sharedCall, const GridFillContext& ctx);
// One column of the visible record of a row shown with `with`; "" for no such column.
QString boardColumnText(const OrderTexts& row, const ShownWith& with, int column);
// The reply field a column shows as it came (its text is the field's), -1 for a column worked out.
int plainFieldOfColumn(int column);

// proc_OrderGridFill, the steps that carry rows; steps may be null. What the rows raised
// (prints, alerts, the recount) is for the caller to act on afterwards.
void proc_OrderGridFill(BoardModel& model, BoardState& state, const GridFillContext& ctx, BoardFillSteps* steps);
