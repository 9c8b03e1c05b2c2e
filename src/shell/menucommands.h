#pragma once

#include "windowrequest.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor::shell {

/// How a command asks the rights table before it opens its window.
enum class GateKind {
    None,            ///< no rights row is read (about box, calculator, the user's own password)
    Standard,        ///< the user's row for the key in the current company; FORMGIRISI "E" opens
    EmptyAllowed,    ///< as Standard, but an empty FORMGIRISI counts as "E" (reminders)
    EitherPersonel,  ///< rows of "ekbilgi" or "personel" in the current company; a row and no "H"
};

/// The last-document step of the invoice, delivery-note and order openers.
enum class DocumentKind { None, Invoice, DeliveryNote, Order };

/// What a menu entry does.
enum class EntryKind {
    Window,    ///< opens a module window through the rights gate
    Action,    ///< a command of the main menu itself (company switch, close, backup, …)
    NotBuilt,  ///< belongs to a window or tool not built yet: shown, disabled
    WebPage,   ///< opens the address configured under the entry's setting key
    Caption,   ///< a disabled caption line
};

enum class EntryFlag {
    Hidden = 0x1,            ///< in the menu, never shown
    DisabledByDesign = 0x2,  ///< shown, always disabled
    Contract = 0x4,          ///< shown only when main-menu parameter 18 is "1"
    Modeless = 0x8,          ///< the window does not block the menu
    NotInMenuBar = 0x10,     ///< reached only from a button
};
Q_DECLARE_FLAGS(EntryFlags, EntryFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(EntryFlags)

/// One entry of the main menu: where it sits, its shortcut, and what it runs.
struct MenuCommand {
    QString id;        ///< the menu path, "Diğer/Vade"; buttons run commands by it
    QString shortcut;  ///< key sequence text, empty for none
    EntryKind kind = EntryKind::Window;
    QString windowClass;  ///< registry key of the window ("Tfrm_kasa"); setting key for WebPage
    QString rightsKey;    ///< KULLANICILAR.MODULADI
    GateKind gate = GateKind::None;
    QString refusal;  ///< message of a closed gate
    DocumentKind document = DocumentKind::None;
    EntryFlags flags;
    WindowRequest input;  ///< what the command hands its window

    [[nodiscard]] QStringList path() const { return id.split(QLatin1Char('/')); }
    [[nodiscard]] QString caption() const { return path().constLast(); }
};

/// The main menu's entries in menu order, and the refusal texts of the gate.
class MenuCommands {
public:
    /// Every entry of the menu bar, in menu order, and the commands of the
    /// buttons that have no menu item of their own.
    static const QList<MenuCommand>& all();
    /// The entry with this id, or nullptr.
    static const MenuCommand* find(const QString& id);

    /// "Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:kasa)"
    [[nodiscard]] static QString refusalNamingKey(const QString& key);
    /// "Bu Ekrana Girmeye Yetkili Değilsiniz"
    [[nodiscard]] static QString plainRefusal();
};

}  // namespace nor::shell
