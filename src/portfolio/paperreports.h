#pragma once

#include "logincontext.h"
#include "moneycolumns.h"

#include <QHash>
#include "moneyreports.h"
#include "paper.h"
#include "reportquery.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::portfolio {

/// The totals under the cheque or note report's list.
struct PaperReportTotals {
    double giris = 0.0;  ///< "Toplam Giriş": the customers' papers
    double firma = 0.0;  ///< cheques "Toplam Kesilen Çekler", notes "Toplam Cariye Çıkış": own papers
    double iade = 0.0;   ///< cheques "Toplam İade": returned cheques
    double devir = 0.0;  ///< cheques "Toplam Devir": carried-over cheques
    double kismi = 0.0;  ///< notes: the customers' partial payments
    double kalan = 0.0;  ///< notes: the customers' remaining amounts
    /// The foreign papers each box leaves out for want of a rate, by its name
    /// ("giris", "firma", "iade", "devir"); the box names them beside its figure.
    QHash<QString, CurrencyAmounts> withoutRate;
    /// A box's figure as shown: the amount ("#,###.00"), then what it leaves out.
    [[nodiscard]] QString text(const QString& box, double value) const;
};

/// The amount-weighted average due date of the listed papers.
struct PaperDueAverage {
    double total = 0.0;       ///< in TL, each paper at its own rate
    CurrencyAmounts amounts;  ///< the papers' amounts per currency, as the total is shown
    double days = 0.0;        ///< whole average days from the reference date
    QDate date;               ///< the reference date + the average days; none for a zero total
    qint64 count = 0;
};

/// A listed paper as its average due date sees it.
struct DuePaper {
    QDate due;                   ///< `TARIHI`
    double amount = 0.0;         ///< `VADELITUTAR`
    QString currency;            ///< `PARABIRIMI`; empty: TL
    std::optional<double> rate;  ///< the TL rate of a foreign paper (`USDKURU`/`EUROKURU`)

    /// The paper as a list row holds it: `TARIHI`, `VADELITUTAR`,
    /// `PARABIRIMI`, `USDKURU`, `EUROKURU`.
    [[nodiscard]] static DuePaper of(const QDate& due, double amount, const QVariant& currency, const QVariant& usd,
                                     const QVariant& euro);
};

/// The one rule of the average due date of listed papers, for the cheque and
/// note windows and their reports alike: the days from `reference` to each
/// due date weighted by the paper's TL value at its own rate, rounded to
/// whole days, and the date that many days after `reference`. The total is
/// kept per currency. A paper without a due date counts in the number but
/// neither in the total nor in the weights; a foreign paper without a rate
/// is in its currency's total but weighs nothing; a zero total has no date.
[[nodiscard]] PaperDueAverage dueAverageOf(const QList<DuePaper>& papers, const QDate& reference);

/// The cheque report `Tfrm_cekrapor` ("Çek Raporu") over `CEKLER`.
[[nodiscard]] shell::ReportDefinition chequeReportDefinition(const shell::LoginContext& ctx,
                                                             const cashbank::ReportReader& reader);
/// The note report `Tfrm_senetrapor` ("Senet Raporu") over `SENETLER`.
[[nodiscard]] shell::ReportDefinition noteReportDefinition(const shell::LoginContext& ctx,
                                                           const cashbank::ReportReader& reader);

/// @brief The rules of the cheque and note report windows over their
/// definitions: the listing (through the criteria frame), its totals, the
/// average due date of the listed papers and the check of every listed
/// paper against its row in the account ledger.
///
/// The average is computed in memory over the listing's papers
/// (dueAverageOf): no scratch rows, so two users computing at once keep their
/// own results.
class PaperReports : public shell::ReportQuery {
public:
    static const QString kNoSort;  ///< "SIRALAMA SECIN"

    PaperReports(Database& db, Transaction& tr, shell::LoginContext ctx, PaperType type,
                 const cashbank::ReportReader& reader);

    [[nodiscard]] PaperType type() const { return m_type; }

    /// The totals of the last listing's papers, at full precision.
    [[nodiscard]] PaperReportTotals paperTotals();
    /// The average due date of the last listing's papers from `reference`.
    [[nodiscard]] PaperDueAverage dueAverage(const QDate& reference);
    /// The check of the listed papers against the account ledger: each paper
    /// owns one row of its kind ("Çek"/"Senet", "C-"/"S-" + key) on its entry
    /// account (`exitSide`: its exit account) whose amount is within 1 of the
    /// paper's. The message of each difference, in list order; nothing is changed.
    [[nodiscard]] QStringList postingCheck(bool exitSide);

    /// The status-bar texts of an average: "Toplam Tutar: ", "Ortalama Vade: ",
    /// "Gün Farkı: ", "Evrak Sayısı: ".
    [[nodiscard]] static QStringList averageTexts(const PaperDueAverage& average);

private:
    [[nodiscard]] QVariantHash boundParams() const;

    PaperType m_type;
};

}  // namespace nor::portfolio
