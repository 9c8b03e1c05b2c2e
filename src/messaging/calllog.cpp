/*
 * Builds the select statements for call rows, fills in the values of a call as it begins and ends,
 * and stores or deletes the rows. A call lives in a RecordValues held by the caller: start fills
 * it, takeAccount or takeEntry can replace its customer, finish adds the end and the length, and
 * save writes it. finish needs the start values already in place to work out a length. changeCell
 * takes a shorter way and sends a single column of a stored row through save. The lists and the
 * writes are all tied to the company code in m_ctx.
 */
#include "calllog.h"

#include "calllist.h"
#include "companyrows.h"
#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "typeddate.h"
#include "unitofwork.h"

namespace nor::messaging {

using columns::dateColumn;
using columns::ListStatement;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString CallLog::kRunning = QStringLiteral("ARAMA SÜRÜYOR");

namespace {

const QString kGeneratorCallLog = QStringLiteral("AUTOINCCALLARAMA");

/// The moment a call started: the start column holds the date and time; a
/// row that holds only the time of day takes the call's date.
QDateTime startOf(const RecordValues& call)
{
    // A missing or unreadable start gives an invalid QDateTime, which finish takes as the sign to
    // leave the length alone.
    const QDateTime start = call.values.value(QStringLiteral("ARAMABASSAATI")).toDateTime();
    if (!start.isValid()) return {};
    // A year up to 1900 marks a value that carries only a time of day. For example, 1899-12-30
    // 14:05 with a call date of 2024-03-05 becomes 2024-03-05 14:05.
    if (start.date().year() > 1900) return start;
    const QDate day = call.values.value(QStringLiteral("ARAMABASTARIHI")).toDateTime().date();
    return day.isValid() ? QDateTime(day, start.time()) : QDateTime();
}

/// The log's columns in the grid's order (the company last).
QString selectListCallLog()
{
    // The company code comes after the grid's columns, so an index into gridColumns is also the
    // index of that column in the result.
    return QStringLiteral("select ") + CallLog::gridColumns().join(QStringLiteral(", ")) +
           QStringLiteral(", SIRKETKODU from CALLARAMA");
}

}  // namespace

CallLog::CallLog(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

const columns::TableRecords& CallLog::records()
{
    // Built once, on the first call. The widths given here are the limits changeCell tests, and
    // the names are those a caller may sort by; the key KAYITNO is not in the list, so all()
    // handles it separately.
    static const columns::TableRecords r(QStringLiteral("CALLARAMA"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("ACIKLAMA1", 255, "Acıklama 1"),
                                             textColumn("ACIKLAMA2", 255, "Acıklama 2"),
                                             dateColumn("ARAMABASTARIHI", "TARİH"),
                                             dateColumn("ARAMABASSAATI", "B.SAATI"),
                                             dateColumn("ARAMABITSAATI", "BIT.SAATI"),
                                             numberColumn("ARAMASURESI", "SURESI"),
                                             dateColumn("SONRAKIARAMATARIHI", "2.TARIHI"),
                                             textColumn("SONRAKIARAMANOTU", 100, "2.ARAMA NOTU"),
                                             textColumn("ARAYANKODU", 10, "Arayan Kodu"),
                                             textColumn("ARAYANADI", 25, "Arayan Adı"),
                                             textColumn("MUSTERIKAYITNO", 40, "Müşteri No"),
                                             textColumn("MUSTERIADI", 40, "Müşteri Adı"),
                                             textColumn("ARAMASONUCU", 20, "GÖRÜŞME SONUCU"),
                                             textColumn("SONUC", 20, "SONUC"),
                                             textColumn("ARANANTEL", 15, "TEL"),
                                             textColumn("SATILANURUN", 40, "SAT. URUN"),
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("CALLLISTTURU", 40, "Liste Türü"),
                                             textColumn("ARAMAGRUBU", 25, "Arama Grubu"),
                                             textColumn("OZELKOD1", 25, "Özel Kod"),
                                         });
    return r;
}

const QStringList& CallLog::gridColumns()
{
    // The names are cut at single blanks, so each piece of the literal except the last must end
    // with one; without it two names would run together into one column.
    static const QStringList c =
        QStringLiteral(
            "KAYITNO ARAMABASTARIHI ARAYANADI SONUC ARAMASONUCU SATILANURUN ARANANTEL ACIKLAMA1 "
            "ACIKLAMA2 ARAMABASSAATI ARAMABITSAATI ARAMASURESI SONRAKIARAMATARIHI SONRAKIARAMANOTU "
            "MUSTERIKAYITNO MUSTERIADI ARAYANKODU CALLLISTTURU ARAMAGRUBU OZELKOD1")
            .split(QLatin1Char(' '));
    return c;
}

QStringList CallLog::outcomes()
{
    return QString::fromUtf8("GÖRÜŞÜLDÜ|GÖRÜŞÜLMEDİ|TEKRAR ARANACAK|MEŞGÜL|OLUMSUZ").split(QLatin1Char('|'));
}

QStringList CallLog::results()
{
    // The leading "|" yields the empty first choice, because split keeps empty parts by default.
    return QString::fromUtf8("|OLUMLU|OLUMSUZ|İPTAL|DİĞER").split(QLatin1Char('|'));
}

ListStatement CallLog::forEntry(qint64 entry) const
{
    ListStatement s;
    // start writes the call's day without a time, so calls of one day tie on the date and the
    // higher key decides which comes first.
    s.sql = selectListCallLog() + QStringLiteral(
                                      " where MUSTERIKAYITNO = :entry and SIRKETKODU = :company "
                                      "order by CALLARAMA.ARAMABASTARIHI desc, CALLARAMA.KAYITNO desc");
    // MUSTERIKAYITNO is a text column, so entry 42 is bound as "42", the same form start and
    // takeEntry write.
    s.params.insert(QStringLiteral("entry"), QString::number(entry));
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return s;
}

ListStatement CallLog::all(const QString& orderColumn) const
{
    ListStatement s;
    // A column name cannot be bound as a parameter, so the sort column enters the SQL only as the
    // key's literal name or as what known() returns for it; an empty answer falls back to the key
    // order below.
    const QString column = orderColumn.compare(QLatin1String("KAYITNO"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("KAYITNO")
                               : records().known(orderColumn);
    // The key as second sort term gives rows with equal values a fixed order.
    s.sql = selectListCallLog() + QStringLiteral(" where SIRKETKODU = :company order by ") +
            (column.isEmpty() ? QStringLiteral("CALLARAMA.KAYITNO")
                              : QStringLiteral("CALLARAMA.") + column + QStringLiteral(", CALLARAMA.KAYITNO"));
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return s;
}

RecordValues CallLog::start(qint64 entry, const QString& customer, const QDateTime& now) const
{
    // Only fills values in memory; the row reaches the database when the caller passes it to save.
    RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // The day goes in at midnight, while ARAMABASSAATI keeps the full moment that finish later
    // measures from.
    r.set(QStringLiteral("ARAMABASTARIHI"), QDateTime(now.date(), QTime(0, 0)));
    r.set(QStringLiteral("ARAMABASSAATI"), now);
    r.set(QStringLiteral("MUSTERIKAYITNO"), QString::number(entry));
    // An empty name is set as a null value instead of an empty text.
    r.set(QStringLiteral("MUSTERIADI"), customer.isEmpty() ? QVariant() : QVariant(customer));
    r.set(QStringLiteral("ARAYANADI"), m_ctx.kullanici);
    return r;
}

void CallLog::finish(RecordValues& call, const QDateTime& now)
{
    call.set(QStringLiteral("ARAMABITSAATI"), now);
    const QDateTime start = startOf(call);
    // The length is a fraction of a day: 23:50 to 00:05 the next day is 900000 ms, divided by
    // 86400000 about 0.0104. Without a valid start the end time is still set, but the length is
    // not touched.
    if (start.isValid()) call.set(QStringLiteral("ARAMASURESI"), double(start.msecsTo(now)) / 86400000.0);
}

RecordOutcome CallLog::save(RecordValues call)
{
    return saveCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, kGeneratorCallLog, std::move(call));
}

const QStringList& CallLog::cellColumns()
{
    // Holds only date and text columns, which lets changeCell treat whatever is not a date as
    // text. A number column added here would need its own branch there.
    static const QStringList c = QStringLiteral(
                                     "ARAMABASTARIHI ARAYANKODU ARAYANADI MUSTERIADI SONUC ARAMASONUCU SATILANURUN "
                                     "ARANANTEL ACIKLAMA1 ACIKLAMA2 SONRAKIARAMATARIHI SONRAKIARAMANOTU CALLLISTTURU "
                                     "ARAMAGRUBU OZELKOD1")
                                     .split(QLatin1Char(' '));
    return c;
}

RecordOutcome CallLog::changeCell(qint64 key, const QString& column, const QString& text)
{
    const columns::TableColumn* c = records().column(column);
    // Key 0 has to stop here, because save would take it for a new call and insert a row holding
    // just this one cell.
    if (key <= 0 || !c || !cellColumns().contains(c->name)) return RecordOutcome::nothing();
    RecordValues call;
    call.key = key;
    const QString typed = text.trimmed();
    if (c->type == columns::ColumnType::Date) {
        bool read = false;
        const QDate day = displayformat::parseDate(typed, QDate::currentDate(), &read);
        if (!read)
            return RecordOutcome::refused(QStringLiteral("%1: geçerli bir tarih değil (gg.aa.yyyy).").arg(c->caption),
                                          c->name);
        // A text that was read but gives no valid day clears the column to null; a valid day is
        // stored at midnight, as start does.
        call.set(c->name, day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant());
    } else {
        // The width is tested on the text as sqlValue converts it, not on the raw typing. A text
        // of exactly the width passes: 20 characters fit SONUC, 21 are refused.
        if (shell::sqlValue(typed).toString().size() > c->width)
            return RecordOutcome::refused(
                QStringLiteral("%1 en çok %2 karakter olabilir.").arg(c->caption).arg(c->width), c->name);
        call.set(c->name, typed.isEmpty() ? QVariant() : QVariant(typed));
    }
    return save(std::move(call));
}

RecordOutcome CallLog::remove(qint64 key)
{
    return removeCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, key, QStringLiteral(" Kayıt  Silindi "));
}

void CallLog::takeAccount(RecordValues& call, const QString& code, const QString& title, const QString& mobile)
{
    // The account code replaces the entry number that start put in this column, and forEntry
    // selects by this same column.
    call.set(QStringLiteral("MUSTERIKAYITNO"), code);
    call.set(QStringLiteral("MUSTERIADI"), title);
    call.set(QStringLiteral("ARANANTEL"), mobile);
}

void CallLog::takeEntry(RecordValues& call, const RecordValues& entry)
{
    // Trimmed first, so a mobile field holding only blanks counts as missing and the work
    // telephone is taken.
    const QString mobile = entry.text(QStringLiteral("CEPTEL1")).trimmed();
    call.set(QStringLiteral("MUSTERIKAYITNO"), QString::number(entry.key));
    call.set(QStringLiteral("MUSTERIADI"), CallList::customerName(entry));
    call.set(QStringLiteral("ARANANTEL"), mobile.isEmpty() ? entry.text(QStringLiteral("ISTEL1")) : mobile);
}

}  // namespace nor::messaging
