/*
 * Lets the user pick one row of a movement list and hands its key back as text. Typing in edt_ara
 * runs m_sorgu.search(), and a click on a grid header runs m_sorgu.sortBy(); both work on the one
 * dataset that m_model presents to DBGrid1. Two connections keep the grid's current row and the
 * dataset's current row in step, because the result is read from the dataset and not from the
 * grid. kayitsec() runs the dialog and turns its exit code into the key or "-1".
 */
#include "carihareket_ara.h"

#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::accounts {
namespace {

QWidget* colouredPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    // A plain child widget does not paint its own background by default, so without this the
    // palette colour would not show.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(205, 214, 197));
    panel->setPalette(p);
    return panel;
}

}  // namespace

// m_model points at the dataset owned by m_sorgu. The class declares m_sorgu first, so it is built
// before the model and destroyed after it; keep that order.
Tfrm_carihareket_ara::Tfrm_carihareket_ara(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_messages(messages),
      m_sorgu(session.db, session.db.defaultTransaction(), session.ctx),
      m_model(std::make_unique<DatasetModel>(&m_sorgu.t_cari_hareket()))
{
    setWindowTitle(QStringLiteral("Cari Hareket Arama"));

    QWidget* top = colouredPanel(this);
    cbx_aranacak = new QComboBox(top);
    cbx_aranacak->setObjectName(QStringLiteral("cbx_aranacak"));
    // Being editable lets setCurrentText() show a name that is not among the items. A header click
    // needs this for KULLANICI, a grid column missing from searchColumns().
    cbx_aranacak->setEditable(true);
    cbx_aranacak->addItems(CarihareketAraSorgu::searchColumns());
    cbx_aranacak->setCurrentText(QStringLiteral("evrakno"));
    edt_ara = new QLineEdit(top);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    // The same limit as the cut to 100 characters in CarihareketAraSorgu::search().
    edt_ara->setMaxLength(100);
    auto* search = new QPushButton(top);
    search->setToolTip(QStringLiteral("Search"));
    search->setEnabled(false);
    auto* bar = new QHBoxLayout(top);
    bar->addWidget(new QLabel(QStringLiteral("Aranacak Alan"), top));
    bar->addWidget(cbx_aranacak);
    bar->addWidget(new QLabel(QStringLiteral("Bul"), top));
    bar->addWidget(edt_ara, 1);
    bar->addWidget(search);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model.get());
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    QWidget* bottom = colouredPanel(this);
    btn_evet = new QPushButton(QStringLiteral("Evet"), bottom);
    btn_hayir = new QPushButton(QStringLiteral("Hayır"), bottom);
    // Enter in the search box therefore acts as Evet.
    btn_evet->setDefault(true);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->addStretch();
    buttons->addWidget(btn_evet);
    buttons->addWidget(btn_hayir);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(bottom);
    resize(900, 560);

    // The search box writes every letter in upper case as it is typed.
    connect(edt_ara, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Turkish rules turn "i" into "İ" and "ı" into "I"; the locale-independent
        // QString::toUpper() would make both "I".
        static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        const QString upper = turkish.toUpper(text);
        if (upper == text) return;
        // setText() puts the cursor at the end, so the position is saved first and restored after;
        // otherwise typing in the middle of the text would jump. setText() does not emit
        // textEdited, so this handler does not call itself.
        const int cursor = edt_ara->cursorPosition();
        edt_ara->setText(upper);
        edt_ara->setCursorPosition(cursor);
    });
    // textChanged, unlike textEdited, also fires for text set from code.
    connect(edt_ara, &QLineEdit::textChanged, this, &Tfrm_carihareket_ara::edt_araChange);
    connect(btn_evet, &QPushButton::clicked, this, &Tfrm_carihareket_ara::btn_evetClick);
    connect(btn_hayir, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tfrm_carihareket_ara::DBGrid1DblClick);
    // The signal carries the logical index, which stays equal to the dataset's field index even
    // after arrangeColumns() has moved the sections.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        const Dataset& ds = m_sorgu.t_cari_hareket();
        if (logical >= 0 && logical < ds.fieldCount()) DBGrid1TitleClick(ds.fieldInfo(logical).name);
    });
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &Tfrm_carihareket_ara::arrangeColumns);
    // The selection model exists only once setModel() has run, and another setModel() call would
    // replace it and lose this connection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) m_sorgu.t_cari_hareket().setCurrentRow(current.row());
            });
    connect(&m_sorgu.t_cari_hareket(), &Dataset::currentRowChanged, this, [this](int row) {
        // The row comparison ends the round trip: a change that came from the grid finds the grid
        // already on that row and goes no further.
        if (row >= 0 && DBGrid1->currentIndex().row() != row) DBGrid1->setCurrentIndex(m_model->index(row, 0));
    });
}

