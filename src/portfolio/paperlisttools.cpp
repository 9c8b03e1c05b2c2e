/*
 * Wraps a paper window's grid in a search row, adds menu entries and colours cells, then answers
 * the signals of those controls. The constructor needs the window's layout, grid and menus to
 * exist, because it moves the grid into a new holder widget and extends the menus. After that,
 * each edit in the search box replaces the window's list, and the grid's delegate asks the static
 * colour rule about each cell. Rows, session, parameters and messages are read through the window
 * reference at the moment of use, so no copy has to be kept in step.
 */
#include "paperlisttools.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "paperlists.h"
#include "paperstore.h"
#include "paperwindow.h"
#include "portfoliowords.h"
#include "tabletools.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::portfolio {
namespace {

// Fixed RGB values, so these backgrounds do not follow the desktop theme.
const QColor kMoneyGreen(192, 220, 192);
const QColor kInactiveCaptionText(0x43, 0x4E, 0x54);
const QColor kTooltip(0xFF, 0xFF, 0xE1);
const QColor kSilver(192, 192, 192);
const QColor kMediumGrey(160, 160, 164);
const QColor kLightPink(253, 228, 225);

}  // namespace

// Works only on its arguments, today's date included, so equal input gives an equal colour. A cell
// that matches no rule comes back with neither colour set.
CellColours PaperListTools::colours(const QString& field, const QVariant& value, const QString& odemedurumu,
                                    const QDate& today, bool note)
{
    CellColours c;
    if (field == QLatin1String("ODEMEDURUMU")) {
        // Trimmed so that a state padded with blanks still equals its constant; a state outside
        // the branches below stays uncoloured.
        const QString state = value.toString().trimmed();
        if (state == words::kPortfoy) {
            c.background = kMoneyGreen;
        } else if (state == words::kTahsil || state == words::kBankaTah) {
            c.background = kInactiveCaptionText;
            c.foreground = Qt::white;
        } else if (state == words::kCiro) {
            c.background = kTooltip;
        } else if (state == words::kBanka) {
            c.background = kSilver;
        } else if (state == words::kBankaIade || state == words::kProtesto || state == words::kIade ||
                   state == words::kAvukat) {
            c.background = Qt::red;
        }
    } else if (field == QLatin1String("TARIHI")) {
        // A due date stored with a time of day is left as it is.
        const QDateTime at = value.toDateTime();
        // With today at 10 March, a value of 10 March 00:00 turns red, while 10 March 14:30 is
        // neither equal nor earlier and stays plain. 9 March is earlier and turns pink, but only
        // with the note rules on and the row's state equal to kPortfoy.
        const QDateTime midnight(today, QTime(0, 0));
        if (at.isValid() && at == midnight)
            c.background = Qt::red;
        else if (note && at.isValid() && at < midnight && odemedurumu.trimmed() == words::kPortfoy)
            c.background = kLightPink;
    } else if (note && field == QLatin1String("TUTAR")) {
        // A null or non-numeric amount converts to 0.0 and so stays uncoloured.
        if (value.toDouble() > 0.0) c.background = kMediumGrey;
    }
    // A coloured background gets black text unless a rule has set its own, as the dark one does
    // with white; otherwise a theme with light text could be unreadable on it.
    if (c.background.isValid() && !c.foreground.isValid()) c.foreground = Qt::black;
    return c;
}

QString PaperListTools::emptyText(PaperType type)
{
    return type == PaperType::Cheque ? message::kNoCheques : message::kNoNotes;
}

