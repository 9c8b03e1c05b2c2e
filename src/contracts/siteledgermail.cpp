/*
 * Mails a site's ledger statement to the address on its card. The settings and the address are
 * checked first, so nothing is listed or sent when either is missing; then the rows and their
 * totals are read, turned into an HTML body and handed to the account statement mailer. It reads
 * in the caller's transaction and does not commit it.
 */
#include "siteledgermail.h"

#include "database.h"
#include "dataset.h"
#include "query.h"
#include "transaction.h"

#include <QDate>

namespace nor::contracts {

const QString SiteLedgerMail::kSubject = QStringLiteral("ŞANTİYE CARİ EKSTRE BİLGİLERİNİZ");
const QString SiteLedgerMail::kNoAddress =
    QStringLiteral("Bu Şantiyeye E-mail Tanımlanmamış. Şantiye Modülden E-Mailiniz Giriniz.");

SiteLedgerMail::SiteLedgerMail(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

QString SiteLedgerMail::send(const accounts::StatementMailSettings& settings, const QString& projectNumber,
                             const columns::ListStatement& list, const accounts::StatementMail::Sender& sender)
{
    if (!accounts::StatementMail::settingsComplete(settings)) return accounts::StatementMail::kSettingsMissing;
    Query card(m_db, m_tr);
    // If several cards share the number, the one with the lowest KAYITNO supplies the address and
    // name.
    card.prepare(
        QStringLiteral("select first 1 EMAIL, PROJEADI from SANTIYELER where PROJENO = :number and SIRKETKODU = "
                       ":company order by KAYITNO"));
    card.bind(QStringLiteral("number"), projectNumber);
    card.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    card.execute();
    QString address;
    QString name;
    if (card.next()) {
        address = card.value(0).toString().trimmed();
        name = card.value(1).toString();
    }
    card.close();
    // A card that was not found leaves the address empty too, so it gives the same answer as a
    // card without one.
    if (address.isEmpty()) return kNoAddress;

    accounts::StatementMail mail(m_db, m_tr, m_ctx);
    const QList<accounts::StatementMailRow> rows = mail.rows(list);
    // The totals of the rows as listed: the list holds one currency.
    accounts::BalanceFigures totals;
    Dataset sums(m_db, m_tr);
    // Wrapping the list's own statement with its own parameters keeps the totals on the same
    // filter as the rows; the list must therefore deliver columns named BORC and ALACAK.
    sums.setSql(QStringLiteral("select sum(BORC) as B, sum(ALACAK) as A from (") + list.sql + QStringLiteral(")"));
    sums.setParams(list.params);
    sums.open();
    totals.borc = sums.value(QStringLiteral("B")).toDouble();
    totals.alacak = sums.value(QStringLiteral("A")).toDouble();
    sums.close();
    const QString body = accounts::StatementMail::html(
        QStringLiteral("ŞANTİYE CARİ EKSTRE BİLGİLERİ"),
        {{QStringLiteral("Proje No       : "), projectNumber}, {QStringLiteral("Proje Adı      : "), name}},
        QDate::currentDate(), rows, totals, settings.displayName);
    return mail.deliver(settings, name, address, kSubject, body, sender);
}

}  // namespace nor::contracts
