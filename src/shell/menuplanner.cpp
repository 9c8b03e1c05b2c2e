/*
 * Turns a source name into dated planner items and does the slot arithmetic for showing them. A
 * source's table entry supplies the columns, conditions and look-back period from which
 * statement() builds a parameterised select; items() runs that and converts the rows, and byDay()
 * sorts them into day columns. The PlannerDisplay methods share three helpers that force the
 * display's values into a usable range, so row counts, rows and times agree even for odd settings.
 */
#include "menuplanner.h"

#include "displayformat.h"
#include "query.h"
#include "sqltext.h"

#include <algorithm>

namespace nor::shell {

namespace {

struct Condition {
    const char* column;
    const char* op;     // "=" or "<>"
    const char* value;  // UTF-8
};

// The entries below fill these fields by position. Most are plain strings, so two swapped ones
// still compile and would show up as a wrong statement or title.
struct Source {
    const char* item;  // UTF-8
    const char* table;
    const char* dateColumn;
    const char* subject;
    const char* notes;
    const char* title;  // UTF-8
    int daysBack;
    QList<Condition> conditions;
};

// The order here is the order of sourceItems(). The list is built once and lives until the program
// ends, so the pointers find() hands out stay valid.
const QList<Source>& sources()
{
    static const QList<Source> list = {
        {"ACIKLAMALAR",
         "ACIKLAMALAR",
         "TARIH2",
         "ACIKLAMA1",
         "CARIUNVAN",
         "Acıklama-Notlar Tablosu",
         8,
         {{"UYARSINMI", "=", "EVET"}}},
        {"ISPROGRAMI",
         "ISPROGRAMI",
         "BASLAMATARIHI",
         "SIKAYET",
         "CARIUNVAN",
         "Iş Programı Tablosu",
         3,
         {{"SONUC", "=", "BEKLIYOR"}}},
        {"SENETLER",
         "SENETLER",
         "TARIHI",
         "VADELITUTAR",
         "GIRISCARIUNVAN",
         "Portföydeki Senetler Tablosu",
         3,
         {{"ODEMEDURUMU", "=", "PORTFÖY"}}},
        {"ODEMEPLANI",
         "ODEMEPLANI",
         "VADETARIHI",
         "ALACAK",
         "CARIUNVAN",
         "Ödeme Planı Tablosu",
         3,
         {{"SONUC", "=", "BEKLEMEDE"}}},
        {"CEKLER",
         "CEKLER",
         "TARIHI",
         "VADELITUTAR",
         "GIRISCARIUNVAN",
         "Portföydeki Çekler Tablosu",
         3,
         {{"ODEMEDURUMU", "=", "PORTFÖY"}}},
        {"FATURA",
         "FATURA",
         "VADETARIHI",
         "GENELTOPLAM",
         "CARIUNVAN",
         "Vade Tarihine Göre Fatura Tablosu",
         3,
         {{"FKAPANDIMI", "=", "H"}, {"ACIKKAPALI", "=", "Acık"}}},
        {"SOZLESME",
         "SOZLESME",
         "ISEBASLAMATARIHI",
         "YAPANUSTA",
         "CARIUNVAN",
         "Sözleşme İş Program Tablosu",
         3,
         {{"SONUC", "<>", "17 TAMAMLANDI"}}},
        {"TERCÜME",
         "TERCUME",
         "ALIMTARIHI",
         "ISTANIMI",
         "MUSTERICARIUNVAN",
         "Tercüme İş Program Tablosu",
         3,
         {{"SONUC", "<>", "TAMAMLANDI"}}},
    };
    return list;
}

const Source* find(const QString& item)
{
    for (const Source& s : sources())
        if (QString::fromUtf8(s.item) == item) return &s;
    return nullptr;
}

// Floating-point values get two decimals and digit grouping; other types, integers included, keep
// Qt's own text form. A database null becomes an empty string.
QString text(const QVariant& v)
{
    if (v.isNull()) return {};
    switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return displayformat::formatNumber(v.toDouble(), QStringLiteral("#,##0.00"));
        default:
            return v.toString();
    }
}

}  // namespace

namespace {
// The lower bound of 1 keeps the divisions by the unit from dividing by zero; the upper one leaves
// a day at least one slot.
int unitOf(const PlannerDisplay& d)
{
    return std::clamp(d.unit, 1, 24 * 60);
}
// Whole slots only: 30 minutes give 48, while 7 minutes give 205 and leave the day's last 5
// minutes without a slot of their own.
int slotsPerDay(const PlannerDisplay& d)
{
    return 24 * 60 / unitOf(d);
}
int firstSlot(const PlannerDisplay& d)
{
    return std::clamp(d.start, 0, slotsPerDay(d) - 1);
}
}  // namespace

// The end is clamped between the first slot and the day's last one. With the starting values 48
// becomes 47, and 47 - 0 + 1 gives 48 rows; an end before the start gives one row.
int PlannerDisplay::slotCount() const
{
    const int first = firstSlot(*this);
    return std::clamp(end, first, slotsPerDay(*this) - 1) - first + 1;
}

