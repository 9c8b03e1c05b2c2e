/*
 * Drives a report window over account ledger movements: the frame lists rows by the criteria
 * boxes, and the handlers here turn that list into prints, grouped totals and bulk changes. Most
 * print commands build a StatementPrint from rules().list() and pass it through show() to the
 * replaceable preview callback. Some commands list again before printing while others use the list
 * as it stands, so the order inside each handler matters. Grouped reports fill a second dataset,
 * m_toplam, with its own grid and tab, and the Excel export reads that dataset afterwards. The two
 * maintenance commands change ledger rows and then refresh the list.
 */
#include "tfrm_carihareketrapor.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "messages.h"
#include "reportpreviewwindow.h"
#include "rights.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <cmath>

namespace nor::accounts {

const QString Tfrm_carihareketrapor::kLayoutFile = QStringLiteral("CARIHRAPTABLOAYAR.ini");

// The query object handed to the base must be a MovementReports, because rules() casts query()
// back to that type without a check. List, totals and prints all work on the session's default
// transaction.
Tfrm_carihareketrapor::Tfrm_carihareketrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<MovementReports>(session.db, session.db.defaultTransaction(), session.ctx),
                          parent),
      m_toplam(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    // These members are only shorter names for controls the frame already holds by key. Handlers
    // dereference several of them without a null test, so each key must match the name the control
    // was registered under.
    cmb_islemturu = combos.value(QStringLiteral("cmb_islemturu"));
    edt_parabirimi = combos.value(QStringLiteral("edt_parabirimi"));
    CheckBox1 = ticks.value(QStringLiteral("CheckBox1"));
    CheckBox2 = ticks.value(QStringLiteral("CheckBox2"));
    CheckBox3 = ticks.value(QStringLiteral("CheckBox3"));
    edt_tborc = totalBoxes.value(QStringLiteral("edt_tborc"));
    edt_talacak = totalBoxes.value(QStringLiteral("edt_talacak"));
    edt_bakiye = totalBoxes.value(QStringLiteral("edt_bakiye"));
    lbl_kayit_sayisi = lbl_kayit;
    // The list is the ledger itself: the currency change posts its rows.
    LedgerPosting::editRowsIn(listDataset());

    // The grid belongs to the window as a Qt child, while its dataset belongs to the unique_ptr
    // member. The two are therefore destroyed at different moments, which the destructor has to
    // allow for.
    m_toplamGrid = new DataGrid(this);
    m_toplamGrid->setDataset(m_toplam.get());
    tabs->addTab(m_toplamGrid, QStringLiteral("Özel Rapor"));

    addPanelButton(QStringLiteral("btn_carikodara"), QStringLiteral("Cari Kod Ara"), [this] { CariKodAraClick(); });
    addPanelButton(QStringLiteral("btn_cariunvanara"), QStringLiteral("Cari Ünvan Ara"),
                   [this] { CariUnvanAraClick(); });

    QMenu* sabit = menuBar->addMenu(QStringLiteral("Sabit Raporlar"));
    addCommand(sabit, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
    addCommand(sabit, QStringLiteral("Sabıt Dizaynlı Dar Cari Ekstre"), [this] { SabitDizaynliDarCariEkstre1Click(); });
    addCommand(sabit, QStringLiteral("Stok Detaylı Cari Hareket Raporu"),
               [this] { StokDetayliCariHareketRaporu1Click(); });
    addCommand(sabit, QStringLiteral("Cari Ekstra (Kısa)"), [this] { CariEkstraKisa1Click(); });
    const QList<std::pair<QString, QString>> layouts = {
        {QStringLiteral("Cari Hareket Raporu"), QStringLiteral("carihareketraporu1.frf")},
        {QStringLiteral("Cari Ekstra 1"), QStringLiteral("carihareket2.frf")},
        {QStringLiteral("Cari Ekstra 2"), QStringLiteral("carihareket3.frf")}};
    // This entry sits in the print menu but runs through grupRaporu, so it lists first and fills
    // the grouped tab, unlike the layout entries added below it.
    addCommand(mnu_yazdir, QStringLiteral("Borc Alacak Listesi"),
               [this] { grupRaporu(GroupedReport::BorcAlacakListesi); });
    addCommand(mnu_yazdir, QStringLiteral("Bakiyeli Borc Alacak Raporu"), [this] { BakiyeliBorcAlacakRaporu1Click(); });
    for (const auto& [caption, file] : layouts) {
        // The file name is copied so that the lambda owns it: the layouts list is gone once the
        // constructor returns, while the menu command lives as long as the window.
        const QString name = file;
        // These print the list as it stands, without listing first.
        addCommand(mnu_yazdir, caption, [this, name] {
            StatementPrints prints(this->session().db, this->session().db.defaultTransaction(), this->session().ctx);
            StatementTexts t;
            t.sideWord = sideWord();
            show([&] { return prints.layout(name, rules().list(), t); });
        });
    }
    QMenu* ozel = menuBar->addMenu(QStringLiteral("Özel"));
    const std::pair<const char*, GroupedReport> grouped[] = {
        {"İşlem Cinsine Göre Liste", GroupedReport::IslemCinsineGore},
        {"Özel Kod2 Göre Borc Alacak Raporu", GroupedReport::OzelKod2BorcAlacak},
        {"İşlem Tarihine Göre Liste", GroupedReport::IslemTarihineGore},
        {"Para Birimine Göre Liste", GroupedReport::ParaBirimineGore},
        {"Özel Kod 1 Göre Listele", GroupedReport::OzelKod1Gore},
        {"Özel Kod 2 Göre Listele", GroupedReport::OzelKod2Gore},
        {"İşlem Tarihi ve İşlem Cinsi Göre Rapor", GroupedReport::IslemTarihiVeCinsi}};
    for (const auto& [caption, report] : grouped) {
        // Copied for the same reason as the layout names: the array is local to the constructor
        // and the command runs long after it.
        const GroupedReport r = report;
        addCommand(ozel, QString::fromUtf8(caption), [this, r] { grupRaporu(r); });
    }
    QMenu* diger = menuBar->addMenu(QStringLiteral("Diğer"));
    addCommand(diger, QStringLiteral("Kusuratları Düzelt"), [this] { KusuratlariDuzelt1Click(); });
    addCommand(diger, QStringLiteral("Secili Cari hareketlerin para birimini Değiştir"),
               [this] { ParaBiriminiDegistir1Click(); });
    addCommand(diger, QStringLiteral("Özel Raporu Excele Aktar"), [this] { OzelRaporuExceleAktar1Click(); });
    addCommand(diger, QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });

    connect(&grid(), &DataGrid::rowDoubleClicked, this, [this] { gridDblClick(); });

    // exec() blocks until the preview is closed, so the print passed by reference only has to live
    // as long as this call. The outputs' own callback looks this member up when it runs, so a
    // preview replaced later applies there too.
    preview = [this](shell::LayoutPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, this->messages(), this);
        window.exec();
    };
    // Cancelling gives nullopt, whereas confirming an empty box gives an empty string; the caller
    // can tell the two apart.
    ask = [this](const QString& caption, const QString& prompt, const QString& value) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, value, &ok);
        if (!ok) return std::nullopt;
        return text;
    };
    // What the report chooser and the layouts print goes through the window's own preview.
    outputs().preview = [this](shell::LayoutPrint& print) { preview(print); };
    // A statement layout chosen under "Rapor" prints the side word as the window's own commands do.
    outputs().dressChosen = [this](Report& report) {
        // The text is read when a report is chosen, not when the window is built, so it follows
        // whatever the label shows at that moment.
        StatementTexts t;
        t.sideWord = sideWord();
        StatementPrints::giveTexts(report, t);
    };
    resize(1100, 700);
}

