#pragma once

#include <QString>
#include <QVariant>

namespace nor::displayformat {

/// What a column holds, read from its name (the schema's words) and the
/// type its values come as; the program shows each kind one way, in every
/// list, box and message.
enum class FieldKind {
    Text,      ///< anything not below: shown as it stands
    Amount,    ///< money and other sums: "#,##0.00"
    Price,     ///< unit prices and fees per unit: "#,##0.00##"
    Quantity,  ///< quantities, weights, measures and hours: "#,##0.00##"
    Rate,      ///< exchange rates, percentages and multipliers: "#,##0.00##"
    Count,     ///< counts and days: "0", no decimals
    Number,    ///< record and document numbers, codes, years: digits only
    Date,      ///< "dd.MM.yyyy", with the time where the value holds one
    Time,      ///< "HH:mm"
};

/// The kind of the column `field` whose values come as `metaType` (a
/// QMetaType id). Integer columns are numbers or counts; only double and
/// date-time columns have the other kinds.
[[nodiscard]] FieldKind fieldKind(const QString& field, int metaType);
/// The display pattern of a kind (formatValue's); empty for Text and Date,
/// which formatValue shows by their value's type.
[[nodiscard]] QString kindPattern(FieldKind kind);
/// The pattern a column shows its values with when no window gives one;
/// `table`, where known, names the table the column is read from (the
/// exchange-rate table's buying and selling figures are rates).
[[nodiscard]] QString fieldPattern(const QString& field, int metaType, const QString& table = {});
/// The pattern of a number box of the column `field` (a double column): its
/// kind's pattern, where a column the window holds no money in (`money`
/// false) and whose name says no other kind shows whole, as a count.
[[nodiscard]] QString numberBoxPattern(const QString& field, bool money);
/// A value of the column `field` as every box, cell and message shows it.
[[nodiscard]] QString formatField(const QString& field, const QVariant& value);

}  // namespace nor::displayformat
