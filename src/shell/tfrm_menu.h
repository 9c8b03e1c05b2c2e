#pragma once

#include "backupscript.h"
#include "logincontext.h"
#include "loginservice.h"
#include "menuparameters.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::shell {

class MenuDesigner;
class MenuAnalysisPanel;
class MenuDesktopPanels;
class MenuInfoBrowser;
class MenuPlannerPanel;
class ModuleOpener;
struct MenuCommand;

/// The main menu: the menu bar, the launcher and sector buttons, the quick
/// menu and the desktop. It keeps a second connection of its own to the
/// same database for its parameters, the version stamp and the company
/// switch. Every module opens through the ModuleOpener.
class Tfrm_menu : public QMainWindow {
    Q_OBJECT
public:
    /// The rates panel's caption: which of the day's rates it shows.
    static inline const QString kRatesCaption = QStringLiteral("Günün Satış Kurları");

    /// Opens the company picker over the companies offered: the chosen one,
    /// none when the user chose nothing.
    using CompanyPicker = std::function<std::optional<CompanyRecord>(const QList<CompanyRecord>&)>;
    /// Asks the user's password; nothing when he cancels.
    using PasswordPrompt = std::function<std::optional<QString>()>;

    static const QString kMissingParameters;
    static const QString kCloseQuestion;

