/*
 * Manages users' rights per company and module on three tabs: granting a whole set, editing single
 * rows, and keeping the list of modules. The rules and the SQL come from RightsAdmin; this window
 * gathers the input, asks the questions and shows the outcomes. Two datasets, one for rights and
 * one for modules, feed the grids, and the selected grid row drives the dataset's current row,
 * which in turn fills the boxes below. Changes are written from those boxes, never in the grid,
 * and are followed by a fresh query.
 */
#include "tfrm_module.h"

#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "messages.h"
#include "transaction.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::admin {

using shell::RecordOutcome;

namespace {

// The grid captions of the 22 flags, in column order.
const char* const kFlagCaptions[shell::kRightCount] = {
    "Kayıt",          "Yeni Kayit",     "Degiştirme",          "Silme",        "Form Girisi", "Yazdır",
    "Özel Yetki 1",   "Özel Yetki 2",   "Özel Yetki 3",        "Özel Yetki 4", "Veri Al",     "Veri Ver",
    "Kendi K.Gör",    "Analiz Gör",     "Ek Veri Gir",         "Ek İşlem Yap", "Net Uyg.",    "Ağ Uyg.",
    "Cari Bilgi Gör", "Cari Tutar Gör", "Ekran Kapalı Gelsin", "Tam Yetki"};

// "Özel": the eight boxes and the flags they grant.
const std::pair<const char*, shell::Right> kSpecialBoxes[] = {{"Forma Giriş", shell::Right::FORMGIRISI},
                                                              {"Kayıt", shell::Right::KAYIT},
                                                              {"Yeni Kayıt", shell::Right::YENIKAYIT},
                                                              {"Değiştirme", shell::Right::DEGISTIRME},
                                                              {"Silme", shell::Right::SILME},
                                                              {"Yazdır", shell::Right::RAPOR},
                                                              {"Özel Yetki 1", shell::Right::OZELYETKI1},
                                                              {"Özel Yetki 2", shell::Right::OZELYETKI2}};

/// Flag cells in colour: "E" green; in the first eight flags "H" red, in the
/// others anything but "E" red.
class FlagColours : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The column is recognised by its field name, not its position, so columns that are not flags,
    // such as the module name, keep their normal colour.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::ForegroundRole) return QIdentityProxyModel::data(index, role);
        const QString field = headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString();
        const int flag = static_cast<int>(shell::rightColumns().indexOf(field));
        if (flag < 0) return QIdentityProxyModel::data(index, role);
        const QString text = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
        if (text == QLatin1String("E")) return QColor(0, 128, 0);
        // An empty cell shows the difference: in flag 3 it is not "H" and keeps the default
        // colour, while in flag 12 it turns red because it is not "E".
        if (flag < 8 ? text == QLatin1String("H") : true) return QColor(Qt::red);
        return QIdentityProxyModel::data(index, role);
    }
};

// Auto-default is switched off because, in a dialog, such a button could be pressed by an Enter
// typed in a box.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// For boxes the user cannot type into: their text comes from a picker.
QLineEdit* readOnly(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

}  // namespace

// The frame's own grid is switched off because each list here lives on a tab with its own table.
shell::ModuleWindowDefinition Tfrm_module::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = RightsAdmin::kModule;
    definition.windowKey = RightsAdmin::kModule;
    definition.caption = QStringLiteral("Moduller");
    definition.showsGrid = false;
    return definition;
}

