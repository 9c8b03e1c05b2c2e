#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// @brief The words delivery notes and orders store and compare exactly:
/// types, statuses, the posting link's codes and the texts their rules show.
namespace nor::orders {

/// Which way a delivery note moves its goods: out of the stock ("ÇIKIŞ")
/// for sales and purchase returns, into it ("GİRİŞ") for purchases and
/// sales returns.
enum class NoteDirection { Outgoing, Incoming };

/// `IRSALIYETURU`: the four types a note is stored with.
namespace notetype {
inline const QString kSatis = QStringLiteral("SATIŞ İRSALİYESİ");
inline const QString kAlimIade = QStringLiteral("ALIM İADE İRSALİYESİ");
inline const QString kAlim = QStringLiteral("ALIM İRSALİYESİ");
inline const QString kSatisIade = QStringLiteral("SATIŞ İADE İRSALİYESİ");
}  // namespace notetype

/// The four types, outgoing first, as the type box lists them.
[[nodiscard]] QStringList noteTypes();
/// The stored type of a typed one: the four types as they are, and the
/// spellings without Turkish capitals ("SATIŞ IRSALIYESI", "ALIM IADE
/// IRSALIYESI", …) as the type they spell; none for any other text. A note
/// is never stored under a spelling that posts no stock.
[[nodiscard]] std::optional<QString> canonicalNoteType(const QString& typed);
/// The direction of one of the four types.
[[nodiscard]] NoteDirection direction(const QString& noteType);
/// The invoice type a note of this type becomes ("SATIŞ FATURASI", …).
[[nodiscard]] QString invoiceTypeOf(const QString& noteType);

/// `IRSALIYEDURUMU`.
namespace notestatus {
inline const QString kYeni = QStringLiteral("YENİ İRSALİYE");
inline const QString kEski = QStringLiteral("ESKİ İRSALİYE");
inline const QString kIptal = QStringLiteral("İPTAL");
}  // namespace notestatus

/// `ACIKKAPALI`: on account, or paid in cash.
namespace notepayment {
inline const QString kAcik = QStringLiteral("Acık");
inline const QString kKapali = QStringLiteral("Kapalı");
}  // namespace notepayment

/// The payment box's texts (open first); "Acik" and "Kapali" are read as them.
[[nodiscard]] QStringList notePayments();
[[nodiscard]] std::optional<QString> canonicalNotePayment(const QString& typed);

/// The link codes: the note's kind in the account, cash and invoice rows it
/// owns, its per-currency totals' kind, its stock rows' kind; the order's.
inline const QString kNoteKind = QStringLiteral("IRSLY");
inline const QString kNoteTotalsKind = QStringLiteral("İRS");
inline const QString kNoteStockKind = QStringLiteral("İRSALİYE");
inline const QString kOrderTotalsKind = QStringLiteral("SPR");
/// The window and rights key of the delivery-note window.
inline const QString kNoteModule = QStringLiteral("irsaliye");

/// `SIPARISTURU`: sales and purchase orders and quotations.
namespace ordertype {
inline const QString kSatisSiparisi = QStringLiteral("SATIŞ SİPARİŞİ");
inline const QString kAlimSiparisi = QStringLiteral("ALIM SİPARİŞİ");
inline const QString kSatisTeklifi = QStringLiteral("SATIŞ TEKLİFİ");
inline const QString kAlimTeklifi = QStringLiteral("ALIM TEKLİFİ");
}  // namespace ordertype

/// `SIPARISDURUMU`.
namespace orderstatus {
inline const QString kYeni = QStringLiteral("YENİ SİPARİŞ");
inline const QString kEski = QStringLiteral("ESKİ SİPARİŞ");
inline const QString kIptal = QStringLiteral("İPTAL");
}  // namespace orderstatus

/// `SONUC` of orders ("Beklemede", "Olumlu", "Olumsuz", "İptal") and of their lines ("Beklemede", "Tamam").
namespace orderresult {
inline const QString kBeklemede = QStringLiteral("Beklemede");
inline const QString kTedarikte = QStringLiteral("Tedarikte");
inline const QString kOlumlu = QStringLiteral("Olumlu");
inline const QString kOlumsuz = QStringLiteral("Olumsuz");
inline const QString kIptal = QStringLiteral("İptal");
inline const QString kTamam = QStringLiteral("Tamam");
}  // namespace orderresult

/// The order's own kind (`EVRAKCINSI` of its header) and the window and rights key of the order window.
inline const QString kOrderKind = QStringLiteral("SPRS");
inline const QString kOrderModule = QStringLiteral("siparis");

/// Texts the order rules show.
namespace ordertext {
inline const QString kNoLines = QStringLiteral("Siparişe Hiç Stok Girişi Yapmamışsınız. Boş Sipariş Giremessiniz ! ");
inline const QString kDateRequired = QStringLiteral("Sipariş Tarihi Boş Gecemezsiniz.Sipariş Tarihi Girmelisiniz");
inline const QString kNumberRequired = QStringLiteral("Sipariş No Boş Gecemezsiniz.Sipariş Numarası Vermelisiniz");
inline const QString kAccountRequired = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
inline const QString kSaved = QStringLiteral("SİPARİŞ BAŞARIYLA KAYDEDİLDİ.");
inline const QString kLockedCaption = QStringLiteral("SİPARİŞ KİLİTLİ");
inline const QString kOpenCaption = QStringLiteral("SİPARİŞİ DÜZENLE");
inline const QString kSaveWhileLocked =
    QStringLiteral(" UYARI  SİPARİŞ KİLİTLİ .... Sipariş Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
inline const QString kSaveQuestion = QStringLiteral("Bu Sipariş Bilgilerini Kaydetmek İstiyormusunuz ? ");
inline const QString kCancelQuestion = QStringLiteral("Bu Sipariş Bilgilerini İPTAL etmek İstiyormusunuz ? ");
inline const QString kChangeQuestion =
    QStringLiteral("Bu Sipariş Üzerinde   D E G İ Ş İ K L İ K   Yapmak İstiyor musunuz ? ");
inline const QString kUnlocked =
    QStringLiteral("ŞİMDİ SİPARİŞTE DEĞİŞİKLİK YAPABİLİRSİNİZ.SONRA YENİDEN KAYDETE BASINIZ");
inline const QString kOpenHint =
    QStringLiteral("Yeni sipariş girmek için YENİ ye,eski kayıtta değişiklik yapmak için DEĞİŞTİR e basınız");
inline const QString kCloseNewQuestion =
    QStringLiteral("Sipariş Bilgileri Kaydedilmemiş. Kaydetmek İstiyor musunuz ? ");
inline const QString kCloseChangedQuestion = QStringLiteral("Sipariş Bilgileri Değiştirmek İstiyor musunuz ? ");
inline const QString kLocked = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Sipariş Modülünde Tam Yetki Sahibi Yetkilidir.");
inline const QString kSaveFirst = QStringLiteral("Önce Siparişi Kaydetmelisiniz ! ");
inline const QString kOtherKind = QStringLiteral(
    "Bu Ekranda Yanlızca Sipariş (SPRS) Kaynaklı Kayıtlarda Değişiklik Yapabilirsiniz. Değişiklik İçin Dosyanının "
    "İşlendiği Kaynak Ekrana Gitmelisiniz ");
inline const QString kCancelled = QStringLiteral("Sipariş İPTAL edilmiş. Değişiklik Yapamassınız ");
inline const QString kInvoiceNumberRequired = QStringLiteral("Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz");
inline const QString kInvoiceDateRequired =
    QStringLiteral("Fatura Tarihini Boş Gecemezsiniz.Fatura Tarihi Vermelisiniz");
inline const QString kInvoiceQuestion = QStringLiteral("Bu Siparişi Faturalaştırmak İstiyormusunuz ? ");
inline const QString kSecondInvoice =
    QStringLiteral("U Y A R I   :  Bu Siparişin Bir Faturası Var. İ K İ N C İ   B İ R   F A T U R A   Oluşturulamaz.");
inline const QString kInvoiced = QStringLiteral(
    "Sipariş Faturalaştırıldı. Kaydı Tamamlamak İçin Fatura Modülünde Değiştire (F4) Basın ve  Kaydete (F5) "
    "Tıklayın.  ");
inline const QString kNoteNumberRequired =
    QStringLiteral("İrsaliye No Boş Gecemezsiniz.İrsaliye Numarası Vermelisiniz");
inline const QString kNoteDateRequired =
    QStringLiteral("İrsaliye Tarihini Boş Gecemezsiniz.İrsaliye Tarihi Vermelisiniz");
inline const QString kNoteQuestion = QStringLiteral("Bu Siparişi İrsaliyeleştırmek İstiyor musunuz ? ");
inline const QString kSecondNote = QStringLiteral(
    "U Y A R I   :  Bu Siparişin Bir İrsaliyesı Var. İ K İ N C İ   B İ R   İ R S A L İ Y E   Oluşturulamaz.");
inline const QString kNoted = QStringLiteral(
    "Sipariş irsaliyeleştırıldı. Kaydı Tamamlamak İçin İrsaliye Modülünde Değiştire (F4) Basın ve  Kaydete (F5) "
    "Tıklayın.  ");
/// An order that has reached its result is not turned into a document again.
inline const QString kAlreadyDone =
    QStringLiteral("Bu Sipariş Sonuçlanmış (Olumlu). Yeniden Faturalaştırılamaz veya İrsaliyeleştirilemez.");
/// A delivery may not exceed what remains of the line.
inline const QString kOverDelivery = QStringLiteral("Teslim Miktarı Kalan Miktardan Fazla Olamaz. Stok Kodu : ");
inline const QString kNothingToDeliver = QStringLiteral(
    "Üstten siparişi seçip alttaki sipariş detayından teslim ettiğiniz miktarı girmeniz "
    "gerekmektedir.");
}  // namespace ordertext

/// Texts the delivery-note rules show, exactly as the users know them.
namespace notetext {
inline const QString kSaved = QStringLiteral("İRSALİYE BAŞARIYLA KAYDEDİLDİ.");
inline const QString kLockedCaption = QStringLiteral("İRSALİYE KİLİTLİ");
inline const QString kOpenCaption = QStringLiteral("İRSALİYEYİ DÜZENLE");
inline const QString kSaveWhileLocked = QStringLiteral(
    " UYARI  İRSALİYE KİLİTLİ .... İrsaliyede Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
inline const QString kWrongType = QStringLiteral(" UYARI .... Farklı İrsaliye Türü Yazamassınız ");
inline const QString kInvoiceNumberAndDate = QStringLiteral("Fatura No ve Tarihini Girmelisiniz");
inline const QString kWrongPayment = QStringLiteral(" UYARI .... Farklı ( Acık / Kapalı dışında ) Türü Yazamassınız ");
inline const QString kNoLines =
    QStringLiteral("İrsaliyeye Hiç Stok Girişi Yapmamışsınız. Boş İrsaliye Giremessiniz ! ");
inline const QString kTypeRequired = QStringLiteral("İrsaliye Türü Boş Gecemezsiniz.Bir İrsaliye Türü Seclisiniz");
inline const QString kDateRequired = QStringLiteral("İrsaliye Tarihini Boş Gecemezsiniz.İrsaliye Tarihi Vermelisiniz");
inline const QString kNumberRequired = QStringLiteral("İrsaliye No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz");
inline const QString kAccountRequired = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
inline const QString kNumberUsed =
    QStringLiteral("Bu İrsaliye No Önceden Kullanılmış. Lütfen Farklı Bir İrsaliye No Kullanınız");
inline const QString kSaveQuestion = QStringLiteral("Bu İrsaliye Bilgilerini Kaydetmek İstiyormusunuz ? ");
inline const QString kInvoiceQuestion =
    QStringLiteral("Bu İrsaliyenin  F A T U R A S I N I  D A   O L U Ş T U R M A K   İstiyor musunuz ? ");
inline const QString kUnlocked =
    QStringLiteral("ŞİMDİ İRSALİYEDE DEĞİŞİKLİK YAPABİLİRSİNİZ.SONRA YENİDEN KAYDETE BASINIZ");
inline const QString kOpenHint =
    QStringLiteral("Yeni irsaliye girmek için YENİ ye,eski kayıtta değişiklik yapmak için DEĞİŞTİR e basınız");
inline const QString kNegativeStock = QStringLiteral("Stok Miktarı Eksiye (-) Düşemez");
inline const QString kNegativeStockWarning = QStringLiteral("Stok Miktarı Eksiye (-) Düşüyor");
inline const QString kPriceRequired = QStringLiteral("Birim Fiyatı Boş Gecemezsiniz.");
inline const QString kStockCodeRequired = QStringLiteral("Stok Kodu Boş Olmaz");
inline const QString kUnknownStock =
    QStringLiteral("Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz...");
inline const QString kCancelQuestion = QStringLiteral("Bu İrsaliyeyi İPTAL Etmek İstiyormusunuz ? ");
inline const QString kCancelOnlyNotes = QStringLiteral(
    "Bu Ekranda Yanlızca İrsaliye (IRSLY) Kaynaklı Kayıtları İptal Edebilirsiniz. İptal İçin "
    "Dosyanının İşlendiği Kaynak Ekrana Gitmelisiniz ");
inline const QString kAlreadyCancelled = QStringLiteral("Bu İrsaliye Zaten İPTAL Edilmiş. Yeniden İptal Edemessiniz ");
inline const QString kCopySaveFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
inline const QString kCopyQuestion = QStringLiteral("Bu İrsaliyenin Kopyasını Oluşturmak İstiyor musunuz ? ");
inline const QString kCopySameCompany = QStringLiteral(
    "Seçtiğiniz şirket şuan kullandığınız şirket olduğundan irsaliye numarasının başına K harfi eklenecektir.");
inline const QString kReverseSameCompany = QStringLiteral(
    "Seçtiğiniz şirket şuan kullandığınız şirket olduğundan fatura numarasının başına K harfi eklenecektir.");
inline const QString kOldNeedsRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)");
inline const QString kAllLocked = QStringLiteral("Tüm İrsaliyeler Kilitlendi.");
/// "Kaydın Kopyası " + company + " Şirketinde Oluşturuldu."
[[nodiscard]] inline QString copiedInto(const QString& company)
{
    return QStringLiteral("Kaydın Kopyası ") + company + QStringLiteral(" Şirketinde Oluşturuldu.");
}
/// The barcode entry: no card, or more than one, has the barcode.
inline const QString kUnknownBarcode =
    QStringLiteral("Bu Barkod Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz...");
}  // namespace notetext

}  // namespace nor::orders
