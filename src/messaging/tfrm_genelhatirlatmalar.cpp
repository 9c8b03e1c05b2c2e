/*
 * Builds and runs a dialog over a list of reminders: a grid on a Dataset and an entry panel
 * showing the current row. m_key ties the two together; it holds the number of the record in the
 * panel and is 0 for an unsaved entry. A row change goes through showCurrent() into showValues(),
 * and saving goes the other way, from panelValues() through m_reminders. After a successful save,
 * copy or delete, reload() runs the query again and refills the panel. The pickers are replaceable
 * functions, and their results only fill boxes until the entry is saved.
 */
#include "tfrm_genelhatirlatmalar.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "logincontext.h"
#include "messages.h"
#include "messagingwindowparts.h"
#include "moduleopener.h"
#include "quickmenubox.h"
#include "reportoutputs.h"
#include "tfrm_farkliolan.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace nor::messaging {

using columns::RecordValues;

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QColor kOngoingColour(192, 220, 192);
const QColor kCancelledColour(192, 192, 192);
const QColor kCompletedColour(255, 255, 225);  // the tooltip background

// A null value converts to an invalid QDateTime and gives an empty string, so a reminder with no
// date shows a blank box.
QString dateText(const QVariant& v)
{
    const QDateTime when = v.toDateTime();
    return when.isValid() ? when.date().toString(kDateFormat) : QString();
}

// The reverse of dateText(): midnight is added because the value is a QDateTime, and an invalid
// date becomes a null QVariant, so that an empty date is kept as null. A time of day that came
// with the loaded row is therefore replaced by 00:00 when panelValues() reads the box.
QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// For boxes the user cannot type into. Code can still call setText() on them, which is how the
// row, the account picker and the value lists fill them.
QLineEdit* readOnly(QWidget* parent, const char* name)
{
    QLineEdit* e = lineEdit(parent, name);
    e->setReadOnly(true);
    return e;
}

// The combo must be editable: the constructor uses its lineEdit(), which is null on a fixed combo,
// and showValues() calls setEditText(), which a fixed combo ignores. It also lets an outcome that
// is not among the listed ones be shown and typed.
QComboBox* outcomeCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(GeneralReminders::outcomes());
    return c;
}

}  // namespace

