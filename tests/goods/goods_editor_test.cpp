// The goods editor and its goods-code picker offscreen against the demo server, with the
// pictures through the web and photo-upload stand-ins: searching the master, picking,
// inserting, changing a store's goods, the rights on prices and fees, and a reply that
// does not parse.
#include "core/files/photo_uploader.h"
#include "core/grid/list_grid_model.h"
#include "core/files/pictures.h"
#include "core/link/request_sender.h"
#include "core/link/server_link.h"
#include "core/master/master_data.h"
#include "core/session/code_lists.h"
#include "core/session/menu_rights.h"
#include "core/settings/ini_copies.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"
#include "core/ui/goods_editor.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_registry.h"
#include "demo/server/db.h"
#include "goods/tfrm_gds.h"
#include "goods/tfrm_gds11.h"
#include "goods/tfrm_gds13.h"
#include "orders/reception/tfrm_jon017.h"
#include "tests/core/demo_session.h"
#include "tests/core/picture_files.h"
#include "tests/support/box_responder.h"
#include "tests/support/text_fit.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/dialog_responder.h"
#include "tests/support/picture_server.h"
#include "tests/support/scripted_sender.h"
#include "tests/support/upload_server.h"

#include <QDir>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The goods window as the editor's owner: it only counts the refreshes it is asked for.
class GoodsWindowStandIn : public QWidget, public GoodsListOwner {
public:
    // Called by the editor after a successful save. Nothing is reloaded here, so a test that wants
    // the stored values asks the server or the database itself.
    void proc_GoodsListSearch() override { ++searches; }
    void focusGoodsRow(const QString& goodsNo) override { focused = goodsNo; }
    // Read after a save: 1 shows that the list was asked to search again, 0 that a failed save
    // left it alone.
    int searches = 0;
    QString focused;
};

// The seeded store that the tests work on. Several SQL texts below repeat the number as a literal,
// so a change here has to be made there as well.
const QString kStore = QStringLiteral("3000001");

// Fixture for the editor tests. SetUp only brings up the session and the picture server; a test
// then calls startAs, and until that has run the editor pointer is null. Saves go through the real
// request path to the demo server, so results are checked both in the widgets and in the database.
class GoodsEditorTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only returns from that function. The macro makes
        // this one return too, so nothing below runs on a half-started session.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        ASSERT_TRUE(web.started()) << web.errors().toStdString();
        // A global setting, written before each test so that the picture sizes do not depend on
        // what ran earlier.
        g_GoodsImageSize = QStringLiteral("SMALL");
    }
    void TearDown() override {
        // A test may have installed a sender that lived on its own stack and is gone by now, so
        // the global one is put back before anything else happens. The window is then dropped
        // while the session of the base class is still up.
        setRequestSender(dm);
        window.reset();
        DemoProgramTest::TearDown();
    }

    // Logs in and builds a fresh editor. It may be called again within a test to change the user:
    // the old window goes first, and an editor pointer copied before the call must not be used
    // afterwards. The kind lists are loaded before the editor is created, after the login.
    void startAs(const QString& id) {
        window.reset();
        ASSERT_TRUE(session->login(id));
        proc_GoodsKindLoad();
        proc_GoodsDetailKindLoad();
        window = std::make_unique<GoodsWindowStandIn>();
        // The factory is asked by class name, so the cast checks that the window it made really is
        // this editor; any other type gives null and stops here.
        editor = dynamic_cast<Tfrm_GDS11*>(createFeatureWindow(kGoodsEditorClass, window.get()));
        ASSERT_NE(editor, nullptr);
    }
    // Gives the first column of the first row. No row and an empty value both come back as an
    // empty string, so a test that must tell them apart queries the rows itself.
    QString dbValue(const QString& sql, const QStringList& params = {}) const {
        const DbRows rows = session->query(sql, params);
        return rows.isEmpty() ? QString() : rows.first().value(0);
    }
    // The goods row of one of the store's goods as the goods list's search brings it.
    QStringList goodsRow(const QString& goodsNo) const {
        ProcCall call(QStringLiteral("SP_CSC_0327_V_20140220"));
        // Each input is first set to empty and then only the store code is filled in, so the store
        // is the one value the search is given.
        for (const QString& input : call.schema()->inputs)
            call.set(input, QString());
        call.set(u"stCode", kStore);
        const ProcResult reply = RunProc(call);
        // The tests address the returned fields by position: 2 is the name, 6 the detail kind, 7
        // and 8 the delivery price and its status, 9 and 10 the order price and its status, 11 and
        // 12 the fee in won and in percent, 18 the picture mark.
        for (const WireRow row : reply.named())
            if (row[u"goodsNo"] == goodsNo)
                return row.fields().mid(0, 20);
        // An empty list means that the store has no such goods; callers that need the fields check
        // the size or a value first.
        return {};
    }
    // Builds the code from the number padded to five digits, so 3 looks up "G00003", and returns
    // the goods number that the database gave that row.
    QString seededGoodsNo(int n) const {
        return dbValue(QStringLiteral("SELECT goods_no FROM goods WHERE st_code = ? AND goods_code = ?"),
                       {kStore, QStringLiteral("G%1").arg(n, 5, 10, QLatin1Char('0'))});
    }
    // Goes through the button as a user would. The answer appears in the picker, not in the
    // editor's own fields.
    void search(const QString& text) {
        editor->edtGoodsName->setText(text);
        QTest::mouseClick(editor->btnGoodsSearch, Qt::LeftButton);
    }
    void useUploadStandIn(const QStringList& extraArgs = {}) {
        upload = std::make_unique<UploadServer>(web.imageFolder(), extraArgs);
        ASSERT_TRUE(upload->started()) << upload->errors().toStdString();
    }

    PictureServer web;
    std::unique_ptr<UploadServer> upload;
    std::unique_ptr<GoodsWindowStandIn> window;
    Tfrm_GDS11* editor = nullptr;
};

