#include "bankposting.h"

#include "cashbankwords.h"
#include "cashbook.h"
#include "currencyequivalents.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "moneybalances.h"
#include "moneyrows.h"
#include "moneyrules.h"
#include "moneyvoucher.h"
#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"
#include "voucherwriter.h"

namespace nor::cashbank {
namespace {

using accounts::PostingRow;

bool hasSecondAmount(const BankBookRow& row)
{
    return row.doviztutari && *row.doviztutari != 0.0;
}

// A transfer to another bank account carrying an amount converted into
// another currency: the other account takes the converted amount, whatever
// the quick kind box shows when the row is saved again.
bool exchanges(const BankBookRow& row)
{
    return row.islemcinsi == words::kBanka && hasSecondAmount(row) && !row.parabirimi2.trimmed().isEmpty() &&
           row.parabirimi2.trimmed() != row.parabirimi.trimmed();
}

}  // namespace

BankPosting::BankPosting(Database& db, Transaction& tr, MoneyContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

qint64 BankPosting::newKey()
{
    return BankBook(m_db, m_tr).newKey();
}

BookLink BankPosting::postingLink(qint64 kayitno) const
{
    return BookLink{m_context.company, words::kBankKind, kayitno};
}

bool BankPosting::hasBankAccount()
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from rdb$database where exists "
                                        "(select 1 from bankalar where sirketkodu = :s)"),
                         {{QStringLiteral("s"), shell::sqlValue(m_context.company)}})
               .toLongLong() > 0;
}

void BankPosting::complete(BankBookRow& row, const QString& user, const QDate& today)
{
    if (row.islemturu == words::kGiris) {
        row.giris = row.tutar;
        row.cikis = 0.0;
    } else if (row.islemturu == words::kCikis) {
        row.cikis = row.tutar;
        row.giris = 0.0;
    }
    row.kullanici = user;
    row.degistirmetarihi = rows::dayOf(today);
    // A rate nobody gave stays empty, and so do the values that need it.
    row.usdkuru = accounts::knownRate(row.usdkuru);
    row.eurokuru = accounts::knownRate(row.eurokuru);
    if (const auto e = accounts::currencyEquivalents(row.tutar, row.parabirimi, {row.usdkuru, row.eurokuru})) {
        row.tltutari = e->tl;
        row.dolartutari = e->usd;
        row.eurotutari = e->euro;
    }
}

QList<PostingRow> BankPosting::accountRows(qint64 kayitno, const BankBookRow& row)
{
    const bool inflow = row.islemturu == words::kGiris;
    if (!inflow && row.islemturu != words::kCikis) return {};
    const std::optional<double> usd = row.dolartutari;
    const std::optional<double> euro = row.eurotutari;

    PostingRow base;
    base.carikod = row.carikod;
    base.cariunvan = row.cariunvan;
    base.evrakno =
        row.evrakno.trimmed().isEmpty() ? accounts::prefixedNumber(accounts::prefix::kBank, kayitno) : row.evrakno;
    base.islemtarihi = row.islemtarihi;
    base.vadetarihi = row.vadetarihi;
    base.aciklama = row.aciklama;
    base.ekaciklama = row.bankaadi;
    base.dovizkuru = row.parabirimi == accounts::currency::kEuro ? row.eurokuru : row.usdkuru;

    QList<PostingRow> out;
    if (row.islemcinsi == words::kNakit) {
        // Money into the bank: the account paid, its credit; out of the bank: its debit.
        PostingRow main = base;
        main.islemturu = accounts::movementKindText(accounts::MovementKind::Havale);
        const bool second = hasSecondAmount(row);
        rows::setSides(main, inflow, second ? *row.doviztutari : row.tutar, second ? row.parabirimi2 : row.parabirimi,
                       usd, euro, inflow);
        main.ozelkod2 = row.ozelkod1;
        main.satistemsilcisi = row.satistemsilcisi;
        out << main;
    }
    // A transfer into the company's own box has no account to close.
    if (row.karsihesap == words::kYes && row.islemcinsi != words::kKasaya) {
        // The opposite row undoes the movement on the account: its amount and
        // its equivalents both on the other side.
        PostingRow opposite = base;
        opposite.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
        rows::setSides(opposite, !inflow, row.tutar, row.parabirimi, usd, euro, !inflow);
        out << opposite;
    }
    return out;
}

