/*
 * Keeps one company's cash box and bank account cards: it lists, reads, checks, saves and deletes
 * them and changes their codes. One class serves both kinds, and what differs (table description,
 * column names, generator, messages, list query) is picked by the kind it was built with. A write
 * checks its input first and throws MoneyRefusal with the messages for the user, then works inside
 * a UnitOfWork that commits last. A card's code links it to its movement rows, so a plain save
 * never alters it; changeCode() renames it in the books and on the card together.
 */
#include "moneycards.h"

#include "bankbook.h"
#include "cashbankwords.h"
#include "cashbook.h"
#include "chartofaccounts.h"
#include "database.h"
#include "invoicebook.h"
#include "paperbook.h"
#include "query.h"
#include "sqltext.h"
#include "storedtext.h"
#include "unitofwork.h"

namespace nor::cashbank {

// Turns each limit problem into a SaveProblem with the same message and column and throws them in
// one refusal, so the user sees the whole list at once. An empty list returns normally, so code
// after the call runs only when nothing is over its limit.
void refuseOverLimits(const QList<columns::LimitProblem>& problems)
{
    if (problems.isEmpty()) return;
    QList<SaveProblem> out;
    for (const columns::LimitProblem& p : problems) out.append({p.message, p.column});
    throw MoneyRefusal(out);
}
namespace {

using columns::numberColumn;
using columns::textColumn;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. list() builds its select from these columns and leaves the Number ones out of its group
// by: a further Number column here needs its own sum there, or it would be selected without being
// grouped.
const columns::TableRecords& boxRecords()
{
    static const columns::TableRecords r(QStringLiteral("KASALAR"), QStringLiteral("KAYITNO"),
                                         {
                                             {QStringLiteral("KAYITNO"), columns::ColumnType::Key, 0, {}},
                                             textColumn("KASAKODU", 15, "Kasa Kodu"),
                                             textColumn("KASAADI", 20, "Kasa Adı"),
                                             textColumn("KASATURU", 20, "Türü"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("ACIKLAMA", 50, "Aciklama"),
                                             numberColumn("GELIR", "Gelen"),
                                             numberColumn("GIDER", "Giden"),
                                             numberColumn("KALAN", "Kalan"),
                                             textColumn("SIRKETKODU", 10, "Şirket Kodu"),
                                         });
    return r;
}

// Bank codes hold 10 characters where box codes hold 15, so a code of 12 characters passes for a
// box and is refused for a bank. GELEN, GIDEN and BAKIYE are listed as stored, unlike a box's
// totals, which list() sums anew.
const columns::TableRecords& bankRecords()
{
    static const columns::TableRecords r(QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"),
                                         {
                                             {QStringLiteral("KAYITNO"), columns::ColumnType::Key, 0, {}},
                                             textColumn("BANKAKODU", 10, "Banka Kodu"),
                                             textColumn("BANKAADI", 20, "Banka Adı"),
                                             textColumn("SUBEADI", 20, "Şube"),
                                             textColumn("HESAPNO", 20, "Hesap No"),
                                             textColumn("HESAPTURU", 10, "Para Birimi"),
                                             textColumn("YETKILI1", 20, "Yetkili 1"),
                                             textColumn("YETKILI2", 20, "Yetkili 2"),
                                             textColumn("TEL1", 20, "Tel1"),
                                             textColumn("TEL2", 20, "Tel2"),
                                             textColumn("FAX", 20, "Fax"),
                                             textColumn("ADRES", 50, "Adres"),
                                             textColumn("ACIKLAMA", 40, "Aciklama"),
                                             numberColumn("GELEN", "Gelen"),
                                             numberColumn("GIDEN", "Giden"),
                                             numberColumn("BAKIYE", "Bakiye"),
                                             textColumn("IBANNO", 40, "IBAN"),
                                             numberColumn("KOMISYONORANI", "K.Kart Kom%"),
                                             numberColumn("VADEGUNSAYISI", "Vade Gün Sayısı"),
                                             numberColumn("TAKSITADETI", "Taksit Sayısı"),
                                             textColumn("HESAPTIPI", 10, "Hesap Tipi"),
                                             textColumn("SIRKETKODU", 10, "Şirket Kodu"),
                                         });
    return r;
}

/// The texts that differ between the two kinds of card.
struct CardTexts {
    // Starts the message for a code that is too long, as in "Kasa Kodu En Fazla 15 Karakter
    // Olabilir".
    QString word;  ///< "Kasa" / "Banka"
    // The database generator from which save() takes a new card's KAYITNO.
    QString generator;
    QString noCode;          ///< a new card without a code
    QString accountCode;     ///< a new card with an account card's code
    QString cardCode;        ///< a new card with another card's code
    QString noNewCode;       ///< the code change with an empty answer
    QString newCodeInUse;    ///< the code change to another card's code
    QString changeQuestion;  ///< the code change's question
    QString changePrompt;    ///< the title of the box asking for the new code
    QString changeDone;      ///< the code change's closing message
};

// The longer texts are kept whole on one line each, as the user reads them.
// clang-format off
CardTexts texts(MoneyCards::Kind kind)
{
    // The values fill CardTexts by position and are all of type QString, so two swapped lines
    // would still compile and show the wrong message. Keep both lists in the order of the struct's
    // fields.
    if (kind == MoneyCards::Kind::Box)
        return {QStringLiteral("Kasa"),
                QStringLiteral("AUTOINCKASALAR"),
                QStringLiteral("Kasa Kodu Boş Olamaz.Lütfen Bir Değer Giriniz"),
                QStringLiteral("Bu  Kod ile Kayıtlı Carı Kart Var. Cari İşlemlerde Sorun olmaması için Farklı Bir Kasa Kodu Kullanınız"),
                QStringLiteral("Bu  Kod ile Kayıtlı Kasa Var. Lütfen Farklı Bir Kasa Kodu Kullanınız"),
                QStringLiteral("Kasa Kod Boş Olamaz"),
                QStringLiteral("Bu  Kod ile Kayıtlı Kasa Var. Kasa Kodu Değiştirirken Lütfen Farklı Bir Kasa Kod Kullanınız"),
                QStringLiteral("Bu Kasa Kodunu Değiştirmek İstiyormusunuz ? "),
                QStringLiteral("Yeni Kasa Kodu Girin"),
                QStringLiteral("Kasa Kodu Değiştirme İşlemi Tamamlandı")};
    return {QStringLiteral("Banka"),
            QStringLiteral("AUTOINCBANKALAR"),
            QStringLiteral("Banka Kodu Boş Olamaz.Lütfen Bir Değer Giriniz"),
            QStringLiteral("Bu  Kod ile Kayıtlı Carı Kart Var. Cari İşlemlerde Sorun olmaması için Farklı Bir Banka Kodu Kullanınız"),
            QStringLiteral("Bu  Kod ile Kayıtlı Banka Var. Lütfen Farklı Bir Banka Kodu Kullanınız"),
            QStringLiteral("Banka Kod Boş Olamaz"),
            QStringLiteral("Bu  Kod ile Kayıtlı Banka Var. Banka Kodu Değiştirirken Lütfen Farklı Bir Banka Kod Kullanınız"),
            QStringLiteral("Bu Banka Kodunu Değiştirmek İstiyormusunuz ? "),
            QStringLiteral("Yeni Banka Kodu Girin"),
            QStringLiteral("Banka Kodu Değiştirme İşlemi Tamamlandı")};
}
// clang-format on

QString stored(const QString& text)
{
    // Checks for an empty, overlong or duplicate code use this form, the same one the queries
    // bind, so a check and the statement after it see the same text.
    return storedText(text).toString();
}

}  // namespace

MoneyCards::MoneyCards(Database& db, Transaction& tr, MoneyContext context, Kind kind)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_kind(kind)
{}

const columns::TableRecords& MoneyCards::records(Kind kind)
{
    return kind == Kind::Box ? boxRecords() : bankRecords();
}

// The column names returned here and the table names are fixed literals, which is why statements
// may place them in their SQL text; whatever the user enters is bound as a parameter.
QString MoneyCards::codeColumn(Kind kind)
{
    return kind == Kind::Box ? QStringLiteral("KASAKODU") : QStringLiteral("BANKAKODU");
}

QString MoneyCards::nameColumn(Kind kind)
{
    return kind == Kind::Box ? QStringLiteral("KASAADI") : QStringLiteral("BANKAADI");
}

// A bank account's currency is in HESAPTURU, captioned "Para Birimi"; HESAPTIPI is a separate
// column.
QString MoneyCards::currencyColumn(Kind kind)
{
    return kind == Kind::Box ? QStringLiteral("PARABIRIMI") : QStringLiteral("HESAPTURU");
}

// Only builds the statement and its parameters; running it is left to the caller. Boxes get totals
// computed from the cash rows, bank accounts their stored columns, both in key order.
columns::ListStatement MoneyCards::list() const
{
    if (m_kind == Kind::Box) {
        // A box's income, expense and balance are read from its cash rows in
        // the box's currency (every row when the box names none) as it is
        // listed: the card's own columns are written by nobody. A row names
        // its box by code, or by name when it carries no code. One pass over
        // the company's rows, grouped by box, then joined to the boxes.
        QStringList cardColumns;
        // Computed totals take the names of the card's own columns, so the result has the same
        // columns in the same order as the table description. The sums are added up again because
        // one box can match several groups of the inner query: a box without a currency, with 100
        // of income in one currency and 20 in another, shows 120. A box without rows stays in the
        // list through the left join, and coalesce gives it 0 instead of null.
        for (const columns::TableColumn& c : records(m_kind).columns()) {
            if (c.name == QLatin1String("GELIR"))
                cardColumns << QStringLiteral("coalesce(sum(r.gelir), 0) as gelir");
            else if (c.name == QLatin1String("GIDER"))
                cardColumns << QStringLiteral("coalesce(sum(r.gider), 0) as gider");
            else if (c.name == QLatin1String("KALAN"))
                cardColumns << QStringLiteral("coalesce(sum(r.gelir), 0) - coalesce(sum(r.gider), 0) as kalan");
            else
                cardColumns << QStringLiteral("k.") + c.name.toLower();
        }
        // Grouping by everything but the amounts includes KAYITNO, so each card gives exactly one
        // line even when two cards agree in all their other texts.
        QStringList grouped;
        for (const columns::TableColumn& c : records(m_kind).columns())
            if (c.type != columns::ColumnType::Number) grouped << QStringLiteral("k.") + c.name.toLower();
        // A cash row whose ISLEMTURU is neither of the two kinds adds 0 to both sums. For a box
        // that names a currency, a row without one does not match and is left out of its totals.
        // The inner query and the outer filter share one company parameter, so rows and cards are
        // of the same company.
        return {QStringLiteral(
                    "select %1 from kasalar k left join (select kasakodu, kasaadi, parabirimi, "
                    "sum(case when islemturu = :gelir then tutar else 0 end) as gelir, "
                    "sum(case when islemturu = :gider then tutar else 0 end) as gider "
                    "from kasa where sirketkodu = :sirketkodu group by kasakodu, kasaadi, parabirimi) r on "
                    "((coalesce(k.kasakodu, '') <> '' and r.kasakodu = k.kasakodu) or "
                    "(coalesce(k.kasakodu, '') = '' and coalesce(r.kasakodu, '') = '' and r.kasaadi = k.kasaadi)) "
                    "and (coalesce(k.parabirimi, '') = '' or r.parabirimi = k.parabirimi) "
                    "where k.sirketkodu = :sirketkodu group by %2 order by k.kayitno")
                    .arg(cardColumns.join(QStringLiteral(", ")), grouped.join(QStringLiteral(", "))),
                {{QStringLiteral("sirketkodu"), shell::sqlValue(m_context.company)},
                 {QStringLiteral("gelir"), words::kGelir},
                 {QStringLiteral("gider"), words::kGider}}};
    }
    // The table name comes from the fixed column list.
    return {
        QStringLiteral("select * from %1 where sirketkodu = :sirketkodu order by kayitno").arg(records(m_kind).table()),
        {{QStringLiteral("sirketkodu"), shell::sqlValue(m_context.company)}}};
}

// A key that belongs to another company's card gives nullopt, just as an unknown key does.
std::optional<columns::RecordValues> MoneyCards::card(qint64 kayitno)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from %1 where kayitno = :k and sirketkodu = :s").arg(records(m_kind).table()));
    q.bind(QStringLiteral("k"), kayitno);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_context.company));
    q.execute();
    if (!q.next()) return std::nullopt;
    return records(m_kind).fromQuery(q);
}

