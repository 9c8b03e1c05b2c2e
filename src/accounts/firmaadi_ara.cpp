/*
 * Lets the user find and choose one current account, and hands its key back to the caller as text.
 * FirmaadiAraSorgu runs the statements and owns the dataset; its rows reach the grid through
 * DatasetModel, a sort proxy and the colour proxy, and two signal connections keep the grid's row
 * and the dataset's row in step. FormShow has to run first, as it loads the rights and opens the
 * first list; until then typed text is ignored. Each new list then goes through listChanged, which
 * refreshes the detail boxes and the totals. The dialog ends in done, which clears the caller's
 * inputs but leaves the dataset readable.
 */
#include "firmaadi_ara.h"

#include "carihareket_detay.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "rights.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace nor::accounts {

/// Colours of the `DURUM` and `CHESAPTURU` cells by their value.
class KartRenkModeli : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Answers only the two colour roles and passes the others on. The column is recognised by its
    // field name, not its position, and the cell by its raw value, not its formatted text. An
    // empty QVariant means the view keeps its normal colour.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole) return QIdentityProxyModel::data(index, role);
        const QString field = headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString();
        const QString value = QIdentityProxyModel::data(index, DatasetModel::ValueRole).toString();
        const bool background = role == Qt::BackgroundRole;
        if (field == QLatin1String("DURUM")) {
            // DURUM colours the background alone; its text stays in the view's own colour.
            if (!background) return {};
            if (value == QLatin1String("A")) return QColor(205, 208, 235);
            if (value == QLatin1String("B")) return QColor(251, 179, 189);
            return {};
        }
        if (field != QLatin1String("CHESAPTURU")) return {};
        static const QHash<QString, QColor> colours = {
            {QStringLiteral("LIMIT"), Qt::red},         {QStringLiteral("NAKIT"), Qt::green},
            {QStringLiteral("HAVALE"), Qt::green},      {QStringLiteral("KKARTI"), Qt::blue},
            {QStringLiteral("MORDER"), Qt::blue},       {QStringLiteral("EVRAK"), QColor(255, 0, 255)},
            {QStringLiteral("ÇEK"), QColor(128, 0, 0)}, {QStringLiteral("SENET"), QColor(128, 0, 128)},
            {QStringLiteral("SOR"), Qt::black},
        };
        const auto it = colours.constFind(value);
        // A value outside the table, an empty one included, stays uncoloured. The match is exact,
        // so "nakit" is not "NAKIT".
        if (it == colours.cend()) return {};
        if (background) return *it;
        // Black text goes on the green and magenta backgrounds, white on the others: NAKIT is
        // black on green, SENET white on purple.
        const bool lightText =
            value != QLatin1String("EVRAK") && value != QLatin1String("NAKIT") && value != QLatin1String("HAVALE");
        return lightText ? QColor(Qt::white) : QColor(Qt::black);
    }
};

