// The customer window and editor against the demo server: searches by user kind, the
// editor's register and modify with the address and memos travelling both ways, the checks
// before a save, the server's own refusals, and the Excel download.
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "core/ui/list_grid.h"
#include "customers/customer_save.h"
#include "customers/tfrm_cut.h"
#include "customers/tfrm_cut10.h"
#include "customers/tfrm_sms01.h"
#include "demo/server/demo_org.h"
#include "tests/core/demo_session.h"
#include "tests/core/xls_reader.h"
#include "tests/support/box_responder.h"
#include "tests/customers/customers_demo_test.h"
#include "tests/support/exported_book.h"
#include "tests/support/program_home.h"
#include "tests/support/text_entry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Eight parts joined by │. The fourth, 리, is kept in this form but does not appear in the readable
// address line.
const QString kAddress = QStringLiteral("서울특별시│강남구│역삼동│리│123-4│테헤란로│12│역삼빌딩");

// Logs in to the demo server, opens the customer window and drives it through its own buttons. The
// editor is reached through the global frm_CUT10, which the window fills when it opens the editor,
// while expected results are read straight from the server's database through session.
class CustomerWindowTest : public CustomersDemoTest {
protected:
    // Window and editor go before the base class ends its part. A test that never opened the
    // editor has a null frm_CUT10, and deleting null does nothing.
    void TearDown() override {
        window.reset();
        delete frm_CUT10.data();
        CustomersDemoTest::TearDown();
    }
    void openAs(const QString& id) {
        logInWithEveryRight(id);
        // A fatal check inside the login returns from that function alone, so it is asked for
        // here; otherwise a window would open without a session.
        if (HasFatalFailure())
            return;
        window = std::make_unique<Tfrm_CUT>();
        window->show();
        // Drops boxes shown while logging in and opening, so a test sees just those it caused.
        boxes.clear();
    }
    ListGridModel* model() const { return window->customerGrid()->model(); }
    // A reply column the grid keeps behind its shown ones, by the search's column name.
    QString raw(int record, QAnyStringView column) const {
        return model()->value(record, model()->rawColumn(customerSearchSchema().column(column)));
    }
    // Keeps the grid's order, so comparing with a sorted query checks the order as well as the
    // members.
    QStringList listedNumbers() const {
        QStringList out;
        for (int r = 0; r < model()->recordCount(); ++r)
            out.append(raw(r, u"custNo"));
        return out;
    }
    int customerCount() const { return session->query(QStringLiteral("SELECT COUNT(*) FROM customers")).at(0).at(0).toInt(); }
    // The editor opened empty for a new customer, its boxes filled.
    Tfrm_CUT10* newCustomer(const QString& tel) {
        // With no current row the edit button has no customer to load; btnNewClick then puts the
        // editor in its state for a new one. The pointer returned is null if no editor came up,
        // which callers assert on.
        window->grdCustom->setCurrentIndex({});
        window->btnCustomEdit->click();
        Tfrm_CUT10* editor = frm_CUT10.data();
        if (editor) {
            editor->btnNewClick();
            editor->edtName->setText(QStringLiteral("신규고객"));
            editor->edtTel->setText(tel);
            editor->edtAddrDetail->setText(QStringLiteral("5층"));
        }
        return editor;
    }
    void searchPhone(const QString& tel) {
        // Empties the name box so that the phone is the single keyword.
        window->edtSearchName->clear();
        window->edtSearchTel->setText(tel);
        window->btnStoreCusSearch->click();
    }
    // The stored rights are one string in which a menu code is followed by 1 or 0: for 060101 the
    // text 0601011 becomes 0601010. This touches the database and not the rights the client loaded
    // at login.
    void withoutRight(const QString& menu) {
        session->run(QStringLiteral("UPDATE users SET rights = replace(rights, ?, ?) WHERE user_id = 'branch30'"),
                    {menu + QLatin1Char('1'), menu + QLatin1Char('0')});
    }

    std::unique_ptr<Tfrm_CUT> window;
};