Tfrm_genelhatirlatmalar::Tfrm_genelhatirlatmalar(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_reminders(session.db, session.ctx),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_genelhatirlatmalar"));
    setWindowTitle(QStringLiteral("Genel Hatırlatmalar"));
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    btn_yeni = button(this, "btn_yeni", QStringLiteral("Yeni"), QStringLiteral("Yeni Kayit"));
    btn_kaydet = button(this, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    btn_iptal = button(this, "btn_iptal", QStringLiteral("İptal "), QStringLiteral("İptal"));
    btn_sil = button(this, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Kayit Sil"));
    btn_kopyala = button(this, "btn_kopyala", QStringLiteral("Kopyala"), QStringLiteral("Kopyasını Oluştur"));
    btn_excel = button(this, "btn_excel", QStringLiteral("Ecxele Aktar"));
    btn_disariyaver = button(this, "btn_disariyaver", QStringLiteral("Dışarıya Ver"));
    btn_kapat = button(this, "btn_kapat", QStringLiteral("Kapat"));
    // m_opener is looked at when a menu entry is chosen, not when the box is built, so it may be
    // set after construction; until then a choice does nothing.
    cmb_hizlimenu = shell::quickMenuBox(this, [this](const QString& key) {
        if (m_opener) m_opener->OpenQuickMenuModule(key, this);
    });
    for (QPushButton* b : {btn_yeni, btn_kaydet, btn_iptal, btn_sil, btn_kopyala, btn_excel, btn_disariyaver})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(cmb_hizlimenu);
    bar->addWidget(btn_kapat);
    layout->addLayout(bar);

    auto* panel = new QGridLayout;
    edt_carikodu = readOnly(this, "edt_carikodu");
    edt_carikodu->setMaximumWidth(110);
    edt_cariunvan = readOnly(this, "edt_cariunvan");
    btn_cariara = button(this, "btn_cariara", QStringLiteral("..."), QStringLiteral("Carı Kart Arama"));
    mem_aciklama = new QPlainTextEdit(this);
    mem_aciklama->setObjectName(QStringLiteral("mem_aciklama"));
    mem_aciklama->setMaximumHeight(70);
    edt_konu = readOnly(this, "edt_konu");
    edt_hatirlatmatarihi = lineEdit(this, "edt_hatirlatmatarihi");
    makeTypedBox(edt_hatirlatmatarihi);
    edt_sonrakihattarihi = lineEdit(this, "edt_sonrakihattarihi");
    makeTypedBox(edt_sonrakihattarihi);
    edt_sonrakihatnotu = readOnly(this, "edt_sonrakihatnotu");
    edt_tel = readOnly(this, "edt_tel");
    edt_ceptel = readOnly(this, "edt_ceptel");
    edt_email = readOnly(this, "edt_email");
    edt_yetkili = readOnly(this, "edt_yetkili");
    edt_ilgilikodu = readOnly(this, "edt_ilgilikodu");
    edt_ilgilikodu->setMaximumWidth(80);
    edt_ilgiliadi = readOnly(this, "edt_ilgiliadi");
    mem_gecmis = new QPlainTextEdit(this);
    mem_gecmis->setObjectName(QStringLiteral("mem_gecmis"));
    mem_gecmis->setMaximumHeight(70);
    edt_ozelkod1 = readOnly(this, "edt_ozelkod1");
    edt_hatirlatmaturu = readOnly(this, "edt_hatirlatmaturu");
    cmb_sonuc = outcomeCombo(this, "cmb_sonuc");
    cmb_hatirlatmasonucu = outcomeCombo(this, "cmb_hatirlatmasonucu");
    edt_kalansure = readOnly(this, "edt_kalansure");

    auto* customer = new QHBoxLayout;
    customer->addWidget(edt_carikodu);
    customer->addWidget(edt_cariunvan, 1);
    customer->addWidget(btn_cariara);
    auto* inCharge = new QHBoxLayout;
    inCharge->addWidget(edt_ilgilikodu);
    inCharge->addWidget(edt_ilgiliadi, 1);
    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Müşteri Adı"), customer);
    left->addRow(QStringLiteral("Acıklama "), mem_aciklama);
    left->addRow(QStringLiteral("Konu"), edt_konu);
    left->addRow(QStringLiteral("Hatırlatma Tarihi"), edt_hatirlatmatarihi);
    left->addRow(QStringLiteral("Sonraki H.Tarihi"), edt_sonrakihattarihi);
    left->addRow(QStringLiteral("Sonraki H.Notu"), edt_sonrakihatnotu);
    auto* middle = new QFormLayout;
    middle->addRow(QStringLiteral("Tel"), edt_tel);
    middle->addRow(QStringLiteral("Cep Tel"), edt_ceptel);
    middle->addRow(QStringLiteral("Email"), edt_email);
    middle->addRow(QStringLiteral("Yetkili"), edt_yetkili);
    middle->addRow(QStringLiteral("İlgili"), inCharge);
    middle->addRow(QStringLiteral("Kalan Gün"), edt_kalansure);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Hatırlatma Geçmişi"), mem_gecmis);
    right->addRow(QStringLiteral("Özel Kod"), edt_ozelkod1);
    right->addRow(QStringLiteral("Hatırlatma Türü"), edt_hatirlatmaturu);
    right->addRow(QStringLiteral("Sonuc"), cmb_sonuc);
    right->addRow(QStringLiteral("Hatırlatma Sonucu"), cmb_hatirlatmasonucu);
    panel->addLayout(left, 0, 0);
    panel->addLayout(middle, 0, 1);
    panel->addLayout(right, 0, 2);
    layout->addLayout(panel);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMessages(&m_messages);
    layout->addWidget(DBGrid1, 1);

    // Fields with a value list take the chosen value on a double-click.
    m_valueLists = {{edt_konu, QStringLiteral("konu")},
                    {edt_ilgiliadi, QStringLiteral("ilgiliadi")},
                    {edt_ozelkod1, QStringLiteral("ozelkod1")},
                    {edt_hatirlatmaturu, QStringLiteral("hatirlatmaturu")},
                    {cmb_sonuc->lineEdit(), QStringLiteral("sonuc")},
                    {cmb_hatirlatmasonucu->lineEdit(), QStringLiteral("hatirlatmasonucu")}};
    // The filter sits on the inner line edits of the two combos, since these receive the mouse
    // events in the text area, not the combo itself. eventFilter() looks the box up in the same
    // map to find its column, so adding a pair to m_valueLists is all a further box needs.
    for (QLineEdit* box : m_valueLists.keys()) box->installEventFilter(this);

    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_kopyala, &QPushButton::clicked, this, [this] { btn_kopyalaClick(); });
    connect(btn_cariara, &QPushButton::clicked, this, [this] { btn_cariaraClick(); });
    // The Excel export is given the dataset itself, while the other export asks the grid for its
    // rows.
    connect(btn_excel, &QPushButton::clicked, this, [this] { m_outputs->excelAktar2(*m_list, windowTitle()); });
    connect(btn_disariyaver, &QPushButton::clicked, this,
            [this] { m_outputs->disariyaVer([this] { return DBGrid1->exportRows(); }, windowTitle()); });
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    const struct {
        const char* keys;
        QPushButton* button;
    } shortcuts[] = {{"F2", btn_yeni},      {"F5", btn_kaydet},  {"F3", btn_iptal},
                     {"Ctrl+Del", btn_sil}, {"F6", btn_kopyala}, {"Ctrl+K", btn_kapat}};
    // Each shortcut goes through click() on its button, so it runs the same handler as the mouse
    // and has no effect while that button is disabled.
    for (const auto& s : shortcuts)
        connect(new QShortcut(QKeySequence(QString::fromLatin1(s.keys)), this), &QShortcut::activated, s.button,
                &QPushButton::click);
    // Moving in the grid refills the panel from the new row and moves m_key along with it; text
    // typed but not saved is replaced.
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this](int) { showCurrent(); });

    // The column names asked for here are the keys of the card that btn_cariaraClick() hands to
    // takeAccount(), so the two have to be kept in step.
    pickAccount = [this](QWidget* parent) {
        return pickAccountValues(m_session, m_messages, parent, QStringLiteral("HATIRLATMASI YAPILACAK CARI ARAMA"),
                                 false, {"CARIKOD", "FIRMA_ADI", "TEL1", "CEP_TEL", "E_MAIL", "YETKILI1", "ILGILI"});
    };
    // The column comes from m_valueLists, and the values offered are those of that column in the
    // genelhatirlatma table.
    pickDistinct = [this](const QString& column) {
        return shell::pickDistinctValue(m_session, m_messages, this, QStringLiteral("genelhatirlatma"), column);
    };

    // Comes last because reload() ends by writing to every box of the panel and sets up the grid,
    // so all the widgets have to exist by now.
    reload(0);
    resize(1100, 680);
}

