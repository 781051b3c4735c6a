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

// Each code serves twice: it is the area's code in g_AreaTable and the stem of the map file that
// SetUp writes for it, .dong for the dong and .dolo for the road. The two must stay the same for a
// chosen area to find its map lines.
const QString kDongCode = QStringLiteral("1168010100");
const QString kRoadCode = QStringLiteral("1168031000010");

// Builds a map file's bytes: each UTF-8 literal is re-encoded as CP949 and ended with CR LF. The
// field separator is the box-drawing character │, not the ASCII bar, so new lines must copy it
// exactly.
QByteArray mapLines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines)
        bytes += cp949::encode(QString::fromUtf8(line)) + "\r\n";
    return bytes;
}

// Gives every test a fresh, active order window over the same three areas and two map files. The
// base SetUp runs first, and the area table and the files are in place before the window is
// constructed. Tests then drive the widgets through type() and key clicks and read the results
// back from the labels.
class OrderAddress : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        actAs(UserKind::Counsellor);
        // The table is global and outlives a test, so without this the areas would pile up and
        // change the match counts and the first match.
        g_AreaTable.clear();
        // The order matters: "역삼" matches this area and the next, and the tests expect this one
        // first. No map file is written for its code, so a detail can be found only under the
        // other two.
        addArea("강남구", "역삼1동", "1", "1168064000");
        addArea("강남구", "역삼동", "1", kDongCode);
        addArea("강남구", "테헤란로", "2", kRoadCode);
        // A map line has nine fields: district, dong, a part left empty here, lot number,
        // building, road, building number, x and y. "73" occurs in the first two lines only, which
        // gives the detail search two hits.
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
        // The hasFocus() checks hold only in an active window. A fatal failure here also keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Appends one entry to each of the table's parallel lists, so one index means the same area in
    // all of them; a list left out would shift the later rows. The search key joins district and
    // name without a blank, as in "강남구역삼동". Kind "1" is used for a dong and "2" for a road.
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
        // Taking the focus has effects of its own: outside quick service the detail edit refuses
        // it until an area is chosen. The text already there stays, so typing "역삼" and later "동"
        // gives "역삼동".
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
        // Waits until the pause timer is no longer running; text that starts no search passes at
        // once.
        QTRY_VERIFY(!window->tmr_area->isActive());
    }
    // Quick service: row 1 is the start, row 2 the destination.
    void useQuickLayout() {
        window->pnlServiceKind->cxRadioButton3->setChecked(true);
        // SetUp hid the second row, and a hidden widget cannot take the focus that type() gives
        // it.
        window->pnlAddr2->show();
    }

    // Declared before the window so that it is destroyed after it, as members go in reverse order.
    BoxResponder boxes;
    std::unique_ptr<TfrmJON01> window;
};

