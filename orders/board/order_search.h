#pragma once
// The board's search without its window: the status set and service kinds from the filter
// controls, the condition key, the procedure and its values, and the merge of each reply
// page into the raw view by change stamp.
#include "core/link/request.h"
#include "orders/board/order_texts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class BoardModel;
namespace pugi {
class xml_document;
}

// What the board keeps between searches.
struct BoardState {
    QString businessDate;    // "yyyymmdd" the date range was last set for
    QString keyA;            // condition key of the raw view
    QString keyB;            // condition key of the visible view
    QString changeStamp;     // 14 digits of the last reply's server time; empty loads everything
    QString previousStamp;   // the stamp of the reply before
    std::array<int, 21> counters{};     // [1..19] orders per status, [20] completed card orders
    bool incremental = false;           // the search asks only for changes
    std::array<bool, 7> soundFlags{};   // new, changed, dispatched, cancelled, completed, waiting, own
};

// The status toggles in the order their codes enter the set, with the codes each adds.
struct StatusToggle {
    const char* name;
    const char* codes;
};
const std::array<StatusToggle, 11>& statusToggles();

// The codes of the down toggles, each followed by ","; a toggle is down when isDown(name).
QString func_StatusFilter(const std::function<bool(const QString& toggleName)>& isDown);

// Store users pick 주문대행 ("1,4,") and 배달대행 ("2,"); others the four kinds "1,".."4,".
QString serviceKindList(bool storeUser, const std::array<bool, 4>& checked);

// True when "," + code + "," occurs in the set written with a leading ",".
bool statusInSet(const QString& code, const QString& setWithLeadingComma);
// Whether a comma-terminated code list ("1,4,") holds the code.
bool inCodeList(QStringView code, QStringView list);

// A status set (written with a leading ",") asked of thousands of orders a search: whether it
// holds a status code, as statusInSet, with the codes 0 to 99 worked out once.
class StatusSet {
public:
    explicit StatusSet(const QString& setWithLeadingComma);
    const QString& text() const { return set_; }
    // Whether the set holds the code written as a number.
    bool holds(int status) const;
    // Whether it holds the code as a reply row writes it (its bytes).
    bool holdsText(QByteArrayView code) const;

private:
    QString set_;
    std::array<bool, 100> small_{};
};

// A row's field of one to nine digits and nothing else: its value; none for anything else.
std::optional<int> plainDigits(QByteArrayView field);
// The same, written the way a number is written (no leading zero).
std::optional<int> plainCode(QByteArrayView field);

// The 18 values of the search, in the order they are sent.
struct OrderSearchValues {
    QString level, hdCode, brCode, column10Code, kindList, statusSet, changeStamp, searchKind, searchText,
        startDate, endDate, owner, stCode, userId, selBrCode, cardFlag, selHdCode, creditFlag;
};

// Values 2 to 6, 8 to 12 and 15 to 18 joined without separators.
QString conditionKey(const OrderSearchValues& v);

// The board's business date at a moment: today after 09:00:00, else yesterday.
QString boardBusinessDate(const QDateTime& now);

inline const QString kSearchProc = QStringLiteral("SP_CSC_0201_V_20140124");
inline const QString kPastSearchProc = QStringLiteral("SP_CSC_0201_V_20140124_2");
// A start date ("yyyymmdd") before the current business day (the date of now, of the day
// before when the hour is before 9) asks the past-days variant.
QString searchProcedure(const QString& startDate, const QDateTime& now);

ProcCall orderSearchCall(const QString& proc, const OrderSearchValues& v);

// An address's fields 3 to 9 (출발지3..9 or 도착지3..9): the ones the board shows.
struct PlaceColumns {
    int n3, n4, n5, n6, n7, n8, n9;
};

// Where the board reads a search reply row's fields: each column's number, taken from the
// search's wire schema by name once, as the board reads thousands of rows a refresh.
struct OrderColumns {
    int orderNo, serviceKind, seqNo, status, goodsState, customerTel1, customerTel2, customerName, orderHdCode,
        orderBrCode, orderStName, representativeTel, firstAcceptTime, counsellorId, acceptTime, editorId, riderName,
        remark, goodsAmount, serviceFee, deliveryFee, cashAmount, cardAmount, mileageAmount, goodsSummary, riderTel,
        storeTel1, storeTel2, riderStaffNo, installment, storeConfirmed, editCount, riderHolds;
    PlaceColumns start, dest;
};
const OrderColumns& orderColumns();
// One search reply column's number by its name; WireNameError when the search names none such.
int orderColumn(QAnyStringView name);

