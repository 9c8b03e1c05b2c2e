/*
 * Keeps the transport jobs of the logged-in company in the nakliye table and ties each saved job
 * to its ledger and cash postings. A new job takes a key from nextKey and its first values from
 * newRecord; save stores it, reads it back and hands it to JobPosting inside one unit of work, and
 * remove undoes both sides the same way. settleDriver pays out the driver's remainder with cash
 * and ledger rows of its own. The methods share the login's company, which limits the statements,
 * and the window parameters, which are read by position.
 */
#include "jobbook.h"

#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "dberror.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString JobBook::kModule = QStringLiteral("nakliye");
const QString JobBook::kSaved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ");
const QString JobBook::kNoJobNumber = QStringLiteral("İş no Boş Olamaz");
const QString JobBook::kNoSender = QStringLiteral("Müşteri Boş Olamaz");
const QString JobBook::kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.");
const QString JobBook::kSettled = QStringLiteral("Bakiye Kapama İşlemi Başarıyla Gerçekleştirildi");
// This text and the next are data as well as display: newRecord writes the first into SONUC and
// list compares SONUC with both. Changing either would leave rows already stored with the old text
// out of the Waiting or Finished list.
const QString JobBook::kWaiting = QStringLiteral("BEKLEMEDE");
const QString JobBook::kFinished = QStringLiteral("TAMAMLANDI");

namespace {

// New jobs and copies draw their keys from this one generator, so the two can't be given the same
// KAYITNO.
const QString kGenerator = QStringLiteral("AUTOINCNAKLIYE");

/// The amounts, distances and quantities a new job starts at 0.
const char* const kZeroes[] = {"MUSTERINAKLIYETUTARI",
                               "MUSTERIDENALINANAVANS",
                               "MUSTERIKALANTUTAR",
                               "SOFORNAKLIYETUTARI",
                               "SOFOREVERILENAVANS",
                               "SOFORKALANTUTAR",
                               "BASLAMAKM",
                               "BITISKM",
                               "YAPILANKM",
                               "KMLTFIYATI",
                               "YAPILANKMTUTARI",
                               "YAPILANLTTUTARI",
                               "ALINANYAKITLT",
                               "ALINANLTBIRIMFIYATI",
                               "ALINANYAKITTUTARI",
                               "TAHMINIYAPILACAKKM",
                               "NAKLIYEMMIKTARI",
                               "NAKLIYEBIRIMFIYATI",
                               "TRAFIKCEZATUTARI",
                               "NAVLUNUCRETI",
                               "KONTROLFARKKM",
                               "KONTROLFARKLT",
                               "KONTROLFARKTUTAR",
                               "SOFORKOMISYONTUTARI",
                               "SOFORBIRIMFIYAT",
                               "MASRAFTUTARI",
                               "ALICIBIRIMFIYATI",
                               "ALICITUTAR",
                               "BENZINLITRE",
                               "BENZINTUTAR",
                               "BANKATUTAR",
                               "NAKLIYEMESAFESI",
                               "ALICIMIKTARI",
                               "SOFORMIKTARI"};

}  // namespace

// The position of an entry is what counts, not its label: parameter(n) counts from 1, and
// newRecord and postingSwitches ask for fixed numbers, such as 15 for the VAT rate, 18 for the
// expenses and 26 to 29 for the description. An entry inserted in the middle would shift the later
// ones away from those numbers, so new ones belong at the end.
QList<shell::ParameterDef> JobBook::parameterDefinitions()
{
    // The labels and some of the values hold Turkish letters, so both are decoded as UTF-8;
    // Latin-1 would garble them.
    const auto p = [](const char* label, const char* value) {
        return shell::ParameterDef{QString::fromUtf8(label), QString::fromUtf8(value), {}};
    };
    return {p("parabirimi", "TL"),
            p("Ödeme Kime Ait", "GÖNDEREN"),
            p("ekran max", "E"),
            p("Nakliye Şekli", ""),
            p("Arama Alanı", "MUSTERICARIUNVAN"),
            p("Evrak No Uyarısı", "H"),
            p("Gönderen CH Atsınmı", "E"),
            p("Alıcıya CH Atsınmı", "E"),
            p("Soför CH Atsınmı", "E"),
            p("Depo arama yapsınmı", "E"),
            p("Gemi arama yapsınmı", "E"),
            p("Boşaltma yeri arama yapsınmı", "E"),
            p("Stok arama yapsınmı", "E"),
            p("Stok birimi", "TON"),
            p("Kdv orani", "18"),
            p("Nakliye Türü", ""),
            p("Tutar Formatı", "#,###.00##"),
            p("Masrafa Atsınmı", "E"),
            p("Nakiye Tipi", ""),
            p("Açılışta Genel Bilgiler Gelsin", "H"),
            p("İrsaliye Başlangıc No ", "0"),
            p("Tablo Özelliklerini Ac ", "H"),
            p("Tonaj Formatı ", "#,###.00##"),
            p("Fatura Stok Kodu ", "N01"),
            p("Fatura Stok Adı ", "NAKLİYE HİZMET BEDELİ"),
            p("CH Acıklama Düzenle", "H"),
            p("Aciklama İçin Alan1", ""),
            p("Aciklama İçin Alan2", ""),
            p("Aciklama İçin Alan3", "")};
}

