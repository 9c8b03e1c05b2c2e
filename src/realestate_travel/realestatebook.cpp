/*
 * Keeps the real-estate records of one company: it lists, creates, saves, locks and deletes them,
 * and opens account cards for their sellers and buyers. records() describes the table once, and
 * reading, inserting, updating and the property picker all rely on it. save() carries the main
 * path: checks first, then CommissionRules settles the amounts, then cards, row and ledger
 * postings are written in one unit of work. remove() undoes the postings and the row in one unit
 * in the same way. The database's default transaction is shared by all methods that touch the
 * database through a transaction.
 */
#include "realestatebook.h"

#include "accountcard.h"
#include "auditlog.h"
#include "booklink.h"
#include "cashboxes.h"
#include "commissionrules.h"
#include "database.h"
#include "ledgerpostingerror.h"
#include "query.h"
#include "quickentry.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace nor::realestate {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString RealEstateBook::kModule = QStringLiteral("emlak");
// The status newRecord() gives a record until the user chooses another.
const QString RealEstateBook::kWaiting = QStringLiteral("BEKLİYOR");
const QString RealEstateBook::kSaved = QStringLiteral("EMLAK KAYDI BAŞARIYLA KAYDEDİLDİ.");
// This text and the two after it are refusals for new records; save() returns each with the column
// at fault, so that the caller can lead the user to the box.
const QString RealEstateBook::kNoName = QStringLiteral("Emlak Adı Boş Olamaz.Lütfen Emlak Adı Giriniz");
const QString RealEstateBook::kNoCode = QStringLiteral("Emlak Kodu Boş Olamaz.Lütfen Emlak Kodu Giriniz");
const QString RealEstateBook::kNoKind = QStringLiteral("Emlak Türü Olamaz.Lütfen Emlak Türü Giriniz");
// Only a notice: save() stores the record all the same and passes this text along with the
// success.
const QString RealEstateBook::kDuplicateCode = QStringLiteral("Bu  Kod ile Kayıtlı Emlak Var");
// The answer of createCard() when the code already has a card in this company.
const QString RealEstateBook::kCardExists =
    QStringLiteral("Bu  Kod ile Kayıtlı Carı Kart Var. Lütfen Farklı Bir Carı İle Yeniden Deneyiniz.");
// Shared by createCard() and save(), which apply the same limit.
const QString RealEstateBook::kCodeTooLong =
    QStringLiteral("Carı Kod En Fazla 10 Karakter Olabilir. Lütfen Daha Kısa Bir Carı Kod Giriniz");

namespace {

const QString kTable = QStringLiteral("EMLAKLAR");
// nextKey() and save() both draw from this generator, so a key fetched in advance and one drawn
// while saving cannot collide.
const QString kGenerator = QStringLiteral("AUTOINCEMLAKLAR");
/// The ledgers keep an account code in ten characters; a longer one would post to another account.
constexpr int kCodeWidth = 10;

// Picks the seller's or the buyer's column, the account code when `code` is true and the account
// title when it is false. The callers handle both parties with one body of code through this, so a
// new party column pair would be added here.
const char* partyColumn(Party party, bool code)
{
    if (party == Party::Seller) return code ? "SATANCARIKODU" : "SATANCARIUNVAN";
    return code ? "ALANCARIKODU" : "ALANCARIUNVAN";
}

// Column names are plain ASCII, so Latin-1 converts them unchanged; captions and messages with
// Turkish letters must not pass through here.
QString column(const char* name)
{
    return QString::fromLatin1(name);
}

}  // namespace

