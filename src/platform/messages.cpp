#include "messages.h"

#include <QMessageBox>

namespace nor {

void DialogMessages::information(const QString& text) { QMessageBox::information(m_parent, QStringLiteral("Bilgi"), text); }

void DialogMessages::warning(const QString& text) { QMessageBox::warning(m_parent, QStringLiteral("Uyarı"), text); }

void DialogMessages::error(const QString& text) { QMessageBox::critical(m_parent, QStringLiteral("Hata"), text); }

bool DialogMessages::question(const QString& text)
{
    return QMessageBox::question(m_parent, QStringLiteral("Soru"), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

}  // namespace nor
