#pragma once

#include "applicants.h"
#include "recordwindow.h"
#include "reportoutputs.h"
#include "stockformfields.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
}

namespace nor::personnel {

/// @brief "İNSAN KAYNAKLARI": the company's job applications with the
/// application form, education, languages, earlier jobs and references,
/// the evaluations of the form and the interview and the outcome; the
/// applicant picker, the photo, the four printed forms and the exports.
class Tfrm_insankaynaklari : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_insankaynaklari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_insankaynaklari() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The applicant picker: the chosen application's key.
    std::function<std::optional<qint64>()> pickApplication;
    /// The distinct-value picker over a column: the value, or "-1".
    std::function<std::optional<QString>(const QString& column)> pickValue;

    /// "Başvuru Bul".
    void BasvuruBul1Click();
    /// "Resmi Ekle - Düzenle".
    void btn_resimClick();
    /// "Başvuru Formu Boş", "Başvuru Formu Dolu", "Mulakat Formu", "Değerlendirme Formu".
    bool yazdir(const QString& layoutFile);
    /// "Secilenleri Getir": only the applications selected in the grid.
    void SecilenleriGetir1Click();
    /// "Tablo Ayarlarını Kaydet": the grid's layout into "IKTABLOAYAR.ini" of
    /// the program folder, which the window restores when it opens.
    bool TabloAyarlariniKaydet1Click();
    void valueDblClick(const QString& column);

    [[nodiscard]] stock::StockFormFields& fields() { return m_fields; }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    QTabWidget* PageControl1;
    DataGrid* cxGrid1;
    QLabel* img_resim;
    QPushButton *btn_bul, *btn_resim;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    [[nodiscard]] std::optional<shell::NotesTarget> notesTarget() override;

private:
    [[nodiscard]] QString gridLayoutPath();
    void buildPages();
    void buildMenus();
    void applyPageLock();
    void open(const columns::ListStatement& list, qint64 key = 0);
    void rowChanged();
    void showPicture();
    [[nodiscard]] Applicants applicants();
    [[nodiscard]] columns::RecordValues shownRow() const;

    stock::StockFormFields m_fields;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    columns::RecordValues m_new;
    columns::ListStatement m_list;
};

}  // namespace nor::personnel
