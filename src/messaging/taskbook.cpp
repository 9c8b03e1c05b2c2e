/*
 * Keeps the rules for the company's tasks between their callers and the GOREVLER table. Reads
 * extend one base statement that is tied to the current company, so another company's row is never
 * returned. Saving, copying and removing check first and answer with a refusal or a "nothing"
 * outcome; after that, as in every write here, a unit of work on the default transaction is opened
 * and committed once the last statement has run. The column list and the row statements come from
 * taskRecords(), while the rights and the user's identity are fixed at construction.
 */
#include "taskbook.h"

#include "database.h"
#include "displayformat.h"
#include "query.h"
#include "taskrecords.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::messaging {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

const QString TaskBook::kNotAuthorised = shell::refusal::kNotAuthorised;
const QString TaskBook::kRecordLocked = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Bu Modülde Tam Yetki Sahibi Yetkilidir.");
const QString TaskBook::kSaveFirst = QStringLiteral("Önce İşlemi Kaydetmelisiniz ! ");
const QString TaskBook::kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz");
const QString TaskBook::kAllLocked = QStringLiteral("Tüm Kayıtlar Kilitlendi.");
const QString TaskBook::kImported = QStringLiteral("Görevleri Excel den Veri Alma İşlemi Başarı ile Tamamlandı");

namespace {

// Ends inside its where clause, so list and read can append " and ..." conditions directly. Both
// must bind :sirket.
const QString kSelectTasks = QStringLiteral("select * from GOREVLER where SIRKETKODU = :sirket");

// Trimming makes a value of blanks count as empty in the checks of save, and lets codes that
// differ only in outer blanks compare as equal.
QString text(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

// An invalid or missing date gives an empty text. A time of exactly midnight is left out even when
// withTime is set, since it is taken as a date without a time.
QString dateText(const QVariant& v, bool withTime)
{
    const QDateTime when = v.toDateTime();
    if (!when.isValid()) return {};
    QString out = displayformat::formatDate(when.date());
    if (withTime && when.time() != QTime(0, 0)) out += QLatin1Char(' ') + displayformat::formatTime(when.time());
    return out;
}

/// A sheet cell as the column takes it: Excel's day numbers become dates.
QVariant sheetValue(const columns::TableColumn& column, const QVariant& cell)
{
    // Only a numeric cell of a date column is converted; a date or a text passes through as it
    // came.
    if (column.type == columns::ColumnType::Date && cell.typeId() == QMetaType::Double) {
        const double days = cell.toDouble();
        const QDate date = displayformat::kDayZero.addDays(static_cast<qint64>(days));
        // The fraction is the part of the day, and 0.5 rounds it to the nearest second: 45000.75
        // leaves 0.75, which is 64800 seconds or 18:00.
        const int seconds = static_cast<int>((days - static_cast<qint64>(days)) * 86400.0 + 0.5);
        return QDateTime(date, QTime(0, 0).addSecs(seconds));
    }
    return cell;
}

}  // namespace

TaskBook::TaskBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

columns::ListStatement TaskBook::list(const TaskFilter& f) const
{
    columns::ListStatement s;
    s.sql = kSelectTasks;
    s.params.insert(QStringLiteral("sirket"), m_ctx.aktifsirketkodu);
    // Adds a condition and its parameter together, so the statement has no placeholder without a
    // value. The name must match the one after ":" in the condition. An upper bound reaches to
    // 23:59:59, so tasks with a time on the last day still match.
    const auto date = [&s](const QDate& d, const char* condition, const char* name, bool endOfDay) {
        if (!d.isValid()) return;
        s.sql += QString::fromLatin1(condition);
        s.params.insert(QString::fromLatin1(name),
                        endOfDay ? QDateTime(d, QTime(23, 59, 59)) : QDateTime(d, QTime(0, 0)));
    };
    date(f.islemtarihi1, " and ISLEMTARIHI >= :islem1", "islem1", false);
    date(f.islemtarihi2, " and ISLEMTARIHI <= :islem2", "islem2", true);
    date(f.kayittarihi1, " and KAYITTARIHI >= :kayit1", "kayit1", false);
    date(f.kayittarihi2, " and KAYITTARIHI <= :kayit2", "kayit2", true);
    const auto equal = [&s](const QString& v, const char* condition, const char* name) {
        if (v.isEmpty()) return;
        s.sql += QString::fromLatin1(condition);
        s.params.insert(QString::fromLatin1(name), v);
    };
    equal(f.sonuc, " and SONUC = :sonuc", "sonuc");
    equal(f.isturu, " and ISTURU = :isturu", "isturu");
    equal(f.personeladi, " and PERSONELADI = :personeladi", "personeladi");
    equal(f.durumu, " and DURUMU = :durumu", "durumu");
    // The restriction compares the staff code, the same PERSONELKODU that newTask fills with the
    // user's code, and not the KULLANICI column, which names whoever saved last.
    if (m_rights.has(Right::KENDIKAYDINIGOR)) equal(m_ctx.kullanicikodu, " and PERSONELKODU = :kendi", "kendi");
    // The order clause has to come after the last condition, because the filters above only append
    // to the text.
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

RecordOutcome TaskBook::mayStartNew() const
{
    if (!m_rights.has(Right::YENIKAYIT)) return RecordOutcome::refused(kNotAuthorised);
    return RecordOutcome::ok();
}

// Builds the values without touching the database. The record number is assigned later, when save
// inserts the row.
RecordValues TaskBook::newTask(const QDateTime& now) const
{
    RecordValues r;
    r.set(QStringLiteral("DEGISTIRMETARIHI"), now);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    // The record date is cut to midnight while ISLEMTARIHI keeps its time, so the mail shows the
    // first as a bare date and the second with its hour.
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(now.date(), QTime(0, 0)));
    r.set(QStringLiteral("MUSTERITURU"), taskvalues::kNew);
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    r.set(QStringLiteral("ISLEMTARIHI"), now);
    r.set(QStringLiteral("DURUMU"), taskvalues::kWaiting);
    r.set(QStringLiteral("SONUC"), taskvalues::kNotDone);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("PERSONELKODU"), m_ctx.kullanicikodu);
    r.set(QStringLiteral("PERSONELADI"), m_ctx.adsoyad);
    return r;
}

