#include "layoutprint.h"

#include "dataset.h"
#include "dberror.h"
#include "listmoney.h"
#include "messages.h"
#include "reporterror.h"

#include <QDir>
#include <QFileInfo>

namespace nor::shell {

LayoutPrint::LayoutPrint() = default;

LayoutPrint::~LayoutPrint()
{
    // The report reads the rows: let go of it before they go.
    report.clearData();
}

QString layoutPath(const QString& programFolder, const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute() || QFileInfo::exists(fileName) || programFolder.isEmpty()) return fileName;
    const QString inProgram = QDir(programFolder).filePath(fileName);
    return QFileInfo::exists(inProgram) ? inProgram : fileName;
}

void openLayoutPrint(LayoutPrint& print, Database& db, Transaction& tr, const QString& programFolder,
                     const QString& fileName, const columns::ListStatement& rows, const QString& alias,
                     const std::optional<QStringList>& keepColumns)
{
    print.report.load(layoutPath(programFolder, fileName));
    print.rows = std::make_unique<Dataset>(db, tr);
    // The first page shows once its rows are read; the rest come as pages are laid out.
    if (const int first = print.report.layout().firstPageRows(); first > 0) print.rows->setBatchSize(first);
    print.rows->setSql(rows.sql);
    print.rows->setParams(rows.params);
    if (keepColumns) print.rows->setReadColumns(print.report.layout().fieldNames(alias) + *keepColumns);
    print.rows->open();
    print.report.setDataset(alias, *print.rows);
    // A list of a money table adds up per currency, without cancelled documents.
    print.report.setMoneyColumns(alias, listMoney(rows.sql));
}

bool reportPrintError(Messages& messages, const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ReportError& e) {
        messages.error(e.message());
    } catch (const DbError& e) {
        messages.error(e.message());
    }
    return false;
}

}  // namespace nor::shell
