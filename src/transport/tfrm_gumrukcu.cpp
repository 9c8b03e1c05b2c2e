/*
 * Runs the customs declaration window: header boxes on top, an entry row for one expense line, and
 * tabs for the lines and the list of declarations. While the record is locked, a row change in the
 * list fills the header, reopens that declaration's lines and fills the entry row. Changes to
 * header values go through the boxes: they are read, altered and filled back, so other typed
 * values stay. Lines go to the book as soon as they are saved, whereas the header waits for the
 * record save, so cancelling a new declaration must also give up its lines. Editing commands need
 * an unlocked record, searching and printing a locked one.
 */
#include "tfrm_gumrukcu.h"

#include "accountpicker.h"
#include "cargoprints.h"
#include "commandbar.h"
#include "customspicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "ledgerpostingerror.h"
#include "messages.h"
#include "requests/transportrequests.h"
#include "tfrm_farkliolan.h"
#include "tfrm_nakliye.h"
#include "windowcommand.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {

const QString kLockedPick = QStringLiteral("Kayıt Kilitli Yeni Yada Değiştir Butonuna Basınız");
const QString kChangeFirst = QStringLiteral("Öncelikle Değiştir-Düzenle Yapınız.");

// The sequence here is the list's column order, and openList hides columns that are not named.
// Each name must exist in CustomsBook::records(), because its caption is read there without a null
// check.
const char* const kListColumns[] = {"ISNO",      "SONUC", "CARIUNVAN",  "BEYANAMETARIHI", "BEYANAMENO", "GUMRUGU",
                                    "GONDERICI", "ALICI", "TESLIMYERI", "TOPLAMTUTAR",    "KDVTUTARI",  "GENELTOPLAM"};

// Decides by name which boxes are added as amounts. MASRAFTUTARI and KDVTUTARI match on TUTAR and
// GENELTOPLAM on TOPLAM, while KDVORANI matches nothing and stays an ordinary box. A new column
// containing either word becomes an amount without further change.
bool isAmount(const QString& column)
{
    // BEYANAMEKIYMETI contains neither word, so it has to be named.
    return column.contains(QLatin1String("TUTAR")) || column.contains(QLatin1String("TOPLAM")) ||
           column == QLatin1String("BEYANAMEKIYMETI");
}

}  // namespace

// Evaluated as an argument of the base constructor, before this window's members exist, so it must
// not depend on any of them.
shell::ModuleWindowDefinition Tfrm_gumrukcu::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = CustomsBook::kModule;
    d.windowKey = CustomsBook::kModule;
    d.caption = QStringLiteral("Gümrük Müşavirlik");
    d.gridLayoutFile = QStringLiteral("GUMRUKTABLOAYAR.ini");
    d.texts.saveWhileLocked = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
    return d;
}

