/*
 * Turns a procedure call's named values into one request, sends it and turns the reply pages into
 * a single result. The setters store each value at its schema place; running the call checks that
 * all are set, refuses control characters, asks the sender whether it can take a request and picks
 * a way to receive. Ordinarily each page is reduced to a summary as it arrives while its rows join
 * one shared list. Only once the reply is whole are the summaries judged in order, failures told
 * and surplus rows cut.
 */
#include "core/link/request.h"
#include "core/link/reply_rows.h"

#include "core/link/envelope.h"
#include "core/files/log.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request_sender.h"

#include <QFileInfo>
#include <vector>
#include <pugixml.hpp>

namespace {
// One fixed text for each secret, so a dump does not show its length either.
const QString kMask = QStringLiteral("****");

// C0 controls other than tab, CR and LF.
bool hasForbiddenControl(const QString& value) {
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n')
            return true;
    }
    return false;
}

// A quiet call's failed log write is swallowed so that background work goes on. The category
// counts only for the box.
void tell(const ProcCall& call, bool quiet, const QString& text, const QString& category) {
    Q_UNUSED(call);
    if (quiet) {
        try {
            WriteLog(text, g_DailyLogPath, 0);
        } catch (const LogWriteError&) {
        }
        return;
    }
    ShowMessageBox(text, category);
}
} // namespace

// What one page told, read as it arrived; what is shown for it waits until the reply is whole.
struct PageSummary {
    // True with readable false means XML without a return code: read() counts such a page but
    // still treats it as malformed.
    bool parsed = false;
    bool readable = false;   // parsed, with a return code
    QString code;
    // This page's rows in the shared list, end excluded. With eachRow_ the list stays empty and
    // only the difference of the two, the row count, has a meaning.
    qsizetype rowsBegin = 0;
    qsizetype rowsEnd = 0;
};

// Holds no state; as a friend of ProcCall it reads the call's settings directly.
struct ProcRunner {
    // Whether a page's rows stay in the result after the pages before it: read() drops the rows
    // from the page its reading stops at on.
    static bool rowsStayAfter(const std::vector<PageSummary>& before, const ProcCall& call) {
        // Collecting reads every page, so no page can cut off the rows of later ones.
        if (call.collectFailures_)
            return true;
        for (const PageSummary& page : before)
            if (!page.readable || (page.code != QLatin1String("1") && call.stopAtBadPage_))
                return false;
        return true;
    }

    // Must be called in page order, since it appends to both lists and judges a page by those
    // before it.
    static void summarize(const ParsedPage& page, Rows& rows, std::vector<PageSummary>& out, const ProcCall& call) {
        PageSummary s;
        // An empty range at the current end: after 500 rows both are 500, which is also where
        // read() cuts if reading stops at this page.
        s.rowsBegin = s.rowsEnd = rows.size();
        s.parsed = page.doc != nullptr;
        if (page.doc) {
            try {
                s.code = GetDocReturnCode(*page.doc);
                s.readable = true;
            } catch (const XmlReadError&) {
            }
        }
        if (s.readable && s.code == QLatin1String("1") && call.eachRow_) {
            // The rows go out as they are read; the page counts them for what read() asks.
            s.rowsBegin = s.rowsEnd = 0;
            // Rows handed out cannot be taken back, so this is decided beforehand. out holds only
            // the earlier pages here, as this one is added last.
            if (rowsStayAfter(out, call)) {
                ForEachReplyRow(*page.doc, [&](const char* value) {
                    call.eachRow_(std::string_view(value));
                    ++s.rowsEnd;
                });
            }
        } else if (s.readable && s.code == QLatin1String("1")) {
            ForEachReplyRow(*page.doc, [&rows](const char* value) {
                rows.append(SplitText(kFieldSep, QString::fromUtf8(value)));
            });
            s.rowsEnd = rows.size();
        }
        out.push_back(std::move(s));
    }

