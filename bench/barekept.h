#pragma once

// The floors' readings of the ledgers' kept totals: a figure is its key's
// base row (through the base table's index) plus its deltas (a pass over
// the small delta table), added up in one statement. Each statement's
// values are given once per table, the base first.

#include <QString>
#include <QVariantList>

namespace nor::bench::kept {

/// An account's debit, credit and rows in one currency; values: company, code, currency.
inline const QString kAccountSums = QStringLiteral(
    "select sum(BORC), sum(ALACAK), sum(ADET) from (select BORC, ALACAK, ADET from CARI_TOPLAM where SIRKETKODU = ? "
    "and CARIKOD = ? and PARABIRIMI = ? union all select BORC, ALACAK, ADET from CARI_TOPLAM_DELTA where "
    "SIRKETKODU = ? and CARIKOD = ? and PARABIRIMI = ?)");

/// A stock's base rows of its kept totals, one a movement kind; values: company, stock.
inline const QString kStockBase = QStringLiteral(
    "select ISLEMTURU, GIRISMIKTAR, CIKISMIKTAR, GIRISFIYAT, GIRISFIYATADET, CIKISFIYAT, CIKISFIYATADET from "
    "STOK_TOPLAM where SIRKETKODU = ? and STOKNO = ?");
/// Every stock delta of a company, in one pass; values: company.
inline const QString kStockDeltas = QStringLiteral(
    "select STOKNO, ISLEMTURU, GIRISMIKTAR, CIKISMIKTAR, GIRISFIYAT, GIRISFIYATADET, CIKISFIYAT, CIKISFIYATADET "
    "from STOK_TOPLAM_DELTA where SIRKETKODU = ?");

/// A stock's sums of one movement kind (or of all) as base rows and deltas add up.
struct StockSums {
    double in = 0, out = 0, inPrice = 0, inPrices = 0, outPrice = 0, outPrices = 0;
    [[nodiscard]] double inAverage() const { return inPrices > 0 ? inPrice / inPrices : 0.0; }
    [[nodiscard]] double outAverage() const { return outPrices > 0 ? outPrice / outPrices : 0.0; }
};

/// The values of a statement whose condition repeats for the delta table.
inline QVariantList twice(const QVariantList& values)
{
    return values + values;
}

}  // namespace nor::bench::kept
