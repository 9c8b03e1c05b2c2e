#pragma once

#include "ratetable.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace nor::ledger {

/// "Kur Arama": the rate window's detailed search. Its fields start empty
/// each time; "&Devam" closes it with the search, "&Çikiş" with none.
class Tfrm_kur_ara2 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_kur_ara2(QWidget* parent = nullptr);

    /// The search as the fields hold it.
    [[nodiscard]] RateSearch search() const;
    /// Shows the window; the search when closed with "&Devam".
    std::optional<RateSearch> ask();

    QLineEdit* edt_tarih1;    ///< "Tarıhı1"
    QLineEdit* edt_tarih2;    ///< "Tarihi 2"
    QComboBox* cmb_aciklama;  ///< "Döviz Aciklama"
    QComboBox* cmb_birim;     ///< "Döviz Birimi"
    QComboBox* cmb_turu;      ///< "Döviz Türü"
    QCheckBox* chk_hepsi;     ///< "Hepsini Getir"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nor::ledger
