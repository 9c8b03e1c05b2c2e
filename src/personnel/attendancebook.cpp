/*
 * Opens an attendance row with an entry time, closes it with an exit time and derives minutes,
 * hours, days and amount from the two. exitStep() does the valuing for the clock-in box and for
 * rows entered by hand; it subtracts the entry minute in GDAK, so that must be set before it runs.
 * clockIn() decides between opening and closing by looking for a row in the state kIn, while
 * save() passes a typed row through settle() first. copyDays() repeats a stored row over later
 * days without valuing it again. The public writing methods each commit a unit of work of their
 * own.
 */
#include "attendancebook.h"

#include "database.h"
#include "displayformat.h"
#include "personnelrecords.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "typeddate.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::personnel {

using columns::RecordValues;
using shell::RecordOutcome;

// The state kept in DURUM. openRow() finds a row to close by kIn, and settle() leaves out the exit
// step for kLeave.
const QString AttendanceBook::kIn = QStringLiteral("İÇERDE");
const QString AttendanceBook::kOut = QStringLiteral("DIŞARDA");
const QString AttendanceBook::kLeave = QStringLiteral("İZİNDE");
const QString ShiftRules::kBadShift =
    QStringLiteral("Mesai Süresi Sıfırdan Büyük Bir Tam Sayı Olmalıdır. Lütfen Mesai Saatini Giriniz.");

namespace {

const QString kNo = QStringLiteral("H");

/// Halves to the even neighbour, the attendance rule (the default rounding mode).
double rounded(double value)
{
    // 2.5 gives 2 and 3.5 gives 4. The result follows the current rounding mode, which must stay
    // at its default for this.
    return std::nearbyint(value);
}

QDateTime day(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

/// A day kept in a date column (a date, a date and time, or a typed date).
QDate dayOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return displayformat::parseDate(v.toString().trimmed());
}

/// A time column's value on the row's day: a date and time as it is, a typed
/// "hh:mm" on the day of `TARIH`. Invalid for a text that is no time; empty: none.
std::optional<QDateTime> timeOf(const RecordValues& row, const QString& column, bool* bad)
{
    const QVariant v = row.values.value(column);
    // An empty column is no error: it returns none and leaves the flag alone. The flag is only
    // raised in here and not cleared, so the caller has to start it at false.
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString text = v.toString().trimmed();
    QTime t = QTime::fromString(text, QStringLiteral("HH:mm"));
    // HH wants two digits, so 8:05 is read by this second pattern.
    if (!t.isValid()) t = QTime::fromString(text, QStringLiteral("H:mm"));
    if (!t.isValid()) t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    const QDate d = dayOf(row.values.value(QStringLiteral("TARIH")));
    // A readable time still fails when TARIH holds no valid day, because there is no date to put
    // it on.
    if (!t.isValid() || !d.isValid()) {
        *bad = true;
        return std::nullopt;
    }
    return QDateTime(d, t);
}

/// Seconds from one time to another; two times of which one carries no day
/// (the day zero) are compared by their time of day.
qint64 secondsBetween(const QDateTime& from, const QDateTime& to)
{
    // An entry of 08:00 kept on the day zero and an exit at 17:30 of a real day give 34200
    // seconds, not a span of more than a century.
    if (from.date().year() < 1900 || to.date().year() < 1900) return from.time().secsTo(to.time());
    return from.secsTo(to);
}

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

}  // namespace

std::optional<int> ShiftRules::hoursOf(const QString& text)
{
    bool ok = false;
    const int hours = text.trimmed().toInt(&ok);
    if (!ok || hours <= 0) return std::nullopt;
    return hours;
}

AttendanceBook::AttendanceBook(Database& db, Transaction& tr, shell::LoginContext login)
    : m_db(db), m_tr(tr), m_login(std::move(login))
{}

QString AttendanceBook::weekdayName(const QDate& d)
{
    static const QStringList names = {QStringLiteral("PAZARTESI"), QStringLiteral("SALI"), QStringLiteral("CARSAMBA"),
                                      QStringLiteral("PERSEMBE"),  QStringLiteral("CUMA"), QStringLiteral("CUMARTESI"),
                                      QStringLiteral("PAZAR")};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the minus 1. An invalid date would
    // give 0 and the index -1, so it gets an empty name.
    return d.isValid() ? names.at(d.dayOfWeek() - 1) : QString();
}

double AttendanceBook::minuteOfDay(const QTime& time)
{
    // 08:30:30 is 510.5 minutes and gives 510, 08:31:30 is 511.5 and gives 512; 23:59:45 gives
    // 1440.
    return rounded(time.msecsSinceStartOfDay() / 60000.0);
}

