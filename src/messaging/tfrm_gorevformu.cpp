/*
 * Runs the task window: a list of tasks with an edit form over it, plus filters, a sheet import,
 * copying, and SMS and mail requests. The base window drives the record steps through the
 * overridden methods, and these hand the stored work to a TaskBook. Editors are kept in m_editors
 * by column name, and m_row holds the full row behind them, including columns that have no editor.
 * Data flows from the dataset through currentRow() and fill() into the form, and back through
 * readControls() into the save. While the form is locked it follows the list; once it is open for
 * entry, row changes no longer touch it. m_list remembers the last statement, so reloads keep the
 * user's filter.
 */
#include "tfrm_gorevformu.h"

#include "accountpicker.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "messages.h"
#include "messagingwindowparts.h"
#include "quickentry.h"
#include "requests/messagingrequests.h"
#include "sheetreader.h"
#include "taskrecords.h"
#include "tfrm_gorevatama.h"
#include "transaction.h"
#include "typedinput.h"
#include "userpicker.h"
#include "windowrules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::messaging {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

// Used both for showing and for reading a date with a time, so a text written by shown() can be
// read again by typed().
const QString kDateTimeFormatTask = QStringLiteral("dd.MM.yyyy HH:mm");

// Index -1 leaves the box empty instead of showing the first item, so an untouched box does not
// store a value nobody chose. Form editors pass an empty name, because add() in buildForm() sets
// it afterwards.
QComboBox* comboTask(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QString shown(const QString& column, const QVariant& v, columns::ColumnType type)
{
    if (v.isNull()) return {};
    if (type == columns::ColumnType::Date) {
        const QDateTime when = v.toDateTime();
        // Midnight counts as "no time given": a value at 00:00 shows the date alone, while one at
        // 14:30 on 5 March 2024 shows as "05.03.2024 14:30".
        return when.time() == QTime(0, 0) ? displayformat::formatDate(when.date()) : when.toString(kDateTimeFormatTask);
    }
    if (type == columns::ColumnType::Number) return displayformat::formatField(column, v.toDouble());
    return v.toString();
}

// A box's text as its column keeps it; none when a date does not read (refused with a message).
std::optional<QVariant> typed(const QString& text, columns::ColumnType type, Messages& messages)
{
    const QString t = text.trimmed();
    // Text and number columns go on as trimmed text without a check here, and so does an empty
    // date box; only a filled date box is parsed.
    if (type != columns::ColumnType::Date || t.isEmpty()) return QVariant(t);
    const std::optional<QDateTime> when = shell::typedinput::dateTime(t, messages, kDateTimeFormatTask);
    if (!when) return std::nullopt;
    // Two different kinds of "nothing": the outer optional is empty when the date was refused,
    // whereas a result that is not a valid date becomes a null QVariant and is accepted.
    return when->isValid() ? QVariant(*when) : QVariant();
}

}  // namespace

// Called while the base class is still being constructed, so it must not use members of this
// window.
shell::ModuleWindowDefinition Tfrm_gorevformu::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("gorev");
    d.windowKey = QStringLiteral("gorevformu");
    d.caption = QStringLiteral("GÖREV FORMU");
    d.texts.saveWhileLocked = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
    d.texts.rowLocked = TaskBook::kRecordLocked;
    return d;
}

Tfrm_gorevformu::Tfrm_gorevformu(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session)
{
    setObjectName(QStringLiteral("Tfrm_gorevformu"));
    buildForm();
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });

    // The choosers are callable members which the click handlers test before use, so an unset one
    // turns its button into a no-op.
    chooseSheet = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Excelden Veri Al"), {},
                                            QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    };
    pickStaff = [this](QWidget* parent) -> std::optional<StaffChoice> {
        // Written as this->messages() because the constructor's parameter of the same name hides
        // the accessor, and the lambda captures only this.
        const auto user = personnel::pickUser(m_session, this->messages(), parent);
        if (!user) return std::nullopt;
        return StaffChoice{user->code, user->fullName()};
    };
    // The card fields requested here have to cover those that btn_caribulClick() maps into the
    // form; a new pair there needs its field in this list too.
    pickCustomer = [this](QWidget* parent) {
        return pickAccountValues(
            m_session, this->messages(), parent, QStringLiteral("GÖREV İÇİN MÜŞTERİ ARAMA"), false,
            {"CARIKOD", "FIRMA_ADI", "TEL1", "CEP_TEL", "ADRES", "IL", "ILCE", "E_MAIL", "YETKILI1"});
    };
}

