#pragma once

#include "invoicedocument.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// One line of an invoice's general-ledger voucher (`GMUHASEBE1`), the
/// columns the invoice fills; the account columns come from the chart of
/// accounts (`HESAPPLANI`) row of the line's ledger code.
struct VoucherRow {
    QString YEVMIYENO;
    QString FISNO;
    QDateTime FISTARIHI;
    QString ACIKLAMA;
    QString HESAPKODU;
    QString HESAPACIKLAMASI;
    QString ANAHESAPKODU;
    QString MUAVINHESAPKODU;
    QString GRUPKODU;
    QString SINIFKODU;
    QString HESAPTIPI;
    QString HESAPCINSI;
    QString EFLASYONHTIPI;
    QString EFLASYONHCINSI;
    QString ALTTALIKODU;
    QString HIYERARSIKODU;
    QString OZELKOD1;
    double BORC = 0.0;
    double ALACAK = 0.0;
    int EVRAKSIRANO = 0;
};

/// What the user answered before the voucher is written.
struct VoucherOptions {
    /// "Yeni Yevmiye No Ver": a new voucher number even when the invoice has one.
    bool yeniYevmiyeNo = false;
    /// Yes to "the voucher exists already, delete and make it again?".
    bool replaceExisting = false;
};

/// The voucher rows of an invoice as built, before any write.
struct VoucherDraft {
    QList<VoucherRow> rows;
    /// Stock or VAT ledger codes of the invoice's lines missing from the
    /// chart of accounts: their lines are left out of the voucher.
    QStringList missingCodes;
    qint64 borcKurus = 0;
    qint64 alacakKurus = 0;

    [[nodiscard]] bool balanced() const { return borcKurus == alacakKurus; }
};

struct VoucherResult {
    enum class Outcome {
        Written,       ///< the voucher was written (an earlier one replaced)
        KeptExisting,  ///< a voucher exists and the user chose to keep it
        NoLedgerCode,  ///< the invoice has no ledger code: no voucher is made
        Refused,       ///< nothing was written; see problems
    };
    Outcome outcome = Outcome::Refused;
    QStringList problems;
    QString yevmiyeNo;
    QList<VoucherRow> rows;

    [[nodiscard]] bool written() const { return outcome == Outcome::Written; }
    [[nodiscard]] QString message() const { return problems.join(QLatin1Char('\n')); }
};

/// @brief The general-ledger voucher of a saved invoice: one line for the
/// account's ledger code with the grand total, one per stock ledger code
/// with the net amounts, one per VAT rate and VAT ledger code with the VAT.
///
/// The voucher is identified by the invoice's key, the company and
/// `EVRAKTURU` "FATURA". It is written whole in one unit of work and only
/// when it balances to the kuruş; the invoice keeps the voucher number in
/// `GMFISNO` and "E" in `GM` while it has one.
class InvoiceVoucher {
public:
    InvoiceVoucher(Database& db, Transaction& tr, InvoiceContext context);

    static const QString kAsk;
    static const QString kAskReplace;
    static const QString kEvrakTuru;

    /// The invoice has a voucher already: the second question is asked.
    [[nodiscard]] bool hasVoucher(const InvoiceHeader& header);

    /// The number of the voucher: the invoice's own unless a new one is
    /// asked for, else the company's distinct voucher numbers + 1, ten
    /// characters with leading zeros.
    [[nodiscard]] QString voucherNumber(const InvoiceHeader& header, bool newNumber);

    /// Builds the rows of the invoice's voucher from the stored lines, with
    /// the line numbers following `rowCount`, the company's voucher rows.
    [[nodiscard]] VoucherDraft build(const InvoiceHeader& header, const QString& yevmiyeNo, qint64 rowCount);

    /// The integration after the user's Yes (`gm_stokkdv`): removes an
    /// earlier voucher when asked to, builds the new one, refuses it when it
    /// does not balance and otherwise writes it and marks the invoice, all
    /// in one unit of work.
    VoucherResult gm_stokkdv(qint64 invoiceKey, const VoucherOptions& options);

    /// Removes the invoice's voucher rows and clears its `GM` mark (in the
    /// table and in `header`); the voucher number stays with the invoice.
    /// Returns the rows removed. Joins the caller's unit of work.
    qint64 removeVoucher(InvoiceHeader& header);

    /// The stored rows of the invoice's voucher in line order.
    [[nodiscard]] QList<VoucherRow> voucherRows(qint64 invoiceKey);

private:
    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
};

}  // namespace nor::invoicing
