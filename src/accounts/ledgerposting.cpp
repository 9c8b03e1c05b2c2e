/*
 * Reads and writes the rows of cari_hareket, which belong to documents through a link of document
 * key, company and kind, narrowed where needed by movement kind, state or mark. One column map
 * serves inserting, rewriting and reading back, and linkCondition() with bindLink() builds and
 * fills the where clause of the statements that go by link. Writes through a link collect the
 * problems and throw before a row is touched; the writes run in a unit of work on the caller's
 * transaction. Removing, replacing and rewriting a document return the accounts concerned,
 * including those its rows have left. Other updates go by row key or by account.
 */
#include "ledgerposting.h"

#include "changedcolumns.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "ledgerbalances.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nor::accounts {
namespace {

// Widths of the ledger's text columns (characters; WIN1254 has one byte each).
constexpr int kCodeWidth = 10;          // CARIKOD, SIRKETKODU
constexpr int kCurrencyWidth = 5;       // PARABIRIMI, D_PARABIRIMI, E_PARABIRIMI
constexpr int kMovementWidth = 15;      // ISLEMTURU
constexpr int kDescriptionWidth = 150;  // ACIKLAMA

using P = PostingRow;

/// The row's own columns. Descriptive texts are kept as far as their column
/// holds them, the way the document windows' datasets store a text longer
/// than the field; codes are never cut (see problems()): a cut code would
/// post to another account.
const columns::RowColumns<P>& rowColumns()
{
    // Kept as a function static so that kInsert, which is built while the file's constants are
    // initialised, can already use it. The groups go by member type: texts with their widths,
    // plain amounts, optional amounts, dates.
    static const columns::RowColumns<P> c{
        {
            {"EVRAKNO", &P::evrakno, 15},
            {"CARIKOD", &P::carikod, kCodeWidth},
            {"CARIUNVAN", &P::cariunvan, 60},
            {"ISLEMTURU", &P::islemturu, kMovementWidth},
            {"ACIKLAMA", &P::aciklama, kDescriptionWidth},
            {"PARABIRIMI", &P::parabirimi, kCurrencyWidth},
            {"EKACIKLAMA", &P::ekaciklama, 40},
            {"D_PARABIRIMI", &P::dParabirimi, kCurrencyWidth},
            {"OZELKOD1", &P::ozelkod1, 120},
            {"OZELKOD2", &P::ozelkod2, 255},
            {"SATISTEMSILCISI", &P::satistemsilcisi, 20},
            {"EVRAKDURUMU", &P::evrakdurumu, 15},
            {"E_PARABIRIMI", &P::eParabirimi, kCurrencyWidth},
            {"MUHASEBEKODU", &P::muhasebekodu, 15},
        },
        {
            {"BORC", &P::borc},
            {"ALACAK", &P::alacak},
        },
        {
            {"D_BORC", &P::dBorc},
            {"D_ALACAK", &P::dAlacak},
            {"E_BORC", &P::eBorc},
            {"E_ALACAK", &P::eAlacak},
            {"DOVIZKURU", &P::dovizkuru},
        },
        {
            {"ISLEMTARIHI", &P::islemtarihi},
            {"VADETARIHI", &P::vadetarihi},
        },
    };
    return c;
}

/// The description a row stores: trimmed like every text, or as its writer
/// composed it (apostrophes still become back-quotes, cut to the column).
QVariant storedDescription(const P& row)
{
    if (!row.aciklamaAsWritten) return storedText(row.aciklama, kDescriptionWidth);
    // An empty text is stored as NULL. The cut below may come before the replacement because that
    // swaps one character for one and cannot make the text longer again.
    if (row.aciklama.isEmpty()) return {};
    QString t = row.aciklama.left(kDescriptionWidth);
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    return t;
}

/// Binds the row's columns, its description as storedDescription() gives it.
void bindRow(Query& q, const P& row)
{
    rowColumns().bind(q, row);
    // Binds ACIKLAMA a second time, over the value the column map has just given it, so the order
    // of these two lines matters.
    if (row.aciklamaAsWritten) q.bind(QStringLiteral("ACIKLAMA"), storedDescription(row));
}

// The key, link and stamp columns the posting adds to the row's own.
const QString kInsert = [] {
    QStringList names{QStringLiteral("KAYITNO"),    QStringLiteral("SIRKETKODU"),       QStringLiteral("EVRAKKAYITNO"),
                      QStringLiteral("EVRAKCINSI"), QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("KULLANICI"),
                      QStringLiteral("KILIT")};
    // Each column name is also its parameter name. insertRow() therefore has to bind the seven
    // columns above under exactly these names, while bindRow() covers the rest.
    names << rowColumns().names();
    QStringList params;
    for (const QString& n : names) params << QLatin1Char(':') + n;
    return QStringLiteral("insert into cari_hareket (%1) values (%2)")
        .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}();

// The columns a rewrite in place writes: the row's own, then the stamps, the
// lock and the running balances (emptied, as a new row has none).
const QStringList& rewrittenNames()
{
    // The order matters to two methods: rewriteChanged() lists its new values in it and
    // storedRows() reads the stored ones in it, so that both can be compared position by position.
    // A column added to the tail here needs its value added at the same place in rewriteChanged().
    static const QStringList names =
        rowColumns().names() +
        QStringList{QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("KULLANICI"), QStringLiteral("KILIT"),
                    QStringLiteral("BAKIYE"),           QStringLiteral("D_BAKIYE"),  QStringLiteral("E_BAKIYE")};
    return names;
}

// The link's condition; the sector form narrows it by the movement kind.
const QString kLinkCondition =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi");
// Built from kLinkCondition while the constants are initialised, so it has to stay below it.
const QString kSectorLinkCondition = kLinkCondition + QStringLiteral(" and islemturu = :islemturu");

/// A document's rows in key order, the order they are rewritten in. They are
/// sorted here, not by the statement: asked to order by the key, the engine
/// walks the key's index over the whole ledger to find a document's few rows.
void byKey(QList<StoredPosting>& rows)
{
    std::sort(rows.begin(), rows.end(),
              [](const StoredPosting& a, const StoredPosting& b) { return a.kayitno < b.kayitno; });
}

// Declared ahead because the two link functions use it before its definition.
QString stored(const QString& text);

// Builds the where clause from the parts of the link that are set. bindLink() has to take the same
// branches, or the statement would have a parameter without a value or a value without a
// parameter. Callers append further conditions or an ordering, so the clause must stay open at its
// end.
QString linkCondition(const DocumentLink& link)
{
    QString condition = link.movementKind.isEmpty() ? kLinkCondition : kSectorLinkCondition;
    // A link without kind narrowed by its state: the rows without a kind, as
    // the writer stores them (NULL) or as an older program did ('').
    if (stored(link.kind).isEmpty() && !link.state.isEmpty())
        condition.replace(QStringLiteral("evrakcinsi = :evrakcinsi"),
                          QStringLiteral("(evrakcinsi is null or evrakcinsi = '')"));
    // A link with state and no kind now tests for a missing kind and adds the state; with a kind,
    // the state narrows the rows of that kind further.
    if (!link.state.isEmpty()) condition += QStringLiteral(" and evrakdurumu = :evrakdurumu");
    return link.mark.isEmpty() ? condition : condition + QStringLiteral(" and ozelkod1 = :ozelkod1");
}

// Counterpart of linkCondition(): each optional part is bound under the same test that put it into
// the clause.
void bindLink(Query& q, const DocumentLink& link)
{
    // The key goes in as a double, the form insertRow() stores. The methods that delete through a
    // link refuse one without a key beforehand, so they do not come here with the substitute 0.
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(link.key.value_or(0)));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(link.company));
    // The kind has no parameter when the clause tests for a missing kind instead. With neither
    // kind nor state the empty kind is bound as NULL, and an equality with NULL finds no row.
    if (!stored(link.kind).isEmpty() || link.state.isEmpty())
        q.bind(QStringLiteral("evrakcinsi"), shell::sqlValue(link.kind));
    if (!link.state.isEmpty()) q.bind(QStringLiteral("evrakdurumu"), shell::sqlValue(link.state));
    if (!link.movementKind.isEmpty()) q.bind(QStringLiteral("islemturu"), shell::sqlValue(link.movementKind));
    if (!link.mark.isEmpty()) q.bind(QStringLiteral("ozelkod1"), shell::sqlValue(link.mark));
}

