/*
 * Shows a list of notes with an entry panel bound to the current one. The service holds the
 * dataset; a model and a colouring proxy bring it to the grid, while the field binding ties the
 * panel's boxes to its fields. Commands go through small click handlers to the service, and
 * followState re-reads the dataset after its signals to switch the grid and the commands. A caller
 * sets a target and opens a list before showing the window. Closing cancels a pending entry,
 * closes the dataset and clears the target, so a second showing needs both steps again.
 */
#include "tfrm_notlar.h"

#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "moduleopener.h"
#include "notesfieldbinding.h"
#include "reportoutputs.h"
#include "requests/shellrequests.h"
#include "tfrm_farkliolan.h"
#include "tjxdbdateedit.h"
#include "tjxdbedit.h"
#include "windowcommand.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

namespace nor::shell {
namespace {

// Reminders, finished work and urgent notes stand out in the list.
class NotesGridColours : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The field is looked up by name through the header, so a rule follows its column wherever it
    // stands. Colours apply to the single cell and not to the row: a note with ONEMI "ACİL" gets a
    // red cell in that column and its neighbours stay as they were.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Text, alignment and the other roles pass straight through, which keeps the header lookup
        // and the string comparisons below off those calls.
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole) return QIdentityProxyModel::data(index, role);
        const QString field = headerData(index.column(), Qt::Horizontal, DatasetModel::FieldNameRole).toString();
        const QString value = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
        // Both roles are answered here, so the text is black on the blue. The two rules below
        // answer the background alone, and their text colour falls through to the source model.
        if (field == QLatin1String("UYARSINMI") && value == QLatin1String("EVET"))
            return role == Qt::BackgroundRole ? QVariant(QColor(153, 180, 209)) : QVariant(QColor(Qt::black));
        if (field == QLatin1String("SONUC") && value == QLatin1String("YAPILDI") && role == Qt::BackgroundRole)
            return QColor(192, 220, 192);
        // The dotted capital İ lies outside Latin-1, so this value needs QStringLiteral where the
        // plain ASCII ones above can use QLatin1String.
        if (field == QLatin1String("ONEMI") && value == QStringLiteral("ACİL") && role == Qt::BackgroundRole)
            return QColor(Qt::red);
        return QIdentityProxyModel::data(index, role);
    }
};

// Adding items to an empty combo box selects the first one, so the index is put back to -1 and the
// box starts without a value. An editable box also takes words beyond the offered ones.
QComboBox* offeredBox(QWidget* parent, const QStringList& values, bool editable = true)
{
    auto* box = new QComboBox(parent);
    box->setEditable(editable);
    box->addItems(values);
    box->setCurrentIndex(-1);
    return box;
}

}  // namespace

