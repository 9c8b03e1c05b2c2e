/*
 * Derives messages, tasks, customer cards, log lines and copies from a work order. Some methods
 * only fill a request or a query from the row they are given and leave sending or running it to
 * the caller; others write, each inside a unit of work that must be committed before it ends. The
 * copies work on the stored row instead: they read it by key, change a few values and insert the
 * result under a newly generated key. One document word ties quick tasks, the task list and the
 * monitor notes to work orders.
 */
#include "workorderfollowups.h"

#include "auditlog.h"
#include "calllist.h"
#include "database.h"
#include "onlinemonitor.h"
#include "query.h"
#include "rowinsert.h"
#include "transaction.h"
#include "unitofwork.h"
#include "workorders.h"

namespace nor::translation {

using columns::RecordValues;

const QString WorkOrderFollowUps::kDocumentWord = QStringLiteral("İŞEMRİ");
const QString WorkOrderFollowUps::kAllLocked = QStringLiteral("Tüm Kayıtlar Kilitlendi.");

WorkOrderFollowUps::WorkOrderFollowUps(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

QList<std::pair<WorkOrderSms, QString>> WorkOrderFollowUps::smsCommands()
{
    return {{WorkOrderSms::Technician, QStringLiteral("Personele İş Emri")},
            {WorkOrderSms::Reminder, QStringLiteral("Müşteriye Servis Hatırlatma")},
            {WorkOrderSms::Result, QStringLiteral("Müşteriye Sonuc SMS")},
            {WorkOrderSms::Approval, QStringLiteral("Onay İste")},
            {WorkOrderSms::Ready, QStringLiteral("Ürün Hazır")},
            {WorkOrderSms::NotCollected, QStringLiteral("Alınmayan Ürün Hatırlatma")},
            {WorkOrderSms::General, QStringLiteral("Genel Sms")}};
}

// The technician's text describes the fault and goes to the number on his card; the other kinds
// greet the customer and add at most one line. For Ready, a start on 5 March 2024 and voucher 120
// give "Sayin" and the title, then on a new line "05.03.2024 tarih ve 120 fisnolu urununuz
// hazirdir" and the rest.
shell::SmsWindowRequest WorkOrderFollowUps::sms(WorkOrderSms kind, const RecordValues& row) const
{
    const QDateTime start = row.values.value(QStringLiteral("BASLAMATARIHI")).toDateTime();
    // Without a valid start date the day is empty, and the texts are still built around the gap.
    const QString day = start.isValid() ? start.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString title = row.text(QStringLiteral("CARIUNVAN"));
    const QString voucher = row.text(QStringLiteral("FISNO"));
    shell::SmsWindowRequest r;
    if (kind == WorkOrderSms::Technician) {
        const QString staff = row.text(QStringLiteral("PERSONELKODU"));
        // With no technician code, or no card for it, the number stays empty but the text is still
        // returned. If several cards share the code, the lowest FIRMA_KODU wins.
        if (!staff.isEmpty()) {
            Query q(m_db, m_tr);
            q.prepare(
                QStringLiteral("select CEP_TEL from FIRMALAR where SIRKETKODU = :company and CARIKOD = :code "
                               "order by FIRMA_KODU"));
            q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
            q.bind(QStringLiteral("code"), staff);
            q.execute();
            if (q.next()) r.edt_cepnolari = q.value(0).toString().trimmed();
        }
        r.Memo3 = day + QStringLiteral(" tarihinde ") + title + QStringLiteral(" firmasinin ") +
                  row.text(QStringLiteral("SIKAYET")) + QStringLiteral(" sorunu vardir. Telefonlari: ") +
                  row.text(QStringLiteral("CEPTEL")) + QLatin1Char(' ') + row.text(QStringLiteral("TEL1"));
        return r;
    }
    r.edt_cepnolari = row.text(QStringLiteral("CEPTEL"));
    r.Memo3 = QStringLiteral("Sayin ") + title;
    QString line;
    switch (kind) {
        case WorkOrderSms::Reminder:
            line = day + QStringLiteral(
                             " tarihli servis kaydiniz bulunmakta. Gun icinde personelimiz sevris icin gelecektir.");
            break;
        case WorkOrderSms::Result:
            line = day + QStringLiteral(" tarih ve ") + voucher +
                   QStringLiteral(" fisnolu işemri sonlandirilmiştir.Bilginize.");
            break;
        case WorkOrderSms::Approval:
            line = day + QStringLiteral(" tarih ve ") + voucher +
                   QStringLiteral(" fisnolu urununuz islem icin onay beklemekte.Onay icin bizi arayiniz.");
            break;
        case WorkOrderSms::Ready:
            line = day + QStringLiteral(" tarih ve ") + voucher +
                   QStringLiteral(" fisnolu urununuz hazirdir.Teslim Alabilirsiniz.Bilginize.");
            break;
        case WorkOrderSms::NotCollected:
            line = day + QStringLiteral(" tarih ve ") + voucher +
                   QStringLiteral(" fisnolu urununuzu teslim ALMADINIZ.En kisa surede teslim alaniz.Bilginize.");
            break;
        // Technician has already returned above and is listed only to complete the switch. General
        // adds no line, so its text is the greeting alone.
        case WorkOrderSms::Technician:
        case WorkOrderSms::General:
            break;
    }
    if (!line.isEmpty()) r.Memo3 += QLatin1Char('\n') + line;
    return r;
}

shell::TaskWindowRequest WorkOrderFollowUps::task(const RecordValues& row)
{
    shell::TaskWindowRequest r;
    r.gorev_il = row.text(QStringLiteral("MUSTERIIL"));
    r.gorev_ilce = row.text(QStringLiteral("MUSTERIILCE"));
    r.gorev_adres = row.text(QStringLiteral("ADRES"));
    // The same word and the key as text are what tasks filters by, in EVRAKKAYITTURU and OZELKOD.
    r.gorev_evrakturu = kDocumentWord;
    r.gorev_evrakno = QString::number(row.key);
    r.gorev_carikod = row.text(QStringLiteral("CARIKOD"));
    r.gorev_cariunvan = row.text(QStringLiteral("CARIUNVAN"));
    r.gorev_yetkili = row.text(QStringLiteral("FIRMAYETKILISI"));
    r.gorev_email = row.text(QStringLiteral("MUSTERIEMAIL"));
    r.gorev_tel = row.text(QStringLiteral("TEL1"));
    r.gorev_ceptel = row.text(QStringLiteral("CEPTEL"));
    r.gorev_isaciklama = row.text(QStringLiteral("ACIKLAMA"));
    return r;
}

columns::ListStatement WorkOrderFollowUps::tasks(qint64 key, const QString& carikod) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral(
        "select * from GOREVLER where SIRKETKODU = :company and EVRAKKAYITTURU = :word and OZELKOD = :key "
        "and CARIKOD = :code order by KAYITNO desc");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    s.params.insert(QStringLiteral("word"), kDocumentWord);
    // Bound as text, not as a number, to compare with OZELKOD.
    s.params.insert(QStringLiteral("key"), QString::number(key));
    s.params.insert(QStringLiteral("code"), carikod);
    return s;
}

qint64 WorkOrderFollowUps::lockAll()
{
    UnitOfWork unit(m_tr);
    // The null test is needed because in SQL null <> 'E' is not true, so orders whose KILIT was
    // never set would be left unlocked. Rows already locked are not touched, so the result counts
    // only the newly locked ones.
    const qint64 n = Query::exec(m_db, m_tr,
                                 QStringLiteral("update ISPROGRAMI set KILIT = 'E' where SIRKETKODU = :company and "
                                                "(KILIT is null or KILIT <> 'E')"),
                                 {{QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return n;
}

shell::RecordOutcome WorkOrderFollowUps::createCustomer(const RecordValues& row, const QDate& today)
{
    // The call list's card maker takes the same fields under its own names.
    RecordValues entry;
    // Only the names change, for example CARIUNVAN becomes FIRMAADI and TEL1 becomes ISTEL1. The
    // values are passed on as variants, not turned into text.
    entry.set(QStringLiteral("FIRMAADI"), row.values.value(QStringLiteral("CARIUNVAN")));
    entry.set(QStringLiteral("ADISOYADI"), row.values.value(QStringLiteral("FIRMAYETKILISI")));
    entry.set(QStringLiteral("KAYDIALANADI"), row.values.value(QStringLiteral("KAYDIALANADI")));
    entry.set(QStringLiteral("ISADRES"), row.values.value(QStringLiteral("ADRES")));
    entry.set(QStringLiteral("ISTEL1"), row.values.value(QStringLiteral("TEL1")));
    entry.set(QStringLiteral("CEPTEL1"), row.values.value(QStringLiteral("CEPTEL")));
    entry.set(QStringLiteral("ISEMAIL"), row.values.value(QStringLiteral("MUSTERIEMAIL")));
    entry.set(QStringLiteral("ISIL"), row.values.value(QStringLiteral("MUSTERIIL")));
    entry.set(QStringLiteral("ISILCE"), row.values.value(QStringLiteral("MUSTERIILCE")));
    // CallList gets the database but not m_tr, so the card is not written through this object's
    // transaction.
    return messaging::CallList(m_db, m_ctx).createAccount(entry, today);
}

void WorkOrderFollowUps::monitor(const RecordValues& row, qint64 listKey)
{
    UnitOfWork unit(m_tr);
    shell::OnlineMonitor::Entry entry;
    entry.evrakturu = kDocumentWord;
    entry.evrakkayitno = listKey;
    entry.carikod = row.text(QStringLiteral("CARIKOD"));
    entry.cariunvan = row.text(QStringLiteral("CARIUNVAN"));
    entry.kullanici = m_ctx.kullanici;
    entry.aciklama = entry.cariunvan + QStringLiteral(" Firmasının İş Emri ") +
                     row.text(QStringLiteral("PERSONELADI")) + QStringLiteral(" için Girildi");
    shell::OnlineMonitor::record(m_db, m_tr, entry);
    unit.commit();
}

// Works from the passed row alone and reads nothing from the table, so the row must have been
// loaded before the work order is deleted.
bool WorkOrderFollowUps::logDeletion(const shell::LoginContext& ctx, const RecordValues& row)
{
    const QDateTime done = row.values.value(QStringLiteral("ISLEMTARIHI")).toDateTime();
    // An invalid ISLEMTARIHI is logged as an empty text rather than left out, so the later fields
    // keep their places in the line.
    return shell::AuditLog::append(
        ctx.programyolu, QStringLiteral("İŞEMRİ SİLME----"), ctx.kullanici, ctx.aktifsirketkodu,
        {row.text(QStringLiteral("CARIUNVAN")),
         done.isValid() ? done.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(), QString::number(row.key),
         row.text(QStringLiteral("ISTURU")), row.text(QStringLiteral("SIKAYET")), row.text(QStringLiteral("SONUC"))});
}

// An empty result means that no row has the key; both copy methods test for it and return 0.
QVariantHash WorkOrderFollowUps::valuesOf(qint64 key) const
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from ISPROGRAMI where KAYITNO = :key"));
    q.bind(QStringLiteral("key"), key);
    q.execute();
    QVariantHash values;
    if (!q.next()) return values;
    // Null columns are left out, so the insert does not name them. The key is left out because
    // insertCopy generates a new one.
    for (int i = 0; i < q.fieldCount(); ++i)
        if (q.field(i).name != QLatin1String("KAYITNO") && !q.isNull(i)) values.insert(q.field(i).name, q.value(i));
    return values;
}

qint64 WorkOrderFollowUps::insertCopy(QVariantHash values, Database& db, Transaction& tr) const
{
    // The key comes from the generator of the database that receives the row, so in a copy to
    // another database it is valid there, not in the source.
    const qint64 key = db.genId(tr, QStringLiteral("AUTOINCISPROGRAMI"));
    // A copy is a new work order: its source's invoice, state and charge switch stay with the source.
    columns::RecordValues copy{key, values};
    copy.resetToNew(WorkOrders(db, m_ctx, shell::Rights::full()).newWorkOrder({}, key),
                    {"FATURANO", "FATURATARIHI", "FATURAKESILDIMI", "DURUMU", "MUSTERICH"});
    values = copy.values;
    // Set last, since valuesOf removed the source's key and the insert needs the new one.
    values.insert(QStringLiteral("KAYITNO"), key);
    // The column names are the table's own, as the select above described them.
    insertRow(db, tr, QStringLiteral("ISPROGRAMI"), values);
    return key;
}

qint64 WorkOrderFollowUps::copy(qint64 key, const QDateTime& now)
{
    UnitOfWork unit(m_tr);
    QVariantHash values = valuesOf(key);
    // Returning here leaves the unit uncommitted, with nothing written.
    if (values.isEmpty()) return 0;
    // Replaced before the insert; FISNO is not among the columns insertCopy resets, so without
    // this the copy would carry the source's voucher number.
    values.insert(QStringLiteral("FISNO"), WorkOrders::voucherStamp(now));
    const qint64 fresh = insertCopy(values, m_db, m_tr);
    unit.commit();
    return fresh;
}

// Reads through this object's own database and transaction but writes through the target's, so
// only targetTr gets a unit of work. Unlike copy, it keeps the source's voucher number.
qint64 WorkOrderFollowUps::copyToCompany(qint64 key, const QString& company, Database& target, Transaction& targetTr)
{
    if (company.trimmed().isEmpty() || company == m_ctx.aktifsirketkodu) return 0;
    QVariantHash values = valuesOf(key);
    if (values.isEmpty()) return 0;
    // Must precede insertCopy, which does not set the company itself; otherwise the new row would
    // carry the source's company code.
    values.insert(QStringLiteral("SIRKETKODU"), company.trimmed());
    UnitOfWork unit(targetTr);
    const qint64 fresh = insertCopy(values, target, targetTr);
    unit.commit();
    return fresh;
}

}  // namespace nor::translation
