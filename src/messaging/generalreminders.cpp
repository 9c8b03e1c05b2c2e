/*
 * Manages the current company's reminders in GENELHATIRLATMA, from the list statement and starting
 * values to saving, copying and deleting. A new reminder starts in newReminder(), can take contact
 * data from an account card through takeAccount() and is stored by save(). save() and remove()
 * hand the column list and the company to shared row helpers, while copy() runs its own query and
 * unit of work. records() also gives DocumentReminders the column widths to which it cuts its
 * texts.
 */
#include "generalreminders.h"

#include "companyrows.h"
#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::messaging {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// New reminders start with this text in both result columns. documentreminders.cpp keeps its own
// constant with the same wording to recognise ongoing rows, so the two must stay equal.
const QString GeneralReminders::kOngoing = QStringLiteral("DEVAM EDİYOR");
const QString GeneralReminders::kGeneral = QStringLiteral("GENEL");

namespace {

// DocumentReminders::write() draws its keys from the same generator. Both insert into one table,
// so a separate generator here could hand out keys already in use.
const QString kGeneratorReminders = QStringLiteral("AUTOINCGENELHATIRLATMA");

}  // namespace

GeneralReminders::GeneralReminders(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

const columns::TableRecords& GeneralReminders::records()
{
    // DocumentReminders looks up widths by these names and uses the result directly, so a column
    // it writes must not be removed or renamed here alone.
    static const columns::TableRecords r(QStringLiteral("GENELHATIRLATMA"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("CARIKODU", 20, "Cari Kodu"),
                                             textColumn("CARIUNVAN", 60, "Müşteri Adı"),
                                             textColumn("YETKILIADI", 30, "Yetkili"),
                                             dateColumn("HATIRLATMATARIHI", "Hatırlatma Tarihi"),
                                             textColumn("ACIKLAMA", 500, "Acıklama"),
                                             textColumn("KONU", 100, "Konu"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             numberColumn("KALANSURE", "Kalan Gün"),
                                             dateColumn("SONRAKIHATTARIHI", "Sonraki H.Tarihi"),
                                             textColumn("SONRAKIHATNOTU", 100, "Sonraki H.Notu"),
                                             textColumn("ILGILIKODU", 10, "İlgili Kodu"),
                                             textColumn("ILGILIADI", 25, "İlgili"),
                                             textColumn("HATIRLATMASONUCU", 20, "Hatırlatma Sonucu"),
                                             textColumn("SONUC", 20, "Sonuc"),
                                             textColumn("TEL", 15, "Tel"),
                                             textColumn("CEPTEL", 15, "Cep Tel"),
                                             textColumn("EMAIL", 50, "Email"),
                                             textColumn("HATIRLATMATURU", 40, "Hatırlatma Türü"),
                                             textColumn("OZELKOD1", 25, "Özel Kod"),
                                             textColumn("HATIRLATMAGECMISI", 500, "Hatırlatma Geçmişi"),
                                             textColumn("SIRKETKODU", 15, "Şirket"),
                                         });
    return r;
}

// Of these four, only kOngoing in SONUC lets a reminder made from a document go on following that
// document; the other three detach it.
QStringList GeneralReminders::outcomes()
{
    return {QStringLiteral("TAMAMLANDI"), QStringLiteral("İPTAL"), QStringLiteral("ERTELENDİ"), kOngoing};
}

// Adds the key KAYITNO to the columns of records() and leaves out CARIKODU and ILGILIKODU. The
// names must match the table's columns, which list() fetches with "select *".
const QStringList& GeneralReminders::gridColumns()
{
    static const QStringList c{QStringLiteral("KAYITNO"),
                               QStringLiteral("KALANSURE"),
                               QStringLiteral("SONUC"),
                               QStringLiteral("HATIRLATMATARIHI"),
                               QStringLiteral("CARIUNVAN"),
                               QStringLiteral("YETKILIADI"),
                               QStringLiteral("TEL"),
                               QStringLiteral("CEPTEL"),
                               QStringLiteral("KONU"),
                               QStringLiteral("ACIKLAMA"),
                               QStringLiteral("KAYITTARIHI"),
                               QStringLiteral("SONRAKIHATTARIHI"),
                               QStringLiteral("SONRAKIHATNOTU"),
                               QStringLiteral("HATIRLATMASONUCU"),
                               QStringLiteral("HATIRLATMATURU"),
                               QStringLiteral("ILGILIADI"),
                               QStringLiteral("EMAIL"),
                               QStringLiteral("OZELKOD1"),
                               QStringLiteral("HATIRLATMAGECMISI"),
                               QStringLiteral("SIRKETKODU")};
    return c;
}

// Finished reminders are listed as well, since the only condition is the company. The latest
// reminder date comes first.
columns::ListStatement GeneralReminders::list() const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from GENELHATIRLATMA where SIRKETKODU = :company order by HATIRLATMATARIHI desc");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return s;
}

// Only prepares values; nothing is written and no key is drawn. Both dates start as midnight of
// the given day, and the logged-in user becomes ILGILIADI until takeAccount() or an edit replaces
// it.
RecordValues GeneralReminders::newReminder(const QDate& today) const
{
    RecordValues r;
    const QDateTime day(today, QTime(0, 0));
    r.set(QStringLiteral("KAYITTARIHI"), day);
    r.set(QStringLiteral("HATIRLATMATARIHI"), day);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("HATIRLATMASONUCU"), kOngoing);
    r.set(QStringLiteral("SONUC"), kOngoing);
    r.set(QStringLiteral("HATIRLATMATURU"), kGeneral);
    r.set(QStringLiteral("ILGILIADI"), m_ctx.kullanici);
    return r;
}