TEST_F(CustomerWindowTest, BranchSearchByGradeAndDormancyListsExactlyTheMatchingCustomers) {
    openAs(QStringLiteral("branch30"));
    EXPECT_EQ(model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("지사명"));
    // Index 4 corresponds to the stored grade '4' in the query below.
    window->cboGrade->setCurrentIndex(4);
    window->chkDormancy->setChecked(true);
    window->cboDormancy->setCurrentText(QStringLiteral("6개월이상"));
    window->btnStoreCusSearch->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    // Today's date at UTC+9 whatever zone the machine runs in, less six months. Written as
    // yyyy-MM-dd it can be compared as text. The query must exclude an empty last_used, since an
    // empty string sorts before any date and would count as dormant.
    const QString cutOff =
        QDateTime::currentDateTimeUtc().addSecs(9 * 3600).date().addMonths(-6).toString(QStringLiteral("yyyy-MM-dd"));
    const DbRows expected = session->query(
        QStringLiteral("SELECT cust_no FROM customers WHERE br_code = ? AND grade = '4' AND last_used <> '' AND "
                       "last_used <= ? ORDER BY br_code, name, cust_no"),
        {demo_org::kBrGangnam, cutOff});
    // Two empty lists would be equal too, so the demo data must hold at least one match.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(listedNumbers(), column0(expected));
    for (int r = 0; r < model()->recordCount(); ++r)
        EXPECT_EQ(model()->value(r, 1), QString::number(r + 1));

    // Without the filters every customer of the branch, and no other.
    window->cboGrade->setCurrentIndex(0);
    // Unchecking is enough to drop the dormancy filter, though the list still shows its last item.
    window->chkDormancy->setChecked(false);
    window->btnStoreCusSearch->click();
    EXPECT_EQ(listedNumbers(), column0(session->query(QStringLiteral("SELECT cust_no FROM customers WHERE br_code = ? "
                                                                    "ORDER BY br_code, name, cust_no"),
                                                     {demo_org::kBrGangnam})));

    window->btnSendSMS->click();
    ASSERT_TRUE(frm_SMS01);
    EXPECT_TRUE(frm_SMS01->isVisible());
    EXPECT_EQ(frm_SMS01->SendMode, QStringLiteral("CUT"));
    EXPECT_EQ(frm_SMS01->SendOrgCode, demo_org::kBrGangnam);
    // TearDown in this fixture removes the window and the editor but not this form, so the test
    // deletes it.
    delete frm_SMS01.data();
}

TEST_F(CustomerWindowTest, StoreUserSeesOnlyTheCustomersOfOwnStores) {
    openAs(QStringLiteral("store22"));
    EXPECT_EQ(model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("가맹점명"));
    EXPECT_EQ(window->cboStName->itemText(0), QStringLiteral("전체"));
    window->btnStoreCusSearch->click();
    // The expected rows come from the stores assigned to the user in user_stores, not from
    // anything the window holds.
    EXPECT_EQ(listedNumbers(),
              column0(session->query(QStringLiteral("SELECT cust_no FROM customers WHERE st_code IN (SELECT st_code FROM "
                                                   "user_stores WHERE user_id = 'store22') ORDER BY br_code, name, "
                                                   "cust_no"))));
    // At least two rows, so that the comparison above does not pass on an empty list.
    EXPECT_GE(model()->recordCount(), 2);
}

TEST_F(CustomerWindowTest, ACraftedSearchForAnotherBranchFindsNone) {
    openAs(QStringLiteral("branch30"));
    // Starts from the values the window would send itself, so the request is complete and differs
    // just in the branch.
    const CustomerSearchValues v = customerSearchValues(window->searchFilter(), g_UserInfo, customerBranchRows());
    ProcCall call(QStringLiteral("SP_CSC_0610_V_20140327"));
    for (auto it = v.values.cbegin(); it != v.values.cend(); ++it)
        call.set(it.key(), it.value());
    // Must come after the loop, which would otherwise put the user's own codes back.
    call.set(u"hdCode", demo_org::kHd1).set(u"brCode", demo_org::kBrSeocho);
    const ProcResult r = RunProc(call);
    // The server answers normally with no rows; it does not report a failure.
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.rows.isEmpty());
}

