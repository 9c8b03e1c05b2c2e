#include "tfrm_muavinrapor.h"

#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "ledgermaintenance.h"
#include "ledgerpickers.h"
#include "ledgerwindowparts.h"
#include "messages.h"
#include "query.h"
#include "quickreports.h"
#include "report.h"
#include "reportpreviewwindow.h"
#include "rights.h"
#include "transaction.h"
#include "trialbalance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::ledger {

namespace {

/// A criteria box: the member of LedgerCriteria it fills, its caption and
/// whether it is the second box of a pair.
struct CriteriaBox {
    const char* name;
    const char* caption;
    QString LedgerCriteria::*member;
};

const QList<CriteriaBox>& criteriaBoxes()
{
    static const QList<CriteriaBox> boxes{
        {"fisTarihi1", "Fiş Tarihi", &LedgerCriteria::fisTarihi1},
        {"fisTarihi2", "", &LedgerCriteria::fisTarihi2},
        {"fisNo1", "Fiş No", &LedgerCriteria::fisNo1},
        {"fisNo2", "", &LedgerCriteria::fisNo2},
        {"hesapKodu1", "Hesap Kodu", &LedgerCriteria::hesapKodu1},
        {"hesapKodu2", "", &LedgerCriteria::hesapKodu2},
        {"yevmiyeNo1", "Yevmiye No", &LedgerCriteria::yevmiyeNo1},
        {"yevmiyeNo2", "", &LedgerCriteria::yevmiyeNo2},
        {"borc1", "Borc", &LedgerCriteria::borc1},
        {"borc2", "", &LedgerCriteria::borc2},
        {"alacak1", "Alacak", &LedgerCriteria::alacak1},
        {"alacak2", "", &LedgerCriteria::alacak2},
        {"hesapAdi", "Hesap Adı", &LedgerCriteria::hesapAdi},
        {"hesapTipi", "Hesap Tipi", &LedgerCriteria::hesapTipi},
        {"hesapCinsi", "Hesap Cinsi", &LedgerCriteria::hesapCinsi},
        {"fisTuru", "Fiş Türü", &LedgerCriteria::fisTuru},
        {"anaHesapKodu", "Ana H.Kodu", &LedgerCriteria::anaHesapKodu},
        {"muavinHesapKodu", "Muavin H.Kodu", &LedgerCriteria::muavinHesapKodu},
        {"grupKodu", "Grup Kodu", &LedgerCriteria::grupKodu},
        {"sinifKodu", "Sınıf Kodu", &LedgerCriteria::sinifKodu},
        {"altTaliKodu", "Alt Talı Kodu", &LedgerCriteria::altTaliKodu},
        {"hiyerarsiKodu", "Hiyerarşi Kodu", &LedgerCriteria::hiyerarsiKodu},
        {"kasaKodu", "Kasa Kodu", &LedgerCriteria::kasaKodu},
        {"bakiyeDurum", "B.Durumu", &LedgerCriteria::bakiyeDurum},
        {"eflasyonHTipi", "Efls.H.Tipi", &LedgerCriteria::eflasyonHTipi},
        {"eflasyonHCinsi", "Efls.H.Cinsi", &LedgerCriteria::eflasyonHCinsi},
        {"ozelKod1", "Özel Kod 1", &LedgerCriteria::ozelKod1},
        {"ozelKod2", "Özel Kod 2", &LedgerCriteria::ozelKod2},
    };
    return boxes;
}

const QList<GridColumn>& listColumns()
{
    static const QList<GridColumn> columns{
        {QStringLiteral("FISTARIHI"), QStringLiteral("Fiş Tarihi")},
        {QStringLiteral("YEVMIYENO"), QStringLiteral("Yevmiye No")},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No")},
        {QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu")},
        {QStringLiteral("HESAPACIKLAMASI"), QStringLiteral("Hesap Adı")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("BORC"), QStringLiteral("Borç")},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak")},
        {QStringLiteral("FISTURU"), QStringLiteral("Fiş Türü")},
        {QStringLiteral("EVRAKTURU"), QStringLiteral("Evrak Türü")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("Ana H.Kodu")},
        {QStringLiteral("DONEMKILIDI"), QStringLiteral("Dönem Kilidi")},
    };
    return columns;
}

const QList<GridColumn>& trialColumns()
{
    static const QList<GridColumn> columns{
        {QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu")},
        {QStringLiteral("HESAPACIKLAMASI"), QStringLiteral("Hesap Adı")},
        {QStringLiteral("BORC"), QStringLiteral("Borç")},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak")},
        {QStringLiteral("BORCBAKIYE"), QStringLiteral("Borç Bakiye")},
        {QStringLiteral("ALACAKBAKIYE"), QStringLiteral("Alacak Bakiye")},
        {QStringLiteral("FISTURU"), QStringLiteral("Hesap Tipi")},
        {QStringLiteral("RAPORNO"), QStringLiteral("Rapor No")},
        {QStringLiteral("RAPORADI"), QStringLiteral("Rapor Adı")},
    };
    return columns;
}

QString amount(const QVariant& v)
{
    return displayformat::formatNumber(v.isNull() ? 0.0 : v.toDouble(), QStringLiteral("#,##0.00"));
}

QTableView* readOnlyGrid(QWidget* parent, DatasetModel* model)
{
    auto* g = new QTableView(parent);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

}  // namespace

Tfrm_muavinrapor::Tfrm_muavinrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("Tfrm_muavinrapor"));
    setWindowTitle(QStringLiteral("Genel Muhasebe Raporları   ŞİRKET : ") + session.ctx.aktifsirketkodu);
    Transaction& tr = session.db.defaultTransaction();
    m_list = std::make_unique<Dataset>(session.db, tr);
    m_trial = std::make_unique<Dataset>(session.db, tr);
    m_listModel = std::make_unique<DatasetModel>(m_list.get());
    m_trialModel = std::make_unique<DatasetModel>(m_trial.get());

    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    const auto add = [this](QMenu* m, const QString& text, const QKeySequence& key, auto slot) {
        return addCommand(this, m, text, key, slot);
    };
    QMenu* listele = menu->addMenu(QStringLiteral("Listele"));
    add(listele, QStringLiteral("Listele F7"), QKeySequence(Qt::Key_F7), [this] { Listele1Click(); });
    QMenu* muavin = menu->addMenu(QStringLiteral("Muavin Defteri"));
    add(muavin, QStringLiteral("Muavin Defteri  1"), {}, [this] { printList(QStringLiteral("muavindefteri1.frf")); });
    QMenu* kebir = menu->addMenu(QStringLiteral("Defteri Kebir"));
    add(kebir, QStringLiteral("Defteri Kebir 1"), {}, [this] { printList(QStringLiteral("defterikebir1.frf")); });
    add(kebir, QStringLiteral("Fiş Dökümü"), {}, [this] { printList(QStringLiteral("gmuhasebefisi1.frf")); });
    QMenu* yevmiye = menu->addMenu(QStringLiteral("Yevmiye Defteri"));
    add(yevmiye, QStringLiteral("Yevmiye Defteri 1"), {}, [this] { printList(QStringLiteral("yevmiyedefteri1.frf")); });
    QMenu* ozel = menu->addMenu(QStringLiteral("Özel Raporlar"));
    add(ozel, QStringLiteral("İndexe Göre Grup Raporları"), {}, [this] { GrupRaporlari1Click(); });
    QMenu* islemler = menu->addMenu(QStringLiteral("İşlemler"));
    add(islemler, QStringLiteral("Hesap Ekstresi"), {}, [this] { HesapEkstresi1Click(); });
    add(islemler, QStringLiteral("Fiş Toplamları  Tutmayan Kayıtlar"), {}, [this] { Tutmayanlar1Click(); });
    islemler->addSeparator();
    QMenu* duzeltmeler = menu->addMenu(QStringLiteral("Düzeltmeler"));
    const QStringList periodCommands{QStringLiteral("Listeledeki Kayıtları Dönem Kapama İşlemi Yap"),
                                     QStringLiteral("Listeledeki Kayıtların Düzenlemesine İznini Ac")};
    for (const QString& c : periodCommands) add(islemler, c, {}, [this, c] { maintenance(c); });
    const QStringList repairs{QStringLiteral("Hesap Kodu ve Adı Boş Olan Kaytları Sil"),
                              QStringLiteral("Fiş Noya Ait Kayıtları Komple  Sil"),
                              QStringLiteral("Tek Kaydı Sil (Üzerinde Bulunulan)"),
                              QStringLiteral("Kusurat Düzenle"),
                              QStringLiteral("Yeniden Yevmiye No Ver"),
                              QStringLiteral("Fiş Numaraları Yeniden Ver"),
                              QStringLiteral("Yeniden Yevmiye No (Uzun) Ver"),
                              QStringLiteral("Fiş Numaraları  (Uzun) Yeniden Ver"),
                              QStringLiteral("Fiş Tarihi ve Evrak Kayıt No ya Göre Yeniden Yevmiye No Ver"),
                              QStringLiteral("Boş Ana Hesap Kodlarını Otomatik Doldur"),
                              QStringLiteral("Borc Alacak Tutarı Boş Olanları 0 Yap"),
                              QStringLiteral("Fiş=Yevmiye No  Aynı Olsun"),
                              QStringLiteral("Yevmiye=Fiş No  Aynı Olsun")};
    for (const QString& c : repairs) add(duzeltmeler, c, {}, [this, c] { maintenance(c); });
    QMenu* mizan = menu->addMenu(QStringLiteral("Mizan"));
    add(mizan, QStringLiteral("Mizan Oluştur"), {}, [this] { MizanOlustur1Click(); });
    add(mizan, QStringLiteral("Mizan (Ayrıntılı)"), {}, [this] { MizanYazdir(QStringLiteral("mizan1.frf")); });
    add(mizan, QStringLiteral("Listele"), {}, [this] { MizanListele1Click(); });
    QMenu* kapat = menu->addMenu(QStringLiteral("   Kapat"));
    add(kapat, QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });

