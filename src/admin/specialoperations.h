#pragma once

#include "cashposting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// A run that cannot start or go on; the message is what the user sees.
/// Rows done before it stay done.
class SpecialOperationError : public std::runtime_error {
public:
    explicit SpecialOperationError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// How "Fatura Hesap Kapama" closes a matched invoice ("Kapama Şekli").
enum class ClosingKind {
    None,        ///< nothing chosen: nothing is posted
    Cash,        ///< "Kapalı": a cash receipt and its account row
    Bank,        ///< "Banka": a bank receipt and its account row
    LedgerOnly,  ///< "C.hareket": nothing is posted
};

/// The choices of "Fatura Hesap Kapama".
struct InvoiceClosingOptions {
    QString matchColumn;       ///< one of SpecialOperations::matchColumns()
    bool byMatch = true;       ///< "Seçili Alan ": the invoice's column equals the cell
    int matchSheetColumn = 1;  ///< its sheet column (1 = A)
    bool byTitle = false;      ///< "Firma Adı": the invoice's `CARIUNVAN` equals the cell
    int titleSheetColumn = 2;
    ClosingKind kind = ClosingKind::None;
    QString bankCode;      ///< "Banka Kodu"
    QString bankName;      ///< "Banka Adı"
    QString bankCurrency;  ///< "Hesap Türü": the bank receipt's currency
    /// The cash box of a closing in cash; none chosen: the default box (CashBoxes).
    cashbank::BoxChoice box;
};

/// The choices of "Stok Fiyat Değiştirme". A sheet column of 0 is not read.
struct PriceChangeOptions {
    int codeColumn = 0;
    int priceColumn = 0;
    int discountColumn = 0;
    QString priceField;          ///< one of priceFields(); empty: no price is written
    QString discountField;       ///< one of discountFields(); empty: no discount is written
    bool skipZeroPrice = false;  ///< "Fiyat 0 ise işlem yapma"
};

/// What a run read and did.
struct SheetRunSummary {
    int read = 0;       ///< sheet rows with a first cell
    int processed = 0;  ///< rows that changed (or, for "C.hareket", matched) one record
    /// "Excel den Veri İşleme Başarı ile Tamamlandı.Toplam  …".
    [[nodiscard]] QString message() const;
};

/// @brief The two spreadsheet-driven bulk jobs of "Özel İşlemler": closing
/// the accounts of invoices a sheet names, and changing stock prices from
/// a sheet.
///
/// Each sheet row is one unit of work: an invoice's closing rows, its
/// replaced earlier closing and its account's cached balance commit
/// together, so an error stops the run with every earlier row done and
/// nothing of the failing one written. Column names come only from the fixed
/// lists below; every value is bound.
class SpecialOperations {
public:
    static constexpr int kFirstRow = 2;    ///< sheet row 1 holds the headings
    static constexpr int kLastRow = 3000;  ///< rows after it are not read
    static const QString kClosingText;     ///< "HESAP KAPAMA": `EKACIKLAMA` of the job's account rows
    static const QString kChooseField;     ///< "ALAN SECIN": the match list's prompt

    /// The invoice columns a row may be matched on (the "ALAN SECIN" list).
    [[nodiscard]] static QStringList matchColumns();
    /// "Kapalı", "Banka", "C.hareket".
    [[nodiscard]] static QStringList closingKinds();
    [[nodiscard]] static ClosingKind closingKind(const QString& text);
    /// "SatisFiyati1" … "SatisFiyati5", "AlisFiyati1" … "AlisFiyati5".
    [[nodiscard]] static QStringList priceFields();
    /// "ALISISKONTOORANI", "SATISISKONTOORANI".
    [[nodiscard]] static QStringList discountFields();
    /// A cell as the jobs read it: a whole number without decimals, a text trimmed.
    [[nodiscard]] static QString cellText(const QVariant& cell);

    SpecialOperations(Database& db, Transaction& tr, QString company, QString user);

    /// "Excel Dosyası Ac ve Hesap Kapat" over a sheet as SheetReader reads it.
    SheetRunSummary closeInvoices(const QList<QVariantList>& sheet, const InvoiceClosingOptions& options);
    /// "Excel Dosyası Ac ve Fiyatları Değiştir".
    SheetRunSummary changePrices(const QList<QVariantList>& sheet, const PriceChangeOptions& options);

private:
    struct Invoice;
    [[nodiscard]] QList<Invoice> findInvoices(const QString& condition, const QString& value, bool bound);
    void close(const Invoice& invoice, const InvoiceClosingOptions& options);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QString m_user;
};

}  // namespace nor::admin