JobBook::JobBook(Database& db, shell::LoginContext ctx, shell::Rights rights, QStringList parameters)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights)), m_parameters(std::move(parameters))
{}

QString JobBook::parameter(int position) const
{
    // Positions start at 1. One outside the list gives an empty text, just as a blank parameter
    // does, so callers need a single test for both. With 20 parameters given, parameter(21) is
    // empty and newRecord goes on with its default.
    return position >= 1 && position <= m_parameters.size() ? m_parameters.at(position - 1).trimmed() : QString();
}

// The one description of the job's columns, used to insert, update and read a job and to check
// column names that come from outside. The names must match the table letter for letter, and some
// are repeated as literals elsewhere: MSUTERICARIKOD, for one, is also used by list and save, so
// renaming it here alone would break them.
const columns::TableRecords& JobBook::records()
{
    // Built on the first call and then shared by all JobBook objects, since it depends on nothing
    // but literals. KAYITNO is given apart as the key and is not among the columns, which is why
    // sortedList and read treat it on their own. The number after a text column's name is its
    // width.
    static const columns::TableRecords r(QStringLiteral("NAKLIYE"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 15, "Şirket"),
                                             textColumn("SEFERNO", 15, "Sefer No"),
                                             textColumn("ISNO", 15, "İş No"),
                                             textColumn("MSUTERICARIKOD", 15, "Gönderen Kodu"),
                                             textColumn("MUSTERICARIUNVAN", 60, "Gönderen"),
                                             textColumn("MUSTERIYETKILIADI", 30, "Gönderen Yetkili"),
                                             textColumn("MUSTERIADRESI", 100, "Gönderen Adresi"),
                                             textColumn("MUSTERIIL", 20, "Gönderen İl"),
                                             textColumn("MUSTERIILCE", 30, "Gönderen İlçe"),
                                             textColumn("MUSTERITEL", 15, "Gönderen Tel"),
                                             textColumn("MUSTERICEP", 15, "Gönderen Cep"),
                                             textColumn("MUSTERIEMAIL", 50, "Gönderen E-mail"),
                                             numberColumn("MUSTERINAKLIYETUTARI", "Nakliye Ücreti"),
                                             numberColumn("MUSTERIDENALINANAVANS", "Alınan Avans"),
                                             numberColumn("MUSTERIKALANTUTAR", "Kalan Tutar"),
                                             textColumn("MSUTERICH", 1, "Nakliye Tutarı Cariye İşlesin mi?"),
                                             textColumn("SOFORCARIKOD", 15, "Şöför Kodu"),
                                             textColumn("SOFORCARIUNVAN", 60, "Şöför Adı"),
                                             numberColumn("SOFORNAKLIYETUTARI", "Şöför Hakedişi"),
                                             numberColumn("SOFOREVERILENAVANS", "Nakit Ödenen"),
                                             numberColumn("SOFORKALANTUTAR", "Şöför Kalan"),
                                             textColumn("SOFORCH", 1, "Şöför Tutarı Cariye İşlesin mi?"),
                                             textColumn("ARACCINSI", 30, "Arac Adı"),
                                             textColumn("PLAKASI", 35, "Plaka"),
                                             textColumn("MARKASI", 20, "Markası"),
                                             textColumn("MODEL", 6, "Model"),
                                             numberColumn("BASLAMAKM", "Başlama Km"),
                                             numberColumn("BITISKM", "Bitiş Km"),
                                             numberColumn("YAPILANKM", "Yapılan Km"),
                                             numberColumn("KMLTFIYATI", "Km/Lt Fiyatı"),
                                             numberColumn("YAPILANKMTUTARI", "Yapılan Km Tutarı"),
                                             numberColumn("YAPILANLTTUTARI", "Yapılan Lt"),
                                             numberColumn("ALINANLTBIRIMFIYATI", "Lt Birim Fiyatı"),
                                             numberColumn("ALINANYAKITLT", "Alınan Yakıt Lt"),
                                             numberColumn("ALINANYAKITTUTARI", "Alınan Yakıt Tutarı"),
                                             numberColumn("TAHMINIYAPILACAKKM", "Tahmini Yapılacak Km"),
                                             numberColumn("KONTROLFARKKM", "Kontrol Fark Km"),
                                             numberColumn("KONTROLFARKLT", "Kontrol Fark Lt"),
                                             numberColumn("KONTROLFARKTUTAR", "Kontrol Fark Tutar"),
                                             textColumn("KONTROLONAY", 1, "Kontrol Tamam mı?"),
                                             dateColumn("BASLAMATARIHI", "Sevk Tarihi"),
                                             dateColumn("BASLAMASAATI", "Sevk Saati"),
                                             dateColumn("BITISTARIHI", "Teslim Tarihi"),
                                             dateColumn("BITISSAATI", "Teslim Saati"),
                                             textColumn("GUZARGAH", 40, "Güzergah"),
                                             numberColumn("MASRAFTUTARI", "Masraf Tutarı"),
                                             textColumn("MASRAFACIKLAMA", 50, "Masraf Açıklama"),
                                             textColumn("SONUC", 30, "Sonuç"),
                                             textColumn("NAKLIYETURU", 30, "Nakliye Türü"),
                                             textColumn("OZELKOD", 30, "Özel Kod"),
                                             textColumn("ISDUZGUNYAPILDIMI", 1, "İş Düzgün Yapıldı mi ?"),
                                             textColumn("ISZAMANINDAYAPILDIMI", 1, "Zamanında İşi  Yapıldı mi?"),
                                             textColumn("MUSTERIMEMNUNOLDUMU", 1, "Müşteri Memnun mu?"),
                                             textColumn("DEGERLENDIRMENOTU", 100, "Değerlendirme Notu"),
                                             textColumn("ACIKLAMA", 255, "Açıklama"),
                                             numberColumn("NAKLIYEMMIKTARI", "Tonajı"),
                                             textColumn("NAKLIYEMIKTARBIRIMI", 10, "Birim"),
                                             textColumn("TESLIMADRESI", 100, "Boşaltma Yeri"),
                                             textColumn("TESLIMILI", 20, "Teslim İli"),
                                             textColumn("TESLIMILCESI", 30, "Teslim İlçesi"),
                                             textColumn("ALICICARIKODU", 20, "Alıcı Kodu"),
                                             textColumn("ALICICARIUNVAN", 60, "Alıcı"),
                                             textColumn("ALICIADRESI", 100, "Alıcı Adresi"),
                                             textColumn("ALICIILI", 20, "Alıcı İli"),
                                             textColumn("ALICIILCESI", 30, "Alıcı İlçesi"),
                                             textColumn("ALICITEL", 20, "Alıcı Tel"),
                                             textColumn("ALICICEP", 20, "Alıcı Cep"),
                                             textColumn("ALICIYETKILIADI", 30, "Alıcı Yetkili"),
                                             textColumn("ODEMEKIMEAIT", 15, "Ödeme Kime Ait"),
                                             textColumn("ODEMESEKLI", 15, "Ödeme Şekli"),
                                             dateColumn("VADETARIHI", "Vade Tarihi"),
                                             numberColumn("NAKLIYEBIRIMFIYATI", "Birim Fiyat"),
                                             numberColumn("TRAFIKCEZATUTARI", "Trafik Ceza Tutarı"),
                                             textColumn("TRAFIKCEZAACIKLAMASI", 50, "Trafik Ceza Açıklaması"),
                                             numberColumn("NAVLUNUCRETI", "Navlun Ücreti"),
                                             textColumn("FATURANO", 15, "Fatura No"),
                                             dateColumn("FATURATARIHI", "Fatura Tarihi"),
                                             textColumn("STOKKODU", 20, "Fatura Stok Kodu"),
                                             textColumn("STOKADI", 40, "Fatura Stok Adı"),
                                             numberColumn("TOPLAMTUTAR", "Fatura Tutarı"),
                                             numberColumn("KDVORANI", "Kdv Oranı"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("GENELTOPLAM", "Genel Toplam"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("GEMIADI", 30, "Gemi Adı"),
                                             textColumn("GEMISEFERNO", 30, "Gemi Sefer No"),
                                             textColumn("MALINKODU", 25, "Malın Kodu"),
                                             textColumn("MALINCINSI", 50, "Malın Cinsi"),
                                             textColumn("DEPOADI", 30, "Depo Adı"),
                                             textColumn("VDAIRESI", 20, "Vergi Dairesi"),
                                             textColumn("VNO", 20, "Vergi No"),
                                             textColumn("TESLIMALICIADI", 40, "Teslim Alan"),
                                             numberColumn("SOFORKOMISYONTUTARI", "Komisyon Kesintisi"),
                                             numberColumn("SOFORBIRIMFIYAT", "Şöför Birim Fiyat"),
                                             textColumn("FKESILDIMI", 1, "Faturası Kesildi mi ?"),
                                             numberColumn("ALICIBIRIMFIYATI", "Alıcı Birim Fiyat"),
                                             numberColumn("ALICIKDVORANI", "Alıcı Kdv Oranı"),
                                             numberColumn("ALICITUTAR", "Alıcı Tutarı"),
                                             numberColumn("SOFORKDVORANI", "Şöför Kdv Oranı"),
                                             textColumn("NAKLIYESEKLI", 25, "Nakliye Şekli"),
                                             textColumn("IRSALIYENO", 20, "İrsaliye No"),
                                             textColumn("ALICICH", 1, "Alıcı Tutarı Cariye İşlesin mi?"),
                                             textColumn("ARACKIMEAIT", 25, "Araç Kime Ait"),
                                             textColumn("BENZINCICARIKOD", 20, "Benzinci Kodu"),
                                             textColumn("BENZINCICRIUNVAN", 60, "Benzinci"),
                                             dateColumn("BENZINTARIHI", "Benzin Tarihi"),
                                             textColumn("BENZINFISNO", 15, "Benzin Fiş No"),
                                             numberColumn("BENZINLITRE", "Benzin Litre"),
                                             numberColumn("BENZINTUTAR", "Benzin Tutarı"),
                                             textColumn("BANKAKODU", 10, "Banka Kodu"),
                                             textColumn("BANKAADI", 20, "Banka Adı"),
                                             dateColumn("BANKATARIHI", "Banka Tarihi"),
                                             numberColumn("BANKATUTAR", "Banka Tutarı"),
                                             textColumn("KOMISYONTAHSILDURUMU", 1, "Kom.Tah.Edildi mi?"),
                                             numberColumn("NAKLIYEMESAFESI", "Mesafe"),
                                             numberColumn("ALICIMIKTARI", "Alıcı Miktarı"),
                                             textColumn("NAKLIYETIPI", 20, "Nakliye Tipi"),
                                             numberColumn("SOFORMIKTARI", "İrsaliye Tonajı"),
                                             textColumn("MASRAFCARIKODU", 20, "Masraf Cari Kodu"),
                                             textColumn("MASRAFCARIUNVAN", 60, "Masraf Cari"),
                                             numberColumn("ARACNO", "Araç No"),
                                             dateColumn("YUKLEMETARIHI", "Yükleme Tarihi"),
                                             dateColumn("BOSALTMATARIHI", "Boşaltma Tarihi"),
                                             textColumn("YUKLEMEULKE", 25, "Yükleme Ülke"),
                                             textColumn("YUKLEMESEHIR", 35, "Yükleme Şehir"),
                                             textColumn("BOSALTMAULKE", 25, "Boşaltma Ülke"),
                                             textColumn("BOSALTMASEHIR", 35, "Boşaltma Şehir"),
                                             textColumn("GONDERENCARIKODU", 20, "Yükleyen Kodu"),
                                             textColumn("GONDERENCARIUNVAN", 60, "Yükleyen"),
                                             textColumn("GONDERENIL", 20, "Yükleyen İl"),
                                             textColumn("GONDERENILCE", 30, "Yükleyen İlçe"),
                                             textColumn("GONDERENADRES", 100, "Yükleyen Adres"),
                                             textColumn("POZISYONNO", 25, "Pozisyon No"),
                                             textColumn("IMPORTKARNENO", 10, "İthalat Karne No"),
                                             textColumn("EXPORTKARNENO", 10, "İhracat Karne No"),
                                             textColumn("EKKARNENO", 10, "Ek Karne No"),
                                             textColumn("POZISYONKONUMU", 10, "Pozisyon Konumu"),
                                         });
    return r;
}

// Builds the statement and its parameters without running it. Values are bound; what is put into
// the text itself is only column names written as literals here, so a value typed by the user
// never becomes SQL.
columns::ListStatement JobBook::list(Filter filter, const QString& value, const QDate& day) const
{
    const QString base = QStringLiteral("select * from nakliye where sirketkodu = :s");
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    // Builds the statements that compare one column with the given value. It captures params by
    // reference and adds :v to it as a side effect, so it has to run before params is copied into
    // the result.
    const auto by = [&](const char* column) {
        params.insert(QStringLiteral("v"), shell::sqlValue(value));
        return base + QStringLiteral(" and %1 = :v order by baslamatarihi").arg(QString::fromLatin1(column));
    };
    switch (filter) {
        case Filter::All:
            // The key falls as the list goes down, so the jobs with the highest keys stand first;
            // the filtered lists below run upwards by date or key instead.
            return {base + QStringLiteral(" order by kayitno desc"), params};
        case Filter::Waiting:
            // The state compared is the fixed text, so the value passed in plays no part for this
            // filter or the next.
            params.insert(QStringLiteral("v"), kWaiting);
            return {base + QStringLiteral(" and sonuc = :v order by baslamatarihi"), params};
        case Filter::Finished:
            params.insert(QStringLiteral("v"), kFinished);
            return {base + QStringLiteral(" and sonuc = :v order by bitistarihi"), params};
        case Filter::Sender:
            // The order inside the braces matters. Braced initialisers are evaluated from left to
            // right, so by has added :v before params is copied; with the two swapped, or in an
            // ordinary call with parentheses, the copy could lack it.
            return {by("msutericarikod"), params};
        case Filter::Receiver:
            return {by("alicicarikodu"), params};
        case Filter::Driver:
            return {by("soforcarikod"), params};
        case Filter::Plate:
            return {by("plakasi"), params};
        // Here value is the name of a date column and not something to compare with; the date
        // itself comes in day. The name is only tested against one literal, and the text takes one
        // of two fixed names.
        case Filter::Day: {
            // The calendar's column box offers two columns; any other reads as the dispatch date.
            const QString column = value.trimmed().toUpper() == QLatin1String("VADETARIHI")
                                       ? QStringLiteral("vadetarihi")
                                       : QStringLiteral("baslamatarihi");
            // Compared by equality with midnight at the start of the day, the same form in which
            // newRecord fills both columns.
            params.insert(QStringLiteral("d"), QDateTime(day, QTime(0, 0)));
            return {base + QStringLiteral(" and %1 = :d order by kayitno").arg(column), params};
        }
    }
    // Reached only if filter is none of the cases above; it gives the company's jobs in no set
    // order.
    return {base, params};
}

// A column name can't be bound as a parameter, so it goes into the text, and only after it has
// been recognised. An unknown name gives no statement at all instead of a list in some other
// order.
std::optional<columns::ListStatement> JobBook::sortedList(const QString& column) const
{
    const QString known = records().known(column);
    // KAYITNO is the key and not one of the listed columns, so known does not find it and it is
    // let through by a test of its own, in any case and with blanks around it.
    if (known.isEmpty() && column.trimmed().toUpper() != QLatin1String("KAYITNO")) return std::nullopt;
    // The name taken is the one records() gives back, not the caller's spelling, so nothing typed
    // reaches the statement.
    const QString order = known.isEmpty() ? QStringLiteral("KAYITNO") : known;
    return columns::ListStatement{QStringLiteral("select * from nakliye where sirketkodu = :s order by ") + order,
                                  {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}};
}

// Gives the end kilometre of the plate's latest job: the rows come with the newest dispatch date
// first, then the highest key, and only the first is read. With jobs ending at 120500 on the 1st
// and 121300 on the 5th, the result is 121300. Two jobs on the same day are told apart by the key.
std::optional<double> JobBook::lastEndKm(const QString& plate) const
{
    if (plate.trimmed().isEmpty()) return std::nullopt;
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(
        QStringLiteral("select bitiskm from nakliye where sirketkodu = :s and plakasi = :p "
                       "order by baslamatarihi desc, kayitno desc"));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.bind(QStringLiteral("p"), plate);
    q.execute();
    if (!q.next()) return std::nullopt;
    // A job without an end kilometre gives 0, while a plate without a job gives none, so the
    // caller can tell the two apart.
    return q.value(0).isNull() ? 0.0 : q.value(0).toDouble();
}

// The key is drawn before anything is stored, so that newRecord can use it for the job number too.
// A new job that is given up leaves a gap in the keys, and nothing should count on them being
// consecutive.
qint64 JobBook::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), kGenerator);
}

