/*
 * Fills the opener with the program's windows by calling each subsystem's registration function in
 * turn, along with the functions that link windows across subsystems. It opens no window itself.
 * Both the opener and the document list are passed by reference and belong to the caller.
 */
#include "programwindows.h"

#include "accountstocklinks.h"
#include "accountwindows.h"
#include "adminwindows.h"
#include "cashbankwindows.h"
#include "contractwindows.h"
#include "duedatewindows.h"
#include "invoicebanklinks.h"
#include "invoicetoolwindows.h"
#include "invoicewindows.h"
#include "ledgerwindows.h"
#include "messagingwindows.h"
#include "moneyuserlinks.h"
#include "opendocuments.h"
#include "orderwindows.h"
#include "personnelwindows.h"
#include "portfoliowindows.h"
#include "productionwindows.h"
#include "realestatewindows.h"
#include "shellwindows.h"
#include "stockwindows.h"
#include "tfrm_hizlisatis.h"
#include "tfrm_odemeplani.h"
#include "translationwindows.h"
#include "transportwindows.h"

namespace nor::shell {

void registerProgramWindows(ModuleOpener& opener, stock::OpenDocuments& documents)
{
    // The doors between two subsystems' windows, filled in whenever those windows open.
    linkAccountAndStockWindows(opener);
    // The account and stock link above comes before the register calls here, so it counts on
    // extendWindow accepting a class name that this function has not registered yet.
    registerShellWindows(opener);
    accounts::registerAccountWindows(opener);
    // The stock, invoice, order and contract registrations must be given the same `documents`
    // object. With separate ones, the stock pickers could not find the document windows opened by
    // the other subsystems.
    stock::registerStockWindows(opener, documents);
    ledger::registerLedgerWindows(opener);
    invoicing::registerInvoiceWindows(opener, documents);
    invoicing::registerQuickSaleWindows(opener);
    orders::registerOrderWindows(opener, documents);
    cashbank::registerCashBankWindows(opener);
    portfolio::registerPortfolioWindows(opener);
    cashbank::registerPlanWindows(opener);
    messaging::registerMessagingWindows(opener);
    admin::registerAdminWindows(opener);
    linkInvoiceAndBankWindows(opener);
    linkMoneyWindowsAndUsers(opener);
    portfolio::registerDueDateWindows(opener);
    invoicing::registerInvoiceToolWindows(opener);
    translation::registerTranslationWindows(opener);
    contracts::registerContractWindows(opener, documents);
    transport::registerTransportWindows(opener);
    personnel::registerPersonnelWindows(opener);
    production::registerProductionWindows(opener);
    realestate::registerRealEstateWindows(opener);
}

}  // namespace nor::shell
