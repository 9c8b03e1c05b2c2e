/*
 * Runs a report window over account movements: criteria boxes, a grid of the matching rows,
 * totals, printouts, exports and two bulk changes. readCriteria turns the boxes into a
 * MovementCriteria, m_rules turns that into a StatementList of SQL and parameters, and openList
 * runs it in m_list, which feeds the main grid. Some reports list again before printing, while
 * others print what m_rules already holds, so those follow the last listing and not the boxes.
 * Grouped reports use a second dataset, m_toplam, on the second tab. Dialogs and pickers are
 * reached through replaceable function members.
 */
#include "carihareketrapor.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "doubleclickaction.h"
#include "ekstrekomutlari.h"
#include "exporttable.h"
#include "ledgervocabulary.h"
#include "messages.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportoutputs.h"
#include "reportpreviewwindow.h"
#include "rights.h"
#include "tfrm_farkliolan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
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

namespace nor::accounts {

// A bare file name; layoutPath joins it to the session's programyolu, and both saving and loading
// the grid layout go through that one path.
const QString Tfrm_carihareketrapor::kLayoutFile = QStringLiteral("CARIHRAPTABLOAYAR.ini");

namespace {

// Columns the main grid shows by default. They are applied once, after the first successful
// listing, and a saved layout may then change them.
const QStringList kColumns = {
    QStringLiteral("KAYITNO"),         QStringLiteral("ISLEMTARIHI"),  QStringLiteral("ISLEMTURU"),
    QStringLiteral("CARIKOD"),         QStringLiteral("CARIUNVAN"),    QStringLiteral("EVRAKNO"),
    QStringLiteral("VADETARIHI"),      QStringLiteral("BORC"),         QStringLiteral("ALACAK"),
    QStringLiteral("BAKIYE"),          QStringLiteral("PARABIRIMI"),   QStringLiteral("ACIKLAMA"),
    QStringLiteral("EKACIKLAMA"),      QStringLiteral("OZELKOD1"),     QStringLiteral("OZELKOD2"),
    QStringLiteral("SATISTEMSILCISI"), QStringLiteral("EVRAKDURUMU"),  QStringLiteral("DOVIZKURU"),
    QStringLiteral("D_BORC"),          QStringLiteral("D_ALACAK"),     QStringLiteral("D_BAKIYE"),
    QStringLiteral("D_PARABIRIMI"),    QStringLiteral("E_BORC"),       QStringLiteral("E_ALACAK"),
    QStringLiteral("E_BAKIYE"),        QStringLiteral("E_PARABIRIMI"), QStringLiteral("KILIT"),
    QStringLiteral("MUHASEBEKODU")};

// Criteria boxes in panel order: name and caption (a range shares its caption).
const QList<std::pair<QString, QString>> kEdits = {
    {QStringLiteral("edt_evrakno1"), QStringLiteral("Evrak No")},
    {QStringLiteral("edt_evrakno2"), QString()},
    {QStringLiteral("edt_carikod1"), QStringLiteral("Carı Kod")},
    {QStringLiteral("edt_carikod2"), QString()},
    {QStringLiteral("edt_cariunvan"), QStringLiteral("Carı Ünvan")},
    {QStringLiteral("edt_aciklama"), QStringLiteral("Acıklama")},
    {QStringLiteral("edt_vadetarihi1"), QStringLiteral("Vade Tarihi")},
    {QStringLiteral("edt_vadetarihi2"), QString()},
    {QStringLiteral("edt_ozelkod1"), QStringLiteral("Özel Kod 1")},
    {QStringLiteral("edt_ozelkod2"), QStringLiteral("Özel Kod 2")},
    {QStringLiteral("edt_kaynak"), QStringLiteral("Kaynak")},
    {QStringLiteral("edt_kullanici"), QStringLiteral("Kullanıcı")},
    {QStringLiteral("edt_ekaciklama"), QStringLiteral("Ek Acıklama")},
    {QStringLiteral("edt_evrakdurumu"), QStringLiteral("Evrak Durumu")},
    {QStringLiteral("edt_satistemsilcisi"), QStringLiteral("Satış Temsilcisi")},
    {QStringLiteral("edt_degistirmetarihi1"), QStringLiteral("Değ.Tarihi")},
    {QStringLiteral("edt_degistirmetarihi2"), QString()},
    {QStringLiteral("edt_borc1"), QStringLiteral("Borc")},
    {QStringLiteral("edt_borc2"), QString()},
    {QStringLiteral("edt_alacak1"), QStringLiteral("Alacak")},
    {QStringLiteral("edt_alacak2"), QString()},
    {QStringLiteral("edt_ozelbakiye1"), QStringLiteral("Bakiye")},
    {QStringLiteral("edt_ozelbakiye2"), QString()},
    {QStringLiteral("edt_islemtarihi1"), QStringLiteral("İşlem Tarihi")},
    {QStringLiteral("edt_islemtarihi2"), QString()},
};

// Paired by index with MovementReports::kindWords(): the constructor reads kKindCaptions[i] for
// each word i. The two lists must keep the same order, and this one must not be shorter than the
// other.
const QStringList kKindCaptions = {QStringLiteral("Fatura"), QStringLiteral("Çek"),   QStringLiteral("Senet"),
                                   QStringLiteral("Havale"), QStringLiteral("Nakit"), QStringLiteral("C.Hareket"),
                                   QStringLiteral("Devir"),  QStringLiteral("Virman")};

// A typed date: empty text (or the empty mask) is no date; anything else must be one.
QDate typedDate(const QLineEdit* edit)
{
    // Trimming comes first so that a box holding only blanks counts as empty too. A null date is
    // returned for empty input and stands for no limit typed, while text such as the 31st of
    // February throws, and list shows the message.
    const QString t = edit->text().trimmed();
    if (t.isEmpty() || t == QLatin1String(". .") || t == QLatin1String("..")) return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) throw CriteriaError(QStringLiteral("Geçersiz tarih: %1").arg(t));
    return d;
}

// Today is read once, so both ends belong to the same month even when the clock passes midnight
// between the two lines. The written text is parsed again by typedDate, so formatDate must keep
// producing dd.MM.yyyy.
void firstAndLastOfMonth(QLineEdit* from, QLineEdit* to)
{
    const QDate today = QDate::currentDate();
    from->setText(displayformat::formatDate(QDate(today.year(), today.month(), 1)));
    to->setText(displayformat::formatDate(QDate(today.year(), today.month(), today.daysInMonth())));
}

}  // namespace