// The login context and the rights are taken by value, so the book works with the company, user
// and rights it was made with. After a change of company a new book is needed.
RealEstateBook::RealEstateBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// The one description of the table's columns: name, text width and caption, in the order other
// code shows them. A column missing here is not part of what insert(), update() and fromQuery()
// are told about, and does not reach the property picker's grid. The order matters there too,
// since the picker appends the columns it does not name itself in this sequence.
const columns::TableRecords& RealEstateBook::records()
{
    // Built on the first call and kept for the life of the program, so references to it, such as
    // the picker's, stay valid. The key KAYITNO is passed apart from the list. The two party codes
    // are 20 characters wide here, yet save() stops at kCodeWidth, because the ledgers and not
    // this table set the limit. The first staff group has bare names and the later ones carry
    // their number, the naming that CommissionRules::staffColumn() is asked for by group.
    static const columns::TableRecords r(kTable, QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 20, "Şirket"),
                                             textColumn("EMLAKKODU", 50, "Emlak Kodu"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("EMLAKADI", 120, "Emlak Adı"),
                                             textColumn("EMLAKTURU", 30, "Emlak Türü"),
                                             textColumn("EMLAKDURUMU", 30, "Emlak Durumu"),
                                             textColumn("EMLAKISLEMTURU", 30, "Emlak İşlem Türü"),
                                             textColumn("KAYITTURU", 30, "Kayıt Türü"),
                                             numberColumn("EMLAKTOPLAMM2", "Emlak Toplam m2"),
                                             textColumn("APARTMANADI", 30, "Apartman Adı"),
                                             textColumn("KAPINO", 10, "Kapı No"),
                                             textColumn("ADRESI", 120, "Adresi"),
                                             textColumn("SEMT", 50, "Semt"),
                                             textColumn("CADDE", 30, "Cadde"),
                                             textColumn("MAHALLE", 30, "Mahalle"),
                                             textColumn("SOKAGI", 20, "Sokağı"),
                                             textColumn("ILI", 25, "İli"),
                                             textColumn("ILCE", 25, "İlçesi"),
                                             textColumn("ULKE", 25, "Ülke"),
                                             textColumn("ADA", 15, "Ada"),
                                             textColumn("PAFTA", 15, "Pafta"),
                                             textColumn("PARSEL", 15, "Parsel"),
                                             textColumn("NIZAM", 15, "Nizam"),
                                             numberColumn("CARPANI", "Çarpanı"),
                                             textColumn("IMARDURUMU", 10, "İmar Durumu"),
                                             numberColumn("ODASAYISI", "Oda Sayısı"),
                                             textColumn("KATI", 20, "Katı"),
                                             numberColumn("KATSAYISI", "Kat Sayısı"),
                                             textColumn("SINIFI", 15, "Sınıfı"),
                                             textColumn("ULASIMSEKLI", 30, "Ulaşım Şekli"),
                                             numberColumn("BINANINYASI", "Binanın Yaşı"),
                                             textColumn("BINANINNEVI", 15, "Binanın Nevi"),
                                             textColumn("ISINMASEKLI", 20, "Isınma Şekli"),
                                             textColumn("BOSMU", 15, "Boşmu?"),
                                             textColumn("DUVARLAR", 30, "Duvarlar"),
                                             textColumn("ZEMIN", 30, "Zemin"),
                                             textColumn("CEPHE", 30, "Cephe"),
                                             textColumn("DOGRAMASI", 20, "Doğraması"),
                                             textColumn("PENCERE", 20, "Pencere"),
                                             numberColumn("BUYUKLUGU", "Büyüklüğü"),
                                             numberColumn("MERKEZEUZAKLIK", "Merkeze Uzaklık"),
                                             numberColumn("OKULUZAKLIK", "Okulla Uzaklık"),
                                             numberColumn("AVMUZAKLIK", "AVM. Uzaklık"),
                                             numberColumn("HAVAALANIUZAKLIK", "Hava Alanına Uzaklık"),
                                             numberColumn("HASTANEUZAKLIK", "Hastaneye Uzaklık"),
                                             numberColumn("DENIZEUZAKLIK", "Denize Uzaklık"),
                                             numberColumn("YOL1UZAKLIK", "Yol 1, E Uzaklık"),
                                             numberColumn("YOL2UZAKLIK", "Yol 2,E Uzaklık"),
                                             textColumn("ASANSOR", 5, "Asansör"),
                                             textColumn("CATIKATI", 5, "Çatıkatı"),
                                             textColumn("KOMURLUK", 5, "Kömürlük"),
                                             textColumn("KILER", 5, "Kiler"),
                                             textColumn("DIAFON", 5, "Diafon"),
                                             textColumn("KAMERASISTEMI", 5, "Kamera Sistemi"),
                                             textColumn("UYDUSISTEMI", 5, "Uydu Sistemi"),
                                             textColumn("KABLOLUTV", 5, "Kablolu Tv"),
                                             textColumn("INTERNET", 5, "İnternet"),
                                             textColumn("GUVENLIK", 5, "Güvenlik"),
                                             textColumn("KAPICI", 5, "Kapıcı"),
                                             textColumn("GUNESENERJISI", 5, "Güneş Enerjisi"),
                                             textColumn("SUDEPOSU", 5, "Su Deposu"),
                                             textColumn("KOMBI", 5, "Kombi"),
                                             textColumn("SPORSALONU", 5, "Spor Salonu"),
                                             textColumn("VITRIN", 5, "Vitrin"),
                                             textColumn("AVIZE", 5, "Avize"),
                                             textColumn("VESTIYER", 5, "Vestiyer"),
                                             textColumn("LANBIRI", 5, "Lanbiri"),
                                             textColumn("BAHCE", 5, "Bahçe"),
                                             textColumn("HIRAFOR", 5, "Hidafor"),
                                             textColumn("ISIYALITIM", 5, "Isı Yalıtım"),
                                             textColumn("PVCDOGRAMA", 5, "Pvc Doğrama"),
                                             textColumn("CATIDURUMU", 30, "Çatı Durumu"),
                                             textColumn("ANAHTARDURUMU", 20, "Anahtar Durumu"),
                                             textColumn("OTOPARKSEKLI", 20, "Otopark Şekli"),
                                             textColumn("HAVUZ", 5, "Havuz"),
                                             textColumn("SIDING", 5, "Siding"),
                                             textColumn("TAVANDURUMU", 30, "Tavan Durumu"),
                                             textColumn("REZIDANS", 5, "Rezidans"),
                                             textColumn("SITEICINDE", 5, "Site İçinde"),
                                             textColumn("REZIDANSADI", 40, "Rezidans Adı"),
                                             numberColumn("SALONSALONSAYISI", "Kaç Salon Var"),
                                             numberColumn("SALON1M2", "Salon 1M2"),
                                             numberColumn("SALON2M2", "Salon 2 M2"),
                                             numberColumn("EBEVEYINODASIM2", "Ebeveyn Odası M2"),
                                             numberColumn("OTURMAODASIM2", "Oturma Odası M2"),
                                             numberColumn("ODA1M2", "Oda 1 M2"),
                                             numberColumn("ODA2M2", "Oda 2 M2"),
                                             numberColumn("ODA3M2", "Oda 3 M2"),
                                             numberColumn("COCUKODASIM2", "Çocuk Odası M2"),
                                             numberColumn("MUTFAKM2", "Mutfak M2"),
                                             numberColumn("BANYO1M1", "Banyo 1 M2"),
                                             numberColumn("BANYO2M2", "Banyo 2 M2"),
                                             numberColumn("BALKON1M2", "Balkon 1 M2"),
                                             numberColumn("BALKON2M2", "Balkon 2 M2"),
                                             textColumn("EMLAKDETAYLARI", 250, "Emlak Detayları"),
                                             textColumn("ACIKLAMA", 250, "Açıklama"),
                                             textColumn("OZELKODU1", 50, "Özel Kodu 1"),
                                             textColumn("OZELKODU2", 50, "Özel Kodu 2"),
                                             textColumn("OZELKODU3", 50, "Özel Kodu 3"),
                                             textColumn("KREDIDURUMU", 25, "Kredi Durumu"),
                                             textColumn("KEFILISTENIYORMU", 5, "Kefil İsteniyormu"),
                                             textColumn("ODEMESEKLI", 15, "Ödeme Şekli"),
                                             numberColumn("EMLAKFIYATI", "Emlak Fiyatı"),
                                             numberColumn("PAZARLIKFIYATI", "Pazarlık Fiyatı"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             numberColumn("EMLAKTLTUTARI", "Emlak TL Tutarı"),
                                             numberColumn("USDKURU", "Usd Kuru"),
                                             textColumn("KOMISYONHESAPLAMASEKLI", 10, "Kom Hes. Şekli"),
                                             numberColumn("KOMORANI", "Kom Oranı"),
                                             numberColumn("KOMISYONTUTARI", "Komisyon Tutarı"),
                                             numberColumn("KOMKDVORANI", "Komisyon Kdv"),
                                             numberColumn("KOMKDVTUTARI", "Kom. Kdv Tutarı"),
                                             numberColumn("KOMSGENELTOPLAM", "Kom G. Toplam"),
                                             textColumn("KOMISYONPARABIRIMI", 5, "Para Birimi"),
                                             textColumn("KOMTAHSILEDILDIMI", 1, "Kom. Tahsil Edildimi"),
                                             numberColumn("HIZMETTUTARI", "Hizmet Tutarı"),
                                             numberColumn("HIZMETKDVORANI", "Hizmet Kdv"),
                                             numberColumn("HIZMETKDVTUTARI", "Hizmet Kdv Tutarı"),
                                             numberColumn("HIZMETGENELTOPLAM", "Hiz. Genel Toplam"),
                                             textColumn("HIZMETPARABIRIMI", 5, "Para Birimi"),
                                             textColumn("HIZBEDELITAHSILEDILDIMI", 1, "Hiz. Bedeli Tahsil Edildimi"),
                                             textColumn("PERSONELPRIMSEKLI", 10, "Prim Şekli"),
                                             textColumn("PERSONELHIZMETPRIMSEKLI", 10, "Hizmet Pir. Şekli"),
                                             textColumn("PERSONELPRIMISLE", 1, "Personel P İşle"),
                                             textColumn("PERSONELHIZMETPRIMIISLE", 1, "Pers. Hizmet P. İşle"),
                                             textColumn("ALICIHIZMETCARIYEISLE", 1, "Alıcıya Hizmet İşle"),
                                             textColumn("SATICIPERSONELKODU", 10, "1.Personel Kodu"),
                                             textColumn("SATICIPERSONELADI", 50, "1.Personel Adı"),
                                             numberColumn("SATICIPERSONELPRIMORANI", "1.Prim Oranı"),
                                             numberColumn("SATICIPERSONELPRIMI", "1.Prim Tutarı"),
                                             numberColumn("SATICIPERSONELHIZMETPORANI", "1.Hizmet P Oranı"),
                                             numberColumn("SATICIPERSONELHIZMETPRIMI", "1.Hizmet Primi"),
                                             textColumn("SATICIPERSONELKODU2", 10, "2.Personel Kodu"),
                                             textColumn("SATICIPERSONELADI2", 50, "2.Personel Adı"),
                                             numberColumn("SATICIPERSONELPRIMORANI2", "2.Prim Oranı"),
                                             numberColumn("SATICIPERSONELPRIMI2", "2.Prim Tutarı"),
                                             numberColumn("SATICIPERSONELHIZMETPORANI2", "2.Hizmet P Oranı"),
                                             numberColumn("SATICIPERSONELHIZMETPRIMI2", "2.Hizmet Primi"),
                                             textColumn("SATICIPERSONELKODU3", 10, "3.Personel Kodu"),
                                             textColumn("SATICIPERSONELADI3", 50, "3.Personel Adı"),
                                             numberColumn("SATICIPERSONELPRIMORANI3", "3.Prim Oranı"),
                                             numberColumn("SATICIPERSONELPRIMI3", "3.Prim Tutarı"),
                                             numberColumn("SATICIPERSONELHIZMETPORANI3", "3.Hizmet P Oranı"),
                                             numberColumn("SATICIPERSONELHIZMETPRIMI3", "3.Hizmet Primi"),
                                             textColumn("SATICIPERSONELKODU4", 10, "4.Personel Kodu"),
                                             textColumn("SATICIPERSONELADI4", 50, "4.Personel Adı"),
                                             numberColumn("SATICIPERSONELPRIMORANI4", "4.Prim Oranı"),
                                             numberColumn("SATICIPERSONELPRIMI4", "4.Prim Tutarı"),
                                             numberColumn("SATICIPERSONELHIZMETPORANI4", "4.Hizmet P Oranı"),
                                             numberColumn("SATICIPERSONELHIZMETPRIMI4", "4.Hizmet Primi"),
                                             textColumn("SATICIPERSONELKODU5", 10, "5.Personel Kodu"),
                                             textColumn("SATICIPERSONELADI5", 50, "5.Personel Adı"),
                                             numberColumn("SATICIPERSONELPRIMORANI5", "5.Prim Oranı"),
                                             numberColumn("SATICIPERSONELPRIMI5", "5.Prim Tutarı"),
                                             numberColumn("SATICIPERSONELHIZMETPORANI5", "5.Hizmet P Oranı"),
                                             numberColumn("SATICIPERSONELHIZMETPRIMI5", "5.Hizmet Primi"),
                                             textColumn("KOMISYONACIKLAMA", 100, "Komisyon Açıklama"),
                                             textColumn("SATANCARIKODU", 20, "Satanın Cari Kodu"),
                                             textColumn("SATANCARIUNVAN", 60, "Satan Cari Ünvanı"),
                                             numberColumn("SATANTUTAR", "Satan Tutar"),
                                             numberColumn("SATANPESINAT", "Satan Peşinat"),
                                             numberColumn("SATANBANKA", "Satan Banka"),
                                             numberColumn("SATANCEK", "Satan Çek"),
                                             numberColumn("SATANSENET", "Satan Senet"),
                                             numberColumn("SATANKALAN", "Satan Kalan"),
                                             dateColumn("SATANTARIH", "Satan Tarih"),
                                             textColumn("SATANPARABIRIMI", 5, "Satan P.B"),
                                             textColumn("SATANCH", 1, "Satan CH"),
                                             textColumn("SATANPESINATATMA", 1, "S.Peşinat İşle"),
                                             textColumn("ALANCARIKODU", 20, "Alanın Cari Kodu"),
                                             textColumn("ALANCARIUNVAN", 60, "Alanın Cari Ünvanı"),
                                             numberColumn("ALANTUTAR", "Alan Tutar"),
                                             numberColumn("ALANPESINAT", "Alan Peşinat"),
                                             numberColumn("ALANBANKA", "Alan Banka"),
                                             numberColumn("ALANCEK", "Alan Çek"),
                                             numberColumn("ALANSENET", "Alan Senet"),
                                             numberColumn("ALANKALAN", "Alan Kalan"),
                                             dateColumn("ALANTARIH", "Alan Tarih"),
                                             textColumn("ALANPARABIRIMI", 5, "Alan P.B"),
                                             textColumn("ALANCH", 1, "Alan CH"),
                                             textColumn("ALANPESINATATMA", 1, "A.Peşinat İşle"),
                                             numberColumn("AIDATTUTARI", "Aidat Tutarı"),
                                             numberColumn("DEPOZITO", "Depozito"),
                                             textColumn("DEPOZITOPARABIRIMI", 5, "Depozito P.B"),
                                             textColumn("DEPOZITOKASAATMA", 1, "Depozito İşle"),
                                             numberColumn("MASRAFTUTARI", "Masraf Tutarı"),
                                             textColumn("MASRAFACIKLAMA", 150, "Masraf Açıklama"),
                                             textColumn("NOTERSATISIYAPILDIMI", 5, "Noter Satışı Yapıldımı?"),
                                             textColumn("TAPUSATISIYAPILDIMI", 5, "Tapu Satışı Yapıldımı?"),
                                             textColumn("NOTERADI", 60, "Noter Adı"),
                                             textColumn("NOTERYEVMIYENO", 30, "Noter Yevmiye No"),
                                             dateColumn("NOTERTARIHI", "Noter Tarihi"),
                                             textColumn("TAPUDAIRESIADI", 30, "Tapu Dairesi Adı"),
                                             dateColumn("TAPUSATISTARIHI", "Tapu Satış Tarihi"),
                                             textColumn("KREDIBORCUVARMI", 5, "Kredi Borcu Varmı"),
                                             numberColumn("KREDIBORCTUTARI", "Kredi Borç Tutarı"),
                                             textColumn("IPOTEKVARMI", 5, "İpotek Varmı"),
                                             textColumn("IPOTEKKOYAN", 30, "İpotek Koyan"),
                                             textColumn("VEKALETVARMI", 5, "Vekalet Varmı"),
                                             dateColumn("VEKALETTARIHI", "Vekalet Tarihi"),
                                             textColumn("VEKALETNOTERADI", 30, "Vekalet Noter Adı"),
                                             textColumn("VEKALETNOTERNO", 30, "Vekalet Noter Numarası"),
                                             numberColumn("ORTAKSAYISI", "Ortak Sayısı"),
                                             textColumn("ORTAKACIKLAMA", 60, "Ortak Açıklama"),
                                             textColumn("KAYDIALAN", 25, "Kayıtı Alan"),
                                             textColumn("SATISIYAPAN", 25, "Satışı Yapan"),
                                             textColumn("AVUKATADI", 50, "Avukat Adı"),
                                             textColumn("SONDEGISTIREN", 25, "Son Değiştiren"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                         });
    return r;
}

namespace {

/// The districts of Turkey in alphabetical order: each province's centre as
/// the province and " MERKEZ", a name two provinces share told apart by "/"
/// and the province ("ALTINYAYLA/BURDUR").
QStringList districtsOfTurkey()
{
    const QString centre = QStringLiteral("MERKEZ");
    const auto& provinces = accounts::QuickEntry::districtsByProvince();
    // Counts in how many places a district name occurs. This needs a full pass of its own, because
    // the first province of a shared name could not yet know that another one follows.
    QHash<QString, int> provincesOf;
    for (const auto& p : provinces)
        for (const QString& d : p.districts) ++provincesOf[d];
    QStringList out;
    for (const auto& p : provinces) {
        // The centre is written once per province from here, which is why the loop below passes
        // over a district called "MERKEZ"; otherwise it would appear a second time without its
        // province.
        out << p.province + QLatin1Char(' ') + centre;
        for (const QString& d : p.districts)
            if (d != centre) out << (provincesOf.value(d) > 1 ? d + QLatin1Char('/') + p.province : d);
    }
    // Turkish collation, because a comparison by code point would put Ç, İ, Ö, Ş and Ü after Z
    // instead of beside C, I, O, S and U.
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::sort(out.begin(), out.end(), [&](const QString& a, const QString& b) { return turkish.compare(a, b) < 0; });
    return out;
}

}  // namespace

// The values offered for a column, or an empty list for a column without a fixed vocabulary. The
// lists are an offer and not a rule: save() itself does not compare a record's values with them.
// The spellings are what ends up in the table, so changing one here would leave the rows saved
// earlier with the old spelling.
QStringList RealEstateBook::vocabulary(const QString& column)
{
    // The lambda runs once, on the first call, and later calls only look up. That matters because
    // the district list is collected and sorted while the table is built.
    static const QHash<QString, QStringList> lists = [] {
        // A column may have one entry only, as a later entry for the same key takes the place of
        // the earlier one in a QHash. The same holds for the insert() calls further down.
        QHash<QString, QStringList> l{
            {"EMLAKTURU",
             {"APARTMAN", "MÜSTAKİL", "YAZLIK", "VİLLA", "CİFTLİK", "ARSA", "ARAZİ", "BÜRO", "İŞYERİ", "KOOPARATİF"}},
            {"EMLAKDURUMU", {"SATILDI", "KIRALANDI", "BEKLIYOR"}},
            {"KAYITTURU", {"SATILIK", "KIRALIK", "TAKAS", "DİĞER"}},
            {"SINIFI", {"LÜKS", "ORTA", "İYİ", "GECEKONDU"}},
            {"ULASIMSEKLI", {"METRO", "OTOBUS", "MİNİBUS", "TAKSİ", "DENİZ", "ÖZEL ARAÇ", "HEPSİ"}},
            {"IMARDURUMU", {"VAR", "YOK"}},
            {"BINANINNEVI", {"YIĞMA", "KARKAS", "ÇELİK", "BAŞKA"}},
            {"ISINMASEKLI",
             {"DOĞALGAZ", "KOMBİ", "SOBALI", "KAT KALORİFERLİ", "KÖMÜR KALORİFER", "FUEL KALORİFER", "DGAZ KALORİFER",
              "YERDEN ISITMA", "JEOTERMAL"}},
            {"DUVARLAR", {"DUVAR KAĞIDI", "BADANA", "AHŞAP KAPLAMA", "ALÇI", "PLASTİK BOYA", "YAĞLI BOYA", "DİĞER"}},
            {"ZEMIN", {"MARLEY", "MERMER", "FAYANS", "BETOM", "PARKE", "TAHTA", "HALIFLEX", "DİĞER"}},
            {"CEPHE",
             {"GÜNEY", "GÜNEY BATI", "GÜNEY DOĞU", "KUZEY", "KUZEY BATI", "KEZEY DOĞU", "BATI", "DOĞU", "3 CEPHELI",
              ""}},
            {"DOGRAMASI", {"ALİMİNYUM", "AĞAÇ", "PROFİL", "PEN"}},
            {"PENCERE", {"CİFT CAM", "TEK CAM"}},
            {"OTOPARKSEKLI", {"ACIK", "KAPALI", "ACIK VE KAPALI"}},
            {"HAVUZ", {"ACIK", "KAPALI", "ACIK VE KAPALI"}},
            {"TAVANDURUMU", {"ACIK", "KAPALI", "ACIK VE KAPALI"}},
            {"SIDING", {"ACIK", "KAPALI", "ACIK VE KAPALI"}},
            {"ODEMESEKLI", {"BANKA KREDİ", "NAKIT", "SENET TAKSİT", "ACIK", "TAKAS", "DİĞER"}},
            {"PARABIRIMI", {"TL", "USD", "EURO", ""}},
            {"SATANPARABIRIMI", {"TL", "USD", "EURO", ""}},
            {"ALANPARABIRIMI", {"TL", "USD", "EURO", ""}},
            {"KOMISYONPARABIRIMI", {"TL", "USD", "EURO", ""}},
            {"HIZMETPARABIRIMI", {"TL", "USD", "EURO", ""}},
            {"DEPOZITOPARABIRIMI", {"TL", "USD", "EURO"}},
            {"KOMISYONHESAPLAMASEKLI", {"TUTAR", "ORAN"}},
            {"PERSONELHIZMETPRIMSEKLI", {"TUTAR", "ORAN"}},
            {"PERSONELPRIMSEKLI", {"KOMISYON", "SATIS"}},
            {"SATANCH", {"E", "H"}},
            {"ALANCH", {"E", "H"}},
            {"SATANPESINATATMA", {"E", "H"}},
            {"ALANPESINATATMA", {"E", "H"}},
            {"DEPOZITOKASAATMA", {"E", "H"}},
            {"PERSONELPRIMISLE", {"E", "H"}},
            {"PERSONELHIZMETPRIMIISLE", {"E", "H"}},
            {"ALICIHIZMETCARIYEISLE", {"E", "H"}},
            {"KOMTAHSILEDILDIMI", {"E", "H"}},
            {"HIZBEDELITAHSILEDILDIMI", {"E", "H"}},
            {"BOSMU", {"E", "H"}},
            {"ULKE", {"TÜRKİYE", "ABD", "ALMANYA", "İNGİLTRE", "KIBRIS", "FRANSA", "YUNANISTAN"}},
            {"ILI",
             {"İSTANBUL",  "ADANA",   "ADIYAMAN",  "AFYON",     "AGRI",       "AKSARAY",   "AMASYA",  "AMMAN",
              "ANKARA",    "ANTALYA", "ARDAHAN",   "ARTVIN",    "AYDIN",      "BALIKESIR", "BARTIN",  "BATMAN",
              "BAYBURT",   "BILECIK", "BINGÖL",    "BITLIS",    "BODRUM",     "BOLU",      "BURSA",   "BURDUR",
              "ÇANAKKALE", "ÇANKIRI", "ÇORUM",     "DENIZLI",   "DIYARBAKIR", "DÜZCE",     "EDIRNE",  "ELAZIG",
              "ERZINCAN",  "ERZURUM", "ESKISEHIR", "GAZIANTEP", "GIRESUN",    "GÜMÜŞHANE", "HAKKARI", "HATAY",
              "IÇEL",      "IGDIR",   "ISPARTA",   "IZMIR",     "K.MARAS",    "KARABÜK",   "KARAMAN", "KARS",
              "KASTAMONU", "KAYSERI", "KILIS",     "KIRIKKALE", "KIRKLARELI", "KIRSEHIR",  "KOCAELI", "KONYA",
              "KÜTAHYA",   "MAGOSA",  "MALATYA",   "MANISA",    "MARDIN",     "MERSIN",    "MUGLA",   "MUS",
              "NEVSEHIR",  "NIGDE",   "ORDU",      "OSMANIYE",  "RIZE",       "SAKARYA",   "SAMSUN",  "SANLIURFA",
              "SIIRT",     "SINOP",   "SIRNAK",    "SIVAS",     "TEKIRDAG",   "TOKAT",     "TRABZON", "TUNCELI",
              "USAK",      "VAN",     "YALOVA",    "YOZGAT",    "ZONGULDAK",  ""}},
        };
        // The columns that say whether something is there share one list, as do the yes-or-no
        // columns after them. A column belongs in just one of these groups or in the table above,
        // since insert() would overwrite its earlier list without a word.
        const QStringList present{QStringLiteral("VAR"), QStringLiteral("YOK")};
        for (const char* c : {"ASANSOR",         "CATIKATI",
                              "KOMURLUK",        "KILER",
                              "DIAFON",          "KAMERASISTEMI",
                              "UYDUSISTEMI",     "KABLOLUTV",
                              "INTERNET",        "GUVENLIK",
                              "KAPICI",          "GUNESENERJISI",
                              "SUDEPOSU",        "KOMBI",
                              "SPORSALONU",      "VITRIN",
                              "AVIZE",           "VESTIYER",
                              "LANBIRI",         "BAHCE",
                              "HIRAFOR",         "ISIYALITIM",
                              "PVCDOGRAMA",      "CATIDURUMU",
                              "ANAHTARDURUMU",   "NOTERSATISIYAPILDIMI",
                              "KREDIBORCUVARMI", "IPOTEKVARMI",
                              "VEKALETVARMI"})
            l.insert(QString::fromLatin1(c), present);
        // These four columns store the written-out words, unlike the one-letter "E" and "H"
        // columns above; code that tests a flag has to know which kind it reads.
        const QStringList yesNo{QStringLiteral("EVET"), QStringLiteral("HAYIR")};
        for (const char* c : {"REZIDANS", "SITEICINDE", "KEFILISTENIYORMU", "TAPUSATISIYAPILDIMI"})
            l.insert(QString::fromLatin1(c), yesNo);
        // Computed and not written out, so the districts follow the province table of the quick
        // entry. They are not narrowed to the province chosen in ILI.
        l.insert(QStringLiteral("ILCE"), districtsOfTurkey());
        l.insert(QStringLiteral("KREDIDURUMU"), {QStringLiteral("UYGUN"), QStringLiteral("DEĞİL")});
        // The column holds a number while a vocabulary is made of text, hence the digits as
        // strings.
        l.insert(QStringLiteral("SALONSALONSAYISI"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                      QStringLiteral("4"), QStringLiteral("5")});
        return l;
    }();
    // An unknown column name yields an empty list, not an error, so a misspelt name shows up only
    // as a box without choices.
    return lists.value(column);
}

// Builds the statement for the record list without running it. The text and its parameters grow
// together: a condition added to one needs its value in the other.
columns::ListStatement RealEstateBook::list() const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from EMLAKLAR where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // A user holding this right sees the records saved under their own user name, the KULLANICI
    // that save() stamps on a new record.
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR)) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    // Added last, because the optional condition must stand before the ordering. The highest key,
    // which is normally the newest record, comes first.
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