// The order of construction matters. The service comes first because the model and the binding
// take its dataset, the binding must exist before buildPanel binds controls to it, and followState
// runs last because it touches the grid, the actions and the label.
Tfrm_notlar::Tfrm_notlar(Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_notes(std::make_unique<NotesService>(session, messages))
{
    setWindowTitle(QStringLiteral("Acıklama-Notlar"));
    // The model keeps working on a dataset owned by m_notes. Members are destroyed in reverse
    // order of declaration, so m_model has to stay declared after m_notes in the class.
    m_model = std::make_unique<DatasetModel>(&m_notes->dataset());
    m_outputs = std::make_unique<ReportOutputs>(session, messages, this);
    // The grid heading for this field differs from its panel label "Uyarsın mı", so it is set
    // apart from the table below.
    m_model->setCaption(QStringLiteral("UYARSINMI"), QStringLiteral("UYARI"));
    // The other columns under the captions of the window's own boxes.
    static const std::pair<const char*, const char*> captions[] = {{"KAYITNO", "Kayıt No"},
                                                                   {"EVRAKKAYITNO", "Evrak Kayıt No"},
                                                                   {"EVRAKTURU", "Evrak Türü"},
                                                                   {"ACIKLAMA1", "Açıklama"},
                                                                   {"ACIKLAMA2", "Not"},
                                                                   {"TARIH1", "Tarih"},
                                                                   {"TARIH2", "Hatırlatma Tarihi"},
                                                                   {"KULLANICI", "Kullanıcı"},
                                                                   {"CARIKODU", "Cari Kodu"},
                                                                   {"CARIUNVAN", "Cari Ünvan"},
                                                                   {"SIRKETKODU", "Şirket"},
                                                                   {"SONUC", "Sonuç"},
                                                                   {"KATAGORI", "Kategori"},
                                                                   {"SAAT", "Saat"},
                                                                   {"DURUM", "Durum"},
                                                                   {"ONEMI", "Önemi"},
                                                                   {"DEGISTIRMETARIHI", "Değiştirme Tarihi"},
                                                                   {"NOTUYAZAN", "Notu Yazan"},
                                                                   {"YETKILIADI", "Yetkili"},
                                                                   {"TEL1", "Tel"},
                                                                   {"CEPTEL", "Cep Tel"}};
    // Field names are plain ASCII, but the captions hold Turkish letters and must be read as
    // UTF-8; fromLatin1 would split "ş" into two wrong characters.
    for (const auto& [field, caption] : captions)
        m_model->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    // The callback uses m_notes through this window, so the binding must be gone before the
    // service is destroyed; the destructor sees to that.
    m_binding = new NotesFieldBinding(
        m_notes->dataset(), [this] { return m_notes->beginEdit(); }, this);

    buildMenu();
    buildPanel();

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    // An identity proxy keeps row and column numbers unchanged. The row handlers below and the
    // column hiding in showTemplates rely on this when they use dataset positions as grid
    // positions.
    auto* colours = new NotesGridColours(this);
    colours->setSourceModel(m_model.get());
    grid->setModel(colours);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid just chooses the current note; values are changed in the panel, where the binding
    // takes part.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(22);
    lbl_kayitsayisi = new QLabel(this);

    auto* gridBox = new QWidget(this);
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid, 1);
    gridLayout->addWidget(lbl_kayitsayisi);

    btn_solayerlestir = new QPushButton(QStringLiteral("Sola Yerleştir"), this);
    btn_usteyerlestir = new QPushButton(QStringLiteral("Üste Yerleştir"), this);
    auto* dockButtons = new QHBoxLayout;
    dockButtons->addWidget(btn_solayerlestir);
    dockButtons->addWidget(btn_usteyerlestir);
    dockButtons->addStretch(1);

    m_body = new QBoxLayout(QBoxLayout::TopToBottom);
    m_body->addWidget(pnl_giris);
    m_body->addWidget(gridBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(dockButtons);
    layout->addLayout(m_body, 1);
    // The direction is already right at this point; the call is needed for the fixed panel height
    // that goes with it.
    dockPanel(false);
    resize(1100, 650);

    Dataset& ds = m_notes->dataset();
    // setModel gives the view a new selection model, so this connection has to come after it.
    // Outside Browse the dataset row is left alone, so a selection change cannot move it off a
    // note being entered.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_notes->dataset().state() == Dataset::State::Browse)
            m_notes->dataset().setCurrentRow(i.row());
    });
    // The row comparison ends the loop between the two handlers. A click on row 5 moves the
    // dataset to 5, its signal comes back with 5, the grid already stands there and nothing more
    // happens. A negative row means there is nothing to select.
    connect(&ds, &Dataset::currentRowChanged, this, [this](int row) {
        if (row >= 0 && grid->currentIndex().row() != row) grid->selectRow(row);
    });
    // Inserted, removed and reloaded rows are followed as well as state changes, because the
    // record count and the commands that need a current row depend on them.
    connect(&ds, &Dataset::stateChanged, this, &Tfrm_notlar::followState);
    connect(&ds, &Dataset::reset, this, &Tfrm_notlar::followState);
    connect(&ds, &Dataset::rowInserted, this, &Tfrm_notlar::followState);
    connect(&ds, &Dataset::rowRemoved, this, &Tfrm_notlar::followState);
    connect(&ds, &Dataset::currentRowChanged, this, &Tfrm_notlar::followState);
    connect(btn_solayerlestir, &QPushButton::clicked, this, [this] { dockPanel(true); });
    connect(btn_usteyerlestir, &QPushButton::clicked, this, [this] { dockPanel(false); });
    followState();
}

