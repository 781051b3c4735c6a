// Every procedure the client calls, walked at both ends of the wire: the client's sources name
// it, the schema declares it, the demo server answers it, and a call built by name reaches the
// server's reads under the same names. Names written in either end's sources must be names of
// the schema, so a misspelt one fails here even where no other test runs its screen.
#include "core/link/request.h"
#include "demo/server/access_scope.h"
#include "demo/server/handler_registry.h"
#include "demo/server/reply_page.h"
#include "core/wire/proc_schema.h"

#include <QSet>
#include <functional>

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

// Each source file under the folders, with its path from the root.
void forEachSource(const QDir& root, const QStringList& folders,
                   const std::function<void(const QString& path, const QString& text)>& visit) {
    for (const QString& folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                visit(root.relativeFilePath(path), QString::fromUtf8(file.readAll()));
        }
    }
}

QStringList clientFolders() {
    QStringList folders;
    for (const char* folder : kClientFolders)
        folders.append(QString::fromLatin1(folder));
    return folders;
}

// Each name with the first file that names it.
QMap<QString, QString> proceduresOfTheClient(const QDir& root) {
    QMap<QString, QString> found;
    forEachSource(root, clientFolders(), [&](const QString& path, const QString& text) {
        for (const QString& name : proceduresNamedIn(text))
            if (!found.contains(name))
                found.insert(name, path);
    });
    return found;
}

// The names a source passes in string literals to the calls that take a schema's names. The
// client sets values (`set(u"hdCode", ...)`, `setSecret`, `setCommaItems`) and reads columns
// (`row[u"orderNo"]`, `.column(u"orderNo")`, `.has`, `.text`); the server reads values
// (`field(u"hdCode")`) and writes columns (a written row's `.set(u"orderNo", ...)`).
struct NamesUsed {
    QStringList inputs;
    QStringList columns;
};

enum class End { Client, Server };

NamesUsed namesUsedIn(const QString& source, End end) {
    static const QRegularExpression clientInput(
        QStringLiteral("(?:\\.set|\\.setSecret|\\.setCommaItems|\\.input|\\.hasInput)\\(\\s*u?\"([A-Za-z0-9_]+)\""));
    static const QRegularExpression serverInput(QStringLiteral("\\bfield\\(\\s*u?\"([A-Za-z0-9_]+)\""));
    static const QRegularExpression column(QStringLiteral(
        "(?:\\[\\s*u?|\\.column\\(\\s*u?|\\.hasColumn\\(\\s*u?|\\.has\\(\\s*u?|\\.text\\(\\s*u?)\"([A-Za-z0-9_]+)\""));
    static const QRegularExpression serverColumn(QStringLiteral("\\.set\\(\\s*u?\"([A-Za-z0-9_]+)\""));
    NamesUsed used;
    const auto take = [&source](const QRegularExpression& re, QStringList& out) {
        QRegularExpressionMatchIterator it = re.globalMatch(source);
        while (it.hasNext())
            out.append(it.next().captured(1));
    };
    take(end == End::Client ? clientInput : serverInput, used.inputs);
    take(column, used.columns);
    if (end == End::Server)
        take(serverColumn, used.columns);
    return used;
}

struct SchemaNames {
    QSet<QString> inputs;
    QSet<QString> columns;
};

SchemaNames namesOfEverySchema() {
    SchemaNames all;
    for (const ProcSchema* s : allProcSchemas()) {
        for (const QString& name : s->inputs)
            all.inputs.insert(name);
        for (const QString& name : s->columns)
            all.columns.insert(name);
    }
    return all;
}

} // namespace

