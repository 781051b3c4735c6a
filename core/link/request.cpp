#include "core/link/request.h"

#include "core/link/envelope.h"
#include "core/files/log.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request_sender.h"

#include <QFileInfo>
#include <pugixml.hpp>

namespace {
const QString kMask = QStringLiteral("****");

void dumpText(const QString& name, const QString& text) {
    if (name.isEmpty())
        return;
    try {
        WriteLog(text, debugDumpPath(name), 0);
    } catch (const LogWriteError&) {
        // A dump that cannot be written must not stop the request.
    }
}

// C0 controls other than tab, CR and LF.
bool hasForbiddenControl(const QString& value) {
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n')
            return true;
    }
    return false;
}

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

struct ProcRunner {
    static ProcResult readCollected(const QStringList& pages, const ProcCall& call) {
        ProcResult result;
        result.sent = true;
        result.ok = true;
        const QString malformed = call.malformedText_.isEmpty() ? kMalformedReply : call.malformedText_;
        for (const QString& page : pages) {
            pugi::xml_document doc;
            QString code;
            if (!ParseXmlPage(page, doc)) {
                code.clear();
            } else {
                try {
                    code = GetDocReturnCode(doc);
                } catch (const XmlReadError&) {
                    code.clear();
                }
            }
            if (code.isEmpty()) {
                result.ok = false;
                result.malformed = true;
                result.collected = malformed;
                continue;
            }
            ++result.pages;
            if (code != QLatin1String("1")) {
                result.ok = false;
                if (result.failure.isEmpty())
                    result.failure = code;
                result.collected = code;
                continue;
            }
            const qsizetype before = result.rows.size();
            for (pugi::xml_node list : doc.child("Mirelo").child("Service").child("Data").children("List")) {
                const QString value = QString::fromUtf8(list.attribute("Value").value());
                result.rows.append(SplitText(kFieldSep, value));
            }
            if (result.rows.size() == before && !call.noDataText_.isEmpty())
                result.collected = call.noDataText_;
        }
        if (!result.collected.isEmpty())
            tell(call, call.quiet_, result.collected, kBoxError);
        return result;
    }

    static ProcResult read(const QStringList& pages, const ProcCall& call) {
        if (call.collectFailures_)
            return readCollected(pages, call);
        ProcResult result;
        result.sent = true;
        result.ok = true;
        const QString malformed = call.malformedText_.isEmpty() ? kMalformedReply : call.malformedText_;
        for (const QString& page : pages) {
            pugi::xml_document doc;
            if (!ParseXmlPage(page, doc)) {
                result.ok = false;
                result.malformed = true;
                tell(call, call.quiet_, malformed, call.malformedCategory_);
                break;
            }
            ++result.pages;
            QString code;
            try {
                code = GetDocReturnCode(doc);
            } catch (const XmlReadError&) {
                result.ok = false;
                result.malformed = true;
                tell(call, call.quiet_, malformed, call.malformedCategory_);
                break;
            }
            if (code != QLatin1String("1")) {
                result.ok = false;
                if (result.failure.isEmpty())
                    result.failure = code;
                tell(call, call.quiet_, call.refusalPrefix_ + code, call.refusalCategory_);
                if (call.stopAtBadPage_)
                    break;
                continue;
            }
            for (pugi::xml_node list : doc.child("Mirelo").child("Service").child("Data").children("List")) {
                const QString value = QString::fromUtf8(list.attribute("Value").value());
                result.rows.append(SplitText(kFieldSep, value));
            }
        }
        return result;
    }

