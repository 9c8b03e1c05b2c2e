#pragma once

#include "documentevents.h"

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "documentheader.h"
#include "documentline.h"
#include "invoicedocument.h"
#include "invoicesettings.h"
#include "logincontext.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief Twenty delivery notes of ten lines turned into one invoice as a
/// user does it: the invoice window open on a new sales invoice of the
/// notes' account, "İrsaliyeler" listing the notes' lines, every line
/// selected; the time runs from "Secilenleri Aktar" to the end of the
/// invoice's "Kaydet" (its postings and the notes marked with it).
///
/// The notes are made of the thousand-line invoice's first 200 lines and
/// saved through the note's rules before each run (outside the time); the
/// invoice is cancelled and deleted, the notes deleted after it. The bare
/// side reads the notes' lines with their cards and writes the invoice, its
/// totals, its account row and balance and the notes' marks. Both sides
/// leave the invoice's figures, which the runner compares.
class NotesInvoiceOperation {
public:
    NotesInvoiceOperation(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);
    ~NotesInvoiceOperation();

    [[nodiscard]] BenchOperation operation();

private:
    /// The twenty notes, saved with their stock postings.
    void makeNotes();
    /// Every note of the runs (and of a run stopped halfway) with its postings.
    void removeNotes();
    /// The invoice cancelled through its rules (which frees the notes) and deleted.
    void removeInvoice(qint64 key);
    /// What the invoice of `key` wrote, in whole kuruş.
    [[nodiscard]] QString written(qint64 key);
    void bare();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    orders::DeliveryNoteHeader m_account;     ///< the account fields of the notes
    invoicing::InvoiceHeader m_bigHeader;     ///< the thousand-line invoice's header (its account)
    QList<orders::DeliveryNoteLine> m_lines;  ///< the 200 lines the notes share out
    QList<qint64> m_notes;                    ///< the notes of the current run
    qint64 m_invoice = 0;                     ///< the invoice of the current run
    /// The company's invoice settings, read once as the invoice window reads them when it opens.
    std::optional<invoicing::InvoiceSettings> m_settings;
    QString m_oursResult, m_bareResult;
    struct OpenWindows;  // the invoice window and "İrsaliyeler" between the runs
    std::unique_ptr<OpenWindows> m_windows;
    /// The events of the session the windows open in: the notes hear of the invoice's save and cancel.
    std::shared_ptr<shell::DocumentEvents> m_events = std::make_shared<shell::DocumentEvents>();
};

}  // namespace nor::bench
