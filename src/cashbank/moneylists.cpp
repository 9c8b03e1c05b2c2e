/*
 * Builds the SELECT statements of the cash book (table kasa) and the bank book (banka) as SQL text
 * with named parameters, for others to run. A row condition starts with scope(), which limits it
 * to the company and, if asked, to the user's own rows; further conditions are appended as " and
 * ..." pieces that put their values into the same parameter hash. Values are bound, while table
 * and column names come from fixed texts or a checked list. sums() and lockAll() are the two that
 * run SQL themselves, in the caller's transaction.
 */
#include "moneylists.h"

#include "booksides.h"
#include "cashbankwords.h"
#include "query.h"
#include "sqltext.h"
#include "storedtext.h"
#include "unitofwork.h"

#include <QDateTime>
#include <QStringBuilder>

namespace nor::cashbank {
namespace {

/// The columns of the two books, the only names an order may take.
const QStringList kCashColumns{
    QStringLiteral("KAYITNO"),     QStringLiteral("KASAADI"),      QStringLiteral("EVRAKNO"),
    QStringLiteral("CARIKOD"),     QStringLiteral("CARIUNVAN"),    QStringLiteral("ISLEMTURU"),
    QStringLiteral("ISLEMTARIHI"), QStringLiteral("TUTAR"),        QStringLiteral("ISLEMCINSI"),
    QStringLiteral("ACIKLAMA"),    QStringLiteral("SIRKETKODU"),   QStringLiteral("EVRAKKAYITNO"),
    QStringLiteral("EVRAKTURU"),   QStringLiteral("DOVIZTUTARI"),  QStringLiteral("DOVIZKURU"),
    QStringLiteral("PARABIRIMI"),  QStringLiteral("PARABIRIMI2"),  QStringLiteral("OZELKOD1"),
    QStringLiteral("KARSIHESAP"),  QStringLiteral("MUHASEBEKODU"), QStringLiteral("GELIR"),
    QStringLiteral("GIDER"),       QStringLiteral("KULLANICI"),    QStringLiteral("DEGISTIRMETARIHI"),
    QStringLiteral("KILIT"),       QStringLiteral("KASAKODU"),     QStringLiteral("SATISTEMSILCISI"),
    QStringLiteral("USDKURU"),     QStringLiteral("EUROKURU"),     QStringLiteral("TAHSILATIYAPAN"),
    QStringLiteral("DOLARTUTARI"), QStringLiteral("EUROTUTARI"),   QStringLiteral("TLTUTARI"),
    QStringLiteral("BAKIYE"),
};
const QStringList kBankColumns{
    QStringLiteral("KAYITNO"),     QStringLiteral("BANKAKODU"),
    QStringLiteral("BANKAADI"),    QStringLiteral("EVRAKNO"),
    QStringLiteral("ISLEMTURU"),   QStringLiteral("VADETARIHI"),
    QStringLiteral("ISLEMTARIHI"), QStringLiteral("TUTAR"),
    QStringLiteral("ISLEMCINSI"),  QStringLiteral("ACIKLAMA"),
    QStringLiteral("SIRKETKODU"),  QStringLiteral("CARIKOD"),
    QStringLiteral("CARIUNVAN"),   QStringLiteral("EVRAKKAYITNO"),
    QStringLiteral("EVRAKCINSI"),  QStringLiteral("EVRAKTURU"),
    QStringLiteral("PARABIRIMI"),  QStringLiteral("DOVIZTUTARI"),
    QStringLiteral("DOVIZKURU"),   QStringLiteral("PARABIRIMI2"),
    QStringLiteral("OZELKOD1"),    QStringLiteral("MUHASEBEKODU"),
    QStringLiteral("GIRIS"),       QStringLiteral("CIKIS"),
    QStringLiteral("KULLANICI"),   QStringLiteral("DEGISTIRMETARIHI"),
    QStringLiteral("KILIT"),       QStringLiteral("SATISTEMSILCISI"),
    QStringLiteral("USDKURU"),     QStringLiteral("EUROKURU"),
    QStringLiteral("KARSIHESAP"),  QStringLiteral("DOLARTUTARI"),
    QStringLiteral("EUROTUTARI"),  QStringLiteral("TLTUTARI"),
    QStringLiteral("BAKIYE"),
};

/// A quick-look item and its own condition: a kind, a source and a day.
struct QuickLook {
    // Both the text offered in the box and the key quickLook() compares, letter for letter;
    // changing it here changes both.
    QString item;
    QString kind;    ///< `ISLEMTURU`; empty: any
    QString source;  ///< `EVRAKTURU` (cash) / `EVRAKCINSI` (bank); empty: any
    bool today = false;
};

// Built on the first call and shared afterwards; quickLookItems() gives the items in this order.
// Kind and source combine: "FATURA MODÜLÜNDEN GİRİŞLER" asks for islemturu equal to words::kGelir
// and for evrakturu equal to 'FTR', while "GELİR HAREKETLERİ" asks for the kind alone.
const QList<QuickLook>& cashLooks()
{
    static const QList<QuickLook> l{
        {QStringLiteral("GÜNLÜK KASA"), {}, {}, true},
        {QStringLiteral("GELİR HAREKETLERİ"), words::kGelir, {}, false},
        {QStringLiteral("GİDER HAREKETLERİ"), words::kGider, {}, false},
        {QStringLiteral("SENET MODÜLÜNDEN İŞLENENLER"), {}, QStringLiteral("SNT"), false},
        {QStringLiteral("ÇEK MODÜLÜNDEN İŞLENENLER"), {}, QStringLiteral("CEK"), false},
        {QStringLiteral("BANKA MODÜLÜNDEN İŞLENENLER"), {}, QStringLiteral("BANKA"), false},
        {QStringLiteral("FATURA MODÜLÜNDEN GİRİŞLER"), words::kGelir, QStringLiteral("FTR"), false},
        {QStringLiteral("FATURA MODÜLÜNDEN ÇIKIŞLAR"), words::kGider, QStringLiteral("FTR"), false},
    };
    return l;
}

const QList<QuickLook>& bankLooks()
{
    // The item texts are the box's own, misspellings included.
    static const QList<QuickLook> l{
        {QStringLiteral("GELEN HAVALE"), words::kGiris, {}, false},
        {QStringLiteral("GİDEN HAVELE"), words::kCikis, {}, false},
        {QStringLiteral("BUGÜN YAPILAN İŞLEMLER"), {}, {}, true},
        {QStringLiteral("FATURA MODÜLÜNDEN GİRİŞLER"), words::kGiris, QStringLiteral("FTR"), false},
        {QStringLiteral("FATURA MODÜLÜNDEN ÇIKIŞLAR"), words::kCikis, QStringLiteral("FTR"), false},
        {QStringLiteral("BANKADAN TAHSİL EDİLEN MÜŞTERİ ÇEKLER"), words::kGiris, QStringLiteral("CEK"), false},
        {QStringLiteral("BANKADAN TAHSİL KENDİMİZE AİT ÇEKLER"), words::kCikis, QStringLiteral("CEK"), false},
        {QStringLiteral("BANKADAN TAHSİL EDİLEN MÜŞTERİ SENETLER"), words::kGiris, QStringLiteral("SNT"), false},
        {QStringLiteral("BANKADAN ÖDENEN KENDİMİZE AİT SENETLER"), words::kCikis, QStringLiteral("SNT"), false},
    };
    return l;
}

/// " and islemtarihi >= :gun and islemtarihi < :ertesigun": the whole day, a time of day included.
QString todayCondition(const QDate& today, QVariantHash& params)
{
    // Half open, so no last second of the day has to be named. For 14 March, gun is 14 March 00:00
    // and ertesigun 15 March 00:00: a row of 14 March 23:59:59 is in, one of 15 March 00:00 is
    // out.
    params.insert(QStringLiteral("gun"), QDateTime(today, QTime(0, 0)));
    params.insert(QStringLiteral("ertesigun"), QDateTime(today.addDays(1), QTime(0, 0)));
    return QStringLiteral(" and islemtarihi >= :gun and islemtarihi < :ertesigun");
}

/// The cash filter's sort items and the column each orders by; "Evrakcinsi"
/// names the source kind, which the cash book keeps in `EVRAKTURU`.
const QList<QPair<QString, QString>>& cashSorts()
{
    // The first text is compared exactly with CashFilter::sort, case included, and the last three
    // items are in capitals. The second goes into the SQL as it stands, so it must be a column of
    // kasa.
    static const QList<QPair<QString, QString>> l{
        {QStringLiteral("Islemtarihi"), QStringLiteral("ISLEMTARIHI")},
        {QStringLiteral("Cariunvan"), QStringLiteral("CARIUNVAN")},
        {QStringLiteral("Kayitno"), QStringLiteral("KAYITNO")},
        {QStringLiteral("Kasaadi"), QStringLiteral("KASAADI")},
        {QStringLiteral("Carikod"), QStringLiteral("CARIKOD")},
        {QStringLiteral("Evrakno"), QStringLiteral("EVRAKNO")},
        {QStringLiteral("Evrakcinsi"), QStringLiteral("EVRAKTURU")},
        {QStringLiteral("Islemturu"), QStringLiteral("ISLEMTURU")},
        {QStringLiteral("Islemcinsi"), QStringLiteral("ISLEMCINSI")},
        {QStringLiteral("Aciklama"), QStringLiteral("ACIKLAMA")},
        {QStringLiteral("Tutar"), QStringLiteral("TUTAR")},
        {QStringLiteral("Evrakkayitno"), QStringLiteral("EVRAKKAYITNO")},
        {QStringLiteral("Sirketkodu"), QStringLiteral("SIRKETKODU")},
        {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("SATISTEMSILCISI")},
        {QStringLiteral("GELIR"), QStringLiteral("GELIR")},
        {QStringLiteral("GIDER"), QStringLiteral("GIDER")},
    };
    return l;
}

/// " and <column> >= :<name>1 and <column> < :<name>2" for the days given: whole days, both ends included.
QString dayRange(const QString& column, const QDate& from, const QDate& to, QVariantHash& params)
{
    // An invalid date leaves its end open, and two invalid dates add nothing. For islemtarihi from
    // 1 to 31 March the text is " and islemtarihi >= :islemtarihi_1 and islemtarihi <
    // :islemtarihi_2", bound to 1 March 00:00 and 1 April 00:00. The column is part of the
    // parameter names so that two ranges can stand in one statement.
    QString out;
    if (from.isValid()) {
        out += QStringLiteral(" and %1 >= :%1_1").arg(column);
        params.insert(column + QStringLiteral("_1"), QDateTime(from, QTime(0, 0)));
    }
    if (to.isValid()) {
        out += QStringLiteral(" and %1 < :%1_2").arg(column);
        params.insert(column + QStringLiteral("_2"), QDateTime(to.addDays(1), QTime(0, 0)));
    }
    return out;
}

QString currencyCondition(const QString& currency, QVariantHash& params)
{
    // A blank currency means any currency: no condition and no parameter.
    if (currency.trimmed().isEmpty()) return {};
    params.insert(QStringLiteral("parabirimi"), shell::sqlValue(currency));
    return QStringLiteral(" and parabirimi = :parabirimi");
}

}  // namespace

MoneyLists::MoneyLists(Book book, MoneyContext context, bool ownRowsOnly, const QString& sortColumn, bool descending)
    : m_book(book), m_context(std::move(context)), m_own(ownRowsOnly), m_descending(descending)
{
    const QString wanted = sortColumn.trimmed().toUpper();
    m_sort = book == Book::Cash && sortableColumns(book).contains(wanted) ? wanted : QStringLiteral("KAYITNO");
    // The bank book ignores both sort arguments: its order is KAYITNO DESC whatever the caller
    // passes.
    if (book == Book::Bank) m_descending = true;
}

QStringList MoneyLists::sortableColumns(Book book)
{
    return book == Book::Cash ? kCashColumns : kBankColumns;
}

QString MoneyLists::order() const
{
    // Gives for example "TUTAR DESC" or "KAYITNO". There is no second column, so rows with equal
    // values come in whatever order the database gives them.
    return m_sort + (m_descending ? QStringLiteral(" DESC") : QString());
}

QString MoneyLists::monthsSql() const
{
    // By month number only: the same month of two years falls into one line.
    const QString in = QStringLiteral("sum(") + sides::inAmount() + QLatin1Char(')');
    // The side expressions carry parameters of their own, so a caller must also insert
    // sides::params() for the book, as byMonth() and monthsOf() do. The text stops after the table
    // name; the caller appends the condition and the grouping by the first column.
    const QString out = QStringLiteral("sum(") + sides::outAmount() + QLatin1Char(')');
    return QStringLiteral(
               "select extract(month from islemtarihi) as AYLAR, count(*) as ADET, %1 as TGELEN, "
               "%2 as TGIDEN, %1 - %2 as TBAKIYE from ")
               .arg(in, out) +
           table();
}

QString MoneyLists::table() const
{
    return m_book == Book::Cash ? QStringLiteral("kasa") : QStringLiteral("banka");
}

QString MoneyLists::scope(QVariantHash& params) const
{
    // Must come first in a condition, since it supplies the " where" that the other pieces extend
    // with " and". The parameter names sirketkodu and kullanici are taken by it and may not be
    // reused for another value.
    params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.company));
    QString where = QStringLiteral(" where sirketkodu = :sirketkodu");
    if (m_own) {
        params.insert(QStringLiteral("kullanici"), shell::sqlValue(m_context.user));
        where += QStringLiteral(" and kullanici = :kullanici");
    }
    return where;
}