// Builds the widgets and connections but opens no list; the start key is only kept until loadData
// uses it. The header boxes must be added before the read-only loop and the double-click hookup,
// which look them up by column name.
Tfrm_gumrukcu::Tfrm_gumrukcu(shell::Session& session, Messages& messages, qint64 key, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_startKey(key),
      m_boxes(CustomsBook::records()),
      m_lineBoxes(CustomsBook::lineRecords()),
      m_lines(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(kWindowClass);
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    auto* entry = new QVBoxLayout(panel);
    entry->setContentsMargins(2, 2, 2, 2);
    auto* header = new QWidget(panel);
    header->setObjectName(QStringLiteral("pnl_gumrukbilgisi"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(form(header, {"ISNO", "SONUC", "CARIUNVAN", "CARIKOD", "CARIADRES", "VDAIRESI", "VNO"}));
    headerRow->addWidget(form(header, {"BEYANAMETARIHI", "BEYANAMENO", "GUMRUGU", "GONDERICI", "ALICI",
                                       "BEYANAMEKIYMETI", "BEYANEMEKIYPARABIRIMI", "TESLIMYERI"}));
    headerRow->addWidget(form(header, {"ISLEMTARIHI", "CHISLE", "KASAYAISLE", "KDVORANI", "TOPLAMTUTAR", "KDVTUTARI",
                                       "GENELTOPLAM", "OZELKOD1", "OZELKOD2", "ACIKLAMA"}));
    entry->addWidget(header);
    // These values are set by code: the account pair by btn_carisecClick, the three sums by
    // showTotals. Typing over them would be lost at the next pick or line change.
    for (const char* c : {"CARIKOD", "CARIUNVAN", "TOPLAMTUTAR", "KDVTUTARI", "GENELTOPLAM"})
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(c)))) e->setReadOnly(true);

    // The line being entered, with its commands; open with the declaration.
    auto* lineRow = new QWidget(panel);
    auto* lineLayout = new QHBoxLayout(lineRow);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    // Each inner list becomes one form column of the entry row, side by side.
    for (const QList<const char*>& group : QList<QList<const char*>>{{"ISLEMTARIHI", "MASRAFTURU", "FATURANO"},
                                                                     {"MASRAFTUTARI", "KDVORANI", "PARABIRIMI"},
                                                                     {"SONUC", "YAPAN"}}) {
        auto* body = new QWidget(lineRow);
        auto* f = new QFormLayout(body);
        f->setVerticalSpacing(3);
        for (const char* name : group) {
            const QString c = QString::fromLatin1(name);
            // Only PARABIRIMI is offered a list of choices; the header form asks the vocabulary
            // for each of its columns instead.
            const QStringList items = c == QLatin1String("PARABIRIMI") ? CustomsBook::vocabulary(c) : QStringList{};
            f->addRow(new QLabel(CustomsBook::lineRecords().column(c)->caption, body),
                      m_lineBoxes.add(body, c, items, isAmount(c)));
        }
        lineLayout->addWidget(body);
    }
    auto* lineButtons = new QVBoxLayout;
    // Makes one button of the entry row. The click handler copies `run`, since the parameter is
    // gone by the time the button is pressed, and drops the bool result, which serves callers in
    // code.
    const auto add = [&](const char* name, const QString& text, std::function<bool()> run) {
        auto* b = new QPushButton(text, lineRow);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        lineButtons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [run] { run(); });
    };
    add("btn_satiryeni", QStringLiteral("Yeni Satır"), [this] { return btn_satiryeniClick(); });
    add("btn_satirkaydet", QStringLiteral("Satırı Kaydet"), [this] { return btn_satirkaydetClick(); });
    add("btn_satirsil", QStringLiteral("Satırı Sil"), [this] { return btn_satirsilClick(); });
    add("btn_kdvdus", QStringLiteral("Kdv Düş"), [this] { return KdvDus1Click(); });
    lineLayout->addLayout(lineButtons);
    entry->addWidget(lineRow);
    // Never laid out or shown here: it holds the wording of the last receipt, which
    // btn_yazdirClick puts in.
    lbl_tutaryazisi = new QLabel(QStringLiteral("****"), panel);
    lbl_tutaryazisi->setObjectName(QStringLiteral("lbl_tutaryazisi"));
    lbl_tutaryazisi->hide();

    // The lines and the list of all declarations share the lower half.
    pc_alt = new QTabWidget(this);
    pc_alt->setObjectName(QStringLiteral("pc_alt"));
    m_lineGrid = new DataGrid(pc_alt);
    m_lineGrid->setObjectName(QStringLiteral("cxGrid1"));
    m_lineGrid->setMessages(&messages);
    m_lineGrid->setDataset(m_lines.get());
    pc_alt->addTab(m_lineGrid, QStringLiteral("Masraflar"));
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    // The grid's place is noted before it is removed, so the tab widget lands exactly where the
    // grid stood. Adding the grid as a tab then gives it its new parent.
    const int at = outer->indexOf(grid);
    outer->removeWidget(grid);
    pc_alt->addTab(grid, QStringLiteral(" Tüm Kayıtlar"));
    outer->insertWidget(at, pc_alt, 1);
    // Selecting a line loads it into the entry row, replacing whatever was typed there.
    connect(m_lines.get(), &Dataset::currentRowChanged, this, [this] { showLine(); });
    // Double-clicking one of these boxes offers the values used earlier in the same column;
    // pickEarlierValue refuses while the record is locked.
    m_boxes.onDoubleClick(
        {QStringLiteral("ISNO"), QStringLiteral("BEYANAMENO"), QStringLiteral("GUMRUGU"), QStringLiteral("GONDERICI"),
         QStringLiteral("ALICI"), QStringLiteral("TESLIMYERI"), QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD2"),
         QStringLiteral("ACIKLAMA"), QStringLiteral("SONUC")},
        [this](const QString& column) { pickEarlierValue(column); });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    buildCommands();
}

