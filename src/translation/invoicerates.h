#pragma once

#include "logincontext.h"

#include <QDate>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {
struct InvoiceHeader;
}

namespace nor::translation {

/// The invoices made from work orders and translation jobs take the day's
/// USD and EURO selling rates of the rate table; a currency without a row
/// of the day takes the rate the login took.
void takeDayRates(invoicing::InvoiceHeader& header, Database& db, Transaction& tr, const QDate& day,
                  const shell::LoginContext& ctx);

}  // namespace nor::translation