// The window is the QObject parent and the controls end up in its widget tree, so Qt deletes them
// all and nothing here is freed by hand.
PaperListTools::PaperListTools(PaperWindow& window) : QObject(&window), m_window(window)
{
    const bool cheque = window.type() == PaperType::Cheque;
    // The search row above the list.
    auto* holder = new QWidget(&window);
    auto* column = new QVBoxLayout(holder);
    // The holder takes the grid's place in the outer layout, so margins of its own would indent
    // the grid.
    column->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    edt_ara = new QLineEdit(holder);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    edt_ara->setPlaceholderText(QStringLiteral("HIZLI ARAMA"));
    edt_ara->setToolTip(QStringLiteral("Hızlı Arama Yap"));
    btn_bul = new QPushButton(QStringLiteral("Ara"), holder);
    btn_bul->setObjectName(QStringLiteral("btn_bul"));
    btn_bul->setToolTip(cheque ? QStringLiteral("Çek Arama Ctrl+F") : QStringLiteral("Senet Arama Ctrl+F"));
    searchRow->addWidget(edt_ara, 1);
    searchRow->addWidget(btn_bul);
    column->addLayout(searchRow);
    // The swap has to come before the grid is reparented: replaceWidget searches the layout for
    // the grid, and a widget given a new parent leaves its old layout.
    if (auto* main = qobject_cast<QBoxLayout*>(window.layout())) main->replaceWidget(window.grid, holder);
    window.grid->setParent(holder);
    column->addWidget(window.grid, 1);
    // textEdited fires for the user's edits only, so setting the text from code starts no search.
    connect(edt_ara, &QLineEdit::textEdited, this, &PaperListTools::typeAhead);
    connect(btn_bul, &QPushButton::clicked, this, [this] { m_window.searchClick(); });

    // The menu "TABLO".
    TABLO1 = window.menuBar->addMenu(QStringLiteral("TABLO"));
    TABLO1->setObjectName(QStringLiteral("TABLO1"));
    TABLO1->addAction(QStringLiteral("Tablo Özelliğini Ac"), this, [this] { shell::openListTools(m_window); })
        ->setObjectName(QStringLiteral("TabloOzelliginiAc1"));
    TABLO1->addAction(QStringLiteral("Tablo Ayarlarını Yükle"), this, [this] { m_window.restoreGridLayout(true); })
        ->setObjectName(QStringLiteral("TabloAyarlariniYukle1"));
    // The new entry triggers the window's existing export action, so both menu items run the same
    // code. If the window has no such action, the entry is left out.
    if (auto* exportAction = window.findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1")))
        TABLO1->addAction(exportAction->text(), exportAction, &QAction::trigger)
            ->setObjectName(QStringLiteral("TabloBilgileriniDisariyaVer2"));
    window.Islemler1
        ->addAction(
            cheque ? QStringLiteral("Tüm Çek Kayıtlarını Kilitle") : QStringLiteral("Tüm Senet Kayıtlarını Kilitle"),
            this, [this] { lockAllClick(); })
        ->setObjectName(QStringLiteral("TumKayitlariKilitle1"));

    // Each cell by its own row's values.
    const bool note = !cheque;
    auto* delegate = new DataGridDelegate(
        [this, note](const QModelIndex& index) {
            const Dataset& ds = m_window.dataset();
            // View columns are used as dataset field positions, so a column past the last field
            // must stop here before fieldInfo is asked for it.
            if (!index.isValid() || index.column() >= ds.fieldCount()) return CellColours{};
            // Looked up at each call, not kept. In a list without this field the index is negative
            // and the overdue rule sees an empty state.
            const int state = ds.fieldIndex(QStringLiteral("ODEMEDURUMU"));
            const QString odemedurumu =
                state < 0 ? QString() : index.sibling(index.row(), state).data(Qt::EditRole).toString();
            // The date is read for each cell, so a list left open past midnight takes the new day
            // at its next repaint.
            return colours(ds.fieldInfo(index.column()).name, index.data(Qt::EditRole), odemedurumu,
                           QDate::currentDate(), note);
        },
        window.grid);
    window.grid->setItemDelegate(delegate);
}

void PaperListTools::typeAhead(const QString& text)
{
    // Only the note window takes its search column from parameter 9; the cheque window passes an
    // empty name, for which quickSearch falls back to the entry title.
    const QString column = m_window.type() == PaperType::Note ? m_window.parameter(9).trimmed() : QString();
    PaperListScope scope{m_window.context().company,
                         m_window.ownRecordsOnly() ? m_window.session().ctx.kullanici : QString(),
                         QDate::currentDate()};
    // Runs a new statement at every keystroke, with no delay in between.
    m_window.openList(PaperLists::quickSearch(m_window.type(), scope, column, text));
    if (m_window.dataset().rowCount() == 0) edt_ara->setFocus();
}

// Returns false only after a DbError, which is shown to the user and leaves the list as it was;
// other exceptions pass through to the caller.
bool PaperListTools::lockAllClick()
{
    Database& db = m_window.session().db;
    try {
        (void)PaperStore(db, db.defaultTransaction(), m_window.type()).lockAll(m_window.context().company);
    } catch (const DbError& e) {
        m_window.messages().error(e.message());
        return false;
    }
    // The key is read before the reload starts, so the list can return to the paper that was
    // current.
    m_window.reloadList(m_window.currentKey());
    m_window.messages().information(QStringLiteral("Tüm Kayıtlar Kilitlendi."));
    return true;
}

}  // namespace nor::portfolio
