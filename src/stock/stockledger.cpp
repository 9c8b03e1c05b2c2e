/*
 * Replaces, removes and reads the stokhareketi rows of a document and has the stock cards' totals
 * recounted in the same unit of work. The column tables pair a column name with a StockMovement
 * member; the checks, the insert and the read-back loop over them, so a column is added in one
 * place. replaceDocument() checks first, deletes the old rows, inserts the new ones and recounts
 * the codes of both; removeDocument() takes the same path without the insert. The smaller calls
 * link or delete single rows, write running balances or fill empty amounts. The writing calls open
 * a UnitOfWork on the shared Transaction and commit last.
 */
#include "stockledger.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "stockledgererror.h"
#include "stockvocabulary.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>

#include <array>
#include <cmath>

namespace nor::stock {
namespace {

// These two widths stand outside the column tables because company and kind come from the link,
// not from a StockMovement.
constexpr int kCompanyWidth = 10;  // SIRKETKODU
constexpr int kKindWidth = 15;     // ISLEMCINSI

// The writer's columns, as the table declares them. Codes are refused when
// too long (a cut code would count for another stock or account);
// descriptive texts are kept as far as their column holds them, the way
// the document datasets store a longer text.
struct TextColumn {
    // Serves both as the column name and, behind a colon, as the name of its parameter in
    // insertStatement().
    const char* name;
    // A member pointer, so that one loop can read or fill the field of whichever row it is given,
    // as in row.*(c.member).
    QString StockMovement::*member;
    // Compared with QString::size(), so it counts UTF-16 units, not bytes: "ÇIKIŞ" has a length of
    // 5.
    int width;
    const char* codeLabel;  // set: a code, checked rather than cut
};
// Amounts have no width or label; rowProblems() asks only that a set one is finite.
struct AmountColumn {
    const char* name;
    Amount StockMovement::*member;
};
// Of the dates only ISLEMTARIHI is required; the others are stored as NULL when they are not
// valid.
struct DateColumn {
    const char* name;
    QDateTime StockMovement::*member;
};

using M = StockMovement;
// The entry count is part of the type and must grow with the list. A count set too high compiles,
// but leaves an entry with a null name that the loops would still visit.
const std::array<TextColumn, 24> kTextColumns{{
    {"EVRAKNO", &M::EVRAKNO, 10, nullptr},
    {"ISLEMTURU", &M::ISLEMTURU, 10, nullptr},  // checked against the vocabulary
    {"FIRMAADI", &M::FIRMAADI, 60, nullptr},
    {"CARIKODU", &M::CARIKODU, 10, "Cari Kodu"},
    {"STOKNO", &M::STOKNO, 25, "Stok Kodu"},
    {"MALZEMEADI", &M::MALZEMEADI, 50, nullptr},
    {"MARKA", &M::MARKA, 25, nullptr},
    {"ACIKLAMA", &M::ACIKLAMA, 30, nullptr},
    {"IKINCIBIRIM", &M::IKINCIBIRIM, 5, nullptr},
    {"PARABIRIMI", &M::PARABIRIMI, 5, "Para Birimi"},
    {"GRUPKODU", &M::GRUPKODU, 20, nullptr},
    {"URETICI", &M::URETICI, 25, nullptr},
    {"MUHASEBEKODU", &M::MUHASEBEKODU, 15, "Muhasebe Kodu"},
    {"OZELALAN", &M::OZELALAN, 10, nullptr},
    {"DEPOKODU", &M::DEPOKODU, 10, "Depo Kodu"},
    {"BARKODKODU", &M::BARKODKODU, 20, nullptr},
    {"RENK", &M::RENK, 15, nullptr},
    {"MODEL", &M::MODEL, 20, nullptr},
    {"SIPARISNO", &M::SIPARISNO, 15, nullptr},
    {"ILI", &M::ILI, 20, nullptr},
    {"ILCE", &M::ILCE, 20, nullptr},
    {"SATISTEMSILCISI", &M::SATISTEMSILCISI, 15, nullptr},
    {"STOKTURU", &M::STOKTURU, 25, nullptr},
    {"EVRAKPARABIRIMI", &M::EVRAKPARABIRIMI, 5, "Evrak Para Birimi"},
}};
// An amount left unset here is inserted as NULL, not 0; zeroEmptyAmounts() later fills six of
// these columns. BAKIYE is missing from the table on purpose of the insert: a new row has no
// running balance until writeRunningBalances() gives it one.
const std::array<AmountColumn, 33> kAmountColumns{{
    {"GIRISMIKTAR", &M::GIRISMIKTAR},
    {"GIRISIBIRIMFIYAT", &M::GIRISIBIRIMFIYAT},
    {"GIRISTUTAR", &M::GIRISTUTAR},
    {"CIKISMIKTAR", &M::CIKISMIKTAR},
    {"CIKISBIRIMFIYAT", &M::CIKISBIRIMFIYAT},
    {"CIKISTUTAR", &M::CIKISTUTAR},
    {"ISKONTOORANI", &M::ISKONTOORANI},
    {"ISKONTOTUTARI", &M::ISKONTOTUTARI},
    {"KDVORANI", &M::KDVORANI},
    {"KDVTUTARI", &M::KDVTUTARI},
    {"TUTAR", &M::TUTAR},
    {"DOVIZKURU", &M::DOVIZKURU},
    {"BIRIMCARPANI", &M::BIRIMCARPANI},
    {"MIKTAR2", &M::MIKTAR2},
    {"ALISISKONTOOARANI", &M::ALISISKONTOOARANI},
    {"ALISBIRIMFIYATI", &M::ALISBIRIMFIYATI},
    {"ALISDOVIZKURU", &M::ALISDOVIZKURU},
    {"ALISTOPLAMTUTARI", &M::ALISTOPLAMTUTARI},
    {"KARTUTARI", &M::KARTUTARI},
    {"KARORANI", &M::KARORANI},
    {"ALISVADEGUN", &M::ALISVADEGUN},
    {"SATISVADEGUN", &M::SATISVADEGUN},
    {"VADEGUNFARKI", &M::VADEGUNFARKI},
    {"GUNVADEORANI", &M::GUNVADEORANI},
    {"VADELITUTAR", &M::VADELITUTAR},
    {"OZELCARPAN1", &M::OZELCARPAN1},
    {"OZELCARPAN2", &M::OZELCARPAN2},
    {"OZELCARPAN3", &M::OZELCARPAN3},
    {"OZELTOPLAM", &M::OZELTOPLAM},
    {"OTV", &M::OTV},
    {"BIRIMAGIRLIK", &M::BIRIMAGIRLIK},
    {"OTVTUTARI", &M::OTVTUTARI},
    {"EVRAKKURU", &M::EVRAKKURU},
}};
const std::array<DateColumn, 3> kDateColumns{{
    {"ISLEMTARIHI", &M::ISLEMTARIHI},
    {"VADETARIHI", &M::VADETARIHI},
    {"ALIMVADETARIHI", &M::ALIMVADETARIHI},
}};

// The column list is fixed by the tables above; values are always parameters.
QString insertStatement()
{
    // These four come from the key generator and the link, so replaceDocument() binds them by hand
    // before its loops over the tables. With 24 texts, 33 amounts and 3 dates the statement has 64
    // columns and as many parameters.
    QStringList columns{QStringLiteral("KAYIT_NO"), QStringLiteral("SIRKETKODU"), QStringLiteral("ISLEMCINSI"),
                        QStringLiteral("STOKHAREKETKODU")};
    for (const TextColumn& c : kTextColumns) columns << QLatin1String(c.name);
    for (const AmountColumn& c : kAmountColumns) columns << QLatin1String(c.name);
    for (const DateColumn& c : kDateColumns) columns << QLatin1String(c.name);
    // Built from the finished column list, so names and parameters cannot differ in number or
    // order.
    QStringList params;
    for (const QString& c : columns) params << QLatin1Char(':') + c;
    return QStringLiteral("insert into stokhareketi (%1) values (%2)")
        .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

// The link's condition: the STOKHAREKETKODU index finds the document's rows.
const QString kLinkCondition = QStringLiteral(
    " where stokhareketkodu = :stokhareketkodu and sirketkodu = :sirketkodu and islemcinsi = :islemcinsi");

// Fills the three parameters of kLinkCondition, so it fits only a statement that ends in that
// condition. The key goes in as text: a document with key 1042 is looked for as "1042".
void bindLink(Query& q, const StockDocumentLink& link)
{
    q.bind(QStringLiteral("stokhareketkodu"), link.stokhareketkodu());
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(link.company));
    q.bind(QStringLiteral("islemcinsi"), shell::sqlValue(link.kind));
}

// The stored form of a text (see sqlValue) as a plain string.
QString stored(const QString& text)
{
    // The checks measure this form and not the raw text, so that a length or an emptiness is
    // judged on what the column would receive.
    return shell::sqlValue(text).toString();
}

bool isSetAndNotZero(const Amount& amount)
{
    // An explicit 0 counts like an unset amount, so an entry row may carry CIKISMIKTAR 0 without
    // being refused.
    return amount && *amount != 0.0;
}

// Gathers at most one problem each for company, kind and key, so the user sees them together. An
// empty result is the precondition for deleting by this link.
QStringList linkProblems(const StockDocumentLink& link)
{
    QStringList out;
    const QString company = stored(link.company);
    if (company.isEmpty())
        out << QStringLiteral("Şirket Kodu Boş Olamaz");
    else if (company.size() > kCompanyWidth)
        out << QStringLiteral("Şirket Kodu En Fazla %1 Karakter Olabilir").arg(kCompanyWidth);
    const QString kind = stored(link.kind);
    if (kind.isEmpty())
        out << QStringLiteral("İşlem Cinsi Boş Olamaz");
    else if (kind.size() > kKindWidth || !sourceKindFromText(kind))
        out << QStringLiteral("İşlem Cinsi Tanınmıyor: %1").arg(kind);
    // 0 is the default of StockDocumentLink::key, so a document that has not been given its key
    // yet is refused here.
    if (link.key <= 0) out << QStringLiteral("Evrak Kayıt No Geçersiz");
    return out;
}

// Collects the problems of one row, each with the prefix that tells the user which row is meant.
// It goes on after a problem, so a row with an empty stock code and no date gives two messages.
QStringList rowProblems(const StockMovement& row, const QString& prefix)
{
    QStringList out;
    for (const TextColumn& c : kTextColumns) {
        // A text without a label is not refused for its length, since replaceDocument() cuts it to
        // its column.
        if (!c.codeLabel) continue;
        const QString value = stored(row.*(c.member));
        const QString label = QString::fromUtf8(c.codeLabel);
        // The stock code is the one code that must be filled, because the recount finds the card
        // by it. Other codes may be empty but not too long: a CARIKODU of 11 characters is
        // refused, as its column holds 10.
        if (c.member == &M::STOKNO && value.isEmpty())
            out << prefix + label + QStringLiteral(" Boş Olamaz");
        else if (value.size() > c.width)
            out << prefix + label + QStringLiteral(" En Fazla %1 Karakter Olabilir").arg(c.width);
    }
    const std::optional<Direction> direction = directionFromText(stored(row.ISLEMTURU));
    // A quantity on the other side would count in one recount shape and not in another.
    if (!direction)
        out << prefix + QStringLiteral("İşlem Türü GİRİŞ veya ÇIKIŞ Olmalı");
    else if (*direction == Direction::In && isSetAndNotZero(row.CIKISMIKTAR))
        out << prefix + QStringLiteral("Giriş Satırında Çıkış Miktarı Olamaz");
    else if (*direction == Direction::Out && isSetAndNotZero(row.GIRISMIKTAR))
        out << prefix + QStringLiteral("Çıkış Satırında Giriş Miktarı Olamaz");
    if (!row.ISLEMTARIHI.isValid()) out << prefix + QStringLiteral("Tarih Boş Olamaz");
    // Stops at the first NaN or infinity: the message names no column, so a second one would only
    // repeat it.
    for (const AmountColumn& c : kAmountColumns) {
        const Amount& v = row.*(c.member);
        if (v && !std::isfinite(*v)) {
            out << prefix + QStringLiteral("Tutar Geçersiz");
            break;
        }
    }
    return out;
}

// Returns a single message at the first level outside 1 to 5 or the first price that is not
// finite; the message carries no row number, so more of them would tell nothing new.
QStringList priceProblems(const QList<CardPrice>& prices)
{
    for (const CardPrice& p : prices)
        if (p.price.level < 1 || p.price.level > 5 || !std::isfinite(p.price.price))
            return {QStringLiteral("Fiyat Seviyesi 1 ile 5 Arasında Olmalı")};
    return {};
}

// A row without a stock code belongs to no card, so its empty code must not reach the recount.
void addCode(QStringList& list, const QString& code)
{
    if (!code.isEmpty()) list << code;
}

}  // namespace

// Database and transaction are held by reference and must outlive the ledger.
StockLedger::StockLedger(Database& db, Transaction& tr, QDate today) : m_db(db), m_tr(tr), m_today(today) {}

QStringList StockLedger::problems(const StockDocumentLink& link, const QList<StockMovement>& rows)
{
    // The link is checked even when there are no rows. An empty row list is no problem in itself:
    // replaceDocument() then only deletes the old rows and recounts their cards.
    QStringList out = linkProblems(link);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows are numbered from 1 for the user, so index 2 of five rows reads "Satır 3: "; a
        // single row needs no number.
        const QString prefix = rows.size() > 1 ? QStringLiteral("Satır %1: ").arg(i + 1) : QString();
        out << rowProblems(rows.at(i), prefix);
    }
    return out;
}

