#pragma once

#include <QString>

/// @brief What the transport windows are opened with by other windows.
namespace nor::transport {

/// "Masraflar": the expenses of one transport job (a job's "Masraflar"),
/// or every expense of the company when no job is given.
struct ExpenseListRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_masraflar");
    qint64 jobKey = 0;  ///< 0: every expense
    QString source;     ///< "NAKLİYE"
};

/// ".:: Nakliye CMR ::.": the CMR notes of one position; empty: all of the company's.
struct CmrNotesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeintcmr");
    QString pozisyonno;
};

/// "Çeki Listesi" of the position window: the job's position number, shown,
/// and its key, the link of the lines.
struct PackingListRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_cekilistesi");
    QString pozisyonno;
    qint64 evrakkayitno = 0;
};

/// "Tir Karnesi": the carnet register.
struct CarnetRegisterRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeintkarne");
};

/// "İş Emri": the transport work orders.
struct TransportWorkOrdersRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeisemri");
};

/// "Taşıt Bilgisi": the vehicles.
struct VehiclesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_araclar");
};

/// "Hava Fiyat Listesi": the freight prices.
struct FreightPricesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyefiyatlari");
};

/// "Gemi Bilgileri": the ship voyages.
struct ShipVoyagesRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_gemibilgisi");
};

/// "Depo Bilgileri": the depot ledger.
struct DepotLedgerRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_depobilgisi");
};

/// "Nakliye Raporları": the transport report.
struct TransportReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyerapor");
};

/// "Karne Raporları": the carnet report.
struct CarnetReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeintkarnerapor");
};

/// "Hava Taşıma Raporları": the air cargo report.
struct CargoReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_tasimaraporlari");
};

/// "Masraf Raporları" of the customs window: the customs expense report.
struct CustomsExpenseReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_gumrukraporlari");
};

/// "Masraf Raporu": the expense report.
struct ExpenseReportRequest {
    static inline const QString kWindowClass = QStringLiteral("Tfrm_masrafraporu");
};

}  // namespace nor::transport
