// The organisation window against the demo server: pages by level and rights, the branch
// and store lists with their filters, colours and exports, order sharing and multi-store
// mapping, and the server's own checks of what the window only hides.
#include "admin/org_mapping_page.h"
#include "admin/org_share_page.h"
#include "admin/tfrm_cmp.h"
#include "core/grid/grid_export.h"
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/link/server_link.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "customers/tfrm_msg02.h"
#include "customers/tfrm_sms01.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "core/ui/list_window.h"
#include "core/ui/window_registry.h"
#include "demo/server/db.h"
#include "tests/support/program_home.h"
#include "tests/support/save_dialog_answer.h"
#include "tests/core/demo_session.h"
#include "tests/core/xls_reader.h"
#include "tests/support/box_responder.h"
#include "tests/support/reply_page_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// A plain integer, because the model's background role is compared with a QVariant holding an int
// and not with a QColor.
constexpr qint32 kStoppedColor = 0xDDDDFF;

// Gives each test its own program home, dump folder and demo session. Tests drive the window
// through its widgets and then look at three places: the models behind the lists, the dumped
// requests, and the database itself, which query and exec reach without going through the window.
class OrgWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(debug.isValid());
        // Named before the session starts and the first request goes out, so the folder is known
        // whenever the dumping code looks for it.
        qputenv("VELMOR_DEBUG_DIR", debug.path().toUtf8());
        session = std::make_unique<DemoSession>();
        ASSERT_TRUE(session->started()) << session->errors().toStdString();
        // The master data is shared by the whole process, so it is emptied both here and in
        // TearDown; otherwise one user's branches could show up in the next test.
        ClearMasterData();
    }
    void TearDown() override {
        // The window goes first, while the session it talks to still exists.
        delete window.data();
        session.reset();
        ClearMasterData();
        qunsetenv("VELMOR_DEBUG_DIR");
    }

    // Logs in, downloads the master data and opens the window as the main window does.
    void openAs(const char* user) {
        ASSERT_TRUE(session->login(QString::fromLatin1(user)));
        RunDownloadSteps(kFullDownload, {});
        window = new TfrmCMP();
        // Rights are applied before the window shows, so the tests see the pages already narrowed
        // by them.
        window->applyMenuRights();
        window->show();
    }

    DbRows query(const QString& sql, const QStringList& params = {}) { return session->query(sql, params); }
    // Writes to the session's database file over a connection of its own. The window learns
    // nothing of the change until it asks the server again.
    void exec(const QString& sql, const QStringList& params = {}) {
        Db db;
        db.open(session->dbPath());
        db.run(sql, params);
    }

    // Gives the tab indexes themselves, so hidden pages leave gaps: a branch user gets 2 and 4,
    // not 0 and 1.
    QList<int> visiblePages() const {
        QList<int> out;
        for (int i = 0; i < window->cxPageControl1->count(); ++i)
            if (window->cxPageControl1->isTabVisible(i))
                out.append(i);
        return out;
    }

    // The values of the last request dumped under that name.
    QString lastDump(const QString& name) const {
        // A missing dump gives a null string, which fails the caller's comparison.
        QFile f(debug.filePath(name + QStringLiteral(".txt")));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        // The dump is read as cp949. Taking the text from the last Value= on skips earlier
        // requests in the same file.
        const QString text = cp949::decode(f.readAll());
        return text.mid(text.lastIndexOf(QStringLiteral("Value=")));
    }

    // The display texts of one declared column over the rows shown.
    static QStringList columnTexts(ListPane* list, int declared) {
        // Takes the column by its declared number, which the model translates to its own index;
        // reply columns that are addressed by raw number go through rawColumn instead. It walks
        // rowCount, the rows on show, and not recordCount.
        QStringList out;
        const ListGridModel* m = list->model();
        for (int row = 0; row < m->rowCount(); ++row)
            out.append(m->index(row, m->column(declared)).data().toString());
        return out;
    }

    ProgramHome home;
    QTemporaryDir debug;
    std::unique_ptr<DemoSession> session;
    BoxResponder boxes;
    // Reads null once a test has deleted the window itself, so the delete in TearDown then does
    // nothing.
    QPointer<TfrmCMP> window;
};