// Fills a record in memory and stores nothing. Fixed defaults go in first and the window
// parameters after them, so the order of the two parts decides which wins. copy also calls it, to
// get the values its reset columns go back to; a default changed here therefore changes copies as
// well.
RecordValues JobBook::newRecord(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    const QDateTime day(today, QTime(0, 0));
    // A missing or blank parameter is read as 0, and 0 means that no waybill number is proposed.
    const QString waybillStart = parameter(21).isEmpty() ? QStringLiteral("0") : parameter(21);
    if (waybillStart != QLatin1String("0")) {
        bool ok = false;
        // A start that is no number is passed over, and IRSALIYENO is left unset.
        const double start = waybillStart.toDouble(&ok);
        if (ok) {
            Query q(m_db, m_db.defaultTransaction());
            q.prepare(QStringLiteral("select count(*) from nakliye where sirketkodu = :s"));
            q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
            q.execute();
            // The proposed number is the start plus the count of the company's jobs now in the
            // table: a start of 1000 with 25 jobs stored gives 1025.
            const double count = q.next() ? q.value(0).toDouble() : 0.0;
            // Up to 15 significant digits are written, so a long number stays whole. With the
            // default of 6, 1234567 would come out as 1.23457e+06.
            r.set(QStringLiteral("IRSALIYENO"), QString::number(count + start, 'g', 15));
        }
    }
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    for (const char* c : {"BASLAMATARIHI", "BITISTARIHI", "VADETARIHI"}) r.set(QString::fromLatin1(c), day);
    // The job number starts out as the key, so a new job passes the check for an empty ISNO in
    // save unless the user clears it.
    r.set(QStringLiteral("ISNO"), QString::number(key));
    // A quantity of 0 has a meaning later: JobAmounts::amounts takes SOFORMIKTARI or ALICIMIKTARI
    // at 0 as not entered and fills it from the transported quantity. The invoice's own figures,
    // TOPLAMTUTAR, KDVTUTARI and GENELTOPLAM, are not in the list and stay unset.
    for (const char* c : kZeroes) r.set(QString::fromLatin1(c), 0.0);
    // Stands only when parameter 15 is blank or no number; otherwise the block at the end replaces
    // all three rates.
    for (const char* c : {"KDVORANI", "ALICIKDVORANI", "SOFORKDVORANI"}) r.set(QString::fromLatin1(c), 18.0);
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("FKESILDIMI"), QStringLiteral("H"));
    // Parameters 7, 9 and 8, in the order of these columns, can replace the E further down.
    for (const char* c : {"MSUTERICH", "SOFORCH", "ALICICH"}) r.set(QString::fromLatin1(c), QStringLiteral("E"));
    r.set(QStringLiteral("KONTROLONAY"), QStringLiteral("H"));
    r.set(QStringLiteral("KOMISYONTAHSILDURUMU"), QStringLiteral("H"));
    r.set(QStringLiteral("SONUC"), kWaiting);
    r.set(QStringLiteral("ODEMEKIMEAIT"), QStringLiteral("GÖNDEREN"));
    r.set(QStringLiteral("NAKLIYESEKLI"), QStringLiteral("KENDİ"));
    r.set(QStringLiteral("NAKLIYETIPI"), QStringLiteral("TONAJ"));
    // The window parameters that are set replace the defaults.
    const QList<std::pair<int, const char*>> texts = {
        {1, "PARABIRIMI"}, {2, "ODEMEKIMEAIT"},         {4, "NAKLIYESEKLI"}, {7, "MSUTERICH"},    {8, "ALICICH"},
        {9, "SOFORCH"},    {14, "NAKLIYEMIKTARBIRIMI"}, {16, "NAKLIYETURU"}, {19, "NAKLIYETIPI"}, {24, "STOKKODU"},
        {25, "STOKADI"}};
    // A blank parameter leaves the default in place, so a default can be replaced by another text
    // but not emptied from here. The columns without a default, such as NAKLIYEMIKTARBIRIMI and
    // STOKKODU, stay unset when their parameter is blank.
    for (const auto& [position, column] : texts)
        if (!parameter(position).isEmpty()) r.set(QString::fromLatin1(column), parameter(position));
    // One parameter sets the sender's, the receiver's and the driver's rate together: 20 puts 20
    // into all three, while a text that is no number leaves them at 18.
    if (!parameter(15).isEmpty()) {
        bool ok = false;
        const double rate = parameter(15).toDouble(&ok);
        if (ok)
            for (const char* c : {"KDVORANI", "ALICIKDVORANI", "SOFORKDVORANI"}) r.set(QString::fromLatin1(c), rate);
    }
    return r;
}

