/*
 * Composes the ready-made mails and SMS texts for an account card and returns them as requests for
 * the shared message windows; nothing is sent here. Both builders work alike: they set the
 * recipient if there is one, start with a greeting line, add the lines of the chosen kind and join
 * them with line breaks. Fields that do not apply are left as the request type initialises them.
 */
#include "accountcardmessages.h"

#include "displayformat.h"

#include <QStringList>

namespace nor::accounts::cardmessages {

namespace {

QString amount(double balance)
{
    return displayformat::formatNumber(balance, QStringLiteral("#,##0.00"));
}

QString day(const QDate& d)
{
    // An unset date becomes an empty text, so a birthday message would then show "()".
    return d.isValid() ? displayformat::formatDate(d) : QString();
}

}  // namespace

shell::EmailWindowRequest mail(Mail kind, const CardMessageValues& card)
{
    shell::EmailWindowRequest r;
    // Trimming serves the emptiness test alone; the address is passed on as stored.
    if (card.hasCard && !card.email.trimmed().isEmpty()) r.Edit5 = card.email;
    QStringList lines{QStringLiteral("Sayın ") + card.title};
    switch (kind) {
        case Mail::Standard:
            // No subject and no body: the mail is the greeting, the closing and the company's
            // lines, for the user to fill in.
            break;
        case Mail::BalanceReminder:
            r.Edit6 = QStringLiteral("Ödeme Bilgisi");
            // The single spaces are separator lines between the paragraphs.
            lines << QStringLiteral(" ")
                  << QStringLiteral("Firmamıza  ") + amount(card.balance) +
                         QStringLiteral("  Borc Bakiyeniz Bulunmakta. Ödemenizi en kısa zamanda  yaparsanız seviniriz.")
                  << QStringLiteral(" ") << QStringLiteral("Ödeme yapmışsanız bu hatırlatmayı dikkate almayınız.")
                  << QStringLiteral(" ") << QStringLiteral("İlginizden dolayı teşekkür ederiz.");
            break;
        case Mail::PaymentThanks:
            r.Edit6 = QStringLiteral("Ödeme");
            lines << QStringLiteral(" ") << QStringLiteral("Firmamıza Cari Hesabınıza Mahsuben Ödeme Yaptınız.")
                  << QStringLiteral(" ") << QStringLiteral("Teşekkür Eder Çalışmalarınızda Başarılar Dileriz.");
            break;
    }
    // The thank-you mail already ends with its own good wishes, so it goes without this closing.
    if (kind != Mail::PaymentThanks) lines << QStringLiteral(" ") << QStringLiteral("Saygılarımızla ");
    lines << QStringLiteral(" ") << card.companyTitle << card.companyAddress;
    r.Memo2 = lines.join(QLatin1Char('\n'));
    return r;
}

shell::SmsWindowRequest sms(Sms kind, const CardMessageValues& card)
{
    shell::SmsWindowRequest r;
    // Unlike mail(), this does not ask for hasCard, because the number is the text of the mobile
    // edit.
    if (!card.mobile.trimmed().isEmpty()) r.edt_cepnolari = card.mobile;
    const bool greeting = kind == Sms::Birthday || kind == Sms::Anniversary;
    // A birthday or an anniversary belongs to a person, so the contact is greeted; with a blank
    // contact, or for the other kinds, the account title is used.
    const QString name = greeting && !card.contact.trimmed().isEmpty() ? card.contact : card.title;
    QStringList lines{QStringLiteral("Sayin ") + name};
    switch (kind) {
        case Sms::Standard:
            break;
        case Sms::BalanceReminder:
            // The currency follows the amount here, whereas the mail text names none.
            lines << QStringLiteral("Firmamiza  ") + amount(card.balance) + QLatin1Char(' ') + card.currency +
                         QStringLiteral(" Borc Bakiyeniz Bulunmakta. Ilginiz icin simdiden tesekkur ederiz.");
            break;
        case Sms::PaymentThanks:
            lines << QStringLiteral(" Firmamiza cari hesabiniza mahsuben odeme yaptiginiz icin tesekkur ederiz. ");
            break;
        case Sms::Birthday:
            lines << QStringLiteral(" Dogum gunuzu (") + day(card.birthday) +
                         QStringLiteral(") kutlar sizin icin mutluluk ve esenlik dolu omur dileriz. ");
            break;
        case Sms::Anniversary:
            lines << QStringLiteral(" Firmamız Evlilik yildonumunuzu (") + day(card.anniversary) +
                         QStringLiteral(") kutlar size ve esinize mutluluk dolu omur dileriz. ");
            break;
    }
    r.Memo3 = lines.join(QLatin1Char('\n'));
    return r;
}

}  // namespace nor::accounts::cardmessages