TEST_F(GoodsEditorTest, AFoundGoodsIsPickedWithItsKindsAndAddedToTheStore) {
    startAs(QStringLiteral("dist42"));
    // Takes a master entry whose barcode the store does not have yet. Otherwise the first save
    // would be refused as a duplicate instead of adding the goods. The kind is fixed to '10'
    // because the kind name is checked further down.
    const DbRows master = session->query(QStringLiteral(
        "SELECT goods_no, barcode, name, kind_code FROM goods_master WHERE kind_code = '10' AND barcode NOT IN "
        "(SELECT barcode FROM goods WHERE st_code = '3000001') LIMIT 1"));
    ASSERT_EQ(master.size(), 1);
    const QStringList m = master.first();
    editor->proc_GoodsEditorShow(QStringLiteral("강남치킨"), kStore);
    // Searched by barcode, not by name, so that exactly one master entry is expected.
    search(m.value(1));
    Tfrm_GDS13* picker = editor->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    ASSERT_EQ(picker->rowCount(), 2) << "one goods found, and the row for a goods that is not there";
    EXPECT_EQ(picker->pickAt(0).goodsNo, m.value(0));
    EXPECT_EQ(picker->pickAt(1).name, QStringLiteral("검색에 없음"));
    EXPECT_EQ(picker->pickAt(1).goodsNo, QStringLiteral("0"));
    // The barcode, the key the goods is chosen by, and the names show whole.
    const QStringList cut = gridMisfits(picker);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();

    // visualRect answers in viewport coordinates, so the clicks below have to be sent to the
    // viewport and not to the grid itself.
    const QRect cell = picker->cxGridGoodsSearch->visualRect(picker->cxGridGoodsSearch->model()->index(0, 1));
    // A double click is a press, a release and the double-click press that the view reads.
    QTest::mouseClick(picker->cxGridGoodsSearch->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(picker->cxGridGoodsSearch->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(picker->isVisible()) << "a double click picks and closes";
    EXPECT_EQ(editor->edtGoodsName->text(), m.value(2));
    EXPECT_EQ(editor->edtGoodsNo->text(), m.value(0));
    EXPECT_EQ(editor->edtBarCode->text(), m.value(1));
    EXPECT_EQ(editor->cboGoodsKind->currentText(), QStringLiteral("생활용품"));
    EXPECT_EQ(editor->cboGoodsDetail->currentText(),
              dbValue(QStringLiteral("SELECT c.name FROM code_list c JOIN goods_master m ON c.grp = 'A3' AND "
                                     "c.code = m.detail_code WHERE m.goods_no = ?"),
                      {m.value(0)}));
    EXPECT_TRUE(editor->rdoOrdinary->isChecked());
    EXPECT_TRUE(editor->pnlStock->isVisibleTo(editor));

    editor->edtDeliveryPrice->setValue(3900);
    // Typed with a thousands separator; the database must hold plain 1000.
    editor->edtStockInput->setText(QStringLiteral("1,000"));
    ASSERT_TRUE(editor->proc_GoodsSave()) << boxes.shownText().toStdString();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(window->searches, 1);
    const DbRows added = session->query(
        QStringLiteral("SELECT name, price2, stock, barcode FROM goods WHERE st_code = ? AND goods_no = ?"),
        {kStore, m.value(0)});
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first(), (QStringList{m.value(2), QStringLiteral("3900"), QStringLiteral("1000"), m.value(1)}));

    // The same goods a second time is refused, and the editor stays with what it holds.
    editor->proc_GoodsEditorShow(QStringLiteral("강남치킨"), kStore);
    // The picker pointer from the first search is used again, so the editor has to keep the same
    // picker window after it was closed and the editor reopened.
    search(m.value(1));
    picker->proc_PickGoods(0);
    EXPECT_FALSE(editor->proc_GoodsSave());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 이미 가맹점에 등록된 상품입니다."))) << boxes.shownText().toStdString();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edtGoodsNo->text(), m.value(0));
}

TEST_F(GoodsEditorTest, ANameTheMasterListDoesNotHoldIsListedAsNotInSearch) {
    startAs(QStringLiteral("dist42"));
    editor->proc_GoodsEditorShow(QStringLiteral("강남치킨"), kStore);
    editor->btnNewClick();
    search(QStringLiteral("세상에없는메뉴"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    Tfrm_GDS13* picker = editor->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible()) << "the search answers with the row for a new goods";
    ASSERT_EQ(picker->rowCount(), 1);
    EXPECT_EQ(picker->pickAt(0).name, QStringLiteral("검색에 없음"));
    EXPECT_EQ(editor->edtGoodsNo->text(), QStringLiteral("0"));
    // Taking this row must copy the text typed in the search box, not the row's own label "검색에
    // 없음". The goods number "0" stands for a goods that the master does not have.
    QTest::mouseClick(picker->btnInput, Qt::LeftButton);
    EXPECT_EQ(editor->edtGoodsName->text(), QStringLiteral("세상에없는메뉴"));
    EXPECT_EQ(editor->edtGoodsNo->text(), QStringLiteral("0"));
}

TEST_F(GoodsEditorTest, TheListOpensWholeOnTheScreenBesideTheEditor) {
    startAs(QStringLiteral("dist42"));
    editor->proc_GoodsEditorShow(QStringLiteral("강남치킨"), kStore);
    const QRect screen = editor->screen()->availableGeometry();
    // QRect::right() is the last pixel inside, hence the +1: on a screen covering 0 to 1919 an
    // editor 600 wide goes to 1320 and ends exactly at 1919. In the last case only a corner of
    // about 200 by 100 pixels of the editor is on the screen, so the picker cannot simply follow
    // the editor's position.
    const struct {
        const char* where;
        QPoint editorAt;
    } cases[] = {{"left edge", screen.topLeft()},
                 {"right edge", QPoint(screen.right() - editor->frameGeometry().width() + 1, screen.top() + 40)},
                 {"bottom right", screen.bottomRight() - QPoint(200, 100)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        editor->move(c.editorAt);
        search(QStringLiteral("후라이드"));
        Tfrm_GDS13* picker = editor->picker();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->isVisible());
        // The frame geometry includes the title bar and borders, so a picker whose contents fit
        // but whose frame sticks out still fails.
        EXPECT_TRUE(screen.contains(picker->frameGeometry())) << "picker at " << picker->frameGeometry().x() << ","
                                                              << picker->frameGeometry().y();
        // A widget's own geometry is relative to its parent, so the button is mapped to global
        // coordinates before it is compared with the screen.
        const QRect input(picker->btnInput->mapToGlobal(QPoint(0, 0)), picker->btnInput->size());
        EXPECT_TRUE(screen.contains(input));
        // Closed so that the next case opens the list anew at the editor's new place.
        picker->close();
    }
}

TEST_F(GoodsEditorTest, AMasterBarcodeThatNamesAnotherGoodsOfTheStoreIsRefused) {
    startAs(QStringLiteral("dist42"));
    // A master entry whose barcode the store already sells under another name (the seed pairs
    // one barcode with one name; the master list's own entries may not).
    session->run(QStringLiteral("INSERT INTO goods_master(name, barcode, kind_code, detail_code) SELECT '다른 이름의 "
                                "상품', barcode, kind_code, detail_code FROM goods WHERE st_code = '3000001' LIMIT 1"));
    // Brings the master number, the master name and the name under which the store sells the same
    // barcode. The master number must not be in the store already, or the save would be refused
    // for that reason and the barcode rule would not be reached.
    const DbRows clash = session->query(QStringLiteral(
        "SELECT m.goods_no, m.name, g.name FROM goods_master m JOIN goods g ON g.st_code = '3000001' AND "
        "g.barcode = m.barcode AND g.goods_no <> m.goods_no WHERE m.barcode <> '' AND m.goods_no NOT IN "
        "(SELECT goods_no FROM goods WHERE st_code = '3000001') LIMIT 1"));
    ASSERT_EQ(clash.size(), 1);
    const QStringList c = clash.first();
    editor->proc_GoodsEditorShow(QStringLiteral("강남치킨"), kStore);
    editor->btnNewClick();
    search(c.value(1));
    Tfrm_GDS13* picker = editor->picker();
    ASSERT_NE(picker, nullptr);
    // The search goes by name and may list more than one goods, so the row is looked up by its
    // number. If it is not listed, -1 remains and the assertion stops the test before the pick.
    int row = -1;
    for (int r = 0; r < picker->rowCount(); ++r)
        if (picker->pickAt(r).goodsNo == c.value(0))
            row = r;
    ASSERT_GE(row, 0);
    picker->proc_PickGoods(row);
    EXPECT_FALSE(editor->proc_GoodsSave());
    // The message has to name the goods the store already sells, not the one just picked.
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 같은 바코드의 다른 상품이 가맹점에 있습니다: ") + c.value(2)))
        << boxes.shownText().toStdString();
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_no = ?"), {kStore, c.value(0)}),
              QStringLiteral("0"));
}

TEST_F(GoodsEditorTest, NotInSearchKeepsTheTypedNameAndCreatesAMasterEntryWithItsPicture) {
    useUploadStandIn();
    startAs(QStringLiteral("dist42"));
    // Counted beforehand so that the later check is for one more entry, whatever the size of the
    // seed.
    const int masters = dbValue(QStringLiteral("SELECT COUNT(*) FROM goods_master")).toInt();
    editor->proc_GoodsEditorShow(QStringLiteral("강남치킨"), kStore);
    editor->btnNewClick();
    editor->cboGoodsKind->setCurrentIndex(editor->cboGoodsKind->findText(QStringLiteral("치킨")));
    search(QStringLiteral("후라이드"));
    Tfrm_GDS13* picker = editor->picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_GT(picker->rowCount(), 1);
    // The last row is the one for a goods that is not there. 입력 takes the current row, so the cell
    // is set before the click.
    picker->cxGridGoodsSearch->setCurrentCell(picker->rowCount() - 1, 1);
    QTest::mouseClick(picker->btnInput, Qt::LeftButton);
    EXPECT_TRUE(picker->isVisible()) << "입력 picks and keeps the list";
    EXPECT_EQ(editor->edtGoodsName->text(), QStringLiteral("후라이드"));
    EXPECT_EQ(editor->edtGoodsNo->text(), QStringLiteral("0"));
    EXPECT_TRUE(editor->edtBarCode->text().isEmpty());
    QTest::mouseClick(picker->btnClose, Qt::LeftButton);

    // The name is changed after the pick, and the new master entry must carry this one and not the
    // text that was searched for.
    editor->edtGoodsName->setText(QStringLiteral("반반 후라이드"));
    editor->cboGoodsDetail->setCurrentIndex(editor->cboGoodsDetail->findText(QStringLiteral("사이드")));
    const QString chosen = writeJpeg(home.filePath(QStringLiteral("new.jpg")), {500, 394}, true);
    ASSERT_FALSE(chosen.isEmpty());
    DialogResponder dialogs;
    // The file dialog opened by the button is answered with this path, so the responder has to
    // exist before the click.
    dialogs.files = {chosen};
    QTest::mouseClick(editor->btnPhotoFind, Qt::LeftButton);
    ASSERT_TRUE(editor->proc_GoodsSave()) << boxes.shownText().toStdString();

    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM goods_master")).toInt(), masters + 1);
    const DbRows created = session->query(QStringLiteral(
        "SELECT m.goods_no, m.barcode, m.kind_code, m.detail_code FROM goods_master m WHERE m.name = '반반 후라이드'"));
    ASSERT_EQ(created.size(), 1);
    // The editor's barcode was empty at the pick, so this one was given when the master entry was
    // created. It is read back because the picture is filed under it.
    const QString barcode = created.first().value(1);
    EXPECT_EQ(created.first().value(2), QStringLiteral("04"));
    EXPECT_EQ(created.first().value(3),
              dbValue(QStringLiteral("SELECT code FROM code_list WHERE grp = 'A3' AND name = '사이드' AND parent = '04'")))
        << "사이드 of 치킨, not of 피자";
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_no = ?"),
                      {kStore, created.first().value(0)}),
              QStringLiteral("1"));

    // The picture goes up under the new barcode, and the image server serves it afterwards.
    ASSERT_TRUE(MainPhotoUploader().TimerUpload->isActive());
    // The save only starts the timer. Stopping it and calling its handler directly runs the upload
    // at once, with no wait and no second run from the event loop.
    MainPhotoUploader().TimerUpload->stop();
    MainPhotoUploader().TimerUploadTimer();
    const QString fetched = DownloadGoodsPicture(barcode, QString());
    ASSERT_FALSE(fetched.isEmpty());
    EXPECT_EQ(fileBytes(fetched), fileBytes(chosen));
}

