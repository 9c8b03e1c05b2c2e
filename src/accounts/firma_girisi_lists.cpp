/*
 * Supplies the choices for the account card's boxes and the headings for its lower grids. A box's
 * column name is looked up first among the pick-list files and then, if no such file is present in
 * the program folder, among the lists compiled in here. Both lookup tables are built on first use
 * and only read afterwards, so the lookups need no order of calls. The captioning stands apart
 * from them: it changes the dataset and models it is given and keeps nothing itself.
 */
#include "firma_girisi_lists.h"

#include "captionfiles.h"
#include "carihareket_detay.h"
#include "customerconditions.h"
#include "dataset.h"
#include "datasetmodel.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace nor::accounts::firmagirisilists {
namespace {

// The text is split at every bar, and empty parts are kept, so a bar at the very end would add an
// empty item. The literals must be UTF-8 because of the Turkish letters.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

// The table is a function static: it is built once, at the first call, and the returned reference
// stays valid afterwards. Keys are matched exactly, including case.
const QHash<QString, QStringList>& builtIn()
{
    // Long lists are written as several adjacent literals, which the compiler joins before words
    // splits them. A literal must therefore end with a bar where an item ends. Without it two
    // items run together, which is wanted only for a name broken across lines, as with "BİRLEŞİK
    // ARAP " and "EMİRLİKLERİ".
    static const QHash<QString, QStringList> lists = {
        {QStringLiteral("KAYITTURU"), words("CARI KART|REHBER|PERSONEL|DİĞER")},
        {QStringLiteral("MUSTERITIPI"), words("ALICI|SATICI|GİDER")},
        {QStringLiteral("CARIDURUMU"), words("AKTİF|PASİF")},
        {QStringLiteral("KILIT"), words("E|H")},
        {QStringLiteral("HESAPPARABIRIMI"), words("TL|USD|EURO")},
        {QStringLiteral("FKAPALIACIK"), words("ACIK|KAPALI")},
        {QStringLiteral("CHESAPTURU"), words("ACIK|NAKIT|ÇEK|SENET|EVRAK|HAVALE|KKARTI|MORDER|LIMIT|SOR")},
        {QStringLiteral("SATISFIYATITURU"),
         words("SATISFIYATI1|SATISFIYATI2|SATISFIYATI3|SATISFIYATI4|SATISFIYATI5|ORTSATISTUTARI|SATISNETTUTAR|"
               "ALISFIYATI1|ALISFIYATI2|ALISFIYATI3|ALISFIYATI4|ALISFIYATI5|ORTALISTUTARI|ALISNETTUTAR")},
        {QStringLiteral("ALISFIYATITURU"),
         words("SATISFIYATI1|SATISFIYATI2|SATISFIYATI3|SATISFIYATI4|SATISFIYATI5|ORTSATISTUTARI|SATISNETTUTAR|"
               "ALISFIYATI1|ALISFIYATI2|ALISFIYATI3|ALISFIYATI4|ALISFIYATI5|ORTALISTUTARI|ALISNETTUTAR")},
        {QStringLiteral("BANKA"),
         words("ADABANK|AKBANK|ALTERNATİFBANK|AL BARAKA TÜRK|ANADOLUBANK|BANKASYA|CITIBANK|DENİZBANK|DEUTSCHE BANK|"
               "FİNANSBANK|FORTİS BANK|HSBC BANK|HALK BANKASI|KUVEYT TÜRK|MNG BANK|OYAKBANK|ŞEKERBANK|TEKFENBANK|"
               "TEKSTİL BANKASI|EKONOMİ BANKASI|GARANTİ BANKASI|İŞ BANKASI|TURKISH BANK|YAPI KREDİ BANKASI|"
               "TÜRKİYE FİNANS|ZIRAAT BANKASI")},
        {QStringLiteral("V_DAIRESI"),
         words("ADALAR|ATIŞALANI|AVCILAR|BAĞCILAR|BAKIRKÖY|BAYRAMPAŞA|BEŞİKTAŞ|BEYKOZ|BEYOĞLU|BOĞAZİÇİ|"
               "BÜYÜKÇEKMECE|CAĞALOĞLU|ÇATALCA|DAVUTPAŞA|ERENKÖY|ESENLER|EYÜP|FATİH|GAZİOSMANPAŞA|GÖKTÜRK|"
               "GÜNGÖREN|HALİÇ|İKİTELLİ|KADIKÖY|KAĞITHANE|KARTAL|KOCAMUSTAFAPAŞA|KOZYATAĞI|KÜÇÜKKÖY|"
               "KÜÇÜKYALI|MALTEPE|MECİDİYEKÖY|MERTER|NURUOSMANİYE|PENDİK|SARIYER|SİLİVRİ|SULTANBEYLİ|"
               "ŞİŞLİ|TUZLA|ÜMRANİYE|ÜSKÜDAR|YAKACIK|ZEYTİNBURNU|ZİNCİRLİKUYU")},
        {QStringLiteral("IL"),
         words("ADANA|ADIYAMAN|AFYONKARAHİSAR|AĞRI|AKSARAY|AMASYA|ANKARA|ANTALYA|ARDAHAN|ARTVİN|AYDIN|BALIKESİR|"
               "BARTIN|BATMAN|BAYBURT|BİLECİK|BİNGÖL|BİTLİS|BOLU|BURDUR|BURSA|ÇANAKKALE|ÇANKIRI|ÇORUM|DENİZLİ|"
               "DİYARBAKIR|DÜZCE|EDİRNE|ELAZIĞ|ERZİNCAN|ERZURUM|ESKİŞEHİR|GAZİANTEP|GİRESUN|GÜMÜŞHANE|HAKKARİ|"
               "HATAY|IĞDIR|ISPARTA|İSTANBUL|İZMİR|KAHRAMANMARAŞ|KARABÜK|KARAMAN|KARS|KASTAMONU|KAYSERİ|KİLİS|"
               "KIRIKKALE|KIRKLARELİ|KIRŞEHİR|KOCAELİ|KONYA|KÜTAHYA|MALATYA|MANİSA|MARDİN|MERSİN|MUĞLA|MUŞ|"
               "NEVŞEHİR|NİĞDE|ORDU|OSMANİYE|RİZE|SAKARYA|SAMSUN|ŞANLIURFA|SİİRT|SİNOP|ŞIRNAK|SİVAS|TEKİRDAĞ|"
               "TOKAT|TRABZON|TUNCELİ|UŞAK|VAN|YALOVA|YOZGAT|ZONGULDAK|KKTC")},
        {QStringLiteral("ILCE"),
         words("ALADAĞ|CEYHAN|ÇUKUROVA|FEKE|İMAMOĞLU|KARAİSALI|KARATAŞ|KOZAN|POZANTI|SAİMBEYLİ|SARIÇAM|SEYHAN|"
               "TUFANBEYLİ|YUMURTALIK|YÜREĞİR|ADALAR|ARNAVUTKÖY|ATAŞEHİR|AVCILAR|BAĞCILAR|BAHÇELİEVLER|BAKIRKÖY|"
               "BAŞAKŞEHİR|BAYRAMPAŞA|BEŞİKTAŞ|BEYKOZ|BEYLİKDÜZÜ|BEYOĞLU|BÜYÜKÇEKMECE|ÇATALCA|ÇEKMEKÖY|"
               "ESENLER|ESENYURT|EYÜP|FATİH|GAZİOSMANPAŞA|GÜNGÖREN|KADIKÖY|KAĞITHANE|KARTAL|KÜÇÜKÇEKMECE|"
               "MALTEPE|PENDİK|SANCAKTEPE|SARIYER|SİLİVRİ|SULTANBEYLİ|SULTANGAZİ|ŞİLE|ŞİŞLİ|TUZLA|ÜMRANİYE|"
               "ÜSKÜDAR|ZEYTİNBURNU|ÇANKAYA|KEÇİÖREN|YENİMAHALLE|MAMAK|ETİMESGUT|SİNCAN|KONAK|KARŞIYAKA|"
               "BORNOVA|BUCA|NİLÜFER|OSMANGAZİ|YILDIRIM")},
        {QStringLiteral("ULKE"),
         words("ALMANYA|ABD|AFGANİSTAN|ARNAVUTLUK|AVUSTRALYA|AVUSTURYA|AZERBAYCAN|BELÇİKA|BİRLEŞİK ARAP "
               "EMİRLİKLERİ|BOSNA HERSEK|BULGARİSTAN|ÇEK CUMHURİYETİ|ÇİN|DANİMARKA|FİNLANDİYA|FRANSA|GÜRCİSTAN|"
               "HIRVATİSTAN|HOLLANDA|IRAK|İNGİLTERE|İRAN|İSPANYA|İSRAİL|İSVEÇ|İSVİÇRE|İTALYA|JAPONYA|KANADA|"
               "KAZAKİSTAN|KKTC|KIRGIZİSTAN|LÜBNAN|MACARİSTAN|MAKEDONYA|MISIR|NORVEÇ|ÖZBEKİSTAN|POLONYA|"
               "PORTEKİZ|ROMANYA|RUSYA|SUUDİ ARABİSTAN|SURİYE|TÜRKİYE|TÜRKMENİSTAN|UKRAYNA|YUNANİSTAN")},
        {QStringLiteral("SEKTOR"),
         words("ANAOKULU|KREŞ|ARABA KİRALAMA|AVUKATLIK|BANKACILIK|BİLGİSAYAR|DANIŞMANLIK|ECZANE|ELEKTRİK|"
               "ELEKTRONİK|EMLAK|GIDA|GÜMRÜK|HASTANE|İLAÇ|İNŞAAT|KIRTASİYE|KOZMETİK|KUYUMCULUK|LOJİSTİK|"
               "MATBAA|MOBİLYA|MUHASEBE|NAKLİYE|OTEL|OTOMOTİV|RESTORAN|SAĞLIK|SİGORTA|TEKSTİL|TERCÜME|TURİZM|"
               "YAZILIM")},
    };
    return lists;
}

// These columns can take their items from a file. ILGILI and OZELKOD1 to OZELKOD3 have no entry in
// builtIn, so without their file they offer nothing. The file name need not match the column:
// V_DAIRESI reads VDAIRELERI.txt.
const QHash<QString, QString>& files()
{
    static const QHash<QString, QString> f = {
        {QStringLiteral("KAYITTURU"), QStringLiteral("KAYITTURU.txt")},
        {QStringLiteral("ILGILI"), QStringLiteral("ILGILI.txt")},
        {QStringLiteral("V_DAIRESI"), QStringLiteral("VDAIRELERI.txt")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("COZELKOD1.txt")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("COZELKOD2.txt")},
        {QStringLiteral("OZELKOD3"), QStringLiteral("COZELKOD3.txt")},
        {QStringLiteral("MUSTERITIPI"), QStringLiteral("MUSTERITIPI.txt")},
    };
    return f;
}

}  // namespace

