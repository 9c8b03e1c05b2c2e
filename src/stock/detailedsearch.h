#pragma once

#include "opendocuments.h"
#include "tablerecord.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// The current line of the window the search serves, as far as the search reads it.
struct DetailedSearchTarget {
    DocumentKind kind = DocumentKind::Invoice;
    QString company;
    QString priceColumn;       ///< the window's price-column box ("SATISFIYATI1" …)
    QString currentStockCode;  ///< the line's present `STOKKODU`
    qint64 invoiceKey = 0;     ///< the invoice's `KAYITNO` (invoice only)
    QString invoiceType;       ///< the invoice's `FATURATURU` (invoice only)
    double currentRate = 0.0;  ///< the line's present `DOVIZKURU`
    double usdRate = 1.0;      ///< the day's rates the invoice line takes
    double euroRate = 1.0;
};

/// What "Evet" writes into the caller's current line, by line column, and
/// the values handed back to the caller's unit.
struct DetailedSearchFill {
    RecordValues line;               ///< `STOKKODU`, `BIRIM`, `TUTAR`, `STOKADI`, … `DOVIZKURU`
    QString sonstokkodu;             ///< the invoice's last stock code; empty for other windows
    double remainingQuantity = 0.0;  ///< the card's `KALANSTOKMIKTARI`
};

/// @brief The detailed material search ("Mal Detaylı Ara"): a word search
/// over the company's stock names, and the line values a chosen card gives
/// the invoice, delivery-note or order line that opened it.
class DetailedSearch {
public:
    DetailedSearch(Database& db, Transaction& tr);

    /// The company's stocks whose name holds `word` (case as typed); every stock for an empty word.
    [[nodiscard]] static ListStatement searchStatement(const QString& company, const QString& word);
    /// The price columns the price-column box may name; any other name gives a price of 0.
    [[nodiscard]] static QStringList priceColumns();

    /// The values the chosen card writes into the target's line.
    [[nodiscard]] static DetailedSearchFill fill(const RecordValues& card, const DetailedSearchTarget& target);

    /// Before an invoice line takes another stock: the serial numbers the
    /// line's present stock holds on this invoice in the invoice's direction
    /// go, as one unit of work. Returns how many rows went; nothing for other
    /// windows or a line without a stock.
    qint64 removeSerialsOfReplacedStock(const DetailedSearchTarget& target);

    /// "FATURA" in/out word of an invoice type ("ÇIKIŞ" for sales, "GİRİŞ" for purchases); empty when unknown.
    [[nodiscard]] static QString invoiceDirection(const QString& faturaturu);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::stock
