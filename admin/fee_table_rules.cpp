/*
 * Checks what was typed for a fee band, turns the fields into named request values, and turns
 * reply rows into grid records, without touching a window. The checks have to come first: the
 * functions that build values do not repeat them. A refusal is a non-empty text and an empty one
 * lets the band go. The tables of one family run the same functions and differ only in a
 * definition object, built once and shared by reference. A reply row that cannot be read throws
 * FeeRowError, which is left to the caller.
 */
#include "admin/fee_table_rules.h"

#include "admin/store_record.h"
#include "core/text/number_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace fees {

namespace {

const QString kHoursPaired = QStringLiteral("시간은 모두 입력하거나 모두입력하지 않아야 합니다.\r\n");
const QString kKmPaired = QStringLiteral("거리범위는 모두 입력하거나 모두입력하지 않아야 합니다.\r\n");
const QString kSomethingGiven =
    QStringLiteral("시간범위 또는 거리범위 또는 도착지명 중 \r\n반드시 한가지는 입력해야 합니다.\r\n");
const QString kBadHourFrom = QStringLiteral("시작시간(00~23)이 잘못되었습니다.\r\n");
const QString kBadHourTo = QStringLiteral("종료시간(00~23)이 잘못되었습니다.\r\n");
const QString kBadKmText = QStringLiteral("거리는 소수점 1자리까지의 숫자로 입력해야 합니다.\r\n");
const QString kKmOrder = QStringLiteral("거리범위의 시작은 끝보다 작아야 합니다.\r\n");

// The text is read as a number, so "7" and "07" both pass although the message shows two digits.
// An empty text does not convert and fails like "24" or "7.5".
bool validHour(const QString& text) {
    bool ok = false;
    const int hour = text.toInt(&ok);
    return ok && hour >= 0 && hour <= 23;
}

// The values must follow the field order of TariffForm: all seven are strings, so a swap would
// still compile. The checks and the request values both work on such a copy, so " 7 " is judged
// and sent alike.
TariffForm trimmed(const TariffForm& f) {
    return {f.hourFrom.trimmed(), f.hourTo.trimmed(), f.kmFrom.trimmed(), f.kmTo.trimmed(),
            f.dest.trimmed(),     f.fee.trimmed(),    f.surchargeFee.trimmed()};
}

// Expects trimmed fields, since a lone blank would count as given. Comparing the two isEmpty()
// results catches a half-filled pair from either side: "9" with nothing fails, while both or
// neither pass.
TariffRefusal pairedRefusal(const TariffForm& f) {
    if (f.hourFrom.isEmpty() != f.hourTo.isEmpty())
        return {kHoursPaired};
    if (f.kmFrom.isEmpty() != f.kmTo.isEmpty())
        return {kKmPaired};
    // The fees are not looked at, so a form that holds nothing but a fee is refused here.
    if (f.kmFrom.isEmpty() && f.kmTo.isEmpty() && f.hourFrom.isEmpty() && f.hourTo.isEmpty() && f.dest.isEmpty())
        return {kSomethingGiven};
    return {};
}

// Stricter than the pairing check before it: two empty hours agree as a pair but are refused here.
// The hours are not compared with each other, so 22 to 3 passes as a range over midnight.
TariffRefusal hourRefusal(const TariffForm& f) {
    if (!validHour(f.hourFrom))
        return {kBadHourFrom, TariffFocus::HourFrom};
    if (!validHour(f.hourTo))
        return {kBadHourTo, TariffFocus::HourTo};
    return {};
}

// A km field as its caption asks: digits with one decimal place at most.
bool validKm(const QString& text) {
    // "3" and "3.5" match; "3.55", ".5", "-1" and "1,000" do not. The pattern is static so that it
    // is built once and not for each field.
    static const QRegularExpression km(QStringLiteral("^[0-9]+(\\.[0-9])?$"));
    return km.match(text).hasMatch();
}

// A band's distance range runs upwards; its fees read as amounts within the money bound.
TariffRefusal rangeAndFeeRefusal(const TariffForm& f) {
    if (!f.kmFrom.isEmpty() && (!validKm(f.kmFrom) || !validKm(f.kmTo)))
        return {kBadKmText};
    // Equal ends are refused too: 1.5 to 1.5 stops here, 1.5 to 1.6 goes on.
    if (!f.kmFrom.isEmpty() && f.kmFrom.toDouble() >= f.kmTo.toDouble())
        return {kKmOrder};
    // The fees are tested one by one so that the refusal can name the field to focus.
    if (!store::readsAsAmount(f.fee))
        return {store::kAmountNotNumber, TariffFocus::Fee};
    if (!store::readsAsAmount(f.surchargeFee))
        return {store::kAmountNotNumber, TariffFocus::Surcharge};
    // No focus is set, because moneyPastBound does not tell which amount went over. When it
    // returns an empty text the whole refusal is empty, which means the band is accepted.
    return {moneyPastBound({f.fee, f.surchargeFee})};
}

// Throws where plainHour would give 0, so that an unreadable hour in a reply does not show up as a
// midnight band. The range is not checked: a 24 in the reply is shown as 24.
int wholeHour(const QString& text) {
    bool ok = false;
    const int hour = text.trimmed().toInt(&ok);
    if (!ok)
        throw FeeRowError(QStringLiteral("hour '%1' is not a whole number").arg(text));
    return hour;
}

} // namespace