// Brings together whom a posting is made for, who makes it, its day and the cash box held in
// m_box. save and remove both build their posting from it, so a job is posted and taken back under
// the same company.
JobPostingContext JobBook::postingContext(const QDate& today) const
{
    return {m_ctx.aktifsirketkodu, m_ctx.kullanici, m_ctx.adsoyad, today, m_box};
}

JobPostingSwitches JobBook::postingSwitches() const
{
    JobPostingSwitches s;
    // The two switches lean opposite ways when their parameter is blank or missing: expenses are
    // on unless it says H, and the own description is off unless it says E.
    s.expenses = parameter(18) != QLatin1String("H");
    s.ownDescription = parameter(26) == QLatin1String("E");
    // The parameters hold names of job columns. They are typed by hand, so the loop below empties
    // those that records() does not know, while the three places keep their order.
    s.descriptionColumns = {parameter(27), parameter(28), parameter(29)};
    // A name that is no column of the job describes nothing.
    for (QString& c : s.descriptionColumns)
        if (!c.isEmpty() && records().known(c).isEmpty()) c.clear();
    return s;
}

// Stores a new or changed job and renews its postings as one step. The commit comes last, after
// both have gone through, so a refusal or an exception on the way leaves the unit uncommitted and
// the job is not kept without its postings. On success the outcome carries the job's key.
RecordOutcome JobBook::save(const RecordValues& given, bool isNew, const QDate& today)
{
    // A working copy, since the company is set on it below; the caller's record stays as it was,
    // also when the save is refused.
    RecordValues job = given;
    // Only a new job is checked for its number and sender. Each refusal also passes on the name of
    // the column that is empty.
    if (isNew) {
        if (job.text(QStringLiteral("ISNO")).trimmed().isEmpty())
            return RecordOutcome::refused(kNoJobNumber, QStringLiteral("ISNO"));
        if (job.text(QStringLiteral("MSUTERICARIKOD")).trimmed().isEmpty())
            return RecordOutcome::refused(kNoSender, QStringLiteral("MSUTERICARIKOD"));
    }
    // The company comes from the login whatever the given record says, so a job can't be written
    // into another company.
    job.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    Transaction& tr = m_db.defaultTransaction();
    try {
        UnitOfWork unit(tr);
        // For a changed job the number of rows updated decides: 0 means that no job with this key
        // is left in the company, and the method returns before anything is posted.
        if (isNew)
            records().insert(m_db, tr, job.key, job);
        else if (records().update(m_db, tr, job, m_ctx.aktifsirketkodu) == 0)
            return RecordOutcome::refused(
                QStringLiteral("Bu Nakliye Kaydı Bulunamadı. Başka Bir Kullanıcı Silmiş "
                               "Olabilir."));
        // The posting reads the job as it is stored (texts cut to their columns).
        JobPosting(m_db, tr, postingContext(today)).post(read(job.key), postingSwitches());
        // The row is already readable for the posting before this point, because read runs in the
        // same default transaction that the insert or update used.
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        // The three kinds of exception caught here become refusals the user can read. Others, such
        // as a database error, are not caught and go on to the caller.
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::MoneyRefusal& e) {
        return cashbank::CashBoxes::refused(e);
    }
    return RecordOutcome::ok(kSaved, job.key);
}

