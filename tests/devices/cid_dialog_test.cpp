// The caller-ID dialog against the caller-ID stand-in run in this process: the toolbar's
// CID연결 of a store user and of a counsellor, 서버연결 with its checks and what it stores, the
// preset servers, and an address that nothing answers.
#include "devices/tfrm_cid01.h"

#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/master/master_data.h"
#include "core/settings/startup_settings.h"
#include "core/session/user_info.h"
#include "demo/cid_server/cid_server.h"
#include "tests/devices/cid_store_fixture.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/recording_hosts.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kSection = QStringLiteral("CID_COMM");

// Gives a test a listening server, a configured link and a dialog that is built but not yet shown.
// Members are destroyed in reverse order, so the dialog goes before the link it points to, and the
// link before the server and the recorders.
class CidDialogTest : public CidStoreFixture {
protected:
    void SetUp() override {
        // An ASSERT that fails inside a called function ends just that function; the wrapper ends
        // SetUp as well, so nothing below runs on a half-made store user.
        ASSERT_NO_FATAL_FAILURE(useStoreUser());
        // These globals live as long as the process and keep what an earlier test left in them.
        // The counsellor test expects to start without an extension, and the unanswered-address
        // test reads an empty g_CidSetting.extension as proof that nothing was saved.
        g_CidExtension.clear();
        g_CidSetting = TCidSetting{};
        g_CidDeviceType = QStringLiteral("1");
        // Port 0 lets the system pick a free port, which is known once listen returns; the
        // server's address can be put into the environment no earlier than here.
        ASSERT_TRUE(server.listen(0));
        qputenv("VELMOR_CID_SERVER", "127.0.0.1:" + QByteArray::number(server.port()));
        link.proc_CidConfigLoad();
        dialog = std::make_unique<TfrmCID01>(nullptr, &link);
    }
    void TearDown() override { qunsetenv("VELMOR_CID_SERVER"); }
    // The default "-" stands for a key without an entry, so a test can tell "not written" from a
    // stored "0" or "N".
    QString stored(const char* key) const { return ini->ReadString(kSection, QString::fromLatin1(key), QStringLiteral("-")); }
    void expectControlsEnabled() const {
        for (QWidget* w : {static_cast<QWidget*>(dialog->ed_Number), static_cast<QWidget*>(dialog->ed_CID_Ip),
                           static_cast<QWidget*>(dialog->rchk_Use), static_cast<QWidget*>(dialog->btnSvrConn),
                           static_cast<QWidget*>(dialog->btnExit)})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
    // A counsellor's dialog as CID연결 shows it, with these entries.
    void counsellorTypes(const QString& extension, const QString& address) {
        // The dialog is shown before the entries are made, so that whatever the showing puts into
        // the two fields is replaced by the test's own text.
        dialog->btnMainCidConnClick();
        ASSERT_TRUE(dialog->isVisible());
        dialog->ed_Number->setText(extension);
        dialog->ed_CID_Ip->setText(address);
    }

    BoxResponder boxes;
    RecordingMainWindow main;
    RecordingCidBoard board;
    cidserver::CidServer server;
    CidLink link;
    std::unique_ptr<TfrmCID01> dialog;
};

TEST_F(CidDialogTest, AStoreUserOfTypeOneIsRegisteredWithoutTheDialog) {
    changeUser(UserKind::Store, {.cidHost = "127.0.0.1", .cidPort = "20010"});
    g_Store050Numbers = {QStringLiteral("05051112222")};
    // SetUp loaded the configuration before this user and this 050 number were set, so it is
    // loaded again before connecting.
    link.proc_CidConfigLoad();
    QSignalSpy done(&link, &CidLink::registrationDone);
    link.connectNow();   // the toolbar's CID연결
    ASSERT_TRUE(done.wait(5000));
    EXPECT_TRUE(done.first().first().toBool());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(board.icons.last(), CidLink::kIconRegistered);
    EXPECT_EQ(server.registered(), g_Store050Numbers);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(CidDialogTest, ACounsellorsExtensionIsRegisteredAndStored) {
    counsellorTypes(QStringLiteral("7000"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(dialog->ComboCidServer->currentIndex(), 0) << "no extension yet: the address is typed";
    dialog->rchk_Use->setChecked(true);
    QSignalSpy done(&link, &CidLink::registrationDone);
    QTest::mouseClick(dialog->btnSvrConn, Qt::LeftButton);
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(server.registered(), QStringList{QStringLiteral("7000")});
    EXPECT_EQ(stored("CID_IP"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(stored("NAESUN"), QStringLiteral("7000"));
    EXPECT_EQ(stored("CID_SERVER_INDEX"), QStringLiteral("0"));
    EXPECT_EQ(stored("CID_AUTO"), QStringLiteral("Y"));
    EXPECT_EQ(g_CidExtension, QStringLiteral("7000"));
    EXPECT_EQ(g_CidSetting.useFlag, QStringLiteral("Y"));
    ASSERT_FALSE(main.statusTexts.isEmpty());
    EXPECT_EQ(main.statusTexts.last(), (QPair<int, QString>{11, QStringLiteral("[7000]")}));
    EXPECT_FALSE(dialog->isVisible());

    // The next showing fills the dialog from what was stored.
    dialog->ed_Number->clear();
    // The number and the check box are moved away from their stored values first, so the checks
    // below can pass only if proc_CidDialogShow fills them in.
    dialog->rchk_Use->setChecked(false);
    dialog->proc_CidDialogShow();
    EXPECT_EQ(dialog->ed_Number->text(), QStringLiteral("7000"));
    EXPECT_EQ(dialog->ed_CID_Ip->text(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(dialog->rchk_Use->isChecked());
    EXPECT_TRUE(dialog->rchkCidServerAuto->isEnabled());
}

TEST_F(CidDialogTest, APresetServerLocksItsAddressAndTypingUnlocksIt) {
    counsellorTypes(QStringLiteral("7000"), QStringLiteral("10.1.2.3"));
    dialog->ComboCidServer->setCurrentIndex(1);
    EXPECT_EQ(dialog->ed_CID_Ip->text(), TfrmCID01::presetAddress(1));
    // Without this check the comparison above would also hold if the preset and the field were
    // both empty.
    EXPECT_FALSE(dialog->ed_CID_Ip->text().isEmpty());
    EXPECT_FALSE(dialog->ed_CID_Ip->isEnabled());
    dialog->ComboCidServer->setCurrentIndex(2);
    EXPECT_EQ(dialog->ed_CID_Ip->text(), TfrmCID01::presetAddress(2));
    EXPECT_FALSE(dialog->ed_CID_Ip->isEnabled());
    dialog->ComboCidServer->setCurrentIndex(0);
    EXPECT_TRUE(dialog->ed_CID_Ip->isEnabled());
    EXPECT_EQ(dialog->ed_CID_Ip->text(), TfrmCID01::presetAddress(2)) << "직접입력 keeps the text";
}

TEST_F(CidDialogTest, MissingEntriesAreNamedAndNothingConnects) {
    struct Case {
        const char* extension;
        const char* address;
        QString message;
    };
    // One entry is blank in each case while the other is filled in, and blank means spaces, so a
    // check for an empty string without trimming would let them through.
    const Case cases[] = {{"7000", "  ", QStringLiteral("CID IP를 확인해 주세요")},
                          {" ", "127.0.0.1", QStringLiteral("내선번호 확인해 주세요")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        boxes.clear();
        counsellorTypes(QString::fromLatin1(c.extension), QString::fromLatin1(c.address));
        dialog->btnSvrConn->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().message, c.message);
        EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
        EXPECT_TRUE(dialog->isVisible());
        expectControlsEnabled();
        EXPECT_EQ(stored("CID_IP"), QStringLiteral("-"));
        EXPECT_FALSE(link.connected());
    }
}

TEST_F(CidDialogTest, AnAddressNothingAnswersKeepsTheDialogOpen) {
    // Listening and closing again yields a port that was free a moment ago, so a connection to it
    // is refused rather than answered by some other program.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    qputenv("VELMOR_CID_SERVER", "127.0.0.1:" + QByteArray::number(port));
    counsellorTypes(QStringLiteral("7000"), QStringLiteral("127.0.0.1"));
    dialog->btnSvrConn->click();
    // No event loop is run here after the click, so the attempt has to fail and report inside
    // click() itself.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("서버접속 중 문제가 발생했습니다\r\nCID_IP를 확인하세요"));
    EXPECT_TRUE(dialog->isVisible());
    expectControlsEnabled();
    EXPECT_TRUE(main.statusTexts.isEmpty());
    EXPECT_TRUE(g_CidSetting.extension.isEmpty()) << "nothing saved";
    EXPECT_EQ(stored("CID_AUTO"), QStringLiteral("N")) << "the socket's error switches automatic connection off";
}

TEST_F(CidDialogTest, ASecondInstanceOnlySwitchesTheLinkOn) {
    g_FirstInstance = 0;
    // Switched off beforehand, so the true expected below can come only from the steps that
    // follow.
    link.CidLinkEnabled = false;
    counsellorTypes(QStringLiteral("7000"), QStringLiteral("127.0.0.1"));
    dialog->btnSvrConn->click();
    EXPECT_TRUE(link.CidLinkEnabled);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // A second instance gets neither a message nor a stored address, and its dialog stays open,
    // unlike the successful connection of a first instance.
    EXPECT_EQ(stored("CID_IP"), QStringLiteral("-"));
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
