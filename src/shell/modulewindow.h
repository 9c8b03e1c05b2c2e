#pragma once

#include "datagridexport.h"
#include "frameparameters.h"
#include "logincontext.h"
#include "notesservice.h"
#include "recordframe.h"
#include "rights.h"
#include "sharedcommand.h"
#include "tablerecords.h"
#include "windowrequest.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTableView;
class QVBoxLayout;

namespace nor {
class Dataset;
class DatasetModel;
class Messages;
}  // namespace nor

namespace nor::shell {

class ModuleOpener;
class SharedCommands;
struct AttachmentTarget;

/// What a module window declares about itself; the frame does the rest.
struct ModuleWindowDefinition {
    QString moduleKey;  ///< rights row key ("cari", "kasa", …)
    QString windowKey;  ///< FORMPAREMETRELERI key
    QString caption;    ///< module caption of the title
    QList<ParameterDef> parameters;
    /// What an empty parameter takes where that is not its seeded value, by
    /// position (1-based); a position not listed takes its seeded value.
    QHash<int, QString> emptyValues;
    QSet<int> longParameterPositions;
    bool parametersCompanyFirst = false;
    QString gridLayoutFile;  ///< "…TABLOAYAR.ini", empty for none
    bool gridLayoutNeedsFullRights = false;
    QString captionFile;  ///< file name in Diller/<lang>/, empty for none
    FrameTexts texts;
    /// False for a window that shows its own body in the grid's place: the
    /// frame then builds no grid and `grid` stays null.
    bool showsGrid = true;
    /// The shared commands the window offers (navigator, value pickers, pick
    /// lists, "Dosya Yönetimi", reports and prints, table tools, the quick
    /// menu, the empty-list text, the account buttons); the frame builds them
    /// at the first show (SharedCommands).
    QList<SharedCommand> shared;
};

/// The frame of every module window: rights, title, window parameters,
/// lock state and captions, the common commands with their shortcuts, Enter
/// navigation and focus colouring, and the grid layout file. A window adds
/// its entry panel to panel(), sets the main dataset's SQL and reads its
/// parameters through parameter(n).
class ModuleWindow : public QDialog {
    Q_OBJECT
public:
    ModuleWindow(Session& session, Messages& messages, ModuleWindowDefinition definition, QWidget* parent = nullptr);
    ~ModuleWindow() override;

    Session& session() { return m_session; }
    Messages& messages() { return m_messages; }
    Dataset& dataset() { return *m_dataset; }
    RecordFrame& frame() { return *m_frame; }
    const ModuleWindowDefinition& definition() const { return m_definition; }
    [[nodiscard]] const Rights& rights() const { return m_frame->rights(); }

    /// Parameter n (1-based) after defaults; empty beyond the window's count.
    [[nodiscard]] QString parameter(int position) const;

    /// The start-up sequence: rights, title, parameters, language, the
    /// window's own loading, the lock, the grid layout. Runs once, at the
    /// first show; tests call it directly.
    void FormShow();

    /// The opener the window opens other windows through (the program's
    /// one opener, set by the window's registration). Without one the
    /// commands that open windows and the quick menu do nothing.
    void setOpener(ModuleOpener* opener)
    {
        m_opener = opener;
        applyLinks();
    }
    [[nodiscard]] ModuleOpener* opener() const { return m_opener; }
    /// Opens the window of a request through the opener, which runs the
    /// target's rights gate; false when nothing was shown.
    bool openWindow(const WindowRequest& request);
    /// A command (menu item or button) that opens another window: it is
    /// enabled only while that window is registered with the opener, and
    /// opens the request `request()` builds when triggered. The window class
    /// is kept on the control (property "opensWindow") for the wiring test.
    void linkWindow(QObject* command, const QString& windowClass, std::function<WindowRequest()> request);
    /// The same for a command whose window belongs to a subsystem still to
    /// come: present, disabled until that window registers.
    void linkWindow(QObject* command, const QString& windowClass);
    /// The "Hızlı Menu" box: opens the module of a key.
    void openQuickMenu(const QString& key);
    /// A "Hızlı Menu" box (`cmb_hizlimenu`) in `parent`: the quick menu's
    /// items; choosing one opens its module.
    QComboBox* addQuickMenuBox(QWidget* parent);

    /// Puts the keyboard on `box` and shows it in the focus colour at once. A
    /// window a picker or a message has just left is not active again until the
    /// system makes it so, and moving its focus meanwhile tells nobody: the box
    /// that had the colour before would keep it while the typing goes here.
    void focusBox(QWidget* box);

    /// Rows a window lists when the user may see only his own records.
    [[nodiscard]] bool ownRecordsOnly() const { return rights().has(Right::KENDIKAYDINIGOR); }

    // Commands, as the buttons and menu items call them.
    bool btn_yeniClick() { return m_frame->btn_yeniClick(); }
    bool btn_kaydetClick() { return m_frame->btn_kaydetClick(); }
    bool btn_degistirClick() { return m_frame->btn_degistirClick(); }
    bool btn_iptalClick() { return m_frame->btn_iptalClick(); }
    bool btn_silClick() { return m_frame->btn_silClick(); }
    void EkranParametreleriniYkle1Click();
    bool saveGridLayout();
    bool restoreGridLayout(bool announce);
    /// The grid whose layout "Tablo Ayarlarını Kaydet" keeps: the main grid,
    /// unless the window shows its rows in another one; null for none.
    [[nodiscard]] virtual QTableView* layoutGrid() const { return grid; }

