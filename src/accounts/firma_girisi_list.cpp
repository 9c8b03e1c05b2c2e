// The account card window's list tools: the quick search, locking every
// card, the balance refresh, the list's layout commands, the movement grid
// beside or under the list and the marks of the list's cells.

#include "firma_girisi.h"

#include "accountcardlist.h"
#include "accountcardservice.h"
#include "database.h"
#include "datagridgrouppanel.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "datasettabletools.h"
#include "dberror.h"
#include "messages.h"
#include "tabletools.h"
#include "transaction.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace nor::accounts {

namespace {

// Whether the list marks the cards' sides: only while the current card has one.
bool sidesMarked(const Dataset& cards)
{
    // The order of the tests matters: the value is read only from an open, non-empty dataset. A
    // DURUM of blanks alone is trimmed away and counts as no side.
    return cards.isOpen() && !cards.isEmpty() && !cards.value(QStringLiteral("DURUM")).toString().trimmed().isEmpty();
}

/// Paints the list's `DURUM` and `ODENMEMISEVRAKTUTARI` cells by the card's side and unpaid documents.
class CardListMarks : public QStyledItemDelegate {
public:
    // The delegate keeps a reference to the dataset, so the dataset must outlive it. The parent
    // given here owns the delegate.
    CardListMarks(Dataset& cards, QObject* parent) : QStyledItemDelegate(parent), m_cards(cards) {}

protected:
    // A DURUM cell's colour depends on its own value and on the current card's DURUM, so a cell
    // can change colour although its own row did not. That is why buildListTools repaints the
    // whole viewport when the marking turns on or off.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The column is recognised by the field name in its header data, not by its position or
        // caption, so the marks follow the field wherever the column stands. Upper-casing makes
        // the comparison ignore the case of the name.
        const QString field =
            index.model()->headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString().toUpper();
        const QVariant value = index.data(DatasetModel::ValueRole);
        AccountCardList::Mark mark = AccountCardList::Mark::None;
        if (field == QLatin1String("DURUM")) {
            const QString current =
                m_cards.isOpen() && !m_cards.isEmpty() ? m_cards.value(QStringLiteral("DURUM")).toString() : QString();
            mark = AccountCardList::durumMark(value.toString(), current);
        } else if (field == QLatin1String("ODENMEMISEVRAKTUTARI")) {
            mark = AccountCardList::unpaidMark(value.toDouble());
        }
        // The base class has already filled the option, so None leaves its background as it was.
        // Settled takes its colour from the palette, while the other marks use fixed colours.
        switch (mark) {
            case AccountCardList::Mark::Debtor:
                option->backgroundBrush = QColor(0xfb, 0xb3, 0xbd);
                break;
            case AccountCardList::Mark::Creditor:
                option->backgroundBrush = QColor(0xcd, 0xd0, 0xeb);
                break;
            case AccountCardList::Mark::Settled:
                option->backgroundBrush = option->palette.light();
                break;
            case AccountCardList::Mark::Unpaid:
                option->backgroundBrush = QColor(0xd7, 0xe4, 0xf2);
                break;
            case AccountCardList::Mark::None:
                break;
        }
    }

private:
    Dataset& m_cards;
};

}  // namespace

