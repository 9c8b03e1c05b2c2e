/*
 * Finds the single rate that equals up to four discounts taken in a row. The constructor builds
 * the boxes and wires each rate box to hesapla, which hands the four rates to EquivalentDiscount
 * and writes the step results and the equal rate into read-only boxes. The boxes hold the only
 * state, so hesapla can run again at any time once all of them exist.
 */
#include "tfrm_iskontobul.h"

#include "displayformat.h"
#include "equivalentdiscount.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::invoicing {
namespace {

// readOnly stops typing only; setText still works on such a box, and the result boxes depend on
// that.
QLineEdit* box(QWidget* parent, const QString& name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

Tfrm_iskontobul::Tfrm_iskontobul(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_iskontobul"));
    setWindowTitle(QStringLiteral(".:: İskonto Bul ::."));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral(" İskonto Hesapla  "), this);
    auto* grid = new QGridLayout(group);
    edt_tutar = box(group, QStringLiteral("edt_tutar"), true);
    edt_tutar->setText(QStringLiteral("100"));
    grid->addWidget(new QLabel(QStringLiteral("Örnek Tutar :"), group), 0, 0);
    grid->addWidget(edt_tutar, 0, 1);
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        edt_isk[k] = box(group, QStringLiteral("edt_isk") + n, false);
        edt_isk[k]->setText(QStringLiteral("0"));
        edt_n[k] = box(group, QStringLiteral("edt_") + n, true);
        Edit[k] = box(group, QStringLiteral("Edit") + n, true);
        grid->addWidget(new QLabel(QStringLiteral("İsk %1 %").arg(n), group), k + 1, 0);
        grid->addWidget(edt_isk[k], k + 1, 1);
        grid->addWidget(edt_n[k], k + 1, 2);
        grid->addWidget(Edit[k], k + 1, 3);
        // Connected after the "0" is set, so filling the first boxes does not run hesapla before
        // the later ones are created.
        connect(edt_isk[k], &QLineEdit::textChanged, this, [this] { hesapla(); });
        connect(edt_isk[k], &QLineEdit::editingFinished, this, [this] { hesapla(); });
        edt_isk[k]->installEventFilter(this);
    }
    edt_iskontoorani = box(group, QStringLiteral("edt_iskontoorani"), true);
    grid->addWidget(new QLabel(QStringLiteral("Bulunan Oran"), group), 5, 0);
    grid->addWidget(edt_iskontoorani, 5, 1);
    btn_bul = new QPushButton(QStringLiteral("Bul"), group);
    btn_bul->setObjectName(QStringLiteral("btn_bul"));
    btn_bul->hide();
    connect(btn_bul, &QPushButton::clicked, this, [this] { hesapla(); });
    connect(edt_tutar, &QLineEdit::textChanged, this, [this] { hesapla(); });
    layout->addWidget(group);
    hesapla();
}

// Rates 10, 20, 0 and 0 leave 90, 72, 72, 72 of the 100 and take 10, 28, 28, 28 in all, so the one
// rate is 28, not 30. The text of edt_tutar is not read here.
void Tfrm_iskontobul::hesapla()
{
    // A rate box that holds no number counts as 0; every amount shows as "#.00".
    std::array<double, 4> rates{};
    for (std::size_t k = 0; k < rates.size(); ++k) {
        bool ok = false;
        const double v = displayformat::parseNumber(edt_isk[k]->text().trimmed(), &ok);
        rates[k] = ok ? v : 0.0;
    }
    const EquivalentDiscount d = EquivalentDiscount::of(rates);
    const QString pattern = QStringLiteral("#.00");
    // The result boxes have no textChanged connection; writing a rate box here instead would call
    // hesapla again from within itself.
    for (std::size_t k = 0; k < rates.size(); ++k) {
        edt_n[k]->setText(displayformat::formatNumber(d.remaining[k], pattern));
        Edit[k]->setText(displayformat::formatNumber(d.taken[k], pattern));
    }
    edt_iskontoorani->setText(displayformat::formatNumber(d.rate, pattern));
}

// Installed on the rate boxes only. The base class's answer is returned, so the press still
// reaches the box and places the cursor.
bool Tfrm_iskontobul::eventFilter(QObject* watched, QEvent* event)
{
    // A click on a rate box shows the results again.
    if (event->type() == QEvent::MouseButtonPress) hesapla();
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::invoicing