// The upload stand-in of the demo marks the goods of the barcode it files a picture for,
// so the goods list's 이미지여부 reads "Y" once the editor's picture went up.
TEST_F(GoodsEditorTest, AnUploadedPictureMarksItsGoodsInTheList) {
    useUploadStandIn({QStringLiteral("--db"), session->dbPath()});
    startAs(QStringLiteral("dist42"));
    // Two goods of the store with new barcodes of their own and no picture yet.
    const DbRows bare = session->query(
        QStringLiteral("SELECT goods_no FROM goods WHERE st_code = ? AND picture_yn = 'N' "
                       "ORDER BY goods_no LIMIT 2"),
        {kStore});
    ASSERT_EQ(bare.size(), 2);
    // The two barcodes end in 0 and 1 and are otherwise alike. With a shared barcode the upload
    // would mark both goods, and the last check would mean nothing.
    for (int i = 0; i < 2; ++i)
        session->run(QStringLiteral("UPDATE goods SET barcode = ? WHERE goods_no = ?"),
                     {QStringLiteral("880990000000%1").arg(i), bare.at(i).value(0)});
    const QString goodsNo = bare.at(0).value(0);
    const QString otherNo = bare.at(1).value(0);
    const QStringList before = goodsRow(goodsNo);
    // The mark has to read "N" at the start, or the "Y" after the upload would prove nothing.
    ASSERT_EQ(before.value(18), QStringLiteral("N"));
    editor->proc_GoodsEditorOpen(QStringLiteral("강남치킨"), kStore, before);
    const QString chosen = writeJpeg(home.filePath(QStringLiteral("goods.jpg")), {500, 394}, true);
    ASSERT_FALSE(chosen.isEmpty());
    DialogResponder dialogs;
    dialogs.files = {chosen};
    QTest::mouseClick(editor->btnPhotoFind, Qt::LeftButton);
    ASSERT_TRUE(editor->proc_GoodsSave()) << boxes.shownText().toStdString();
    EXPECT_EQ(goodsRow(goodsNo).value(18), QStringLiteral("N")) << "nothing is marked before the picture went up";

    ASSERT_TRUE(MainPhotoUploader().TimerUpload->isActive());
    MainPhotoUploader().TimerUpload->stop();
    MainPhotoUploader().TimerUploadTimer();
    EXPECT_EQ(goodsRow(goodsNo).value(18), QStringLiteral("Y"));
    EXPECT_EQ(goodsRow(otherNo).value(18), QStringLiteral("N")) << "only the goods of that barcode";
}