// Members are built in the order of their declaration, whatever this list says, so the datasets
// must be declared before the models that take their pointers.
Tfrm_module::Tfrm_module(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, windowDefinition(), parent),
      m_rights(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_modules(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_rightsModel(std::make_unique<DatasetModel>(m_rights.get())),
      m_modulesModel(std::make_unique<DatasetModel>(m_modules.get()))
{
    setObjectName(QStringLiteral("frm_module"));
    // The window's own commands live on its tabs; the frame's record commands have nothing to work on.
    for (QAction* a : {Kaydet1, Yeni1, Sil1, ptal1, Degistir1, Arama1, ExceleAktar1, Notlar1}) a->setVisible(false);
    panel->hide();
    lbl_kilit->hide();
    tabs = new QTabWidget(this);
    tabs->addTab(buildGrantTab(), QStringLiteral("Yeni Hak Tanımla"));
    tabs->addTab(buildRightsTab(), QStringLiteral("Olan Hakları Değiştir"));
    tabs->addTab(buildModulesTab(), QStringLiteral("Moduller"));
    auto* main = qobject_cast<QBoxLayout*>(layout());
    main->insertWidget(bodyPosition(), tabs, 1);
    // A rights tab starts with an empty grid.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // Tabs 0 and 1 are the grant and rights pages, so the order of the addTab calls matters.
        // Going to the modules tab leaves the rights list open; it is closed on the way back.
        if (tab < 2) m_rights->close();
    });
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    QAction* exportModules = tools->addAction(QStringLiteral("Modül Listesini Excele Aktar"));
    connect(exportModules, &QAction::triggered, this, [this] {
        // this-> is needed here and in the pickers below, because the constructor's parameters
        // hide the accessors of the same name.
        ExportDialog::saveAsWorkbook(
            this, this->messages(),
            [this] { return ExportTable::fromDataset(*m_modules, grid_moduller->horizontalHeader()); },
            QStringLiteral("Moduller"));
    });
    // The pickers are replaceable functions. The click handlers treat an empty one like a
    // cancelled choice.
    chooseUser = [this] { return pickUser(this->session(), this->messages(), this); };
    chooseCompany = [this] { return pickCompanyCode(this->session(), this->messages(), this); };
    resize(1100, 650);
}

Tfrm_module::~Tfrm_module() = default;

// Builds the page for granting a whole set of rights. The special boxes are used only when "Özel"
// is chosen; they stay enabled otherwise, but filling() ignores them.
QWidget* Tfrm_module::buildGrantTab()
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    box->addWidget(new QLabel(QStringLiteral("Yeni Kullanıcı yada Şirket için Hak Tanımlama Ekranı"), page));
    auto* form = new QFormLayout;
    box->addLayout(form);
    auto* userRow = new QHBoxLayout;
    edt_kullanicikodu = readOnly(page, "edt_kullanicikodu");
    edt_adsoyad = readOnly(page, "edt_adsoyad");
    QPushButton* findUser = button(page, "btn_kullaniciara", QStringLiteral("Kullanıcı Arama"));
    userRow->addWidget(edt_kullanicikodu);
    userRow->addWidget(edt_adsoyad, 1);
    userRow->addWidget(findUser);
    form->addRow(QStringLiteral("Kullanıcı"), userRow);
    auto* companyRow = new QHBoxLayout;
    edt_sirketkodu = readOnly(page, "edt_sirketkodu");
    QPushButton* findCompany = button(page, "btn_sirketara", QStringLiteral("Şirket Kodu Ara "));
    companyRow->addWidget(edt_sirketkodu, 1);
    companyRow->addWidget(findCompany);
    form->addRow(QStringLiteral("Şirket Kodu"), companyRow);
    auto* kind = new QGroupBox(page);
    auto* kindLayout = new QHBoxLayout(kind);
    rb_yetkisiz = new QRadioButton(QStringLiteral("Yetkisiz"), kind);
    rb_yetkili = new QRadioButton(QStringLiteral("Yetkili"), kind);
    rb_ozel = new QRadioButton(QStringLiteral("Özel"), kind);
    rb_yetkili->setChecked(true);
    for (QRadioButton* r : {rb_yetkisiz, rb_yetkili, rb_ozel}) kindLayout->addWidget(r);
    box->addWidget(kind);
    auto* special = new QGroupBox(QStringLiteral(" Özel Secili ise "), page);
    auto* specialLayout = new QGridLayout(special);
    int i = 0;
    // Boxes are appended in the order of kSpecialBoxes, and filling() relies on the same index in
    // both. Four go in a row: i = 5 lands in row 1, column 1.
    for (const auto& [caption, right] : kSpecialBoxes) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), special);
        chk_ozel << c;
        specialLayout->addWidget(c, i / 4, i % 4);
        ++i;
    }
    box->addWidget(special);
    QPushButton* grant = button(page, "btn_haktanimla", QStringLiteral("Hak Tanımla"));
    box->addWidget(grant, 0, Qt::AlignLeft);
    box->addStretch(1);
    connect(findUser, &QPushButton::clicked, this, [this] { btn_kullaniciaraClick(); });
    connect(findCompany, &QPushButton::clicked, this, [this] { btn_sirketaraClick(); });
    connect(grant, &QPushButton::clicked, this, [this] { btn_haktanimlaClick(); });
    return page;
}

