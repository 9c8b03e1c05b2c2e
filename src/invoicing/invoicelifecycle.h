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

    [[nodiscard]] bool done() const { return problems.isEmpty(); }
    [[nodiscard]] QString message() const { return problems.join(QLatin1Char('\n')); }
};

/// @brief Change and cancel of an invoice: the commands that take its
/// postings back. Each runs as one unit of work; every removal refreshes
/// the cached balance of the accounts concerned and recounts the stocks.
class InvoiceLifecycle {
public:
    InvoiceLifecycle(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings);

    /// Everything that refuses the change of a stored invoice, in order.
    [[nodiscard]] QStringList changeProblems(const InvoiceHeader& header, const ChangeInput& input) const;

    /// The change command on a locked invoice, after the user's Yes: removes
    /// the invoice's postings (stock rows with the recount, account, bank,
    /// cash, per-currency totals, site movements and the delivery note made
    /// from it) and keeps its header and lines as "ESKİ FATURA" for editing;
    /// the change's save posts it again (InvoicePosting::faturakaydi). When
    /// a delivery note was removed, the invoice no longer asks for one
    /// (`IRSALIYEOLUSTUR` "H") until the user asks again at the save.
    LifecycleResult degistir(qint64 key, const ChangeInput& input);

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
