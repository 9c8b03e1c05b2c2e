/*
 * Brings rows of a spreadsheet or text file into the program in steps: read the cells, guess which
 * source column feeds which field, convert and check each row, then write the accepted ones.
 * Conversion never stops at a bad row but records its problem next to its line number, so the
 * result can be shown before anything is written. Writing happens in one unit of work, where a
 * single failure voids the whole count. The checking and writing themselves are callbacks set by
 * the owner of the import.
 */
#include "sheetimport.h"

#include "dberror.h"
#include "displayformat.h"
#include "sheetreader.h"
#include "typeddate.h"
#include "unitofwork.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace nor {
namespace {

using Type = SheetImportField::Type;

/// A date typed as text: day first with dots or slashes and its year, or the ISO form.
QDate dateOfText(const QString& text)
{
    // Only the part before the first space counts, so "05.03.2024 14:30" is read as 05.03.2024.
    const QString date = text.section(QLatin1Char(' '), 0, 0);
    if (const QDate iso = QDate::fromString(date, Qt::ISODate); iso.isValid()) return iso;
    // The year is required and has two or four digits: "5.3.24" passes, "5.3" and "5.3.024" do
    // not.
    static const QRegularExpression dayFirst(QStringLiteral("^\\d{1,2}[./]\\d{1,2}[./](\\d{2}|\\d{4})$"));
    if (!dayFirst.match(date).hasMatch()) return {};
    // Read as a typed date; a two-digit year falls between 1950 and 2049.
    return displayformat::parseDate(date, QDate(2000, 1, 1));
}

/// The value of one cell for its field, or a problem.
QVariant fieldValue(const SheetImportField& f, const QVariant& cell, QString& problem)
{
    const QString text = SheetImport::cellText(cell);
    switch (f.type) {
        case Type::Text:
            // A width of 0 means no limit.
            if (f.width > 0 && text.size() > f.width) {
                problem = QStringLiteral("%1 En Fazla %2 Karakter Olabilir: %3").arg(f.caption).arg(f.width).arg(text);
                return {};
            }
            return text.isEmpty() ? QVariant() : QVariant(text);
        case Type::YesNo:
            // Boolean cells arrive here as "True" or "False" from cellText and become the stored E
            // or H. Typed letters must be capitals.
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return QStringLiteral("E");
            if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return QStringLiteral("H");
            if (text.isEmpty()) return {};
            if (text != QLatin1String("E") && text != QLatin1String("H")) {
                problem = f.caption + QStringLiteral(" E ya da H Olmalı: ") + text;
                return {};
            }
            return text;
        case Type::Number: {
            if (text.isEmpty()) return {};
            // Stays true for a cell that is already a number, which leaves only the finite check
            // to refuse it.
            bool ok = true;
            const double v =
                cell.typeId() == QMetaType::Double ? cell.toDouble() : displayformat::parseNumber(text, &ok);
            if (!ok || !std::isfinite(v)) {
                problem = f.caption + QStringLiteral(" Sayı Değil: ") + text;
                return {};
            }
            return v;
        }
        case Type::Date: {
            if (text.isEmpty()) return {};
            QDate d;
            // The cast drops the time of day: 45000.75 counts as day 45000.
            if (cell.typeId() == QMetaType::Double)  // a workbook's day number
                d = displayformat::kDayZero.addDays(static_cast<qint64>(cell.toDouble()));
            else if (cell.typeId() == QMetaType::QDateTime || cell.typeId() == QMetaType::QDate)
                d = cell.toDate();
            else
                d = dateOfText(text);
            if (!d.isValid()) {
                problem = f.caption + QStringLiteral(" Tarih Değil: ") + text;
                return {};
            }
            return d;
        }
    }
    return {};
}

}  // namespace

SheetImport::SheetImport(QList<SheetImportField> fields) : m_fields(std::move(fields)) {}

