/*
 * Keeps the packing lines of a job in the table packinglist, where company, job key and module
 * together mark out one list. A line starts in memory from newLine(), passes through save(), which
 * derives its weights with recompute() before writing, and comes back through lines(). totals()
 * adds up the stored columns in SQL, so it relies on the derived values having been written by
 * save() or recomputeAll(). All the methods here that reach the database work on its default
 * transaction, except removeAll(), which runs in the caller's.
 */
#include "packinglines.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;

// recompute() compares the module with this text to decide whether the volume is derived; a list
// whose module differs in any character keeps the volume it has.
const QString PackingLines::kRoad = QStringLiteral("KARA");

namespace {

const QString kGenerator = QStringLiteral("AUTOINPACKINGLIST");

/// The numbers a new line starts at 0 (its gross weight of one package stays empty).
const char* const kZeroes[] = {"MIKTAR",   "KOLIICIADET", "TOPLAMKOLI",        "NETKG",
                               "TOPLAMKG", "UZUNLUK",     "GENISLIK",          "YUKSEKLIK",
                               "HACIM",    "KAPAGIRLIGI", "KAPTOPLAMAGIRLIGI", "BURUTTOPLAMAGIRLIGI"};

double n(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

}  // namespace

// Built once, on the first call, and shared by every read and write here. KAYITNO is named as the
// key and is not in the column list, which is why lines() fills the key in separately.
const columns::TableRecords& PackingLines::records()
{
    static const columns::TableRecords r(QStringLiteral("PACKINGLIST"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("CARIKOD", 20, "Cari Kod"),
                                             textColumn("CARIUNVAN", 60, "Cari Ünvan"),
                                             textColumn("ISRALIYENO", 20, "İrsaliye No"),
                                             textColumn("NERDENALINDI", 30, "Nereden"),
                                             textColumn("NEREYEVERILCEK", 30, "Nereye"),
                                             textColumn("MALINCINSI", 60, "Malın Cinsi"),
                                             numberColumn("MIKTAR", "Miktar"),
                                             numberColumn("KOLIICIADET", "Koli İçi Adet"),
                                             numberColumn("TOPLAMKOLI", "Toplam Koli"),
                                             numberColumn("NETKG", "Net Kg"),
                                             numberColumn("TOPLAMKG", "Toplam Kg"),
                                             numberColumn("UZUNLUK", "Uzunluk"),
                                             numberColumn("GENISLIK", "Genişlik"),
                                             numberColumn("YUKSEKLIK", "Yükseklik"),
                                             numberColumn("HACIM", "Hacim"),
                                             textColumn("KOLINO", 10, "Koli No"),
                                             numberColumn("POZISYONNO", "Pozisyon No"),
                                             textColumn("EVRAKKAYITNO", 10, "İş No"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             textColumn("KAYITMODULU", 10, "Modül"),
                                             numberColumn("KAPAGIRLIGI", "Kap Ağırlığı"),
                                             numberColumn("BURUTAGIRLIGI", "Bürüt Ağırlık"),
                                             numberColumn("KAPTOPLAMAGIRLIGI", "Kap Toplam Ağırlık"),
                                             numberColumn("BURUTTOPLAMAGIRLIGI", "Bürüt Toplam Ağırlık"),
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                         });
    return r;
}

PackingLines::PackingLines(Database& db, shell::LoginContext ctx, QString module)
    : m_db(db), m_ctx(std::move(ctx)), m_module(std::move(module))
{}

columns::ListStatement PackingLines::list(qint64 jobKey) const
{
    // EVRAKKAYITNO is a text column, so the job key is bound as its decimal text: job 125 looks
    // for "125". newLine() writes it in the same form, and the two must stay alike or new lines
    // would not be found.
    return {QStringLiteral("select * from packinglist where sirketkodu = :s and evrakkayitno = :j and kayitmodulu = "
                           ":m order by kayitno"),
            {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
             {QStringLiteral("j"), QString::number(jobKey)},
             {QStringLiteral("m"), m_module}}};
}

// Runs the very statement list() gives, so a caller that uses both sees the same rows in the same
// order. A job without lines gives an empty list.
QList<RecordValues> PackingLines::lines(qint64 jobKey) const
{
    const columns::ListStatement s = list(jobKey);
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(s.sql);
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it) q.bind(it.key(), it.value());
    q.execute();
    QList<RecordValues> out;
    while (q.next()) {
        RecordValues r = records().fromQuery(q);
        // save() and recomputeAll() depend on this key: save() takes a line whose key is 0 for a
        // new one and would insert it a second time.
        r.key = q.value(QStringLiteral("KAYITNO")).toLongLong();
        out << r;
    }
    return out;
}

// Nothing is written here; the line gets its number only when save() inserts it. The job key must
// be set at this point, because save() stamps the company and module again but not EVRAKKAYITNO.
RecordValues PackingLines::newLine(qint64 jobKey, const QDate& today) const
{
    RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    r.set(QStringLiteral("KAYITMODULU"), m_module);
    r.set(QStringLiteral("EVRAKKAYITNO"), QString::number(jobKey));
    for (const char* c : kZeroes) r.set(QString::fromLatin1(c), 0.0);
    return r;
}

// With MIKTAR 10, NETKG 5 and KAPAGIRLIGI 0.5, the net total becomes 50, the packaging total 5,
// the gross weight of one package 5.5 and the gross total 55. None of the inputs is changed, so
// running it again gives the same result.
void PackingLines::recompute(RecordValues& line) const
{
    const double quantity = n(line, "MIKTAR");
    line.set(QStringLiteral("TOPLAMKG"), n(line, "NETKG") * quantity);
    line.set(QStringLiteral("KAPTOPLAMAGIRLIGI"), n(line, "KAPAGIRLIGI") * quantity);
    const double gross = n(line, "NETKG") + n(line, "KAPAGIRLIGI");
    line.set(QStringLiteral("BURUTAGIRLIGI"), gross);
    line.set(QStringLiteral("BURUTTOPLAMAGIRLIGI"), gross * quantity);
    // A road list measures its packages in centimetres; an air list keeps its typed volume.
    if (m_module == kRoad)
        line.set(QStringLiteral("HACIM"), n(line, "UZUNLUK") * n(line, "YUKSEKLIK") * n(line, "GENISLIK") / 1000000.0);
}

// Works on its own copy of the line, so the caller's object gets neither the new key nor the
// recomputed weights; the key comes back as the result.
qint64 PackingLines::save(RecordValues line)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // Company and module are overwritten whatever the line carried, so it is stored under the list
    // this object serves.
    line.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    line.set(QStringLiteral("KAYITMODULU"), m_module);
    // A line is stored with the weights its quantity and weights make, as
    // "Düzenle" computes them: its totals never wait for that command.
    recompute(line);
    if (line.key == 0) {
        line.key = m_db.genId(tr, kGenerator);
        records().insert(m_db, tr, line.key, line);
    } else {
        records().update(m_db, tr, line, m_ctx.aktifsirketkodu);
    }
    unit.commit();
    return line.key;
}

