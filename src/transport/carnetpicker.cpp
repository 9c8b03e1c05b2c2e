/*
 * Describes the search window over the carnet register and runs it for a caller that needs a
 * carnet number. carnetPickerDefinition() sets the table, columns and search rules, and
 * pickCarnet() opens a window with them and returns the key of the chosen row.
 */
#include "carnetpicker.h"

#include "carnetbook.h"
#include "pickerwindow.h"

namespace nor::transport {

shell::PickerDefinition carnetPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Karne Ara");
    d.table = QStringLiteral("NAKLIYEKARNE");
    // The picker hands back the carnet's number, which the jobs name: a text ("TR200"), given back as typed.
    d.keyField = QStringLiteral("KARNENO");
    d.numericKey = false;
    for (const char* field :
         {"KARNENO", "PLAKA", "SIRANO", "POZISYONNO", "ALINDIGITARIH", "KONUMU", "IADETARIHI", "IADENO", "VOLET",
          "ACIKLAMA", "KARNEDURUMU", "KAYITTARIHI", "DEGISTIRMETARIHI", "KULLANICI", "KAYITNO"}) {
        const QString name = QString::fromLatin1(field);
        // Captions come from the register's column list. KAYITNO is its key and not a listed
        // column, so the lookup returns null and the fixed caption is used.
        const columns::TableColumn* c = CarnetBook::records().column(name);
        d.columns << shell::PickerColumn{name, c ? c->caption : QStringLiteral("K.No"), {}};
    }
    d.searchColumns = {QStringLiteral("KARNENO"), QStringLiteral("POZISYONNO"), QStringLiteral("PLAKA"),
                       QStringLiteral("SIRANO"),  QStringLiteral("IADENO"),     QStringLiteral("VOLET"),
                       QStringLiteral("ACIKLAMA")};
    d.searchColumn = QStringLiteral("KARNENO");
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::AsTyped;
    d.upperCaseTyping = true;
    d.containsOption = true;
    d.size = QSize(1000, 560);
    return d;
}

std::optional<QString> pickCarnet(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, carnetPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_nakliyeintkarneara"));
    const std::optional<shell::PickedRow> row = picker.pick();  // none: cancelled or an empty list
    if (!row) return std::nullopt;
    // The key of a picked row is the carnet number, because the definition names KARNENO as its
    // key field; with another key field the callers would get a different value.
    return row->key;
}

}  // namespace nor::transport
