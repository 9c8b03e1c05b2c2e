#pragma once

#include "rightsflags.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor::shell {

/// The commands many windows share. A window's definition lists those it
/// offers; its frame builds each one's menu item, button or box, caption, key,
/// right check and behaviour (SharedCommands).
enum class SharedKind {
    Navigator,       ///< "İlk", "Geri", "İleri", "Son": moves in the window's list
    ValuePicker,     ///< a double-click on a box: the values a table's column already holds
    PickList,        ///< a box offers the lines of a pick-list file; the menu item edits the file
    FileManagement,  ///< "Dosya Yönetimi": the files of the record shown
    Reporting,       ///< "Raporlama": the report chooser
    Report,          ///< "Rapor": the chooser, then the chosen layout over the window's rows
    Print,           ///< a layout of "Yazdır" over the window's rows
    TableTools,      ///< "Tablo Özelliklerini Ac": the list's sorting, filter and groups over every row
    QuickMenu,       ///< the "Hızlı Menu" box
    EmptyText,       ///< the text a list shows while it has no rows
    AccountLedger,   ///< "C.H": the ledger of the account the window shows
    CompanyInfo,     ///< "Firma Bilgisi Göster": the summary of that account
    Close,           ///< "Kapat"
};

/// @brief One shared command a window offers, with what it needs. What is
/// left empty takes the frame's default (`sharedDefaults`): the caption, the
/// key, the right, the menu. Controls are named by their object names, so a
/// definition is written before its window builds them.
struct SharedCommand {
    SharedKind kind = SharedKind::Close;
    QString caption;                  ///< empty: the frame's
    std::optional<QKeySequence> key;  ///< none: the frame's; an empty sequence: no key
    /// The right the command asks; none: the frame's (kNoRight: none at all).
    std::optional<std::optional<Right>> right;
    QString rightNote;  ///< what the refusal adds (".(Yetki:EkVeriGir)")
    QString menu;       ///< caption of the menu bar's menu it goes into; empty: the frame's
    /// The submenu of that menu it goes into (the pick lists' "Çoktan Secmelileri
    /// Düzenle"); empty: the frame's, for the kinds that have one.
    QString group;
    /// The control whose layout takes the command's button(s) (a bar, a
    /// panel row); empty: a menu item only. The quick menu and the navigator
    /// always make controls (in the window's own bar when none is named).
    QString bar;
    QString name;  ///< object name of the built action or button; empty: the frame's
    QString hint;  ///< the button's tool tip

    /// The box it reads or fills: a value picker's and a pick list's box;
    /// the account code box of "C.H" and "Firma Bilgisi Göster".
    QString control;
    QString titleControl;  ///< "C.H": the box of the account's title; empty: none
    /// A value picker: the box the chosen value goes into; empty: `control` itself.
    QString target;
    QString table;   ///< a value picker's table, as the picker is given it
    QString column;  ///< … and its column
    /// A value picker: the box whose text the picker's list is narrowed to, in
    /// `filterColumn` (the district's province); empty: no such condition.
    QString filterControl;
    QString filterColumn;
    bool searchesOwnText = false;  ///< a value picker's search starts with its box's text
    bool containsOwnText = false;  ///< a value picker lists only values containing its box's text
    QString file;                  ///< a pick list's file; a print's layout
    QString list;                  ///< the list it works on (navigator, table tools); empty: the window's main list
    QString text;                  ///< the empty-list text
    /// The navigator's four captions (and hints); empty: "İlk", "Geri", "İleri", "Son".
    QStringList captions;
    /// "Raporlama": the chosen layout is printed over the window's rows as well.
    bool printsChosen = false;
    /// Shown where users look for it, with nothing behind it: built in its
    /// place, disabled, and running nothing.
    bool withoutAction = false;

    [[nodiscard]] SharedCommand withCaption(const QString& c) const
    {
        SharedCommand s = *this;
        s.caption = c;
        return s;
    }
    [[nodiscard]] SharedCommand withKey(const QKeySequence& k) const
    {
        SharedCommand s = *this;
        s.key = k;
        return s;
    }
    [[nodiscard]] SharedCommand withRight(std::optional<Right> r, const QString& note = {}) const
    {
        SharedCommand s = *this;
        s.right.emplace(r);
        s.rightNote = note;
        return s;
    }
    [[nodiscard]] SharedCommand inMenu(const QString& m) const
    {
        SharedCommand s = *this;
        s.menu = m;
        return s;
    }
    [[nodiscard]] SharedCommand onBar(const QString& b, const QString& buttonName = {}) const
    {
        SharedCommand s = *this;
        s.bar = b;
        if (!buttonName.isEmpty()) s.name = buttonName;
        return s;
    }
    [[nodiscard]] SharedCommand inGroup(const QString& g) const
    {
        SharedCommand s = *this;
        s.group = g;
        return s;
    }
    [[nodiscard]] SharedCommand inert() const
    {
        SharedCommand s = *this;
        s.withoutAction = true;
        return s;
    }
    [[nodiscard]] SharedCommand withHint(const QString& h) const
    {
        SharedCommand s = *this;
        s.hint = h;
        return s;
    }
    /// A value picker whose search starts with its box's text.
    [[nodiscard]] SharedCommand searchingOwnText() const
    {
        SharedCommand s = *this;
        s.searchesOwnText = true;
        return s;
    }
    /// A value picker listing only the values containing its box's text.
    [[nodiscard]] SharedCommand containingOwnText() const
    {
        SharedCommand s = *this;
        s.containsOwnText = true;
        return s;
    }
    /// A value picker listing only the values of rows whose `filterColumn`
    /// holds the text of `box` (nothing narrowed while that box is empty).
    [[nodiscard]] SharedCommand filteredBy(const QString& filterColumn, const QString& box) const
    {
        SharedCommand s = *this;
        s.filterColumn = filterColumn;
        s.filterControl = box;
        return s;
    }
    [[nodiscard]] SharedCommand named(const QString& n) const
    {
        SharedCommand s = *this;
        s.name = n;
        return s;
    }
};