    // What an unreadable page is shown as. The empty line the link adds for a request it lost
    // is the link's failure, named as such: a malformed reply's notice would stop the poll and
    // the board's refresh as if the server had garbled it.
    static QString malformedText(const ProcCall& call, const LinkFailure& lost) {
        // A link failure comes before the caller's own malformed text.
        if (lost.isSet())
            return kReceiveError + QString::number(lost.code) + QStringLiteral(" : ") + lost.text;
        return call.malformedText_.isEmpty() ? kMalformedReply : call.malformedText_;
    }

    // Reads every page without stopping. collected keeps the last message while failure keeps the
    // first refusal: an empty page followed by a refused one leaves the refusal's text, the
    // reverse order leaves noDataText_, and ok is false in both cases. Unlike read(), pages counts
    // only pages with a return code.
    static ProcResult readCollected(std::vector<PageSummary>& pages, Rows& rows, const ProcCall& call,
                                    const LinkFailure& lost) {
        ProcResult result;
        result.sent = true;
        result.ok = true;
        const QString malformed = malformedText(call, lost);
        for (const PageSummary& page : pages) {
            if (!page.readable) {
                result.ok = false;
                result.malformed = true;
                result.collected = malformed;
                continue;
            }
            ++result.pages;
            if (page.code != QLatin1String("1")) {
                result.ok = false;
                if (result.failure.isEmpty())
                    result.failure = page.code;
                result.collected = page.code;
                continue;
            }
            if (page.rowsEnd == page.rowsBegin && !call.noDataText_.isEmpty())
                result.collected = call.noDataText_;
        }
        result.rows = std::move(rows);
        if (!result.collected.isEmpty() && !call.leaveCollected_)
            tell(call, call.quiet_, result.collected, kBoxError);
        return result;
    }

    // Judges the pages in order and tells each failure as it is met. An unreadable page ends the
    // reading; a refused one does so only with stopAtBadPage_, otherwise later pages still give
    // their rows and failure keeps the first refusal.
    static ProcResult read(std::vector<PageSummary>& pages, Rows& rows, const ProcCall& call,
                           const LinkFailure& lost = {}) {
        if (call.collectFailures_)
            return readCollected(pages, rows, call, lost);
        ProcResult result;
        result.sent = true;
        result.ok = true;
        const QString malformed = malformedText(call, lost);
        // Everything is kept unless reading stops early. With 500 rows, then a refused page under
        // stopAtBadPage_, then 20 rows, this falls from 520 to 500.
        qsizetype rowsKept = rows.size();
        for (const PageSummary& page : pages) {
            if (page.parsed)
                ++result.pages;   // a page that parses counts, with or without a return code
            if (!page.readable) {
                result.ok = false;
                result.malformed = true;
                // Silence concerns only the message; the result is marked malformed either way.
                if (!call.silentMalformed_)
                    tell(call, call.quiet_, malformed, call.malformedCategory_);
                rowsKept = page.rowsBegin;
                break;
            }
            if (page.code != QLatin1String("1")) {
                result.ok = false;
                if (result.failure.isEmpty())
                    result.failure = page.code;
                tell(call, call.quiet_, call.refusalPrefix_ + page.code, call.refusalCategory_);
                if (call.stopAtBadPage_) {
                    rowsKept = page.rowsBegin;
                    break;
                }
            }
        }
        // Rows of the pages after the one reading stopped at are not taken.
        if (rowsKept < rows.size())
            rows.resize(rowsKept);
        result.rows = std::move(rows);
        return result;
    }

    static ProcResult read(const QStringList& texts, const ProcCall& call, const LinkFailure& lost = {}) {
        std::vector<PageSummary> pages;
        Rows rows;
        for (const QString& text : texts) {
            // The document lasts for one turn of the loop, which is enough because the summary and
            // the rows copy what they keep.
            pugi::xml_document doc;
            summarize(ParsedPage{ParseXmlPage(text, doc) ? &doc : nullptr}, rows, pages, call);
        }
        return read(pages, rows, call, lost);
    }