// Defaulted here rather than in the class, where Dataset and ReportOutputs are complete types, as
// their owning pointers need in order to delete them.
Tfrm_genelhatirlatmalar::~Tfrm_genelhatirlatmalar() = default;

// Runs the query again and moves to the record with the given number. With 0, or a number no
// longer in the list, it goes to the first row; after saving a new entry numbered 57, for
// instance, reload(57) lands on it.
void Tfrm_genelhatirlatmalar::reload(qint64 key)
{
    runReportingErrors(m_messages, [&] {
        // The grid is detached while the dataset is reopened and filled, so it does not work on
        // rows that are being replaced.
        DBGrid1->setDataset(nullptr);
        m_reminders.list().openIn(*m_list);
        m_list->fetchAll();
        DBGrid1->setDataset(m_list.get());
        DBGrid1->setVisibleColumns(GeneralReminders::gridColumns());
        for (const columns::TableColumn& c : GeneralReminders::records().columns())
            DBGrid1->setCaption(c.name, c.caption);
        DBGrid1->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"));
        // The summaries and colour rules are cleared before being added because this code runs
        // after each save, copy and delete; without that they would be added again on every
        // reload.
        DBGrid1->clearFooterSummaries();
        DBGrid1->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
        DBGrid1->clearColourRules();
        // The texts are compared exactly, including case, so an outcome typed by hand in another
        // spelling gets no colour.
        DBGrid1->addColourRule(QStringLiteral("SONUC"), [](const QVariant& v, int) {
            const QString s = v.toString();
            if (s == GeneralReminders::kOngoing) return CellColours{kOngoingColour, {}};
            if (s == QLatin1String("TAMAMLANDI")) return CellColours{kCompletedColour, {}};
            if (s == QStringLiteral("İPTAL")) return CellColours{kCancelledColour, {}};
            return CellColours{};
        });
        // Only the dates are compared, so a reminder for today at 09:00 matches all day. A null
        // date is invalid and never equals today.
        DBGrid1->addColourRule(QStringLiteral("HATIRLATMATARIHI"), [](const QVariant& v, int) {
            return v.toDateTime().date() == QDate::currentDate() ? CellColours{{}, QColor(Qt::red)} : CellColours{};
        });
        if (key == 0 || !m_list->locate(QStringLiteral("KAYITNO"), key)) m_list->first();
    });
    // Called outside the error wrapper, so the panel and m_key are brought in line with the list
    // even when the query failed or returned no rows and no row change was signalled.
    showCurrent();
}

