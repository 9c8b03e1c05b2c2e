/*
 * Fills a report with one stock card, its notes and its picture. The layout is loaded first,
 * because the picture step at the end edits that loaded layout. Both queries share the same two
 * bound values, the stock code and the company, and go through one local helper.
 */
#include "stocksheet.h"

#include "dataset.h"
#include "layoutprint.h"
#include "report.h"
#include "reportlayout.h"
#include "sqltext.h"
#include "stockpictures.h"

#include <QFileInfo>

namespace nor::stock {

void prepareStockSheet(Report& report, std::vector<std::unique_ptr<Dataset>>& datasets, Database& db, Transaction& tr,
                       const QString& company, const QString& programFolder, const QString& stokno)
{
    report.load(shell::layoutPath(programFolder, kStockSheetLayout));
    const QVariantHash card{{QStringLiteral("k"), shell::sqlValue(stokno)},
                            {QStringLiteral("s"), shell::sqlValue(company)}};
    // The dataset joins the caller's list only after it has opened, so a failing query adds
    // nothing to it. Moving the unique_ptr leaves the Dataset at its heap address, so the
    // reference given to the report stays good when the vector grows.
    const auto open = [&](const QString& sql, const QString& alias) {
        auto rows = std::make_unique<Dataset>(db, tr);
        rows->setSql(sql);
        rows->setParams(card);
        rows->open();
        report.setDataset(alias, *rows);
        datasets.push_back(std::move(rows));
    };
    open(QStringLiteral("select * from stok where stokno = :k and sirketkodu = :s"), QStringLiteral("qry_stok"));
    // The notes written on the card itself, kept under its record number.
    open(QStringLiteral("select * from aciklamalar where evrakturu = 'Stok' and evrakkayitno = "
                        "(select first 1 kayit_no from stok where stokno = :k and sirketkodu = :s) order by kayitno"),
         QStringLiteral("qry_aciklamalar"));
    const StockPictures pictures(programFolder);
    const QString picture = pictures.shown(pictures.productPicture(stokno));
    // This is a copy of the layout, so the new file name counts only once setLayout() hands it
    // back.
    ReportLayout layout = report.layout();
    ReportObject* o = layout.findObject(QStringLiteral("QRImage1"));
    // A missing picture and a missing placeholder leave the place empty.
    if (!o || programFolder.isEmpty() || !QFileInfo(picture).isReadable()) return;
    o->file = QFileInfo(picture).absoluteFilePath();
    report.setLayout(std::move(layout));
}

}  // namespace nor::stock
