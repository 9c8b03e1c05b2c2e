/*
 * Builds the fixed-asset register on top of StockRecordWindow: the base runs the record commands,
 * and the overrides here supply the list, the blank row, the save and the delete. The two search
 * buttons copy a picked value into the entry boxes, and both go through startEditing so that the
 * boxes are open for entry first. Saves and deletes go to a FixedAssets object created for that
 * one call on the session's default transaction. The list shown and the list printed come from the
 * same listStatement, so narrowing to chosen rows narrows both.
 */
#include "tfrm_demirbas.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "exporttable.h"
#include "reportoutputs.h"
#include "sharedcommand.h"
#include "transaction.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace nor::stock {

namespace {

// Handed over with the BIRIMI box alone; the other entry boxes get an empty list.
const QStringList kUnits = {QStringLiteral("Adet"), QStringLiteral("Top"), QStringLiteral("Koli"),
                            QStringLiteral("Pkt"),  QStringLiteral("Trb"), QStringLiteral("ml"),
                            QStringLiteral("gr"),   QStringLiteral("Kg"),  QStringLiteral("Lt"),
                            QStringLiteral("m"),    QStringLiteral("m2"),  QStringLiteral("m3"),
                            QStringLiteral("cm"),   QStringLiteral("mm"),  QStringLiteral("sefer"),
                            QStringLiteral("Mtül"), QStringLiteral("Boy")};

}  // namespace

// Static, so the constructor can call it for the base class's argument before the window itself
// exists. The shared pickers find their boxes by object name, built from the column in lower case:
// "Demirbasturu" gives "edt_demirbasturu". A renamed box would no longer match its picker.
shell::ModuleWindowDefinition Tfrm_demirbas::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("demirbas");
    definition.windowKey = QStringLiteral("demirbas");
    definition.caption = QStringLiteral("Demirbaş Modülü");
    // A double click on the type, kind, location or responsible box: the
    // register's values of its column, searched from the box's text.
    for (const char* column : {"Demirbasturu", "Demirbascinsi", "Bulunduguyer", "sorumlusu"})
        definition.shared << shell::shared::valuePicker(QStringLiteral("edt_") + QString::fromLatin1(column).toLower(),
                                                        QStringLiteral("demirbas"), QString::fromLatin1(column))
                                 .searchingOwnText();
    return definition;
}

