/*
 * Keeps a list of missing works and a form for one job in step, with saving, deleting, printing
 * and a quick filter. Each list is loaded through open(), which remembers its statement in
 * m_listed so that a save, a delete or the report can use the same selection again. Row changes
 * lead to showCurrent(), which puts the current row, or a prefilled new job when there is none,
 * into m_editors; m_row holds the record behind them for the next save. The searches write into
 * boxes and store nothing.
 */
#include "tfrm_eksikisler.h"

#include "columnchoices.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "layoutprint.h"
#include "logincontext.h"
#include "messages.h"
#include "reportoutputs.h"
#include "tfrm_sozlesme_ara.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::messaging {

using columns::RecordValues;

namespace {

// First entry of the order box. btn_listeleClick() compares against this same constant to tell
// that no order was chosen, so both places must keep using it.
const QString kOrderPrompt = QStringLiteral("İndexleme  Seç");
const QString kListLayout = QStringLiteral("eksikisraporu1.frf");
const QString kSheetLayout = QStringLiteral("eksikisfisi1.frf");
/// The alias the job sheet reads the job's contract by.
const QString kContractAlias = QStringLiteral("qry_sozlesme");

/// The job sheet: the one job as the list and its contract.
struct JobSheetPrint : shell::LayoutPrint {
    // Owned by the print object so that the contract's rows live as long as the report that reads
    // them.
    std::unique_ptr<Dataset> contract;
};

QLineEdit* dateBox(QWidget* parent, const char* name)
{
    QLineEdit* e = lineEdit(parent, name);
    makeTypedBox(e);
    e->setMaximumWidth(100);
    return e;
}

}  // namespace

