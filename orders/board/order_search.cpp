/*
 * Builds the order search from the board's filters and merges its replies into the board model.
 * The filter functions produce comma-ended code lists, which orderSearchCall sends along with the
 * other search values. On the way back, acceptHead judges a page and holds its stamp, readRow
 * turns the bytes of a row into a ReplyRow, and enterRow changes the model. Rows may also be read
 * first and their texts made together by packAhead before they are entered. The held stamp reaches
 * the shared BoardState through commit, so that belongs after the merge.
 */
#include "orders/board/order_search.h"
#include "core/link/reply_rows.h"

#include "core/link/envelope.h"
#include "core/session/user_info.h"
#include "orders/board/board_model.h"
#include "orders/board/order_texts.h"

#include <pugixml.hpp>

#include <cstring>
#include <exception>

namespace {

constexpr int kSearchTimeoutMs = 180000;

QString attr(const pugi::xml_node& node, const char* name) {
    return QString::fromUtf8(node.attribute(name).value());
}

} // namespace

const std::array<StatusToggle, 11>& statusToggles() {
    static const std::array<StatusToggle, 11> toggles = {{{"cb_01", "1,11,"},
                                                          {"cb_04", "4,"},
                                                          {"cb_02", "2,17,"},
                                                          {"cb_03", "3,"},
                                                          {"cb_13", "13,"},
                                                          {"cb_18", "18,"},
                                                          {"cb_07", "6,"},
                                                          {"cb_06", "19,"},
                                                          {"cb_14", "14,"},
                                                          {"cb_09", "9,"},
                                                          {"cb_05", "5,"}}};
    return toggles;
}

QString func_StatusFilter(const std::function<bool(const QString& toggleName)>& isDown) {
    QString set;
    // Codes follow the table's order, not the order of clicking: cb_01 and cb_04 down give
    // "1,11,4,". The text has no leading comma, which statusInSet needs in order to find the first
    // code.
    for (const StatusToggle& t : statusToggles())
        if (isDown(QString::fromLatin1(t.name)))
            set += QString::fromLatin1(t.codes);
    return set;
}

QString serviceKindList(bool storeUser, const std::array<bool, 4>& checked) {
    QString list;
    // A store user's first box stands for kinds 1 and 4 together and the second for kind 2; the
    // other two boxes are not read.
    if (storeUser) {
        if (checked[0])
            list += QStringLiteral("1,4,");
        if (checked[1])
            list += QStringLiteral("2,");
        return list;
    }
    for (int k = 0; k < 4; ++k)
        if (checked[size_t(k)])
            list += QString::number(k + 1) + QLatin1Char(',');
    return list;
}

namespace {

// Whether ",code," stands in the text, looked for in place: the merge and the fill ask this of
// every order of a refresh.
bool commaDelimitedIn(QStringView code, QStringView text) {
    // Starts at 1 and stops before the end, so the characters on both sides exist when they are
    // compared. In ",11,4,1," the code "1" fails at 1 and 2, inside "11", and is found at 6.
    for (qsizetype at = text.indexOf(code, 1); at >= 1 && at + code.size() < text.size();
         at = text.indexOf(code, at + 1)) {
        if (text.at(at - 1) == QLatin1Char(',') && text.at(at + code.size()) == QLatin1Char(','))
            return true;
    }
    return false;
}

} // namespace

bool statusInSet(const QString& code, const QString& setWithLeadingComma) {
    return commaDelimitedIn(code, setWithLeadingComma);
}

