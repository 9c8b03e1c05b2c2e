#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

/// @brief What the invoicing windows are opened with by other windows.
namespace nor::invoicing {

/// The invoice window, starting a new invoice of a kind ("SATIŞ FATURASI",
/// "ALIM FATURASI", "GİDER FATURASI") when one is given.
struct InvoiceWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_fatura");
    QString newInvoiceKind;
    /// The invoice the window opens on alone (a delivery note's or an
    /// order's invoice); 0 for the company's list.
    qint64 invoice = 0;
    /// Start a new invoice even without a kind (the user picks it).
    bool startNew = false;
    /// The account the new invoice is for (the account card's "Yeni Fatura").
    QString carikod;
    /// The instalment sale that asked for the invoice: a save hands back its
    /// grand total, number and date, and the window closes.
    std::function<void(double total, const QString& number, const QDateTime& date)> handBack;
};

/// ".:: Fatura Giderleri ::.": the expenses of the invoice on screen.
struct InvoiceExpensesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_faturagiderleri");
    QString carikod;
    QString cariunvan;
    QString faturano;
    qint64 faturakayitno = 0;
    QDateTime faturatarihi;
    /// The invoice window reads "FATURA KİLİTLİ": a save leaves its discount box alone.
    bool faturaKilitli = true;
    /// The invoice window's header discount box (`ISKONTO1`), which a save
    /// fills with the expenses' total while the invoice is open for entry.
    std::function<void(double)> iskontoKutusu;
};

/// ".:: İskonto Bul ::.": the equivalent of a chain of discounts; nothing comes back.
struct DiscountFinderRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_iskontobul");
};

/// "Fatura Raporu" opened on one account (the account card's "Fatura
/// Listesi"): the code in both range boxes, sorted by invoice date, listed.
struct InvoiceReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_faturarapor");
    QString carikod;
};

/// "Fatura Hareketleri": the invoice lines of one account.
struct InvoiceLinesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_faturadetay");
    QString carikod;
};

/// Every price of one stock card, read-only.
struct AllPricesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_tumfiyatlar");
    QString stokkodu;
};

class InvoiceWindowController;

/// "Nakliye Kayıt Aktarma": the transport jobs of an account written as
/// lines into the open invoice; nothing comes back.
struct TransportTransferRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeaktarma");
    QString edt_carikod1;  ///< the sender-code range
    QString edt_carikod2;
    QString edt_fkesildimi;  ///< "H": the jobs not invoiced yet
    QString edt_kaynak;      ///< the source, "Fatura"
    /// The invoice window the lines go into; it outlives the transfer
    /// window, which it shows modally.
    InvoiceWindowController* invoice = nullptr;
};

}  // namespace nor::invoicing
