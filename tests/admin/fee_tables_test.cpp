// The editors' fee dialogs offscreen over a fixture link: the tariff and band add checks as
// tables over the dialogs that share them, what the requests carry, and the errand dialog's
// gathered messages.
#include "admin/band_dialog.h"
#include "admin/tariff_dialog.h"
#include "admin/tfrm_cmpn22.h"
#include "core/grid/grid_model.h"
#include "core/link/envelope.h"
#include "core/link/request_sender.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/request_text.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// A list request sent as "3000001││" splits into the code and two empty texts. `values` drops the
// last one and keeps two, while `valueText` keeps both separators for the tests that care about
// them.
struct Sent {
    QString proc;
    QStringList values;   // without the empty text after the last separator
    QString valueText;    // as the request carried it
};

// A link that notes every request and answers from fixture pages: by procedure when given,
// else one good page. Tariff bands that are added come back in the next list, as the server
// would list them.
class FixtureLink : public RequestSender {
public:
    // The request is noted first, then an added band is put into `tariffRows`, and only then are
    // list requests answered, so the reload that follows an add already sees the band. The link
    // itself never fails: refusals come only from the pages.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        Sent s{procOf(request), requestValues(request), {}};
        s.valueText = s.values.join(S);
        if (!s.values.isEmpty() && s.values.last().isEmpty())
            s.values.removeLast();
        sent.append(s);
        // The store's add request starts with branch and store code, the branch's with the branch
        // code alone. Cutting off two or one leaves the same eight values for both, starting with
        // the start distance.
        if (s.proc == QLatin1String("SP_CSC_0319_V_20130903"))
            addTariff(s.values.mid(2));
        else if (s.proc == QLatin1String("SP_CSC_0341_PUT_BR_CHARGE_INFO"))
            addTariff(s.values.mid(1));
        // Both tariff lists are answered from the collected rows, so an entry for them in
        // `replies` would have no effect.
        if (s.proc == QLatin1String("SP_CSC_0320_GET_ST_CHARGE_LIST") ||
            s.proc == QLatin1String("SP_CSC_0340_GET_BR_CHARGE_LIST")) {
            pages = {replyPageText(QStringLiteral("1"), tariffRows)};
            return true;
        }
        // The default page is a success without rows. An entry that holds an empty list is
        // something else: the caller then gets no page at all.
        pages = replies.value(s.proc, {replyPageText(QStringLiteral("1"), {})});
        return true;
    }
    QStringList procs() const {
        QStringList out;
        for (const Sent& s : sent)
            out.append(s.proc);
        return out;
    }
    // Searches from the newest request backwards. The pointer leads into `sent`, so it must not be
    // used after another request has been noted or the list cleared. It is null when the procedure
    // was never called.
    const Sent* last(const QString& proc) const {
        for (qsizetype i = sent.size() - 1; i >= 0; --i)
            if (sent.at(i).proc == proc)
                return &sent.at(i);
        return nullptr;
    }

    QList<Sent> sent;
    QHash<QString, QStringList> replies;
    // Rows as the server would send them, one joined text each. They stay until a test clears
    // them.
    QStringList tariffRows;

private:
    // km from, km to, hour from, hour to, destination, fee, user, surcharged fee.
    void addTariff(const QStringList& v) {
        // Builds the ten columns of a list row: the six values of the band, two empty columns, a
        // key and the surcharged fee. The fee comes from position 7, as position 6 of the request
        // is the user. Keys count up from the rows present, K1 for the first.
        tariffRows.append(QStringList{v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), {}, {},
                                      QStringLiteral("K%1").arg(tariffRows.size() + 1), v.value(7)}
                              .join(S));
    }
};

class FeeDialogTest : public ::testing::Test {
protected:
    // The link must be in place before a dialog opens, since opening one asks for its list. The
    // user set here is the one the add and change requests must carry.
    void SetUp() override {
        setRequestSender(&link);
        changeUser({.id = "branch32"});
    }
    // The link is a member of the fixture and dies with it, so the global sender must not keep
    // pointing at it.
    void TearDown() override { setRequestSender(nullptr); }

    BoxResponder boxes;
    FixtureLink link;
};

// ---- tariffs ----

