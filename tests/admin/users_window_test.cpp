// The user list, the user editor and the rights dialog, offscreen against the demo server.
#include "admin/tfrm_usr.h"
#include "admin/tfrm_usr10.h"
#include "admin/tfrm_usr11.h"
#include "core/grid/grid_export.h"
#include "core/master/master_data.h"
#include "core/link/request.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "core/text/vcl_color.h"
#include "demo/server/db.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/exported_book.h"
#include "tests/core/demo_session.h"
#include "tests/core/xls_reader.h"
#include "tests/support/box_responder.h"
#include "tests/support/request_text.h"
#include "tests/support/text_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QDateEdit>
#include <QFocusEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Declared columns of the list.
enum { kNo, kBranch, kStore, kLevel, kId, kName, kTel, kStatus, kRegDate, kLeaveDate, kMemo };

// The fixture logs in to the demo server, opens the user window and works it as a user would, by
// filling in fields and clicking buttons. The tests then compare three places: the message boxes
// shown, the list's model and the row in the server's database.
class UsersWindowTest : public DemoProgramTest {
protected:
    // The window goes first, so that it is no longer there when the base class takes down what the
    // tests ran on.
    void TearDown() override {
        window.reset();
        DemoProgramTest::TearDown();
    }

    // The login comes before the window is built, because the window takes the operator's rights
    // and distributor from the session it finds.
    void startAs(const QString& id) {
        logInAndDownload(id);
        window = std::make_unique<Tfrm_USR>();
        window->show();
    }
    ListGridModel* model() const { return window->userPane()->model(); }
    // Takes a column by its place in the declared list (kNo to kMemo) and gives the text as shown.
    // Tests that need a code the list does not show go through rawColumn, which counts the columns
    // of the server's reply.
    QString cell(int record, int declared) const { return model()->value(record, model()->column(declared)); }
    // The result is negative when the id is not in the list, so tests check it before they read
    // cells with it.
    int recordOf(const QString& id) const { return window->userPane()->grid()->findRecord(model()->column(kId), id); }
    // Status is a position in the search combo, where 1 finds users in good standing and 3 the
    // ended ones. The click searches before it returns, so the model can be read on the next line.
    // It also overwrites the first search field, with nothing when no id is given.
    void search(const QString& id = {}, int status = 1) {
        window->cboUsrUse->setCurrentIndex(status);
        window->advEdtPart01->setText(id);
        window->btnUsrSearch->click();
    }
    bool select(const QString& id) { return window->userPane()->grid()->selectRecord(recordOf(id)); }
    // Opens the rights dialog for branch30 as dist42. It returns null when the user could not be
    // selected, as a function with a result cannot use ASSERT; callers check the pointer and that
    // the dialog is visible.
    Tfrm_USR11* openRightsOfBranch30() {
        startAs(QStringLiteral("dist42"));
        search(QStringLiteral("branch30"));
        if (!select(QStringLiteral("branch30")))
            return nullptr;
        window->btnUsrAuthSet->click();
        return window->findChild<Tfrm_USR11*>();
    }
    QString dbValue(const QString& sql) {
        Db db;
        db.open(session->dbPath());
        return db.scalar(sql);
    }

    std::unique_ptr<Tfrm_USR> window;
};