// The lines dataset is a member and is destroyed before the base class deletes the child widgets.
// Without this detaching, the grid would outlive the dataset it points to.
Tfrm_gumrukcu::~Tfrm_gumrukcu()
{
    if (m_lineGrid) m_lineGrid->setDataset(nullptr);
}

// Builds one block of header boxes, a labelled row for each column. CARIUNVAN is the exception:
// its box shares the row with a button that opens the account picker. Every name must be a known
// column, as its caption is read unchecked.
QWidget* Tfrm_gumrukcu::form(QWidget* parent, const QList<const char*>& fields)
{
    auto* body = new QWidget(parent);
    auto* f = new QFormLayout(body);
    f->setVerticalSpacing(3);
    f->setContentsMargins(2, 2, 2, 2);
    for (const char* name : fields) {
        const QString column = QString::fromLatin1(name);
        QWidget* editor = m_boxes.add(body, column, CustomsBook::vocabulary(column), isAmount(column));
        QWidget* field = editor;
        if (column == QLatin1String("CARIUNVAN")) {
            auto* line = new QWidget(body);
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            editor->setParent(line);
            h->addWidget(editor, 1);
            auto* b = new QPushButton(QStringLiteral("..."), line);
            b->setObjectName(QStringLiteral("btn_carisec"));
            b->setAutoDefault(false);
            b->setMaximumWidth(32);
            h->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this] { btn_carisecClick(); });
            field = line;
        }
        auto* label = new QLabel(CustomsBook::records().column(column)->caption, body);
        // The object name comes from the column, so BEYANAMENO gives "lbl_beyanameno".
        label->setObjectName(QStringLiteral("lbl_") + column.toLower());
        f->addRow(label, field);
    }
    return body;
}

