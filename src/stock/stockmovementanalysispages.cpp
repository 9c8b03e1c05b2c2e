/*
 * Builds three pages in a given tab widget (analysis criteria, result grid, charts) and runs the
 * stock movement analyses from them. Accounts and column values are listed, copied into "chosen"
 * lists and handed to StockMovementAnalyses, which stores the result rows under a run key. That
 * key is kept, used to open the rows in the result grid's dataset, and passed back on the next run
 * so the old rows can be replaced. The brand analyses and the pivot share one result dataset and
 * grid, so the page shows whichever ran last. The charts take their monthly totals straight from
 * the report.
 */
#include "stockmovementanalysispages.h"

#include "barchart.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "reportdefinition.h"
#include "stockmovementreports.h"

#include <QBarSet>
#include <QButtonGroup>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::stock {
namespace {

// These are field names as well as titles: showRows passes them to setVisibleColumns next to
// ACIKLAMA1 and ACIKLAMA2, so each must match a column of the ANALIZ1 rows. Their order here is
// the order of the columns in the grid.
const QStringList kMonthCaptions = {QStringLiteral("OCAK"),   QStringLiteral("SUBAT"),   QStringLiteral("MART"),
                                    QStringLiteral("NISAN"),  QStringLiteral("MAYIS"),   QStringLiteral("HAZIRAN"),
                                    QStringLiteral("TEMMUZ"), QStringLiteral("AGUSTOS"), QStringLiteral("EYLUL"),
                                    QStringLiteral("EKIM"),   QStringLiteral("KASIM"),   QStringLiteral("ARALIK")};

// The three charts: title, and which figure of which side.
const char* const kChartTitles[3] = {"Aylara Göre Alım MIKTAR", "Aylara Göre Satış TUTAR", "Aylara Göre Satış MIKTAR"};

// Runs `work` and turns a CriteriaError or DbError into an error message and a false result; any
// other exception passes through. Nothing is rolled back here: whatever `work` changed in members
// or widgets before the throw stays changed, so the order of steps inside each caller's lambda
// matters.
bool guarded(Messages& messages, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const shell::CriteriaError& e) {
        messages.error(e.message());
    } catch (const DbError& e) {
        messages.error(e.message());
    }
    return false;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Inside a dialog a QPushButton is auto-default, and Enter in one of the edits would then
    // press it.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* box(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Gives the display text only. The lists keep the original QVariant in Qt::UserRole, because the
// formatted text is not what the pivot should compare with.
QString valueText(const QVariant& v)
{
    return displayformat::formatValue(v);
}

}  // namespace

