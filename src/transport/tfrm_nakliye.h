#pragma once

#include "jobbook.h"
#include "jobwindow.h"

#include <functional>
#include <optional>

class QAction;
class QCalendarWidget;
class QComboBox;
class QDate;
class QLabel;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace nor::transport {

/// @brief "Nakliye Modülü": the company's domestic transport jobs in a list
/// and the current one on the entry pages, in the record cycle of the frame
/// (new, save, change, cancel, delete under the rights of "nakliye"); the
/// amounts computed as their boxes are left, the pickers and their chain on
/// a new job, the copy, the driver's remainder settlement and the list filters.
class Tfrm_nakliye : public JobWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliye");

    Tfrm_nakliye(shell::Session& session, Messages& messages, qint64 key = 0, QWidget* parent = nullptr);
    ~Tfrm_nakliye() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] JobBook book() const;
    /// The entry box of a column, its page built first; nullptr when the pages have none.
    [[nodiscard]] QWidget* editor(const QString& column);

    // The pickers; unset: the program's. Each gives none when nothing was chosen.
    std::function<std::optional<shell::PickedRow>()> pickVehicle;
    std::function<std::optional<shell::PickedRow>()> pickDepot;
    std::function<std::optional<shell::PickedRow>()> pickShip;
    std::function<std::optional<shell::PickedRow>()> pickStock;
    std::function<std::optional<shell::PickedRow>()> pickBank;
    std::function<std::optional<qint64>()> pickJob;
    /// "Fatura Bul": the chosen invoice's row; the program's picker unless a test puts its own.
    std::function<std::optional<shell::PickedRow>()> pickInvoice;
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
    /// "Stok Kart Arama" of "Fatura Bilgisi": the invoice line's stock code and name.
    bool pickInvoiceStockClick();
    /// "Fatura Bul": the chosen invoice's number and date.
    bool pickInvoiceClick();
    /// "İlk Km": the start reading from the end reading of the plate's latest job.
    bool IlkKmClick();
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
    /// The calendar of "Genel Bilgiler": the jobs of the day by the column of its box; only while locked.
    bool TakvimClick(const QDate& day);
    /// Leaving a box whose amounts follow.
    bool recompute(const QString& column);

    QTabWidget* PageControl1;
    /// "Nakliye Kayıt Girişi", "Bekleyen İşler", "Biten İşler": the list under them, changed only while locked.
    QTabBar* tab_listeler = nullptr;
    QPushButton *btn_kopya, *btn_carikart, *btn_stokkart, *btn_ch, *btn_irsaliyeyazdir;
    /// The buttons of the fuel and invoice pages, once those pages are built.
    QPushButton* btn_hesapla = nullptr;
    QPushButton* btn_faturalastir = nullptr;
    QPushButton* btn_ilkkm = nullptr;  ///< "İlk Km" of "Hızlı Giriş"
    /// "Sonucu Müşteriye E-mail olarak Gönder" of "Ek Bilgiler".
    QPushButton* btn_email = nullptr;
    QComboBox* cmb_hizlimenu;
    QLabel* lbl_tonajuyari;  ///< "İrsaliye Tonajı İle Nakliye Tonajı Aynı Değil"
    /// The calendar of "Genel Bilgiler" and its column box, once that page is built.
    QCalendarWidget* cal_takvim = nullptr;
    QComboBox* cmb_takvimalani = nullptr;
    QAction *KopyasiniOlustur1, *SoforKalanTutariOde1;

protected:
    void showEvent(QShowEvent* event) override;
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return editor(field); }
    void loadData() override;
    shell::RecordOutcome removeJob(qint64 key) override { return book().remove(key); }
    shell::RecordOutcome copyJob(qint64 key) override { return book().copy(key); }
    void reopen(qint64 key) override { openList(key); }
    void rowChanged() override;
    /// "Dosya Yönetimi": the files of the job shown.
    std::optional<shell::AttachmentTarget> attachmentTarget() override;

private:
    /// A tab page of the columns' boxes in `formColumns` columns, built when it is first shown;
    /// `extra` adds the page's own controls to its body.
    void page(const QString& title, const QStringList& columns, int formColumns = 3,
              const std::function<void(QWidget* body)>& extra = {});
    QWidget* layPage(QWidget* page, const QStringList& columns, int formColumns);
    /// Moves the account summaries' buttons beside their parties' boxes.
    void placeSummaries();
    /// What a built box does: read-only where a picker fills it, the amounts computed as it is left.
    void wireBox(const QString& column, QWidget* box);
    void buildCommands();
    void openList(qint64 key = 0, JobBook::Filter filter = JobBook::Filter::All, const QString& value = {},
                  const QDate& day = {});
    void addCalendar(QWidget* body);
    void fill(const columns::RecordValues& row);
    void followLock(bool locked);
    /// The pickers that follow one another on a new job, from `step` on.
    void runChain(int step);
    /// Runs a command that pays cash; refused for want of a box, it asks the user for one and runs again.
    shell::RecordOutcome withCashBox(const std::function<shell::RecordOutcome()>& command);

    int m_rowsShown = 0;  ///< how often the boxes were filled from the list's current row
    QList<QWidget*> m_pages;
    QHash<QString, QWidget*> m_pageOf;  ///< the page of each column's box
    /// "Genel Bilgiler", its boxes and its calendar, once built: the boxes follow the lock, the calendar the reverse.
    QWidget* m_generalPage = nullptr;
    QWidget* m_receiverBody = nullptr;  ///< the receiver page's body, once built
    QWidget* m_generalBoxes = nullptr;
    QWidget* m_calendarPanel = nullptr;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the job's cash rows
};

}  // namespace nor::transport