Tfrm_notlar::~Tfrm_notlar()
{
    // The controls and their binding go before the list they show.
    delete m_binding;
    // The window's own members are destroyed right after this body, but its child widgets only
    // later, with the QObject base. Left to that order the grid would for a while show a model
    // that no longer exists. Deleting a child here also takes it off the parent's list, so it is
    // not deleted twice.
    delete grid;
}

void Tfrm_notlar::buildMenu()
{
    menuBar = new QMenuBar(this);
    // A null menu puts the command straight on the menu bar. The cast gives both branches of the
    // conditional a common type, since QMenu and QMenuBar pointers do not convert to each other.
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        return addWindowCommand(this, menu ? static_cast<QWidget*>(menu) : menuBar, text, key, slot);
    };
    Kaydet1 = add(nullptr, QStringLiteral(" Kaydet     "), QKeySequence(Qt::Key_F5), [this] { btn_kaydetClick(); });
    Sil1 = add(nullptr, QStringLiteral(" Sil  "), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btn_silClick(); });
    Yeni1 = add(nullptr, QStringLiteral("   Yeni   "), QKeySequence(Qt::Key_F2), [this] { btn_yeniClick(); });
    ptal1 = add(nullptr, QStringLiteral("   İptal   "), QKeySequence(Qt::Key_F3), [this] { btn_iptalClick(); });
    QMenu* islemler = menuBar->addMenu(QStringLiteral("İşlemler"));
    TumunuListele1 = add(islemler, QStringLiteral("Tümünü Listele"), QKeySequence(), [this] { TumunuListele1Click(); });
    BuCariKartaAitTumNotlariGetir1 = add(islemler, QStringLiteral("Bu Cari Karta Ait Tüm Notları Getir"),
                                         QKeySequence(), [this] { BuCariKartaAitTumNotlariGetir1Click(); });
    KopyasiniOlustur1 =
        add(islemler, QStringLiteral("Kopyasını Oluştur"), QKeySequence(), [this] { KopyasiniOlustur1Click(); });
    ExceleAktar1 = add(islemler, QStringLiteral("Excele Aktar"), QKeySequence(Qt::CTRL | Qt::Key_E),
                       [this] { ExceleAktar1Click(); });
    AciklamaNotListesi1 =
        add(islemler, QStringLiteral("Aciklama-Not Listesi"), QKeySequence(), [this] { AciklamaNotListesi1Click(); });
    // Closing a visible QDialog runs reject(), which calls done(), so this command gets the same
    // clean-up as the other ways out of the dialog.
    Kapat1 = add(nullptr, QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });
}

