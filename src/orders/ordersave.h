#pragma once

#include "documentheader.h"
#include "postingrow.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// @brief The numbers of new orders: the count of the company's orders + 1,
/// or with parameter 50 other than "H" the moment as "YYMMDD-hhmmss"; and
/// "Sonraki Sipariş Nosunu Ver", a typed prefix followed by the count of the
/// company's orders whose number contains it + 1.
class OrderNumbers {
public:
    OrderNumbers(Database& db, Transaction& tr);

    /// `parameter50` after defaults; an empty one counts as its default "H".
    [[nodiscard]] QString next(const QString& company, const QString& parameter50,
                               const QDateTime& now = QDateTime::currentDateTime());
    [[nodiscard]] QString nextWithPrefix(const QString& company, const QString& prefix);

private:
    Database& m_db;
    Transaction& m_tr;
};

/// The window parameters the order's save checks read.
struct OrderSaveSettings {
    bool krediLimiti = false;  ///< parameter 56 "E": the account's credit limit holds
    bool karaListe = false;    ///< parameter 57 "E": the black list holds
};

/// @brief What refuses an order's save: no line, a required header field,
/// the account's credit limit and the black list. Run on every save, not
/// only the first, so that raising a saved order meets the same limits.
class OrderSaveChecks {
public:
    OrderSaveChecks(Database& db, Transaction& tr, QString company, OrderSaveSettings settings);

    /// The first refusal, in the order the user meets them; none when the
    /// order may be saved.
    [[nodiscard]] std::optional<QString> refusal(const OrderHeader& h, int lineCount);

    /// The credit-limit refusal: the account's `KREDITUTARI` above 0 and
    /// below the order's total + the account's `BAKIYE`.
    [[nodiscard]] std::optional<QString> creditProblem(const OrderHeader& h);
    /// The black-list refusal of a sales order (both rules) or a sales
    /// quotation (the amount rule); purchase documents are never refused.
    [[nodiscard]] std::optional<QString> blackListProblem(const OrderHeader& h);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    OrderSaveSettings m_settings;
};

/// The day's selling rates the order window holds: the equivalents of an
/// order without rates of its own (a stand-in 1 is no rate).
struct OrderRates {
    double usd = 1.0;
    double eur = 1.0;
};

/// @brief The order's own row in the account ledger ("SİP", "C.Hareket"):
/// its grand total on `BORC` for a sales order and on `ALACAK` for a
/// purchase order, once, in the account's currency: the TL total as it
/// stands, or for an account in "USD" or "EURO" the total at the order's rate
/// of it; the `D_`/`E_` columns hold its USD and EURO values. Quotations write no row.
class OrderAccountRow {
public:
    /// The row of the order; none for a quotation or another type.
    [[nodiscard]] static std::optional<accounts::PostingRow> row(const OrderHeader& h, const OrderRates& rates);

    /// Replaces the order's rows in the caller's unit of work: removed, and
    /// written again when `post` (the box "Sipariş Tutarını Cari Hareket
    /// Olarak İşle") is ticked. The accounts whose rows changed.
    static QList<accounts::AccountRef> post(Database& db, Transaction& tr, const accounts::PostingContext& context,
                                            const OrderHeader& h, const OrderRates& rates, bool post);
    /// The link the order's rows carry.
    [[nodiscard]] static accounts::DocumentLink link(const OrderHeader& h);
};

}  // namespace nor::orders
