/*
 * Changes an account's code, title or contact on its card and in the rows that copy it. Each
 * change runs in the same order: check the rights, check the input, load the card, read the
 * schema, open a unit of work, lock the account, rewrite the copies, update the card, commit. Code
 * and title changes walk the shared column list through rewriteAccountColumn, while the contact
 * goes through the ledger. Refusals come back as outcomes before anything is written, and a
 * database error is turned into an outcome too.
 */
#include "accountcodepropagation.h"

#include "accountpostings.h"
#include "database.h"
#include "dberror.h"
#include "ledgerposting.h"
#include "messages.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::accounts {

const QString AccountCodePropagation::kCodeQuestion =
    QStringLiteral("Bu Carı Kartın Kodunu Değiştirmek İstiyormusunuz ? ");
const QString AccountCodePropagation::kTitleQuestion =
    QStringLiteral("Bu Carı Kartın Ünvanını Değiştirmek İstiyormusunuz ? ");
const QString AccountCodePropagation::kContactQuestion =
    QStringLiteral("Bu Carı Kartın Tüm Cari Hareketlerinde İlgilisini Değiştirmek İstiyormusunuz ? ");
const QString AccountCodePropagation::kCodeInputCaption = QStringLiteral("Yeni Cari Kodu Girin");
const QString AccountCodePropagation::kCodeInputPrompt = kInputLabel;
const QString AccountCodePropagation::kCodeDone = QStringLiteral("Cari Kodu Değiştirme İşlemi Tamamlandı");
const QString AccountCodePropagation::kTitleDone = QStringLiteral("İşlem Tamamlandı");

// Runs at most one update, for one column of one table, and leaves the unit of work and the
// locking to the caller. It serves both kinds of change: a different code sets the code column, a
// given title sets the title column, and both together set the two in one statement. Rows are
// found by their old code, so a title that belongs to a renamed account must be written in the
// same call or under the new code.
void rewriteAccountColumn(Database& db, Transaction& tr, const AccountCodeSchema& schema,
                          const AccountCodeColumn& column, const QString& company, const QString& oldCode,
                          const QString& newCode, const std::optional<QString>& newTitle)
{
    if (!schema.has(column.table, column.codeColumn)) return;
    const QVariant oldValue = shell::sqlValue(oldCode);
    const QVariant newValue = shell::sqlValue(newCode);
    // The values are compared in the form they are stored in, so codes that differ only in what
    // sqlValue normalises do not count as a change.
    const bool codeChanges = newValue != oldValue;
    const bool withTitle = newTitle && !column.titleColumn.isEmpty() && schema.has(column.table, column.titleColumn);
    // Without this return the set list would be empty and the SQL invalid. It is the normal path
    // for a title change on a table that keeps no title.
    if (!codeChanges && !withTitle) return;

    // Identifiers come from the fixed column list; every value is a parameter.
    QStringList sets;
    if (codeChanges) sets << column.codeColumn + QStringLiteral(" = :yeni");
    if (withTitle) sets << column.titleColumn + QStringLiteral(" = :unvan");
    QString sql = QStringLiteral("update ") + column.table + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" where sirketkodu = :sirket and ") + column.codeColumn + QStringLiteral(" = :eski");
    // A bank's code can equal an account's code. When account "100" becomes "200", a cheque handed
    // to bank "100" must keep its value, and this condition leaves it out.
    if (column.endorsedOnly) sql += QStringLiteral(" and cikisturu = :ciro");

    Query q(db, tr);
    q.prepare(sql);
    // The conditions on the binds mirror those that built the SQL, so a parameter is bound only
    // when the statement contains it. Change both places together.
    if (codeChanges) q.bind(QStringLiteral("yeni"), newValue);
    if (withTitle)
        q.bind(QStringLiteral("unvan"), shell::sqlValue(*newTitle, schema.width(column.table, column.titleColumn)));
    q.bind(QStringLiteral("sirket"), shell::sqlValue(company));
    q.bind(QStringLiteral("eski"), oldValue);
    if (column.endorsedOnly) q.bind(QStringLiteral("ciro"), kEndorsed);
    q.execute();
}

AccountCodePropagation::AccountCodePropagation(Database& db, Transaction& tr, const CardContext& ctx)
    : m_db(db), m_tr(tr), m_ctx(ctx)
{}

// All six rights are needed, since one change rewrites rows in many tables. The change methods
// call this again themselves, so they do not depend on the caller having asked first.
bool AccountCodePropagation::mayRun(const CardContext& ctx)
{
    using shell::Right;
    for (Right r :
         {Right::SILME, Right::DEGISTIRME, Right::KAYIT, Right::YENIKAYIT, Right::OZELYETKI1, Right::OZELYETKI2})
        if (!ctx.has(r)) return false;
    return true;
}

