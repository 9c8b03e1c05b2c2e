/*
 * Shows the stock movements of a project in a grid and edits one of them at a time in a panel of
 * boxes built from a table of field groups. The overridden hooks supply the record cycle of
 * RecordWindow with rows from ProjectStock, and m_row is the working copy behind the boxes: filled
 * into them, then read back over it before a save. openList reloads the grid, and rowChanged
 * copies the current grid row into m_row, but only while the record is locked. The site and
 * account pickers write through takePicked, which first needs the record open for editing.
 */
#include "tfrm_projehareket.h"
#include "displayformat.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "pickerwindow.h"
#include "tfrm_santiyeara.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::contracts {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {

using KindProjectMove = RecordFields::Kind;
using FieldProjectMove = RecordFields::Field;

/// The movement's boxes: its key and day, then the three groups of the form.
struct FieldGroup {
    // Becomes the object name of the group box; a group without a title has no box, so its name is
    // not used.
    const char* name;
    const char* title;  ///< empty: no group box
    QList<FieldProjectMove> fields;
};

// The order of groups and of fields here is the order in which the constructor lays them out. The
// list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<FieldGroup>& fieldGroups()
{
    static const QList<FieldGroup> groups = {
        {"grp_kayit", "", {{"KAYITNO", KindProjectMove::ReadOnly}, {"KAYITTARIHI"}}},
        {"grp_stok",
         " Stok Bilgileri ",
         {{"PROJEKODU", KindProjectMove::ReadOnly},
          {"PROJEADI", KindProjectMove::ReadOnly},
          {"CARIKOD", KindProjectMove::ReadOnly},
          {"CARIUNVAN", KindProjectMove::ReadOnly},
          {"STOKKODU"},
          {"STOKADI"},
          {"MARKA"},
          {"MODEL"},
          {"URETICI"},
          {"RENK"},
          {"MIKTAR"},
          {"BIRIM", KindProjectMove::List, "MT|M2|M3|MTÜL|KM|KG|TON"},
          {"BIRIMFIYATI"},
          {"TOPLAMTUTAR"},
          {"PARABIRIMI", KindProjectMove::List, "TL|USD|EURO"},
          {"EN"},
          {"BOY"},
          {"YUKSEKLIK"}}},
        {"grp_tutar",
         " Tutar Bilgileri",
         {{"PERSONELADI"},
          {"MODULADI", KindProjectMove::List, "ŞANTİYE|SÖZLEŞME|İŞEMRİ|FATURA|İRSALİYE|SİPARİŞ|NAKLİYE|"},
          {"DEPOKODU"},
          {"KDVORANI"},
          {"KDVTUTARI"},
          {"OTV"},
          {"OTVTUTARI"},
          {"ISKONTOORANI"},
          {"ISKONTOTUTARI"},
          {"ISKONTOORANI2"},
          {"ISKONTOTUTARI2"},
          {"GIRISMIKTAR"},
          {"CIKISMIKTAR"},
          {"FIRE"},
          {"KALAN"},
          {"DOVIZKURU"},
          {"BARKODKODU"},
          {"ILI"},
          {"ILCE"},
          {"SATISTEMSILCISI"},
          {"KULLANICI", KindProjectMove::ReadOnly}}},
        {"grp_fis",
         " Fiş Bilgileri",
         {{"IRSALIYESIOLDUMU", KindProjectMove::Flag},
          {"IRSALIYENO"},
          {"IRSALIYETARIHI"},
          {"FATURASIOLDUMU", KindProjectMove::Flag},
          {"FATURANO"},
          {"FATURATARIHI"}}},
    };
    return groups;
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_projehareket::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("santiye");
    d.windowKey = QStringLiteral("projehareket");
    d.caption = QStringLiteral(".:: Proje Stok Hareket ::.");
    d.texts.saveWhileLocked =
        QStringLiteral(" UYARI!  KAYIT KİLİTLİ .... Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
    return d;
}

// Only builds and connects the widgets; the rows come later, through loadData. m_fields is created
// in the initialiser list because the loop below already asks it to build the boxes.
Tfrm_projehareket::Tfrm_projehareket(shell::Session& session, Messages& messages, shell::ProjectStockRequest request,
                                     QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_request(std::move(request)),
      m_fields(ProjectStock::records(), displayformat::columnCaption(QStringLiteral("KAYITNO")))
{
    setObjectName(QStringLiteral("Tfrm_projehareket"));
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    auto* panelLayout = new QVBoxLayout(panel);
    for (const FieldGroup& g : fieldGroups()) {
        // The test reads the first character, so a title may be empty but must not be null. An
        // untitled group puts its fields straight into the panel.
        if (!*g.title) {
            panelLayout->addLayout(m_fields.build(panel, g.fields, 4));
            continue;
        }
        auto* box = new QGroupBox(QString::fromUtf8(g.title), panel);
        box->setObjectName(QString::fromLatin1(g.name));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(4, 2, 4, 2);
        boxLayout->addLayout(m_fields.build(box, g.fields, 4));
        panelLayout->addWidget(box);
    }
    auto* picks = new QHBoxLayout;
    // Stores the new button in the member passed by reference and also returns it, so that it can
    // be connected in the same statement.
    const auto pickButton = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, panel);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, Enter typed in a box can press an auto-default button; switched off, it
        // does not open a picker that way.
        b->setAutoDefault(false);
        picks->addWidget(b);
        return b;
    };
    connect(pickButton(btn_santiyeara, "btn_santiyeara", QStringLiteral("Şantiye Ara")), &QPushButton::clicked, this,
            [this] { SantiyeAraClick(); });
    connect(pickButton(btn_cariara, "btn_cariara", QStringLiteral("Şantiye Carı Kart Arama")), &QPushButton::clicked,
            this, [this] { CariAraClick(); });
    picks->addStretch(1);
    panelLayout->addLayout(picks);

    auto* bar = new shell::CommandBar(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        return b = bar->add(name, text);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet")), &QPushButton::clicked, this,
            [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit")), &QPushButton::clicked, this,
            [this] { btn_yeniClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal")), &QPushButton::clicked, this,
            [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir")), &QPushButton::clicked, this,
            [this] { btn_degistirClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil")), &QPushButton::clicked, this,
            [this] { btn_silClick(); });
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat")), &QPushButton::clicked, this, [this] { close(); });
    // The cast is unchecked: the layout set up by the base window has to be a QVBoxLayout. Index 0
    // puts the bar above everything else.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);

    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    // A new row or a removal can start only from a locked record, so neither replaces a row that
    // is being typed.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        for (QPushButton* b : {btn_yeni, btn_sil}) b->setEnabled(locked);
    });
    // The grid is for choosing a row; values are changed in the boxes, where saveRecord reads
    // them.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setMaximumHeight(280);
}

Tfrm_projehareket::~Tfrm_projehareket() = default;

// Made anew for each call, so it carries the rights as they are at that moment and no state from
// an earlier operation.
ProjectStock Tfrm_projehareket::book() const
{
    return ProjectStock(m_session.db, m_session.ctx, rights());
}

void Tfrm_projehareket::loadData()
{
    m_fields.formatList(dataset());
    // Adds the maximised flag to the current state and leaves the other state flags as they are.
    setWindowState(windowState() | Qt::WindowMaximized);
    openList();
}

// Reloads the list and, for a key above 0, moves to that row. A database error is shown to the
// user and ends the reload.
void Tfrm_projehareket::openList(qint64 key)
{
    try {
        book().list(m_request.projeno).openIn(dataset());
        // Fetching everything first makes the row count in the status bar that of the full list.
        dataset().fetchAll();
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            model->setCaption(QStringLiteral("KAYITNO"), m_fields.caption(QStringLiteral("KAYITNO")));
            for (const columns::TableColumn& c : ProjectStock::records().columns())
                model->setCaption(c.name, c.caption);
            for (const char* hidden : {"PROJEKODU", "PERSONELKODU", "CARIKOD", "SIRKETKODU"})
                if (const int i = dataset().fieldIndex(QString::fromLatin1(hidden)); i >= 0)
                    grid->setColumnHidden(i, true);
        }
        // With the default key of 0, no row is looked for.
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(dataset().rowCount()));
        // Called directly so that the boxes also follow when the reload raises no row signal, as
        // may happen with an empty list.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Does nothing while the record is open, otherwise moving in the grid would overwrite what the
// user has typed. With no record, an empty row clears the boxes and m_row.
void Tfrm_projehareket::rowChanged()
{
    if (!isRecordLocked()) return;
    RecordValues r;
    if (hasRecord()) {
        r = ProjectStock::records().fromDataset(dataset());
        // removeRecord deletes by m_row.key, so the key must be that of the row shown.
        r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    }
    m_row = r;
    m_fields.fill(r);
}

bool Tfrm_projehareket::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_projehareket::mayRun(Command command)
{
    // Project stock rows are open to every user the site card lets in; removal asks its right.
    if (command != Command::Remove) return true;
    return RecordWindow::mayRun(command);
}

// The key is fetched first; if that fails, the error is reported and m_row and the boxes stay as
// they were. The new row is only shown here, and saveRecord hands it to the book.
RecordOutcome Tfrm_projehareket::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    m_row = book().newRow(key, m_request.projeno, m_request.projeadi);
    m_fields.fill(m_row);
    return RecordOutcome::ok();
}

// Boxes that do not read stop the save in both modes, with one line of message for each problem. A
// failed check is returned with its own outcome, while a "no" to the question gives nothing().
RecordOutcome Tfrm_projehareket::saveRecord(bool isNew)
{
    QStringList problems;
    const RecordValues row = m_fields.read(m_row, &problems);
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));
    // The edit toggle saves as it stands; "Kaydet" checks and asks first.
    if (!savingByChange()) {
        const RecordOutcome checked = ProjectStock::check(row);
        if (!checked.done()) return checked;
        if (!messages().question(ProjectStock::kSaveQuestion)) return RecordOutcome::nothing();
    }
    return book().save(row, isNew, false);
}

