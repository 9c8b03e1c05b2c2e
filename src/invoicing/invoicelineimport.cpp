/*
 * Turns spreadsheet rows into invoice lines in memory, without writing to a database.
 * importInvoiceLines reads the sheet and hands its rows to invoiceLinesFromRows, which takes text
 * cells through textOf and number cells through numberOf and fills the rest from the target. A
 * failure travels back in the result's error text: an unreadable workbook yields no lines, while a
 * bad number cell keeps the lines already built.
 */
#include "invoicelineimport.h"

#include "displayformat.h"

#include "sheetreader.h"

#include <cmath>
#include <optional>

namespace nor::invoicing {

namespace {

constexpr int kMaxRows = 1000;
constexpr int kColumns = 25;

// A row shorter than the asked column gives a null value, so missing trailing cells are treated
// like blank ones.
QVariant cell(const QVariantList& row, int column)  // column counts from 1
{
    return column - 1 < row.size() ? row.at(column - 1) : QVariant();
}

bool isEmpty(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

QString textOf(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) {
        // Whole numbers in a code column ("1001") read back as the sheet shows them.
        const double d = v.toDouble();
        // A cell holding 1001.0 becomes "1001". The 1e15 bound keeps the conversion to qint64 in
        // range; larger, fractional and non-finite values go to the 15-digit form below, so 12.5
        // stays "12.5".
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

std::optional<double> numberOf(const QVariant& v)
{
    // A blank cell is a valid 0. The nullopt result is kept for content that is no acceptable
    // number, since the caller ends the whole import on it.
    if (isEmpty(v)) return 0.0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        // A sheet's number is taken as a typed one would be: within what a column keeps.
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::abs(d) >= displayformat::kNumberLimit) return std::nullopt;
        return d;
    }
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
    bool ok = false;
    const double d = displayformat::parseNumber(v.toString(), &ok);
    if (!ok) return std::nullopt;
    return d;
}

}  // namespace

QString invoiceLineImportDoneText()
{
    return QStringLiteral(" Excel den Veri Alma İşlemi Başarı ile Tamamlandı ");
}

QString invoiceLineImportNoFileText()
{
    return QStringLiteral("Excel dosyası seçilmedi: satır eklenmedi.");
}

QString invoiceLineImportNothingText()
{
    return QStringLiteral("Excel dosyasında alınacak satır bulunamadı: satır eklenmedi.");
}

InvoiceLineImport invoiceLinesFromRows(const QList<QVariantList>& rows, const InvoiceLineImportTarget& target)
{
    InvoiceLineImport out;
    const qsizetype count = std::min<qsizetype>(rows.size(), kMaxRows);
    for (qsizetype r = 0; r < count; ++r) {
        const QVariantList& row = rows.at(r);
        // Runs before the number columns are looked at, so a bad number in a row with a blank
        // first cell does not end the import.
        if (isEmpty(cell(row, 1))) continue;

        InvoiceLine line;
        line.SIRKETKODU = target.company;
        line.FATURANO = target.FATURANO;
        line.FATURAKAYITNO = static_cast<double>(target.KAYITNO);
        line.FATURATARIHI = target.FATURATARIHI;
        line.CARIKOD = target.CARIKOD;
        line.STOKKODU = textOf(cell(row, 6));
        line.STOKADI = textOf(cell(row, 7));
        line.MARKA = textOf(cell(row, 8));
        line.MIKTAR = 1.0;
        line.BIRIM = textOf(cell(row, 11));
        line.PARABIRIMI = textOf(cell(row, 21));
        line.KULLANICI = target.user;
        line.DEGISTIRMETARIHI = target.today;
        line.FATURATURU = target.FATURATURU;

        struct NumberColumn {
            int column;
            double InvoiceLine::*member;
        };
        // Pairs a sheet column with the member it fills. The order decides which cell is reported
        // when a row has several bad ones: column 10 is tried first, column 25 last.
        static const NumberColumn kNumbers[] = {
            {10, &InvoiceLine::BIRIMFIYATI},   {12, &InvoiceLine::ISKONTOORANI},   {13, &InvoiceLine::ISKONTOTUTARI},
            {14, &InvoiceLine::ISKONTOORANI2}, {15, &InvoiceLine::ISKONTOTUTARI2}, {16, &InvoiceLine::KDVORANI},
            {17, &InvoiceLine::KDVTUTARI},     {18, &InvoiceLine::BURUTTUTAR},     {19, &InvoiceLine::TOPLAMTUTAR},
            {20, &InvoiceLine::NETTUTAR},      {25, &InvoiceLine::TUTAR},
        };
        for (const NumberColumn& n : kNumbers) {
            const QVariant v = cell(row, n.column);
            const std::optional<double> d = numberOf(v);
            if (!d) {
                // The import stops here; the lines before this row stay.
                out.error = QStringLiteral("'%1' geçerli bir sayı değil (Satır %2, Sütun %3)")
                                .arg(v.toString())
                                .arg(r + 1)
                                .arg(n.column);
                // The line under construction is dropped, as it joins the list only after all its
                // numbers have been read. With a bad number in row 3, lines from rows 1 and 2 are
                // returned and the status stays empty.
                return out;
            }
            line.*(n.member) = *d;
        }
        out.lines << line;
    }
    if (!out.lines.isEmpty()) out.status = invoiceLineImportDoneText();
    return out;
}

InvoiceLineImport importInvoiceLines(const QString& path, const InvoiceLineImportTarget& target)
{
    if (path.trimmed().isEmpty()) return {};
    try {
        return invoiceLinesFromRows(SheetReader::readFirstSheet(path, kMaxRows, kColumns), target);
    } catch (const SheetReadError& e) {
        InvoiceLineImport out;
        out.error = QString::fromStdString(e.what());
        return out;
    }
}

}  // namespace nor::invoicing
