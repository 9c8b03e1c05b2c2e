/*
 * Stores expense records and keeps everything derived from them in step: the account's ledger
 * rows, the cash book entry, the account balances and the vehicle's expense total. Saving writes
 * the record, reads it back and posts from the stored row; removing takes out the postings and the
 * row, then refreshes the same totals. Both work on the database's default transaction inside a
 * unit of work that is committed last. A new expense gets its key first, then its default values,
 * and is inserted only on saving.
 */
#include "expensebook.h"

#include "accountbalance.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "expenserecords.h"
#include "jobposting.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "moneyrules.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;

// Together with the company and the expense key this identifies the document in the ledger and the
// cash book. Saving and removing must use the same value, or rows posted earlier would not be
// found again.
const QString ExpenseBook::kKind = QStringLiteral("MRSF");

namespace {

const QString kGeneratorExpense = QStringLiteral("AUTOINCMASRAFLAR");

// Trimming makes a field holding only spaces count as empty in the posting conditions.
QString textExpense(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

// A plain date becomes midnight of that day; any other value is converted by QVariant, which
// yields an invalid date-time for null.
QDateTime dateOfExpense(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// The lists hold Turkish letters, so they must be decoded as UTF-8; fromLatin1 would garble them.
QStringList utf8Expense(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}

}  // namespace

ExpenseBook::ExpenseBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// The table is built on the first call and kept. A column without a fixed list gives an empty one,
// and the column name must match in upper case.
QStringList ExpenseBook::vocabulary(const QString& column)
{
    static const QHash<QString, QStringList> lists = {
        {QStringLiteral("MASRAFTURU"),
         utf8Expense({"BENZİN", "PARK", "YIKAMA", "LASTIK", "BANDRÖL", "BOYA", "TAMİR", "BAKIM", "MUAMELECI",
                      "TRAFIK P.CEZASI", "FEK", "NOTERE CEVAP YAZISI", "KOMISYON", "YEDEK PARÇA", "OTO ELEKTRIK",
                      "MUHTELIF"})},
        {QStringLiteral("ODEMETURU"), utf8Expense({"NAKIT", "ÇEK", "K.KARTI", "SENET", "HAVALE"})},
        {QStringLiteral("ODEMESEKLI"), utf8Expense({"ACIK", "KAPALI"})},
        {QStringLiteral("PARABIRIMI"), utf8Expense({"TL", "USD", "EURO"})},
    };
    return lists.value(column);
}

// With a job key of 0 or less the whole company's expenses are listed and the source is ignored;
// the source narrows the list only together with a job key.
columns::ListStatement ExpenseBook::list(qint64 jobKey, const QString& source) const
{
    QString sql = QStringLiteral("select * from masraflar where sirketkodu = :s");
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    if (jobKey > 0) {
        sql += QStringLiteral(" and evrakkayitno = :k");
        params.insert(QStringLiteral("k"), static_cast<double>(jobKey));
        if (!source.isEmpty()) {
            sql += QStringLiteral(" and evrakturu = :t");
            params.insert(QStringLiteral("t"), shell::sqlValue(source));
        }
    }
    return {sql + QStringLiteral(" order by kayitno"), params};
}

columns::ListStatement ExpenseBook::one(qint64 key) const
{
    return {QStringLiteral("select * from masraflar where kayitno = :k and sirketkodu = :s"),
            {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}};
}

qint64 ExpenseBook::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), kGeneratorExpense);
}

// The defaults post nothing to the cash book: "ACIK" keeps the expense unpaid until it is switched
// to "KAPALI", and the zero amount yields no ledger credit either.
RecordValues ExpenseBook::newRecord(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("ISLEMTARIHI"), QDateTime(today, QTime(0, 0)));
    r.set(QStringLiteral("TUTAR"), 0.0);
    r.set(QStringLiteral("MUSTERIFIYATI"), 0.0);
    r.set(QStringLiteral("ODEMETURU"), QStringLiteral("NAKIT"));
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("ODEMESEKLI"), QStringLiteral("ACIK"));
    return r;
}

RecordValues ExpenseBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from masraflar where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    // remove() recognises a missing expense by the zero key of this empty record.
    if (!q.next()) return {};
    RecordValues r = expenseRecords().fromQuery(q);
    r.key = key;
    return r;
}

