#pragma once

#include "tablerecords.h"

#include <QHash>
#include <QStringList>

#include <optional>

class QGridLayout;
class QTableView;
class QWidget;

namespace nor {
class Messages;
}

namespace nor::production {

/// @brief The boxes of a production window's header, one per column of its
/// column list, laid out in label-box pairs: what a record shows and what
/// its boxes hold, numbers and dates read the one way of the program.
class HeaderForm {
public:
    enum class Box {
        Text,    ///< a text box limited to its column
        Number,  ///< a typed number
        Total,   ///< a computed number, shown only
        Date,    ///< a typed day
        Time,    ///< "hh:mm"
        List,    ///< a box of the given items, any text typed too
        Fixed,   ///< a box of the given items only
    };

    HeaderForm(const columns::TableRecords& table, QWidget* parent, int pairsPerRow);

    /// The labels of the boxes where they differ from the columns' captions; set before the boxes are added.
    void setLabels(const QHash<QString, QString>& labels) { m_labels = labels; }
    /// Adds the box of a column at the next place; returns it.
    QWidget* add(const QString& column, Box box, const QStringList& items = {});
    /// Adds the boxes of a rate and its amount side by side under one label (`label`).
    void addPair(const QString& label, const QString& rate, Box rateBox, const QString& amount, Box amountBox);
    /// Adds the boxes of columns all of one kind.
    void addAll(const QStringList& columns, Box box);
    /// Shows or hides the box of a column with its label.
    void setShown(const QString& column, bool shown);
    /// Starts the next boxes on a new row.
    void newRow();
    [[nodiscard]] QGridLayout* layout() const { return m_grid; }
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    [[nodiscard]] const QHash<QString, QWidget*>& editors() const { return m_editors; }
    /// The columns whose boxes hold a time ("hh:mm").
    [[nodiscard]] QStringList timeColumns() const { return m_boxes.keys(Box::Time); }

    /// Shows a record's values.
    void fill(const columns::RecordValues& record);
    /// Shows one value.
    void show(const QString& column, const QVariant& value);
    /// The record with the boxes' values over `base`; none when a number or a
    /// date does not read (refused at its box, which takes the focus).
    [[nodiscard]] std::optional<columns::RecordValues> read(const columns::RecordValues& base,
                                                            Messages& messages) const;
    /// Headings in words over a list of the table's rows; the key and the
    /// company stay out of sight. Runs after each opening of the list.
    /// `headings`: a column's heading where it differs from its caption.
    /// `shown`, when given: the only columns shown, in that order.
    static void captionList(QTableView* list, const columns::TableRecords& table,
                            const QHash<QString, QString>& headings = {}, const QStringList& shown = {});

    /// The same without a word: a box that does not read keeps the base's value.
    [[nodiscard]] columns::RecordValues readQuietly(const columns::RecordValues& base) const;

private:
    /// The box of a column, kept by its column, not yet placed.
    QWidget* makeBox(const QString& column, Box box, const QStringList& items);

    const columns::TableRecords& m_table;
    QWidget* m_parent;
    QGridLayout* m_grid;
    int m_pairs;
    int m_place = 0;
    QHash<QString, QWidget*> m_editors;
    QHash<QString, QString> m_labels;
    QHash<QString, Box> m_boxes;
};

}  // namespace nor::production
