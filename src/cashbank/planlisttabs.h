#pragma once

#include "datagriddelegate.h"
#include "planreports.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace nor {
class DataGrid;
class Dataset;
}  // namespace nor

namespace nor::shell {
class ReportOutputs;
}

namespace nor::cashbank {

class Tfrm_odemeplani;

/// @brief The list side of the payment-plan window: the tabs around its
/// list ("Tüm Ödeme Planı ", one tab per kind of instalment, "Raporlar" with
/// its filters, listing, export and print), the grids' colours and the
/// list's pop-up commands. The lists come from PlanReports; the window's
/// own list stays the one its commands work on.
class PlanListTabs : public QObject {
    Q_OBJECT
public:
    explicit PlanListTabs(Tfrm_odemeplani& window);
    ~PlanListTabs() override;

    /// The kind tabs in order, with the kind each lists ("S", "Ç", "B", "K").
    static const QList<std::pair<QString, QString>>& kindTabs();
    /// The colour of a cell of a plan list: `sonuc` is the row's own result;
    /// `kindGrid` the kind tabs' rules, otherwise those of the two list grids
    /// (`dueDates`: the first tab's grid, which also marks due dates).
    [[nodiscard]] static CellColours colours(const QString& field, const QVariant& value, const QString& sonuc,
                                             const QDate& today, bool kindGrid, bool dueDates);

    /// The report tab's filters as typed; none (after the message) when a
    /// date or an amount cannot be read.
    [[nodiscard]] std::optional<PlanReportCriteria> criteria();
    /// "Listele" of the report tab: the window's list from the filters, all rows.
    bool listeleClick();
    /// "Aktar": the window's list into a new workbook.
    bool aktarClick();
    /// "Yazdır": the layout of "Rapor Seçiniz" over the window's list.
    bool yazdirClick();
    /// "Secilenleri Getir" (pop-up): the selected rows of the list alone.
    bool secilenleriGetirClick();
    /// A kind tab shown: its rows.
    bool showKind(int tab);
    /// Double-click on the first box of a date range: this month, first to last day.
    void fillMonth(QLineEdit* first);

    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    [[nodiscard]] Dataset& kindRows() { return *m_kindRows; }

    QTabWidget* tabs;
    DataGrid* grd_tur;    ///< the kind tabs' grid, on the tab shown
    DataGrid* grd_rapor;  ///< the report tab's grid over the window's list
    QLineEdit *edt_islemtarihi1, *edt_islemtarihi2, *edt_vadetarihi1, *edt_vadetarihi2, *edt_dtarihi1, *edt_dtarihi2;
    QComboBox *cmb_evrakturu, *cmb_sonuc, *cmb_onaydurumu, *cmb_islemsekli, *cmb_parabirimi, *cmb_islemturu;
    QLineEdit *edt_carikod1, *edt_carikod2, *edt_bankakodu, *edt_aciklama, *edt_ozelkod;
    QLineEdit *edt_evrakno1, *edt_evrakno2, *edt_borc1, *edt_borc2, *edt_alacak1, *edt_alacak2, *edt_kullanici;
    QCheckBox *chk_icinde, *chk_tamamlanmamis;
    QComboBox *cmb_siralama, *cmb_rapor;
    QPushButton *btn_listele, *btn_aktar, *btn_yazdir;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildReportPage();
    void pickAccount();
    void pickBank();

    Tfrm_odemeplani& m_window;
    std::unique_ptr<Dataset> m_kindRows;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    QList<QWidget*> m_kindPages;
};

}  // namespace nor::cashbank
