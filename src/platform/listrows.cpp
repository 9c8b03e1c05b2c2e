#include "listrows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QItemDelegate>

namespace nor {
namespace {

/// The rows of a combo box's typing list: Qt's own, taller by what the
/// marks of the capitals reach beyond the font's line, on both sides so the
/// text stays centred.
class RoomyRows : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        const QRect ink = metrics.tightBoundingRect(QStringLiteral("ÇĞİÖŞÜÂ"));
        const int above = qMax(0, -ink.top() - metrics.ascent());
        const int below = qMax(0, ink.bottom() - metrics.descent());
        size.rheight() += 2 * (qMax(above, below) + 1);
        return size;
    }
};

}  // namespace

void giveListRowsRoom(QWidget* window)
{
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        // A fixed choice draws a menu-like list with room of its own; the
        // list of a box the user types into is Qt's plain one.
        if (!box->isEditable()) continue;
        QAbstractItemDelegate* rows = box->itemDelegate();
        if (!rows || !rows->inherits("QComboBoxDelegate")) continue;
        box->setItemDelegate(new RoomyRows(box));
    }
}

}  // namespace nor
