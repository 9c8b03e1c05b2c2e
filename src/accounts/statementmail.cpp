/*
 * Builds an HTML mail from an account's listed ledger rows and sends it over SMTP. The caller
 * takes the settings from settings() and passes them to send(), which reads the card's address and
 * title, has rows() run the list's statement and format it, and has html() compose the body.
 * deliver() then sends the mail and writes the audit line; it also takes a body composed
 * elsewhere. Outcomes come back as text to show: one of the constants below, or the message of the
 * SMTP error.
 */
#include "statementmail.h"

#include "amountformat.h"
#include "auditlog.h"
#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "frameparameters.h"
#include "ledgervocabulary.h"
#include "ledgerwindowparameters.h"
#include "query.h"
#include "sqltext.h"

#include <cmath>

namespace nor::accounts {

const QString StatementMail::kSubject = QStringLiteral("CARİ EKSTRE BİLGİLERİNİZ");
const QString StatementMail::kSent = QStringLiteral("E-Mail İletilmiştir");
const QString StatementMail::kSettingsMissing = QStringLiteral(
    "Cari Hareket Modülü İçin E-Mail Tanımları Yapılmamış. Ekran Parametreleri Bölümünden Tanımlama Yapmalısınız.");
const QString StatementMail::kAddressMissing =
    QStringLiteral("Bu Cari Karta E-mail Tanımlanmamış. Cari Modülden E-Mailiniz Giriniz.");

namespace {

const QString kSeparator = QStringLiteral("<h5>' - - - - - - - - - - - - - - - - - - - - - - -  '</h5>");

// Account titles and descriptions are free text; without this a "<" or "&" in one would be read as
// markup.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// A null or unreadable date becomes an empty text, so a row without a due date prints empty
// brackets instead of failing.
QString dateText(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? displayformat::formatDate(d.date()) : QString();
}

}  // namespace

// The database and transaction are held by reference and must outlive this object; the login
// context is kept by value.
StatementMail::StatementMail(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

StatementMailSettings StatementMail::settings()
{
    const QStringList values = shell::WindowParameters(m_db, m_tr)
                                   .load(LedgerWindowSettings::kWindowKey, LedgerWindowSettings::kCount,
                                         LedgerWindowSettings::longPositions());
    // Seeded rows hold the hint "put the value here" in place of a value:
    // such a setting is not set.
    const QList<shell::ParameterDef>& defs = LedgerWindowSettings::definitions();
    // Positions count from 1 and both lists from 0: value(6) reads index 5 of each. A short value
    // list yields an empty text, but defs[] has no such fallback, so a position must lie within
    // the definitions.
    const auto value = [&](int position) {
        const QString v = values.value(position - 1);
        return v.trimmed() == defs[position - 1].hint.trimmed() ? QString() : v;
    };
    StatementMailSettings s;
    s.displayName = value(6).trimmed();
    s.server = value(7).trimmed();
    s.address = value(8).trimmed();
    // The one setting kept untrimmed, since spaces can belong to a password; one made of spaces
    // alone therefore counts as set.
    s.password = value(9);
    return s;
}

bool StatementMail::settingsComplete(const StatementMailSettings& s)
{
    // The port is left out because it has a default of 25.
    return !s.displayName.isEmpty() && !s.server.isEmpty() && !s.address.isEmpty() && !s.password.isEmpty();
}

QList<StatementMailRow> StatementMail::rows(const StatementList& list)
{
    Dataset ds(m_db, m_tr);
    ds.setSql(list.sql);
    ds.setParams(list.params);
    ds.open();
    // The whole list is loaded before the loop, which runs up to rowCount(). The statement must
    // supply the six columns named below.
    ds.fetchAll();
    const QString money = QStringLiteral("#,##0.00");
    QList<StatementMailRow> out;
    for (int i = 0; i < ds.rowCount(); ++i) {
        ds.setCurrentRow(i);
        out << StatementMailRow{dateText(ds.value(QStringLiteral("ISLEMTARIHI"))),
                                ds.asString(QStringLiteral("ISLEMTURU")),
                                dateText(ds.value(QStringLiteral("VADETARIHI"))),
                                displayformat::formatNumber(ds.asDouble(QStringLiteral("BORC")), money),
                                displayformat::formatNumber(ds.asDouble(QStringLiteral("ALACAK")), money),
                                ds.asString(QStringLiteral("ACIKLAMA"))};
    }
    return out;
}

QString StatementMail::html(const QString& code, const QString& title, const QDate& today,
                            const QList<StatementMailRow>& rows, const BalanceFigures& totals,
                            const QString& displayName)
{
    // The spaces inside the labels are padding that lines the colons up with those of the date and
    // total lines.
    return html(QStringLiteral("CARİ EKSTRE BİLGİLERİ"),
                {{QStringLiteral("Cari Kodu       : "), code}, {QStringLiteral("Cari Ünvan      : "), title}}, today,
                rows, totals, displayName);
}

QString StatementMail::html(const QString& heading, const QList<std::pair<QString, QString>>& labelled,
                            const QDate& today, const QList<StatementMailRow>& rows, const BalanceFigures& totals,
                            const QString& displayName)
{
    QStringList l;
    l << QStringLiteral("<html>") << QStringLiteral("<body>")
      << QStringLiteral("<h4> ") + esc(heading) + QStringLiteral(" </h4>");
    // Just the value is escaped. The label is written as it stands, so it must already be valid
    // HTML text.
    for (const auto& [label, value] : labelled)
        l << QStringLiteral("<h5> ") + label + esc(value) + QStringLiteral("</h5>");
    l << QStringLiteral("<h5> Tarih           : ") + displayformat::formatDate(today) + QStringLiteral("</h5>")
      << kSeparator
      << QStringLiteral(
             "<h5>' İŞLEM TARİHİ-- İŞLEM TÜRÜ -- VADE TARİHİ  - - - BORC  - - - - ALACAK   - - -  ACIKLAMA    '</h5>");
    // + binds tighter than <<, so each row is joined into one list element and ends up as one line
    // of the body.
    for (const StatementMailRow& r : rows)
        l << QStringLiteral("<h5>[ ") + esc(r.islemtarihi) + QStringLiteral(" ] ------ [ ") + esc(r.islemturu) +
                 QStringLiteral(" ] ------- [ ") + esc(r.vadetarihi) + QStringLiteral(" ] ------- [ ") + esc(r.borc) +
                 QStringLiteral(" ] -------- [ ") + esc(r.alacak) + QStringLiteral(" ] -------- [ ") + esc(r.aciklama) +
                 QStringLiteral(" </h5>");
    // The balance is printed without its sign, and the side word tells its direction: -250 prints
    // as the amount 250 followed by the word for totals.side().
    const double balance = totals.bakiye();
    l << kSeparator
      << QStringLiteral("<h5> TOPLAM BORC      : ") + displayformat::formatAmount(totals.borc) + QStringLiteral("</h5>")
      << QStringLiteral("<h5> TOPLAM ALACAK    : ") + displayformat::formatAmount(totals.alacak) +
             QStringLiteral("</h5>")
      << QStringLiteral("<h5> BAKİYE           : ") + displayformat::formatAmount(std::fabs(balance)) +
             QStringLiteral("  ") + balanceSideWord(totals.side()) + QStringLiteral("</h5>")
      << kSeparator << QStringLiteral("<h5>TEŞEKKÜR EDERİZ</h5>")
      << QStringLiteral("<h5>") + esc(displayName) + QStringLiteral("</h5>") << QStringLiteral("</body>")
      << QStringLiteral("</html>");
    return l.join(QLatin1Char('\n'));
}

QString StatementMail::send(const StatementMailSettings& settings, const AccountRef& account, const StatementList& list,
                            const BalanceFigures& totals, const Sender& sender)
{
    // Checked before the card is read, so incomplete settings cost no query.
    if (!settingsComplete(settings)) return kSettingsMissing;
    Query card(m_db, m_tr);
    // Only the first row is used. The ordering makes the choice repeatable when several cards
    // share the account code: the lowest firma_kodu wins.
    card.prepare(
        QStringLiteral("select e_mail, firma_adi from firmalar where carikod = :c and sirketkodu = :s "
                       "order by firmalar.firma_kodu"));
    card.bind(QStringLiteral("c"), shell::sqlValue(account.code));
    card.bind(QStringLiteral("s"), shell::sqlValue(account.company));
    card.execute();
    QString address;
    QString title;
    // Without a card the address stays empty, which gives the same answer as a card whose address
    // is blank or only spaces.
    if (card.next()) {
        address = card.value(0).toString().trimmed();
        title = card.value(1).toString();
    }
    // Closed before rows() runs its own statement on the same transaction.
    card.close();
    if (address.isEmpty()) return kAddressMissing;
    return deliver(settings, title, address, kSubject,
                   html(account.code, title, QDate::currentDate(), rows(list), totals, settings.displayName), sender);
}

QString StatementMail::deliver(const StatementMailSettings& settings, const QString& recipientName,
                               const QString& address, const QString& subject, const QString& body,
                               const Sender& sender)
{
    // Checked again because deliver() can be called without send(). The recipient's address is not
    // checked here, so a direct caller must pass a usable one.
    if (!settingsComplete(settings)) return kSettingsMissing;
    MailMessage m;
    m.senderName = settings.displayName;
    m.senderAddress = settings.address;
    m.recipientName = recipientName;
    m.recipientAddress = address;
    m.subject = subject;
    m.html = body;
    m.charset = MailMessage::Charset::Utf8;
    // The settings' address serves twice: as the sender above and as the user name for the server.
    const SmtpAccount smtp{settings.server, settings.port, settings.address, settings.password};
    try {
        // An empty std::function tests false, so the default argument leads to SmtpMail::send. A
        // replacement must report failure by throwing SmtpError; other exceptions pass through to
        // the caller.
        if (sender)
            sender(smtp, m);
        else
            SmtpMail::send(smtp, m);
    } catch (const SmtpError& e) {
        // Returning here skips the audit line, so the log records only mails whose send did not
        // throw.
        return e.message();
    }
    // The log keeps the first 100 characters of the body, not the whole statement. For a mail from
    // send() that covers the heading and reaches the account code.
    shell::AuditLog::append(m_ctx.programyolu, QStringLiteral("EMAIL GÖNDERİLDİ----"), m_ctx.kullanici,
                            m_ctx.aktifsirketkodu, {address, subject, m.html.left(100), m_ctx.kullanici});
    return kSent;
}

}  // namespace nor::accounts
