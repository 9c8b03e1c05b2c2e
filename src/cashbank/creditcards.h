#pragma once

#include "tablerecords.h"

#include <QDate>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// A credit card of an account as the window enters it. The security code
/// is never asked for, stored or shown.
struct CreditCard {
    QString bankasi;
    QString kartno;       ///< digits as typed; empty on a change: the stored number stays
    QString sonKullanma;  ///< expiry, "MM/YY"
    QString kartTipi;
    QString ozellik;
};

/// @brief The credit cards of an account (`KREDIKARTLARI`): its list with the
/// card numbers masked, new cards, changes and deletes, each one unit of
/// work. Every statement holds the account's cards of the current company
/// only.
class CreditCards {
public:
    static const QString kWarning;  ///< the status bar's text
    static const QString kNumberRequired;

    CreditCards(Database& db, Transaction& tr, QString company, QString user);

    /// The account's cards, numbers masked ("**** **** **** 1234"), oldest first.
    [[nodiscard]] columns::ListStatement list(const QString& carikod) const;
    /// A new card of the account; its key. Throws DbError.
    qint64 add(const QString& carikod, const QString& cariunvan, const CreditCard& card);
    /// Changes a card of the account (its entry date stays); false when it is not one of them.
    bool change(const QString& carikod, qint64 kayitno, const CreditCard& card);
    /// Deletes a card of the account; false when it is not one of them.
    bool remove(const QString& carikod, qint64 kayitno);

    /// The number shown: its last four digits behind stars.
    [[nodiscard]] static QString masked(const QString& number);
    /// The digits of a typed card number (blanks and dashes dropped).
    [[nodiscard]] static QString digits(const QString& typed);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QString m_user;
};

}  // namespace nor::cashbank
