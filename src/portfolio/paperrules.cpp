/*
 * Checks and carries out the changes a cheque or note goes through: saving, collecting, endorsing,
 * handing to a bank, clearing its exit, making series and merging notes. The single-paper
 * transitions read the stored paper by key, ask the matching refusal method, set the new state and
 * exit fields in memory and write through post(), which hands over to PaperPosting. The refusal
 * methods return a text, so a caller can ask beforehand; the acting methods throw the same text as
 * a MoneyRefusal. Methods that write several papers open a UnitOfWork before the first write and
 * commit after the last, so a refusal thrown midway never reaches the commit.
 */
#include "paperrules.h"

#include "blacklist.h"
#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "ledgerposting.h"
#include "moneybalances.h"
#include "moneycards.h"
#include "moneyrows.h"
#include "paperstore.h"
#include "paymentplans.h"
#include "portfoliowords.h"
#include "query.h"
#include "storedtext.h"
#include "unitofwork.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace nor::portfolio {
namespace {

using cashbank::MoneyRefusal;
using cashbank::SaveProblem;
using shell::Right;

// Throws a MoneyRefusal holding one problem with no column name, unlike the problems of
// entryProblems(), which name theirs. Being noreturn, it lets a caller write "if (!p) refuse(...)"
// and use p on the next line without a return.
[[noreturn]] void refuse(const QString& message)
{
    throw MoneyRefusal({{message, {}}});
}

// Turns the answer of a refusal method into an exception: a text is thrown, an empty optional lets
// the caller go on. A transition calls it before it changes the paper in memory.
void refuseIf(const std::optional<QString>& refusal)
{
    if (refusal) refuse(*refusal);
}

/// The refusals of the state transitions, in the paper's own words.
struct TransitionTexts {
    QString collectedAgain;    ///< collected in cash, collected again
    QString bankCollected;     ///< collected at the bank, collected again
    QString atBank;            ///< at the bank, collected in cash
    QString endorsedCollect;   ///< endorsed, collected
    QString collectedEndorse;  ///< collected in cash, endorsed
    QString atBankEndorse;     ///< at the bank, endorsed
    QString endorsedAgain;     ///< endorsed, endorsed again
};

// Both tables are built once, at the first call, and shared afterwards. The texts are matched to
// the fields by position and all are strings, so a swapped pair would compile and show the wrong
// message; keep the order of TransitionTexts here.
const TransitionTexts& transitionTexts(PaperType type)
{
    static const TransitionTexts cheque{
        QStringLiteral("Bu Çek Daha Önceden Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"),
        QStringLiteral("Bu Çek Daha Önceden Bankadan Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"),
        QStringLiteral("Bu Çek BANKADA Görünüyor. Ancak BANKADAN TAHSİL Edebilirsiniz"),
        QStringLiteral("Bu Çek CIROLANMIŞ Görünüyor. Tahsil Edemezsiniz"),
        QStringLiteral("Bu Çek Daha Önceden Tahsil Edilmiş. CİRO EDEMEZSİNİZ"),
        QStringLiteral("Bu Çek BANKADA Görünüyor. CİRO EDEMEZSİNİZ"),
        message::kChequeEndorsedAgain};
    static const TransitionTexts note{
        QStringLiteral("Bu Senet Daha Önceden Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"),
        QStringLiteral("Bu Senet Daha Önceden Bankadan Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"),
        QStringLiteral("Bu Senet BANKADA Görünüyor. Ancak BANKADAN TAHSİL Edebilirsiniz"),
        QStringLiteral("Bu Senet CIROLANMIŞ Görünüyor. Tahsil Edemezsiniz"),
        QStringLiteral("Bu Senet Daha Önceden Tahsil Edilmiş. CİRO EDEMEZSİNİZ"),
        QStringLiteral("Bu Senet BANKADA Görünüyor. CİRO EDEMEZSİNİZ"),
        message::kNoteEndorsedAgain};
    return type == PaperType::Cheque ? cheque : note;
}

// The comparison is exact, with no trimming or change of case, so a listed word with a trailing
// blank does not match. A null QString() in the list also matches an empty string, since Qt
// compares the two as equal.
bool isOneOfPaperRules(const QString& v, std::initializer_list<QString> words)
{
    for (const QString& w : words)
        if (v == w) return true;
    return false;
}

/// The day one calendar month after `from`; a day beyond the month's end becomes its last day.
QDateTime nextMonth(const QDateTime& from)
{
    // Month ends are clamped by addMonths: 31 January gives 28 February, or 29 in a leap year. The
    // time of day is dropped, so a due date made here falls at midnight.
    return QDateTime(from.date().addMonths(1), QTime(0, 0));
}

}  // namespace

PaperRules::PaperRules(Database& db, Transaction& tr, cashbank::MoneyContext context, PaperType type,
                       shell::Rights rights)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_type(type), m_rights(std::move(rights))
{}

QString PaperRules::noun(PaperType type)
{
    return type == PaperType::Cheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
}

// Makes a new PaperPosting at each call. collectAll() keeps one for its whole walk instead,
// because there the same writer reads the rows, saves the papers and refreshes the balances.
PaperPosting PaperRules::posting() const
{
    return PaperPosting(m_db, m_tr, m_context, m_type);
}