TEST_F(GoodsEditorTest, ASeededGoodsChangedComesBackFieldForFieldAndIsFocused) {
    startAs(QStringLiteral("dist42"));
    const QString goodsNo = seededGoodsNo(3);
    const QStringList before = goodsRow(goodsNo);
    // Catches a goods that was not found, for which the helper returns an empty list, before its
    // fields are opened in the editor.
    ASSERT_EQ(before.size(), 20);
    editor->proc_GoodsEditorOpen(QStringLiteral("강남치킨"), kStore, before);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->updateMode());
    EXPECT_FALSE(editor->cboGoodsKind->isEnabled());
    EXPECT_EQ(editor->edtGoodsName->text(), before.value(2));
    EXPECT_EQ(editor->cboGoodsDetail->currentText(), before.value(6));
    EXPECT_EQ(editor->edtDeliveryPrice->value(), before.value(7).toDouble());

    editor->edtDeliveryPrice->setValue(17500);
    // The status is chosen by position and travels as a letter: index 1 goes out as "S" and comes
    // back as 정지, index 2 goes out as "N" and comes back as 종료. Reordering the box entries would
    // therefore break the checks below.
    editor->cboDeliveryStatus->setCurrentIndex(1);
    editor->edtOrderPrice->setValue(18000);
    editor->cboOrderStatus->setCurrentIndex(2);
    editor->edtOrderOnebyWon->setValue(300);
    editor->edtOrderOnebyPercent->setValue(2.75);
    editor->rdoTaxFree->setChecked(true);
    editor->EditGoodsMemo->setText(QStringLiteral("바삭하게"));
    ASSERT_TRUE(editor->proc_GoodsSave()) << boxes.shownText().toStdString();
    EXPECT_EQ(window->searches, 1);
    EXPECT_EQ(window->focused, goodsNo);

    const QStringList after = goodsRow(goodsNo);
    // Five fields from position 7: delivery price, its status, order price, its status and the fee
    // in won.
    EXPECT_EQ(after.mid(7, 5), (QStringList{QStringLiteral("17500"), QStringLiteral("S"), QStringLiteral("18000"),
                                            QStringLiteral("N"), QStringLiteral("300")}));
    EXPECT_EQ(after.value(12).toDouble(), 3.0) << "a fee of 2.75 % goes out as 3";
    // Opened again from the row the server returned, so the checks cover the way back as well: the
    // percentage now shows 3, not the 2.75 that was typed.
    editor->proc_GoodsEditorOpen(QStringLiteral("강남치킨"), kStore, after);
    EXPECT_EQ(editor->edtDeliveryPrice->value(), 17500);
    EXPECT_EQ(editor->cboDeliveryStatus->currentText(), QStringLiteral("정지"));
    EXPECT_EQ(editor->edtOrderPrice->value(), 18000);
    EXPECT_EQ(editor->cboOrderStatus->currentText(), QStringLiteral("종료"));
    EXPECT_EQ(editor->edtOrderOnebyPercent->value(), 3);
    EXPECT_TRUE(editor->rdoTaxFree->isChecked());
    EXPECT_EQ(editor->EditGoodsMemo->text(), QStringLiteral("바삭하게"));
    EXPECT_EQ(editor->edtGoodsName->text(), before.value(2));

    // Closing empties the editor and puts it back into insert mode.
    QTest::mouseClick(editor->btnClose, Qt::LeftButton);
    EXPECT_FALSE(editor->updateMode());
    EXPECT_TRUE(editor->edtGoodsName->text().isEmpty());
    EXPECT_TRUE(editor->edtSTCode->text().isEmpty());
}

