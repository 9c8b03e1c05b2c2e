/*
 * Supplies values for the invoice header from other tables and from text files in the program
 * folder. The table lookups run in the caller's transaction, while barcode arithmetic and pick
 * lists are static and need no database. Most methods only return what they find; takeDayRates()
 * and requireDayRates() also write the two rates into the header passed to them. Those two build
 * on dayRate() and differ in how they report a missing rate: one returns the refusal, the other
 * throws it.
 */
#include "invoiceheaderlookups.h"

#include "accountbalance.h"
#include "accountwarnings.h"
#include "captionfiles.h"
#include "dayrate.h"
#include "invoiceheader.h"
#include "invoicepostingerror.h"
#include "query.h"
#include "sqltext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace nor::invoicing {

const QString InvoiceHeaderLookups::kPostalDescription = QStringLiteral("PTT");
// The starting sum in postalBarcode() is worked out from these seven digits, so a new prefix needs
// a new sum as well.
const QString InvoiceHeaderLookups::kPostalPrefix = QStringLiteral("2780015");
const QString InvoiceHeaderLookups::kSenetWarning = QStringLiteral("Vadesi Gelmiş Senedi Var");
const QString InvoiceHeaderLookups::kCekWarning = QStringLiteral("Vadesi Gelmiş Çeki Var");
const QString InvoiceHeaderLookups::kIsProgramiWarning = QStringLiteral("Günü Gelmiş İş Programı Var");
const QString InvoiceHeaderLookups::kOdemePlaniWarning = QStringLiteral("Günü Gelmiş Ödeme Planı Var");
const QString InvoiceHeaderLookups::kHatirlatmaWarning = QStringLiteral("Günü Gelmiş Hatırlatma Var");

// Both references are kept, not copied, so the database and transaction must outlive this object.
InvoiceHeaderLookups::InvoiceHeaderLookups(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Pads the number to five digits and appends the check digit. For n = 12 the digits are 00012, the
// sum is 39 + 1 + 3 * 2 = 46, and the check digit is 4, giving 2780015000124.
QString InvoiceHeaderLookups::postalBarcode(qint64 n)
{
    if (n < 0 || n > 99999) return {};
    const QString s = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    int sum = 39;  // the weighted digits of the fixed prefix
    // The seven prefix digits use up weights 1, 3, 1, 3, 1, 3, 1, so the first digit of the number
    // starts again with 3.
    for (int i = 0; i < 5; ++i) sum += (i % 2 == 0 ? 3 : 1) * s.at(i).digitValue();
    const int last = sum % 10;
    // A sum already divisible by 10 needs its own case, as 10 - 0 would append two digits.
    const int check = last == 0 ? 0 : 10 - last;
    return kPostalPrefix + s + QString::number(check);
}

QString InvoiceHeaderLookups::nextPostalBarcode() const
{
    // The highest barcode in use + 1: a count would give a deleted
    // invoice's successor's barcode again. Barcodes are 13 digits of one
    // prefix, so the greatest text is the greatest number.
    const QString highest =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select max(ozelkod) from fatura where aciklama = :a and ozelkod starting with "
                                     ":p and char_length(trim(ozelkod)) = 13"),
                      {{QStringLiteral("a"), kPostalDescription}, {QStringLiteral("p"), kPostalPrefix}})
            .toString()
            .trimmed();
    bool ok = false;
    // Takes the five digits after the prefix and leaves out the check digit: 2780015000018 gives
    // 1, so the next number is 2. With no barcode found the text is empty, the conversion fails
    // and numbering starts at 1. After 99999 the result is empty, because postalBarcode() refuses
    // six digits.
    const qint64 used = highest.mid(kPostalPrefix.size(), 5).toLongLong(&ok);
    return postalBarcode(ok ? used + 1 : 1);
}

