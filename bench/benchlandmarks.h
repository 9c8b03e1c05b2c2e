#pragma once

#include <QString>

namespace nor::bench {

/// @brief What the runner measures on, read from the description the
/// generator leaves beside the database (bench_<size>.ini), with the
/// generator's fixed choices where it is missing.
struct BenchLandmarks {
    QString databasePath;
    QString size = QStringLiteral("custom");
    QString company = QStringLiteral("01");             ///< the busy company
    QString heavyAccount = QStringLiteral("C0000001");  ///< a TL account with a long ledger
    QString busySite = QStringLiteral("PRJ-0001");      ///< the busy company's site with a tenth of the site rows
    QString user = QStringLiteral("bench");             ///< the generated user's login name
    qint64 bigInvoice = 1;                              ///< the invoice with a thousand lines
    qint64 accounts = 0, stocks = 0, invoices = 0;      ///< cards and invoices, all companies

    [[nodiscard]] static BenchLandmarks load(const QString& databasePath);
};

}  // namespace nor::bench