// The checks run in a fixed order and the first failure is returned, with the column at fault for
// the field checks. No transaction work starts before all of them pass. The task is taken by
// value, so the stamps set below do not reach the caller's record; only the key goes back, in the
// outcome.
RecordOutcome TaskBook::save(RecordValues task, const QDateTime& now)
{
    if (!m_rights.has(Right::KAYIT)) return RecordOutcome::refused(kNotAuthorised);
    const bool isNew = task.key == 0;
    if (text(task, "MUSTERITURU").isEmpty())
        return RecordOutcome::refused(QStringLiteral("Müşteri Türü Boş Olamaz."), QStringLiteral("MUSTERITURU"));
    if (text(task, "CARIUNVAN").isEmpty())
        return RecordOutcome::refused(QStringLiteral("Cari Ünvan Boş Olamaz."), QStringLiteral("CARIUNVAN"));
    if (text(task, "DURUMU").isEmpty())
        return RecordOutcome::refused(
            isNew ? QStringLiteral("Durumu Boş Olamaz.") : QStringLiteral("Durumu  Boş Olamaz."),
            QStringLiteral("DURUMU"));
    if (!task.values.value(QStringLiteral("ISLEMTARIHI")).toDateTime().isValid())
        return RecordOutcome::refused(QStringLiteral("İşlem Tarihi Boş Olamaz."), QStringLiteral("ISLEMTARIHI"));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // Overwrites whatever company the record carries, so a row is always written under the current
    // one.
    task.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    if (isNew) {
        task.key = m_db.genId(tr, QStringLiteral("AUTOINCGOREVLER"));
        taskRecords().insert(m_db, tr, task.key, task);
    } else {
        // Only a change is stamped here; a new task keeps the user and the time it already
        // carries, as newTask sets them.
        task.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
        task.set(QStringLiteral("DEGISTIRMETARIHI"), now);
        taskRecords().update(m_db, tr, task, m_ctx.aktifsirketkodu);
    }
    unit.commit();
    return RecordOutcome::ok({}, task.key);
}

