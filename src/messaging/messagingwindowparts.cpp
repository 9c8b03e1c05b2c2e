/*
 * Helpers for building windows stand here beside two SMS sending routines and the mapping between
 * a record's columns and its editors. Both routines check the operator before anything is sent,
 * run the client's send away from the calling thread, log only real attempts and report to the
 * user at the end. ColumnEditors keeps one map from column name to widget: the creating methods
 * fill it through add, after which fill shows a row in those widgets and read lays their contents
 * over a base row.
 */
#include "messagingwindowparts.h"

#include "accountpicker.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "messages.h"
#include "messaginglog.h"
#include "offthread.h"
#include "smsgatewayclient.h"
#include "smshandover.h"
#include "smsrequests.h"
#include "tfrm_farkliolan.h"
#include "tfrm_notlar.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>

namespace nor::messaging {

QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

QLabel* linkLabel(QWidget* parent, const char* name, const QString& caption)
{
    // The caption is escaped because the label renders HTML: a "<" or "&" in it appears as typed.
    // The "#" target leads nowhere; a click only raises the label's linkActivated signal for the
    // window to handle.
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

std::optional<QHash<QString, QString>> pickAccountValues(shell::Session& session, Messages& messages, QWidget* parent,
                                                         const QString& caption, bool staffOnly,
                                                         std::initializer_list<const char*> columns)
{
    accounts::AccountPickRequest request;
    request.caption = caption;
    if (staffOnly) request.kayitturu = QStringLiteral("PERSONEL");
    const auto card = accounts::pickAccount(session, messages, parent, request);
    if (!card) return std::nullopt;
    QHash<QString, QString> values;
    for (const char* c : columns) values.insert(QString::fromLatin1(c), card->row.text(QString::fromLatin1(c)));
    return values;
}

void captionGrid(QTableView* grid, const columns::TableRecords& records)
{
    auto* model = qobject_cast<DatasetModel*>(grid->model());
    // A grid on another kind of model, or on none, keeps its headings.
    if (!model) return;
    model->setCaption(records.keyColumn(), QStringLiteral("Kayıt No"));
    for (const columns::TableColumn& c : records.columns()) model->setCaption(c.name, c.caption);
}

QPushButton* pickButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    QPushButton* b = button(parent, name, caption, hint);
    b->setFixedWidth(30);
    return b;
}

void showTemplates(shell::Session& session, Messages& messages, QWidget* parent, const QString& word)
{
    shell::Tfrm_notlar window(session, messages, parent);
    window.showTemplates(word);
    window.exec();
}

bool sendOneSms(const SmsGatewayClient& client, const shell::LoginContext& ctx, Messages& messages, const SmsAccount& a,
                const QString& numbers, const QString& text, QPushButton* sendButton, QPlainTextEdit* replyBox)
{
    SmsHandOver check;
    check.edt_cepnolari = numbers;
    check.Memo3 = text;
    // The operator is checked first; the hand-over check of numbers and text runs only when the
    // account names a known one, so the user sees a single refusal.
    const QString refusal =
        client.operators().kind(a.provider) == SmsOperators::Kind::None ? SmsGatewayClient::kNoOperator : check.check();
    if (!refusal.isEmpty()) {
        messages.warning(refusal);
        return false;
    }
    sendButton->setEnabled(false);
    // The account, numbers and text are captured by value, while the client is only referenced and
    // must live until the result is back.
    const SmsSendResult r = runOffThread([&client, a, numbers, text] { return client.send(a, numbers, text); });
    sendButton->setEnabled(true);
    // A send that was never attempted leaves the reply box untouched and gets no log line; its
    // message still reaches the user through the error below.
    if (r.attempted) {
        replyBox->setPlainText(QString::fromUtf8(r.reply));
        MessagingLog::sms(ctx, numbers, text, a.userName, r.sent);
    }
    if (!r.sent) {
        messages.error(r.message);
        return false;
    }
    messages.information(r.message);
    return true;
}

SmsAccountBoxes SmsAccountBoxes::make(QWidget* parent, const QStringList& operators, const char* providerName,
                                      bool maskClientCode)
{
    SmsAccountBoxes b;
    b.provider = new QComboBox(parent);
    b.provider->setObjectName(QString::fromLatin1(providerName));
    b.provider->addItems(operators);
    // Without this the combo would start on the first operator. At -1 the provider reads as an
    // empty text until the user picks one.
    b.provider->setCurrentIndex(-1);
    b.user = lineEdit(parent, "edt_kullanici");
    b.password = lineEdit(parent, "edt_sifre");
    b.password->setEchoMode(QLineEdit::Password);
    b.clientCode = lineEdit(parent, "edt_clientkodu");
    if (maskClientCode) b.clientCode->setEchoMode(QLineEdit::Password);
    b.signature = lineEdit(parent, "edt_imza");
    return b;
}

void SmsAccountBoxes::show(const SmsAccount& a) const
{
    // findText gives -1 for a name that is not among the offers, which clears the combo; account()
    // then returns an empty provider instead of the stored name.
    provider->setCurrentIndex(provider->findText(a.provider));
    user->setText(a.userName);
    password->setText(a.password);
    clientCode->setText(a.clientCode);
    signature->setText(a.signature);
}

SmsAccount SmsAccountBoxes::account() const
{
    SmsAccount a;
    a.provider = provider->currentText();
    a.userName = user->text();
    a.password = password->text();
    a.clientCode = clientCode->text();
    a.signature = signature->text();
    return a;
}

void showSmsCount(const QString& text, QLabel* count, QLabel* slash, QLabel* limit)
{
    const int n = SmsText::count(text);
    count->setText(QString::number(n));
    const QString colour = SmsText::overLimit(n) ? QStringLiteral("color: red;") : QStringLiteral("color: black;");
    for (QLabel* l : {count, slash, limit}) l->setStyleSheet(colour);
}

// Recipients are served strictly one after another, and a failed send does not stop the run: its
// result goes into the outcome and the next recipient follows. The operator is checked once,
// before the button or the progress bar is touched, so the early return has nothing to restore.
QString sendBulkSms(const SmsGatewayClient& client, const shell::LoginContext& ctx, Messages& messages,
                    const BulkSmsJob& job, QByteArray* lastReply)
{
    const SmsAccount& a = job.account;
    const SmsOperators& ops = client.operators();
    const SmsOperators::Kind kind = ops.kind(a.provider);
    if (kind == SmsOperators::Kind::None) {
        messages.warning(SmsGatewayClient::kNoOperator);
        return {};
    }
    const bool relay = kind == SmsOperators::Kind::Relay;
    if (job.sendButton) job.sendButton->setEnabled(false);
    if (job.progress) {
        job.progress->setRange(0, static_cast<int>(job.recipients.size()));
        job.progress->setValue(0);
        job.progress->show();
    }
    BulkSmsOutcome outcome;
    const int pause = relay ? job.relayPauseMs : 0;
    for (const BulkSmsRecipient& to : job.recipients) {
        const QString number = SmsText::bulkNumber(to.mobile);
        const QString message = BulkSms::message(relay, job.text, to, job.options);
        // A relay takes the number with a closing semicolon, so 123 is sent as "123;". The outcome
        // and the log line keep the bare number.
        const QString numbers = relay ? number + QLatin1Char(';') : number;
        const SmsSendResult r = runOffThread([&client, a, numbers, message, pause] {
            SmsSendResult sent = client.send(a, numbers, message);
            // The wait sits inside the worker so that the calling thread does not sleep itself. It
            // follows the last recipient too: three recipients at the default 2000 ms add six
            // seconds to a relay run.
            if (pause > 0) QThread::msleep(static_cast<unsigned long>(pause));
            return sent;
        });
        outcome.add(to, number, r);
        if (r.attempted) MessagingLog::sms(ctx, number, message, a.userName, r.sent);
        // The bar counts recipients handled, whether their message went or not.
        if (job.progress) job.progress->setValue(job.progress->value() + 1);
    }
    if (job.progress) job.progress->hide();
    if (job.sendButton) job.sendButton->setEnabled(true);
    if (lastReply) *lastReply = outcome.lastReply;

    const QString name = relay ? ops.relayNames[0] : a.provider;
    const QString summary =
        outcome.summary(name + QStringLiteral(" Operatöründen Mesajlarınız Başarıyla Gönderilmiştir"));
    if (outcome.failed == 0)
        messages.information(summary);
    else
        messages.error(summary);
    // The report page is opened only after a relay run in which at least one message went, and
    // only if the caller supplied openAddress and an address exists for the account.
    if (relay && outcome.sent > 0 && job.openAddress) {
        const QString page = ops.reportUrl(ops.relayIndex(a.provider), a.userName);
        if (!page.isEmpty()) job.openAddress(page);
    }
    return summary;
}

// ---- ColumnEditors ----

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

// The one place where an editor is registered. The column name becomes both the object name and
// the map key, so a second editor for the same column would replace the first in fill and read.
// With a null form no row is added and placing the widget is left to the caller.
void ColumnEditors::add(const char* column, QWidget* editor, QFormLayout* form, const QString& label)
{
    const QString name = QString::fromLatin1(column);
    editor->setObjectName(name);
    m_editors.insert(name, editor);
    if (form) form->addRow(label, editor);
}

QLineEdit* ColumnEditors::line(QWidget* parent, QFormLayout* form, const char* column, const QString& label)
{
    auto* e = new QLineEdit(parent);
    const columns::TableColumn* c = m_records.column(QString::fromLatin1(column));
    if (c && c->type == columns::ColumnType::Date) {
        makeTypedBox(e);
        // Ten characters are exactly the length of a date such as 05.03.2024. Other columns take
        // the table's width, and a column that is unknown or has no width gets no limit here.
        e->setMaxLength(10);
    } else if (c && c->width > 0) {
        e->setMaxLength(c->width);
    }
    add(column, e, form, label);
    // textEdited fires for the user's typing but not for setText, so fill does not report its own
    // changes as edits. The handler keeps a pointer to this object, which must therefore outlive
    // the editor's signals.
    QObject::connect(e, &QLineEdit::textEdited, e, [this, e] {
        if (edited) edited(columnOf(e));
    });
    return e;
}

QComboBox* ColumnEditors::combo(QWidget* parent, QFormLayout* form, const char* column, const QString& label,
                                const QStringList& offers)
{
    auto* b = new QComboBox(parent);
    b->setEditable(true);
    b->addItems(offers);
    b->setCurrentIndex(-1);
    if (const columns::TableColumn* c = m_records.column(QString::fromLatin1(column)); c && c->width > 0)
        b->lineEdit()->setMaxLength(c->width);
    add(column, b, form, label);
    QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [this, b] {
        if (edited) edited(columnOf(b));
    });
    // Picking an offer from the list does not raise textEdited, so activated is needed as well; it
    // too fires only on the user's action, not when the program sets the text.
    QObject::connect(b, &QComboBox::activated, b, [this, b] {
        if (edited) edited(columnOf(b));
    });
    return b;
}

