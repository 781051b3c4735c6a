// The deliverable-neighbourhood window and the fee procedures against the demo server: the
// tiles by consonant range and over several pages, a tile chosen on the board's order window
// applying its first detail row and asking the store's tariff, the keypad and the refusals of
// the board's detail choice, and the server refusing a store or branch outside the user's
// organisation.
#include "core/grid/grid_model.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/master/region_data.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/text/codepage.h"
#include "demo/server/demo_org.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/core/demo_session.h"
#include "tests/orders/map_folder_test_base.h"
#include "tests/support/schema_order_call.h"
#include "tests/support/box_responder.h"
#include "tests/support/order_board.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/recording_sender.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kStore = demo_org::kStore1;                // 강남 한식당, first distributor
const QString kOtherDistributorsStore = QStringLiteral("3000018"); // 정자 피자하우스, 한빛총판
// The fixture below uses this value twice, as the area code in g_AreaTable and as the name of the
// map file it writes. The two must agree, or a tile finds no detail lines.
const QString kDongCode = QStringLiteral("1168010100");

// Starts every test logged in as dist40 against the demo server, with message boxes answered by
// the responder. Tests that need their own neighbourhoods replace a store's list with setAreas and
// read the result back with tiles.
class DemoFees : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(session.login(QStringLiteral("dist40"))) << boxes.shownText().toStdString();
    }
    // Replaces the whole neighbourhood list of one store and leaves other stores alone. sort_no
    // counts from 1 in the order given, so the order of dongs is the order the tests expect back.
    // An empty list leaves the store without areas.
    void setAreas(const QString& store, const QStringList& dongs) {
        session.run(QStringLiteral("DELETE FROM store_areas WHERE st_code = ?"), {store});
        int order = 0;
        for (const QString& dong : dongs)
            session.run(QStringLiteral("INSERT INTO store_areas(st_code, sort_no, dong, sigungu, sido) "
                                       "VALUES(?, ?, ?, '강남구', '서울특별시')"),
                        {store, QString::number(++order), dong});
    }
    // Reads the grid row by row, left to right, skipping cells without an item or text, so the
    // padding of a short last row does not count. Of each tile only the part after the line break
    // is kept: "강남구\r\n역삼동" gives "역삼동".
    QStringList tiles(const Tfrm_JON30& window) const {
        QStringList texts;
        for (int r = 0; r < window.grd_dongView->rowCount(); ++r)
            for (int c = 0; c < window.grd_dongView->columnCount(); ++c)
                if (const QTableWidgetItem* item = window.grd_dongView->item(r, c); item && !item->text().isEmpty())
                    texts.append(item->text().section(QStringLiteral("\r\n"), 1));
        return texts;
    }

    // Declared before the responder and the session, so it is destroyed after both and outlasts
    // whatever they do to program state while closing.
    ProgramStateGuard guard;
    BoxResponder boxes;
    DemoSession session;
};

// Runs each procedure twice with values of the same shape, once for a store or branch of the
// user's organisation and once for a foreign one, so that only the ownership can explain the
// different outcome.
TEST_F(DemoFees, TheServerRefusesAStoreOrBranchOutsideTheUsersOrganisation) {
    struct Case {
        const char* proc;
        // The placeholder count of the procedure's schema, not the number of values passed: the
        // first case has 8 placeholders and four values. A change to a schema shows up here.
        int placeholders;
        QStringList own;
        QStringList foreign;
    };
    // In the SP_CSC_0357_V_20140127 case the foreign list begins with the user's own store. One
    // foreign store among permitted ones must refuse the whole call, not just drop its row.
    const Case cases[] = {
        {"SP_CSC_0220_V_20131205", 8, {kStore, "1,234.5", "역삼동", ""}, {kOtherDistributorsStore, "1.0", "", ""}},
        {"SP_CSC_0221_GET_BR_CHARGE_INFO", 7, {demo_org::kBrGangnam, "2.5", ""}, {demo_org::kBrBundang, "2.5", ""}},
        {"SP_CSC_0357_V_20140127", 5, {"9000," + kStore + ","}, {"9000," + kStore + ",9000," + kOtherDistributorsStore + ","}},
        {"SP_CSC_0375_GET_ST_SRV_SUPP", 5, {kStore + ",15000,"}, {kOtherDistributorsStore + ",15000,"}},
        {"SP_CSC_0322_GET_ST_AREA_LIST", 5, {kStore}, {kOtherDistributorsStore}},
        {"SP_CSC_0369_GET_BR_SRV_CHARGE", 5, {demo_org::kBrGangnam}, {demo_org::kBrBundang}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proc);
        const auto run = [&c](const QStringList& values) {
            ProcCall call = callInSchemaOrder(QString::fromLatin1(c.proc), values);
            EXPECT_EQ(call.schema()->placeholders, c.placeholders);
            return RunProc(call.refusalPrefix(QString()));
        };
        const ProcResult own = run(c.own);
        EXPECT_TRUE(own.ok) << own.failure.toStdString();
        // Rows for the permitted call show that the demo data has an answer, so the empty result
        // further down comes from the refusal and not from missing data.
        EXPECT_FALSE(own.rows.isEmpty());
        boxes.clear();
        const ProcResult foreign = run(c.foreign);
        EXPECT_FALSE(foreign.ok);
        EXPECT_TRUE(foreign.rows.isEmpty());
        // The wording tells a refusal for lack of rights from any other failure, such as a
        // malformed call.
        EXPECT_TRUE(foreign.failure.contains(QStringLiteral("조회 권한이 없는"))) << foreign.failure.toStdString();
    }
    // The far band of a store is surcharged; the distance arrives with its separator.
    const ProcResult far = RunProc(ProcCall(QStringLiteral("SP_CSC_0220_V_20131205"))
                                       .set(u"stCode", kStore)
                                       .set(u"distance", QStringLiteral("1,234.5"))
                                       .set(u"dong", QString())
                                       .set(u"place", QString()));
    ASSERT_EQ(far.rows.size(), 1);
    EXPECT_EQ(far.row(0)[u"surcharged"], QStringLiteral("Y"));
    // A delivery fee row is complete only with five columns: fee, surcharge flag, cook time, delay
    // and cancel time. readDeliveryFeeRow reports anything shorter as incomplete.
    EXPECT_GE(far.rows[0].size(), 5);
}

