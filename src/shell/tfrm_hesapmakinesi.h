#pragma once

#include "calculator.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace nor::shell {

/// "HESAP MAKINESI": a desk calculator, its keys and the keyboard.
class Tfrm_hesapmakinesi : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_hesapmakinesi(QWidget* parent = nullptr);

    Calculator& calculator() { return m_calculator; }
    /// The display line.
    QLineEdit* edt_ekran;
    /// The key with this caption, or null.
    [[nodiscard]] QPushButton* key(const QString& caption) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    Calculator m_calculator;
    QList<QPushButton*> m_keys;
    QList<QPushButton*> m_memoryKeys;
};

}  // namespace nor::shell
