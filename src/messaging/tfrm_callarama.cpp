/*
 * Records phone calls: a new call takes its start from the clock, a save hands it the end, and the
 * grid lists what CallLog returns. Rows travel from the dataset through rowChanged and showRow
 * into m_row and the editors, and a save reads the editors back together with m_row. The panel's
 * lock steers this: while it is locked the panel follows the grid, and while it is open the grid
 * neither refills the panel nor accepts a cell change. m_listed keeps the statement behind the
 * grid, so that openList can repeat it after a save, a removal or a cell change.
 */
#include "tfrm_callarama.h"

#include "calllist.h"
#include "database.h"
#include "dataset.h"
#include "exporttable.h"
#include "gridcelleditor.h"
#include "messages.h"
#include "query.h"
#include "reportoutputs.h"
#include "tfrm_calllist_ara.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::messaging {

using columns::RecordValues;
using shell::RecordOutcome;

// Static, because the constructor passes the result to RecordWindow before this class's own
// members exist.
shell::ModuleWindowDefinition Tfrm_callarama::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("callarama");
    d.windowKey = QStringLiteral("callarama");
    d.caption = QStringLiteral("CALL ARAMA");
    return d;
}

// Lays out the editors, then wires the grid and the pick buttons. The list is not opened here but
// in loadData, which looks at m_entry: 0 or less means that the window belongs to no call-list
// entry.
Tfrm_callarama::Tfrm_callarama(shell::Session& session, Messages& messages, qint64 entry, QString customer,
                               QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_entry(entry),
      m_customer(std::move(customer)),
      m_editors(CallLog::records()),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_callarama"));
    Yeni1->setText(QStringLiteral("   Yeni  (Başla)  "));
    Kaydet1->setText(QStringLiteral(" Kaydet (Bitir)     "));
    Sil1->setText(QStringLiteral(" Sil  "));
    ptal1->setText(QStringLiteral("   İptal   "));

    auto* layout = new QHBoxLayout(panel);
    auto* left = new QFormLayout;
    auto* middle = new QFormLayout;
    auto* right = new QFormLayout;
    layout->addLayout(left, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(right, 1);
    ColumnEditors& e = m_editors;
    auto* customerRow = new QHBoxLayout;
    // With no form layout given, the editor gets no row of its own; it is placed by hand beside
    // its two pick buttons. The caller's code and name below are built the same way.
    QLineEdit* customerName = e.line(panel, nullptr, "MUSTERIADI", {});
    btn_carikod = pickButton(panel, "btn_carikod", QStringLiteral("C"), QStringLiteral("Carı Kart Arama"));
    BitBtn1 = pickButton(panel, "BitBtn1", QStringLiteral("L"), QStringLiteral("Listeden Arama"));
    customerRow->addWidget(customerName, 1);
    customerRow->addWidget(btn_carikod);
    customerRow->addWidget(BitBtn1);
    left->addRow(QStringLiteral("Müşteri Adı"), customerRow);
    e.line(panel, left, "MUSTERIKAYITNO", QStringLiteral("Müşteri No"))->setReadOnly(true);
    e.line(panel, left, "ARANANTEL", QStringLiteral("Aranan Telefon"));
    e.memo(panel, left, "ACIKLAMA1", QStringLiteral("Acıklama 1"));
    e.memo(panel, left, "ACIKLAMA2", QStringLiteral("Acıklama 2"));
    e.line(panel, middle, "ARAMABASTARIHI", QStringLiteral("Arama Tarihi"));
    e.time(panel, middle, "ARAMABASSAATI", QStringLiteral("Başlama Saatı"));
    e.time(panel, middle, "ARAMABITSAATI", QStringLiteral("BitişSaatı"));
    lbl_uzunluk = new QLabel(panel);
    lbl_uzunluk->setObjectName(QStringLiteral("lbl_uzunluk"));
    middle->addRow(QStringLiteral("Arama Süresi"), lbl_uzunluk);
    e.combo(panel, middle, "ARAMASONUCU", QStringLiteral("Arama Sonusu"), CallLog::outcomes());
    e.combo(panel, middle, "SONUC", QStringLiteral("Sonuc"), CallLog::results());
    e.line(panel, middle, "SATILANURUN", QStringLiteral("Satılan Ürün"));
    auto* callerRow = new QHBoxLayout;
    QLineEdit* callerCode = e.line(panel, nullptr, "ARAYANKODU", {});
    callerCode->setMaximumWidth(80);
    QLineEdit* callerName = e.line(panel, nullptr, "ARAYANADI", {});
    BTN_DOKTORBUL =
        pickButton(panel, "BTN_DOKTORBUL", QStringLiteral("..."), QStringLiteral("İşi Yapacak Personel Arama"));
    callerRow->addWidget(callerCode);
    callerRow->addWidget(callerName, 1);
    callerRow->addWidget(BTN_DOKTORBUL);
    right->addRow(QStringLiteral("Arayan Kodu - Adı"), callerRow);
    e.line(panel, right, "SONRAKIARAMATARIHI", QStringLiteral("Sonraki Arama T."));
    e.line(panel, right, "SONRAKIARAMANOTU", QStringLiteral("Notu"));
    e.line(panel, right, "CALLLISTTURU", QStringLiteral("Liste Türü"));
    e.line(panel, right, "ARAMAGRUBU", QStringLiteral("Arama Grubu"));
    e.line(panel, right, "OZELKOD1", QStringLiteral("Özel Kod"));

    lbl_sure = new QLabel(CallLog::kRunning, this);
    lbl_sure->setObjectName(QStringLiteral("lbl_sure"));
    QFont big = lbl_sure->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lbl_sure->setFont(big);
    lbl_sure->setStyleSheet(QStringLiteral("color: #b00020;"));
    lbl_sure->hide();
    // Relies on the base window having a vertical box layout that holds panel directly; the
    // running sign goes in just above the panel.
    auto* main = qobject_cast<QVBoxLayout*>(this->layout());
    main->insertWidget(main->indexOf(panel), lbl_sure);

    auto* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    QAction* excel = tools->addAction(QStringLiteral("Excele Aktar"));
    excel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(excel, &QAction::triggered, this, [this] {
        m_outputs->excelAktar([this] { return ExportTable::fromDataset(dataset(), grid->horizontalHeader()); },
                              windowTitle());
    });
    connect(tools->addAction(QStringLiteral("Tümünü Listele")), &QAction::triggered, this,
            [this] { TumunuListele1Click(); });
    connect(tools->addAction(QStringLiteral("Aciklama-Not Listesi")), &QAction::triggered, this,
            [this] { AciklamaNotListesi1Click(); });
    captionGrid(grid, CallLog::records());
    // The grid's cells are typed in place, each change written at once.
    m_cells = new GridCellEditor(
        grid, CallLog::cellColumns(),
        [this](int row, const QString& field, const QString& text) { return changeCell(row, field, text); });
    grid->horizontalHeader()->setSectionsClickable(true);
    // sectionClicked reports the logical section, so the index still names the right dataset field
    // after columns have been dragged to other places.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < dataset().fieldCount()) headerClick(dataset().fieldInfo(section).name);
    });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BTN_DOKTORBUL, &QPushButton::clicked, this, [this] { BTN_DOKTORBULClick(); });

    // Inside these lambdas this->messages() is needed: the constructor's parameter of the same
    // name hides the member function and is not captured.
    pickAccount = [this](const QString& caption, bool staffOnly) {
        return pickAccountValues(m_session, this->messages(), this, caption, staffOnly,
                                 {"CARIKOD", "FIRMA_ADI", "CEP_TEL"});
    };
    pickEntry = [this] {
        return pickCallListEntry(m_session, this->messages(), this,
                                 QStringLiteral("LİSTEDEN ARAMA YAPILACAK MÜŞTERİ BUL"));
    };
    resize(1000, 640);
}

