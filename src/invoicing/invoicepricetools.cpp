/*
 * Changes prices, discounts, VAT and currency over the lines of the invoice held by the window
 * controller. The tools that need a figure ask for it through `inputText`, turn it into a line
 * value and hand that to the controller's `changeLine`; no line is written directly. The
 * back-calculations sit in two pure functions, `discountRate` and `priceForTotal`, which answer
 * none when there is nothing to divide by. Without an `inputText` callback the asking tools give
 * up and leave the invoice alone. The database serves only the lookup of last invoiced prices.
 */
#include "invoicepricetools.h"

#include "invoicelineprices.h"

#include "database.h"
#include "dayrate.h"
#include "dberror.h"
#include "displayformat.h"
#include "invoicewindowcontroller.h"
#include "messages.h"
#include "query.h"
#include "sqltext.h"
#include "typedinput.h"

namespace nor::invoicing {

const QString InvoicePriceTools::kDiscount2Caption =
    QStringLiteral("Tüm Hareketlerde Uygulanacak İskonto Oranını Giriniz");
const QString InvoicePriceTools::kDiscount2Prompt = QStringLiteral(" O R A N  ");
const QString InvoicePriceTools::kCurrencyCaption = QStringLiteral("Tüm Stokta Uygulanacak Para Birimini Girin");
const QString InvoicePriceTools::kCurrencyPrompt = QStringLiteral(" Para Birimi  ");
const QString InvoicePriceTools::kCurrencyRefused = QStringLiteral("Para Birimi TL, USD veya EURO Olmalıdır.");
const QString InvoicePriceTools::kDiscountCaption = QStringLiteral("İskonto Tutarı");
const QString InvoicePriceTools::kDiscountPrompt = QStringLiteral("İskonto Tutarını Giriniz");
const QString InvoicePriceTools::kTotalCaption = QStringLiteral("Genel Toplam");
const QString InvoicePriceTools::kTotalPrompt = QStringLiteral("İstenen Genel Toplamı Giriniz");
// Shown by both back-calculations when their divisor is zero, so the line keeps its values.
const QString InvoicePriceTools::kNoAmount =
    QStringLiteral("Satırın Tutarı, Miktarı veya Kdv Oranı Hesaba Uygun Değil. Satır Değiştirilmedi.");

namespace {

// Guards `lines.at`, which must not be given an index outside the list; a negative row is refused
// like one past the end.
bool validRow(const InvoiceWindowController& ctl, int row)
{
    return row >= 0 && row < ctl.invoice().lines.size();
}

}  // namespace

InvoicePriceTools::InvoicePriceTools(Database& db, Messages& messages, shell::LoginContext login,
                                     InvoiceWindowController& ctl)
    : m_db(db), m_messages(messages), m_login(std::move(login)), m_ctl(ctl)
{}

// The discount as a percentage of the gross amount: 50 off 200 gives 25. A gross of zero has no
// rate and gives none.
std::optional<double> InvoicePriceTools::discountRate(double amount, double gross)
{
    if (gross == 0.0) return std::nullopt;
    return amount / gross * 100.0;
}

// Works back from a line's total with VAT to its unit price: a total of 236 for 2 pieces at 18 %
// VAT and rate 1 gives 236 / (2 * 1.18) = 100. The callers must handle none, which a zero quantity
// brings.
std::optional<double> InvoicePriceTools::priceForTotal(double lineTotal, double quantity, double vatRate, double rate)
{
    // A rate of zero or less counts as 1, so a line without a currency rate is priced as it stands
    // instead of dividing by zero.
    const double divisor = quantity * (vatRate / 100.0 + 1.0) * (rate > 0.0 ? rate : 1.0);
    if (divisor == 0.0) return std::nullopt;
    return lineTotal / divisor;
}

// Offers `initial` with two decimals as the proposal. None covers a missing callback, a cancelled
// box and a text that yields no number, so callers need only one check.
std::optional<double> InvoicePriceTools::askNumber(const QString& caption, const QString& prompt, double initial)
{
    if (!inputText) return std::nullopt;
    const std::optional<QString> answer =
        inputText(caption, prompt, displayformat::formatNumber(initial, QStringLiteral("#,##0.00")));
    if (!answer) return std::nullopt;
    return shell::typedinput::number(*answer, m_messages, std::nullopt);
}

// Sets the second discount rate, `ISKONTOORANI2`, on the lines; the first rate is untouched. A
// cancelled box or an unusable number returns before the first line is changed.
bool InvoicePriceTools::iskonto2Uygula()
{
    if (!m_ctl.hasInvoice() || !m_ctl.isOpenForEntry() || !inputText) return false;
    const std::optional<QString> answer = inputText(kDiscount2Caption, kDiscount2Prompt, QStringLiteral("0"));
    if (!answer) return false;
    const std::optional<double> rate = shell::typedinput::number(*answer, m_messages, 0.0);
    if (!rate) return false;
    for (int row = 0; row < m_ctl.invoice().lines.size(); ++row)
        m_ctl.changeLine(row, [r = *rate](InvoiceLine& l) { l.ISKONTOORANI2 = r; });
    return true;
}

// Asks once, then makes one pass over the lines the change concerns. `row` matters only to the
// brand and group discounts, which take their `MARKA` and `GRUPKODU` from it. Returns how many
// lines were changed, 0 also when the user cancels.
int InvoicePriceTools::bulkChange(BulkChange change, int row)
{
    if (!m_ctl.hasInvoice() || !m_ctl.isOpenForEntry() || !inputText) return 0;
    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    // A copy, not a reference: the brand and group are still compared while the loop below is
    // changing the lines. A row outside the list gives a default line.
    const InvoiceLine current = row >= 0 && row < lines.size() ? lines.at(row) : InvoiceLine{};
    const QString rateBox = QStringLiteral(" O R A N  ");
    QString caption = QStringLiteral("Tüm Hareketlerde Uygulanacak İskonto Oranını Giriniz");
    QString prompt = rateBox;
    QString proposal = QStringLiteral("0");
    switch (change) {
        case BulkChange::Iskonto1:
        case BulkChange::FiyatArtir:
            if (change == BulkChange::FiyatArtir)
                caption = QStringLiteral("Tüm Hareketlerde Uygulanacak Kar Oranını Giriniz");
            break;
        case BulkChange::Kdv:
            caption = QStringLiteral("Tüm Hareketlerde Uygulanacak KDV Oranı Giriniz");
            prompt = QStringLiteral(" K D V  ");
            break;
        case BulkChange::UsdKuru:
        case BulkChange::EuroKuru:
            caption = change == BulkChange::UsdKuru ? QStringLiteral("Tüm Hareketlerde Uygulanacak Dolar Kuru Giriniz")
                                                    : QStringLiteral("Tüm Hareketlerde Uygulanacak Euro Kuru Giriniz");
            prompt = QStringLiteral(" K U R  ");
            // A currency rate starts from 1, the percentages from 0.
            proposal = QStringLiteral("1");
            break;
        case BulkChange::MarkaIskonto:
            caption = current.MARKA + QStringLiteral(" Markalı Hareketlerde Uygulanacak İskonto Oranını Giriniz");
            break;
        case BulkChange::GrupIskonto:
            caption = current.GRUPKODU + QStringLiteral(" Grup Kodlu Hareketlerde Uygulanacak İskonto Oranını Giriniz");
            break;
        case BulkChange::MarkaGrupIskonto:
            caption = current.MARKA + QStringLiteral(" Marka ile ") + current.GRUPKODU +
                      QStringLiteral(" Grup Kodlu Hareketlerde Uygulanacak İskonto Oranını Giriniz");
            break;
    }
    const std::optional<QString> answer = inputText(caption, prompt, proposal);
    if (!answer) return 0;
    // A box left blank means the proposal, so a blank currency rate becomes 1 and not 0.
    const QString typed = answer->trimmed().isEmpty() ? proposal : *answer;
    const std::optional<double> value = shell::typedinput::number(typed, m_messages, proposal.toDouble());
    if (!value) return 0;
    // A currency rate concerns only the lines priced in that currency, and the brand and group
    // discounts only exact matches; the first discount, the VAT and the price increase take every
    // line.
    const auto concerns = [&](const InvoiceLine& l) {
        switch (change) {
            case BulkChange::UsdKuru:
                return l.PARABIRIMI == QLatin1String("USD");
            case BulkChange::EuroKuru:
                return l.PARABIRIMI == QLatin1String("EURO");
            case BulkChange::MarkaIskonto:
                return l.MARKA == current.MARKA;
            case BulkChange::GrupIskonto:
                return l.GRUPKODU == current.GRUPKODU;
            case BulkChange::MarkaGrupIskonto:
                return l.MARKA == current.MARKA && l.GRUPKODU == current.GRUPKODU;
            default:
                return true;
        }
    };
    const double v = *value;
    int changed = 0;
    for (int i = 0; i < m_ctl.invoice().lines.size(); ++i) {
        if (!concerns(m_ctl.invoice().lines.at(i))) continue;
        // Each line goes through the line checks and arithmetic; a refused line stops the run.
        const bool ok = m_ctl.changeLine(i, [change, v](InvoiceLine& l) {
            switch (change) {
                case BulkChange::Kdv:
                    l.KDVORANI = v;
                    break;
                case BulkChange::UsdKuru:
                case BulkChange::EuroKuru:
                    l.DOVIZKURU = v;
                    break;
                case BulkChange::FiyatArtir:
                    // The percentage goes on top of the present price: 10 on 200 gives 220, -10
                    // gives 180. Running it again builds on the raised price, so a second 10 gives
                    // 242.
                    l.TUTAR = (v + 100.0) / 100.0 * l.TUTAR;
                    break;
                default:
                    // The general, brand and group discounts all end here and replace the line's
                    // first discount rate; they differ only in the lines chosen above.
                    l.ISKONTOORANI = v;
                    break;
            }
        });
        // The lines changed before the refusal keep their new values and are the ones counted.
        if (!ok) break;
        ++changed;
    }
    return changed;
}

// Copies the discount rate of `row` to the lines of its group once the user agrees. The row itself
// belongs to the group, so it is written and counted too.
int InvoicePriceTools::grubaIskontoKopyala(int row)
{
    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    if (!m_ctl.hasInvoice() || row < 0 || row >= lines.size()) return 0;
    // Group and rate are copied out before the loop, because changing lines may alter the list
    // they were read from.
    const QString group = lines.at(row).GRUPKODU;
    const double rate = lines.at(row).ISKONTOORANI;
    if (!m_messages.question(group +
                             QStringLiteral(" Grubuna Ait Tüm Kayıtlarının İskonto Oranlarını Değiştirmek İstiyor "
                                            "musunuz ? ")))
        return 0;
    int changed = 0;
    // A refused line is just not counted and the run goes on, unlike `bulkChange`, which stops
    // there.
    for (int i = 0; i < m_ctl.invoice().lines.size(); ++i)
        if (m_ctl.invoice().lines.at(i).GRUPKODU == group &&
            m_ctl.changeLine(i, [rate](InvoiceLine& l) { l.ISKONTOORANI = rate; }))
            ++changed;
    return changed;
}

// Puts the lines into one currency. The typed currency and its rate are both checked before the
// first line changes, so a refusal leaves the invoice untouched.
bool InvoicePriceTools::paraBiriminiDegistir()
{
    if (!m_ctl.hasInvoice() || !m_ctl.isOpenForEntry() || !inputText) return false;
    const std::optional<QString> answer = inputText(kCurrencyCaption, kCurrencyPrompt, QStringLiteral("TL"));
    if (!answer) return false;
    // Trimmed and in capitals, so " usd" is accepted and stored as "USD", the form `bulkChange`
    // compares with.
    const QString currency = answer->trimmed().toUpper();
    if (currency != QLatin1String("TL") && currency != QLatin1String("USD") && currency != QLatin1String("EURO")) {
        m_messages.warning(kCurrencyRefused);
        return false;
    }
    // Each line takes the new currency's worth in the invoice's currency;
    // without the rate of either the lines are left as they are.
    const std::optional<double> worth = m_ctl.lineRate(currency);
    if (!worth) {
        const QString own = m_ctl.header().DOVIZPARABIRIMI;
        // The warning names the typed currency when it is foreign, else the invoice's own: TL
        // typed on a USD invoice reports USD.
        const QString unrated = shell::DayRate::isForeign(currency) ? currency : own;
        m_messages.warning(shell::DayRate::missing(unrated, m_ctl.header().FATURATARIHI.date()));
        return false;
    }
    const double rate = *worth;
    for (int row = 0; row < m_ctl.invoice().lines.size(); ++row)
        m_ctl.changeLine(row, [&currency, rate](InvoiceLine& l) {
            // Currency and rate go in one change, so the line is never worked out with the new
            // currency at the old rate.
            l.PARABIRIMI = currency;
            l.DOVIZKURU = rate;
        });
    return true;
}

// Turns a typed discount amount into the line's first discount rate: 30 on a gross of 120 stores
// 25. The rate is what is set, not the amount.
bool InvoicePriceTools::iskontoOraniBul(int row)
{
    if (!m_ctl.isOpenForEntry() || !validRow(m_ctl, row)) return false;
    const InvoiceLine& line = m_ctl.invoice().lines.at(row);
    const std::optional<double> amount = askNumber(kDiscountCaption, kDiscountPrompt, line.ISKONTOTUTARI);
    if (!amount) return false;
    const std::optional<double> rate = discountRate(*amount, line.BURUTTUTAR);
    if (!rate) {
        m_messages.warning(kNoAmount);
        return false;
    }
    return m_ctl.changeLine(row, [r = *rate](InvoiceLine& l) { l.ISKONTOORANI = r; });
}

// Sets the price of one line so that the invoice reaches the typed grand total; the other lines
// keep theirs. A single line takes the whole wanted total.
bool InvoicePriceTools::genelToplamaGoreFiyat(int row)
{
    if (!m_ctl.isOpenForEntry() || !validRow(m_ctl, row)) return false;
    const std::optional<double> wanted = askNumber(kTotalCaption, kTotalPrompt, m_ctl.header().GENELTOPLAM);
    if (!wanted) return false;
    const InvoiceLine& line = m_ctl.invoice().lines.at(row);
    // The line takes what the other lines leave of the wanted total.
    const double others = m_ctl.invoice().lines.size() == 1 ? 0.0 : m_ctl.header().GENELTOPLAM - line.TOPLAMTUTAR;
    // With a total of 1000, of which this line is 200, the others hold 800; a wanted 950 leaves
    // 150 here, which for 3 pieces without VAT at rate 1 is a price of 50.
    const std::optional<double> price = priceForTotal(*wanted - others, line.MIKTAR, line.KDVORANI, line.DOVIZKURU);
    if (!price) {
        m_messages.warning(kNoAmount);
        return false;
    }
    return m_ctl.changeLine(row, [p = *price](InvoiceLine& l) { l.TUTAR = p; });
}

// Joins lines of the same stock code by adding up `MIKTAR`; the first line keeps its own price and
// discounts. Quantities A 2, B 1, A 3, A 4 become A 9, B 1 and the answer is 2. Going upwards, a
// removal shifts only rows already dealt with.
int InvoicePriceTools::miktarBirlestir()
{
    if (!m_ctl.isOpenForEntry()) return 0;
    int joined = 0;
    // Every later line of a stock joins its first line, from the last line up.
    for (int row = static_cast<int>(m_ctl.invoice().lines.size()) - 1; row > 0; --row) {
        const InvoiceLine& line = m_ctl.invoice().lines.at(row);
        // Lines without a stock code would all match each other, so they are left out.
        if (line.STOKKODU.trimmed().isEmpty()) continue;
        int first = -1;
        for (int i = 0; i < row && first < 0; ++i)
            if (m_ctl.invoice().lines.at(i).STOKKODU == line.STOKKODU) first = i;
        if (first < 0) continue;
        // Read before the change below, since `line` refers into the list that is about to be
        // altered.
        const double quantity = line.MIKTAR;
        if (!m_ctl.changeLine(first, [quantity](InvoiceLine& l) { l.MIKTAR += quantity; })) break;
        if (!m_ctl.removeLine(row)) break;
        ++joined;
    }
    return joined;
}

// Gives the lines the price, both discounts and VAT rate last invoiced to this account for the
// same stock. Without an account code there is nothing to look up, so it returns 0.
int InvoicePriceTools::sonFaturadanFiyatlandir()
{
    if (!m_ctl.isOpenForEntry()) return 0;
    const InvoiceHeader& h = m_ctl.header();
    if (h.CARIKOD.trimmed().isEmpty()) return 0;
    int changed = 0;
    try {
        for (int row = 0; row < m_ctl.invoice().lines.size(); ++row) {
            const QString code = m_ctl.invoice().lines.at(row).STOKKODU;
            const std::optional<InvoicedPrice> last =
                InvoiceLinePrices(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
                    .lastInvoiced(h.CARIKOD, code, h.KAYITNO);
            // A stock with no earlier price for the account keeps what was entered.
            if (!last) continue;
            // The line keeps its currency and that currency's rate in this invoice.
            if (m_ctl.changeLine(row, [&last](InvoiceLine& l) {
                    l.TUTAR = last->TUTAR;
                    l.ISKONTOORANI = last->ISKONTOORANI;
                    l.ISKONTOORANI2 = last->ISKONTOORANI2;
                    l.KDVORANI = last->KDVORANI;
                }))
                ++changed;
        }
    } catch (const DbError& e) {
        // A database failure ends the run, but lines already priced stay so and are still counted
        // in the answer.
        m_messages.error(e.message());
    }
    return changed;
}

}  // namespace nor::invoicing
