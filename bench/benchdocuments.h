#pragma once

#include "benchlandmarks.h"
#include "documentarithmetic.h"
#include "documentheader.h"
#include "documentline.h"
#include "invoicerepository.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantHash>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::bench {

class BareStatement;

/// The keys of a list's first `limit` rows, in the order shown, joined by ",":
/// the program's side from its dataset, the bare side from its open statement
/// (fetched up to `limit` rows, then closed). Both sides of a list are compared
/// through these.
QString keysOf(const Dataset& ds, const QString& keyField, qint64 limit);
QString bareKeys(BareStatement& s, const QString& keyField, qint64 limit);

/// The rows a statement reads, as one line of text: cells joined by "|",
/// amounts in kuruş. The values bound are those of `values` whose ":name"
/// the statement holds; `trimmed` drops the blanks around texts. What the
/// two sides of an operation wrote is compared through these lines.
QString rowsText(Database& db, Transaction& tr, const QString& sql, const QVariantHash& values, bool trimmed = false);

/// Stops a run whose database lacks what it measures.
void require(bool ok, const QString& what);

/// The rate table's selling rates of `day` ("NORMAL" rows) at `usd` and
/// `euro`, each written only where the day has none: an operation that
/// writes foreign rows is refused without them. Not committed.
void ensureDayRates(Database& db, Transaction& tr, const QDate& day, double usd, double euro);

/// The generated thousand-line invoice, which the document benchmarks copy
/// their account and first lines from; refused when it has fewer than `lines`.
invoicing::InvoiceDocument bigInvoice(Database& db, Transaction& tr, const BenchLandmarks& landmarks, int lines);

/// The invoice's account fields onto a document header.
void copyAccount(const invoicing::InvoiceHeader& from, orders::DocumentHeader& to);

/// One invoice line in a document's line shape, in TL at rate 1.
void copyLine(const invoicing::InvoiceLine& from, orders::DocumentLine& to);

/// The first `n` lines of the invoice in a document's line shape.
template <class Line>
QList<Line> templateLines(const invoicing::InvoiceDocument& invoice, int n)
{
    QList<Line> out;
    for (int i = 0; i < n; ++i) {
        Line l;
        copyLine(invoice.lines.at(i), l);
        out << l;
    }
    return out;
}

/// A new sales delivery note ("YENİ İRSALİYE", open, no invoice asked, TL)
/// of the account on `account`, numbered `number`, dated and signed as
/// `context` says, holding `lines` stamped with the note's company, number,
/// date, type and account; each line and the note totalled by the note's
/// own arithmetic.
orders::DeliveryNote salesNote(const orders::DeliveryNoteHeader& account, const orders::DocumentContext& context,
                               const QString& number, const QList<orders::DeliveryNoteLine>& lines,
                               const orders::DocumentArithmetic& arithmetic);

}  // namespace nor::bench