Tfrm_callarama::~Tfrm_callarama() = default;

CallLog Tfrm_callarama::book() const
{
    return CallLog(m_session.db, m_session.ctx);
}

bool Tfrm_callarama::callRunning() const
{
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // window as a whole is not on screen.
    return !lbl_sure->isHidden();
}

void Tfrm_callarama::loadData()
{
    // From the menu the grid starts empty; from an entry it shows the entry's calls.
    openList(book().forEntry(m_entry > 0 ? m_entry : -1));
}

// Opens a statement in the grid and, with a key above 0, moves to that call. The statement may be
// m_listed itself, as changeCell and afterSave pass it. The closing rowChanged stands outside the
// error-reporting block, so the panel is brought in line with the dataset even when the opening
// failed.
void Tfrm_callarama::openList(const columns::ListStatement& statement, qint64 key)
{
    m_listed = statement;
    runReportingErrors(messages(), [&] {
        statement.openIn(dataset());
        dataset().fetchAll();
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
    });
    rowChanged();
}

void Tfrm_callarama::rowChanged()
{
    // An open panel holds typed values that a change of the grid's row must not overwrite.
    if (!isRecordLocked()) return;
    RecordValues r = hasRecord() ? CallLog::records().fromDataset(dataset()) : RecordValues{};
    // The key is set apart from the column values; changes and removals find the stored call by
    // it. With no row the record stays empty, which clears the editors.
    if (hasRecord()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    showRow(r);
}

void Tfrm_callarama::showRow(const RecordValues& row)
{
    m_row = row;
    m_editors.fill(row);
    const QVariant length = row.values.value(QStringLiteral("ARAMASURESI"));
    // The length is stored as a fraction of a day: 0.0125 * 24 * 60 gives 18, shown as "18 dk".
    // Parts of a minute are rounded, and a null length leaves the label empty.
    lbl_uzunluk->setText(
        length.isNull() ? QString() : QString::number(qRound(length.toDouble() * 24 * 60)) + QStringLiteral(" dk"));
}

bool Tfrm_callarama::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_callarama::mayRun(Command)
{
    // The call log keeps no rights of its own; its openers check theirs.
    return true;
}

bool Tfrm_callarama::changeCell(int row, const QString& field, const QString& text)
{
    // Not while a call is being recorded or changed in the panel.
    if (!isRecordLocked() || row < 0 || row >= dataset().rowCount()) return false;
    // The key comes from the row that was typed in, which need not be the dataset's current one.
    const qint64 key = dataset().value(row, dataset().fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().changeCell(key, field, text); })) return false;
    if (!outcome.done()) {
        if (!outcome.message.isEmpty()) messages().warning(outcome.message);
        return false;
    }
    // Reopening the same statement shows what was really stored and returns to the changed call.
    openList(m_listed, key);
    return true;
}

