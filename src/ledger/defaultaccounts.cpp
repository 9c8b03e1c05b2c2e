/*
 * Cuts fixed-width account lines out of a text file under the program folder. load() does the
 * work: it reports a missing or unreadable file through `problem`, decodes the bytes, then hands
 * as many lines as linesUsed() gives to parseLine(). read() makes the same call and drops the
 * message, so its caller can't tell why a list is empty.
 */
#include "defaultaccounts.h"

#include "cp1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nor::ledger {
namespace {

/// Characters `from` to `to` (1-based, both included), trimmed of blanks and control characters.
QString field(const QString& line, int from, int to)
{
    // mid() wants a 0-based start and a length, so characters 25 to 44 become mid(24, 20).
    QString s = line.mid(from - 1, to - from + 1);
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= ' ') ++begin;
    while (end > begin && s.at(end - 1).unicode() <= ' ') --end;
    return s.mid(begin, end - begin);
}

}  // namespace

const QString DefaultAccounts::kCash = QStringLiteral("GMKASA.txt");
const QString DefaultAccounts::kCheque = QStringLiteral("GMCEK.txt");
const QString DefaultAccounts::kNote = QStringLiteral("GMSENET.txt");
const QString DefaultAccounts::kInvoice = QStringLiteral("GMFATURA.txt");

int DefaultAccounts::linesUsed(const QString& file)
{
    if (file == kCash) return 3;
    if (file == kInvoice) return 13;
    return 2;
}

QString DefaultAccounts::path(const QString& programFolder, const QString& file)
{
    return QDir(programFolder).filePath(QStringLiteral("GM/") + file);
}

DefaultAccount DefaultAccounts::parseLine(const QString& line, bool withKey)
{
    DefaultAccount a;
    a.code = field(line, 25, 44);
    a.name = field(line, 46, 105);
    if (withKey) a.key = field(line, 11, 13);
    return a;
}

QList<DefaultAccount> DefaultAccounts::read(const QString& programFolder, const QString& file)
{
    return load(programFolder, file).accounts;
}

DefaultAccounts::Loaded DefaultAccounts::load(const QString& programFolder, const QString& file)
{
    Loaded out;
    const QString name = QDir::toNativeSeparators(path(programFolder, file));
    QFile f(path(programFolder, file));
    if (!f.exists()) {
        out.problem = QStringLiteral("Genel muhasebe hesap dosyası bulunamadı: ") + name;
        return out;
    }
    // A folder of that name opens on some systems and reads as nothing.
    if (QFileInfo(f).isDir() || !f.open(QIODevice::ReadOnly)) {
        out.problem = QStringLiteral("Genel muhasebe hesap dosyası okunamadı: ") + name;
        return out;
    }
    const QByteArray bytes = f.readAll();
    // readAll() returns the bytes it got even when reading broke off, so the error state decides
    // before they are decoded.
    if (f.error() != QFileDevice::NoError) {
        out.problem = QStringLiteral("Genel muhasebe hesap dosyası okunamadı: ") + name;
        return out;
    }
    QStringList lines = cp1254::decode(bytes).split(QLatin1Char('\n'));
    const int used = linesUsed(file);
    for (int i = 0; i < used; ++i) {
        // value() gives an empty string past the last line, so a shorter file still yields
        // linesUsed() entries.
        QString line = lines.value(i);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        out.accounts << parseLine(line, file == kInvoice && i >= 6);
    }
    return out;
}

}  // namespace nor::ledger