TEST_F(UsersWindowTest, ListFiltersFormatsAndPaintsStoppedUsers) {
    startAs(QStringLiteral("dist42"));
    // The next line chooses entry 0, so that entry has to be the one for all branches.
    ASSERT_EQ(window->cboUsrBrName->itemText(0), QStringLiteral("전체"));
    window->cboUsrBrName->setCurrentIndex(0);
    search({}, 0);
    QSet<QString> branches;
    for (int r = 0; r < model()->recordCount(); ++r)
        branches.insert(model()->value(r, model()->rawColumn(1)));
    EXPECT_TRUE(branches.contains(QStringLiteral("20001")) && branches.contains(QStringLiteral("20002")))
        << "전체 sends an empty branch";

    search({}, 3);   // 종료
    ASSERT_EQ(model()->recordCount(), 1);
    EXPECT_EQ(cell(0, kId), QStringLiteral("retired30"));
    EXPECT_EQ(cell(0, kStatus), QStringLiteral("종료"));
    // The database keeps dates as eight digits, here 20140131, and the list puts the dashes in.
    EXPECT_EQ(cell(0, kLeaveDate), QStringLiteral("2014-01-31"));
    EXPECT_EQ(cell(0, kRegDate), QStringLiteral("2024-02-01"));
    EXPECT_EQ(cell(0, kNo), QStringLiteral("1"));
    // The model gives the colour as a number and not as a brush. A user in good standing, further
    // down, gives no value at all, which leaves the cell to the view's own background.
    EXPECT_EQ(model()->data(model()->index(0, 1), Qt::BackgroundRole).toInt(), 0x00DDDDFF);

    search(QStringLiteral("branch30"), 1);
    ASSERT_EQ(model()->recordCount(), 1);
    EXPECT_TRUE(cell(0, kLeaveDate).isEmpty());
    EXPECT_FALSE(model()->data(model()->index(0, 1), Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(0, kTel), FormatPhoneNumber(dbValue(QStringLiteral("SELECT tel FROM users WHERE user_id = 'branch30'"))));
    // The expected number above comes from the same formatting function, so the dashes are counted
    // separately: a function that returned its input unchanged would pass the first check and fail
    // this one.
    EXPECT_EQ(cell(0, kTel).count(QLatin1Char('-')), 2);
    EXPECT_TRUE(model()->value(0, model()->rawColumn(14)).isEmpty()) << "no password reaches the client";

    // A distributor text that names no branch row sends the user's own distributor.
    window->cboUsrHdName->setEditText(QStringLiteral("없는총판"));
    search({}, 0);
    // Without a row the loop below would check nothing.
    ASSERT_GT(model()->recordCount(), 0);
    for (int r = 0; r < model()->recordCount(); ++r)
        EXPECT_EQ(model()->value(r, model()->rawColumn(0)), QStringLiteral("10001"));
}

TEST_F(UsersWindowTest, WithoutADistributorNothingIsSentAndEnteringAnEditEmptiesTheOthers) {
    // Unlike dist42 in the test above, this user has no distributor of its own to fall back on, so
    // an unknown name ends the search with a message and the list stays empty.
    startAs(QStringLiteral("sys70"));
    window->cboUsrHdName->setEditText(QStringLiteral("없는총판"));
    boxes.clear();
    search();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("총판정보를 선택해야 합니다.\r\n")));
    EXPECT_EQ(model()->recordCount(), 0);

    // These are filled after the search, since search() itself empties the first field.
    window->advEdtPart01->setText(QStringLiteral("abc"));
    window->advEdtPart03->setText(QStringLiteral("가게"));
    // The focus event is sent directly, so the result does not depend on whether the offscreen
    // window is active and can take the focus.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(window->advEdtPart02, &focus);
    EXPECT_TRUE(window->advEdtPart01->text().isEmpty());
    EXPECT_TRUE(window->advEdtPart03->text().isEmpty());
}

TEST_F(UsersWindowTest, ButtonsFollowTheMenuRights) {
    ASSERT_TRUE(session->login(QStringLiteral("dist42")));
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        // Menu positions count from 1 and the characters of the rights text from 0, hence the - 1.
        g_MenuRights[menuPositionOf(50103) - 1] = granted ? QLatin1Char('1') : QLatin1Char('0');
        g_MenuRights[menuPositionOf(50201) - 1] = granted ? QLatin1Char('1') : QLatin1Char('0');
        // A new window is built for each value, after the rights are written, because this is
        // where the buttons are shown or hidden. The fixture's own window stays unused in this
        // test.
        Tfrm_USR w;
        w.show();
        // isHidden tells whether the button itself was hidden, whatever the state of the window
        // around it.
        EXPECT_EQ(w.btnUsrExcelSave->isHidden(), !granted);
        EXPECT_EQ(w.btnUsrAuthSet->isHidden(), !granted);
    }
}

