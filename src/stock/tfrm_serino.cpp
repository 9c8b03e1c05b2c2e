/*
 * Lists and edits serial numbers through a grid and a single entry box. RecordWindow calls the
 * overrides: loadData picks the opening list, saveRecord and removeRecord hand the work to
 * SerialNumberService, and the after-steps bring the grid up to date. Every such service gets a
 * SerialContext put together at that moment from the login, the rights, the rules, the caller's
 * inputs and the manager code. Callers must therefore set the public fields before the window
 * loads, and nearly all lists pass through open(), which reports database errors.
 */
#include "tfrm_serino.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "recordframe.h"
#include "transaction.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::stock {

using shell::Right;

shell::ModuleWindowDefinition Tfrm_serino::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("serino");
    definition.windowKey = SerialRules::kWindowKey;
    definition.caption = QStringLiteral("Seri No");
    // The base is told to show no grid, because the constructor places its own cxGrid1.
    definition.showsGrid = false;
    return definition;
}

Tfrm_serino::Tfrm_serino(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session)
{
    setObjectName(QStringLiteral("frm_serino"));
    cxGrid1 = new DataGrid(this);
    cxGrid1->setMessages(&messages);
    cxGrid1->setMultiSelect(false);
    cxGrid1->setDataset(&dataset());
    for (const TableColumn& c : serialRecords().columns()) cxGrid1->setCaption(c.name, c.caption);
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    // The stretch of 1 lets the grid take the spare height, while the panel keeps its own.
    main->insertWidget(bodyPosition(), cxGrid1, 1);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("Seri No"), panel));
    edt_serino = new QLineEdit(panel);
    edt_serino->setObjectName(QStringLiteral("edt_serino"));
    edt_serino->setMaxLength(40);
    panelLayout->addWidget(edt_serino);
    connect(cxGrid1, &DataGrid::headerFieldClicked, this, [this](const QString& f) { headerClick(f); });
    takeCommands();
}

Tfrm_serino::~Tfrm_serino() = default;

// Renames and rearranges actions that the base has already created, so it can run only once the
// base constructor is done.
void Tfrm_serino::takeCommands()
{
    Arama1->setText(QStringLiteral("Serino Bul"));
    takeCommand(Arama1, [this] { SerinoBul1Click(); });
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    connect(tools->addAction(QStringLiteral("Bu Cairye Ait Tüm SeriNolar (Tüm Yıllar)")), &QAction::triggered, this,
            [this] { BuCariyeAit1Click(); });
    connect(tools->addAction(QStringLiteral("Bu Stoğa Ait Tüm  SeriNolar (Tüm  Yıllar)")), &QAction::triggered, this,
            [this] { BuStogaAit1Click(); });
    // The list to a workbook (Ctrl+E) and the export dialog, as this window names them.
    Diger1->removeAction(ExceleAktar1);
    ExceleAktar1->setText(QStringLiteral("Excel Aktar"));
    tools->addAction(ExceleAktar1);
    // Looked up by object name; when there is no such action, the entry is simply left out of the
    // menu.
    if (auto* give = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1"))) {
        Diger1->removeAction(give);
        give->setText(QStringLiteral("Raporunu Kendin Hazırla"));
        tools->addAction(give);
    }
    connect(tools->addAction(QStringLiteral("Yönetici Kodu")), &QAction::triggered, this,
            [this] { YoneticiKodu1Click(); });
}

// With the caller's state set, a code entered here also counts for others that share that state;
// with the window's own, it is gone when the window is destroyed. The caller's object is not owned
// and must outlive the window.
ManagerCodeState& Tfrm_serino::codes()
{
    return managerCodes ? *managerCodes : m_ownCodes;
}

// A snapshot: changes to inputs, rules or the manager code after this call do not reach a context
// already made. The choice of code state is repeated here because codes() is not const.
SerialContext Tfrm_serino::context() const
{
    SerialContext ctx;
    ctx.login = m_session.ctx;
    ctx.rights = rights();
    ctx.rules = m_rules;
    ctx.inputs = inputs;
    ctx.managerCodeEntered =
        (managerCodes ? *managerCodes : m_ownCodes).isUnlocked(StockManagerCodes::Code::SerialDeletion);
    return ctx;
}

