#pragma once

#include "linepictures.h"
#include "report.h"

#include <QString>

#include <memory>
#include <vector>

namespace nor {
class Database;
class Dataset;
class ReportDataSource;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// A prepared order print: the layout and the rows it reads, which it owns.
struct OrderPrint {
    OrderPrint();
    ~OrderPrint();
    Report report;
    std::vector<std::unique_ptr<Dataset>> datasets;
    std::unique_ptr<ReportDataSource> lines;  ///< the lines with their pictures
};

/// The fixed order form ("Sabıt Sipariş Dizaynı"), shipped with the program.
inline const QString kFixedOrderLayout = QStringLiteral("rp_siparis1.frf");
/// The order form with the lines' pictures ("Resimli Sipariş Formu").
inline const QString kPictureOrderLayout = QStringLiteral("siparisresimli1.fr3");
/// The lines' field that holds the picture of the line's stock.
using stock::kLinePictureField;

/// The layout " Sipariş Bas " prints by default (parameter 2), shipped with the program.
inline const QString kOrderLayout = QStringLiteral("siparis.frf");
/// The delivery note's layouts: " İrsaliye Bas " (parameter 9) and "2.İrsaliye Çıktısı".
inline const QString kNoteLayout = QStringLiteral("irsaliye.frf");
inline const QString kNoteLayout2 = QStringLiteral("irsaliye2.frf");
/// "Sabıt Dizayn": the fixed one-note form (logo, account, lines without prices).
inline const QString kFixedNoteLayout = QStringLiteral("rp_irsaliye2.frf");
/// "Resimli İrsaliye Çıktısı": the note with its lines' pictures.
inline const QString kPictureNoteLayout = QStringLiteral("irsaliyeresimli1.fr3");

/// @brief The order form: the order's lines as the main rows
/// ("frDBDataSet1"), the order ("qry_siparis"), its notes
/// ("qry_aciklamalar") and the seller ("qry_sirket"), on `layoutFile` (a bare name is looked up in the
/// current folder, then the program folder). The title is "NORELSA SIPARIS "
/// and the layout's name. Each line also has the field `RESIM`: the
/// picture of its stock ("RESIMLER/Stok<code>-1.jpg", "bos.jpg" when there
/// is none; a file that is no bitmap or JPEG gives an empty picture). A
/// picture object "Logo" takes "RESIMLER/firmalogosu.bmp" when it can be
/// read. None when the order does not exist. Throws ReportError or DbError.
/// The picture of a stock for a printed line (shared with the other documents' prints).
using stock::linePicture;

std::unique_ptr<OrderPrint> orderForm(Database& db, Transaction& tr, const QString& company,
                                      const QString& programFolder, const QString& layoutFile, qint64 key);

/// @brief The delivery-note form: the note's lines as the main rows, the
/// note ("qry_irsaliye"), its account card ("qry_firmalar"), its notes
/// ("qry_aciklamalar") and the seller ("qry_sirket"), on `layoutFile` from the program's layouts. The
/// title is the layout's name. With `serials` the text object "Mserino"
/// takes the serial numbers entered for the note ("Seri No": its number,
/// account, date and direction), each after a blank. None when the note
/// does not exist.
std::unique_ptr<OrderPrint> noteForm(Database& db, Transaction& tr, const QString& company,
                                     const QString& programFolder, const QString& layoutFile, qint64 key,
                                     bool serials = false);

}  // namespace nor::orders