QDateTime AttendanceBook::duration(qint64 seconds)
{
    // 34200 seconds become 09:30 on the day zero; 24 hours or more run on into the next day.
    return day(displayformat::kDayZero).addSecs(seconds);
}

void AttendanceBook::stampDay(RecordValues& row, const QDate& d)
{
    row.set(QStringLiteral("TARIH"), day(d));
    row.set(QStringLiteral("GUN"), weekdayName(d));
    row.set(QStringLiteral("GUNU"), d.day());
    // This is the ISO week while YIL is the calendar year, so the last days of December can carry
    // week 1 beside the old year.
    row.set(QStringLiteral("HAFTA"), d.weekNumber());
    row.set(QStringLiteral("YIL"), d.year());
    row.set(QStringLiteral("AYI"), d.month());
}

RecordOutcome AttendanceBook::exitStep(RecordValues& row, const QDateTime& exit, const ShiftRules& shift)
{
    return exitStep(row, exit, minuteOfDay(exit.time()), shift);
}

RecordOutcome AttendanceBook::exitStep(RecordValues& row, const QDateTime& exit, double exitMinute,
                                       const ShiftRules& shift)
{
    // Checked before the first change to the row, and it also keeps the division below from a zero
    // divisor.
    if (shift.hours <= 0) return RecordOutcome::refused(ShiftRules::kBadShift);
    const double entryMinute = row.number(QStringLiteral("GDAK"));
    const double worked = exitMinute - entryMinute;
    // With a 10 hour shift, an entry at minute 480 and an exit at 1080 give 600 minutes, 10 hours
    // and 1 day. 300 minutes are half a day and round to 0, 900 minutes are 1.5 days and round to
    // 2.
    const double days = rounded(worked / (shift.hours * 60.0));
    row.set(QStringLiteral("CIKISSAATI"), exit);
    row.set(QStringLiteral("CDAK"), exitMinute);
    row.set(QStringLiteral("SDAK"), rounded(worked));
    row.set(QStringLiteral("DURUM"), kOut);
    const QVariant entry = row.values.value(QStringLiteral("GIRISSAATI"));
    // SURE is written only when the entry is a real date and time; otherwise the column keeps what
    // it had.
    if (entry.typeId() == QMetaType::QDateTime && entry.toDateTime().isValid())
        row.set(QStringLiteral("SURE"), duration(secondsBetween(entry.toDateTime(), exit)));
    row.set(QStringLiteral("SSAAT"), rounded(worked / 60.0));
    row.set(QStringLiteral("SGUN"), days);
    // The amount uses the rounded days: a wage of 500 gives 500 for 1 day and 1000 for 2, with no
    // part of a day. With overtime allowed the column is left untouched.
    if (shift.noOvertime) row.set(QStringLiteral("TOPLAMTUTAR"), days * row.number(QStringLiteral("GUNLUKYEVMIYE")));
    return RecordOutcome::ok();
}

columns::ListStatement AttendanceBook::list() const
{
    return {QStringLiteral("select * from personeltakip where sirketkodu = :company order by tarih, kayitno"),
            {{QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)}}};
}

columns::ListStatement AttendanceBook::ofPerson(const QString& code) const
{
    return {QStringLiteral("select * from personeltakip where sirketkodu = :company and perseonelkodu = ") +
                shell::wideText(QStringLiteral(":code")) + QStringLiteral(" order by tarih, kayitno"),
            {{QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)},
             {QStringLiteral("code"), shell::sqlValue(code)}}};
}

RecordValues AttendanceBook::newRow(const QDateTime& now) const
{
    RecordValues row;
    row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    stampDay(row, now.date());
    row.set(QStringLiteral("GIRISSAATI"), now);
    row.set(QStringLiteral("GDAK"), minuteOfDay(now.time()));
    row.set(QStringLiteral("DURUM"), kIn);
    row.set(QStringLiteral("KILIT"), kNo);
    row.set(QStringLiteral("HESAPLANDI"), kNo);
    return row;
}

void AttendanceBook::takeCard(RecordValues& row, const RecordValues& card)
{
    row.set(QStringLiteral("PERSEONELKODU"), card.values.value(QStringLiteral("UYENO")));
    row.set(QStringLiteral("PERSONELADI"), card.values.value(QStringLiteral("ADSOYAD")));
    row.set(QStringLiteral("CARIKODU"), card.values.value(QStringLiteral("CARIKODU")));
    // The wage is copied into the row, so a later change of the card does not alter days already
    // written.
    row.set(QStringLiteral("GUNLUKYEVMIYE"), card.values.value(QStringLiteral("YEVMIYESI")));
    row.set(QStringLiteral("DEPARTMAN"), card.values.value(QStringLiteral("DEPARTMAN")));
    row.set(QStringLiteral("CALISMAYERI"), card.values.value(QStringLiteral("CALISMAYERI")));
    row.set(QStringLiteral("CINSIYET"), card.values.value(QStringLiteral("CINSIYET")));
}