// Draws a key before the record is saved, for a form that shows the number at once. A drawn number
// is used up, so a record that is then given up leaves a gap in the sequence.
qint64 RealEstateBook::nextKey() const
{
    return m_db.genId(kGenerator);
}

// Fills a record with its starting values in memory; nothing reaches the database until save().
// The key may come from nextKey(). `today` is passed in and not read from the clock, so the caller
// decides the date.
RecordValues RealEstateBook::newRecord(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // The key serves as the first proposal for the code: key 512 gives "512". The user may change
    // it, and save() checks only for new records that it is filled in and whether another record
    // has it.
    r.set(QStringLiteral("EMLAKKODU"), QString::number(key));
    // Stored as midnight, so records of one day carry equal values and no hour slips into a date
    // comparison.
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    r.set(QStringLiteral("KAYDIALAN"), m_ctx.kullaniciadi);
    r.set(QStringLiteral("EMLAKDURUMU"), kWaiting);
    // Written as real zeros, so that these amounts start as figures and not as empty values.
    for (const char* zero :
         {"EMLAKFIYATI",     "PAZARLIKFIYATI", "KOMISYONTUTARI", "KOMORANI",        "KOMKDVORANI",
          "AIDATTUTARI",     "DEPOZITO",       "MASRAFTUTARI",   "SATANTUTAR",      "SATANPESINAT",
          "SATANBANKA",      "SATANCEK",       "SATANSENET",     "SATANKALAN",      "ALANTUTAR",
          "ALANPESINAT",     "ALANBANKA",      "ALANCEK",        "ALANSENET",       "ALANKALAN",
          "KREDIBORCTUTARI", "HIZMETTUTARI",   "HIZMETKDVORANI", "HIZMETKDVTUTARI", "HIZMETGENELTOPLAM"})
        r.set(column(zero), 0.0);
    // The same for each staff group's rates and premiums. Groups are numbered from 1, and the
    // loop's bound comes from CommissionRules, so both sides agree on how many there are.
    for (int n = 1; n <= CommissionRules::kStaffGroups; ++n)
        for (const char* staff : {"SATICIPERSONELPRIMORANI", "SATICIPERSONELPRIMI", "SATICIPERSONELHIZMETPORANI",
                                  "SATICIPERSONELHIZMETPRIMI"})
            r.set(CommissionRules::staffColumn(staff, n), 0.0);
    r.set(QStringLiteral("NOTERSATISIYAPILDIMI"), QStringLiteral("HAYIR"));
    r.set(QStringLiteral("TAPUSATISIYAPILDIMI"), QStringLiteral("HAYIR"));
    // Switches that start at "E", so the staff premiums and the buyer's service charge are marked
    // for posting unless the user turns them off.
    for (const char* yes : {"PERSONELPRIMISLE", "PERSONELHIZMETPRIMIISLE", "ALICIHIZMETCARIYEISLE"})
        r.set(column(yes), QStringLiteral("E"));
    // Nothing has been collected when a record is opened, so both collection flags start at "H".
    for (const char* no : {"KOMTAHSILEDILDIMI", "HIZBEDELITAHSILEDILDIMI"}) r.set(column(no), QStringLiteral("H"));
    return r;
}

