/*
 * Works out which records the benchmarks use, from the .ini file next to the database. Every named
 * landmark falls back to the default in the struct when the file or the key is missing.
 */
#include "benchlandmarks.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nor::bench {

BenchLandmarks BenchLandmarks::load(const QString& databasePath)
{
    BenchLandmarks l;
    l.databasePath = QFileInfo(databasePath).absoluteFilePath();
    const QFileInfo file(l.databasePath);
    // Only the last suffix is replaced, so bench_small.fdb leads to bench_small.ini in the same
    // folder.
    const QString description = file.dir().filePath(file.completeBaseName() + QStringLiteral(".ini"));
    if (!QFileInfo::exists(description)) return l;
    const QSettings ini(description, QSettings::IniFormat);
    l.size = ini.value(QStringLiteral("Veri/Boyut"), l.size).toString();
    l.company = ini.value(QStringLiteral("Veri/Sirket"), l.company).toString();
    l.heavyAccount = ini.value(QStringLiteral("Veri/YogunCari"), l.heavyAccount).toString();
    l.busySite = ini.value(QStringLiteral("Veri/YogunSantiye"), l.busySite).toString();
    l.user = ini.value(QStringLiteral("Veri/Kullanici"), l.user).toString();
    l.bigInvoice = ini.value(QStringLiteral("Veri/BuyukFatura"), l.bigInvoice).toLongLong();
    // A missing count reads as 0, which BenchChecks takes as nothing to sample.
    l.accounts = ini.value(QStringLiteral("Satirlar/FIRMALAR")).toLongLong();
    l.stocks = ini.value(QStringLiteral("Satirlar/STOK")).toLongLong();
    l.invoices = ini.value(QStringLiteral("Satirlar/FATURA")).toLongLong();
    return l;
}

}  // namespace nor::bench
