#include "devices/sms_templates.h"

#include "core/files/daily_log.h"
#include "core/link/request.h"
#include "core/text/codepage.h"

namespace {

const QString kYes = QStringLiteral("Y");

QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// The rows of the customer page each owner's read and writes carry, by row index (0 = 01).
QList<int> customerRowsOf(SmsOwner owner) {
    return owner == SmsOwner::Branch ? QList<int>{0, 1, 2, 3, 4, 5, 6} : QList<int>{0, 1, 2, 3, 4, 6};
}

// Fills templates from pairs of columns (switch, text) starting at column first.
template <size_t N>
int readPairs(const QStringList& c, int column, const QList<int>& rows, std::array<SmsTemplate, N>& out,
              int sendTimeAfter = -1, bool* sendAt16 = nullptr) {
    for (int row : rows) {
        out[size_t(row)] = {c.at(column) == kYes, c.at(column + 1)};
        column += 2;
        if (row == sendTimeAfter) {
            *sendAt16 = c.at(column).left(2) == QLatin1String("16");
            ++column;
        }
    }
    return column;
}

// A save's dump name and the text shown when no reply page came back.
struct SaveTexts {
    const char* dump;
    const char* noPage;
};

void addPairs(ProcCall& call, const SmsTemplate* rows, const QList<int>& indexes) {
    for (int i : indexes)
        call.add(yn(rows[i].on)).add(rows[i].text);
}

bool runSave(ProcCall call, const SaveTexts& p) {
    call.dump(QLatin1String(p.dump)).stopAtBadPage().refusalPrefix(QString());
    const ProcResult r = RunProc(call);
    if (!r.sent)
        return false;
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
    if (cp949::byteCount(result) > kSmsMemoBytes)
        return std::nullopt;
    return result;
}

std::optional<SmsTemplateRow> parseSmsTemplateRow(SmsOwner owner, const QStringList& c) {
    SmsTemplateRow row;
    // One value, whether or not the separator follows it, as every value of a row is followed.
    if (c.size() <= 1 || (c.size() == 2 && c.at(1).isEmpty())) {
        row.clear = true;
        return row;
    }
    const bool branch = owner == SmsOwner::Branch;
    if (c.size() < (branch ? 28 : 27))
        return std::nullopt;
    int column = readPairs(c, 1, customerRowsOf(owner), row.customer.rows, branch ? 5 : -1,
                           &row.customer.sendAt16);
    column = readPairs(c, column, {0, 1, 2, 3, 4, 5}, row.sender.rows);
    if (!branch)
        row.cardAlarms = std::array<QString, 2>{c.at(column), c.at(column + 1)};
    return row;
}

std::optional<QList<SmsTemplateRow>> loadSmsTemplates(SmsOwner owner, const QString& code) {
    if (code.isEmpty())
        return std::nullopt;
    const bool branch = owner == SmsOwner::Branch;
    ProcCall call(branch ? QStringLiteral("SP_CSC_0904_GET_BR_SMS_CFG") : QStringLiteral("SP_CSC_0902_GET_ST_SMS_CFG"), 5);
    call.add(code)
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
    for (const Row& columns : r.rows) {
        std::optional<SmsTemplateRow> row = parseSmsTemplateRow(owner, columns);
        if (!row) {
            // What came before the short row stays on the page.
            WriteDailyLog(QStringLiteral("loadSmsTemplates: short row of %1 columns").arg(columns.size()));
            break;
        }
        rows.append(*row);
    }
    if (!r.ok && rows.isEmpty())
        return std::nullopt;
    return rows;
}

bool saveCustomerSms(SmsOwner owner, const QString& code, const CustomerSmsPage& page) {
    if (code.isEmpty())
        return false;
    if (owner == SmsOwner::Branch) {
        ProcCall call(QStringLiteral("SP_CSC_0903_PUT_BR_SMS_CFG"), 20);
        call.add(code);
        addPairs(call, page.rows.data(), customerRowsOf(owner));
        call.add(page.sendAt16 ? QStringLiteral("16:00") : QStringLiteral("14:00"));
        return runSave(call, {"put_cust_sms_br_cfg", "지사 고객 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"});
    }
    ProcCall call(QStringLiteral("SP_CSC_0901_PUT_ST_SMS_CFG"), 17);
    call.add(code);
    addPairs(call, page.rows.data(), customerRowsOf(owner));
    return runSave(call, {"put_cust_sms_st_cfg", "가맹점 고객 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"});
}

bool saveSenderSms(SmsOwner owner, const QString& code, const SenderSmsPage& page) {
    if (code.isEmpty())
        return false;
    const bool branch = owner == SmsOwner::Branch;
    ProcCall call(branch ? QStringLiteral("SP_CSC_0906_PUT_BR_SMS_CFG_BR") : QStringLiteral("SP_CSC_0905_PUT_ST_SMS_CFG_ST"),
                  17);
    call.add(code);
    addPairs(call, page.rows.data(), {0, 1, 2, 3, 4, 5});
    return runSave(call, branch ? SaveTexts{"put_br_sms_br_cfg", "지사 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"}
                                : SaveTexts{"put_store_sms_st_cfg",
                                             "가맹점 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"});
}
