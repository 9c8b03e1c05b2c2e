/*
 * Turns listed accounts into outgoing text messages and mails, and reports what became of them.
 * sendSms and sendMails walk the list in order: for each account they compose a message with the
 * helpers here (smsNumbers and smsText, or accountMail), hand it to the callback they were given
 * and gather the result in an outcome. Nothing is kept between calls, so the number and the text
 * of one message must be built with the same relay flag and options. mailSummary turns a finished
 * mail outcome into the closing message.
 */
#include "accountlistmessages.h"

#include "smsrequests.h"

#include <QLocale>

#include <exception>

namespace nor::accounts {

const QString AccountListMessages::kMailsSent = QStringLiteral("E-Mail İletilmiştir");

QString AccountListMessages::balanceText(double balance)
{
    // Up to fifteen significant digits, never in exponent form or grouped.
    QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    turkish.setNumberOptions(QLocale::OmitGroupSeparator);
    // Six fixed decimals come first, then the padding goes: 1250.5 becomes "1250,500000" and ends
    // as "1250,5"; 100 becomes "100,000000", then "100,", then "100".
    QString s = turkish.toString(balance, 'f', 6);
    const QChar comma = turkish.decimalPoint().at(0);
    // The comma is what stops the stripping of zeros, so the zeros of a whole part such as 100
    // stay.
    if (s.contains(comma)) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(comma)) s.chop(1);
    }
    // A tiny negative such as -0.0000001 is rounded to "-0,000000" and would otherwise be shown as
    // "-0".
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString AccountListMessages::smsText(bool relay, const QString& text, const ListedAccount& to, const ListSmsOptions& o)
{
    const bool byTitle = o.greeting == Greeting::Title;
    const QString greeting = byTitle ? (o.noGreeting ? QString() : QStringLiteral("Sayın ") + to.title)
                                     : QStringLiteral("Sayın ") + to.contact;
    // The balance part starts with its own blank and the joins below add one more, so two blanks
    // stand before "Bakiyeniz" with either kind of sender.
    const QString balance = o.balance
                                ? QStringLiteral(" Bakiyeniz : ") + balanceText(to.balance) + QLatin1Char(' ') + to.side
                                : (relay ? QString() : QStringLiteral(" "));
    if (!relay) return greeting + QLatin1Char(' ') + text + QLatin1Char(' ') + balance;
    const QString body =
        (greeting.isEmpty() ? QString() : greeting + QLatin1Char(' ')) + text + QLatin1Char(' ') + balance;
    return byTitle ? body + QLatin1Char('|') : body;
}

QString AccountListMessages::smsNumbers(bool relay, const ListedAccount& to, const ListSmsOptions& o)
{
    const QString number = messaging::SmsText::bulkNumber(to.mobile);
    // This ";" and the closing "|" in smsText hang on the same condition, a relay send greeted by
    // title. If one changes, the other has to follow.
    return relay && o.greeting == Greeting::Title ? number + QLatin1Char(';') : number;
}

messaging::BulkSmsOutcome AccountListMessages::sendSms(const QList<ListedAccount>& accounts, const QString& text,
                                                       const ListSmsOptions& options, bool relay, const Post& post,
                                                       const std::function<void()>& step)
{
    messaging::BulkSmsOutcome outcome;
    for (const ListedAccount& to : accounts) {
        const QString numbers = smsNumbers(relay, to, options);
        // A failed post has to come back in the result: an exception is not caught here and would
        // end the run, losing the outcome gathered so far.
        const messaging::SmsSendResult r = post(numbers, smsText(relay, text, to, options));
        const QString name = options.greeting == Greeting::Title ? to.title : to.contact;
        outcome.add({name, to.mobile, to.balance, to.side}, numbers, r);
        if (step) step();
    }
    return outcome;
}

QString AccountListMessages::recipients(const QList<ListedAccount>& accounts, const QString& separator)
{
    QString out;
    for (const ListedAccount& a : accounts) out += a.email + separator + QLatin1Char(' ');
    return out;
}

QString AccountListMessages::mailQuestion(int count, bool oneByOne)
{
    return QStringLiteral("Listedeki ") + QString::number(count) +
           (oneByOne ? QStringLiteral("  adet kayda Tek tek Kendi isimleri ile mail göndermek istiyormusunuz ? ")
                     : QStringLiteral("  adet kayda Aynı maili göndermek istiyormusunuz ? "));
}

messaging::EmailHandOver AccountListMessages::accountMail(const ListedAccount& to, const QString& subject,
                                                          const QString& text, const QString& companyTitle,
                                                          const QString& companyAddress)
{
    messaging::EmailHandOver mail;
    mail.Edit5 = to.email.trimmed();
    mail.Edit6 = subject;
    mail.Memo2 = QStringList{QStringLiteral("Sayın ") + to.title,
                             text,
                             QStringLiteral(" "),
                             QStringLiteral("Saygılarımızla "),
                             QStringLiteral(" "),
                             companyTitle,
                             companyAddress}
                     .join(QLatin1Char('\n'));
    return mail;
}

ListMailOutcome AccountListMessages::sendMails(const QList<ListedAccount>& accounts, const QString& subject,
                                               const QString& text, const QString& companyTitle,
                                               const QString& companyAddress, const Mailer& mailer,
                                               const std::function<void()>& step)
{
    ListMailOutcome outcome;
    for (const ListedAccount& to : accounts) {
        // A blank address counts neither as sent nor as failed, yet step still runs for it, so
        // progress reaches the length of the list.
        if (!to.email.trimmed().isEmpty()) {
            try {
                mailer(accountMail(to, subject, text, companyTitle, companyAddress));
                ++outcome.sent;
            } catch (const std::exception& e) {
                ++outcome.failed;
                // The three-argument arg() fills the places in one pass, so a title that itself
                // contains "%2" is left as it is.
                outcome.failures
                    << QStringLiteral("%1 (%2): %3").arg(to.title, to.email.trimmed(), QString::fromUtf8(e.what()));
            }
        }
        if (step) step();
    }
    return outcome;
}

QString AccountListMessages::mailSummary(const ListMailOutcome& outcome)
{
    if (outcome.failed == 0) return kMailsSent;
    constexpr int kShown = 10;
    QString s = QStringLiteral("%1 e-mail gönderildi, %2 e-mail gönderilemedi.").arg(outcome.sent).arg(outcome.failed);
    // With 13 failures ten are listed and the last line speaks of 3 more; with exactly ten that
    // line is left out.
    for (int i = 0; i < outcome.failures.size() && i < kShown; ++i) s += QLatin1Char('\n') + outcome.failures.at(i);
    if (outcome.failures.size() > kShown) s += QStringLiteral("\n… %1 tane daha").arg(outcome.failures.size() - kShown);
    return s;
}

}  // namespace nor::accounts
