/*
 * Turns field values into the text the user reads and column names into headings, with a point for
 * thousands and a comma for decimals. formatValue picks the routine by the type the variant holds:
 * numbers go to formatNumber, dates and times to fixed formats or, when isDateTimePattern accepts
 * the pattern, through dateTimePattern to Qt. parseNumber goes the other way, from typed text to a
 * double. Headings come from columnCaption, which keeps finished captions per thread;
 * makeColumnCaption looks in wholeNames first and otherwise splits the name into words of
 * columnWordList. Both tables are built at first use and not changed afterwards.
 */
#include "displayformat.h"

#include "amountformat.h"
#include "decimal.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace nor::displayformat {

// The pattern asks for grouping, at least one digit before the comma and exactly two after it:
// 1234.5 gives "1.234,50" and 0 gives "0,00".
QString formatAmount(double value)
{
    // Less than half a kuruş either way rounds to nothing, shown without a sign.
    return formatNumber(value, QStringLiteral("#,##0.00"));
}

// Reads the pattern, rounds the value to the places it allows, prints the magnitude with a decimal
// point and copies those digits into the Turkish form. With "#,##0.00" the value -1234567.891 is
// rounded to 1234567.89, split into "1234567" and "89", and written as "-1.234.567,89". The sign
// is taken from the value at the end, because the printed digits are those of the absolute value.
QString formatNumber(double value, const QString& pattern)
{
    // Without a pattern the number shows as many decimals as it needs, up to ten, and no grouping.
    // This path does not go through roundHalfAway; the ten places of the print are its rounding.
    if (pattern.isEmpty()) {
        QString s = QString::number(value, 'f', 10);
        // Trims the zeros the fixed print adds: 12.5 is printed as "12.5000000000" and cut to
        // "12.5". The loop cannot eat into the whole part, because it stops at the point: 100 is
        // cut to "100." and not further.
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            // Takes off the point left bare when the whole fraction was zeros, so "100." becomes
            // "100".
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        // A negative value too small for ten decimals, or a negative zero, prints as
        // "-0.0000000000" and is "-0" after the trimming. It is shown without the sign, as in the
        // pattern path.
        if (s == QLatin1String("-0")) s = QStringLiteral("0");
        // The change to a comma comes last, because the trimming above looks for a point.
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // The pattern in one pass: "0" places and "," grouping before the point,
    // "0" (kept) and "#" (dropped when zero) places after it.
    bool grouping = false, afterPoint = false, fractionDone = false;
    // minInt is the least number of digits before the comma, decimals the most after it and
    // requiredDecimals the least after it. "#,##0.0##" gives 1, 3 and 1, so 2.5 shows as "2,5" and
    // 2.125 as "2,125".
    int minInt = 0, decimals = 0, requiredDecimals = 0;
    for (QChar c : pattern) {
        // Of the places before the point just the zeros are counted. A "#" there asks for nothing,
        // since the digits a number has are written anyway, and a comma turns grouping by three on
        // wherever it stands: "#,0" and "#,##0" act alike.
        if (!afterPoint) {
            if (c == QLatin1Char('.'))
                afterPoint = true;
            else if (c == QLatin1Char(','))
                grouping = true;
            else if (c == QLatin1Char('0'))
                ++minInt;
        } else if (!fractionDone) {
            if (c == QLatin1Char('0')) {
                ++decimals;
                // The last zero decides how many places are kept, so a "#" in front of it is kept
                // too: in ".#0" the "#" counts to 1 and the zero to 2, which sets requiredDecimals
                // to 2.
                requiredDecimals = decimals;
            } else if (c == QLatin1Char('#')) {
                // Raises the most places without raising the least, so a trailing zero in this
                // place is trimmed later.
                ++decimals;
            } else {
                // The first other character closes the fraction for good. In "0.00 (0)" the space
                // does so, and the zero in the brackets adds no third decimal.
                fractionDone = true;
            }
        }
    }
    // Round on the decimal value, halves away from zero.
    const double rounded = std::abs(roundHalfAway(value, decimals));
    // The largest double has 309 digits before the point in fixed form, so this leaves about
    // ninety characters for the point and the decimals.
    char digits[400];
    const auto printed = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, decimals);
    // When the number does not fit, to_chars leaves the content of the buffer unspecified. The end
    // is then set to the start, so both views below are empty and no unwritten characters are
    // read.
    const char* end = printed.ec == std::errc() ? printed.ptr : digits;
    // With no decimals asked for, to_chars prints no point; find then returns end, the whole text
    // is the whole part and frac stays empty. 1500 with "#,##0" gives "1500" and no fraction.
    const char* point = std::find(static_cast<const char*>(digits), end, '.');
    // Both parts are views into digits, not copies, so they hold only as long as that buffer, and
    // trimming just shortens the view. With "0.0##" the value 2.5 is printed as "2.500"; the
    // fraction "500" loses two zeros and stops at "5", the one required place.
    std::string_view whole(digits, static_cast<size_t>(point - digits));
    std::string_view frac =
        point < end ? std::string_view(point + 1, static_cast<size_t>(end - point - 1)) : std::string_view();
    while (static_cast<int>(frac.size()) > requiredDecimals && frac.back() == '0') frac.remove_suffix(1);
    // A fraction keeps its whole part even where the pattern asks for no
    // zero before the point ("#,###.00"): 0 shows as "0,00", never ",00".
    // Written into the string's own buffer: a long report formats an amount on every row.
    const bool isZero = rounded == 0.0;
    // Zeros to put in front when the pattern has more places than the number: "000" with 7 gives 3
    // - 1 = 2, hence "007". A longer number makes the difference negative, and max holds it at 0
    // so that no digit is dropped.
    const int zeros = std::max(0, minInt - static_cast<int>(whole.size()));
    const int length = zeros + static_cast<int>(whole.size());
    // Room for the worst case: a whole digit may bring a point with it, hence twice the length,
    // then the fraction, and 3 for the sign, the comma and one spare. "1234567" and "89" get 14 +
    // 2 + 3 = 19 places, of which "-1.234.567,89" uses 13. Code that writes more characters per
    // number has to enlarge this sum, since the writes through out are not checked.
    QString text(2 * length + static_cast<qsizetype>(frac.size()) + 3, Qt::Uninitialized);
    QChar* out = text.data();
    // Counts the characters written so far and is also the next free place; the buffer holds
    // nothing meaningful from n on.
    qsizetype n = 0;
    // rounded has no sign, so value gives it, but isZero takes it away when rounding left nothing.
    // At two decimals -0.004 shows "0,00", while -0.005 is a half, rounds away from zero and shows
    // "-0,01".
    if (value < 0 && !isZero && (!whole.empty() || !frac.empty() || minInt > 0)) out[n++] = u'-';
    // The whole part with the zeros the pattern asks for in front, grouped by three from the right.
    for (int i = 0; i < length; ++i) {
        // A point goes in front of a digit when the number of digits from there to the end is a
        // multiple of three, but not in front of the first. With length 7 that is at i = 1 (6
        // left) and i = 4 (3 left), giving 1.234.567. Padding zeros count as digits: "0,000" with
        // 7 gives "0.007".
        if (grouping && i > 0 && (length - i) % 3 == 0) out[n++] = u'.';
        // Below zeros the digit is padding; from there on, i - zeros is the place in the number's
        // own digits. For "007" i = 0 and 1 are padding and i = 2 reads whole[0].
        out[n++] = QLatin1Char(i < zeros ? '0' : whole[static_cast<size_t>(i - zeros)]);
    }
    // The comma is written only with digits behind it. 5 with "0.##" is printed as "5.00", loses
    // both zeros in the trimming and shows as "5".
    if (!frac.empty()) {
        out[n++] = u',';
        for (char c : frac) out[n++] = QLatin1Char(c);
    }
    // Nothing has been written when the print failed and the pattern asks for no zero before the
    // point. The answer is then "0" and not an empty cell.
    if (n == 0 || (n == 1 && out[0] == u'-')) return QStringLiteral("0");
    // Cuts off the places that were not written; without it the text would keep its worst-case
    // length and end in uninitialized characters.
    text.truncate(n);
    return text;
}

