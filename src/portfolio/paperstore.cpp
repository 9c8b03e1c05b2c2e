/*
 * Turns rows of `CEKLER` and `SENETLER` into Paper objects and back, and builds the statements
 * that read, list, write, lock and delete them. One static column list per table drives this work:
 * columnsOf() picks it by type, and the same list then serves reading, binding, statement text,
 * widths and limit checks. `KAYITNO` and `SIRKETKODU` stand outside the lists, because they select
 * the row, so they are read and bound by hand. Statements run in the transaction given to the
 * constructor; write() and lockAll() also open a unit of work on it. list() and single() build
 * text and parameters but run nothing.
 */
#include "paperstore.h"

#include "changedcolumns.h"
#include "database.h"
#include "dberror.h"
#include "query.h"
#include "storedtext.h"
#include "unitofwork.h"

#include <algorithm>

namespace nor::portfolio {
namespace {

using P = Paper;

// The order of the entries is part of the contract: update() matches values, column names and
// stored values by position, and all three come from this one list. A field without an entry here
// is neither read nor written for a cheque; after a read it keeps Paper's default.
const columns::RowColumns<P>& chequeColumns()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const columns::RowColumns<P> c{
        {
            {"GIRISCARIKODU", &P::giriscarikodu, 15},
            {"GIRISCARIUNVAN", &P::giriscariunvan, 60},
            {"KENDICIRO", &P::kendiciro, 5},
            {"BORCLUSU", &P::borclusu, 25},
            {"BANKA", &P::banka, 20},
            {"SUBE", &P::sube, 20},
            {"HESAPNO", &P::hesapno, 25},
            {"CEKNO", &P::cekno, 25},
            {"CIKISCARIKODU", &P::cikiscarikodu, 15},
            {"CIKISCARIUNVAN", &P::cikiscariunvan, 60},
            {"ACIKLAMA", &P::aciklama, 40},
            {"OZELKOD1", &P::ozelkod1, 25},
            {"CEKTURU", &P::tur, 10},
            {"CIKISTURU", &P::cikisturu, 10},
            {"CEKDURUMU", &P::cekdurumu, 10},
            {"ODEMEDURUMU", &P::odemedurumu, 10},
            {"PARABIRIMI", &P::parabirimi, 5},
            {"GIRISPARABIRIMI", &P::girisparabirimi, 5},
            {"CIKISPARABIRIMI", &P::cikisparabirimi, 5},
            {"MUHASEBEKODU", &P::muhasebekodu, 15},
            {"MUHASEBEKODU2", &P::muhasebekodu2, 15},
            {"TCKIMLIKNO", &P::tckimlikno, 20},
            {"BIRONCEKICIRO", &P::bironcekiciro, 20},
            {"BIRONCEKICEKDURUMU", &P::oncekiDurum, 25},
            {"KULLANICI", &P::kullanici, 10},
            {"KILIT", &P::kilit, 1},
            {"CEPTEL", &P::ceptel, 15},
            {"CEKEVRAKNO", &P::linkEvrakno, 10},
            {"CEKEVRAKTURU", &P::linkEvrakturu, 10},
            {"SATISTEMSILCISI", &P::satistemsilcisi, 20},
            {"CIKISACIKLAMA", &P::cikisaciklama, 50},
        },
        {
            {"VADELITUTAR", &P::vadelitutar},
            {"TUTAR", &P::tutar},
            {"GIRISDOVIZTUTARI", &P::girisdoviztutari},
            {"GIRISDOVIZKURU", &P::girisdovizkuru},
            {"CIKISDOVIZTUTARI", &P::cikisdoviztutari},
            {"CIKISDOVIZKURU", &P::cikisdovizkuru},
        },
        {
            {"CEKKAYITNO", &P::linkKayitno},
            {"USDKURU", &P::usdkuru},
            {"EUROKURU", &P::eurokuru},
            {"DOLARTUTARI", &P::dolartutari},
            {"EUROTUTARI", &P::eurotutari},
            {"TLTUTARI", &P::tltutari},
        },
        {
            {"ISLEMTARIHI", &P::islemtarihi},
            {"TARIHI", &P::tarihi},
            {"CIKISTARIHI", &P::cikistarihi},
            {"DEGISTIRMETARIHI", &P::degistirmetarihi},
            {"DURUMTARIHI", &P::durumtarihi},
        },
    };
    return c;
}

// Several Paper fields are shared with the cheque list under another column name: `SENETTURU` and
// `CEKTURU` both fill `tur`, `SENETKAYITNO` and `CEKKAYITNO` both fill `linkKayitno`.
// Part-payment, collector and guarantor columns exist here alone, while bank, branch and cheque
// number have no entry and are dropped when a note is written.
const columns::RowColumns<P>& noteColumns()
{
    static const columns::RowColumns<P> c{
        {
            {"GIRISCARIKODU", &P::giriscarikodu, 15},
            {"GIRISCARIUNVAN", &P::giriscariunvan, 60},
            {"BORCLUSU", &P::borclusu, 25},
            {"CIKISCARIKODU", &P::cikiscarikodu, 15},
            {"CIKISCARIUNVAN", &P::cikiscariunvan, 60},
            {"ACIKLAMA", &P::aciklama, 40},
            {"OZELKOD1", &P::ozelkod1, 25},
            {"SENETTURU", &P::tur, 10},
            {"CIKISTURU", &P::cikisturu, 10},
            {"ODEMEDURUMU", &P::odemedurumu, 10},
            {"PARABIRIMI", &P::parabirimi, 5},
            {"GIRISPARABIRIMI", &P::girisparabirimi, 5},
            {"CIKISPARABIRIMI", &P::cikisparabirimi, 5},
            {"MUHASEBEKODU", &P::muhasebekodu, 15},
            {"MUHASEBEKODU2", &P::muhasebekodu2, 15},
            {"TEL", &P::tel, 15},
            {"ADRES", &P::adres, 80},
            {"SENETSAYISI", &P::senetsayisi, 10},
            {"TAHSILDAR", &P::tahsildar, 25},
            {"TCKIMLIKNO", &P::tckimlikno, 20},
            {"KEFILADI", &P::kefiladi, 20},
            {"BIRONCEKISENETDURUMU", &P::oncekiDurum, 25},
            {"KULLANICI", &P::kullanici, 10},
            {"KILIT", &P::kilit, 1},
            {"CEPTEL", &P::ceptel, 15},
            {"SENETEVRAKNO", &P::linkEvrakno, 10},
            {"SENETEVRAKTURU", &P::linkEvrakturu, 10},
            {"SATISTEMSILCISI", &P::satistemsilcisi, 20},
            {"SENETNO", &P::senetno, 15},
            {"CIKISACIKLAMA", &P::cikisaciklama, 50},
        },
        {
            {"VADELITUTAR", &P::vadelitutar},
            {"TUTAR", &P::tutar},
            {"GIRISDOVIZTUTARI", &P::girisdoviztutari},
            {"GIRISDOVIZKURU", &P::girisdovizkuru},
            {"CIKISDOVIZTUTARI", &P::cikisdoviztutari},
            {"CIKISDOVIZKURU", &P::cikisdovizkuru},
            {"ESKISENETTUTARI", &P::eskisenettutari},
            {"KALANSENETTUTARI", &P::kalansenettutari},
        },
        {
            {"SENETKAYITNO", &P::linkKayitno},
            {"USDKURU", &P::usdkuru},
            {"EUROKURU", &P::eurokuru},
            {"DOLARTUTARI", &P::dolartutari},
            {"EUROTUTARI", &P::eurotutari},
            {"TLTUTARI", &P::tltutari},
        },
        {
            {"ISLEMTARIHI", &P::islemtarihi},
            {"TARIHI", &P::tarihi},
            {"CIKISTARIHI", &P::cikistarihi},
            {"DEGISTIRMETARIHI", &P::degistirmetarihi},
            {"DURUMTARIHI", &P::durumtarihi},
            {"KISMIODEMETARIHI", &P::kismiodemetarihi},
        },
    };
    return c;
}

// Every type other than Cheque gets the note list, the same split that table() and newKey() make;
// the three have to agree, or a row would be bound to the wrong table.
const columns::RowColumns<P>& columnsOf(PaperType type)
{
    return type == PaperType::Cheque ? chequeColumns() : noteColumns();
}

}  // namespace