// Needs m_binding and sets pnl_giris, so it runs after the first and before the window's layout is
// put together. Controls start as children of the panel and are moved into their group box when
// its layout takes them; hiding a group box therefore hides its controls too.
void Tfrm_notlar::buildPanel()
{
    pnl_giris = new QWidget(this);
    pnl_giris->setObjectName(QStringLiteral("pnl_giris"));
    auto edit = [this](const QString& field) {
        auto* e = new TJXDBEdit(pnl_giris);
        e->setObjectName(QStringLiteral("edt_") + field.toLower());
        e->setMessages(&m_messages);
        m_binding->bind(e, field);
        return e;
    };
    auto dateEdit = [this](const QString& field) {
        auto* e = new TJXDBDateEdit(pnl_giris);
        e->setMessages(&m_messages);
        e->setHataGoster(true);
        m_binding->bind(e, field);
        return e;
    };

    grp_cari = new QGroupBox(QStringLiteral("Cari Bilgileri"), pnl_giris);
    edt_carikodu = edit(QStringLiteral("CARIKODU"));
    edt_cariunvan = edit(QStringLiteral("CARIUNVAN"));
    edt_notuyazan = edit(QStringLiteral("NOTUYAZAN"));
    edt_yetkiliadi = edit(QStringLiteral("YETKILIADI"));
    edt_tel1 = edit(QStringLiteral("TEL1"));
    edt_ceptel = edit(QStringLiteral("CEPTEL"));
    btn_cariara = new QPushButton(QStringLiteral("..."), pnl_giris);
    btn_cariara->setToolTip(QStringLiteral("Carı Kart Arama"));
    // The small buttons beside a box keep to their text, so the box has the room.
    btn_cariara->setFixedWidth(btn_cariara->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    btn_carihareket = new QPushButton(QStringLiteral("Cari Hareket"), pnl_giris);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(edt_carikodu, 1);
    codeRow->addWidget(btn_cariara);
    codeRow->addWidget(btn_carihareket);
    auto* cari = new QFormLayout(grp_cari);
    cari->addRow(QStringLiteral("Cari Kodu"), codeRow);
    cari->addRow(QStringLiteral("Cari Ünvan"), edt_cariunvan);
    cari->addRow(QStringLiteral("Notu Yazan"), edt_notuyazan);
    cari->addRow(QStringLiteral("Yetkili"), edt_yetkiliadi);
    cari->addRow(QStringLiteral("Tel"), edt_tel1);
    cari->addRow(QStringLiteral("Cep Tel"), edt_ceptel);

    // This box is a local variable because no other method handles it: it stays visible for
    // template libraries, where the other two groups are hidden.
    auto* grp_not = new QGroupBox(QStringLiteral("Not"), pnl_giris);
    edt_aciklama1 = edit(QStringLiteral("ACIKLAMA1"));
    mem_aciklama2 = new QPlainTextEdit(pnl_giris);
    mem_aciklama2->setObjectName(QStringLiteral("mem_aciklama2"));
    m_binding->bind(mem_aciklama2, QStringLiteral("ACIKLAMA2"));
    edt_tarih1 = dateEdit(QStringLiteral("TARIH1"));
    btn_aciklama1 = new QPushButton(QStringLiteral("Cari"), pnl_giris);
    btn_aciklama1->setToolTip(QStringLiteral(" Firma Bilgisi"));
    btn_aciklama2 = new QPushButton(QStringLiteral("Cari"), pnl_giris);
    btn_aciklama2->setToolTip(QStringLiteral(" Firma Bilgisi"));
    // The width is measured from the button's own text and font, plus 20 pixels for the border, so
    // it still fits if the caption or font changes.
    for (QPushButton* b : {btn_aciklama1, btn_aciklama2})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
    auto* line1 = new QHBoxLayout;
    line1->addWidget(edt_aciklama1, 1);
    line1->addWidget(btn_aciklama1);
    auto* line2 = new QHBoxLayout;
    line2->addWidget(mem_aciklama2, 1);
    line2->addWidget(btn_aciklama2, 0, Qt::AlignTop);
    auto* note = new QFormLayout(grp_not);
    note->addRow(QStringLiteral("Tarih"), edt_tarih1);
    note->addRow(QStringLiteral("Açıklama"), line1);
    note->addRow(QStringLiteral("Not"), line2);

    grp_uyari = new QGroupBox(QStringLiteral("Hatırlatma"), pnl_giris);
    // Not editable, so the user can pick just these two words. NotesGridColours compares the cell
    // text with "EVET" exactly, so a changed word here has to be changed there too.
    cmb_uyarsinmi = offeredBox(pnl_giris, {QStringLiteral("EVET"), QStringLiteral("HAYIR")}, false);
    edt_tarih2 = dateEdit(QStringLiteral("TARIH2"));
    edt_saat = new QTimeEdit(pnl_giris);
    // "YAPILDI" is also the exact text that NotesGridColours marks green, so the two must stay the
    // same.
    cmb_sonuc =
        offeredBox(pnl_giris, {QStringLiteral("YAPILDI"), QStringLiteral("YAPILMADI"), QStringLiteral("ERTELENDİ"),
                               QStringLiteral("İPTAL"), QStringLiteral("DEĞİŞTİRİLDİ"), QStringLiteral("DİĞER")});
    cmb_durum = offeredBox(pnl_giris, {QStringLiteral("BEKLEMEDE"), QStringLiteral("TEKRAR HATIRLATILDI")});
    cmb_katagori = offeredBox(pnl_giris, {QStringLiteral("SATIŞ"), QStringLiteral("DESTEK"), QStringLiteral("EĞİTİM"),
                                          QStringLiteral("SERVİS"), QStringLiteral("PERİYODİK"), QStringLiteral("OFİS"),
                                          QStringLiteral("DİĞER")});
    // "ACİL" must match the text that NotesGridColours marks red, including the dotted İ.
    cmb_onemi = offeredBox(pnl_giris, {QStringLiteral("DÜŞÜK"), QStringLiteral("ORTA"), QStringLiteral("NORMAL"),
                                       QStringLiteral("YÜKSEK"), QStringLiteral("ACİL")});
    // edt_tarih2 is missing from this list because dateEdit has already bound it to TARIH2.
    m_binding->bind(cmb_uyarsinmi, QStringLiteral("UYARSINMI"));
    m_binding->bind(edt_saat, QStringLiteral("SAAT"));
    m_binding->bind(cmb_sonuc, QStringLiteral("SONUC"));
    m_binding->bind(cmb_durum, QStringLiteral("DURUM"));
    m_binding->bind(cmb_katagori, QStringLiteral("KATAGORI"));
    m_binding->bind(cmb_onemi, QStringLiteral("ONEMI"));
    auto* uyari = new QFormLayout(grp_uyari);
    uyari->addRow(QStringLiteral("Uyarsın mı"), cmb_uyarsinmi);
    uyari->addRow(QStringLiteral("Hatırlatma Tarihi"), edt_tarih2);
    uyari->addRow(QStringLiteral("Saat"), edt_saat);
    uyari->addRow(QStringLiteral("Sonuç"), cmb_sonuc);
    uyari->addRow(QStringLiteral("Durum"), cmb_durum);
    uyari->addRow(QStringLiteral("Kategori"), cmb_katagori);
    uyari->addRow(QStringLiteral("Önemi"), cmb_onemi);

    // Side by side over the list, the note in the middle taking the most
    // room; docked to the left they stand one under the other.
    m_groups = new QBoxLayout(QBoxLayout::LeftToRight, pnl_giris);
    // The numbers are stretch shares of 3, 4 and 2. With 900 pixels to divide, the boxes get about
    // 300, 400 and 200, as far as their minimum sizes allow. After docking to the left the same
    // shares apply to the heights.
    m_groups->addWidget(grp_cari, 3);
    m_groups->addWidget(grp_not, 4);
    m_groups->addWidget(grp_uyari, 2);

    // A double-click offers the values already entered in the column.
    const std::pair<QWidget*, QString> offered[] = {{cmb_sonuc->lineEdit(), QStringLiteral("SONUC")},
                                                    {cmb_durum->lineEdit(), QStringLiteral("DURUM")},
                                                    {cmb_katagori->lineEdit(), QStringLiteral("KATAGORI")},
                                                    {cmb_onemi->lineEdit(), QStringLiteral("ONEMI")},
                                                    {edt_notuyazan, QStringLiteral("NOTUYAZAN")}};
    // A double-click on the text of an editable combo box reaches its inner line edit and not the
    // box, so the filter is installed there. lineEdit() is null for a box that is not editable, so
    // these four must stay editable. The map tells eventFilter which column belongs to the widget.
    for (const auto& [w, field] : offered) {
        w->installEventFilter(this);
        m_pickFields.insert(w, field);
    }

    connect(btn_cariara, &QPushButton::clicked, this, &Tfrm_notlar::btn_cariaraClick);
    connect(btn_carihareket, &QPushButton::clicked, this, &Tfrm_notlar::btn_carihareketClick);
    connect(btn_aciklama1, &QPushButton::clicked, this, [this] { accountTextClick(false); });
    connect(btn_aciklama2, &QPushButton::clicked, this, [this] { accountTextClick(true); });
}

// Decides in three steps: a refusal ends it at once, a registered window class goes to the opener,
// and otherwise a window is built here. On this last path true means that the window was shown,
// whatever the user did in it.
bool Tfrm_notlar::openForRecord(Session& session, Messages& messages, const Rights& openerRights,
                                const NotesTarget& target, QWidget* parent, ModuleOpener* opener)
{
    if (!NotesService::mayOpen(openerRights, target.evrakkayitno, messages)) return false;
    // An opener that does not know this window class is passed over and the local window is used.
    // That one has no account picker or summary set, so showEvent disables its account buttons.
    if (opener && opener->isRegistered(NotesWindowRequest::kWindowClass))
        return opener->open(NotesWindowRequest{target}, parent) == ModuleOpener::Outcome::Opened;
    // The target has to be set before openRecord, which takes no arguments of its own. exec()
    // returns after done() has closed the dataset, so the window can then simply go out of scope.
    Tfrm_notlar window(session, messages, parent);
    window.notes().setTarget(target);
    window.notes().openRecord();
    window.exec();
    return true;
}

// Works one way: nothing in this class shows the hidden boxes and columns again, so a window used
// for templates should not be reused for the notes of a record.
void Tfrm_notlar::showTemplates(const QString& word)
{
    m_notes->openTemplates(word);
    grp_cari->hide();
    grp_uyari->hide();
    btn_aciklama1->hide();
    btn_aciklama2->hide();
    // The columns are looked up after the list has been opened. A negative index means the field
    // is not in this list, and it is skipped.
    for (const char* field : {"CARIKODU", "CARIUNVAN", "NOTUYAZAN", "YETKILIADI", "TEL1", "CEPTEL"}) {
        const int column = m_notes->dataset().fieldIndex(QString::fromLatin1(field));
        if (column >= 0) grid->setColumnHidden(column, true);
    }
}

// A fixed size sets the minimum and the maximum together, so each branch first frees, or frees as
// well, the dimension the other one fixed. Without that, a panel moved from top to left would stay
// 317 high as well as 593 wide.
void Tfrm_notlar::dockPanel(bool left)
{
    if (left) {
        m_body->setDirection(QBoxLayout::LeftToRight);
        m_groups->setDirection(QBoxLayout::TopToBottom);
        pnl_giris->setFixedWidth(593);
        pnl_giris->setMinimumHeight(0);
        pnl_giris->setMaximumHeight(QWIDGETSIZE_MAX);
        // This also shows the window. The other branch must not do so, because the constructor
        // calls it before the window is ready to appear.
        showMaximized();
    } else {
        m_body->setDirection(QBoxLayout::TopToBottom);
        m_groups->setDirection(QBoxLayout::LeftToRight);
        pnl_giris->setMinimumWidth(0);
        pnl_giris->setMaximumWidth(QWIDGETSIZE_MAX);
        pnl_giris->setFixedHeight(317);
    }
}

// Derives the command states afresh from the dataset, so it can be called at any time after
// construction. An open list in Browse without a current row allows Yeni1 but not Sil1 or
// KopyasiniOlustur1; during an entry Kaydet1 and ptal1 take over. Kapat1 is not touched, as done()
// cancels a pending entry.
void Tfrm_notlar::followState()
{
    const Dataset& ds = m_notes->dataset();
    const bool open = ds.isOpen();
    const bool browsing = ds.state() == Dataset::State::Browse;
    const bool hasRow = open && ds.currentRow() >= 0;
    // While a note is entered or changed it is saved or cancelled first.
    grid->setEnabled(browsing);
    Yeni1->setEnabled(open && browsing);
    Sil1->setEnabled(hasRow && browsing);
    KopyasiniOlustur1->setEnabled(hasRow && browsing);
    ExceleAktar1->setEnabled(open && browsing);
    AciklamaNotListesi1->setEnabled(open && browsing);
    Kaydet1->setEnabled(open && !browsing);
    ptal1->setEnabled(open && !browsing);
    // A closed dataset is shown as 0 without being asked for its row count.
    lbl_kayitsayisi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(open ? ds.rowCount() : 0));
}

