/*
 * Builds the select statements over `DUYURU` and carries out its writes, each bound to the company
 * of the login context. list() and report() only return SQL text with its parameters for the
 * caller to run, whereas save(), copy(), remove() and lockAll() run at once in the database's
 * default transaction and commit their unit of work before returning. The column table of
 * records() carries a row between RecordValues and the database for insert, update and the read in
 * copy(). New and copied rows draw their keys from one generator.
 */
#include "announcements.h"

#include "database.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::messaging {

using columns::dateColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;
using shell::Right;

// This value is both stored in `DEPARTMAN` by newAnnouncement() and compared in list(), so rows
// already stored under it stop being general ones if the text changes.
const QString Announcements::kGeneral = QStringLiteral("GENEL");
const QString Announcements::kPublished = QStringLiteral("YAYINDA");
const QString Announcements::kRecordLocked = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için bu modülde Tam Yetki Sahibi Yetkilidir.");
const QString Announcements::kAllLocked = QStringLiteral("Tüm Kayıtlar Kilitlendi.");
const QString Announcements::kCopied =
    QStringLiteral("Kaydın Kopyası Oluşturuldu. Gerekli Değişiklikleri Yaparak Kaydedin.");

namespace {

// Shared by save() and copy(); a second source of keys for the table could hand out a `KAYITNO`
// already in use.
const QString kGenerator = QStringLiteral("AUTOINCDUYURU");

// A column absent from the record counts as blank too: value() then gives an invalid QVariant, for
// which isNull() holds. The trimming serves the test alone, the record keeps its text as typed.
bool blank(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QLatin1String(column));
    return v.isNull() || v.toString().trimmed().isEmpty();
}

}  // namespace

// The database is held by reference and must outlive this object. Context and rights are its own
// copies, so a later change of the user's company or rights needs a new object.
Announcements::Announcements(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

const columns::TableRecords& Announcements::records()
{
    // Built on the first call and shared from then on. The key column is named apart from the
    // others, which is why insert() in save() and copy() is given the key as an argument of its
    // own.
    static const columns::TableRecords r(QStringLiteral("DUYURU"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("KULLANICI", 10, "KULLANICI"),
                                             dateColumn("KAYITTARIHI", "K.TARIHI"),
                                             dateColumn("DEGISTIRMETARIHI", "D.TARIHI"),
                                             textColumn("KILIT", 1, "KILIT"),
                                             textColumn("DUYURUADI", 60, "ADI"),
                                             textColumn("ACIKLAMA", 255, "ACIKLAMA"),
                                             dateColumn("DUYURUTARIHI", "TARIHI"),
                                             textColumn("DUYURUKONUSU", 30, "KONUSU"),
                                             textColumn("DUYURUYUOLUSTURAN", 25, "OLUSTURAN"),
                                             textColumn("DEPARTMAN", 20, "DEPARTMAN"),
                                             textColumn("DURUM", 20, "DURUM"),
                                         });
    return r;
}

QStringList Announcements::states()
{
    // stateColour() compares with the same spellings; a state added here needs a branch there, or
    // its cells stay without a colour.
    return {kPublished, QStringLiteral("KALDIRILDI"), QStringLiteral("İPTAL"), QStringLiteral("ARŞİV")};
}

columns::ListStatement Announcements::list() const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from DUYURU where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (m_rights.has(Right::KENDIKAYDINIGOR)) {
        // The parentheses matter: `and` binds tighter than `or`, so without them the general
        // announcements of every company would be listed.
        s.sql += QStringLiteral(" and (DEPARTMAN = :department or DEPARTMAN = :general)");
        s.params.insert(QStringLiteral("department"), m_ctx.departman);
        s.params.insert(QStringLiteral("general"), kGeneral);
    }
    // Newest by key, not by date: an announcement with an earlier `DUYURUTARIHI` still stands
    // where its `KAYITNO` puts it.
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

// Only fills in the starting values; nothing is written and no key is drawn until save().
RecordValues Announcements::newAnnouncement(const QDateTime& now) const
{
    RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("DEGISTIRMETARIHI"), now);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    // The record date is cut to midnight, while the change and announcement dates keep the time of
    // day.
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(now.date(), QTime(0, 0)));
    r.set(QStringLiteral("DUYURUTARIHI"), now);
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    r.set(QStringLiteral("DURUM"), kPublished);
    r.set(QStringLiteral("DEPARTMAN"), kGeneral);
    return r;
}

// The checks stop at the first failure and name the column at fault, before a transaction is
// touched. Since `row` is taken by value, the caller's record stays unchanged and learns a new key
// only from the outcome.
RecordOutcome Announcements::save(RecordValues row, const QDateTime& now)
{
    if (!row.values.value(QStringLiteral("DUYURUTARIHI")).toDateTime().isValid())
        return RecordOutcome::refused(QStringLiteral("Duyuru Tarihi Boş Olamaz."), QStringLiteral("DUYURUTARIHI"));
    if (blank(row, "DUYURUKONUSU"))
        return RecordOutcome::refused(QStringLiteral("Duyuru Konusu  Boş Olamaz."), QStringLiteral("DUYURUKONUSU"));
    if (blank(row, "DUYURUADI"))
        return RecordOutcome::refused(QStringLiteral("Duyuru Adı  Boş Olamaz."), QStringLiteral("DUYURUADI"));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    if (row.key == 0) {
        // Overwrites whatever company the record carries, so a new row belongs to the company the
        // user is logged in to.
        row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        row.key = m_db.genId(tr, kGenerator);
        records().insert(m_db, tr, row.key, row);
    } else {
        // The company leaves the values to be written and goes to update() as a separate argument
        // taken from the login, so the record's own value plays no part.
        row.values.remove(QStringLiteral("SIRKETKODU"));
        row.set(QStringLiteral("DEGISTIRMETARIHI"), now);
        row.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
        records().update(m_db, tr, row, m_ctx.aktifsirketkodu);
    }
    unit.commit();
    return RecordOutcome::ok({}, row.key);
}

