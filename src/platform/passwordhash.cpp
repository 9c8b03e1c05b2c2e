/*
 * Makes and checks password texts that carry their own scheme, iteration count and salt, so a
 * check needs only the password and the stored text. Both directions go through derive(), whose
 * digest and 32-byte length must stay as they are or stored texts stop matching.
 */
#include "passwordhash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace nor {
namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
}

}  // namespace

// The salt is drawn anew on each call, so one password gives different texts; compare with
// verify(), not by equality.
QString PasswordHash::make(const QString& password, int iterations)
{
    QByteArray salt(16, '\0');
    for (char& c : salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(password, salt, iterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool PasswordHash::isHash(const QString& stored)
{
    return stored.startsWith(kScheme + QLatin1Char('$'));
}

bool PasswordHash::verify(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    // The count comes from the stored text and not from kIterations, so texts made with another
    // count still verify after the constant changes.
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0) return false;
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(password, QByteArray::fromBase64(parts[2].toLatin1()), iterations);
    // Constant-time comparison.
    if (expected.size() != actual.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < actual.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return diff == 0;
}

}  // namespace nor
