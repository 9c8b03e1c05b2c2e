#pragma once

#include "heatingcalculators.h"

#include <QDialog>

#include <optional>

class QTableWidget;

namespace nor::contracts {

/// @brief The calculators' value pickers: "Su Tüketimi"
/// (`Tfrm_sutuketimi_ara`) and "Eş Zamanlama" (`Tfrm_eszamanlama_ara`), a
/// list of places with their values; "Evet" or a double-click chooses the
/// current row, "Hayır" nothing.
class HeatingValuePicker : public QDialog {
    Q_OBJECT
public:
    HeatingValuePicker(const QString& objectName, const QString& title, const QList<PlaceValue>& rows,
                       QWidget* parent = nullptr);

    /// Shows the picker modally: the chosen row, none when cancelled.
    std::optional<PlaceValue> pick();
    /// The chosen row as the picker stands now (tests, the accept buttons).
    [[nodiscard]] std::optional<PlaceValue> current() const;

    QTableWidget* grid;

private:
    QList<PlaceValue> m_rows;
};

}  // namespace nor::contracts
