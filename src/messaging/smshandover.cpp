/*
 * Loads the SMS account from its two settings files and hands one text to a list of mobile
 * numbers. An account starts from the stored values, and the lines of the settings file are then
 * laid over them. Sending checks the input first and then calls the gateway once per number.
 */
#include "smshandover.h"

#include "cp1254.h"
#include "settingsfiles.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace nor::messaging {

const QString SmsHandOver::kNoNumber = QStringLiteral("Cep Telefonu Numarası Giriniz");
const QString SmsHandOver::kNoText = QStringLiteral("Mesaj Metni Boş Olamaz");

SmsAccount SmsAccount::load(const QString& path)
{
    SmsAccount a;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return a;
    QTextStream in(&f);
    // The array order is the file's line order, which differs from the order in applySettingsFile.
    // A short file leaves the remaining fields empty.
    QString* fields[] = {&a.clientCode, &a.password, &a.userName, &a.provider};
    for (QString* field : fields) {
        if (in.atEnd()) break;
        *field = in.readLine().trimmed();
    }
    return a;
}

QString SmsAccount::settingsFilePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("smsbilgisi.txt"));
}

SmsAccount SmsAccount::stored(const QString& programFolder)
{
    const shell::SmsAccount kept = shell::LoadSmsAccount(programFolder);
    SmsAccount a;
    a.userName = kept.userName;
    a.password = kept.password;
    a.clientCode = kept.clientCode;
    a.provider = kept.provider;
    // Must come after the copies above, or the stored values would overwrite the settings file's.
    // The signature comes from this step alone.
    a.applySettingsFile(programFolder);
    return a;
}

void SmsAccount::applySettingsFile(const QString& programFolder)
{
    QFile f(settingsFilePath(programFolder));
    if (!f.open(QIODevice::ReadOnly)) return;
    QString text = cp1254::decode(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // For "X\n" the split gives "X" and an empty part. Dropping that part keeps the user name from
    // being emptied; an empty file likewise changes nothing.
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end does not start a line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QString* fields[] = {&provider, &userName, &password, &clientCode, &signature};
    for (int i = 0; i < 5 && i < lines.size(); ++i) *fields[i] = lines[i].trimmed();
}

QStringList SmsHandOver::numbers() const
{
    QStringList out;
    // " 1; ;2;" gives "1" and "2", and a text of separators alone gives an empty list, which
    // check() refuses.
    for (const QString& part : edt_cepnolari.split(QLatin1Char(';'))) {
        const QString n = part.trimmed();
        if (!n.isEmpty()) out << n;
    }
    return out;
}

QString SmsHandOver::check() const
{
    if (numbers().isEmpty()) return kNoNumber;
    if (Memo3.trimmed().isEmpty()) return kNoText;
    return {};
}

int SmsHandOver::send(SmsGateway& gateway, const SmsAccount& account) const
{
    const QString refusal = check();
    if (!refusal.isEmpty()) throw std::invalid_argument(refusal.toStdString());
    int sent = 0;
    for (const QString& n : numbers()) {
        // An exception from the gateway ends the loop: earlier numbers have already been handed
        // over, later ones are not tried, and no count is returned.
        gateway.deliver(account, n, Memo3);
        ++sent;
    }
    return sent;
}

}  // namespace nor::messaging
