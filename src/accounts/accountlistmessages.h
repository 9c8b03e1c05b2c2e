#pragma once

#include "bulksms.h"
#include "emailhandover.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace nor::accounts {

/// One listed account as the list's text messages and e-mails address it.
struct ListedAccount {
    QString title;    ///< `FIRMA_ADI`
    QString contact;  ///< `YETKILI1`
    QString mobile;   ///< `CEP_TEL` as stored
    QString email;    ///< `E_MAIL`
    double balance = 0;
    QString side;  ///< `DURUM`
};

/// Whom a list message greets: the account's title or its authorised person.
enum class Greeting { Title, Contact };

/// The ticks of the SMS page.
struct ListSmsOptions {
    Greeting greeting = Greeting::Title;
    bool balance = false;     ///< "Mesaja Bakiye Bilgisi Ekle"
    bool noGreeting = false;  ///< "Cari Ünvan yada İsim kullanma. Direk Mesajı Gönder." (title sends only)
};

/// What a run of e-mails came to.
struct ListMailOutcome {
    int sent = 0;
    int failed = 0;
    QStringList failures;  ///< "<title> (<address>): <reason>"
};

/// @brief The messages of the account reports window to every listed
/// account: one SMS each, greeted by title or by authorised person, with the
/// balance when asked; one e-mail each, or the addresses of the whole list
/// for one e-mail. Sending itself is the caller's (a post per account).
struct AccountListMessages {
    static const QString kMailsSent;  ///< "E-Mail İletilmiştir"

    /// The balance as the message shows it: a plain number (no grouping, the
    /// decimals it has, a decimal comma), "0" for nought.
    [[nodiscard]] static QString balanceText(double balance);
    /// The text an account gets. XML gateways: the greeting (empty with
    /// `noGreeting`), a blank, the text, a blank and the balance text (a
    /// single blank without it). Relay operators: the same with no blank
    /// before the text when not greeted, nothing for a missing balance, and a
    /// closing "|" on the title send.
    [[nodiscard]] static QString smsText(bool relay, const QString& text, const ListedAccount& to,
                                         const ListSmsOptions& options);
    /// The number part: the stored number as bulk sending sends it; a relay
    /// title send closes it with ";".
    [[nodiscard]] static QString smsNumbers(bool relay, const ListedAccount& to, const ListSmsOptions& options);

    using Post = std::function<messaging::SmsSendResult(const QString& numbers, const QString& text)>;
    /// One post per account, first to last; `step` after each. Every reply
    /// is judged: a refused or failed post is counted with its reason.
    [[nodiscard]] static messaging::BulkSmsOutcome sendSms(const QList<ListedAccount>& accounts, const QString& text,
                                                           const ListSmsOptions& options, bool relay, const Post& post,
                                                           const std::function<void()>& step = {});

    /// "Kime" of the e-mail page: every account's address, the separator and
    /// a blank (an account without an address still adds its separator).
    [[nodiscard]] static QString recipients(const QList<ListedAccount>& accounts, const QString& separator);
    /// The question before the mails: one by one, or one mail to the list.
    [[nodiscard]] static QString mailQuestion(int count, bool oneByOne);
    /// The mail of one account: "Sayın <title>", the text, the regards and
    /// the company's title and address.
    [[nodiscard]] static messaging::EmailHandOver accountMail(const ListedAccount& to, const QString& subject,
                                                              const QString& text, const QString& companyTitle,
                                                              const QString& companyAddress);

    /// Sends a composed mail; throws (std::exception) with the reason when it did not go.
    using Mailer = std::function<void(const messaging::EmailHandOver&)>;
    /// One mail per account with an address, first to last; `step` after
    /// every account. A failed mail is counted and the run goes on.
    [[nodiscard]] static ListMailOutcome sendMails(const QList<ListedAccount>& accounts, const QString& subject,
                                                   const QString& text, const QString& companyTitle,
                                                   const QString& companyAddress, const Mailer& mailer,
                                                   const std::function<void()>& step = {});
    /// "E-Mail İletilmiştir" when every mail went; otherwise how many went and which did not.
    [[nodiscard]] static QString mailSummary(const ListMailOutcome& outcome);
};

}  // namespace nor::accounts