// Shared call: for levels 40-42 the ordering distributor is another one, for 30-32 the ordering
// branch is another one. A level that is not a number counts as 20.
bool isSharedCall(const QStringList& row, const QString& userType, const QString& hdCode, const QString& brCode);
// The same of a row's ordering distributor and branch.
bool isSharedCall(const QString& distributor, const QString& branch, const QString& userType, const QString& hdCode,
                  const QString& brCode);

// A reply row as the merge reads it before it enters the raw view.
struct ReplyRow {
    QString orderNo;
    QByteArrayView bytes;   // the row as it came: valid as long as its page
    int status = 1;
    bool inSet = false;     // its status is in the search's set
    bool readable = false;  // false: skipped (fewer than two fields, or it could not be read)
    // Made ahead, away from the thread that merges: its texts (empty: made only if the row is
    // new or changed) and their shared-call mark.
    OrderTexts texts;
    bool sharedAhead = false;
};

// Merges the reply pages of one search. The change stamp of page 1 is held aside and becomes
// the board's change and previous stamp together only after the last page merged, so a search
// that fails part-way asks for the same changes again next time.
class OrderMerge {
public:
    enum class Outcome {
        Merged,      // the page's rows are in the raw view
        Unchanged,   // page 1 carries the previous stamp: nothing changed since
        Malformed,   // not XML (the empty page of a lost read included)
        Refused,     // a return code other than "1"; failure() holds code and message
        Failed,      // something broke while merging: the change stamp is emptied
    };

    OrderMerge(BoardModel& model, BoardState& state, const QString& userType, const QString& hdCode,
               const QString& brCode);

    // The number of pages of the reply about to be merged: a whole load into an empty raw view
    // makes room for that many pages of the first page's rows at once. Unless told, the number
    // of pages the first page announces (its TotalPage) is taken, within the largest day the
    // board makes room for at once.
    void expectPages(int pages) { expectedPages_ = pages; }
    // func_AcceptInsert: one page; status set written with a leading ",", pages counted from 1.
    Outcome func_AcceptInsert(const QByteArray& page, const QString& statusSet, int pageNo);
    Outcome func_AcceptInsert(const QString& page, const QString& statusSet, int pageNo);
    // The same of a page the link has parsed already (null: it is not XML).
    Outcome func_AcceptInsert(const pugi::xml_document* page, const QString& statusSet, int pageNo);
    // func_AcceptInsert in its steps. The page's head (return code, stamp, whether more pages
    // follow, room for the day): Merged when its rows are to merge, else the page's outcome.
    Outcome acceptHead(const pugi::xml_document* page, int pageNo);
    // Each row of a page whose head said Merged, in order.
    static void forEachRow(const pugi::xml_document& page, const std::function<void(QByteArrayView row)>& take);
    // A row read for its merge; with `ahead` its texts are made too. It reads nothing the merge
    // changes, so it may run on another thread while rows enter.
    ReplyRow readRow(QByteArrayView row, const StatusSet& statusSet, bool ahead) const;
    // The texts of a page's rows made ahead, in one block for the page (readRow without
    // `ahead` read the rest of each).
    void packAhead(std::vector<ReplyRow>& rows) const;
    // A row read into the raw view.
    void enterRow(ReplyRow& row);
    // After the last page merged: the held stamp becomes the change and previous stamp.
    void commit();

    bool lastPage() const { return lastPage_; }
    // The reply's first page came to an empty raw view: every row it brings is new.
    bool wholeLoad() const { return wholeLoad_; }
    const QString& failure() const { return failure_; }

private:
    // The shared-call mark of a row, from its bytes.
    bool sharedRow(const OrderTexts& row) const;

    BoardModel& model_;
    BoardState& state_;
    QString userType_, hdCode_, brCode_;
    int level_;
    QByteArray hdBytes_, brBytes_;
    int expectedPages_ = 0;
    QString heldStamp_;
    bool haveStamp_ = false;
    bool lastPage_ = false;
    bool wholeLoad_ = false;
    QString failure_;
};

// The 14 digits of a reply's time, or "" when they are no valid date and time.
QString stampOf(const QString& serverTime);