// Deletes the rows of the link and returns the stock codes they had. It neither checks the link
// nor opens a unit of work; both callers do so first, and they must pass the codes on to
// recount().
QStringList StockLedger::deleteRows(const StockDocumentLink& link)
{
    QStringList codes;
    {
        // The codes have to be read before the delete, since afterwards nothing tells which cards
        // the rows counted for. The block ends this query before the delete starts.
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select distinct stokno from stokhareketi") + kLinkCondition);
        bindLink(q, link);
        q.execute();
        while (q.next()) addCode(codes, q.value(0).toString());
    }
    codes.removeDuplicates();
    Query del(m_db, m_tr);
    del.prepare(QStringLiteral("delete from stokhareketi") + kLinkCondition);
    bindLink(del, link);
    del.execute();
    return codes;
}

// Builds one request per code and hands them to StockQuantities in a single call. The codes must
// come without duplicates, or a card would be asked for twice.
QList<StockCardTotals> StockLedger::recount(const QString& company, const QStringList& codes, RecountShape shape,
                                            const QList<CardPrice>& prices)
{
    // The last price given for a code is the one its card keeps.
    QHash<QString, PriceLevelWrite> priceOf;
    // The keys take the stored form, as the codes of newly written rows do; with the raw text a
    // price could miss its card.
    for (const CardPrice& p : prices) priceOf.insert(stored(p.stokno), p.price);
    QList<RecountRequest> requests;
    for (const QString& code : codes) {
        RecountRequest request{{company, code}, shape, false, std::nullopt};
        // Prices are looked up by code, so a price whose stock is in neither the old nor the new
        // rows is not written.
        if (const auto found = priceOf.constFind(code); found != priceOf.constEnd()) request.price = *found;
        requests << request;
    }
    return StockQuantities(m_db, m_tr, m_today).kalanstok(requests);
}