    tabs = new QTabWidget(this);
    layout->addWidget(tabs, 1);

    // The list tab: criteria, the order box, the totals and the list.
    auto* listTab = new QWidget(tabs);
    auto* ll = new QVBoxLayout(listTab);
    auto* criteriaGrid = new QGridLayout;
    // Three criteria a row: caption, box, second box of a pair.
    int group = -1;
    for (const CriteriaBox& b : criteriaBoxes()) {
        auto* e = new QLineEdit(listTab);
        const QString name = QString::fromLatin1(b.name);
        e->setObjectName(QStringLiteral("edt_") + name);
        boxes.insert(name, e);
        const QString caption = QString::fromUtf8(b.caption);
        if (!caption.isEmpty()) {
            ++group;
            criteriaGrid->addWidget(new QLabel(caption, listTab), group / 3, (group % 3) * 3);
            criteriaGrid->addWidget(e, group / 3, (group % 3) * 3 + 1);
        } else {
            criteriaGrid->addWidget(e, group / 3, (group % 3) * 3 + 2);
        }
        connect(e, &QLineEdit::returnPressed, this, [this] { Listele1Click(); });
    }
    int row = group / 3 + 1;
    criteriaGrid->addWidget(new QLabel(QStringLiteral("Sıralama / İndex"), listTab), row, 0);
    cmb_sira = new QComboBox(listTab);
    cmb_sira->setObjectName(QStringLiteral("cmb_sira"));
    cmb_sira->addItems(QStringList{QString()} + LedgerReports::orderColumns());
    criteriaGrid->addWidget(cmb_sira, row, 1);
    auto* find = new QPushButton(QStringLiteral("..."), listTab);
    find->setToolTip(QStringLiteral("Numune Arama Yap"));
    find->setAutoDefault(false);
    criteriaGrid->addWidget(find, row, 2);
    connect(find, &QPushButton::clicked, this, [this] {
        if (const std::optional<ChartAccount> a = pickAccount()) {
            boxes.value(QStringLiteral("hesapKodu1"))->setText(a->muhasebekodu);
            boxes.value(QStringLiteral("hesapKodu2"))->setText(a->muhasebekodu);
        }
    });
    auto* listButton = new QPushButton(QStringLiteral("Listele F7"), listTab);
    listButton->setObjectName(QStringLiteral("btn_listele"));
    listButton->setAutoDefault(false);
    criteriaGrid->addWidget(listButton, row, 3);
    connect(listButton, &QPushButton::clicked, this, [this] { Listele1Click(); });
    ll->addLayout(criteriaGrid);
    auto* totals = new QHBoxLayout;
    lbl_kayitsayisi = new QLabel(QStringLiteral("Kayıt Sayısı : 0"), listTab);
    lbl_toplamborc = new QLabel(QStringLiteral("0,00"), listTab);
    lbl_toplamborc->setObjectName(QStringLiteral("lbl_toplamborc"));
    lbl_toplamalacak = new QLabel(QStringLiteral("0,00"), listTab);
    lbl_toplamalacak->setObjectName(QStringLiteral("lbl_toplamalacak"));
    totals->addWidget(lbl_kayitsayisi);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Toplam Borc"), listTab));
    totals->addWidget(lbl_toplamborc);
    totals->addWidget(new QLabel(QStringLiteral("Toplam Alacak"), listTab));
    totals->addWidget(lbl_toplamalacak);
    ll->addLayout(totals);
    grid = readOnlyGrid(listTab, m_listModel.get());
    grid->setObjectName(QStringLiteral("grid"));
    ll->addWidget(grid, 1);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) m_list->setCurrentRow(i.row());
    });
    tabs->addTab(listTab, QStringLiteral("Liste"));

    // The trial-balance tab.
    auto* trialTab = new QWidget(tabs);
    auto* tl = new QVBoxLayout(trialTab);
    auto* options = new QHBoxLayout;
    chk_eskisil = new QCheckBox(QStringLiteral("Eski Mizan Rapor Kayıtlarını Sil"), trialTab);
    chk_hareketgoren = new QCheckBox(QStringLiteral("Mizanda Yalnız Hareket Görmüş Hesapları Getir"), trialTab);
    options->addWidget(chk_eskisil);
    options->addWidget(chk_hareketgoren);
    options->addWidget(new QLabel(QStringLiteral("Rapor Adı"), trialTab));
    edt_raporadi = new QLineEdit(trialTab);
    options->addWidget(edt_raporadi);
    options->addWidget(new QLabel(QStringLiteral("Rapor No"), trialTab));
    edt_raporno = new QLineEdit(trialTab);
    edt_raporno->setReadOnly(true);
    options->addWidget(edt_raporno);
    auto* build = new QPushButton(QStringLiteral("Mizan Oluştur"), trialTab);
    build->setObjectName(QStringLiteral("btn_mizanolustur"));
    build->setAutoDefault(false);
    connect(build, &QPushButton::clicked, this, [this] { MizanOlustur1Click(); });
    options->addWidget(build);
    auto* listTrial = new QPushButton(QStringLiteral("LİSTELE"), trialTab);
    listTrial->setAutoDefault(false);
    connect(listTrial, &QPushButton::clicked, this, [this] { MizanListele1Click(); });
    options->addWidget(listTrial);
    tl->addLayout(options);
    grid_mizan = readOnlyGrid(trialTab, m_trialModel.get());
    grid_mizan->setObjectName(QStringLiteral("grid_mizan"));
    tl->addWidget(grid_mizan, 1);
    lbl_mizantoplam = new QLabel(trialTab);
    tl->addWidget(lbl_mizantoplam);
    tabs->addTab(trialTab, QStringLiteral("Mizan"));

    pickAccount = [this] { return pickLedgerAccount(m_session, m_messages, this); };
    preview = [this](Report& report) {
        ReportPreviewWindow window(report.prepare(), &report, m_messages, this);
        window.exec();
    };
    askText = [this](const QString& caption) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, caption, QStringLiteral("Başlangıç Numarası"), QLineEdit::Normal,
                                                QStringLiteral("1"), &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    resize(1200, 720);
}