TEST(WireSchema, TheNameScanFindsEveryFormBothEndsWrite) {
    const struct {
        End end;
        const char* source;
        QStringList inputs;
        QStringList columns;
    } cases[] = {
        {End::Client, R"(call.set(u"hdCode", code).setSecret(u"password", p);)", {"hdCode", "password"}, {}},
        {End::Client, R"(t.title = row[u"riderName"] + row["staffNo"];)", {}, {"riderName", "staffNo"}},
        {End::Client, R"(const int at = schema.column(u"orderNo"); if (row.has(u"memo")))", {}, {"orderNo", "memo"}},
        {End::Client, R"(values.set(i, x); list[3]; map["x y"]; // "field(" in prose)", {}, {}},
        {End::Server, R"(const QString d = ctx.field(u"startDate").trimmed();)", {"startDate"}, {}},
        {End::Server, R"(rows.append(ctx.row().set(u"orderNo", no).set(u"memo", m).take());)", {}, {"orderNo", "memo"}},
    };
    for (const auto& c : cases) {
        const NamesUsed used = namesUsedIn(QString::fromUtf8(c.source), c.end);
        EXPECT_EQ(used.inputs, c.inputs) << c.source;
        EXPECT_EQ(used.columns, c.columns) << c.source;
    }
}

TEST(WireSchema, EveryProcedureTheClientCallsIsDeclaredAndEveryDeclaredOneAnswered) {
    const QDir root(QStringLiteral(VELMOR_SOURCE_ROOT));
    HandlerRegistry registry;
    registerAllHandlers(registry);
    const QMap<QString, QString> called = proceduresOfTheClient(root);
    for (auto it = called.cbegin(); it != called.cend(); ++it)
        if (!kLabelsOnly.contains(it.key()))
            EXPECT_NE(findProcSchema(it.key()), nullptr)
                << it.key().toStdString() << " (named in " << it.value().toStdString() << ") has no schema";
    // The server reads every procedure it answers by name, so each has a schema too.
    for (const QString& name : registry.names())
        EXPECT_NE(findProcSchema(name), nullptr) << name.toStdString() << " is answered without a schema";
    for (const ProcSchema* s : allProcSchemas())
        EXPECT_NE(registry.find(s->proc), nullptr) << s->proc.toStdString() << " is declared but not answered";
}

TEST(WireSchema, EverySchemaNamesEachValueAndColumnOnce) {
    for (const ProcSchema* s : allProcSchemas()) {
        SCOPED_TRACE(s->proc.toStdString());
        EXPECT_GE(s->placeholders, 0);
        for (const QStringList* names : {&s->inputs, &s->columns}) {
            QSet<QString> seen;
            for (const QString& name : *names) {
                EXPECT_FALSE(name.trimmed().isEmpty());
                EXPECT_TRUE(name == name.trimmed());
                EXPECT_FALSE(seen.contains(name)) << name.toStdString() << " twice";
                seen.insert(name);
            }
        }
    }
}

// A call built by name and read by name at the other end: the envelope the client writes, the
// server's parse of it, and the server's named reads agree on every value of every procedure.
TEST(WireSchema, EachCallsValuesReachTheServerUnderTheirNames) {
    Db db;
    ServerSession session;
    const AccessScope scope(db, session);
    for (const ProcSchema* s : allProcSchemas()) {
        SCOPED_TRACE(s->proc.toStdString());
        ProcCall call(*s);
        for (const QString& name : s->inputs)
            call.set(name, name + QStringLiteral("·값"));
        RequestEnvelope request;
        ASSERT_TRUE(parseRequestEnvelope(call.requestText().toUtf8(), request));
        EXPECT_EQ(request.procName.toUpper(), s->proc.toUpper());
        EXPECT_EQ(request.values.size(), s->inputs.size());
        ProcContext ctx{db, session, request.values, scope, findProcSchema(request.procName)};
        for (const QString& name : s->inputs)
            EXPECT_EQ(ctx.field(name), name + QStringLiteral("·값")) << name.toStdString();
    }
}

TEST(WireSchema, ACallRefusesANameItsSchemaLacksAndAValueLeftUnset) {
    const ProcSchema s{QStringLiteral("SP_TEST_CALL"), 3, {QStringLiteral("hdCode"), QStringLiteral("brCode")},
                       {QStringLiteral("orderNo")}, {}};
    ProcCall call(s);
    EXPECT_THROW(call.set(u"noSuchValue", QStringLiteral("x")), WireNameError);
    call.set(u"brCode", QStringLiteral("B1"));
    EXPECT_THROW((void)call.requestText(), WireNameError);
    call.set(u"hdCode", QStringLiteral("H1"));
    // Set out of order, sent in the schema's order.
    EXPECT_TRUE(call.requestText().contains(QStringLiteral("H1│B1│"))) << call.requestText().toStdString();
    EXPECT_THROW(ProcCall(QStringLiteral("SP_NO_SUCH_PROCEDURE")), WireNameError);
    const QStringList shortRow;
    EXPECT_THROW((void)WireRow(s, shortRow).text(u"noSuchColumn"), WireNameError);
    EXPECT_EQ(WireRow(s, shortRow).text(u"orderNo"), QString());
}

// The names both ends write in their sources: a value or column no schema names is a misspelling
// that would otherwise wait for its screen to be run.
TEST(WireSchema, EveryNameTheSourcesUseIsASchemaName) {
    const QDir root(QStringLiteral(VELMOR_SOURCE_ROOT));
    const SchemaNames known = namesOfEverySchema();
    ASSERT_FALSE(known.inputs.isEmpty());
    forEachSource(root, clientFolders() << QStringLiteral("demo/server"), [&](const QString& path, const QString& text) {
        if (path.startsWith(QLatin1String("core/wire/")))
            return;
        const NamesUsed used =
            namesUsedIn(text, path.startsWith(QLatin1String("demo/")) ? End::Server : End::Client);
        for (const QString& name : used.inputs)
            EXPECT_TRUE(known.inputs.contains(name)) << path.toStdString() << ": no schema has the value \""
                                                     << name.toStdString() << '"';
        for (const QString& name : used.columns)
            EXPECT_TRUE(known.columns.contains(name)) << path.toStdString() << ": no schema has the column \""
                                                      << name.toStdString() << '"';
    });
}