Tfrm_gorevformu::~Tfrm_gorevformu() = default;

void Tfrm_gorevformu::buildForm()
{
    // One page: the customer, the task and its result side by side, the
    // evaluation beside them; the import and the filters work on the list.
    auto* generalLayout = new QHBoxLayout(panel);
    QWidget* general = panel;
    QHBoxLayout* moreLayout = generalLayout;

    const auto group = [](QWidget* parent, const QString& title, const char* name) {
        auto* g = new QGroupBox(title, parent);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    // Adds one form row and ties its editor to a table column. The column name becomes both the
    // object name and the key in m_editors, so fill(), readControls() and setValue() find the
    // editor without further wiring. With no editor given, a line edit limited to the column's
    // width is made.
    const auto add = [this](QFormLayout* form, const char* column, const QString& label, QWidget* editor = nullptr,
                            QWidget* beside = nullptr) {
        const QString name = QString::fromLatin1(column);
        const columns::TableColumn* c = taskRecords().column(name);
        if (!editor) {
            auto* e = new QLineEdit;
            if (c && c->width > 0) e->setMaxLength(c->width);
            editor = e;
        }
        if (auto* box = qobject_cast<QLineEdit*>(editor); box && c && c->type == columns::ColumnType::Date)
            makeTypedBox(box);
        editor->setObjectName(name);
        // Being in this map also means being written: readControls() takes the text of each entry
        // here, the read-only boxes included.
        m_editors.insert(name, editor);
        if (!beside) {
            form->addRow(label, editor);
            return;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(editor, 1);
        row->addWidget(beside);
        form->addRow(label, row);
    };
    const auto readOnly = [] {
        auto* e = new QLineEdit;
        e->setReadOnly(true);
        return e;
    };

    grp_musteri = group(general, QStringLiteral("Müşteri"), "grp_musteri");
    auto* customer = new QFormLayout(grp_musteri);
    btn_caribul = button(grp_musteri, "btn_caribul", QStringLiteral("..."));
    add(customer, "MUSTERITURU", QStringLiteral("Müşteri Türü"),
        comboTask(grp_musteri, {}, {taskvalues::kNew, taskvalues::kExisting}));
    add(customer, "CARIKOD", QStringLiteral("Cari Kod"), readOnly(), btn_caribul);
    add(customer, "CARIUNVAN", QStringLiteral("Cari Ünvan"));
    add(customer, "YETKILIADI", QStringLiteral("Yetkili"));
    add(customer, "MUSTERIIL", QStringLiteral("İl"), comboTask(grp_musteri, {}, accounts::QuickEntry::provinces()));
    add(customer, "MUSTERIILCE", QStringLiteral("İlçe"), comboTask(grp_musteri, {}, accounts::QuickEntry::districts()));
    add(customer, "MUSTERIADRES", QStringLiteral("Adres"));
    add(customer, "MUSTERITEL1", QStringLiteral("Tel"));
    add(customer, "MUSTERICEPTEL", QStringLiteral("Cep Tel"));
    // The key must keep exactly this spelling, because btn_caribulClick() finds the editor by the
    // same string.
    add(customer, "MSUTERIEMAIL", QStringLiteral("E-Mail"));
    add(customer, "KAYITTARIHI", QStringLiteral("Kayıt Tarihi"), readOnly());
    add(customer, "OZELKOD", QStringLiteral("Özel Kod"));
    generalLayout->addWidget(grp_musteri);

    auto* right = new QVBoxLayout;
    grp_atama = group(general, QStringLiteral("Görev"), "grp_atama");
    auto* assignment = new QFormLayout(grp_atama);
    BitBtn3 = button(grp_atama, "BitBtn3", QStringLiteral("..."));
    BitBtn5 = button(grp_atama, "BitBtn5", QStringLiteral("..."));
    add(assignment, "ISIVERENADI", QStringLiteral("İşi Veren"), readOnly(), BitBtn3);
    add(assignment, "PERSONELADI", QStringLiteral("Personel"), readOnly(), BitBtn5);
    add(assignment, "ONEMSEVIYESI", QStringLiteral("Önem Seviyesi"),
        comboTask(grp_atama, {}, taskvalues::importance()));
    add(assignment, "ISLEMTARIHI", QStringLiteral("İşlem Tarihi"));
    add(assignment, "ISTURU", QStringLiteral("İş Türü"),
        comboTask(
            grp_atama, {},
            {QStringLiteral("SATIŞ"), QStringLiteral("DESTEK"), QStringLiteral("EĞİTİM"), QStringLiteral("SERVİS"),
             QStringLiteral("PERİYODİK"), QStringLiteral("OFİS"), QStringLiteral("DİĞER")}));
    add(assignment, "ISACIKLAMA", QStringLiteral("İş Açıklama"));
    right->addWidget(grp_atama);
    grp_sonuc = group(general, QStringLiteral("Sonuç"), "grp_sonuc");
    auto* result = new QFormLayout(grp_sonuc);
    add(result, "YAPILANIS", QStringLiteral("Yapılan İş"));
    add(result, "DURUMU", QStringLiteral("Durum"),
        comboTask(grp_sonuc, {}, {taskvalues::kWaiting, QStringLiteral("YAPILIYOR"), QString()}));
    // Shared by the form's result box and the filter's. The empty last item lets the user pick "no
    // result" again after choosing one.
    const QStringList results = {QStringLiteral("YAPILDI"),
                                 taskvalues::kNotDone,
                                 QStringLiteral("ERTELENDİ"),
                                 QStringLiteral("İPTAL"),
                                 QStringLiteral("DEĞİŞTİRİLDİ"),
                                 QStringLiteral("DİĞER"),
                                 QString()};
    add(result, "SONUC", QStringLiteral("Sonuc"), comboTask(grp_sonuc, {}, results));
    right->addWidget(grp_sonuc);
    // The task's messages and its copy work on the listed task, while the form is locked.
    auto* messagesRow = new QVBoxLayout;
    btn_smsgonder = button(this, "btn_smsgonder", QStringLiteral("SMS Gönder"));
    btn_mail = button(this, "btn_mail", QStringLiteral("Personele Mail Gönder"));
    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("Kopyasını Oluştur"));
    for (QPushButton* b : {btn_smsgonder, btn_mail, SpeedButton3}) messagesRow->addWidget(b);
    messagesRow->addStretch();
    generalLayout->addLayout(right);

    grp_degerlendirme = group(panel, QStringLiteral("Değerlendirme"), "grp_degerlendirme");
    auto* evaluation = new QFormLayout(grp_degerlendirme);
    add(evaluation, "DEGERLENDIRME", QStringLiteral("Değerlendirme"));
    add(evaluation, "PERFORMANS", QStringLiteral("Performans"));
    add(evaluation, "KILIT", QStringLiteral("Kilit"),
        comboTask(grp_degerlendirme, {}, {QStringLiteral("H"), QStringLiteral("E")}));
    moreLayout->addWidget(grp_degerlendirme);
    auto* data = group(this, QStringLiteral(" Veri İşlemleri "), "grp_veri");
    auto* dataLayout = new QVBoxLayout(data);
    BitBtn4 = button(data, "BitBtn4", QStringLiteral("Excelden Veri Al"));
    chk_goreval = new QCheckBox(QStringLiteral("Görev Al"), data);
    chk_goreval->setObjectName(QStringLiteral("chk_goreval"));
    dataLayout->addWidget(BitBtn4);
    dataLayout->addWidget(chk_goreval);
    auto* filters = group(this, QStringLiteral(" Listele "), "grp_listele");
    auto* filterForm = new QFormLayout(filters);
    const auto dateBox = [filters](const char* name) {
        auto* e = new QLineEdit(filters);
        e->setObjectName(QString::fromLatin1(name));
        makeTypedBox(e);
        return e;
    };
    edt_islemtarihi1 = dateBox("edt_islemtarihi1");
    edt_islemtarihi2 = dateBox("edt_islemtarihi2");
    edt_kayittarihi1 = dateBox("edt_kayittarihi1");
    edt_kayittarihi2 = dateBox("edt_kayittarihi2");
    auto* islem = new QHBoxLayout;
    islem->addWidget(edt_islemtarihi1);
    islem->addWidget(edt_islemtarihi2);
    filterForm->addRow(QStringLiteral("İşlem Tarihi"), islem);
    auto* kayit = new QHBoxLayout;
    kayit->addWidget(edt_kayittarihi1);
    kayit->addWidget(edt_kayittarihi2);
    filterForm->addRow(QStringLiteral("Kayıt Tarihi"), kayit);
    cbx_sonuc = comboTask(filters, QStringLiteral("cbx_sonuc"), results);
    // This box and the staff one start without items; being editable, they still take a typed
    // filter text.
    cbx_isturu = comboTask(filters, QStringLiteral("cbx_isturu"), {});
    cbx_personeladi = comboTask(filters, QStringLiteral("cbx_personeladi"), {});
    cbx_durumu = comboTask(filters, QStringLiteral("cbx_durumu"), {taskvalues::kWaiting, QStringLiteral("YAPILIYOR")});
    filterForm->addRow(QStringLiteral("Sonuc"), cbx_sonuc);
    filterForm->addRow(QStringLiteral("İş Tanımı"), cbx_isturu);
    filterForm->addRow(QStringLiteral("Personel Adı"), cbx_personeladi);
    filterForm->addRow(QStringLiteral("Durumu"), cbx_durumu);
    BitBtn1 = button(filters, "BitBtn1", QStringLiteral("LİSTELE"));
    filterForm->addRow(BitBtn1);
    // The import and the filters work on the list, also while the form is locked.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) {
        auto* tools = new QHBoxLayout;
        tools->addLayout(messagesRow);
        tools->addWidget(data);
        tools->addWidget(filters, 1);
        // Inserting at the grid's own index places this row directly above the grid.
        main->insertLayout(main->indexOf(grid), tools);
    }

    // The "..." buttons follow the box they fill.
    QWidget::setTabOrder(m_editors.value(QStringLiteral("CARIKOD")), btn_caribul);
    QWidget::setTabOrder(m_editors.value(QStringLiteral("ISIVERENADI")), BitBtn3);
    QWidget::setTabOrder(m_editors.value(QStringLiteral("PERSONELADI")), BitBtn5);

    connect(btn_caribul, &QPushButton::clicked, this, [this] { btn_caribulClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btn_smsgonder, &QPushButton::clicked, this, [this] { btn_smsgonderClick(); });
    connect(btn_mail, &QPushButton::clicked, this, [this] { btn_mailClick(); });
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    connect(tools->addAction(QStringLiteral("Tüm Kayıtları Kilitle")), &QAction::triggered, this,
            [this] { TumKayitlariKilitle1Click(); });
    QAction* refresh = tools->addAction(QStringLiteral("Listeyi Güncelle"));
    refresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(refresh, &QAction::triggered, this, [this] { ListeyiGuncelle1Click(); });
}

// A new TaskBook for each call, so it works with the rights in force at that moment. Nothing set
// on one instance carries over to the next call.
TaskBook Tfrm_gorevformu::book() const
{
    return TaskBook(m_session.db, m_session.ctx, rights());
}

void Tfrm_gorevformu::loadData()
{
    // The form spaces its title its own way.
    setWindowTitle(QStringLiteral("GÖREV FORMU             N O R E L S A             ŞİRKET : ") +
                   session().ctx.aktifsirketkodu);
    // The window starts with the unfiltered list, which stays in use for reloads until
    // BitBtn1Click() opens another.
    openList(book().list());
}

// Opens a list and, with a key above 0, moves to that record; 0 leaves the position as the opening
// set it. Database errors are reported here and not passed on, so callers go on even when the list
// did not open.
void Tfrm_gorevformu::openList(const columns::ListStatement& list, qint64 key)
{
    try {
        // Remembered before opening, so the later reloads repeat this statement. Reloading callers
        // pass m_list itself, which makes this a self-assignment.
        m_list = list;
        list.openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        // Called directly so that the form is refreshed even if the opening signals no row change,
        // for example with an empty list.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

RecordValues Tfrm_gorevformu::currentRow() const
{
    // The cast is needed because dataset() is not available on a const window; the row is only
    // read. Without a row the result is an empty record, which makes fill() clear the form.
    auto& ds = const_cast<Tfrm_gorevformu*>(this)->dataset();
    if (!ds.isOpen() || ds.isEmpty()) return {};
    RecordValues r = taskRecords().fromDataset(ds);
    return r;
}

void Tfrm_gorevformu::rowChanged()
{
    // Outside the locked state the form holds an entry in progress, and filling it from the list
    // would overwrite what the user typed.
    if (!isRecordLocked()) return;
    fill(currentRow());
}

void Tfrm_gorevformu::fill(const RecordValues& row)
{
    // The whole row is kept, not just the columns shown, because readControls() starts from it and
    // would otherwise lose values such as PERSONELKODU.
    m_row = row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = taskRecords().column(it.key());
        const QString text = shown(it.key(), row.values.value(it.key()), c ? c->type : columns::ColumnType::Text);
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(text);
        // The boxes are editable, so a stored value that is not among the items is still shown,
        // and survives the next save.
        if (auto* b = qobject_cast<QComboBox*>(it.value())) b->setCurrentText(text);
    }
}

// Changes the row and the editor together. Setting m_row alone would be lost for a column with an
// editor, since readControls() puts the editor's text over it. For a column without an editor the
// lookup gives null and only the row changes.
void Tfrm_gorevformu::setValue(const QString& column, const QString& value)
{
    m_row.set(column, value);
    QWidget* w = m_editors.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(value);
    if (auto* b = qobject_cast<QComboBox*>(w)) b->setCurrentText(value);
}

std::optional<RecordValues> Tfrm_gorevformu::readControls()
{
    // Works on a copy, so a refused date leaves m_row as it was. Columns without an editor pass
    // through unchanged.
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = taskRecords().column(it.key());
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) text = e->text();
        if (auto* b = qobject_cast<QComboBox*>(it.value())) text = b->currentText();
        const std::optional<QVariant> value = typed(text, c ? c->type : columns::ColumnType::Text, messages());
        if (!value) {
            // The message was already given while parsing; the focus shows the user which box it
            // was about.
            it.value()->setFocus();
            return std::nullopt;
        }
        r.set(it.key(), *value);
    }
    return r;
}

