/*
 * Keeps seizure records: a grid of them, a panel of boxes for the current one, and commands to
 * find, print and report. The boxes are registered by column name in m_editors; fill() writes a
 * record into them and readControls() reads them back on top of m_row, the record last filled in.
 * The record frame decides when entry is open and calls the overrides here to start, save, remove
 * or cancel. While the frame is locked the boxes follow the grid row; while it is unlocked, row
 * changes leave the typed text alone. Database work goes through short-lived Seizures objects.
 */
#include "tfrm_haciztakip.h"

#include "accountpicker.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "pickerwindow.h"
#include "reportoutputs.h"
#include "windowrules.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::accounts {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

// Used for showing dates only; typed dates are read by DateInput, which has its own rules.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kAmountFormat = QStringLiteral("#,##0.00");

/// A box whose text cannot be read: its message and column.
struct BoxRefusal {
    // Thrown by readControls() and caught in saveRecord(), which turns it into a refusal naming
    // the column, so the box at fault can be found again through fieldControl().
    QString message;
    QString field;
};

// This list decides three things: which boxes get typed date entry, how fill() formats them and
// how readControls() parses them. A date column left out would be handled as plain text in all
// three.
bool isDate(const QString& column)
{
    return column == QLatin1String("KAYITTARIHI") || column == QLatin1String("TARIH1") ||
           column == QLatin1String("TARIH2");
}