Tfrm_carihareketrapor::~Tfrm_carihareketrapor()
{
    // Members are destroyed before the QWidget base deletes its children, so m_toplam dies while
    // the grid still exists. Detaching it here keeps the grid from holding a pointer to a dead
    // dataset.
    m_toplamGrid->setDataset(nullptr);
}

bool Tfrm_carihareketrapor::Listele1Click()
{
    return listele();
}

// The label text "B/A" counts as no side chosen and gives an empty string; any other label text is
// passed on unchanged to the prints.
QString Tfrm_carihareketrapor::sideWord() const
{
    return lbl_durum->text() == QLatin1String("B/A") ? QString() : lbl_durum->text();
}

// The callables given here capture the caller's locals by reference, such as the StatementPrints
// object and the texts. They have to be run before this call returns and must not be kept for
// later.
bool Tfrm_carihareketrapor::show(const std::function<std::unique_ptr<StatementPrint>()>& make)
{
    return showStatementPrint(messages(), preview, make);
}

bool Tfrm_carihareketrapor::printForm(StatementForm form, const StatementTexts& texts)
{
    StatementPrints prints(session().db, session().db.defaultTransaction(), session().ctx);
    return show([&] { return prints.form(form, rules().list(), texts); });
}

bool Tfrm_carihareketrapor::GenelRapor1Click()
{
    // A listing that does not succeed ends the command here, so no print is built from it. The
    // side word is read only afterwards, from the label as the listing leaves it.
    if (!listOnly()) return false;
    StatementTexts t;
    t.title = QStringLiteral("CARI HAREKET RAPORU");
    t.sideWord = sideWord();
    return printForm(StatementForm::Wide, t);
}

