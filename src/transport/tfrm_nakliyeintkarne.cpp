/*
 * Shows the carnets as a list with an entry panel beside it and handles their editing, copying,
 * renumbering, colouring and printing. openList reads the rows through a CarnetBook into the
 * shared dataset, and rowChanged copies the current row into the boxes as long as the record is
 * locked. Saving goes the other way: the boxes are read, CarnetBook stores the values, and the
 * list is opened again on the saved key. A copy travels through m_copy, which must be set before
 * the new-record command starts and is used up by newRecord. Since the boxes and the dataset
 * differ during an edit, commands on the stored carnet read the dataset and not the boxes.
 */
#include "tfrm_nakliyeintkarne.h"

#include "carnetpicker.h"
#include "cellcolourdelegate.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "intljobbook.h"
#include "messages.h"
#include "requests/transportrequests.h"
#include "rights.h"
#include "windowcommand.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {

const QString kRenumberQuestion = QStringLiteral("Bu Karne Nosunu Değiştirmek İstiyormusunuz ? ");
const QString kSaveFirstCarnet = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");

}  // namespace

// The constructor passes this to the base class, so it must not depend on the state of a window.
shell::ModuleWindowDefinition Tfrm_nakliyeintkarne::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = IntlJobBook::kModule;
    d.windowKey = QStringLiteral("nakliyeintkarne");
    d.caption = QStringLiteral(".::Nakliye Karne::");
    d.texts.saveWhileLocked = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
    return d;
}

Tfrm_nakliyeintkarne::Tfrm_nakliyeintkarne(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_boxes(CarnetBook::records()),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(kWindowClass);
    resize(1100, 760);
    auto* columns = new QHBoxLayout(panel);
    const QList<QStringList> groups = {
        {QStringLiteral("SIRANO"), QStringLiteral("KARNENO"), QStringLiteral("KONUMU"), QStringLiteral("PLAKA")},
        {QStringLiteral("ALINDIGITARIH"), QStringLiteral("IADETARIHI"), QStringLiteral("IADENO"),
         QStringLiteral("VOLET")},
        {QStringLiteral("KARNEDURUMU"), QStringLiteral("POZISYONNO"), QStringLiteral("ACIKLAMA")}};
    // Each group becomes one form column of the panel. The equal stretch of 1 shares the width
    // evenly, so a further group narrows the others.
    for (const QStringList& group : groups) {
        auto* form = new QFormLayout;
        for (const QString& column : group) {
            QWidget* box = m_boxes.add(panel, column, CarnetBook::vocabulary(column), false);
            form->addRow(m_boxes.caption(column), box);
        }
        columns->addLayout(form, 1);
    }

    auto* bar = new shell::CommandBar(this);
    // Takes the member pointer by reference, stores the new button in it and returns it, so the
    // connect calls below can create and wire a button in one expression. The btn_ members have no
    // initialiser in the class and must not be read before this has run for them.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni"), QStringLiteral("Yeni Kayit F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Kayit Sil  Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal  F3")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir"), QStringLiteral("Değiştir  F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_ara, "btn_ara", QStringLiteral("Arama"), QStringLiteral("Arama Ctrl+F")), &QPushButton::clicked,
            this, [this] { findRecord(); });
    connect(button(btn_yazdir, "btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("Yazdır  Ctrl+P")),
            &QPushButton::clicked, this, [this] { YazdirClick(); });
    connect(button(btn_kopya, "btn_kopya", QStringLiteral("Kopyala"), QStringLiteral("Kopyasını Oluştur")),
            &QPushButton::clicked, this, [this] { KopyasiniOlusturClick(); });
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat   Crtl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    // The cast is unchecked and relies on the base window having a QVBoxLayout. Index 0 puts the
    // command bar above everything already laid out.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);

    takeCommand(Arama1, [this] { findRecord(); });
    auto* tools = new QMenu(QStringLiteral("İşlemler"), this);
    tools->setObjectName(QStringLiteral("Islemler1"));
    shell::addWindowCommand(this, tools, QStringLiteral("Karne No Değiştir"), QKeySequence(),
                            [this] { KarneNoDegistirClick(); });
    shell::addWindowCommand(this, tools, QStringLiteral("Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_P),
                            [this] { KarneListesiYazdirClick(); });
    shell::addWindowCommand(this, tools, QStringLiteral("Rapor 1"), QKeySequence(), [this] { Rapor1Click(); });
    linkWindow(tools->addAction(QStringLiteral("Karne Raporları")), CarnetReportRequest::kWindowClass,
               [] { return shell::WindowRequest(CarnetReportRequest{}); });
    // The action is shared, not copied: the same ExceleAktar1 object shows up in this menu, so its
    // enabled state and handler stay the same here.
    tools->addAction(ExceleAktar1);
    // insertMenu places the new menu before the action it is given, so "İşlemler" stands to the
    // left of Diger1.
    menuBar->insertMenu(Diger1->menuAction(), tools);

    // A view does not take ownership of its delegate, so the grid is given as the parent that
    // deletes it.
    grid->setItemDelegate(
        new shell::CellColourDelegate([this](int row, const QString& field) { return cellColour(row, field); }, grid));
    // This connection keeps the panel in step with the list; findRecord depends on it, since it
    // moves the dataset and never fills the boxes itself.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
}

Tfrm_nakliyeintkarne::~Tfrm_nakliyeintkarne() = default;

// Builds a new CarnetBook for each call from the session's database and context, so no book is
// held between commands.
CarnetBook Tfrm_nakliyeintkarne::book() const
{
    return CarnetBook(m_session.db, m_session.ctx);
}

void Tfrm_nakliyeintkarne::loadData()
{
    openList();
}

// Reads the whole list again and, for a key above 0, returns to that row. The default of 0 leaves
// the position as opening set it. A database error is reported here and does not reach the caller.
void Tfrm_nakliyeintkarne::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        // Captions are set after opening, when the model has the list's fields. KARNEDURUMU comes
        // after the loop because its list heading has to replace the one the loop has just given
        // it.
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            for (const columns::TableColumn& c : CarnetBook::records().columns()) model->setCaption(c.name, c.caption);
            model->setCaption(QStringLiteral("KARNEDURUMU"), QStringLiteral("DURUMU"));
            model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"));
        }
        const int company = dataset().fieldIndex(QStringLiteral("SIRKETKODU"));
        // The dataset's field index serves directly as the grid column, and a negative index means
        // the list does not carry the field.
        if (company >= 0) grid->setColumnHidden(company, true);
        // Called directly so that the panel is refreshed even if opening moved no row, for
        // instance when the list is empty and old values have to go.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Copies the current row into the boxes, or clears them with an empty record when there is no row.
