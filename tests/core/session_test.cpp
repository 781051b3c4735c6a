// The session's signals, the hosts windows register, and the window registry.
#include "core/link/server_link.h"
#include "core/session/hosts.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/ui/feature_window.h"
#include "core/ui/window_registry.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/recording_hosts.h"

#include <QPointer>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(SessionSignals, TheLoginAndTheLinkEachSignalOncePerEvent) {
    DemoSession demo;
    ASSERT_TRUE(demo.started()) << demo.errors().toStdString();
    QSignalSpy loggedIn(&session(), &Session::loggedIn);
    QSignalSpy refused(&session(), &Session::loginRefused);
    QSignalSpy back(&session(), &Session::linkBack);
    BoxResponder boxes;
    g_MessageEnabled = true;

    ASSERT_TRUE(demo.login(QStringLiteral("counsel10")));
    EXPECT_EQ(loggedIn.count(), 1);

    // A dropped link logs in again by itself: that is the link coming back, not a new login.
    dm->AutoReconnect[0] = true;
    dm->TCPClient->abort();
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(loggedIn.count(), 1);
    EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));

    EXPECT_FALSE(demo.login(QStringLiteral("nobody")));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(loggedIn.count(), 1);
}

TEST(SessionSignals, OnlyTheMainWindowsMalformedReplyTextStopsItsPollAndTheBoard) {
    BoxResponder boxes;
    g_MessageEnabled = true;
    QSignalSpy malformed(&session(), &Session::mainMalformedReply);
    ShowMessageBox(kMalformedReply, kBoxInfo);
    EXPECT_EQ(malformed.count(), 0);
    ShowMessageBox(kMainMalformedReply, kBoxInfo);
    EXPECT_EQ(malformed.count(), 1);
    EXPECT_EQ(boxes.shown().size(), 2) << "the box shows all the same";
}

TEST(Hosts, AHostThatGoesLeavesTheOneRegisteredAfterIt) {
    auto first = std::make_unique<RecordingBoard>();
    EXPECT_EQ(host<BoardHost>(), first.get());
    auto second = std::make_unique<RecordingBoard>();
    EXPECT_EQ(host<BoardHost>(), second.get());
    first.reset();
    EXPECT_EQ(host<BoardHost>(), second.get()) << "the older window going does not unhook the newer";
    second.reset();
    EXPECT_EQ(host<BoardHost>(), nullptr);
    EXPECT_EQ(host<OrderWindowHost>(), nullptr);
}

class FakeFeatureWindow : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit FakeFeatureWindow(QWidget* owner = nullptr) : QWidget(owner) { reference = this; }
    void branchSelectionRefresh() override { ++refreshes; }
    int refreshes = 0;
    static inline QPointer<FakeFeatureWindow> reference;
};

TEST(WindowRegistry, CreatesFindsAndRefreshesARegisteredClassByNameAndTag) {
    windowRegistry().add(windowClass("FakeFeatureWindow", FakeFeatureWindow::reference, 4242));
    const FeatureWindowClass* byName = featureWindowClass(QStringLiteral("FakeFeatureWindow"));
    ASSERT_TRUE(byName);
    EXPECT_EQ(featureWindowClassByTag(4242), byName);
    EXPECT_EQ(featureWindow(QStringLiteral("FakeFeatureWindow")), nullptr);

    std::unique_ptr<QWidget> window(createFeatureWindow(QStringLiteral("FakeFeatureWindow"), nullptr));
    ASSERT_TRUE(window);
    EXPECT_EQ(tagOf(window.get()), 4242);
    EXPECT_EQ(featureWindow(QStringLiteral("FakeFeatureWindow")), window.get());

    auto* fake = static_cast<FakeFeatureWindow*>(window.get());
    refreshForBranchSelection(window.get());
    EXPECT_EQ(fake->refreshes, 1);
    setTag(window.get(), 0);
    refreshForBranchSelection(window.get());
    EXPECT_EQ(fake->refreshes, 1) << "a window whose Tag names no class is not refreshed";

    window.reset();
    EXPECT_EQ(featureWindow(QStringLiteral("FakeFeatureWindow")), nullptr);
    EXPECT_EQ(createFeatureWindow(QStringLiteral("NoSuchWindow"), nullptr), nullptr);
}

} // namespace

#include "session_test.moc"