TEST_F(DemoFees, TilesFollowTheConsonantRangeAndEveryPageOnce) {
    Tfrm_JON30 window;
    // The areas are stored under the bare code, so the blank typed after it must not reach the
    // lookup.
    window.Edit5->setText(kStore + QLatin1Char(' '));
    setAreas(kStore, {QStringLiteral("마천동"), QStringLiteral("방배동"), QStringLiteral("빵동"), QStringLiteral("1동"),
                      QStringLiteral("A동"), QStringLiteral("역삼동")});
    // This range takes names on ㅁ and ㅂ. "빵동" begins with ㅃ and stays out, just as
    // consonantInRange answers for range 4.
    window.cxButton13->click();
    EXPECT_EQ(tiles(window), (QStringList{QStringLiteral("마천동"), QStringLiteral("방배동")}));
    // The unrestricted list still drops "1동" and "A동", because a tile needs a name that begins
    // with a Hangul syllable. The rest keep their sort_no order.
    window.cxButton10->click();
    EXPECT_EQ(tiles(window), (QStringList{QStringLiteral("마천동"), QStringLiteral("방배동"), QStringLiteral("빵동"),
                                          QStringLiteral("역삼동")}));

    // Eleven names at five a row fill two rows and put one tile in a third, which checks that the
    // last, partly filled row is neither lost nor counted as more names.
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.append(QStringLiteral("역삼%1동").arg(i));
    setAreas(kStore, eleven);
    window.cxButton10->click();
    EXPECT_EQ(window.grd_dongView->rowCount(), 3);
    EXPECT_EQ(tiles(window), eleven);

    // Builds 가0000동 to 가1099동, the same names in the same order as the SQL below. Both sides must
    // pad to four digits, or the comparison fails.
    QStringList many;
    for (int i = 0; i < 1100; ++i)
        many.append(QStringLiteral("가%1동").arg(i, 4, 10, QLatin1Char('0')));
    setAreas(kStore, {});
    // A single recursive statement inserts all 1,100 rows, with i running from 0 to 1099 and
    // doubling as sort_no. Pages of 500, 500 and 100 follow, and comparing the full list catches a
    // page that is skipped, repeated or out of order.
    session.run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1099) "
                               "INSERT INTO store_areas(st_code, sort_no, dong, sigungu, sido) SELECT ?, i, "
                               "'가' || printf('%04d', i) || '동', '강남구', '서울특별시' FROM n"),
                {kStore});
    window.cxButton10->click();
    EXPECT_EQ(tiles(window), many) << "1,100 neighbourhoods come in three pages of 500";

    // With no areas the grid keeps one row of empty cells, the row dongTileRows returns for an
    // empty reply, so rowCount is 1 while no tile has text.
    setAreas(kStore, {});
    window.cxButton10->click();
    EXPECT_EQ(window.grd_dongView->rowCount(), 1);
    EXPECT_TRUE(tiles(window).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// A counsellor's delivery-agency order on the real board, with the store's dong in the map.
class DongOnBoard : public DemoFees {
protected:
    // The order matters: the login comes first, then the master download, then the area table and
    // map file, and only then the windows, which work from all of these.
    void SetUp() override {
        DemoFees::SetUp();
        ClearMasterData();
        RunDownloadSteps(kFullDownload, {});
        ASSERT_TRUE(g_StoreCodesB.contains(kStore));
        g_MenuRights[7] = QLatin1Char('1');
        // Cleared after the download so that the table holds exactly one neighbourhood. Its lists
        // are parallel: index 0 of each describes the same place, so an entry must be appended to
        // all of them.
        g_AreaTable.clear();
        g_AreaTable.province.append(QStringLiteral("서울특별시"));
        g_AreaTable.district.append(QStringLiteral("강남구"));
        g_AreaTable.dongOrRoad.append(QStringLiteral("역삼동"));
        g_AreaTable.kind.append(QStringLiteral("1"));
        g_AreaTable.areaCode.append(kDongCode);
        g_AreaTable.searchKey.append(QStringLiteral("강남구역삼동"));
        // Each line has nine fields split by "│": district, neighbourhood, an empty one here, lot
        // number, place name, road, building number, x and y. The second line has no place name on
        // purpose, so that the detail list has something to leave out.
        QByteArray map;
        for (const char* line : {"강남구│역삼동││701-2│역삼빌딩│테헤란로│152│127.0366│37.5006",
                                 "강남구│역삼동││737││테헤란로│154│127.04│37.51",
                                 "강남구│역삼동││812-5│강남타워│논현로│85│127.05│37.49"})
            map += cp949::encode(QString::fromUtf8(line)) + "\r\n";
        writeMap(kDongCode + QStringLiteral(".dong"), map);
        setAreas(kStore, {QStringLiteral("역삼동"), QStringLiteral("논현동")});

        board = openOrderBoard();
        dongs = std::make_unique<Tfrm_JON30>();
        board->orderTabs().Proc_JoinFromView(2, QString(), QString());
        // The index is cast to size_t on the next line, where a negative value would become a huge
        // one.
        ASSERT_GE(board->orderTabs().g_CurOrderWin, 0);
        window = board->orderTabs().OrderWin[size_t(board->orderTabs().g_CurOrderWin)];
        // Leaves kStore as the only entry, which a Qt combo box makes current when it is added to
        // an empty list. The order window and the neighbourhood window then work on the same
        // store.
        window->Panel1->cboStoreCode->clear();
        window->Panel1->cboStoreCode->addItem(kStore);
        dongs->Edit5->setText(kStore);
        dongs->show();
        dongs->cxButton10->click();
        // Boxes shown during the preparation are forgotten, so a test may require that its own
        // steps show none.
        boxes.clear();
    }
    // Both windows go while the session, the box responder and the state guard of the base fixture
    // still exist, the neighbourhood window before the board.
    void TearDown() override {
        dongs.reset();
        board.reset();
    }

    std::unique_ptr<Tfrm_JON03> board;
    std::unique_ptr<Tfrm_JON30> dongs;
    // Borrowed from the board's OrderWin list: never deleted here and not to be used once TearDown
    // has reset the board.
    TfrmJON01* window = nullptr;
};

TEST_F(DongOnBoard, ATileAppliesItsFirstPlaceAndAsksTheStoresTariff) {
    RequestSender* link = requestSender();
    // The recorder wraps the real sender, so requests still reach the demo server and the fee
    // boxes checked below get their values.
    RecordingSender recorder(link);
    setRequestSender(&recorder);
    ASSERT_EQ(dongs->grd_dongView->item(0, 0)->text(), QStringLiteral("강남구\r\n역삼동"));
    dongs->grd_dongViewCellClick(0, 0);
    // Put back straight after the click. Only the tile's own requests are recorded, and the global
    // sender does not point at a local object once the test ends.
    setRequestSender(link);

    EXPECT_EQ(board->orderTabs().OkDongSel[size_t(board->orderTabs().g_CurOrderWin)], QStringLiteral("강남구 역삼동"));
    ASSERT_EQ(dongs->detailModel()->recordCount(), 2) << "the lines with a place name";
    // The first line that has a place name supplies the coordinates, here lot 701-2.
    EXPECT_EQ(window->pnlDelivery->cxtEndXval->text(), QStringLiteral("127.0366"));
    EXPECT_EQ(window->pnlDelivery->lblEndDetailName->text(), QStringLiteral(" 701-2 역삼빌딩(테헤란로,152)"));
    // The same detail line in another order than in the label above: the place name comes last,
    // after road and building number.
    EXPECT_EQ(window->pnlDelivery->lbEndAreaReal->text(), QStringLiteral("│701-2│테헤란로│152│역삼빌딩"));
    EXPECT_EQ(window->record.AddrPlace, QStringLiteral("역삼빌딩"));
    EXPECT_TRUE(window->pnlDelivery->cxedDong->text().isEmpty());
    EXPECT_TRUE(recorder.procs.contains(QStringLiteral("SP_CSC_0220_V_20131205"))) << recorder.procs.join(' ').toStdString();
    EXPECT_GT(window->Panel16->cxDelivery->value(), 0) << "the demo tariff of the store";
    EXPECT_GT(window->Panel16->curKm->value(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    // The keypad: 0, 1, "-" make "01-" and list the lines whose numbers hold it.
    for (QPushButton* key : {dongs->btnKey0, dongs->btnKey1, dongs->btnKeyDash})
        key->click();
    EXPECT_EQ(dongs->AdvEdit1->text(), QStringLiteral("01-"));
    // The digits match anywhere in the lot number, not just at its start: "01-" lies inside
    // "701-2" but not in "812-5", so one of the two lines remains.
    ASSERT_EQ(dongs->detailModel()->recordCount(), 1);
    EXPECT_EQ(dongs->detailModel()->value(0, 1), QStringLiteral("701-2"));

    // Another dong in the window than the one chosen, then no dong at all: both refused.
    window->record.AddrDong = QStringLiteral("논현동");
    board->storePanels().proc_OkDongDetailSelect(dongs->detailModel()->record(0));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("배달가능동의 선택된 동과 접수창의 동이 다릅니다.")));
    // The front part of the destination now has two parts and no neighbourhood, which leads to the
    // other message.
    window->draft.editRoute([](DraftRoute& r) { r.destFront = QStringLiteral("서울│강남"); });
    EXPECT_EQ(window->pnlDelivery->lbEndAreaFront->text(), QStringLiteral("서울│강남"));
    board->storePanels().proc_OkDongDetailSelect(dongs->detailModel()->record(0));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("먼저 동을 선택해야 합니다.")));
    EXPECT_EQ(window->pnlDelivery->cxtEndXval->text(), QStringLiteral("127.0366")) << "neither refusal changes the window";
}

