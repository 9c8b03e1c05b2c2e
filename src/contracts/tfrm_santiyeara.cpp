/*
 * Describes two searches over SANTIYELER as data and runs them in the shared picker window. The
 * project definition starts as a copy of the site definition and overrides what differs, so a
 * change to the site one reaches both unless it is set again there. Each pick function builds its
 * definition, waits for a row and turns it into a SiteChoice or a bare KAYITNO; no row comes back
 * as nullopt.
 */
#include "tfrm_santiyeara.h"

#include "pickerwindow.h"
#include "sitebook.h"

namespace nor::contracts {
namespace {

/// Every card column from the number to the lock, in table order, under the card's captions.
QList<shell::PickerColumn> siteColumns()
{
    // Built from the card's own column list, so a column added to SiteBook shows up in both
    // pickers without an edit here.
    QList<shell::PickerColumn> out;
    for (const columns::TableColumn& c : SiteBook::records().columns()) {
        if (c.name == QLatin1String("SIRKETKODU")) continue;
        // Stays empty for types other than Number and Date, which then carry no display format.
        QString format;
        if (c.type == columns::ColumnType::Number) format = QStringLiteral("#,##0.00");
        if (c.type == columns::ColumnType::Date) format = QStringLiteral("dd.MM.yyyy");
        out.append({c.name, c.caption, format});
    }
    return out;
}

const QStringList& commonSearchColumns()
{
    // Built once, on the first call; callers copy it, so the ninth column the project search
    // appends never reaches this shared list of eight.
    static const QStringList columns = {
        QStringLiteral("PROJENO"),     QStringLiteral("PROJEADI"), QStringLiteral("PROJESAHIBICARIUNVAN"),
        QStringLiteral("SANTIYETURU"), QStringLiteral("ISTANIMI"), QStringLiteral("ACIKLAMA"),
        QStringLiteral("OZELKOD1"),    QStringLiteral("OZELKOD2")};
    return columns;
}

}  // namespace

shell::PickerDefinition sitePickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Proje - Şantiye Arama");
    d.table = QStringLiteral("SANTIYELER");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = siteColumns();
    d.searchColumns = commonSearchColumns();
    d.searchColumn = QStringLiteral("PROJEADI");
    d.order = QStringLiteral("SANTIYELER.KAYITNO");
    d.upperCaseTyping = true;
    d.folding = shell::PickerFolding::CaseAttempts;
    d.rightsModule = QStringLiteral("santiye");
    d.ownRecords = true;
    return d;
}

shell::PickerDefinition projectPickerDefinition()
{
    shell::PickerDefinition d = sitePickerDefinition();
    d.title = QStringLiteral("Proje Arama");
    // The person in charge is the ninth field the card window labels "Proje Sorumlusu".
    d.searchColumns << QStringLiteral("SANTIYESORUMLUSU");
    d.searchColumn = QStringLiteral("PROJENO");
    d.upperCaseTyping = false;
    d.folding = shell::PickerFolding::AsTyped;
    // The copy arrives with true; without this reset the project search would keep the own-records
    // restriction.
    d.ownRecords = false;
    return d;
}

SiteChoice siteChoice(const shell::PickedRow& row)
{
    // Values are read by column name, so reordering the picker's columns does not disturb them.
    SiteChoice s;
    s.PROJENO = row.text(QStringLiteral("PROJENO"));
    s.PROJEADI = row.text(QStringLiteral("PROJEADI"));
    s.SANTIYETURU = row.text(QStringLiteral("SANTIYETURU"));
    s.KAYITNO = row.integer(QStringLiteral("KAYITNO"));
    return s;
}

std::optional<SiteChoice> pickSite(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, sitePickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_santiyeara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return siteChoice(*row);
}

std::optional<qint64> pickProject(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, projectPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_proje_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    // Must come before the key is read: dereferencing an empty optional is undefined.
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::contracts
