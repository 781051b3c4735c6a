// velmor-demo-server: the stand-in dispatch server of the demo and the tests.
#include "demo/server/demo_server.h"
#include "demo/server/disk_fault.h"
#include "demo/server/message_store.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "demo/stand_in.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <malloc.h>

int main(int argc, char* argv[]) {
    // Without TZ the C library stats the zone file again on every local-time conversion, and
    // the order replies convert a time per row on every reader at once; naming the same file
    // makes it read once.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // A board's day or a goods page is megabytes, built and dropped on every reader many times
    // a second. Memory the C library hands back to the system comes back as fresh pages, each
    // costing a fault that zeroes it; kept instead (blocks up to 32 MB, the most the library
    // takes from its heap rather than a mapping of their own), the next reply reuses it. The
    // first day's read of a reader spent most of its time in such faults.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // Before the database is opened: the files are written through the switch a test fills the
    // disk with.
    installDiskFault();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-demo-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo dispatch server for Velmor Store"));
    parser.addHelpOption();
    const QCommandLineOption portOpt = standInPortOption(QStringLiteral("9992"));
    const QCommandLineOption dbOpt(QStringLiteral("db"), QStringLiteral("SQLite file"), QStringLiteral("FILE"),
                                   QStringLiteral("velmor-demo.db"));
    const QCommandLineOption scaleOpt(QStringLiteral("scale"), QStringLiteral("seed larger sets"),
                                      QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption seedOnlyOpt(QStringLiteral("seed-only"),
                                         QStringLiteral("seed the database (or bring it up to date) and exit"));
    const QCommandLineOption maintenanceOpt(QStringLiteral("maintenance"),
                                            QStringLiteral("answer every procedure with code 0001"));
    const QCommandLineOption delayOpt(QStringLiteral("delay-ms"), QStringLiteral("hold every answer"),
                                      QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption closeOpt(QStringLiteral("close-after-page"),
                                      QStringLiteral("close the connection after N pages of a reply"),
                                      QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption splitOpt(QStringLiteral("split-pages"), QStringLiteral("write each page in pieces"));
    const QCommandLineOption coalesceOpt(QStringLiteral("coalesce-pages"),
                                         QStringLiteral("write two pages in one write"));
    const QCommandLineOption idleOpt(QStringLiteral("idle-ms"),
                                     QStringLiteral("close a connection that sends no frame for this long"),
                                     QStringLiteral("MS"), QString::number(ConnectionLimits::kDefaultIdleMs));
    const QCommandLineOption graceOpt(QStringLiteral("lock-grace-secs"),
                                      QStringLiteral("release an edit lock whose holder has had no session for this long"),
                                      QStringLiteral("SECS"), QString::number(kDefaultLockGraceSecs));
    const QCommandLineOption maxConnectionsOpt(
        QStringLiteral("max-connections"),
        QStringLiteral("hold at most N connections (default: three quarters of the open-files limit, at most %1)")
            .arg(kMostConnections),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption postOpt(QStringLiteral("post-message"),
                                     QStringLiteral("post a message to USER (the text is the first argument) and exit"),
                                     QStringLiteral("USER"));
    const QCommandLineOption replyOpt(QStringLiteral("reply"),
                                      QStringLiteral("the message of --post-message takes a reply (its 답글 button)"));
    const QCommandLineOption revokeOpt(QStringLiteral("revoke-user"),
                                       QStringLiteral("revoke the access of USER and exit"), QStringLiteral("USER"));
    const QCommandLineOption changeOpt(QStringLiteral("change-order"),
                                       QStringLiteral("change ORDER as the user of --as (--status, --goods, or one more "
                                                      "edit) and exit"),
                                       QStringLiteral("ORDER"));
    const QCommandLineOption asOpt(QStringLiteral("as"), QStringLiteral("the user of --change-order"),
                                   QStringLiteral("USER"));
    const QCommandLineOption statusOpt(QStringLiteral("status"), QStringLiteral("the new status of --change-order"),
                                       QStringLiteral("CODE"));
    const QCommandLineOption goodsOpt(QStringLiteral("goods"),
                                      QStringLiteral("the new goods summary of --change-order"), QStringLiteral("TEXT"));
    const QCommandLineOption newOpt(QStringLiteral("new-order"),
                                    QStringLiteral("add an order of STORE as the user of --as (--kind, --status) and exit"),
                                    QStringLiteral("STORE"));
    const QCommandLineOption kindOpt(QStringLiteral("kind"), QStringLiteral("the service kind of --new-order"),
                                     QStringLiteral("CODE"), QStringLiteral("2"));
    const QCommandLineOption askOpt(QStringLiteral("ask-order"),
                                    QStringLiteral("the rider of --rider asks to take ORDER, and exit"),
                                    QStringLiteral("ORDER"));
    const QCommandLineOption riderOpt(QStringLiteral("rider"), QStringLiteral("the rider of --ask-order"),
                                      QStringLiteral("CODE"));
    // A test's server answers a handful of calls and stops: the memory made ready for a desk room
    // would cost it more than all its answers.
    const QCommandLineOption warmOpt(QStringLiteral("reader-memory-mb"),
                                     QStringLiteral("memory each reader makes ready before the server listens"),
                                     QStringLiteral("MB"), QStringLiteral("24"));
    parser.addOptions({portOpt, dbOpt, scaleOpt, seedOnlyOpt, maintenanceOpt, delayOpt, closeOpt, splitOpt, coalesceOpt, idleOpt, graceOpt, maxConnectionsOpt,
                       warmOpt, postOpt, replyOpt, revokeOpt, changeOpt, asOpt, statusOpt, goodsOpt, newOpt, kindOpt, askOpt, riderOpt});
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("the message of --post-message"));
    parser.process(app);

    QTextStream out(stdout);
    Db db;
    try {
        db.open(parser.value(dbOpt));
        SeedOptions seed;
        seed.scale = qMax(1, parser.value(scaleOpt).toInt());
        migrateDatabase(db, seed);
        redateSeeds(db);
        if (parser.isSet(seedOnlyOpt))
            return 0;
        if (parser.isSet(postOpt)) {
            const int number =
                postDemoMessage(db, parser.value(postOpt), parser.positionalArguments().join(QLatin1Char(' ')),
                                parser.isSet(replyOpt));
            out << (number > 0 ? QStringLiteral("POSTED %1").arg(number) : QStringLiteral("NO SUCH USER")) << Qt::endl;
            return number > 0 ? 0 : 4;
        }
        if (parser.isSet(revokeOpt)) {
            const bool revoked = revokeDemoUser(db, parser.value(revokeOpt));
            out << (revoked ? "REVOKED" : "NO SUCH USER") << Qt::endl;
            return revoked ? 0 : 4;
        }
        if (parser.isSet(changeOpt)) {
            const bool changed = changeDemoOrder(db, parser.value(changeOpt), parser.value(asOpt),
                                                 {parser.value(statusOpt), parser.value(goodsOpt)});
            out << (changed ? "CHANGED" : "NO SUCH ORDER OR USER") << Qt::endl;
            return changed ? 0 : 4;
        }
        if (parser.isSet(newOpt)) {
            const QString orderNo = addDemoOrder(db, parser.value(newOpt), parser.value(asOpt), parser.value(kindOpt),
                                                 parser.value(statusOpt));
            out << (orderNo.isEmpty() ? QStringLiteral("NO SUCH STORE OR USER") : QStringLiteral("ADDED ") + orderNo)
                << Qt::endl;
            return orderNo.isEmpty() ? 4 : 0;
        }
        if (parser.isSet(askOpt)) {
            const bool asked = askDemoOrder(db, parser.value(askOpt), parser.value(riderOpt));
            out << (asked ? "ASKED" : "NO SUCH ORDER OR RIDER") << Qt::endl;
            return asked ? 0 : 4;
        }
    } catch (const DbError& e) {
        QTextStream(stderr) << "velmor-demo-server: " << e.what << Qt::endl;
        return 2;
    }

    FaultSwitches faults;
    faults.maintenance = parser.isSet(maintenanceOpt);
    faults.delayMs = parser.value(delayOpt).toInt();
    faults.closeAfterPage = parser.value(closeOpt).toInt();
    faults.splitPages = parser.isSet(splitOpt);
    faults.coalescePages = parser.isSet(coalesceOpt);

    ConnectionLimits limits;
    limits.idleMs = qMax(1, parser.value(idleOpt).toInt());
    limits.lockGraceSecs = qMax(0, parser.value(graceOpt).toInt());
    limits.maxConnections = qMax(0, parser.value(maxConnectionsOpt).toInt());

    DemoServer server(db, faults, limits);
    // A reader's largest reply (a board's day of 5,000 orders) takes some 16 MB with its page
    // cache; made ready once here, kept by the settings above.
    server.warmReaders(qsizetype(qMax(0, parser.value(warmOpt).toInt())) * 1024 * 1024);
    if (const int failed = listenAndAnnounce(server, parser, portOpt))
        return failed;
    return app.exec();
}
