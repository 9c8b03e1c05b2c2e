/*
 * Runs the general ledger's report window: one tab lists ledger lines by criteria, and a second,
 * "Mizan", builds and lists trial balances. The list tab uses the base window's query and dataset,
 * while the trial tab has its own dataset in m_trial. Most actions list first and then print,
 * total or repair what the criteria select, so the criteria boxes are the shared input. The print
 * commands end in the preview hook, and the repairs all pass through maintenance(), chosen by
 * their menu caption. Pickers and prompts are replaceable function members.
 */
#include "tfrm_muavinrapor.h"

#include "amountformat.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "exporttable.h"
#include "ledgermaintenance.h"
#include "ledgerpickers.h"
#include "messages.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "rights.h"
#include "transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::ledger {

namespace {

const QString kAmount = QStringLiteral("#,###.00");

/// The "Mizan" tab's criteria boxes: name, caption (empty: the second box
/// of a pair), the member they fill and the column of the distinct-value
/// picker on "gmrapor".
struct TrialBox {
    const char* name;
    const char* caption;
    // A pointer to the criteria field, so trialCriteria() can fill the fields by walking the list
    // instead of naming each one.
    QString TrialBalanceCriteria::*member;
    // Empty means that a double click on the box opens no picker.
    const char* distinct = "";
};

// Drives both the building of the boxes and the reading of them. The order is the order on screen,
// and a box without a caption has to come directly after its partner, because it is placed in the
// next cell to the right.
const QList<TrialBox>& trialBoxList()
{
    static const QList<TrialBox> list{
        {"hesapKodu1", "Hesap Kodu", &TrialBalanceCriteria::hesapKodu1},
        {"hesapKodu2", "", &TrialBalanceCriteria::hesapKodu2},
        {"hesapAdi", "Hesap Adı", &TrialBalanceCriteria::hesapAdi},
        {"hesapTipi", "Hesap Tipi", &TrialBalanceCriteria::hesapTipi, "fisturu"},
        {"anaHesapKodu", "Ana H.Kodu", &TrialBalanceCriteria::anaHesapKodu, "ANAHESAPKODU"},
        {"muavinHesapKodu", "Muavin H.Kodu", &TrialBalanceCriteria::muavinHesapKodu, "MUAVINHESAPKODU"},
        {"ozelKod1", "Özel Kod 1", &TrialBalanceCriteria::ozelKod1, "ozelkod1"},
        {"borc1", "Borc", &TrialBalanceCriteria::borc1},
        {"borc2", "", &TrialBalanceCriteria::borc2},
        {"alacak1", "Alacak", &TrialBalanceCriteria::alacak1},
        {"alacak2", "", &TrialBalanceCriteria::alacak2},
    };
    return list;
}

// Gives the trial grid its columns in display order, with captions. An empty format leaves the
// field's own display as it is.
const QList<shell::PickerColumn>& trialColumns()
{
    static const QList<shell::PickerColumn> columns{
        {QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu"), {}},
        {QStringLiteral("HESAPACIKLAMASI"), QStringLiteral("Hesap Adı"), {}},
        {QStringLiteral("BORC"), QStringLiteral("Borç"), kAmount},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), kAmount},
        {QStringLiteral("BORCBAKIYE"), QStringLiteral("Borç Bakiye"), kAmount},
        {QStringLiteral("ALACAKBAKIYE"), QStringLiteral("Alacak Bakiye"), kAmount},
        {QStringLiteral("YEVMIYENO"), QStringLiteral("Yevmiye No"), {}},
        {QStringLiteral("FISTARIHI"), QStringLiteral("Fiş Tarihi"), {}},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), {}},
        {QStringLiteral("FISTURU"), QStringLiteral("Hesap Tipi"), {}},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), {}},
        {QStringLiteral("BAKIYEDURUM"), QStringLiteral("B.Durumu"), {}},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1"), {}},
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("Ana H.Kodu"), {}},
        {QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("Muavin H.Kodu"), {}},
        {QStringLiteral("TUTAR1"), QStringLiteral("Tutar 1"), {}},
        {QStringLiteral("RAPORNO"), QStringLiteral("Rapor No"), {}},
        {QStringLiteral("RAPORADI"), QStringLiteral("Rapor Adı"), {}},
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"), {}},
    };
    return columns;
}

QLineEdit* totalBox(QWidget* parent, QHBoxLayout* line, const QString& name, const QString& caption)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    line->addWidget(new QLabel(caption, parent));
    line->addWidget(box);
    return box;
}

/// A layout over several named row sources.
struct LedgerPrint : shell::LayoutPrint {
    // The report reads these datasets while it is prepared and previewed, so the print has to own
    // them. Holding them by pointer keeps each one at its address while the vector grows.
    std::vector<std::unique_ptr<Dataset>> sources;
};

}  // namespace

