#include "editablebox.h"

#include "turkishcompleter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace nor::shell {
namespace {

// Ties the box's completer to its list at the first event that can start
// typing or open the list, then leaves.
class FirstUse : public QObject {
public:
    FirstUse(QComboBox* box, TurkishCompleter* completer) : QObject(box), m_box(box), m_completer(completer)
    {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                tie();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void tie()
    {
        if (m_tied) return;
        m_tied = true;
        m_box->removeEventFilter(this);
        if (QLineEdit* edit = m_box->lineEdit()) {
            edit->removeEventFilter(this);
            // Unless the box was given another completer meanwhile.
            if (m_completer && edit->completer() == m_completer)
                m_completer->setItems(m_box->model(), m_box->modelColumn());
            // A style that shows lists as pop-up menus gives an editable box a scroll bar.
            QStyleOptionComboBox option;
            option.initFrom(m_box);
            option.editable = true;
            if (m_box->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, m_box))
                m_box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
        deleteLater();
    }

    QComboBox* m_box;
    QPointer<TurkishCompleter> m_completer;
    bool m_tied = false;
};

}  // namespace

void makeEditable(QComboBox* box)
{
    if (!box || box->isEditable()) return;
    auto* edit = new QLineEdit(box);
    edit->setPalette(box->palette());
    // An inline completer as QComboBox would make, matching Turkish letters as
    // they are typed, still without its list.
    auto* completer = new TurkishCompleter(edit);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->attach(edit);
    box->setLineEdit(edit);
    box->setCompleter(completer);
    new FirstUse(box, completer);
}

}  // namespace nor::shell
