/*
 * Lists, creates, checks and deletes job applications of the company held in the login. The list
 * methods only build a statement and its parameters, which the caller runs; the writing methods
 * ask for their own right before anything else. A new application goes through newRow(), which
 * takes the key, and then save(), which refuses a new row without one. Writes happen in a unit of
 * work on the transaction the object was given, and a return ahead of the commit leaves them
 * undone.
 */
#include "applicants.h"

#include "database.h"
#include "personnelcards.h"
#include "personnelrecords.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QLocale>

namespace nor::personnel {

using columns::RecordValues;
using shell::RecordOutcome;

const QString Applicants::kNotesKind = QStringLiteral("İK");
const QString Applicants::kPicturePrefix = QStringLiteral("Ekbil");

Applicants::Applicants(Database& db, Transaction& tr, shell::LoginContext login, shell::Rights rights, QDate today)
    : m_db(db), m_tr(tr), m_login(std::move(login)), m_rights(std::move(rights)), m_today(today)
{}

const QStringList& Applicants::provinces()
{
    static const QStringList list =
        QString::fromUtf8(
            "İSTANBUL|ADANA|ADIYAMAN|AFYON|AGRI|AKSARAY|AMASYA|AMMAN|ANKARA|ANTALYA|ARDAHAN|ARTVIN|AYDIN|BALIKESIR|"
            "BARTIN|BATMAN|BAYBURT|BILECIK|BINGÖL|BITLIS|BODRUM|BOLU|BURSA|BURDUR|ÇANAKKALE|ÇANKIRI|ÇORUM|DENIZLI|"
            "DIYARBAKIR|DÜZCE|EDIRNE|ELAZIG|ERZINCAN|ERZURUM|ESKISEHIR|GAZIANTEP|GIRESUN|GÜMÜŞHANE|HAKKARI|HATAY|IÇEL|"
            "IGDIR|ISPARTA|IZMIR|K.MARAS|KARABÜK|KARAMAN|KARS|KASTAMONU|KAYSERI|KILIS|KIRIKKALE|KIRKLARELI|KIRSEHIR|"
            "KOCAELI|KONYA|KÜTAHYA|MAGOSA|MALATYA|MANISA|MARDIN|MERSIN|MUGLA|MUS|NEVSEHIR|NIGDE|ORDU|OSMANIYE|RIZE|"
            "SAKARYA|SAMSUN|SANLIURFA|SIIRT|SINOP|SIRNAK|SIVAS|TEKIRDAG|TOKAT|TRABZON|TUNCELI|USAK|VAN|YALOVA|YOZGAT|"
            "ZONGULDAK")
            .split(QLatin1Char('|'));
    return list;
}

const QStringList& Applicants::militaryStates()
{
    static const QStringList list = {QStringLiteral("YAPTI"), QStringLiteral("TECİLLİ"), QStringLiteral("MUAF")};
    return list;
}

columns::ListStatement Applicants::list() const
{
    return {QStringLiteral("select * from insankaynaklari where sirketkodu = :company order by kayitno"),
            {{QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)}}};
}

columns::ListStatement Applicants::selected(const QList<qint64>& keys) const
{
    columns::ListStatement s{QStringLiteral("select * from insankaynaklari where sirketkodu = :company"),
                             {{QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)}}};
    // An empty in () is not valid SQL, so no keys add a condition that is never true: the
    // statement still runs and gives no rows.
    if (keys.isEmpty()) {
        s.sql += QStringLiteral(" and 1 = 0");
        return s;
    }
    // Each key gets a parameter of its own: 7 and 9 give kayitno in (:k0, :k1) with k0 = 7 and k1
    // = 9. A key given twice still yields its row once.
    QStringList marks;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral(":k%1").arg(i);
        s.params.insert(QStringLiteral("k%1").arg(i), keys.at(i));
    }
    s.sql += QStringLiteral(" and kayitno in (%1) order by kayitno").arg(marks.join(QStringLiteral(", ")));
    return s;
}

