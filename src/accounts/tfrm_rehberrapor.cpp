#include "tfrm_rehberrapor.h"

#include "accountanalysispage.h"
#include "accountpicker.h"
#include "barchart.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "exportdialog.h"
#include "layoutprint.h"
#include "ledgerpostingerror.h"
#include "messages.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>

namespace nor::accounts {

const QString Tfrm_rehberrapor::kLayoutFile = QStringLiteral("CARIRAPTABLOAYAR.ini");

Tfrm_rehberrapor::Tfrm_rehberrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<AccountReports>(session.db, session.db.defaultTransaction(), session.ctx),
                          parent),
      smsClient(messaging::SmsOperators::load(session.ctx.programyolu), session.ctx.sirketunvani),
      m_movements(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    edt_tborc = totalBoxes.value(QStringLiteral("edt_tborc"));
    edt_talacak = totalBoxes.value(QStringLiteral("edt_talacak"));
    edt_bakiye = totalBoxes.value(QStringLiteral("edt_bakiye"));

    // Debit cards in red, credit cards in the caption colour, cards with unpaid documents in grey.
    grid().addColourRule(QStringLiteral("DURUM"), [](const QVariant& value, int) {
        CellColours c;
        const QString side = value.toString().trimmed();
        if (side == QLatin1String("B")) c.background = QColor(248, 196, 190);
        if (side == QLatin1String("A")) c.background = QColor(185, 209, 234);
        return c;
    });
    grid().addColourRule(QStringLiteral("ODENMEMISEVRAKTUTARI"), [](const QVariant& value, int) {
        CellColours c;
        if (value.toDouble() > 0) c.background = QColor(223, 217, 223);
        return c;
    });

    // The movement pane beside the list.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    tabs->removeTab(0);
    splitter->addWidget(&grid());
    grid().show();  // a page taken out of the tabs is hidden
    m_movementGrid = new DataGrid(splitter);
    m_movementGrid->setDataset(m_movements.get());
    QStringList movementFields;
    for (const auto& [field, caption] : AccountReports::movementColumns()) {
        movementFields << field;
        m_movementGrid->setCaption(field, caption);
    }
    m_movementGrid->setVisibleColumns(movementFields);
    m_movementGrid->setVisible(false);
    tabs->insertTab(0, splitter, QStringLiteral("Genel Liste"));
    tabs->setCurrentIndex(0);
    CheckBox10 = new QCheckBox(QStringLiteral("Cari Hareketini Göster"), this);
    panel()->addWidget(CheckBox10, panel()->rowCount(), 0, 1, 2);

    addPanelButton(QStringLiteral("btn_carikodara"), QStringLiteral("..."), [this] { btn_carikodaraClick(); });
    addPanelButton(QStringLiteral("btn_firmaadiara"), QStringLiteral("..."), [this] { btn_firmaadiaraClick(); });

    addCommand(mnu_rapor, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
    addCommand(mnu_rapor, QStringLiteral("Etiket Bas"), [this] { EtiketBas1Click(); });
    addCommand(mnu_yazdir, QStringLiteral("Cari Bilgi/Hareket Raporu (Fr3)"),
               [this] { CariBilgiHareketRaporu1Click(); });
    QMenu* analiz = menuBar->addMenu(QStringLiteral("Analizler"));
    analysisPage = new AccountAnalysisPage(session, messages, this);
    tabs->addTab(analysisPage, QStringLiteral("Analizler"));
    addCommand(analiz, QStringLiteral("Aylık Analiz Oluştur"), [this] { Musterianalizleri1(); });
    addCommand(analiz, QStringLiteral("Marka Analizi Oluştur"), [this] { Markaanalizleri1(); });
    addCommand(analiz, QStringLiteral("Grup Kodu Analizi Oluştur"), [this] { Grupkoduanalizleri1(); });
    addCommand(analiz, QStringLiteral("Analizi Excele Aktar"), [this] { AnaliziExceleAktar1Click(); });
    addCommand(analiz, QStringLiteral("Analizi Bas"), [this] { AnaliziBas1Click(); });
    addCommand(analiz, QStringLiteral("Secilen Carileri Getir"), [this] { SecilenCarileriGetir1Click(); });
    connect(analysisPage->BitBtn5, &QPushButton::clicked, this, [this] { AnaliziBas1Click(); });
    connect(analysisPage->BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    QMenu* islemler = menuBar->addMenu(QStringLiteral("İşlemler"));
    addCommand(islemler, QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });
    addCommand(islemler, QStringLiteral("Secilen Carilerin Para Birmini Değiştir"),
               [this] { changeListedColumn(BulkColumn::Currency); });
    addCommand(islemler, QStringLiteral("Secilen Carilerin İlgili Kişisini Değiştir"),
               [this] { changeListedColumn(BulkColumn::Contact); });
    addCommand(islemler, QStringLiteral("Secilen Carilerin Kdv Oranını Değiştir"),
               [this] { changeListedColumn(BulkColumn::VatRate); });
    addCommand(islemler, QStringLiteral("Bakiye Güncelle"), [this] { BakiyeGncelle1Click(); });
    addCommand(islemler, QStringLiteral("Ekrandakileri Arama Listesine At"), [this] { toCallList(false); });
    addCommand(
        islemler, QStringLiteral("Tek Arama Listesine At"), [this] { toCallList(true); }, QKeySequence(Qt::Key_F6));
    buildBulkPage();
    buildSmsPage();
    buildMailPage();
    grafikPage = new QWidget(tabs);
    grafikPage->setObjectName(QStringLiteral("tab_grafik"));
    new QHBoxLayout(grafikPage);
    tabs->addTab(grafikPage, QStringLiteral("Grafik"));
    for (auto& rows : m_charts) rows = std::make_unique<Dataset>(session.db, session.db.defaultTransaction());
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs->widget(index) == grafikPage) showCharts();
        if (tabs->widget(index) == mailPage) TabSheet5Show();
    });

    connect(CheckBox10, &QCheckBox::toggled, this, [this] { CheckBox10Click(); });
    connect(&listDataset(), &Dataset::currentRowChanged, this, [this] {
        if (CheckBox10->isChecked()) showMovements();
    });
    connect(&grid(), &DataGrid::rowDoubleClicked, this, [this] { gridDblClick(); });
    connect(m_movementGrid, &DataGrid::rowDoubleClicked, this, [this] { gridDblClick(); });
}