Tfrm_muavinrapor::Tfrm_muavinrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<LedgerReportQuery>(session.db, session.db.defaultTransaction(), session.ctx),
                          parent),
      m_trial(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setWindowTitle(QStringLiteral("Genel Muhasebe Raporları   ŞİRKET : ") + session.ctx.aktifsirketkodu);
    // Both total boxes are made by the base window and only looked up here by name; a changed name
    // would give a null pointer.
    edt_toplamborc = totalBoxes.value(QStringLiteral("edt_toplamborc"));
    edt_toplamalacak = totalBoxes.value(QStringLiteral("edt_toplamalacak"));
    // Enter in a criteria box goes through Listele1Click(), so the totals are renewed along with
    // the list.
    for (QLineEdit* e : std::as_const(edits)) connect(e, &QLineEdit::returnPressed, this, [this] { Listele1Click(); });
    addPanelButton(QStringLiteral("btn_hesapkoduara"), QStringLiteral("Hesap Kodu Ara"), [this] {
        HesapKoduAraClick();
    })->setToolTip(QStringLiteral("Numune Arama Yap"));
    addPanelButton(QStringLiteral("btn_hesapadiara"), QStringLiteral("Hesap Adı Ara"), [this] { HesapAdiAraClick(); });
    addPanelButton(QStringLiteral("btn_fisnoara"), QStringLiteral("Fiş No Ara"), [this] { FisNoAraClick(); });
    // The paired boxes fill both boxes from the first one's picker.
    for (const char* box : {"fisNo1", "yevmiyeNo1"}) edits.value(QString::fromLatin1(box))->installEventFilter(this);

    buildTrialTab();
    buildMenus();

    pickAccount = [this] { return pickLedgerAccount(this->session(), this->messages(), this); };
    pickVoucher = [this] { return pickVoucherLine(this->session(), this->messages(), this); };
    preview = [this](shell::LayoutPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, this->messages(), this);
        window.exec();
    };
    // Looks up preview at the moment of printing, so a replacement put in later is also used by
    // the prints that go through outputs().
    outputs().preview = [this](shell::LayoutPrint& print) { preview(print); };
    // Keeps Cancel apart from an accepted empty text: Cancel gives no value, OK gives the text
    // even if it is empty.
    askText = [this](const QString& caption, const QString& question, const QString& preset) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, caption, question, QLineEdit::Normal, preset, &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    resize(1200, 760);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The members of this class, m_trial among them, are destroyed before QWidget deletes the child
// widgets. The grid therefore has to let go of the dataset here, or it would outlive the rows it
// points to.
Tfrm_muavinrapor::~Tfrm_muavinrapor()
{
    m_trialGrid->setDataset(nullptr);
}

