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

namespace nor::cashbank {

/// @brief The payment-plan row another module's document asks for with its
/// save ("Ödeme Planına İşle"): one waiting instalment of the document's
/// grand total on its due date, linked by the document's kind and key. It is
/// made at most once per document; while it waits it follows the document's
/// later saves (amount, side, account, due date, number) and goes with its
/// cancellation or removal. A settled instalment stays as it was paid.
///
/// The plans hear of the documents through the session's document events,
/// inside the document's unit of work.
class DocumentPlans {
public:
    static const QString kPlanExists;  ///< "UYARI: Bu Fatura İçin Ödeme Planı Yapılmış. …"
    static const QString kPlanDone;    ///< "Ödeme Planına Başarıyla İşlenmiştir."

    DocumentPlans(Database& db, Transaction& tr);

    /// Whether the company holds a plan row of the document for its account.
    [[nodiscard]] bool hasPlan(const QString& company, const QString& kind, qint64 key, const QString& account);

    /// What the plans do with a document's event; returns the status-bar
    /// note of a plan asked for.
    QString follow(const shell::DocumentEvent& event);

    /// The payment plans hear of the session's invoices.
    static void subscribe(shell::DocumentEvents& events);

private:
    void write(const shell::DocumentEvent& event);
    void update(const shell::DocumentEvent& event);
    void remove(const shell::DocumentEvent& event);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::cashbank
