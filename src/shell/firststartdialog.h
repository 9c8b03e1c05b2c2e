#pragma once

#include <QDialog>

class QLineEdit;
class QLabel;

namespace nor::shell {

/// Asks for the first administrator's user name and password when a new
/// database has been made.
class FirstStartDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstStartDialog(QWidget* parent = nullptr);

    QLineEdit* edt_kullanici_adi;
    QLineEdit* edt_sifre;
    QLineEdit* edt_sifre_tekrar;
    QLabel* lbl_uyari;

    [[nodiscard]] QString userName() const;
    [[nodiscard]] QString password() const;
    /// The reason the entries cannot be accepted, empty when they can.
    [[nodiscard]] QString problem() const;

    void accept() override;
};

}  // namespace nor::shell
