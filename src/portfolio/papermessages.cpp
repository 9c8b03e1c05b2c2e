/*
 * Turns a paper into finished message texts for e-mail and SMS. On the mail path a public method
 * builds the subject and the lines, then a shared step looks up the recipient in the database and
 * adds greeting and signature. The SMS texts are static and use the paper's own fields, so they
 * need no database. These methods only return values; the automatic thank-you alone goes on to a
 * gateway client, and its caller has to ask whether it is due before sending it.
 */
#include "papermessages.h"

#include "displayformat.h"
#include "paperposting.h"
#include "query.h"
#include "sqltext.h"

namespace nor::portfolio {
namespace {

// The one mask for amounts in mails and SMS, so a paper's amount reads the same in both.
QString amountText(double amount)
{
    return displayformat::formatNumber(amount, QStringLiteral("#,###.00"));
}

// Drops the time of day. An invalid date becomes empty text, so the words around it remain with a
// gap between them.
QString dateText(const QDateTime& when)
{
    return when.isValid() ? displayformat::formatDate(when.date()) : QString();
}

/// The parts of a reminder: middle text, amount text and closing sentence.
struct Wording {
    // Stands between the due date and the amount, and carries its own blanks because the line is
    // joined without adding any.
    QString middle;
    // Not the figure itself but the words that follow the amount and currency.
    QString amount;
    // Becomes a line of its own under the one with date and amount.
    QString closing;
};

// Set off the exit data in the cheque mail, once before its heading and once after its last field.
const QString kSeparator = QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - ");

}  // namespace

// Database and transaction are held by reference and must outlive this object. Only card() uses
// them, so a caller that needs just the static texts can do without an instance.
PaperMessages::PaperMessages(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

// The paper type changes only the Unpaid caption, and the sms flag only the Legal one.
QString PaperMessages::caption(PaperType type, PaperNotice notice, bool sms)
{
    switch (notice) {
        case PaperNotice::Reminder:
            return QStringLiteral("Ön Hatırlatma");
        case PaperNotice::Unpaid:
            return type == PaperType::Cheque ? QStringLiteral("Ödenmemiş Çek") : QStringLiteral("Ödenmemiş Senet");
        case PaperNotice::Thanks:
            return QStringLiteral("Ödeme Teşekkür");
        case PaperNotice::Legal:
            return sms ? QStringLiteral("İcra Uyarı Sms") : QStringLiteral("İcra Uyarı Email");
    }
    // Reached only by a value outside the enum. As the switch has no default, compilers can warn
    // when a new notice is added without a caption.
    return {};
}

// Finds the account by its code within the company given to the constructor. When several rows
// share the code, the lowest firma_kodu wins, which keeps the choice the same from call to call.
PaperMessages::Card PaperMessages::card(const QString& carikod)
{
    Card c;
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select firma_adi, e_mail from firmalar where carikod = :carikod and sirketkodu = "
                       ":sirketkodu order by firma_kodu"));
    q.bind(QStringLiteral("carikod"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_company));
    q.execute();
    // Without a matching row both fields stay empty, and the mail is still built, with no
    // recipient and no name after the greeting.
    if (q.next()) {
        c.title = q.value(0).toString();
        c.email = q.value(1).toString().trimmed();
    }
    return c;
}

// The common frame of the cheque and note mails, which costs one query per call. The name in the
// greeting comes from the account's record, whereas the SMS texts take the one stored on the
// paper.
messaging::EmailHandOver PaperMessages::mail(const Paper& p, const QString& subject, const QStringList& text,
                                             const MailSignature& signature)
{
    const Card c = card(p.giriscarikodu);
    messaging::EmailHandOver out;
    out.Edit5 = c.email;
    out.Edit6 = subject;
    // The body runs greeting, spacer, text, spacer, company title, address. The spacers are lines
    // holding a single blank.
    QStringList body{QStringLiteral("Sayın ") + c.title, QStringLiteral(" ")};
    body << text << QStringLiteral(" ") << signature.companyTitle << signature.companyAddress;
    out.Memo2 = body.join(QLatin1Char('\n'));
    return out;
}

