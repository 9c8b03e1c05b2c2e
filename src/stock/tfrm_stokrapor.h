#pragma once

#include "reportwindow.h"
#include "stockreports.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace nor::stock {

/// @brief "Stok Raporu" on the report frame: the stock cards of the
/// criteria with their quantity totals and the value of the remaining
/// stock at the price of "Fiyat Türü", the current card's movements
/// ("Stok Detayı Getir") and picture ("Resmi Göster"), the fixed forms
/// "Genel Rapor" and "Stok / Hareket Raporu", and the walks of "Diğer"
/// over the listed cards.
class Tfrm_stokrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kGeneralForm = QStringLiteral("rp_stok.frf");
    /// "Resimli Stok Raporu": the list with each card's picture (dataset "stok", picture field `RESIM`).
    static inline const QString kPictureLayout = QStringLiteral("stokraporuresimli1.fr3");
    static inline const QString kMovementForm = QStringLiteral("rp_stokmd.frf");

    Tfrm_stokrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_stokrapor() override;

    [[nodiscard]] StockReports& rules() { return static_cast<StockReports&>(query()); }
    [[nodiscard]] Dataset& movementDataset() { return *m_movements; }

    /// The currency input box (caption, prompt, preset); nullopt: cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;

    bool GenelRapor1Click();
    /// "Resimli Stok Raporu": the list as last listed, with the cards' pictures.
    bool ResimliStokRaporu1Click();
    bool StokHareketRaporu1Click();
    /// "Stogun Tüm Hareketlerini Kontrol Et": returns the number of cards reported.
    int StogunTumHareketleriniKontrolEt1Click();
    void KalanStokGuncelle1Click();
    void ParaBirimiDegistir1Click();

    QComboBox* cmb_fiyatturu;   ///< "Fiyat Türü"
    QLineEdit* edt_kalantutar;  ///< "Kalan Stok Tutarı"
    QCheckBox* chk_detay;       ///< "Stok Detayı Getir"
    QCheckBox* chk_resim;       ///< "Resmi Göster"
    QLabel* img_resim;

protected:
    void afterListing() override;

private:
    void showCurrent();
    /// The listed cards from the current row to the end: key, code, name, company.
    struct Listed {
        qint64 key;
        QString code;
        QString name;
        QString company;
    };
    [[nodiscard]] QList<Listed> walk();

    std::unique_ptr<Dataset> m_movements;
    DataGrid* m_movementGrid;
};

}  // namespace nor::stock