// Builds the "Mizan" tab from top to bottom: criteria, options, grid, totals and the line for
// documents without a voucher. Each box is stored in trialBoxes under its plain name, while its
// object name gets a "mizan_" prefix to keep it apart from the list tab's boxes.
void Tfrm_muavinrapor::buildTrialTab()
{
    auto* tab = new QWidget(tabs);
    auto* layout = new QVBoxLayout(tab);
    auto* criteria = new QGridLayout;
    int row = -1;
    int column = 0;
    for (const TrialBox& b : trialBoxList()) {
        auto* e = new QLineEdit(tab);
        const QString name = QString::fromLatin1(b.name);
        e->setObjectName(QStringLiteral("mizan_") + name);
        trialBoxes.insert(name, e);
        const QString caption = QString::fromUtf8(b.caption);
        if (!caption.isEmpty()) {
            ++row;
            column = (row % 4) * 3;
            criteria->addWidget(new QLabel(caption, tab), row / 4, column);
        }
        criteria->addWidget(e, row / 4, ++column);
        // Only boxes with a column name get the double-click picker; eventFilter() recognises them
        // by their entry in m_trialPickers.
        if (*b.distinct) {
            e->installEventFilter(this);
            m_trialPickers.insert(e, QString::fromLatin1(b.distinct));
        }
        connect(e, &QLineEdit::returnPressed, this, [this] { MizanListele1Click(); });
    }
    // The first free grid line below the boxes. The last caption has row 7, which gives 7 / 4 + 1
    // = 2.
    int line = row / 4 + 1;
    criteria->addWidget(new QLabel(QStringLiteral("Rapor Adı"), tab), line, 0);
    edt_raporadi = new QLineEdit(tab);
    edt_raporadi->setObjectName(QStringLiteral("edt_raporadi"));
    criteria->addWidget(edt_raporadi, line, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Rapor No"), tab), line, 3);
    edt_raporno = new QLineEdit(tab);
    edt_raporno->setObjectName(QStringLiteral("edt_raporno"));
    // Not typed by hand: the number comes from a build, from the double-click picker or through
    // setCriterion().
    edt_raporno->setReadOnly(true);
    edt_raporno->installEventFilter(this);
    m_trialPickers.insert(edt_raporno, QStringLiteral("raporno"));
    // Added by hand because this box is not in trialBoxList(); the entry lets setCriterion() reach
    // it as "mizan/raporNo".
    trialBoxes.insert(QStringLiteral("raporNo"), edt_raporno);
    criteria->addWidget(edt_raporno, line, 4);
    // Makes a button of this tab. Auto-default is off so that Enter in a box lists the rows and
    // does not also press a button.
    const auto button = [this, tab](const QString& name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, tab);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    criteria->addWidget(button(QStringLiteral("btn_mizanhesapkoduara"), QStringLiteral("Hesap Kodu Ara"),
                               [this] { MizanHesapKoduAraClick(); }),
                        line, 6);
    criteria->addWidget(button(QStringLiteral("btn_mizanhesapadiara"), QStringLiteral("Hesap Adı Ara"),
                               [this] { MizanHesapAdiAraClick(); }),
                        line, 7);
    layout->addLayout(criteria);

    auto* options = new QHBoxLayout;
    chk_eskisil = new QCheckBox(QStringLiteral("Eski Mizan Rapor Kayıtlarını Sil"), tab);
    chk_hareketgoren = new QCheckBox(QStringLiteral("Mizanda Yalnız Hareket Görmüş Hesapları Getir"), tab);
    chk_kebir = new QCheckBox(QStringLiteral("Kebire Göre Toplamları Getir"), tab);
    chk_kebir->setObjectName(QStringLiteral("chk_kebir"));
    options->addWidget(chk_eskisil);
    options->addWidget(chk_hareketgoren);
    options->addWidget(chk_kebir);
    options->addStretch(1);
    options->addWidget(
        button(QStringLiteral("btn_mizanolustur"), QStringLiteral("Mizan Oluştur"), [this] { MizanOlustur1Click(); }));
    options->addWidget(
        button(QStringLiteral("btn_mizanlistele"), QStringLiteral("LİSTELE"), [this] { MizanListele1Click(); }));
    layout->addLayout(options);
    layout->addWidget(
        new QLabel(QStringLiteral("Kebir Mizan Aldığınızda Toplamlar Doğru Gelir.Önce Kebir Mizan Alınız."), tab));

    m_trialGrid = new DataGrid(tab);
    m_trialGrid->setObjectName(QStringLiteral("grid_mizan"));
    m_trialGrid->setMessages(&this->messages());
    // The grid only refers to the dataset, which m_trial owns; the destructor undoes this link.
    m_trialGrid->setDataset(m_trial.get());
    m_trialGrid->addFooterSummary(QStringLiteral("BORC"), SummaryKind::Sum, kAmount);
    m_trialGrid->addFooterSummary(QStringLiteral("ALACAK"), SummaryKind::Sum, kAmount);
    m_trialGrid->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    layout->addWidget(m_trialGrid, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    edt_mtborc = totalBox(tab, totals, QStringLiteral("edt_mtborc"), QStringLiteral("Toplam Borc"));
    edt_mtalacak = totalBox(tab, totals, QStringLiteral("edt_mtalacak"), QStringLiteral("Toplam Alacak"));
    edt_mtbakiyeborc = totalBox(tab, totals, QStringLiteral("edt_mtbakiyeborc"), QStringLiteral("Bakiye Borc"));
    edt_mtbakiyealacak = totalBox(tab, totals, QStringLiteral("edt_mtbakiyealacak"), QStringLiteral("Bakiye Alacak"));
    layout->addLayout(totals);
    // A build names the money documents the ledger does not hold.
    lbl_fissizevrak = new QLabel(tab);
    lbl_fissizevrak->setObjectName(QStringLiteral("lbl_fissizevrak"));
    lbl_fissizevrak->setForegroundRole(QPalette::Link);
    // Stays hidden until a build has something to name here.
    lbl_fissizevrak->hide();
    layout->addWidget(lbl_fissizevrak);
    tabs->addTab(tab, QStringLiteral("Mizan"));
}

// Fills the menu bar with the ledger books, the special reports, the repairs and the trial balance
// commands. Menu entries and buttons call the same handlers, so both behave alike.
void Tfrm_muavinrapor::buildMenus()
{
    // The ledger books replace the frame's layout menu.
    mnu_yazdir->menuAction()->setVisible(false);
    // Adds one book to a menu. The ending of the file name decides the way it is printed: ".fr3"
    // layouts get several named row sources from printLedger(), the others print over the
    // refreshed list through printList(). The name is captured by value because the command runs
    // long after this method has returned.
    const auto print = [this](QMenu* menu, const char* caption, const char* file) {
        const QString name = QString::fromLatin1(file);
        addCommand(menu, QString::fromUtf8(caption), [this, name] {
            if (name.endsWith(QLatin1String(".fr3")))
                printLedger(name);
            else
                printList(name);
        });
    };
    QMenu* muavin = menuBar->addMenu(QStringLiteral("Muavin Defteri"));
    print(muavin, "Muavin Defteri  1", "muavindefteri1.frf");
    print(muavin, "Muavin Defteri  2", "muavindefteri2.frf");
    print(muavin, "Muavin Defteri (Fr3)", "muavindefteri1.fr3");
    QMenu* kebir = menuBar->addMenu(QStringLiteral("Defteri Kebir"));
    print(kebir, "Defteri Kebir 1", "defterikebir1.frf");
    print(kebir, "Defteri Kebir 2", "defterikebir2.frf");
    print(kebir, "Fiş Dökümü", "gmuhasebefisi1.frf");
    QMenu* yevmiye = menuBar->addMenu(QStringLiteral("Yevmiye Defteri"));
    print(yevmiye, "Yevmiye Defteri 1", "yevmiyedefteri1.frf");
    print(yevmiye, "Yevmiye Defteri 2", "yevmiyedefteri2.frf");
    print(yevmiye, "Yevmiye Defteri (Fr3)", "yevmiyeraporu1.fr3");
    addCommand(yevmiye, QStringLiteral("YevmiyeNo/Hareket Raporu (Fr3)"), [this] { YevmiyeNoHareketRaporu1Click(); });
    QMenu* bilanco = menuBar->addMenu(QStringLiteral("Bilanco"));
    print(bilanco, "Bilanco 1", "bilanco1.frf");
    print(bilanco, "Bilanco 2", "bilanco2.frf");
    QMenu* ozel = menuBar->addMenu(QStringLiteral("Özel Raporlar"));
    addCommand(ozel, QStringLiteral("İndexe Göre Grup Raporları"), [this] { GrupRaporlari1Click(); });

    QMenu* islemler = menuBar->addMenu(QStringLiteral("İşlemler"));
    addCommand(islemler, QStringLiteral("Hesap Ekstresi"), [this] { HesapEkstresi1Click(); });
    addCommand(islemler, QStringLiteral("Fiş Toplamları  Tutmayan Kayıtlar"), [this] { Tutmayanlar1Click(); });
    islemler->addSeparator();
    // The caption is also the key by which maintenance() finds the work to do. A changed letter or
    // space here has to be changed there as well, or the command does nothing.
    for (const QString& c : {QStringLiteral("Listeledeki Kayıtları Dönem Kapama İşlemi Yap"),
                             QStringLiteral("Listeledeki Kayıtların Düzenlemesine İznini Ac")})
        addCommand(islemler, c, [this, c] { maintenance(c); });
    QMenu* duzeltmeler = menuBar->addMenu(QStringLiteral("Düzeltmeler"));
    // These texts are compared exactly in maintenance(), including their double spaces and unusual
    // spellings, so correct them in both places or in neither.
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
    for (const QString& c : repairs) addCommand(duzeltmeler, c, [this, c] { maintenance(c); });

    QMenu* mizan = menuBar->addMenu(QStringLiteral("Mizan"));
    addCommand(mizan, QStringLiteral("Mizan Oluştur"), [this] { MizanOlustur1Click(); });
    addCommand(mizan, QStringLiteral("Mizan (Ayrıntılı)"), [this] { MizanYazdir(QStringLiteral("mizan1.frf")); });
    addCommand(mizan, QStringLiteral("Mizan (Kebir)"), [this] { MizanYazdir(QStringLiteral("mizan2.frf")); });
    addCommand(mizan, QStringLiteral("Excele Aktar"), [this] { MizanExceleAktarClick(); });
    addCommand(mizan, QStringLiteral("Dişarıya Ver"), [this] { MizanDisariyaVerClick(); });
    addCommand(mizan, QStringLiteral("Listele"), [this] { MizanListele1Click(); });
}

LedgerCriteria Tfrm_muavinrapor::criteria() const
{
    return ledgerCriteriaOf(criteriaValues());
}

// Sets a criteria box by name from outside. A "mizan/" prefix, six characters long, points to the
// trial tab: "mizan/borc1" fills that tab's borc1, while "hesapKodu1" fills the list tab's box.
// Unknown names are ignored.
void Tfrm_muavinrapor::setCriterion(const QString& box, const QString& text)
{
    if (box.startsWith(QLatin1String("mizan/"))) {
        if (QLineEdit* e = trialBoxes.value(box.mid(6))) e->setText(text);
        return;
    }
    if (QLineEdit* e = edits.value(box)) e->setText(text);
}

// Opens the distinct-value pickers on a double click. The click is consumed even when nothing was
// picked, so the box does not also handle it by selecting a word.
bool Tfrm_muavinrapor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (m_trialPickers.contains(watched)) {
            const std::optional<QString> value = pickDistinct(QStringLiteral("gmrapor"), m_trialPickers.value(watched));
            if (value) qobject_cast<QLineEdit*>(watched)->setText(*value);
            return true;
        }
        for (const QString& first : {QStringLiteral("fisNo1"), QStringLiteral("yevmiyeNo1")}) {
            if (watched != edits.value(first)) continue;
            const std::optional<QString> value =
                pickDistinct(definition().distinctTable, definition().criterion(first)->distinctColumn);
            if (value) {
                // The same value goes into both ends of the pair, which makes the range cover just
                // that one number; the user can then widen it.
                edits.value(first)->setText(*value);
                edits.value(pairedBox(first))->setText(*value);
            }
            return true;
        }
    }
    return shell::ReportWindow::eventFilter(watched, event);
}

