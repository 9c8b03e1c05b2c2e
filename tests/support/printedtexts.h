#pragma once

#include "report.h"
#include "reportdocument.h"
#include "reportexporter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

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

/// A word of a PDF file and where it stands, in points from the page's top left.
struct PrintedWord {
    QString text;
    QRectF box;
};

/// The words of a laid-out report's PDF as pdftotext finds them: letters
/// drawn too close together to read apart come out as one word.
inline std::vector<PrintedWord> printedPdfWords(ReportDocument& doc, const QString& path)
{
    ReportExporter::pdf(doc, path);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<PrintedWord> words;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return words;
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString w = m.captured(5);
        w.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({w, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

/// The texts of a band of the first page that do not fit their boxes
/// (wrapped when the box wraps): cut where they print, or run into their
/// neighbours.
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

/// The row texts of the first page that do not stand whole in the room the
/// painter gives them (the box less half a millimetre each side): a word
/// wider than that room is cut at the box's edge even where the box wraps.
inline QStringList rowTextsNotWhole(ReportDocument& doc)
{
    constexpr double kPaddingMm = 0.5;
    QImage sheet(1, 1, QImage::Format_RGB32);  // 10 dots a millimetre
    sheet.setDotsPerMeterX(10000);
    sheet.setDotsPerMeterY(10000);
    QStringList out;
    for (const ReportItem& item : doc.page(1)->items) {
        if (item.kind != ReportItem::Kind::Text || item.band != ReportBand::Type::MasterData) continue;
        const double room = (item.rect.width() - 2 * kPaddingMm) * 10.0;
        const QRectF need = QFontMetricsF(item.font, &sheet)
                                .boundingRect(QRectF(0, 0, room, 10000.0),
                                              (item.wordWrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft, item.text);
        if (need.width() > room + 0.5 || need.height() > item.rect.height() * 10.0 + 0.5) out << item.text;
    }
    return out;
}

/// The page headings of the first page that do not fit their boxes.
inline QStringList headingsOutsideTheirBoxes(ReportDocument& doc)
{
    return textsOutsideTheirBoxes(doc, ReportBand::Type::PageHeader);
}

}  // namespace nor::test
