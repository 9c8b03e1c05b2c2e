#include "documentwindowcommands.h"

#include "database.h"
#include "dberror.h"
#include "invoicelineprices.h"
#include "messages.h"
#include "modulewindow.h"
#include "requests/invoicerequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "rights.h"
#include "stockpictures.h"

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

bool stockNotes(shell::ModuleWindow& window, const QString& stock)
{
    if (stock.trimmed().isEmpty()) return false;
    std::optional<stock::RecordValues> card;
    shell::Session& session = window.session();
    if (!runReportingErrors(window.messages(), [&] {
            Database& db = session.db;
            card = invoicing::InvoiceLinePrices(db, db.defaultTransaction(), session.ctx.aktifsirketkodu)
                       .stockCard(stock.trimmed());
        }))
        return false;
    if (!card) return false;
    return window.openWindow(shell::NotesWindowRequest{shell::NotesTarget{card->key, QStringLiteral("Stok"), {}, {}}});
}

bool stockPicture(const QString& programFolder, const QString& stock,
                  const std::function<bool(const QString& path)>& openDocument)
{
    if (!openDocument) return false;
    const stock::StockPictures pictures(programFolder);
    return openDocument(
        pictures.shown(stock.trimmed().isEmpty() ? QString() : pictures.productPicture(stock.trimmed())));
}

}  // namespace nor::orders::linecommands
