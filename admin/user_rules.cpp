#include "admin/user_rules.h"

#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/utilbox_text.h"

#include <QDate>

int userLevelPosition(int levelCode) { return int(kUserLevelCodes.indexOf(levelCode)); }

QString userInitPassword() { return QStringLiteral(VELMOR_USER_INIT_PASSWORD); }

bool isMasterLevel(int levelCode) { return levelCode == 22 || levelCode == 32 || levelCode == 42; }

bool levelHasBranch(int levelPosition) {
    if (levelPosition < 0 || levelPosition >= kUserLevelCodes.size())
        return true;
    const int code = kUserLevelCodes.at(levelPosition);
    return code < 40 || code > 42;
}

QString userLevelRefusal(const QString& operatorType, const QString& chosenLevel, UserSaveKind kind) {
    const int chosen = UserLevel(chosenLevel, 0);
    // A level that is not a number counts low for the distributor rule and as a counsellor
    // for the height rule: either way it registers no one above it.
    const int own = UserLevel(operatorType, 20);
    const bool distributorOrSystem = (own >= 40 && own <= 42) || (own >= 70 && own <= 71);
    if (!distributorOrSystem && chosen == 40)
        return QStringLiteral("총판사용자는 등록할 수 없습니다.");
    if (kind == UserSaveKind::NewUser && isMasterLevel(chosen))
        return QStringLiteral("MASTER 는 저장 할 수 없습니다.");
    if (chosen > UserLevel(operatorType, 10))
        return QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다.");
    return {};
}

bool userChangeRefused(const QString& operatorType, const QString& targetType) {
    const int target = UserLevel(targetType, 10);
    const int own = UserLevel(operatorType, 10);
    return target > own || (target == own && isMasterLevel(target));
}

bool userPasswordLocked(const QString& operatorType, const QString& operatorId, const QString& targetType,
                        const QString& targetId) {
    const int target = UserLevel(targetType, 10);
    const bool storeUser = userLevelPosition(target) >= kFirstStoreLevelPosition;
    return target >= UserLevel(operatorType, 10) && !storeUser && targetId != operatorId;
}

namespace {

bool hasRight(const QString& rights, int code) {
    const int position = menuPositionOf(code);
    return position > 0 && position <= rights.size() && rights.at(position - 1) == QLatin1Char('1');
}

UserSaveCheck refused(const QString& text, const QString& category = kBoxError) {
    UserSaveCheck c;
    c.refusal = text;
    c.category = category;
    return c;
}

} // namespace

UserSaveCheck checkUserSave(const UserForm& form, const QString& operatorType, const QString& rights) {
    if (form.newUser && !hasRight(rights, 50101))
        return refused(QStringLiteral("등록 권한이 없습니다."), kBoxInfo);
    if (!form.newUser && !hasRight(rights, 50102))
        return refused(QStringLiteral("수정 권한이 없습니다."), kBoxInfo);
    if (form.newUser && !form.idChecked)
        return refused(QStringLiteral("아이디를 중복체크 해야합니다."));
    if (form.id.trimmed().isEmpty())
        return refused(QStringLiteral("아이디는 반드시 입력 해야합니다."));
    // A change leaves the password empty to keep the stored one.
    if (form.newUser && form.password.trimmed().isEmpty())
        return refused(QStringLiteral("비밀번호는 반드시 입력 해야합니다."));
    QString tel = form.tel;
    tel.remove(QLatin1Char('-'));
    if (tel.isEmpty())
        return refused(QStringLiteral("관리자단말기번호는 반드시 입력 해야합니다."));
    if (tel.size() >= 16)
        return refused(QStringLiteral("관리자단말기번호는 - 부호를 제외하고 15자리까지 입력됩니다."));
    if (form.hdCode.isEmpty())
        return refused(QStringLiteral("총판은 반드시 선택 해야합니다."));
    // Without a level chosen the branch is asked for as before; a distributor's level has none.
    if (form.brCode.isEmpty() && levelHasBranch(form.levelPosition))
        return refused(QStringLiteral("지사는 반드시 선택 해야합니다."));
    if (form.levelPosition >= kFirstStoreLevelPosition && form.stCode.isEmpty())
        return refused(QStringLiteral("가맹점은 반드시 선택 해야합니다."));
    if (form.levelPosition < 0 || form.levelPosition >= kUserLevelCodes.size())
        return refused(QStringLiteral("사용자레벨은 반드시 선택 해야합니다."));
    const QString level = QString::number(kUserLevelCodes.at(form.levelPosition));
    const QString levelRefusal =
        userLevelRefusal(operatorType, level, form.newUser ? UserSaveKind::NewUser : UserSaveKind::Change);
    if (!levelRefusal.isEmpty())
        return refused(levelRefusal);
    // A change also weighs the user as it stands: nobody changes a user above their own level
    // (a branch administrator its master), nor a master of their own level, unless it is their
    // own account. A colleague of the same level is changed with its password locked.
    if (!form.newUser && !form.ownAccount && userChangeRefused(operatorType, form.loadedLevel))
        return refused(QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다."));
    UserSaveCheck ok;
    if (form.leaving) {
        ok.leavingDate = Date10to8(form.leavingDate);
        if (!QDate::fromString(ok.leavingDate, QStringLiteral("yyyyMMdd")).isValid())
            return refused(QStringLiteral("퇴사일자가 잘못되었습니다."));
    }
    ok.tel = tel;
    return ok;
}
