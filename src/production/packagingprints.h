#pragma once

#include "report.h"
#include "reportdefinition.h"

#include <QString>

#include <memory>
#include <vector>

namespace nor {
class Database;
class Dataset;
class ReportDataSource;
class Transaction;
}  // namespace nor

namespace nor::production {

/// A prepared packaging order print: the layout and the rows it reads, which it owns.
struct PackagingPrint {
    PackagingPrint();
    ~PackagingPrint();
    Report report;
    std::vector<std::unique_ptr<Dataset>> datasets;
    std::unique_ptr<ReportDataSource> lines;  ///< the packaging lines with their pictures
};

/// The order prints of the packaging window ("Sipariş Çıktıları").
namespace packaginglayout {
inline const QString kOrderForm2 = QStringLiteral("siparis2.frf");          ///< "2.Sipariş Formu"
inline const QString kOrderForm = QStringLiteral("siparis.fr3");            ///< "Sipariş (FR3)"
inline const QString kPictureForm = QStringLiteral("siparisresimli1.fr3");  ///< "Resimli Sipariş Formu"
inline const QString kReport1 = QStringLiteral("ambalajraporu1.frf");
inline const QString kReport2 = QStringLiteral("ambalajraporu2.frf");
inline const QString kReport3 = QStringLiteral("ambalajraporu3.frf");
inline const QString kGroupReport = QStringLiteral("ambalajgrupraporu1.frf");
}  // namespace packaginglayout

/// @brief A packaging order's form on `layoutFile` (a bare name is looked up
/// in the current folder, then the program folder): the order's packaging
/// lines as the main rows ("frDBDataSet1", also "ambalajhareketi"), each with
/// the picture of its stock in `RESIM`; the order ("qry_siparis", also
/// "siparis"), its account card ("qry_firmalar"), its notes
/// ("qry_aciklamalar", kind "Sipariş"), its per-currency sums over the
/// packaging lines ("pbtutarlari") and the seller ("qry_sirket"). None when the order is not the
/// company's. Throws ReportError or DbError.
std::unique_ptr<PackagingPrint> packagingOrderForm(Database& db, Transaction& tr, const QString& company,
                                                   const QString& programFolder, const QString& layoutFile, qint64 key);

/// @brief ".. Ambalaj Raporları ::.": the company's packaging lines under the
/// filter fields, summed in the footer, grouped by the sort column
/// ("Sırlamaya Göre Grup Raporu") and printed on the three packaging report
/// layouts.
[[nodiscard]] shell::ReportDefinition packagingReportDefinition();

}  // namespace nor::production