TEST_F(OrgWindowTest, ABranchUserSeesBranchesAndStoresAndStartsOnTheStores) {
    openAs("branch30");
    EXPECT_EQ(visiblePages(), (QList<int>{2, 4}));
    EXPECT_EQ(window->cxPageControl1->currentIndex(), 4);
    // The first re-query ran for the branch page, active at creation.
    EXPECT_EQ(columnTexts(window->branchList(), 2), QStringList{S("강남지사")});
    // The store page is in front, but its list stays empty until a store search is made.
    EXPECT_EQ(window->storeList()->model()->rowCount(), 0);
}

TEST_F(OrgWindowTest, DistributorPagesFollowTheMenuRights) {
    // Switching off the two rights takes away pages 3 and 5, while 2 and 4 stay and the window
    // still starts on page 2.
    const struct {
        bool rightsOff;
        QList<int> pages;
    } cases[] = {{false, {2, 3, 4, 5}}, {true, {2, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rightsOff);
        // The change must be in the database before openAs logs in, since the rights are taken up
        // while the window is being opened.
        if (c.rightsOff)
            exec(QStringLiteral("UPDATE users SET rights = replace(replace(rights, '0302011', '0302010'), '0304011', "
                                "'0304010') WHERE user_id = 'dist42'"));
        openAs("dist42");
        EXPECT_EQ(visiblePages(), c.pages);
        EXPECT_EQ(window->cxPageControl1->currentIndex(), 2);
        EXPECT_EQ(window->branchList()->model()->rowCount(), 3) << "the three branches of 벨모르총판";
        // The next round needs a window built under the changed rights, so this one is removed
        // inside the loop.
        delete window.data();
    }
}

TEST_F(OrgWindowTest, StoreSearchForEveryBranchAndStoppedStores) {
    openAs("dist42");
    window->cxPageControl1->setCurrentIndex(4);
    ASSERT_EQ(window->cboStBrName->itemText(0), S("전체"));
    // The first entry stands for all branches: the request then has the distributor code 10001
    // followed by empty values instead of a branch code.
    window->cboStBrName->setCurrentIndex(0);
    QTest::mouseClick(window->storeList()->btnSearch, Qt::LeftButton);
    EXPECT_TRUE(lastDump(QStringLiteral("store_admin_list")).startsWith(S("Value=\"10001││││││││")))
        << lastDump(QStringLiteral("store_admin_list")).toStdString();
    const QStringList branches = columnTexts(window->storeList(), 1);
    EXPECT_TRUE(branches.contains(S("강남지사")) && branches.contains(S("송파지사")));
    // The first declared column is a running number that starts at 1, unlike the positions in the
    // number dialogs.
    EXPECT_EQ(columnTexts(window->storeList(), 0).first(), S("1"));

    window->cboStStatus->setCurrentIndex(2);   // 정지
    QTest::mouseClick(window->storeList()->btnSearch, Qt::LeftButton);
    const ListGridModel* m = window->storeList()->model();
    // Guards the next check: with no rows, an empty list would equal an empty expectation and
    // prove nothing.
    ASSERT_GT(m->rowCount(), 0);
    EXPECT_EQ(columnTexts(window->storeList(), 5), QStringList(m->rowCount(), S("정지")));
    for (int row = 0; row < m->rowCount(); ++row)
        EXPECT_EQ(m->index(row, 3).data(Qt::BackgroundRole), QVariant(kStoppedColor));

    window->cboStStatus->setCurrentIndex(1);   // 정상: drawn as the grid's own
    QTest::mouseClick(window->storeList()->btnSearch, Qt::LeftButton);
    // The model pointer taken before is used again after another search, so a search must refill
    // the same model and not replace it.
    ASSERT_GT(m->rowCount(), 0);
    EXPECT_FALSE(m->index(0, 3).data(Qt::BackgroundRole).isValid());
}

TEST_F(OrgWindowTest, ABranchPickedInTheMainWindowRerunsTheActivePagesSearch) {
    openAs("dist42");
    setTag(window, 1000);
    window->cxPageControl1->setCurrentIndex(4);
    // The picked branch travels in the global g_SelBrNo, since the refresh call gets only the
    // window. The three fields are therefore filled before it.
    g_SelBrNo.HdCode = QStringLiteral("10001");
    g_SelBrNo.BrCode = QStringLiteral("20002");
    g_SelBrNo.BrName = S("서초지사");
    refreshForBranchSelection(window);
    EXPECT_EQ(window->cboStBrName->currentText(), S("서초지사"));
    const QStringList branches = columnTexts(window->storeList(), 1);
    // An empty result would match the list of equal names below, so it is ruled out first.
    ASSERT_FALSE(branches.isEmpty());
    EXPECT_EQ(branches, QStringList(branches.size(), S("서초지사")));

    // On the branch page the branch search runs again and shows what changed meanwhile.
    window->cxPageControl1->setCurrentIndex(2);
    // Written behind the window's back, so the new owner can only appear if the refresh really
    // sends the branch search again.
    exec(QStringLiteral("UPDATE branches SET owner = '새대표' WHERE br_code = '20002'"));
    refreshForBranchSelection(window);
    EXPECT_TRUE(columnTexts(window->branchList(), 3).contains(S("새대표")));
}

TEST_F(OrgWindowTest, NoReplyRowCarriesAPasswordOrAWholeResidentNumber) {
    openAs("sys70");
    // Makes sure there is a resident number to hide; with none stored, the masking checks would
    // say nothing about it.
    ASSERT_FALSE(query(QStringLiteral("SELECT resident_no FROM stores WHERE resident_no <> ''")).isEmpty());
    window->cxPageControl1->setCurrentIndex(4);
    window->cboStBrName->setCurrentIndex(0);
    window->btnStSearchClick();
    const ListGridModel* stores = window->storeList()->model();
    ASSERT_GT(stores->recordCount(), 0);
    // Goes over the records by raw column, so values in columns the user never sees are checked as
    // well. It is the reply that must not carry them, not just the screen.
    for (int r = 0; r < stores->recordCount(); ++r) {
        EXPECT_EQ(stores->value(r, stores->rawColumn(44)), QString());
        const QString resident = stores->value(r, stores->rawColumn(62));
        // Masking keeps the length: seven characters may remain and the last six become asterisks.
        EXPECT_EQ(resident.size(), 13);
        EXPECT_TRUE(resident.endsWith(QStringLiteral("******"))) << resident.toStdString();
    }
    const ListGridModel* branches = window->branchList()->model();
    ASSERT_GT(branches->recordCount(), 0);
    for (int r = 0; r < branches->recordCount(); ++r)
        EXPECT_EQ(branches->value(r, branches->rawColumn(23)), QString());
}

TEST_F(OrgWindowTest, BothListsExportTheirVisibleColumns) {
    openAs("dist42");
    // The branch list was filled when the window opened, but the store list needs a search before
    // it has rows to export.
    window->cxPageControl1->setCurrentIndex(4);
    window->btnStSearchClick();
    // Answers the save dialog with the offered name placed inside the test's home folder, and
    // keeps that name so the loop can check it and find the file.
    const SaveDialogAnswer save([this](const QString& offered) { return home.filePath(offered); });
    const struct {
        ListPane* list;
        const char* name;
        int columns;
    } cases[] = {{window->branchList(), "지사관리.xls", 18}, {window->storeList(), "가맹점관리.xls", 27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(c.list->btnExcel, Qt::LeftButton);
        EXPECT_EQ(save.offered(), S(c.name));
        const QJsonObject reading = readXlsWorkbook(home.filePath(save.offered()));
        ASSERT_EQ(readFaults(reading), QString());
        const QJsonObject sheet = reading[QStringLiteral("sheets")][0].toObject();
        EXPECT_EQ(sheet[QStringLiteral("ncols")].toInt(), c.columns);
        // One row more than the list shows, for the header.
        EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), c.list->model()->rowCount() + 1);
        const QJsonArray header = sheet[QStringLiteral("cells")][0].toArray();
        // The sheet's third header is compared with model column 3, not 2, because the sheet
        // counts only the columns that are exported.
        EXPECT_EQ(header[2].toArray()[1].toString(), c.list->model()->headerData(3, Qt::Horizontal).toString());
    }
}

