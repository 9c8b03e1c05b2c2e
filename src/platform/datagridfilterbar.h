#pragma once

#include <QWidget>

class QLabel;

namespace nor {

/// The bar under a grid that tells what its column filter holds ("Tutar
/// büyük 100 ve …") beside a button that ends the filter. Shown only while a
/// filter holds; the data grid and the list tools build theirs here.
class DataGridFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit DataGridFilterBar(QWidget* parent = nullptr);

    /// The filter's text, and whether a filter holds (the bar shows then).
    void showFilter(const QString& text, bool active);
    [[nodiscard]] QString text() const;

signals:
    /// The button was pressed: the filter ends.
    void clearRequested();

private:
    QLabel* m_text = nullptr;
};

}  // namespace nor
