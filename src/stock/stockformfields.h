#pragma once

#include "tablerecord.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace nor::stock {

/// @brief The entry boxes of a record window, one per column of a table:
/// built into a grid layout with their captions, filled from a row and read
/// back into a row. Numbers show by a display pattern and are read as typed
/// (the rules parse and check them).
///
/// A column may be announced for a page built later (`addLater`): until its
/// box is built it keeps the text the box would show (cut to the column as
/// the box cuts it) and the caption it would carry, so filling, reading and
/// captioning need no box; asking for the box or its caption builds its page.
class StockFormFields {
public:
    explicit StockFormFields(const TableRecords& table);

    /// A line edit (or, with items or `list`, an editable combo box) for the
    /// column at row/column of the layout, its caption to the left.
    QWidget* add(QGridLayout* layout, int row, int column, const QString& name, const QStringList& items = {},
                 bool list = false);
    /// A column whose box `add` builds later, when page `page` is built.
    void addLater(const QString& name, int page);
    /// Builds a page of columns announced by `addLater` (it calls `add` for each of them).
    void setPageBuilder(std::function<void(int page)> build) { m_buildPage = std::move(build); }

    /// The box of a column; a box not built yet has its page built first.
    [[nodiscard]] QWidget* field(const QString& column);
    [[nodiscard]] QLabel* label(const QString& column);
    /// The box of a column if it is built; builds nothing.
    [[nodiscard]] QWidget* builtField(const QString& column) const { return m_fields.value(column); }
    /// Sets a column's caption, kept for its box while that is not built.
    void setCaption(const QString& column, const QString& text);
    /// Declares the date column `column` a time of day (an interview's
    /// hour): its box shows and takes "HH:mm", stored on the day zero.
    void setTimeOfDay(const QString& column) { m_timesOfDay << column; }
    [[nodiscard]] QStringList columns() const { return m_order; }
    [[nodiscard]] QString text(const QString& column) const;
    void setText(const QString& column, const QString& text);

    /// Shows a row: prices by `pricePattern`, other numbers by their column's
    /// field kind (amounts with two places, rates and quantities with up to
    /// four, counts whole), dates as short dates.
    void fill(const RecordValues& row, const QString& pricePattern = QStringLiteral("#,##0.00"));
    /// The boxes' texts over `base`: an empty box is NULL; a number box still
    /// showing what fill() put in it gives the row's value it showed.
    [[nodiscard]] RecordValues read(const RecordValues& base) const;
    void clear();

private:
    void buildPageOf(const QString& column);

    const TableRecords& m_table;
    QHash<QString, QWidget*> m_fields;
    QHash<QString, QLabel*> m_labels;
    QStringList m_order;
    QStringList m_timesOfDay;
    QHash<QString, int> m_later;  ///< the page of each column not built yet
    QHash<QString, QString> m_pendingTexts;
    QHash<QString, QString> m_pendingCaptions;
    std::function<void(int)> m_buildPage;
    struct Shown {
        QString text;    ///< the box's text as fill() left it
        QVariant value;  ///< the row's value it shows
    };
    QHash<QString, Shown> m_shown;
};

}  // namespace nor::stock