// The goods window's editor button opens the editor on its focused row; the save searches the
// list again and focuses the saved goods.
TEST_F(GoodsEditorTest, TheGoodsWindowOpensTheEditorAndFocusesTheSavedGoods) {
    startAs(QStringLiteral("dist42"));
    TfrmGDS goods;
    goods.resize(1200, 800);
    goods.show();
    goods.edtGoodsStoreName->setText(QStringLiteral("강남치킨"));
    goods.edtGoodsStoreCode->setText(kStore);
    goods.proc_GoodsListSearch();
    ListGrid* grid = goods.goodsGrid();
    // Records count from zero, so selecting record 5 needs at least six of them.
    ASSERT_GT(grid->model()->recordCount(), 5);
    ASSERT_TRUE(grid->selectRecord(5));
    const QString goodsNo = grid->model()->value(5, grid->model()->rawColumn(1));
    QTest::mouseClick(goods.btnGoodsEdit, Qt::LeftButton);
    Tfrm_GDS11* opened = frm_GDS11;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->parentWidget(), &goods);
    ASSERT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->edtGoodsNo->text(), goodsNo);
    EXPECT_EQ(opened->edtSTCode->text(), kStore);
    opened->edtDeliveryPrice->setValue(12340);
    ASSERT_TRUE(opened->proc_GoodsSave()) << boxes.shownText().toStdString();
    // The current record is read anew because the save has searched the list again; the row is
    // identified by its goods number, not by the old index 5.
    const int focused = grid->currentRecord();
    EXPECT_EQ(grid->model()->value(focused, grid->model()->rawColumn(1)), goodsNo);
    EXPECT_EQ(grid->model()->value(focused, grid->model()->rawColumn(7)), QStringLiteral("12340"));
}

