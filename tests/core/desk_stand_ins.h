#pragma once
// The outside servers a call-centre desk meets from its start: the notice pages' web server,
// which logs in the one account, and the caller-ID server, with the desk's settings pointing
// at it. The program finds both through its environment, which is taken back at the end.
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "demo/cid_server/cid_server.h"
#include "devices/cid_link.h"
#include "tests/core/web_standin_process.h"

#include <QTemporaryDir>
#include <memory>

struct DeskStandIns {
    ~DeskStandIns() {
        for (const char* name : {"VELMOR_WEB", "VELMOR_CID_SERVER"})
            qunsetenv(name);
    }

    // Empty once both serve; else what did not start.
    QString start(const QString& account, const QString& password) {
        if (!folder.isValid())
            return QStringLiteral("no folder for the web stand-in");
        web = startWebStandIn(folder, account.toUtf8() + ":" + password.toUtf8() + "\n");
        if (!web || !web->started())
            return web ? web->errors() : QStringLiteral("the web stand-in did not start");
        qputenv("VELMOR_WEB", "127.0.0.1:" + QByteArray::number(web->port()));
        if (!cid.listen(0))
            return QStringLiteral("the caller-ID server did not listen");
        qputenv("VELMOR_CID_SERVER", "127.0.0.1:" + QByteArray::number(cid.port()));
        return {};
    }

    // The desk's settings: caller ID on, from this machine, for the desk's extension; and the
    // program's caller-ID link in place.
    static void answerCallsOn(const QString& extension) {
        IniFile ini(g_IniPath);
        ini.WriteString(QStringLiteral("CID_COMM"), QStringLiteral("CID_AUTO"), QStringLiteral("Y"));
        ini.WriteString(QStringLiteral("CID_COMM"), QStringLiteral("CID_IP"), QStringLiteral("127.0.0.1"));
        ini.WriteString(QStringLiteral("CID_COMM"), QStringLiteral("NAESUN"), extension);
        installCallerId();
    }

    QTemporaryDir folder;
    std::unique_ptr<ListeningProcess> web;
    cidserver::CidServer cid;
};
