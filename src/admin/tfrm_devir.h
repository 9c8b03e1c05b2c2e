#pragma once

#include "accounttransfer.h"
#include "contracttransfer.h"
#include "modulewindow.h"
#include "papertransfer.h"
#include "rowcopytransfer.h"
#include "stocktransfer.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace nor {
class Dataset;
class DatasetModel;
}  // namespace nor

namespace nor::admin {

/// @brief "Devir İşlemleri": carries account cards and their balances from
/// one company of the database into another. Each step is numbered on the
/// page: the source and its filters, the target, the options, the preview,
/// the transfer.
class Tfrm_devir : public shell::ModuleWindow {
    Q_OBJECT
public:
    static const QString kBackupNotice;  ///< "UYARI  : DEVİR İŞLEMLERİ YAPMADAN ÖNCE …"
    /// What the window says when it opens: kBackupNotice, and how to take the
    /// backup by hand while the menu's "Yedekleme" is closed.
    [[nodiscard]] static QString backupNotice(const QString& databasePath);

    Tfrm_devir(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_devir() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The company picker of the "Şirket Kodu Ara " buttons.
    std::function<std::optional<QString>()> chooseCompany;
    /// What the "..." buttons beside the code boxes pick: an account of the
    /// signed-in company, a stock card, or an account of the page's target
    /// company (the carry-over account of the note and cheque pages).
    enum class Pick { Account, Stock, TargetAccount };
    /// The picker of a "..." button: the chosen code and title (or name);
    /// none when cancelled. The program's pickers unless a test puts its own.
    std::function<std::optional<std::pair<QString, QString>>(Pick kind, const QString& company)> pickCode;

    /// "Aktarılacakları Görüntüle" of the "Cari" page.
    bool BitBtn2Click();
    /// "CARI KARTLARI Transfer ET".
    bool BitBtn4Click();
    [[nodiscard]] AccountTransferFilter accountFilter() const;
    /// "Aktarılacakları Görüntüle" of the "Stok" page.
    bool BitBtn11Click();
    /// "STOKLARI Transfer ET".
    bool BitBtn12Click();
    [[nodiscard]] StockTransferFilter stockFilter() const;

    QTabWidget* pages;
    QLineEdit *edt_sirketkodu1, *edt_Sirketkodu2, *edt_carikod1, *edt_carikod2, *edt_il, *edt_ilgili, *edt_cozelkod1,
        *edt_cozelkod2;
    QComboBox *ComboBox7, *cmb_index1, *edt_Caridurumu, *edt_KAYITTURU, *EDT_PARABIRIMI, *EDT_MUSTERITIPI;
    QCheckBox* CheckBox1;  ///< "Bakiyeleri Aktar"
    QCheckBox* CheckBox2;  ///< "Hedef Şirketteki Tüm Kayıtları Sil"
    QLabel* lbl_kayit_sayisi;
    QTableView* DBGrid1;
    [[nodiscard]] Dataset& Query4() { return *m_preview; }

    // The "Stok" page.
    QLineEdit *Edit1, *Edit4, *edt_stokno1, *edt_stokno2, *edt_marka, *edt_uretici, *edt_grupkodu, *edt_ozelkod1,
        *edt_stokturu, *edt_model, *edt_renk;
    QComboBox *ComboBox1, *ComboBox11;
    QCheckBox* CheckBox3;  ///< "Bakiyeleri Aktar"
    QCheckBox* CheckBox4;  ///< "Hedef Şirketteki Tüm Kayıtları Sil"
    QCheckBox* CheckBox5;  ///< "Önceki Fiyatlarıda Aktar"
    QLabel* lbl_kayit_sayisi2;
    QTableView* DBGrid2;
    [[nodiscard]] Dataset& Query5() { return *m_stockPreview; }

    /// The "Senet" and "Cek" pages, twins over their own table.
    struct PaperPage {
        PaperTransfer::Kind kind = PaperTransfer::Kind::Note;
        QLineEdit *source = nullptr, *target = nullptr, *accountFrom = nullptr, *accountTo = nullptr,
                  *dateFrom = nullptr, *dateTo = nullptr, *carryAccount = nullptr, *carryTitle = nullptr;
        QComboBox *currency = nullptr, *type = nullptr, *state = nullptr, *exitKind = nullptr, *order = nullptr;
        QCheckBox *withoutExit = nullptr, *withExit = nullptr, *collected = nullptr, *notCollected = nullptr,
                  *numberFromKey = nullptr, *replace = nullptr;
        QLabel* count = nullptr;
        QTableView* grid = nullptr;
        std::unique_ptr<Dataset> preview;
        std::unique_ptr<DatasetModel> model;
    };
    PaperPage notes, cheques;
    /// "Aktarılacakları Görüntüle" and the copy of a paper page.
    bool previewPapers(PaperPage& page);
    bool copyPapers(PaperPage& page);
    /// The page's criteria; none when a date box does not read (refused there).
    [[nodiscard]] std::optional<PaperTransferFilter> paperFilter(const PaperPage& page);

    /// A sub-page of "Diğer": one table whose rows are copied whole.
    struct RowPage {
        const RowCopyMember* member = nullptr;
        QLineEdit *source = nullptr, *target = nullptr;
        QHash<QString, QComboBox*> filters;  ///< by control name
        QCheckBox* replace = nullptr;
        QLabel* count = nullptr;
        QTableView* grid = nullptr;
        std::unique_ptr<Dataset> preview;
        std::unique_ptr<DatasetModel> model;
    };
    /// The "Diğer" page (offered when main-menu parameter 18 is "1") and its sub-pages, in tab order.
    QTabWidget* otherPages = nullptr;
    std::vector<std::unique_ptr<RowPage>> rowPages;
    [[nodiscard]] RowPage* rowPage(const QString& title);

    /// The "Sözleşme" sub-page of "Diğer": installation contracts, resumable.
    struct ContractPage {
        QLineEdit *source = nullptr, *target = nullptr, *accountFrom = nullptr, *accountTo = nullptr,
                  *keyFrom = nullptr, *keyTo = nullptr;
        QComboBox *result = nullptr, *order = nullptr;
        QCheckBox *otherResults = nullptr, *resume = nullptr, *replace = nullptr, *closeLedger = nullptr;
        QLabel* count = nullptr;
        QTableView* grid = nullptr;
        std::unique_ptr<Dataset> preview;
        std::unique_ptr<DatasetModel> model;
    };
    ContractPage contracts;
    [[nodiscard]] ContractTransferFilter contractFilter() const;
    /// "Aktarılacakları Görüntüle" and "SÖZLEŞMELERİ Transfer ET".
    bool previewContracts();
    bool copyContracts();
    /// "Aktarılacakları Görüntüle" and the copy of a "Diğer" sub-page.
    bool previewRows(RowPage& page);
    bool copyRows(RowPage& page);

    /// The distinct-value picker ("GİRİLMİŞ DEĞERLER BUL") a double-click on a
    /// filter box opens: the value, none when cancelled. The program's unless a test puts its own.
    std::function<std::optional<QString>(const QString& table, const QString& column)> pickDistinctValue;

protected:
    void loadData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The parts every page shares: source and target with their pickers,
    /// the numbered steps, the preview with its count and the copy row.
    struct PageFrame {
        QWidget* page = nullptr;
        QGridLayout* filters = nullptr;  ///< the page's own filters, under "1.Aşama"
        QGridLayout* options = nullptr;  ///< the page's options, under "3.Aşama"
        QHBoxLayout* copyRow = nullptr;  ///< the page's copy options go before the copy button
    };
    PageFrame buildFrame(QLineEdit*& source, QLineEdit*& target, const char* names[6], QLabel*& count,
                         QTableView*& grid, DatasetModel& model, const QString& copyCaption,
                         const std::function<void()>& preview, const std::function<void()>& copy);
    bool preview(Dataset& dataset, const QString& sql, const QVariantHash& params, QLabel* count);
    /// The second question of a run with "Hedef Şirketteki Tüm Kayıtları Sil": the records it deletes.
    [[nodiscard]] static QString deleteQuestion(qint64 targetRows);
    /// Steps 1 to 3 of a copy: the notice about the target's rows, the question, what the preview holds;
    /// then, when the run deletes the target's records, the question naming how many.
    bool mayCopy(Dataset& dataset, qint64 targetRows, const QString& notice, const QString& question,
                 const QString& nothing);
    void reportCopy(const TransferOutcome& outcome);
    QWidget* buildAccountPage();
    QWidget* buildStockPage();
    QWidget* buildPaperPage(PaperPage& page, const char* names[6], const QString& copyCaption);
    QWidget* buildRowPage(RowPage& page);
    QWidget* buildContractPage();
    /// The box with its "..." picker button beside it; the pick goes into the box (and its title into `title`).
    QWidget* withPicker(QLineEdit* field, const char* name, Pick kind, QLineEdit* company = nullptr,
                        QLineEdit* title = nullptr);
    /// A double-click on the box offers the column's values of the table.
    void offerValues(QWidget* box, const QString& table, const QString& column);
    QHash<QObject*, std::pair<QString, QString>> m_distinct;  // box's line edit → table, column
    std::unique_ptr<Dataset> m_preview;
    std::unique_ptr<DatasetModel> m_previewModel;
    std::unique_ptr<Dataset> m_stockPreview;
    std::unique_ptr<DatasetModel> m_stockModel;
    bool m_noticeShown = false;
};

}  // namespace nor::admin