struct TariffCase {
    const char* name;
    bool branch;
    const char* brCode;
    fees::TariffForm form;
    const char* refusal;   // empty: accepted
    // `None` means the case makes no check of the focus.
    fees::TariffFocus focus;
    // These last three are read only for accepted cases. Refused cases leave them out, which makes
    // them null pointers.
    const char* sentHourFrom;
    const char* sentFee;
    const char* listedHours;
};

// The concrete type is needed to set the keys, which differ between store and branch. After that
// the tests work through the base class. The keys come before `show()`, because showing loads the
// list.
std::unique_ptr<TariffDialog> openTariff(bool branch, const QString& brCode) {
    std::unique_ptr<TariffDialog> d;
    if (branch) {
        auto* t = new Tfrm_CMPN17();
        t->setBranchKeys(brCode, QStringLiteral("10001"), QStringLiteral("강남지사"));
        d.reset(t);
    } else {
        auto* t = new Tfrm_CMPN11();
        t->setStoreKeys(brCode, QStringLiteral("3000001"), QStringLiteral("역삼치킨"), QString());
        d.reset(t);
    }
    d->show();
    // Keyboard focus belongs to the active window, and the refused cases check where the focus
    // went.
    QApplication::setActiveWindow(d.get());
    return d;
}

// Sets all seven boxes, empty texts included, so nothing the dialog offered by itself, such as its
// hours, gets into a case.
void fill(TariffDialog& d, const fees::TariffForm& f) {
    d.edtHourFrom->setText(f.hourFrom);
    d.edtHourTo->setText(f.hourTo);
    d.edtKmFrom->setText(f.kmFrom);
    d.edtKmTo->setText(f.kmTo);
    d.edtDestName->setText(f.dest);
    d.edtCharge->setText(f.fee);
    d.edtAddCharge->setText(f.surchargeFee);
}