/// A command that asks no right.
inline constexpr std::optional<Right> kNoRight = std::nullopt;

/// What a declared command takes where its declaration leaves it empty.
struct SharedDefaults {
    QString caption;
    QKeySequence key;
    std::optional<Right> right;
    QString name;   ///< object name of the action or button
    QString group;  ///< the submenu of the kinds that go into one
};
[[nodiscard]] SharedDefaults sharedDefaults(SharedKind kind);

/// The caption, key and right a declared command ends up with.
[[nodiscard]] QString captionOf(const SharedCommand& c);
[[nodiscard]] QKeySequence keyOf(const SharedCommand& c);
[[nodiscard]] std::optional<Right> rightOf(const SharedCommand& c);
[[nodiscard]] QString nameOf(const SharedCommand& c);
[[nodiscard]] QString groupOf(const SharedCommand& c);

/// The declarations, one builder each.
namespace shared {

inline SharedCommand of(SharedKind kind)
{
    SharedCommand c;
    c.kind = kind;
    return c;
}
/// "İlk", "Geri", "İleri", "Son" (or the window's own four `captions`) in
/// `bar`, moving in `list` (empty: the window's own list).
inline SharedCommand navigator(const QString& bar, const QString& list = {}, const QStringList& captions = {})
{
    SharedCommand c = of(SharedKind::Navigator);
    c.bar = bar;
    c.list = list;
    c.captions = captions;
    return c;
}
/// A double-click on `box`: the values of `table`'s `column`; the chosen one
/// goes into `target` (empty: the box itself).
inline SharedCommand valuePicker(const QString& box, const QString& table, const QString& column,
                                 const QString& target = {})
{
    SharedCommand c = of(SharedKind::ValuePicker);
    c.control = box;
    c.target = target;
    c.table = table;
    c.column = column;
    return c;
}
/// `box` offers the lines of `file`; the item `caption` (empty: the file's
/// name) of the pick-list menu edits the file.
inline SharedCommand pickList(const QString& box, const QString& file, const QString& caption = {})
{
    SharedCommand c = of(SharedKind::PickList);
    c.control = box;
    c.file = file;
    c.caption = caption;
    return c;
}
inline SharedCommand fileManagement()
{
    return of(SharedKind::FileManagement);
}
/// "Raporlama": the report chooser; with `printsChosen`, the chosen layout
/// is then printed over the window's rows.
inline SharedCommand reporting(bool printsChosen = false)
{
    SharedCommand c = of(SharedKind::Reporting);
    c.printsChosen = printsChosen;
    return c;
}
inline SharedCommand report()
{
    return of(SharedKind::Report);
}
/// An item of "Yazdır": `layout` over the window's rows.
inline SharedCommand print(const QString& caption, const QString& layout)
{
    SharedCommand c = of(SharedKind::Print);
    c.caption = caption;
    c.file = layout;
    return c;
}
inline SharedCommand tableTools(const QString& list = {})
{
    SharedCommand c = of(SharedKind::TableTools);
    c.list = list;
    return c;
}
/// The "Hızlı Menu" box in `bar` (empty: the window's own bar).
inline SharedCommand quickMenu(const QString& bar = {})
{
    SharedCommand c = of(SharedKind::QuickMenu);
    c.bar = bar;
    return c;
}
inline SharedCommand emptyText(const QString& text, const QString& list = {})
{
    SharedCommand c = of(SharedKind::EmptyText);
    c.text = text;
    c.list = list;
    return c;
}
/// "C.H" over the account code of `codeBox` (and its title in `titleBox`).
inline SharedCommand accountLedger(const QString& codeBox, const QString& titleBox = {})
{
    SharedCommand c = of(SharedKind::AccountLedger);
    c.control = codeBox;
    c.titleControl = titleBox;
    return c;
}
/// "Firma Bilgisi Göster" over the account code of `codeBox`.
inline SharedCommand companyInfo(const QString& codeBox)
{
    SharedCommand c = of(SharedKind::CompanyInfo);
    c.control = codeBox;
    return c;
}
inline SharedCommand close()
{
    return of(SharedKind::Close);
}

}  // namespace shared

}  // namespace nor::shell