// The stored form of a text (see sqlValue) as a plain string, for the checks.
QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

// Measures the text in its stored form, the one that is bound later, and adds at most one message.
// An empty value is reported only when the code is required. Against a width of 5, a currency of 5
// characters passes and one of 6 is refused.
void checkCode(QStringList& out, const QString& prefix, const QString& value, int width, const QString& label,
               bool required)
{
    const QString v = stored(value);
    if (required && v.isEmpty())
        out << prefix + label + QStringLiteral(" Boş Olamaz");
    else if (v.size() > width)
        out << prefix + label + QStringLiteral(" En Fazla %1 Karakter Olabilir").arg(width);
}

// An empty kind passes here, since a state can find the rows in its place. The methods that need
// one of the two add that refusal themselves, as they do for a missing key. A kind that is given
// has to be one documentKindFromCode() knows.
QStringList linkProblems(const DocumentLink& link)
{
    QStringList out;
    checkCode(out, {}, link.company, kCodeWidth, QStringLiteral("Şirket Kodu"), true);
    const QString kind = stored(link.kind);
    if (!kind.isEmpty() && !documentKindFromCode(kind)) out << QStringLiteral("Evrak Cinsi Tanınmıyor: %1").arg(kind);
    checkCode(out, {}, link.movementKind, kMovementWidth, QStringLiteral("İşlem Türü"), false);
    return out;
}