// Makes sure the panel is open for typing. A call already being entered or changed passes straight
// through; otherwise the result of the change command decides, and the pick buttons give up when
// it is false.
bool Tfrm_callarama::editCurrent()
{
    if (!isRecordLocked()) return true;
    return btn_degistirClick();
}

RecordOutcome Tfrm_callarama::newRecord()
{
    // showRow also puts the start values in m_row, from which saveRecord later takes the exact
    // start. Nothing is written to the database at this point.
    showRow(book().start(m_entry, m_customer, now()));
    lbl_sure->show();
    return RecordOutcome::ok();
}

bool Tfrm_callarama::btn_kaydetClick()
{
    // Nothing to end while browsing.
    if (isRecordLocked()) return false;
    return RecordWindow::btn_kaydetClick();
}

// Reads the panel, closes the call with the clock's time and stores it. When the editors cannot be
// read, the outcome is "nothing" and no store is tried.
RecordOutcome Tfrm_callarama::saveRecord(bool isNew)
{
    std::optional<RecordValues> typed = m_editors.read(m_row, messages());
    if (!typed) return RecordOutcome::nothing();
    RecordValues& call = *typed;
    // The start as the row holds it (the editors show only its time of day).
    call.set(QStringLiteral("ARAMABASSAATI"), m_row.values.value(QStringLiteral("ARAMABASSAATI")));
    // Key 0 marks the call as not yet stored, whatever key was left in the record.
    if (isNew) call.key = 0;
    CallLog::finish(call, now());
    return book().save(call);
}

RecordOutcome Tfrm_callarama::removeRecord()
{
    return book().remove(m_row.key);
}