// Each label is filled with blanks to 20 characters before its colon, so the values line up in a
// fixed-width font: "Banka" has 5 letters and takes 15 blanks. A new label should keep that width.
QStringList PaperMessages::chequeLines(const Paper& p)
{
    const QList<QPair<QString, QString>> entry{
        {QStringLiteral("Vade Tarihi         : "), dateText(p.tarihi)},
        {QStringLiteral("Islem Tarihi        : "), dateText(p.islemtarihi)},
        {QStringLiteral("Giris Cari Unvan    : "), p.giriscariunvan},
        {QStringLiteral("Banka               : "), p.banka},
        {QStringLiteral("Sube                : "), p.sube},
        {QStringLiteral("Hesap No            : "), p.hesapno},
        {QStringLiteral("Cek No              : "), p.cekno},
        {QStringLiteral("Tutari              : "), amountText(p.vadelitutar)},
        {QStringLiteral("Para Birimi         : "), p.parabirimi},
        {QStringLiteral("Aciklama            : "), p.aciklama},
        {QStringLiteral("Ozel Kod            : "), p.ozelkod1},
        {QStringLiteral("Kendi/Ciro          : "), p.kendiciro},
        {QStringLiteral("Borclusu            : "), p.borclusu},
        {QStringLiteral("Cek Turu            : "), p.tur},
        {QStringLiteral("Onceki Ciro Sahibi  : "), p.bironcekiciro},
    };
    QStringList lines{QStringLiteral("CEK GIRIS BILGILERI "), QStringLiteral(" ")};
    // Empty fields are listed too, so the entry block has the same 15 rows for each cheque.
    for (const auto& [label, value] : entry) lines << label + value;
    lines << kSeparator << QStringLiteral("CEK CIKIS BILGILERI")
          << QStringLiteral("Cikis Turu          : ") + p.cikisturu
          << QStringLiteral("Cikis Tarihi        : ") + dateText(p.cikistarihi)
          << QStringLiteral("Cikis Yeri          : ") + p.cikiscariunvan << kSeparator << QStringLiteral(" ")
          << QStringLiteral("Bilgilerinize Sunariz.  ") << QStringLiteral(" ");
    return lines;
}

messaging::EmailHandOver PaperMessages::chequeMail(const Paper& p, const MailSignature& signature)
{
    return mail(p, QStringLiteral("Cek Bilgisi"), chequeLines(p), signature);
}

// Each case sets only the wording; the frame below it is shared. The texts speak of a note
// whatever the paper's type, so the caller must pass a note.
messaging::EmailHandOver PaperMessages::noteMail(const Paper& p, PaperNotice notice, const MailSignature& signature)
{
    QString subject;
    Wording w;
    switch (notice) {
        case PaperNotice::Reminder:
            subject = QStringLiteral("Senet Ödemeniz Var");
            w = {QStringLiteral(" Vadeli ve "), QStringLiteral(" Tutarında "),
                 QStringLiteral(" ödenmemiş senediniz var. Lütfen vade tarihini gecirmeden ödeme yapınız. Teşekkür "
                                "ederiz.")};
            break;
        case PaperNotice::Unpaid:
            subject = QStringLiteral("Senet Uyarı");
            w = {QStringLiteral(" Vadelive "), QStringLiteral(" Tutarında ki "),
                 QStringLiteral("senediniz ödenmemiş görünüyor. Yasal islem yapmadan önce en kısa sürede ödeme "
                                "yapınız. Teşekkür ederiz.")};
            break;
        case PaperNotice::Legal:
            subject = QStringLiteral("Senet Icra Uyari");
            w = {QStringLiteral(" Vadeli ve "), QStringLiteral(" Tutarında ki "),
                 QStringLiteral(" senediniz ödenmemiş görünüyor. Senediniz Avukata verilip icra işelemi yapılacaktır. "
                                "Bilginize.")};
            break;
        case PaperNotice::Thanks:
            subject = QStringLiteral("Ödeme Bilgisi");
            w = {QStringLiteral(" Vadeli ve "), QStringLiteral(" Tutarında ki"),
                 QStringLiteral(" senedinizi ödediğiniz için teşekkür ederiz.")};
            break;
    }
    // For a Reminder this gives the due date, " Vadeli ve ", the amount, a blank, the currency and
    // " Tutarında ". Only one blank is added here, so the others must come from the wording
    // itself.
    const QString line =
        dateText(p.tarihi) + w.middle + amountText(p.vadelitutar) + QStringLiteral(" ") + p.parabirimi + w.amount;
    return mail(p, subject, {line, w.closing}, signature);
}