namespace {

const QString kLayoutFile = QStringLiteral("CARIARAMATABLOAYAR.ini");
const QString kLayoutKey = QStringLiteral("GridView/header");

// Caps Lock, where the system tells it; elsewhere the typed letters do.
LetterCase keyboardCase(const QString& text)
{
#ifdef Q_OS_WIN
    Q_UNUSED(text);
    // The low bit of GetKeyState is the toggle state, which is what Caps Lock means; the high bit
    // would only tell whether the key is held down now.
    return (GetKeyState(VK_CAPITAL) & 1) ? LetterCase::Upper : LetterCase::Lower;
#else
    // One lower-case letter decides for Lower, and Upper needs at least one letter: "ABC1" gives
    // Upper, "Abc" gives Lower at the "b", and "123" gives Lower because it holds no letter.
    bool letters = false;
    for (const QChar c : text) {
        if (!c.isLetter()) continue;
        letters = true;
        if (c.isLower()) return LetterCase::Lower;
    }
    return letters ? LetterCase::Upper : LetterCase::Lower;
#endif
}

// The read-only boxes under the grid: field, caption.
const QList<std::pair<QString, QString>>& detailFields()
{
    // The order here is the order of the boxes in the panel. Each field name is also the key by
    // which showDetail reads the dataset, so it must be a column of the list.
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("CARIKOD"), QStringLiteral("Carı Kodu")},
        {QStringLiteral("FIRMA_ADI"), QStringLiteral("Firma ")},
        {QStringLiteral("YETKILI1"), QStringLiteral("Yetkilisi")},
        {QStringLiteral("ILGILI"), QStringLiteral("İlgili Kişi")},
        {QStringLiteral("E_MAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("WEB_ADRESI"), QStringLiteral("Web")},
        {QStringLiteral("TEL1"), QStringLiteral("Tel 1")},
        {QStringLiteral("TEL2"), QStringLiteral("Tel 2")},
        {QStringLiteral("TEL3"), QStringLiteral("Tel 3")},
        {QStringLiteral("CEP_TEL"), QStringLiteral("Cep Tel")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe -")},
        {QStringLiteral("IL"), QStringLiteral("İl")},
        {QStringLiteral("YETKILICEPNO"), QStringLiteral("Y.Cep No")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod")},
        {QStringLiteral("NOTU"), QStringLiteral("Acıklama")},
    };
    return list;
}

}  // namespace

// Builds the controls and connects them but opens no list; that waits for FormShow, so that the
// caller can still fill the inputs. Those inputs are a reference into m_sorgu, so what the caller
// writes is at once what the statements read.
Tfrm_firmaadi_ara::Tfrm_firmaadi_ara(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_sorgu(session.db, session.db.defaultTransaction(), session.ctx),
      inputs(m_sorgu.inputs),
      capsLock(keyboardCase),
      m_model(std::make_unique<DatasetModel>(&m_sorgu.t_firmalar()))
{
    setWindowTitle(QStringLiteral("Firma Adı Arama"));
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);

    // Search bar.
    cbx_aranacak = new QComboBox(this);
    cbx_aranacak->setObjectName(QStringLiteral("cbx_aranacak"));
    // Editable, so that a header click can put in a column the drop-down does not list; on a fixed
    // list setCurrentText would ignore such a name.
    cbx_aranacak->setEditable(true);
    cbx_aranacak->addItems(FirmaadiAraSorgu::defaultSearchColumns());
    cbx_aranacak->setCurrentText(QStringLiteral("FIRMA_ADI"));
    edt_ara = new QLineEdit(this);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    edt_ara->setMaxLength(100);
    CheckBox2 = new QCheckBox(QStringLiteral("İçindeki Kelimeyi Ara"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("İlk 50 Stok Kartını Getir."), this);
    CheckBox3->setChecked(true);
    Label14 = new QLabel(QStringLiteral("Tabloda Filtrelemeyi Aktif Et"), this);
    Label21 = new QLabel(QStringLiteral("Tablo Ayarlarını Kaydet"), this);
    // A QLabel has no double-click signal, so eventFilter catches the event for both labels.
    Label14->installEventFilter(this);
    Label21->installEventFilter(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(cbx_aranacak);
    bar->addWidget(new QLabel(QStringLiteral("Bul"), this));
    bar->addWidget(edt_ara, 1);
    bar->addWidget(CheckBox2);
    bar->addWidget(CheckBox3);
    bar->addWidget(Label14);
    bar->addWidget(Label21);

    // Grid: the dataset, a sort layer for the filtering mode, the cell colours.
    m_sort = new QSortFilterProxyModel(this);
    m_sort->setSourceModel(m_model.get());
    // The proxy is given a sort column only in the filtering mode, by a header click. Before that
    // the rows stand in the order the statement returned them.
    m_sort->setDynamicSortFilter(false);
    m_colours = new KartRenkModeli(this);
    m_colours->setSourceModel(m_sort);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->setModel(m_colours);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setSectionsMovable(true);
    for (const AccountField& f : FirmaadiAraSorgu::fields())
        m_model->setCaption(f.name, FirmaadiAraSorgu::caption(f.name));
    lbl_toplamlar = new QLabel(this);
    lbl_toplamlar->setObjectName(QStringLiteral("lbl_toplamlar"));

    CariHareketiniGster1 = new QAction(QStringLiteral("Cari Hareketini Göster"), this);
    CariHareketiniGster1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // The shortcut works wherever the focus is in the dialog, the search box included. Adding the
    // action to the grid as well is what puts it in the grid's context menu.
    CariHareketiniGster1->setShortcutContext(Qt::WindowShortcut);
    addAction(CariHareketiniGster1);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addAction(CariHareketiniGster1);

    // Detail panel.
    auto* details = new QGridLayout;
    int i = 0;
    for (const auto& [field, caption] : detailFields()) {
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setObjectName(QStringLiteral("dt_") + field.toLower());
        detay.insert(field, box);
        // Four caption and box pairs to a row, each taking two grid columns. The seventh field,
        // TEL1, has i = 6 and so lands in row 1 with its caption in column 4 and its box in column
        // 5.
        details->addWidget(new QLabel(caption, this), i / 4, (i % 4) * 2);
        details->addWidget(box, i / 4, (i % 4) * 2 + 1);
        ++i;
    }

    OKBtn = new QPushButton(QStringLiteral("Evet"), this);
    CancelBtn = new QPushButton(QStringLiteral("Hayır"), this);
    // Enter in the search box presses this button, so a search can be accepted without the mouse.
    OKBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid, 1);
    layout->addWidget(lbl_toplamlar);
    layout->addLayout(details);
    layout->addLayout(buttons);
    resize(1000, 640);

    connect(edt_ara, &QLineEdit::textChanged, this, &Tfrm_firmaadi_ara::edt_araChange);
    connect(OKBtn, &QPushButton::clicked, this, &Tfrm_firmaadi_ara::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableView::doubleClicked, this, &Tfrm_firmaadi_ara::cxGrid1DBTableView1DblClick);
    connect(CariHareketiniGster1, &QAction::triggered, this, &Tfrm_firmaadi_ara::CariHareketiniGster1Click);
    // The logical index does not change when the user drags a column, so it still equals the
    // dataset's field index and names the right field.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        const Dataset& ds = m_sorgu.t_firmalar();
        if (logical >= 0 && logical < ds.fieldCount()) cxGrid1DBTableView1ColumnHeaderClick(ds.fieldInfo(logical).name);
    });
    // The header forgets its order, widths and hidden columns when the list
    // is reopened; keep them across.
    connect(m_model.get(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // On the first opening there are no columns yet; saving then would store an empty
        // arrangement.
        if (m_model->columnCount() > 0) m_headerState = grid->horizontalHeader()->saveState();
    });
    // Slots run in the order they were connected, and the proxies were attached to the model
    // earlier. They have therefore passed the reset on to the grid by the time the columns are
    // arranged.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &Tfrm_firmaadi_ara::arrangeColumns);
    // Grid to dataset: a row chosen in the view becomes the dataset's current row, which key() and
    // the detail boxes read. setModel gives the view a new selection model, so this connection has
    // to come after it.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        const int row = current.isValid() ? datasetRow(current.row()) : -1;
        if (row >= 0) m_sorgu.t_firmalar().setCurrentRow(row);
    });
    // Dataset to grid, and the detail boxes with it. Row -1 clears the boxes and moves nothing.
    connect(&m_sorgu.t_firmalar(), &Dataset::currentRowChanged, this, [this](int row) {
        showDetail();
        if (row < 0) return;
        const QModelIndex source = m_model->index(row, 0);
        const QModelIndex shown = m_colours->mapFromSource(m_sort->mapFromSource(source));
        // The comparison ends the circle between the two connections: a click sets the dataset's
        // row, that signal comes back here, and the grid already stands on it.
        if (shown.isValid() && grid->currentIndex().row() != shown.row()) grid->setCurrentIndex(shown);
    });
}

