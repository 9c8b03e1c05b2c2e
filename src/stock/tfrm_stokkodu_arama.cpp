#include "tfrm_stokkodu_arama.h"

namespace nor::stock {

Tfrm_stokkodu_arama::Tfrm_stokkodu_arama(shell::Session& session, Messages& messages, QWidget* parent)
    : StockPickerWindow(session, messages, StockPickerKind::ByCode, parent)
{
    setObjectName(QStringLiteral("frm_stokkodu_arama"));
}

}  // namespace nor::stock
