#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>

namespace nor {
class Database;
}

namespace nor::messaging {

/// @brief The contacts of an account (`ALTDEPARTMAN`): the departments and
/// employees of a customer or supplier. The account's list, a new contact's
/// values, the save and the delete, each committed at its end; values
/// bound, rows of the current company only.
class Contacts {
public:
    static const QString kWorking;  ///< "ÇALIŞIYOR", a new contact's status

    Contacts(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The grid's columns, in order.
    [[nodiscard]] static const QStringList& gridColumns();
    /// "Görevi" offers.
    [[nodiscard]] static QStringList positions();

    /// The account's contacts in the company, newest first, with the
    /// contacts `alsoKeys` (moved to another account meanwhile).
    [[nodiscard]] columns::ListStatement list(const QString& carikod, const QList<qint64>& alsoKeys = {}) const;
    /// A new contact of the account: entered today by the user, working.
    [[nodiscard]] columns::RecordValues newContact(const QString& carikod, const QString& title,
                                                   const QDate& today = QDate::currentDate()) const;
    /// Writes the contact (key 0: a new one); the key. The entry date and
    /// writer of a stored contact stay as they were.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues contact);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::messaging
