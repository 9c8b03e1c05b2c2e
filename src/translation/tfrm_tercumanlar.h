#pragma once

#include "layoutprint.h"
#include "recordwindow.h"
#include "requests/translationrequests.h"
#include "translatorcards.h"

#include <QHash>
#include <QVariantHash>

#include <functional>
#include <optional>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace nor {
class Dataset;
class DatasetModel;
}  // namespace nor

namespace nor::translation {

/// @brief "TERCÜMANLAR": the translator cards in a list and the current one
/// on the entry tabs, in the record cycle of the frame under the rights of
/// "cari"; the translator's own account card, the account link, the copy,
/// the languages, the picture, notes, files, extra information, mail, the
/// account ledger and the account and work figures. The password column is
/// neither listed nor shown.
class Tfrm_tercumanlar : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::TranslatorCardsRequest::kWindowClass;
    static inline const QString kTitle = QStringLiteral("TERCÜMANLAR");

    Tfrm_tercumanlar(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_tercumanlar() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] TranslatorCards cards() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    [[nodiscard]] const columns::RecordValues& shownCard() const { return m_row; }
    /// The card as the boxes show it; none when a typed number or date was refused (said so).
    [[nodiscard]] std::optional<columns::RecordValues> readControls();

    /// The account picker ("Cari Kodu Arama"): the chosen card's code and
    /// title; none when cancelled. Unset: the program's picker.
    std::function<std::optional<QVariantHash>()> pickAccount;
    /// A picture file ("Resim Ekle-Düzenle"); empty when cancelled. Unset: the open-picture dialog.
    std::function<QString()> choosePicture;
    /// The translator picker ("Tercüman Ara"); unset: the program's picker.
    std::function<std::optional<qint64>()> pickTranslator;
    /// A value entered before in a column of the cards; unset: the program's picker.
    std::function<std::optional<QString>(const QString& column)> pickValue;

    bool CariKoduAramaClick();
    bool TercumanAraClick();
    bool CariHareketClick();
    /// "Cari Ekstre Yazdır": the statement of the card's account, under the ledger's rights.
    bool CariEkstreYazdirClick();
    /// Shows a prepared print; unset: the preview window.
    std::function<void(shell::LayoutPrint&)> previewPrint;
    bool EkBilgilerClick();
    bool DosyaYonetimiClick();
    bool ResimEkleClick();
    bool MailGonderClick();
    bool IsProgramiClick();
    bool CariKartiKopyalaClick();
    bool BakiyesiniGuncelleClick();
    /// Double-click on a box of a column with a value picker.
    bool valuePicked(const QString& column);
    /// The picture file the card shows ("TER" + key + ".jpg", or the placeholder).
    [[nodiscard]] QString pictureFile() const;

    QTabWidget* tabs;
    QWidget *pnl_ek, *pnl_hesap, *pnl_isler;
    QCheckBox* chk_cariac;  ///< "Cari Kartını Ac", shown between "Yeni" and the save
    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *btn_ch, *btn_ekstre,
        *btn_personel, *btn_mail, *btn_resim, *btn_dosya, *btn_kopya, *btn_isprogrami, *btn_bakiye, *btn_kapat,
        *btn_cariara;
    QLabel* lbl_sira;   ///< "n / count"
    QLabel* lbl_resim;  ///< the card's picture
    QLabel* lbl_durum;  ///< the status text of the last save
    QLabel* lbl_hesap;  ///< the figures' panels
    QTableView* grd_isler;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    /// "Rapor" prints over the cards the list holds.
    [[nodiscard]] std::optional<columns::ListStatement> reportRows() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_editors.value(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { Text, Number, Date };
    QWidget* box(QWidget* parent, QFormLayout* form, const char* column, const QString& label, Kind kind = Kind::Text,
                 const QStringList& items = {});
    void buildTabs();
    void buildCommands();
    void openList(qint64 key = 0);
    void rowChanged();
    void fill(const columns::RecordValues& row);
    void followLock(bool locked);
    void showJobs();
    [[nodiscard]] bool hasCards() const;

    shell::Session& m_session;
    QHash<QString, QWidget*> m_editors;
    QHash<QString, Kind> m_kinds;
    QHash<QString, QString> m_shown;
    columns::RecordValues m_row;
    std::unique_ptr<Dataset> m_jobs;
    std::unique_ptr<DatasetModel> m_jobsModel;
};

}  // namespace nor::translation
