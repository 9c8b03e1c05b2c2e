/*
 * Holds the order window's 57 parameters as texts in position order and turns them into typed
 * settings. Stored and default values both pass through fromParameters(), which brings the list to
 * full length, fills certain empty rows and only then builds the order arithmetic from it. The
 * accessors read the finished list by position, counted from 1, and convert the text when asked.
 * Positions are therefore the contract between the definitions, the fallbacks and the accessors.
 */
#include "ordersettings.h"

#include "displayformat.h"
#include "ordersvocabulary.h"

namespace nor::orders {

// A definition's place in the list is its parameter number, so a new one belongs at the end:
// inserted in the middle it would shift every later position, and value(56) would read another
// setting.
const QList<shell::ParameterDef>& OrderSettings::definitions()
{
    // Position order; the seeding adds the position prefix and cuts the labels to 30.
    static const QString kInDescription = QStringLiteral("Değeri Acıklamaya Gi");
    // Numbers and switches are kept as text too: "18" for the VAT rate, "1" and "0" or "E" and "H"
    // for switches, depending on the position. The list is built on the first call and shared
    // afterwards.
    static const QList<shell::ParameterDef> defs = {
        {QStringLiteral("hareket hizli girişi"), QStringLiteral("0"), {}},               // 1
        {QStringLiteral("siparis dizaynı"), QStringLiteral("siparis.frf"), {}},          // 2
        {QStringLiteral("S.hareketi fiyat formatı"), QStringLiteral("#,###.00##"), {}},  // 3
        {QStringLiteral("ekran max 0-1"), QStringLiteral("1"), {}},                      // 4
        {QStringLiteral("2.Kalem İskontosunu göster"), QStringLiteral("1"), {}},         // 5
        {QStringLiteral("1.Kalem İskontosunu göster"), QStringLiteral("1"), {}},         // 6
        {QStringLiteral("Kdv oranı göster"), QStringLiteral("1"), {}},                   // 7
        {QStringLiteral("Birim Fiyat Göster"), QStringLiteral("1"), {}},                 // 8
        {QStringLiteral("Döviz kuru göster"), QStringLiteral("1"), {}},                  // 9
        {QStringLiteral("parabirimi göster"), QStringLiteral("1"), {}},                  // 10
        {QStringLiteral("s.detay tutar göster"), QStringLiteral("1"), {}},               // 11
        {QStringLiteral("2.birim ve miktar göster"), QStringLiteral("1"), {}},           // 12
        {QStringLiteral("Marka göster"), QStringLiteral("1"), {}},                       // 13
        {QStringLiteral("kdv orani"), QStringLiteral("18"), {}},                         // 14
        {QStringLiteral("Birimcarpani x miktar"), QStringLiteral("H"), {}},              // 15
        {QStringLiteral("2.Miktar işlem türü "), QStringLiteral("Ç"), {}},               // 16
        {QStringLiteral("kur uyari sistemi"), QStringLiteral("H"), {}},                  // 17
        {QStringLiteral("Birim Fiyat 0 Olabilir mi?"), QStringLiteral("E"), {}},         // 18
        {QStringLiteral("Özel Carpan1 Adı"), QStringLiteral("Özel Carpan1"), {}},        // 19
        {QStringLiteral("Özel Carpan2 Adı"), QStringLiteral("Özel Carpan2"), {}},        // 20
        {QStringLiteral("Özel Alan Adı"), QStringLiteral("Özel Alan"), {}},              // 21
        {QStringLiteral("Özel Alan Göster"), QStringLiteral("H"), {}},                   // 22
        {QStringLiteral("Alım Vade Detay Göster"), QStringLiteral("H"), {}},             // 23
        {QStringLiteral("Alış-Kar Detaylarını Göster"), QStringLiteral("H"), {}},        // 24
        {QStringLiteral("Vade Tarihi Göster"), QStringLiteral("E"), {}},                 // 25
        {QStringLiteral("Toplam Alış-Kar Tutarını Gö"), QStringLiteral("H"), {}},        // 26
        {QStringLiteral("Kalem ort.Vade Hspla"), QStringLiteral("H"), {}},               // 27
        {QStringLiteral("Alım Ort.Vade Hspla"), QStringLiteral("H"), {}},                // 28
        {QStringLiteral("grup kodu ve uretici göster"), QStringLiteral("E"), {}},        // 29
        {QStringLiteral("kalıp sektor uygulaması"), QStringLiteral("H"), {}},            // 30
        {QStringLiteral("Özel Carpanları Göster"), QStringLiteral("H"), {}},             // 31
        {QStringLiteral("Özel Carpan3 Adı"), QStringLiteral("Özel Carpan3"), {}},        // 32
        {QStringLiteral("Muh.Kodu Göster"), QStringLiteral("H"), {}},                    // 33
        {QStringLiteral("Aylık Vade Fark Oranı "), QStringLiteral("0"), {}},             // 34
        {QStringLiteral("Stok aramada İçindeki Kelim"), QStringLiteral("H"), {}},        // 35
        {QStringLiteral("Sipariş Arama Alanı"), QStringLiteral("Siparisno"), {}},        // 36
        {QStringLiteral("Mailde Görünür İsmi "), kInDescription, {}},                    // 37
        {QStringLiteral("Mail Server"), kInDescription, {}},                             // 38
        {QStringLiteral("Mail adresi"), kInDescription, {}},                             // 39
        {QStringLiteral("Mail şifresi"), kInDescription, {}},                            // 40
        {QStringLiteral("Depo Göster"), QStringLiteral("H"), {}},                        // 41
        {QStringLiteral("Kara Liste Kontrolu"), QStringLiteral("H"), {}},                // 42
        {QStringLiteral("İş Programı Uyarı Sistemi"), QStringLiteral("H"), {}},          // 43
        {QStringLiteral("Kullanıcı tek kendi kaydını"), QStringLiteral("H"), {}},        // 44
        {QStringLiteral("İlk Bugün Kayıtları Getir"), QStringLiteral("H"), {}},          // 45
        {QStringLiteral("Özeltoplam-miktar işlemi ?"), QStringLiteral("H"), {}},         // 46
        {QStringLiteral("Özeltoplam-miktar işlemi"), QStringLiteral("Ç"), {}},           // 47
        {QStringLiteral("Özelcarpan1-2 arası işlem"), QStringLiteral("Ç"), {}},          // 48
        {QStringLiteral("Özelcarpan2-3 arası işlem"), QStringLiteral("Ç"), {}},          // 49
        {QStringLiteral("Sip.Noyu Oto. Tarihli Ver"), QStringLiteral("H"), {}},          // 50
        {QStringLiteral("Oto.Başlık Değeri"), QStringLiteral("SİPARİŞ"), {}},            // 51
        {QStringLiteral("Son Kayıtları Önce Getir"), QStringLiteral("E"), {}},           // 52
        {QStringLiteral("Sevk Adresi Cariye Göre Bul"), QStringLiteral("E"), {}},        // 53
        {QStringLiteral("Sipariş Sıralama"), QStringLiteral("Kayitno"), {}},             // 54
        {QStringLiteral("İlk Son Kaydı Getir"), QStringLiteral("E"), {}},                // 55
        {QStringLiteral("Kredi Tutarı Uyarısı aç"), QStringLiteral("H"), {}},            // 56
        {QStringLiteral("Kara Listeyi Aktif Et"), QStringLiteral("H"), {}},              // 57
    };
    return defs;
}

// Handed to WindowParameters by load(); like the other numbers here, these are positions counted
// from 1, not list indexes.
QSet<int> OrderSettings::longPositions()
{
    return {37, 38, 39};
}

// Position 14 is read from index 13. A position below 1 or past the end gives an empty text
// instead of an invalid access, so callers need no range check of their own.
QString OrderSettings::value(int position) const
{
    return position >= 1 && position <= values.size() ? values.at(position - 1) : QString();
}

// The fallback is applied on reading, as position 3 is not among those filled in by
// fromParameters(). Because of the trimming, a format of blanks also gives the default.
QString OrderSettings::fiyatFormati() const
{
    const QString format = value(3).trimmed();
    return format.isEmpty() ? QStringLiteral("#,###.00##") : format;
}

// Accepts whole numbers only: " 18 " gives 18, while an empty text or "18.5" does not convert and
// gives 0. The 18 from the definitions is not used as a fallback here.
int OrderSettings::kdvOrani() const
{
    bool ok = false;
    const int n = value(14).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// An empty row has already become "0" in fromParameters(), so the parser is given a text to read.
double OrderSettings::aylikVadeFarkOrani() const
{
    return displayformat::parseNumber(value(34));
}

// The values are matched to the struct by order: 56 to the credit limit, 57 to the black list.
// Both are bool, so swapping them would compile and exchange the two checks unnoticed. Position 42
// also carries a black list label, but the save check follows 57.
OrderSaveSettings OrderSettings::saveSettings() const
{
    return OrderSaveSettings{is(56, QStringLiteral("E")), is(57, QStringLiteral("E"))};
}

// The steps build on each other: length first, then fallbacks, then arithmetic.
OrderSettings OrderSettings::fromParameters(const QStringList& given)
{
    OrderSettings s;
    // Extra values are cut off and a short list is padded with empty texts, so that every position
    // has an entry. The fallbacks index the list directly and would run past the end of a shorter
    // one.
    s.values = given.mid(0, kCount);
    while (s.values.size() < kCount) s.values << QString();
    // Empty rows that count as their defaults.
    const QList<std::pair<int, QString>> fallbacks = {
        {34, QStringLiteral("0")}, {44, QStringLiteral("H")},       {45, QStringLiteral("H")},
        {50, QStringLiteral("H")}, {51, QStringLiteral("SİPARİŞ")}, {52, QStringLiteral("E")},
        {53, QStringLiteral("E")}, {54, QStringLiteral("kayitno")},
    };
    // Only a truly empty text is replaced; one of blanks stays. Positions not in the list also
    // stay empty: an empty row 14 leads to a VAT rate of 0, while an empty row 51 becomes
    // "SİPARİŞ".
    for (const auto& [position, text] : fallbacks)
        if (s.values[position - 1].isEmpty()) s.values[position - 1] = text;
    // Comes after the fallbacks because it reads the whole list; built earlier, it would work from
    // values that are still incomplete.
    s.arithmetic = DocumentArithmetic::forOrder(s.values);
    return s;
}

// Rows come back from the database in position order and take the same path as the defaults, so
// both kinds of settings obey the same rules.
OrderSettings OrderSettings::load(Database& db, Transaction& tr)
{
    return fromParameters(shell::WindowParameters(db, tr).load(kOrderModule, kCount, longPositions()));
}

// Needs no database. Each definition supplies its own default, so the VAT rate is 18 here, whereas
// a stored but empty row 14 gives 0.
OrderSettings OrderSettings::defaults()
{
    QStringList v;
    for (const shell::ParameterDef& d : definitions()) v << d.defaultValue;
    return fromParameters(v);
}

}  // namespace nor::orders