// F5 or a menu command need not take the focus from the edit, so its last text may not have
// reached the dataset yet. If the binding refuses that text, the save is not tried and the entry
// stays open.
void Tfrm_notlar::btn_kaydetClick()
{
    // What is still in the edit being typed into belongs to the save.
    if (!m_binding->flushForSave(m_messages)) return;
    m_notes->kaydet();
}

// The guard in this window is followState, which disables Sil1 without a current row or during an
// entry. A direct call of this method passes by that guard.
void Tfrm_notlar::btn_silClick()
{
    m_notes->sil();
}
void Tfrm_notlar::btn_iptalClick()
{
    m_notes->iptal();
}

// The focus moves to the first note line only when the service did start a new note.
void Tfrm_notlar::btn_yeniClick()
{
    if (m_notes->yeni()) edt_aciklama1->setFocus();
}

void Tfrm_notlar::TumunuListele1Click()
{
    m_notes->listAll();
}
void Tfrm_notlar::BuCariKartaAitTumNotlariGetir1Click()
{
    m_notes->listAccount();
}
void Tfrm_notlar::KopyasiniOlustur1Click()
{
    m_notes->copyCurrent();
}

void Tfrm_notlar::ExceleAktar1Click()
{
    m_outputs->excelAktar2(m_notes->dataset(), windowTitle());
}