QList<StockCardTotals> StockLedger::removeDocument(const StockDocumentLink& link, RecountShape shape)
{
    // Checked before the unit of work opens, so a refused link touches nothing.
    const QStringList refused = linkProblems(link);
    if (!refused.isEmpty()) throw StockLedgerError(refused);

    UnitOfWork unit(m_tr);
    const QStringList codes = deleteRows(link);
    // The recount comes after the delete, so that it no longer sees the rows, and before the
    // commit, so that rows and cards change together.
    QList<StockCardTotals> totals = recount(stored(link.company), codes, shape, {});
    unit.commit();
    return totals;
}

QList<StockCardTotals> StockLedger::replaceDocument(const StockDocumentLink& link, const QList<StockMovement>& rows,
                                                    RecountShape shape, const QList<CardPrice>& prices)
{
    // Every row is checked before the old ones go, so a refused save leaves
    // the document's rows as they were.
    const QStringList refused = problems(link, rows) + priceProblems(prices);
    if (!refused.isEmpty()) throw StockLedgerError(refused);

    UnitOfWork unit(m_tr);
    // The list starts with the old codes and the new ones are added below. If the document had A
    // and B and now has B and C, all three are recounted; without the old codes A would go on
    // counting a row that is gone.
    QStringList codes = deleteRows(link);

    Query ins(m_db, m_tr);
    ins.prepare(insertStatement());
    // One step of the generator reserves the keys of every row.
    qint64 nextKey =
        rows.isEmpty()
            ? 0
            : m_db.genId(m_tr, QStringLiteral("AUTOINCSTOKHAREKETI"), static_cast<int>(rows.size())) - rows.size() + 1;
    for (const StockMovement& row : rows) {
        ins.bind(QStringLiteral("KAYIT_NO"), nextKey++);
        ins.bind(QStringLiteral("SIRKETKODU"), shell::sqlValue(link.company));
        ins.bind(QStringLiteral("ISLEMCINSI"), shell::sqlValue(link.kind));
        ins.bind(QStringLiteral("STOKHAREKETKODU"), link.stokhareketkodu());
        // Texts are cut to their columns; codes never are (a cut code names another card).
        for (const TextColumn& c : kTextColumns)
            ins.bind(QLatin1String(c.name), shell::sqlValue(row.*(c.member), c.codeLabel == nullptr ? c.width : 0));
        // An unset amount goes in as an invalid QVariant, that is NULL, which keeps "not stated"
        // apart from an entered 0. The dates below follow the same rule.
        for (const AmountColumn& c : kAmountColumns) {
            const Amount& v = row.*(c.member);
            ins.bind(QLatin1String(c.name), v ? QVariant(*v) : QVariant());
        }
        for (const DateColumn& c : kDateColumns) {
            const QDateTime& d = row.*(c.member);
            ins.bind(QLatin1String(c.name), d.isValid() ? QVariant(d) : QVariant());
        }
        ins.execute();
        // Added in the form just written to the column, so that the recount's code equals the
        // row's STOKNO.
        addCode(codes, stored(row.STOKNO));
    }
    // Keeps the first appearance of each code, so a stock on several lines is recounted once.
    codes.removeDuplicates();

    QList<StockCardTotals> totals = recount(stored(link.company), codes, shape, prices);
    unit.commit();
    return totals;
}

