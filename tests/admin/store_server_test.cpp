// The demo server's side of the store editor: what it refuses for the user logged in on the
// connection, whatever the editor would have let through on screen.
#include "admin/store_record.h"
#include "core/link/envelope.h"
#include "demo/server/db.h"
#include "tests/demo/demo_server_test.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests name the procedures themselves because they send values directly, without the editor's
// checks in between. kRegister goes with a form that has no store code and kModify with one that
// has.
const QString kRegister = QStringLiteral("SP_CSC_0313_V_20140306");
const QString kModify = QStringLiteral("SP_CSC_0315_V_20140306");
const QString kPassword = QStringLiteral("SP_CSC_0506_MOD_USR_PASS");
const QString kPutUser = QStringLiteral("SP_CSC_0501_PUT_USR_INFO");

// The values of the editor's request, joined as the request helper joins them.
QStringList valuesOf(const store::StoreForm& form) {
    // storeSaveRefusal is not asked here, so a form the editor would stop still reaches the
    // server.
    QStringList out;
    for (const store::RequestValue& v : store::storeSaveValues(form))
        out.append(v.text);
    return out;
}

// Without stCode the values have the register layout, with it the modify layout. The procedure
// called must match, as the two differ in count and order.
store::StoreForm aStore(const QString& brCode, const QString& stCode = {}) {
    store::StoreForm f;
    f.stCode = stCode;
    f.stName = QStringLiteral("서버가맹점");
    f.hdCode = QStringLiteral("10001");
    f.brCode = brCode;
    f.residentFront = QStringLiteral("800101");
    f.residentRear = QStringLiteral("1******");
    f.vanCode = QStringLiteral("03");
    // Characters that need escaping, to show that the stored memo comes out as it was typed.
    f.memo = QStringLiteral("<b>&");
    return f;
}

class StoreServerTest : public DemoServerTest {};

TEST_F(StoreServerTest, StoresAreRegisteredAndChangedOnlyInScope) {
    // This user's branch is 20001. The same form is refused for 20002 and accepted for 20001, so
    // only the branch decides.
    auto gangnam = as(QStringLiteral("branch32"));
    EXPECT_EQ(call(*gangnam, kRegister, valuesOf(aStore(QStringLiteral("20002")))).message,
              QStringLiteral("관리할 수 없는 지사입니다."));
    const PageInfo added = call(*gangnam, kRegister, valuesOf(aStore(QStringLiteral("20001"))));
    // Stops here on a refusal, since the new store's code is read from the first row of the
    // answer.
    ASSERT_EQ(added.code, QStringLiteral("1")) << added.message.toStdString();
    const QString code = added.rows.value(0).value(0);
    EXPECT_EQ(dbValue(QStringLiteral("SELECT memo FROM stores WHERE st_code = ?"), {code}), QStringLiteral("<b>&"))
        << "the memo is kept as typed";

    // The form names the user's own branch, yet 3000007 is refused: naming a permitted branch does
    // not bring another store into scope.
    EXPECT_EQ(call(*gangnam, kModify, valuesOf(aStore(QStringLiteral("20001"), QStringLiteral("3000007")))).message,
              QStringLiteral("수정할 수 없는 가맹점입니다."));

    // Without the register right nothing is registered.
    dbRun(QStringLiteral("UPDATE users SET rights = replace(rights, '0303011', '0303010') WHERE user_id = 'branch32'"));
    EXPECT_EQ(call(*gangnam, kRegister, valuesOf(aStore(QStringLiteral("20001")))).code, QStringLiteral("-6"));
}

TEST_F(StoreServerTest, MasterAccountsOnlyWhereTheStoreHasNoneAndInScope) {
    auto dist = as(QStringLiteral("dist42"));
    // 3000001 has its master already.
    const QStringList second{QStringLiteral("second22"), QStringLiteral("pw1"), {}, QStringLiteral("10001"),
                             QStringLiteral("20001"), QStringLiteral("3000001"), QStringLiteral("22"),
                             QStringLiteral("0"), {}, QStringLiteral("dist42"), QStringLiteral("Y"), {}, {}, {}};
    // The distributor and the branch are right for this user; what stands in the way is the master
    // the store already has.
    EXPECT_EQ(call(*dist, kPutUser, second).message, QStringLiteral("MASTER 는 저장 할 수 없습니다."));

    // Another distributor's user cannot rewrite this store master's password.
    auto other = as(QStringLiteral("hanbit30"));
    // The same four values are sent over three connections. The last one names hanbit30
    // throughout, yet the outcome differs, so the server goes by the user logged in and not by the
    // name in the request.
    const QStringList rewrite{QStringLiteral("store22"), QStringLiteral("stolen1"), QStringLiteral("22"),
                              QStringLiteral("hanbit30")};
    EXPECT_EQ(call(*other, kPassword, rewrite).message, QStringLiteral("비밀번호를 변경할 수 없는 사용자입니다."));
    // A store user below the master cannot either.
    auto storeUser = as(QStringLiteral("store20"));
    EXPECT_NE(call(*storeUser, kPassword, rewrite).code, QStringLiteral("1"));
    EXPECT_EQ(call(*dist, kPassword, rewrite).code, QStringLiteral("1"));
    // A new login with the changed password shows that the one accepted change was really stored.
    PlainLink login;
    ASSERT_TRUE(login.connectTo(server.port()));
    EXPECT_EQ(logIn(login, QStringLiteral("store22"), QStringLiteral("stolen1")).code, QStringLiteral("1"));
}

TEST_F(StoreServerTest, WithoutAFieldsRightTheStoredValueStays) {
    // Turns off the flags of menus 030310 and 030303 before the user logs in.
    dbRun(QStringLiteral("UPDATE users SET rights = replace(replace(rights, '0303101', '0303100'), '0303031', "
                         "'0303030') WHERE user_id = 'dist42'"));
    auto dist = as(QStringLiteral("dist42"));
    const QString before = dbValue(QStringLiteral("SELECT use_yn || fee_dlv_won FROM stores WHERE st_code = '3000003'"));
    store::StoreForm f = aStore(QStringLiteral("20001"), QStringLiteral("3000003"));
    f.statusIndex = 2;
    // Both this fee and the status above differ from what may be changed, and both are sent.
    f.deliveryOneMoney = QStringLiteral("9999");
    const PageInfo changed = call(*dist, kModify, valuesOf(f));
    ASSERT_EQ(changed.code, QStringLiteral("1")) << changed.message.toStdString();
    // The request as a whole succeeds: the fields without a right are passed over silently, while
    // the name below is changed.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT use_yn || fee_dlv_won FROM stores WHERE st_code = '3000003'")), before);
    EXPECT_EQ(dbValue(QStringLiteral("SELECT name FROM stores WHERE st_code = '3000003'")), QStringLiteral("서버가맹점"));
    EXPECT_NE(dbValue(QStringLiteral("SELECT resident_no FROM stores WHERE st_code = '3000003'")),
              QStringLiteral("8001011******"))
        << "a masked number keeps the stored one";
}

} // namespace