// request is moved into m_request, so the body has to read the member and not the parameter. The
// initialisers open no list; that happens at the end of the body, once grid, editors and
// connections exist.
Tfrm_eksikisler::Tfrm_eksikisler(shell::Session& session, Messages& messages, shell::MissingWorksRequest request,
                                 QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_request(std::move(request)),
      m_book(session.db, session.ctx),
      m_editors(MissingWorks::records()),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_eksikisler"));
    setWindowTitle(QStringLiteral("Eksik İşler"));
    auto* layout = new QVBoxLayout(this);

    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    const auto item = [this, tools](const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = tools->addAction(text);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            // An action with a key is also added to the window itself, so the key works while the
            // menu is closed. Items without a key live in the menu alone.
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item(QStringLiteral("Secili Ustanın İşlerini Göster"), {}, [this] { SeciliUstaninIsleriniGoster1Click(); });
    item(QStringLiteral("Eksik İş Raporu"), {}, [this] { EksikIsRaporu1Click(); });
    item(QStringLiteral("Eksik İş Fişi"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { EksikIsFisi1Click(); });
    item(QStringLiteral("Rapor"), {}, [this] { Rapor1Click(); });

    auto* bar = new QHBoxLayout;
    btn_kaydet = button(this, "btn_kaydet", QStringLiteral(" Kaydet     "));
    btn_sil = button(this, "btn_sil", QStringLiteral(" Sil  "));
    btn_yeni = button(this, "btn_yeni", QStringLiteral("   Yeni   "));
    btn_iptal = button(this, "btn_iptal", QStringLiteral("   İptal   "));
    btn_excel = button(this, "btn_excel", QStringLiteral("Excele Aktar"));
    btn_yazdir = button(this, "btn_yazdir", QStringLiteral("Eksik İş Yazdır"));
    btn_raporac = button(this, "btn_raporac", QStringLiteral("Eksik İş Raporlama Ekranı Ac"));
    btn_raporkapa = button(this, "btn_raporkapa", QStringLiteral("Eksik İş Raporlama Ekranı Kapa"));
    btn_kapat = button(this, "btn_kapat", QStringLiteral("Kapat"));
    for (QPushButton* b : {btn_yeni, btn_kaydet, btn_iptal, btn_sil, btn_excel, btn_yazdir, btn_raporac, btn_raporkapa})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btn_kapat);
    layout->addLayout(bar);

    // The quick report, hidden until asked for.
    pnl_hizlirapor = new QGroupBox(QStringLiteral("Hızlı Rapor"), this);
    pnl_hizlirapor->setObjectName(QStringLiteral("pnl_hizlirapor"));
    auto* quick = new QGridLayout(pnl_hizlirapor);
    edt_ustakodu1 = lineEdit(pnl_hizlirapor, "edt_ustakodu1");
    edt_ustakodu2 = lineEdit(pnl_hizlirapor, "edt_ustakodu2");
    edt_sozlesmeno1 = lineEdit(pnl_hizlirapor, "edt_sozlesmeno1");
    edt_sozlesmeno2 = lineEdit(pnl_hizlirapor, "edt_sozlesmeno2");
    edt_musteriadi = lineEdit(pnl_hizlirapor, "edt_musteriadi");
    cmb_sonuc = new QComboBox(pnl_hizlirapor);
    cmb_sonuc->setObjectName(QStringLiteral("cmb_sonuc"));
    cmb_sonuc->setEditable(true);
    // The empty entry comes first, so the filter starts without an outcome.
    cmb_sonuc->addItem(QString());
    cmb_sonuc->addItems(MissingWorks::outcomes());
    edt_gelistarihi1 = dateBox(pnl_hizlirapor, "edt_gelistarihi1");
    edt_gelistarihi2 = dateBox(pnl_hizlirapor, "edt_gelistarihi2");
    edt_yapmatarihi1 = dateBox(pnl_hizlirapor, "edt_yapmatarihi1");
    edt_yapmatarihi2 = dateBox(pnl_hizlirapor, "edt_yapmatarihi2");
    cmb_index = new QComboBox(pnl_hizlirapor);
    cmb_index->setObjectName(QStringLiteral("cmb_index"));
    cmb_index->addItem(kOrderPrompt);
    // The columns follow the prompt, which therefore stays the entry shown at the start.
    addColumnChoices(cmb_index, MissingWorks::orderColumns());
    btn_raporustaara =
        pickButton(pnl_hizlirapor, "btn_raporustaara", QStringLiteral("..."), QStringLiteral("Usta Arama"));
    btn_raporsozlesmeara =
        pickButton(pnl_hizlirapor, "btn_raporsozlesmeara", QStringLiteral("..."), QStringLiteral("Sözleşme Arama"));
    btn_listele = button(pnl_hizlirapor, "btn_listele", QStringLiteral("L İ S T E L E"));
    // The labels are narrow literals with Turkish letters, so they are decoded explicitly as
    // UTF-8.
    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), pnl_hizlirapor); };
    quick->addWidget(label("Usta Kodu"), 0, 0);
    quick->addWidget(edt_ustakodu1, 0, 1);
    quick->addWidget(edt_ustakodu2, 0, 2);
    quick->addWidget(btn_raporustaara, 0, 3);
    quick->addWidget(label("Sözleşme No"), 1, 0);
    quick->addWidget(edt_sozlesmeno1, 1, 1);
    quick->addWidget(edt_sozlesmeno2, 1, 2);
    quick->addWidget(label("Müşteri Adı"), 2, 0);
    quick->addWidget(edt_musteriadi, 2, 1, 1, 2);
    quick->addWidget(btn_raporsozlesmeara, 2, 3);
    quick->addWidget(label("Bildiriliş Tarihi"), 0, 4);
    quick->addWidget(edt_gelistarihi1, 0, 5);
    quick->addWidget(edt_gelistarihi2, 0, 6);
    quick->addWidget(label("Yapılış Tarihi"), 1, 4);
    quick->addWidget(edt_yapmatarihi1, 1, 5);
    quick->addWidget(edt_yapmatarihi2, 1, 6);
    quick->addWidget(label("Sonuc"), 2, 4);
    quick->addWidget(cmb_sonuc, 2, 5, 1, 2);
    quick->addWidget(cmb_index, 0, 7);
    quick->addWidget(btn_listele, 1, 7, 2, 1);
    pnl_hizlirapor->hide();
    layout->addWidget(pnl_hizlirapor);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMessages(&m_messages);
    layout->addWidget(DBGrid1, 1);

    // The editors of the current job.
    ColumnEditors& e = m_editors;
    auto* fields = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    fields->addLayout(left, 1);
    fields->addLayout(right, 1);
    auto* craftsman = new QHBoxLayout;
    // No form layout is passed for the code and the name, because they share one hand-built row
    // with the search button.
    QLineEdit* craftsmanCode = e.line(this, nullptr, "USTAKODU", {});
    craftsmanCode->setMaximumWidth(110);
    QLineEdit* craftsmanName = e.line(this, nullptr, "USTAADI", {});
    // The name cannot be typed; btn_ustaaraClick() sets it together with the code.
    craftsmanName->setReadOnly(true);
    btn_ustaara = pickButton(this, "btn_ustaara", QStringLiteral("..."), QStringLiteral("Usta Arama"));
    craftsman->addWidget(craftsmanCode);
    craftsman->addWidget(craftsmanName, 1);
    craftsman->addWidget(btn_ustaara);
    left->addRow(QStringLiteral("Yapacak Personel"), craftsman);
    auto* customer = new QHBoxLayout;
    QLineEdit* contract = e.line(this, nullptr, "SOZLESMENO", {});
    contract->setMaximumWidth(110);
    customer->addWidget(contract);
    customer->addWidget(e.line(this, nullptr, "MUSTERIADI", {}), 1);
    btn_sozlesmeara = pickButton(this, "btn_sozlesmeara", QStringLiteral("..."), QStringLiteral("Sözleşme Arama"));
    customer->addWidget(btn_sozlesmeara);
    left->addRow(QStringLiteral("Müşteri Bilgisi"), customer);
    e.line(this, left, "TEL", QStringLiteral("Tel"));
    e.line(this, left, "GELISTARIHI", QStringLiteral("Bildirme Tarihi"));
    e.line(this, left, "YAPMATARIHI", QStringLiteral("Yapılma Tarihi"));
    e.memo(this, right, "ACIKLAMA", QStringLiteral("Acıklama"));
    e.combo(this, right, "SONUC", QStringLiteral("Sonuc"), MissingWorks::outcomes());
    layout->addLayout(fields);

    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_excel, &QPushButton::clicked, this,
            [this] { m_outputs->excelAktar2(*m_list, windowTitle(), DBGrid1->view()->horizontalHeader()); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { EksikIsFisi1Click(); });
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_ustaara, &QPushButton::clicked, this, [this] { btn_ustaaraClick(); });
    connect(btn_sozlesmeara, &QPushButton::clicked, this, [this] { btn_sozlesmearaClick(); });
    connect(btn_raporac, &QPushButton::clicked, pnl_hizlirapor, &QWidget::show);
    connect(btn_raporkapa, &QPushButton::clicked, pnl_hizlirapor, &QWidget::hide);
    connect(btn_listele, &QPushButton::clicked, this, [this] { btn_listeleClick(); });
    connect(btn_raporustaara, &QPushButton::clicked, this, [this] { btn_raporustaaraClick(); });
    connect(btn_raporsozlesmeara, &QPushButton::clicked, this, [this] { btn_raporsozlesmearaClick(); });
    const struct {
        const char* keys;
        QPushButton* button;
    } shortcuts[] = {{"F5", btn_kaydet}, {"Ctrl+Del", btn_sil}, {"F2", btn_yeni},
                     {"F3", btn_iptal},  {"Ctrl+E", btn_excel}, {"Ctrl+K", btn_kapat}};
    // The keys go through the button's click(), so they take the same path as the mouse and have
    // no effect on a disabled button. Each QShortcut is a child of the window and is deleted with
    // it.
    for (const auto& s : shortcuts)
        connect(new QShortcut(QKeySequence(QString::fromLatin1(s.keys)), this), &QShortcut::activated, s.button,
                &QPushButton::click);
    // Connected before the first open() below, so row changes made while that list loads already
    // reach the form.
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this](int) { showCurrent(); });

    // The two searches are held as callable members, and the handlers test them before calling.
    // The column names requested here are the ones the handlers look up, so a change must be made
    // in both places.
    pickCraftsman = [this] {
        return pickAccountValues(m_session, m_messages, this, QStringLiteral("PERSONEL ARAMA"), false,
                                 {"CARIKOD", "FIRMA_ADI"});
    };
    pickContract = [this](const QString& caption) {
        return contracts::pickContract(m_session, m_messages, this, caption);
    };

    // The last step of building, since open() uses the grid, the list and, through showCurrent(),
    // the editors. The first list holds the jobs of the contract named in the request.
    open(m_book.ofContract(m_request.eksik_sozlesmeno));
    resize(1050, 680);
}