RecordOutcome Tfrm_gorevformu::newRecord()
{
    const RecordOutcome may = book().mayStartNew();
    // Asked before fill(), so that a refusal leaves the displayed record in place.
    if (!may.done()) return may;
    fill(book().newTask());
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_gorevformu::saveRecord(bool isNew)
{
    std::optional<RecordValues> row = readControls();
    // "Nothing" instead of a refusal, because the unreadable date has already been reported and a
    // second message would follow.
    if (!row) return RecordOutcome::nothing();
    // A new record goes to the save with key 0, whatever key the row behind the form carries.
    if (isNew) row->key = 0;
    TaskBook b = book();
    return b.save(*row);
}

RecordOutcome Tfrm_gorevformu::removeRecord()
{
    return book().remove(m_row.key);
}

bool Tfrm_gorevformu::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// Tells whether the stored record carries the lock mark "E", which is separate from
// isRecordLocked(), the state of the form. It reads the dataset, so a KILIT value chosen but not
// yet saved does not count.
bool Tfrm_gorevformu::recordLocked()
{
    return hasRecord() && dataset().asString(QStringLiteral("KILIT")) == QLatin1String("E");
}

QWidget* Tfrm_gorevformu::fieldControl(const QString& field)
{
    return m_editors.value(field);
}

void Tfrm_gorevformu::afterSave(const RecordOutcome& outcome)
{
    // Reopens the same list and looks for the saved key. A record that no longer matches the
    // filter, say after its result changed, is not found there.
    openList(m_list, outcome.key);
}

void Tfrm_gorevformu::afterRemove(const RecordOutcome&)
{
    openList(m_list);
}

void Tfrm_gorevformu::afterChangeStarted()
{
    // Starts the entry from the list's current row, so m_row and the editors agree before anything
    // is typed.
    fill(currentRow());
    const bool full = rights().has(Right::TAMYETKI);
    grp_degerlendirme->setEnabled(full);
    // For such a task the customer and assignment groups are closed while grp_sonuc stays usable.
    // Both groups are set either way, so a restriction left from an earlier record is lifted here.
    const bool onlyResult = book().onlyResult(m_row);
    grp_musteri->setEnabled(!onlyResult);
    grp_atama->setEnabled(!onlyResult);
}

void Tfrm_gorevformu::afterCancel()
{
    // Undoes the restrictions of afterChangeStarted() for all three groups, then the refill drops
    // what was typed.
    grp_musteri->setEnabled(true);
    grp_atama->setEnabled(true);
    grp_degerlendirme->setEnabled(true);
    fill(currentRow());
}

bool Tfrm_gorevformu::SpeedButton3Click()
{
    // An entry in progress has to be finished first, because the form is about to move to the copy
    // and its unsaved values would be replaced.
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!hasRecord()) return false;
    RecordOutcome copied;
    // An exception ends here with its own report; a refusal arrives in copied and may have an
    // empty message, in which case none is shown.
    if (!runReportingErrors(messages(), [&] { copied = book().copy(m_row.key); })) return false;
    if (!copied.done()) {
        if (!copied.message.isEmpty()) messages().warning(copied.message);
        return false;
    }
    // The list must stand on the copy before afterChangeStarted() runs, since that fills the form
    // from the current row. The user then goes on editing the copy, not the source.
    openList(m_list, copied.key);
    frame().ekraniac();
    afterChangeStarted();
    messages().information(copied.message);
    return true;
}

