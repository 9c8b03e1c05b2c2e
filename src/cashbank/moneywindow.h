#pragma once

#include "sitemovementposting.h"

#include "cashposting.h"
#include "moneycontext.h"
#include "moneyparameters.h"
#include "moneyprints.h"
#include "moneyrules.h"
#include "recordwindow.h"
#include "requests/orderrequests.h"
#include "rights.h"
#include "rowcolumns.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nor::cashbank {

/// @brief The money windows (cash, bank, their cards, cheques, notes, payment
/// plans) on the record frame: the entry panel of named boxes beside the list
/// of rows, each frame command asking the window's rules for its refusal
/// before it acts. The lock state is the frame's (`state()`): locked, a new
/// row in entry, a saved row open for change. A window declares its boxes and
/// implements the hooks; the frame does the rest.
///
/// Every date and number box is declared as such (`addDate`, `addNumber`):
/// a save refuses a box whose text does not read, with the box's message,
/// before the rules see the row. The document transfer window hands rows
/// over through `takeTransferredRow`.
/// The window parameter that turns on the ledger voucher of each save: its
/// value and its position among the window's parameters.
struct VoucherSwitch {
    bool on = false;
    int position = 0;
};

class MoneyWindow : public shell::RecordWindow, public orders::TransferredRowTarget {
    Q_OBJECT
    friend class MoneyCommands;

public:
    MoneyWindow(shell::Session& session, Messages& messages, shell::ModuleWindowDefinition definition,
                MoneyParameters::Window kind, QWidget* parent = nullptr);
    ~MoneyWindow() override;

    /// The window parameters as read at the first show.
    [[nodiscard]] MoneyParameters parameters() const;
    /// Who posts: the company, the user and today.
    [[nodiscard]] MoneyContext context() const;

    /// The text of a box (a line, a list box's current text, "E"/"H" of a tick box).
    [[nodiscard]] QString text(const QString& field) const;
    void setText(const QString& field, const QString& value);
    /// A number box: none when empty; `ok` false when the text is no number.
    [[nodiscard]] std::optional<double> number(const QString& field, bool* ok = nullptr) const;
    /// Shows a number by its field's kind (amounts "#,##0.00", rates to four places, counts whole).
    void setNumber(const QString& field, const std::optional<double>& value);
    /// A date box: an invalid date when empty or unreadable (a save refuses the unreadable one first).
    [[nodiscard]] QDateTime date(const QString& field) const;
    void setDate(const QString& field, const QDateTime& value);
    [[nodiscard]] QWidget* box(const QString& field) const { return m_boxes.value(field); }
    /// The entry panel's tab pages; null while the panel has none.
    [[nodiscard]] QTabWidget* entryTabs() const { return m_pages; }

    /// The key of the row the form shows; 0 for a new row.
    [[nodiscard]] qint64 currentKey() const { return m_key; }

    /// The print of the row shown ("Makbuz", "Dekont Bas").
    bool printClick();

    /// The typed date and number boxes whose text does not read, one problem
    /// each in the panel's order; empty when every box reads.
    [[nodiscard]] QList<SaveProblem> unreadableBoxes() const;

    /// A row of the transfer window as a new row of this window, saved
    /// through `saveForm` without the save question (the transfer asked).
    bool takeTransferredRow(const QVariantMap& values) override;
    /// Empty: a window without "Aktarma" takes no transferred rows.
    [[nodiscard]] QString transferKey() const override { return {}; }
    /// "Aktarma": the document transfer window over rows of this window's
    /// kind, behind the right `addTransferCommand` named.
    bool aktarmaClick();

    /// The list's empty-grid text, shown over the grid while it has no rows.
    QLabel* lbl_bos;
    /// The line above the panel saying that the window's documents write no
    /// voucher although the company keeps a chart of accounts: shown by the
    /// first window of its kind in a session, hidden otherwise.
    QLabel* lbl_fisyok;

