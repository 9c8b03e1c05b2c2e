/*
 * Keeps the work orders of table ISPROGRAMI: it lists and counts them, prepares new ones, and
 * saves, closes and deletes them. A new record runs from nextKey() through newWorkOrder() to
 * save(), which fills in the end values, writes the row and runs its ledger postings in one unit
 * of work. setState() changes the result of a stored row without going through save(), but shares
 * complete() with it for the closing values. The login context supplies the company that limits
 * the member queries and the user name stamped on saved rows. The static functions for document
 * jobs work in a transaction the caller passes in.
 */
#include "workorders.h"

#include "booklink.h"
#include "cashboxes.h"
#include "database.h"
#include "ledgerpostingerror.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"
#include "workorderposting.h"

#include <QHash>

#include <algorithm>

namespace nor::translation {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;
using shell::WorkOrderList;
using shell::WorkOrderRequest;

// These are the stored values of SONUC, compared letter for letter in code and SQL. kWaiting is
// written with a plain I, while the "BEKLİYOR" in progress() has a dotted İ, so the two strings
// are not interchangeable.
const QString WorkOrders::kWaiting = QStringLiteral("BEKLIYOR");
const QString WorkOrders::kDone = QStringLiteral("TAMAMLANDI");
const QString WorkOrders::kCancelled = QStringLiteral("İPTAL");
const QString WorkOrders::kPostponed = QStringLiteral("ERTELENDI");
const QString WorkOrders::kNoRegistrationDate = QStringLiteral("İşlem Tarihi Boş Olamaz");
const QString WorkOrders::kRowLocked =
    QStringLiteral("Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Tam Yetki Sahibi Yetkilidir.");

namespace {

const QString kGeneratorWorkOrders = QStringLiteral("AUTOINCISPROGRAMI");

// Brings a field that may hold a QDate or a QDateTime to one type, with a bare date placed at
// midnight. An empty value or one that cannot be converted gives an invalid QDateTime, which the
// callers read as "not filled in".
QDateTime dateOfWorkOrders(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

}  // namespace

WorkOrders::WorkOrders(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// The column list is built on the first call and shared by reference afterwards. save() and
// setState() write through it, and setState() also reads its stored row with it, so a column has
// to be named here to take part. The time columns, such as BASLAMASAATI, are declared as date
// columns because they carry a whole date and time: newWorkOrder() puts the current moment there,
// not a bare hour.
const columns::TableRecords& WorkOrders::records()
{
    static const columns::TableRecords r(QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("CARIKOD", 10, "Firma Kodu"),
                                             textColumn("CARIUNVAN", 60, "Müşteri"),
                                             textColumn("EVRAKNO", 10, "Ref No"),
                                             dateColumn("EVRAKTARIHI", "Ref.Tarihi"),
                                             numberColumn("EVRAKKAYITNO", "Ref Kayıt No"),
                                             textColumn("EVRAKKAYITTURU", 12, "Ref Türü"),
                                             dateColumn("BASLAMATARIHI", "Baş. Tarihi"),
                                             dateColumn("BASLAMASAATI", "Baş. Saati"),
                                             dateColumn("BITISTARIHI", "Bitiş Tarihi"),
                                             dateColumn("BITISSAATI", "Bitiş Saati"),
                                             textColumn("PERSONELKODU", 15, "Personel Kodu"),
                                             textColumn("PERSONELADI", 25, "Personel"),
                                             numberColumn("HAKEDIS", "Personel Primi"),
                                             textColumn("HAKEDISCHATSINMI", 1, "C.H"),
                                             textColumn("ADRES", 100, "Adres"),
                                             textColumn("TEL1", 15, "Telefon"),
                                             textColumn("CEPTEL", 15, "Cep Tel"),
                                             textColumn("FISNO", 15, "Fiş No"),
                                             numberColumn("GUNSAYISI", "İş Günü"),
                                             textColumn("SONUC", 15, "SONUC"),
                                             textColumn("ACIKLAMA", 100, "Açıklama"),
                                             textColumn("ISTURU", 25, "İş Tanımı"),
                                             textColumn("PERSONELTANIMI", 15, "Per.Tanımı"),
                                             dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                             textColumn("SIKAYET", 255, "SORUN - ŞİKAYET"),
                                             textColumn("COZUM", 255, "ÇÖZÜM"),
                                             textColumn("GARANTIDURUMU", 1, "Garanti"),
                                             textColumn("SERINO", 50, "Seri No"),
                                             textColumn("MARKA", 40, "Marka"),
                                             textColumn("MODEL", 20, "Model"),
                                             textColumn("PERSONELSONUC1", 15, "Personel Sonuç"),
                                             numberColumn("VERILENGUNSAYISI", "Verilen Gün"),
                                             textColumn("URUNKODU", 20, "Ürün"),
                                             textColumn("URUNADI", 60, "Ürün Adı"),
                                             textColumn("KAYDIALANADI", 25, "Kaydı Alan"),
                                             textColumn("MODULADI", 25, "Modul"),
                                             textColumn("MODULUYARISI", 1, "Uyarı"),
                                             textColumn("ONEMSEVIYESI", 15, "Önem Seviyesi"),
                                             textColumn("DURUMU", 30, "DURUM"),
                                             textColumn("FATURAKESILDIMI", 1, "Fat.Kesildi mi ?"),
                                             numberColumn("MALZEMETUTARI", "Malzeme Tutarı"),
                                             numberColumn("MALZEMEKDVORANI", "Malzeme KDV Oranı"),
                                             numberColumn("MALZEMEKDVTUTARI", "Malzeme KDV Tutarı"),
                                             numberColumn("MALZEMEGENELTUTAR", "Malzeme Toplamı"),
                                             numberColumn("ISCILIKTUTARI", "İşçilik Tutarı"),
                                             numberColumn("DISALIMTUTARI", "Dış Alım Tutarı"),
                                             numberColumn("TOPLAMTUTAR", "Genel Toplam"),
                                             textColumn("MUSTERICH", 1, "Müşteri CH"),
                                             textColumn("MUSTERIODEMEYAPTI", 1, "Ödeme Yaptı"),
                                             textColumn("MUSTERIODEMEATMA", 1, "Ödeme İşle"),
                                             textColumn("MUSBILGIVERILDI", 1, "Müş.Haber Verildi"),
                                             textColumn("ZAMANINDAYAPILDI", 1, "Zamanında Yapıldı"),
                                             textColumn("MUSTERIMEMNUN", 1, "Müşteri Memnun"),
                                             textColumn("MUSTERIEMAIL", 50, "E-Mail"),
                                             textColumn("MUSTERIIL", 30, "İl"),
                                             textColumn("MUSTERIILCE", 30, "İlçe"),
                                             textColumn("FIRMAYETKILISI", 25, "Firma Yetkilisi"),
                                             textColumn("ALTMUSTERIADI", 40, "Alt Müşteri"),
                                             textColumn("ALTMUSTERITEL", 30, "Alt Müşteri Tel"),
                                             textColumn("ALTMUSTERIEMAIL", 50, "Alt Müşteri Email"),
                                             textColumn("ALTMUSTERIADRESI", 100, "Alt Müşteri Adresi"),
                                             textColumn("GOREVVERENKODU", 15, "Görevi Veren Kodu"),
                                             textColumn("GOREVVERENADI", 25, "Görevi Veren"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             textColumn("KILIT", 1, "Kayıt Kilidi"),
                                             textColumn("DEGERLENDIRME", 255, "Değerlendirme"),
                                             textColumn("OZELKOD1", 40, "Özel Kod 1"),
                                             textColumn("OZELKOD2", 40, "Özel Kod 2"),
                                             textColumn("FATURANO", 20, "Fatura No"),
                                             dateColumn("FATURATARIHI", "Fatura Tarihi"),
                                             textColumn("URUNDURUMU", 255, "Ürün Durumu"),
                                             textColumn("SIGORTADURUMU", 30, "Sigorta"),
                                             textColumn("SERVISSEKLI", 40, "Servis Şekli"),
                                             textColumn("BOLGEKODU", 20, "Bölge"),
                                             textColumn("PERSONELKODU2", 15, "2.Personel Kodu"),
                                             textColumn("PERSONELADI2", 25, "2.Personel"),
                                             textColumn("PERSONELKODU3", 15, "3.Personel Kodu"),
                                             textColumn("PERSONELADI3", 25, "3.Personel"),
                                             textColumn("BOLUM", 25, "Bölüm"),
                                             dateColumn("SONUCTARIHI1", "Bitirme T."),
                                             textColumn("PERSONELSONUC2", 15, "2.Personel Sonuç"),
                                             dateColumn("SONUCTARIHI2", "2.Bitirme T."),
                                             textColumn("PERSONELSONUC3", 15, "3.Personel Sonuç"),
                                             dateColumn("SONUCTARIHI3", "3.Bitirme T."),
                                             numberColumn("PERSONELNOTU1", "Sonuc Notu"),
                                             numberColumn("PERSONELNOTU2", "2.Sonuc Notu"),
                                             numberColumn("PERSONELNOTU3", "3.Sonuc Notu"),
                                             textColumn("KAYDIALANKODU", 15, "Kaydı Alan Kodu"),
                                             textColumn("ISLEMSONUCUEVRAKNO", 15, "Evrak No -Türü"),
                                             textColumn("ISLEMSONUCUEVRAKTURU", 15, "Evrak Türü"),
                                             textColumn("PERSONELACIKLAMA1", 200, "Personel Notu"),
                                             textColumn("PERSONELACIKLAMA2", 200, "2.Personel Notu"),
                                             textColumn("PERSONELACIKLAMA3", 200, "3.Personel Notu"),
                                             dateColumn("TESLIMTARIHI", "Teslim Tarihi"),
                                             textColumn("TESLIMEDENKODU", 20, "Teslim Eden Kodu"),
                                             textColumn("TESLIMEDENADI", 30, "Teslim Eden"),
                                             dateColumn("RANDEVUTARIHI", "Randevu Tarihi"),
                                             dateColumn("RANDEVUSAATI", "Randevu Saati"),
                                             dateColumn("MONTAJTARIHI", "Montaj Tarihi"),
                                             dateColumn("GARANTIBITISTARIHI", "Garanti Bitiş"),
                                             dateColumn("DEVREYEALMATARIHI", "Devreye Alma"),
                                             textColumn("PLAKASI", 20, "Plaka"),
                                             numberColumn("KMSI", "Km"),
                                             textColumn("SASEO", 20, "Şase No"),
                                             textColumn("MOTORNO", 20, "Motor No"),
                                             textColumn("RUHSATNO", 20, "Ruhsat No"),
                                             textColumn("ODEMESEKLI", 20, "Ödeme Şekli"),
                                             dateColumn("SONSERVISTARIHI", "Son Servis Tarihi"),
                                             dateColumn("GELECEKSERVISTARIHI", "Sonraki Servis Tarihi"),
                                             textColumn("GELECEKSERVISUYARI", 1, "Servis Uyarısı"),
                                             textColumn("GELECEKSERVISNOTU", 50, "Servis Notu"),
                                             textColumn("DISALIMACIKLAMA", 60, "Dış Alım Açıklama"),
                                             textColumn("OLUMSUZLUKSEBEBI", 40, "Olumsuzluk Sebebi"),
                                         });
    return r;
}

QStringList WorkOrders::states()
{
    return {kWaiting, kDone, kPostponed, kCancelled};
}

// Steps of the job as kept in DURUMU, which is separate from the result in SONUC. deliveryLate()
// compares DURUMU with "TESLİM EDİLCEK" literally, so changing that entry here means changing it
// there too.
QStringList WorkOrders::progress()
{
    return {QStringLiteral("SERVİSTE"),       QStringLiteral("MONTAJDA"),   QStringLiteral("PARCA BEKLİYOR"),
            QStringLiteral("ÖDEME BEKLİYOR"), QStringLiteral("TAMAMLANDI"), QStringLiteral("TESLİM EDİLCEK"),
            QStringLiteral("TESLİM EDİLDİ"),  QStringLiteral("BEKLİYOR")};
}

// Looks up the fixed choices for one column. The name has to be given in capitals as in the table,
// since the hash compares case-sensitively; a column without a list returns an empty one.
QStringList WorkOrders::entryList(const QString& column)
{
    static const QHash<QString, QStringList> lists{
        {QStringLiteral("SERVISSEKLI"),
         {QStringLiteral("YERİNDE"), QStringLiteral("SERVİSTE"), QStringLiteral("ONLINE"), QStringLiteral("TELEFON"),
          QStringLiteral("NET")}},
        {QStringLiteral("ONEMSEVIYESI"),
         {QStringLiteral("ACIL"), QStringLiteral("YÜKSEK"), QStringLiteral("ORTA"), QStringLiteral("DÜŞÜK")}},
        {QStringLiteral("BOLUM"),
         {QStringLiteral("SATIŞ"), QStringLiteral("ÜRETİM"), QStringLiteral("SERVİS"), QStringLiteral("DEPO"),
          QStringLiteral("MUHASEBE"), QStringLiteral("YÖNETİM")}},
        {QStringLiteral("ODEMESEKLI"),
         {QStringLiteral("NAKİT"), QStringLiteral("HAVALE"), QStringLiteral("K.KARTI"), QStringLiteral("ACIK"),
          QStringLiteral("ÜCRETSİZ"), QStringLiteral("DİĞER")}},
        {QStringLiteral("ISLEMSONUCUEVRAKTURU"),
         {QStringLiteral("CARI"), QStringLiteral("FATURA"), QStringLiteral("IRSALIYE"), QStringLiteral("SIPARIS"),
          QStringLiteral("STOK"), QStringLiteral("CEK"), QStringLiteral("SENET"), QStringLiteral("BANKA"),
          QStringLiteral("KASA"), QStringLiteral("ODEME PLANI"), QStringLiteral("SOZLESME")}},
        {QStringLiteral("MODULADI"),
         {QStringLiteral("CARI"),
          QStringLiteral("CHAREKET"),
          QStringLiteral("CARI FATURA"),
          QStringLiteral("CARI IRSALIYE"),
          QStringLiteral("CARI SIPARIS"),
          QStringLiteral("FATURA"),
          QStringLiteral("IRSALIYE"),
          QStringLiteral("FATURA IRSALIYE"),
          QStringLiteral("IRSALIYE SIPARIS"),
          QStringLiteral("SIPARIS"),
          QStringLiteral("SIPARIS FATURA"),
          QStringLiteral("STOK"),
          QStringLiteral("STOK FATURA"),
          QStringLiteral("STOK IRSALIYE"),
          QStringLiteral("STOK SIPARIS"),
          QStringLiteral("CEK"),
          QStringLiteral("SENET"),
          QStringLiteral("CEK SENET"),
          QStringLiteral("BANKA"),
          QStringLiteral("BANKA CEK"),
          QStringLiteral("BANKA SENET"),
          QStringLiteral("KASA"),
          QStringLiteral("KASA BANKA"),
          QStringLiteral("KASA CEK"),
          QStringLiteral("KASA SENET"),
          QStringLiteral("ODEME PLANI"),
          QStringLiteral("SOZLESME"),
          QStringLiteral("SOZLESME CARI"),
          QStringLiteral("SOZLESME FATURA"),
          QStringLiteral("SOZLESME IRSALIYE"),
          QStringLiteral("SOZLESME SIPARIS"),
          QStringLiteral("SOZLESME KASA"),
          QStringLiteral("SOZLESME BANKA"),
          QStringLiteral("SOZLESME CEK"),
          QStringLiteral("SOZLESME SENET")}},
    };
    return lists.value(column);
}

// Turns the moment into a 13-character voucher number: 5 March 2031 at 14:07:09 gives
// "310305-140709". Two work orders begun in the same second get the same stamp, so it does not
// identify a row; KAYITNO does.
QString WorkOrders::voucherStamp(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyMMdd-HHmmss"));
}

// Fills the closing values of a finished job and then judges its punctuality. End date and end
// time are written only where they are empty, so values typed by the user survive; setState() sets
// them beforehand when it wants the present moment instead. The row is changed in place and
// nothing is stored here.
void WorkOrders::complete(RecordValues& row, const QDateTime& now)
{
    if (row.text(QStringLiteral("SONUC")) == kDone) {
        if (!dateOfWorkOrders(row.values.value(QStringLiteral("BITISTARIHI"))).isValid())
            row.set(QStringLiteral("BITISTARIHI"), QDateTime(now.date(), QTime(0, 0)));
        if (!dateOfWorkOrders(row.values.value(QStringLiteral("BITISSAATI"))).isValid())
            row.set(QStringLiteral("BITISSAATI"), now);
        // Read after the end date has been filled in, so a job closed without one is counted up to
        // today. Without a start date the day count stays as it was.
        const QDateTime start = dateOfWorkOrders(row.values.value(QStringLiteral("BASLAMATARIHI")));
        const QDateTime end = dateOfWorkOrders(row.values.value(QStringLiteral("BITISTARIHI")));
        // Both the first and the last day count: from 3 March to 5 March daysTo() gives 2, and the
        // stored value is 3. A job begun and ended on one day counts 1. The time of day plays no
        // part, because only the dates are compared.
        if (start.isValid() && end.isValid())
            row.set(QStringLiteral("GUNSAYISI"), static_cast<double>(start.date().daysTo(end.date()) + 1));
    }
    // Runs for every state, not just a finished one, because the day count may already be in the
    // row.
    onTime(row);
}

// Compares the days taken with the days allowed and sets ZAMANINDAYAPILDI to "E" or "H". A missing
// or non-positive figure on either side leaves the flag alone, which also covers an end date
// before the start: ending one day before the start counts 0 days.
void WorkOrders::onTime(RecordValues& row)
{
    const double allowed = row.number(QStringLiteral("VERILENGUNSAYISI"));
    const double taken = row.number(QStringLiteral("GUNSAYISI"));
    if (allowed <= 0 || taken <= 0) return;
    // With 3 days allowed, 3 taken writes "E" and 4 taken writes "H"; with 2 taken neither branch
    // writes anything. The figures are whole days held as doubles, so comparing them exactly
    // works.
    if (taken == allowed)
        row.set(QStringLiteral("ZAMANINDAYAPILDI"), QStringLiteral("E"));
    else if (taken > allowed)
        row.set(QStringLiteral("ZAMANINDAYAPILDI"), QStringLiteral("H"));
}

// True for a job that waits for delivery more than 30 days after its start. Three things have to
// hold together: no delivery date, a valid start date and the state "TESLİM EDİLCEK". A start on 1
// March puts the limit at 31 March, so the answer turns true on 1 April, not on the limit day
// itself.
bool WorkOrders::deliveryLate(const RecordValues& row, const QDate& today)
{
    const QDateTime start = dateOfWorkOrders(row.values.value(QStringLiteral("BASLAMATARIHI")));
    return !dateOfWorkOrders(row.values.value(QStringLiteral("TESLIMTARIHI"))).isValid() && start.isValid() &&
           today > start.date().addDays(30) && row.text(QStringLiteral("DURUMU")) == QStringLiteral("TESLİM EDİLCEK");
}

// Builds the statement in three parts: the company condition, the condition of the chosen list,
// and the order. Values go in as named parameters and are not pasted into the text. The order is
// kept apart until the end because conditions are still being appended. count() takes this
// statement apart again and relies on its shape, with one plain "from" and the order last.
columns::ListStatement WorkOrders::list(const WorkOrderRequest& request) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from ISPROGRAMI where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // A user who sees only his own records sees them in every list.
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR)) {
        // save() stamps KULLANICI with the current user on updates too, so "his own" means the
        // rows he was the last to save.
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    // Holds for the cases that do not replace it. KAYITNO settles the order of rows with the same
    // start day, so the list does not shuffle between reads.
    QString order = QStringLiteral(" order by BASLAMATARIHI, KAYITNO");
    switch (request.list) {
        case WorkOrderList::Default:
            order = QStringLiteral(" order by KAYITNO desc");
            break;
        case WorkOrderList::Account:
            s.sql += QStringLiteral(" and CARIKOD = :account");
            s.params.insert(QStringLiteral("account"), request.listAccount);
            break;
        case WorkOrderList::DueOfAccount:
            // The day itself is included: newWorkOrder() stores the start at midnight, so a job
            // that starts on that day still passes "<=". A row without a start date drops out,
            // since a comparison with null is not true in SQL.
            s.sql += QStringLiteral(" and CARIKOD = :account and BASLAMATARIHI <= :day and SONUC = :waiting");
            s.params.insert(QStringLiteral("account"), request.listAccount);
            s.params.insert(QStringLiteral("day"), request.day);
            s.params.insert(QStringLiteral("waiting"), kWaiting);
            break;
        case WorkOrderList::PendingOfStaff:
            // Both the job's result and the first staff member's own result have to be waiting;
            // the one parameter serves both places. The pattern picks module names that contain
            // CARI, so "CARI FATURA" and "SOZLESME CARI" match while "CHAREKET" does not.
            s.sql += QStringLiteral(
                " and BASLAMATARIHI <= :day and SONUC = :waiting and PERSONELKODU = :staff and PERSONELSONUC1 = "
                ":waiting and MODULADI is not null and MODULUYARISI = 'E' and MODULADI like '%CARI%'");
            s.params.insert(QStringLiteral("day"), request.day);
            s.params.insert(QStringLiteral("waiting"), kWaiting);
            s.params.insert(QStringLiteral("staff"), request.staff);
            break;
        case WorkOrderList::AccountServices:
            s.sql += QStringLiteral(" and CARIKOD = :account");
            s.params.insert(QStringLiteral("account"), request.listAccount);
            // This list runs by registration date instead of start date, with the key again
            // settling ties.
            order = QStringLiteral(" order by ISLEMTARIHI, KAYITNO");
            break;
        case WorkOrderList::Document:
            // The source key alone is not enough. A work order without a source carries its own
            // key in EVRAKKAYITNO, and keys of different kinds of documents may coincide, so the
            // kind has to match as well.
            s.sql += QStringLiteral(" and CARIKOD = :account and EVRAKKAYITNO = :source and EVRAKKAYITTURU = :kind");
            s.params.insert(QStringLiteral("account"), request.listAccount);
            s.params.insert(QStringLiteral("source"), request.listSourceKey);
            s.params.insert(QStringLiteral("kind"), request.listSourceKind);
            break;
        case WorkOrderList::One:
            // The company condition, and the user condition where it applies, still stand beside
            // the key. A key outside them gives an empty list.
            s.sql += QStringLiteral(" and KAYITNO = :key");
            s.params.insert(QStringLiteral("key"), request.key);
            break;
    }
    s.sql += order;
    return s;
}

// Counts the rows of a statement made by list() without fetching them. The conditions stay as they
// are, so the parameters of the list can be passed on unchanged.
qint64 WorkOrders::count(const columns::ListStatement& list) const
{
    // The list's own condition, without its columns and its order.
    QString sql = list.sql;
    // Searches from the end, so the text is cut at the final ordering. The cut is needed because
    // ordering by plain columns does not fit a bare count.
    const qsizetype order = sql.lastIndexOf(QStringLiteral(" order by "), -1, Qt::CaseInsensitive);
    if (order >= 0) sql.truncate(order);
    // Everything before the first "from" is replaced: "select * from ISPROGRAMI where ..." becomes
    // "select count(*) from ISPROGRAMI where ...". This suits statements whose column list holds
    // no subselect.
    const qsizetype from = sql.indexOf(QStringLiteral(" from "), 0, Qt::CaseInsensitive);
    return Query::scalar(m_db, m_db.defaultTransaction(), QStringLiteral("select count(*)") + sql.mid(from),
                         list.params)
        .toLongLong();
}

// Makes a fresh posting object for each use, because the date is part of its context. It is given
// the same default transaction that save() and remove() open their unit of work on, which is what
// puts the row and its ledger entries into one commit. The chosen cash box is handed over here
// too, so it has to be set before saving.
WorkOrderPosting WorkOrders::posting(const QDate& today) const
{
    WorkOrderPosting p(m_db, m_db.defaultTransaction(), m_ctx.aktifsirketkodu, {m_ctx.kullanici, today});
    p.setCashBox(m_box);
    return p;
}

// Reserves a key before the row exists, so that newWorkOrder() can show it as the reference
// number. A generator does not take values back, so a work order that is never saved leaves a gap
// in the numbers.
qint64 WorkOrders::nextKey() const
{
    return m_db.genId(kGeneratorWorkOrders);
}

// Prepares the starting values of a work order in memory; nothing is stored until save() is called
// with isNew set. The key comes from the caller, usually through nextKey(), and save() keeps it as
// long as it is above 0.
RecordValues WorkOrders::newWorkOrder(const WorkOrderRequest& request, qint64 key, const QDateTime& now) const
{
    RecordValues r;
    const QDateTime today(now.date(), QTime(0, 0));
    r.set(QStringLiteral("FISNO"), voucherStamp(now));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("CARIKOD"), request.carikod);
    r.set(QStringLiteral("CARIUNVAN"), request.cariunvan);
    r.set(QStringLiteral("KAYDIALANADI"), m_ctx.adsoyad);
    // Without a source document the work order refers to itself: key 412 gives the reference
    // number "412" here and 412 in EVRAKKAYITNO below.
    r.set(QStringLiteral("EVRAKNO"), request.evrakno.isEmpty() ? QString::number(key) : request.evrakno);
    r.set(QStringLiteral("EVRAKTARIHI"),
          request.evraktarihi.isValid() ? QDateTime(request.evraktarihi, QTime(0, 0)) : today);
    r.set(QStringLiteral("BASLAMATARIHI"), today);
    r.set(QStringLiteral("BASLAMASAATI"), now);
    // Stored as a double because EVRAKKAYITNO is a number column. A source key of 0 or less counts
    // as none.
    r.set(QStringLiteral("EVRAKKAYITNO"), request.evrakkayitno > 0 ? request.evrakkayitno : static_cast<double>(key));
    r.set(QStringLiteral("ADRES"), request.adres);
    r.set(QStringLiteral("TEL1"), request.tel1);
    r.set(QStringLiteral("CEPTEL"), request.ceptel);
    r.set(QStringLiteral("EVRAKKAYITTURU"), request.evrakkayitturu);
    r.set(QStringLiteral("ISLEMTARIHI"), now);
    r.set(QStringLiteral("HAKEDIS"), 0.0);
    r.set(QStringLiteral("HAKEDISCHATSINMI"), QStringLiteral("H"));
    r.set(QStringLiteral("SONUC"), kWaiting);
    r.set(QStringLiteral("VERILENGUNSAYISI"), 1.0);
    // The amounts start at a real 0 instead of empty. By the rule of the postings an amount of 0
    // posts nothing, so a fresh work order leaves the ledgers alone until amounts are entered.
    for (const char* amount : {"MALZEMETUTARI", "MALZEMEKDVORANI", "MALZEMEKDVTUTARI", "MALZEMEGENELTUTAR",
                               "DISALIMTUTARI", "ISCILIKTUTARI", "TOPLAMTUTAR"})
        r.set(QString::fromLatin1(amount), 0.0);
    for (const char* flag :
         {"MUSTERICH", "MUSTERIODEMEYAPTI", "MUSTERIODEMEATMA", "MUSBILGIVERILDI", "FATURAKESILDIMI", "KILIT"})
        r.set(QString::fromLatin1(flag), QStringLiteral("H"));
    // The job counts as on time from the beginning; onTime() writes "H" once the days taken exceed
    // the days allowed.
    r.set(QStringLiteral("ZAMANINDAYAPILDI"), QStringLiteral("E"));
    r.set(QStringLiteral("MUSTERIMEMNUN"), QStringLiteral("E"));
    r.key = key;
    return r;
}

