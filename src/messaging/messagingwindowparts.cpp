#include "messagingwindowparts.h"

#include "tfrm_notlar.h"

#include <QLabel>
#include <QLineEdit>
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

}  // namespace nor::messaging
