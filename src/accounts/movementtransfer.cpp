/*
 * Reassigns the rows of one account card to another by rewriting account codes and titles, then
 * sums both balances again. transfer() loads the two cards, locks them, rewrites the flagged
 * columns, recalculates and commits, in that order; database errors come back as an outcome
 * instead of an exception.
 */
#include "movementtransfer.h"

#include "accountbalance.h"
#include "accountcodecolumns.h"
#include "accountcodepropagation.h"
#include "accountpostings.h"
#include "database.h"
#include "dberror.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::accounts {

const QString MovementTransfer::kQuestion =
    QStringLiteral("Bu Carı Kartın Tüm Hareketleri Sececeğiniz Cari İle Değiştirmek İstiyormusunuz ? ");

MovementTransfer::MovementTransfer(Database& db, Transaction& tr, const CardContext& ctx)
    : m_db(db), m_tr(tr), m_ctx(ctx)
{}

bool MovementTransfer::mayRun(const CardContext& ctx)
{
    // Shares the rule of the code propagation, so a change there also changes who may transfer.
    return AccountCodePropagation::mayRun(ctx);
}

QString MovementTransfer::doneMessage(const QString& code, const QString& title)
{
    return QStringLiteral("Bu Carinin Tüm Hareketleri ") + code + QLatin1Char('-') + title +
           QStringLiteral(" Carisine  Transfer Edildi");
}

shell::RecordOutcome MovementTransfer::transfer(qint64 fromKey, qint64 toKey)
{
    if (!mayRun(m_ctx)) return shell::RecordOutcome::nothing();
    try {
        const std::optional<AccountCard> from = loadAccountCard(m_db, m_tr, m_ctx.company(), fromKey);
        const std::optional<AccountCard> to = loadAccountCard(m_db, m_tr, m_ctx.company(), toKey);
        if (!from || !to) return shell::RecordOutcome::refused(AccountPostings::kCardMissing);
        const QString oldCode = from->text(col::kCariKod);
        const QString newCode = to->text(col::kCariKod);
        const QString newTitle = to->text(col::kFirmaAdi);
        // The target needs a code as well, since the rows would otherwise be rewritten to an empty
        // one.
        if (oldCode.isEmpty() || newCode.isEmpty()) return shell::RecordOutcome::refused(cardtext::kCodeRequired);

        const AccountCodeSchema schema = AccountCodeSchema::read(m_db, m_tr);
        const AccountRef source{m_ctx.company(), oldCode}, target{m_ctx.company(), newCode};
        UnitOfWork unit(m_tr);
        AccountPostings::lockCards(m_db, m_tr, source);
        AccountPostings::lockCards(m_db, m_tr, target);
        // The movedByTransfer flag alone decides whether a listed column is rewritten here.
        for (const AccountCodeColumn& column : accountCodeColumns())
            if (column.movedByTransfer)
                rewriteAccountColumn(m_db, m_tr, schema, column, m_ctx.company(), oldCode, newCode, newTitle);
        // Both cards follow their ledger at once.
        AccountBalance balance(m_db, m_tr);
        // Must follow the rewrite: the source has lost its rows and the target has gained them.
        for (const AccountRef& account : {source, target})
            balance.bakiye_hesabi(AccountPostings::balanceRequest(m_ctx, account));
        unit.commit();
        return shell::RecordOutcome::ok(doneMessage(newCode, newTitle), fromKey);
    } catch (const DbError& e) {
        // Only DbError becomes an outcome; other exceptions pass through, with the unit left
        // uncommitted.
        return failureOutcome(e);
    }
}

}  // namespace nor::accounts
