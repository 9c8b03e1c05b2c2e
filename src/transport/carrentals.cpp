/*
 * Holds the rules of the car rental register RENTECAR: default values, checks, derived values, the
 * copying of picked cards and the list statement. The methods work on a RecordValues row passed in
 * by the caller and write nothing to the database. The derived values do not follow by themselves:
 * after a date changes the caller runs countDays(), and after an amount changes remaining().
 * check() only reads the row and does not recalculate either.
 */
#include "carrentals.h"

#include "pickerquery.h"
#include "sqltext.h"
#include "vehiclebook.h"

#include <cmath>

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;

const QString CarRentals::kModule = QStringLiteral("arackiralama");
const QString CarRentals::kGenerator = QStringLiteral("AUTOINCRENECAR");
// The status newValues() gives a new rental; vocabulary() repeats the text in its own list, so a
// change here must be made there too.
const QString CarRentals::kOnRent = QStringLiteral("KIRADA");
const QString CarRentals::kReserved = QStringLiteral("REZERVASYON");
const QString CarRentals::kEnded = QStringLiteral("KIRALAMA BİTTİ");
const QString CarRentals::kEndBeforeStart = QStringLiteral("Bitiş Tarihi Başlama Tarihinden Önce Olamaz.");
const QString CarRentals::kReceivedAbove = QStringLiteral("Alınan Tutar Tutardan Büyük Olamaz.");
// Doubles as the list of names allowed in the order by of list(). Each name is also a column of
// records(); SIRKETKODU is left out here because list() already fixes the company.
const QStringList CarRentals::kListColumns = {
    QStringLiteral("DURUM"),       QStringLiteral("BASLAMATARIHI"), QStringLiteral("BITISTARIHI"),
    QStringLiteral("GUNSAYISI"),   QStringLiteral("ARACPLAKASI"),   QStringLiteral("MODEL"),
    QStringLiteral("MARKA"),       QStringLiteral("ARACADI"),       QStringLiteral("CARIKOD"),
    QStringLiteral("KIRALAYAN"),   QStringLiteral("TEL"),           QStringLiteral("ADRES"),
    QStringLiteral("YOL"),         QStringLiteral("EMAIL"),         QStringLiteral("TUTAR"),
    QStringLiteral("ALINANTUTAR"), QStringLiteral("KALANTUTAR"),    QStringLiteral("ACIKLAMA"),
    QStringLiteral("ARACNO"),      QStringLiteral("KIRALAMATURU")};

// Built on the first call and shared afterwards. The day count and the three amounts are number
// columns, so they are read as numbers by check() and remaining().
const columns::TableRecords& CarRentals::records()
{
    static const columns::TableRecords r(QStringLiteral("RENTECAR"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("DURUM", 20, "DURUM"),
                                             dateColumn("BASLAMATARIHI", "BAŞLAMA TARIHI"),
                                             dateColumn("BITISTARIHI", "BITIŞ TARIHI"),
                                             numberColumn("GUNSAYISI", "GUN"),
                                             textColumn("ARACPLAKASI", 15, "PLAKASI"),
                                             textColumn("MODEL", 10, "MODEL"),
                                             textColumn("MARKA", 20, "MARKA"),
                                             textColumn("ARACADI", 100, "ARAC ADI"),
                                             textColumn("CARIKOD", 20, "CARI KOD"),
                                             textColumn("KIRALAYAN", 60, "CARI UNVAN"),
                                             textColumn("TEL", 20, "TEL"),
                                             textColumn("ADRES", 150, "ADRES"),
                                             textColumn("YOL", 200, "GÜZARGAH"),
                                             textColumn("EMAIL", 65, "E-POSTA"),
                                             numberColumn("TUTAR", "TUTAR"),
                                             numberColumn("ALINANTUTAR", "ALINAN TUTAR"),
                                             numberColumn("KALANTUTAR", "KALAN TUTAR"),
                                             textColumn("ACIKLAMA", 255, "AÇIKLAMA"),
                                             textColumn("SIRKETKODU", 10, "ŞİRKET"),
                                             textColumn("ARACNO", 10, ""),
                                             textColumn("KIRALAMATURU", 40, "KIRALAMA TÜRÜ"),
                                         });
    return r;
}

// The statuses, kinds and model years end with an empty item, so the box can be cleared. An
// unknown column gives an empty list.
QStringList CarRentals::vocabulary(const QString& column, const QDate& today)
{
    // The items hold Turkish letters, so they are decoded as UTF-8; Latin-1 would garble them.
    const auto utf8 = [](std::initializer_list<const char*> items) {
        QStringList out;
        for (const char* i : items) out << QString::fromUtf8(i);
        return out;
    };
    if (column == QLatin1String("DURUM")) return utf8({"REZERVASYON", "KIRADA", "KIRALAMA BİTTİ", "İPTAL", ""});
    if (column == QLatin1String("KIRALAMATURU"))
        return utf8({"ÖZEL KULLANIM", "ŞİRKET", "TURİSTTİK GEZİ", "DÜĞÜN", "NIŞAN", "SÜNNET", "EVLİLİK YILDÖNÜMÜ",
                     "DOĞUM GÜNÜ", "ÖZEL GÜN", "REKLAM CEKİM", "FILM CEKIM", "DİĞER", ""});
    if (column == QLatin1String("MARKA")) return VehicleBook::makes();
    if (column == QLatin1String("MODEL")) {
        // This year's cars are rented too.
        QStringList years;
        // The upper limit moves with the date passed in: for a day in 2024 the list runs from 1999
        // to 2024, 26 years, followed by the empty item.
        for (int y = 1999; y <= today.year(); ++y) years << QString::number(y);
        return years << QString();
    }
    return {};
}

