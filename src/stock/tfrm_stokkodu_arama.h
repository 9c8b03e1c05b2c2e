#pragma once

#include "stockpickerwindow.h"

namespace nor::stock {

/// @brief "Stok Kodu  Ara": the lighter stock picker, searched by one column
/// (the code by default) against the upper-cased text, with the movement tab
/// and "Secilenleri Aktar" of the shorter field list.
class Tfrm_stokkodu_arama : public StockPickerWindow {
    Q_OBJECT
public:
    Tfrm_stokkodu_arama(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
};

}  // namespace nor::stock