TEST_F(UsersWindowTest, AUserRegisteredInTheEditorIsListedFieldByFieldAndLogsIn) {
    startAs(QStringLiteral("branch32"));
    window->btnUsrInfo->click();
    ASSERT_TRUE(frm_USR10);
    // The window keeps one editor, reached through frm_USR10. Closing only hides it, so this
    // pointer is still good after the save, when its emptied fields are checked.
    Tfrm_USR10* editor = frm_USR10;
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->changeMode());
    EXPECT_EQ(editor->edtUsrPw->text(), userInitPassword());

    editor->cboBrCode->setCurrentIndex(editor->cboBrCode->findText(QStringLiteral("20001")));
    // The id and the telephone are typed key by key, because setText would put the text in without
    // the checks that run on typing. That matters for the telephone, whose dashes are turned away
    // as they are typed.
    QTest::keyClicks(editor->edtUsrId, QStringLiteral("newbie01"));
    editor->edtUsrPw->setText(QStringLiteral("demo1234"));
    editor->edtUsrName->setText(QStringLiteral("신입사원"));
    QTest::keyClicks(editor->edtUsrTel, QStringLiteral("010-2222-3333"));
    EXPECT_EQ(editor->edtUsrTel->text(), QStringLiteral("01022223333")) << "typed dashes are refused";
    editor->edtUsrMemo->setText(QStringLiteral("새 메모"));
    editor->cboUsrLevel->setCurrentIndex(3);   // 지사사용자

    boxes.clear();
    editor->btnInsMod->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("아이디를 중복체크 해야합니다.")));
    editor->btnIdCheck->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("사용 가능한 ID 입니다.")));
    // The disabled button is the sign that this id has been checked; any edit of the id enables it
    // again.
    EXPECT_FALSE(editor->btnIdCheck->isEnabled());
    // An id changed after its check must be checked again.
    QTest::keyClick(editor->edtUsrId, Qt::Key_Backspace);
    EXPECT_TRUE(editor->btnIdCheck->isEnabled());
    boxes.clear();
    editor->btnInsMod->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("아이디를 중복체크 해야합니다.")));
    // Restores exactly the id that was found free before. It still needs a new check, as the
    // editor reacts to the edit and does not remember ids.
    QTest::keyClicks(editor->edtUsrId, QStringLiteral("1"));
    editor->btnIdCheck->click();
    ASSERT_FALSE(editor->btnIdCheck->isEnabled());
    editor->btnInsMod->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다.")));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(editor->edtUsrId->text().isEmpty()) << "closing clears the fields";

    // The test has not searched in this window, so the row can only be there because the save made
    // the list search.
    const int r = recordOf(QStringLiteral("newbie01"));
    ASSERT_GE(r, 0) << "the list searched again";
    EXPECT_EQ(cell(r, kBranch), QStringLiteral("강남지사"));
    EXPECT_TRUE(cell(r, kStore).isEmpty());
    EXPECT_EQ(cell(r, kLevel), QStringLiteral("지사사용자"));
    EXPECT_EQ(cell(r, kName), QStringLiteral("신입사원"));
    EXPECT_EQ(cell(r, kTel), QStringLiteral("010-2222-3333"));
    EXPECT_EQ(cell(r, kStatus), QStringLiteral("정상"));
    EXPECT_EQ(cell(r, kRegDate), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(cell(r, kLeaveDate).isEmpty());
    EXPECT_EQ(cell(r, kMemo), QStringLiteral("새 메모"));
    // The shown level is a name; the reply's column 5 holds its code, which confirms that position
    // 3 of the level combo stands for 30.
    EXPECT_EQ(model()->value(r, model()->rawColumn(5)), QStringLiteral("30"));

    ASSERT_TRUE(session->login(QStringLiteral("newbie01")));
    EXPECT_EQ(g_UserInfo.UserType, QStringLiteral("30"));
}

TEST_F(UsersWindowTest, AChangeSendsMemoAndLeavingDateAndKeepsAnEmptyPassword) {
    startAs(QStringLiteral("dist42"));
    search(QStringLiteral("branch30"));
    ASSERT_TRUE(select(QStringLiteral("branch30")));
    // Calls the list's double-click handler directly. It opens the editor for the selected record,
    // so the selection has to be made, and checked, first.
    window->cxMngUserListCellDblClick();
    Tfrm_USR10* editor = frm_USR10;
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_TRUE(editor->changeMode());
    EXPECT_TRUE(editor->edtUsrPw->text().isEmpty());
    EXPECT_TRUE(editor->edtUsrPw->isEnabled());
    // The code combos hold the bare codes, which are what the save sends; the names stand in
    // combos of their own.
    EXPECT_EQ(editor->cboHdCode->currentText(), QStringLiteral("10001"));
    EXPECT_EQ(editor->cboBrCode->currentText(), QStringLiteral("20001"));
    EXPECT_EQ(editor->cboUsrLevel->currentIndex(), 3);

    editor->edtUsrMemo->setText(QStringLiteral("바뀐 메모"));
    editor->chkLeaveDate->setChecked(true);
    editor->dtpLeaveDate->setDate(QDate(2015, 3, 4));
    boxes.clear();
    editor->btnInsMod->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다.")));
    // The date is stored as 20150304 and shown by the list as 2015-03-04. The memo and the date
    // are compared together, so a swap of the two would show.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT memo || '/' || leave_date FROM users WHERE user_id = 'branch30'")),
              QStringLiteral("바뀐 메모/20150304"));
    const int r = recordOf(QStringLiteral("branch30"));
    ASSERT_GE(r, 0);
    EXPECT_EQ(cell(r, kLeaveDate), QStringLiteral("2015-03-04"));
    // The login uses the demo password the user began with. It works although the leaving date has
    // long passed, so that date alone does not shut a user out.
    EXPECT_TRUE(session->login(QStringLiteral("branch30"))) << "the empty password kept the stored one";
}

