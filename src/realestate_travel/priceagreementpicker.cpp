/*
 * Lets the user choose a price agreement and hands back its two prices.
 * priceAgreementPickerDefinition() describes the table, grid and search, and pickPriceAgreement()
 * opens a window on that description, narrowed to one account and one stock. Nothing is written
 * here; the caller puts the prices into its own record.
 */
#include "priceagreementpicker.h"

#include "pickerquery.h"
#include "pickerwindow.h"

namespace nor::realestate {

shell::PickerDefinition priceAgreementPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Cari Bazlı Şartlar Arama");
    d.table = QStringLiteral("CARIBAZLISARTLAR");
    d.keyField = QStringLiteral("KAYITNO");
    // Shared by both price columns, so sales and purchase prices look the same in the grid.
    const QString amount = QStringLiteral("#,###.00");
    d.columns = {
        {QStringLiteral("KAYITNO"), QStringLiteral("K.NO")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("STOKADI"), QStringLiteral("Stok Adı")},
        {QStringLiteral("BASLAMATARIHI"), QStringLiteral("Başlama Tarihi")},
        {QStringLiteral("BITISTARIHI"), QStringLiteral("Bitiş Tarihi")},
        {QStringLiteral("SATISFIYATI1"), QStringLiteral("Satış Fiyatı"), amount},
        {QStringLiteral("SATISPARABIRIMI"), QStringLiteral("Satış P.B")},
        {QStringLiteral("ALISFIYATI1"), QStringLiteral("Alış Fiyatı"), amount},
        {QStringLiteral("ALISPARABIRIMI"), QStringLiteral("Alış P.B")},
    };
    d.searchColumns = {QStringLiteral("CARIUNVAN"), QStringLiteral("CARIKOD"), QStringLiteral("STOKADI"),
                       QStringLiteral("STOKKODU")};
    d.searchColumn = QStringLiteral("CARIUNVAN");
    // gridFields() is asked of the definition itself, so this stays below the filling of the
    // columns.
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::AsTyped;
    d.containsOption = true;
    return d;
}

std::optional<std::pair<double, double>> pickPriceAgreement(shell::Session& session, Messages& messages,
                                                            QWidget* parent, const QString& carikod,
                                                            const QString& stokkodu)
{
    shell::PickerWindow picker(session, messages, priceAgreementPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_caribazlisartlar_ara"));
    // Both limits must be set before pick() runs. They are joined to the definition's own search,
    // and the codes are trimmed so that stray spaces from an entry box do not spoil the equality.
    picker.query().limit(shell::PickerScope::EveryList, QStringLiteral("CARIKOD"), QStringLiteral("="),
                         carikod.trimmed());
    picker.query().limit(shell::PickerScope::EveryList, QStringLiteral("STOKKODU"), QStringLiteral("="),
                         stokkodu.trimmed());
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    // Sales price first, purchase price second, the order HotelPrices::takeAgreement() takes them
    // in. Both are plain doubles, so the compiler would not notice a swap. The currencies are
    // shown in the grid but not returned.
    return std::pair{row->number(QStringLiteral("SATISFIYATI1")), row->number(QStringLiteral("ALISFIYATI1"))};
}

}  // namespace nor::realestate
