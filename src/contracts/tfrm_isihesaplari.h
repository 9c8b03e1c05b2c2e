#pragma once

#include "heatingtables.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace nor {
class Messages;
}

namespace nor::contracts {

/// @brief "Isı Hesapları": pipe tonnage by size for black, galvanised and
/// gas pipe, the booster pump's flow and pressure and the circulation
/// pump's flow and head. The pipe quantities stay in the calculators' own
/// tables; nothing goes to the main database. A box that holds no number
/// leaves the results it feeds as they were.
class Tfrm_isihesaplari : public QDialog {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_isihesaplari");
    static const QStringList& kinds();  ///< "Siyah", "Galvaniz", "Dogalgaz"

    /// Opens the tables of `programFolder`. Throws std::runtime_error when they cannot be opened.
    Tfrm_isihesaplari(Messages& messages, const QString& programFolder, QWidget* parent = nullptr);
    ~Tfrm_isihesaplari() override;

    /// A size's quantity typed in the grid of its kind: its totals, then the kind's and the overall totals.
    bool setPipeQuantity(const QString& kind, int row, const QString& typed);
    /// "İlgili Bul" of the consumption and of the factor. The picker's choice, none when cancelled;
    /// unset: the program's pickers.
    std::function<std::optional<PlaceValue>(const QList<PlaceValue>&rows)> pickConsumption, pickSimultaneity;
    void IlgiliBul1Click();
    void IlgiliBul2Click();

    /// Pipe grids and totals by kind; the overall totals.
    QHash<QString, QTableWidget*> pipeGrids;
    QHash<QString, QLabel*> metreTotals, weightTotals;
    QLabel *lbl_toplamboy, *lbl_toplamagirlik;
    // Booster pump.
    QLineEdit *edt_ailesayisi, *edt_bireysayisi, *edt_tuketim, *edt_tuketimkaynak, *edt_tuketimyeri, *edt_faktor,
        *edt_faktorkaynak, *edt_faktoryeri, *edt_kodfarki, *edt_tesisatkaybi, *edt_sabit, *edt_sayackaybi, *edt_debi,
        *edt_basinc;
    QCheckBox* chk_sayackaybi;
    // Circulation pump.
    QLineEdit *edt_kcal, *edt_kw, *edt_pompadebisi, *edt_yerdenfaktor, *edt_radyatorfaktor, *edt_bolen, *edt_en,
        *edt_boy, *edt_yukseklik, *edt_basmayuksekligi;
    QComboBox* cmb_isitmaturu;

    /// Leaving "Sayac Kaybı": ticked, the meter loss becomes 7,5; the pressure follows.
    void sayacKaybiLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPipes(QWidget* page);
    void buildBooster(QWidget* page);
    void buildPump(QWidget* page);
    void showPipeTotals(const QString& kind);
    void boosterFlow();
    void boosterPressure();
    void pumpFlow(bool withKw);
    void floorFactorChanged();
    void pumpHead();

    Messages& m_messages;
    std::unique_ptr<HeatingTables> m_tables;
    bool m_filling = false;  // grids being filled: their changes are no typing
};

}  // namespace nor::contracts
