/*
 * Wraps the picker that searches by code in one call: it lives on the stack, and code and name are
 * read from its dataset before it is destroyed, so the caller never holds the window.
 */
#include "tfrm_stokkodu_arama.h"

#include "dataset.h"

namespace nor::stock {

Tfrm_stokkodu_arama::Tfrm_stokkodu_arama(shell::Session& session, Messages& messages, QWidget* parent)
    : StockPickerWindow(session, messages, StockPickerKind::ByCode, parent)
{
    setObjectName(QStringLiteral("frm_stokkodu_arama"));
}

std::optional<std::pair<QString, QString>> pickStockCodeAndName(shell::Session& session, Messages& messages,
                                                                QWidget* parent)
{
    Tfrm_stokkodu_arama picker(session, messages, parent);
    if (!picker.pick()) return std::nullopt;
    return std::pair{picker.t_stok().asString(QStringLiteral("STOKNO")),
                     picker.t_stok().asString(QStringLiteral("MALZEMEADI"))};
}

}  // namespace nor::stock
