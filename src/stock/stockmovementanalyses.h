#pragma once

#include "stockcardmovements.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// What a pivot cell sums: one side of the ledger, its amount or its quantity.
struct PivotMeasure {
    bool giris = true;  ///< "Giriş" (else "Çıkış")
    bool tutar = true;  ///< "Tutar" (else "Miktar")
    /// The summed column: GIRISTUTAR, CIKISTUTAR, GIRISMIKTAR or CIKISMIKTAR.
    [[nodiscard]] QString column() const;
};

/// The movement-report filters a pivot cell keeps (empty ones add nothing).
struct PivotFilters {
    QDate from, to;
    QString stokFrom, stokTo;
    QString islemturu, islemcinsi;
};

/// @brief The analyses of the stock movement report over its scratch
/// tables: the month-by-month exits of one brand per customer, or of each
/// brand (`ANALIZ1`)
/// and the pivot of chosen accounts against chosen values of one column
/// (`ANALIZ2`), and the monthly entries and exits of its charts.
///
/// Each run writes its rows under a run key of its own, in one unit of
/// work, and replaces only the rows of the run before it: two users running
/// an analysis at once never see each other's rows.
class StockMovementAnalyses {
public:
    static const QString kBrandEmpty;     ///< "MARKA Boş Olamaz"
    static const QString kFieldNeeded;    ///< "Öncelikle Bir Alan Secmelisiniz"
    static const QString kAllAccounts;    ///< "TÜM CARILERDE"
    static const QString kAllValues;      ///< "TÜM STOKLARDA"
    static const QString kTooManyValues;  ///< more values than the table has columns
    static constexpr int kMaxValues = 60;

    StockMovementAnalyses(Database& db, Transaction& tr, QString company);

    /// The columns whose values a pivot can spread: caption, column.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& valueColumns();
    /// The column of a caption (or column name) of valueColumns(); empty for any other.
    [[nodiscard]] static QString valueColumn(const QString& text);

    /// "Müşteri-Marka-Miktar Analizi": one row per customer title of
    /// `customers` (empty titles skipped), with the brand's exit quantity of
    /// the company in each month (every year) and in all (`ACIKLAMA2`, as
    /// text). Replaces the rows of `previousRun`; returns the new run key.
    /// With `amounts` ("Müşteri-Marka-Tutar Analizi") the exit amounts instead.
    qint64 customerBrandMonths(const QStringList& customers, const QString& brand, qint64 previousRun,
                               bool amounts = false);
    /// "Marka-Miktar Analizi": one row per brand of `brands` (empty ones
    /// skipped), with its exit quantity of the company in each month (every
    /// year) and in all, as the customer analysis writes them. With
    /// `amounts` ("Marka-Tutar  Analizi") the exit amounts instead.
    qint64 brandMonths(const QStringList& brands, qint64 previousRun, bool amounts = false);

    /// "Oluştur =>": one row per account entry, `ALANk` the measure's sum
    /// of the k-th value (kAllAccounts / kAllValues: no term; no movement:
    /// empty). Replaces the rows of `previousRun`; returns the new run key.
    qint64 pivot(const QStringList& accounts, const QString& column, const QList<QVariant>& values,
                 const PivotMeasure& measure, const PivotFilters& filters, qint64 previousRun);

    /// The rows of a run, in their order.
    [[nodiscard]] static columns::ListStatement customerRows(qint64 run);
    [[nodiscard]] static columns::ListStatement pivotRows(qint64 run);

    /// The distinct values of a column of valueColumns() among the movements of `rows`
    /// ("select * from STOKHAREKETI where …" and its values), in order.
    [[nodiscard]] QList<QVariant> distinctValues(const QString& column, const columns::ListStatement& rows);

    /// The accounts of the company by the account-list filters, by title.
    [[nodiscard]] columns::ListStatement accounts(const QString& codeFrom, const QString& codeTo,
                                                  const QString& customerType, const QString& contact,
                                                  const QString& ozelKod3) const;

private:
    /// The month rows of `names`, grouped by `byColumn` (FIRMAADI or MARKA),
    /// of the one brand `brand` unless it is empty.
    qint64 monthRows(const QString& byColumn, const QStringList& names, const QString& brand, qint64 previousRun,
                     bool amounts);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

/// The text a month total is written as in `ACIKLAMA2`: the shortest decimal
/// form, with the decimal comma ("1973,84").
[[nodiscard]] QString analysisNumberText(double value);

}  // namespace nor::stock
