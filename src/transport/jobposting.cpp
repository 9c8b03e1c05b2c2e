/*
 * Turns one transport job record into the account, cash, bank and expense rows it gives rise to,
 * and keeps them in step when the job is saved again or removed. rows() works in memory only, from
 * the record, the switches and the context. post() settles the rate and the cash box first, then
 * deletes the job's earlier rows through removeRows() and writes the new ones; remove() shares
 * that deletion. Both then recompute the tonnage and the balances of the accounts collected on the
 * way, and commit their unit of work last.
 */
#include "jobposting.h"

#include "bankbook.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "dayrate.h"
#include "decimal.h"
#include "expenserecords.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::RecordValues;

// Stored in the links of the account and cash rows and in `evrakturu` of the bank rows.
// removeRows() finds rows by this text, so a changed value would leave the rows already written
// behind.
const QString JobPosting::kKind = QStringLiteral("NAK");
// Goes into `OZELKOD1` of the expense rows, beside kExpenseSource in `EVRAKTURU`. The delete in
// removeRows() asks for both, so the two places must keep using the same constants.
const QString JobPosting::kExpenseMark = QStringLiteral("NAKLİYEDEN");
const QString JobPosting::kExpenseSource = QStringLiteral("NAKLİYE");
// This and the next text are compared for equality with `nakliyeturu` in recomputeTonnage(); a job
// of another kind counts in neither total.
const QString JobPosting::kShipToDepot = QStringLiteral("GEMİDEN DEPOYA");
const QString JobPosting::kDepotDispatch = QStringLiteral("DEPODAN SEVKİYAT");