// Every case opens a new dialog, fills it and presses add. A refused case must show one error box
// and send nothing; an accepted one must send whole numbers, report the save and list the band
// again.
TEST_F(FeeDialogTest, TariffAddChecksRunInEachTablesOrderAndSendWholeHoursAndWon) {
    using F = fees::TariffFocus;
    const char* badFrom = "시작시간(00~23)이 잘못되었습니다.\r\n";
    const char* badTo = "종료시간(00~23)이 잘못되었습니다.\r\n";
    const char* kmPaired = "거리범위는 모두 입력하거나 모두입력하지 않아야 합니다.\r\n";
    const char* noBranch = "지사정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다.";
    // The form reads hour from, hour to, distance from, distance to, destination, fee, surcharged
    // fee. Hours go out without a leading zero, "07" as 7, and fees rounded to whole won, "1234.6"
    // as 1235. Distances must rise, so 7 to 7 is refused like 9 to 7. A fee of 999999999 still
    // passes; 1000000000 does not.
    const TariffCase cases[] = {
        {"store: both hours empty with a destination", false, "20001", {"", "", "", "", "역삼역", "3000", "0"}, badFrom, F::HourFrom},
        {"branch: both hours empty with a destination", true, "20001", {"", "", "", "", "역삼역", "3000", "0"}, badFrom, F::HourFrom},
        {"store: hour from 24", false, "20001", {"24", "23", "", "", "역삼역", "3000", "0"}, badFrom, F::HourFrom},
        {"store: hour to 24", false, "20001", {"0", "24", "", "", "역삼역", "3000", "0"}, badTo, F::HourTo},
        {"branch: hour to 24", true, "20001", {"0", "24", "", "", "역삼역", "3000", "0"}, badTo, F::HourTo},
        {"store: km from alone", false, "20001", {"0", "23", "1.5", "", "", "3000", "0"}, kmPaired, F::None},
        {"store: 22 to 3 past midnight", false, "20001", {"22", "3", "", "", "역삼역", "3000", "0"}, "", F::None, "22", "3000", "22:00 ~ 03:59"},
        {"branch: 22 to 3 past midnight", true, "20001", {"22", "3", "0", "2", "", "5000", "6000"}, "", F::None, "22", "5000", "22:00 ~ 03:59"},
        {"store: 07 and 1234.6", false, "20001", {"07", "23", "0", "1.5", "", "1234.6", "0"}, "", F::None, "7", "1235", "07:00 ~ 23:59"},
        {"branch: 07 and 1234.6", true, "20001", {"07", "23", "0", "1.5", "", "1234.6", "0"}, "", F::None, "7", "1235", "07:00 ~ 23:59"},
        // The branch table asks for its code before the hours, the store table after them.
        {"branch: no branch code before the hour check", true, "", {"24", "23", "", "", "역삼역", "3000", "0"}, noBranch, F::None},
        {"store: the hour check before the codes", false, "", {"24", "23", "", "", "역삼역", "3000", "0"}, badFrom, F::HourFrom},
        {"branch: the range checks before the branch code", true, "", {"0", "23", "1.5", "", "", "3000", "0"}, kmPaired, F::None},
        // A distance range runs upwards in tenths of a kilometre, and no fee passes the money bound.
        {"store: 9 to 7 km", false, "20001", {"0", "23", "9", "7", "", "3000", "0"}, "거리범위의 시작은 끝보다 작아야 합니다.\r\n", F::None},
        {"branch: 7 to 7 km", true, "20001", {"0", "23", "7", "7", "", "3000", "0"}, "거리범위의 시작은 끝보다 작아야 합니다.\r\n", F::None},
        {"store: 1.59 km", false, "20001", {"0", "23", "1.59", "37", "", "3000", "0"}, "거리는 소수점 1자리까지의 숫자로 입력해야 합니다.\r\n", F::None},
        {"store: a surcharge past the bound", false, "20001", {"0", "23", "", "", "역삼역", "3000", "999,999,999,999"}, "금액과 건수는 999,999,999까지 입력할 수 있습니다.\r\n", F::None},
        {"branch: a fee past the bound", true, "20001", {"0", "23", "", "", "역삼역", "1000000000", "0"}, "금액과 건수는 999,999,999까지 입력할 수 있습니다.\r\n", F::None},
        {"branch: a fee at the bound", true, "20001", {"0", "23", "", "", "역삼역", "999999999", "0"}, "", F::None, "0", "999999999", "00:00 ~ 23:59"},
    };
    for (const TariffCase& c : cases) {
        SCOPED_TRACE(c.name);
        link.sent.clear();
        // Bands added by the case before would be listed again and break the count of one row
        // below.
        link.tariffRows.clear();
        auto d = openTariff(c.branch, QString::fromUtf8(c.brCode));
        // Starts the focus away from the hour boxes, so finding it there later shows that the
        // dialog moved it.
        d->edtCharge->setFocus();
        boxes.clear();
        // Opening the dialog has just asked for the list; that request must not count as sent by
        // the add button.
        link.sent.clear();
        fill(*d, c.form);
        d->btnInsert->click();
        const QString addProc = c.branch ? QStringLiteral("SP_CSC_0341_PUT_BR_CHARGE_INFO") : QStringLiteral("SP_CSC_0319_V_20130903");
        // An empty text starts with the terminating zero, so this is true only for the refused
        // cases.
        if (*c.refusal) {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().at(0).message, QString::fromUtf8(c.refusal));
            // A box is noted with a one-letter kind, which is the fifth character of the constant.
            EXPECT_EQ(boxes.shown().at(0).kind, kBoxError.mid(4, 1));
            EXPECT_TRUE(link.sent.isEmpty());
            if (c.focus == F::HourFrom)
                EXPECT_EQ(d->focusWidget(), d->edtHourFrom);
            if (c.focus == F::HourTo)
                EXPECT_EQ(d->focusWidget(), d->edtHourTo);
            continue;
        }
        const Sent* add = link.last(addProc);
        ASSERT_NE(add, nullptr) << boxes.shownText().toStdString();
        // The store's request carries one more code in front, so its start hour is at 4 and the
        // branch's at 3. From there the fee is three further on, at 7 or 6, and the user right
        // after it.
        const int hourAt = c.branch ? 3 : 4;
        EXPECT_EQ(add->values.size(), c.branch ? 9 : 10);
        EXPECT_EQ(add->values.at(hourAt), QString::fromUtf8(c.sentHourFrom));
        EXPECT_EQ(add->values.at(hourAt + 3), QString::fromUtf8(c.sentFee));
        EXPECT_EQ(add->values.at(hourAt + 4), QStringLiteral("branch32"));
        EXPECT_TRUE(boxes.sawMessage(fees::kSaved));
        // The list comes again from the server, as it lists the band.
        EXPECT_EQ(link.procs().last(), c.branch ? QStringLiteral("SP_CSC_0340_GET_BR_CHARGE_LIST")
                                                : QStringLiteral("SP_CSC_0320_GET_ST_CHARGE_LIST"));
        // The one row is the band just added, which the link gave back on the reload.
        ASSERT_EQ(d->model()->recordCount(), 1);
        EXPECT_EQ(d->model()->value(0, fees::TcHours), QString::fromUtf8(c.listedHours));
        // The grid groups what was sent: 1235 is listed as "1,235".
        EXPECT_EQ(d->model()->value(0, fees::TcFee), fees::groupedWon(QString::fromUtf8(c.sentFee)));
    }
}