// Public and callable without the menu, so it checks for an open list itself. False means either
// no open list or a layout that printLayout did not report as done.
bool Tfrm_notlar::AciklamaNotListesi1Click()
{
    Dataset& ds = m_notes->dataset();
    if (!ds.isOpen()) return false;
    return m_outputs->printLayout(QStringLiteral("aciklamarapor1.frf"), ds);
}

// The picker returns just a code; the service looks up the account behind it. No picker, no choice
// or an empty account each end the method before writing, so the fields of the note are not
// overwritten with blanks.
void Tfrm_notlar::btn_cariaraClick()
{
    if (!pickAccount) return;
    const std::optional<QString> code = pickAccount(this, QString());
    if (!code) return;
    const PickedAccount account = m_notes->account(*code);
    if (!account.isEmpty()) m_notes->writeAccount(account);
}

// When the service refuses, the focus goes to the account code box. The summary hook is tested
// first because calling an empty std::function throws. The code comes from the dataset's current
// row and not from the text in the box.
void Tfrm_notlar::btn_carihareketClick()
{
    if (!m_notes->mayShowAccountSummary()) {
        edt_carikodu->setFocus();
        return;
    }
    if (showAccountSummary) showAccountSummary(m_notes->dataset().asString(QStringLiteral("CARIKODU")));
}

