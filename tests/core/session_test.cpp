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

// Three events run in order through one DemoSession: an accepted login, a dropped link and a
// refused login. The spies exist before the first of them and their counts add up, so loggedIn
// must still read 1 after the other two.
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
    // abort() closes the socket at once, so AutoReconnect[0] has to be set before it.
    // QSignalSpy::wait() ends early only on a new emission; the isEmpty() check below avoids a
    // full 10 second wait when linkBack has already arrived.
    dm->TCPClient->abort();
    // The drop is handled once the socket has finished tearing down, from the event loop.
    if (back.isEmpty())
        back.wait(10000);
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
    // Both calls pass kBoxInfo, so the text alone decides whether mainMalformedReply is emitted.
    ShowMessageBox(kMalformedReply, kBoxInfo);
    EXPECT_EQ(malformed.count(), 0);
    ShowMessageBox(kMainMalformedReply, kBoxInfo);
    EXPECT_EQ(malformed.count(), 1);
    EXPECT_EQ(boxes.shown().size(), 2) << "the box shows all the same";
}

// Constructing a RecordingBoard registers it as the BoardHost, and the newest one wins. The reset
// order matters: first goes while second holds the slot, so an unregister that cleared the slot
// without checking whose it is would fail here.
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

// A minimal window whose refreshes field counts the calls that reach the override. Q_OBJECT in a
// .cpp file needs the .moc include at the end of the file, or the class does not link.
class FakeFeatureWindow : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit FakeFeatureWindow(QWidget* owner = nullptr) : QWidget(owner) { reference = this; }
    void branchSelectionRefresh() override { ++refreshes; }
    int refreshes = 0;
    // A QPointer turns null when its widget is destroyed, so the registry finds no window after
    // the reset without any destructor code here.
    static inline QPointer<FakeFeatureWindow> reference;
};

TEST(WindowRegistry, CreatesFindsAndRefreshesARegisteredClassByNameAndTag) {
    // The entry stays in the shared registry after this test, so its name and Tag must differ from
    // those the other test adds.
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
    // The refresh finds the class through the window's Tag, not its C++ type. With 4242 replaced
    // by 0 the same object is no longer matched, and the count stays at 1.
    setTag(window.get(), 0);
    refreshForBranchSelection(window.get());
    EXPECT_EQ(fake->refreshes, 1) << "a window whose Tag names no class is not refreshed";

    window.reset();
    EXPECT_EQ(featureWindow(QStringLiteral("FakeFeatureWindow")), nullptr);
    EXPECT_EQ(createFeatureWindow(QStringLiteral("NoSuchWindow"), nullptr), nullptr);
}

// One class, three tables: each registered name creates its own configuration, finds only its
// own window and is refreshed through its own Tag.
struct FakeGroupConfig {
    const char* caption;
    int kind;
};
const FakeGroupConfig kDeliveryGroups{"배달대행료수수료그룹", 2};
const FakeGroupConfig kServiceGroups{"봉사료수수료그룹", 3};

class FakeGroupWindow : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    FakeGroupWindow(const FakeGroupConfig& config, QWidget* owner) : QWidget(owner), config(config) {
        setWindowTitle(QString::fromUtf8(config.caption));
    }
    void branchSelectionRefresh() override { ++refreshes; }
    // Held by reference, so a configuration must outlive its windows; the namespace-level
    // constants above do.
    const FakeGroupConfig& config;
    int refreshes = 0;
};
// One pointer per registered name. Unlike FakeFeatureWindow, the constructor does not set them, so
// creation through the registry has to fill in the right one.
QPointer<FakeGroupWindow> frm_FakeDelivery;
QPointer<FakeGroupWindow> frm_FakeService;

TEST(WindowRegistry, OneClassServesSeveralConfiguredNames) {
    windowRegistry().add(configuredWindowClass("FakeDeliveryGroups", frm_FakeDelivery, kDeliveryGroups, 4301));
    windowRegistry().add(configuredWindowClass("FakeServiceGroups", frm_FakeService, kServiceGroups, 4302));

    std::unique_ptr<QWidget> service(createFeatureWindow(QStringLiteral("FakeServiceGroups"), nullptr));
    ASSERT_TRUE(service);
    EXPECT_EQ(frm_FakeService.data(), service.get());
    EXPECT_EQ(frm_FakeDelivery.data(), nullptr);
    EXPECT_EQ(featureWindow(QStringLiteral("FakeDeliveryGroups")), nullptr);
    EXPECT_EQ(static_cast<FakeGroupWindow*>(service.get())->config.kind, 3);
    EXPECT_EQ(service->windowTitle(), QStringLiteral("봉사료수수료그룹"));
    EXPECT_EQ(tagOf(service.get()), 4302);

    std::unique_ptr<QWidget> delivery(createFeatureWindow(QStringLiteral("FakeDeliveryGroups"), nullptr));
    ASSERT_TRUE(delivery);
    EXPECT_EQ(static_cast<FakeGroupWindow*>(delivery.get())->config.kind, 2);
    EXPECT_EQ(featureWindow(QStringLiteral("FakeServiceGroups")), service.get());
    // Both windows are open and share a class, so only the Tags 4301 and 4302 tell them apart:
    // delivery counts 1 and service stays at 0.
    refreshForBranchSelection(delivery.get());
    EXPECT_EQ(static_cast<FakeGroupWindow*>(delivery.get())->refreshes, 1);
    EXPECT_EQ(static_cast<FakeGroupWindow*>(service.get())->refreshes, 0);

    delivery.reset();
    EXPECT_EQ(featureWindow(QStringLiteral("FakeDeliveryGroups")), nullptr);
    EXPECT_EQ(featureWindow(QStringLiteral("FakeServiceGroups")), service.get());
}

} // namespace

#include "session_test.moc"
