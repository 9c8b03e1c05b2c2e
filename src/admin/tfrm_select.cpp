/*
 * Offers free SQL with its result in a grid, editing of that result, workbook imports and prepared
 * maintenance commands. The grid and dataset inherited from ModuleWindow are shared by the query
 * and the listing of rows without a rate, so both end editing before they load new rows. Editing
 * is a mode tied to the open result: switching it on hooks rights and row checks into the dataset,
 * and the save and delete actions do nothing outside it. Statements, editing and maintenance all
 * pass through mayRunStatements() first.
 */
#include "tfrm_select.h"

#include "aboutadmincode.h"
#include "adminpickers.h"
#include "auditlog.h"
#include "connectionsettings.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "frameparameters.h"
#include "menuparameters.h"
#include "messages.h"
#include "query.h"
#include "sheetimport.h"
#include "sheetreader.h"
#include "tfrm_notlar.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::admin {

// The leading space matters because the row count is put directly in front: 12 rows give "12 adet
// kayıt bulundu."
const QString Tfrm_select::kRowsFound = QStringLiteral(" adet kayıt bulundu.");
const QString Tfrm_select::kBadLimit = QStringLiteral("Aktarılacak Max.Kayıt Sayısı Tam Sayı Olmalıdır");
const QString Tfrm_select::kLogEvent = QStringLiteral("SERBEST SQL");

namespace {

/// The contract button's parameter of the main menu: "1" offers the contract and survey imports.
constexpr int kContractsParameter = 18;

// The first word alone decides, in upper or lower case, whether Listele1Click() opens the text as
// a query or executes it as a command. The word boundary keeps a longer word such as "selected"
// from matching.
bool isSelect(const QString& sql)
{
    static const QRegularExpression select(QStringLiteral("^\\s*(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch();
}

}  // namespace

// Static because the constructor passes the result to ModuleWindow before this window's own
// members exist.
shell::ModuleWindowDefinition Tfrm_select::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("veri kontrol");
    definition.windowKey = QStringLiteral("veri kontrol");
    definition.caption = QStringLiteral("Veri Kontrol Paneli");
    return definition;
}

Tfrm_select::Tfrm_select(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, windowDefinition(), parent),
      m_rowEditor(session.db, session.db.defaultTransaction())
{
    setObjectName(QStringLiteral("frm_select"));
    // The inherited record actions are hidden rather than deleted. Saving and deleting result rows
    // have their own actions in the tools menu below.
    for (QAction* a : {Kaydet1, Yeni1, Sil1, ptal1, Degistir1, Arama1, Notlar1}) a->setVisible(false);
    panel->hide();
    lbl_kilit->hide();
    tabs = new QTabWidget(this);
    auto* main = qobject_cast<QBoxLayout*>(layout());
    // The grid leaves the base layout before buildQueryTab() gives it a new parent, so that it
    // belongs to one layout only.
    main->removeWidget(grid);
    tabs->addTab(buildQueryTab(), QStringLiteral("Veri İşlemleri"));
    tabs->addTab(buildImportTab(), QStringLiteral("Excelden Veri Alma"));
    tabs->addTab(buildMaintenanceTab(), QStringLiteral("Bakım"));
    // Inserting at count() - 1 puts the tabs just before the last item of the base layout, which
    // stays at the bottom. With three items left, the tabs become the third and the old last item
    // the fourth.
    main->insertWidget(main->count() - 1, tabs, 1);

    QAction* list = menuBar->addAction(QStringLiteral("Listele (F7)   "));
    list->setShortcut(QKeySequence(Qt::Key_F7));
    list->setObjectName(QStringLiteral("Listele1"));
    connect(list, &QAction::triggered, this, [this] { Listele1Click(); });
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    tools->addAction(ExceleAktar1);
    DuzenlemeYapmayiEtkinlestir1 = tools->addAction(QStringLiteral("Düzenleme Yapmayı  Etkinleştir"));
    DuzenlemeYapmayiEtkinlestir1->setObjectName(QStringLiteral("DuzenlemeYapmayiEtkinlestir1"));
    connect(DuzenlemeYapmayiEtkinlestir1, &QAction::triggered, this, [this] { DuzenlemeYapmayiEtkinlestir1Click(); });
    SonucKaydet1 = tools->addAction(QStringLiteral("Kaydet"));
    SonucKaydet1->setObjectName(QStringLiteral("SonucKaydet1"));
    connect(SonucKaydet1, &QAction::triggered, this, [this] { SonucKaydet1Click(); });
    SonucSil1 = tools->addAction(QStringLiteral("Sil"));
    SonucSil1->setObjectName(QStringLiteral("SonucSil1"));
    connect(SonucSil1, &QAction::triggered, this, [this] { SonucSil1Click(); });
    connect(tools->addAction(QStringLiteral("SQL Arşivi")), &QAction::triggered, this, [this] { SQLArsivi1Click(); });

    // The file, code and company callbacks get their defaults here and can be replaced after
    // construction. The places that call them also cope with an empty one.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası Seç"), QString(),
                                            QStringLiteral("Excel Dosyaları (*.xlsx *.xls)"));
    };
    askCode = [this] {
        bool ok = false;
        const QString code =
            QInputDialog::getText(this, shell::AboutAdminCode::kInputCaption, shell::AboutAdminCode::kInputPrompt,
                                  QLineEdit::Password, shell::AboutAdminCode::kInputPreset, &ok);
        // Cancelling gives the same text as confirming the untouched prompt, so both take the same
        // path through verify().
        return ok ? code : shell::AboutAdminCode::kInputPreset;
    };
    // The constructor's parameters hide the accessors of the same name, so this-> is needed to
    // make the lambda ask the window itself.
    chooseCompany = [this] { return pickCompanyCode(this->session(), this->messages(), this); };
    resize(1000, 650);
}

