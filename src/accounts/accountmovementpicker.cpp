/*
 * Describes the search window over CARI_HAREKET as plain data and runs it: pickAccountMovement
 * gives the definition to a PickerWindow and turns the chosen row into a pick that holds its key
 * and the row itself.
 */
#include "accountmovementpicker.h"

#include "pickerwindow.h"

namespace nor::accounts {

shell::PickerDefinition accountMovementPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Cari Hareket Arama");
    d.table = QStringLiteral("CARI_HAREKET");
    d.keyField = QStringLiteral("KAYITNO");
    const QString amount = QStringLiteral("#,###.00");
    for (const char* field :
         {"ISLEMTURU", "EVRAKNO", "ISLEMTARIHI", "CARIKOD", "CARIUNVAN", "ACIKLAMA", "BORC", "ALACAK", "VADETARIHI",
          "OZELKOD1", "OZELKOD2", "EVRAKKAYITNO", "EVRAKCINSI", "KULLANICI"}) {
        // The field name doubles as the caption; BORC and ALACAK alone get the amount format.
        const QString f = QString::fromLatin1(field);
        d.columns.append({f, f, f == QLatin1String("BORC") || f == QLatin1String("ALACAK") ? amount : QString()});
    }
    // Wider than the grid: Ekaciklama, Evrakdurumu and Parabirimi can be searched though no column
    // shows them. KULLANICI is the reverse case and comes in through gridFields() below, which is
    // asked after the loop has filled the columns.
    d.searchColumns = {
        QStringLiteral("evrakno"),      QStringLiteral("islemtarihi"), QStringLiteral("carikod"),
        QStringLiteral("cariunvan"),    QStringLiteral("islemturu"),   QStringLiteral("vadetarihi"),
        QStringLiteral("Aciklama"),     QStringLiteral("Ozelkod1"),    QStringLiteral("Ozelkod2"),
        QStringLiteral("Ekaciklama"),   QStringLiteral("Evrakdurumu"), QStringLiteral("Borc"),
        QStringLiteral("Alacak"),       QStringLiteral("Parabirimi"),  QStringLiteral("Evrakcinsi"),
        QStringLiteral("Evrakkayitno"),
    };
    d.searchColumn = QStringLiteral("evrakno");
    // A grid header click makes its column the search column.
    d.moreSearchable = d.gridFields();
    d.searchOrderedByColumn = true;
    d.folding = shell::PickerFolding::AsTyped;
    d.containsOption = false;
    d.upperCaseTyping = true;
    return d;
}

std::optional<AccountMovementPick> pickAccountMovement(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, accountMovementPickerDefinition(), parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    // KAYITNO is the definition's keyField; the two have to name the same column.
    return AccountMovementPick{row->integer(QStringLiteral("KAYITNO")), *row};
}

}  // namespace nor::accounts
