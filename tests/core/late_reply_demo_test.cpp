// Replies that are not the call's own, behind a relay in front of the demo server: a reply sent
// twice, an unreadable page followed by the real one, and rows answering a call that returns
// none. The frames carry no call number, so what the link cannot tell apart it must not take:
// the call after such a reply gets its own answer, on a link made again.
#include "core/link/request.h"
#include "core/link/server_link.h"
#include "core/session/user_info.h"
#include "core/session/message_box.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/faulty_relay.h"

#include <gtest/gtest.h>

namespace {

const QString kTimeProc = QStringLiteral("SP_SYS_0203_GET_SYSTEM_TIME");
const QString kCodesProc = QStringLiteral("SP_SYS_0205_GET_CODE_LIST");
const QString kViewedProc = QStringLiteral("SP_CSC_0216_MOD_ORDER_VIEW");

ProcCall timeCall() { return ProcCall(kTimeProc).set(u"userId", QStringLiteral("counsel10")); }
ProcCall codesCall() {
    return ProcCall(kCodesProc).set(u"groupCode", QStringLiteral("BK")).set(u"spare2", QString()).set(u"spare3", QString());
}
ProcCall viewedCall() {
    return ProcCall(kViewedProc).set(u"orderNo", QStringLiteral("0")).set(u"viewed", QStringLiteral("Y"));
}

using Fault = FaultyRelay::Fault;
using Answer = FaultyRelay::Answer;

struct Case {
    const char* name;
    QString faultyProc;   // the call whose reply the relay spoils
    Fault fault;
    bool faultyCallOk;    // what the spoiled call itself makes of it
};

Answer twice(const FaultyRelay::Exchange& e) { return {e.reply + e.reply, 0}; }
Answer garbledThenReal(const FaultyRelay::Exchange& e) { return {QList<QByteArray>{FaultyRelay::garbledFrame()} + e.reply, 0}; }
Answer lastCallsReply(const FaultyRelay::Exchange& e) { return {e.last.value_or(e.reply), 0}; }

const Case kCases[] = {
    {"a reply sent twice", kTimeProc, twice, true},
    {"an unreadable page, then the real one", kTimeProc, garbledThenReal, false},
    {"the last call's rows to a call that returns none", kViewedProc, lastCallsReply, false},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LateReplyDemo : public ::testing::TestWithParam<Case> {};

TEST_P(LateReplyDemo, TheNextCallGetsItsOwnAnswerOnALinkMadeAgain) {
    const Case& c = GetParam();
    BoxResponder boxes;
    DemoSession session;
    ASSERT_TRUE(session.started()) << session.errors().toStdString();
    FaultyRelay relay(qEnvironmentVariable("VELMOR_SERVER").section(QLatin1Char(':'), 1).toUShort());
    ASSERT_NE(relay.port(), 0);
    relay.exportAddress();
    ASSERT_TRUE(session.login(QStringLiteral("counsel10"))) << boxes.shownText().toStdString();
    dm->AutoReconnect.fill(true);

    // What the codes call gets when nothing is spoiled.
    const ProcResult straight = RunProc(codesCall());
    ASSERT_TRUE(straight.ok);
    ASSERT_FALSE(straight.rows.isEmpty());
    ASSERT_EQ(relay.connections(), 1);

    const QString faultyProc = c.faultyProc;
    const Fault fault = c.fault;
    relay.setFault([faultyProc, fault](const FaultyRelay::Exchange& e) {
        return e.proc == faultyProc ? fault(e) : Answer{e.reply, 0};
    });
    if (faultyProc == kViewedProc)
        ASSERT_TRUE(RunProc(timeCall()).ok);
    boxes.clear();
    const ProcResult spoiled = RunProc(faultyProc == kViewedProc ? viewedCall() : timeCall());
    relay.setFault({});
    EXPECT_EQ(spoiled.ok, c.faultyCallOk) << c.name;
    if (!c.faultyCallOk)
        EXPECT_FALSE(boxes.shown().isEmpty()) << "the desk is told the call went wrong";

    const ProcResult next = RunProc(codesCall());
    EXPECT_TRUE(next.ok) << c.name << "\n" << boxes.shownText().toStdString();
    EXPECT_EQ(next.rows, straight.rows) << c.name << ": the call after took a reply that was not its own";
    EXPECT_EQ(relay.connections(), 2) << c.name << ": the link is made again once";
    EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Replies, LateReplyDemo, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

} // namespace
