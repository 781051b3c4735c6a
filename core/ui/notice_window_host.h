#pragma once
// The main window's notice button (공지), for the windows that open the notice pages: it
// brings the web window forward or creates it, and logs the user in on the pages.
#include "core/session/hosts.h"

class NoticeWindowHost {
public:
    virtual ~NoticeWindowHost() = default;
    virtual void showNoticeWindow() = 0; // btnMainNoticeClick
};
