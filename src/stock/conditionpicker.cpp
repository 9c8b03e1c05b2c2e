/*
 * Describes the list from which a condition row is picked and runs it. The definition goes into
 * the picker window, the request's account and stock are then set as limits on that window's
 * query, and pick() comes last so that the first list is already limited.
 */
#include "conditionpicker.h"

#include "customerconditions.h"
#include "pickerwindow.h"

namespace nor::stock {

shell::PickerDefinition conditionPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("LO");
    d.table = QStringLiteral("CARIBAZLISARTLAR");
    d.keyField = QStringLiteral("KAYITNO");
    // The columns come from the table's own description, so one added there shows up here too; the
    // company code is left out of the grid.
    for (const TableColumn& c : conditionRecords().columns())
        if (c.name != QLatin1String("SIRKETKODU")) d.columns.append({c.name, c.caption});
    // "Aciklama", "Ozelkod" and "Stokadi" are no columns of the table and search nothing.
    d.searchColumns = {QStringLiteral("Carikod"), QStringLiteral("Cariunvan"), QStringLiteral("Stokkodu"),
                       QStringLiteral("Kayitno"), QStringLiteral("Aciklama"),  QStringLiteral("Ozelkod"),
                       QStringLiteral("Stokadi"), QStringLiteral("marka"),     QStringLiteral("uretici"),
                       QStringLiteral("grupkodu")};
    d.searchColumn = QStringLiteral("Cariunvan");
    // This asks the definition itself, so it stays after the loop that fills the columns.
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("CARIBAZLISARTLAR.KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.size = {900, 520};
    return d;
}

void applyConditionRequest(shell::PickerQuery& query, const ConditionPickRequest& request)
{
    // Both limits are added even for a default request, whose codes are empty.
    query.limit(shell::PickerScope::FirstList, QStringLiteral("CARIKOD"), QStringLiteral("="), request.carikod);
    query.limit(shell::PickerScope::FirstList, QStringLiteral("STOKKODU"), QStringLiteral("="), request.stokkodu);
}

std::optional<shell::PickedRow> pickCondition(shell::Session& session, Messages& messages, QWidget* parent,
                                              const ConditionPickRequest& request)
{
    shell::PickerWindow picker(session, messages, conditionPickerDefinition(), parent);
    applyConditionRequest(picker.query(), request);
    return picker.pick();
}

}  // namespace nor::stock
