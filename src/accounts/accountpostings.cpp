/*
 * Posts an account's opening balance, and closes an open balance either by a ledger voucher or
 * through the cash book. Each posting runs in one unit of work in a fixed order: lock the card,
 * insert the rows, sum the balance again, commit. A return or exception before the commit leaves
 * the posting uncommitted. Input errors and posting errors come back as refusals, database errors
 * through failureOutcome. refreshBalance uses the same lock but settles for showing the figures
 * when another user holds it.
 */
#include "accountpostings.h"

#include "boxlookup.h"
#include "cashbook.h"
#include "chartofaccounts.h"
#include "currencyequivalents.h"
#include "database.h"
#include "dateinput.h"
#include "dayrate.h"
#include "dberror.h"
#include "decimal.h"
#include "displayformat.h"
#include "kepttotals.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <cstdlib>

namespace nor::accounts {
namespace {

const QString kClosingText = QStringLiteral("HESAP KAPAMA");
const QString kCashClosingText = QStringLiteral("BAKIYEYE MAHSUBEN");
const QString kIncome = QStringLiteral("Gelir");
const QString kExpense = QStringLiteral("Gider");

// An untouched date mask such as "  .  .    " counts as blank, and so does an empty text. A single
// digit is enough to make it a typed date, which then has to parse.
bool blankDate(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('.')) return false;
    return true;
}

}  // namespace

const QString AccountPostings::kOpeningDone = QStringLiteral("İşlem Tamam. Devir Bakiye Girildi.");
const QString AccountPostings::kClosingDone = QStringLiteral("Bakiye Kapama İşlemi Başarıyla Gerçekleştirildi");
const QString AccountPostings::kAmountInvalid = QStringLiteral("Tutar Geçerli Bir Sayı Değil");
const QString AccountPostings::kDateInvalid = QStringLiteral("İşlem Tarihi Geçerli Bir Tarih Değil");
const QString AccountPostings::kCardMissing = QStringLiteral("Cari Kart Bulunamadı");

AccountPostings::AccountPostings(Database& db, Transaction& tr, const CardContext& ctx) : m_db(db), m_tr(tr), m_ctx(ctx)
{}

// Has to run inside the caller's unit of work, since the lock lasts no longer than the
// transaction. Setting the key to itself changes no value. Cards are matched by code, so each card
// of the company with that code is locked, and a code without a card locks nothing.
void AccountPostings::lockCards(Database& db, Transaction& tr, const AccountRef& account)
{
    // An update takes the row's write lock until the transaction ends; a row
    // another save holds is waited for a bounded time, then refused.
    Query::execWaiting(
        db, tr, QStringLiteral("update firmalar set firma_kodu = firma_kodu where sirketkodu = :s and carikod = :c"),
        {{QStringLiteral("s"), shell::sqlValue(account.company)},
         {QStringLiteral("c"), shell::sqlValue(account.code)}});
}

// Used for each recount here, so that the figures before and after a posting are summed by the
// same rules and can be compared.
BalanceRequest AccountPostings::balanceRequest(const CardContext& ctx, const AccountRef& account)
{
    BalanceRequest request(account);
    request.defaultCurrency = ctx.params.defaultCurrency();
    request.notesCurrency = ctx.params.defaultCurrency();
    return request;
}

PostingContext AccountPostings::postingContext() const
{
    return PostingContext{m_ctx.login.kullanici, m_ctx.today};
}

// True means that a difference was found. False covers three cases: the totals agree, the account
// has no code, or the kept totals are not built and there is nothing to compare.
bool AccountPostings::checkKeptTotals(const AccountRef& account)
{
    data::KeptTotals totals(m_db);
    if (account.code.isEmpty() || !totals.built()) return false;
    return !totals
                .check(data::KeptTotals::of(QStringLiteral("CARI_TOPLAM")), account.company,
                       {{QStringLiteral("CARIKOD"), account.code}}, true)
                .differences.isEmpty();
}

