/*
 * Decides which cash box a cash row goes into and reports boxes the company does not have. It
 * builds on BoxLookup, whose BookBox results become BoxChoice values, and adds the cash window's
 * default box and a preference for a box in the money's currency. The order is the same
 * throughout: an explicit choice, then the box of the document's existing cash row, then the
 * default. `resolve` throws a MoneyRefusal when this yields nothing, while `shown` returns none.
 * All queries run in the caller's transaction and for one company.
 */
#include "cashboxes.h"

#include "cashbankwords.h"
#include "database.h"
#include "moneycards.h"
#include "moneyparameters.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::cashbank {

const QString CashBoxes::kNoBoxChosen =
    QStringLiteral("Kasa Seçilmedi. Nakit Tutar İçin Bir Kasa Seçiniz; İşlem Yapılmadı.");

QString CashBoxes::missingBox(const QString& name)
{
    return BoxLookup::missingBox(name);
}

// The message covers the whole refusal, but only the first problem's field is passed on; with no
// problems the field is empty.
shell::RecordOutcome CashBoxes::refused(const MoneyRefusal& refusal)
{
    return shell::RecordOutcome::refused(refusal.message(),
                                         refusal.problems().isEmpty() ? QString() : refusal.problems().first().field);
}

// The company goes through sqlValue once here, so the queries below bind `m_company` as it is.
CashBoxes::CashBoxes(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(shell::sqlValue(company).toString())
{}

namespace {

std::optional<BoxChoice> choiceOf(const std::optional<BookBox>& box)
{
    if (!box) return std::nullopt;
    return BoxChoice{box->kasakodu, box->kasaadi, box->parabirimi};
}

}  // namespace

std::optional<BoxChoice> CashBoxes::find(const BoxChoice& wanted)
{
    return choiceOf(BoxLookup(m_db, m_tr, m_company).find(wanted.kasakodu, wanted.kasaadi));
}

// Tests for existence only: one row is enough, so the query stops at the first.
bool CashBoxes::any()
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select first 1 kayitno from kasalar where sirketkodu = :s"));
    q.bind(QStringLiteral("s"), m_company);
    q.execute();
    return q.next();
}

// BoxLookup searches by code when there is one, so an unknown code hides a valid name. The second
// lookup uses the name alone: code "K9" unknown and name "KASA" defined still counts as held. It
// runs only when both are filled, as otherwise it would add nothing to the first.
bool CashBoxes::holds(const QString& kasakodu, const QString& kasaadi)
{
    if (find({kasakodu, kasaadi, {}})) return true;
    return !kasakodu.trimmed().isEmpty() && !kasaadi.trimmed().isEmpty() && find({{}, kasaadi, {}});
}

QList<SaveProblem> CashBoxes::rowProblems(const CashBookRow& row, bool exchange)
{
    QList<SaveProblem> out;
    // A row without a box name passes this check, even when it carries a code.
    if (!row.kasaadi.trimmed().isEmpty() && !holds(row.kasakodu, row.kasaadi))
        out.append({missingBox(row.kasaadi), QStringLiteral("KASAADI")});
    if (exchange && !row.parabirimi2.trimmed().isEmpty()) {
        // An exchange needs a box for the second currency, found by its conventional name: "KASA"
        // and "USD" give "KASAUSD".
        const QString target = words::kBoxTl + row.parabirimi2.trimmed();
        if (!find({{}, target, {}})) out.append({missingBox(target), QStringLiteral("PARABIRIMI2")});
    }
    return out;
}

std::optional<BoxChoice> CashBoxes::defaultBox()
{
    const MoneyParameters cash = MoneyParameters::load(m_db, m_tr, MoneyParameters::Window::Cash);
    if (const auto box = find({cash.boxCode(), cash.boxName(), {}})) return box;
    // Without a box of the window's, a company with one box has no choice to make.
    return choiceOf(BoxLookup(m_db, m_tr, m_company).only());
}

std::optional<BoxChoice> CashBoxes::ofDocument(const QString& documentKind, qint64 documentKey)
{
    return choiceOf(BoxLookup(m_db, m_tr, m_company).ofDocument(documentKind, documentKey));
}

// Ordering by key makes the choice repeatable: of several boxes in the currency, the one with the
// lowest `KAYITNO` is taken.
std::optional<BoxChoice> CashBoxes::ofCurrency(const QString& currency)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select first 1 kasakodu, kasaadi, parabirimi from kasalar where sirketkodu = :s and "
                       "parabirimi = :p order by kayitno"));
    q.bind(QStringLiteral("s"), m_company);
    q.bind(QStringLiteral("p"), shell::sqlValue(currency.trimmed().toUpper()));
    q.execute();
    if (!q.next()) return std::nullopt;
    return BoxChoice{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
}

// The document's own box wins even when it is kept in another currency than the one asked for.
std::optional<BoxChoice> CashBoxes::shown(const QString& documentKind, qint64 documentKey, const QString& currency)
{
    if (const auto box = ofDocument(documentKind, documentKey)) return box;
    return defaultFor(currency);
}

std::optional<BoxChoice> CashBoxes::defaultFor(const QString& currency)
{
    const std::optional<BoxChoice> fallback = defaultBox();
    // Money in a currency goes into a box kept in it when the default box is kept in another.
    const QString wanted = currency.trimmed().toUpper();
    // The default stays when there is nothing to compare or the currencies agree. With a default
    // box in TL and money in "usd", `wanted` is "USD" and the first USD box is taken; if the
    // company has none, the TL box is used after all. Without any default the result is none, and
    // no box is sought by currency.
    if (wanted.isEmpty() || !fallback || fallback->parabirimi.trimmed().isEmpty() ||
        fallback->parabirimi.trimmed().toUpper() == wanted)
        return fallback;
    if (const auto box = ofCurrency(wanted)) return box;
    return fallback;
}

BoxChoice CashBoxes::resolve(const BoxChoice& wanted, const QString& documentKind, qint64 documentKey,
                             const QString& currency)
{
    // A stated choice is binding: if it is not found the write is refused, and no other box is put
    // in its place. The message gives the name, or the code when the name is blank.
    if (!wanted.kasakodu.trimmed().isEmpty() || !wanted.kasaadi.trimmed().isEmpty()) {
        if (const auto box = find(wanted)) return *box;
        throw MoneyRefusal({{missingBox(wanted.kasaadi.trimmed().isEmpty() ? wanted.kasakodu : wanted.kasaadi),
                             QStringLiteral("KASAADI")}});
    }
    // Rewriting a document keeps its cash in the box it already used, ahead of any default.
    if (const auto box = ofDocument(documentKind, documentKey)) return *box;
    if (const auto box = defaultFor(currency)) return *box;
    throw MoneyRefusal({{kChooseBox, QStringLiteral("KASAADI")}});
}

}  // namespace nor::cashbank
