#pragma once

#include "intljobbook.h"
#include "layoutprint.h"
#include "logincontext.h"
#include "tablerecords.h"

#include <memory>

namespace nor {
class Database;
class Dataset;
}  // namespace nor

namespace nor::transport {

/// A transport job's print (of either manner): the job alone as the layout's rows, its customer's
/// card (`qry_firmalar`), its vehicle (`qry_araclar`), its notes
/// (`qry_aciklamalar`) and the carrier, the company itself (`qry_sirket`), each read for this print only.
struct IntlJobPrint : shell::LayoutPrint {
    IntlJobPrint();
    ~IntlJobPrint() override;
    std::unique_ptr<Dataset> customer;
    std::unique_ptr<Dataset> vehicle;
    std::unique_ptr<Dataset> notes;
    QString words;  ///< the amount in words an invoice prints ("Memo24")
    /// The amounts a VAT invoice prints ("NetTutar", "KdvTutari", "GenelToplam"); zero on the others.
    IntlInvoiceFigures figures;
};

/// @brief The prints of a transport job: the five invoices of an
/// international position with the amount in words in "Memo24", and the
/// four transport documents the domestic and international windows share.
/// The two VAT invoices print the net, the VAT and "Genel Toplam" as the
/// invoicing splits them (IntlJobBook::invoiceFigures), and the grand total
/// in words. Layouts are looked up by their bare name; nothing is written.
class IntlJobPrints {
public:
    /// The invoice layouts of "Faturalar", in menu order, and the documents of "FİŞLER".
    static const QStringList kInvoiceLayouts;
    static const QString kWaybill;  ///< "nakliyetasimairsaliyesi1.frf"
    static const QStringList kDocumentLayouts;
    /// The invoices with VAT ("Yurtiçi KDV Doviz", "Yurtiçi KDV TL").
    static const QStringList kVatLayouts;

    /// The amount of a job in words: in its currency with "Cent" or "Kr",
    /// or, with `inTl`, converted at the job's rate and in "TL". An empty
    /// amount gives the empty text; zero gives "Sifir TL".
    [[nodiscard]] static QString amountWords(const columns::RecordValues& job, bool inTl);
    /// `amount` of the job in words, in the job's currency or, with `inTl`, in TL at the job's rate.
    [[nodiscard]] static QString amountWords(double amount, const columns::RecordValues& job, bool inTl);

    IntlJobPrints(Database& db, shell::LoginContext ctx);

    /// An invoice of the company's job `key` over `layout`, with the vehicle when asked; `book` splits
    /// the amount of a VAT invoice as its window's parameters say.
    [[nodiscard]] std::unique_ptr<IntlJobPrint> invoice(qint64 key, const QString& layout, bool withVehicle, bool inTl,
                                                        const IntlJobBook& book);
    /// A transport document of the job; the waybill carries the job's notes.
    [[nodiscard]] std::unique_ptr<IntlJobPrint> document(qint64 key, const QString& layout);

private:
    std::unique_ptr<IntlJobPrint> open(qint64 key, const QString& layout, bool withVehicle, bool withNotes);

    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::transport
