/*
 * Supplies the announcement-specific parts of the RecordWindow cycle: the form, the loading of the
 * list, and what new, save, change, delete and cancel do. Rows come from the base's dataset();
 * fill() copies one into the editors and keeps it whole in m_row, and readControls() lays the
 * typed texts over that copy for saving. m_editors ties each column name to its widget, and both
 * directions loop over it. After a save, a removal or a copy, openList() reloads the list and
 * rowChanged() brings the form back in step. Print, export and the report window share one check
 * of the report right.
 */
#include "tfrm_duyuru.h"

#include "datagriddelegate.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "messagingwindowparts.h"
#include "reportoutputs.h"
#include "requests/messagingrequests.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::messaging {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

// Used both to show the date and to read it back, so a text written by fill() is in the form
// readControls() expects. Seconds are not shown: 14:30:45 appears as 14:30.
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");
const QString kNotAuthorisedToPrint = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Yazdır)");

}  // namespace

// Static because the constructor needs the result as an argument for the base class, before this
// object exists.
shell::ModuleWindowDefinition Tfrm_duyuru::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("duyuru");
    d.windowKey = QStringLiteral("duyuru");
    d.caption = QStringLiteral("DUYURU");
    d.gridLayoutFile = QStringLiteral("DUYURUTABLOAYAR.ini");
    d.texts.saveWhileLocked = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
    d.texts.rowLocked = Announcements::kRecordLocked;
    d.texts.deleteQuestion = QStringLiteral("Bu Duyuru Kaydını Silmek İstiyormusunuz ? ");
    return d;
}