// Copies a chosen account into the seller's or the buyer's columns and dates that side today. It
// changes the record in memory only, and it does not look at the code's length or at whether the
// card exists; createCard() and save() do that.
void RealEstateBook::takeParty(RecordValues& record, Party party, const QString& code, const QString& title,
                               const QString& currency, const QDate& today)
{
    record.set(column(partyColumn(party, true)), code);
    record.set(column(partyColumn(party, false)), title);
    // The record has one currency for both parties, so the account taken last decides it: a seller
    // in USD followed by a buyer in TL leaves TL.
    record.set(QStringLiteral("PARABIRIMI"), currency);
    record.set(party == Party::Seller ? QStringLiteral("SATANTARIH") : QStringLiteral("ALANTARIH"),
               QDateTime(today, QTime(0, 0)));
}

// Puts a chosen staff account into one group, numbered from 1 to CommissionRules::kStaffGroups.
// Rates and premiums stay as they are, since CommissionRules::recompute() settles the amounts when
// the record is saved.
void RealEstateBook::takeStaff(RecordValues& record, int group, const QString& code, const QString& title)
{
    record.set(CommissionRules::staffColumn("SATICIPERSONELKODU", group), code);
    record.set(CommissionRules::staffColumn("SATICIPERSONELADI", group), title);
}

