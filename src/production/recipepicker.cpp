/*
 * Describes the recipe search window and runs it. recipePickerDefinition sets the table, the grid
 * and the search rules, and pickRecipe opens a picker with that definition and turns the chosen
 * row into a recipe key. Nothing is kept between two calls, since the definition is built anew
 * each time.
 */
#include "recipepicker.h"

#include "pickerwindow.h"

namespace nor::production {

shell::PickerDefinition recipePickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Recete Arama");
    d.table = QStringLiteral("URUNRECETESI");
    // The value of this column comes back as the picked row's key, which is the key
    // RecipeBook::recipe reads by.
    d.keyField = QStringLiteral("KAYITNO");
    // Unit price and amounts show four decimals, the quantity two.
    const QString amount = QStringLiteral("#,###.0000");
    d.columns = {
        {QStringLiteral("RECETENO"), QStringLiteral("RECETE NO")},
        {QStringLiteral("RECETEADI"), QStringLiteral("RECETE ADI")},
        {QStringLiteral("URUNKODU"), QStringLiteral("URUN KODU")},
        {QStringLiteral("URUNADI"), QStringLiteral("URUN ADI")},
        {QStringLiteral("MIKTAR"), QStringLiteral("MIKTAR"), QStringLiteral("#,###.00")},
        {QStringLiteral("BIRIM"), QStringLiteral("BIRIM")},
        {QStringLiteral("MALZEMEBIRIMFIYAT"), QStringLiteral("BIRIM FIYAT"), amount},
        {QStringLiteral("RECETETUTARI"), QStringLiteral("RECETE TUTARI"), amount},
        {QStringLiteral("GIDERTOPLAMI"), QStringLiteral("GIDER TOPLAMI"), amount},
        {QStringLiteral("URUNTURU"), QStringLiteral("URUN TURU")},
        {QStringLiteral("URETIMASAMASI"), QStringLiteral("URETIM ASAMASI")},
        {QStringLiteral("MARKA"), QStringLiteral("MARKA")},
        {QStringLiteral("GRUPKODU"), QStringLiteral("GRUP KODU")},
        {QStringLiteral("KDV"), QStringLiteral("KDV")},
        {QStringLiteral("MALZEMETUTAR"), QStringLiteral("MALZEME TUTAR"), amount},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("PARA BIRIMI")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA")},
    };
    d.searchColumns = {QStringLiteral("RECETEADI"), QStringLiteral("RECETENO"), QStringLiteral("URUNKODU"),
                       QStringLiteral("URUNADI"),   QStringLiteral("URUNTURU"), QStringLiteral("URETIMASAMASI"),
                       QStringLiteral("MARKA"),     QStringLiteral("GRUPKODU")};
    // The search starts on the recipe name, which is also among the searchColumns above.
    d.searchColumn = QStringLiteral("RECETEADI");
    // Must come after d.columns is filled, because the fields are taken from the definition
    // itself.
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    // A typed text finds names stored in any letter case.
    d.folding = shell::PickerFolding::CaseAttempts;
    // The same rights name as the recipe window is registered with.
    d.rightsModule = QStringLiteral("urunrecetesi");
    return d;
}

std::optional<qint64> pickRecipe(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, recipePickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_receteara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    // When no row was picked the caller gets nullopt, not a key of 0, and should leave its current
    // recipe as it is.
    if (!row) return std::nullopt;
    return row->key.toLongLong();
}

}  // namespace nor::production