    // The checks run from local to remote, so a call that is incomplete or holds a forbidden
    // character never reaches the sender.
    static ProcResult run(const ProcCall& call) {
        call.checkAllSet();
        QStringList secrets;
        for (qsizetype i = 0; i < call.values_.size(); ++i)
            if (call.secret_.at(i))
                secrets.append(call.values_.at(i));
        // Lives until run() returns, so it spans the dumps as well as the exchange.
        SecretScope scope(secrets);

        // Control characters would end the frame early on the other side or break its XML;
        // a value holding one is refused before anything goes out.
        for (const QString& value : call.values_) {
            if (hasForbiddenControl(value)) {
                tell(call, call.quiet_,
                     call.quiet_ ? kControlCharRefused + QStringLiteral(" [") + call.schema_->proc + QLatin1Char(']')
                                 : kControlCharRefused,
                     kBoxInfo);
                return {};
            }
        }
        RequestSender* sender = requestSender();
        // Nothing was sent and held stays false, which tells this case from a link that is busy.
        if (!sender)
            return {};
        if (!sender->canSend()) {
            ProcResult held;
            held.held = true;
            return held;
        }
        ProcResult result = exchange(call, sender);
        // Asked for after failed sends too, where the rest of the result is empty and this alone
        // can tell why.
        result.linkFailure = sender->lastLinkFailure();
        return result;
    }

    // Sends the call and reads its reply; the caller adds what the link says of a failure.
    static ProcResult exchange(const ProcCall& call, RequestSender* sender) {
        // Written before sending, so the request's dump exists even when the send fails.
        WriteDebugDump(call.dumpName_, call.maskedRequestText());
        int errorCode = 0;
        // The reply is joined for its dump only where dumps are written at all; callers that
        // read the texts themselves get them too. Everyone else takes rows from each page as
        // it is parsed and keeps no text.
        const bool dumpReply = call.dumpReply_ && !call.dumpName_.isEmpty() && QFileInfo(DebugDir()).isDir();
        // Bytes are taken directly only when no reply dump is due; otherwise the pages come as
        // text below and are turned back into UTF-8.
        if (call.rawBytes_ && !dumpReply) {
            ProcResult raw;
            if (!sender->SendRequestBytes(call.requestText(), raw.pageBytes, errorCode, call.login_, call.timeoutMs_))
                return {};
            raw.sent = true;
            raw.pages = int(raw.pageBytes.size());
            return raw;
        }
        if (!dumpReply && !call.rawPages_ && !call.rawBytes_) {
            std::vector<PageSummary> pages;
            Rows rows;
            // Runs while the reply is still coming in, so it only gathers; messages wait for
            // read() after the send returns.
            const PageVisitor visit = [&](const ParsedPage& page) {
                if (call.eachPage_)
                    call.eachPage_(page);
                else
                    summarize(page, rows, pages, call);
            };
            if (!sender->SendRequestPages(call.requestText(), visit, errorCode, call.login_, call.timeoutMs_))
                return {};
            if (call.eachPage_) {
                // ok and pages keep their defaults, since the visitor took the pages and no return
                // code was judged here.
                ProcResult taken;
                taken.sent = true;
                return taken;
            }
            return read(pages, rows, call, sender->lastLinkFailure());
        }
        // Reached for raw page texts or when a reply dump is due, both of which need the pages as
        // text.
        QStringList pages;
        if (!sender->SendRequest(call.requestText(), pages, errorCode, call.login_, call.timeoutMs_))
            return {};
        // With the dump name "abc" and no reply name, the reply goes to "abc_recv".
        if (dumpReply)
            WriteDebugDump(call.replyDumpName_.isEmpty() ? call.dumpName_ + QStringLiteral("_recv")
                                                         : call.replyDumpName_,
                           maskSecrets(pages.join(QStringLiteral("\r\n"))));
        if (call.rawPages_ || call.rawBytes_) {
            ProcResult raw;
            raw.sent = true;
            raw.pages = int(pages.size());
            // Bytes win when both raw forms were asked for.
            if (call.rawBytes_) {
                raw.pageBytes.reserve(pages.size());
                for (const QString& page : pages)
                    raw.pageBytes.append(page.toUtf8());
            } else {
                raw.pageTexts = pages;
            }
            return raw;
        }
        if (call.eachPage_) {
            for (const QString& text : pages) {
                // The document and its bytes last for this turn only, so a visitor must copy
                // whatever it keeps.
                pugi::xml_document doc;
                const QByteArray bytes = text.toUtf8();
                call.eachPage_(ParsedPage{ParseXmlPage(text, doc) ? &doc : nullptr, bytes});
            }
            ProcResult taken;
            taken.sent = true;
            return taken;
        }
        return read(pages, call, sender->lastLinkFailure());
    }
};

