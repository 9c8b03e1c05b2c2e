#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>

namespace nor::shell {
struct SqlConditions;
}  // namespace nor::shell

namespace nor::ledger {

/// The criteria boxes of the ledger reports' list tab, as typed; an empty
/// box adds nothing.
struct LedgerCriteria {
    QString fisTarihi1, fisTarihi2;  ///< "Fiş Tarihi"
    QString fisNo1, fisNo2;          ///< "Fiş No" (compared as text)
    QString hesapKodu1, hesapKodu2;  ///< "Hesap Kodu"
    QString hesapAdi;                ///< "Hesap Adı"
    QString yevmiyeNo1, yevmiyeNo2;  ///< "Yevmiye No" (compared as text)
    QString hesapTipi, hesapCinsi;   ///< "Hesap Tipi", "Hesap Cinsi"
    QString fisTuru;                 ///< "Fiş Türü"
    QString anaHesapKodu;            ///< "Ana H.Kodu"
    QString muavinHesapKodu;         ///< "Muavin H.Kodu"
    QString grupKodu, sinifKodu;     ///< "Grup Kodu", "Sınıf Kodu"
    QString altTaliKodu;             ///< "Alt Talı Kodu"
    QString hiyerarsiKodu;           ///< "Hiyerarşi Kodu"
    QString kasaKodu;                ///< "Kasa Kodu"
    QString borc1, borc2;            ///< "Borc"
    QString alacak1, alacak2;        ///< "Alacak"
    QString bakiyeDurum;             ///< "B.Durumu"
    QString eflasyonHTipi, eflasyonHCinsi;
    QString ozelKod1, ozelKod2;
    QString order;  ///< the order box: sort and group column, one of orderColumns()
};

/// The days of a date criterion: "from" and "up to" (included), either
/// invalid when its box is empty.
struct LedgerDays {
    QDate from, to;
};

/// A where clause's " and …" parts with their bound values.
struct LedgerCondition {
    QString text;
    QVariantHash params;
    QStringList problems;  ///< boxes whose text is not a date or a number
    /// Set when the condition is the company's lines in a range of days and
    /// nothing else (no box but the dates filled): what the kept monthly
    /// totals can give.
    std::optional<LedgerDays> companyDays;
    [[nodiscard]] bool ok() const { return problems.isEmpty(); }
};

/// @brief The ledger reports' list: the bound condition of the criteria,
/// the list, its totals, the group reports and the journal movement report.
class LedgerReports {
public:
    /// The order box's columns (the empty entry aside).
    [[nodiscard]] static const QStringList& orderColumns();

    /// The days of the criteria when no other box is filled (the order box
    /// aside) and the dates read; none otherwise.
    [[nodiscard]] static std::optional<LedgerDays> daysOnly(const LedgerCriteria& criteria);
    /// The company condition and every filled criterion, in the criteria's order.
    [[nodiscard]] static LedgerCondition condition(const LedgerCriteria& criteria, const QString& company);
    /// The filled criteria alone (no company), added to `conditions`; a box
    /// that is not a date or a number goes into `problems`.
    static void addCriteria(const LedgerCriteria& criteria, shell::SqlConditions& conditions, QStringList& problems);

    /// "select * from gmuhasebe1 where …" with the order box's column.
    [[nodiscard]] static QString listSql(const LedgerCondition& c, const QString& order);
    /// The list's debit and credit totals, rounded to the kuruş.
    [[nodiscard]] static QString totalsSql(const LedgerCondition& c);
    /// Lines, debits, credits and balance per value of the group column.
    [[nodiscard]] static QString groupSql(const LedgerCondition& c, const QString& column);
    /// The groups whose debits and credits differ after rounding to the kuruş.
    [[nodiscard]] static QString unbalancedSql(const LedgerCondition& c, const QString& column);
    /// The journal movement report: one row per date and journal number,
    /// with the group's key `ANAHTAR`.
    [[nodiscard]] static QString journalMasterSql(const LedgerCondition& c);
    /// The lines of those groups (every line of the company with a listed
    /// group's date and number), with the same key; the condition's
    /// company is bound as :sirketkodu.
    [[nodiscard]] static QString journalDetailSql(const LedgerCondition& c);
    /// The key of a journal group: its number and its date.
    [[nodiscard]] static QString journalKey(const QString& alias = {});
    /// Its carried-forward totals: every line of the company before the from-date (:s, :before).
    [[nodiscard]] static QString carriedForwardSql(bool withDate);
};

}  // namespace nor::ledger
