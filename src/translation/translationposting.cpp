/*
 * Turns a translation job into account ledger rows and cash settlements, and keeps them in step
 * with the job when it is posted again or removed. writesOf() decides from the job's flags and
 * amounts which rows apply; rows() builds them in memory and problems() names the fields they
 * lack. post() removes the job's earlier rows, writes the new ones and recalculates the accounts
 * touched, all in one unit of work. Ledger rows are linked to the job's key, while the account
 * side of a settlement is linked to the key of its cash row, so cash rows must be written before
 * it and read before they are deleted.
 */
#include "translationposting.h"

#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "unitofwork.h"

namespace nor::translation {

using columns::RecordValues;

// Part of the link by which stored rows are found again. If either kind changed, rows already
// posted under the old text would no longer be removed.
const QString TranslationPosting::kDocumentKind = QStringLiteral("TRCM");
const QString TranslationPosting::kCashKind = QStringLiteral("KASA");

namespace {

const QString kYesTranslationPosting = QStringLiteral("E");
const QString kTranslatorPaid = QStringLiteral("TERCÜMAN ÖDEMESİ");
const QString kCustomerPaid = QStringLiteral("MÜŞTERİ ÖDEMESİ");
const QString kSettlementNote = QStringLiteral("TERCÜME ÖDEMESİ");

// A plain date becomes midnight of that day. A missing value gives an invalid QDateTime, which the
// due date fallback and problems() both test for.
QDateTime dateOfTranslationPosting(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Only the exact text "E" counts as yes; an empty column is a no.
bool yesTranslationPosting(const RecordValues& job, const char* column)
{
    return job.text(QString::fromLatin1(column)) == kYesTranslationPosting;
}

double amount(const RecordValues& job, const char* column)
{
    return job.number(QString::fromLatin1(column));
}

QString textTranslationPosting(const RecordValues& job, const char* column)
{
    return job.text(QString::fromLatin1(column));
}

/// A number as the descriptions write it: no grouping, a decimal comma.
QString countTextTranslationPosting(double v)
{
    // For example 1250.5 becomes "1250,5" and 1200 stays "1200", without trailing zeros.
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Skips blank account codes, which have no card to refresh, and accounts already listed, so each
// balance is calculated once.
void addUniqueTranslationPosting(QList<accounts::AccountRef>& list, const accounts::AccountRef& a)
{
    if (!a.code.trimmed().isEmpty() && !list.contains(a)) list << a;
}

// Which rows a job writes, each row's condition in one place for rows() and problems().
struct Writes {
    bool customer = false;
    bool intermediary = false;
    bool notary = false;
    bool translator = false;
    bool translatorPaid = false;
    bool customerPaid = false;
};

Writes writesOf(const RecordValues& job, bool cashSettlements)
{
    Writes w;
    // A job not meant for the accounts writes nothing at all. Since post() removes the old rows in
    // any case, clearing this flag and posting again takes the job out of the books.
    if (!yesTranslationPosting(job, "CARIYEISLESINMI")) return w;
    const double total = amount(job, "MUSTERIGENELTOPLAM");
    const double fee = amount(job, "CEVIRMENTUTARI");
    // Once the job is invoiced its customer is charged by the invoice.
    w.customer =
        yesTranslationPosting(job, "MUSTERICH") && total > 0 && !yesTranslationPosting(job, "FATURASIKESILDIMI");
    // Every amount must be above zero, so a flag alone does not produce an empty row.
    w.intermediary = yesTranslationPosting(job, "ARACICH") && amount(job, "ARACITUTARI") > 0;
    // Builds on the intermediary's row: the notary's charge to the customer is written only
    // together with the credit it passes on.
    w.notary = w.intermediary && textTranslationPosting(job, "ARACITURU") == QLatin1String("NOTER");
    w.translator = yesTranslationPosting(job, "TERCUMANCH") && fee > 0;
    // Settlements need the context's cash switch as well as the job's paid flag. They do not
    // depend on the matching ledger row being written.
    w.translatorPaid = cashSettlements && yesTranslationPosting(job, "CODEMESIYAPILDIMI") && fee > 0;
    w.customerPaid = cashSettlements && yesTranslationPosting(job, "MODEMESIYAPILDIMI") && total > 0;
    return w;
}

}  // namespace

TranslationPosting::TranslationPosting(Database& db, Transaction& tr, TranslationPostingContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// Maps the job's one-letter code to the ledger's currency name. Blanks around the letter are
// dropped, but case counts. Any other text gives an empty result, which problems() reports as a
// missing currency.
QString TranslationPosting::currencyOf(const QString& letter)
{
    const QString l = letter.trimmed();
    if (l == QLatin1String("T")) return accounts::currency::kTl;
    if (l == QLatin1String("U")) return QStringLiteral("USD");
    if (l == QLatin1String("E")) return QStringLiteral("EURO");
    return {};
}

// Gives for instance "EN-TR 1250,5 K. Rapor" for the languages EN and TR, a count of 1250.5 and
// the description "Rapor".
QString TranslationPosting::description(const RecordValues& job, double count)
{
    return textTranslationPosting(job, "ORJINALDIL") + QLatin1Char('-') + textTranslationPosting(job, "CEVRILECEKDIL") +
           QLatin1Char(' ') + countTextTranslationPosting(count) + QStringLiteral(" K. ") +
           textTranslationPosting(job, "ISTANIMI");
}

// Works from the job and the context alone, without touching the database. Cash box and row links
// are therefore still open in the result, and post() fills them in.
TranslationPostingRows TranslationPosting::rows(const RecordValues& job, const TranslationPostingContext& context)
{
    TranslationPostingRows out;
    const Writes w = writesOf(job, context.cashSettlements);
    const QString fileNumber = textTranslationPosting(job, "DOSYANO");
    const QDateTime received = dateOfTranslationPosting(job.values.value(QStringLiteral("ALIMTARIHI")));
    QDateTime due = dateOfTranslationPosting(job.values.value(QStringLiteral("VADETARIHI")));
    // Without a due date, the amount is due on the day the job was received.
    if (!due.isValid()) due = received;
    const QString customerCurrency = currencyOf(textTranslationPosting(job, "MPARABIRIMI"));
    const QString translatorCurrency = currencyOf(textTranslationPosting(job, "TPARABIRIMI"));
    // The two texts differ only in the count: ledger rows show KARAKTERSAYISI, settlements
    // CEVKAREKTERSAYISI.
    const QString jobText = description(job, amount(job, "KARAKTERSAYISI"));
    const QString translatorText = description(job, amount(job, "CEVKAREKTERSAYISI"));
    const QString cHareket = accounts::movementKindText(accounts::MovementKind::CHareket);
    const QString nakit = accounts::movementKindText(accounts::MovementKind::Nakit);

    // The fields shared by ledger rows and the account side of a settlement. own() adds what only
    // the job's ledger rows carry, so a field added here reaches both.
    const auto row = [&](const char* code, const char* title, const QString& currency) {
        accounts::PostingRow r;
        r.carikod = textTranslationPosting(job, code);
        r.cariunvan = textTranslationPosting(job, title);
        r.evrakno = fileNumber;
        r.islemtarihi = received;
        r.satistemsilcisi = textTranslationPosting(job, "MUSTERITEMSILCISI");
        r.parabirimi = currency;
        return r;
    };
    const auto own = [&](const char* code, const char* title, const QString& currency) {
        accounts::PostingRow r = row(code, title, currency);
        r.islemturu = cHareket;
        r.aciklama = jobText;
        r.muhasebekodu = textTranslationPosting(job, "FATURANO");
        r.vadetarihi = due;
        r.ekaciklama = textTranslationPosting(job, "GENELACIKLAMA");
        r.ozelkod2 = textTranslationPosting(job, "OZELKOD");
        return r;
    };
    if (w.customer) {
        accounts::PostingRow r = own("MUSTERICARIKOD", "MUSTERICARIUNVAN", customerCurrency);
        // The customer owes this amount, so it is a debit (borc); the intermediary and the
        // translator are owed theirs and get a credit (alacak).
        r.borc = amount(job, "MUSTERIGENELTOPLAM");
        r.ozelkod1 = textTranslationPosting(job, "TERCUMEGRUBU");
        out.ledger << r;
    }
    if (w.intermediary) {
        accounts::PostingRow r = own("ARACICARIKOD", "ARACICARIUNVAN", customerCurrency);
        r.alacak = amount(job, "ARACITUTARI");
        r.evrakdurumu = textTranslationPosting(job, "ARACITURU");
        r.ozelkod1 = textTranslationPosting(job, "MUSTERICARIUNVAN");
        out.ledger << r;
    }
    if (w.notary) {
        // The notary's charge is passed on in the job's own currency, so a
        // job in USD leaves the customer and the notary even.
        accounts::PostingRow r = own("MUSTERICARIKOD", "MUSTERICARIUNVAN", customerCurrency);
        // With an ARACITUTARI of 100, the intermediary was credited 100 above and the customer is
        // debited the same 100 here.
        r.borc = amount(job, "ARACITUTARI");
        r.ekaciklama = textTranslationPosting(job, "NOTERADI");
        r.evrakdurumu = textTranslationPosting(job, "ARACITURU");
        r.ozelkod1 = textTranslationPosting(job, "TERCUMEGRUBU");
        // Replaces the OZELKOD that own() had set, giving for example "Noter YNO:12   MNO:34".
        r.ozelkod2 = textTranslationPosting(job, "NOTERADI") + QStringLiteral(" YNO:") +
                     textTranslationPosting(job, "YEVMIYENO") + QStringLiteral("   MNO:") +
                     textTranslationPosting(job, "MAKBUZNO");
        out.ledger << r;
    }
    if (w.translator) {
        accounts::PostingRow r = own("CEVIRMENCARIKOD", "CEVIRMENCARIUNVAN", translatorCurrency);
        r.alacak = amount(job, "CEVIRMENTUTARI");
        r.ozelkod1 = textTranslationPosting(job, "MUSTERICARIUNVAN");
        out.ledger << r;
    }

    // Builds both sides of one payment. A customer payment of 500 is income of 500 in the cash
    // book and a credit of 500 on the account, which evens out a debit of 500 from the job. A
    // translator's payment of 300 runs the other way: an expense of 300 in cash and a debit of 300
    // against the fee credited.
    const auto settlement = [&](const char* code, const char* title, const QString& currency, double value,
                                bool income) {
        CashSettlement s;
        s.cash.carikod = textTranslationPosting(job, code);
        s.cash.cariunvan = textTranslationPosting(job, title);
        s.cash.islemcinsi = nakit;
        s.cash.islemturu = income ? QStringLiteral("Gelir") : QStringLiteral("Gider");
        s.cash.tutar = value;
        s.cash.gelir = income ? value : 0.0;
        s.cash.gider = income ? 0.0 : value;
        s.cash.parabirimi = currency;
        s.cash.evrakno = fileNumber;
        s.cash.islemtarihi = received;
        s.cash.aciklama = translatorText;
        s.cash.ozelkod1 = kTranslatorPaid;
        s.cash.kilit = accounts::lock::kOpen;
        s.cash.kullanici = context.user;
        s.cash.satistemsilcisi = income ? context.fullName : textTranslationPosting(job, "MUSTERITEMSILCISI");
        s.cash.degistirmetarihi = QDateTime(context.today, QTime(0, 0));
        s.counter = row(code, title, currency);
        s.counter.islemturu = nakit;
        s.counter.aciklama = translatorText;
        s.counter.borc = income ? 0.0 : value;
        s.counter.alacak = income ? value : 0.0;
        s.counter.ozelkod1 = income ? kCustomerPaid : kTranslatorPaid;
        s.counter.ozelkod2 = textTranslationPosting(job, "ACIKLAMA");
        s.counter.ekaciklama = kSettlementNote;
        s.counter.vadetarihi = received;
        return s;
    };
    if (w.translatorPaid)
        out.cash << settlement("CEVIRMENCARIKOD", "CEVIRMENCARIUNVAN", translatorCurrency,
                               amount(job, "CEVIRMENTUTARI"), false);
    if (w.customerPaid)
        out.cash << settlement("MUSTERICARIKOD", "MUSTERICARIUNVAN", customerCurrency,
                               amount(job, "MUSTERIGENELTOPLAM"), true);
    return out;
}

// Asks writesOf() for the same decisions as rows(), so a field is demanded only when a row would
// use it: a job that posts nothing has no problems. The notary needs no currency test of its own,
// because it implies the intermediary. post() does not call this, so the caller has to check
// first.
QList<TranslationPosting::Problem> TranslationPosting::problems(const RecordValues& job,
                                                                const TranslationPostingContext& context)
{
    QList<Problem> out;
    const Writes w = writesOf(job, context.cashSettlements);
    const bool any = w.customer || w.intermediary || w.notary || w.translator || w.translatorPaid || w.customerPaid;
    if (any && !dateOfTranslationPosting(job.values.value(QStringLiteral("ALIMTARIHI"))).isValid())
        out << Problem{QStringLiteral("Alım Tarihi Boş Olamaz"), QStringLiteral("ALIMTARIHI")};
    if ((w.customer || w.intermediary || w.customerPaid) &&
        currencyOf(textTranslationPosting(job, "MPARABIRIMI")).isEmpty())
        out << Problem{QStringLiteral("Müş.Para Birimi Boş Olamaz"), QStringLiteral("MPARABIRIMI")};
    if ((w.translator || w.translatorPaid) && currencyOf(textTranslationPosting(job, "TPARABIRIMI")).isEmpty())
        out << Problem{QStringLiteral("Terc.Para Birimi Boş Olamaz"), QStringLiteral("TPARABIRIMI")};
    return out;
}

// Deletes all rows of a job and returns the accounts they stood on, without duplicates among those
// added from settlements. The caller needs that list, because these balances are now out of date.
// It opens no unit of work of its own and runs inside that of post() or remove().
QList<accounts::AccountRef> TranslationPosting::removeRows(qint64 key)
{
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    const QString cHareket = accounts::movementKindText(accounts::MovementKind::CHareket);
    QList<accounts::AccountRef> touched = ledger.removeDocument({m_context.company, kDocumentKind, key, cHareket});
    // Each settlement's account row hangs on its cash row's own key.
    cashbank::CashBook cash(m_db, m_tr);
    const cashbank::BookLink cashLink{m_context.company, kDocumentKind, key};
    // The cash rows must still exist here: their keys are the only way to the account rows of the
    // settlements.
    for (const cashbank::CashBookEntry& e : cash.documentRows(cashLink))
        for (const accounts::AccountRef& a : ledger.removeDocument({m_context.company, kCashKind, e.kayitno, {}}))
            addUniqueTranslationPosting(touched, a);
    cash.removeDocument(cashLink);
    return touched;
}

// Replaces everything the job has posted, so posting twice leaves one set of rows. If the customer
// changes from A to B, the old rows bring A into the touched list and the new ones B, and both
// balances are recalculated. Leaving out the accounts of the removed rows would keep A's old
// balance on its card.
QList<accounts::CardBalance> TranslationPosting::post(const RecordValues& job)
{
    UnitOfWork unit(m_tr);
    TranslationPostingRows r = rows(job, m_context);
    if (!r.cash.isEmpty()) {
        // Only into a box the company defined, asked before anything is replaced.
        const cashbank::BoxChoice box =
            cashbank::CashBoxes(m_db, m_tr, m_context.company)
                .resolve(m_context.box, kDocumentKind, job.key, r.cash.first().cash.parabirimi);
        // One choice of box serves all settlements of the job.
        for (CashSettlement& s : r.cash) {
            s.cash.kasakodu = box.kasakodu;
            s.cash.kasaadi = box.kasaadi;
        }
    }
    QList<accounts::AccountRef> touched = removeRows(job.key);
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    const accounts::DocumentLink link{m_context.company, kDocumentKind, job.key,
                                      accounts::movementKindText(accounts::MovementKind::CHareket)};
    for (const accounts::AccountRef& a : ledger.replaceDocument(link, r.ledger))
        addUniqueTranslationPosting(touched, a);
    cashbank::CashBook cash(m_db, m_tr);
    for (const CashSettlement& s : r.cash) {
        // The cash row goes in first, because its new key is the link of the account row that
        // follows.
        const qint64 cashKey = cash.insertRow({m_context.company, kDocumentKind, job.key}, s.cash);
        ledger.insertRow({m_context.company, kCashKind, cashKey, {}}, s.counter);
        addUniqueTranslationPosting(touched, {m_context.company, s.counter.carikod});
    }
    // The customer's card is refreshed whatever the job posts now.
    addUniqueTranslationPosting(touched, {m_context.company, job.text(QStringLiteral("MUSTERICARIKOD"))});
    // Runs after the last row is written and before the commit, so that the balances include the
    // new rows and are stored together with them.
    QList<accounts::CardBalance> balances = refresh(touched);
    unit.commit();
    return balances;
}

// The rows are deleted first, as the inner call, and the balances of their accounts are then
// worked out without them, within the same unit.
QList<accounts::CardBalance> TranslationPosting::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    QList<accounts::CardBalance> balances = refresh(removeRows(key));
    unit.commit();
    return balances;
}

// Returns one balance for each account, in the order of the list; an empty list gives an empty
// result.
QList<accounts::CardBalance> TranslationPosting::refresh(const QList<accounts::AccountRef>& touched)
{
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    for (const accounts::AccountRef& a : touched) out << balance.bakiye_hesabi(accounts::BalanceRequest(a));
    return out;
}

}  // namespace nor::translation
