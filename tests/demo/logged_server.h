/*
 * Starts the server through a shell on a database put in place first, and gives the test its port,
 * paths and log. Database and log share one temporary directory, so each instance has its own
 * pair. The log is read afresh at each call, so a count can grow between two calls.
 */
#pragma once
// The demo server with its log (its standard error) written to a file the test reads.
#include "demo/server/db.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/listening_process.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

struct LoggedServer {
    // environment: NAME=VALUE settings of the server's own process, beside the test's.
    explicit LoggedServer(const QStringList& extraArgs = {}, const QStringList& environment = {}) {
        copySeededDatabase(dbPath());
        // In the shell's command $0 is env, and "$@" holds the NAME=VALUE settings, the server's
        // path and its arguments. Both exec and env replace themselves, so the process started
        // ends up as the server itself.
        const QStringList shell{QStringLiteral("-c"),
                                QStringLiteral("exec \"$0\" \"$@\" 2>'%1'").arg(logPath()), QStringLiteral("env")};
        process = std::make_unique<ListeningProcess>(
            QStringLiteral("/bin/sh"), shell + environment +
                                           QStringList{demoServerPath(), QStringLiteral("--port"), QStringLiteral("0"),
                                                       QStringLiteral("--db"), dbPath()} +
                                           demoServerTestArgs() + extraArgs);
    }
    bool started() const { return process->started(); }
    quint16 port() const { return process->port(); }
    QString dbPath() const { return dir.filePath(QStringLiteral("demo.db")); }
    QString logPath() const { return dir.filePath(QStringLiteral("server.log")); }
    // The log's lines so far.
    QList<QByteArray> log() const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        // Text ending in a newline splits with an empty last item: "a\nb\n" gives a, b and an
        // empty one.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    int linesContaining(const QByteArray& text) const {
        int n = 0;
        for (const QByteArray& line : log())
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    void setSetting(const QString& key, const QString& value) const {
        Db db;
        db.open(dbPath());
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES(?, ?)"), {key, value});
    }

    // Declared before process and so destroyed after it: the files' directory outlasts the process
    // object.
    QTemporaryDir dir;
    std::unique_ptr<ListeningProcess> process;
};