// The database and the transaction are held by reference, so both must outlive the store.
PaperStore::PaperStore(Database& db, Transaction& tr, PaperType type) : m_db(db), m_tr(tr), m_type(type) {}

// A table name cannot be bound as a parameter, so callers put this result straight into the
// statement text. Just these two fixed names can come out.
QString PaperStore::table(PaperType type)
{
    return type == PaperType::Cheque ? QStringLiteral("CEKLER") : QStringLiteral("SENETLER");
}

// Each table has its own generator, so a cheque and a note may carry the same number. A key
// identifies a paper only together with its type and company.
qint64 PaperStore::newKey()
{
    return m_db.genId(
        m_tr, m_type == PaperType::Cheque ? QStringLiteral("AUTOINCCEKLER") : QStringLiteral("AUTOINCSENETLER"));
}

namespace {

// Looks each column up by name, which suits a single row; readMany() uses PaperReader to do the
// lookups once. The query must already stand on a row.
Paper paperOf(const Query& q, PaperType type)
{
    Paper p;
    p.type = type;
    columnsOf(type).read(q, p);
    p.kayitno = q.value(QStringLiteral("KAYITNO")).toLongLong();
    p.sirketkodu = q.value(QStringLiteral("SIRKETKODU")).toString();
    return p;
}

/// paperOf() for many rows of one statement: the columns' positions looked up once.
struct PaperReader {
    PaperType type;
    QList<int> positions;  // of columnsOf(type).names()
    // -1 means that the result has no such column; read() then falls back to paperOf().
    int key = -1;
    int company = -1;

