/*
 * Describes the delivery-note search window as data and runs it. notePickerDefinition fills the
 * definition, pickNoteRow opens a window on it and returns the chosen row, and pickNote reduces
 * that row to its key. Both entry points share one definition, so a change to it shows in both.
 */
#include "notepicker.h"

#include "pickerwindow.h"

#include <QComboBox>

namespace nor::orders {

shell::PickerDefinition notePickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("İrsaliye Arama");
    d.table = QStringLiteral("IRSALIYE");
    d.keyField = QStringLiteral("KAYITNO");
    // The grid shows these columns in this order. GENELTOPLAM alone carries a number pattern as
    // third member, giving it two decimals.
    d.columns = {
        {QStringLiteral("IRSALIYETURU"), QStringLiteral("İ. Türü")},
        {QStringLiteral("IRSALIYEO"), QStringLiteral("Irsaliye no")},
        {QStringLiteral("IRSALIYETARIHI"), QStringLiteral("Irsaliye tarihi")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Cari unvan")},
        {QStringLiteral("FATURANO"), QStringLiteral("Fatura no")},
        {QStringLiteral("FATURATARIHI"), QStringLiteral("F. tarihi")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA")},
        {QStringLiteral("OZELKOD"), QStringLiteral("OZELKOD")},
        {QStringLiteral("CARIADRES"), QStringLiteral("Cari adres")},
        {QStringLiteral("GENELTOPLAM"), QStringLiteral("GENELTOPLAM"), QStringLiteral("#,##0.00")},
    };
    // This list is wider than the grid: columns such as Kdvorani or Vno can be searched although
    // the grid has no column for them.
    d.searchColumns = {QStringLiteral("irsaliyeo"),      QStringLiteral("irsaliyetarihi"),
                       QStringLiteral("carikod"),        QStringLiteral("cariunvan"),
                       QStringLiteral("irsaliyeturu"),   QStringLiteral("Aciklama"),
                       QStringLiteral("Ozelkod"),        QStringLiteral("faturano"),
                       QStringLiteral("faturatarihi"),   QStringLiteral("Iskontoorani"),
                       QStringLiteral("Iskontotutari"),  QStringLiteral("Kdvorani"),
                       QStringLiteral("Kdvtutari"),      QStringLiteral("Malzemetutari"),
                       QStringLiteral("Geneltoplam"),    QStringLiteral("Acikkapali"),
                       QStringLiteral("irsaliyedurumu"), QStringLiteral("Degistirmetarihi"),
                       QStringLiteral("Vdairesi"),       QStringLiteral("Vno")};
    d.searchColumn = QStringLiteral("irsaliyeo");
    // gridFields() is asked only after the columns are set above, since it is read from this same
    // definition; moving it higher would ask an unfinished one.
    d.moreSearchable = d.gridFields();
    d.searchOrderedByColumn = true;
    d.folding = shell::PickerFolding::UpperText;
    d.containsOption = true;  // "İçindeki Kelimeyi Ara"
    return d;
}

// The window lives on the stack for one pick, and the result is returned by value, so nothing
// refers to it afterwards.
std::optional<shell::PickedRow> pickNoteRow(shell::Session& session, Messages& messages, QWidget* parent,
                                            const QString& searchColumn)
{
    shell::PickerWindow picker(session, messages, notePickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_irsaliye_ara"));
    // An empty name must not reach setSearchColumn, or it would replace the definition's starting
    // column "irsaliyeo".
    if (!searchColumn.isEmpty()) picker.setSearchColumn(searchColumn);
    return picker.pick();
}

// Leaving the window without a choice gives nullopt, which callers must test before using the key.
std::optional<qint64> pickNote(shell::Session& session, Messages& messages, QWidget* parent,
                               const QString& searchColumn)
{
    const std::optional<shell::PickedRow> row = pickNoteRow(session, messages, parent, searchColumn);
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::orders