    /// Lists the rows again and goes to the row of the key (the first row when
    /// 0); a row the list leaves out is listed alone.
    void reloadList(qint64 key = 0);
    /// Lists the rows of a quick filter from now on (none: the window's own
    /// list again) and goes to the first row.
    void openList(std::optional<columns::ListStatement> list);
    /// The statement of the rows the list shows: a quick filter's, or the window's own.
    [[nodiscard]] columns::ListStatement shownStatement() const { return m_shownList.value_or(listStatement()); }
    /// The movement search ("Ctrl+F"): a picked row is shown. None by default.
    virtual bool searchClick() { return false; }
    /// The account an opener handed over (the account card's rows); empty otherwise.
    [[nodiscard]] virtual QString handedAccount() const { return {}; }

    /// How a prepared print is shown; the default opens the preview window.
    std::function<void(MoneyPrint&)> showPrint;
    /// How a window this one opens is shown; the default runs it modally.
    std::function<void(QDialog&)> showWindow;

    /// The user picker ("İlgili Kişi Arama"): the chosen user's name and
    /// surname, none when cancelled. The program hands it in when it opens
    /// the window (the users belong to the personnel side).
    std::function<std::optional<QString>()> pickPerson;
    /// The picked user's name into a box of the row in entry or change; false
    /// when the panel is locked or the picker cancelled.
    bool pickPersonInto(const QString& field);

    /// The menu caption file of a login language ("topmenu.txt", "menuhaut.txt",
    /// "toptmenu.txt"); empty for Turkish and any other.
    [[nodiscard]] static QString menuFileFor(const QString& language);

    /// A step to run once the window has shown itself and listed its rows
    /// (an opener's row to go to, a new row to start).
    void whenShown(std::function<void()> step);