RecordOutcome Applicants::newRow(RecordValues& row)
{
    if (!m_rights.has(shell::Right::YENIKAYIT)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // The row is emptied only past the right check, so a refusal leaves the caller's row as it
    // was.
    row = {};
    row.key = m_db.genId(m_tr, QStringLiteral("AUTOINCINSANKAYNAKLARI"));
    row.set(QStringLiteral("KAYITNO"), row.key);
    row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    row.set(QStringLiteral("BASVURUREFNO"), QString::number(row.key));
    row.set(QStringLiteral("BASVURUTARIHI"), QDateTime(m_today, QTime(0, 0)));
    return RecordOutcome::ok({}, row.key);
}

RecordOutcome Applicants::save(const RecordValues& input, bool isNew)
{
    if (!m_rights.has(shell::Right::KAYIT)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    RecordValues row = input;
    // Key 0 means that newRow() has not numbered the row.
    if (isNew && row.key == 0) return RecordOutcome::refused(PersonnelCards::kCodeEmpty, QStringLiteral("KAYITNO"));
    if (row.isBlank(QStringLiteral("ADISOYADI")))
        return RecordOutcome::refused(PersonnelCards::kNameEmpty, QStringLiteral("ADISOYADI"));
    // The military state keeps its first letter ("T" for "TECİLLİ").
    const QString military = row.text(QStringLiteral("ASKERLIKYAPILDIMI")).trimmed();
    // YAPTI becomes Y. A row already holding the single letter does not match the list and stays
    // as it is, so saving again changes nothing.
    if (militaryStates().contains(military)) row.set(QStringLiteral("ASKERLIKYAPILDIMI"), military.left(1));
    for (const char* upper : {"ADISOYADI", "IL", "ILCE", "CALISMAKISTEDIGIBOLUM1"}) {
        const QString c = QString::fromLatin1(upper);
        // Turkish rules turn i into İ and ı into I, where the general ones would make both a plain
        // I.
        if (row.has(c)) row.set(c, QLocale(QLocale::Turkish).toUpper(row.text(c)));
    }
    // A trial conversion of the columns present: only the ok flag counts, so that a bad date or
    // number is refused with its caption before the unit of work begins.
    for (const columns::TableColumn& c : applicantRecords().columns()) {
        if (!row.has(c.name)) continue;
        bool ok = true;
        (void)applicantRecords().stored(c, row.values.value(c.name), &ok);
        if (!ok) {
            const QString what = c.type == columns::ColumnType::Date ? QStringLiteral("Geçerli bir tarih giriniz")
                                                                     : QStringLiteral("Geçerli bir sayı giriniz");
            return RecordOutcome::refused(c.caption + QStringLiteral(": ") + what, c.name);
        }
    }
    // The key travels in row.key, not among the values. Company, user and change date are set last
    // and replace whatever the caller sent.
    row.values.remove(QStringLiteral("KAYITNO"));
    row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    row.set(QStringLiteral("KULLANICI"), m_login.kullanici);
    row.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(m_today, QTime(0, 0)));
    UnitOfWork unit(m_tr);
    if (isNew)
        applicantRecords().insert(m_db, m_tr, row.key, row);
    else if (applicantRecords().update(m_db, m_tr, row, m_login.aktifsirketkodu) != 1)
        return RecordOutcome::refused(QStringLiteral("Başvuru bulunamadı."));
    unit.commit();
    return RecordOutcome::ok({}, row.key);
}

RecordOutcome Applicants::remove(qint64 key)
{
    if (!m_rights.has(shell::Right::SILME)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    UnitOfWork unit(m_tr);
    // The company in the condition keeps a key of another company from being deleted. The count is
    // not looked at, so a key with no row also ends in ok.
    Query::exec(m_db, m_tr, QStringLiteral("delete from insankaynaklari where kayitno = :k and sirketkodu = :company"),
                {{QStringLiteral("k"), key}, {QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::personnel