qint64 AttendanceBook::insert(RecordValues& row)
{
    // A row copied from a stored one may still hold the old key among its values; it is dropped
    // and a fresh one taken. The caller opens the unit of work and commits it.
    row.values.remove(QStringLiteral("KAYITNO"));
    row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    row.key = m_db.genId(m_tr, QStringLiteral("AUTOINCPERSONELTAKIP"));
    attendanceRecords().insert(m_db, m_tr, row.key, row);
    return row.key;
}

RecordOutcome AttendanceBook::settle(RecordValues& row, const ShiftRules& shift)
{
    const QDate d = dayOf(row.values.value(QStringLiteral("TARIH")));
    if (!d.isValid() || d < QDate(1950, 1, 1))
        return RecordOutcome::refused(QStringLiteral("Tarih: Geçerli bir tarih giriniz"), QStringLiteral("TARIH"));
    // Saved before stampDay() writes the weekday name over it.
    const QString sequence = row.text(QStringLiteral("GUN"));
    stampDay(row, d);
    // The monthly and leave tables number their days instead of naming them.
    if (isNumber(sequence)) row.set(QStringLiteral("GUN"), sequence);
    bool bad = false;
    const std::optional<QDateTime> entry = timeOf(row, QStringLiteral("GIRISSAATI"), &bad);
    if (bad)
        return RecordOutcome::refused(QStringLiteral("Giriş: Geçerli bir saat giriniz"), QStringLiteral("GIRISSAATI"));
    // The same flag serves both reads: a bad entry has already returned, so here it can only mean
    // the exit.
    const std::optional<QDateTime> exit = timeOf(row, QStringLiteral("CIKISSAATI"), &bad);
    if (bad)
        return RecordOutcome::refused(QStringLiteral("Çıkış: Geçerli bir saat giriniz"), QStringLiteral("CIKISSAATI"));
    // GDAK has to be renewed before the exit step below, which reads it.
    if (entry) {
        row.set(QStringLiteral("GIRISSAATI"), *entry);
        row.set(QStringLiteral("GDAK"), minuteOfDay(entry->time()));
    }
    if (exit) row.set(QStringLiteral("CIKISSAATI"), *exit);
    // A leave row keeps its state and figures; the exit step would turn it into kOut.
    if (exit && row.text(QStringLiteral("DURUM")) != kLeave) {
        const RecordOutcome stepped = exitStep(row, *exit, shift);
        if (!stepped.done()) return stepped;
    }
    // Only the ok flag of the conversion is wanted: a value its column cannot hold is refused
    // here, before save() opens a unit of work.
    for (const columns::TableColumn& c : attendanceRecords().columns()) {
        if (!row.has(c.name)) continue;
        bool ok = true;
        (void)attendanceRecords().stored(c, row.values.value(c.name), &ok);
        if (!ok) return RecordOutcome::refused(c.caption + QStringLiteral(": Geçerli bir sayı giriniz"), c.name);
    }
    return RecordOutcome::ok();
}

RecordOutcome AttendanceBook::save(const RecordValues& input, bool isNew, const ShiftRules& shift)
{
    RecordValues row = input;
    const RecordOutcome settled = settle(row, shift);
    if (!settled.done()) return settled;
    UnitOfWork unit(m_tr);
    if (isNew) {
        insert(row);
    } else {
        row.values.remove(QStringLiteral("KAYITNO"));
        row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
        if (attendanceRecords().update(m_db, m_tr, row, m_login.aktifsirketkodu) != 1)
            return RecordOutcome::refused(QStringLiteral("Kayıt bulunamadı."));
    }
    unit.commit();
    return RecordOutcome::ok({}, row.key);
}

