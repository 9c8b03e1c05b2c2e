/*
 * Builds delivery-note rows from an invoice and hands them to `orders::OrderBook` on the caller's
 * transaction. Two static lists say which invoice fields are copied to the header and to the
 * lines, and two more hold the widths of texts the note supplies itself. `irsaliyeolustur` joins
 * copied and supplied values into name and value pairs for the insert, while `columnWidths`
 * reports the same lists, so a width is stated in one place for both uses. Finding, deleting and
 * cancelling notes work through the company, the document kind and the invoice key that the insert
 * stored.
 */
#include "invoicedeliverynote.h"

#include "database.h"
#include "invoicevocabulary.h"
#include "orderbook.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::invoicing {
namespace {

using columns::dateValue;

using H = InvoiceHeader;
using L = InvoiceLine;

/// The delivery note's header columns copied from the invoice's header (`IOZELGRUBU` from `FOZELGRUBU`).
const columns::RowColumns<H>& headerColumns()
{
    // Built at the first call and kept for the rest of the run. The name is the note's column and
    // the pointer is the invoice's field; text entries also carry a width. A column that
    // `irsaliyeolustur` sets by itself, such as `IRSALIYETURU`, must stay out of this list, or the
    // insert would name it twice.
    static const columns::RowColumns<H> c{
        {
            {"FATURANO", &H::FATURANO, 15},
            {"CARIKOD", &H::CARIKOD, 10},
            {"IRSALIYEO", &H::IRSALIYEO, 15},
            {"ACIKLAMA", &H::ACIKLAMA, 40},
            {"OZELKOD", &H::OZELKOD, 25},
            {"CARIUNVAN", &H::CARIUNVAN, 60},
            {"CARIADRES", &H::CARIADRES, 70},
            {"ACIKKAPALI", &H::ACIKKAPALI, 10},
            {"VDAIRESI", &H::VDAIRESI, 20},
            {"VNO", &H::VNO, 20},
            {"MUHASEBEKODU", &H::MUHASEBEKODU, 15},
            {"DOVIZPARABIRIMI", &H::DOVIZPARABIRIMI, 5},
            {"SATISTEMSILCISI", &H::SATISTEMSILCISI, 15},
            {"IOZELGRUBU", &H::FOZELGRUBU, 20},
            {"ODEMESEKLI", &H::ODEMESEKLI, 10},
            {"KILIT", &H::KILIT, 1},
            {"SIPARISNO", &H::SIPARISNO, 20},
            {"SEVKADRESI", &H::SEVKADRESI, 100},
            {"DEPOKODU", &H::DEPOKODU, 10},
        },
        {
            {"ISKONTOORANI", &H::ISKONTOORANI},
            {"ISKONTOTUTARI", &H::ISKONTOTUTARI},
            {"KDVTUTARI", &H::KDVTUTARI},
            {"MALZEMETUTARI", &H::MALZEMETUTARI},
            {"GENELTOPLAM", &H::GENELTOPLAM},
            {"ISKONTO1", &H::ISKONTO1},
            {"ISKONTO2", &H::ISKONTO2},
            {"ALISTOPLAMTUTARI", &H::ALISTOPLAMTUTARI},
            {"KARTUTARI", &H::KARTUTARI},
            {"KARORANI", &H::KARORANI},
            {"VADELITUTAR", &H::VADELITUTAR},
            {"VADEGUNFARKI", &H::VADEGUNFARKI},
            {"VADETUTARFARKI", &H::VADETUTARFARKI},
            {"DOVIZLITURAR", &H::DOVIZLITURAR},
            {"ISTENENKARORANI", &H::ISTENENKARORANI},
            {"ISTENENISKONTOORANI", &H::ISTENENISKONTOORANI},
            {"USDKURU", &H::USDKURU},
            {"EUROKURU", &H::EUROKURU},
        },
        {
            {"KDVORANI", &H::KDVORANI},
        },
        {
            {"FATURATARIHI", &H::FATURATARIHI},
            {"IRSALIYETARIHI", &H::IRSALIYETARIHI},
            {"VADETARIHI", &H::VADETARIHI},
            {"ALIMVADETARIHI", &H::ALIMVADETARIHI},
        },
    };
    return c;
}

/// The delivery note's line columns copied from the invoice's lines.
const columns::RowColumns<L>& lineColumns()
{
    // The last two groups are empty because the line's date, `IRSALIYETARIHI`, is taken from the
    // invoice header in `irsaliyeolustur`, as are `CARIKOD` and `IRSALIYENO`. Widths belong to the
    // table and can differ for the same name: `SIPARISNO` is 15 here and 20 in the header list.
    static const columns::RowColumns<L> c{
        {
            {"STOKKODU", &L::STOKKODU, 25},
            {"STOKADI", &L::STOKADI, 50},
            {"MARKA", &L::MARKA, 20},
            {"BIRIM", &L::BIRIM, 10},
            {"PARABIRIMI", &L::PARABIRIMI, 5},
            {"IKINCIBIRIM", &L::IKINCIBIRIM, 5},
            {"DEPOKODU", &L::DEPOKODU, 10},
            {"GRUPKODU", &L::GRUPKODU, 20},
            {"URETICI", &L::URETICI, 25},
            {"OZELALAN", &L::OZELALAN, 10},
            {"BARKODKODU", &L::BARKODKODU, 20},
            {"RENK", &L::RENK, 15},
            {"MODEL", &L::MODEL, 20},
            {"CARIUNVAN", &L::CARIUNVAN, 60},
            {"SIPARISNO", &L::SIPARISNO, 15},
            {"ILI", &L::ILI, 20},
            {"ILCE", &L::ILCE, 20},
            {"SATISTEMSILCISI", &L::SATISTEMSILCISI, 15},
            {"STOKTURU", &L::STOKTURU, 25},
        },
        {
            {"MIKTAR", &L::MIKTAR},
            {"BIRIMFIYATI", &L::BIRIMFIYATI},
            {"KDVORANI", &L::KDVORANI},
            {"KDVTUTARI", &L::KDVTUTARI},
            {"ISKONTOORANI", &L::ISKONTOORANI},
            {"ISKONTOTUTARI", &L::ISKONTOTUTARI},
            {"BURUTTUTAR", &L::BURUTTUTAR},
            {"TOPLAMTUTAR", &L::TOPLAMTUTAR},
            {"NETTUTAR", &L::NETTUTAR},
            {"TUTAR", &L::TUTAR},
            {"DOVIZKURU", &L::DOVIZKURU},
            {"MIKTAR2", &L::MIKTAR2},
            {"BIRIMCARPANI", &L::BIRIMCARPANI},
            {"DOVIZLITUTAR", &L::DOVIZLITUTAR},
            {"OZELCARPAN1", &L::OZELCARPAN1},
            {"OZELCARPAN2", &L::OZELCARPAN2},
            {"OZELCARPAN3", &L::OZELCARPAN3},
            {"OZELTOPLAM", &L::OZELTOPLAM},
            {"OTV", &L::OTV},
            {"BIRIMAGIRLIK", &L::BIRIMAGIRLIK},
        },
        {},
        {},
    };
    return c;
}

/// The note's own text columns, which it does not copy from the invoice.
const columns::ColumnList& ownHeaderColumns()
{
    static const columns::ColumnList c{QStringLiteral("IRSALIYE"),
                                       {{QStringLiteral("IRSALIYETURU"), 40}, {QStringLiteral("KULLANICI"), 10}}};
    return c;
}

// The line texts that come from the invoice header or the context rather than from an invoice
// line. `IRSALIYETURU` is 30 wide here and 40 in the header, which is why the same type text is
// cut once per table.
const columns::ColumnList& ownLineColumns()
{
    static const columns::ColumnList c{QStringLiteral("IRSALIYEHAREKETI"),
                                       {{QStringLiteral("IRSALIYENO"), 15},
                                        {QStringLiteral("CARIKOD"), 10},
                                        {QStringLiteral("IRSALIYETURU"), 30},
                                        {QStringLiteral("KULLANICI"), 10}}};
    return c;
}

/// A text cut to its column of the list.
QVariant cut(const columns::ColumnList& list, const QString& text, const char* column)
{
    // The width is looked up by name, so the column must be an entry of the list passed in;
    // `KULLANICI`, for example, has 10 in both lists.
    return storedText(text, list.widthOf(QLatin1String(column)));
}

/// The copied columns of a row with the values they take.
template <typename Row>
orders::ColumnValues copied(const columns::RowColumns<Row>& list, const Row& row)
{
    // Names and values are paired by position, so the row list must return both in the same order
    // and with the same length. `IOZELGRUBU` gets the value of `FOZELGRUBU` this way.
    const QStringList names = list.names();
    const QVariantList values = list.values(row);
    orders::ColumnValues out;
    out.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) out.append({names.at(i), values.at(i)});
    return out;
}

}  // namespace

