/*
 * Stores, reads and removes the rows of the cash book (kasa) and the bank book (banka) through one
 * template; what differs between them sits in the two Book specialisations and a few overloads.
 * Inserting, replacing or rewriting rows starts with the checks of allProblems(), which throw
 * BookPostingError before a row is touched. The changes then run in a UnitOfWork. For the bank
 * book, the codes of the accounts concerned are collected and their cards in bankalar summed again
 * before the commit; for the cash book these steps do nothing. A document's rows are found by
 * company, kind and document key together.
 */
#include "moneybook.h"

#include "bankbookrow.h"
#include "booksides.h"
#include "cashbookrow.h"
#include "database.h"
#include "decimal.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace nor::cashbank {
namespace {

// Widths of the codes that are checked, never cut (characters; WIN1254 has one byte each):
// a cut code would post to another account or company.
constexpr int kCompanyWidth = 10;  // SIRKETKODU
// This width and the currency width below serve both the column lists and the checks of
// rowProblems(), so the length that is checked and the length of the column cannot drift apart.
constexpr int kAccountWidth = 10;  // CARIKOD
constexpr int kCurrencyWidth = 5;  // PARABIRIMI, PARABIRIMI2

/// Where a book keeps its rows and the columns of its rows.
template <typename Row>
struct Book;

// The cash book's side of the template. The document's kind is kept in evrakturu here, and the two
// side amounts may be missing from a row.
template <>
struct Book<CashBookRow> {
    using R = CashBookRow;
    static constexpr const char* table = "kasa";
    static constexpr const char* generator = "AUTOINCKASA";
    static constexpr const char* kindColumn = "evrakturu";
    static constexpr const char* codeColumn = "kasakodu";
    static constexpr int kindWidth = 10;
    // The kind words and the side columns they fill.
    static constexpr const char* inColumn = "gelir";
    static constexpr const char* outColumn = "gider";
    // checkSides() compares islemturu with these words exactly, and repairSides() binds them, so
    // they must match the stored words letter for letter.
    static QString inKind() { return QStringLiteral("Gelir"); }
    static QString outKind() { return QStringLiteral("Gider"); }

    // KAYITNO, SIRKETKODU, EVRAKKAYITNO and the kind column are not in this list, because
    // writeRow() puts them in front itself. BAKIYE is missing too: writeRunningBalances() is what
    // sets it. An update built from the list therefore leaves these columns as they are stored.
    static const columns::RowColumns<R>& columns()
    {
        static const columns::RowColumns<R> c{
            {
                {"KASAADI", &R::kasaadi, 20},
                {"KASAKODU", &R::kasakodu, 15},
                {"EVRAKNO", &R::evrakno, 10},
                {"CARIKOD", &R::carikod, kAccountWidth},
                {"CARIUNVAN", &R::cariunvan, 60},
                {"ISLEMCINSI", &R::islemcinsi, 15},
                {"MUHASEBEKODU", &R::muhasebekodu, 15},
                {"PARABIRIMI", &R::parabirimi, kCurrencyWidth},
                {"ISLEMTURU", &R::islemturu, 10},
                {"ACIKLAMA", &R::aciklama, 40},
                {"OZELKOD1", &R::ozelkod1, 25},
                {"KILIT", &R::kilit, 1},
                {"KULLANICI", &R::kullanici, 10},
                {"SATISTEMSILCISI", &R::satistemsilcisi, 20},
                {"TAHSILATIYAPAN", &R::tahsilatiyapan, 25},
                {"KARSIHESAP", &R::karsihesap, 1},
                {"PARABIRIMI2", &R::parabirimi2, kCurrencyWidth},
            },
            {
                {"TUTAR", &R::tutar},
            },
            {
                {"GELIR", &R::gelir},
                {"GIDER", &R::gider},
                {"DOVIZTUTARI", &R::doviztutari},
                {"DOVIZKURU", &R::dovizkuru},
                {"USDKURU", &R::usdkuru},
                {"EUROKURU", &R::eurokuru},
                {"TLTUTARI", &R::tltutari},
                {"DOLARTUTARI", &R::dolartutari},
                {"EUROTUTARI", &R::eurotutari},
            },
            {
                {"ISLEMTARIHI", &R::islemtarihi},
                {"DEGISTIRMETARIHI", &R::degistirmetarihi},
            },
        };
        return c;
    }
};

// The bank book's side of the template. Here evrakcinsi holds the document's kind and EVRAKTURU is
// an ordinary text column, the reverse of how the cash book uses evrakturu.
template <>
struct Book<BankBookRow> {
    using R = BankBookRow;
    static constexpr const char* table = "banka";
    static constexpr const char* generator = "AUTOINCBANKA";
    static constexpr const char* kindColumn = "evrakcinsi";
    static constexpr const char* codeColumn = "bankakodu";
    // Half of what the cash book allows: a kind of six to ten characters passes there and is
    // refused here.
    static constexpr int kindWidth = 5;
    static constexpr const char* inColumn = "giris";
    static constexpr const char* outColumn = "cikis";
    static QString inKind() { return QStringLiteral("Giriş"); }
    static QString outKind() { return QStringLiteral("Çıkış"); }

