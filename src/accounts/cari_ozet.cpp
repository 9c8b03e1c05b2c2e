/*
 * Shows the card of one account in read-only boxes. The constructor makes one box per entry of
 * AccountSummary::shownFields() and keeps it in m_boxes under the field name; filling, colouring
 * and double-clicks all find their box through that map. The first show event leads to FormShow(),
 * which opens m_summary for firmabilgisi_carikod, so the code has to be set before the window is
 * shown. Closing passes through done(), which clears the code and closes m_summary.
 */
#include "cari_ozet.h"

#include "database.h"
#include "dberror.h"
#include "messages.h"
#include "urlopener.h"
#include "windowrules.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::accounts {

Tfrm_firmabilgisi::Tfrm_firmabilgisi(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      openAddress(shell::openWebAddress),
      m_messages(messages),
      m_summary(session.db, session.db.defaultTransaction(), session.ctx)
{
    setWindowTitle(QStringLiteral("FİRMA BİLGİSİ"));
    auto* fields = new QGridLayout;
    int row = 0;
    int column = 0;
    for (const SummaryField& f : AccountSummary::shownFields()) {
        QWidget* w = nullptr;
        if (f.memo) {
            auto* memo = new QPlainTextEdit(this);
            memo->setReadOnly(true);
            memo->setMaximumHeight(54);
            w = memo;
        } else {
            auto* edit = new QLineEdit(this);
            edit->setReadOnly(true);
            if (f.name.endsWith(QLatin1String("TARIHI"))) makeTypedBox(edit);
            w = edit;
        }
        w->setObjectName(QStringLiteral("dt_") + f.name.toLower());
        // The key keeps the field's own spelling, while the object name is in lower case: "E_MAIL"
        // is the key of the box named "dt_e_mail". Lookups in m_boxes are case-sensitive.
        m_boxes.insert(f.name, w);
        // Two fields share a grid row, each taking a label column and a box column. The fourth
        // field has row 1, column 1, so its label goes to grid column 2 and its box to 3.
        fields->addWidget(new QLabel(f.caption, this), row, column * 2);
        fields->addWidget(w, row, column * 2 + 1);
        if (++column == 2) {
            column = 0;
            ++row;
        }
    }
    // value() gives null for an unknown name and both results are used directly, so shownFields()
    // has to contain E_MAIL and WEB_ADRESI.
    QWidget* mail = m_boxes.value(QStringLiteral("E_MAIL"));
    QWidget* web = m_boxes.value(QStringLiteral("WEB_ADRESI"));
    mail->setToolTip(QStringLiteral("Mail Göndermek İçin Cift Tıkla"));
    web->setToolTip(QStringLiteral("Web Sayfasını Açmak  İçin Cift Tıkla"));
    // Line edits have no double-click signal, so eventFilter() watches these two boxes instead.
    mail->installEventFilter(this);
    web->installEventFilter(this);

    lbl_yas = new QLabel(QStringLiteral("::  1 Yılı Geçmiş   ::"), this);
    lbl_yas->setObjectName(QStringLiteral("lbl_yas"));
    lbl_yas->setStyleSheet(QStringLiteral("color: yellow; background-color: red; font-weight: bold;"));
    lbl_yas->setVisible(false);
    btn_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    // close() on a visible dialog ends in reject() and from there in done(), so the button gets
    // the same clean-up as Esc or the title bar.
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbl_yas);
    bottom->addStretch();
    bottom->addWidget(btn_kapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(bottom);
}

Tfrm_firmabilgisi::~Tfrm_firmabilgisi() = default;

QString Tfrm_firmabilgisi::boxText(const QString& field) const
{
    QWidget* w = m_boxes.value(field);
    // An unknown field yields a null widget; both casts then fail and the result is an empty
    // string.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
    return {};
}

void Tfrm_firmabilgisi::FormShow()
{
    // A window can get further show events, for example when it is restored; the card is read for
    // the first one only.
    if (m_shown) return;
    m_shown = true;
    try {
        m_summary.open(firmabilgisi_carikod);
    } catch (const DbError& e) {
        // A failed read does not end the method: the boxes are still set, from what
        // m_summary.text() returns then.
        m_messages.error(e.message());
    }
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString text = m_summary.text(it.key());
        if (auto* edit = qobject_cast<QLineEdit*>(it.value()))
            edit->setText(text);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(it.value()))
            memo->setPlainText(text);
    }
    // Has to follow the loop, because the colour is chosen from the text now in the box.
    paintPaymentKind();
    lbl_yas->setVisible(m_summary.showsAgeFlag(QDate::currentDate()));
}

void Tfrm_firmabilgisi::paintPaymentKind()
{
    // "LIMIT" in red, "SOR" in black; other kinds keep the colour they had.
    auto* box = qobject_cast<QLineEdit*>(m_boxes.value(QStringLiteral("CHESAPTURU")));
    const QString kind = box->text();
    // This is a copy, so the new colour reaches the box only through setPalette() below.
    QPalette p = box->palette();
    if (kind == QLatin1String("LIMIT"))
        p.setColor(QPalette::Text, Qt::red);
    else if (kind == QLatin1String("SOR"))
        p.setColor(QPalette::Text, Qt::black);
    else
        return;
    box->setPalette(p);
}

void Tfrm_firmabilgisi::edt_emailDblClick()
{
    const QString address = boxText(QStringLiteral("E_MAIL")).trimmed();
    // An empty std::function would throw when called, hence the second test.
    if (!address.isEmpty() && openAddress) openAddress(QStringLiteral("mailto:") + address);
}

void Tfrm_firmabilgisi::edt_webDblClick()
{
    QString address = boxText(QStringLiteral("WEB_ADRESI")).trimmed();
    if (address.isEmpty() || !openAddress) return;
    // "www.firma.com.tr" as cards hold it is a web page.
    if (!address.contains(QLatin1String("://"))) address.prepend(QStringLiteral("http://"));
    openAddress(address);
}

void Tfrm_firmabilgisi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_firmabilgisi::done(int result)
{
    // Runs before QDialog::done(), which emits finished(): a slot on that signal already sees an
    // empty code and a closed summary.
    firmabilgisi_carikod.clear();
    m_summary.close();
    QDialog::done(result);
}

bool Tfrm_firmabilgisi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_boxes.value(QStringLiteral("E_MAIL")))
            edt_emailDblClick();
        else if (watched == m_boxes.value(QStringLiteral("WEB_ADRESI")))
            edt_webDblClick();
    }
    // The double-click is passed on rather than swallowed, so the box still handles it itself, for
    // example by selecting a word.
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::accounts
