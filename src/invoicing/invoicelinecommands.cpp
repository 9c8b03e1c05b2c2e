/*
 * Carries out the invoice window's commands on lines and totals by handing the window controller a
 * small function that edits the line, or a new header discount. Commands that price from a card
 * check the row first, then read the card through lineCard, work out the price and pass it on. A
 * refusal comes back as false or an empty result, in some cases after a message. The detailed
 * search runs in two steps: detailedSearchTarget describes the line to the search, and
 * fillFromDetailedSearch writes the chosen stock back.
 */
#include "invoicelinecommands.h"

#include "documenttotals.h"

#include "typedinput.h"

#include "database.h"
#include "dberror.h"
#include "invoicelineentry.h"
#include "invoicelineprices.h"
#include "invoicevocabulary.h"
#include "invoicewindowcontroller.h"
#include "messages.h"

namespace nor::invoicing {

const QString InvoiceLineCommands::kZeroQuantity =
    QStringLiteral("Miktar Sıfır Olduğu İçin Birim Fiyat Bulunamaz. Önce Miktarı Giriniz");
const QString InvoiceLineCommands::kWantedPrompt = QStringLiteral("İstenen Tutarı Giriniz");
const QString InvoiceLineCommands::kWantedCaption = QStringLiteral("TUTAR");

namespace {

// Must come before any use of `lines[row]`, which has no range check of its own. A row equal to
// the line count is not valid here; fillFromDetailedSearch takes it as a request for a new line.
bool validRow(const InvoiceWindowController& ctl, int row)
{
    return row >= 0 && row < ctl.invoice().lines.size();
}

}  // namespace

InvoiceLineCommands::InvoiceLineCommands(Database& db, Messages& messages, shell::LoginContext login,
                                         InvoiceWindowController& ctl)
    : m_db(db), m_messages(messages), m_login(std::move(login)), m_ctl(ctl)
{}

// Expects a row already checked with validRow. A database error is shown here and turned into
// nullopt, so callers stop quietly and must not report it a second time.
std::optional<stock::RecordValues> InvoiceLineCommands::lineCard(int row)
{
    try {
        return InvoiceLinePrices(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
            .stockCard(m_ctl.invoice().lines[row].STOKKODU);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return std::nullopt;
    }
}

std::optional<QStringList> InvoiceLineCommands::priceMenuCaptions(int row)
{
    if (!m_ctl.hasInvoice() || !validRow(m_ctl, row)) return std::nullopt;
    const std::optional<stock::RecordValues> card = lineCard(row);
    if (!card) return std::nullopt;
    QStringList captions;
    // The window's parameter 12 is the number format handed to every caption.
    const QString format = m_ctl.parameter(12);
    for (const PriceMenuItem& item : InvoiceLinePrices::priceMenu())
        captions << InvoiceLinePrices::priceMenuCaption(item, *card, format);
    return captions;
}

bool InvoiceLineCommands::choosePrice(int row, const QString& column)
{
    if (!m_ctl.isOpenForEntry() || !validRow(m_ctl, row)) return false;
    const std::optional<stock::RecordValues> card = lineCard(row);
    if (!card) return false;
    const double price = InvoiceLinePrices::cardPrice(*card, column);
    // The edit itself writes the unit price alone; it brings no currency or rate over from the
    // card.
    return m_ctl.changeLine(
        row, [price](InvoiceLine& l) { l.TUTAR = price; }, true);
}

bool InvoiceLineCommands::kdvDus(int row)
{
    if (!m_ctl.isOpenForEntry() || !validRow(m_ctl, row)) return false;
    // Works on the price as it stands and leaves no mark on the line, so a second run takes the
    // VAT out of the already reduced price.
    return m_ctl.changeLine(
        row, [](InvoiceLine& l) { l.TUTAR = InvoiceLinePrices::withoutVat(l.TUTAR, l.KDVORANI); }, true);
}

bool InvoiceLineCommands::tutariMiktaraBol(int row)
{
    if (!m_ctl.hasInvoice() || !m_ctl.isOpenForEntry() || !validRow(m_ctl, row)) return false;
    const InvoiceLine& line = m_ctl.invoice().lines[row];
    // TUTAR is read here as the amount for the whole quantity: 120 typed on a line of 4 gives a
    // unit price of 30. No result means a zero quantity; the warning then comes before any change,
    // so the typed amount stays.
    const std::optional<double> price = InvoiceLinePrices::unitPriceFromAmount(line.TUTAR, line.MIKTAR);
    if (!price) {
        m_messages.warning(kZeroQuantity);
        return false;
    }
    return m_ctl.changeLine(
        row, [p = *price](InvoiceLine& l) { l.TUTAR = p; }, true);
}

bool InvoiceLineCommands::fiyatlandir(int row)
{
    // A line of a locked invoice is posted: re-pricing it would leave its
    // stock and account rows behind, so it is re-priced only while open.
    if (!m_ctl.isOpenForEntry()) {
        m_messages.warning(text::kLocked);
        return false;
    }
    if (!validRow(m_ctl, row)) return false;
    const std::optional<stock::RecordValues> card = lineCard(row);
    if (!card) return false;
    // A price level outside the fixed list gives an empty column, and the line is then priced 0
    // instead of keeping its old price.
    const QString column = InvoiceLineEntry::levelColumn(m_ctl.priceLevel());
    const double price = column.isEmpty() ? 0.0 : InvoiceLinePrices::cardPrice(*card, column);
    const QString code = card->text(QStringLiteral("STOKNO")).trimmed();
    const QString unit = card->text(QStringLiteral("BIRIM")).trimmed();
    // The locals are captured by reference, so this edit must run during the call and not be
    // stored for later.
    return m_ctl.changeLine(row, [&](InvoiceLine& l) {
        l.STOKKODU = code;
        l.BIRIM = unit;
        l.TUTAR = price;
        // The currency itself is not taken from the card here, so a line in another currency keeps
        // both its currency and its rate.
        if (l.PARABIRIMI == QLatin1String("TL")) l.DOVIZKURU = 1.0;
    });
}

bool InvoiceLineCommands::istenenTutar()
{
    if (!m_ctl.hasInvoice() || !m_ctl.isOpenForEntry() || !inputText) return false;
    const std::optional<QString> answer = inputText(kWantedCaption, kWantedPrompt, QStringLiteral("0"));
    // Cancelling, a blank answer and the untouched "0" all end the command without a message;
    // other text goes on to the number check.
    if (!answer || answer->trimmed().isEmpty() || answer->trimmed() == QLatin1String("0")) return false;
    const std::optional<double> wanted = shell::typedinput::number(*answer, m_messages, std::nullopt);
    if (!wanted) return false;
    const InvoiceHeader& h = m_ctl.header();
    // The header discount lowers the VAT as well, so the rate that goes with it is worked out from
    // the header and the summed lines before the discount is solved.
    const double vatRate = headerDiscountVatRate(h, sumLines(m_ctl.invoice().lines));
    // Starts from the present grand total and the present ISKONTO1, so both must belong to the
    // same state of the invoice. Without a solution the old discount stays.
    const std::optional<WantedTotal> w = InvoiceLinePrices::wantedTotal(h.GENELTOPLAM, h.ISKONTO1, vatRate, *wanted);
    if (!w) return false;
    return m_ctl.setHeaderDiscount(w->ISKONTO1);
}

stock::DetailedSearchTarget InvoiceLineCommands::detailedSearchTarget(int row) const
{
    stock::DetailedSearchTarget t;
    t.kind = stock::DocumentKind::Invoice;
    t.company = m_login.aktifsirketkodu;
    t.priceColumn = InvoiceLineEntry::levelColumn(m_ctl.priceLevel());
    t.invoiceKey = m_ctl.header().KAYITNO;
    t.invoiceType = m_ctl.header().FATURATURU;
    t.usdRate = m_ctl.usdRate();
    t.euroRate = m_ctl.euroRate();
    // For a row past the last line the rate keeps the target's default, as there is no line to
    // read it from.
    if (validRow(m_ctl, row)) t.currentRate = m_ctl.invoice().lines[row].DOVIZKURU;
    // The serials of the stock the line gives up go once the new stock is
    // known (fillFromDetailedSearch): a stock chosen again keeps its serials.
    return t;
}

bool InvoiceLineCommands::fillFromDetailedSearch(int row, const stock::DetailedSearchFill& fill)
{
    const stock::RecordValues& v = fill.line;
    // One edit serves both an existing and a new line, so the two cannot drift apart in what they
    // take from the search.
    const auto apply = [&v](InvoiceLine& l) {
        l.STOKKODU = v.text(QStringLiteral("STOKKODU")).trimmed();
        l.BIRIM = v.text(QStringLiteral("BIRIM"));
        l.TUTAR = v.number(QStringLiteral("TUTAR"));
        l.STOKADI = v.text(QStringLiteral("STOKADI"));
        l.MARKA = v.text(QStringLiteral("MARKA"));
        l.KDVORANI = v.number(QStringLiteral("KDVORANI"));
        l.PARABIRIMI = v.text(QStringLiteral("PARABIRIMI"));
        const double factor = v.number(QStringLiteral("BIRIMCARPANI"));
        // A unit factor of 0 or an empty one becomes 1, so a quantity in the second unit is not
        // multiplied away.
        l.BIRIMCARPANI = factor == 0.0 ? 1.0 : factor;
        l.IKINCIBIRIM = v.text(QStringLiteral("IKINCIBIRIM"));
        l.DOVIZKURU = v.number(QStringLiteral("DOVIZKURU"));
    };
    // An existing line changes its stock here, which goes through replaceLineStock and not a plain
    // changeLine. A negative row fails the check too and leads to a new line.
    if (validRow(m_ctl, row)) return m_ctl.replaceLineStock(row, apply);
    // Past the last line: a new line of that stock takes the search's values.
    if (!m_ctl.addLine(v.text(QStringLiteral("STOKKODU")))) return false;
    // Relies on addLine putting the line at the end: with three lines before, the new one is row
    // 3. The search's values are applied after it and so replace what addLine filled in.
    return m_ctl.changeLine(static_cast<int>(m_ctl.invoice().lines.size()) - 1, apply);
}

LineImportOutcome InvoiceLineCommands::exceldenVeriAl(const std::function<QString()>& chooseFile)
{
    // Lines join an invoice only while it is open: a locked one is posted.
    if (!m_ctl.hasInvoice() || !m_ctl.isOpenForEntry()) {
        m_messages.warning(text::kLocked);
        return {};
    }
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.trimmed().isEmpty()) return {invoiceLineImportNoFileText(), 0};
    const InvoiceHeader& h = m_ctl.header();
    // The imported lines are built with the key, number, date, account and type of this invoice,
    // so they belong to it before they are added.
    InvoiceLineImportTarget target;
    target.company = m_login.aktifsirketkodu;
    target.FATURANO = h.FATURANO;
    target.KAYITNO = h.KAYITNO;
    target.FATURATARIHI = h.FATURATARIHI;
    target.CARIKOD = h.CARIKOD;
    target.user = m_login.kullanici;
    target.today = QDateTime(m_ctl.today(), QTime(0, 0));
    target.FATURATURU = h.FATURATURU;
    const InvoiceLineImport imported = importInvoiceLines(path, target);
    // Rows that were read join the invoice even when the import also reports an error; the warning
    // follows and does not take them back.
    if (!imported.lines.isEmpty()) m_ctl.addImportedLines(imported.lines);
    // An unreadable file or a cell that is no number is said at once; the
    // status bar tells success only when every row came in.
    if (!imported.error.isEmpty()) m_messages.warning(imported.error);
    // The import's own text wins over the general one for an empty result. The count is of the
    // lines the import produced.
    if (!imported.status.isEmpty()) return {imported.status, imported.lines.size()};
    if (imported.lines.isEmpty()) return {invoiceLineImportNothingText(), 0};
    return {QString(), imported.lines.size()};
}

}  // namespace nor::invoicing
