// The store editor's record without a window: the values of both store requests, the save's
// checks, the card-terminal request and the readings of a store-list row.
#include "admin/master_account.h"
#include "admin/store_record.h"
#include "core/link/envelope.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "tests/support/field_sep.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace store;

// Positions in the register request's values.
enum {
    // The constants count up from 0 in the order in which storeSaveValues lists a registration, so
    // one added or moved in the middle shifts all that follow. kRegisterCount must stay last: it
    // comes to 49, the number of values. A modification has another layout, and its test uses
    // plain numbers instead.
    kName, kBizNo, kCeo, kEmail, kMobile, kTel, kFax, kMemo, kOperator, kOrder, kDelivery, kDays, kHours, kX, kY,
    kBranch, kAddress, kCancel, kCook, kGrade, kMinMoney, kVan, kTerminal, kOrderWon, kOrderPct, kOrderMonth,
    kDlvWon, kDlvPct, kDlvMonth, kDistributor, kStartAddr, kOrderSettle, kDlvSettle, kPay, k050, kOrderOpen,
    kAutoDlv, kSurchargeUse, kSurchargeNow, kReserved, kBank, kAccount, kOwner, kBizCon, kBizType, kResident,
    kGroup, kMinService, kExtra, kRegisterCount
};

// A new delivery store that passes every check.
StoreForm deliveryStore() {
    // stCode is left empty, which is what makes this a new store: the save then builds the
    // register request and asks for the register right, the ID check and a password. Tests copy
    // this form and change a field or two, so a value altered here can shift many expectations.
    StoreForm f;
    f.stName = QStringLiteral("행복치킨");
    f.bizNo = QStringLiteral("1234567890");
    f.ceo = QStringLiteral("김대표");
    f.email = QStringLiteral("a@b.kr");
    f.mobile = QStringLiteral("01012345678");
    f.tel = QStringLiteral("0212345678");
    f.operatorId = QStringLiteral("dist42");
    f.mapX = QStringLiteral("127.03");
    f.mapY = QStringLiteral("37.50");
    f.hdCode = QStringLiteral("10001");
    f.brCode = QStringLiteral("20001");
    // Eight address parts, the fourth and the last empty, joined by seven separators. The empty
    // ones must stay, because the save refuses an address of the wrong shape; addrDetail follows
    // as the ninth field.
    f.addrAllParam = QStringList{QStringLiteral("서울특별시"), QStringLiteral("강남구"), QStringLiteral("역삼동"), {},
                                 QStringLiteral("737"), QStringLiteral("테헤란로"), QStringLiteral("152"), {}}
                         .join(S);
    f.addrDetail = QStringLiteral("1층");
    // Money is entered with thousands separators and sent without them: 1,200 goes out as 1200 and
    // 50,000 as 50000.
    f.deliveryOneMoney = QStringLiteral("1,200");
    f.deliveryOnePercent = QStringLiteral("2.5");
    f.deliveryOneMonth = QStringLiteral("50,000");
    f.bizCon = QStringLiteral("음식점");
    f.bizType = QStringLiteral("치킨");
    f.residentFront = QStringLiteral("800101");
    f.residentRear = QStringLiteral("1234567");
    f.masterId = QStringLiteral("happy22");
    f.masterPassword = QStringLiteral("pw1234");
    f.idChecked = true;
    // This name leads the last value, whose parts are separated by commas, so a comma inside the
    // name is dropped on sending: A,B becomes AB.
    f.bizName = QStringLiteral("상호");
    // One amount has a comma and the other has none; both reach the last value as bare digits,
    // 50000,10000.
    f.limitCash = QStringLiteral("50,000");
    f.depositCash = QStringLiteral("10000");
    // These two close the last value as 500,5, with its trailing comma. The 10 in front of them is
    // not set by this function.
    f.addDeliveryCharge = QStringLiteral("500");
    f.addDeliveryChargeRate = QStringLiteral("5");
    return f;
}