// With half-hour slots from 0, 08:45 is minute 525 and lands in row 17. An invalid time counts as
// midnight.
int PlannerDisplay::slotOf(const QTime& time) const
{
    const int minutes = time.isValid() ? time.msecsSinceStartOfDay() / 60000 : 0;
    return std::clamp(minutes / unitOf(*this) - firstSlot(*this), 0, slotCount() - 1);
}

QTime PlannerDisplay::slotTime(int row) const
{
    return QTime(0, 0).addSecs(60 * unitOf(*this) * (firstSlot(*this) + row));
}

// The active bounds count slots from midnight, not from the first row shown, so the row is shifted
// first. With start 10, row 6 is slot 16, the first active one by default.
bool PlannerDisplay::isActive(int row) const
{
    const int slot = firstSlot(*this) + row;
    return slot >= activeStart && slot < activeEnd;
}

QStringList MenuPlanner::sourceItems()
{
    QStringList items;
    for (const Source& s : sources()) items << QString::fromUtf8(s.item);
    return items;
}

QString MenuPlanner::title(const QString& source)
{
    const Source* s = find(source);
    return s ? QString::fromUtf8(s->title) : QString();
}

bool MenuPlanner::showsTimes(const QString& source)
{
    return source == QLatin1String("ACIKLAMALAR");
}

// The display is changed in place, so values not set here carry over from the source chosen
// before. For the notes, end 48 exceeds the 24 hourly slots and slotCount() cuts it to 24 rows.
void MenuPlanner::applyDisplay(const QString& source, PlannerDisplay& display)
{
    if (!find(source)) return;
    if (source == QLatin1String("ACIKLAMALAR")) {
        display.unit = 60;
        display.end = 48;
        display.scale = 50;
        display.activeStart = 0;
        display.activeEnd = 24;
        return;
    }
    // An end of 0 makes slotCount() return 1, whatever unit was left behind.
    display.end = 0;
    display.scale = source == QLatin1String("ISPROGRAMI") ? 60 : 50;
}

std::optional<columns::ListStatement> MenuPlanner::statement(const QString& source, const QString& company,
                                                             const QDate& today)
{
    const Source* s = find(source);
    if (!s) return std::nullopt;
    const QString date = QString::fromLatin1(s->dateColumn);
    columns::ListStatement st;
    // The multi-argument arg() fills all places in one pass, and %1 serves both the select list
    // and the cut-off. Identifiers come from the source table above, never from the caller.
    st.sql =
        QStringLiteral(
            "select KAYITNO, %1 as TARIH, %2 as KONU, %3 as NOTLAR from %4 "
            "where sirketkodu = :sirketkodu and %1 > :baslangic")
            .arg(date, QString::fromLatin1(s->subject), QString::fromLatin1(s->notes), QString::fromLatin1(s->table));
    st.params.insert(QStringLiteral("sirketkodu"), sqlValue(company));
    // The comparison is strict: with today the 10th and three days back, a row stamped the 7th at
    // 00:00 is left out and one at 09:00 is kept. There is no upper limit.
    st.params.insert(QStringLiteral("baslangic"), QDateTime(today.addDays(-s->daysBack), QTime(0, 0)));
    int n = 0;
    // Values are bound under numbered names, so two conditions never collide: the invoices get
    // "FKAPANDIMI = :k0" and "ACIKKAPALI = :k1".
    for (const Condition& c : s->conditions) {
        const QString name = QStringLiteral("k%1").arg(n++);
        st.sql += QStringLiteral(" and %1 %2 :%3").arg(QString::fromLatin1(c.column), QString::fromLatin1(c.op), name);
        st.params.insert(name, QString::fromUtf8(c.value));
    }
    st.sql += QStringLiteral(" order by %1, KAYITNO").arg(date);
    return st;
}

// The value indexes below follow the select list in statement(), so both must change together.
// Database errors are not caught here; they reach the caller.
std::optional<QList<PlannerItem>> MenuPlanner::items(Database& db, Transaction& tr, const QString& source,
                                                     const QString& company, const QDate& today)
{
    const std::optional<columns::ListStatement> st = statement(source, company, today);
    if (!st) return std::nullopt;
    Query q(db, tr);
    q.prepare(st->sql);
    q.bindAll(st->params);
    q.execute();
    QList<PlannerItem> list;
    while (q.next())
        list.append({q.value(0).toLongLong(), q.value(1).toDateTime(), text(q.value(2)), text(q.value(3))});
    return list;
}

// With seven days from the 10th, an item of the 12th goes to column 2, while those of the 9th (-1)
// and the 17th (7) are dropped. Empty days keep an empty column.
QList<QList<PlannerItem>> MenuPlanner::byDay(const QList<PlannerItem>& items, const QDate& firstDay, int days)
{
    QList<QList<PlannerItem>> columns(days);
    for (const PlannerItem& item : items) {
        const qint64 offset = firstDay.daysTo(item.when.date());
        if (offset >= 0 && offset < days) columns[static_cast<int>(offset)].append(item);
    }
    return columns;
}

}  // namespace nor::shell