// Day and month have two digits and the year four, so the fifth of March begins with "05.03.". An
// invalid date gives an empty text.
QString formatDate(const QDate& date)
{
    // Capital MM is Qt's sign for the month; mm would mean minutes, which a date does not have.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

namespace {

/// Whole column names whose heading is not the words they are made of.
const QHash<QString, QString>& wholeNames()
{
    // Asked with the whole name in upper case before it is split at "_", so a key must be in upper
    // case and may hold an underscore ("E_MAIL"). A name needs an entry when the word list would
    // read it differently: STOKNO would become "Stok No" instead of "Stok Kodu", and ISIYALITIM
    // would become "İşi Yalıtım". An entry serves exactly its own name: VNO2 does not match "VNO"
    // here and is read by the word list as "Vergi No 2".
    static const QHash<QString, QString> names = {
        {QStringLiteral("VNO"), QStringLiteral("Vergi No")},
        {QStringLiteral("VDAIRESI"), QStringLiteral("Vergi Dairesi")},
        {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("IRSALIYEO"), QStringLiteral("İrsaliye No")},
        {QStringLiteral("STOKNO"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("VADELITUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod")},
        {QStringLiteral("BORCLUSU"), QStringLiteral("Borçlu")},
        {QStringLiteral("PB"), QStringLiteral("Para Birimi")},
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")},
        // The invoice line's purchase discount column, misspelt in the schema.
        {QStringLiteral("ALISISKONTOOARANI"), QStringLiteral("Alış İskonto Oranı")},
        // Names shortened or misspelt past what the word list can read
        // ("MSUTERICH", "DOVIZLITURAR"), or read otherwise ("EN", "CDAK").
        {QStringLiteral("ABS"), QStringLiteral("ABS")},
        {QStringLiteral("ASR"), QStringLiteral("ASR")},
        {QStringLiteral("EN"), QStringLiteral("En")},
        {QStringLiteral("BANYO1M1"), QStringLiteral("Banyo 1 m²")},
        {QStringLiteral("BEKLEYENSIPARIMIKTARI"), QStringLiteral("Bekleyen Sipariş Miktarı")},
        {QStringLiteral("BENZINCICRIUNVAN"), QStringLiteral("Benzinci Cari Ünvan")},
        {QStringLiteral("BEYANEMEKIYPARABIRIMI"), QStringLiteral("Beyanname Kıymeti Para Birimi")},
        {QStringLiteral("CDAK"), QStringLiteral("Çıkış Dakikası")},
        {QStringLiteral("GDAK"), QStringLiteral("Giriş Dakikası")},
        {QStringLiteral("SDAK"), QStringLiteral("Çalışılan Dakika")},
        {QStringLiteral("SGUN"), QStringLiteral("Çalışılan Gün")},
        {QStringLiteral("CEVKAREKTERSAYISI"), QStringLiteral("Tercüman Karakter Sayısı")},
        {QStringLiteral("CHESAPTURU"), QStringLiteral("Hesap Türü")},
        {QStringLiteral("CODEMESIYAPILDIMI"), QStringLiteral("Çevirmene Ödeme Yapıldı mı")},
        {QStringLiteral("MODEMESIYAPILDIMI"), QStringLiteral("Müşteri Ödemesi Yapıldı mı")},
        {QStringLiteral("DOVIZLITURAR"), QStringLiteral("Dövizli Tutar")},
        {QStringLiteral("DTARIHI"), QStringLiteral("Doğum Tarihi")},
        {QStringLiteral("DVANA"), QStringLiteral("D. Vanası")},
        {QStringLiteral("RVANA"), QStringLiteral("R. Vanası")},
        {QStringLiteral("EFLASYONHCINSI"), QStringLiteral("Enflasyon Hesap Cinsi")},
        {QStringLiteral("EFLASYONHTIPI"), QStringLiteral("Enflasyon Hesap Tipi")},
        {QStringLiteral("ELTEL"), QStringLiteral("Cep Tel")},
        {QStringLiteral("FIRMEMAIL"), QStringLiteral("Firma E-Posta")},
        {QStringLiteral("FKAPALIACIK"), QStringLiteral("Fatura Kapalı/Açık")},
        {QStringLiteral("FKAPANDIMI"), QStringLiteral("Fatura Kapandı mı")},
        {QStringLiteral("FKESILDIMI"), QStringLiteral("Fatura Kesildi mi")},
        {QStringLiteral("FOZELGRUBU"), QStringLiteral("Fatura Özel Grubu")},
        {QStringLiteral("FYAZILDI"), QStringLiteral("Fatura Yazıldı")},
        {QStringLiteral("IOZELGRUBU"), QStringLiteral("İrsaliye Özel Grubu")},
        {QStringLiteral("SOZELGRUBU"), QStringLiteral("Sipariş Özel Grubu")},
        {QStringLiteral("GAZACRANDTARIHI"), QStringLiteral("Gaz Açma Randevu Tarihi")},
        {QStringLiteral("HIRAFOR"), QStringLiteral("Hidrofor")},
        {QStringLiteral("HIZBEDELITAHSILEDILDIMI"), QStringLiteral("Hizmet Bedeli Tahsil Edildi mi")},
        {QStringLiteral("KKKESINTISI"), QStringLiteral("KK Kesintisi")},
        {QStringLiteral("KMSI"), QStringLiteral("Km")},
        {QStringLiteral("KOLANMT"), QStringLiteral("Kolon Metrajı")},
        {QStringLiteral("KOLANBASTARIHI"), QStringLiteral("Kolon Baş. Tarihi")},
        {QStringLiteral("KOLANBITTARIHI"), QStringLiteral("Kolon Bit. Tarihi")},
        {QStringLiteral("KOMSGENELTOPLAM"), QStringLiteral("Kom. Genel Toplam")},
        {QStringLiteral("LANBIRI"), QStringLiteral("Lambiri")},
        {QStringLiteral("MILADGUNSAISI"), QStringLiteral("Miladi Gün Sayısı")},
        {QStringLiteral("MPARABIRIMI"), QStringLiteral("Müşteri Para Birimi")},
        {QStringLiteral("TPARABIRIMI"), QStringLiteral("Tercüman Para Birimi")},
        {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("Müşteri Cari Kod")},
        {QStringLiteral("MSUTERICH"), QStringLiteral("Müşteri CH")},
        {QStringLiteral("MSUTERIEMAIL"), QStringLiteral("Müşteri E-Posta")},
        {QStringLiteral("PERPUAN"), QStringLiteral("Performans Puanı")},
        {QStringLiteral("PERSEONELKODU"), QStringLiteral("Personel Kodu")},
        {QStringLiteral("RADTOPLAMA"), QStringLiteral("Radyatör Toplama")},
        {QStringLiteral("SELONOITVANADURUMU"), QStringLiteral("Selenoid Vana Durumu")},
        {QStringLiteral("SENETBASTARIHI"), QStringLiteral("İlk Senet Vadesi")},
        {QStringLiteral("SIGYAPTARIHI"), QStringLiteral("Sigorta Yapılış Tarihi")},
        {QStringLiteral("SOZYAPTARIHI"), QStringLiteral("Sözleşme Yapılış Tarihi")},
        {QStringLiteral("SONKULTARIHI"), QStringLiteral("Son Kullanma Tarihi")},
        {QStringLiteral("TASIYICIVARIADRES"), QStringLiteral("Taşıyıcı Adresi")},
        {QStringLiteral("YETKILIEMAILI"), QStringLiteral("Yetkili E-Postası")},
        {QStringLiteral("CARIYEISLESINMI"), QStringLiteral("Cariye İşlesin mi")},
        {QStringLiteral("DAIREICIOLCUSU"), QStringLiteral("Daire İçi Ölçüsü")},
        {QStringLiteral("ISIYALITIM"), QStringLiteral("Isı Yalıtımı")},
        {QStringLiteral("GIRISIBIRIMFIYAT"), QStringLiteral("Giriş Birim Fiyatı")},
        {QStringLiteral("DEPERTMAN"), QStringLiteral("Departman")},
        {QStringLiteral("FATVARMI"), QStringLiteral("Fatura Var mı")},
        {QStringLiteral("HAKEDISCHATSINMI"), QStringLiteral("Hakediş Carisine İşlensin mi")},
        {QStringLiteral("LISTSONUC"), QStringLiteral("Liste Sonuç")},
        {QStringLiteral("OZELIK"), QStringLiteral("Özellik")},
        {QStringLiteral("PCADI"), QStringLiteral("Bilgisayar Adı")},
        {QStringLiteral("SONKULANMATARIHI"), QStringLiteral("Son Kullanma Tarihi")},
        {QStringLiteral("SONRAKIHATNOTU"), QStringLiteral("Sonraki Hatırlatma Notu")},
        {QStringLiteral("SONRAKIHATTARIHI"), QStringLiteral("Sonraki Hatırlatma Tarihi")},
        {QStringLiteral("TURARI"), QStringLiteral("Tutarı")},
        {QStringLiteral("USERNAME"), QStringLiteral("Kullanıcı Adı")},
        {QStringLiteral("AGUYGULAMA"), QStringLiteral("Ağ Uygulama")},
        {QStringLiteral("BCH"), QStringLiteral("CH İşle")},
        {QStringLiteral("CELIKCANT"), QStringLiteral("Çelik Cant")},
        {QStringLiteral("IMOUNFLASHPOINT"), QStringLiteral("IMO, UN, Flash Point")},
        {QStringLiteral("K1NO"), QStringLiteral("K1 Belge No")},
        {QStringLiteral("KAYIT_BO"), QStringLiteral("Kayıt Bo")},
        {QStringLiteral("LDM1"), QStringLiteral("LDM 1")},
        {QStringLiteral("LDM2"), QStringLiteral("LDM 2")},
        {QStringLiteral("LDM3"), QStringLiteral("LDM 3")},
        {QStringLiteral("MCHATSINMI"), QStringLiteral("Müşteri Tutarı Carisine İşlensin mi")},
        {QStringLiteral("OCHATSINMI"), QStringLiteral("Otel Tutarı Carisine İşlensin mi")},
        {QStringLiteral("TBURUT"), QStringLiteral("Toplam Brüt")},
        {QStringLiteral("TKDV"), QStringLiteral("Toplam KDV")},
        {QStringLiteral("TNET"), QStringLiteral("Toplam Net")},
        {QStringLiteral("TTUTAR"), QStringLiteral("Toplam Tutar")},
        {QStringLiteral("TISKONTO"), QStringLiteral("Toplam İskonto")},
        {QStringLiteral("TDOVIZLITUTAR"), QStringLiteral("Toplam Dövizli Tutar")},
        {QStringLiteral("YRTKILI2"), QStringLiteral("Yetkili 2")},
        {QStringLiteral("TRFNOTU"), QStringLiteral("Transfer Notu")},
        {QStringLiteral("MUTERINO"), QStringLiteral("Müşteri Kodu")},
        {QStringLiteral("CARIDONUSYERI"), QStringLiteral("Cari Dönüş Yeri")},
        {QStringLiteral("OTELFGELDIMI"), QStringLiteral("Otel Faturası Geldi mi")},
        {QStringLiteral("OTELFISLENDIMI"), QStringLiteral("Otel Faturası İşlendi mi")},
        {QStringLiteral("D_ALACAK"), QStringLiteral("Döviz 2 Alacak")},
        {QStringLiteral("D_BAKIYE"), QStringLiteral("Döviz 2 Bakiye")},
        {QStringLiteral("D_BORC"), QStringLiteral("Döviz 2 Borç")},
        {QStringLiteral("D_PARABIRIMI"), QStringLiteral("Döviz 2 Para Birimi")},
        {QStringLiteral("E_ALACAK"), QStringLiteral("Döviz 3 Alacak")},
        {QStringLiteral("E_BAKIYE"), QStringLiteral("Döviz 3 Bakiye")},
        {QStringLiteral("E_BORC"), QStringLiteral("Döviz 3 Borç")},
        {QStringLiteral("E_PARABIRIMI"), QStringLiteral("Döviz 3 Para Birimi")},
        {QStringLiteral("E_MAIL"), QStringLiteral("E-Posta")},
        {QStringLiteral("V_DAIRESI"), QStringLiteral("Vergi Dairesi")},
        {QStringLiteral("V_NO"), QStringLiteral("Vergi No")},
        {QStringLiteral("AMBALAKBIRIMMIKTARI"), QStringLiteral("Ambalaj Birim Miktarı")},
        {QStringLiteral("FIRMAYETKLISI"), QStringLiteral("Firma Yetkilisi")},
        {QStringLiteral("ISLEMETARIHI"), QStringLiteral("İşlem Tarihi")},
        {QStringLiteral("ISRALIYENO"), QStringLiteral("İrsaliye No")},
        {QStringLiteral("KULANICI"), QStringLiteral("Kullanıcı")},
        {QStringLiteral("MAALIYETTUTARI"), QStringLiteral("Maliyet Tutarı")},
        {QStringLiteral("MAHAHALLE"), QStringLiteral("Mahalle")},
        {QStringLiteral("REFERANLARI"), QStringLiteral("Referansları")},
        {QStringLiteral("REZARVASYONTARIHI"), QStringLiteral("Rezervasyon Tarihi")},
        {QStringLiteral("SASINO"), QStringLiteral("Şasi No")},
        {QStringLiteral("TASIYICININMUZAHADESI"), QStringLiteral("Taşıyıcının Müşahedesi")},
        {QStringLiteral("YAKIPTANKIHACMI"), QStringLiteral("Yakıt Tankı Hacmi")},
        {QStringLiteral("YAPTIGITOPLAMKAREKTER"), QStringLiteral("Yaptığı Toplam Karakter")},
        {QStringLiteral("KATAGORI"), QStringLiteral("Kategori")},
        {QStringLiteral("NAKLIYEMMIKTARI"), QStringLiteral("Nakliye Miktarı")},
        {QStringLiteral("FATKESILDIMI"), QStringLiteral("Fatura Kesildi mi")},
        {QStringLiteral("MUSTERIFKESILDIMI"), QStringLiteral("Müşteri Faturası Kesildi mi")},
        {QStringLiteral("MUSOZELTALIMATLARI"), QStringLiteral("Müşteri Özel Talimatları")},
        {QStringLiteral("TMAKINAMIKTARI"), QStringLiteral("Toplam Makina Miktarı")},
        {QStringLiteral("TAMBALAJMIKTARI"), QStringLiteral("Toplam Ambalaj Miktarı")},
        {QStringLiteral("SMUAYENEBASTARIHI"), QStringLiteral("Muayene Baş. Tarihi")},
        {QStringLiteral("SMUAYENEBITTARIHI"), QStringLiteral("Muayene Bit. Tarihi")},
        {QStringLiteral("KASKOBASTARIHI"), QStringLiteral("Kasko Baş. Tarihi")},
        {QStringLiteral("KASKOBITTARIHI"), QStringLiteral("Kasko Bit. Tarihi")},
        {QStringLiteral("SIGORTABASTARIHI"), QStringLiteral("Sigorta Baş. Tarihi")},
        {QStringLiteral("SIGORTABITTARIHI"), QStringLiteral("Sigorta Bit. Tarihi")},
        {QStringLiteral("BILETURU"), QStringLiteral("Bilet Türü")},
        {QStringLiteral("KESIFEGIDILMI"), QStringLiteral("Keşfe Gidildi mi")},
        {QStringLiteral("BAKIMUYARISINMI"), QStringLiteral("Bakım Uyarsın mı")},
        {QStringLiteral("URETIMEYERI"), QStringLiteral("Üretim Yeri")},
        {QStringLiteral("OTELEODEMEYAPILDIMI"), QStringLiteral("Otele Ödeme Yapıldı mı")},
        {QStringLiteral("BAKMAKLAYUKUMLUOLDUGU"), QStringLiteral("Bakmakla Yükümlü Olduğu")},
        {QStringLiteral("BILISAYARBILGISI"), QStringLiteral("Bilgisayar Bilgisi")},
        {QStringLiteral("BODROAYI"), QStringLiteral("Bordro Ayı")},
        {QStringLiteral("GELIRVERSIGIMATRAHI"), QStringLiteral("Gelir Vergisi Matrahı")},
        {QStringLiteral("KESINTILETTOPLAMI"), QStringLiteral("Kesintiler Toplamı")},
        {QStringLiteral("UNVERSITEADI"), QStringLiteral("Üniversite Adı")},
        {QStringLiteral("SSAAT"), QStringLiteral("Çalışılan Saat")},
        {QStringLiteral("NUFUSAILESIRANO"), QStringLiteral("Nüfus Aile Sıra No")},
    };
    // Hands out the one table by reference. It is not changed after it is built, so an iterator
    // from one call can be compared with cend() from the next, as makeColumnCaption does.
    return names;
}

/// The words column names are made of, as they are written in ASCII, with
/// their Turkish spelling. A name is read as a run of these words
/// ("KASAADI": "Kasa Adı", "SIRKETKODU": "Şirket Kodu").
const QHash<QString, QString>& columnWordList()
{
    // The lambda runs once, at the first call; a second thread arriving meanwhile waits for it. A
    // new word can change captions that were already covered, since partInWords prefers fewer
    // words: because VARMI is an entry of its own, FATURAVARMI is read as FATURA and VARMI,
    // "Fatura Var", and not as FATURA, VAR and MI.
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> w;
        // An entry is the upper-case ASCII word, "=", and the text shown for it. That text may be
        // more than one word ("VNO=Vergi No") or an abbreviation with its point ("BAS=Baş."). A
        // key may hold a digit, as "M2" does.
        for (const char* pair : {
                 "ACIK=Açık",
                 "ACIKLAMA=Açıklama",
                 "ACIKLAMASI=Açıklaması",
                 "AD=Ad",
                 "ADET=Adet",
                 "ADI=Adı",
                 "ADRES=Adres",
                 "ADRESI=Adresi",
                 "AIT=Ait",
                 "AKTIF=Aktif",
                 "ALACAK=Alacak",
                 "ALAN=Alan",
                 "ALIS=Alış",
                 "ALT=Alt",
                 "ANA=Ana",
                 "ARA=Ara",
                 "ARAC=Araç",
                 "ASIL=Asıl",
                 "AY=Ay",
                 "BAKIYE=Bakiye",
                 "BANKA=Banka",
                 "BANKASI=Bankası",
                 "BASLANGIC=Başlangıç",
                 "BASLIK=Başlık",
                 "BELGE=Belge",
                 "BILGI=Bilgi",
                 "BILGISI=Bilgisi",
                 "BIRIM=Birim",
                 "BIRIMI=Birimi",
                 "BITIS=Bitiş",
                 "BORC=Borç",
                 "BORCLU=Borçlu",
                 "BRUT=Brüt",
                 "CARI=Cari",
                 "CEK=Çek",
                 "CEP=Cep",
                 "CIKIS=Çıkış",
                 "CIRO=Ciro",
                 "CINSI=Cinsi",
                 "DEGER=Değer",
                 "DEGERI=Değeri",
                 "DEPARTMAN=Departman",
                 "DEPO=Depo",
                 "DEVIR=Devir",
                 "DOVIZ=Döviz",
                 "DURUM=Durum",
                 "DURUMU=Durumu",
                 "DUYURU=Duyuru",
                 "EK=Ek",
                 "EMAIL=E-Posta",
                 "ESKI=Eski",
                 "EURO=EURO",
                 "EVRAK=Evrak",
                 "FARK=Fark",
                 "FATURA=Fatura",
                 "FAX=Faks",
                 "FIRMA=Firma",
                 "FIYAT=Fiyat",
                 "FIYATI=Fiyatı",
                 "FORM=Form",
                 "GELIR=Gelir",
                 "GENEL=Genel",
                 "GIDER=Gider",
                 "GIRIS=Giriş",
                 "GONDEREN=Gönderen",
                 "GOREV=Görev",
                 "GRUBU=Grubu",
                 "GRUP=Grup",
                 "GUN=Gün",
                 "HAREKET=Hareket",
                 "HESABI=Hesabı",
                 "HESAP=Hesap",
                 "IADE=İade",
                 "ICERIK=İçerik",
                 "IL=İl",
                 "ILCE=İlçe",
                 "ILCESI=İlçesi",
                 "ILGILI=İlgili",
                 "ILI=İli",
                 "IPTAL=İptal",
                 "IRSALIYE=İrsaliye",
                 "ISIM=İsim",
                 "ISKONTO=İskonto",
                 "ISLEM=İşlem",
                 "KALAN=Kalan",
                 "KAPALI=Kapalı",
                 "KART=Kart",
                 "KASA=Kasa",
                 "KAYIT=Kayıt",
                 "KDV=KDV",
                 "KENDI=Kendi",
                 "KESIDECI=Keşideci",
                 "KILIT=Kilit",
                 "KISA=Kısa",
                 "KOD=Kod",
                 "KODU=Kodu",
                 "KONU=Konu",
                 "KONUSU=Konusu",
                 "KUR=Kur",
                 "KURU=Kuru",
                 "KULLANICI=Kullanıcı",
                 "MAIL=Mail",
                 "MAKBUZ=Makbuz",
                 "MALZEME=Malzeme",
                 "MARKA=Marka",
                 "MESAJ=Mesaj",
                 "MIKTAR=Miktar",
                 "MIKTARI=Miktarı",
                 "MODEL=Model",
                 "MUHASEBE=Muhasebe",
                 "MUSTERI=Müşteri",
                 "NET=Net",
                 "NO=No",
                 "NOSU=Numarası",
                 "NOT=Not",
                 "NOTU=Notu",
                 "ODEME=Ödeme",
                 "ODEMESI=Ödemesi",
                 "ODENEN=Ödenen",
                 "ONAY=Onay",
                 "ORAN=Oran",
                 "ORANI=Oranı",
                 "OZEL=Özel",
                 "PARA=Para",
                 "PARAMETRE=Parametre",
                 "PERSONEL=Personel",
                 "PLAN=Plan",
                 "PLANI=Planı",
                 "PORTFOY=Portföy",
                 "RAPOR=Rapor",
                 "SAAT=Saat",
                 "SAATI=Saati",
                 "SATIS=Satış",
                 "SATIR=Satır",
                 "SENET=Senet",
                 "SERI=Seri",
                 "SEVK=Sevk",
                 "SIPARIS=Sipariş",
                 "SIRA=Sıra",
                 "SIRKET=Şirket",
                 "SON=Son",
                 "SOYADI=Soyadı",
                 "STOK=Stok",
                 "SUBE=Şube",
                 "SUBESI=Şubesi",
                 "TAKSIT=Taksit",
                 "TARIH=Tarih",
                 "TARIHI=Tarihi",
                 "TEL=Tel",
                 "TELEFON=Telefon",
                 "TEMSILCI=Temsilci",
                 "TEMSILCISI=Temsilcisi",
                 "TESLIM=Teslim",
                 "TIP=Tip",
                 "TIPI=Tipi",
                 "TL=TL",
                 "TOPLAM=Toplam",
                 "TUR=Tür",
                 "TURU=Türü",
                 "TUTAR=Tutar",
                 "TUTARI=Tutarı",
                 "UNVAN=Ünvan",
                 "UNVANI=Ünvanı",
                 "USD=USD",
                 "VADE=Vade",
                 "VADELI=Vadeli",
                 "VERGI=Vergi",
                 "YAPAN=Yapan",
                 "YETKILI=Yetkili",
                 "YIL=Yıl",
                 "YENI=Yeni",
                 "TAHSILAT=Tahsilat",
                 "TAHSILATI=Tahsilatı",
                 "MAL=Mal",
                 "HIZMET=Hizmet",
                 "DAIRESI=Dairesi",
                 "ONCEKI=Önceki",
                 "SONRAKI=Sonraki",
                 "GUNCEL=Güncel",
                 "ALINAN=Alınan",
                 "VERILEN=Verilen",
                 "CIRO=Ciro",
                 "KESIDE=Keşide",
                 "YER=Yer",
                 "YERI=Yeri",
                 "POSTA=Posta",
                 "WEB=Web",
                 "SAYISI=Sayısı",
                 "SAYI=Sayı",
                 "GUNU=Günü",
                 "ADRESE=Adrese",
                 "ISLEMI=İşlemi",
                 "DOLAR=Dolar",
                 "KARSI=Karşı",
                 "TC=TC",
                 "KIMLIK=Kimlik",
                 "KISMI=Kısmi",
                 "TAHSILDAR=Tahsildar",
                 "GELEN=Gelen",
                 "GIDEN=Giden",
                 "IBAN=IBAN",
                 "KOMISYON=Komisyon",
                 "FARKI=Farkı",
                 "BORCULUSU=Borçlusu",
                 "DEGISTIRME=Değiştirme",
                 "SEKLI=Şekli",
                 "SONUC=Sonuç",
                 "OLUSTURAN=Oluşturan",
                 "DUYURUYU=Duyuruyu",
                 "GUVENLIK=Güvenlik",
                 "ACILIS=Açılış",
                 "URETICI=Üretici",
                 "IKINCI=İkinci",
                 "CARPANI=Çarpanı",
                 "AMBALAJ=Ambalaj",
                 "DEPOLAMA=Depolama",
                 "GUNCELLEME=Güncelleme",
                 "ALIM=Alım",
                 "KAR=Kar",
                 "ISTENEN=İstenen",
                 "OLUSTUR=Oluştur",
                 "SERISI=Serisi",
                 "ADETI=Adedi",
                 "STOPAJ=Stopaj",
                 "OTV=ÖTV",
                 "TEVKIFAT=Tevkifat",
                 "DOVIZLI=Dövizli",
                 "AGIRLIK=Ağırlık",
                 "YETKILISI=Yetkilisi",
                 "BASLAMA=Başlama",
                 "TEKLIF=Teklif",
                 "PROJE=Proje",
                 "SEFER=Sefer",
                 "YEVMIYE=Yevmiye",
                 "REFERANS=Referans",
                 "ONEM=Önem",
                 "SEVIYESI=Seviyesi",
                 "MODUL=Modül",
                 "KEFIL=Kefil",
                 "UYARI=Uyarı",
                 "TEMIN=Temin",
                 "TAHMINI=Tahmini",
                 "ZAMANINDA=Zamanında",
                 "BEDEL=Bedel",
                 "AVANS=Avans",
                 "ISVEREN=İşveren",
                 "DEGERLENDIRME=Değerlendirme",
                 "SORUMLUSU=Sorumlusu",
                 "PLAKASI=Plakası",
                 "PESINAT=Peşinat",
                 "YAZISI=Yazısı",
                 "ADA=Ada",
                 "ARACI=Aracı",
                 "ARAYAN=Arayan",
                 "AYLAR=Aylar",
                 "BARKOD=Barkod",
                 "BARKODU=Barkodu",
                 "BEBEK=Bebek",
                 "BEYANAT=Beyanat",
                 "BEYANATA=Beyanata",
                 "GORE=Göre",
                 "FARKLILIGI=Farklılığı",
                 "BIR=Bir",
                 "DEKONT=Dekont",
                 "BOSALTMA=Boşaltma",
                 "CADDE=Cadde",
                 "CEPHE=Cephe",
                 "CINSIYET=Cinsiyet",
                 "DAHILI=Dahili",
                 "YOLU=Yolu",
                 "DEPOZITO=Depozito",
                 "EVLILIK=Evlilik",
                 "YILDONUMU=Yıldönümü",
                 "FATURASI=Faturası",
                 "ILETISIM=İletişim",
                 "KURULUYOR=Kuruluyor",
                 "DUZGUN=Düzgün",
                 "KAC=Kaç",
                 "KILER=Kiler",
                 "KILO=Kilo",
                 "KARAKTER=Karakter",
                 "KAYNAK=Kaynak",
                 "GEREKLI=Gerekli",
                 "KAROT=Karot",
                 "MALIN=Malın",
                 "MARKASI=Markası",
                 "NOTER=Noter",
                 "ODEMELERI=Ödemeleri",
                 "PERFORMANS=Performans",
                 "PNR=PNR",
                 "ONAYI=Onayı",
                 "RADYATOR=Radyatör",
                 "SAYAC=Sayaç",
                 "SEKTOR=Sektör",
                 "SENETLER=Senetler",
                 "TADILAT=Tadilat",
                 "TOPLAMI=Toplamı",
                 "VERGILER=Vergiler",
                 "VESTIYER=Vestiyer",
                 "YAPILAN=Yapılan",
                 "SAYFA=Sayfa",
                 "CIKAN=Çıkan",
                 "CEVRILECEK=Çevrilecek",
                 "ALINIS=Alınış",
                 "HARCANAN=Harcanan",
                 "TOPLAMA=Toplama",
                 "ACILMAMA=Açılmama",
                 "ILERIYE=İleriye",
                 "YAN=Yan",
                 "CEVIRMEN=Çevirmen",
                 "KOLON=Kolon",
                 "AGZI=Ağzı",
                 "AGIZ=Ağız",
                 "NAKIT=Nakit",
                 "ALICI=Alıcı",
                 "SATICI=Satıcı",
                 "NAKLIYE=Nakliye",
                 "CARPAN=Çarpan",
                 "MI=mı",
                 "MU=mu",
                 "BITTI=Bitti",
                 "BITTIRDI=Bitirdi",
                 "YAPILDI=Yapıldı",
                 "KAPANDI=Kapandı",
                 "KESILDI=Kesildi",
                 "VAR=Var",
                 "VARMI=Var",
                 "DAIRE=Daire",
                 "DAIREICI=Daire",
                 "USTA=Usta",
                 "USTALAR=Ustalar",
                 "ISI=İşi",
                 "IS=İş",
                 "ISE=İşe",
                 "ISIN=İşin",
                 "MUHENDIS=Mühendis",
                 "NUSHA=Nüsha",
                 "SOFOR=Şoför",
                 "BOS=Boş",
                 "ALARM=Alarm",
                 "CIHAZ=Cihaz",
                 "CIHAZI=Cihazı",
                 "ANTRE=Antre",
                 "AVIZE=Avize",
                 "BANYO=Banyo",
                 "BINA=Bina",
                 "BINANIN=Binanın",
                 "BLOK=Blok",
                 "BOLGE=Bölge",
                 "BOLUM=Bölüm",
                 "BOLUMU=Bölümü",
                 "BOY=Boy",
                 "DOSYA=Dosya",
                 "DOSYASI=Dosyası",
                 "DEPREM=Deprem",
                 "SENSORU=Sensörü",
                 "DEVREYE=Devreye",
                 "ALMA=Alma",
                 "DIAFON=Diafon",
                 "DOGUM=Doğum",
                 "DUVAR=Duvar",
                 "DUVARLAR=Duvarlar",
                 "EBAT=Ebat",
                 "FIRE=Fire",
                 "GAZ=Gaz",
                 "ACMA=Açma",
                 "RANDEVU=Randevu",
                 "RANDEVUSU=Randevusu",
                 "VERME=Verme",
                 "GECEN=Geçen",
                 "SURE=Süre",
                 "SURESI=Süresi",
                 "GEMI=Gemi",
                 "NEDENI=Nedeni",
                 "SEBEBI=Sebebi",
                 "GUZERGAH=Güzergah",
                 "GUZARGAH=Güzergah",
                 "HACIM=Hacim",
                 "HAFTA=Hafta",
                 "HAKEDIS=Hakediş",
                 "HARC=Harç",
                 "HAVLUPAN=Havlupan",
                 "HAVUZ=Havuz",
                 "TANIMI=Tanımı",
                 "KAT=Kat",
                 "KALORIFER=Kalorifer",
                 "KALORIFERI=Kaloriferi",
                 "KREDI=Kredi",
                 "KARTI=Kartı",
                 "KESINTISI=Kesintisi",
                 "KOLI=Koli",
                 "DUKKAN=Dükkan",
                 "KAPICI=Kapıcı",
                 "UCRETI=Ücreti",
                 "UCRET=Ücret",
                 "TESISAT=Tesisat",
                 "TESISATI=Tesisatı",
                 "KOMBI=Kombi",
                 "MONTAJ=Montaj",
                 "MONTAJI=Montajı",
                 "KONTROL=Kontrol",
                 "KUTU=Kutu",
                 "KUTUSU=Kutusu",
                 "KUTUNUN=Kutunun",
                 "LISTE=Liste",
                 "LISTESI=Listesi",
                 "MAHALLE=Mahalle",
                 "MENU=Menü",
                 "MENUSU=Menüsü",
                 "MESLEK=Meslek",
                 "MESLEGI=Mesleği",
                 "MIZANPAJ=Mizanpaj",
                 "MIZANPAJI=Mizanpajı",
                 "MUTABAKAT=Mutabakat",
                 "MUTFAK=Mutfak",
                 "NIZAM=Nizam",
                 "ODA=Oda",
                 "OKUL=Okul",
                 "OKULU=Okulu",
                 "OLMAMA=Olmama",
                 "ORJINAL=Orijinal",
                 "DIL=Dil",
                 "OTO=Oto",
                 "PAFTA=Pafta",
                 "PAKET=Paket",
                 "PARSEL=Parsel",
                 "PENCERE=Pencere",
                 "PLAKA=Plaka",
                 "POZISYON=Pozisyon",
                 "CIZIM=Çizim",
                 "CIZIMI=Çizimi",
                 "RENK=Renk",
                 "REZIDANS=Rezidans",
                 "ROLEVE=Rölöve",
                 "SALON=Salon",
                 "SEMT=Semt",
                 "SERVIS=Servis",
                 "SIDING=Siding",
                 "SIGORTA=Sigorta",
                 "SOBA=Soba",
                 "SOKAK=Sokak",
                 "SOZLESME=Sözleşme",
                 "SU=Su",
                 "TASIT=Taşıt",
                 "TERCUMAN=Tercüman",
                 "TERCUME=Tercüme",
                 "TONAJ=Tonaj",
                 "ULKE=Ülke",
                 "UZUNLUK=Uzunluk",
                 "VITRIN=Vitrin",
                 "VOLET=Volet",
                 "YUKLEME=Yükleme",
                 "SEHIR=Şehir",
                 "ZEMIN=Zemin",
                 "EDEN=Eden",
                 "VEREN=Veren",
                 "VERILDI=Verildi",
                 "ALINDI=Alındı",
                 "REGULATOR=Regülatör",
                 "PLASTIK=Plastik",
                 "KONFIRME=Konfirme",
                 "ISLE=İşle",
                 "ISLENSIN=İşlensin",
                 "CH=CH",
                 "MAX=Maks",
                 "GM=GM",
                 "FIS=Fiş",
                 "HAVALE=Havale",
                 "AGIRLIGI=Ağırlığı",
                 "KESIF=Keşif",
                 "PUAN=Puan",
                 "DONUM=Dönüm",
                 "DONUMU=Dönümü",
                 "TAPU=Tapu",
                 "URUN=Ürün",
                 "URETIM=Üretim",
                 "SANTIYE=Şantiye",
                 "COCUK=Çocuk",
                 "EMLAK=Emlak",
                 "MASRAF=Masraf",
                 "MASRAFI=Masrafı",
                 "SERVISI=Servisi",
                 "KAPASITE=Kapasite",
                 "YAKIT=Yakıt",
                 "AKTARMA=Aktarma",
                 "ARSIV=Arşiv",
                 "BENZIN=Benzin",
                 "BOBIN=Bobin",
                 "BOYAHANE=Boyahane",
                 "CEVIRI=Çeviri",
                 "DIGER=Diğer",
                 "UCUS=Uçuş",
                 "ELEMAN=Eleman",
                 "GUMRUKCU=Gümrükçü",
                 "KASKO=Kasko",
                 "MEMNUNIYET=Memnuniyet",
                 "NAVLUN=Navlun",
                 "UYGULAMA=Uygulama",
                 "ORTAK=Ortak",
                 "PAZAR=Pazar",
                 "POLICE=Poliçe",
                 "RUHSAT=Ruhsat",
                 "TANZIM=Tanzim",
                 "TEDARIKCI=Tedarikçi",
                 "URETEN=Üreten",
                 "YOL=Yol",
                 "ACENTE=Acente",
                 "BAKIM=Bakım",
                 "DEMIRBAS=Demirbaş",
                 "MAAS=Maaş",
                 "MAASI=Maaşı",
                 "HACIZ=Haciz",
                 "MERHALE=Merhale",
                 "YETKI=Yetki",
                 "RECETE=Reçete",
                 "SEVIYE=Seviye",
                 "YEMINLI=Yeminli",
                 "YUZDE=Yüzde",
                 "HATIRLATMA=Hatırlatma",
                 "TASIYICI=Taşıyıcı",
                 "TASIYAN=Taşıyan",
                 "KUMAS=Kumaş",
                 "KUMASCI=Kumaşçı",
                 "MAKINA=Makina",
                 "MESAI=Mesai",
                 "NUFUS=Nüfus",
                 "ALET=Alet",
                 "REHINI=Rehini",
                 "UYRUGU=Uyruğu",
                 "DAMGA=Damga",
                 "PRIM=Prim",
                 "PRIMI=Primi",
                 "MULAKAT=Mülakat",
                 "SAHIBI=Sahibi",
                 "GELIS=Geliş",
                 "KM=Km",
                 "KG=Kg",
                 "EV=Ev",
                 "SATAN=Satan",
                 "FASONCU=Fasoncu",
                 "ASANSOR=Asansör",
                 "APARTMAN=Apartman",
                 "BAHCE=Bahçe",
                 "BALKON=Balkon",
                 "ASKERLIK=Askerlik",
                 "BASVURU=Başvuru",
                 "BASKI=Baskı",
                 "COZUM=Çözüm",
                 "CATI=Çatı",
                 "AVUKAT=Avukat",
                 "ANNE=Anne",
                 "BABA=Baba",
                 "KAGIT=Kağıt",
                 "AIDAT=Aidat",
                 "AIRBAG=Airbag",
                 "ATMA=Atma",
                 "CARIYE=Cariye",
                 "ISK=İsk.",
                 "LT=Lt",
                 "YAKITLT=Yakıt Lt",
                 "ALINDIGI=Alındığı",
                 "ALMANCA=Almanca",
                 "TALI=Tali",
                 "ANAHTAR=Anahtar",
                 "KIME=Kime",
                 "ARAMA=Arama",
                 "ASGARI=Asgari",
                 "GECIM=Geçim",
                 "INDIRIMI=İndirimi",
                 "INDIRIM=İndirim",
                 "AVM=AVM",
                 "UZAKLIK=Uzaklık",
                 "AYLIK=Aylık",
                 "CALISILAN=Çalışılan",
                 "YEMEK=Yemek",
                 "M2=m²",
                 "BEKLEYEN=Bekleyen",
                 "BENZINCI=Benzinci",
                 "LITRE=Litre",
                 "BEYANAME=Beyanname",
                 "KIYMETI=Kıymeti",
                 "BILET=Bilet",
                 "NEVI=Nevi",
                 "YASI=Yaşı",
                 "ENI=Eni",
                 "BODRO=Bordro",
                 "YILI=Yılı",
                 "BURUT=Brüt",
                 "BUYUKLUGU=Büyüklüğü",
                 "CALISMA=Çalışma",
                 "CALLLIST=Arama Listesi",
                 "KAREKTER=Karakter",
                 "ODASI=Odası",
                 "CTESI=Cumartesi",
                 "DATA=Veri",
                 "DENIZE=Denize",
                 "DIREK=Direkt",
                 "DISALIM=Dış Alım",
                 "DOGALGAZ=Doğalgaz",
                 "DOGRAMASI=Doğraması",
                 "DOGRAMA=Doğrama",
                 "EBEVEYN=Ebeveyn",
                 "EBEVEYIN=Ebeveyn",
                 "KARNE=Karne",
                 "HAKEDISI=Hakedişi",
                 "DETAYLARI=Detayları",
                 "ES=Eş",
                 "TCKIMLIK=TC Kimlik",
                 "EXPORT=İhracat",
                 "IMPORT=İthalat",
                 "FAZLA=Fazla",
                 "FULL=Full",
                 "GARANTI=Garanti",
                 "GELECEK=Gelecek",
                 "GELIRVERGISI=Gelir Vergisi",
                 "VERGISI=Vergisi",
                 "GENC=Genç",
                 "GIRISI=Girişi",
                 "GUMRUGU=Gümrüğü",
                 "GUNES=Güneş",
                 "ENERJISI=Enerjisi",
                 "GUNLUK=Günlük",
                 "HASTALIK=Hastalık",
                 "HASTANE=Hastane",
                 "HAVAALANI=Havaalanı",
                 "HAVAYOLU=Havayolu",
                 "HAVELE=Havale",
                 "HIYERARSI=Hiyerarşi",
                 "TAHSIL=Tahsil",
                 "EDILDI=Edildi",
                 "HOBILERI=Hobileri",
                 "IMAR=İmar",
                 "INTERNET=İnternet",
                 "IPOTEK=İpotek",
                 "KOYAN=Koyan",
                 "ISCILIK=İşçilik",
                 "ISCI=İşçi",
                 "ISINMA=Isınma",
                 "YALITIM=Yalıtım",
                 "ISSK=SSK",
                 "SIG=Sig.",
                 "ISTEN=İşten",
                 "SICIL=Sicil",
                 "KABLOLU=Kablolu",
                 "TV=TV",
                 "KAMERA=Kamera",
                 "SISTEMI=Sistemi",
                 "KAN=Kan",
                 "KAP=Kap",
                 "HACMI=Hacmi",
                 "KAPI=Kapı",
                 "METREKUP=Metreküp",
                 "OLCU=Ölçü",
                 "KAPORA=Kaparo",
                 "KASAYA=Kasaya",
                 "KATI=Katı",
                 "KAYDI=Kaydı",
                 "KAYITNOLAR=Kayıt Nolar",
                 "ISTENIYOR=İsteniyor",
                 "KESFI=Keşfi",
                 "NOTLARI=Notları",
                 "KESIFE=Keşfe",
                 "GIDILEN=Gidilen",
                 "ISTIYOR=İstiyor",
                 "KESIFI=Keşfi",
                 "OZETI=Özeti",
                 "KLIMA=Klima",
                 "KOLTUK=Koltuk",
                 "HESAPLAMA=Hesaplama",
                 "KOM=Kom.",
                 "KOMURLUK=Kömürlük",
                 "KONSIMENTO=Konşimento",
                 "KURSLAR=Kurslar",
                 "MEDENI=Medeni",
                 "MERKEZE=Merkeze",
                 "MILAD=Miladi",
                 "MIN=Min.",
                 "MOTOR=Motor",
                 "MUAVIN=Muavin",
                 "MUS=Müşteri",
                 "MUSTERIDEN=Müşteriden",
                 "MEMNUN=Memnun",
                 "OLDU=Oldu",
                 "YAPTI=Yaptı",
                 "MESAFESI=Mesafesi",
                 "NERDEN=Nereden",
                 "NEREYE=Nereye",
                 "SATISI=Satışı",
                 "YAPILACAK=Yapılacak",
                 "OGRENCI=Öğrenci",
                 "OGRENIM=Öğrenim",
                 "OLUMSUZLUK=Olumsuzluk",
                 "ORT=Ort.",
                 "OTEL=Otel",
                 "OTOPARK=Otopark",
                 "OTURMA=Oturma",
                 "PACK=Paket",
                 "KAPTOPLAM=Kap Toplam",
                 "ICI=İçi",
                 "YATIRIM=Yatırım",
                 "TALEBI=Talebi",
                 "PAZARLIK=Pazarlık",
                 "PRJ=Proje",
                 "CIZ=Çizim",
                 "VER=Veriliş",
                 "CIZILDI=Çizildi",
                 "PVC=PVC",
                 "REZERVASYON=Rezervasyon",
                 "SAKATLIK=Sakatlık",
                 "SASEO=Şase No",
                 "SATISCI=Satışçı",
                 "SERTIFIKALAR=Sertifikalar",
                 "SIFRE=Şifre",
                 "ESAS=Esas",
                 "KAZANC=Kazanç",
                 "SIKAYET=Şikayet",
                 "SINIFI=Sınıfı",
                 "SINIF=Sınıf",
                 "SITE=Site",
                 "ICINDE=İçinde",
                 "SOFORE=Şoföre",
                 "SOHBEN=Şofben",
                 "SOKAGI=Sokağı",
                 "DEGISTIREN=Değiştiren",
                 "SPOR=Spor",
                 "BURUTU=Brütü",
                 "TASIMA=Taşıma",
                 "KAPASITESI=Kapasitesi",
                 "TAVAN=Tavan",
                 "RADYOTOR=Radyatör",
                 "TRAFIK=Trafik",
                 "CEZA=Ceza",
                 "ULASIM=Ulaşım",
                 "URL=URL",
                 "UYDU=Uydu",
                 "UYELIK=Üyelik",
                 "KABUL=Kabul",
                 "UYE=Üye",
                 "VEKALET=Vekalet",
                 "VOUCHER=Voucher",
                 "YAYINLA=Yayınla",
                 "YAPILIS=Yapılış",
                 "YAS=Yaş",
                 "YASLI=Yaşlı",
                 "YATAK=Yatak",
                 "YETISKIN=Yetişkin",
                 "YEVMIYESI=Yevmiyesi",
                 "YONU=Yönü",
                 "YUKSEKLIK=Yükseklik",
                 "ODENECEK=Ödenecek",
                 "VARDIYA=Vardiya",
                 "SONUCU=Sonucu",
                 "SOYAD=Soyad",
                 "VDAIRESI=Vergi Dairesi",
                 "VNO=Vergi No",
                 "BEDELI=Bedeli",
                 "BORCU=Borcu",
                 "MODULU=Modülü",
                 "UYARISI=Uyarısı",
                 "PORANI=P. Oranı",
                 "MALIYETI=Maliyeti",
                 "SALONU=Salonu",
                 "KONUMU=Konumu",
                 "ALACAKLI=Alacaklı",
                 "BAS=Baş.",
                 "BIT=Bit.",
                 "ARANAN=Aranan",
                 "AVUKATLIK=Avukatlık",
                 "BURO=Büro",
                 "GIDIS=Gidiş",
                 "GONDERILEN=Gönderilen",
                 "GONDERME=Gönderme",
                 "EVRAKI=Evrakı",
                 "GECMISI=Geçmişi",
                 "ICRA=İcra",
                 "KONUM=Konum",
                 "SINIR=Sınır",
                 "SATILAN=Satılan",
                 "NUMARA=Numara",
                 "OLAN=Olan",
                 "ALDIGI=Aldığı",
                 "ADEDI=Adedi",
                 "ANADILI=Anadili",
                 "ANALIZ=Analiz",
                 "GOR=Gör",
                 "ANLASILAN=Anlaşılan",
                 "ARTIS=Artış",
                 "ATAN=Atan",
                 "BAGLAMA=Bağlama",
                 "LIMANI=Limanı",
                 "BAYRAK=Bayrak",
                 "ULKESI=Ülkesi",
                 "BEYGIR=Beygir",
                 "GUCU=Gücü",
                 "BILDIGI=Bildiği",
                 "DILLER=Diller",
                 "TUM=Tüm",
                 "HIZMETI=Hizmeti",
                 "BIZIM=Bizim",
                 "CAGRI=Çağrı",
                 "ISARETI=İşareti",
                 "GUNLERI=Günleri",
                 "SAATLERI=Saatleri",
                 "KILIDI=Kilidi",
                 "EGITIM=Eğitim",
                 "EKLI=Ekli",
                 "BELGELER=Belgeler",
                 "EKRAN=Ekran",
                 "EKSIK=Eksik",
                 "VERI=Veri",
                 "GIR=Gir",
                 "EMRI=Emri",
                 "EXTRA=Ekstra",
                 "PB=Para Birimi",
                 "FAALIYET=Faaliyet",
                 "GIDERI=Gideri",
                 "FATURALAR=Faturalar",
                 "FREN=Fren",
                 "IMO=IMO",
                 "GENIS=Geniş",
                 "GENISLIK=Genişlik",
                 "GIREN=Giren",
                 "TALIMATI=Talimatı",
                 "GONDERICI=Gönderici",
                 "HAKEDISEN=Hakedişen",
                 "KESIM=Kesim",
                 "HASAR=Hasar",
                 "IMALAT=İmalat",
                 "INTERN=İç",
                 "IRSALIYESI=İrsaliyesi",
                 "KALINAN=Kalınan",
                 "FIRMASI=Firması",
                 "KATLAMA=Katlama",
                 "KDVLI=KDV'li",
                 "KAYDINI=Kaydını",
                 "GIDILDI=Gidildi",
                 "KILOMETRE=Kilometre",
                 "KIRALAMA=Kiralama",
                 "KONTEYNIR=Konteyner",
                 "VE=ve",
                 "KONTROLU=Kontrolü",
                 "KOOP=Koop.",
                 "LASTIK=Lastik",
                 "EBATI=Ebatı",
                 "LIMAN=Liman",
                 "MUHTELIF=Muhtelif",
                 "GIDERLER=Giderler",
                 "NOTIFY=Notify",
                 "YAZAN=Yazan",
                 "ODENMEMIS=Ödenmemiş",
                 "ONEMI=Önemi",
                 "SARTLAR=Şartlar",
                 "PANSIYON=Pansiyon",
                 "PARTI=Parti",
                 "POUND=Pound",
                 "POZ=Poz",
                 "KITAP=Kitap",
                 "MAHAL=Mahal",
                 "NUMARASI=Numarası",
                 "HASH=Özeti",
                 "SILINDIR=Silindir",
                 "SILME=Silme",
                 "KARSILANAN=Karşılanan",
                 "TAHLIYE=Tahliye",
                 "TAM=Tam",
                 "TERCUMEN=Tercüman",
                 "TESCIL=Tescil",
                 "TIR=Tır",
                 "YOLCU=Yolcu",
                 "TUROPERATORU=Tur Operatörü",
                 "ASAMASI=Aşaması",
                 "EMRIVEREN=Emri Veren",
                 "URETIME=Üretime",
                 "UYARSIN=Uyarsın",
                 "VERIAL=Veri Al",
                 "VERIVER=Veri Ver",
                 "VITES=Vites",
                 "YAPMA=Yapma",
                 "GURUBU=Grubu",
                 "HAZIRLANDI=Hazırlandı",
                 "ISEMRI=İş Emri",
                 "ISLEMYAP=İşlem Yap",
                 "FASON=Fason",
                 "YUZDESI=Yüzdesi",
                 "ISTENILEN=İstenilen",
                 "OLDUGU=Olduğu",
                 "DONEM=Dönem",
                 "KAYNAGI=Kaynağı",
                 "ARAPCA=Arapça",
                 "MATRAHI=Matrahı",
                 "ATMIS=Altmış",
                 "AYI=Ayı",
                 "UCRETLER=Ücretler",
                 "BASVURULAN=Başvurulan",
                 "REF=Ref.",
                 "BILGISAYAR=Bilgisayar",
                 "BULUNDUGU=Bulunduğu",
                 "CALISAN=Çalışan",
                 "ISTEDIGI=İstediği",
                 "CALISMAK=Çalışmak",
                 "CINSIYETI=Cinsiyeti",
                 "MEZUN=Mezun",
                 "DIPLOMA=Diploma",
                 "DOKSAN=Doksan",
                 "DOKTORA=Doktora",
                 "DUZENLEME=Düzenleme",
                 "DUZENLIYEN=Düzenleyen",
                 "EHLIYET=Ehliyet",
                 "ESIN=Eşin",
                 "ISMI=İsmi",
                 "AYRILMA=Ayrılma",
                 "GOREVI=Görevi",
                 "FRANSIZCA=Fransızca",
                 "HESAPLANDI=Hesaplandı",
                 "ILK=İlk",
                 "ILKOKUL=İlkokul",
                 "MEZUNIYET=Mezuniyet",
                 "INGILIZCE=İngilizce",
                 "KESINTILER=Kesintiler",
                 "KIRACI=Kiracı",
                 "KIRKBES=Kırk Beş",
                 "LISE=Lise",
                 "HALI=Hali",
                 "MESAILER=Mesailer",
                 "MULAKATA=Mülakata",
                 "GELSIN=Gelsin",
                 "AILE=Aile",
                 "CILT=Cilt",
                 "KOY=Köy",
                 "OTUZ=Otuz",
                 "OZELLIKLERI=Özellikleri",
                 "SAGLIK=Sağlık",
                 "SORUNU=Sorunu",
                 "SEYAHAT=Seyahat",
                 "EDEBILIR=Edebilir",
                 "PRIMINE=Primine",
                 "TALEP=Talep",
                 "EDILEN=Edilen",
                 "TEDIYE=Tediye",
                 "EDILECEK=Edilecek",
                 "UNIVERSITE=Üniversite",
                 "UYELIKLER=Üyelikler",
                 "YAPILMAMA=Yapılmama",
                 "HABER=Haber",
                 "VERILSIN=Verilsin",
                 "OCAK=Ocak",
                 "SUBAT=Şubat",
                 "MART=Mart",
                 "NISAN=Nisan",
                 "MAYIS=Mayıs",
                 "HAZIRAN=Haziran",
                 "TEMMUZ=Temmuz",
                 "AGUSTOS=Ağustos",
                 "EYLUL=Eylül",
                 "EKIM=Ekim",
                 "KASIM=Kasım",
                 "ARALIK=Aralık",
                 "KIRALAYAN=Kiralayan",
                 "OLCUSU=Ölçüsü",
             }) {
            // The entries are plain char literals in which a letter such as ş or ğ takes two
            // bytes, so they are decoded as UTF-8 and not read byte by byte.
            const QString text = QString::fromUtf8(pair);
            // The key is what stands before the first "=", the caption all that follows it, so a
            // further "=" would stay in the caption. insert replaces an earlier entry with the
            // same key: CIRO is listed twice with one spelling and ends up as a single entry.
            w.insert(text.section(QLatin1Char('='), 0, 0), text.section(QLatin1Char('='), 1));
        }
        return w;
    }();
    return words;
}

/// The question particle after `word`, by the word's last vowel ("Kesildi
/// mi", "Yapıldı mı", "Oldu mu", "Düzgün mü").
QString questionParticle(const QString& word)
{
    // Walks back from the end and answers at the first vowel met, which is the word's last one. In
    // "Düzgün" the n is passed over and the ü decides; in "Oldu" the u does so at once.
    for (qsizetype i = word.size() - 1; i >= 0; --i) {
        const QChar c = word.at(i).toLower();
        // The dotless ı (0x0131) lies outside Latin-1, so it is compared as a QChar. It must stay
        // apart from the dotted i two lines below: "Kapandı" takes "mı" but "Kesildi" takes "mi".
        if (c == QLatin1Char('a') || c == QChar(0x0131)) return QStringLiteral("mı");
        if (c == QLatin1Char('o') || c == QLatin1Char('u')) return QStringLiteral("mu");
        if (c == QLatin1Char('e') || c == QLatin1Char('i')) return QStringLiteral("mi");
        // 0x00F6 is ö and 0x00FC is ü.
        if (c == QChar(0x00F6) || c == QChar(0x00FC)) return QStringLiteral("mü");
    }
    // Reached by a word with none of these vowels, such as "KDV" or a run of digits.
    return QStringLiteral("mı");
}

/// One part of a name (between "_") as words from the list, the fewest
/// that cover it; a run of digits stands as itself wherever it is
/// ("ACIKLAMA2": "Açıklama 2", "ODA1M2": "Oda 1 m²"); empty when the list
/// does not cover it.
QString partInWords(const QString& part)
{
    // Works out the best split from the right end to the left, then reads it off from the left.
    // For KASAADI it finds ADI from position 4 with one word, then KASA from 0 with two in all,
    // and gives "Kasa Adı". The part must come in upper case, like the keys; both callers see to
    // that.
    const QHash<QString, QString>& words = columnWordList();
    const int n = static_cast<int>(part.size());
    // An empty part gets the same empty answer as one the list cannot cover, so callers need a
    // single test.
    if (n == 0) return {};
    // True of a piece made of digits alone. all_of would also accept an empty piece, but j > i in
    // the loops below keeps each piece at least one character long.
    const auto digits = [](const QString& piece) {
        return std::ranges::all_of(piece, [](QChar c) { return c.isDigit(); });
    };
    // best[i]: the fewest words covering letters from i on, and where the first ends.
    std::vector<int> count(n + 1, -1), next(n + 1, -1);
    // From the end no more words are needed, and the counts to the left build on this 0. A -1 that
    // remains elsewhere means that no split from that place reaches the end.
    count[n] = 0;
    // i runs downwards because count[i] is made from counts further right, which must be final by
    // then. j runs from the longest piece to the shortest, and the strict comparison below keeps
    // the first of equal splits, so a tie goes to the longer first word: ADRESEMAIL is read as
    // ADRESE and MAIL, not as ADRES and EMAIL.
    for (int i = n - 1; i >= 0; --i)
        for (int j = n; j > i; --j) {
            // The rest from j on cannot be covered, so a word ending there leads nowhere. The test
            // comes before the piece is cut out, which spares making a string for it.
            if (count[j] < 0) continue;
            const QString piece = part.mid(i, j - i);
            // A piece counts when it is a listed word or consists of digits. Neighbouring digits
            // end up in one piece because that is cheaper: in ODA12 the piece "12" costs one, "1"
            // and "2" would cost two.
            if (!words.contains(piece) && !digits(piece)) continue;
            // One for this piece plus the best count for the rest. In ACIKLAMA2 the "2" gives
            // count[8] = 1, so ACIKLAMA from 0 gives count[0] = 2.
            if (count[i] < 0 || count[j] + 1 < count[i]) {
                count[i] = count[j] + 1;
                // Remembers where the chosen piece ends, so the words can be read off later
                // without searching again. For ACIKLAMA2 next[0] becomes 8 and next[8] becomes 9,
                // the end.
                next[i] = j;
            }
        }
    // No split reaches from the first letter to the end. The part is then given up as a whole,
    // even if it begins with a known word: KASAXYZ gives an empty text, not "Kasa".
    if (count[0] < 0) return {};
    QStringList shown;
    // Follows the stored ends. For a place on a found split next[i] is greater than i, so the loop
    // moves forward and stops exactly at n. A run of digits has no entry in the list and is shown
    // as itself, through the default given to value().
    for (int i = 0; i < n; i = next[i]) {
        const QString piece = part.mid(i, next[i] - i);
        // The particle follows the vowels of the word as shown, not as it stands in the column
        // name: KAPANDI has an ASCII I, which would ask for "mi", while "Kapandı" gives "mı". At
        // the start of a part there is no word to follow, and the list's own spelling is used.
        if ((piece == QLatin1String("MI") || piece == QLatin1String("MU")) && !shown.isEmpty())
            shown << questionParticle(shown.back());
        else
            shown << words.value(piece, piece);
    }
    return shown.join(QLatin1Char(' '));
}

}  // namespace

namespace {

// Tries the whole name first, then the word list for each part between underscores, then plain
// capitalization for a part the list does not cover. KASA_XYZ gives "Kasa" from the list and "Xyz"
// from its letters, joined as "Kasa Xyz". Both tables are asked in upper case, so the case of the
// name does not affect what is found.
QString makeColumnCaption(const QString& field)
{
    const auto whole = wholeNames().constFind(field.toUpper());
    // A whole name wins over its words: E_MAIL is answered here with "E-Posta" and is not split at
    // its underscore.
    if (whole != wholeNames().cend()) return *whole;
    // Empty parts are left out, so a leading or doubled underscore adds no blank. The loop relies
    // on this as well, since w.at(0) needs a first character. An empty name, or one made of
    // underscores, gives an empty caption.
    QStringList words = field.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString& w : words) {
        // Each part is decided by itself, so words from the list and plainly capitalized parts can
        // stand side by side in one caption.
        if (const QString known = partInWords(w.toUpper()); !known.isEmpty()) {
            // w refers into words, so this replaces the part in place for the join at the end.
            w = known;
            continue;
        }
        // Unicode case mapping, not the Turkish one: column names are ASCII, their I an i.
        const QChar first = w.at(0).isLower() ? w.at(0).toUpper() : w.at(0);
        // "İ" lowers to a plain i (the full mapping would add a combining dot).
        w = first + w.mid(1).replace(QChar(0x0130), QLatin1Char('i')).toLower();
    }
    return words.join(QLatin1Char(' '));
}

}  // namespace