// Takes the same path as btn_cariaraClick, with a caption for the picker, but writes the account
// as text into the note and leaves the choice between the short and the long field to the flag.
void Tfrm_notlar::accountTextClick(bool longText)
{
    if (!pickAccount) return;
    const std::optional<QString> code = pickAccount(this, QStringLiteral(" Firma Bilgisi"));
    if (!code) return;
    const PickedAccount account = m_notes->account(*code);
    if (!account.isEmpty()) m_notes->writeAccountText(account, longText);
}

// The picker is told the table and the column to offer values from. Leaving it without a choice
// gives no value and the field stays as it is; a chosen one is written through the service.
void Tfrm_notlar::pickEntered(const QString& field)
{
    Tfrm_farkliolan picker(m_session, m_messages, this);
    picker.inputs.tablo = QStringLiteral("ACIKLAMALAR");
    picker.inputs.alan = field;
    if (const std::optional<QString> value = picker.pick()) m_notes->setText(field, *value);
}

// The two hooks are public members that an opener fills in after construction, so the buttons can
// be set at the earliest when the window is shown. A hook assigned while it is visible takes
// effect at the next showing.
void Tfrm_notlar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const bool picker = static_cast<bool>(pickAccount);
    btn_cariara->setEnabled(picker);
    btn_aciklama1->setEnabled(picker);
    btn_aciklama2->setEnabled(picker);
    btn_carihareket->setEnabled(static_cast<bool>(showAccountSummary));
}

bool Tfrm_notlar::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the double-click, so the line edit does not also select the word
    // under the mouse. Other events, and widgets not in the map, go on to the base class.
    if (event->type() == QEvent::MouseButtonDblClick && m_pickFields.contains(watched)) {
        pickEntered(m_pickFields.value(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_notlar::done(int result)
{
    // Nothing half-entered survives the window, and it forgets its record.
    Dataset& ds = m_notes->dataset();
    // Cancelling has to come before close(), while the entry is still there to be dropped. The
    // base call stays last, since it hides the window and ends exec().
    if (ds.state() == Dataset::State::Insert || ds.state() == Dataset::State::Edit) m_notes->iptal();
    ds.close();
    m_notes->clearTarget();
    QDialog::done(result);
}

}  // namespace nor::shell
