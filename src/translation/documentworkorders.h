#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {
class DocumentEvents;
struct DocumentEvent;
}  // namespace nor::shell

namespace nor::translation {

/// @brief The work order another module's document completes with its save:
/// the account's waiting work-programme row the user marked done is
/// "TAMAMLANDI", invoiced with the document's number and date. Only that
/// one row, and only while it still waits for that account.
///
/// The work orders hear of the documents through the session's document
/// events, inside the document's unit of work.
class DocumentWorkOrders {
public:
    DocumentWorkOrders(Database& db, Transaction& tr);

    /// Completes the row the event's follow-ups name, if any.
    void follow(const shell::DocumentEvent& event);

    /// The work orders hear of the session's invoices.
    static void subscribe(shell::DocumentEvents& events);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::translation
