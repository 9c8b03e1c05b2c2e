/*
 * Answers the invoice window's questions about an invoice's surroundings by reading through the
 * caller's database and transaction; nothing is written here. Payment plans and reminders are
 * asked of the classes that own them, while serials and work-programme rows are queried directly.
 * Company and current day come from the stored context, the rest from the header or argument of
 * each call. Tasks found by waitingTasks() are turned into message text by taskWarning().
 */
#include "invoicefollowups.h"

#include "database.h"
#include "displayformat.h"
#include "documentplans.h"
#include "documentreminders.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"

namespace nor::invoicing {
namespace {

// Compared both with the state of a whole job and with the state of one person's part in it, so
// the spelling must match the stored text in either column.
const QString kWaiting = QStringLiteral("BEKLIYOR");

}  // namespace

const QString InvoiceFollowUps::kReminderCaption = QStringLiteral("Hatitlarma Konusu");
const QString InvoiceFollowUps::kReminderPrompt = QStringLiteral(" KONU ");
const QString InvoiceFollowUps::kJobQuestion = QStringLiteral(
    "Bu Cariye Ait İş Programı Var. Bu Fatura ile İş Emrini TAMAMLANDI olarak işaretlemek İster misiniz ? ");
const QString InvoiceFollowUps::kSerialMissing =
    QStringLiteral("Serino Kaydedilmemiş. Bu Ürünün Serino Girişleri mevcut. Çıkarken Serino ile çıkış yapmalısınız.");

bool InvoiceFollowUps::issuesSerials(const QString& invoiceKind)
{
    return invoiceKind == kind::kSatis || invoiceKind == kind::kAlimIade || invoiceKind == kind::kGelir;
}

// Works with two counts: first whether the stock has any received serial in the company, then
// whether this invoice has issued one. A single issued row is enough for false, as quantities are
// not compared.
bool InvoiceFollowUps::serialMissing(const InvoiceHeader& h, const QString& stokkodu)
{
    if (!issuesSerials(h.FATURATURU) || stokkodu.trimmed().isEmpty()) return false;
    // Kept as a separate text because the second count extends the same conditions; only the
    // movement type changes between the two.
    const QString stock = QStringLiteral(
        "select count(*) from serinolar where stokno = cast(:k as varchar(250)) and sirketkodu = :s "
        "and islemturu = :t");
    QVariantHash params{{QStringLiteral("k"), shell::sqlValue(stokkodu)},
                        {QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                        {QStringLiteral("t"), QStringLiteral("GİRİŞ")}};
    // Stock without received serials is not tracked by serial, so there is nothing to demand and
    // the second query is spared.
    if (Query::scalar(m_db, m_tr, stock, params).toLongLong() == 0) return false;
    // The serial window records an invoice's serials under its number, account and day.
    params.insert(QStringLiteral("t"), QStringLiteral("ÇIKIŞ"));
    // These three are added only now, since the first statement has no placeholders for them.
    // Inserting "t" again above replaced its old value, turning the count from receipts to issues.
    params.insert(QStringLiteral("n"), shell::sqlValue(h.FATURANO));
    params.insert(QStringLiteral("c"), shell::sqlValue(h.CARIKOD));
    // The time of day is dropped for the comparison. An invalid date binds null, which equals no
    // row in SQL, so the count is then 0 and the serial is reported missing.
    params.insert(QStringLiteral("d"), h.FATURATARIHI.isValid() ? QVariant(h.FATURATARIHI.date()) : QVariant());
    const qint64 issued =
        Query::scalar(m_db, m_tr,
                      stock + QStringLiteral(" and evrakno = cast(:n as varchar(250)) and carikodu = cast(:c as "
                                             "varchar(250)) and islemtarihi = :d"),
                      params)
            .toLongLong();
    return issued == 0;
}

// The database and transaction are held by reference and must outlive this object; the context is
// its own copy, so a later change of company or day needs a new object.
InvoiceFollowUps::InvoiceFollowUps(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

bool InvoiceFollowUps::hasPaymentPlan(const InvoiceHeader& h)
{
    // The plan is asked for by record number and by the account now on the header, together with
    // the company and document kind.
    return cashbank::DocumentPlans(m_db, m_tr).hasPlan(m_context.sirketkodu, kDocumentKind, h.KAYITNO, h.CARIKOD);
}

bool InvoiceFollowUps::hasReminder(const InvoiceHeader& h)
{
    // Reminders have their own kind constant, which is not interchangeable with the kDocumentKind
    // used for plans.
    return messaging::DocumentReminders(m_db, m_tr)
        .hasReminder(m_context.sirketkodu, messaging::DocumentReminders::kInvoiceKind, h.KAYITNO, h.CARIKOD);
}

std::optional<qint64> InvoiceFollowUps::firstWaitingJob(const QString& carikod)
{
    if (carikod.trimmed().isEmpty()) return std::nullopt;
    // The record number as second sort key settles ties, so repeated calls name the same row when
    // two jobs start on one day.
    const QVariant key =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select first 1 kayitno from isprogrami where sirketkodu = :s and baslamatarihi "
                                     "<= :t and carikod = :c and sonuc = :w order by baslamatarihi, kayitno"),
                      {{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                       {QStringLiteral("t"), m_context.today},
                       {QStringLiteral("c"), shell::sqlValue(carikod)},
                       {QStringLiteral("w"), kWaiting}});
    // Without this test a missing row would convert to 0 and pass for a record number.
    if (key.isNull()) return std::nullopt;
    return key.toLongLong();
}

QList<WaitingTask> InvoiceFollowUps::waitingTasks(const QString& title)
{
    QList<WaitingTask> tasks;
    if (title.trimmed().isEmpty()) return tasks;
    Query q(m_db, m_tr);
    // A task qualifies only while both the job and this person's part are waiting. The order of
    // the selected columns is fixed by the numeric indexes that read them below.
    q.prepare(QStringLiteral(
        "select cariunvan, baslamatarihi, gorevverenadi, verilengunsayisi, isturu, aciklama, sikayet from isprogrami "
        "where sirketkodu = :s and baslamatarihi <= :t and sonuc = :w and personelkodu = :p and personelsonuc1 = :w "
        "and moduladi is not null and moduluyarisi = 'E' and moduladi like '%FATURA%' order by baslamatarihi, "
        "kayitno"));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu));
    q.bind(QStringLiteral("t"), m_context.today);
    q.bind(QStringLiteral("w"), kWaiting);
    q.bind(QStringLiteral("p"), shell::sqlValue(title));
    q.execute();
    while (q.next()) {
        WaitingTask t;
        t.cariunvan = q.value(0).toString();
        t.baslamatarihi = q.value(1).toDate();
        t.gorevverenadi = q.value(2).toString();
        t.verilengunsayisi = q.value(3).toDouble();
        t.isturu = q.value(4).toString();
        t.aciklama = q.value(5).toString();
        t.sikayet = q.value(6).toString();
        tasks << t;
    }
    return tasks;
}

QString InvoiceFollowUps::taskWarning(const WaitingTask& t)
{
    // Each entry becomes one line of the message, the empty ones blank lines. QString::number()
    // drops needless decimals, so 3.0 days reads "3 GÜN" and 2.5 reads "2.5 GÜN".
    return QStringList{
        QStringLiteral("İ Ş     P R O G R A M I     U Y A R I      S İ S T E M İ"),
        QStringLiteral("_______________________________________"),
        QStringLiteral("MÜŞTERİ ADI = ") + t.cariunvan,
        QStringLiteral("TARIH = ") + displayformat::formatDate(t.baslamatarihi),
        QString(),
        QStringLiteral("GÖREVİ VEREN = ") + t.gorevverenadi,
        QStringLiteral("GÖREVİ SÜRESİ = ") + QString::number(t.verilengunsayisi) + QStringLiteral(" GÜN"),
        QString(),
        QStringLiteral("İŞ TANIMI = ") + t.isturu,
        QStringLiteral("ACIKLAMA = ") + t.aciklama,
        QStringLiteral("SORUN TANIMI = ") + t.sikayet}
        .join(QLatin1Char('\n'));
}

}  // namespace nor::invoicing
