/*
 * Fills a list with the companies it is given and hands back the one picked. Both kayitsec and
 * choose work with row numbers, which serve as indexes into m_companies.
 */
#include "tfrm_sirket_ara.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::admin {

Tfrm_sirket_ara::Tfrm_sirket_ara(QList<shell::CompanyRecord> companies, QWidget* parent)
    : QDialog(parent), m_companies(std::move(companies)), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Şirket Seç"));
    // Added in the order of m_companies, because choose uses the list row as its index; sorting
    // the list alone would return the wrong company.
    for (const auto& c : m_companies) m_list->addItem(c.code + QStringLiteral("  -  ") + c.name);
    if (!m_companies.isEmpty()) m_list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Seç"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(420, 320);
}

void Tfrm_sirket_ara::choose(int row)
{
    // A row out of range leaves the earlier selection as it was.
    if (row >= 0 && row < m_companies.size()) m_selected = m_companies[row];
}

QString Tfrm_sirket_ara::kayitsec()
{
    // Accepting with no current row, as with an empty list, counts as a cancel.
    if (exec() != QDialog::Accepted || m_list->currentRow() < 0) return QStringLiteral("-1");
    choose(m_list->currentRow());
    return m_selected.code;
}

}  // namespace nor::admin
