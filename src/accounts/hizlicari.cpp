/*
 * Builds the quick account form and carries its text to the database through QuickEntry, which it
 * leaves to check the fields and write the card. Saving gathers the boxes with fields(), passes
 * them to m_entry.save() with today's date, and then either closes the dialog or keeps it open
 * with a message. Leaving the code box takes a separate path, from the event filter to a lookup
 * whose answer goes into the label beside the box. Database errors are caught in both paths and
 * shown, so neither lets a DbError out into the event loop.
 */
#include "hizlicari.h"

#include "database.h"
#include "dberror.h"
#include "messages.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::accounts {
namespace {

// Box widths follow the FIRMALAR columns, so that no typed text is cut by the database.
QLineEdit* lineEdit(QWidget* parent, const char* name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(width);
    return e;
}

QComboBox* comboBox(QWidget* parent, const char* name, int width, const QStringList& items = {})
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Must come before setMaxLength() below: a combo box has no line edit until it is editable,
    // and lineEdit() would return null.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // Filling an empty combo box selects its first item. Index -1 blanks it again, so a district
    // or province the user never touched is saved as empty text, not as the first name in the
    // list.
    c->setCurrentIndex(-1);
    c->lineEdit()->setMaxLength(width);
    return c;
}

}  // namespace

Tfrm_insertsqlcari::Tfrm_insertsqlcari(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_entry(session.db, session.db.defaultTransaction(), session.ctx)
{
    setWindowTitle(QStringLiteral("Cari Kayıt"));
    edt_carikod = lineEdit(this, "edt_carikod", 10);
    // The dot stands here until a lookup finds a code.
    lbl_soncarikod = new QLabel(QStringLiteral("."), this);
    lbl_soncarikod->setObjectName(QStringLiteral("lbl_soncarikod"));
    edt_unvan = lineEdit(this, "edt_unvan", 60);
    edt_tel1 = lineEdit(this, "edt_tel1", 15);
    edt_ceptel = lineEdit(this, "edt_ceptel", 15);
    edt_adres = new QPlainTextEdit(this);
    edt_adres->setObjectName(QStringLiteral("edt_adres"));
    edt_adres->setMaximumHeight(60);
    cbx_ilce = comboBox(this, "cbx_ilce", 20, QuickEntry::districts());
    cbx_il = comboBox(this, "cbx_il", 20, QuickEntry::provinces());
    edt_vdairesi = comboBox(this, "edt_vdairesi", 20);
    edt_vno = comboBox(this, "edt_vno", 20);
    edt_yetkili1 = lineEdit(this, "edt_yetkili1", 25);
    edt_ilgili = lineEdit(this, "edt_ilgili", 25);
    btn_kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btn_kaydet->setToolTip(QStringLiteral("Cari Bilgileri Kaydet Çık"));
    // Return picks an item of a list box; it must not save a half-typed card.
    btn_kaydet->setAutoDefault(false);

    auto* code = new QHBoxLayout;
    code->addWidget(edt_carikod);
    code->addWidget(lbl_soncarikod, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Carikod"), code);
    form->addRow(QStringLiteral("Ünvan"), edt_unvan);
    form->addRow(QStringLiteral("Tel 1"), edt_tel1);
    form->addRow(QStringLiteral("Cep Tel"), edt_ceptel);
    form->addRow(QStringLiteral("Adres"), edt_adres);
    form->addRow(QStringLiteral("İlçe"), cbx_ilce);
    form->addRow(QStringLiteral("IL"), cbx_il);
    form->addRow(QStringLiteral("V Dairesi"), edt_vdairesi);
    form->addRow(QStringLiteral("V. No"), edt_vno);
    form->addRow(QStringLiteral("Yetkili"), edt_yetkili1);
    form->addRow(QStringLiteral("S.Temsilcisi"), edt_ilgili);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(btn_kaydet, 0, Qt::AlignRight);

    edt_carikod->installEventFilter(this);
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
}

Tfrm_insertsqlcari::~Tfrm_insertsqlcari() = default;

QuickAccount Tfrm_insertsqlcari::fields() const
{
    QuickAccount a;
    a.carikod = edt_carikod->text();
    a.unvan = edt_unvan->text();
    a.tel1 = edt_tel1->text();
    a.ceptel = edt_ceptel->text();
    a.adres = edt_adres->toPlainText();
    a.ilce = cbx_ilce->currentText();
    a.il = cbx_il->currentText();
    a.vdairesi = edt_vdairesi->currentText();
    a.vno = edt_vno->currentText();
    a.yetkili1 = edt_yetkili1->text();
    a.ilgili = edt_ilgili->text();
    return a;
}

qint64 Tfrm_insertsqlcari::btn_kaydetClick()
{
    // Three outcomes: a saved card closes the window and returns its key, refused fields give a
    // warning and 0, and a database error gives its message and 0.
    try {
        const QuickEntry::Result result = m_entry.save(fields(), QDate::currentDate());
        if (!result.saved()) {
            m_messages.warning(result.message());
            // A refusal may come without a field problem, so the list is checked before first() is
            // used. The focus then goes to the title box for "unvan" and to the code box in all
            // other cases.
            const QString first = result.problems.isEmpty() ? QString() : result.problems.first().field;
            if (first == QLatin1String("unvan"))
                edt_unvan->setFocus();
            else
                edt_carikod->setFocus();
            return 0;
        }
        // Set before accept(), because closing the dialog hands control back to the opener, which
        // reads savedCode().
        m_savedCode = result.carikod;
        accept();
        return result.firmaKodu;
    } catch (const DbError& e) {
        // Nothing was written; the window keeps what the user typed.
        m_messages.error(e.message());
        return 0;
    }
}

void Tfrm_insertsqlcari::edt_carikodExit()
{
    if (edt_carikod->text().isEmpty()) return;
    try {
        const QString last = m_entry.lastCodeLike(edt_carikod->text());
        // When no code matches, the label keeps what it showed before.
        if (!last.isEmpty()) lbl_soncarikod->setText(last);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

bool Tfrm_insertsqlcari::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on after the lookup, so the box still handles its own loss of focus.
    if (watched == edt_carikod && event->type() == QEvent::FocusOut) edt_carikodExit();
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::accounts
