#pragma once

#include <QWidget>

#include <QSet>

#include <functional>

class QTableView;

namespace nor {

/// The summary band under the data grid's rows: one cell under each visible
/// column, lined up with the header as the columns are moved, resized and
/// scrolled. A column too narrow for its summary is widened to fit it, once:
/// a column the user narrows afterwards stays as the user left it.
class DataGridFooter : public QWidget {
    Q_OBJECT
public:
    /// The text of a column (by its logical index) and whether it is a number.
    using CellText = std::function<QString(int column, bool* number)>;

    DataGridFooter(QTableView* view, CellText text, QWidget* parent = nullptr);

    /// What the band shows under a column (by its logical index).
    [[nodiscard]] QString cellText(int column) const
    {
        bool number = false;
        return m_text ? m_text(column, &number) : QString();
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* m_view;
    CellText m_text;
    QSet<int> m_widened;  ///< logical columns already widened for their summary
};

}  // namespace nor