void Tfrm_gorevformu::TumKayitlariKilitle1Click()
{
    if (runReportingErrors(messages(), [this] { book().lockAll(); })) messages().information(TaskBook::kAllLocked);
}

void Tfrm_gorevformu::ListeyiGuncelle1Click()
{
    runReportingErrors(messages(), [this] {
        // Pending writes are committed before the list is read again. openList() reports its own
        // database errors, so the wrapper matters mainly for this commit.
        m_session.db.defaultTransaction().commitWrites();
        openList(m_list);
    });
}

void Tfrm_gorevformu::btn_caribulClick()
{
    if (isRecordLocked() || !pickCustomer) return;
    const auto card = pickCustomer(this);
    if (!card) return;
    // Pairs of form column and card field: CARIUNVAN, for instance, receives FIRMA_ADI. An empty
    // card value also clears what its box held.
    const std::pair<const char*, const char*> map[] = {
        {"CARIKOD", "CARIKOD"},       {"CARIUNVAN", "FIRMA_ADI"}, {"MUSTERITEL1", "TEL1"},
        {"MUSTERICEPTEL", "CEP_TEL"}, {"MUSTERIADRES", "ADRES"},  {"MUSTERIIL", "IL"},
        {"MUSTERIILCE", "ILCE"},      {"MSUTERIEMAIL", "E_MAIL"}, {"YETKILIADI", "YETKILI1"}};
    for (const auto& [column, field] : map)
        setValue(QString::fromLatin1(column), card->value(QString::fromLatin1(field)));
    // Choosing a customer puts the status back to waiting, whatever it was before.
    setValue(QStringLiteral("DURUMU"), QStringLiteral("BEKLİYOR"));
}

