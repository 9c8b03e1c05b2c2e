#include "tjxdbdateedit.h"

#include "messages.h"

namespace nor::shell {

TJXDBDateEdit::TJXDBDateEdit(QWidget* parent) : TJXDBEdit(parent) {}

void TJXDBDateEdit::setFieldText(Dataset& dataset, const QString& text)
{
    if (!writeDate(dataset, text) && m_hataGoster) messages().warning(QStringLiteral("Girilen tarih hatalı !."));
}

}  // namespace nor::shell
