/*
 * Builds a dialog that filters account cards by a panel of criteria, lists them in a grid, and
 * prints or exports the result. The constructor makes the controls from the tables below;
 * readCriteria collects them by control name, m_rules turns them into a statement, and open runs
 * that statement in a dataset. What was last opened in the main list is kept in m_shownList, which
 * the print commands hand to m_outputs. FormShow loads rights and sets the company filter once,
 * and has to run before the first listing, so listele calls it too. Totals, movements and exports
 * all follow from the listed rows.
 */
#include "carirapor.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "doubleclickaction.h"
#include "exporttable.h"
#include "messages.h"
#include "reportoutputs.h"
#include "tfrm_farkliolan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace nor::accounts {

// The file name alone; layoutPath puts it in the program folder of the session.
const QString Tfrm_rehberrapor::kLayoutFile = QStringLiteral("CARIRAPTABLOAYAR.ini");

namespace {

// Text boxes of the panel: control name and caption (a range shares its caption).
const QList<std::pair<QString, QString>> kEdits = {
    {QStringLiteral("edt_kayitturu"), QStringLiteral("Kayıt Türü")},
    {QStringLiteral("edt_posta_kodu"), QStringLiteral("Tel.A.Kodu")},
    {QStringLiteral("edt_caridurumu"), QStringLiteral("C.Durumu")},
    {QStringLiteral("edt_firma_adi"), QStringLiteral("C.Ünvan")},
    {QStringLiteral("edt_yetkili1"), QStringLiteral("Yetkili Adı")},
    {QStringLiteral("edt_musteritipi"), QStringLiteral("Müş. Tipi")},
    {QStringLiteral("edt_carikod1"), QStringLiteral("Carı Kod")},
    {QStringLiteral("edt_carikod2"), QString()},
    {QStringLiteral("edt_ozelkod1"), QStringLiteral("Özel Kod 1")},
    {QStringLiteral("edt_ozelkod2"), QStringLiteral("Özel Kod 2")},
    {QStringLiteral("edt_ozelkod3"), QStringLiteral("Özel Kod 3")},
    {QStringLiteral("edt_il"), QStringLiteral("İl")},
    {QStringLiteral("edt_ilce"), QStringLiteral("İlçe")},
    {QStringLiteral("edt_ulke"), QStringLiteral("Ülke")},
    {QStringLiteral("edt_ilgili"), QStringLiteral("İlgili Kişi")},
    {QStringLiteral("edt_unvan"), QStringLiteral("Unvan")},
    {QStringLiteral("edt_tarih1"), QStringLiteral("K.Tarih")},
    {QStringLiteral("edt_tarih2"), QString()},
    {QStringLiteral("edt_kreditutari"), QStringLiteral("Kredi Tutarı")},
    {QStringLiteral("edt_iskontoorani"), QStringLiteral("İsk %")},
    {QStringLiteral("edt_KDVORANI"), QStringLiteral("Kdv %")},
    {QStringLiteral("edt_sektor2"), QStringLiteral("Sektör")},
    {QStringLiteral("edt_EVLILIKYILDONUMU1"), QStringLiteral("Evlilik Tarihi")},
    {QStringLiteral("edt_EVLILIKYILDONUMU2"), QString()},
    {QStringLiteral("edt_VADETARIHI1"), QStringLiteral("Vade Tarihi")},
    {QStringLiteral("edt_VADETARIHI2"), QString()},
    {QStringLiteral("edt_bakiye"), QStringLiteral("Bakiye")},
    {QStringLiteral("edt_bakiye1"), QString()},
    {QStringLiteral("edt_borc1"), QStringLiteral("Borc")},
    {QStringLiteral("edt_borc2"), QString()},
    {QStringLiteral("edt_alacak1"), QStringLiteral("Alacak")},
    {QStringLiteral("edt_alacak2"), QString()},
    {QStringLiteral("edt_firma_kodu1"), QStringLiteral("Kayıt No")},
    {QStringLiteral("edt_firma_kodu2"), QString()},
    {QStringLiteral("edt_hesapparabirimi"), QStringLiteral("H.Para Birimi")},
    {QStringLiteral("edt_FKAPALIACIK"), QStringLiteral("Ödeme Şekli")},
    {QStringLiteral("edt_vergidairesi"), QStringLiteral("Vergi Dairesi")},
    {QStringLiteral("edt_banka"), QStringLiteral("Banka")},
    {QStringLiteral("edt_adres"), QStringLiteral("Adres")},
    {QStringLiteral("edt_notu"), QStringLiteral("Aciklama")},
    {QStringLiteral("edt_dogumtarihi1"), QStringLiteral("Doğum Tarihi")},
    {QStringLiteral("edt_dogumtarihi2"), QString()},
    {QStringLiteral("edt_MUTABAKATTARIHI1"), QStringLiteral("Mutabakat T.")},
    {QStringLiteral("edt_MUTABAKATTARIHI2"), QString()},
    {QStringLiteral("edt_SONFATURATARIHI1"), QStringLiteral("Fatura T.")},
    {QStringLiteral("edt_SONFATURATARIHI2"), QString()},
    {QStringLiteral("edt_SONODEMETARIHI1"), QStringLiteral("Ödeme T.")},
    {QStringLiteral("edt_SONODEMETARIHI2"), QString()},
    {QStringLiteral("EDT_GUN1"), QStringLiteral("Gün/Ay")},
    {QStringLiteral("EDT_AY1"), QString()},
    {QStringLiteral("EDT_GUN2"), QString()},
    {QStringLiteral("EDT_AY2"), QString()},
};

// The names are the keys by which readCriteria finds each tick, so renaming one here means
// renaming it there. The order sets the order of the ticks on the panel. CheckBox10 is not in this
// table because it is a view switch below the grid and not a criterion.
const QList<std::pair<QString, QString>> kTicks = {
    {QStringLiteral("CheckBox1"), QStringLiteral("İçindeki Kelime İle Ara")},
    {QStringLiteral("CheckBox3"), QStringLiteral("Mailli Olanlar")},
    {QStringLiteral("CheckBox4"), QStringLiteral("Fax'ı Olanlar")},
    {QStringLiteral("CheckBox5"), QStringLiteral("Web'ı Olanlar")},
    {QStringLiteral("CheckBox9"), QStringLiteral("Adres'ı Olanlar")},
    {QStringLiteral("CheckBox13"), QStringLiteral("Cep Nosu Olanlar")},
    {QStringLiteral("CheckBox15"), QStringLiteral("Ödenmemiş Evrağı Olanlar")},
    {QStringLiteral("CheckBox2"), QStringLiteral("Sıfırdan Farklı")},
    {QStringLiteral("CheckBox11"), QStringLiteral("Doğum Bugün Olanlar")},
    {QStringLiteral("CheckBox12"), QStringLiteral("Evlilik Yıldönümü Bugün Olanlar")},
    {QStringLiteral("CheckBox7"), QStringLiteral("Yıl Boyunca Borc İşlememiş Cariler")},
    {QStringLiteral("CheckBox8"), QStringLiteral("Yıl Boyunca Alacak İşlememiş Cariler")},
    {QStringLiteral("CheckBox6"), QStringLiteral("Fatura Tarihi Aralığında İşlem Görünmemiş Cariler")},
};

// The columns the grid shows at the first listing, before a saved layout is applied. The caption
// table below also names TEL_ALAN_KODU and FAX_TEL, which are not shown here, so they have a
// heading if they are made visible.
const QStringList kListColumns = {QStringLiteral("FIRMA_KODU"),
                                  QStringLiteral("CARIKOD"),
                                  QStringLiteral("FIRMA_ADI"),
                                  QStringLiteral("MUSTERITIPI"),
                                  QStringLiteral("KAYITTURU"),
                                  QStringLiteral("BORC"),
                                  QStringLiteral("ALACAK"),
                                  QStringLiteral("BAKIYE"),
                                  QStringLiteral("DURUM"),
                                  QStringLiteral("HESAPPARABIRIMI"),
                                  QStringLiteral("ODENMEMISEVRAKTUTARI"),
                                  QStringLiteral("YETKILI1"),
                                  QStringLiteral("FIRMA_ADI2"),
                                  QStringLiteral("ADRES"),
                                  QStringLiteral("ILCE"),
                                  QStringLiteral("IL"),
                                  QStringLiteral("ULKE"),
                                  QStringLiteral("TEL1"),
                                  QStringLiteral("CEP_TEL"),
                                  QStringLiteral("E_MAIL")};

// Headings of the list grid where they differ from the column name.
const QList<std::pair<QString, QString>> kListCaptions = {
    {QStringLiteral("FIRMA_KODU"), QStringLiteral("K.NO")},
    {QStringLiteral("CARIKOD"), QStringLiteral("CARI KOD")},
    {QStringLiteral("FIRMA_ADI"), QStringLiteral("CARI UNVAN")},
    {QStringLiteral("MUSTERITIPI"), QStringLiteral("MUSTERI TIPI")},
    {QStringLiteral("KAYITTURU"), QStringLiteral("KAYIT TURU")},
    {QStringLiteral("DURUM"), QStringLiteral("B/A")},
    {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("P.B")},
    {QStringLiteral("ODENMEMISEVRAKTUTARI"), QStringLiteral("ÖDENMEMIŞ EVRAK")},
    {QStringLiteral("FIRMA_ADI2"), QStringLiteral("EK UNVAN")},
    {QStringLiteral("TEL_ALAN_KODU"), QStringLiteral("TEL KODU")},
    {QStringLiteral("FAX_TEL"), QStringLiteral("FAX")},
    {QStringLiteral("CEP_TEL"), QStringLiteral("CEP NO")},
};

// Reads a box as a strict dd.MM.yyyy date. An empty box, or one holding just the two dots, gives a
// null QDate, which stands for no limit typed. Text such as 31.02.2024 is no real date and throws
// CriteriaError, which listele turns into a message.
QDate typedDate(const QLineEdit* edit)
{
    const QString t = edit->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("..")) return {};
    // The day comes first whatever the locale of the machine, so 05.03.2024 is 5 March.
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) throw CriteriaError(QStringLiteral("Geçersiz tarih: %1").arg(t));
    return d;
}

}  // namespace

