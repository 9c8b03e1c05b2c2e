/*
 * Keeps the ship and the depot records of the logged-in company, two tables handled by one class.
 * The kind given at construction chooses the table, the key generator, the required fields and the
 * messages. A new record or a copy is built in memory under a key drawn beforehand and reaches the
 * database only through save(); save() and remove() each run in their own unit of work on the
 * default transaction. The totals by unit work on rows already loaded and touch no database.
 */
#include "cargobook.h"

#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>
#include <QLocale>

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString CargoBook::kModule = QStringLiteral("gemibilgisi");

namespace {

// The literals hold Turkish letters, as in "GİRİŞ", so they are decoded as UTF-8; read as Latin-1,
// each such letter would turn into two wrong ones.
QStringList utf8(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}

// The ships' columns with their text lengths and captions. The object is built at the first call
// and shared from then on, so the reference handed out stays valid while the program runs. The
// table name is also what list() and remove() put into their SQL.
const columns::TableRecords& ships()
{
    static const columns::TableRecords r(QStringLiteral("GEMIBILGISI"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("GEMIIMONO", 20, "IMO No"),
                                             textColumn("GEMIADI", 30, "Gemi Adı"),
                                             textColumn("SEFERNO", 30, "Sefer No"),
                                             textColumn("BAYRAKULKESI", 25, "Bayrak"),
                                             textColumn("GEMITIPI", 30, "Gemi Tipi"),
                                             textColumn("BAGLAMALIMANI", 30, "B.Limanı"),
                                             textColumn("CAGRIISARETI", 15, "Çağrı İşareti"),
                                             textColumn("TLNO", 20, "TL No"),
                                             textColumn("YUKLEMELIMANI", 30, "Yükleme Limanı"),
                                             textColumn("TAHLIYELIMANI", 30, "Tahliye Limanı"),
                                             dateColumn("YUKLEMETARIHI", "Yükleme Tarihi"),
                                             dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                             dateColumn("TARIH1", "Tarih 1"),
                                             dateColumn("TARIH2", "Tarih 2"),
                                             textColumn("MALINKODU", 20, "Malın Kodu"),
                                             textColumn("MALINCINSI", 40, "Malın Cinsi"),
                                             textColumn("MALINBIRIMI", 10, "Birim"),
                                             numberColumn("MALINAGIRLIGI", "Miktarı"),
                                             numberColumn("MALINADETI", "Malın Adeti"),
                                             numberColumn("GIRENTONAJ", "Giren Tonaj"),
                                             numberColumn("CIKANTONAJ", "Çıkan Tonaj"),
                                             numberColumn("KALANTONAJ", "Kalan Tonaj"),
                                             textColumn("TAHLIYESEKLI", 30, "Tahliye Şekli"),
                                             textColumn("GEMISAHIBICARIKOD", 10, "Gemi Sahibi Kodu"),
                                             textColumn("GEMISAHIBICARIUNVAN", 60, "Gemi Sahibi"),
                                             textColumn("GONDERENCARIKOD", 10, "Gönderen Kodu"),
                                             textColumn("GONDERENCARIUNVAN", 60, "Gönderen"),
                                             textColumn("ALICICARIKOD", 10, "Alıcı Kodu"),
                                             textColumn("ALICICARIUNVAN", 60, "Alıcı"),
                                             textColumn("ALICITEL", 20, "Alıcı Tel"),
                                             textColumn("ALICIADRES", 100, "Alıcı Adres"),
                                             textColumn("ALICIIL", 30, "Alıcı İl"),
                                             textColumn("ALICIILCE", 30, "Alıcı İlçe"),
                                             textColumn("ALICIEMAIL", 65, "Alıcı E-mail"),
                                             numberColumn("TUTAR1", "Tutar 1"),
                                             numberColumn("TUTAR2", "Tutar 2"),
                                             numberColumn("TUTAR3", "Tutar 3"),
                                             textColumn("DEPOADI", 30, "Depo Adı"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("ACIKLAMA", 250, "Acıklama"),
                                             textColumn("OZELKOD1", 100, "Özel Kod 1"),
                                             textColumn("OZELKOD2", 100, "Özel Kod 2"),
                                             numberColumn("EVRAKKAYITNO", "Kaynak No"),
                                             textColumn("EVRAKKAYITTURU", 10, "Kaynak Türü"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             numberColumn("MUSTERIBIRIMFIYATI", "Müşteri B.Fiyat"),
                                             numberColumn("KOOPBIRIMFIYATI", "Koop. B.Fiyat"),
                                             numberColumn("LIMANBIRIMFIYATI", "Liman B.Fiyat"),
                                             numberColumn("BIZIMBIRIMFIYATI", "Bizim B.Fiyat"),
                                         });
    return r;
}

// The depot movements share the cargo, receiver, amount and source columns with the ships. They
// add the kind of movement, the driver with his fee, advance and remainder, and the vehicle; they
// leave out the ports, the ship's owner, the sender and the four unit prices. A column meant for
// both kinds has to be entered in both lists.
const columns::TableRecords& depots()
{
    static const columns::TableRecords r(QStringLiteral("DEPOBILGISI"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("DEPOADI", 30, "Depo Adı"),
                                             textColumn("ISLEMTURU", 15, "İşlem Türü"),
                                             textColumn("GEMIIMONO", 20, "IMO No"),
                                             textColumn("GEMIADI", 30, "Gemi Adı"),
                                             textColumn("SEFERNO", 30, "Sefer No"),
                                             dateColumn("YUKLEMETARIHI", "Yükleme Tarihi"),
                                             dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                             dateColumn("TARIH1", "Tarih 1"),
                                             dateColumn("TARIH2", "Tarih 2"),
                                             textColumn("MALINKODU", 20, "Malın Kodu"),
                                             textColumn("MALINCINSI", 40, "Malın Cinsi"),
                                             textColumn("MALINBIRIMI", 10, "Birim"),
                                             numberColumn("MALINAGIRLIGI", "Miktarı"),
                                             numberColumn("MALINADETI", "Malın Adeti"),
                                             numberColumn("GIRENTONAJ", "Giren Tonaj"),
                                             numberColumn("CIKANTONAJ", "Çıkan Tonaj"),
                                             numberColumn("KALANTONAJ", "Kalan Tonaj"),
                                             textColumn("TAHLIYESEKLI", 30, "Tahliye Şekli"),
                                             textColumn("ALICICARIKOD", 10, "Alıcı Kodu"),
                                             textColumn("ALICICARIUNVAN", 60, "Alıcı"),
                                             textColumn("ALICITEL", 20, "Alıcı Tel"),
                                             textColumn("ALICIADRES", 100, "Alıcı Adres"),
                                             textColumn("ALICIIL", 30, "Alıcı İl"),
                                             textColumn("ALICIILCE", 30, "Alıcı İlçe"),
                                             textColumn("ALICIEMAIL", 65, "Alıcı E-mail"),
                                             numberColumn("TUTAR1", "Tutar 1"),
                                             numberColumn("TUTAR2", "Tutar 2"),
                                             numberColumn("TUTAR3", "Tutar 3"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("ACIKLAMA", 250, "Acıklama"),
                                             textColumn("OZELKOD1", 100, "Özel Kod 1"),
                                             textColumn("OZELKOD2", 100, "Özel Kod 2"),
                                             numberColumn("EVRAKKAYITNO", "Kaynak No"),
                                             textColumn("EVRAKKAYITTURU", 10, "Kaynak Türü"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("NAKLIYETURU", 30, "Nakliye Şekli"),
                                             textColumn("SOFORCARIKOD", 15, "Şöför Kodu"),
                                             textColumn("SOFORCARIUNVAN", 60, "Şöför Adı"),
                                             numberColumn("SOFORNAKLIYETUTARI", "Şöför Tutarı"),
                                             numberColumn("SOFOREVERILENAVANS", "Şöför Avans"),
                                             numberColumn("SOFORKALANTUTAR", "Şöför Kalan"),
                                             textColumn("SOFORCH", 1, "Şöför CH"),
                                             textColumn("ARACCINSI", 30, "Arac Cinsi"),
                                             textColumn("PLAKASI", 15, "Plakası"),
                                             textColumn("MARKASI", 20, "Markası"),
                                             textColumn("MODEL", 6, "Modeli"),
                                             textColumn("KILIT", 1, "Kilit"),
                                         });
    return r;
}

}  // namespace

// The kind cannot change afterwards, so a window that shows both ships and depots needs two books.
// The database is held by reference and must outlive the book.
CargoBook::CargoBook(Database& db, shell::LoginContext ctx, Kind kind) : m_db(db), m_ctx(std::move(ctx)), m_kind(kind)
{}

// Static, so that the columns can be asked for without a book or a database.
const columns::TableRecords& CargoBook::records(Kind kind)
{
    return kind == Kind::Ship ? ships() : depots();
}

// The fixed choices offered for a column. The name must match in capitals; a column without a list
// gives an empty one, so the caller can ask for any column.
QStringList CargoBook::vocabulary(const QString& column)
{
    static const QHash<QString, QStringList> lists = {
        {QStringLiteral("MALINBIRIMI"), utf8({"TON", "KG", "ADET", "TOP", "Koli", "Pkt", "Trb", "ml", "gr", "Lt", "m",
                                              "m2", "m3", "cm", "mm", "sefer", "Mtül", "Boy"})},
        {QStringLiteral("ISLEMTURU"), utf8({"GİRİŞ", "ÇIKIŞ"})},
    };
    return lists.value(column);
}

// The table name goes in as text because a table cannot be a bound value; it comes from the fixed
// lists above. The company is bound as a parameter and limits the rows to the login's own.
columns::ListStatement CargoBook::list() const
{
    return {QStringLiteral("select * from %1 where sirketkodu = :s order by kayitno").arg(records(m_kind).table()),
            {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}};
}

// Each table has its own generator, so a ship and a depot record may carry the same number; a key
// means something only together with its kind. The key is drawn before the row exists, since
// newRecord() and copyOf() take it as an argument and save() inserts under it.
qint64 CargoBook::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), m_kind == Kind::Ship ? QStringLiteral("AUTOINCGEMIBILGISI")
                                                                      : QStringLiteral("AUTOINCDEPOBILGISI"));
}

// Nothing is written here. The day of entry is stored at midnight, while a ship's voyage number
// keeps the time down to the second: one entered at 14:07:09 ends in "-140709". Depot records get
// no voyage number, as theirs names a ship's voyage already entered or stays empty.
RecordValues CargoBook::newRecord(qint64 key, const QDateTime& now) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("ISLEMTARIHI"), QDateTime(now.date(), QTime(0, 0)));
    if (m_kind == Kind::Ship) r.set(QStringLiteral("SEFERNO"), now.toString(QStringLiteral("yyMMdd-HHmmss")));
    return r;
}