// Reads one job of the logged-in company. A key that doesn't exist and a key of another company
// look the same: both give an empty record, which callers recognise by its key being 0.
RecordValues JobBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from nakliye where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    if (!q.next()) return {};
    RecordValues r = records().fromQuery(q);
    // KAYITNO is not among the listed columns, so the key is put in here; without it a job that
    // was found would look like a missing one.
    r.key = key;
    return r;
}

// Stores a second job with the source's values under a key of its own. Only the row is written: no
// posting is made here, so the copy gets ledger and cash rows only once it goes through save.
RecordOutcome JobBook::copy(qint64 key)
{
    RecordValues job = read(key);
    if (job.key == 0) return RecordOutcome::nothing();
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The new key has to be in place first, as the job number and the insert both take it from the
    // record.
    job.key = m_db.genId(tr, kGenerator);
    // The copy is a job of its own: its number is its key, so that nothing
    // of the source is ever taken for the copy's.
    job.set(QStringLiteral("ISNO"), QString::number(job.key));
    // Nor is it invoiced: a copy of an invoiced job that claimed its source's
    // invoice could never be invoiced, transferred or posted to its sender.
    job.resetToNew(newRecord(job.key), {"FKESILDIMI", "FATURANO", "FATURATARIHI", "MSUTERICH"});
    // The company needs no setting here as it does in save: it comes along with the source row,
    // which read finds only within the logged-in company.
    records().insert(m_db, tr, job.key, job);
    unit.commit();
    return RecordOutcome::ok(kCopied, job.key);
}

