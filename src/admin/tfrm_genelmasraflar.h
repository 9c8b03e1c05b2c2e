#pragma once

#include "generalexpenses.h"
#include "recordwindow.h"
#include "reportoutputs.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nor::admin {

/// @brief "MASRAFLAR": the company's general expenses, an entry panel over
/// `GMASRAFLAR` and below it the multi-select list. A save posts the
/// expense to the account ledger when asked ("Ch İşle"); the chosen rows
/// can be posted to the cash book as one expense row.
///
/// The rules are GeneralExpenses'; the window reads and shows the panel.
class Tfrm_genelmasraflar : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_genelmasraflar(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_genelmasraflar() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    static const QString kCopied;       ///< "Kaydın Kopyası Oluşturuldu."
    static const QString kLockedRow;    ///< "Değiştir" on a locked row without full rights
    static const QString kWhileLocked;  ///< "Kaydet" while locked
    static const QString kSaveFirst;
    static const QString kCopyFirst;             ///< the copy while the panel is open
    static const QString kAccountPickerCaption;  ///< the account button's picker, "MASRAF   CARİSİ"

    /// Asked by the bulk cash posting; the defaults are input boxes, tests replace them.
    std::function<std::optional<QString>()> askCurrency;
    std::function<std::optional<QDate>()> askDate;
    /// The box the cash row goes into: the cash box picker ("Kasalar").
    std::function<std::optional<cashbank::BoxChoice>()> chooseBox;

    bool btn_yeniClick() override;
    bool btn_degistirClick() override;
    /// "Kopyasını Oluştur.": the current row's copy, open for change.
    bool btn_kopyaClick();
    /// "Secilenleri Getir": the list holds the chosen rows only.
    void secilenleriGetir();
    /// "Dışarıya Aktar (Rapor Oluştur)": the export dialog over the listed
    /// expenses; false when the export right is missing.
    bool disariyaAktar();
    /// The chooser and the print preview (replaceable by tests).
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    /// "Secilenleri Toplu Olarak Kasaya İşle".
    bool topluKasayaIsle();
    /// The equivalents after the amount, currency or a rate was left.
    void kurcarp();
    void pickAccountClick();

    [[nodiscard]] const QList<ExpenseRow>& rows() const { return m_rows; }
    [[nodiscard]] const ExpenseSettings& settings() const { return m_settings; }
    [[nodiscard]] QTableView* layoutGrid() const override;

    QDateEdit* edt_islemtarihi;
    QLineEdit *edt_masrafturu, *edt_aciklama, *edt_tutar, *edt_carikod, *edt_cariunvan, *edt_pozisyonno, *edt_faturano,
        *edt_tl, *edt_usd, *edt_euro, *edt_usdkuru, *edt_eurokuru;
    QComboBox *cmb_parabirimi, *cmb_odemeturu, *cmb_modul, *cmb_karsihesap, *cmb_fatvarmi, *cmb_chislensinmi,
        *cmb_kilit;
    QPushButton *btn_yenikayit, *btn_kaydet, *btn_kaydetyeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_kopya,
        *btn_kapat, *btn_cari, *btn_evrakara;
    QTableWidget* tbl_masraflar;

protected:
    /// A picked value goes only into an open panel: a locked one keeps its values.
    bool openForPickedValue() override { return !isRecordLocked(); }
    /// "Dosya Yönetimi": the files of the current expense; none while no expense is current.
    std::optional<shell::AttachmentTarget> attachmentTarget() override;
    /// "Raporlama": the listed expenses.
    std::optional<columns::ListStatement> reportRows() override;
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override { return m_current >= 0 && m_current < m_rows.size(); }
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    void buildPanel();
    void reload(const ExpenseFilter& filter, qint64 selectKey = 0);
    void showRow(const ExpenseRow& row);
    /// The panel's values over `row`; false with a message when the amount or a rate is no number.
    bool readPanel(ExpenseRow& row);
    [[nodiscard]] QList<qint64> chosenKeys() const;
    [[nodiscard]] ExpenseFilter listFilter() const;
    [[nodiscard]] GeneralExpenses expenses();

    ExpenseSettings m_settings;
    QList<ExpenseRow> m_rows;
    ExpenseRow m_edit;  ///< the row on the panel while it is open
    int m_current = -1;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::admin