RecordValues CargoBook::copyOf(const RecordValues& source, qint64 key, const QDateTime& now) const
{
    RecordValues r = source;
    // The source's key may also stand among the values; it is taken out so that the copy carries
    // the new key alone.
    r.values.remove(QStringLiteral("KAYITNO"));
    r.key = key;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // A copied ship is a new voyage and gets a number of its own. A copied depot record keeps the
    // source's voyage, and both kinds keep the source's ISLEMTARIHI, unlike a record from
    // newRecord().
    if (m_kind == Kind::Ship) r.set(QStringLiteral("SEFERNO"), now.toString(QStringLiteral("yyMMdd-HHmmss")));
    return r;
}

// Stores a new record under the key it brings, or changes the existing one. A refusal comes back
// as an outcome naming the column at fault, before a unit of work is opened.
RecordOutcome CargoBook::save(const RecordValues& given, bool isNew)
{
    // Works on a copy: the capitals and the company set below reach the database but not the
    // caller's record, which has to be read again to show them.
    RecordValues r = given;
    // The required fields are checked for new records only; a change is written without these
    // checks. For a depot the name is asked for before the kind of movement, so with both blank
    // the user hears of the name first.
    if (isNew) {
        if (m_kind == Kind::Ship && r.isBlank(QStringLiteral("GEMIADI")))
            return RecordOutcome::refused(QStringLiteral("Gemi Adı Boş Olamaz."), QStringLiteral("GEMIADI"));
        if (m_kind == Kind::Depot && r.isBlank(QStringLiteral("DEPOADI")))
            return RecordOutcome::refused(QStringLiteral("Depo Adı Boş Olamaz."), QStringLiteral("DEPOADI"));
        if (m_kind == Kind::Depot && r.isBlank(QStringLiteral("ISLEMTURU")))
            return RecordOutcome::refused(QStringLiteral("İşlem Türü Boş Olamaz."), QStringLiteral("ISLEMTURU"));
    }
    // Ships and voyages are kept in capitals, as the jobs find them.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Turkish rules matter here: "izmir" becomes "İZMİR", where the general rules would give
    // "IZMIR" and a search for the stored name would miss it. A column the record does not have is
    // passed over, so that this loop does not add it to the values being saved.
    for (const char* c : {"GEMIADI", "SEFERNO"})
        if (r.has(QString::fromLatin1(c)))
            r.set(QString::fromLatin1(c), turkish.toUpper(r.text(QString::fromLatin1(c))));
    // Set last, over whatever the given record says, so a row is stored under the login's company
    // even when the record was copied or loaded from elsewhere.
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The insert is told the key explicitly. The update finds it in the record and also gets the
    // company.
    if (isNew)
        records(m_kind).insert(m_db, tr, r.key, r);
    else
        records(m_kind).update(m_db, tr, r, m_ctx.aktifsirketkodu);
    // The outcome is built only after the commit; an error thrown by the insert or update leaves
    // the method before this line.
    unit.commit();
    return RecordOutcome::ok({}, r.key);
}