QString SheetImport::cellText(const QVariant& cell)
{
    if (cell.isNull()) return {};
    if (cell.typeId() == QMetaType::Double) {
        const double d = cell.toDouble();
        // Whole numbers print without a decimal part or exponent, so a code stored as 1234567.0
        // reads "1234567". The bound keeps the cast within qint64.
        return d == std::floor(d) && std::fabs(d) < 1e15 ? QString::number(static_cast<qint64>(d))
                                                         : QString::number(d, 'g', 15);
    }
    if (cell.typeId() == QMetaType::Bool) return cell.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    const QString t = cell.toString().trimmed();
    // The word Null in a cell, in any letter case, counts as empty.
    return t.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

QList<QVariantList> SheetImport::readFile(const QString& path)
{
    return SheetReader::readFile(path, 100000, 100);
}

SheetImportMapping SheetImport::guessMapping(const QVariantList& header) const
{
    SheetImportMapping m;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString cell = header.at(i).toString().trimmed();
        if (cell.isEmpty()) continue;
        for (const SheetImportField& f : m_fields) {
            // The first matching header wins, and a repeated heading further right is ignored.
            // Fields without a match stay out of the mapping, and convert skips them.
            if (m.sources.contains(f.column)) continue;
            if (cell.compare(f.column, Qt::CaseInsensitive) == 0 || cell.compare(f.caption, Qt::CaseInsensitive) == 0)
                m.sources.insert(f.column, static_cast<int>(i));
        }
    }
    return m;
}

QList<SheetImportRow> SheetImport::convert(const QList<QVariantList>& cells, const SheetImportMapping& mapping) const
{
    QList<SheetImportRow> out;
    QSet<QString> seen;
    if (beforeCheck) beforeCheck();
    for (qsizetype i = mapping.firstRowIsHeader ? 1 : 0; i < cells.size(); ++i) {
        const QVariantList& source = cells.at(i);
        // Looks at every cell of the source row, including those no field is mapped to.
        bool blank = true;
        for (const QVariant& c : source) blank = blank && cellText(c).isEmpty();
        if (blank) continue;
        SheetImportRow row;
        row.line = static_cast<int>(i) + 1;
        QStringList problems;
        for (const SheetImportField& f : m_fields) {
            const int at = mapping.sources.value(f.column, -1);
            if (at < 0) continue;
            QString problem;
            // A row shorter than the mapping gives an invalid value here, which reads as empty. An
            // empty mapped field is stored as null, whereas an unmapped one has no entry at all.
            const QVariant v = fieldValue(f, source.value(at), problem);
            if (problem.isEmpty())
                row.values.insert(f.column, v);
            else
                problems << problem;
        }
        // Rows that already failed do not claim their code. The first row with a code is kept and
        // later ones are refused, even if the first is then turned down by check. Empty codes may
        // repeat.
        if (problems.isEmpty() && !uniqueColumn.isEmpty()) {
            const QString key = row.values.value(uniqueColumn).toString();
            if (!key.isEmpty() && seen.contains(key)) problems << QStringLiteral("Dosyada Tekrar Eden Kod: ") + key;
            seen.insert(key);
        }
        // The callback sees only rows whose mapped fields all converted.
        if (problems.isEmpty() && check) {
            const QString refusal = check(row.values);
            if (!refusal.isEmpty()) problems << refusal;
        }
        row.problem = problems.join(QStringLiteral("; "));
        out << row;
    }
    return out;
}

SheetImportOutcome SheetImport::run(Transaction& tr, const QList<SheetImportRow>& rows, const QString& errorLog) const
{
    SheetImportOutcome outcome;
    const auto refuse = [](int line, const QString& why) {
        // Line breaks become spaces so that each refusal takes one line in the log.
        return QStringLiteral("Satır %1: %2").arg(line).arg(QString(why).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    };
    for (const SheetImportRow& r : rows)
        if (!r.ready()) outcome.refused << refuse(r.line, r.problem);
    // Declared outside the try so the handlers can name the row being written; a failing commit is
    // reported with the last written row's line.
    int line = 0;
    try {
        UnitOfWork unit(tr);
        for (const SheetImportRow& r : rows) {
            if (!r.ready()) continue;
            line = r.line;
            if (write) write(r.values);
            ++outcome.written;
        }
        unit.commit();
    } catch (const DbError& e) {
        outcome.error = refuse(line, e.message());
    } catch (const std::exception& e) {
        outcome.error = refuse(line, QString::fromUtf8(e.what()));
    }
    // After an error the commit was not completed, so rows counted before it must not be reported
    // as written.
    if (!outcome.error.isEmpty()) outcome.written = 0;
    QStringList log = outcome.refused;
    if (!outcome.error.isEmpty()) log << outcome.error;
    if (!log.isEmpty() && !errorLog.isEmpty()) {
        QFile f(errorLog);
        // A log that cannot be opened does not change the outcome, which carries the same
        // messages.
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((log.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    return outcome;
}

}  // namespace nor
