#pragma once

#include "report.h"
#include "tablerecords.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
    /// Further rows the layout reads by their own aliases (the seller, a document's header).
    std::vector<std::unique_ptr<Dataset>> more;
};

/// The alias free layouts read a window's rows by.
inline const QString kListAlias = QStringLiteral("frDBDataSet1");
/// The alias of the seller: the company's own record (title, tax office and number, address).
inline const QString kSellerAlias = QStringLiteral("qry_sirket");

/// Rows a layout reads besides its main rows, by their alias.
struct LayoutRows {
    QString alias;
    columns::ListStatement rows;
};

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

/// Reads the rows and binds them to the print's report under their alias. Throws DbError.
void openMoreRows(LayoutPrint& print, Database& db, Transaction& tr, const LayoutRows& rows);

/// The company's own record, which every print reads as the seller (`qry_sirket`).
[[nodiscard]] LayoutRows sellerRows(const QString& company);

/// Loads a layout over its main rows, the seller and `more` (the shared
/// road of the windows' prints and designs). Throws ReportError or DbError.
void openCompanyPrint(LayoutPrint& print, Database& db, Transaction& tr, const QString& programFolder,
                      const QString& company, const QString& fileName, const columns::ListStatement& rows,
                      const QString& alias = kListAlias, const QList<LayoutRows>& more = {});

/// Makes a print and shows it through `preview`; a layout or database error
/// is shown as a message instead. True when the print was shown.
template <typename Print>
bool showPrint(Messages& messages, const std::function<void(Print&)>& preview,
               const std::function<std::unique_ptr<Print>()>& make);

/// The error of a print that could not be made (a layout missing, unreadable
/// or naming what its rows lack, a database error), shown; false. Nothing a
/// print throws leaves the command.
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