void Tfrm_firma_girisi::buildListTools()
{
    grid->setItemDelegate(new CardListMarks(dataset(), grid));
    // The current card's side decides whether the sides are marked: the whole
    // list is repainted when that changes, not at every move (a move repaints
    // the rows it changes).
    auto followMarks = [this, marked = std::make_shared<bool>(false)] {
        // The flag sits behind a shared pointer because the lambda is copied into three
        // connections, and all copies must see the same last state. With a flag per copy, one
        // signal could turn the marks on and another would still believe them off. It starts
        // false, so the first card with a side causes a repaint.
        if (sidesMarked(dataset()) == *marked) return;
        *marked = !*marked;
        grid->viewport()->update();
    };
    connect(&dataset(), &Dataset::currentRowChanged, grid->viewport(), followMarks);
    connect(&dataset(), &Dataset::rowChanged, grid->viewport(), [this, followMarks](int row) {
        // Only a change in the current row can alter the answer of sidesMarked; changes in other
        // rows are left out here.
        if (row == dataset().currentRow()) followMarks();
    });
    connect(&dataset(), &Dataset::reset, grid->viewport(), followMarks);
    connect(grid, &QTableView::doubleClicked, this, [this] { btn_carihareketClick(); });

    edt_ara->setEnabled(true);
    edt_ara->setToolTip(QStringLiteral("Hızlı Arama Yap"));
    edt_ara->setPlaceholderText(QStringLiteral("HIZLI ARAMA"));
    // Each change of the text runs the search again, so the list follows the typing without an
    // Enter key.
    connect(edt_ara, &QLineEdit::textChanged, this, [this](const QString& text) { edt_araChange(text); });

    pm_kartlar->addSeparator();
    abloAyarlarnAc1 = pm_kartlar->addAction(QStringLiteral("Tablo Ayarlarını Ac"));
    connect(abloAyarlarnAc1, &QAction::triggered, this, [this] { abloAyarlarnAc1Click(); });
    QAction* saveLayout = pm_kartlar->addAction(QStringLiteral("Tablo Ayarlarını Kaydet"));
    connect(saveLayout, &QAction::triggered, this, [this] { saveGridLayout(); });
    abloyuBilgiGiriineA1 = pm_kartlar->addAction(QStringLiteral("Tabloyu Bilgi Girişine Aç"));
    connect(abloyuBilgiGiriineA1, &QAction::triggered, this, [this] { abloyuBilgiGiriineA1Click(); });
    QAction* exportList = pm_kartlar->addAction(QStringLiteral("Tablo Bilgilerini Dışarıya Ver"));
    connect(exportList, &QAction::triggered, this, [this] {
        // The frame's action is looked up by object name at the moment of the click, so it may be
        // created after this menu. If none is found, the entry does nothing.
        if (auto* frameExport = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1")))
            frameExport->trigger();
    });
    CariListeyiKapat1 = pm_kartlar->addAction(QStringLiteral("Cari Listeyi Kapat"));
    connect(CariListeyiKapat1, &QAction::triggered, this, [this] { CariListeyiKapat1Click(); });
    amEkranCariListe1 = pm_kartlar->addAction(QStringLiteral("Tam Ekran Cari Liste"));
    connect(amEkranCariListe1, &QAction::triggered, this, [this] { amEkranCariListe1Click(); });

    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    // The handler is connected to toggled, so it also runs when code changes the box.
    // BitBtn13Click and BitBtn14Click depend on this.
    connect(CheckBox10, &QCheckBox::toggled, this, [this] { CheckBox5Exit(); });
}

void Tfrm_firma_girisi::edt_araChange(const QString& text)
{
    const ListStatement list = AccountCardList::quickSearch(context(), text);
    Dataset& ds = dataset();
    try {
        // The dataset is closed before its statement is exchanged, and the old parameters are
        // cleared so that none of an earlier search remains. The columns are applied and the card
        // refreshed only after a successful open.
        ds.close();
        ds.setSql(list.sql);
        ds.clearParams();
        ds.setParams(list.params);
        ds.open();
        applyGridColumns();
        cardChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    // With no match, or after a failed open, the focus goes back to the search box so the user can
    // correct the text.
    if (!ds.isOpen() || ds.isEmpty()) edt_ara->setFocus();
}

void Tfrm_firma_girisi::mCariKartlarKilitle1Click()
{
    try {
        Transaction& tr = session().db.defaultTransaction();
        tr.ensureActive();
        AccountCardList::lockAll(session().db, tr, session().ctx.aktifsirketkodu);
    } catch (const DbError& e) {
        messages().error(e.message());
        return;
    }
    // Reached only when the locking raised no error. Passing the current key lets the reload
    // return to the card the user was on.
    reloadList(currentKey());
    messages().information(QStringLiteral("Tüm Cariler Kilitlendi."));
}

void Tfrm_firma_girisi::BitBtn12Click()
{
    try {
        // Pending writes are committed before the list is read again. If the commit fails, the
        // error is shown and the list stays as it is.
        session().db.defaultTransaction().commitWrites();
    } catch (const DbError& e) {
        messages().error(e.message());
        return;
    }
    reloadList(currentKey());
}

void Tfrm_firma_girisi::abloAyarlarnAc1Click()
{
    // The card list names its columns "sutun" in the group band's hint.
    if (DatasetTableTools* tools = shell::openListTools(*this); tools && tools->groupBand)
        tools->groupBand->setHint(cardtext::kGroupBandHint);
}

void Tfrm_firma_girisi::abloyuBilgiGiriineA1Click()
{
    DatasetModel* model = shell::datasetModelOf(grid);
    if (!model) return;
    // An entry grid: the grid's groups and filters end and its group band goes.
    if (DatasetTableTools* tools = shell::listToolsOf(grid)) tools->endGroupsAndFilters();
    // The model passes each typed value to listValueTyped, whose result tells it whether the value
    // was taken. Only the service's entry columns are opened.
    model->setEditableFields(
        AccountCardService::listEntryColumns(),
        [this](int row, const QString& field, const QVariant& value) { return listValueTyped(row, field, value); });
    grid->setEnabled(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is not among the triggers, so it keeps opening the movements as connected in
    // buildListTools.
    grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::SelectedClicked);
}

bool Tfrm_firma_girisi::listValueTyped(int row, const QString& field, const QVariant& value)
{
    Dataset& ds = dataset();
    // The key comes from the row that was typed in, which need not be the current one.
    const qint64 key = ds.value(row, ds.fieldIndex(col::kFirmaKodu)).toLongLong();
    Database& db = session().db;
    Transaction& tr = db.defaultTransaction();
    const shell::RecordOutcome outcome = AccountCardService(db, tr, context()).saveListValue(key, field, value);
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return false;
    }
    // The row shows what is stored now, the user and the day of the change included.
    try {
        if (const std::optional<AccountCard> stored = loadAccountCard(db, tr, session().ctx.aktifsirketkodu, key)) {
            // showStoredValues takes no row, so the typed row is made current first. If the card
            // is no longer found, the row is left alone.
            ds.setCurrentRow(row);
            ds.showStoredValues(stored->values);
        }
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    // The value is already saved here, so a failed re-read is reported but does not refuse the
    // entry.
    return true;
}

void Tfrm_firma_girisi::CariListeyiKapat1Click()
{
    PageControl1->hide();
}

void Tfrm_firma_girisi::amEkranCariListe1Click()
{
    // The state of panel decides for both parts, so they are always shown or hidden together.
    // Showing PageControl1 also brings back a list closed by CariListeyiKapat1Click.
    const bool cardsShown = !panel->isHidden();
    panel->setVisible(!cardsShown);
    GroupBox33->setVisible(!cardsShown);
    PageControl1->show();
}

void Tfrm_firma_girisi::BitBtn13Click()
{
    // Checking the box runs CheckBox5Exit at once, which calls this method again if the grid is
    // hidden. In that inner call the box is already checked, so no further signal comes and the
    // recursion ends.
    CheckBox10->setChecked(true);
    cxGrid2()->show();
    m_listSplitter->setOrientation(Qt::Horizontal);
    const int total = m_listSplitter->width();
    // The movements get 560 pixels and the list the rest: a width of 1400 gives 840 and 560. Below
    // 560 the list's share is held at 0 instead of going negative.
    m_listSplitter->setSizes({std::max(total - 560, 0), 560});
    loadMovements();
}

void Tfrm_firma_girisi::BitBtn14Click()
{
    // The grid must be shown before the box is checked. Otherwise CheckBox5Exit would find it
    // hidden and call BitBtn13Click, which lays the grid beside the list.
    cxGrid2()->show();
    CheckBox10->setChecked(true);
    m_listSplitter->setOrientation(Qt::Vertical);
    const int total = m_listSplitter->height();
    m_listSplitter->setSizes({std::max(total - 150, 0), 150});
    // Hidden here as well because a box that was already checked sends no toggled signal, and
    // CheckBox5Exit then does not run.
    statusBar->hide();
    loadMovements();
}

void Tfrm_firma_girisi::CheckBox5Exit()
{
    if (CheckBox10->isChecked()) {
        statusBar->hide();
        if (cxGrid2()->isHidden()) BitBtn13Click();
    } else {
        // The pointer is tested because the box can be cleared while no grid is there.
        if (m_besideGrid) m_besideGrid->hide();
        statusBar->show();
    }
    // The list's group band makes room for the movements beside it.
    if (DatasetTableTools* tools = shell::listToolsOf(grid)) tools->setGroupBandVisible(!CheckBox10->isChecked());
}

}  // namespace nor::accounts
