#pragma once

#include "invoicedocument.h"
#include "rights.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief New invoices made from a stored one: the full copy, the header
/// alone, the reverse invoice (a sale becomes a purchase, anything else a
/// sale) and the copy into another company. A copy is a new invoice: it
/// starts "YENİ FATURA", unlocked and unposted, with no link to a document
/// it was made from, and is saved and posted like any other. Each copy is
/// one unit of work: the header and every line, or nothing.
class InvoiceCopies {
public:
    static const QString kSaveFirst;      ///< "Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."
    static const QString kPrefixNote;     ///< the "K-" prefix of a copy in the current company
    static const QString kCopyQuestion;   ///< "Bu Faturanın Kopyasını Oluşturmak İstiyor musunuz ? "
    static const QString kNumberTooLong;  ///< the prefixed number does not fit its column
    static inline const QString kCopyPrefix = QStringLiteral("K-");
    /// "Kaydın Kopyası " + company + " Şirketinde Oluşturuldu. …"
    [[nodiscard]] static QString copiedToCompany(const QString& company);
    /// Why the invoice shown cannot be copied now, empty when it can: the
    /// `YENIKAYIT` right and a stored invoice shown locked.
    [[nodiscard]] static QString refusal(const shell::Rights& rights, bool hasInvoice, bool locked);
    /// The kind of the reverse invoice of `kind`.
    [[nodiscard]] static QString reverseKind(const QString& kind);

    /// `context`: the company and user the copies are made by, and today.
    InvoiceCopies(Database& db, Transaction& tr, InvoiceContext context);

    /// "Fatura Hızlı Kopyala": header and lines, numbered "K-" + the number; the new key.
    qint64 fullCopy(qint64 key);
    /// "Faturayı Üst Bilgisinden Kopyala": the header alone, numbered "K-" +
    /// the number, without amounts; the new key.
    qint64 headerCopy(qint64 key);
    /// "Faturanın Tersini Oluştur (Alım-Satım)": header and lines as an
    /// invoice of the reverse kind; a sale made from a purchase takes the
    /// purchase's unit prices as its lines' purchase prices. The new key.
    qint64 reverseCopy(qint64 key);
    /// "Faturayı Farklı  Şirkete Kopyala": header and lines as an invoice of
    /// company `target`, written to `targetDb` (the shared database or the
    /// target company's own). The number stays, with "K-" before it when
    /// the target is the current company. The new key.
    qint64 copyToCompany(qint64 key, const QString& target, Database& targetDb, Transaction& targetTr);

private:
    [[nodiscard]] InvoiceDocument freshCopy(qint64 key, const QString& company) const;
    static void prefixNumber(InvoiceDocument& copy);
    qint64 store(InvoiceDocument& copy, Database& db, Transaction& tr) const;

    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
};

}  // namespace nor::invoicing
