#pragma once

#include "jobbook.h"
#include "pickerquery.h"
#include "recordboxes.h"
#include "recordwindow.h"

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace nor::transport {

/// An account a picker chose, with the card's columns a job copies.
struct PickedParty {
    QString code;
    QString title;
    shell::PickedRow card;  ///< `ADRES`, `ILCE`, `IL`, `TEL1`, `CEP_TEL`, `E_MAIL`, `ILGILI`, …
};

/// @brief "Nakliye Modülü": the company's domestic transport jobs in a list
/// and the current one on the entry pages, in the record cycle of the frame
/// (new, save, change, cancel, delete under the rights of "nakliye"); the
/// amounts computed as their boxes are left, the pickers and their chain on
/// a new job, the copy, the driver's remainder settlement and the list filters.
class Tfrm_nakliye : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliye");

    Tfrm_nakliye(shell::Session& session, Messages& messages, qint64 key = 0, QWidget* parent = nullptr);
    ~Tfrm_nakliye() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] JobBook book() const;
    /// The entry box of a column, its page built first; nullptr when the pages have none.
    [[nodiscard]] QWidget* editor(const QString& column);
    /// The job as the boxes show it; none when a typed number or date was refused (said so).
    [[nodiscard]] std::optional<columns::RecordValues> readControls();

    // The pickers; unset: the program's. Each gives none when nothing was chosen.
    std::function<std::optional<PickedParty>(const QString& caption)> pickAccount;
    std::function<std::optional<shell::PickedRow>()> pickVehicle;
    std::function<std::optional<shell::PickedRow>()> pickDepot;
    std::function<std::optional<shell::PickedRow>()> pickShip;
    std::function<std::optional<shell::PickedRow>()> pickStock;
    std::function<std::optional<shell::PickedRow>()> pickBank;
    std::function<std::optional<qint64>()> pickJob;
    std::function<std::optional<QString>(const QString& column)> pickValue;
    /// "Yeni" opens the pickers one after the other (vehicle, sender, depot, receiver, place, goods).
    bool pickerChain = true;

    // Commands and buttons, as the program calls them.
    bool pickVehicleClick();
    bool pickSenderClick();
    bool pickReceiverClick();
    bool pickDriverClick();
    bool pickDepotClick();
    bool pickShipClick();
    bool pickGoodsClick();
    bool pickUnloadingPlaceClick();
    bool pickStationClick();
    bool pickBankClick();
    bool pickSupplierClick();
    bool pickEarlierValue(const QString& column);
    /// "Nakliye Kaydı Ara" (Ctrl+F): the list moves to the chosen job.
    bool findRecord();
    /// "Kopyasını Oluştur".
    bool KopyasiniOlusturClick();
    /// "Şöför Kalan Tutarı Öde-Kapat".
    bool SoforKalanTutariOdeClick();
    /// "Hesapla": the fuel control.
    bool HesaplaClick();
    /// "Faturalaştır": the job as a sales invoice, then the invoice window on it.
    bool FaturalastirClick();
    /// "C.H": the sender's ledger.
    bool CariHareketClick();
    /// The list: all jobs, the waiting or finished ones, or one party's or plate's.
    bool showList(JobBook::Filter filter);
    /// Leaving a box whose amounts follow.
    bool recompute(const QString& column);

    QTabWidget* PageControl1;
    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *btn_kopya, *btn_carikart,
        *btn_stokkart, *btn_ch, *btn_kapat;
    /// The buttons of the fuel and invoice pages, once those pages are built.
    QPushButton* btn_hesapla = nullptr;
    QPushButton* btn_faturalastir = nullptr;
    QComboBox* cmb_hizlimenu;
    QLabel* lbl_tonajuyari;  ///< "İrsaliye Tonajı İle Nakliye Tonajı Aynı Değil"
    QAction *KopyasiniOlustur1, *SoforKalanTutariOde1;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return editor(field); }
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    /// A tab page of the columns' boxes in `formColumns` columns, built when it is first shown;
    /// `extra` adds the page's own controls to its body.
    void page(const QString& title, const QStringList& columns, int formColumns = 3,
              const std::function<void(QWidget* body)>& extra = {});
    QWidget* layPage(QWidget* page, const QStringList& columns, int formColumns);
    /// What a built box does: read-only where a picker fills it, the amounts computed as it is left.
    void wireBox(const QString& column, QWidget* box);
    void buildCommands();
    void openList(qint64 key = 0, JobBook::Filter filter = JobBook::Filter::All, const QString& value = {});
    void rowChanged();
    void fill(const columns::RecordValues& row);
    void followLock(bool locked);
    bool edit(const std::function<void(columns::RecordValues&)>& change);
    std::optional<PickedParty> chooseAccount(const QString& caption);
    void takeParty(columns::RecordValues& r, const char* prefix, const PickedParty& p);
    /// The pickers that follow one another on a new job, from `step` on.
    void runChain(int step);
    /// Runs a command that pays cash; refused for want of a box, it asks the user for one and runs again.
    shell::RecordOutcome withCashBox(const std::function<shell::RecordOutcome()>& command);

    shell::Session& m_session;
    qint64 m_startKey = 0;
    int m_rowsShown = 0;  ///< how often the boxes were filled from the list's current row
    realestate::RecordBoxes m_boxes;
    QList<QWidget*> m_pages;
    QHash<QString, QWidget*> m_pageOf;  ///< the page of each column's box
    cashbank::BoxChoice m_cashBox;      ///< the box the user picked for the job's cash rows
};

}  // namespace nor::transport