RecordOutcome ExpenseBook::save(const RecordValues& given, bool isNew, const QDate& today)
{
    RecordValues e = given;
    // Only a new expense is checked for required fields. The checks run in list order, and the
    // first blank field stops the save, naming its column along with the message.
    if (isNew) {
        const QList<std::pair<const char*, const char*>> required = {{"MASRAFTURU", "Masraf Türü Boş Olamaz"},
                                                                     {"CARIKOD", "Cari Kodu Boş Olamaz"},
                                                                     {"ISLEMTARIHI", "Tarih Boş Olamaz"},
                                                                     {"ARACPLAKASI", "Arac Plakası Boş Olamaz"}};
        for (const auto& [column, message] : required)
            if (e.isBlank(QString::fromLatin1(column)))
                return RecordOutcome::refused(QString::fromUtf8(message), QString::fromLatin1(column));
    }
    // The login's company replaces whatever the caller put in the record.
    e.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // The price to the customer follows the amount.
    e.set(QStringLiteral("MUSTERIFIYATI"), e.number(QStringLiteral("TUTAR")));
    Transaction& tr = m_db.defaultTransaction();
    try {
        // The commit comes after posting, so an exception from the row or from any posting skips
        // it.
        UnitOfWork unit(tr);
        if (isNew)
            expenseRecords().insert(m_db, tr, e.key, e);
        else
            expenseRecords().update(m_db, tr, e, m_ctx.aktifsirketkodu);
        // Posting starts from the stored row, not from the caller's values, so it must follow the
        // insert or update.
        post(read(e.key), today);
        unit.commit();
    } catch (const accounts::LedgerPostingError& err) {
        // These three kinds of refusal become an outcome with a message; other exceptions pass on
        // to the caller.
        return RecordOutcome::refused(err.message());
    } catch (const cashbank::BookPostingError& err) {
        return RecordOutcome::refused(err.message());
    } catch (const cashbank::MoneyRefusal& err) {
        return cashbank::CashBoxes::refused(err);
    }
    return RecordOutcome::ok({}, e.key);
}

// Builds the complete set of ledger and cash rows for the expense and hands both sets over as
// replacements, so a repeated save does not have to work out what changed. It does not commit; the
// caller's unit of work does.
void ExpenseBook::post(const RecordValues& e, const QDate& today)
{
    const QString company = m_ctx.aktifsirketkodu;
    const QDateTime now(today, QTime(0, 0));
    const QString special = textExpense(e, "OZELKOD1");
    // An expense carrying the job posting's mark gets no rows of its own here. The replace calls
    // still run with empty lists, and the vehicle total is still refreshed.
    const bool own = special != JobPosting::kExpenseMark;
    const double amount = e.number(QStringLiteral("TUTAR"));
    const QString account = textExpense(e, "CARIKOD");
    // A blank currency is posted as TL.
    const QString currency =
        textExpense(e, "PARABIRIMI").isEmpty() ? QStringLiteral("TL") : textExpense(e, "PARABIRIMI");
    const QDateTime day = dateOfExpense(e, "ISLEMTARIHI");
    const QString nakit = accounts::movementKindText(accounts::MovementKind::Nakit);

    QList<accounts::PostingRow> rows;
    if (own && !account.isEmpty() && amount != 0.0) {
        accounts::PostingRow p;
        p.carikod = account;
        p.cariunvan = textExpense(e, "CARIUNVAN");
        // The credit carries the document number with a prefix, so "125" becomes "M125", while the
        // payment rows below use the expense key.
        p.evrakno = QStringLiteral("M") + textExpense(e, "EVRAKNO");
        p.islemtarihi = day;
        p.vadetarihi = day;
        p.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
        p.aciklama = textExpense(e, "MASRAFTURU") + QLatin1Char(' ') + textExpense(e, "ARACPLAKASI");
        p.ekaciklama = textExpense(e, "ACIKLAMA1");
        p.parabirimi = currency;
        // An expense is owed to the account: 500 TL gives a credit of 500.
        p.alacak = amount;
        p.ozelkod1 = special;
        rows << p;
    }
    // Cash moves only for a closed expense paid in cash. A closed one paid by card or cheque gets
    // just the credit.
    const bool paid = own && textExpense(e, "ODEMESEKLI") == QLatin1String("KAPALI") &&
                      textExpense(e, "ODEMETURU") == QLatin1String("NAKIT") && !account.isEmpty();
    QList<cashbank::CashBookRow> cash;
    if (paid) {
        // Only into a box the company defined: the one chosen, else the expense's own, else the default one.
        const cashbank::BoxChoice box =
            cashbank::CashBoxes(m_db, m_db.defaultTransaction(), company).resolve(m_box, kKind, e.key, currency);
        cashbank::CashBookRow c;
        c.kasakodu = box.kasakodu;
        c.kasaadi = box.kasaadi;
        c.parabirimi = currency;
        c.evrakno = QString::number(e.key);
        c.carikod = account;
        c.cariunvan = textExpense(e, "CARIUNVAN");
        c.islemturu = QStringLiteral("Gider");
        c.islemtarihi = day;
        c.tutar = amount;
        c.gider = amount;
        c.gelir = 0.0;
        c.islemcinsi = nakit;
        c.aciklama = textExpense(e, "ACIKLAMA1");
        c.ozelkod1 = special;
        // A rate of 1 suits TL; the call below deals with foreign currencies.
        c.dovizkuru = 1.0;
        c.kullanici = m_ctx.kullanici;
        c.degistirmetarihi = now;
        // A USD or EURO expense paid in cash carries its day's rate and TL value, or the save is refused.
        cashbank::valueAtDayRate(m_db, m_db.defaultTransaction(), c);
        cash << c;
        // The supplier paid at once: his debit opposite the credit.
        accounts::PostingRow p;
        p.carikod = account;
        p.cariunvan = textExpense(e, "CARIUNVAN");
        p.evrakno = QString::number(e.key);
        p.islemtarihi = day;
        p.vadetarihi = day;
        p.islemturu = nakit;
        p.aciklama = QStringLiteral("Kapalı Masraf Girişi");
        p.ekaciklama = textExpense(e, "ACIKLAMA1");
        p.parabirimi = currency;
        // The debit equals the credit above: 500 against 500 leaves the account unchanged by a
        // closed expense.
        p.borc = amount;
        p.ozelkod1 = special;
        rows << p;
    }
    Transaction& tr = m_db.defaultTransaction();
    accounts::LedgerPosting ledger(m_db, tr, {m_ctx.kullanici, today});
    // The ledger reports which accounts it touched, and the balances follow that list rather than
    // assuming only the expense's current account.
    QList<accounts::AccountRef> touched = ledger.replaceDocument({company, kKind, e.key, {}}, rows);
    cashbank::CashBook(m_db, tr).replaceDocument({company, kKind, e.key}, cash);
    refreshVehicleTotal(e);
    accounts::AccountBalance balance(m_db, tr);
    // Balances are recalculated only now, once the new ledger rows are in place.
    for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
}

