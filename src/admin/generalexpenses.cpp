/*
 * Keeps one company's expense rows in GMASRAFLAR and carries them into the account ledger and the
 * cash book. Saving first settles the day's rate, then writes the row and replaces its ledger rows
 * in one unit of work; removing undoes both the same way. A selection still marked KARSIHESAP 'H'
 * can be summed into one cash row, after which its rows turn to 'T' and are not summed again.
 * Equivalents in TL, USD and EURO are optional throughout: an empty one means that a rate is
 * missing, which is different from an amount of 0.
 */
#include "generalexpenses.h"

#include "cashbook.h"
#include "database.h"
#include "dayrate.h"
#include "decimal.h"
#include "displayformat.h"
#include "documentsums.h"
#include "ledgerposting.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::admin {

using shell::sqlValue;

const QString ExpenseSettings::kWindowKey = QStringLiteral("genel masraf");
// Part of the link, with the company, the document kind and the row's key, by which post() and
// remove() address the same ledger rows. Both must build it from the same values.
const QString GeneralExpenses::kMovementKind = QStringLiteral("C.Hareket");
const QString GeneralExpenses::kDocumentKind = QStringLiteral("MSRF");
const QString GeneralExpenses::kBulkQuestion =
    QStringLiteral("Secili Kayıtların Toplam Tutarını Kasaya İşlemek İstiyor musunuz ? ");
const QString GeneralExpenses::kUnknownCurrency = QStringLiteral("Kasa Para Birimi TL, USD ya da EURO Olmalıdır.");
const QString GeneralExpenses::kNothingChosen = QStringLiteral("Listeden Masraf Seçiniz.");
const QString GeneralExpenses::kCashNotice = QStringLiteral(
    "Bu Kaydın Tutarı Toplu İşlem ile Kasa Modülüne İşlenmiş. Eğer Tutarı Değiştirirseniz Kasa Modülünden Manuel "
    "düzeltme yapmanızı Öneririz.");
const QString GeneralExpenses::kNoRate = shell::DocumentSums::kNoRate;

// The two arg() calls fill %1 and then %2, so the count must come first: 3 and "USD" give "3
// tanesinin USD karşılığı yok".
QString GeneralExpenses::unratedRows(int count, const QString& currency)
{
    return QStringLiteral(
               "Seçilen masraflardan %1 tanesinin %2 karşılığı yok (kur yok). Önce o masrafların kurunu girip "
               "kaydediniz.")
        .arg(count)
        .arg(currency);
}