// Reads without checking the link: one that matches nothing gives an empty list, not an error.
QList<StockLedgerRow> StockLedger::documentRows(const StockDocumentLink& link)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from stokhareketi") + kLinkCondition + QStringLiteral(" order by kayit_no"));
    bindLink(q, link);
    q.execute();
    const auto amount = [&q](const QString& column) -> Amount {
        const QVariant v = q.value(column);
        return v.isNull() ? std::nullopt : Amount(v.toDouble());
    };
    QList<StockLedgerRow> rows;
    while (q.next()) {
        StockLedgerRow r;
        r.KAYIT_NO = q.value(QStringLiteral("KAYIT_NO")).toLongLong();
        r.SIRKETKODU = q.value(QStringLiteral("SIRKETKODU")).toString();
        r.ISLEMCINSI = q.value(QStringLiteral("ISLEMCINSI")).toString();
        r.STOKHAREKETKODU = q.value(QStringLiteral("STOKHAREKETKODU")).toString();
        // Read apart from the tables because it belongs to the ledger row and not to what a writer
        // states.
        r.BAKIYE = amount(QStringLiteral("BAKIYE"));
        for (const TextColumn& c : kTextColumns) r.movement.*(c.member) = q.value(QLatin1String(c.name)).toString();
        for (const AmountColumn& c : kAmountColumns) r.movement.*(c.member) = amount(QLatin1String(c.name));
        for (const DateColumn& c : kDateColumns) r.movement.*(c.member) = q.value(QLatin1String(c.name)).toDateTime();
        rows << r;
    }
    return rows;
}

