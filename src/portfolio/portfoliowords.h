/*
 * Holds the fixed Turkish texts of the portfolio in two groups: words that stand in the stored
 * records, and messages for the user. The first group is data, so changing a single letter there
 * stops the word matching rows already stored. Two small functions put the state words in the
 * order of their boxes. As inline constants the texts are one object each for the whole program,
 * however many files include the header.
 */
#pragma once

#include <QString>
#include <QStringList>

/// @brief The words of the cheque and note portfolio, compared exactly as stored.
namespace nor::portfolio {

namespace words {
// Kinds (`CEKTURU`, `SENETTURU`).
inline const QString kMusteri = QStringLiteral("MÜŞTERİ");
// The spelling without Turkish letters. Exact comparison treats MÜŞTERİ and MUSTERI as different,
// so code that is to accept both must test both.
inline const QString kMusteriPlain = QStringLiteral("MUSTERI");
inline const QString kFirma = QStringLiteral("FİRMA");
// Differs from FİRMA only in the dotless I, which is another character and not a matter of case.
inline const QString kFirmaPlain = QStringLiteral("FIRMA");

// States (`ODEMEDURUMU`) and exit kinds (`CIKISTURU`).
inline const QString kPortfoy = QStringLiteral("PORTFÖY");
inline const QString kTahsil = QStringLiteral("TAHSİL");
// Both a state and an exit kind: it stands in the two state lists, and the report window opens the
// bank picker for it.
inline const QString kBanka = QStringLiteral("BANKA");
inline const QString kBankaTah = QStringLiteral("BANKA TAH.");
// Four words here contain İADE and are separate values. A test must compare the whole word, since
// a search for İADE would find PORT.İADE, BANKA İADE and FKSIZ.İADE as well.
inline const QString kIade = QStringLiteral("İADE");
inline const QString kPortIade = QStringLiteral("PORT.İADE");
inline const QString kProtesto = QStringLiteral("PROTESTO");
inline const QString kAvukat = QStringLiteral("AVUKAT");
inline const QString kBankaIade = QStringLiteral("BANKA İADE");
inline const QString kFksizIade = QStringLiteral("FKSIZ.İADE");
// The report window takes this exit kind as one that leads to an account. As a state it is offered
// only in the previous-state list.
inline const QString kCiro = QStringLiteral("CİRO");
inline const QString kCiroTahsil = QStringLiteral("CİRO TAHSİL");
// The report window treats this as a bank exit for cheques; for notes that role belongs to
// TEMİNAT.
inline const QString kKredi = QStringLiteral("KREDİ");
inline const QString kKrediPlain = QStringLiteral("KREDI");
inline const QString kTeminat = QStringLiteral("TEMİNAT");

// Record status of a cheque (`CEKDURUMU`).
inline const QString kYeniCek = QStringLiteral("YENİ ÇEK");
inline const QString kEskiCek = QStringLiteral("ESKİ ÇEK");

inline const QString kDevir = QStringLiteral("DEVİR");
inline const QString kKendi = QStringLiteral("Kendi");
// Not interchangeable with kCiro: CİRO and Ciro are different texts under exact comparison.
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
// The movement text is not the kind above: a cheque is Çek here and CEK there, a note Senet here
// and SNT there. Using one for the other finds no rows.
inline const QString kChequeMovement = QStringLiteral("Çek");
inline const QString kNoteMovement = QStringLiteral("Senet");
inline const QString kChequePrefix = QStringLiteral("C-");
inline const QString kNotePrefix = QStringLiteral("S-");

/// The states the state box offers, in its order.
inline QStringList states()
{
    // Eleven states. CİRO and CİRO TAHSİL are left out, as they are offered only as previous
    // states.
    return {kPortfoy, kTahsil, kFirma, kBankaTah, kBanka, kIade, kPortIade, kProtesto, kAvukat, kBankaIade, kFksizIade};
}
/// The words the previous-state box offers when the program folder has no pick list for it.
inline QStringList previousStates()
{
    // Compared with states(), this lacks PORT.İADE, PROTESTO and FKSIZ.İADE and adds CİRO TAHSİL
    // and CİRO. An index in one list does not fit the other: index 6 is PORT.İADE there and BANKA
    // İADE here.
    return {kPortfoy, kTahsil, kFirma, kBankaTah, kBanka, kIade, kBankaIade, kAvukat, kCiroTahsil, kCiro};
}
}  // namespace words

namespace message {
inline const QString kChequeSaved = QStringLiteral("ÇEK BAŞARIYLA KAYDEDİLDİ");
inline const QString kNoteSaved = QStringLiteral("SENET BAŞARIYLA KAYDEDİLDİ");
inline const QString kChequeDuplicate = QStringLiteral(" Bu  Çek Daha Önce Girilmiş. Bilgilerinizi Kontrol Edin. ");
inline const QString kPartlyCollected = QStringLiteral("Senet Kısmı Olanak Tahsil Edildi.");
inline const QString kChequeSaveQuestion = QStringLiteral("Bu Çek Bilgilerini Kaydetmek İstiyormusunuz ? ");
inline const QString kNoteSaveQuestion = QStringLiteral("Bu Senet Bilgilerini Kaydetmek İstiyormusunuz ? ");
// There are two kinds of lock. This one the user lifts with DEĞİŞTİR, while kChequeLocked asks for
// full rights in the module.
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
// A paper takes one payment plan; this text and the next refuse a second.
inline const QString kChequePlanExists =
    QStringLiteral("UYARI: Bu Çek İçin Ödeme Planı Yapılmış. İKİNCİ BİR ÖDEME PLANI Yapılamaz.");
inline const QString kNotePlanExists =
    QStringLiteral("UYARI: Bu Senet İçin Ödeme Planı Yapılmış. İKİNCİ BİR ÖDEME PLANI Yapılamaz.");
inline const QString kReorganised = QStringLiteral("Yeniden Yapılandırma İşlemi Başarıyla Tamamlanmıştır.");
inline const QString kEndorsedCheque = QStringLiteral("ÇEKE CİRO İŞLEMİ BAŞARIYLA YAPILDI");
inline const QString kEndorsedNote = QStringLiteral("SENETE CİRO İŞLEMİ BAŞARIYLA YAPILDI.");
inline const QString kChequeToBank = QStringLiteral("ÇEK BANKAYA BAŞARIYLA KAYDEDİLDİ");

// The longer texts are kept whole on one line each, as the user reads them.
// clang-format off
inline const QString kChequeEndorsedAgain = QStringLiteral("Bu Çek CİRO Görünüyor. CİRO EDEMEZSİNİZ.Değişiklik yapmak için Değiştire basıp Çek Çıkışından düzeltmenizi yapınız.");
inline const QString kNoteEndorsedAgain = QStringLiteral("Bu Senet CİRO Görünüyor. CİRO EDEMEZSİNİZ.Değişiklik yapmak için Değiştire basıp Senet Çıkışından düzeltmenizi yapınız.");
inline const QString kChequeLedgerMismatch = QStringLiteral("Cari Hareket ile Çek Modülü arasında sorun oluşmuş. İşlemin sağlıklı olması için Değiştire(F4) basıp yeniden Kaydedin. ");
inline const QString kNoteLedgerMismatch = QStringLiteral("Cari Hareket ile Senet Modülü arasında sorun oluşmuş. İşlemin sağlıklı olması için Değiştire(F4) basıp yeniden Kaydedin. ");
// FİRMA marks the company's own paper. Such a cheque cannot have the state PORTFÖY, and the user
// is told to choose FİRMA if nothing has been done with it yet.
inline const QString kOwnChequeInPortfolio = QStringLiteral(" UYARI .... Firma Çekinizin Çek Durumu PORTFÖY olamaz. İşlem Görmemişse FİRMA olarak değiştirin.");
inline const QString kOwnNoteInPortfolio = QStringLiteral(" UYARI .... Firma Senedinizin Senet Durumu PORTFÖY olamaz. İşlem Görmemişse FİRMA olarak değiştirin.");
inline const QString kChequeCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.Gerekli Değiştirmeleri Yapmayı Unutmayınız.Sonrasında Kaydete Basarak İşlemi Tamamlayınız");
inline const QString kNoteCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.Stok Gerekli Değiştirmeleri Yapmayı Unutmayınız.Sonrasında Kaydete Basarak İşlemi Tamamlayınız");
// An exit or a payment needs a finished entry, so the text sends the user to complete that first
// and press F4 afterwards.
inline const QString kChequeExitBeforeSave = QStringLiteral("Öncelikle Çek Girişini Tamamlamalısınız. Sonra F4 e (Değiştir) Basarak Çıkış yada Ödeme Yapmabilirsiniz  ");
inline const QString kNoteExitBeforeSave = QStringLiteral("Öncelikle Senet Girişini Tamamlamalısınız. Sonra F4 e (Değiştir) Basarak Çıkış yada Ödeme Yapmabilirsiniz  ");
// Collecting from the bank comes after the exit to the bank, and the text states that order.
inline const QString kChequeBankCollectFirst = QStringLiteral("Bankadan Tahsil Edebilmek için Öncelikle Çekin Bankaya Çıkışının Yapılması Gerekmektedir");
inline const QString kNewCheque = QStringLiteral("YENİ ÇEK KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
inline const QString kNewNote = QStringLiteral("YENİ SENET KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
inline const QString kChequeOpened = QStringLiteral("ŞİMDİ ÇEKTE DEĞİŞİKLİK YAPABİLİRSİNİZ.SONRA YENİDEN KAYDETE BASINIZ");
inline const QString kNoteOpened = QStringLiteral("SENET BİLGİLERİNİZ DEĞİŞTİR... SENETTE DEĞİŞİKLİK YAPTIKTAN SONRA KAYDETE BASINIZ.");
inline const QString kNoCheques = QStringLiteral("<Hiç Kayıt Yok. Yeni Çek Girişi İçin YENİ yazısına-ikonuna basın ve bilgileri girip kaydedin.>");
inline const QString kNoNotes = QStringLiteral("<Hiç Kayıt Yok. Yeni Senet Girişi İçin YENİ yazısına-ikonuna basın ve bilgileri girip kaydedin.>");
// clang-format on
}  // namespace message

}  // namespace nor::portfolio