namespace {

// Width given to sqlValue for CARIUNVAN in save(). records() states the same 60 for that column,
// so the two change together.
constexpr int kTitleWidth = 60;
/// The cash row's kind (`EVRAKTURU`), as a row entered in the cash window.
const QString kCashKind = QStringLiteral("KASA");

/// Money to the kuruş, rounded as the cash row's voucher rounds it.
double twoDecimals(double v)
{
    return roundHalfAway(v, 2);
}

/// An amount at a rate; none without a rate (0): never valued at 0 or at 1.
std::optional<double> divided(std::optional<double> amount, double rate)
{
    // The comparison is negated on purpose: NaN > 0.0 is false, so NaN is refused along with 0 and
    // negative rates.
    if (!amount || !(rate > 0.0)) return std::nullopt;
    // The rate is TL per unit of the foreign currency: 3400 TL at 34 gives 100.
    return *amount / rate;
}

// The counterpart of divided(), with the rate as the first argument. Both arguments are doubles,
// so a swapped call compiles but tests the amount instead of the rate: an expense of 0 would then
// have no value, and a missing rate would yield 0.
std::optional<double> times(double rate, double amount)
{
    if (!(rate > 0.0)) return std::nullopt;
    return rate * amount;
}

std::optional<double> optionalNumber(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// The reverse of optionalNumber(): an empty value becomes a null variant that still carries the
// type double, so the column gets NULL and reads back as empty.
QVariant optionalValue(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

/// A stored row's equivalent that needs a rate the row does not keep has no
/// value: older rows hold 0 there, which is not what the amount is worth.
void dropUnrated(ExpenseRow& r)
{
    const QString currency = r.PARABIRIMI.trimmed().toUpper();
    const bool foreign = currency == QLatin1String("USD") || currency == QLatin1String("EURO");
    // For a currency other than USD or EURO this holds the USD rate, but it is read only together
    // with the foreign test below.
    const double own = currency == QLatin1String("EURO") ? r.EUROKURU : r.USDKURU;
    // Both other equivalents are reached through TL, so without its own rate a foreign row loses
    // TL and the other currency at once. A EURO row of 50 with EUROKURU 0 keeps EUROTUTARI and
    // loses TLTUTARI and USDTUTARI.
    if (foreign && !(own > 0.0)) {
        r.TLTUTARI.reset();
        if (currency != QLatin1String("USD")) r.USDTUTARI.reset();
        if (currency != QLatin1String("EURO")) r.EUROTUTARI.reset();
        return;
    }
    // TL is known here, so an equivalent falls only when the rate of its own column is missing. A
    // USD row of 100 at 34 with EUROKURU 0 keeps its 3400 TL and loses only EUROTUTARI.
    if (currency != QLatin1String("USD") && !(r.USDKURU > 0.0)) r.USDTUTARI.reset();
    if (currency != QLatin1String("EURO") && !(r.EUROKURU > 0.0)) r.EUROTUTARI.reset();
}

// The order is a contract: readRow() reads these 26 columns by position, 0 to 25, and the insert
// in save() lists its placeholders in the same order. A column added or moved here has to be added
// or moved in both.
QString columnsList()
{
    return QStringLiteral(
        "KAYITNO, SIRKETKODU, MASRAFTURU, MASRAFACIKLAMA, KAYITMODULU, EVRAKKAYITNO, MASRAFTUTARI, PARABIRIMI, "
        "ISLEMTARIHI, ODEMETURU, CHISLENSINMI, FATVARMI, FATURANO, KULLANICI, KAYITTARIHI, DEGISTIRMETARIHI, KILIT, "
        "CARIKOD, CARIUNVAN, KARSIHESAP, POZISYONNO, TLTUTARI, USDTUTARI, EUROTUTARI, USDKURU, EUROKURU");
}

// Expects a query that selects columnsList() and stands on a row. Every read of an expense in this
// class passes through here, so the list, a single row and the cash posting agree on which
// equivalents exist.
ExpenseRow readRow(const Query& q)
{
    ExpenseRow r;
    r.KAYITNO = q.value(0).toLongLong();
    r.SIRKETKODU = q.value(1).toString();
    r.MASRAFTURU = q.value(2).toString();
    r.MASRAFACIKLAMA = q.value(3).toString();
    r.KAYITMODULU = q.value(4).toString();
    r.EVRAKKAYITNO = q.value(5).toString();
    r.MASRAFTUTARI = q.value(6).toDouble();
    r.PARABIRIMI = q.value(7).toString();
    r.ISLEMTARIHI = q.value(8).toDate();
    r.ODEMETURU = q.value(9).toString();
    r.CHISLENSINMI = q.value(10).toString();
    r.FATVARMI = q.value(11).toString();
    r.FATURANO = q.value(12).toString();
    r.KULLANICI = q.value(13).toString();
    r.KAYITTARIHI = q.value(14).toDate();
    r.DEGISTIRMETARIHI = q.value(15).toDate();
    r.KILIT = q.value(16).toString();
    r.CARIKOD = q.value(17).toString();
    r.CARIUNVAN = q.value(18).toString();
    r.KARSIHESAP = q.value(19).toString();
    r.POZISYONNO = q.value(20).toString();
    r.TLTUTARI = optionalNumber(q.value(21));
    r.USDTUTARI = optionalNumber(q.value(22));
    r.EUROTUTARI = optionalNumber(q.value(23));
    // A NULL rate reads as 0, the value that dropUnrated() and the conversions treat as no rate.
    r.USDKURU = q.value(24).toDouble();
    r.EUROKURU = q.value(25).toDouble();
    // Has to come last, since it judges the equivalents by the currency and rates read above. It
    // changes the row in memory only.
    dropUnrated(r);
    return r;
}

// An invalid date becomes a null variant, so the column is stored as NULL.
QVariant dateValueExpenses(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Gives "12,15" for the keys 12 and 15. An empty list would give "in ()", which is not valid SQL,
// so both callers test for an empty list first.
QString keyList(const QList<qint64>& keys)
{
    // Keys are numbers, so they can stand in the statement as text.
    QStringList parts;
    for (qint64 k : keys) parts << QString::number(k);
    return parts.join(QLatin1Char(','));
}

}  // namespace

ExpenseSettings ExpenseSettings::fromValues(const QStringList& values)
{
    // Positions count from 1, so at(1) is values[0]. QStringList::value() returns an empty string
    // beyond the end, so a short or empty list falls back to the defaults below instead of
    // failing.
    const auto at = [&values](int position) { return values.value(position - 1).trimmed(); };
    ExpenseSettings s;
    if (!at(1).isEmpty()) s.parabirimi = at(1);
    s.odemeturu = at(2).isEmpty() ? QStringLiteral("ACIK") : at(2);
    // Only an explicit 'H' turns this off, so a missing value means true. The 'E' flags below work
    // the other way round: a missing value means false.
    s.maximised = at(3) != QLatin1String("H");
    s.masrafturu = at(4);
    s.positionRequired = at(6) == QLatin1String("E");
    s.chislensinmi = at(7);
    s.karsihesap = at(8);
    s.kayitmodulu = at(9);
    s.descriptionRequired = at(10) == QLatin1String("E");
    s.cashAccountCode = at(11);
    s.cashAccountTitle = at(12);
    s.todayOnly = at(13) == QLatin1String("E");
    return s;
}

// The two-argument arg() fills %1 and %2 together, then the next calls fill %3 with the number of
// selected keys and %4 with the cash row's key. The currency is passed in because the result does
// not supply it here.
QString ExpenseCashResult::message(const QString& currency) const
{
    return QStringLiteral("Toplam %1 %2 Tutarındaki %3 Adet Masraf Kasaya %4 Kayıt Numarası ile Başarı ile İşlendi.")
        .arg(displayformat::formatNumber(total, QStringLiteral("#,##0.00")), currency)
        .arg(selected)
        .arg(kasaKey);
}

GeneralExpenses::GeneralExpenses(Database& db, Transaction& tr, QString company, QString user)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_user(std::move(user))
{}

// TL is the pivot: a foreign amount is first valued in TL by its own rate, then divided by the
// other rate. 100 EURO at 36 with USD at 34 gives 3600 TL and 105.88 USD. If the first rate is
// missing, the empty TL value passes through divided() and leaves the other equivalent empty too.
void GeneralExpenses::convert(ExpenseRow& row)
{
    const QString currency = row.PARABIRIMI.trimmed();
    if (currency == QLatin1String("TL")) {
        row.TLTUTARI = row.MASRAFTUTARI;
        row.USDTUTARI = divided(row.TLTUTARI, row.USDKURU);
        row.EUROTUTARI = divided(row.TLTUTARI, row.EUROKURU);
    } else if (currency == QLatin1String("USD")) {
        row.USDTUTARI = row.MASRAFTUTARI;
        row.TLTUTARI = times(row.USDKURU, row.MASRAFTUTARI);
        row.EUROTUTARI = divided(row.TLTUTARI, row.EUROKURU);
    } else if (currency == QLatin1String("EURO")) {
        row.EUROTUTARI = row.MASRAFTUTARI;
        row.TLTUTARI = times(row.EUROKURU, row.MASRAFTUTARI);
        row.USDTUTARI = divided(row.TLTUTARI, row.USDKURU);
    } else {
        // Another currency has no rule here, so its equivalents stay as they were.
        return;
    }
    // Rounding waits until all three values are known, so that the divisions above work from the
    // unrounded TL value. Empty values stay empty.
    for (std::optional<double>* v : {&row.USDTUTARI, &row.EUROTUTARI, &row.TLTUTARI})
        if (*v) *v = twoDecimals(**v);
}

// A value of 0 is formatted as a number; only an empty one shows the text for a missing rate.
QString GeneralExpenses::equivalentText(const std::optional<double>& value, const QString& pattern)
{
    return value ? displayformat::formatNumber(*value, pattern) : kNoRate;
}

// Builds the row in memory from the window's settings. An empty setting leaves the field's own
// default, except for the currency, which falls back to TL. Nothing is stored until save().
ExpenseRow GeneralExpenses::newRow(const ExpenseSettings& s, double usdRate, double euroRate) const
{
    ExpenseRow r;
    r.SIRKETKODU = m_company;
    r.KAYITTARIHI = r.ISLEMTARIHI = QDate::currentDate();
    r.ODEMETURU = s.odemeturu;
    r.PARABIRIMI = s.parabirimi.isEmpty() ? QStringLiteral("TL") : s.parabirimi;
    if (!s.masrafturu.isEmpty()) r.MASRAFTURU = s.masrafturu;
    if (!s.kayitmodulu.isEmpty()) r.KAYITMODULU = s.kayitmodulu;
    if (!s.chislensinmi.isEmpty()) r.CHISLENSINMI = s.chislensinmi;
    if (!s.karsihesap.isEmpty()) r.KARSIHESAP = s.karsihesap;
    // The login's stand-in 1 of a day without rates is no rate.
    r.USDKURU = shell::DayRate::isGiven(usdRate) ? usdRate : 0.0;
    r.EUROKURU = shell::DayRate::isGiven(euroRate) ? euroRate : 0.0;
    return r;
}

// Settles the rate of a foreign row by its transaction date and changes the row in place. A
// refusal comes back with the name of the rate field concerned; an empty result means that the
// save may go on.
std::optional<ExpenseProblem> GeneralExpenses::takeDayRate(ExpenseRow& row)
{
    const QString currency = row.PARABIRIMI.trimmed().toUpper();
    // A TL row needs no rate for its own value, so it passes with the equivalents the caller gave
    // it.
    if (!shell::DayRate::isForeign(currency)) return std::nullopt;
    const bool euro = currency == QLatin1String("EURO");
    // A reference into the row, so that the assignment below stores the new rate in the right
    // field.
    double& rate = euro ? row.EUROKURU : row.USDKURU;
    const shell::DayRate::Outcome taken = shell::DayRate(m_db, m_tr).rateFor(currency, row.ISLEMTARIHI, rate);
    if (!taken.refusal.isEmpty())
        return ExpenseProblem{taken.refusal, euro ? QStringLiteral("EUROKURU") : QStringLiteral("USDKURU")};
    // The TL value follows the rate it is stored with.
    if (taken.rate && *taken.rate != rate) {
        // The rate must be set before convert(), which reads it from the row.
        rate = *taken.rate;
        convert(row);
    } else if (!row.TLTUTARI || (*row.TLTUTARI == 0.0 && row.MASRAFTUTARI != 0.0)) {
        // With an unchanged rate, the equivalents are worked out only if TL is empty, or 0 for an
        // amount that is not: 100 USD at 34 with TLTUTARI 0 becomes 3400. Any other TL value is
        // kept, so a caller that changes MASRAFTUTARI has to run convert() itself.
        convert(row);
    }
    return std::nullopt;
}

// Returns the first problem found, with the field it belongs to. save() does not call this, so the
// caller has to ask before saving. The last check uses the same three conditions under which
// post() writes a ledger row; change them together.
std::optional<ExpenseProblem> GeneralExpenses::problem(const ExpenseRow& row, bool isNew, const ExpenseSettings& s)
{
    if (!row.ISLEMTARIHI.isValid()) return ExpenseProblem{QStringLiteral("İşlem Tarihi Boş Olamaz"), "ISLEMTARIHI"};
    if (row.MASRAFTURU.trimmed().isEmpty())
        return ExpenseProblem{QStringLiteral("Masraf Türü Boş Olamaz."), QStringLiteral("MASRAFTURU")};
    if (row.PARABIRIMI.trimmed().isEmpty())
        return ExpenseProblem{QStringLiteral("Para Birimi Boş Olamaz."), QStringLiteral("PARABIRIMI")};
    // The two requirements from the settings hold for new rows only, so an existing row without a
    // position or description can still be edited.
    if (isNew && s.positionRequired && row.POZISYONNO.trimmed().isEmpty())
        return ExpenseProblem{QStringLiteral("Pozisyon No Boş Olamaz."), QStringLiteral("POZISYONNO")};
    if (isNew && s.descriptionRequired && row.MASRAFACIKLAMA.trimmed().isEmpty())
        return ExpenseProblem{QStringLiteral("Acıklama Boş Olamaz."), QStringLiteral("MASRAFACIKLAMA")};
    // A row posted to the account ledger needs the account it goes to.
    if (row.CHISLENSINMI == QLatin1String("E") && row.FATVARMI == QLatin1String("H") && row.MASRAFTUTARI > 0 &&
        row.CARIKOD.trimmed().isEmpty())
        return ExpenseProblem{QStringLiteral("Cari Hesaba İşlenecek Masrafın Carikodu Boş Olamaz."),
                              QStringLiteral("CARIKOD")};
    return std::nullopt;
}

// Inserts when KAYITNO is 0 and updates otherwise, then returns the key. The row is changed in
// place: it receives its rate, equivalents, key, company and dates.
qint64 GeneralExpenses::save(ExpenseRow& row)
{
    // Comes before the unit of work, so a refused rate throws before a key is drawn or anything is
    // written.
    if (const std::optional<ExpenseProblem> refused = takeDayRate(row)) throw ExpenseRefusal(*refused);
    UnitOfWork unit(m_tr);
    // Must be remembered here, because the key assigned below would make the row look like an
    // existing one.
    const bool isNew = row.KAYITNO == 0;
    if (isNew) {
        // The key is drawn before the insert because post() needs it to link the ledger rows to
        // this expense.
        row.KAYITNO = m_db.genId(m_tr, QStringLiteral("AUTOINCGMASRAFLAR"));
        row.SIRKETKODU = m_company;
        if (row.KULLANICI.isEmpty()) row.KULLANICI = m_user;
        if (!row.KAYITTARIHI.isValid()) row.KAYITTARIHI = QDate::currentDate();
    } else {
        row.DEGISTIRMETARIHI = QDate::currentDate();
    }
    // Both statements use the same 26 placeholder names, so one set of binds serves either. In the
    // update, :k and :s only select the row, so neither its key nor its company can change.
    const QString sql =
        isNew ? QStringLiteral(
                    "insert into GMASRAFLAR (%1) values (:k, :s, :tur, :acik, :modul, :ekno, :tutar, :pb, "
                    ":tarih, :odeme, :ch, :fat, :fatno, :kul, :ktarih, :dtarih, :kilit, :ck, :cu, :kh, "
                    ":poz, :tl, :usd, :euro, :ukur, :ekur)")
                    .arg(columnsList())
              : QStringLiteral(
                    "update GMASRAFLAR set MASRAFTURU = :tur, MASRAFACIKLAMA = :acik, KAYITMODULU = :modul, "
                    "EVRAKKAYITNO = :ekno, MASRAFTUTARI = :tutar, PARABIRIMI = :pb, ISLEMTARIHI = :tarih, ODEMETURU = "
                    ":odeme, CHISLENSINMI = :ch, FATVARMI = :fat, FATURANO = :fatno, KULLANICI = :kul, KAYITTARIHI = "
                    ":ktarih, DEGISTIRMETARIHI = :dtarih, KILIT = :kilit, CARIKOD = :ck, CARIUNVAN = :cu, KARSIHESAP "
                    "= :kh, POZISYONNO = :poz, TLTUTARI = :tl, USDTUTARI = :usd, EUROTUTARI = :euro, USDKURU = :ukur, "
                    "EUROKURU = :ekur where KAYITNO = :k and SIRKETKODU = :s");
    Query q(m_db, m_tr);
    q.prepare(sql);
    q.bind(QStringLiteral("k"), row.KAYITNO);
    q.bind(QStringLiteral("s"), m_company);
    // The widths given to sqlValue match the ones records() states for the same columns. Keep them
    // in step when a column changes.
    q.bind(QStringLiteral("tur"), sqlValue(row.MASRAFTURU, 50));
    q.bind(QStringLiteral("acik"), sqlValue(row.MASRAFACIKLAMA, 100));
    q.bind(QStringLiteral("modul"), sqlValue(row.KAYITMODULU, 10));
    q.bind(QStringLiteral("ekno"), sqlValue(row.EVRAKKAYITNO, 10));
    q.bind(QStringLiteral("tutar"), row.MASRAFTUTARI);
    q.bind(QStringLiteral("pb"), sqlValue(row.PARABIRIMI, 5));
    q.bind(QStringLiteral("tarih"), dateValueExpenses(row.ISLEMTARIHI));
    q.bind(QStringLiteral("odeme"), sqlValue(row.ODEMETURU, 10));
    q.bind(QStringLiteral("ch"), sqlValue(row.CHISLENSINMI, 1));
    q.bind(QStringLiteral("fat"), sqlValue(row.FATVARMI, 1));
    q.bind(QStringLiteral("fatno"), sqlValue(row.FATURANO, 15));
    q.bind(QStringLiteral("kul"), sqlValue(row.KULLANICI, 10));
    q.bind(QStringLiteral("ktarih"), dateValueExpenses(row.KAYITTARIHI));
    q.bind(QStringLiteral("dtarih"), dateValueExpenses(row.DEGISTIRMETARIHI));
    q.bind(QStringLiteral("kilit"), sqlValue(row.KILIT, 1));
    q.bind(QStringLiteral("ck"), sqlValue(row.CARIKOD, 10));
    q.bind(QStringLiteral("cu"), sqlValue(row.CARIUNVAN, kTitleWidth));
    q.bind(QStringLiteral("kh"), sqlValue(row.KARSIHESAP, 1));
    q.bind(QStringLiteral("poz"), sqlValue(row.POZISYONNO, 25));
    // An equivalent without a rate is stored as NULL, while the missing rate itself is stored as 0
    // below.
    q.bind(QStringLiteral("tl"), optionalValue(row.TLTUTARI));
    q.bind(QStringLiteral("usd"), optionalValue(row.USDTUTARI));
    q.bind(QStringLiteral("euro"), optionalValue(row.EUROTUTARI));
    q.bind(QStringLiteral("ukur"), row.USDKURU);
    q.bind(QStringLiteral("ekur"), row.EUROKURU);
    q.execute();
    // Runs inside the same unit of work, so the expense and its ledger rows are committed together
    // or not at all.
    post(row);
    unit.commit();
    return row.KAYITNO;
}

// Produces at most one ledger row: for an expense without an invoice (FATVARMI 'H'), marked for
// the account ledger (CHISLENSINMI 'E') and above 0. It reads the key from the row, so it has to
// run after save() has assigned one.
void GeneralExpenses::post(const ExpenseRow& row)
{
    const accounts::DocumentLink link{m_company, kDocumentKind, row.KAYITNO, kMovementKind};
    QList<accounts::PostingRow> rows;
    if (row.FATVARMI == QLatin1String("H") && row.CHISLENSINMI == QLatin1String("E") && row.MASRAFTUTARI > 0) {
        accounts::PostingRow p;
        p.carikod = row.CARIKOD.trimmed();
        p.cariunvan = row.CARIUNVAN;
        p.evrakno = row.POZISYONNO;
        p.islemtarihi = QDateTime(row.ISLEMTARIHI, QTime(0, 0));
        p.islemturu = kMovementKind;
        // The credit is the amount in the expense's own currency, named in the next field, not its
        // TL equivalent.
        p.alacak = row.MASRAFTUTARI;
        p.parabirimi = row.PARABIRIMI;
        p.aciklama = row.MASRAFACIKLAMA;
        p.ekaciklama = row.MASRAFTURU;
        p.vadetarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
        rows << p;
    }
    // Called even when the list is empty. Skipping it would leave the ledger row of an earlier
    // save in place after, say, CHISLENSINMI was changed from 'E' to 'H'.
    accounts::LedgerPosting(m_db, m_tr, accounts::PostingContext{m_user}).replaceDocument(link, rows);
}

void GeneralExpenses::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    // Uses the same four link values as post(), so it addresses the rows written there. It shares
    // the unit of work with the delete, so neither takes effect without the other.
    accounts::LedgerPosting(m_db, m_tr, accounts::PostingContext{m_user})
        .removeDocument({m_company, kDocumentKind, key, kMovementKind});
    Query::exec(m_db, m_tr, QStringLiteral("delete from GMASRAFLAR where KAYITNO = :k and SIRKETKODU = :s"),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), m_company}});
    unit.commit();
}