RecordOutcome JobBook::remove(qint64 key, const QDate& today)
{
    // The job is read before anything is deleted, because the posting is taken back from its
    // values and they can't be read once the row is gone.
    const RecordValues job = read(key);
    if (job.key == 0) return RecordOutcome::nothing();
    Transaction& tr = m_db.defaultTransaction();
    try {
        UnitOfWork unit(tr);
        // The company stands in the condition beside the key, as in read, so the statement can't
        // reach another company's row.
        Query::exec(m_db, tr, QStringLiteral("delete from nakliye where kayitno = :k and sirketkodu = :s"),
                    {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}});
        // Runs in the same unit as the delete, so if it throws, the commit is not reached and the
        // deleted row is not given up for good.
        JobPosting(m_db, tr, postingContext(today)).remove(job);
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        return RecordOutcome::refused(e.message());
    }
    // The message is left empty, unlike after save or copy; only the key goes back.
    return RecordOutcome::ok({}, key);
}

// Pays the driver what is still open on the job, in cash, and sets the remainder to 0. It writes a
// cash row, a ledger row, the job's remainder and the driver's balance in one unit. Without the
// right, without the job or with nothing open it does nothing and reports no refusal.
RecordOutcome JobBook::settleDriver(qint64 key, const QDate& today)
{
    if (!m_rights.has(shell::Right::OZELYETKI1)) return RecordOutcome::nothing();
    const RecordValues job = read(key);
    const double remainder = job.number(QStringLiteral("SOFORKALANTUTAR"));
    // This is also what stops a second payment: after a settlement the remainder is 0, so calling
    // again ends here.
    if (job.key == 0 || remainder == 0.0) return RecordOutcome::nothing();
    const QString company = m_ctx.aktifsirketkodu;
    const QString driver = job.text(QStringLiteral("SOFORCARIKOD")).trimmed();
    const QString driverTitle = job.text(QStringLiteral("SOFORCARIUNVAN")).trimmed();
    // A job without a currency is settled in TL, the same default that newRecord gives. The result
    // picks the cash box as well as marking both rows, so it has to be known before the box is
    // resolved.
    const QString currency = job.text(QStringLiteral("PARABIRIMI")).trimmed().isEmpty()
                                 ? QStringLiteral("TL")
                                 : job.text(QStringLiteral("PARABIRIMI")).trimmed();
    const QString number = job.text(QStringLiteral("ISNO")).trimmed();
    const QDateTime day(today, QTime(0, 0));
    // One text for both rows: the cash row carries it in islemcinsi and the ledger row in
    // islemturu.
    const QString nakit = accounts::movementKindText(accounts::MovementKind::Nakit);
    Transaction& tr = m_db.defaultTransaction();
    try {
        UnitOfWork unit(tr);
        // A cash payment of its own, as the cash window keeps one: the cash
        // row links to its own key and the driver's row to the cash row, so
        // the job's next save, which replaces the job's rows, keeps both.
        // Into the box the job's own cash went, unless the user chose another.
        const cashbank::BoxChoice box =
            cashbank::CashBoxes(m_db, tr, company).resolve(m_box, JobPosting::kKind, key, currency);
        cashbank::CashBook cash(m_db, tr);
        // The key is drawn before the row is written because it is needed three times: as the cash
        // row's own key, as that row's link and as the link of the driver's ledger row.
        const qint64 cashKey = cash.newKey();
        cashbank::CashBookRow c;
        c.kasakodu = box.kasakodu;
        c.kasaadi = box.kasaadi;
        c.parabirimi = currency;
        c.evrakno = number;
        c.carikod = driver;
        c.cariunvan = driverTitle;
        c.islemcinsi = nakit;
        c.islemtarihi = day;
        c.tutar = remainder;
        c.aciklama = QStringLiteral("NAKLIYE BAKIYESI MAHSUBEN");
        c.ozelkod1 = job.text(QStringLiteral("PLAKASI")).trimmed();
        // The payment is money going out, so the amount stands in tutar and in gider, and gelir is
        // 0. With 1500 open, tutar and gider are 1500, and borc in the driver's ledger row below
        // is 1500 too; the three must stay equal for cash book and ledger to agree.
        c.islemturu = QStringLiteral("Gider");
        c.gider = remainder;
        c.gelir = 0.0;
        c.kilit = QStringLiteral("H");
        c.kullanici = m_ctx.kullanici;
        c.degistirmetarihi = day;
        cash.insertRow({company, QStringLiteral("KASA"), cashKey}, c, cashKey);
        accounts::PostingRow p;
        p.carikod = driver;
        p.cariunvan = driverTitle;
        p.evrakno = number;
        p.islemtarihi = day;
        // Cash is due when it is paid, so the due date is the day of the payment and not the job's
        // own VADETARIHI.
        p.vadetarihi = day;
        p.islemturu = nakit;
        p.aciklama = QStringLiteral("NAKLİYE ÖDEMESİ");
        p.parabirimi = currency;
        p.borc = remainder;
        // Names the sender and the goods, so that the driver's ledger shows which load was paid;
        // the job number is in evrakno and ozelkod2.
        p.ekaciklama = job.text(QStringLiteral("MUSTERICARIUNVAN")).trimmed() + QLatin1Char(' ') +
                       job.text(QStringLiteral("MALINCINSI")).trimmed();
        p.ozelkod1 = c.ozelkod1;
        p.ozelkod2 = number;
        accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, today})
            .insertRow({company, QStringLiteral("KASA"), cashKey, {}}, p);
        // Only the remainder column is written, directly by key, so the job's other columns stay
        // as stored and its postings are not made anew.
        Query::exec(m_db, tr,
                    QStringLiteral("update nakliye set soforkalantutar = 0 where kayitno = :k and sirketkodu = :s"),
                    {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(company)}});
        // Comes after the ledger row has been inserted, so that the payment is already in the
        // ledger when the driver's balance is worked out, and before the commit, so that both are
        // kept together.
        accounts::AccountBalance(m_db, tr).bakiye_hesabi(
            accounts::BalanceRequest(accounts::AccountRef{company, driver}));
        // Up to here nothing is final: an exception from the box, the cash row, the ledger row or
        // the balance skips this line, and the remainder is not cleared without its payment.
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::MoneyRefusal& e) {
        // A refusal about the cash box is turned into an outcome by CashBoxes, as in save, while
        // the two posting errors above only hand on their message.
        return cashbank::CashBoxes::refused(e);
    }
    return RecordOutcome::ok(kSettled, key);
}

}  // namespace nor::transport