Tfrm_demirbas::Tfrm_demirbas(shell::Session& session, Messages& messages, QWidget* parent)
    : StockRecordWindow(session, messages, windowDefinition(), fixedAssetRecords(), parent),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("frm_demirbas"));
    const QStringList boxes = {"DEMIRBASNO",  "DEMIRBASADI",  "DEMIRBASTURU", "DEMIRBASCINSI", "ADETI",
                               "BIRIMI",      "BULUNDUGUYER", "SORUMLUSU",    "GIRISTARIHI",   "ALINDIGIYER",
                               "GIRISTUTARI", "ACIKLAMA",     "OZELLIKLERI",  "CIKISTARIHI",   "CIKISNEDENI"};
    // Three boxes to a row, in list order: BIRIMI is number 5, so it lands in row 1, column 2, and
    // the last of the fifteen, number 14, in row 4, column 2. Inserting a name in the middle
    // shifts every box after it.
    for (int i = 0; i < boxes.size(); ++i)
        fields().add(m_formLayout, i / 3, i % 3, boxes.at(i),
                     boxes.at(i) == QLatin1String("BIRIMI") ? kUnits : QStringList());
    auto* pickers = new QHBoxLayout;
    auto* BitBtn12 = new QPushButton(QStringLiteral("Ürün Arama"), this);
    BitBtn12->setObjectName(QStringLiteral("BitBtn12"));
    auto* BTN_HASTABUL = new QPushButton(QStringLiteral("Firma Arama"), this);
    BTN_HASTABUL->setObjectName(QStringLiteral("BTN_HASTABUL"));
    for (QPushButton* b : {BitBtn12, BTN_HASTABUL}) {
        // In a dialog an auto-default button can be pressed by Enter, so a key meant for an entry
        // box would start a search.
        b->setAutoDefault(false);
        pickers->addWidget(b);
    }
    pickers->addStretch(1);
    // The register's navigator: new, delete, edit, store, cancel and refresh.
    const std::pair<QString, std::function<void()>> moves[] = {
        {QStringLiteral("YENİ"), [this] { btn_yeniClick(); }},
        {QStringLiteral("SİL"), [this] { btn_silClick(); }},
        {QStringLiteral("DÜZENLE"), [this] { btn_degistirClick(); }},
        {QStringLiteral("KAYDET"), [this] { btn_kaydetClick(); }},
        {QStringLiteral("İPTAL"), [this] { btn_iptalClick(); }},
        {QStringLiteral("GÜNCELLE"), [this] { refreshList(); }},
    };
    int place = 0;
    // The counter follows the table, so the object names run from DBNavigator1_0 for "YENİ" to
    // DBNavigator1_5 for "GÜNCELLE"; reordering the table renames the buttons. connect keeps its
    // own copy of each function, which is why the local table may end with the constructor.
    for (const auto& [hint, run] : moves) {
        auto* b = new QPushButton(hint, this);
        b->setObjectName(QStringLiteral("DBNavigator1_%1").arg(place++));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        // A click leaves the keyboard focus in the box being edited.
        b->setFocusPolicy(Qt::NoFocus);
        pickers->addWidget(b);
        connect(b, &QPushButton::clicked, this, run);
    }
    // Beside the entry panel, not in it: the panel is disabled while locked,
    // and a pick opens the register for change.
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    // Relies on the base constructor having set a QVBoxLayout that already holds the panel. The
    // row goes directly below it: with the panel at index 2 the buttons are inserted at 3.
    main->insertLayout(main->indexOf(panel) + 1, pickers);
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BTN_HASTABUL, &QPushButton::clicked, this, [this] { BTN_HASTABULClick(); });
    cxGrid1->setMultiSelect(true);
    cxGrid1->setIncrementalSearch(true, QStringLiteral("DEMIRBASADI"));
    cxGrid1->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    cxGrid1->addFooterSummary(QStringLiteral("ADETI"), SummaryKind::Sum, QStringLiteral("#,##0.##"));
    cxGrid1->addFooterSummary(QStringLiteral("GIRISTUTARI"), SummaryKind::Sum, QStringLiteral("#,##0.00"));

    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    // The register's own "Excele Aktar " answers Ctrl+E; the frame's twin in "Diğer" gives way.
    ExceleAktar1->setShortcut(QKeySequence());
    // Hiding the frame's action and clearing its key leaves one holder of Ctrl+E; Qt treats a key
    // shared by two active actions as ambiguous and triggers neither.
    ExceleAktar1->setVisible(false);
    QAction* excel = tools->addAction(QStringLiteral("Excele Aktar "));
    excel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(excel, &QAction::triggered, this, [this] { ExceleAktar1Click(); });
    // Added to the window besides the menu, so the shortcut belongs to the window as well.
    addAction(excel);
    connect(tools->addAction(QStringLiteral("Dışarıya Veri Aktar")), &QAction::triggered, this,
            [this] { DisariyaVeriAktar1Click(); });
    connect(tools->addAction(QStringLiteral("Excele Aktar (2)")), &QAction::triggered, this,
            [this] { ExceleAktar21Click(); });
    connect(tools->addAction(QStringLiteral("Secilenleri Getir")), &QAction::triggered, this,
            [this] { SecilenleriGetir1Click(); });
    QAction* print = tools->addAction(QStringLiteral("Yazdır"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, [this] { Yazdir1Click(); });
    addAction(print);
}

// Defined here and not in the header, because the header only forward-declares ReportOutputs and
// unique_ptr needs the full type to delete it.
Tfrm_demirbas::~Tfrm_demirbas() = default;