// Without a picker function in place the result is the same as a cancelled choice.
std::optional<QString> Tfrm_muavinrapor::pickDistinct(const QString& table, const QString& column)
{
    return pickDistinctValue ? pickDistinctValue(table, column) : std::nullopt;
}

// Lists by the criteria and then renews the totals. An empty list still counts as success, so
// callers that print go on with no rows.
bool Tfrm_muavinrapor::Listele1Click()
{
    if (!listOnly()) return false;
    // An empty list leaves the totals as they were.
    if (list().rowCount() == 0) return true;
    return guarded([this] { showTotals(); });
}

// The print is made inside showPrint() and not beforehand, so callers pass a function that builds
// it.
bool Tfrm_muavinrapor::showLayout(const std::function<std::unique_ptr<shell::LayoutPrint>()>& make)
{
    return shell::showPrint<shell::LayoutPrint>(messages(), preview, make);
}

bool Tfrm_muavinrapor::printList(const QString& layout)
{
    // The books print over the list refreshed by the criteria, never over
    // rows another printout left behind.
    if (!Listele1Click()) return false;
    return outputs().printLayout(layout, shownList());
}

// Builds a print whose layout reads several datasets. Each pair names a source as the layout knows
// it and the statement that fills it. All sources run in the session's default transaction, and
// the returned print owns them until the preview is done.
std::unique_ptr<shell::LayoutPrint> Tfrm_muavinrapor::sourcesPrint(
    const QString& layout, const QList<std::pair<QString, columns::ListStatement>>& sources)
{
    auto print = std::make_unique<LedgerPrint>();
    print->report.load(shell::layoutPath(session().ctx.programyolu, layout));
    for (const auto& [alias, rows] : sources) {
        // Refers to the pointer just stored in the vector. The reference is used only within this
        // turn of the loop, since the next emplace_back may move the pointers.
        auto& ds =
            print->sources.emplace_back(std::make_unique<Dataset>(session().db, session().db.defaultTransaction()));
        rows.openIn(*ds);
        print->report.setDataset(alias, *ds);
    }
    return print;
}

