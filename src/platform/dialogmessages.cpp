// The message boxes of DialogMessages (declared in messages.h): the widgets
// half of the messages, kept out of the rules library.
#include "messages.h"

#include "frontwindow.h"

#include <QMessageBox>
#include <QPushButton>

namespace nor {
namespace {

// Message boxes with Turkish buttons, whatever translations the system has.
int show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text, bool question,
         bool defaultNo = false)
{
    // Over the window the user looks at, not the main window under it.
    QMessageBox box(icon, title, text, QMessageBox::NoButton, frontWindow(parent));
    comeForwardWhenShown(box);
    if (question) {
        QPushButton* yes = box.addButton(QStringLiteral("&Evet"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Hayır"), QMessageBox::NoRole);
        box.setDefaultButton(defaultNo ? no : yes);
        box.exec();
        return box.clickedButton() == yes ? 1 : 0;
    }
    box.addButton(QStringLiteral("&Tamam"), QMessageBox::AcceptRole);
    box.exec();
    return 1;
}

}  // namespace

void DialogMessages::information(const QString& text)
{
    show(m_parent, QMessageBox::Information, QStringLiteral("Bilgi"), text, false);
}

void DialogMessages::warning(const QString& text)
{
    show(m_parent, QMessageBox::Warning, QStringLiteral("Uyarı"), text, false);
}

void DialogMessages::error(const QString& text)
{
    show(m_parent, QMessageBox::Critical, QStringLiteral("Hata"), text, false);
}

bool DialogMessages::question(const QString& text)
{
    return show(m_parent, QMessageBox::Question, QStringLiteral("Soru"), text, true, questionDropsEntry(text)) == 1;
}

bool DialogMessages::confirmDelete(const QString& text)
{
    return show(m_parent, QMessageBox::Question, QStringLiteral("Soru"), text, true, true) == 1;
}

CloseAnswer DialogMessages::askBeforeClose(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Soru"), text, QMessageBox::NoButton, frontWindow(m_parent));
    comeForwardWhenShown(box);
    QPushButton* yes = box.addButton(QStringLiteral("&Evet"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Hayır"), QMessageBox::NoRole);
    // Esc and the box's own close answer neither: left to Qt they would click
    // "Hayır", which gives the entry up.
    QPushButton* stay = box.addButton(QMessageBox::Cancel);
    stay->hide();
    box.setEscapeButton(stay);
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes) return CloseAnswer::Save;
    if (box.clickedButton() == no) return CloseAnswer::Discard;
    return CloseAnswer::Stay;
}

}  // namespace nor
