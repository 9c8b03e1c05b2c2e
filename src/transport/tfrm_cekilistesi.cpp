/*
 * Edits the packing lines of one road transport job, with the saved lines in a list and the
 * current one in boxes above it. The caller sets the job's number and key first; loadData then
 * opens the lines, and a row change copies the row into the boxes and its KAYITNO into m_lineKey.
 * That key steers saving: 0 means a new line, another value the saved line to update or delete.
 * The pickers change just the boxes, while saving, deleting, recomputing and bulk transfer write
 * to the database and reopen the list.
 */
#include "tfrm_cekilistesi.h"

#include "accountpicker.h"
#include "cargoprints.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "intljobbook.h"
#include "invoicepicker.h"
#include "messages.h"
#include "pickerquery.h"
#include "roadpackinglist.h"
#include "stockmovementpicker.h"
#include "tfrm_nakliye.h"
#include "windowcommand.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;

namespace {

/// The list's own headings where it names them; the others in words.
const QList<std::pair<const char*, const char*>> kHeadings = {
    {"CARIKOD", "C.KOD"},        {"CARIUNVAN", "C.UNVAN"},     {"ISRALIYENO", "IRSALIYE NO"},
    {"NERDENALINDI", "NERDEN"},  {"NEREYEVERILCEK", "NEREYE"}, {"MALINCINSI", "MALIN CINSI"},
    {"KOLIICIADET", "K.I.ADET"}, {"TOPLAMKOLI", "T.KOLI"},     {"NETKG", "NET KG"},
    {"TOPLAMKG", "T.KG"},        {"KOLINO", "KOLI NO"},        {"KAYITTARIHI", "K.TARIHI"}};

}  // namespace

shell::ModuleWindowDefinition Tfrm_cekilistesi::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = IntlJobBook::kModule;
    d.windowKey = QStringLiteral("cekilistesi");
    d.caption = QStringLiteral("Çeki Listesi");
    d.showsGrid = false;
    return d;
}