// A distributor's user belongs to no branch: the editor's branch combo stays empty for it,
// and neither its own password nor a new user of the distributor asks for one.
TEST_F(UsersWindowTest, ADistributorUserSavesItsOwnPasswordAndRegistersADistributorUser) {
    startAs(QStringLiteral("dist40"));
    search(QStringLiteral("dist40"));
    ASSERT_TRUE(select(QStringLiteral("dist40")));
    window->cxMngUserListCellDblClick();
    Tfrm_USR10* editor = frm_USR10;
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_TRUE(editor->changeMode());
    EXPECT_TRUE(editor->cboBrCode->currentText().isEmpty());
    EXPECT_FALSE(editor->cboBrName->isEnabled());
    EXPECT_EQ(editor->cboHdCode->currentText(), QStringLiteral("10001"));
    ASSERT_TRUE(editor->edtUsrPw->isEnabled());
    editor->edtUsrPw->setText(QStringLiteral("newpass40"));
    boxes.clear();
    editor->btnInsMod->click();
    EXPECT_FALSE(boxes.sawMessage(QStringLiteral("지사는 반드시 선택 해야합니다.")));
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
    EXPECT_TRUE(session->login(QStringLiteral("dist40"), QStringLiteral("newpass40")));
    // The text ends at the slash because br_code is empty. It is an empty text and not NULL, since
    // joining with NULL would make the whole result NULL.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT hd_code || '/' || br_code FROM users WHERE user_id = 'dist40'")),
              QStringLiteral("10001/"));

    window->btnUsrInfo->click();
    ASSERT_TRUE(editor->isVisible());
    // The same editor is used again and still belongs to the change just made; this puts it into
    // registering mode with a new id to be checked.
    editor->btnNewClick();
    // The branch the combo shows stays with the branch levels.
    editor->cboBrCode->setCurrentIndex(editor->cboBrCode->findText(QStringLiteral("20001")));
    QTest::keyClicks(editor->edtUsrId, QStringLiteral("hq40new"));
    boxes.clear();
    editor->btnIdCheck->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("사용 가능한 ID 입니다."))) << boxes.shownText().toStdString() << editor->edtUsrId->text().toStdString();
    editor->edtUsrPw->setText(QStringLiteral("demo4040"));
    editor->edtUsrName->setText(QStringLiteral("총판직원"));
    QTest::keyClicks(editor->edtUsrTel, QStringLiteral("01040404040"));
    editor->cboUsrLevel->setCurrentIndex(6);   // 총판사용자
    boxes.clear();
    editor->btnInsMod->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shownText().toStdString();
    // Branch 20001 was chosen in the combo on purpose, yet nothing stands between the slashes: for
    // a distributor level the save leaves the branch out.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT hd_code || '/' || br_code || '/' || level FROM users "
                                     "WHERE user_id = 'hq40new'")),
              QStringLiteral("10001//40"));
    EXPECT_TRUE(session->login(QStringLiteral("hq40new"), QStringLiteral("demo4040")));
}

