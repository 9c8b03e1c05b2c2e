/*
 * Reads and writes small settings files, by default in the current folder. USERINFO.DAT and
 * SMSINFO.DAT go through readLines and writeLines, where a value is known only by its line
 * position; MAILINFO.DAT is UTF-8 and is looked up by window key. SMS and mail passwords share one
 * key file: saving a password creates the key when needed, while loading never does. Files are
 * replaced through QSaveFile, so a failed save leaves the previous content in place.
 */
#include "settingsfiles.h"

#include "cp1254.h"
#include "fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>

#include <stdexcept>

namespace nor::shell {
namespace settingsfiles {

QStringList readLines(const QString& path, int lines)
{
    QStringList values;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QString text = cp1254::decode(f.readAll());
        values = text.split(QStringLiteral("\n"));
        for (QString& v : values)
            if (v.endsWith(QLatin1Char('\r'))) v.chop(1);
        // The CRLF after the last line leaves one empty element behind.
        if (!values.isEmpty() && values.last().isEmpty() && text.endsWith(QLatin1Char('\n'))) values.removeLast();
    }
    while (values.size() < lines) values << QString();
    // Surplus lines are cut off too, so callers may index up to lines - 1 without checking the
    // size.
    return values.mid(0, lines);
}

void writeLines(const QString& path, const QStringList& values)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("%1 yazılamadı: %2").arg(path, fileErrorText(f)).toStdString());
    // The result of each write needs no check here: QSaveFile remembers a write error and commit
    // then fails.
    for (const QString& v : values) f.write(cp1254::encode(v) + "\r\n");
    if (!f.commit())
        throw std::runtime_error(QStringLiteral("%1 yazılamadı: %2").arg(path, fileErrorText(f)).toStdString());
}

}  // namespace settingsfiles

