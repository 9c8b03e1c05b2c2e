/*
 * Draws the random names, places, texts and amounts for generated data from fixed Turkish word
 * lists. Each list is one literal with bars between its entries, split on first use and kept in a
 * function-local static. The public methods join one or more entries taken by pick, which gets its
 * index from below, and cut shortens the longer texts to their field width. The caller's generator
 * is the one state that changes, so adding a word, a draw or a call shifts what later calls
 * return.
 */
#include "turkishnames.h"

#include "decimal.h"

#include <QStringList>

#include <cmath>

namespace nor::bench {
namespace {

// The compiler joins neighbouring literals before the split, so a piece that is followed by
// another must end in a bar, or the last word of one line and the first of the next become one
// entry. A bar at the very end would add an empty entry. The bar was free to separate with, as
// entries hold commas, dots, slashes and spaces.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

// Returns a reference into the list, so the list has to outlive the use; the static lists here do.
// An empty list would make below divide by zero.
const QString& pick(TurkishNames::Random& r, const QStringList& list)
{
    return list.at(TurkishNames::below(r, static_cast<int>(list.size())));
}

const QStringList& surnames()
{
    static const QStringList list = words(
        "ÖZTÜRK|YILMAZ|KAYA|DEMİR|ŞAHİN|ÇELİK|YILDIZ|YILDIRIM|AYDIN|ÖZDEMİR|ARSLAN|DOĞAN|KILIÇ|ASLAN|ÇETİN|KARA|"
        "KOÇ|KURT|ÖZKAN|ŞİMŞEK|POLAT|ÖZCAN|KORKMAZ|ÇAKIR|ERDOĞAN|GÜNEŞ|AKSOY|TÜRKMEN|GÜLER|UÇAR|IŞIK|BAŞARAN|"
        "AĞAOĞLU|ÜNAL|SEVİNDİK|GÜRSOY|ÇAĞLAR|İNCE|ÖZGÜR|KOÇAK|DURMUŞ|TAŞKIN|BÜYÜKŞAHİN|EĞRİBOYUN|ŞENOL|KÜÇÜK");
    return list;
}

const QStringList& sectors()
{
    static const QStringList list = words(
        "İNŞAAT|GIDA|TEKSTİL|OTOMOTİV|MOBİLYA|KIRTASİYE|ELEKTRİK|HIRDAVAT|TARIM ÜRÜNLERİ|LOJİSTİK|KUYUMCULUK|"
        "ECZA DEPOSU|BİLİŞİM|MAKİNA|KİMYA|AĞAÇ İŞLERİ|DERİ|ÇİÇEKÇİLİK|SÜT ÜRÜNLERİ|İTHALAT İHRACAT|TURİZM|"
        "PETROL ÜRÜNLERİ|ÇELİK YAPI|ŞEKERLEME|MÜHENDİSLİK|SAĞLIK ÜRÜNLERİ|OTO YEDEK PARÇA|SU ÜRÜNLERİ");
    return list;
}

const QStringList& legalForms()
{
    static const QStringList list =
        words("TİC. LTD. ŞTİ.|SAN. VE TİC. A.Ş.|SAN. TİC. LTD. ŞTİ.|TİCARET|PAZARLAMA A.Ş.|VE ORTAKLARI|DIŞ TİC. A.Ş.");
    return list;
}

const QStringList& firstNames()
{
    static const QStringList list = words(
        "Çağrı|Ayşe|Gülşen|Şükrü|Ömer|Işıl|Ümit|İbrahim|Özge|Doğan|Büşra|Gökhan|Şeyma|Ilgın|Ahmet|Fatma|Tuğçe|"
        "Oğuz|Çiğdem|Müge|Hüseyin|İlknur|Barış|Sıla|Yiğit|Gönül|Ercüment|Şebnem|Üstün|Değer");
    return list;
}

const QStringList& personSurnames()
{
    static const QStringList list = words(
        "Işıkoğlu|Öztürk|Çelik|Şahin|Güneş|Yıldız|Doğan|Kılıç|Aydın|Uğurlu|Karakuş|Eğilmez|Büyüközer|Köse|İnanç|"
        "Çağlayan|Sağır|Tütüncü|Şimşek|Gündüz");
    return list;
}

const QStringList& cities()
{
    static const QStringList list = words(
        "İSTANBUL|ANKARA|İZMİR|BURSA|ŞANLIURFA|ÇANAKKALE|MUĞLA|DİYARBAKIR|KIRŞEHİR|AĞRI|UŞAK|ÇORUM|ESKİŞEHİR|"
        "KAHRAMANMARAŞ|GÜMÜŞHANE|TEKİRDAĞ|IĞDIR|DÜZCE|ŞIRNAK|KÜTAHYA|NİĞDE|MUŞ|BİNGÖL|ÇANKIRI");
    return list;
}

const QStringList& districts()
{
    static const QStringList list = words(
        "KADIKÖY|ÜSKÜDAR|ÇANKAYA|KEÇİÖREN|KARŞIYAKA|BORNOVA|NİLÜFER|OSMANGAZİ|ŞİŞLİ|BEŞİKTAŞ|GÖLCÜK|ÇİĞLİ|"
        "ALTINDAĞ|SARIYER|TUZLA|GEBZE|İNEGÖL|ÖDEMİŞ");
    return list;
}

const QStringList& streets()
{
    static const QStringList list = words(
        "Atatürk Cad.|Cumhuriyet Mah.|İstiklal Sok.|Gül Sok.|Çınar Cad.|Şehitler Cad.|Gökçe Sok.|Ilıca Yolu|"
        "Değirmen Sok.|Üniversite Cad.|Ağaçlı Yol|Özgürlük Bulvarı");
    return list;
}

const QStringList& products()
{
    static const QStringList list = words(
        "VİDA|SOMUN|CIVATA|BOYA|KABLO|PRİZ|ŞALTER|ÇEKİÇ|DÜĞME|KUMAŞ|İPLİK|ŞEKER|UN|PİRİNÇ|BULGUR|ÇAY|KAHVE|"
        "SABUN|DETERJAN|ŞAMPUAN|ZEYTİNYAĞI|AYÇİÇEK YAĞI|MERCİMEK|NOHUT|KAĞIT HAVLU|DEFTER|KALEM|ÇİMENTO|TUĞLA|"
        "SERAMİK|MUSLUK|BORU|DİRSEK|CONTA|RULMAN|KAYIŞ|AKÜ|LASTİK|FİLTRE|SİGORTA|AMPUL|DÜBEL|MENTEŞE|KİLİT|"
        "GÖMLEK|PANTOLON|ÇORAP|AYAKKABI|ÖNLÜK|ELDİVEN|SÜT|PEYNİR|YOĞURT|ÇİKOLATA|LOKUM|HELVA|IZGARA|TENCERE|"
        "ÇATAL|KAŞIK|BARDAK|TABAK|ÜTÜ|SÜPÜRGE|ŞEMSİYE|ÇANTA|BIÇAK");
    return list;
}

const QStringList& qualities()
{
    static const QStringList list = words(
        "ÇELİK|PASLANMAZ|GALVANİZ|BEYAZ|SİYAH|KIRMIZI|YEŞİL|SARI|MAVİ|GRİ|EKONOMİK|LÜKS|İTHAL|YERLİ|ORGANİK|"
        "DÖKME|KÜP|TOZ|SIVI|ÖZEL SERİ|GÜÇLÜ|İNCE|KALIN|ÇİFT KAT");
    return list;
}

const QStringList& sizes()
{
    static const QStringList list = words(
        "1 KG|5 KG|25 KG|500 GR|250 GR|1 LT|5 LT|20 LT|M6X20|M8X40|M10X60|3X2,5 MM|2X1,5 MM|10 LU PAKET|"
        "12 Lİ KOLİ|50 ADET|100 MT|40 CM|60X60|XL|L|M|S|NO:42|NO:38|1/2 İNÇ|3/4 İNÇ|16 A|32 A");
    return list;
}

const QStringList& brands()
{
    static const QStringList list =
        words("GÜÇSAN|ÖZEN|ŞİMŞEK|ÇINAR|İLKE|YILDIZ|DOĞUŞ|ERGÜN|KÖKSAL|AYGÜN|TÜRKAY|UĞUR|IŞIKLAR|BAŞAK");
    return list;
}

const QStringList& groups()
{
    static const QStringList list =
        words("HIRDAVAT|GIDA|TEMİZLİK|ELEKTRİK|YAPI MALZEMESİ|GİYİM|KIRTASİYE|MUTFAK|OTO YEDEK|TESİSAT|ÇEŞİTLİ");
    return list;
}

const QStringList& units()
{
    // ADET stands three times among ten entries, so it comes up in about three draws of ten and
    // the others in one each.
    static const QStringList list = words("ADET|ADET|ADET|KG|LT|MT|KOLİ|PAKET|ÇİFT|TAKIM");
    return list;
}

const QStringList& ledgerTexts()
{
    static const QStringList list = words(
        "Masraf yansıtması|Kur farkı|Açılış bakiyesi düzeltmesi|Vade farkı|İskonto düzeltmesi|Navlun gideri|"
        "Sözleşme bedeli|Hizmet bedeli|Kira gideri yansıtma|Prim ödemesi|Borç dekontu|Alacak dekontu|"
        "Nakliye ücreti|Gümrük masrafı|Çek iadesi düzeltme|Şirket içi mahsup|Öğle yemeği organizasyonu|"
        "Işıklandırma işi avansı|Ürün değişimi farkı|Ödeme planı düzeltmesi");
    return list;
}

const QStringList& companyTitles()
{
    static const QStringList list =
        words("ÖZGÜR GIDA SANAYİ VE TİCARET A.Ş.|ÇAĞLAR İNŞAAT TAAHHÜT LTD. ŞTİ.|IŞIK TEKSTİL DIŞ TİCARET A.Ş.");
    return list;
}

QString cut(const QString& text, int width)
{
    // The cut comes before the trim, so a text cut just after a space does not keep that space at
    // its end. The result can therefore be shorter than the width.
    return text.left(width).trimmed();
}

}  // namespace

int TurkishNames::below(Random& r, int n)
{
    // The remainder maps a 64-bit draw to 0 … n-1: a draw of 17 with n = 5 gives 2. n must be
    // above zero, since zero divides by zero and a negative n turns into a huge unsigned number.
    return static_cast<int>(r() % static_cast<quint64>(n));
}

double TurkishNames::amount(Random& r, double median, double spread)
{
    // The median of a log-normal distribution is the exponential of its first parameter, hence the
    // logarithm; the median must be above zero. With a median of 400 and a spread of 1 about two
    // thirds of the amounts fall between 147 and 1087.
    std::lognormal_distribution<double> d(std::log(median), spread);
    const double v = roundHalfAway(d(r), 2);
    // A very small draw rounds to 0.00; the floor of one kuruş keeps a generated row from having
    // no amount.
    return v < 0.01 ? 0.01 : v;
}

QString TurkishNames::accountTitle(Random& r)
{
    const QString first = pick(r, surnames());
    // About one title in three gets a second surname, which may repeat the first. The space
    // belongs to this part, so a title without it has no double space.
    const QString second = below(r, 3) == 0 ? QStringLiteral(" ") + pick(r, surnames()) : QString();
    return cut(first + second + QLatin1Char(' ') + pick(r, sectors()) + QLatin1Char(' ') + pick(r, legalForms()), 60);
}

QString TurkishNames::person(Random& r)
{
    return cut(pick(r, firstNames()) + QLatin1Char(' ') + pick(r, personSurnames()), 25);
}

QString TurkishNames::city(Random& r)
{
    return pick(r, cities());
}
QString TurkishNames::district(Random& r)
{
    return pick(r, districts());
}

QString TurkishNames::street(Random& r)
{
    // House numbers run from 1 to 240, as below starts at zero.
    return cut(pick(r, streets()) + QStringLiteral(" No:%1").arg(1 + below(r, 240)), 70);
}

QString TurkishNames::taxOffice(Random& r)
{
    return cut(pick(r, districts()) + QStringLiteral(" V.D."), 20);
}

QString TurkishNames::stockName(Random& r)
{
    return cut(pick(r, products()) + QLatin1Char(' ') + pick(r, qualities()) + QLatin1Char(' ') + pick(r, sizes()), 50);
}

QString TurkishNames::brand(Random& r)
{
    return pick(r, brands());
}
QString TurkishNames::stockGroup(Random& r)
{
    return pick(r, groups());
}
QString TurkishNames::unit(Random& r)
{
    return pick(r, units());
}
QString TurkishNames::ledgerText(Random& r)
{
    return pick(r, ledgerTexts());
}

QString TurkishNames::companyTitle(int index)
{
    // Past the end the titles start again: with three titles, index 3 gives the first. The index
    // must not be negative, because the remainder would be negative too.
    return companyTitles().at(index % companyTitles().size());
}

}  // namespace nor::bench
