#pragma once

#include "currencytotals.h"
#include "documentheader.h"
#include "invoicearithmeticsettings.h"
#include "vatbreakdown.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace nor::orders {

/// Which document the arithmetic serves: they differ in a few steps.
enum class DocumentKind {
    DeliveryNote,  ///< derives its term total and differences
    Order,         ///< leaves its term columns alone; its purchase total never takes the unit multiplier
};

/// @brief The window parameters that steer the line arithmetic of delivery
/// notes and orders. A switch counts only when its text is exactly "E"; an
/// operator text is one upper-case letter ("Ç", "B", "T", "C", "Y"),
/// compared exactly. The member defaults are the parameters' own defaults.
struct DocumentArithmetic {
    DocumentKind kind = DocumentKind::DeliveryNote;
    bool birimCarpaniXMiktar = false;  ///< unit multiplier enters the price
    /// Second quantity: "B" or empty divide, "Ç", "T", "C"; any other text
    /// leaves `MIKTAR2` as it is.
    invoicing::Operation ikinciMiktar = invoicing::Operation::Multiply;
    bool ozelCarpanlariKullan = false;
    invoicing::Operation ozelCarpan12 = invoicing::Operation::Multiply;      ///< "Ç", "B", "T"
    invoicing::Operation ozelCarpan23 = invoicing::Operation::Multiply;      ///< "Ç", "B", "T", "Y"
    bool ozelToplamMiktarIslemi = false;                                     ///< special total with the quantity
    invoicing::Operation ozelToplamMiktar = invoicing::Operation::Multiply;  ///< "Ç", "B", "T"

    /// The delivery-note window's parameters by position (index 0 is
    /// parameter 1): 28, 29, 64 to 68.
    [[nodiscard]] static DocumentArithmetic forDeliveryNote(const QStringList& parameters);
    /// The order window's parameters: 15, 16, 30, 46 to 49.
    [[nodiscard]] static DocumentArithmetic forOrder(const QStringList& parameters);
};

/// @brief The line computation (`topla`): every derived column of one line
/// from its quantity, prices, rate, discounts, VAT and the special
/// multipliers, in that order. Every amount is rounded to the kuruş as it
/// is computed (nor::roundMoney) and read rounded by the steps after it, so
/// the net is the gross less the rounded discounts and the total the rounded
/// net and VAT; the total in the line's own currency is the rounded total at
/// the line's rate (nor::byRate). Unit prices and rates keep their places.
/// A zero divisor gives 0, never an undefined number; a profit rate over no cost is 0. Due dates
/// count from `today`. Returns the special total of the multiplier chain,
/// which the delivery note stores as `OZELTOPLAM` (the order does not).
double topla(DocumentLine& line, const DocumentArithmetic& settings, const QDate& today);
/// The delivery note's line: topla, with its special total stored.
void topla(DeliveryNoteLine& line, const DocumentArithmetic& settings, const QDate& today);

/// Every money column of a line to the kuruş (nor::roundMoney): what the
/// line writers store, whoever filled the line. A line topla computed is
/// unchanged by it.
void roundAmounts(DocumentLine& line);

/// Sums over a document's lines, as the totals read them.
struct DocumentSums {
    int lineCount = 0;
    double MIKTAR = 0.0;
    double KDVTUTARI = 0.0;
    double ISKONTOTUTARI = 0.0;
    double ISKONTOTUTARI2 = 0.0;
    double TOPLAMTUTAR = 0.0;
    double BURUTTUTAR = 0.0;
    double ALISTOPLAMTUTARI = 0.0;
    double KARTUTARI = 0.0;
    double VADELITUTAR = 0.0;

    void add(const DocumentLine& line);
};

template <typename Line>
[[nodiscard]] DocumentSums sumLines(const QList<Line>& lines)
{
    DocumentSums s;
    for (const Line& l : lines) s.add(l);
    return s;
}

/// @brief The document totals (`toplama1`) from the sums of its lines and
/// its VAT by rate.
///
/// The VAT is the sum of the rates' VAT, each rate's share of the header
/// discount `ISKONTO1` taken off its base and rounded to the kuruş
/// (invoicing::vatByRate): a header rate never replaces the lines' rates.
/// Every amount the header stores is rounded to the kuruş as the invoice's
/// are (discounts, goods amount, VAT, cost, profit, term amount) and the
/// grand total is the sum of the rounded goods amount and VAT. The delivery
/// note derives the term differences; the order leaves its term columns alone.
void toplama1(DocumentHeader& header, const DocumentSums& sums, double vat, DocumentKind kind);

template <typename Line>
DocumentSums toplama1(DocumentHeader& header, const QList<Line>& lines, DocumentKind kind)
{
    const DocumentSums s = sumLines(lines);
    toplama1(header, s, invoicing::vatOfRates(invoicing::vatByRate(lines, header.ISKONTO1)), kind);
    return s;
}

/// The per-currency totals (`parabiriminegoretoplam`) of a note or an order (invoicing::sumByCurrency).
template <typename Line>
[[nodiscard]] QList<invoicing::CurrencyTotals> parabiriminegoretoplam(const QList<Line>& lines)
{
    return invoicing::sumByCurrency(lines);
}

}  // namespace nor::orders
