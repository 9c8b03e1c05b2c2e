#pragma once

#include "invoiceline.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

/// @brief Invoice lines taken from a spreadsheet: sheet columns 1 to 25 in
/// the order of the line record, with the invoice's own values in place of
/// the company, number, key, date, account, quantity, user, change date and
/// type columns.
namespace nor::invoicing {

/// The invoice the lines are imported into, and who imports them.
struct InvoiceLineImportTarget {
    QString company;         ///< replaces column 1 `SIRKETKODU`
    QString FATURANO;        ///< column 2
    qint64 KAYITNO = 0;      ///< column 3 `FATURAKAYITNO`
    QDateTime FATURATARIHI;  ///< column 4
    QString CARIKOD;         ///< column 5
    QString user;            ///< column 22 `KULLANICI`
    QDateTime today;         ///< column 23 `DEGISTIRMETARIHI`
    QString FATURATURU;      ///< column 24, the type the window shows
};

/// What an import produced: the lines in sheet order up to the first cell
/// that does not fit its field, that cell's error, and the status-bar text.
struct InvoiceLineImport {
    QList<InvoiceLine> lines;
    QString error;   ///< empty when every row was taken
    QString status;  ///< empty when nothing was imported because no file was chosen
};

/// The status-bar text of a finished import that added lines.
[[nodiscard]] QString invoiceLineImportDoneText();
/// The status-bar text when the file dialog was left without a file.
[[nodiscard]] QString invoiceLineImportNoFileText();
/// The status-bar text when the workbook gave no line.
[[nodiscard]] QString invoiceLineImportNothingText();

/// Builds lines from sheet rows (row 1 first; at most the first 1000 are
/// read). A row whose first cell is empty is skipped, the rows after it are
/// still read. Every line has quantity 1. The success text only when every
/// row was taken and there was at least one.
[[nodiscard]] InvoiceLineImport invoiceLinesFromRows(const QList<QVariantList>& rows,
                                                     const InvoiceLineImportTarget& target);

/// Reads the first worksheet of `path` and builds its lines. An empty path
/// (the user chose no file) imports nothing and reports nothing; a workbook
/// that cannot be read gives its error.
[[nodiscard]] InvoiceLineImport importInvoiceLines(const QString& path, const InvoiceLineImportTarget& target);

}  // namespace nor::invoicing