// Widgets made here are owned by the dialog through their Qt parents, while the datasets, rules
// and outputs belong to members. Both datasets and the rules work on the default transaction of
// the session's database, so they share it with its other users.
Tfrm_rehberrapor::Tfrm_rehberrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_rules(std::make_unique<AccountReports>(session.db, session.db.defaultTransaction(), session.ctx)),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_movements(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_rehberrapor"));
    setWindowTitle(QStringLiteral("Cari Hesap Raporları"));
    auto* menu = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    // A QDialog has no menu bar of its own; the layout places this one above its other content.
    layout->setMenuBar(menu);

    auto* panel = new QGridLayout;
    int row = 0;
    int column = 0;
    for (const auto& [name, caption] : kEdits) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // The box is filed under its control name, the key used by readCriteria, FormShow and the
        // double-click handlers.
        edits.insert(name, e);
        // An empty caption marks the second box of a range: it gets no label and stays on the
        // current row. So edt_carikod1 starts a row with its label, and edt_carikod2 follows it on
        // the same one.
        if (!caption.isEmpty()) {
            if (column > 0) ++row;
            column = 0;
            if (row >= 14) row = 0;
            panel->addWidget(new QLabel(caption, this), row, column + 6 * (edits.size() > 27 ? 1 : 0));
            ++column;
        }
        panel->addWidget(e, row, column + 6 * (edits.size() > 27 ? 1 : 0));
        ++column;
    }
    int tickRow = 0;
    for (const auto& [name, caption] : kTicks) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        ticks.insert(name, c);
        panel->addWidget(c, tickRow++, 12);
    }
    ComboBox1 = new QComboBox(this);
    // The blank first entry lets the user leave the side out; readCriteria passes the chosen text
    // on unchanged.
    ComboBox1->addItems({QString(), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("S")});
    panel->addWidget(new QLabel(QStringLiteral("Durum"), this), tickRow, 11);
    panel->addWidget(ComboBox1, tickRow++, 12);
    cmb_index1 = new QComboBox(this);
    // The blank entry means that no grouping column is chosen, and IndexeGoreGrupRaporu1Click
    // refuses to run with it. The other entries come from the rules, so the box offers the columns
    // they list.
    cmb_index1->addItems(QStringList{QString()} + AccountReports::indexColumns());
    panel->addWidget(cmb_index1, tickRow++, 12);
    auto* btn_carikodara = new QPushButton(QStringLiteral("..."), this);
    btn_carikodara->setObjectName(QStringLiteral("btn_carikodara"));
    btn_carikodara->setToolTip(QStringLiteral("Carı Kod"));
    auto* btn_firmaadiara = new QPushButton(QStringLiteral("..."), this);
    btn_firmaadiara->setObjectName(QStringLiteral("btn_firmaadiara"));
    btn_firmaadiara->setToolTip(QStringLiteral("C.Ünvan"));
    panel->addWidget(btn_carikodara, tickRow, 11);
    panel->addWidget(btn_firmaadiara, tickRow++, 12);
    connect(btn_carikodara, &QPushButton::clicked, this, [this] { btn_carikodaraClick(); });
    connect(btn_firmaadiara, &QPushButton::clicked, this, [this] { btn_firmaadiaraClick(); });
    for (const auto& [control, column] : distinctValueControls()) {
        // The lambda needs a copy of its own, because a structured binding cannot be captured
        // before C++20 and the handler runs long after this loop. Each control named in
        // distinctValueControls must exist in kEdits, otherwise the lookup here gives a null
        // widget.
        const QString name = control;
        new DoubleClickAction(edits.value(control), [this, name] { distinctValueDblClick(name); });
    }
    new DoubleClickAction(edits.value(QStringLiteral("edt_tarih1")), [this] { edt_tarih1DblClick(); });
    layout->addLayout(panel);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    // Giving the splitter as parent is enough to make the grid one of its panes. The movement grid
    // made further down becomes the second pane the same way.
    m_grid = new DataGrid(splitter);
    m_grid->setMessages(&m_messages);
    // Several rows can be marked at once, which reselect relies on when it reads the selected
    // keys.
    m_grid->setMultiSelect(true);
    m_grid->setEmptyText(QStringLiteral("<Gösterilecek kayıt yok.İstediğiniz Alanları Doldurup Listeye Basın.>"));
    m_grid->setDataset(m_list.get());
    m_grid->setGroupPanelVisible(true);
    m_grid->addFooterSummary(QStringLiteral("FIRMA_KODU"), SummaryKind::Count);
    m_grid->addGroupSummary(QStringLiteral("FIRMA_KODU"), SummaryKind::Count);
    for (const char* field : {"BORC", "ALACAK", "BAKIYE", "ODENMEMISEVRAKTUTARI"}) {
        m_grid->addFooterSummary(QString::fromLatin1(field), SummaryKind::Sum, QStringLiteral("#,###.00"));
        // Unpaid documents are summed in the footer but not per group. The field names are C
        // strings, so qstrcmp compares their text where == would compare addresses.
        if (qstrcmp(field, "ODENMEMISEVRAKTUTARI") != 0)
            m_grid->addGroupSummary(QString::fromLatin1(field), SummaryKind::Sum, QStringLiteral("#,###.00"));
    }
    // Debit cards in red, credit cards in the caption colour, cards with unpaid documents in grey.
    m_grid->addColourRule(QStringLiteral("DURUM"), [](const QVariant& value, int) {
        // A default CellColours is returned when no side matches, so other values of DURUM add no
        // colour. The value is trimmed first, so a padded "B " still counts as B.
        CellColours c;
        const QString side = value.toString().trimmed();
        if (side == QLatin1String("B")) c.background = QColor(248, 196, 190);
        if (side == QLatin1String("A")) c.background = QColor(185, 209, 234);
        return c;
    });
    m_grid->addColourRule(QStringLiteral("ODENMEMISEVRAKTUTARI"), [](const QVariant& value, int) {
        CellColours c;
        // A null amount converts to 0 and stays uncoloured, as do zero and negative amounts.
        if (value.toDouble() > 0) c.background = QColor(223, 217, 223);
        return c;
    });
    m_movementGrid = new DataGrid(splitter);
    m_movementGrid->setDataset(m_movements.get());
    // Hidden until CheckBox10 is ticked; CheckBox10Click shows it and fills it.
    m_movementGrid->setVisible(false);
    // The stretch of 1 gives the spare height of the window to the grids, so the criteria and the
    // totals keep their natural height.
    layout->addWidget(splitter, 1);

    auto* totals = new QHBoxLayout;
    edt_tborc = new QLineEdit(this);
    edt_talacak = new QLineEdit(this);
    edt_bakiye = new QLineEdit(this);
    for (QLineEdit* e : {edt_tborc, edt_talacak, edt_bakiye}) e->setReadOnly(true);
    lbl_durum = new QLabel(QStringLiteral("B/A"), this);
    lbl_kayit = new QLabel(this);
    CheckBox10 = new QCheckBox(QStringLiteral("Cari Hareketini Göster"), this);
    totals->addWidget(new QLabel(QStringLiteral("T.Borc"), this));
    totals->addWidget(edt_tborc);
    totals->addWidget(new QLabel(QStringLiteral("T.Alacak"), this));
    totals->addWidget(edt_talacak);
    totals->addWidget(new QLabel(QStringLiteral("Bakiye"), this));
    totals->addWidget(edt_bakiye);
    totals->addWidget(lbl_durum);
    totals->addWidget(lbl_kayit);
    totals->addWidget(CheckBox10);
    layout->addLayout(totals);

    // Adds a menu entry, ties it to its handler and sets a shortcut if one is given. The handlers
    // that return bool are wrapped in lambdas that drop the result, since a menu has no use for
    // it.
    const auto add = [this](QMenu* m, const QString& text, auto slot, const QKeySequence& key = {}) {
        QAction* a = m->addAction(text);
        if (!key.isEmpty()) a->setShortcut(key);
        // The action is also added to the dialog itself, so its shortcut belongs to the window and
        // not just to the menu that lists it.
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* rapor = menu->addMenu(QStringLiteral("Rapor"));
    add(rapor, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
    // The address labels need a two-column label sheet the report runtime does not lay out yet.
    rapor->addAction(QStringLiteral("Etiket Bas"))->setEnabled(false);
    add(
        rapor, QStringLiteral("Excel'e Aktar"), [this] { ExceleAktar1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_E));
    add(rapor, QStringLiteral("Excele Aktar 2"), [this] { ExceleAktar21Click(); });
    add(rapor, QStringLiteral("Raporlama"), [this] { Raporlama1Click(); });
    add(
        rapor, QStringLiteral("Rapor"), [this] { Rapor1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    add(rapor, QStringLiteral("Dişarıya Ver"), [this] { DisariyaVer1Click(); });
    add(rapor, QStringLiteral("Tablo Ayarlarını Kaydet"), [this] { TabloAyarlariniKaydet1Click(); });
    QMenu* yazdirMenu = menu->addMenu(QStringLiteral("Yazdır"));
    for (const auto& [caption, file] : printLayouts()) {
        // Copied for the same reason as above: the lambda outlives the loop variable and keeps its
        // own file name.
        const QString name = file;
        add(yazdirMenu, caption, [this, name] { yazdir(name); });
    }
    // The account and movement layout reads two row sets at once, which the report runtime does not bind yet.
    yazdirMenu->addAction(QStringLiteral("Cari Bilgi/Hareket Raporu (Fr3)"))->setEnabled(false);
    add(yazdirMenu, QStringLiteral("İndexe Göre Grup Raporu"), [this] { IndexeGoreGrupRaporu1Click(); });
    QMenu* analiz = menu->addMenu(QStringLiteral("Analizler"));
    analiz->addAction(QStringLiteral("Secilen Carileri Getir"), this, [this] { SecilenCarileriGetir1Click(); });
    // This action sits directly on the menu bar, so one click lists without opening a menu. It is
    // set up by hand because the helper above takes a QMenu and not the bar.
    QAction* listeleAction = menu->addAction(QStringLiteral("Listele [F7]"));
    listeleAction->setShortcut(QKeySequence(Qt::Key_F7));
    addAction(listeleAction);
    connect(listeleAction, &QAction::triggered, this, [this] { listele(); });
    QMenu* islemler = menu->addMenu(QStringLiteral("İşlemler"));
    islemler->addAction(QStringLiteral("Secilenleri Getir"), this, [this] { SecilenleriGetir1Click(); });
    QAction* kapat = menu->addAction(QStringLiteral("   Kapat"));
    kapat->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    addAction(kapat);
    connect(kapat, &QAction::triggered, this, &QDialog::close);

    connect(CheckBox10, &QCheckBox::toggled, this, [this] { CheckBox10Click(); });
    // Moving through the list reloads the movements of the new current card, but the query is run
    // only while the tick is on. The lambda reads CheckBox10, so the connection has to come after
    // that box is created.
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this] {
        if (CheckBox10->isChecked()) showMovements();
    });
    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this] { gridDblClick(); });
    // Both grids share one handler, which reads the current row of the main list. A double click
    // on a movement therefore opens the ledger of the card it is shown for.
    connect(m_movementGrid, &DataGrid::rowDoubleClicked, this, [this] { gridDblClick(); });
    resize(1200, 750);
}