void Tfrm_gorevformu::BitBtn3Click()
{
    if (isRecordLocked() || !pickStaff) return;
    if (const auto chosen = pickStaff(this)) {
        // The code has no editor, so it goes into m_row only and reaches the save through
        // readControls(). Code and name have to be set together, or the record would name one
        // person and point to another.
        m_row.set(QStringLiteral("ISIVERENKODU"), chosen->code);
        setValue(QStringLiteral("ISIVERENADI"), chosen->name);
    }
}

void Tfrm_gorevformu::BitBtn5Click()
{
    if (isRecordLocked() || !pickStaff) return;
    if (const auto chosen = pickStaff(this)) {
        // Same pattern as BitBtn3Click(), with the same picker but the PERSONELKODU and
        // PERSONELADI pair.
        m_row.set(QStringLiteral("PERSONELKODU"), chosen->code);
        setValue(QStringLiteral("PERSONELADI"), chosen->name);
    }
}

bool Tfrm_gorevformu::BitBtn4Click()
{
    const QString path = chooseSheet ? chooseSheet(this) : QString();
    if (path.isEmpty()) return false;
    int taken = 0;
    const bool ok = runReportingErrors(messages(), [&] {
        try {
            taken = book().import(SheetReader::readFile(path, 3000, 33), chk_goreval->isChecked());
        } catch (const SheetReadError& e) {
            messages().error(QString::fromStdString(e.what()));
            // Marks a sheet that could not be read, already reported by the line above. The inner
            // handler returns normally, so ok stays true and only -1 tells this case apart; 0
            // imported rows still counts as success.
            taken = -1;
        }
    });
    if (!ok || taken < 0) return false;
    openList(m_list);
    messages().information(TaskBook::kImported);
    return true;
}