// Prints without listing again, unlike printList(). The journal sources come from the query's
// rules, so changed boxes have no effect on the "gmuhasebe1" lines until the user lists.
bool Tfrm_muavinrapor::printLedger(const QString& layout)
{
    // The list as it stands (the company's lines before any listing).
    const columns::ListStatement lines = shownList().sql.isEmpty() ? rules().list() : shownList();
    return showLayout([&] {
        return sourcesPrint(layout, {{QStringLiteral("gmuhasebe1"), lines},
                                     {QStringLiteral("toplam"), rules().listTotals()},
                                     {QStringLiteral("master"), rules().journalGroups()},
                                     {QStringLiteral("detay"), rules().journalLines()}});
    });
}

// Prints the journal movements with an amount carried forward from before. The index is switched
// to YEVMIYENO before listing, so the list behind the report is ordered by journal number; the box
// stays on that value afterwards.
bool Tfrm_muavinrapor::YevmiyeNoHareketRaporu1Click()
{
    cmb_index1->setCurrentText(QStringLiteral("YEVMIYENO"));
    if (!Listele1Click()) return false;
    QDate from;
    // Reading the date can fail on what was typed, so it is guarded and done before any print is
    // started.
    if (!guarded([&] { from = criteriaValues().date(QStringLiteral("fisTarihi1")); })) return false;
    return showLayout([&] {
        return sourcesPrint(QStringLiteral("yevmiyenohareketraporu1.fr3"),
                            {{QStringLiteral("master"), rules().journalGroups()},
                             {QStringLiteral("detay"), rules().journalLines()},
                             {QStringLiteral("toplam"), rules().carriedForward(from)}});
    });
}

