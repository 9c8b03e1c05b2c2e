#pragma once

#include "attachmentsservice.h"
#include "distinctvaluequery.h"
#include "logincontext.h"
#include "sharedcommand.h"
#include "tablerecords.h"
#include "windowrequest.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {

class ReportOutputs;

/// What a frame hands the builder of its shared commands: where they go and
/// how the window does what only it knows. An unset step leaves its commands
/// doing nothing beyond their checks.
struct SharedCommandHost {
    QWidget* window = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* defaultMenu = nullptr;   ///< where an item goes when its declaration names no menu
    QWidget* defaultBar = nullptr;  ///< where the navigator and the quick menu go when no bar is named
    /// The right check of the window: true when granted, otherwise it says why.
    std::function<bool(Right right, const QString& note)> require;
    /// Opens another window through the program's opener (its gate runs there).
    std::function<bool(const WindowRequest& request)> open;
    /// Keeps a command that opens `windowClass` live exactly while that window is registered.
    std::function<void(QObject* command, const QString& windowClass)> link;
    /// The navigator: 0 first, 1 previous, 2 next, 3 last, in `list` (empty: the window's own).
    std::function<void(int where, const QString& list)> move;
    /// Before a value picker shows: whether the window takes a value now; unset: it does.
    std::function<bool()> mayPickValue;
    /// Before a picked value goes into a box: the record is open for it (opened if it may be).
    std::function<bool()> openForValue;
    /// The record whose files "Dosya Yönetimi" shows; none while there is none.
    std::function<std::optional<AttachmentTarget>()> attachments;
    /// The rows "Rapor" and the prints go over; none while there are none.
    std::function<std::optional<columns::ListStatement>()> rows;
    /// "Tablo Özelliklerini Ac" on `list` (empty: the window's own).
    std::function<void(const QString& list)> tableTools;
    /// The "Hızlı Menu" box: opens the module of a key.
    std::function<void(const QString& key)> quickMenu;
    /// The report outputs the window already keeps; null: the builder keeps its own.
    ReportOutputs* outputs = nullptr;
};

/// @brief Builds the shared commands a window's definition declares
/// (SharedCommand): each one's menu item, button or box with its caption,
/// key and object name, its right check and its behaviour, the same in every
/// window. Every built control carries the property "sharedCommand" (its
/// index among the declarations); `ran(index)` tells that a command passed its
/// checks and did its work, which the program's wiring test follows.
class SharedCommands : public QObject {
    Q_OBJECT
public:
    SharedCommands(Session& session, Messages& messages, SharedCommandHost host, QList<SharedCommand> declared);
    ~SharedCommands() override;

    /// Builds the declared commands not built yet; once (the first show calls it).
    void build();
    /// Builds the declared commands of one kind now (a frame that keeps their
    /// place in its menus; a window that has made the boxes of a tab opened late).
    void build(SharedKind kind);
    [[nodiscard]] bool isBuilt() const { return m_built; }

    [[nodiscard]] const QList<SharedCommand>& declared() const { return m_declared; }
    /// The controls built for a declaration (actions, buttons, boxes).
    [[nodiscard]] QList<QObject*> controlsOf(int index) const { return m_controls.value(index); }
    /// The report outputs the commands print through.
    [[nodiscard]] ReportOutputs& outputs();
    /// The report outputs the window keeps (its chooser, its layouts' names), made after its frame.
    void setOutputs(ReportOutputs* outputs) { m_host.outputs = outputs; }

    /// The distinct-value picker over a request (table, column, filters),
    /// its search box starting with `search`: the value, none when
    /// cancelled. The program's picker unless a test puts its own.
    std::function<std::optional<QString>(const DistinctValueRequest& request, const QString& search)> pickDistinctValue;
    /// Hands a pick-list file to the desktop; the desktop's program unless a test puts its own.
    std::function<bool(const QString& path)> openDocument;

    /// Enables or disables the built controls of a kind (the navigator while a record is entered);
    /// a navigator over a named list (a line grid) stays usable.
    void enable(SharedKind kind, bool on);
    /// Leaves out the declarations of a kind not built yet (a window that
    /// still builds that command itself).
    void forgo(SharedKind kind);

    /// The commands, as their controls run them (by declaration): true when
    /// the command did its work (a window opened, a report shown).
    bool run(int index);
    /// A value picker's double-click: true when the picked value went into its box.
    bool pickValue(int index);

    /// The message for a "C.H" or "Firma Bilgisi Göster" without an account.
    static inline const QString kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

signals:
    void ran(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOne(int index);
    QAction* menuItem(int index, QMenu* menu, const QString& caption, const QKeySequence& key, const QString& name);
    QMenu* menuFor(const SharedCommand& c);
    QWidget* barFor(const SharedCommand& c);
    void placeOnBar(QWidget* bar, QWidget* control);
    [[nodiscard]] bool allowed(const SharedCommand& c);
    [[nodiscard]] QString textOf(const QString& control) const;
    void setTextOf(const QString& control, const QString& value);
    void mark(int index, QObject* control);

    Session& m_session;
    Messages& m_messages;
    SharedCommandHost m_host;
    QList<SharedCommand> m_declared;
    QHash<int, QList<QObject*>> m_controls;
    QHash<QObject*, int> m_pickers;  // box → its value picker's declaration
    QHash<QString, QMenu*> m_groups;
    std::unique_ptr<ReportOutputs> m_ownOutputs;
    bool m_built = false;
};

}  // namespace nor::shell