void Tfrm_nakliyeintkarne::rowChanged()
{
    // During an edit the boxes hold what the user typed, and filling them from the dataset would
    // overwrite it.
    if (!isRecordLocked()) return;
    RecordValues r = hasRecord() ? CarnetBook::records().fromDataset(dataset()) : RecordValues{};
    // The key is set separately from KAYITNO, so that the boxes carry the identity of the row
    // along with its columns.
    if (hasRecord()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_boxes.fill(r);
    setWindowTitle(QStringLiteral(".:: Tir Karnesi ::       Karne No:") + r.text(QStringLiteral("KARNENO")));
}

// The item delegate asks this for the cells it paints, so it reads the loaded dataset and runs no
// query.
QColor Tfrm_nakliyeintkarne::cellColour(int row, const QString& field)
{
    // A paint may ask for a row the dataset no longer has. With 5 rows, 0 to 4 pass and 5 gets no
    // colour.
    if (!dataset().isOpen() || row < 0 || row >= dataset().rowCount()) return {};
    // A field absent from the list yields an invalid QVariant, which reads as empty text or null,
    // so the tests below fail quietly.
    const auto value = [&](const char* column) {
        const int i = dataset().fieldIndex(QString::fromLatin1(column));
        return i < 0 ? QVariant() : dataset().value(row, i);
    };
    // The comparison is exact after trimming: "IADE " turns green, while "iade" does not.
    if (field == QLatin1String("KARNEDURUMU") && value("KARNEDURUMU").toString().trimmed() == QLatin1String("IADE"))
        return QColor(Qt::green);
    if (field == QLatin1String("PLAKA") && !value("PLAKA").toString().trimmed().isEmpty()) return QColor(Qt::yellow);
    if (field == QLatin1String("ALINDIGITARIH")) {
        const QVariant received = value("ALINDIGITARIH");
        // The null test comes first, so a carnet without a received date never reaches the overdue
        // check.
        if (!received.isNull() && CarnetBook::overdue(received.toDateTime().date())) return QColor(Qt::red);
    }
    return {};
}

// Guards reads of the current row: a closed dataset and an open but empty one both count as having
// no record.
bool Tfrm_nakliyeintkarne::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// Prepares the values of a new carnet, either the defaults of CarnetBook or the copy waiting in
// m_copy. If the database fails while the key is fetched, nothing is started and the boxes keep
// their content.
RecordOutcome Tfrm_nakliyeintkarne::newRecord()
{
    RecordValues r;
    if (!runReportingErrors(messages(), [&] {
            const CarnetBook b = book();
            // The count of listed rows is handed over along with the key; a list that was never
            // opened counts as 0.
            r = b.newRecord(b.nextKey(), dataset().isOpen() ? dataset().rowCount() : 0);
        }))
        return RecordOutcome::nothing();
    if (m_copy) {
        // The copy carries every value of its source but its key; its number waits for a new one.
        const qint64 key = r.key;
        r = *m_copy;
        r.key = key;
        // The copy serves once. Left in place, it would turn the next plain "Yeni" into another
        // copy.
        m_copy.reset();
    }
    m_boxes.fill(r);
    // An earlier change may have left the number box disabled through afterChangeStarted, and a
    // new carnet needs its number typed.
    if (QWidget* number = m_boxes.box(QStringLiteral("KARNENO"))) number->setEnabled(true);
    return RecordOutcome::ok();
}

// Unreadable boxes and a database error both give the "nothing" outcome; a refusal by CarnetBook
// comes back in its own outcome.
RecordOutcome Tfrm_nakliyeintkarne::saveRecord(bool isNew)
{
    const std::optional<RecordValues> carnet = m_boxes.read(messages());
    if (!carnet) return RecordOutcome::nothing();
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().save(*carnet, isNew); }))
        return RecordOutcome::nothing();
    return outcome;
}