// Gathers the problems instead of stopping at the first, so the user sees them together, in the
// order of the checks below. Nothing is read from the database here: the result depends on the
// paper's own fields. An empty list means the paper may be saved.
QList<SaveProblem> PaperRules::entryProblems(const Paper& p)
{
    QList<SaveProblem> out;
    auto need = [&](bool missing, const QString& message, const char* field) {
        if (missing) out.append({message, QString::fromLatin1(field)});
    };
    // A blank kind is kept apart from a wrong one: the word check skips it and the emptiness check
    // further down reports it, so a blank kind gives one message and not two.
    const bool noKind = p.tur.trimmed().isEmpty();
    if (p.isCheque()) {
        need(!noKind &&
                 !isOneOfPaperRules(p.tur, {words::kMusteri, words::kMusteriPlain, words::kFirma, words::kFirmaPlain}),
             QStringLiteral(" UYARI .... Farklı Cek Türü Yazamassınız "), "CEKTURU");
        // An empty exit type is allowed, since a paper still in the portfolio has no exit. That is
        // why QString() stands among the accepted words.
        need(!isOneOfPaperRules(p.cikisturu,
                                {words::kBanka, words::kCiro, words::kKredi, words::kKrediPlain, QString()}),
             QStringLiteral(" UYARI .... Farklı Cek Çıkış Türü Yazamassınız "), "CIKISTURU");
        need(p.giriscarikodu.trimmed().isEmpty(), QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"),
             "GIRISCARIKODU");
        need(noKind, QStringLiteral("Çek Türü Boş Olamaz"), "CEKTURU");
        need(p.kendiciro.trimmed().isEmpty(), QStringLiteral("Çekin Kendi/Ciro Bilgisi Boş Olamaz"), "KENDICIRO");
        need(p.borclusu.trimmed().isEmpty(), QStringLiteral("Çek Borclusu Boş Olamaz"), "BORCLUSU");
        need(p.banka.trimmed().isEmpty(), QStringLiteral("Çek Banka Boş Olamaz"), "BANKA");
        need(p.sube.trimmed().isEmpty(), QStringLiteral("Çek Şube Boş Olamaz"), "SUBE");
        need(p.hesapno.trimmed().isEmpty(), QStringLiteral("Çek Hesap No Boş Olamaz"), "HESAPNO");
        need(p.cekno.trimmed().isEmpty(), QStringLiteral("Çek No Boş Olamaz"), "CEKNO");
        need(!p.tarihi.isValid(), QStringLiteral("Çek Vade Tarihi Boş Olamaz"), "TARIHI");
        // Written as "not greater than zero" so that a NaN is refused along with zero and negative
        // amounts; "<= 0.0" would let a NaN through.
        need(!(p.vadelitutar > 0.0), QStringLiteral("Çek Tutarı Boş Olamaz"), "VADELITUTAR");
        need(p.parabirimi.trimmed().isEmpty(), QStringLiteral("Para Birimi Boş Olamaz"), "PARABIRIMI");
    } else {
        // The accepted words differ from the cheque's: the plain customer spelling is not taken
        // for a note, and the exit type below allows kTeminat but neither of the credit words.
        need(!noKind && !isOneOfPaperRules(p.tur, {words::kMusteri, words::kFirma, words::kFirmaPlain}),
             QStringLiteral(" UYARI .... Farklı Senet Türü Yazamassınız "), "SENETTURU");
        need(!isOneOfPaperRules(p.cikisturu, {words::kBanka, words::kCiro, words::kTeminat, QString()}),
             QStringLiteral(" UYARI .... Farklı Senet Çıkış Türü Yazamassınız "), "CIKISTURU");
        need(!p.tarihi.isValid(), QStringLiteral("Senet Tarihi  Boş Olamaz"), "TARIHI");
        need(noKind, QStringLiteral("Senet Türü  Boş Olamaz"), "SENETTURU");
        // An empty or zero amount is no note at all.
        need(!(p.vadelitutar > 0.0), QStringLiteral("Senet Tutarı Boş Olamaz"), "VADELITUTAR");
        need(p.parabirimi.trimmed().isEmpty(), QStringLiteral("Para Birimi Boş Olamaz"), "PARABIRIMI");
        need(p.giriscarikodu.trimmed().isEmpty(), QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"),
             "GIRISCARIKODU");
        // The partial payment has to lie between zero and the note's amount, both included: on a
        // note of 1000.00 a payment of 1000.00 passes and 1000.01 is refused. Cheques have no such
        // check.
        need(p.tutar < 0.0 || p.tutar > p.vadelitutar, QStringLiteral("Kısmı Ödeme Senet Tutarını Aşamaz"), "TUTAR");
    }
    // A second amount is posted in its target currency, which it cannot be without.
    need(p.girisdoviztutari != 0.0 && p.girisparabirimi.trimmed().isEmpty(), cashbank::message::kNoTargetCurrency,
         "GIRISPARABIRIMI");
    need(p.cikisdoviztutari != 0.0 && p.cikisparabirimi.trimmed().isEmpty(), cashbank::message::kNoTargetCurrency,
         "CIKISPARABIRIMI");
    // An exit to a bank or an endorsement needs the account it goes to, or the paper would leave
    // the portfolio with no receiver. The other exit types are accepted without one.
    if (p.cikisturu == words::kBanka)
        need(p.cikiscarikodu.trimmed().isEmpty(), QStringLiteral("Bankaya Çıkış Secildiğinden Banka Secmelisiniz ! "),
             "CIKISCARIKODU");
    if (p.cikisturu == words::kCiro)
        need(p.cikiscarikodu.trimmed().isEmpty(),
             QStringLiteral("Firmaya Çıkış Secildiğinden Cari Kart Secmelisiniz ! "), "CIKISCARIKODU");
    // What the columns cannot keep is refused at its box, never stored cut.
    for (const columns::LimitProblem& l : PaperStore::limitProblems(p)) out.append({l.message, l.column});
    return out;
}

QString PaperRules::lockedText() const
{
    return m_type == PaperType::Cheque ? message::kChequeLocked : message::kNoteLocked;
}