// The base is constructed first and provides panel, grid, menuBar and dataset(), which the body
// builds on.
Tfrm_duyuru::Tfrm_duyuru(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_duyuru"));
    auto* layout = new QHBoxLayout(panel);
    auto* form = new QFormLayout;
    // Builds one text box and registers it under its column name. The registration matters: fill()
    // and readControls() loop over m_editors, so a box left out of it would neither show nor save
    // its column. The box's length is limited to the column's width when the table knows one above
    // zero.
    const auto line = [this, form](const char* column, const QString& label) {
        auto* e = new QLineEdit(panel);
        const QString name = QString::fromLatin1(column);
        e->setObjectName(name);
        if (const columns::TableColumn* c = Announcements::records().column(name); c && c->width > 0)
            e->setMaxLength(c->width);
        m_editors.insert(name, e);
        form->addRow(label, e);
        return e;
    };
    line("DUYURUADI", QStringLiteral("Adı"));
    makeTypedBox(line("DUYURUTARIHI", QStringLiteral("Tarihi")), TypedBox::DateAndTime);
    line("DUYURUKONUSU", QStringLiteral("Konusu"));
    line("DEPARTMAN", QStringLiteral("Departman"));
    line("DUYURUYUOLUSTURAN", QStringLiteral("Oluşturan"));
    cmb_durum = new QComboBox(panel);
    cmb_durum->setObjectName(QStringLiteral("DURUM"));
    cmb_durum->setEditable(true);
    cmb_durum->addItems(Announcements::states());
    // The state box and the memo below are registered by hand, since the helper above builds line
    // edits.
    m_editors.insert(QStringLiteral("DURUM"), cmb_durum);
    form->addRow(QStringLiteral("Durum"), cmb_durum);
    layout->addLayout(form, 1);
    auto* text = new QFormLayout;
    mem_aciklama = new QPlainTextEdit(panel);
    mem_aciklama->setObjectName(QStringLiteral("ACIKLAMA"));
    m_editors.insert(QStringLiteral("ACIKLAMA"), mem_aciklama);
    text->addRow(QStringLiteral("Duyuru Acıklaması "), mem_aciklama);
    layout->addLayout(text, 1);

    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("Kopyala"), QStringLiteral("Kopyasını Oluştur"));
    btn_yazdir = button(this, "btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("Yazdır  Ctrl+P"));
    auto* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    QAction* excel = tools->addAction(QStringLiteral("Excele Aktar"));
    excel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction* print = tools->addAction(QStringLiteral("Yazdır"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction* lockAll = tools->addAction(QStringLiteral("Tüm Kayıtları Kilitle"));
    QAction* reports = tools->addAction(QStringLiteral("Duyuru Raporları"));
    linkWindow(reports, QStringLiteral("Tfrm_duyuraporlari"));
    connect(reports, &QAction::triggered, this, [this] { DuyuruRaporlari1Click(); });
    connect(excel, &QAction::triggered, this, [this] { ExceleAktar2Click(); });
    connect(print, &QAction::triggered, this, [this] { Yazdir1Click(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { Yazdir1Click(); });
    connect(lockAll, &QAction::triggered, this, [this] { TumKayitlariKilitle1Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    auto* bar = new QHBoxLayout;
    bar->addWidget(SpeedButton3);
    bar->addWidget(btn_yazdir);
    bar->addStretch();
    // indexOf gives the grid's place in the layout, so the bar lands directly above it. For a grid
    // that is not a direct item it gives -1, and Qt then adds the bar at the end.
    if (auto* main = qobject_cast<QVBoxLayout*>(this->layout())) main->insertLayout(main->indexOf(grid), bar);
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    // The state and the date of the last seven days in colour, each row by its own values.
    grid->setItemDelegate(new DataGridDelegate(
        [this](const QModelIndex& index) {
            Dataset& ds = dataset();
            // The model's column number is used as the field number of the dataset. The test keeps
            // a cell beyond the dataset's fields from being looked up, as the function runs
            // whenever a cell is drawn and the field count can have changed.
            if (!index.isValid() || index.column() >= ds.fieldCount()) return CellColours{};
            const QString field = ds.fieldInfo(index.column()).name;
            const QVariant value = index.data(Qt::EditRole);
            if (field == QLatin1String("DURUM")) return CellColours{Announcements::stateColour(value.toString()), {}};
            if (field == QLatin1String("DUYURUTARIHI") && Announcements::recent(value.toDateTime()))
                return CellColours{QColor(159, 207, 255), QColor(Qt::black)};
            return CellColours{};
        },
        grid));
}

// Defined here because ReportOutputs is only forward-declared in the header and unique_ptr needs
// its complete type.
Tfrm_duyuru::~Tfrm_duyuru() = default;

// Builds a new object on each call instead of keeping one, so rights() is asked again for every
// action.
Announcements Tfrm_duyuru::book() const
{
    return Announcements(m_session.db, m_session.ctx, rights());
}

void Tfrm_duyuru::loadData()
{
    setWindowTitle(QStringLiteral("DUYURU             N O R E L S A             ŞİRKET : ") +
                   m_session.ctx.aktifsirketkodu);
    openList();
}

// Runs the list again and, for a key above 0, moves to that record; the default 0 leaves the
// position as opening set it. The form is refreshed explicitly afterwards, so it does not depend
// on a row change being signalled. A DbError becomes a message and does not leave this method.
void Tfrm_duyuru::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_duyuru::rowChanged()
{
    // While a record is being edited the form is unlocked, and a move in the list must not
    // overwrite what the user has typed.
    if (!isRecordLocked()) return;
    if (!hasRecord()) {
        // An empty list clears the boxes and m_row too, so no key of an earlier record remains.
        fill({});
        return;
    }
    RecordValues r = Announcements::records().fromDataset(dataset());
    fill(r);
}

void Tfrm_duyuru::fill(const RecordValues& row)
{
    // The whole row is kept, including columns that have no box on the form; readControls() starts
    // from it.
    m_row = row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QVariant v = row.values.value(it.key());
        QString text = v.toString();
        if (it.key() == QLatin1String("DUYURUTARIHI"))
            text = v.toDateTime().isValid() ? v.toDateTime().toString(kDateTimeFormat) : QString();
        // The cast gives null for a widget of another class, so one of these three lines acts on
        // each editor.
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(text);
        if (auto* b = qobject_cast<QComboBox*>(it.value())) b->setCurrentText(text);
        if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) m->setPlainText(text);
    }
}

std::optional<RecordValues> Tfrm_duyuru::readControls()
{
    // Starting from m_row preserves the key and the columns without an editor; the loop replaces
    // just those the form shows.
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) text = e->text();
        if (auto* b = qobject_cast<QComboBox*>(it.value())) text = b->currentText();
        if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) text = m->toPlainText();
        text = text.trimmed();
        if (it.key() == QLatin1String("DUYURUTARIHI")) {
            const std::optional<QDateTime> when = shell::typedinput::dateTime(text, messages(), kDateTimeFormat);
            // Two results are kept apart here: no value means the text was refused, so the cursor
            // goes to the box and nothing is saved, while a value holding an invalid date is
            // stored as null.
            if (!when) {
                it.value()->setFocus();
                return std::nullopt;
            }
            r.set(it.key(), when->isValid() ? QVariant(*when) : QVariant());
            continue;
        }
        // Text is trimmed first, so a box holding nothing but spaces is stored as null and not as
        // an empty string.
        r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
    }
    return r;
}

RecordOutcome Tfrm_duyuru::newRecord()
{
    // The prepared record goes into the boxes and m_row; writing it is left to saveRecord().
    fill(book().newAnnouncement());
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_duyuru::saveRecord(bool isNew)
{
    std::optional<RecordValues> row = readControls();
    // The date was already refused while reading the boxes, so the cycle gets an outcome without a
    // further message.
    if (!row) return RecordOutcome::nothing();
    // The row is a copy of m_row and could carry the key of a record; 0 makes sure a new
    // announcement does not go out under an existing number.
    if (isNew) row->key = 0;
    Announcements b = book();
    return b.save(*row);
}

RecordOutcome Tfrm_duyuru::removeRecord()
{
    // m_row is the record last put into the form, so the one the user sees is the one removed.
    return book().remove(m_row.key);
}

bool Tfrm_duyuru::mayRun(Command command)
{
    // The refusals of save, change and delete name the right they miss.
    switch (command) {
        case Command::Save:
            return frame().require(Right::KAYIT, QStringLiteral(".(Yetki:Kaydet)"));
        case Command::Change:
            return frame().require(Right::DEGISTIRME, QStringLiteral(".(Yetki:Değiştirme)"));
        case Command::Remove:
            return frame().require(Right::SILME, QStringLiteral(".(Yetki:Silme)"));
        case Command::New:
            // New has no wording of its own here and falls to the base class's check; the other
            // three commands are decided entirely above.
            break;
    }
    return RecordWindow::mayRun(command);
}

bool Tfrm_duyuru::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_duyuru::recordLocked()
{
    // Just the value "E" counts as locked; a null or any other text does not. hasRecord() comes
    // first so that no field is read from a closed or empty list.
    return hasRecord() && dataset().asString(QStringLiteral("KILIT")) == QLatin1String("E");
}

QWidget* Tfrm_duyuru::fieldControl(const QString& field)
{
    // A column without an editor gives a null pointer, the default value of the hash.
    return m_editors.value(field);
}

void Tfrm_duyuru::afterSave(const RecordOutcome& outcome)
{
    // The outcome's key puts the list back on the saved record after the reload.
    openList(outcome.key);
}

void Tfrm_duyuru::afterRemove(const RecordOutcome&)
{
    // The removed record can no longer be located, so the list is reopened without a key.
    openList();
}

// rowChanged() returns at once when the form is already unlocked for the change, so the second
// line loads the current row itself. The edit thus starts from the dataset's values.
void Tfrm_duyuru::afterChangeStarted()
{
    rowChanged();
    if (hasRecord()) fill(Announcements::records().fromDataset(dataset()));
}

void Tfrm_duyuru::afterCancel()
{
    // With the form locked again, this puts the list's row back over the typed text and over a new
    // record that was begun.
    rowChanged();
}

// Copies the shown record and moves to the copy. It refuses while an edit is open, because the
// copy is made by key from the stored record and would miss unsaved text. Failure has two stages:
// an error reported by runReportingErrors, or an outcome that is not done, whose message is shown
// if it has one.
bool Tfrm_duyuru::SpeedButton3Click()
{
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!hasRecord()) return false;
    RecordOutcome copied;
    if (!runReportingErrors(messages(), [&] { copied = book().copy(m_row.key); })) return false;
    if (!copied.done()) {
        if (!copied.message.isEmpty()) messages().warning(copied.message);
        return false;
    }
    openList(copied.key);
    messages().information(copied.message);
    return true;
}

void Tfrm_duyuru::TumKayitlariKilitle1Click()
{
    // The confirmation depends on the returned flag, so it does not appear after an error has been
    // reported.
    if (runReportingErrors(messages(), [this] { book().lockAll(); })) messages().information(Announcements::kAllLocked);
}

// Gives the warning itself, so its callers simply return false.
bool Tfrm_duyuru::mayReport()
{
    if (rights().has(Right::RAPOR)) return true;
    messages().warning(kNotAuthorisedToPrint);
    return false;
}

bool Tfrm_duyuru::Yazdir1Click()
{
    // The right is tested before the list, so a user without it is told so even when no list is
    // open.
    if (!mayReport() || !dataset().isOpen()) return false;
    return m_outputs->printLayout(QStringLiteral("duyuru1.fr3"), dataset(), QStringLiteral("rpr_duyuru"));
}

bool Tfrm_duyuru::DuyuruRaporlari1Click()
{
    if (!mayReport()) return false;
    // The window is asked for through a request object, so this class does not build
    // Tfrm_duyuraporlari itself.
    return openWindow(shell::AnnouncementReportRequest{});
}

bool Tfrm_duyuru::ExceleAktar2Click()
{
    if (!mayReport() || !dataset().isOpen()) return false;
    // An empty result from the export counts as nothing written and is returned as false.
    return !m_outputs->excelAktar2(dataset(), windowTitle()).isEmpty();
}

}  // namespace nor::messaging
