/*
 * Turns a cheque or note into its account, cash and bank rows and keeps them in step with the
 * stored paper. The static methods are the rules: complete() settles the state and the derived
 * values, and the row builders then read only the paper and their arguments, so complete() must
 * come first. save() runs both, stores the paper, replaces its former rows and refreshes the
 * balances inside one unit of work. A batch can instead collect the touched accounts in
 * PendingBalances and call refreshBalances() once at the end. remove() takes the paper and its
 * rows away again.
 */
#include "paperposting.h"

#include "bankbook.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "currencyequivalents.h"
#include "ledgerposting.h"
#include "ledgerwords.h"
#include "moneybalances.h"
#include "moneyrows.h"
#include "moneyrules.h"
#include "paperstore.h"
#include "paymentplans.h"
#include "portfoliowords.h"
#include "sqltext.h"
#include "unitofwork.h"
#include "voucherwriter.h"

namespace nor::portfolio {
namespace {

using accounts::PostingRow;

bool isOneOf(const QString& v, std::initializer_list<QString> words)
{
    for (const QString& w : words)
        if (v == w) return true;
    return false;
}

// Empty parts keep their blank: "A", "" and "C" give "A", two spaces, "C".
QString joined(std::initializer_list<QString> parts)
{
    QStringList out;
    for (const QString& p : parts) out << p;
    return out.join(QLatin1Char(' '));
}

QString prefix(const Paper& p)
{
    return p.isCheque() ? words::kChequePrefix : words::kNotePrefix;
}

QString movement(const Paper& p)
{
    return p.isCheque() ? words::kChequeMovement : words::kNoteMovement;
}

// Gives the paper's own date when it has one, else the given day, so a row built from a paper
// without the date in question is still dated.
QDateTime dayOr(const QDateTime& when, const QDate& today)
{
    return when.isValid() ? when : cashbank::rows::dayOf(today);
}

/// An amount in one currency, as a ledger row carries it.
struct SideAmount {
    double amount = 0.0;
    QString currency;
};

/// The entry side's amount: the converted amount when one was entered, else the paper's own.
SideAmount entryAmount(const Paper& p)
{
    // An entered conversion brings its own currency along, so amount and currency are taken as a
    // pair. A paper of 1000 TL with 30 USD entered is posted as 30 USD; with 0 entered it is
    // posted as 1000 TL.
    if (p.girisdoviztutari != 0.0) return {p.girisdoviztutari, p.girisparabirimi};
    return {p.vadelitutar, p.parabirimi};
}

/// The endorsement's amount: a cheque's exit-side conversion, a note's entry side.
SideAmount exitAmount(const Paper& p)
{
    // Notes use the entry-side conversion on the way out as well; their exit-side fields are not
    // looked at.
    if (!p.isCheque()) return entryAmount(p);
    if (p.cikisdoviztutari != 0.0) return {p.cikisdoviztutari, p.cikisparabirimi};
    return {p.vadelitutar, p.parabirimi};
}

// The rate shown on an account row: the EURO rate for a EURO paper, the USD rate for a USD or TL
// paper, and none for another currency.
std::optional<double> rowRate(const Paper& p)
{
    if (p.parabirimi == accounts::currency::kEuro) return p.eurokuru;
    if (p.parabirimi == accounts::currency::kTl || p.parabirimi == accounts::currency::kUsd) return p.usdkuru;
    return std::nullopt;
}

/// A row of the paper on an account, the amount on its side with the paper's equivalents.
PostingRow paperRow(const Paper& p, const QString& carikod, const QString& cariunvan, bool credit,
                    const SideAmount& amount)
{
    PostingRow r;
    r.carikod = carikod;
    r.cariunvan = cariunvan;
    // The document number is built from the paper's key, so rows meant for storing can be built
    // only once the key is known.
    r.evrakno = prefix(p) + QString::number(p.kayitno);
    r.islemturu = movement(p);
    r.ekaciklama = p.borclusu;
    r.vadetarihi = p.tarihi;
    r.evrakdurumu = p.odemedurumu;
    r.ozelkod1 = p.ozelkod1;
    r.satistemsilcisi = p.satistemsilcisi;
    // The USD and EURO equivalents are those complete() worked out from the face amount, even when
    // the amount posted is an entered conversion.
    cashbank::rows::setSides(r, credit, amount.amount, amount.currency, p.dolartutari, p.eurotutari, credit);
    r.dovizkuru = rowRate(p);
    return r;
}

}  // namespace

// The database and the transaction are held by reference and must outlive this object.
PaperPosting::PaperPosting(Database& db, Transaction& tr, cashbank::MoneyContext context, PaperType type)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_type(type)
{}

// The plain spelling counts for cheques only. Rows are credited or debited by this test, so
// widening it changes which side existing papers post to on their next save.
bool PaperPosting::isCustomer(const Paper& p)
{
    return p.tur == words::kMusteri || (p.isCheque() && p.tur == words::kMusteriPlain);
}

bool PaperPosting::isCompany(const Paper& p)
{
    return p.tur == words::kFirma || p.tur == words::kFirmaPlain;
}

QString PaperPosting::kindCode(PaperType type)
{
    return type == PaperType::Cheque ? words::kChequeKind : words::kNoteKind;
}

// Changes the paper in place, and the order matters: the state is settled before the open amount,
// which depends on it, and the rates before the equivalents.
void PaperPosting::complete(Paper& p, const QString& user, const QDate& today)
{
    if (p.isCheque()) {
        p.cekdurumu = words::kEskiCek;
        // Only an empty state is filled; a state already given to an own cheque, such as kTahsil,
        // is kept.
        if (isCompany(p) && p.odemedurumu.isEmpty()) p.odemedurumu = words::kFirma;
    } else if (p.tur == words::kFirmaPlain) {
        // The unaccented kind is the same own note; it is stored as the word every reader compares.
        p.tur = words::kFirma;
    }
    // A paper still in the portfolio takes its exit kind as its state: with cikisturu kCiro,
    // kPortfoy becomes kCiro. This has to precede the note block below, which tests the resulting
    // state.
    if (p.odemedurumu == words::kPortfoy && !p.cikisturu.isEmpty()) p.odemedurumu = p.cikisturu;
    // A rate nobody gave stays empty, and so do the values that need it.
    p.usdkuru = accounts::knownRate(p.usdkuru);
    p.eurokuru = accounts::knownRate(p.eurokuru);
    // Without a result the three values stay as the caller passed them.
    if (const auto e = accounts::currencyEquivalents(p.vadelitutar, p.parabirimi, {p.usdkuru, p.eurokuru})) {
        p.tltutari = e->tl;
        p.dolartutari = e->usd;
        p.eurotutari = e->euro;
    }
    if (!p.isCheque()) {
        const bool paid = p.tutar > 0.0;
        const bool portfolio =
            isOneOf(p.odemedurumu, {words::kPortfoy, words::kFirma}) || p.oncekiDurum == words::kIade;
        // A partly paid portfolio note whose exit date is set has had its rest collected.
        if (paid && portfolio && p.cikistarihi.isValid()) p.odemedurumu = words::kTahsil;
        const bool collected = isOneOf(p.odemedurumu, {words::kTahsil, words::kBankaTah});
        // For a note of 1000 with 300 paid, 700 stays open; once the state is kTahsil or
        // kBankaTah, nothing does. The max() ignores a negative paid amount, which would otherwise
        // raise the open amount above the face value.
        p.kalansenettutari = collected ? 0.0 : p.vadelitutar - std::max(p.tutar, 0.0);
    }
    p.kullanici = user;
    // Besides recording the change, this day is the fallback date of the endorsement row in
    // accountRows().
    p.degistirmetarihi = cashbank::rows::dayOf(today);
}

bool PaperPosting::postedByPlan(const Paper& p)
{
    return p.linkEvrakturu == cashbank::plan::kLinkKind;
}

// Builds up to two rows, the kind row first; save() relies on that order when it replaces the text
// of the first row.
QList<PostingRow> PaperPosting::accountRows(const Paper& p)
{
    QList<PostingRow> out;
    // The carried-over and payment-plan exceptions apply to the kind row alone. Such a paper still
    // gets its endorsement row below when it is passed on.
    if (p.ozelkod1 != words::kDevir && !postedByPlan(p) && (isCustomer(p) || isCompany(p))) {
        PostingRow kind = paperRow(p, p.giriscarikodu, p.giriscariunvan, isCustomer(p), entryAmount(p));
        kind.islemtarihi = p.islemtarihi;
        kind.aciklama = p.aciklama;
        kind.ozelkod2 = p.isCheque() ? joined({p.banka, p.sube, p.cekno, p.hesapno})
                                     : joined({p.cikiscariunvan, p.borclusu, p.cikisaciklama});
        kind.muhasebekodu = p.muhasebekodu;
        out << kind;
    }
    // The endorsement debits the account that received the paper, apart from the kind row. A
    // customer paper of 1000 passed on therefore credits the customer 1000 and debits the endorsee
    // 1000.
    if (p.cikisturu == words::kCiro) {
        PostingRow endorsement = paperRow(p, p.cikiscarikodu, p.cikiscariunvan, false, exitAmount(p));
        endorsement.islemtarihi = dayOr(p.cikistarihi, p.degistirmetarihi.date());
        endorsement.aciklama = p.cikisaciklama;
        endorsement.ozelkod2 = p.isCheque() ? joined({p.giriscariunvan, p.banka, p.sube, p.cekno, p.hesapno})
                                            : joined({p.giriscariunvan, p.borclusu, p.cikisaciklama});
        endorsement.muhasebekodu = p.muhasebekodu2;
        out << endorsement;
    }
    return out;
}

QList<PostingRow> PaperPosting::returnRows(const Paper& p, const QDate& today)
{
    // A note also counts as returned through its previous state, so it keeps its return rows after
    // moving on from kIade. A cheque counts only while its present state is kIade.
    const bool returned = p.odemedurumu == words::kIade || (!p.isCheque() && p.oncekiDurum == words::kIade);
    const bool fromSupplier = !p.isCheque() && (p.odemedurumu == words::kPortIade || p.oncekiDurum == words::kPortIade);
    if (!returned && !fromSupplier) return {};
    // When both conditions hold, the return to the customer gives the text.
    const QString text = returned ? words::kIade : words::kPortIade;
    auto reversed = [&](const QString& carikod, const QString& cariunvan, bool credit, const SideAmount& amount) {
        PostingRow r = paperRow(p, carikod, cariunvan, credit, amount);
        r.islemtarihi = dayOr(p.durumtarihi, today);
        r.aciklama = text;
        r.ekaciklama = p.aciklama;
        // The present state goes into ozelkod1 and the paper's own ozelkod1 moves to ozelkod2. The
        // state can differ from the text above when a note qualified through its previous state.
        r.ozelkod1 = p.odemedurumu;
        r.ozelkod2 = p.ozelkod1;
        return r;
    };
    QList<PostingRow> out;
    // Each return row undoes the row it answers, in that row's own amount and currency.
    const bool ownRow = p.ozelkod1 != words::kDevir;
    // The sides are the opposite of those in accountRows(). A customer note of 1000, endorsed and
    // then returned, debits the customer 1000 and credits the endorsee 1000. With kPortIade alone
    // only the endorsee's row is reversed, and the customer's credit stands.
    if (returned && ownRow && isCustomer(p)) out << reversed(p.giriscarikodu, p.giriscariunvan, false, entryAmount(p));
    if (ownRow && isCompany(p)) out << reversed(p.giriscarikodu, p.giriscariunvan, true, entryAmount(p));
    if (p.cikisturu == words::kCiro) out << reversed(p.cikiscarikodu, p.cikiscariunvan, true, exitAmount(p));
    return out;
}

// Also used by save() to find out whether any cash moves at all, before the box is resolved; the
// box has no influence on how many rows come out.
QList<cashbank::CashBookRow> PaperPosting::cashRows(const Paper& p, const cashbank::BoxChoice& box, const QString& user,
                                                    const QDate& today)
{
    const bool customer = isCustomer(p);
    auto row = [&](double amount, const QDateTime& when, const QString& text) {
        cashbank::CashBookRow r;
        r.kasakodu = box.kasakodu;
        r.kasaadi = box.kasaadi;
        r.parabirimi = p.parabirimi;
        // Cheques are booked under their cheque number, notes under the prefix and the key.
        r.evrakno = p.isCheque() ? p.cekno : prefix(p) + QString::number(p.kayitno);
        r.carikod = p.giriscarikodu;
        r.cariunvan = p.giriscariunvan;
        r.islemcinsi = QStringLiteral("Nakit");
        r.islemtarihi = dayOr(when, today);
        r.tutar = amount;
        // A customer paper brings money in and any other kind takes it out; the type text and the
        // amount columns follow the same flag and must agree.
        r.islemturu = customer ? QStringLiteral("Gelir") : QStringLiteral("Gider");
        r.gelir = customer ? amount : 0.0;
        r.gider = customer ? 0.0 : amount;
        r.usdkuru = p.usdkuru;
        r.eurokuru = p.eurokuru;
        // Each row carries the values of its own amount.
        if (const auto e = accounts::currencyEquivalents(amount, p.parabirimi, {p.usdkuru, p.eurokuru})) {
            r.tltutari = e->tl;
            r.dolartutari = e->usd;
            r.eurotutari = e->euro;
        }
        r.aciklama = text;
        if (!p.isCheque()) {
            r.tahsilatiyapan = p.tahsildar;
            r.ozelkod1 = p.ozelkod1.isEmpty() ? p.borclusu : p.ozelkod1;
            r.kilit = words::kNo;
        }
        r.kullanici = user;
        r.degistirmetarihi = cashbank::rows::dayOf(today);
        return r;
    };

    QList<cashbank::CashBookRow> out;
    if (p.isCheque()) {
        // A cheque has no part payments here: it gives one row for the whole amount, and only in
        // state kTahsil.
        if (p.odemedurumu != words::kTahsil) return out;
        const QString text = (customer ? QStringLiteral("ÇEK TAHSILI - ") : QStringLiteral("ÇEK ÖDEME - ")) + p.banka +
                             QLatin1Char('-') + p.cekno;
        out << row(p.vadelitutar, p.durumtarihi, text);
        return out;
    }
    const QString due = p.tarihi.isValid() ? p.tarihi.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const bool paid = p.tutar > 0.0;
    // The paid part is booked whatever the note's state, so a note collected through the bank can
    // have this cash row as well as a bank row for its rest.
    if (paid) {
        const QString text = p.aciklama.isEmpty() ? p.borclusu.left(20) + QStringLiteral(" - KISMI S.TAHSILI")
                                                  : p.aciklama + QStringLiteral(" - KISMI S.TAHSILI");
        out << row(p.tutar, p.kismiodemetarihi, text);
    }
    if (p.odemedurumu != words::kTahsil) return out;
    if (paid) {
        // For a note of 1000 with 300 paid, the row above holds 300 and this one 700. When the
        // paid part covers the whole note, no second row is written.
        const double rest = p.vadelitutar - p.tutar;
        if (rest > 0.0)
            out << row(rest, p.cikistarihi.isValid() ? p.cikistarihi : p.durumtarihi,
                       p.aciklama + QStringLiteral(" - KALAN S.TAHSILI"));
    } else {
        out << row(p.vadelitutar, p.durumtarihi, p.aciklama + QStringLiteral("-SENET TAHSILI-") + due);
    }
    return out;
}

QList<cashbank::BankBookRow> PaperPosting::bankRows(const Paper& p, const QString& user, const QDate& today)
{
    if (p.odemedurumu != words::kBankaTah) return {};
    // A note partly paid in cash leaves only its rest to the bank.
    const double amount = p.isCheque() ? p.vadelitutar : p.vadelitutar - std::max(p.tutar, 0.0);
    // A note already paid in full in cash leaves nothing for the bank, so no row of zero is
    // written.
    if (amount <= 0.0) return {};
    const bool customer = isCustomer(p);
    cashbank::BankBookRow b;
    b.parabirimi = p.parabirimi;
    b.evrakno = prefix(p) + QString::number(p.kayitno);
    b.islemtarihi = dayOr(p.durumtarihi, today);
    b.vadetarihi = p.tarihi;
    // For a bank collection the paper's exit account is the bank, while the entry account stays
    // the other party of the row.
    b.bankakodu = p.cikiscarikodu;
    b.bankaadi = p.cikiscariunvan;
    b.carikod = p.giriscarikodu;
    b.cariunvan = p.giriscariunvan;
    b.islemturu = customer ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
    b.giris = customer ? amount : 0.0;
    b.cikis = customer ? 0.0 : amount;
    b.tutar = amount;
    b.usdkuru = p.usdkuru;
    b.eurokuru = p.eurokuru;
    if (const auto e = accounts::currencyEquivalents(amount, p.parabirimi, {p.usdkuru, p.eurokuru})) {
        b.tltutari = e->tl;
        b.dolartutari = e->usd;
        b.eurotutari = e->euro;
    }
    b.islemcinsi = QStringLiteral("Nakit");
    if (p.isCheque()) {
        b.aciklama = p.borclusu + QLatin1Char('-') + p.banka + QLatin1Char('-') + p.cekno;
    } else {
        b.aciklama = p.aciklama.isEmpty()
                         ? p.borclusu + QLatin1Char('-') +
                               (p.tarihi.isValid() ? p.tarihi.date().toString(QStringLiteral("dd.MM.yyyy")) : QString())
                         : p.aciklama;
        b.ozelkod1 = p.ozelkod1.isEmpty() ? p.borclusu : p.ozelkod1;
    }
    b.kullanici = user;
    b.degistirmetarihi = cashbank::rows::dayOf(today);
    return {b};
}

cashbank::BookLink PaperPosting::bookLink(qint64 kayitno) const
{
    return {m_context.company, kindCode(m_type), kayitno};
}

PaperSaveResult PaperPosting::save(Paper& p, const PaperSaveOptions& options)
{
    // The paper takes the type and company of this object, whatever the caller had set, so that
    // the paper and its linked rows carry the same ones.
    p.type = m_type;
    p.sirketkodu = m_context.company;
    // A USD or EURO paper is stored at its day's rate, never at 1.
    cashbank::takeDayRate(m_db, m_tr, p.parabirimi,
                          p.islemtarihi.isValid() ? p.islemtarihi : QDateTime(m_context.today, QTime(0, 0)), p.usdkuru,
                          p.eurokuru);
    // Runs after the day rate is taken, because the equivalents are computed from it, and before
    // the cash rows are tried, because they depend on the final state.
    complete(p, m_context.user, m_context.today);
    // Cash goes only into a box that exists: the one chosen, else the one the
    // paper's rows already name, else the default box or, for a USD or EURO
    // paper, a box kept in its currency.
    cashbank::BoxChoice box = options.box;
    // The rows built here only answer whether cash moves; they are built again with the resolved
    // box further down. A paper without cash movement never asks for a box.
    if (!options.series && !cashRows(p, box, m_context.user, m_context.today).isEmpty())
        box = cashbank::CashBoxes(m_db, m_tr, m_context.company)
                  .resolve(options.box, kindCode(m_type), options.stored ? p.kayitno : 0, p.parabirimi);

    // Everything from here to the commit belongs together; an exception on the way leaves without
    // committing.
    UnitOfWork unit(m_tr);
    PaperStore store(m_db, m_tr, m_type);
    const StoredPaperRows* stored = options.stored;
    qint64 key = p.kayitno;
    // With stored rows at hand the paper is known to exist and is updated. The old column values
    // are passed along only if the batch read them.
    if (stored)
        store.update(p, stored->paper.isEmpty() ? nullptr : &stored->paper);
    else
        key = store.write(p);
    QList<PostingRow> rows = accountRows(p);
    // The wording belongs to the kind row. When that row was left out, the first one may be the
    // endorsement, so the account is checked before its text is replaced.
    if (options.accountText && !rows.isEmpty() && rows.first().carikod == p.giriscarikodu) {
        rows.first().aciklama = *options.accountText;
        rows.first().aciklamaAsWritten = true;
    }
    if (!options.series) rows << returnRows(p, m_context.today);
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    // Narrowed to the paper's own movement kind: a late-charge row kept under the same link stays.
    // The rows are rewritten in place under their keys where their number stays.
    const QList<accounts::AccountRef> touched = ledger.rewriteDocument(
        {m_context.company, kindCode(m_type), key, movement(p)}, rows, stored ? &stored->ledger : nullptr);
    PaperSaveResult result;
    result.kayitno = key;
    if (!options.series) {
        // The lists are passed on even when empty: that is how the rows of a former state
        // disappear, for example the cash row of a collection taken back.
        const auto cash = cashRows(p, box, m_context.user, m_context.today);
        const auto bank = bankRows(p, m_context.user, m_context.today);
        if (stored) {
            cashbank::CashBook(m_db, m_tr).replaceDocument(bookLink(key), cash, stored->cash, options.cashKeys);
            cashbank::BankBook(m_db, m_tr).replaceDocument(bookLink(key), bank, stored->bank);
        } else {
            cashbank::CashBook(m_db, m_tr).replaceDocument(bookLink(key), cash);
            cashbank::BankBook(m_db, m_tr).replaceDocument(bookLink(key), bank);
        }
        if (!p.isCheque() && p.tutar > 0.0) result.notices << message::kPartlyCollected;
    }
    // A batch only notes the accounts here, each once, and result.account stays empty. The caller
    // must run refreshBalances() afterwards, or the cached balances miss these rows.
    if (options.pending) {
        for (const accounts::AccountRef& account : touched)
            if (!options.pending->touched.contains(account)) options.pending->touched << account;
        const QString own = shell::sqlValue(p.giriscarikodu).toString();
        if (!own.isEmpty() && !options.pending->paying.contains(own)) options.pending->paying << own;
    } else {
        result.account = cashbank::MoneyBalances(m_db, m_tr, m_context)
                             .refreshAccounts(touched, p.giriscarikodu, cashbank::rows::dayOf(m_context.today));
    }
    unit.commit();
    return result;
}

// Indexing creates an entry on first use, so a paper with cash rows but no account rows still
// appears, with an empty ledger list. The paper field is not filled here; a caller that wants it
// compared on update sets it.
QHash<qint64, StoredPaperRows> PaperPosting::storedRows(const QList<qint64>& keys)
{
    QHash<qint64, StoredPaperRows> out;
    if (keys.isEmpty()) return out;
    const QString kind = kindCode(m_type);
    const QString ownMovement = m_type == PaperType::Cheque ? words::kChequeMovement : words::kNoteMovement;
    const auto ledger = accounts::LedgerPosting(m_db, m_tr, {m_context.user, m_context.today})
                            .storedRows(m_context.company, kind, ownMovement, keys);
    for (auto it = ledger.begin(); it != ledger.end(); ++it) out[it.key()].ledger = it.value();
    for (const qint64 key : cashbank::CashBook(m_db, m_tr).documentsWithRows(m_context.company, kind, keys))
        out[key].cash = true;
    for (const qint64 key : cashbank::BankBook(m_db, m_tr).documentsWithRows(m_context.company, kind, keys))
        out[key].bank = true;
    return out;
}

void PaperPosting::refreshBalances(const PendingBalances& pending)
{
    UnitOfWork unit(m_tr);
    cashbank::MoneyBalances balances(m_db, m_tr, m_context);
    const QDateTime today = cashbank::rows::dayOf(m_context.today);
    // An entry account is refreshed with its payment day; every other account touched once without.
    for (const QString& own : pending.paying) balances.refreshAccounts({}, own, today);
    QList<accounts::AccountRef> others;
    for (const accounts::AccountRef& account : pending.touched) {
        // Code and company must both match, because a touched account may belong to another
        // company. With "A1" paying, the own company's "A1" is skipped as already refreshed, while
        // "A1" of another company and "B2" go to the second list.
        const bool paying =
            account.company == shell::sqlValue(m_context.company).toString() && pending.paying.contains(account.code);
        if (!paying) others << account;
    }
    balances.refreshAccounts(others, {}, {});
    unit.commit();
}

QString PaperPosting::deleteEvent(PaperType type)
{
    return type == PaperType::Cheque ? QStringLiteral("ÇEK SİLME----") : QStringLiteral("SENET SİLME----");
}

// The order of the fields is the order in the deletion line that remove() writes.
QStringList PaperPosting::auditFields(const Paper& p, PaperType type)
{
    using cashbank::shownAmount;
    using cashbank::shownDate;
    if (type == PaperType::Cheque)
        return {p.giriscariunvan, p.cekno, shownDate(p.tarihi), shownAmount(p.vadelitutar), p.borclusu, p.banka};
    return {p.giriscariunvan,           shownDate(p.tarihi), shownDate(p.islemtarihi),
            shownAmount(p.vadelitutar), p.borclusu,          p.senetsayisi};
}

void PaperPosting::remove(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    // Read before anything is deleted, because the audit line needs the fields after the row is
    // gone. If no paper is found the linked rows are still removed, but no line is written.
    const std::optional<Paper> stored = PaperStore(m_db, m_tr, m_type).read(m_context.company, kayitno);
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    // No movement kind is given, unlike in save(), so the deletion is not narrowed to the paper's
    // own movement kind.
    const QList<accounts::AccountRef> touched =
        ledger.removeDocument({m_context.company, kindCode(m_type), kayitno, {}});
    cashbank::CashBook(m_db, m_tr).removeDocument(bookLink(kayitno));
    cashbank::BankBook(m_db, m_tr).removeDocument(bookLink(kayitno));
    // The paper's ledger voucher goes with it.
    ledger::VoucherWriter(m_db, m_tr, {m_context.user, m_context.today})
        .removeDocument({m_context.company,
                         m_type == PaperType::Cheque ? ledger::source::kCheque : ledger::source::kNote, kayitno});
    PaperStore(m_db, m_tr, m_type).remove(m_context.company, kayitno);
    // Comes after the deletions so that the balances are worked out without the removed rows. No
    // paying account is named, since a deletion is not a payment.
    cashbank::MoneyBalances(m_db, m_tr, m_context).refreshAccounts(touched, {}, {});
    // A log that cannot be written rolls the whole deletion back.
    if (stored) cashbank::writeDeletionLine(m_context, deleteEvent(m_type), auditFields(*stored, m_type));
    unit.commit();
}

}  // namespace nor::portfolio
