#include "tjxdbdateedit.h"

#include "displayformat.h"
#include "messages.h"

namespace nor::shell {

TJXDBDateEdit::TJXDBDateEdit(QWidget* parent) : TJXDBEdit(parent) {}

bool TJXDBDateEdit::setFieldText(Dataset& dataset, const QString& text)
{
    if (writeDate(dataset, text)) return true;
    messages().warning(m_hataGoster ? QStringLiteral("Girilen tarih hatalı !.") : displayformat::kInvalidDate);
    return false;
}

}  // namespace nor::shell
