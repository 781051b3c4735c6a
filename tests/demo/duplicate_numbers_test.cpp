// Numbers the demo server keeps unique, whatever the editors checked before sending: a rider's
// staff number within its branch, a store's business number and telephone, a representative
// number that is a store's telephone, and a customer's telephone within its store. Numbers are
// compared as their digits, written with dashes or without; each refusal names its cause and
// leaves the tables as they were, and the same save passes where the number is free.
#include "core/link/frame.h"
#include "demo/server/demo_org.h"
#include "tests/demo/demo_server_test.h"
#include "tests/support/schema_order_call.h"

#include <functional>

namespace {

// A rider's save (register 0404, change 0405) with the fields both carry.
ProcCall riderSave(const QString& proc, const QString& brCode, const QString& staffNo, const QString& handset) {
    // Fields are set by name on a call whose values all start empty, so whatever is not set here
    // or by the caller goes out empty.
    return callWithEmptyValues(proc)
        .set(u"handset", handset)
        .set(u"hdCode", demo_org::kHd1)
        .set(u"brCode", brCode)
        .set(u"riderName", QStringLiteral("새기사"))
        .set(u"staffNo", staffNo)
        .set(u"grade", QStringLiteral("0"))
        .set(u"lockMinutes", QStringLiteral("10"))
        .set(u"simultaneousDispatches", QStringLiteral("1"))
        .set(u"cardTerminal", QStringLiteral("0"))
        .set(u"moneyBlock", QStringLiteral("150000,,,,0,"));
}

ProcCall newRider(const QString& brCode, const QString& staffNo, const QString& handset) {
    // Branch, staff number and handset are the values that vary; the rest is the same in every
    // registration, so two cases differ just in what they are about.
    return riderSave(QStringLiteral("SP_CSC_0404_V_20140324"), brCode, staffNo, handset);
}

// A store's save (register 0313, change 0315) with the fields both carry.
ProcCall storeSave(const QString& proc, const QString& bizNo, const QString& tel) {
    // The branch is fixed to kBrGangnam for registrations and changes alike; the two numbers under
    // test come from the caller.
    return callWithEmptyValues(proc)
        .set(u"stName", QStringLiteral("새가맹점"))
        .set(u"bizNo", bizNo)
        .set(u"tel", tel)
        .set(u"orderStore", QStringLiteral("N"))
        .set(u"deliveryStore", QStringLiteral("Y"))
        .set(u"daysOff", QStringLiteral("1111111"))
        .set(u"brCode", demo_org::kBrGangnam);
}

ProcCall newStore(const QString& bizNo, const QString& tel) {
    // The registration adds hdCode to the shared fields, where a change adds the store's code and
    // status instead.
    return storeSave(QStringLiteral("SP_CSC_0313_V_20140306"), bizNo, tel).set(u"hdCode", demo_org::kHd1);
}

ProcCall branchNumber(const QString& tel) {
    // The values are given by position here, in the schema's order, so their order matters and the
    // empty one has to keep its place.
    return callInSchemaOrder(QStringLiteral("SP_CSC_0307_PUT_BR_TEL_INFO"),
                             {demo_org::kBrGangnam, tel, QStringLiteral("01"), QStringLiteral("branch32"), QString(),
                              QStringLiteral("대표")});
}

ProcCall storeNumber(const QString& stCode, const QString& tel) {
    // The same shape as branchNumber with a store's code in front, so one telephone can be tried
    // as the number of different stores.
    return callInSchemaOrder(QStringLiteral("SP_CSC_0316_PUT_ST_TEL_INFO"),
                             {stCode, tel, QStringLiteral("02"), QStringLiteral("branch32"), QString(),
                              QStringLiteral("대표")});
}

// A branch's save (register 0304, change 0306) with the fields both need.
ProcCall branchSave(const QString& proc, const QString& bizNo) {
    // Business number and procedure are the caller's; an empty business number is a valid argument
    // and stands for a branch without one.
    return callWithEmptyValues(proc)
        .set(u"brName", QStringLiteral("새지사"))
        .set(u"bizNo", bizNo)
        .set(u"status", QStringLiteral("Y"))
        .set(u"branchExtras", QStringLiteral("상호,N,"));
}

ProcCall newBranch(const QString& bizNo) {
    return branchSave(QStringLiteral("SP_CSC_0304_V_20140306"), bizNo).set(u"hdCode", demo_org::kHd1);
}

ProcCall newCustomer(const QString& stCode, const QString& tel) {
    // The branch stays kBrGangnam whichever store is given, so a case that changes the store
    // changes nothing else.
    return callWithEmptyValues(QStringLiteral("SP_CSC_0601_V_20130923"))
        .set(u"hdCode", demo_org::kHd1)
        .set(u"brCode", demo_org::kBrGangnam)
        .set(u"custName", QStringLiteral("새고객"))
        .set(u"custKind", QStringLiteral("01"))
        .set(u"grade", QStringLiteral("03"))
        .set(u"telephone", tel)
        .set(u"smsConsent", QStringLiteral("Y"))
        .set(u"sex", QStringLiteral("M"))
        .set(u"ageBand", QStringLiteral("0"))
        .set(u"userKind", QStringLiteral("1"))
        .set(u"stCode", stCode);
}

// Runs tables of saves against one server. The cases of a test share its database, so a save that
// passes leaves a row the later cases meet, and their order is part of the test.
class DuplicateNumbers : public DemoServerTest {
protected:
    // The call is held ready built: a whole array of cases is made before the first is sent, so a
    // number looked up in the database while building it is the one from before any save.
    struct Case {
        const char* name;
        ProcCall call;
        const char* refusal;   // empty: the save passes
        const char* table;     // whose rows a refusal leaves as they were
    };
    // Sends one save and compares the table's row count before and after. A passing save must
    // answer "1" and add exactly one row; a refused one must answer another code with exactly the
    // expected message and leave the count alone.
    void expect(PlainLink& link, const Case& c) {
        SCOPED_TRACE(c.name);
        // The table name is put into the text because an SQL parameter can stand for a value but
        // not for a table.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table));
        const QString before = dbValue(count);
        const PageInfo page = send(link, c.call);
        if (*c.refusal == '\0') {
            EXPECT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
            // One row more, not merely a changed table: a save that answered "1" without
            // inserting, or that inserted twice, fails here.
            EXPECT_EQ(dbValue(count).toInt(), before.toInt() + 1);
            return;
        }
        // Which failure code comes back is left open; the message below tells a refusal for the
        // expected cause from one for some other reason.
        EXPECT_NE(page.code, QStringLiteral("1"));
        EXPECT_EQ(page.message, QString::fromUtf8(c.refusal));
        EXPECT_EQ(dbValue(count), before);
    }
};

TEST_F(DuplicateNumbers, ARidersStaffNumberIsOneRidersInItsBranch) {
    const QString taken = dbValue(QStringLiteral("SELECT staff_no FROM riders WHERE br_code = ? AND staff_no <> '' "
                                                 "ORDER BY rider_code LIMIT 1"),
                                  {demo_org::kBrGangnam});
    // An empty number would turn the refusal cases into the "no staff number" case, which is
    // expected to pass.
    ASSERT_FALSE(taken.isEmpty());
    // "0-01" is the staff number "001" written with a dash.
    const QString takenDashed = taken.left(1) + QLatin1Char('-') + taken.mid(1);
    auto link = as(QStringLiteral("dist40"));
    // The editor's own check says so, but only as advice; the save is refused all the same.
    for (const QString& asked : {taken, takenDashed})
        EXPECT_EQ(send(*link, callInSchemaOrder(QStringLiteral("SP_CSC_0408_GET_WK_NUM_CHECK"),
                                                {asked, demo_org::kBrGangnam}))
                      .message,
                  QStringLiteral("이미 사용중인 사번입니다."))
            << asked.toStdString();
    // Used by three cases in turn: free in the first branch, still free in the second, then
    // refused in the first because the earlier case has registered it there.
    const QString fresh = QStringLiteral("S-DUP-9");
    // Each case has a handset of its own, so a repeated handset cannot be what decides the
    // outcome. The cases without a number come in twos and more to show that empty numbers do not
    // count as equal to each other.
    const Case cases[] = {
        {"a seeded rider's number of the branch", newRider(demo_org::kBrGangnam, taken, QStringLiteral("01099990001")),
         "이미 사용중인 사번입니다.", "riders"},
        {"that number written with a dash", newRider(demo_org::kBrGangnam, takenDashed, QStringLiteral("01099990007")),
         "이미 사용중인 사번입니다.", "riders"},
        {"a free number", newRider(demo_org::kBrGangnam, fresh, QStringLiteral("01099990002")), "", "riders"},
        {"the same number in another branch", newRider(demo_org::kBrSeocho, fresh, QStringLiteral("01099990003")), "",
         "riders"},
        {"the number again in the branch", newRider(demo_org::kBrGangnam, fresh, QStringLiteral("01099990004")),
         "이미 사용중인 사번입니다.", "riders"},
        {"no staff number", newRider(demo_org::kBrGangnam, QString(), QStringLiteral("01099990005")), "", "riders"},
        {"no staff number again", newRider(demo_org::kBrGangnam, QString(), QStringLiteral("01099990006")), "", "riders"},
        {"a dash alone, no number either", newRider(demo_org::kBrGangnam, QStringLiteral("-"), QStringLiteral("01099990008")),
         "", "riders"},
    };
    for (const Case& c : cases)
        expect(*link, c);

    // A change to another rider's number is refused; a rider keeps its own.
    const QStringList rider = dbRows(QStringLiteral("SELECT rider_code, handset FROM riders WHERE br_code = ? AND "
                                                    "staff_no <> ? ORDER BY rider_code LIMIT 1"),
                                     {demo_org::kBrGangnam, taken})
                                  .value(0);
    // Sends the rider's own code and handset back with the given staff number, so the number is
    // the one thing put to the test. The rider was picked with a number other than the taken one,
    // or the change would merely keep its own.
    const auto asChange = [&](const QString& staffNo) {
        return riderSave(QStringLiteral("SP_CSC_0405_V_20140324"), demo_org::kBrGangnam, staffNo, rider.value(1))
            .set(u"riderCode", rider.value(0))
            .set(u"status", QStringLiteral("1"));
    };
    for (const QString& other : {taken, takenDashed})
        EXPECT_EQ(send(*link, asChange(other)).message, QStringLiteral("이미 사용중인 사번입니다.")) << other.toStdString();
    // The message alone would not show that nothing was written, so the stored number is read back
    // after both refusals.
    EXPECT_NE(dbValue(QStringLiteral("SELECT staff_no FROM riders WHERE rider_code = ?"), {rider.value(0)}), taken);
    // The same change with a free number passes, which shows that the refusals above came from the
    // number and not from the other fields.
    EXPECT_EQ(send(*link, asChange(QStringLiteral("S-NEW-1"))).code, QStringLiteral("1"));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT staff_no FROM riders WHERE rider_code = ?"), {rider.value(0)}),
              QStringLiteral("S-NEW-1"));
}