// Groups the listed lines by the chosen index column, which is why an index is required and
// checked before any listing. Without one the user is warned and sent to the box.
bool Tfrm_muavinrapor::GrupRaporlari1Click()
{
    const QString column = rules().sortColumn(cmb_index1->currentText());
    if (column.isEmpty()) {
        messages().warning(QStringLiteral("Öncelikle İndex Secmelisiniz"));
        cmb_index1->setFocus();
        return false;
    }
    if (!Listele1Click()) return false;
    const std::optional<columns::ListStatement> rows = rules().groups(column);
    // If no grouping statement exists for the column, the result is false and nothing is printed.
    return rows && outputs().printLayout(QStringLiteral("muavingrupraporu1.frf"), *rows);
}

// Prints the groups that do not balance, in the same layout as the group report. An index that is
// no sort column is replaced by YEVMIYENO here instead of causing a warning, and this happens
// before listing so that the list and the groups use the same column.
bool Tfrm_muavinrapor::Tutmayanlar1Click()
{
    if (rules().sortColumn(cmb_index1->currentText()).isEmpty())
        cmb_index1->setCurrentText(QStringLiteral("YEVMIYENO"));
    if (!Listele1Click()) return false;
    const std::optional<columns::ListStatement> rows = rules().unbalancedGroups(cmb_index1->currentText());
    return rows && outputs().printLayout(QStringLiteral("muavingrupraporu1.frf"), *rows);
}

// Needs an open list with a current line and a function in openStatement; without any of these it
// quietly returns false.
bool Tfrm_muavinrapor::HesapEkstresi1Click()
{
    if (!list().isOpen() || list().currentRow() < 0 || !openStatement) return false;
    openStatement(list().asString(QStringLiteral("HESAPKODU")));
    return true;
}

// Puts the picked code into both ends of the range, so the next listing covers that one account. A
// cancelled picker leaves both boxes as they were.
void Tfrm_muavinrapor::HesapKoduAraClick()
{
    if (const std::optional<ChartAccount> a = pickAccount ? pickAccount() : std::nullopt) {
        edits.value(QStringLiteral("hesapKodu1"))->setText(a->muhasebekodu);
        edits.value(QStringLiteral("hesapKodu2"))->setText(a->muhasebekodu);
    }
}

void Tfrm_muavinrapor::HesapAdiAraClick()
{
    if (const std::optional<ChartAccount> a = pickAccount ? pickAccount() : std::nullopt)
        edits.value(QStringLiteral("hesapAdi"))->setText(a->hesapadi);
}

// The picker returns the key of a ledger line, not its voucher number, so the number is looked up
// first. If that lookup fails the boxes keep their old values.
void Tfrm_muavinrapor::FisNoAraClick()
{
    const std::optional<qint64> line = pickVoucher ? pickVoucher() : std::nullopt;
    if (!line) return;
    QString fisno;
    if (!guarded([&] { fisno = rules().voucherNumberOf(*line); })) return;
    edits.value(QStringLiteral("fisNo1"))->setText(fisno);
    edits.value(QStringLiteral("fisNo2"))->setText(fisno);
}

// Does for the trial tab what HesapKoduAraClick() does for the list tab, with the same picker but
// the other set of boxes.
void Tfrm_muavinrapor::MizanHesapKoduAraClick()
{
    if (const std::optional<ChartAccount> a = pickAccount ? pickAccount() : std::nullopt) {
        trialBoxes.value(QStringLiteral("hesapKodu1"))->setText(a->muhasebekodu);
        trialBoxes.value(QStringLiteral("hesapKodu2"))->setText(a->muhasebekodu);
    }
}

void Tfrm_muavinrapor::MizanHesapAdiAraClick()
{
    if (const std::optional<ChartAccount> a = pickAccount ? pickAccount() : std::nullopt)
        trialBoxes.value(QStringLiteral("hesapAdi"))->setText(a->hesapadi);
}

// Collects the KAYITNO of each listed line in the order of the list. The renumbering commands
// receive the keys in this order, so the sorting on screen matters to them.
QList<qint64> Tfrm_muavinrapor::listedKeys()
{
    QList<qint64> keys;
    Dataset& l = list();
    if (!l.isOpen()) return keys;
    // All rows have to be fetched first, or rowCount() could cover only part of the list.
    l.fetchAll();
    const int current = l.currentRow();
    for (int i = 0; i < l.rowCount(); ++i) {
        l.setCurrentRow(i);
        keys << static_cast<qint64>(l.value(QStringLiteral("KAYITNO")).toDouble());
    }
    // The walk moved the dataset's current row, so the user's place is restored.
    l.setCurrentRow(current);
    return keys;
}

