/*
 * Keeps the quick-sale window's parameters as lists of text and turns single rows into rates,
 * names and captions. Rows count from 1 and list indexes from 0, so reads subtract one, and the
 * order of definitions() ties a row number to its meaning. load() fills the lists from the
 * database and defaults() from the seeds; the rate getters supply a fallback for a row that holds
 * no number.
 */
#include "quicksaleparameters.h"

#include <QSet>

#include <optional>

namespace nor::invoicing {
namespace {

// A decimal comma counts as a point: "18,5" becomes "18.5" and gives 18.5. Empty text gives
// nullopt like any other text that is no number, so each caller picks its own fallback.
std::optional<double> numberOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QSet<int> buttonRows()
{
    QSet<int> rows;
    for (int n = 0; n < QuickSaleParameters::kButtons; ++n) rows.insert(QuickSaleParameters::kFirstButtonRow + n);
    return rows;
}

}  // namespace

const QString QuickSaleParameters::kWindowKey = QStringLiteral("hizlisatis");

QList<shell::ParameterDef> QuickSaleParameters::definitions()
{
    // The position in this list is the row number, so a new entry belongs at the end: one put in
    // between would shift the rows the getters read.
    QList<shell::ParameterDef> d{
        {QStringLiteral("Max iskonto orani"), QStringLiteral("100"), {}},          // 1
        {QStringLiteral("Kdv Oranı"), QStringLiteral("18"), {}},                   // 2
        {QStringLiteral("iskonto orani"), QStringLiteral("0"), {}},                // 3
        {QStringLiteral("Acik-kapali"), QStringLiteral("Kapalı"), {}},             // 4
        {QStringLiteral("fatura türü"), QStringLiteral("SATIŞ FATURASI"), {}},     // 5
        {QStringLiteral("Kdvsız satiş durumu"), QStringLiteral("H"), {}},          // 6
        {QStringLiteral("Otomatik Cari Kod"), {}, {}},                             // 7
        {QStringLiteral("Fatura Aramayı Göster"), QStringLiteral("E"), {}},        // 8
        {QStringLiteral("farura dizaynı"), QStringLiteral("fatura.frf"), {}},      // 9
        {QStringLiteral("kaydet ve otomatik yeni kay"), QStringLiteral("E"), {}},  // 10
        {QStringLiteral("Cari kod aramayı göster"), QStringLiteral("E"), {}},      // 11
        {QStringLiteral("Stok Kodu Boş Uyarısı"), QStringLiteral("E"), {}},        // 12
        {QStringLiteral("ParaÜstü Hesapla"), QStringLiteral("E"), {}},             // 13
        {QStringLiteral("Aynı Üründe Miktar Artır"), QStringLiteral("H"), {}},     // 14
        {QStringLiteral("Kdvlı satışta Oto.Kdv %"), QStringLiteral("18"), {}},     // 15
        {QStringLiteral("Fiyat Değiştiremesin"), QStringLiteral("H"), {}},         // 16
        {QStringLiteral("Hızlı Ürün Girme Ac"), QStringLiteral("H"), {}},          // 17
    };
    for (int n = 1; n <= kButtons; ++n)  // 18-27
        d << shell::ParameterDef{
            QStringLiteral("Hızlı Stok") + QString::number(n), {}, QStringLiteral("Stok") + QString::number(n)};
    d << shell::ParameterDef{QStringLiteral("Aynı Fatura No Kontrolü"), QStringLiteral("H"), {}}  // 28
      << shell::ParameterDef{QStringLiteral("Ekranı Büyük Aç"), QStringLiteral("H"), {}};         // 29
    // 17 fixed rows, 10 button rows and these 2 make 29, which has to equal kCount.
    return d;
}

QuickSaleParameters QuickSaleParameters::load(Database& db, Transaction& tr)
{
    shell::WindowParameters rows(db, tr);
    QuickSaleParameters p;
    p.values = rows.load(kWindowKey, kCount);
    // The second read names rows 18 to 27, whose captions are then taken from index 17 onwards.
    const QStringList withCaptions = rows.load(kWindowKey, kCount, buttonRows());
    for (int n = 0; n < kButtons; ++n) p.captions << withCaptions.value(kFirstButtonRow - 1 + n);
    return p;
}

QuickSaleParameters QuickSaleParameters::defaults()
{
    QuickSaleParameters p;
    for (const shell::ParameterDef& d : definitions()) p.values << d.defaultValue;
    for (int n = 0; n < kButtons; ++n) p.captions << definitions().at(kFirstButtonRow - 1 + n).hint;
    return p;
}

// A row beyond the list gives an empty text.
QString QuickSaleParameters::value(int row) const
{
    return values.value(row - 1);
}

// Fills the gap with empty rows: setting row 5 in a list of two appends three first. The row must
// be at least 1.
void QuickSaleParameters::set(int row, const QString& text)
{
    while (values.size() < row) values << QString();
    values[row - 1] = text;
}

double QuickSaleParameters::maxDiscount() const
{
    return numberOf(value(1)).value_or(100.0);
}

double QuickSaleParameters::headerVat() const
{
    return numberOf(value(2)).value_or(0.0);
}

double QuickSaleParameters::headerDiscount() const
{
    return numberOf(value(3)).value_or(0.0);
}

QString QuickSaleParameters::layout() const
{
    const QString name = value(9).trimmed();
    return name.isEmpty() ? QStringLiteral("fatura.frf") : name;
}

double QuickSaleParameters::defaultLineVat() const
{
    return numberOf(value(15)).value_or(18.0);
}

QString QuickSaleParameters::buttonCaption(int n) const
{
    return captions.value(n - 1);
}

}  // namespace nor::invoicing
