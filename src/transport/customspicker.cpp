/*
 * Describes a search over the customs declaration table and runs it. The definition only collects
 * table, key, column and search settings; the picker window does the querying with the session it
 * is given, and its answer goes back to the caller unchanged.
 */
#include "customspicker.h"

#include "customsbook.h"
#include "pickerwindow.h"

namespace nor::transport {

shell::PickerDefinition customsPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral(".:: Gümrük Masrafları Ara ::.");
    d.table = QStringLiteral("GUMRUKBEYYANAME");
    d.keyField = QStringLiteral("KAYITNO");
    const QStringList grid = {"ISNO",
                              "SONUC",
                              "CARIKOD",
                              "CARIUNVAN",
                              "CARIADRES",
                              "BEYANAMETARIHI",
                              "BEYANAMENO",
                              "GUMRUGU",
                              "GONDERICI",
                              "ALICI",
                              "BEYANAMEKIYMETI",
                              "BEYANEMEKIYPARABIRIMI",
                              "TESLIMYERI",
                              "TOPLAMTUTAR",
                              "KDVORANI",
                              "KDVTUTARI",
                              "GENELTOPLAM",
                              "DEGISTIRMETARIHI",
                              "ACIKLAMA",
                              "OZELKOD1",
                              "OZELKOD2",
                              "VDAIRESI",
                              "VNO",
                              "KULLANICI",
                              "KAYITTARIHI"};
    // The captions come from the declaration's own record definition, so a caption changed there
    // changes here too. The lookup result is dereferenced directly, so a name added to the grid
    // must also be a column of those records.
    for (const QString& field : grid)
        d.columns << shell::PickerColumn{field, CustomsBook::records().column(field)->caption, {}};
    d.searchColumns = {QStringLiteral("ISNO"), QStringLiteral("CARIUNVAN")};
    // The preselected search column has to be one of the search columns listed just before it.
    d.searchColumn = QStringLiteral("ISNO");
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::CaseAttempts;
    d.containsOption = true;
    d.size = QSize(1100, 640);
    return d;
}

std::optional<shell::PickedRow> pickDeclaration(shell::Session& session, Messages& messages, QWidget* parent)
{
    // The definition is built anew for each search, so nothing carries over from an earlier one.
    shell::PickerWindow picker(session, messages, customsPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_gumrukmasraflariara"));
    return picker.pick();
}

}  // namespace nor::transport
