#pragma once

#include "tablerecords.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// The analysis panel of the account reports window: where the figures come
/// from and which of them are summed.
struct AnalysisChoice {
    enum class Source { Stok, Fatura, Irsaliye, Siparis };
    Source source = Source::Stok;  ///< "Stok", "Fatura", "İrsaliye", "Sipariş"
    bool giris = true;             ///< "Giriş" (purchases, entries) or "Çıkış"
    bool tutar = true;             ///< "Tutar" (amount) or "Miktar" (quantity)
    // Filters of the monthly analysis, each only when typed.
    QString marka, grupkodu, uretici, stoknoFrom, stoknoTo;
};

/// A listed account: its code and title.
struct AnalysedAccount {
    QString carikod;
    QString firmaAdi;
};

/// @brief The monthly, brand and group analyses of the listed accounts: for
/// each account one row of twelve figures (the months of the year, or the
/// first twelve brands or group codes), then a totals row "AYLIK TOPLAMLAR".
/// The rows go into the shared scratch table `ANALIZ1` under a run key of
/// their own (see data::newAnalysisRun), in one unit of work.
class AccountAnalyses {
public:
    static const QString kTotalsTitle;  ///< "AYLIK TOPLAMLAR"

    AccountAnalyses(Database& db, Transaction& tr, QString company, int year);

    /// The twelve months of the analysis year, per account, each rounded to
    /// kuruş; `ACIKLAMA2` the account's year total. With no account listed
    /// one row of the whole company's figures and no totals row. Returns the run.
    qint64 monthly(const QList<AnalysedAccount>& accounts, const AnalysisChoice& choice, qint64 previousRun);
    /// The brand (`MARKA`) or group-code (`GRUPKODU`) analysis: `titles`
    /// receives the twelve column titles (the first twelve distinct values,
    /// then empty ones). Every year counts, as the columns are not months.
    qint64 byValue(bool brands, const QList<AnalysedAccount>& accounts, const AnalysisChoice& choice,
                   qint64 previousRun, QStringList* titles);

    /// "Aylara Göre Fatura Hareket Raporu": the invoices of the listed
    /// accounts (`list`, the list's own statement) in the analysis year, per
    /// month and account title: `AYLAR`, `CARIUNVAN`, `ADET`, `TKDV`, `TTUTAR`, `TGENEL`.
    [[nodiscard]] columns::ListStatement invoiceSummary(const columns::ListStatement& list) const;

    /// The rows of a run, in their order.
    [[nodiscard]] static columns::ListStatement rows(qint64 run);
    /// The value columns `OCAK` … `ARALIK`.
    [[nodiscard]] static QStringList valueColumns();

private:
    struct Table;
    [[nodiscard]] static const Table& tableOf(const AnalysisChoice& choice);
    qint64 store(const QList<std::pair<QString, QList<double>>>& rows, const QStringList& totals, bool withTotals,
                 qint64 previousRun);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    int m_year;
};

}  // namespace nor::accounts
