#include "core/session/program_end.h"
#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"
#include "core/session/login.h"
#include "core/session/menu_rights.h"
#include "core/link/request.h"
#include "core/session/server_session.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/server_link.h"
#include "core/ui/tfrm_login.h"
#include "core/ui/tfrm_one.h"
#include "core/session/user_info.h"
#include "demo/server/db.h"
#include "platform/secret_store.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_server_process.h"
#include "tests/core/scripted_peer.h"
#include "tests/support/program_start_test.h"
#include "core/session/session.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

namespace {

const QString kPassword = QStringLiteral("demo1234");

// The login window alone, on a settings file of the program folder's.
class LoginTest : public ProgramStartTest {
protected:
    LoginTest() : ProgramStartTest(ProgramHome::Settings::Open) {}

    void SetUp() override {
        ProgramStartTest::SetUp();
        if (HasFatalFailure())
            return;
        g_EditionCode = QStringLiteral("ZOD");
        dm = new Tdm();
        setRequestSender(dm);
    }
    void TearDown() override {
        ProgramStartTest::TearDown();
        setLoginTimeoutMs(0);
        qunsetenv("VELMOR_SERVER");
        qunsetenv("VELMOR_DEBUG_DIR");
    }

    // Types into the real login window and presses the login button; true when accepted.
    bool loginWith(const QString& id, const QString& password, bool rememberId = false, bool rememberPw = false) {
        bool accepted = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(frm_login);
            frm_login->ed_UserId->setText(id);
            frm_login->cxEdt_Passwd->setText(password);
            frm_login->cxCheckBox1->setChecked(rememberId);
            frm_login->cxCheckBox2->setChecked(rememberPw);
            QTest::mouseClick(frm_login->btnLoginTck77, Qt::LeftButton);
            if (frm_login && frm_login->isVisible())
                frm_login->done(Tfrm_login::kCancelled);
        });
        accepted = runLoginWindow(nullptr) == Tfrm_login::kAccepted;
        return accepted;
    }

    QString dbValue(const QString& sql, const QStringList& params = {}) {
        Db db;
        db.open(server.dbPath());
        return db.scalar(sql, params);
    }

    IniFile* const ini = home.ini.get();
};

TEST_F(LoginTest, StoreAndBranchUsersFillUserSelectionAndRights) {
    const struct {
        const char* id;
        const char* level;
        const char* storeLevel;
        const char* selectedBranch;
        bool loansRight;   // position 96: a store menu
        bool orgRight;     // position 19: not for stores or counsellors
    } cases[] = {
        {"store20", "20", "1", "", true, false},
        {"branch30", "30", "0", "20001", true, true},
        {"counsel10", "10", "0", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        actAsNobody();
        g_SelBrNo = TSEL_BRNO{};
        ASSERT_TRUE(loginWith(QString::fromLatin1(c.id), kPassword));
        EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));
        EXPECT_EQ(g_UserInfo.UserType, QString::fromLatin1(c.level));
        EXPECT_EQ(g_UserInfo.StoreLevel, QString::fromLatin1(c.storeLevel));
        EXPECT_EQ(g_UserInfo.HdCode, QStringLiteral("10001"));
        EXPECT_EQ(g_SelBrNo.BrCode, QString::fromLatin1(c.selectedBranch));
        EXPECT_EQ(g_UserInfo.BranchUserFlag, QString::fromLatin1(c.level) == "30" ? QStringLiteral("1")
                                                                                    : QStringLiteral("0"));
        EXPECT_EQ(menuRight(96), c.loansRight);
        EXPECT_EQ(menuRight(19), c.orgRight);
        EXPECT_TRUE(boxes.shown().isEmpty());
        dm->DataModuleDestroy();
        dm->Tag.fill(0);
    }
}

