/*
 * Holds the account card window's settings as a list of texts addressed by position, counted from
 * 1, and turns some of them into usable values. The definitions give the positions their label and
 * shipped value; loading reads a company's stored values and passes them to the constructor, which
 * fills up a short list. The accessors for currency, sorting and start number all read through
 * value(), so a missing setting reaches them as an empty text and each applies its own fallback.
 */
#include "accountcardparameters.h"

#include "accountcard.h"

namespace nor::accounts {

// Stored values are looked up under this key; with another one, the values already saved would no
// longer be found.
const QString AccountCardParameters::kWindowKey = QStringLiteral("cari");

const QList<shell::ParameterDef>& AccountCardParameters::definitions()
{
    // A row's place is its position: "İlk Bugünün Kayıtlarını Get" is the 40th row and parameter
    // 40. Inserting or moving a row would renumber those after it, while stored values and the
    // position constants keep the old numbers. The label cannot identify a row, since three rows
    // share one.
    static const QList<shell::ParameterDef> defs = {
        {QStringLiteral("Siparis kabul"), QStringLiteral("1"), {}},
        {QStringLiteral("Sozlesme"), QStringLiteral("0"), {}},
        {QStringLiteral("Ekran max 0-1"), QStringLiteral("1"), {}},
        {QStringLiteral("Özelkod1 adı"), QStringLiteral("Özelkod1 Adı"), {}},
        // Rows 5 and 6 keep the first row's label although they caption the
        // second and third special codes: existing databases carry them so.
        {QStringLiteral("Özelkod1 adı"), QStringLiteral("Özelkod1 Adı"), {}},
        {QStringLiteral("Özelkod1 adı"), QStringLiteral("Özelkod1 Adı"), {}},
        {QStringLiteral("Unvan adı"), QStringLiteral("Ek Ünvan"), {}},
        {QStringLiteral("İl adı"), QStringLiteral("İSTANBUL"), {}},
        {QStringLiteral("İl tel alan kodu"), QStringLiteral("212"), {}},
        {QStringLiteral("Müsteri tipi"), {}, {}},
        {QStringLiteral("Cari kod adı"), QStringLiteral("Carı Kod"), {}},
        {QStringLiteral("Firma ünvan adı"), QStringLiteral("Ünvan"), {}},
        {QStringLiteral("Yetkili 1 Adı"), QStringLiteral("Yetkili 1"), {}},
        {QStringLiteral("İlgili Kişi Adı"), QStringLiteral("İlgili"), {}},
        {QStringLiteral("Müşteri Tipi Adı"), QStringLiteral("Müşteri Tipi"), {}},
        {QStringLiteral("Cari Kod Başlangıc Sayısı"), QStringLiteral("0"), {}},
        {QStringLiteral("Diğer şirket kodu"), QStringLiteral("0"), {}},
        {QStringLiteral("Diğer şirkete cari kart atm"), QStringLiteral("0"), {}},
        {QStringLiteral("Kaynak şirket kodu"), {}, {}},
        {QStringLiteral("Kullanılan ParaBirimi"), QStringLiteral("TL"), {}},
        {QStringLiteral("Muhasebe Kodu Kontrol"), QStringLiteral("H"), {}},
        {QStringLiteral("İskonto Oranı"), QStringLiteral("0"), {}},
        {QStringLiteral("Kar Oranı"), QStringLiteral("0"), {}},
        {QStringLiteral("Hesap para birimi"), QStringLiteral("TL"), {}},
        {QStringLiteral("Kdv Oranı"), QStringLiteral("18"), {}},
        {QStringLiteral("Ödeme Şekli"), QStringLiteral("ACIK"), {}},
        {QStringLiteral("Fatura Şekli"), QStringLiteral("ACIK"), {}},
        {QStringLiteral("Vade Gün Sayısı"), QStringLiteral("0"), {}},
        {QStringLiteral("Otomatik Stok Kodu"), {}, {}},
        {QStringLiteral("Satış Fiyat Türü"), QStringLiteral("SATISFIYATI1"), {}},
        {QStringLiteral("Alış Fiyat Türü"), QStringLiteral("ALISFIYATI1"), {}},
        {QStringLiteral("İlgili Otomatik Metin"), {}, {}},
        {QStringLiteral("Kara Liste Kontrolu"), QStringLiteral("H"), {}},
        {QStringLiteral("İş Programı Uyarı Sistemi"), QStringLiteral("H"), {}},
        {QStringLiteral("Otomatik cari kod ver"), QStringLiteral("H"), {}},
        {QStringLiteral("Otomatik muh.kodu alici"), {}, QStringLiteral("120.01.001 gibi")},
        {QStringLiteral("Otomatik muh.kodu satici"), {}, QStringLiteral("320.01.001 gibi")},
        {QStringLiteral("Muhasebe kodu boşsa uyar"), QStringLiteral("H"), {}},
        {QStringLiteral("Cari Resmini Oto.Getir"), QStringLiteral("H"), {}},
        {QStringLiteral("İlk Bugünün Kayıtlarını Get"), QStringLiteral("H"), {}},
        {QStringLiteral("CariKodu kayit adetinden ver"), QStringLiteral("H"), {}},
        {QStringLiteral("Cari Tablo Sıralama"), QStringLiteral("Firma_kodu"), {}},
        {QStringLiteral("Kayıtları Sondan Başla"), QStringLiteral("E"), {}},
        {QStringLiteral("Oto Bakiye Güncelle"), QStringLiteral("H"), {}},
        {QStringLiteral("C.Hareketi Göster"), QStringLiteral("H"), {}},
        {QStringLiteral("Personeli Gizle"), QStringLiteral("H"), {}},
        {QStringLiteral("Tablo Ayarlarını Kapat"), QStringLiteral("H"), {}},
    };
    return defs;
}

AccountCardParameters AccountCardParameters::load(Database& db, Transaction& tr, const QString& company)
{
    shell::WindowParameters stored(db, tr);
    AccountCardParameters params(stored.load(kWindowKey, kCount, {}, company));
    // A database whose card parameters were never loaded numbers as the shipped
    // "0" says: no code is proposed. Read literally, the missing row would count
    // as a start number and every first card would get "1" in its code box.
    if (!stored.hasRows(kWindowKey, company))
        params.setValue(kCodeStart, definitions().at(kCodeStart - 1).defaultValue);
    return params;
}

// Padding gives positions 1 to kCount an entry, so setValue() can reach them even when the list
// came in short. Extra entries of a longer list are kept.
AccountCardParameters::AccountCardParameters(QStringList values) : m_values(std::move(values))
{
    while (m_values.size() < kCount) m_values << QString();
}

QString AccountCardParameters::value(int position) const
{
    // Position 1 is list index 0. A position outside the list gives an empty text, which the
    // caller cannot tell from a setting that is stored empty.
    return position >= 1 && position <= m_values.size() ? m_values.at(position - 1) : QString();
}

// Changes this object only and writes nothing to the database. A position outside the list is
// ignored without a message.
void AccountCardParameters::setValue(int position, const QString& value)
{
    if (position >= 1 && position <= m_values.size()) m_values[position - 1] = value;
}

QString AccountCardParameters::defaultCurrency() const
{
    // A value of blanks counts as unset and falls back to "TL", the same currency as the shipped
    // value.
    const QString v = value(kDefaultCurrency).trimmed();
    return v.isEmpty() ? QStringLiteral("TL") : v;
}

// Returns the text after "order by", without those words. The shipped values "Firma_kodu" and "E"
// give "firma_kodu desc"; with "H" as the second value it is "firma_kodu", ascending.
QString AccountCardParameters::orderBy() const
{
    // The sort column is an identifier: only a column of the card is taken.
    const columns::TableColumn* c = accountCards().column(value(kSortColumn));
    // A null result means the stored name is no column of the card, so the key column is used
    // instead of the stored text.
    QString order = c ? c->name.toLower() : QStringLiteral("firma_kodu");
    const QString desc = value(kSortDescending);
    // An empty setting sorts descending, like the shipped "E". The comparison is exact, so a small
    // "e" sorts ascending.
    if (desc.isEmpty() || desc == QLatin1String("E")) order += QStringLiteral(" desc");
    return order;
}

// Keeps "no number set" apart from "not a number": an empty text and "0" both give 0, "250" gives
// 250, and "A100" or a number too large for an int gives nullopt. Callers must test the optional
// before using it.
std::optional<int> AccountCardParameters::codeStartNumber() const
{
    const QString v = value(kCodeStart).trimmed();
    if (v.isEmpty()) return 0;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace nor::accounts