QString wholeWon(const QString& text) { return store::wholeAmountText(text); }

// llround() rounds halves away from zero, so an amount of 1500.5 is shown as 1,501.
QString groupedWon(const QString& text) { return groupedNumber(qint64(std::llround(store::amountOf(text)))); }

// The bound itself is allowed: 999,999,999 passes and 1,000,000,000 does not. A double holds whole
// numbers of this size exactly, so the comparison loses nothing.
QString moneyPastBound(const QStringList& amounts) {
    for (const QString& a : amounts)
        if (store::amountOf(a) > double(kMaxMoney))
            return kMoneyPastBound;
    return {};
}

// remove() changes the string it is called on, hence the copy. "1,500" gives 1500, while "", "abc"
// and "1500.5" all give 0, so a caller that must tell a real zero from a bad text has to check the
// text beforehand.
qint64 wholeOrZero(const QString& text) {
    bool ok = false;
    const qint64 v = QString(text).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// ---- tariff tables ----

const TariffTableDef& storeTariffTable() {
    // Filled by position in the field order of TariffTableDef. Everything after the kind is a
    // string, so a field added or moved in the struct shifts the texts here and in the branch
    // table without a compile error.
    static const TariffTableDef def{
        TariffKind::Store,
        QStringLiteral("대행료 설정"),
        QStringLiteral("대행료"),
        QStringLiteral("할증배달대행료"),
        QStringLiteral("추가"),
        QStringLiteral("SP_CSC_0320_GET_ST_CHARGE_LIST"),
        QStringLiteral("br_st_Charge_list"),
        QStringLiteral("br_st_Charge_list_recv"),
        QStringLiteral("가맹점의 요금 정보를 불러오는데 실패하였습니다.\r\n"),
        QStringLiteral("SP_CSC_0319_V_20130903"),
        QStringLiteral("br_st_Charge_Insert"),
        QString(),
        QStringLiteral("가맹점의 요금 정보를 저장하는데 실패하였습니다.\r\n"),
        QStringLiteral("SP_CSC_0329_DEL_ST_CHARGE_INFO"),
        QStringLiteral("br_st_Charge_Insert"),
        QStringLiteral("가맹점의 요금 정보를 삭제하는데 실패하였습니다.\r\n"),
        QStringLiteral("선택된 요금정보가 없습니다.\r\n"),
    };
    return def;
}

const TariffTableDef& branchTariffTable() {
    // Unlike the store table, this one has a prefix for a refused add.
    static const TariffTableDef def{
        TariffKind::Branch,
        QStringLiteral("퀵서비스봉사료설정"),
        QStringLiteral("봉사료"),
        QStringLiteral("할증봉사료"),
        QStringLiteral("저장"),
        QStringLiteral("SP_CSC_0340_GET_BR_CHARGE_LIST"),
        QStringLiteral("br_quick_Charge_list"),
        QStringLiteral("br_st_quick_list_recv"),
        QStringLiteral("지사의 퀵서비스 요금 정보를 불러오는데 실패하였습니다.\r\n"),
        QStringLiteral("SP_CSC_0341_PUT_BR_CHARGE_INFO"),
        QStringLiteral("br_Charge_Insert"),
        kSaveFailed,
        QStringLiteral("요금 정보를 저장하는데 실패하였습니다.\r\n"),
        QStringLiteral("SP_CSC_0342_DEL_BR_CHARGE_INFO"),
        QStringLiteral("br_Charge_Delete"),
        // The branch table's delete has no text of its own for an empty reply; it says what
        // the store table says, for the branch.
        QStringLiteral("지사의 요금 정보를 삭제하는데 실패하였습니다.\r\n"),
        QStringLiteral("지사의 선택된 요금정보가 없습니다.\r\n"),
    };
    return def;
}

// The first check that fails decides the message, so the user sees one at a time. Pairing must
// stay first because the distance check relies on it. Owner codes are not asked for, unlike in
// tariffAddRefusal.
TariffRefusal tariffBandRefusal(const TariffForm& form) {
    const TariffForm f = trimmed(form);
    if (TariffRefusal r = pairedRefusal(f))
        return r;
    if (TariffRefusal r = hourRefusal(f))
        return r;
    return rangeAndFeeRefusal(f);
}

TariffRefusal tariffAddRefusal(const TariffTableDef& def, const TariffForm& form, const QString& brCode,
                               const QString& stCode) {
    const TariffForm f = trimmed(form);
    if (TariffRefusal r = pairedRefusal(f))
        return r;
    // The two tables test the owner codes at different points, and that decides which message
    // wins. With no branch code and a start hour of 25, the branch table reports the missing
    // branch here, while the store table reports the hour first.
    if (def.kind == TariffKind::Branch && brCode.isEmpty())
        return {kNoBranchInfo};
    if (TariffRefusal r = hourRefusal(f))
        return r;
    // The store table needs both codes, since tariffAddValues sends both for it.
    if (def.kind == TariffKind::Store) {
        if (brCode.isEmpty())
            return {kNoBranchInfo};
        if (stCode.isEmpty())
            return {kNoStoreInfo};
    }
    return rangeAndFeeRefusal(f);
}

// toInt() gives 0 for a text it cannot read, so an unchecked hour would go out as midnight. The
// hour check must have passed before this is used for a request.
QString plainHour(const QString& text) { return QString::number(text.trimmed().toInt()); }

// hoursOfRangeText cuts this text by position, so the layout and the two-digit padding cannot
// change without it. The end hour counts in full: 3 is shown as 03:59.
QString hourRangeText(int from, int to) {
    return QStringLiteral("%1:00 ~ %2:59").arg(from, 2, 10, QLatin1Char('0')).arg(to, 2, 10, QLatin1Char('0'));
}

// In "22:00 ~ 03:59" offset 0 gives "22" and offset 8 gives "03". An empty text still returns two
// entries, so a caller can index both.
QStringList hoursOfRangeText(const QString& range) {
    if (range.isEmpty())
        return {QString(), QString()};
    return {range.mid(0, 2), range.mid(8, 2)};
}

QStringList tariffGridRecord(const WireRow& reply) {
    if (!reply.has(u"surchargeFee"))
        throw FeeRowError(QStringLiteral("tariff row of %1 columns").arg(reply.size()));
    // TariffColumns is the last name in the enum and so equals the number of columns, 7. The list
    // is given that size at once because the cells are set by index and not appended.
    QStringList record(TariffColumns);
    record[TcHours] = hourRangeText(wholeHour(reply[u"hourFrom"]), wholeHour(reply[u"hourTo"]));
    record[TcDest] = reply[u"destName"];
    record[TcKmFrom] = reply[u"kmFrom"];
    record[TcKmTo] = reply[u"kmTo"];
    record[TcFee] = groupedWon(reply[u"fee"]);
    record[TcKey] = reply[u"tariffKey"];
    record[TcSurcharge] = groupedWon(reply[u"surchargeFee"]);
    return record;
}

namespace {

// The band's own values, as the add and the change send them.
NamedValues tariffBandValues(const TariffForm& f) {
    // Hours lose a leading zero and fees their separators, but distances go as typed, because the
    // km check has already held them to plain digits.
    return {{QStringLiteral("kmFrom"), f.kmFrom},
            {QStringLiteral("kmTo"), f.kmTo},
            {QStringLiteral("hourFrom"), plainHour(f.hourFrom)},
            {QStringLiteral("hourTo"), plainHour(f.hourTo)},
            {QStringLiteral("destName"), f.dest},
            {QStringLiteral("fee"), wholeWon(f.fee)},
            {QStringLiteral("surchargeFee"), wholeWon(f.surchargeFee)}};
}

} // namespace

NamedValues tariffAddValues(const TariffTableDef& def, const TariffForm& form, const QString& brCode,
                            const QString& stCode, const QString& userId) {
    NamedValues values{{QStringLiteral("brCode"), brCode}};
    // Only the store request gets a store code; for the branch table the stCode argument is
    // ignored.
    if (def.kind == TariffKind::Store)
        values.append({QStringLiteral("stCode"), stCode});
    values += tariffBandValues(trimmed(form));
    values.append({QStringLiteral("userId"), userId});
    return values;
}

// Sends neither owner codes nor a user id: the key is what tells which band is changed.
NamedValues tariffChangeValues(const TariffForm& form, const QString& key) {
    NamedValues values = tariffBandValues(trimmed(form));
    values.append({QStringLiteral("tariffKey"), key});
    return values;
}

// ---- store charge bands ----


const BandMemberDef& surchargeBands() {
    // The lambda lets the fields be set by name while the finished definition stays const; it runs
    // on the first call only.
    static const BandMemberDef def = [] {
        BandMemberDef d;
        d.className = QStringLiteral("Tfrm_CMPN16");
        d.caption = QStringLiteral("상품요금할증료설정");
        d.bandLabel = QStringLiteral("상품요금(이상~이하)");
        d.bandNote = QStringLiteral("(중복가능)");
        d.amount1Label = QStringLiteral("할증금액");
        d.amount2Label = QStringLiteral("할증퍼센트");
        d.amount2Percent = true;
        d.fromName = QStringLiteral("amountFrom");
        d.toName = QStringLiteral("amountTo");
        d.amount1Name = QStringLiteral("surchargeWon");
        d.amount2Name = QStringLiteral("surchargePercent");
        // The columns copy the wire names at this moment, so fromName, toName and the amount names
        // have to be set above. The percentage is not grouped because grouping reads whole numbers
        // and would show "2.5" as 0.
        d.columns = {{QStringLiteral("상품요금시작금액"), d.fromName, true},
                     {QStringLiteral("상품요금종료금액"), d.toName, true},
                     {QStringLiteral("할증금액"), d.amount1Name, true},
                     {QStringLiteral("할증퍼센트"), d.amount2Name, false}};
        d.amount2Column = 3;
        d.listProc = QStringLiteral("SP_CSC_0339_GET_ST_C_ADD_LIST");
        d.listDump = QStringLiteral("store_goods_add__Charge_list");
        d.listNoData = QStringLiteral("가맹점의 요금 정보를 불러오는데 실패하였습니다.");
        d.addCaption = QStringLiteral("저장");
        d.checkRangeEmpty = QStringLiteral("상품요금범위를 입력해야 합니다.");
        d.checkRangeOrder = QStringLiteral("상품요금범위 시작은 끝보다 같거나 작을 수 없습니다.");
        d.checkAmountEmpty = QStringLiteral("할증금액을 입력해야 합니다.");
        d.addProc = QStringLiteral("SP_CSC_0337_V_20131118");
        d.addDump = QStringLiteral("store_goods_addcharge_Insert");
        d.addNoData = QStringLiteral("가맹점의 요금 정보를 저장하는데 실패하였습니다.");
        d.changeProc = QStringLiteral("SP_CSC_0338_V_20131118");
        d.changeDump = QStringLiteral("store_goods_addcharge_Delete");
        d.noSelection = QStringLiteral("선택된 요금정보가 없습니다.");
        d.changeNoDataPrefix = QStringLiteral("가맹점의 요금 정보를 ");
        return d;
    }();
    return def;
}

const BandMemberDef& supportBands() {
    // The member with a single amount: amount2Name stays empty and amount2Column stays -1, and
    // bandRequestValues then leaves the second amount out.
    static const BandMemberDef def = [] {
        BandMemberDef d;
        d.className = QStringLiteral("Tfrm_CMPN19");
        d.caption = QStringLiteral("봉사료 지원금 설정");
        d.bandLabel = QStringLiteral("요금구간(이상~이하)");
        d.amount1Label = QStringLiteral("지원금");
        d.fromName = QStringLiteral("amountFrom");
        d.toName = QStringLiteral("amountTo");
        d.amount1Name = QStringLiteral("supportWon");
        d.columns = {{QStringLiteral("요금시작금액"), d.fromName, true},
                     {QStringLiteral("요금종료금액"), d.toName, true},
                     {QStringLiteral("지원금액"), d.amount1Name, true}};
        d.listProc = QStringLiteral("SP_CSC_0374_GET_ST_SUPP_LIST");
        d.listEmptySecond = true;
        d.listDump = QStringLiteral("store_work_support charge_list");
        d.listNoData = QStringLiteral("가맹점의 봉사료 지원금 정보를 불러오는데 실패하였습니다.");
        d.addCaption = QStringLiteral("추가");
        d.checkRangeEmpty = QStringLiteral("요금구간 범위를 입력해야 합니다.");
        d.checkRangeOrder = QStringLiteral("요금구간의 시작은 끝보다 같거나 작을 수 없습니다.");
        d.checkAmountEmpty = QStringLiteral("지원금을 입력해야 합니다.");
        d.addProc = QStringLiteral("SP_CSC_0372_PUT_ST_SUPP_CHARGE");
        d.addDump = QStringLiteral("store_service_charge_Insert");
        d.addNoData = QStringLiteral("봉사료지원금 정보를 입력하는데 실패하였습니다.");
        d.hasModify = true;
        d.changeProc = QStringLiteral("SP_CSC_0373_MOD_ST_SUPP_CHARGE");
        d.changeDump = QStringLiteral("store_work_support_charge_mod");
        d.noSelection = QStringLiteral("선택된 지원금 정보가 없습니다.");
        d.changeNoDataPrefix = QStringLiteral("가맹점의 봉사료 지원금 정보를 ");
        return d;
    }();
    return def;
}

const BandMemberDef& adminBands() {
    static const BandMemberDef def = [] {
        BandMemberDef d;
        d.className = QStringLiteral("Tfrm_CMPN20");
        d.caption = QStringLiteral("배달가맹점 관리비설정");
        d.bandLabel = QStringLiteral("월건수(이상~이하)");
        d.amount1Label = QStringLiteral("월관리비");
        d.amount2Label = QStringLiteral("하루 제한 건수");
        d.amount2Note = QStringLiteral("(0은 사용안함)");
        d.fromName = QStringLiteral("countFrom");
        d.toName = QStringLiteral("countTo");
        d.amount1Name = QStringLiteral("monthlyFee");
        d.amount2Name = QStringLiteral("dailyLimit");
        // The daily limit is a count and not a percentage, so it is grouped like the fee, sent as
        // a whole number and held to the money bound.
        d.columns = {{QStringLiteral("월건수시작범위"), d.fromName, true},
                     {QStringLiteral("월건수종료범위"), d.toName, true},
                     {QStringLiteral("월관리비"), d.amount1Name, true},
                     {QStringLiteral("하루제한건수"), d.amount2Name, true}};
        d.amount2Column = 3;
        d.listProc = QStringLiteral("SP_CSC_0353_GET_ST_DVRY_LIST");
        d.listDump = QStringLiteral("store_admin_Charge_list");
        d.listNoData = QStringLiteral("가맹점의 관리비 정보를 불러오는데 실패하였습니다.");
        d.addCaption = QStringLiteral("추가");
        d.checkRangeEmpty = QStringLiteral("월건수범위를 입력해야 합니다.");
        d.checkRangeOrder = QStringLiteral("월건수범위는 시작은 끝보다 같거나 작을 수 없습니다.");
        d.checkAmountEmpty = QStringLiteral("월관리비를 입력해야 합니다.");
        d.addProc = QStringLiteral("SP_CSC_0354_PUT_ST_DVRY_CHARGE");
        d.addDump = QStringLiteral("store_admin_Insert");
        d.addNoData = QStringLiteral("가맹점의 관리비 설정을 입력하는데 실패하였습니다.");
        d.changeProc = QStringLiteral("SP_CSC_0355_MOD_ST_DVRY_CHARGE");
        d.changeDump = QStringLiteral("store_admin_delete");
        d.noSelection = QStringLiteral("선택된 요금정보가 없습니다.");
        d.changeNoDataPrefix = QStringLiteral("가맹점의 관리정보를 ");
        return d;
    }();
    return def;
}

// The text does not say which box failed. The second amount is tested for every member, also when
// it is a percentage.
QString bandUnreadable(const BandForm& form) {
    for (const QString& text : {form.from, form.to, form.amount1, form.amount2})
        if (!store::readsAsAmount(text))
            return store::kAmountNotNumber;
    return {};
}

QString bandAddRefusal(const BandMemberDef& def, const BandForm& form, const QString& stCode) {
    // Refuses only when both ends are blank. A single blank end counts as 0 in the comparison
    // further down.
    if (form.from.trimmed().isEmpty() && form.to.trimmed().isEmpty())
        return def.checkRangeEmpty;
    if (const QString unread = bandUnreadable(form); !unread.isEmpty())
        return unread;
    // Must follow the readability check, since wholeOrZero turns a bad text into 0. Separators do
    // not matter: "1,000" to "1000" is refused as equal.
    if (wholeOrZero(form.from) >= wholeOrZero(form.to))
        return def.checkRangeOrder;
    if (form.amount1.trimmed().isEmpty())
        return def.checkAmountEmpty;
    if (stCode.isEmpty())
        return kNoStoreInfo;
    // A percentage is not money, so an empty text stands in for it here.
    return moneyPastBound({form.from, form.to, form.amount1, def.amount2Percent ? QString() : form.amount2});
}

QStringList bandGridRecord(const BandMemberDef& def, const WireRow& reply) {
    // Compares with the column count of the reply's schema, so a row that lacks even its last
    // column is refused before a cell is read.
    if (reply.size() < reply.schema().columns.size())
        throw FeeRowError(QStringLiteral("%1 row of %2 columns").arg(def.className).arg(reply.size()));
    QStringList record;
    for (const BandGridColumn& c : def.columns)
        record.append(c.grouped ? groupedNumber(wholeOrZero(reply[c.reply])) : reply[c.reply]);
    // The key's index depends on the member: 3 with one amount, 4 with two.
    record.append(reply[u"bandKey"]);
    return record;
}

// The word is joined straight to the ending, so "삭제" gives "삭제하는데 실패하였습니다." with the code on the
// next line.
QString bandChangeRefusal(const QString& word, const QString& code) {
    return word + QStringLiteral("하는데 실패하였습니다.\r\n") + code;
}

QString bandChangeNoData(const BandMemberDef& def, const QString& word) {
    return def.changeNoDataPrefix + word + QStringLiteral("하는데 실패하였습니다.");
}

// The request's own input list drives the result, in its order. A value that the request does not
// name is left out, which lets the add and the change share this function.
NamedValues bandRequestValues(const BandMemberDef& def, const QString& proc, const BandForm& form,
                              const QString& stCode, const QString& key, const QString& userId,
                              const QString& flag) {
    // A percentage has its own conversion, because rounding to whole won would lose its decimals.
    const QString amount2 =
        def.amount2Percent ? store::percentAmountText(form.amount2) : wholeWon(form.amount2);
    const QList<std::pair<QString, QString>> known = {
        {QStringLiteral("stCode"), stCode},    {QStringLiteral("bandKey"), key},
        {QStringLiteral("userId"), userId},    {QStringLiteral("useFlag"), flag},
        {def.fromName, wholeWon(form.from)},   {def.toName, wholeWon(form.to)},
        {def.amount1Name, wholeWon(form.amount1)}};
    NamedValues values;
    // Each value the request names, the reserved ones empty; a name no rule gives is a fault.
    for (const QString& name : procSchema(proc).inputs) {
        if (name.startsWith(QLatin1String("spare"))) {
            values.append({name, QString()});
            continue;
        }
        // Handled apart from the known values because a member with one amount has no name for it.
        if (!def.amount2Name.isEmpty() && name == def.amount2Name) {
            values.append({name, amount2});
            continue;
        }
        const auto it = std::find_if(known.begin(), known.end(), [&name](const auto& k) { return k.first == name; });
        // Throwing here stops a request from going out with a value missing when a definition and
        // the schema disagree on a name.
        if (it == known.end())
            throw WireNameError(proc.toStdString() + ": no band value for \"" + name.toStdString() + '"');
        values.append(*it);
    }
    return values;
}

// ---- errand charges ----

QStringList errandGridRecord(const WireRow& reply) {
    // The code is the last cell of the record, so its presence is taken as the sign of a complete
    // row. The list below must keep the order of ErrandColumn.
    if (!reply.has(u"errandCode"))
        throw FeeRowError(QStringLiteral("errand row of %1 columns").arg(reply.size()));
    return {reply[u"errandName"], reply[u"description"], groupedWon(reply[u"charge"]), reply[u"errandCode"]};
}

} // namespace fees