std::optional<int> plainDigits(QByteArrayView field) {
    // Nine digits at most, as 999999999 still fits an int and a tenth digit might not. Signs and
    // spaces are refused as well.
    if (field.isEmpty() || field.size() > 9)
        return std::nullopt;
    int n = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<int> plainCode(QByteArrayView field) {
    // "01" is refused because the sets are compared as text, where "01" and "1" differ; a single
    // "0" passes.
    if (field.size() > 1 && field.front() == '0')
        return std::nullopt;
    return plainDigits(field);
}

StatusSet::StatusSet(const QString& setWithLeadingComma) : set_(setWithLeadingComma) {
    // Answers for the small codes are worked out once here, so that asking for a row's status is
    // an array read instead of a text search.
    for (int code = 0; code < int(small_.size()); ++code)
        small_[size_t(code)] = statusInSet(QString::number(code), set_);
}

bool StatusSet::holds(int status) const {
    if (status >= 0 && status < int(small_.size()))
        return small_[size_t(status)];
    return statusInSet(QString::number(status), set_);
}

bool StatusSet::holdsText(QByteArrayView code) const {
    // The number may stand in for the text because a plain code written out again gives the same
    // characters. Anything else, such as "01", is looked up as it came.
    if (const std::optional<int> n = plainCode(code))
        return holds(*n);
    return statusInSet(QString::fromUtf8(code), set_);
}

bool inCodeList(QStringView code, QStringView list) {
    // The list has no leading comma, so its first code is tested apart. The last code needs its
    // closing comma: "4" is found in "1,4," but not in "1,4".
    return (list.startsWith(code) && list.size() > code.size() && list.at(code.size()) == QLatin1Char(',')) ||
           commaDelimitedIn(code, list);
}

QString conditionKey(const OrderSearchValues& v) {
    // The change stamp is left out, so two searches that differ in the stamp alone have the same
    // key.
    return v.hdCode + v.brCode + v.column10Code + v.kindList + v.statusSet + v.searchKind + v.searchText +
           v.startDate + v.endDate + v.owner + v.selBrCode + v.cardFlag + v.selHdCode + v.creditFlag;
}

QString boardBusinessDate(const QDateTime& now) {
    // After 09:00:00 to the second, as "hhmmss" compared as text.
    const QTime t = now.time();
    // Milliseconds are dropped before comparing: 09:00:00.500 still belongs to the day before,
    // 09:00:01 to the new day.
    const bool after = QTime(t.hour(), t.minute(), t.second()) > QTime(9, 0);
    const QDate day = after ? now.date() : now.date().addDays(-1);
    return QString::asprintf("%04d%02d%02d", day.year(), day.month(), day.day());
}

QString searchProcedure(const QString& startDate, const QDateTime& now) {
    // Here the day turns with the hour, so 09:00:00 itself already counts as the new day. At 08:30
    // a start date of yesterday still goes to kSearchProc.
    const QDateTime day = now.time().hour() < 9 ? now.addDays(-1) : now;
    // Comparing as text gives the order of the days because both sides are yyyyMMdd with a fixed
    // width; a startDate in another form would break this.
    return startDate >= day.toString(QStringLiteral("yyyyMMdd")) ? kSearchProc : kPastSearchProc;
}

ProcCall orderSearchCall(const QString& proc, const OrderSearchValues& v) {
    ProcCall call(proc);
    call.set(u"userLevel", v.level)
        .set(u"hdCode", v.hdCode)
        .set(u"brCode", v.brCode)
        .set(u"userRecordCode", v.column10Code)
        .set(u"serviceKinds", v.kindList)
        .set(u"statuses", v.statusSet)
        .set(u"changeStamp", v.changeStamp)
        .set(u"searchKind", v.searchKind)
        .set(u"searchText", v.searchText)
        .set(u"startDate", v.startDate)
        .set(u"endDate", v.endDate)
        .set(u"ownerId", v.owner)
        .set(u"stCode", v.stCode)
        .set(u"userId", v.userId)
        .set(u"selBrCode", v.selBrCode)
        .set(u"cardOnly", v.cardFlag)
        .set(u"selHdCode", v.selHdCode)
        .set(u"creditOnly", v.creditFlag);
    call.pageSize(500).timeout(kSearchTimeoutMs).dump(QStringLiteral("main_search"));
    return call;
}

int orderColumn(QAnyStringView name) { return procSchema(kSearchProc).column(name); }

const OrderColumns& orderColumns() {
    // The names are looked up on the first call and the result is kept for the rest of the run.
    // The values below are matched to the members of OrderColumns by position, so both must keep
    // the same order.
    static const OrderColumns columns = [] {
        const auto n = [](const char* name) { return orderColumn(QLatin1StringView(name)); };
        const auto place = [](const char* side) {
            const auto at = [&](int i) { return orderColumn(QLatin1StringView(side) + QString::number(i)); };
            // Joins the side and a number from 3 to 9, giving "start3" to "start9" and "dest3" to
            // "dest9".
            return PlaceColumns{at(3), at(4), at(5), at(6), at(7), at(8), at(9)};
        };
        return OrderColumns{n("orderNo"),        n("serviceKind"),   n("seqNo"),          n("status"),
                            n("goodsState"),     n("customerTel1"),  n("customerTel2"),   n("customerName"),
                            n("orderHdCode"),    n("orderBrCode"),   n("orderStName"),    n("representativeTel"),
                            n("firstAcceptTime"), n("counsellorId"), n("acceptTime"),     n("editorId"),
                            n("riderName"),      n("remark"),        n("goodsAmount"),    n("serviceFee"),
                            n("deliveryFee"),    n("cashAmount"),    n("cardAmount"),     n("mileageAmount"),
                            n("goodsSummary"),   n("riderTel"),      n("storeTel1"),      n("storeTel2"),
                            n("riderStaffNo"),   n("installment"),   n("storeConfirmed"), n("editCount"),
                            n("riderHolds"),     place("start"),     place("dest")};
    }();
    return columns;
}

namespace {

// Field n of a reply row, before the row is known to be new or changed.
QByteArrayView fieldOf(QByteArrayView row, int n) {
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype end = rowFieldEnd(row, start);
        // The row ended before field n was reached, which gives an empty view. The last field
        // itself is still returned, since the loop stops before testing its end.
        if (end == row.size())
            return QByteArrayView();
        start = end + kRowSeparatorBytes;
    }
    return row.sliced(start, rowFieldEnd(row, start) - start);
}

} // namespace