    // The query must be prepared before this runs, because the positions come from its result
    // columns. They stay right for every later execution of the same statement, so readMany()
    // makes one reader for all its batches.
    PaperReader(const Query& q, PaperType t)
        : type(t),
          positions(columns::positionsIn(columnsOf(t), q)),
          key(q.fieldIndex(QStringLiteral("KAYITNO"))),
          company(q.fieldIndex(QStringLiteral("SIRKETKODU")))
    {}

    [[nodiscard]] Paper read(const Query& q) const
    {
        // Without both positions the row is read by name instead, which gives the same Paper at a
        // higher cost.
        if (key < 0 || company < 0) return paperOf(q, type);
        Paper p;
        p.type = type;
        columns::readAt(columnsOf(type), q, p, positions);
        p.kayitno = q.value(key).toLongLong();
        p.sirketkodu = q.value(company).toString();
        return p;
    }
};

}  // namespace

// The company is part of the condition, so a key that belongs to another company gives nullopt,
// just like a key that does not exist.
std::optional<Paper> PaperStore::read(const QString& company, qint64 kayitno)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from %1 where kayitno = :k and sirketkodu = :s").arg(table(m_type)));
    q.bind(QStringLiteral("k"), kayitno);
    // The company passes through storedText() here as it does in bindRow(), so it is compared in
    // the form in which it was written.
    q.bind(QStringLiteral("s"), storedText(company));
    q.execute();
    if (!q.next()) return std::nullopt;
    return paperOf(q, m_type);
}

