#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace nor {
class Database;
class Dataset;
class Report;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// The stock sheet with its picture: one stock card on a page.
inline const QString kStockSheetLayout = QStringLiteral("rp_stokresimli.frf");

/// @brief Prepares the stock sheet of the company's card `stokno` over
/// kStockSheetLayout: the card in "qry_stok", the card's own notes ("Stok")
/// in "qry_aciklamalar", and its product picture ("RESIMLER/Stok<code>.jpg",
/// else the placeholder "RESIMLER/bos.jpg"; none when neither can be read)
/// in the picture "QRImage1". The datasets go into `datasets`, which the
/// caller keeps while the report is shown. Throws ReportError or DbError.
void prepareStockSheet(Report& report, std::vector<std::unique_ptr<Dataset>>& datasets, Database& db, Transaction& tr,
                       const QString& company, const QString& programFolder, const QString& stokno);

}  // namespace nor::stock