    /// The menu "İşlemler".
    QMenu* Islemler1;

signals:
    /// A row was saved or deleted: the figures over the list are out of date.
    void rowsChanged();
    /// The window has shown itself with its rows listed and its first row on screen.
    void shown();

public:
    /// "Dosya Yönetimi" (declared): the files the row shown refers to, described
    /// by attachmentDescription(); none for a row in entry.
    std::optional<shell::AttachmentTarget> attachmentTarget() override;

protected:
    /// The account a row in entry names (picked, or handed over by an opener):
    /// a new row is kept in the account's currency (`HESAPPARABIRIMI`,
    /// `currency` as the picker read it, else looked up by `carikod`), so a
    /// USD account's row does not start in TL. A saved row keeps its own
    /// currency; an account without one changes nothing.
    void takeAccountCurrency(const QString& carikod, const QString& currency = {});
    /// "Acıklama-Notlar": the notes of the row shown ("Kasa" or "Banka"); none for a row in entry.
    std::optional<shell::NotesTarget> notesTarget() override;
    /// How "Dosya Yönetimi" describes the row shown; empty by default.
    [[nodiscard]] virtual QString attachmentDescription() const { return {}; }
    /// Adds a line box with its caption; `pick` adds a "..." button that runs it.
    QLineEdit* addEdit(const QString& field, const QString& caption, std::function<void()> pick = {});
    /// Adds a date box: its text is read as the shared date input reads it.
    QLineEdit* addDate(const QString& field, const QString& caption, std::function<void()> pick = {});
    /// Adds a number box: its text is read as the shared number reader reads it;
    /// `refusal` is what a save says of a text that is no number (by default the box's caption and
    /// "Geçerli bir sayı giriniz").
    QLineEdit* addNumber(const QString& field, const QString& caption, const QString& refusal = {});
    /// The caption of a box, named "lbl_" + the field in lower case.
    QLabel* captionLabel(const QString& field, const QString& caption);
    /// Adds a list box of fixed items.
    QComboBox* addCombo(const QString& field, const QString& caption, const QStringList& items);
    /// Adds a tick box; text() reads it as "E" or "H".
    QCheckBox* addTick(const QString& field, const QString& caption);
    /// Adds a button to the next cell of the panel (or of its current tab
    /// page): like the boxes, it works only while the row is entered or changed.
    QPushButton* addPanelButton(const QString& caption, const QString& name, std::function<void()> slot);
    /// Starts a tab page of the entry panel: the boxes added from now on go on
    /// it, from its first cell. The first call puts the panel's tab pages
    /// (`pgc_giris`) below the boxes added so far.
    QWidget* addPage(const QString& caption, const QString& name);
    /// The boxes added from now on start a line of their own.
    void startLine();
    /// A caption across the next line of the panel, over the boxes that follow it.
    QLabel* addHeading(const QString& text, const QString& name);
    /// The heading "İşlemin Parasal Değerleri" over the row's TL, USD and EURO
    /// equivalents (`TLTUTARI`, `DOLARTUTARI`, `EUROTUTARI`), which the save
    /// computes: shown, never typed.
    void addMoneyValues();
    /// Text boxes take no more characters than their columns hold, so that the
    /// box shows what the save stores (a picked title is cut where the column ends).
    void limitToColumns(const columns::ColumnList& texts);
    /// The row above the entry panel that holds a window's quick movement kind.
    [[nodiscard]] QHBoxLayout* toolRow() const { return m_tools; }
    /// Adds a command button under the panel, as wide as its caption needs.
    QPushButton* addButton(const QString& caption, std::function<void()> slot);
    /// Adds a command button to the tool row, as wide as its caption needs.
    QPushButton* addToolButton(const QString& caption, const QString& name);
    /// Places a command button made elsewhere in the tool row, as wide as its caption needs.
    void addToolButton(QPushButton* button);
    /// The place of the "Hızlı Menu" box in the tool row (`pnl_hizlimenu`): a
    /// window declares `shell::shared::quickMenu(kQuickMenuBar)` and the box goes there.
    void addQuickMenuPlace();
    static const QString kQuickMenuBar;
    /// Adds the buttons of the common commands and, with a caption, the print button.
    void addCommandButtons(const QString& printCaption = {}, const QString& printName = {});
    /// One of the other money windows in the menu "Diğer" ("Çek" F8, …): it
    /// opens through the quick menu, behind that module's gate.
    QAction* addQuickMenuItem(const QString& caption, const QString& key, Qt::Key shortcut);
    /// Adds "Aktarma" to "İşlemler": the transfer window lists rows of the
    /// source (its "Kaynak" choice) for this window, behind the right.
    QAction* addTransferCommand(int source, shell::Right right);
    /// A transferred row starts from the window's own defaults only (a quick kind's presets are put aside).
    virtual void prepareTransferredRow() {}
    /// The empty-grid text of this window's list.
    void setEmptyGridText(const QString& text);
    /// The menu captions from the login language's menu file, by line (1-5,
    /// 7 and 9-11); false when the file is missing or empty.
    bool applyMenuFile();
    /// The captions of the login's language: line n of the caption file (in
    /// the language's folder) onto the n-th control (a null control's line is
    /// passed over), the window title `titleWord` + "N O R E L S A" + the
    /// company while the file has lines, then the menu file. Missing files
    /// leave the Turkish captions.
    void applyLoginLanguage(const QString& captionFile, const QString& titleWord, const QList<QWidget*>& controls);

    void loadData() override;
    void showEvent(QShowEvent* event) override;