bool Tfrm_carihareketrapor::SabitDizaynliDarCariEkstre1Click()
{
    if (!listOnly()) return false;
    StatementTexts t;
    t.title = QStringLiteral("CARİ HAREKET RAPORU");
    t.sideWord = sideWord();
    return printForm(StatementForm::MovementNarrow, t);
}

bool Tfrm_carihareketrapor::StokDetayliCariHareketRaporu1Click()
{
    // The header carries what the list was made of: its size, user and source.
    StatementTexts t;
    // There is no listing step in this command: the print takes the current list. With 12 in the
    // count label, the first header line reads "Kayıt Sayısı : 12".
    t.sideWord = sideWord();
    t.headerTexts = {QStringLiteral("Kayıt Sayısı : ") + lbl_kayit_sayisi->text(),
                     QStringLiteral("Kullanıcı : ") + edits.value(QStringLiteral("edt_kullanici"))->text(),
                     QStringLiteral("Kaynak : ") + edits.value(QStringLiteral("edt_kaynak"))->text()};
    return printForm(StatementForm::Detailed, t);
}

bool Tfrm_carihareketrapor::CariEkstraKisa1Click()
{
    StatementTexts t;
    t.sideWord = sideWord();
    // The brought-forward figures are worked out only when CheckBox2 is ticked; otherwise the
    // field keeps its default and the print gets none from here.
    if (CheckBox2->isChecked()) t.broughtForward = rules().broughtForwardTexts();
    return printForm(StatementForm::Narrow, t);
}

bool Tfrm_carihareketrapor::BakiyeliBorcAlacakRaporu1Click()
{
    // The print is of the period the boxes show: criteria changed since the
    // last listing (a start date typed after it) are listed before it reads them.
    const shell::CriteriaValues shown = criteriaValues();
    const shell::CriteriaValues& listed = rules().values();
    // A difference in either the texts or the ticks is enough to list again. When both match, the
    // existing list is reused, and when the new listing fails nothing is printed.
    if ((shown.texts != listed.texts || shown.ticks != listed.ticks) && !listele()) return false;
    // Checked after the possible relisting, because a start date typed since the last listing
    // reaches rules() only through it. Without a valid date there is no point from which to bring
    // a balance forward.
    if (!rules().startDate().isValid()) {
        messages().warning(MovementReports::kStartDateRequired);
        return false;
    }
    StatementPrints prints(session().db, session().db.defaultTransaction(), session().ctx);
    return show([&] {
        StatementTexts t;
        t.sideWord = sideWord();
        auto print = prints.layout(QStringLiteral("carihareketbakiyeli.frf"), rules().list(), t);
        // Brought forward and the grand total, each currency apart on a line
        // of its own: the layout's boxes grow to hold them.
        const BroughtForward b = rules().broughtForwardTexts(QStringLiteral("\n"));
        // The newline is the separator between currencies, so figures in two currencies fill two
        // lines of the same box. The same separator is used for both sets, which keeps them laid
        // out alike.
        const BroughtForward running = rules().runningTotalTexts(QStringLiteral("\n"));
        Report& r = print->report;
        // The object names must match those inside the layout file. The M boxes with BAKIYE take
        // the figures before the start date, the MT boxes the running totals.
        r.setObjectText(QStringLiteral("MBAKIYEBORC"), b.borc);
        r.setObjectText(QStringLiteral("MBAKIYEALACAK"), b.alacak);
        r.setObjectText(QStringLiteral("MBAKIYEBAKIYE"), b.bakiye);
        r.setObjectText(QStringLiteral("MISLEMTARIHI"), displayformat::formatDate(b.from));
        r.setObjectText(QStringLiteral("MTBORC"), running.borc);
        r.setObjectText(QStringLiteral("MTALACAK"), running.alacak);
        r.setObjectText(QStringLiteral("MTBAKIYE"), running.bakiye);
        return print;
    });
}

