#pragma once

#include "balancefigures.h"
#include "logincontext.h"
#include "postingrow.h"
#include "smtpmail.h"
#include "statementprints.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// The ledger window's mail settings, its parameters 6 to 9. The password
/// is read only when a mail goes out and is never logged or shown.
struct StatementMailSettings {
    QString displayName;  ///< 6 "Mailde Görünür İsmi"
    QString server;       ///< 7 "Mail Server": "host", or "host:port" for another port
    QString address;      ///< 8 "Mail adresi": sender and user name
    QString password;     ///< 9 "Mail şifresi"
    int port = 25;        ///< the port when the server names none
};

/// One line of the mail, as the list shows it.
struct StatementMailRow {
    QString islemtarihi;
    QString islemturu;
    QString vadetarihi;
    QString borc;
    QString alacak;
    QString aciklama;
};

/// @brief The statement mail ("Ekstreyi Mail Olarak Gönder"): the listed
/// rows of an account as an HTML mail to the address on its card, with the
/// debit, credit and balance of the ledger's bottom panel. Every value
/// taken from the account or its rows is escaped in the HTML.
class StatementMail {
public:
    static const QString kSubject;  ///< "CARİ EKSTRE BİLGİLERİNİZ"
    static const QString kSent;     ///< "E-Mail İletilmiştir"
    static const QString kSettingsMissing;
    static const QString kAddressMissing;

    /// Sends a composed mail; SmtpMail::send unless a test puts its own.
    using Sender = std::function<void(const SmtpAccount&, const MailMessage&)>;

    StatementMail(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// The mail settings of the ledger window's parameters ("cari hareket", company "SISTEM").
    [[nodiscard]] StatementMailSettings settings();

    /// Checks the settings, reads the card's address, builds the mail from
    /// the listed rows and sends it; returns the text to show: "E-Mail
    /// İletilmiştir" after a successful send, otherwise why it was not sent.
    /// A sent mail leaves its line in the audit log.
    [[nodiscard]] QString send(const StatementMailSettings& settings, const AccountRef& account,
                               const StatementList& list, const BalanceFigures& totals, const Sender& sender = {});

    /// The listed rows as the mail writes them (dates "dd.MM.yyyy", amounts "#,##0.00").
    [[nodiscard]] QList<StatementMailRow> rows(const StatementList& list);
    /// The HTML body.
    [[nodiscard]] static QString html(const QString& code, const QString& title, const QDate& today,
                                      const QList<StatementMailRow>& rows, const BalanceFigures& totals,
                                      const QString& displayName);
    /// A statement's HTML body: the heading, the labelled lines (label and
    /// its padding, then the value), the date, the rows, the total debit,
    /// credit and balance and the signature.
    [[nodiscard]] static QString html(const QString& heading, const QList<std::pair<QString, QString>>& labelled,
                                      const QDate& today, const QList<StatementMailRow>& rows,
                                      const BalanceFigures& totals, const QString& displayName);
    /// Sends a composed statement to `address` over the settings' server;
    /// the text to show, as send() gives it. A sent mail leaves its line in the audit log.
    [[nodiscard]] QString deliver(const StatementMailSettings& settings, const QString& recipientName,
                                  const QString& address, const QString& subject, const QString& body,
                                  const Sender& sender = {});
    [[nodiscard]] static bool settingsComplete(const StatementMailSettings& settings);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

}  // namespace nor::accounts
