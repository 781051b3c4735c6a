// The signature and wait windows of the library as a Qt host meets them: the library bound
// with dlopen, the simulated pad in this process, keys pressed while the modal windows run.
#include "demo/pad_sim/pad_simulator.h"
#include "padlib/zorvpad.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Entry points found by name at run time. decltype takes each pointer's type from the library's
// own header, so a signature changed there stops the calls below from compiling instead of passing
// wrong arguments.
struct ZorvPad {
    decltype(&zpConnect) connect;
    decltype(&zpDisConnect) disconnect;
    decltype(&zpSetReqData) setReqData;
    decltype(&zpReqSign) reqSign;
    decltype(&zpReqReSign) reqReSign;
    decltype(&zpWaitCmd) waitCmd;
    decltype(&zpGetSignHexData) getSignHexData;
    decltype(&ZorvPadSetBoxResponder) setBoxResponder;
    decltype(&ZorvPadSetQuickPauses) setQuickPauses;
};

// The compiler cannot compare the name with the field's type, so the pairing of the two in
// library() has to be right by hand. A symbol that is not found leaves a null pointer in the
// field.
template <typename F> void bind(void* lib, F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
}

// Loads the library on the first call and keeps the same table for the whole run. There is no
// dlclose, so the pointers stay valid from test to test. When loading fails the table is all null,
// which SetUp notices by looking at connect.
const ZorvPad& library() {
    static const ZorvPad pad = [] {
        ZorvPad p{};
        // RTLD_NOW makes an unresolved function fail here, at load time, and not in the middle of
        // a test. RTLD_LOCAL keeps the library's symbols from being used to resolve those of
        // objects loaded later.
        void* lib = dlopen(ZORVPAD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return p;
        bind(lib, p.connect, "zpConnect");
        bind(lib, p.disconnect, "zpDisConnect");
        bind(lib, p.setReqData, "zpSetReqData");
        bind(lib, p.reqSign, "zpReqSign");
        bind(lib, p.reqReSign, "zpReqReSign");
        bind(lib, p.waitCmd, "zpWaitCmd");
        bind(lib, p.getSignHexData, "zpGetSignHexData");
        bind(lib, p.setBoxResponder, "ZorvPadSetBoxResponder");
        bind(lib, p.setQuickPauses, "ZorvPadSetQuickPauses");
        return p;
    }();
    return pad;
}

// The texts that cross the library's interface are in this code page. Where a test passes
// cp949(...).constData(), the temporary array lives until the whole call returns, so the pointer
// holds for as long as the modal window runs.
QByteArray cp949(const QString& text) {
    QStringEncoder encoder("windows-949");
    return encoder.encode(text);
}

// Texts of the message boxes in the order they were raised. It is global because the responder is
// a plain function, so SetUp has to empty it or one test would see the boxes of another.
QStringList g_boxes;

// Stands in for a message box: it records the text and answers 1 at once, so no box can hold up a
// test waiting for a click.
int32_t answerBox(void*, const char*, const char* message, int32_t) {
    QStringDecoder decoder("windows-949");
    g_boxes.append(decoder.decode(QByteArray(message)));
    return 1;
}

// A sale of 15,000 whose field 5 starts the transaction key.
QByteArray saleRecord() {
    // Each replacement is exactly as long as the span it overwrites, which keeps the record at 307
    // bytes and the later offsets in place.
    QByteArray r(307, ' ');
    r.replace(0, 6, "D10100");
    r.replace(6, 8, "87654321");
    r.replace(61, 9, "000015000");
    return r;
}

// Finds hidden windows too. The tests rely on that: they fetch FSign before reqSign() shows it,
// since a successful connect() has already created it. The result is null when there is no such
// window.
QWidget* topLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Acts inside the modal window that an export shows: each step runs once its condition
// holds, polled by a timer, so nothing here blocks the window's own loop. A window still
// open after ten seconds fails the test and is closed, so that the export returns.
class WindowDriver : public QObject {
public:
    // ready is asked again on each tick until it holds, so it should only look; act runs once.
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // The ten seconds count from here and not from the opening of the window, so a driver is made
    // just before the blocking call. Its timer fires only while an event loop runs, which in these
    // tests is the loop inside the export.
    explicit WindowDriver(QList<Step> steps) : steps_(std::move(steps)), deadline_(10000) {
        connect(&timer_, &QTimer::timeout, this, &WindowDriver::tick);
        timer_.start(5);
    }
    bool finished() const { return next_ == steps_.size(); }

private:
    void tick() {
        if (ticking_)
            return; // a step's key press may run the window's waits, and with them this timer
        ticking_ = true;
        // Steps whose conditions already hold run in the same tick. next_ moves on before act is
        // entered, so finished() is already true while the last step acts.
        while (!finished() && steps_[next_].ready())
            steps_[next_++].act();
        // Checked after the steps, so one that became ready on this very tick still runs. A dialog
        // left showing counts as a failure even when the steps are done, because the last key
        // should have closed it.
        if (deadline_.hasExpired()) {
            timer_.stop();
            if (!finished() || anyWindowShown()) {
                ADD_FAILURE() << "the window is still open at step " << next_ + 1;
                // Drops the remaining steps, which also makes finished() true; the timeout itself
                // is reported by ADD_FAILURE.
                next_ = steps_.size();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                        dialog->reject();
            }
        }
        ticking_ = false;
    }

    // The windows go on existing while hidden, so it is visibility that tells whether a call is
    // still being held up.
    static bool anyWindowShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && w->isVisible())
                return true;
        return false;
    }

    QList<Step> steps_;
    // Index of the first step that has not run yet; it equals the number of steps when all are
    // done.
    qsizetype next_ = 0;
    QDeadlineTimer deadline_;
    QTimer timer_;
    bool ticking_ = false;
};

