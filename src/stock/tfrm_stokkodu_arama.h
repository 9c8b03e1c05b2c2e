#pragma once

#include "stockpickerwindow.h"

#include <optional>
#include <utility>

namespace nor::stock {

/// @brief "Stok Kodu  Ara": the lighter stock picker, searched by one column
/// (the code by default) against the upper-cased text, with the movement tab
/// and "Secilenleri Aktar" of the shorter field list.
class Tfrm_stokkodu_arama : public StockPickerWindow {
    Q_OBJECT
public:
    Tfrm_stokkodu_arama(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
};

/// Shows "Stok Kodu  Ara"; the chosen card's code (`STOKNO`) and name
/// (`MALZEMEADI`), none when the user chose nothing.
std::optional<std::pair<QString, QString>> pickStockCodeAndName(shell::Session& session, Messages& messages,
                                                                QWidget* parent);

}  // namespace nor::stock