QString TaskBook::mayChange(const RecordValues& task) const
{
    // The lock is tested before the right to change, so a user who lacks both TAMYETKI and
    // DEGISTIRME gets the lock message on a locked task. save does not look at KILIT, so this
    // answer is needed before a stored task is opened for editing.
    if (text(task, "KILIT") == QLatin1String("E") && !m_rights.has(Right::TAMYETKI)) return kRecordLocked;
    if (!m_rights.has(Right::DEGISTIRME)) return kNotAuthorised;
    return {};
}

bool TaskBook::onlyResult(const RecordValues& task) const
{
    // A task counts as given by someone else when the staff code and the giver's code differ after
    // trimming.
    return !m_rights.has(Right::TAMYETKI) && text(task, "PERSONELKODU") != text(task, "ISIVERENKODU");
}

std::optional<RecordValues> TaskBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(kSelectTasks + QStringLiteral(" and KAYITNO = :kayitno"));
    q.bind(QStringLiteral("sirket"), m_ctx.aktifsirketkodu);
    q.bind(QStringLiteral("kayitno"), key);
    q.execute();
    // An unknown key and a key of another company look the same here: no row, so copy and remove
    // answer with "nothing".
    if (!q.next()) return std::nullopt;
    RecordValues r = taskRecords().fromQuery(q);
    r.key = key;
    return r;
}

RecordOutcome TaskBook::copy(qint64 key)
{
    if (!m_rights.has(Right::YENIKAYIT))
        return RecordOutcome::refused(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)"));
    const std::optional<RecordValues> source = read(key);
    if (!source) return RecordOutcome::nothing();
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 copyKey = m_db.genId(tr, QStringLiteral("AUTOINCGOREVLER"));
    // The source record still holds its own key; the new row gets copyKey, which is passed
    // separately.
    taskRecords().insert(m_db, tr, copyKey, *source);
    unit.commit();
    return RecordOutcome::ok(kCopied, copyKey);
}

RecordOutcome TaskBook::remove(qint64 key)
{
    // Reads the stored row first, so the lock is judged by what the database holds and not by what
    // a form shows.
    const std::optional<RecordValues> task = read(key);
    if (!task) return RecordOutcome::nothing();
    if (text(*task, "KILIT") == QLatin1String("E") && !m_rights.has(Right::TAMYETKI))
        return RecordOutcome::refused(kRecordLocked);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    q.prepare(QStringLiteral("delete from GOREVLER where KAYITNO = :kayitno and SIRKETKODU = :sirket"));
    q.bind(QStringLiteral("kayitno"), key);
    q.bind(QStringLiteral("sirket"), m_ctx.aktifsirketkodu);
    q.execute();
    unit.commit();
    return RecordOutcome::ok({}, key);
}

qint64 TaskBook::lockAll()
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    // A null KILIT means not locked, but "KILIT <> 'E'" is not true for null in SQL, so null needs
    // its own test. Rows already locked are left out, which makes the affected count the number of
    // newly locked tasks.
    q.prepare(
        QStringLiteral("update GOREVLER set KILIT = 'E' where SIRKETKODU = :sirket and "
                       "(KILIT is null or KILIT <> 'E')"));
    q.bind(QStringLiteral("sirket"), m_ctx.aktifsirketkodu);
    q.execute();
    const qint64 changed = q.rowsAffected();
    unit.commit();
    return changed;
}