// These columns are shown as formatted numbers and read back as doubles, with an empty box read as
// 0.
bool isAmount(const QString& column)
{
    return column == QLatin1String("BORCTUTARI") || column == QLatin1String("ODENENTUTAR");
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_haciztakip::windowDefinition()
{
    // The result is passed to the base constructor, before any member of this window exists, so it
    // may use only constants and static data.
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("haciztakip");
    d.windowKey = QStringLiteral("haciztakip");
    d.caption = QStringLiteral("HACİZ TAKIP");
    d.gridLayoutFile = QStringLiteral("HACIZTAKIPTABLOAYAR.ini");
    d.texts.deleteQuestion = Seizures::kDeleteQuestion;
    return d;
}

Tfrm_haciztakip::Tfrm_haciztakip(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_haciztakip"));
    auto* layout = new QHBoxLayout(panel);
    // Creates the box for one column and registers it under that column's name, which is what
    // makes it take part in filling, reading and refusals. With a null form the caller has to
    // place the box itself.
    const auto line = [this](const char* column, QFormLayout* form, const QString& label, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        const QString name = QString::fromLatin1(column);
        e->setObjectName(name);
        // The entry length is limited to the column's width, so longer text cannot be typed;
        // columns that are unknown or have no width stay unlimited.
        if (const columns::TableColumn* c = Seizures::records().column(name); c && c->width > 0)
            e->setMaxLength(c->width);
        if (isDate(name)) makeTypedBox(e);
        e->setMinimumWidth(150);
        m_editors.insert(name, e);
        if (form) form->addRow(label, e);
        return e;
    };
    auto* left = new QFormLayout;
    auto* kayitno = new QLineEdit(panel);
    kayitno->setObjectName(QStringLiteral("KAYITNO"));
    kayitno->setReadOnly(true);
    left->addRow(QStringLiteral("Kayitno"), kayitno);
    // Registered so that fill() shows the key, but readControls() skips it: the key is never taken
    // from the screen.
    m_editors.insert(QStringLiteral("KAYITNO"), kayitno);
    line("HACIZEVRAKNO", left, QStringLiteral("H.Evrak No"), panel);
    line("HACIZACIKLAMA", left, QStringLiteral("Haciz Acıklama"), panel);
    auto* debtorRow = new QHBoxLayout;
    QLineEdit* debtorCode = line("BORCLUCARIKOD", nullptr, {}, panel);
    debtorCode->setReadOnly(true);  // it comes from the chosen card, with the title
    btn_borclubul = new QPushButton(QStringLiteral("Borclu Cari  Bul"), panel);
    btn_borclubul->setObjectName(QStringLiteral("btn_borclubul"));
    debtorRow->addWidget(debtorCode, 1);
    debtorRow->addWidget(btn_borclubul);
    left->addRow(QStringLiteral("Borclu Kodu"), debtorRow);
    line("BORCLUCARIUNVAN", left, QStringLiteral("Borclu Adı"), panel);
    line("BORCLUTCKIMLIKNO", left, QStringLiteral("Tc Kimlik No"), panel);
    line("BORCTUTARI", left, QStringLiteral("Tutar"), panel);
    line("ODENENTUTAR", left, QStringLiteral("Ödenen Tutar"), panel);
    line("KAYITTARIHI", left, QStringLiteral("Kayıt Tarihi"), panel);
    line("OZELKOD1", left, QStringLiteral("Özel Kod 1"), panel);
    line("OZELKOD2", left, QStringLiteral("Özel Kod 2"), panel);
    line("OZELKOD3", left, QStringLiteral("Özel Kod 3"), panel);
    layout->addLayout(left, 1);

    auto* middle = new QFormLayout;
    line("HACIZTURU", middle, QStringLiteral("Hacız Türü"), panel);
    line("HACIZNEDENI", middle, QStringLiteral("Haciz Nedeni"), panel);
    line("HACIZEVRAKI", middle, QStringLiteral("Haciz Evrakı"), panel);
    line("ALACAKLIADI", middle, QStringLiteral("Alacaklı"), panel);
    line("ICRADAIRESI", middle, QStringLiteral("İcra Dairesi"), panel);
    line("DOSYANO", middle, QStringLiteral("Dosya No"), panel);
    line("AVUKATLIKBUROADI", middle, QStringLiteral("Avukatlık Bürosu"), panel);
    line("AVUKATADI", middle, QStringLiteral("İlgili Avukat"), panel);
    line("TARIH1", middle, QStringLiteral("Yenileme Yapılan Tarih"), panel);
    line("TARIH2", middle, QStringLiteral("Yenileme Yapılanacak Tarih"), panel);
    line("SONUC", middle, QStringLiteral("Sonuc"), panel);
    layout->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    const auto group = [&](const QString& title, std::initializer_list<const char*> columns) {
        auto* box = new QGroupBox(title, panel);
        auto* boxLayout = new QVBoxLayout(box);
        for (const char* c : columns) boxLayout->addWidget(line(c, nullptr, {}, box));
        right->addWidget(box);
    };
    group(QStringLiteral("Diğer Hacizler"), {"DIGERHACIZ1", "DIGERHACIZ2", "DIGERHACIZ3", "DIGERHACIZ4"});
    group(QStringLiteral("Banka Rehinleri"), {"BANKAREHINI1", "BANKAREHINI2"});
    group(QStringLiteral("Merhaleler"), {"MERHALE1", "MERHALE2", "MERHALE3", "MERHALE4"});
    layout->addLayout(right, 1);
    auto* note = new QFormLayout;
    mem_aciklama = new QPlainTextEdit(panel);
    mem_aciklama->setObjectName(QStringLiteral("ACIKLAMA"));
    // The only multi-line editor in the map, and the reason why fill() and readControls() try two
    // casts for each entry.
    m_editors.insert(QStringLiteral("ACIKLAMA"), mem_aciklama);
    note->addRow(QStringLiteral("Aciklama"), mem_aciklama);
    layout->addLayout(note, 1);

    btn_hacizbul = new QPushButton(QStringLiteral("Haciz Bul   Ctrl+F"), this);
    btn_hacizbul->setObjectName(QStringLiteral("btn_hacizbul"));
    btn_yazdir = new QPushButton(QStringLiteral("Masraf Dekontu Bas"), this);
    btn_yazdir->setObjectName(QStringLiteral("btn_yazdir"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(btn_hacizbul);
    bar->addWidget(btn_yazdir);
    bar->addStretch();
    // The buttons go directly above the grid. This depends on the base using a vertical box
    // layout; with another kind the bar would not be inserted.
    if (auto* main = qobject_cast<QVBoxLayout*>(this->layout())) main->insertLayout(main->indexOf(grid), bar);

    Degistir1->setText(QStringLiteral("Değistir  "));
    Arama1->setText(QStringLiteral("Haciz Arama"));
    // The menu's search entry is redirected to the same handler as the button, so both obey the
    // same conditions.
    takeCommand(Arama1, [this] { btn_hacizbulClick(); });
    auto* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    tools->setObjectName(QStringLiteral("Islemler1"));
    connect(tools->addAction(QStringLiteral("Tüm Haciz Takipler")), &QAction::triggered, this,
            [this] { TumHacizTakipler1Click(); });
    connect(tools->addAction(QStringLiteral("Raporlama")), &QAction::triggered, this, [this] { Raporlama1Click(); });
    connect(btn_borclubul, &QPushButton::clicked, this, [this] { btn_borclubulClick(); });
    connect(btn_hacizbul, &QPushButton::clicked, this, [this] { btn_hacizbulClick(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { btn_yazdirClick(); });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    // While a seizure is entered or changed, the menu's tools and the search rest.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this, tools](bool locked) {
        // Locked means that no entry is in progress, so the flag can be used directly as the
        // enabled state.
        tools->setEnabled(locked);
        btn_hacizbul->setEnabled(locked);
    });

    grid->setMinimumHeight(220);
    resize(1270, 860);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Both choosers are replaceable callbacks. this->messages() is written out because the
    // constructor parameter of the same name hides the accessor.
    chooseDebtor = [this]() { return pickAccount(m_session, this->messages(), this); };
    chooseSeizure = [this]() -> std::optional<qint64> {
        shell::PickerWindow picker(m_session, this->messages(), Seizures::pickerDefinition(), this);
        picker.setObjectName(QStringLiteral("Tfrm_haciztakipara"));
        const std::optional<shell::PickedRow> row = picker.pick();
        if (!row) return std::nullopt;
        return row->integer(QStringLiteral("KAYITNO"));
    };
}

Tfrm_haciztakip::~Tfrm_haciztakip() = default;

Seizures Tfrm_haciztakip::seizures() const
{
    // Built anew for each use from the session's database and context, so nothing is carried over
    // between calls.
    return Seizures(m_session.db, m_session.ctx);
}

void Tfrm_haciztakip::loadData()
{
    setWindowTitle(QStringLiteral("HACİZ TAKIP              Z U L             ŞİRKET : ") +
                   m_session.ctx.aktifsirketkodu);
    openList();
}

// Reloads the whole list and, for a key above 0, returns to that record. A key that is no longer
// in the list is simply not found, and the boxes are filled from whichever row is current.
void Tfrm_haciztakip::openList(qint64 key)
{
    try {
        seizures().list().openIn(dataset());
        // All rows are loaded before the key is looked up, so a record far down the list can be
        // found too.
        dataset().fetchAll();
        // Captions are set after every opening, once the model has the columns of the result.
        if (auto* model = qobject_cast<DatasetModel*>(grid->model()))
            for (const QString& column : Seizures::gridColumns())
                model->setCaption(column, Seizures::gridCaption(column));
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_haciztakip::TumHacizTakipler1Click()
{
    // The current key is read before reloading, because opening the list loses the position. With
    // record 42 current the list comes back on 42; with none, 0 asks for no particular row.
    const qint64 key =
        hasRecord()
            ? dataset().value(dataset().currentRow(), dataset().fieldIndex(QStringLiteral("KAYITNO"))).toLongLong()
            : 0;
    openList(key);
}

void Tfrm_haciztakip::rowChanged()
{
    // An unlocked frame means the user is typing, and filling the boxes now would overwrite that
    // entry.
    if (!isRecordLocked()) return;
    // Without a record an empty one is filled in, which clears the boxes and sets m_row back as
    // well.
    fill(hasRecord() ? Seizures::records().fromDataset(dataset()) : RecordValues{});
}

void Tfrm_haciztakip::fill(const RecordValues& row)
{
    // Kept as the base for readControls(), and its key is what removal and notes refer to. It must
    // therefore always be the record the boxes show.
    m_row = row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        // The key is not among the row's values but in row.key; a record not yet stored has no key
        // above 0 and shows a blank box.
        const QVariant v = it.key() == QLatin1String("KAYITNO") ? (row.key > 0 ? QVariant(row.key) : QVariant())
                                                                : row.values.value(it.key());
        QString text = v.toString();
        // A missing or unreadable date becomes an empty box, which readControls() turns back into
        // null.
        if (isDate(it.key())) text = v.toDateTime().isValid() ? v.toDateTime().date().toString(kDateFormat) : QString();
        // A null amount stays blank, while a stored 0 is formatted like any other number with two
        // decimals.
        if (isAmount(it.key()) && !v.isNull()) text = displayformat::formatNumber(v.toDouble(), kAmountFormat);
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(text);
        if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) m->setPlainText(text);
    }
}

RecordValues Tfrm_haciztakip::readControls() const
{
    // Starting from a copy of m_row keeps the values of columns that have no box; starting empty
    // would lose them on saving.
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        if (it.key() == QLatin1String("KAYITNO")) continue;
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) text = e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) text = m->toPlainText();
        text = text.trimmed();
        // There are three outcomes: an unreadable text stops the reading with a refusal, a date is
        // stored at midnight, and anything else, such as an empty box, is stored as null.
        if (isDate(it.key())) {
            const shell::DateInput d = shell::DateInput::parse(text);
            if (d.kind == shell::DateInput::Kind::Invalid) throw BoxRefusal{displayformat::kInvalidDate, it.key()};
            r.set(it.key(),
                  d.kind == shell::DateInput::Kind::Date ? QVariant(QDateTime(d.date, QTime(0, 0))) : QVariant());
            continue;
        }
        if (isAmount(it.key())) {
            bool ok = true;
            // An empty amount is accepted as 0.0 without parsing, so ok stays true; only text that
            // is not a number is refused.
            const double amount = text.isEmpty() ? 0.0 : displayformat::parseNumber(text, &ok);
            if (!ok) throw BoxRefusal{displayformat::kInvalidNumber, it.key()};
            r.set(it.key(), amount);
            continue;
        }
        // Text is trimmed first, so a box holding only spaces is stored as null, not as an empty
        // string.
        r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
    }
    return r;
}

