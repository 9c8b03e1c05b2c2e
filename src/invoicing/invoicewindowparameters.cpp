/*
 * Supplies the invoice window's parameter set: a key for the window, an ordered list of 103 labels
 * with their default values, and the set of positions treated as long. A parameter is known by its
 * place in the list, counted from 1, and the window's code asks for it by that number, as the
 * prints do with `parameter(9)` for the layout name. The list and the set must therefore be
 * changed together. The functions keep no state and touch no database; each call builds its result
 * anew.
 */
#include "invoicewindowparameters.h"

namespace nor::invoicing {

// The entries of definitions() carry no window name, so this key is what ties the set to the
// invoice window here; changing it means checking every place that looks parameters up by it.
// Being a static object, it must not be read while another source file's static objects are being
// initialised: the order between files is not fixed, and the string might not be set yet.
const QString InvoiceWindowParameters::kWindowKey = QStringLiteral("fatura");

// Add new parameters at the end only. An entry inserted after position 11 would push the price
// format from 12 to 13, and `parameter(12)` would then hand the new entry's value to the prints as
// a number format. Values are text and are compared exactly, in two styles: "1" or "0" for flags
// such as 25 and 31, "E" or "H" for flags such as 103. A default of "E" at 25 would switch the
// balance off, since that code tests for "1". An entry no longer needed has to keep its place, as
// 102 does.
QList<shell::ParameterDef> InvoiceWindowParameters::definitions()
{
    // Position order; the seeding adds the position prefix and cuts the labels to 30.
    return {
        {QStringLiteral("hareket hizli girişi"), QStringLiteral("0"), {}},                    // 1
        {QStringLiteral("Kdv Oranı"), QStringLiteral("18"), {}},                              // 2
        {QStringLiteral("iskonto orani"), QStringLiteral("0"), {}},                           // 3
        {QStringLiteral("acik-kapali"), QStringLiteral("Acık"), {}},                          // 4
        {QStringLiteral("fatura türü"), QStringLiteral("SATIŞ FATURASI"), {}},                // 5
        {QStringLiteral("kur uyarısı"), QStringLiteral("0"), {}},                             // 6
        {QStringLiteral("Eksi Stok Uyarısı"), QStringLiteral("0"), {}},                       // 7
        {QStringLiteral("Eksi Stokla İşlem"), QStringLiteral("0"), {}},                       // 8
        {QStringLiteral("farura dizaynı"), QStringLiteral("fatura.frf"), {}},                 // 9
        {QStringLiteral("fatura har.önceki fiyat sor"), QStringLiteral("1"), {}},             // 10
        {QStringLiteral("dövizli cari hareket atma"), QStringLiteral("0"), {}},               // 11
        {QStringLiteral("faturahareket fiyat formati"), QStringLiteral("#,##0.00"), {}},      // 12
        {QStringLiteral("aynı fatura no kullanma"), QStringLiteral("1"), {}},                 // 13
        {QStringLiteral("fatura no başlangic sayisi"), QStringLiteral("0"), {}},              // 14
        {QStringLiteral("2.Kalem İskontosunu göster"), QStringLiteral("1"), {}},              // 15
        {QStringLiteral("ekran max 0-1l"), QStringLiteral("1"), {}},                          // 16
        {QStringLiteral("1.Kalem İskontosunu göster"), QStringLiteral("1"), {}},              // 17
        {QStringLiteral("Kdv oranı göster"), QStringLiteral("1"), {}},                        // 18
        {QStringLiteral("Birim Fiyat Göster"), QStringLiteral("0"), {}},                      // 19
        {QStringLiteral("Döviz kuru göster"), QStringLiteral("1"), {}},                       // 20
        {QStringLiteral("parabirimi göster"), QStringLiteral("1"), {}},                       // 21
        {QStringLiteral("f.detay tutar göster"), QStringLiteral("1"), {}},                    // 22
        {QStringLiteral("2.birim ve miktar göster"), QStringLiteral("0"), {}},                // 23
        {QStringLiteral("Marka göster"), QStringLiteral("1"), {}},                            // 24
        {QStringLiteral("Bakiye Hesapla"), QStringLiteral("1"), {}},                          // 25
        {QStringLiteral("cari ve stoga atma"), QStringLiteral("1"), {}},                      // 26
        {QStringLiteral("kdv tutari olanları getir"), QStringLiteral("0"), {}},               // 27
        {QStringLiteral("alisfiyati3 e malin fiyatin"), QStringLiteral("0"), {}},             // 28
        {QStringLiteral("satisfiyati3 e malin fiyati"), QStringLiteral("0"), {}},             // 29
        {QStringLiteral("olmayan stogu acma atma"), QStringLiteral("0"), {}},                 // 30
        {QStringLiteral("serino faturada basma"), QStringLiteral("0"), {}},                   // 31
        {QStringLiteral("bakiyesi olana mal çıkışı"), QStringLiteral("0"), {}},               // 32
        {QStringLiteral("son faturadan sonraki gün"), QStringLiteral("0"), {}},               // 33
        {QStringLiteral("bakiyeli mal çıkışı yapma "), QStringLiteral("0"), {}},              // 34
        {QStringLiteral("grup kodu ve uretici göster"), QStringLiteral("1"), {}},             // 35
        {QStringLiteral("TL olarak atma"), QStringLiteral("E"), {}},                          // 36
        {QStringLiteral("Birimcarpani x miktar "), QStringLiteral("H"), {}},                  // 37
        {QStringLiteral("2.Miktar işlem türü"), QStringLiteral("Ç"), {}},                     // 38
        {QStringLiteral("Birim Fiyat 0 Olabilir mi?"), QStringLiteral("E"), {}},              // 39
        {QStringLiteral("Kredi uyari sistemi"), QStringLiteral("H"), {}},                     // 40
        {QStringLiteral("max malzeme sayısı"), QStringLiteral("100"), {}},                    // 41
        {QStringLiteral("Secili Cari Kod"), QStringLiteral(""), {}},                          // 42
        {QStringLiteral("Secili Stok Arama Alanı"), QStringLiteral(""), {}},                  // 43
        {QStringLiteral("Stok Aramada İçindeki Kelim"), QStringLiteral("H"), {}},             // 44
        {QStringLiteral("Barkodlu Satış Sistemi"), QStringLiteral("H"), {}},                  // 45
        {QStringLiteral("Alış-Kar Detaylarını Göster"), QStringLiteral("H"), {}},             // 46
        {QStringLiteral("Alış-Kar İşlemi Yap"), QStringLiteral("H"), {}},                     // 47
        {QStringLiteral("Vade Tarihi Göster "), QStringLiteral("H"), {}},                     // 48
        {QStringLiteral("Toplam Alış-Kar Tutarını Gö"), QStringLiteral("H"), {}},             // 49
        {QStringLiteral("Değiştirme Günü"), QStringLiteral("365"), {}},                       // 50
        {QStringLiteral("Özel Alan Adı"), QStringLiteral("Özel Alan"), {}},                   // 51
        {QStringLiteral("Özel Alan Göster"), QStringLiteral("H"), {}},                        // 52
        {QStringLiteral("Alım Vade Detay Göster"), QStringLiteral("H"), {}},                  // 53
        {QStringLiteral("Kalem ort.Vade Hspla"), QStringLiteral("H"), {}},                    // 54
        {QStringLiteral("Alım Ort.Vade Hspla"), QStringLiteral("H"), {}},                     // 55
        {QStringLiteral("Muh.Kodu Göster"), QStringLiteral("H"), {}},                         // 56
        {QStringLiteral("Aylık Vade Fark Oranı"), QStringLiteral("0"), {}},                   // 57
        {QStringLiteral("Genel Muhasebe"), QStringLiteral("H"), {}},                          // 58
        {QStringLiteral("Fatura Arama Alanı"), QStringLiteral("Faturano"), {}},               // 59
        {QStringLiteral("gelir-gider fat. stoğa işle"), QStringLiteral("H"), {}},             // 60
        {QStringLiteral("Elle Vade Yazma Durumu"), QStringLiteral("H"), {}},                  // 61
        {QStringLiteral("F.Grup Kodu Otomatik Metin"), QStringLiteral(""), {}},               // 62
        {QStringLiteral("Özel Kod Otomatik Metin"), QStringLiteral(""), {}},                  // 63
        {QStringLiteral("İrsaliye Oluştur"), QStringLiteral("H"), {}},                        // 64
        {QStringLiteral("Stok Kartlarında Cari Kdv %"), QStringLiteral("H"), {}},             // 65
        {QStringLiteral("Farklı Kdv % göre Tutarları"), QStringLiteral("E"), {}},             // 66
        {QStringLiteral("Mailde Görünür İsmi"), QStringLiteral("Değeri Acıklamaya Gi"), {}},  // 67
        {QStringLiteral("Mail Server"), QStringLiteral("Değeri Acıklamaya Gi"), {}},          // 68
        {QStringLiteral("Mail adresi"), QStringLiteral("Değeri Acıklamaya Gi"), {}},          // 69
        {QStringLiteral("Mail şifresi"), QStringLiteral("Değeri Acıklamaya Gi"), {}},         // 70
        {QStringLiteral("Otomatik SMS Gönder"), QStringLiteral("H"), {}},                     // 71
        {QStringLiteral("santiye eklentisi"), QStringLiteral("H"), {}},                       // 72
        {QStringLiteral("Özel Carpanları Göster"), QStringLiteral("H"), {}},                  // 73
        {QStringLiteral("Özel Carpanları Kullan"), QStringLiteral("H"), {}},                  // 74
        {QStringLiteral("Özeltoplam-miktar işlemi ?"), QStringLiteral("H"), {}},              // 75
        {QStringLiteral("Özeltoplam-miktar işlemi"), QStringLiteral("H"), {}},                // 76
        {QStringLiteral("Özelcarpan1-2 arası işlem"), QStringLiteral("Ç-B-T-Ç"), {}},         // 77
        {QStringLiteral("Özelcarpan2-3 arası işlem"), QStringLiteral("Ç-B-T-Ç"), {}},         // 78
        {QStringLiteral("Özel Carpan1 Adı"), QStringLiteral("Özel Çarpan 1"), {}},            // 79
        {QStringLiteral("Özel Carpan2 Adı"), QStringLiteral("Özel Çarpan 2"), {}},            // 80
        {QStringLiteral("Özel Carpan3 Adı"), QStringLiteral("Özel Çarpan 3"), {}},            // 81
        {QStringLiteral("Özel Toplam Adı"), QStringLiteral("Özel Toplam"), {}},               // 82
        {QStringLiteral("ÖzelCarpanları Öne Al"), QStringLiteral("H"), {}},                   // 83
        {QStringLiteral("Depo Kodu Göster"), QStringLiteral("H"), {}},                        // 84
        {QStringLiteral("Alım Faturasında Acıklama z"), QStringLiteral("H"), {}},             // 85
        {QStringLiteral("Kara Liste Kontrolu"), QStringLiteral("H"), {}},                     // 86
        {QStringLiteral("İş Programı Uyarı Sistemi"), QStringLiteral("H"), {}},               // 87
        {QStringLiteral("G.Muhasebe Ekranı ac"), QStringLiteral("H"), {}},                    // 88
        {QStringLiteral("Gider Fat. Stoka İşleme"), QStringLiteral("H"), {}},                 // 89
        {QStringLiteral("car bazli stok fiyatları"), QStringLiteral("H"), {}},                // 90
        {QStringLiteral("cari bazli fiyat listesini at"), QStringLiteral("H"), {}},           // 91
        {QStringLiteral("İlk Bugünün Kayıtlarını Getir"), QStringLiteral("H"), {}},           // 92
        {QStringLiteral("Serino girişi varmı uyar"), QStringLiteral("H"), {}},                // 93
        {QStringLiteral("Özelkod3=H ise Tutar değişmez"), QStringLiteral("H"), {}},           // 94
        {QStringLiteral("Hızlı 10 Stok Ac"), QStringLiteral("H"), {}},                        // 95
        {QStringLiteral("Mailorder Gün Sayısı"), QStringLiteral("0"), {}},                    // 96
        {QStringLiteral("Yeni Fat. Stok Arama Ac"), QStringLiteral("H"), {}},                 // 97
        {QStringLiteral("Para Birimi"), QStringLiteral("TL"), {}},                            // 98
        {QStringLiteral("Fatura No Generatorden Ver"), QStringLiteral("H"), {}},              // 99
        {QStringLiteral("Son 20 Faturayı Getir"), QStringLiteral("H"), {}},                   // 100
        {QStringLiteral("F.Hareket İçinde Arama"), QStringLiteral("H"), {}},                  // 101
        {QStringLiteral("Boş"), QStringLiteral("H"), {}},                                     // 102
        {QStringLiteral("Kagit Sektoru"), QStringLiteral("H"), {}},                           // 103
    };
}

// The numbers count from 1 like the trailing comments in definitions(), so position 67 is index 66
// of that list. Used directly as an index, 67 would hit "Mail Server" instead of "Mailde Görünür
// İsmi", and 70 would land on the SMS flag. A QSet has no order, so callers can test membership
// but must not expect the positions in sequence.
QSet<int> InvoiceWindowParameters::longPositions()
{
    // These are the four mail settings: shown name, server, address and password. They are also
    // the only entries whose default is "Değeri Acıklamaya Gi", a text that points the user to the
    // description field and is no usable value. Code that reads one of them has to expect that
    // text for as long as nothing else was entered. If the mail entries ever move in
    // definitions(), these numbers must move with them, because nothing links the two at compile
    // time.
    return {67, 68, 69, 70};
}

}  // namespace nor::invoicing
