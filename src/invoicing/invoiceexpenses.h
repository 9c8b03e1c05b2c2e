#pragma once

#include "invoicedocument.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// One row of `FATURAGIDERLER`: up to four expenses of an invoice, each a
/// percentage of the invoice's net amount.
struct InvoiceExpenseRow {
    qint64 KAYITNO = 0;  ///< 0 until stored
    QString SIRKETKODU;
    QString CARIKOD;
    QString CARIUNVAN;
    QString FATURANO;
    QString FATURAKAYITNO;  ///< the invoice's key as text
    QDateTime FATURATARIHI;
    std::array<double, 4> GIDERORAN{};   ///< `GIDERORAN1` … `GIDERORAN4`, percent
    std::array<double, 4> GIDERTUTAR{};  ///< `GIDERTUTAR1` … `GIDERTUTAR4`
    double GIDERLERTOPLAMI = 0.0;
};

/// The result of a save: refusals, or the total handed to the invoice's
/// header discount (`ISKONTO1`) when the invoice is open for editing.
struct ExpenseSaveResult {
    QStringList problems;
    std::optional<double> headerDiscount;

    [[nodiscard]] bool saved() const { return problems.isEmpty(); }
    [[nodiscard]] QString message() const { return problems.join(QLatin1Char('\n')); }
};

/// @brief The expenses of an invoice (`FATURAGIDERLER`): reading the rows of
/// an invoice, starting a new row, the computation of the amounts, the
/// save with its checks and the delete.
class InvoiceExpenses {
public:
    InvoiceExpenses(Database& db, Transaction& tr, QString company);

    /// Every k-th amount is the k-th rate / 100 × the invoice's net amount;
    /// the total is the sum of the four. Amounts typed by hand are replaced.
    static void hesapla(InvoiceExpenseRow& row, double netTutar);

    /// The rows kept for the invoice, in key order.
    [[nodiscard]] QList<InvoiceExpenseRow> rows(qint64 invoiceKey);
    /// The invoice's `NETTUTAR`, the base of the rates (0 without the invoice).
    [[nodiscard]] double invoiceNet(qint64 invoiceKey);

    /// A new row for the invoice on screen with the default rates.
    [[nodiscard]] InvoiceExpenseRow newRow(const InvoiceHeader& invoice,
                                           const std::array<double, 4>& defaultRates) const;

    /// The refusals of a save, in order, each once.
    [[nodiscard]] static QStringList saveProblems(const InvoiceExpenseRow& row);

    /// Stores the row (a new one gets a key from `AUTOINCFATURAGIDERLER`)
    /// after computing its amounts on the invoice's net amount. When the
    /// invoice is not locked its header discount becomes the expenses'
    /// total; it reaches the invoice with the invoice's own save.
    ExpenseSaveResult save(InvoiceExpenseRow& row, bool invoiceLocked);

    /// Deletes one row by its key.
    void remove(qint64 rowKey);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::invoicing