Tfrm_firmaadi_ara::~Tfrm_firmaadi_ara() = default;

// Walks back through the colour and sort proxies. Once the grid has sorted the list itself, view
// row 0 may be any dataset row, so a view row must never be used on the dataset directly. A row
// outside the view gives -1.
int Tfrm_firmaadi_ara::datasetRow(int viewRow) const
{
    const QModelIndex shown = m_colours->index(viewRow, 0);
    const QModelIndex source = m_sort->mapToSource(m_colours->mapToSource(shown));
    return source.isValid() ? source.row() : -1;
}

bool Tfrm_firmaadi_ara::isColumnShown(const QString& field) const
{
    const int column = m_sorgu.t_firmalar().fieldIndex(field);
    return column >= 0 && column < m_colours->columnCount() && !grid->isColumnHidden(column);
}

// The handlers run their statements through here, so that they need no catch of their own. It
// returns nothing: a caller that must know whether the work reached its end sets a flag inside it,
// as CariHareketiniGster1Click does.
void Tfrm_firmaadi_ara::guarded(const std::function<void()>& work)
{
    runReportingErrors(m_messages, work);
}

QString Tfrm_firmaadi_ara::layoutPath() const
{
    return QDir(m_session.ctx.programyolu).filePath(kLayoutFile);
}

