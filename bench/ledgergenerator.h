#pragma once

#include "benchsize.h"
#include "turkishnames.h"

#include <QDate>
#include <QString>

#include <functional>

namespace nor {
class Database;
}

namespace nor::bench {

/// @brief The general ledger of a generated database: a chart of accounts
/// of the uniform chart's main accounts with their sub-accounts in every
/// company, and balanced journal vouchers of two to six lines over ten
/// years, numbered as the voucher writer numbers them (ten-digit journal
/// numbers, ascending voucher numbers per company). One account of the busy
/// company (`heavyAccount()`) carries `heavyVoucherLines` lines.
class LedgerGenerator {
public:
    using Progress = std::function<void(const QString& phase, qint64 done, qint64 total)>;

    LedgerGenerator(Database& db, const BenchSize& size, TurkishNames::Random& random, QDate firstDay, int days);

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    /// Writes the chart and the lines; returns the lines written.
    qint64 run();

    /// The busy company's account with the long subsidiary ledger.
    static inline const QString kHeavyAccount = QStringLiteral("120.01.001");

private:
    Database& m_db;
    const BenchSize& m_size;
    TurkishNames::Random& m_random;
    QDate m_firstDay;
    int m_days;
    Progress m_progress;
};

}  // namespace nor::bench
