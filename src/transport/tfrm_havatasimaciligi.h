#pragma once

#include "airjobbook.h"
#include "jobwindow.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
class Dataset;
}  // namespace nor

namespace nor::transport {

/// @brief ".:: Hava Taşımacılığı ::.": the company's air, sea and road cargo
/// jobs in a list and the current one on the pages "Genel Bilgiler" and "Ek
/// Bilgiler ", in the record cycle of the frame under the rights of "hava
/// nakliye"; the job's packing lines and expenses on their own pages, open
/// while the job is saved; the account pickers, "% Bul", "Ağırlıkları Al",
/// the "E"/"H" switches, the copy, the list filters and the quick search,
/// and the captions of the language files.
class Tfrm_havatasimaciligi : public JobWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_havatasimaciligi");
    static const QString kSaveJobFirst;  ///< "Öncelikle Genel Bilgileri Kaydedin"

    Tfrm_havatasimaciligi(shell::Session& session, Messages& messages, qint64 key = 0, QWidget* parent = nullptr);
    ~Tfrm_havatasimaciligi() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] AirJobBook book() const;
    /// The entry box of a job column, a packing line column or an expense column; nullptr when none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }
    [[nodiscard]] QWidget* lineEditor(const QString& column) const { return m_lineBoxes.box(column); }
    [[nodiscard]] QWidget* expenseEditor(const QString& column) const { return m_expenseBoxes.box(column); }
    [[nodiscard]] Dataset& lines() { return *m_lines; }
    [[nodiscard]] Dataset& expenses() { return *m_expenses; }
    [[nodiscard]] bool expensePanelLocked() const { return !m_expenseOpen; }

    /// The rate of `currency` on `day` when the rate table has none ("Kur
    /// Arama" on that day); unset: the program's. None when nothing was chosen.
    std::function<std::optional<double>(const QDate& day, const QString& currency)> pickInvoiceRate;
    /// "Yeni" opens the customer picker at once.
    bool customerOnNew = true;

    // Commands and buttons, as the program calls them.
    bool pickCustomerClick();
    bool pickReceiverClick();
    bool pickCarrierClick();
    bool pickAirlineClick();
    /// A double-click on a box that offers the values entered before.
    bool pickEarlierValue(const QString& column);
    /// "% Bul".
    bool btn_komisyonbulClick();
    /// "Ağırlıkları Al".
    bool btn_agirliklarialClick();
    /// A double-click on "Fat. Kesildimi" or "Ücret Yatırım Talebi".
    bool toggleClick(const QString& column);
    /// "Kopyasını Oluştur".
    bool btn_cogaltClick();
    /// The list filters of the pop-up menu.
    bool showList(AirJobBook::Filter filter);
    /// The quick-search box `edt_ara`.
    void edt_araChange(const QString& text);
    /// "Arama" (Ctrl+F): the job search; the list stands on the chosen job.
    bool btn_araClick();
    /// "Fatura 1" to "Fatura 4" (0 to 3): the job's invoice form with its freight in words.
    bool printInvoice(int form);
    /// "Yazdır" ("havatasima1.frf") or "Packing List Yazdır" ("packinglist1.frf"): the job over its packing lines.
    bool printLines(const QString& layout);
    /// "Masraf Listesini Yazdır": the job's expenses.
    bool printExpenses();
    /// "Faturalaştır": the saved job as its customer's sales invoice.
    bool Faturalastir1Click();
    /// The customer's account movements.
    bool btn_carihareketClick();

    // The packing lines.
    bool btn_psatiryeniClick();
    bool btn_psatirkaydetClick();
    bool btn_psatirsilClick();
    /// "Düzenle": every line's weights recomputed.
    bool btn_plistduzenleClick();

    // The expenses.
    bool btn_myenikayitClick();
    bool btn_mkaydetClick();
    bool btn_mdegistirClick();
    bool btn_miptalClick();
    bool btn_mdeleteClick();
    bool btn_duplicateClick();
    bool btn_masrafcarisecClick();
    /// "Faturasına Git" of the expense grid: the invoice the current expense
    /// names (its number, from its supplier), in the invoice window;
    /// "Fatura Bulunamadı" when there is none.
    bool FaturasinaGitClick();
    static inline const QString kInvoiceNotFound = QStringLiteral("Fatura Bulunamadı");
    /// Leaving the amount, a rate or the currency: the TL, USD and EURO amounts.
    bool kurcarp();

    QTabWidget* PageControl1;  ///< "Genel Bilgiler", "Ek Bilgiler "
    QTabWidget* pc_alt;        ///< the job list, "Packing List", " Masraflar"
    QPushButton *btn_carihareket, *btn_cogalt, *btn_yazdir, *btn_komisyonbul, *btn_agirliklarial;
    QLineEdit* edt_ara;
    QLabel* lbl_kontrol;      ///< the expense panel's lock caption
    QLabel* lbl_tutaryazisi;  ///< the freight in words of the last invoice form (hidden)
    QMenu *Islemler1, *Faturalar1;
    QAction* FaturasinaGit1;  ///< "Faturasına Git", on the expense grid's pop-up

    /// "Tablo" / "Tablo Ayarlarını Kaydet" of the packing grid or the expense
    /// grid (`TAMYETKI`): the grid's layout into its file in the program folder.
    bool saveGridSettings(DataGrid* grid);

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void loadData() override;
    shell::RecordOutcome removeJob(qint64 key) override { return book().remove(key); }
    shell::RecordOutcome copyJob(qint64 key) override { return book().copy(key); }
    void reopen(qint64 key) override { openList(key); }
    void rowChanged() override;
    std::optional<shell::AttachmentTarget> attachmentTarget() override;

private:
    QWidget* form(QWidget* parent, const QList<const char*>& columns);
    QWidget* buildLinesPage();
    QWidget* buildExpensesPage();
    /// The grid's pop-up "Tablo" / "Tablo Ayarlarını Kaydet" over its layout file.
    void offerGridSettings(DataGrid* grid, const QString& file);
    /// The packing and expense grids take their stored layouts.
    void restoreGridSettings();
    void buildCommands();
    void applyLanguage();
    void openList(qint64 key = 0, AirJobBook::Filter filter = AirJobBook::Filter::All, const QString& value = {});
    void openDetails();
    void followLock(bool locked);
    void lockExpenses(bool locked);
    void showExpense();
    void showLine();
    /// Stores the named fields of the job on the screen and shows them.
    bool storeOwnFields(const columns::RecordValues& job, const QStringList& columns);

    realestate::RecordBoxes m_lineBoxes;
    realestate::RecordBoxes m_expenseBoxes;
    std::unique_ptr<Dataset> m_lines;
    std::unique_ptr<Dataset> m_expenses;
    DataGrid* m_lineGrid = nullptr;
    DataGrid* m_expenseGrid = nullptr;
    QHash<DataGrid*, QString> m_gridFiles;  ///< the packing and expense grids' layout files
    QWidget* m_expensePanel = nullptr;
    QList<QPushButton*> m_expenseLockedButtons;
    QHash<QString, QLabel*> m_labels;
    QList<QLabel*> m_captionLabels;
    bool m_expenseOpen = false;
    qint64 m_lineKey = 0;
};

}  // namespace nor::transport