columns::ListStatement MoneyLists::first(bool todayOnly) const
{
    columns::ListStatement s;
    QString where = scope(s.params);
    // Keeps the window's own order even for today's rows, whereas today() sorts by kind.
    if (todayOnly) where += todayCondition(m_context.today, s.params);
    s.sql = QStringLiteral("select * from ") % table() % where % QStringLiteral(" order by ") % order();
    return s;
}

columns::ListStatement MoneyLists::ofAccount(const QString& carikod) const
{
    columns::ListStatement s;
    // Oldest first, regardless of the window's sort. The account is compared even when the code is
    // blank, unlike in quickLook(), where a blank code drops the condition.
    const QString where = scope(s.params) + QStringLiteral(" and carikod = :carikod");
    s.params.insert(QStringLiteral("carikod"), shell::sqlValue(carikod));
    s.sql = QStringLiteral("select * from ") % table() % where % QStringLiteral(" order by islemtarihi, kayitno");
    return s;
}

columns::ListStatement MoneyLists::typeAhead(const QString& text) const
{
    const QString typed = shell::sqlValue(text).toString();
    // An empty box, or one still showing its hint text, brings back the full list.
    if (typed.isEmpty() || typed == QStringLiteral("HIZLI ARAMA")) return first(false);
    columns::ListStatement s;
    // The typed text in capitals; the title as stored, so its index serves the search.
    const QString where =
        scope(s.params) + QStringLiteral(" and cariunvan starting with upper(cast(:arama as varchar(60)))");
    // Cut to 60 characters to fit the varchar(60) of the cast, which a longer value would
    // overflow. The cast also gives the parameter a type inside upper(). Typing "abc" finds titles
    // that begin with ABC; a title stored in small letters is not found.
    s.params.insert(QStringLiteral("arama"), typed.left(60));
    s.sql = QStringLiteral("select * from ") % table() % where % QStringLiteral(" order by ") % order();
    return s;
}