QPlainTextEdit* ColumnEditors::memo(QWidget* parent, QFormLayout* form, const char* column, const QString& label)
{
    auto* m = new QPlainTextEdit(parent);
    m->setMaximumHeight(60);
    add(column, m, form, label);
    return m;
}

QLineEdit* ColumnEditors::time(QWidget* parent, QFormLayout* form, const char* column, const QString& label)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    makeTypedBox(e, TypedBox::Time);
    add(column, e, form, label);
    // Membership in this set makes fill format the value as a time and read leave the column out;
    // without it the shown "HH:mm" text would be written over the stored value.
    m_timeColumns.insert(QString::fromLatin1(column));
    return e;
}

QString ColumnEditors::columnOf(const QObject* editor) const
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        if (it.value() == editor) return it.key();
    return {};
}

void ColumnEditors::setText(const QString& column, const QString& text)
{
    // An unknown column gives a null widget, on which each cast below fails, so the call does
    // nothing. Otherwise the one cast that matches the widget's type sets the text.
    QWidget* w = m_editors.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    if (auto* b = qobject_cast<QComboBox*>(w)) b->setEditText(text);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(text);
}

void ColumnEditors::fill(const columns::RecordValues& row)
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        // A column missing from the row yields an invalid value and so an empty text, which clears
        // what the previous record left in the editor.
        const QVariant v = row.values.value(it.key());
        QString text = v.toString();
        const columns::TableColumn* c = m_records.column(it.key());
        // The time set is tested before the column's type, so a date column shown through time()
        // appears as a time. A value of 5 March 2024 14:30 reads "14:30" there and "05.03.2024" in
        // an ordinary date editor.
        if (m_timeColumns.contains(it.key()))
            text = v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("HH:mm")) : QString();
        else if (c && c->type == columns::ColumnType::Date)
            text = v.toDateTime().isValid() ? v.toDateTime().date().toString(kDateFormat) : QString();
        setText(it.key(), text);
    }
}

