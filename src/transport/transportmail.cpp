/*
 * Composes two HTML mails, one on a job and one on a vehicle, sends them over SMTP and reports the
 * outcome as a text to show. A caller first reads the settings from the stored parameters with
 * jobSettings() or vehicleSettings(), then hands them to sendJob() or sendVehicle(). Both check
 * the settings, build the message with the matching HTML method and end in send(), which fills in
 * the sender, delivers the mail and writes the audit line. A refused or failed mail also comes
 * back as a text, so success shows only as kJobSent or kVehicleSent.
 */
#include "transportmail.h"

#include "auditlog.h"
#include "frameparameters.h"
#include "menuparameters.h"

namespace nor::transport {

using columns::RecordValues;

const QString TransportMail::kSettingsMissing =
    QStringLiteral("Gönderim için E-Mail Tanımları Yapılmamış. Ekran Parametreleri Bölümünden Tanımlama Yapmalısınız.");
const QString TransportMail::kJobSubject = QStringLiteral("NAKLIYE BILGISI");
const QString TransportMail::kJobSent = QStringLiteral("Müşteriye E-mail Başarıyla gönderilmiştir.");
const QString TransportMail::kVehicleSubject = QStringLiteral("ARAC BİLGİLERİ");
const QString TransportMail::kVehicleSent = QStringLiteral("E-Mail İletilmiştir");
const QString TransportMail::kNoAddress = QStringLiteral("E-Mail Giriniz.");
const QString TransportMail::kAddressCaption = QStringLiteral("Göndereceğiniz Mail Adresini Yazını");

namespace {

// Turns the characters <, >, & and the double quote into entities, so a customer stored as A & B
// <X> appears as typed and cannot open a tag in the mail.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

/// A value as a window shows it: dates as day texts, numbers in their general form.
QString shown(const RecordValues& r, const char* column)
{
    // A column the record does not hold gives an invalid variant and so an empty text: the mail
    // line keeps its label with nothing after it.
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull() || !v.isValid()) return {};
    // The time of day is dropped here, so a stored 14:30 never reaches the mail.
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Fifteen significant digits hide the binary tail of a double: 0.1 + 0.2 shows as 0.3 and
    // 12500.0 as 12500. The default of six digits would turn 1234567.5 into 1.23457e+06.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

}  // namespace

// Blanks alone count as missing in the three texts. The password is tested untrimmed because
// blanks may belong to it, and the port is left out because it has a default.
bool TransportMailSettings::complete() const
{
    return !displayName.trimmed().isEmpty() && !server.trimmed().isEmpty() && !address.trimmed().isEmpty() &&
           !password.isEmpty();
}

// Trims the server and address just as complete() tests them, and passes the password on exactly
// as stored. The sender's address doubles as the user name of the sign-on.
SmtpAccount TransportMailSettings::account() const
{
    SmtpAccount a;
    a.host = server.trimmed();
    a.port = port;
    a.user = address.trimmed();
    a.password = password;
    // The password goes only over TLS.
    a.allowPlainText = false;
    return a;
}

// The database and the transaction are kept by reference and must outlive this object; the login
// context is its own copy and supplies the user, company and path of the audit line.
TransportMail::TransportMail(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

// The parameters are asked for by their own numbers, 1 to 4. Nothing is checked here: gaps show up
// in complete() when a mail is about to go out.
TransportMailSettings TransportMail::jobSettings()
{
    const shell::MenuParameters menu = shell::MenuParameters::load(m_db, m_tr);
    TransportMailSettings s;
    s.displayName = menu.value(1).trimmed();
    s.server = menu.value(2).trimmed();
    s.address = menu.value(3).trimmed();
    s.password = menu.value(4);
    return s;
}

TransportMailSettings TransportMail::vehicleSettings()
{
    // The list counts from zero, so parameter 11 is read at index 10 and parameter 14 at index 13.
    // QStringList::value() gives an empty text past the end, so a short list leads to the message
    // about missing settings and not to a crash.
    const QStringList values =
        shell::WindowParameters(m_db, m_tr).load(QStringLiteral("araclar"), 14, {11, 12, 13, 14});
    TransportMailSettings s;
    s.displayName = values.value(10).trimmed();
    s.server = values.value(11).trimmed();
    s.address = values.value(12).trimmed();
    s.password = values.value(13);
    return s;
}

// Builds the body as a list of lines joined by line breaks. Whatever comes from the record or the
// caller passes through esc(), the fixed labels do not; `kind`, `started` and `finished` arrive as
// finished texts and so skip shown().
QString TransportMail::jobHtml(const RecordValues& job, const QString& kind, const QString& started,
                               const QString& finished, const QString& displayName)
{
    const QString empty = QStringLiteral("<h5>  </h5>");
    const QString end = QStringLiteral(" </h5>");
    return QStringList{
        QStringLiteral("<html>"),
        QStringLiteral("<body>"),
        QStringLiteral("<h5> Konu    : NAKLIYE BILGISI </h5>"),
        empty,
        QStringLiteral("<h5> Sayın   : ") + esc(shown(job, "MUSTERICARIUNVAN")) + QStringLiteral("</h5>"),
        empty,
        empty,
        QStringLiteral("<h5> IS TANIMI : ") + esc(kind) + end,
        QStringLiteral("<h5> IS NO : ") + esc(shown(job, "ISNO")) + end,
        QStringLiteral("<h5> SEFER NO : ") + esc(shown(job, "SEFERNO")) + end,
        QStringLiteral("<h5> BASLAMA TARIHI : ") + esc(started) + end,
        QStringLiteral("<h5> BITIS TARIHI : ") + esc(finished) + end,
        QStringLiteral("<h5> ARAC PLAKASI : ") + esc(shown(job, "PLAKASI")) + end,
        QStringLiteral("<h5> SOFOR ADI : ") + esc(shown(job, "SOFORCARIUNVAN")) + end,
        empty,
        empty,
        QStringLiteral("<h5> - - - - - - - - - - - - - - - - - - - - - - -  </h5>"),
        QStringLiteral("<h5>TESEKKUR EDERIZ</h5>"),
        QStringLiteral("<h5>") + esc(displayName) + QStringLiteral("</h5>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>")}
        .join(QLatin1Char('\n'));
}

// Fills a fixed sequence of headings and fields from the vehicle's columns; an empty column still
// gets its line, so the layout is the same for each vehicle.
QString TransportMail::vehicleHtml(const RecordValues& vehicle, const QString& displayName)
{
    const QString line = QStringLiteral("<h6> - - - - - - - - - - - - - - - - - - - - - - -  </h6>");
    // Each line's label is padded to one width, so the colons stand in a column.
    const auto field = [&](const char* label, const char* column) {
        // The label brings the opening h6 tag and this line adds the closing one, so a new label
        // must start with the tag. Labels are read as UTF-8 for their Turkish letters.
        return QString::fromUtf8(label) + esc(shown(vehicle, column)) + QStringLiteral("</h6>");
    };
    return QStringList{QStringLiteral("<html>"),
                       QStringLiteral("<body>"),
                       QStringLiteral("<h5> ARAC BİLGİLERİ </h5>"),
                       field("<h6> MARKA               : ", "MARKASI"),
                       field("<h6> PLAKASI             : ", "PLAKASI"),
                       field("<h6> MODEL               : ", "MODEL"),
                       field("<h6> ARAC CINSI          : ", "ARACCINSI"),
                       field("<h6> ARAC TIPI           : ", "TIPI"),
                       field("<h6> RENGI               : ", "RENK"),
                       field("<h6> MOTOR NO            : ", "MOTORNO"),
                       field("<h6> ŞASI NO             : ", "SASINO"),
                       field("<h6> AGIRLIK             : ", "ARACAGIRLIGI"),
                       field("<h6> MOTOR GÜCÜ          : ", "BEYGIRGUCU"),
                       field("<h6> SİLİNDİR HACMİ      : ", "SILINDIRHACMI"),
                       field("<h6> YAKIT TÜRÜ          : ", "YAKITTURU"),
                       field("<h6> TESCİL TARİHİ       : ", "TESCILTARIHI"),
                       field("<h6> HASAR DURUMU        : ", "HASARDURUMU"),
                       QStringLiteral("<h5> - - - T E K N İ K  Ö Z E L L İ K L E R İ - -  </h5>"),
                       field("<h6> KILOMETRESI         : ", "KILOMETRE"),
                       field("<h6> FREN SISTEMI        : ", "FRENSISTEMI"),
                       field("<h6> VITES TURU          : ", "VITESTURU"),
                       field("<h6> LASTIK EBATI        : ", "LASTIKEBATI"),
                       field("<h6> ABS                 : ", "ABS"),
                       field("<h6> ASR                 : ", "ASR"),
                       QStringLiteral("<h5> - - - A K S E S U A R L A R I -  </h5>"),
                       field("<h6> AIRBAG              : ", "AIRBAG"),
                       field("<h6> KLIMA               : ", "KLIMADURUMU"),
                       line,
                       field("<h6> MUAYENE BAŞ. TARİHİ : ", "SMUAYENEBASTARIHI"),
                       field("<h6> MUAYENE BİTİŞ TARİHİ: ", "SMUAYENEBITTARIHI"),
                       line,
                       QStringLiteral("<h6>TEŞEKKÜR EDERİZ</h6>"),
                       QStringLiteral("<h6>") + esc(displayName) + QStringLiteral("</h6>"),
                       QStringLiteral("</body>"),
                       QStringLiteral("</html>")}
        .join(QLatin1Char('\n'));
}

QString TransportMail::sendJob(const TransportMailSettings& settings, const RecordValues& job, const QString& kind,
                               const QString& started, const QString& finished, const Sender& sender)
{
    // Tested before anything is composed, so incomplete settings cause no connection and no audit
    // line.
    if (!settings.complete()) return kSettingsMissing;
    MailMessage m;
    // The name and address go into the message fields and not into the HTML, so they are trimmed
    // but not escaped.
    m.recipientName = job.text(QStringLiteral("MUSTERICARIUNVAN")).trimmed();
    m.recipientAddress = job.text(QStringLiteral("MUSTERIEMAIL")).trimmed();
    m.subject = kJobSubject;
    m.html = jobHtml(job, kind, started, finished, settings.displayName);
    return send(settings, m, sender, kJobSent);
}

QString TransportMail::sendVehicle(const TransportMailSettings& settings, const QString& address,
                                   const RecordValues& vehicle, const Sender& sender)
{
    if (!settings.complete()) return kSettingsMissing;
    // The settings are tested first: when both they and the address are missing, the user sees
    // kSettingsMissing.
    if (address.trimmed().isEmpty()) return kNoAddress;
    MailMessage m;
    // Only an address is typed for this mail, so it serves as the recipient's name as well.
    m.recipientName = address.trimmed();
    m.recipientAddress = address.trimmed();
    m.subject = kVehicleSubject;
    m.html = vehicleHtml(vehicle, settings.displayName);
    return send(settings, m, sender, kVehicleSent);
}

// Common end of both mails. It takes the message by value because it completes it with the sender
// and charset; `sent` is the text returned on success.
QString TransportMail::send(const TransportMailSettings& settings, MailMessage m, const Sender& sender,
                            const QString& sent)
{
    m.senderName = settings.displayName.trimmed();
    m.senderAddress = settings.address.trimmed();
    m.charset = MailMessage::Charset::Utf8;
    try {
        // An empty std::function converts to false, so the default argument of the callers leads
        // to SmtpMail::send.
        if (sender)
            sender(settings.account(), m);
        else
            SmtpMail::send(settings.account(), m);
    } catch (const SmtpError& e) {
        // Returning here skips the audit line, so the log names delivered mails only. Exceptions
        // of other types are not caught and reach the caller.
        return e.message();
    }
    // Written after the sender has returned without an error. The entry holds the recipient, the
    // subject and the user; the body and the password stay out of it.
    shell::AuditLog::append(m_ctx.programyolu, QStringLiteral("EMAIL GÖNDERİLDİ----"), m_ctx.kullanici,
                            m_ctx.aktifsirketkodu, {m.recipientAddress, m.subject, m_ctx.kullanici});
    return sent;
}

}  // namespace nor::transport
