#pragma once
// The link replaced by scripted pages per procedure, noting every request as it went out.
#include "core/link/request_sender.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/request_text.h"

#include <QHash>
#include <QStringList>

class ProcSender : public RequestSender {
public:
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        if (failing.contains(procOf(request)))
            return false;
        pages = replies.value(procOf(request));
        return true;
    }
    QStringList procs() const {
        QStringList out;
        for (const QString& r : requests)
            out.append(procOf(r));
        return out;
    }
    // The values of the last request of the procedure; empty when none went out.
    QStringList lastValues(const QString& proc) const {
        for (qsizetype i = requests.size() - 1; i >= 0; --i)
            if (procOf(requests.at(i)) == proc)
                return requestValues(requests.at(i));
        return {};
    }
    QHash<QString, QStringList> replies;
    QStringList failing;
    QStringList requests;
};

// One accepted page of the rows, each joined by the field separator.
inline QString acceptedPage(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows)
        lines.append(row.join(kFieldSep));
    return replyPageText(QStringLiteral("1"), lines);
}
