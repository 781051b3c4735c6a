// The library's routines that take the host's widgets, with the host's QApplication.
#include "tests/utilbox/utilbox_library.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Check = const char* (*)(QWidget*, const char*, const char*);
using Timed = int32_t (*)(QWidget*, const char*, const char*, int32_t, int32_t);
using Responder = int32_t (*)(void*, const char*, const char*, int32_t);

// SetUp asserts that the library loaded, so a failed load ends the test before its body could call
// through a null check pointer.
class WidgetExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib.loaded());
        check = lib.fn<Check>("GNULLCheckMsg");
    }
    UtilboxLibrary lib;
    Check check = nullptr;
};

TEST_F(WidgetExportsTest, RequiredFieldsByKindOfControl) {
    QWidget form;
    auto* plain = new QLineEdit(&form);
    auto* masked = new QLineEdit(&form);
    masked->setInputMask("000-0000;_");
    auto* memo = new QPlainTextEdit(&form);
    auto* combo = new QComboBox(&form);
    combo->addItems({"1", "2"});
    auto* list = new QListWidget(&form);
    list->addItems({"a", "b"});
    auto* group = new QGroupBox(&form);
    auto* radioA = new QRadioButton("A", group);
    new QRadioButton("B", group);
    auto* other = new QCheckBox(&form);

    struct Case {
        std::function<void()> setUp;
        QWidget* control;
        QString message; // empty: passes
    };
    // The cases run in order on the same controls, so each one starts from the state the previous
    // ones left: the group must be refused before radioA is checked. The expected texts are exact:
    // text controls get a space before 는(은), while lists, combos and radio groups do not.
    const Case cases[] = {
        {[&] { plain->setText(" \t "); }, plain, "전화 는(은) 필수입력입니다"},
        {[&] { plain->setText(" 1 "); }, plain, ""},
        {[&] { masked->clear(); }, masked, "전화 는(은) 필수입력입니다"}, // only the mask's own characters
        {[&] { masked->setText("12"); }, masked, "전화의 형식을 확인하십시오"},
        {[&] { masked->setText("1234567"); }, masked, ""},
        {[&] { memo->setPlainText("\r\n"); }, memo, "전화 는(은) 필수입력입니다"},
        {[&] { combo->setCurrentIndex(-1); }, combo, "전화는(은) 필수입력입니다"},
        {[&] { combo->setCurrentIndex(1); }, combo, ""},
        {[&] { list->setCurrentRow(-1); }, list, "전화는(은) 필수입력입니다"},
        {[&] { list->setCurrentRow(0); }, list, ""},
        {[] {}, group, "전화는(은) 필수입력입니다"},
        {[&] { radioA->setChecked(true); }, group, ""},
        {[] {}, other, ""},
        {[] {}, nullptr, ""},
    };
    for (const Case& c : cases) {
        c.setUp();
        lib.boxes.clear();
        // The temporary QByteArray lives until the end of this statement, which keeps the label's
        // bytes valid for the whole call.
        const char* answer = check(c.control, bytes("전화"), "unused");
        EXPECT_STREQ(answer, c.message.isEmpty() ? "True" : "False") << c.message.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(lib.boxes.isEmpty());
            continue;
        }
        // Fatal on purpose: with no box recorded, the index below would run past the end of the
        // list.
        ASSERT_EQ(lib.boxes.size(), 1);
        EXPECT_EQ(lib.boxes[0].message, c.message);
        EXPECT_EQ(lib.boxes[0].caption, "정보[QMMXI]");
    }
}

// The edit sits two levels below the tab page: its parent is holder, whose parent is second. The
// library therefore has to climb past an ordinary container before it meets the page, which is
// still within its four levels.
TEST_F(WidgetExportsTest, RefusalBringsTheHiddenTabPageForwardAndFocusesTheControl) {
    QTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs.addTab(first, "기본");
    tabs.addTab(second, "상세");
    auto* holder = new QWidget(second);
    new QVBoxLayout(holder);
    auto* edit = new QLineEdit(holder);
    holder->layout()->addWidget(edit);
    tabs.show();
    // hasFocus() is true only inside the active window, so the tabs are shown and activated first,
    // and pending events are processed before focus is checked.
    QApplication::setActiveWindow(&tabs);
    ASSERT_EQ(tabs.currentWidget(), first);

    EXPECT_STREQ(check(edit, bytes("상호"), nullptr), "False");
    EXPECT_EQ(tabs.currentWidget(), second);
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(WidgetExportsTest, RealTimedBoxEndsItself) {
    // With a null responder present() falls through to runBox(), so both calls below open a real
    // QMessageBox.
    lib.fn<void (*)(Responder, void*)>("UtilboxSetBoxResponder")(nullptr, nullptr);
    QWidget owner;
    // A zero-time timer ends the box as soon as its loop runs; a click would answer 1.
    EXPECT_EQ(lib.fn<Timed>("TimedMessageBox")(&owner, "m", "c", 0x40, 0), 0);

    // This has to be queued before the call, which blocks in the box's own event loop; the click
    // then runs inside that loop. The ten-minute timeout cannot fire first, so the answer must
    // come from the OK button.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(lib.fn<Timed>("TimedMessageBox")(&owner, "m", "c", 0x40, 600000), 1);
}

} // namespace