void WriteDebugDump(const QString& name, const QString& text) {
    // The default for a call that was given no dump name.
    if (name.isEmpty())
        return;
    try {
        WriteLog(text, debugDumpPath(name), 0);
    } catch (const LogWriteError&) {
        // A dump that cannot be written must not stop the request.
    }
}

QString cleanFieldText(const QString& text) {
    // Text without a separator is returned as it is; otherwise the separators are dropped, not
    // replaced, so "a│b" becomes "ab".
    if (!text.contains(kFieldSep))
        return text;
    QString s = text;
    s.remove(kFieldSep);
    return s;
}

// The four lists run parallel to the schema's inputs and share one index. Only the schema's
// address is kept, so the schema must outlive the call and its results.
ProcCall::ProcCall(const ProcSchema& schema)
    : schema_(&schema) {
    values_.resize(schema.inputs.size());
    secret_.fill(false, schema.inputs.size());
    commaBlock_.fill(false, schema.inputs.size());
    isSet_.fill(false, schema.inputs.size());
}

// Replaces the flags along with the value: a secret set again through set() is no longer masked.
// isSet_ is kept apart from values_ because an empty text is a valid value.
void ProcCall::setAt(int place, const QString& value, bool secret, bool commaBlock) {
    values_[place] = value;
    secret_[place] = secret;
    commaBlock_[place] = commaBlock;
    isSet_[place] = true;
}

ProcCall& ProcCall::set(QAnyStringView name, const QString& value) {
    setAt(schema_->input(name), cleanFieldText(value), false, false);
    return *this;
}

// Cleaned like any other value, so the secrets run() gathers match the values as they are joined
// into the request.
ProcCall& ProcCall::setSecret(QAnyStringView name, const QString& value) {
    setAt(schema_->input(name), cleanFieldText(value), true, false);
    return *this;
}

ProcCall& ProcCall::setFields(const QStringList& names, const QStringList& fields) {
    if (fields.size() > names.size())
        throw WireNameError(schema_->proc.toStdString() + ": more fields than the names given for them");
    // value() gives an empty text past the end: with three names and two fields the third input is
    // sent empty and still counts as set.
    for (qsizetype i = 0; i < names.size(); ++i)
        set(names.at(i), fields.value(i));
    return *this;
}

ProcCall& ProcCall::setCommaItems(QAnyStringView name, const QStringList& items) {
    const int place = schema_->input(name);
    // The block carries its own separators, so nothing may follow it.
    if (place != schema_->inputs.size() - 1)
        throw WireNameError(schema_->proc.toStdString() + ": a comma block must be the last input");
    // The items "10,000" and "7" become "10000,7,". An empty list gives an empty text that counts
    // as set.
    QString joined;
    for (const QString& item : items)
        joined += cleanFieldText(item).remove(QLatin1Char(',')) + QLatin1Char(',');
    setAt(place, joined, false, true);
    return *this;
}

// Throws at the first input without a value, naming it, so a gap cannot shift the values after it
// on the wire.
void ProcCall::checkAllSet() const {
    for (qsizetype i = 0; i < isSet_.size(); ++i)
        if (!isSet_.at(i))
            throw WireNameError(schema_->proc.toStdString() + ": no value was set for \"" +
                                schema_->inputs.at(i).toStdString() + '"');
}

