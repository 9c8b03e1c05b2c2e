/*
 * Supplies the fixed data for showing the invoice window in another language: which files to read,
 * the Turkish texts of elements and menu items, and the window's title. Nothing here opens a file;
 * callers get names, texts and line numbers and match them with the lines they read. An element is
 * tied to its translation by its place in the list, a menu item by the number stored with it. Both
 * tables are built once and handed out by reference, while the answers that depend on the folder
 * are made anew on each call.
 */
#include "invoicecaptions.h"

namespace nor::invoicing {

// Initialised at program start, in no guaranteed order against the globals of other source files.
// The constructor of such a global must therefore not read it; the two tables below avoid this by
// being local to their functions.
const QString InvoiceCaptions::kFile = QStringLiteral("invoice.txt");

// An entry's index is the number of its line in the caption file, counted from 0: "Fatura Türü" is
// 0, "Fatura No" is 1 and "Ürün Var" is 96. Inserting, removing or moving an entry shifts the
// later ones against the translated files, and elements would then show a neighbour's text. A new
// caption belongs at the end, with a matching line added to the file of each language.
const QStringList& InvoiceCaptions::elements()
{
    // Texts repeat, so a text cannot serve as a key: "Kasa Kodu" stands at 6 and 30, "Sipariş No"
    // at 16 and 42, "Tutar" at 29 and 32, "İrsaliye Oluştur" at 14 and 15. Each of these holds the
    // place of its own line and must stay, even where it looks like a duplicate.
    static const QStringList captions{QStringLiteral("Fatura Türü"),
                                      QStringLiteral("Fatura No"),
                                      QStringLiteral("Fatura Tarihi"),
                                      QStringLiteral("Acik Kapalı"),
                                      QStringLiteral("Vade Tarihi"),
                                      QStringLiteral("Ödeme Şekli"),
                                      QStringLiteral("Kasa Kodu"),
                                      QStringLiteral("Cari Kodu"),
                                      QStringLiteral("Ünvan"),
                                      QStringLiteral("Adres"),
                                      QStringLiteral("V.Dairesi"),
                                      QStringLiteral("V.No"),
                                      QStringLiteral("Satış Temsilcisi"),
                                      QStringLiteral("İrs. No - Tarihi"),
                                      QStringLiteral("İrsaliye Oluştur"),
                                      QStringLiteral("İrsaliye Oluştur"),
                                      QStringLiteral("Sipariş No"),
                                      QStringLiteral("Özel Kod"),
                                      QStringLiteral("Acıklama"),
                                      QStringLiteral("F.Grup Kodu"),
                                      QStringLiteral("Fiyatlandırma"),
                                      QStringLiteral(" Banka- K.Kart Bilgisi "),
                                      QStringLiteral("Banka Kodu"),
                                      QStringLiteral("Banka Adı"),
                                      QStringLiteral("Banka Tutarı"),
                                      QStringLiteral("Taksit"),
                                      QStringLiteral("Kom. Tutari"),
                                      QStringLiteral("Ödemeleri İşle"),
                                      QStringLiteral("Nakit Ödenen "),
                                      QStringLiteral("Tutar"),
                                      QStringLiteral("Kasa Kodu"),
                                      QStringLiteral("Toplam Ödeme "),
                                      QStringLiteral("Tutar"),
                                      QStringLiteral("Kilit"),
                                      QStringLiteral("Fatura Seri No"),
                                      QStringLiteral("Tutar Yazısı"),
                                      QStringLiteral("F.Yazıldı mı?"),
                                      QStringLiteral("Cari İlçe "),
                                      QStringLiteral("Cari İl"),
                                      QStringLiteral("Sevk Adresi"),
                                      QStringLiteral("Sevk Şekli"),
                                      QStringLiteral("Depo"),
                                      QStringLiteral("Sipariş No"),
                                      QStringLiteral("F.Kapatıldı mı?"),
                                      QStringLiteral("Fatura Ağırlığı"),
                                      QStringLiteral("Fatura Barkodu"),
                                      QStringLiteral("Kullanıcı"),
                                      QStringLiteral("Kar %"),
                                      QStringLiteral("İsk %"),
                                      QStringLiteral("Faturanın Döviz Karşılıkları "),
                                      QStringLiteral("Usd Tutarı"),
                                      QStringLiteral("Euro Tutarı"),
                                      QStringLiteral("TL Tutarı"),
                                      QStringLiteral("Ek Tutarlar "),
                                      QStringLiteral("Tevkifat %"),
                                      QStringLiteral("Tevkifat Tutarı"),
                                      QStringLiteral("Stopaj %"),
                                      QStringLiteral("Stopaj Tutarı"),
                                      QStringLiteral("Stopaj Brüt"),
                                      QStringLiteral("Genel Muhasebe Entegrasyonu "),
                                      QStringLiteral("Muhasebe Kodu"),
                                      QStringLiteral("Muh.Entg.Yapıldı mı?"),
                                      QStringLiteral("Muhasebe Fiş No"),
                                      QStringLiteral("İsk. Muhasebe Kodu"),
                                      QStringLiteral("Yeni Yevmiye No Ver"),
                                      QStringLiteral("Stok Hareketi Olarak İşle"),
                                      QStringLiteral("Yeni Cari Kart Ac"),
                                      QStringLiteral("Genel Isk %"),
                                      QStringLiteral("Kalem.Isk.Tutarı"),
                                      QStringLiteral("Iskonto"),
                                      QStringLiteral("Toplam İsk.Tutarı"),
                                      QStringLiteral("Ötv Tutarı"),
                                      QStringLiteral("Toplam Tutar"),
                                      QStringLiteral("Net Tutarı"),
                                      QStringLiteral("Kdv %"),
                                      QStringLiteral("Kdv Tutarı"),
                                      QStringLiteral("GENEL TOPLAM"),
                                      QStringLiteral("P.B"),
                                      QStringLiteral("Genel Hatırlatmaya İşle"),
                                      QStringLiteral("Faturayı Son Fatura üzerinden Fiyatlandır."),
                                      QStringLiteral("Ödeme Planına İşle"),
                                      QStringLiteral("TL Fatura Çıktısı Al"),
                                      QStringLiteral("Fatura Bilgileri"),
                                      QStringLiteral("Ek Bilgi"),
                                      QStringLiteral("Tüm Faturalar"),
                                      QStringLiteral("Fatura Tutar Bilgisi"),
                                      QStringLiteral("Ödemeler"),
                                      QStringLiteral("Farklı Kdv Oranına Göre Tutarlar"),
                                      QStringLiteral("Para Birimine Göre Tutarlar"),
                                      QStringLiteral("Fatura Kar Durumu"),
                                      QStringLiteral("Gruplanmış Fatura Hareketleri"),
                                      QStringLiteral("Yazdırma Ayarları"),
                                      QStringLiteral("Ek Acıklamalar"),
                                      QStringLiteral("Bakiye Durumu"),
                                      QStringLiteral("Faturada"),
                                      QStringLiteral("Kalem"),
                                      QStringLiteral("Ürün Var")};
    // The first call builds the list, once even if several threads arrive together, and it lives
    // until the program ends, so callers may keep the reference.
    return captions;
}

const QList<QPair<int, QString>>& InvoiceCaptions::menuLines()
{
    // The blanks around the texts are part of the values: "Kapat" has four before it and three
    // after, "Sil" has one after. Comparing with a trimmed caption would find no match.
    static const QList<QPair<int, QString>> lines{
        {0, QStringLiteral("Kaydet")},        {1, QStringLiteral("Yeni")},        {2, QStringLiteral("Sil ")},
        {3, QStringLiteral("İptal")},         {4, QStringLiteral("Değiştir")},    {5, QStringLiteral("Arama")},
        {6, QStringLiteral("Diğer")},         {8, QStringLiteral("  İşlemler ")}, {9, QStringLiteral("    Kapat   ")},
        {10, QStringLiteral("Fatura Arama")}, {24, QStringLiteral("Detaylar")},   {25, QStringLiteral("Fatura Bas")}};
    return lines;
}

// The comparison is exact, so "en" gets the empty string just as an unknown folder does. Test for
// the empty answer before joining it to a path, or the path would name the folder itself.
QString InvoiceCaptions::menuFile(const QString& folder)
{
    if (folder == QLatin1String("EN")) return QStringLiteral("topmenu.txt");
    if (folder == QLatin1String("FR")) return QStringLiteral("menuhaut.txt");
    if (folder == QLatin1String("DE")) return QStringLiteral("toptmenu.txt");
    return {};
}

// The parentheses are needed because + binds tighter than ?:. Without them the company would be
// added to the second text alone, and the French title would end at "COMPANY : ". Both texts end
// in a blank, so the company follows directly. Any folder but "FR", an empty one included, gets
// the second text.
QString InvoiceCaptions::title(const QString& folder, const QString& company)
{
    // The French title has one blank less before the program's name.
    return (folder == QLatin1String("FR") ? QStringLiteral("Invoice           N O R E L S A             COMPANY : ")
                                          : QStringLiteral("Invoice            N O R E L S A             COMPANY : ")) +
           company;
}

}  // namespace nor::invoicing
