/*
 * Finds what has come due for one account and builds the alarm texts for a staff member's waiting
 * work programmes. The due check runs one statement whose columns stand in the order of `Kind`, so
 * the position of a flag in the result is also the value to pass to `caption`. The alarms come
 * from a second query, each row becoming one multi-line message. Both are limited to the company
 * given at construction, and nothing is kept between calls, so every call asks the database again.
 */
#include "accountwarnings.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

namespace nor::accounts {
namespace {

// One statement for every kind, one column each (1 when due, else null),
// so a card move asks once: the company, the day and the account are bound.
const QString kDueStatement = QStringLiteral(
    "select "
    "(select first 1 1 from senetler where sirketkodu = :company and tarihi <= :today "
    "and giriscarikodu = :carikod and odemedurumu = :portfolio), "
    "(select first 1 1 from cekler where sirketkodu = :company and tarihi <= :today "
    "and giriscarikodu = :carikod and odemedurumu = :portfolio), "
    "(select first 1 1 from isprogrami where sirketkodu = :company and baslamatarihi <= :today "
    "and carikod = :carikod and sonuc = 'BEKLIYOR'), "
    "(select first 1 1 from odemeplani where sirketkodu = :company and vadetarihi <= :today "
    "and carikod = :carikod and sonuc <> 'TAMAMLANDI'), "
    "(select first 1 1 from aciklamalar where sirketkodu = :company and tarih2 <= :today "
    "and carikodu = :carikod and uyarsinmi = 'EVET') "
    "from rdb$database");

// Turns a column value into message text: null becomes empty, so its label stands alone, and dates
// lose their time, so 5 March 2024 14:30 reads "05.03.2024". Without the two date branches
// `QVariant` would write them in ISO form.
QString text(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

}  // namespace

QString AccountWarnings::caption(Kind kind)
{
    // There is no default branch, so a compiler that checks enum switches can report a kind added
    // without a caption. `KindCount` falls through to the empty string.
    switch (kind) {
        case Note:
            return QStringLiteral("Vadesi Gelmiş Senedi Var");
        case Cheque:
            return QStringLiteral("Vadesi Gelmiş Çeki Var");
        case WorkProgramme:
            return QStringLiteral("Günü Gelmiş İş Programı Var");
        case PaymentPlan:
            return QStringLiteral("Günü Gelmiş Ödeme Planı Var");
        case Reminder:
            return QStringLiteral("Günü Gelmiş Hatırlatma Var");
        case KindCount:
            break;
    }
    return {};
}

// Database and transaction are held by reference and must outlive this object.
AccountWarnings::AccountWarnings(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

QList<bool> AccountWarnings::due(const QString& carikod, const QDate& today) const
{
    Query q(m_db, m_tr);
    q.prepare(kDueStatement);
    q.bind(QLatin1StringView("company"), m_company);
    q.bind(QLatin1StringView("today"), today);
    q.bind(QLatin1StringView("carikod"), carikod);
    // One value serves both the note and the cheque subselect; the other kinds compare their state
    // with literals in the statement.
    q.bind(QLatin1StringView("portfolio"), QStringLiteral("PORTFÖY"));
    q.execute();
    QList<bool> out;
    const bool row = q.next();
    // The column index is the `Kind` value, so a new kind needs its subselect at the same position
    // in `kDueStatement`. An account with only a waiting work programme gives false, false, true,
    // false, false. The list has `KindCount` entries even if no row comes back, all false then.
    for (int kind = 0; kind < KindCount; ++kind) out << (row && !q.value(kind).isNull());
    q.close();
    return out;
}

QStringList AccountWarnings::workProgrammeAlarms(const QString& staffCode, const QDate& today) const
{
    return workProgrammeAlarms(staffCode, today, QStringLiteral("CARI"));
}

QStringList AccountWarnings::workProgrammeAlarms(const QString& staffCode, const QDate& today,
                                                 const QString& moduleWord) const
{
    // A blank code would otherwise be compared as it is and could match programmes that have no
    // staff member entered.
    if (staffCode.trimmed().isEmpty()) return {};
    Query q(m_db, m_tr);
    // Both the programme's own result and the staff member's must still be waiting, and the row
    // must ask for a module alarm with 'E'. `kayitno` settles the order of programmes that start
    // on the same day. The loop below reads the columns by position, so their order here must not
    // change alone.
    q.prepare(
        QStringLiteral("select cariunvan, baslamatarihi, gorevverenadi, verilengunsayisi, isturu, aciklama, sikayet "
                       "from isprogrami where sirketkodu = :company and baslamatarihi <= :today and sonuc = 'BEKLIYOR' "
                       "and personelkodu = :staff and personelsonuc1 = 'BEKLIYOR' and moduladi is not null "
                       "and moduluyarisi = 'E' and moduladi like :module order by baslamatarihi, kayitno"));
    // The percent signs belong to the bound value because a parameter inside a quoted pattern
    // would not be replaced. "CARI" becomes "%CARI%" and matches anywhere in the module name; an
    // empty word matches every name that is not null.
    q.bind(QStringLiteral("module"), QLatin1Char('%') + moduleWord + QLatin1Char('%'));
    q.bind(QStringLiteral("company"), m_company);
    q.bind(QStringLiteral("today"), today);
    q.bind(QStringLiteral("staff"), staffCode);
    q.execute();
    QStringList alarms;
    while (q.next()) {
        QStringList lines{QStringLiteral("İ Ş     P R O G R A M I     U Y A R I      S İ S T E M İ"),
                          QString(39, QLatin1Char('_')),
                          QString(),
                          QStringLiteral("MÜŞTERİ ADI = ") + text(q.value(0)),
                          QString(),
                          QStringLiteral("TARIH = ") + text(q.value(1)),
                          QString(),
                          QString(),
                          QStringLiteral("GÖREVİ VEREN = ") + text(q.value(2)),
                          QString(),
                          QStringLiteral("GÖREVİ SÜRESİ = ") + text(q.value(3)) + QStringLiteral(" GÜN"),
                          QString(),
                          QString(),
                          QStringLiteral("İŞ TANIMI = ") + text(q.value(4)),
                          QString(),
                          QStringLiteral("ACIKLAMA = ") + text(q.value(5)),
                          QString(),
                          QStringLiteral("SORUN TANIMI = ") + text(q.value(6)),
                          QString()};
        // Each programme stays one list entry with line breaks inside, so the number of entries
        // equals the number of rows read.
        alarms << lines.join(QLatin1Char('\n'));
    }
    q.close();
    return alarms;
}

}  // namespace nor::accounts