// Runs one prepared statement per batch of 50 keys. 120 keys take three runs; an empty list takes
// none and returns an empty hash. A key given twice yields one entry, and the hash keeps no order,
// so callers that need the order of `keys` must walk that list themselves.
QHash<qint64, Paper> PaperStore::readMany(const QString& company, const QList<qint64>& keys,
                                          QHash<qint64, QVariantList>* stored)
{
    QHash<qint64, Paper> out;
    // A fixed number of keys a statement, the last one repeated to fill it: one kept statement serves every batch.
    constexpr qsizetype kChunk = 50;
    // Gives the placeholders :k0 to :k49, the names bound in the loop below.
    QStringList marks;
    for (qsizetype i = 0; i < kChunk; ++i) marks << QStringLiteral(":k%1").arg(i);
    Query q(m_db, m_tr);
    // The company is compared outside its index, so the plan walks the key's index.
    q.prepare(QStringLiteral("select * from %1 where kayitno in (%2) and sirketkodu || '' = :s")
                  .arg(table(m_type), marks.join(QStringLiteral(", "))));
    // The stored values are those of the written columns, which are the columns read.
    const PaperReader reader(q, m_type);
    for (qsizetype from = 0; from < keys.size(); from += kChunk) {
        // All 50 marks need a value in each run. With 120 keys the last run starts at 100: i from
        // 0 to 19 binds keys 100 to 119, and i from 20 to 49 is held at index 119. The repeats add
        // no rows, since an "in" list matches a row once.
        for (qsizetype i = 0; i < kChunk; ++i)
            q.bind(QStringLiteral("k%1").arg(i), keys.at(std::min(from + i, keys.size() - 1)));
        q.bind(QStringLiteral("s"), storedText(company));
        q.execute();
        while (q.next()) {
            Paper p = reader.read(q);
            // Taken at the reader's positions, so the values lie in the order of the column list,
            // which is the order update() compares them in.
            if (stored) stored->insert(p.kayitno, columns::storedValues(q, reader.positions));
            out.insert(p.kayitno, p);
        }
        // Ends this batch's result so that the same statement can be bound and run again.
        q.close();
    }
    return out;
}

// With `stored`, the list must come from readMany() for this same paper; a list from another row
// would make changed columns look unchanged. When nothing differs the method returns before it
// touches the database, so in that case it does not notice a deleted row. Otherwise both ways
// demand exactly one affected row and throw DbError if not.
void PaperStore::update(const Paper& paper, const QVariantList* stored)
{
    const columns::RowColumns<P>& c = columnsOf(m_type);
    if (stored) {
        // Index 0 is the cheque list and index 1 the note list, here and in `statements` below.
        static const QStringList names[] = {columnsOf(PaperType::Cheque).names(), columnsOf(PaperType::Note).names()};
        const QVariantList values = c.values(paper);
        const QList<int> changed = columns::changedPositions(*stored, values);
        // A row that already holds every value is left as it is.
        if (changed.isEmpty()) return;
        Query q(m_db, m_tr);
        q.prepare(columns::partialUpdate(table(m_type), names[m_type == PaperType::Cheque ? 0 : 1], changed,
                                         QStringLiteral("kayitno = ? and sirketkodu = ?")));
        // The statement has unnamed marks, so the binding order must follow its text: the changed
        // columns first, then the key, then the company. With two changed columns their values go
        // to 0 and 1, the key to 2 and the company to 3.
        int at = 0;
        for (const int i : changed) q.bind(at++, values.at(i));
        q.bind(at++, paper.kayitno);
        q.bind(at, storedText(paper.sirketkodu));
        q.execute();
        // Zero rows means that the paper was deleted or belongs to another company; the exception
        // keeps the caller from taking the write as done.
        if (q.rowsAffected() != 1) throw DbError(QStringLiteral("Kayıt Bulunamadı: %1").arg(paper.kayitno));
        return;
    }
    // The statement text of each kind is built once.
    static const QString statements[] = {
        columnsOf(PaperType::Cheque)
            .updateStatement(table(PaperType::Cheque),
                             QStringLiteral("kayitno = :KAYITNO and sirketkodu = :SIRKETKODU")),
        columnsOf(PaperType::Note)
            .updateStatement(table(PaperType::Note),
                             QStringLiteral("kayitno = :KAYITNO and sirketkodu = :SIRKETKODU"))};
    Query q(m_db, m_tr);
    q.prepare(statements[m_type == PaperType::Cheque ? 0 : 1]);
    q.bind(QStringLiteral("KAYITNO"), paper.kayitno);
    q.bind(QStringLiteral("SIRKETKODU"), storedText(paper.sirketkodu));
    // Binds every column of the list, so this way also writes values that did not change.
    c.bind(q, paper);
    q.execute();
    if (q.rowsAffected() != 1) throw DbError(QStringLiteral("Kayıt Bulunamadı: %1").arg(paper.kayitno));
}