// The match is exact, upper and lower case included, and the message names every currency that may
// be chosen.
std::optional<SaveProblem> MoneyCards::currencyProblem(const columns::RecordValues& card) const
{
    // A box's rows are summed by currency, and a bank row takes its account's:
    // a currency the movements do not know ("TLABC") would sum alone.
    if (words::currencies().contains(stored(card.text(currencyColumn(m_kind))))) return std::nullopt;
    return SaveProblem{
        QStringLiteral("Para Birimi Listeden Seçilmeli: %1").arg(words::currencies().join(QStringLiteral(", "))),
        currencyColumn(m_kind)};
}

// Gathers the problems instead of stopping at the first: a card with neither code nor currency
// gets two, each with its column. The lookups in the database come last and run only for a code
// that could be stored.
QList<SaveProblem> MoneyCards::newCardProblems(const columns::RecordValues& card)
{
    const CardTexts t = texts(m_kind);
    const QString codeField = codeColumn(m_kind);
    const QString code = stored(card.text(codeField));
    // column() is dereferenced without a check, which relies on the code column being present in
    // both table descriptions.
    const int width = records(m_kind).column(codeField)->width;
    QList<SaveProblem> out;
    if (code.isEmpty())
        out.append({t.noCode, codeField});
    else if (code.size() > width)
        out.append({t.word + QStringLiteral(" Kodu En Fazla %1 Karakter Olabilir").arg(width), codeField});
    // A blank currency has its own message; the else keeps the list message from being added for
    // the same field.
    if (card.isBlank(currencyColumn(m_kind)))
        out.append({QStringLiteral("Para Birimi Boş Olamaz.Lütfen Birim Giriniz"), currencyColumn(m_kind)});
    else if (const auto p = currencyProblem(card))
        out.append(*p);
    // An empty or overlong code already has its problem in the list, so looking for duplicates of
    // it would add nothing.
    if (code.isEmpty() || code.size() > width) return out;
    const QVariantHash params{{QStringLiteral("c"), code}, {QStringLiteral("s"), shell::sqlValue(m_context.company)}};
    // Movements put box and bank codes into the account-code column.
    if (Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from firmalar where carikod = :c and sirketkodu = :s"), params)
            .toLongLong() > 0)
        out.append({t.accountCode, codeField});
    else if (Query::scalar(m_db, m_tr,
                           QStringLiteral("select count(*) from %1 where %2 = :c and sirketkodu = :s")
                               .arg(records(m_kind).table(), codeField),
                           params)
                 .toLongLong() > 0)
        out.append({t.cardCode, codeField});
    return out;
}

