#pragma once

#include "accountbalance.h"
#include "currencytotals.h"
#include "documentevents.h"
#include "documenttotals.h"
#include "invoicedocument.h"
#include "invoiceduedates.h"
#include "invoiceledgerrows.h"
#include "invoicesettings.h"
#include "stockledger.h"

#include <QList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// The window's check boxes and state that steer a posting.
struct PostingOptions {
    bool stokHareketi = true;      ///< "Stok Hareketi Olarak İşle"
    bool cariHareket = true;       ///< "Cari Hareket Olarak İşle"
    bool vadeManuel = false;       ///< "Vade Tarihini Manuel Doldur"
    bool stopajDus = false;        ///< "Stopaj Tutarını Genel Toplamdan Düş"
    bool managerOverride = false;  ///< the manager code is in force: no credit refusal
    std::optional<CashBox> kasa;   ///< the cash box chosen with the picker
    /// What the user asked to be made with the save (payment plan, reminder,
    /// work programme): the modules that own them hear it with the save's event.
    shell::DocumentFollowUps followUps;
};

/// What a posting wrote.
struct PostingResult {
    qint64 KAYITNO = 0;
    QList<CurrencyTotals> currencyTotals;
    QList<stock::StockCardTotals> stockCards;  ///< every stock recounted
    /// Every account refreshed; the invoice's own account first.
    QList<accounts::CardBalance> balances;
    DueDateAverage salesDue;
    DueDateAverage purchaseDue;
    std::optional<qint64> deliveryNote;  ///< the delivery note made from the invoice
    QStringList followUpTexts;           ///< what the modules that heard of the save wrote, for the status bar
};

/// What is done with the delivery note made from an invoice when its postings go.
enum class DeliveryNoteAction { Keep, Remove, MarkCancelled };

/// Which of an invoice's postings a removal takes away besides its stock,
/// account, bank and cash rows.
struct RemovalScope {
    bool currencyTotals = true;  ///< `TTUTARLARI` ("FTR")
    bool serialNumbers = false;  ///< `SERINOLAR` rows of the invoice ("FATURA")
    DeliveryNoteAction deliveryNote = DeliveryNoteAction::Keep;
    /// What the other modules hear: the invoice is gone, or only cancelled.
    shell::DocumentChange change = shell::DocumentChange::Deleted;
};

/// What a removal took away.
struct PostingRemoval {
    QList<stock::StockCardTotals> stockCards;
    QList<accounts::CardBalance> balances;
    int deliveryNotes = 0;  ///< notes removed or marked cancelled
};

/// @brief The posting of an invoice (`faturakaydi`) and the removal of its
/// postings, each one unit of work: it commits whole at its end or rolls
/// back whole, the stock cards and account balances included.
///
/// The posting rewrites, in this order: the delivery note when
/// `IRSALIYEOLUSTUR` asks for it, the per-currency totals, the header and
/// its lines, the average due dates, the stock rows with the stock cards,
/// the account rows, the bank and cash rows with their opposite account
/// rows; then it tells the other modules through the session's document
/// events ("saved" or "changed", with the stored lines), whose rows go
/// with it, and last refreshes the cached balance of every account
/// concerned. Every
/// earlier posting of the invoice is deleted first, so posting twice gives
/// the same rows; the bank and cash rows of an earlier payment type go too.
class InvoicePosting {
public:
    InvoicePosting(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings);

    /// Posts the invoice and leaves it "ESKİ FATURA"; a header without key
    /// gets one. `invoice` receives what was stored only when the posting
    /// committed. The lines are recomputed (`topla`) and the header totals
    /// with them (`toplama1`) when the invoice posts stock. Throws
    /// InvoicePostingError for a refusal (unknown kind, a line check, the
    /// credit rule, a row the ledgers refuse), DbError for a database
    /// failure; either way nothing of it stays written.
    PostingResult faturakaydi(InvoiceDocument& invoice, const PostingOptions& options);

    /// Removes the invoice's stock rows (recounting their stocks), account
    /// rows with the opposite rows, bank and cash rows, and what `scope`
    /// names, tells the other modules (what its lines delivered of orders goes
    /// back), then refreshes the cached balance of every account concerned.
    /// Joins the caller's unit of work; a refusal of another module throws
    /// InvoicePostingError.
    PostingRemoval removePostings(const InvoiceHeader& header, const RemovalScope& scope);

    /// Refreshes the cached balance of the invoice's account and of `others`
    /// (the full balance of each card's currency); the invoice's account
    /// gets the invoice date as its last invoice date, and as its last
    /// payment date unless the invoice is on account ("Acık").
    QList<accounts::CardBalance> bakiye_hesabi(const InvoiceHeader& header, const QList<accounts::AccountRef>& others);

private:
    // A removal leaves the card's last invoice and payment dates as they are.
    // `ownSums`: the invoice's account's full sums already known, by currency.
    QList<accounts::CardBalance> refreshBalances(const InvoiceHeader& header, const QList<accounts::AccountRef>& others,
                                                 bool dated,
                                                 const QHash<QString, accounts::BalanceFigures>& ownSums = {});
    void recomputeLines(InvoiceDocument& invoice, const PostingOptions& options);
    [[nodiscard]] QList<stock::StockMovement> stockRows(const InvoiceDocument& invoice) const;
    [[nodiscard]] QList<stock::CardPrice> cardPrices(const InvoiceDocument& invoice) const;
    [[nodiscard]] bool postsStock(const InvoiceHeader& header, const PostingOptions& options) const;
    /// The event of `change` to the invoice `header`, its summary filled.
    [[nodiscard]] shell::DocumentEvent eventOf(shell::DocumentChange change, const InvoiceHeader& header) const;
    /// Publishes the event to the session's subscribers; throws their refusal.
    shell::DocumentEventAnswer publish(const shell::DocumentEvent& event);

    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
    InvoiceSettings m_settings;
};

}  // namespace nor::invoicing
