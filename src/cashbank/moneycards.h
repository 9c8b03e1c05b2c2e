#pragma once

#include "columnlimits.h"
#include "moneycontext.h"
#include "moneyrules.h"
#include "tablerecords.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// A save or command refused before anything was written: every problem at
/// once, each with the field to put the focus on.
class MoneyRefusal : public std::runtime_error {
public:
    explicit MoneyRefusal(QList<SaveProblem> problems)
        : std::runtime_error(problemText(problems).toStdString()), m_problems(std::move(problems))
    {}
    [[nodiscard]] const QList<SaveProblem>& problems() const { return m_problems; }
    [[nodiscard]] QString message() const { return problemText(m_problems); }

private:
    QList<SaveProblem> m_problems;
};

/// Refuses (MoneyRefusal) a row whose texts or amounts its columns cannot
/// keep, each problem at its column's box; returns when there is none.
void refuseOverLimits(const QList<columns::LimitProblem>& problems);

/// @brief The cards of the company's cash boxes (`KASALAR`, the window
/// "Kasalar") and bank accounts (`BANKALAR`, "Bankalar (Banka Tanımla Modülü
/// )"): their save with its checks, the chart-of-accounts row of a card's
/// code, the delete, and the code change that rewrites every row of the
/// company carrying the old code. A card's code is also its ledger account
/// code and stands in the account-code column of the movements, so it must
/// not be an account card's code.
class MoneyCards {
public:
    enum class Kind { Box, Bank };

    MoneyCards(Database& db, Transaction& tr, MoneyContext context, Kind kind);

    /// The card table's columns with their captions, in the entry panel's order.
    [[nodiscard]] static const columns::TableRecords& records(Kind kind);
    /// `KASAKODU` / `BANKAKODU`.
    [[nodiscard]] static QString codeColumn(Kind kind);
    /// `KASAADI` / `BANKAADI`.
    [[nodiscard]] static QString nameColumn(Kind kind);
    /// `PARABIRIMI` / `HESAPTURU`.
    [[nodiscard]] static QString currencyColumn(Kind kind);

    /// The company's cards in key order, as the window lists them.
    [[nodiscard]] columns::ListStatement list() const;
    /// One card of the company by its key.
    [[nodiscard]] std::optional<columns::RecordValues> card(qint64 kayitno);

    /// The checks of a new card: an empty code or currency, a code longer
    /// than its column, a code an account card of the company has, a code
    /// another card of the company has.
    [[nodiscard]] QList<SaveProblem> newCardProblems(const columns::RecordValues& card);
    /// A box's currency must be one of words::currencies().
    [[nodiscard]] std::optional<SaveProblem> currencyProblem(const columns::RecordValues& card) const;

    /// Saves a card (a new one when its key is 0, after newCardProblems();
    /// a saved card keeps its code, which only changeCode() changes) and,
    /// with `chartAccount`, the chart-of-accounts row of its code when the
    /// company has none; one unit of work. Returns the key. Throws
    /// MoneyRefusal for a refused new card.
    qint64 save(columns::RecordValues& card, bool chartAccount);

    /// Deletes a card of the company (the movements naming it are left); a
    /// box's chart-of-accounts row goes with it while no voucher line carries its code.
    void remove(qint64 kayitno);

    /// The refusal of a new code: empty, too long, or another card's.
    [[nodiscard]] std::optional<QString> codeChangeRefusal(const QString& newCode);
    /// Gives the card a new code and rewrites the company's rows carrying the
    /// old one (invoices and cash rows; for a bank account also bank rows
    /// and the cheques and notes given to it), in one unit of work. Throws
    /// MoneyRefusal when codeChangeRefusal() refuses.
    void changeCode(qint64 kayitno, const QString& newCode);

    /// Inserts the chart-of-accounts row of a code when the company has none:
    /// its name, and its first three characters as the main account. True when inserted.
    bool ensureChartAccount(const QString& code, const QString& name);

    // The texts of the commands.
    [[nodiscard]] QString codeChangeQuestion() const;
    [[nodiscard]] QString codeChangePrompt() const;
    [[nodiscard]] QString codeChangeDone() const;

private:
    Database& m_db;
    Transaction& m_tr;
    MoneyContext m_context;
    Kind m_kind;
};

}  // namespace nor::cashbank
