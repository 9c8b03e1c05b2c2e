#pragma once

#include "logincontext.h"

#include <QString>
#include <QStringList>

namespace nor::stock {

/// @brief The stock card in another language. When the login's language
/// is English, French or German and the main menu's switch 34
/// ("Faklı Dilde Çalış") reads "E", "stock.txt" of the language's folder
/// gives the card's captions line by line and the language's menu file
/// the captions of the card's menu; a missing file leaves the Turkish ones.
class StockCardCaptions {
public:
    static const QString kFile;  ///< "stock.txt"
    /// The positions of the stock file the card reads beyond its boxes.
    enum Line {
        kCurrency = 13,     ///< the currency label and the price levels' currency labels
        kDiscounts = 19,    ///< both discount labels
        kAutoCode = 21,     ///< "Oto. Kod"
        kNetPurchase = 26,  ///< the purchase net price of the net-price box
        kNetSale = 27,      ///< the sale net price of the net-price box
        kNetPrices = 28,    ///< the net-price box's title
        kShowPicture = 55,  ///< "Resmi Göster"
        kHidePicture = 56,  ///< "Resmi Gizle"
        kAddPicture = 57,   ///< "Resmi Ekle - Düzenle"
        kFirstTab = 59,     ///< the first of the tabs' captions
        kTabCount = 6,
    };
    /// The column whose box label line `line` names; empty for lines that
    /// name no box.
    [[nodiscard]] static QString labelColumn(int line);
    /// The stock file's lines (empty when it is missing).
    [[nodiscard]] static QStringList lines(const shell::LoginContext& ctx);
    /// The menu file's lines ("topmenu.txt", "menuhaut.txt", "toptmenu.txt").
    [[nodiscard]] static QStringList menuLines(const shell::LoginContext& ctx);
    /// The window's title in the login's language, for its company.
    [[nodiscard]] static QString title(const shell::LoginContext& ctx);
    /// The menu file's lines the card reads, with the Turkish caption of the
    /// item each names (line 7 names nothing here).
    enum MenuLine { kSave = 0, kNew, kDelete, kCancel, kChange, kSearch, kOther, kTools = 8, kClose, kFindByName };
};

}  // namespace nor::stock