Tfrm_carihareket_ara::~Tfrm_carihareket_ara() = default;

void Tfrm_carihareket_ara::guarded(const std::function<void()>& work)
{
    runReportingErrors(m_messages, work);
}

void Tfrm_carihareket_ara::arrangeColumns()
{
    const Dataset& ds = m_sorgu.t_cari_hareket();
    if (!ds.isOpen()) return;
    QHeaderView* header = DBGrid1->horizontalHeader();
    int position = 0;
    for (const QString& field : CarihareketAraSorgu::gridColumns()) {
        const int logical = ds.fieldIndex(field);
        // moveSection() takes visual positions, hence visualIndex(). With A, B, C on screen and C,
        // A wanted, C moves from 2 to 0, giving C, A, B, and A is then already at 1. A field the
        // dataset lacks uses up no position.
        if (logical >= 0) header->moveSection(header->visualIndex(logical), position++);
    }
    // Hidden columns remain in the dataset, which is how key() can read KAYITNO although the grid
    // does not show it. contains() is case-sensitive, so field names must match the upper-case
    // spelling of gridColumns().
    for (int c = 0; c < ds.fieldCount(); ++c)
        DBGrid1->setColumnHidden(c, !CarihareketAraSorgu::gridColumns().contains(ds.fieldInfo(c).name));
}

void Tfrm_carihareket_ara::FormShow()
{
    if (m_shown) return;
    m_shown = true;
    guarded([this] { m_sorgu.openFirstList(); });
    edt_ara->setFocus();
}

void Tfrm_carihareket_ara::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

QString Tfrm_carihareket_ara::resultFor(int code) const
{
    // Any code other than Accepted gives "-1", even while a row is current.
    return code == QDialog::Accepted ? m_sorgu.key() : QStringLiteral("-1");
}

QString Tfrm_carihareket_ara::kayitsec()
{
    return resultFor(exec());
}

void Tfrm_carihareket_ara::edt_araChange(const QString& text)
{
    // Text set before the first show starts no query; FormShow() opens the first list.
    if (!m_shown) return;
    guarded([&] { m_sorgu.search(cbx_aranacak->currentText(), text); });
    // Focus goes to the grid once the first row's value equals the whole text. If that value is
    // "A12", typing "A1" leaves the focus alone and "A12" moves it. With no rows it returns to the
    // box so that the text can be corrected.
    const Dataset& ds = m_sorgu.t_cari_hareket();
    if (!ds.isOpen() || ds.isEmpty())
        edt_ara->setFocus();
    else if (m_sorgu.currentMatches(cbx_aranacak->currentText(), text))
        DBGrid1->setFocus();
}

void Tfrm_carihareket_ara::DBGrid1TitleClick(const QString& field)
{
    // Only sets the column for the next search; nothing is connected to the combo box, so no query
    // starts here.
    cbx_aranacak->setCurrentText(field);
    guarded([&] { m_sorgu.sortBy(field); });
    edt_ara->setFocus();
}

void Tfrm_carihareket_ara::DBGrid1DblClick()
{
    // The click that begins a double-click has already made the row current, so key() refers to
    // the row under the mouse.
    btn_evetClick();
}

void Tfrm_carihareket_ara::btn_evetClick()
{
    // An empty list has no movement to hand back: the caller gets "-1".
    if (m_sorgu.key() == QLatin1String("-1"))
        reject();
    else
        accept();
}

}  // namespace nor::accounts