// Builds the whole window in code. Both datasets and m_rules use the same database and its default
// transaction, so they work within one transaction. The boxes are created from kEdits and kept in
// the edits map, where the other methods find them by name; renaming an entry means changing those
// lookups too.
Tfrm_carihareketrapor::Tfrm_carihareketrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_rules(std::make_unique<MovementReports>(session.db, session.db.defaultTransaction(), session.ctx)),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_toplam(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_carihareketrapor"));
    setWindowTitle(QStringLiteral("Carı Hareket Raporu"));
    // KAYITNO is the row key. The currency change and the fetching of selected rows also identify
    // movements by this field, so each list opened in m_list has to contain it.
    m_list->setUpdateTable(QStringLiteral("CARI_HAREKET"), {QStringLiteral("KAYITNO")});
    m_list->setGenerator(QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCCARIHAREKET"));

    auto* menu = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);

    auto* criteria = new QGridLayout;
    int row = 0;
    int column = 0;
    for (const auto& [name, caption] : kEdits) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        edits.insert(name, e);
        if (!caption.isEmpty()) {
            // A caption starts a new grid row and an empty caption stays on the current one, which
            // puts both ends of a range side by side. The first caption goes to row 0, column 0,
            // edt_evrakno1 to column 1 and edt_evrakno2 to column 2. The caption for edt_carikod1
            // then finds column at 3 and moves to row 1.
            if (column > 0) ++row;
            column = 0;
            criteria->addWidget(new QLabel(caption, this), row, column++);
        }
        criteria->addWidget(e, row, column++);
    }
    // The loop ends on the row of its last box, so step past it before placing the combo boxes.
    ++row;
    cmb_islemturu = new QComboBox(this);
    cmb_islemturu->setEditable(true);
    // The empty entry comes first and is therefore the initial choice, so a fresh window starts
    // with no kind word typed.
    cmb_islemturu->addItems(QStringList{QString()} + MovementReports::kindWords());
    criteria->addWidget(new QLabel(QStringLiteral("İşlem Türü"), this), row, 0);
    criteria->addWidget(cmb_islemturu, row++, 1);
    edt_parabirimi = new QComboBox(this);
    edt_parabirimi->setEditable(true);
    edt_parabirimi->addItems({QString(), currency::kTl, currency::kUsd, currency::kEuro});
    criteria->addWidget(new QLabel(QStringLiteral("Para Birimi"), this), row, 0);
    criteria->addWidget(edt_parabirimi, row++, 1);
    cmb_index1 = new QComboBox(this);
    // kNoIndex is first and so preselected. IndexeGoreGrupRaporu1Click compares the box with this
    // same constant to tell whether an order was chosen.
    cmb_index1->addItems(QStringList{MovementReports::kNoIndex} + MovementReports::orderWords());
    criteria->addWidget(cmb_index1, row++, 1);
    CheckBox3 = new QCheckBox(QStringLiteral("İçindeki Kelime İle Ara"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Bakiyesi Sıfır ( 0 ) Büyük olanlar"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("Ekstrede Önceki Bakiyeyi Göster"), this);
    criteria->addWidget(CheckBox3, row, 0);
    criteria->addWidget(CheckBox1, row, 1);
    criteria->addWidget(CheckBox2, row++, 2);
    auto* kinds = new QHBoxLayout;
    const QStringList words = MovementReports::kindWords();
    for (int i = 0; i < words.size(); ++i) {
        auto* tick = new QCheckBox(kKindCaptions[i], this);
        // Keyed by the ledger's kind word and not by the caption, because readCriteria passes the
        // keys of the ticked boxes on as the kinds to list.
        kindTicks.insert(words[i], tick);
        kinds->addWidget(tick);
    }
    criteria->addLayout(kinds, row++, 0, 1, 4);
    auto* cariKodAra = new QPushButton(QStringLiteral("Cari Kod Ara"), this);
    cariKodAra->setObjectName(QStringLiteral("btn_carikodara"));
    auto* cariUnvanAra = new QPushButton(QStringLiteral("Cari Ünvan Ara"), this);
    cariUnvanAra->setObjectName(QStringLiteral("btn_cariunvanara"));
    criteria->addWidget(cariKodAra, row, 0);
    criteria->addWidget(cariUnvanAra, row++, 1);
    connect(cariKodAra, &QPushButton::clicked, this, [this] { CariKodAraClick(); });
    connect(cariUnvanAra, &QPushButton::clicked, this, [this] { CariUnvanAraClick(); });
    // Boxes that offer the values the ledger already holds.
    const QList<std::pair<QWidget*, QString>> distinct = {
        {cmb_islemturu->lineEdit(), QStringLiteral("islemturu")},
        {edits.value(QStringLiteral("edt_aciklama")), QStringLiteral("aciklama")},
        {edits.value(QStringLiteral("edt_ozelkod1")), QStringLiteral("ozelkod1")},
        {edits.value(QStringLiteral("edt_ozelkod2")), QStringLiteral("ozelkod2")},
        {edits.value(QStringLiteral("edt_kullanici")), QStringLiteral("kullanici")},
        {edt_parabirimi->lineEdit(), QStringLiteral("parabirimi")},
        {edits.value(QStringLiteral("edt_kaynak")), QStringLiteral("evrakcinsi")},
        {edits.value(QStringLiteral("edt_ekaciklama")), QStringLiteral("ekaciklama")},
        {edits.value(QStringLiteral("edt_evrakdurumu")), QStringLiteral("evrakdurumu")},
        {edits.value(QStringLiteral("edt_satistemsilcisi")), QStringLiteral("satistemsilcisi")},
    };
    // The two combo boxes are listed by their line editors: these receive the double click, and
    // distinctValueDblClick writes only into a QLineEdit.
    for (const auto& [box, column] : distinct) {
        // Plain copies, because the lambda outlives the loop and structured bindings cannot be
        // captured by a lambda before C++20.
        QWidget* target = box;
        const QString name = column;
        new DoubleClickAction(target, [this, target, name] { distinctValueDblClick(target, name); });
    }
    layout->addLayout(criteria);

    tabs = new QTabWidget(this);
    m_grid = new DataGrid(this);
    m_grid->setMessages(&m_messages);
    m_grid->setEmptyText(QStringLiteral("<Gösterilecek kayıt yok>"));
    m_grid->setMultiSelect(true);
    // The grid only borrows the dataset, which m_list owns; the destructor detaches it again.
    m_grid->setDataset(m_list.get());
    m_grid->addFooterSummary(QStringLiteral("ISLEMTARIHI"), SummaryKind::Count);
    m_grid->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    m_grid->addFooterSummary(QStringLiteral("BORC"), SummaryKind::Sum, QStringLiteral("#,###.00"));
    m_grid->addFooterSummary(QStringLiteral("ALACAK"), SummaryKind::Sum, QStringLiteral("#,###.00"));
    m_grid->addFooterSummary(QStringLiteral("VADETARIHI"), SummaryKind::Average, QStringLiteral("Vade: "));
    tabs->addTab(m_grid, QStringLiteral("Genel "));
    // This becomes tab index 1, which grupRaporu selects by number. A tab added before it would
    // shift that index.
    m_toplamGrid = new DataGrid(this);
    m_toplamGrid->setDataset(m_toplam.get());
    tabs->addTab(m_toplamGrid, QStringLiteral("Özel Rapor"));
    layout->addWidget(tabs, 1);

    auto* totals = new QHBoxLayout;
    edt_tborc = new QLineEdit(this);
    edt_talacak = new QLineEdit(this);
    edt_bakiye = new QLineEdit(this);
    for (QLineEdit* e : {edt_tborc, edt_talacak, edt_bakiye}) e->setReadOnly(true);
    // "B/A" is also the mark for no totals shown yet: sideWord compares the label with this exact
    // text and then returns an empty word. Change both places together.
    lbl_durum = new QLabel(QStringLiteral("B/A"), this);
    lbl_kayit_sayisi = new QLabel(this);
    totals->addWidget(new QLabel(QStringLiteral("T.Borc"), this));
    totals->addWidget(edt_tborc);
    totals->addWidget(new QLabel(QStringLiteral("T.Alacak"), this));
    totals->addWidget(edt_talacak);
    totals->addWidget(new QLabel(QStringLiteral("Bakiye"), this));
    totals->addWidget(edt_bakiye);
    totals->addWidget(lbl_durum);
    totals->addWidget(new QLabel(QStringLiteral("Kayıt Sayısı :"), this));
    totals->addWidget(lbl_kayit_sayisi);
    layout->addLayout(totals);

    // Adds a menu entry, connects it to its slot and registers the action on the window as well as
    // on the menu. The shortcut is optional, and an empty key leaves the action without one. A
    // null menu gives a null action and connects nothing.
    const auto add = [this](QMenu* m, const QString& text, auto slot, const QKeySequence& key = {}) {
        QAction* a = m ? m->addAction(text) : nullptr;
        if (!a) return a;
        if (!key.isEmpty()) a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* rapor = menu->addMenu(QStringLiteral("  Rapor "));
    add(
        rapor, QStringLiteral("Excele Aktar"), [this] { ExceleAktar1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_E));
    add(rapor, QStringLiteral("Excele Aktar 2"), [this] { ExceleAktar21Click(); });
    add(rapor, QStringLiteral("Raporlama"), [this] { Raporlama1Click(); });
    add(
        rapor, QStringLiteral("Rapor"), [this] { Rapor1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    add(rapor, QStringLiteral("Dışarıya Ver"), [this] { DisariyaVer1Click(); });
    add(rapor, QStringLiteral("Tablo Ayarlarını Kaydet"), [this] { TabloAyarlariniKaydet1Click(); });
    QMenu* sabit = menu->addMenu(QStringLiteral("Sabit Raporlar"));
    add(sabit, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
    add(sabit, QStringLiteral("Sabıt Dizaynlı Dar Cari Ekstre"), [this] { SabitDizaynliDarCariEkstre1Click(); });
    add(sabit, QStringLiteral("Stok Detaylı Cari Hareket Raporu"), [this] { StokDetayliCariHareketRaporu1Click(); });
    add(sabit, QStringLiteral("Cari Ekstra (Kısa)"), [this] { CariEkstraKisa1Click(); });
    QMenu* yazdir = menu->addMenu(QStringLiteral("Yazdır"));
    add(yazdir, QStringLiteral("Borc Alacak Listesi"), [this] { grupRaporu(GroupedReport::BorcAlacakListesi); });
    add(yazdir, QStringLiteral("Bakiyeli Borc Alacak Raporu"), [this] { BakiyeliBorcAlacakRaporu1Click(); });
    add(yazdir, QStringLiteral("Cari Hareket Raporu"), [this] { CariHareketRaporu1Click(); });
    add(yazdir, QStringLiteral("Cari Ekstra 1"), [this] { CariEkstra11Click(); });
    add(yazdir, QStringLiteral("Cari Ekstra 2"), [this] { CariEkstra21Click(); });
    add(yazdir, QStringLiteral("İndexe Göre Grup Raporu"), [this] { IndexeGoreGrupRaporu1Click(); });
    QMenu* ozel = menu->addMenu(QStringLiteral("Özel"));
    add(ozel, QStringLiteral("İşlem Cinsine Göre Liste"), [this] { grupRaporu(GroupedReport::IslemCinsineGore); });
    add(ozel, QStringLiteral("Özel Kod2 Göre Borc Alacak Raporu"),
        [this] { grupRaporu(GroupedReport::OzelKod2BorcAlacak); });
    add(ozel, QStringLiteral("İşlem Tarihine Göre Liste"), [this] { grupRaporu(GroupedReport::IslemTarihineGore); });
    add(ozel, QStringLiteral("Para Birimine Göre Liste"), [this] { grupRaporu(GroupedReport::ParaBirimineGore); });
    add(ozel, QStringLiteral("Özel Kod 1 Göre Listele"), [this] { grupRaporu(GroupedReport::OzelKod1Gore); });
    add(ozel, QStringLiteral("Özel Kod 2 Göre Listele"), [this] { grupRaporu(GroupedReport::OzelKod2Gore); });
    add(ozel, QStringLiteral("İşlem Tarihi ve İşlem Cinsi Göre Rapor"),
        [this] { grupRaporu(GroupedReport::IslemTarihiVeCinsi); });
    // Sits directly on the menu bar without a submenu, so it is built by hand and not through the
    // add helper.
    QAction* listele = menu->addAction(QStringLiteral("Listele [F7]"));
    listele->setShortcut(QKeySequence(Qt::Key_F7));
    addAction(listele);
    connect(listele, &QAction::triggered, this, [this] { Listele1Click(); });
    QMenu* diger = menu->addMenu(QStringLiteral("Diğer"));
    add(diger, QStringLiteral("Kusuratları Düzelt"), [this] { KusuratlariDuzelt1Click(); });
    add(diger, QStringLiteral("Secili Cari hareketlerin para birimini Değiştir"),
        [this] { ParaBiriminiDegistir1Click(); });
    add(diger, QStringLiteral("Özel Raporu Excele Aktar"), [this] { OzelRaporuExceleAktar1Click(); });
    add(diger, QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });
    add(diger, QStringLiteral("Tablo Özelliklerini Ac"), [this] { TabloOzellikleriniAc1Click(); });
    QAction* kapat = menu->addAction(QStringLiteral("   Kapat"));
    kapat->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    addAction(kapat);
    connect(kapat, &QAction::triggered, this, &QDialog::close);

    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this] { gridDblClick(); });
    // Double-clicking the first box of a date range fills it with the current month.
    for (const QString& range :
         {QStringLiteral("islemtarihi"), QStringLiteral("degistirmetarihi"), QStringLiteral("vadetarihi")}) {
        // Names are put together from parts, so vadetarihi gives edt_vadetarihi1 and
        // edt_vadetarihi2. Both must exist in kEdits, or the lookup returns null and the next
        // lines would use it. None of these boxes is in the distinct list above, so a double click
        // has one meaning for each box.
        QLineEdit* from = edits.value(QStringLiteral("edt_") + range + QLatin1Char('1'));
        QLineEdit* to = edits.value(QStringLiteral("edt_") + range + QLatin1Char('2'));
        from->installEventFilter(this);
        // The partner box travels with the first box as a property. It is stored as QObject*
        // because eventFilter reads it back as exactly that type.
        from->setProperty("rangeTo", QVariant::fromValue(static_cast<QObject*>(to)));
    }

    // Default preview, which a caller may replace. The window keeps a pointer to print.report, and
    // exec blocks until it is closed, so the print outlives the window that uses it.
    preview = [this](StatementPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, m_messages, this);
        window.exec();
    };
    // Cancel gives nullopt, while an accepted empty text gives an empty string, so callers can
    // tell the two apart.
    ask = [this](const QString& caption, const QString& prompt, const QString& value) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, value, &ok);
        if (!ok) return std::nullopt;
        return text;
    };
    // What the report chooser prints goes through the window's own preview.
    m_outputs->preview = [this](StatementPrint& print) { preview(print); };
    resize(1100, 700);
}

