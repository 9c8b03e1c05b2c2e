#pragma once

#include "invoiceline.h"
#include "tablerecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

class InvoiceSettings;

/// How a line is being filled: the pickers and a typed code differ in the
/// discount they take for some price levels and in the currency of levels 2 and 3.
enum class FillPath { Picker, TypedCode };

/// What a stock fill reads besides the card: the price level, the account's
/// discount and VAT rate, the day's rates and the window parameters it obeys.
struct LineEntryOptions {
    QString priceLevel = QStringLiteral("SATISFIYATI1");  ///< a `STOK` price column (any case)
    QString invoiceKind;
    double accountDiscount = 0.0;    ///< `cariiskontoorani`
    double accountVat = 0.0;         ///< `carikdvorani`
    bool accountVatOnLines = false;  ///< parameter 65 "E"
    bool paperSector = false;        ///< parameter 103 "E"
    bool barcodeMode = false;        ///< parameter 45 "E"
    QString searchColumn;            ///< parameter 43: the column a barcode-mode code is looked up in
    /// What one unit of the line's currency is worth in the invoice's
    /// currency: a TL line of a USD invoice takes 1 ÷ the USD rate.
    double usdRate = 1.0;
    double euroRate = 1.0;
    double tlRate = 1.0;

    /// The parameters of the window taken over.
    void takeParameters(const InvoiceSettings& settings);
};

/// One quick-product button: the stock it adds and its caption.
struct QuickProduct {
    QString stokno;
    QString caption;
};

/// @brief Stock cards for invoice lines: finding the card of a typed code,
/// reading a picked card, opening a card for an unknown code, and the copy
/// of a card into a line with its price level, discounts and currency.
class InvoiceLineEntry {
public:
    InvoiceLineEntry(Database& db, Transaction& tr, QString company);

    /// The price columns a line may take its unit price from, upper case.
    [[nodiscard]] static const QStringList& priceLevels();
    /// The level's column as the table names it; empty when it is no price column.
    [[nodiscard]] static QString levelColumn(const QString& level);

    /// The company's cards holding `code`: by the barcode-mode search column
    /// first when one is set, then by stock number.
    [[nodiscard]] QList<stock::RecordValues> findByCode(const QString& code, const LineEntryOptions& options) const;
    /// "Hizli Ürün Girme": the ten quick products, kept in the quick-sale
    /// window's "SISTEM" parameter rows 18 to 27 (the stock code in the
    /// value, the caption in the description).
    [[nodiscard]] static QList<QuickProduct> quickProducts(Database& db, Transaction& tr);
    /// The company's cards whose barcode (`BARKODKODU`) is `barcode`.
    [[nodiscard]] QList<stock::RecordValues> findByBarcode(const QString& barcode) const;
    /// The company's card of the key.
    [[nodiscard]] std::optional<stock::RecordValues> cardByKey(qint64 key) const;
    /// The company's cards of the keys, by key, each card read once; a key
    /// without a card is not in the map.
    [[nodiscard]] QHash<qint64, stock::RecordValues> cardsByKeys(const QList<qint64>& keys) const;
    /// A new card for an unknown code: unit "Adet", VAT 18, prices 0,
    /// currency `currency`. Committed. Returns its key.
    qint64 createCard(const QString& code, const QString& name, const QString& currency);

    /// Copies the card into the line (stock columns, price of the level,
    /// VAT, currency and rate, discounts, ledger codes by invoice kind).
    static void fillFromCard(InvoiceLine& line, const stock::RecordValues& card, const LineEntryOptions& options,
                             FillPath path);

    static const QString kCreateQuestion;  ///< " Bu Kodu İle … Yeni Stok Kartı Acılsın mı ? "
    static const QString kNamePrompt;      ///< "Stok Adı Giriniz"
    static const QString kDefaultName;     ///< "STOK ADI"
    static const QString kNoBarcode;       ///< "Bu Ürünün Barkod Kodu YOK. …"

private:
    [[nodiscard]] QList<stock::RecordValues> select(const QString& column, const QString& code) const;

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::invoicing
