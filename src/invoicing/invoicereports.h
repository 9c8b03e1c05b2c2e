#pragma once

#include "documentsums.h"
#include "logincontext.h"
#include "reportquery.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// The invoice report windows by their class names.
namespace invoicereportwindows {
inline const QString kInvoices = QStringLiteral("Tfrm_faturarapor");
inline const QString kInvoiceLines = QStringLiteral("Tfrm_faturahareketrapor");
}  // namespace invoicereportwindows

/// "Fatura Raporu": the company's invoices.
[[nodiscard]] shell::ReportDefinition invoiceReportDefinition();
/// "Fatura Hareket Raporu": the company's invoice lines.
[[nodiscard]] shell::ReportDefinition invoiceLineReportDefinition();

/// The line grid's columns beside the invoice list, with their headings.
[[nodiscard]] QList<shell::PickerColumn> invoiceLineColumns();

/// @brief The rules of the two invoice report windows over their
/// definitions: a sort text outside the list is refused; the monthly and
/// weekly reports, the BA-BS report, the monthly sums of the charts and the
/// lines of one invoice, each over the last listing's condition.
class InvoiceReports : public shell::ReportQuery {
public:
    InvoiceReports(Database& db, Transaction& tr, shell::LoginContext ctx, shell::ReportDefinition definition);

    /// The listing; a sort text that is neither empty, "SIRALAMA SECIN" nor
    /// a column of the list is refused (CriteriaError).
    columns::ListStatement listele(const shell::CriteriaValues& values) override;

    enum class Period { Month, Week };
    /// "Aylara Göre Rapor" / "Haftalara Göre Rapor": the listed rows by the
    /// month or week of the invoice date (`ACIKLAMA`), with `ADET` and the
    /// sums the group layout prints.
    [[nodiscard]] shell::GroupedStatement periodReport(Period period) const;
    /// "Ba-Bs Form Raporu": per account title, tax office and number, the
    /// listed invoices whose goods total without VAT reaches `threshold`.
    [[nodiscard]] shell::GroupedStatement babsReport(double threshold) const;
    /// The charts of "Analiz": the listed invoices of one kind by month
    /// (`AYLAR`, `ADET`, `TKDV`, `TTUTAR`, `TGENEL`).
    [[nodiscard]] shell::GroupedStatement monthlyOfKind(const QString& kind) const;
    /// The lines the fixed form "Fatura / Hareket Raporu" prints under the
    /// listed invoices: those of the keys `fromKey` to `toKey` in the
    /// company; the form pairs them with their invoice.
    [[nodiscard]] columns::ListStatement linesOfKeys(qint64 fromKey, qint64 toKey) const;
    /// The lines of one invoice of the company.
    [[nodiscard]] columns::ListStatement lines(qint64 faturakayitno) const;

    /// The refusal of a sort text outside the list.
    static inline const QString kUnknownSort = QStringLiteral("Sıralama Listede Olmayan Bir Alan : %1");
    /// The BA-BS report's threshold question and its refusal.
    static inline const QString kNoAmount = QStringLiteral("Öncelikle Tutar Giriniz.");

private:
    [[nodiscard]] bool isLineReport() const;
    [[nodiscard]] const shell::DocumentSums& sumsOf() const;
    /// The last listing grouped by `keys` (expression, column pairs), with
    /// `more` selected after the count and these TL sums; `tail` after its
    /// condition (before the grouping).
    [[nodiscard]] shell::GroupedStatement grouped(const QList<std::pair<QString, QString>>& keys, const QString& more,
                                                  const QList<shell::GroupTlSum>& sums, const QString& tail = {},
                                                  const QVariantHash& params = {}) const;
};

}  // namespace nor::invoicing
