#include "messagingwindowparts.h"

#include "messages.h"
#include "messaginglog.h"
#include "offthread.h"
#include "smsgatewayclient.h"
#include "smshandover.h"
#include "tfrm_notlar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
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
    const QString refusal =
        client.operators().kind(a.provider) == SmsOperators::Kind::None ? SmsGatewayClient::kNoOperator : check.check();
    if (!refusal.isEmpty()) {
        messages.warning(refusal);
        return false;
    }
    sendButton->setEnabled(false);
    const SmsSendResult r = runOffThread([&client, a, numbers, text] { return client.send(a, numbers, text); });
    sendButton->setEnabled(true);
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

}  // namespace nor::messaging