InvoiceDeliveryNote::InvoiceDeliveryNote(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// Compares the whole text with the four kinds that have a note type; any other kind falls through
// to a null string. That does not stop `irsaliyeolustur`, which still writes the note with the
// empty type.
QString InvoiceDeliveryNote::irsaliyeTuru(const QString& faturaTuru)
{
    if (faturaTuru == kind::kSatis) return QStringLiteral("SATIŞ İRSALİYESİ");
    if (faturaTuru == kind::kSatisIade) return QStringLiteral("SATIŞ İADE İRSALİYESİ");
    if (faturaTuru == kind::kAlim) return QStringLiteral("ALIM İRSALİYESİ");
    if (faturaTuru == kind::kAlimIade) return QStringLiteral("ALIM İADE İRSALİYESİ");
    return {};
}

// The invoice must already have its key: `KAYITNO` becomes the note's link, and the methods taking
// an `invoiceKey` find the note through it. Header and line values are all prepared first, and the
// insert comes last.
std::optional<qint64> InvoiceDeliveryNote::irsaliyeolustur(const InvoiceDocument& invoice)
{
    const InvoiceHeader& h = invoice.header;
    // Decided before any row is built, so a skipped invoice writes nothing. The description is
    // compared in the form `sqlValue` gives it, not as typed.
    if (shell::sqlValue(h.ACIKLAMA).toString() == kTopluIrsaliye) return std::nullopt;

    const QString type = irsaliyeTuru(h.FATURATURU);
    // The key is passed as a double, which holds whole numbers exactly up to 2^53.
    orders::ColumnValues header{
        {QStringLiteral("SIRKETKODU"), shell::sqlValue(m_context.sirketkodu)},
        {QStringLiteral("EVRAKKAYITNO"), static_cast<double>(h.KAYITNO)},
        {QStringLiteral("EVRAKCINSI"), kDocumentKind},
        {QStringLiteral("IRSALIYEDURUMU"), QStringLiteral("ESKİ İRSALİYE")},
        {QStringLiteral("IRSALIYETURU"), cut(ownHeaderColumns(), type, "IRSALIYETURU")},
        {QStringLiteral("KULLANICI"), cut(ownHeaderColumns(), m_context.kullanici, "KULLANICI")},
        {QStringLiteral("DEGISTIRMETARIHI"), m_context.today}};
    // The right side is itself a list of pairs, so this appends its pairs one after another behind
    // the seven set above.
    header << copied(headerColumns(), h);
    QList<orders::ColumnValues> lines;
    for (const InvoiceLine& l : invoice.lines) {
        // These values repeat the invoice header on each line; the copied columns of the invoice
        // line follow them. A name may therefore appear here or in `lineColumns`, not in both.
        orders::ColumnValues line{
            {QStringLiteral("SIRKETKODU"), shell::sqlValue(m_context.sirketkodu)},
            {QStringLiteral("IRSALIYENO"), cut(ownLineColumns(), h.IRSALIYEO, "IRSALIYENO")},
            {QStringLiteral("IRSALIYETARIHI"), dateValue(h.IRSALIYETARIHI)},
            {QStringLiteral("CARIKOD"), cut(ownLineColumns(), h.CARIKOD, "CARIKOD")},
            {QStringLiteral("IRSALIYETURU"), cut(ownLineColumns(), type, "IRSALIYETURU")},
            {QStringLiteral("KULLANICI"), cut(ownLineColumns(), m_context.kullanici, "KULLANICI")},
            {QStringLiteral("DEGISTIRMETARIHI"), m_context.today}};
        line << copied(lineColumns(), l);
        // Unlike the append above, this adds the whole list as one element, so one invoice line
        // stays one note line.
        lines << line;
    }
    // Header and lines go in together because the lines need the key the header gets at insert. An
    // invoice without lines passes an empty list.
    return orders::OrderBook(m_db, m_tr).insertNote(header, lines);
}

// Needs no database. The supplied columns are added to the copied ones for both tables, so a new
// text column in one of the four lists shows up here without further change.
QList<columns::ColumnList> InvoiceDeliveryNote::columnWidths()
{
    columns::ColumnList header = headerColumns().widths(QStringLiteral("IRSALIYE"));
    header.widths << ownHeaderColumns().widths;
    columns::ColumnList lines = lineColumns().widths(QStringLiteral("IRSALIYEHAREKETI"));
    lines.widths << ownLineColumns().widths;
    return {header, lines};
}

// Company and document kind are part of the search because an invoice key alone does not say which
// kind of document a note came from.
QList<qint64> InvoiceDeliveryNote::notesOfInvoice(qint64 invoiceKey)
{
    return orders::OrderBook(m_db, m_tr).notesOf(m_context.sirketkodu, kDocumentKind, invoiceKey);
}

int InvoiceDeliveryNote::removeFromInvoice(qint64 invoiceKey)
{
    return orders::OrderBook(m_db, m_tr).removeNotesOf(m_context.sirketkodu, kDocumentKind, invoiceKey);
}

// The note also takes today's date and the current user, cut to the same 10 characters as when it
// was written.
int InvoiceDeliveryNote::markCancelled(qint64 invoiceKey)
{
    return orders::OrderBook(m_db, m_tr)
        .markNotesOf(m_context.sirketkodu, kDocumentKind, invoiceKey, status::kIptal, m_context.today,
                     cut(ownHeaderColumns(), m_context.kullanici, "KULLANICI"));
}

}  // namespace nor::invoicing
