/*
 * Lets the user browse, edit, open, list and print the file references of one record, all through
 * a single dataset owned by the attachments service. The bound controls and the grid both work on
 * that dataset: its signals run followState, which switches the commands on and off, while the
 * click handlers pass the work on to the service. An opener sets the target, opens the record's
 * list and then shows the window, in that order. Closing goes through done, which cancels a
 * pending edit, closes the list and clears the target.
 */
#include "tfrm_dosyayonetimi.h"

#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "moduleopener.h"
#include "notesfieldbinding.h"
#include "reportoutputs.h"
#include "requests/shellrequests.h"
#include "tjxdbedit.h"
#include "windowcommand.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::shell {

// The service is made in the initialiser list because the body needs its dataset for the model,
// the binding and the signal connections. The binding in turn has to exist before the edit helper
// below binds the first field.
Tfrm_dosyayonetimi::Tfrm_dosyayonetimi(Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_attachments(std::make_unique<AttachmentsService>(session, messages))
{
    setWindowTitle(QStringLiteral("Dosya-Evrak Yönetimi"));
    // Callers may replace this function. getOpenFileName returns an empty string when the user
    // cancels, and btn_dosyaekleClick relies on that.
    chooseFile = [](QWidget* owner) { return QFileDialog::getOpenFileName(owner); };
    m_model = std::make_unique<DatasetModel>(&m_attachments->dataset());
    m_outputs = std::make_unique<ReportOutputs>(session, messages, this);
    m_binding = new NotesFieldBinding(
        m_attachments->dataset(), [this] { return m_attachments->beginEdit(); }, this);

    menuBar = new QMenuBar(this);
    // A null menu puts the command straight on the menu bar. The cast gives both branches of the
    // conditional one type, as QMenu and QMenuBar do not convert to each other.
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        return addWindowCommand(this, menu ? static_cast<QWidget*>(menu) : menuBar, text, key, slot);
    };
    Kaydet1 = add(nullptr, QStringLiteral(" Kaydet     "), QKeySequence(Qt::Key_F5), [this] { btn_kaydetClick(); });
    Sil1 = add(nullptr, QStringLiteral(" Sil  "), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btn_silClick(); });
    Yeni1 = add(nullptr, QStringLiteral("   Yeni   "), QKeySequence(Qt::Key_F2), [this] { btn_yeniClick(); });
    ptal1 = add(nullptr, QStringLiteral("   İptal   "), QKeySequence(Qt::Key_F3), [this] { btn_iptalClick(); });
    QMenu* islemler = menuBar->addMenu(QStringLiteral("İşlemler"));
    ExceleAktar1 = add(islemler, QStringLiteral("Excele Aktar"), QKeySequence(Qt::CTRL | Qt::Key_E),
                       [this] { ExceleAktar1Click(); });
    // The empty key sequence means no shortcut. This entry runs the same handler as the "Tüm
    // Dosyalar" button, and followState leaves both alone, so they stay usable with no list open.
    TumunuListele1 =
        add(islemler, QStringLiteral("Tümünü Listele"), QKeySequence(), [this] { btn_tumdosyalarClick(); });
    DokumanListesi1 =
        add(islemler, QStringLiteral("Dokuman Listesi"), QKeySequence(), [this] { DokumanListesi1Click(); });
    // close() on a visible dialog ends in reject and so in done, which means this command gets the
    // same clean-up as the window's own close button.
    Kapat1 = add(nullptr, QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });

    pnl_giris = new QWidget(this);
    pnl_giris->setObjectName(QStringLiteral("pnl_giris"));
    auto edit = [this](const QString& field) {
        auto* e = new TJXDBEdit(pnl_giris);
        e->setObjectName(QStringLiteral("edt_") + field.toLower());
        e->setMessages(&m_messages);
        m_binding->bind(e, field);
        return e;
    };
    edt_aciklama1 = edit(QStringLiteral("ACIKLAMA1"));
    edt_aciklama2 = edit(QStringLiteral("ACIKLAMA2"));
    edt_konum = edit(QStringLiteral("KONUM"));
    edt_pcadi = edit(QStringLiteral("PCADI"));
    edt_carikod = edit(QStringLiteral("CARIKOD"));
    edt_cariunvan = edit(QStringLiteral("CARIUNVAN"));
    edt_sonuc = edit(QStringLiteral("SONUC"));
    edt_sonuc->setReadOnly(true);
    cmb_kilit = new QComboBox(pnl_giris);
    cmb_kilit->addItems({QStringLiteral("E"), QStringLiteral("H")});
    m_binding->bind(cmb_kilit, QStringLiteral("KILIT"));

    btn_dosyaekle = new QPushButton(QStringLiteral("Dosya Ekle"), pnl_giris);
    btn_dosyayiac = new QPushButton(QStringLiteral("Dosyayı Ac"), this);
    btn_cariara = new QPushButton(QStringLiteral("Carı Kart Arama"), pnl_giris);
    btn_cariyeait = new QPushButton(QStringLiteral("Bu Cariye Ait Tüm Dosyalar"), this);
    btn_evrakturuneait = new QPushButton(QStringLiteral("Bu Evrak Türüne Ait Tüm Dosyalar"), this);
    btn_tumdosyalar = new QPushButton(QStringLiteral("Tüm Dosyalar"), this);

    auto* location = new QHBoxLayout;
    location->addWidget(edt_konum, 1);
    location->addWidget(btn_dosyaekle);
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikod);
    account->addWidget(btn_cariara);
    account->addWidget(edt_cariunvan, 1);
    auto* form = new QFormLayout(pnl_giris);
    form->addRow(QStringLiteral("Açıklama"), edt_aciklama1);
    form->addRow(QStringLiteral("Evrak"), edt_aciklama2);
    form->addRow(QStringLiteral("Dosya Yolu"), location);
    form->addRow(QStringLiteral("Bilgisayar Adı"), edt_pcadi);
    form->addRow(QStringLiteral("Cari"), account);
    form->addRow(QStringLiteral("Kilit"), cmb_kilit);
    form->addRow(QStringLiteral("Sonuç"), edt_sonuc);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    // setModel gives the grid a new selection model, so it has to come before the connection to
    // grid->selectionModel() further down.
    grid->setModel(m_model.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be highlighted, but the dataset follows just the grid's current row.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(22);
    lbl_kayitsayisi = new QLabel(this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(btn_dosyayiac);
    lists->addStretch(1);
    lists->addWidget(btn_cariyeait);
    lists->addWidget(btn_evrakturuneait);
    lists->addWidget(btn_tumdosyalar);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(pnl_giris);
    layout->addLayout(lists);
    layout->addWidget(grid, 1);
    layout->addWidget(lbl_kayitsayisi);
    resize(860, 600);

    Dataset& ds = m_attachments->dataset();
    // Moves the dataset to the row picked in the grid, in Browse state only, so a row that is
    // being inserted or edited is not left by a grid move.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_attachments->dataset().state() == Dataset::State::Browse)
            m_attachments->dataset().setCurrentRow(i.row());
    });
    // The way back, from dataset to grid. The row comparison ends the loop between the two:
    // clicking row 3 calls setCurrentRow(3), and a signal that returns with 3 finds the grid
    // already there. A negative row leaves the selection as it is.
    connect(&ds, &Dataset::currentRowChanged, this, [this](int row) {
        if (row >= 0 && grid->currentIndex().row() != row) grid->selectRow(row);
    });
    // followState takes no arguments and works everything out from the dataset again, so signals
    // with different parameters can share it.
    connect(&ds, &Dataset::reset, this, &Tfrm_dosyayonetimi::followState);
    connect(&ds, &Dataset::currentRowChanged, this, &Tfrm_dosyayonetimi::followState);
    connect(&ds, &Dataset::stateChanged, this, &Tfrm_dosyayonetimi::followState);
    connect(&ds, &Dataset::rowInserted, this, &Tfrm_dosyayonetimi::followState);
    connect(&ds, &Dataset::rowRemoved, this, &Tfrm_dosyayonetimi::followState);
    connect(grid, &QTableView::doubleClicked, this, &Tfrm_dosyayonetimi::btn_dosyayiacClick);
    connect(btn_dosyaekle, &QPushButton::clicked, this, &Tfrm_dosyayonetimi::btn_dosyaekleClick);
    connect(btn_dosyayiac, &QPushButton::clicked, this, &Tfrm_dosyayonetimi::btn_dosyayiacClick);
    connect(btn_cariara, &QPushButton::clicked, this, &Tfrm_dosyayonetimi::btn_cariaraClick);
    connect(btn_cariyeait, &QPushButton::clicked, this, &Tfrm_dosyayonetimi::btn_cariyeaitClick);
    connect(btn_evrakturuneait, &QPushButton::clicked, this, &Tfrm_dosyayonetimi::btn_evrakturuneaitClick);
    connect(btn_tumdosyalar, &QPushButton::clicked, this, &Tfrm_dosyayonetimi::btn_tumdosyalarClick);
    // Sets the commands for the starting state, before the dataset has sent a signal.
    followState();
}