// Collects the row's problems instead of stopping at the first, so one refusal can show them
// together. The last three checks compare the row with the link: a row that differs from it in a
// searched column would be stored and then missed by the next removal or rewrite through the same
// link.
QStringList rowProblems(const DocumentLink& link, const PostingRow& row, const QString& prefix)
{
    QStringList out;
    checkCode(out, prefix, row.carikod, kCodeWidth, QStringLiteral("Cari Kodu"), true);
    checkCode(out, prefix, row.parabirimi, kCurrencyWidth, QStringLiteral("Döviz Türü"), true);
    checkCode(out, prefix, row.islemturu, kMovementWidth, QStringLiteral("İşlem Türü"), true);
    checkCode(out, prefix, row.dParabirimi, kCurrencyWidth, QStringLiteral("D.Döviz Türü"), false);
    checkCode(out, prefix, row.eParabirimi, kCurrencyWidth, QStringLiteral("E.Döviz Türü"), false);
    // The due date is not checked: a row may be stored without one, and fillEmptyDates() can
    // supply it later.
    if (!row.islemtarihi.isValid()) out << prefix + QStringLiteral("Tarih Boş Olamaz");
    // An absent optional amount passes; NaN and infinity do not.
    const auto finite = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
    if (!std::isfinite(row.borc) || !std::isfinite(row.alacak) || !finite(row.dBorc) || !finite(row.dAlacak) ||
        !finite(row.eBorc) || !finite(row.eAlacak) || !finite(row.dovizkuru))
        out << prefix + QStringLiteral("Tutar Geçersiz");
    // A row of another kind would not be found by the sector link that deletes it.
    if (!link.movementKind.isEmpty() && stored(row.islemturu) != stored(link.movementKind))
        out << prefix + QStringLiteral("İşlem Türü %1 Olmalı").arg(stored(link.movementKind));
    // Nor would a row without the link's mark.
    if (!link.mark.isEmpty() && stored(row.ozelkod1) != stored(link.mark))
        out << prefix + QStringLiteral("Özel Kod 1 %1 Olmalı").arg(stored(link.mark));
    // Nor a row of another state, when the state finds the rows.
    if (!link.state.isEmpty() && stored(row.evrakdurumu) != stored(link.state))
        out << prefix + QStringLiteral("Evrak Durumu %1 Olmalı").arg(stored(link.state));
    return out;
}

// Keeps each account once, in order of first appearance, which puts a document's former accounts
// before its new ones in the returned lists.
void addUnique(QList<AccountRef>& list, const AccountRef& account)
{
    if (!list.contains(account)) list << account;
}

}  // namespace

// The context supplies the user and date that insertRow() and the rewrites stamp. Methods that
// stamp nothing work with an empty one.
LedgerPosting::LedgerPosting(Database& db, Transaction& tr, PostingContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// The line number is prefixed only when there are several rows: the second of three is reported
// under "Satır 2: ", a single row without a prefix. An empty list leaves just the link's checks,
// so replacing or rewriting a document with no rows is accepted and removes its postings.
QStringList LedgerPosting::problems(const DocumentLink& link, const QList<PostingRow>& rows)
{
    QStringList out = linkProblems(link);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString prefix = rows.size() > 1 ? QStringLiteral("Satır %1: ").arg(i + 1) : QString();
        out << rowProblems(link, rows.at(i), prefix);
    }
    return out;
}

// Reads the accounts before deleting, since afterwards nothing would tell whose rows have gone.
// Both statements use the same condition inside one unit. A document without rows is no error and
// gives an empty list.
QList<AccountRef> LedgerPosting::removeDocument(const DocumentLink& link)
{
    QStringList refused = linkProblems(link);
    // Either a kind or a state must be there to find the rows by.
    if (stored(link.kind).isEmpty() && link.state.isEmpty()) refused << QStringLiteral("Evrak Cinsi Boş Olamaz");
    if (!link.key) refused << QStringLiteral("Evrak Kayıt No Boş Olamaz");
    if (!refused.isEmpty()) throw LedgerPostingError(refused);

    UnitOfWork unit(m_tr);
    QList<AccountRef> accounts;
    {
        // The block ends this query's life before the delete is prepared.
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select distinct carikod from cari_hareket") + linkCondition(link));
        bindLink(q, link);
        q.execute();
        while (q.next()) addUnique(accounts, {stored(link.company), q.value(0).toString()});
    }
    Query del(m_db, m_tr);
    del.prepare(QStringLiteral("delete from cari_hareket") + linkCondition(link));
    bindLink(del, link);
    del.execute();
    unit.commit();
    return accounts;
}

// The company in the condition keeps a key from removing another company's row; the result is 0
// when nothing matches.
qint64 LedgerPosting::removeRow(const QString& company, qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    const qint64 removed =
        Query::exec(m_db, m_tr, QStringLiteral("delete from cari_hareket where kayitno = :k and sirketkodu = :s"),
                    {{QStringLiteral("k"), kayitno}, {QStringLiteral("s"), stored(company)}});
    unit.commit();
    return removed;
}