columns::ListStatement MoneyLists::today() const
{
    columns::ListStatement s;
    // Both calls write to the same parameter hash but under different names, so the order in which
    // they are evaluated does not matter.
    const QString where = scope(s.params) + todayCondition(m_context.today, s.params);
    s.sql = QStringLiteral("select * from ") % table() % where % QStringLiteral(" order by islemturu, kayitno");
    return s;
}

std::optional<columns::ListStatement> MoneyLists::selected(const QList<qint64>& keys) const
{
    // An empty "in ()" is not valid SQL, so no keys means no statement, and the caller has to
    // handle that case.
    if (keys.isEmpty()) return std::nullopt;
    columns::ListStatement s;
    QStringList marks;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // One parameter per key: the keys 12 and 15 give "kayitno in (:k0,:k1)" with k0 = 12 and
        // k1 = 15. A key given twice still lists its row once.
        const QString name = QStringLiteral("k%1").arg(i);
        marks << QLatin1Char(':') + name;
        s.params.insert(name, keys.at(i));
    }
    // The scope stays in force, so a key of another company, or of another user when only own rows
    // are shown, is left out without an error.
    const QString where =
        scope(s.params) + QStringLiteral(" and kayitno in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    s.sql = QStringLiteral("select * from ") % table() % where % QStringLiteral(" order by ") % order();
    return s;
}

