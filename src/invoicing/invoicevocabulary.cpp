/*
 * Decides which texts count as an invoice kind or payment type by exact, case-sensitive comparison
 * with the shared constants.
 */
#include "invoicevocabulary.h"

namespace nor::invoicing {

QStringList invoiceKinds()
{
    return {kind::kSatis, kind::kAlimIade, kind::kGelir, kind::kSatisIade, kind::kAlim, kind::kGider};
}

QStringList paymentTypes()
{
    return {payment::kKapali, payment::kAcik, payment::kKrediKarti, payment::kTaksit, payment::kBanka};
}

bool isInvoiceKind(const QString& text)
{
    return invoiceKinds().contains(text);
}

bool isPaymentType(const QString& text)
{
    return paymentTypes().contains(text);
}

InvoiceDirection direction(const QString& kind)
{
    if (kind == kind::kSatis || kind == kind::kAlimIade || kind == kind::kGelir) return InvoiceDirection::Outgoing;
    // Unknown text also ends up here as Incoming, so callers that take free text must test
    // isInvoiceKind first.
    return InvoiceDirection::Incoming;
}

bool paysByBank(const QString& paymentType)
{
    return paymentType == payment::kKrediKarti || paymentType == payment::kBanka;
}

}  // namespace nor::invoicing
