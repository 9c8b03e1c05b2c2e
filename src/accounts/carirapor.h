#pragma once

#include "accountreports.h"
#include "logincontext.h"
#include "rights.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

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

    [[nodiscard]] Dataset& listDataset() { return *m_list; }
    [[nodiscard]] Dataset& movementDataset() { return *m_movements; }
    [[nodiscard]] AccountReports& rules() { return *m_rules; }
    [[nodiscard]] DataGrid& grid() { return *m_grid; }
    [[nodiscard]] const shell::Rights& rights() const { return m_rights; }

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
    DataGrid* m_grid;
    DataGrid* m_movementGrid;
    bool m_shown = false;
};

}  // namespace nor::accounts
