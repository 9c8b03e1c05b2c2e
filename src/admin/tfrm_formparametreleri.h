#pragma once

#include "parametereditor.h"
#include "recordwindow.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace nor::admin {

/// @brief "Ekran Parametreleri": the window parameter rows of one window and
/// company, changed in place, added and deleted, exported, and restored from
/// a workbook. Password rows show masked and are never exported.
class Tfrm_formparametreleri : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_formparametreleri(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_formparametreleri() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The workbook of "Excelden Geri Yükle"; empty: cancelled.
    std::function<QString()> chooseFile;
    /// The company picker of "Şirket Seç".
    std::function<std::optional<QString>()> chooseCompany;
    /// The distinct-value picker of the screen box (table, column → the value; none when nothing was chosen).
    std::function<std::optional<QString>(const QString& table, const QString& column)> pickDistinctValue;

    bool btn_listeleClick();
    void TumunuListele1Click();
    bool ExceldenGeriYukle1Click();
    void btn_sirketsecClick();
    void cmb_ekranDoubleClick();

    QComboBox* cmb_ekran = nullptr;
    QLineEdit* edt_sirket;
    QLineEdit *edt_formadi, *edt_parametreadi, *edt_deger, *edt_aciklama, *edt_sirketkodu;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void list(bool oneWindow, qint64 key = 0);
    void showCurrent();
    [[nodiscard]] ParameterEditor editor();

    bool m_oneWindow = true;
};

}  // namespace nor::admin