std::optional<TaskFilter> Tfrm_gorevformu::filter()
{
    // The order of the boxes fixes the indexes below: 0 and 1 are the İşlem Tarihi pair, 2 and 3
    // the Kayıt Tarihi pair. Reordering one side alone would filter on the wrong dates.
    const std::optional<QList<QDate>> days =
        shell::typedinput::dates({edt_islemtarihi1, edt_islemtarihi2, edt_kayittarihi1, edt_kayittarihi2}, messages());
    if (!days) return std::nullopt;
    TaskFilter f;
    f.islemtarihi1 = days->at(0);
    f.islemtarihi2 = days->at(1);
    f.kayittarihi1 = days->at(2);
    f.kayittarihi2 = days->at(3);
    f.sonuc = cbx_sonuc->currentText().trimmed();
    f.isturu = cbx_isturu->currentText().trimmed();
    f.personeladi = cbx_personeladi->currentText().trimmed();
    f.durumu = cbx_durumu->currentText().trimmed();
    return f;
}

void Tfrm_gorevformu::BitBtn1Click()
{
    const std::optional<TaskFilter> f = filter();
    // An unreadable date keeps the present list and its remembered statement.
    if (!f) return;
    openList(book().list(*f));
}

bool Tfrm_gorevformu::btn_smsgonderClick()
{
    if (!hasRecord()) return false;
    // Taken from the list's row and not from the editors, so unsaved changes in the form do not
    // reach the message. A CARIUNVAN of "ABC" gives the text "Sayin ABC".
    const RecordValues t = currentRow();
    return openWindow(shell::SmsWindowRequest{t.text(QStringLiteral("MUSTERICEPTEL")),
                                              QStringLiteral("Sayin ") + t.text(QStringLiteral("CARIUNVAN"))});
}

bool Tfrm_gorevformu::btn_mailClick()
{
    // The right is checked before the record, so a user without it gets the warning even when the
    // list is empty.
    if (!rights().has(Right::NETUYGULAMA)) {
        messages().warning(TaskBook::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    const RecordValues t = currentRow();
    // Only the subject and the body are filled, both built by TaskBook from the listed row; the
    // other two values are handed over empty.
    return openWindow(shell::EmailWindowRequest{{}, TaskBook::mailSubject(t), {}, TaskBook::mailBody(t)});
}

}  // namespace nor::messaging