// The grid is a child widget, so Qt would delete it in the base destructor, after the unique_ptr
// members holding the model and the dataset are gone. Deleting it here also takes it off the
// parent's child list, so it is not deleted twice.
Tfrm_dosyayonetimi::~Tfrm_dosyayonetimi()
{
    // The controls and their binding go before the list they show.
    delete m_binding;
    delete grid;
}

// Returns false when mayOpen refuses. With a registered window class the result tells whether the
// opener reports Opened; otherwise the window is built here and the result is true once it has
// closed, whatever the user did in it.
bool Tfrm_dosyayonetimi::openForRecord(Session& session, Messages& messages, const Rights& openerRights,
                                       const AttachmentTarget& target, QWidget* parent, ModuleOpener* opener)
{
    if (!AttachmentsService::mayOpen(openerRights, target.evrakkayitno, messages)) return false;
    if (opener && opener->isRegistered(AttachmentsWindowRequest::kWindowClass))
        return opener->open(AttachmentsWindowRequest{target}, parent) == ModuleOpener::Outcome::Opened;
    // This window gets no pickAccount, so its account search button is disabled when it shows. The
    // target must be set before openRecord, and exec blocks until done has cleared it again.
    Tfrm_dosyayonetimi window(session, messages, parent);
    window.attachments().setTarget(target);
    window.attachments().openRecord();
    window.exec();
    return true;
}

