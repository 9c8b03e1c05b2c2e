#pragma once

#include <QList>
#include <QString>

namespace nor::invoicing {

/// One of the ten prices of a stock card that a document line takes from its
/// "Tüm Fiyatlar" menu (delivery note, order, quick sale): the five sales
/// prices under Ctrl+1 … Ctrl+5, the five purchase prices under Shift+1 …
/// Shift+5.
struct CardPriceChoice {
    QString name;    ///< "SatisFiyati1" … "AlisFiyati5"
    QString column;  ///< `SATISFIYATI1` … `ALISFIYATI5`
    QString key;     ///< "Ctrl+1" … "Shift+5"
    int number = 1;  ///< 1 … 5
    bool sale = true;
};

/// The ten in menu order: the sales prices 1 to 5, then the purchase prices 1 to 5.
[[nodiscard]] const QList<CardPriceChoice>& cardPriceChoices();
/// Before a card is read: "Satış Fiyatı n :" or "Alım Fiyatı n :".
[[nodiscard]] QString cardPriceDesignCaption(const CardPriceChoice& choice);
/// Once the card is read: "Satış Fıyatı n :  " or "Alım Fıyatı  n :  ", the
/// price as "#,###.00" and two blanks.
[[nodiscard]] QString cardPriceCaption(const CardPriceChoice& choice, double price);

}  // namespace nor::invoicing