// Creates the command bar and the two extra menus. Several actions are reachable from more than
// one place and call the same method, so their guards belong in the methods, not in the
// connections.
void Tfrm_gumrukcu::buildCommands()
{
    auto* bar = new shell::CommandBar(this);
    // Stores the new button in the given member and returns it, which lets creation and connection
    // stand in one expression.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_yenikayit, "btn_yenikayit", QStringLiteral("Yeni"), QStringLiteral("Yeni Kayıt Aç F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F3")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_kaydetveyeni, "btn_kaydetveyeni", QStringLiteral("Kaydet Ve Yeni"),
                   QStringLiteral("Kaydet Ve Yeni F4")),
            &QPushButton::clicked, this, [this] {
                // The new record is opened only after a successful save; a refused one leaves the
                // current entry on screen.
                if (btn_kaydetClick()) btn_yeniClick();
            });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir"), QStringLiteral("Değiştir F5")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal F6")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Sil F7")), &QPushButton::clicked, this,
            [this] { btn_silClick(); });
    connect(button(btn_ara, "btn_ara", QStringLiteral("Ara"), QStringLiteral("Kitap Ara Ctrl+F")),
            &QPushButton::clicked, this, [this] { btn_araClick(); });
    connect(button(btn_yazdir, "btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("Dekont Yazdır")),
            &QPushButton::clicked, this, [this] { btn_yazdirClick(); });
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+ K")),
            &QPushButton::clicked, this, [this] { close(); });
    // Position 0 puts the bar above everything else. The cast relies on the window's own layout
    // being a vertical box, as the constructor does too.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    takeCommand(Arama1, [this] { btn_araClick(); });
    auto* work = new QMenu(QStringLiteral("İşlemler"), this);
    work->setObjectName(QStringLiteral("Islemler1"));
    shell::addWindowCommand(this, work, QStringLiteral("Kdv Düş"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                            [this] { KdvDus1Click(); });
    shell::addWindowCommand(this, work, QStringLiteral("Kopyala"), QKeySequence(), [this] { Kopyala1Click(); });
    linkWindow(work->addAction(QStringLiteral("Masraf Raporları")), CustomsExpenseReportRequest::kWindowClass,
               [] { return shell::WindowRequest(CustomsExpenseReportRequest{}); });
    work->addAction(ExceleAktar1);
    menuBar->insertMenu(Diger1->menuAction(), work);
    // The declaration's two other forms beside the receipt of the button.
    auto* prints = new QMenu(QStringLiteral("Yazdır"), this);
    prints->setObjectName(QStringLiteral("pm_yazdir"));
    shell::addWindowCommand(this, prints, QStringLiteral("Dekont Bas"), QKeySequence(Qt::CTRL | Qt::Key_P),
                            [this] { printDeclaration(0); });
    // The argument is an index into CargoPrints::kDeclarationLayouts, so reordering that list
    // changes what these two commands print.
    shell::addWindowCommand(this, prints, QStringLiteral("Dekont Bas 2"), QKeySequence(),
                            [this] { printDeclaration(1); });
    // Both menus are inserted before the same action, so they appear in the order of insertion:
    // the work menu first, then this one.
    menuBar->insertMenu(Diger1->menuAction(), prints);
}