// The lock binds users without the TAMYETKI right only; whoever holds it works on a locked paper
// as on an open one.
bool PaperRules::locked(const Paper& p) const
{
    return p.kilit == words::kYes && !m_rights.has(Right::TAMYETKI);
}

// The base check of the transitions, reached directly or through another refusal method. The lock
// is asked first, so a locked paper gives the lock text whatever else is wrong. A paper counts as
// unsaved when it has no key or, for cheques, while its state is still the new-cheque word.
std::optional<QString> PaperRules::changeRefusal(const Paper& p) const
{
    if (locked(p)) return lockedText();
    if (p.kayitno == 0 || (p.isCheque() && p.cekdurumu == words::kYeniCek))
        return p.isCheque() ? message::kChequeNotSaved : message::kNoteNotSaved;
    return std::nullopt;
}

// The right is asked before the lock, so a user without SILME gets the authorisation text even on
// a locked paper. TAMYETKI lifts the lock but does not stand in for SILME.
std::optional<QString> PaperRules::deleteRefusal(const Paper& p) const
{
    if (!m_rights.has(Right::SILME)) return shell::refusal::kNotAuthorised;
    if (locked(p)) return lockedText();
    return std::nullopt;
}

// Reads a paper under the current company and refuses when there is none, so callers get a usable
// paper or an exception. Transitions start from this copy and not from what a window holds, which
// may be older than the row.
Paper PaperRules::stored(qint64 kayitno)
{
    const std::optional<Paper> p = PaperStore(m_db, m_tr, m_type).read(m_context.company, kayitno);
    if (!p) refuse(QStringLiteral("Kayıt Bulunamadı"));
    return *p;
}

// The common way to PaperPosting::save for one paper. It runs none of the checks of save(): no
// entry problems, no duplicate search, no black list. The transitions and series come here
// directly, so they have to make their own checks first.
PaperSaveResult PaperRules::post(Paper& p, const PaperSaveOptions& options)
{
    return posting().save(p, options);
}

// Saves a paper as entered in a window. The entry problems are thrown together before any database
// work; then a new paper and a changed one take different checks, and both end in post(). With
// blackList false the customer's black-list checks are left out, as instalments() does.
PaperSaveResult PaperRules::save(Paper& p, bool blackList, const PaperSaveOptions& options)
{
    const QList<SaveProblem> problems = entryProblems(p);
    if (!problems.isEmpty()) throw MoneyRefusal(problems);
    p.sirketkodu = m_context.company;
    // A key alone does not make a paper an existing one: if its row is gone or was never written
    // under this company, the paper takes the path of a new one, with the duplicate and black-list
    // checks.
    const bool fresh = p.kayitno == 0 || !PaperStore(m_db, m_tr, m_type).read(m_context.company, p.kayitno);
    QStringList warnings;
    if (fresh) {
        // The duplicate search is for new cheques only. It runs before the black list, so a
        // repeated cheque is refused for that reason first.
        if (p.isCheque() && PaperStore(m_db, m_tr, m_type).identicalCheques(p) > 0) refuse(message::kChequeDuplicate);
        if (blackList && PaperPosting::isCustomer(p)) {
            accounts::BlackList list(m_db, m_tr);
            const accounts::AccountRef account{m_context.company, p.giriscarikodu};
            const accounts::BlackListVerdict verdict =
                p.isCheque() ? list.checkCheque(account, p.vadelitutar) : list.checkNote(account, p.vadelitutar);
            if (verdict.refused()) refuse(verdict.message);
            if (verdict.warned()) warnings << verdict.message;
        }
        // A new own paper starts in the company state whatever state the window sent. A customer's
        // paper keeps the state it came with.
        if (p.isCheque() && PaperPosting::isCompany(p)) p.odemedurumu = words::kFirma;
        if (!p.isCheque() && PaperPosting::isCompany(p)) p.odemedurumu = words::kFirma;
    } else {
        // The stored row is judged, not the edited copy. The copy may carry another lock value
        // than the row, and testing it would let an edit of that field decide whether the edit is
        // allowed.
        refuseIf(changeRefusal(stored(p.kayitno)));
        // An own paper in the portfolio is told, not refused: it may have been meant.
        if (PaperPosting::isCompany(p) && p.odemedurumu == words::kPortfoy)
            warnings << (p.isCheque() ? message::kOwnChequeInPortfolio : message::kOwnNoteInPortfolio);
        // On a changed note the black list is asked only when a partial payment is present; the
        // check on the whole amount belongs to the first save.
        if (blackList && !p.isCheque() && PaperPosting::isCustomer(p) && p.tutar > 0.0) {
            const accounts::BlackListVerdict verdict =
                accounts::BlackList(m_db, m_tr).checkNotePartialPayment({m_context.company, p.giriscarikodu});
            if (verdict.refused()) refuse(verdict.message);
            if (verdict.warned()) warnings << verdict.message;
        }
    }
    PaperSaveResult result = post(p, options);
    // The warnings raised here go ahead of the notices that the posting returns, so the user reads
    // them first.
    result.notices = warnings + result.notices;
    return result;
}

// Cash collection is refused in every case where bank collection is, and also while the paper is
// at the bank. The shared rules live in bankCollectRefusal(); a rule added there applies to both
// ways.
std::optional<QString> PaperRules::collectRefusal(const Paper& p) const
{
    if (const auto r = bankCollectRefusal(p)) return r;
    if (p.odemedurumu == words::kBanka) return transitionTexts(m_type).atBank;
    return std::nullopt;
}

