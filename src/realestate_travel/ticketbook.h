#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDateTime>

namespace nor {
class Database;
}

namespace nor::realestate {

/// @brief The ticket table (`BILETSATIS`): the tickets the agency sells
/// and, in the same table, the counter's quick income and expense lines.
/// The list the ticket window opens, a new ticket's values with its number,
/// the price rule, and the save and removal of a ticket. Values bound,
/// columns and orders fixed.
class TicketBook {
public:
    static const QString kModule;  ///< "biletsatis"
    static const QString kSaved;   ///< the status text of a save

    TicketBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();

    /// A new ticket's number: the day as "yyMMdd", "-" and the key; where
    /// that is longer than the column (a key beyond three digits) the key
    /// alone, which no other ticket's number can repeat.
    [[nodiscard]] static QString ticketNumber(qint64 key, const QDate& today);
    /// The price rule, unrounded: the amount before VAT is price × passengers,
    /// the VAT on it, the grand total with taxes less the discount, and the
    /// agency's amount at its own price with VAT, taxes and discount.
    static void price(columns::RecordValues& ticket);

    /// The company's tickets, newest first (only the user's own with `KENDIKAYDINIGOR`).
    [[nodiscard]] columns::ListStatement list() const;
    /// One ticket of the company, for its print.
    [[nodiscard]] columns::ListStatement one(qint64 key) const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new ticket's values under `key`.
    [[nodiscard]] columns::RecordValues newTicket(qint64 key,
                                                  const QDateTime& now = QDateTime::currentDateTime()) const;

    /// Which window writes the row: a ticket's update leaves the counter's
    /// amounts as they are; a counter line is written with them.
    enum class Form { Ticket, CounterLine };
    /// The checks (a new ticket's number and customer; a number that fits
    /// and no other row of the company and kind holds), then the row, in one
    /// unit of work.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues ticket, bool isNew, Form form = Form::Ticket);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

    /// A number another row of the company holds for the same kind (`BILETURU`).
    [[nodiscard]] bool numberTaken(const QString& number, const QString& kind, qint64 key) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::realestate
