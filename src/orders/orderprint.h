#pragma once

#include "report.h"

#include <QString>

#include <memory>
#include <vector>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// A prepared order print: the layout and the rows it reads, which it owns.
struct OrderPrint {
    OrderPrint();
    ~OrderPrint();
    Report report;
    std::vector<std::unique_ptr<Dataset>> datasets;
};

/// The layout " Sipariş Bas " prints by default (parameter 2), shipped with the program.
inline const QString kOrderLayout = QStringLiteral("siparis.frf");
/// The delivery note's layouts: " İrsaliye Bas " (parameter 9) and "2.İrsaliye Çıktısı".
inline const QString kNoteLayout = QStringLiteral("irsaliye.frf");
inline const QString kNoteLayout2 = QStringLiteral("irsaliye2.frf");

/// @brief The order form: the order's lines as the main rows
/// ("frDBDataSet1"), the order ("qry_siparis") and its notes
/// ("qry_aciklamalar"), on `layoutFile` (a bare name is looked up in the
/// current folder, then the program folder). The title is "NORELSA SIPARIS "
/// and the layout's name. None when the order does not exist. Throws
/// ReportError or DbError.
std::unique_ptr<OrderPrint> orderForm(Database& db, Transaction& tr, const QString& company,
                                      const QString& programFolder, const QString& layoutFile, qint64 key);

/// @brief The delivery-note form: the note's lines as the main rows, the
/// note ("qry_irsaliye"), its account card ("qry_firmalar") and its notes
/// ("qry_aciklamalar"), on `layoutFile` from the program's layouts. The
/// title is the layout's name. None when the note does not exist.
std::unique_ptr<OrderPrint> noteForm(Database& db, Transaction& tr, const QString& company,
                                     const QString& programFolder, const QString& layoutFile, qint64 key);

}  // namespace nor::orders
