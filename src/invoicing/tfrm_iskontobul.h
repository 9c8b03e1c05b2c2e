#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace nor::invoicing {

/// @brief ".:: İskonto Bul ::.": up to four discount rates taken one after
/// another on a sample of 100, each step's amount and discount, and the one
/// rate that equals them all. Recomputed as the rates are typed; it writes
/// nothing anywhere.
class Tfrm_iskontobul : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_iskontobul(QWidget* parent = nullptr);

    /// Recomputes every result box from the sample and the rates.
    void hesapla();

    QLineEdit* edt_tutar;               ///< "Örnek Tutar :", always 100
    std::array<QLineEdit*, 4> edt_isk;  ///< "İsk 1 %" … "İsk 4 %"
    std::array<QLineEdit*, 4> edt_n;    ///< the amount after each discount
    std::array<QLineEdit*, 4> Edit;     ///< the whole discount after each step
    QLineEdit* edt_iskontoorani;        ///< "Bulunan Oran"
    QPushButton* btn_bul;               ///< hidden: the calculation runs by itself

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nor::invoicing
