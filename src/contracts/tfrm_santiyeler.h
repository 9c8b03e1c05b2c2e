#pragma once

#include "recordwindow.h"
#include "sitebook.h"
#include "tablerecords.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class QComboBox;
class QTabWidget;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::contracts {

/// @brief "Proje Takip - [ Şantiyeler ]": the company's construction sites
/// and projects in the grid and the current one on three pages ("Genel",
/// "Detay", "Durum"), in the record cycle of the frame under the rights of
/// "santiye". The owner's account picker, the project finder and the
/// windows of the site's rows.
class Tfrm_santiyeler : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_santiyeler");

    Tfrm_santiyeler(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_santiyeler() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] SiteBook book() const;
    /// The editor of a column; nullptr when no page has one.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    /// The card as the pages show it; `problems` gets every value that is no number or date.
    [[nodiscard]] columns::RecordValues readControls(QStringList* problems = nullptr) const;

    /// The owner's account picker: code, title and contact person; none when
    /// cancelled. Unset: the program's picker.
    std::function<std::optional<QStringList>()> pickOwner;
    /// The project picker: the chosen card's key. Unset: `Tfrm_proje_ara`.
    std::function<std::optional<qint64>()> pickProjectKey;

    bool btn_projesahibiClick();  ///< "..." beside the owner ("Carı Kart Arama")
    bool btn_santiyearaClick();   ///< "Şantiye Arama"
    bool btn_dosyaClick();        ///< "Dosya Yönetimi": the files of the current card
    /// Double-click on "Şantiye Türü" or "Proje Sorumlusu": the values already entered.
    bool distinctValue(const QString& column);
    /// Moves in the list: 0 first, 1 previous, 2 next, 3 last.
    void move(int where);
    /// "Güncelle" on "Durum" (also when that page is shown): the figures
    /// summed again from the site's rows and stored on the card.
    bool GuncelleClick();

    // Reports over the listed cards.
    static const QString kReport1;  ///< "santiyerapor1.frf"
    static const QString kReport2;  ///< "santiyerapor2.frf"
    /// "Şantiye Raporu 1" (1) and "Şantiye Raporu 2" (2): the layout over the listed cards.
    bool SantiyeRaporuClick(int which);
    /// "Raporlama": the report chooser, under `EKISLEMYAP`.
    bool RaporlamaClick();
    /// "Rapor": the chooser, then the chosen layout over the listed cards.
    bool RaporClick();
    /// The report chooser and preview of the window.
    shell::ReportOutputs& outputs();
    QMenu* Rapor1 = nullptr;  ///< "   Rapor   "
    QAction *SantiyeRaporu1 = nullptr, *SantiyeRaporu2 = nullptr, *Raporlama1 = nullptr, *RaporSec1 = nullptr;

    QTabWidget* pages;
    QPushButton *btn_kaydet, *btn_yeni, *btn_iptal, *btn_sil, *btn_ilk, *btn_geri, *btn_ileri, *btn_son, *btn_kapat,
        *btn_hareket, *btn_hakedis, *btn_stokhareket, *btn_cari, *btn_santiyeara, *btn_notlar, *btn_excel,
        *btn_projesahibi, *btn_dosya, *btn_guncelle, *btn_rapor1, *btn_rapor2, *btn_raporlama, *btn_rapor;
    QComboBox* cmb_hizlimenu;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_editors.value(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildCommands();
    void openList(qint64 key = 0);
    void rowChanged();
    void fill(const columns::RecordValues& row);
    void followLock(bool locked);
    /// Opens a stored card for change before a picker's value goes in.
    bool takePicked(const std::function<void(columns::RecordValues&)>& take);

    shell::Session& m_session;
    QHash<QString, QWidget*> m_editors;
    columns::RecordValues m_row;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::contracts