// Takes the box texts as typed; checking them is left to TrialBalance::condition(). The report
// number is read separately because its box is not part of trialBoxList().
TrialBalanceCriteria Tfrm_muavinrapor::trialCriteria() const
{
    TrialBalanceCriteria k;
    for (const TrialBox& b : trialBoxList()) k.*(b.member) = trialBoxes.value(QString::fromLatin1(b.name))->text();
    k.raporNo = edt_raporno->text();
    return k;
}

// Shows a trial balance statement in the grid, for a fresh build and for a listing alike. The
// statement is opened first, because captions and formats are applied to the fields it brings.
void Tfrm_muavinrapor::openTrialRows(const columns::ListStatement& rows)
{
    rows.openIn(*m_trial);
    m_trial->fetchAll();
    QStringList fields;
    for (const shell::PickerColumn& c : trialColumns()) fields << c.field;
    m_trialGrid->setVisibleColumns(fields);
    for (const shell::PickerColumn& c : trialColumns()) {
        m_trialGrid->setCaption(c.field, c.caption);
        if (!c.format.isEmpty()) m_trial->setDisplayFormat(c.field, c.format);
    }
}

// Builds and stores a new trial balance report, then shows it. Only the listing step is run here,
// as the list tab's own totals are not needed. The rest is guarded as one block, so an error
// part-way skips all the later steps, including the message that the build is done.
bool Tfrm_muavinrapor::MizanOlustur1Click()
{
    // The lines summed are those the list tab's criteria select.
    if (!listOnly()) return false;
    TrialBalanceOptions options;
    // Both options act on the build itself and have no effect when an existing report is only
    // listed.
    options.deleteOld = chk_eskisil->isChecked();
    options.movementOnly = chk_hareketgoren->isChecked();
    options.reportName = edt_raporadi->text().trimmed();
    return guarded([&] {
        TrialBalance trial(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu);
        const TrialBalanceResult r = trial.build(rules().listed(), options);
        rules().nameMainAccounts();
        // The number is written without decimals or an exponent: 1234567 gives "1234567", where
        // the default formatting of a double would give "1.23457e+06".
        edt_raporno->setText(QString::number(r.raporNo, 'f', 0));
        // Only the rows of the report just built are shown, whatever the trial tab's criteria
        // boxes say.
        const LedgerCondition shown = trial.reportCondition(r.raporNo);
        openTrialRows({TrialBalance::listSql(shown), shown.params});
        // Index 1 is the "Mizan" tab, so it has to remain the second one.
        tabs->setCurrentIndex(1);
        edt_mtborc->setText(displayformat::formatAmount(r.totals.borc));
        edt_mtalacak->setText(displayformat::formatAmount(r.totals.alacak));
        edt_mtbakiyeborc->setText(displayformat::formatAmount(r.totals.borcBakiye));
        edt_mtbakiyealacak->setText(displayformat::formatAmount(r.totals.alacakBakiye));
        // Text and visibility are set on each build, so documents named by an earlier build do not
        // stay on screen.
        lbl_fissizevrak->setText(r.withoutVoucher);
        lbl_fissizevrak->setVisible(!r.withoutVoucher.isEmpty());
        messages().information(TrialBalance::kBuilt);
        // Sides that differ are named with the vouchers behind them, never left to be found.
        if (const QString sides = TrialBalance::sidesMessage(r); !sides.isEmpty()) messages().warning(sides);
    });
}

// Lists stored trial balance rows by the tab's own criteria without building anything. All
// problems found in the boxes are shown in a single message, one to a line, and the old rows stay.
bool Tfrm_muavinrapor::MizanListele1Click()
{
    const LedgerCondition c = TrialBalance::condition(trialCriteria(), session().ctx.aktifsirketkodu);
    if (!c.ok()) {
        messages().warning(c.problems.join(QLatin1Char('\n')));
        return false;
    }
    return guarded([&] {
        openTrialRows({TrialBalance::listSql(c), c.params});
        // Totals are calculated only on request. Otherwise the boxes keep the amounts of the last
        // build or of the last listing that asked for them.
        if (!chk_kebir->isChecked()) return;
        const TrialBalanceTotals t =
            TrialBalance(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu).totals(c);
        edt_mtborc->setText(displayformat::formatAmount(t.borc));
        edt_mtalacak->setText(displayformat::formatAmount(t.alacak));
        edt_mtbakiyeborc->setText(displayformat::formatAmount(t.borcBakiye));
        edt_mtbakiyealacak->setText(displayformat::formatAmount(t.alacakBakiye));
        // The request counts for one listing. If an error stops the block earlier, the tick stays
        // for the next try.
        chk_kebir->setChecked(false);
    });
}

