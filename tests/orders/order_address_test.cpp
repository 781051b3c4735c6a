// The address rows of the order window, typed into offscreen over real map files: the area
// and detail searches after the typing pause, what they write into each row, Backspace,
// the grids' choices, the move buttons and the refusal before an area is chosen.
#include "core/master/region_data.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/text/codepage.h"
#include "orders/reception/address_search.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"
#include "tests/orders/map_folder_test_base.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kDongCode = QStringLiteral("1168010100");
const QString kRoadCode = QStringLiteral("1168031000010");

QByteArray mapLines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines)
        bytes += cp949::encode(QString::fromUtf8(line)) + "\r\n";
    return bytes;
}

class OrderAddress : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        actAs(UserKind::Counsellor);
        g_AreaTable.clear();
        addArea("강남구", "역삼1동", "1", "1168064000");
        addArea("강남구", "역삼동", "1", kDongCode);
        addArea("강남구", "테헤란로", "2", kRoadCode);
        writeMap(kDongCode + QStringLiteral(".dong"),
                 mapLines({"강남구│역삼동││736-1│역삼빌딩│테헤란로│152│127.03│37.50",
                           "강남구│역삼동││737│역삼타운│테헤란로│154│127.04│37.51",
                           "강남구│역삼동││812│강남타워│논현로│85│127.05│37.49"}));
        writeMap(kRoadCode + QStringLiteral(".dolo"),
                 mapLines({"강남구│역삼동│││역삼타워│테헤란로│152│127.0365│37.5006"}));
        window = std::make_unique<TfrmJON01>();
        window->pnlAddr2->hide(); // one address row, as most kinds lay the window out
        setTag(window.get(), 2);
        window->setWindowTitle(QStringLiteral("신규-2"));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void addArea(const char* district, const char* name, const char* kind, const QString& code) {
        g_AreaTable.province.append(QStringLiteral("서울특별시"));
        g_AreaTable.district.append(QString::fromUtf8(district));
        g_AreaTable.dongOrRoad.append(QString::fromUtf8(name));
        g_AreaTable.kind.append(QString::fromUtf8(kind));
        g_AreaTable.areaCode.append(code);
        g_AreaTable.searchKey.append(QString::fromUtf8(district) + QString::fromUtf8(name));
    }
    // Types into the edit as the user does (Hangul through the input method) and waits out
    // the search pause.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(edit, char(c.unicode()));
                continue;
            }
            QInputMethodEvent composed;
            composed.setCommitString(QString(c));
            QApplication::sendEvent(edit, &composed);
        }
        QTRY_VERIFY(!window->tmr_area->isActive());
    }
    // Quick service: row 1 is the start, row 2 the destination.
    void useQuickLayout() {
        window->pnlServiceKind->cxRadioButton3->setChecked(true);
        window->pnlAddr2->show();
    }

    BoxResponder boxes;
    std::unique_ptr<TfrmJON01> window;
};

