#pragma once

#include <QString>
#include <QStringList>

/// @brief The words stored in the general ledger's voucher lines
/// (`GMUHASEBE1`). Stored values are compared exactly, so every writer and
/// reader takes them from here.
namespace nor::ledger {

/// Source kinds, `EVRAKTURU`.
namespace source {
inline const QString kTyped = QStringLiteral("GM");  ///< a line typed in the voucher window
inline const QString kInvoice = QStringLiteral("FATURA");
inline const QString kCash = QStringLiteral("KASA");
inline const QString kBank = QStringLiteral("BANKA");
inline const QString kCheque = QStringLiteral("CEK");
inline const QString kNote = QStringLiteral("SENET");
/// The kinds a document voucher may carry.
[[nodiscard]] inline QStringList documentKinds()
{
    return {kInvoice, kCash, kBank, kCheque, kNote};
}
}  // namespace source

/// Voucher kinds, `FISTURU`.
namespace voucherkind {
inline const QString kMahsup = QStringLiteral("MAHSUP");
inline const QString kTahsil = QStringLiteral("TAHSİL");
inline const QString kTediye = QStringLiteral("TEDİYE");
inline const QString kAcilis = QStringLiteral("ACILIS");
inline const QString kKapanis = QStringLiteral("KAPANIS");
[[nodiscard]] inline QStringList all()
{
    return {kMahsup, kTahsil, kTediye, kAcilis, kKapanis};
}
}  // namespace voucherkind

/// "E" / "H" of the line lock and the period lock.
inline const QString kYes = QStringLiteral("E");
inline const QString kNo = QStringLiteral("H");

/// Voucher states, `FISDURUMU`.
inline const QStringList kVoucherStates{QStringLiteral("AKTİF"), QStringLiteral("PASİF")};

}  // namespace nor::ledger