RecordOutcome Tfrm_projehareket::removeRecord()
{
    return book().remove(m_row.key);
}

// The list is read again and placed on the saved row, which matters for a new record that the grid
// did not hold yet.
void Tfrm_projehareket::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_projehareket::afterRemove(const RecordOutcome&)
{
    openList();
}

// Puts the grid row back into the boxes. rowChanged returns early on an open record, so the lock
// must be back on by the time this runs.
void Tfrm_projehareket::afterCancel()
{
    rowChanged();
}

// Reads the boxes before applying the pick, so values typed but not yet saved survive the refill.
// Returns false, with nothing changed here, when the record cannot be opened.
bool Tfrm_projehareket::takePicked(const std::function<void(RecordValues&)>& take)
{
    if (!openForPickedValue()) return false;
    RecordValues r = m_fields.read(m_row);
    take(r);
    m_row = r;
    m_fields.fill(r);
    return true;
}

bool Tfrm_projehareket::SantiyeAraClick()
{
    std::optional<QStringList> site;
    // A set callback replaces the picker window. The member hides the free function of the same
    // name, hence the contracts:: qualifier in the other branch.
    if (pickSite) {
        site = pickSite();
    } else if (const auto chosen = contracts::pickSite(m_session, messages(), this)) {
        site = QStringList{chosen->PROJENO, chosen->PROJEADI};
    }
    // A list of fewer than two entries counts as cancelled, which also keeps at(0) and at(1) below
    // in range.
    if (!site || site->size() < 2) return false;
    return takePicked([&](RecordValues& r) {
        r.set(QStringLiteral("PROJEKODU"), site->at(0));
        r.set(QStringLiteral("PROJEADI"), site->at(1));
    });
}

// Unlike the site picker, this one does not open a locked record: it warns and stops before any
// picker is shown.
bool Tfrm_projehareket::CariAraClick()
{
    if (isRecordLocked()) {
        messages().warning(QStringLiteral("Kayıt Kilitli Yeni Yada Değiştir Butonuna Basınız"));
        return false;
    }
    std::optional<QStringList> card;
    if (pickAccount) {
        card = pickAccount();
    } else {
        accounts::AccountPickRequest request;
        request.caption = QStringLiteral("Şantiye Cari Arama");
        if (const auto chosen = accounts::pickAccount(m_session, messages(), this, request))
            card = QStringList{chosen->carikod, chosen->firmaAdi};
    }
    if (!card || card->size() < 2) return false;
    return takePicked([&](RecordValues& r) {
        r.set(QStringLiteral("CARIKOD"), card->at(0));
        r.set(QStringLiteral("CARIUNVAN"), card->at(1));
    });
}

}  // namespace nor::contracts
