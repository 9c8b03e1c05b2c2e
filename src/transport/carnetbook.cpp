/*
 * Keeps the carnet register of the logged-in company in NAKLIYEKARNE, from key and default values
 * through checks, saving and deletion to renumbering and assignment to a position. A new carnet
 * takes nextKey(), then newRecord(), then save(), which refuses bad input before it writes. The
 * writing methods work on the database's default transaction inside a UnitOfWork and commit as
 * their last step, so an early return leaves without committing. The assign() overload that takes
 * a transaction leaves the commit to its caller. The company code of the login context limits the
 * lists, reads, updates and deletions.
 */
#include "carnetbook.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::dateColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// The texts of refusals go out through RecordOutcome::refused() together with the column at fault,
// here KARNENO.
const QString CarnetBook::kNoNumber = QStringLiteral("Karne No Boş Olamaz");
const QString CarnetBook::kNoPlace = QStringLiteral("Konumu Boş Olamaz");
const QString CarnetBook::kNoReceived = QStringLiteral("Alındığı Tarih Boş Olamaz");
const QString CarnetBook::kNoVolet = QStringLiteral("Volet Boş Olamaz");
const QString CarnetBook::kNumberUsed = QStringLiteral("Bu Karne No İle Kayıt Var Farklı Bir Karne No Kullanınız");
const QString CarnetBook::kRenumberUsed =
    QStringLiteral("Bu  No ile Kayıtlı Karne Var. Karne No Değiştirirken Lütfen Farklı Bir No Kullanınız");
const QString CarnetBook::kRenumbered = QStringLiteral("Karne No Değiştirme İşlemi Tamamlandı");
// Both a choice offered by vocabulary() for KARNEDURUMU and the state assign() writes, so the two
// cannot drift apart.
const QString CarnetBook::kOnPosition = QStringLiteral("POZISYONDA");
const QString CarnetBook::kCopied = QStringLiteral(
    "Kaydın Kopyası Oluşturuldu. Karne Numarasını Değiştirmeyi Unutmayınız.Sonrasında Kaydete Basarak İşlemi "
    "Tamamlayınız");

namespace {

const QString kGenerator = QStringLiteral("AUTOINCNAKLIYEKARNE");

// Midnight of the day, so the dates set by this class carry no time of day.
QDateTime day(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

CarnetBook::CarnetBook(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// Built on the first call and shared afterwards by save(), read() and the carnet picker, which
// takes its captions from here. KAYITNO is passed as the key and is not among the columns, so a
// lookup by that name finds none. The widths of KARNENO, PLAKA, POZISYONNO and KONUMU reappear as
// numbers in the sqlValue() calls below; change them together.
const columns::TableRecords& CarnetBook::records()
{
    static const columns::TableRecords r(QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("SIRANO", 10, "Sıra No"),
                                             textColumn("KARNENO", 10, "Karne No"),
                                             textColumn("KONUMU", 8, "Konumu"),
                                             textColumn("PLAKA", 35, "Plaka"),
                                             dateColumn("ALINDIGITARIH", "Alındığı Tarih"),
                                             dateColumn("IADETARIHI", "İade Tarihi"),
                                             textColumn("IADENO", 10, "İade No"),
                                             textColumn("VOLET", 4, "Volet"),
                                             textColumn("ACIKLAMA", 120, "Açıklama"),
                                             textColumn("KARNEDURUMU", 10, "Karne Durumu"),
                                             textColumn("POZISYONNO", 25, "Pozisyon No"),
                                         });
    return r;
}

// The empty first item of KARNEDURUMU lets a carnet have no state. A column without a fixed list
// gives an empty list.
QStringList CarnetBook::vocabulary(const QString& column)
{
    if (column == QLatin1String("KONUMU"))
        return {QStringLiteral("IMPORT"), QStringLiteral("EXPORT"), QStringLiteral("BOŞ")};
    if (column == QLatin1String("KARNEDURUMU"))
        return {QString(), QStringLiteral("BEKLEMEDE"), kOnPosition, QStringLiteral("IADE")};
    return {};
}

columns::ListStatement CarnetBook::list() const
{
    return {QStringLiteral("select * from nakliyekarne where sirketkodu = :s order by kayitno"),
            {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}};
}

// Draws the number from the generator before any row exists; save() later inserts under the key
// the record carries.
qint64 CarnetBook::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), kGenerator);
}