// Captions are kept under the field name exactly as given, so "kasa" and "KASA" make two entries
// with the same caption. Entries are not removed; the store grows with the number of different
// names asked for. As each thread has its own store, no lock is needed, but a thread works out a
// name even if another has done so. A change to the word tables while running would not reach
// captions already kept.
QString columnCaption(const QString& field)
{
    // A list's header asks for the caption of every column of its table at
    // each opening; the words of a name are made once.
    thread_local QHash<QString, QString> made;
    const auto it = made.constFind(field);
    if (it != made.cend()) return *it;
    // insert returns an iterator to the new entry, so the caption is read from it without a second
    // lookup.
    return *made.insert(field, makeColumnCaption(field));
}

// Tells whether a caption comes from the two tables alone, without the plain capitalization
// makeColumnCaption falls back on. KASA_ADI gives true; KASA_XYZ gives false, although
// columnCaption still answers "Kasa Xyz". Upper case, split and order of lookup have to stay in
// step with makeColumnCaption, or the two would disagree about a name. The answer is worked out
// anew at each call.
bool captionInWords(const QString& field)
{
    if (wholeNames().contains(field.toUpper())) return true;
    const QStringList parts = field.toUpper().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    // all_of is true of an empty list, so a name without parts, such as "" or "_", is ruled out
    // first.
    return !parts.isEmpty() &&
           std::ranges::all_of(parts, [](const QString& part) { return !partInWords(part).isEmpty(); });
}

