#pragma once

#include "report.h"
#include "reportdocument.h"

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

}  // namespace nor::test