bool isSharedCall(const QStringList& row, const QString& userType, const QString& hdCode, const QString& brCode) {
    const OrderColumns& c = orderColumns();
    // A column the row does not have reads as an empty code, and an empty code is never a shared
    // call.
    return isSharedCall(row.value(c.orderHdCode), row.value(c.orderBrCode), userType, hdCode, brCode);
}

bool isSharedCall(const QString& distributor, const QString& branch, const QString& userType, const QString& hdCode,
                  const QString& brCode) {
    const int level = UserLevel(userType, 20);
    // Levels 40 to 42 compare the distributor and levels 30 to 32 the branch; for other levels no
    // call is shared. sharedRow applies the same rule to bytes, so the two must change together.
    if (level >= 40 && level <= 42)
        return !distributor.isEmpty() && distributor != hdCode;
    if (level >= 30 && level <= 32)
        return !branch.isEmpty() && branch != brCode;
    return false;
}

// Read by hand: every refresh reads one, and a pattern and a format parse cost more than the
// rest of an unchanged reply.
QString stampOf(const QString& serverTime) {
    QString digits;
    digits.reserve(14);
    for (const QChar c : serverTime) {
        if (c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char(' '))
            continue;
        // A fifteenth digit or any other character voids the whole stamp instead of being skipped.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || digits.size() == 14)
            return QString();
        digits.append(c);
    }
    if (digits.size() != 14)
        return QString();
    const auto number = [&digits](int from, int length) { return QStringView(digits).mid(from, length).toInt(); };
    // Fourteen digits alone are not enough: month 13 or hour 24 gives an empty stamp.
    const bool valid = QDate(number(0, 4), number(4, 2), number(6, 2)).isValid() &&
                       QTime(number(8, 2), number(10, 2), number(12, 2)).isValid();
    return valid ? digits : QString();
}

OrderMerge::OrderMerge(BoardModel& model, BoardState& state, const QString& userType, const QString& hdCode,
                       const QString& brCode)
    : model_(model), state_(state), userType_(userType), hdCode_(hdCode), brCode_(brCode),
      level_(UserLevel(userType, 20)), hdBytes_(hdCode.toUtf8()), brBytes_(brCode.toUtf8()) {}

OrderMerge::Outcome OrderMerge::func_AcceptInsert(const QString& page, const QString& statusSet, int pageNo) {
    return func_AcceptInsert(page.toUtf8(), statusSet, pageNo);
}