// The store list shows its last raw column, as it always has, but with no caption of its own:
// no header the user sees names a column the code keeps for itself.
TEST_F(OrgWindowTest, TheStoreListsLastRawColumnShowsWithoutACaption) {
    openAs("dist42");
    window->cxPageControl1->setCurrentIndex(4);
    window->btnStSearchClick();
    const ListGridModel* m = window->storeList()->model();
    const QTableView* view = window->storeList()->grdList;
    ASSERT_GT(m->rowCount(), 0);
    // The last column of the model is the last raw one, and it is visible, so its caption has to
    // be empty.
    const int lastRaw = m->columnCount() - 1;
    EXPECT_FALSE(view->isColumnHidden(lastRaw));
    EXPECT_EQ(m->headerData(lastRaw, Qt::Horizontal).toString(), QString());
    // A caption starting with # marks a column kept for the code's own use; such captions are
    // allowed on hidden columns only.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            EXPECT_FALSE(m->headerData(c, Qt::Horizontal).toString().startsWith(QLatin1Char('#'))) << c;
}

TEST_F(OrgWindowTest, MessagesGoToTheCheckedRowsOfEitherList) {
    openAs("dist42");
    // No row is checked yet, so the button must answer with a box and not open the message dialog.
    window->btnStMessageClick();
    EXPECT_TRUE(boxes.sawMessage(S("선택된 가맹점이 없습니다.")));
    const struct {
        ListPane* list;
        QPushButton* button;
        const char* mode;
        const char* kind;
    } cases[] = {{window->branchList(), window->btnBrMessage, "5", "2"},
                 {window->storeList(), window->btnStMessage, "6", "3"}};
    // Loads the stores, because the loop checks the first record of both lists and only the branch
    // list has been filled so far.
    window->btnStSearchClick();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_GT(c.list->model()->recordCount(), 0);
        c.list->model()->setChecked(0, true);
        // In the second round the dialog from the first is still there. A store code is planted in
        // it to prove that opening it for checked rows clears what another caller set.
        if (frm_MSG02)
            frm_MSG02->MsgStCode = QStringLiteral("S000000");   // left by an earlier caller
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_TRUE(frm_MSG02);
        EXPECT_TRUE(frm_MSG02->isVisible());
        EXPECT_EQ(frm_MSG02->MsgMode, QString::fromLatin1(c.mode));
        EXPECT_EQ(frm_MSG02->MsgTargetKind, QString::fromLatin1(c.kind));
        EXPECT_TRUE(frm_MSG02->MsgStCode.isEmpty()) << "the dialog is reset first";
    }
    // The dialog is reached through a global pointer and would outlive the test, so it is deleted
    // here.
    delete frm_MSG02.data();
}

