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

    /// The cells of a file of separated values (`.csv`, `.txt`): the
    /// separator is the first of ";", tab and "," that the first line holds;
    /// double quotes enclose a cell that holds it, a doubled quote inside
    /// stands for one. UTF-8 when the bytes are valid UTF-8, else Windows-1254.
    /// Every cell is a text, an empty cell a null QVariant.
    [[nodiscard]] static QList<QVariantList> readSeparatedValues(const QString& path, int maxRows = 1000);

    /// A workbook or a file of separated values, by the file's suffix.
    [[nodiscard]] static QList<QVariantList> readFile(const QString& path, int maxRows = 1000, int maxColumns = 25);
};

}  // namespace nor
