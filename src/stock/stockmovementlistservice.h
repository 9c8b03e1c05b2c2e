#pragma once

#include "opendocuments.h"
#include "stockmovement.h"
#include "stockmovementwindowservice.h"
#include "tablerecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace nor::stock {

/// The "Listele" bar of the movement list.
struct MovementListFilter {
    QString currentCompany;
    QString companyFrom;  ///< `edt_sirketkodu1`
    QString companyTo;    ///< `edt_sirketkodu2`
    QString carikodu;     ///< the remembered account
    QString islemturu;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

/// The two transfer commands: "Secileni Aktar" (pop-up) and "Sec-Aktar" (button).
enum class MovementTransfer { SelectedToOpenDocument, PickAndTransferToInvoice };

/// @brief The movement list's rules: the statement of its opening and of
/// "Listele", the lines its two transfers make of listed rows, and what may
/// be deleted from it.
class StockMovementListService {
public:
    /// The opener's list: every movement of the scope (stock and/or account), by date.
    [[nodiscard]] static MovementListQuery openingQuery(const MovementScope& scope);
    /// "Listele": the account's movements of every stock over the company
    /// range (the current company when both ends are empty); nothing without an account.
    [[nodiscard]] static std::optional<MovementListQuery> accountQuery(const MovementListFilter& filter);

    /// The lines a transfer makes of the selected rows, in selection order.
    /// "Secileni Aktar" gives nothing into a locked document; "Sec-Aktar"
    /// serves only the invoice and does not look at the lock.
    [[nodiscard]] static std::vector<PickedStock> transferLines(const QList<StockMovement>& selected,
                                                                MovementTransfer command, DocumentKind target,
                                                                bool targetLocked);

    /// The columns a transfer reads of a listed row (`STOKHAREKETI` values by column).
    [[nodiscard]] static StockMovement transferColumns(const RecordValues& row);

    /// The refusal of a delete from the list, empty when the row may go:
    /// only hand-entered "DEVİR" rows are deleted here.
    [[nodiscard]] static QString deleteRefusal(const QString& islemcinsi);
};

}  // namespace nor::stock
