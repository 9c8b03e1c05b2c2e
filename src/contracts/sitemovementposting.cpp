/*
 * Posts a document, such as an invoice, to the site ledger as one movement row. A draft is made
 * from the document's inputs, either on the row already linked to it or on a new one; the user may
 * then put a site on it, and the save inserts or updates it according to its key. Document kind,
 * document key and company together form the link that finds the row again. The table's column
 * description also lives here and is used by the manual ledger as well.
 */
#include "sitemovementposting.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {
namespace {

using columns::ColumnType;
using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::TableColumn;
using columns::textColumn;

// An invalid date becomes a null value, so the column is left empty.
QVariant dateOrNull(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

/// The document's key as the link compares it; none when the text is no number.
std::optional<double> documentKey(const QString& text)
{
    // " 125 " gives 125, while an empty text or "A12" gives none. The result is a double because
    // EVRAKKAYITNO is described as a number column.
    bool ok = false;
    const double key = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(key) : std::nullopt;
}

/// The look-up needs the account, as the dialog always had it, and a key it can find again.
bool hasDocument(const SiteMovementInputs& in)
{
    // Guards the dereferenced document key in the look-up and in the fill, both of which would
    // otherwise read an empty optional.
    return !in.santiye_carikod.trimmed().isEmpty() && !in.santiye_cariunvan.trimmed().isEmpty() &&
           documentKey(in.santiye_evrakkayitno).has_value();
}

}  // namespace

// The day is fixed at construction, so each row filled by this object gets the same change date.
SiteMovementPosting::SiteMovementPosting(Database& db, Transaction& tr, shell::LoginContext login, QDate today)
    : m_db(db), m_tr(tr), m_login(std::move(login)), m_today(today)
{}

// Built once, on the first call, and returned by reference afterwards. Inserts, updates and reads
// of the table go through this description, so a column must be listed here to take part in them.
const columns::TableRecords& SiteMovementPosting::records()
{
    static const columns::TableRecords records(
        QStringLiteral("SANTIYEHAREKET"), QStringLiteral("KAYITNO"),
        {
            {QStringLiteral("KAYITNO"), ColumnType::Key, 0, QStringLiteral("K.No")},
            textColumn("CARIKOD", 10, "Cari Kod"),
            textColumn("CARIUNVAN", 60, "Cari Ünvan"),
            textColumn("PROJENO", 20, "Proje No"),
            textColumn("PROJEADI", 60, "Proje Adı"),
            textColumn("EVRAKNO", 15, "Evrak No"),
            dateColumn("ISLEMTARIHI", "Evrak Tarihi"),
            textColumn("ISLEMTURU", 15, "İşlem Türü"),
            textColumn("ACIKLAMA", 150, "Aciklama"),
            numberColumn("BORC", "Borc"),
            numberColumn("ALACAK", "Alacak"),
            dateColumn("VADETARIHI", "Vade Tarihi"),
            textColumn("OZELKOD1", 25, "Özel kod 1"),
            textColumn("OZELKOD2", 25, "Özel kod 2"),
            numberColumn("EVRAKKAYITNO", "Evrak K.No"),
            textColumn("EVRAKCINSI", 5, "Evrak Cinsi"),
            textColumn("SIRKETKODU", 10, "Şirket"),
            textColumn("KULLANICI", 10, "Kullanıcı"),
            dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
            textColumn("PARABIRIMI", 5, "Para Birimi"),
            textColumn("MUHASEBEKODU", 15, "Muh.Kodu"),
            textColumn("EVRAKDURUMU", 15, "Evrak Durumu"),
            textColumn("EKACIKLAMA", 40, "Acıklaması"),
            textColumn("EVRAKTURU", 30, "Evrak Türü"),
            textColumn("SANTIYETURU", 30, "Şantiye Türü"),
            textColumn("KILIT", 1, "Kilit"),
        });
    return records;
}

// The account is required but not compared: after a change of account on the document its row is
// still found, and the draft then refreshes it. The order by key makes the first row the one with
// the lowest KAYITNO.
QList<RecordValues> SiteMovementPosting::documentRows(const SiteMovementInputs& in)
{
    QList<RecordValues> rows;
    if (!hasDocument(in)) return rows;
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select * from santiyehareket where evrakcinsi = :evrakcinsi and evrakkayitno = "
                       ":evrakkayitno and sirketkodu = :sirketkodu order by kayitno"));
    q.bind(QStringLiteral("evrakcinsi"), shell::sqlValue(in.santiye_evrakcinsi));
    q.bind(QStringLiteral("evrakkayitno"), *documentKey(in.santiye_evrakkayitno));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_login.aktifsirketkodu));
    q.execute();
    while (q.next()) rows << records().fromQuery(q);
    return rows;
}

