#pragma once

#include "picklists.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QComboBox;
class QPushButton;
class QTableWidget;
class QWidget;

namespace nor::shell {
class ModuleWindow;
class Rights;
struct ParameterDef;
struct Session;
}  // namespace nor::shell

namespace nor::orders {

/// @brief The line commands the order and delivery-note windows share,
/// written once: each needs a document on screen and `OZELYETKI1`
/// ("Bu İşlem İçin Yetkili Değilsiniz" without it), then opens its window
/// through the window's opener.
namespace linecommands {

/// "Stok Kartının Tüm Fiyatları" / "Stok Kartı Tüm Fıyatlar" (Shift+F8):
/// the all-prices window of the current line's stock (empty: none).
bool allPrices(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument, const QString& stock);
/// "Satış Şartları" / "Satiş Şartları" (Ctrl+Alt+S): the sales terms,
/// on the current line's brand (empty: all).
bool salesTerms(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument, const QString& brand);

/// "Stok Acıklama-Notları" (Ctrl+Alt+N): the notes of the line's stock
/// card (of the current company); nothing without a stock or a card.
bool stockNotes(shell::ModuleWindow& window, const QString& stock);
/// "Stok Resmini Göster" (Ctrl+Alt+R): the stock's picture from the
/// program's "RESIMLER" folder, "bos.jpg" without one, handed to the desktop.
bool stockPicture(const QString& programFolder, const QString& stock,
                  const std::function<bool(const QString& path)>& openDocument);

/// A pop-up item that runs `command` under the pop-up's own caption: it is
/// live while the command is, and the key stays the command's alone.
QAction* alias(QAction& command, const QString& caption, QMenu& menu);

/// The line pop-up's "Yeni": the empty last line's cell of `column` opens for typing.
void newLine(QTableWidget& grid, int column);
/// The line pop-up's "Kaydet" (`take`) and "İptal": the open cell's typed value
/// is taken, or the cell is left as it was; nothing while no cell is open.
void endCellEntry(QTableWidget& grid, bool take);

}  // namespace linecommands

/// @brief The tool bar the order and delivery-note windows share: the
/// record buttons, the quick menu and the parameter seeding.
namespace toolbar {

/// A tool-bar button: its component name, caption and hint; it is never the default button.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& hint = {});

/// The record buttons and what each runs. A missing button is left out.
struct RecordButtons {
    QPushButton *yeni = nullptr, *kaydet = nullptr, *degistir = nullptr, *iptal = nullptr, *sil = nullptr;
};
struct RecordCommands {
    std::function<void()> yeni, kaydet, degistir, iptal, sil;
};
/// Each button runs its command.
void connectRecordButtons(QObject* owner, const RecordButtons& buttons, const RecordCommands& commands);

/// "Hızlı Menu": the quick-menu box of the tool bar; a chosen item opens its module.
QComboBox* quickMenuBox(shell::ModuleWindow& window, QWidget* bar);

/// "Ekran Parametrelerini Yükle": the window's parameter rows written anew.
/// The "SISTEM" rows are every company's, so only a user with `TAMYETKI`
/// may ("Bu İşlem İçin Yetkili Değilsiniz" otherwise).
bool seedParameters(shell::ModuleWindow& window, const shell::Rights& rights, const QString& windowKey,
                    const QList<shell::ParameterDef>& definitions);

}  // namespace toolbar

/// The pick lists of the document windows' header boxes: the shell's, shared
/// with the stock card.
namespace picklists {
using shell::picklists::apply;
using shell::picklists::Box;
using shell::picklists::edit;
}  // namespace picklists

/// @brief The captions of another language in the document windows.
namespace windowcaptions {

/// What a window's caption files replace.
struct Captions {
    QString windowFile;   ///< the window's file under "Diller/<language>" ("waybill.txt", "order.txt")
    QString titleWord;    ///< the title's first word ("Waybill", "Order")
    QStringList turkish;  ///< by line: the Turkish caption that line replaces (empty: none here)
    QList<QPair<int, QAction*>> windowItems;  ///< by line of the window's file: a command it names too
    QList<QPair<int, QAction*>> menuItems;    ///< by line of the main-menu file: the command it names
};

/// When the login language is not Turkish and the main menu's other-language
/// setting (menu parameter 34) is "E": the window's file replaces, line by
/// line, the labels, buttons, tabs and commands that show the Turkish
/// caption of that line, and the title becomes the title word, a tab and
/// the program's banner with the company (10 blanks before the banner in
/// French, 12 otherwise); then the language's main-menu file names the
/// menu commands by line. A file that cannot be read changes nothing of
/// its own (a missing main-menu file ends the loading). False when the
/// window stays Turkish.
bool apply(QWidget& window, shell::Session& session, const Captions& captions);

}  // namespace windowcaptions
}  // namespace nor::orders
