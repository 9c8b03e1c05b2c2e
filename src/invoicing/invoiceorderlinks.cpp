/*
 * Keeps one program-wide list of invoice handlers, skipping null and repeated ones; it never
 * deletes them, so they must outlive its use.
 */
#include "invoiceorderlinks.h"

namespace nor::invoicing {
namespace {

QList<InvoiceOrderLinks*> g_handlers;

}  // namespace

void InvoiceOrderLinks::install(InvoiceOrderLinks* handler)
{
    if (handler && !g_handlers.contains(handler)) g_handlers << handler;
}

const QList<InvoiceOrderLinks*>& InvoiceOrderLinks::installed()
{
    return g_handlers;
}

}  // namespace nor::invoicing
