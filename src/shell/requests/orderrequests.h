#pragma once

#include <QString>
#include <QVariantMap>

/// @brief What the windows of orders, delivery notes and document transfer
/// are opened with by other windows.
namespace nor::orders {

/// "Siparişler": the company's orders within the filters.
struct OrderListRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_siparisler");
    QString sonuc;  ///< the result filter ("Beklemede")
    double dolarkuru = 0.0;
    double eurokuru = 0.0;
    QString carikod1;  ///< account-code range
    QString carikod2;
};

/// "Sipariş Raporu" opened on one account (the account card's "Sipariş
/// Listesi"): the code in both range boxes, listed.
struct OrderReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_siparisrapor");
    QString carikod;
};

/// "İrsaliye Raporu" opened on one account (the account card's "İrsaliye
/// Listesi"): the code in both range boxes, ordered by note date, listed.
struct NoteReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_irsaliyerapor");
    QString carikod;
};

/// "Sipariş Hareket Raporu" opened on one stock (the stock card's "Bekleyen
/// Siparişleri"): the code in both stock-code boxes, the result "Beklemede", listed.
struct PendingStockOrdersRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_siparishareketrapor");
    QString stokkodu;
};

/// "Sipariş Kabul Raporları" opened on one account (the account card's
/// "Sipariş Kabuller"): the code in both account-code boxes, listed.
struct OrderIntakeRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_sipariskabulrapor");
    QString carikod;
};

/// "İrsaliyeler": the delivery-note lines of the invoice's account, chosen
/// lines copied into the invoice open for entry (the invoice window's
/// "İrsaliye Faturalaştır").
struct NoteLinesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_irsaliyeler");
    QString carikod;       ///< the invoice's account: both account-code boxes
    QString faturano;      ///< the invoice's number, as the invoice window shows it
    QString faturatarihi;  ///< the invoice's date, as the invoice window shows it
};

/// A money window (cash, bank, cheque, note) that takes rows of its own
/// kind from the document transfer window: each row becomes a new row of
/// the window, saved through the window's own save with all its postings.
class TransferredRowTarget {
public:
    virtual ~TransferredRowTarget() = default;
    /// The transfer window's target key of this window ("kasa", "banka", "cek", "senet").
    [[nodiscard]] virtual QString transferKey() const = 0;
    /// Starts a new row (the window's new-row right and defaults), puts the
    /// values in by column, saves and locks it; false, with the window's
    /// message shown, when refused: then nothing of the row is saved.
    virtual bool takeTransferredRow(const QVariantMap& values) = 0;
};

/// The document transfer window: documents of the chosen kind copied into
/// the open window of that kind.
struct DocumentTransferRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_aktarma");
    /// The source choice: 0 invoice, 1 delivery note, 2 order, 3 cash,
    /// 4 cheque, 5 note, 6 bank.
    int kaynakSecimi = 0;
    QString kaynak;    ///< the source text ("Fatura", "kasa", "banka", "cek", "senet")
    QString carikod1;  ///< account-code range (several delivery notes into one invoice)
    QString carikod2;
    QString islemBasligi;  ///< the caption; empty: the window's own
};

/// The delivery-note window on one note.
struct DeliveryNoteWindowRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_irsaliye");
    qint64 note = 0;
};

/// "İrsaliye Hareket Raporu", opened as it is.
struct NoteLineReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_irsaliyehareketrapor");
};

/// "Sipariş Kontrol", the dispatch preparation, opened as it is.
struct OrderControlRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_sipariskontrol");
};

}  // namespace nor::orders
