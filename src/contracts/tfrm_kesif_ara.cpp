/*
 * Describes the survey search as data for the shared picker window and runs that window.
 * surveyPickerDefinition sets the table, key, grid columns, search columns and order; pickSurvey
 * hands that definition to a PickerWindow and reduces the chosen row to its key.
 */
#include "tfrm_kesif_ara.h"

#include "pickerwindow.h"
#include "surveybook.h"

namespace nor::contracts {

shell::PickerDefinition surveyPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Keşif Arama");
    d.table = QStringLiteral("KESIFBILGILERI");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns.append({QStringLiteral("KAYITNO"), QStringLiteral("Keşif No"), {}});
    for (const columns::TableColumn& c : SurveyBook::records().columns()) {
        // These two fields stay out of the grid. The other columns follow the survey record's own
        // definition, so a column added there appears here as well.
        if (c.name == QLatin1String("SIRKETKODU") || c.name == QLatin1String("SOZLESMEKAYITNO")) continue;
        QString format;
        // Text columns keep an empty format; 1500 in a number column shows grouped and with two
        // decimals.
        if (c.type == columns::ColumnType::Number) format = QStringLiteral("#,##0.00");
        if (c.type == columns::ColumnType::Date) format = QStringLiteral("dd.MM.yyyy");
        d.columns.append({c.name, c.caption, format});
    }
    d.searchColumns = {QStringLiteral("MUSTERIADI"),         QStringLiteral("KAYDIALAN"),
                       QStringLiteral("KAYITTARIHI"),        QStringLiteral("KESIFIYAPAN"),
                       QStringLiteral("KESIFTARIHI"),        QStringLiteral("TEKLIFTARIHI"),
                       QStringLiteral("KESIFEGIDILENTARIH"), QStringLiteral("SOZLESMETARIHI"),
                       QStringLiteral("SOZLESMENO"),         QStringLiteral("KAYITNO"),
                       QStringLiteral("TOPLAMBEDEL"),        QStringLiteral("KOMBI")};
    d.searchColumn = QStringLiteral("MUSTERIADI");
    d.order = QStringLiteral("KESIFBILGILERI.KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.rightsModule = QStringLiteral("kesif");
    return d;
}

std::optional<qint64> pickSurvey(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, surveyPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_kesif_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    // No row means nothing was chosen, which reaches the caller as an empty optional and not as a
    // key of 0.
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::contracts