Tfrm_eksikisler::~Tfrm_eksikisler() = default;

// Loads m_list with a statement and places it on the job with the given key. It is the one place
// where m_list is opened, so the grid, m_listed and the form change together.
void Tfrm_eksikisler::open(const columns::ListStatement& statement, qint64 key)
{
    m_listed = statement;
    runReportingErrors(m_messages, [&] {
        // The grid is detached while the rows are replaced and attached again once they are all
        // fetched.
        DBGrid1->setDataset(nullptr);
        statement.openIn(*m_list);
        m_list->fetchAll();
        DBGrid1->setDataset(m_list.get());
        DBGrid1->setVisibleColumns(MissingWorks::gridColumns());
        for (const columns::TableColumn& c : MissingWorks::records().columns()) DBGrid1->setCaption(c.name, c.caption);
        // Key 0 asks for no particular job. A key that is not in the list, such as a saved job
        // that no longer meets the current filter, also falls back to the first row.
        if (key == 0 || !m_list->locate(QStringLiteral("KAYITNO"), key)) m_list->first();
    });
    // Called outside the guarded block, so the form is brought up to date after a failed load and
    // for an empty list, where no row change can be relied on.
    showCurrent();
}

RecordValues Tfrm_eksikisler::current() const
{
    // A closed or empty list gives an empty record, whose key 0 the callers read as "no job".
    if (!m_list->isOpen() || m_list->isEmpty()) return {};
    RecordValues r = MissingWorks::records().fromDataset(*m_list);
    r.key = m_list->value(QStringLiteral("KAYITNO")).toLongLong();
    return r;
}