std::optional<ExpenseRow> GeneralExpenses::copyOf(qint64 key) const
{
    std::optional<ExpenseRow> r = row(key);
    if (!r) return r;
    // Key 0 makes save() insert the copy as a new row instead of overwriting its source.
    r->KAYITNO = 0;
    // The source may already be in the cash book ('T'). The copy is not, and 'H' lets postToCash()
    // pick it up.
    r->KARSIHESAP = QStringLiteral("H");
    return r;
}

// The company is part of the condition, so a key that belongs to another company gives an empty
// result, just like an unknown key.
std::optional<ExpenseRow> GeneralExpenses::row(qint64 key) const
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select %1 from GMASRAFLAR where KAYITNO = :k and SIRKETKODU = :s").arg(columnsList()));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), m_company);
    q.execute();
    if (!q.next()) return std::nullopt;
    return readRow(q);
}

// Builds the statement and its parameters without running it. The filters add up with "and"; the
// user and day are bound, while the keys are written into the text.
columns::ListStatement GeneralExpenses::listStatement(const ExpenseFilter& f) const
{
    columns::ListStatement out;
    out.sql = QStringLiteral("select %1 from GMASRAFLAR where SIRKETKODU = :s").arg(columnsList());
    out.params.insert(QStringLiteral("s"), m_company);
    if (f.ownUser) {
        out.sql += QStringLiteral(" and KULLANICI = :kul");
        out.params.insert(QStringLiteral("kul"), *f.ownUser);
    }
    if (f.onlyDay) {
        out.sql += QStringLiteral(" and ISLEMTARIHI = :gun");
        out.params.insert(QStringLiteral("gun"), *f.onlyDay);
    }
    // Chosen keys come in ascending order; without a choice the highest key comes first.
    if (!f.keys.isEmpty())
        out.sql += QStringLiteral(" and KAYITNO in (%1) order by KAYITNO").arg(keyList(f.keys));
    else
        out.sql += QStringLiteral(" order by KAYITNO desc");
    return out;
}