Tfrm_rehberrapor::~Tfrm_rehberrapor()
{
    m_movementGrid->setDataset(nullptr);
}

void Tfrm_rehberrapor::showEvent(QShowEvent* event)
{
    shell::ReportWindow::showEvent(event);
    FormShow();
}

void Tfrm_rehberrapor::FormShow()
{
    if (!m_rightsRead) {
        m_rightsRead = true;
        guarded([this] {
            m_rights = shell::RightsService(session().db, session().db.defaultTransaction())
                           .load(session().ctx, QStringLiteral("cari rapor"));
        });
        // The day and month boxes start on today: birthdays and anniversaries falling today.
        const QDate today = QDate::currentDate();
        for (const char* n : {"EDT_GUN1", "EDT_GUN2"})
            edits.value(QLatin1String(n))->setText(today.toString(QStringLiteral("dd")));
        for (const char* n : {"EDT_AY1", "EDT_AY2"})
            edits.value(QLatin1String(n))->setText(today.toString(QStringLiteral("MM")));
    }
    shell::ReportWindow::FormShow();
}

void Tfrm_rehberrapor::showMovements()
{
    const Dataset& list = listDataset();
    if (!list.isOpen() || list.currentRow() < 0) return;
    guarded([this] {
        const columns::ListStatement rows = rules().movements(listDataset().asString(QStringLiteral("CARIKOD")));
        rows.openIn(*m_movements);
        m_movements->fetchAll();
    });
}

void Tfrm_rehberrapor::CheckBox10Click()
{
    m_movementGrid->setVisible(CheckBox10->isChecked());
    if (CheckBox10->isChecked()) showMovements();
}