Tfrm_muavinrapor::~Tfrm_muavinrapor() = default;

LedgerCriteria Tfrm_muavinrapor::criteria() const
{
    LedgerCriteria k;
    for (const CriteriaBox& b : criteriaBoxes()) k.*(b.member) = boxes.value(QString::fromLatin1(b.name))->text();
    k.order = cmb_sira->currentText();
    return k;
}

void Tfrm_muavinrapor::setCriterion(const QString& box, const QString& text)
{
    if (QLineEdit* e = boxes.value(box)) e->setText(text);
}

std::optional<LedgerCondition> Tfrm_muavinrapor::listedCondition()
{
    const LedgerCondition c = LedgerReports::condition(criteria(), m_session.ctx.aktifsirketkodu);
    if (!c.ok()) {
        m_messages.warning(c.problems.join(QLatin1Char('\n')));
        return std::nullopt;
    }
    return c;
}

bool Tfrm_muavinrapor::Listele1Click()
{
    const std::optional<LedgerCondition> c = listedCondition();
    if (!c) return false;
    return runReportingErrors(m_messages, [&] {
        openList(*m_list, LedgerReports::listSql(*c, cmb_sira->currentText()), c->params);
        m_condition = *c;
        showColumns(grid, listColumns());
        lbl_kayitsayisi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(m_list->rowCount()));
        showTotals(*c);
    });
}