// Stores a new or changed work order together with its ledger rows. The row is taken by value, so
// the values filled in here do not reach the caller's copy; the caller learns the key from the
// outcome. The three kinds of posting refusal come back as a refused outcome, while other
// exceptions pass through to the caller.
RecordOutcome WorkOrders::save(RecordValues row, bool isNew, const QDateTime& now)
{
    if (!dateOfWorkOrders(row.values.value(QStringLiteral("ISLEMTARIHI"))).isValid())
        return RecordOutcome::refused(kNoRegistrationDate, QStringLiteral("ISLEMTARIHI"));
    // Has to come before the write, so that the stored row already has its end date, day count and
    // punctuality flag.
    complete(row, now);
    row.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    Transaction& tr = m_db.defaultTransaction();
    bool premiumPosted = false;
    // The row and its postings are one unit: a refused or failed posting
    // leaves the work order and the ledgers as they were.
    try {
        // Lives inside the try block, so leaving through an exception destroys it before commit()
        // is reached, and the catch blocks then run with the unit already ended.
        UnitOfWork unit(tr);
        if (isNew) {
            // A key reserved by nextKey() is kept; only a row without one draws a number now,
            // inside the same transaction.
            if (row.key <= 0) row.key = m_db.genId(tr, kGeneratorWorkOrders);
            row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
            records().insert(m_db, tr, row.key, row);
        } else {
            // The company is taken out of the changed values and passed separately to the update,
            // so saving cannot move a work order to another company. The copy leaves the full row
            // intact for the posting.
            RecordValues change = row;
            change.values.remove(QStringLiteral("SIRKETKODU"));
            records().update(m_db, tr, change, m_ctx.aktifsirketkodu);
        }
        // Runs after the write because a new row may have received its key only there, and the
        // postings are tied to that key. It gets the whole row, not the reduced copy, since it
        // works out the rows from the amounts and flags.
        posting(now.date()).post(row);
        unit.commit();
        // A premium credited to the staff member is said in the save's message.
        const WorkOrderPostingRows posted = WorkOrderPosting::rows(row, now.date());
        // Of the ledger rows only the staff premium is a credit; the customer's charge is a debit
        // and does not count here. The rows are worked out again without the invoiced-material
        // setting, which changes only the customer's charge and so cannot alter this answer.
        premiumPosted = std::any_of(posted.ledger.cbegin(), posted.ledger.cend(),
                                    [](const accounts::PostingRow& r) { return r.alacak != 0.0; });
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::MoneyRefusal& e) {
        return cashbank::CashBoxes::refused(e);
    }
    return RecordOutcome::ok(premiumPosted ? QStringLiteral("SERVİS BİLGİLERİ BAŞARIYLA KAYDEDİLDİ VE CARİYE İŞLEMDİ.")
                                           : QStringLiteral("SERVİS BİLGİLERİ BAŞARIYLA KAYDEDİLDİ."),
                             row.key);
}