TEST_F(GoodsEditorTest, WithoutPriceAndFeeRightsAnExistingGoodsKeepsThemAndTheServerRefusesACraftedChange) {
    // An entry in the rights text is a six-digit menu number followed by 1 or 0, so turning
    // 0701021 into 0701020 switches off 70102. This is done before the login, and the assertion
    // after it confirms that the right is gone.
    session->run(QStringLiteral("UPDATE users SET rights = replace(replace(rights, '0701021', '0701020'), "
                                "'0701031', '0701030') WHERE user_id = 'dist42'"));
    startAs(QStringLiteral("dist42"));
    ASSERT_FALSE(menuRight(menuPositionOf(70102)));
    const QString goodsNo = seededGoodsNo(4);
    const QStringList row = goodsRow(goodsNo);
    editor->proc_GoodsEditorOpen(QStringLiteral("강남치킨"), kStore, row);
    EXPECT_FALSE(editor->edtOrderPrice->isEnabled());
    EXPECT_FALSE(editor->edtOrderOnebyWon->isEnabled());
    EXPECT_FALSE(editor->edtOrderOnebyPercent->isEnabled());
    EXPECT_TRUE(editor->edtDeliveryPrice->isEnabled());

    // The box unlocked by hand: the server keeps the price.
    editor->edtOrderPrice->setEnabled(true);
    // Adding 1000 to the stored price makes sure that the save really carries a change.
    editor->edtOrderPrice->setValue(row.value(9).toDouble() + 1000);
    EXPECT_FALSE(editor->proc_GoodsSave());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 주문상품판매가를 변경할 권한이 없습니다.")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(goodsRow(goodsNo).value(9), row.value(9));
    EXPECT_TRUE(editor->isVisible());

    // The lock applies to an existing goods only: in insert mode the same user may fill in the
    // price and both fees.
    editor->btnNewClick();
    EXPECT_TRUE(editor->edtOrderPrice->isEnabled());
    EXPECT_TRUE(editor->edtOrderOnebyWon->isEnabled());
    EXPECT_TRUE(editor->edtOrderOnebyPercent->isEnabled());
    EXPECT_EQ(editor->edtGoodsNo->text(), QStringLiteral("0"));
}

