/*
 * Words the messages about one cash or bank movement: an e-mail, an SMS, a thank-you text and a
 * line for the online monitor. mail and sms look up the account with card, build the shared first
 * phrase with head and return a filled request; nothing is sent here. thanksDue only tests
 * conditions and thanksText only makes the words. monitor is the one method that records
 * something, in a unit of work of its own.
 */
#include "moneymessages.h"

#include "cashbankwords.h"
#include "displayformat.h"
#include "menuparameters.h"
#include "onlinemonitor.h"
#include "query.h"
#include "storedtext.h"
#include "unitofwork.h"

#include <QLocale>

namespace nor::cashbank {
namespace {

// An invalid date leaves the day empty, so the phrase then starts with its blank. No blank is
// added after the currency, so amountWord must bring its own leading one.
QString head(const MoneyNotice& row, const QString& amountWord)
{
    const QString day = row.islemtarihi.isValid() ? displayformat::formatDate(row.islemtarihi.date()) : QString();
    return day + QStringLiteral(" Tarihinde ") + displayformat::formatNumber(row.tutar, QStringLiteral("#,##0.00")) +
           QLatin1Char(' ') + row.parabirimi + amountWord;
}

}  // namespace

MoneyMessages::MoneyMessages(Database& db, Transaction& tr, QString company, MoneyLists::Book book)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_book(book)
{}

// When several rows share the code within the company, the one with the lowest FIRMA_KODU counts,
// as only the first row is read. With no row all three fields stay empty, and mail and sms still
// return a request, without a recipient.
MoneyMessages::Card MoneyMessages::card(const QString& carikod)
{
    Card c;
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select FIRMA_ADI, E_MAIL, CEP_TEL from FIRMALAR where CARIKOD = :c and SIRKETKODU = :s "
                       "order by FIRMA_KODU"));
    q.bind(QStringLiteral("c"), storedText(carikod));
    q.bind(QStringLiteral("s"), storedText(m_company));
    q.execute();
    if (q.next()) {
        c.title = q.value(0).toString();
        c.email = q.value(1).toString().trimmed();
        c.mobile = q.value(2).toString().trimmed();
    }
    return c;
}

// The sentence on the direction depends on the book and the kind together, so a bank kind in the
// cash book matches nothing. Such a row simply loses that sentence: a cash row of kind kGelir
// gives seven lines, one of an unknown kind six.
shell::EmailWindowRequest MoneyMessages::mail(const MoneyNotice& row, const QString& companyTitle,
                                              const QString& companyAddress)
{
    const bool cash = m_book == MoneyLists::Book::Cash;
    const Card c = card(row.carikod);
    QString direction;
    if (cash && row.islemturu == words::kGelir)
        direction = QStringLiteral("Firmamıza Nakit olarak ödeme yaptınız. Teşekkür ederiz.");
    else if (cash && row.islemturu == words::kGider)
        direction = QStringLiteral("Firmanıza Nakit olarak ödeme yapılmıştır.Bilgilerinize sunarız.");
    else if (!cash && row.islemturu == words::kGiris)
        direction = QStringLiteral("Firmamiza bankadan odeme yaptiginiz icin tesekkur ederiz.");
    else if (!cash && row.islemturu == words::kCikis)
        direction = QStringLiteral("Banka hesabiniza odeme yapilmistir.Bilginize.");
    shell::EmailWindowRequest out;
    out.Edit5 = c.email;
    out.Edit6 = cash ? QStringLiteral("Ödeme Bilgisi") : QStringLiteral("Havale Bilgisi");
    QStringList lines{(cash ? QStringLiteral("Sayın ") : QStringLiteral("Sayin ")) + c.title, QStringLiteral(" "),
                      head(row, cash ? QStringLiteral(" Tutarında") : QStringLiteral(" Tutarinda "))};
    if (!direction.isEmpty()) lines << direction;
    lines << QStringLiteral(" ") << companyTitle << companyAddress;
    out.Memo2 = lines.join(QLatin1Char('\n'));
    return out;
}