// Returns the party's account code when it has no card in this company, and an empty string
// otherwise. Empty therefore means either that the card exists or that no code was given; a caller
// that must tell these apart tests the code itself first, as createCard() does.
QString RealEstateBook::missingCard(const RecordValues& record, Party party) const
{
    const QString code = record.text(column(partyColumn(party, true))).trimmed();
    if (code.isEmpty()) return {};
    // Limited to the logged-in company, so a card with the same code in another company does not
    // count.
    const qint64 cards =
        Query::scalar(m_db, m_db.defaultTransaction(),
                      QStringLiteral("select count(*) from FIRMALAR where CARIKOD = :code and SIRKETKODU = :company"),
                      {{QStringLiteral("code"), code}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}})
            .toLongLong();
    return cards > 0 ? QString() : code;
}

// Writes a minimal account card from the party's code and title. It neither checks for an existing
// card nor commits: the caller has to ask missingCard() first and hold an open unit of work, so
// that in save() the card and the record stand or fall together.
void RealEstateBook::insertCard(const RecordValues& record, Party party, const QDate& today)
{
    Transaction& tr = m_db.defaultTransaction();
    // Drawn from the account cards' own generator, through the transaction the card is written in.
    const qint64 key = m_db.genId(tr, QStringLiteral("AUTOINCFIRMALAR"));
    RecordValues card;
    card.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // Trimmed just as missingCard() trims its lookup; a code stored with spaces around it might
    // not be found by the next search.
    card.set(QStringLiteral("CARIKOD"), record.text(column(partyColumn(party, true))).trimmed());
    card.set(QStringLiteral("FIRMA_ADI"), record.text(column(partyColumn(party, false))).trimmed());
    card.set(QStringLiteral("KAYIT_TARIHI"), today);
    const QString currency = record.text(QStringLiteral("PARABIRIMI")).trimmed();
    // An unset currency is stored as null and not as empty text.
    card.set(QStringLiteral("HESAPPARABIRIMI"), currency.isEmpty() ? QVariant() : QVariant(currency));
    card.set(QStringLiteral("CARIDURUMU"), QStringLiteral("AKTİF"));
    card.set(QStringLiteral("KAYITTURU"), QStringLiteral("CARI KART"));
    card.set(QStringLiteral("ULKE"), QStringLiteral("Türkiye"));
    accounts::accountCards().insert(m_db, tr, key, card);
}