PaperSaveResult PaperRules::collect(qint64 kayitno, const cashbank::BoxChoice& box, const QString& collector)
{
    Paper p = stored(kayitno);
    refuseIf(collectRefusal(p));
    // A note back from the supplier keeps its return rows once collected: its former state is remembered.
    if (!p.isCheque() && p.odemedurumu == words::kPortIade) p.oncekiDurum = words::kPortIade;
    // The new state is set after the test above, which needs the old one; swapped, the returned
    // state would be lost before it could be remembered.
    p.odemedurumu = words::kTahsil;
    p.cikistarihi = cashbank::rows::dayOf(m_context.today);
    // The collector given by the caller only fills an empty field on a note; a name already stored
    // stays. Cheques do not take one here.
    if (!p.isCheque() && p.tahsildar.isEmpty()) p.tahsildar = collector;
    PaperSaveOptions options;
    options.box = box;
    return post(p, options);
}

std::optional<QString> PaperRules::bankCollectRefusal(const Paper& p) const
{
    const TransitionTexts& t = transitionTexts(m_type);
    if (const auto r = changeRefusal(p)) return r;
    if (p.odemedurumu == words::kBankaTah) return t.bankCollected;
    if (p.odemedurumu == words::kTahsil) return t.collectedAgain;
    // An endorsed paper belongs to the endorsee: it is not ours to collect.
    if (p.odemedurumu == words::kCiro) return t.endorsedCollect;
    return std::nullopt;
}

// The bank argument matters only for a paper whose exit type is not yet the bank. One already
// given to a bank keeps that bank and its original exit day, and only its state changes.
PaperSaveResult PaperRules::bankCollect(qint64 kayitno, const std::optional<ExitParty>& bank)
{
    Paper p = stored(kayitno);
    refuseIf(bankCollectRefusal(p));
    if (p.cikisturu != words::kBanka) {
        // Not given to a bank yet: the bank that collects it is picked now.
        if (!bank || bank->code.trimmed().isEmpty()) refuse(QStringLiteral("Banka Boş Olamaz"));
        p.cikisturu = words::kBanka;
        p.cikiscarikodu = bank->code;
        p.cikiscariunvan = bank->name;
        p.cikistarihi = cashbank::rows::dayOf(m_context.today);
    }
    p.odemedurumu = words::kBankaTah;
    return post(p);
}

// The right comes first, then the lock and the unsaved check, then the states. The last test but
// one looks at the exit type and not at the state; clearExitOf() empties that type, so a paper
// whose exit was cleared can be endorsed again.
std::optional<QString> PaperRules::endorseRefusal(const Paper& p) const
{
    const TransitionTexts& t = transitionTexts(m_type);
    if (!m_rights.has(Right::EKISLEMYAP))
        return m_type == PaperType::Cheque ? shell::refusal::kNotAuthorised
                                           : shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki:EkİşlemYap)");
    if (const auto r = changeRefusal(p)) return r;
    if (p.odemedurumu == words::kTahsil) return t.collectedEndorse;
    if (p.odemedurumu == words::kBanka) return t.atBankEndorse;
    // A paper is endorsed once; a second endorsement would debit a second endorsee.
    if (p.cikisturu == words::kCiro) return t.endorsedAgain;
    // The whole description has to equal this text, letter for letter; a note with further words
    // beside it is not held back.
    if (!p.isCheque() && p.aciklama == QStringLiteral("ÇIKIŞ İŞLEMİ YAPILMAYACAK"))
        return QStringLiteral(
            "Senet Acıklamasında   ÇIKIŞ İŞLEMİ YAPILMAYACAK   Yazıyor. Bu Senedin Çıkışını Yapamaz "
            "siniz");
    return std::nullopt;
}

// The refusal is thrown before the account is looked at, so a paper that may not be endorsed is
// refused even with no account chosen. A missing account is no error: the empty result tells the
// caller that nothing was written.
std::optional<PaperSaveResult> PaperRules::endorse(qint64 kayitno, const std::optional<ExitParty>& account)
{
    Paper p = stored(kayitno);
    refuseIf(endorseRefusal(p));
    if (!account || account->code.trimmed().isEmpty()) return std::nullopt;
    p.cikisturu = words::kCiro;
    p.odemedurumu = words::kCiro;
    p.cikiscarikodu = account->code;
    p.cikiscariunvan = account->name;
    p.muhasebekodu2 = account->ledgerCode;
    p.cikistarihi = cashbank::rows::dayOf(m_context.today);
    return post(p);
}

// The right is tested before the paper is read. As in endorse(), a missing bank gives an empty
// result and leaves the paper as it was, but only after the refusals have been thrown.
std::optional<PaperSaveResult> PaperRules::giveToBank(qint64 kayitno, const std::optional<ExitParty>& bank)
{
    if (!m_rights.has(Right::EKISLEMYAP))
        refuse(shell::refusal::kNotAuthorised + QStringLiteral(". (Yetki:EkİşlemYap)"));
    Paper p = stored(kayitno);
    refuseIf(changeRefusal(p));
    if (!bank || bank->code.trimmed().isEmpty()) return std::nullopt;
    p.cikisturu = words::kBanka;
    p.odemedurumu = words::kBanka;
    p.cikiscarikodu = bank->code;
    p.cikiscariunvan = bank->name;
    p.cikistarihi = cashbank::rows::dayOf(m_context.today);
    return post(p);
}

