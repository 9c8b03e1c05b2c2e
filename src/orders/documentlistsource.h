#pragma once

#include "documentkeylist.h"

#include <QDate>
#include <QString>

#include <optional>

namespace nor::orders {

/// Which documents a delivery-note or order window lists.
struct DocumentListFilter {
    QString company;
    QString ownUser;             ///< `KENDIKAYDINIGOR`: only the user's own documents; empty: everyone's
    std::optional<QDate> onDay;  ///< the window's "today only" parameter: only documents of that day
};

/// The key list of a document table (`irsaliye`, `siparis`) by the filter,
/// the day compared with its date column; every value bound.
[[nodiscard]] invoicing::KeyListSource documentListSource(const QString& table, const QString& dateColumn,
                                                          const DocumentListFilter& filter);

}  // namespace nor::orders