columns::ListStatement MoneyLists::single(qint64 kayitno) const
{
    columns::ListStatement s;
    // Gives no row when the number lies outside the scope, even if the record exists.
    const QString where = scope(s.params) + QStringLiteral(" and kayitno = :kayitno");
    s.params.insert(QStringLiteral("kayitno"), kayitno);
    s.sql = QStringLiteral("select * from ") % table() % where % QStringLiteral(" order by ") % order();
    return s;
}

QStringList MoneyLists::cashFilterSorts()
{
    QStringList out;
    for (const auto& [item, column] : cashSorts()) out << item;
    return out;
}

QString MoneyLists::filterWhere(const CashFilter& filter, QVariantHash& params) const
{
    // Shared by cashFilter() and cashFilterSums(), so the figures cover the same rows as the list.
    // Dates, currency and kind each drop out when they are not filled in.
    QString where = scope(params) + dayRange(QStringLiteral("islemtarihi"), filter.from, filter.to, params) +
                    currencyCondition(filter.currency, params);
    if (!filter.kind.trimmed().isEmpty()) {
        where += QStringLiteral(" and islemturu = :islemturu");
        params.insert(QStringLiteral("islemturu"), shell::sqlValue(filter.kind));
    }
    return where;
}

QString MoneyLists::filterWhere(const BankFilter& filter, QVariantHash& params) const
{
    // The currency is compared even when empty: no row has an empty currency, so none is listed.
    QString where = scope(params) + QStringLiteral(" and bankakodu = :bankakodu and parabirimi = :parabirimi");
    params.insert(QStringLiteral("bankakodu"), shell::sqlValue(filter.bankakodu));
    params.insert(QStringLiteral("parabirimi"), shell::sqlValue(filter.currency));
    // The two ranges bind different names, islemtarihi_1 and _2, vadetarihi_1 and _2. Once a due
    // date is given, a row without one is dropped, because a comparison with null is never true.
    return where + dayRange(QStringLiteral("islemtarihi"), filter.from, filter.to, params) +
           dayRange(QStringLiteral("vadetarihi"), filter.dueFrom, filter.dueTo, params);
}