    static const columns::RowColumns<R>& columns()
    {
        static const columns::RowColumns<R> c{
            {
                {"BANKAKODU", &R::bankakodu, 10},
                {"BANKAADI", &R::bankaadi, 20},
                {"EVRAKNO", &R::evrakno, 10},
                {"EVRAKTURU", &R::evrakturu, 10},
                {"CARIKOD", &R::carikod, kAccountWidth},
                {"CARIUNVAN", &R::cariunvan, 60},
                {"ISLEMTURU", &R::islemturu, 15},
                {"ISLEMCINSI", &R::islemcinsi, 15},
                {"PARABIRIMI", &R::parabirimi, kCurrencyWidth},
                {"ACIKLAMA", &R::aciklama, 40},
                {"OZELKOD1", &R::ozelkod1, 25},
                {"MUHASEBEKODU", &R::muhasebekodu, 15},
                {"KILIT", &R::kilit, 1},
                {"KULLANICI", &R::kullanici, 10},
                {"SATISTEMSILCISI", &R::satistemsilcisi, 20},
                {"KARSIHESAP", &R::karsihesap, 1},
                {"PARABIRIMI2", &R::parabirimi2, kCurrencyWidth},
            },
            {
                {"TUTAR", &R::tutar},
                {"GIRIS", &R::giris},
                {"CIKIS", &R::cikis},
            },
            {
                {"DOVIZTUTARI", &R::doviztutari},
                {"DOVIZKURU", &R::dovizkuru},
                {"USDKURU", &R::usdkuru},
                {"EUROKURU", &R::eurokuru},
                {"TLTUTARI", &R::tltutari},
                {"DOLARTUTARI", &R::dolartutari},
                {"EUROTUTARI", &R::eurotutari},
            },
            {
                {"ISLEMTARIHI", &R::islemtarihi},
                {"VADETARIHI", &R::vadetarihi},
                {"DEGISTIRMETARIHI", &R::degistirmetarihi},
            },
        };
        return c;
    }
};

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

template <typename Row>
QString linkCondition()
{
    // The EVRAKKAYITNO index finds one document's rows; company and kind narrow them.
    return QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and %1 = :evrakkind")
        .arg(text(Book<Row>::kindColumn));
}

// Fills the three marks of linkCondition() and belongs to a query that contains it. A link without
// a key would be bound as 0; removeDocument() refuses such a link beforehand, and documentRows()
// returns before it gets here.
void bindLink(Query& q, const BookLink& link)
{
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(link.key.value_or(0)));
    q.bind(QStringLiteral("sirketkodu"), storedText(link.company));
    q.bind(QStringLiteral("evrakkind"), storedText(link.kind));
}

void checkCode(QStringList& out, const QString& prefix, const QString& value, int width, const QString& label,
               bool required)
{
    // The length is taken from the text as storedText() gives it, since that is what will be
    // stored. With a width of 10, a code of 11 characters is refused and not shortened.
    const QString v = storedText(value).toString();
    if (required && v.isEmpty())
        out << prefix + label + QStringLiteral(" Boş Olamaz");
    else if (v.size() > width)
        out << prefix + label + QStringLiteral(" En Fazla %1 Karakter Olabilir").arg(width);
}

/// The link's problems; a document's rows are replaced or removed only by a link with kind and key.
template <typename Row>
QStringList linkProblems(const BookLink& link, bool whole)
{
    QStringList out;
    checkCode(out, {}, link.company, kCompanyWidth, QStringLiteral("Şirket Kodu"), true);
    // The kind may be blank for a single row but not where a whole document is replaced or
    // removed. Its length is checked in both cases.
    checkCode(out, {}, link.kind, Book<Row>::kindWidth, QStringLiteral("Evrak Cinsi"), whole);
    if (whole && !link.key) out << QStringLiteral("Evrak Kayıt No Boş Olamaz");
    return out;
}

