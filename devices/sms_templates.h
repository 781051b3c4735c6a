#pragma once
// The SMS templates the server sends on order events, kept per branch (users other than store
// users) or per store: the customer page (rows 01 to 07) and the store or branch page (rows 21
// to 26), each row a switch and a text of at most 90 CP949 bytes. This client only loads and
// saves them.
#include "core/wire/wire_row.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

constexpr int kSmsMemoBytes = 90;

// The memo with the token "%caption%" appended, or nothing when that passes 90 bytes.
std::optional<QString> withSmsToken(const QString& memo, const QString& caption);

struct SmsTemplate {
    bool on = false;
    QString text;
    bool operator==(const SmsTemplate&) const = default;
};
struct CustomerSmsPage {
    std::array<SmsTemplate, 7> rows; // 01 .. 07; a store has no row 06
    bool sendAt16 = false;           // row 06's send time: 16시 or 14시
    bool operator==(const CustomerSmsPage&) const = default;
};
struct SenderSmsPage {
    std::array<SmsTemplate, 6> rows; // 21 .. 26
    bool operator==(const SenderSmsPage&) const = default;
};

enum class SmsOwner { Branch, Store };

// One row of a template read: both pages, and for a store its two card alarm flags.
struct SmsTemplateRow {
    bool clear = false; // a row of one column: the page of the mode is emptied
    CustomerSmsPage customer;
    SenderSmsPage sender;
    std::optional<std::array<QString, 2>> cardAlarms; // store rows: approval, cancel
};

// The read procedure of an owner's templates, whose columns the rows are read by.
const ProcSchema& smsTemplateSchema(SmsOwner owner);
// A reply row by its column layout; nothing for a row of more than one column that lacks
// columns of the layout.
std::optional<SmsTemplateRow> parseSmsTemplateRow(const WireRow& columns);

// The owner's templates (proc_BrSmsCfgLoad / proc_StSmsCfgLoad); the rows to apply in order,
// nothing when the page is to stay as it is: an empty code, a request not sent, no reply page
// (the owner's no-data text is shown), or a malformed or refused reply without a good row (the
// request helper tells the user).
std::optional<QList<SmsTemplateRow>> loadSmsTemplates(SmsOwner owner, const QString& code);

// The saves of the two pages; true when the server took them ("정상적으로 저장되었습니다." shown).
bool saveCustomerSms(SmsOwner owner, const QString& code, const CustomerSmsPage& page);
bool saveSenderSms(SmsOwner owner, const QString& code, const SenderSmsPage& page);