// A window that does not exist counts as not visible, so a step can poll for it without a null
// check.
bool visible(const QString& name) {
    QWidget* w = topLevel(name);
    return w && w->isVisible();
}

// Each test has a simulated pad of its own and a fresh connection to it. As a member, the pad
// exists before SetUp and outlives TearDown, so the library is disconnected while the device is
// still there.
class SignWindowTest : public ::testing::Test {
protected:
    // The order matters: Option.ini must name the pad's device before connect(7) looks for COM7,
    // and the box responder must be in place before any connect(), since a port that fails to open
    // raises a box.
    void SetUp() override {
        ASSERT_TRUE(library().connect) << dlerror();
        ASSERT_TRUE(pad_.isReady());
        QFile options(QCoreApplication::applicationDirPath() + "/Option.ini");
        ASSERT_TRUE(options.open(QIODevice::WriteOnly));
        // COM7 leads to the simulated pad, whose device path differs from run to run. COM8 names a
        // path that cannot be opened, for the test of the failing port.
        options.write("[SET]\r\nCOM7=" + pad_.devicePath().toLocal8Bit() +
                      "\r\nCOM8=/nonexistent/tty\r\nDEBUG=Y\r\n");
        // Closing writes out the buffered text, so the settings are complete before connect().
        options.close();
        g_boxes.clear();
        library().setBoxResponder(answerBox, nullptr);
        library().setQuickPauses(1);
        ASSERT_EQ(library().connect(7, 57600), 1);
        library().setReqData(saleRecord().constData());
    }

    // The responder goes last, so it still answers any box raised while disconnecting.
    void TearDown() override {
        library().disconnect();
        library().setBoxResponder(nullptr, nullptr);
    }

    // Counts the frames with this code that the pad has received since it was made.
    int framesOf(quint8 code) const {
        int n = 0;
        for (const auto& f : pad_.frames())
            n += f.code == code;
        return n;
    }

