#pragma once

#include "logincontext.h"
#include "movementreports.h"
#include "statementprints.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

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

    [[nodiscard]] Dataset& qry_cari_hareket() { return *m_list; }
    [[nodiscard]] Dataset& qry_toplam() { return *m_toplam; }
    [[nodiscard]] MovementReports& rules() { return *m_rules; }
    [[nodiscard]] DataGrid& grid() { return *m_grid; }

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
    DataGrid* m_grid;
    DataGrid* m_toplamGrid;
    bool m_columnsSet = false;
};

}  // namespace nor::accounts