RecordOutcome Tfrm_haciztakip::newRecord()
{
    // The defaults must be filled in before the debtor is chosen, since fill() writes every box
    // and would wipe the chosen card.
    fill(seizures().newSeizure());
    // The debtor is asked at once; a cancelled choice leaves the debtor empty.
    btn_borclubulClick();
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_haciztakip::saveRecord(bool isNew)
{
    RecordValues row;
    try {
        // All boxes are read before anything is saved, so one unreadable box leaves the database
        // untouched.
        row = readControls();
    } catch (const BoxRefusal& refusal) {
        return RecordOutcome::refused(refusal.message, refusal.field);
    }
    // A new record must not carry a key over from m_row, or it could be taken for an existing one.
    if (isNew) row.key = 0;
    return seizures().save(row);
}

RecordOutcome Tfrm_haciztakip::removeRecord()
{
    // Removes the record shown in the boxes, by the key in m_row, not by asking the grid for its
    // current row.
    return seizures().remove(m_row.key);
}

bool Tfrm_haciztakip::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty() && dataset().currentRow() >= 0;
}

QWidget* Tfrm_haciztakip::fieldControl(const QString& field)
{
    // A column without a box gives a null pointer, so the caller has to expect one.
    return m_editors.value(field);
}

void Tfrm_haciztakip::afterSave(const RecordOutcome& outcome)
{
    // The key in the outcome leads back to the saved record, which also makes a newly added one
    // current after the reload.
    openList(outcome.key);
}

