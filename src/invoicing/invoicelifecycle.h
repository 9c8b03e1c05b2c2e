#pragma once

#include "invoicedocument.h"
#include "invoiceposting.h"
#include "invoicesettings.h"
#include "rights.h"

#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// What the change command knows besides the invoice.
struct ChangeInput {
    shell::Rights rights;
    /// The window was opened from an account-movement viewer (its hidden
    /// account edit is filled): changes are refused there.
    bool openedFromLedger = false;
};

/// The outcome of a change, cancel or abandon.
struct LifecycleResult {
    QStringList problems;  ///< refusals: nothing was changed
    QStringList notices;   ///< information shown; the command went on
    QString statusText;    ///< the status-bar text of a done command
    PostingRemoval removal;
    bool deleted = false;  ///< the invoice itself is gone (a new invoice cancelled or abandoned)
    /// The change found a delivery note made from the invoice: it goes with
    /// the change's save, and the invoice asks for one again there
    /// (`IRSALIYEOLUSTUR` "H").
    bool deliveryNoteGoes = false;

    [[nodiscard]] bool done() const { return problems.isEmpty(); }
    [[nodiscard]] QString message() const { return problems.join(QLatin1Char('\n')); }
};

/// @brief Change and cancel of an invoice: the commands that take its
/// postings back. Each runs as one unit of work; every removal refreshes
/// the cached balance of the accounts concerned and recounts the stocks.
/// The change takes them back only with the save that reposts them.
class InvoiceLifecycle {
public:
    InvoiceLifecycle(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings);

    /// "İşlemi İptal" on a stored invoice: its cancel is another command.
    static const QString kUseInvoiceCancel;

    /// Everything that refuses the change of a stored invoice, in order.
    [[nodiscard]] QStringList changeProblems(const InvoiceHeader& header, const ChangeInput& input) const;

    /// The change command on a locked invoice, after the user's Yes: the
    /// refusals, then the notices. It writes nothing: the invoice stays
    /// posted while it is edited, and the change's save replaces every
    /// posting (stock rows with the recount, account, bank, cash,
    /// per-currency totals, the delivery note made from it) together with
    /// the voucher (removeChangedFollowUps) and the site movement (which
    /// hears of the change) in one unit of work, so no crash leaves an
    /// invoice without its postings.
    LifecycleResult degistir(qint64 key, const ChangeInput& input);
    /// In the unit of work of a changed invoice's save: removes its ledger
    /// voucher, made from the invoice as it was stored, and clears the
    /// voucher's mark in `changed`.
    void removeChangedFollowUps(InvoiceHeader& changed);

    /// "Faturayı İptal Et" after the user's Yes (`faturaiptali`). A new
    /// invoice is deleted with everything written for it; a saved one loses
    /// its postings, keeps its lines and per-currency totals, its delivery
    /// note is marked "İPTAL" and it becomes "İPTAL".
    LifecycleResult faturaiptali(qint64 key, const shell::Rights& rights);

    /// "İşlemi İptal" on a new invoice after the user's Yes (also the close
    /// of an unsaved new invoice answered No): the invoice, its lines,
    /// serial numbers and every row written for it are deleted.
    LifecycleResult islemiIptal(qint64 key);

    /// "Sil " (Ctrl+Del) on a stored invoice after the user's Yes: the
    /// invoice goes with what was posted for it (its lines, per-currency
    /// totals, stock, ledger, bank and cash rows, serial numbers, site
    /// movements, the delivery note made from it and its ledger voucher), in
    /// one unit; the caches of its stocks and accounts are recounted. A
    /// payment plan stays: payments may have been recorded against it.
    /// Needs `SILME`; without it `KAYIT` allows only a new invoice.
    LifecycleResult sil(qint64 key, const shell::Rights& rights);

    /// "Faturayı Eski Fatura Olarak Kaydet": the invoice becomes "ESKİ
    /// FATURA" without any posting; an empty payment type becomes "Acık",
    /// an empty kind "SATIŞ FATURASI".
    LifecycleResult eskiFaturaOlarakKaydet(qint64 key, const shell::Rights& rights);

    static const QString kDeliveryNoteRemoved;

private:
    [[nodiscard]] std::optional<InvoiceHeader> header(qint64 key, LifecycleResult& result);

    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
    InvoiceSettings m_settings;
};

}  // namespace nor::invoicing