// Builds the top row, the boxes, the list and the pop-up and inserts them as one body into the
// base window's layout. The job's keys are set after construction, so no lines are opened here;
// loadData does that.
Tfrm_cekilistesi::Tfrm_cekilistesi(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_boxes(PackingLines::records()),
      m_lines(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(kWindowClass);
    resize(1240, 820);
    // A line can be typed at any time and is written by KaydetClick, without a lock to open first,
    // so the base's panel, lock label and these four commands are hidden.
    panel->hide();
    lbl_kilit->hide();
    for (QAction* a : {ptal1, Degistir1, Arama1, Notlar1}) a->setVisible(false);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);
    // The lambda captures by reference and may be used only inside the constructor; the click
    // handler holds its own copy of run, so it outlives it. The bool the commands return is for
    // callers in code and is dropped on a click.
    const auto button = [&](QPushButton*& b, QWidget* parent, const char* name, const QString& text,
                            const QString& hint, std::function<bool()> run) {
        b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        return b;
    };

    // The job, the document a bulk transfer takes, and the commands.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("POZISYON NO"), body));
    edt_pozisyonno = new QLineEdit(body);
    edt_pozisyonno->setObjectName(QStringLiteral("edt_pozisyonno"));
    edt_pozisyonno->setReadOnly(true);
    top->addWidget(edt_pozisyonno);
    top->addWidget(new QLabel(QStringLiteral("Evrak No:"), body));
    edt_evrakno = new QLineEdit(body);
    edt_evrakno->setObjectName(QStringLiteral("edt_evrakno"));
    edt_evrakno->setReadOnly(true);
    edt_evrakno->setToolTip(QStringLiteral("Çift tıklayınca numara yazılabilir"));
    edt_evrakno->installEventFilter(this);
    top->addWidget(edt_evrakno);
    edt_carikod = new QLineEdit(body);
    edt_carikod->setObjectName(QStringLiteral("edt_carikod"));
    edt_carikod->setReadOnly(true);
    top->addWidget(edt_carikod);
    top->addWidget(button(btn_faturaara, body, "btn_faturaara", QStringLiteral("..."), QStringLiteral("Fatura ara"),
                          [this] { return btn_faturaaraClick(); }));
    btn_faturaara->setMaximumWidth(32);
    top->addWidget(button(btn_topluaktar, body, "btn_topluaktar", QStringLiteral("Toplu Aktar"),
                          QStringLiteral("Evrak Noya göre Toplu Aktar"), [this] { return btn_topluaktarClick(); }));
    top->addStretch();
    top->addWidget(
        button(btn_duzenle, body, "btn_duzenle", QStringLiteral("Düzenle"), {}, [this] { return btn_duzenleClick(); }));
    top->addWidget(button(btn_cekilistesi, body, "btn_cekilistesi", QStringLiteral("Çeki Listesi"), {},
                          [this] { return printList(0); }));
    top->addWidget(button(btn_zimmetformu, body, "btn_zimmetformu", QStringLiteral("Zimmet Formu"), {},
                          [this] { return printList(1); }));
    column->addLayout(top);

    // The line on screen.
    auto* entry = new QWidget(body);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<QList<const char*>> groups = {{"CARIKOD", "CARIUNVAN", "ISRALIYENO", "NERDENALINDI", "NEREYEVERILCEK"},
                                              {"MALINCINSI", "KOLINO", "MIKTAR", "KOLIICIADET", "TOPLAMKOLI"},
                                              {"NETKG", "KAPAGIRLIGI", "UZUNLUK", "GENISLIK", "YUKSEKLIK"}};
    // Each name in groups has to be a column of PackingLines::records(), because its caption is
    // read straight through the pointer that column() returns.
    for (const QList<const char*>& g : groups) {
        auto* part = new QWidget(entry);
        auto* f = new QFormLayout(part);
        f->setVerticalSpacing(3);
        for (const char* name : g) {
            const QString c = QString::fromLatin1(name);
            QWidget* editor = m_boxes.add(part, c, {}, false);
            QWidget* field = editor;
            if (c == QLatin1String("CARIUNVAN") || c == QLatin1String("MALINCINSI")) {
                auto* line = new QWidget(part);
                auto* h = new QHBoxLayout(line);
                h->setContentsMargins(0, 0, 0, 0);
                editor->setParent(line);
                h->addWidget(editor, 1);
                QPushButton* b = nullptr;
                if (c == QLatin1String("CARIUNVAN"))
                    h->addWidget(button(btn_gonderen, line, "btn_gonderen", QStringLiteral("..."),
                                        QStringLiteral("Gönderen Arama"), [this] { return CariBulClick(); }));
                else
                    h->addWidget(button(btn_stoktansec, line, "btn_stoktansec", QStringLiteral("Stoktan Seç"), {},
                                        [this] { return StoktanBulClick(); }));
                b = c == QLatin1String("CARIUNVAN") ? btn_gonderen : nullptr;
                if (b) b->setMaximumWidth(32);
                field = line;
            }
            f->addRow(new QLabel(PackingLines::records().column(c)->caption, part), field);
        }
        row->addWidget(part);
    }
    // The account is taken from the picker, which sets code and title together; typing in one of
    // them could make the pair disagree.
    for (const char* c : {"CARIKOD", "CARIUNVAN"})
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(c)))) e->setReadOnly(true);
    column->addWidget(entry);

    m_grid = new DataGrid(body);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    // Here the constructor's parameter hides the inherited messages() method, hence the call
    // through this.
    m_grid->setMessages(&this->messages());
    m_grid->setDataset(m_lines.get());
    column->addWidget(m_grid, 1);
    // Moving to another row refills the boxes, so text typed but not saved is replaced by the
    // values of the new row.
    connect(m_lines.get(), &Dataset::currentRowChanged, this, [this] { showLine(); });

    // The list's pop-up; "Yeni", "Kaydet" and "Sil" keep the window's keys.
    pm_satir = new QMenu(this);
    pm_satir->setObjectName(QStringLiteral("pm_satir"));
    shell::addWindowCommand(this, pm_satir, QStringLiteral("Yeni"), QKeySequence(), [this] { YeniClick(); });
    shell::addWindowCommand(this, pm_satir, QStringLiteral("Kaydet"), QKeySequence(), [this] { KaydetClick(); });
    shell::addWindowCommand(this, pm_satir, QStringLiteral("Sil"), QKeySequence(), [this] { SilClick(); });
    shell::addWindowCommand(this, pm_satir, QStringLiteral("Cari Bul"), QKeySequence(Qt::Key_F9),
                            [this] { CariBulClick(); });
    shell::addWindowCommand(this, pm_satir, QStringLiteral("Stoktan Bul"), QKeySequence(Qt::Key_F10),
                            [this] { StoktanBulClick(); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_satir->popup(m_grid->mapToGlobal(at)); });
    takeCommand(Yeni1, [this] { YeniClick(); });
    takeCommand(Kaydet1, [this] { KaydetClick(); });
    takeCommand(Sil1, [this] { SilClick(); });

    auto* main = qobject_cast<QBoxLayout*>(layout());
    main->insertWidget(bodyPosition(), body, 1);
}