void Tfrm_eksikisler::showCurrent()
{
    const RecordValues r = current();
    if (r.key == 0)
        show(m_book.newJob(m_request.eksik_sozlesmeno, m_request.eksik_musteriadi, m_request.eksik_tel));
    else
        show(r);
}

void Tfrm_eksikisler::show(const RecordValues& row)
{
    // Kept as the base that the next save reads the typed texts onto.
    m_row = row;
    m_editors.fill(row);
}

// Reads the editors over m_row, saves and reloads the same list on the saved job. It returns false
// without reloading when a text does not read, when an error was reported or when the save was
// refused, so the typed values stay for correction.
bool Tfrm_eksikisler::btn_kaydetClick()
{
    const std::optional<RecordValues> typed = m_editors.read(m_row, m_messages);
    if (!typed) return false;
    shell::RecordOutcome outcome;
    if (!runReportingErrors(m_messages, [&] { outcome = m_book.save(*typed); })) return false;
    if (!outcome.done()) {
        if (!outcome.message.isEmpty()) m_messages.warning(outcome.message);
        // The outcome names the field that caused the refusal, and the cursor goes there; without
        // an editor for that name the focus stays where it is.
        if (QWidget* w = m_editors.editor(outcome.field)) w->setFocus();
        return false;
    }
    open(m_listed, outcome.key);
    return true;
}

