#pragma once
// The customer and goods windows' tests against the demo server: a user of the branch or the
// store logged in with every menu right, so that what a window shows is its own doing.
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "demo/server/db.h"
#include "tests/support/demo_program_test.h"

#include <QStringList>

class CustomersDemoTest : public DemoProgramTest {
protected:
    // Logs id in afresh with no branch chosen and downloads the master data.
    void logInWithEveryRight(const QString& id) {
        g_SelBrNo = TSEL_BRNO{};
        logInAndDownload(id);
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
    }
    static QStringList column0(const DbRows& rows) {
        QStringList out;
        for (const QStringList& r : rows)
            out.append(r.at(0));
        return out;
    }
};