TEST_F(OrgWindowTest, SmsGoesToTheCheckedRowsWithTheUsersOrganisation) {
    openAs("branch30");
    const struct {
        QPushButton* button;
        const char* mode;
    } cases[] = {{window->btnBrSms, "CMP_BR"}, {window->btnStSms, "CMP_ST"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // No row is checked, and the SMS dialog must open all the same, unlike the message button,
        // which refuses without a checked row.
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_TRUE(frm_SMS01);
        EXPECT_TRUE(frm_SMS01->isVisible());
        EXPECT_EQ(frm_SMS01->SendMode, QString::fromLatin1(c.mode));
        EXPECT_EQ(frm_SMS01->SendStoreFlag, QStringLiteral("0"));
        // The code of the user's own branch, as branch30 belongs to 강남지사; it is the same for both
        // buttons, and only the mode tells the lists apart.
        EXPECT_EQ(frm_SMS01->SendOrgCode, QStringLiteral("20001"));
        EXPECT_TRUE(frm_SMS01->ed_receiver->isHidden());
    }
    delete frm_SMS01.data();
}

// ---- order sharing

int recordOf(const ListGrid* grid, int declared, const QString& text) {
    // Finds a record by the text in a declared column; the callers check or select the result at
    // once, since a negative number means no match.
    return grid->findRecord(grid->model()->column(declared), text);
}

TEST_F(OrgWindowTest, ARatioOf30IsListedAs30To70AndStoredAs30) {
    openAs("dist42");
    OrgSharePage* share = window->sharePage();
    ListGrid* from = share->orderingBranches();
    const int songpa = recordOf(from, 1, S("송파지사"));
    ASSERT_TRUE(from->selectRecord(songpa));
    // Activating the ordering branch has to come before the lookup in the receiving list, which
    // depends on the branch chosen here.
    emit from->activated(songpa);
    ListGrid* to = share->receivableBranches();
    const int seocho = recordOf(to, 1, S("서초지사"));
    ASSERT_TRUE(to->selectRecord(seocho));
    // Sent by hand with the current index, so the selected row's code reaches the entry fields as
    // it would after a click.
    emit window->cxGridSelectHdBrList->clicked(window->cxGridSelectHdBrList->currentIndex());
    EXPECT_EQ(window->edtShareBrCode->text(), QStringLiteral("20002"));
    window->edtFromRate->setText(QStringLiteral("30"));
    window->edtShareTime->setText(QStringLiteral("45"));
    QTest::mouseClick(window->btnShareAdd, Qt::LeftButton);

    EXPECT_TRUE(boxes.sawMessage(S("추가 하였습니다.")));
    const int row = recordOf(share->shares(), 1, S("서초지사"));
    ASSERT_GE(row, 0);
    // The list shows both sides, but only the ordering side is stored: 30 is saved and the other
    // 70 is worked out as 100 minus 30.
    EXPECT_EQ(share->shares()->model()->value(row, share->shares()->model()->column(3)), QStringLiteral("30:70"));
    EXPECT_EQ(query(QStringLiteral("SELECT seconds, ratio FROM br_shares WHERE from_br = '20003' AND to_br = '20002'")),
              (DbRows{{QStringLiteral("45"), QStringLiteral("30")}}));
    EXPECT_TRUE(window->edtShareBrCode->text().isEmpty()) << "the fields are emptied after a save";
}

TEST_F(OrgWindowTest, ARatioAbove100IsRefusedOnLeavingTheField) {
    openAs("dist42");
    window->cxPageControl1->setCurrentIndex(3);
    // Emptied first so that the typed characters make up the whole value.
    window->edtFromRate->clear();
    QTest::keyClicks(window->edtFromRate, QStringLiteral("-150"));
    EXPECT_EQ(window->edtFromRate->text(), QStringLiteral("150")) << "a minus is refused";
    // The other side follows while typing and is not limited yet: 100 minus 150 gives -50. Only
    // leaving the field brings the box and sets the pair to 100 and 0.
    EXPECT_EQ(window->edtToRate->text(), QStringLiteral("-50"));
    // The event is handed straight to the field, so the check runs whether or not the test window
    // holds the real focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(window->edtFromRate, &out);
    EXPECT_TRUE(boxes.sawMessage(S("발주 정산비율은 100보다 클 수 없습니다.")));
    EXPECT_EQ(window->edtFromRate->text(), QStringLiteral("100"));
    EXPECT_EQ(window->edtToRate->text(), QStringLiteral("0"));
}

// What the window only hides or limits, the server checks for the connection's user.
TEST_F(OrgWindowTest, ShareChangesSentDirectlyAreCheckedByTheServer) {
    // No window is opened, so nothing on the screen can stop these calls. The accepted case comes
    // last: the refused ones before it expect no row between 20003 and 20001, which an earlier
    // success would have left behind.
    const struct {
        const char* user;
        const char* fromBranch;
        const char* seconds;
        const char* ratio;
        bool accepted;
    } cases[] = {
        {"branch30", "20003", "30", "50", false},   // a branch user may not share
        {"hanbit42", "20003", "30", "50", false},   // another distributor's ordering branch
        {"dist42", "20003", "30", "150", false},    // the ratio above 100
        {"dist42", "20003", "-5", "50", false},     // negative seconds
        {"dist42", "20003", "30", "50", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.seconds + " " + c.ratio);
        ASSERT_TRUE(session->login(QString::fromLatin1(c.user)));
        const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0310_PUT_BR_SHARE_INFO"))
                                         .set(u"fromHdCode", QStringLiteral("10001"))
                                         .set(u"fromBrCode", QString::fromLatin1(c.fromBranch))
                                         .set(u"toHdCode", QStringLiteral("10001"))
                                         .set(u"toBrCode", QStringLiteral("20001"))
                                         .set(u"shareSeconds", QString::fromLatin1(c.seconds))
                                         .set(u"orderingRatio", QString::fromLatin1(c.ratio)));
        // Being sent and being accepted are separate results: a refusal by the server still counts
        // as sent, and only ok turns false.
        ASSERT_TRUE(r.sent);
        EXPECT_EQ(r.ok, c.accepted) << r.failure.toStdString();
        // Looks in the database too, so a refusal that stored the share anyway would be caught.
        EXPECT_EQ(query(QStringLiteral("SELECT ratio FROM br_shares WHERE from_br = '20003' AND to_br = '20001'")),
                  c.accepted ? DbRows{{QStringLiteral("50")}} : DbRows{});
    }
}