// With no row to show, the panel offers the start values of a new entry and m_key becomes 0, which
// makes delete and copy do nothing. Otherwise m_key takes the row's KAYITNO, so later actions hit
// the record on screen.
void Tfrm_genelhatirlatmalar::showCurrent()
{
    if (!m_list->isOpen() || m_list->isEmpty()) {
        m_key = 0;
        showValues(m_reminders.newReminder());
        return;
    }
    RecordValues r = GeneralReminders::records().fromDataset(*m_list);
    r.key = m_list->value(QStringLiteral("KAYITNO")).toLongLong();
    m_key = r.key;
    showValues(r);
}

// Only fills the boxes and leaves m_key alone; callers set the key themselves. Because of this it
// can show a stored row, a new entry or a half-edited one alike.
void Tfrm_genelhatirlatmalar::showValues(const RecordValues& r)
{
    edt_carikodu->setText(r.text(QStringLiteral("CARIKODU")));
    edt_cariunvan->setText(r.text(QStringLiteral("CARIUNVAN")));
    mem_aciklama->setPlainText(r.text(QStringLiteral("ACIKLAMA")));
    edt_konu->setText(r.text(QStringLiteral("KONU")));
    edt_hatirlatmatarihi->setText(dateText(r.values.value(QStringLiteral("HATIRLATMATARIHI"))));
    edt_sonrakihattarihi->setText(dateText(r.values.value(QStringLiteral("SONRAKIHATTARIHI"))));
    edt_sonrakihatnotu->setText(r.text(QStringLiteral("SONRAKIHATNOTU")));
    edt_tel->setText(r.text(QStringLiteral("TEL")));
    edt_ceptel->setText(r.text(QStringLiteral("CEPTEL")));
    edt_email->setText(r.text(QStringLiteral("EMAIL")));
    edt_yetkili->setText(r.text(QStringLiteral("YETKILIADI")));
    edt_ilgilikodu->setText(r.text(QStringLiteral("ILGILIKODU")));
    edt_ilgiliadi->setText(r.text(QStringLiteral("ILGILIADI")));
    mem_gecmis->setPlainText(r.text(QStringLiteral("HATIRLATMAGECMISI")));
    edt_ozelkod1->setText(r.text(QStringLiteral("OZELKOD1")));
    edt_hatirlatmaturu->setText(r.text(QStringLiteral("HATIRLATMATURU")));
    cmb_sonuc->setEditText(r.text(QStringLiteral("SONUC")));
    cmb_hatirlatmasonucu->setEditText(r.text(QStringLiteral("HATIRLATMASONUCU")));
    // A missing value is shown as an empty box instead of being passed to the formatter. This box
    // is for display only; panelValues() does not read it back.
    const QVariant left = r.values.value(QStringLiteral("KALANSURE"));
    edt_kalansure->setText(left.isNull() ? QString() : displayformat::formatField(QStringLiteral("KALANSURE"), left));
}

// Turns the panel into a record under the current m_key. It gives nothing when the dates cannot be
// read, and callers then stop and leave the panel as typed.
std::optional<RecordValues> Tfrm_genelhatirlatmalar::panelValues()
{
    // The order of the boxes matters: at(0) below is the reminder date and at(1) the next one.
    const std::optional<QList<QDate>> days =
        shell::typedinput::dates({edt_hatirlatmatarihi, edt_sonrakihattarihi}, m_messages);
    if (!days) return std::nullopt;
    RecordValues r;
    r.key = m_key;
    // Blank or space-only text becomes null rather than an empty string, and other text loses its
    // outer spaces: "  ABC " is kept as "ABC".
    const auto text = [](const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); };
    r.set(QStringLiteral("CARIKODU"), text(edt_carikodu->text()));
    r.set(QStringLiteral("CARIUNVAN"), text(edt_cariunvan->text()));
    r.set(QStringLiteral("ACIKLAMA"), text(mem_aciklama->toPlainText()));
    r.set(QStringLiteral("KONU"), text(edt_konu->text()));
    r.set(QStringLiteral("HATIRLATMATARIHI"), dateValue(days->at(0)));
    r.set(QStringLiteral("SONRAKIHATTARIHI"), dateValue(days->at(1)));
    r.set(QStringLiteral("TEL"), text(edt_tel->text()));
    r.set(QStringLiteral("CEPTEL"), text(edt_ceptel->text()));
    r.set(QStringLiteral("EMAIL"), text(edt_email->text()));
    r.set(QStringLiteral("YETKILIADI"), text(edt_yetkili->text()));
    r.set(QStringLiteral("ILGILIADI"), text(edt_ilgiliadi->text()));
    r.set(QStringLiteral("HATIRLATMAGECMISI"), text(mem_gecmis->toPlainText()));
    r.set(QStringLiteral("OZELKOD1"), text(edt_ozelkod1->text()));
    r.set(QStringLiteral("HATIRLATMATURU"), text(edt_hatirlatmaturu->text()));
    r.set(QStringLiteral("SONUC"), text(cmb_sonuc->currentText()));
    r.set(QStringLiteral("HATIRLATMASONUCU"), text(cmb_hatirlatmasonucu->currentText()));
    if (m_key == 0) {
        // The start values the panel does not show.
        const RecordValues start = m_reminders.newReminder();
        // Taken from a fresh newReminder() when the panel is read, not from the moment
        // btn_yeniClick() was pressed.
        r.set(QStringLiteral("KAYITTARIHI"), start.values.value(QStringLiteral("KAYITTARIHI")));
    }
    return r;
}

