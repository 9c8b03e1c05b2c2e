/*
 * Collects a user name and a password typed twice, and closes as accepted only when problem() has
 * nothing to report. The OK button leads to accept(), which shows the reason in the warning label
 * and stays open; Cancel leaves without any check. The caller reads userName() and password() from
 * the boxes.
 */
#include "firststartdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::shell {

FirstStartDialog::FirstStartDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("N O R E L S A  -  İlk Kurulum"));
    auto* intro = new QLabel(QStringLiteral("Yeni veritabanı oluşturuldu. Tam yetkili ilk yöneticinin kullanıcı adını "
                                            "ve şifresini giriniz."),
                             this);
    intro->setWordWrap(true);
    edt_kullanici_adi = new QLineEdit(this);
    // The limit counts typed characters, including outer spaces that userName() later removes.
    edt_kullanici_adi->setMaxLength(20);
    edt_sifre = new QLineEdit(this);
    edt_sifre->setEchoMode(QLineEdit::Password);
    edt_sifre_tekrar = new QLineEdit(this);
    edt_sifre_tekrar->setEchoMode(QLineEdit::Password);
    lbl_uyari = new QLabel(this);
    lbl_uyari->setStyleSheet(QStringLiteral("color: #b00020;"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), edt_kullanici_adi);
    form->addRow(QStringLiteral("Şifre"), edt_sifre);
    form->addRow(QStringLiteral("Şifre (Tekrar)"), edt_sifre_tekrar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FirstStartDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(lbl_uyari);
    layout->addWidget(buttons);
    resize(420, 220);
}

QString FirstStartDialog::userName() const
{
    // Trimmed here, so a name of blanks only counts as empty in problem().
    return edt_kullanici_adi->text().trimmed();
}
QString FirstStartDialog::password() const
{
    // Not trimmed: spaces belong to the password and count towards its minimum length.
    return edt_sifre->text();
}

// The checks stop at the first failure, so one reason shows at a time: "abc" typed twice gives the
// length message, while "abcd" and "abce" get as far as the comparison.
QString FirstStartDialog::problem() const
{
    if (userName().isEmpty()) return QStringLiteral("Kullanıcı Adı Boş Olamaz.");
    if (userName().contains(QLatin1Char('\''))) return QStringLiteral("Kullanıcı adında kesme işareti kullanılamaz.");
    if (password().size() < 4) return QStringLiteral("Şifre en az 4 karakter olmalıdır.");
    if (password() != edt_sifre_tekrar->text()) return QStringLiteral("Şifreler aynı değil.");
    return {};
}

void FirstStartDialog::accept()
{
    const QString p = problem();
    if (!p.isEmpty()) {
        // Returning without QDialog::accept() is what keeps the dialog open, with the entries
        // still in their boxes.
        lbl_uyari->setText(p);
        return;
    }
    QDialog::accept();
}

}  // namespace nor::shell