// The four overloads let checkSides() treat both books alike. The cash row's sides are optional
// and a missing one counts as 0; the bank row's sides are plain numbers.
double outSide(const CashBookRow& row)
{
    return row.gider.value_or(0.0);
}
double inSide(const CashBookRow& row)
{
    return row.gelir.value_or(0.0);
}
double outSide(const BankBookRow& row)
{
    return row.cikis;
}
double inSide(const BankBookRow& row)
{
    return row.giris;
}

/// A row's kind names the side its amount counts on (every balance sums by
/// the kind): an amount on the other side would make the kind and the
/// columns tell two different balances.
template <typename Row>
void checkSides(QStringList& out, const Row& row, const QString& prefix)
{
    const QString in = Book<Row>::inKind();
    const QString out_ = Book<Row>::outKind();
    // The comparison is made in kuruş, so a residue too small to make one is ignored. A "Gelir"
    // row with 5.00 in gider has 500 kuruş on the wrong side and is refused. A row whose kind is
    // neither of the two words passes.
    if (row.islemturu == in && toKurus(outSide(row)) != 0)
        out << prefix + QStringLiteral("İşlem Türü %1 Olan Kayda %2 Tutarı Yazılamaz").arg(in, out_);
    else if (row.islemturu == out_ && toKurus(inSide(row)) != 0)
        out << prefix + QStringLiteral("İşlem Türü %1 Olan Kayda %2 Tutarı Yazılamaz").arg(out_, in);
}

template <typename Row>
QStringList rowProblems(const Row& row, const QString& prefix)
{
    QStringList out;
    checkCode(out, prefix, row.carikod, kAccountWidth, QStringLiteral("Cari Kodu"), false);
    checkCode(out, prefix, row.parabirimi, kCurrencyWidth, QStringLiteral("Döviz Türü"), false);
    checkCode(out, prefix, row.parabirimi2, kCurrencyWidth, QStringLiteral("2.Döviz Türü"), false);
    if (!row.islemtarihi.isValid()) out << prefix + QStringLiteral("Tarih Boş Olamaz");
    // One NaN or infinite amount is enough to refuse the row. checkSides() runs only when all
    // amounts are finite, because toKurus() has no meaningful whole number for the others.
    bool finite = std::isfinite(row.tutar);
    for (const auto& c : Book<Row>::columns().amounts) finite = finite && std::isfinite(row.*(c.member));
    for (const auto& c : Book<Row>::columns().optionalAmounts) {
        const std::optional<double>& v = row.*(c.member);
        finite = finite && (!v || std::isfinite(*v));
    }
    if (!finite)
        out << prefix + QStringLiteral("Tutar Geçersiz");
    else
        checkSides(out, row, prefix);
    return out;
}

template <typename Row>
QStringList allProblems(const BookLink& link, const QList<Row>& rows, bool whole)
{
    QStringList out = linkProblems<Row>(link, whole);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The row number appears only when there are several rows, counted from 1: the second of
        // three rows without a date gives "Satır 2: Tarih Boş Olamaz".
        const QString prefix = rows.size() > 1 ? QStringLiteral("Satır %1: ").arg(i + 1) : QString();
        out << rowProblems(rows.at(i), prefix);
    }
    return out;
}

/// The codes of the accounts a book's rows name (the bank accounts whose
/// cards keep totals); the cash book's boxes keep none.
template <typename Row>
QSet<QString> cardCodes(const QList<Row>&)
{
    return {};
}

template <>
QSet<QString> cardCodes<BankBookRow>(const QList<BankBookRow>& rows)
{
    // A set, so an account named by twenty rows is summed again once. Rows without a code have no
    // card to refresh.
    QSet<QString> out;
    for (const BankBookRow& r : rows)
        if (const QString code = storedText(r.bankakodu).toString(); !code.isEmpty()) out.insert(code);
    return out;
}

/// The codes the rows a statement's condition picks name, read before they change or go.
template <typename Row>
QSet<QString> storedCardCodes(Database&, Transaction&, const QString&, const std::function<void(Query&)>&)
{
    return {};
}

