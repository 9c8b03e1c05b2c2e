/*
 * Carries prices between invoice lines and an account's stored conditions, in both directions.
 * Before saving, conditionFor looks up a stock's condition and apply puts it on the line; after
 * saving, record writes the lines' values back. Neither path checks the window's parameters
 * itself, so callers ask applies or records first.
 */
#include "invoiceconditions.h"

#include "dayrate.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"

#include <QHash>

namespace nor::invoicing {

InvoiceConditions::InvoiceConditions(Database& db, Transaction& tr, const InvoiceContext& context) : m_db(db), m_tr(tr)
{
    m_context.login.aktifsirketkodu = context.sirketkodu;
    m_context.login.kullanici = context.kullanici;
    m_context.today = context.today;
}

std::optional<stock::ConditionSide> InvoiceConditions::appliedSide(const QString& kind)
{
    // The parameter does not hide the namespace of the same name: a name before :: is looked up
    // among namespaces and types only.
    if (kind == kind::kSatis || kind == kind::kGelir) return stock::ConditionSide::Sale;
    if (kind == kind::kAlim || kind == kind::kGider) return stock::ConditionSide::Purchase;
    return std::nullopt;
}

// Narrower than appliedSide: a kGelir line reads the sale side, but a saved kGelir invoice records
// nothing.
std::optional<stock::ConditionSide> InvoiceConditions::recordedSide(const QString& kind)
{
    if (kind == kind::kSatis) return stock::ConditionSide::Sale;
    if (kind == kind::kAlim) return stock::ConditionSide::Purchase;
    return std::nullopt;
}

bool InvoiceConditions::applies(const InvoiceSettings& settings)
{
    return settings.is(90, QStringLiteral("E"));
}

bool InvoiceConditions::records(const InvoiceSettings& settings)
{
    return settings.is(91, QStringLiteral("E"));
}

// A kind without a side or a blank code returns none before any lookup, so a half-filled line is
// harmless to pass.
std::optional<stock::AccountPrice> InvoiceConditions::conditionFor(const QString& kind, const QString& carikod,
                                                                   const QString& stokkodu)
{
    const std::optional<stock::ConditionSide> side = appliedSide(kind);
    if (!side || carikod.trimmed().isEmpty() || stokkodu.trimmed().isEmpty()) return std::nullopt;
    return stock::CustomerConditions(m_db, m_tr, m_context).accountPrice(carikod, stokkodu, *side);
}

void InvoiceConditions::apply(InvoiceLine& line, const stock::AccountPrice& condition)
{
    line.TUTAR = condition.fiyat;
    line.ISKONTOORANI = condition.iskonto1;
    line.ISKONTOORANI2 = condition.iskonto2;
    // A condition without a currency leaves the line's own in place; the other values overwrite
    // the line even when they are zero.
    if (!condition.parabirimi.trimmed().isEmpty()) line.PARABIRIMI = condition.parabirimi;
    line.KDVORANI = condition.kdvorani;
    line.DOVIZKURU = condition.dovizkuru;
}

void InvoiceConditions::record(const InvoiceDocument& invoice, const QString& homeCurrency)
{
    const InvoiceHeader& h = invoice.header;
    const std::optional<stock::ConditionSide> side = recordedSide(h.FATURATURU);
    if (!side || h.CARIKOD.trimmed().isEmpty()) return;
    // One write per stock: the last line of a stock is what the account got last.
    QHash<QString, int> lastLine;
    QStringList order;
    for (int i = 0; i < invoice.lines.size(); ++i) {
        const QString& code = invoice.lines.at(i).STOKKODU;
        if (code.trimmed().isEmpty()) continue;
        if (!lastLine.contains(code)) order << code;
        lastLine.insert(code, i);
    }
    stock::CustomerConditions conditions(m_db, m_tr, m_context);
    for (const QString& code : order) {
        const InvoiceLine& l = invoice.lines.at(lastLine.value(code));
        stock::AccountPrice price;
        price.fiyat = l.TUTAR;
        price.iskonto1 = l.ISKONTOORANI;
        price.parabirimi = l.PARABIRIMI;
        price.kdvorani = l.KDVORANI;
        // The line's currency in TL: the invoice's own rate of it (a line's
        // DOVIZKURU is to the invoice's currency); none when it has none.
        const QString currency = l.PARABIRIMI.trimmed().toUpper();
        // Trimmed and upper-cased, " usd " matches here and takes USDKURU; a TL line matches
        // neither test.
        if (currency == QLatin1String("USD") && shell::DayRate::isGiven(h.USDKURU)) price.dovizkuru = h.USDKURU;
        if (currency == QLatin1String("EURO") && shell::DayRate::isGiven(h.EUROKURU)) price.dovizkuru = h.EUROKURU;
        conditions.writeBack(h.CARIKOD, h.CARIUNVAN, l.STOKKODU, l.STOKADI, *side, price, homeCurrency);
    }
}

}  // namespace nor::invoicing