// Overwrites the columns that come from the document and the login but leaves PROJENO, PROJEADI
// and SANTIYETURU alone, so a refreshed row keeps the site chosen earlier. The document key must
// be numeric, which the draft checks before calling.
void SiteMovementPosting::fill(RecordValues& row, const SiteMovementInputs& in) const
{
    row.set(QStringLiteral("CARIKOD"), in.santiye_carikod);
    row.set(QStringLiteral("CARIUNVAN"), in.santiye_cariunvan);
    row.set(QStringLiteral("EVRAKNO"), in.santiye_evrakno);
    row.set(QStringLiteral("ISLEMTARIHI"), dateOrNull(in.santiye_islemtarihi));
    row.set(QStringLiteral("ISLEMTURU"), in.santiye_islemturu);
    row.set(QStringLiteral("ACIKLAMA"), in.santiye_aciklama);
    row.set(QStringLiteral("BORC"), in.santiye_borc);
    row.set(QStringLiteral("ALACAK"), in.santiye_alacak);
    row.set(QStringLiteral("VADETARIHI"), dateOrNull(in.santiye_vadetarihi));
    row.set(QStringLiteral("OZELKOD1"), in.santiye_ozelkod1);
    row.set(QStringLiteral("OZELKOD2"), in.santiye_ozelkod2);
    row.set(QStringLiteral("EVRAKKAYITNO"), *documentKey(in.santiye_evrakkayitno));
    row.set(QStringLiteral("EVRAKCINSI"), in.santiye_evrakcinsi);
    row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    row.set(QStringLiteral("KULLANICI"), m_login.kullanici);
    row.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(m_today, QTime(0, 0)));
    row.set(QStringLiteral("PARABIRIMI"), in.santiye_parabirimi);
    row.set(QStringLiteral("MUHASEBEKODU"), in.santiye_muhasebekodu);
    row.set(QStringLiteral("EVRAKDURUMU"), in.santiye_evrakdurumu);
    row.set(QStringLiteral("EKACIKLAMA"), in.santiye_ekaciklama);
    row.set(QStringLiteral("EVRAKTURU"), in.santiye_evrakturu);
    row.set(QStringLiteral("KILIT"), in.santiye_kilit);
}

// Only builds the row in memory; storing it is left to the save. Without a usable document the
// draft comes back as constructed. If one stored row has key 40, it is refreshed with the new
// inputs and keeps 40, so the save updates it; with no stored row the draft is new. With two or
// more, the first is returned exactly as stored.
SiteDraft SiteMovementPosting::draft(const SiteMovementInputs& in)
{
    SiteDraft d;
    if (!hasDocument(in)) return d;
    const QList<RecordValues> rows = documentRows(in);
    if (rows.size() > 1) {
        // Two users posting at once may have written two rows; neither is overwritten.
        d.kind = SiteDraftKind::Stored;
        d.row = rows.first();
        return d;
    }
    if (rows.size() == 1) {
        d.kind = SiteDraftKind::Refreshed;
        d.row = rows.first();
    } else {
        d.kind = SiteDraftKind::New;
        // The fill does not touch these three, so a new row states them as null until a site is
        // chosen.
        for (const char* site : {"PROJENO", "PROJEADI", "SANTIYETURU"})
            d.row.set(QString::fromLatin1(site), QVariant());
    }
    // Runs last, so that on a refreshed row the document's current values replace the stored ones.
    fill(d.row, in);
    return d;
}

// Key 0 means not stored yet. The generated key is written back into the row, so a later save of
// the same object updates it instead of adding a second movement.
qint64 SiteMovementPosting::save(RecordValues& row)
{
    UnitOfWork unit(m_tr);
    if (row.key == 0) {
        const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCSANTIYEHAREKET"));
        records().insert(m_db, m_tr, key, row);
        row.key = key;
    } else {
        records().update(m_db, m_tr, row, m_login.aktifsirketkodu);
    }
    unit.commit();
    return row.key;
}

// The choices are limited to the login's company and sorted by project number; without any cards
// the list is empty.
QList<SiteChoice> SiteMovementPosting::sites()
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select projeno, projeadi, santiyeturu from santiyeler where sirketkodu = :sirketkodu "
                       "order by projeno"));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_login.aktifsirketkodu));
    q.execute();
    QList<SiteChoice> out;
    while (q.next()) out << SiteChoice{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

// Sets the three site columns together, so number, name and type come from the same card. It
// changes only the row in memory and must come before the save to be stored.
void SiteMovementPosting::chooseSite(RecordValues& row, const SiteChoice& site)
{
    row.set(QStringLiteral("PROJENO"), site.PROJENO);
    row.set(QStringLiteral("PROJEADI"), site.PROJEADI);
    row.set(QStringLiteral("SANTIYETURU"), site.SANTIYETURU);
}

}  // namespace nor::contracts
