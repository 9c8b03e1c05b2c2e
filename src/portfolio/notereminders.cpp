/*
 * Composes reminder texts for listed notes and sends them one by one through the caller's post
 * function, collecting each result in one outcome.
 */
#include "notereminders.h"

#include "displayformat.h"

namespace nor::portfolio {

QString NoteReminders::message(const NoteReminderRow& row, const QString& memo, const NoteReminderOptions& options)
{
    QString suffix;
    if (options.dueAndAmount) {
        // The due date and the amount as the list shows them.
        suffix = QStringLiteral(" Vadesi:") +
                 (row.tarihi.isValid() ? row.tarihi.date().toString(QStringLiteral("dd.MM.yyyy")) : QString()) +
                 QStringLiteral(" Tutarı:") + displayformat::formatNumber(row.vadelitutar, QStringLiteral("#,###.00")) +
                 QLatin1Char(' ') + row.parabirimi;
    }
    const QString name = options.debtorName ? row.borclusu : row.giriscariunvan;
    return QStringLiteral("Sayın ") + name + QLatin1Char(' ') + memo + QLatin1Char(' ') + suffix;
}

QString NoteReminders::number(const QString& ceptel, bool relay)
{
    if (!relay) return ceptel;
    // The cut comes before the blanks are removed, so blanks count toward the 14 characters: "0500
    // 000 00 00" becomes "5000000000".
    return ceptel.mid(1, 14).remove(QLatin1Char(' '));
}

messaging::BulkSmsOutcome NoteReminders::sendAll(const QList<NoteReminderRow>& rows, const QString& memo,
                                                 const NoteReminderOptions& options, bool relay, const Post& post,
                                                 const std::function<void()>& step)
{
    messaging::BulkSmsOutcome outcome;
    // A failed send does not end the run; its result is recorded and the next row follows. The
    // outcome gets both the stored number and the one actually used. post must be callable, while
    // step may be empty.
    for (const NoteReminderRow& row : rows) {
        const QString to = number(row.ceptel, relay);
        const messaging::SmsSendResult r = post(to, message(row, memo, options));
        outcome.add({options.debtorName ? row.borclusu : row.giriscariunvan, row.ceptel, 0, {}}, to, r);
        if (step) step();
    }
    return outcome;
}

}  // namespace nor::portfolio