// An unknown column gives an empty list, because value returns a default and adds nothing to the
// table.
QStringList items(const QString& column)
{
    return builtIn().value(column);
}

// An unknown column gives an empty string, which itemsIn takes as the sign to go straight to the
// built-in items.
QString fileFor(const QString& column)
{
    return files().value(column);
}

// For example, KAYITTURU with its file present gives the lines of that file, and without it the
// four built-in items. BANKA has no file name, so the folder is not looked at for it.
QStringList itemsIn(const QString& programFolder, const QString& column)
{
    const QString file = fileFor(column);
    // The folder is tested too, because QDir takes an empty path as the working directory, and a
    // file of the same name there would be picked up.
    if (!file.isEmpty() && !programFolder.isEmpty()) {
        const QString path = QDir(programFolder).filePath(file);
        // An existing file replaces the built-in items completely. The two are not merged, and
        // what the reader returns is passed on even if it is empty.
        if (QFile::exists(path)) return shell::CaptionFiles::read(path);
    }
    return items(column);
}

void captionLowerLists(Dataset& movements, DatasetModel& movementModel, DatasetModel& priceListModel)
{
    // The movement detail's own captions are set first. A field that also stands in the table
    // below is captioned again there, so the order of the two loops decides which heading comes
    // last.
    for (const auto& [field, caption] : Tfrm_cari_detay::columns()) movementModel.setCaption(field, caption);
    // These headings are set in addition to those of the movement detail. The field names are
    // plain ASCII, so Latin-1 is enough for them, while the captions hold Turkish letters and are
    // converted from UTF-8.
    static const std::pair<const char*, const char*> more[] = {{"CARIKOD", "Cari Kodu"},
                                                               {"CARIUNVAN", "Cari Ünvan"},
                                                               {"EVRAKKAYITNO", "Evrak Kayıt No"},
                                                               {"SIRKETKODU", "Şirket"},
                                                               {"DEGISTIRMETARIHI", "Değiştirme Tarihi"},
                                                               {"MUHASEBEKODU", "Muhasebe Kodu"},
                                                               {"BAKIYE", "Bakiye"},
                                                               {"SATISTEMSILCISI", "Satış Temsilcisi"},
                                                               {"E_BORC", "E.Borc"},
                                                               {"DOVIZKURU", "Döviz Kuru"}};
    for (const auto& [field, caption] : more)
        movementModel.setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    // The number format is set on the dataset, whereas the captions belong to the model. The
    // pattern groups thousands and always shows two decimals, so 0 still appears with both zeros
    // after the separator.
    for (const char* amount : {"BORC", "ALACAK", "BAKIYE", "E_BORC"})
        movements.setDisplayFormat(QString::fromLatin1(amount), QStringLiteral("#,##0.00"));
    // Names and captions are read from the condition records' own column definitions, so a heading
    // changed there changes here as well and needs no second edit.
    for (const columns::TableColumn& c : stock::conditionRecords().columns())
        priceListModel.setCaption(c.name, c.caption);
}

}  // namespace nor::accounts::firmagirisilists