// Reads first to choose between update and insert. Key 0 inserts under a new key; a key that is
// given but not stored inserts under that key; a stored key updates its row.
qint64 PaperStore::write(Paper& paper)
{
    // The store's type wins over the paper's, so that the column list and the table belong
    // together.
    paper.type = m_type;
    const columns::RowColumns<P>& c = columnsOf(m_type);
    // Covers the look-up, the key and the write. An exception on the way leaves before commit().
    UnitOfWork unit(m_tr);
    const bool stored = paper.kayitno != 0 && read(paper.sirketkodu, paper.kayitno).has_value();
    Query q(m_db, m_tr);
    if (stored) {
        q.prepare(c.updateStatement(table(m_type), QStringLiteral("kayitno = :KAYITNO and sirketkodu = :SIRKETKODU")));
    } else {
        // The key goes into the paper itself before the binding, which is how the caller gets to
        // see it.
        if (paper.kayitno == 0) paper.kayitno = newKey();
        q.prepare(insertStatement());
    }
    bindRow(q, paper);
    q.execute();
    unit.commit();
    return paper.kayitno;
}

// The column list writes the insert with `KAYITNO` as its one extra column, and the two
// replacements add the company behind it: "(KAYITNO, GIRISCARIKODU" becomes "(KAYITNO, SIRKETKODU,
// GIRISCARIKODU", and the values follow suit. The colon keeps the two patterns apart. Both depend
// on the exact bracket, comma and space that insertStatement() of the list produces.
QString PaperStore::insertStatement() const
{
    QString insert = columnsOf(m_type).insertStatement(table(m_type), QStringLiteral("KAYITNO"));
    return insert.replace(QStringLiteral("(KAYITNO, "), QStringLiteral("(KAYITNO, SIRKETKODU, "))
        .replace(QStringLiteral("(:KAYITNO, "), QStringLiteral("(:KAYITNO, :SIRKETKODU, "));
}

// Serves the insert and the full update alike, since both name their parameters after the columns.
// The key must be set before the call; no key is drawn here.
void PaperStore::bindRow(Query& q, Paper& paper) const
{
    paper.type = m_type;
    q.bind(QStringLiteral("KAYITNO"), paper.kayitno);
    q.bind(QStringLiteral("SIRKETKODU"), storedText(paper.sirketkodu));
    columnsOf(m_type).bind(q, paper);
}

qint64 PaperStore::remove(const QString& company, qint64 kayitno)
{
    return Query::exec(m_db, m_tr,
                       QStringLiteral("delete from %1 where kayitno = :k and sirketkodu = :s").arg(table(m_type)),
                       {{QStringLiteral("k"), kayitno}, {QStringLiteral("s"), storedText(company)}});
}

// In SQL a comparison with NULL is not true, so `kilit <> 'E'` alone would pass over papers
// without a lock value; hence the separate null test. Rows already locked are left out, which
// keeps them out of the count.
qint64 PaperStore::lockAll(const QString& company)
{
    UnitOfWork work(m_tr);
    const qint64 n = Query::exec(
        m_db, m_tr,
        QStringLiteral("update %1 set kilit = 'E' where sirketkodu = :s and (kilit is null or kilit <> 'E')")
            .arg(table(m_type)),
        {{QStringLiteral("s"), storedText(company)}});
    work.commit();
    return n;
}