// Fills the values in memory and writes nothing. SIRANO is a text column, so the running number is
// stored as text: with 12 rows listed the new carnet gets "13". VOLET and KARNENO stay unset, and
// save() refuses the record until both are filled in.
RecordValues CarnetBook::newRecord(qint64 key, int rowsListed, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("SIRANO"), QString::number(rowsListed + 1));
    r.set(QStringLiteral("ALINDIGITARIH"), day(today));
    r.set(QStringLiteral("KAYITTARIHI"), day(today));
    r.set(QStringLiteral("KONUMU"), QStringLiteral("BOŞ"));
    return r;
}

// Checks the required values first, in the order number, place, received date, volet, and reports
// the first that fails. It works on a copy, so the caller's record keeps its values. A new carnet
// is inserted under its own key; a changed one is updated within the company, and an update that
// touches no row returns nothing() without a commit.
RecordOutcome CarnetBook::save(const RecordValues& given, bool isNew, const QDate& today)
{
    RecordValues carnet = given;
    // Text made only of blanks counts as empty.
    const auto empty = [&](const char* c) { return carnet.text(QString::fromLatin1(c)).trimmed().isEmpty(); };
    if (empty("KARNENO")) return RecordOutcome::refused(kNoNumber, QStringLiteral("KARNENO"));
    if (empty("KONUMU")) return RecordOutcome::refused(kNoPlace, QStringLiteral("KONUMU"));
    // Three cases are refused: no value at all, a null one, and one that does not convert to a
    // valid date and time.
    const QVariant received = carnet.values.value(QStringLiteral("ALINDIGITARIH"));
    if (!received.isValid() || received.isNull() || !received.toDateTime().isValid())
        return RecordOutcome::refused(kNoReceived, QStringLiteral("ALINDIGITARIH"));
    if (empty("VOLET")) return RecordOutcome::refused(kNoVolet, QStringLiteral("VOLET"));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // Overwrites whatever company the caller passed, so a record cannot be saved under another
    // one.
    carnet.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    if (isNew) {
        // A carnet number is the customs' own: no two carnets share one, whichever company holds them.
        Query q(m_db, tr);
        q.prepare(QStringLiteral("select count(*) from nakliyekarne where karneno = :n"));
        // The number is bound with the width of KARNENO. The count runs in the same transaction as
        // the insert that follows it.
        q.bind(QStringLiteral("n"), shell::sqlValue(carnet.text(QStringLiteral("KARNENO")), 10));
        q.execute();
        if (q.next() && q.value(0).toLongLong() > 0)
            return RecordOutcome::refused(kNumberUsed, QStringLiteral("KARNENO"));
        records().insert(m_db, tr, carnet.key, carnet);
    } else {
        carnet.set(QStringLiteral("DEGISTIRMETARIHI"), day(today));
        if (records().update(m_db, tr, carnet, m_ctx.aktifsirketkodu) == 0) return RecordOutcome::nothing();
    }
    unit.commit();
    return RecordOutcome::ok({}, carnet.key);
}