// The area list a typed dong opens lies over the form, its title strip "지명검색" over the row
// of coordinates a tile filled: the panel is drawn whole, so what lies under it does not show
// through its title (the title drawn over the coordinate's digits).
TEST_F(DongOnBoard, TheAreaListTypedIntoHidesTheFormUnderIt) {
    dongs->grd_dongViewCellClick(0, 0);
    ASSERT_EQ(window->pnlDelivery->cxtEndXval->text(), QStringLiteral("127.0366"));
    board->show();
    window->show();
    QLineEdit* dong = window->pnlDelivery->cxedDong;
    // The typed syllables go to the box as key events, so it takes the path of real input instead
    // of a setText call.
    dong->setFocus();
    // Typed as an X keyboard with a Hangul layout delivers it: a key with its syllable.
    for (const QString& syllable : {QStringLiteral("역"), QStringLiteral("삼")})
        QTest::sendKeyEvent(QTest::Click, dong, Qt::Key_unknown, syllable, Qt::NoModifier);
    QWidget* results = window->pnlAreaSearch;
    // The list may open only after the event loop has run, so visibility is polled instead of
    // checked once.
    QTRY_VERIFY(results->isVisible());
    ASSERT_GT(window->pnlAreaSearch->cxGViewArea->rowCount(), 0);

    QWidget* top = results->window();
    // The panel's rectangle in coordinates of the top-level window. Both pictures are taken from
    // it, so they show the same area with everything drawn there.
    const QRect onTop(results->mapTo(top, QPoint()), results->size());
    const QImage shown = top->grab(onTop).toImage();
    // Whatever the boxes under the panel hold, the panel looks the same.
    int under = 0;
    // Changes just the visible boxes that overlap the panel. Boxes inside the panel are left
    // alone, since new text there would rightly alter the picture.
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QRect boxOnTop(box->mapTo(top, QPoint()), box->size());
        if (box->isVisible() && !results->isAncestorOf(box) && boxOnTop.intersects(onTop)) {
            box->setText(QStringLiteral("8888888888"));
            ++under;
        }
    }
    // Without at least one overlapping box the two pictures would match trivially and prove
    // nothing.
    ASSERT_GT(under, 0) << "the panel lies over boxes of the form";
    EXPECT_TRUE(top->grab(onTop).toImage() == shown) << "the boxes under the panel show through it";
}

TEST_F(DongOnBoard, ARelayoutWhileTheWindowShowsReloadsTheTilesOnce) {
    RequestSender* link = requestSender();
    RecordingSender recorder(link);
    setRequestSender(&recorder);
    // The recorder was installed after the fixture had filled the tiles, so that first load does
    // not count. The store has two neighbourhoods, which fit on one page, so one request means one
    // reload; two would mean the relayout loaded the tiles twice.
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    setRequestSender(link);
    EXPECT_EQ(recorder.procs.count(QStringLiteral("SP_CSC_0322_GET_ST_AREA_LIST")), 1) << recorder.procs.join(' ').toStdString();
}

} // namespace