// Key 0 means a new card, any other key an update. The caller's record is changed in place: it
// receives the company, a new card's key and, on an update, the code the database holds.
qint64 MoneyCards::save(columns::RecordValues& card, bool chartAccount)
{
    const columns::TableRecords& r = records(m_kind);
    const QString codeField = codeColumn(m_kind);
    // The company is set from the context whatever the record carried, so a card is not written
    // under another company.
    card.set(QStringLiteral("SIRKETKODU"), m_context.company);
    UnitOfWork unit(m_tr);
    QString code;
    if (card.key == 0) {
        const QList<SaveProblem> problems = newCardProblems(card);
        if (!problems.isEmpty()) throw MoneyRefusal(problems);
        // The key is taken only after the checks pass. A refused card keeps key 0, and the next
        // attempt is still treated as a new card.
        card.key = m_db.genId(m_tr, texts(m_kind).generator);
        r.insert(m_db, m_tr, card.key, card);
        code = card.text(codeField);
    } else {
        // The currency is checked only when the record carries that column. A record without it is
        // not asking to change the currency and is let through.
        if (const auto p = currencyProblem(card); p && card.values.contains(currencyColumn(m_kind)))
            throw MoneyRefusal({*p});
        // The code of a saved card changes only through changeCode(), which rewrites its rows.
        const std::optional<columns::RecordValues> before = this->card(card.key);
        // The code is taken out of a copy, because the caller's record still needs its code
        // column, which is filled in below.
        columns::RecordValues changed = card;
        changed.values.remove(codeField);
        r.update(m_db, m_tr, changed, shell::sqlValue(m_context.company).toString());
        // The stored code wins over the one in the record. If the card is stored as K1 and the
        // record says K2, the row keeps K1, the chart account is ensured for K1 and the record
        // comes back with K1.
        code = before ? before->text(codeField) : card.text(codeField);
        card.set(codeField, code);
    }
    // Runs before the commit, so the card and its chart account belong to the same unit of work.
    if (chartAccount) ensureChartAccount(code, card.text(nameColumn(m_kind)));
    unit.commit();
    return card.key;
}