// The grids are child widgets and are deleted by the QWidget base destructor, after the members
// holding the datasets are gone. Detaching them here keeps them from pointing to destroyed
// datasets in between.
Tfrm_rehberrapor::~Tfrm_rehberrapor()
{
    m_grid->setDataset(nullptr);
    m_movementGrid->setDataset(nullptr);
}

void Tfrm_rehberrapor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Built anew from the session at each call and used for both saving and restoring, so the two
// always agree on the place.
QString Tfrm_rehberrapor::layoutPath() const
{
    return QDir(m_session.ctx.programyolu).filePath(kLayoutFile);
}

// One-time preparation, reached from showEvent and from listele. That way a listing started in
// code before the window is shown has the company filter and the preset dates as well.
void Tfrm_rehberrapor::FormShow()
{
    if (m_shown) return;
    // Set before the work starts, so a failure to load the rights is reported once and not again
    // at each listing.
    m_shown = true;
    try {
        // The rights decide in gridDblClick whether a ledger may be opened. If loading fails, the
        // dialog still opens and m_rights keeps the value it had.
        m_rights = shell::RightsService(m_session.db, m_session.db.defaultTransaction())
                       .load(m_session.ctx, QStringLiteral("cari rapor"));
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    // Rows of another company never show, whatever a statement returns.
    const QString company = m_session.ctx.aktifsirketkodu;
    // The company code is captured by value, so the filter keeps the company that was active at
    // this first run. It looks up SIRKETKODU in the rows, so statements opened into m_list need to
    // select that column.
    m_list->setFilter([company](const Dataset& ds, int sourceRow) {
        return ds.sourceValue(sourceRow, ds.fieldIndex(QStringLiteral("SIRKETKODU"))).toString() == company;
    });
    // Presets the day and month boxes to today with leading zeros: on 7 March the day boxes hold
    // 07 and the month boxes 03. Later calls return at the top, so what the user types afterwards
    // is kept.
    const QDate today = QDate::currentDate();
    for (const char* n : {"EDT_GUN1", "EDT_GUN2"})
        edits.value(QLatin1String(n))->setText(today.toString(QStringLiteral("dd")));
    for (const char* n : {"EDT_AY1", "EDT_AY2"})
        edits.value(QLatin1String(n))->setText(today.toString(QStringLiteral("MM")));
    // Only noted here, since the grid has no columns before the first listing; listele does the
    // restoring. The test for an empty program folder comes first because the file name would
    // otherwise resolve against the working directory.
    m_restoreLayout = !m_session.ctx.programyolu.isEmpty() && QFile::exists(layoutPath());
}

// Copies the panel into a plain criteria object without changing any control. Texts go over as
// typed, while dates are parsed and may throw CriteriaError, so callers need to be ready for it.
AccountReportCriteria Tfrm_rehberrapor::readCriteria() const
{
    // The three helpers use the pointer they look up without a test. A name missing from kEdits or
    // kTicks would give a null pointer, and the keys are case-sensitive: edt_KDVORANI and EDT_GUN1
    // must be spelled exactly so.
    const auto t = [this](const char* name) { return edits.value(QLatin1String(name))->text(); };
    const auto d = [this](const char* name) { return typedDate(edits.value(QLatin1String(name))); };
    const auto on = [this](const char* name) { return ticks.value(QLatin1String(name))->isChecked(); };
    AccountReportCriteria c;
    c.kayitturu = t("edt_kayitturu");
    c.telAlanKodu = t("edt_posta_kodu");
    c.caridurumu = t("edt_caridurumu");
    c.firmaAdi = t("edt_firma_adi");
    c.yetkili1 = t("edt_yetkili1");
    c.musteritipi = t("edt_musteritipi");
    c.carikod1 = t("edt_carikod1");
    c.carikod2 = t("edt_carikod2");
    c.ozelkod1 = t("edt_ozelkod1");
    c.ozelkod2 = t("edt_ozelkod2");
    c.ozelkod3 = t("edt_ozelkod3");
    c.il = t("edt_il");
    c.ilce = t("edt_ilce");
    c.ulke = t("edt_ulke");
    c.ilgili = t("edt_ilgili");
    c.unvan = t("edt_unvan");
    c.kayitTarihi1 = d("edt_tarih1");
    c.kayitTarihi2 = d("edt_tarih2");
    c.kreditutari = t("edt_kreditutari");
    c.iskontoorani = t("edt_iskontoorani");
    c.kdvorani = t("edt_KDVORANI");
    c.sektor = t("edt_sektor2");
    c.evlilik1 = d("edt_EVLILIKYILDONUMU1");
    c.evlilik2 = d("edt_EVLILIKYILDONUMU2");
    c.vade1 = d("edt_VADETARIHI1");
    c.vade2 = d("edt_VADETARIHI2");
    c.mailli = on("CheckBox3");
    c.faxli = on("CheckBox4");
    c.webli = on("CheckBox5");
    c.adresli = on("CheckBox9");
    c.cepli = on("CheckBox13");
    c.odenmemisEvrakli = on("CheckBox15");
    c.durum = ComboBox1->currentText();
    c.sifirdanFarkli = on("CheckBox2");
    // The numbering is shifted here: the lower box of the pair is edt_bakiye and the second one is
    // edt_bakiye1, unlike edt_borc1 and edt_borc2 below.
    c.bakiye1 = t("edt_bakiye");
    c.bakiye2 = t("edt_bakiye1");
    c.borc1 = t("edt_borc1");
    c.borc2 = t("edt_borc2");
    c.alacak1 = t("edt_alacak1");
    c.alacak2 = t("edt_alacak2");
    c.firmaKodu1 = t("edt_firma_kodu1");
    c.firmaKodu2 = t("edt_firma_kodu2");
    c.hesapparabirimi = t("edt_hesapparabirimi");
    c.fkapaliacik = t("edt_FKAPALIACIK");
    c.vergidairesi = t("edt_vergidairesi");
    c.banka = t("edt_banka");
    c.adres = t("edt_adres");
    // The box captioned as a search for a contained word is passed on with the address criterion.
    c.adresContains = on("CheckBox1");
    c.notu = t("edt_notu");
    c.dogum1 = d("edt_dogumtarihi1");
    c.dogum2 = d("edt_dogumtarihi2");
    c.mutabakat1 = d("edt_MUTABAKATTARIHI1");
    c.mutabakat2 = d("edt_MUTABAKATTARIHI2");
    c.sonFatura1 = d("edt_SONFATURATARIHI1");
    c.sonFatura2 = d("edt_SONFATURATARIHI2");
    c.sonOdeme1 = d("edt_SONODEMETARIHI1");
    c.sonOdeme2 = d("edt_SONODEMETARIHI2");
    c.dogumBugun = on("CheckBox11");
    c.evlilikBugun = on("CheckBox12");
    c.gun1 = t("EDT_GUN1");
    c.ay1 = t("EDT_AY1");
    c.gun2 = t("EDT_GUN2");
    c.ay2 = t("EDT_AY2");
    c.borcIslememis = on("CheckBox7");
    c.alacakIslememis = on("CheckBox8");
    c.faturaAraligiDisinda = on("CheckBox6");
    c.index = cmb_index1->currentText();
    return c;
}

// Runs a statement in one of the two datasets and loads its rows. Database errors are left to the
// callers, which report them.
void Tfrm_rehberrapor::open(Dataset& dataset, const StatementList& list)
{
    // Remembers what the main list shows, so a print can run over the same statement. Opening the
    // movements goes through here too and must leave this untouched.
    if (&dataset == m_list.get()) m_shownList = list;
    dataset.close();
    dataset.setSql(list.sql);
    // The previous statement's parameters are dropped before the new ones are set, since the two
    // statements may use different names.
    dataset.clearParams();
    dataset.setParams(list.params);
    dataset.open();
    // Loads the rows to the end, so the count shown by listele covers the whole result and not
    // just a first portion.
    dataset.fetchAll();
}

// Lists by the current criteria and returns whether that worked. False means the error has already
// been shown, so callers such as yazdir just stop.
bool Tfrm_rehberrapor::listele()
{
    FormShow();
    try {
        // The criteria are read and the statement is built before open is entered. A mistyped date
        // therefore throws while the former list and m_shownList are still in place.
        open(*m_list, m_rules->listele(readCriteria()));
        for (const char* field : {"BORC", "ALACAK", "BAKIYE", "ODENMEMISEVRAKTUTARI"})
            m_list->setDisplayFormat(QString::fromLatin1(field), QStringLiteral("#,###.00"));
        // Columns and headings are set at the first successful open only, so later listings keep
        // the widths, order and grouping the user has arranged. The saved layout comes last
        // because it has to override these defaults.
        if (!m_columnsSet) {
            m_grid->setVisibleColumns(kListColumns);
            for (const auto& [field, caption] : kListCaptions) m_grid->setCaption(field, caption);
            // The saved layout, once the grid has its columns.
            if (m_restoreLayout) m_grid->restoreLayout(layoutPath());
            m_columnsSet = true;
        }
        lbl_kayit->setText(QStringLiteral("Kayıt : %1 Adet").arg(m_list->rowCount()));
        alttoplamlar();
        return true;
    } catch (const CriteriaError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

// Shows the totals as ready-made texts. The rules get no criteria here, so the call belongs right
// after their listele. It runs inside the try block of listele, where a DbError from it is
// reported and makes the listing return false.
void Tfrm_rehberrapor::alttoplamlar()
{
    const AccountReportTotals t = m_rules->alttoplamlar();
    edt_tborc->setText(t.borcText);
    edt_talacak->setText(t.alacakText);
    edt_bakiye->setText(t.bakiyeText);
    lbl_durum->setText(t.sideWord);
}

// Loads the movements of the current card by its CARIKOD. It does nothing while the list is closed
// or has no current row, as there is no code to look up then.
void Tfrm_rehberrapor::showMovements()
{
    if (!m_list->isOpen() || m_list->currentRow() < 0) return;
    try {
        open(*m_movements, m_rules->movements(m_list->asString(QStringLiteral("CARIKOD"))));
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// Loads at once when ticked, as the current row may not change for a while and the pane would
// otherwise stay without its rows. Unticking just hides the pane.
void Tfrm_rehberrapor::CheckBox10Click()
{
    m_movementGrid->setVisible(CheckBox10->isChecked());
    if (CheckBox10->isChecked()) showMovements();
}

// Replaces the list by the rows marked in the grid, identified by FIRMA_KODU. The flag is handed
// to the rules; it is the one difference between the two menu commands below.
void Tfrm_rehberrapor::reselect(bool byTitle)
{
    QList<qint64> keys;
    // The keys are collected before open is called, because open closes the dataset that the grid
    // is showing.
    for (const QVariant& k : m_grid->selectedKeys(QStringLiteral("FIRMA_KODU"))) keys << k.toLongLong();
    const std::optional<StatementList> l = m_rules->reselect(keys, byTitle);
    if (!l) return;  // nothing selected: the list stays as it is
    try {
        // This also makes the selection the new m_shownList. Rapor1Click then prints the
        // selection, while yazdir lists by the criteria again and prints that.
        open(*m_list, *l);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

void Tfrm_rehberrapor::SecilenCarileriGetir1Click()
{
    reselect(false);
}
void Tfrm_rehberrapor::SecilenleriGetir1Click()
{
    reselect(true);
}

void Tfrm_rehberrapor::TabloAyarlariniKaydet1Click()
{
    // The old file is removed first so that nothing of the former layout stays in it. The message
    // depends on saveLayout reporting success. A dialog reads the file at its first listing, so
    // the saved layout serves dialogs opened later.
    QFile::remove(layoutPath());
    if (m_grid->saveLayout(layoutPath())) m_messages.information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
}

void Tfrm_rehberrapor::gridDblClick()
{
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0) return;
    // Whether the ledger may be opened depends on the KAYITTURU of the card as well as on the
    // rights, so it is asked per row. A refusal ends the double click without a message.
    if (!AccountReports::mayOpenLedger(m_rights, m_list->asString(QStringLiteral("KAYITTURU")))) return;
    // The ledger window is reached through a callback set from outside; while it is unset a double
    // click has no effect.
    if (openLedger)
        openLedger(m_list->asString(QStringLiteral("CARIKOD")), m_list->asString(QStringLiteral("FIRMA_ADI")));
}

// ---- prints, exports and the report chooser ----

const QList<std::pair<QString, QString>>& Tfrm_rehberrapor::printLayouts()
{
    // Caption and layout file of each entry in the print menu, in menu order; the constructor
    // makes one action per pair. The list is static, so the returned reference stays valid.
    static const QList<std::pair<QString, QString>> layouts = {
        {QStringLiteral("Borc Alacak Raporu "), QStringLiteral("firmaborcalacak.frf")},
        {QStringLiteral("İletişim Bilgili Borc-Alacak Raporu"), QStringLiteral("firmaborcalacak2.frf")},
        {QStringLiteral("Son F.Tar. ve Ödm. Tar. Borc-Alacak Raporu"), QStringLiteral("firmaborcalacak3.frf")},
        {QStringLiteral("Özel Rapor 1"), QStringLiteral("firmaraporu1.frf")},
        {QStringLiteral("Özel Rapor 2"), QStringLiteral("firmaraporu2.frf")},
    };
    return layouts;
}

bool Tfrm_rehberrapor::GenelRapor1Click()
{
    return yazdir(QStringLiteral("rp_firma.frf"));
}

// Lists again before printing, so the paper follows the criteria as they stand now and not an
// older list. The fresh statement reaches the print through m_shownList; a failed listing prints
// nothing.
bool Tfrm_rehberrapor::yazdir(const QString& fileName)
{
    if (!listele()) return false;
    return m_outputs->printLayout(fileName, m_shownList);
}

bool Tfrm_rehberrapor::IndexeGoreGrupRaporu1Click()
{
    // Tested before listing, so a missing column costs no query.
    if (cmb_index1->currentText().trimmed().isEmpty()) {
        m_messages.warning(MovementReports::kIndexRequired);
        return false;
    }
    if (!listele()) return false;
    // Only the column is passed, so the listing above has to come first. An empty result means the
    // rules would not group by it. The grouped statement goes straight to the print: the grid and
    // m_shownList keep the plain list.
    const std::optional<StatementList> grouped = m_rules->groupReport(cmb_index1->currentText());
    if (!grouped) {
        m_messages.warning(MovementReports::kIndexRequired);
        return false;
    }
    return m_outputs->printLayout(QStringLiteral("carigrupraporu1.frf"), *grouped);
}

void Tfrm_rehberrapor::ExceleAktar1Click()
{
    // The rows are passed as a function, leaving it to the outputs when to build them. They come
    // from the grid, whereas the second Excel export and the export dialog below work from the
    // dataset.
    m_outputs->excelAktar([this] { return m_grid->exportRows(); }, windowTitle());
}

void Tfrm_rehberrapor::ExceleAktar21Click()
{
    m_outputs->excelAktar2(*m_list, windowTitle());
}

void Tfrm_rehberrapor::DisariyaVer1Click()
{
    m_outputs->disariyaVer([this] { return ExportTable::fromDataset(*m_list); }, windowTitle());
}

void Tfrm_rehberrapor::Raporlama1Click()
{
    m_outputs->raporlama();
}

// Prints over the list as it stands, a selection included, and does not list again as yazdir does.
// The chooser opens first even when nothing has been listed yet, so a layout can be picked
// beforehand.
bool Tfrm_rehberrapor::Rapor1Click()
{
    m_outputs->raporlama();
    // Before any listing there is no list to print over.
    if (m_shownList.sql.isEmpty()) return false;
    return m_outputs->printChosen(m_shownList, QStringLiteral("firmalar"));
}

// ---- filter aids ----

const QList<std::pair<QString, QString>>& Tfrm_rehberrapor::distinctValueControls()
{
    // Pairs a criteria box with the column whose values it offers. The names mostly match, but
    // edt_unvan uses firma_adi2 and edt_sektor2 uses sektor, so the column cannot be derived from
    // the control name.
    static const QList<std::pair<QString, QString>> controls = {
        {QStringLiteral("edt_kayitturu"), QStringLiteral("kayitturu")},
        {QStringLiteral("edt_musteritipi"), QStringLiteral("musteritipi")},
        {QStringLiteral("edt_ilce"), QStringLiteral("ilce")},
        {QStringLiteral("edt_il"), QStringLiteral("il")},
        {QStringLiteral("edt_ulke"), QStringLiteral("ulke")},
        {QStringLiteral("edt_caridurumu"), QStringLiteral("caridurumu")},
        {QStringLiteral("edt_ilgili"), QStringLiteral("ilgili")},
        {QStringLiteral("edt_ozelkod1"), QStringLiteral("ozelkod1")},
        {QStringLiteral("edt_ozelkod2"), QStringLiteral("ozelkod2")},
        {QStringLiteral("edt_ozelkod3"), QStringLiteral("ozelkod3")},
        {QStringLiteral("edt_banka"), QStringLiteral("banka")},
        {QStringLiteral("edt_hesapparabirimi"), QStringLiteral("hesapparabirimi")},
        {QStringLiteral("edt_FKAPALIACIK"), QStringLiteral("FKAPALIACIK")},
        {QStringLiteral("edt_unvan"), QStringLiteral("firma_adi2")},
        {QStringLiteral("edt_yetkili1"), QStringLiteral("yetkili1")},
        {QStringLiteral("edt_sektor2"), QStringLiteral("sektor")},
    };
    return controls;
}

void Tfrm_rehberrapor::btn_carikodaraClick()
{
    // A picker set from outside takes the place of the built-in one, so the handler can run
    // without its window.
    const auto card = pickAccount ? pickAccount() : pickAccountCodeAndTitle(m_session, m_messages, this);
    if (!card) return;
    // Both ends of the code range get the same code, which narrows the range to the one chosen
    // card.
    edits.value(QStringLiteral("edt_carikod1"))->setText(card->first);
    edits.value(QStringLiteral("edt_carikod2"))->setText(card->first);
}

void Tfrm_rehberrapor::btn_firmaadiaraClick()
{
    const auto card = pickAccount ? pickAccount() : pickAccountCodeAndTitle(m_session, m_messages, this);
    if (card) edits.value(QStringLiteral("edt_firma_adi"))->setText(card->second);
}

void Tfrm_rehberrapor::distinctValueDblClick(const QString& control)
{
    QString column;
    for (const auto& [name, col] : distinctValueControls())
        if (name == control) column = col;
    QLineEdit* edit = edits.value(control);
    // A control that is not in the table, or has no box, is ignored.
    if (column.isEmpty() || !edit) return;
    QString value;
    if (pickDistinctValue) {
        value = pickDistinctValue(QStringLiteral("Firmalar"), column);
    } else {
        shell::Tfrm_farkliolan picker(m_session, m_messages, this);
        picker.inputs.tablo = QStringLiteral("Firmalar");
        picker.inputs.alan = column;
        value = picker.kayitsec();
    }
    // The text -1 is the picker's sign that nothing was chosen, and the box keeps its content. Any
    // other result is written, an empty one included, which clears the criterion.
    if (value != QLatin1String("-1")) edit->setText(value);
}

// Fills the range with the current month: on 14 February 2024 it runs from the 1st to the 29th,
// since daysInMonth allows for leap years. typedDate reads these boxes back, so formatDate has to
// produce dd.MM.yyyy.
void Tfrm_rehberrapor::edt_tarih1DblClick()
{
    const QDate today = QDate::currentDate();
    edits.value(QStringLiteral("edt_tarih1"))
        ->setText(displayformat::formatDate(QDate(today.year(), today.month(), 1)));
    edits.value(QStringLiteral("edt_tarih2"))
        ->setText(displayformat::formatDate(QDate(today.year(), today.month(), today.daysInMonth())));
}

}  // namespace nor::accounts