namespace {

// An empty folder means the current directory at the time of the call, so changing directory
// between save and load changes the file used.
QString inFolder(const QString& folder, const QString& name)
{
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(name);
}

QString keyPath(const QString& folder)
{
    return inFolder(folder, QStringLiteral(".norelsa.key"));
}

// The installation key that encrypts the SMS password: random, readable only
// by its owner. Empty when there is none (or only a cut one).
QByteArray storedKey(const QString& folder)
{
    QFile f(keyPath(folder));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray key = f.readAll();
    // A key file under 32 bytes counts as missing, so the next save of a password replaces it.
    return key.size() >= 32 ? key : QByteArray();
}

// The key for a new encryption: the stored one, else a new one made now.
// Only a save makes a key, as it writes the password again with it.
QByteArray keyForSaving(const QString& folder)
{
    // The stored key must be reused: SMS and mail passwords depend on the same one, and a new key
    // would make those already saved unreadable.
    const QByteArray stored = storedKey(folder);
    if (!stored.isEmpty()) return stored;
    QByteArray key(32, '\0');
    for (char& c : key) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    QSaveFile out(keyPath(folder));
    // The key has to be on disk before a password encrypted with it is stored. If this throws, the
    // callers have not yet touched their own files.
    if (!out.open(QIODevice::WriteOnly) || out.write(key) != key.size() || !out.commit())
        throw std::runtime_error(
            QStringLiteral("%1 yazılamadı: %2").arg(keyPath(folder), fileErrorText(out)).toStdString());
    QFile::setPermissions(keyPath(folder), QFile::ReadOwner | QFile::WriteOwner);
    return key;
}

// Encrypts and decrypts alike, since applying the same key twice restores the data: 0x41 ^ 0x0F is
// 0x4E, and 0x4E ^ 0x0F is 0x41 again. The key must not be empty, because its size is the divisor
// of the index.
QByteArray xorWith(const QByteArray& data, const QByteArray& key)
{
    QByteArray out = data;
    for (qsizetype i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

// Marks a value as encrypted. Base64 follows it, because raw encrypted bytes could contain line
// breaks or be altered by the text encoding.
const QString kEncrypted = QStringLiteral("enc:");

}  // namespace

void SaveLoginSettings(const QString& company, const QString& /*password*/, const QString& userName,
                       const QString& menuMode, const QString& language, const QString& folder)
{
    settingsfiles::writeLines(inFolder(folder, QStringLiteral("USERINFO.DAT")),
                              {company, QString(), userName, menuMode, language});
}

LoginSettings LoadLoginSettings(const QString& folder)
{
    const QStringList lines = settingsfiles::readLines(inFolder(folder, QStringLiteral("USERINFO.DAT")), 5);
    // Index 1 is the password line, which is skipped; the other positions must match the order in
    // SaveLoginSettings.
    return {lines.at(0), lines.at(2), lines.at(3), lines.at(4)};
}

void SaveSmsAccount(const QString& userName, const QString& password, const QString& clientCode,
                    const QString& provider, const QString& folder)
{
    // Stays empty for an empty password, in which case no key is made either.
    QString stored;
    if (!password.isEmpty())
        stored = kEncrypted + QString::fromLatin1(xorWith(password.toUtf8(), keyForSaving(folder)).toBase64());
    const QString path = inFolder(folder, QStringLiteral("SMSINFO.DAT"));
    settingsfiles::writeLines(path, {clientCode, stored, userName, provider});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

SmsAccount LoadSmsAccount(const QString& folder)
{
    const QStringList v = settingsfiles::readLines(inFolder(folder, QStringLiteral("SMSINFO.DAT")), 4);
    SmsAccount a;
    a.clientCode = v[0];
    a.password = v[1];
    if (a.password.startsWith(kEncrypted)) {
        const QByteArray key = storedKey(folder);
        if (key.isEmpty()) {
            // Without its key the stored password cannot be read. Making a new
            // key here would turn it into garbage: the file stays as it is and
            // the caller asks for the password again.
            a.password.clear();
            // Lets the caller tell a lost key from an account that has no password, as both return
            // an empty one.
            a.passwordNeeded = true;
        } else {
            a.password =
                QString::fromUtf8(xorWith(QByteArray::fromBase64(a.password.mid(kEncrypted.size()).toLatin1()), key));
        }
    }
    a.userName = v[2];
    a.provider = v[3];
    return a;
}

namespace {

QString mailFile(const QString& folder)
{
    return inFolder(folder, QStringLiteral("MAILINFO.DAT"));
}

// The lines of "MAILINFO.DAT" by window key: "key=encrypted".
QHash<QString, QString> mailLines(const QString& folder)
{
    QHash<QString, QString> lines;
    QFile f(mailFile(folder));
    if (!f.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the first "=" separates, so Base64 padding survives: "sozlesme=enc:QUI=" gives
        // "sozlesme" and "enc:QUI=". A window key therefore must not contain "=". Lines without a
        // key are dropped, and of duplicates the last wins.
        if (eq > 0) lines.insert(line.left(eq), line.mid(eq + 1));
    }
    return lines;
}

}  // namespace

void SaveMailPassword(const QString& windowKey, const QString& password, const QString& folder)
{
    // The whole file is rewritten, so the other windows' lines are read first and carried over
    // still encrypted.
    QHash<QString, QString> lines = mailLines(folder);
    if (password.isEmpty())
        lines.remove(windowKey);
    else
        lines.insert(windowKey,
                     kEncrypted + QString::fromLatin1(xorWith(password.toUtf8(), keyForSaving(folder)).toBase64()));
    // QHash has no fixed order; sorting keeps the file's line order stable between saves.
    QStringList keys = lines.keys();
    keys.sort();
    QByteArray out;
    for (const QString& k : keys) out += (k + QLatin1Char('=') + lines.value(k)).toUtf8() + '\n';
    QSaveFile file(mailFile(folder));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("%1 yazılamadı: %2").arg(mailFile(folder), fileErrorText(file)).toStdString());
    QFile::setPermissions(mailFile(folder), QFile::ReadOwner | QFile::WriteOwner);
}

QString LoadMailPassword(const QString& windowKey, const QString& folder)
{
    const QString stored = mailLines(folder).value(windowKey);
    // Covers a window without a line as well as a value lacking the marker, which is not returned
    // as a password here, unlike in LoadSmsAccount.
    if (!stored.startsWith(kEncrypted)) return {};
    const QByteArray key = storedKey(folder);
    if (key.isEmpty()) return {};
    return QString::fromUtf8(xorWith(QByteArray::fromBase64(stored.mid(kEncrypted.size()).toLatin1()), key));
}

// Looks only for the line and does not try the key, so it can be true while LoadMailPassword
// returns an empty string.
bool HasMailPassword(const QString& windowKey, const QString& folder)
{
    return mailLines(folder).contains(windowKey);
}

}  // namespace nor::shell
