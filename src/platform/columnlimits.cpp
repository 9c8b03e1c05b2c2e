/*
 * Tests whether an amount lies within the program's number limit and words the refusals for texts
 * and amounts that do not fit. The messages share one shape: the caller's prefix, the field's
 * words, then the reason. amountTooLarge() translates the column through columnWords() and hands
 * over to valueTooLarge(), which a caller with a ready caption can use directly. The functions
 * only test and format: none of them throws, shortens a value or shows a message, so the caller
 * has to act on the answer.
 */
#include "columnlimits.h"

#include "displayformat.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace nor::columns {

// The bound is exclusive and the same on both sides of zero. With the limit at 10.000.000.000.000,
// the amount 9.999.999.999.999,99 passes, while the limit itself and its negative are refused. NaN
// and the infinities are refused as well, so a failed calculation does not pass as an amount. Zero
// passes.
bool amountFits(const QString& column, double value)
{
    // The name plays no part in the result: the same value gets the same answer for every column.
    Q_UNUSED(column);
    return std::isfinite(value) && std::fabs(value) < displayformat::kNumberLimit;
}

// Only the wording happens here; the caller has already compared the length with the width. arg()
// binds to the literal before the parts are joined, so a "%1" inside the prefix or the column's
// words stays as it is and cannot swallow the number. Width 40 for ACIKLAMA with the prefix "Satır
// 2: " gives "Satır 2: Açıklama En Fazla 40 Karakter Olabilir".
QString textTooLong(const QString& column, int width, const QString& prefix)
{
    return prefix + columnWords(column) + QStringLiteral(" En Fazla %1 Karakter Olabilir").arg(width);
}

QString amountTooLarge(const QString& column, double value, const QString& prefix)
{
    // The column becomes words at this point, because valueTooLarge() prints its caption
    // unchanged.
    return valueTooLarge(columnWords(column), value, prefix);
}

// The value only decides between the two wordings and is never printed, so 2e13 and 5e15 give the
// same message. It is not tested against the limit here: a caller that passes a fitting amount
// still gets a refusal text, so amountFits() has to be asked first.
QString valueTooLarge(const QString& caption, double value, const QString& prefix)
{
    // NaN and the infinities have no size to compare, so a message about a maximum would mislead;
    // they are called invalid instead.
    if (!std::isfinite(value)) return prefix + caption + QStringLiteral(" Geçersiz");
    // The largest amount kept: 13 nines and the kuruş.
    const QString largest =
        QLocale(QLocale::Turkish, QLocale::Turkey).toString(displayformat::kNumberLimit - 0.01, 'f', 2);
    // Doubles just below this limit lie about 0,002 apart, so taking off 0,01 survives the
    // subtraction and two decimals print it as ",99". The Turkish locale puts points between the
    // thousands and a comma before the kuruş.
    return prefix + caption + QStringLiteral(" En Fazla %1 Olabilir").arg(largest);
}

