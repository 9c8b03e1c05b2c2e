/*
 * Builds a small tool window around a read-only text box and puts each new status or error line
 * above the older ones.
 */
#include "tfrm_maildurumu.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace nor::messaging {

Tfrm_maildurumu::Tfrm_maildurumu(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Tfrm_maildurumu"));
    setWindowTitle(QStringLiteral("Mail Gönderiliyor..."));
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    resize(420, 200);
}

// Rewrites the whole text with the new line in front: "B" added to "A" gives "B", a line break,
// "A". An empty box takes the line alone, with no break after it.
void Tfrm_maildurumu::insertFirst(const QString& line)
{
    const QString old = Memo1->toPlainText();
    Memo1->setPlainText(old.isEmpty() ? line : line + QLatin1Char('\n') + old);
}

void Tfrm_maildurumu::status(const QString& text)
{
    insertFirst(QStringLiteral("Durum : ") + text);
}

void Tfrm_maildurumu::failure(const QString& reason)
{
    insertFirst(QStringLiteral("Hata : ") + reason);
}

void Tfrm_maildurumu::clear()
{
    Memo1->clear();
}

QString Tfrm_maildurumu::text() const
{
    return Memo1->toPlainText();
}

}  // namespace nor::messaging
