#include "cashposting.h"

#include "bankbook.h"
#include "bankposting.h"
#include "cashbankwords.h"
#include "cashboxes.h"
#include "currencyequivalents.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "moneybalances.h"
#include "moneycards.h"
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

bool hasSecondAmount(const CashBookRow& row)
{
    return row.doviztutari && *row.doviztutari != 0.0;
}

/// The rate an account row records: the EURO rate for a row in "EURO", the
/// USD rate for "TL" and "USD", none for another currency.
std::optional<double> mainRowRate(const CashBookRow& row)
{
    if (row.parabirimi == accounts::currency::kEuro) return row.eurokuru;
    if (row.parabirimi == accounts::currency::kTl || row.parabirimi == accounts::currency::kUsd) return row.usdkuru;
    return std::nullopt;
}

}  // namespace

CashPosting::CashPosting(Database& db, Transaction& tr, MoneyContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

qint64 CashPosting::newKey()
{
    return CashBook(m_db, m_tr).newKey();
}

BookLink CashPosting::postingLink(qint64 kayitno) const
{
    return BookLink{m_context.company, words::kCashKind, kayitno};
}

bool CashPosting::numberInUse(const QString& evrakno, qint64 except)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from rdb$database where exists (select 1 from kasa where "
                                        "sirketkodu = :s and evrakno = :n and kayitno <> :k)"),
                         {{QStringLiteral("s"), shell::sqlValue(m_context.company)},
                          {QStringLiteral("n"), shell::sqlValue(evrakno.trimmed())},
                          {QStringLiteral("k"), except}})
               .toLongLong() > 0;
}

void CashPosting::complete(CashBookRow& row, const QString& user, const QDate& today)
{
    if (row.islemturu == words::kGelir) {
        row.gelir = row.tutar;
        row.gider = 0.0;
    } else if (row.islemturu == words::kGider) {
        row.gider = row.tutar;
        row.gelir = 0.0;
    }
    // A rate nobody gave stays empty, and so do the values that need it.
    row.usdkuru = accounts::knownRate(row.usdkuru);
    row.eurokuru = accounts::knownRate(row.eurokuru);
    if (const auto e = accounts::currencyEquivalents(row.tutar, row.parabirimi, {row.usdkuru, row.eurokuru})) {
        row.tltutari = e->tl;
        row.dolartutari = e->usd;
        row.eurotutari = e->euro;
    }
    row.kullanici = user;
    row.degistirmetarihi = rows::dayOf(today);
}

bool CashPosting::isExpenseWithoutAccount(const CashBookRow& row)
{
    return row.carikod == words::kMasraf && row.cariunvan == words::kMasraflar;
}

bool CashPosting::namesNoAccount(const CashBookRow& row)
{
    return isExpenseWithoutAccount(row) || (row.carikod == words::kKasaMarker && row.cariunvan == words::kKasaMarker);
}

