#pragma once

#include "smsgatewayclient.h"
#include "tablerecords.h"

#include <QStringList>
#include <QVariantList>

namespace nor::messaging {

/// The filter of the bulk SMS program's account list; an empty field adds no condition.
struct BulkSmsFilter {
    QString codeFrom;      ///< "Carı Kod" from (`Edit8`)
    QString codeTo;        ///< "Carı Kod" to (`Edit7`)
    QString customerType;  ///< "Müşteri Tipi"
    QString contact;       ///< "İlgili Kişi"
    QString special1;      ///< `Edit9`
    QString special2;      ///< `Edit4`
    QString special3;      ///< `Edit5`
    QString district;
    QString province;
};

/// One listed account as a bulk message addresses it.
struct BulkSmsRecipient {
    QString title;   ///< `FIRMA_ADI`
    QString mobile;  ///< `CEP_TEL` as stored
    double balance = 0;
    QString balanceSide;  ///< `DURUM` ("B", "A")
};

/// What to put around the text of a bulk message.
struct BulkSmsOptions {
    bool salutation = true;  ///< "Sayın <title>" first
    bool balance = false;    ///< " Bakiyeniz : <balance> <side>" last
};

/// What a bulk run came to, account by account.
struct BulkSmsOutcome {
    int sent = 0;
    int failed = 0;
    QStringList failures;  ///< "<title> (<number>): <reason>"
    QByteArray lastReply;

    void add(const BulkSmsRecipient& to, const QString& number, const SmsSendResult& r);
    /// The operator's success text when every message went; otherwise how
    /// many went and which did not, with their reasons.
    [[nodiscard]] QString summary(const QString& successText) const;
};

/// @brief The rules of the bulk SMS program: its account list, the message
/// each account gets and the run's summary. Every filter value is bound.
struct BulkSms {
    /// The columns the list reads of `FIRMALAR`, in the grid's order.
    [[nodiscard]] static const QStringList& columns();
    /// The company's accounts with a mobile number that match the filter, by title.
    [[nodiscard]] static columns::ListStatement accountList(const BulkSmsFilter& filter, const QString& company);
    /// The accounts with these keys (`FIRMA_KODU`), by title.
    [[nodiscard]] static columns::ListStatement selection(const QVariantList& keys);

    /// The balance as the message shows it: a plain number, two decimals, no grouping.
    [[nodiscard]] static QString balanceText(double balance);
    /// The message an account gets. XML gateways: salutation, a blank, the
    /// text, a blank and the balance text (a single blank without it).
    /// Relay operators: the salutation and a blank when asked, the text, a
    /// blank, the balance text (empty without it) and "|".
    [[nodiscard]] static QString message(bool relay, const QString& text, const BulkSmsRecipient& to,
                                         const BulkSmsOptions& options);
};

}  // namespace nor::messaging