// Creates a card at the user's request, apart from saving the record. The checks run from cheap to
// costly: a blank code does nothing, an overlong one is refused without a query, and only then is
// the table asked. The record itself is not saved here.
RecordOutcome RealEstateBook::createCard(const RecordValues& record, Party party, const QDate& today)
{
    const QString codeColumn = column(partyColumn(party, true));
    const QString code = record.text(codeColumn).trimmed();
    if (code.isEmpty()) return RecordOutcome::nothing();
    // Ten characters pass and eleven are refused, counted after trimming.
    if (code.size() > kCodeWidth) return RecordOutcome::refused(kCodeTooLong, codeColumn);
    // An empty answer can only mean an existing card at this point, because a blank code has
    // already returned.
    if (missingCard(record, party).isEmpty()) return RecordOutcome::refused(kCardExists, codeColumn);
    // A unit of its own, as nothing else is written with the card. If insertCard() throws,
    // commit() is not reached.
    UnitOfWork unit(m_db.defaultTransaction());
    insertCard(record, party, today);
    unit.commit();
    return RecordOutcome::ok(party == Party::Seller ? QStringLiteral(" Satıcı Carı Kartı Oluşturuldu ")
                                                    : QStringLiteral(" Alıcı Carı Kartı Oluşturuldu "));
}

