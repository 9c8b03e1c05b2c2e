#pragma once

#include "loginservice.h"

#include <QDialog>

class QListWidget;

namespace nor::admin {

/// Company picker: lists the companies and returns the chosen code, or "-1"
/// when the user cancels. The chosen row's fields are read from selected().
class Tfrm_sirket_ara : public QDialog {
    Q_OBJECT
public:
    Tfrm_sirket_ara(QList<shell::CompanyRecord> companies, QWidget* parent = nullptr);

    /// Shows the picker modally; the chosen company's code or "-1".
    QString kayitsec();
    [[nodiscard]] const shell::CompanyRecord& selected() const { return m_selected; }
    /// Chooses a row without showing the window (tests, keyboard shortcuts).
    void choose(int row);

private:
    QList<shell::CompanyRecord> m_companies;
    shell::CompanyRecord m_selected;
    QListWidget* m_list;
};

}  // namespace nor::admin
