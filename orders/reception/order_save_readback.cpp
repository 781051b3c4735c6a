#include "orders/reception/order_save_readback.h"

#include "core/session/user_info.h"
#include "orders/reception/order_wire.h"

namespace {

QSet<QString> g_givenOrderNos;

const QString kSearchProc = QStringLiteral("SP_CSC_0201_V_20140124");
const QString kGoneCode = QStringLiteral("-2");
constexpr int kSinceSlackSeconds = 2;

// The server's answer that it has no such order: "-2", alone or with its words.
bool goneCode(const QString& failure) {
    return failure == kGoneCode || failure.startsWith(kGoneCode + QLatin1Char(' '));
}

// The business day of a moment, as the board asks for it: today from 09:00, else yesterday.
QDate businessDay(const QDateTime& at) { return at.time().hour() < 9 ? at.date().addDays(-1) : at.date(); }

enum class Held { Whole, Missing, Unknown };

// Whether the server holds order i whole: its goods lines as the plan sends them.
Held goodsHeld(const SavePlan& plan, int order, const QString& orderNo, const ReadBackContext& context) {
    const ProcResult read = context.run(goodsListLoadCall(kGoodsListProc, orderNo, context.userId).quiet());
    if (!read.sent || read.malformed)
        return Held::Unknown;
    if (!read.ok)
        return goneCode(read.failure) ? Held::Missing : Held::Unknown;
    QStringList planned;
    for (const PlannedGoodsLine& line : plan.goodsLines)
        if (line.order == order)
            planned.append(line.item.goodsCode);
    QStringList stored;
    for (const WireRow row : read.named())
        stored.append(row[u"goodsCode"]);
    if (stored == planned)
        return Held::Whole;
    // A save lands whole or not at all: an order without any of its lines is one whose save
    // never ended, which goes with the connection that was saving it.
    return stored.isEmpty() ? Held::Missing : Held::Unknown;
}

// The number of the user's order that the unanswered request stored, when exactly one of the
// orders changed since the save began can be it; empty when none is, nullopt when it cannot be
// told.
std::optional<QString> lostOrderNumber(const SavePlan& plan, const SaveProgress& progress, int order,
                                       const ReadBackContext& context) {
    const QDateTime since = context.since.addSecs(-kSinceSlackSeconds);
    const QDate day = businessDay(context.since);
    ProcCall search(kSearchProc);
    search.set(u"userLevel", g_UserInfo.UserType)
        .set(u"hdCode", g_UserInfo.HdCode)
        .set(u"brCode", g_UserInfo.BrCode)
        .set(u"userRecordCode", QString())
        .set(u"serviceKinds", QStringLiteral("1,2,3,4,"))
        .set(u"statuses", plan.orders.at(order).status + QLatin1Char(','))
        .set(u"changeStamp", since.toString(QStringLiteral("yyyyMMddHHmmss")))
        .set(u"searchKind", QString())
        .set(u"searchText", QString())
        .set(u"startDate", day.toString(QStringLiteral("yyyyMMdd")))
        .set(u"endDate", day.addDays(1).toString(QStringLiteral("yyyyMMdd")))
        .set(u"ownerId", context.userId)
        .set(u"stCode", g_UserInfo.StCode)
        .set(u"userId", context.userId)
        .set(u"selBrCode", QString())
        .set(u"cardOnly", QStringLiteral("N"))
        .set(u"selHdCode", QString())
        .set(u"creditOnly", QStringLiteral("N"));
    const ProcResult found = context.run(search.quiet());
    if (!found.ok)
        return std::nullopt;
    QStringList candidates;
    for (const WireRow row : found.named()) {
        const QString no = row[u"orderNo"];
        const QDateTime accepted =
            QDateTime::fromString(row[u"firstAcceptTime"].left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // An order of an earlier save: its number was given to it, or it was accepted before
        // this try began.
        if (no.isEmpty() || orderNumberGivenBefore(no) || progress.orderNos.contains(no) ||
            row[u"counsellorId"] != context.userId || row[u"status"] != plan.orders.at(order).status ||
            row[u"serviceKind"] != plan.orders.at(order).serviceKind || (accepted.isValid() && accepted < since))
            continue;
        if (!candidates.contains(no))
            candidates.append(no);
    }
    if (candidates.size() > 1)
        return std::nullopt;
    return candidates.value(0);
}

} // namespace

bool orderNumberGivenBefore(const QString& orderNo) { return g_givenOrderNos.contains(orderNo); }
void noteOrderNumberGiven(const QString& orderNo) {
    if (!orderNo.isEmpty())
        g_givenOrderNos.insert(orderNo);
}
void forgetOrderNumber(const QString& orderNo) { g_givenOrderNos.remove(orderNo); }
QSet<QString> givenOrderNumbers() { return g_givenOrderNos; }
void setGivenOrderNumbers(const QSet<QString>& numbers) { g_givenOrderNos = numbers; }

SaveReadBack readBackSave(const SavePlan& plan, SaveProgress& progress, int lostOrder, const ReadBackContext& context) {
    const int orders = int(plan.orders.size());
    progress.orderNos.resize(orders);
    progress.goodsTried.resize(orders);
    progress.goodsDone.resize(orders);
    bool unknown = false;
    if (lostOrder >= 0 && lostOrder < orders && progress.orderNos.at(lostOrder).isEmpty()) {
        const std::optional<QString> number = lostOrderNumber(plan, progress, lostOrder, context);
        if (!number) {
            unknown = true;
        } else if (!number->isEmpty()) {
            progress.orderNos[lostOrder] = *number;
            noteOrderNumberGiven(*number);
            // The first order of a save links the others to itself.
            if (lostOrder == 0)
                progress.link = *number;
        }
    }
    bool whole = true;
    for (int order = 0; order < orders; ++order) {
        const QString orderNo = progress.orderNos.at(order);
        if (orderNo.isEmpty()) {
            whole = false;
            continue;
        }
        if (progress.goodsDone.at(order))
            continue;
        switch (goodsHeld(plan, order, orderNo, context)) {
        case Held::Whole:
            progress.goodsDone[order] = true;
            break;
        case Held::Missing:
            // Gone, or going, with the link: sent again whole on the next try.
            forgetOrderNumber(orderNo);
            progress.orderNos[order].clear();
            progress.goodsTried[order] = false;
            if (order == 0)
                progress.link = QStringLiteral("0");
            whole = false;
            break;
        case Held::Unknown:
            unknown = true;
            whole = false;
            break;
        }
    }
    if (whole && !unknown)
        return SaveReadBack::Stored;
    return unknown ? SaveReadBack::Unknown : SaveReadBack::NotStored;
}

QString readBackText(SaveReadBack outcome) {
    switch (outcome) {
    case SaveReadBack::Stored:
        return kSavedThoughReplyLost;
    case SaveReadBack::NotStored:
        return kNotSavedReplyLost;
    case SaveReadBack::Unknown:
        break;
    }
    return kSaveUnknownReplyLost;
}
