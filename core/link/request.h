#pragma once
// The one request helper: a screen names the procedure, sets its values by the names its wire
// schema gives them, states the page size and the time-out, and reads the rows by column name.
#include "core/link/request_sender.h"
#include "core/session/message_box.h"
#include "core/wire/proc_schema.h"
#include "core/wire/wire_row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

// What a refused page is shown after: the receive-error text, then the server's code.
inline const QString kReceiveError = QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n");

// Shown instead of sending a value that holds a control character the frame cannot carry.
inline const QString kControlCharRefused =
    QStringLiteral("입력값에 사용할 수 없는 제어문자가 들어 있어 요청을 보내지 않았습니다.");

using Row = QStringList;
using Rows = QList<Row>;

class ProcCall {
public:
    // A call of the procedure as its schema declares it (WireNameError when none does): the
    // placeholder count is the schema's and every value is set by name, in any order; the
    // request goes out in the schema's order and refuses to be built while a value is unset.
    explicit ProcCall(const ProcSchema& schema);
    explicit ProcCall(const QString& proc) : ProcCall(procSchema(proc)) {}
    // The named value; "│" inside it is removed so it cannot shift the values after it.
    ProcCall& set(QAnyStringView name, const QString& value);
    // The named value, masked in every dump and trace line.
    ProcCall& setSecret(QAnyStringView name, const QString& value);
    // A value the caller holds as several fields (an address): each field cleaned and set to
    // the input of the same place in names; names left over are sent empty, and more fields
    // than names is a WireNameError.
    ProcCall& setFields(const QStringList& names, const QStringList& fields);
    // The last input as a block of items: each cleaned of "│" and "," and followed by ","
    // instead of "│" (the rider editor's money and account block).
    ProcCall& setCommaItems(QAnyStringView name, const QStringList& items);
    const ProcSchema* schema() const { return schema_; }
    // The value set for the named input, as it goes out.
    QString value(QAnyStringView name) const { return values_.value(schema_->input(name)); }

    ProcCall& pageSize(int rows);
    ProcCall& timeout(int ms);
    ProcCall& dump(const QString& name);       // "C:\1\" + name + ".txt" and "_recv.txt"
    ProcCall& dump(const QString& name, const QString& replyName); // a reply dump named otherwise
    ProcCall& noReplyDump();                   // replies that carry secrets are never dumped
    ProcCall& login();                         // frame code "C001"
    ProcCall& malformedNotice(const QString& text, const QString& category);
    ProcCall& silentMalformed();               // a page that is not XML ends the exchange without a box
    ProcCall& stopAtBadPage();                 // screens that expect a single page stop at a refusal
    // The text put before the server's code and message when a page is refused.
    ProcCall& refusalPrefix(const QString& prefix);
    // The category a refused page is shown in; QMLXE unless the screen says otherwise.
    ProcCall& refusalCategory(const QString& category);
    ProcCall& quiet();                         // background work: failures to the daily log, no box
    ProcCall& rawPages();                      // the caller reads the pages itself (result.pageTexts)
    // The same as their UTF-8 bytes (result.pageBytes), for replies too large to turn into
    // text only for the caller's parser to turn back.
    ProcCall& rawBytes();
    // The caller reads each page itself, parsed, as it arrives (large replies: no text kept).
    // It must show nothing while the reply comes in: the link is busy until it is whole.
    ProcCall& eachPage(PageVisitor visit);
    // The rows handed to take as UTF-8 while the pages come in, in order, instead of collected
    // into the result (which then holds none): lists of thousands of rows that the caller packs
    // from their bytes, where each would be made into texts only to be turned back. Taken are the
    // rows the result would hold: those of every page read with return code "1" up to the page
    // the reading stops at. Failures are told as ever, once the reply is whole.
    ProcCall& eachRow(std::function<void(std::string_view row)> take);
    // One message slot instead of a box per failure: an empty page leaves noDataText there, a
    // page that does not parse or is refused leaves its text, a later one replacing an earlier
    // one; every page is still read and the slot is shown once at the end.
    ProcCall& collectFailures(const QString& noDataText);
    // With collectFailures(): the slot is left in result.collected for the caller to show once
    // its own work after the reply is done.
    ProcCall& leaveCollected();

    QString requestText() const;               // what goes on the wire
    QString maskedRequestText() const;         // what dumps and traces may show
    const QString& proc() const { return schema_->proc; }

    friend struct ProcRunner;

private:
    QString valueText(bool masked) const;

    void setAt(int place, const QString& value, bool secret, bool commaBlock);
    void checkAllSet() const;

    const ProcSchema* schema_;   // never null: a call is built from its schema
    QList<bool> isSet_;        // which inputs a value was set for
    QStringList values_;
    QList<bool> secret_;
    QList<bool> commaBlock_;   // the value carries its own separators
    int pageSize_ = 500;
    int timeoutMs_ = 20000;
    QString dumpName_;
    QString replyDumpName_;
    bool dumpReply_ = true;
    bool login_ = false;
    QString malformedText_;
    QString malformedCategory_ = kBoxInfo;
    bool silentMalformed_ = false;
    bool stopAtBadPage_ = false;
    QString refusalPrefix_ = kReceiveError;
    QString refusalCategory_ = kBoxError;
    bool quiet_ = false;
    bool rawPages_ = false;
    bool rawBytes_ = false;
    PageVisitor eachPage_;
    std::function<void(std::string_view)> eachRow_;
    bool collectFailures_ = false;
    bool leaveCollected_ = false;
    QString noDataText_;
};

struct ProcResult {
    bool sent = false;          // SendRequest returned true
    bool ok = false;            // sent, and every page parsed with return code "1"
    bool malformed = false;     // a page was not XML (an empty line of a failed read included)
    QString failure;            // code + " : " + message of the first refused page
    int pages = 0;
    Rows rows;
    QStringList pageTexts;      // the pages as received, with rawPages()
    QList<QByteArray> pageBytes; // the pages as received, with rawBytes()
    QString collected;          // the slot's text as shown at the end, with collectFailures()
    LinkFailure linkFailure;    // set when the link refused the request or lost it midway
    bool held = false;          // the link took no request now (a reconnect or its box is under way)
    const ProcSchema* schema = nullptr;   // the call's schema, to read the rows by name

    // Nothing came back because of the link, not of the server: it reconnects by itself (or
    // ends the program), so a timed caller simply tries again on its next turn.
    bool lostWithLink() const { return held || linkFailure.isSet(); }

    // The rows read by column name (WireNameError for a call made without a schema).
    WireRows named() const { return WireRows(wireSchema(), rows); }
    WireRow row(qsizetype i) const { return WireRow(wireSchema(), rows.at(i)); }
    const ProcSchema& wireSchema() const {
        if (!schema)
            throw WireNameError("a reply read by name from a call made without a schema");
        return *schema;
    }
};

// The receive-error box's text for a request the link could not carry: the link's error
// number and text follow when it gave them.
QString receiveErrorText(const ProcResult& result);

ProcResult RunProc(const ProcCall& call);

// Reads already received pages as the caller pattern says (exposed for tests and benchmarks).
ProcResult ReadPages(const QStringList& pages, const ProcCall& call);

// Writes a debug dump "C:\1\" + name + ".txt" (only where the debug folder exists); a dump that
// cannot be written never stops the caller. For requests sent without the helper.
void WriteDebugDump(const QString& name, const QString& text);

// Removes the separator from inside a free-text value.
QString cleanFieldText(const QString& text);