// Writes only STOKHAREKETKODU. The row's company and kind must already be those of the link, since
// documentRows() and the deletes look for all three. No quantity changes, so nothing is recounted.
void StockLedger::linkRow(qint64 kayitNo, const StockDocumentLink& link)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("update stokhareketi set stokhareketkodu = :kod where kayit_no = :k"),
                {{QStringLiteral("kod"), link.stokhareketkodu()}, {QStringLiteral("k"), kayitNo}});
    unit.commit();
}

// The row is found by its key alone; company and stokno serve only the recount, so the caller must
// pass those of that very row. removeCardRow() puts them into the delete's condition instead.
void StockLedger::removeRow(qint64 kayitNo, const QString& company, const QString& stokno, RecountShape shape)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from stokhareketi where kayit_no = :kayit_no"),
                {{QStringLiteral("kayit_no"), kayitNo}});
    if (!stokno.isEmpty())
        StockQuantities(m_db, m_tr, m_today).kalanstok(RecountRequest{{company, stokno}, shape, false, std::nullopt});
    unit.commit();
}

qint64 StockLedger::removeCardRow(qint64 kayitNo, const StockRef& card, RecountShape shape)
{
    UnitOfWork unit(m_tr);
    const qint64 removed = Query::exec(
        m_db, m_tr, QStringLiteral("delete from stokhareketi where kayit_no = :k and sirketkodu = :s and stokno = :c"),
        {{QStringLiteral("k"), kayitNo},
         {QStringLiteral("s"), shell::sqlValue(card.company)},
         {QStringLiteral("c"), shell::sqlValue(card.stokno)}});
    // Runs even when no row matched; the card's totals are then simply worked out again and 0 is
    // returned.
    StockQuantities(m_db, m_tr, m_today).kalanstok(RecountRequest{card, shape, false, std::nullopt});
    unit.commit();
    return removed;
}