// Changes the paper in memory only; the caller has to post it. The state goes back to what the
// kind implies: a customer's paper to the portfolio, an own paper to the company state. A paper of
// neither kind keeps its state.
void PaperRules::clearExitOf(Paper& p, const QString& user, const QDate& today)
{
    p.cikiscarikodu.clear();
    p.cikiscariunvan.clear();
    p.cikistarihi = {};
    p.cikisturu.clear();
    if (PaperPosting::isCustomer(p) || p.tur == words::kMusteriPlain) p.odemedurumu = words::kPortfoy;
    if (PaperPosting::isCompany(p)) p.odemedurumu = words::kFirma;
    p.kullanici = user;
    p.degistirmetarihi = cashbank::rows::dayOf(today);
}

// The lock is tested ahead of the two rights so that its text wins when both apply.
// changeRefusal() tests it again, and is still needed for the unsaved case.
PaperSaveResult PaperRules::clearExit(qint64 kayitno)
{
    Paper p = stored(kayitno);
    if (locked(p)) refuse(lockedText());
    if (!m_rights.has(Right::EKISLEMYAP))
        refuse(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki:EkİslamYap)"));
    if (!m_rights.has(Right::DEGISTIRME)) refuse(shell::refusal::kNotAuthorised);
    refuseIf(changeRefusal(p));
    clearExitOf(p, m_context.user, m_context.today);
    PaperSaveResult result = post(p);
    result.notices << message::kExitCleared;
    return result;
}

// Walks the keys in the order given and stops at the first paper that may not be collected. That
// is an outcome and not an exception: the papers before it are committed, done counts them and
// stoppedBy holds the reason. With four keys and the third refused, done is 2 and the fourth is
// untouched.
BulkOutcome PaperRules::collectAll(const QList<qint64>& keys, const cashbank::BoxChoice& box, const QString& collector)
{
    if (!m_rights.has(Right::DEGISTIRME)) refuse(shell::refusal::kNotAuthorised);
    BulkOutcome outcome;
    PendingBalances pending;
    PaperPosting writer = posting();
    PaperStore store(m_db, m_tr, m_type);
    UnitOfWork unit(m_tr);
    // The listed papers and their rows are read once; a key listed twice is read
    // again at its second turn, as it stands after the first.
    QHash<qint64, QVariantList> storedValues;
    QHash<qint64, Paper> papers = store.readMany(m_context.company, keys, &storedValues);
    // These rows, like the papers, show the state before the walk, so they serve only a key's
    // first turn. The loop below adds the stored column values to them and makes an entry for a
    // paper that has no rows yet.
    QHash<qint64, StoredPaperRows> rows = writer.storedRows(keys);
    // Each paper's row is rewritten where its values change only.
    for (auto it = storedValues.begin(); it != storedValues.end(); ++it) rows[it.key()].paper = std::move(it.value());
    // Most papers write one cash row: their keys come a block at a time.
    cashbank::KeyBlock cashKeys{static_cast<int>(std::clamp<qsizetype>(keys.size(), 1, 100))};
    QSet<qint64> walked;
    for (const qint64 key : keys) {
        const bool first = !walked.contains(key);
        walked.insert(key);
        std::optional<Paper> p;
        if (!first)
            p = store.read(m_context.company, key);
        else if (papers.contains(key))
            p = papers.take(key);
        // A paper another user removed meanwhile, or one that may not be
        // collected, ends the walk; a paper at the bank is collected through the bank.
        std::optional<QString> refusal =
            p ? bankCollectRefusal(*p) : std::optional<QString>(QStringLiteral("Kayıt Bulunamadı"));
        // bankCollectRefusal() is asked and not collectRefusal(), which would stop the walk at a
        // paper lying at the bank. A break is used so that the balances and the commit after the
        // loop still run for the papers already done.
        if (refusal) {
            outcome.stoppedBy = refusal;
            break;
        }
        if (p->odemedurumu == words::kPortfoy) p->odemedurumu = words::kTahsil;
        if (p->odemedurumu == words::kBanka) p->odemedurumu = words::kBankaTah;
        p->cikistarihi = cashbank::rows::dayOf(m_context.today);
        if (!p->isCheque() && p->tahsildar.isEmpty()) p->tahsildar = collector;
        PaperSaveOptions options;
        options.box = box;
        options.pending = &pending;
        // Stands for "read, and nothing found", as against no pointer at all. The options hold its
        // address, so it has to live until the save below returns.
        const StoredPaperRows none;
        // On a repeated key neither the rows nor the key block is passed, because the rows read at
        // the start no longer match what the first turn wrote.
        if (first) {
            const auto found = rows.constFind(key);
            options.stored = found != rows.constEnd() ? &found.value() : &none;
            options.cashKeys = &cashKeys;
        }
        writer.save(*p, options);
        ++outcome.done;
    }
    // The saves only note the affected balances in pending; they are refreshed once here, after
    // the last paper and before the commit, so that papers and balances are committed together.
    writer.refreshBalances(pending);
    unit.commit();
    return outcome;
}

