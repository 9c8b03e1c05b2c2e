/*
 * Opens a search window over the FATURA table and hands back the invoice the user picks.
 * invoicePickerDefinition describes the grid, the searchable and sortable columns and the starting
 * order; pickInvoice builds the window from it, applies the request and waits for the choice. The
 * request can narrow the list to quick sales and preset the search column, and both must happen
 * before pick() runs.
 */
#include "invoicepicker.h"

#include "invoicesearch.h"
#include "pickerwindow.h"

#include <QComboBox>

namespace nor::invoicing {

shell::PickerDefinition invoicePickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Fatura Arama");
    d.table = QStringLiteral("FATURA");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {
        {QStringLiteral("FATURATURU"), QStringLiteral("F. Türü")},
        {QStringLiteral("FATURANO"), QStringLiteral("Fatura no")},
        {QStringLiteral("FATURATARIHI"), QStringLiteral("Fatura tarihi")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Cari unvan")},
        {QStringLiteral("GENELTOPLAM"), QStringLiteral("Fatura Toplamı")},
        {QStringLiteral("IRSALIYEO"), QStringLiteral("Irsaliye no")},
        {QStringLiteral("IRSALIYETARIHI"), QStringLiteral("Irsaliye tarihi")},
        {QStringLiteral("ACIKKAPALI"), QStringLiteral("Acik kapali")},
        {QStringLiteral("CARIADRES"), QStringLiteral("Cari adres")},
        {QStringLiteral("FATURADURUMU"), QStringLiteral("Fatura durumu")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA")},
        {QStringLiteral("KDVORANI"), QStringLiteral("KDVORANI")},
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")},
        {QStringLiteral("ODEMESEKLI"), QStringLiteral("ODEMESEKLI")},
        {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("SATISTEMSILCISI")},
        {QStringLiteral("FOZELGRUBU"), QStringLiteral("FOZELGRUBU")},
    };
    // Wider than the grid: columns such as Ozelkod or Iskontoorani can be searched although the
    // grid does not show them.
    d.searchColumns = {QStringLiteral("Faturano"),       QStringLiteral("Faturatarihi"),
                       QStringLiteral("Carikod"),        QStringLiteral("Cariunvan"),
                       QStringLiteral("Cariadres"),      QStringLiteral("Kayitno"),
                       QStringLiteral("Faturaturu"),     QStringLiteral("Irsaliyeo"),
                       QStringLiteral("Irsaliyetarihi"), QStringLiteral("Aciklama"),
                       QStringLiteral("Ozelkod"),        QStringLiteral("Iskontoorani"),
                       QStringLiteral("Iskontotutari"),  QStringLiteral("Kdvorani"),
                       QStringLiteral("Kdvtutari"),      QStringLiteral("Malzemetutari"),
                       QStringLiteral("Geneltoplam"),    QStringLiteral("Acikkapali"),
                       QStringLiteral("faturadurumu"),   QStringLiteral("Degistirmetarihi"),
                       QStringLiteral("Vdairesi"),       QStringLiteral("Vno"),
                       QStringLiteral("Odemesekli"),     QStringLiteral("Fozelgrubu"),
                       QStringLiteral("Satistemsilcisi")};
    d.searchColumn = QStringLiteral("faturano");
    // Every grid column may be searched, and every search column sorted by.
    d.moreSearchable = d.gridFields();
    // Copies the list as it stands now, so searchColumns must be complete before this line; a
    // column added later would not become sortable.
    d.moreSortable = d.searchColumns;
    // The highest key comes first, so with keys 7, 8 and 9 the list opens on 9.
    d.order = QStringLiteral("FATURA.KAYITNO desc");
    d.folding = shell::PickerFolding::UpperText;
    // Shares the text of InvoiceSearch, so an unknown column is reported in the same words in both
    // places.
    d.unknownColumnMessage = InvoiceSearch::kUnknownColumn;
    return d;
}

// Quick-sale invoices are recognised by their ACIKLAMA being equal to InvoiceSearch::kQuickSale,
// so an invoice whose text differs drops out of the limited list. Without the quickSale flag the
// query is left untouched.
void applyInvoiceRequest(shell::PickerQuery& query, const InvoicePickRequest& request)
{
    // The quick sale's own invoices stay its list when sorted; a typed search covers the company.
    if (request.quickSale)
        query.limit(shell::PickerScope::FirstListAndSort, QStringLiteral("ACIKLAMA"), QStringLiteral("="),
                    InvoiceSearch::kQuickSale);
}

// Returns nothing when the user leaves without picking a row, so callers must treat that as a
// cancelled search and not as an error.
std::optional<InvoicePick> pickInvoice(shell::Session& session, Messages& messages, QWidget* parent,
                                       const InvoicePickRequest& request)
{
    shell::PickerWindow picker(session, messages, invoicePickerDefinition(), parent);
    applyInvoiceRequest(picker.query(), request);
    // An empty request column keeps the definition's default, faturano.
    if (!request.searchColumn.isEmpty()) picker.setSearchColumn(request.searchColumn);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    // The key is read from the picked row by column name, and the row itself goes along so the
    // caller can use its other values.
    return InvoicePick{row->integer(QStringLiteral("KAYITNO")), *row};
}

}  // namespace nor::invoicing
