#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace nor {
class WrappingRow;
}

namespace nor::shell {

/// @brief The row of command buttons above a record window's pages: each
/// button keeps its own size and the buttons that find no room go on in a
/// second line, so a long bar never widens its window beyond the screen.
class CommandBar : public QWidget {
public:
    explicit CommandBar(QWidget* parent);

    /// A button named `name` (its object name) with a hint, added at the end of the row.
    QPushButton* add(const char* name, const QString& text, const QString& hint = {});
    /// Any other control (the quick-menu box, a label) at the end of the row.
    void addControl(QWidget* control);

private:
    WrappingRow* m_row;
};

}  // namespace nor::shell