TEST_F(LoginTest, EveryDemoAccountLogsIn) {
    const char* ids[] = {"counsel10", "store20", "store21", "store22", "branch30", "branch31", "branch32",
                         "dist40",    "dist41",  "dist42",  "hanbit42", "sys70",   "sys71"};
    for (const char* id : ids) {
        actAsNobody({.id = QString::fromLatin1(id), .password = kPassword, .loginState = "0"});
        dm->disconnectClient(0);
        dm->AutoReconnect.fill(false);
        EXPECT_TRUE(dm->ConnectServer(0, 3000)) << id;
        EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("1")) << id;
        EXPECT_EQ(QString::number(levelNumber(g_UserInfo.UserType)), QString::fromLatin1(id).right(2)) << id;
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(LoginTest, ChangedMenuVersionRebuildsAndStoresTheRights) {
    ASSERT_EQ(dbValue(QStringLiteral("SELECT menu_ver FROM users WHERE user_id='store21'")), QStringLiteral("1"));
    QObject receiver;
    QStringList stored;
    QObject::connect(&session(), &Session::menuVersionStored, &receiver,
                     [&](const QString& ver) { stored.append(ver); });
    ASSERT_TRUE(loginWith(QStringLiteral("store21"), kPassword));
    // The user's version is the reply's column 8, the one the rights were stored for before.
    EXPECT_EQ(g_UserInfo.MenuVer, QStringLiteral("1"));
    EXPECT_EQ(stored, QStringList{QStringLiteral("1")});
    EXPECT_EQ(dbValue(QStringLiteral("SELECT menu_ver FROM users WHERE user_id='store21'")), QStringLiteral("2"));
    // The loans menu came with version 2: it is now in the stored text, with the level's default.
    EXPECT_TRUE(dbValue(QStringLiteral("SELECT rights FROM users WHERE user_id='store21'"))
                    .contains(QStringLiteral("/1201001,1201011")));
}

TEST_F(LoginTest, WrongPasswordShowsTheServersWords) {
    EXPECT_FALSE(loginWith(QStringLiteral("store20"), QStringLiteral("wrong")));
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().first().message,
              QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n-1 : 아이디 또는 비밀번호가 일치하지 않습니다."));
    EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("0"));
}

TEST_F(LoginTest, EmptyFieldsAreRequired) {
    EXPECT_FALSE(loginWith(QStringLiteral("store20"), QStringLiteral("  ")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("비밀번호 는(은)")));
}

TEST_F(LoginTest, DroppedLinkLogsInAgainAndKeepsUserAndRights) {
    ASSERT_TRUE(loginWith(QStringLiteral("branch31"), kPassword));
    const QString rights = g_MenuRights;
    const TUSER_INFO before = g_UserInfo;
    dm->disconnectClient(0);
    EXPECT_EQ(dm->TCPClient->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(g_MenuRights, rights);
    EXPECT_EQ(g_UserInfo.UserId, before.UserId);
    EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM logins WHERE user_id='branch31' AND event='login'")),
              QStringLiteral("2"));
    EXPECT_EQ(ended, 0);
}