// The link replaced, for the replies the demo server never gives: requests are recorded
// and each is answered with the pages queued for it (none: an empty reply list).
class QueuedSender : public RequestSender {
public:
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        // Replies are used up in order and not matched by name, so a test must queue them in the
        // order the window sends its requests.
        pages = replies.isEmpty() ? QStringList() : replies.takeFirst();
        return true;
    }
    QStringList requests;
    QList<QStringList> replies;
};

TEST_F(OrgWindowTest, SavingWithoutAnOrderingBranchSendsNothingAndAnEmptyReplyReloadsSilently) {
    openAs("dist42");
    QueuedSender sender;
    // Put in only after openAs, because login, download and the first lists need the real demo
    // server.
    setRequestSender(&sender);
    OrgSharePage* share = window->sharePage();
    // The receiving branch is filled in, so the missing ordering branch is the only thing left
    // that can stop the save.
    window->edtShareHdCode->setText(QStringLiteral("10001"));
    window->edtShareBrCode->setText(QStringLiteral("20002"));
    boxes.clear();
    QTest::mouseClick(window->btnShareMod, Qt::LeftButton);
    EXPECT_TRUE(boxes.sawMessage(S("선택된 공유정보가 없습니다.")));
    EXPECT_TRUE(sender.requests.isEmpty());

    ListGrid* from = share->orderingBranches();
    ASSERT_TRUE(from->selectRecord(0));
    boxes.clear();
    // No page for the save; the reload of the share list then brings one share.
    const QString sep = kFieldSep;
    // The first entry is the save's reply, with no pages at all; the second answers the reload.
    // The row's values are joined by the separator and end with one more.
    sender.replies = {{}, {replyPageText(QStringLiteral("1"), {QStringList{QStringLiteral("10001"), S("벨모르총판"),
                                                                               QStringLiteral("20002"), S("서초지사"),
                                                                               QStringLiteral("30"), QStringLiteral("70"),
                                                                               QStringLiteral("N")}
                                                                       .join(sep) +
                                                                   sep})}};
    QTest::mouseClick(window->btnShareAdd, Qt::LeftButton);
    // Without a reply row there is neither a success nor a failure to report, yet the fields are
    // emptied and the list is loaded again, just as after a normal save.
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_EQ(sender.requests.size(), 2);
    EXPECT_TRUE(sender.requests.at(0).contains(QStringLiteral("SP_CSC_0310_PUT_BR_SHARE_INFO")));
    EXPECT_TRUE(sender.requests.at(1).contains(QStringLiteral("SP_CSC_0311_GET_BR_SHARE_LIST")));
    EXPECT_TRUE(window->edtShareBrCode->text().isEmpty());
    EXPECT_EQ(share->shares()->model()->rowCount(), 1);
    // The sender is a local of this test, so the usual link is put back before it goes out of
    // scope and before TearDown deletes the window.
    setRequestSender(dm);
}