// The smallest set of changes that turns the delivery store into an order store the save accepts:
// a card company, a terminal ID and a group. With mart set no kind has to be ticked. orderFeeShown
// matters as well, since a hidden fee row sends zeros.
StoreForm orderStore() {
    StoreForm f = deliveryStore();
    f.order = true;
    f.orderFeeShown = true;
    f.vanCode = QStringLiteral("02");
    f.terminalId = QStringLiteral("T100");
    f.mart = true;
    return f;
}

// Keeps the order and drops nothing, so index i of the list is position i of the request.
QStringList texts(const RequestValues& values) {
    QStringList out;
    for (const RequestValue& v : values)
        out.append(v.text);
    return out;
}

// One character per menu position, all granted. A test withdraws a right by overwriting its
// character with 0.
QString allRights() { return QString(kMenuRightCount, QLatin1Char('1')); }

// Each case changes a fresh delivery store and names only the positions it is about; the other
// values of the request are not compared.
TEST(StoreRecord, ValuesOfTheRegisterRequest) {
    const struct {
        const char* name;
        std::function<void(StoreForm&)> change;
        // Pairs of position and expected text. An empty text is still compared, so {kVan, "99"}
        // and {kTerminal, {}} are both real checks.
        QList<std::pair<int, QString>> expected;
    } cases[] = {
        {"a delivery-only store",
         [](StoreForm&) {},
         {{kGroup, {}},
          {kOrderWon, QStringLiteral("0")},
          {kOrderPct, QStringLiteral("0.0")},
          {kOrderMonth, QStringLiteral("0")},
          {kDlvWon, QStringLiteral("1200")},
          {kDlvPct, QStringLiteral("2.5")},
          {kDlvMonth, QStringLiteral("50000")},
          {kVan, QStringLiteral("99")},
          {kTerminal, {}},
          {kOrder, QStringLiteral("N")},
          {kDelivery, QStringLiteral("Y")},
          {kOperator, QStringLiteral("dist42")},
          {kDistributor, QStringLiteral("10001")},
          {kReserved, {}},
          {kBank, {}}}},
        {"hidden fee rows send zeros whatever they hold",
         [](StoreForm& f) {
             // The fixture still holds 1,200 and 2.5 in the row hidden here, and the order row of
             // a delivery store is hidden already, so the 900 below must not go out either.
             f.deliveryFeeShown = false;
             f.orderOneMoney = QStringLiteral("900");
         },
         {{kDlvWon, QStringLiteral("0")}, {kDlvPct, QStringLiteral("0.0")}, {kOrderWon, QStringLiteral("0")}}},
        {"a registration number typed with dashes",
         [](StoreForm& f) { f.bizNo = QStringLiteral("123-45-67890"); },
         {{kBizNo, QStringLiteral("1234567890")}}},
        {"days off and hours",
         [](StoreForm& f) {
             // Seven digits, one per day, with 0 for a day off: the first and the last off give
             // 0111110.
             f.daysOff[0] = f.daysOff[6] = true;
             f.hourFrom = 9;
             // The closing hour runs to its last minute, so 9 and 22 give 0900 and 2259 joined,
             // 09002259.
             f.hourTo = 22;
         },
         {{kDays, QStringLiteral("0111110")}, {kHours, QStringLiteral("09002259")}}},
        {"the business name at the head of the last value",
         [](StoreForm& f) { f.bizName = QStringLiteral("A,B"); },
         {{kExtra, QStringLiteral("AB,50000,10000,10,500,5,")}}},
        {"the example of the last value",
         [](StoreForm&) {},
         {{kExtra, QStringLiteral("상호,50000,10000,10,500,5,")}}},
        {"no address chosen",
         [](StoreForm& f) { f.addrAllParam.clear(); },
         {{kAddress, QString(8, S.at(0)) + QStringLiteral("1층")}}},
        {"an order store of the mart group",
         [](StoreForm& f) {
             // The whole form is replaced, not adjusted, so the order store's own values hold from
             // here on and the fees are set after it.
             f = orderStore();
             f.orderOneMoney = QStringLiteral("1,500");
             f.orderOnePercent = QStringLiteral("1.5");
         },
         {{kGroup, QStringLiteral("01")},
          {kOrderWon, QStringLiteral("1500")},
          {kOrderPct, QStringLiteral("1.5")},
          {kVan, QStringLiteral("02")},
          {kTerminal, QStringLiteral("T100")}}},
        {"an order store of chosen kinds",
         [](StoreForm& f) {
             f = orderStore();
             // With mart off the group value is the ticked two-digit codes joined in order, 03 and
             // 05 giving 0305. With mart on it is 01, and a delivery-only store sends it empty.
             f.mart = false;
             f.tickedKinds = {QStringLiteral("03"), QStringLiteral("05")};
         },
         {{kGroup, QStringLiteral("0305")}}},
        {"사용안함 sends 0 minutes, a bank its code",
         [](StoreForm& f) {
             // The entry for an unused time is a text on screen but 0 on the wire; minutesText
             // turns the 0 back into that entry.
             f.cancelMinutes = kNotUsed;
             f.cookMinutes = QStringLiteral("15");
             f.bankChosen = true;
             f.outBankCode = QStringLiteral("004");
             // The account number loses its dash, 1002-333 to 1002333, while the owner's name
             // below keeps the blanks around it.
             f.outAccount = QStringLiteral("1002-333");
             f.outOwner = QStringLiteral(" 김 ");
         },
         {{kCancel, QStringLiteral("0")},
          {kCook, QStringLiteral("15")},
          {kBank, QStringLiteral("004")},
          {kAccount, QStringLiteral("1002333")},
          {kOwner, QStringLiteral(" 김 ")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no change carries over into the next one.
        StoreForm f = deliveryStore();
        c.change(f);
        // Every case must also be a form that the editor would let through. A Refusal reads as
        // true when the save is refused, and its text then says which check spoke.
        EXPECT_FALSE(storeSaveRefusal(f, allRights())) << storeSaveRefusal(f, allRights()).text.toStdString();
        const QStringList values = texts(storeSaveValues(f));
        // Has to stop the test on a wrong size: values.at() below must not run past the end, and
        // with another count the position names would no longer fit.
        ASSERT_EQ(values.size(), kRegisterCount);
        for (const auto& [position, text] : c.expected)
            EXPECT_EQ(values.at(position), text) << "value " << position;
    }
}

// A store code switches both the values and the procedure from registering to modifying. The
// layout then has 50 values: the code comes first, the status is added, the operator moves towards
// the end and the distributor is left out.
TEST(StoreRecord, ModifyRequestPlacesCodeStatusAndOperator) {
    StoreForm f = deliveryStore();
    f.stCode = QStringLiteral("3000009");
    // The index of the status list, sent as a letter: 1 is S, 2 is E and 3 is N.
    f.statusIndex = 1;
    const QStringList values = texts(storeSaveValues(f));
    ASSERT_EQ(values.size(), 50);
    EXPECT_EQ(values.at(0), QStringLiteral("3000009"));
    EXPECT_EQ(values.at(1), QStringLiteral("행복치킨"));
    EXPECT_EQ(values.at(15), QStringLiteral("S"));
    // The branch is only one place later than in a registration (16 against 15): the code and the
    // status were added before it, and the operator was taken out.
    EXPECT_EQ(values.at(16), QStringLiteral("20001"));
    EXPECT_EQ(values.at(30), QStringLiteral("")) << "no terminal ID";
    EXPECT_EQ(values.at(37), QStringLiteral("dist42"));
    EXPECT_FALSE(values.contains(QStringLiteral("10001"))) << "the distributor goes with a registration only";
    EXPECT_EQ(storeSaveCall(f).proc(), QStringLiteral("SP_CSC_0315_V_20140306"));
    // 62 placeholders for 50 values, so the two counts must not be matched one to one: the
    // address, for instance, is a single value made of nine fields.
    EXPECT_TRUE(storeSaveCall(f).requestText().contains(QStringLiteral("(?") + QStringLiteral(",?").repeated(61) + ")"));
    EXPECT_EQ(statusValue(3), QStringLiteral("N"));
}

// The first escape happens when the values are built and the second when the request text is
// written, so one & becomes &amp; and then &amp;amp;. Dropping either step changes what the
// receiver reads back.
TEST(StoreRecord, MemoIsEscapedTwiceAndSecretsStayOutOfDumps) {
    StoreForm f = deliveryStore();
    f.memo = QStringLiteral("&");
    EXPECT_EQ(texts(storeSaveValues(f)).at(kMemo), QStringLiteral("&amp;"));
    const ProcCall call = storeSaveCall(f);
    EXPECT_EQ(call.proc(), QStringLiteral("SP_CSC_0313_V_20140306"));
    const QString wire = call.requestText();
    EXPECT_TRUE(wire.contains(QStringLiteral("&amp;amp;")));
    // The address goes as its nine fields, each followed by the separator.
    EXPECT_TRUE(wire.contains(QStringLiteral("서울특별시") + S + QStringLiteral("강남구") + S + QStringLiteral("역삼동") +
                              S + S + QStringLiteral("737")));
    // Both halves of the resident number travel as one run of 13 digits. The dump below must lose
    // it while the request keeps it.
    EXPECT_TRUE(wire.contains(QStringLiteral("8001011234567")));
    const QString dumped = call.maskedRequestText();
    EXPECT_FALSE(dumped.contains(QStringLiteral("8001011234567")));
    // Filled by position with seven texts, so the compiler cannot notice two that are swapped; the
    // full wire text checked below does.
    const MasterAccount master{QStringLiteral("happy22"), QStringLiteral("secretPw9"), QStringLiteral("10001"),
                               QStringLiteral("20001"), QStringLiteral("3000020"), QStringLiteral("22"),
                               QStringLiteral("dist42")};
    // Both steps carry the password, so each needs its own masking. The first expectation makes
    // sure that the second is not passing merely because the password was never sent.
    for (const ProcCall& step : {masterRegisterCall(master), masterPasswordCall(master)}) {
        EXPECT_TRUE(step.requestText().contains(QStringLiteral("secretPw9")));
        EXPECT_FALSE(step.maskedRequestText().contains(QStringLiteral("secretPw9")));
    }
    // Fourteen fields, each followed by the separator. The third, the ninth and the last three are
    // empty, and leaving one out would move everything after it.
    EXPECT_TRUE(masterRegisterCall(master).requestText().contains(
        QStringLiteral("happy22") + S + QStringLiteral("secretPw9") + S + S + QStringLiteral("10001") + S + QStringLiteral("20001") + S +
        QStringLiteral("3000020") + S + QStringLiteral("22") + S + QStringLiteral("0") + S + S +
        QStringLiteral("dist42") + S + QStringLiteral("Y") + S + S + S + S));
}

// Each case breaks the form and expects the words of one particular check. Where two things are
// wrong at once, the expected text also fixes which check comes first.
TEST(StoreRecord, SaveChecksRefuseInOrder) {
    QString noRegister = allRights();
    // menuPositionOf counts from 1 and the string from 0, hence the subtraction. Taking away this
    // one right shows that it is asked before the ID check, since the first case fails both.
    noRegister[menuPositionOf(30301) - 1] = QLatin1Char('0');
    const struct {
        const char* name;
        std::function<void(StoreForm&)> change;
        // Left empty it stands for all rights.
        QString rights;
        QString text;
        // Left out it stands for the error box; only the cases that expect an information box name
        // theirs.
        QString category;
    } cases[] = {
        {"no register right", [](StoreForm& f) { f.idChecked = false; }, noRegister,
         QStringLiteral("등록 권한이 없습니다."), kBoxInfo},
        {"id not checked", [](StoreForm& f) { f.idChecked = false; }, {}, QStringLiteral("ID를 중복체크해주시기 바랍니다.")},
        {"no master id", [](StoreForm& f) { f.masterId = QStringLiteral(" "); }, {},
         QStringLiteral("아이디는 반드시 입력 해야합니다.")},
        {"no password for a new store", [](StoreForm& f) { f.masterPassword.clear(); }, {},
         QStringLiteral("비밀번호는 반드시 입력 해야합니다.")},
        {"no X", [](StoreForm& f) { f.mapX.clear(); }, {}, QStringLiteral("주소는 반드시 입력 해야합니다.")},
        {"no address at all is refused by X and Y first",
         [](StoreForm& f) {
             // The X check alone would not show the order. With Y and the address both missing,
             // the text must be that of a missing address and not that of a malformed one.
             f.mapY.clear();
             f.addrAllParam.clear();
         },
         {}, QStringLiteral("주소는 반드시 입력 해야합니다.")},
        {"no representative", [](StoreForm& f) { f.ceo.clear(); }, {}, QStringLiteral("대표자명은 반드시 입력 해야합니다.")},
        {"no registration number", [](StoreForm& f) { f.bizNo = QStringLiteral("--"); }, {},
         QStringLiteral("사업자등록번호는 반드시 입력 해야합니다.")},
        {"registration number too long", [](StoreForm& f) { f.bizNo = QStringLiteral("1234567890123"); }, {},
         QStringLiteral("사업장번호는 - 부호를 제외하고 12자리까지 입력됩니다.")},
        {"no 업태", [](StoreForm& f) { f.bizCon.clear(); }, {}, QStringLiteral("업태는 반드시 입력 해야합니다.")},
        {"no 업종", [](StoreForm& f) { f.bizType.clear(); }, {}, QStringLiteral("업종은 반드시 입력 해야합니다.")},
        {"no name", [](StoreForm& f) { f.stName.clear(); }, {}, QStringLiteral("가맹점명은 반드시 입력 해야합니다.")},
        {"no e-mail", [](StoreForm& f) { f.email.clear(); }, {}, QStringLiteral("이메일은 반드시 입력 해야합니다.")},
        {"no mobile", [](StoreForm& f) { f.mobile.clear(); }, {}, QStringLiteral("휴대폰번호는 반드시 입력 해야합니다.")},
        {"mobile too long", [](StoreForm& f) { f.mobile = QStringLiteral("0101234567890123"); }, {},
         QStringLiteral("휴대폰번호는 - 부호를 제외하고 15자리까지 입력됩니다.")},
        {"short resident number", [](StoreForm& f) { f.residentRear = QStringLiteral("123"); }, {},
         QStringLiteral("대표자주민번호는 13자리를 입력해야 합니다.")},
        {"no contact", [](StoreForm& f) { f.tel.clear(); }, {}, QStringLiteral("연락처는 반드시 입력 해야합니다.")},
        {"contact too long", [](StoreForm& f) { f.tel = QStringLiteral("0212345678901234"); }, {},
         QStringLiteral("연락처는 - 부호를 제외하고 15자리까지 입력됩니다.")},
        {"address of the wrong shape", [](StoreForm& f) { f.addrAllParam = QStringLiteral("서울") + S + QStringLiteral("강남"); },
         {}, QStringLiteral("주소가 잘못되었습니다.")},
        {"order store without VAN",
         [](StoreForm& f) {
             // Starts from an order store that is complete, so the card company is the only thing
             // missing. A delivery store is not asked for one.
             f = orderStore();
             f.vanCode = kNoVan;
         },
         {}, QStringLiteral("가맹점종류가 주문을 포함하며 카드밴사가 반드시 선택되야 합니다.")},
        {"order store without terminal",
         [](StoreForm& f) {
             f = orderStore();
             // A single blank counts as nothing entered, as it does for the master ID above.
             f.terminalId = QStringLiteral(" ");
         },
         {}, QStringLiteral("가맹점종류가 주문을 포함하며 터미널ID가 반드시 입력되야 합니다.")},
        {"no distributor", [](StoreForm& f) { f.hdCode.clear(); }, {}, QStringLiteral("총판은 반드시 선택해야 합니다.")},
        {"no branch", [](StoreForm& f) { f.brCode.clear(); }, {}, QStringLiteral("지사는 반드시 선택해야 합니다.")},
        {"맛집 without a kind",
         [](StoreForm& f) {
             f = orderStore();
             // No kind is ticked in the fixture, so turning mart off leaves the group without any
             // content.
             f.mart = false;
         },
         {}, QStringLiteral("맛집이 하나도 선택되지 않았습니다."), kBoxInfo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreForm f = deliveryStore();
        c.change(f);
        const Refusal r = storeSaveRefusal(f, c.rights.isEmpty() ? allRights() : c.rights);
        // Comparing the text, not just the fact of a refusal, catches a case stopped by an earlier
        // check than the one it is about.
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.category, c.category.isEmpty() ? kBoxError : c.category);
    }
}

// The counterpart of the refusals for a new store: the code set here lifts the ID check, the
// password and the register right together.
TEST(StoreRecord, StoredStoreKeepsItsPasswordAndSkipsTheIdCheck) {
    StoreForm f = deliveryStore();
    f.stCode = QStringLiteral("3000001");
    f.idChecked = false;
    f.masterPassword.clear();
    QString noRegister = allRights();
    // Without this right a new store is refused at the first check; changing a stored one does not
    // ask for it.
    noRegister[menuPositionOf(30301) - 1] = QLatin1Char('0');
    EXPECT_FALSE(storeSaveRefusal(f, noRegister));
    // The masked resident number of the list passes the save as it stands.
    f.residentRear = QStringLiteral("1******");
    EXPECT_FALSE(storeSaveRefusal(f, allRights()));
}

// Sending a request to the card company has stricter checks than saving, so a form that saves may
// still be refused here.
TEST(StoreRecord, CardTerminalRequest) {
    StoreForm f = deliveryStore();
    f.stCode = QStringLiteral("3000020");
    // 13 digits: within the save's limit of 15 and one over this request's limit of 12. The dashed
    // number set later has 11 digits, as dashes do not count.
    f.mobile = QStringLiteral("0101234567890");
    EXPECT_FALSE(storeSaveRefusal(f, allRights())) << "the save takes 13 digits";
    EXPECT_EQ(vanRequestRefusal(f).text, QStringLiteral("휴대폰번호는 - 부호를 제외하고 12자리까지 입력됩니다."));
    f.mobile = QStringLiteral("010-1234-5678");
    // The save accepts the masked number, but this request does not, because its body prints the
    // number in full.
    f.residentRear = QStringLiteral("1******");
    EXPECT_EQ(vanRequestRefusal(f).text, QStringLiteral("대표자주민번호는 13자리를 입력해야 합니다."));
    f.residentRear = QStringLiteral("1234567");
    EXPECT_FALSE(vanRequestRefusal(f));

    // The address as the screen shows it is passed in by the caller, and the body must take it
    // over unchanged, including the blank at its end.
    const QString shown = QStringLiteral("서울특별시 강남구 테헤란로 152 (역삼동 737, ) ");
    // The blanks around the branch name are trimmed before the title is put together.
    EXPECT_EQ(vanRequestTitle(QStringLiteral(" 강남지사 "), f), QStringLiteral("강남지사 행복치킨 카드등록요청"));
    const QString body = vanRequestBody(QStringLiteral("강남지사"), f, shown);
    EXPECT_TRUE(body.startsWith(QStringLiteral("지사명 : 강남지사<br><br> 1. 사업자번호 : 1234567890<br><br>")));
    EXPECT_TRUE(body.contains(QStringLiteral(" 4. 주민등록번호: 800101-1234567<br><br>")));
    EXPECT_TRUE(body.contains(QStringLiteral(" 7. 주소: ") + shown + QStringLiteral("<br><br>")));
    // Both numbers come out dashed, whether the form holds bare digits, as for 0212345678, or
    // dashes already, as for the mobile.
    EXPECT_TRUE(body.contains(QStringLiteral(" 8. 사업장 전화번호: 02-1234-5678<br><br> 9. 휴대폰번호 : 010-1234-5678")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("10. 이메일 : a@b.kr<br>(이메일은 세금계산서발급시 필요한 사항임)")));

    const ProcCall call = vanRequestCall(QStringLiteral("강남지사"), f, shown);
    const QString wire = call.requestText();
    EXPECT_TRUE(wire.contains(QStringLiteral("(?") + QStringLiteral(",?").repeated(14) + ")"));
    EXPECT_TRUE(wire.contains(QStringLiteral("3") + S + QStringLiteral("1") + S + QStringLiteral("강남지사 행복치킨 카드등록요청") + S));
    // Including the separators on both sides ties each code to a whole field, so neither a longer
    // value nor a different order would match.
    EXPECT_TRUE(wire.contains(S + QStringLiteral("dist42") + S + QStringLiteral("10001") + S + QStringLiteral("20001") + S +
                              QStringLiteral("3000020") + S + S + QStringLiteral("B0000") + S + QStringLiteral("N,") + S));
    EXPECT_FALSE(call.maskedRequestText().contains(QStringLiteral("1234567<"))) << "the resident number is not dumped";
}

TEST(StoreRecord, ReadingsOfAStoreRow) {
    // Opening hours are eight digits, four for each end. With only the first four there is an
    // opening hour, and the closing one falls back to 23.
    EXPECT_EQ(hourFromIndex(QStringLiteral("0900")), 9);
    EXPECT_EQ(hourToIndex(QStringLiteral("0900")), 23);
    // Too short to hold an hour, so it reads as 0. In the next line the second half, 2159, gives
    // 21.
    EXPECT_EQ(hourFromIndex(QStringLiteral("1")), 0);
    EXPECT_EQ(hourToIndex(QStringLiteral("10002159")), 21);
    const struct {
        const char* code;
        // Empty where the code is a number without an entry in the list, as 7 is. That differs
        // from index 0, which text that is no number falls back to.
        std::optional<int> index;
    } settlements[] = {{"7", std::nullopt}, {"35", 6}, {"0", 7}, {"x", 0}, {"10", 2}};
    for (const auto& s : settlements)
        EXPECT_EQ(settlementIndexOf(QString::fromLatin1(s.code)), s.index) << s.code;
    // An unknown status gives no index at all instead of passing for the first entry.
    EXPECT_EQ(statusIndexOf(QStringLiteral("X")), std::nullopt);
    EXPECT_EQ(statusIndexOf(QStringLiteral("E")), 2);
    // A store without a group reads as mart, the same as 01.
    EXPECT_TRUE(storeGroupOf(QString()).mart);
    EXPECT_TRUE(storeGroupOf(QStringLiteral("01")).mart);
    // Cut into two-digit codes, 0412 giving 04 and 12: the reverse of how the save joins the
    // ticked kinds.
    const StoreGroup tasty = storeGroupOf(QStringLiteral("0412"));
    EXPECT_FALSE(tasty.mart);
    EXPECT_EQ(tasty.kinds, (QStringList{QStringLiteral("04"), QStringLiteral("12")}));
    EXPECT_EQ(minutesText(QStringLiteral("0")), kNotUsed);
    EXPECT_EQ(minutesText(QStringLiteral("45")), QStringLiteral("45"));
    EXPECT_EQ(groupedAmountText(QStringLiteral("1234567")), QStringLiteral("1,234,567"));
    // Text that is not a number is shown as 0, so the field does not keep unreadable content.
    EXPECT_EQ(groupedAmountText(QStringLiteral("abc")), QStringLiteral("0"));
}

} // namespace