// Lists by the current criteria, derives one grouped statement from them, shows it in the second
// grid and then prints that same statement. Tab and print therefore come from the same SQL and
// parameters.
bool Tfrm_carihareketrapor::grupRaporu(GroupedReport report)
{
    if (!listOnly()) return false;
    const StatementList grouped = rules().grouped(report, CheckBox1->isChecked());
    // The tab is switched only after the rows are loaded, so a failing statement leaves the user
    // on the tab they were on. A false result also stops the print, which would run the same
    // statement.
    const bool listed = guarded([&] {
        columns::ListStatement{grouped.sql, grouped.params}.openIn(*m_toplam);
        m_toplam->fetchAll();
        tabs->setCurrentIndex(1);
    });
    if (!listed) return false;
    StatementPrints prints(session().db, session().db.defaultTransaction(), session().ctx);
    return show([&] {
        auto print = prints.layout(MovementReports::groupedLayout(report), grouped);
        // The money columns are set per print, under the alias the list has in the layout, since a
        // grouped statement has its own columns rather than those of the movement list.
        print->report.setMoneyColumns(StatementPrints::kListAlias, MovementReports::groupedMoney());
        return print;
    });
}

void Tfrm_carihareketrapor::KusuratlariDuzelt1Click()
{
    if (!messages().question(MovementReports::kRoundingQuestion)) return;
    guarded([this] {
        const MaintenanceResult r = rules().fixRounding();
        // A refusal comes back as a result, not as an exception, so it is handled here. The return
        // leaves only the lambda; nothing follows the guarded call.
        if (r.refused) {
            messages().warning(shell::refusal::kNotAuthorised);
            return;
        }
        messages().information(MovementReports::kRoundingDone);
        // The fix does not depend on an open list, so it may run before anything was listed; only
        // an open list has rows to show again.
        if (listDataset().isOpen()) listDataset().refresh();
    });
}

void Tfrm_carihareketrapor::ParaBiriminiDegistir1Click()
{
    if (!messages().question(MovementReports::kCurrencyQuestion)) return;
    const std::optional<QString> code =
        ask(QStringLiteral("Yeni Para Birimi Girin"), kInputLabel, MovementReports::kCurrencyDefault);
    if (!code) return;
    Dataset& list = listDataset();
    QList<qint64> keys;
    if (list.isOpen()) {
        const int column = list.fieldIndex(QStringLiteral("KAYITNO"));
        // Rows must be fetched completely before rowCount() is read, otherwise the keys would
        // cover only the part loaded so far. The change applies to the whole list, whichever rows
        // are highlighted.
        list.fetchAll();
        for (int i = 0; i < list.rowCount(); ++i) keys << list.value(i, column).toLongLong();
    }
    // The two failures are told apart: a CriteriaError, such as one raised for the entered code,
    // shows as a warning, and a database error as an error. Either way the refresh is skipped.
    try {
        const MaintenanceResult r = rules().changeCurrency(keys, *code);
        if (r.refused) {
            messages().warning(shell::refusal::kNotAuthorised);
            return;
        }
        list.refresh();
    } catch (const CriteriaError& e) {
        messages().warning(e.message());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_carihareketrapor::SecilenleriGetir1Click()
{
    reselect(QStringLiteral("ISLEMTARIHI"));
}

void Tfrm_carihareketrapor::gridDblClick()
{
    const Dataset& list = listDataset();
    if (!list.isOpen() || list.currentRow() < 0) return;
    // The kind and number of the row's document are translated into a SourceDocument. A row
    // without one gives nullopt, and the double click then does nothing, as it does when no opener
    // was set.
    const std::optional<SourceDocument> doc = MovementReports::sourceDocument(
        list.asString(QStringLiteral("EVRAKCINSI")), list.asInteger(QStringLiteral("EVRAKKAYITNO")));
    if (doc && openSourceDocument) openSourceDocument(*doc);
}

void Tfrm_carihareketrapor::OzelRaporuExceleAktar1Click()
{
    // Exports whatever the last grouped report left in m_toplam; it runs no report of its own.
    outputs().excelAktar2(*m_toplam, windowTitle());
}

std::optional<std::pair<QString, QString>> Tfrm_carihareketrapor::chooseAccount()
{
    // A callback set on the window takes precedence; otherwise the program's picker opens with
    // this window as parent.
    return pickAccount ? pickAccount() : pickAccountCodeAndTitle(session(), messages(), this);
}

void Tfrm_carihareketrapor::CariKodAraClick()
{
    const auto card = chooseAccount();
    if (!card) return;
    // Both code boxes get the same code, replacing what they held, so picking card "120" leaves
    // "120" in each. A cancelled choice returns earlier and changes neither.
    edits.value(QStringLiteral("edt_carikod1"))->setText(card->first);
    edits.value(QStringLiteral("edt_carikod2"))->setText(card->first);
}

void Tfrm_carihareketrapor::CariUnvanAraClick()
{
    if (const auto card = chooseAccount()) edits.value(QStringLiteral("edt_cariunvan"))->setText(card->second);
}

}  // namespace nor::accounts