AccountWarnings InvoiceHeaderLookups::caribazliuyari(const QString& company, const QString& accountCode,
                                                     const QDate& today) const
{
    AccountWarnings w;
    if (accountCode.trimmed().isEmpty()) return w;
    // The account card's warnings, asked the same way.
    using Kind = accounts::AccountWarnings::Kind;
    const QList<bool> due = accounts::AccountWarnings(m_db, m_tr, company).due(accountCode, today);
    // The list is indexed by the Kind enumerators; value() yields false for an index past its end,
    // so a shorter list means no warning.
    w.senet = due.value(Kind::Note);
    w.cek = due.value(Kind::Cheque);
    w.isProgrami = due.value(Kind::WorkProgramme);
    w.odemePlani = due.value(Kind::PaymentPlan);
    w.hatirlatma = due.value(Kind::Reminder);
    return w;
}

bool InvoiceHeaderLookups::deliveryNoteExists(const QString& company, const QString& accountCode, const QString& number,
                                              const QDate& date) const
{
    // The date is bound as midnight and compared for equality, unlike the day range used in
    // dayRate().
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from irsaliye where sirketkodu = :s and carikod = :c and "
                                        "irsaliyeo = :n and irsaliyetarihi = :d"),
                         {{QStringLiteral("s"), shell::sqlValue(company)},
                          {QStringLiteral("c"), shell::sqlValue(accountCode)},
                          {QStringLiteral("n"), shell::sqlValue(number)},
                          {QStringLiteral("d"), QDateTime(date, QTime(0, 0))}})
               .toLongLong() > 0;
}

QString InvoiceHeaderLookups::accountCurrency(const QString& company, const QString& accountCode,
                                              const QString& fallback) const
{
    // Three outcomes are kept apart: no card returns the fallback unchanged, a card with an empty
    // currency means "TL", and any other text is returned in capitals.
    const std::optional<QString> card = accounts::AccountBalance(m_db, m_tr).cardCurrency({company, accountCode});
    if (!card) return fallback;
    return card->isEmpty() ? QStringLiteral("TL") : card->toUpper();
}

std::optional<double> InvoiceHeaderLookups::dayRate(const QDate& today, const QString& currency) const
{
    // The day as a range: a row stored with its time of day is still today's.
    Query q(m_db, m_tr);
    // The range includes the day's midnight and excludes the next one. If the day has several
    // rows, the one with the highest kayit_no is read.
    q.prepare(
        QStringLiteral("select satistutari from kurtakibi where tarih >= :d and tarih < :e and doviz_birimi = :b and "
                       "doviz_turu = :t order by kayit_no desc"));
    q.bind(QStringLiteral("d"), QDateTime(today, QTime(0, 0)));
    q.bind(QStringLiteral("e"), QDateTime(today.addDays(1), QTime(0, 0)));
    q.bind(QStringLiteral("b"), currency);
    q.bind(QStringLiteral("t"), QStringLiteral("NORMAL"));
    q.execute();
    // Only that first row counts: when its rate is null or 0 the answer is none, and older rows of
    // the day are not tried.
    if (!q.next() || q.isNull(0)) return std::nullopt;
    const double rate = q.value(0).toDouble();
    if (rate == 0.0) return std::nullopt;
    return rate;
}

QStringList InvoiceHeaderLookups::takeDayRates(InvoiceHeader& header, const QDate& day, double usdFallback,
                                               double euroFallback) const
{
    // A fallback that DayRate does not accept as given becomes 0, so the header shows that the
    // rate is absent.
    const auto fallback = [](double rate) { return shell::DayRate::isGiven(rate) ? rate : 0.0; };
    // Both rates are written before any check, whatever the invoice's currency, so the header is
    // changed even when a refusal is returned.
    header.USDKURU = dayRate(day, QStringLiteral("USD")).value_or(fallback(usdFallback));
    header.EUROKURU = dayRate(day, QStringLiteral("EURO")).value_or(fallback(euroFallback));
    const QString currency = header.DOVIZPARABIRIMI.trimmed().toUpper();
    // A domestic invoice is not held up by missing rates; it simply carries 0 for them.
    if (!shell::DayRate::isForeign(currency)) return {};
    // Only the invoice's own currency can cause a refusal. A EURO invoice with no row and no
    // usable fallback is refused, even if the USD rate was found.
    if (shell::DayRate::isGiven(currency == QLatin1String("EURO") ? header.EUROKURU : header.USDKURU)) return {};
    return {shell::DayRate::missing(currency, day)};
}

