/*
 * Derives, stores and checks salted password hashes, and makes the random tokens and plain digests
 * beside them. Hashing and verifying share one derivation, which also counts its runs.
 */
#include "demo/server/password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <atomic>

namespace {

// The count is not stored with a hash, so changing it makes the hashes already stored fail to
// verify.
constexpr int kIterations = 20000;
std::atomic<quint64> hashRuns{0};

QByteArray derive(const QString& password, const QByteArray& salt) {
    hashRuns.fetch_add(1, std::memory_order_relaxed);
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, kIterations, 32);
}

// n must be a multiple of 4: the fill works in whole 32-bit words and would leave a remainder
// zero.
QByteArray randomBytes(int n) {
    QByteArray b(n, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

} // namespace

QString hashPassword(const QString& password) {
    const QByteArray salt = randomBytes(16);
    return QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + QString::fromLatin1(derive(password, salt).toHex());
}

bool verifyPassword(const QString& password, const QString& stored) {
    const qsizetype dollar = stored.indexOf(QLatin1Char('$'));
    // Text without a salt before "$" is refused with no derivation run.
    if (dollar <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(stored.left(dollar).toLatin1());
    const QByteArray expected = QByteArray::fromHex(stored.mid(dollar + 1).toLatin1());
    const QByteArray actual = derive(password, salt);
    if (actual.size() != expected.size())
        return false;
    // Differences are gathered over the full length, so the time does not tell where the first one
    // lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(actual.at(i) ^ expected.at(i));
    return diff == 0;
}

QString unmatchableHash() {
    // A random salt and a random result: no derivation gives it back.
    return randomToken() + QLatin1Char('$') + QString::fromLatin1(randomBytes(32).toHex());
}

// Relaxed order is enough for a bare count that guards no other data.
quint64 passwordHashRuns() { return hashRuns.load(std::memory_order_relaxed); }

QString randomToken() { return QString::fromLatin1(randomBytes(16).toHex()); }

QString sha256Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}
