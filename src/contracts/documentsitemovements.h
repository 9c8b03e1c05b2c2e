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

namespace nor::contracts {

/// @brief The site movement another module's document posted through the
/// site-posting dialog goes with the document's change (the movement was
/// made from the document as it was stored; the change's save asks for the
/// site again) and with its removal. A cancelled document keeps it.
///
/// The sites hear of the documents through the session's document events,
/// inside the document's unit of work.
class DocumentSiteMovements {
public:
    static const QString kInvoiceTurn;  ///< `ISLEMTURU` of an invoice's movement: "Fatura"

    DocumentSiteMovements(Database& db, Transaction& tr);

    /// Removes the document's movement of `turn` when the event asks for it.
    void follow(const shell::DocumentEvent& event, const QString& turn);
    /// Removes the company's movements of the document (key and number) posted under `turn`.
    void remove(const QString& company, qint64 key, const QString& number, const QString& turn);

    /// The site movements hear of the session's invoices.
    static void subscribe(shell::DocumentEvents& events);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::contracts
