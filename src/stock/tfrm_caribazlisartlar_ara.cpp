/*
 * Lets the user find one condition row and returns its record number as text. On first show the
 * list is opened for the account and stock the caller set; typing in the search box or clicking a
 * column header then replaces it. Every list goes through open(), which loads it into the one
 * dataset the grid shows. kayitsec() runs the dialog and reads the answer from that dataset's
 * current row.
 */
#include "tfrm_caribazlisartlar_ara.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::stock {

// The context is made once here, so its date stays that of the dialog's creation.
Tfrm_caribazlisartlar_ara::Tfrm_caribazlisartlar_ara(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_ctx{session.ctx, {}, QDate::currentDate()},
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setWindowTitle(QStringLiteral("LO"));
    auto* bar = new QHBoxLayout;
    cbx_aranacak = new QComboBox(this);
    // Editable so that headerClick() can put in a field the list of names lacks; a fixed combo box
    // would ignore such a text.
    cbx_aranacak->setEditable(true);
    cbx_aranacak->addItems(CustomerConditions::pickerSearchNames());
    cbx_aranacak->setCurrentText(QStringLiteral("CARIUNVAN"));
    edt_ara = new QLineEdit(this);
    CheckBox1 = new QCheckBox(QStringLiteral("İçindeki Kelimeyi Ara"), this);
    bar->addWidget(new QLabel(QStringLiteral("Aranacak Alan"), this));
    bar->addWidget(cbx_aranacak);
    bar->addWidget(edt_ara, 1);
    bar->addWidget(CheckBox1);
    grid = new DataGrid(this);
    grid->setMultiSelect(false);
    for (const TableColumn& c : conditionRecords().columns()) grid->setCaption(c.name, c.caption);
    OKBtn = new QPushButton(QStringLiteral("Evet"), this);
    CancelBtn = new QPushButton(QStringLiteral("Hayır"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    // textEdited fires only for the user's typing, not when code sets the text.
    connect(edt_ara, &QLineEdit::textEdited, this, [this](const QString& t) { edt_araChange(t); });
    connect(grid, &DataGrid::headerFieldClicked, this, [this](const QString& f) { headerClick(f); });
    connect(grid, &DataGrid::rowDoubleClicked, this, [this](int) { accept(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_caribazlisartlar_ara::~Tfrm_caribazlisartlar_ara() = default;

// All rows are fetched before the grid gets the dataset. A database error is shown as a message
// and the dialog stays open.
void Tfrm_caribazlisartlar_ara::open(const ListStatement& list)
{
    try {
        list.openIn(*m_list);
        m_list->fetchAll();
        grid->setDataset(m_list.get());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

void Tfrm_caribazlisartlar_ara::FormShow()
{
    // A dialog can receive several show events; only the first one loads the list, so the caller's
    // inputs must be set before it.
    if (m_shown) return;
    m_shown = true;
    open(CustomerConditions(m_session.db, m_session.db.defaultTransaction(), m_ctx)
             .pickerList(caribazlisartlar_ara_carikod, caribazlisartlar_ara_stokkodu));
    edt_ara->setFocus();
}

void Tfrm_caribazlisartlar_ara::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Accepting, rejecting and closing all pass through done(), so the inputs are cleared whichever
// way the dialog ends. The list is left alone, because resultFor() reads it afterwards.
void Tfrm_caribazlisartlar_ara::done(int result)
{
    caribazlisartlar_ara_carikod.clear();
    caribazlisartlar_ara_stokkodu.clear();
    QDialog::done(result);
}

QString Tfrm_caribazlisartlar_ara::kayitsec()
{
    return resultFor(exec());
}

// Gives "-1" for a cancelled dialog and for a list that is closed, empty or without a current row.
// With row 57 chosen and accepted, the result is "57".
QString Tfrm_caribazlisartlar_ara::resultFor(int code) const
{
    if (code != QDialog::Accepted || !m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0)
        return QStringLiteral("-1");
    return QString::number(m_list->asInteger(QStringLiteral("KAYITNO")));
}

// Runs at each keystroke with the chosen field and the "contains" box as they stand.
void Tfrm_caribazlisartlar_ara::edt_araChange(const QString& text)
{
    const auto list = CustomerConditions(m_session.db, m_session.db.defaultTransaction(), m_ctx)
                          .pickerSearch(text, cbx_aranacak->currentText(), CheckBox1->isChecked());
    if (!list) return;  // the list keeps its rows
    open(*list);
    if (m_list->isEmpty()) edt_ara->setFocus();
}

// The clicked column also becomes the search field, so the next typing searches in it. A field
// that cannot be sorted leaves both the list and the search field unchanged.
void Tfrm_caribazlisartlar_ara::headerClick(const QString& field)
{
    const auto list = CustomerConditions(m_session.db, m_session.db.defaultTransaction(), m_ctx).sortedBy(field);
    if (!list) return;
    cbx_aranacak->setCurrentText(field);
    open(*list);
}

}  // namespace nor::stock