// Reads the row within the login's company, then inserts its values under a fresh key. The outcome
// carries the copy's key, not the source's, so that the caller can move on to the new row.
RecordOutcome Announcements::copy(qint64 key)
{
    if (!m_rights.has(Right::YENIKAYIT))
        return RecordOutcome::refused(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(QStringLiteral("select * from DUYURU where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    // A key that is gone or belongs to another company ends here, before a generator value is used
    // up.
    if (!q.next()) return RecordOutcome::nothing();
    // Has to stand between next() and close(), as it reads the row the query is on.
    const RecordValues source = records().fromQuery(q);
    q.close();
    UnitOfWork unit(tr);
    const qint64 copyKey = m_db.genId(tr, kGenerator);
    records().insert(m_db, tr, copyKey, source);
    unit.commit();
    return RecordOutcome::ok(kCopied, copyKey);
}

RecordOutcome Announcements::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    // The company condition keeps a key of another company from deleting that company's row.
    q.prepare(QStringLiteral("delete from DUYURU where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    unit.commit();
    return RecordOutcome::ok(QStringLiteral(" Duyuru Kaydı Silindi "), key);
}

qint64 Announcements::lockAll()
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    // The null test is needed because `KILIT <> 'E'` is unknown for a null in SQL and would pass
    // such rows over. Rows already locked are left out, so the count returned is of newly locked
    // ones.
    q.prepare(
        QStringLiteral("update DUYURU set KILIT = 'E' where SIRKETKODU = :company and "
                       "(KILIT is null or KILIT <> 'E')"));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    const qint64 changed = q.rowsAffected();
    unit.commit();
    return changed;
}

columns::ListStatement Announcements::report(const AnnouncementFilter& f) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from DUYURU where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // Adds a condition and its value together, so the statement never holds a placeholder without
    // a parameter.
    const auto add = [&](const QString& condition, const QString& name, const QVariant& value) {
        s.sql += QStringLiteral(" and ") + condition;
        s.params.insert(name, value);
    };
    if (f.from.isValid())
        add(QStringLiteral("DUYURUTARIHI >= :from"), QStringLiteral("from"), QDateTime(f.from, QTime(0, 0)));
    // The end is the midnight after the chosen day, exclusive: with `to` on 5 March the condition
    // is `< 6 March 00:00`, and an announcement of 5 March 23:30 is still found.
    if (f.to.isValid())
        add(QStringLiteral("DUYURUTARIHI < :to"), QStringLiteral("to"), QDateTime(f.to.addDays(1), QTime(0, 0)));
    // Points into the filter, which outlives the loop, so no text is copied.
    const struct {
        const char* column;
        const QString* value;
    } texts[] = {{"DUYURUKONUSU", &f.subject},
                 {"DUYURUADI", &f.name},
                 {"DUYURUYUOLUSTURAN", &f.creator},
                 {"DEPARTMAN", &f.department},
                 {"DURUM", &f.state}};
    // The lower-cased column doubles as the parameter name: `DURUM` gives `DURUM = :durum`. A
    // column added here must not come out as `company`, `from`, `to` or `text`, which this
    // statement uses for itself.
    for (const auto& t : texts)
        if (!t.value->trimmed().isEmpty())
            add(QString::fromLatin1(t.column) + QStringLiteral(" = :") + QString::fromLatin1(t.column).toLower(),
                QString::fromLatin1(t.column).toLower(), storedText(t.value->trimmed()));
    if (!f.text.trimmed().isEmpty()) {
        const QString text = storedText(f.text.trimmed()).toString();
        if (f.contains) {
            // The typed text anywhere, its own "%" and "_" taken as they are.
            QString pattern = text;
            // The backslash must be doubled first. `50%` becomes `50\%`; were the backslash
            // handled last, that would turn into `50\\%`, an escaped backslash followed by a live
            // wildcard.
            pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                .replace(QLatin1Char('_'), QStringLiteral("\\_"));
            add(QStringLiteral("ACIKLAMA like :text escape '\\'"), QStringLiteral("text"),
                QLatin1Char('%') + pattern + QLatin1Char('%'));
        } else {
            add(QStringLiteral("ACIKLAMA = :text"), QStringLiteral("text"), text);
        }
    }
    s.sql += QStringLiteral(" order by KAYITNO");
    return s;
}

// The comparison is exact. An unknown or empty state gives an invalid QColor, which the caller can
// tell by isValid().
QColor Announcements::stateColour(const QString& state)
{
    if (state == QStringLiteral("KALDIRILDI")) return {192, 220, 192};
    if (state == kPublished) return {254, 193, 192};
    if (state == QStringLiteral("ARŞİV")) return {232, 213, 168};
    if (state == QStringLiteral("İPTAL")) return {244, 250, 175};
    return {};
}

// Both bounds are exclusive midnights. For today = 10 March a date must lie after 3 March 00:00
// and before 11 March 00:00, so one stored as plain 3 March is out, and later today still counts.
bool Announcements::recent(const QDateTime& when, const QDate& today)
{
    return when.isValid() && when > QDateTime(today.addDays(-7), QTime(0, 0)) &&
           when < QDateTime(today.addDays(1), QTime(0, 0));
}

}  // namespace nor::messaging