TEST_F(DuplicateNumbers, AStoreTakesNoOtherStoresBusinessNumberOrTelephoneAndNoBranchTakesAStoresNumber) {
    const QStringList store =
        dbRows(QStringLiteral("SELECT biz_no, tel FROM stores WHERE st_code = ?"), {demo_org::kStore1}).value(0);
    // Without a dash in the stored number, the bare and the formatted case would send the same
    // text and the comparison by digits would go untested.
    ASSERT_TRUE(store.value(0).contains(QLatin1Char('-'))) << "stored formatted: " << store.value(0).toStdString();
    ASSERT_TRUE(store.value(1).contains(QLatin1Char('-'))) << "stored formatted: " << store.value(1).toStdString();
    // Removing works in place, so it is done on a copy; the formatted original is still needed for
    // the cases below.
    const QString bizDigits = QString(store.value(0)).remove(QLatin1Char('-'));
    const QString telDigits = QString(store.value(1)).remove(QLatin1Char('-'));
    auto link = as(QStringLiteral("branch32"));
    // The refused registrations pair one taken number with one that is free, so each message can
    // have just one cause. The free pair, 9999999999 and 0299990001, is then registered together,
    // which also shows that the refusals before it did not use the numbers up. The last two cases
    // send the same telephone and differ in the store: refused for 3000002, accepted for the store
    // that holds it.
    const Case cases[] = {
        {"another store's business number, bare", newStore(bizDigits, QStringLiteral("0299990001")),
         "다른 가맹점이 사용하는 사업자등록번호입니다.", "stores"},
        {"another store's business number, formatted", newStore(store.value(0), QStringLiteral("0299990001")),
         "다른 가맹점이 사용하는 사업자등록번호입니다.", "stores"},
        {"another store's telephone, bare", newStore(QStringLiteral("9999999999"), telDigits),
         "다른 가맹점이나 지사가 사용하는 전화번호입니다.", "stores"},
        {"a branch's representative number",
         newStore(QStringLiteral("9999999999"),
                  dbValue(QStringLiteral("SELECT tel FROM branch_tels WHERE br_code = ? LIMIT 1"), {demo_org::kBrGangnam})),
         "다른 가맹점이나 지사가 사용하는 전화번호입니다.", "stores"},
        {"numbers nobody holds", newStore(QStringLiteral("9999999999"), QStringLiteral("0299990001")), "", "stores"},
        {"a store's telephone as a branch's number", branchNumber(telDigits), "가맹점 전화번호로 사용중인 번호입니다.",
         "branch_tels"},
        {"a store's telephone as another store's number", storeNumber(QStringLiteral("3000002"), telDigits),
         "가맹점 전화번호로 사용중인 번호입니다.", "store_tels"},
        {"a store's telephone as its own number", storeNumber(demo_org::kStore1, telDigits), "", "store_tels"},
    };
    for (const Case& c : cases)
        expect(*link, c);

    // A change that keeps the store's numbers passes; one that takes another's is refused.
    const auto change = [&](const QString& bizNo, const QString& tel) {
        // Always changes store 3000002, so kStore1's numbers are another store's to it.
        return storeSave(QStringLiteral("SP_CSC_0315_V_20140306"), bizNo, tel)
            .set(u"stCode", QStringLiteral("3000002"))
            .set(u"status", QStringLiteral("Y"));
    };
    // Read before the changes, to serve both as the numbers to keep and as the row to compare with
    // after the refusals.
    const QStringList own =
        dbRows(QStringLiteral("SELECT biz_no, tel FROM stores WHERE st_code = '3000002'")).value(0);
    EXPECT_EQ(send(*link, change(bizDigits, own.value(1))).message,
              QStringLiteral("다른 가맹점이 사용하는 사업자등록번호입니다."));
    // Here the business number is the store's own and the telephone is taken, the reverse of the
    // change before, so each check is reached by itself.
    EXPECT_EQ(send(*link, change(own.value(0), store.value(1))).message,
              QStringLiteral("다른 가맹점이나 지사가 사용하는 전화번호입니다."));
    // Both columns are compared at once: a refusal for one number must not have stored the other.
    EXPECT_EQ(dbRows(QStringLiteral("SELECT biz_no, tel FROM stores WHERE st_code = '3000002'")).value(0), own);
    EXPECT_EQ(send(*link, change(own.value(0), own.value(1))).code, QStringLiteral("1"));
}

