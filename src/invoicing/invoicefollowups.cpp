#include "invoicefollowups.h"

#include "database.h"
#include "displayformat.h"
#include "invoiceduedates.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "storedtext.h"

namespace nor::invoicing {
namespace {

const QString kWaiting = QStringLiteral("BEKLIYOR");
const QString kReminderKind = QStringLiteral("FATURADAN");

const QString kPlanWaiting = QStringLiteral("BEKLEMEDE");
const QString kReminderOpen = QStringLiteral("DEVAM EDİYOR");

/// What the plan row books for the invoice: an outgoing invoice (sales,
/// purchase return, income) is money to come in, an incoming one money to
/// go out. A return books its amount on its own side, like any other.
struct PlanAmounts {
    double borc = 0.0;
    double alacak = 0.0;
    QString islemturu;
};

PlanAmounts planAmounts(const InvoiceHeader& h)
{
    PlanAmounts a;
    if (!isInvoiceKind(h.FATURATURU)) return a;
    if (direction(h.FATURATURU) == InvoiceDirection::Outgoing) {
        a.alacak = h.GENELTOPLAM;
        a.islemturu = QStringLiteral("Gelir");
    } else {
        a.borc = h.GENELTOPLAM;
        a.islemturu = QStringLiteral("Gider");
    }
    return a;
}

QVariantHash linkOf(const QString& company, const InvoiceHeader& h)
{
    return {{QStringLiteral("s"), shell::sqlValue(company)}, {QStringLiteral("k"), static_cast<double>(h.KAYITNO)}};
}

}  // namespace

const QString InvoiceFollowUps::kPlanExists =
    QStringLiteral("UYARI: Bu Fatura İçin Ödeme Planı Yapılmış. İKİNCİ BİR ÖDEME PLANI Yapılamaz.");
const QString InvoiceFollowUps::kPlanDone = QStringLiteral("Ödeme Planına Başarıyla İşlenmiştir.");
const QString InvoiceFollowUps::kReminderExists =
    QStringLiteral("UYARI: Bu Fatura Genel Hatırlatmaya İşlenmiş. İKİNCİ BİR HATIRLATMA İşlenmez.");
const QString InvoiceFollowUps::kReminderDone = QStringLiteral("Genel Hatırlatma Başarıyla İşlenmiştir.");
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

bool InvoiceFollowUps::serialMissing(const InvoiceHeader& h, const QString& stokkodu)
{
    if (!issuesSerials(h.FATURATURU) || stokkodu.trimmed().isEmpty()) return false;
    const QString stock = QStringLiteral(
        "select count(*) from serinolar where stokno = cast(:k as varchar(250)) and sirketkodu = :s "
        "and islemturu = :t");
    QVariantHash params{{QStringLiteral("k"), shell::sqlValue(stokkodu)},
                        {QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                        {QStringLiteral("t"), QStringLiteral("GİRİŞ")}};
    if (Query::scalar(m_db, m_tr, stock, params).toLongLong() == 0) return false;
    // The serial window records an invoice's serials under its number, account and day.
    params.insert(QStringLiteral("t"), QStringLiteral("ÇIKIŞ"));
    params.insert(QStringLiteral("n"), shell::sqlValue(h.FATURANO));
    params.insert(QStringLiteral("c"), shell::sqlValue(h.CARIKOD));
    params.insert(QStringLiteral("d"), h.FATURATARIHI.isValid() ? QVariant(h.FATURATARIHI.date()) : QVariant());
    const qint64 issued =
        Query::scalar(m_db, m_tr,
                      stock + QStringLiteral(" and evrakno = cast(:n as varchar(250)) and carikodu = cast(:c as "
                                             "varchar(250)) and islemtarihi = :d"),
                      params)
            .toLongLong();
    return issued == 0;
}

InvoiceFollowUps::InvoiceFollowUps(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

bool InvoiceFollowUps::hasPaymentPlan(const InvoiceHeader& h)
{
    return h.KAYITNO != 0 && InvoiceInstalments(m_db, m_tr, m_context).hasPlan(h);
}

bool InvoiceFollowUps::hasReminder(const InvoiceHeader& h)
{
    if (h.KAYITNO == 0) return false;
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from genelhatirlatma where sirketkodu = :s and ozelkod1 = :k "
                                        "and hatirlatmaturu = :t and carikodu = :c"),
                         {{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                          {QStringLiteral("k"), QString::number(h.KAYITNO)},
                          {QStringLiteral("t"), kReminderKind},
                          {QStringLiteral("c"), shell::sqlValue(h.CARIKOD)}})
               .toLongLong() > 0;
}

std::optional<qint64> InvoiceFollowUps::firstWaitingJob(const QString& carikod)
{
    if (carikod.trimmed().isEmpty()) return std::nullopt;
    const QVariant key =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select first 1 kayitno from isprogrami where sirketkodu = :s and baslamatarihi "
                                     "<= :t and carikod = :c and sonuc = :w order by baslamatarihi, kayitno"),
                      {{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                       {QStringLiteral("t"), m_context.today},
                       {QStringLiteral("c"), shell::sqlValue(carikod)},
                       {QStringLiteral("w"), kWaiting}});
    if (key.isNull()) return std::nullopt;
    return key.toLongLong();
}

QStringList InvoiceFollowUps::write(const InvoiceHeader& h, const FollowUpChoices& choices)
{
    QStringList status;
    if (choices.paymentPlan) {
        if (hasPaymentPlan(h)) {
            status << kPlanExists;
        } else {
            writePaymentPlan(h);
            status << kPlanDone;
        }
    }
    if (choices.reminder) {
        if (hasReminder(h)) {
            status << kReminderExists;
        } else {
            writeReminder(h, choices.reminderText);
            status << kReminderDone;
        }
    }
    if (choices.completedJob) completeJob(h, *choices.completedJob);
    return status;
}

void InvoiceFollowUps::writePaymentPlan(const InvoiceHeader& h)
{
    const PlanAmounts a = planAmounts(h);
    Query::exec(
        m_db, m_tr,
        QStringLiteral(
            "insert into odemeplani (kayitno, sirketkodu, carikod, cariunvan, borculusu, parabirimi, aciklama, "
            "ozelkod, islemtarihi, borc, alacak, islemturu, vadetarihi, evraksirano, evrakno, evrakturu, islemcinsi, "
            "islemsekli, karsihesapdurumu, bankakodu, bankaadi, alinanvadefarki, verilenvadefarki, onaydurumu, "
            "kilitdurumu, sonuc, evrakkayitno, evrakcinsi) values (:kayitno, :sirketkodu, :carikod, :cariunvan, "
            ":borculusu, :parabirimi, :aciklama, :ozelkod, :islemtarihi, :borc, :alacak, :islemturu, :vadetarihi, "
            "'1', :evrakno, 'K', 'Nakit', 'Manuel', 'H', :bankakodu, :bankaadi, 0, 0, 'H', 'H', 'BEKLEMEDE', "
            ":evrakkayitno, :evrakcinsi)"),
        {{QStringLiteral("kayitno"), m_db.genId(m_tr, QStringLiteral("AUTOINCODEMEPLANI"))},
         {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
         {QStringLiteral("carikod"), storedText(h.CARIKOD, 10)},
         {QStringLiteral("cariunvan"), storedText(h.CARIUNVAN, 60)},
         {QStringLiteral("borculusu"), storedText(h.CARIUNVAN, 25)},
         {QStringLiteral("parabirimi"), storedText(h.DOVIZPARABIRIMI, 5)},
         {QStringLiteral("aciklama"), storedText(h.ACIKLAMA, 40)},
         {QStringLiteral("ozelkod"), storedText(h.OZELKOD, 25)},
         {QStringLiteral("islemtarihi"), m_context.today},
         {QStringLiteral("borc"), a.borc},
         {QStringLiteral("alacak"), a.alacak},
         {QStringLiteral("islemturu"), a.islemturu.isEmpty() ? QVariant() : QVariant(a.islemturu)},
         {QStringLiteral("vadetarihi"), h.VADETARIHI.isValid() ? QVariant(h.VADETARIHI.date()) : QVariant()},
         {QStringLiteral("evrakno"), storedText(h.FATURANO, 25)},
         {QStringLiteral("bankakodu"), storedText(h.BANKAKODU, 10)},
         {QStringLiteral("bankaadi"), storedText(h.BANKAADI, 20)},
         {QStringLiteral("evrakkayitno"), static_cast<double>(h.KAYITNO)},
         {QStringLiteral("evrakcinsi"), kDocumentKind}});
}

void InvoiceFollowUps::followTheInvoice(const InvoiceHeader& h)
{
    if (h.KAYITNO == 0) return;
    // Only what still waits follows: a settled instalment stays as it was paid.
    const PlanAmounts a = planAmounts(h);
    QVariantHash plan = linkOf(m_context.sirketkodu, h);
    plan.insert({{QStringLiteral("w"), kPlanWaiting},
                 {QStringLiteral("borc"), a.borc},
                 {QStringLiteral("alacak"), a.alacak},
                 {QStringLiteral("islemturu"), a.islemturu.isEmpty() ? QVariant() : QVariant(a.islemturu)},
                 {QStringLiteral("carikod"), storedText(h.CARIKOD, 10)},
                 {QStringLiteral("cariunvan"), storedText(h.CARIUNVAN, 60)},
                 {QStringLiteral("borculusu"), storedText(h.CARIUNVAN, 25)},
                 {QStringLiteral("parabirimi"), storedText(h.DOVIZPARABIRIMI, 5)},
                 {QStringLiteral("vadetarihi"), h.VADETARIHI.isValid() ? QVariant(h.VADETARIHI.date()) : QVariant()},
                 {QStringLiteral("evrakno"), storedText(h.FATURANO, 25)}});
    Query::exec(m_db, m_tr,
                QStringLiteral("update odemeplani set borc = :borc, alacak = :alacak, islemturu = :islemturu, "
                               "carikod = :carikod, cariunvan = :cariunvan, borculusu = :borculusu, parabirimi = "
                               ":parabirimi, vadetarihi = :vadetarihi, evrakno = :evrakno where sirketkodu = :s and "
                               "evrakkayitno = :k and evrakcinsi = 'FTR' and sonuc = :w"),
                plan);
    QVariantHash reminder{
        {QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
        {QStringLiteral("k"), QString::number(h.KAYITNO)},
        {QStringLiteral("t"), kReminderKind},
        {QStringLiteral("o"), kReminderOpen},
        {QStringLiteral("carikodu"), storedText(h.CARIKOD, 20)},
        {QStringLiteral("cariunvan"), storedText(h.CARIUNVAN, 60)},
        {QStringLiteral("konu"), storedText(h.ACIKLAMA, 100)},
        {QStringLiteral("tarih"), h.VADETARIHI.isValid() ? QVariant(h.VADETARIHI.date()) : QVariant()}};
    Query::exec(m_db, m_tr,
                QStringLiteral("update genelhatirlatma set carikodu = :carikodu, cariunvan = :cariunvan, konu = "
                               ":konu, hatirlatmatarihi = :tarih where sirketkodu = :s and ozelkod1 = :k and "
                               "hatirlatmaturu = :t and sonuc = :o"),
                reminder);
}

void InvoiceFollowUps::removeFor(const InvoiceHeader& h)
{
    if (h.KAYITNO == 0) return;
    QVariantHash plan = linkOf(m_context.sirketkodu, h);
    plan.insert(QStringLiteral("w"), kPlanWaiting);
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from odemeplani where sirketkodu = :s and evrakkayitno = :k and evrakcinsi = "
                               "'FTR' and sonuc = :w"),
                plan);
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from genelhatirlatma where sirketkodu = :s and ozelkod1 = :k and "
                               "hatirlatmaturu = :t and sonuc = :o"),
                {{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                 {QStringLiteral("k"), QString::number(h.KAYITNO)},
                 {QStringLiteral("t"), kReminderKind},
                 {QStringLiteral("o"), kReminderOpen}});
}