Tfrm_cekilistesi::~Tfrm_cekilistesi()
{
    // The grid is a child widget and is deleted by the base destructor, after the member m_lines
    // is gone. Detaching it first keeps it from reaching a destroyed dataset.
    if (m_grid) m_grid->setDataset(nullptr);
}

// Made anew on each call from the current job key, so a key changed by the caller or by
// clearCallerInputs counts from the next call on.
RoadPackingList Tfrm_cekilistesi::list() const
{
    return RoadPackingList(m_session.db, m_session.ctx, cekilistesi_evrakkayitno);
}

void Tfrm_cekilistesi::loadData()
{
    edt_pozisyonno->setText(cekilistesi_pozisyonno);
    openLines();
}

// With the job key back at 0, the new, save, recompute and transfer commands return false until a
// caller sets a job again.
void Tfrm_cekilistesi::clearCallerInputs()
{
    cekilistesi_pozisyonno.clear();
    cekilistesi_evrakkayitno = 0;
}

bool Tfrm_cekilistesi::eventFilter(QObject* watched, QEvent* event)
{
    // The event still goes on to the base, so the double-click keeps its normal effect in the box.
    // The box then stays writable, also after a transfer has cleared it.
    if (watched == edt_evrakno && event->type() == QEvent::MouseButtonDblClick) edt_evrakno->setReadOnly(false);
    return ModuleWindow::eventFilter(watched, event);
}

// Opens the job's lines again and, for a key above 0, moves to that line; 0 leaves the position as
// the dataset opens it. The final showLine sets boxes and m_lineKey even if no row change was
// signalled, for example on an empty list.
void Tfrm_cekilistesi::openLines(qint64 key)
{
    runReportingErrors(messages(), [&] { list().list().openIn(*m_lines); });
    for (const columns::TableColumn& c : PackingLines::records().columns()) m_grid->setCaption(c.name, c.caption);
    // Has to follow the loop over the table's captions, as the later caption wins: CARIKOD ends up
    // as "C.KOD".
    for (const auto& [c, heading] : kHeadings) m_grid->setCaption(QString::fromLatin1(c), QString::fromUtf8(heading));
    m_grid->setVisibleColumns(RoadPackingList::kGridColumns);
    if (key > 0) m_lines->locate(QStringLiteral("KAYITNO"), QVariant(key));
    showLine();
}

// Without a row, the boxes are filled from an empty record and m_lineKey takes that record's key,
// so no earlier line can be saved over or deleted by mistake.
void Tfrm_cekilistesi::showLine()
{
    RecordValues r;
    if (m_lines->isOpen() && !m_lines->isEmpty()) {
        r = PackingLines::records().fromDataset(*m_lines);
        r.key = m_lines->value(QStringLiteral("KAYITNO")).toLongLong();
    }
    m_lineKey = r.key;
    m_boxes.fill(r);
}

// Reads the boxes, applies the change and fills them again, which keeps what the user has typed in
// the other fields. The key is put back from m_lineKey because the boxes do not supply it. Nothing
// is stored until KaydetClick; if the boxes cannot be read, they stay as they are.
void Tfrm_cekilistesi::change(const std::function<void(RecordValues&)>& apply)
{
    std::optional<RecordValues> line = m_boxes.read(messages());
    if (!line) return;
    line->key = m_lineKey;
    apply(*line);
    m_boxes.fill(*line);
}

bool Tfrm_cekilistesi::YeniClick()
{
    if (cekilistesi_evrakkayitno <= 0) return false;
    // Cleared so that the next KaydetClick adds a line instead of overwriting the one shown
    // before. The row in the list stays where it is.
    m_lineKey = 0;
    m_boxes.fill(list().newLine());
    if (QWidget* goods = m_boxes.box(QStringLiteral("MALINCINSI"))) goods->setFocus();
    return true;
}

// Stores the boxes under m_lineKey and reopens the list at the key that save returned, which for a
// new line is known only then. On unreadable boxes or a failed save it returns false and leaves
// the typed text in place.
bool Tfrm_cekilistesi::KaydetClick()
{
    if (cekilistesi_evrakkayitno <= 0) return false;
    std::optional<RecordValues> line = m_boxes.read(messages());
    if (!line) return false;
    line->key = m_lineKey;
    if (line->key == 0) {
        // A line typed over an empty form still belongs to the job.
        const RecordValues fresh = list().newLine();
        // Defaults fill only gaps: with MIKTAR typed as 5 and KOLINO blank, MIKTAR stays 5 and
        // KOLINO takes the value of newLine, if it has one. An existing line skips this, so a
        // field the user emptied stays empty.
        for (auto it = fresh.values.cbegin(); it != fresh.values.cend(); ++it)
            if (!line->has(it.key()) || line->isBlank(it.key())) line->set(it.key(), it.value());
        // Set without a test, so the line belongs to the open job whatever the boxes held.
        line->set(QStringLiteral("EVRAKKAYITNO"), QString::number(cekilistesi_evrakkayitno));
    }
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = list().lines().save(*line); })) return false;
    openLines(key);
    return true;
}