// Gives save() and remove() the same company, user and cash box for RealEstatePosting, so that
// rows are taken back in the setting they were posted in; only the date differs from call to call.
RealEstatePostingContext RealEstateBook::postingContext(const QDate& today) const
{
    return {m_ctx.aktifsirketkodu, m_ctx.kullanici, today, m_box};
}

// Stores a new or changed record with everything it posts. The record is taken by value, because
// the amounts, the key and the owner are filled in on the way; the caller learns the key from the
// outcome and reads the record again for the rest. Refusals come back before the unit of work
// opens where possible, while notices never stop the save. `answers` holds the user's consent to
// create missing cards, so a caller normally calls once, asks, and calls again with the answer.
RecordOutcome RealEstateBook::save(RecordValues record, bool isNew, const SaveAnswers& answers, const QDate& today)
{
    // These three fields are required only when a record is created; an edit is not held to them.
    // The first blank one is reported, in the order name, code, kind.
    if (isNew) {
        if (record.isBlank(QStringLiteral("EMLAKADI")))
            return RecordOutcome::refused(kNoName, QStringLiteral("EMLAKADI"));
        if (record.isBlank(QStringLiteral("EMLAKKODU")))
            return RecordOutcome::refused(kNoCode, QStringLiteral("EMLAKKODU"));
        if (record.isBlank(QStringLiteral("EMLAKTURU")))
            return RecordOutcome::refused(kNoKind, QStringLiteral("EMLAKTURU"));
    }
    // Every account the record posts to: a code the ledgers cannot keep, or
    // one without a card, is refused at its box before anything is written.
    QStringList codeColumns{QStringLiteral("SATANCARIKODU"), QStringLiteral("ALANCARIKODU")};
    for (int n = 1; n <= CommissionRules::kStaffGroups; ++n)
        codeColumns << CommissionRules::staffColumn("SATICIPERSONELKODU", n);
    // The first overlong code decides the answer, in the order seller, buyer, staff groups. With
    // 11 characters in the seller's code and 12 in the buyer's, the refusal names SATANCARIKODU.
    for (const QString& c : codeColumns)
        if (record.text(c).trimmed().size() > kCodeWidth) return RecordOutcome::refused(kCodeTooLong, c);
    // Unlike a seller or a buyer, a staff member without a card is always refused: the card is not
    // offered for creation, so it has to be made elsewhere first. Empty groups are skipped, and
    // gaps between groups do no harm.
    for (int n = 1; n <= CommissionRules::kStaffGroups; ++n) {
        const QString c = CommissionRules::staffColumn("SATICIPERSONELKODU", n);
        const QString code = record.text(c).trimmed();
        if (code.isEmpty()) continue;
        const qint64 cards =
            Query::scalar(m_db, m_db.defaultTransaction(),
                          QStringLiteral("select count(*) from FIRMALAR where CARIKOD = :code and "
                                         "SIRKETKODU = :company"),
                          {{QStringLiteral("code"), code}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}})
                .toLongLong();
        // Names the code in the text and the group's column as the place, since several groups may
        // be filled.
        if (cards == 0) return RecordOutcome::refused(QStringLiteral("%1 Kodlu Personel Cari Kartı Yok").arg(code), c);
    }
    // Looked up once and kept, since both the refusals here and the inserts in the unit of work
    // below depend on it. A blank code needs no card and gives false.
    const bool createSeller = !missingCard(record, Party::Seller).isEmpty();
    const bool createBuyer = !missingCard(record, Party::Buyer).isEmpty();
    // Refused until the caller passes the consent. With both cards missing and neither allowed,
    // the seller is reported first, and the buyer only on the next attempt.
    if (createSeller && !answers.createSeller)
        return RecordOutcome::refused(QStringLiteral("Bu Kodlu Satıcı Cari Kartı Yok"),
                                      QStringLiteral("SATANCARIKODU"));
    if (createBuyer && !answers.createBuyer)
        return RecordOutcome::refused(QStringLiteral("Bu Kodlu Alıcı Cari Kartı Yok"), QStringLiteral("ALANCARIKODU"));

    QStringList notices;
    // The duplicate check runs for new records alone and only warns. The count leaves out the
    // record's own key, and one match or twenty give the same single notice.
    if (isNew) {
        const qint64 same = Query::scalar(m_db, m_db.defaultTransaction(),
                                          QStringLiteral("select count(*) from EMLAKLAR where SIRKETKODU = :company "
                                                         "and EMLAKKODU = :code and KAYITNO <> :key"),
                                          {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
                                           {QStringLiteral("code"), record.text(QStringLiteral("EMLAKKODU")).trimmed()},
                                           {QStringLiteral("key"), static_cast<double>(record.key)}})
                                .toLongLong();
        if (same > 0) notices << kDuplicateCode;
    }
    // Matters only once there is a selling amount. With an amount of 1000 and a title but no code,
    // one notice is added and the save goes on; with both blank, or both filled, nothing is said.
    // The two conditions exclude each other, so at most one of these notices appears.
    if (record.number(QStringLiteral("SATANTUTAR")) > 0) {
        const bool code = !record.isBlank(QStringLiteral("SATANCARIKODU"));
        const bool title = !record.isBlank(QStringLiteral("SATANCARIUNVAN"));
        if (!code && title)
            notices << QStringLiteral("Satıcının Carı Kodu Boş Görünüyor. Carı Kodu Boşsa Cari Harekete İşlemez");
        if (code && !title)
            notices << QStringLiteral("Satıcının Carı Unvanı Boş Görünüyor. Carı Unvan Boşsa Cari Harekete İşlemez");
    }

    // The rules first, then the sale's completion (which recomputes), so
    // that the row and every posting carry the amounts as they end up.
    CommissionRules::recompute(record);
    // Needs the finished record in memory and must stay ahead of the unit of work, as the insert,
    // the update and the posting all read the amounts from it.
    CommissionRules::completeSale(record, today);

    Transaction& tr = m_db.defaultTransaction();
    try {
        // Declared inside the try block, so a thrown refusal destroys the unit before its handler
        // runs, and the handler never works within a half-written save.
        UnitOfWork unit(tr);
        // The cards come before the record and its postings, so that the accounts exist by the
        // time the ledgers refer to them.
        if (createSeller) insertCard(record, Party::Seller, today);
        if (createBuyer) insertCard(record, Party::Buyer, today);
        if (isNew) {
            // A key from nextKey() is kept; zero or less means none was drawn yet. It is set on
            // the record itself, because the posting and the outcome need it as well.
            if (record.key <= 0) record.key = m_db.genId(tr, kGenerator);
            // Overwrites whatever the caller supplied, so a new record belongs to the company and
            // user logged in. list() later filters on these two columns.
            record.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
            record.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
            records().insert(m_db, tr, record.key, record);
        } else {
            // A copy without the owner's columns, so that an edit by a second user does not take
            // the record over from the one who entered it. The full record stays untouched for the
            // posting below.
            RecordValues change = record;
            change.values.remove(QStringLiteral("SIRKETKODU"));
            change.values.remove(QStringLiteral("KULLANICI"));
            // No row matches when the record was deleted meanwhile or belongs to another company.
            // Returning here skips commit(), so cards inserted a moment ago are not committed
            // either.
            if (records().update(m_db, tr, change, m_ctx.aktifsirketkodu) == 0)
                return RecordOutcome::refused(QStringLiteral("Emlak Kaydı Bulunamadı"));
        }
        // Runs after the row is written and before commit(): a posting that is refused throws past
        // the commit and takes the row with it. It gets the recomputed record and not `change`,
        // which lacks the owner's columns.
        RealEstatePosting(m_db, tr, postingContext(today)).post(record);
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        // The three expected refusals become answers for the user, without a column because they
        // concern the postings and not one box. Any other exception, such as a database error,
        // passes through to the caller.
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::MoneyRefusal& e) {
        return cashbank::CashBoxes::refused(e);
    }
    RecordOutcome done = RecordOutcome::ok(kSaved, record.key);
    // Several notices are put on lines of their own; without one the text stays empty.
    done.notice = notices.join(QLatin1Char('\n'));
    return done;
}