void BankPosting::nameBox(BankBookRow& row, const BoxChoice& box)
{
    row.carikod = box.kasakodu.trimmed().isEmpty() ? box.kasaadi : box.kasakodu;
    row.cariunvan = box.kasaadi;
}

CashBookRow BankPosting::cashRow(qint64 kayitno, const BankBookRow& row, const BoxChoice& box, const QString& user,
                                 const QDate& today)
{
    // Money taken out of the bank comes into the box, money paid in leaves it.
    const bool intoBox = row.islemturu != words::kGiris;
    CashBookRow c;
    c.kasaadi = box.kasaadi.trimmed().isEmpty() ? words::kBoxTl : box.kasaadi;
    c.kasakodu = box.kasakodu;
    c.evrakno = QString::number(kayitno);
    // The cash row names the bank the money came from or went to.
    c.carikod = row.bankakodu;
    c.cariunvan = row.bankaadi;
    c.tutar = row.tutar;
    c.gelir = intoBox ? row.tutar : 0.0;
    c.gider = intoBox ? 0.0 : row.tutar;
    c.islemturu = intoBox ? words::kGelir : words::kGider;
    // Money between the bank and the box: the cash window's means for a bank movement.
    c.islemcinsi = words::kBanka;
    c.islemtarihi = row.islemtarihi;
    c.aciklama = row.aciklama;
    c.parabirimi = row.parabirimi;
    c.tltutari = row.tltutari;
    c.dolartutari = row.dolartutari;
    c.eurotutari = row.eurotutari;
    c.usdkuru = row.usdkuru;
    c.eurokuru = row.eurokuru;
    c.dovizkuru = 1.0;
    c.kilit = words::kNo;
    c.degistirmetarihi = rows::dayOf(today);
    c.kullanici = user;
    return c;
}

BankBookRow BankPosting::counterRow(qint64 kayitno, const BankBookRow& row, bool exchange, const QString& user,
                                    const QDate& today)
{
    BankBookRow c;
    // The new-row defaults of the bank window first, then the transfer's values.
    c.evrakturu = words::kBankKind;
    c.kilit = words::kNo;
    c.kullanici = user;
    c.degistirmetarihi = rows::dayOf(today);
    c.doviztutari = 0.0;
    c.dovizkuru = 0.0;
    c.usdkuru = row.usdkuru;
    c.eurokuru = row.eurokuru;

    c.parabirimi = exchange ? row.parabirimi2 : row.parabirimi;
    const double amount = exchange ? row.doviztutari.value_or(0.0) : row.tutar;
    c.tutar = amount;
    // The other account's row keeps its worth at the rates it carries, as every bank row does: 10 USD
    // bought with 425 TL is never a row without a TL value.
    if (const auto e = accounts::currencyEquivalents(
            amount, c.parabirimi, {accounts::knownRate(c.usdkuru), accounts::knownRate(c.eurokuru)})) {
        c.tltutari = e->tl;
        c.dolartutari = e->usd;
        c.eurotutari = e->euro;
    }
    c.evrakno = QString::number(kayitno);
    c.islemtarihi = row.islemtarihi;
    c.vadetarihi = row.islemtarihi;
    c.carikod = row.bankakodu;
    c.cariunvan = row.bankaadi;
    c.bankakodu = row.carikod;
    c.bankaadi = row.cariunvan;
    const bool counterInflow = row.islemturu != words::kGiris;
    c.islemturu = counterInflow ? words::kGiris : words::kCikis;
    c.giris = counterInflow ? amount : 0.0;
    c.cikis = counterInflow ? 0.0 : amount;
    c.islemcinsi = words::kNakit;
    c.aciklama = row.aciklama;
    c.ozelkod1 = words::kParaBozma;
    return c;
}

