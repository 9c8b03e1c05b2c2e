#pragma once

#include "accountbalance.h"
#include "currencytotals.h"
#include "documentheader.h"
#include "ordersave.h"
#include "ordersettings.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The window's check box and state that steer a save.
struct OrderSaveOptions {
    bool cariHareket = false;  ///< "Sipariş Tutarını Cari Hareket Olarak İşle"
    OrderRates rates;          ///< the login's USD and EURO rates, for the account row's note
};

/// What a save did: the refusal shown instead, or what it wrote.
struct OrderSaveResult {
    std::optional<QString> refusal;  ///< nothing was written
    QList<invoicing::CurrencyTotals> currencyTotals;
    QList<accounts::CardBalance> balances;  ///< accounts whose ledger rows changed
};

/// @brief The order's life in the database: a new order stored at once
/// ("YENİ SİPARİŞ", its number reserved), the save (`sipariskaydi`), the
/// change and the delete, each one unit of work that commits whole or
/// rolls back whole.
///
/// The save checks the order (lines, required fields, credit limit and
/// black list on every save), recomputes every line and the header totals,
/// marks the order "ESKİ SİPARİŞ", writes its per-currency totals ("SPR"),
/// header and lines, and replaces its "SİP" account row (written only when
/// asked, never for a quotation). An order writes no stock, cash or bank row.
///
/// A line's `TESLIMMIKTARI` is what was delivered of it so far and stays as
/// the deliveries left it; its `KALANMIKTAR` is always `MIKTAR` minus that,
/// so a new line starts with all of it to deliver.
class OrderPosting {
public:
    OrderPosting(Database& db, Transaction& tr, DocumentContext context, OrderSettings settings);

    /// The values of a new order's header (numbered, dated today, the day's
    /// selling rates, the VAT rate and heading of the parameters).
    [[nodiscard]] OrderHeader newHeader(const OrderRates& dayRates,
                                        const QDateTime& now = QDateTime::currentDateTime());
    /// Stores a new order's header at once, "YENİ SİPARİŞ", with a new key:
    /// its number is taken.
    void storeNew(OrderHeader& header);
    /// Saves the order; `order` receives what was stored only when the save
    /// committed.
    OrderSaveResult sipariskaydi(Order& order, const OrderSaveOptions& options);
    /// "Değiştir": the order's per-currency totals go until the next save.
    void startChange(const OrderHeader& header);
    /// "Sil" and the abandoning of a new order: the lines, the account row,
    /// the per-currency totals and the header; the account's balance is
    /// refreshed.
    QList<accounts::CardBalance> deleteOrder(const OrderHeader& header);

    /// A line as the save stores it: recomputed, linked to the header, with
    /// its remaining quantity and result. A refusal when it may not be
    /// stored (no stock code; a zero price under parameter 18 "H").
    [[nodiscard]] std::optional<QString> prepareLine(OrderLine& line, const OrderHeader& header) const;

private:
    QList<accounts::CardBalance> refreshBalances(const QList<accounts::AccountRef>& accounts);

    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
    OrderSettings m_settings;
};

}  // namespace nor::orders
