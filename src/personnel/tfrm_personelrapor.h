#pragma once

#include "personnelreports.h"
#include "reportwindow.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nor::personnel {

/// @brief "Personel Raporu": the company's personnel cards by almost every
/// card field, their pay total, the group report and the prints, and the
/// bulk posting of one account movement per listed card.
class Tfrm_personelrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    Tfrm_personelrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "..." of the personnel number.
    void btn_personelaraClick();
    /// "Secilen Personele Cari Hareket İşleme Özelliğini Ac".
    void CariHareketIslemeAc1Click();
    /// "Cari Harekete İşle".
    bool btn_cariyeisleClick();

    /// The request the posting panel states.
    [[nodiscard]] BulkPostingRequest postingRequest() const;

    QGroupBox* grp_carihareket;
    QRadioButton *rb_borc, *rb_alacak, *rb_maas, *rb_tutar;
    QLineEdit *edt_tutar, *edt_tarih, *edt_not;
    QPushButton* btn_cariyeisle;
};

}  // namespace nor::personnel
