/*
 * Lays out the box for dated notes, reads its fields into a DatedNoteInput and shows the two
 * computed figures. The constructor builds every widget and passes the two button clicks on as
 * signals; no arithmetic happens here. Whoever handles a signal calls input(), computes, and hands
 * the results back through showCharge(), while clear() resets the box for the next note.
 */
#include "datednotebox.h"

#include "dateinput.h"
#include "displayformat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace nor::portfolio {
namespace {

/// Two decimals with the Turkish decimal comma, no grouping, as the money boxes show amounts.
QString twoDecimals(double value)
{
    // Turkish formatting groups thousands with dots, so 1234.5 first becomes "1.234,50"; removing
    // the dots leaves "1234,50". The comma is the decimal sign, so the removal cannot touch the
    // decimals.
    return QLocale(QLocale::Turkish).toString(value, 'f', 2).remove(QLatin1Char('.'));
}

}  // namespace

DatedNoteBox::DatedNoteBox(QWidget* parent) : QGroupBox(QStringLiteral("Vadeli Senet Oluşturma"), parent)
{
    setObjectName(QStringLiteral("grp_vadelisenet"));
    auto* grid = new QGridLayout(this);
    int cell = 0;
    // Each call fills one label and field pair, four pairs to a grid row: cell 5 lands in row 1,
    // columns 2 and 3. The order of the calls below therefore decides the layout.
    auto edit = [&](const QString& caption, const char* name, bool readOnly = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        auto* label = new QLabel(caption, this);
        // The caption file of the note names these labels by the box they stand for.
        label->setObjectName(QStringLiteral("lbl_vadeli_") + QString::fromLatin1(name).mid(4));
        grid->addWidget(label, cell / 4, (cell % 4) * 2);
        grid->addWidget(e, cell / 4, (cell % 4) * 2 + 1);
        ++cell;
        return e;
    };
    edt_senettarihi = edit(QStringLiteral("Senet Tarihi"), "edt_senettarihi");
    edt_senetadeti = edit(QStringLiteral("Senet Adeti"), "edt_senetadeti");
    edt_toplamtutar = edit(QStringLiteral("Toplam Tutar"), "edt_toplamtutar");
    edt_vadeorani = edit(QStringLiteral("Vade %"), "edt_vadeorani");
    edt_vadefarki = edit(QStringLiteral("Vade Farkı"), "edt_vadefarki", true);
    edt_vadelitutar = edit(QStringLiteral("Vadeli Tutar"), "edt_vadelitutar", true);
    cmb_yontem = new QComboBox(this);
    cmb_yontem->setObjectName(QStringLiteral("cmb_yontem"));
    cmb_yontem->addItems({QStringLiteral("V1"), QStringLiteral("V2")});
    // Six fields have been placed, so cell is 6 here: the combo box takes row 1, column 4 and the
    // check box column 5. The buttons follow in row 2.
    grid->addWidget(cmb_yontem, cell / 4, (cell % 4) * 2);
    chk_c = new QCheckBox(QStringLiteral("C"), this);
    chk_c->setObjectName(QStringLiteral("chk_c"));
    grid->addWidget(chk_c, cell / 4, (cell % 4) * 2 + 1);
    auto* hesapla = new QPushButton(QStringLiteral("Hesapla"), this);
    hesapla->setObjectName(QStringLiteral("btn_hesapla"));
    auto* isle = new QPushButton(QStringLiteral("İşle"), this);
    isle->setObjectName(QStringLiteral("btn_isle"));
    grid->addWidget(hesapla, 2, 0, 1, 2);
    grid->addWidget(isle, 2, 2, 1, 2);
    connect(hesapla, &QPushButton::clicked, this, &DatedNoteBox::hesaplaClicked);
    connect(isle, &QPushButton::clicked, this, &DatedNoteBox::isleClicked);
}

std::optional<DatedNoteInput> DatedNoteBox::input(QString* problem) const
{
    auto fail = [&](const QString& text) -> std::optional<DatedNoteInput> {
        if (problem) *problem = text;
        return std::nullopt;
    };
    // A blank field reads as 0 and counts as valid. A blank rate is thus accepted as 0, while a
    // blank total is refused by the check that it is above zero.
    auto number = [](const QLineEdit* e, double* out) {
        const QString t = e->text().trimmed();
        bool ok = t.isEmpty();
        *out = t.isEmpty() ? 0.0 : displayformat::parseNumber(t, &ok);
        return ok;
    };
    DatedNoteInput in;
    bool whole = false;
    // toInt() leaves the flag false for blank text and for fractions such as "2,5"; the second
    // test refuses zero and negative counts.
    in.count = edt_senetadeti->text().trimmed().toInt(&whole);
    if (!whole || in.count < 1) return fail(QStringLiteral("Senet Adeti Sayı Olmalı"));
    if (!number(edt_toplamtutar, &in.total) || in.total <= 0.0) return fail(QStringLiteral("Toplam Tutar Sayı Olmalı"));
    if (!number(edt_vadeorani, &in.rate)) return fail(QStringLiteral("Vade % Sayı Olmalı"));
    const shell::DateInput due = shell::DateInput::parse(edt_senettarihi->text().trimmed());
    if (due.kind != shell::DateInput::Kind::Date) return fail(QStringLiteral("Senet Tarihi Boş Olamaz"));
    in.firstDue = QDateTime(due.date, QTime(0, 0));
    in.method = cmb_yontem->currentText();
    in.chargeRow = chk_c->isChecked();
    return in;
}

void DatedNoteBox::showCharge(double charge, double dueTotal)
{
    edt_vadefarki->setText(twoDecimals(charge));
    edt_vadelitutar->setText(twoDecimals(dueTotal));
}

void DatedNoteBox::clear()
{
    // The search covers the read-only result fields too, so an old charge does not stay beside the
    // next note's empty inputs.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    chk_c->setChecked(false);
    cmb_yontem->setCurrentIndex(0);
}

}  // namespace nor::portfolio
