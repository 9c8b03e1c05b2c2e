#pragma once

#include "documentevents.h"

#include <QString>
#include <QStringList>

/// @brief The words an invoice stores and compares exactly: kinds, payment
/// types, statuses, the posting link's codes and the texts its rules show.
namespace nor::invoicing {

/// Which way an invoice posts: stock issue, account debit, cash "Gelir",
/// bank "Giriş" (outgoing) or the mirror of each (incoming).
enum class InvoiceDirection { Outgoing, Incoming };

namespace kind {
inline const QString kSatis = QStringLiteral("SATIŞ FATURASI");
inline const QString kAlimIade = QStringLiteral("ALIM İADE FATURASI");
inline const QString kGelir = QStringLiteral("GELİR FATURASI");
inline const QString kSatisIade = QStringLiteral("SATIŞ İADE FATURASI");
inline const QString kAlim = QStringLiteral("ALIM FATURASI");
inline const QString kGider = QStringLiteral("GİDER FATURASI");
}  // namespace kind

namespace payment {
inline const QString kKapali = QStringLiteral("Kapalı");  ///< paid in cash
inline const QString kAcik = QStringLiteral("Acık");      ///< on account
inline const QString kKrediKarti = QStringLiteral("K.Kartı");
inline const QString kTaksit = QStringLiteral("Taksit");
inline const QString kBanka = QStringLiteral("Banka");
}  // namespace payment

namespace status {
inline const QString kYeni = QStringLiteral("YENİ FATURA");
inline const QString kEski = QStringLiteral("ESKİ FATURA");
inline const QString kIptal = QStringLiteral("İPTAL");
}  // namespace status

/// The posting link: "FTR" in `EVRAKCINSI` / `EVRAKTURU`, "FATURA" in the
/// stock ledger's `ISLEMCINSI`.
inline const QString kDocumentKind = shell::documentkind::kInvoice;
inline const QString kStockSourceKind = QStringLiteral("FATURA");
/// The description of an invoice made from several delivery notes: it posts no stock.
inline const QString kTopluIrsaliye = QStringLiteral("TOPLU İRSALİYE");

/// The six kinds, outgoing first.
[[nodiscard]] QStringList invoiceKinds();
[[nodiscard]] QStringList paymentTypes();
[[nodiscard]] bool isInvoiceKind(const QString& text);
[[nodiscard]] bool isPaymentType(const QString& text);
/// The direction of one of the six kinds (the posting refuses any other text).
[[nodiscard]] InvoiceDirection direction(const QString& kind);
/// Paid by card or bank: the posting writes a bank row.
[[nodiscard]] bool paysByBank(const QString& paymentType);

/// Texts the invoice rules show, exactly as the users know them.
namespace text {
inline const QString kSaved = QStringLiteral("FATURA BAŞARIYLA KAYDEDİLDİ.");
inline const QString kCancelled = QStringLiteral("FATURA BAŞARIYLA İPTAL EDİLDİ.");
inline const QString kDeleted = QStringLiteral("FATURA BAŞARIYLA SİLİNDİ.");
inline const QString kUnlocked =
    QStringLiteral("ŞİMDİ FATURADA DEĞİŞİKLİK YAPABİLİRSİNİZ.SONRA YENİDEN KAYDETE BASINIZ");
inline const QString kWrongKind = QStringLiteral(" UYARI .... Farklı Fatura Türü Yazamassınız ");
inline const QString kWrongPayment = QStringLiteral(" UYARI .... Farklı Fatura Ödeme Türü Yazamassınız ");
inline const QString kLocked =
    QStringLiteral(" UYARI  FATURA KİLİTLİ .... Faturada Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
/// "Yeni" and "Değiştir" on an invoice opened from an account-movement row.
inline const QString kFromLedger = QStringLiteral(
    "Cari Hareketten Girip Yeni Kayıt ve Değiştirme İşlemleri Yapamazsınız. İşlemleri Ana Menuden Girerek Yapınız");
}  // namespace text

}  // namespace nor::invoicing