// Asks `CEKLER` whatever type the store was made for. The paper's own key is excluded, so saving a
// stored cheque again does not count itself; a new paper's key of 0 excludes no row that write()
// numbered.
qint64 PaperStore::identicalCheques(const Paper& p)
{
    // Every compared value is bound; a NULL column never equals a bound value,
    // so an empty field is compared as "is null" instead.
    const QList<QPair<QString, QVariant>> fields{
        {QStringLiteral("giriscarikodu"), storedText(p.giriscarikodu)},
        {QStringLiteral("cekturu"), storedText(p.tur)},
        {QStringLiteral("sube"), storedText(p.sube)},
        {QStringLiteral("banka"), storedText(p.banka)},
        {QStringLiteral("hesapno"), storedText(p.hesapno)},
        {QStringLiteral("cekno"), storedText(p.cekno)},
    };
    QString sql = QStringLiteral("select count(*) from cekler where sirketkodu = :sirketkodu and kayitno <> :kayitno");
    QVariantHash params{{QStringLiteral("sirketkodu"), storedText(p.sirketkodu)},
                        {QStringLiteral("kayitno"), p.kayitno}};
    // Like the text fields below, a paper without a due date is compared with "is null", so two
    // cheques that both lack the date still match.
    if (p.tarihi.isValid()) {
        sql += QStringLiteral(" and tarihi = :tarihi");
        params.insert(QStringLiteral("tarihi"), p.tarihi);
    } else {
        sql += QStringLiteral(" and tarihi is null");
    }
    for (const auto& [column, value] : fields) {
        if (value.isNull()) {
            sql += QStringLiteral(" and %1 is null").arg(column);
        } else {
            // The column name serves as the parameter name too. A cheque with number 123 and no
            // branch adds "sube is null" and "cekno = :cekno", and binds 123.
            sql += QStringLiteral(" and %1 = :%1").arg(column);
            params.insert(column, value);
        }
    }
    return Query::scalar(m_db, m_tr, sql, params).toLongLong();
}

// Each optional filter adds its condition and its parameter together, so the text has no unbound
// name. Left at their defaults, the filters add nothing and the whole company is listed.
columns::ListStatement PaperStore::list(PaperType type, const QString& company, const QString& ownUser,
                                        const QDate& today, const QString& carikod, const PaperSource& source)
{
    columns::ListStatement s;
    QString where = QStringLiteral(" where sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), storedText(company));
    if (!ownUser.isEmpty()) {
        where += QStringLiteral(" and kullanici = :kullanici");
        s.params.insert(QStringLiteral("kullanici"), storedText(ownUser));
    }
    if (today.isValid()) {
        where += QStringLiteral(" and islemtarihi >= :gun and islemtarihi < :ertesi");
        // The day is a half-open range: for 5 March it runs from 5 March 00:00 up to but not
        // including 6 March 00:00, so a paper with a time of day counts as well.
        s.params.insert(QStringLiteral("gun"), QDateTime(today, QTime(0, 0)));
        s.params.insert(QStringLiteral("ertesi"), QDateTime(today.addDays(1), QTime(0, 0)));
    }
    if (!carikod.isEmpty()) {
        where += QStringLiteral(" and giriscarikodu = :carikod");
        s.params.insert(QStringLiteral("carikod"), storedText(carikod));
    }
    // The kind is compared along with the key, because documents of different kinds may share a
    // number.
    if (source.key > 0) {
        where += type == PaperType::Cheque
                     ? QStringLiteral(" and cekkayitno = :kaynak and cekevrakturu = :kaynakturu")
                     : QStringLiteral(" and senetkayitno = :kaynak and senetevrakturu = :kaynakturu");
        s.params.insert(QStringLiteral("kaynak"), source.key);
        s.params.insert(QStringLiteral("kaynakturu"), storedText(source.kind));
    }
    // single() looks for the text " order by" in this statement, so the wording must stay as it
    // is.
    s.sql = QStringLiteral("select * from ") + table(type) + where + QStringLiteral(" order by kayitno desc");
    return s;
}

// Puts the key's condition in front of the ordering. Day, account and source are left at their
// defaults, so a paper outside the narrowed list is still found, while the limit to the user's own
// papers stays in force. All values are bound, so none of them can bring a second " order by" into
// the text.
columns::ListStatement PaperStore::single(PaperType type, const QString& company, const QString& ownUser,
                                          qint64 kayitno)
{
    columns::ListStatement s = list(type, company, ownUser);
    s.sql.replace(QStringLiteral(" order by"), QStringLiteral(" and kayitno = :kayitno order by"));
    s.params.insert(QStringLiteral("kayitno"), kayitno);
    return s;
}

columns::ColumnList PaperStore::columnWidths(PaperType type)
{
    return columnsOf(type).widths(table(type));
}

// Goes by the paper's own type and not by a store's, so `type` must be set before the call.
QList<columns::LimitProblem> PaperStore::limitProblems(const Paper& paper)
{
    return columnsOf(paper.type).limitFailures(paper);
}

}  // namespace nor::portfolio
