#include "demo/web_server/demo_db_accounts.h"

#include "demo/server/db.h"
#include "demo/server/password_hash.h"

NoticeAccounts demoDatabaseAccounts(const QString& dbPath) {
    // Read at each login, so a user made or changed in the program a moment ago gets in with
    // the password it was given, and a user taken out of use no longer does.
    return [dbPath](const QString& id, const QString& password) {
        if (id.isEmpty())
            return false;
        QString stored;
        try {
            Db db;
            db.openForReading(dbPath);
            stored = db.scalar(QStringLiteral("SELECT pw_hash FROM users WHERE user_id = ? AND use_yn = 'Y'"), {id});
        } catch (const DbError&) {
            return false;
        }
        // An unknown id costs the same hash run as a known one.
        return verifyPassword(password, stored.isEmpty() ? unmatchableHash() : stored) && !stored.isEmpty();
    };
}