// A distributor user changes a colleague of its distributor (its password stays locked), but
// not a distributor user above it.
TEST_F(UsersWindowTest, ADistributorUserChangesAColleagueButNotAUserAboveIt) {
    startAs(QStringLiteral("dist40"));
    search({}, 0);
    const struct {
        const char* id;
        bool refused;
    } cases[] = {{"dist40b", false}, {"dist41", true}, {"dist42", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        // A picture of the row before the attempt, in the order memo, telephone, status, password
        // hash and level. It is taken again after the click, so a refused save can be shown to
        // have changed none of them.
        const QString before =
            dbValue(QStringLiteral("SELECT memo || '|' || tel || '|' || use_yn || '|' || pw_hash || '|' || level "
                                   "FROM users WHERE user_id = '%1'")
                        .arg(id));
        ASSERT_TRUE(select(id));
        window->cxMngUserListCellDblClick();
        Tfrm_USR10* editor = frm_USR10;
        ASSERT_TRUE(editor && editor->isVisible());
        // The password is locked for the colleague as well, so the lock is stricter than the rule
        // for saving: dist40b can be changed, but not its password.
        EXPECT_FALSE(editor->edtUsrPw->isEnabled());
        EXPECT_EQ(editor->edtUsrPw->echoMode(), QLineEdit::Password);
        editor->edtUsrMemo->setText(QStringLiteral("동료 메모"));
        // The old number is removed first, as typing would otherwise add to it.
        editor->edtUsrTel->clear();
        QTest::keyClicks(editor->edtUsrTel, QStringLiteral("01077774040"));
        editor->cboUsrStatus->setCurrentIndex(1);   // 정지
        boxes.clear();
        editor->btnInsMod->click();
        const QString after =
            dbValue(QStringLiteral("SELECT memo || '|' || tel || '|' || use_yn || '|' || pw_hash || '|' || level "
                                   "FROM users WHERE user_id = '%1'")
                        .arg(id));
        if (c.refused) {
            EXPECT_TRUE(boxes.sawMessage(QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다.")))
                << boxes.shownText().toStdString();
            EXPECT_EQ(after, before);
            // A refused save leaves the editor open with its contents, so it is closed before the
            // next user is opened.
            editor->btnCancelClick();
            continue;
        }
        ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
        EXPECT_EQ(dbValue(QStringLiteral("SELECT memo || '/' || tel || '/' || use_yn || '/' || level || '/' || "
                                         "hd_code || '/' || br_code FROM users WHERE user_id = '%1'")
                              .arg(id)),
                  QStringLiteral("동료 메모/01077774040/S/40/10001/"));
        // Section 3, counted from 0, is the password hash. The memo and the telephone typed here
        // hold no bar, so the sections stay in place.
        EXPECT_EQ(after.section(QLatin1Char('|'), 3, 3), before.section(QLatin1Char('|'), 3, 3))
            << "the colleague's password stays";
    }
}

// Without a level the branch is still asked for first, as the checks run in order.
TEST_F(UsersWindowTest, ABranchLevelStillAsksForItsBranch) {
    startAs(QStringLiteral("dist42"));
    window->btnUsrInfo->click();
    Tfrm_USR10* editor = frm_USR10;
    ASSERT_TRUE(editor && editor->isVisible());
    editor->btnNewClick();
    // No branch is chosen. The rounds below differ in nothing but the level, first none and then a
    // branch user, and both must end at the question for the branch. As neither is saved, the
    // second finds the fields still filled in.
    editor->cboBrCode->setCurrentIndex(-1);
    QTest::keyClicks(editor->edtUsrId, QStringLiteral("nobranch"));
    editor->btnIdCheck->click();
    editor->edtUsrPw->setText(QStringLiteral("demo4041"));
    QTest::keyClicks(editor->edtUsrTel, QStringLiteral("01040404041"));
    for (const int position : {-1, 3}) {
        SCOPED_TRACE(position);
        editor->cboUsrLevel->setCurrentIndex(position);
        boxes.clear();
        editor->btnInsMod->click();
        EXPECT_TRUE(boxes.sawMessage(QStringLiteral("지사는 반드시 선택 해야합니다.")));
    }
}

// The demo server keeps only hashes and lists no password; a real server's user list carries
// each user's password (reply column 14). This link passes the demo server's replies on with
// that column filled, and keeps every request as it went out.
class PasswordListingLink : public RequestSender {
public:
    PasswordListingLink(RequestSender* link, QString password) : link_(link), password_(std::move(password)) {}
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool login, int timeout) override {
        // Noted before sending, so a request that fails is kept as well.
        requests.append(request);
        // The pages are filled by this call and can be altered only after it. Whether it
        // succeeded, and its error code, go back to the caller unchanged.
        const bool sent = link_->SendRequest(request, pages, errorCode, login, timeout);
        if (procOf(request) == QLatin1String("SP_CSC_0503_GET_USR_LIST"))
            for (QString& page : pages)
                page = withPassword(page);
        return sent;
    }
    bool canSend() const override { return link_->canSend(); }
    // The values of the last request of proc.
    QStringList lastValuesOf(const QString& proc) const {
        // Searches from the newest request back. The index is signed, so the loop ends below 0 and
        // also copes with an empty list. When nothing matches, the result is empty and value(1) of
        // it is an empty text.
        for (qsizetype i = requests.size() - 1; i >= 0; --i)
            if (procOf(requests.at(i)) == proc)
                return requestValues(requests.at(i));
        return {};
    }
    QStringList requests;

private:
    QString withPassword(QString page) const {
        // The first group runs up to the opening quote of Value, the second holds the row's
        // columns. The expression is static, so it is compiled once and not for each page.
        static const QRegularExpression row(QStringLiteral("(<List [^>]*Value=\")([^\"]*)\""));
        QList<QRegularExpressionMatch> rows;
        for (auto it = row.globalMatch(page); it.hasNext();)
            rows.prepend(it.next());
        for (const QRegularExpressionMatch& m : rows) {
            QStringList columns = m.captured(2).split(kFieldSep);
            // Column 14 exists only in a row of at least 15 columns; a shorter one is passed on as
            // it came. The password is put in as it is, so it must not contain a quote or the
            // field separator.
            if (columns.size() > 14)
                columns[14] = password_;
            page.replace(m.capturedStart(2), m.capturedLength(2), columns.join(kFieldSep));
        }
        return page;
    }
    RequestSender* link_;
    QString password_;
};

// A change sends the password the list carried when none is typed, so a server that stores
// what it is sent keeps the user's password; a typed one replaces it. The listed one is
// never shown in the box, nor written to a dump.
TEST_F(UsersWindowTest, AChangeSendsTheListedPasswordUnlessOneIsTyped) {
    QTemporaryDir debug;
    ASSERT_TRUE(debug.isValid());
    // Set before the login, so that what is dumped from then on lands in this directory, where the
    // end of the test can read it.
    qputenv("VELMOR_DEBUG_DIR", debug.path().toUtf8());
    startAs(QStringLiteral("dist42"));
    const QString listed = QStringLiteral("listed-pw9");
    PasswordListingLink link(dm, listed);
    // From here on the program's requests go through the wrapper. It lives on this function's
    // stack, so the ordinary sender is put back below before the wrapper goes out of scope.
    setRequestSender(&link);
    // The first round types nothing and expects "listed-pw9" to be sent; the second types
    // "typed-pw7" and expects that one. The second round's password is the one in force at the
    // end, which the login on the last line confirms.
    for (const QString& typed : {QString(), QStringLiteral("typed-pw7")}) {
        SCOPED_TRACE(typed.toStdString());
        // The search is repeated in each round, so the list comes through the wrapper and its
        // password column is filled.
        search(QStringLiteral("branch30"));
        ASSERT_TRUE(select(QStringLiteral("branch30")));
        window->cxMngUserListCellDblClick();
        Tfrm_USR10* editor = frm_USR10;
        ASSERT_TRUE(editor && editor->isVisible());
        EXPECT_TRUE(editor->edtUsrPw->text().isEmpty()) << "the listed password is not shown";
        QTest::keyClicks(editor->edtUsrPw, typed);
        boxes.clear();
        editor->btnInsMod->click();
        ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
        // In the values of a change, place 1 is the password.
        EXPECT_EQ(link.lastValuesOf(QStringLiteral("SP_CSC_0502_MOD_USR_INFO")).value(1),
                  typed.isEmpty() ? listed : typed);
    }
    setRequestSender(dm);
    for (const QFileInfo& dump : QDir(debug.path()).entryInfoList(QDir::Files)) {
        QFile file(dump.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The files are searched as raw bytes. Both passwords are plain ASCII, so they would look
        // the same in Latin-1 and in UTF-8.
        EXPECT_FALSE(text.contains(listed.toLatin1()) || text.contains("typed-pw7")) << dump.fileName().toStdString();
    }
    qunsetenv("VELMOR_DEBUG_DIR");
    EXPECT_TRUE(session->login(QStringLiteral("branch30"), QStringLiteral("typed-pw7")));
}

TEST_F(UsersWindowTest, PasswordLockedForUsersAtTheOperatorsLevelOrAbove) {
    startAs(QStringLiteral("branch31"));
    search({}, 0);
    // branch31 meets a user above it, two below it and itself. Its own password stays open
    // although the level is the same. The pairs are written out because the braces need elements
    // of one type.
    for (const auto& [id, locked] : {std::pair{"branch32", true}, std::pair{"counsel10", false},
                                     std::pair{"store21", false}, std::pair{"branch31", false}}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(select(QString::fromLatin1(id)));
        window->cxMngUserListCellDblClick();
        EXPECT_EQ(frm_USR10->edtUsrPw->isEnabled(), !locked);
        // The lock shows in two ways that must agree: the box is disabled and its text is masked.
        // An open box shows what is typed.
        EXPECT_EQ(frm_USR10->edtUsrPw->echoMode() == QLineEdit::Password, locked);
    }
}

TEST_F(UsersWindowTest, AChangeOfTheOperatorsMasterIsRefusedInTheEditor) {
    startAs(QStringLiteral("branch31"));
    search({}, 0);
    const struct {
        const char* id;
        bool refused;
    } cases[] = {{"branch32", true}, {"branch30", false}, {"branch31", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        ASSERT_TRUE(select(id));
        window->cxMngUserListCellDblClick();
        Tfrm_USR10* editor = frm_USR10;
        ASSERT_TRUE(editor && editor->isVisible());
        // The memo contains the user's id, so finding it in the database shows that this very
        // change was stored, and not one from another round.
        const QString memo = QStringLiteral("메모 ") + id;
        editor->edtUsrMemo->setText(memo);
        boxes.clear();
        editor->btnInsMod->click();
        EXPECT_EQ(boxes.sawMessage(QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다.")), c.refused);
        // With the line above this makes the outcome exclusive: a user gets either the refusal or
        // the confirmation, never both and never neither.
        EXPECT_EQ(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다.")), !c.refused);
        EXPECT_EQ(dbValue(QStringLiteral("SELECT memo FROM users WHERE user_id = '%1'").arg(id)) == memo, !c.refused);
        // An accepted change has already closed the editor; after a refusal it is still open.
        if (editor->isVisible())
            editor->btnCancelClick();
    }
}

TEST_F(UsersWindowTest, RightsOfAStoreUserAreRefusedWithoutOpeningTheDialog) {
    startAs(QStringLiteral("dist42"));
    search(QStringLiteral("store21"));
    ASSERT_TRUE(select(QStringLiteral("store21")));
    boxes.clear();
    window->btnUsrAuthSet->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("가맹점 사용자는 권한설정을 하지 않습니다.")));
    // The window may have no rights dialog or a hidden one. Both are fine, as long as none is
    // visible.
    for (auto* dialog : window->findChildren<Tfrm_USR11*>())
        EXPECT_FALSE(dialog->isVisible());
}

TEST_F(UsersWindowTest, RightsSavedInTheDialogAreTheUsersAtItsNextLogin) {
    startAs(QStringLiteral("dist42"));
    search(QStringLiteral("branch30"));
    ASSERT_TRUE(select(QStringLiteral("branch30")));
    window->btnUsrAuthSet->click();
    auto* dialog = window->findChild<Tfrm_USR11*>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(dialog->edtUsrId->text(), QStringLiteral("branch30"));
    EXPECT_FALSE(dialog->btnUsrAuthApply->isEnabled()) << "nothing copied yet";
    boxes.clear();
    // The handler is called past the disabled button, and it checks for copied rights itself and
    // reports that there are none.
    dialog->btnUsrAuthApplyClick();
    EXPECT_TRUE(boxes.sawMessage(
        QStringLiteral("저장된 권한이 삭제되거나, 잘못되었습니다.\r\n다시 복사 후 적용해주세요.")));

    const MenuRightsTable& table = dialog->table();
    // find gives the row of a menu code in the dialog's table, below 0 when it is missing. The
    // code is a text here; as a number it is written 50103, since a leading zero would make it
    // octal.
    const int excel = table.find(QStringLiteral("050103"));
    const int setRights = table.find(QStringLiteral("050201"));
    ASSERT_GE(excel, 0);
    EXPECT_EQ(table.rows().at(excel).menuName, QStringLiteral("엑셀다운"));
    EXPECT_EQ(dialog->rightIndex(excel).data().toString(), QStringLiteral("O"));
    dialog->cxgMemberPerColumn4PropertiesEditValueChanged(excel, false);
    EXPECT_EQ(dialog->rightIndex(excel).data().toString(), QStringLiteral("X"));
    // The user administration's right may not go to a branch user, so ticking it brings up a
    // message. The last check of the test shows that the save did not carry it.
    dialog->cxgMemberPerColumn4PropertiesEditValueChanged(setRights, true);
    EXPECT_TRUE(boxes.sawMessage(kMasterRightsOnly));
    boxes.clear();
    dialog->btnUsrAuthSave->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장하였습니다.")));

    // The new login fetches the rights from the server again, so what follows is the stored state
    // and not what the dialog still shows.
    ASSERT_TRUE(session->login(QStringLiteral("branch30")));
    EXPECT_FALSE(menuRight(menuPositionOf(50103)));
    // Head 050100 is off although its item 050101 is still on, so withdrawing one item is enough
    // to withdraw the head.
    EXPECT_FALSE(menuRight(menuPositionOf(50100))) << "the head followed its item";
    EXPECT_TRUE(menuRight(menuPositionOf(50101)));
    EXPECT_FALSE(menuRight(menuPositionOf(50201)));
}

// A right a master grants stays through the user's own logins, which write back the rights
// they were sent, and the window it opens answers on the server too.
TEST_F(UsersWindowTest, AGrantLastsThroughTheUsersLoginsAndItsWindowAnswers) {
    startAs(QStringLiteral("branch32"));
    search(QStringLiteral("counsel11"));
    ASSERT_TRUE(select(QStringLiteral("counsel11")));
    window->btnUsrAuthSet->click();
    auto* dialog = window->findChild<Tfrm_USR11*>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    const int loans = dialog->table().find(QStringLiteral("120101"));
    ASSERT_GE(loans, 0);
    // The right has to be off at first, or the logins below could not show that the grant had any
    // effect.
    EXPECT_EQ(dialog->rightIndex(loans).data().toString(), QStringLiteral("X"));
    dialog->cxgMemberPerColumn4PropertiesEditValueChanged(loans, true);
    boxes.clear();
    dialog->btnUsrAuthSave->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장하였습니다."))) << boxes.shownText().toStdString();
    // The master's window is closed before another user logs in through the same session.
    window.reset();

    // Two rounds are needed: the first login writes the rights back, and the second shows that
    // they came through that unharmed.
    for (int login = 1; login <= 2; ++login) {
        SCOPED_TRACE(login);
        boxes.clear();
        ASSERT_TRUE(session->login(QStringLiteral("counsel11")));
        EXPECT_TRUE(menuRight(menuPositionOf(120101))) << "the toolbar's loans button";
        // Both the head 120100 and the item 120101 end in 1, so granting the item has switched its
        // head on too.
        EXPECT_TRUE(dbValue(QStringLiteral("SELECT rights FROM users WHERE user_id = 'counsel11'"))
                        .contains(QStringLiteral("1201001,1201011")));
        ProcCall history(QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN_DAY"));
        // The period runs from a week ago until tomorrow, so it contains today whatever the day of
        // the test.
        history.set(u"stCode", QStringLiteral("3000001"))
            .set(u"startDate", Clock::now().addDays(-7).toString(QStringLiteral("yyyyMMdd")))
            .set(u"endDate", Clock::now().addDays(1).toString(QStringLiteral("yyyyMMdd")));
        const ProcResult answer = RunProc(history);
        EXPECT_TRUE(answer.ok) << answer.failure.toStdString();
        // A request that is refused for lack of rights would also be told to the user; no box at
        // all may have appeared since before the login.
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    }
}

// The menus are chosen by their names: the sub-menu and menu names show whole.
TEST_F(UsersWindowTest, TheRightsDialogShowsEveryMenuNameWhole) {
    // The font has to be in place before the dialog is opened, because whether a name fits depends
    // on the font it is measured with.
    NanumFont font;
    Tfrm_USR11* dialog = openRightsOfBranch30();
    ASSERT_TRUE(dialog && dialog->isVisible());
    const QStringList found = gridMisfits(dialog);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// A right turns with one click, and with one double click once, as the mouse delivers it:
// press, release, press, double click, release (the view reads the second press and release as
// part of the double click).
// The level names are what the list is read by: each shows whole, "가맹점MASTER" as well.
TEST_F(UsersWindowTest, TheListShowsEveryCellWhole) {
    startAs(QStringLiteral("dist42"));
    search({}, 0);
    // A short list could pass without the long level names in it, so a fair number of users is
    // asked for.
    ASSERT_GT(model()->recordCount(), 10);
    EXPECT_EQ(gridMisfits(window.get()), QStringList());
}

TEST_F(UsersWindowTest, ADoubleClickOnARightTurnsItOnce) {
    Tfrm_USR11* dialog = openRightsOfBranch30();
    ASSERT_TRUE(dialog && dialog->isVisible());
    const int excel = dialog->table().find(QStringLiteral("050103"));
    ASSERT_GE(excel, 0);
    const QModelIndex cell = dialog->rightIndex(excel);
    ASSERT_EQ(cell.data().toString(), QStringLiteral("O"));
    QTreeView* tree = dialog->cxgMemberPer;
    // The row may lie outside the visible part of the tree. Without scrolling, its rectangle could
    // fall outside the viewport and the clicks would miss it, which the check below rules out.
    tree->scrollTo(cell);
    // An item view receives its mouse events on the viewport, so they are sent there, in the
    // viewport's coordinates.
    QWidget* viewport = tree->viewport();
    const QPoint at = tree->visualRect(cell).center();
    ASSERT_TRUE(viewport->rect().contains(at));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(dialog->rightIndex(excel).data().toString(), QStringLiteral("X")) << "one click turns it";
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    // The double click is built by hand so that the order of the events is exactly the one
    // described, with the second press before it. The cell goes from X to O; turning it twice
    // would leave it at X.
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(dialog->rightIndex(excel).data().toString(), QStringLiteral("O")) << "a double click turns it once";
    // One more single click shows that the double click left no state behind that would swallow
    // the next one.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(dialog->rightIndex(excel).data().toString(), QStringLiteral("X")) << "the next click counts again";
}

TEST_F(UsersWindowTest, ExcelDownloadHoldsTheShownColumnsOnly) {
    startAs(QStringLiteral("dist42"));
    search({}, 3);
    ASSERT_EQ(model()->recordCount(), 1);
    const QString file = home.filePath(QStringLiteral("users.xls"));
    // Exports through the window's own button and reads the written file back, so the check covers
    // the finished book and not the model it was made from.
    const ExportedBook book = exportTo(window->btnUsrExcelSave, file);
    EXPECT_EQ(book.offered, QStringLiteral("사용자리스트.xls"));
    ASSERT_EQ(readFaults(book.reading), QString());
    const QJsonObject sheet = book.sheet();
    // Eleven is the number of declared columns, kNo to kMemo. The further columns of the server's
    // reply, the password's among them, do not reach the file. The two rows are the header and the
    // one ended user.
    EXPECT_EQ(sheet[QStringLiteral("ncols")].toInt(), 11);
    EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), 2);
    const QJsonArray rows = sheet[QStringLiteral("cells")].toArray();
    // Columns 10 and 4 are kMemo and kId, and the text of a cell is the second element of its
    // entry. The header is checked at the last column, which shows that the columns keep their
    // order to the end.
    EXPECT_EQ(rows[0][10].toArray()[1].toString(), QStringLiteral("사용자메모"));
    EXPECT_EQ(rows[1][4].toArray()[1].toString(), QStringLiteral("retired30"));
}

} // namespace
