/*
 * Exercises RunProc from the built request to the parsed reply without a network. A ProcCall made
 * from a small schema goes to FakeSender, which keeps the request text and hands back prepared
 * pages; the tests then compare the ProcResult, the boxes recorded by BoxResponder and the dump
 * files in a temporary folder. The sender, the debug folder variable and the daily-log path are
 * process-wide, so the fixture installs the first two before each test and removes them
 * afterwards.
 */
#include "core/link/envelope.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/text/codepage.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "tests/support/reply_page_text.h"

#include <gtest/gtest.h>
#include <QChar>
#include <string_view>

namespace {

// Procedures of the tests' own, declared as the wire schema declares the real ones.
const ProcSchema kNoValues{QStringLiteral("SP_T"), 1, {}, {}, {}};
const ProcSchema kOneValue{QStringLiteral("SP_T"), 1, {QStringLiteral("text")}, {}, {}};
const ProcSchema kOneOfThree{QStringLiteral("SP_T"), 3, {QStringLiteral("text")}, {}, {}};
// The number is the procedure's parameter count and becomes the question marks of the call: 4
// gives SP_T(?,?,?,?). The names are the keys that set and setFields accept, in the order the
// values are sent.
const ProcSchema kMemoAddressUser{QStringLiteral("SP_T"),
                                  4,
                                  {QStringLiteral("memo"), QStringLiteral("city"), QStringLiteral("district"),
                                   QStringLiteral("userId")},
                                  {},
                                  {}};
const ProcSchema kTextAndField{QStringLiteral("SP_T"), 2, {QStringLiteral("text"), QStringLiteral("field")}, {}, {}};
const ProcSchema kLogin{QStringLiteral("SP_LOGIN"), 9, {QStringLiteral("userId"), QStringLiteral("password")}, {}, {}};

// Code "1" makes a good page. The negative codes used here make a refused one, whose failure text
// joins code and message, as in "-5 : 권한이 없습니다".
QString page(const QString& code, const QStringList& rows, const QString& message = QString()) {
    return replyPageText(code, rows, message);
}

// Stands in for the link: it answers at once with whatever the test put in reply and result, and
// remembers the arguments of the latest call. An empty lastRequest therefore shows that RunProc
// stopped before sending.
class FakeSender : public RequestSender {
public:
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                     int timeoutMs) override {
        lastRequest = request;
        lastLogin = loginFlag;
        lastTimeout = timeoutMs;
        errorCode = 0;
        // Replaces what the caller's list held, even when result is false, so a test can pair a
        // failed send with pages that must not be read.
        pages = reply;
        return result;
    }
    bool canSend() const override { return open; }
    bool open = true;
    QStringList reply;
    bool result = true;
    QString lastRequest;
    bool lastLogin = false;
    int lastTimeout = 0;
};

