/*
 * Hands the caller's connection parameters to the second connection, which then lives as long as
 * the dialog, and lays out a path box with a button that closes the window.
 */
#include "tfrm_vbaktar.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace nor::shell {

Tfrm_vbaktar::Tfrm_vbaktar(ConnectParams params, QWidget* parent) : QDialog(parent), m_connection(std::move(params))
{
    setWindowTitle(QStringLiteral("VB Aktar"));
    edt_datayolu = new QLineEdit(this);
    btn_aktar = new QPushButton(QStringLiteral("Aktar"), this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Data Yolu"), edt_datayolu);
    layout->addRow(btn_aktar);
    connect(btn_aktar, &QPushButton::clicked, this, &QDialog::close);
}

}  // namespace nor::shell