qint64 LedgerPosting::insertRow(const DocumentLink& link, const PostingRow& row)
{
    const QStringList refused = problems(link, {row});
    if (!refused.isEmpty()) throw LedgerPostingError(refused);

    UnitOfWork unit(m_tr);
    // Drawn before the insert because the row is bound with it and the caller gets it back.
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCCARIHAREKET"));
    Query q(m_db, m_tr);
    q.prepare(kInsert);
    q.bind(QStringLiteral("KAYITNO"), key);
    q.bind(QStringLiteral("SIRKETKODU"), shell::sqlValue(link.company));
    // A row may be inserted without a document key and then holds NULL, though removing or
    // rewriting through such a link is refused.
    q.bind(QStringLiteral("EVRAKKAYITNO"), link.key ? QVariant(static_cast<double>(*link.key)) : QVariant());
    q.bind(QStringLiteral("EVRAKCINSI"), shell::sqlValue(link.kind));
    q.bind(QStringLiteral("DEGISTIRMETARIHI"), m_context.today);
    q.bind(QStringLiteral("KULLANICI"), shell::sqlValue(m_context.kullanici, 10));
    // New rows start open, and a rewrite sets the lock back to the same value.
    q.bind(QStringLiteral("KILIT"), lock::kOpen);
    bindRow(q, row);
    q.execute();
    unit.commit();
    return key;
}

// Deletes and inserts anew, so the rows come back with new keys; rewriteDocument() is the way to
// keep them. A document moved from account A to account B reports both, A from the removed rows
// and B from the new ones.
QList<AccountRef> LedgerPosting::replaceDocument(const DocumentLink& link, const QList<PostingRow>& rows)
{
    // Every row is checked before the old ones go, so a refused save leaves
    // the document's postings as they were.
    QStringList refused = problems(link, rows);
    if (stored(link.kind).isEmpty() && link.state.isEmpty()) refused << QStringLiteral("Evrak Cinsi Boş Olamaz");
    if (!link.key) refused << QStringLiteral("Evrak Kayıt No Boş Olamaz");
    if (!refused.isEmpty()) throw LedgerPostingError(refused);

    UnitOfWork unit(m_tr);
    // The removal and the insertions open units of their own on the same transaction, within this
    // one.
    QList<AccountRef> accounts = removeDocument(link);
    for (const PostingRow& row : rows) {
        // Repeats the checks already passed above, now without line numbers, and draws a new key
        // for the row.
        insertRow(link, row);
        addUnique(accounts, {stored(link.company), stored(row.carikod)});
    }
    unit.commit();
    return accounts;
}

// Pairs old and new rows by position: the common number is updated in place and keeps its keys,
// surplus old rows are deleted and surplus new ones inserted. With 3 old and 5 new rows, 3 are
// updated and 2 inserted; with 5 old and 3 new, 3 are updated and 2 deleted. Rows passed as known
// are taken as they are, so the caller answers for their order and for their belonging to this
// link.
QList<AccountRef> LedgerPosting::rewriteDocument(const DocumentLink& link, const QList<PostingRow>& rows,
                                                 const QList<StoredPosting>* known)
{
    QStringList refused = problems(link, rows);
    if (stored(link.kind).isEmpty() && link.state.isEmpty()) refused << QStringLiteral("Evrak Cinsi Boş Olamaz");
    if (!link.key) refused << QStringLiteral("Evrak Kayıt No Boş Olamaz");
    if (!refused.isEmpty()) throw LedgerPostingError(refused);

    UnitOfWork unit(m_tr);
    QList<StoredPosting> old;
    // Rows from storedRows() are already in key order and carry their values, which lets the loop
    // below write only what differs. Rows read here carry none and are updated in full.
    if (known) {
        old = *known;
    } else {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select kayitno, carikod from cari_hareket") + linkCondition(link));
        bindLink(q, link);
        q.execute();
        while (q.next()) old << StoredPosting{q.value(0).toLongLong(), q.value(1).toString()};
        byKey(old);
    }
    QList<AccountRef> accounts;
    // The former accounts go in first, so an account the document has left is still reported.
    for (const StoredPosting& r : old) addUnique(accounts, {stored(link.company), r.carikod});
    const qsizetype kept = std::min(old.size(), rows.size());
    // The stamps, the lock and the emptied balances are put in front of the map's where, which
    // relies on " where " occurring once in that statement. The text is built once and serves
    // later calls too.
    if (kept > 0) {
        // The link columns stay as they are; the running balances go, as a new row has none.
        static const QString statement =
            rowColumns()
                .updateStatement(QStringLiteral("cari_hareket"),
                                 QStringLiteral("kayitno = :KAYITNO and sirketkodu = :SIRKETKODU"))
                .replace(QStringLiteral(" where "),
                         QStringLiteral(", DEGISTIRMETARIHI = :DEGISTIRMETARIHI, KULLANICI = :KULLANICI, "
                                        "KILIT = :KILIT, BAKIYE = null, D_BAKIYE = null, E_BAKIYE = null where "));
        Query q(m_db, m_tr);
        for (qsizetype i = 0; i < kept; ++i) {
            // Decided row by row, since a list may mix rows with and without stored values.
            if (!old.at(i).values.isEmpty()) {
                rewriteChanged(link, old.at(i), rows.at(i));
                continue;
            }
            // Prepared at the first row that needs it and kept for the next ones; a document whose
            // rows all carry stored values does without it.
            if (!q.isPrepared()) q.prepare(statement);
            q.bind(QStringLiteral("KAYITNO"), old.at(i).kayitno);
            q.bind(QStringLiteral("SIRKETKODU"), shell::sqlValue(link.company));
            q.bind(QStringLiteral("DEGISTIRMETARIHI"), m_context.today);
            q.bind(QStringLiteral("KULLANICI"), shell::sqlValue(m_context.kullanici, 10));
            q.bind(QStringLiteral("KILIT"), lock::kOpen);
            bindRow(q, rows.at(i));
            q.execute();
            // The old row has to be there still. Throwing leaves the unit uncommitted, where going
            // on would lose one posting unnoticed.
            if (q.rowsAffected() != 1)
                throw DbError(QStringLiteral("Cari hareket bulunamadı: %1").arg(old.at(i).kayitno));
        }
    }
    // Deletes by row key and not through the link, which would also match the rows just rewritten.
    if (old.size() > kept) {
        Query del(m_db, m_tr);
        del.prepare(QStringLiteral("delete from cari_hareket where kayitno = :kayitno and sirketkodu = :sirketkodu"));
        for (qsizetype i = kept; i < old.size(); ++i) {
            del.bind(QStringLiteral("kayitno"), old.at(i).kayitno);
            del.bind(QStringLiteral("sirketkodu"), shell::sqlValue(link.company));
            del.execute();
        }
    }
    // The extra rows go through insertRow(), which gives them fresh keys and the link columns that
    // the updates above leave alone.
    for (qsizetype i = kept; i < rows.size(); ++i) insertRow(link, rows.at(i));
    for (const PostingRow& row : rows) addUnique(accounts, {stored(link.company), stored(row.carikod)});
    unit.commit();
    return accounts;
}