template <>
QSet<QString> storedCardCodes<BankBookRow>(Database& db, Transaction& tr, const QString& condition,
                                           const std::function<void(Query&)>& bind)
{
    // The condition brings its own " where", and the function passed in must bind its marks. Once
    // the rows are changed or deleted, their old codes can no longer be found this way.
    Query q(db, tr);
    q.prepare(QStringLiteral("select distinct bankakodu from banka") + condition);
    bind(q);
    q.execute();
    QSet<QString> out;
    while (q.next())
        if (const QString code = q.value(0).toString(); !code.isEmpty()) out.insert(code);
    return out;
}

/// The cards of the codes take their totals from their rows again: the
/// incoming, outgoing and balance of a bank account (`BANKALAR.GELEN`,
/// `GIDEN`, `BAKIYE`) follow every row any document writes, in the rows of
/// the account's own currency (every row when it names none). In the
/// writer's unit of work; another save to the same account waits its turn.
template <typename Row>
void refreshCardFigures(Database&, Transaction&, const QString&, const QSet<QString>&)
{}

template <>
void refreshCardFigures<BankBookRow>(Database& db, Transaction& tr, const QString& company, const QSet<QString>& codes)
{
    if (codes.isEmpty()) return;
    // Example: a USD card with rows of 100 USD in, 30 USD out and 500 TL in gets gelen 100, giden
    // 30 and bakiye 70. With an empty hesapturu the TL row would count as well.
    const QString rows = QStringLiteral(
        "from banka r where r.sirketkodu = bankalar.sirketkodu and r.bankakodu = bankalar.bankakodu "
        "and (coalesce(bankalar.hesapturu, '') = '' or r.parabirimi = bankalar.hesapturu)");
    // The figures are summed anew and not adjusted by a difference, so repeating the statement
    // does no harm. The coalesce turns the sum of no rows into 0, which is what a card shows after
    // its last row is removed. The replace() calls tie islemturu to the alias r, the bank rows of
    // the inner select.
    const QString statement = QStringLiteral(
                                  "update bankalar set gelen = (select coalesce(sum(%1), 0) %3), "
                                  "giden = (select coalesce(sum(%2), 0) %3), "
                                  "bakiye = (select coalesce(sum(%1), 0) - coalesce(sum(%2), 0) %3) "
                                  "where sirketkodu = :sirketkodu and bankakodu = :bankakodu")
                                  .arg(sides::inAmount(QStringLiteral("r.tutar"))
                                           .replace(QStringLiteral("islemturu"), QStringLiteral("r.islemturu")),
                                       sides::outAmount(QStringLiteral("r.tutar"))
                                           .replace(QStringLiteral("islemturu"), QStringLiteral("r.islemturu")),
                                       rows);
    // One update runs for each code. A code that has no card in bankalar changes nothing.
    for (const QString& code : codes) {
        QVariantHash params = sides::params(false);
        params.insert(QStringLiteral("sirketkodu"), storedText(company));
        params.insert(QStringLiteral("bankakodu"), code);
        Query::execWaiting(db, tr, statement, params);
    }
}

}  // namespace

template <typename Row>
MoneyBook<Row>::MoneyBook(Database& db, Transaction& tr) : m_db(db), m_tr(tr)
{}

template <typename Row>
QStringList MoneyBook<Row>::problems(const BookLink& link, const QList<Row>& rows)
{
    // Applies the same checks as insertRow(), so a caller can show the messages before it tries to
    // write. An empty list means that nothing was found. replaceDocument() asks for more: there
    // the link also needs a kind and a document key.
    return allProblems<Row>(link, rows, false);
}

template <typename Row>
void MoneyBook<Row>::refreshCards(const QString& company, const QSet<QString>& codes)
{
    // For callers that changed bank rows by other means than the writing methods here. On the cash
    // book the call changes nothing.
    UnitOfWork unit(m_tr);
    refreshCardFigures<Row>(m_db, m_tr, company, codes);
    unit.commit();
}

template <typename Row>
qint64 MoneyBook<Row>::newKey()
{
    return m_db.genId(m_tr, text(Book<Row>::generator));
}

template <typename Row>
qint64 MoneyBook<Row>::insertRow(const BookLink& link, const Row& row, qint64 key)
{
    // The check comes before the unit of work, so a refused row costs neither a key nor a
    // statement.
    const QStringList refused = allProblems<Row>(link, {row}, false);
    if (!refused.isEmpty()) throw BookPostingError(refused);
    UnitOfWork unit(m_tr);
    // A key of 0 makes writeRow() draw one; another value is stored as given. The key really used
    // is returned.
    key = writeRow(link, row, key);
    refreshCardFigures<Row>(m_db, m_tr, link.company, cardCodes<Row>({row}));
    unit.commit();
    return key;
}