// As a store's: a branch takes no other branch's business number, bare or formatted, whether
// registered or changed; a change that keeps its own passes.
TEST_F(DuplicateNumbers, ABranchTakesNoOtherBranchsBusinessNumber) {
    // Gives the branch a known number, stored with dashes, so that the bare 1208112345 below
    // matches it by digits and not by text. The code goes in through arg because dbRun takes no
    // parameters.
    dbRun(QStringLiteral("UPDATE branches SET biz_no = '120-81-12345' WHERE br_code = '%1'").arg(demo_org::kBrGangnam));
    auto link = as(QStringLiteral("dist40"));
    // The two registrations without a number both pass, so an empty business number is not held by
    // the first branch that has none. The changes after the loop rely on kBrGangnam still holding
    // 120-81-12345.
    const Case cases[] = {
        {"another branch's business number, bare", newBranch(QStringLiteral("1208112345")),
         "다른 지사가 사용하는 사업자등록번호입니다.", "branches"},
        {"another branch's business number, formatted", newBranch(QStringLiteral("120-81-12345")),
         "다른 지사가 사용하는 사업자등록번호입니다.", "branches"},
        {"a number nobody holds", newBranch(QStringLiteral("2208154321")), "", "branches"},
        {"no number", newBranch(QString()), "", "branches"},
        {"no number again", newBranch(QString()), "", "branches"},
    };
    for (const Case& c : cases)
        expect(*link, c);

    // Changes kBrSeocho, a branch other than the one given the known number above.
    const auto change = [&](const QString& bizNo) {
        return branchSave(QStringLiteral("SP_CSC_0306_V_20140306"), bizNo).set(u"brCode", demo_org::kBrSeocho);
    };
    const QString own = dbValue(QStringLiteral("SELECT biz_no FROM branches WHERE br_code = ?"), {demo_org::kBrSeocho});
    EXPECT_EQ(send(*link, change(QStringLiteral("1208112345"))).message,
              QStringLiteral("다른 지사가 사용하는 사업자등록번호입니다."));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT biz_no FROM branches WHERE br_code = ?"), {demo_org::kBrSeocho}), own);
    // Saving the number just read back must not collide with the branch's own row.
    EXPECT_EQ(send(*link, change(own)).code, QStringLiteral("1"));
    // A new free number passes too, so the refusal above was for the number taken and not for
    // changing a number at all.
    EXPECT_EQ(send(*link, change(QStringLiteral("3308100001"))).code, QStringLiteral("1"));
}