// Builds the page for single rights rows: criteria on top, the coloured grid, then the boxes that
// edit the selected row.
QWidget* Tfrm_module::buildRightsTab()
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    auto* criteria = new QGridLayout;
    box->addLayout(criteria);
    edt_kullanicikodu2 = readOnly(page, "edt_kullanicikodu2");
    edt_adsoyad2 = readOnly(page, "edt_adsoyad2");
    QPushButton* findUser = button(page, "btn_kullaniciara2", QStringLiteral("Kullanıcı Ara"));
    edt_sirketkodu2 = readOnly(page, "edt_sirketkodu2");
    QPushButton* findCompany = button(page, "btn_sirketara2", QStringLiteral("Şirket Ara"));
    cmb_modul = new QComboBox(page);
    cmb_modul->setObjectName(QStringLiteral("cmb_modul"));
    // The list is only a set of suggestions; other module names can be typed, and the first entry
    // is empty.
    cmb_modul->setEditable(true);
    cmb_modul->addItems({QString(), QStringLiteral("fatura"), QStringLiteral("irsaliye"), QStringLiteral("siparis"),
                         QStringLiteral("cari"), QStringLiteral("stok"), QStringLiteral("kasa"), QStringLiteral("cek"),
                         QStringLiteral("senet"), QStringLiteral("banka")});
    QPushButton* list = button(page, "btn_listele", QStringLiteral("Listele"));
    list->setToolTip(QStringLiteral("İlgili Arama Yap"));
    criteria->addWidget(new QLabel(QStringLiteral("Kullanıcı"), page), 0, 0);
    criteria->addWidget(edt_kullanicikodu2, 0, 1);
    criteria->addWidget(edt_adsoyad2, 0, 2);
    criteria->addWidget(findUser, 0, 3);
    criteria->addWidget(new QLabel(QStringLiteral("Şirket"), page), 1, 0);
    criteria->addWidget(edt_sirketkodu2, 1, 1);
    criteria->addWidget(findCompany, 1, 3);
    criteria->addWidget(new QLabel(QStringLiteral("Modul"), page), 2, 0);
    criteria->addWidget(cmb_modul, 2, 1);
    criteria->addWidget(list, 2, 3);

    // The grid is emptied whenever the tab is shown; the note says why it is empty.
    auto* closedNote = new QLabel(QStringLiteral("Tablo İlk Kapalı Gelecektir."), page);
    closedNote->setObjectName(QStringLiteral("lbl_tablokapali"));
    box->addWidget(closedNote);
    grid_haklar = new QTableView(page);
    grid_haklar->setObjectName(QStringLiteral("grid_haklar"));
    // The colouring proxy sits between model and view and keeps rows and columns as they are, so a
    // row number from the grid is also the dataset's row number. Captions are set on the source
    // model and show through.
    auto* colours = new FlagColours(grid_haklar);
    colours->setSourceModel(m_rightsModel.get());
    grid_haklar->setModel(colours);
    grid_haklar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_haklar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rightsModel->setCaption(QStringLiteral("ADSOYAD"), QStringLiteral("Adı Soyadı"));
    m_rightsModel->setCaption(QStringLiteral("SIRKETKODU"), QStringLiteral("Sirket kodu"));
    m_rightsModel->setCaption(QStringLiteral("MODULADI"), QStringLiteral("Modul Adı"));
    for (int f = 0; f < shell::kRightCount; ++f)
        m_rightsModel->setCaption(shell::rightColumns().at(f), QString::fromUtf8(kFlagCaptions[f]));
    box->addWidget(grid_haklar, 1);
    // A header click is passed on as a field name, because sorting is done by a new query and not
    // in the grid.
    connect(grid_haklar->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        sortRights(grid_haklar->model()->headerData(section, Qt::Horizontal, DatasetModel::FieldNameRole).toString());
    });
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(grid_haklar->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index, as when the selection is lost, leaves the dataset where it is,
                // but the boxes are refreshed all the same.
                if (current.isValid()) m_rights->setCurrentRow(current.row());
                showRightsRow();
            });

    // The current row's module and flags.
    auto* row = new QGroupBox(QStringLiteral("Seçili Hak Satırı"), page);
    auto* rowLayout = new QGridLayout(row);
    edt_satirmodul = new QLineEdit(row);
    edt_satirmodul->setObjectName(QStringLiteral("edt_satirmodul"));
    edt_satirmodul->setMaxLength(30);
    rowLayout->addWidget(new QLabel(QStringLiteral("Modul Adı"), row), 0, 0);
    rowLayout->addWidget(edt_satirmodul, 0, 1, 1, 2);
    // chk_haklar follows the order of rightColumns(), which loading and saving depend on. Row 0
    // holds the module name and six boxes go in each row below: f = 13 lands in row 3, column 1.
    for (int f = 0; f < shell::kRightCount; ++f) {
        auto* c = new QCheckBox(QString::fromUtf8(kFlagCaptions[f]), row);
        c->setObjectName(QStringLiteral("chk_") + shell::rightColumns().at(f));
        chk_haklar << c;
        rowLayout->addWidget(c, 1 + f / 6, f % 6);
    }
    box->addWidget(row);

    auto* commands = new QHBoxLayout;
    QPushButton* save = button(page, "btn_kaydet2", QStringLiteral("Kaydet"));
    QPushButton* add = button(page, "btn_yenikayit", QStringLiteral("Yeni kayit"));
    QPushButton* remove = button(page, "btn_kayitsil", QStringLiteral("Kayit sil"));
    QPushButton* cancel = button(page, "btn_vazgec2", QStringLiteral("Vazgeç"));
    edt_hedefsirket = readOnly(page, "edt_hedefsirket");
    QPushButton* findTarget = button(page, "btn_hedefsirketara", QStringLiteral("Kopyalanacak Şirket Ara"));
    QPushButton* copy = button(page, "btn_kopyala", QStringLiteral("Kopyala"));
    for (QWidget* w : std::initializer_list<QWidget*>{save, add, remove, cancel}) commands->addWidget(w);
    commands->addStretch(1);
    commands->addWidget(edt_hedefsirket);
    commands->addWidget(findTarget);
    commands->addWidget(copy);
    box->addLayout(commands);

    connect(findUser, &QPushButton::clicked, this, [this] { btn_kullaniciara2Click(); });
    connect(findCompany, &QPushButton::clicked, this, [this] { btn_sirketara2Click(); });
    connect(list, &QPushButton::clicked, this, [this] { btn_listeleClick(); });
    connect(save, &QPushButton::clicked, this, [this] { btn_kaydetClick2(); });
    connect(add, &QPushButton::clicked, this, [this] { btn_yenikayitClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { btn_kayitsilClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btn_vazgecClick(); });
    connect(findTarget, &QPushButton::clicked, this, [this] { btn_hedefsirketaraClick(); });
    connect(copy, &QPushButton::clicked, this, [this] { btn_kopyalaClick(); });
    return page;
}

