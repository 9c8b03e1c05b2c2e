/*
 * Shows the cheques or notes of one category in a dialog with its own row set. The three boxes on
 * top feed refresh(), which has PaperLists::quick make the statement, opens it in m_rows and
 * fetches it whole; the grid reads that same dataset. In the due category the grid's context menu
 * leads to collectClick(), which hands the current key to the callback set by the opener and then
 * lists again.
 */
#include "paperquickview.h"

#include "columnchoices.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::portfolio {

namespace {
/// The category whose rows may be collected from the list.
constexpr int kDueCategory = 11;
}  // namespace

PaperQuickView::PaperQuickView(shell::Session& session, Messages& messages, PaperType type, PaperListScope scope,
                               QString account, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_type(type),
      m_scope(std::move(scope)),
      m_account(std::move(account)),
      m_rows(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    const bool cheque = type == PaperType::Cheque;
    setObjectName(QStringLiteral("frm_hizlibakis"));
    setWindowTitle(cheque ? QStringLiteral("ÇEKLERE HIZLI BAKIŞ") : QStringLiteral("SENETLERE HIZLI BAKIŞ"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems(PaperLists::quickCategories(type));
    // No category is chosen at first: refresh() answers false on index -1, so no statement runs
    // until the user picks one.
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setPlaceholderText(windowTitle());
    cmb_parabirimi = new QComboBox(this);
    cmb_parabirimi->setObjectName(QStringLiteral("cmb_parabirimi"));
    cmb_parabirimi->addItems({QString(), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    cmb_parabirimi->setCurrentText(QStringLiteral("TL"));
    cmb_index = new QComboBox(this);
    cmb_index->setObjectName(QStringLiteral("cmb_index"));
    addColumnChoices(cmb_index, PaperLists::indexColumns(type));
    // With index -1 refresh() passes an empty column name instead of asking chosenColumn().
    cmb_index->setCurrentIndex(-1);
    cmb_index->setPlaceholderText(QStringLiteral("İndex Secin"));
    top->addWidget(ComboBox3, 2);
    top->addWidget(new QLabel(QStringLiteral("Para Birimi"), this));
    top->addWidget(cmb_parabirimi);
    top->addWidget(cmb_index);
    outer->addLayout(top);
    m_grid = new DataGrid(this);
    m_grid->setMessages(&messages);
    m_grid->setDataset(m_rows.get());
    outer->addWidget(m_grid, 1);
    // The due papers' list offers their collection.
    auto* popup = new QMenu(this);
    QAction* collectItem =
        popup->addAction(cheque ? QStringLiteral("Çeki Tahsil Et") : QStringLiteral("Senedi Tahsil Et"), this,
                         [this] { collectClick(); });
    collectItem->setObjectName(QStringLiteral("TahsilEt1"));
    QTableView* view = m_grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, popup, view](const QPoint& at) {
        if (ComboBox3->currentIndex() == kDueCategory) popup->exec(view->viewport()->mapToGlobal(at));
    });
    // Connected after the boxes are filled and preset, so setting up TL and the -1 indexes calls
    // no refresh().
    for (QComboBox* box : {ComboBox3, cmb_parabirimi, cmb_index})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    resize(900, 500);
}

PaperQuickView::~PaperQuickView()
{
    // m_rows is a member and goes before the child widgets, which QWidget deletes later; without
    // this the grid would still hold a freed dataset.
    m_grid->setDataset(nullptr);
}

bool PaperQuickView::refresh()
{
    if (ComboBox3->currentIndex() < 0) return false;
    try {
        PaperLists::quick(m_type, ComboBox3->currentIndex(), m_scope, m_account, cmb_parabirimi->currentText(),
                          cmb_index->currentIndex() < 0 ? QString() : chosenColumn(cmb_index))
            .openIn(*m_rows);
        m_rows->fetchAll();
        return true;
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

bool PaperQuickView::collectClick()
{
    // The category is checked again because this method is public and can be called without the
    // menu; an empty list or an unset callback also ends in false.
    if (ComboBox3->currentIndex() != kDueCategory || m_rows->isEmpty() || !collect) return false;
    const bool done = collect(m_rows->value(QStringLiteral("KAYITNO")).toLongLong());
    // Lists again whatever the callback answered, since the paper may have left the category.
    refresh();
    return done;
}

}  // namespace nor::portfolio
