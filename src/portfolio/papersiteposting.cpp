/*
 * Fills the input of a site movement row from a cheque or note, once for its entry and once for
 * its endorsement. Both paths take the shared columns from one helper, then add their own account,
 * date and amount. Nothing is stored here; the caller receives the filled struct.
 */
#include "papersiteposting.h"

#include "paperposting.h"
#include "portfoliowords.h"

namespace nor::portfolio {
namespace {

contracts::SiteMovementInputs common(const Paper& p)
{
    contracts::SiteMovementInputs in;
    in.santiye_islemturu = p.isCheque() ? words::kChequeMovement : words::kNoteMovement;
    // A cheque goes by its own number, a note by its record key.
    in.santiye_evrakno = p.isCheque() ? p.cekno : QString::number(p.kayitno);
    in.santiye_vadetarihi = p.tarihi;
    in.santiye_aciklama = p.aciklama;
    in.santiye_ozelkod1 = p.ozelkod1;
    in.santiye_evrakkayitno = QString::number(p.kayitno);
    in.santiye_evrakcinsi = PaperPosting::kindCode(p.type);
    in.santiye_parabirimi = p.parabirimi.isEmpty() ? QStringLiteral("TL") : p.parabirimi;
    in.santiye_muhasebekodu = p.muhasebekodu;
    in.santiye_ekaciklama = p.borclusu;
    in.santiye_evrakturu = p.odemedurumu;
    in.santiye_kilit = words::kNo;
    return in;
}

}  // namespace

// The added "C" keeps the exit's row apart from the entry's, as both carry the same record key.
QString PaperSitePosting::exitKind(const Paper& p)
{
    return PaperPosting::kindCode(p.type) + QStringLiteral("C");
}

contracts::SiteMovementInputs PaperSitePosting::entry(const Paper& p)
{
    contracts::SiteMovementInputs in = common(p);
    in.santiye_carikod = p.giriscarikodu;
    in.santiye_cariunvan = p.giriscariunvan;
    in.santiye_islemtarihi = p.islemtarihi;
    // Only the spelled-out kinds carry an amount, as the window's kind box offers them.
    in.santiye_borc = p.tur == words::kFirma || (p.isCheque() && p.tur == words::kFirmaPlain) ? p.vadelitutar : 0.0;
    // A customer paper of 1,000 gives debit 0, credit 1,000; a note of kind kFirmaPlain gives 0 on
    // both sides.
    in.santiye_alacak = p.tur == words::kMusteri ? p.vadelitutar : 0.0;
    return in;
}

contracts::SiteMovementInputs PaperSitePosting::endorsement(const Paper& p)
{
    contracts::SiteMovementInputs in = common(p);
    in.santiye_carikod = p.cikiscarikodu;
    in.santiye_cariunvan = p.cikiscariunvan;
    in.santiye_islemtarihi = p.cikistarihi;
    // The exit is a movement of its own: it never replaces the entry's row.
    in.santiye_evrakcinsi = exitKind(p);
    // Only an endorsed customer paper is debited; any other exit yields a zero debit.
    in.santiye_borc = p.tur == words::kMusteri && p.cikisturu == words::kCiro ? p.vadelitutar : 0.0;
    return in;
}

}  // namespace nor::portfolio
