#pragma once
// The link replaced for tests of the request helper's callers: the pages it answers every
// request with, or a failed request.
#include "core/link/request_sender.h"

#include <QStringList>

class ScriptedSender : public RequestSender {
public:
    bool SendRequest(const QString&, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        if (result)
            pages = reply;
        return result;
    }
    QStringList reply;
    bool result = true;
};