// Chooses the sentence as mail does, but leaves out the blank lines and the company's details. The
// text has three lines, or two when the kind matches none.
shell::SmsWindowRequest MoneyMessages::sms(const MoneyNotice& row)
{
    const bool cash = m_book == MoneyLists::Book::Cash;
    const Card c = card(row.carikod);
    QString direction;
    if (cash && row.islemturu == words::kGelir)
        direction = QStringLiteral("Firmamiza nakit ödeme yaptiniz. Tesekkurler.");
    else if (cash && row.islemturu == words::kGider)
        direction = QStringLiteral("Firmaniza nakit ödeme yapılmistir.Bilginize.");
    else if (!cash && row.islemturu == words::kGiris)
        direction = QStringLiteral("Firmamiza Bankadan ödeme yaptiniz. Tesekkurler.");
    else if (!cash && row.islemturu == words::kCikis)
        direction = QStringLiteral("Firmaniza Bankadan ödeme yapılmistir.Bilginize.");
    shell::SmsWindowRequest out;
    out.edt_cepnolari = c.mobile;
    QStringList lines{QStringLiteral("Sayin ") + c.title, head(row, QStringLiteral(" Tutarinda"))};
    if (!direction.isEmpty()) lines << direction;
    out.Memo3 = lines.join(QLatin1Char('\n'));
    return out;
}

// Takes the title from the row itself and not from card, so it needs no database read. The words
// speak of a cash payment received, which fits the kind thanksDue asks for.
QString MoneyMessages::thanksText(const MoneyNotice& row)
{
    const QString day = row.islemtarihi.isValid() ? displayformat::formatDate(row.islemtarihi.date()) : QString();
    return QStringLiteral("Sayın ") + row.cariunvan + QLatin1Char(' ') + day + QStringLiteral(" tarihinde ") +
           displayformat::formatNumber(row.tutar, QStringLiteral("#,##0.00")) +
           QStringLiteral(" tutarında nakit ödeme yaptığınız için teşekkür ederiz.");
}

bool MoneyMessages::thanksDue(const MoneyNotice& row, bool windowSwitch, const QString& smsOperator,
                              const QString& mobile)
{
    // Operator and number are trimmed, so one made only of blanks counts as missing. Only kGelir
    // passes; a bank row of kind kGiris gives false.
    return windowSwitch && !smsOperator.trimmed().isEmpty() && !mobile.trimmed().isEmpty() &&
           row.islemturu == words::kGelir;
}

QString MoneyMessages::monitorText(const MoneyNotice& row) const
{
    // Without group separators and with the shortest decimals, 1234.5 becomes 1234,5 and 100.0
    // becomes 100, unlike the fixed two decimals in head.
    QLocale numbers(QLocale::Turkish);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = row.cariunvan + QStringLiteral(" Carisinden ");
    if (m_book == MoneyLists::Book::Bank) text += row.bankaadi + QStringLiteral(" ile ");
    return text + numbers.toString(row.tutar, 'f', QLocale::FloatingPointShortest) + QLatin1Char(' ') + row.parabirimi +
           QLatin1Char(' ') + row.islemturu + QStringLiteral(" Kaydedildi.");
}

// The window's switch is tested before the database is touched. Nothing is caught here, so a
// failed read or record reaches the caller, and true is returned only after the commit.
bool MoneyMessages::monitor(const MoneyNotice& row, qint64 kayitno, bool windowSwitch, const QString& user)
{
    if (!windowSwitch) return false;
    UnitOfWork unit(m_tr);
    // The parameters are loaded anew on each call, so a changed setting counts from the next
    // movement on.
    if (shell::MenuParameters::load(m_db, m_tr).value(33) != words::kYes) {
        // Nothing has been recorded by now; the commit just ends the unit opened for reading the
        // parameter.
        unit.commit();
        return false;
    }
    shell::OnlineMonitor::Entry entry;
    entry.evrakturu = m_book == MoneyLists::Book::Cash ? words::kCashKind : words::kBankKind;
    entry.evrakkayitno = kayitno;
    entry.carikod = row.carikod;
    entry.cariunvan = row.cariunvan;
    entry.kullanici = user;
    entry.aciklama = monitorText(row);
    shell::OnlineMonitor::record(m_db, m_tr, entry);
    unit.commit();
    return true;
}

}  // namespace nor::cashbank
