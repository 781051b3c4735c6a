#pragma once
// A stand-in link for the report windows' tests: every request is kept and answered with the
// reply pages the test wrote.
#include "core/link/request_sender.h"

#include <QStringList>

class ScriptedSender : public RequestSender {
public:
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        pages = replies;
        return true;
    }
    bool canSend() const override { return open; }
    QStringList replies;
    QStringList requests;
    bool open = true;
};
