#pragma once

#include <QString>

namespace nor::shell {
class ModuleWindow;
class Rights;
}  // namespace nor::shell

namespace nor::orders {

/// @brief The line commands the order and delivery-note windows share,
/// written once: each needs a document on screen and `OZELYETKI1`
/// ("Bu İşlem İçin Yetkili Değilsiniz" without it), then opens its window
/// through the window's opener.
namespace linecommands {

/// "Stok Kartının Tüm Fiyatları" / "Stok Kartı Tüm Fıyatlar" (Shift+F8):
/// the all-prices window of the current line's stock (empty: none).
bool allPrices(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument, const QString& stock);
/// "Satış Şartları" / "Satiş Şartları" (Ctrl+Alt+S): the sales terms,
/// on the current line's brand (empty: all).
bool salesTerms(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument, const QString& brand);

}  // namespace linecommands
}  // namespace nor::orders