// Neither checks the row nor refreshes the bank cards. The callers do both, so that a document of
// many rows needs one check beforehand and one refresh at the end.
template <typename Row>
qint64 MoneyBook<Row>::writeRow(const BookLink& link, const Row& row, qint64 key, KeyBlock* keys)
{
    if (key == 0 && keys) {
        if (keys->next > keys->last) {
            // The generator moves on by the size of the block and returns the block's last number.
            // With a size of 50 and a result of 150, the keys 101 to 150 are handed out one by one
            // before the generator is asked again.
            keys->last = m_db.genId(m_tr, text(Book<Row>::generator), keys->size);
            keys->next = keys->last - keys->size + 1;
        }
        key = keys->next++;
    }
    // Reached with 0 only when no key was given and there is no block to take one from.
    if (key == 0) key = newKey();
    const columns::RowColumns<Row>& c = Book<Row>::columns();
    static const QString kindName = text(Book<Row>::kindColumn).toUpper();
    // The order must be that of the values below: the four link columns first, then the columns of
    // the list. Names and values are matched by position alone. Each row type has its own static
    // copy.
    static const QStringList names = [&c] {
        QStringList out{QStringLiteral("KAYITNO"), QStringLiteral("SIRKETKODU"), QStringLiteral("EVRAKKAYITNO"),
                        kindName};
        out << c.names();
        return out;
    }();
    // A row that belongs to no document has no key in its link and stores NULL in EVRAKKAYITNO.
    QVariantList values{key, storedText(link.company), link.key ? QVariant(static_cast<double>(*link.key)) : QVariant(),
                        storedText(link.kind)};
    values << c.values(row);
    // Only the columns the row sets are named: the books declare no column
    // defaults, so a column left out stores NULL, as a bound NULL does. One
    // statement text a shape of row; table and column names come from the
    // fixed lists, never from data.
    Q_ASSERT(values.size() <= 64);  // a bit of the shape a column
    // Bit i is set when value i is not null. If only the document key is missing among the first
    // four values, their bits give 1 + 2 + 8 = 11. A cash row has 33 values and a bank row 34, so
    // 64 bits leave room for new columns.
    quint64 shape = 0;
    for (qsizetype i = 0; i < values.size(); ++i)
        if (!values.at(i).isNull()) shape |= quint64(1) << i;
    // The texts are shared by all threads that write this kind of row, so the lock covers both the
    // lookup and the insert.
    static QMutex textsLock;
    static QHash<quint64, QString> texts;
    QString statement;
    {
        const QMutexLocker lock(&textsLock);
        auto found = texts.constFind(shape);
        if (found == texts.constEnd()) {
            QStringList set;
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                if (shape & (quint64(1) << i)) {
                    set << names.at(i);
                    marks << QStringLiteral("?");
                }
            found = texts.insert(shape, QStringLiteral("insert into %1 (%2) values (%3)")
                                            .arg(text(Book<Row>::table), set.join(QStringLiteral(", ")),
                                                 marks.join(QStringLiteral(", "))));
        }
        // The text is copied while the lock is held, because another thread's insert may make the
        // iterator invalid.
        statement = found.value();
    }
    Query q(m_db, m_tr);
    q.prepare(statement);
    // Marks exist only for the values that are set, so the position counts apart from i. This loop
    // must skip exactly what the loop building the text skipped, or values would land in the wrong
    // columns.
    int position = 0;
    for (qsizetype i = 0; i < values.size(); ++i)
        if (shape & (quint64(1) << i)) q.bind(position++, values.at(i));
    q.execute();
    return key;
}

template <typename Row>
qint64 MoneyBook<Row>::removeDocument(const BookLink& link)
{
    const QStringList refused = linkProblems<Row>(link, true);
    if (!refused.isEmpty()) throw BookPostingError(refused);

    UnitOfWork unit(m_tr);
    // The codes must be read before the delete. Afterwards nothing would tell which bank cards had
    // counted these rows.
    const QSet<QString> codes =
        storedCardCodes<Row>(m_db, m_tr, linkCondition<Row>(), [&link](Query& q) { bindLink(q, link); });
    Query del(m_db, m_tr);
    del.prepare(QStringLiteral("delete from %1").arg(text(Book<Row>::table)) + linkCondition<Row>());
    bindLink(del, link);
    del.execute();
    // 0 means the document had no rows, which is not an error.
    const qint64 removed = del.rowsAffected();
    refreshCardFigures<Row>(m_db, m_tr, link.company, codes);
    unit.commit();
    return removed;
}

