#include "quickmenubox.h"

#include "editablebox.h"
#include "quickmenu.h"

#include <QComboBox>

namespace nor::shell {

QComboBox* quickMenuBox(QWidget* parent, std::function<void(const QString& key)> open)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmb_hizlimenu"));
    makeEditable(box);
    box->addItems(QuickMenu::listItems());
    box->setCurrentText(QStringLiteral("Hızlı Menu"));
    // Only a chosen item opens: Enter on the caption the box shows, or on a
    // typed text no item reads, is no module key; it opens nothing and is
    // not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(box, &QComboBox::textActivated, box, [open = std::move(open)](const QString& key) {
        if (!key.trimmed().isEmpty() && QuickMenu::listItems().contains(key)) open(key);
    });
    return box;
}

}  // namespace nor::shell