void Tfrm_muavinrapor::showTotals(const LedgerCondition& c)
{
    Query q(m_session.db, m_session.db.defaultTransaction());
    q.prepare(LedgerReports::totalsSql(c));
    for (auto it = c.params.begin(); it != c.params.end(); ++it) q.bind(it.key(), it.value());
    q.execute();
    if (!q.next()) return;
    lbl_toplamborc->setText(amount(q.value(0)));
    lbl_toplamalacak->setText(amount(q.value(1)));
}

QList<qint64> Tfrm_muavinrapor::listedKeys()
{
    QList<qint64> keys;
    if (!m_list->isOpen()) return keys;
    m_list->fetchAll();
    const int current = m_list->currentRow();
    for (int i = 0; i < m_list->rowCount(); ++i) {
        m_list->setCurrentRow(i);
        keys << static_cast<qint64>(m_list->value(QStringLiteral("KAYITNO")).toDouble());
    }
    m_list->setCurrentRow(current);
    return keys;
}

bool Tfrm_muavinrapor::printOver(Dataset& rows, const QString& layout, const QHash<QString, QString>& texts)
{
    return runReportingErrors(m_messages, [&] {
        Report report;
        report.load(shell::QuickReports::layoutPath(m_session.ctx.programyolu, layout));
        report.setTitle(layout);
        rows.fetchAll();
        report.setDataset(QStringLiteral("frDBDataSet1"), rows);
        for (auto it = texts.begin(); it != texts.end(); ++it) report.setObjectText(it.key(), it.value());
        preview(report);
    });
}

