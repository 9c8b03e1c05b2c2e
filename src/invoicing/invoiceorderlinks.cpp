#include "invoiceorderlinks.h"

namespace nor::invoicing {
namespace {

InvoiceOrderLinks* g_handler = nullptr;

}  // namespace

void InvoiceOrderLinks::install(InvoiceOrderLinks* handler)
{
    g_handler = handler;
}

InvoiceOrderLinks* InvoiceOrderLinks::installed()
{
    return g_handler;
}

}  // namespace nor::invoicing