namespace {

const QString kTlJobPosting = QStringLiteral("TL");
/// The opposite rows of cash and bank rows carry the kind of their book row.
const QString kCashKind = QStringLiteral("KASA");
// Used at two levels: a bank row is linked by this kind and the job's key, and the account row
// opposite it by this kind and the bank row's key.
const QString kBankKind = QStringLiteral("BANKA");

// Trimmed, so a value of blanks counts as empty in the tests of rows().
QString textJobPosting(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

double amount(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

// The value is read as UTF-8, so it may hold Turkish letters. The comparison is exact: "e" does
// not pass for "E", nor does an empty flag for "H".
bool is(const RecordValues& r, const char* column, const char* value)
{
    return textJobPosting(r, column) == QString::fromUtf8(value);
}

// A plain date becomes midnight of that day. A missing or unreadable value comes back invalid,
// which the callers test with isValid() before falling back to another day.
QDateTime dateOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

/// A quantity as the program writes it into a description: no trailing zeros, a decimal comma.
QString quantityText(double v)
{
    // Format 'g' with 15 significant digits drops trailing zeros: 24.0 becomes "24" and 12.5
    // becomes "12,5".
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

/// The cash and bank rows' description: sender, route, goods and quantity.
QString moneyDescription(const RecordValues& job)
{
    // An empty part keeps its dash, so the four positions stay recognisable: with no route, sender
    // X, goods Y and 24 give "X--Y-24".
    return QStringList{textJobPosting(job, "MUSTERICARIUNVAN"), textJobPosting(job, "GUZARGAH"),
                       textJobPosting(job, "MALINCINSI"), quantityText(amount(job, "NAKLIYEMMIKTARI"))}
        .join(QLatin1Char('-'));
}

/// A job column's value as a description takes it.
QString columnText(const RecordValues& job, const QString& column)
{
    // The column name is typed by the user, so it is trimmed and upper-cased to match the record's
    // keys. An unknown name finds an invalid value and ends as an empty text.
    const QVariant v = job.values.value(column.trimmed().toUpper());
    if (v.typeId() == QMetaType::Double) return quantityText(v.toDouble());
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString().trimmed();
}

/// A cash or bank row in a foreign currency: its rate and its TL value.
template <typename BookRow>
void takeRate(BookRow& row, double value, const QString& currency, std::optional<double> rate)
{
    // Without a rate the row keeps its defaults, which is how a TL job passes through. With one,
    // 10.55 at 32.47 is 342.5585 and gives a `tltutari` of 342.56.
    if (!rate) return;
    row.dovizkuru = rate;
    // Only EURO is asked for: a rate reaches this point only for a currency isForeign() accepts,
    // and the other one is USD.
    if (currency == QLatin1String("EURO"))
        row.eurokuru = rate;
    else
        row.usdkuru = rate;
    row.tltutari = roundHalfAway(value * *rate, 2);
}

// Skips a blank code and an account already listed, so an account met in both the old and the new
// rows is not added a second time for the balance refresh.
void addUnique(QList<accounts::AccountRef>& list, const accounts::AccountRef& a)
{
    if (!a.code.trimmed().isEmpty() && !list.contains(a)) list << a;
}

// The link of the job's own account rows. It names the movement as well as kind and key, and
// removal and replacement both build it here, so they address the same rows. The rows opposite
// cash and bank rows leave the movement empty.
accounts::DocumentLink jobLink(const QString& company, qint64 key)
{
    return {company, JobPosting::kKind, key, accounts::movementKindText(accounts::MovementKind::CHareket)};
}

}  // namespace

// The database and the transaction are held by reference and must outlive this object; the context
// is its own copy.
JobPosting::JobPosting(Database& db, Transaction& tr, JobPostingContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

QString JobPosting::currencyOf(const RecordValues& job)
{
    // Upper-cased here once, because takeRate() compares with "EURO" exactly: a stored "euro"
    // still fills the right rate column.
    const QString currency = textJobPosting(job, "PARABIRIMI").toUpper();
    return currency.isEmpty() ? kTlJobPosting : currency;
}

// Six fixed positions. An empty part is not left out, so a job without an unloading place has a
// description that ends in "-".
QString JobPosting::description(const RecordValues& job)
{
    return QStringList{textJobPosting(job, "PLAKASI"),
                       quantityText(amount(job, "NAKLIYEMMIKTARI")),
                       textJobPosting(job, "NAKLIYEMIKTARBIRIMI"),
                       textJobPosting(job, "MALINCINSI"),
                       textJobPosting(job, "MUSTERICARIUNVAN"),
                       textJobPosting(job, "TESLIMADRESI")}
        .join(QLatin1Char('-'));
}

// Needs the rate settled in the context beforehand and leaves the cash box of the cash rows unset;
// post() does both. An amount of zero or below yields no row.
JobPostingRows JobPosting::rows(const RecordValues& job, const JobPostingSwitches& switches,
                                const JobPostingContext& context)
{
    JobPostingRows out;
    const QString cHareket = accounts::movementKindText(accounts::MovementKind::CHareket);
    const QString nakit = accounts::movementKindText(accounts::MovementKind::Nakit);
    const QDateTime today(context.today, QTime(0, 0));
    const QDateTime day = dateOf(job, "BASLAMATARIHI");
    const QString number = textJobPosting(job, "ISNO");
    const QString jobText = description(job);
    // Every row in the job's currency; a foreign one with the job's rate.
    const QString currency = currencyOf(job);
    const bool foreign = shell::DayRate::isForeign(currency);
    // A rate given for a TL job is dropped here, so it cannot reach any of the job's rows.
    const std::optional<double> rate = foreign ? context.rate : std::optional<double>{};

    // The account rows' description: the job's, or the columns parameters 27 to 29 name.
    QString partyText = jobText;
    if (switches.ownDescription) {
        QStringList named;
        // Works on a trimmed copy, padded to three entries, so the indexes 0 to 2 below are valid
        // even when fewer columns were entered.
        for (const QString& c : switches.descriptionColumns) named << c.trimmed();
        while (named.size() < 3) named << QString();
        // The columns count only when filled from the front: the first, the first two or all
        // three. With a gap, such as an empty first and a filled second, the job's own description
        // stays.
        if (!named[0].isEmpty() && named[1].isEmpty() && named[2].isEmpty())
            partyText = columnText(job, named[0]);
        else if (!named[0].isEmpty() && !named[1].isEmpty() && named[2].isEmpty())
            partyText = columnText(job, named[0]) + QLatin1Char(' ') + columnText(job, named[1]);
        else if (!named[0].isEmpty() && !named[1].isEmpty() && !named[2].isEmpty())
            partyText = columnText(job, named[0]) + QLatin1Char(' ') + columnText(job, named[1]) + QLatin1Char(' ') +
                        columnText(job, named[2]);
    }

    // The common part of the account rows. It sets neither debit nor credit: each caller adds its
    // side and then overrides what differs, so later changes to a row must come after this call.
    const auto row = [&](const QString& code, const QString& title, const QString& movement, const QString& note) {
        accounts::PostingRow p;
        p.carikod = code;
        p.cariunvan = title;
        p.evrakno = number;
        p.islemtarihi = day;
        p.vadetarihi = day;
        p.islemturu = movement;
        p.aciklama = partyText;
        p.ekaciklama = note;
        p.parabirimi = currency;
        p.dovizkuru = rate;
        p.ozelkod1 = textJobPosting(job, "NAKLIYETURU");
        p.ozelkod2 = textJobPosting(job, "OZELKOD");
        return p;
    };

    // The column names are keys and must stay letter for letter as they are, "MSUTERICARIKOD" and
    // "BENZINCICRIUNVAN" included. The job window writes the customer's code under the same
    // spelling.
    const QString sender = textJobPosting(job, "MSUTERICARIKOD");
    const QString receiver = textJobPosting(job, "ALICICARIKODU");
    const QString driver = textJobPosting(job, "SOFORCARIKOD");
    const QString driverTitle = textJobPosting(job, "SOFORCARIUNVAN");
    const QString station = textJobPosting(job, "BENZINCICARIKOD");
    const QString payer = textJobPosting(job, "ODEMEKIMEAIT");
    // `SOFORCH` governs the fee, the commission debit and the cash payment. The fuel debit, the
    // bank payment and the collected commission ask only for a driver code.
    const bool driverPosts = is(job, "SOFORCH", "E") && !driver.isEmpty();
    const double senderAmount = amount(job, "MUSTERINAKLIYETUTARI");
    const double receiverAmount = amount(job, "ALICITUTAR");
    const double fee = amount(job, "SOFORNAKLIYETUTARI");
    const double commission = amount(job, "SOFORKOMISYONTUTARI");
    const double fuel = amount(job, "BENZINTUTAR");
    const double cash = amount(job, "SOFOREVERILENAVANS");
    const double bank = amount(job, "BANKATUTAR");

    // 1, 2: what the sender and the receiver owe for the transport (the
    // sender's debit no longer once the job is invoiced: the invoice carries it).
    if ((payer == QStringLiteral("GÖNDEREN") || payer == QStringLiteral("ALICI-GÖNDEREN")) &&
        is(job, "FKESILDIMI", "H") && is(job, "MSUTERICH", "E") && senderAmount > 0 && !sender.isEmpty()) {
        // The invoice flag must be exactly "H" to get here; an empty flag posts no sender debit.
        accounts::PostingRow p =
            row(sender, textJobPosting(job, "MUSTERICARIUNVAN"), cHareket, textJobPosting(job, "ACIKLAMA"));
        p.borc = senderAmount;
        out.account << p;
    }
    // "ALICI-GÖNDEREN" passes both this test and the sender's, and each party is debited with its
    // own amount: 600 and 400 give two rows, not one of 1000. The invoice flag plays no part for
    // the receiver.
    if ((payer == QStringLiteral("ALICI") || payer == QStringLiteral("ALICI-GÖNDEREN")) && is(job, "ALICICH", "E") &&
        receiverAmount > 0 && !receiver.isEmpty()) {
        accounts::PostingRow p =
            row(receiver, textJobPosting(job, "ALICICARIUNVAN"), cHareket, textJobPosting(job, "ACIKLAMA"));
        p.borc = receiverAmount;
        out.account << p;
    }
    // 3, 4: the driver's fee and the commission kept from it.
    if (driverPosts && fee > 0) {
        // The fee is a credit and the commission a debit on the same account: a fee of 1000 and a
        // commission of 100 leave the driver 900 in credit.
        accounts::PostingRow p = row(driver, driverTitle, cHareket, QStringLiteral("NAKLİYE BEDELİ"));
        p.alacak = fee;
        out.account << p;
    }
    if (driverPosts && commission > 0) {
        accounts::PostingRow p = row(driver, driverTitle, cHareket, QStringLiteral("NAKLİYE KOMİSYON BEDELİ"));
        p.borc = commission;
        out.account << p;
    }
    // 5, 6: fuel bought at a station on the driver's behalf.
    if (fuel > 0 && !station.isEmpty()) {
        // Fuel may be bought on another day than the trip starts; without a valid fuel date the
        // job's day stands in.
        const QDateTime fuelDay = dateOf(job, "BENZINTARIHI").isValid() ? dateOf(job, "BENZINTARIHI") : day;
        accounts::PostingRow s =
            row(station, textJobPosting(job, "BENZINCICRIUNVAN"), cHareket, QStringLiteral("AKARYAKIT ALIMI"));
        // The fuel slip's number replaces the job number that row() put in, here and in the
        // driver's row.
        s.evrakno = textJobPosting(job, "BENZINFISNO");
        s.islemtarihi = fuelDay;
        s.alacak = fuel;
        out.account << s;
        // The station is credited with or without a driver. With one, the same amount is charged
        // to him: fuel of 300 gives the station 300 credit and the driver 300 debit.
        if (!driver.isEmpty()) {
            accounts::PostingRow d = row(driver, driverTitle, cHareket, QStringLiteral("AKARYAKIT ALIMI"));
            d.evrakno = textJobPosting(job, "BENZINFISNO");
            d.islemtarihi = fuelDay;
            d.borc = fuel;
            out.account << d;
        }
    }
    // The trip's expense: its supplier's credit, only with a supplier.
    const double expense = amount(job, "MASRAFTUTARI");
    const QString supplier = textJobPosting(job, "MASRAFCARIKODU");
    if (switches.expenses && expense > 0 && !supplier.isEmpty()) {
        accounts::PostingRow p =
            row(supplier, textJobPosting(job, "MASRAFCARIUNVAN"), cHareket, QStringLiteral("NAKLİYE MASRAFI"));
        // This row takes the job's own description even when the switches name other columns, and
        // its first special code is the expense's text instead of the transport kind.
        p.aciklama = jobText;
        p.alacak = expense;
        p.ozelkod1 = textJobPosting(job, "MASRAFACIKLAMA");
        out.account << p;
    }

    // 7, 9: the cash paid to the driver and the commission he paid in cash;
    // 8: the bank payment. Each with the driver's row opposite it.
    const auto cashRow = [&](double value, bool income) {
        cashbank::CashBookRow c;
        c.parabirimi = currency;
        takeRate(c, value, currency, rate);
        c.evrakno = number;
        c.islemtarihi = day;
        c.carikod = driver;
        c.cariunvan = driverTitle;
        c.islemcinsi = nakit;
        c.tutar = value;
        // The flag picks the side: 500 paid out gives `gider` 500 and `gelir` 0, 500 collected the
        // reverse. `tutar` holds the amount either way.
        c.islemturu = income ? QStringLiteral("Gelir") : QStringLiteral("Gider");
        c.aciklama = moneyDescription(job);
        c.gelir = income ? value : 0.0;
        c.gider = income ? 0.0 : value;
        c.kilit = QStringLiteral("H");
        c.kullanici = context.user;
        c.satistemsilcisi = context.fullName;
        c.degistirmetarihi = today;
        return c;
    };
    // The driver's account row for a cash or bank row. The caller names the side: money paid to
    // the driver is his debit, money collected from him his credit. The description is the job's
    // own, whatever the switches say.
    const auto opposite = [&](const QString& movement, const QString& note, double debit, double credit) {
        accounts::PostingRow p = row(driver, driverTitle, movement, note);
        p.aciklama = jobText;
        p.borc = debit;
        p.alacak = credit;
        return p;
    };
    // A cash payment of 500 leaves the cash book as "Gider" and debits the driver 500, which
    // reduces what the fee credited to him.
    if (driverPosts && cash > 0)
        out.cash << JobMoneyLeg<cashbank::CashBookRow>{cashRow(cash, false),
                                                       opposite(nakit, QStringLiteral("NAKLİYE ÖDEMESİ"), cash, 0.0)};
    if (!textJobPosting(job, "BANKAKODU").isEmpty() && bank > 0 && !driver.isEmpty()) {
        cashbank::BankBookRow b;
        b.bankakodu = textJobPosting(job, "BANKAKODU");
        b.bankaadi = textJobPosting(job, "BANKAADI");
        b.evrakno = number;
        // The source mark by which removeRows() tells this row from the bank window's own rows
        // under the same link.
        b.evrakturu = kKind;
        b.islemtarihi = day;
        b.carikod = driver;
        b.cariunvan = driverTitle;
        b.islemcinsi = nakit;
        b.tutar = bank;
        b.islemturu = QStringLiteral("Çıkış");
        b.aciklama = moneyDescription(job);
        b.giris = 0.0;
        b.cikis = bank;
        b.parabirimi = currency;
        takeRate(b, bank, currency, rate);
        b.kilit = QStringLiteral("H");
        b.kullanici = context.user;
        b.satistemsilcisi = context.fullName;
        b.degistirmetarihi = today;
        out.bank << JobMoneyLeg<cashbank::BankBookRow>{
            b, opposite(accounts::movementKindText(accounts::MovementKind::Havale), QStringLiteral("BANKADAN ÖDEME"),
                        bank, 0.0)};
    }
    // The commission handed over in cash is credited to the driver, so it offsets the commission
    // debit above: 100 debit and 100 credit leave nothing open.
    if (is(job, "KOMISYONTAHSILDURUMU", "E") && commission > 0 && !driver.isEmpty())
        out.cash << JobMoneyLeg<cashbank::CashBookRow>{
            cashRow(commission, true), opposite(nakit, QStringLiteral("NAKLİYE KOMİSYON ÖDEMESİ"), 0.0, commission)};

    // The trip's expense and its fuel in the expense register.
    const auto expenseRow = [&](double value) {
        // Columns shared by both expense rows. Company, `EVRAKKAYITNO`, `OZELKOD1` and `EVRAKTURU`
        // are the four the delete in removeRows() matches; a row lacking one of them would survive
        // the next posting.
        RecordValues e;
        e.set(QStringLiteral("SIRKETKODU"), context.company);
        // The document number here is the job's key as text, while the account rows carry the job
        // number `ISNO`.
        e.set(QStringLiteral("EVRAKNO"), QString::number(job.key));
        e.set(QStringLiteral("ODEMETURU"), QStringLiteral("NAKIT"));
        e.set(QStringLiteral("ODEMESEKLI"), QStringLiteral("ACIK"));
        e.set(QStringLiteral("PARABIRIMI"), currency);
        e.set(QStringLiteral("TUTAR"), value);
        e.set(QStringLiteral("MUSTERIFIYATI"), value);
        e.set(QStringLiteral("ARACNO"), job.values.value(QStringLiteral("ARACNO")));
        e.set(QStringLiteral("ARACPLAKASI"), textJobPosting(job, "PLAKASI"));
        e.set(QStringLiteral("ARACSAHIBIADI"), driverTitle);
        e.set(QStringLiteral("OZELKOD1"), kExpenseMark);
        e.set(QStringLiteral("EVRAKKAYITNO"), static_cast<double>(job.key));
        e.set(QStringLiteral("EVRAKTURU"), kExpenseSource);
        return e;
    };
    // The register takes the expense with or without a supplier; only the supplier's credit above
    // depends on one.
    if (switches.expenses && expense > 0) {
        RecordValues e = expenseRow(expense);
        e.set(QStringLiteral("ISLEMTARIHI"), day);
        e.set(QStringLiteral("ACIKLAMA1"), textJobPosting(job, "MASRAFACIKLAMA"));
        e.set(QStringLiteral("CARIKOD"), supplier);
        e.set(QStringLiteral("CARIUNVAN"), textJobPosting(job, "MASRAFCARIUNVAN"));
        e.set(QStringLiteral("MASRAFTURU"), QStringLiteral("NAKLİYE MASRAFI"));
        out.expenses << e;
    }
    // Likewise written without a station code. The fuel row also carries the trip's kilometres.
    if (switches.expenses && fuel > 0) {
        RecordValues e = expenseRow(fuel);
        e.set(QStringLiteral("ISLEMTARIHI"), dateOf(job, "BENZINTARIHI").isValid() ? dateOf(job, "BENZINTARIHI") : day);
        e.set(QStringLiteral("ILKKM"), amount(job, "BASLAMAKM"));
        e.set(QStringLiteral("SONKM"), amount(job, "BITISKM"));
        e.set(QStringLiteral("YAPILANKM"), amount(job, "YAPILANKM"));
        e.set(QStringLiteral("ACIKLAMA1"), moneyDescription(job));
        e.set(QStringLiteral("CARIKOD"), station);
        e.set(QStringLiteral("CARIUNVAN"), textJobPosting(job, "BENZINCICRIUNVAN"));
        e.set(QStringLiteral("MASRAFTURU"), QStringLiteral("BENZİN ALIMI"));
        out.expenses << e;
    }
    return out;
}

// Returns the accounts the deleted rows belonged to. The caller refreshes them too, so an account
// the job no longer names gets its balance corrected after the driver or the sender has been
// changed.
QList<accounts::AccountRef> JobPosting::removeRows(qint64 key)
{
    const QString& company = m_context.company;
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    QList<accounts::AccountRef> touched = ledger.removeDocument(jobLink(company, key));
    // The cash rows of the job, each with the account row opposite it.
    cashbank::CashBook cashBook(m_db, m_tr);
    const cashbank::BookLink cashLink{company, kKind, key};
    // Must run before the cash rows are deleted: the opposite account rows are linked to each cash
    // row's own key, which can be read only while that row exists.
    for (const cashbank::CashBookEntry& e : cashBook.documentRows(cashLink))
        for (const accounts::AccountRef& a : ledger.removeDocument({company, kCashKind, e.kayitno, {}}))
            addUnique(touched, a);
    cashBook.removeDocument(cashLink);
    // The bank book links by `EVRAKCINSI` "BANKA", which the bank window's
    // own rows carry as well: the job's rows are those of source "NAK".
    cashbank::BankBook bankBook(m_db, m_tr);
    for (const cashbank::BankBookEntry& e : bankBook.documentRows({company, kBankKind, key})) {
        // A bank window row may be linked to a number equal to this job's key. It carries another
        // source and must stay, together with its account row.
        if (e.row.evrakturu.trimmed() != kKind) continue;
        for (const accounts::AccountRef& a : ledger.removeDocument({company, kBankKind, e.kayitno, {}}))
            addUnique(touched, a);
        // Deleted singly by the row's own key; a delete by link would also take the rows skipped
        // above.
        bankBook.removeRecord(company, e.kayitno);
    }
    // The key is bound as a double, the form in which rows() stores it in `EVRAKKAYITNO`.
    Query::exec(
        m_db, m_tr,
        QStringLiteral("delete from masraflar where evrakkayitno = :k and sirketkodu = :s and ozelkod1 = :m and "
                       "evrakturu = :t"),
        {{QStringLiteral("k"), static_cast<double>(key)},
         {QStringLiteral("s"), shell::sqlValue(company)},
         {QStringLiteral("m"), kExpenseMark},
         {QStringLiteral("t"), kExpenseSource}});
    return touched;
}

// Everything that can refuse the job for its rate or its cash box comes before the first deletion.
// An exception on the way leaves the function before commit() is reached.
QList<accounts::CardBalance> JobPosting::post(const RecordValues& job, const JobPostingSwitches& switches)
{
    UnitOfWork unit(m_tr);
    const QString& company = m_context.company;
    // A USD or EURO job posts at its rate: the one given, else its day's.
    JobPostingContext context = m_context;
    const QString currency = currencyOf(job);
    if (shell::DayRate::isForeign(currency)) {
        // A job without a valid start date takes the rate of the context's day.
        const QDateTime day = dateOf(job, "BASLAMATARIHI");
        const shell::DayRate::Outcome taken =
            shell::DayRate(m_db, m_tr).rateFor(currency, day.isValid() ? day.date() : m_context.today, m_context.rate);
        if (!taken.refusal.isEmpty()) throw accounts::LedgerPostingError({taken.refusal});
        // Put into the local copy only, so a later post() through the same object does not inherit
        // this job's rate.
        context.rate = taken.rate;
    }
    JobPostingRows r = rows(job, switches, context);
    // A job without cash rows needs no box, so none is asked for. One box serves all its cash
    // rows, and the first row's currency speaks for the rest, since rows() gives them all the
    // job's. The choice may fall back on the box the job's present rows name, another reason for
    // it to precede removeRows().
    if (!r.cash.isEmpty()) {
        // Only into a box the company defined, asked before anything is replaced.
        const cashbank::BoxChoice box = cashbank::CashBoxes(m_db, m_tr, company)
                                            .resolve(m_context.box, kKind, job.key, r.cash.first().row.parabirimi);
        for (JobMoneyLeg<cashbank::CashBookRow>& leg : r.cash) {
            leg.row.kasakodu = box.kasakodu;
            leg.row.kasaadi = box.kasaadi;
        }
    }
    // From here on the old rows are gone; the list starts with their accounts and grows by those
    // of the new rows.
    QList<accounts::AccountRef> touched = removeRows(job.key);
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    for (const accounts::AccountRef& a : ledger.replaceDocument(jobLink(company, job.key), r.account))
        addUnique(touched, a);
    cashbank::CashBook cashBook(m_db, m_tr);
    for (const JobMoneyLeg<cashbank::CashBookRow>& leg : r.cash) {
        // The new cash row's key is what links the opposite row, not the job's key: for job 57 and
        // cash row 210 the account row is linked to "KASA" and 210. removeRows() follows the same
        // path back.
        const qint64 cashKey = cashBook.insertRow({company, kKind, job.key}, leg.row);
        ledger.insertRow({company, kCashKind, cashKey, {}}, leg.opposite);
        addUnique(touched, {company, leg.opposite.carikod});
    }
    cashbank::BankBook bankBook(m_db, m_tr);
    for (const JobMoneyLeg<cashbank::BankBookRow>& leg : r.bank) {
        // Same two-step link as for cash, but the bank book files the row under "BANKA" with the
        // job's key.
        const qint64 bankKey = bankBook.insertRow({company, kBankKind, job.key}, leg.row);
        ledger.insertRow({company, kBankKind, bankKey, {}}, leg.opposite);
        addUnique(touched, {company, leg.opposite.carikod});
    }
    // These rows add nothing to the accounts to refresh: the supplier's and the station's balances
    // move through the account rows already written.
    for (const RecordValues& e : r.expenses)
        expenseRecords().insert(m_db, m_tr, m_db.genId(m_tr, QStringLiteral("AUTOINCMASRAFLAR")), e);
    // The totals are summed from the table, not from this record, so the job's quantity counts
    // only if its row is already stored when post() is called.
    recomputeTonnage(job);
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    // Comes after the last insert, so each balance is worked out from the finished set of rows.
    for (const accounts::AccountRef& a : touched) out << balance.bakiye_hesabi(accounts::BalanceRequest(a));
    unit.commit();
    return out;
}

QList<accounts::CardBalance> JobPosting::remove(const RecordValues& job)
{
    UnitOfWork unit(m_tr);
    const QList<accounts::AccountRef> touched = removeRows(job.key);
    // The job's quantity leaves the totals only if its row is already gone from `nakliye`; the
    // record passed in merely names the cargo.
    recomputeTonnage(job);
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    for (const accounts::AccountRef& a : touched) out << balance.bakiye_hesabi(accounts::BalanceRequest(a));
    unit.commit();
    return out;
}

// Sums afresh instead of adding differences, so repeating it changes nothing. Jobs of 30 and 20
// into the depot and 15 out of it give the depot row 50 entered, 15 dispatched and 35 remaining; a
// voyage row with `girentonaj` 80 gets 50 out and 30 remaining.
void JobPosting::recomputeTonnage(const RecordValues& job)
{
    const QString goods = textJobPosting(job, "MALINKODU");
    const QString depot = textJobPosting(job, "DEPOADI");
    const QString ship = textJobPosting(job, "GEMIADI");
    const QString voyage = textJobPosting(job, "GEMISEFERNO");
    if (goods.isEmpty() || depot.isEmpty() || ship.isEmpty() || voyage.isEmpty()) return;
    const QVariant company = shell::sqlValue(m_context.company);
    const auto total = [&](const QString& kind) {
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select sum(nakliyemmiktari) from nakliye where sirketkodu = :s and malinkodu = :g "
                           "and depoadi = :d and gemiadi = :n and gemiseferno = :v and nakliyeturu = :k"));
        q.bind(QStringLiteral("s"), company);
        q.bind(QStringLiteral("g"), shell::sqlValue(goods));
        q.bind(QStringLiteral("d"), shell::sqlValue(depot));
        q.bind(QStringLiteral("n"), shell::sqlValue(ship));
        q.bind(QStringLiteral("v"), shell::sqlValue(voyage));
        q.bind(QStringLiteral("k"), kind);
        q.execute();
        // Without a matching job the sum is null, which reads as 0.
        return q.next() ? q.value(0).toDouble() : 0.0;
    };
    const double entered = total(kShipToDepot);
    const double dispatched = total(kDepotDispatch);
    // The first depot row and the first voyage row of the cargo take the totals.
    Query::exec(m_db, m_tr,
                QStringLiteral("update depobilgisi set girentonaj = :e, cikantonaj = :x, kalantonaj = :r where kayitno "
                               "= (select min(kayitno) from depobilgisi where sirketkodu = :s and malinkodu = :g and "
                               "depoadi = :d and gemiadi = :n and seferno = :v)"),
                {{QStringLiteral("e"), entered},
                 {QStringLiteral("x"), dispatched},
                 {QStringLiteral("r"), entered - dispatched},
                 {QStringLiteral("s"), company},
                 {QStringLiteral("g"), shell::sqlValue(goods)},
                 {QStringLiteral("d"), shell::sqlValue(depot)},
                 {QStringLiteral("n"), shell::sqlValue(ship)},
                 {QStringLiteral("v"), shell::sqlValue(voyage)}});
    // `min(kayitno)` is null when nothing matches, and then no row is updated; the depot update
    // above behaves the same. An empty `girentonaj` counts as 0 in the difference.
    Query::exec(m_db, m_tr,
                QStringLiteral("update gemibilgisi set cikantonaj = :e, kalantonaj = coalesce(girentonaj, 0) - :e2 "
                               "where kayitno = (select min(kayitno) from gemibilgisi where sirketkodu = :s and "
                               "malinkodu = :g and gemiadi = :n and seferno = :v)"),
                {{QStringLiteral("e"), entered},
                 {QStringLiteral("e2"), entered},
                 {QStringLiteral("s"), company},
                 {QStringLiteral("g"), shell::sqlValue(goods)},
                 {QStringLiteral("n"), shell::sqlValue(ship)},
                 {QStringLiteral("v"), shell::sqlValue(voyage)}});
}

}  // namespace nor::transport