bool Tfrm_muavinrapor::printList(const QString& layout)
{
    if (!Listele1Click()) return false;
    return printOver(*m_list, layout);
}

bool Tfrm_muavinrapor::GrupRaporlari1Click()
{
    const QString column = cmb_sira->currentText();
    if (column.isEmpty()) {
        m_messages.warning(QStringLiteral("Öncelikle İndex Secmelisiniz"));
        return false;
    }
    if (!Listele1Click()) return false;
    return runReportingErrors(m_messages, [&] {
        openList(*m_list, LedgerReports::groupSql(m_condition, column), m_condition.params);
        showColumns(grid, {});
        for (int i = 0; i < m_listModel->columnCount(); ++i) grid->setColumnHidden(i, false);
        lbl_kayitsayisi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(m_list->rowCount()));
    });
}

bool Tfrm_muavinrapor::Tutmayanlar1Click()
{
    if (!Listele1Click()) return false;
    const QString column = cmb_sira->currentText().isEmpty() ? QStringLiteral("YEVMIYENO") : cmb_sira->currentText();
    return runReportingErrors(m_messages, [&] {
        openList(*m_list, LedgerReports::unbalancedSql(m_condition, column), m_condition.params);
        for (int i = 0; i < m_listModel->columnCount(); ++i) grid->setColumnHidden(i, false);
        lbl_kayitsayisi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(m_list->rowCount()));
    });
}

bool Tfrm_muavinrapor::HesapEkstresi1Click()
{
    if (!m_list->isOpen() || m_list->currentRow() < 0 || !openStatement) return false;
    openStatement(m_list->asString(QStringLiteral("HESAPKODU")));
    return true;
}