// Makes count new cheques after the source, one month apart and with rising numbers; the source
// itself is not changed. From cheque 1050 due 15 January, a count of 3 gives 1051, 1052 and 1053,
// due on 15 February, 15 March and 15 April. The keys returned are those of the new cheques.
QList<qint64> PaperRules::chequeSeries(qint64 kayitno, int count)
{
    if (!m_rights.has(Right::EKISLEMYAP)) refuse(shell::refusal::kNotAuthorised);
    const Paper source = stored(kayitno);
    bool ok = false;
    const qint64 number = source.cekno.trimmed().toLongLong(&ok);
    if (!ok) refuse(QStringLiteral("Çek No Sayı Olmalı"));
    if (count < 1) refuse(QStringLiteral("Çek Sayısı En Az 1 Olmalı"));
    QList<qint64> keys;
    QDateTime due = source.tarihi;
    UnitOfWork unit(m_tr);
    for (int i = 0; i < count; ++i) {
        due = nextMonth(due);
        Paper p;
        p.type = PaperType::Cheque;
        // Fields are carried over by name, the reverse of noteSeries(), which copies the whole
        // paper and blanks some. A new Paper field stays at its default in the series until it is
        // added here; the list takes fields of one type, so amounts and rates are set below.
        for (auto member : {&Paper::giriscarikodu, &Paper::giriscariunvan, &Paper::tur, &Paper::borclusu,
                            &Paper::kendiciro, &Paper::banka, &Paper::sube, &Paper::hesapno, &Paper::parabirimi,
                            &Paper::aciklama, &Paper::ozelkod1, &Paper::muhasebekodu, &Paper::satistemsilcisi})
            p.*member = source.*member;
        p.vadelitutar = source.vadelitutar;
        p.usdkuru = source.usdkuru;
        p.eurokuru = source.eurokuru;
        p.cekno = QString::number(number + i + 1);
        p.islemtarihi = cashbank::rows::dayOf(m_context.today);
        p.tarihi = due;
        p.odemedurumu = PaperPosting::isCompany(p) ? words::kFirma : words::kPortfoy;
        PaperSaveOptions options;
        options.series = true;
        keys << post(p, options).kayitno;
    }
    unit.commit();
    return keys;
}

// The source is the first note of the series, so total counts it: a total of 6 writes 5 new notes
// and returns 5 keys. With "/" as separator the source becomes "6/1" and the others "6/2" to
// "6/6", each due a month after the one before.
QList<qint64> PaperRules::noteSeries(qint64 kayitno, int total, const QString& separator)
{
    if (total < 2) refuse(QStringLiteral("Senet Adeti En Az 2 Olmalı"));
    Paper source = stored(kayitno);
    if (source.giriscarikodu.trimmed().isEmpty()) refuse(QStringLiteral("Cari Boş Olamaz"));
    if (!source.tarihi.isValid()) refuse(QStringLiteral("Tarih Boş Olamaz"));
    QList<qint64> keys;
    UnitOfWork unit(m_tr);
    source.senetsayisi = QString::number(total) + separator + QStringLiteral("1");
    post(source);
    QDateTime due = source.tarihi;
    for (int k = 2; k <= total; ++k) {
        due = nextMonth(due);
        // The whole source is copied, so what belongs to the source alone has to be reset: its
        // key, which would otherwise point at the source's own row, its partial payment, its state
        // and its exit.
        Paper p = source;
        p.kayitno = 0;
        p.tutar = 0.0;
        p.kismiodemetarihi = {};
        p.islemtarihi = cashbank::rows::dayOf(m_context.today);
        p.tarihi = due;
        p.senetsayisi = QString::number(total) + separator + QString::number(k);
        p.odemedurumu = PaperPosting::isCompany(p) ? words::kFirma : words::kPortfoy;
        p.cikisturu.clear();
        p.cikiscarikodu.clear();
        p.cikiscariunvan.clear();
        p.cikistarihi = {};
        PaperSaveOptions options;
        options.series = true;
        keys << post(p, options).kayitno;
    }
    unit.commit();
    return keys;
}

// Splits in whole kuruş so that the parts add up exactly to the rounded total; the last part takes
// the remainder. 100.00 in 3 is 10000 kuruş, 3333 each, and the last gets 10000 - 6666 = 3334:
// 33.33, 33.33, 33.34. A count below 1 gives an empty list.
QList<double> PaperRules::splitAmount(double total, int count)
{
    QList<double> parts;
    if (count < 1) return parts;
    const qint64 kurus = std::llround(total * 100.0);
    const qint64 each = kurus / count;
    for (int i = 0; i < count; ++i)
        parts << static_cast<double>(i + 1 == count ? kurus - each * (count - 1) : each) / 100.0;
    return parts;
}

// Writes count new notes from one pattern, the first due on the pattern's own date. A total too
// small to give each part a kuruş leaves the first part at zero, as 0.02 in 3 does, and save()
// then refuses the first note.
QList<qint64> PaperRules::instalments(Paper first, double total, int count, const QString& separator)
{
    if (count < 1) refuse(QStringLiteral("Senet Adeti En Az 1 Olmalı"));
    const QList<double> parts = splitAmount(total, count);
    QList<qint64> keys;
    UnitOfWork unit(m_tr);
    QDateTime due = first.tarihi;
    for (int k = 1; k <= count; ++k) {
        Paper p = first;
        p.kayitno = 0;
        p.vadelitutar = parts.at(k - 1);
        p.tarihi = due;
        p.senetsayisi = QString::number(count) + separator + QString::number(k);
        // Only the first note goes through save(), so the entry checks run once for the pattern,
        // without the black list. The others differ in amount, date, number and state, and are
        // posted directly as members of a series.
        if (k == 1) {
            keys << save(p, false).kayitno;
        } else {
            p.odemedurumu = PaperPosting::isCompany(p) ? words::kFirma : words::kPortfoy;
            PaperSaveOptions options;
            options.series = true;
            keys << post(p, options).kayitno;
        }
        due = nextMonth(due);
    }
    unit.commit();
    return keys;
}