void InvoiceFollowUps::writeReminder(const InvoiceHeader& h, const QString& text)
{
    // The account card's contact data, as the card holds it now.
    Query card(m_db, m_tr);
    card.prepare(
        QStringLiteral("select first 1 tel1, cep_tel, e_mail, yetkili1 from firmalar where carikod = :c and "
                       "sirketkodu = :s order by firma_kodu"));
    card.bind(QStringLiteral("c"), shell::sqlValue(h.CARIKOD));
    card.bind(QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu));
    card.execute();
    const bool found = card.next();
    const auto cardText = [&](int i) { return found ? card.value(i).toString() : QString(); };
    Query::exec(
        m_db, m_tr,
        QStringLiteral("insert into genelhatirlatma (kayitno, sirketkodu, carikodu, cariunvan, "
                       "hatirlatmatarihi, aciklama, konu, kayittarihi, ilgiliadi, hatirlatmasonucu, sonuc, tel, "
                       "ceptel, email, hatirlatmaturu, yetkiliadi, ozelkod1) values (:kayitno, :sirketkodu, "
                       ":carikodu, :cariunvan, :hatirlatmatarihi, :aciklama, :konu, :kayittarihi, :ilgiliadi, "
                       "'DEVAM EDİYOR', 'DEVAM EDİYOR', :tel, :ceptel, :email, :tur, :yetkiliadi, :ozelkod1)"),
        {{QStringLiteral("kayitno"), m_db.genId(m_tr, QStringLiteral("AUTOINCGENELHATIRLATMA"))},
         {QStringLiteral("sirketkodu"), storedText(m_context.sirketkodu, 15)},
         {QStringLiteral("carikodu"), storedText(h.CARIKOD, 20)},
         {QStringLiteral("cariunvan"), storedText(h.CARIUNVAN, 60)},
         // The reminder falls due on the invoice's due date.
         {QStringLiteral("hatirlatmatarihi"), h.VADETARIHI.isValid() ? QVariant(h.VADETARIHI.date()) : QVariant()},
         {QStringLiteral("aciklama"), storedText(text, 500)},
         {QStringLiteral("konu"), storedText(h.ACIKLAMA, 100)},
         {QStringLiteral("kayittarihi"), m_context.today},
         {QStringLiteral("ilgiliadi"), storedText(m_context.kullanici, 25)},
         {QStringLiteral("tel"), storedText(cardText(0), 15)},
         {QStringLiteral("ceptel"), storedText(cardText(1), 15)},
         {QStringLiteral("email"), storedText(cardText(2), 50)},
         {QStringLiteral("tur"), kReminderKind},
         {QStringLiteral("yetkiliadi"), storedText(cardText(3), 30)},
         {QStringLiteral("ozelkod1"), QString::number(h.KAYITNO)}});
}

void InvoiceFollowUps::completeJob(const InvoiceHeader& h, qint64 job)
{
    // Only the one row the user was asked about, and only while it still waits.
    Query::exec(m_db, m_tr,
                QStringLiteral("update isprogrami set sonuc = 'TAMAMLANDI', faturano = :n, faturatarihi = :d, "
                               "faturakesildimi = 'E' where sirketkodu = :s and carikod = :c and sonuc = :w and "
                               "kayitno = :k"),
                {{QStringLiteral("n"), storedText(h.FATURANO, 20)},
                 {QStringLiteral("d"), h.FATURATARIHI.isValid() ? QVariant(h.FATURATARIHI.date()) : QVariant()},
                 {QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                 {QStringLiteral("c"), shell::sqlValue(h.CARIKOD)},
                 {QStringLiteral("w"), kWaiting},
                 {QStringLiteral("k"), static_cast<double>(job)}});
}

QList<WaitingTask> InvoiceFollowUps::waitingTasks(const QString& title)
{
    QList<WaitingTask> tasks;
    if (title.trimmed().isEmpty()) return tasks;
    Query q(m_db, m_tr);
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