TEST_F(FeeDialogTest, TariffRowClickAndDeleteWithoutARowAndAShortReplyRow) {
    // Columns as `addTariff` builds them: distances, hours, destination, fee, two unused here,
    // key, surcharged fee.
    link.tariffRows = {QStringList{"0", "1.5", "22", "3", "역삼역", "3500", "", "", "K1", "4500"}.join(S),
                       QStringLiteral("x"),   // one column: skipped
                       QStringList{"1", "2", "x", "4", "", "1", "", "", "K2", "1"}.join(S)};
    auto d = openTariff(false, QStringLiteral("20001"));
    ASSERT_EQ(d->model()->recordCount(), 1) << "a row whose hours are not whole numbers ends the load";
    // The click handler is called directly, without a view event. It fills the boxes from the row,
    // and the end hour "3" comes back with two digits, "03".
    d->cxViewBrStChargeCellClick(d->model()->index(0, 0));
    EXPECT_EQ(d->form().hourFrom, QStringLiteral("22"));
    EXPECT_EQ(d->form().hourTo, QStringLiteral("03"));
    EXPECT_EQ(d->form().fee, QStringLiteral("3500"));
    EXPECT_EQ(d->form().surchargeFee, QStringLiteral("4500"));

    // Reloading an empty list leaves no row to be focused, which is the state the delete has to
    // notice.
    link.tariffRows.clear();
    d->proc_ChargeListLoad();
    link.sent.clear();
    boxes.clear();
    d->btnDeleteClick();
    EXPECT_TRUE(link.sent.isEmpty());
    // The message starts with the name of the store the dialog was opened for.
    EXPECT_EQ(boxes.shownText(), QStringLiteral("역삼치킨선택된 요금정보가 없습니다.\r\n"));
}

// ---- bands ----

struct BandCase {
    // A reference, kept in a static list, so the definition must live as long as the program does.
    const fees::BandMemberDef& def;
    // Makes a new dialog on each call; `openBand` takes ownership of it.
    std::function<BandDialog*()> make;
    // The positions count from 0, with the store code at 0 and the range at 1 and 2.
    int amount1At;   // in the add request
    // It is -1 where the dialog sends no second amount. The positions need not rise: one dialog
    // sends its second amount before the first.
    int amount2At;
};

// The band dialogs get their list from the explicit `loadList()`, after the keys that the request
// needs.
std::unique_ptr<BandDialog> openBand(const BandCase& c) {
    std::unique_ptr<BandDialog> d(c.make());
    d->setStoreKeys(QStringLiteral("20001"), QStringLiteral("3000001"), QStringLiteral("역삼치킨"), QString());
    d->loadList();
    d->show();
    return d;
}

// The second amount is set even for the dialog that does not send one, so all three can share the
// same steps.
void fillBand(BandDialog& d, const QString& from, const QString& to, const QString& a1, const QString& a2) {
    d.edtFrom->setText(from);
    d.edtTo->setText(to);
    d.edtAmount1->setText(a1);
    d.edtAmount2->setText(a2);
}

