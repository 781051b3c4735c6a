#pragma once
// The search of a list screen: one procedure, its values taken from the criteria, its rows
// turned into grid records. Lists that grow by "더보기" fetch a page at a time, either by the
// number of rows already shown or by the sequence number of the last row shown.
#include "core/link/request.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// The more-rows refusal, when the last page was not full or a fetch brought nothing.
inline const QString kNoMoreRows = QStringLiteral("더이상 상세정보가 없습니다.");

enum class ListPaging {
    None,         // one request brings the whole list
    ByOffset,     // the value sent is the number of rows already shown
    BySequence,   // the value sent is the sequence number of the last row shown ("" at first)
};

// Where the page to fetch starts; the call builder puts it among the values.
struct ListPage {
    int offset = 0;
    QString lastSequence;
    int size = 500;
    bool first() const { return offset == 0; }
};

// The criteria a list window shows; a subclass's own controls add values of their own.
enum class ListCriterion { Distributor, Branch, Store, FromDate, ToDate, Code, SearchKind, SearchText };

struct ListCriteria {
    QHash<ListCriterion, QString> values;
    QString value(ListCriterion c) const { return values.value(c); }
};

// One value of the call: the input of the procedure's schema it is set to, and where it comes from.
struct ListValue {
    enum class Kind { Criterion, Fixed, Computed, PageStart, PageSize };
    Kind kind = Kind::Fixed;
    ListCriterion criterion = ListCriterion::SearchText;
    QString text;
    std::function<QString()> compute;
    QString name;   // the schema's input; a value without one is refused when the call is built

    // The same value set to the schema's named input: ListValue::of(ListCriterion::FromDate).input(u"startDate").
    ListValue input(QAnyStringView inputName) const {
        ListValue v = *this;
        v.name = inputName.toString();
        return v;
    }

    static ListValue of(ListCriterion c) { return {Kind::Criterion, c, {}, {}}; }
    static ListValue fixed(const QString& text) { return {Kind::Fixed, {}, text, {}}; }
    static ListValue computed(std::function<QString()> f) { return {Kind::Computed, {}, {}, std::move(f)}; }
    // The offset (ByOffset) or the last sequence number (BySequence) of the page asked for.
    static ListValue pageStart() { return {Kind::PageStart, {}, {}, {}}; }
    static ListValue pageSize() { return {Kind::PageSize, {}, {}, {}}; }
};

// The procedure of a list as a screen declares it. With a schema (the procedure's own, or one
// given for a call that has none in the table) every value is set to its named input.
struct ListCallSpec {
    QString proc;
    int placeholders = 0;      // with a schema: checked against the schema's count when not 0
    QList<ListValue> values;
    const ProcSchema* schema = nullptr;   // the procedure's schema where the table has none
    int timeoutMs = 20000;
    int replyPaging = 0;   // rows per reply page on the wire; the list's page size when 0
    QString dumpName;
    QString replyDumpName;   // the reply's dump where it is not dumpName + "_recv"
    // The collected-failure exchange with this no-data text; boxes per failure when empty.
    QString collectedNoData;
    bool collected = false;
    // Shown (QMLXE) when a search went out and brought no row; nothing when empty.
    QString noDataText;
    QString refusalCategory;   // of a refused page; QMLXE when empty
    bool bareRefusal = false;  // a refused page's text told without the receive-error prefix
    bool stopAtBadPage = false;
    bool noReplyDump = false;  // the reply carries secrets: only the request is dumped

    ProcCall build(const ListCriteria& criteria, const ListPage& page, ListPaging paging) const;
};

// The call of a list page that reads its reply in one go: 500 rows a reply page, 20 seconds,
// a refused page told in an information box as the server wrote it, ending the search.
ListCallSpec listPageCall(const QString& proc, int placeholders, const QString& dumpName,
                          const QString& noDataText);

// The call's reply read a page at a time, `pageRead` told each page's rows (a gauge moving).
// A collected exchange gathers every page; any other stops at a page that is not XML.
ProcResult runProcCountingPages(ProcCall call, const std::function<void(int rows)>& pageRead);

// How a list takes reply rows of the wrong width: shorter than skipBelow they are passed
// over; from skipBelow up to below endBelow they end the search, the rows before staying and
// the row noted in the daily log under logTag. Zero turns a rule off.
struct ListRowRule {
    int skipBelow = 0;
    int endBelow = 0;
    QString logTag;
};

// The reply rows the rule lets through, each read into a record given its running number
// (from 1); a row short enough to end them is noted in the daily log, and `ended` set.
QList<QStringList> readListRows(const QList<Row>& rows, const ListRowRule& rule,
                                const std::function<QStringList(const Row& row, int number)>& read,
                                bool* ended = nullptr);

struct ListQuery {
    // The call for one page, its values in the order the procedure takes them.
    std::function<ProcCall(const ListPage& page)> call;
    // A reply row as the grid's record; the reply row itself when not set.
    std::function<QStringList(const Row& row)> readRow;
    ListPaging paging = ListPaging::None;
    int pageSize = 500;
    QString sequenceColumn;   // reply column of the sequence number, BySequence, by its schema name
    ListRowRule rowRule;
};

struct ListFetch {
    bool ran = false;        // the request went out
    bool refused = false;    // the more-rows refusal was shown, nothing was sent
    bool restarted = false;  // the list was emptied first
    bool endedShort = false; // a row too short ended the search; no more pages follow
    ProcResult result;
    QList<QStringList> records;   // this fetch's rows as grid records
};

class ListSearch {
public:
    explicit ListSearch(ListQuery query);

    const ListQuery& query() const { return query_; }
    void setQuery(ListQuery query);

    // New criteria: the list starts again from its first page.
    ListFetch search();
    // The next page under the same criteria; refuses with kNoMoreRows where the last page
    // was not full, and shows it too when the fetch brings nothing.
    ListFetch more();
    bool canFetchMore() const;

    int rowsFetched() const { return rowsFetched_; }
    const QString& lastSequence() const { return lastSequence_; }

private:
    ListFetch fetch(const ListPage& page);

    ListQuery query_;
    int rowsFetched_ = 0;
    int lastPageRows_ = 0;
    QString lastSequence_;
    bool searched_ = false;
    bool endedShort_ = false;
};