// Writes nothing to the database. The grid stays on its row, which is what lets btn_iptalClick()
// bring that row back.
void Tfrm_genelhatirlatmalar::btn_yeniClick()
{
    m_key = 0;
    showValues(m_reminders.newReminder());
    mem_aciklama->setFocus();
}

// Returns true only when the record was stored. On any failure there is no reload, so the typed
// text stays in the panel for correction.
bool Tfrm_genelhatirlatmalar::btn_kaydetClick()
{
    const std::optional<RecordValues> typed = panelValues();
    if (!typed) return false;
    shell::RecordOutcome outcome;
    if (!runReportingErrors(m_messages, [&] { outcome = m_reminders.save(*typed); })) return false;
    if (outcome.status != shell::RecordOutcome::Status::Done) {
        if (!outcome.message.isEmpty()) m_messages.warning(outcome.message);
        return false;
    }
    // Uses the key from the outcome and not m_key, which is still 0 after saving a new entry.
    reload(outcome.key);
    return true;
}

// Drops the edits by showing the grid's current row again, which also restores m_key after a new
// entry was started.
void Tfrm_genelhatirlatmalar::btn_iptalClick()
{
    showCurrent();
}

bool Tfrm_genelhatirlatmalar::btn_silClick()
{
    // The key is tested first, so an unsaved entry does not bring up the confirmation question.
    if (m_key == 0 || !m_messages.confirmDelete(QStringLiteral("Kayıt Silinsin mi?"))) return false;
    shell::RecordOutcome outcome;
    if (!runReportingErrors(m_messages, [&] { outcome = m_reminders.remove(m_key); })) return false;
    // Reloads whenever the call did not fail, even if the outcome is not Done, so the list
    // reflects the table; the outcome only decides the return value.
    reload(0);
    return outcome.status == shell::RecordOutcome::Status::Done;
}

// Copies the stored record by its number, so unsaved edits in the panel are not part of the copy.
// The list moves to the copy before the message appears.
bool Tfrm_genelhatirlatmalar::btn_kopyalaClick()
{
    if (m_key == 0) return false;
    shell::RecordOutcome outcome;
    if (!runReportingErrors(m_messages, [&] { outcome = m_reminders.copy(m_key); })) return false;
    if (outcome.status != shell::RecordOutcome::Status::Done) return false;
    reload(outcome.key);
    m_messages.information(outcome.message);
    return true;
}

void Tfrm_genelhatirlatmalar::btn_cariaraClick()
{
    if (!pickAccount) return;
    const auto card = pickAccount(this);
    if (!card) return;
    // The current panel text is read first and the card is applied on top, so what was already
    // typed, such as the description, survives the choice of an account. An unreadable date stops
    // here and the chosen card is dropped.
    std::optional<RecordValues> typed = panelValues();
    if (!typed) return;
    RecordValues& r = *typed;
    GeneralReminders::takeAccount(r, *card);
    const qint64 key = m_key;
    showValues(r);
    m_key = key;
    DBGrid1->setFocus();
}

// A cancelled choice leaves the box as it was; a chosen value replaces its whole text.
void Tfrm_genelhatirlatmalar::pickValue(QLineEdit* box, const QString& column)
{
    if (!pickDistinct) return;
    const std::optional<QString> value = pickDistinct(column);
    if (!value) return;
    box->setText(*value);
}

bool Tfrm_genelhatirlatmalar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && m_valueLists.contains(box)) {
            pickValue(box, m_valueLists.value(box));
            // The double-click is consumed even when the picker was cancelled, so the line edit
            // does not go on to select a word.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::messaging
