#pragma once

#include "bulksms.h"
#include "smsgatewayclient.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace nor::portfolio {

/// One listed note as its reminder addresses it.
struct NoteReminderRow {
    QString giriscariunvan;  ///< `GIRISCARIUNVAN`
    QString borclusu;        ///< `BORCLUSU`
    QString ceptel;          ///< `CEPTEL` as stored
    QDateTime tarihi;        ///< `TARIHI`, the due date
    double vadelitutar = 0;  ///< `VADELITUTAR`
    QString parabirimi;      ///< `PARABIRIMI`
};

/// What the reminder tab's ticks put into each message.
struct NoteReminderOptions {
    bool dueAndAmount = true;  ///< "Vade ve Tutar Metni Ekle.Bu  durumda :"
    bool debtorName = false;   ///< "İsim olarak Borclu yazsın."
};

/// @brief The SMS reminders of the note report: the message each listed
/// note's drawer gets, the number it goes to, and the run over the list
/// through the messaging side's gateway client (a note counts as reminded
/// only on the operator's success reply).
struct NoteReminders {
    /// "Sayın " + name + " " + memo + " " + (" Vadesi:" + due date + " Tutarı:" + amount + " " + currency).
    [[nodiscard]] static QString message(const NoteReminderRow& row, const QString& memo,
                                         const NoteReminderOptions& options);
    /// The number as sent: to a relay the stored number's 2nd to 15th
    /// character without blanks (the leading zero dropped), to the XML gateways as stored.
    [[nodiscard]] static QString number(const QString& ceptel, bool relay);

    /// One send: a number and a text to the chosen operator.
    using Post = std::function<messaging::SmsSendResult(const QString& number, const QString& message)>;
    /// Sends every row's reminder in turn, `step` after each; the outcome counts
    /// the sent and failed ones with their reasons.
    [[nodiscard]] static messaging::BulkSmsOutcome sendAll(const QList<NoteReminderRow>& rows, const QString& memo,
                                                           const NoteReminderOptions& options, bool relay,
                                                           const Post& post, const std::function<void()>& step = {});
};

}  // namespace nor::portfolio
