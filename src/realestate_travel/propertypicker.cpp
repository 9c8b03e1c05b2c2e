/*
 * Lets the user choose a real-estate record and returns its key. The grid is built from
 * RealEstateBook::records(), so captions, types and the order of the later columns come from the
 * table's one description, and a column added there appears here without a change. pickProperty()
 * opens the window on that definition and reads the key from the chosen row.
 */
#include "propertypicker.h"

#include "pickerwindow.h"
#include "realestatebook.h"

namespace nor::realestate {

shell::PickerDefinition propertyPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Emlak Ara");
    d.table = QStringLiteral("EMLAKLAR");
    d.keyField = QStringLiteral("KAYITNO");
    // The columns a caller describes a listing by first, then every other one in the table's order.
    const QStringList first = {QStringLiteral("KAYITNO"),        QStringLiteral("EMLAKKODU"),
                               QStringLiteral("EMLAKADI"),       QStringLiteral("EMLAKTURU"),
                               QStringLiteral("SATANCARIUNVAN"), QStringLiteral("ALANCARIUNVAN"),
                               QStringLiteral("EMLAKDURUMU"),    QStringLiteral("EMLAKISLEMTURU"),
                               QStringLiteral("KAYITTURU"),      QStringLiteral("KAYITTARIHI"),
                               QStringLiteral("APARTMANADI"),    QStringLiteral("KAPINO"),
                               QStringLiteral("ADRESI"),         QStringLiteral("SEMT"),
                               QStringLiteral("CADDE"),          QStringLiteral("MAHALLE"),
                               QStringLiteral("SOKAGI"),         QStringLiteral("ILI"),
                               QStringLiteral("ILCE"),           QStringLiteral("ULKE")};
    const columns::TableRecords& records = RealEstateBook::records();
    QStringList order = first;
    // Appends what the leading list does not name, so no column appears twice. The company code is
    // left out of the grid.
    for (const columns::TableColumn& c : records.columns())
        if (!order.contains(c.name) && c.name != QLatin1String("SIRKETKODU")) order << c.name;
    for (const QString& name : order) {
        // A name the table does not describe gives a null pointer and is skipped below, so a
        // misspelt entry in the leading list would vanish silently from the grid.
        const columns::TableColumn* c = records.column(name);
        // Tested before the pointer, because the key is handed to records() apart from its column
        // list and so takes its caption from here.
        if (name == QLatin1String("KAYITNO")) {
            d.columns.append({name, QStringLiteral("K.NO"), {}});
        } else if (c) {
            // Any number column gets the two-decimal format, counts such as ODASAYISI included,
            // since the column type does not tell money from other numbers.
            const bool money = c->type == columns::ColumnType::Number;
            d.columns.append({name, c->caption, money ? QStringLiteral("#,###.00") : QString()});
        }
    }
    d.searchColumns = {QStringLiteral("EMLAKADI"),       QStringLiteral("EMLAKKODU"),    QStringLiteral("EMLAKTURU"),
                       QStringLiteral("KAYITNO"),        QStringLiteral("ADRESI"),       QStringLiteral("SEMT"),
                       QStringLiteral("CADDE"),          QStringLiteral("MAHALLE"),      QStringLiteral("SOKAGI"),
                       QStringLiteral("SATANCARIUNVAN"), QStringLiteral("ALANCARIUNVAN")};
    d.searchColumn = QStringLiteral("EMLAKADI");
    // Follows the loop above, because the searchable fields are asked of the definition once its
    // grid is complete.
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    // The search box writes capitals; the stored values are compared as they are.
    d.folding = shell::PickerFolding::AsTyped;
    d.upperCaseTyping = true;
    d.containsOption = true;
    return d;
}

std::optional<qint64> pickProperty(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, propertyPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_emlakara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    // The key column must stay in the grid definition, as the caller's result is read from it.
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::realestate