TEST_F(OrderAddress, TypingADongThenADetailFillsEachRowAndItsRecordPair) {
    useQuickLayout();
    type(window->cxedDong, QStringLiteral("역삼"));
    EXPECT_EQ(window->lblEndAreaName->text(), QStringLiteral("강남구 역삼1동")) << "the first in table order";
    type(window->cxedDong, QStringLiteral("동"));
    EXPECT_EQ(window->lblEndAreaName->text(), QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(window->lbStartAreaFront->text(), QStringLiteral("서울특별시│강남구│역삼동│"));
    EXPECT_EQ(window->lblEndAreaName->toolTip(), kDongCode);
    EXPECT_EQ(window->cxTextGubun->text(), QStringLiteral("1"));

    type(window->cxedDeatil, QStringLiteral("73"));
    ASSERT_EQ(window->cxGridDetailSearch->rowCount(), 2);
    EXPECT_EQ(window->lblEndDetailName->text(), QStringLiteral("736-1 역삼빌딩(테헤란로,152)"));
    EXPECT_EQ(window->cxtEndXval->text(), QStringLiteral("127.03"));
    EXPECT_EQ(window->cxtEndYval->text(), QStringLiteral("37.50"));
    EXPECT_EQ(window->lbStartAreaReal->text(), QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    EXPECT_EQ(window->memArea1->toPlainText(), QStringLiteral("강남구 역삼동 736-1 역삼빌딩(테헤란로,152)"));
    EXPECT_TRUE(window->lbEndAreaFront->text().isEmpty()) << "row 1 writes the start pair in this layout";

    // Down goes into the grid, whose cursor carries the row with it; Enter takes the line.
    QTest::keyClick(window->cxedDeatil, Qt::Key_Down);
    ASSERT_TRUE(window->cxGridDetailSearch->hasFocus());
    QTest::keyClick(window->cxGridDetailSearch, Qt::Key_Down);
    EXPECT_EQ(window->lblEndDetailName->text(), QStringLiteral("737 역삼타운(테헤란로,154)"));
    QTest::keyClick(window->cxGridDetailSearch, Qt::Key_Return);
    EXPECT_EQ(window->cxedDeatil->text(), QStringLiteral(" "));
    EXPECT_TRUE(window->cxedEtc->hasFocus());
    EXPECT_FALSE(window->pnlAreaSearch->isVisible());

    type(window->cxedDong2, QStringLiteral("테헤란"));
    EXPECT_EQ(window->lblEndAreaName2->text(), QStringLiteral("서울특별시")) << "a road area shows its province";
    EXPECT_EQ(window->lbEndAreaFront->text(), QStringLiteral("서울특별시│"));
    type(window->cxedDeatil2, QStringLiteral("타워"));
    EXPECT_EQ(window->lblEndAreaName2->text(), QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(window->lblEndDetailName2->text(), QStringLiteral("역삼타워 (테헤란로,152)"));
    EXPECT_EQ(window->cxtEndXval2->text(), QStringLiteral("127.0365"));
    EXPECT_EQ(window->cxtEndYval2->text(), QStringLiteral("37.5006"));
    EXPECT_EQ(window->lbEndAreaReal->text(), QStringLiteral("강남구│역삼동│││테헤란로│152│역삼타워"));
    EXPECT_EQ(window->memArea2->toPlainText(), QStringLiteral("강남구 역삼동 역삼타워 (테헤란로,152)"));
    EXPECT_EQ(window->record.AddrDong, QStringLiteral("테헤란로"));
    EXPECT_EQ(window->record.AddrPlace, QStringLiteral("역삼타워"));
    EXPECT_EQ(window->lbStartAreaReal->text(), QStringLiteral("│737│테헤란로│154│역삼타운")) << "row 1 kept";
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(OrderAddress, OneRowWritesTheDestinationPairAndRepeatsNoSearch) {
    type(window->cxedDong, QStringLiteral("역삼동"));
    EXPECT_EQ(window->lbEndAreaFront->text(), QStringLiteral("서울특별시│강남구│역삼동│"));
    type(window->cxedDeatil, QStringLiteral("산812"));
    EXPECT_EQ(window->lbEndAreaReal->text(), QStringLiteral("│812│논현로│85│강남타워"));
    EXPECT_TRUE(window->lbStartAreaReal->text().isEmpty());

    // A text equal to the last one searched is not searched again.
    window->lblEndDetailName->clear();
    window->cxedDeatil->clear();
    type(window->cxedDeatil, QStringLiteral("산812"));
    EXPECT_TRUE(window->lblEndDetailName->text().isEmpty());
}

TEST_F(OrderAddress, ALoneBlankAndThirtyOneBytesAreNotSearched) {
    type(window->cxedDong, QStringLiteral("역삼동"));
    for (const QString& text : {QStringLiteral(" "), QStringLiteral("736-1 역삼빌딩 테헤란로 152번지")}) {
        SCOPED_TRACE(cp949::byteCount(text));
        g_AreaSearchKey = QStringLiteral("before");
        window->cxedDeatil->clear();
        type(window->cxedDeatil, text);
        EXPECT_EQ(g_AreaSearchKey, QStringLiteral("before"));
        EXPECT_EQ(window->cxGridDetailSearch->rowCount(), 0);
    }
    window->cxedDeatil->clear();
    type(window->cxedDeatil, QStringLiteral(" 7")); // a blank with more is searched
    EXPECT_EQ(g_AreaSearchKey, QStringLiteral(" 7"));
}

TEST_F(OrderAddress, BackspaceLeavingOneByteEmptiesTheRowsDetail) {
    struct Case {
        const char* before;
        bool empties;
    };
    useQuickLayout();
    type(window->cxedDong2, QStringLiteral("역삼동"));
    for (const Case& c : {Case{"ab", true}, Case{"a", true}, Case{"타워", false}}) {
        SCOPED_TRACE(c.before);
        window->lblEndDetailName2->setText(QStringLiteral("역삼타워"));
        window->cxtEndXval2->setText(QStringLiteral("127.0365"));
        window->cxtEndYval2->setText(QStringLiteral("37.5006"));
        window->cxedDeatil->setText(QStringLiteral("736"));
        window->cxedDeatil2->setText(QString::fromUtf8(c.before));
        window->cxedDeatil2->end(false);
        QTest::keyClick(window->cxedDeatil2, Qt::Key_Backspace);
        EXPECT_EQ(window->lblEndDetailName2->text().isEmpty(), c.empties);
        EXPECT_EQ(window->cxtEndXval2->text().isEmpty(), c.empties);
        EXPECT_EQ(window->cxtEndYval2->text().isEmpty(), c.empties);
        EXPECT_EQ(window->cxedDeatil->text(), QStringLiteral("736")) << "row 1 is not touched";
    }
}

TEST_F(OrderAddress, TheMoveButtonsCarryARowAndItsRecordsAcross) {
    useQuickLayout();
    const auto fillRow1 = [this] {
        window->lblEndAreaName->setText(QStringLiteral("강남구 역삼동"));
        window->lblEndDetailName->setText(QStringLiteral("736-1 역삼빌딩(테헤란로,152)"));
        window->memArea1->setPlainText(QStringLiteral("강남구 역삼동 736-1"));
        window->cxtEndXval->setText(QStringLiteral("127.03"));
        window->cxtEndYval->setText(QStringLiteral("37.50"));
        window->cxedEtc->setText(QStringLiteral("3층"));
        window->lbStartAreaFront->setText(QStringLiteral("서울특별시│강남구│역삼동│"));
        window->lbStartAreaReal->setText(QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    };
    fillRow1();
    window->cxButton22->click();
    EXPECT_EQ(window->lblEndAreaName2->text(), QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(window->lblEndDetailName2->text(), QStringLiteral("736-1 역삼빌딩(테헤란로,152)"));
    EXPECT_EQ(window->memArea2->toPlainText(), QStringLiteral("강남구 역삼동 736-1"));
    EXPECT_EQ(window->cxtEndXval2->text(), QStringLiteral("127.03"));
    EXPECT_EQ(window->cxtEndYval2->text(), QStringLiteral("37.50"));
    EXPECT_EQ(window->cxedEtc2->text(), QStringLiteral("3층"));
    EXPECT_EQ(window->lbEndAreaFront->text(), QStringLiteral("서울특별시│강남구│역삼동│"));
    EXPECT_EQ(window->lbEndAreaReal->text(), QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    for (QLabel* label : {window->lblEndAreaName, window->lblEndDetailName, window->lbStartAreaFront,
                          window->lbStartAreaReal})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_TRUE(window->cxtEndXval->text().isEmpty());
    EXPECT_TRUE(window->cxedEtc->text().isEmpty());

    window->cxButton20->click();
    EXPECT_EQ(window->lbStartAreaFront->text(), QStringLiteral("서울특별시│강남구│역삼동│"));
    EXPECT_EQ(window->lbStartAreaReal->text(), QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    EXPECT_EQ(window->cxtEndYval->text(), QStringLiteral("37.50"));
    EXPECT_TRUE(window->lbEndAreaFront->text().isEmpty());
    EXPECT_TRUE(window->lbEndAreaReal->text().isEmpty());
    EXPECT_TRUE(window->lblEndDetailName2->text().isEmpty());
}

TEST_F(OrderAddress, TheDetailBeforeAnyAreaIsRefusedOutsideQuickService) {
    window->cxedDeatil->setText(QStringLiteral("736"));
    window->cxedDeatil->setFocus();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("먼저 동을 입력해주세요."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_TRUE(window->cxedDeatil->text().isEmpty());
    EXPECT_TRUE(window->cxedDong->hasFocus());

    boxes.clear();
    window->pnlServiceKind->cxRadioButton3->setChecked(true);
    window->cxedDeatil->setFocus();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(window->cxedDeatil->hasFocus());
}

TEST_F(OrderAddress, TheAreaGridsEnterAppliesTheFocusedAreaAndGoesToTheDetail) {
    type(window->cxedDong, QStringLiteral("역삼"));
    ASSERT_EQ(window->cxGViewArea->rowCount(), 2);
    QTest::keyClick(window->cxedDong, Qt::Key_Down);
    ASSERT_TRUE(window->cxGViewArea->hasFocus());
    QTest::keyClick(window->cxGViewArea, Qt::Key_Down);
    QTest::keyClick(window->cxGViewArea, Qt::Key_Return);
    EXPECT_EQ(window->lblEndAreaName->text(), QStringLiteral("강남구 역삼동"));
    EXPECT_TRUE(window->cxedDong->text().isEmpty());
    EXPECT_TRUE(window->cxedDeatil->hasFocus());
    EXPECT_FALSE(window->pnlAreaSearch->isVisible());
    type(window->cxedDeatil, QStringLiteral("타운"));
    EXPECT_EQ(window->lblEndDetailName->text(), QStringLiteral("737 역삼타운(테헤란로,154)"));
}

// The save and the load arm the timer; it closes the window only when asked to.
TEST_F(OrderAddress, TheCloseTimerEndsTheWindowOnlyWhenArmedAndAskedTo) {
    struct Case {
        int tag;
        const char* action;
        bool closes;
    };
    for (const Case& c : {Case{0, "CLOSE", false}, Case{99, "", false}, Case{99, "CLOSE", true}}) {
        SCOPED_TRACE(c.tag);
        window->setWindowTitle(QStringLiteral("신규-2"));
        window->record.CloseAction = QString::fromLatin1(c.action);
        setTag(window->tmFormClose, c.tag);
        window->tmFormClose->start();
        window->address.tmFormCloseTimer(); // the timer's tick
        EXPECT_EQ(window->windowTitle().isEmpty(), c.closes);
        EXPECT_EQ(window->tmFormClose->isActive(), c.tag != 99) << "an armed tick stops the timer";
        window->tmFormClose->stop();
    }
}

TEST_F(OrderAddress, FunctionKeysInAnAddressEditReachTheWindow) {
    window->cxedDong->setFocus();
    QTest::keyClick(window->cxedDong, Qt::Key_F8);
    EXPECT_TRUE(window->windowTitle().isEmpty()) << "F8 exits";
}

} // namespace