// Keeps a cancelled box apart from an empty answer: cancelling gives nullopt, while OK on an empty
// line gives an empty text.
std::optional<QString> Tfrm_serino::ask(const QString& caption, const QString& prompt, const QString& text)
{
    if (inputText) return inputText(caption, prompt, text);
    bool ok = false;
    const QString answer = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, text, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

// A positive key moves to that row after loading: with key 57 the row whose KAYIT_NO is 57 becomes
// current, while the default 0 skips the search. A database error is shown and ends here, so
// callers do not learn of it.
void Tfrm_serino::open(const ListStatement& list, qint64 key)
{
    try {
        list.openIn(dataset());
        cxGrid1->setDataset(&dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYIT_NO"), QVariant(key));
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_serino::loadData()
{
    // Must come before any context is made, since context() copies the rules.
    m_rules = SerialRules::load(m_session.db, m_session.db.defaultTransaction());
    if (readOnly) {
        for (QAction* command : {Yeni1, Kaydet1, Degistir1, ptal1, Sil1}) command->setVisible(false);
        panel->hide();
    }
    // The account wins over the stock, and the stock over the document line: with both codes set
    // only the account's serials are listed. The stock's list is limited to the current company.
    if (!accountCode.isEmpty()) return open(SerialNumberService::byAccount(accountCode));
    if (!stockCode.isEmpty()) return open(SerialNumberService::byStock(stockCode, m_session.ctx.aktifsirketkodu));
    const SerialContext ctx = context();
    open(SerialNumberService(m_session.db, m_session.db.defaultTransaction(), ctx).lineSerials(newestFirst));
}

// Clears inputs only; accountCode, stockCode and readOnly keep their values for the next showing.
void Tfrm_serino::clearCallerInputs()
{
    inputs.clearOnClose();
}

shell::RecordOutcome Tfrm_serino::newRecord()
{
    edt_serino->clear();
    edt_serino->setFocus();
    return shell::RecordOutcome::ok();
}

bool Tfrm_serino::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// A window opened for viewing refuses every command, whatever the rights. Deletion is decided by
// mayDelete() without asking the base, and its refusal is reported here; other commands fall
// through to the base's check.
bool Tfrm_serino::mayRun(Command command)
{
    if (readOnly) return false;
    switch (command) {
        case Command::Save:
            return true;  // the rules check the right of the entry they make
        case Command::Remove: {
            const SerialContext ctx = context();
            if (SerialNumberService(m_session.db, m_session.db.defaultTransaction(), ctx).mayDelete()) return true;
            messages().warning(shell::refusal::kNotAuthorised);
            return false;
        }
        default:
            return RecordWindow::mayRun(command);
    }
}

// The text goes to the service as typed. A change is made to the row current in the dataset, so
// the list must still stand on the record being edited.
shell::RecordOutcome Tfrm_serino::saveRecord(bool isNew)
{
    const SerialContext ctx = context();
    SerialNumberService service(m_session.db, m_session.db.defaultTransaction(), ctx);
    return isNew ? service.add(edt_serino->text())
                 : service.change(dataset().value(QStringLiteral("KAYIT_NO")).toLongLong(), edt_serino->text());
}

QWidget* Tfrm_serino::fieldControl(const QString&)
{
    return edt_serino;
}

// Returns to the document line's list even if a search or history was on show, and moves to the
// saved row by its key.
void Tfrm_serino::afterSave(const shell::RecordOutcome& outcome)
{
    const SerialContext ctx = context();
    open(SerialNumberService(m_session.db, m_session.db.defaultTransaction(), ctx).lineSerials(newestFirst),
         outcome.key);
}

shell::RecordOutcome Tfrm_serino::removeRecord()
{
    const SerialContext ctx = context();
    return SerialNumberService(m_session.db, m_session.db.defaultTransaction(), ctx)
        .remove(dataset().value(QStringLiteral("KAYIT_NO")).toLongLong());
}

// Re-runs the list on show, unlike afterSave, so a deletion made from a search or history stays in
// that list.
void Tfrm_serino::afterRemove(const shell::RecordOutcome&)
{
    try {
        dataset().refresh();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Fills the box from the current row, so the change starts from the stored serial number.
void Tfrm_serino::afterChangeStarted()
{
    edt_serino->setText(dataset().asString(QStringLiteral("SERINO")));
}

void Tfrm_serino::afterCancel()
{
    edt_serino->clear();
}

// Only cancelling stops the search; an empty answer is still passed to it.
void Tfrm_serino::SerinoBul1Click()
{
    const std::optional<QString> answer = ask(QStringLiteral("Seri No Giriniz"), kInputLabel, QString());
    if (!answer) return;
    const SerialContext ctx = context();
    open(SerialNumberService(m_session.db, m_session.db.defaultTransaction(), ctx).bySerial(*answer));
}

// Takes the account from the current row, so without one there is nothing to look up. The stock's
// history below works the same way from STOKNO.
void Tfrm_serino::BuCariyeAit1Click()
{
    if (!dataset().isOpen() || dataset().isEmpty()) return;
    open(SerialNumberService::byAccount(dataset().asString(QStringLiteral("CARIKODU"))));
}

void Tfrm_serino::BuStogaAit1Click()
{
    if (!dataset().isOpen() || dataset().isEmpty()) return;
    open(SerialNumberService::byStock(dataset().asString(QStringLiteral("STOKNO"))));
}

// When the service has no order for the column, the list stays as it is.
void Tfrm_serino::headerClick(const QString& field)
{
    const SerialContext ctx = context();
    if (const auto list = SerialNumberService(m_session.db, m_session.db.defaultTransaction(), ctx).sortedBy(field))
        open(*list);
}

// A cancelled box is passed on as an empty text and goes through the same check as an answer, with
// the warning if it is refused. An accepted code is kept in codes(), where the next context()
// finds it and mayRun can take it into account.
bool Tfrm_serino::YoneticiKodu1Click()
{
    const std::optional<QString> answer =
        ask(StockManagerCodes::kInputCaption, StockManagerCodes::kInputPrompt, StockManagerCodes::kInputPreset);
    const bool right = codes().enter(StockManagerCodes(m_session.ctx.programyolu),
                                     StockManagerCodes::Code::SerialDeletion, answer.value_or(QString()));
    if (!right) messages().warning(StockManagerCodes::kWrongCode);
    return right;
}

}  // namespace nor::stock