// ---- multi-store mapping

int storeRecord(const ListGrid* grid, int rawColumn, const QString& code) {
    // Looks a store up by its code. The code is in raw column 0 of the selected stores but in raw
    // column 4 of the candidates and mapped stores, so the caller names the column.
    return grid->findRecord(grid->model()->rawColumn(rawColumn), code);
}

class OrgMappingTest : public OrgWindowTest {
protected:
    void SetUp() override {
        // The base sets up the session first; logging in and opening the window depend on it.
        OrgWindowTest::SetUp();
        openAs("dist42");
        page = window->mappingPage();
    }
    // Picks the selected store and loads its mapped stores.
    void select(const QString& code) {
        const int rec = storeRecord(page->selectedStores(), 0, code);
        ASSERT_TRUE(page->selectedStores()->selectRecord(rec));
        // Called directly, so the mapped list belongs to the chosen store before a test picks from
        // it.
        page->proc_MappedStoreLoad();
    }
    void pick(ListGrid* grid, const QString& code) { ASSERT_TRUE(grid->selectRecord(storeRecord(grid, 4, code))); }
    // Counts the stored rows for one pair in this direction only, so it gives 0 or 1 in these
    // tests whatever the screen shows.
    int mappings(const QString& selected, const QString& mapped) {
        return query(QStringLiteral("SELECT COUNT(*) FROM st_mappings WHERE st_code = ? AND mapped_st = ?"),
                     {selected, mapped})
            .value(0)
            .value(0)
            .toInt();
    }

