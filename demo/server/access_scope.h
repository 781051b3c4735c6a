#pragma once
// What the user logged in on a connection may reach: its level, the distributors, branches
// and stores in its scope, and its menu rights. Every handler asks here, never the codes a
// call carries, because the client only hides what a real server must refuse.
#include "demo/server/db.h"
#include "demo/server/handler_registry.h"
#include "demo/server/menu_table.h"

#include <optional>

// The 96 menu flags of a stored rights text, placed by the server's own code-to-position
// table; a menu the text does not name is not granted.
QString menuFlagsOf(const QString& rightsText);

class AccessScope {
public:
    AccessScope(Db& db, const ServerSession& session) : db_(db), session_(session) {}

    // How far a level reaches: the download's rule, the one every area follows.
    enum class Reach {
        Nothing,      // not logged in, or a level without a scope
        Everything,   // system levels (70 and above)
        Distributor,  // 40 to 42: the branches of the user's distributor
        Branch,       // 30 to 32: the user's own branch
        Stores,       // 20 to 22: the stores listed for the user in user_stores
        CallCentre,   // 10: the branches of the counsellor's call centre
    };

    bool loggedIn() const { return !session_.userId.isEmpty(); }
    const ServerSession& session() const { return session_; }
    Db& db() const { return db_; }
    const QString& userId() const { return session_.userId; }
    int level() const { return session_.userType.toInt(); }
    Reach reach() const;

    // A condition with its parameters, in the order of its "?".
    struct Condition {
        QString sql;
        QStringList params;
    };
    // On alias.br_code: the branches in scope (for store levels, the branches of its stores).
    Condition branchCondition(const QString& alias) const;
    // On alias.st_code and alias.br_code: the stores in scope.
    Condition storeCondition(const QString& alias) const;
    // What the conditions above reach, as text: equal for two sessions exactly when they reach
    // the same offices (the counsellors of one call centre, the users of one branch). A store
    // user's stores are listed per user, so its text names the user.
    QString reachKey() const;

    bool mayUseDistributor(const QString& hdCode) const;
    bool mayUseBranch(const QString& brCode) const;
    bool mayUseStore(const QString& stCode) const;
    // Read from the rights text stored for the user now, so a change applies at once.
    bool hasMenu(int menuCode) const;
    // The same for each code, from one read of the rights text.
    QList<bool> hasMenus(std::initializer_list<int> menuCodes) const;

    // The answer that refuses a call the rule does not let this session make; a session
    // whose user has been revoked since its login is refused every call that needs a login.
    // loginFrame: the call came in a login frame, the only one a login is answered in.
    std::optional<ProcReply> refusal(const AccessRule& rule, bool loginFrame = false) const;

    static ProcReply notLoggedIn();
    static ProcReply revoked();
    // The answer to a call that names a store or a branch this session may not reach, the same
    // whichever screen's call it is.
    static ProcReply storeOutOfReach();
    static ProcReply branchOutOfReach();

private:
    // The refusal of a logged-in session whose user is revoked or lacks the menu (0: none needed).
    std::optional<ProcReply> userRefusal(int menuCode) const;
    // The user's row as stored: whether it is active, its rights text and its call centre.
    struct UserRow {
        bool found = false;
        QString useYn, rights, ccCode;
    };
    // A call asks it for its access check, its share key and the masking of its rows: read once,
    // and again only after this connection wrote anything (a handler that changed the user) or
    // for another user (a login). Another connection's write meanwhile is one that came a
    // moment later.
    const UserRow& userRow() const;

    Db& db_;
    const ServerSession& session_;
    mutable UserRow userRow_;
    mutable QString userRowOf_;
    mutable qint64 userRowAt_ = -1;   // the connection's changes when it was read
};
