#pragma once

#include <QString>
#include <QStringList>

/// @brief The words of the cheque and note portfolio, compared exactly as stored.
namespace nor::portfolio {

namespace words {
// Kinds (`CEKTURU`, `SENETTURU`).
inline const QString kMusteri = QStringLiteral("MÜŞTERİ");
inline const QString kMusteriPlain = QStringLiteral("MUSTERI");
inline const QString kFirma = QStringLiteral("FİRMA");
inline const QString kFirmaPlain = QStringLiteral("FIRMA");

// States (`ODEMEDURUMU`) and exit kinds (`CIKISTURU`).
inline const QString kPortfoy = QStringLiteral("PORTFÖY");
inline const QString kTahsil = QStringLiteral("TAHSİL");
inline const QString kBanka = QStringLiteral("BANKA");
inline const QString kBankaTah = QStringLiteral("BANKA TAH.");
inline const QString kIade = QStringLiteral("İADE");
inline const QString kPortIade = QStringLiteral("PORT.İADE");
inline const QString kProtesto = QStringLiteral("PROTESTO");
inline const QString kAvukat = QStringLiteral("AVUKAT");
inline const QString kBankaIade = QStringLiteral("BANKA İADE");
inline const QString kFksizIade = QStringLiteral("FKSIZ.İADE");
inline const QString kCiro = QStringLiteral("CİRO");
inline const QString kKredi = QStringLiteral("KREDİ");
inline const QString kKrediPlain = QStringLiteral("KREDI");
inline const QString kTeminat = QStringLiteral("TEMİNAT");

// Record status of a cheque (`CEKDURUMU`).
inline const QString kYeniCek = QStringLiteral("YENİ ÇEK");
inline const QString kEskiCek = QStringLiteral("ESKİ ÇEK");

inline const QString kDevir = QStringLiteral("DEVİR");
inline const QString kKendi = QStringLiteral("Kendi");
inline const QString kCiroOwner = QStringLiteral("Ciro");
inline const QString kAyni = QStringLiteral("AYNI");
inline const QString kYes = QStringLiteral("E");
inline const QString kNo = QStringLiteral("H");

// Links of the rows a paper owns.
inline const QString kChequeKind = QStringLiteral("CEK");
inline const QString kNoteKind = QStringLiteral("SNT");
/// The movement kind of a dated-note sale's late-charge row: the note's own
/// rows ("Senet") are replaced apart from it.
inline const QString kLateChargeMovement = QStringLiteral("C.Hareket");
inline const QString kChequeMovement = QStringLiteral("Çek");
inline const QString kNoteMovement = QStringLiteral("Senet");
inline const QString kChequePrefix = QStringLiteral("C-");
inline const QString kNotePrefix = QStringLiteral("S-");

/// The states the state box offers, in its order.
inline QStringList states()
{
    return {kPortfoy, kTahsil, kFirma, kBankaTah, kBanka, kIade, kPortIade, kProtesto, kAvukat, kBankaIade, kFksizIade};
}
}  // namespace words

namespace message {
inline const QString kChequeSaved = QStringLiteral("ÇEK BAŞARIYLA KAYDEDİLDİ");
inline const QString kNoteSaved = QStringLiteral("SENET BAŞARIYLA KAYDEDİLDİ");
inline const QString kChequeDuplicate = QStringLiteral(" Bu  Çek Daha Önce Girilmiş. Bilgilerinizi Kontrol Edin. ");
inline const QString kPartlyCollected = QStringLiteral("Senet Kısmı Olanak Tahsil Edildi.");
inline const QString kChequeSaveQuestion = QStringLiteral("Bu Çek Bilgilerini Kaydetmek İstiyormusunuz ? ");
inline const QString kNoteSaveQuestion = QStringLiteral("Bu Senet Bilgilerini Kaydetmek İstiyormusunuz ? ");
inline const QString kChequeSaveLocked =
    QStringLiteral(" UYARI  ÇEK KİLİTLİ .... Çekte Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
inline const QString kNoteSaveLocked =
    QStringLiteral(" UYARI  SENET KİLİTLİ .... Senette Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
inline const QString kChequeLocked = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Çek Modülünde Tam Yetki Sahibi Yetkilidir.");
inline const QString kNoteLocked = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Senet Modülünde Tam Yetki Sahibi Yetkilidir.");
inline const QString kChequeNotSaved = QStringLiteral("Önce Çeki Kaydetmelisiniz ! ");
inline const QString kNoteNotSaved = QStringLiteral("Önce İşlemi Kaydetmelisiniz ! ");
inline const QString kExitCleared = QStringLiteral("Çıkış İşlemi Temizlendi");
inline const QString kSeriesExitQuestion = QStringLiteral("Bu Senedin ÇIKIŞINI Yapmak İstiyor musunuz ? ");
inline const QString kPlanWritten = QStringLiteral("Ödeme Planına Başarıyla İşlenmiştir.");
inline const QString kChequePlanExists =
    QStringLiteral("UYARI: Bu Çek İçin Ödeme Planı Yapılmış. İKİNCİ BİR ÖDEME PLANI Yapılamaz.");
inline const QString kNotePlanExists =
    QStringLiteral("UYARI: Bu Senet İçin Ödeme Planı Yapılmış. İKİNCİ BİR ÖDEME PLANI Yapılamaz.");
inline const QString kReorganised = QStringLiteral("Yeniden Yapılandırma İşlemi Başarıyla Tamamlanmıştır.");
inline const QString kEndorsedCheque = QStringLiteral("ÇEKE CİRO İŞLEMİ BAŞARIYLA YAPILDI");
inline const QString kEndorsedNote = QStringLiteral("SENETE CİRO İŞLEMİ BAŞARIYLA YAPILDI.");
inline const QString kChequeToBank = QStringLiteral("ÇEK BANKAYA BAŞARIYLA KAYDEDİLDİ");
}  // namespace message

}  // namespace nor::portfolio