// Writes only the columns whose value differs from the stored one. Stamps, lock and emptied
// balances take part in the comparison, so a row with the same content is still updated when it
// holds a running balance or another user's stamp. Inside this method the parameter hides the
// function stored().
void LedgerPosting::rewriteChanged(const DocumentLink& link, const StoredPosting& stored, const PostingRow& row)
{
    QVariantList values = rowColumns().values(row);
    static const qsizetype description = rowColumns().names().indexOf(QStringLiteral("ACIKLAMA"));
    // The map gives the general form of the description; this puts in the form the writer asked
    // for, the same one a full rewrite stores.
    values[description] = storedDescription(row);
    // Has to follow the tail of rewrittenNames(): change date at midnight, user, lock, then a NULL
    // for each of BAKIYE, D_BAKIYE and E_BAKIYE.
    values << QDateTime(m_context.today, QTime(0, 0)) << shell::sqlValue(m_context.kullanici, 10) << lock::kOpen
           << QVariant() << QVariant() << QVariant();
    const QList<int> changed = columns::changedPositions(stored.values, values);
    // A row that already holds every value is left as it is.
    if (changed.isEmpty()) return;
    Query q(m_db, m_tr);
    q.prepare(columns::partialUpdate(QStringLiteral("cari_hareket"), rewrittenNames(), changed,
                                     QStringLiteral("kayitno = ? and sirketkodu = ?")));
    // Parameters go by position here: first the changed values in the order of their positions,
    // then key and company. With two changed columns these are 0 and 1 for the values, 2 for the
    // key and 3 for the company.
    int at = 0;
    for (const int i : changed) q.bind(at++, values.at(i));
    q.bind(at++, stored.kayitno);
    q.bind(at, shell::sqlValue(link.company));
    q.execute();
    if (q.rowsAffected() != 1) throw DbError(QStringLiteral("Cari hareket bulunamadı: %1").arg(stored.kayitno));
}

// Reads the rows of many documents with few statements and groups them by document key, in the
// form rewriteDocument() accepts as known rows. A document without rows has no entry in the
// result. The keys should be distinct, as one that falls into two batches would add its rows
// twice.
QHash<qint64, QList<StoredPosting>> LedgerPosting::storedRows(const QString& company, const QString& kind,
                                                              const QString& movementKind, const QList<qint64>& keys)
{
    QHash<qint64, QList<StoredPosting>> out;
    // A fixed number of keys a statement, the last one repeated to fill it: one kept statement serves every batch.
    // The other columns are compared outside their indexes, so the plan walks the document key's index.
    constexpr qsizetype kChunk = 50;
    QStringList marks;
    for (qsizetype i = 0; i < kChunk; ++i) marks << QStringLiteral(":k%1").arg(i);
    // A row whose kind is NULL is not found here, because NULL joined with a text stays NULL.
    QString sql = QStringLiteral(
                      "select evrakkayitno, kayitno, carikod, %2 from cari_hareket where evrakkayitno in (%1) and "
                      "sirketkodu || '' = :sirketkodu and evrakcinsi || '' = :evrakcinsi")
                      .arg(marks.join(QStringLiteral(", ")), rewrittenNames().join(QStringLiteral(", ")));
    if (!movementKind.isEmpty()) sql += QStringLiteral(" and islemturu || '' = :islemturu");
    Query q(m_db, m_tr);
    q.prepare(sql);
    QList<int> rewritten;  // the rewritten columns' positions, looked up once
    // CARIKOD is selected twice, on its own and among the rewritten columns; either position gives
    // the same value.
    for (const QString& name : rewrittenNames()) rewritten << q.fieldIndex(name);
    // With 120 keys three batches run: the first two take 50 each, the third the last 20 and then
    // the final key 30 times more. A key repeated inside one list does not return its rows twice.
    // No keys means no execution.
    for (qsizetype from = 0; from < keys.size(); from += kChunk) {
        for (qsizetype i = 0; i < kChunk; ++i)
            q.bind(QStringLiteral("k%1").arg(i), static_cast<double>(keys.at(std::min(from + i, keys.size() - 1))));
        q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
        q.bind(QStringLiteral("evrakcinsi"), shell::sqlValue(kind));
        if (!movementKind.isEmpty()) q.bind(QStringLiteral("islemturu"), shell::sqlValue(movementKind));
        q.execute();
        // The document key is read as a double and rounded to the nearest whole number, so the
        // hash can be asked with the integer key.
        while (q.next())
            out[std::llround(q.value(0).toDouble())]
                << StoredPosting{q.value(1).toLongLong(), q.value(2).toString(), columns::storedValues(q, rewritten)};
        // Ends this batch's result before the same statement is executed again.
        q.close();
    }
    // Puts each document's rows in the order rewriteDocument() pairs them in.
    for (QList<StoredPosting>& rows : out) byKey(rows);
    return out;
}

