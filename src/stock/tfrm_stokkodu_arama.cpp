#include "tfrm_stokkodu_arama.h"

#include "datagrid.h"
#include "dataset.h"

namespace nor::stock {

Tfrm_stokkodu_arama::Tfrm_stokkodu_arama(shell::Session& session, Messages& messages, QWidget* parent)
    : StockPickerWindow(session, messages, StockPickerKind::ByCode, parent)
{
    setObjectName(QStringLiteral("frm_stokkodu_arama"));
    setWindowTitle(QStringLiteral("Stok Kodu  Ara"));
}

}  // namespace nor::stock