Tfrm_select::~Tfrm_select() = default;

QWidget* Tfrm_select::buildQueryTab()
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    memo_sql = new QPlainTextEdit(page);
    memo_sql->setObjectName(QStringLiteral("memo_sql"));
    memo_sql->setMaximumHeight(140);
    box->addWidget(memo_sql);
    grid->setParent(page);
    // The grid starts read-only. Only edit mode widens the triggers, and endEditing() puts this
    // setting back.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(grid, 1);
    return page;
}

QWidget* Tfrm_select::buildImportTab()
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    box->addWidget(new QLabel(QStringLiteral("Excel dosyasının ilk sayfası okunur (.xlsx, .xls)."), page));
    box->addWidget(
        new QLabel(QStringLiteral("Yukarıdaki Tablolara İlk Satır ve Sutunu Silmeden Aktara Bilirsiniz"), page));
    auto* options = new QGridLayout;
    edt_maxkayit = new QLineEdit(QStringLiteral("3000"), page);
    edt_maxkayit->setObjectName(QStringLiteral("edt_maxkayit"));
    options->addWidget(new QLabel(QStringLiteral("Aktarılacak Max.Kayıt Sayısı"), page), 0, 0);
    options->addWidget(edt_maxkayit, 0, 1);
    edt_sirketkodu = new QLineEdit(page);
    edt_sirketkodu->setObjectName(QStringLiteral("edt_sirketkodu"));
    edt_sirketkodu->setMaxLength(10);
    auto* findCompany = new QPushButton(QStringLiteral("Şirket Kodu Arama"), page);
    findCompany->setAutoDefault(false);
    options->addWidget(new QLabel(QStringLiteral("Şirket Kodu"), page), 1, 0);
    options->addWidget(edt_sirketkodu, 1, 1);
    options->addWidget(findCompany, 1, 2);
    options->addWidget(new QLabel(QStringLiteral("Excelde Şirket Kodu Yerine Burayı Dikkate Al"), page), 1, 3);
    chk_eskiparametreler =
        new QCheckBox(QStringLiteral("Farklı Şirket için Yeni Parametre Yükleyecem.Eskileri Silme."), page);
    chk_carihareket = new QCheckBox(QStringLiteral("İşlem Türü C.Hareket Olsun"), page);
    options->addWidget(chk_eskiparametreler, 2, 0, 1, 4);
    options->addWidget(chk_carihareket, 3, 0, 1, 4);
    box->addLayout(options);
    // The callback is looked up at the click, so one set after construction is used. A cancelled
    // pick keeps the code already typed.
    connect(findCompany, &QPushButton::clicked, this, [this] {
        if (const auto code = chooseCompany ? chooseCompany() : std::nullopt) edt_sirketkodu->setText(*code);
    });
    auto* buttons = new QGridLayout;
    const QList<WorkbookLayout>& layouts = workbookLayouts();
    // Button i stands for workbookLayouts().at(i), and both importClick() and loadData() rely on
    // importButtons keeping that order. The buttons go two to a row: i = 5 lands in row 2, column
    // 1, counted from 0, and is named btn_import6.
    for (int i = 0; i < layouts.size(); ++i) {
        auto* b = new QPushButton(layouts.at(i).button, page);
        b->setObjectName(QStringLiteral("btn_import%1").arg(i + 1));
        b->setAutoDefault(false);
        buttons->addWidget(b, i / 2, i % 2);
        importButtons << b;
        connect(b, &QPushButton::clicked, this, [this, i] { importClick(i); });
    }
    box->addLayout(buttons);
    box->addStretch(1);
    return page;
}

