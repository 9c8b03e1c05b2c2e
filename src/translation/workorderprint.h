#pragma once

#include "layoutprint.h"
#include "tablerecords.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// The service form ("İş Emri Yazdır", "Servis Formu").
inline const QString kServiceFormLayout = QStringLiteral("isemri1.frf");
/// "Servis İş Emri".
inline const QString kServiceOrderLayout = QStringLiteral("servisisemri1.frf");
/// "Teklif Formu 1" and "Teklif Formu 2".
inline const QString kOfferLayout1 = QStringLiteral("servisteklif1.frf");
inline const QString kOfferLayout2 = QStringLiteral("servisteklif2.frf");
/// "Servis Listesi": the listed work orders.
inline const QString kServiceListLayout = QStringLiteral("isprogramirapor1.frf");
/// The layouts of the list page's report choice ("Rapor Seçiniz"), over the listed work orders.
inline const QStringList kListLayouts = {kServiceListLayout,
                                         QStringLiteral("servisraporu1.frf"),
                                         QStringLiteral("servisraporu2.frf"),
                                         QStringLiteral("servismusteriraporu1.frf"),
                                         QStringLiteral("servispersonelraporu1.frf"),
                                         QStringLiteral("servisurunraporu1.frf")};
/// "Servis Formu Fr3": the work order read by the name "isprogrami".
inline const QString kServiceFormFastLayout = QStringLiteral("servisformu1.fr3");
inline const QString kServiceFormFastAlias = QStringLiteral("isprogrami");
/// The kind of a work order's notes (`ACIKLAMALAR.EVRAKTURU`).
inline const QString kWorkOrderNotes = QStringLiteral("İsprg");

/// A prepared work-order form: the layout and the rows it reads, which it owns.
struct WorkOrderPrint : shell::LayoutPrint {
    WorkOrderPrint();
    ~WorkOrderPrint() override;
    std::vector<std::unique_ptr<Dataset>> datasets;
};

/// @brief One work order on a form: its material lines as the main rows
/// ("frDBDataSet1"; none when it has no list), the work order
/// ("qry_isprogrami"), its account card ("qry_firmalar"), its list header
/// ("qry_siparis") and its notes ("qry_aciklamalar"), on `layoutFile` (the
/// current folder, then the program folder). The title is the layout's
/// name. None when the company has no such work order. Throws ReportError
/// or DbError.
std::unique_ptr<WorkOrderPrint> workOrderForm(Database& db, Transaction& tr, const QString& company,
                                              const QString& programFolder, const QString& layoutFile, qint64 key);

/// The work order alone, every column under its own name, for "Servis Formu Fr3".
[[nodiscard]] columns::ListStatement workOrderRow(const QString& company, qint64 key);

}  // namespace nor::translation