// The returned function captures this window, so it must not be called after the window is
// destroyed.
FileChooser::Receiver Tfrm_dosyayonetimi::dokumanReceiver()
{
    return [this](const FileChoice& choice) { m_attachments->setLocation(choice.dosyayolu); };
}

// While browsing, the grid, new, delete and the lists are available; during an insert or edit just
// save and cancel replace them. With an empty open list, hasRow is false, so Yeni works but Sil
// does not.
void Tfrm_dosyayonetimi::followState()
{
    const Dataset& ds = m_attachments->dataset();
    const bool open = ds.isOpen();
    const bool browsing = ds.state() == Dataset::State::Browse;
    const bool hasRow = open && ds.currentRow() >= 0;
    grid->setEnabled(browsing);
    Yeni1->setEnabled(open && browsing);
    Sil1->setEnabled(hasRow && browsing);
    // Testing open as well keeps save and cancel off for a closed dataset, which is not browsing
    // either.
    Kaydet1->setEnabled(open && !browsing);
    ptal1->setEnabled(open && !browsing);
    ExceleAktar1->setEnabled(open && browsing);
    DokumanListesi1->setEnabled(open && browsing);
    // Needs a row but not Browse state, so a file can also be chosen in the middle of an insert or
    // edit.
    btn_dosyaekle->setEnabled(hasRow);
    btn_cariyeait->setEnabled(hasRow && browsing);
    btn_evrakturuneait->setEnabled(hasRow && browsing);
    lbl_kayitsayisi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(open ? ds.rowCount() : 0));
}

void Tfrm_dosyayonetimi::btn_kaydetClick()
{
    // What is still in the edit being typed into belongs to the save.
    if (!m_binding->flushForSave(m_messages)) return;
    m_attachments->kaydet();
}

void Tfrm_dosyayonetimi::btn_silClick()
{
    m_attachments->sil();
}
void Tfrm_dosyayonetimi::btn_iptalClick()
{
    m_attachments->iptal();
}

void Tfrm_dosyayonetimi::btn_yeniClick()
{
    if (m_attachments->yeni()) edt_aciklama1->setFocus();
}

void Tfrm_dosyayonetimi::btn_dosyaekleClick()
{
    if (!chooseFile) return;
    const QString path = chooseFile(this);
    if (!path.isEmpty()) m_attachments->setLocation(path);
}

// Opens the path as it stands in the edit, so a path that is typed but not yet saved is used too.
// A double-click in the grid also ends here.
void Tfrm_dosyayonetimi::btn_dosyayiacClick()
{
    m_attachments->openPath(edt_konum->text());
}

// Leaves the row untouched in three cases: no picker is set, nothing was chosen, or the chosen
// code gives an empty account. Otherwise code and name are written together, so they match.
void Tfrm_dosyayonetimi::btn_cariaraClick()
{
    if (!pickAccount) return;
    const std::optional<QString> code = pickAccount(this);
    if (!code) return;
    const PickedAccount account = m_attachments->account(*code);
    if (!account.isEmpty()) m_attachments->writeAccount(account.carikod, account.firmaAdi);
}

void Tfrm_dosyayonetimi::ExceleAktar1Click()
{
    m_outputs->excelAktar2(m_attachments->dataset(), windowTitle());
}

bool Tfrm_dosyayonetimi::DokumanListesi1Click()
{
    Dataset& ds = m_attachments->dataset();
    if (!ds.isOpen()) return false;
    return m_outputs->printLayout(QStringLiteral("dokumanrapor1.frf"), ds);
}

void Tfrm_dosyayonetimi::btn_cariyeaitClick()
{
    m_attachments->listAccount();
}
void Tfrm_dosyayonetimi::btn_evrakturuneaitClick()
{
    m_attachments->listKind();
}
void Tfrm_dosyayonetimi::btn_tumdosyalarClick()
{
    m_attachments->listAll();
}

// pickAccount is a public member that an opener fills in after construction, so whether the search
// is possible can be judged only when the window shows.
void Tfrm_dosyayonetimi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    btn_cariara->setEnabled(static_cast<bool>(pickAccount));
}

// The order matters: the pending insert or edit is cancelled while the dataset is still open, then
// the list closes and the target goes, all before the base class ends the dialog and exec returns.
void Tfrm_dosyayonetimi::done(int result)
{
    Dataset& ds = m_attachments->dataset();
    if (ds.state() == Dataset::State::Insert || ds.state() == Dataset::State::Edit) m_attachments->iptal();
    ds.close();
    m_attachments->clearTarget();
    QDialog::done(result);
}

}  // namespace nor::shell