TEST_F(CustomerWindowTest, ARegisterWithoutAddressIsStoredAsNineFieldsAndFoundNext) {
    openAs(QStringLiteral("branch30"));
    Tfrm_CUT10* editor = newCustomer(QStringLiteral("010-7777-0001"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    editor->btnSave->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shownText().toStdString();
    // A save hides the editor but does not destroy it, so its boxes can still be read; the
    // customer number is back at "0", ready for a new customer.
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->edtCusNo->text(), QStringLiteral("0"));
    // Joining the eight address columns lets one comparison with an empty string cover them all.
    // The telephone was entered with dashes and is looked up by its digits alone.
    const DbRows stored = session->query(QStringLiteral(
        "SELECT addr1 || addr2 || addr3 || addr4 || addr5 || addr6 || addr7 || addr8, addr_detail, br_code FROM "
        "customers WHERE tel1 = '01077770001'"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0], (QStringList{QString(), QStringLiteral("5층"), demo_org::kBrGangnam}));

    searchPhone(QStringLiteral("01077770001"));
    ASSERT_EQ(model()->recordCount(), 1);
    EXPECT_EQ(raw(0, u"custName"), QStringLiteral("신규고객"));
}

TEST_F(CustomerWindowTest, AnAddressAndAMemoComeBackThroughTheSearchAndTheEditor) {
    openAs(QStringLiteral("branch30"));
    Tfrm_CUT10* editor = newCustomer(QStringLiteral("01077770002"));
    ASSERT_TRUE(editor);
    // Fills just the joined form of the address; the readable line in edtAddr is checked after the
    // customer has been loaded again.
    editor->edtAddrAllParam->setText(kAddress);
    editor->edtMapX->setText(QStringLiteral("127.036"));
    editor->edtMapY->setText(QStringLiteral("37.500"));
    editor->edtMemo->setText(QStringLiteral("A&B<C"));
    editor->btnSave->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shownText().toStdString();
    // The memo is escaped on its way out, so the stored text must be what was typed, with no
    // escapes left in it.
    EXPECT_EQ(session->query(QStringLiteral("SELECT memo FROM customers WHERE tel1 = '01077770002'")).value(0).value(0),
              QStringLiteral("A&B<C"));

    searchPhone(QStringLiteral("01077770002"));
    ASSERT_EQ(model()->recordCount(), 1);
    EXPECT_EQ(model()->value(0, 9), QStringLiteral("A&B<C"));
    QTableView* view = window->grdCustom;
    // Column 4 is an ordinary cell; column 0 would toggle the row's check. The click comes first
    // and the double click on the same cell opens the editor.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(view->model()->index(0, 4)).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(view->model()->index(0, 4)).center());
    // The pointer from the first opening is still good: the editor was hidden by the save and is
    // shown again.
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edtAddrAllParam->text(), kAddress);
    EXPECT_EQ(editor->edtAddrDetail->text(), QStringLiteral("5층"));
    EXPECT_EQ(editor->edtMapX->text(), QStringLiteral("127.036"));
    EXPECT_EQ(editor->edtMapY->text(), QStringLiteral("37.500"));
    // Built from the parts in the order 1, 2, 6, 7, then 3, 5 and 8 in brackets; the fourth part,
    // 리, is left out and a blank ends the line.
    EXPECT_EQ(editor->edtAddr->text(), QStringLiteral("서울특별시 강남구 테헤란로 12 (역삼동 123-4, 역삼빌딩) "));
    EXPECT_EQ(editor->edtMemo->text(), QStringLiteral("A&B<C"));
    EXPECT_EQ(editor->edtCusNo->text(), raw(0, u"custNo"));
}