// Sums the vehicle's expenses afresh instead of adding a difference, so running it twice does no
// harm: rows of 100 TL, 50 without a currency and 30 USD give 150, and no rows give 0. Number and
// plate must both match, in the expenses as well as in the vehicle's row.
void ExpenseBook::refreshVehicleTotal(const RecordValues& e)
{
    // An expense without a vehicle number has no total to refresh.
    if (e.values.value(QStringLiteral("ARACNO")).isNull()) return;
    // The total is kept in TL: an expense in another currency is no part of it.
    Query::exec(m_db, m_db.defaultTransaction(),
                QStringLiteral("update araclar set masraftoplami = (select coalesce(sum(tutar), 0) from masraflar "
                               "where aracno = :n and sirketkodu = :s and aracplakasi = :p and (parabirimi = 'TL' or "
                               "parabirimi is null)) where kayitno = :k and sirketkodu = :s2 and plakasi = :p2"),
                {{QStringLiteral("n"), e.number(QStringLiteral("ARACNO"))},
                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
                 {QStringLiteral("p"), shell::sqlValue(textExpense(e, "ARACPLAKASI"))},
                 {QStringLiteral("k"), static_cast<qint64>(e.number(QStringLiteral("ARACNO")))},
                 {QStringLiteral("s2"), shell::sqlValue(m_ctx.aktifsirketkodu)},
                 {QStringLiteral("p2"), shell::sqlValue(textExpense(e, "ARACPLAKASI"))}});
}

RecordOutcome ExpenseBook::remove(qint64 key, const QDate& today)
{
    // The record is read before the delete because the vehicle refresh still needs its number and
    // plate afterwards.
    const RecordValues e = read(key);
    if (e.key == 0) return RecordOutcome::nothing();
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    accounts::LedgerPosting ledger(m_db, tr, {m_ctx.kullanici, today});
    const QList<accounts::AccountRef> touched = ledger.removeDocument({m_ctx.aktifsirketkodu, kKind, key, {}});
    cashbank::CashBook(m_db, tr).removeDocument({m_ctx.aktifsirketkodu, kKind, key});
    Query::exec(m_db, tr, QStringLiteral("delete from masraflar where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}});
    // This must follow the delete, or the sum would still include the removed expense.
    refreshVehicleTotal(e);
    accounts::AccountBalance balance(m_db, tr);
    for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
    unit.commit();
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::transport
