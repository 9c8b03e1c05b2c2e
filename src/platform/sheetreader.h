#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace nor {

/// A workbook that cannot be opened or read; the message says which file and why.
class SheetReadError : public std::runtime_error {
public:
    explicit SheetReadError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// @brief Reads the cells of a workbook's first worksheet: `.xlsx` (shared
/// strings, inline strings, formula strings, numbers and booleans) and the
/// older binary `.xls`.
///
/// Row i of the result is sheet row i + 1, column j is sheet column j + 1.
/// Texts come back as QString, numbers as double, booleans as bool, an empty
/// cell as a null QVariant. Rows are padded with nulls to `maxColumns`; the
/// list ends at the last row that holds a value (at most `maxRows`), so an
/// empty row in between stays in place as a row of nulls.
class SheetReader {
public:
    [[nodiscard]] static QList<QVariantList> readFirstSheet(const QString& path, int maxRows = 1000,
                                                            int maxColumns = 25);
};

}  // namespace nor
