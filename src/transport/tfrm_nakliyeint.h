#pragma once

#include "intljobbook.h"
#include "jobwindow.h"

#include <functional>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace nor::transport {

/// @brief "Uluslararası Nakliye Modülü": the company's international
/// positions in a list and the current one in the entry panel, in the record
/// cycle of the frame under the rights of "nakliyeint"; the party, vehicle,
/// goods, rate and value pickers, the carnets of the side page "Karne" with
/// the import position an export position's first carnet makes, the amount
/// computation, the copy and the list filters.
class Tfrm_nakliyeint : public JobWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeint");

    Tfrm_nakliyeint(shell::Session& session, Messages& messages, qint64 key = 0, QWidget* parent = nullptr);
    ~Tfrm_nakliyeint() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] IntlJobBook book() const;
    /// The entry box of a column; nullptr when the panel has none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }

    // The pickers; unset: the program's. Each gives none when nothing was chosen.
    std::function<std::optional<shell::PickedRow>()> pickVehicle;
    std::function<std::optional<shell::PickedRow>()> pickStock;
    std::function<std::optional<QString>()> pickCarnet;
    std::function<std::optional<double>()> pickRate;
    /// "Yeni" opens the customer picker at once.
    bool customerOnNew = true;

    // Commands and buttons, as the program calls them.
    bool pickCustomerClick();
    bool pickSenderClick();
    bool pickReceiverClick();
    bool pickCarrierClick();
    bool pickVehicleClick();
    bool pickGoodsClick();
    bool pickRateClick();
    bool pickEarlierValue(const QString& column);
    /// The "..." beside "Import K.No", "Export K.No" and "Ek Karne No".
    bool pickImportCarnetClick();
    bool pickExportCarnetClick();
    bool pickExtraCarnetClick();
    /// The ":::" labels: the carnet shown travels with the position shown.
    bool updateCarnetClick(const QString& column);
    /// "Nakliye Kaydı Ara" (Ctrl+F).
    bool findRecord();
    /// "Kopyasını Oluştur".
    bool KopyasiniOlusturClick();
    /// "Faturalaştır": the saved job as its customer's sales invoice.
    bool FaturalastirClick();
    /// "Faturalar": 0 the hidden "Fatura Bas", 1 "YurtDışı Doviz" (with the vehicle), 2 "Yurtiçi Doviz",
    /// 3 "Yurtiçi TL", 4 "Yurtiçi KDV Doviz", 5 "Yurtiçi KDV TL".
    bool printInvoice(int item);
    /// "Dosya Yönetimi" (Ctrl+D): the files the position refers to.
    bool DosyaYonetimiClick();
    /// "C.H": the customer's ledger.
    bool CariHareketClick();
    /// "Çeki": the packing list of the stored job shown.
    bool CekiClick();
    /// The lists of the pages and pop-up filters.
    bool showList(IntlJobBook::Filter filter);
    /// A day chosen in the calendar: while the window is locked, the list
    /// shows the positions that start that day.
    bool showDay(const QDate& day);
    /// The colour of a list cell: an invoiced position's invoiced flag is green.
    [[nodiscard]] QColor cellColour(int row, const QString& field);
    /// Leaving a box whose amounts follow.
    bool recompute(const QString& column);
    /// The currency box changed: the job's rate ("Kur ") follows to the day's
    /// rate of the new currency, unless a rate was picked or typed for it.
    bool currencyChanged(const QString& currency);

    QTabBar* tab_listeler;       ///< "Kayıt Girişi", "Devam Eden İşler", "Tamamlanan İşler"
    QCalendarWidget* cal_tarih;  ///< the day filter beside the entry panel
    QTabWidget* pc_yan;          ///< "Fatura", "Ek", "Gemi", "Arac", "Karne"
    QWidget* pnl_giris;
    QPushButton *btn_kopya, *btn_carikart, *btn_ch, *btn_isemri, *btn_karne, *btn_masraf, *btn_cmr, *btn_ceki;
    QComboBox* cmb_hizlimenu;
    QLabel* lbl_fiyat;  ///< "Birim Fiyat", hidden with its box by parameter 25
    QCheckBox* chk_tl;  ///< "Faturada Tutarı TL Olarak Yaz"
    QLabel* lbl_yazi;   ///< the amount in words of the last invoice print (hidden)
    QPushButton* btn_yazdir;
    QMenu *Islemler1, *Raporlar1, *Faturalar1;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    void afterCancel() override;
    void loadData() override;
    shell::RecordOutcome removeJob(qint64 key) override { return book().remove(key); }
    shell::RecordOutcome copyJob(qint64 key) override { return book().copy(key); }
    void reopen(qint64 key) override { openList(key); }
    void rowChanged() override;

private:
    QWidget* form(QWidget* parent, const QList<std::pair<const char*, const char*>>& fields);
    void buildCommands();
    void openList(qint64 key = 0, IntlJobBook::Filter filter = IntlJobBook::Filter::All, const QString& value = {},
                  const QDate& day = {});
    std::optional<QString> chooseCarnet();

    ImportCompanion m_companion;
    /// A rate was picked with "Kurlar" or typed since the job was shown.
    bool m_rateChosen = false;
};

}  // namespace nor::transport
