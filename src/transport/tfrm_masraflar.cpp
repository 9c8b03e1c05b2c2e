/*
 * Lists expense records in a grid and edits one at a time in entry boxes, with database work going
 * through an ExpenseBook made for each operation. The record lock of the frame decides which side
 * is live: while locked, the list can be browsed and the boxes follow its current row; while
 * unlocked, the boxes hold the user's input and the list stands still. The pickers for account,
 * vehicle and job write into the boxes, and nothing reaches the database until saveRecord reads
 * them back. After a save or a removal the list is opened again, which also refills the boxes.
 */
#include "tfrm_masraflar.h"

#include "accountpicker.h"
#include "cashboxchoice.h"
#include "cashboxes.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "expenserecords.h"
#include "jobpicker.h"
#include "jobposting.h"
#include "messages.h"
#include "requests/transportrequests.h"
#include "transportpickers.h"
#include "vehiclebook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

// The constructor hands the result to the base class before this window's own members exist, so
// nothing here may depend on them.
shell::ModuleWindowDefinition Tfrm_masraflar::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    // The expenses go with the vehicles: their rights are those of "araclar".
    d.moduleKey = VehicleBook::kModule;
    d.windowKey = QStringLiteral("masraflar");
    d.caption = QStringLiteral("Masraflar");
    d.texts.saved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ.");
    // The expense kinds and special codes the boxes offer, from the program folder's files.
    for (const auto& [box, file, caption] : {std::tuple{"MASRAFTURU", "MASRAFTURU.txt", "Masraf Türü"},
                                             std::tuple{"OZELKOD1", "MASRAFOZELKOD.txt", "Özel Kod"}})
        d.shared.append(
            shell::shared::pickList(QString::fromLatin1(box), QString::fromLatin1(file), QString::fromUtf8(caption))
                .inMenu(QStringLiteral("İşlemler"))
                .inGroup(QStringLiteral("Coktan Secmeli Düzenle")));
    return d;
}

// The job key and the source are kept for every later opening of the list, while key only chooses
// the row on which loadData places it.
Tfrm_masraflar::Tfrm_masraflar(shell::Session& session, Messages& messages, qint64 jobKey, QString source, qint64 key,
                               QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_jobKey(jobKey),
      m_source(std::move(source)),
      m_startKey(key),
      m_boxes(expenseRecords()),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(kWindowClass);
    setDoneMessages(DoneMessages::StatusBar);
    resize(1200, 800);
    m_entry = new QWidget(this);
    auto* row = new QHBoxLayout(m_entry);
    // Each inner list becomes one form column, side by side from left to right. A name the expense
    // columns don't know still gets a row, with the raw column name as its caption.
    const QList<QStringList> columns = {{"CARIKOD", "CARIUNVAN", "ARACNO", "ARACPLAKASI", "ARACSAHIBIADI", "ACIKLAMA1"},
                                        {"MASRAFTURU", "TUTAR", "EVRAKNO", "ISLEMTARIHI", "PARABIRIMI", "ODEMETURU"},
                                        {"ODEMESEKLI", "OZELKOD1", "ILKKM", "SONKM", "YAPILANKM"}};
    for (const QStringList& group : columns) {
        auto* form = new QFormLayout;
        form->setVerticalSpacing(3);
        for (const QString& column : group) {
            const columns::TableColumn* c = expenseRecords().column(column);
            const bool money = column == QLatin1String("TUTAR");
            form->addRow(c ? c->caption : column, m_boxes.add(m_entry, column, ExpenseBook::vocabulary(column), money));
        }
        row->addLayout(form, 1);
    }
    auto* pickers = new QVBoxLayout;
    for (const auto& [name, caption] :
         {std::pair{"btn_caribul", "Cari  Bul"}, std::pair{"btn_aracbul", "İlgili Kayıt BUL"},
          std::pair{"btn_nakliyebul", "..."}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), m_entry);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        pickers->addWidget(b);
        const QString n = QString::fromLatin1(name);
        // The name is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == QLatin1String("btn_caribul"))
                pickAccountClick();
            else if (n == QLatin1String("btn_aracbul"))
                pickVehicleClick();
            else
                pickJobClick();
        });
    }
    pickers->addStretch(1);
    row->addLayout(pickers);
    // The entry panel takes the place of the base window's panel in its layout. Replacing a widget
    // neither hides nor deletes the old one, so it is hidden separately.
    panel->parentWidget()->layout()->replaceWidget(panel, m_entry);
    panel->hide();
    // The account and vehicle boxes are filled by their pickers. Typing into them could leave a
    // code beside the name of another account, or a plate beside another vehicle's number.
    for (const char* c : {"CARIKOD", "CARIUNVAN", "ARACNO", "ARACPLAKASI", "ARACSAHIBIADI"})
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(c)))) e->setReadOnly(true);

    auto* bar = new shell::CommandBar(this);
    // Stores the new button in the member passed by reference and returns it, so the same
    // expression can be connected at once.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet  F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit"), QStringLiteral("Yeni Kayit  F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil"), QStringLiteral("Kayit Sil   Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal   F3")),
            &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir/Düzenle"),
                   QStringLiteral("Değiştir/Düzenle   F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_dekont, "btn_dekont", QStringLiteral("Masraf Dekontu Bas")), &QPushButton::clicked, this,
            [this] { MasrafDekontuBasClick(); });
    connect(button(btn_ara, "btn_ara", QStringLiteral("Masraf Bul"), QStringLiteral("Masraf Bul   Ctrl+F")),
            &QPushButton::clicked, this, [this] { findRecord(); });
    linkWindow(button(btn_rapor, "btn_rapor", QStringLiteral("Masraf Raporu")), ExpenseReportRequest::kWindowClass,
               [] { return shell::WindowRequest(ExpenseReportRequest{}); });
    bar->addControl(addQuickMenuBox(bar));
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat  Ctrl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    // The cast is unchecked: it relies on the base window's top layout being a vertical box. Index
    // 0 puts the bar above everything else.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);

    // "İşlemler" comes before the pick lists' submenu, which the frame puts into it.
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    QAction* transfer = tools->addAction(QStringLiteral("AKTAR"));
    transfer->setObjectName(QStringLiteral("AKTAR1"));
    connect(transfer, &QAction::triggered, this, [this] { transferClick(); });

    Arama1->setText(QStringLiteral("Masraf Arama"));
    takeCommand(Arama1, [this] { findRecord(); });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    // The list shows money as the boxes do ("2750,4" stood where the box read "2.750,40").
    for (const char* column : {"TUTAR", "MUSTERIFIYATI"})
        dataset().setDisplayFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // The signal reports changes only, so the starting state is applied by hand. This has to come
    // after the entry panel and the buttons are made, as followLock uses them without a null
    // check.
    followLock(true);
}