// The object is a child of `tabs`, as are the pages, so the tab widget ends the life of all of
// them. The two datasets belong to this object instead, and the grids only point at them; the
// destructor depends on that split.
StockMovementAnalysisPages::StockMovementAnalysisPages(shell::Session& session, Messages& messages,
                                                       StockMovementReports& report,
                                                       std::function<shell::CriteriaValues()> criteria,
                                                       QTabWidget* tabs)
    : QObject(tabs),
      m_session(session),
      m_messages(messages),
      m_report(report),
      m_criteria(std::move(criteria)),
      m_tabs(tabs),
      m_cariler(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_rapor(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    // "Analiz Kriterleri": accounts on the left, values in the middle, the measure on the right.
    auto* kriterler = new QWidget(tabs);
    auto* row = new QHBoxLayout(kriterler);

    auto* cariBox = new QGroupBox(QStringLiteral("Rapor Hazırlanacak Cari Kartların Secimi"), kriterler);
    auto* cariGrid = new QGridLayout(cariBox);
    edt_carikod1 = box(QStringLiteral("edt_analizcarikod1"), cariBox);
    edt_carikod2 = box(QStringLiteral("edt_analizcarikod2"), cariBox);
    edt_musteritipi = box(QStringLiteral("edt_musteritipi"), cariBox);
    edt_ilgili = box(QStringLiteral("edt_ilgili"), cariBox);
    edt_ozelkod3 = box(QStringLiteral("edt_ozelkod3"), cariBox);
    cariGrid->addWidget(new QLabel(QStringLiteral("Carı Kod"), cariBox), 0, 0);
    cariGrid->addWidget(edt_carikod1, 0, 1);
    cariGrid->addWidget(edt_carikod2, 0, 2);
    btn_numuneara = button(QStringLiteral("..."), QStringLiteral("btn_numuneara"), cariBox);
    btn_numuneara->setToolTip(QStringLiteral("Numune Arama Yap"));
    cariGrid->addWidget(btn_numuneara, 0, 3);
    cariGrid->addWidget(new QLabel(QStringLiteral("Müşteri Tipi"), cariBox), 1, 0);
    cariGrid->addWidget(edt_musteritipi, 1, 1, 1, 2);
    cariGrid->addWidget(new QLabel(QStringLiteral("İlgili Kişi"), cariBox), 2, 0);
    cariGrid->addWidget(edt_ilgili, 2, 1, 1, 2);
    cariGrid->addWidget(new QLabel(QStringLiteral("Özel Kod 3"), cariBox), 3, 0);
    cariGrid->addWidget(edt_ozelkod3, 3, 1, 1, 2);
    lbl_carisayisi = new QLabel(cariBox);
    lbl_carisayisi->setObjectName(QStringLiteral("lbl_carisayisi"));
    QPushButton* cariListeleButton = button(QStringLiteral("Listele"), QStringLiteral("btn_carilistele"), cariBox);
    cariGrid->addWidget(lbl_carisayisi, 4, 0, 1, 2);
    cariGrid->addWidget(cariListeleButton, 4, 2);
    grd_cariler = new DataGrid(cariBox);
    grd_cariler->setObjectName(QStringLiteral("grd_cariler"));
    grd_cariler->setDataset(m_cariler.get());
    cariGrid->addWidget(grd_cariler, 5, 0, 1, 3);
    lst_cariler = new QListWidget(cariBox);
    lst_cariler->setObjectName(QStringLiteral("lst_cariler"));

    auto* alanBox = new QGroupBox(QStringLiteral("Alan"), kriterler);
    auto* alanGrid = new QGridLayout(alanBox);
    cmb_alan = new QComboBox(alanBox);
    cmb_alan->setObjectName(QStringLiteral("cmb_alan"));
    // The blank first entry carries no data, so currentData().toString() is empty while it is
    // selected. alanListele() and olustur() take that as "no field chosen".
    cmb_alan->addItem(QString());
    // The caption is what the user sees; the column name travels as item data and is what the
    // queries receive.
    for (const auto& entry : StockMovementAnalyses::valueColumns()) cmb_alan->addItem(entry.first, entry.second);
    QPushButton* alanListeleButton = button(QStringLiteral("..."), QStringLiteral("btn_alanlistele"), alanBox);
    alanGrid->addWidget(new QLabel(QStringLiteral("Alan"), alanBox), 0, 0);
    alanGrid->addWidget(cmb_alan, 0, 1);
    alanGrid->addWidget(alanListeleButton, 0, 2);
    lst_alan = new QListWidget(alanBox);
    lst_alan->setObjectName(QStringLiteral("lst_alan"));
    alanGrid->addWidget(lst_alan, 1, 0, 1, 3);
    lst_degerler = new QListWidget(alanBox);
    lst_degerler->setObjectName(QStringLiteral("lst_degerler"));

    // The five list buttons beside each chosen list.
    const auto listButtons = [this](bool accounts, QWidget* parent) {
        // Created without a parent: the addLayout calls below give it to the group box's grid,
        // which then owns it.
        auto* column = new QVBoxLayout;
        // `side` and the running number form the object names: "-->" beside the accounts is
        // btn_cari1, "<<-" beside the values is btn_deger5. Reordering the table below therefore
        // renames the buttons.
        const QString side = accounts ? QStringLiteral("cari") : QStringLiteral("deger");
        const std::pair<const char*, std::function<void()>> buttons[] = {
            {"-->", [this, accounts] { ekle(accounts); }},
            {"<--", [this, accounts] { cikar(accounts); }},
            {"T", [this, accounts] { tumu(accounts); }},
            {"->>", [this, accounts] { sonunaKadarEkle(accounts); }},
            {"<<-", [this, accounts] { temizle(accounts); }}};
        int i = 0;
        for (const auto& [text, slot] : buttons) {
            QPushButton* b = button(QString::fromLatin1(text), QStringLiteral("btn_%1%2").arg(side).arg(++i), parent);
            b->setMaximumWidth(40);
            connect(b, &QPushButton::clicked, this, slot);
            column->addWidget(b);
        }
        column->addStretch(1);
        return column;
    };
    cariGrid->addLayout(listButtons(true, cariBox), 0, 3, 6, 1);
    cariGrid->addWidget(lst_cariler, 0, 4, 6, 1);
    alanGrid->addLayout(listButtons(false, alanBox), 0, 3, 2, 1);
    alanGrid->addWidget(lst_degerler, 0, 4, 2, 1);

    auto* olcuBox = new QGroupBox(kriterler);
    auto* olcu = new QVBoxLayout(olcuBox);
    rb_giris = new QRadioButton(QStringLiteral("Giriş"), olcuBox);
    rb_cikis = new QRadioButton(QStringLiteral("Çıkış"), olcuBox);
    rb_tutar = new QRadioButton(QStringLiteral("Tutar"), olcuBox);
    rb_miktar = new QRadioButton(QStringLiteral("Miktar"), olcuBox);
    // All four radio buttons have the same parent, and Qt makes such siblings exclude one another.
    // Without the two groups, choosing "Tutar" would uncheck "Giriş"; with them each pair holds
    // its own choice.
    auto* sides = new QButtonGroup(olcuBox);
    sides->addButton(rb_giris);
    sides->addButton(rb_cikis);
    auto* kinds = new QButtonGroup(olcuBox);
    kinds->addButton(rb_tutar);
    kinds->addButton(rb_miktar);
    rb_giris->setChecked(true);
    rb_tutar->setChecked(true);
    for (QRadioButton* r : {rb_giris, rb_cikis, rb_tutar, rb_miktar}) olcu->addWidget(r);
    QPushButton* olusturButton = button(QStringLiteral("Oluştur =>"), QStringLiteral("btn_olustur"), olcuBox);
    olcu->addWidget(olusturButton);
    olcu->addStretch(1);

    row->addWidget(cariBox, 3);
    row->addWidget(alanBox, 3);
    row->addWidget(olcuBox, 1);
    tabs->addTab(kriterler, QStringLiteral("Analiz Kriterleri"));

    analizRaporu = new QWidget(tabs);
    auto* raporLayout = new QVBoxLayout(analizRaporu);
    m_raporGrid = new DataGrid(analizRaporu);
    m_raporGrid->setObjectName(QStringLiteral("grd_analiz"));
    m_raporGrid->setDataset(m_rapor.get());
    raporLayout->addWidget(m_raporGrid);
    tabs->addTab(analizRaporu, QStringLiteral("Analiz Raporu"));

    // The destructor walks this list. It is kept as QPointers, which turn null by themselves when
    // a grid is deleted.
    m_grids = {grd_cariler, m_raporGrid};
    grafik = new QWidget(tabs);
    // The layout installs itself on the page; rebuildCharts() reaches it again through
    // grafik->layout().
    new QVBoxLayout(grafik);
    tabs->addTab(grafik, QStringLiteral("Grafik"));

    connect(cariListeleButton, &QPushButton::clicked, this, [this] { cariListele(); });
    connect(btn_numuneara, &QPushButton::clicked, this, [this] { btn_numunearaClick(); });
    connect(alanListeleButton, &QPushButton::clicked, this, [this] { alanListele(); });
    connect(olusturButton, &QPushButton::clicked, this, [this] { olustur(); });
    // Connected after the pages were added, so the currentChanged signal of the first addTab does
    // not arrive here. The page is compared by widget, not by index, so tabs placed before it do
    // no harm. The totals are queried again each time the chart page becomes current.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index) == grafik) grafikleriHesapla();
    });
    // The default prompt; being a member, it can be replaced by another source of text. A
    // cancelled dialog gives nullopt, which differs from an accepted empty text.
    inputText = [tabs](const QString& caption, const QString& prompt, const QString& preset) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(tabs, caption, prompt, QLineEdit::Normal, preset, &ok);
        if (!ok) return std::nullopt;
        return text;
    };
}