// A caption that just repeats the field name counts as none. For KASAADI a missing caption and the
// caption "KasaAdi" both give "Kasa Adı", while "Hesap" is kept as it is. An empty caption that
// was set differs from a missing one: it is not equal to the name and is returned empty.
QString columnHeading(const QString& field, const std::optional<QString>& caption)
{
    // The test for a missing caption comes first, as the optional may be read only when it holds a
    // value.
    return !caption || caption->compare(field, Qt::CaseInsensitive) == 0 ? columnCaption(field) : *caption;
}

// HH is the 24-hour clock, so five past seven in the evening gives "19:05:00". Fractions of a
// second are left out, and an invalid time gives an empty text.
QString formatTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// The type held in the variant chooses the branch and the pattern only refines it. A pattern that
// does not suit the type is not an error: "#,##0.00" on a date is turned down by
// isDateTimePattern, and the date comes out in its fixed form.
QString formatValue(const QVariant& value, const QString& pattern)
{
    // A null value shows as an empty cell, so it can be told from a 0 that was stored.
    if (value.isNull() || !value.isValid()) return {};
    switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // A double goes this way without a pattern too, so 12.5 shows as "12,5"; the variant's
            // own text would have a decimal point.
            return formatNumber(value.toDouble(), pattern);
        case QMetaType::Int:
        case QMetaType::LongLong:
            // Without a pattern a whole number is shown plainly, 1500 as "1500"; with "#,##0" it
            // becomes "1.500". The pattern path goes through a double, which holds whole numbers
            // exactly up to 2 to the power of 53.
            return pattern.isEmpty() ? value.toString() : formatNumber(value.toDouble(), pattern);
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            // Tested before the date patterns, so that this mark is not taken for one of them. It
            // counts calendar days: kDayZero itself gives 0 and the day after it 1, whatever the
            // time of day.
            if (pattern == kElapsedDays) return QString::number(kDayZero.daysTo(dt.date()));
            // The pattern is translated first, because Qt tells month from minute by the case of
            // the letter.
            if (isDateTimePattern(pattern)) return dt.toString(dateTimePattern(pattern));
            // A time of exactly midnight is left out, so a column of plain dates stored as date
            // and time shows no zeros behind each date. One millisecond past midnight already
            // brings the time back.
            if (dt.time() == QTime(0, 0)) return formatDate(dt.date());
            return formatDate(dt.date()) + QLatin1Char(' ') + formatTime(dt.time());
        }
        case QMetaType::QDate:
            if (pattern == kElapsedDays) return QString::number(kDayZero.daysTo(value.toDate()));
            // A date has no clock part, so it is turned into the first moment of its day before
            // the pattern is applied. A pattern with hours then prints an hour, where a bare QDate
            // would have none to give.
            if (isDateTimePattern(pattern)) return value.toDate().startOfDay().toString(dateTimePattern(pattern));
            return formatDate(value.toDate());
        case QMetaType::QTime:
            // A time alone stands on the day the date columns count from.
            if (isDateTimePattern(pattern))
                return QDateTime(kDayZero, value.toTime()).toString(dateTimePattern(pattern));
            // Without a date pattern the time is shown by itself; the day it is set on above
            // serves the patterns alone.
            return formatTime(value.toTime());
        // Text and the remaining types come out as QVariant writes them, and the pattern has no
        // effect on them.
        default:
            return value.toString();
    }
}