// Defined here, where the type owned by m_outputs is complete, which deleting it requires.
Tfrm_masraflar::~Tfrm_masraflar() = default;

// Builds a new book on each call, so it carries the rights and the cash box of that moment. A cash
// box chosen later reaches only books made after the choice.
ExpenseBook Tfrm_masraflar::book() const
{
    ExpenseBook expenses(m_session.db, m_session.ctx, rights());
    expenses.setCashBox(m_cashBox);
    return expenses;
}

void Tfrm_masraflar::loadData()
{
    openList(m_startKey);
}

// A key of 0 or less leaves the list on the row where opening put it. On a database error the
// message is shown and the boxes keep their content, because rowChanged is skipped.
void Tfrm_masraflar::openList(qint64 key)
{
    try {
        book().list(m_jobKey, m_source).openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        if (auto* model = qobject_cast<DatasetModel*>(grid->model()))
            for (const columns::TableColumn& c : expenseRecords().columns()) model->setCaption(c.name, c.caption);
        // The field's index also serves as the grid's column number; a negative index means the
        // list has no such field and nothing is hidden.
        const int company = dataset().fieldIndex(QStringLiteral("SIRKETKODU"));
        if (company >= 0) grid->setColumnHidden(company, true);
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_masraflar::rowChanged()
{
    // During an edit the boxes hold unsaved input, which a refill from the list would overwrite.
    if (!isRecordLocked()) return;
    RecordValues r = hasRecord() ? expenseRecords().fromDataset(dataset()) : RecordValues{};
    // The record's key is set separately from its columns. With no current row the empty record
    // clears the boxes.
    if (hasRecord()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_boxes.fill(r);
}

bool Tfrm_masraflar::transferClick()
{
    return frame().require(Right::OZELYETKI1);
}

// Reads all boxes, lets the caller change some fields and writes the whole record back, so other
// unsaved input survives a pick. If the boxes can't be read, the change isn't applied and the
// result is false.
bool Tfrm_masraflar::edit(const std::function<void(RecordValues&)>& change)
{
    std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return false;
    change(*r);
    m_boxes.fill(*r);
    return true;
}

bool Tfrm_masraflar::mayRun(Command command)
{
    switch (command) {
        case Command::New:
            return frame().require(Right::YENIKAYIT);
        case Command::Save:
            return frame().require(Right::KAYIT);
        case Command::Change:
            return frame().require(Right::DEGISTIRME);
        case Command::Remove:
            return frame().require(Right::SILME);
    }
    // Reached only for a value outside the cases above, which is refused.
    return false;
}

RecordOutcome Tfrm_masraflar::newRecord()
{
    RecordValues r;
    if (!runReportingErrors(messages(), [&] { r = book().newRecord(book().nextKey()); }))
        return RecordOutcome::nothing();
    m_boxes.fill(r);
    // The pickers are queued so that they open after this method has returned, since they refuse
    // to work while the record is locked. The state is tested again then, because the new record
    // may be gone. The vehicle picker follows only if an account was taken.
    if (pickerChain)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isNewRecord() && pickAccountClick()) pickVehicleClick();
            },
            Qt::QueuedConnection);
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_masraflar::saveRecord(bool isNew)
{
    const std::optional<RecordValues> e = m_boxes.read(messages());
    if (!e) return RecordOutcome::nothing();
    // The save builds its book when it is called, so a save that runs after the choice uses the
    // cash box just stored in m_cashBox.
    return shell::withCashBox(
        *this, cashbank::CashBoxes::kChooseBox,
        [this](const cashbank::PickedCashBox& box) {
            m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
        },
        [&] { return book().save(*e, isNew); });
}

// The key comes from the list's current row, not from the boxes.
RecordOutcome Tfrm_masraflar::removeRecord()
{
    return book().remove(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
}

bool Tfrm_masraflar::hasRecord()
{
    // The open state is tested first, so a closed dataset is never asked whether it is empty.
    return dataset().isOpen() && !dataset().isEmpty();
}

void Tfrm_masraflar::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_masraflar::afterRemove(const RecordOutcome&)
{
    openList();
}

// Puts the current row's values back over the discarded input. This works only once the record is
// locked again, as rowChanged otherwise returns at once.
void Tfrm_masraflar::afterCancel()
{
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_masraflar::notesTarget()
{
    if (!hasRecord()) return std::nullopt;
    const RecordValues& r = m_boxes.shown();
    return shell::NotesTarget{dataset().value(QStringLiteral("KAYITNO")).toLongLong(), QStringLiteral("masraflar"),
                              r.text(QStringLiteral("CARIKOD")), r.text(QStringLiteral("CARIUNVAN"))};
}

// New and delete are offered only while locked, and the grid is disabled during an edit so that
// the current row can't move away from the record in the boxes.
void Tfrm_masraflar::followLock(bool locked)
{
    m_entry->setEnabled(!locked);
    for (QPushButton* b : {btn_yeni, btn_sil}) b->setEnabled(locked);
    grid->setEnabled(locked);
}

bool Tfrm_masraflar::MasrafDekontuBasClick()
{
    // The right is tested before the record, so a user without it is warned even when the list is
    // empty; an empty list alone gives false without a message.
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    return outputs().printLayout(QStringLiteral("masrafdekontu1.frf"),
                                 book().one(dataset().value(QStringLiteral("KAYITNO")).toLongLong()));
}

bool Tfrm_masraflar::findRecord()
{
    // Moving the list during an edit would leave the boxes and the current row on different
    // records.
    if (!isRecordLocked()) return false;
    const std::optional<shell::PickedRow> row =
        pickExpense ? pickExpense() : pickExpenseRow(m_session, messages(), this);
    if (!row) return false;
    // Looks only in the rows now listed.
    return dataset().locate(QStringLiteral("KAYITNO"), row->value(QStringLiteral("KAYITNO")));
}

bool Tfrm_masraflar::pickAccountClick()
{
    // A locked record takes no input, so the picker isn't even opened. A pickAccount function,
    // when set, replaces the dialog and supplies code and name as a pair.
    if (isRecordLocked()) return false;
    std::optional<std::pair<QString, QString>> a;
    if (pickAccount) {
        a = pickAccount();
    } else {
        accounts::AccountPickRequest request;
        request.caption = QStringLiteral("Masraf İçin Cari Seciniz");
        if (const auto card = accounts::pickAccount(m_session, messages(), this, request))
            a = std::pair{card->carikod, card->firmaAdi};
    }
    if (!a) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("CARIKOD"), a->first);
        r.set(QStringLiteral("CARIUNVAN"), a->second);
    });
}