// Reads whole rows by transaction date and then key. rewriteDocument() pairs in key order alone,
// so a position in this list need not be the position there. A link without a key gives an empty
// list, not an error.
QList<LedgerRow> LedgerPosting::documentRows(const DocumentLink& link)
{
    if (!link.key) return {};
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from cari_hareket") + linkCondition(link) +
              QStringLiteral(" order by islemtarihi, kayitno"));
    bindLink(q, link);
    q.execute();
    const auto text = [&q](const char* column) { return q.value(QLatin1String(column)).toString(); };
    QList<LedgerRow> rows;
    while (q.next()) {
        LedgerRow r;
        r.kayitno = q.value(QStringLiteral("KAYITNO")).toLongLong();
        r.sirketkodu = text("SIRKETKODU");
        r.evrakcinsi = text("EVRAKCINSI");
        const QVariant key = q.value(QStringLiteral("EVRAKKAYITNO"));
        if (!key.isNull()) r.evrakkayitno = std::llround(key.toDouble());
        r.kullanici = text("KULLANICI");
        r.degistirmetarihi = q.value(QStringLiteral("DEGISTIRMETARIHI")).toDateTime();
        r.kilit = text("KILIT");
        // Reads through the same map that binds the rows, so a column added to the map is read
        // back as well.
        rowColumns().read(q, r.posting);
        rows << r;
    }
    return rows;
}

// Taken from the map that stores the rows, so the widths given out agree with the ones used in
// writing.
columns::ColumnList LedgerPosting::columnWidths()
{
    return rowColumns().widths(QStringLiteral("CARI_HAREKET"));
}

// Gives one entry for each currency, in currency order, since amounts of different currencies must
// not be added together. Without a key or without rows the list is empty.
QList<BalanceFigures> LedgerPosting::documentTotals(const DocumentLink& link)
{
    if (!link.key) return {};
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select parabirimi, sum(borc), sum(alacak), count(*) from cari_hareket") +
              linkCondition(link) + QStringLiteral(" group by parabirimi order by parabirimi"));
    bindLink(q, link);
    q.execute();
    QList<BalanceFigures> totals;
    while (q.next()) {
        BalanceFigures f;
        f.currency = q.value(0).toString();
        f.borc = q.value(1).toDouble();
        f.alacak = q.value(2).toDouble();
        f.rowCount = q.value(3).toLongLong();
        totals << f;
    }
    return totals;
}

// Totals one account in one currency within the document. When no row matches, the sums are NULL
// and read as 0, and the count is 0; a caller tells "no rows" from "rows that add up to zero" by
// the count.
BalanceFigures LedgerPosting::documentTotals(const DocumentLink& link, const QString& carikod, const QString& currency)
{
    BalanceFigures f;
    f.currency = currency;
    if (!link.key) return f;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select sum(borc), sum(alacak), count(*) from cari_hareket") + linkCondition(link) +
              QStringLiteral(" and carikod = :carikod and parabirimi = :parabirimi"));
    bindLink(q, link);
    q.bind(QStringLiteral("carikod"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("parabirimi"), shell::sqlValue(currency));
    q.execute();
    q.next();  // an aggregate always gives one row
    f.borc = q.value(0).toDouble();
    f.alacak = q.value(1).toDouble();
    f.rowCount = q.value(2).toLongLong();
    return f;
}

// Has the dataset save by KAYITNO and draw new keys from the generator insertRow() uses, so rows
// added either way share one sequence of keys.
void LedgerPosting::editRowsIn(Dataset& rows)
{
    rows.setUpdateTable(QStringLiteral("CARI_HAREKET"), {QStringLiteral("KAYITNO")});
    rows.setGenerator(QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCCARIHAREKET"));
}

// The row's own key becomes its document number as plain text: row 512 gets "512".
void LedgerPosting::numberByKey(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("update cari_hareket set evrakno = :n where kayitno = :k"),
                {{QStringLiteral("n"), QString::number(kayitno)}, {QStringLiteral("k"), kayitno}});
    unit.commit();
}