RecordOutcome Tfrm_nakliyeintkarne::removeRecord()
{
    return book().remove(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
}

// Reopening on the saved key keeps the user on that carnet even if its place in the list has
// changed.
void Tfrm_nakliyeintkarne::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

// The removed row cannot be located again, so the list is reopened without a key.
void Tfrm_nakliyeintkarne::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_nakliyeintkarne::afterChangeStarted()
{
    // A carnet's number changes only through "Karne No Değiştir", which follows it into the jobs.
    if (QWidget* number = m_boxes.box(QStringLiteral("KARNENO"))) number->setEnabled(false);
}

// Puts the stored values back over the abandoned typing. It depends on the record being locked
// again by now, because rowChanged does nothing on an unlocked one.
void Tfrm_nakliyeintkarne::afterCancel()
{
    rowChanged();
}

bool Tfrm_nakliyeintkarne::findRecord()
{
    if (!isRecordLocked()) return false;
    // The namespace prefix is needed because the member pickCarnet hides the free function.
    const std::optional<QString> number =
        pickCarnet ? pickCarnet() : transport::pickCarnet(m_session, messages(), this);
    if (!number) return false;
    // locate needs an open dataset, so the list is read first if that has not happened yet. The
    // result is false when the chosen number is not among the listed carnets.
    if (!dataset().isOpen()) openList();
    return dataset().locate(QStringLiteral("KARNENO"), QVariant(*number));
}

// Copies the stored row, not the boxes, which is why an unfinished edit has to be saved first.
bool Tfrm_nakliyeintkarne::KopyasiniOlusturClick()
{
    if (!isRecordLocked()) {
        messages().warning(kSaveFirstCarnet);
        return false;
    }
    if (!hasRecord()) return false;
    // Must be set before btn_yeniClick, since newRecord picks the copy up while that command runs.
    m_copy = CarnetBook::records().fromDataset(dataset());
    if (!btn_yeniClick()) {
        // If the new record was not started, the copy is dropped, so that a later "Yeni" does not
        // begin with these values.
        m_copy.reset();
        return false;
    }
    messages().information(CarnetBook::kCopied);
    return true;
}

// Changes the number of the stored carnet under its unchanged key. A record still being created is
// turned away, as it has no stored row to renumber.
bool Tfrm_nakliyeintkarne::KarneNoDegistirClick()
{
    if (!hasRecord() || isNewRecord()) return false;
    if (!messages().question(kRenumberQuestion)) return false;
    // Key and current number are taken before the input box opens and come from the dataset, so
    // the renumbering refers to the stored row.
    const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    const QString current = dataset().value(QStringLiteral("KARNENO")).toString().trimmed();
    std::optional<QString> answer;
    if (askNumber) {
        answer = askNumber(current);
    } else {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, QStringLiteral("Yeni Karne No Girin"),
                                                    QStringLiteral("KarneNo"), QLineEdit::Normal, current, &ok);
        // The ok flag separates cancelling from an empty entry: cancelling leaves answer unset,
        // while OK on an empty line passes "" to renumber.
        if (ok) answer = typed;
    }
    // A cancelled input box ends the command without a word.
    if (!answer) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().renumber(key, *answer); })) return false;
    // A refused renumbering is shown through report and the list is left as it was; the reload
    // below is just for a completed one.
    if (!outcome.done()) return report(outcome);
    // Located by key, because the number the row was known by has just changed.
    openList(key);
    messages().information(outcome.message);
    return true;
}

// The RAPOR right is checked before the list statement is built, as in the two other print
// commands. The layout receives the list query, not the row selected in the grid.
bool Tfrm_nakliyeintkarne::YazdirClick()
{
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return outputs().printLayout(QStringLiteral("nakliyeintkarne1.frf"), book().list());
}

bool Tfrm_nakliyeintkarne::KarneListesiYazdirClick()
{
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // The third argument gives the name under which this layout reads its rows; YazdirClick passes
    // none, so the two layouts are not interchangeable.
    return outputs().printLayout(QStringLiteral("karneraporu1.fr3"), book().list(), QStringLiteral("nakliyeintkarne"));
}

bool Tfrm_nakliyeintkarne::Rapor1Click()
{
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // Uses the same layout name and list as YazdirClick but opens the designer, so a change saved
    // there affects what "Yazdır" prints.
    return outputs().design(QStringLiteral("nakliyeintkarne1.frf"), book().list());
}

}  // namespace nor::transport