const QList<BandCase>& bandCases() {
    // Built once, on the first call. The order matters: the subsidy test below takes its case by
    // position 1.
    static const QList<BandCase> cases = {
        {fees::surchargeBands(), [] { return new Tfrm_CMPN16(); }, 3, 5},
        {fees::supportBands(), [] { return new Tfrm_CMPN19(); }, 3, -1},
        {fees::adminBands(), [] { return new Tfrm_CMPN20(); }, 4, 3},
    };
    return cases;
}

TEST_F(FeeDialogTest, BandAddChecksAndValuesOverTheThreeMembers) {
    for (const BandCase& c : bandCases()) {
        SCOPED_TRACE(c.def.className.toStdString());
        auto d = openBand(c);
        // Opening asks for the list, and the store code must be its first value.
        EXPECT_EQ(link.last(c.def.listProc)->values.value(0), QStringLiteral("3000001"));

        boxes.clear();
        link.sent.clear();
        // Equal ends are refused, so a range needs a start strictly below its end. Each dialog has
        // its own wording for this.
        fillBand(*d, QStringLiteral("10,000"), QStringLiteral("10,000"), QStringLiteral("500"), QStringLiteral("1"));
        d->btnInsert->click();
        EXPECT_EQ(boxes.shownText(), c.def.checkRangeOrder);
        EXPECT_TRUE(link.sent.isEmpty());

        // No amount past the money bound goes.
        boxes.clear();
        // The range is in order here, so the amount is the only thing left to refuse.
        fillBand(*d, QStringLiteral("0"), QStringLiteral("5,000"), QStringLiteral("999,999,999,999"), QStringLiteral("1"));
        d->btnInsert->click();
        EXPECT_EQ(boxes.shownText(), fees::kMoneyPastBound);
        EXPECT_TRUE(link.sent.isEmpty());

        // Accepted from 0 to 5,000, and again for a band over it: overlaps are the user's.
        for (const auto& [from, to] : {std::pair{"0", "5,000"}, std::pair{"1,000", "6,000"}}) {
            boxes.clear();
            link.sent.clear();
            fillBand(*d, QString::fromUtf8(from), QString::fromUtf8(to), QStringLiteral("1,500"), QStringLiteral("2.5"));
            d->btnInsert->click();
            const Sent* add = link.last(c.def.addProc);
            ASSERT_NE(add, nullptr) << boxes.shownText().toStdString();
            // The boxes take grouped amounts, but the request carries bare digits: "5,000" goes
            // out as 5000.
            EXPECT_EQ(add->values.value(1), QString::fromUtf8(from).remove(QLatin1Char(',')));
            EXPECT_EQ(add->values.value(2), QString::fromUtf8(to).remove(QLatin1Char(',')));
            EXPECT_EQ(add->values.value(c.amount1At), QStringLiteral("1500"));
            // The same "2.5" is sent as it stands where the second amount is a percentage, and
            // rounded to 3 where it is a whole number.
            if (c.amount2At >= 0)
                EXPECT_EQ(add->values.value(c.amount2At), c.def.amount2Percent ? QStringLiteral("2.5") : QStringLiteral("3"));
            EXPECT_EQ(boxes.shownText(), fees::kSaved);
            // A saved band is followed by a new list request as the last call.
            EXPECT_EQ(link.procs().last(), c.def.listProc);
        }

        // Delete without a focused row sends nothing.
        boxes.clear();
        // The reload after the last add has left no row focused, so the delete must stop with a
        // message before it asks or sends.
        link.sent.clear();
        d->btnDelete->click();
        EXPECT_TRUE(link.sent.isEmpty());
        EXPECT_EQ(boxes.shownText(), QStringLiteral("역삼치킨") + c.def.noSelection + QStringLiteral("\r\n"));
    }
}

