#pragma once

#include "bulksms.h"
#include "tablerecords.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QProgressBar;
class QTableView;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct LoginContext;
struct Session;
}  // namespace nor::shell

/// Small pieces the messaging windows share.
namespace nor::messaging {

class SmsGatewayClient;

QLineEdit* lineEdit(QWidget* parent, const char* name);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});
/// A label that reacts to a click like a link.
QLabel* linkLabel(QWidget* parent, const char* name, const QString& caption);
/// The account picker under `caption` (staff cards only when `staffOnly`):
/// the chosen card's `columns` by name; none when the user chose nothing.
std::optional<QHash<QString, QString>> pickAccountValues(shell::Session& session, Messages& messages, QWidget* parent,
                                                         const QString& caption, bool staffOnly,
                                                         std::initializer_list<const char*> columns);
/// A dataset grid's headings from a table's column captions (the key as "Kayıt No").
void captionGrid(QTableView* grid, const columns::TableRecords& records);
/// The small "..." or letter button beside a field.
QPushButton* pickButton(QWidget* parent, const char* name, const QString& caption, const QString& hint);
/// A template library of the notes window ("SMS", "EMAIL"), shown modally.
void showTemplates(shell::Session& session, Messages& messages, QWidget* parent, const QString& word);

/// Sends one message from an SMS window: the operator and hand-over checks,
/// the send off the window's thread with `sendButton` resting meanwhile, the
/// operator's reply into `replyBox`, the log line and the user's message.
/// True when the operator took the message.
bool sendOneSms(const SmsGatewayClient& client, const shell::LoginContext& ctx, Messages& messages,
                const SmsAccount& account, const QString& numbers, const QString& text, QPushButton* sendButton,
                QPlainTextEdit* replyBox);

/// The SMS account boxes of a window (operator, user, password, client
/// code, signature): an operator combo offering the operators' names, the
/// password and client code masked; shown from and read into an account.
struct SmsAccountBoxes {
    QComboBox* provider = nullptr;
    QLineEdit* user = nullptr;
    QLineEdit* password = nullptr;
    QLineEdit* clientCode = nullptr;
    QLineEdit* signature = nullptr;

    /// Makes the boxes under `parent`; the operator combo named `providerName`.
    /// The password is masked; the client code only where `maskClientCode`
    /// (the shared send dialog): the bulk program and the call list show it.
    [[nodiscard]] static SmsAccountBoxes make(QWidget* parent, const QStringList& operators, const char* providerName,
                                              bool maskClientCode = false);
    void show(const SmsAccount& account) const;
    [[nodiscard]] SmsAccount account() const;
};

/// The counter of a message's characters: the count, "/" and the limit,
/// red from the limit on, black below.
void showSmsCount(const QString& text, QLabel* count, QLabel* slash, QLabel* limit);

/// One bulk SMS run of a window: one message per recipient through the
/// chosen operator.
struct BulkSmsJob {
    SmsAccount account;
    QList<BulkSmsRecipient> recipients;
    QString text;
    BulkSmsOptions options;
    int relayPauseMs = 2000;                          ///< the wait after each relay post
    QProgressBar* progress = nullptr;                 ///< advanced per recipient, shown meanwhile
    QWidget* sendButton = nullptr;                    ///< rests meanwhile
    std::function<bool(const QString&)> openAddress;  ///< the relay's report page afterwards
};

/// Sends a bulk run off the window's thread: a message counts only on the
/// operator's success reply, each attempt gets its log line, and the run
/// ends with the operator's success text when all went, otherwise with how
/// many went and which failed. The summary shown; empty when no operator
/// was chosen (said so).
QString sendBulkSms(const SmsGatewayClient& client, const shell::LoginContext& ctx, Messages& messages,
                    const BulkSmsJob& job, QByteArray* lastReply = nullptr);

/// @brief The editors of a record's columns by name (line edits, combos
/// that take typed text, memos): filled from a row and read back into one,
/// dates as "dd.MM.yyyy", times of day as "HH:mm" (shown only).
class ColumnEditors {
public:
    explicit ColumnEditors(const columns::TableRecords& records) : m_records(records) {}

    QLineEdit* line(QWidget* parent, QFormLayout* form, const char* column, const QString& label);
    QComboBox* combo(QWidget* parent, QFormLayout* form, const char* column, const QString& label,
                     const QStringList& offers);
    QPlainTextEdit* memo(QWidget* parent, QFormLayout* form, const char* column, const QString& label);
    /// A column shown as a time of day, not written back.
    QLineEdit* time(QWidget* parent, QFormLayout* form, const char* column, const QString& label);

    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    [[nodiscard]] const QHash<QString, QWidget*>& editors() const { return m_editors; }
    /// The column an editor shows; empty for none.
    [[nodiscard]] QString columnOf(const QObject* editor) const;
    void fill(const columns::RecordValues& row);
    /// `base` with the editors' values over it (an empty text as null); none
    /// when a date does not read (refused at its box, with a message).
    [[nodiscard]] std::optional<columns::RecordValues> read(columns::RecordValues base, Messages& messages) const;
    /// Sets one editor's text.
    void setText(const QString& column, const QString& text);
    /// Called when the user types in any editor.
    std::function<void(const QString& column)> edited;

private:
    void add(const char* column, QWidget* editor, QFormLayout* form, const QString& label);
    const columns::TableRecords& m_records;
    QHash<QString, QWidget*> m_editors;
    QSet<QString> m_timeColumns;
};

}  // namespace nor::messaging
