#pragma once

#include "moneycolumns.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::portfolio {

/// The filters of the average due-date window (`Tfrm_vade`); empty ones add nothing.
struct DueDateCriteria {
    QString carikod1;        ///< `edt_cari_kodu`
    QString carikod2;        ///< `edt_cari_kodu2`; empty with a first code: that code alone
    QDate tarih1, tarih2;    ///< movement date range
    QDate vtarih1, vtarih2;  ///< due date range
    QString islemturu;
    QString aciklama;
    QString evrakno;
};

/// One side of the averages: the amount and its days and date.
struct DueDateSide {
    double tutar = 0.0;         ///< in TL, each row at its own rate: what the days are weighted by
    CurrencyAmounts tutarlar;   ///< the amounts per currency, as the boxes show them
    std::optional<double> gun;  ///< whole days; none when the amount is zero
    QDate tarih;
};

/// The averages of the listed movements relative to a reference date.
struct DueDateAverages {
    qint64 adet = 0;  ///< movements counted (those with a due date)
    DueDateSide borc;
    DueDateSide alacak;
    double bakiye = 0.0;
    /// None when the balance is zero ("Geç Ödeme Varmı Kontrol Ediniz").
    std::optional<DueDateSide> bakiyeOrtalama;
};

/// @brief The average due date of an account's movements (`Tfrm_vade`):
/// the movement list of the filters and the amount-weighted average days
/// from a reference date to the due dates of its debits, its credits and
/// their balance.
///
/// Each row weighs by its TL value at its own rate, so a USD row weighs as
/// much as the TL it is worth; the amounts are shown per currency and a
/// foreign row without a rate weighs nothing. The averages are whole days.
///
/// Every figure comes from one aggregate over the listed movements, in
/// memory: no scratch rows, so two users computing at once never touch each
/// other's results. Movements without a due date count in neither the sums
/// nor the totals.
class DueDateAverage {
public:
    static const QString kZeroBalance;  ///< "Geç Ödeme Varmı Kontrol Ediniz"

    DueDateAverage(Database& db, Transaction& tr, QString company);

    /// The movement list of the filters (the window's grid).
    [[nodiscard]] columns::ListStatement list(const DueDateCriteria& criteria) const;
    /// Per listed movement: `CARI_NO`, `TOPLAM_BORC`, `TOPLAM_ALACAK`, `GUN_FARKI` ("Vadeler").
    [[nodiscard]] columns::ListStatement weights(const DueDateCriteria& criteria, const QDate& reference) const;
    /// The averages of the listed movements from `reference`.
    [[nodiscard]] DueDateAverages compute(const DueDateCriteria& criteria, const QDate& reference);
    /// The averages over the rows of `from` (" from … where …" over a table
    /// with `BORC`, `ALACAK`, `VADETARIHI` and `PARABIRIMI`); `rate` is the
    /// TL rate of a row (tlRate()).
    [[nodiscard]] static DueDateAverages aggregate(Database& db, Transaction& tr, const columns::ListStatement& from,
                                                   const QDate& reference, const QString& rate);
    /// Per row of `from` (as aggregate takes it): `keyColumn` as `CARI_NO`,
    /// `TOPLAM_BORC`, `TOPLAM_ALACAK` (the TL values times the days) and
    /// `GUN_FARKI`, ordered by `order`. The names come from the caller's own fixed text.
    [[nodiscard]] static columns::ListStatement weightsOver(const columns::ListStatement& from, const QDate& reference,
                                                            const QString& keyColumn, const QString& order,
                                                            const QString& rate);
    /// The TL rate of a row as an expression over its currency column and
    /// its rate column: 1 for TL (an empty currency and "YTL" are TL), the
    /// rate for a foreign row, NULL for a foreign row without one. Both
    /// names come from the program's own text.
    [[nodiscard]] static QString tlRate(const QString& currencyColumn, const QString& rateColumn);
    /// Whole days of an average: halves away from zero.
    [[nodiscard]] static double wholeDays(double days);
    /// The title of the account's first movement in the company; empty when none.
    [[nodiscard]] QString title(const QString& carikod);

    /// The date `days` after the reference (a fraction counts toward the earlier day).
    [[nodiscard]] static QDate dateAfter(const QDate& reference, double days);

private:
    [[nodiscard]] columns::ListStatement where(const DueDateCriteria& criteria) const;

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::portfolio
