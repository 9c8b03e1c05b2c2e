#pragma once

#include "distinctvaluequery.h"
#include "documentheader.h"
#include "rights.h"

#include <QList>
#include <QString>

#include <optional>

namespace nor::orders {

/// @brief The values already entered that the order window offers on a
/// double-click: which column of `SIPARIS` or `SIPARISHAREKETI` a header box
/// or line column lists, which rows the list is narrowed to, and what a
/// chosen value changes. Nothing here writes to the database: the window
/// puts the change into the order it holds, which the save stores.
class OrderValuePicks {
public:
    /// What a header box lists and takes.
    struct HeaderPick {
        QString column;  ///< the `SIPARIS` column listed and written
        enum class Narrow {
            None,
            TypedText,  ///< only values holding the box's current text (order number)
            Account,    ///< only values of the order's account (delivery address)
        } narrow = Narrow::None;
        bool fullRights = false;  ///< the picker opens only for `TAMYETKI`
    };
    /// The header columns that have a picker, in the window's order.
    [[nodiscard]] static const QList<HeaderPick>& headerPicks();
    [[nodiscard]] static std::optional<HeaderPick> headerPick(const QString& column);

    /// The line columns that have a picker: "SONUC", "KDVORANI", "PARABIRIMI",
    /// "TUTAR" (prices of the line's stock only).
    [[nodiscard]] static const QStringList& lineColumns();

    /// Whether the picker of `pick` may open for a user with `rights`.
    [[nodiscard]] static bool mayPick(const HeaderPick& pick, const shell::Rights& rights);

    /// The picker's request for a header box whose text is `typed`.
    [[nodiscard]] static shell::DistinctValueRequest headerRequest(const HeaderPick& pick, const OrderHeader& header,
                                                                   const QString& typed);
    /// The picker's request for a line column on `line`.
    [[nodiscard]] static shell::DistinctValueRequest lineRequest(const QString& column, const OrderLine& line);

    /// The chosen value into the header. The approver also moves a waiting
    /// order to "Tedarikte" and approves it. False for a value a number
    /// column cannot take.
    static bool takeHeader(OrderHeader& header, const QString& column, const QString& value);
    /// The chosen value into a line; false likewise.
    static bool takeLine(OrderLine& line, const QString& column, const QString& value);
};

}  // namespace nor::orders