// Builds the modules page. Its grid uses the model directly, without the colouring proxy, as the
// proxy changes only the flag columns.
QWidget* Tfrm_module::buildModulesTab()
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    box->addWidget(new QLabel(QStringLiteral("Modül Adlarının Girildiği Ekran"), page));
    grid_moduller = new QTableView(page);
    grid_moduller->setObjectName(QStringLiteral("grid_moduller"));
    grid_moduller->setModel(m_modulesModel.get());
    grid_moduller->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_moduller->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(grid_moduller, 1);
    connect(grid_moduller->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        listModules(m_modulesModel->headerData(section, Qt::Horizontal, DatasetModel::FieldNameRole).toString());
    });
    connect(grid_moduller->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) m_modules->setCurrentRow(current.row());
                // Selecting a row gives up a module that was being entered. The flag must be
                // cleared first, or showModuleRow would leave the boxes blank.
                m_newModule = false;
                showModuleRow();
            });
    auto* form = new QFormLayout;
    edt_menusu = new QLineEdit(page);
    edt_menusu->setObjectName(QStringLiteral("edt_menusu"));
    edt_menusu->setMaxLength(20);
    edt_modulaciklama = new QLineEdit(page);
    edt_modulaciklama->setObjectName(QStringLiteral("edt_modulaciklama"));
    edt_modulaciklama->setMaxLength(40);
    form->addRow(QStringLiteral("Menüsü"), edt_menusu);
    form->addRow(QStringLiteral("Açıklama"), edt_modulaciklama);
    box->addLayout(form);
    auto* commands = new QHBoxLayout;
    QPushButton* save = button(page, "btn_modulkaydet", QStringLiteral("Kaydet"));
    QPushButton* add = button(page, "btn_modulyeni", QStringLiteral("Yeni kayit"));
    QPushButton* remove = button(page, "btn_modulsil", QStringLiteral("Kayit sil"));
    QPushButton* cancel = button(page, "btn_modulvazgec", QStringLiteral("Vazgeç"));
    for (QWidget* w : std::initializer_list<QWidget*>{save, add, remove, cancel}) commands->addWidget(w);
    commands->addStretch(1);
    box->addLayout(commands);
    connect(save, &QPushButton::clicked, this, [this] { btn_modulkaydetClick(); });
    connect(add, &QPushButton::clicked, this, [this] { btn_modulyeniClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { btn_modulsilClick(); });
    // Cancelling a new module goes back to the row still current in the dataset; nothing has been
    // written by then.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_newModule = false;
        showModuleRow();
    });
    return page;
}