QList<PostingRow> CashPosting::accountRows(qint64 kayitno, const CashBookRow& row)
{
    if (namesNoAccount(row) || row.islemcinsi != words::kNakit) return {};
    const bool income = row.islemturu == words::kGelir;
    if (!income && row.islemturu != words::kGider) return {};

    PostingRow main;
    main.carikod = row.carikod;
    main.cariunvan = row.cariunvan;
    main.evrakno =
        row.evrakno.trimmed().isEmpty() ? accounts::prefixedNumber(accounts::prefix::kCash, kayitno) : row.evrakno;
    main.islemtarihi = row.islemtarihi;
    main.vadetarihi = row.islemtarihi;
    main.islemturu = accounts::movementKindText(accounts::MovementKind::Nakit);
    main.aciklama = row.aciklama;
    // Money into the box: the account paid, its credit; out of the box: its debit.
    const bool second = hasSecondAmount(row);
    main.ekaciklama = second ? words::kOtherCurrency : row.ozelkod1;
    // The equivalents are always the row's own, whichever currency the account row is in.
    rows::setSides(main, income, second ? *row.doviztutari : row.tutar, second ? row.parabirimi2 : row.parabirimi,
                   row.dolartutari, row.eurotutari, income);
    main.ozelkod1 = row.ozelkod1;
    main.ozelkod2 = row.kasaadi + QLatin1Char(' ') + row.tahsilatiyapan;
    main.satistemsilcisi = row.satistemsilcisi;
    main.evrakdurumu = row.islemturu;
    main.dovizkuru = mainRowRate(row);
    QList<PostingRow> out{main};

    if (row.karsihesap == words::kYes) {
        // The opposite row closes the movement on the account, in the row's
        // own currency and amount, without equivalents.
        PostingRow opposite;
        opposite.carikod = row.carikod;
        opposite.cariunvan = row.cariunvan;
        opposite.evrakno = main.evrakno;
        opposite.islemtarihi = row.islemtarihi;
        opposite.vadetarihi = row.islemtarihi;
        opposite.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
        opposite.aciklama = row.aciklama;
        (income ? opposite.borc : opposite.alacak) = row.tutar;
        opposite.parabirimi = row.parabirimi;
        opposite.dovizkuru = row.parabirimi == accounts::currency::kEuro ? row.eurokuru : row.usdkuru;
        opposite.ozelkod2 = row.ozelkod1;
        opposite.satistemsilcisi = row.satistemsilcisi;
        out << opposite;
    }
    return out;
}

QList<BankBookRow> CashPosting::bankRows(qint64 kayitno, const CashBookRow& row, const QString& user,
                                         const QDate& today)
{
    if (isExpenseWithoutAccount(row) || row.islemcinsi != words::kBanka) return {};
    const bool second = hasSecondAmount(row);
    const double amount = second ? *row.doviztutari : row.tutar;
    // Cash that comes into the box was taken out of the bank, and the reverse.
    const bool bankInflow = row.islemturu != words::kGelir;

    BankBookRow b;
    b.parabirimi = second ? row.parabirimi2 : row.parabirimi;
    b.evrakno = words::kCashBankPrefix + QString::number(kayitno);
    b.islemtarihi = row.islemtarihi;
    b.vadetarihi = row.islemtarihi;
    // The bank row names the box the money came from or went to, as the cash
    // row of a withdrawal names the bank; the bank itself is its own.
    BankPosting::nameBox(b, {row.kasakodu, row.kasaadi, {}});
    b.bankakodu = row.carikod;
    b.bankaadi = row.cariunvan;
    b.islemturu = bankInflow ? words::kGiris : words::kCikis;
    b.islemcinsi = words::kNakit;
    b.aciklama = row.aciklama;
    b.tutar = amount;
    b.giris = bankInflow ? amount : 0.0;
    b.cikis = bankInflow ? 0.0 : amount;
    b.tltutari = row.tltutari;
    b.dolartutari = row.dolartutari;
    b.eurotutari = row.eurotutari;
    b.usdkuru = row.usdkuru;
    b.eurokuru = row.eurokuru;
    b.degistirmetarihi = rows::dayOf(today);
    b.kullanici = user;
    return {b};
}

void CashPosting::requireOwnRow(const CashRecord& record)
{
    // A row another document posted is changed in that document's window.
    if (!isOwnSource(record.link.kind, words::kCashKind)) throw BookPostingError({message::kOtherSource});
}

void CashPosting::takeDayRate(CashBookRow& row)
{
    cashbank::takeDayRate(m_db, m_tr, row.parabirimi, row.islemtarihi, row.usdkuru, row.eurokuru);
}