void Tfrm_gumrukcu::loadData()
{
    openList(m_startKey);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Reopens the list and, for a positive key, moves to that record; otherwise the position is the
// one opening leaves. The column layout is applied again on every call, since it is worked out
// from the fields of the freshly opened dataset.
void Tfrm_gumrukcu::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        auto* model = qobject_cast<DatasetModel*>(grid->model());
        QHeaderView* header = grid->horizontalHeader();
        QSet<int> listed;
        int place = 0;
        for (const char* c : kListColumns) {
            const QString column = QString::fromLatin1(c);
            if (model) model->setCaption(column, CustomsBook::records().column(column)->caption);
            const int logical = dataset().fieldIndex(column);
            // A field missing from the dataset is skipped without using up a place: if SONUC were
            // absent, ISNO would take 0 and CARIUNVAN 1.
            if (logical < 0) continue;
            // moveSection takes visual positions, hence the conversion from the logical index.
            // Columns already placed fill the positions below `place`, so later moves do not
            // disturb them.
            header->moveSection(header->visualIndex(logical), place++);
            listed.insert(logical);
        }
        // Hiding goes by logical index, which the moves above do not alter.
        for (int i = 0; i < header->count(); ++i) grid->setColumnHidden(i, !listed.contains(i));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Shows the list's current record in the header and its lines below. While a record is being
// edited it does nothing, so a moving list cannot overwrite typed values. With an empty list the
// boxes are filled from a default record.
void Tfrm_gumrukcu::rowChanged()
{
    if (!isRecordLocked()) return;
    RecordValues r;
    if (hasRecord()) {
        r = CustomsBook::records().fromDataset(dataset());
        r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    }
    m_boxes.fill(r);
    openLines();
}

// Reads the lines of the shown declaration again and refreshes the entry row. If opening fails the
// error is reported and the flow goes on, because showLine copes with a closed or empty dataset.
void Tfrm_gumrukcu::openLines()
{
    runReportingErrors(messages(), [&] { book().lines(shownKey()).openIn(*m_lines); });
    for (const columns::TableColumn& c : CustomsBook::lineRecords().columns())
        m_lineGrid->setCaption(c.name, c.caption);
    // KDVTUTARI and TOPLAMTUTAR appear in the grid only; the entry row has no boxes for them.
    m_lineGrid->setVisibleColumns({QStringLiteral("ISLEMTARIHI"), QStringLiteral("MASRAFTURU"),
                                   QStringLiteral("FATURANO"), QStringLiteral("MASRAFTUTARI"),
                                   QStringLiteral("KDVORANI"), QStringLiteral("KDVTUTARI"),
                                   QStringLiteral("TOPLAMTUTAR"), QStringLiteral("PARABIRIMI"), QStringLiteral("SONUC"),
                                   QStringLiteral("YAPAN")});
    showLine();
}

// Loads the current line into the entry row. m_lineKey must change together with the boxes:
// saving, deleting and copying act on that key, and 0 stands for a line not yet stored.
void Tfrm_gumrukcu::showLine()
{
    RecordValues r;
    if (m_lines->isOpen() && !m_lines->isEmpty()) {
        r = CustomsBook::lineRecords().fromDataset(*m_lines);
        r.key = m_lines->value(QStringLiteral("KAYITNO")).toLongLong();
    }
    m_lineKey = r.key;
    m_lineBoxes.fill(r);
}

// Recomputes the three sums from the stored lines, so it has to run after a line was saved or
// removed. The header is read from the boxes first, which keeps the user's unsaved entries when it
// is filled back.
void Tfrm_gumrukcu::showTotals()
{
    // The header shows its lines' sums as they stand; the save stores them.
    std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return;
    const QVariant day = r->values.value(QStringLiteral("KAYITTARIHI"));
    // The day may arrive as a date or as a date with time; both are reduced to a plain date. A
    // blank value gives an invalid date.
    const CustomsTotals t =
        book().totals(r->key, day.typeId() == QMetaType::QDate ? day.toDate() : day.toDateTime().date());
    // A foreign line without its day's rate leaves the shown sums as they stand; the save refuses it.
    if (!t.missing.isEmpty()) return;
    r->set(QStringLiteral("TOPLAMTUTAR"), t.net);
    r->set(QStringLiteral("KDVTUTARI"), t.vat);
    r->set(QStringLiteral("GENELTOPLAM"), t.total);
    m_boxes.fill(*r);
}

// Takes the key before anything is saved, so that lines can be stored under it while the header is
// still being typed. m_newKey remembers it for afterCancel. If the book fails, the boxes keep what
// they showed.
RecordOutcome Tfrm_gumrukcu::newRecord()
{
    RecordValues r;
    if (!runReportingErrors(messages(), [&] {
            const CustomsBook b = book();
            r = b.newRecord(b.nextKey());
        }))
        return RecordOutcome::nothing();
    m_newKey = r.key;
    m_boxes.fill(r);
    openLines();
    // The picker is queued to run after this method has returned, since btn_carisecClick refuses a
    // locked record. By then the entry may have been given up, hence the second look at
    // isNewRecord.
    if (accountOnNew)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isNewRecord()) btn_carisecClick();
            },
            Qt::QueuedConnection);
    return RecordOutcome::ok();
}

// Unreadable boxes and reported errors end as "nothing", while a ledger posting error becomes a
// refusal carrying its message.
RecordOutcome Tfrm_gumrukcu::saveRecord(bool isNew)
{
    const std::optional<RecordValues> header = m_boxes.read(messages());
    if (!header) return RecordOutcome::nothing();
    RecordOutcome outcome;
    try {
        if (!runReportingErrors(messages(), [&] { outcome = book().save(*header, isNew); }))
            return RecordOutcome::nothing();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    }
    // Once saved, the key must be forgotten, or a later cancel would abandon the stored
    // declaration. After a failed save it stays, so that cancelling still clears the lines.
    if (outcome.done()) m_newKey = 0;
    return outcome;
}

