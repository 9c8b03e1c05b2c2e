/*
 * Turns a cash or bank row into a two-line ledger voucher and hands it to the voucher writer. The
 * refusal functions test the two account codes and the draft functions build the lines, all static
 * and without touching the database; the write functions pass a finished draft on with the key of
 * its source row. Writing does not run the refusal check itself, so a caller that wants its
 * message asks for it first. The database and transaction are held by reference and must outlive
 * the object.
 */
#include "moneyvoucher.h"

#include "cashbankwords.h"
#include "decimal.h"
#include "ledgerwords.h"
#include "voucherwriter.h"

#include <QStringList>

namespace nor::cashbank {
namespace {

// An invalid date gives an empty string, which then leaves an empty first part in the description.
QString dateText(const QDateTime& when)
{
    return when.date().toString(QStringLiteral("dd.MM.yyyy"));
}

/// Line 1 on the own account, line 2 on the counter account; money received
/// debits the own account.
ledger::VoucherDraft draft(const QString& own, const QString& counter, bool received, bool paid, double amount,
                           const QDateTime& date, const QString& description, const QString& evrakno)
{
    // The shared fields are filled once and copied, so both lines agree on date, description,
    // document number and voucher kind.
    ledger::VoucherLine line;
    line.fistarihi = date;
    line.aciklama = description;
    line.evrakno = evrakno;
    line.fisturu = paid ? ledger::voucherkind::kTediye : ledger::voucherkind::kTahsil;
    ledger::VoucherLine first = line;
    first.hesapkodu = own;
    first.evraksirano = 1;
    first.fisnoStep = 1;
    ledger::VoucherLine second = line;
    second.hesapkodu = counter;
    second.evraksirano = 2;
    second.fisnoStep = 2;
    // An amount of 100 received gives borc 100 on the own account and alacak 100 on the counter
    // account; paid out, the sides swap. The callers derive both flags from one kind word, so they
    // are not both true.
    if (received) {
        first.borc = amount;
        second.alacak = amount;
    } else if (paid) {
        first.alacak = amount;
        second.borc = amount;
    }
    return {{}, {first, second}};
}

QString joined(const QStringList& parts)
{
    return parts.join(QLatin1Char(' '));
}

/// The lines carry the row's currency and its own rate of it: the writer
/// posts them in TL at that rate, or refuses a foreign row without one.
void inCurrency(ledger::VoucherDraft& d, const QString& currency, const std::optional<double>& usd,
                const std::optional<double>& euro)
{
    // Trimming and upper case let " usd " match USD. The rate of any other currency, TL included,
    // stays empty, and a USD or EURO rate the row lacks is passed on as empty rather than
    // replaced.
    const QString c = currency.trimmed().toUpper();
    for (ledger::VoucherLine& l : d.lines) {
        l.parabirimi = c;
        l.kur = c == QLatin1String("EURO") ? euro : c == QLatin1String("USD") ? usd : std::nullopt;
    }
}

}  // namespace

const QString MoneyVoucher::kCashMissingCodes = QStringLiteral(
    "Entegrasyon YAPILMADI!... Kasa Kodu ve Muhasebe Kodu Girilmediğinden Muhasebe Entegrasyonu "
    "Yapamazsınız");
const QString MoneyVoucher::kBankMissingCodes = QStringLiteral(
    "Entegrasyon YAPILMADI!... Banka Kodu ve Muhasebe Kodu Girilmediğinden Muhasebe Entegrasyonu "
    "Yapamazsınız");
const QString MoneyVoucher::kQuestion = QStringLiteral("Bu Kaydın Muhasebe Entegrasyonunu Yapmak İstiyor musunuz ? ");

MoneyVoucher::MoneyVoucher(Database& db, Transaction& tr, MoneyContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

std::optional<QString> MoneyVoucher::cashRefusal(const CashBookRow& row)
{
    // A code of blanks counts as empty, and one empty code of the two is enough to refuse.
    if (row.kasakodu.trimmed().isEmpty() || row.muhasebekodu.trimmed().isEmpty()) return kCashMissingCodes;
    return std::nullopt;
}

std::optional<QString> MoneyVoucher::bankRefusal(const BankBookRow& row)
{
    if (row.bankakodu.trimmed().isEmpty() || row.muhasebekodu.trimmed().isEmpty()) return kBankMissingCodes;
    return std::nullopt;
}

ledger::VoucherDraft MoneyVoucher::cashDraft(const CashBookRow& row)
{
    ledger::VoucherDraft d =
        draft(row.kasakodu, row.muhasebekodu, row.islemturu == words::kGelir, row.islemturu == words::kGider,
              roundHalfAway(row.tutar, 2), row.islemtarihi,
              joined({dateText(row.islemtarihi), row.evrakno, row.cariunvan, row.aciklama}), row.evrakno);
    // Both lines of a cash voucher also name the box; the bank draft leaves these two fields
    // unset.
    for (ledger::VoucherLine& l : d.lines) {
        l.kasakodu = row.kasakodu;
        l.kasaaciklamasi = row.kasaadi;
    }
    inCurrency(d, row.parabirimi, row.usdkuru, row.eurokuru);
    return d;
}

ledger::VoucherDraft MoneyVoucher::bankDraft(const BankBookRow& row)
{
    // Unlike the cash description, this one leaves out the document number, which the lines still
    // carry in evrakno.
    ledger::VoucherDraft d = draft(row.bankakodu, row.muhasebekodu, row.islemturu == words::kGiris,
                                   row.islemturu == words::kCikis, row.tutar, row.islemtarihi,
                                   joined({dateText(row.islemtarihi), row.cariunvan, row.aciklama}), row.evrakno);
    inCurrency(d, row.parabirimi, row.usdkuru, row.eurokuru);
    return d;
}

ledger::PostedVoucher MoneyVoucher::writeCash(qint64 kayitno, const CashBookRow& row)
{
    // Company, kind word and record number together identify the source row. The kind word keeps a
    // cash row and a bank row with the same number from replacing each other's voucher.
    return ledger::VoucherWriter(m_db, m_tr, {m_context.user, m_context.today})
        .replaceDocument({m_context.company, words::kCashKind, kayitno}, cashDraft(row));
}

ledger::PostedVoucher MoneyVoucher::writeBank(qint64 kayitno, const BankBookRow& row)
{
    return ledger::VoucherWriter(m_db, m_tr, {m_context.user, m_context.today})
        .replaceDocument({m_context.company, words::kBankKind, kayitno}, bankDraft(row));
}

}  // namespace nor::cashbank
