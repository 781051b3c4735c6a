#pragma once
// The link for tests of windows that ask the server in passing (the order board's goods change
// list on every new tab): every request is answered with one accepted page without rows, and
// installed for the lifetime of this object.
#include "core/link/request_sender.h"
#include "tests/support/reply_page_text.h"

class EmptyReplyLink : public RequestSender {
public:
    EmptyReplyLink() : previous_(requestSender()) { setRequestSender(this); }
    ~EmptyReplyLink() override { setRequestSender(previous_); }
    EmptyReplyLink(const EmptyReplyLink&) = delete;
    EmptyReplyLink& operator=(const EmptyReplyLink&) = delete;

    bool SendRequest(const QString&, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        pages = {replyPageText(QStringLiteral("1"), {})};
        return true;
    }

private:
    RequestSender* previous_;
};