void InvoiceHeaderLookups::requireDayRates(InvoiceHeader& header, const QDate& day, double usdFallback,
                                           double euroFallback) const
{
    // The header already holds the new rates when this throws, so a caller that catches the error
    // should not take it for untouched.
    if (const QStringList refused = takeDayRates(header, day, usdFallback, euroFallback); !refused.isEmpty())
        throw InvoicePostingError(refused);
}

QList<CashBox> InvoiceHeaderLookups::cashBoxes(const QString& company) const
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select kasakodu, kasaadi from kasalar where sirketkodu = :s order by kasakodu"));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.execute();
    // The query selects code, then name, but the braces below pass the name first. Both are texts,
    // so a change to either order would swap them without a compile error.
    QList<CashBox> out;
    while (q.next()) out << CashBox{q.value(1).toString().trimmed(), q.value(0).toString().trimmed()};
    return out;
}

QList<InstalmentBank> InvoiceHeaderLookups::banks(const QString& company) const
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select bankakodu, bankaadi, hesapno, subeadi from bankalar where sirketkodu = :s order by "
                       "bankakodu"));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.execute();
    QList<InstalmentBank> out;
    // Here the fields are filled in the order of the select list: code, name, account number,
    // branch.
    while (q.next())
        out << InstalmentBank{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
    return out;
}

QString InvoiceHeaderLookups::pickListFile(HeaderPickList list)
{
    // There is no default label, so compilers can warn when a new enumerator has no file name; a
    // value outside the enumeration falls through to the empty text.
    switch (list) {
        case HeaderPickList::OdemeSekli:
            return QStringLiteral("ODEMESEKLI.txt");
        case HeaderPickList::Ilgili:
            return QStringLiteral("ILGILI.txt");
        case HeaderPickList::VergiDairesi:
            return QStringLiteral("VDAIRELERI.txt");
        case HeaderPickList::OzelKod:
            return QStringLiteral("FOZELKOD.txt");
        case HeaderPickList::Aciklama:
            return QStringLiteral("FACIKLAMA.txt");
        case HeaderPickList::GrupKodu:
            return QStringLiteral("FGRPKODU.txt");
        case HeaderPickList::DepoKodu:
            return QStringLiteral("DEPOKODU.txt");
    }
    return {};
}

QString InvoiceHeaderLookups::pickListPath(const QString& programFolder, HeaderPickList list)
{
    // Only joins folder and name; whether the file exists is left to the caller, as pickList()
    // does.
    return QDir(programFolder).filePath(pickListFile(list));
}

QStringList InvoiceHeaderLookups::pickList(const QString& programFolder, HeaderPickList list,
                                           const QStringList& builtIn)
{
    // An empty folder would make QDir use the working directory, and a file of the same name there
    // could be read instead.
    if (programFolder.isEmpty()) return builtIn;
    const QString path = pickListPath(programFolder, list);
    // An existing file replaces the built-in items altogether; the two lists are not merged.
    return QFile::exists(path) ? shell::CaptionFiles::read(path) : builtIn;
}

QStringList InvoiceHeaderLookups::paymentForms()
{
    // pickList() does not fall back to these by itself; they have to be passed to it as builtIn.
    return {QStringLiteral("NAKIT"),      QStringLiteral("ÇEK"),       QStringLiteral("SENET"),
            QStringLiteral("ÇEK SENET"),  QStringLiteral("HAVALE"),    QStringLiteral("KREDI KARTI"),
            QStringLiteral("MAIL ORDER"), QStringLiteral("SANAL POS"), QStringLiteral("ACIK")};
}

}  // namespace nor::invoicing