columns::ListStatement MoneyLists::cashFilter(const CashFilter& filter) const
{
    columns::ListStatement s;
    const QString where = filterWhere(filter, s.params);
    // An item that is not in cashSorts() leaves the order by kayitno. "Tutar" gives " order by
    // TUTAR, kayitno", where the record number fixes the order of equal amounts. The table is
    // named outright here, while the sums take it from the book, so the two match only on an
    // object of the cash book.
    QString order = QStringLiteral(" order by kayitno");
    for (const auto& [item, column] : cashSorts())
        if (item == filter.sort) order = QStringLiteral(" order by ") % column % QStringLiteral(", kayitno");
    s.sql = QStringLiteral("select * from kasa") % where % order;
    return s;
}

columns::ListStatement MoneyLists::bankFilter(const BankFilter& filter) const
{
    columns::ListStatement s;
    const QString where = filterWhere(filter, s.params);
    // Oldest first, with the record number deciding within the same date and time; the bank filter
    // has no sort choice.
    s.sql = QStringLiteral("select * from banka") % where % QStringLiteral(" order by islemtarihi, kayitno");
    return s;
}

columns::ListStatement MoneyLists::sumsOf(const QString& where, QVariantHash params) const
{
    const bool cash = m_book == Book::Cash;
    // The hash is taken by value, so the side parameters are added to this copy and the caller's
    // hash stays as it was. sums() reads the result by position: currency, in, out. If no row
    // matches, the grouping yields no line at all, not a line of zeros.
    params.insert(sides::params(cash));
    // Per currency: rows of several currencies are never added as they stand.
    return {QStringLiteral("select parabirimi, sum(%1) as GIREN, sum(%2) as CIKAN from ")
                    .arg(sides::inAmount(), sides::outAmount()) %
                table() % where % QStringLiteral(" group by parabirimi"),
            params};
}

columns::ListStatement MoneyLists::cashFilterSums(const CashFilter& filter) const
{
    // The condition is built exactly as for the list, then handed on with its parameters; the sort
    // plays no part in a sum.
    QVariantHash params;
    const QString where = filterWhere(filter, params);
    return sumsOf(where, params);
}