// The memos are the columns whose limits the order window's customer popup counts in CP949
// bytes (200 and 100): Hangul typed, pasted or dropped past the limit is cut where it came in,
// the text that was there stays, and what is stored fits the popup's boxes.
TEST_F(CustomerWindowTest, TheMemosCountTheBytesOfTheCodePage) {
    openAs(QStringLiteral("branch30"));
    Tfrm_CUT10* editor = newCustomer(QStringLiteral("01077770009"));
    ASSERT_TRUE(editor);
    // A box takes the keyboard focus just in an active window, and the typed and pasted ways need
    // it.
    QApplication::setActiveWindow(editor);
    // Hangul takes two bytes in CP949, so 150 syllables are 300 bytes, more than either limit.
    const QString hangul = QString(150, QChar(0xAC00));
    for (const auto& [box, limit] : {std::pair{editor->edtMemo, 200}, std::pair{editor->edtRiderMemo, 100}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        for (TextWay way : kEveryTextWay) {
            SCOPED_TRACE(nameOf(way));
            // The text goes in between a and b. Their 2 bytes leave 198 or 98, room for 99 or 49
            // whole syllables, so both limits are met exactly with no half character.
            box->setText(QStringLiteral("ab"));
            box->setFocus();
            box->setCursorPosition(1);
            enterText(box, way, hangul);
            const QString kept = box->text();
            EXPECT_EQ(cp949::byteCount(kept), limit) << kept.size();
            EXPECT_EQ(QString(kept).remove(QChar(0xAC00)), QStringLiteral("ab")) << "only what came in is cut";
        }
    }
    // The memo is full from the loop above, so a one-byte key at its end must change nothing.
    editor->edtMemo->end(false);
    QTest::keyClicks(editor->edtMemo, QStringLiteral("z"));
    EXPECT_EQ(cp949::byteCount(editor->edtMemo->text()), 200) << "a key past the limit is refused";
    // Fifty syllables are exactly 100 bytes: the largest text the box takes must also be stored
    // whole.
    editor->edtRiderMemo->setText(QString(50, QChar(0xAC00)));
    // Taken before the save, which resets the editor's boxes for the next customer.
    const QString memo = editor->edtMemo->text();
    editor->btnSave->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shownText().toStdString();
    const DbRows stored =
        session->query(QStringLiteral("SELECT memo, rider_memo FROM customers WHERE tel1 = '01077770009'"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0], memo);
    EXPECT_EQ(stored[0][1], QString(50, QChar(0xAC00)));
}

TEST_F(CustomerWindowTest, AModifyKeepsUsesAndReselectsTheSavedRow) {
    openAs(QStringLiteral("branch30"));
    window->btnStoreCusSearch->click();
    ASSERT_GE(model()->recordCount(), 2);
    // The last row, so that selecting row 0 later moves to a different one; hence the need for two
    // records.
    const int record = model()->recordCount() - 1;
    const QString custNo = raw(record, u"custNo");
    // Figures that the editor does not set; the same query after the save must give the same row.
    const DbRows before = session->query(
        QStringLiteral("SELECT use_count, mileage, joined_at, last_used FROM customers WHERE cust_no = ?"), {custNo});
    // A click on the check cell checks the row, a second one clears it.
    QTableView* view = window->grdCustom;
    // Mouse events go to points in the viewport, so the row is scrolled into view before its
    // rectangle is taken.
    view->scrollTo(view->model()->index(record, 0));
    const QPoint checkCell = view->visualRect(view->model()->index(record, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, checkCell);
    EXPECT_TRUE(model()->isChecked(record));
    // The right button on the same cell leaves the check as it is.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, checkCell);
    EXPECT_TRUE(model()->isChecked(record));

    window->customerGrid()->selectRecord(record);
    window->btnCustomEdit->click();
    ASSERT_TRUE(frm_CUT10 && frm_CUT10->isVisible());
    EXPECT_EQ(frm_CUT10->edtCusNo->text(), custNo);
    frm_CUT10->edtRiderMemo->setText(QStringLiteral("경비실에 맡겨 주세요"));
    // Moves the selection away while the editor is open. The row focused after the save must then
    // have been found by its customer number, not by where the selection stood.
    window->customerGrid()->selectRecord(0);
    frm_CUT10->btnSave->click();

    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
    EXPECT_FALSE(frm_CUT10->isVisible());
    EXPECT_FALSE(window->CheckBoxCustomList->isChecked());
    const int focused = window->customerGrid()->currentRecord();
    ASSERT_GE(focused, 0);
    EXPECT_EQ(raw(focused, u"custNo"), custNo);
    EXPECT_EQ(model()->value(focused, 10), QStringLiteral("경비실에 맡겨 주세요"));
    // Use count, mileage and dates must survive, since a modification is not a new registration.
    EXPECT_EQ(session->query(QStringLiteral("SELECT use_count, mileage, joined_at, last_used FROM customers WHERE "
                                           "cust_no = ?"),
                            {custNo}),
              before);
}

TEST_F(CustomerWindowTest, ChecksAndRightsStopASaveAndTheServerRefusesItToo) {
    openAs(QStringLiteral("branch30"));
    const int count = customerCount();
    // The box holds 15 characters; the check behind it refuses a longer number before sending.
    Tfrm_CUT10* editor = newCustomer(QStringLiteral("0101234567890123"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->edtTel->text(), QStringLiteral("010123456789012"));
    // 32767 is the usual limit of a line edit. Raising it lets a 16-digit number into the box,
    // which would otherwise cut it, so that the check behind it is reached.
    editor->edtTel->setMaxLength(32767);
    editor->edtTel->setText(QStringLiteral("0101234567890123"));
    editor->btnSave->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("고객전화번호는 - 부호를 제외하고 15자리까지 입력됩니다.")));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(customerCount(), count);

    // A lost customer number neither registers a new customer nor modifies one.
    boxes.clear();
    // Puts a valid telephone back, so the emptied customer number is the one thing left to refuse.
    editor->edtTel->setText(QStringLiteral("01077770003"));
    editor->edtCusNo->clear();
    editor->btnSave->click();
    // Exactly one box: the save stops at the first failed check and does not go on to send.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("고객번호 는(은)필수 입력항목입니다"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(customerCount(), count);

    boxes.clear();
    editor->edtCusNo->setText(QStringLiteral("0"));
    // Menu positions count from 1 and the string from 0, hence the - 1. The number is "0" again,
    // so the save is a registration and this is the right it needs.
    g_MenuRights[menuPositionOf(60101) - 1] = QLatin1Char('0');
    editor->btnSave->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("등록 권한이 없습니다."));
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("I"));
    EXPECT_EQ(customerCount(), count);

    // The server reads the right from the user's stored rights, whatever the client holds.
    withoutRight(QStringLiteral("060101"));
    // Builds the call straight from the editor's input and so passes by the client's checks; the
    // refusal can then come from the server alone.
    const ProcResult r = RunProc(customerSaveCall(editor->saveInput()).quiet());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.failure.isEmpty());
    EXPECT_EQ(customerCount(), count);
}