QWidget* Tfrm_select::buildMaintenanceTab()
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    using Command = DataMaintenance::Command;
    const std::pair<const char*, Command> commands[] = {{"Carı Kodu Boş Kartları Sil", Command::EmptyAccountCode},
                                                        {"Stok Kodu Boş Kartları Sil", Command::EmptyStockCode},
                                                        {"Sirket Kodu Boş Kartları Sil", Command::EmptyCompanyCode},
                                                        {"YTL'den TL'ye Geçiş Ayarları", Command::YtlToTl},
                                                        {"Vade yada İşlem Tarihi Boşsa Doldur", Command::FillDates}};
    for (const auto& [caption, command] : commands) {
        auto* b = new QPushButton(QString::fromUtf8(caption), page);
        b->setAutoDefault(false);
        box->addWidget(b, 0, Qt::AlignLeft);
        // The command is copied through an init capture because plain capture of a structured
        // binding is not allowed before C++20.
        connect(b, &QPushButton::clicked, this, [this, c = command] { maintenanceClick(c); });
    }
    auto* noRate = new QPushButton(DataMaintenance::kWithoutRateButton, page);
    noRate->setObjectName(QStringLiteral("btn_kuryok"));
    noRate->setAutoDefault(false);
    box->addWidget(noRate, 0, Qt::AlignLeft);
    connect(noRate, &QPushButton::clicked, this, [this] { kurYokClick(); });
    auto* totals = new QPushButton(QStringLiteral("Toplamları Hareketlerle Karşılaştır ve Düzelt"), page);
    totals->setObjectName(QStringLiteral("btn_toplamlar"));
    totals->setAutoDefault(false);
    box->addWidget(totals, 0, Qt::AlignLeft);
    connect(totals, &QPushButton::clicked, this, [this] { toplamlarClick(); });
    lbl_parametre = new QLabel(QStringLiteral(". ."), page);
    lbl_parametre->setObjectName(QStringLiteral("lbl_parametre"));
    // QLabel has no double-click signal, so eventFilter() picks the event up.
    lbl_parametre->installEventFilter(this);
    box->addWidget(lbl_parametre);
    box->addStretch(1);
    return page;
}

