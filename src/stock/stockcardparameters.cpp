/*
 * Holds the stock card window's parameters as a list of texts addressed by 1-based position, and
 * turns some of them into ready answers such as the sort order, the price format or a ledger
 * column. Loading fills the list for one company, and the accessors read it through value(), which
 * gives an empty text for a missing position. Parameters that end up as column names are checked
 * against known columns first, so free text never reaches a statement through them.
 */
#include "stockcardparameters.h"

#include "stockcard.h"

namespace nor::stock {
namespace {

// Ledger number columns `KALAN2MIKTAR` may sum (parameter 44).
const QStringList kLedgerNumberColumns = {
    QStringLiteral("OZELCARPAN1"), QStringLiteral("OZELCARPAN2"),   QStringLiteral("OZELCARPAN3"),
    QStringLiteral("OZELTOPLAM"),  QStringLiteral("MIKTAR2"),       QStringLiteral("BIRIMAGIRLIK"),
    QStringLiteral("GIRISMIKTAR"), QStringLiteral("CIKISMIKTAR"),   QStringLiteral("TUTAR"),
    QStringLiteral("GIRISTUTAR"),  QStringLiteral("CIKISTUTAR"),    QStringLiteral("KDVTUTARI"),
    QStringLiteral("OTVTUTARI"),   QStringLiteral("ISKONTOTUTARI"),
};

}  // namespace

const QString StockCardParameters::kWindowKey = QStringLiteral("stok");

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid.
const QList<shell::ParameterDef>& StockCardParameters::definitions()
{
    // An entry's place is its position number: "Kalan Miktar Hesap Alanı" is the 44th entry and so
    // parameter 44. Inserting or moving an entry would shift the meaning of each later position,
    // so new ones belong at the end. Names are no usable key, as "Özel kod 1" (11) and "Özel Kod
    // 1" (19) differ only in case.
    static const QList<shell::ParameterDef> defs = {
        {QStringLiteral("Ekran max"), QStringLiteral("E"), {}},
        {QStringLiteral("parabirimi"), QStringLiteral("TL"), {}},
        {QStringLiteral("Birim"), QStringLiteral("Adet"), {}},
        {QStringLiteral("Kdv orani"), QStringLiteral("18"), {}},
        {QStringLiteral("ikincibirim"), QStringLiteral("Adet"), {}},
        {QStringLiteral("birimcarpani"), QStringLiteral("1"), {}},
        {QStringLiteral("depolamayeri"), {}, {}},
        {QStringLiteral("ambalaş şekli"), {}, {}},
        {QStringLiteral("Max miktar"), QStringLiteral("0"), {}},
        {QStringLiteral("Min miktar"), QStringLiteral("0"), {}},
        {QStringLiteral("Özel kod 1"), {}, QStringLiteral("otomatik değer verebilirsiniz")},
        {QStringLiteral("Diğer şirkete cari kart atm"), QStringLiteral("0"), {}},
        {QStringLiteral("diğer şirket kodu"), QStringLiteral("0"), {}},
        {QStringLiteral("Kaynak şirket kodu"), {}, {}},
        {QStringLiteral("Fiyat formatı"), QStringLiteral("#,##0.00##"), {}},
        {QStringLiteral("Muhasebe Kodu Kontrol"), QStringLiteral("H"), {}},
        {QStringLiteral("Stok Arama İçindeki kelime"), QStringLiteral("H"), {}},
        {QStringLiteral("Kodno"), QStringLiteral("Stok Özel Kodu"), {}},
        {QStringLiteral("Özel Kod 1"), QStringLiteral("Özel Kod 1"), {}},
        {QStringLiteral("Özel Kod 2"), QStringLiteral("Özel Kod 2"), {}},
        {QStringLiteral("Depoya Göre Kalan Durum"), QStringLiteral("H"), {}},
        {QStringLiteral("İş Programı Uyarı Sistemi"), QStringLiteral("H"), {}},
        {QStringLiteral("Marka"), QStringLiteral("Marka"), {}},
        {QStringLiteral("Grup Kodu"), QStringLiteral("Grup Kodu"), {}},
        {QStringLiteral("Model"), QStringLiteral("Model"), {}},
        {QStringLiteral("Renk"), QStringLiteral("Renk"), {}},
        {QStringLiteral("Üretici"), QStringLiteral("Üretici"), {}},
        {QStringLiteral("Acıklama"), QStringLiteral("Acıklama"), {}},
        {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Kodu"), {}},
        {QStringLiteral("Stok Adı"), QStringLiteral("Stok Adı"), {}},
        {QStringLiteral("Stok Türü"), QStringLiteral("Stok Türü"), {}},
        {QStringLiteral("Stok Sıralama"), QStringLiteral("kayit_no"), {}},
        {QStringLiteral("Net Tutarları Öne Al"), QStringLiteral("H"), {}},
        {QStringLiteral("Kayıtlara Sondan Başla"), QStringLiteral("E"), {}},
        {QStringLiteral("Otomatik Stok Kodu Ver"), QStringLiteral("H"), {}},
        {QStringLiteral("Alış Stok. Muh.Kodu"), {}, {}},
        {QStringLiteral("Alış Stok. Kdv.Kodu"), {}, {}},
        {QStringLiteral("Satış Stok. Muh.Kodu"), {}, {}},
        {QStringLiteral("Satış Stok. Kdv.Kodu"), {}, {}},
        {QStringLiteral("Satış Fiyatı 1 Zorunlu"), QStringLiteral("H"), {}},
        {QStringLiteral("Alış Fiyatı 1 Zorunlu"), QStringLiteral("H"), {}},
        {QStringLiteral("Barkod Kodu Zorunlu"), QStringLiteral("H"), {}},
        {QStringLiteral("S.Hareket Tablosunu Kapat"), QStringLiteral("H"), {}},
        {QStringLiteral("Kalan Miktar Hesap Alanı"), QStringLiteral("Ozelcarpan1"), {}},
        {QStringLiteral("Kalan Miktar Hesapla"), QStringLiteral("H"), {}},
        {QStringLiteral("Aynı Barkodkodu Uyarısı "), QStringLiteral("H"), {}},
        {QStringLiteral("Giriş-Çıkış Aynı Tabloda "), QStringLiteral("H"), {}},
    };
    return defs;
}

QSet<int> StockCardParameters::longPositions()
{
    return {kSpecialCode1};
}

StockCardParameters StockCardParameters::load(Database& db, Transaction& tr, const QString& company)
{
    return StockCardParameters(shell::WindowParameters(db, tr).load(kWindowKey, kCount, longPositions(), company));
}

StockCardParameters::StockCardParameters(QStringList values) : m_values(std::move(values)) {}

QString StockCardParameters::value(int position) const
{
    // Position 1 reads index 0. The upper bound is the actual list size, not kCount, because the
    // list may be shorter than the definitions.
    return position >= 1 && position <= m_values.size() ? m_values.at(position - 1) : QString();
}

void StockCardParameters::setValue(int position, const QString& value)
{
    // Positions outside 1 to kCount are ignored. A short list is first padded with empty texts:
    // with three values and position 6, three blanks are added and index 5 is then set. Only the
    // list in memory changes.
    if (position < 1 || position > kCount) return;
    while (m_values.size() < position) m_values << QString();
    m_values[position - 1] = value;
}

bool StockCardParameters::openMaximised() const
{
    // Both "E" and "1" count as yes; the comparison is exact, so a lower-case "e" does not.
    return value(kMaximised) == QLatin1String("E") || value(kMaximised) == QLatin1String("1");
}

QString StockCardParameters::priceFormat() const
{
    return isSet(kPriceFormat) ? value(kPriceFormat) : QStringLiteral("#,##0.00");
}

QString StockCardParameters::orderBy() const
{
    // Only a column of the card may become the list's order.
    QString column = stockCards().known(value(kSortColumn));
    // An unknown or empty column falls back to the record number, so the order clause is never
    // left without a column. A column name cannot be bound as a parameter, which is why it has to
    // pass the card's own column list before it is joined into the text.
    if (column.isEmpty()) column = stokcol::kKayitNo;
    const QString direction = value(kSortDescending);
    // An unset direction counts as "E", newest record first under the default column; any other
    // text, such as "H", sorts ascending.
    const bool descending = direction.isEmpty() || direction == QLatin1String("E");
    return QStringLiteral("stok.") + column + (descending ? QStringLiteral(" desc") : QString());
}

// An empty result means that no second remaining quantity is to be summed, either because its
// switch is off or because the column is not in the allowed list.
QString StockCardParameters::secondRemainingColumn() const
{
    if (!isE(kSecondRemaining)) return {};
    const QString wanted = value(kSecondRemainingColumn).trimmed().toUpper();
    return kLedgerNumberColumns.contains(wanted) ? wanted : QString();
}

QString StockCardParameters::captionColumn(int position)
{
    // The order follows the definitions from "Kodno" to "Stok Türü". The two blanks hold the
    // places of "Depoya Göre Kalan Durum" and "İş Programı Uyarı Sistemi", which caption no
    // column; without them MARKA and all later columns would slip by two.
    static const QStringList columns = {
        QStringLiteral("KODNO"),
        QStringLiteral("OZELKOD1"),
        QStringLiteral("OZELKOD2"),
        QString(),
        QString(),
        QStringLiteral("MARKA"),
        QStringLiteral("GRUPKODU"),
        QStringLiteral("MODEL"),
        QStringLiteral("RENK"),
        QStringLiteral("URETICI"),
        QStringLiteral("ACIKLAMA"),
        QStringLiteral("STOKNO"),
        QStringLiteral("MALZEMEADI"),
        QStringLiteral("STOKTURU"),
    };
    const int i = position - kFirstCaption;
    // Positions before the first caption or past the last give an empty name, the same answer as
    // the two blanks, so callers need a single check.
    return i >= 0 && i < columns.size() ? columns.at(i) : QString();
}

}  // namespace nor::stock