// Changes OZELKOD1 alone; stamps, lock and running balances stay as they are. Returns 0, without
// throwing, when no row has this key in the company.
qint64 LedgerPosting::markRow(const QString& company, qint64 kayitno, const QVariant& ozelkod1)
{
    UnitOfWork unit(m_tr);
    const qint64 changed = Query::exec(
        m_db, m_tr, QStringLiteral("update cari_hareket set ozelkod1 = :durum where kayitno = :k and sirketkodu = :s"),
        {{QStringLiteral("durum"), ozelkod1}, {QStringLiteral("k"), kayitno}, {QStringLiteral("s"), stored(company)}});
    unit.commit();
    return changed;
}

// Runs one prepared update for each key inside a single unit and adds up the rows changed; a key
// the company does not have adds 0. The names k and s belong to the condition, so an assignment
// must not use them for its own values.
qint64 LedgerPosting::updateEach(const QString& company, const QList<qint64>& keys, const QString& assignment,
                                 const QVariantHash& values)
{
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    // The assignment is the caller's fixed text; every value is bound.
    q.prepare(QStringLiteral("update cari_hareket set %1 where kayitno = :k and sirketkodu = :s").arg(assignment));
    qint64 changed = 0;
    for (qint64 k : keys) {
        q.bindAll(values);
        q.bind(QStringLiteral("k"), k);
        q.bind(QStringLiteral("s"), stored(company));
        q.execute();
        changed += q.rowsAffected();
    }
    unit.commit();
    return changed;
}

// The database copies the name within each row, so there is no value to bind. By the column map a
// name has at most 60 characters and a description 150, so the copy fits.
qint64 LedgerPosting::copyNameToDescription(const QString& company, const QList<qint64>& keys)
{
    return updateEach(company, keys, QStringLiteral("aciklama = cariunvan"), {});
}

// Changes the currency code only; the amounts are not converted.
qint64 LedgerPosting::setCurrency(const QString& company, const QList<qint64>& keys, const QVariant& currency)
{
    return updateEach(company, keys, QStringLiteral("parabirimi = :p"), {{QStringLiteral("p"), currency}});
}

// Writes both sides of each row, so a caller changing one has to pass the present value of the
// other. The running balances keep their old values until writeRunningBalances() is given new
// ones.
void LedgerPosting::setAmounts(const QString& company, const QList<RowAmounts>& rows)
{
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("update cari_hareket set borc = :b, alacak = :a where kayitno = :k and sirketkodu = :s"));
    for (const RowAmounts& r : rows) {
        q.bind(QStringLiteral("b"), r.borc);
        q.bind(QStringLiteral("a"), r.alacak);
        q.bind(QStringLiteral("k"), r.kayitno);
        q.bind(QStringLiteral("s"), stored(company));
        q.execute();
    }
    unit.commit();
}

// Skips balances not flagged as changed and returns the number of updates run: of 200 balances
// with 3 flagged, 3 are written and 3 is returned. The change date and user are left alone, as
// this is no edit of the posting.
int LedgerPosting::writeRunningBalances(const QList<RowBalance>& balances)
{
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("update cari_hareket set bakiye = :bakiye, d_bakiye = :d_bakiye, e_bakiye = :e_bakiye where "
                       "kayitno = :kayitno"));
    int written = 0;
    for (const RowBalance& b : balances) {
        if (!b.changed) continue;
        q.bind(QStringLiteral("bakiye"), b.bakiye);
        q.bind(QStringLiteral("d_bakiye"), b.dBakiye);
        q.bind(QStringLiteral("e_bakiye"), b.eBakiye);
        q.bind(QStringLiteral("kayitno"), b.kayitno);
        q.execute();
        ++written;
    }
    unit.commit();
    return written;
}

// The two updates are independent, so a row lacking both dates gets both and is counted in each
// figure. One row without either date and one without a due date give 1 and 2. The null tests
// leave dates already present untouched, and a second call finds nothing to fill.
std::pair<qint64, qint64> LedgerPosting::fillEmptyDates(const AccountRef& account, const QDate& today)
{
    const QVariantHash params{{QStringLiteral("today"), QDateTime(today, QTime(0, 0))},
                              {QStringLiteral("carikod"), stored(account.code)},
                              {QStringLiteral("sirketkodu"), stored(account.company)}};
    UnitOfWork unit(m_tr);
    const qint64 dates = Query::exec(m_db, m_tr,
                                     QStringLiteral("update cari_hareket set islemtarihi = :today "
                                                    "where carikod = :carikod and sirketkodu = :sirketkodu "
                                                    "and islemtarihi is null"),
                                     params);
    const qint64 dueDates = Query::exec(m_db, m_tr,
                                        QStringLiteral("update cari_hareket set vadetarihi = :today "
                                                       "where carikod = :carikod and sirketkodu = :sirketkodu "
                                                       "and vadetarihi is null"),
                                        params);
    unit.commit();
    return {dates, dueDates};
}