CardBalance AccountPostings::refreshBalance(const AccountRef& account)
{
    AccountBalance balance(m_db, m_tr);
    // The unit is a local of the try block, so it is already gone when the handler runs, and the
    // figures below are read outside it. Errors other than a lock conflict go on to the caller.
    try {
        UnitOfWork unit(m_tr);
        lockCards(m_db, m_tr, account);
        CardBalance result = balance.bakiye_hesabi(balanceRequest(account));
        unit.commit();
        return result;
    } catch (const DbError& e) {
        if (!e.isLockConflict()) throw;
    }
    // Another user is posting to the account: show the figures, leave the
    // card to his refresh.
    CardBalance shown;
    shown.account = account;
    // A card that is not found or has no currency falls back to the company's default, so the sum
    // always gets a currency when a default is set.
    QString currency = balance.cardCurrency(account).value_or(QString());
    if (currency.isEmpty()) currency = m_ctx.params.defaultCurrency();
    shown.figures = balance.sum(account, currency);
    return shown;
}

// The checks run from cheap to dear: right, code, title, amount and date are settled from the
// input before the database is read.
shell::RecordOutcome AccountPostings::openingBalance(const OpeningBalanceInput& input)
{
    if (!m_ctx.has(shell::Right::DEGISTIRME)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    if (input.carikod.trimmed().isEmpty()) return shell::RecordOutcome::refused(cardtext::kCodeEmpty, col::kCariKod);
    if (input.unvan.trimmed().isEmpty()) return shell::RecordOutcome::refused(cardtext::kTitleEmpty, col::kFirmaAdi);
    bool ok = false;
    const double amount = displayformat::parseNumber(input.tutar.trimmed(), &ok);
    // Empty text is tested on its own, so the refusal does not depend on what the parser makes of
    // it.
    if (!ok || input.tutar.trimmed().isEmpty()) return shell::RecordOutcome::refused(kAmountInvalid);
    // A blank date means today. Whatever the parser takes for something other than a date is
    // refused, not replaced by today.
    QDate day = m_ctx.today;
    if (!blankDate(input.tarih)) {
        const shell::DateInput typed = shell::DateInput::parse(input.tarih.trimmed(), m_ctx.today);
        if (typed.kind != shell::DateInput::Kind::Date) return shell::RecordOutcome::refused(kDateInvalid);
        day = typed.date;
    }

    try {
        // The rows are posted for the card as saved: a card still being
        // entered may yet change its code or be refused.
        const std::optional<AccountCard> card = loadAccountCard(m_db, m_tr, m_ctx.company(), input.firmaKodu);
        // Refuses both a card that is not stored yet and one whose code was edited but not saved:
        // with "A1" stored and "A2" typed, nothing is posted. The typed code goes through sqlValue
        // first so that it is compared in the form used for the database. The title is not
        // compared; the row takes the stored one.
        if (!card || card->text(col::kCariKod) != shell::sqlValue(input.carikod).toString())
            return shell::RecordOutcome::refused(cardtext::kSaveFirst);
        const AccountRef account{m_ctx.company(), card->text(col::kCariKod)};

        PostingRow row;
        row.carikod = account.code;
        row.cariunvan = card->text(col::kFirmaAdi);
        row.evrakno = input.evrakno;
        row.islemtarihi = QDateTime(day, QTime(0, 0));
        // The due date is today even when the movement is dated back: an opening dated 1 January
        // and entered on 15 March falls due on 15 March.
        row.vadetarihi = QDateTime(m_ctx.today, QTime(0, 0));
        row.islemturu = movementKindText(MovementKind::Devir);
        row.aciklama = input.aciklama;
        // The currency is the one given in the input, not the card's. The amount then goes to one
        // side alone, alacak or borc, and the other keeps its default.
        row.parabirimi = input.parabirimi.trimmed();
        (input.alacak ? row.alacak : row.borc) = amount;

        // Opened before the rates are looked up; a refusal over a missing rate leaves it without a
        // commit, and no row has been inserted by then.
        UnitOfWork unit(m_tr);
        // At the day's rates; a USD or EURO balance on a day without its rate is refused.
        if (const QString refused = valueAtDayRate(m_db, m_tr, row); !refused.isEmpty())
            return shell::RecordOutcome::refused(refused);
        lockCards(m_db, m_tr, account);
        LedgerPosting(m_db, m_tr, postingContext())
            .insertRow({m_ctx.company(), documentKindCode(DocumentKind::AccountCard), input.firmaKodu, {}}, row);
        // Has to follow the insert, so that the new row is in the sum, and precede the commit, so
        // that row and balance are stored together.
        AccountBalance(m_db, m_tr).bakiye_hesabi(balanceRequest(account));
        unit.commit();
        return shell::RecordOutcome::ok(kOpeningDone, input.firmaKodu);
    } catch (const LedgerPostingError& e) {
        return shell::RecordOutcome::refused(e.message());
    } catch (const DbError& e) {
        return failureOutcome(e);
    }
}

shell::RecordOutcome AccountPostings::closeByVoucher(qint64 firmaKodu)
{
    return close(firmaKodu, Closing::Voucher);
}

shell::RecordOutcome AccountPostings::closeInCash(qint64 firmaKodu, const cashbank::BookBox& box)
{
    return close(firmaKodu, Closing::Cash, box);
}

// The shared path of both closings. It posts the opposite of the current balance so that the
// account comes to zero; the two ways differ in the rows they write. The box is read in the cash
// branch alone.
shell::RecordOutcome AccountPostings::close(qint64 firmaKodu, Closing how, const cashbank::BookBox& wanted)
{
    // Without the right the command ends silently, unlike openingBalance, which answers with a
    // refusal.
    if (!m_ctx.has(shell::Right::OZELYETKI1)) return shell::RecordOutcome::nothing();
    try {
        const std::optional<AccountCard> card = loadAccountCard(m_db, m_tr, m_ctx.company(), firmaKodu);
        if (!card) return shell::RecordOutcome::refused(kCardMissing);
        const AccountRef account{m_ctx.company(), card->text(col::kCariKod)};
        // Ledger rows are found by code, so a card without one has no rows of its own to sum or
        // close.
        if (account.code.isEmpty()) return shell::RecordOutcome::refused(cardtext::kCodeRequired);

        UnitOfWork unit(m_tr);
        lockCards(m_db, m_tr, account);
        // The balance is summed afresh under the lock: a cached figure may
        // lag behind the ledger, and the closing row must cancel what the
        // ledger holds, in the currency the balance is kept in.
        AccountBalance balance(m_db, m_tr);
        const CardBalance before = balance.bakiye_hesabi(balanceRequest(account));
        const qint64 kurus = before.figures.bakiyeKurus();
        // Compared in whole kuruş, so a floating-point remainder far below one kuruş does not lead
        // to a closing row. The commit keeps the recount made above although nothing is posted.
        if (kurus == 0) {
            unit.commit();
            return shell::RecordOutcome::nothing();
        }
        // The amount is always positive and the side carries the direction: a balance of 125050
        // kuruş gives 1250.50 in alacak, one of -30000 gives 300.00 in borc.
        const double amount = fromKurus(std::llabs(kurus));
        const bool debitBalance = kurus > 0;  // "B": the account owes; it is credited

        PostingRow row;
        row.carikod = account.code;
        row.cariunvan = card->text(col::kFirmaAdi);
        row.islemtarihi = QDateTime(m_ctx.today, QTime(0, 0));
        row.vadetarihi = row.islemtarihi;
        row.parabirimi = before.figures.currency;
        (debitBalance ? row.alacak : row.borc) = amount;
        // The closing row at today's rates; a USD or EURO balance without today's rate stays open.
        const ExchangeRates known = dayRates(m_db, m_tr, m_ctx.today);
        // Needs the currency and amount set above. The rates are fetched once and kept in known,
        // because the cash row below has to carry the same ones.
        if (const QString refused = valueAtRates(row, known); !refused.isEmpty())
            return shell::RecordOutcome::refused(refused);
        LedgerPosting posting(m_db, m_tr, postingContext());

        if (how == Closing::Voucher) {
            row.islemturu = movementKindText(MovementKind::CHareket);
            row.aciklama = kClosingText;
            // The row goes in without a number because its number is made from the key, which is
            // known only after the insert.
            const qint64 key =
                posting.insertRow({m_ctx.company(), documentKindCode(DocumentKind::AccountCard), firmaKodu, {}}, row);
            // The voucher is numbered by its own ledger key.
            posting.numberByKey(key);
        } else {
            // Only into a box the company defined.
            bool missing = false;
            // An empty result has two causes, told apart by missing: the wanted box does not
            // exist, or none was chosen. The check comes before either insert, so a refusal leaves
            // no half of the pair behind.
            const std::optional<cashbank::BookBox> box =
                cashbank::BoxLookup(m_db, m_tr, m_ctx.company()).resolve(wanted, {}, 0, &missing);
            if (!box)
                return shell::RecordOutcome::refused(
                    missing ? cashbank::BoxLookup::missingBox(wanted.kasaadi.trimmed().isEmpty() ? wanted.kasakodu
                                                                                                 : wanted.kasaadi)
                            : cashbank::BoxLookup::kChooseBox,
                    QStringLiteral("KASAADI"));
            // The cash voucher is numbered and linked by its own row.
            cashbank::CashBook cashBook(m_db, m_tr);
            // Drawn before anything is written because three places need it: the cash row's own
            // key, its document number and the ledger row that points to it. With key 512 the cash
            // row gets number "512" and the ledger row the same 512 behind the cash prefix.
            const qint64 cashKey = cashBook.newKey();
            const QString ilgili = card->text(col::kIlgili);
            cashbank::CashBookRow cash;
            cash.kasakodu = box->kasakodu;
            cash.kasaadi = box->kasaadi;
            cash.parabirimi = row.parabirimi;
            cash.evrakno = QString::number(cashKey);
            cash.carikod = account.code;
            cash.cariunvan = row.cariunvan;
            cash.islemcinsi = movementKindText(MovementKind::Nakit);
            cash.islemtarihi = QDateTime(m_ctx.today, QTime(0, 0));
            cash.degistirmetarihi = cash.islemtarihi;
            // The cash book sums TUTAR by income and expense: the amount is
            // never negative, the kind gives the direction.
            cash.tutar = amount;
            cash.aciklama = kCashClosingText;
            cash.ozelkod1 = ilgili;
            // Seen from the box, an account that owes 1250.50 pays it in: kind Gelir, gelir
            // 1250.50, gider 0. When the company owes, the same amount is booked as Gider. This
            // must stay in step with the side chosen for the ledger row.
            cash.islemturu = debitBalance ? kIncome : kExpense;
            cash.gelir = debitBalance ? amount : 0.0;
            cash.gider = debitBalance ? 0.0 : amount;
            cash.kilit = lock::kOpen;
            cash.kullanici = m_ctx.login.kullanici;
            // The cash row keeps today's rates and values as the ledger row does.
            cash.usdkuru = known.usd;
            cash.eurokuru = known.euro;
            // When there are no equivalents for this currency and these rates, the three value
            // fields keep their defaults and the cash row is still written.
            if (const auto e = currencyEquivalents(cash.tutar, cash.parabirimi, {cash.usdkuru, cash.eurokuru})) {
                cash.tltutari = e->tl;
                cash.dolartutari = e->usd;
                cash.eurotutari = e->euro;
            }
            cashBook.insertRow({m_ctx.company(), documentKindCode(DocumentKind::CashVoucher), cashKey}, cash, cashKey);

            // The ledger row prepared above is completed as the counterpart of the cash row. It is
            // filed under the cash voucher and its key, not under the account card as in the other
            // branch, which ties the two rows together.
            row.evrakno = prefixedNumber(prefix::kCash, cashKey);
            row.islemturu = movementKindText(MovementKind::Nakit);
            row.aciklama = kCashClosingText;
            // The same contact goes to ozelkod1 in the cash book but to ozelkod2 in the ledger.
            row.ozelkod2 = ilgili;
            posting.insertRow({m_ctx.company(), documentKindCode(DocumentKind::CashVoucher), cashKey, {}}, row);
        }
        // Summed a second time, now with the closing row included, for both ways of closing.
        // Without it the card would keep the balance from before the closing.
        balance.bakiye_hesabi(balanceRequest(account));
        unit.commit();
        return shell::RecordOutcome::ok(kClosingDone, firmaKodu);
    } catch (const LedgerPostingError& e) {
        return shell::RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        // The cash book has its own error type; caught here, it ends as a refusal with its
        // message, just as a ledger error does.
        return shell::RecordOutcome::refused(e.message());
    } catch (const DbError& e) {
        return failureOutcome(e);
    }
}

// Tests no right, opens no unit of work and catches nothing: the caller decides when to commit and
// receives any exception.
bool AccountPostings::ensureLedgerAccount(const QString& muhasebekodu, const QString& hesapadi)
{
    return ledger::ChartOfAccounts(m_db, m_tr, m_ctx.company()).ensureAccount(muhasebekodu, hesapadi);
}

}  // namespace nor::accounts