// The datasets are members and are destroyed when this body ends, but the grids are child widgets
// and live until the QWidget base is destroyed. Without detaching, the grids would hold pointers
// to deleted datasets in between.
Tfrm_carihareketrapor::~Tfrm_carihareketrapor()
{
    m_grid->setDataset(nullptr);
    m_toplamGrid->setDataset(nullptr);
}

bool Tfrm_carihareketrapor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* from = qobject_cast<QLineEdit*>(watched);
        // Only the first box of a date range carries rangeTo. For other watched objects the
        // property is missing, to stays null and the event takes its normal way.
        auto* to = from ? qobject_cast<QLineEdit*>(from->property("rangeTo").value<QObject*>()) : nullptr;
        if (from && to) {
            firstAndLastOfMonth(from, to);
            // The event stops here, so the line edit does not also select the word under the
            // cursor.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString Tfrm_carihareketrapor::layoutPath() const
{
    return QDir(m_session.ctx.programyolu).filePath(kLayoutFile);
}

// Copies the state of the panel into one value. Dates are parsed here and may throw CriteriaError;
// document numbers, codes and amounts are passed on as typed, for m_rules to interpret.
MovementCriteria Tfrm_carihareketrapor::readCriteria() const
{
    const auto t = [this](const char* name) { return edits.value(QLatin1String(name))->text(); };
    const auto d = [this](const char* name) { return typedDate(edits.value(QLatin1String(name))); };
    MovementCriteria c;
    c.evrakno1 = t("edt_evrakno1");
    c.evrakno2 = t("edt_evrakno2");
    c.carikod1 = t("edt_carikod1");
    c.carikod2 = t("edt_carikod2");
    c.cariunvan = t("edt_cariunvan");
    c.islemturu = cmb_islemturu->currentText();
    c.aciklama = t("edt_aciklama");
    c.aciklamaContains = CheckBox3->isChecked();
    c.parabirimi = edt_parabirimi->currentText();
    c.vadetarihi1 = d("edt_vadetarihi1");
    c.vadetarihi2 = d("edt_vadetarihi2");
    // Unlike evrakno1 and evrakno2, these two are separate fields and not the ends of a range.
    c.ozelkod1 = t("edt_ozelkod1");
    c.ozelkod2 = t("edt_ozelkod2");
    c.kaynak = t("edt_kaynak");
    c.kullanici = t("edt_kullanici");
    c.ekaciklama = t("edt_ekaciklama");
    c.evrakdurumu = t("edt_evrakdurumu");
    c.satistemsilcisi = t("edt_satistemsilcisi");
    c.degistirmetarihi1 = d("edt_degistirmetarihi1");
    c.degistirmetarihi2 = d("edt_degistirmetarihi2");
    c.borc1 = t("edt_borc1");
    c.borc2 = t("edt_borc2");
    c.alacak1 = t("edt_alacak1");
    c.alacak2 = t("edt_alacak2");
    c.bakiye1 = t("edt_ozelbakiye1");
    c.bakiye2 = t("edt_ozelbakiye2");
    c.islemtarihi1 = d("edt_islemtarihi1");
    c.islemtarihi2 = d("edt_islemtarihi2");
    // With no box ticked, kinds stays empty.
    for (auto it = kindTicks.cbegin(); it != kindTicks.cend(); ++it)
        if (it.value()->isChecked()) c.kinds << it.key();
    c.order = cmb_index1->currentText();
    c.positiveOnly = CheckBox1->isChecked();
    c.showBroughtForward = CheckBox2->isChecked();
    return c;
}

// Lists by the current criteria and reports failures itself, so callers only need to stop when it
// returns false. Reports pass totals as false, which leaves the total boxes and lbl_durum as they
// were.
bool Tfrm_carihareketrapor::list(bool totals)
{
    try {
        // The criteria are read and turned into SQL before openList closes anything, so a mistyped
        // date leaves the rows already on screen in place.
        openList(m_rules->listele(readCriteria()));
        // Done only once, after the first list has opened and its fields are known. Later listings
        // keep whatever column changes the user has made since.
        if (!m_columnsSet) {
            m_grid->setVisibleColumns(kColumns);
            m_grid->setCaption(QStringLiteral("DOVIZKURU"), QStringLiteral("KUR"));
            // Restored after the default columns, so that a saved layout wins over them. An empty
            // programyolu would give a path relative to the working directory, so nothing is
            // loaded then.
            if (!m_session.ctx.programyolu.isEmpty() && QFile::exists(layoutPath()))
                m_grid->restoreLayout(layoutPath());
            m_columnsSet = true;
        }
        lbl_kayit_sayisi->setText(QString::number(m_list->rowCount()));
        if (totals && !m_list->isEmpty()) showTotals();
        return true;
    } catch (const CriteriaError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

// Replaces the rows of m_list with those of the given statement. DbError is left to the callers,
// which show it.
void Tfrm_carihareketrapor::openList(const StatementList& rows)
{
    m_list->close();
    m_list->setSql(rows.sql);
    // Parameters of the previous statement must go, since the new SQL may use a different set of
    // them.
    m_list->clearParams();
    m_list->setParams(rows.params);
    m_list->open();
    // Brings in all rows at once, because callers read rowCount right afterwards to show the
    // number of records.
    m_list->fetchAll();
    // Recorded last, so when the open fails m_listed still holds the last statement that
    // succeeded. Rapor1Click prints from it.
    m_listed = rows;
}

bool Tfrm_carihareketrapor::Listele1Click()
{
    return list(true);
}

void Tfrm_carihareketrapor::showTotals()
{
    const BalanceFigures f = m_rules->totals();
    edt_tborc->setText(MovementReports::amountText(f.borc));
    edt_talacak->setText(MovementReports::amountText(f.alacak));
    // The box shows the amount without its sign and lbl_durum names the side instead: a balance of
    // -150 appears as 150 with the word for its side.
    edt_bakiye->setText(MovementReports::amountText(std::abs(f.bakiye())));
    lbl_durum->setText(balanceSideWord(f.side()));
}

// Turns the placeholder into an empty word, so that a printout made before any totals were shown
// does not carry "B/A".
QString Tfrm_carihareketrapor::sideWord() const
{
    return lbl_durum->text() == QLatin1String("B/A") ? QString() : lbl_durum->text();
}

// Takes a function that builds the print and not a finished print, so the building happens inside
// showStatementPrint, next to the message and preview handling.
bool Tfrm_carihareketrapor::show(const std::function<std::unique_ptr<StatementPrint>()>& make)
{
    return showStatementPrint(m_messages, preview, make);
}

// Prints the list m_rules already holds, without reading the boxes again. The lambda captures the
// local prints by reference, so it must run before this method returns and must not be kept.
bool Tfrm_carihareketrapor::printList(const QString& fileName)
{
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    return show([&] { return prints.layout(fileName, m_rules->list()); });
}

bool Tfrm_carihareketrapor::printForm(StatementForm form, const StatementTexts& texts)
{
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    return show([&] { return prints.form(form, m_rules->list(), texts); });
}

// Lists again first, so the printout follows the boxes as they stand now. A bad criterion or a
// database error ends it before the preview opens.
bool Tfrm_carihareketrapor::GenelRapor1Click()
{
    if (!list(false)) return false;
    StatementTexts t;
    t.title = QStringLiteral("CARI HAREKET RAPORU");
    t.sideWord = sideWord();
    return printForm(StatementForm::Wide, t);
}

bool Tfrm_carihareketrapor::SabitDizaynliDarCariEkstre1Click()
{
    if (!list(false)) return false;
    StatementTexts t;
    t.title = QStringLiteral("CARİ HAREKET RAPORU");
    t.sideWord = sideWord();
    return printForm(StatementForm::MovementNarrow, t);
}

bool Tfrm_carihareketrapor::StokDetayliCariHareketRaporu1Click()
{
    // The header carries what the list was made of: its size, user and source.
    StatementTexts t;
    t.sideWord = sideWord();
    // The count comes from the label, so after a listing of 12 rows the first text reads "Kayıt
    // Sayısı : 12". User and source are read from their boxes at print time, and since nothing is
    // listed again here, edits made after the listing show up in the header but not in the rows.
    t.headerTexts = {QStringLiteral("Kayıt Sayısı : ") + lbl_kayit_sayisi->text(),
                     QStringLiteral("Kullanıcı : ") + edits.value(QStringLiteral("edt_kullanici"))->text(),
                     QStringLiteral("Kaynak : ") + edits.value(QStringLiteral("edt_kaynak"))->text()};
    return printForm(StatementForm::Detailed, t);
}

bool Tfrm_carihareketrapor::CariEkstraKisa1Click()
{
    StatementTexts t;
    t.sideWord = sideWord();
    // The tick is read from the box at this moment, so switching it takes effect without a new
    // listing.
    if (CheckBox2->isChecked()) t.broughtForward = m_rules->broughtForwardTexts();
    return printForm(StatementForm::Narrow, t);
}

bool Tfrm_carihareketrapor::BakiyeliBorcAlacakRaporu1Click()
{
    // The date is checked in the criteria m_rules holds and not in the box, so a date typed after
    // the last listing does not count until the user lists again.
    if (!m_rules->criteria().islemtarihi1.isValid()) {
        m_messages.warning(MovementReports::kStartDateRequired);
        return false;
    }
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    // Everything is fetched inside the builder, so the rows, the brought-forward figures and the
    // running totals are read together when the print is made. The MBAKIYE objects take the
    // brought-forward amounts and the MT objects the running totals; the names must match the
    // objects in the layout file.
    return show([&] {
        auto print = prints.layout(QStringLiteral("carihareketbakiyeli.frf"), m_rules->list());
        const BroughtForward b = m_rules->broughtForwardTexts();
        const BalanceFigures running = m_rules->runningTotals();
        Report& r = print->report;
        r.setObjectText(QStringLiteral("MBAKIYEBORC"), b.borc);
        r.setObjectText(QStringLiteral("MBAKIYEALACAK"), b.alacak);
        r.setObjectText(QStringLiteral("MBAKIYEBAKIYE"), b.bakiye);
        r.setObjectText(QStringLiteral("MISLEMTARIHI"), displayformat::formatDate(b.from));
        r.setObjectText(QStringLiteral("MTBORC"),
                        displayformat::formatNumber(running.borc, QStringLiteral("#,###.00")));
        r.setObjectText(QStringLiteral("MTALACAK"),
                        displayformat::formatNumber(running.alacak, QStringLiteral("#,###.00")));
        r.setObjectText(QStringLiteral("MTBAKIYE"),
                        displayformat::formatNumber(running.bakiye(), QStringLiteral("#,###.00")));
        return print;
    });
}

// This handler and the next two differ only in the layout file; each prints the current list as it
// is.
bool Tfrm_carihareketrapor::CariHareketRaporu1Click()
{
    return printList(QStringLiteral("carihareketraporu1.frf"));
}
bool Tfrm_carihareketrapor::CariEkstra11Click()
{
    return printList(QStringLiteral("carihareket2.frf"));
}
bool Tfrm_carihareketrapor::CariEkstra21Click()
{
    return printList(QStringLiteral("carihareket3.frf"));
}

// Lists the movements again, then shows the grouped statement on the second tab and prints it. The
// same StatementList serves both, so screen and paper use one query with the same parameters.
bool Tfrm_carihareketrapor::grupRaporu(GroupedReport report)
{
    if (!list(false)) return false;
    // Asked for after list, so that m_rules has already received the current criteria.
    const StatementList grouped = m_rules->grouped(report, CheckBox1->isChecked());
    try {
        // Same order of steps as openList, but on the second dataset. m_listed is left alone, so
        // Rapor1Click keeps printing the movement list and not the grouped one.
        m_toplam->close();
        m_toplam->setSql(grouped.sql);
        m_toplam->clearParams();
        m_toplam->setParams(grouped.params);
        m_toplam->open();
        m_toplam->fetchAll();
        tabs->setCurrentIndex(1);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    return show([&] { return prints.layout(MovementReports::groupedLayout(report), grouped); });
}

bool Tfrm_carihareketrapor::IndexeGoreGrupRaporu1Click()
{
    // Checked before listing, so a missing order costs no query and leaves the grid unchanged.
    if (cmb_index1->currentText() == MovementReports::kNoIndex) {
        m_messages.warning(MovementReports::kIndexRequired);
        return false;
    }
    if (!list(false)) return false;
    const std::optional<StatementList> grouped = m_rules->indexReport();
    // indexReport may still return nothing, and this test has to come before the dereference in
    // the lambda below.
    if (!grouped) {
        m_messages.warning(MovementReports::kIndexRequired);
        return false;
    }
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    return show([&] { return prints.layout(QStringLiteral("carihareketgrupraporu1.frf"), *grouped); });
}

// Asks first, because the correction goes to the database. The right to do it is judged inside
// fixRounding, which reports a refusal in its result, so that has to be tested before success is
// announced.
void Tfrm_carihareketrapor::KusuratlariDuzelt1Click()
{
    if (!m_messages.question(MovementReports::kRoundingQuestion)) return;
    try {
        const MaintenanceResult r = m_rules->fixRounding();
        if (r.refused) {
            m_messages.warning(shell::refusal::kNotAuthorised);
            return;
        }
        m_messages.information(MovementReports::kRoundingDone);
        // The correction does not depend on a list, so there may be none open. If there is one, it
        // is read again to show the corrected amounts.
        if (m_list->isOpen()) m_list->refresh();
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// Changes the currency of the movements in the list. The keys come from each row of m_list and not
// from the grid's selection, so what is listed decides what is changed.
void Tfrm_carihareketrapor::ParaBiriminiDegistir1Click()
{
    if (!m_messages.question(MovementReports::kCurrencyQuestion)) return;
    const std::optional<QString> code =
        ask(QStringLiteral("Yeni Para Birimi Girin"), QStringLiteral("Prompt"), MovementReports::kCurrencyDefault);
    // Cancelling the prompt ends here, before any key is collected or row changed.
    if (!code) return;
    QList<qint64> keys;
    if (m_list->isOpen()) {
        const int column = m_list->fieldIndex(QStringLiteral("KAYITNO"));
        // Rows not yet fetched would be missing from rowCount, and so from the keys, which would
        // leave those movements unchanged.
        m_list->fetchAll();
        for (int i = 0; i < m_list->rowCount(); ++i) keys << m_list->value(i, column).toLongLong();
    }
    try {
        const MaintenanceResult r = m_rules->changeCurrency(keys, *code);
        if (r.refused) {
            m_messages.warning(shell::refusal::kNotAuthorised);
            return;
        }
        m_list->refresh();
    } catch (const CriteriaError& e) {
        m_messages.warning(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

// Narrows the list to the rows marked in the grid. Since openList also updates m_listed,
// Rapor1Click afterwards prints just these rows. The total boxes are not recomputed.
void Tfrm_carihareketrapor::SecilenleriGetir1Click()
{
    QList<qint64> keys;
    for (const QVariant& k : m_grid->selectedKeys(QStringLiteral("KAYITNO"))) keys << k.toLongLong();
    // With nothing marked, the present list stays as it is.
    if (keys.isEmpty()) return;
    try {
        openList(m_rules->selected(keys));
        lbl_kayit_sayisi->setText(QString::number(m_list->rowCount()));
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

void Tfrm_carihareketrapor::gridDblClick()
{
    if (!m_list->isOpen() || m_list->currentRow() < 0) return;
    // The kind of document and its key together name the source. The result is empty when they
    // lead to no document, and the double click then does nothing.
    const std::optional<SourceDocument> doc = MovementReports::sourceDocument(
        m_list->asString(QStringLiteral("EVRAKCINSI")), m_list->asInteger(QStringLiteral("EVRAKKAYITNO")));
    // openSourceDocument is supplied from outside and may be unset; calling an empty std::function
    // would throw.
    if (doc && openSourceDocument) openSourceDocument(*doc);
}

void Tfrm_carihareketrapor::TabloAyarlariniKaydet1Click()
{
    // The old file is removed first, so no settings from an earlier layout can remain in the new
    // one. The result is ignored because a missing file is normal on the first save.
    QFile::remove(layoutPath());
    if (m_grid->saveLayout(layoutPath())) m_messages.information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
}

// ---- exports and the report chooser ----

void Tfrm_carihareketrapor::ExceleAktar1Click()
{
    // Exports the rows as the grid gives them. They are handed over as a function, so they are
    // collected only when excelAktar asks for them.
    m_outputs->excelAktar([this] { return m_grid->exportRows(); }, windowTitle());
}

void Tfrm_carihareketrapor::ExceleAktar21Click()
{
    // Works from the dataset and not from the grid, unlike ExceleAktar1Click.
    m_outputs->excelAktar2(*m_list, windowTitle());
}

void Tfrm_carihareketrapor::OzelRaporuExceleAktar1Click()
{
    // Takes the grouped rows of m_toplam, which are those of the last grupRaporu run.
    m_outputs->excelAktar2(*m_toplam, windowTitle());
}

void Tfrm_carihareketrapor::DisariyaVer1Click()
{
    m_outputs->disariyaVer([this] { return ExportTable::fromDataset(*m_list); }, windowTitle());
}

void Tfrm_carihareketrapor::Raporlama1Click()
{
    m_outputs->raporlama();
}

bool Tfrm_carihareketrapor::Rapor1Click()
{
    // Before any listing there is nothing to print over.
    if (m_listed.sql.isEmpty()) {
        m_outputs->raporlama();
        // The chooser opens on its own here, without a list, and the result is false whatever the
        // user does in it.
        return false;
    }
    return m_outputs->rapor(m_listed);
}

void Tfrm_carihareketrapor::TabloOzellikleriniAc1Click()
{
    // Only switches grouping and sorting on; choosing the entry again changes nothing.
    m_grid->setGroupPanelVisible(true);
    m_grid->setClientSortEnabled(true);
}

// ---- criteria aids ----

void Tfrm_carihareketrapor::CariKodAraClick()
{
    // pickAccount, when set, stands in for the picker dialog. An empty result means that no
    // account was chosen, and both boxes keep their text.
    const auto card = pickAccount ? pickAccount() : pickAccountCodeAndTitle(m_session, m_messages, this);
    if (!card) return;
    edits.value(QStringLiteral("edt_carikod1"))->setText(card->first);
    // Both ends of the range get the same code, which narrows the listing to that one account. For
    // a wider range the second box can be edited afterwards.
    edits.value(QStringLiteral("edt_carikod2"))->setText(card->first);
}

void Tfrm_carihareketrapor::CariUnvanAraClick()
{
    const auto card = pickAccount ? pickAccount() : pickAccountCodeAndTitle(m_session, m_messages, this);
    // Only the title is filled in; the code range keeps its contents and still applies together
    // with it.
    if (card) edits.value(QStringLiteral("edt_cariunvan"))->setText(card->second);
}

// Offers the values already present in one ledger column and writes the chosen one into the box.
// pickDistinctValue, when set, replaces the dialog and has to follow the same convention for its
// result.
void Tfrm_carihareketrapor::distinctValueDblClick(QWidget* box, const QString& column)
{
    QString value;
    if (pickDistinctValue) {
        value = pickDistinctValue(column);
    } else {
        shell::Tfrm_farkliolan picker(m_session, m_messages, this);
        // The table and column must be set before kayitsec runs, since they tell the picker what
        // to offer.
        picker.inputs.tablo = QStringLiteral("cari_hareket");
        picker.inputs.alan = column;
        value = picker.kayitsec();
    }
    // "-1" is the sign that nothing was chosen, so the box is left alone. An empty string is a
    // value like others and clears the box.
    if (value == QLatin1String("-1")) return;
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(value);
}

}  // namespace nor::accounts