// The key comes from the list's current row, not from the boxes.
RecordOutcome Tfrm_gumrukcu::removeRecord()
{
    return book().remove(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
}

bool Tfrm_gumrukcu::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

QWidget* Tfrm_gumrukcu::fieldControl(const QString& field)
{
    return m_boxes.box(field);
}

// Reopening at the saved key makes a new declaration appear in the list and become the current
// row.
void Tfrm_gumrukcu::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_gumrukcu::afterRemove(const RecordOutcome&)
{
    openList();
}

// Only a new declaration has m_newKey set; lines saved while changing an existing one are not
// undone here. The closing rowChanged has an effect only if the record is locked again by then.
void Tfrm_gumrukcu::afterCancel()
{
    // A declaration given up takes its lines with it.
    if (m_newKey > 0) runReportingErrors(messages(), [&] { book().abandon(m_newKey); });
    m_newKey = 0;
    rowChanged();
}

// A function set in pickAccount takes the place of the account picker. Either way the card's row
// travels along, because the caller takes the address and tax fields from it.
std::optional<PickedParty> Tfrm_gumrukcu::chooseAccount(const QString& caption)
{
    if (pickAccount) return pickAccount(caption);
    accounts::AccountPickRequest request;
    request.caption = caption;
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    if (!card) return std::nullopt;
    return PickedParty{card->carikod, card->firmaAdi, card->row};
}

bool Tfrm_gumrukcu::btn_carisecClick()
{
    if (isRecordLocked()) {
        messages().warning(kLockedPick);
        return false;
    }
    // The customer's row stays as it is until the declaration is saved.
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("M Ü Ş T E R İ"));
    if (!p) return false;
    std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return false;
    // Each part is trimmed by itself and the joining spaces are always added: "Liman Cad. 5",
    // "Konak", "İzmir" give "Liman Cad. 5 Konak İzmir", and an empty ILCE leaves two spaces before
    // the IL.
    const auto card = [&](const char* c) { return p->card.text(QString::fromLatin1(c)).trimmed(); };
    r->set(QStringLiteral("CARIKOD"), p->code);
    r->set(QStringLiteral("CARIUNVAN"), p->title);
    r->set(QStringLiteral("CARIADRES"),
           card("ADRES") + QLatin1Char(' ') + card("ILCE") + QLatin1Char(' ') + card("IL"));
    r->set(QStringLiteral("VDAIRESI"), card("V_DAIRESI"));
    r->set(QStringLiteral("VNO"), card("V_NO"));
    m_boxes.fill(*r);
    return true;
}

// Replaces one header value with an earlier one from the same column. Only the box changes;
// storing it is left to the record save.
bool Tfrm_gumrukcu::pickEarlierValue(const QString& column)
{
    // On a locked declaration the choice is dropped.
    if (isRecordLocked() || !CustomsBook::records().column(column)) return false;
    const std::optional<QString> value =
        pickValue ? pickValue(column)
                  : shell::pickDistinctValue(m_session, messages(), this, QStringLiteral("GUMRUKBEYYANAME"), column);
    if (!value) return false;
    std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return false;
    r->set(column, *value);
    m_boxes.fill(*r);
    return true;
}

// Refused during editing, because moving the list would leave the boxes on another record. A
// declaration that the open list does not hold is looked for once more after reopening it, and the
// result tells whether it is really shown.
bool Tfrm_gumrukcu::btn_araClick()
{
    if (!isRecordLocked()) return false;
    const auto row = pickDeclaration(m_session, messages(), this);
    if (!row) return false;
    const qint64 key = row->integer(QStringLiteral("KAYITNO"));
    if (dataset().locate(QStringLiteral("KAYITNO"), QVariant(key))) return true;
    openList(key);
    return shownKey() == key;
}

// Clears the key and fills the row with starting values derived from the header. Nothing is stored
// until the line is saved.
bool Tfrm_gumrukcu::btn_satiryeniClick()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> header = m_boxes.read(messages());
    if (!header) return false;
    m_lineKey = 0;
    m_lineBoxes.fill(book().newLine(*header));
    if (QWidget* kind = m_lineBoxes.box(QStringLiteral("MASRAFTURU"))) kind->setFocus();
    return true;
}

