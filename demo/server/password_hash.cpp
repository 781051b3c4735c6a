#include "demo/server/password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

constexpr int kIterations = 20000;

QByteArray derive(const QString& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, kIterations, 32);
}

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
    if (dollar <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(stored.left(dollar).toLatin1());
    const QByteArray expected = QByteArray::fromHex(stored.mid(dollar + 1).toLatin1());
    const QByteArray actual = derive(password, salt);
    if (actual.size() != expected.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(actual.at(i) ^ expected.at(i));
    return diff == 0;
}

QString randomToken() { return QString::fromLatin1(randomBytes(16).toHex()); }

QString sha256Hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}
