#pragma once
// A request sender that notes every request and its procedure and passes it on to the link,
// so a test can tell which steps of a screen went out and with which values.
#include "core/link/request_sender.h"

#include <QStringList>

class RecordingSender : public RequestSender {
public:
    explicit RecordingSender(RequestSender* link) : link_(link) {}
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool login, int timeout) override {
        note(request);
        return link_->SendRequest(request, pages, errorCode, login, timeout);
    }
    bool SendRequestPages(const QString& request, const PageVisitor& visit, int& errorCode, bool login,
                          int timeout) override {
        note(request);
        return link_->SendRequestPages(request, visit, errorCode, login, timeout);
    }
    bool SendRequestUnchecked(const QString& request, QStringList& pages, int& errorCode, bool login,
                              int timeout) override {
        note(request);
        return link_->SendRequestUnchecked(request, pages, errorCode, login, timeout);
    }
    QStringList procs;
    QStringList requests;   // as they went out, in order

private:
    void note(const QString& request) {
        requests.append(request);
        const qsizetype at = request.indexOf(QStringLiteral("{call "));
        // The card-accept envelope calls no procedure.
        procs.append(at < 0 ? QString() : request.mid(at + 6, request.indexOf(QLatin1Char('('), at) - at - 6));
    }
    RequestSender* link_;
};