void Tfrm_rehberrapor::SecilenCarileriGetir1Click()
{
    reselect(QStringLiteral("FIRMA_KODU"));
}

void Tfrm_rehberrapor::SecilenleriGetir1Click()
{
    reselect(QStringLiteral("FIRMA_ADI"));
}

void Tfrm_rehberrapor::gridDblClick()
{
    const Dataset& list = listDataset();
    if (!list.isOpen() || list.isEmpty() || list.currentRow() < 0) return;
    if (!AccountReports::mayOpenLedger(m_rights, list.asString(QStringLiteral("KAYITTURU")))) return;
    if (openLedger) openLedger(list.asString(QStringLiteral("CARIKOD")), list.asString(QStringLiteral("FIRMA_ADI")));
}

QList<std::pair<QString, QString>> Tfrm_rehberrapor::printLayouts()
{
    QList<std::pair<QString, QString>> layouts;
    for (const shell::PrintChoice& p : accountReportDefinition().layouts) layouts.append({p.caption, p.file});
    return layouts;
}

bool Tfrm_rehberrapor::GenelRapor1Click()
{
    return yazdir(QStringLiteral("rp_firma.frf"));
}

QList<AnalysedAccount> Tfrm_rehberrapor::listedAccounts()
{
    QList<AnalysedAccount> accounts;
    Dataset& list = listDataset();
    if (!list.isOpen()) return accounts;
    list.fetchAll();
    const int code = list.fieldIndex(QStringLiteral("CARIKOD"));
    const int title = list.fieldIndex(QStringLiteral("FIRMA_ADI"));
    for (int row = 0; row < list.rowCount(); ++row)
        accounts.append({list.value(row, code).toString(), list.value(row, title).toString()});
    return accounts;
}

void Tfrm_rehberrapor::showAnalysisPage()
{
    tabs->setCurrentWidget(analysisPage);
}

bool Tfrm_rehberrapor::Musterianalizleri1()
{
    showAnalysisPage();
    return analysisPage->monthly(listedAccounts());
}

bool Tfrm_rehberrapor::Markaanalizleri1()
{
    showAnalysisPage();
    return analysisPage->byValue(true, listedAccounts());
}

bool Tfrm_rehberrapor::Grupkoduanalizleri1()
{
    showAnalysisPage();
    return analysisPage->byValue(false, listedAccounts());
}

bool Tfrm_rehberrapor::BitBtn11Click()
{
    showAnalysisPage();
    return analysisPage->invoiceSummary(listAsItStands());
}

bool Tfrm_rehberrapor::AnaliziExceleAktar1Click()
{
    if (!m_rights.has(shell::Right::VERIVER)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki:VeriVer)"));
        return false;
    }
    return !ExportDialog::saveAsWorkbook(
                this, messages(), [this] { return analysisPage->grid->exportRows(); }, QStringLiteral("Analiz"))
                .isEmpty();
}

bool Tfrm_rehberrapor::AnaliziBas1Click()
{
    // The layout reads the rows of an analysis; the invoice summary has other columns.
    if (!analysisPage->rows().hasField(QStringLiteral("CALISMA"))) return false;
    return outputs().printLayout(kAnalysisLayout, analysisPage->shown());
}

columns::ListStatement Tfrm_rehberrapor::listAsItStands()
{
    // Before any listing, the company's cards: never another company's.
    return shownList().sql.isEmpty() ? query().list() : shownList();
}

bool Tfrm_rehberrapor::EtiketBas1Click()
{
    // Two labels side by side on a strip, for the list as it stands (no new listing).
    return outputs().printLayout(kLabelLayout, listAsItStands());
}