columns::ListStatement MoneyLists::bankFilterSums(const BankFilter& filter) const
{
    QVariantHash params;
    const QString where = filterWhere(filter, params);
    return sumsOf(where, params);
}

QPair<CurrencyAmounts, CurrencyAmounts> MoneyLists::sums(Database& db, Transaction& tr,
                                                         const columns::ListStatement& statement)
{
    // Expects the three columns of sumsOf() in their order. A line of TL, 500, 200 adds 500 to the
    // first amounts and 200 to the second, both under that currency. A sum that is null counts as
    // 0. Nothing is committed here.
    Query q(db, tr);
    q.prepare(statement.sql);
    q.bindAll(statement.params);
    q.execute();
    QPair<CurrencyAmounts, CurrencyAmounts> out;
    while (q.next()) {
        const QString currency = MoneyColumns::currencyOf(q.value(0));
        out.first.add(currency, q.value(1).toDouble());
        out.second.add(currency, q.value(2).toDouble());
    }
    return out;
}

columns::ListStatement MoneyLists::allRows() const
{
    columns::ListStatement s;
    // Lifts the filter but not the scope: with own rows only, other users' rows stay out. The
    // ascending number puts the newest record last.
    const QString where = scope(s.params);
    s.sql = QStringLiteral("select * from ") % table() % where % QStringLiteral(" order by kayitno");
    return s;
}

QStringList MoneyLists::quickLookItems(Book book)
{
    QStringList out;
    for (const QuickLook& l : book == Book::Cash ? cashLooks() : bankLooks()) out << l.item;
    return out;
}

columns::ListStatement MoneyLists::quickLook(const QString& item, const QString& carikod, const QString& currency) const
{
    columns::ListStatement s;
    QString where = scope(s.params);
    // Account and currency narrow the list together with the item; either one left blank adds no
    // condition.
    if (!carikod.trimmed().isEmpty()) {
        where += QStringLiteral(" and carikod = :carikod");
        s.params.insert(QStringLiteral("carikod"), shell::sqlValue(carikod));
    }
    where += currencyCondition(currency, s.params);
    for (const QuickLook& l : m_book == Book::Cash ? cashLooks() : bankLooks()) {
        // An item that matches no entry adds nothing, so the list then shows all rows that the
        // scope, account and currency allow. In the bank book "GİDEN HAVELE" adds the kind
        // words::kCikis alone, having neither a source nor a day.
        if (l.item != item) continue;
        if (l.today) where += todayCondition(m_context.today, s.params);
        if (!l.kind.isEmpty()) {
            where += QStringLiteral(" and islemturu = :islemturu");
            s.params.insert(QStringLiteral("islemturu"), l.kind);
        }
        if (!l.source.isEmpty()) {
            where += m_book == Book::Cash ? QStringLiteral(" and evrakturu = :kaynak")
                                          : QStringLiteral(" and evrakcinsi = :kaynak");
            s.params.insert(QStringLiteral("kaynak"), l.source);
        }
    }
    // Newest first by date, then by record number, whatever sort the window has.
    s.sql =
        QStringLiteral("select * from ") % table() % where % QStringLiteral(" order by islemtarihi desc, kayitno desc");
    return s;
}

columns::ListStatement MoneyLists::byMeans(const QString& currency) const
{
    columns::ListStatement s;
    const QString where = scope(s.params) + currencyCondition(currency, s.params);
    // Adds tutar as stored, without telling in from out, so the side parameters are not needed
    // here. The lines have no set order.
    s.sql = QStringLiteral("select islemcinsi as ISLEMCINSI, count(*) as ADET, sum(tutar) as TOPLAMI from ") % table() %
            where % QStringLiteral(" group by islemcinsi");
    return s;
}

columns::ListStatement MoneyLists::byKind(const QString& currency) const
{
    columns::ListStatement s;
    const QString where = scope(s.params) + currencyCondition(currency, s.params);
    s.sql = QStringLiteral("select islemturu as ISLEMTURU, count(*) as ADET, sum(tutar) as TOPLAMI from ") % table() %
            where % QStringLiteral(" group by islemturu");
    return s;
}

