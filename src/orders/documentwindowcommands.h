#pragma once

#include <QString>

#include <functional>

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

/// "Stok Acıklama-Notları" (Ctrl+Alt+N): the notes of the line's stock
/// card (of the current company); nothing without a stock or a card.
bool stockNotes(shell::ModuleWindow& window, const QString& stock);
/// "Stok Resmini Göster" (Ctrl+Alt+R): the stock's picture from the
/// program's "RESIMLER" folder, "bos.jpg" without one, handed to the desktop.
bool stockPicture(const QString& programFolder, const QString& stock,
                  const std::function<bool(const QString& path)>& openDocument);

}  // namespace linecommands
}  // namespace nor::orders