    static ProcResult run(const ProcCall& call) {
        QStringList secrets;
        for (qsizetype i = 0; i < call.values_.size(); ++i)
            if (call.secret_.at(i))
                secrets.append(call.values_.at(i));
        SecretScope scope(secrets);

        // Control characters would end the frame early on the other side or break its XML;
        // a value holding one is refused before anything goes out.
        for (const QString& value : call.values_) {
            if (hasForbiddenControl(value)) {
                tell(call, call.quiet_,
                     call.quiet_ ? kControlCharRefused + QStringLiteral(" [") + call.proc_ + QLatin1Char(']')
                                 : kControlCharRefused,
                     kBoxInfo);
                return {};
            }
        }
        RequestSender* sender = requestSender();
        if (!sender || !sender->canSend())
            return {};
        dumpText(call.dumpName_, call.maskedRequestText());
        QStringList pages;
        int errorCode = 0;
        if (!sender->SendRequest(call.requestText(), pages, errorCode, call.login_, call.timeoutMs_))
            return {};
        // A large reply is joined for its dump only where dumps are written at all.
        if (call.dumpReply_ && !call.dumpName_.isEmpty() && QFileInfo(DebugDir()).isDir())
            dumpText(call.replyDumpName_.isEmpty() ? call.dumpName_ + QStringLiteral("_recv") : call.replyDumpName_,
                     maskSecrets(pages.join(QStringLiteral("\r\n"))));
        if (call.rawPages_) {
            ProcResult raw;
            raw.sent = true;
            raw.pages = int(pages.size());
            raw.pageTexts = pages;
            return raw;
        }
        return ProcRunner::read(pages, call);
    }
};

QString cleanFieldText(const QString& text) {
    if (!text.contains(kFieldSep))
        return text;
    QString s = text;
    s.remove(kFieldSep);
    return s;
}

ProcCall::ProcCall(QString proc, int placeholders) : proc_(std::move(proc)), placeholders_(placeholders) {}

ProcCall& ProcCall::add(const QString& value) {
    values_.append(cleanFieldText(value));
    secret_.append(false);
    commaBlock_.append(false);
    return *this;
}

ProcCall& ProcCall::addCommaItems(const QStringList& items) {
    QString joined;
    for (const QString& item : items)
        joined += cleanFieldText(item).remove(QLatin1Char(',')) + QLatin1Char(',');
    values_.append(joined);
    secret_.append(false);
    commaBlock_.append(true);
    return *this;
}

ProcCall& ProcCall::addFields(const QStringList& fields) {
    QString joined;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            joined += kFieldSep;
        joined += cleanFieldText(fields.at(i));
    }
    values_.append(joined);
    secret_.append(false);
    commaBlock_.append(false);
    return *this;
}

ProcCall& ProcCall::addSecret(const QString& value) {
    values_.append(cleanFieldText(value));
    secret_.append(true);
    commaBlock_.append(false);
    return *this;
}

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
ProcCall& ProcCall::malformedNotice(const QString& text, const QString& category) {
    malformedText_ = text;
    malformedCategory_ = category;
    return *this;
}
ProcCall& ProcCall::stopAtBadPage() {
    stopAtBadPage_ = true;
    return *this;
}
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
ProcCall& ProcCall::rawPages() {
    rawPages_ = true;
    return *this;
}
ProcCall& ProcCall::collectFailures(const QString& noDataText) {
    collectFailures_ = true;
    noDataText_ = noDataText;
    return *this;
}

QString ProcCall::valueText(bool masked) const {
    QString text;
    for (qsizetype i = 0; i < values_.size(); ++i) {
        text += (masked && secret_.at(i)) ? kMask : values_.at(i);
        if (!commaBlock_.at(i))
            text += kFieldSep;
    }
    return text;
}

QString ProcCall::requestText() const {
    return BuildProcRequest(XmlEscape(valueText(false)), pageSize_, proc_, placeholders_);
}

QString ProcCall::maskedRequestText() const {
    return BuildProcRequest(XmlEscape(valueText(true)), pageSize_, proc_, placeholders_);
}

ProcResult ReadPages(const QStringList& pages, const ProcCall& call) { return ProcRunner::read(pages, call); }

ProcResult RunProc(const ProcCall& call) { return ProcRunner::run(call); }
