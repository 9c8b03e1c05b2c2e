#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief The account card's warnings: what of one account has come due by
/// a day, and the work programmes waiting for the logged-in user.
class AccountWarnings {
public:
    /// The kinds of due items, in the order the card shows them.
    enum Kind { Note, Cheque, WorkProgramme, PaymentPlan, Reminder, KindCount };

    /// "Vadesi Gelmiş Senedi Var", "Vadesi Gelmiş Çeki Var", … by kind.
    [[nodiscard]] static QString caption(Kind kind);

    AccountWarnings(Database& db, Transaction& tr, QString company);

    /// For each kind, whether the account has at least one item of it due
    /// on or before `today`: a note or cheque given by the account still in
    /// the portfolio, a waiting work programme, an unfinished instalment, a
    /// reminder that asks to be shown.
    [[nodiscard]] QList<bool> due(const QString& carikod, const QDate& today) const;

    /// The texts of the work programmes waiting for the user `staffCode` (the
    /// login's title) that the accounts module is asked to raise, earliest
    /// start first; none for an empty code.
    [[nodiscard]] QStringList workProgrammeAlarms(const QString& staffCode, const QDate& today) const;
    /// The same for the module whose name holds `moduleWord` ("CARI", "SOZLESME").
    [[nodiscard]] QStringList workProgrammeAlarms(const QString& staffCode, const QDate& today,
                                                  const QString& moduleWord) const;

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::accounts