TEST_F(CustomerWindowTest, TheWorkbookHasNoCheckColumn) {
    openAs(QStringLiteral("branch30"));
    // The export takes the rows of the grid, so a search has to fill it first.
    window->btnStoreCusSearch->click();
    ASSERT_GT(model()->recordCount(), 0);
    const QString file = home.filePath(QStringLiteral("customers.xls"));
    const ExportedBook book = exportTo(window->btnExcel, file);
    EXPECT_EQ(book.offered, QStringLiteral("고객리스트.xls"));
    // The check column is left out of the file but must still be visible in the grid afterwards.
    EXPECT_FALSE(window->grdCustom->isColumnHidden(0));
    ASSERT_EQ(readFaults(book.reading), QString());
    const QJsonObject sheet = book.sheet();
    // The grid's columns without the check column: "No" is grid column 1 and becomes file column
    // 0. One row more than the records holds the headings.
    EXPECT_EQ(sheet[QStringLiteral("ncols")].toInt(), 11);
    EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), model()->recordCount() + 1);
    const QJsonArray cells = sheet[QStringLiteral("cells")].toArray();
    EXPECT_EQ(cells[0][0].toArray(), (QJsonArray{kXlrdText, QStringLiteral("No")}));
    EXPECT_EQ(cells[0][10].toArray(), (QJsonArray{kXlrdText, QStringLiteral("SMS수신거부")}));
}

// A mileage is an amount: its search boxes take nine digits as the amount boxes do, typed or
// pasted.
TEST_F(CustomerWindowTest, TheMileageBoxesTakeNineDigitsAsTheAmountBoxesDo) {
    openAs(QStringLiteral("branch30"));
    for (QLineEdit* box : {window->edtMileFrom, window->edtMileTo}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        box->setFocus();
        // Typing goes digit by digit, so the first nine stay and the rest are refused.
        QTest::keyClicks(box, QStringLiteral("12345678901234"));
        EXPECT_EQ(box->text(), QStringLiteral("123456789"));
        QApplication::clipboard()->setText(QStringLiteral("98765432109876"));
        // With all the text selected a paste would replace it, so there is room for nine new
        // digits; the old text staying shows that the paste was refused and not cut.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("123456789")) << "a paste past nine digits is refused whole";
    }
}

// The number boxes of the search keep their digits whatever the way in: a paste is no key.
TEST_F(CustomerWindowTest, TheNumberSearchBoxesKeepOnlyDigitsOfAPaste) {
    openAs(QStringLiteral("branch30"));
    // Mixes a dash, a letter and a Hangul syllable with the digits. Six digits remain, which is
    // below the nine the mileage boxes take, so one expected text serves all five boxes.
    QApplication::clipboard()->setText(QStringLiteral("010-12a가3"));
    for (QLineEdit* box : {window->edtSearchTel, window->edtUseCntFrom, window->edtUseCntTo, window->edtMileFrom,
                           window->edtMileTo}) {
        // Starts from an empty box, so the result is the paste alone and not mixed with a preset
        // value.
        box->clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("010123")) << box->objectName().toStdString();
    }
}

} // namespace