// Marks the given records as locked and returns how many rows were marked. The whole list goes
// through one unit of work, so either the batch is committed or, if a statement throws, commit()
// is not reached. KILIT is written by SQL of its own, as records() does not list it. An empty list
// returns 0.
int RealEstateBook::lock(const QList<qint64>& keys)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    q.prepare(QStringLiteral("update EMLAKLAR set KILIT = 'E' where KAYITNO = :key and SIRKETKODU = :company"));
    int locked = 0;
    for (qint64 key : keys) {
        // The key travels as a double, which holds whole numbers exactly up to 2^53, far more than
        // a record counter reaches.
        q.bind(QStringLiteral("key"), static_cast<double>(key));
        q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
        q.execute();
        // A key that is unknown or belongs to another company adds 0. For three keys of which one
        // is foreign the result is 2, so a caller can compare it with the length of its list.
        locked += static_cast<int>(q.rowsAffected());
    }
    unit.commit();
    return locked;
}

// Reads one record of the logged-in company. A missing record comes back as a default RecordValues
// and not as an error, so callers have to test the key before using the values, as remove() does.
RecordValues RealEstateBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from EMLAKLAR where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), static_cast<double>(key));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return {};
    RecordValues r = records().fromQuery(q);
    // Set from the row here, since KAYITNO is the table's key and not one of the listed columns.
    // update() and the test in remove() depend on it.
    r.key = q.value(q.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    return r;
}

// Deletes a record with its postings and then notes it in the audit log. Unlike save(), it catches
// nothing: an exception from the posting or the database goes to the caller, the unit is not
// committed, and no log entry is written.
RecordOutcome RealEstateBook::remove(qint64 key, const QDate& today)
{
    // Read before deleting, because the log entry at the end needs the name and the code, which
    // are gone from the table by then.
    const RecordValues record = read(key);
    if (record.key <= 0) return RecordOutcome::refused(QStringLiteral("Emlak Kaydı Bulunamadı"));
    Transaction& tr = m_db.defaultTransaction();
    {
        // The record goes with every row it posted, or nothing goes.
        UnitOfWork unit(tr);
        // The postings go first, while the record they belong to is still in the table.
        RealEstatePosting(m_db, tr, postingContext(today)).remove(key);
        Query::exec(
            m_db, tr, QStringLiteral("delete from EMLAKLAR where KAYITNO = :key and SIRKETKODU = :company"),
            {{QStringLiteral("key"), static_cast<double>(key)}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
        unit.commit();
    }
    // Comes after the commit, so the log names only deletions that took place. It is kept under
    // the program folder and is not part of the transaction.
    shell::AuditLog::append(m_ctx.programyolu, QStringLiteral("EMLAK SİLME----"), m_ctx.kullanici,
                            m_ctx.aktifsirketkodu,
                            {record.text(QStringLiteral("EMLAKADI")), record.text(QStringLiteral("EMLAKKODU"))});
    // No message text, just the key of the deleted record.
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::realestate