// Two rules with two messages: the text has to be a telephone number at all, and it has to be new
// among the store's customers. The same telephone in another store is accepted.
TEST_F(DuplicateNumbers, ACustomersTelephoneIsOneToCallAndOneCustomersInItsStore) {
    const QString taken = dbValue(QStringLiteral("SELECT tel1 FROM customers WHERE st_code = ? AND tel1 <> '' "
                                                 "ORDER BY cust_no LIMIT 1"),
                                  {demo_org::kStore1});
    // The slices below cut 3, 4 and the rest, so a shorter number would leave the last group short
    // or empty.
    ASSERT_GE(taken.size(), 10) << taken.toStdString();
    // 01012345678 becomes 010-1234-5678, and a number of ten digits ends in a group of three.
    const QString dashed = taken.left(3) + QLatin1Char('-') + taken.mid(3, 4) + QLatin1Char('-') + taken.mid(7);
    auto link = as(QStringLiteral("branch30"));
    // The first two fail on their form, one by being too short and one by a letter among the
    // digits. The last two are well formed with eleven and ten digits, so neither length is
    // refused.
    const Case cases[] = {
        {"010", newCustomer(demo_org::kStore1, QStringLiteral("010")), "고객 전화번호가 올바른 전화번호가 아닙니다.",
         "customers"},
        {"not a number", newCustomer(demo_org::kStore1, QStringLiteral("0212a45678")),
         "고객 전화번호가 올바른 전화번호가 아닙니다.", "customers"},
        {"another customer's of the store", newCustomer(demo_org::kStore1, taken),
         "같은 전화번호의 고객이 이미 등록되어 있습니다.", "customers"},
        {"the same with dashes", newCustomer(demo_org::kStore1, dashed), "같은 전화번호의 고객이 이미 등록되어 있습니다.",
         "customers"},
        {"the same number in another store", newCustomer(QStringLiteral("3000002"), taken), "", "customers"},
        {"a new number", newCustomer(demo_org::kStore1, QStringLiteral("01099990001")), "", "customers"},
        {"a Seoul number", newCustomer(demo_org::kStore1, QStringLiteral("0299887766")), "", "customers"},
    };
    for (const Case& c : cases)
        expect(*link, c);
}

} // namespace