// base is a copy that the editors overwrite column by column. Columns without an editor, and those
// shown as times, keep the value base came with, so pass the complete stored row to preserve them.
// A refused date returns at once and the half-filled copy is discarded.
std::optional<columns::RecordValues> ColumnEditors::read(columns::RecordValues base, Messages& messages) const
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        if (m_timeColumns.contains(it.key())) continue;
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) text = e->text();
        if (auto* b = qobject_cast<QComboBox*>(it.value())) text = b->currentText();
        if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) text = m->toPlainText();
        text = text.trimmed();
        const columns::TableColumn* c = m_records.column(it.key());
        if (c && c->type == columns::ColumnType::Date) {
            auto* box = qobject_cast<QLineEdit*>(it.value());
            const std::optional<QDate> d =
                box ? shell::typedinput::date(box, messages) : shell::typedinput::date(text, messages);
            // Three results are told apart: no value means the date was refused and ends the read,
            // an invalid date stores null, and a valid one is stored at midnight, so 05.03.2024
            // becomes 5 March 2024 00:00.
            if (!d) return std::nullopt;
            base.set(it.key(), d->isValid() ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant());
            continue;
        }
        // The text was trimmed above, so a box holding only spaces is stored as null too.
        base.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
    }
    return base;
}

}  // namespace nor::messaging