// The card is read before it is deleted, since its code is needed afterwards for the chart of
// accounts. For a key the company does not have, the delete finds no row, the code stays empty and
// the chart is left alone.
void MoneyCards::remove(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    const std::optional<columns::RecordValues> before = card(kayitno);
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from %1 where kayitno = :k and sirketkodu = :s").arg(records(m_kind).table()),
                {{QStringLiteral("k"), kayitno}, {QStringLiteral("s"), shell::sqlValue(m_context.company)}});
    // A box takes its chart-of-accounts row with it, unless voucher lines still carry the code.
    const QString code = before ? stored(before->text(codeColumn(m_kind))) : QString();
    // Only boxes do this; deleting a bank card leaves the chart of accounts as it is.
    if (m_kind == Kind::Box && !code.isEmpty())
        ledger::ChartOfAccounts(m_db, m_tr, m_context.company).removeUnusedCode(code);
    unit.commit();
}

// Returns only the first reason found, with the database asked last. The lookup does not leave out
// the card being changed, so its own present code counts as in use too: changing K1 to K1 is
// refused.
std::optional<QString> MoneyCards::codeChangeRefusal(const QString& newCode)
{
    const CardTexts t = texts(m_kind);
    const QString code = stored(newCode);
    const int width = records(m_kind).column(codeColumn(m_kind))->width;
    if (code.isEmpty()) return t.noNewCode;
    if (code.size() > width) return t.word + QStringLiteral(" Kodu En Fazla %1 Karakter Olabilir").arg(width);
    if (Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from %1 where %2 = :c and sirketkodu = :s")
                          .arg(records(m_kind).table(), codeColumn(m_kind)),
                      {{QStringLiteral("c"), code}, {QStringLiteral("s"), shell::sqlValue(m_context.company)}})
            .toLongLong() > 0)
        return t.newCodeInUse;
    return std::nullopt;
}