// Changes the result of a stored work order without opening it for editing. The checks run in
// order: the change right, the existence of the row in this company, then the lock. A key that is
// not found gives an empty outcome instead of a refusal. Any state text is accepted as given, and
// only kDone brings the closing values with it. No posting is run from here.
RecordOutcome WorkOrders::setState(qint64 key, const QString& state, const QDateTime& now)
{
    // A state is a change of the stored row: the change right, and a locked row only with full rights.
    if (!m_rights.has(shell::Right::DEGISTIRME)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(QStringLiteral("select * from ISPROGRAMI where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return RecordOutcome::nothing();
    // The values are copied out of the query first, because it is closed before the update starts
    // in the same transaction.
    const RecordValues stored = records().fromQuery(q);
    q.close();
    if (stored.text(QStringLiteral("KILIT")) == QLatin1String("E") && !m_rights.has(shell::Right::TAMYETKI))
        return RecordOutcome::refused(kRowLocked);
    // Carries only the columns this change touches, so the rest of the stored row is not sent back
    // with it.
    RecordValues change;
    change.key = key;
    change.set(QStringLiteral("SONUC"), state);
    if (state == kDone) {
        // The end is now, whatever was typed before.
        RecordValues done = stored;
        // complete() looks at SONUC of the row it is given. The copy still holds the old state, so
        // without this line the day count would be skipped.
        done.set(QStringLiteral("SONUC"), state);
        // complete() fills only empty end fields, so both are overwritten before the call. A job
        // started on 3 March and closed on 5 March then gets 3 days, even if another end date had
        // been typed.
        done.set(QStringLiteral("BITISTARIHI"), QDateTime(now.date(), QTime(0, 0)));
        done.set(QStringLiteral("BITISSAATI"), now);
        complete(done, now);
        // Takes over just the four columns that closing can alter; the others in the copy equal
        // what is stored.
        for (const char* column : {"BITISTARIHI", "BITISSAATI", "GUNSAYISI", "ZAMANINDAYAPILDI"})
            change.set(QString::fromLatin1(column), done.values.value(QString::fromLatin1(column)));
    }
    UnitOfWork unit(tr);
    records().update(m_db, tr, change, m_ctx.aktifsirketkodu);
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Marks the jobs that came from one document as done, in the transaction of the caller, who also
// has to commit. Only SONUC is written: end date, day count and punctuality flag stay as they are,
// unlike in setState(). The kind is part of the condition because a work order without a source
// holds its own key in EVRAKKAYITNO; job 412 would otherwise be closed along with document 412.
// The return value is the number of rows changed, 0 when the document has no jobs.
qint64 WorkOrders::completeDocumentJobs(Database& db, Transaction& tr, const QString& company, const QString& kind,
                                        qint64 key)
{
    Query q(db, tr);
    q.prepare(
        QStringLiteral("update ISPROGRAMI set SONUC = :done where SIRKETKODU = :company and EVRAKKAYITTURU = :kind "
                       "and EVRAKKAYITNO = :key"));
    q.bind(QStringLiteral("done"), kDone);
    q.bind(QStringLiteral("company"), company);
    q.bind(QStringLiteral("kind"), kind);
    // Converted to a double to match the way newWorkOrder() fills this number column.
    q.bind(QStringLiteral("key"), static_cast<double>(key));
    q.execute();
    return q.rowsAffected();
}

// Deletes the jobs made from one document, matched by source key, company and kind like
// completeDocumentJobs(). It runs in the caller's transaction and goes straight to the table, so
// the deletion lasts only if the caller commits.
qint64 WorkOrders::removeDocumentJobs(Database& db, Transaction& tr, const QString& company, const QString& kind,
                                      qint64 key)
{
    return Query::exec(
        db, tr,
        QStringLiteral("delete from ISPROGRAMI where EVRAKKAYITNO = :key and SIRKETKODU = :company and "
                       "EVRAKKAYITTURU = :kind"),
        {{QStringLiteral("key"), key}, {QStringLiteral("company"), company}, {QStringLiteral("kind"), kind}});
}

// Deletes work orders by their own key, not by their source document. Each key is a statement of
// its own in the caller's transaction; an empty list does nothing, and a key without a row is
// passed over silently.
void WorkOrders::removeJobs(Database& db, Transaction& tr, const QList<qint64>& keys)
{
    for (const qint64 key : keys)
        Query::exec(db, tr, QStringLiteral("delete from ISPROGRAMI where KAYITNO = :k"), {{QStringLiteral("k"), key}});
}

// Deletes one work order of the current company and its ledger rows in one unit of work, so
// neither can vanish without the other. The posting is found by the key alone, which is why the
// row need not be read first. The outcome is ok with the key even when the delete matched no row.
RecordOutcome WorkOrders::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // A deleted work order takes its postings with it.
    posting(QDate::currentDate()).remove(key);
    Query q(m_db, tr);
    q.prepare(QStringLiteral("delete from ISPROGRAMI where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    // Until this point both deletions are pending; an exception from either one leaves the
    // function before the commit.
    unit.commit();
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::translation