bool Tfrm_eksikisler::btn_silClick()
{
    const qint64 key = current().key;
    // The key belongs to the list's current row. It is tested first, so an empty list brings up no
    // question.
    if (key == 0 || !m_messages.confirmDelete(QStringLiteral("Bu Kaydı Silmek İstiyormusunuz ? "))) return false;
    shell::RecordOutcome outcome;
    if (!runReportingErrors(m_messages, [&] { outcome = m_book.remove(key); })) return false;
    // The list is reloaded whether or not the removal was done, so it shows the state after the
    // attempt; the message below follows a completed removal.
    open(m_listed);
    if (outcome.done()) m_messages.information(outcome.message);
    return outcome.done();
}

// Puts a new job into the form without moving the list, then goes straight to the craftsman
// search. Leaving that search without a choice keeps the new job as it is. Nothing is stored until
// the save.
void Tfrm_eksikisler::btn_yeniClick()
{
    show(m_book.newJob(m_request.eksik_sozlesmeno, m_request.eksik_musteriadi, m_request.eksik_tel));
    btn_ustaaraClick();
}

void Tfrm_eksikisler::btn_iptalClick()
{
    // Fills the form from the list's current row again, which drops the typed changes or a new job
    // just begun.
    showCurrent();
}

void Tfrm_eksikisler::btn_ustaaraClick()
{
    if (!pickCraftsman) return;
    const auto card = pickCraftsman();
    if (!card) return;
    const QString code = card->value(QStringLiteral("CARIKOD"));
    const QString name = card->value(QStringLiteral("FIRMA_ADI"));
    // Both values are tested before either is written, so a refusal cannot leave the code of one
    // person beside the name of another.
    if (!fits(QStringLiteral("USTAKODU"), code) || !fits(QStringLiteral("USTAADI"), name)) return;
    m_editors.setText(QStringLiteral("USTAKODU"), code);
    m_editors.setText(QStringLiteral("USTAADI"), name);
}

// Shows the warning itself, so a caller just has to stop on false. An empty problem text means the
// value fits its column.
bool Tfrm_eksikisler::fits(const QString& column, const QString& text)
{
    // The editors stop at the column's width; a longer picked value is refused, never cut.
    const QString problem = MissingWorks::widthProblem(column, text);
    if (problem.isEmpty()) return true;
    m_messages.warning(problem);
    return false;
}

void Tfrm_eksikisler::btn_sozlesmearaClick()
{
    if (!pickContract) return;
    const auto contract = pickContract(QStringLiteral("SÖZLEŞME-MÜŞTERİ ARAMA"));
    if (!contract) return;
    // The contract's carikod becomes the contract number and its cariunvan the customer name. As
    // with the craftsman, both must fit before either is set.
    if (!fits(QStringLiteral("SOZLESMENO"), contract->carikod) ||
        !fits(QStringLiteral("MUSTERIADI"), contract->cariunvan))
        return;
    m_editors.setText(QStringLiteral("SOZLESMENO"), contract->carikod);
    m_editors.setText(QStringLiteral("MUSTERIADI"), contract->cariunvan);
    // The reporting date is left for the user to enter, so the cursor moves there.
    if (QWidget* w = m_editors.editor(QStringLiteral("GELISTARIHI"))) w->setFocus();
}

void Tfrm_eksikisler::SeciliUstaninIsleriniGoster1Click()
{
    // This replaces the remembered statement as well, so a later save or delete reloads this
    // craftsman's jobs and not the earlier list. The code comes from the list's row, not from an
    // unsaved text in the form.
    open(m_book.ofCraftsman(current().text(QStringLiteral("USTAKODU"))));
}

