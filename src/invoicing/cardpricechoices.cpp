/*
 * Builds the fixed list of a card's sales and purchase prices once, and words any entry for
 * display, first without an amount and then with one. Both captions depend only on the entry's
 * number and sale flag, never on its place in the list.
 */
#include "cardpricechoices.h"

#include "displayformat.h"

namespace nor::invoicing {

const QList<CardPriceChoice>& cardPriceChoices()
{
    // Filled on the first call and kept until the program ends, so a returned reference stays
    // valid. For i = 3 the first loop gives SATISFIYATI3 under Ctrl+3.
    static const QList<CardPriceChoice> choices = [] {
        QList<CardPriceChoice> l;
        for (int i = 1; i <= 5; ++i)
            l << CardPriceChoice{QStringLiteral("SatisFiyati%1").arg(i), QStringLiteral("SATISFIYATI%1").arg(i),
                                 QStringLiteral("Ctrl+%1").arg(i), i, true};
        for (int i = 1; i <= 5; ++i)
            l << CardPriceChoice{QStringLiteral("AlisFiyati%1").arg(i), QStringLiteral("ALISFIYATI%1").arg(i),
                                 QStringLiteral("Shift+%1").arg(i), i, false};
        return l;
    }();
    return choices;
}

QString cardPriceDesignCaption(const CardPriceChoice& choice)
{
    return (choice.sale ? QStringLiteral("Satış Fiyatı %1 :") : QStringLiteral("Alım Fiyatı %1 :")).arg(choice.number);
}

QString cardPriceCaption(const CardPriceChoice& choice, double price)
{
    const QString text = choice.sale ? QStringLiteral("Satış Fıyatı %1 :  ").arg(choice.number)
                                     : QStringLiteral("Alım Fıyatı  %1 :  ").arg(choice.number);
    return text + displayformat::formatNumber(price, QStringLiteral("#,###.00")) + QStringLiteral("  ");
}

}  // namespace nor::invoicing