// Overwrites both columns on the account's rows in this company, whatever document they belong to,
// so the caller has to pass both values even when only one has changed.
qint64 LedgerPosting::setContact(const AccountRef& account, const QVariant& ozelkod2, const QVariant& satistemsilcisi)
{
    UnitOfWork unit(m_tr);
    const qint64 changed = Query::exec(m_db, m_tr,
                                       QStringLiteral("update cari_hareket set ozelkod2 = :o, satistemsilcisi = :t "
                                                      "where sirketkodu = :s and carikod = :c"),
                                       {{QStringLiteral("o"), ozelkod2},
                                        {QStringLiteral("t"), satistemsilcisi},
                                        {QStringLiteral("s"), stored(account.company)},
                                        {QStringLiteral("c"), account.code}});
    unit.commit();
    return changed;
}

// The opening text must stand both as movement kind and as document number for a row to go, which
// spares rows that merely share the movement kind. The parameter d is used twice and given once.
qint64 LedgerPosting::removeOpenings(const QString& company, const QString& opening)
{
    UnitOfWork unit(m_tr);
    const qint64 removed =
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from CARI_HAREKET where SIRKETKODU = :s and ISLEMTURU = :d and EVRAKNO = "
                                   ":d and EVRAKCINSI = 'CH'"),
                    {{QStringLiteral("s"), company}, {QStringLiteral("d"), opening}});
    unit.commit();
    return removed;
}

// Writes the given notes to the rows the link finds. An absent note leaves its column alone, which
// differs from a note given as empty. With just evrakdurumu and ozelkod1 given, the set list is
// "evrakdurumu = :n_evrakdurumu, ozelkod1 = :n_ozelkod1".
qint64 LedgerPosting::noteDocument(const DocumentLink& link, const RowNotes& notes)
{
    const QStringList refused = linkProblems(link);
    if (!refused.isEmpty()) throw LedgerPostingError(refused);
    // Fixed column names; every value is bound.
    QStringList assignments;
    QVariantHash values;
    for (const auto& [value, column] :
         {std::pair{&notes.evrakdurumu, "evrakdurumu"}, std::pair{&notes.ekaciklama, "ekaciklama"},
          std::pair{&notes.ozelkod1, "ozelkod1"}, std::pair{&notes.ozelkod2, "ozelkod2"},
          std::pair{&notes.muhasebekodu, "muhasebekodu"}}) {
        if (!value->has_value()) continue;
        const QString name = QString::fromLatin1(column);
        // The prefix n_ keeps the new values apart from the link's parameters. A link found by its
        // state binds :evrakdurumu for the old state while :n_evrakdurumu holds the new one, so
        // one statement can move a document between states.
        assignments << QStringLiteral("%1 = :n_%1").arg(name);
        values.insert(QStringLiteral("n_") + name, **value);
    }
    // Without a note there is no set list to make a statement of, so nothing is run.
    if (assignments.isEmpty()) return 0;
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("update cari_hareket set ") + assignments.join(QStringLiteral(", ")) +
              linkCondition(link));
    bindLink(q, link);
    for (auto it = values.cbegin(); it != values.cend(); ++it) q.bind(it.key(), it.value());
    q.execute();
    const qint64 changed = q.rowsAffected();
    unit.commit();
    return changed;
}

// Takes one account's rows out of a document and leaves its others. The link is held to the same
// conditions as in removeDocument(), and the result is 0 when the account has no row there.
qint64 LedgerPosting::removeAccountRows(const DocumentLink& link, const QString& carikod)
{
    QStringList refused = linkProblems(link);
    if (stored(link.kind).isEmpty() && link.state.isEmpty()) refused << QStringLiteral("Evrak Cinsi Boş Olamaz");
    if (!link.key) refused << QStringLiteral("Evrak Kayıt No Boş Olamaz");
    if (!refused.isEmpty()) throw LedgerPostingError(refused);
    UnitOfWork unit(m_tr);
    Query del(m_db, m_tr);
    del.prepare(QStringLiteral("delete from cari_hareket") + linkCondition(link) +
                QStringLiteral(" and carikod = :carikod"));
    bindLink(del, link);
    del.bind(QStringLiteral("carikod"), shell::sqlValue(carikod));
    del.execute();
    const qint64 removed = del.rowsAffected();
    unit.commit();
    return removed;
}

// The text in EKACIKLAMA has to match as a whole, so the document's other rows remain. Company,
// kind and text are bound as given and must already be in the form the rows hold.
qint64 LedgerPosting::removeNotedRows(const QString& company, const QString& kind, qint64 key,
                                      const QString& ekaciklama)
{
    UnitOfWork unit(m_tr);
    const qint64 removed =
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from CARI_HAREKET where SIRKETKODU = :s and EVRAKCINSI = :k and "
                                   "EVRAKKAYITNO = :n and EKACIKLAMA = :t"),
                    {{QStringLiteral("s"), company},
                     {QStringLiteral("k"), kind},
                     {QStringLiteral("n"), key},
                     {QStringLiteral("t"), ekaciklama}});
    unit.commit();
    return removed;
}

}  // namespace nor::accounts