bool Tfrm_eksikisler::EksikIsRaporu1Click()
{
    return m_outputs->printLayout(kListLayout, *m_list);
}

// Prints the sheet of the current job together with its contract. The sheet reads its job from
// m_list, so the list is first narrowed to that one job and stays narrowed after printing.
bool Tfrm_eksikisler::EksikIsFisi1Click()
{
    // The record is copied before open() replaces the rows it came from; the contract number below
    // is taken from this copy.
    const RecordValues job = current();
    if (job.key == 0) return false;
    open(m_book.oneJob(job.key), job.key);
    const QString contract = job.text(QStringLiteral("SOZLESMENO"));
    // The function passed here builds the whole print: it loads the layout, opens the contract's
    // rows and connects both datasets. m_list is lent to the report, while the contract dataset
    // belongs to the print object.
    return shell::showPrint<shell::LayoutPrint>(m_messages, m_outputs->preview, [&] {
        auto print = std::make_unique<JobSheetPrint>();
        print->report.load(shell::layoutPath(m_session.ctx.programyolu, kSheetLayout));
        print->contract = std::make_unique<Dataset>(m_session.db, m_session.db.defaultTransaction());
        m_book.contractsOf(contract).openIn(*print->contract);
        print->contract->fetchAll();
        print->report.setDataset(shell::kListAlias, *m_list);
        // The layout finds its data by these aliases, so a renamed alias would need the layout
        // file changed as well.
        print->report.setDataset(kContractAlias, *print->contract);
        // A title set in the layout is kept; the window's title fills in for an empty one.
        if (print->report.title().isEmpty()) print->report.setTitle(windowTitle());
        return std::unique_ptr<shell::LayoutPrint>(std::move(print));
    });
}

bool Tfrm_eksikisler::Rapor1Click()
{
    // The remembered statement is passed on, not the loaded rows, so the report covers the
    // selection last opened.
    return m_outputs->rapor(m_listed);
}

void Tfrm_eksikisler::btn_listeleClick()
{
    const std::optional<QList<QDate>> days =
        shell::typedinput::dates({edt_gelistarihi1, edt_gelistarihi2, edt_yapmatarihi1, edt_yapmatarihi2}, m_messages);
    // The date reading reports its own refusal, so the present list simply stays.
    if (!days) return;
    MissingWorks::Filter f;
    f.craftsmanFrom = edt_ustakodu1->text();
    f.craftsmanTo = edt_ustakodu2->text();
    f.contractFrom = edt_sozlesmeno1->text();
    f.contractTo = edt_sozlesmeno2->text();
    f.customer = edt_musteriadi->text();
    f.outcome = cmb_sonuc->currentText();
    // The positions follow the order of the boxes in the call above: 0 and 1 are the reporting
    // range, 2 and 3 the range of completion. A box added in the middle would shift them.
    f.reportedFrom = days->at(0);
    f.reportedTo = days->at(1);
    f.doneFrom = days->at(2);
    f.doneTo = days->at(3);
    // While the prompt is still shown, the order keeps its default and no column is passed.
    if (cmb_index->currentText() != kOrderPrompt) f.order = chosenColumn(cmb_index);
    open(m_book.filtered(f));
}

void Tfrm_eksikisler::btn_raporustaaraClick()
{
    if (!pickCraftsman) return;
    // The picked code goes into the first box of the range; the second keeps what it holds.
    if (const auto card = pickCraftsman()) edt_ustakodu1->setText(card->value(QStringLiteral("CARIKOD")));
}

void Tfrm_eksikisler::btn_raporsozlesmearaClick()
{
    if (!pickContract) return;
    // The filter takes the customer's name from the picked contract and leaves the two contract
    // number boxes alone. The empty caption is handed to the search in place of a special title.
    if (const auto contract = pickContract({})) edt_musteriadi->setText(contract->cariunvan);
}

}  // namespace nor::messaging