OrderMerge::Outcome OrderMerge::func_AcceptInsert(const QByteArray& page, const QString& statusSet, int pageNo) {
    pugi::xml_document doc;
    // The rows are handed on as views into this document, so they must be used up before it goes
    // out of scope.
    const bool parsed =
        doc.load_buffer(page.constData(), size_t(page.size()), pugi::parse_default, pugi::encoding_utf8);
    return func_AcceptInsert(parsed ? &doc : nullptr, statusSet, pageNo);
}

namespace {

// Room is made at once for at most this many orders of a day, whatever a reply announces.
constexpr int kLargestDayMadeRoomFor = 250000;

} // namespace

OrderMerge::Outcome OrderMerge::func_AcceptInsert(const pugi::xml_document* page, const QString& statusSet,
                                                  int pageNo) {
    const Outcome head = acceptHead(page, pageNo);
    if (head != Outcome::Merged)
        return head;
    const StatusSet set(statusSet);
    forEachRow(*page, [this, &set](QByteArrayView text) {
        // Read without texts ahead, so enterRow gives the model the bytes, and the shared-call
        // test is passed along as a function.
        ReplyRow row = readRow(text, set, false);
        enterRow(row);
    });
    return Outcome::Merged;
}

OrderMerge::Outcome OrderMerge::acceptHead(const pugi::xml_document* page, int pageNo) {
    if (!page)
        return Outcome::Malformed;
    try {
        const pugi::xml_document& doc = *page;
        const QString code = GetDocReturnCode(doc);
        if (code != QLatin1String("1")) {
            failure_ = code;
            return Outcome::Refused;
        }
        const pugi::xml_node service = doc.child("Mirelo").child("Service");
        const QStringList returned = SplitText(kFieldSep, attr(service.child("Return"), "Value"));
        // haveStamp_ means that a stamp field came, not that it could be read; an unreadable one
        // is held as empty and commit deals with it.
        if (service.child("Return").attribute("Value") && !returned.isEmpty()) {
            heldStamp_ = stampOf(returned.at(0));
            haveStamp_ = true;
        }
        const pugi::xml_node data = service.child("Data");
        // Just an explicit "N" marks the last page; a missing HasMore leaves lastPage_ false.
        lastPage_ = SplitText(kFieldSep, attr(data, "HasMore")).value(0).toUpper() == QLatin1String("N");
        // Must be taken on page 1 before its rows enter, as afterwards the model is no longer
        // empty.
        if (pageNo == 1)
            wholeLoad_ = model_.receivedCount() == 0;
        // Only an incremental reply can say nothing changed: a full load follows an emptied
        // raw view, which it must fill even when the server's second has not moved on.
        if (pageNo == 1 && haveStamp_ && !state_.changeStamp.isEmpty() && heldStamp_ == state_.previousStamp)
            return Outcome::Unchanged;
        // A whole day into an empty raw view: room for every page as full as the first, so the
        // orders are entered once each, never moved or rehashed as the day grows.
        const int pages = expectedPages_ > 0 ? expectedPages_ : data.attribute("TotalPage").as_int();
        // Pages of 500 rows with 120 pages make room for 60000 orders, while 600 pages would give
        // 300000 and are held to 250000. The product is formed in 64 bits so that a large
        // announced page count cannot overflow it.
        if (pageNo == 1 && pages > 1 && model_.receivedCount() == 0) {
            int rows = 0;
            for (pugi::xml_node list = data.child("List"); list; list = list.next_sibling("List"))
                ++rows;
            model_.reserve(int(qMin<qint64>(qint64(rows) * pages, kLargestDayMadeRoomFor)));
        }
        // What the merge reads of a row is looked up here, before rows may be read elsewhere.
        orderColumns();
        return Outcome::Merged;
    } catch (const std::exception&) {
        // With the stamp cleared, a following first page cannot be answered with Unchanged.
        state_.changeStamp.clear();
        return Outcome::Failed;
    }
}

void OrderMerge::forEachRow(const pugi::xml_document& page, const std::function<void(QByteArrayView row)>& take) {
    ForEachReplyRow(page, [&take](const char* value) { take(QByteArrayView(value)); });
}