template <typename Row>
QList<qint64> MoneyBook<Row>::replaceDocument(const BookLink& link, const QList<Row>& rows)
{
    // Every row is checked before the old ones go, so a refused save leaves
    // the document's rows as they were.
    const QStringList refused = allProblems<Row>(link, rows, true);
    if (!refused.isEmpty()) throw BookPostingError(refused);

    UnitOfWork unit(m_tr);
    // removeDocument() opens its own unit inside this one and refreshes the cards of the old rows.
    // An account that only the old rows named thus loses their amounts too.
    removeDocument(link);
    QList<qint64> keys;
    // The keys come back in the order of the rows given. An empty list removes the document's rows
    // and returns no keys.
    for (const Row& row : rows) keys << writeRow(link, row, 0);
    refreshCardFigures<Row>(m_db, m_tr, link.company, cardCodes<Row>(rows));
    unit.commit();
    return keys;
}

template <typename Row>
QList<qint64> MoneyBook<Row>::replaceDocument(const BookLink& link, const QList<Row>& rows, bool hasRows,
                                              KeyBlock* keyBlock)
{
    const QStringList refused = allProblems<Row>(link, rows, true);
    if (!refused.isEmpty()) throw BookPostingError(refused);
    UnitOfWork unit(m_tr);
    // hasRows false saves the search and the delete, and the caller answers for it: if rows did
    // exist, they would stay beside the new ones and count twice. documentsWithRows() can tell for
    // many documents at once.
    if (hasRows) removeDocument(link);
    QList<qint64> keys;
    // The block keeps its position between calls, so a caller saving many documents can pass the
    // same one each time. Without a block, each row draws its key singly.
    for (const Row& row : rows) keys << writeRow(link, row, 0, keyBlock);
    refreshCardFigures<Row>(m_db, m_tr, link.company, cardCodes<Row>(rows));
    unit.commit();
    return keys;
}

template <typename Row>
QSet<qint64> MoneyBook<Row>::documentsWithRows(const QString& company, const QString& kind, const QList<qint64>& keys)
{
    QSet<qint64> out;
    // A fixed number of keys a statement, the last one repeated to fill it: one kept statement serves every batch.
    constexpr qsizetype kChunk = 50;
    QStringList marks;
    for (qsizetype i = 0; i < kChunk; ++i) marks << QStringLiteral(":k%1").arg(i);
    Query q(m_db, m_tr);
    // The company and kind are compared outside their indexes, so the plan walks the document key's index.
    q.prepare(QStringLiteral("select distinct evrakkayitno from %1 where evrakkayitno in (%3) and sirketkodu || '' = "
                             ":sirketkodu and %2 || '' = :evrakkind")
                  .arg(text(Book<Row>::table), text(Book<Row>::kindColumn), marks.join(QStringLiteral(", "))));
    // With 120 keys there are three rounds, and the last binds the keys at 100 to 119 and then the
    // key at 119 for the remaining 30 marks. The repeats add nothing to the result, because it is
    // a set. An empty list runs no round, so the index size - 1 is never used on it.
    for (qsizetype from = 0; from < keys.size(); from += kChunk) {
        for (qsizetype i = 0; i < kChunk; ++i)
            q.bind(QStringLiteral("k%1").arg(i), static_cast<double>(keys.at(std::min(from + i, keys.size() - 1))));
        q.bind(QStringLiteral("sirketkodu"), storedText(company));
        q.bind(QStringLiteral("evrakkind"), storedText(kind));
        q.execute();
        while (q.next()) out.insert(std::llround(q.value(0).toDouble()));
        // Ends the finished result before the same prepared statement gets its next keys.
        q.close();
    }
    return out;
}

