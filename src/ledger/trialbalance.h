#pragma once

#include "ledgercriteria.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// The choices of a trial-balance build.
struct TrialBalanceOptions {
    bool deleteOld = false;     ///< "Eski Mizan Rapor Kayıtlarını Sil"
    bool movementOnly = false;  ///< "Mizanda Yalnız Hareket Görmüş Hesapları Getir"
    QString reportName;         ///< "Rapor Adı"; empty: the build's date and time
};

/// The "Mizan" tab's totals of a list ("Kebire Göre Toplamları Getir").
struct TrialBalanceTotals {
    double borc = 0, alacak = 0, borcBakiye = 0, alacakBakiye = 0;
};

/// A journal voucher whose sides differ, by its debit minus its credit.
struct UnbalancedVoucher {
    QString yevmiyeno;  ///< empty for lines without a journal number
    qint64 differenceKurus = 0;
};

struct TrialBalanceResult {
    double raporNo = 0;
    QString raporAdi;
    int rows = 0;
    /// The sides of the lines summed, and the debit and credit balances of
    /// their accounts: each line account counted once, whatever the chart's levels.
    TrialBalanceTotals totals;
    /// When the sides differ: the vouchers that do not balance, in journal order.
    QList<UnbalancedVoucher> unbalanced;
    /// The company's money documents without a voucher, which the lines
    /// cannot hold (UnvoucheredMoney::summary); empty when there are none.
    QString withoutVoucher;
    [[nodiscard]] bool sidesDiffer() const { return totals.borc != totals.alacak; }
};

/// The "Mizan" tab's criteria over `GMRAPOR`, as typed.
struct TrialBalanceCriteria {
    QString hesapKodu1, hesapKodu2, hesapAdi, hesapTipi, anaHesapKodu, muavinHesapKodu, ozelKod1;
    QString borc1, borc2, alacak1, alacak2;
    QString raporNo;
};

/// @brief The trial balance ("Mizan") built into the work table `GMRAPOR`:
/// one row per chart account of the company with the debit and credit
/// totals of the voucher lines under the list's criteria that belong to it
/// (its own code and every code below it: P or P + "." + …) and the debit
/// or credit balance. A build is one unit of work and one report, numbered
/// from a generator.
class TrialBalance {
public:
    static const QString kBuilt;  ///< "Mizan Başarıyla Oluşturuldu."

    TrialBalance(Database& db, Transaction& tr, QString company);

    /// Builds a report over the lines the condition selects (LedgerReports::condition).
    TrialBalanceResult build(const LedgerCondition& lines, const TrialBalanceOptions& options,
                             const QDateTime& now = QDateTime::currentDateTime());

    /// Whether a line's account code belongs to a chart account code.
    [[nodiscard]] static bool belongsTo(const QString& lineCode, const QString& accountCode);
    /// What the user is told when the sides of a build differ; empty when they are equal.
    [[nodiscard]] static QString sidesMessage(const TrialBalanceResult& result);

    /// The "Mizan" tab's list.
    [[nodiscard]] static LedgerCondition condition(const TrialBalanceCriteria& criteria, const QString& company);
    [[nodiscard]] static QString listSql(const LedgerCondition& c);
    [[nodiscard]] static QString totalsSql(const LedgerCondition& c);
    /// The sums of the rows a list condition selects; an empty sum is 0.
    [[nodiscard]] TrialBalanceTotals totals(const LedgerCondition& c);
    /// The list of one report.
    [[nodiscard]] LedgerCondition reportCondition(double raporNo) const;

private:
    [[nodiscard]] QList<UnbalancedVoucher> unbalancedVouchers(const LedgerCondition& lines);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::ledger