RecordOutcome AttendanceBook::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from personeltakip where kayitno = :k and sirketkodu = :company"),
                {{QStringLiteral("k"), key}, {QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

std::optional<RecordValues> AttendanceBook::openRow(const QString& code, const QDate& d)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from personeltakip where sirketkodu = :company and perseonelkodu = ") +
              shell::wideText(QStringLiteral(":code")) + QStringLiteral(" and tarih = :day and durum = :state"));
    q.bind(QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu));
    q.bind(QStringLiteral("code"), shell::sqlValue(code));
    // stampDay() keeps TARIH at midnight, so an equal comparison finds the day.
    q.bind(QStringLiteral("day"), day(d));
    q.bind(QStringLiteral("state"), kIn);
    q.execute();
    std::optional<RecordValues> first;
    while (q.next()) {
        RecordValues r = attendanceRecords().fromQuery(q);
        // The statement has no order, so the lowest key is picked here when several rows are open.
        if (!first || r.key < first->key) first = r;
    }
    return first;
}

ClockInOutcome AttendanceBook::clockIn(const QString& text, const QDateTime& now, const ShiftRules& shift)
{
    ClockInOutcome out;
    if (text.trimmed().isEmpty()) return out;
    const QVariant code = shell::sqlValue(text);
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select * from ekbilgi where sirketkodu = :company and uyeno = ") +
                  shell::wideText(QStringLiteral(":code")) + QStringLiteral(" order by kayitno"));
        q.bind(QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu));
        q.bind(QStringLiteral("code"), code);
        q.execute();
        if (q.next()) out.card = cardRecords().fromQuery(q);
    }
    if (!out.card) {
        out.kind = ClockInOutcome::Kind::NoCard;
        return out;
    }
    // The code from the card is used rather than the typed text, because takeCard() writes that
    // one into the rows openRow() searches.
    const QString person = out.card->text(QStringLiteral("UYENO"));
    // Only rows of the current day count. An entry left open yesterday stays open, and this
    // reading starts a new one; after a close on the same day the next reading opens another row.
    std::optional<RecordValues> open = openRow(person, now.date());
    UnitOfWork unit(m_tr);
    if (!open) {
        RecordValues row = newRow(now);
        takeCard(row, *out.card);
        out.key = insert(row);
        out.kind = ClockInOutcome::Kind::Entered;
    } else {
        const RecordOutcome stepped = exitStep(*open, now, shift);
        if (!stepped.done()) {
            out.kind = ClockInOutcome::Kind::Refused;
            out.message = stepped.message;
            return out;
        }
        open->values.remove(QStringLiteral("KAYITNO"));
        attendanceRecords().update(m_db, m_tr, *open, m_login.aktifsirketkodu);
        out.key = open->key;
        out.kind = ClockInOutcome::Kind::Left;
    }
    unit.commit();
    return out;
}

RecordOutcome AttendanceBook::copyDays(qint64 key, int days, bool leave, const QTime& now)
{
    if (days < 2) return RecordOutcome::nothing();
    RecordValues start;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select * from personeltakip where kayitno = :k and sirketkodu = :company"));
        q.bind(QStringLiteral("k"), key);
        q.bind(QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu));
        q.execute();
        if (!q.next()) return RecordOutcome::refused(QStringLiteral("Kayıt bulunamadı."));
        start = attendanceRecords().fromQuery(q);
    }
    const QDate first = dayOf(start.values.value(QStringLiteral("TARIH")));
    if (!first.isValid()) return RecordOutcome::refused(QStringLiteral("Tarih: Geçerli bir tarih giriniz"));
    UnitOfWork unit(m_tr);
    // The number of days counts the original too: 5 gives four copies, for k from 1 to 4.
    for (int k = 1; k < days; ++k) {
        RecordValues row;
        row.values = start.values;
        // A copy is no reading of a device.
        for (const char* c : {"AKTARMASIRANO", "AKTARMACIKISNO", "AKTARMAKAYNAGI"})
            row.values.remove(QString::fromLatin1(c));
        const QDate d = first.addDays(k);
        stampDay(row, d);
        // Must follow stampDay(), which puts the weekday name here. settle() recognises the number
        // and keeps it.
        row.set(QStringLiteral("GUN"), QString::number(k));
        for (const char* c : {"GIRISSAATI", "CIKISSAATI"}) {
            const QDateTime t = row.values.value(QString::fromLatin1(c)).toDateTime();
            // A time on the day zero carries no date and stays as it is; a real one moves to the
            // copied day with its clock time.
            if (t.isValid() && t.date().year() >= 1900) row.set(QString::fromLatin1(c), QDateTime(d, t.time()));
        }
        if (leave) {
            row.set(QStringLiteral("DURUM"), kLeave);
            row.set(QStringLiteral("SURE"), duration(0));
            row.set(QStringLiteral("CIKISSAATI"), QDateTime(d, now));
        }
        insert(row);
    }
    unit.commit();
    return RecordOutcome::ok({}, days - 1);
}

}  // namespace nor::personnel
