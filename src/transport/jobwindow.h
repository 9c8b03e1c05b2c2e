#pragma once

#include "pickerquery.h"
#include "recordboxes.h"
#include "recordwindow.h"
#include "reportoutputs.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QMenu;
class QPushButton;
class QTabBar;

namespace nor::shell {
class CommandBar;
struct DistinctValueRequest;
}  // namespace nor::shell

namespace nor::transport {

/// An account a picker chose, with the card's columns a job copies.
struct PickedParty {
    QString code;
    QString title;
    shell::PickedRow card;  ///< `ADRES`, `ILCE`, `IL`, `TEL1`, `CEP_TEL`, `E_MAIL`, `ILGILI`, …

    /// A column of the card, trimmed.
    [[nodiscard]] QString cardText(const char* column) const;
    /// The card's address, district and city in one line.
    [[nodiscard]] QString address() const;
};

/// The program's account picker under `caption`, its first list limited to
/// the cards of `kind` (`KAYITTURU`; empty: every card); none when nothing was chosen.
[[nodiscard]] std::optional<PickedParty> pickParty(shell::Session& session, Messages& messages, QWidget* parent,
                                                   const QString& caption, const QString& kind = {});

/// @brief The shape of the transport job windows (domestic, international,
/// air): the job's boxes kept by column over the list of jobs, the record
/// cycle over the window's book with its rights, the account and
/// earlier-value pickers, the buttons of the command bar every job window
/// has, the copy, the job search, the customer's ledger, the transport
/// slips and the print preview. A window adds its pages, its own pickers
/// and commands, and what its book does differently.
class JobWindow : public shell::RecordWindow {
    Q_OBJECT
public:
    ~JobWindow() override;

    /// The job as the boxes show it; none when a typed number or date was refused (said so).
    [[nodiscard]] std::optional<columns::RecordValues> readControls();
    /// The job as the boxes show it last.
    [[nodiscard]] const columns::RecordValues& shownJob() const { return m_boxes.shown(); }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// The account picker; unset: the program's. None when nothing was chosen.
    std::function<std::optional<PickedParty>(const QString& caption)> pickAccount;
    /// The values entered before in a column; unset: the program's. None when nothing was chosen.
    std::function<std::optional<QString>(const QString& column)> pickValue;

    /// The place on the command bar the navigator's buttons ("İlk", "Geri", "İleri", "Son") go in.
    static inline const QString kNavigatorBar = QStringLiteral("pnl_gezinti");

    /// A transport slip of the stored job shown (one of IntlJobPrints::kDocumentLayouts), behind `RAPOR`.
    bool printDocument(const QString& layout);

    QPushButton *btn_kaydet = nullptr, *btn_yeni = nullptr, *btn_sil = nullptr, *btn_iptal = nullptr,
                *btn_degistir = nullptr, *btn_ara = nullptr, *btn_kapat = nullptr;

protected:
    /// The columns that name a job's customer, and the kind its notes are kept under.
    struct Customer {
        QString code;
        QString title;
        QString notesKind;
    };
    /// The captions and hints of the record cycle's buttons, which differ a little per window.
    struct CycleTexts {
        QString newText;
        QString newHint;
        QString removeText;
        QString removeHint;
        QString cancelHint;
        QString changeHint;
        QString findText;
        QString findHint;
    };

    JobWindow(shell::Session& session, Messages& messages, const shell::ModuleWindowDefinition& definition,
              const columns::TableRecords& jobs, Customer customer, qint64 key, QWidget* parent);

    // What every job window's book does, by the stored job's key.
    virtual shell::RecordOutcome removeJob(qint64 key) = 0;
    virtual shell::RecordOutcome copyJob(qint64 key) = 0;
    /// The window's list opened again with no filter, standing on `key` (0: the first job).
    virtual void reopen(qint64 key) = 0;
    /// The list's current job shown in the boxes (nothing while the job is open for entry).
    virtual void rowChanged() = 0;

    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    std::optional<shell::NotesTarget> notesTarget() override;

    /// The key of the list's current job; 0 when the list is empty.
    [[nodiscard]] qint64 currentKey();
    /// The job of the boxes changed and shown again; false when a box did not read.
    bool edit(const std::function<void(columns::RecordValues&)>& change);
    std::optional<PickedParty> chooseAccount(const QString& caption, const QString& kind = {});
    /// A party chosen under `caption` put into the job open for entry by `put`.
    bool takeParty(const QString& caption, const std::function<void(columns::RecordValues&, const PickedParty&)>& put,
                   const QString& kind = {});
    /// A value entered before in `column` (`request` tells where the picker looks) put into the job
    /// open for entry, a number column's value as a number.
    bool takeEarlierValue(const QString& column, const std::function<shell::DistinctValueRequest()>& request);
    /// The same over the values entered before in `column` of `table`; where `filterBy` maps `column` to an
    /// account column, only the values entered for the account the job shows there (a price used before
    /// for the same sender or driver).
    bool takeEarlierValueOf(const QString& table, const QString& column, const QHash<QString, QString>& filterBy = {});
    /// The list stands on the job a search found, opened again when it does not hold it.
    bool showFound(std::optional<qint64> key);
    /// "Kopyasını Oluştur": the stored job copied under `YENIKAYIT`, the list on the copy.
    bool copyShown(const QString& saveFirst);
    /// "C.H": the customer's account movements, behind `OZELYETKI1`.
    bool openCustomerLedger();
    /// A print of the stored job shown may run: the window's `RAPOR` right, and a stored job on screen; a new
    /// job is saved first (the list's current row is another job). Refused with a word.
    bool mayPrint();
    /// A print of the stored job shown in the window's preview.
    template <typename Print>
    bool preview(const std::function<std::unique_ptr<Print>()>& make)
    {
        return shell::showPrint<Print>(
            messages(), [this](Print& print) { outputs().preview(print); }, make);
    }

