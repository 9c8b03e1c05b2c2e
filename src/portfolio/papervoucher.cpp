/*
 * Turns a cheque or note into two ledger lines of equal amount and hands them to VoucherWriter as
 * the replacement of the paper's document. refusal() checks the module accounts, draft() only
 * computes, and write() posts what draft() returns. write() does not ask refusal() itself, so a
 * caller asks it first, as PaperWindow::writeVoucher() does.
 */
#include "papervoucher.h"

#include "decimal.h"
#include "ledgerwords.h"
#include "paperposting.h"
#include "portfoliowords.h"
#include "voucherwriter.h"

#include <QStringList>

namespace nor::portfolio {

PaperVoucher::PaperVoucher(Database& db, Transaction& tr, cashbank::MoneyContext context, PaperType type)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_type(type)
{}

// Blanks count as empty, and one empty account is enough to refuse.
std::optional<QString> PaperVoucher::refusal(PaperType type, const PaperAccounts& accounts)
{
    if (!accounts.customer.trimmed().isEmpty() && !accounts.company.trimmed().isEmpty()) return std::nullopt;
    return type == PaperType::Cheque
               ? QStringLiteral(
                     "Entegrasyon YAPILMADI!...  Çek G.Muhasebe Entegrasyon Kodları Boş. Ekran "
                     "Parametrelerinde Çek Modülünün parametrelerinde 19 ve 20 numaralı paramatrelerde "
                     "kodları giriniz.")
               : QStringLiteral(
                     "Entegrasyon YAPILMADI!...  Senet G.Muhasebe Entegrasyon Kodları Boş. Ekran "
                     "Parametrelerinde Senet Modülünün parametrelerinde 23 ve 24 numaralı paramatrelerde "
                     "kodları giriniz.");
}

ledger::VoucherDraft PaperVoucher::draft(const Paper& p, const PaperAccounts& accounts)
{
    const bool customer = PaperPosting::isCustomer(p);
    // Rounded once for both lines, so debit and credit cannot differ by a kuruş. A customer cheque
    // of 1000 gives a debit of 1000 on the customer account and a credit of 1000 on the paper's
    // own `muhasebekodu`; an own cheque swaps the sides.
    const double amount = roundHalfAway(p.vadelitutar, 2);
    const QString due = p.tarihi.isValid() ? p.tarihi.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    ledger::VoucherLine line;
    line.fistarihi = p.islemtarihi;
    line.aciklama = p.isCheque() ? QStringList{due, p.cekno, p.giriscariunvan, p.aciklama}.join(QLatin1Char(' '))
                                 : QStringList{due, p.giriscariunvan, p.aciklama}.join(QLatin1Char(' '));
    // A note without a number of its own is shown under its key.
    line.evrakno = p.isCheque() ? p.cekno : (p.senetno.isEmpty() ? QString::number(p.kayitno) : p.senetno);
    line.fisturu = customer ? ledger::voucherkind::kTahsil : ledger::voucherkind::kTediye;
    ledger::VoucherLine first = line;
    first.hesapkodu = customer ? accounts.customer : accounts.company;
    first.evraksirano = 1;
    first.fisnoStep = 1;
    ledger::VoucherLine second = line;
    second.hesapkodu = p.muhasebekodu;
    second.evraksirano = 2;
    second.fisnoStep = 2;
    (customer ? first.borc : first.alacak) = amount;
    (customer ? second.alacak : second.borc) = amount;
    // The paper's amount in its currency at its own rate: the writer posts TL.
    const QString currency = p.parabirimi.trimmed().toUpper();
    // A rate goes along for EURO and USD; any other currency, TL included, posts without one.
    const std::optional<double> rate = currency == QLatin1String("EURO")  ? p.eurokuru
                                       : currency == QLatin1String("USD") ? p.usdkuru
                                                                          : std::nullopt;
    for (ledger::VoucherLine* l : {&first, &second}) {
        l->parabirimi = currency;
        l->kur = rate;
    }
    return {{}, {first, second}};
}

ledger::PostedVoucher PaperVoucher::write(const Paper& p, const PaperAccounts& accounts)
{
    // Cheques and notes are numbered separately, so the kind keeps cheque 5 and note 5 from
    // replacing each other's voucher.
    const QString kind = m_type == PaperType::Cheque ? ledger::source::kCheque : ledger::source::kNote;
    return ledger::VoucherWriter(m_db, m_tr, {m_context.user, m_context.today})
        .replaceDocument({m_context.company, kind, p.kayitno}, draft(p, accounts));
}

}  // namespace nor::portfolio
