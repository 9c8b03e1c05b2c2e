#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// The kind codes (`EVRAKCINSI`) of the documents that publish their events.
namespace documentkind {
inline const QString kInvoice = QStringLiteral("FTR");
}  // namespace documentkind

/// What happened to a document.
enum class DocumentChange {
    Saved,      ///< a new document was saved
    Changed,    ///< a saved document was saved again
    Cancelled,  ///< its postings were taken back, the document stays
    Deleted,    ///< the document is gone
};

/// Which way a document's money goes: an outgoing invoice (sales, purchase
/// return, income) brings money in, an incoming one sends it out.
enum class MoneyFlow { None, In, Out };

/// @brief The document's header as the modules that keep rows on it copy
/// it: as saved (a save), or as it was stored (a cancellation or removal).
struct DocumentSummary {
    QString word;          ///< the document's word in the online monitor ("FATURA")
    QString type;          ///< its type as stored ("SATIŞ FATURASI")
    QString number;        ///< its number (`FATURANO`)
    QDate date;            ///< its date; invalid: none
    QString account;       ///< `CARIKOD`
    QString accountTitle;  ///< `CARIUNVAN`
    QString currency;      ///< the currency of its total
    double total = 0.0;    ///< the grand total
    MoneyFlow flow = MoneyFlow::None;
    QDate dueDate;        ///< invalid: none
    QString description;  ///< `ACIKLAMA`
    QString specialCode;  ///< `OZELKOD`
    QString bankCode;
    QString bankName;
};

/// One stored line of a saved document and what it was taken from.
struct DocumentEventLine {
    qint64 lineKey = 0;              ///< the line's `KAYITNO`
    double quantity = 0.0;           ///< what the line delivers
    qint64 orderLineKey = 0;         ///< the order line it was taken from; 0: the link stored for the line, if any
    QList<qint64> deliveryNoteKeys;  ///< the delivery notes it was taken from
    QList<qint64> transportJobKeys;  ///< the transport jobs it was taken from
};

/// What the user asked to be made with the save, for the modules that own it.
struct DocumentFollowUps {
    bool paymentPlan = false;  ///< a payment-plan row for the document
    bool reminder = false;     ///< a general reminder
    QString reminderText;      ///< the reminder's subject as typed
    /// The account's waiting work-programme row the user marked done with the document.
    std::optional<qint64> completedJob;
    /// The online monitor lists the new document (under its own parameter).
    bool monitor = false;

    [[nodiscard]] bool any() const { return paymentPlan || reminder || completedJob; }
};

/// @brief What a document's save, cancellation or removal tells the other
/// modules: what happened, to which document (company, kind code, key), by
/// whom and when, its header, and for a save its stored lines and the
/// follow-ups the user asked for.
struct DocumentEvent {
    DocumentChange change = DocumentChange::Saved;
    QString company;  ///< `SIRKETKODU`
    QString kind;     ///< the document's kind code ("FTR", …)
    qint64 key = 0;   ///< the document's `KAYITNO`
    QString user;     ///< who saved it (`KULLANICI`)
    QDate today;      ///< the day of the save
    DocumentSummary document;
    /// A change: the document as it was stored before this save.
    std::optional<DocumentSummary> previous;
    QList<DocumentEventLine> lines;
    DocumentFollowUps followUps;

    [[nodiscard]] bool isSave() const { return change == DocumentChange::Saved || change == DocumentChange::Changed; }
};

/// What the subscribers answered: refusals undo the whole save, notes go to the status bar.
struct DocumentEventAnswer {
    QStringList refusals;
    QStringList notes;

    [[nodiscard]] bool refused() const { return !refusals.isEmpty(); }
};

/// @brief The document events of one database session: a module that keeps
/// rows hanging on another module's documents (order deliveries, transport
/// jobs, payment plans, reminders, work orders, site movements, the online
/// monitor) subscribes from its own `register…` function, and the
/// document's save, cancellation and removal publish what happened.
///
/// A subscriber runs inside the publishing document's unit of work, on its
/// transaction: what it writes commits with the document or not at all, and
/// a refusal rolls the whole save back. It writes only its own module's
/// tables. Messages, mails, questions and windows never run here: they run
/// after the commit, where the document's window handles its outcome.
class DocumentEvents {
public:
    using Handler = std::function<DocumentEventAnswer(Database&, Transaction&, const DocumentEvent&)>;

    /// Adds `handler` for documents of `kind` (empty: of every kind) under
    /// the subscriber's name; subscribing again under the same name
    /// replaces the handler, so a module registered twice with the session
    /// hears each event once.
    void subscribe(const QString& kind, const QString& subscriber, Handler handler);

    /// Runs every handler of the event's kind in the order they subscribed,
    /// inside the caller's unit of work. Stops at the first refusal and
    /// returns it: the caller throws and its unit of work rolls back.
    [[nodiscard]] DocumentEventAnswer publish(Database& db, Transaction& tr, const DocumentEvent& event) const;

    /// The names of the subscribers that hear documents of `kind`, in order.
    [[nodiscard]] QStringList subscribers(const QString& kind) const;

private:
    struct Subscription {
        QString kind;
        QString subscriber;
        Handler handler;
    };
    QList<Subscription> m_subscriptions;
};

}  // namespace nor::shell
