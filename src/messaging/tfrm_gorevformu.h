#pragma once

#include "recordwindow.h"
#include "taskbook.h"

#include <QHash>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace nor::messaging {

struct StaffChoice;

/// ".:: Görev Formu ::.": the company's tasks (TaskBook), the record cycle
/// of the frame, the copy, the lock of all tasks, the sheet import, the
/// filtered list and the task's SMS and mail through the shared dialogs.
class Tfrm_gorevformu : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_gorevformu(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_gorevformu() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The editor of a column; nullptr when the form has none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    /// The form's values over the current task (or the new one).
    /// The record as the boxes hold it; none when a date does not read (refused there).
    [[nodiscard]] std::optional<columns::RecordValues> readControls();
    [[nodiscard]] TaskBook book() const;

    // Commands, as the buttons and menu items call them.
    bool SpeedButton3Click();  ///< "Kopyasını Oluştur"
    void TumKayitlariKilitle1Click();
    void ListeyiGuncelle1Click();
    void btn_caribulClick();
    void BitBtn3Click();  ///< task giver
    void BitBtn5Click();  ///< staff member
    bool BitBtn4Click();  ///< "Excelden Veri Al"
    void BitBtn1Click();  ///< "LİSTELE"
    bool btn_smsgonderClick();
    bool btn_mailClick();

    QGroupBox *grp_musteri, *grp_atama, *grp_sonuc, *grp_degerlendirme;
    QPushButton *btn_caribul, *BitBtn3, *BitBtn5, *SpeedButton3, *BitBtn4, *BitBtn1, *btn_smsgonder, *btn_mail;
    QCheckBox* chk_goreval;
    QLineEdit *edt_islemtarihi1, *edt_islemtarihi2, *edt_kayittarihi1, *edt_kayittarihi2;
    QComboBox *cbx_sonuc, *cbx_isturu, *cbx_personeladi, *cbx_durumu;

    /// The sheet to import (a file dialog in the program).
    std::function<QString(QWidget*)> chooseSheet;
    /// The user picker (giver and staff member).
    std::function<std::optional<StaffChoice>(QWidget*)> pickStaff;
    /// The account picker: the chosen card's values by `FIRMALAR` column.
    std::function<std::optional<QHash<QString, QString>>(QWidget*)> pickCustomer;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;

private:
    void buildForm();
    void openList(const columns::ListStatement& list, qint64 key = 0);
    void fill(const columns::RecordValues& row);
    void rowChanged();
    [[nodiscard]] columns::RecordValues currentRow() const;
    /// The list's criteria; none when a date box does not read (refused there).
    [[nodiscard]] std::optional<TaskFilter> filter();
    void setValue(const QString& column, const QString& value);

    shell::Session& m_session;
    QHash<QString, QWidget*> m_editors;
    columns::RecordValues m_row;  ///< the task the form shows, columns without an editor included
    columns::ListStatement m_list;
};

}  // namespace nor::messaging