// A reconnect's login the server refuses (the account taken out of use while the link was
// down) leaves the desk open on a logged-out link: no timer reaches the server meanwhile, the
// server's words show once, with the choice of logging in again or ending the program.
TEST_F(LoginTest, RefusedReloginLeavesTheChoiceToTheUser) {
    const struct {
        const char* name;
        bool reactivated;   // the account is back in use before the user answers
        int answer;         // 0 log in again, 1 end the program
        bool loggedIn;
        int ended;
    } cases[] = {
        {"ends the program", false, 1, false, 1},
        {"logs in again once the account is back", true, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ended = 0;
        const auto setInUse = [&](const char* flag) {
            Db db;
            db.open(server.dbPath());
            db.run(QStringLiteral("UPDATE users SET use_yn = ? WHERE user_id = 'branch32'"),
                   {QString::fromLatin1(flag)});
        };
        setInUse("Y");
        ASSERT_TRUE(loginWith(QStringLiteral("branch32"), kPassword));
        setInUse("N");
        // What the desk's timers do while the box is open: a request, and the keep-alive's ticks.
        bool timerRequestHeld = false;
        int pingTicksAfter = -1;
        bool inBox = false;
        boxes.setWhileShown([&](const ShownBox&) {
            // A box the request below might raise is answered as it comes.
            if (std::exchange(inBox, true))
                return;
            timerRequestHeld = RunProc(ProcCall(QStringLiteral("SP_SYS_0203_GET_SYSTEM_TIME"))
                                           .set(u"userId", g_UserInfo.UserId))
                                   .held;
            for (int tick = 0; tick <= Tdm::kKeepAliveTicks; ++tick)
                dm->PingTick(0);
            pingTicksAfter = dm->PingTicks[0];
            if (c.reactivated)
                setInUse("Y");
            inBox = false;
        });
        boxes.setNextAnswer(c.answer);
        boxes.clear();
        const int ticksBefore = dm->PingTicks[0];
        dm->disconnectClient(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown().isEmpty(); }, 10000));
        QCoreApplication::processEvents();
        boxes.setWhileShown({});
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("Q"));
        EXPECT_TRUE(boxes.shown().first().message.startsWith(
            QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n-1 : 아이디 또는 비밀번호가 일치하지 않습니다.")));
        EXPECT_TRUE(timerRequestHeld) << "no request while the link is not logged in";
        EXPECT_EQ(pingTicksAfter, ticksBefore) << "no keep-alive either";
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(dm->canSend(), c.loggedIn);
        EXPECT_EQ(g_UserInfo.UserId, QStringLiteral("branch32"));
        if (c.loggedIn)
            EXPECT_FALSE(func_sysdate().isEmpty()) << "the desk's requests are answered again";
        resetProgramEnding();
    }
}

