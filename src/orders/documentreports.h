#pragma once

#include "logincontext.h"
#include "reportquery.h"

#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The report windows of orders and delivery notes by their class names.
namespace reportwindows {
inline const QString kOrders = QStringLiteral("Tfrm_siparisrapor");
inline const QString kNotes = QStringLiteral("Tfrm_irsaliyerapor");
inline const QString kOrderLines = QStringLiteral("Tfrm_siparishareketrapor");
inline const QString kNoteLines = QStringLiteral("Tfrm_irsaliyehareketrapor");
inline const QString kOrderControl = QStringLiteral("Tfrm_sipariskontrol");
}  // namespace reportwindows

/// "Sipariş Raporu": the company's orders and quotations.
[[nodiscard]] shell::ReportDefinition orderReportDefinition();
/// "İrsaliye Raporu": the company's delivery notes.
[[nodiscard]] shell::ReportDefinition noteReportDefinition();
/// "Sipariş Hareket Raporu": the company's order lines.
[[nodiscard]] shell::ReportDefinition orderLineReportDefinition();
/// "İrsaliye Hareket Raporu": the company's delivery-note lines.
[[nodiscard]] shell::ReportDefinition noteLineReportDefinition();
/// "İrsaliyeler": the delivery-note lines an invoice may take: lines of the
/// company's saved notes that carry no invoice yet, by the line report's
/// criteria (the account boxes among them); ordered by note date unless a
/// sort column is chosen.
[[nodiscard]] shell::ReportDefinition noteLinesForInvoiceDefinition();
/// The columns of the lines beside a document list, with their headings.
[[nodiscard]] QList<shell::PickerColumn> documentLineColumns(bool order);
/// The definition of a report window by its class name (one of `reportwindows`).
[[nodiscard]] shell::ReportDefinition documentReportDefinition(const QString& windowClass);

/// @brief The rules of the order and delivery-note report windows over
/// their definitions: the listing refuses a sort text outside the window's
/// list (rather than listing unordered), and the lines of the current
/// document for the detail grid.
class DocumentReports : public shell::ReportQuery {
public:
    DocumentReports(Database& db, Transaction& tr, shell::LoginContext ctx, shell::ReportDefinition definition);

    /// The listing; a sort text that is neither empty, "SIRALAMA SECIN" nor
    /// a column of the list is refused (CriteriaError).
    columns::ListStatement listele(const shell::CriteriaValues& values) override;

    /// The detail grid: the lines of one document of the list (the line
    /// table by its link column), in the company; empty for reports
    /// without a detail grid.
    [[nodiscard]] columns::ListStatement lines(qint64 kayitno) const;
    [[nodiscard]] bool hasLines() const { return !m_lineTable.isEmpty(); }
    /// The lines the fixed form "İrsaliye / Hareket Raporu" prints under
    /// the listed documents: those of the keys `fromKey` to `toKey` in the
    /// company, by document; the form pairs them with their document.
    [[nodiscard]] columns::ListStatement linesOfKeys(qint64 fromKey, qint64 toKey) const;

    /// The refusal of a sort text outside the list.
    static inline const QString kUnknownSort = QStringLiteral("Sıralama Listede Olmayan Bir Alan : %1");

private:
    QString m_lineTable;
    QString m_lineLink;
};

}  // namespace nor::orders
