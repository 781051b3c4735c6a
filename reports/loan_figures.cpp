/*
 * Turns reply rows of the store-loan procedures into grid cells, and ticked grid rows back into
 * request texts. Amounts go from text to whole hundredths through hundredthsOf, are added there,
 * and are rounded to won or written as text last. The request sums and texts read their values
 * from the raw reply columns kept behind the shown ones. Detail and grant requests fetch the raw
 * page texts first and then parse them one by one, so a refused page does not stop the reading of
 * the next.
 */
#include "reports/loan_figures.h"

#include "core/grid/list_search.h"
#include "core/link/envelope.h"
#include "core/text/number_text.h"
#include "reports/settlement_rules.h"

#include <QRegularExpression>
#include <cmath>

// Code n stands at index n - 1, so reordering the names would mislabel the replies.
const QStringList g_ServiceKindNames = {QStringLiteral("주문대행"), QStringLiteral("배달대행"),
                                        QStringLiteral("퀵서비스"), QStringLiteral("주문+배달")};

namespace loans {

namespace {

// A lendable sale's hidden reply column in the request grid.
int saleColumn(const ListGridModel& model, QAnyStringView column) {
    return model.rawColumn(lendableSaleSchema().column(column));
}

QString won(const QString& text) { return QString::number(wonOf(hundredthsOf(text))); }
// An amount kept exactly, for grids whose footers add the rows before rounding.
QString exact(const QString& text) { return amountUnitsText(amountUnitsOrZero(text)); }

// Reserves one hidden column per reply field behind the shown ones; saleColumn depends on this for
// fields such as the log number and the fee.
ListGridSpec withRaw(ListGridSpec spec, const ProcSchema& reply) {
    spec.rawColumns = int(reply.columns.size());
    return spec;
}

QString orderNumberOf(const WireRow& r) { return orderNumberText(r[u"orderNumber"], r[u"subNumber"]); }

} // namespace

const ProcSchema& approvalSchema() { return procSchema(u"PKG_ZOD_03_LOAN.SP_GET_CARD_DPST"); }
const ProcSchema& lendableSaleSchema() { return procSchema(u"PKG_ZOD_03_LOAN.SP_GET_CARD_SALE"); }
const ProcSchema& loanDaySchema() { return procSchema(u"PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN_DAY"); }
const ProcSchema& loanDetailSchema() { return procSchema(u"PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN"); }

QString serviceKindName(const QString& code) {
    bool ok = false;
    const int kind = code.trimmed().toInt(&ok);
    if (!ok)
        return g_ServiceKindNames.at(0);
    // The range is tested before the index is used: code 4 reads index 3, while 0 or 5 gives an
    // empty text.
    return kind >= 1 && kind <= g_ServiceKindNames.size() ? g_ServiceKindNames.at(kind - 1) : QString();
}

QString orderNumberText(const QString& number, const QString& subNumber) {
    return subNumber == QLatin1String("0") ? number : number + QLatin1Char('-') + subNumber;
}

qint64 hundredthsOf(const QString& text) {
    // Read as decimal digits, never through a double: 0.1 + 0.2 must stay 30 hundredths.
    static const QRegularExpression number(QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?$"));
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    const QRegularExpressionMatch m = number.match(t);
    // The pattern also matches an empty text, a lone sign or a lone point, so at least one digit
    // is required here. The limit of 15 whole digits keeps the multiplication by 100 inside 64
    // bits.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()) || m.captured(2).size() > 15)
        return 0;
    const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
    const QString fraction = m.captured(3);
    // The fraction is padded on the right, so .5 counts as 50 hundredths and not 5.
    qint64 cents = whole * 100 + QStringView(fraction).left(2).toString().leftJustified(2, QLatin1Char('0')).toLongLong();
    // The third decimal alone decides the rounding, and the carry may reach the whole part: 0.995
    // gives 99, then 100. The sign follows afterwards, so -0.125 becomes -13.
    if (fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5'))
        ++cents;
    return m.captured(1) == QLatin1String("-") ? -cents : cents;
}

qint64 wonOf(qint64 hundredths) {
    // Works on the magnitude because integer division cuts toward zero: 150 gives 200 / 100 = 2
    // and -150 gives -2, while 149 gives 1.
    const qint64 magnitude = (std::llabs(hundredths) + 50) / 100;
    return hundredths < 0 ? -magnitude : magnitude;
}

QString hundredthsText(qint64 hundredths, bool grouped) {
    // The sign is written separately, since -50 / 100 is 0 and would lose it; this way -50 reads
    // -0.50.
    const qint64 magnitude = std::llabs(hundredths);
    const QString whole = grouped ? groupedNumber(magnitude / 100) : QString::number(magnitude / 100);
    return (hundredths < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

ListGridSpec approvalGridSpec() {
    using C = ListColumn;
    ListGridSpec spec;
    spec.columns = {C::text(QStringLiteral("카드매출승인일시"), 140),
                    C::text(QStringLiteral("접수순번"), 80),
                    C::text(QStringLiteral("서비스종류"), 80),
                    C::text(QStringLiteral("카드사"), 90),
                    C::text(QStringLiteral("승인번호"), 90),
                    C::money(QStringLiteral("카드승인금액"), 100).sum(),
                    C::money(QStringLiteral("카드가맹점수수료"), 110).sum(),
                    C::money(QStringLiteral("카드승인입금예정액"), 120).sum(),
                    C::text(QStringLiteral("카드승인금액입금일"), 120),
                    C::money(QStringLiteral("카드승인금액입금액"), 120).sum(),
                    C::money(QStringLiteral("미입금액"), 100).sum()};
    return withRaw(spec, approvalSchema());
}

// Position alone ties these cells to approvalGridSpec's columns, so both must change together; the
// other spec and row pairs below work the same way.
QStringList approvalRow(const WireRow& r) {
    return {r[u"approvedAt"],        orderNumberOf(r),          serviceKindName(r[u"serviceKind"]),
            r[u"cardCompany"],       r[u"approvalNo"],          exact(r[u"amount"]),
            exact(r[u"fee"]),        exact(r[u"dueAmount"]),    r[u"paidOn"],
            exact(r[u"paidAmount"]), exact(r[u"unpaidAmount"])};
}

ListGridSpec requestGridSpec() {
    using C = ListColumn;
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {C::text(QStringLiteral("접수시간"), 130), C::text(QStringLiteral("순번"), 70),
                    C::text(QStringLiteral("서비스종류"), 80), C::text(QStringLiteral("카드승인시간"), 130),
                    C::money(QStringLiteral("카드금액"), 90),  C::text(QStringLiteral("카드사"), 90),
                    C::text(QStringLiteral("카드승인번호"), 100)};
    return withRaw(spec, lendableSaleSchema());
}

QStringList requestRow(const WireRow& r) {
    return {r[u"acceptedAt"],  orderNumberOf(r),   serviceKindName(r[u"serviceKind"]), r[u"approvedAt"],
            won(r[u"amount"]), r[u"cardCompany"], r[u"approvalNo"]};
}

ListGridSpec historyGridSpec() {
    using C = ListColumn;
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {C::text(QStringLiteral("카드매출승인일"), 100),  C::money(QStringLiteral("카드승인금액"), 100),
                    C::text(QStringLiteral("대출신청일"), 100),      C::money(QStringLiteral("대출신청금액"), 100),
                    C::money(QStringLiteral("대출상환예정금액"), 120), C::text(QStringLiteral("대출상환시작일"), 110),
                    C::money(QStringLiteral("대출상환금액"), 100),   C::money(QStringLiteral("대출미상환금액"), 110),
                    C::text(QStringLiteral("대출상환종료일"), 110)};
    return withRaw(spec, loanDaySchema());
}

QStringList historyRow(const WireRow& r) {
    // Kept in hundredths so that the sum and the difference below are rounded once, at the end:
    // 100.40 lent with 0.20 interest is 10060 and shows 101, where rounding both first would show
    // 100.
    const qint64 lent = hundredthsOf(r[u"loanAmount"]);
    return {r[u"approvalDay"],
            won(r[u"amount"]),
            r[u"loanDay"],
            QString::number(wonOf(lent)),
            QString::number(wonOf(lent + hundredthsOf(r[u"interest"]))),
            r[u"firstRepaidOn"],
            won(r[u"repaidAmount"]),
            QString::number(wonOf(lent - hundredthsOf(r[u"repaidAmount"]))),
            r[u"lastRepaidOn"]};
}

ListGridSpec loanDetailGridSpec() {
    using C = ListColumn;
    ListGridSpec spec;
    spec.columns = {C::text(QStringLiteral("접수시간"), 130),     C::text(QStringLiteral("순번"), 70),
                    C::text(QStringLiteral("서비스종류"), 80),    C::text(QStringLiteral("카드승인시간"), 130),
                    C::money(QStringLiteral("카드승인금액"), 100), C::text(QStringLiteral("카드사"), 90),
                    C::text(QStringLiteral("카드승인번호"), 100), C::text(QStringLiteral("대출신청일"), 100),
                    C::money(QStringLiteral("대출신청금액"), 100), C::text(QStringLiteral("대출상환일"), 100),
                    C::money(QStringLiteral("대출상환원금"), 100), C::text(QStringLiteral("대출이자(0.2%)가정"), 130),
                    C::money(QStringLiteral("대출상환금액"), 100)};
    return withRaw(spec, loanDetailSchema());
}

QStringList loanDetailRow(const WireRow& r) {
    return {r[u"acceptedAt"],
            orderNumberOf(r),
            serviceKindName(r[u"serviceKind"]),
            r[u"approvedAt"],
            won(r[u"amount"]),
            r[u"cardCompany"],
            r[u"approvalNo"],
            r[u"loanDay"],
            won(r[u"loanAmount"]),
            r[u"repaidOn"],
            won(r[u"repaidPrincipal"]),
            hundredthsText(hundredthsOf(r[u"interest"]), true),
            won(r[u"repaidWithInterest"])};
}

// Adds the hidden loan amounts, not the card amounts on screen; with nothing ticked the result is
// 0.
qint64 loanableHundredths(const ListGridModel& model) {
    qint64 sum = 0;
    for (int record : model.checkedRecords())
        sum += hundredthsOf(model.value(record, saleColumn(model, u"loanAmount")));
    return sum;
}

LoanRequestTexts loanRequestTexts(const ListGridModel& model) {
    LoanRequestTexts texts;
    const QString comma = QStringLiteral(",");
    // In the grid's row order, as the user sees them.
    for (int row = 0; row < model.rowCount(); ++row) {
        const int record = model.recordOfRow(row);
        if (!model.isChecked(record))
            continue;
        // The nth items of the three texts belong to the same sale, so the texts must grow
        // together. Amounts go ungrouped, because a grouping comma would look like the end of an
        // item: fees of 12.5 and 3 become "12.50,3.00,".
        texts.logNos += model.value(record, saleColumn(model, u"logNo")) + comma;
        texts.fees += hundredthsText(hundredthsOf(model.value(record, saleColumn(model, u"fee")))) + comma;
        texts.amounts += hundredthsText(hundredthsOf(model.value(record, saleColumn(model, u"loanAmount")))) + comma;
        ++texts.count;
    }
    return texts;
}

QString detailRefusal(int rowCount, const QString& store, const QString& fromText,
                      const QString& toText) {
    // A count such as 730 means the last page of 500 came short, so nothing more can follow; 0 and
    // 1000 go on to the next checks.
    if (rowCount > 0 && rowCount % 500 != 0)
        return kNoMoreRows;
    if (store.trimmed().isEmpty())
        return QStringLiteral("가맹점이 선택되지 않았습니다.");
    if (!settle::isValidDayText(fromText) || !settle::isValidDayText(toText))
        return QStringLiteral("조회일이 잘못되었습니다.");
    return QString();
}

DetailPaging::Start DetailPaging::begin(const QString& store, const QString& from, const QString& to,
                                        int rowCount) {
    const QString key = store + kFieldSep + from + kFieldSep + to + kFieldSep;
    // Unchanged criteria with 500 rows give offset 500 and no restart. The key is stored here,
    // before the request goes out, so a second call for the same search with rows still in the
    // grid would no longer report the restart.
    if (key != lastSearchKey_ || rowCount == 0) {
        lastSearchKey_ = key;
        return {0, true};
    }
    return {rowCount, false};
}

DetailPages readDetailPages(const QStringList& pages, const ProcCall& call, const QString& noDataText) {
    DetailPages out;
    out.sent = true;
    if (pages.isEmpty()) {
        out.collected = noDataText;
        return out;
    }
    ProcCall reader = call;
    reader.collectFailures(QString()).leaveCollected();
    for (const QString& text : pages) {
        const ProcResult page = ReadPages({text}, reader);
        if (!page.collected.isEmpty()) {
            // This text stays even when later pages are good, so rows and a message can come back
            // together; a later refusal replaces it.
            out.collected = page.collected;
            continue;
        }
        if (page.rows.isEmpty()) {
            out.noMoreRows = true;
            break;
        }
        for (const Row& row : page.rows) {
            // Leaves the inner loop only: rows already taken stay, and the next page is still
            // read.
            if (row.size() <= 1)
                break;
            out.rows.append(row);
        }
    }
    return out;
}

// Fetches the pages unparsed, then reads them under the original call. An unsent request returns
// with sent false and no text, which tells it apart from an empty reply carrying noDataText.
DetailPages RunDetailProc(const ProcCall& call, const QString& noDataText) {
    ProcCall raw = call;
    const ProcResult received = RunProc(raw.rawPages());
    if (!received.sent)
        return {};
    return readDetailPages(received.pageTexts, call, noDataText);
}

GrantReply readGrantPages(const QStringList& pages, const ProcCall& call, const QString& noDataText,
                          const QString& successText) {
    GrantReply out;
    out.sent = true;
    out.slot = noDataText;
    ProcCall reader = call;
    reader.collectFailures(QString()).leaveCollected();
    for (const QString& text : pages) {
        const ProcResult page = ReadPages({text}, reader);
        const bool ok = page.collected.isEmpty();
        // Once a page was good, granted stays true, while slot follows the last page: a good page
        // and then a refused one leave granted true beside the refusal's text. Success must
        // therefore be read from granted, not from the text.
        out.granted = out.granted || ok;
        out.slot = ok ? successText : page.collected;
    }
    return out;
}

GrantReply RunGrantProc(const ProcCall& call, const QString& noDataText, const QString& successText) {
    ProcCall raw = call;
    const ProcResult received = RunProc(raw.rawPages());
    if (!received.sent)
        return {};
    return readGrantPages(received.pageTexts, call, noDataText, successText);
}

} // namespace loans
