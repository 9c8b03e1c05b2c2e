/*
 * Describes the search window for cargo jobs and runs it. The definition takes its columns and
 * captions from AirJobBook's records, so a column added there shows up in the grid as well;
 * pickAirJob() opens the window on that definition and hands back its choice.
 */
#include "airjobpicker.h"

#include "airjobbook.h"
#include "pickerwindow.h"

#include <QComboBox>

namespace nor::transport {

shell::PickerDefinition airJobPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral(".:: Taşıma Ara ::.");
    d.table = QStringLiteral("HAVATASIMACILIGI");
    d.keyField = QStringLiteral("KAYITNO");
    QStringList grid = {QStringLiteral("POZISYONNO"),     QStringLiteral("TASIMASEKLI"),
                        QStringLiteral("MUSTERICARIKOD"), QStringLiteral("MUSTERICARIUNVAN"),
                        QStringLiteral("YUKLEMESEHIR"),   QStringLiteral("BOSALTMASEHIR")};
    // The six columns above lead the grid; the job's others follow in the records' order, without
    // repeats and without the company code.
    for (const columns::TableColumn& c : AirJobBook::records().columns())
        if (!grid.contains(c.name) && c.name != QLatin1String("SIRKETKODU")) grid << c.name;
    // Captions are looked up by name, so each name listed above must be a column of
    // AirJobBook::records().
    for (const QString& field : grid)
        d.columns << shell::PickerColumn{field, AirJobBook::records().column(field)->caption, {}};
    d.searchColumns = {QStringLiteral("POZISYONNO"), QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("TASIMASEKLI"),
                       QStringLiteral("YUKLEMESEHIR"), QStringLiteral("BOSALTMASEHIR")};
    d.searchColumn = QStringLiteral("MUSTERICARIUNVAN");
    // Reads the grid's fields, so the columns must be filled in before it.
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("KAYITNO DESC");
    d.folding = shell::PickerFolding::CaseAttempts;
    d.containsOption = true;
    d.layoutFile = QStringLiteral("TASIMAARATABLOAYAR.ini");
    d.size = QSize(1100, 640);
    return d;
}

std::optional<shell::PickedRow> pickAirJob(shell::Session& session, Messages& messages, QWidget* parent,
                                           const QString& searchColumn)
{
    shell::PickerWindow picker(session, messages, airJobPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_tasimaara"));
    // A blank name leaves the definition's own search column, MUSTERICARIUNVAN.
    if (!searchColumn.trimmed().isEmpty()) picker.cbx_aranacak->setCurrentText(searchColumn.trimmed());
    return picker.pick();
}

}  // namespace nor::transport
