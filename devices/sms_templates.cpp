/*
 * Moves SMS templates between the pages and the server as numbered column pairs, "switch" plus
 * number and "memo" plus number. On a load, each reply row goes through parseSmsTemplateRow, which
 * fills both pages with readPairs; on a save, setPairs writes the same column names from one page
 * and runSave sends the call and reports the outcome. Both directions take their numbers from
 * rowNumber and their customer rows from customerRowsOf, so a change there alters reading and
 * writing together. The two owners differ in procedure, code column, customer rows and message
 * texts.
 */
#include "devices/sms_templates.h"

#include "core/files/daily_log.h"
#include "core/link/request.h"
#include "core/text/codepage.h"

namespace {

const QString kYes = QStringLiteral("Y");

QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// The rows of the customer page each owner's read and writes carry, by row index (0 = 01).
QList<int> customerRowsOf(SmsOwner owner) {
    // A store's list leaves out index 5 but keeps 6, so row 07 sits in the same array slot for
    // both owners.
    return owner == SmsOwner::Branch ? QList<int>{0, 1, 2, 3, 4, 5, 6} : QList<int>{0, 1, 2, 3, 4, 6};
}

// A template row's number on the wire ("01" for index 0, "21" for the first sender row).
QString rowNumber(int index, bool sender) {
    // Customer index 6 gives 6 + 1 = "07"; sender index 5 gives 5 + 21 = "26".
    return QStringLiteral("%1").arg(index + (sender ? 21 : 1), 2, 10, QLatin1Char('0'));
}

// Fills templates from the (switch, memo) columns of the given rows.
template <size_t N>
void readPairs(const WireRow& c, const QList<int>& rows, std::array<SmsTemplate, N>& out, bool sender) {
    for (int row : rows) {
        const QString n = rowNumber(row, sender);
        // Only an exact "Y" switches a row on; an empty or other value reads as off. Slots whose
        // index is not listed keep their defaults.
        out[size_t(row)] = {c[QStringLiteral("switch") + n] == kYes, c[QStringLiteral("memo") + n]};
    }
}

// A save's dump name and the text shown when no reply page came back.
struct SaveTexts {
    const char* dump;
    const char* noPage;
};

// The counterpart of readPairs. rows must reach the highest listed index, as nothing here checks
// the bounds.
void setPairs(ProcCall& call, const SmsTemplate* rows, const QList<int>& indexes, bool sender) {
    for (int i : indexes) {
        const QString n = rowNumber(i, sender);
        call.set(QStringLiteral("switch") + n, yn(rows[i].on)).set(QStringLiteral("memo") + n, rows[i].text);
    }
}

bool runSave(ProcCall call, const SaveTexts& p) {
    call.dump(QLatin1String(p.dump)).stopAtBadPage().refusalPrefix(QString());
    const ProcResult r = RunProc(call);
    if (!r.sent)
        return false;
    // A malformed page is kept out of this branch, so the no-page text is not shown for it and the
    // result comes from r.ok.
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QString::fromUtf8(p.noPage), kBoxError);
        return false;
    }
    if (r.ok)
        ShowMessageBox(QStringLiteral("정상적으로 저장되었습니다."), kBoxError);
    return r.ok;
}

} // namespace

std::optional<QString> withSmsToken(const QString& memo, const QString& caption) {
    const QString result = memo + QLatin1Char('%') + caption + QLatin1Char('%');
    // The limit counts CP949 bytes, not characters, and a Hangul syllable takes two. With a
    // caption of 4 bytes the token adds 6, so a memo of 84 bytes still fits at 90 and one of 85 is
    // turned down.
    if (cp949::byteCount(result) > kSmsMemoBytes)
        return std::nullopt;
    return result;
}

const ProcSchema& smsTemplateSchema(SmsOwner owner) {
    return procSchema(owner == SmsOwner::Branch ? u"SP_CSC_0904_GET_BR_SMS_CFG" : u"SP_CSC_0902_GET_ST_SMS_CFG");
}

