#pragma once

#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace nor {
class Messages;
}

namespace nor::shell {

/// @brief The line grid of a document window: its lines, then (while the
/// document is open for entry) an empty row that takes the next stock code.
///
/// Line entry keeps to the grid. Enter opens the current cell, or ends the
/// typing of a cell and goes on: from the code to the quantity, from the
/// quantity to the price, from the price to the next line's code (a code
/// that found no card keeps the entry on the code); from any other column
/// to the next cell the user may type into, else the next line's code. Esc
/// leaves the cell as it was and the window open. The window fills the
/// cells (put) and reads what was typed when `itemChanged` reports it.
class DocumentLineGrid : public QTableWidget {
    Q_OBJECT
    /// The text shown while the document has no line (the shared commands set it by name).
    Q_PROPERTY(QString emptyText READ emptyText WRITE setEmptyText)
public:
    /// The columns line entry walks through; -1 where the window has none.
    struct EntryColumns {
        int code = 0;
        int quantity = -1;
        int price = -1;
    };

    DocumentLineGrid(const QStringList& captions, EntryColumns entry, QWidget* parent = nullptr);

    /// The number of rows that hold lines; the rows after them take new lines.
    std::function<int()> lineCount;
    /// True while the document takes typed entry; the walk stops otherwise.
    std::function<bool()> entryOpen;
    /// A cell's editor opened (the quantity's stock warning follows its keys).
    std::function<void(int row, int column, QLineEdit* editor)> editorOpened;

    /// The columns that hold figures (amounts, quantities, rates): put()
    /// right-aligns their cells.
    QList<int> figureColumns;

    /// A cell's text, and whether the user may type into it.
    void put(int row, int column, const QString& text, bool editable);
    /// The number typed into a cell: an empty cell is 0; a text that is no
    /// number is refused with "Geçerli bir sayı giriniz" (none).
    [[nodiscard]] static std::optional<double> typedNumber(const QTableWidgetItem* item, Messages& messages);
    /// The columns line entry walks through.
    [[nodiscard]] const EntryColumns& entryColumns() const { return m_entry; }
    /// The cell the entry goes on to after `row`, `column`.
    [[nodiscard]] std::pair<int, int> nextEntryCell(int row, int column) const;
    /// Ends the entry of a cell and goes on to the next one, opening it when it may be typed into.
    void enterFrom(int row, int column);

    /// Typed letters outside an open cell jump to the next row of the current
    /// column that starts with them; off unless the window turns it on.
    void setIncrementalSearch(bool on) { m_incrementalSearch = on; }
    [[nodiscard]] bool incrementalSearch() const { return m_incrementalSearch; }
    void keyboardSearch(const QString& search) override;

    /// The text the grid shows while the document has no line.
    void setEmptyText(const QString& text);
    [[nodiscard]] const QString& emptyText() const { return m_emptyText; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] bool typable(int row, int column) const;
    EntryColumns m_entry;
    bool m_incrementalSearch = false;
    QString m_emptyText;
};

}  // namespace nor::shell