    // The signature that the pad sent after the n-th sign request has been taken in (the pad
    // has its acknowledgement, and the library holds it: it cleared the last one when asking).
    bool signatureArrived(int n) const {
        // The count ties the answer to the n-th request. Without it, the step that waits for the
        // second signature could take the first one for it.
        return framesOf(0xA7) >= n && pad_.idle() && library().getSignHexData(nullptr) > 0;
    }

    // keyClick delivers to exactly the widget it is given, so the key goes to the one holding the
    // focus, as a real key would, and to the window itself only when none does.
    static void press(QWidget* window, int key) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key(key));
    }

    padsim::PadSimulator pad_;
};

// No window is shown here: both forms are inspected as connect() in SetUp left them.
TEST_F(SignWindowTest, FormsOfBothWindows) {
    QWidget* sign = topLevel("FSign");
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->size(), QSize(386, 253)); // 384 x 251 inside the 1-pixel frame
    EXPECT_TRUE(sign->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(sign->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(sign->palette().color(QPalette::Window), QColor(0x33, 0x66, 0x99));
    // geometry() is relative to the parent, so a control nested in a panel is measured from that
    // panel. The panels stack inside the frame: 1 + 29 = 30, 30 + 192 = 222, one free row, 223 +
    // 29 = 252, and the frame's last row makes 253.
    const struct {
        const char* name;
        QRect geometry;
        QString text;
    } controls[] = {
        {"Pan_Msg1", {1, 1, 384, 29}, {}},
        {"zorvVTR", {1, 30, 384, 192}, {}},
        {"Pan_Msg2", {1, 223, 384, 29}, {}},
        {"BT_RETRY", {40, -1, 81, 30}, QStringLiteral("재서명")},
        {"BT_OK", {152, -1, 81, 30}, QStringLiteral("확  인")},
        {"BT_CANCEL", {272, -1, 81, 30}, QStringLiteral("취  소")},
        {"Lab_Ver", {4, -1, 80, 14}, QStringLiteral("ver 1.0.2.2")},
    };
    for (const auto& c : controls) {
        QWidget* w = sign->findChild<QWidget*>(c.name);
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        if (auto* button = qobject_cast<QPushButton*>(w))
            EXPECT_EQ(button->text(), c.text) << c.name;
        // An empty text in the table means that the text is not compared: Pan_Msg1, for one, shows
        // whatever caption the caller passed.
        if (auto* label = qobject_cast<QLabel*>(w); label && !c.text.isEmpty())
            EXPECT_EQ(label->text(), c.text) << c.name;
    }
    EXPECT_EQ(sign->findChild<QPushButton*>("BT_OK")->font().pixelSize(), 15);
    EXPECT_TRUE(sign->findChild<QPushButton*>("BT_OK")->font().bold());
    // family() gives the name that was asked for, not the font found for it, so this holds on a
    // machine without that font.
    EXPECT_EQ(sign->findChild<QPushButton*>("BT_OK")->font().family(), QStringLiteral("굴림"));
    EXPECT_EQ(sign->findChild<QLabel*>("Lab_Ver")->font().pixelSize(), 11);

    QWidget* wait = topLevel("FWait");
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->size(), QSize(437, 158));
    EXPECT_EQ(wait->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    auto* message = wait->findChild<QLabel*>("Pan_Msg");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->geometry(), QRect(1, 1, 435, 112));
    EXPECT_EQ(message->text(), QStringLiteral("잠시만 기다려 주시오"));
    EXPECT_EQ(message->palette().color(QPalette::Window), QColor(Qt::white));
    auto* cancel = wait->findChild<QPushButton*>("BT_CANCEL");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->geometry(), QRect(168, 8, 121, 30));
    EXPECT_EQ(cancel->text(), QStringLiteral(" 취 소 [ESC]"));
}

