#pragma once

#include "report.h"
#include "reportdocument.h"
#include "reportexporter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStringList>

namespace nor::test {

/// Every text a laid-out report prints, page by page, with the page numbers filled in.
inline QStringList printedTexts(ReportDocument& doc)
{
    QStringList out;
    const int pages = doc.pageCount();
    for (int p = 1; p <= pages; ++p)
        for (const ReportItem& item : doc.page(p)->items)
            if (item.kind == ReportItem::Kind::Text) out << item.finalText(pages);
    return out;
}

/// Every text a report prints once it is laid out.
inline QStringList printedTexts(Report& report)
{
    return printedTexts(*report.prepare());
}

/// The text of a laid-out report as a reader of its PDF file sees it: the
/// document written to `path` and read back by pdftotext, its layout kept.
inline QString printedPdfText(ReportDocument& doc, const QString& path)
{
    ReportExporter::pdf(doc, path);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// The texts of the first page's `band` that do not fit their boxes (wrapped
/// when the box wraps): the texts that are cut or run into their neighbours.
inline QStringList textsOutsideTheirBoxes(ReportDocument& doc, ReportBand::Type band)
{
    QStringList out;
    // Measured at 10 dots a millimetre.
    QImage sheet(1, 1, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(10000);
    sheet.setDotsPerMeterY(10000);
    for (const ReportItem& item : doc.page(1)->items) {
        if (item.kind != ReportItem::Kind::Text || item.band != band) continue;
        const QFontMetricsF metrics(item.font, &sheet);
        const double width = item.rect.width() * 10.0;
        const QRectF need = metrics.boundingRect(QRectF(0, 0, width, 10000.0),
                                                 (item.wordWrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft, item.text);
        if (need.width() > width + 0.5 || need.height() > item.rect.height() * 10.0 + 0.5) out << item.text;
    }
    return out;
}

/// The page headings of the first page that do not fit their boxes.
inline QStringList headingsOutsideTheirBoxes(ReportDocument& doc)
{
    return textsOutsideTheirBoxes(doc, ReportBand::Type::PageHeader);
}

}  // namespace nor::test
