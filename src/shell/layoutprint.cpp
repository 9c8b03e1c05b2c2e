#include "layoutprint.h"

#include "dataset.h"
#include "dberror.h"
#include "listmoney.h"
#include "messages.h"
#include "reporterror.h"
#include "sqltext.h"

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
    // Else the program folder's, also when it is not there: the message then names where it was looked for.
    return QDir(programFolder).filePath(fileName);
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

void openMoreRows(LayoutPrint& print, Database& db, Transaction& tr, const LayoutRows& rows)
{
    auto data = std::make_unique<Dataset>(db, tr);
    data->setSql(rows.rows.sql);
    data->setParams(rows.rows.params);
    data->open();
    print.report.setDataset(rows.alias, *data);
    print.more.push_back(std::move(data));
}

LayoutRows sellerRows(const QString& company)
{
    return {kSellerAlias,
            {QStringLiteral("select * from SIRKETLER where SIRKETKODU = :sirket"),
             {{QStringLiteral("sirket"), sqlValue(company)}}}};
}

void openCompanyPrint(LayoutPrint& print, Database& db, Transaction& tr, const QString& programFolder,
                      const QString& company, const QString& fileName, const columns::ListStatement& rows,
                      const QString& alias, const QList<LayoutRows>& more)
{
    openLayoutPrint(print, db, tr, programFolder, fileName, rows, alias);
    openMoreRows(print, db, tr, sellerRows(company));
    for (const LayoutRows& r : more) openMoreRows(print, db, tr, r);
}

bool reportPrintError(Messages& messages, const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ReportError& e) {
        messages.error(e.message());
    } catch (const DbError& e) {
        messages.error(e.message());
    } catch (const AbortOperation&) {
        // the user stopped it: nothing to say
    } catch (const std::exception& e) {
        messages.error(QStringLiteral("Rapor hazırlanamadı: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return false;
}

}  // namespace nor::shell
