#pragma once

#include "invoicedocument.h"
#include "logincontext.h"
#include "tablerecords.h"
#include "translationposting.h"

#include <QDate>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// What invoicing a translation job wrote.
struct TranslationInvoice {
    qint64 invoiceKey = 0;  ///< `FATURA.KAYITNO`
    QString FATURANO;
    QDateTime FATURATARIHI;
};

/// @brief "Faturalaştır" of a translation job: a sales invoice of one line
/// on account, with the customer's debit row in the invoice's currency, the
/// job marked invoiced and its own charge of the customer taken back, the
/// translator's and intermediary's rows kept. Header, line, account row, the
/// job and its postings and the cached balances are one unit of work.
///
/// Beside it the figures of the invoice tab: the withholding, the customer's
/// unit price worked back from the total, and the total in words.
class TranslationInvoicing {
public:
    static const QString kAlreadyInvoiced;  ///< "Daha Önce Faturası Kesilmiş.Yeniden Kesemezsiniz."
    static const QString kQuestion;         ///< the question before a run
    static const QString kRepriceQuestion;  ///< "Birim Fiyat Yeniden Hesaplansın mı ? ", on leaving the total
    static const QString kDone;             ///< "Faturalaştırıldı."
    static const QString kNoJob;            ///< the refusal without a stored job
    static const QString kServiceCode;      ///< "T001", the line's stock code when the job has none
    static const QString kServiceName;      ///< "CEVİRİ HİZMET BEDELİ"
    static const QString kNoWithholdingRate;
    static const QString kNoVatRate;
    static const QString kBadWithholdingRate;
    static const QString kNoCharacters;
    static const QString kNoPages;

    TranslationInvoicing(Database& db, Transaction& tr, shell::LoginContext ctx, TranslationPostingContext posting);

    /// The currency word of a job's currency letter: "TL" for "T" or empty,
    /// "USD" for "U", "EURO" for "E", any other value as it is.
    [[nodiscard]] static QString currencyWord(const QString& letter);
    /// The invoice a job makes on `today`, rates not yet set. Its net, VAT
    /// and total add up to the kuruş whatever split the job stores (a total
    /// typed by hand leaves the net and VAT as they were).
    [[nodiscard]] static invoicing::InvoiceDocument invoiceOf(const columns::RecordValues& job, const QDate& today);

    /// Invoices the stored job `key` of the company; `edited` is the job as
    /// the user is changing it, invoiced and stored with his changes. Throws
    /// InvoicePostingError for a refusal (no job, an invoiced job, a row the
    /// ledgers refuse) and DbError for a database failure; nothing stays
    /// written then.
    TranslationInvoice invoice(qint64 key, const std::optional<columns::RecordValues>& edited = std::nullopt);
    /// Sets on a job the columns invoicing it wrote: invoiced, its customer
    /// charged through the invoice alone, the invoice's number and date, the
    /// service line's stock when it had none.
    static void markInvoiced(columns::RecordValues& job, const TranslationInvoice& invoice);

    /// The job's customer total in words with its currency ("BinIkiYüzElli
    /// TL Elli  Kr"); none when the total is empty.
    [[nodiscard]] static std::optional<QString> amountInWords(const columns::RecordValues& job);

    /// The withholding figures of the invoice tab, worked from the total
    /// (`byNet` false) or from the net amount with the totals rewritten
    /// (`byNet`, "Stopaja Göre Genel Toplam Oluştur"). A refusal's message
    /// and the column it names; none when the job was changed.
    struct Refusal {
        QString message;
        QString field;
    };
    [[nodiscard]] static std::optional<Refusal> withholding(columns::RecordValues& job, bool byNet);
    /// "Müşteri Birim Fiyatını Düzenle": the customer's unit price worked
    /// back from the total by the price basis ("KARAKTER": per 1000
    /// characters; "KELİME": by the pages and `wordsPerPage`; "SAYFA":
    /// unchanged).
    [[nodiscard]] static std::optional<Refusal> unitPriceFromTotal(columns::RecordValues& job, double wordsPerPage);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    TranslationPostingContext m_posting;
};

}  // namespace nor::translation
