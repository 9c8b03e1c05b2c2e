#pragma once

#include "rights.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// @brief The tools of the invoice report's "Diğer" menu over the listed
/// invoices (by key, in the list's order): "Kusurat Düzelt" rounds each
/// total to two decimals, "Listedeki Faturaları Kapat" marks each closed,
/// and "Faturanın Cariye İşlemesini Kontrol Et" compares each with its
/// account-ledger row. The two writers need the change right of the invoice
/// module and store every listed invoice as one unit of work, or none.
class InvoiceListTools {
public:
    InvoiceListTools(Database& db, Transaction& tr, QString company);

    static inline const QString kClosed = QStringLiteral("Listedeki Tüm Faturalar Kapatıldı.");

    /// The change right (`DEGISTIRME`) of the invoice module's rights row.
    [[nodiscard]] static bool mayChange(const shell::Rights& rights);

    /// A total rounded to two decimals, halves away from zero; an empty one is 0.
    [[nodiscard]] static double roundedTotal(const QVariant& total);

    /// "Kusurat Düzelt": every listed invoice's `GENELTOPLAM` rounded; the
    /// number of invoices whose total changed. Nothing else of the invoice
    /// (VAT, discounts, lines, account rows) is touched.
    int kusuratDuzelt(const QList<qint64>& keys);
    /// "Listedeki Faturaları Kapat": `FKAPANDIMI` "E" on every listed invoice.
    void kapat(const QList<qint64>& keys);
    /// "Faturanın Cariye İşlemesini Kontrol Et": one message per
    /// disagreement, in the list's order: the number of "Fatura" rows of the
    /// invoice's account, number and date is not 1, or the first row's
    /// amount and the invoice's total differ by 1 or more.
    [[nodiscard]] QStringList cariKontrol(const QList<qint64>& keys) const;

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::invoicing