TEST_F(FeeDialogTest, TheSubsidyListSendsAnEmptySecondValueAndItsModifyGoesUncheckedWithFlag1) {
    auto d = openBand(bandCases().at(1));
    // The raw text is checked, because `values` no longer shows the empty text after the last
    // separator.
    EXPECT_EQ(link.last(QStringLiteral("SP_CSC_0374_GET_ST_SUPP_LIST"))->valueText, QStringLiteral("3000001││"));
    link.replies[QStringLiteral("SP_CSC_0374_GET_ST_SUPP_LIST")] = {
        replyPageText(QStringLiteral("1"), {QStringList{"3000001-1", "3000001", "10000", "19999", "500"}.join(S)})};
    link.replies[QStringLiteral("SP_CSC_0373_MOD_ST_SUPP_CHARGE")] = {
        replyPageText(QStringLiteral("-1"), {}, QStringLiteral("범위의 시작은 끝보다 작아야 합니다."))};
    // The dialog was opened while the link still answered with an empty list. This load brings in
    // the row prepared above.
    d->proc_ChargeListLoad();
    ASSERT_EQ(d->model()->recordCount(), 1);
    EXPECT_EQ(d->model()->value(0, fees::BcTo), QStringLiteral("19,999"));
    // Both calls are needed: the first makes the row current for the change button, the second
    // copies it into the boxes.
    d->cxViewBand->setCurrentIndex(d->model()->index(0, 0));
    d->cellClick(d->model()->index(0, 0));
    EXPECT_EQ(d->edtTo->text(), QStringLiteral("19999"));
    // The range is now 30000 to 19999. The add button would refuse that, but the change goes out
    // and the refusal comes from the server.
    d->edtFrom->setText(QStringLiteral("30000"));
    boxes.clear();
    d->btnModify->click();
    const Sent* mod = link.last(QStringLiteral("SP_CSC_0373_MOD_ST_SUPP_CHARGE"));
    ASSERT_NE(mod, nullptr);
    // Key, store, range, amount, user, the flag "1" and an empty value. The empty text here is a
    // value of its own: the one after the last separator has already been dropped.
    EXPECT_EQ(mod->values, (QStringList{"3000001-1", "3000001", "30000", "19999", "500", "branch32", "1", ""}));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).message.startsWith(QStringLiteral("수정하는데 실패하였습니다.\r\n")));
    EXPECT_TRUE(boxes.shown().at(0).message.contains(QStringLiteral("범위의 시작은 끝보다 작아야 합니다.")));
    // A refused change is shown as an information box, unlike the refused checks of the tariff
    // dialogs, which use the error kind.
    EXPECT_EQ(boxes.shown().at(0).kind, kBoxInfo.mid(4, 1));
}

// ---- errands ----

class ErrandDialogTest : public FeeDialogTest {
protected:
    // The base SetUp puts the link in place, and the list reply must be ready before `open` loads
    // it. The columns are name, contents, charge and code.
    void SetUp() override {
        FeeDialogTest::SetUp();
        link.replies[kList] = {replyPageText(
            QStringLiteral("1"), {QStringList{"서류배달", "서류·소포", "3000", "E01"}.join(S),
                                  QStringList{"장보기", "마트", "5000", "E02"}.join(S)})};
        dialog = std::make_unique<TfrmCMPN22>();
        open(QStringLiteral("20001"), QStringLiteral("강남지사"));
    }
    // Serves the first opening and the reopening for another branch. The keys go first, since the
    // list request carries the branch code.
    void open(const QString& br, const QString& name) {
        dialog->setBranchKeys(br, QStringLiteral("10001"), name);
        dialog->loadList();
        dialog->show();
    }
    QStringList charges() const {
        QStringList out;
        for (int r = 0; r < dialog->model()->recordCount(); ++r)
            out.append(dialog->model()->value(r, fees::EcCharge));
        return out;
    }
    const QString kList = QStringLiteral("SP_CSC_0369_GET_BR_SRV_CHARGE");
    const QString kModify = QStringLiteral("SP_CSC_0370_MOD_BR_SRV_CHARGE");
    // Destroyed before the link, which belongs to the base class, but after TearDown has taken the
    // sender away.
    std::unique_ptr<TfrmCMPN22> dialog;
};