// Unlocked means an entry is already under way, and it is kept as it is. Otherwise the current row
// is opened for change, or a new one started on an empty list, and the result of that command is
// passed on.
bool Tfrm_demirbas::startEditing()
{
    if (!isRecordLocked()) return true;  // a new asset or a change is open already
    return hasRecord() ? btn_degistirClick() : btn_yeniClick();
}

// The picker runs before the register is unlocked, so a cancelled pick changes nothing. The boxes
// are written only after startEditing agrees; the card's marka becomes the type and its model the
// kind. With no picker set the button does nothing and answers false.
bool Tfrm_demirbas::BitBtn12Click()
{
    if (!pickStock) return false;
    const std::optional<FixedAssetStock> stock = pickStock();
    if (!stock || !startEditing()) return false;
    fields().setText(QStringLiteral("DEMIRBASNO"), stock->stokno);
    fields().setText(QStringLiteral("DEMIRBASADI"), stock->malzemeadi);
    fields().setText(QStringLiteral("DEMIRBASTURU"), stock->marka);
    fields().setText(QStringLiteral("DEMIRBASCINSI"), stock->model);
    return true;
}

// Same order as BitBtn12Click: pick, unlock, then write, here into the single box ALINDIGIYER.
bool Tfrm_demirbas::BTN_HASTABULClick()
{
    if (!pickAccountTitle) return false;
    const std::optional<QString> title = pickAccountTitle();
    if (!title || !startEditing()) return false;
    fields().setText(QStringLiteral("ALINDIGIYER"), *title);
    return true;
}

bool Tfrm_demirbas::mayRun(Command)
{
    return true;  // the menu's entry gate is the register's only right
}

// Every asset until rows have been chosen, and from then on the chosen rows.
ListStatement Tfrm_demirbas::listStatement() const
{
    return m_chosen ? *m_chosen : FixedAssets::all();
}

// Gives no statement for any column, so a sort cannot replace a chosen list with a different one.
std::optional<ListStatement> Tfrm_demirbas::sortedList(const QString&) const
{
    return std::nullopt;
}

// A new asset starts with no preset values.
shell::RecordOutcome Tfrm_demirbas::newRow(RecordValues& row)
{
    row = RecordValues{};
    return shell::RecordOutcome::ok();
}

shell::RecordOutcome Tfrm_demirbas::saveRow(const RecordValues& row, bool isNew)
{
    return FixedAssets(m_session.db, m_session.db.defaultTransaction()).save(row, isNew);
}

shell::RecordOutcome Tfrm_demirbas::removeRow(qint64 key)
{
    return FixedAssets(m_session.db, m_session.db.defaultTransaction()).remove(key);
}

// Remembers the statement before opening it, so that listStatement, and with it the printout,
// follows the narrowed list: with 3 rows selected out of 200, those 3 are what Yazdir1Click
// prints.
void Tfrm_demirbas::SecilenleriGetir1Click()
{
    QList<qint64> keys;
    for (const QVariant& key : cxGrid1->selectedKeys(QStringLiteral("KAYITNO"))) keys << key.toLongLong();
    m_chosen = FixedAssets::chosen(keys);
    openList(*m_chosen);
}

// Takes its rows from the grid, whereas ExceleAktar1Click reads the dataset behind it. The rows
// are fetched when the output object calls the function, not when it is handed over.
void Tfrm_demirbas::ExceleAktar21Click()
{
    m_outputs->excelAktar([this] { return cxGrid1->exportRows(); }, windowTitle());
}

void Tfrm_demirbas::ExceleAktar1Click()
{
    m_outputs->excelAktar2(dataset(), windowTitle());
}

void Tfrm_demirbas::DisariyaVeriAktar1Click()
{
    m_outputs->disariyaVer([this] { return ExportTable::fromDataset(dataset()); }, windowTitle());
}

// Prints by running the list's statement through the layout, so values typed but not yet saved are
// not part of it.
bool Tfrm_demirbas::Yazdir1Click()
{
    return m_outputs->printLayout(kLayout, listStatement());
}

}  // namespace nor::stock