// The company condition keeps a key that belongs to another company from deleting its row.
RecordOutcome CarnetBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query::exec(m_db, tr, QStringLiteral("delete from nakliyekarne where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Moves a carnet to a new number together with the jobs that name the old one. It reads the carnet
// first, because its present number is what the jobs are searched by. Entering the number the
// carnet already has is refused too: keyOf() then finds the carnet itself and returns its key, not
// 0.
RecordOutcome CarnetBook::renumber(qint64 key, const QString& newNumber)
{
    const QString number = newNumber.trimmed();
    if (number.isEmpty()) return RecordOutcome::refused(kNoNumber, QStringLiteral("KARNENO"));
    const RecordValues carnet = read(key);
    if (carnet.key == 0) return RecordOutcome::nothing();
    const QString old = carnet.text(QStringLiteral("KARNENO")).trimmed();
    if (keyOf(number) != 0) return RecordOutcome::refused(kRenumberUsed, QStringLiteral("KARNENO"));
    // One set of values serves the three job updates; the carnet's own update takes its number and
    // company from here, so jobs and carnet receive the identical value.
    const QVariantHash params{{QStringLiteral("n"), shell::sqlValue(number, 10)},
                              {QStringLiteral("o"), shell::sqlValue(old, 10)},
                              {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // A job can name a carnet in three columns, and each is updated on its own, so a job with the
    // old number in one column keeps its other two. The column name is put into the text because a
    // name cannot be bound; it comes from this fixed list only. These updates and the carnet's
    // share one commit, otherwise jobs could point to a number no longer in the register.
    for (const char* column : {"IMPORTKARNENO", "EXPORTKARNENO", "EKKARNENO"})
        Query::exec(m_db, tr,
                    QStringLiteral("update nakliye set %1 = :n where sirketkodu = :s and %1 = :o")
                        .arg(QString::fromLatin1(column)),
                    params);
    Query::exec(m_db, tr, QStringLiteral("update nakliyekarne set karneno = :n where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("n"), params.value(QStringLiteral("n"))},
                 {QStringLiteral("k"), key},
                 {QStringLiteral("s"), params.value(QStringLiteral("s"))}});
    unit.commit();
    return RecordOutcome::ok(kRenumbered, key);
}

// A key that is not found, or belongs to another company, gives a default record, which renumber()
// recognises by its key of 0.
RecordValues CarnetBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from nakliyekarne where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    if (!q.next()) return {};
    RecordValues r = records().fromQuery(q);
    // Set from the argument, since the key is not one of the columns of records().
    r.key = key;
    return r;
}

// Searches the company's own carnets only, unlike the count in save(), which covers all companies.
qint64 CarnetBook::keyOf(const QString& number) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select kayitno from nakliyekarne where karneno = :n and sirketkodu = :s"));
    q.bind(QStringLiteral("n"), shell::sqlValue(number.trimmed(), 10));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    return q.next() ? q.value(0).toLongLong() : 0;
}

// An empty number returns 0 before any statement runs, so a job without a carnet can be passed in
// as it is. Plate, position and state are overwritten each time. The place is written only when
// given; without it the carnet keeps the one it has. A result of 0 also means that the company has
// no carnet of that number.
qint64 CarnetBook::assign(Transaction& tr, const QString& number, const QString& plate, const QString& position,
                          const std::optional<QString>& place)
{
    if (number.trimmed().isEmpty()) return 0;
    QVariantHash params{{QStringLiteral("p"), shell::sqlValue(plate, 35)},
                        {QStringLiteral("z"), shell::sqlValue(position, 25)},
                        {QStringLiteral("d"), kOnPosition},
                        {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
                        {QStringLiteral("n"), shell::sqlValue(number.trimmed(), 10)}};
    QString set = QStringLiteral("plaka = :p, pozisyonno = :z, karnedurumu = :d");
    if (place) {
        set += QStringLiteral(", konumu = :k");
        params.insert(QStringLiteral("k"), shell::sqlValue(*place, 8));
    }
    return Query::exec(
        m_db, tr,
        QStringLiteral("update nakliyekarne set ") + set + QStringLiteral(" where sirketkodu = :s and karneno = :n"),
        params);
}

// Wraps the overload above in a unit of its own. Code that already has a unit of work open should
// call the other one, so that its changes are committed together.
qint64 CarnetBook::assign(const QString& number, const QString& plate, const QString& position,
                          const std::optional<QString>& place)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 n = assign(tr, number, plate, position, place);
    unit.commit();
    return n;
}

// The fiftieth day itself is not yet overdue: a carnet received on 1 January 2024 reaches its
// limit on 20 February and turns overdue on 21 February. An invalid received date is never
// overdue.
bool CarnetBook::overdue(const QDate& received, const QDate& today)
{
    return received.isValid() && received.addDays(50) < today;
}

}  // namespace nor::transport
