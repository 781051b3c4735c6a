/*
 * Starts a demo server, points the global link at it and logs users in over that link. Queries
 * bypass the link and open the server's database file directly.
 */
#include "tests/core/demo_session.h"

#include "core/session/program_end.h"
#include "core/session/login.h"
#include "core/settings/paths.h"
#include "core/link/server_link.h"
#include "core/session/user_info.h"
#include "tests/support/acting_user.h"

DemoSession::DemoSession() {
    // Exported first, so that the host setting read next can follow it.
    server_.exportAddress();
    g_ServerHost = serverHostSetting();
    dm = new Tdm();
    setRequestSender(dm);
    installSocketLogin();
}

DemoSession::~DemoSession() {
    delete dm;
    dm = nullptr;
    setRequestSender(nullptr);
}

bool DemoSession::login(const QString& id) { return login(id, QStringLiteral("demo1234")); }

bool DemoSession::login(const QString& id, const QString& password) {
    // Switched off before the disconnect, so that the link does not reconnect by itself.
    dm->AutoReconnect.fill(false);
    dm->disconnectClient(0);
    // The state starts at 0, so a 1 afterwards comes from this login.
    actAsNobody({.id = id, .password = password, .loginState = "0"});
    return dm->ConnectServer(0, 5000) && g_UserInfo.LoginState == QLatin1String("1");
}

DbRows DemoSession::query(const QString& sql, const QStringList& params) const {
    Db db;
    db.open(dbPath());
    return db.query(sql, params);
}

void DemoSession::run(const QString& sql, const QStringList& params) const {
    Db db;
    db.open(dbPath());
    db.run(sql, params);
}