TEST_F(OrderAddress, TypingADongThenADetailFillsEachRowAndItsRecordPair) {
    useQuickLayout();
    type(window->pnlDelivery->cxedDong, QStringLiteral("역삼"));
    EXPECT_EQ(window->pnlDelivery->lblEndAreaName->text(), QStringLiteral("강남구 역삼1동")) << "the first in table order";
    // The edit now reads "역삼동", which "강남구역삼1동" does not contain, so the second area becomes the
    // match.
    type(window->pnlDelivery->cxedDong, QStringLiteral("동"));
    EXPECT_EQ(window->pnlDelivery->lblEndAreaName->text(), QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(window->pnlDelivery->lbStartAreaFront->text(), QStringLiteral("서울특별시│강남구│역삼동│"));
    EXPECT_EQ(window->pnlDelivery->lblEndAreaName->toolTip(), kDongCode);
    EXPECT_EQ(window->pnlDelivery->cxTextGubun->text(), QStringLiteral("1"));

    type(window->pnlDelivery->cxedDeatil, QStringLiteral("73"));
    ASSERT_EQ(window->pnlAreaSearch->cxGridDetailSearch->rowCount(), 2);
    EXPECT_EQ(window->pnlDelivery->lblEndDetailName->text(), QStringLiteral("736-1 역삼빌딩(테헤란로,152)"));
    EXPECT_EQ(window->pnlDelivery->cxtEndXval->text(), QStringLiteral("127.03"));
    EXPECT_EQ(window->pnlDelivery->cxtEndYval->text(), QStringLiteral("37.50"));
    // The record starts with a separator because the map line's third field is empty. It also puts
    // the building last, after the road and its number, unlike the map line.
    EXPECT_EQ(window->pnlDelivery->lbStartAreaReal->text(), QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    EXPECT_EQ(window->pnlDelivery->memArea1->toPlainText(), QStringLiteral("강남구 역삼동 736-1 역삼빌딩(테헤란로,152)"));
    EXPECT_TRUE(window->pnlDelivery->lbEndAreaFront->text().isEmpty()) << "row 1 writes the start pair in this layout";

    // Down goes into the grid, whose cursor carries the row with it; Enter takes the line.
    QTest::keyClick(window->pnlDelivery->cxedDeatil, Qt::Key_Down);
    ASSERT_TRUE(window->pnlAreaSearch->cxGridDetailSearch->hasFocus());
    QTest::keyClick(window->pnlAreaSearch->cxGridDetailSearch, Qt::Key_Down);
    EXPECT_EQ(window->pnlDelivery->lblEndDetailName->text(), QStringLiteral("737 역삼타운(테헤란로,154)"));
    QTest::keyClick(window->pnlAreaSearch->cxGridDetailSearch, Qt::Key_Return);
    // The edit is left holding one blank rather than nothing, and a lone blank is not searched.
    EXPECT_EQ(window->pnlDelivery->cxedDeatil->text(), QStringLiteral(" "));
    EXPECT_TRUE(window->pnlDelivery->cxedEtc->hasFocus());
    EXPECT_FALSE(window->pnlAreaSearch->isVisible());

    type(window->pnlAddr2->cxedDong2, QStringLiteral("테헤란"));
    EXPECT_EQ(window->pnlAddr2->lblEndAreaName2->text(), QStringLiteral("서울특별시")) << "a road area shows its province";
    // For a road the front record stops at the province, since the district and dong come from the
    // map line once a detail is found.
    EXPECT_EQ(window->pnlDelivery->lbEndAreaFront->text(), QStringLiteral("서울특별시│"));
    type(window->pnlAddr2->cxedDeatil2, QStringLiteral("타워"));
    EXPECT_EQ(window->pnlAddr2->lblEndAreaName2->text(), QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(window->pnlAddr2->lblEndDetailName2->text(), QStringLiteral("역삼타워 (테헤란로,152)"));
    EXPECT_EQ(window->pnlAddr2->cxtEndXval2->text(), QStringLiteral("127.0365"));
    EXPECT_EQ(window->pnlAddr2->cxtEndYval2->text(), QStringLiteral("37.5006"));
    // Front and real records together make eight parts in either case. Here "서울특별시│" is followed
    // by seven parts starting with the district; for a dong, "서울특별시│강남구│역삼동│" is followed by five.
    // Both labels sit on pnlDelivery although the second row fills them.
    EXPECT_EQ(window->pnlDelivery->lbEndAreaReal->text(), QStringLiteral("강남구│역삼동│││테헤란로│152│역삼타워"));
    EXPECT_EQ(window->pnlAddr2->memArea2->toPlainText(), QStringLiteral("강남구 역삼동 역삼타워 (테헤란로,152)"));
    EXPECT_EQ(window->record.AddrDong, QStringLiteral("테헤란로"));
    EXPECT_EQ(window->record.AddrPlace, QStringLiteral("역삼타워"));
    EXPECT_EQ(window->pnlDelivery->lbStartAreaReal->text(), QStringLiteral("│737│테헤란로│154│역삼타운")) << "row 1 kept";
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// With a single row on show, row 1 is the destination and writes the lbEnd pair, where the quick
// layout has it write the lbStart pair.
TEST_F(OrderAddress, OneRowWritesTheDestinationPairAndRepeatsNoSearch) {
    type(window->pnlDelivery->cxedDong, QStringLiteral("역삼동"));
    EXPECT_EQ(window->pnlDelivery->lbEndAreaFront->text(), QStringLiteral("서울특별시│강남구│역삼동│"));
    // No map line contains "산", so finding lot 812 shows that the prefix does not hinder the
    // match.
    type(window->pnlDelivery->cxedDeatil, QStringLiteral("산812"));
    EXPECT_EQ(window->pnlDelivery->lbEndAreaReal->text(), QStringLiteral("│812│논현로│85│강남타워"));
    EXPECT_TRUE(window->pnlDelivery->lbStartAreaReal->text().isEmpty());

    // A text equal to the last one searched is not searched again.
    window->pnlDelivery->lblEndDetailName->clear();
    // type() appends, so without this the edit would end up as "산812산812", a different text that
    // would be searched.
    window->pnlDelivery->cxedDeatil->clear();
    type(window->pnlDelivery->cxedDeatil, QStringLiteral("산812"));
    // The label was emptied by hand above, so a repeated search would have filled it again.
    EXPECT_TRUE(window->pnlDelivery->lblEndDetailName->text().isEmpty());
}

// The limit counts CP949 bytes, not characters: the long text has 21 characters, of which 10 are
// Hangul at two bytes each, making 11 + 20 = 31.
TEST_F(OrderAddress, ALoneBlankAndThirtyOneBytesAreNotSearched) {
    type(window->pnlDelivery->cxedDong, QStringLiteral("역삼동"));
    for (const QString& text : {QStringLiteral(" "), QStringLiteral("736-1 역삼빌딩 테헤란로 152번지")}) {
        SCOPED_TRACE(cp949::byteCount(text));
        // A search writes its text into this global, so the marker surviving proves that none ran.
        g_AreaSearchKey = QStringLiteral("before");
        window->pnlDelivery->cxedDeatil->clear();
        type(window->pnlDelivery->cxedDeatil, text);
        EXPECT_EQ(g_AreaSearchKey, QStringLiteral("before"));
        EXPECT_EQ(window->pnlAreaSearch->cxGridDetailSearch->rowCount(), 0);
    }
    window->pnlDelivery->cxedDeatil->clear();
    type(window->pnlDelivery->cxedDeatil, QStringLiteral(" 7")); // a blank with more is searched
    EXPECT_EQ(g_AreaSearchKey, QStringLiteral(" 7"));
}

// What counts is the CP949 length left after the key: "ab" leaves one byte and "a" none, so both
// empty the detail and its point, while "타워" leaves "타", two bytes, and keeps them.
TEST_F(OrderAddress, BackspaceLeavingOneByteEmptiesTheRowsDetail) {
    struct Case {
        const char* before;
        bool empties;
    };
    useQuickLayout();
    type(window->pnlAddr2->cxedDong2, QStringLiteral("역삼동"));
    for (const Case& c : {Case{"ab", true}, Case{"a", true}, Case{"타워", false}}) {
        SCOPED_TRACE(c.before);
        window->pnlAddr2->lblEndDetailName2->setText(QStringLiteral("역삼타워"));
        window->pnlAddr2->cxtEndXval2->setText(QStringLiteral("127.0365"));
        window->pnlAddr2->cxtEndYval2->setText(QStringLiteral("37.5006"));
        window->pnlDelivery->cxedDeatil->setText(QStringLiteral("736"));
        window->pnlAddr2->cxedDeatil2->setText(QString::fromUtf8(c.before));
        // Puts the cursor at the end with nothing selected, so that Backspace removes exactly the
        // last character.
        window->pnlAddr2->cxedDeatil2->end(false);
        QTest::keyClick(window->pnlAddr2->cxedDeatil2, Qt::Key_Backspace);
        EXPECT_EQ(window->pnlAddr2->lblEndDetailName2->text().isEmpty(), c.empties);
        EXPECT_EQ(window->pnlAddr2->cxtEndXval2->text().isEmpty(), c.empties);
        EXPECT_EQ(window->pnlAddr2->cxtEndYval2->text().isEmpty(), c.empties);
        EXPECT_EQ(window->pnlDelivery->cxedDeatil->text(), QStringLiteral("736")) << "row 1 is not touched";
    }
}

// The buttons move rather than copy: cxButton22 takes row 1 to row 2, cxButton20 brings it back,
// and the source is emptied each time. The record pair travels too, from lbStart to lbEnd and
// back.
TEST_F(OrderAddress, TheMoveButtonsCarryARowAndItsRecordsAcross) {
    useQuickLayout();
    // Sets the widgets directly, so the move is tested without any search having run.
    const auto fillRow1 = [this] {
        window->pnlDelivery->lblEndAreaName->setText(QStringLiteral("강남구 역삼동"));
        window->pnlDelivery->lblEndDetailName->setText(QStringLiteral("736-1 역삼빌딩(테헤란로,152)"));
        window->pnlDelivery->memArea1->setPlainText(QStringLiteral("강남구 역삼동 736-1"));
        window->pnlDelivery->cxtEndXval->setText(QStringLiteral("127.03"));
        window->pnlDelivery->cxtEndYval->setText(QStringLiteral("37.50"));
        window->pnlDelivery->cxedEtc->setText(QStringLiteral("3층"));
        window->pnlDelivery->lbStartAreaFront->setText(QStringLiteral("서울특별시│강남구│역삼동│"));
        window->pnlDelivery->lbStartAreaReal->setText(QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    };
    fillRow1();
    window->Panel22->cxButton22->click();
    EXPECT_EQ(window->pnlAddr2->lblEndAreaName2->text(), QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(window->pnlAddr2->lblEndDetailName2->text(), QStringLiteral("736-1 역삼빌딩(테헤란로,152)"));
    EXPECT_EQ(window->pnlAddr2->memArea2->toPlainText(), QStringLiteral("강남구 역삼동 736-1"));
    EXPECT_EQ(window->pnlAddr2->cxtEndXval2->text(), QStringLiteral("127.03"));
    EXPECT_EQ(window->pnlAddr2->cxtEndYval2->text(), QStringLiteral("37.50"));
    EXPECT_EQ(window->pnlAddr2->cxedEtc2->text(), QStringLiteral("3층"));
    EXPECT_EQ(window->pnlDelivery->lbEndAreaFront->text(), QStringLiteral("서울특별시│강남구│역삼동│"));
    EXPECT_EQ(window->pnlDelivery->lbEndAreaReal->text(), QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    for (QLabel* label : {window->pnlDelivery->lblEndAreaName, window->pnlDelivery->lblEndDetailName, window->pnlDelivery->lbStartAreaFront,
                          window->pnlDelivery->lbStartAreaReal})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_TRUE(window->pnlDelivery->cxtEndXval->text().isEmpty());
    EXPECT_TRUE(window->pnlDelivery->cxedEtc->text().isEmpty());

    // Nothing is refilled in between: this click works on what the first one left in row 2.
    window->Panel22->cxButton20->click();
    EXPECT_EQ(window->pnlDelivery->lbStartAreaFront->text(), QStringLiteral("서울특별시│강남구│역삼동│"));
    EXPECT_EQ(window->pnlDelivery->lbStartAreaReal->text(), QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    EXPECT_EQ(window->pnlDelivery->cxtEndYval->text(), QStringLiteral("37.50"));
    EXPECT_TRUE(window->pnlDelivery->lbEndAreaFront->text().isEmpty());
    EXPECT_TRUE(window->pnlDelivery->lbEndAreaReal->text().isEmpty());
    EXPECT_TRUE(window->pnlAddr2->lblEndDetailName2->text().isEmpty());
}

TEST_F(OrderAddress, TheDetailBeforeAnyAreaIsRefusedOutsideQuickService) {
    // Text is put in beforehand to show that the refusal, which comes on focus and not on typing,
    // also clears it.
    window->pnlDelivery->cxedDeatil->setText(QStringLiteral("736"));
    window->pnlDelivery->cxedDeatil->setFocus();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("먼저 동을 입력해주세요."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_TRUE(window->pnlDelivery->cxedDeatil->text().isEmpty());
    EXPECT_TRUE(window->pnlDelivery->cxedDong->hasFocus());

    boxes.clear();
    window->pnlServiceKind->cxRadioButton3->setChecked(true);
    // The refusal had sent the focus to the dong edit, so this is a real change of focus and the
    // check runs again, still with no area chosen.
    window->pnlDelivery->cxedDeatil->setFocus();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(window->pnlDelivery->cxedDeatil->hasFocus());
}

TEST_F(OrderAddress, TheAreaGridsEnterAppliesTheFocusedAreaAndGoesToTheDetail) {
    type(window->pnlDelivery->cxedDong, QStringLiteral("역삼"));
    ASSERT_EQ(window->pnlAreaSearch->cxGViewArea->rowCount(), 2);
    QTest::keyClick(window->pnlDelivery->cxedDong, Qt::Key_Down);
    ASSERT_TRUE(window->pnlAreaSearch->cxGViewArea->hasFocus());
    QTest::keyClick(window->pnlAreaSearch->cxGViewArea, Qt::Key_Down);
    QTest::keyClick(window->pnlAreaSearch->cxGViewArea, Qt::Key_Return);
    EXPECT_EQ(window->pnlDelivery->lblEndAreaName->text(), QStringLiteral("강남구 역삼동"));
    EXPECT_TRUE(window->pnlDelivery->cxedDong->text().isEmpty());
    EXPECT_TRUE(window->pnlDelivery->cxedDeatil->hasFocus());
    EXPECT_FALSE(window->pnlAreaSearch->isVisible());
    // Only 역삼동 has a .dong file, so a hit here shows that the detail search follows the area taken
    // from the grid.
    type(window->pnlDelivery->cxedDeatil, QStringLiteral("타운"));
    EXPECT_EQ(window->pnlDelivery->lblEndDetailName->text(), QStringLiteral("737 역삼타운(테헤란로,154)"));
}

// The save and the load arm the timer; it closes the window only when asked to.
TEST_F(OrderAddress, TheCloseTimerEndsTheWindowOnlyWhenArmedAndAskedTo) {
    struct Case {
        int tag;
        const char* action;
        bool closes;
    };
    // The tag arms the timer and CloseAction asks for the close. Tag 0 ignores even "CLOSE" and
    // leaves the timer running, 99 alone just stops it, and 99 with "CLOSE" also closes, seen here
    // as an emptied title.
    for (const Case& c : {Case{0, "CLOSE", false}, Case{99, "", false}, Case{99, "CLOSE", true}}) {
        SCOPED_TRACE(c.tag);
        window->setWindowTitle(QStringLiteral("신규-2"));
        window->record.CloseAction = QString::fromLatin1(c.action);
        setTag(window->tmFormClose, c.tag);
        window->tmFormClose->start();
        window->tmFormCloseTimer(); // the timer's tick
        EXPECT_EQ(window->windowTitle().isEmpty(), c.closes);
        EXPECT_EQ(window->tmFormClose->isActive(), c.tag != 99) << "an armed tick stops the timer";
        // The unarmed case leaves the timer running, and its own tick could otherwise fall into
        // the next case, as the window is shared.
        window->tmFormClose->stop();
    }
}

} // namespace