// Tells date patterns from number patterns by their characters. "dd.mm.yyyy" has neither "#" nor
// "0" and has a d, so it is true; "#,##0.00" fails the first test. An empty pattern holds none of
// the letters and is false, which sends formatValue to its fixed formats.
bool isDateTimePattern(const QString& pattern)
{
    // Comes first because a number pattern may carry letters: "0.00 USD" contains s and d and
    // would otherwise pass for a date.
    if (pattern.contains(QLatin1Char('#')) || pattern.contains(QLatin1Char('0'))) return false;
    // These are the letters dateTimePattern turns into days, months, years, hours, minutes and
    // seconds, in either case. z is not among them, so fractions of a second alone do not make a
    // date pattern.
    for (QChar c : pattern)
        if (QStringLiteral("dmyhns").contains(c.toLower())) return true;
    return false;
}

QString dateTimePattern(const QString& pattern)
{
    QString out;
    // Set by an hour and taken back by the next day, month, year, minute or second. Separators and
    // quoted text leave it alone, so the mm in "hh:mm" is still read as minutes although a colon
    // stands between.
    bool afterHour = false;
    const qsizetype n = pattern.size();
    // The loop head has no step: each pass moves i itself, past the closing quote or by the length
    // of the run, which is at least 1. A new branch must do the same or the loop would not end.
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text stays as it is.
            qsizetype end = pattern.indexOf(c, i + 1);
            // A quote that is not closed takes the rest of the pattern as text; i then becomes n +
            // 1 and the loop ends.
            if (end < 0) end = n;
            // Both kinds of quote become Qt's single one. An apostrophe inside double quotes is
            // doubled, because a lone one would end the text for Qt: a'b between double quotes
            // becomes 'a''b'.
            out += QLatin1Char('\'') + pattern.mid(i + 1, end - i - 1).replace(QLatin1Char('\''), QLatin1String("''")) +
                   QLatin1Char('\'');
            // Steps over the closing quote as well, which would otherwise open a new text in the
            // next pass.
            i = end + 1;
            continue;
        }
        const QChar l = c.toLower();
        // Length of the run with upper and lower case counted together, so "Dd" is one run of two
        // and not two days. Separators form runs in the same way.
        qsizetype run = 1;
        while (i + run < n && pattern.at(i + run).toLower() == l) ++run;
        // Qt's signs for hours, minutes and seconds have one or two letters, so longer runs are
        // cut: hhh gives HH.
        const int two = static_cast<int>(std::min<qsizetype>(run, 2));
        if (l == QLatin1Char('d')) {
            // Qt knows up to four: d and dd are the day's number, ddd and dddd the name of the
            // weekday. A longer run would be read as a sign followed by another one.
            out += QString(std::min<qsizetype>(run, 4), QLatin1Char('d'));
            // A date sign ends the reach of the hour, so in "hh dd mm" the mm is the month.
            afterHour = false;
        } else if (l == QLatin1Char('y')) {
            // Qt has a two-digit and a four-digit year and nothing between: y and yy give the
            // short one, yyy and longer runs the long one.
            out += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            afterHour = false;
        } else if (l == QLatin1Char('m')) {
            // After an hour this is minutes, with at most two letters. Elsewhere it is the month,
            // where MMM and MMMM give its name.
            out += afterHour ? QString(two, QLatin1Char('m')) : QString(std::min<qsizetype>(run, 4), QLatin1Char('M'));
            // Minutes use up the hour: in "hh:mm mm" the second mm is a month again.
            afterHour = false;
        } else if (l == QLatin1Char('n')) {
            // n means minutes wherever it stands, so a pattern can ask for them without an hour in
            // front: "nn:ss" gives "mm:ss".
            out += QString(two, QLatin1Char('m'));
            afterHour = false;
        } else if (l == QLatin1Char('h')) {
            // Qt's capital H counts from 0 to 23 whatever else the pattern holds, while a small h
            // depends on an AM/PM sign.
            out += QString(two, QLatin1Char('H'));
            // Makes the next m minutes instead of a month.
            afterHour = true;
        } else if (l == QLatin1Char('s')) {
            out += QString(two, QLatin1Char('s'));
            afterHour = false;
        } else if (l == QLatin1Char('z')) {
            // Three letters give thousandths padded with zeros, 7 as "007". The length of the run
            // is not kept, and afterHour stays as it was.
            out += QStringLiteral("zzz");
        } else if (c.isLetter()) {
            // Any other letter would be one of Qt's own signs: keep it as text.
            out += QLatin1Char('\'') + pattern.mid(i, run) + QLatin1Char('\'');
        } else {
            // Points, colons, spaces and slashes have no meaning for Qt and are copied with their
            // number kept.
            out += pattern.mid(i, run);
        }
        // Steps over the whole run even when a shorter sign was written for it: yyyyy is one year,
        // not a year followed by a stray y.
        i += run;
    }
    return out;
}

// Reads a number typed in the Turkish form or with a plain decimal point; a comma decides which.
// "1.234,50" has one, so its point is dropped and the comma becomes a point, giving 1234.5.
// "1.234" has none, so its point is the decimal one and the result is 1.234. A text that cannot be
// read gives 0, and ok alone tells that from a typed 0.
double parseNumber(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    // Blanks inside the number go too, so "1 234,5" reads as 1234.5.
    t.remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) {
        // The points must go before the comma is replaced; the other way round the new decimal
        // point would be removed with them and "1,5" would read as 15.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool good = false;
    double d = t.isEmpty() ? 0.0 : t.toDouble(&good);
    // "nan", "inf" and numbers no column keeps to the kuruş are not numbers here.
    if (good && (!std::isfinite(d) || std::fabs(d) >= kNumberLimit)) good = false;
    // A number turned down for its size still stands in d at this point; it is replaced, so each
    // failure returns the same 0.
    if (!good) d = 0.0;
    // ok may be null, for a caller content with 0 for a text that cannot be read.
    if (ok) *ok = good;
    return d;
}

}  // namespace nor::displayformat