TEST_F(LoginTest, RememberedLoginKeepsThePasswordOutOfTheIniFile) {
    // The keys are written before the server is asked, so a refused login remembers too.
    EXPECT_FALSE(loginWith(QStringLiteral("sys7"), QStringLiteral("x"), true, true));
    EXPECT_EQ(ini->ReadString(QStringLiteral("LOGIN"), QStringLiteral("IDG"), QString()), QStringLiteral("c3lzNw[["));
    EXPECT_EQ(ini->ReadString(QStringLiteral("LOGIN"), QStringLiteral("ID_SAVEG"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("LOGIN"), QStringLiteral("PW_SAVEG"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(ini->ReadString(QStringLiteral("LOGIN"), QStringLiteral("PWG"), QStringLiteral("?")).isEmpty());
    EXPECT_EQ(secrets->read(QStringLiteral("login-password-ZOD")).value_or(QString()), QStringLiteral("x"));

    // The next showing reads both back; without a secret store only the id is remembered.
    Tfrm_login window;
    window.show();
    EXPECT_EQ(window.ed_UserId->text(), QStringLiteral("sys7"));
    QCoreApplication::processEvents(); // the password arrives from the store's answer
    EXPECT_EQ(window.cxEdt_Passwd->text(), QStringLiteral("x"));
    window.hide();
    secrets->available = false;
    window.cxCheckBox2->setChecked(true);
    window.ed_UserId->setText(QStringLiteral("sys7"));
    window.cxEdt_Passwd->clear();
    boxes.clear();
    window.btnLoginTck77Click();
    EXPECT_EQ(ini->ReadString(QStringLiteral("LOGIN"), QStringLiteral("PW_SAVEG"), QString()), QStringLiteral("0"));
}

// Reaching the desktop's store starts a process of its own: a login that remembers no
// password leaves it alone, unless it holds one from before that must now be forgotten.
TEST_F(LoginTest, SecretStoreIsAskedToForgetOnlyWhatItWasGiven) {
    struct CountingStore : MemorySecretStore {
        int removes = 0;
        bool remove(const QString& key) override {
            ++removes;
            return MemorySecretStore::remove(key);
        }
    };
    auto store = std::make_unique<CountingStore>();
    CountingStore* counting = store.get();
    secrets = counting;
    setSecretStore(std::move(store));
    const QString key = QStringLiteral("login-password-ZOD");
    EXPECT_FALSE(loginWith(QStringLiteral("sys7"), QStringLiteral("x")));
    EXPECT_EQ(counting->removes, 0);
    EXPECT_FALSE(loginWith(QStringLiteral("sys7"), QStringLiteral("x"), false, true));
    EXPECT_EQ(counting->read(key).value_or(QString()), QStringLiteral("x"));
    EXPECT_FALSE(loginWith(QStringLiteral("sys7"), QStringLiteral("x")));
    EXPECT_EQ(counting->removes, 1);
    EXPECT_FALSE(counting->read(key).has_value());
}

// A store that cannot keep the password says so in one box and one daily-log line, and
// unticks the choice so the next try does not say it again.
TEST_F(LoginTest, UnstorablePasswordIsToldOnceInABoxAndTheLog) {
    const QByteArray debugBefore = qgetenv("VELMOR_DEBUG_DIR");
    qputenv("VELMOR_DEBUG_DIR", home.path().toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(g_LogFolder));
    secrets->available = false;
    Tfrm_login window;
    window.ed_UserId->setText(QStringLiteral("sys7"));
    window.cxCheckBox2->setChecked(true);
    for (int attempt = 0; attempt < 2; ++attempt)
        window.btnLoginTck77Click(); // the empty password stops each try after the keys are kept
    if (debugBefore.isNull())
        qunsetenv("VELMOR_DEBUG_DIR");
    else
        qputenv("VELMOR_DEBUG_DIR", debugBefore);

    int storeBoxes = 0;
    for (const ShownBox& box : boxes.shown())
        if (box.message.startsWith(QStringLiteral("비밀번호를 저장할 수 없습니다."))) {
            ++storeBoxes;
            EXPECT_EQ(box.kind, QStringLiteral("I")); // information: OK alone
        }
    EXPECT_EQ(storeBoxes, 1);
    EXPECT_FALSE(window.cxCheckBox2->isChecked());
    EXPECT_EQ(ini->ReadString(QStringLiteral("LOGIN"), QStringLiteral("PW_SAVEG"), QString()), QStringLiteral("0"));
    QFile log(g_DailyLogPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("the password is not remembered")), 1);
}

// Like the desktop's keychain, this store runs pending events while it answers.
class PumpingSecretStore : public MemorySecretStore {
public:
    std::optional<QString> read(const QString& key) override {
        ++reads;
        QCoreApplication::processEvents();
        return MemorySecretStore::read(key);
    }
    int reads = 0;
};

// The remembered password is read once the window's own loop runs: a click already queued
// when the window opens logs in through that loop, and the window then returns.
TEST_F(LoginTest, RememberedPasswordIsReadAfterTheWindowRuns) {
    auto store = std::make_unique<PumpingSecretStore>();
    PumpingSecretStore* pumping = store.get();
    ASSERT_TRUE(pumping->write(QStringLiteral("login-password-ZOD"), kPassword));
    setSecretStore(std::move(store));
    ini->WriteString(QStringLiteral("LOGIN"), QStringLiteral("ID_SAVEG"), QStringLiteral("1"));
    ini->WriteString(QStringLiteral("LOGIN"), QStringLiteral("IDG"), EncodeLoginText(QStringLiteral("store20")));
    ini->WriteString(QStringLiteral("LOGIN"), QStringLiteral("PW_SAVEG"), QStringLiteral("1"));

    {
        Tfrm_login window;
        window.show();
        ASSERT_EQ(pumping->reads, 0); // read while showing, a queued click would log in before exec()
        EXPECT_TRUE(window.cxEdt_Passwd->text().isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(pumping->reads, 1);
        EXPECT_EQ(window.cxEdt_Passwd->text(), kPassword);
    }

    bool clickedInsideTheLoop = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(frm_login);
        clickedInsideTheLoop = frm_login->isVisible();
        frm_login->cxEdt_Passwd->setText(kPassword);
        QTest::mouseClick(frm_login->btnLoginTck77, Qt::LeftButton);
    });
    EXPECT_EQ(runLoginWindow(nullptr), Tfrm_login::kAccepted);
    EXPECT_TRUE(clickedInsideTheLoop);
    EXPECT_EQ(g_UserInfo.UserId, QStringLiteral("store20"));
    EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(LoginTest, CallCentreAdministratorLogsInAsAPickedDistributor) {
    g_EditionCode = QStringLiteral("CSC");
    bool sawSecret = true;
    int rows = 0;
    QTimer::singleShot(0, [&] {
        // The list comes up inside the login; pick the first distributor.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(frm_ONE && frm_ONE->isVisible());
            rows = frm_ONE->model()->rowCount();
            sawSecret = false;
            for (int r = 0; r < frm_ONE->model()->recordCount(); ++r)
                for (const QString& v : frm_ONE->model()->record(r))
                    sawSecret = sawSecret || v == QStringLiteral("dist42");
            frm_ONE->cxGridAdminHDLogin->setCurrentIndex(frm_ONE->model()->index(0, 0));
            QTest::mouseClick(frm_ONE->btnLogin, Qt::LeftButton);
        });
        frm_login->ed_UserId->setText(reservedAdminId());
        frm_login->cxEdt_Passwd->setText(kPassword);
        QTest::mouseClick(frm_login->btnLoginTck77, Qt::LeftButton);
    });
    EXPECT_EQ(runLoginWindow(nullptr), Tfrm_login::kAccepted);
    EXPECT_EQ(rows, 2);
    EXPECT_FALSE(sawSecret);
    EXPECT_EQ(g_UserInfo.UserId, QStringLiteral("dist42"));
    EXPECT_EQ(g_UserInfo.UserType, QStringLiteral("42"));
    EXPECT_NE(g_UserInfo.Password, kPassword);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A login that gets no usable answer says so once and stays in the window; it never sends
// itself again from inside itself.
TEST_F(LoginTest, LoginWithoutAUsableReplyIsReportedOnce) {
    const QByteArray loginReplyNoReturn = "<Mirelo><Service Name=\"Proc\" ID=\"CProc\"/></Mirelo>";
    const struct {
        const char* name;
        bool slowServer;      // else a peer answering the bytes below
        QByteArray answer;
        QString box;
    } cases[] = {
        {"server slower than the time-out", true, {}, QStringLiteral("서버접속에 실패했습니다.")},
        {"reply not XML", false, "<Mirelo", kMalformedReply},
        {"empty reply", false, "", kMalformedReply},
        {"reply without a return code", false, loginReplyNoReturn, kMalformedReply},
    };
    // The request trace is written only where debug dumps are.
    QTemporaryDir debugDir;
    qputenv("VELMOR_DEBUG_DIR", debugDir.path().toUtf8());
    g_DailyLogPath = DebugDir() + QStringLiteral("daily.log");
    setLoginTimeoutMs(400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DemoServerProcess> slow;
        std::unique_ptr<ScriptedPeer> peer;
        if (c.slowServer) {
            slow = std::make_unique<DemoServerProcess>(QStringList{QStringLiteral("--delay-ms=4000")});
            ASSERT_TRUE(slow->started());
            slow->exportAddress();
        } else {
            const QByteArray answer = c.answer;
            peer = std::make_unique<ScriptedPeer>([answer](const QByteArray&) {
                return QList<PeerWrite>{{peerPage(answer)}};
            });
            peer->exportAddress();
        }
        QFile::remove(g_DailyLogPath);
        boxes.clear();
        actAsNobody();
        EXPECT_FALSE(loginWith(QStringLiteral("store20"), kPassword));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().message, c.box);
        EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
        EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("0"));
        QFile log(g_DailyLogPath);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("SEND:{call SP_CSC_0101_V_20140602")), 1);
        if (peer)
            EXPECT_EQ(peer->requests(), 1);
        EXPECT_EQ(ended, 0);
        dm->DataModuleDestroy();
        dm->Tag.fill(0);
    }
}

} // namespace
