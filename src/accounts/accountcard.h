#pragma once

#include "accountcardparameters.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace nor {
class Database;
class Dataset;
class DbError;
class Query;
class Transaction;
}  // namespace nor

/// @brief An account card (`FIRMALAR` row) as the card window and its rules
/// pass it around, the table's columns with their types and labels, and what
/// every card command reports back.
namespace nor::accounts {

/// The 69 columns of `FIRMALAR` with their types, widths and the display
/// labels every window uses, in the order the card writes them, on the
/// platform's row mapper. Statements name only these.
[[nodiscard]] const columns::TableRecords& accountCards();

/// Column names as constants, so a typo is a compile error.
namespace col {
inline const QString kFirmaKodu = QStringLiteral("FIRMA_KODU");
inline const QString kSirketKodu = QStringLiteral("SIRKETKODU");
inline const QString kCariKod = QStringLiteral("CARIKOD");
inline const QString kFirmaAdi = QStringLiteral("FIRMA_ADI");
inline const QString kKayitTuru = QStringLiteral("KAYITTURU");
inline const QString kIlgili = QStringLiteral("ILGILI");
inline const QString kMuhasebeKodu = QStringLiteral("MUHASEBEKODU");
inline const QString kHesapParaBirimi = QStringLiteral("HESAPPARABIRIMI");
inline const QString kKilit = QStringLiteral("KILIT");
inline const QString kSifre = QStringLiteral("SIFRE");
inline const QString kKayitTarihi = QStringLiteral("KAYIT_TARIHI");
inline const QString kKullanici = QStringLiteral("KULLANICI");
inline const QString kDegistirmeTarihi = QStringLiteral("DEGISTIRMETARIHI");
inline const QString kBakiye = QStringLiteral("BAKIYE");
inline const QString kDurum = QStringLiteral("DURUM");
}  // namespace col

/// The values of one card by column name. A column that is not in `values`
/// is left as the database holds it when the card is written; a null value
/// writes NULL.
struct AccountCard {
    qint64 firmaKodu = 0;  ///< `FIRMA_KODU`, taken from the generator when the card was started
    QHash<QString, QVariant> values;

    [[nodiscard]] bool has(const QString& column) const { return values.contains(column); }
    [[nodiscard]] QString text(const QString& column) const;
    [[nodiscard]] double number(const QString& column) const;
    [[nodiscard]] QDate date(const QString& column) const;
    void set(const QString& column, const QVariant& value) { values.insert(column, value); }

    /// The card's values from a row that selected the columns of accountCards().
    [[nodiscard]] static AccountCard fromQuery(const Query& q);
    /// The current row of a card list.
    [[nodiscard]] static AccountCard fromDataset(const Dataset& ds);
};

/// Who works on the cards: the login, the user's rights on module "cari",
/// the card window's parameters and the day the rows are dated.
struct CardContext {
    shell::LoginContext login;
    shell::Rights rights;
    AccountCardParameters params;
    QDate today = QDate::currentDate();

    [[nodiscard]] QString company() const { return login.aktifsirketkodu; }
    [[nodiscard]] bool has(shell::Right r) const { return rights.has(r); }
};

/// The company's card with this key, every column but `SIFRE`; nullopt when there is none.
[[nodiscard]] std::optional<AccountCard> loadAccountCard(Database& db, Transaction& tr, const QString& company,
                                                         qint64 firmaKodu);

/// The key (`FIRMA_KODU`) of the company's card with this code, the lowest
/// when several share it; nullopt when there is none.
[[nodiscard]] std::optional<qint64> accountCardKey(Database& db, Transaction& tr, const QString& company,
                                                   const QString& carikod);

/// Writes a new card of the company with the values given by column (a card
/// another module makes from its own record: a survey's customer), as they
/// are, with a new key from `AUTOINCFIRMALAR`, on the caller's transaction.
/// A name that is not a card column is a fault of the caller (std::logic_error).
/// Returns the new `FIRMA_KODU`.
qint64 addAccountCard(Database& db, Transaction& tr, const QString& company,
                      const QList<std::pair<QString, QVariant>>& values);

/// The texts the card commands show.
namespace cardtext {
inline const QString kKindEmpty = QStringLiteral("Kayıt Türü Boş Olamaz.Lütfen Kayıt Türü Giriniz");
inline const QString kCodeEmpty = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kod Giriniz");
inline const QString kTitleEmpty = QStringLiteral("Carı Ünvan Boş Olamaz.Lütfen Carı Ünvan Giriniz");
inline const QString kLedgerCodeEmpty = QStringLiteral("Muhasebe Kodu Boş Olamaz");
inline const QString kCodeUsedNew =
    QStringLiteral("Bu  Kod ile Kayıtlı Carı Kart Var. Yeni Cari Kod Girerken Lütfen Farklı Bir Carı Kod Kullanınız");
inline const QString kCodeUsedChange =
    QStringLiteral("Bu  Kod ile Kayıtlı Carı Kart Var. Cari Kodu Değiştirirken Lütfen Farklı Bir Carı Kod Kullanınız");
inline const QString kSaved = QStringLiteral("CARI KART BAŞARIYLA KAYDEDİLDİ.");
inline const QString kSaveWhileLocked =
    QStringLiteral(" UYARI  CARI KİLİTLİ .... Caride Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
inline const QString kRowLocked = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Cari Modülünde Tam Yetki Sahibi Yetkilidir.");
inline const QString kSaveFirst = QStringLiteral("Önce İşlemi Kaydetmelisiniz ! ");
inline const QString kCodeRequired = QStringLiteral("Cari Kod Boş Olamaz");
inline const QString kCodeTooLong = QStringLiteral("Cari Kodu En Fazla 10 Karakter Olabilir");
inline const QString kBusy =
    QStringLiteral("Bu Cari Kart Şu Anda Başka Bir Kullanıcının İşleminde. Lütfen Biraz Sonra Tekrar Deneyiniz.");
inline const QString kHasMovements =
    QStringLiteral("Bu Cari Kartın Cari Hareketleri Var. Hareketi Olan Cari Kart Silinemez.");
/// The card list's text while it has no rows, and its group band's hint.
inline const QString kEmptyList =
    QStringLiteral("<Kayıt Yok. Yeni Cari Kart Acmak için üst menüden Yeni ikonuna basınız. .>");
inline const QString kGroupBandHint = QStringLiteral("Gruplamak istediğiniz sutunu buraya sürükleyin");
}  // namespace cardtext

/// A database failure as the user is told it: the server's text, or the
/// busy text when another user holds a row the command needs. Nothing of
/// the command stays written.
[[nodiscard]] shell::RecordOutcome failureOutcome(const DbError& error);

}  // namespace nor::accounts