// The delete asks for key and company together, so a key of another company removes nothing. The
// outcome does not tell whether a row was found: it is ok with the same key either way.
RecordOutcome CargoBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query::exec(m_db, tr,
                QStringLiteral("delete from %1 where kayitno = :k and sirketkodu = :s").arg(records(m_kind).table()),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}});
    unit.commit();
    // Only a depot record gets a message; for a ship the text is empty, and a caller that wants to
    // report the deletion has to bring its own.
    return RecordOutcome::ok(m_kind == Kind::Depot ? QStringLiteral(" Depo Kayıdı  Silindi ") : QString(), key);
}

// Adds up the quantities of the chosen rows separately for each unit, as tons and pieces cannot
// share a sum. Rows of 10 "Ton", 5 "KG" and 2.5 "TON" give two parts, 12.5 TON and then 5 KG,
// joined by "; ". The row numbers are positions in the dataset, so a caller can total a filtered
// or selected part of it.
QVariant CargoBook::quantitiesByUnit(const Dataset& rows, const QList<int>& datasetRows)
{
    const int quantity = rows.fieldIndex(QStringLiteral("MALINAGIRLIGI"));
    const int unit = rows.fieldIndex(QStringLiteral("MALINBIRIMI"));
    // Without a quantity column there is nothing to add. A missing unit column is no obstacle: the
    // rows then fall together under the empty unit.
    if (quantity < 0) return {};
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Units in the order they first appear; "Ton" and "TON" are one unit.
    QStringList order;
    QHash<QString, double> sums;
    for (const int row : datasetRows) {
        const QVariant v = rows.value(row, quantity);
        // A row without a quantity does not even introduce its unit, whereas a stored 0 does and
        // shows up as a zero sum.
        if (v.isNull()) continue;
        // Blanks around the unit are dropped so that they do not split a sum. The capitals are
        // also what the result shows: "Koli" appears as "KOLİ".
        const QString u = unit < 0 ? QString() : turkish.toUpper(rows.value(row, unit).toString().trimmed());
        // Has to stand before the addition: sums[u] creates the entry, and asked afterwards the
        // unit would always seem known and never enter the order.
        if (!sums.contains(u)) order << u;
        sums[u] += v.toDouble();
    }
    // An empty QVariant, not an empty text or a zero, tells the caller that no row had a quantity.
    if (order.isEmpty()) return {};
    QStringList parts;
    // Walks the list and not the hash, whose own order is arbitrary and could change from run to
    // run.
    for (const QString& u : order) {
        const QString figure = displayformat::formatNumber(sums.value(u), QStringLiteral("#,##0.00"));
        // Quantities without a unit appear as the bare figure, with no trailing space.
        parts << (u.isEmpty() ? figure : figure + QLatin1Char(' ') + u);
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace nor::transport