// Enter does nothing until the signature is in; then it confirms.
TEST_F(SignWindowTest, EnterConfirmsOnceSigned) {
    // Filled in by the steps while the window is open and checked after the call returns. They are
    // declared before the driver, which refers to them and so has to be destroyed first.
    bool openAfterEarlyEnter = false;
    QString caption;
    QWidget* focus = nullptr;
    QImage shown;
    QWidget* w = topLevel("FSign");
    ASSERT_TRUE(w);
    // The first Enter is pressed as soon as the window shows, before a signature can be in. The
    // second step waits until the sign request has reached the pad, and only then notes that the
    // window survived that Enter.
    WindowDriver driver({
        {[] { return visible("FSign"); },
         [&] {
             caption = w->findChild<QLabel*>("Pan_Msg1")->text();
             focus = w->focusWidget();
             press(w, Qt::Key_Return);
         }},
        {[&] { return framesOf(0xA2) == 1; }, [&] { openAfterEarlyEnter = w->isVisible(); }},
        {[&] { return signatureArrived(1); },
         [&] {
             // The panel is grabbed before Enter closes the window.
             shown = w->findChild<QWidget*>("zorvVTR")->grab().toImage();
             press(w, Qt::Key_Return);
         }},
    });
    // Blocks until the window closes; the driver's steps run inside this call.
    EXPECT_EQ(library().reqSign(-1, -1, cp949(QStringLiteral("서명해 주십시오")).constData()), 1);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(openAfterEarlyEnter);
    EXPECT_EQ(caption, QStringLiteral("서명해 주십시오"));
    EXPECT_EQ(focus, w->findChild<QPushButton*>("BT_OK"));
    // One frame each for identity, sign request and acknowledgement: the early Enter sent nothing
    // to the pad.
    ASSERT_EQ(pad_.frames().size(), 3);
    EXPECT_EQ(pad_.frames()[0].code, 0xA0);
    EXPECT_EQ(pad_.frames()[1].code, 0xA2);
    EXPECT_EQ(pad_.frames()[1].data, "103840192");
    EXPECT_EQ(pad_.frames()[2].code, 0xA7);
    // The nine digits at offset 61 of saleRecord(), followed directly by the eight at offset 6.
    EXPECT_TRUE(pad_.frames()[2].data.startsWith("000015000"
                                                 "87654321"));
    // The decoded signature, stretched over the panel: strokes in black, white where the pad
    // drew nothing (its strokes stay left of x = 350).
    ASSERT_EQ(shown.size(), QSize(384, 192));
    // Counting dark pixels leaves room for smoothing at the edges of strokes, which an exact image
    // comparison would not.
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += shown.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 300);
    EXPECT_EQ(shown.pixelColor(375, 185), QColor(Qt::white));
    // The signature can still be read after the window has closed.
    EXPECT_GT(library().getSignHexData(nullptr), 0);
}

// Backspace asks the pad for the signature again; Enter then confirms the new one.
TEST_F(SignWindowTest, BackspaceAsksForANewSignature) {
    QWidget* w = topLevel("FSign");
    ASSERT_TRUE(w);
    bool retryVisible = false;
    WindowDriver driver({
        {[&] { return signatureArrived(1); }, [&] { press(w, Qt::Key_Backspace); }},
        {[&] { return signatureArrived(2); },
         [&] {
             // isVisible() is true only while the window around the button is visible too, so this
             // has to be read before Enter closes it.
             retryVisible = w->findChild<QPushButton*>("BT_RETRY")->isVisible();
             // Key_Enter is the key of the number pad, a different code from the Key_Return of the
             // test above; both must confirm.
             press(w, Qt::Key_Enter);
         }},
    });
    EXPECT_EQ(library().reqSign(10, 20, "sign"), 1);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(retryVisible);
    EXPECT_EQ(framesOf(0xA7), 2);
    EXPECT_EQ(framesOf(0xA0), 1); // the pad's identity is asked once
    EXPECT_EQ(framesOf(0xA2), 2);
}