// This and the setters below only record a choice and return the call for chaining; nothing acts
// on it until the call is run or its pages are read.
ProcCall& ProcCall::pageSize(int rows) {
    pageSize_ = rows;
    return *this;
}
ProcCall& ProcCall::timeout(int ms) {
    timeoutMs_ = ms;
    return *this;
}
ProcCall& ProcCall::dump(const QString& name) {
    dumpName_ = name;
    return *this;
}
// An empty replyName falls back to the name with "_recv".
ProcCall& ProcCall::dump(const QString& name, const QString& replyName) {
    dumpName_ = name;
    replyDumpName_ = replyName;
    return *this;
}
ProcCall& ProcCall::noReplyDump() {
    dumpReply_ = false;
    return *this;
}
ProcCall& ProcCall::login() {
    login_ = true;
    return *this;
}
// An empty text stands for the standard notice. The category is used only without
// collectFailures(), which shows its slot as an error.
ProcCall& ProcCall::malformedNotice(const QString& text, const QString& category) {
    malformedText_ = text;
    malformedCategory_ = category;
    return *this;
}
ProcCall& ProcCall::stopAtBadPage() {
    stopAtBadPage_ = true;
    return *this;
}
ProcCall& ProcCall::silentMalformed() {
    silentMalformed_ = true;
    return *this;
}
// Not used with collectFailures(), where the slot holds the page's code alone.
ProcCall& ProcCall::refusalPrefix(const QString& prefix) {
    refusalPrefix_ = prefix;
    return *this;
}
ProcCall& ProcCall::refusalCategory(const QString& category) {
    refusalCategory_ = category;
    return *this;
}
ProcCall& ProcCall::quiet() {
    quiet_ = true;
    return *this;
}
// Raw forms go before eachPage(), eachRow() and the judging of return codes, so ok stays false in
// their results.
ProcCall& ProcCall::rawBytes() {
    rawBytes_ = true;
    return *this;
}

ProcCall& ProcCall::rawPages() {
    rawPages_ = true;
    return *this;
}
// Overrides stopAtBadPage(), as the collecting reader goes through every page.
ProcCall& ProcCall::collectFailures(const QString& noDataText) {
    collectFailures_ = true;
    noDataText_ = noDataText;
    return *this;
}

ProcCall& ProcCall::leaveCollected() {
    leaveCollected_ = true;
    return *this;
}

// Each value is followed by the separator, the last one included: "A" and "B" give "A│B│". A comma
// block adds none, so "A" and the block "10," give "A│10,".
QString ProcCall::valueText(bool masked) const {
    checkAllSet();
    QString text;
    for (qsizetype i = 0; i < values_.size(); ++i) {
        text += (masked && secret_.at(i)) ? kMask : values_.at(i);
        if (!commaBlock_.at(i))
            text += kFieldSep;
    }
    return text;
}

QString ProcCall::requestText() const {
    // Only the joined values are escaped here; the other parts are passed on as they are.
    return BuildProcRequest(XmlEscape(valueText(false)), pageSize_, schema_->proc, schema_->placeholders);
}

// Must be built like requestText() apart from the mask, or the dumps stop showing what was sent.
QString ProcCall::maskedRequestText() const {
    return BuildProcRequest(XmlEscape(valueText(true)), pageSize_, schema_->proc, schema_->placeholders);
}

ProcResult ReadPages(const QStringList& pages, const ProcCall& call) {
    ProcResult result = ProcRunner::read(pages, call);
    // The runner leaves the schema null, and reading rows by name throws without it.
    result.schema = call.schema();
    return result;
}

ProcCall& ProcCall::eachPage(PageVisitor visit) {
    eachPage_ = std::move(visit);
    return *this;
}

// Each row view points into the parsed page, so take must copy what it wants to keep after
// returning.
ProcCall& ProcCall::eachRow(std::function<void(std::string_view row)> take) {
    eachRow_ = std::move(take);
    return *this;
}

ProcResult RunProc(const ProcCall& call) {
    ProcResult result = ProcRunner::run(call);
    // Set on every normal return, held and unsent calls included, so reading by name works on an
    // empty result too.
    result.schema = call.schema();
    return result;
}

// For link error 5 with the text "lost", the line "5 : lost" follows the general text.
QString receiveErrorText(const ProcResult& result) {
    if (!result.linkFailure.isSet())
        return kReceiveError;
    return kReceiveError + QString::number(result.linkFailure.code) + QStringLiteral(" : ") + result.linkFailure.text;
}