void BankPosting::requireOwnRow(const BankRecord& record)
{
    if (!isOwnSource(record.link.kind, words::kBankKind)) throw BookPostingError({message::kOtherSource});
}

BankSaveResult BankPosting::save(BankRecord& record, const BankSaveOptions& options)
{
    requireOwnRow(record);
    takeDayRate(m_db, m_tr, record.row.parabirimi, record.row.islemtarihi, record.row.usdkuru, record.row.eurokuru);
    complete(record.row, m_context.user, m_context.today);
    record.link.company = m_context.company;
    if (record.link.kind.isEmpty()) record.link.kind = words::kBankKind;
    if (record.row.evrakturu.isEmpty()) record.row.evrakturu = words::kBankKind;
    if (record.row.evrakno.trimmed().isEmpty()) {
        // A row left without a number takes the one its account row carries: "B-" and its key.
        if (record.kayitno == 0) record.kayitno = BankBook(m_db, m_tr).newKey();
        record.row.evrakno = accounts::prefixedNumber(accounts::prefix::kBank, record.kayitno);
    }

    // A voucher needs the bank's and the counter account's ledger codes: without
    // them nothing is saved, and the user is told which two codes are missing.
    if (options.voucher)
        if (const std::optional<QString> refusal = MoneyVoucher::bankRefusal(record.row))
            throw BookPostingError({*refusal});

    UnitOfWork unit(m_tr);
    BankBook bank(m_db, m_tr);
    const qint64 key = bank.writeRecord(record);
    const BookLink link = postingLink(key);
    const BankBookRow& row = record.row;

    const QList<accounts::AccountRef> touched =
        accounts::LedgerPosting(m_db, m_tr, {m_context.user, m_context.today})
            .replaceDocument({m_context.company, words::kBankKind, key, {}}, accountRows(key, row));
    CashBook cash(m_db, m_tr);
    if (row.islemcinsi != words::kKasaya)
        cash.removeDocument(link);
    else if (options.box)
        cash.replaceDocument(link, {cashRow(key, row, *options.box, m_context.user, m_context.today)});

    QList<BankBookRow> counter;
    if (row.islemcinsi == words::kBanka)
        counter << counterRow(key, row, options.exchange || exchanges(row), m_context.user, m_context.today);
    bank.replaceDocument(link, counter);

    BankSaveResult result;
    result.kayitno = key;
    result.account = MoneyBalances(m_db, m_tr, m_context).refreshAccounts(touched, row.carikod, row.islemtarihi);
    if (options.voucher) MoneyVoucher(m_db, m_tr, m_context).writeBank(key, row);
    unit.commit();
    return result;
}

void BankPosting::remove(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    BankBook bank(m_db, m_tr);
    const std::optional<BankRecord> stored = bank.record(m_context.company, kayitno);
    if (!stored) {
        unit.commit();
        return;
    }
    requireOwnRow(*stored);
    const BookLink link = postingLink(kayitno);
    const QList<accounts::AccountRef> touched = accounts::LedgerPosting(m_db, m_tr, {m_context.user, m_context.today})
                                                    .removeDocument({m_context.company, words::kBankKind, kayitno, {}});
    CashBook(m_db, m_tr).removeDocument(link);
    bank.removeDocument(link);
    ledger::VoucherWriter(m_db, m_tr, {m_context.user, m_context.today})
        .removeDocument({m_context.company, words::kBankKind, kayitno});
    bank.removeRecord(m_context.company, kayitno);
    MoneyBalances(m_db, m_tr, m_context).refreshAccounts(touched, {}, {});
    writeDeletionLine(m_context, kBankDeleteEvent, bankAuditFields(stored->row));  // refused: all rolls back
    unit.commit();
}

}  // namespace nor::cashbank
