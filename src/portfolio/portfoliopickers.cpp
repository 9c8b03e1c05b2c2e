/*
 * Builds the search picker over the cheque or the note table and turns the row picked there into
 * its record number; one definition serves both paper types, with the type choosing the table,
 * titles, number column and rights module.
 */
#include "portfoliopickers.h"

#include "pickerwindow.h"

namespace nor::portfolio {

shell::PickerDefinition paperPickerDefinition(PaperType type)
{
    // Every type other than Cheque takes the note branch below, so a further paper type would
    // silently search SENETLER.
    const bool cheque = type == PaperType::Cheque;
    shell::PickerDefinition d;
    d.title = cheque ? QStringLiteral("Çek Arama") : QStringLiteral("Senet Arama");
    d.table = cheque ? QStringLiteral("CEKLER") : QStringLiteral("SENETLER");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {
        {QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("GIRISCARIKODU"), QStringLiteral("Cari Kod")},
        {QStringLiteral("BORCLUSU"), QStringLiteral("Borclusu")},
        {QStringLiteral("TARIHI"), QStringLiteral("Vade Tarihi")},
        {QStringLiteral("VADELITUTAR"), QStringLiteral("Tutar"), QStringLiteral("#,##0.00")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")},
        {QStringLiteral("ODEMEDURUMU"), QStringLiteral("Durumu")},
        {cheque ? QStringLiteral("CEKNO") : QStringLiteral("SENETSAYISI"),
         cheque ? QStringLiteral("Çek No") : QStringLiteral("Senet Sayısı")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")},
    };
    d.searchColumns = {QStringLiteral("Giriscariunvan"), QStringLiteral("Giriscarikodu"), QStringLiteral("Borclusu"),
                       QStringLiteral("Aciklama"), QStringLiteral("Kayitno")};
    // Banka can be searched for cheques although it is not among the grid columns above.
    if (cheque) d.searchColumns << QStringLiteral("Cekno") << QStringLiteral("Banka");
    d.searchColumn = QStringLiteral("Giriscariunvan");
    // Taken from the definition itself, so both lines must stay below the assignment of the
    // columns.
    d.moreSearchable = d.gridFields();
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO desc");
    d.folding = shell::PickerFolding::UpperText;
    d.ownRecords = true;
    d.totalFields = {QStringLiteral("VADELITUTAR")};
    d.money = {QStringLiteral("PARABIRIMI"), {}, {QStringLiteral("VADELITUTAR")}};
    d.rightsModule = cheque ? QStringLiteral("cek") : QStringLiteral("senet");
    return d;
}

// Gives none when the picker returns no row. The number alone does not tell CEKLER from SENETLER,
// so the caller must keep the type with it.
std::optional<qint64> pickPaper(shell::Session& session, Messages& messages, QWidget* parent, PaperType type)
{
    shell::PickerWindow picker(session, messages, paperPickerDefinition(type), parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::portfolio