TEST_F(ErrandDialogTest, AChangedChargeShowsInItsRowWithoutAReload) {
    ASSERT_EQ(charges(), (QStringList{"3,000", "5,000"}));
    dialog->cxGridBrServiceCellClick(dialog->model()->index(1, 0));
    EXPECT_EQ(dialog->edtServiceName->text(), QStringLiteral("장보기"));
    // The second row gets the charge the first already has, so only the code in the request tells
    // which errand was changed.
    dialog->edtCharge->setText(QStringLiteral("3,000"));
    link.sent.clear();
    dialog->ButtonModify->click();
    // The single request is the change itself. The row is updated in the grid without asking for
    // the list.
    EXPECT_EQ(link.procs(), QStringList{kModify});
    EXPECT_EQ(link.sent.at(0).values, (QStringList{"20001", "E02", "3000"}));
    EXPECT_EQ(charges(), (QStringList{"3,000", "3,000"}));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// The code comes from the clicked row. Without a click it is empty, and the dialog sends the
// request all the same instead of stopping it.
TEST_F(ErrandDialogTest, AChangeWithoutAClickedRowSendsAnEmptyCodeAndChangesNoRow) {
    dialog->edtCharge->setText(QStringLiteral("9000"));
    link.sent.clear();
    dialog->ButtonModify->click();
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent.at(0).values, (QStringList{"20001", "", "9000"}));
    EXPECT_EQ(charges(), (QStringList{"3,000", "5,000"}));
}

TEST_F(ErrandDialogTest, ARefusedFirstPageIsShownOnceAtTheEndAfterTheSecondFillsTheGrid) {
    // A failed page does not end the load: the next page is still read, and the message is held
    // back until all pages are done.
    link.replies[kList] = {
        replyPageText(QStringLiteral("-3"), {}, QStringLiteral("첫 페이지 실패")),
        replyPageText(QStringLiteral("1"), {QStringList{"약국", "약", "4000", "E03"}.join(S)})};
    boxes.clear();
    dialog->proc_ServiceChargeListLoad();
    // The rows of the first load are gone, so a load replaces the list and does not add to it.
    EXPECT_EQ(charges(), QStringList{"4,000"});
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).message.contains(QStringLiteral("첫 페이지 실패")));
    EXPECT_EQ(boxes.shown().at(0).kind, kBoxError.mid(4, 1));

    // No page at all has a text of its own; a short row ends the load, the rows before it stay.
    link.replies[kList] = {};
    // The entry for the list is now empty, so the link gives no page back, which is different from
    // a page without rows.
    boxes.clear();
    dialog->proc_ServiceChargeListLoad();
    EXPECT_EQ(boxes.shownText(), QStringLiteral("지사 심부름봉사료 정보를 가져오는데 실패하였습니다."));
    link.replies[kList] = {replyPageText(
        QStringLiteral("1"), {QStringList{"약국", "약", "4000", "E03"}.join(S), QStringList{"줄서기", "대기", "6000"}.join(S),
                              QStringList{"세탁물", "세탁", "3500", "E05"}.join(S)})};
    boxes.clear();
    dialog->proc_ServiceChargeListLoad();
    // The second row has three columns and no code, so the load stops there. The complete third
    // row, at 3500, is not read either.
    EXPECT_EQ(charges(), QStringList{"4,000"});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// One dialog object is used for both branches, so closing has to clear the rows and boxes of the
// first, or they would show up under the second.
TEST_F(ErrandDialogTest, ClosedAndOpenedForAnotherBranchItStartsEmpty) {
    dialog->cxGridBrServiceCellClick(dialog->model()->index(0, 0));
    dialog->btnClose->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->model()->recordCount(), 0);
    EXPECT_TRUE(dialog->edtServiceCode->text().isEmpty());
    EXPECT_TRUE(dialog->edtBrName->text().isEmpty());
    // The charge goes back to "0", not to an empty text like the code and the branch name.
    EXPECT_EQ(dialog->edtCharge->text(), QStringLiteral("0"));

    link.replies[kList] = {replyPageText(QStringLiteral("1"), {QStringList{"세탁물", "세탁", "3500", "E05"}.join(S)})};
    open(QStringLiteral("20002"), QStringLiteral("분당지사"));
    // The newest list request must carry the new branch's code, which shows that the keys of the
    // first opening were replaced.
    EXPECT_EQ(link.last(kList)->values, QStringList{"20002"});
    EXPECT_EQ(charges(), QStringList{"3,500"});
    EXPECT_EQ(dialog->edtBrName->text(), QStringLiteral("분당지사"));
}

} // namespace
