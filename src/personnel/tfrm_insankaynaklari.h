#pragma once

#include "applicants.h"
#include "personnelrecordwindow.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace nor::personnel {

/// @brief "İNSAN KAYNAKLARI": the company's job applications with the
/// application form, education, languages, earlier jobs and references,
/// the evaluations of the form and the interview and the outcome; the
/// applicant picker, the photo, the four printed forms and the exports.
class Tfrm_insankaynaklari : public PersonnelRecordWindow {
    Q_OBJECT
public:
    Tfrm_insankaynaklari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_insankaynaklari() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The applicant picker: the chosen application's key.
    std::function<std::optional<qint64>()> pickApplication;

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

    QTabWidget* PageControl1;
    QLabel* img_resim;
    QPushButton *btn_bul, *btn_resim;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    void loadData() override;
    shell::RecordOutcome removeStored(qint64 key) override { return applicants().remove(key); }
    void rowChanged() override;
    void listOpened(qint64) override;

private:
    [[nodiscard]] QString gridLayoutPath();
    void buildPages();
    void buildMenus();
    void applyPageLock();
    void showPicture();
    [[nodiscard]] Applicants applicants();
};

}  // namespace nor::personnel
