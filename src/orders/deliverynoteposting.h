#pragma once

#include "accountbalance.h"
#include "currencytotals.h"
#include "deliverynotesettings.h"
#include "documentheader.h"
#include "invoiceduedates.h"
#include "noteinvoice.h"
#include "rights.h"
#include "stockledger.h"
#include "stockmovement.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The window's check boxes and state that steer a save.
struct NoteSaveOptions {
    bool stokHareketi = true;  ///< "Stok Hareketi Olarak İşle"
    bool vadeManuel = false;   ///< "Vade Tarihini Manuel Doldur"
    NoteRates rates;           ///< the window's USD and EURO rates, for the invoice
    shell::Rights rights;      ///< the user's rights on "irsaliye" (the invoice needs `OZELYETKI2`)
};

/// What a save wrote.
struct NoteSaveResult {
    QList<invoicing::CurrencyTotals> currencyTotals;
    QList<stock::StockCardTotals> stockCards;  ///< every stock recounted
    invoicing::DueDateAverage salesDue;
    invoicing::DueDateAverage purchaseDue;
    /// The invoice made from the note when `FATURAOLUSTUR` is "E": its key,
    /// or the refusal the user is shown (the note is saved all the same).
    NoteInvoiceOutcome invoice;
    bool invoiceReplaced = false;  ///< the note had an invoice, which the save made again
    QList<accounts::CardBalance> balances;
};

/// What taking a note's postings back removed.
struct NoteRemoval {
    QList<stock::StockCardTotals> stockCards;
    QList<accounts::CardBalance> balances;
    bool hadInvoice = false;
};

/// How a note is copied: into which company, and reversed between purchase and sale.
struct NoteCopy {
    QString company;       ///< the copy's company; the current one gets the number "K-" + the source's
    bool reverse = false;  ///< "SATIŞ İRSALİYESİ" becomes "ALIM İRSALİYESİ", every other type "SATIŞ İRSALİYESİ"
    /// The database the copy is written to with its transaction (a company
    /// kept in another database); none: the note's own.
    Database* targetDb = nullptr;
    Transaction* targetTr = nullptr;
};

/// @brief The save of a delivery note (`irsaliyekaydi`) and the removal of
/// its postings, each one unit of work: it commits whole at its end or rolls
/// back whole, the stock cards and account balances included.
///
/// The save takes back what the note posted before (its stock rows, its
/// invoice with the invoice's account and cash rows, its per-currency
/// totals), recomputes every line and the header totals, marks the note
/// "ESKİ İRSALİYE", writes the per-currency totals ("İRS"), the header and
/// its lines (delivering the order lines they were taken from), one stock
/// row per line ("İRSALİYE", "ÇIKIŞ" for sales and purchase returns,
/// "GİRİŞ" for purchases and sales returns) with every
/// stock card recounted, the invoice when `FATURAOLUSTUR` is "E", and last
/// the cached balance of every account concerned. Saving twice gives the
/// same rows.
class DeliveryNotePosting {
public:
    DeliveryNotePosting(Database& db, Transaction& tr, DocumentContext context, DeliveryNoteSettings settings);

    /// Stores a new note's header at once, "YENİ İRSALİYE", with a new key:
    /// other users see that a note is being entered.
    void storeNew(DeliveryNoteHeader& header);
    /// Saves and posts the note; `note` receives what was stored only when
    /// the save committed. The type must be one of the four (or a spelling
    /// of one); the save refuses any other with DeliveryNoteError.
    NoteSaveResult irsaliyekaydi(DeliveryNote& note, const NoteSaveOptions& options);
    /// Takes the note's postings back: stock rows (recounting their stocks),
    /// its invoice with its account and cash rows, its per-currency totals,
    /// what its lines delivered of orders;
    /// refreshes the balances. Joins the caller's unit of work.
    NoteRemoval removePostings(const DeliveryNoteHeader& header);
    /// "Sil" and the abandoning of a new note: the postings, then the lines and the header.
    NoteRemoval deleteNote(const DeliveryNoteHeader& header);
    /// "İrsaliyeyi İptal Et" on a saved note: its stock rows go (the stocks
    /// recounted), the invoice made from it becomes "İPTAL" and the note's
    /// account and cash rows go (the balances refreshed), what its lines
    /// delivered of orders is given back, and the note becomes "İPTAL"; its
    /// lines and per-currency totals stay. One unit of work.
    NoteRemoval cancelNote(const DeliveryNoteHeader& header);
    /// A copy of the stored note with its lines, "YENİ İRSALİYE", a delivery
    /// note of its own (no invoice, no source document, unlocked); its save
    /// posts it. Returns the copy's key; none when the source is gone.
    std::optional<qint64> copyNote(qint64 key, const NoteCopy& copy);
    /// "Eski İrsaliye Olarak Kaydet": "ESKİ İRSALİYE" without any posting; an
    /// empty payment box becomes "Acık", an empty type "SATIŞ İRSALİYESİ".
    void markOld(qint64 key);
    /// "Tüm İrsaliyeleri Kilitle": every note of the company not locked yet
    /// (an empty lock counts as unlocked) is locked; returns how many.
    qint64 lockAll();

    /// " Faturalaştır ": the invoice from the saved note with the balances
    /// of the accounts its rows moved, in one unit of work. The refusal, if
    /// any, is in the outcome and nothing is written.
    NoteInvoiceOutcome faturaolustur(const DeliveryNote& note, const NoteSaveOptions& options);

    /// The note's stock rows, one per line.
    [[nodiscard]] static QList<stock::StockMovement> stockRows(const DeliveryNote& note);

private:
    void recomputeLines(DeliveryNote& note) const;
    QList<accounts::CardBalance> refreshBalances(const QString& carikod, const QList<accounts::AccountRef>& others,
                                                 const std::optional<QDateTime>& lastInvoiceDate);

    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
    DeliveryNoteSettings m_settings;
};

}  // namespace nor::orders