template <typename Row>
QList<BookEntry<Row>> MoneyBook<Row>::documentRows(const BookLink& link)
{
    // A link without a key names no document. Without this return, bindLink() would search for
    // document 0.
    if (!link.key) return {};
    Query q(m_db, m_tr);
    // Sorted here, not by the statement: asked to order by the key, the engine
    // walks the key's index over the whole book to find one document's rows.
    q.prepare(QStringLiteral("select * from %1").arg(text(Book<Row>::table)) + linkCondition<Row>());
    bindLink(q, link);
    q.execute();
    QList<BookEntry<Row>> out;
    while (q.next()) {
        BookEntry<Row> e;
        e.kayitno = q.value(QStringLiteral("KAYITNO")).toLongLong();
        // Reads through the same column list that writeRow() uses, so a column added to the list
        // is both written and read.
        Book<Row>::columns().read(q, e.row);
        out << e;
    }
    std::sort(out.begin(), out.end(),
              [](const BookEntry<Row>& a, const BookEntry<Row>& b) { return a.kayitno < b.kayitno; });
    return out;
}

template <typename Row>
std::optional<BookRecord<Row>> MoneyBook<Row>::record(const QString& company, qint64 kayitno)
{
    Query q(m_db, m_tr);
    // The company is part of the condition, so a key that belongs to another company gives
    // nullopt, just like a key that does not exist.
    q.prepare(QStringLiteral("select * from %1 where kayitno = :kayitno and sirketkodu = :sirketkodu")
                  .arg(text(Book<Row>::table)));
    q.bind(QStringLiteral("kayitno"), kayitno);
    q.bind(QStringLiteral("sirketkodu"), storedText(company));
    q.execute();
    if (!q.next()) return std::nullopt;
    BookRecord<Row> r;
    r.kayitno = kayitno;
    r.link.company = q.value(QStringLiteral("SIRKETKODU")).toString();
    r.link.kind = q.value(text(Book<Row>::kindColumn).toUpper()).toString();
    const QVariant key = q.value(QStringLiteral("EVRAKKAYITNO"));
    // The document key is stored as a double and rounded back to a whole number here. NULL leaves
    // the link without a key, so a row without a document stays one when it is written again.
    if (!key.isNull()) r.link.key = static_cast<qint64>(std::llround(key.toDouble()));
    Book<Row>::columns().read(q, r.row);
    return r;
}

template <typename Row>
qint64 MoneyBook<Row>::writeRecord(BookRecord<Row>& record)
{
    // The record is checked as a single row, so its link may lack kind and document key.
    const QStringList refused = allProblems<Row>(record.link, {record.row}, false);
    if (!refused.isEmpty()) throw BookPostingError(refused);

    UnitOfWork unit(m_tr);
    bool stored = false;
    // Holds the code of the new row and, below, the code stored so far. When a row moves from
    // account A to account B, A must lose the amount and B must gain it, so both cards are summed
    // again.
    QSet<QString> codes = cardCodes<Row>({record.row});
    if (record.kayitno != 0) {
        codes += storedCardCodes<Row>(
            m_db, m_tr, QStringLiteral(" where kayitno = :kayitno and sirketkodu = :sirketkodu"), [&record](Query& q) {
                q.bind(QStringLiteral("kayitno"), record.kayitno);
                q.bind(QStringLiteral("sirketkodu"), storedText(record.link.company));
            });
        Query q(m_db, m_tr);
        q.prepare(Book<Row>::columns().updateStatement(
            text(Book<Row>::table), QStringLiteral("kayitno = :KAYITNO and sirketkodu = :SIRKETKODU")));
        q.bind(QStringLiteral("KAYITNO"), record.kayitno);
        q.bind(QStringLiteral("SIRKETKODU"), storedText(record.link.company));
        // Covers the columns of the list only. When the row exists, the kind and document key held
        // in record.link are not written.
        Book<Row>::columns().bind(q, record.row);
        q.execute();
        // No row touched means the key does not exist in this company.
        stored = q.rowsAffected() > 0;
    }
    // A record with key 0 gets a new key; one whose row was not found is inserted under the key it
    // brought. The caller's record is changed as well, so writing it a second time updates the
    // same row.
    if (!stored) record.kayitno = insertRow(record.link, record.row, record.kayitno);
    refreshCardFigures<Row>(m_db, m_tr, record.link.company, codes);
    unit.commit();
    return record.kayitno;
}

