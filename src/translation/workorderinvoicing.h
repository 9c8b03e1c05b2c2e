#pragma once

#include "documentheader.h"
#include "invoicedocument.h"
#include "logincontext.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// What invoicing a work order wrote, for the window to show and keep.
struct WorkOrderInvoice {
    qint64 invoiceKey = 0;  ///< `FATURA.KAYITNO`
    QString FATURANO;       ///< the work order's invoice number afterwards
    QDateTime FATURATARIHI;
    QString FATURAKESILDIMI;  ///< "E"
    QString DURUMU;           ///< "FATURALAŞTIRILDI"
};

/// The invoice number and date typed on the work order; empty: none.
struct TypedInvoiceNumber {
    QString FATURANO;
    QDateTime FATURATARIHI;
};

/// The work order and its customer's card as its invoice takes them.
struct WorkOrderParty {
    QString FATURANO;  ///< the invoice number and date of the work order (or typed); empty: none
    QDateTime FATURATARIHI;
    QString CARIKOD;  ///< the customer as the card has him, else as the work order names him
    QString CARIUNVAN;
    QString CARIADRES, ILI, ILCE, VDAIRESI, VNO, SEVKADRESI;  ///< from the card; empty without one
    QString COZUM, OZELKOD1, SIKAYET;                         ///< the work order's texts the account row carries
};

/// @brief "Malzeme Listesini Faturalaştır": the work order's material list
/// as a sales invoice on account, with its lines, stock exits, stock-card
/// totals, account row and the customer's cached balance, posted as the
/// invoice window posts an invoice; the list marked "Olumlu" and the work
/// order marked invoiced. All of it is one unit of work.
///
/// The invoice takes the work order's invoice number and date when they are
/// filled, else "SRV" and the work order's number, dated today; the work
/// order keeps them. A repeated run writes a further invoice.
class WorkOrderInvoicing {
public:
    static const QString kAlreadyInvoiced;  ///< the question before a repeated run
    static const QString kQuestion;         ///< the question before every run
    static const QString kDone;             ///< "İş Emri Faturalaştırıldı."
    static const QString kEmptyList;        ///< the refusal of a work order without material
    static const QString kInvoiced;         ///< "FATURALAŞTIRILDI"

    WorkOrderInvoicing(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today = QDate::currentDate());

    /// Writes the invoice of the stored work order `workOrder`, numbered and
    /// dated by `typed` when given (the window's boxes), else by the stored
    /// work order. Throws
    /// InvoicePostingError for a refusal (no list, no lines, a line or
    /// row the ledgers refuse) and DbError for a database failure; nothing
    /// stays written then.
    WorkOrderInvoice invoice(qint64 workOrder, const std::optional<TypedInvoiceNumber>& typed = std::nullopt);

    /// The invoice of a material list (its header and material lines) for
    /// the party, dated `today` where the party names no date; the rates are
    /// left to the caller.
    [[nodiscard]] static invoicing::InvoiceDocument document(const orders::OrderHeader& material,
                                                             const QList<orders::OrderLine>& lines,
                                                             const WorkOrderParty& party, const QDate& today);
    /// The invoice's number: the party's, else "SRV" and the list's number.
    [[nodiscard]] static QString invoiceNumber(const orders::OrderHeader& material, const WorkOrderParty& party);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::translation
