#pragma once

#include "elidedlabel.h"

#include <QString>

namespace nor::orders {

/// A text of a document window's status bar beside another (the stock's and
/// the account's figures): as wide as its text while the bar has room, cut
/// with "…" when it has not (the whole in its tool tip), never drawn over
/// its neighbour.
inline QLabel* statusText(QWidget* parent)
{
    auto* label = new ElidedLabel(parent);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return label;
}

inline void showStatusText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setToolTip(text);
}

}  // namespace nor::orders
