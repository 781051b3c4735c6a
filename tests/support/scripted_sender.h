#pragma once
// The link replaced for tests of the request helper's callers: the pages it answers every
// request with, a failed request, or a failure the link did not foresee (thrown).
#include "core/link/request_sender.h"

#include <QStringList>
#include <stdexcept>

class ScriptedSender : public RequestSender {
public:
    bool SendRequest(const QString&, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        if (result)
            pages = reply;
        return result;
    }
    QStringList reply;
    bool result = true;
    QString failure;   // when set, every request throws this text
};
