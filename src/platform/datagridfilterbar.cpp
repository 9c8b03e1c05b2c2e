/*
 * Builds a strip with a clear button and a label, fed by showFilter. Pressing the button only
 * emits clearRequested; the owner must end the filter and call showFilter again.
 */
#include "datagridfilterbar.h"

#include "gridtexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace nor {

DataGridFilterBar::DataGridFilterBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("filterBar"));
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(4, 2, 4, 2);
    auto* clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("btn_filtretemizle"));
    clear->setText(QStringLiteral("X"));
    // The "&" marks a keyboard shortcut in the grid text, and a tooltip would show it literally.
    clear->setToolTip(gridtexts::cxGridToTr(QStringLiteral("Clear &All")).remove(QLatin1Char('&')));
    connect(clear, &QToolButton::clicked, this, &DataGridFilterBar::clearRequested);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbl_filtre"));
    bar->addWidget(clear);
    bar->addWidget(m_text, 1);
    // Stays hidden until showFilter is called with active set.
    hide();
}

void DataGridFilterBar::showFilter(const QString& text, bool active)
{
    m_text->setText(text);
    setVisible(active);
}

QString DataGridFilterBar::text() const
{
    return m_text->text();
}

}  // namespace nor
