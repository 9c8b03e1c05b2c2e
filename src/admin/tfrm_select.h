#pragma once

#include "datamaintenance.h"
#include "modulewindow.h"
#include "resultroweditor.h"
#include "rightsflags.h"
#include "workbookimport.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace nor::admin {

/// @brief "Veri Kontrol Paneli": free SQL for the administrator, the
/// workbook imports of the first filling, and maintenance (cleanups, the
/// "YTL" → "TL" conversion, empty dates, the main menu's default parameters).
class Tfrm_select : public shell::ModuleWindow {
    Q_OBJECT
public:
    static const QString kRowsFound;  ///< " adet kayıt bulundu."
    static const QString kBadLimit;   ///< the limit box does not hold a whole number
    static const QString kLogEvent;   ///< the audit log's event of a free statement

    Tfrm_select(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_select() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// Opened through the information window's administrator door: the
    /// administrator code was given there.
    bool administratorDoor = false;
    /// The workbook of an import; empty: cancelled. Unset: the open-file dialog.
    std::function<QString()> chooseFile;
    /// The administrator code typed for the parameter reload.
    std::function<QString()> askCode;
    /// The company picker of "Şirket Kodu Arama".
    std::function<std::optional<QString>()> chooseCompany;

    /// "Listele (F7)   ": runs the free statement.
    bool Listele1Click();
    /// "İşlemler" > "SQL Arşivi".
    void SQLArsivi1Click();
    /// "İşlemler" > "Düzenleme Yapmayı  Etkinleştir": the listed rows become
    /// editable when they come from one table with its key; false otherwise.
    bool DuzenlemeYapmayiEtkinlestir1Click();
    /// "İşlemler" > "Kaydet": the row being typed into, saved (`KAYIT`); false when nothing was saved.
    bool SonucKaydet1Click();
    /// "İşlemler" > "Sil": the current listed row deleted (`SILME`); false when nothing was deleted.
    bool SonucSil1Click();
    [[nodiscard]] bool isEditing() const { return m_editing; }
    /// An import's button; false when nothing was written.
    bool importClick(int layout);
    /// A maintenance button; false when nothing ran.
    bool maintenanceClick(DataMaintenance::Command command);
    /// "Toplamları Hareketlerle Karşılaştır ve Düzelt": the company's kept
    /// totals checked against the ledger rows, differences repaired.
    bool toplamlarClick();
    /// "Kuru Olmayan Döviz Kayıtları": the foreign rows stored without a
    /// rate, listed on the query page; false when there is none.
    bool kurYokClick();
    /// Double-click on ". .": the main menu's default parameters.
    bool lbl_parametreDoubleClick();

    QTabWidget* tabs;
    QPlainTextEdit* memo_sql;
    QLineEdit* edt_maxkayit;
    QLineEdit* edt_sirketkodu;
    QCheckBox* chk_eskiparametreler;    ///< "Farklı Şirket için Yeni Parametre Yükleyecem.Eskileri Silme."
    QCheckBox* chk_carihareket;         ///< "İşlem Türü C.Hareket Olsun"
    QList<QPushButton*> importButtons;  ///< in the order of workbookLayouts()
    QLabel* lbl_parametre = nullptr;
    QAction *DuzenlemeYapmayiEtkinlestir1, *SonucKaydet1, *SonucSil1;

protected:
    void loadData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildQueryTab();
    QWidget* buildImportTab();
    QWidget* buildMaintenanceTab();
    [[nodiscard]] bool mayRunStatements();
    /// Typed into a listed row: the row is put in edit with the value.
    bool typeIntoRow(int row, const QString& field, const QVariant& value);
    /// Throws the refusal of a save or delete of the current listed row.
    void checkRowWrite(shell::Right right, const Dataset& rows);
    /// The listed rows read-only again.
    void endEditing();

    ResultRowEditor m_rowEditor;
    bool m_editing = false;
};

}  // namespace nor::admin