std::optional<SmsTemplateRow> parseSmsTemplateRow(const WireRow& c) {
    SmsTemplateRow row;
    // One value, whether or not the separator follows it, as every value of a row is followed.
    if (c.size() <= 1 || (c.size() == 2 && c.fields().constLast().isEmpty())) {
        row.clear = true;
        return row;
    }
    // The owner is told from the row's own layout: a schema with the column sendTime06 is read as
    // a branch row.
    const bool branch = c.schema().hasColumn(u"sendTime06");
    // Every column of the layout is read.
    if (c.size() < c.schema().columns.size())
        return std::nullopt;
    readPairs(c, customerRowsOf(branch ? SmsOwner::Branch : SmsOwner::Store), row.customer.rows, false);
    // Only the first two characters count, so "16:00" sets the flag and any other value, even an
    // empty one, leaves it false.
    if (branch)
        row.customer.sendAt16 = c[u"sendTime06"].left(2) == QLatin1String("16");
    readPairs(c, {0, 1, 2, 3, 4, 5}, row.sender.rows, true);
    if (!branch)
        row.cardAlarms = std::array<QString, 2>{c[u"cardApproval"], c[u"cardCancel"]};
    return row;
}

std::optional<QList<SmsTemplateRow>> loadSmsTemplates(SmsOwner owner, const QString& code) {
    if (code.isEmpty())
        return std::nullopt;
    const bool branch = owner == SmsOwner::Branch;
    ProcCall call(smsTemplateSchema(owner));
    call.set(branch ? u"brCode" : u"stCode", code)
        .dump(branch ? QStringLiteral("cust_sms_br_cfg") : QStringLiteral("cust_sms_st_cfg"))
        .stopAtBadPage()
        .refusalPrefix(QString());
    const ProcResult r = RunProc(call);
    if (!r.sent)
        return std::nullopt;
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(branch ? QStringLiteral("지사 고객 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n")
                              : QStringLiteral("가맹점 고객 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"),
                       kBoxError);
        return std::nullopt;
    }
    QList<SmsTemplateRow> rows;
    for (const WireRow columns : r.named()) {
        std::optional<SmsTemplateRow> row = parseSmsTemplateRow(columns);
        if (!row) {
            // What came before the short row stays on the page.
            WriteDailyLog(QStringLiteral("loadSmsTemplates: short row of %1 columns").arg(columns.size()));
            break;
        }
        rows.append(*row);
    }
    // Rows read before a failure are still returned. A good reply without rows gives an empty
    // list, which callers must tell apart from nullopt.
    if (!r.ok && rows.isEmpty())
        return std::nullopt;
    return rows;
}

bool saveCustomerSms(SmsOwner owner, const QString& code, const CustomerSmsPage& page) {
    if (code.isEmpty())
        return false;
    if (owner == SmsOwner::Branch) {
        ProcCall call(QStringLiteral("SP_CSC_0903_PUT_BR_SMS_CFG"));
        call.set(u"brCode", code);
        setPairs(call, page.rows.data(), customerRowsOf(owner), false);
        // Written so that parseSmsTemplateRow, which looks for a leading "16", reads the same
        // choice back.
        call.set(u"sendTime06", page.sendAt16 ? QStringLiteral("16:00") : QStringLiteral("14:00"));
        return runSave(call, {"put_cust_sms_br_cfg", "지사 고객 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"});
    }
    ProcCall call(QStringLiteral("SP_CSC_0901_PUT_ST_SMS_CFG"));
    call.set(u"stCode", code);
    setPairs(call, page.rows.data(), customerRowsOf(owner), false);
    return runSave(call, {"put_cust_sms_st_cfg", "가맹점 고객 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"});
}

bool saveSenderSms(SmsOwner owner, const QString& code, const SenderSmsPage& page) {
    if (code.isEmpty())
        return false;
    const bool branch = owner == SmsOwner::Branch;
    ProcCall call(branch ? QStringLiteral("SP_CSC_0906_PUT_BR_SMS_CFG_BR") : QStringLiteral("SP_CSC_0905_PUT_ST_SMS_CFG_ST"));
    call.set(branch ? u"brCode" : u"stCode", code);
    // Both owners send the same six sender rows, numbered 21 to 26.
    setPairs(call, page.rows.data(), {0, 1, 2, 3, 4, 5}, true);
    return runSave(call, branch ? SaveTexts{"put_br_sms_br_cfg", "지사 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"}
                                : SaveTexts{"put_store_sms_st_cfg",
                                             "가맹점 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"});
}