// Each call gets a fresh object on the session's default transaction and current context, so none
// is kept between clicks.
RightsAdmin Tfrm_module::admin()
{
    return RightsAdmin(session().db, session().db.defaultTransaction(), session().ctx);
}

// Only the modules are loaded when the window opens; the rights grid waits for its criteria and
// "Listele".
void Tfrm_module::loadData()
{
    listModules();
}

// Shows the outcome's message, as information when done and as a warning when refused, and returns
// whether it was done. An outcome without a message passes silently.
bool Tfrm_module::report(const RecordOutcome& outcome)
{
    if (!outcome.message.isEmpty()) {
        if (outcome.done())
            messages().information(outcome.message);
        else
            messages().warning(outcome.message);
    }
    return outcome.done();
}

// "Yetkili" gives the full set and "Yetkisiz" the empty one. "Özel" starts from the empty set and
// adds the ticked boxes: with only "Kayıt" and "Yazdır" ticked, KAYIT and RAPOR become "E" and the
// rest stay as none() made them.
shell::RightsFilling Tfrm_module::filling() const
{
    if (rb_yetkili->isChecked()) return shell::RightsFilling::full();
    shell::RightsFilling f = shell::RightsFilling::none();
    if (rb_ozel->isChecked())
        for (int i = 0; i < chk_ozel.size(); ++i)
            if (chk_ozel[i]->isChecked()) f.set(kSpecialBoxes[i].second, QStringLiteral("E"));
    return f;
}

// The old user is cleared before the picker opens, so a cancelled choice leaves both boxes empty
// and not an earlier user ready to be granted rights.
void Tfrm_module::btn_kullaniciaraClick()
{
    edt_kullanicikodu->clear();
    edt_adsoyad->clear();
    if (const auto user = chooseUser ? chooseUser() : std::nullopt) {
        edt_kullanicikodu->setText(user->code);
        edt_adsoyad->setText(user->fullName);
    }
}

void Tfrm_module::btn_sirketaraClick()
{
    if (const auto code = chooseCompany ? chooseCompany() : std::nullopt) edt_sirketkodu->setText(*code);
}

