#include "orders/board/order_search.h"

#include "core/link/envelope.h"
#include "core/session/user_info.h"
#include "orders/board/board_model.h"

#include <pugixml.hpp>

#include <QRegularExpression>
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

bool statusInSet(const QString& code, const QString& setWithLeadingComma) {
    return setWithLeadingComma.contains(QLatin1Char(',') + code + QLatin1Char(','));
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
    call.pageSize(500).timeout(kSearchTimeoutMs).dump(QStringLiteral("main_search")).rawPages();
    return call;
}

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
    try {
        pugi::xml_document doc;
        if (!ParseXmlPage(page, doc))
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
        if (pageNo == 1 && haveStamp_ && heldStamp_ == state_.previousStamp)
            return Outcome::Unchanged;
        for (pugi::xml_node list = data.child("List"); list; list = list.next_sibling("List"))
            mergeRow(attr(list, "Value"), statusSet);
        return Outcome::Merged;
    } catch (const std::exception&) {
        state_.changeStamp.clear();
        return Outcome::Failed;
    }
}

void OrderMerge::mergeRow(const QString& text, const QString& statusSet) {
    try {
        const QStringList row = SplitText(kFieldSep, text);
        if (row.size() < 2)
            return;
        const QString& orderNo = row.at(0);
        int at = model_.rawIndexOf(orderNo);
        if (at >= 0 && !statusInSet(row.value(4), statusSet)) {
            model_.removeRaw(orderNo);
            model_.removeVisible(orderNo);
            return;
        }
        if (at < 0) {
            model_.appendRaw(orderNo);
            at = int(model_.rawOrders().size()) - 1;
        }
        RawOrder& raw = model_.rawOrders()[size_t(at)];
        if (raw.whole == text)
            return;
        bool isNumber = false;
        const int status = row.value(4).toInt(&isNumber);
        raw.orderNo = orderNo;
        raw.status = isNumber ? status : 1;
        raw.cardApproval = row.value(88);
        raw.sharedCall = isSharedCall(row, userType_, hdCode_, brCode_) ? QStringLiteral("Y") : QStringLiteral("N");
        raw.read = QStringLiteral("1");
        raw.whole = text;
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