bool Tfrm_masraflar::pickVehicleClick()
{
    if (isRecordLocked()) return false;
    const std::optional<shell::PickedRow> v = pickVehicle ? pickVehicle() : pickVehicleRow(m_session, messages(), this);
    if (!v) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("ARACSAHIBIADI"), v->text(QStringLiteral("ARACSAHIBICARIUNVAN")).trimmed());
        r.set(QStringLiteral("ARACPLAKASI"), v->text(QStringLiteral("PLAKASI")).trimmed());
        // ARACNO takes the picked vehicle's record number, stored as a double like the other
        // numeric fields set here.
        r.set(QStringLiteral("ARACNO"), static_cast<double>(v->integer(QStringLiteral("KAYITNO"))));
    });
}

bool Tfrm_masraflar::pickJobClick()
{
    if (isRecordLocked()) return false;
    // The member pickJob hides the free function of the same name, hence the namespace in the
    // call.
    const std::optional<shell::PickedRow> j = pickJob ? pickJob() : transport::pickJob(m_session, messages(), this);
    if (!j) return false;
    return edit([&](RecordValues& r) {
        const QString position = j->text(QStringLiteral("POZISYONNO")).trimmed();
        const qint64 key = j->integer(QStringLiteral("KAYITNO"));
        // A job without a position number is shown by its key: a blank position and key 57 give
        // "57", while " A12 " gives "A12".
        r.set(QStringLiteral("EVRAKNO"), position.isEmpty() ? QString::number(key) : position);
        // The key is stored beside the document number because the latter may be a position
        // number, which doesn't give the key. Neither this field nor EVRAKTURU has an entry box in
        // this window.
        r.set(QStringLiteral("EVRAKKAYITNO"), static_cast<double>(key));
        r.set(QStringLiteral("EVRAKTURU"), JobPosting::kExpenseSource);
    });
}

}  // namespace nor::transport