class RequestTest : public ::testing::Test {
protected:
    // The dump folder is set before any request runs, so dumps land in a directory that is removed
    // with the fixture.
    void SetUp() override {
        ASSERT_TRUE(debugDir.isValid());
        qputenv("VELMOR_DEBUG_DIR", debugDir.path().toUtf8());
        setRequestSender(&sender);
    }
    void TearDown() override {
        // The registered pointer refers to a fixture member, so it must be cleared before that
        // member is destroyed.
        setRequestSender(nullptr);
        qunsetenv("VELMOR_DEBUG_DIR");
    }
    // Gives an empty string both for a missing file and for an empty one; tests that expect no
    // dump rely on this.
    QString readDump(const QString& name) {
        QFile f(debugDir.filePath(name + QStringLiteral(".txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir debugDir;
    FakeSender sender;
    BoxResponder boxes;
};

// A page that does not parse ends the reading, while a refused page only loses its own rows. In
// the second case "a" is kept and "z" is never reached, giving one row; in the third "a" is
// dropped with its page and "b" is still read, also one row. An empty page text counts as one that
// does not parse.
TEST_F(RequestTest, CallerPatternOverPageFixtures) {
    const struct {
        const char* name;
        QStringList pages;
        bool ok;
        int rows;
        const char* box;   // a box the user must see, "" for none
    } cases[] = {
        {"two good pages", {page("1", {"a" + S + "b" + S}), page("1", {"c" + S + S + S})}, true, 2, ""},
        {"malformed page stops reading", {page("1", {"a" + S}), "<Mirelo", page("1", {"z" + S})}, false, 1,
         "전문 Error입니다. 다시조회하여주십시요."},
        {"refused page gives no rows", {page("-5", {"a" + S}, "권한이 없습니다"), page("1", {"b" + S})}, false, 1,
         "수신데이타의 오류가 발생 하였습니다\r\n-5 : 권한이 없습니다"},
        {"empty line of a failed read", {page("1", {"a" + S}), QString()}, false, 1,
         "전문 Error입니다. 다시조회하여주십시요."},
    };
    for (const auto& c : cases) {
        boxes.clear();
        sender.reply = c.pages;
        const ProcResult r = RunProc(ProcCall(kOneOfThree).set(u"text", QStringLiteral("x")));
        EXPECT_TRUE(r.sent) << c.name;
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.rows.size(), c.rows) << c.name;
        // An empty box text means that no box at all may appear, which is stricter than not
        // finding a particular one.
        if (*c.box)
            EXPECT_TRUE(boxes.sawMessage(QString::fromUtf8(c.box))) << c.name;
        else
            EXPECT_TRUE(boxes.shown().isEmpty()) << c.name;
    }
}

// Rows handed over as their pages are read are the rows the collected result would hold, and
// the reply tells the same failures, whatever the reading does at a bad page and whether the
// reply is also dumped (the dump reads the pages after the reply is whole).
TEST_F(RequestTest, RowsHandedOverAsTheyComeAreTheRowsTheResultWouldHold) {
    // Five replies in five modes give 25 pairs, and each pair runs twice: once collecting rows and
    // once handing them over.
    const struct {
        const char* name;
        QStringList pages;
    } replies[] = {
        {"two good pages", {page("1", {"a" + S + "b" + S, "c" + S}), page("1", {"d" + S + S})}},
        {"a page that does not parse between good ones", {page("1", {"a" + S}), "<Mirelo", page("1", {"z" + S})}},
        {"a refused page between good ones",
         {page("1", {"a" + S}), page("-5", {"x" + S}, "권한이 없습니다"), page("1", {"b" + S})}},
        {"the empty line of a failed read", {page("1", {"a" + S, "b" + S}), QString()}},
        {"a good page without rows, then one with", {page("1", {}), page("1", {"c" + S})}},
    };
    using Mode = ProcCall& (*)(ProcCall&);
    const struct {
        const char* name;
        Mode mode;
    } modes[] = {
        {"as a rule", [](ProcCall& c) -> ProcCall& { return c; }},
        {"stopping at a bad page", [](ProcCall& c) -> ProcCall& { return c.stopAtBadPage(); }},
        {"collecting failures", [](ProcCall& c) -> ProcCall& { return c.collectFailures(QStringLiteral("없음")); }},
        {"not dumped", [](ProcCall& c) -> ProcCall& { return c.dump(QStringLiteral("t")).noReplyDump(); }},
        {"dumped", [](ProcCall& c) -> ProcCall& { return c.dump(QStringLiteral("t")); }},
    };
    // Kind and text are joined so that a box with the right words but the wrong kind still counts
    // as a difference.
    const auto messages = [this] {
        QStringList m;
        for (const ShownBox& b : boxes.shown())
            m.append(b.kind + QLatin1Char(':') + b.message);
        return m;
    };
    for (const auto& reply : replies) {
        for (const auto& m : modes) {
            const QString what = QString::fromUtf8(reply.name) + QStringLiteral(", ") + QString::fromUtf8(m.name);
            sender.reply = reply.pages;
            boxes.clear();
            ProcCall whole(kNoValues);
            const ProcResult collected = RunProc(m.mode(whole));
            const QStringList told = messages();
            // A collected row is split into columns while a handed-over row is still one text.
            // Joining restores it: "a", "b" and the empty last column become a, separator, b,
            // separator.
            QStringList expected;
            for (const QStringList& row : collected.rows)
                expected.append(row.join(S));

            boxes.clear();
            QStringList taken;
            ProcCall byRow(kNoValues);
            // The view is copied into a QString inside the callback, so the comparison does not
            // depend on how long the row's bytes stay valid.
            m.mode(byRow).eachRow([&taken](std::string_view row) {
                taken.append(QString::fromUtf8(row.data(), qsizetype(row.size())));
            });
            const ProcResult r = RunProc(byRow);
            EXPECT_EQ(taken, expected) << what.toStdString();
            // With eachRow set the callback is the only place the rows go; the result keeps just
            // the outcome and the page count.
            EXPECT_TRUE(r.rows.isEmpty()) << what.toStdString();
            EXPECT_EQ(r.ok, collected.ok) << what.toStdString();
            EXPECT_EQ(r.malformed, collected.malformed) << what.toStdString();
            EXPECT_EQ(r.failure, collected.failure) << what.toStdString();
            EXPECT_EQ(r.pages, collected.pages) << what.toStdString();
            EXPECT_EQ(messages(), told) << what.toStdString();
        }
    }
}

// Every separator starts a new column, the last one too, so three separators give four columns and
// trailing empty values are not lost.
TEST_F(RequestTest, RowsSplitIntoColumnsByPosition) {
    sender.reply = {page("1", {"a" + S + "b" + S + S})};
    const ProcResult r = RunProc(ProcCall(kNoValues));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows.first(), (QStringList{"a", "b", "", ""}));
}

// The same empty page text raises the malformed-reply box when the send succeeds. After a failed
// send the pages are not looked at, so no box appears.
TEST_F(RequestTest, FailedSendReadsAndShowsNothing) {
    sender.result = false;
    sender.reply = {QString()};
    const ProcResult r = RunProc(ProcCall(kNoValues));
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// By default reading goes on past a refused page and would return "b". With stopAtBadPage the
// first page ends it, leaving no rows but still the failure text.
TEST_F(RequestTest, RefusalCanStopASinglePageReader) {
    sender.reply = {page("-1", {}, "x"), page("1", {"b" + S})};
    const ProcResult r = RunProc(ProcCall(kNoValues).stopAtBadPage());
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_EQ(r.failure, QStringLiteral("-1 : x"));
}

// Values are told apart by position alone. A separator left inside the memo would make "admin" the
// city and push each later value one place along, so it is dropped from the value and the memo
// arrives as "메모admin".
TEST_F(RequestTest, SeparatorInsideFreeTextCannotShiftValues) {
    sender.reply = {page("1", {})};
    RunProc(ProcCall(kMemoAddressUser)
                .set(u"memo", QStringLiteral("메모") + S + QStringLiteral("admin"))
                .setFields({QStringLiteral("city"), QStringLiteral("district")},
                           {QStringLiteral("서울") + S, QStringLiteral("강남구")})
                .set(u"userId", QStringLiteral("user1")));
    // Each value is followed by a separator, the last one as well, so four values carry exactly
    // four.
    const QString expectedValue = QStringLiteral("메모admin") + S + QStringLiteral("서울") + S +
                                  QStringLiteral("강남구") + S + QStringLiteral("user1") + S;
    EXPECT_TRUE(sender.lastRequest.contains(QStringLiteral("Value=\"") + expectedValue + QStringLiteral("\"")))
        << sender.lastRequest.toStdString();
    EXPECT_TRUE(sender.lastRequest.contains(QStringLiteral("Proc=\"{call SP_T(?,?,?,?)}\"")));
}

// The reply echoes the password, so masking is tested in both directions: the request dump and the
// reply dump.
TEST_F(RequestTest, SecretsNeverReachTheDumps) {
    sender.reply = {page("1", {QStringLiteral("s3cr&t<") + S})};
    RunProc(ProcCall(kLogin)
                .set(u"userId", QStringLiteral("user1"))
                .setSecret(u"password", QStringLiteral("s3cr&t<"))
                .login()
                .timeout(30000)
                .dump(QStringLiteral("Login")));
    // The wire must carry the real password, XML-escaped; masking applies to the dumps and not to
    // what is sent.
    EXPECT_TRUE(sender.lastRequest.contains(QStringLiteral("s3cr&amp;t&lt;")));
    EXPECT_TRUE(sender.lastLogin);
    EXPECT_EQ(sender.lastTimeout, 30000);
    const QString sent = readDump(QStringLiteral("Login"));
    const QString recv = readDump(QStringLiteral("Login_recv"));
    EXPECT_TRUE(sent.contains(QStringLiteral("user1")));
    // Looking for the part before "&" catches the password in its plain and its escaped form
    // alike.
    EXPECT_FALSE(sent.contains(QStringLiteral("s3cr")));
    // Without this check a reply dump that was never written would pass the next line.
    EXPECT_FALSE(recv.isEmpty());
    EXPECT_FALSE(recv.contains(QStringLiteral("s3cr")));
    EXPECT_TRUE(readDump(QStringLiteral("log_history")).contains(QStringLiteral(") Login")));
}

// noReplyDump silences only the "_recv" file; the request is still dumped under its own name.
TEST_F(RequestTest, ReplyDumpCanBeSuppressed) {
    sender.reply = {page("1", {"token" + S})};
    RunProc(ProcCall(kNoValues).dump(QStringLiteral("list")).noReplyDump());
    EXPECT_FALSE(readDump(QStringLiteral("list")).isEmpty());
    EXPECT_TRUE(readDump(QStringLiteral("list_recv")).isEmpty());
}

// Control characters would end the frame early or break the envelope: such a value is
// refused before anything goes out, with a box, or a daily-log line for background work.
TEST_F(RequestTest, ControlCharactersInValuesAreRefused) {
    // Sends the daily log into the temporary folder, where each case can delete it and read back
    // only its own line.
    g_DailyLogPath = debugDir.filePath(QStringLiteral("daily.log"));
    // Tab, CR and LF are the exceptions among the low control characters tried here, and 0x7F
    // passes as well.
    const struct {
        const char* name;
        QString value;
        bool sent;
    } cases[] = {
        {"end of text", QStringLiteral("메모") + QChar(0x03) + QStringLiteral("끝"), false},
        {"nul", QStringLiteral("a") + QChar(0x00), false},
        {"unit separator", QString(QChar(0x1F)), false},
        {"escape", QString(QChar(0x1B)), false},
        {"tab, CR and LF pass", QStringLiteral("a\tb\r\nc"), true},
        {"delete passes", QString(QChar(0x7F)), true},
    };
    for (const bool quiet : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (quiet ? " quiet" : ""));
            boxes.clear();
            // Cleared for each case, because an empty text is the proof that nothing was sent.
            sender.lastRequest.clear();
            sender.reply = {page("1", {})};
            QFile::remove(g_DailyLogPath);
            ProcCall call(kTextAndField);
            // The first value is good and only the second varies, so one bad value is enough to
            // refuse the whole request.
            call.set(u"text", QStringLiteral("ok")).setFields({QStringLiteral("field")}, {c.value});
            if (quiet)
                call.quiet();
            const ProcResult r = RunProc(call);
            EXPECT_EQ(r.sent, c.sent);
            EXPECT_EQ(sender.lastRequest.isEmpty(), !c.sent);
            const bool boxed = boxes.sawMessage(kControlCharRefused);
            QFile log(g_DailyLogPath);
            const bool logged = log.open(QIODevice::ReadOnly)
                                && cp949::decode(log.readAll()).contains(kControlCharRefused + " [SP_T]");
            // A refusal is reported exactly once, in one place: a box for a normal call, a log
            // line naming the procedure for a quiet one. A value that passes leaves neither.
            EXPECT_EQ(boxed, !c.sent && !quiet);
            EXPECT_EQ(logged, !c.sent && quiet);
            if (!c.sent)
                EXPECT_EQ(boxes.shown().size(), quiet ? 0 : 1);
        }
    }
}

// canSend is asked before anything is written, so a closed link leaves no request, no dump and no
// box. The caller learns of it only from sent being false.
TEST_F(RequestTest, ALinkThatMustNotBeWrittenSendsNothing) {
    sender.open = false;
    sender.reply = {page("1", {"a" + S})};
    const ProcResult r = RunProc(ProcCall(kOneValue).set(u"text", QStringLiteral("x")).dump(QStringLiteral("t")));
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(sender.lastRequest.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(readDump(QStringLiteral("t")).isEmpty());
}

} // namespace