// Grants the chosen filling to the user in the company. A database error is shown and ends the
// call before the outcome is used, as it was never filled.
bool Tfrm_module::btn_haktanimlaClick()
{
    RecordOutcome outcome;
    try {
        outcome = admin().grant(edt_kullanicikodu->text(), edt_sirketkodu->text(), filling());
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    if (!outcome.done()) {
        // The refused field decides the focus, which is set before report() shows the message.
        if (outcome.field == QLatin1String("KULLANICI_KODU")) edt_kullanicikodu->setFocus();
        if (outcome.field == QLatin1String("SIRKETKODU")) edt_sirketkodu->setFocus();
    }
    return report(outcome);
}

// Unlike the picker on the grant tab, a cancelled choice here keeps the user already entered.
void Tfrm_module::btn_kullaniciara2Click()
{
    if (const auto user = chooseUser ? chooseUser() : std::nullopt) {
        edt_kullanicikodu2->setText(user->code);
        edt_adsoyad2->setText(user->fullName);
    }
}

void Tfrm_module::btn_sirketara2Click()
{
    if (const auto code = chooseCompany ? chooseCompany() : std::nullopt) edt_sirketkodu2->setText(*code);
}

// Reads the criteria from the boxes at the moment of the call; nothing is remembered from the last
// listing.
RightsListing Tfrm_module::listing() const
{
    return {edt_kullanicikodu2->text(), edt_sirketkodu2->text(), cmb_modul->currentText()};
}

// Runs the rights query again with the current criteria and the given order, and tries to return
// to the row that was current before. Sorting, saving, adding and deleting all end here.
void Tfrm_module::listRights(const QString& order)
{
    // The record number has to be read before the dataset is closed below; 0 means there is no row
    // to return to.
    const qint64 current =
        m_rights->isOpen() && m_rights->currentRow() >= 0 ? m_rights->value(QStringLiteral("KAYITNO")).toLongLong() : 0;
    try {
        m_rights->close();
        m_rights->setSql(RightsAdmin::listSql(listing(), order));
        m_rights->setParams(RightsAdmin::listParams(listing()));
        m_rights->open();
        if (current > 0) m_rights->locate(QStringLiteral("KAYITNO"), current);
        if (m_rights->currentRow() >= 0) grid_haklar->selectRow(m_rights->currentRow());
        // Columns exist only once the query is open, so hiding comes after it. They are looked up
        // by name, which keeps this independent of their order in the SQL.
        for (const char* hidden : {"KAYITNO", "KULLANICI_KODU"})
            grid_haklar->setColumnHidden(m_rights->fieldIndex(QString::fromLatin1(hidden)), true);
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    // Runs after an error too, so the boxes do not go on showing a row that is no longer listed.
    showRightsRow();
}

// The criteria are checked before any query. A refusal puts the focus on the user box or the
// company box, shows the reason and leaves the current list as it is.
bool Tfrm_module::btn_listeleClick()
{
    const RecordOutcome checked = RightsAdmin::checkListing(listing());
    if (!checked.done()) {
        (checked.field == QLatin1String("KULLANICI_KODU") ? edt_kullanicikodu2 : edt_sirketkodu2)->setFocus();
        return report(checked);
    }
    listRights();
    return true;
}

// With criteria that do not pass the check, a header click does nothing and gives no message,
// since the user has not asked for a listing.
void Tfrm_module::sortRights(const QString& field)
{
    if (!RightsAdmin::checkListing(listing()).done()) return;
    listRights(field);
}

// Fills the boxes from the dataset's current row, or clears them when there is none. Only "E"
// ticks a box; "H", an empty cell or anything else leaves it unticked.
void Tfrm_module::showRightsRow()
{
    const bool any = m_rights->isOpen() && !m_rights->isEmpty() && m_rights->currentRow() >= 0;
    edt_satirmodul->setText(any ? m_rights->asString(QStringLiteral("MODULADI")) : QString());
    for (int f = 0; f < shell::kRightCount; ++f)
        chk_haklar[f]->setChecked(any && m_rights->asString(shell::rightColumns().at(f)) == QLatin1String("E"));
}

// Saves the module name and flags of the current row. The right to save is checked first. A
// refusal or an error returns before the list is read again, so what was entered stays in the
// boxes for correction.
bool Tfrm_module::btn_kaydetClick2()
{
    if (!frame().require(shell::Right::KAYIT)) return false;
    if (!m_rights->isOpen() || m_rights->isEmpty() || m_rights->currentRow() < 0) return false;
    // Each flag is passed as "E" or "H". A cell that was empty shows as an unticked box and so is
    // passed as "H", even if the user did not touch it.
    shell::RightsFilling flags;
    for (int f = 0; f < shell::kRightCount; ++f)
        flags.flags[static_cast<size_t>(f)] = chk_haklar[f]->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    try {
        if (!report(admin().saveRow(m_rights->value(QStringLiteral("KAYITNO")).toLongLong(), edt_satirmodul->text(),
                                    flags)))
            return false;
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    listRights();
    return true;
}

// Adds a row for the criteria's user and company with the module named in the combo box, then
// lists again with the new row selected.
bool Tfrm_module::btn_yenikayitClick()
{
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    RecordOutcome outcome;
    try {
        outcome = admin().addRow(listing(), cmb_modul->currentText());
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    if (!report(outcome)) return false;
    listRights();
    // listRights goes back to the row that was current earlier, so the new one has to be located
    // afterwards by the key the insert returned.
    m_rights->locate(QStringLiteral("KAYITNO"), outcome.key);
    grid_haklar->selectRow(m_rights->currentRow());
    showRightsRow();
    return true;
}

// The right is checked first, then the row, then the user is asked, so nobody confirms a deletion
// that could not go ahead.
bool Tfrm_module::btn_kayitsilClick()
{
    if (!frame().require(shell::Right::SILME)) return false;
    if (!m_rights->isOpen() || m_rights->isEmpty() || m_rights->currentRow() < 0) return false;
    if (!messages().question(RightsAdmin::kDeleteQuestion)) return false;
    try {
        admin().removeRow(m_rights->value(QStringLiteral("KAYITNO")).toLongLong());
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    listRights();
    return true;
}

// Restores the boxes from the dataset without a new query, which undoes unsaved ticks and a
// changed module name.
void Tfrm_module::btn_vazgecClick()
{
    showRightsRow();
}

void Tfrm_module::btn_hedefsirketaraClick()
{
    if (const auto code = chooseCompany ? chooseCompany() : std::nullopt) edt_hedefsirket->setText(*code);
}

// Copies the rights described by the criteria to the target company. The question comes first;
// after a yes, a closed or empty list is refused with a message and nothing is copied.
bool Tfrm_module::btn_kopyalaClick()
{
    if (!messages().question(RightsAdmin::kCopyQuestion)) return false;
    // What is copied is what the grid lists.
    if (!m_rights->isOpen() || m_rights->isEmpty()) return report(RecordOutcome::refused(RightsAdmin::kNothingToCopy));
    try {
        return report(admin().copy(listing(), edt_hedefsirket->text()));
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
}

// Runs the module query again. A key above 0 moves to that module, and 0 stays on the row opening
// gives.
void Tfrm_module::listModules(const QString& order, qint64 key)
{
    try {
        m_modules->close();
        m_modules->setSql(RightsAdmin::modulesSql(order));
        m_modules->open();
        if (key > 0) m_modules->locate(QStringLiteral("KAYITNO"), key);
        if (m_modules->currentRow() >= 0) grid_moduller->selectRow(m_modules->currentRow());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    // selectRow may already have done this through the selection handler, but that handler stays
    // quiet when the list is empty, the query fails or the row does not change.
    m_newModule = false;
    showModuleRow();
}

// While a new module is being entered the boxes are blank although the dataset still stands on a
// row; m_newModule takes precedence over that row.
void Tfrm_module::showModuleRow()
{
    const bool any = !m_newModule && m_modules->isOpen() && !m_modules->isEmpty() && m_modules->currentRow() >= 0;
    edt_menusu->setText(any ? m_modules->asString(QStringLiteral("MENUSU")) : QString());
    edt_modulaciklama->setText(any ? m_modules->asString(QStringLiteral("ACIKLAMA")) : QString());
}

// Adds or updates a module, depending on m_newModule. With neither a new entry nor a current row
// there is nothing to write, and the call returns false.
bool Tfrm_module::btn_modulkaydetClick()
{
    if (!frame().require(shell::Right::KAYIT)) return false;
    RecordOutcome outcome;
    try {
        // The flag must be tested before the row: the dataset keeps its old current row while a
        // new module is typed, and testing the row first would overwrite that module.
        if (m_newModule)
            outcome = admin().addModule(edt_menusu->text(), edt_modulaciklama->text());
        else if (m_modules->isOpen() && !m_modules->isEmpty() && m_modules->currentRow() >= 0)
            outcome = admin().saveModule(m_modules->value(QStringLiteral("KAYITNO")).toLongLong(), edt_menusu->text(),
                                         edt_modulaciklama->text());
        else
            return false;
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    // Passing the key brings the list back to the module just written. The order is empty, so one
    // chosen by a header click does not carry over.
    listModules({}, outcome.key);
    return outcome.done();
}

// Only switches the boxes to a blank entry; nothing reaches the database until "Kaydet". Selecting
// a grid row, cancelling or a new listing ends this state.
bool Tfrm_module::btn_modulyeniClick()
{
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    m_newModule = true;
    showModuleRow();
    edt_menusu->setFocus();
    return true;
}

// Follows the same order as deleting a rights row: right, current row, question, then the delete.
// An error leaves the list as shown.
bool Tfrm_module::btn_modulsilClick()
{
    if (!frame().require(shell::Right::SILME)) return false;
    if (!m_modules->isOpen() || m_modules->isEmpty() || m_modules->currentRow() < 0) return false;
    if (!messages().question(RightsAdmin::kDeleteQuestion)) return false;
    try {
        admin().removeModule(m_modules->value(QStringLiteral("KAYITNO")).toLongLong());
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    listModules();
    return true;
}

}  // namespace nor::admin