// Merges a customer's portfolio notes so that one is left for each calendar month, due on the
// given day. Notes of 100.50 and 200.25 in one February become, for day 31, a single note of
// 300.75 due on the 28th or 29th. Returns the number of months; a month with a single note is
// rewritten as well.
int PaperRules::reorganise(const QString& carikod, int day)
{
    if (!m_rights.has(Right::EKISLEMYAP)) refuse(shell::refusal::kNotAuthorised);
    if (day < 1 || day > 31) refuse(QStringLiteral("Gün 1 ile 31 Arasında Olmalı"));
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select kayitno from senetler where sirketkodu = :s and giriscarikodu = :c and "
                       "odemedurumu = :d order by tarihi, kayitno"));
    q.bind(QStringLiteral("s"), storedText(m_context.company));
    q.bind(QStringLiteral("c"), storedText(carikod));
    q.bind(QStringLiteral("d"), storedText(words::kPortfoy));
    q.execute();
    QList<qint64> keys;
    while (q.next()) keys << q.value(0).toLongLong();

    // The notes of one month, in due-date order.
    QMap<QPair<int, int>, QList<Paper>> months;
    for (const qint64 key : keys) {
        const Paper p = stored(key);
        if (!p.tarihi.isValid()) continue;
        months[{p.tarihi.date().year(), p.tarihi.date().month()}] << p;
    }
    UnitOfWork unit(m_tr);
    int remaining = 0;
    for (auto it = months.begin(); it != months.end(); ++it) {
        QList<Paper>& notes = it.value();
        // The query orders by due date and then by key, so the kept note is the earliest of its
        // month. The removal below starts at index 1 to spare it.
        Paper kept = notes.first();
        qint64 kurus = 0;
        // Summed in whole kuruş, each amount rounded first, so that adding many decimal fractions
        // leaves no stray digits in the merged amount.
        for (const Paper& p : notes) kurus += std::llround(p.vadelitutar * 100.0);
        for (qsizetype i = 1; i < notes.size(); ++i) posting().remove(notes.at(i).kayitno);
        const QDate month(it.key().first, it.key().second, 1);
        kept.vadelitutar = static_cast<double>(kurus) / 100.0;
        kept.tarihi = QDateTime(QDate(month.year(), month.month(), std::min(day, month.daysInMonth())), QTime(0, 0));
        kept.senetsayisi = QString::number(month.month());
        // The note keeps its own lock: the merge changes amounts, not who may change them.
        post(kept);
        ++remaining;
    }
    unit.commit();
    return remaining;
}

// Gives the paper next the same exit as the paper from: account, date, type, state and ledger
// code. Only next is checked and written; from is just read. The collected and at-bank tests come
// before changeRefusal(), so their texts win over the lock's.
PaperSaveResult PaperRules::exitLike(qint64 from, qint64 next)
{
    if (!m_rights.has(Right::OZELYETKI1)) refuse(shell::refusal::kNotAuthorised);
    const Paper source = stored(from);
    Paper p = stored(next);
    if (p.odemedurumu == words::kTahsil)
        refuse(QStringLiteral("Bu Senet Daha Önceden Tahsil Edilmiş. CİRO EDEMEZSİNİZ"));
    if (p.odemedurumu == words::kBanka) refuse(QStringLiteral("Bu Senet BANKADA Görünüyor. CİRO Edebilirsiniz"));
    refuseIf(changeRefusal(p));
    p.cikiscarikodu = source.cikiscarikodu;
    p.cikiscariunvan = source.cikiscariunvan;
    p.cikistarihi = source.cikistarihi;
    p.cikisturu = source.cikisturu;
    p.odemedurumu = source.odemedurumu;
    p.muhasebekodu2 = source.muhasebekodu2;
    return post(p);
}

// Compares the number of ledger rows on the entry account with the number the paper's state calls
// for, and returns a text when they differ. Unsaved papers, papers without an entry account and
// carried-over papers are not checked.
std::optional<QString> PaperRules::ledgerMismatch(const Paper& p)
{
    if (p.kayitno == 0 || p.giriscarikodu.isEmpty() || p.ozelkod1 == words::kDevir) return std::nullopt;
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select count(*) from cari_hareket where carikod = :c and islemturu = :t and sirketkodu = :s "
                       "and evrakkayitno = :k and evrakcinsi = :e"));
    q.bind(QStringLiteral("c"), storedText(p.giriscarikodu));
    q.bind(QStringLiteral("t"), p.isCheque() ? words::kChequeMovement : words::kNoteMovement);
    q.bind(QStringLiteral("s"), storedText(m_context.company));
    q.bind(QStringLiteral("k"), p.kayitno);
    q.bind(QStringLiteral("e"), PaperPosting::kindCode(m_type));
    q.execute();
    const qint64 rows = q.next() ? q.value(0).toLongLong() : 0;
    // A plan's paper has no kind row of its own: the instalment's row stands for it.
    const qint64 expected = (p.odemedurumu == words::kIade ? 2 : 1) - (PaperPosting::postedByPlan(p) ? 1 : 0);
    if (rows == expected) return std::nullopt;
    return p.isCheque() ? message::kChequeLedgerMismatch : message::kNoteLedgerMismatch;
}

// Warns only of a positive balance in TL; an empty currency counts as TL. An account in another
// currency gives no warning, whatever its balance.
std::optional<QString> PaperRules::openBalanceWarning(const accounts::CardBalance& balance)
{
    const accounts::BalanceFigures& f = balance.figures;
    if (!f.currency.isEmpty() && f.currency != QStringLiteral("TL")) return std::nullopt;
    if (f.bakiyeKurus() <= 0) return std::nullopt;
    return QStringLiteral("Acık Bakiye Kalıyor . (Kalan Bakiye : ") +
           displayformat::formatNumber(f.bakiye(), QStringLiteral("#,##0.00")) +
           QStringLiteral(" TL ). Senet Tutarlarını Kontrol Edin.");
}

