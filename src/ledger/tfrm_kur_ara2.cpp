/*
 * Asks for the conditions of a rate search in a small modal dialog and hands them back as one
 * RateSearch. The constructor builds the fields empty, ask() runs the dialog, and search() copies
 * the fields out once it was accepted. The texts are only trimmed here, so a wrong date passes
 * through and is left for the user of the search to judge. An event filter on the entry widgets
 * and both buttons turns Enter into a step to the next one.
 */
#include "tfrm_kur_ara2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::ledger {
namespace {

// Builds an editable list box, so the user can pick a listed value or type one that the list
// lacks. QComboBox selects its first item when items go into an empty box, which is why the index
// is put back after addItems.
QComboBox* choices(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->addItems(items);
    // Nothing chosen until the user chooses: an empty field adds no condition.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}

}  // namespace

Tfrm_kur_ara2::Tfrm_kur_ara2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_kur_ara2"));
    setWindowTitle(QStringLiteral("Kur Arama"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edt_tarih1 = new QLineEdit(this);
    edt_tarih2 = new QLineEdit(this);
    cmb_aciklama = choices(this, RateTable::sources());
    cmb_birim = choices(this, RateTable::currencies());
    cmb_turu = choices(this, RateTable::types());
    chk_hepsi = new QCheckBox(QStringLiteral("Hepsini Getir"), this);
    form->addRow(QStringLiteral("Tarıhı1"), edt_tarih1);
    form->addRow(QStringLiteral("Tarihi 2"), edt_tarih2);
    form->addRow(QStringLiteral("Döviz Aciklama"), cmb_aciklama);
    form->addRow(QStringLiteral("Döviz Birimi"), cmb_birim);
    form->addRow(QStringLiteral("Döviz Türü"), cmb_turu);
    form->addRow(chk_hepsi);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* devam = new QPushButton(QStringLiteral("&Devam"), this);
    devam->setObjectName(QStringLiteral("btn_devam"));
    auto* cikis = new QPushButton(QStringLiteral("&Çikiş"), this);
    cikis->setObjectName(QStringLiteral("btn_cikis"));
    // Auto-default would let the dialog press one of these buttons on Enter, and Enter is kept for
    // moving on.
    for (QPushButton* b : {devam, cikis}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(devam, &QPushButton::clicked, this, &QDialog::accept);
    connect(cikis, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on to the next field, as the other entry windows do.
    for (QWidget* w : std::initializer_list<QWidget*>{edt_tarih1, edt_tarih2, cmb_aciklama, cmb_birim, cmb_turu,
                                                      chk_hepsi, devam, cikis})
        w->installEventFilter(this);
}

// Takes both Return and the keypad's Enter. Returning true ends the key press here, so neither the
// field nor the dialog sees it; all other events go on to QDialog.
bool Tfrm_kur_ara2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

RateSearch Tfrm_kur_ara2::search() const
{
    RateSearch s;
    s.fromDate = edt_tarih1->text().trimmed();
    s.toDate = edt_tarih2->text().trimmed();
    s.source = cmb_aciklama->currentText().trimmed();
    s.currency = cmb_birim->currentText().trimmed();
    s.type = cmb_turu->currentText().trimmed();
    s.all = chk_hepsi->isChecked();
    return s;
}

// Reading the fields after exec() works because closing the dialog only hides it and its widgets
// still exist.
std::optional<RateSearch> Tfrm_kur_ara2::ask()
{
    if (exec() != QDialog::Accepted) return std::nullopt;
    return search();
}

}  // namespace nor::ledger