    /// Pages over the list, the entry page first (`tabs`, named "tab_listeler"): they change only while the
    /// job is locked, else the entry page stays and the user is told to finish the job first; `show` lists
    /// the jobs of the page chosen.
    QTabBar* addListPages(const QStringList& titles, const std::function<void(int page)>& show);
    /// The page over the list set by the window's own listing (no listing follows).
    static void showListPage(QTabBar* tabs, int page);

    /// A list's headings: column, heading.
    using Heads = QList<std::pair<QString, QString>>;
    [[nodiscard]] static Heads heads(const QList<std::pair<const char*, const char*>>& list);
    /// The list's columns under their headings.
    void captionList(const Heads& heads);
    /// The listed columns moved first, in order; their places in the dataset.
    QSet<int> orderList(const Heads& heads);
    /// Only these columns of the list shown.
    void showOnly(const QSet<int>& columns);
    /// What a list filter of one party or plate looks for: the shown job's value of the filter's column.
    template <typename Filter>
    [[nodiscard]] QString filterValue(Filter filter,
                                      std::initializer_list<std::pair<Filter, const char*>> columns) const
    {
        for (const auto& [f, column] : columns)
            if (f == filter) return m_boxes.shown().text(QString::fromLatin1(column)).trimmed();
        return {};
    }

    /// A row for a box with its picker's button, in `parent`.
    QWidget* pickerRow(QWidget* parent);
    /// `box` (made in `row`, or moved there) with its "..." button (`buttonName`) in the row; the button.
    QPushButton* attachPicker(QWidget* row, QWidget* box, const QString& buttonName, const std::function<void()>& run);

    /// A row a picker chose put into the job open for entry by `put`; false when nothing was chosen.
    bool takeRow(const std::optional<shell::PickedRow>& row,
                 const std::function<void(columns::RecordValues&, const shell::PickedRow&)>& put);
    /// The goods a stock search chose (`target` names the document it serves), or `hook`'s choice when set.
    std::optional<shell::PickedRow> chooseGoods(const std::function<std::optional<shell::PickedRow>()>& hook,
                                                const QString& target = {});
    /// What a road job copies of a vehicle, a sender or customer, a receiver and a driver or carrier.
    static void putVehicle(columns::RecordValues& r, const shell::PickedRow& vehicle);
    static void putCustomer(columns::RecordValues& r, const PickedParty& p);
    static void putReceiver(columns::RecordValues& r, const PickedParty& p);
    static void putDriver(columns::RecordValues& r, const PickedParty& p);

    /// The command bar with the record cycle's buttons, the place of the navigator
    /// (a declared shared command on kNavigatorBar) and the job search (`find`) first.
    shell::CommandBar* startCommandBar(const CycleTexts& texts, const std::function<void()>& find);
    /// "C.H" (`name`) on the bar, linked to the ledger window; `click` runs it.
    QPushButton* addLedgerButton(shell::CommandBar* bar, const char* name, const QString& hint,
                                 const std::function<void()>& click);
    /// "Cari Kartlar" on the bar: the account cards.
    QPushButton* addAccountCardsButton(shell::CommandBar* bar);
    /// The quick-menu box and "Kapat" close the bar, which goes above the window's body; the box.
    QComboBox* finishCommandBar(shell::CommandBar* bar);
    /// "Listeler": the list filters of the menu bar.
    QMenu* addListMenu(const QList<std::pair<const char*, std::function<void()>>>& filters);
    /// The window's menus on the menu bar, before "Diğer".
    void insertMenus(const QList<QMenu*>& menus);
    /// "FİŞLER" under `reports`: the transport slips, the first on Ctrl+P.
    void addSlipMenu(QMenu* reports);

    shell::Session& m_session;
    qint64 m_startKey = 0;
    realestate::RecordBoxes m_boxes;
    /// "Yeni" asks `KAYIT` as well as `YENIKAYIT`.
    bool m_newNeedsSaveRight = true;

private:
    const columns::TableRecords& m_jobs;
    Customer m_customer;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::transport