CashSaveResult CashPosting::save(CashRecord& record, bool voucher)
{
    requireOwnRow(record);
    takeDayRate(record.row);
    complete(record.row, m_context.user, m_context.today);
    number(record);
    // What the columns cannot keep is refused before anything is written, never stored cut.
    refuseOverLimits(CashBook::limitProblems(record.row));
    record.link.company = m_context.company;
    if (record.link.kind.isEmpty()) record.link.kind = words::kCashKind;
    // A voucher needs the box's and the counter account's ledger codes: without
    // them nothing is saved, and the user is told which two codes are missing.
    if (voucher)
        if (const std::optional<QString> refusal = MoneyVoucher::cashRefusal(record.row))
            throw BookPostingError({*refusal});

    UnitOfWork unit(m_tr);
    const qint64 key = CashBook(m_db, m_tr).writeRecord(record);
    const BookLink link = postingLink(key);
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    const QList<accounts::AccountRef> touched =
        ledger.replaceDocument({m_context.company, words::kCashKind, key, {}}, accountRows(key, record.row));
    BankBook(m_db, m_tr).replaceDocument(link, bankRows(key, record.row, m_context.user, m_context.today));
    CashSaveResult result;
    result.kayitno = key;
    result.account = refreshAccounts(touched, record.row);
    if (voucher) MoneyVoucher(m_db, m_tr, m_context).writeCash(key, record.row);
    unit.commit();
    return result;
}

CashBookRow CashPosting::exchangeContinuation(const CashBookRow& first)
{
    CashBookRow r;
    r.kasaadi = words::kBoxTl + first.parabirimi2;
    r.islemcinsi = first.islemcinsi;
    r.carikod = words::kKasaMarker;
    r.cariunvan = words::kKasaMarker;
    r.evrakno = first.evrakno;
    r.islemtarihi = first.islemtarihi;
    r.parabirimi = first.parabirimi2;
    r.tutar = first.doviztutari.value_or(0.0);
    r.gelir = r.tutar;
    r.gider = 0.0;
    r.islemturu = words::kGelir;
    r.aciklama = first.aciklama;
    r.ozelkod1 = first.ozelkod1;
    r.parabirimi2 = first.parabirimi;
    r.dovizkuru = first.dovizkuru;
    r.doviztutari = first.tutar;
    r.usdkuru = first.usdkuru;
    r.eurokuru = first.eurokuru;
    // The foreign money bought is worth in TL what was paid for it: its rate is the exchange's own.
    if (first.dovizkuru && *first.dovizkuru > 0.0) {
        if (r.parabirimi == accounts::currency::kUsd) r.usdkuru = first.dovizkuru;
        if (r.parabirimi == accounts::currency::kEuro) r.eurokuru = first.dovizkuru;
    }
    r.kilit = words::kNo;
    return r;
}

CashRecord CashPosting::saveExchange(CashRecord& first, bool voucher)
{
    UnitOfWork unit(m_tr);
    // Foreign money sold is worth in TL what it brought: its rate is the exchange's own.
    if (first.row.dovizkuru && *first.row.dovizkuru > 0.0) {
        if (first.row.parabirimi == accounts::currency::kUsd) first.row.usdkuru = first.row.dovizkuru;
        if (first.row.parabirimi == accounts::currency::kEuro) first.row.eurokuru = first.row.dovizkuru;
    }
    save(first, voucher);
    CashRecord second;
    second.link = {m_context.company, words::kCashKind, std::nullopt};
    second.row = exchangeContinuation(first.row);
    // The box of the bought currency is one the company defined (the save's
    // checks refuse an exchange into a box nobody made): the row names its code.
    if (const std::optional<BoxChoice> box =
            CashBoxes(m_db, m_tr, m_context.company).find({{}, second.row.kasaadi, {}}))
        second.row.kasakodu = box->kasakodu;
    takeDayRate(second.row);
    // The second row is the exchange's own: it posts nothing, and carries the
    // equivalents and audit columns every saved row carries.
    complete(second.row, m_context.user, m_context.today);
    const qint64 key = CashBook(m_db, m_tr).writeRecord(second);
    if (voucher) {
        // The row keeps the columns it always had; its voucher names the box's
        // ledger account and the first row's counter account.
        CashBookRow entry = second.row;
        entry.kasakodu = boxCode(entry.kasaadi);
        entry.muhasebekodu = first.row.muhasebekodu;
        MoneyVoucher(m_db, m_tr, m_context).writeCash(key, entry);
    }
    unit.commit();
    return second;
}