// The table is built on the first call and only read afterwards. Its keys must be in capitals,
// because the lookup capitalises the name first; a key added in small letters would never be
// found. Several columns may share the same words, as TUTAR and VADELITUTAR both give "Tutar", so
// a caption cannot be turned back into its column.
QString columnWords(const QString& column)
{
    // The columns of the documents, the money rows and the papers, under the
    // words their windows show; a refusal never names a field by its column.
    static const QHash<QString, QString> words = {
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("ACIKLAMA2"), QStringLiteral("Açıklama 2")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARIKODU"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("CARIADRES"), QStringLiteral("Cari Adres")},
        {QStringLiteral("SEVKADRESI"), QStringLiteral("Sevk Adresi")},
        {QStringLiteral("VDAIRESI"), QStringLiteral("Vergi Dairesi")},
        {QStringLiteral("VNO"), QStringLiteral("Vergi No")},
        {QStringLiteral("ILI"), QStringLiteral("İl")},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe")},
        {QStringLiteral("FATURANO"), QStringLiteral("Fatura No")},
        {QStringLiteral("IRSALIYENO"), QStringLiteral("İrsaliye No")},
        {QStringLiteral("SIPARISNO"), QStringLiteral("Sipariş No")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("STOKNO"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("STOKADI"), QStringLiteral("Stok Adı")},
        {QStringLiteral("MALZEMEADI"), QStringLiteral("Malzeme Adı")},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
        {QStringLiteral("MARKA"), QStringLiteral("Marka")},
        {QStringLiteral("MODEL"), QStringLiteral("Model")},
        {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod")},
        {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("Satış Temsilcisi")},
        {QStringLiteral("TAHSILATIYAPAN"), QStringLiteral("Tahsilatı Yapan")},
        {QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı")},
        {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
        {QStringLiteral("BANKA"), QStringLiteral("Banka")},
        {QStringLiteral("SUBE"), QStringLiteral("Şube")},
        {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No")},
        {QStringLiteral("CEKNO"), QStringLiteral("Çek No")},
        {QStringLiteral("SENETNO"), QStringLiteral("Senet No")},
        {QStringLiteral("BORCLUSU"), QStringLiteral("Borçlu")},
        {QStringLiteral("KESIDECI"), QStringLiteral("Keşideci")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("VADELITUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
        {QStringLiteral("BIRIMFIYATI"), QStringLiteral("Birim Fiyatı")},
        {QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar")},
        {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar")},
        {QStringLiteral("KDVTUTARI"), QStringLiteral("KDV Tutarı")},
        {QStringLiteral("MALZEMETUTARI"), QStringLiteral("Malzeme Tutarı")},
        {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam")},
        {QStringLiteral("DOVIZTUTARI"), QStringLiteral("Döviz Tutarı")},
        {QStringLiteral("DOVIZKURU"), QStringLiteral("Döviz Kuru")},
        {QStringLiteral("ALIMVADETARIHI"), QStringLiteral("Alım Vade Tarihi")},
        {QStringLiteral("ALISISKONTOOARANI"), QStringLiteral("Alış İskonto Oranı")},
        {QStringLiteral("BARKODKODU"), QStringLiteral("Barkod Kodu")},
        {QStringLiteral("BIRIMAGIRLIK"), QStringLiteral("Birim Ağırlık")},
        {QStringLiteral("BIRIMCARPANI"), QStringLiteral("Birim Çarpanı")},
        {QStringLiteral("BIRONCEKICEKDURUMU"), QStringLiteral("Bir Önceki Çek Durumu")},
        {QStringLiteral("BIRONCEKICIRO"), QStringLiteral("Bir Önceki Ciro")},
        {QStringLiteral("BIRONCEKISENETDURUMU"), QStringLiteral("Bir Önceki Senet Durumu")},
        {QStringLiteral("BURUTTUTAR"), QStringLiteral("Brüt Tutar")},
        {QStringLiteral("DOVIZLITURAR"), QStringLiteral("Dövizli Tutar")},
        {QStringLiteral("DOVIZLITUTAR"), QStringLiteral("Dövizli Tutar")},
        {QStringLiteral("FATURAAGIRLIGI"), QStringLiteral("Fatura Ağırlığı")},
        {QStringLiteral("FATURABARKODU"), QStringLiteral("Fatura Barkodu")},
        {QStringLiteral("FATURANOSERISI"), QStringLiteral("Fatura No Serisi")},
        {QStringLiteral("FATURAOLUSTUR"), QStringLiteral("Faturalaştır")},
        {QStringLiteral("FIRMAYETKILISI"), QStringLiteral("Firma Yetkilisi")},
        {QStringLiteral("FIRMEMAIL"), QStringLiteral("Firma E-Mail")},
        {QStringLiteral("FKAPANDIMI"), QStringLiteral("Fatura Kapandı mı")},
        {QStringLiteral("FOZELGRUBU"), QStringLiteral("Grup Kodu")},
        {QStringLiteral("IOZELGRUBU"), QStringLiteral("Grup Kodu")},
        {QStringLiteral("SOZELGRUBU"), QStringLiteral("Grup Kodu")},
        {QStringLiteral("FYAZILDI"), QStringLiteral("Fatura Yazıldı")},
        {QStringLiteral("GM"), QStringLiteral("Muhasebe")},
        {QStringLiteral("GMFISNO"), QStringLiteral("Muhasebe Fiş No")},
        {QStringLiteral("IKINCIBIRIM"), QStringLiteral("İkinci Birim")},
        {QStringLiteral("IRSALIYEOLUSTUR"), QStringLiteral("İrsaliye Oluştur")},
        {QStringLiteral("ISTENENISKONTOORANI"), QStringLiteral("İstenen İskonto Oranı")},
        {QStringLiteral("ISTENENKARORANI"), QStringLiteral("İstenen Kar Oranı")},
        {QStringLiteral("KARORANI"), QStringLiteral("Kar Oranı")},
        {QStringLiteral("KARTUTARI"), QStringLiteral("Kar Tutarı")},
        {QStringLiteral("KEFILADI"), QStringLiteral("Kefil Adı")},
        {QStringLiteral("KKKESINTISI"), QStringLiteral("K.Kartı Kesintisi")},
        {QStringLiteral("MUHASEBEKODUISK"), QStringLiteral("Muhasebe Kodu İskonto")},
        {QStringLiteral("NAKITTUTAR"), QStringLiteral("Nakit Tutar")},
        {QStringLiteral("ODEMELERIISLE"), QStringLiteral("Ödemeleri İşle")},
        {QStringLiteral("OLMAMASEBEBI"), QStringLiteral("Olmama Sebebi")},
        {QStringLiteral("ONAYVEREN"), QStringLiteral("Onay Veren")},
        {QStringLiteral("OTV"), QStringLiteral("ÖTV Oranı")},
        {QStringLiteral("OTVTUTARI"), QStringLiteral("ÖTV Tutarı")},
        {QStringLiteral("OZELCARPAN1"), QStringLiteral("Özel Çarpan 1")},
        {QStringLiteral("OZELCARPAN2"), QStringLiteral("Özel Çarpan 2")},
        {QStringLiteral("OZELCARPAN3"), QStringLiteral("Özel Çarpan 3")},
        {QStringLiteral("STOPAJBURUTU"), QStringLiteral("Stopaj Brüt")},
        {QStringLiteral("STOPAJORANI"), QStringLiteral("Stopaj Oranı")},
        {QStringLiteral("STOPAJTUTARI"), QStringLiteral("Stopaj Tutarı")},
        {QStringLiteral("TAKSITADETI"), QStringLiteral("Taksit Adedi")},
        {QStringLiteral("TEMINTARIHI"), QStringLiteral("Temin Tarihi")},
        {QStringLiteral("TEVKIFATORANI"), QStringLiteral("Tevkifat Oranı")},
        {QStringLiteral("TEVKIFATTUTARI"), QStringLiteral("Tevkifat Tutarı")},
        {QStringLiteral("TUTARYAZISI"), QStringLiteral("Tutar Yazısı")},
        {QStringLiteral("URETICI"), QStringLiteral("Üretici")},
        {QStringLiteral("UYARITARIHI"), QStringLiteral("Uyarı Tarihi")},
        {QStringLiteral("UYARIVARMI"), QStringLiteral("Uyarı Var mı")},
    };
    // QString's toUpper() ignores the system language, so "birim" becomes "BIRIM" even on a
    // Turkish machine, where a language-aware conversion would give a dotted capital İ and miss
    // the key.
    const auto it = words.constFind(column.toUpper());
    // A column outside the table still gets a caption: VADETARIHI is not listed, so
    // columnCaption() words it. That call receives the name as the caller spelled it, not the
    // capitalised form used for the lookup.
    return it != words.cend() ? *it : displayformat::columnCaption(column);
}

}  // namespace nor::columns
