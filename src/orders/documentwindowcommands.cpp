#include "documentwindowcommands.h"

#include "messages.h"
#include "modulewindow.h"
#include "requests/invoicerequests.h"
#include "requests/stockrequests.h"
#include "rights.h"

namespace nor::orders::linecommands {
namespace {

bool allowed(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument)
{
    if (!hasDocument) return false;
    if (rights.has(shell::Right::OZELYETKI1)) return true;
    window.messages().warning(shell::refusal::kNotAuthorised);
    return false;
}

}  // namespace

bool allPrices(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument, const QString& stock)
{
    if (!allowed(window, rights, hasDocument)) return false;
    return window.openWindow(invoicing::AllPricesRequest{stock.trimmed()});
}

bool salesTerms(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument, const QString& brand)
{
    if (!allowed(window, rights, hasDocument)) return false;
    return window.openWindow(stock::SalesTermsRequest{brand.trimmed()});
}

}  // namespace nor::orders::linecommands
