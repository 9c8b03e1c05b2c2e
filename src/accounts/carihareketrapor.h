#pragma once

#include "logincontext.h"
#include "movementreports.h"
#include "statementprints.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::accounts {

class ReportOutputs;

/// "Carı Hareket Raporu": the ledger rows of the company by a panel of
/// criteria, their totals and brought-forward figures, grouped reports,
/// statements and layouts over the list, the row's source document, and the
/// rounding fix and currency change (which need the change right of
/// "cari hareket").
class Tfrm_carihareketrapor : public QDialog {
    Q_OBJECT
public:
    static const QString kLayoutFile;  ///< "CARIHRAPTABLOAYAR.ini"

    Tfrm_carihareketrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_carihareketrapor() override;

    /// Shows a prepared print; the preview window unless a test puts its own.
    std::function<void(StatementPrint&)> preview;
    /// The input box of the currency change: caption, prompt, default; none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> ask;
    /// Opens a row's source document; set by the application (the document windows live elsewhere).
    std::function<void(const SourceDocument&)> openSourceDocument;
    /// The account picker: the chosen card's code and title, none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;
    /// The distinct-value picker on a column of the ledger: the value or "-1". Unset: the program's picker.
    std::function<QString(const QString& column)> pickDistinctValue;

    [[nodiscard]] Dataset& qry_cari_hareket() { return *m_list; }
    [[nodiscard]] Dataset& qry_toplam() { return *m_toplam; }
    [[nodiscard]] MovementReports& rules() { return *m_rules; }
    [[nodiscard]] DataGrid& grid() { return *m_grid; }
    [[nodiscard]] DataGrid& toplamGrid() { return *m_toplamGrid; }
    /// The exports and the report chooser (their dialogs are replaceable).
    [[nodiscard]] ReportOutputs& outputs() { return *m_outputs; }

    // Handlers, as the menus and controls call them.
    /// "Listele [F7]": lists and, when there are rows, shows the totals.
    bool Listele1Click();
    bool GenelRapor1Click();
    bool SabitDizaynliDarCariEkstre1Click();
    bool StokDetayliCariHareketRaporu1Click();
    bool CariEkstraKisa1Click();
    bool BakiyeliBorcAlacakRaporu1Click();
    bool CariHareketRaporu1Click();
    bool CariEkstra11Click();
    bool CariEkstra21Click();
    bool grupRaporu(GroupedReport report);
    bool IndexeGoreGrupRaporu1Click();
    void KusuratlariDuzelt1Click();
    void ParaBiriminiDegistir1Click();
    void SecilenleriGetir1Click();
    void gridDblClick();
    void TabloAyarlariniKaydet1Click();
    /// "Cari Kod Ara": the chosen card's code into both code boxes.
    void CariKodAraClick();
    /// "Cari Ünvan Ara": the chosen card's title.
    void CariUnvanAraClick();
    /// Double click on a criterion with a distinct-value list: the box and its `CARI_HAREKET` column.
    void distinctValueDblClick(QWidget* box, const QString& column);
    /// "Excele Aktar": the list grid as shown into an Excel file.
    void ExceleAktar1Click();
    /// "Excele Aktar 2": the listed rows, every column, into a new workbook.
    void ExceleAktar21Click();
    /// "Özel Raporu Excele Aktar": the grouped report's rows into a new workbook.
    void OzelRaporuExceleAktar1Click();
    /// "Dışarıya Ver": the export dialog over the listed rows.
    void DisariyaVer1Click();
    /// "Raporlama": the report chooser.
    void Raporlama1Click();
    /// "Rapor": the report chooser, then the chosen layout over the list as it stands.
    bool Rapor1Click();
    /// "Tablo Özelliklerini Ac": the grid's own grouping and sorting.
    void TabloOzellikleriniAc1Click();

    /// Criteria boxes by name ("edt_evrakno1", "edt_islemtarihi1", "edt_borc1", …).
    QHash<QString, QLineEdit*> edits;
    QComboBox* cmb_islemturu;
    QComboBox* edt_parabirimi;
    QComboBox* cmb_index1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    /// The movement-kind ticks, by their stored word.
    QHash<QString, QCheckBox*> kindTicks;
    QLineEdit* edt_tborc;
    QLineEdit* edt_talacak;
    QLineEdit* edt_bakiye;
    QLabel* lbl_durum;
    QLabel* lbl_kayit_sayisi;
    QTabWidget* tabs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] MovementCriteria readCriteria() const;
    bool list(bool showTotals);
    void openList(const StatementList& rows);
    void showTotals();
    bool printList(const QString& fileName);
    bool printForm(StatementForm form, const StatementTexts& texts);
    bool show(const std::function<std::unique_ptr<StatementPrint>()>& make);
    [[nodiscard]] QString sideWord() const;
    [[nodiscard]] QString layoutPath() const;

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<MovementReports> m_rules;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<Dataset> m_toplam;
    std::unique_ptr<ReportOutputs> m_outputs;
    StatementList m_listed;  ///< the rows the list shows (the last listing or the selection)
    DataGrid* m_grid;
    DataGrid* m_toplamGrid;
    bool m_columnsSet = false;
};

}  // namespace nor::accounts