// Walks the sheet once, skipping blank and known rows and inserting the others in one unit of
// work, so the rows are committed together. Imported tasks keep the change date of the sheet,
// because it is part of how a row is recognised later.
int TaskBook::import(const QList<QVariantList>& sheet, bool takeTasks, const QDateTime& now)
{
    Q_UNUSED(now);
    const QList<columns::TableColumn>& cols = taskRecords().columns();
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // Prepared once and bound again for each row. "is not distinct from" also matches null with
    // null, so a row without a change date or staff name can still be found.
    Query exists(m_db, tr);
    exists.prepare(QStringLiteral(
        "select first 1 KAYITNO from GOREVLER where SIRKETKODU = :sirket and ORJINALKAYITNO = :orjinal and "
        "DEGISTIRMETARIHI is not distinct from :degistirme and PERSONELADI is not distinct from :personel"));
    int taken = 0;
    // Index 0 is the heading row. The bound stops at index 2999, so at most 2999 data rows are
    // read.
    for (int i = 1; i < sheet.size() && i < 3000; ++i) {
        const QVariantList& row = sheet[i];
        // Takes sheet columns counted from 1. A row shorter than the layout gives an empty value
        // instead of an access past its end.
        const auto cell = [&row](int column) { return column - 1 < row.size() ? row[column - 1] : QVariant(); };
        if (cell(2).isNull() || cell(2).toString().trimmed().isEmpty()) continue;
        // The mapping goes by position: sheet column 2 is cols[0], SIRKETKODU, and column 32 is
        // cols[30], DEGISTIRMETARIHI. KILIT follows at cols[31] and is therefore not taken from
        // the sheet.
        RecordValues task;
        // Sheet column c (2 … 32) holds the table's c-th column.
        for (int c = 2; c <= 32 && c - 2 < cols.size(); ++c)
            task.set(cols[c - 2].name, sheetValue(cols[c - 2], cell(c)));
        const QVariant changed = taskRecords().stored(*taskRecords().column(QStringLiteral("DEGISTIRMETARIHI")),
                                                      task.values.value(QStringLiteral("DEGISTIRMETARIHI")));
        const QVariant staff = taskRecords().stored(*taskRecords().column(QStringLiteral("PERSONELADI")), cell(10));
        exists.bind(QStringLiteral("sirket"), m_ctx.aktifsirketkodu);
        exists.bind(QStringLiteral("orjinal"), cell(1).toDouble());
        exists.bind(QStringLiteral("degistirme"), changed);
        exists.bind(QStringLiteral("personel"), staff);
        exists.execute();
        const bool known = exists.next();
        // The result has to be closed before the next row binds and executes the same query.
        exists.close();
        if (known) continue;
        // These come after the column loop because they replace sheet values: the row moves to the
        // current company, and ORJINALKAYITNO receives the source's record number from column 1
        // instead of the one in column 25.
        task.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        task.set(QStringLiteral("ORJINALKAYITNO"), cell(1));
        task.set(QStringLiteral("EVRAKKAYITTURU"), QStringLiteral("GÖREV"));
        if (takeTasks) {
            task.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
            task.set(QStringLiteral("PERSONELKODU"), m_ctx.kullanicikodu);
            task.set(QStringLiteral("PERSONELADI"), m_ctx.adsoyad);
        }
        taskRecords().insert(m_db, tr, m_db.genId(tr, QStringLiteral("AUTOINCGOREVLER")), task);
        ++taken;
    }
    unit.commit();
    return taken;
}

QString TaskBook::mailSubject(const RecordValues& task)
{
    return QStringLiteral("GOREV BILGISI-") + task.text(QStringLiteral("CARIUNVAN"));
}

// Lines are joined with single line feeds, with none at the end. An empty column still keeps its
// label, so the layout is the same for each task.
QString TaskBook::mailBody(const RecordValues& t)
{
    const QString separator = QStringLiteral("- ").repeated(23) + QLatin1Char(' ');
    const auto v = [&t](const char* c) { return t.text(QString::fromLatin1(c)); };
    return QStringList{
        QStringLiteral("GOREV BILGISI"),
        separator,
        QStringLiteral("Kayit Tarihi : ") + dateText(t.values.value(QStringLiteral("KAYITTARIHI")), false),
        QStringLiteral("Müşteri Adı : ") + v("CARIUNVAN"),
        QStringLiteral("Adres : ") + v("MUSTERIADRES"),
        QStringLiteral("Tel : ") + v("MUSTERITEL1"),
        QStringLiteral("Cep Tel : ") + v("MUSTERICEPTEL"),
        QStringLiteral("İs Tanımı : ") + v("ISTURU"),
        QStringLiteral("Acıklama : ") + v("ISACIKLAMA"),
        QStringLiteral("Onem Seviyesi : ") + v("ONEMSEVIYESI"),
        separator,
        QStringLiteral("Personel Adı : ") + v("PERSONELADI"),
        QStringLiteral("Islem Tarihi : ") + dateText(t.values.value(QStringLiteral("ISLEMTARIHI")), true),
        QStringLiteral("Sonuc : ") + v("SONUC")}
        .join(QLatin1Char('\n'));
}

}  // namespace nor::messaging