// Runs the statement of listStatement(), so the rows here and those of a caller that runs the
// statement itself follow the same filter and order.
QList<ExpenseRow> GeneralExpenses::list(const ExpenseFilter& f) const
{
    const columns::ListStatement statement = listStatement(f);
    Query q(m_db, m_tr);
    q.prepare(statement.sql);
    q.bindAll(statement.params);
    q.execute();
    QList<ExpenseRow> out;
    while (q.next()) out << readRow(q);
    return out;
}

// Sums the chosen expenses into one cash row and marks them as posted. An empty selection, an
// unknown currency, a missing rate or a posting error of the cash book comes back as a refusal;
// other exceptions pass on to the caller.
ExpenseCashResult GeneralExpenses::postToCash(const QList<qint64>& keys, const QString& currencyText, const QDate& day,
                                              const cashbank::BoxChoice& box, const ExpenseSettings& s)
{
    ExpenseCashResult result;
    if (keys.isEmpty()) {
        result.refusal = kNothingChosen;
        return result;
    }
    const QString currency = currencyText.trimmed().isEmpty() ? QStringLiteral("TL") : currencyText.trimmed();
    // Stays empty for a currency other than TL, USD or EURO, which is what refuses the posting
    // below.
    QString totalColumn;
    if (currency == QLatin1String("TL"))
        totalColumn = QStringLiteral("TLTUTARI");
    else if (currency == QLatin1String("USD"))
        totalColumn = QStringLiteral("USDTUTARI");
    else if (currency == QLatin1String("EURO"))
        totalColumn = QStringLiteral("EUROTUTARI");
    if (totalColumn.isEmpty()) {
        result.refusal = kUnknownCurrency;
        return result;
    }
    // Counts the keys asked for, while marked counts the rows found still at 'H'. With 5 keys of
    // which 2 were posted before, selected is 5 and marked is 3.
    result.selected = static_cast<int>(keys.size());
    // Shared by the select and the closing update, so that both name the same rows. The test for
    // 'H' leaves out expenses already posted, which would otherwise reach the cash book twice.
    const QString condition =
        QStringLiteral(" where SIRKETKODU = :s and KARSIHESAP = 'H' and KAYITNO in (%1)").arg(keyList(keys));
    const QVariantHash company{{QStringLiteral("s"), m_company}};

    try {
        UnitOfWork unit(m_tr);
        // The rows are read as the window shows them, so that a row without
        // a value in the chosen currency (its rate missing) is seen and the
        // posting refused, never counted at 0.
        std::optional<double> tl = 0.0, usd = 0.0, euro = 0.0;
        double amount = 0.0;
        int unrated = 0;
        {
            // The inner block ends the query's life before the cash row is inserted and the
            // expenses are updated.
            Query q(m_db, m_tr);
            q.prepare(QStringLiteral("select %1 from GMASRAFLAR").arg(columnsList()) + condition);
            q.bindAll(company);
            q.execute();
            // One empty addend empties the sum for good: 100, then no value, then 50 ends as no
            // value rather than as 150, which would pass for a full total.
            const auto add = [](std::optional<double>& sum, const std::optional<double>& v) {
                sum = sum && v ? std::optional<double>(*sum + *v) : std::nullopt;
            };
            while (q.next()) {
                const ExpenseRow r = readRow(q);
                ++result.marked;
                const std::optional<double>& chosen = currency == QLatin1String("TL")    ? r.TLTUTARI
                                                      : currency == QLatin1String("USD") ? r.USDTUTARI
                                                                                         : r.EUROTUTARI;
                // TL is required whatever the chosen currency, as the cash row carries a TL value
                // as well. An equivalent in a currency that was not chosen may be missing; it only
                // empties that side total.
                if (!chosen || !r.TLTUTARI) {
                    ++unrated;
                    // Goes on counting instead of stopping at the first one, so that the refusal
                    // names the full number of rows to correct.
                    continue;
                }
                amount += *chosen;
                add(tl, r.TLTUTARI);
                add(usd, r.USDTUTARI);
                add(euro, r.EUROTUTARI);
            }
        }
        // Returns before anything is written and without a commit. The fresh result carries the
        // message and none of the counts gathered so far.
        if (unrated > 0) return ExpenseCashResult{unratedRows(unrated, currency)};
        // Rounded once, after adding, which also removes the residue of binary fractions: 0.1 +
        // 0.2 is held as 0.30000000000000004 and becomes 0.30.
        result.total = twoDecimals(amount);

        // One expense row of the chosen box, a row no document owns.
        cashbank::CashBookRow cash;
        cash.kasaadi = box.kasaadi;
        cash.kasakodu = box.kasakodu;
        cash.parabirimi = currency;
        cash.carikod = s.cashAccountCode;
        cash.cariunvan = s.cashAccountTitle;
        cash.islemcinsi = QStringLiteral("Nakit");
        // An invalid day falls back to today; the time is midnight either way.
        cash.islemtarihi = QDateTime(day.isValid() ? day : QDate::currentDate(), QTime(0, 0));
        cash.tutar = result.total;
        const auto rounded = [](const std::optional<double>& v) {
            return v ? std::optional<double>(twoDecimals(*v)) : std::nullopt;
        };
        // A side total that lost its value stays empty in the cash row instead of turning into 0.
        cash.tltutari = rounded(tl);
        cash.dolartutari = rounded(usd);
        cash.eurotutari = rounded(euro);
        cash.islemturu = QStringLiteral("Gider");
        cash.ozelkod1 = QStringLiteral("MASRAF");
        cash.aciklama = QStringLiteral("MASRAF TOPLAMI");
        // The same total as tutar, placed on the expense side; gelir is 0 because nothing comes
        // in.
        cash.gider = result.total;
        cash.gelir = 0.0;
        cash.kilit = QStringLiteral("H");
        cash.kullanici = m_user;
        cash.degistirmetarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
        result.kasaKey = cashbank::CashBook(m_db, m_tr).insertRow(cashbank::BookLink{m_company, kCashKind, {}}, cash);

        // Follows the insert within the same unit of work: if the cash row fails, the expenses
        // keep their 'H' and can be posted again.
        Query::exec(m_db, m_tr, QStringLiteral("update GMASRAFLAR set KARSIHESAP = 'T'") + condition, company);
        unit.commit();
    } catch (const cashbank::BookPostingError& e) {
        // The unit of work rolled back: no cash row, no row marked.
        return ExpenseCashResult{e.message()};
    }
    return result;
}