    OrgMappingPage* page = nullptr;
};

TEST_F(OrgMappingTest, AFreeCandidateIsAddedAndThenDeleted) {
    ASSERT_GT(page->candidates()->model()->rowCount(), 0) << "candidates load when the window opens";
    select(QStringLiteral("3000004"));
    pick(page->candidates(), QStringLiteral("3000005"));
    // Argument 1 adds the picked candidate to the selected store; argument 3, further down,
    // deletes the picked mapped store.
    page->proc_MappingSave(1);
    EXPECT_EQ(mappings(QStringLiteral("3000004"), QStringLiteral("3000005")), 1);
    ASSERT_GE(storeRecord(page->mappedStores(), 4, QStringLiteral("3000005")), 0);
    const ListGridModel* c = page->candidates()->model();
    // The save reloads the candidates as well: raw column 6 of the store just added now says Y,
    // meaning it is taken.
    EXPECT_EQ(c->value(storeRecord(page->candidates(), 4, QStringLiteral("3000005")), c->rawColumn(6)),
              QStringLiteral("Y"));

    // Deleting works on the mapped list, so the store is picked there and not among the
    // candidates.
    pick(page->mappedStores(), QStringLiteral("3000005"));
    page->proc_MappingSave(3);
    EXPECT_EQ(mappings(QStringLiteral("3000004"), QStringLiteral("3000005")), 0);
    EXPECT_EQ(page->mappedStores()->model()->rowCount(), 0);
}

TEST_F(OrgMappingTest, MappedOrSelfCandidatesAreRefused) {
    select(QStringLiteral("3000004"));
    // The first candidate is already mapped to another store, so its own name appears in the box;
    // the second is the selected store itself. Neither may leave a row in the database.
    const struct {
        const char* candidate;
        const char* box;
    } cases[] = {{"3000002", "역삼 중화반점 가맹점은 추가할 수 없습니다."},
                 {"3000004", "선택가맹점과 공유가맹점은 같을 수 없습니다."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.candidate);
        boxes.clear();
        pick(page->candidates(), QString::fromLatin1(c.candidate));
        page->proc_MappingSave(1);
        EXPECT_TRUE(boxes.sawMessage(S(c.box)));
        EXPECT_EQ(mappings(QStringLiteral("3000004"), QString::fromLatin1(c.candidate)), 0);
    }
}

TEST_F(OrgMappingTest, AnotherDistributorsMappingIsRefusedOnScreenAndByTheServer) {
    select(QStringLiteral("3000007"));
    pick(page->mappedStores(), QStringLiteral("3000018"));
    page->proc_MappingSave(3);
    EXPECT_TRUE(boxes.sawMessage(S("타총판의 정자 피자하우스 가맹점은 삭제할 수 없습니다.")));
    // Sends the same deletion without the window, where the action is the text 0 and not the 3
    // used on the screen. The server has to refuse it by itself, and the mapping must still be
    // there afterwards.
    const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0345_PUT_ST_MAPPING"))
                                     .set(u"stCode", QStringLiteral("3000007"))
                                     .set(u"mappedStCode", QStringLiteral("3000018"))
                                     .set(u"action", QStringLiteral("0")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(mappings(QStringLiteral("3000007"), QStringLiteral("3000018")), 1);
}

} // namespace