// Runs after every reset of the model as well as from FormShow. It first restores the kept
// arrangement, or builds the standard one, and then applies the rules on what may show; that order
// matters because a restored state brings its own hidden and shown columns with it.
void Tfrm_firmaadi_ara::arrangeColumns()
{
    const Dataset& ds = m_sorgu.t_firmalar();
    if (!ds.isOpen() || ds.fieldCount() == 0) return;
    QHeaderView* header = grid->horizontalHeader();
    // restoreState refuses a state it cannot read, and the standard order then takes over.
    if (m_headerState.isEmpty() || !header->restoreState(m_headerState)) {
        int position = 0;
        for (const QString& name : FirmaadiAraSorgu::gridColumns()) {
            const int logical = ds.fieldIndex(name);
            if (logical < 0) continue;
            // The present position is asked anew for each column because every move shifts the
            // others. The counter advances only for fields the list really has, so a missing one
            // leaves no gap.
            header->moveSection(header->visualIndex(logical), position++);
        }
        for (int c = 0; c < ds.fieldCount(); ++c) grid->setColumnHidden(c, false);
    }
    // Whatever a layout says, only the grid's own columns show, and the
    // balances only to users with the right to see them.
    for (int c = 0; c < ds.fieldCount(); ++c) {
        const QString name = ds.fieldInfo(c).name;
        const bool allowed = FirmaadiAraSorgu::gridColumns().contains(name) &&
                             (m_sorgu.balancesVisible() || !FirmaadiAraSorgu::balanceColumns().contains(name));
        if (!allowed) grid->setColumnHidden(c, true);
    }
}

void Tfrm_firmaadi_ara::restoreLayout()
{
    const QString path = layoutPath();
    // With no program folder, no file or no stored state, the arrangement stays as it is.
    if (m_session.ctx.programyolu.isEmpty() || !QFile::exists(path)) return;
    QSettings ini(path, QSettings::IniFormat);
    const QByteArray state = ini.value(kLayoutKey).toByteArray();
    if (state.isEmpty()) return;
    m_headerState = state;
    arrangeColumns();
}

void Tfrm_firmaadi_ara::listChanged()
{
    // In the filtering mode the grid sorts by itself, so it needs every row; otherwise it would
    // sort only those fetched so far.
    if (m_filtering) m_sorgu.t_firmalar().fetchAll();
    showDetail();
    showTotals();
}

void Tfrm_firmaadi_ara::showDetail()
{
    const Dataset& ds = m_sorgu.t_firmalar();
    // Without a current row the boxes are emptied, so that no earlier card's details stay on view.
    const bool row = ds.isOpen() && !ds.isEmpty() && ds.currentRow() >= 0;
    for (auto it = detay.cbegin(); it != detay.cend(); ++it)
        it.value()->setText(row ? displayformat::formatValue(ds.value(it.key())) : QString());
}

