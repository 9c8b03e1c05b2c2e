/*
 * Describes a search window over the stock ledger and turns the row chosen in it into a small
 * result for the caller. pickStockMovement runs the whole path: it builds the definition, opens a
 * window on it, applies the account limit to the window's query, shows it and converts the row.
 * The definition, the limit and the conversion are separate functions, so each can be used without
 * showing a window.
 */
#include "stockmovementpicker.h"

#include "pickerwindow.h"

namespace nor::stock {

shell::PickerDefinition stockMovementPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Stok Hareketi Ara");
    d.table = QStringLiteral("STOKHAREKETI");
    d.keyField = QStringLiteral("KAYIT_NO");
    const QString amount = QStringLiteral("#,###.00");
    // Only prices and amounts get the number pattern; quantities and the discount rate have none.
    // The list is filled before gridFields() is called further down, and that order has to stay.
    d.columns = {
        {QStringLiteral("STOKNO"), QStringLiteral("Stok Kod")},
        {QStringLiteral("MALZEMEADI"), QStringLiteral("Malzeme Adı")},
        {QStringLiteral("CARIKODU"), QStringLiteral("C.Kod")},
        {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak no")},
        {QStringLiteral("ISLEMCINSI"), QStringLiteral("İsl. Cinsi")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İsl.Türü")},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İsl.Tarihi")},
        {QStringLiteral("GIRISMIKTAR"), QStringLiteral("G.miktar")},
        {QStringLiteral("GIRISIBIRIMFIYAT"), QStringLiteral("G.B.Fiyat"), amount},
        {QStringLiteral("CIKISMIKTAR"), QStringLiteral("C.miktar")},
        {QStringLiteral("CIKISBIRIMFIYAT"), QStringLiteral("C.B.Fiyat"), amount},
        {QStringLiteral("GIRISTUTAR"), QStringLiteral("G.Tutar"), amount},
        {QStringLiteral("CIKISTUTAR"), QStringLiteral("C.Tutar"), amount},
        {QStringLiteral("MARKA"), QStringLiteral("Marka")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), amount},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("ISKONTOORANI"), QStringLiteral("İsk %")},
    };
    // Names of the box that are no ledger column ("Miktar", "Birim",
    // "Kayitno", "İkincibirim") search nothing.
    d.searchColumns = {
        QStringLiteral("Stokno"),        QStringLiteral("Malzemeadi"),      QStringLiteral("Marka"),
        QStringLiteral("Grupkodu"),      QStringLiteral("Uretici"),         QStringLiteral("Ozelalan"),
        QStringLiteral("Carikodu"),      QStringLiteral("Firmaadi"),        QStringLiteral("Evrakno"),
        QStringLiteral("Islemtarihi"),   QStringLiteral("Islemturu"),       QStringLiteral("Islemcinsi"),
        QStringLiteral("Miktar"),        QStringLiteral("GirisBirimfiyat"), QStringLiteral("CikisBirimfiyat"),
        QStringLiteral("Giristutar"),    QStringLiteral("Cikistutar"),      QStringLiteral("Girismiktar"),
        QStringLiteral("Cikismiktar"),   QStringLiteral("Birim"),           QStringLiteral("Iskontoorani"),
        QStringLiteral("Iskontotutari"), QStringLiteral("Kdvorani"),        QStringLiteral("Kdvtutari"),
        QStringLiteral("Tutar"),         QStringLiteral("Dovizkuru"),       QStringLiteral("İkincibirim"),
        QStringLiteral("Birimcarpani"),  QStringLiteral("Miktar2"),         QStringLiteral("Kayitno"),
    };
    // One of the names in searchColumns above, spelled the same way.
    d.searchColumn = QStringLiteral("Malzemeadi");
    // A header click searches its column too.
    d.moreSearchable = d.gridFields();
    // Ledger columns that can order the list although the grid has no column for them.
    d.moreSortable = {
        QStringLiteral("GRUPKODU"),     QStringLiteral("URETICI"),         QStringLiteral("OZELALAN"),
        QStringLiteral("IKINCIBIRIM"),  QStringLiteral("STOKHAREKETKODU"), QStringLiteral("ISKONTOTUTARI"),
        QStringLiteral("KDVORANI"),     QStringLiteral("KDVTUTARI"),       QStringLiteral("DOVIZKURU"),
        QStringLiteral("BIRIMCARPANI"), QStringLiteral("MIKTAR2"),         QStringLiteral("KAYIT_NO")};
    d.searchOrderedByColumn = true;
    d.folding = shell::PickerFolding::AsTyped;
    return d;
}

void applyStockMovementRequest(shell::PickerQuery& query, const StockMovementPickRequest& request)
{
    // The limit belongs to the FirstList scope, so a later search or sort is not held to the
    // account. carikodu is passed on as it is, an empty one included.
    query.limit(shell::PickerScope::FirstList, QStringLiteral("CARIKODU"), QStringLiteral("="), request.carikodu);
}

StockMovementPick stockMovementPick(const shell::PickedRow& row)
{
    // The values follow the field order of StockMovementPick, so a field moved there has to move
    // here too. Only ISLEMCINSI is trimmed; the whole row goes along for callers that need another
    // column.
    return {row.integer(QStringLiteral("KAYIT_NO")), row.text(QStringLiteral("CARIKODU")),
            row.text(QStringLiteral("STOKHAREKETKODU")), row.text(QStringLiteral("ISLEMCINSI")).trimmed(), row};
}

std::optional<StockMovementPick> pickStockMovement(shell::Session& session, Messages& messages, QWidget* parent,
                                                   const StockMovementPickRequest& request)
{
    shell::PickerWindow picker(session, messages, stockMovementPickerDefinition(), parent);
    // The limit has to be in place before pick() shows the window, or the first list would cover
    // every account.
    applyStockMovementRequest(picker.query(), request);
    const std::optional<shell::PickedRow> row = picker.pick();
    // No row means that nothing was chosen; the caller gets nullopt and not an empty movement.
    if (!row) return std::nullopt;
    return stockMovementPick(*row);
}

}  // namespace nor::stock
