#include "columnlimits.h"

#include "displayformat.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace nor::columns {

bool amountFits(const QString& column, double value)
{
    if (!std::isfinite(value)) return false;
    // A ratio is computed from amounts that fit, and may be large when the base is tiny.
    if (column.endsWith(QLatin1String("ORANI"))) return true;
    return std::fabs(value) < displayformat::kNumberLimit;
}

QString textTooLong(const QString& column, int width, const QString& prefix)
{
    return prefix + columnWords(column) + QStringLiteral(" En Fazla %1 Karakter Olabilir").arg(width);
}

QString amountTooLarge(const QString& column, double value, const QString& prefix)
{
    if (!std::isfinite(value)) return prefix + columnWords(column) + QStringLiteral(" Geçersiz");
    // The largest amount kept: 13 nines and the kuruş.
    const QString largest =
        QLocale(QLocale::Turkish, QLocale::Turkey).toString(displayformat::kNumberLimit - 0.01, 'f', 2);
    return prefix + columnWords(column) + QStringLiteral(" En Fazla %1 Olabilir").arg(largest);
}

QString columnWords(const QString& column)
{
    // The columns the document and money windows show under their own words.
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
    };
    const auto it = words.constFind(column.toUpper());
    return it != words.cend() ? *it : displayformat::columnCaption(column);
}

}  // namespace nor::columns