// Prints the trial rows as they are on screen, without running the criteria again. It does nothing
// until a build or a listing has opened them.
bool Tfrm_muavinrapor::MizanYazdir(const QString& layout)
{
    if (!m_trial->isOpen()) return false;
    return showLayout([&] {
        auto print = std::make_unique<shell::LayoutPrint>();
        print->report.load(shell::layoutPath(session().ctx.programyolu, layout));
        m_trial->fetchAll();
        print->report.setDataset(shell::kListAlias, *m_trial);
        const QList<std::pair<const char*, QLineEdit*>> texts{{"MTBORC", edt_mtborc},
                                                              {"MTALACAK", edt_mtalacak},
                                                              {"MTBAKIYEBORC", edt_mtbakiyeborc},
                                                              {"MTBAKIYEALACAK", edt_mtbakiyealacak},
                                                              {"MRAPORADI", edt_raporadi}};
        // The totals are printed as the texts of their boxes and are not summed again from the
        // rows, so the printout shows what the user sees.
        for (const auto& [name, box] : texts) print->report.setObjectText(QString::fromLatin1(name), box->text());
        return print;
    });
}

void Tfrm_muavinrapor::MizanExceleAktarClick()
{
    // Takes the rows from the grid, as the grid presents them, and only when the output asks for
    // them.
    outputs().excelAktar([this] { return m_trialGrid->exportRows(); }, windowTitle());
}

void Tfrm_muavinrapor::MizanDisariyaVerClick()
{
    // Takes the rows straight from the dataset, so this export does not go through the grid as the
    // Excel one does.
    outputs().disariyaVer([this] { return ExportTable::fromDataset(*m_trial); }, windowTitle());
}

// Runs the repair that belongs to a menu caption. Lock and unlock work on the condition behind the
// list, two renumberings on the listed keys, and the two single deletions on the current line. The
// remaining ones receive no selection at all, so the criteria do not narrow them.
bool Tfrm_muavinrapor::maintenance(const QString& caption)
{
    Database& db = session().db;
    Transaction& tr = db.defaultTransaction();
    // Stays false when the caption matches nothing, when no line is current or when the user
    // cancels a prompt, so none of these counts as done.
    bool done = false;
    const bool ran = runReportingErrors(messages(), [&] {
        // The rights are loaded for each command, so a change made to them while the window is
        // open takes effect at once.
        const shell::Rights rights = shell::RightsService(db, tr).load(session().ctx, QStringLiteral("gmuhasebe1"));
        LedgerMaintenance m(db, tr, messages(), session().ctx.aktifsirketkodu, rights);
        Dataset& l = list();
        // The deletions need a line to stand on; without one they are skipped and the result is
        // false.
        const bool onLine = l.isOpen() && l.currentRow() >= 0;
        const LedgerCondition listed = rules().listed();
        if (caption == QStringLiteral("Listeledeki Kayıtları Dönem Kapama İşlemi Yap")) {
            done = m.lockPeriod(listed);
        } else if (caption == QStringLiteral("Listeledeki Kayıtların Düzenlemesine İznini Ac")) {
            done = m.unlockPeriod(listed);
        } else if (caption == QStringLiteral("Fiş Noya Ait Kayıtları Komple  Sil")) {
            if (onLine) done = m.deleteJournal(l.asString(QStringLiteral("YEVMIYENO")));
        } else if (caption == QStringLiteral("Tek Kaydı Sil (Üzerinde Bulunulan)")) {
            if (onLine) done = m.deleteLine(static_cast<qint64>(l.value(QStringLiteral("KAYITNO")).toDouble()));
        } else if (caption == QStringLiteral("Yeniden Yevmiye No Ver")) {
            // The prompt starts with "1" for journals, while the voucher prompt below starts with
            // "0". Cancel leaves the numbers untouched, and listedKeys() is collected only after
            // the prompt is accepted.
            if (const std::optional<QString> start =
                    askText(caption, LedgerMaintenance::kJournalStart, QStringLiteral("1")))
                done = m.renumberJournals(listedKeys(), *start);
        } else if (caption == QStringLiteral("Fiş Numaraları Yeniden Ver")) {
            if (const std::optional<QString> start =
                    askText(caption, LedgerMaintenance::kVoucherStart, QStringLiteral("0")))
                done = m.renumberVoucherNumbers(listedKeys(), *start);
        } else if (caption == QStringLiteral("Hesap Kodu ve Adı Boş Olan Kaytları Sil")) {
            done = m.deleteEmptyLines();
        } else if (caption == QStringLiteral("Kusurat Düzenle")) {
            done = m.roundAmounts();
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
    // The list is refreshed only if it was open and something changed. Whether that refresh works
    // has no influence on the result, as the repair is already done.
    if (ran && done && list().isOpen()) Listele1Click();
    return ran && done;
}

}  // namespace nor::ledger