    // The frame's record cycle over the rules below.
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override { return m_key != 0; }
    /// "Değiştir" asks `changeRefusal` (its second press saves and asks the
    /// save's checks), "Sil" asks `deleteRefusal`.
    bool mayRun(Command command) override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.value(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    /// The status line's word when "Değiştir" opens the row (changeStatus()).
    void afterChangeStarted() override;
    /// What the status line says when a new row starts and when "Değiştir"
    /// opens the row; empty: nothing.
    [[nodiscard]] virtual QString newRowStatus() const { return {}; }
    [[nodiscard]] virtual QString changeStatus() const { return {}; }
    void afterRemove(const shell::RecordOutcome& outcome) override;
    /// Whether the user works in this window now: it is shown modally, as the
    /// opener shows it, with nothing over it. A step that asks at once (a new
    /// row's pickers) asks only then; a window another one drives (the
    /// document transfer writing its rows) asks nothing.
    [[nodiscard]] bool userAtWindow() const;
    /// The construction-site posting dialog over a saved row's inputs, shown through `showWindow`.
    void openSitePosting(const contracts::SiteMovementInputs& inputs);
    void afterCancel() override;
    /// Closing while a row is in entry: a new row refuses ("Önce İşlemi
    /// Kaydetmelisiniz ! ") until it is saved or cancelled; a saved row open
    /// for change is saved first ("Değiştir"), and a refusal keeps the window open.
    bool mayCloseWithEntry() override;

    /// The voucher switch of a window whose documents post ledger vouchers; none for the others.
    [[nodiscard]] virtual std::optional<VoucherSwitch> voucherSwitch() const { return std::nullopt; }

    // The window's rules.
    /// The list the window opens with and lists again after a save.
    [[nodiscard]] virtual columns::ListStatement listStatement() const = 0;
    /// The statement listing one row alone: a row the list leaves out (another
    /// account's, a day the first list does not show) is shown that way. None: not needed.
    [[nodiscard]] virtual std::optional<columns::ListStatement> rowStatement(qint64) const { return std::nullopt; }
    /// The defaults of a new row.
    virtual void clearForNew() = 0;
    /// Fills the boxes from the stored row of the key.
    virtual void showRow(qint64 key) = 0;
    /// The refusal of "Değiştir" for the row shown; none when it may be changed.
    [[nodiscard]] virtual std::optional<QString> changeRefusal() = 0;
    /// The refusal of "Sil" for the row shown.
    [[nodiscard]] virtual std::optional<QString> deleteRefusal() = 0;
    /// Checks and saves the form's row with everything it posts; returns its key, none when refused (it said why).
    virtual std::optional<qint64> saveForm() = 0;
    /// Deletes the row of the key with everything it posted.
    virtual void removeRow(qint64 key) = 0;
    /// The print of the row of the key.
    virtual std::unique_ptr<MoneyPrint> preparePrint(qint64 key) = 0;
    /// The question "Kaydet" asks first.
    [[nodiscard]] virtual QString saveQuestion() const = 0;
    /// The status-bar text after a save (the definition's).
    [[nodiscard]] QString savedText() const { return definition().texts.saved; }

    /// Throws MoneyRefusal naming every typed box whose text does not read:
    /// such a value is refused at its box, never saved as empty or 0.
    void refuseUnreadableBoxes() const;

    /// Runs a database step; a refused or failed one is shown and false returned.
    bool guarded(const std::function<void()>& step);
    /// Runs a step that writes cash (inside `guarded`). Refused because nobody
    /// chose a cash box and none is the default one, it asks the user for the
    /// box through `pick` (the company's boxes): the box picked goes into
    /// `chosen` and the "Kasa" box, and the step runs again. Without a pick,
    /// or when the company has no box at all, the refusal stands and nothing is written.
    void withChosenBox(const std::function<std::optional<BoxChoice>()>& pick, BoxChoice& chosen,
                       const std::function<void()>& step);
    /// The key of the list's current row; 0 when the list is empty.
    [[nodiscard]] qint64 listKey() const;

    QLabel* lbl_bakiye;  ///< the account's balance after a save ("Bakiye: …")

private:
    void followList();
    /// At the first show: says once in the session that the window's documents
    /// write no voucher, when the company has a chart and the switch is off.
    void tellVoucherSwitch();
    /// Places a caption and its box in the next cell of the panel.
    QLineEdit* placeEdit(const QString& field, const QString& caption, std::function<void()> pick);

    /// How a line box's text is read.
    enum class Reading { Date, Number };
    struct TypedBox {
        QString field;
        Reading reading;
        QString refusal;  ///< the problem's text
    };

    MoneyParameters::Window m_kind;
    qint64 m_key = 0;  ///< the row the panel shows; 0 while a new row is entered
    QHash<QString, QWidget*> m_boxes;
    QList<TypedBox> m_typed;  ///< the date and number boxes, in the panel's order
    QGridLayout* m_form;
    QTabWidget* m_pages = nullptr;  ///< the panel's tab pages, once a window asks for one
    QHBoxLayout* m_buttons;
    QHBoxLayout* m_tools;
    std::optional<columns::ListStatement> m_shownList;  ///< a quick filter's list; none: listStatement()
    int m_nextCell = 0;
    std::function<void()> m_whenShown;
    bool m_voucherSwitchAsked = false;
    int m_transferSource = -1;
    shell::Right m_transferRight = shell::Right::OZELYETKI2;
};

}  // namespace nor::cashbank