// The body runs before the members are destroyed, so the grids let go of m_cariler and m_rapor
// while both still exist. A grid that outlives this object would otherwise hold a dangling dataset
// pointer.
StockMovementAnalysisPages::~StockMovementAnalysisPages()
{
    // The tab widget may have deleted the grids already.
    for (const QPointer<DataGrid>& grid : m_grids)
        if (grid) grid->setDataset(nullptr);
}

// Asks for a brand, then totals it per month for each customer found among the listed movements.
// Returns false after a blank or cancelled prompt or a reported error, and true once the rows are
// shown.
bool StockMovementAnalysisPages::customerBrandAnalysis(bool amounts)
{
    const std::optional<QString> brand = inputText(QStringLiteral("MARKA Girin"), kInputLabel, QString());
    // Cancelling and entering only spaces are treated alike. The trimming serves this test alone:
    // the brand goes on to the analysis exactly as typed.
    if (!brand || brand->trimmed().isEmpty()) {
        m_messages.warning(StockMovementAnalyses::kBrandEmpty);
        return false;
    }
    // Created per call, so it works with the company code that the session holds at that moment.
    StockMovementAnalyses analyses(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    return guarded(m_messages, [&] {
        // The customers of the movements listed last (before any listing: of the company).
        QStringList customers;
        for (const QVariant& v :
             analyses.distinctValues(QStringLiteral("FIRMAADI"), {m_report.fromWhere(), m_report.params()}))
            customers << v.toString();
        // The key is assigned only when the analysis returns. If it throws, m_customerRun still
        // names the earlier run, and the next attempt can replace those rows.
        m_customerRun = analyses.customerBrandMonths(customers, *brand, m_customerRun, amounts);
        StockMovementAnalyses::customerRows(m_customerRun).openIn(*m_rapor);
        m_rapor->fetchAll();
        showRows(QStringLiteral("ANALIZ1"), {});
        m_tabs->setCurrentWidget(analizRaporu);
    });
}

// Works like customerBrandAnalysis() but without a prompt: the names are the brands of the listed
// movements, and each brand gets a row of its own.
bool StockMovementAnalysisPages::brandAnalysis(bool amounts)
{
    StockMovementAnalyses analyses(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    return guarded(m_messages, [&] {
        // The brands of the movements listed last (before any listing: of the company).
        QStringList brands;
        for (const QVariant& v :
             analyses.distinctValues(QStringLiteral("MARKA"), {m_report.fromWhere(), m_report.params()}))
            brands << v.toString();
        // Shares m_customerRun with the customer analysis, since both write ANALIZ1 rows. Running
        // one after the other therefore replaces the other's rows instead of leaving them behind.
        m_customerRun = analyses.brandMonths(brands, m_customerRun, amounts);
        StockMovementAnalyses::customerRows(m_customerRun).openIn(*m_rapor);
        m_rapor->fetchAll();
        showRows(QStringLiteral("ANALIZ1"), {});
        m_tabs->setCurrentWidget(analizRaporu);
    });
}

// Narrows the account filter to one card by putting its code in both ends of the range. It only
// fills the boxes; the accounts are listed when cariListele() runs. Returns false, with the boxes
// untouched, if no picker is set or nothing was picked.
bool StockMovementAnalysisPages::btn_numunearaClick()
{
    const auto card = pickAccount ? pickAccount() : std::nullopt;
    if (!card) return false;
    edt_carikod1->setText(card->first);
    edt_carikod2->setText(card->first);
    return true;
}

bool StockMovementAnalysisPages::cariListele()
{
    StockMovementAnalyses analyses(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    return guarded(m_messages, [&] {
        analyses
            .accounts(edt_carikod1->text(), edt_carikod2->text(), edt_musteritipi->text(), edt_ilgili->text(),
                      edt_ozelkod3->text())
            .openIn(*m_cariler);
        // Fetched to the end first, so that the count shown below covers the whole result and not
        // just the rows loaded so far.
        m_cariler->fetchAll();
        grd_cariler->setVisibleColumns({QStringLiteral("FIRMA_ADI"), QStringLiteral("CARIKOD")});
        grd_cariler->setCaption(QStringLiteral("FIRMA_ADI"), QStringLiteral("CARI UNVAN"));
        lbl_carisayisi->setText(QString::number(m_cariler->rowCount()));
    });
}

// Fills the left-hand value list with the distinct values that the chosen column has among the
// movements of the report's current statement. The right-hand list of chosen values is left as it
// is.
bool StockMovementAnalysisPages::alanListele()
{
    const QString column = cmb_alan->currentData().toString();
    if (column.isEmpty()) {
        m_messages.warning(StockMovementAnalyses::kFieldNeeded);
        return false;
    }
    StockMovementAnalyses analyses(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    return guarded(m_messages, [&] {
        // Cleared before the query runs, so after a failed query the list is empty and does not
        // show values of another column.
        lst_alan->clear();
        for (const QVariant& v : analyses.distinctValues(column, {m_report.fromWhere(), m_report.params()})) {
            auto* item = new QListWidgetItem(valueText(v), lst_alan);
            // Keeps the value with its own type; ekle() and sonunaKadarEkle() copy it on, and
            // olustur() hands it to the pivot.
            item->setData(Qt::UserRole, v);
        }
        // Making the first row current gives "-->" something to add and "->>" a place to start
        // without a click in the list.
        if (lst_alan->count() > 0) lst_alan->setCurrentRow(0);
    });
}

// Copies the current account or value to the end of the chosen list. The source row stays and the
// current row does not move on, so pressing twice adds the same entry twice.
void StockMovementAnalysisPages::ekle(bool accounts)
{
    if (accounts) {
        // A closed dataset counts as having no current row, which the range check below then
        // rejects.
        const int r = m_cariler->isOpen() ? m_cariler->currentRow() : -1;
        if (r < 0 || r >= m_cariler->rowCount()) return;
        lst_cariler->addItem(m_cariler->value(r, m_cariler->fieldIndex(QStringLiteral("FIRMA_ADI"))).toString());
        return;
    }
    const QListWidgetItem* current = lst_alan->currentItem();
    if (!current) return;
    // Constructing the item with the list as parent appends it and makes the list its owner.
    auto* item = new QListWidgetItem(current->text(), lst_degerler);
    item->setData(Qt::UserRole, current->data(Qt::UserRole));
}

void StockMovementAnalysisPages::cikar(bool accounts)
{
    QListWidget* list = accounts ? lst_cariler : lst_degerler;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;  // nothing chosen, nothing removed
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    delete selected.first();
}

// Appends the marker entry that stands for all accounts or all values. It may sit beside ordinary
// entries, giving a total row or column among the others.
void StockMovementAnalysisPages::tumu(bool accounts)
{
    if (accounts) {
        lst_cariler->addItem(StockMovementAnalyses::kAllAccounts);
        return;
    }
    auto* item = new QListWidgetItem(StockMovementAnalyses::kAllValues, lst_degerler);
    // olustur() reads values from Qt::UserRole, not from the text, so the marker has to be stored
    // there too. Accounts are read by their text and need no such data.
    item->setData(Qt::UserRole, StockMovementAnalyses::kAllValues);
}

// Appends everything from the current row to the last, the current row included. With 10 rows and
// index 6 current, it adds indexes 6 to 9, four entries. With no current row the index is -1, qMax
// makes it 0, and the whole list is added.
void StockMovementAnalysisPages::sonunaKadarEkle(bool accounts)
{
    if (accounts) {
        if (!m_cariler->isOpen()) return;
        // The loop runs to rowCount(), so the remaining rows must be loaded before it starts.
        m_cariler->fetchAll();
        const int name = m_cariler->fieldIndex(QStringLiteral("FIRMA_ADI"));
        for (int r = qMax(0, m_cariler->currentRow()); r < m_cariler->rowCount(); ++r)
            lst_cariler->addItem(m_cariler->value(r, name).toString());
        return;
    }
    for (int r = qMax(0, lst_alan->currentRow()); r < lst_alan->count(); ++r) {
        auto* item = new QListWidgetItem(lst_alan->item(r)->text(), lst_degerler);
        item->setData(Qt::UserRole, lst_alan->item(r)->data(Qt::UserRole));
    }
}

void StockMovementAnalysisPages::temizle(bool accounts)
{
    (accounts ? lst_cariler : lst_degerler)->clear();
}

// Runs the pivot: each chosen account gives a row and each chosen value a column. The filters come
// from the criteria panel as it stands now, while the values offered came from the movements
// listed earlier, so the two can differ if the panel was changed in between.
bool StockMovementAnalysisPages::olustur()
{
    const QString column = cmb_alan->currentData().toString();
    if (column.isEmpty()) {
        m_messages.warning(StockMovementAnalyses::kFieldNeeded);
        return false;
    }
    // The table has a fixed number of value columns: 60 entries still pass, 61 are refused before
    // anything is written. Marker entries and duplicates count too, as each takes a column.
    if (lst_degerler->count() > StockMovementAnalyses::kMaxValues) {
        m_messages.warning(StockMovementAnalyses::kTooManyValues);
        return false;
    }
    QStringList accounts;
    for (int i = 0; i < lst_cariler->count(); ++i) accounts << lst_cariler->item(i)->text();
    QList<QVariant> values;
    QStringList captions;
    for (int i = 0; i < lst_degerler->count(); ++i) {
        // Values and captions are filled in the same pass and so share their index. showRows()
        // relies on this: captions[0] titles ALAN1, which holds the sums of values[0].
        values << lst_degerler->item(i)->data(Qt::UserRole);
        captions << lst_degerler->item(i)->text();
    }
    PivotMeasure measure;
    // One button of each pair is enough to read, as the groups keep exactly one checked: "Çıkış"
    // is giris == false and "Miktar" is tutar == false.
    measure.giris = rb_giris->isChecked();
    measure.tutar = rb_tutar->isChecked();
    StockMovementAnalyses analyses(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    return guarded(m_messages, [&] {
        // Read inside the guarded block, so a CriteriaError raised while reading the panel ends as
        // a message.
        const shell::CriteriaValues panel = m_criteria();
        PivotFilters filters;
        filters.from = panel.date(QStringLiteral("edt_islemtarihi1"));
        filters.to = panel.date(QStringLiteral("edt_islemtarihi2"));
        filters.stokFrom = panel.text(QStringLiteral("edt_stokno1"));
        filters.stokTo = panel.text(QStringLiteral("edt_stokno2"));
        filters.islemturu = panel.text(QStringLiteral("cmb_islemturu"));
        filters.islemcinsi = panel.text(QStringLiteral("cmb_islemcinsi"));
        // The pivot has a run key separate from m_customerRun, because its rows live in ANALIZ2. A
        // new pivot thus replaces only the previous pivot's rows.
        m_pivotRun = analyses.pivot(accounts, column, values, measure, filters, m_pivotRun);
        StockMovementAnalyses::pivotRows(m_pivotRun).openIn(*m_rapor);
        m_rapor->fetchAll();
        showRows(QStringLiteral("ANALIZ2"), captions);
        m_tabs->setCurrentWidget(analizRaporu);
    });
}

// Sets the grid's columns and titles for rows already opened in m_rapor; `table` only selects the
// layout. `captions` matters for the pivot alone, which shows as many ALAN columns as there are
// captions.
void StockMovementAnalysisPages::showRows(const QString& table, const QStringList& captions)
{
    QStringList fields{QStringLiteral("ACIKLAMA1"), QStringLiteral("ACIKLAMA2")};
    if (table == QLatin1String("ANALIZ1")) {
        fields << kMonthCaptions;
        m_raporGrid->setVisibleColumns(fields);
        m_raporGrid->setCaption(QStringLiteral("ACIKLAMA1"), QStringLiteral("ACIKLAMA1"));
        // The pivot layout blanks this title on the same grid, so it has to be put back here.
        m_raporGrid->setCaption(QStringLiteral("ACIKLAMA2"), QStringLiteral("ACIKLAMA2"));
        return;
    }
    // Each value's column is titled with the value; the second text column has no title.
    for (int k = 0; k < captions.size(); ++k) fields << QStringLiteral("ALAN%1").arg(k + 1);
    // With two values the grid shows ACIKLAMA1, ACIKLAMA2, ALAN1 and ALAN2; with none, just the
    // two text columns.
    m_raporGrid->setVisibleColumns(fields);
    m_raporGrid->setCaption(QStringLiteral("ACIKLAMA2"), QString());
    for (int k = 0; k < captions.size(); ++k) m_raporGrid->setCaption(QStringLiteral("ALAN%1").arg(k + 1), captions[k]);
}

// Collects the monthly entry and exit totals for the current criteria and redraws the charts. The
// old bars are dropped first and the redraw happens even after an error, so a failed query leaves
// charts without bars, not outdated figures.
void StockMovementAnalysisPages::grafikleriHesapla()
{
    m_bars.clear();
    guarded(m_messages, [&] {
        const shell::CriteriaValues panel = m_criteria();
        const QList<MonthTotals> entries = m_report.monthly(panel, Direction::In);
        const QList<MonthTotals> exits = m_report.monthly(panel, Direction::Out);
        QList<std::pair<int, double>> entryQuantity, exitAmount, exitQuantity;
        for (const MonthTotals& m : entries) entryQuantity.append({m.AYLAR, m.TMIKTAR});
        for (const MonthTotals& m : exits) {
            exitAmount.append({m.AYLAR, m.TGENEL});
            exitQuantity.append({m.AYLAR, m.TMIKTAR});
        }
        // The order must match kChartTitles: entry quantity, exit amount, exit quantity. Assigned
        // only after both queries succeed, so m_bars holds either all three series or none.
        m_bars = {entryQuantity, exitAmount, exitQuantity};
    });
    rebuildCharts();
}

void StockMovementAnalysisPages::rebuildCharts()
{
    // Deleting the box also deletes the chart views inside it and takes it out of the page's
    // layout, so charts do not pile up with each visit.
    delete m_chartBox;
    m_chartBox = new QWidget(grafik);
    auto* row = new QHBoxLayout(m_chartBox);
    for (int i = 0; i < 3; ++i) {
        auto* set = new QBarSet(QString::fromUtf8(kChartTitles[i]));
        QStringList months;
        // m_bars is empty after a failed query; the chart is then still created, with its title
        // but no bars.
        if (i < m_bars.size())
            for (const auto& [month, value] : m_bars.at(i)) {
                // Label and value are appended together, which keeps each bar over its own month.
                // The label is the plain month number, so March appears as "3".
                months << QString::number(month);
                *set << value;
            }
        QChartView* view = barChart(QString::fromUtf8(kChartTitles[i]), set, months, m_chartBox);
        view->setObjectName(QStringLiteral("chart%1").arg(i));
        view->setMinimumHeight(240);
        row->addWidget(view);
    }
    grafik->layout()->addWidget(m_chartBox);
}

}  // namespace nor::stock