// The fixed words are spelt without Turkish letters. Letters such as ş or ğ lie outside the
// default SMS alphabet and would cut a single message from 160 to 70 characters, so new wording
// should keep to this spelling.
messaging::SmsHandOver PaperMessages::sms(const Paper& p, PaperNotice notice)
{
    const bool cheque = p.isCheque();
    // Fits the three notices whose sentence goes on about this very paper; Reminder replaces it
    // with the form without "ki".
    QString amount = QStringLiteral(" Tutarinda ki");
    QString sentence;
    switch (notice) {
        case PaperNotice::Reminder:
            amount = QStringLiteral(" Tutarinda");
            sentence = cheque ? QStringLiteral("cekiniz var.Bilginize. ")
                              : QStringLiteral("senet odemenizin oldugunu hatirlatir iyi gunler dileriz.");
            break;
        case PaperNotice::Unpaid:
            sentence = cheque ? QStringLiteral("cekinizin vadesi gecmis.Bilginize. ")
                              : QStringLiteral("senedinizin vadesi gecmis.Lutfen en kisa surede odeme yapiniz. ");
            break;
        case PaperNotice::Thanks:
            sentence = cheque ? QStringLiteral("cekiniz tahsil edilmistir.Tesekkurler.")
                              : QStringLiteral("senediniz tahsil edilmistir.Odeme icin tesekkurler ederiz.");
            break;
        case PaperNotice::Legal:
            sentence =
                cheque ? QStringLiteral("cekinizi odemediginizden yazdirilip icra takibine baslanacaktir.Bilginize. ")
                       : QStringLiteral(
                             "senedinizi uyarilara ragmen odemediginizden hakkinizda icra takibine "
                             "baslanacaktir.Bilginize. ");
            break;
    }
    messaging::SmsHandOver out;
    // An empty number is not refused here; the hand-over is still returned with its text filled
    // in.
    out.edt_cepnolari = p.ceptel.trimmed();
    // Three lines: the greeting, then date, amount and currency, then the sentence chosen above.
    out.Memo3 = QStringList{QStringLiteral("Sayin ") + p.giriscariunvan,
                            dateText(p.tarihi) + QStringLiteral(" Vade tarihli ") + amountText(p.vadelitutar) +
                                QStringLiteral(" ") + p.parabirimi + amount,
                            sentence}
                    .join(QLatin1Char('\n'));
    return out;
}

// Uses the transaction date, not the due date the other texts quote, and gives the amount without
// its currency. The wording names a cheque, in line with due(), which accepts only cheques.
QString PaperMessages::thanksText(const Paper& p)
{
    return QStringLiteral("Sayın ") + p.giriscariunvan + QStringLiteral(" ") + dateText(p.islemtarihi) +
           QStringLiteral(" tarihinde ") + amountText(p.vadelitutar) +
           QStringLiteral(" tutarında cek ödemesi yaptığınız için teşekkür ederiz.");
}

// All conditions must hold, and the first that fails ends the test, so the customer check runs
// last. A number made only of blanks counts as missing.
bool ThanksSms::due(const Paper& p, const PaperParameters& params, const QString& mobile)
{
    return p.isCheque() && params.autoSms() && !params.smsOperator().isEmpty() && !mobile.trimmed().isEmpty() &&
           PaperPosting::isCustomer(p);
}

// Does not repeat the checks of due(), so the caller must have asked it first. The outcome goes
// back in the result, and no message is shown from here.
messaging::SmsSendResult ThanksSms::send(const messaging::SmsGatewayClient& client,
                                         const messaging::SmsAccount& account, const QString& mobile,
                                         const QString& text)
{
    return client.sendAutomatic(account, mobile, text);
}

}  // namespace nor::portfolio
