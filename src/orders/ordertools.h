#pragma once

#include "datagridexport.h"
#include "documentheader.h"
#include "rights.h"
#include "tablerecords.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// @brief The order window's copies and tools that write: the quick, header
/// and company copies of an order, the lock of every order of the company,
/// and the approver taken from a picker. Each write is one unit of work.
class OrderTools {
public:
    /// `context`: the company and user the copies are made by, and today.
    OrderTools(Database& db, Transaction& tr, DocumentContext context);

    /// "Siparişi Hızlı Kopyala": header and lines as a new order of the
    /// current company numbered "K-" + the copied number; the new key.
    qint64 quickCopy(qint64 key);
    /// "Üst Bilginin Kopayasını Oluştur": the header alone as a new order,
    /// numbered by its own key and dated today; the new key.
    qint64 headerCopy(qint64 key);
    /// "Farklı Şirkete Kopyala": header and lines as a new order of company
    /// `target`, written to `targetDb` (the shared database or the target
    /// company's own); the number keeps the copied one, with "K-" before it
    /// when the target is the current company. The new key.
    qint64 copyToCompany(qint64 key, const QString& target, Database& targetDb, Transaction& targetTr);

    /// "Tüm Sipariş Kayıtlarını Kilitle": every unlocked order of the company
    /// locked (`KILIT` "E"), committed; the number of orders locked. Needs `TAMYETKI`.
    [[nodiscard]] static bool mayLockAll(const shell::Rights& rights);
    int lockAll();

    /// The approver chosen from the picker: `ONAYVEREN`, and an order still
    /// "Beklemede" becomes "Tedarikte", an unapproved one (`ONAY` "H") approved.
    static void approve(OrderHeader& header, const QString& approver);

    /// The prices a stock was last invoiced at to an account ("Son Faturadan
    /// Fiyatlandır"): of the newest invoice line by invoice date.
    struct InvoicePrice {
        double TUTAR = 0.0;
        double ISKONTOORANI = 0.0;
        double ISKONTOORANI2 = 0.0;
        double KDVORANI = 0.0;
        double DOVIZKURU = 0.0;
    };
    /// None when the stock was never invoiced to the account in the company.
    [[nodiscard]] std::optional<InvoicePrice> lastInvoicePrice(const QString& stokkodu, const QString& carikod) const;
    /// The line takes the invoice's price, discounts, VAT rate and rate.
    static void takePrice(OrderLine& line, const InvoicePrice& price);

    /// "Excel e Aktar": the order's lines as the line grid shows them
    /// (`captions`: the grid's headings), prices in `priceFormat`.
    [[nodiscard]] static GridExport linesForExport(const QList<OrderLine>& lines, const QStringList& captions,
                                                   const QString& priceFormat);

    /// "Tüm Siparişler": every order of the company, only `ownUser`'s when
    /// given, sorted by the `SIPARIS` column named by `sort` (parameter 54);
    /// a name that is no column of the table sorts by key.
    [[nodiscard]] columns::ListStatement allOrders(const QString& ownUser, const QString& sort) const;

    static inline const QString kCopyPrefix = QStringLiteral("K-");

private:
    /// The copy of a stored order as a new order of `company`: "YENİ SİPARİŞ", no
    /// key, result "Beklemede", no approval, no lock, no invoice, delivery-note or
    /// ledger links; its lines with nothing delivered.
    [[nodiscard]] Order freshCopy(qint64 key, const QString& company) const;
    qint64 store(Order& copy, Database& db, Transaction& tr, bool withLines) const;

    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
};

}  // namespace nor::orders