bool Tfrm_rehberrapor::CariBilgiHareketRaporu1Click()
{
    // The listed cards and the current card's movements: two row sets, one report.
    struct Print : shell::LayoutPrint {
        std::unique_ptr<Dataset> movements;
    };
    return shell::showPrint<shell::LayoutPrint>(
        messages(), outputs().preview, [this]() -> std::unique_ptr<shell::LayoutPrint> {
            auto print = std::make_unique<Print>();
            const QString path = shell::layoutPath(session().ctx.programyolu, kAccountMovementLayout);
            if (QFile::exists(path)) print->report.load(path);  // without its file the report is empty
            Database& db = session().db;
            const columns::ListStatement accounts = listAsItStands();
            print->rows = std::make_unique<Dataset>(db, db.defaultTransaction());
            accounts.openIn(*print->rows);
            print->report.setDataset(QStringLiteral("firmalar"), *print->rows);
            const Dataset& list = listDataset();
            const QString carikod =
                list.isOpen() && list.currentRow() >= 0 ? list.asString(QStringLiteral("CARIKOD")) : QString();
            print->movements = std::make_unique<Dataset>(db, db.defaultTransaction());
            const StatementList movements = rules().movements(carikod);
            print->movements->setSql(movements.sql);
            print->movements->setParams(movements.params);
            print->movements->open();
            print->report.setDataset(QStringLiteral("carihareket"), *print->movements);
            return print;
        });
}

namespace {

struct ChartLook {
    const char* title;
    QColor colour;
    const char* value;  ///< the column the bars stand for
};

const ChartLook kCharts[2] = {
    {"Aylara Göre Müşteri Sayısı", QColor(128, 64, 64), "ADET"},
    {"Aylara Göre Müşterilerin Satış Faturaları", QColor(0, 128, 128), "TGENEL"},
};

}  // namespace

bool Tfrm_rehberrapor::showCharts()
{
    if (!listele()) return false;
    return guarded([this] {
        rules().accountsByMonth().openIn(*m_charts[0]);
        rules().salesByMonth().openIn(*m_charts[1]);
        for (auto& rows : m_charts) rows->fetchAll();
        rebuildCharts();
    });
}

void Tfrm_rehberrapor::rebuildCharts()
{
    delete m_chartBox;
    m_chartBox = new QWidget(grafikPage);
    auto* row = new QHBoxLayout(m_chartBox);
    for (int i = 0; i < 2; ++i) {
        Dataset& rows = *m_charts[i];
        auto* set = new QBarSet(QString::fromUtf8(kCharts[i].value));
        set->setColor(kCharts[i].colour);
        QStringList months;
        const int year = rows.fieldIndex(QStringLiteral("YIL"));
        const int month = rows.fieldIndex(QStringLiteral("AYLAR"));
        const int value = rows.fieldIndex(QString::fromUtf8(kCharts[i].value));
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Cards without a record date have no month: their bar is unnamed.
            const QVariant m = rows.value(r, month);
            months << (m.isNull() ? QStringLiteral("-")
                                  : QStringLiteral("%1.%2")
                                        .arg(m.toInt(), 2, 10, QLatin1Char('0'))
                                        .arg(rows.value(r, year).toInt()));
            *set << rows.value(r, value).toDouble();
        }
        QChartView* view = barChart(QString::fromUtf8(kCharts[i].title), set, months, m_chartBox);
        view->setObjectName(QStringLiteral("DBChart%1").arg(i + 1));
        row->addWidget(view);
    }
    grafikPage->layout()->addWidget(m_chartBox);
}

std::optional<std::pair<QString, QString>> Tfrm_rehberrapor::chooseAccount()
{
    return pickAccount ? pickAccount() : pickAccountCodeAndTitle(session(), messages(), this);
}

void Tfrm_rehberrapor::btn_carikodaraClick()
{
    const auto card = chooseAccount();
    if (!card) return;
    edits.value(QStringLiteral("edt_carikod1"))->setText(card->first);
    edits.value(QStringLiteral("edt_carikod2"))->setText(card->first);
}

void Tfrm_rehberrapor::btn_firmaadiaraClick()
{
    if (const auto card = chooseAccount()) edits.value(QStringLiteral("edt_firma_adi"))->setText(card->second);
}