void GeneralReminders::takeAccount(RecordValues& reminder, const QHash<QString, QString>& card)
{
    const struct {
        const char* from;
        const char* to;
    } pairs[] = {{"CARIKOD", "CARIKODU"}, {"FIRMA_ADI", "CARIUNVAN"}, {"TEL1", "TEL"},        {"CEP_TEL", "CEPTEL"},
                 {"E_MAIL", "EMAIL"},     {"YETKILI1", "YETKILIADI"}, {"ILGILI", "ILGILIADI"}};
    // Every target field is overwritten. A field the card lacks comes back as an empty text, so no
    // value of a previously chosen account remains.
    for (const auto& p : pairs) reminder.set(QLatin1String(p.to), card.value(QLatin1String(p.from)));
}

RecordOutcome GeneralReminders::save(RecordValues reminder)
{
    return saveCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, kGeneratorReminders, std::move(reminder));
}

// Reads the row, then inserts its values under a new key. The copy starts with the source's
// values, including its dates and result, and not with those of newReminder().
RecordOutcome GeneralReminders::copy(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(QStringLiteral("select * from GENELHATIRLATMA where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    // Reached for an unknown key as well as for one of another company; it returns before a unit
    // of work is opened or a key is drawn.
    if (!q.next()) return RecordOutcome::nothing();
    // The values must be taken out before the query is closed, because they are read from its
    // current row.
    const RecordValues source = records().fromQuery(q);
    q.close();
    UnitOfWork unit(tr);
    const qint64 copyKey = m_db.genId(tr, kGeneratorReminders);
    records().insert(m_db, tr, copyKey, source);
    unit.commit();
    // Returns the copy's key, not the source's, so the caller can go to the new row.
    return RecordOutcome::ok(QStringLiteral("Kaydın Kopyası Oluşturuldu."), copyKey);
}

// The company goes along with the key, as the row to delete is meant to be one of the current
// company's.
RecordOutcome GeneralReminders::remove(qint64 key)
{
    return removeCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, key);
}

}  // namespace nor::messaging