// Runs the refusal check itself, so it holds even when the caller did not ask codeChangeRefusal()
// first. A key the company does not have ends the call with nothing changed.
void MoneyCards::changeCode(qint64 kayitno, const QString& newCode)
{
    if (const std::optional<QString> refused = codeChangeRefusal(newCode))
        throw MoneyRefusal({{*refused, codeColumn(m_kind)}});
    const std::optional<columns::RecordValues> before = card(kayitno);
    if (!before) return;
    const QString oldCode = stored(before->text(codeColumn(m_kind)));
    // Only this company's rows that carry the old code, each through its owner; the book's own rows change
    // through its writer.
    UnitOfWork unit(m_tr);
    // A card without an old code has no rows that could be found by it, and an empty code would
    // not single out this card; then only the card itself gets the new code.
    if (!oldCode.isEmpty()) {
        // Box codes are renamed in the invoices and the cash book, bank codes in the invoices, the
        // paper book and the bank book. Another table that stores such a code needs its rename
        // here, or its rows would keep pointing to a code no card has.
        if (m_kind == Kind::Box) {
            invoicing::InvoiceBook(m_db, m_tr).renameBoxCode(m_context.company, oldCode, stored(newCode));
            CashBook(m_db, m_tr).renameCode(m_context.company, oldCode, newCode);
        } else {
            invoicing::InvoiceBook(m_db, m_tr).renameBankCode(m_context.company, oldCode, stored(newCode));
            portfolio::PaperBook(m_db, m_tr).renameBankCode(m_context.company, oldCode, stored(newCode));
            BankBook(m_db, m_tr).renameCode(m_context.company, oldCode, newCode);
        }
    }
    // The card changes in the same unit of work as its rows. With K1 renamed to K9, a box left at
    // K1 would be listed with totals of 0, because list() joins the cash rows by code.
    Query::exec(m_db, m_tr,
                QStringLiteral("update %1 set %2 = :yeni where kayitno = :k and sirketkodu = :s")
                    .arg(records(m_kind).table(), codeColumn(m_kind)),
                {{QStringLiteral("yeni"), stored(newCode)},
                 {QStringLiteral("k"), kayitno},
                 {QStringLiteral("s"), shell::sqlValue(m_context.company)}});
    unit.commit();
}

// Opens no unit of work of its own: called from save() it runs inside that one, otherwise it works
// directly on the given transaction. The result is passed on from ensureAccount().
bool MoneyCards::ensureChartAccount(const QString& code, const QString& name)
{
    return ledger::ChartOfAccounts(m_db, m_tr, m_context.company).ensureAccount(code, name);
}

// changeCode() asks and reports nothing itself, so showing this question, the prompt and the
// closing message is up to the caller.
QString MoneyCards::codeChangeQuestion() const
{
    return texts(m_kind).changeQuestion;
}

QString MoneyCards::codeChangePrompt() const
{
    return texts(m_kind).changePrompt;
}

QString MoneyCards::codeChangeDone() const
{
    return texts(m_kind).changeDone;
}

}  // namespace nor::cashbank