void PackingLines::remove(qint64 lineKey)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The key has to match together with the company and module, so the key of a line in another
    // list deletes nothing.
    Query::exec(m_db, tr,
                QStringLiteral("delete from packinglist where kayitno = :k and sirketkodu = :s and kayitmodulu = :m"),
                {{QStringLiteral("k"), lineKey},
                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
                 {QStringLiteral("m"), m_module}});
    unit.commit();
}

// Every line is written back, changed or not, and one commit at the end covers them all.
void PackingLines::recomputeAll(qint64 jobKey)
{
    QList<RecordValues> all = lines(jobKey);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    for (RecordValues& line : all) {
        recompute(line);
        records().update(m_db, tr, line, m_ctx.aktifsirketkodu);
    }
    unit.commit();
}

PackingTotals PackingLines::totals(qint64 jobKey) const
{
    Query q(m_db, m_db.defaultTransaction());
    // The results are read by position below, so the order of the sums must match the indexes 0 to
    // 5.
    q.prepare(QStringLiteral(
        "select sum(miktar), sum(toplamkoli), sum(toplamkg), sum(hacim), sum(buruttoplamagirligi), "
        "sum(kaptoplamagirligi) from packinglist where sirketkodu = :s and evrakkayitno = :j and kayitmodulu = :m"));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.bind(QStringLiteral("j"), QString::number(jobKey));
    q.bind(QStringLiteral("m"), m_module);
    q.execute();
    PackingTotals t;
    // An aggregate without grouping returns one row even when no line matches, so an empty job
    // goes on to the reads below.
    if (!q.next()) return t;
    // A sum over no lines is NULL, which counts as 0.
    t.quantity = q.value(0).toDouble();
    t.parcels = q.value(1).toDouble();
    t.net = q.value(2).toDouble();
    t.volume = q.value(3).toDouble();
    t.gross = q.value(4).toDouble();
    t.tare = q.value(5).toDouble();
    return t;
}

// There is no commit here, unlike in remove(): the deletion takes effect with the caller's
// transaction, together with whatever else is done in it.
void PackingLines::removeAll(Transaction& tr, qint64 jobKey)
{
    Query::exec(
        m_db, tr,
        QStringLiteral("delete from packinglist where sirketkodu = :s and evrakkayitno = :j and kayitmodulu = :m"),
        {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
         {QStringLiteral("j"), QString::number(jobKey)},
         {QStringLiteral("m"), m_module}});
}

}  // namespace nor::transport