CashRecord CashPosting::saveTransfer(CashRecord& source, const BoxChoice& destination, bool voucher)
{
    requireOwnRow(source);
    source.link.company = m_context.company;
    if (source.link.kind.isEmpty()) source.link.kind = words::kCashKind;
    source.row.islemturu = words::kGider;
    source.row.carikod = source.row.kasakodu;
    source.row.cariunvan = source.row.kasaadi;
    takeDayRate(source.row);
    complete(source.row, m_context.user, m_context.today);
    number(source);

    CashRecord target;
    target.link = {m_context.company, words::kCashKind, std::nullopt};
    target.row = source.row;
    target.row.islemturu = words::kGelir;
    target.row.kasakodu = destination.kasakodu;
    target.row.kasaadi = destination.kasaadi;
    target.row.carikod = destination.kasakodu;
    target.row.cariunvan = destination.kasaadi;
    complete(target.row, m_context.user, m_context.today);
    CashBookRow entry = source.row;
    entry.muhasebekodu = destination.kasakodu;
    if (voucher)
        if (const std::optional<QString> refusal = MoneyVoucher::cashRefusal(entry)) throw BookPostingError({*refusal});

    UnitOfWork unit(m_tr);
    CashBook book(m_db, m_tr);
    const qint64 key = book.writeRecord(source);
    // A row saved before as another kind may have posted; a transfer posts nothing.
    accounts::LedgerPosting(m_db, m_tr, {m_context.user, m_context.today})
        .removeDocument({m_context.company, words::kCashKind, key, {}});
    BankBook(m_db, m_tr).removeDocument(postingLink(key));
    book.writeRecord(target);
    // One movement, one voucher: the money leaves the source box for the destination box.
    if (voucher) MoneyVoucher(m_db, m_tr, m_context).writeCash(key, entry);
    unit.commit();
    return target;
}

void CashPosting::number(CashRecord& record)
{
    if (!record.row.evrakno.trimmed().isEmpty()) return;
    // A row left without a number takes the one its account row carries: "K-" and its key.
    if (record.kayitno == 0) record.kayitno = CashBook(m_db, m_tr).newKey();
    record.row.evrakno = accounts::prefixedNumber(accounts::prefix::kCash, record.kayitno);
}

void CashPosting::remove(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    CashBook book(m_db, m_tr);
    const std::optional<CashRecord> stored = book.record(m_context.company, kayitno);
    if (!stored) {
        unit.commit();
        return;
    }
    requireOwnRow(*stored);
    const QList<accounts::AccountRef> touched = accounts::LedgerPosting(m_db, m_tr, {m_context.user, m_context.today})
                                                    .removeDocument({m_context.company, words::kCashKind, kayitno, {}});
    BankBook(m_db, m_tr).removeDocument(postingLink(kayitno));
    ledger::VoucherWriter(m_db, m_tr, {m_context.user, m_context.today})
        .removeDocument({m_context.company, words::kCashKind, kayitno});
    book.removeRecord(m_context.company, kayitno);
    MoneyBalances(m_db, m_tr, m_context).refreshAccounts(touched, {}, {});
    writeDeletionLine(m_context, kCashDeleteEvent, cashAuditFields(stored->row));  // refused: all rolls back
    unit.commit();
}

QString CashPosting::boxCode(const QString& kasaadi)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select first 1 kasakodu from kasalar where sirketkodu = :s and kasaadi = :n "
                                        "order by kayitno"),
                         {{QStringLiteral("s"), shell::sqlValue(m_context.company)},
                          {QStringLiteral("n"), shell::sqlValue(kasaadi)}})
        .toString()
        .trimmed();
}

std::optional<accounts::CardBalance> CashPosting::refreshAccounts(const QList<accounts::AccountRef>& touched,
                                                                  const CashBookRow& row)
{
    const QString own = namesNoAccount(row) ? QString() : row.carikod;
    return MoneyBalances(m_db, m_tr, m_context).refreshAccounts(touched, own, row.islemtarihi);
}

}  // namespace nor::cashbank