// Deletes the line shown without asking first; a new line has key 0 and is refused. The list is
// reopened without a key, since the deleted line could not be located.
bool Tfrm_cekilistesi::SilClick()
{
    if (m_lineKey == 0) return false;
    const qint64 key = m_lineKey;
    if (!runReportingErrors(messages(), [&] { list().lines().remove(key); })) return false;
    openLines();
    return true;
}

// The hook pickAccount, when set, replaces the program's picker; the free function needs its
// accounts:: prefix because the member has the same name. The chosen account goes into the boxes
// only and is stored with the next save.
bool Tfrm_cekilistesi::CariBulClick()
{
    std::optional<PickedParty> party;
    if (pickAccount) {
        party = pickAccount();
    } else {
        accounts::AccountPickRequest request;
        request.caption = QStringLiteral(" Müşteri Bilgisi");
        if (const auto card = accounts::pickAccount(m_session, messages(), this, request))
            party = PickedParty{card->carikod, card->firmaAdi, card->row};
    }
    if (!party) return false;
    change([&](RecordValues& r) { RoadPackingList::takeAccount(r, party->code, party->title); });
    return true;
}

bool Tfrm_cekilistesi::StoktanBulClick()
{
    std::optional<shell::PickedRow> movement;
    if (pickMovement) {
        movement = pickMovement();
    } else if (const auto m = stock::pickStockMovement(m_session, messages(), this)) {
        movement = m->row;
    }
    if (!movement) return false;
    change([&](RecordValues& r) { RoadPackingList::takeMovement(r, *movement); });
    return true;
}

// Recomputes the stored lines of the whole job, not the boxes: text typed but not saved is lost
// when the list is reopened. The line shown before is located again by its key.
bool Tfrm_cekilistesi::btn_duzenleClick()
{
    if (cekilistesi_evrakkayitno <= 0) return false;
    const qint64 key = m_lineKey;
    if (!runReportingErrors(messages(), [&] { list().lines().recomputeAll(cekilistesi_evrakkayitno); })) return false;
    openLines(key);
    return true;
}

bool Tfrm_cekilistesi::btn_faturaaraClick()
{
    std::optional<std::pair<QString, QString>> invoice;
    if (pickInvoice) {
        invoice = pickInvoice();
    } else if (const auto i = invoicing::pickInvoice(m_session, messages(), this)) {
        invoice = std::pair{i->row.text(QStringLiteral("FATURANO")), i->row.text(QStringLiteral("CARIKOD"))};
    }
    if (!invoice) return false;
    edt_evrakno->setText(invoice->first.trimmed());
    edt_carikod->setText(invoice->second.trimmed());
    return true;
}

// Needs a job and a document number; the account code is passed on as it is, and is empty if the
// number was typed without a picker choice. After a transfer without errors the two boxes are
// cleared, even if no line was made, but the result is true only for at least one line.
bool Tfrm_cekilistesi::btn_topluaktarClick()
{
    if (cekilistesi_evrakkayitno <= 0 || edt_evrakno->text().trimmed().isEmpty()) return false;
    int made = 0;
    if (!runReportingErrors(messages(),
                            [&] { made = list().transfer(edt_evrakno->text().trimmed(), edt_carikod->text()); }))
        return false;
    edt_evrakno->clear();
    edt_carikod->clear();
    openLines();
    return made > 0;
}

// The form is an index into kRoadLayouts, and one outside the list is refused. The print receives
// just the job's key and the layout, so a line still unsaved in the boxes is not on it.
bool Tfrm_cekilistesi::printList(int form)
{
    if (form < 0 || form >= CargoPrints::kRoadLayouts.size()) return false;
    const QString layout = CargoPrints::kRoadLayouts.at(form);
    return shell::showPrint<CargoPrint>(
        messages(), [this](CargoPrint& print) { outputs().preview(print); },
        [&] { return CargoPrints(m_session.db, m_session.ctx).roadPackingList(cekilistesi_evrakkayitno, layout); });
}

}  // namespace nor::transport
