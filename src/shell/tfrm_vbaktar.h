#pragma once

#include "secondconnection.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace nor::shell {

/// "VB Aktar": holds the second connection of the copy-to-another-company
/// commands. The window itself is never shown; openers keep one and ask it
/// for the database a copy writes to (see SecondConnection).
class Tfrm_vbaktar : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_vbaktar(ConnectParams params, QWidget* parent = nullptr);

    SecondConnection& connection() { return m_connection; }

    QLineEdit* edt_datayolu;
    QPushButton* btn_aktar;

private:
    SecondConnection m_connection;
};

}  // namespace nor::shell