bool Tfrm_muavinrapor::MizanOlustur1Click()
{
    const std::optional<LedgerCondition> c = listedCondition();
    if (!c) return false;
    TrialBalanceOptions options;
    options.deleteOld = chk_eskisil->isChecked();
    options.movementOnly = chk_hareketgoren->isChecked();
    options.reportName = edt_raporadi->text().trimmed();
    return runReportingErrors(m_messages, [&] {
        TrialBalance trial(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
        const TrialBalanceResult r = trial.build(*c, options);
        edt_raporno->setText(QString::number(r.raporNo, 'f', 0));
        const LedgerCondition shown = trial.reportCondition(r.raporNo);
        openList(*m_trial, TrialBalance::listSql(shown), shown.params);
        showColumns(grid_mizan, trialColumns());
        tabs->setCurrentIndex(1);
        m_messages.information(TrialBalance::kBuilt);
    });
}

bool Tfrm_muavinrapor::MizanListele1Click()
{
    TrialBalanceCriteria k;
    k.raporNo = edt_raporno->text();
    const LedgerCondition c = TrialBalance::condition(k, m_session.ctx.aktifsirketkodu);
    if (!c.ok()) {
        m_messages.warning(c.problems.join(QLatin1Char('\n')));
        return false;
    }
    return runReportingErrors(m_messages, [&] {
        openList(*m_trial, TrialBalance::listSql(c), c.params);
        showColumns(grid_mizan, trialColumns());
    });
}

bool Tfrm_muavinrapor::MizanYazdir(const QString& layout)
{
    if (!m_trial->isOpen()) return false;
    return printOver(*m_trial, layout);
}

bool Tfrm_muavinrapor::maintenance(const QString& caption)
{
    Database& db = m_session.db;
    Transaction& tr = db.defaultTransaction();
    bool done = false;
    const bool ran = runReportingErrors(m_messages, [&] {
        const shell::Rights rights = shell::RightsService(db, tr).load(m_session.ctx, QStringLiteral("gmuhasebe1"));
        LedgerMaintenance m(db, tr, m_messages, m_session.ctx.aktifsirketkodu, rights);
        const auto current = [this]() -> qint64 {
            if (!m_list->isOpen() || m_list->currentRow() < 0) return 0;
            return static_cast<qint64>(m_list->value(QStringLiteral("KAYITNO")).toDouble());
        };
        if (caption == QStringLiteral("Listeledeki Kayıtları Dönem Kapama İşlemi Yap")) {
            done = m.lockPeriod(m_condition);
        } else if (caption == QStringLiteral("Listeledeki Kayıtların Düzenlemesine İznini Ac")) {
            done = m.unlockPeriod(m_condition);
        } else if (caption == QStringLiteral("Hesap Kodu ve Adı Boş Olan Kaytları Sil")) {
            done = m.deleteEmptyLines();
        } else if (caption == QStringLiteral("Fiş Noya Ait Kayıtları Komple  Sil")) {
            if (m_list->isOpen() && m_list->currentRow() >= 0)
                done = m.deleteJournal(m_list->asString(QStringLiteral("YEVMIYENO")));
        } else if (caption == QStringLiteral("Tek Kaydı Sil (Üzerinde Bulunulan)")) {
            if (const qint64 key = current()) done = m.deleteLine(key);
        } else if (caption == QStringLiteral("Kusurat Düzenle")) {
            done = m.roundAmounts();
        } else if (caption == QStringLiteral("Yeniden Yevmiye No Ver")) {
            if (const std::optional<QString> start = askText(caption)) done = m.renumberJournals(listedKeys(), *start);
        } else if (caption == QStringLiteral("Fiş Numaraları Yeniden Ver")) {
            if (const std::optional<QString> start = askText(caption))
                done = m.renumberVoucherNumbers(listedKeys(), *start);
        } else if (caption == QStringLiteral("Yeniden Yevmiye No (Uzun) Ver")) {
            done = m.renumberJournalsLong();
        } else if (caption == QStringLiteral("Fiş Numaraları  (Uzun) Yeniden Ver")) {
            done = m.renumberVoucherNumbersLong();
        } else if (caption == QStringLiteral("Fiş Tarihi ve Evrak Kayıt No ya Göre Yeniden Yevmiye No Ver")) {
            done = m.renumberJournalsByDocument();
        } else if (caption == QStringLiteral("Boş Ana Hesap Kodlarını Otomatik Doldur")) {
            done = m.fillMainAccounts();
        } else if (caption == QStringLiteral("Borc Alacak Tutarı Boş Olanları 0 Yap")) {
            done = m.zeroEmptyAmounts();
        } else if (caption == QStringLiteral("Fiş=Yevmiye No  Aynı Olsun")) {
            done = m.voucherNumbersFromJournals();
        } else if (caption == QStringLiteral("Yevmiye=Fiş No  Aynı Olsun")) {
            done = m.journalsFromVoucherNumbers();
        }
    });
    if (ran && done && m_list->isOpen()) Listele1Click();
    return ran && done;
}

}  // namespace nor::ledger
