#pragma once

#include "recordfields.h"
#include "recordwindow.h"
#include "surveybook.h"
#include "tablerecords.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::contracts {

/// @brief "Keşif Bilgileri": the company's site surveys and offers in the
/// grid and the current one on two pages, in the record cycle of the frame
/// (change under the rights of "kesif"; new and save open to every user of
/// the window). The status lists, the customer, user and appliance pickers,
/// the next customer code, the notes and conversations, the survey finder
/// and the conversion into a contract (SurveyBook::convert).
class Tfrm_kesif : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_kesif");
    /// The notes kind of a survey's offer conversations ("Görüşmeler"), apart from its notes ("Keşif").
    static inline const QString kConversationKind = QStringLiteral("keşif");
    /// The caption the notes window shows over the conversations.
    static inline const QString kConversationCaption = QStringLiteral("Keşif ve Teklif Görüşmeleri");

    Tfrm_kesif(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_kesif() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] SurveyBook book() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_fields.editor(column); }
    /// The survey as the pages show it; `problems` gets every value that is no number or date.
    [[nodiscard]] columns::RecordValues readControls(QStringList* problems = nullptr) const;

    /// The account picker: the chosen card's columns (`CARIKOD`, `FIRMA_ADI`, …); none when cancelled.
    std::function<std::optional<QHash<QString, QString>>()> pickCard;
    /// The user picker: name and surname; none when cancelled.
    std::function<std::optional<QString>()> pickUserName;
    /// The survey finder (`Tfrm_kesif_ara`): the chosen key; none when cancelled.
    std::function<std::optional<qint64>()> pickSurveyKey;
    /// The code box of a new account card: the code typed, none when cancelled.
    std::function<std::optional<QString>(const QString& title, const QString& initial)> askCode;

    /// Shows one status list.
    bool showStatus(SurveyBook::Status status);
    /// Double-click on a yes/no field: "E" and "H" change places, only while open.
    bool toggleFlag(const QString& column);
    /// Leaving a flag field: the date stamp of a flag that became "E".
    void flagLeft(const QString& column);
    bool CariAraClick();         ///< "Carı Kart Arama"
    bool KaydiAlanAraClick();    ///< the user picker of "Kaydı Alan"
    bool KesifeGidenAraClick();  ///< the user picker of "Keşife Giden"
    bool KesifBul1Click();       ///< "Keşif Bul" (Ctrl+F)
    bool SonrakiKod1Click();     ///< "Kullanılan Cari Koda Göre Bir Sonraki Kodu Ver" (Ctrl+A)
    bool GorusmelerClick();      ///< "Görüşmeler": the offer conversations
    bool SozlesmeYapClick();     ///< "Sözleşme Yap": the survey becomes a contract
    bool KesifClick();           ///< "Keşif" / "Keşif Formu Bas": the survey sheet of the current survey
    bool TeklifClick();          ///< "Teklif": the offer of the current survey
    /// "Kriter Hesabı": the survey's material list (its customer code, else its number, as the list's customer).
    bool KriterHesabiClick();
    bool Rapor1Click();  ///< "Rapor" (Ctrl+P): a chosen layout over the listed surveys, under RAPOR
    /// The report chooser and the preview of the prints.
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    /// Moves in the list: 0 first, 1 previous, 2 next, 3 last.
    void move(int where);

    QTabWidget* pages;
    QComboBox* cmb_cariyeisle;  ///< "Tutarları Cariye İşleme": E/H, not stored with the survey
    QComboBox* cmb_hizlimenu;
    QMenu* HazirRaporlar1;
    QPushButton *btn_kaydet, *btn_yeni, *btn_iptal, *btn_degistir, *btn_ilk, *btn_geri, *btn_ileri, *btn_son,
        *btn_kapat, *btn_bul, *btn_cariara, *btn_notlar, *btn_gorusmeler, *btn_sozlesmeyap, *btn_kesif, *btn_teklif;
    QPushButton* btn_kriterhesabi = nullptr;
    QAction *KesifBul1, *SonrakiKod1, *KesifFormuBas1, *Raporlama1, *Rapor1;
    QAction* KesifRaporlari1 = nullptr;  ///< "Keşif Raporları": the survey reports window
    QList<QPushButton*> statusButtons;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool mayRun(Command command) override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_fields.editor(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildCommands();
    void buildPrints(QMenu* reports);
    bool printSurvey(const QString& layoutFile);
    void openList(qint64 key = 0);
    void rowChanged();
    void fill(const columns::RecordValues& row);
    void followLock(bool locked);
    void applyPageRights();
    bool takePicked(const std::function<void(columns::RecordValues&)>& take);
    bool pickUserInto(const QString& column);

    shell::Session& m_session;
    RecordFields m_fields;
    columns::RecordValues m_row;
    QHash<QString, QString> m_flagsOnEntry;  ///< what each flag read when its field took the focus
    SurveyBook::Status m_status = SurveyBook::Status::All;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::contracts