void Tfrm_haciztakip::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_haciztakip::afterChangeStarted()
{
    // The boxes are filled again from the dataset, so a change starts from the row's values as the
    // list holds them.
    if (hasRecord()) fill(Seizures::records().fromDataset(dataset()));
}

void Tfrm_haciztakip::afterCancel()
{
    // Drops the typed text by showing the current row again. It takes effect only when the frame
    // is already locked, because rowChanged() returns at once otherwise.
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_haciztakip::notesTarget()
{
    // Notes are attached by key, so a record that has not been saved yet has nothing to attach
    // them to.
    if (m_row.key <= 0) return std::nullopt;
    return shell::NotesTarget{m_row.key, QStringLiteral("haciztakip"), {}, {}};
}

bool Tfrm_haciztakip::btn_borclubulClick()
{
    if (!chooseDebtor) return false;
    const std::optional<AccountPick> card = chooseDebtor();
    if (!card) return false;
    // Writes to the boxes only. m_row stays as it was, and the chosen debtor reaches the record
    // when readControls() runs on saving.
    const auto put = [this](const char* column, const QString& value) {
        if (auto* e = qobject_cast<QLineEdit*>(m_editors.value(QLatin1String(column)))) e->setText(value);
    };
    put("BORCLUCARIUNVAN", card->firmaAdi);
    put("BORCLUCARIKOD", card->carikod);
    // The identity number is not one of the named values of the pick, so it is read from the full
    // row that comes with it.
    put("BORCLUTCKIMLIKNO", card->row.text(QStringLiteral("TCKIMLIKNO")));
    return true;
}

bool Tfrm_haciztakip::btn_hacizbulClick()
{
    // The lock is tested here as well as on the button, because the menu command leads here too
    // and moving the row during entry would separate the boxes from the grid.
    if (!isRecordLocked() || !chooseSeizure) return false;
    const std::optional<qint64> key = chooseSeizure();
    if (!key || !dataset().isOpen()) return false;
    dataset().fetchAll();
    // Moving to the found row signals a row change, and that fills the boxes. A record missing
    // from the list returns false and leaves the panel alone.
    return dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

// Shared gate for printing and reporting: it shows the warning itself, so callers just stop on
// false.
bool Tfrm_haciztakip::mayReport()
{
    if (rights().has(Right::RAPOR)) return true;
    messages().warning(shell::refusal::kNotAuthorised);
    return false;
}

bool Tfrm_haciztakip::btn_yazdirClick()
{
    if (!mayReport() || !dataset().isOpen()) return false;
    // Prints from the open dataset, whereas Raporlama1Click() passes the list statement on, so the
    // report can run it on its own.
    return m_outputs->printLayout(kLayout, dataset());
}

bool Tfrm_haciztakip::Raporlama1Click()
{
    if (!mayReport() || !dataset().isOpen()) return false;
    return m_outputs->rapor(seizures().list());
}

}  // namespace nor::accounts
