#pragma once

#include "rights.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nor::translation {

/// @brief The status tabs of the translation window: which jobs each one
/// lists (a state column of a fixed list at one value) and in which order,
/// the parameter that hides it, the leading columns of its grid and the
/// columns the user's rights keep out of it; and the colours of the entry
/// list's state cells.
struct StatusList {
    QString caption;      ///< "Bekleyen Tercümeler", …
    QString column;       ///< the state column compared
    QString value;        ///< its value for the tab
    QString order;        ///< the column the tab orders by
    int hidingParameter;  ///< the window parameter that hides the tab with "E"
    bool showsMarks;      ///< the lay-out, delivery, payment and close marks lead the grid too
};

class TranslationLists {
public:
    /// The eight status tabs, in the window's order.
    [[nodiscard]] static const QList<StatusList>& statusLists();
    /// The columns a status grid begins with.
    [[nodiscard]] static QStringList leadingColumns(const StatusList& list);
    /// The columns a status grid keeps hidden: the marks where the tab does
    /// not show them, the customer's data without `CARIBILGIGOR`, his
    /// amounts and representative without `CARITUTARGOR`, the translator's
    /// price and fee without `OZELYETKI3`.
    [[nodiscard]] static QStringList hiddenColumns(const StatusList& list, const shell::Rights& rights);

    /// The look of an entry list cell by its own value.
    enum class CellStyle {
        Plain,
        Pending,    ///< pink: waiting, not done yet, open
        Finished,   ///< money green: completed, done, closed
        Cancelled,  ///< yellow
        Working,    ///< sky blue with blue text: with the translator
    };
    [[nodiscard]] static CellStyle cellStyle(const QString& column, const QString& value);
};

}  // namespace nor::translation
