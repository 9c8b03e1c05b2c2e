#pragma once

#include "logincontext.h"
#include "rights.h"
#include "statementprints.h"
#include "tablerecords.h"

#include <memory>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// @brief The translator's account rows: the ledger window's list and the
/// printed statement ("Cari Ekstre Yazdır"). A translator's account is an
/// ordinary account card, so the statement is the account card's own narrow
/// form over the card's account rows in the company, its footer saying the
/// side the card last cached (`BAKIYEDURUMU`).
class TranslatorStatement {
public:
    /// The ledger and the statement need both special rights of the cards.
    [[nodiscard]] static bool allowed(const shell::Rights& rights);
    /// The account rows of the card in the company, in ledger order.
    [[nodiscard]] static accounts::StatementList rows(const QString& company, const columns::RecordValues& card);
    /// The footer's side word of the card's cached balance side; empty for none.
    [[nodiscard]] static accounts::StatementTexts texts(const columns::RecordValues& card);
    /// The prepared statement of a card; none when the card has no account
    /// code. Throws ReportError or DbError.
    [[nodiscard]] static std::unique_ptr<accounts::StatementPrint> print(Database& db, Transaction& tr,
                                                                         const shell::LoginContext& ctx,
                                                                         const columns::RecordValues& card);
};

}  // namespace nor::translation