    QLabel* lbl_kilit;           ///< lock caption
    QWidget* panel;              ///< the entry panel, enabled while open
    QTableView* grid = nullptr;  ///< the main grid; null where the definition shows none
    QMenuBar* menuBar;
    QStatusBar* statusBar;
    QAction *Yeni1, *ptal1, *Degistir1, *Kaydet1, *Sil1, *Arama1, *ExceleAktar1, *HesapMakinesi1, *Notlar1, *Kapat1;
    QMenu* Diger1;

    /// The window's title as the frame builds it.
    [[nodiscard]] QString titleText() const;

    /// Whether the window opens in the login's language: it is not Turkish
    /// and the main menu's parameter 34 ("Faklı Dilde Çalış") is "E".
    [[nodiscard]] bool opensInLoginLanguage();

    /// What closing asks while a record is new or open for change.
    static const QString kCloseWithEntryQuestion;

    /// The shared commands the definition declares, built at the first show.
    [[nodiscard]] SharedCommands& sharedCommands() { return *m_shared; }

protected:
    /// A frame command (menu item and key) that runs this window's own
    /// version instead of the frame's.
    void takeCommand(QAction* action, std::function<void()> slot);
    /// A window that shows its rows in a list of its own, not through the
    /// frame's dataset, hands that list here: "Excele Aktar" and "Tablo
    /// Bilgilerini Dışarıya Ver" then write what the list shows.
    void showsOwnList(QTableView* list);
    /// The window's own loading: set the dataset's SQL and open it.
    virtual void loadData() {}
    /// Captions that a caption file sets, by position.
    virtual QList<QWidget*> captionControls() { return {}; }
    /// The record whose notes "Acıklama-Notlar" opens; none when the window
    /// keeps no notes.
    virtual std::optional<NotesTarget> notesTarget() { return std::nullopt; }
    /// Caller inputs and open-mode flags to clear when the window closes.
    virtual void clearCallerInputs() {}
    /// Closing (title bar, Esc, "Kapat", the main window closing) while a
    /// record is new or open for change: true when the window may close. By
    /// default it asks whether to close without saving, "Hayır" first, and a
    /// yes cancels the entry; typed entry is never dropped without a word.
    virtual bool mayCloseWithEntry();
    /// Where a window that shows no grid puts its own body in the window's
    /// layout: under the entry panel, above the status bar.
    [[nodiscard]] int bodyPosition() const;

    // What the shared commands ask of the window.
    /// The navigator: 0 first, 1 previous, 2 next, 3 last in `list` (a
    /// table named so; empty: the frame's dataset), while the window is locked.
    virtual void navigateList(int where, const QString& list);
    /// Whether the navigator moves now: by default while the window is locked.
    [[nodiscard]] virtual bool mayNavigate() { return m_frame->isLocked(); }
    /// Enables the navigator as mayNavigate() says; the frame calls it as the lock changes.
    void refreshNavigator();
    /// Before a picked value goes into a box: true when the window is open
    /// for entry (a record window opens a stored record for change first).
    virtual bool openForPickedValue();
    /// Before a value picker shows: whether the window takes a value now (a
    /// window that keeps a locked record's values says no); yes by default.
    [[nodiscard]] virtual bool offersPickedValue() { return true; }
    /// The record whose files "Dosya Yönetimi" shows; none by default.
    virtual std::optional<AttachmentTarget> attachmentTarget();
    /// The rows "Rapor" and the prints go over; none by default.
    virtual std::optional<columns::ListStatement> reportRows() { return std::nullopt; }
    /// "Tablo Özelliklerini Ac" on `list` (a data grid named so; empty: the main grid).
    virtual void openTableToolsOf(const QString& list);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCommands();
    /// The shared commands of the definition, built at the first show.
    void buildShared(QVBoxLayout* layout);
    /// The main grid over the frame's dataset.
    QTableView* buildGrid();
    void applyLock(bool locked);
    /// Whether `w` is a box the user types into now: shown, open, not a list's nor a command bar's.
    [[nodiscard]] bool isEntryBox(QWidget* w) const;
    /// Puts the keyboard on the first box of the entry panel (or of the pages in its place),
    /// unless a box there has it already.
    void focusFirstEntry();
    void applyLanguage();
    void paintFocus(QWidget* now);
    /// Esc in a cell's editor or a box inside a list: the focus goes back to the list; false elsewhere.
    bool leaveCellEdit();
    void applyLinks();
    /// The rows the export commands write: the window's own list, or the dataset.
    [[nodiscard]] GridExport exportRows();

    Session& m_session;
    Messages& m_messages;
    ModuleWindowDefinition m_definition;
    std::unique_ptr<Dataset> m_dataset;
    std::unique_ptr<DatasetModel> m_model;
    std::unique_ptr<RecordFrame> m_frame;
    QStringList m_parameters;
    ModuleOpener* m_opener = nullptr;
    QList<QPair<QPointer<QObject>, QString>> m_links;
    bool m_shown = false;
    bool m_closing = false;  ///< inside done(): a cancel that closes the window itself ends there
    QPointer<QTableView> m_ownList;
    SharedCommands* m_shared = nullptr;
};

}  // namespace nor::shell