columns::ListStatement MoneyLists::byMonth(const QString& currency) const
{
    columns::ListStatement s;
    const QString where = scope(s.params) + currencyCondition(currency, s.params);
    // Needed because monthsSql() uses the in and out expressions; without these values the
    // statement would have unbound parameters.
    s.params.insert(sides::params(m_book == Book::Cash));
    // The 1 stands for the first selected column, the month number. A month without rows gets no
    // line.
    s.sql = monthsSql() % where % QStringLiteral(" group by 1 order by 1");
    return s;
}

columns::ListStatement MoneyLists::monthsOf(const QString& currency, const QString& bankakodu) const
{
    columns::ListStatement s;
    // The currency is compared even when blank, unlike in byMonth(), so the amounts of different
    // currencies cannot meet in one month's line.
    QString where = scope(s.params) + QStringLiteral(" and parabirimi = :parabirimi");
    s.params.insert(QStringLiteral("parabirimi"), shell::sqlValue(currency));
    // Only the bank book is split by account; for the cash book the bankakodu argument is ignored.
    if (m_book == Book::Bank) {
        where += QStringLiteral(" and bankakodu = :bankakodu");
        s.params.insert(QStringLiteral("bankakodu"), shell::sqlValue(bankakodu));
    }
    s.params.insert(sides::params(m_book == Book::Cash));
    s.sql = monthsSql() % where % QStringLiteral(" group by 1 order by 1");
    return s;
}

columns::ListStatement MoneyLists::summary() const
{
    columns::ListStatement s;
    // The bank summary lists the accounts in bankalar, not movements. It does not go through
    // scope(), so the restriction to a user's own rows has no effect on it.
    if (m_book == Book::Bank) {
        s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.company));
        s.sql = QStringLiteral("select * from bankalar where sirketkodu = :sirketkodu order by kayitno");
        return s;
    }
    const QString where = scope(s.params);
    // Only the cash book gets this far, hence the fixed true. One line per currency: with 500 in
    // and 200 out, BAKIYE is 300.
    s.params.insert(sides::params(true));
    s.sql = QStringLiteral(
                "select parabirimi as PARABIRIMI, count(*) as ADET, sum(%1) as GELIR, sum(%2) as GIDER, "
                "sum(%1) - sum(%2) as BAKIYE from kasa")
                .arg(sides::inAmount(), sides::outAmount()) %
            where % QStringLiteral(" group by 1 order by 1");
    return s;
}

qint64 MoneyLists::lockAll(Database& db, Transaction& tr, Book book, const QString& company)
{
    UnitOfWork work(tr);
    // Covers all rows of the company, whichever user entered them. The null test is needed because
    // KILIT <> 'E' is not true for a null. Rows already locked are skipped, so the count holds
    // newly locked rows and a second run returns 0. The table name cannot be bound and comes from
    // two fixed texts.
    const qint64 n = Query::exec(
        db, tr,
        QStringLiteral("update %1 set KILIT = 'E' where SIRKETKODU = :s and (KILIT is null or KILIT <> 'E')")
            .arg(book == Book::Cash ? QStringLiteral("KASA") : QStringLiteral("BANKA")),
        {{QStringLiteral("s"), storedText(company)}});
    work.commit();
    return n;
}

QString MoneyLists::sourceWindow(const QString& evrakturu)
{
    // Surrounding blanks are dropped, but the code must match in case. An empty or unlisted code
    // gives an empty name, which the caller has to take as no window to open.
    const QString kind = evrakturu.trimmed();
    if (kind == QLatin1String("FTR")) return QStringLiteral("Tfrm_fatura");
    if (kind == QLatin1String("CEK")) return QStringLiteral("Tfrm_cekler");
    if (kind == QLatin1String("SNT")) return QStringLiteral("Tfrm_senetler");
    if (kind == QLatin1String("BANKA")) return QStringLiteral("Tfrm_banka");
    if (kind == QLatin1String("TRCM")) return QStringLiteral("Tfrm_tercume");
    if (kind == QLatin1String("NAK")) return QStringLiteral("Tfrm_nakliye");
    if (kind == QLatin1String("MRSF")) return QStringLiteral("Tfrm_masraflar");
    return {};
}

}  // namespace nor::cashbank