// The new code is checked for rights, emptiness, length and use before the unit of work opens, so
// a refusal leaves the rows untouched.
shell::RecordOutcome AccountCodePropagation::changeCode(qint64 firmaKodu, const QString& newCode)
{
    if (!mayRun(m_ctx)) return shell::RecordOutcome::nothing();
    // From here on the normalised code is used for the length check, the search for duplicates and
    // the writes, so that all of them see the same value.
    const QString code = shell::sqlValue(newCode).toString();
    if (code.isEmpty()) return shell::RecordOutcome::refused(cardtext::kCodeRequired);
    if (code.size() > 10) return shell::RecordOutcome::refused(cardtext::kCodeTooLong);
    try {
        const std::optional<AccountCard> card = loadAccountCard(m_db, m_tr, m_ctx.company(), firmaKodu);
        if (!card) return shell::RecordOutcome::refused(AccountPostings::kCardMissing);
        // Any card of the company with the new code refuses it, the current
        // one included: an unchanged code is no change.
        const qint64 used =
            Query::scalar(m_db, m_tr,
                          QStringLiteral("select count(*) from firmalar where carikod = :c and sirketkodu = :s"),
                          {{QStringLiteral("c"), code}, {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}})
                .toLongLong();
        if (used > 0) return shell::RecordOutcome::refused(cardtext::kCodeUsedChange, col::kCariKod);

        const QString oldCode = card->text(col::kCariKod);
        const AccountCodeSchema schema = AccountCodeSchema::read(m_db, m_tr);
        UnitOfWork unit(m_tr);
        // A card without a code has no rows that could be found by it, so only the card itself is
        // updated.
        if (!oldCode.isEmpty()) {
            // No posting may slip in under the old code while its rows move.
            AccountPostings::lockCards(m_db, m_tr, {m_ctx.company(), oldCode});
            for (const AccountCodeColumn& column : accountCodeColumns())
                rewriteAccountColumn(m_db, m_tr, schema, column, m_ctx.company(), oldCode, code, std::nullopt);
        }
        // The card is addressed by its key, not its code, so this works for a card that had no
        // code. It shares the unit of work with the rewrites, so card and rows are committed
        // together.
        Query::exec(m_db, m_tr,
                    QStringLiteral("update firmalar set carikod = :c where firma_kodu = :k and sirketkodu = :s"),
                    {{QStringLiteral("c"), code},
                     {QStringLiteral("k"), firmaKodu},
                     {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}});
        unit.commit();
        return shell::RecordOutcome::ok(kCodeDone, firmaKodu);
    } catch (const DbError& e) {
        // Only database errors become an outcome here; other exceptions pass on to the caller.
        return failureOutcome(e);
    }
}

// The card's code is passed as both old and new, which leaves the code columns alone and makes
// rewriteAccountColumn skip entries without a title. A card without a code is refused, because its
// rows could not be found.
shell::RecordOutcome AccountCodePropagation::changeTitle(qint64 firmaKodu, const QString& newTitle)
{
    if (!mayRun(m_ctx)) return shell::RecordOutcome::nothing();
    if (shell::sqlValue(newTitle).toString().isEmpty())
        return shell::RecordOutcome::refused(cardtext::kTitleEmpty, col::kFirmaAdi);
    try {
        const std::optional<AccountCard> card = loadAccountCard(m_db, m_tr, m_ctx.company(), firmaKodu);
        if (!card) return shell::RecordOutcome::refused(AccountPostings::kCardMissing);
        const QString code = card->text(col::kCariKod);
        if (code.isEmpty()) return shell::RecordOutcome::refused(cardtext::kCodeRequired);
        const AccountCodeSchema schema = AccountCodeSchema::read(m_db, m_tr);
        UnitOfWork unit(m_tr);
        AccountPostings::lockCards(m_db, m_tr, {m_ctx.company(), code});
        for (const AccountCodeColumn& column : accountCodeColumns())
            rewriteAccountColumn(m_db, m_tr, schema, column, m_ctx.company(), code, code, newTitle);
        // The card keeps the title its documents now carry.
        Query::exec(m_db, m_tr,
                    QStringLiteral("update firmalar set firma_adi = :t where firma_kodu = :k and sirketkodu = :s"),
                    {{QStringLiteral("t"), shell::sqlValue(newTitle, 60)},
                     {QStringLiteral("k"), firmaKodu},
                     {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}});
        unit.commit();
        return shell::RecordOutcome::ok(kTitleDone, firmaKodu);
    } catch (const DbError& e) {
        return failureOutcome(e);
    }
}

// Unlike a title, an empty contact is accepted. No column list is walked, because the contact's
// copies are set through LedgerPosting, under the same lock and in the same unit of work as the
// card.
shell::RecordOutcome AccountCodePropagation::changeContact(qint64 firmaKodu, const QString& ilgili)
{
    if (!mayRun(m_ctx)) return shell::RecordOutcome::nothing();
    try {
        const std::optional<AccountCard> card = loadAccountCard(m_db, m_tr, m_ctx.company(), firmaKodu);
        if (!card) return shell::RecordOutcome::refused(AccountPostings::kCardMissing);
        const QString code = card->text(col::kCariKod);
        if (code.isEmpty()) return shell::RecordOutcome::refused(cardtext::kCodeRequired);
        const AccountCodeSchema schema = AccountCodeSchema::read(m_db, m_tr);
        UnitOfWork unit(m_tr);
        AccountPostings::lockCards(m_db, m_tr, {m_ctx.company(), code});
        // The same text is prepared twice because the two ledger columns can differ in width, and
        // each value is given the width of its own column.
        LedgerPosting(m_db, m_tr, {})
            .setContact(
                {m_ctx.company(), code},
                shell::sqlValue(ilgili, schema.width(QStringLiteral("CARI_HAREKET"), QStringLiteral("OZELKOD2"))),
                shell::sqlValue(ilgili,
                                schema.width(QStringLiteral("CARI_HAREKET"), QStringLiteral("SATISTEMSILCISI"))));
        Query::exec(m_db, m_tr,
                    QStringLiteral("update firmalar set ilgili = :i where firma_kodu = :k and sirketkodu = :s"),
                    {{QStringLiteral("i"), shell::sqlValue(ilgili, 25)},
                     {QStringLiteral("k"), firmaKodu},
                     {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}});
        unit.commit();
        // The outcome carries no message, unlike those of the code and title changes.
        shell::RecordOutcome done = shell::RecordOutcome::ok({}, firmaKodu);
        return done;
    } catch (const DbError& e) {
        return failureOutcome(e);
    }
}

}  // namespace nor::accounts
