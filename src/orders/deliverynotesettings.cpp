/*
 * Turns the delivery-note window's parameter texts into typed settings and holds the defaults
 * those parameters are seeded with. Both load, which reads stored rows, and defaults, which uses
 * the built-in list, pass their texts through fromParameters. That step brings the list to its
 * fixed length, fills three empty positions and derives the line arithmetic from the result. The
 * getters then parse their text from the values list at the time of the call, by a position that
 * counts from 1. Numbers that cannot be read do not raise an error here; the whole-number getters
 * turn them into 0.
 */
#include "deliverynotesettings.h"

#include "displayformat.h"
#include "ordersvocabulary.h"

namespace nor::orders {
namespace {

// Reads a whole number strictly: blanks around it are dropped, but the rest must be an integer
// that fits an int. " 18 " gives 18, while "18,5", "1.000", an empty text and an overflowing
// number all give 0, so callers cannot tell a stored zero from unreadable text.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// The index in this list is the parameter's position minus 1, and the getters address parameters
// by that position, so an entry inserted or removed in the middle would shift the meaning of all
// later ones. New entries belong at the end, together with a higher kCount: fromParameters cuts
// whatever lies beyond kCount. The list is built on the first call and lives until the program
// ends, so the returned reference stays valid.
const QList<shell::ParameterDef>& DeliveryNoteSettings::definitions()
{
    // Position order; the seeding adds the position prefix and cuts the labels to 30.
    static const QList<shell::ParameterDef> defs = {
        {QStringLiteral("hareket hizli girişi"), QStringLiteral("0"), {}},                    // 1
        {QStringLiteral("Kdv Oranı"), QStringLiteral("18"), {}},                              // 2
        {QStringLiteral("iskonto orani"), QStringLiteral("0"), {}},                           // 3
        {QStringLiteral("Otomatik Faturalaştır"), QStringLiteral("0"), {}},                   // 4
        {QStringLiteral("irsaliye türü"), QStringLiteral("SATIŞ İRSALİYESİ"), {}},            // 5
        {QStringLiteral("kur uyarısı"), QStringLiteral("0"), {}},                             // 6
        {QStringLiteral("Eksi Stok Uyarısı"), QStringLiteral("0"), {}},                       // 7
        {QStringLiteral("Eksi Stokla İşlem"), QStringLiteral("0"), {}},                       // 8
        {QStringLiteral("irsaliye dizayni"), QStringLiteral("irsaliye.frf"), {}},             // 9
        {QStringLiteral("irsaliye fiyat format"), QStringLiteral("#,##0.00##"), {}},          // 10
        {QStringLiteral("ekran max 0-1"), QStringLiteral("1"), {}},                           // 11
        {QStringLiteral("irsaliye har.önceki fiyat "), QStringLiteral("2"), {}},              // 12
        {QStringLiteral("aynı irsaliye no kullanma"), QStringLiteral("1"), {}},               // 13
        {QStringLiteral("irsaliye no baş. sayisi"), QStringLiteral("0"), {}},                 // 14
        {QStringLiteral("2.Kalem İskontosunu göster"), QStringLiteral("1"), {}},              // 15
        {QStringLiteral("1.Kalem İskontosunu göster"), QStringLiteral("1"), {}},              // 16
        {QStringLiteral("Kdv oranı göster"), QStringLiteral("1"), {}},                        // 17
        {QStringLiteral("Birim Fiyat Göster"), QStringLiteral("0"), {}},                      // 18
        {QStringLiteral("Döviz kuru göster"), QStringLiteral("1"), {}},                       // 19
        {QStringLiteral("parabirimi göster"), QStringLiteral("1"), {}},                       // 20
        {QStringLiteral("i.detay tutar göster"), QStringLiteral("0"), {}},                    // 21
        {QStringLiteral("2.birim ve miktar göster"), QStringLiteral("1"), {}},                // 22
        {QStringLiteral("Marka göster"), QStringLiteral("0"), {}},                            // 23
        {QStringLiteral("stoga atma durumu"), QStringLiteral("1"), {}},                       // 24
        {QStringLiteral("serinolari irsaliyeye yazma"), QStringLiteral("0"), {}},             // 25
        {QStringLiteral("bakiyesi olana mal çıkışı"), QStringLiteral("0"), {}},               // 26
        {QStringLiteral("son faturadan sonraki gün"), QStringLiteral("0"), {}},               // 27
        {QStringLiteral("Birimcarpani x miktar"), QStringLiteral("H"), {}},                   // 28
        {QStringLiteral("2.Miktar işlem türü"), QStringLiteral("Ç"), {}},                     // 29
        {QStringLiteral("Birim Fiyat 0 Olabilir mi?"), QStringLiteral("E"), {}},              // 30
        {QStringLiteral("max malzeme sayısı"), QStringLiteral("100"), {}},                    // 31
        {QStringLiteral("Alış-Kar Detaylarını Göster"), QStringLiteral("H"), {}},             // 32
        {QStringLiteral("Alış-Kar İşlemi Yap"), QStringLiteral("H"), {}},                     // 33
        {QStringLiteral("Vade Tarihi Göster"), QStringLiteral("H"), {}},                      // 34
        {QStringLiteral("Toplam Alış-Kar Tutarını Gö"), QStringLiteral("H"), {}},             // 35
        {QStringLiteral("Değiştirme Günü"), QStringLiteral("365"), {}},                       // 36
        {QStringLiteral("Özel Alan Adı"), QStringLiteral("Özel Alan"), {}},                   // 37
        {QStringLiteral("Özel Alan Göster"), QStringLiteral("H"), {}},                        // 38
        {QStringLiteral("Alım Vade Detay Göster"), QStringLiteral("H"), {}},                  // 39
        {QStringLiteral("Kalem ort.Vade Hspla"), QStringLiteral("H"), {}},                    // 40
        {QStringLiteral("Alım Ort.Vade Hspla"), QStringLiteral("H"), {}},                     // 41
        {QStringLiteral("Muh.Kodu Göster"), QStringLiteral(" "), {}},                         // 42
        {QStringLiteral("Aylık Vade Fark Oranı"), QStringLiteral("0"), {}},                   // 43
        {QStringLiteral("Grup Kodu-Üretici Göster"), QStringLiteral("H"), {}},                // 44
        {QStringLiteral("Dovizli C.H Atma"), QStringLiteral("H"), {}},                        // 45
        {QStringLiteral("Stok aramada İçindeki Kelim"), QStringLiteral("H"), {}},             // 46
        {QStringLiteral("Genel Muhasebe"), QStringLiteral("H"), {}},                          // 47
        {QStringLiteral("İrsaliye Arama Alanı "), QStringLiteral("Irsaliyeo"), {}},           // 48
        {QStringLiteral("Mailde Görünür İsmi"), QStringLiteral("Değeri Acıklamaya Gi"), {}},  // 49
        {QStringLiteral("Mail Server"), QStringLiteral("Değeri Acıklamaya Gi"), {}},          // 50
        {QStringLiteral("Mail adresi"), QStringLiteral("Değeri Acıklamaya Gi"), {}},          // 51
        {QStringLiteral("Mail şifresi"), QStringLiteral("Değeri Acıklamaya Gi"), {}},         // 52
        {QStringLiteral("Depo Göster"), QStringLiteral("H"), {}},                             // 53
        {QStringLiteral("Kara Liste Kontrolu"), QStringLiteral("H"), {}},                     // 54
        {QStringLiteral("İş Programı Uyarı Sistemi"), QStringLiteral("H"), {}},               // 55
        {QStringLiteral("İlk Bugünün Kayıtlarını Get"), QStringLiteral("H"), {}},             // 56
        {QStringLiteral("Faturasını Oluştur"), QStringLiteral("H"), {}},                      // 57
        {QStringLiteral("Stok Kartlarında Cari Kdv %"), QStringLiteral("H"), {}},             // 58
        {QStringLiteral("Otomatik SMS Gönder"), QStringLiteral("H"), {}},                     // 59
        {QStringLiteral("gelir-gider fat.stoğa işle"), QStringLiteral("H"), {}},              // 60
        {QStringLiteral("İ.Grup Kodu Otomatik Metin"), QString(), {}},                        // 61
        {QStringLiteral("Özel Kod Otomatik Metin"), QString(), {}},                           // 62
        {QStringLiteral("Özel Carpanları Göster"), QStringLiteral("H"), {}},                  // 63
        {QStringLiteral("Özel Carpanları Kullan"), QStringLiteral("H"), {}},                  // 64
        {QStringLiteral("Özeltoplam-miktar işlemi ?"), QStringLiteral("H"), {}},              // 65
        {QStringLiteral("Özeltoplam-miktar işlemi"), QStringLiteral("Ç"), {}},                // 66
        {QStringLiteral("Özelcarpan1-2 arası işlem"), QStringLiteral("Ç"), {}},               // 67
        {QStringLiteral("Özelcarpan2-3 arası işlem"), QStringLiteral("Ç"), {}},               // 68
        {QStringLiteral("Özel Carpan1 Adı"), QStringLiteral("Özel Carpan1"), {}},             // 69
        {QStringLiteral("Özel Carpan2 Adı"), QStringLiteral("Özel Carpan2"), {}},             // 70
        {QStringLiteral("Özel Carpan3 Adı"), QStringLiteral("Özel Carpan3"), {}},             // 71
        {QStringLiteral("Özel Toplam Adı"), QStringLiteral("Özel Toplam"), {}},               // 72
        {QStringLiteral("ÖzelCarpanları Öne Al"), QStringLiteral("H"), {}},                   // 73
    };
    return defs;
}

// The numbers are positions counted from 1, as value() takes them, not list indexes. load hands
// them on with the request for the rows.
QSet<int> DeliveryNoteSettings::longPositions()
{
    return {49, 50, 51};
}

// Position 10 reads index 9. A position outside the list, such as 0 or 74, gives an empty text
// instead of failing, and so does a struct whose values were never filled. For switches tested by
// equality empty means off, but stogaAt and birimFiyatSifirOlabilir test for inequality and are on
// when the text is empty.
QString DeliveryNoteSettings::value(int position) const
{
    return position >= 1 && position <= values.size() ? values.at(position - 1) : QString();
}

int DeliveryNoteSettings::kdvOrani() const
{
    return wholeNumber(value(2));
}

// Read as a decimal number, unlike the VAT rate above, which accepts whole numbers only.
double DeliveryNoteSettings::iskontoOrani() const
{
    return displayformat::parseNumber(value(3));
}

std::optional<int> DeliveryNoteSettings::noBaslangic() const
{
    const QString v = value(14).trimmed();
    // Empty and "0" mean that no offset is set, which the caller can tell apart from a number. The
    // comparison is on the text, so "00" or a word passes this test and comes back as an offset of
    // 0.
    if (v.isEmpty() || v == QLatin1String("0")) return std::nullopt;
    return wholeNumber(v);
}

QString DeliveryNoteSettings::fiyatFormati() const
{
    // Trimming makes a row of blanks count as empty, so it takes the fallback too. The fallback
    // repeats the default of position 10 in definitions(); the two have to be changed together.
    const QString format = value(10).trimmed();
    return format.isEmpty() ? QStringLiteral("#,##0.00##") : format;
}

int DeliveryNoteSettings::sonFaturadanSonrakiGun() const
{
    return wholeNumber(value(27));
}

// Unreadable text gives 0 just as a stored "0" does, and so means no maximum.
int DeliveryNoteSettings::maxKalem() const
{
    return wholeNumber(value(31));
}

// The 365 for an empty row comes from fromParameters, not from here. Other text that is no whole
// number, blanks included, gives 0 days.
int DeliveryNoteSettings::degistirmeGunu() const
{
    return wholeNumber(value(36));
}

double DeliveryNoteSettings::aylikVadeFarkOrani() const
{
    return displayformat::parseNumber(value(43));
}

DeliveryNoteSettings DeliveryNoteSettings::fromParameters(const QStringList& given)
{
    DeliveryNoteSettings s;
    // Surplus texts are cut and the loop below pads a short list with empty ones. This has to come
    // before the fallbacks, which index the list directly and need an element at index 42.
    s.values = given.mid(0, kCount);
    while (s.values.size() < kCount) s.values << QString();
    // Indexes here are one below the positions: 35 is parameter 36, 30 is parameter 31 and 42 is
    // parameter 43. The test is for a truly empty text, so a row holding a blank keeps it.
    if (s.values[35].isEmpty()) s.values[35] = QStringLiteral("365");
    if (s.values[30].isEmpty()) s.values[30] = QStringLiteral("0");
    if (s.values[42].isEmpty()) s.values[42] = QStringLiteral("0");
    // The arithmetic is computed once from the finished list, so a later change to values does not
    // reach it. An empty operator is not the same as its default: position 29 left empty makes the
    // second quantity a division, while the seeded "Ç" makes it a multiplication.
    s.arithmetic = DocumentArithmetic::forDeliveryNote(s.values);
    return s;
}

DeliveryNoteSettings DeliveryNoteSettings::load(Database& db, Transaction& tr, const QString& company)
{
    // Stored rows get the same padding and fallbacks as the defaults, so the result has kCount
    // texts however many were read.
    return fromParameters(shell::WindowParameters(db, tr).load(kNoteModule, kCount, longPositions(), company));
}

// Needs no database. Positions 31, 36 and 43 have defaults of their own, so the fallbacks in
// fromParameters change nothing here; 61 and 62 stay empty.
DeliveryNoteSettings DeliveryNoteSettings::defaults()
{
    QStringList v;
    for (const shell::ParameterDef& d : definitions()) v << d.defaultValue;
    return fromParameters(v);
}

}  // namespace nor::orders
