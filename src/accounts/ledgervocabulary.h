#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// @brief The words and codes stored in the current-account ledger
/// (`CARI_HAREKET`) and on the account card's cached balance. Stored values
/// are compared exactly, Turkish letters and case included, so every writer
/// takes them from here.
namespace nor::accounts {

/// Means of a movement, `ISLEMTURU`.
enum class MovementKind {
    Fatura,    ///< "Fatura": invoice postings
    Nakit,     ///< "Nakit": cash rows
    Havale,    ///< "Havale": bank rows
    Cek,       ///< "Çek": cheque rows
    Senet,     ///< "Senet": promissory-note rows
    CHareket,  ///< "C.Hareket": manual rows and the rows of the sector modules
    Devir,     ///< "DEVİR": opening-balance rows
    Virman,    ///< "VİRMAN": transfer rows between two accounts
};

[[nodiscard]] QString movementKindText(MovementKind kind);
[[nodiscard]] std::optional<MovementKind> movementKindFromText(const QString& text);
/// Kinds the ledger window lets the user enter and change: "DEVİR",
/// "C.Hareket", "VİRMAN" and the variants "DEVIR" and "VIRMAN" that older
/// rows carry. Every other kind belongs to its source window.
[[nodiscard]] bool isManualMovementKind(const QString& text);

/// Kind of the document a row was posted by, `EVRAKCINSI` (at most five characters).
enum class DocumentKind {
    Invoice,          ///< "FTR"
    DeliveryNote,     ///< "IRSLY"
    Order,            ///< "SİP"
    CashVoucher,      ///< "KASA"
    BankVoucher,      ///< "BANKA"
    Cheque,           ///< "CEK"
    PromissoryNote,   ///< "SNT"
    PaymentPlan,      ///< "OPLN"
    Transfer,         ///< "VRMN"
    AccountCard,      ///< "CH": opening, balance-closing, bulk and payroll rows
    RoadTransport,    ///< "NAK"
    AirCargo,         ///< "HAVA"
    Customs,          ///< "GMR"
    VehicleExpense,   ///< "MRSF"
    Expense,          ///< "MSRF" (not the same code as "MRSF")
    ProgressPayment,  ///< "HKDS"
    Project,          ///< "PRJ"
    Contract,         ///< "SZLSM"
    Translation,      ///< "TRCM"
    WorkOrder,        ///< "İSPRG"
    Hotel,            ///< "OTEL"
    RealEstate,       ///< "EMLAK"
    Subcontract,      ///< "FASON"
    DyeHouse,         ///< "Bhane"
};

[[nodiscard]] QString documentKindCode(DocumentKind kind);
[[nodiscard]] std::optional<DocumentKind> documentKindFromCode(const QString& code);
/// Every code, in the order of the enum.
[[nodiscard]] QStringList documentKindCodes();

/// Prefixes of `EVRAKNO` for sources without a number of their own; the
/// number is the prefix followed by the source row's key.
namespace prefix {
inline const QString kCash = QStringLiteral("K-");                 ///< cash voucher; the card's balance closing by cash
inline const QString kBank = QStringLiteral("B-");                 ///< bank voucher
inline const QString kCheque = QStringLiteral("C-");               ///< cheque
inline const QString kNote = QStringLiteral("S-");                 ///< promissory note
inline const QString kNoteDueDifference = QStringLiteral("A-");    ///< due-difference row of a note
inline const QString kInstalmentCash = QStringLiteral("T-");       ///< instalment-sale cash row
inline const QString kPaymentPlan = QStringLiteral("Ö-");          ///< payment-plan settlement
inline const QString kWorkOrder = QStringLiteral("İP-");           ///< work order
inline const QString kRealEstate = QStringLiteral("E-");           ///< real-estate deal
inline const QString kContract = QStringLiteral("Söz-");           ///< contract
inline const QString kIncomingInvoiceBank = QStringLiteral("F-");  ///< bank row of an incoming invoice
inline const QString kSector = QStringLiteral("-");                ///< sector rows without a number (the whole number)
}  // namespace prefix

/// "K-" + 123 → "K-123".
[[nodiscard]] QString prefixedNumber(const QString& prefix, qint64 key);

/// Currencies of `PARABIRIMI`, `D_PARABIRIMI`, `E_PARABIRIMI` and `HESAPPARABIRIMI`.
namespace currency {
inline const QString kTl = QStringLiteral("TL");
inline const QString kUsd = QStringLiteral("USD");
inline const QString kEuro = QStringLiteral("EURO");
/// Written by the instalment-sale window only; a currency of its own for the sums.
inline const QString kYtl = QStringLiteral("YTL");
}  // namespace currency

/// Side of a balance, stored as one letter in `FIRMALAR.DURUM`; the words
/// are only shown.
enum class BalanceSide { Debit, Credit, Zero };

/// "B", "A" or "S".
[[nodiscard]] QString balanceSideLetter(BalanceSide side);
/// "Borc", "Alacak" or "Sıfır".
[[nodiscard]] QString balanceSideWord(BalanceSide side);
[[nodiscard]] std::optional<BalanceSide> balanceSideFromLetter(const QString& letter);

/// `KILIT` values: posting writers store "H".
namespace lock {
inline const QString kLocked = QStringLiteral("E");
inline const QString kOpen = QStringLiteral("H");
}  // namespace lock

}  // namespace nor::accounts
