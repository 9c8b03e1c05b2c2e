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
    QObject::connect(box, &QComboBox::textActivated, box, [open = std::move(open)](const QString& key) {
        if (!key.trimmed().isEmpty()) open(key);
    });
    return box;
}

}  // namespace nor::shell
