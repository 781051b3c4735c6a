#include "orders/board/order_search.h"

#include "core/link/envelope.h"
#include "core/session/user_info.h"
#include "orders/board/board_model.h"

#include <pugixml.hpp>

#include <QRegularExpression>
#include <cstring>
#include <exception>

namespace {

constexpr int kSearchPlaceholders = 22;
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
    for (const StatusToggle& t : statusToggles())
        if (isDown(QString::fromLatin1(t.name)))
            set += QString::fromLatin1(t.codes);
    return set;
}

QString serviceKindList(bool storeUser, const std::array<bool, 4>& checked) {
    QString list;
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

bool inCodeList(QStringView code, QStringView list) {
    return (list.startsWith(code) && list.size() > code.size() && list.at(code.size()) == QLatin1Char(',')) ||
           commaDelimitedIn(code, list);
}

QString conditionKey(const OrderSearchValues& v) {
    return v.hdCode + v.brCode + v.column10Code + v.kindList + v.statusSet + v.searchKind + v.searchText +
           v.startDate + v.endDate + v.owner + v.selBrCode + v.cardFlag + v.selHdCode + v.creditFlag;
}

QString boardBusinessDate(const QDateTime& now) {
    if (now.toString(QStringLiteral("HHmmss")) > QLatin1String("090000"))
        return now.toString(QStringLiteral("yyyyMMdd"));
    return now.addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

QString searchProcedure(const QString& startDate, const QDateTime& now) {
    const QDateTime day = now.time().hour() < 9 ? now.addDays(-1) : now;
    return startDate >= day.toString(QStringLiteral("yyyyMMdd")) ? kSearchProc : kPastSearchProc;
}

ProcCall orderSearchCall(const QString& proc, const OrderSearchValues& v) {
    ProcCall call(proc, kSearchPlaceholders);
    for (const QString* value :
         {&v.level, &v.hdCode, &v.brCode, &v.column10Code, &v.kindList, &v.statusSet, &v.changeStamp, &v.searchKind,
          &v.searchText, &v.startDate, &v.endDate, &v.owner, &v.stCode, &v.userId, &v.selBrCode, &v.cardFlag,
          &v.selHdCode, &v.creditFlag})
        call.add(*value);
    call.pageSize(500).timeout(kSearchTimeoutMs).dump(QStringLiteral("main_search")).rawBytes();
    return call;
}

namespace {

// The separator "│" as it stands in a reply's UTF-8 bytes.
constexpr char kSepLead = '\xE2';
constexpr char kSepRest[] = {'\x94', '\x82'};
constexpr qsizetype kSepBytes = 3;

// Where the field that starts at `from` ends in a row's bytes: at the next separator or the
// end. The separator's first byte starts no Hangul syllable, so the search seldom stops
// where the separator is not; a refresh reads half a million fields.
qsizetype fieldEnd(QByteArrayView row, qsizetype from) {
    const char* const data = row.data();
    const qsizetype size = row.size();
    while (from < size) {
        const void* lead = std::memchr(data + from, kSepLead, size_t(size - from));
        if (!lead)
            return size;
        const qsizetype at = static_cast<const char*>(lead) - data;
        if (at + 2 < size && data[at + 1] == kSepRest[0] && data[at + 2] == kSepRest[1])
            return at;
        from = at + 1;
    }
    return size;
}

// Field n of a reply row, before the row is known to be new or changed.
QString fieldOf(QByteArrayView row, int n) {
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype end = fieldEnd(row, start);
        if (end == row.size())
            return QString();
        start = end + kSepBytes;
    }
    return QString::fromUtf8(row.sliced(start, fieldEnd(row, start) - start));
}

bool sameBytes(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}

// Takes a reply row into an order's fields, marks the fields that differed and tells whether
// any did. A refresh resends whole rows of 96 fields of which a few changed: the fields that
// did not keep their strings and are compared as the bytes they came in as, so a refresh of
// thousands of orders decodes and allocates little, and the grid fill needs no split of its
// own and works out only what changed.
bool takeFields(RawOrder& raw, QByteArrayView row) {
    QStringList& fields = raw.fields;
    const auto mark = [&raw](int n) {
        if (n < int(raw.changed.size()))
            raw.changed.set(size_t(n));
        else
            raw.changed.set();
    };
    const QByteArrayView before(raw.wire);
    if (!before.isEmpty() && sameBytes(before, row))
        return false;
    // A row set without its bytes (never from a reply) is compared as text.
    const bool byBytes = !before.isEmpty();
    if (fields.isEmpty())
        fields.reserve(128);
    bool changed = false;
    qsizetype start = 0;
    qsizetype beforeStart = 0;
    int n = 0;
    for (;; ++n) {
        const qsizetype end = fieldEnd(row, start);
        const QByteArrayView field = row.sliced(start, end - start);
        if (n >= fields.size()) {
            fields.append(QString::fromUtf8(field));
            mark(n);
            changed = true;
        } else if (byBytes) {
            const bool hadField = beforeStart <= before.size();
            const qsizetype beforeEnd = hadField ? fieldEnd(before, beforeStart) : before.size();
            if (!hadField || !sameBytes(before.sliced(beforeStart, beforeEnd - beforeStart), field)) {
                fields[n] = QString::fromUtf8(field);
                mark(n);
                changed = true;
            }
            beforeStart = beforeEnd + kSepBytes;
        } else {
            QString text = QString::fromUtf8(field);
            if (fields.at(n) != text) {
                fields[n] = std::move(text);
                mark(n);
                changed = true;
            }
        }
        if (end == row.size())
            break;
        start = end + kSepBytes;
    }
    if (fields.size() > n + 1) {
        for (int gone = n + 1; gone < fields.size(); ++gone)
            mark(gone);
        fields.resize(n + 1);
        changed = true;
    }
    // Into the bytes already held: rows of a refresh keep their length, give or take.
    raw.wire.resize(row.size());
    std::memcpy(raw.wire.data(), row.data(), size_t(row.size()));
    return changed;
}

} // namespace

bool isSharedCall(const QStringList& row, const QString& userType, const QString& hdCode, const QString& brCode) {
    const int level = UserLevel(userType, 20);
    if (level >= 40 && level <= 42)
        return !row.value(14).isEmpty() && row.value(14) != hdCode;
    if (level >= 30 && level <= 32)
        return !row.value(16).isEmpty() && row.value(16) != brCode;
    return false;
}

QString stampOf(const QString& serverTime) {
    QString digits = serverTime;
    digits.remove(QRegularExpression(QStringLiteral("[-: ]")));
    if (digits.size() != 14)
        return QString();
    const QDateTime at = QDateTime::fromString(digits, QStringLiteral("yyyyMMddHHmmss"));
    return at.isValid() ? digits : QString();
}

OrderMerge::OrderMerge(BoardModel& model, BoardState& state, const QString& userType, const QString& hdCode,
                       const QString& brCode)
    : model_(model), state_(state), userType_(userType), hdCode_(hdCode), brCode_(brCode) {}

OrderMerge::Outcome OrderMerge::func_AcceptInsert(const QString& page, const QString& statusSet, int pageNo) {
    return func_AcceptInsert(page.toUtf8(), statusSet, pageNo);
}

OrderMerge::Outcome OrderMerge::func_AcceptInsert(const QByteArray& page, const QString& statusSet, int pageNo) {
    try {
        pugi::xml_document doc;
        if (!doc.load_buffer(page.constData(), size_t(page.size()), pugi::parse_default, pugi::encoding_utf8))
            return Outcome::Malformed;
        const QString code = GetDocReturnCode(doc);
        if (code != QLatin1String("1")) {
            failure_ = code;
            return Outcome::Refused;
        }
        const pugi::xml_node service = doc.child("Mirelo").child("Service");
        const QStringList returned = SplitText(kFieldSep, attr(service.child("Return"), "Value"));
        if (service.child("Return").attribute("Value") && !returned.isEmpty()) {
            heldStamp_ = stampOf(returned.at(0));
            haveStamp_ = true;
        }
        const pugi::xml_node data = service.child("Data");
        lastPage_ = SplitText(kFieldSep, attr(data, "HasMore")).value(0).toUpper() == QLatin1String("N");
        // Only an incremental reply can say nothing changed: a full load follows an emptied
        // raw view, which it must fill even when the server's second has not moved on.
        if (pageNo == 1 && haveStamp_ && !state_.changeStamp.isEmpty() && heldStamp_ == state_.previousStamp)
            return Outcome::Unchanged;
        for (pugi::xml_node list = data.child("List"); list; list = list.next_sibling("List"))
            mergeRow(QByteArrayView(list.attribute("Value").value()), statusSet);
        return Outcome::Merged;
    } catch (const std::exception&) {
        state_.changeStamp.clear();
        return Outcome::Failed;
    }
}

void OrderMerge::mergeRow(QByteArrayView text, const QString& statusSet) {
    try {
        if (fieldEnd(text, 0) == text.size())
            return;   // fewer than two fields
        const QString orderNo = fieldOf(text, 0);
        const QString statusText = fieldOf(text, 4);
        int at = model_.rawIndexOf(orderNo);
        if (at >= 0 && !statusInSet(statusText, statusSet)) {
            model_.removeRaw(orderNo);
            model_.removeVisible(orderNo);
            return;
        }
        if (at < 0) {
            model_.appendRaw(orderNo);
            at = int(model_.rawOrders().size()) - 1;
        }
        RawOrder& raw = model_.rawOrders()[size_t(at)];
        if (!takeFields(raw, text))
            return;
        const QStringList& row = raw.fields;
        bool isNumber = false;
        const int status = statusText.toInt(&isNumber);
        raw.orderNo = orderNo;
        raw.status = isNumber ? status : 1;
        raw.cardApproval = row.value(88);
        raw.sharedCall = isSharedCall(row, userType_, hdCode_, brCode_) ? QStringLiteral("Y") : QStringLiteral("N");
        raw.read = QStringLiteral("1");
    } catch (const std::exception&) {
        // A row that cannot be read is skipped; the others still merge.
    }
}

void OrderMerge::commit() {
    if (!haveStamp_)
        return;
    state_.changeStamp = heldStamp_;
    if (!heldStamp_.isEmpty())
        state_.previousStamp = heldStamp_;
}
