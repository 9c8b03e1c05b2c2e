#pragma once

#include "movementreports.h"
#include "reportwindow.h"
#include "statementprints.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace nor::accounts {

/// "Carı Hareket Raporu": the ledger rows of the company by a panel of
/// criteria and their totals (the report frame), and what only it has: the
/// brought-forward figures, the grouped reports, the statements over the
/// list, the row's source document, and the rounding fix and currency
/// change (which need the change right of "cari hareket").
class Tfrm_carihareketrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    static const QString kLayoutFile;  ///< "CARIHRAPTABLOAYAR.ini"

    Tfrm_carihareketrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_carihareketrapor() override;

    /// Shows a prepared print; the preview window unless a test puts its own.
    std::function<void(shell::LayoutPrint&)> preview;
    /// The input box of the currency change: caption, prompt, default; none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> ask;
    /// Opens a row's source document; set by the application (the document windows live elsewhere).
    std::function<void(const SourceDocument&)> openSourceDocument;
    /// The account picker: the chosen card's code and title, none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;

    [[nodiscard]] Dataset& qry_cari_hareket() { return listDataset(); }
    [[nodiscard]] Dataset& qry_toplam() { return *m_toplam; }
    [[nodiscard]] MovementReports& rules() { return static_cast<MovementReports&>(query()); }
    [[nodiscard]] DataGrid& toplamGrid() { return *m_toplamGrid; }

    // Handlers, as the menus and controls call them.
    /// "Listele [F7]": lists and shows the totals.
    bool Listele1Click();
    bool GenelRapor1Click();
    bool SabitDizaynliDarCariEkstre1Click();
    bool StokDetayliCariHareketRaporu1Click();
    bool CariEkstraKisa1Click();
    bool BakiyeliBorcAlacakRaporu1Click();
    bool grupRaporu(GroupedReport report);
    void KusuratlariDuzelt1Click();
    void ParaBiriminiDegistir1Click();
    void SecilenleriGetir1Click();
    void gridDblClick();
    /// "Cari Kod Ara": the chosen card's code into both code boxes.
    void CariKodAraClick();
    /// "Cari Ünvan Ara": the chosen card's title.
    void CariUnvanAraClick();
    /// "Özel Raporu Excele Aktar": the grouped report's rows into a new workbook.
    void OzelRaporuExceleAktar1Click();

    QComboBox* cmb_islemturu;
    QComboBox* edt_parabirimi;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QLineEdit* edt_tborc;
    QLineEdit* edt_talacak;
    QLineEdit* edt_bakiye;
    QLabel* lbl_kayit_sayisi;

private:
    bool printForm(StatementForm form, const StatementTexts& texts);
    bool show(const std::function<std::unique_ptr<StatementPrint>()>& make);
    [[nodiscard]] QString sideWord() const;
    [[nodiscard]] std::optional<std::pair<QString, QString>> chooseAccount();

    std::unique_ptr<Dataset> m_toplam;
    DataGrid* m_toplamGrid;
};

}  // namespace nor::accounts