    Tfrm_menu(Session& session, ModuleOpener& opener, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_menu() override;

    void setCompanyPicker(CompanyPicker picker) { m_picker = std::move(picker); }
    void setPasswordPrompt(PasswordPrompt prompt) { m_passwordPrompt = std::move(prompt); }
    void setBackupStarter(BackupScript::Starter starter) { m_backupStarter = std::move(starter); }

    /// The menu's own connection.
    [[nodiscard]] Database& ownDatabase() { return *m_own; }
    [[nodiscard]] const MenuParameters& parameters() const { return m_params; }
    /// The menu item of an entry ("Sistem/Güncelleme Yap"), or nullptr.
    [[nodiscard]] QAction* menuAction(const QString& id) const { return m_actions.value(id); }

    /// The start-up steps: parameters, window state, welcome text and start
    /// address, title, the start module, the sector button, the rights
    /// upgrade. Runs once, at the first show; tests call it directly.
    void FormShow();

    /// Runs a menu entry by its id, as its item, button or shortcut does.
    void runCommand(const QString& id);
    /// "Şirketler": company switch after the user's password.
    void SirketlerClick();
    /// "Güncelleme Yap".
    void GncellemeYap1Click();
    /// "Versiyon Öğren".
    void Versiyonren1Click();
    /// "Yedekleme".
    void Yedekleme1Click();
    /// Offers to fill the rights columns later versions added.
    void sirkethaktanimiekleme();
    /// Today's central-bank rates into the rate table, the login context's
    /// rates (the buying rates) and the rate panel; a failed download
    /// changes nothing. Asked for, a failure is told in a message; at the
    /// program's start (no network is common there) it is said in the
    /// status bar's rate line instead, without stopping the user.
    void Merkez_Bankasindan_kur_alma(bool atStart = false);
    /// The rate panel's "Güncelle".
    void Label2Click() { Merkez_Bankasindan_kur_alma(); }
    /// The reminder check: opens the reminder window once the user may see it.
    void Timer1Timer();
    /// The captions of the login language's caption file ("Diller/…"): line
    /// n renames group n's launch button and menu entries. Turkish, or a
    /// missing file, changes nothing.
    void ingilizcedilyamasi();
    /// "Arka Plan Resimi Yükle": a chosen picture becomes the desktop's
    /// background; a file that is no picture is refused and the old one stays.
    void ArkaPlanResimiYkle1Click();
    /// The picture chooser of "Arka Plan Resimi Yükle" (the file dialog); empty: cancelled.
    std::function<QString()> choosePicture;
    /// "Ana Menüyü Dizayn Et": from now on a press on a launcher or a desktop
    /// panel drags it.
    void AnaMenDizaynnKaydet1Click();
    /// "Ana Menü Dizaynını Kaydet": design mode off and every movable
    /// control's place written to "ControlsPos.Ini" in the program folder.
    void DizaynAyarlarnKaydet1Click();
    [[nodiscard]] MenuDesigner& designer() { return *m_designer; }
    /// "Tüm Kayıtları Kilitle": every open record of the company locked,
    /// behind full rights on the modules it locks and a question.
    void mKaytlarKilitle1Click();
    /// Moves both connections to another database (the database choice):
    /// the other windows but `asking` close first; the parameters, title,
    /// status bar and desktop totals are read anew. The error, or nothing.
    std::optional<QString> switchDatabase(const QString& path, QWidget* asking);
    /// Ends the program without the close question and without the backup.
    void closeProgram();

    QComboBox* cmb_hizlimenu;
    QLabel* lbl_usd;                 ///< "$ :" the login context's USD rate
    QLabel* lbl_euro;                ///< "€ :" its EURO rate
    QLabel* lbl_kurdurumu;           ///< the rates panel's word on the start's rate download, empty when it went well
    QLabel* Label2;                  ///< "Güncelle"
    QAction* DvizGncellemeYap1;      ///< the desktop's pop-up "Döviz Güncelleme Yap"
    QAction* ArkaPlanResimiYkle1;    ///< the pop-up's "Hızlı İletişim" / "Arka Plan Resimi Yükle"
    QAction* AnaMenDizaynnKaydet1;   ///< the pop-up's "Ana Menüyü Dizayn Et"
    QAction* DizaynAyarlarnKaydet1;  ///< the pop-up's "Ana Menü Dizaynını Kaydet"
    QLabel* Image2;                  ///< the logo
    QFrame* Image1;                  ///< the desktop
    QTimer* Timer1;
    /// The information browser on the desktop; null once it was closed.
    QPointer<MenuInfoBrowser> WebBrowser1;
    QAction* NORELSABilgilendirmeKapat1;         ///< the desktop's pop-up "NORELSA Bilgilendirme Kapat"
    MenuDesktopPanels* pnl_masaustu;             ///< sales totals, quick search, online monitor
    MenuAnalysisPanel* AdvSmoothExpanderPanel7;  ///< the folding analysis panel
    MenuPlannerPanel* AdvSmoothExpanderPanel1;   ///< the folding planner panel
    QPushButton* BitBtn12;                       ///< "Windows Masaüstü": the desktop's files shown or hidden
    QListView* ShellListView1;                   ///< the files on the user's desktop, hidden at start
    QAction* HizliAramaKapat1;                   ///< the pop-up's "Hızlı Arama Ekranını Kapat"
    QAction* HizliAramaAc1;                      ///< the pop-up's "Hızlı Arama Ekranını Ac"
    QAction* MasaustuAcKapat1;                   ///< the pop-up's "Windows Masaüstü Ac-Kapat"

    /// "Windows Masaüstü": shows the files of the user's desktop when they are hidden, hides them when shown.
    void toggleDesktopFiles();
    /// The folder the desktop file list shows; the user's desktop unless set.
    QString desktopFolder;
    /// How a support page's address is opened; the browser unless set.
    std::function<bool(const QString& address)> openSupportPage;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// A double-click on a support word opens its page.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuBar();
    QAction* addEntry(const MenuCommand& command, QHash<QString, QMenu*>& menus);
    void buildDesktop();
    /// The movable controls handed to the designer and placed from the layout file.
    void placeControls();
    QAbstractButton* addLauncher(QWidget* parent, const QString& name, const QString& caption, const QString& command,
                                 const QString& hint = {});
    [[nodiscard]] QString buttonCommand(QAbstractButton* button) const;
    void updateTitle();
    void updateStatusBar();
    void applyShortMode();
    void applyContract(bool show);
    void loadBackground();
    void openStartAddress(const QString& address);
    void quickMenuChosen(int index);
    /// What a module window opened from the menu may have changed: the sales
    /// of a document just saved, the user's company.
    void afterModuleWindow();
    /// Closes the other open windows; false when one of them stays open.
    bool closeOtherWindows(QWidget* keep = nullptr);
    void refreshAvailability();
    void showRates();
    /// Today's rates of the rate table, when it has them, into the login context.
    void readDayRates();

    Session& m_session;
    ModuleOpener& m_opener;
    Messages& m_messages;
    std::unique_ptr<Database> m_own;
    MenuParameters m_params;
    CompanyPicker m_picker;
    PasswordPrompt m_passwordPrompt;
    BackupScript::Starter m_backupStarter;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;                     ///< the menu bar's menus and submenus by path
    QHash<QString, QAbstractButton*> m_commandButtons;  ///< button → command id, by object name
    QHash<QAbstractButton*, QString> m_buttonCommands;
    QList<QAbstractButton*> m_sectorButtons;
    MenuDesigner* m_designer = nullptr;
    QFrame* m_launchers = nullptr;
    QFrame* m_sidePanel = nullptr;
    QLabel* m_statusPanels[5] = {};
    bool m_shown = false;
    bool m_closingWithoutQuestion = false;
};

}  // namespace nor::shell