template <typename Row>
qint64 MoneyBook<Row>::removeRecord(const QString& company, qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    // The select for the codes and the delete use the same binding, so the card refreshed is the
    // one of the row that goes.
    const auto bindRow = [&](Query& q) {
        q.bind(QStringLiteral("kayitno"), kayitno);
        q.bind(QStringLiteral("sirketkodu"), storedText(company));
    };
    const QSet<QString> codes = storedCardCodes<Row>(
        m_db, m_tr, QStringLiteral(" where kayitno = :kayitno and sirketkodu = :sirketkodu"), bindRow);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("delete from %1 where kayitno = :kayitno and sirketkodu = :sirketkodu")
                  .arg(text(Book<Row>::table)));
    bindRow(q);
    q.execute();
    // 1 when the row was there, 0 when the company has no such row.
    const qint64 removed = q.rowsAffected();
    refreshCardFigures<Row>(m_db, m_tr, company, codes);
    unit.commit();
    return removed;
}

template <typename Row>
void MoneyBook<Row>::writeRunningBalances(const QString& company, const QList<QPair<qint64, double>>& balances)
{
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    // Sets bakiye and nothing else. The bank cards are summed from tutar and not from this column,
    // so they need no refresh here. A key that is not a row of the company is passed over.
    q.prepare(QStringLiteral("update %1 set bakiye = :bakiye where kayitno = :kayitno and sirketkodu = :sirketkodu")
                  .arg(text(Book<Row>::table)));
    for (const auto& [key, balance] : balances) {
        q.bind(QStringLiteral("bakiye"), balance);
        q.bind(QStringLiteral("kayitno"), key);
        q.bind(QStringLiteral("sirketkodu"), storedText(company));
        q.execute();
    }
    unit.commit();
}

template <typename Row>
qint64 MoneyBook<Row>::repairSides(const QString& company, const QList<qint64>& keys)
{
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    // One statement a row: the side the kind names takes the amount, the other 0.
    q.prepare(QStringLiteral("update %1 set %2 = case when islemturu = :giris then tutar else 0 end, "
                             "%3 = case when islemturu = :cikis then tutar else 0 end "
                             "where kayitno = :kayitno and sirketkodu = :sirketkodu and islemturu in (:giris, :cikis)")
                  .arg(text(Book<Row>::table), text(Book<Row>::inColumn), text(Book<Row>::outColumn)));
    // Example: a bank row of kind "Çıkış" with tutar 75 gets giris 0 and cikis 75. Rows with
    // another kind are neither changed nor counted. The bank cards depend on tutar and the kind,
    // which stay as they are, so they are not refreshed.
    qint64 set = 0;
    for (qint64 key : keys) {
        q.bind(QStringLiteral("giris"), Book<Row>::inKind());
        q.bind(QStringLiteral("cikis"), Book<Row>::outKind());
        q.bind(QStringLiteral("kayitno"), key);
        q.bind(QStringLiteral("sirketkodu"), storedText(company));
        q.execute();
        set += q.rowsAffected();
    }
    unit.commit();
    return set;
}

template <typename Row>
qint64 MoneyBook<Row>::renameCode(const QString& company, const QString& oldCode, const QString& newCode)
{
    UnitOfWork unit(m_tr);
    // Changes the code only; the box or bank name in the rows stays. If the new code already has
    // rows, the two groups become one, and renaming back would move them all. The cards' totals
    // are not summed again here; refreshCards() does that for the codes it is given.
    const qint64 changed = Query::exec(m_db, m_tr,
                                       QStringLiteral("update %1 set %2 = :yeni where sirketkodu = :s and %2 = :eski")
                                           .arg(text(Book<Row>::table), text(Book<Row>::codeColumn)),
                                       {{QStringLiteral("yeni"), storedText(newCode)},
                                        {QStringLiteral("eski"), storedText(oldCode)},
                                        {QStringLiteral("s"), storedText(company)}});
    unit.commit();
    return changed;
}

template <typename Row>
columns::ColumnList MoneyBook<Row>::columnWidths()
{
    // The widths come from the list that reads and writes the rows, so callers need no table of
    // their own.
    return Book<Row>::columns().widths(text(Book<Row>::table).toUpper());
}

template <typename Row>
QList<columns::LimitProblem> MoneyBook<Row>::limitProblems(const Row& row)
{
    return Book<Row>::columns().limitFailures(row);
}

// The template's bodies are visible in this file only, so other code can link to just these two
// books. A further book needs its Book specialisation, its inSide() and outSide() overloads and a
// line here.
template class MoneyBook<CashBookRow>;
template class MoneyBook<BankBookRow>;

}  // namespace nor::cashbank
