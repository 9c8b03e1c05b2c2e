/*
 * Edit box for date fields: text that writeDate() does not accept is refused with a warning, whose
 * wording m_hataGoster selects, and a false result.
 */
#include "tjxdbdateedit.h"

#include "displayformat.h"
#include "messages.h"
#include "windowrules.h"

namespace nor::shell {

TJXDBDateEdit::TJXDBDateEdit(QWidget* parent) : TJXDBEdit(parent)
{
    makeTypedBox(this);
}

bool TJXDBDateEdit::setFieldText(Dataset& dataset, const QString& text)
{
    if (writeDate(dataset, text)) return true;
    messages().warning(m_hataGoster ? QStringLiteral("Girilen tarih hatalı !.") : displayformat::kInvalidDate);
    return false;
}

}  // namespace nor::shell
