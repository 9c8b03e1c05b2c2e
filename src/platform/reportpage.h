#pragma once

#include "reportlayout.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <vector>

namespace nor {

/// One thing drawn on a prepared page, in millimetres from the page's top left.
struct ReportItem {
    enum class Kind { Text, Line, Rect, Picture };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    /// A text that is exactly one number or date keeps the value for spreadsheets.
    QVariant value;
    QString format;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    QColor color;
    QColor fill;
    int frame = 0;  ///< ReportObject::Frame flags
    /// Room a text keeps free inside its box beyond the usual margin, in
    /// millimetres, on the side where it meets a neighbour's text (see
    /// ReportEngine::kMeetingGapMm).
    double insetLeft = 0;
    double insetRight = 0;
    double frameWidth = 0.5;
    QImage image;
    ReportObject::Fit fit = ReportObject::Fit::Keep;
    ReportBand::Type band = ReportBand::Type::MasterData;
    int line = 0;  ///< which band instance on the page (exports group items by it)
    /// The text holds totalPagesMark() where the page count goes.
    bool totalPages = false;

    /// Stands in a text for the page count until it is known.
    [[nodiscard]] static QChar totalPagesMark() { return QChar(0xE000); }
    /// The text with the page count put in.
    [[nodiscard]] QString finalText(int totalPages) const
    {
        if (!this->totalPages) return text;
        QString t = text;
        return t.replace(totalPagesMark(), totalPages > 0 ? QString::number(totalPages) : QStringLiteral("?"));
    }
};

/// A prepared page.
struct ReportPage {
    int number = 0;  ///< from 1
    QSizeF size;     ///< millimetres
    std::vector<ReportItem> items;
};

}  // namespace nor