// Returning true ends the handling of the label's double click. Everything else goes on to the
// base class, which may be watching objects of its own.
bool Tfrm_select::eventFilter(QObject* watched, QEvent* event)
{
    if (lbl_parametre && watched == lbl_parametre && event->type() == QEvent::MouseButtonDblClick) {
        lbl_parametreDoubleClick();
        return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

// Only the exact value "1" shows the buttons whose layout is marked as contracts. A failed read is
// reported and leaves them hidden, while the other buttons are not touched.
void Tfrm_select::loadData()
{
    bool contracts = false;
    try {
        contracts =
            shell::MenuParameters::load(session().db, session().db.defaultTransaction()).value(kContractsParameter) ==
            QLatin1String("1");
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    const QList<WorkbookLayout>& layouts = workbookLayouts();
    for (int i = 0; i < layouts.size(); ++i)
        if (layouts.at(i).contracts) importButtons.at(i)->setVisible(contracts);
}

// Either the administrator door or the full right is enough. The refusal is shown here, so callers
// just return false without a message of their own.
bool Tfrm_select::mayRunStatements()
{
    // Free statements reach every table: only an administrator runs them.
    if (administratorDoor || rights().has(shell::Right::TAMYETKI)) return true;
    messages().warning(shell::refusal::kNotAuthorised);
    return false;
}

bool Tfrm_select::Listele1Click()
{
    const QString sql = memo_sql->toPlainText().trimmed();
    if (sql.isEmpty()) return false;
    if (!mayRunStatements()) return false;
    // The statement is logged before it runs, so one that the database then rejects is on record
    // too. A log that cannot be written brings a warning but does not stop the statement.
    QString logError;
    if (!shell::AuditLog::append(session().ctx.programyolu, kLogEvent, session().ctx.kullanici,
                                 session().ctx.aktifsirketkodu, {sql}, &logError))
        messages().warning(logError);
    try {
        if (isSelect(sql)) {
            // The probe costs a second opening: an accepted query is opened here first and then
            // again in the window's own dataset.
            Dataset probe(session().db, session().db.defaultTransaction());
            probe.setSql(sql);
            probe.open();  // a refused statement leaves the grid as it was
            // Editing has to end while the old result is still open, because endEditing() may have
            // to cancel a half-typed row in it.
            endEditing();
            dataset().close();
            dataset().setSql(sql);
            dataset().open();
            // Fetching everything makes the reported number cover the whole result. An empty
            // result gets no message.
            dataset().fetchAll();
            if (dataset().rowCount() > 0) messages().information(QString::number(dataset().rowCount()) + kRowsFound);
        } else {
            // commit() is reached only when the statement went through. If exec() throws, it is
            // skipped and the error is shown below.
            UnitOfWork unit(session().db.defaultTransaction());
            Query::exec(session().db, session().db.defaultTransaction(), sql);
            unit.commit();
        }
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return true;
}

// Needs an open result, which the row editor must accept first. A refusal or an error returns
// before the hooks, the model or the triggers are changed.
bool Tfrm_select::DuzenlemeYapmayiEtkinlestir1Click()
{
    if (!dataset().isOpen()) return false;
    if (!mayRunStatements()) return false;
    try {
        if (!m_rowEditor.enable(dataset())) {
            messages().warning(ResultRowEditor::kNotEditable);
            return false;
        }
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    // The rights are tested at each write and not just when the mode starts: KAYIT for saving,
    // SILME for deleting. checkRowWrite() refuses by throwing, and the handler that began the
    // write shows the error.
    dataset().beforePost = [this](Dataset& rows) { checkRowWrite(shell::Right::KAYIT, rows); };
    dataset().beforeDelete = [this](Dataset& rows) { checkRowWrite(shell::Right::SILME, rows); };
    if (auto* model = qobject_cast<DatasetModel*>(grid->model()))
        model->setEditableFields(
            m_rowEditor.editableFields(),
            [this](int row, const QString& field, const QVariant& value) { return typeIntoRow(row, field, value); });
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    m_editing = true;
    return true;
}

// Does nothing outside edit mode, so callers need not test first. An unfinished row is cancelled,
// not saved. The rest reverses what DuzenlemeYapmayiEtkinlestir1Click() set up, so a step added
// there needs its counterpart here.
void Tfrm_select::endEditing()
{
    if (!m_editing) return;
    m_editing = false;
    if (dataset().state() == Dataset::State::Edit) dataset().cancel();
    dataset().beforePost = {};
    dataset().beforeDelete = {};
    if (auto* model = qobject_cast<DatasetModel*>(grid->model())) model->setEditableFields({}, {});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// The administrator door replaces only the rights test. The single-row check applies to everybody,
// because a write must not reach more than the row shown.
void Tfrm_select::checkRowWrite(shell::Right right, const Dataset& rows)
{
    if (!administratorDoor && !rights().has(right)) throw DbError(shell::refusal::kNotAuthorised);
    m_rowEditor.checkSingleRow(rows);
}

bool Tfrm_select::typeIntoRow(int row, const QString& field, const QVariant& value)
{
    Dataset& rows = dataset();
    try {
        // Typing into another row saves the one being typed into first.
        if (rows.state() != Dataset::State::Edit || rows.currentRow() != row) {
            // With row 2 in edit, typing into row 5 moves the dataset there and opens row 5 for
            // editing. A second cell of row 5 skips this block and just adds its value to the same
            // pending edit.
            rows.setCurrentRow(row);
            rows.edit();
        }
        rows.setValue(field, value);
    } catch (const DbError& e) {
        messages().error(e.message());
        // Cancelling drops the whole pending edit, so values typed earlier into other cells of
        // that row go as well.
        if (rows.state() == Dataset::State::Edit) rows.cancel();
        return false;
    }
    return true;
}

// Saves the row being typed into; without one there is nothing to post. Unlike typeIntoRow(), a
// failure here does not cancel the edit.
bool Tfrm_select::SonucKaydet1Click()
{
    if (!m_editing || dataset().state() != Dataset::State::Edit) return false;
    try {
        dataset().post();
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return true;
}

bool Tfrm_select::SonucSil1Click()
{
    // The mode test is more than convenience: beforeDelete is set only while editing, so without
    // it a row could be removed with no rights or single-row check.
    if (!m_editing || !dataset().isOpen() || dataset().isEmpty()) return false;
    try {
        dataset().remove();
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return true;
}

void Tfrm_select::SQLArsivi1Click()
{
    shell::Tfrm_notlar notes(session(), messages(), this);
    notes.showTemplates(QStringLiteral("SQLLER"));
    notes.exec();
}

bool Tfrm_select::importClick(int index)
{
    const WorkbookLayout& layout = workbookLayouts().at(index);
    WorkbookImportOptions options;
    bool ok = true;
    // toInt() also fails on an empty box. "3000" is accepted, while "3.000" and "" bring the
    // warning and return the focus to the box.
    options.maxRow = edt_maxkayit->text().trimmed().toInt(&ok);
    if (!ok) {
        messages().warning(kBadLimit);
        edt_maxkayit->setFocus();
        return false;
    }
    options.company = edt_sirketkodu->text();
    options.keepOldRows = chk_eskiparametreler->isChecked();
    options.accountMovement = chk_carihareket->isChecked();
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty()) return false;  // a cancelled file dialog says nothing
    QList<QVariantList> cells;
    try {
        // The whole workbook is read before the import object is created, so an unreadable file
        // ends here without any database work.
        cells = SheetImport::readFile(path);
    } catch (const SheetReadError& e) {
        messages().error(QString::fromStdString(e.what()));
        return false;
    }
    WorkbookImportOutcome outcome;
    try {
        outcome = WorkbookImport(session().db, session().db.defaultTransaction()).run(layout, cells, options);
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    // Problem rows are an ordinary outcome, not an exception. At most 20 are listed to keep the
    // message box readable: of 35 problems the last 15 are left out, and a shorter list is shown
    // whole.
    if (!outcome.done()) {
        messages().warning(QStringLiteral("Excel dosyasında hatalı satırlar var, hiçbir kayıt aktarılmadı:\n") +
                           outcome.problems.mid(0, 20).join(QLatin1Char('\n')));
        return false;
    }
    messages().information(layout.message);
    return true;
}

bool Tfrm_select::maintenanceClick(DataMaintenance::Command command)
{
    if (!mayRunStatements()) return false;
    DataMaintenance maintenance(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu);
    try {
        // The plan is made first and the question is built from it, so the user answers to what
        // was found for this command. run() follows only after a yes.
        if (!messages().question(DataMaintenance::question(maintenance.plan(command)))) return false;
        maintenance.run(command);
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    messages().information(DataMaintenance::doneMessage(command));
    return true;
}

bool Tfrm_select::toplamlarClick()
{
    if (!mayRunStatements()) return false;
    if (!messages().question(DataMaintenance::kTotalsQuestion)) return false;
    try {
        // checkKeptTotals() is evaluated before the message opens, so the box appears when the
        // work is over and shows the text it returned.
        messages().information(
            DataMaintenance(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                .checkKeptTotals());
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return true;
}

bool Tfrm_select::kurYokClick()
{
    if (!mayRunStatements()) return false;
    try {
        // The listing goes straight into the shared dataset without a probe, replacing the last
        // query's result, so edit mode must be left first.
        endEditing();
        DataMaintenance::rowsWithoutRate(session().ctx.aktifsirketkodu).openIn(dataset());
        dataset().fetchAll();
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    // The grid sits on tab 0, so the window switches there from the maintenance tab. This happens
    // for an empty listing too, which then reports that no row was found and returns false.
    tabs->setCurrentIndex(0);
    if (dataset().rowCount() == 0) {
        messages().information(DataMaintenance::kNoRowWithoutRate);
        return false;
    }
    messages().information(QString::number(dataset().rowCount()) + kRowsFound);
    return true;
}

// The default menu parameters are seeded only after verify() accepts the code. Without a callback
// the preset text is submitted as if it had been typed, and the result of seed() becomes the
// result of this method.
bool Tfrm_select::lbl_parametreDoubleClick()
{
    const QString typed = askCode ? askCode() : shell::AboutAdminCode::kInputPreset;
    if (!shell::AboutAdminCode(shell::ConnectionSettings::iniPath(session().ctx.programyolu)).verify(typed)) {
        messages().warning(shell::AboutAdminCode::kWrongCode);
        return false;
    }
    try {
        return shell::WindowParameters(session().db, session().db.defaultTransaction())
            .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), messages());
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
}

}  // namespace nor::admin
