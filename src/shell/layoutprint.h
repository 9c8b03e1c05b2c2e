#pragma once

#include "report.h"
#include "tablerecords.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace nor {
class Database;
class Dataset;
class Messages;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// A prepared print: a layout file and the rows it reads, which it owns.
struct LayoutPrint {
    LayoutPrint();
    virtual ~LayoutPrint();
    Report report;
    std::unique_ptr<Dataset> rows;
};

/// The alias free layouts read a window's rows by.
inline const QString kListAlias = QStringLiteral("frDBDataSet1");

/// A layout's path: the name in the current folder when it is there, else in the program folder.
[[nodiscard]] QString layoutPath(const QString& programFolder, const QString& fileName);

/// Loads a layout file (looked up as layoutPath says) over the rows of a
/// statement, read by `alias`. With `keepColumns`, a "select * from" over
/// one table reads only the columns the layout names and those (what code
/// reads of the rows besides the layout); a layout changed later, in the
/// designer or loaded in the preview, reads the columns it adds when it is
/// prepared. The rows of a money table add up by its money rules
/// (listMoney). Throws ReportError or DbError.
void openLayoutPrint(LayoutPrint& print, Database& db, Transaction& tr, const QString& programFolder,
                     const QString& fileName, const columns::ListStatement& rows, const QString& alias = kListAlias,
                     const std::optional<QStringList>& keepColumns = std::nullopt);

/// Makes a print and shows it through `preview`; a layout or database error
/// is shown as a message instead. True when the print was shown.
template <typename Print>
bool showPrint(Messages& messages, const std::function<void(Print&)>& preview,
               const std::function<std::unique_ptr<Print>()>& make);

/// The error of a print that could not be made, shown; false.
bool reportPrintError(Messages& messages, const std::exception_ptr& error);

template <typename Print>
bool showPrint(Messages& messages, const std::function<void(Print&)>& preview,
               const std::function<std::unique_ptr<Print>()>& make)
{
    try {
        std::unique_ptr<Print> print = make();
        preview(*print);
        return true;
    } catch (...) {
        return reportPrintError(messages, std::current_exception());
    }
}

}  // namespace nor::shell