// With "V2" the charge is total * rate / 10 and count plays no part; with any other method it is
// count * total * rate / 100. For a total of 1000, a rate of 5 and 3 notes, "V2" gives 500.00 and
// the other way 150.00.
double PaperRules::lateCharge(const QString& method, int count, double total, double rate)
{
    const double charge =
        method == QStringLiteral("V2") ? (rate / 10.0 + 1.0) * total - total : count * total * rate / 100.0;
    return roundHalfAway(charge, 2);
}

// Writes the instalments and, if asked for and above zero, a single late-charge row for the whole
// series. That row hangs on the last note: it takes its key, due date and account. The unit opens
// before the notes and commits after the row and its balance.
QList<qint64> PaperRules::datedNotes(Paper first, double total, int count, const QString& separator, double charge,
                                     bool chargeRow)
{
    UnitOfWork unit(m_tr);
    const QList<qint64> keys = instalments(first, total, count, separator);
    if (chargeRow && charge > 0.0 && !keys.isEmpty()) {
        const Paper last = stored(keys.last());
        accounts::PostingRow r;
        r.carikod = last.giriscarikodu;
        r.cariunvan = last.giriscariunvan;
        r.evrakno = QStringLiteral("A-") + QString::number(last.kayitno);
        r.islemtarihi = last.islemtarihi.isValid() ? last.islemtarihi : cashbank::rows::dayOf(m_context.today);
        r.islemturu = words::kLateChargeMovement;
        r.aciklama = QStringLiteral("Vade Farkı");
        r.ekaciklama = QStringLiteral("VADE FARKI");
        r.parabirimi = last.parabirimi;
        // A customer owes the charge; on an own note it is owed to the supplier.
        const bool customer = PaperPosting::isCustomer(last);
        r.borc = customer ? charge : 0.0;
        r.alacak = customer ? 0.0 : charge;
        r.vadetarihi = last.tarihi;
        r.ozelkod2 = last.ozelkod1;
        r.satistemsilcisi = last.satistemsilcisi;
        accounts::LedgerPosting(m_db, m_tr, {m_context.user, m_context.today})
            .insertRow({m_context.company, PaperPosting::kindCode(m_type), last.kayitno, words::kLateChargeMovement},
                       r);
        // The row is inserted straight into the ledger and not by posting the note, so the
        // account's balance has to be refreshed here.
        cashbank::MoneyBalances(m_db, m_tr, m_context).refreshAccounts({}, last.giriscarikodu, {});
    }
    unit.commit();
    return keys;
}

// Writes a pending plan row for the paper. The answer is a message in both cases: a plan that
// already exists for this paper and account is reported, not thrown, and no second row is
// inserted.
QString PaperRules::writePlanRow(const Paper& p)
{
    const bool cheque = p.isCheque();
    const QString kind = PaperPosting::kindCode(m_type);
    cashbank::PaymentPlans plans(m_db, m_tr, m_context);
    if (plans.existsFor(kind, p.kayitno, p.giriscarikodu))
        return cheque ? message::kChequePlanExists : message::kNotePlanExists;
    cashbank::PlanRow r;
    r.carikod = p.giriscarikodu;
    r.cariunvan = p.giriscariunvan;
    r.borculusu = p.borclusu;
    r.parabirimi = p.parabirimi;
    r.aciklama = p.aciklama;
    r.ozelkod = p.ozelkod1;
    r.islemtarihi = cashbank::rows::dayOf(m_context.today);
    const bool customer = PaperPosting::isCustomer(p);
    // The sides are the reverse of the late-charge row's: a customer's paper stands in alacak and
    // an own paper in borc, each at its full amount.
    r.borc = customer ? 0.0 : p.vadelitutar;
    r.alacak = customer ? p.vadelitutar : 0.0;
    r.islemturu = p.tur;
    r.vadetarihi = p.tarihi;
    r.evraksirano = QStringLiteral("1");
    r.evrakno = cheque ? p.cekno : p.senetno;
    r.evrakturu = cheque ? cashbank::plan::kCheque : cashbank::plan::kNote;
    r.islemcinsi = QStringLiteral("Nakit");
    r.islemsekli = QStringLiteral("Manuel");
    r.karsihesapdurumu = words::kNo;
    r.onaydurumu = words::kNo;
    r.kilitdurumu = words::kNo;
    if (cheque) {
        r.subeadi = p.sube;
        r.bankaadi = p.banka;
        r.hesapno = p.hesapno;
    }
    r.sonuc = cashbank::plan::kPending;
    r.evrakkayitno = static_cast<double>(p.kayitno);
    r.evrakcinsi = kind;
    plans.insert(r);
    return message::kPlanWritten;
}

// An empty company, or the current one in its stored form, gives an empty result with nothing
// written. The right to add records is tested in the target company, not in the current one.
std::optional<qint64> PaperRules::copyToCompany(qint64 kayitno, const QString& company,
                                                const shell::Rights& targetRights)
{
    const QString target = storedForm(company);
    if (target.isEmpty() || target == storedForm(m_context.company)) return std::nullopt;
    if (!targetRights.has(Right::YENIKAYIT)) refuse(shell::refusal::kNotAuthorised);
    Paper copy = stored(kayitno);
    copy.kayitno = 0;
    copy.sirketkodu = target;
    copy.islemtarihi = cashbank::rows::dayOf(m_context.today);
    // Written through PaperStore and not through post(), which works for the current company. A
    // key of 0 marks the copy as a new paper.
    return PaperStore(m_db, m_tr, m_type).write(copy);
}

// The refusal is judged on the stored row, so its present lock counts. reorganise() calls the
// posting's remove directly and does not pass through here.
void PaperRules::remove(qint64 kayitno)
{
    const Paper p = stored(kayitno);
    refuseIf(deleteRefusal(p));
    posting().remove(kayitno);
}

}  // namespace nor::portfolio