// Sets only the columns named here and leaves the rest of the row as it was; the company, for one,
// is not set.
void CarRentals::newValues(RecordValues& row, const QDate& today)
{
    row.set(QStringLiteral("DURUM"), kOnRent);
    row.set(QStringLiteral("KIRALAMATURU"), QStringLiteral("ÖZEL KULLANIM"));
    row.set(QStringLiteral("BASLAMATARIHI"), QDateTime(today, QTime(0, 0)));
    row.set(QStringLiteral("BITISTARIHI"), QDateTime(today.addDays(1), QTime(0, 0)));
    for (const char* c : {"TUTAR", "ALINANTUTAR", "KALANTUTAR"}) row.set(QString::fromLatin1(c), 0.0);
    // Must come after both dates are set. From midnight today to midnight tomorrow gives a count
    // of 1.
    countDays(row);
}

// Stops at the first refusal, dates before amounts, and names the column at fault. A missing start
// or end date passes, and so does an end equal to the start.
shell::RecordOutcome CarRentals::check(const RecordValues& row)
{
    const QDateTime start = row.values.value(QStringLiteral("BASLAMATARIHI")).toDateTime();
    const QDateTime end = row.values.value(QStringLiteral("BITISTARIHI")).toDateTime();
    if (start.isValid() && end.isValid() && end < start)
        return shell::RecordOutcome::refused(kEndBeforeStart, QStringLiteral("BITISTARIHI"));
    // Compared in kuruş: what the screen shows as equal is equal.
    if (std::llround(row.number(QStringLiteral("ALINANTUTAR")) * 100.0) >
        std::llround(row.number(QStringLiteral("TUTAR")) * 100.0))
        return shell::RecordOutcome::refused(kReceivedAbove, QStringLiteral("ALINANTUTAR"));
    return shell::RecordOutcome::ok();
}

// Divides the seconds between the two by the 86400 of a day and does not round, so times of day
// count: from the 1st at 00:00 to the 2nd at 12:00 is 129600 seconds, or 1.5 days. If either date
// is missing, the old count stays in the row. An end before the start gives a negative count,
// which check() refuses by the dates.
void CarRentals::countDays(RecordValues& row)
{
    const QDateTime start = row.values.value(QStringLiteral("BASLAMATARIHI")).toDateTime();
    const QDateTime end = row.values.value(QStringLiteral("BITISTARIHI")).toDateTime();
    if (!start.isValid() || !end.isValid()) return;
    row.set(QStringLiteral("GUNSAYISI"), double(start.secsTo(end)) / 86400.0);
}

// With 1500 agreed and 400 received, 1100 is left. The result is negative when more was received
// than agreed, a case check() refuses at saving.
void CarRentals::remaining(RecordValues& row)
{
    row.set(QStringLiteral("KALANTUTAR"),
            row.number(QStringLiteral("TUTAR")) - row.number(QStringLiteral("ALINANTUTAR")));
}

// The title and code come from the arguments, the address and telephone from the card's own
// fields. Address, district and province are trimmed and joined with blanks into the single ADRES
// column, replacing what the row held.
void CarRentals::takeRenter(RecordValues& row, const QString& code, const QString& title, const shell::PickedRow& card)
{
    const auto field = [&](const char* c) { return card.text(QString::fromLatin1(c)).trimmed(); };
    row.set(QStringLiteral("KIRALAYAN"), title);
    row.set(QStringLiteral("CARIKOD"), code);
    row.set(QStringLiteral("ADRES"),
            field("ADRES") + QLatin1Char(' ') + field("ILCE") + QLatin1Char(' ') + field("IL"));
    row.set(QStringLiteral("TEL"), field("CEP_TEL"));
}

// The vehicle card names its fields differently from the rental: MARKASI goes into MARKA, PLAKASI
// into ARACPLAKASI and ARACCINSI into ARACADI. The values are copied into the rental's own
// columns, so a later change of the vehicle card does not reach it.
void CarRentals::takeVehicle(RecordValues& row, const shell::PickedRow& vehicle)
{
    row.set(QStringLiteral("MARKA"), vehicle.text(QStringLiteral("MARKASI")));
    row.set(QStringLiteral("ARACPLAKASI"), vehicle.text(QStringLiteral("PLAKASI")));
    row.set(QStringLiteral("ARACADI"), vehicle.text(QStringLiteral("ARACCINSI")));
    row.set(QStringLiteral("MODEL"), vehicle.text(QStringLiteral("MODEL")));
}

// The order is settled in three steps, each overriding the one before: by key, by renter when a
// valid day is given, by the sort column when it is allowed. A day of 1 May with the sort column
// TUTAR lists the rentals starting on 1 May or later, ordered by TUTAR.
columns::ListStatement CarRentals::list(const QString& company, const QDate& fromDay, const QString& sortColumn)
{
    QString sql = QStringLiteral("select * from rentecar where sirketkodu = :s");
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(company)}};
    QString order = QStringLiteral("kayitno");
    if (fromDay.isValid()) {
        sql += QStringLiteral(" and baslamatarihi >= :d");
        params.insert(QStringLiteral("d"), QDateTime(fromDay, QTime(0, 0)));
        order = QStringLiteral("kiralayan");
    }
    // The sort column comes from the fixed list only.
    if (kListColumns.contains(sortColumn)) order = sortColumn;
    return {sql + QStringLiteral(" order by ") + order, params};
}

}  // namespace nor::transport
