#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// @brief A chart-of-accounts row (`HESAPPLANI`) as the voucher lines copy
/// it: the code, the name and the twelve classification codes.
struct ChartAccount {
    qint64 kayitno = 0;       ///< `KAYITNO`
    QString muhasebekodu;     ///< `MUHASEBEKODU`
    QString hesapadi;         ///< `HESAPADI`
    QString aciklama;         ///< `ACIKLAMA`
    QString anahesapkodu;     ///< `ANAHESAPKODU`
    QString muavinhesapkodu;  ///< `MUAVINHESAPKODU`
    QString grupkodu;         ///< `GRUPKODU`
    QString sinifkodu;        ///< `SINIFKODU`
    QString hesaptipi;        ///< `HESAPTIPI`
    QString hesapcinsi;       ///< `HESAPCINSI`
    QString eflasyonhtipi;    ///< `EFLASYONHTIPI`
    QString eflasyonhcinsi;   ///< `EFLASYONHCINSI`
    QString alttalikodu;      ///< `ALTTALIKODU`
    QString hiyerarsikodu;    ///< `HIYERARSIKODU`
    QString ozelkod1;         ///< `OZELKOD1`
    QString ozelkod2;         ///< `OZELKOD2`
};

/// The classification columns a voucher line copies from its account, by the
/// name they share in `HESAPPLANI` and `GMUHASEBE1` (`OZELKOD2` last: the
/// document vouchers leave it out).
[[nodiscard]] const QList<QString>& chartAttributeColumns();
/// The member of `a` holding a classification column of chartAttributeColumns().
[[nodiscard]] QString& chartAttribute(ChartAccount& a, qsizetype index);
[[nodiscard]] const QString& chartAttribute(const ChartAccount& a, qsizetype index);

/// Looks accounts up by code in one company's chart.
class ChartLookup {
public:
    ChartLookup(Database& db, Transaction& tr);

    /// The company's rows with exactly this code, in key order; at most `limit`.
    [[nodiscard]] QList<ChartAccount> byCode(const QString& company, const QString& code, int limit = 2);
    /// The first row with the code: what the document vouchers take.
    [[nodiscard]] std::optional<ChartAccount> first(const QString& company, const QString& code);
    /// The one row with the code; none when the code is missing or used twice
    /// (the voucher windows treat a doubled code like a missing one).
    [[nodiscard]] std::optional<ChartAccount> unique(const QString& company, const QString& code);
    /// A row by its key within the company.
    [[nodiscard]] std::optional<ChartAccount> byKey(const QString& company, qint64 kayitno);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::ledger
