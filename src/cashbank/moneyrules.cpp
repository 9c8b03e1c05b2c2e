/*
 * Decides whether a cash or bank book row may be changed, deleted or saved, values it at the day's
 * rates and writes the audit line of a deletion. The refusal functions stop at the first obstacle
 * and return its text; the problem functions gather what is wrong with a typed row, each text
 * paired with the column it concerns. From both, an empty result means that nothing stands in the
 * way. No state is kept here: the checks look just at their arguments, while the rate functions
 * read through the caller's database and transaction and fill the caller's values.
 */
#include "moneyrules.h"

#include "auditlog.h"
#include "booklink.h"
#include "cashbankwords.h"
#include "currencyequivalents.h"
#include "dayrate.h"
#include "decimal.h"
#include "ledgervocabulary.h"
#include "moneycards.h"
#include "recordframe.h"

#include <QLocale>

namespace nor::cashbank {

namespace message {
// Cash and bank have a lock text each, as each names its own module; deleteRefusal serves both
// books and so takes the text as an argument.
const QString kCashLockedRow = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Kasa Modülünde Tam Yetki Sahibi Yetkilidir.");
const QString kBankLockedRow = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Banka Modülünde Tam Yetki Sahibi Yetkilidir.");
const QString kOtherSource = QStringLiteral(
    "Bu Ekranda Yanlızca Giriş Yeri Burası Olan Kayıtlarda Değişiklik Yapabilirsiniz. Değişiklik "
    "İçin Dosyanının İşlendiği Kaynak Ekrana Gitmelisiniz ");
const QString kTimeIsUp = QStringLiteral("Değişiklik Yapmanız İçin Tanınan Süre Dolmuştur.");
const QString kOtherKind = QStringLiteral(" UYARI .... Farklı İşlem Türü Yazamassınız ");
const QString kOtherMeans = QStringLiteral(" UYARI .... Farklı İşlem Cinsi Yazamassınız ");
const QString kCashKindOnly = QStringLiteral(" UYARI .... Gelir ve Gider Dışında Farklı İşlem Türü Yazamassınız ");
const QString kCashMeansOnly =
    QStringLiteral(" UYARI .... Banka ,Nakit ,DEVİR ,KASA KAPAMA ,KASA ACMA Dışında Farklı İşlem Cinsi Yazamassınız ");
const QString kNoNumber = QStringLiteral("Evrak No Boş Olamaz");
const QString kNumberUsed = QStringLiteral("Bu  Evrak No ile Kayıtlı Kayıt Var. Lütfen Farklı Bir Evrak No Kullanınız");
const QString kNoAmount = QStringLiteral("Tutar Boş Olamaz");
const QString kNoCurrency = QStringLiteral("Para Birimi Boş Olamaz");
const QString kNoTargetCurrency = QStringLiteral("Cevrilecek Para Birimi Boş Olamaz");
const QString kNoBox = QStringLiteral("Kasa Adı Boş Olamaz");
const QString kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
const QString kNoDate = QStringLiteral("İşlem Tarihi Boş Olamaz");
const QString kNoBank = QStringLiteral("Banka Boş Olamaz");
const QString kCashSaveLocked =
    QStringLiteral(" UYARI  KASA KİLİTLİ .... Kasada Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
const QString kBankSaveLocked =
    QStringLiteral(" UYARI  BANKA KİLİTLİ .... Bankada Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
const QString kCashSaveQuestion = QStringLiteral("Bu Kasa Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kBankSaveQuestion = QStringLiteral("Bu Banka Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kCashSaved = QStringLiteral("KASA KAYDI BAŞARIYLA KAYDEDİLDİ.");
const QString kNoBankAccount = QStringLiteral(
    "Bu Şirkette Kayıtlı Herhangi Bir Banka Tanımınız Yok. Öncelikle Banka Tanımlamnız Lazım. Şimdi Banka Tanım "
    "Ekranı Acılacaktır. Çalıştığınız Bankaları Buradan Tanımlayabilirsiniz ve yeniden işlem yapmayı "
    "deneyebilirsiniz. ");
const QString kNothingSelected = QStringLiteral("Listeden Kayıt Seciniz.");
}  // namespace message

namespace {

using shell::Right;

// A lock binds users without TAMYETKI. Without a current row there is nothing to be locked, so the
// answer is false and the caller's next check decides.
bool lockedWithoutFullRights(const shell::Rights& rights, const RowState& row)
{
    return row.exists && row.kilit == words::kYes && !rights.has(Right::TAMYETKI);
}

/// Nothing typed, or an amount that shows as "0,00".
bool isZeroAmount(double amount)
{
    // Compared in whole kuruş rather than as a double, so a remainder such as 0.004 counts as
    // zero.
    return toKurus(amount) == 0;
}

// A second amount is optional: an empty or zero one needs no currency. With 50.00 and a blank
// currency the answer is true, with 0.00 and a blank currency false.
bool hasSecondAmountWithoutCurrency(const std::optional<double>& second, const QString& currency)
{
    return second && !isZeroAmount(*second) && currency.trimmed().isEmpty();
}

}  // namespace

bool isOwnSource(const QString& sourceKind, const QString& ownKind)
{
    // A row without a source counts as the book's own. Trimming serves the blank test alone; a
    // filled source must equal the kind exactly.
    return sourceKind.trimmed().isEmpty() || sourceKind == ownKind;
}

// The order decides which text the user sees when several obstacles apply: lock, source, age,
// right, then a record still being entered. Unlike the bank's version it has an age limit, and
// full rights lift the lock but not that limit.
std::optional<QString> cashChangeRefusal(const shell::Rights& rights, const RowState& row, int changeDays,
                                         const QDate& today, bool inserting)
{
    if (lockedWithoutFullRights(rights, row)) return message::kCashLockedRow;
    if (row.exists && !isOwnSource(row.sourceKind, words::kCashKind)) return message::kOtherSource;
    // An empty list or a row without a date counts as long past.
    const QDate day = row.exists ? row.islemtarihi.date() : QDate();
    // The last day still counts: with changeDays 3, a row of the 10th can be changed on the 13th
    // (3 > 3 is false) and is refused from the 14th. A date in the future gives a negative
    // distance and passes.
    if (!day.isValid() || day.daysTo(today) > changeDays) return message::kTimeIsUp;
    if (!rights.has(Right::DEGISTIRME)) return shell::refusal::kNotAuthorised;
    if (inserting) return shell::RecordFrame::kSaveFirst;
    return std::nullopt;
}

// Same order as for cash but without the age limit, so the row's date plays no part.
std::optional<QString> bankChangeRefusal(const shell::Rights& rights, const RowState& row, bool inserting)
{
    if (lockedWithoutFullRights(rights, row)) return message::kBankLockedRow;
    if (row.exists && !isOwnSource(row.sourceKind, words::kBankKind)) return message::kOtherSource;
    if (!rights.has(Right::DEGISTIRME)) return shell::refusal::kNotAuthorised;
    if (inserting) return shell::RecordFrame::kSaveFirst;
    return std::nullopt;
}

// The right to delete is asked first here, so a user without SILME gets that refusal even on a
// locked or foreign row. `ownKind` and `lockedText` carry what differs between cash and bank.
std::optional<QString> deleteRefusal(const shell::Rights& rights, const RowState& row, const QString& ownKind,
                                     const QString& lockedText)
{
    if (!rights.has(Right::SILME)) return shell::refusal::kNotAuthorised;
    if (lockedWithoutFullRights(rights, row)) return lockedText;
    if (row.exists && !isOwnSource(row.sourceKind, ownKind)) return message::kOtherSource;
    return std::nullopt;
}

// Proposes the kind from the account's type: a buyer brings income, a supplier or expense account
// causes expense. Any other type, a blank one included, gives no proposal.
std::optional<QString> cashKindOfAccount(const QString& musteritipi)
{
    const QString type = musteritipi.trimmed();
    if (type == QStringLiteral("ALICI")) return words::kGelir;
    if (type == QStringLiteral("SATICI") || type == QStringLiteral("GİDER")) return words::kGider;
    return std::nullopt;
}

// Translates the cash answer instead of testing the types again, so both books stay in step: ALICI
// becomes kGiris, SATICI and GİDER become kCikis.
std::optional<QString> bankKindOfAccount(const QString& musteritipi)
{
    const std::optional<QString> cash = cashKindOfAccount(musteritipi);
    if (!cash) return std::nullopt;
    return *cash == words::kGelir ? words::kGiris : words::kCikis;
}

// Gathers the problems in one go, in the order they are to be shown, instead of stopping at the
// first. `numberInUse` is the caller's finding; it counts when the parameters require a number and
// one was typed.
QList<SaveProblem> cashSaveProblems(const CashBookRow& row, const MoneyParameters& parameters, bool numberInUse)
{
    QList<SaveProblem> out;
    if (row.islemturu != words::kGelir && row.islemturu != words::kGider)
        out.append({message::kCashKindOnly, QStringLiteral("ISLEMTURU")});
    if (!words::cashMeans().contains(row.islemcinsi))
        out.append({message::kCashMeansOnly, QStringLiteral("ISLEMCINSI")});
    if (parameters.numberRequired()) {
        // A blank number is reported as missing, never as used as well, so the column gets one
        // problem at most.
        if (row.evrakno.trimmed().isEmpty())
            out.append({message::kNoNumber, QStringLiteral("EVRAKNO")});
        else if (numberInUse)
            out.append({message::kNumberUsed, QStringLiteral("EVRAKNO")});
    }
    if (isZeroAmount(row.tutar)) out.append({message::kNoAmount, QStringLiteral("TUTAR")});
    if (row.parabirimi.trimmed().isEmpty()) out.append({message::kNoCurrency, QStringLiteral("PARABIRIMI")});
    if (hasSecondAmountWithoutCurrency(row.doviztutari, row.parabirimi2))
        out.append({message::kNoTargetCurrency, QStringLiteral("PARABIRIMI2")});
    if (row.kasaadi.trimmed().isEmpty()) out.append({message::kNoBox, QStringLiteral("KASAADI")});
    if (row.carikod.trimmed().isEmpty()) out.append({message::kNoAccount, QStringLiteral("CARIKOD")});
    return out;
}

namespace {

// Reports at most one problem. With no amount and no currency the currency is asked for first;
// with "USD" and 0.00 the amount is. It takes both row types because they share these two fields.
template <typename Row>
QList<SaveProblem> secondAmountProblems(const Row& row)
{
    // A second amount without its currency is already refused by the save's own checks.
    QList<SaveProblem> out;
    // A missing second amount is treated like a typed zero.
    const bool noAmount = isZeroAmount(row.doviztutari.value_or(0.0));
    if (row.parabirimi2.trimmed().isEmpty() && noAmount)
        out.append({message::kNoTargetCurrency, QStringLiteral("PARABIRIMI2")});
    else if (noAmount)
        out.append({message::kNoAmount, QStringLiteral("DOVIZTUTARI")});
    return out;
}

}  // namespace

QList<SaveProblem> exchangeProblems(const BankBookRow& row)
{
    return secondAmountProblems(row);
}

QList<SaveProblem> exchangeProblems(const CashBookRow& row)
{
    return secondAmountProblems(row);
}

// Fills both rates for the day. The rate of the row's own currency comes first and may refuse by
// throwing MoneyRefusal; the remaining one is filled if the table has it and stays as it was
// otherwise, without a refusal.
void takeDayRate(Database& db, Transaction& tr, const QString& currency, const QDateTime& day,
                 std::optional<double>& usdkuru, std::optional<double>& eurokuru)
{
    // Every currency other than EURO, TL included, goes through `usdkuru`, and a refusal then
    // names the USDKURU column.
    const bool euro = currency.trimmed() == accounts::currency::kEuro;
    std::optional<double>& rate = euro ? eurokuru : usdkuru;
    const shell::DayRate::Outcome taken = shell::DayRate(db, tr).rateFor(currency, day.date(), rate);
    if (!taken.refusal.isEmpty())
        throw MoneyRefusal({{taken.refusal, euro ? QStringLiteral("EUROKURU") : QStringLiteral("USDKURU")}});
    // An outcome without a rate must not wipe out what the caller already had.
    if (taken.rate) rate = taken.rate;
    // The other rates nobody gave are the day's too, where the table has them:
    // every row of a day carries that day's USD and EURO rates and values.
    shell::DayRate dayRate(db, tr);
    // The pairs hold pointers so that the loop writes into the caller's own rates. A rate already
    // given is skipped, which protects one typed by hand; a row without a valid date takes today's
    // rates.
    for (auto [code, other] : {std::pair<QString, std::optional<double>*>{accounts::currency::kUsd, &usdkuru},
                               {accounts::currency::kEuro, &eurokuru}})
        if (!shell::DayRate::isGiven(*other))
            if (const std::optional<double> ofDay =
                    dayRate.ofDay(code, day.isValid() ? day.date() : QDate::currentDate()))
                *other = ofDay;
}

namespace {

template <class Row>
void valueRowAtDayRate(Database& db, Transaction& tr, Row& row)
{
    // Must come before the equivalents, which are worked out from the rates it fills. If it
    // throws, the row's equivalents have not been touched.
    takeDayRate(db, tr, row.parabirimi, row.islemtarihi, row.usdkuru, row.eurokuru);
    // The cleaned rates are put back into the row before use, so the stored rates are the very
    // ones its equivalents were computed with.
    row.usdkuru = accounts::knownRate(row.usdkuru);
    row.eurokuru = accounts::knownRate(row.eurokuru);
    if (const auto e = accounts::currencyEquivalents(row.tutar, row.parabirimi, {row.usdkuru, row.eurokuru})) {
        row.tltutari = e->tl;
        row.dolartutari = e->usd;
        row.eurotutari = e->euro;
    }
}

}  // namespace

void valueAtDayRate(Database& db, Transaction& tr, CashBookRow& row)
{
    valueRowAtDayRate(db, tr, row);
}

void valueAtDayRate(Database& db, Transaction& tr, BankBookRow& row)
{
    valueRowAtDayRate(db, tr, row);
}

// Converts between TL and USD or EURO, with `rate` as TL per foreign unit: 1000 TL at 32.50 gives
// 30.77 USD, 100 USD at 32.50 gives 3250.00 TL. Other pairs, such as USD to EURO or TL to TL, give
// nothing.
std::optional<double> exchangedAmount(double amount, const QString& currency, const QString& targetCurrency,
                                      double rate)
{
    // Written as a negation so that NaN is turned away along with zero and negative rates; this
    // also guards the division below.
    if (!(rate > 0.0)) return std::nullopt;
    const auto foreign = [](const QString& c) {
        return c == accounts::currency::kUsd || c == accounts::currency::kEuro;
    };
    const QString from = currency.trimmed();
    const QString to = targetCurrency.trimmed();
    if (from == accounts::currency::kTl && foreign(to)) return roundHalfAway(amount / rate, 2);
    if (foreign(from) && to == accounts::currency::kTl) return roundHalfAway(amount * rate, 2);
    return std::nullopt;
}

// The shorter list for a change: the kind and the second currency, with a different text for the
// kind than cashSaveProblems uses.
QList<SaveProblem> cashChangeProblems(const CashBookRow& row)
{
    QList<SaveProblem> out;
    if (row.islemturu != words::kGelir && row.islemturu != words::kGider)
        out.append({message::kOtherKind, QStringLiteral("ISLEMTURU")});
    if (hasSecondAmountWithoutCurrency(row.doviztutari, row.parabirimi2))
        out.append({message::kNoTargetCurrency, QStringLiteral("PARABIRIMI2")});
    return out;
}

QList<SaveProblem> bankChangeProblems(const BankBookRow& row)
{
    QList<SaveProblem> out;
    if (!words::bankMeans().contains(row.islemcinsi)) out.append({message::kOtherMeans, QStringLiteral("ISLEMCINSI")});
    if (row.islemturu != words::kGiris && row.islemturu != words::kCikis)
        out.append({message::kOtherKind, QStringLiteral("ISLEMTURU")});
    if (hasSecondAmountWithoutCurrency(row.doviztutari, row.parabirimi2))
        out.append({message::kNoTargetCurrency, QStringLiteral("PARABIRIMI2")});
    return out;
}

QList<SaveProblem> bankSaveProblems(const BankBookRow& row)
{
    // A save starts from the change checks, so their problems come first in the shown text and a
    // rule added there also applies to saving.
    QList<SaveProblem> out = bankChangeProblems(row);
    if (row.parabirimi.trimmed().isEmpty()) out.append({message::kNoCurrency, QStringLiteral("PARABIRIMI")});
    if (!row.islemtarihi.isValid()) out.append({message::kNoDate, QStringLiteral("ISLEMTARIHI")});
    if (row.bankakodu.trimmed().isEmpty()) out.append({message::kNoBank, QStringLiteral("BANKAKODU")});
    if (row.carikod.trimmed().isEmpty()) out.append({message::kNoAccount, QStringLiteral("CARIKOD")});
    return out;
}

// One line per problem in list order; an empty list gives an empty text.
QString problemText(const QList<SaveProblem>& problems)
{
    QStringList lines;
    for (const SaveProblem& p : problems) lines << p.message;
    return lines.join(QLatin1Char('\n'));
}

QString shownAmount(double value)
{
    // The Turkish locale groups with points and uses a decimal comma, so removing the points drops
    // just the grouping: 1234.5 becomes "1.234,50" and then "1234,50".
    return QLocale(QLocale::Turkish).toString(value, 'f', 2).remove(QLatin1Char('.'));
}

QString shownDate(const QDateTime& value)
{
    // A missing date gives an empty text, so the field keeps its place in the audit line.
    return value.isValid() ? value.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

const QString kCashDeleteEvent = QStringLiteral("KASA SİLME----");
const QString kBankDeleteEvent = QStringLiteral("BANKA SİLME----");

// The fields are told apart by position, so their order matters. Cash adds the description as a
// fifth field, which the bank line does not have.
QStringList cashAuditFields(const CashBookRow& row)
{
    return {row.cariunvan, row.islemturu, shownDate(row.islemtarihi), shownAmount(row.tutar), row.aciklama};
}

QStringList bankAuditFields(const BankBookRow& row)
{
    return {row.cariunvan, row.islemturu, shownDate(row.islemtarihi), shownAmount(row.tutar)};
}

// Without a program folder there is nowhere to write, and the call returns quietly. A failed write
// is thrown as BookPostingError, so the caller learns that the deletion has no audit line.
void writeDeletionLine(const MoneyContext& context, const QString& event, const QStringList& fields)
{
    if (context.programFolder.isEmpty()) return;
    QString error;
    if (!shell::AuditLog::append(context.programFolder, event, context.user, context.company, fields, &error))
        throw BookPostingError({error});
}

}  // namespace nor::cashbank
