#pragma once

#include "accountreports.h"
#include "logincontext.h"
#include "rights.h"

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

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::accounts {

class ReportOutputs;

/// "Cari Hesap Raporları": the company's account cards by some sixty
/// criteria with their totals, and the movements of the card under the
/// cursor. Module key "cari rapor".
class Tfrm_rehberrapor : public QDialog {
    Q_OBJECT
public:
    static const QString kLayoutFile;  ///< "CARIRAPTABLOAYAR.ini"

    Tfrm_rehberrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_rehberrapor() override;

    /// Opens the ledger window on an account (code, title); set by the application.
    std::function<void(const QString&, const QString&)> openLedger;
    /// The account picker: the chosen card's code and title, none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;
    /// The distinct-value picker on a column of a table: the value or "-1". Unset: the program's picker.
    std::function<QString(const QString& table, const QString& column)> pickDistinctValue;

    [[nodiscard]] shell::Session& session() { return m_session; }
    [[nodiscard]] Messages& messages() { return m_messages; }
    [[nodiscard]] Dataset& listDataset() { return *m_list; }
    [[nodiscard]] Dataset& movementDataset() { return *m_movements; }
    [[nodiscard]] AccountReports& rules() { return *m_rules; }
    [[nodiscard]] DataGrid& grid() { return *m_grid; }
    [[nodiscard]] const shell::Rights& rights() const { return m_rights; }
    /// The exports and the report chooser (their dialogs are replaceable).
    [[nodiscard]] ReportOutputs& outputs() { return *m_outputs; }

    /// Rights, the company filter of the list, today's day and month, the grid layout. Once, at the first show.
    void FormShow();
    // Handlers, as the menus and controls call them.
    bool listele();
    void alttoplamlar();
    void SecilenCarileriGetir1Click();
    void SecilenleriGetir1Click();
    void TabloAyarlariniKaydet1Click();
    void CheckBox10Click();
    void gridDblClick();
    /// "..." beside "Carı Kod": the chosen card's code into both code boxes.
    void btn_carikodaraClick();
    /// "..." beside "C.Ünvan": the chosen card's title.
    void btn_firmaadiaraClick();
    /// Double click on a criterion with a distinct-value list (by control name).
    void distinctValueDblClick(const QString& control);
    /// Double click on the first "K.Tarih": the current month.
    void edt_tarih1DblClick();
    /// The criteria with a distinct-value list: control name and `FIRMALAR` column.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& distinctValueControls();
    /// "Genel Rapor": lists, then prints the account list form.
    bool GenelRapor1Click();
    /// A layout of the "Yazdır" menu: lists, then prints the layout over the list.
    bool yazdir(const QString& fileName);
    /// "İndexe Göre Grup Raporu": lists, then prints the cards grouped by the order column.
    bool IndexeGoreGrupRaporu1Click();
    /// "Excel'e Aktar": the list grid as shown into an Excel file.
    void ExceleAktar1Click();
    /// "Excele Aktar 2": the listed cards, every column, into a new workbook.
    void ExceleAktar21Click();
    /// "Dişarıya Ver": the export dialog over the listed cards.
    void DisariyaVer1Click();
    /// "Raporlama": the report chooser.
    void Raporlama1Click();
    /// "Rapor": the report chooser, then the chosen layout over the list as it stands.
    bool Rapor1Click();

    /// The layouts of the "Yazdır" menu: caption and file.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& printLayouts();

    /// Text criteria by control name ("edt_kayitturu", "edt_tarih1", "edt_borc1", "EDT_GUN1", …).
    QHash<QString, QLineEdit*> edits;
    /// Tick criteria by control name ("CheckBox3" "Mailli Olanlar", …, "CheckBox6").
    QHash<QString, QCheckBox*> ticks;
    QComboBox* ComboBox1;  ///< "Durum"
    QComboBox* cmb_index1;
    QCheckBox* CheckBox10;  ///< "Cari Hareketini Göster"
    QLineEdit* edt_tborc;
    QLineEdit* edt_talacak;
    QLineEdit* edt_bakiye;
    QLabel* lbl_durum;
    QLabel* lbl_kayit;

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] AccountReportCriteria readCriteria() const;
    void open(Dataset& dataset, const StatementList& list);
    void showMovements();
    void reselect(bool byTitle);
    [[nodiscard]] QString layoutPath() const;

    shell::Session& m_session;
    Messages& m_messages;
    shell::Rights m_rights;
    std::unique_ptr<AccountReports> m_rules;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<Dataset> m_movements;
    std::unique_ptr<ReportOutputs> m_outputs;
    StatementList m_shownList;  ///< the statement the list was last opened with
    DataGrid* m_grid;
    DataGrid* m_movementGrid;
    bool m_shown = false;
    bool m_columnsSet = false;
    bool m_restoreLayout = false;
};

}  // namespace nor::accounts