// Stores the entry row as a new or an existing line, depending on m_lineKey. The header goes along
// as it stands in the boxes, since it may not be saved yet.
bool Tfrm_gumrukcu::btn_satirkaydetClick()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> header = m_boxes.read(messages());
    std::optional<RecordValues> line = m_lineBoxes.read(messages());
    if (!header || !line) return false;
    line->key = m_lineKey;
    // An existing line skips this step, so a box the user emptied stays empty instead of getting a
    // starting value back.
    if (line->key == 0) {
        // A line typed over an empty entry row takes the new line's values for what it left empty.
        const RecordValues fresh = book().newLine(*header);
        for (auto it = fresh.values.cbegin(); it != fresh.values.cend(); ++it)
            if (!line->has(it.key()) || line->isBlank(it.key())) line->set(it.key(), it.value());
    }
    qint64 key = 0;
    try {
        if (!runReportingErrors(messages(), [&] { key = book().saveLine(*line, *header); })) return false;
    } catch (const accounts::LedgerPostingError& e) {
        messages().error(e.message());
        return false;
    }
    openLines();
    // Reopening loses the position, so the saved line is sought by the key the book returned,
    // which for a new line is known only now.
    m_lines->locate(QStringLiteral("KAYITNO"), QVariant(key));
    showLine();
    showTotals();
    return true;
}

// A key of 0 means the row holds no stored line, so there is nothing to delete. Afterwards the
// entry row shows whichever line is current, and the sums follow.
bool Tfrm_gumrukcu::btn_satirsilClick()
{
    if (isRecordLocked() || m_lineKey == 0) return false;
    try {
        if (!runReportingErrors(messages(), [&] { book().removeLine(m_lineKey, shownKey()); })) return false;
    } catch (const accounts::LedgerPostingError& e) {
        messages().error(e.message());
        return false;
    }
    openLines();
    showTotals();
    return true;
}

// Alters the line and saves it in one step. The changed values must be put back into the boxes
// first, because btn_satirkaydetClick reads them from there; if that save fails they remain on
// screen.
bool Tfrm_gumrukcu::KdvDus1Click()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> line = m_lineBoxes.read(messages());
    if (!line) return false;
    line->key = m_lineKey;
    CustomsBook::deductVat(*line);
    m_lineBoxes.fill(*line);
    return btn_satirkaydetClick();
}

// Copies the line as it stands in the boxes, including changes not yet saved. Only a stored line
// can be copied.
bool Tfrm_gumrukcu::Kopyala1Click()
{
    if (isRecordLocked()) {
        messages().warning(kChangeFirst);
        return false;
    }
    if (m_lineKey == 0) return false;
    std::optional<RecordValues> line = m_lineBoxes.read(messages());
    if (!line) return false;
    // With the key at 0 the following save adds a line; otherwise it would write over the
    // original.
    m_lineKey = 0;
    line->key = 0;
    m_lineBoxes.fill(*line);
    return btn_satirkaydetClick();
}

// Printing waits until editing is over, as the receipt is built from the key and not from the
// boxes.
bool Tfrm_gumrukcu::btn_yazdirClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    const qint64 key = shownKey();
    return shell::showPrint<CargoPrint>(
        messages(), [this](CargoPrint& print) { outputs().preview(print); },
        [&] {
            auto print = CargoPrints(m_session.db, m_session.ctx).receipt(key);
            lbl_tutaryazisi->setText(print->words);
            return print;
        });
}

// Prints the declaration with the layout at the given index. An index outside the list returns
// false: with two layouts, 0 and 1 pass while -1 and 2 do not.
bool Tfrm_gumrukcu::printDeclaration(int form)
{
    if (!isRecordLocked() || !hasRecord() || form < 0 || form >= CargoPrints::kDeclarationLayouts.size()) return false;
    const qint64 key = shownKey();
    const QString layout = CargoPrints::kDeclarationLayouts.at(form);
    return shell::showPrint<CargoPrint>(
        messages(), [this](CargoPrint& print) { outputs().preview(print); },
        [&] { return CargoPrints(m_session.db, m_session.ctx).declaration(key, layout); });
}

}  // namespace nor::transport