// Describes the table's columns with their captions and text widths. The list is built on the
// first call and shared afterwards. It holds the columns of columnsList() except SIRKETKODU and
// KAYITNO, the latter being given apart as the key.
const columns::TableRecords& GeneralExpenses::records()
{
    using columns::dateColumn;
    using columns::numberColumn;
    using columns::textColumn;
    static const columns::TableRecords r(QStringLiteral("GMASRAFLAR"), QStringLiteral("KAYITNO"),
                                         {
                                             dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                             textColumn("MASRAFTURU", 50, "Masraf Turu"),
                                             textColumn("MASRAFACIKLAMA", 100, "Masraf Açıklama"),
                                             numberColumn("MASRAFTUTARI", "Masraf Tutarı"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("ODEMETURU", 10, "Ödeme Türü"),
                                             textColumn("CARIKOD", 10, "Carikod"),
                                             textColumn("CARIUNVAN", 60, "Unvan"),
                                             textColumn("POZISYONNO", 25, "Pozisyon No"),
                                             textColumn("CHISLENSINMI", 1, "Ch İşle"),
                                             textColumn("FATVARMI", 1, "Fatura Varmı"),
                                             textColumn("FATURANO", 15, "Fatura No"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             numberColumn("USDKURU", "USD Kuru"),
                                             numberColumn("EUROKURU", "EURO Kuru"),
                                             numberColumn("TLTUTARI", "TL"),
                                             numberColumn("USDTUTARI", "USD"),
                                             numberColumn("EUROTUTARI", "EURO"),
                                             textColumn("KARSIHESAP", 1, "Karşı Hesap"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("KAYITMODULU", 10, "Modül"),
                                             textColumn("EVRAKKAYITNO", 10, "İş No"),
                                         });
    return r;
}

}  // namespace nor::admin
