#pragma once

#include <QString>
#include <QStringList>

/// @brief The words the cash book (`KASA`), the bank book (`BANKA`) and their
/// windows store and compare. Stored values are compared exactly, Turkish
/// letters and case included, so every writer and reader takes them from here.
namespace nor::cashbank::words {

/// Kinds of a cash row, `KASA.ISLEMTURU`.
inline const QString kGelir = QStringLiteral("Gelir");
inline const QString kGider = QStringLiteral("Gider");
/// Kinds of a bank row, `BANKA.ISLEMTURU`.
inline const QString kGiris = QStringLiteral("Giriş");
inline const QString kCikis = QStringLiteral("Çıkış");

/// Means of a row, `ISLEMCINSI`.
inline const QString kNakit = QStringLiteral("Nakit");
inline const QString kBanka = QStringLiteral("Banka");
inline const QString kKasaya = QStringLiteral("Kasaya");
inline const QString kDevir = QStringLiteral("DEVİR");
inline const QString kKasaKapama = QStringLiteral("KASA KAPAMA");
inline const QString kKasaAcma = QStringLiteral("KASA ACMA");

/// The means the cash window accepts, in the order of its box.
[[nodiscard]] inline QStringList cashMeans()
{
    return {kKasaKapama, kKasaAcma, kBanka, kNakit, kDevir};
}
/// The means the bank window accepts, in the order of its box.
[[nodiscard]] inline QStringList bankMeans()
{
    return {kNakit, kKasaya, kBanka, kDevir};
}

/// The currencies the windows offer, in the order of their boxes.
[[nodiscard]] inline QStringList currencies()
{
    return {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
}

/// Document kinds of rows entered in the cash and bank windows: `KASA.EVRAKTURU`,
/// `BANKA.EVRAKCINSI` and `BANKA.EVRAKTURU`, and the link of the rows they post.
inline const QString kCashKind = QStringLiteral("KASA");
inline const QString kBankKind = QStringLiteral("BANKA");

/// Markers the cash rows carry in `CARIKOD`/`CARIUNVAN` instead of an account.
inline const QString kMasraf = QStringLiteral("MASRAF");         ///< expense without an account
inline const QString kMasraflar = QStringLiteral("MASRAFLAR");   ///< its title
inline const QString kKasaMarker = QStringLiteral("KASA");       ///< currency exchange; daily box title
inline const QString kDailyBoxCode = QStringLiteral("100KASA");  ///< daily closing, opening, carried forward
inline const QString kParaBozma = QStringLiteral("PARA BOZMA");  ///< currency exchange
inline const QString kOtherCurrency = QStringLiteral("FARKLI PARA BIRIMI");  ///< account row in the second currency

/// Box names of the conventional cash boxes and the currency each carries.
inline const QString kBoxTl = QStringLiteral("KASA");
inline const QString kBoxUsd = QStringLiteral("KASAUSD");
inline const QString kBoxEuro = QStringLiteral("KASAEURO");

/// Prefix of a bank row's number written for a cash row ("C-" + the cash key).
inline const QString kCashBankPrefix = QStringLiteral("C-");

/// The quick movement kinds of the cash window (`cmb_kasaislemturu`).
namespace cashquick {
inline const QString kPrompt = QStringLiteral("KASA İŞLEM TÜRÜ ");
inline const QString kIncomeFromAccount = QStringLiteral("KASAYA CARIDEN PARA GİRİŞİ");
inline const QString kExpenseToAccount = QStringLiteral("KASADAN CARIYE PARA ÇIKIŞI");
inline const QString kToBank = QStringLiteral("KASADAN BANKAYA PARA ÇIKIŞI");
inline const QString kExchange = QStringLiteral("PARA BOZMA");
inline const QString kDailyClosing = QStringLiteral("GÜNLÜK TL KASA KAPAMA");
inline const QString kDailyOpening = QStringLiteral("GÜNLÜK TL KASA ACMA");
inline const QString kExpenseWithoutAccount = QStringLiteral("CARİSIZ MASRAF GİRİŞİ");
inline const QString kTransfer = QStringLiteral("HESAPLAR ARASI VİRMAN");
[[nodiscard]] inline QStringList items()
{
    return {kIncomeFromAccount, kExpenseToAccount,      kToBank,  kExchange, kDailyClosing,
            kDailyOpening,      kExpenseWithoutAccount, kTransfer};
}
}  // namespace cashquick

/// The quick movement kinds of the bank window (`cmb_bankaislemturu`).
namespace bankquick {
inline const QString kPrompt = QStringLiteral("BANKA İŞLEM TÜRÜ ");
inline const QString kIncoming = QStringLiteral("GELEN HAVALE GİRİŞİ");
inline const QString kOutgoing = QStringLiteral("GİDEN HAVALE ÇIKIŞI");
inline const QString kToCash = QStringLiteral("BANKADAN KASAYA PARA ÇIKIŞI");
inline const QString kTransfer = QStringLiteral("HESAPLAR ARASI VIRMAN");
inline const QString kExchange = QStringLiteral("PARA BOZMA");
[[nodiscard]] inline QStringList items()
{
    return {kIncoming, kOutgoing, kToCash, kTransfer, kExchange};
}
}  // namespace bankquick

/// "E" / "H" of `KILIT` and `KARSIHESAP`.
inline const QString kYes = QStringLiteral("E");
inline const QString kNo = QStringLiteral("H");

}  // namespace nor::cashbank::words