// Esc resets the pad (F6) and cancels.
TEST_F(SignWindowTest, EscResetsThePadAndCancels) {
    QWidget* w = topLevel("FSign");
    ASSERT_TRUE(w);
    // Esc comes when a signature is already held, so cancelling has to win over it: the call gives
    // 2 and not 1.
    WindowDriver driver({{[&] { return signatureArrived(1); }, [&] { press(w, Qt::Key_Escape); }}});
    EXPECT_EQ(library().reqSign(-1, -1, "sign"), 2);
    EXPECT_TRUE(driver.finished());
    ASSERT_FALSE(pad_.frames().isEmpty());
    EXPECT_EQ(pad_.frames().last().code, 0xF6);
    EXPECT_TRUE(g_boxes.isEmpty());
}

// connect(0) reports success without opening a port, so it is the sign request that fails, with -3
// and a single box. There is no driver because no window may open.
TEST_F(SignWindowTest, ClosedPortShowsTheBoxOnce) {
    ASSERT_EQ(library().connect(0, 57600), 1);
    EXPECT_EQ(library().reqSign(-1, -1, "sign"), -3);
    EXPECT_EQ(g_boxes, QStringList{QStringLiteral("포트가 정상적으로 OPEN 되지 않았습니다.")});
    EXPECT_TRUE(pad_.frames().isEmpty());
}

// The failed connect() also ends the connection made in SetUp, and both windows go with it.
TEST_F(SignWindowTest, PortThatDoesNotOpenFailsTheConnection) {
    EXPECT_EQ(library().connect(8, 57600), -1);
    EXPECT_EQ(g_boxes, QStringList{QStringLiteral("포트가 정상적으로 OPEN 되지 않았습니다.")});
    EXPECT_EQ(library().reqSign(-1, -1, "sign"), -3); // not connected: no window, no second box
    EXPECT_EQ(g_boxes.size(), 1);
    EXPECT_FALSE(topLevel("FSign"));
    EXPECT_FALSE(topLevel("FWait"));
    QFile log(QCoreApplication::applicationDirPath() + "/ZorvLog/" +
              QDate::currentDate().toString("yyyyMMdd") + ".txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    // Other lines may share the day's file, and each entry has a bracketed prefix in front, so
    // only the end of the line is looked for.
    EXPECT_TRUE(lines.contains("][Connect]8/57600\r\n"));
    EXPECT_TRUE(lines.contains("][Connect Fail]\r\n"));
}

// A new signature under a new key ends the wait by itself.
TEST_F(SignWindowTest, ReSignEndsOnTheNewSignature) {
    // The driver has a step for the first window only. Its timer keeps running after that step, so
    // if the wait of reqReSign() did not end by itself, the deadline would close it and fail the
    // test.
    WindowDriver driver(
        {{[&] { return signatureArrived(1); }, [] { press(topLevel("FSign"), Qt::Key_Return); }}});
    ASSERT_EQ(library().reqSign(-1, -1, "sign"), 1);
    EXPECT_EQ(library().reqReSign(), 1);
    ASSERT_FALSE(pad_.frames().isEmpty());
    EXPECT_EQ(pad_.frames().last().code, 0xA5);
    // Still the one from the first signature: the new one is not followed by a second A7.
    EXPECT_EQ(framesOf(0xA7), 1);
}

TEST_F(SignWindowTest, EscCancelsTheWait) {
    QString shownMessage;
    WindowDriver driver({{[] { return visible("FWait"); },
                          [&] {
                              QWidget* w = topLevel("FWait");
                              shownMessage = w->findChild<QLabel*>("Pan_Msg")->text();
                              press(w, Qt::Key_Escape);
                          }}});
    // Filled beforehand to show that a cancelled wait leaves the caller's buffer alone.
    char buffer[64] = "untouched";
    EXPECT_EQ(library().waitCmd(cp949(QStringLiteral("응답을 기다립니다")).constData(), 0xC0, buffer), -1);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(shownMessage, QStringLiteral("응답을 기다립니다"));
    EXPECT_STREQ(buffer, "untouched");
}

} // namespace