void Tfrm_firmaadi_ara::showTotals()
{
    // The figures come from a statement of their own over the same condition, not from the grid,
    // which may hold only part of the rows. The count is shown to everyone, the sums only to users
    // with the right to the balances.
    const AccountListTotals t = m_sorgu.totals();
    QString text = QStringLiteral("Kayıt Sayısı: ") + QString::number(t.count);
    if (m_sorgu.balancesVisible()) {
        const QString pattern = QStringLiteral("#,###.00");
        text += QStringLiteral("    Borc: ") + displayformat::formatNumber(t.borc, pattern) +
                QStringLiteral("    Alacak: ") + displayformat::formatNumber(t.alacak, pattern) +
                QStringLiteral("    Bakiye: ") + displayformat::formatNumber(t.bakiye, pattern);
    }
    lbl_toplamlar->setText(text);
}

void Tfrm_firmaadi_ara::FormShow()
{
    if (m_shown) return;
    // Set before the work, so a failed first opening is reported once and not tried again. Both
    // kayitsec and showEvent call this method, and the second call returns at once.
    m_shown = true;
    guarded([this] {
        // The rights come first: they decide which columns may be searched and shown and whether
        // the list is limited to the user's own cards.
        m_sorgu.loadRights();
        // The balance columns leave the search list with the grid.
        const QString current = cbx_aranacak->currentText();
        // clear() also empties the edit line, which is why its text was read before and is put
        // back afterwards.
        cbx_aranacak->clear();
        cbx_aranacak->addItems(m_sorgu.searchColumns());
        cbx_aranacak->setCurrentText(current);
        m_autoAccept = m_sorgu.openFirstList();
        // restoreLayout returns early when nothing was saved, so the columns are arranged once
        // more below in either case.
        restoreLayout();
        arrangeColumns();
        listChanged();
    });
    edt_ara->setFocus();
}

// After kayitsec the first list is already open and FormShow does nothing here. The queued call
// matters because an accept inside the show event would come before exec's loop is running.
void Tfrm_firmaadi_ara::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    // Shown by exec() rather than kayitsec: accept once the dialog's loop runs.
    if (m_autoAccept) QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

QString Tfrm_firmaadi_ara::resultFor(int code) const
{
    // An accepted dialog can still yield "-1", since key() returns it when there is no current
    // card.
    return code == QDialog::Accepted ? m_sorgu.key() : QStringLiteral("-1");
}

QString Tfrm_firmaadi_ara::kayitsec()
{
    // The first list is opened before the dialog is shown, because its result decides whether the
    // dialog is shown at all.
    FormShow();
    if (m_autoAccept) {
        // The caller's code names the card: no need to show the list.
        done(QDialog::Accepted);
        return resultFor(QDialog::Accepted);
    }
    return resultFor(exec());
}

// Accepting, rejecting and closing all end in this method, so the inputs are cleared on every way
// out. The dataset stays open, and the caller can read the chosen card from it afterwards.
void Tfrm_firmaadi_ara::done(int result)
{
    // FormClose: the next caller starts with empty inputs.
    inputs.clear();
    QDialog::done(result);
}

void Tfrm_firmaadi_ara::edt_araChange(const QString& text)
{
    if (!m_shown) return;
    AccountSearch search;
    search.text = text;
    search.column = cbx_aranacak->currentText();
    search.contains = CheckBox2->isChecked();
    search.firstFifty = CheckBox3->isChecked();
    // Without a hook the first attempt is made in lower case.
    search.firstAttempt = capsLock ? capsLock(text) : LetterCase::Lower;
    guarded([&] {
        // Zero means that no statement ran, because the text was empty or the column may not be
        // searched; the earlier list then still stands and needs no refresh.
        if (m_sorgu.search(search) > 0) listChanged();
    });
    // An empty result keeps the cursor in the search box for further typing. When the current card
    // holds exactly the typed text, the focus passes to the grid; in the other cases it stays
    // where it is.
    const Dataset& ds = m_sorgu.t_firmalar();
    if (!ds.isOpen() || ds.isEmpty())
        edt_ara->setFocus();
    else if (m_sorgu.currentMatches(search.column, text))
        grid->setFocus();
}

