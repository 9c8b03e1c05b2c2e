#pragma once

#include "displayformat.h"
#include "recordoutcome.h"
#include "tablerecord.h"

#include <QString>

/// @brief A stock card (`STOK` row) as the card window and its rules pass
/// it around, the table's columns with their captions, and the texts the
/// card's commands show.
namespace nor::stock {

/// The card: `key` is `KAYIT_NO`, taken from `AUTOINCSTOK` when the card is started.
using StockCard = RecordValues;

/// The 76 columns of `STOK` in the order of the window's insert statement.
[[nodiscard]] const TableRecords& stockCards();

/// Column names as constants, so a typo is a compile error.
namespace stokcol {
inline const QString kKayitNo = QStringLiteral("KAYIT_NO");
inline const QString kSirketKodu = QStringLiteral("SIRKETKODU");
inline const QString kStokNo = QStringLiteral("STOKNO");
inline const QString kMalzemeAdi = QStringLiteral("MALZEMEADI");
inline const QString kBirim = QStringLiteral("BIRIM");
inline const QString kBirimCarpani = QStringLiteral("BIRIMCARPANI");
inline const QString kParaBirimi = QStringLiteral("PARABIRIMI");
inline const QString kBarkodKodu = QStringLiteral("BARKODKODU");
inline const QString kSatisFiyati1 = QStringLiteral("SATISFIYATI1");
inline const QString kAlisFiyati1 = QStringLiteral("ALISFIYATI1");
inline const QString kKdv = QStringLiteral("KDV");
inline const QString kAcilis = QStringLiteral("STOKACILISMIKTARI");
inline const QString kKalan = QStringLiteral("KALANSTOKMIKTARI");
inline const QString kMinTutar = QStringLiteral("MINTUTAR");
inline const QString kMarka = QStringLiteral("MARKA");
inline const QString kGrupKodu = QStringLiteral("GRUPKODU");
inline const QString kUrl1 = QStringLiteral("URL1");
inline const QString kUrl2 = QStringLiteral("URL2");
}  // namespace stokcol

/// The texts the card commands show.
namespace stocktext {
inline const QString kSaved = QStringLiteral("STOK KAYDI BAŞARIYLA TAMAMLANDI");
inline const QString kCodeEmpty = QStringLiteral("Stok Kodu Boş Olamaz.Lütfen Stok Kodu Giriniz");
inline const QString kNameEmpty = QStringLiteral("Malzeme Adı Boş Olamaz.Lütfen Malzeme Adı Giriniz");
inline const QString kUnitEmpty = QStringLiteral("Birim Boş Olamaz.Lütfen Birim Giriniz");
inline const QString kFactorEmpty = QStringLiteral("Birim Carpanı Boş Olamaz.Lütfen Birim Carpanı Giriniz");
inline const QString kCurrencyEmpty = QStringLiteral("Para Birimi Boş Olamaz.Lütfen Para Birimi Giriniz");
inline const QString kBarcodeEmpty = QStringLiteral("Barkod Kodu Boş Olamaz.Lütfen Kod Giriniz");
inline const QString kSalePriceZero = QStringLiteral("Satış Fiyatı-1  0 Olamaz.Lütfen Tutar Giriniz");
inline const QString kPurchasePriceZero = QStringLiteral("Alış Fiyatı-1  0 Olamaz.Lütfen Tutar Giriniz");
inline const QString kCodeUsed =
    QStringLiteral("Bu  Kod ile Kayıtlı Stok Kart Var. Lütfen Farklı Bir Stok Kodu Kullanınız");
inline const QString kBarcodeUsedNew =
    QStringLiteral("Bu Barkod Kodu ile Kayıtlı Stok Kart Var. Lütfen Farklı Bir Barkod Kodu Kullanınız");
inline const QString kBarcodeUsed =
    QStringLiteral("Bu  Barkod Kodu ile Kayıtlı Stok Kart Var. Lütfen Farklı Bir Barkod Kodu Kullanınız");
inline const QString kSaveWhileLocked =
    QStringLiteral(" UYARI  STOK KİLİTLİ .... Stokta Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın");
inline const QString kNotADate = QStringLiteral("Geçerli Bir Tarih Giriniz");
inline const QString kShowText =
    QStringLiteral("Yeni Stok girmek için YENİ ye,eski kayıtta değişiklik yapmak için DEĞİŞTİR e basınız");
inline const QString kNewText = QStringLiteral("YENİ STOK KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
inline const QString kHasMovements =
    QStringLiteral("Bu Stok Kartının Stok Hareketleri Var. Hareketi Olan Stok Kartı Silinemez.");
inline const QString kDeleted = QStringLiteral(" Kayıt  Silindi ");
/// The card grid without cards (the grid's other texts are every grid's Turkish ones).
inline const QString kNoCards =
    QStringLiteral("<Hiç Kayıt Yok. Yeni Stok Girişi İçin YENİ yazısına-ikonuna basın ve bilgileri girip kaydedin.>");
/// Opening the movement entry from the card without `OZELYETKI1`.
inline const QString kNoMovementRight = QStringLiteral(".(Yetki:özelyetki1)");
}  // namespace stocktext

}  // namespace nor::stock
