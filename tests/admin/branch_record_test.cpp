// The branch editor's record without a window: the extra-settings value, the values of both
// branch requests, the save's checks, and the readings of a branch-list row.
#include "admin/branch_record.h"
#include "core/link/envelope.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "tests/support/field_sep.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace branch;

// Positions in the register request's values (the address is one value of nine fields).
enum {
    // The order is the contract here: each name stands for an index into the value list. kRatio5
    // is set to kRatio1 + 4 so the five ratios take indexes 17 to 21 and the names after them stay
    // in step. kRegisterCount comes out as 34, so a value added to the request needs its name at
    // the same place.
    kHd, kName, kDirect, kBizNo, kCeo, kEmail, kMobile, kTel, kFax, kCyber, kReserved1, kOperator, kStatus, kX, kY,
    kVan, kTerminal, kRatio1, kRatio5 = kRatio1 + 4, kDvrySurcharge, kReserved2, kAddress, kQuickSurcharge, kBank,
    kAccount, kOwner, kBizCon, kBizType, kAddFee, kRoad, kExtra, kRegisterCount
};

// A form that passes every save check, so a test spoils only what it is about. It leaves brCode
// empty, which makes it a new branch. The stray spaces and dashes are deliberate: they show which
// values are trimmed, which lose their dashes and which go out as typed.
BranchForm newBranch() {
    BranchForm f;
    f.hdCode = QStringLiteral("10001");
    f.brName = QStringLiteral(" 역삼지사 ");
    f.bizNo = QStringLiteral("123-45-67890");
    f.ceo = QStringLiteral(" 김지사 ");
    f.email = QStringLiteral("br@velmor.kr");
    f.mobile = QStringLiteral("010-1234-5678");
    f.tel = QStringLiteral("02-555-6666");
    f.operatorId = QStringLiteral("dist42");
    f.mapX = QStringLiteral("127.03");
    f.mapY = QStringLiteral("37.50");
    f.ratios = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                QStringLiteral("5")};
    // The two empty entries still count. Dropping them would shift the later address fields and
    // break the nine-field count once the detail is appended.
    f.addrAllParam = QStringList{QStringLiteral("서울특별시"), QStringLiteral("강남구"), QStringLiteral("역삼동"), {},
                                 QStringLiteral("737"), QStringLiteral("테헤란로"), QStringLiteral("152"), {}}
                         .join(S);
    f.addrDetail = QStringLiteral(" 3층 ");
    // The three bank values are sent only while this is set, as the noBank form shows.
    f.bankChosen = true;
    f.outBankCode = QStringLiteral("011");
    f.outAccount = QStringLiteral(" 302-1234 ");
    f.outOwner = QStringLiteral("김지사");
    f.bizCon = QStringLiteral("서비스");
    f.bizType = QStringLiteral("배달대행");
    f.addDeliveryCharge = QStringLiteral("500");
    f.bizName = QStringLiteral("상호");
    f.masterId = QStringLiteral("yeoksam32");
    f.masterPassword = QStringLiteral("pw1234");
    return f;
}

// Reduces a request to its texts in sending order, so a test can pick one by position or compare a
// run of them with mid.
QStringList texts(const RequestValues& values) {
    QStringList out;
    for (const store::RequestValue& v : values)
        out.append(v.text);
    return out;
}

// One character per menu right, '1' meaning granted. A test withdraws a right by overwriting its
// character with '0'.
QString allRights() { return QString(kMenuRightCount, QLatin1Char('1')); }

// The comma separates the fields of this value, so one typed inside the business name has to go: "
// 상,호 " becomes 상호. With near dispatch off, range and time are left out altogether. With it on,
// 800M and 3분 give 800 and 180 seconds.
TEST(BranchRecord, ExtraSettingsValue) {
    const struct {
        bool near;
        const char* range;
        const char* time;
        const char* value;
    } cases[] = {
        {false, "700M", "3분", "상호,N,"},
        {true, "500M", "30초", "상호,Y,500,30,"},
        {true, "800M", "3분", "상호,Y,800,180,"},
        {true, "1000M", "5분", "상호,Y,1000,300,"},
        {true, "300M", "초", "상호,Y,300,1,"},   // a time that cannot be read counts as 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(extraSettingsValue(QStringLiteral(" 상,호 "), c.near, QString::fromUtf8(c.range),
                                     QString::fromUtf8(c.time)),
                  QString::fromUtf8(c.value))
            << c.value;
}