TEST_F(GoodsEditorTest, ThePreviewIsSizedToTheDemoPictureAndAPickTakesIt) {
    startAs(QStringLiteral("dist42"));
    // Has to exist before the search, because the preview of the current row is shown in it. The
    // search alone makes it visible, with no click on a row.
    TfrmJON017 pictureWindow;
    const QString barcode = QStringLiteral("8801040000001"); // 후라이드치킨, with a demo picture
    editor->proc_GoodsEditorShow(QStringLiteral("강남치킨"), kStore);
    search(barcode);
    Tfrm_GDS13* picker = editor->picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_GT(picker->rowCount(), 1);
    EXPECT_TRUE(pictureWindow.isVisible());
    EXPECT_EQ(pictureWindow.windowTitle(), QStringLiteral("상품이미지"));
    EXPECT_EQ(pictureWindow.Image1->pixmap().size(), QSize(250, 197));
    // The window follows the picture: 250 + 10 = 260 wide, and as high as the panel plus 197 + 10.
    EXPECT_EQ(pictureWindow.width(), 260);
    EXPECT_EQ(pictureWindow.height(), pictureWindow.Panel1->height() + 197 + 10);

    // The row for a goods that is not there has no barcode: the window hides.
    picker->cxGridGoodsSearch->setCurrentCell(picker->rowCount() - 1, 0);
    EXPECT_FALSE(pictureWindow.isVisible());
    // Going back to the first row must bring the window up again, otherwise the check after the
    // pick would find it hidden already.
    picker->cxGridGoodsSearch->setCurrentCell(0, 0);
    ASSERT_TRUE(pictureWindow.isVisible());
    // Any text will do, as the file is not read; it is there so that the pick has something to
    // clear.
    editor->edtPhotoPath->setText(QStringLiteral("/somewhere/chosen.jpg"));
    picker->proc_PickGoods(0);
    EXPECT_EQ(editor->ImageGoods->pixmap().size(), QSize(250, 197));
    EXPECT_TRUE(editor->edtPhotoPath->text().isEmpty()) << "the shown picture is the goods's: nothing to upload";
    EXPECT_FALSE(pictureWindow.isVisible());
}

