/*
 * Gives the document windows their shared line commands, tool-bar parts and caption replacement as
 * free functions that hold no state of their own. A line command checks its preconditions, trims
 * the code it is given and hands a request to the window's opener, or a path to the caller's
 * callback. The grid helpers drive the table's own cell editing, and the tool-bar helpers wire
 * buttons to callbacks and check the right before writing parameters. Caption replacement matches
 * widgets by the text they currently show, so it must run while they still carry the captions in
 * the table.
 */
#include "documentwindowcommands.h"

#include "captionfiles.h"
#include "database.h"
#include "dberror.h"
#include "frameparameters.h"
#include "invoicelineprices.h"
#include "logincontext.h"
#include "menuparameters.h"
#include "messages.h"
#include "modulewindow.h"
#include "orderfollowups.h"
#include "quickmenu.h"
#include "requests/invoicerequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "rights.h"
#include "stockpictures.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace nor::orders::linecommands {
namespace {

// The document test comes first, so without a document the command ends silently; the warning
// appears only when a document is there and the right is missing.
bool allowed(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument)
{
    if (!hasDocument) return false;
    if (rights.has(shell::Right::OZELYETKI1)) return true;
    window.messages().warning(shell::refusal::kNotAuthorised);
    return false;
}

}  // namespace

bool allPrices(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument, const QString& stock)
{
    if (!allowed(window, rights, hasDocument)) return false;
    // A blank stock is not refused here: it travels on as an empty code, unlike in `stockNotes`,
    // which stops on it.
    return window.openWindow(invoicing::AllPricesRequest{stock.trimmed()});
}

bool salesTerms(shell::ModuleWindow& window, const shell::Rights& rights, bool hasDocument, const QString& brand)
{
    if (!allowed(window, rights, hasDocument)) return false;
    return window.openWindow(stock::SalesTermsRequest{brand.trimmed()});
}

bool stockNotes(shell::ModuleWindow& window, const QString& stock)
{
    if (stock.trimmed().isEmpty()) return false;
    // Filled inside the lambda below and still unset after a successful lookup that finds no card,
    // which keeps "no card" (silent) apart from a database error.
    std::optional<stock::RecordValues> card;
    shell::Session& session = window.session();
    if (!runReportingErrors(window.messages(), [&] {
            Database& db = session.db;
            card = invoicing::InvoiceLinePrices(db, db.defaultTransaction(), session.ctx.aktifsirketkodu)
                       .stockCard(stock.trimmed());
        }))
        return false;
    if (!card) return false;
    return window.openWindow(shell::NotesWindowRequest{shell::NotesTarget{card->key, QStringLiteral("Stok"), {}, {}}});
}

bool stockPicture(const QString& programFolder, const QString& stock,
                  const std::function<bool(const QString& path)>& openDocument)
{
    // An empty `std::function` would throw when called, so it is tested before any path is worked
    // out.
    if (!openDocument) return false;
    const stock::StockPictures pictures(programFolder);
    return openDocument(
        pictures.shown(stock.trimmed().isEmpty() ? QString() : pictures.productPicture(stock.trimmed())));
}

// The copy triggers the command instead of repeating its work, so both run the same handlers. The
// enabled state is copied once and then followed by signal; the caption is not followed.
QAction* alias(QAction& command, const QString& caption, QMenu& menu)
{
    QAction* copy = menu.addAction(caption);
    copy->setEnabled(command.isEnabled());
    QObject::connect(copy, &QAction::triggered, &command, &QAction::trigger);
    QObject::connect(&command, &QAction::enabledChanged, copy, &QAction::setEnabled);
    return copy;
}

void newLine(QTableWidget& grid, int column)
{
    const int last = grid.rowCount() - 1;
    // An empty grid gives -1 here, so there is no row to move to.
    if (last < 0) return;
    grid.setCurrentCell(last, column);
    grid.setFocus();
    // A cell without an item, or with a read-only one, becomes current but opens no editor.
    if (QTableWidgetItem* cell = grid.item(last, column); cell && (cell->flags() & Qt::ItemIsEditable))
        grid.editItem(cell);
}

void endCellEntry(QTableWidget& grid, bool take)
{
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    QAbstractItemDelegate* delegate = grid.itemDelegate();
    if (!editor || !delegate) return;
    // The commit must precede the close, because closing discards the editor and the typed value
    // with it.
    if (take) emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, take ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

}  // namespace nor::orders::linecommands