// The editor shows whole minutes from 60 seconds up, so a stored time may come back changed: 90 is
// shown as 1분 and sent as 60.
TEST(BranchRecord, StoredDispatchTimeAndRoadFactorAsShownAndSentBack) {
    EXPECT_EQ(dispatchTimeText(QStringLiteral("90")), QStringLiteral("1분"));
    EXPECT_EQ(dispatchSeconds(dispatchTimeText(QStringLiteral("90"))), 60);
    EXPECT_EQ(dispatchTimeText(QStringLiteral("50")), QStringLiteral("50초"));
    // An unreadable stored time is shown as 30초, unlike the extra-settings value, where an
    // unreadable time counts as 1.
    EXPECT_EQ(dispatchTimeText(QStringLiteral("x")), QStringLiteral("30초"));
    EXPECT_EQ(roadFactorText(QStringLiteral("1")), QStringLiteral("1.0"));
    EXPECT_EQ(roadFactorText(QStringLiteral("1.2")), QStringLiteral("1.2"));
}

TEST(BranchRecord, ValuesOfTheRegisterRequest) {
    const BranchForm f = newBranch();
    const QStringList v = texts(branchSaveValues(f));
    // An assertion that ends the test, because the at calls below need every index to exist.
    ASSERT_EQ(v.size(), kRegisterCount);
    EXPECT_EQ(v.at(kHd), QStringLiteral("10001"));
    EXPECT_EQ(v.at(kName), QStringLiteral(" 역삼지사 ")) << "the name goes as typed";
    EXPECT_EQ(v.at(kDirect), QStringLiteral("N"));
    EXPECT_EQ(v.at(kBizNo), QStringLiteral("1234567890"));
    EXPECT_EQ(v.at(kCeo), QStringLiteral("김지사"));
    EXPECT_EQ(v.at(kMobile), QStringLiteral("01012345678"));
    EXPECT_EQ(v.at(kTel), QStringLiteral("025556666"));
    // The reserved values are sent empty rather than left out, since the positions after them
    // depend on their being there.
    EXPECT_TRUE(v.at(kReserved1).isEmpty());
    EXPECT_EQ(v.at(kOperator), QStringLiteral("dist42"));
    EXPECT_EQ(v.at(kStatus), QStringLiteral("Y"));
    EXPECT_EQ(v.at(kVan), QStringLiteral("99"));
    EXPECT_EQ(v.mid(kRatio1, 5), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(v.at(kDvrySurcharge), QStringLiteral("Y"));
    EXPECT_TRUE(v.at(kReserved2).isEmpty());
    // The detail is trimmed and joined as the ninth field, even though the form holds it apart
    // from the other eight.
    EXPECT_EQ(v.at(kAddress), f.addrAllParam + S + QStringLiteral("3층"));
    EXPECT_EQ(v.at(kAddress).split(S).size(), 9);
    EXPECT_EQ(v.at(kAccount), QStringLiteral(" 3021234 ")) << "dashes removed, not trimmed";
    EXPECT_EQ(v.at(kAddFee), QStringLiteral("500"));
    EXPECT_EQ(v.at(kRoad), QStringLiteral("1.3"));
    EXPECT_EQ(v.at(kExtra), QStringLiteral("상호,N,"));
    // The address adds eight separators of its own to the 34 values.
    EXPECT_TRUE(branchSaveCall(f).requestText().contains(QStringLiteral("SP_CSC_0304_V_20140306(") +
                                                         QStringList(46, QStringLiteral("?")).join(QLatin1Char(','))));

    // The form still holds bank code, account and owner, yet all three must go out empty. They
    // keep their places, so later positions do not move.
    BranchForm noBank = f;
    noBank.bankChosen = false;
    const QStringList w = texts(branchSaveValues(noBank));
    EXPECT_EQ(w.mid(kBank, 3), (QStringList{QString(), QString(), QString()}));
}

// A filled brCode selects this request. The branch code takes the distributor's place, and the
// registration number directly follows the name, with no direct flag between. The operator comes
// after the five ratios, at 19 instead of 11.
TEST(BranchRecord, ModifyRequestLeavesOutTheDistributorAndPlacesTheOperatorLate) {
    BranchForm f = newBranch();
    f.brCode = QStringLiteral("20005");
    // Index 1 is the stopped state, sent as S, where the untouched form sends Y.
    f.statusIndex = 1;
    f.nearDispatch = true;
    f.nearRange = QStringLiteral("1000M");
    f.nearTime = QStringLiteral("5분");
    const QStringList v = texts(branchSaveValues(f));
    ASSERT_EQ(v.size(), 32);
    EXPECT_EQ(v.at(0), QStringLiteral("20005"));
    EXPECT_EQ(v.at(1), QStringLiteral(" 역삼지사 "));
    EXPECT_EQ(v.at(2), QStringLiteral("1234567890"));
    EXPECT_EQ(v.at(9), QStringLiteral("S"));
    EXPECT_EQ(v.mid(14, 5), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(v.at(19), QStringLiteral("dist42"));
    EXPECT_TRUE(v.at(31).endsWith(QStringLiteral("Y,1000,300,")));
    // The 32 values with the eight separators inside the address make 40 fields, and the call text
    // carries four placeholders more, as it does for the register request with 42 and 46.
    EXPECT_TRUE(branchSaveCall(f).requestText().contains(QStringLiteral("SP_CSC_0306_V_20140306(") +
                                                         QStringList(44, QStringLiteral("?")).join(QLatin1Char(','))));
}

// Several cases break a later check as well, so the expected text also proves the order. Clearing
// password and ceo together must report the password for a new branch, while a stored branch skips
// that check and reports the ceo.
TEST(BranchRecord, SaveChecksRefuseInOrder) {
    QString noRegister = allRights();
    // menuPositionOf counts from 1 and string indexes from 0, hence the subtraction.
    noRegister[menuPositionOf(30101) - 1] = QLatin1Char('0');
    QString noModify = allRights();
    noModify[menuPositionOf(30102) - 1] = QLatin1Char('0');
    const auto stored = [](BranchForm& f) { f.brCode = QStringLiteral("20005"); };
    const struct {
        const char* name;
        std::function<void(BranchForm&)> change;
        // Empty stands for all rights, so only the cases about rights spell them out.
        QString rights;
        QString text;
        // Left out by most cases. Empty then means kBoxError; the missing-right refusals use
        // kBoxInfo.
        QString category;
    } cases[] = {
        {"no register right", [](BranchForm& f) { f.hdCode.clear(); }, noRegister,
         QStringLiteral("등록 권한이 없습니다."), kBoxInfo},
        {"no modify right", stored, noModify, QStringLiteral("수정 권한이 없습니다."), kBoxInfo},
        {"a stored branch needs no register right", [&](BranchForm& f) { stored(f); f.hdCode.clear(); }, noRegister,
         QStringLiteral("총판은 반드시 선택해야 합니다.")},
        {"no name", [](BranchForm& f) { f.brName = QStringLiteral("  "); }, {},
         QStringLiteral("지사명은 반드시 입력 해야합니다.")},
        {"no master id", [](BranchForm& f) { f.masterId.clear(); }, {},
         QStringLiteral("아이디는 반드시 입력 해야합니다.")},
        {"no password for a new branch", [](BranchForm& f) { f.masterPassword.clear(); f.ceo.clear(); }, {},
         QStringLiteral("비밀번호는 반드시 입력 해야합니다.")},
        {"a stored branch keeps its password", [&](BranchForm& f) { stored(f); f.masterPassword.clear(); f.ceo.clear(); },
         {}, QStringLiteral("대표자명은 반드시 입력 해야합니다.")},
        {"no registration number", [](BranchForm& f) { f.bizNo = QStringLiteral("--"); }, {},
         QStringLiteral("사업장번호는 반드시 입력 해야합니다.")},
        {"registration number too long", [](BranchForm& f) { f.bizNo = QStringLiteral("1234-5678-90123"); }, {},
         QStringLiteral("사업장번호는 - 부호를 제외하고 12자리까지 입력됩니다.")},
        {"no 업태", [](BranchForm& f) { f.bizCon.clear(); f.bizType.clear(); }, {},
         QStringLiteral("업태는 반드시 입력 해야합니다.")},
        {"no 업종", [](BranchForm& f) { f.bizType.clear(); f.email.clear(); }, {},
         QStringLiteral("업종은 반드시 입력 해야합니다.")},
        {"no e-mail", [](BranchForm& f) { f.email.clear(); }, {}, QStringLiteral("이메일은 반드시 입력 해야합니다.")},
        {"stopped direct branch",
         [](BranchForm& f) {
             // Neither setting is refused for being direct alone: the check after the loop shows
             // that a direct branch in use passes.
             f.direct = true;
             f.statusIndex = 1;
         },
         {}, QStringLiteral("대표지사는 상태를 사용외로 변경할 수 없습니다.")},
    };
    for (const auto& c : cases) {
        // A fresh form for each case, so no change carries over into the next.
        BranchForm f = newBranch();
        c.change(f);
        const Refusal r = branchSaveRefusal(f, c.rights.isEmpty() ? allRights() : c.rights);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.category, c.category.isEmpty() ? kBoxError : c.category) << c.name;
    }
    BranchForm direct = newBranch();
    direct.direct = true;
    EXPECT_FALSE(branchSaveRefusal(direct, allRights())) << "a direct branch in use passes";
}

TEST(BranchRecord, ReadingsOfABranchRow) {
    // Starts as 71 empty columns; only those the readings use are filled.
    QStringList row(71);
    row[2] = QStringLiteral("20001");
    row[18] = QStringLiteral("20001");
    const QStringList address = {"서울특별시", "강남구", "역삼동", "리", "737", "테헤란로", "152", "빌딩"};
    for (int i = 0; i < 8; ++i)
        row[41 + i] = address.at(i);
    // Fifteen ratios in three groups of five from column 24. Each holds its own offset, so group
    // 2, entry 0 must read 2 * 5 + 0 = 10.
    for (int i = 0; i < 15; ++i)
        row[24 + i] = QString::number(i);
    const WireRow wire(procSchema(u"SP_CSC_0331_V_20131205"), row);
    // A branch is direct when columns 2 and 18 hold the same code.
    EXPECT_TRUE(isDirectBranch(wire));
    row[18] = QStringLiteral("40001");
    // The same wire is read again after row has changed, so this holds only while WireRow reads
    // the list itself and not a copy.
    EXPECT_FALSE(isDirectBranch(wire));
    EXPECT_EQ(addressParamText(wire), address.join(S));
    // The shown address leaves out the road name and number, 테헤란로 and 152, which the parameter
    // text above keeps.
    EXPECT_EQ(addressShownText(wire), QStringLiteral("서울특별시 강남구 역삼동 리 737 빌딩"));
    EXPECT_EQ(ratiosOf(wire, 2)[0], QStringLiteral("10"));
    EXPECT_EQ(ratiosOf(wire, 0)[4], QStringLiteral("4"));
}

// The password is locked unless the account is the operator's own or the operator's level is
// strictly higher. Equal levels lock, so 32 against 32 is locked and 42 against 32 is not. An
// unreadable level counts as 10 on either side: it opens an account to a level 32 operator, but
// locks out an operator who has none.
TEST(BranchRecord, MasterPasswordLock) {
    const struct {
        const char* masterLevel;
        const char* masterId;
        const char* operatorLevel;
        const char* operatorId;
        bool locked;
    } cases[] = {
        {"32", "gangnam32", "32", "branch32", true},   // another branch master, same level
        {"32", "gangnam32", "42", "dist42", false},    // a distributor above it
        {"32", "branch32", "32", "branch32", false},   // the user's own account
        {"", "gangnam32", "32", "branch32", false},    // no level reads 10
        {"32", "gangnam32", "x", "someone", true},     // an operator level that is no number reads 10
    };
    for (const auto& c : cases)
        EXPECT_EQ(masterPasswordLocked(QString::fromLatin1(c.masterLevel), QString::fromLatin1(c.masterId),
                                       QString::fromLatin1(c.operatorLevel), QString::fromLatin1(c.operatorId)),
                  c.locked)
            << c.masterId << " by " << c.operatorId;
}

} // namespace
