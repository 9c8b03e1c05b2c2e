/*
 * Turns a translator's card into a printable account statement: its account code selects the
 * ledger rows, its cached balance letter the footer word, and both go into the narrow form. The
 * rights check stands apart; print does not make it itself.
 */
#include "translatorstatement.h"

#include "ledgervocabulary.h"

namespace nor::translation {

bool TranslatorStatement::allowed(const shell::Rights& rights)
{
    return rights.has(shell::Right::OZELYETKI1) && rights.has(shell::Right::OZELYETKI2);
}

accounts::StatementList TranslatorStatement::rows(const QString& company, const columns::RecordValues& card)
{
    return accounts::StatementList::ofAccount(
        accounts::AccountRef{company, card.text(QStringLiteral("CARIKOD")).trimmed()});
}

accounts::StatementTexts TranslatorStatement::texts(const columns::RecordValues& card)
{
    accounts::StatementTexts texts;
    // A letter that yields no side leaves sideWord at its default.
    if (const auto side = accounts::balanceSideFromLetter(card.text(QStringLiteral("BAKIYEDURUMU")).trimmed()))
        texts.sideWord = accounts::balanceSideWord(*side);
    return texts;
}

std::unique_ptr<accounts::StatementPrint> TranslatorStatement::print(Database& db, Transaction& tr,
                                                                     const shell::LoginContext& ctx,
                                                                     const columns::RecordValues& card)
{
    // Trimmed as in rows, so a code of blanks counts as none and returns null.
    if (card.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) return nullptr;
    accounts::StatementPrints prints(db, tr, ctx);
    return prints.form(accounts::StatementForm::Narrow, rows(ctx.aktifsirketkodu, card), texts(card));
}

}  // namespace nor::translation