void Tfrm_rehberrapor::buildBulkPage()
{
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("tab_toplu"));
    auto* layout = new QGridLayout(page);
    const auto edit = [page](const char* name, const QString& text = {}) {
        auto* e = new QLineEdit(text, page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto combo = [page](const char* name, const QStringList& items, bool editable) {
        auto* c = new QComboBox(page);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        c->addItems(items);
        return c;
    };
    auto* rows = new QGroupBox(QStringLiteral("Toplu Cari Harekete İşleme"), page);
    auto* rowsLayout = new QGridLayout(rows);
    rb_borc = new QRadioButton(QStringLiteral("B"), rows);
    rb_alacak = new QRadioButton(QStringLiteral("A"), rows);
    rb_borc->setChecked(true);
    edt_TUTAR = edit("edt_TUTAR");
    edt_tarih = edit("edt_tarih");
    edt_vadetarihi = edit("edt_vadetarihi");
    for (QLineEdit* date : {edt_tarih, edt_vadetarihi}) makeTypedBox(date);
    edt_evrakno = edit("edt_evrakno");
    EDT_PARABIRIMI =
        combo("EDT_PARABIRIMI",
              {QStringLiteral("YTL"), QStringLiteral("USD"), QStringLiteral("EURO"), QStringLiteral("TL")}, true);
    EDT_PARABIRIMI->setCurrentText(QStringLiteral("TL"));
    edt_cariaciklamasi = edit("edt_cariaciklamasi");
    int r = 0;
    const auto rowCaption = [rows, rowsLayout, &r](const QString& text, QWidget* control) {
        auto* l = new QLabel(text, rows);
        l->setBuddy(control);
        rowsLayout->addWidget(l, r, 0);
        rowsLayout->addWidget(control, r, 1, 1, 2);
        ++r;
    };
    rowsLayout->addWidget(new QLabel(QStringLiteral("İşlem"), rows), r, 0);
    rowsLayout->addWidget(rb_borc, r, 1);
    rowsLayout->addWidget(rb_alacak, r, 2);
    ++r;
    rowCaption(QStringLiteral("Tutar"), edt_TUTAR);
    rowCaption(QStringLiteral("İşlem Tarihi"), edt_tarih);
    rowCaption(QStringLiteral("Vade Tarihi"), edt_vadetarihi);
    rowCaption(QStringLiteral("Evrak No"), edt_evrakno);
    rowCaption(QStringLiteral("Para Birimi"), EDT_PARABIRIMI);
    rowCaption(QStringLiteral("Acıklama"), edt_cariaciklamasi);
    layout->addWidget(rows, 0, 0, 8, 2);

    auto* source = new QGroupBox(QStringLiteral("Tutar Alma Yeri"), page);
    auto* sourceLayout = new QGridLayout(source);
    rb_soldaki = new QRadioButton(QStringLiteral("Soldaki Tutarı Al"), source);
    rb_sonuc = new QRadioButton(QStringLiteral("İşlem Sonucunu Al"), source);
    rb_soldaki->setChecked(true);
    ComboBox3 = combo("ComboBox3", AccountBulkOperations::multiplierColumns(), false);
    ComboBox3->insertItem(0, QString());
    ComboBox3->setCurrentIndex(0);
    Edit1 = edit("Edit1", QStringLiteral("1"));
    Edit2 = edit("Edit2", QStringLiteral("1"));
    sourceLayout->addWidget(rb_soldaki, 0, 0, 1, 2);
    sourceLayout->addWidget(rb_sonuc, 1, 0, 1, 2);
    sourceLayout->addWidget(new QLabel(QStringLiteral("Carpan 1"), source), 2, 0);
    sourceLayout->addWidget(ComboBox3, 2, 1);
    sourceLayout->addWidget(new QLabel(QStringLiteral("Carpan 2"), source), 3, 0);
    sourceLayout->addWidget(Edit1, 3, 1);
    sourceLayout->addWidget(new QLabel(QStringLiteral("Carpan 3"), source), 4, 0);
    sourceLayout->addWidget(Edit2, 4, 1);
    sourceLayout->addWidget(new QLabel(QStringLiteral("Özel kodlar bu işlem için sayı içermelidir."), source), 5, 0, 1,
                            2);
    layout->addWidget(source, 0, 2, 4, 2);
    BitBtn6 = new QPushButton(QStringLiteral("İşlemi Yap"), page);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn6->setToolTip(QStringLiteral("Cari Harekete İşle"));
    layout->addWidget(BitBtn6, 4, 2, 1, 2);

    auto* calls = new QGroupBox(QStringLiteral("Call (Arama) Listesine Aktarma "), page);
    auto* callsLayout = new QGridLayout(calls);
    ComboBox4 = combo("ComboBox4",
                      {QStringLiteral("1.LİSTE"), QStringLiteral("2.LİSTE"), QStringLiteral("3.LİSTE"),
                       QStringLiteral("4.LİSTE"), QStringLiteral("5.LİSTE")},
                      true);
    ComboBox5 = combo("ComboBox5",
                      {QStringLiteral("ÜRÜN ALIMI"), QStringLiteral("BİLGİ ALMAK"), QStringLiteral("ÜRÜN SATIŞI"),
                       QStringLiteral("SERVİS İSTEĞİ"), QStringLiteral("ÖZEL İSTEK"), QStringLiteral("ARKADAŞ"),
                       QStringLiteral("PAZARLAMA"), QStringLiteral("MUHASEBE"), QString()},
                      true);
    Edit3 = edit("Edit3");
    ComboBox6 = combo("ComboBox6",
                      {QStringLiteral("ALICI"), QStringLiteral("SATICI"), QStringLiteral("ÖZEL"),
                       QStringLiteral("BAYİİ"), QStringLiteral("ARKADAŞ"), QStringLiteral("REFERANS"), QString()},
                      true);
    Edit4 = edit("Edit4");
    Edit5 = edit("Edit5");
    const QList<std::pair<QString, QWidget*>> callFields{
        {QStringLiteral("Liste Türü"), ComboBox4}, {QStringLiteral("Arama Nedeni"), ComboBox5},
        {QStringLiteral("Arayacak Kişi"), Edit3},  {QStringLiteral("Müşteri Türü"), ComboBox6},
        {QStringLiteral("Call Grubu"), Edit4},     {QStringLiteral("Acıklama"), Edit5}};
    int c = 0;
    for (const auto& [text, control] : callFields) {
        auto* l = new QLabel(text, calls);
        l->setBuddy(control);
        callsLayout->addWidget(l, c, 0);
        callsLayout->addWidget(control, c, 1);
        ++c;
    }
    btn_aramalistesi = new QPushButton(QStringLiteral("Arama Listesine Aktar"), calls);
    btn_aramalistesi->setObjectName(QStringLiteral("btn_aramalistesi"));
    callsLayout->addWidget(btn_aramalistesi, c, 0, 1, 2);
    layout->addWidget(calls, 0, 4, 8, 2);
    layout->setRowStretch(8, 1);
    tabs->addTab(page, QStringLiteral("Toplu Cari Harekete İşleme"));

    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(btn_aramalistesi, &QPushButton::clicked, this, [this] { toCallList(false); });
}

AccountBulkOperations Tfrm_rehberrapor::bulk()
{
    return AccountBulkOperations(session().db, session().db.defaultTransaction(), session().ctx);
}

bool Tfrm_rehberrapor::runBulk(const std::function<void()>& work)
{
    try {
        return guarded(work);
    } catch (const LedgerPostingError& e) {
        messages().warning(e.message());
    }
    return false;
}

QList<qint64> Tfrm_rehberrapor::listedCards()
{
    QList<qint64> cards;
    Dataset& list = listDataset();
    if (!list.isOpen()) return cards;
    list.fetchAll();
    const int key = list.fieldIndex(QStringLiteral("FIRMA_KODU"));
    if (key < 0) return cards;
    for (int row = 0; row < list.rowCount(); ++row) cards << list.value(row, key).toLongLong();
    return cards;
}

bool Tfrm_rehberrapor::BitBtn6Click()
{
    const QList<qint64> cards = listedCards();
    if (cards.isEmpty()) return false;
    const std::optional<QList<QDate>> days = shell::typedinput::dates({edt_tarih, edt_vadetarihi}, messages());
    if (!days) return false;
    BulkRowInput input;
    input.side = rb_alacak->isChecked() ? QStringLiteral("A") : QStringLiteral("B");
    input.tutar = edt_TUTAR->text();
    input.fromResult = rb_sonuc->isChecked();
    input.carpan1 = ComboBox3->currentText();
    input.carpan2 = Edit1->text();
    input.carpan3 = Edit2->text();
    input.islemTarihi = days->at(0);
    input.vadeTarihi = days->at(1);
    input.evrakNo = edt_evrakno->text();
    input.paraBirimi = EDT_PARABIRIMI->currentText();
    input.aciklama = edt_cariaciklamasi->text();
    if (const QStringList refused = AccountBulkOperations::problems(input); !refused.isEmpty()) {
        messages().warning(refused.join(QLatin1Char('\n')));
        if (refused.first() == AccountBulkOperations::kNoCurrency)
            EDT_PARABIRIMI->setFocus();
        else
            edt_TUTAR->setFocus();
        return false;
    }
    if (!messages().question(AccountBulkOperations::kRowsQuestion)) return false;
    if (!runBulk([&] { bulk().postRows(cards, input); })) return false;
    messages().information(AccountBulkOperations::kDone);
    return true;
}

bool Tfrm_rehberrapor::changeListedColumn(BulkColumn column)
{
    const QList<qint64> cards = listedCards();
    if (cards.isEmpty()) return false;
    // The card's own rights decide a change of its columns.
    shell::Rights cardRights;
    if (!guarded([&] {
            cardRights = shell::RightsService(session().db, session().db.defaultTransaction())
                             .load(session().ctx, QStringLiteral("cari"));
        }))
        return false;
    if (!cardRights.has(shell::Right::DEGISTIRME)) {
        messages().warning(AccountBulkOperations::kNoChangeRight);
        return false;
    }
    const AccountBulkOperations::ColumnTexts texts = AccountBulkOperations::columnTexts(column);
    if (!messages().question(texts.question)) return false;
    std::optional<QString> answer;
    if (inputText) {
        answer = inputText(texts.title, texts.preset);
    } else {
        bool ok = false;
        const QString typed =
            QInputDialog::getText(this, texts.title, kInputLabel, QLineEdit::Normal, texts.preset, &ok);
        if (ok) answer = typed;
    }
    if (!answer) return false;
    BulkOutcome outcome;
    if (!runBulk([&] { outcome = bulk().changeColumn(cards, column, *answer, cardRights); })) return false;
    messages().information(outcome.skipped > 0
                               ? AccountBulkOperations::kDone +
                                     QStringLiteral("\nKilitli Kart (Değişmedi): %1").arg(outcome.skipped)
                               : AccountBulkOperations::kDone);
    return true;
}

bool Tfrm_rehberrapor::BakiyeGncelle1Click()
{
    const QList<qint64> cards = listedCards();
    if (cards.isEmpty()) return false;
    return runBulk([&] { bulk().refreshBalances(cards); });
}

bool Tfrm_rehberrapor::toCallList(bool onlyCurrent)
{
    QList<qint64> cards;
    if (onlyCurrent) {
        Dataset& list = listDataset();
        if (!list.isOpen() || list.currentRow() < 0) return false;
        cards << list.value(list.currentRow(), list.fieldIndex(QStringLiteral("FIRMA_KODU"))).toLongLong();
    } else {
        cards = listedCards();
    }
    if (cards.isEmpty()) return false;
    CallListPanel panel;
    panel.listeTuru = ComboBox4->currentText();
    panel.aramaNedeni = ComboBox5->currentText();
    panel.arayanAdi = Edit3->text();
    panel.musteriTipi = ComboBox6->currentText();
    panel.aramaGrubu = Edit4->text();
    panel.aciklama = Edit5->text();
    return runBulk([&] { bulk().addToCallList(cards, panel); });
}

}  // namespace nor::accounts