void Tfrm_firmaadi_ara::cxGrid1DBTableView1ColumnHeaderClick(const QString& field)
{
    // The clicked column also becomes the one the next typed text searches.
    cbx_aranacak->setCurrentText(field);
    if (m_filtering) {
        // The whole list is here: the grid sorts it itself.
        const int column = m_sorgu.t_firmalar().fieldIndex(field);
        // The first click on a column sorts it ascending, a second click on the same one
        // descending, and a click on another starts ascending again.
        const Qt::SortOrder order = m_sort->sortColumn() == column && m_sort->sortOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        m_sort->sort(column, order);
    } else {
        guarded([&] {
            // A column that may not be sorted runs no statement, and the list stays as it was.
            if (m_sorgu.sortBy(field)) listChanged();
        });
    }
    edt_ara->setFocus();
}

void Tfrm_firmaadi_ara::cxGrid1DBTableView1DblClick()
{
    OKBtnClick();
}

void Tfrm_firmaadi_ara::OKBtnClick()
{
    // An empty list has no card to hand back: the caller gets "-1".
    if (m_sorgu.key() == QLatin1String("-1"))
        reject();
    else
        accept();
}

void Tfrm_firmaadi_ara::Label21DblClick()
{
    const QString path = layoutPath();
    // Starting from no file leaves only the present arrangement in it.
    QFile::remove(path);
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(kLayoutKey, grid->horizontalHeader()->saveState());
    // QSettings writes late by itself; sync forces the write now, so that the status tested below
    // tells whether the file was really written.
    ini.sync();
    if (ini.status() == QSettings::NoError)
        m_messages.information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    else
        m_messages.error(QStringLiteral("Dosya yazılamadı: ") + path);
}

void Tfrm_firmaadi_ara::Label14DblClick()
{
    if (m_filtering) return;
    // Stays on until the dialog is destroyed. From here each new list is fetched whole, and header
    // clicks sort in the grid instead of running a statement.
    m_filtering = true;
    guarded([this] { listChanged(); });
}

void Tfrm_firmaadi_ara::CariHareketiniGster1Click()
{
    const Dataset& ds = m_sorgu.t_firmalar();
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) return;
    // The movements give the balance away: the same right as the balance columns.
    if (!m_sorgu.balancesVisible()) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return;
    }
    // Lives on the stack, so it is destroyed when this method ends, although it has a parent.
    Tfrm_cari_detay detail(m_session, this);
    bool opened = false;
    guarded([&] {
        detail.hareketleriGoster(AccountRef{m_session.ctx.aktifsirketkodu, ds.asString(QStringLiteral("CARIKOD"))},
                                 ds.asString(QStringLiteral("FIRMA_ADI")),
                                 ds.asString(QStringLiteral("HESAPPARABIRIMI")));
        opened = true;
    });
    // When loading the movements failed, the flag is still false and no empty window opens.
    if (opened) detail.exec();
}

bool Tfrm_firmaadi_ara::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label21) {
            Label21DblClick();
            // Returning true ends the event here, so the label does not handle it too.
            return true;
        }
        if (watched == Label14) {
            Label14DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<std::pair<QString, QString>> pickAccountCodeAndTitle(shell::Session& session, Messages& messages,
                                                                   QWidget* parent)
{
    Tfrm_firmaadi_ara picker(session, messages, parent);
    // The key must be tested before the card is read, because the dataset may stand on a row
    // nobody chose.
    if (picker.kayitsec() == QLatin1String("-1")) return std::nullopt;
    // The dataset belongs to the picker and goes with it, so the two texts are taken out while the
    // picker still lives.
    Dataset& card = picker.t_firmalar();
    return std::make_pair(card.asString(QStringLiteral("CARIKOD")), card.asString(QStringLiteral("FIRMA_ADI")));
}

}  // namespace nor::accounts