namespace nor::orders::toolbar {

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    // In a dialog, Enter would otherwise press an auto-default button.
    b->setAutoDefault(false);
    return b;
}

// `owner` is the connections' context, so they end with it. Each command is copied into its
// connection, so the caller's struct need not outlive the call; a pair lacking its button or its
// command is skipped.
void connectRecordButtons(QObject* owner, const RecordButtons& b, const RecordCommands& c)
{
    for (const auto& [button, command] :
         {std::pair{b.yeni, c.yeni}, std::pair{b.kaydet, c.kaydet}, std::pair{b.degistir, c.degistir},
          std::pair{b.iptal, c.iptal}, std::pair{b.sil, c.sil}})
        if (button && command) QObject::connect(button, &QPushButton::clicked, owner, command);
}

QComboBox* quickMenuBox(shell::ModuleWindow& window, QWidget* bar)
{
    return window.addQuickMenuBox(bar);
}

bool seedParameters(shell::ModuleWindow& window, const shell::Rights& rights, const QString& windowKey,
                    const QList<shell::ParameterDef>& definitions)
{
    if (!rights.has(shell::Right::TAMYETKI)) {
        window.messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return runReportingErrors(window.messages(), [&] {
        Database& db = window.session().db;
        shell::WindowParameters(db, db.defaultTransaction()).seed(windowKey, definitions, window.messages());
    });
}

}  // namespace nor::orders::toolbar

namespace nor::orders::windowcaptions {
namespace {

/// The language's main-menu caption file.
QString menuFileFor(const QString& folder)
{
    // Any folder other than "EN" and "FR" falls to the last name; `apply` has already returned for
    // an empty one.
    return folder == QStringLiteral("EN")   ? QStringLiteral("topmenu.txt")
           : folder == QStringLiteral("FR") ? QStringLiteral("menuhaut.txt")
                                            : QStringLiteral("toptmenu.txt");
}

}  // namespace

bool apply(QWidget& window, shell::Session& session, const Captions& captions)
{
    const shell::LoginContext& ctx = session.ctx;
    const QString folder = shell::CaptionFiles::folderFor(ctx.dil);
    if (folder.isEmpty()) return false;
    try {
        Database& db = session.db;
        if (!shell::MenuParameters::load(db, db.defaultTransaction()).otherLanguage()) return false;
    } catch (const DbError&) {
        // A failed read of the setting shows no message and leaves the captions as they are.
        return false;
    }
    const QStringList lines =
        shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, captions.windowFile));
    if (!lines.isEmpty()) {
        // Each line replaces the caption the window shows for its position; lines beyond the table are left.
        QHash<QString, QString> replaced;
        for (int i = 0; i < lines.size() && i < captions.turkish.size(); ++i)
            if (!captions.turkish[i].isEmpty() && !replaced.contains(captions.turkish[i]))
                replaced.insert(captions.turkish[i], lines[i]);
        // Each widget is looked up once by its whole text, so replacements do not chain: with A to
        // B and B to C in the table, a label showing A ends as B.
        for (QLabel* l : window.findChildren<QLabel*>())
            if (replaced.contains(l->text())) l->setText(replaced.value(l->text()));
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (replaced.contains(b->text())) b->setText(replaced.value(b->text()));
        for (const auto& [line, action] : captions.windowItems)
            if (action && line >= 0 && line < lines.size()) action->setText(lines.at(line));
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
            for (int t = 0; t < tabs->count(); ++t)
                if (replaced.contains(tabs->tabText(t))) tabs->setTabText(t, replaced.value(tabs->tabText(t)));
        // The title changes only when the window's file gave lines; the menu commands below are
        // named either way.
        window.setWindowTitle(captions.titleWord + QLatin1Char('\t') +
                              QString(folder == QStringLiteral("FR") ? 10 : 12, QLatin1Char(' ')) +
                              QStringLiteral("N O R E L S A") + QString(13, QLatin1Char(' ')) +
                              QStringLiteral("COMPANY : ") + ctx.aktifsirketkodu);
    }
    const QStringList menu =
        shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, menuFileFor(folder)));
    for (const auto& [line, action] : captions.menuItems)
        if (action && line >= 0 && line < menu.size()) action->setText(menu.at(line));
    // True means the other language is in force, even if neither file supplied a line.
    return true;
}

}  // namespace nor::orders::windowcaptions
