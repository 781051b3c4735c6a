#pragma once
// The notice login of the demo: every active user of the demo server's database, with the
// password that user holds now.
#include "demo/web_server/web_server.h"

NoticeAccounts demoDatabaseAccounts(const QString& dbPath);
