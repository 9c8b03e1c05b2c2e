/*
 * Copies a stored cash or bank row into the input record of the construction-site posting dialog.
 * Both functions follow one pattern: account, dates, number and text are carried over, the row's
 * direction puts its amount on one side and zero on the other, and the record number together with
 * the kind constant says which row the site movement came from. Nothing is read from or written to
 * the database here.
 */
#include "moneysiteposting.h"

#include "cashbankwords.h"

namespace nor::cashbank {

const QString MoneySitePosting::kCashKind = QStringLiteral("KASA");
const QString MoneySitePosting::kBankKind = QStringLiteral("BANKA");

contracts::SiteMovementInputs MoneySitePosting::cash(const CashRecord& record)
{
    const CashBookRow& r = record.row;
    contracts::SiteMovementInputs in;
    in.santiye_carikod = r.carikod;
    in.santiye_cariunvan = r.cariunvan;
    in.santiye_islemtarihi = r.islemtarihi;
    // A cash row has its due date on the transaction day; the bank version takes the row's own due
    // date instead.
    in.santiye_vadetarihi = r.islemtarihi;
    in.santiye_evrakno = r.evrakno;
    in.santiye_islemturu = words::kNakit;
    in.santiye_aciklama = r.aciklama;
    // An expense of 250 gives borc 250 and alacak 0, an income of 250 the reverse.
    in.santiye_borc = r.islemturu == words::kGider ? r.tutar : 0.0;
    in.santiye_alacak = r.islemturu == words::kGelir ? r.tutar : 0.0;
    in.santiye_ozelkod1 = r.ozelkod1;
    in.santiye_evrakkayitno = QString::number(record.kayitno);
    in.santiye_evrakcinsi = kCashKind;
    in.santiye_parabirimi = QStringLiteral("TL");
    in.santiye_muhasebekodu = r.muhasebekodu;
    in.santiye_kilit = QStringLiteral("H");
    return in;
}

contracts::SiteMovementInputs MoneySitePosting::bank(const BankRecord& record)
{
    const BankBookRow& r = record.row;
    contracts::SiteMovementInputs in;
    in.santiye_carikod = r.carikod;
    in.santiye_cariunvan = r.cariunvan;
    in.santiye_islemtarihi = r.islemtarihi;
    in.santiye_vadetarihi = r.vadetarihi;
    in.santiye_evrakno = r.evrakno;
    in.santiye_islemturu = QStringLiteral("Havale");
    in.santiye_aciklama = r.aciklama;
    // A transfer, a cheque paid in or a deposit moves money as much as cash
    // does: the direction alone decides the side.
    in.santiye_borc = r.islemturu == words::kCikis ? r.tutar : 0.0;
    in.santiye_alacak = r.islemturu == words::kGiris ? r.tutar : 0.0;
    in.santiye_ozelkod1 = r.ozelkod1;
    in.santiye_evrakkayitno = QString::number(record.kayitno);
    in.santiye_evrakcinsi = kBankKind;
    in.santiye_parabirimi = QStringLiteral("TL");
    in.santiye_muhasebekodu = r.muhasebekodu;
    in.santiye_ekaciklama = r.bankaadi;
    in.santiye_kilit = QStringLiteral("H");
    return in;
}

}  // namespace nor::cashbank