// Adds up entries minus exits from the card's first row on. Rows of in 10, out 4 and in 2.5 get
// the balances 10, 6 and 8.5; a balance may go below zero when an exit is dated before its entry.
int StockLedger::writeRunningBalances(const StockRef& card)
{
    UnitOfWork unit(m_tr);
    // All balances are collected before the first update, so the updates do not change the table
    // under the open select.
    QList<std::pair<qint64, double>> balances;
    {
        Query q(m_db, m_tr);
        // Without coalesce a row with only one side filled would give NULL, which reads as 0 and
        // would drop its quantity. The key settles the order of rows with the same date.
        q.prepare(
            QStringLiteral("select kayit_no, coalesce(girismiktar, 0) - coalesce(cikismiktar, 0) "
                           "from stokhareketi where sirketkodu = :s and stokno = :c "
                           "order by islemtarihi, kayit_no"));
        q.bind(QStringLiteral("s"), shell::sqlValue(card.company));
        q.bind(QStringLiteral("c"), shell::sqlValue(card.stokno));
        q.execute();
        double balance = 0.0;
        while (q.next()) {
            balance += q.value(1).toDouble();
            balances.append({q.value(0).toLongLong(), balance});
        }
    }
    Query u(m_db, m_tr);
    u.prepare(QStringLiteral("update stokhareketi set bakiye = :b where kayit_no = :k and sirketkodu = :s"));
    for (const auto& [key, balance] : balances) {
        u.bind(QStringLiteral("b"), balance);
        u.bind(QStringLiteral("k"), key);
        u.bind(QStringLiteral("s"), shell::sqlValue(card.company));
        u.execute();
    }
    unit.commit();
    return static_cast<int>(balances.size());
}

// Works on the whole table, for all companies, with one update per column. Since a column name
// cannot be a parameter, it is put into the text, where %1 is replaced in both places: "set
// GIRISTUTAR = 0 where GIRISTUTAR is null".
void StockLedger::zeroEmptyAmounts()
{
    UnitOfWork unit(m_tr);
    // The column names are fixed here.
    for (const char* column :
         {"GIRISMIKTAR", "GIRISIBIRIMFIYAT", "GIRISTUTAR", "CIKISMIKTAR", "CIKISBIRIMFIYAT", "CIKISTUTAR"})
        Query::exec(m_db, m_tr,
                    QStringLiteral("update stokhareketi set %1 = 0 where %1 is null").arg(QLatin1String(column)));
    unit.commit();
}

}  // namespace nor::stock