TEST_F(GoodsEditorTest, PictureAddressesAndTheSizeLimit) {
    // A barcode shorter than three characters names its folder whole.
    const QString served = QDir(web.imageFolder()).filePath(QStringLiteral("goods/AB/AB_A.JPG"));
    QDir().mkpath(QFileInfo(served).path());
    ASSERT_FALSE(writeJpeg(served, {500, 394}).isEmpty());
    const QString fetched = DownloadGoodsPicture(QStringLiteral("AB"), QString());
    ASSERT_FALSE(fetched.isEmpty());
    EXPECT_EQ(fileBytes(fetched), fileBytes(served));

    startAs(QStringLiteral("dist42"));
    EXPECT_FALSE(editor->btnPhotoFind->isHidden());
    const QString big = home.filePath(QStringLiteral("big.jpg"));
    // 1024 × 1024 + 1 bytes, one more than 1 MiB. The content is not a picture, yet the message
    // expected is the one about the size.
    ASSERT_TRUE(writeBytes(big, QByteArray(1048577, 'x')));
    DialogResponder dialogs;
    dialogs.files = {big};
    QTest::mouseClick(editor->btnPhotoFind, Qt::LeftButton);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("파일 사이즈가 너무 큽니다.")));
    EXPECT_TRUE(editor->edtPhotoPath->text().isEmpty());

    // The second login replaces the window, so the editor checked below is a new one made under
    // the other user's rights.
    startAs(QStringLiteral("dist41"));
    EXPECT_TRUE(editor->btnPhotoFind->isHidden()) << "only distributor masters send pictures";
}

TEST_F(GoodsEditorTest, AReplyThatDoesNotParseFailsTheSaveAndUploadsNothing) {
    startAs(QStringLiteral("dist42"));
    const QStringList row = goodsRow(seededGoodsNo(5));
    editor->proc_GoodsEditorOpen(QStringLiteral("강남치킨"), kStore, row);
    const QString chosen = writeJpeg(home.filePath(QStringLiteral("pic.jpg")), {500, 394});
    // Set directly, without the file dialog, so that the save has a picture it could upload.
    editor->edtPhotoPath->setText(chosen);
    editor->edtDeliveryPrice->setValue(9900);
    ScriptedSender broken;
    // The reply breaks off inside a tag, so it cannot be parsed as XML.
    broken.reply = {QStringLiteral("<Mirelo><Service")};
    // Installed only now, because fetching the row above needs the real server.
    setRequestSender(&broken);
    // The uploader is shared between tests and its timer may still be running from an earlier one.
    // Stopped here, it can only be active below if this save started it.
    MainPhotoUploader().TimerUpload->stop();
    EXPECT_FALSE(editor->proc_GoodsSave());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("전문 Error입니다. 다시조회하여주십시요.")))
        << boxes.shownText().toStdString();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edtDeliveryPrice->value(), 9900);
    EXPECT_EQ(editor->edtPhotoPath->text(), chosen);
    EXPECT_FALSE(MainPhotoUploader().TimerUpload->isActive());
    EXPECT_EQ(window->searches, 0);
}

} // namespace