// A refresh resends whole rows of which few changed: a row is compared with the bytes its
// order holds in one comparison and kept as its bytes, so a refresh of thousands of orders
// decodes and allocates little. The order number is the one text made of a row; its status is
// read from its bytes.
ReplyRow OrderMerge::readRow(QByteArrayView text, const StatusSet& statusSet, bool ahead) const {
    ReplyRow row;
    row.bytes = text;
    try {
        if (rowFieldEnd(text, 0) == text.size())
            return row;   // fewer than two fields
        const OrderColumns& c = orderColumns();
        row.orderNo = QString::fromUtf8(fieldOf(text, c.orderNo));
        const QByteArrayView statusText = fieldOf(text, c.status);
        // Membership is judged on the text as it came, apart from the number below: "01" gives
        // status 1 but is not found in ",1,".
        row.inSet = statusSet.holdsText(statusText);
        if (const std::optional<int> plain = plainCode(statusText)) {
            row.status = *plain;
        } else {
            bool isNumber = false;
            const int number = QString::fromUtf8(statusText).toInt(&isNumber);
            // A status that is empty or no number is entered as 1.
            row.status = isNumber ? number : 1;
        }
        if (ahead) {
            row.texts = OrderTexts::fromRow(text);
            row.sharedAhead = sharedRow(row.texts);
        }
        row.readable = true;
    } catch (const std::exception&) {
        // A row that cannot be read is skipped; the others still merge.
    }
    return row;
}

void OrderMerge::packAhead(std::vector<ReplyRow>& rows) const {
    std::vector<QByteArrayView> bytes;
    // Holds pointers into rows, so the vector must not grow or shrink until the texts are handed
    // out. Unreadable rows are left out of both lists, which keeps texts[i] and readable[i] the
    // same row.
    std::vector<ReplyRow*> readable;
    bytes.reserve(rows.size());
    readable.reserve(rows.size());
    for (ReplyRow& row : rows) {
        if (row.readable) {
            bytes.push_back(row.bytes);
            readable.push_back(&row);
        }
    }
    std::vector<OrderTexts> texts = OrderTexts::fromRows(bytes);
    for (size_t i = 0; i < readable.size(); ++i) {
        readable[i]->texts = std::move(texts[i]);
        readable[i]->sharedAhead = sharedRow(readable[i]->texts);
    }
}

// An order whose status left the set leaves both views; any other row enters the raw view
// when its bytes differ from what its order holds.
void OrderMerge::enterRow(ReplyRow& row) {
    if (!row.readable)
        return;
    try {
        // An order outside the set that was not received before is not dropped here; it goes on to
        // the raw view like the rest.
        if (!row.inSet && model_.isReceived(row.orderNo)) {
            model_.removeRaw(row.orderNo);
            model_.removeVisible(row.orderNo);
            return;
        }
        // Texts are present when the row was read ahead. They are moved into the model, so a
        // ReplyRow can be entered once.
        if (!row.texts.isEmpty()) {
            model_.receiveRow(row.orderNo, std::move(row.texts), row.status, row.sharedAhead);
            return;
        }
        model_.receiveRow(row.orderNo, row.bytes, row.status, [this](const OrderTexts& t) { return sharedRow(t); });
    } catch (const std::exception&) {
        // A row that cannot be entered is skipped; the others still merge.
    }
}

bool OrderMerge::sharedRow(const OrderTexts& row) const {
    const OrderColumns& c = orderColumns();
    if (level_ >= 40 && level_ <= 42) {
        // Compared as UTF-8 bytes with the codes converted in the constructor, which spares
        // decoding two texts per row.
        const QByteArrayView distributor = row.bytes(c.orderHdCode);
        return !distributor.isEmpty() && distributor != QByteArrayView(hdBytes_);
    }
    if (level_ >= 30 && level_ <= 32) {
        const QByteArrayView branch = row.bytes(c.orderBrCode);
        return !branch.isEmpty() && branch != QByteArrayView(brBytes_);
    }
    return false;
}

void OrderMerge::commit() {
    // Without a stamp field in the replies the state keeps its earlier stamps.
    if (!haveStamp_)
        return;
    state_.changeStamp = heldStamp_;
    // An unreadable stamp empties changeStamp, which acceptHead takes as a full load, while
    // previousStamp keeps the last good one for comparison.
    if (!heldStamp_.isEmpty())
        state_.previousStamp = heldStamp_;
}
