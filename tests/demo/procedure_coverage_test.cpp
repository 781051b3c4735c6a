// Every procedure the client's sources name has a handler in the demo server, so no screen
// meets "unknown procedure" there.
#include "demo/server/handler_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The client's source folders, the program shell and every feature folder.
const char* const kClientFolders[] = {"core",   "app",       "orders", "riders", "devices",
                                     "admin",  "customers", "goods",  "reports"};

// Names the client shows but never sends: the goods busy dialog names its list step after a
// procedure while the list itself is read through another one.
const QStringList kLabelsOnly = {QStringLiteral("SP_CSC_0327_GET_ST_GOODS_LIST")};

// Procedure names as the client writes them in string literals: a name on its own
// ("SP_CSC_0101_V_20140602", in any case) or a whole call text ("{call SP_X(?,?)}").
QStringList proceduresNamedIn(const QString& source) {
    static const QRegularExpression named(QStringLiteral("\"(sp_[a-z0-9_]+)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression called(QStringLiteral("\"[^\"\\n]*\\{call\\s+([a-z0-9_.]+)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QRegularExpression* re : {&named, &called}) {
        QRegularExpressionMatchIterator it = re->globalMatch(source);
        while (it.hasNext())
            names.append(it.next().captured(1).toUpper());
    }
    return names;
}

// Each name with the first file that names it.
QMap<QString, QString> proceduresOfTheClient(const QDir& root) {
    QMap<QString, QString> found;
    for (const char* folder : kClientFolders) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QString& name : proceduresNamedIn(QString::fromUtf8(file.readAll())))
                if (!found.contains(name))
                    found.insert(name, root.relativeFilePath(path));
        }
    }
    return found;
}

TEST(ProcedureCoverage, TheScanFindsEveryFormTheClientWrites) {
    const struct {
        const char* source;
        QStringList names;
    } cases[] = {
        {R"(ProcCall call(QStringLiteral("SP_CSC_0101_V_20140602"), 9);)", {"SP_CSC_0101_V_20140602"}},
        {R"(call("sp_sys_0205_get_code_list", 7, 500);)", {"SP_SYS_0205_GET_CODE_LIST"}},
        {R"(const char* t = "{call SP_GET_CARD_SALE(?,?)}";)", {"SP_GET_CARD_SALE"}},
        {R"(QStringLiteral("{call ") + procName + "(")", {}},
        {R"(// SP_CSC_0999 in a comment, "SP_" + code)", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proceduresNamedIn(QString::fromUtf8(c.source)), c.names) << c.source;
}

TEST(ProcedureCoverage, EveryProcedureTheClientCallsHasAHandler) {
    const QDir root(QStringLiteral(VELMOR_SOURCE_ROOT));
    for (const char* folder : kClientFolders)
        ASSERT_TRUE(root.exists(QString::fromLatin1(folder))) << folder;
    HandlerRegistry registry;
    registerAllHandlers(registry);
    const QMap<QString, QString> called = proceduresOfTheClient(root);
    ASSERT_FALSE(called.isEmpty());
    for (auto it = called.cbegin(); it != called.cend(); ++it)
        if (!kLabelsOnly.contains(it.key()))
            EXPECT_NE(registry.find(it.key()), nullptr)
                << it.key().toStdString() << " (named in " << it.value().toStdString() << ") has no handler";
}

} // namespace