void Tfrm_callarama::afterSave(const RecordOutcome& outcome)
{
    lbl_sure->hide();
    // A call made from the menu belongs to no entry yet: it shows among all of the company's.
    if (m_entry <= 0 && !m_listAll) {
        // Done once: with m_listAll set, later saves keep m_listed as it is, including an order
        // chosen by a click on a column title.
        m_listAll = true;
        m_listed = book().all();
    }
    openList(m_listed, outcome.key);
}

void Tfrm_callarama::afterRemove(const RecordOutcome&)
{
    lbl_sure->hide();
    openList(m_listed);
}

void Tfrm_callarama::afterCancel()
{
    lbl_sure->hide();
    // rowChanged skips an open panel, so this refill counts on the lock being back when
    // afterCancel runs.
    rowChanged();
}

void Tfrm_callarama::TumunuListele1Click()
{
    if (!isRecordLocked()) return;
    m_listAll = true;
    openList(book().all());
}

// Swaps the list for all of the company's calls, asked from CallLog by the clicked field; calls of
// a single entry are no longer what the grid shows.
void Tfrm_callarama::headerClick(const QString& field)
{
    if (!isRecordLocked()) return;
    m_listAll = true;
    openList(book().all(field));
}

bool Tfrm_callarama::AciklamaNotListesi1Click()
{
    if (!hasRecord()) return false;
    return m_outputs->printLayout(QStringLiteral("callarama1.frf"), dataset());
}

void Tfrm_callarama::btn_carikodClick()
{
    if (!pickAccount) return;
    const auto card = pickAccount(QStringLiteral("CARİDEN ARAMA YAPILACAK MÜŞTERİ BUL"), false);
    // The panel is opened only after a card was chosen, so a cancelled pick leaves the call locked
    // and unchanged. The editors are read after that, which keeps what was already typed in the
    // other fields.
    if (!card || !editCurrent()) return;
    std::optional<RecordValues> typed = m_editors.read(m_row, messages());
    if (!typed) return;
    RecordValues& r = *typed;
    CallLog::takeAccount(r, card->value(QStringLiteral("CARIKOD")), card->value(QStringLiteral("FIRMA_ADI")),
                         card->value(QStringLiteral("CEP_TEL")));
    // The record keeps the key of the call being edited, so that a later save still meets the same
    // stored call.
    r.key = m_row.key;
    showRow(r);
}

void Tfrm_callarama::BitBtn1Click()
{
    if (!pickEntry) return;
    const std::optional<qint64> key = pickEntry();
    if (!key || !editCurrent()) return;
    RecordValues entry;
    // The picker returns just a number, so the entry's columns are read here, limited to the
    // active company. A failed query and a number that finds no row both leave the record empty,
    // and the next test stops there.
    runReportingErrors(messages(), [&] {
        Query q(m_session.db, m_session.db.defaultTransaction());
        q.prepare(QStringLiteral("select * from CALLLIST where KAYITNO = :key and SIRKETKODU = :company"));
        q.bind(QStringLiteral("key"), *key);
        q.bind(QStringLiteral("company"), m_session.ctx.aktifsirketkodu);
        q.execute();
        if (q.next()) entry = CallList::records().fromQuery(q);
    });
    if (entry.values.isEmpty()) return;
    entry.key = *key;
    std::optional<RecordValues> typed = m_editors.read(m_row, messages());
    if (!typed) return;
    RecordValues& r = *typed;
    CallLog::takeEntry(r, entry);
    r.key = m_row.key;
    showRow(r);
}

void Tfrm_callarama::BTN_DOKTORBULClick()
{
    if (!pickAccount) return;
    const auto staff = pickAccount(QStringLiteral("PERSONEL ARAMA"), true);
    if (!staff || !editCurrent()) return;
    std::optional<RecordValues> typed = m_editors.read(m_row, messages());
    if (!typed) return;
    RecordValues& r = *typed;
    // Code and name are set together, since they describe one person; the remaining fields keep
    // their typed values.
    r.set(QStringLiteral("ARAYANKODU"), staff->value(QStringLiteral("CARIKOD")));
    r.set(QStringLiteral("ARAYANADI"), staff->value(QStringLiteral("FIRMA_ADI")));
    r.key = m_row.key;
    showRow(r);
}

}  // namespace nor::messaging
