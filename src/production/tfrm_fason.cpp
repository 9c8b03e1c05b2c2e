/*
 * Builds the subcontracting window and connects its boxes and buttons to the Subcontracting book.
 * The constructor lays out list, forms and commands; from then on the pickers write account and
 * stock choices into the open record, and leaving a quantity or amount recomputes the totals. New,
 * save, copy, list and delete all go through book(), which makes a fresh Subcontracting over the
 * session and hands it the cash box kept in m_cashBox. The record lock divides the work: searching
 * and narrowing the list need a locked record, recomputing an open one.
 */
#include "tfrm_fason.h"

#include "cashboxchoice.h"
#include "cashboxes.h"
#include "dataset.h"
#include "messages.h"
#include "recipebook.h"
#include "rightsflags.h"
#include "windowcommand.h"
#include "wrappingrow.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::production {

using columns::RecordValues;
using shell::RecordOutcome;
using BoxSubcontract = HeaderForm::Box;

namespace {

const QString kSaveQuestionSubcontract = QStringLiteral("Bu Fason Bilgilerini Kaydetmek İstiyormusunuz ? ");

}  // namespace

// Describes the search dialog that AramaClick opens. KAYITNO is the key field, so the dialog's
// choice comes back as a record number that the list can be moved to.
shell::PickerDefinition subcontractingPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Fason Kayıt Arama");
    d.table = QStringLiteral("FASON");
    d.keyField = QStringLiteral("KAYITNO");
    // One mask serves the three quantities and the total, so they line up with two decimals:
    // 1234.5 reads as 1,234.50 and 0 as 0.00. Columns with an empty third entry carry no mask.
    const QString amount = QStringLiteral("#,##0.00");
    d.columns = {{QStringLiteral("KAYITNO"), QStringLiteral("KAYIT NO"), {}},
                 {QStringLiteral("FASONCARIKODU"), QStringLiteral("FASON CARİ KODU"), {}},
                 {QStringLiteral("FASONCARIUNVAN"), QStringLiteral("FASONCU"), {}},
                 {QStringLiteral("TEDARIKCICARIKODU"), QStringLiteral("TEDARİKÇİ KODU"), {}},
                 {QStringLiteral("TEDARIKCICARIUNVAN"), QStringLiteral("TEDARİKÇİ"), {}},
                 {QStringLiteral("SONUC"), QStringLiteral("SONUÇ"), {}},
                 {QStringLiteral("VERILISTARIHI"), QStringLiteral("VERİLİŞ TARİHİ"), {}},
                 {QStringLiteral("VERILENURUNADI"), QStringLiteral("ÜRÜN ADI"), {}},
                 {QStringLiteral("VERILENMIKTAR"), QStringLiteral("VERİLEN MİKTAR"), amount},
                 {QStringLiteral("GELENMIKTAR"), QStringLiteral("GELEN MİKTAR"), amount},
                 {QStringLiteral("KALANMIKTAR"), QStringLiteral("KALAN MİKTAR"), amount},
                 {QStringLiteral("PARTINO"), QStringLiteral("PARTİ NO"), {}},
                 {QStringLiteral("FASONISNO"), QStringLiteral("FASON İŞ NO"), {}},
                 {QStringLiteral("IRSALIYENO"), QStringLiteral("İRSALİYE NO"), {}},
                 {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("TUTAR"), amount}};
    // Each name here also appears in d.columns above, so the user can see the text that matched.
    // Keep the two lists in step when a column is dropped.
    d.searchColumns = {QStringLiteral("FASONCARIUNVAN"), QStringLiteral("PARTINO"),
                       QStringLiteral("FASONISNO"),      QStringLiteral("KAYITNO"),
                       QStringLiteral("IRSALIYENO"),     QStringLiteral("TEDARIKCICARIUNVAN"),
                       QStringLiteral("VERILENURUNADI"), QStringLiteral("SONUC")};
    // The starting search column has to be one of searchColumns; here it is the first of them.
    d.searchColumn = QStringLiteral("FASONCARIUNVAN");
    return ownRecordSearch(d, QStringLiteral("fason"));
}

// Static because the constructor passes its result to the base class before any member of this
// window exists. Nothing here may therefore depend on the session or on an open record.
shell::ModuleWindowDefinition Tfrm_fason::windowDefinition()
{
    shell::ModuleWindowDefinition d = moduleDefinition(QStringLiteral("fason"), QStringLiteral("FAFON TAKİP"));
    d.texts.saved = Subcontracting::kSaved;
    d.texts.rowLocked = QStringLiteral(
        "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Fason Modülünde Tam Yetki Sahibi Yetkilidir.");
    // The question names the account, cash and stock movements because the deletion concerns more
    // than the job's own row; the deletion itself runs through removeStored and book().remove.
    d.texts.deleteQuestion =
        QStringLiteral("Bu Fason Kaydını Cari, Kasa ve Stok Hareketleriyle Birlikte Silmek İstiyormusunuz ? ");
    d.texts.exportRefusalSuffix = QStringLiteral(".(Yetki.VeriVer)");
    const QString reports = QStringLiteral("Raporlar");
    // The empty key leaves the first command without a shortcut, while the report gets Ctrl+Alt+P.
    // The ledger command takes its account from the two FASONCARI columns, so it follows the
    // subcontractor and not the supplier, and noAccountText supplies the message for a job whose
    // subcontractor code is still empty.
    d.shared = {
        shell::shared::reporting().withKey({}).inMenu(reports),
        shell::shared::report().withKey(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)).inMenu(reports),
        shell::shared::fileManagement().withRight(shell::Right::EKVERIGIR, QStringLiteral(". Yetki : evgir")),
        noAccountText(shell::shared::accountLedger(QStringLiteral("FASONCARIKODU"), QStringLiteral("FASONCARIUNVAN"))
                          .withCaption(QStringLiteral("Fason Cari Hareketleri   Ctrl+H"))
                          .withRight(shell::Right::CARITUTARGOR)
                          .onBar(QStringLiteral("pnl_dugmeler")),
                      QStringLiteral("Fason Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz")),
    };
    const QString table = QStringLiteral("fason");
    for (const char* column : {"fasonturu", "FASONGRUBU", "PARTINO", "YAPILACAKISLEM", "URUNDURUMU", "URUNACIKLAMA"}) {
        // The name is used twice: in upper case as the first argument, as the forms spell their
        // fields, and unchanged as the last. Only the first entry differs between the two,
        // fasonturu becoming FASONTURU.
        const QString name = QLatin1String(column);
        d.shared << shell::shared::valuePicker(name.toUpper(), table, name);
    }
    d.gridLayoutFile = QStringLiteral("FASONTABLOAYAR.ini");
    return d;
}

// The order of the steps matters. The forms must exist before editor() can find their boxes, the
// buttons before followLock can take them, and the row signal is connected last so that it cannot
// reach a half-built window.
Tfrm_fason::Tfrm_fason(shell::Session& session, Messages& messages, QWidget* parent)
    : ProductionWindow(session, messages, windowDefinition(), Subcontracting::jobs(), parent)
{
    setObjectName(QStringLiteral("Tfrm_fason"));
    const QString blanks(13, QLatin1Char(' '));
    setWindowTitle(QStringLiteral("FAFON TAKİP") + blanks + QStringLiteral("N O R E L S A") + blanks +
                   QStringLiteral("ŞİRKET : ") + session.ctx.aktifsirketkodu);
    m_rowLocks = true;
    // "Ctrl+H" on the ledger button is part of its caption: no key opens the calculator here.
    HesapMakinesi1->setShortcut(QKeySequence());
    m_notes = Notes{QStringLiteral("fason"), QStringLiteral("FASONCARIKODU"), QStringLiteral("FASONCARIUNVAN")};
    // Each text names the right (Yetki) that belongs to its command, so a refusal can tell the
    // user which one is lacking.
    m_rightNotes = {{Command::New, QStringLiteral(".(Yetki:YeniKayıt)")},
                    {Command::Save, QStringLiteral(".(Yetki:Kayıt)")},
                    {Command::Change, QStringLiteral(".(Yetki.Değiştirme)")}};
    // The list leaves out the company, the codes of the two accounts and the goods given, and the unit.
    for (const char* column : {"KAYITNO",
                               "PARTINO",
                               "FASONISNO",
                               "VERILISTARIHI",
                               "SONUC",
                               "FASONCARIUNVAN",
                               "TEDARIKCICARIUNVAN",
                               "VERILENURUNADI",
                               "VERILENMIKTAR",
                               "URUNGELISTARIHI",
                               "GELENMIKTAR",
                               "KALANMIKTAR",
                               "SONTESLIMMIKTARI",
                               "FIREMIKTARI",
                               "BIRIMFIYAT",
                               "TOPLAMTUTAR",
                               "KDVORANI",
                               "KDVTUTARI",
                               "PARABIRIMI",
                               "ODENENTUTAR",
                               "KALANTUTAR",
                               "ISLEMTARIHI",
                               "FASONTURU",
                               "FASONGRUBU",
                               "ALINANURUNKODU",
                               "ALINANURUNADI",
                               "URUNDURUMU",
                               "URUNACIKLAMA",
                               "YAPILACAKISLEM",
                               "SONTESLIMTARIHI",
                               "ODEMESEKLI",
                               "VADETARIHI",
                               "FASONCH",
                               "TEDARIKCICH",
                               "STOKISLE",
                               "KULLANICI",
                               "DEGISTIRMETARIHI",
                               "KILIT",
                               "ODEMECH",
                               "OZELKOD1",
                               "ACIKLAMA",
                               "IRSALIYENO",
                               "IRSALIYETARIHI",
                               "FATURANO",
                               "FATURATARIHI"})
        m_listColumns << QLatin1String(column);
    // Keyed by column name, and each key must also be in m_listColumns to have a column to head.
    // Listed columns without an entry here, such as PARTINO, get no heading from this table.
    m_listHeadings = {
        {QStringLiteral("VERILISTARIHI"), QStringLiteral("TARIHI")},
        {QStringLiteral("FASONCARIUNVAN"), QStringLiteral("FASONCU")},
        {QStringLiteral("TEDARIKCICARIUNVAN"), QStringLiteral("TEDARIKCI")},
        {QStringLiteral("VERILENURUNADI"), QStringLiteral("URUN ADI")},
        {QStringLiteral("VERILENMIKTAR"), QStringLiteral("MIKTAR")},
        {QStringLiteral("URUNGELISTARIHI"), QStringLiteral("GELIS TARIHI")},
        {QStringLiteral("GELENMIKTAR"), QStringLiteral("GELEN MIKTAR")},
        {QStringLiteral("KALANMIKTAR"), QStringLiteral("KALAN MIKTAR")},
        {QStringLiteral("SONTESLIMMIKTARI"), QStringLiteral("SON MIKTARI")},
        {QStringLiteral("FIREMIKTARI"), QStringLiteral("FIRE")},
    };

    // The pages come back in the order of their titles: index 0 takes the three groups below,
    // index 1 the single form of further fields.
    const QList<QWidget*> pages =
        addPages(QStringLiteral("PageControl1"), {QStringLiteral("Fason Bilgileri"), QStringLiteral("Ek Bilgiler")});
    // The labels of the boxes, where they differ from the columns' captions; a title sits beside its code.
    const QHash<QString, QString> labels = {
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıtno:")},
        {QStringLiteral("FASONCARIKODU"), QStringLiteral("Fason Cari kodu:")},
        {QStringLiteral("FASONCARIUNVAN"), QString()},
        {QStringLiteral("TEDARIKCICARIKODU"), QStringLiteral("Tedarikçi Carikodu:")},
        {QStringLiteral("TEDARIKCICARIUNVAN"), QString()},
        {QStringLiteral("FASONTURU"), QStringLiteral("Fason Türü")},
        {QStringLiteral("FASONGRUBU"), QStringLiteral("Fason Grubu:")},
        {QStringLiteral("PARTINO"), QStringLiteral("Parti No:")},
        {QStringLiteral("VERILENURUNKODU"), QStringLiteral("Verilen Ürün Kodu:")},
        {QStringLiteral("VERILENURUNADI"), QString()},
        {QStringLiteral("VERILENMIKTAR"), QStringLiteral("Verilen Miktar:")},
        {QStringLiteral("VERILISTARIHI"), QStringLiteral("Veriliş Tar.:")},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("Kayıt Tarihi:")},
        {QStringLiteral("URUNGELISTARIHI"), QStringLiteral("Ürün Alış Tar.:")},
        {QStringLiteral("GELENMIKTAR"), QStringLiteral("Gelen Miktar:")},
        {QStringLiteral("KALANMIKTAR"), QStringLiteral("Kalan Miktar:")},
        {QStringLiteral("KDVORANI"), QStringLiteral("Kdv")},
        {QStringLiteral("KDVTUTARI"), QStringLiteral("Kdv")},
        {QStringLiteral("PARABIRIMI"), QString()},
        {QStringLiteral("FASONISNO"), QStringLiteral("Fason İş No:")},
        {QStringLiteral("ODENENTUTAR"), QStringLiteral("Ödenen Tutar:")},
        {QStringLiteral("KALANTUTAR"), QStringLiteral("Kalan Tutar:")},
        {QStringLiteral("ALINANURUNKODU"), QStringLiteral("Alınan Ürün Kodu:")},
        {QStringLiteral("ALINANURUNADI"), QString()},
        {QStringLiteral("URUNDURUMU"), QStringLiteral("Ürün Durumu:")},
        {QStringLiteral("URUNACIKLAMA"), QStringLiteral("Ürün Açıklama:")},
        {QStringLiteral("YAPILACAKISLEM"), QStringLiteral("Yapılacak İşlem:")},
        {QStringLiteral("SONTESLIMMIKTARI"), QStringLiteral("Son Teslim Miktarı:")},
        {QStringLiteral("FIREMIKTARI"), QStringLiteral("Fire Miktarı")},
        {QStringLiteral("SONTESLIMTARIHI"), QStringLiteral("Son Teslim Tarihi:")},
        {QStringLiteral("ODEMESEKLI"), QStringLiteral("Ödeme Şekli:")},
        {QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi:")},
        {QStringLiteral("STOKISLE"), QStringLiteral("Stok İşle:")},
        {QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("Değiştirilme Tarihi:")},
        {QStringLiteral("SONUC"), QStringLiteral("Sonuc :")},
        {QStringLiteral("BIRIM"), QString()},
    };
    // The first page: the groups of the supplier and the goods given, of the job, and of what came back.
    auto* groups = new QHBoxLayout(pages.at(0));
    groups->setContentsMargins(0, 0, 0, 0);
    // The explicit return type is needed: without it the lambda would deduce a plain HeaderForm
    // and return a copy, and the add calls below would not reach the form on the page. Groups
    // appear from left to right in the order of the calls.
    const auto group = [&](const QString& title) -> HeaderForm& {
        auto* box = new QGroupBox(title, pages.at(0));
        groups->addWidget(box);
        HeaderForm& form = addForm(box, 2);
        form.setLabels(labels);
        return form;
    };
    HeaderForm& supplier = group(QStringLiteral(" Tedarikci Bilgileri  "));
    // The record number is of kind Total, like the computed VAT, total, remainder and waste boxes,
    // because the program and not the user supplies it.
    supplier.add(QStringLiteral("KAYITNO"), BoxSubcontract::Total);
    supplier.add(QStringLiteral("PARTINO"), BoxSubcontract::Text);
    // Code and title are disabled so that they change only through the pickers, which write both
    // together. Typing into one of them could leave a code beside the title of another account or
    // product.
    for (const char* c : {"TEDARIKCICARIKODU", "TEDARIKCICARIUNVAN", "VERILENURUNKODU", "VERILENURUNADI"})
        supplier.add(QLatin1String(c), BoxSubcontract::Text)->setEnabled(false);
    // The Number boxes of the three groups are the inputs of the calculation. The same six names
    // are connected to fieldLeft further down, so a new Number box that affects a total must be
    // added there too.
    supplier.add(QStringLiteral("VERILENMIKTAR"), BoxSubcontract::Number);
    supplier.add(QStringLiteral("BIRIM"), BoxSubcontract::Fixed, Subcontracting::units());
    supplier.add(QStringLiteral("VERILISTARIHI"), BoxSubcontract::Date);
    supplier.add(QStringLiteral("ISLEMTARIHI"), BoxSubcontract::Date);
    supplier.add(QStringLiteral("IRSALIYENO"), BoxSubcontract::Text);
    supplier.add(QStringLiteral("IRSALIYETARIHI"), BoxSubcontract::Date);

    HeaderForm& g = group(QStringLiteral("Fason Bilgileri "));
    g.add(QStringLiteral("FASONISNO"), BoxSubcontract::Text);
    g.add(QStringLiteral("SONUC"), BoxSubcontract::List, Subcontracting::results());
    for (const char* c : {"FASONCARIKODU", "FASONCARIUNVAN"})
        g.add(QLatin1String(c), BoxSubcontract::Text)->setEnabled(false);
    g.add(QStringLiteral("FASONTURU"), BoxSubcontract::Text);
    g.add(QStringLiteral("FASONGRUBU"), BoxSubcontract::Text);
    g.add(QStringLiteral("BIRIMFIYAT"), BoxSubcontract::Number);
    g.add(QStringLiteral("KDVORANI"), BoxSubcontract::Number);
    g.add(QStringLiteral("KDVTUTARI"), BoxSubcontract::Total);
    g.add(QStringLiteral("TOPLAMTUTAR"), BoxSubcontract::Total);
    g.add(QStringLiteral("PARABIRIMI"), BoxSubcontract::Fixed, RecipeBook::currencies());
    g.add(QStringLiteral("ODENENTUTAR"), BoxSubcontract::Number);
    g.add(QStringLiteral("KALANTUTAR"), BoxSubcontract::Total);
    g.add(QStringLiteral("ODEMESEKLI"), BoxSubcontract::List, Subcontracting::paymentTypes());
    g.add(QStringLiteral("VADETARIHI"), BoxSubcontract::Date);

    HeaderForm& back = group(QStringLiteral(" Ek Bilgiler "));
    // Filled by AlinanUrunClick in the same way as the goods given, but into its own pair of
    // fields: the product that comes back may differ from what was sent out.
    for (const char* c : {"ALINANURUNKODU", "ALINANURUNADI"})
        back.add(QLatin1String(c), BoxSubcontract::Text)->setEnabled(false);
    back.add(QStringLiteral("GELENMIKTAR"), BoxSubcontract::Number);
    back.add(QStringLiteral("URUNGELISTARIHI"), BoxSubcontract::Date);
    back.add(QStringLiteral("KALANMIKTAR"), BoxSubcontract::Total);
    back.add(QStringLiteral("SONTESLIMMIKTARI"), BoxSubcontract::Number);
    back.add(QStringLiteral("SONTESLIMTARIHI"), BoxSubcontract::Date);
    back.add(QStringLiteral("FIREMIKTARI"), BoxSubcontract::Total);
    back.addAll({QStringLiteral("URUNDURUMU"), QStringLiteral("URUNACIKLAMA"), QStringLiteral("YAPILACAKISLEM")},
                BoxSubcontract::Text);

    HeaderForm& m = addForm(pages.at(1), 4);
    m.setLabels(labels);
    const QStringList yesNo{QStringLiteral("E"), QStringLiteral("H")};
    // The empty choice comes before E and H so that a job whose flag was not set can be shown as
    // such instead of appearing as a yes or a no.
    for (const char* c : {"FASONCH", "TEDARIKCICH", "STOKISLE", "ODEMECH", "KILIT"})
        m.add(QLatin1String(c), BoxSubcontract::Fixed, QStringList{QString()} + yesNo);
    // The day of the last save, shown as a day; the save writes it.
    m.add(QStringLiteral("DEGISTIRMETARIHI"), BoxSubcontract::Date)->setEnabled(false);
    m.add(QStringLiteral("OZELKOD1"), BoxSubcontract::Text);
    m.add(QStringLiteral("ACIKLAMA"), BoxSubcontract::Text);
    // The stretch goes to a row below the fields and takes up the spare height, which keeps the
    // fields packed at the top. If the form grows down to row 10, this number has to grow with it.
    m.layout()->setRowStretch(10, 1);

    // Leaving a quantity or an amount computes what follows from it.
    for (const char* c : {"VERILENMIKTAR", "BIRIMFIYAT", "KDVORANI", "GELENMIKTAR", "SONTESLIMMIKTARI", "ODENENTUTAR"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { fieldLeft(); });

    WrappingRow* row = startCommandRow(QStringLiteral("Yeni"), QStringLiteral("Sil"));
    btn_ara = rowButton(row, "btn_ara", QStringLiteral("Arama Ctrl+F"), [this] { AramaClick(); });
    SpeedButton3 = rowButton(row, "SpeedButton3", QStringLiteral("Kopyasını Oluştur"), [this] { SpeedButton3Click(); });
    btn_fasoncari = rowButton(row, "btn_fasoncari", QStringLiteral("Fason Cari"), [this] { FasonCariClick(); });
    btn_tedarikci = rowButton(row, "btn_tedarikci", QStringLiteral("Tedarikçi Cari"), [this] { TedarikciClick(); });
    btn_verilen = rowButton(row, "btn_verilen", QStringLiteral("Verilen Ürün"), [this] { VerilenUrunClick(); });
    btn_alinan = rowButton(row, "btn_alinan", QStringLiteral("Alınan Ürün"), [this] { AlinanUrunClick(); });
    // The button is created with the bar as its parent, and adding it to the row only settles its
    // place, after the pickers.
    row->addWidget(addPrintCommands(row->parentWidget()));
    finishCommandRow(row, kRowLocked);
    if (grid) {
        grid->setMinimumHeight(160);
        // Extended selection lets the user mark several rows with Ctrl or Shift, which
        // SecilenleriGetirClick relies on.
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // The empty key sequence leaves this menu command without a shortcut. Its object name is set
    // on the action that addWindowCommand returns.
    shell::addWindowCommand(this, Diger1, QStringLiteral("Secilenleri Getir"), QKeySequence(), [this] {
        SecilenleriGetirClick();
    })->setObjectName(QStringLiteral("SecilenleriGetir1"));

    // The menu entry and btn_ara share one handler, so the lock check in AramaClick covers both
    // ways in.
    connect(Arama1, &QAction::triggered, this, [this] { AramaClick(); });
    // The first list holds the commands that belong to a locked record, the second the pickers,
    // which write into an open one. The copy and print buttons are in neither list.
    followLock(kRowLocked, kRowOpen, true, {btn_yeni, btn_sil, btn_ara},
               {btn_fasoncari, btn_tedarikci, btn_verilen, btn_alinan});
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_fason::~Tfrm_fason() = default;

// Returns a new object by value on each call, so nothing is carried from one operation to the next
// except m_cashBox. The box has to be handed over here, because a save that needs it calls book()
// again after the user has picked one.
Subcontracting Tfrm_fason::book() const
{
    Subcontracting jobs(m_session.db, m_session.ctx);
    jobs.setCashBox(m_cashBox);
    return jobs;
}

// Runs when one of the six connected boxes reports editingFinished, which Qt sends on Enter or on
// loss of focus.
void Tfrm_fason::fieldLeft()
{
    // While fill() is writing the boxes their contents are a mix of old and new values, so nothing
    // is computed from them. A locked record is left as it is, since merely moving the focus
    // through it must not alter what is shown.
    if (m_filling || isRecordLocked()) return;
    // The calculation works on a copy read from the boxes: recompute changes job in place, with
    // m_record given for comparison, and only fill() makes the results visible. Fields that
    // recompute leaves alone go back as the user typed them.
    RecordValues job = shownValues();
    Subcontracting::recompute(job, m_record, QDate::currentDate());
    fill(job);
}

RecordOutcome Tfrm_fason::newRecord()
{
    // Two steps are handed over: the first fetches the starting values of a job, the second opens
    // the subcontractor picker, so that a new job begins with its account.
    return startNew([this] { return book().newJob(); }, [this] { FasonCariClick(); });
}

// The flag for a new record is ignored: new and changed jobs take the same path through the
// question, the calculation and book().save.
RecordOutcome Tfrm_fason::saveRecord(bool)
{
    return saveAsked(kSaveQuestionSubcontract, [this](RecordValues& job) {
        // Computed again because the last box may not have been left yet. If the user changes
        // ODENENTUTAR and saves with the cursor still in it, fieldLeft has not run and KALANTUTAR
        // would be stored from the old payment.
        Subcontracting::recompute(job, m_record, QDate::currentDate());
        // Couples the save with the choice of a cash box. The first callback stores the code, name
        // and currency of the picked box in m_cashBox; the second calls book() afresh, so a save
        // that runs after the choice sees that box. Creating the Subcontracting once outside the
        // callbacks would keep the earlier box. The second callback holds job by reference and
        // must not outlive this call.
        return shell::withCashBox(
            *this, cashbank::CashBoxes::kChooseBox,
            [this](const cashbank::PickedCashBox& box) {
                m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
            },
            [&] { return book().save(job); });
    });
}

bool Tfrm_fason::AramaClick()
{
    // An open record may hold input that is not saved yet, so the search is refused until the
    // record is locked again; otherwise a found job could replace it on screen.
    if (!isRecordLocked()) return false;
    return showFound(search(subcontractingPickerDefinition(), QStringLiteral("Tfrm_fason_ara")));
}

// Joins the batch number, the day the goods were given and a fixed ending, taken from m_record and
// not from the boxes. Batch P12 given on 5 March starts with "P12-05.03." followed by the year.
// Without a date, Qt formats an invalid day as empty text and the result is "P12- Tarihli Fason
// Fişi".
QString Tfrm_fason::attachmentText() const
{
    return m_record.text(QStringLiteral("PARTINO")) + QLatin1Char('-') +
           m_record.values.value(QStringLiteral("VERILISTARIHI")).toDate().toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" Tarihli Fason Fişi");
}

// Reopens the list for the jobs marked in the grid. Returns false and leaves the list alone when
// there is no grid, the record is open, the key column is absent or nothing is marked.
bool Tfrm_fason::SecilenleriGetirClick()
{
    if (!grid || !grid->selectionModel() || !isRecordLocked()) return false;
    // A negative index means that the current list has no KAYITNO column, and without it the
    // marked rows cannot be turned into keys.
    const int key = dataset().fieldIndex(QStringLiteral("KAYITNO"));
    if (key < 0) return false;
    QList<qint64> keys;
    // The selection is made of cells, not rows, so one job can turn up several times. Three marked
    // cells in the row of job 12 and two in that of job 15 give five indexes but the keys 12 and
    // 15. The grid's row number is used directly as the dataset's, so both must keep the same
    // order.
    for (const QModelIndex& cell : grid->selectionModel()->selectedIndexes()) {
        const qint64 k = dataset().value(cell.row(), key).toLongLong();
        if (!keys.contains(k)) keys << k;
    }
    if (keys.isEmpty()) return false;
    // The keys are set for this one openList call and cleared straight after it, so that a later
    // opening of the list is not tied to an old selection. Passing m_record.key asks for the job
    // now shown to be the current one again.
    m_selectedKeys = keys;
    openList(m_record.key);
    m_selectedKeys.clear();
    return true;
}

bool Tfrm_fason::SpeedButton3Click()
{
    // The right is checked before anything is copied, and the message names it so that the user
    // knows what to ask for.
    if (!rights().has(shell::Right::OZELYETKI4)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:ozel4)"));
        return false;
    }
    // copyShown supplies the key of the job to copy; the copying itself is done by the book.
    return copyShown([this](qint64 key) { return book().copy(key); });
}

// The last argument sends the choice to the subcontractor's fields; TedarikciClick differs only in
// its title and in passing true.
bool Tfrm_fason::FasonCariClick()
{
    return pickAccountFor(QStringLiteral("FASON CARİ ARAMA"), [this](const accounts::AccountPick& card) {
        return takeAccount(card.carikod, card.firmaAdi, false);
    });
}

bool Tfrm_fason::TedarikciClick()
{
    return pickAccountFor(QStringLiteral("TEDARİKÇİ CARİ ARAMA"), [this](const accounts::AccountPick& card) {
        return takeAccount(card.carikod, card.firmaAdi, true);
    });
}

// Shared end of both account pickers. The flag picks the pair of fields, and code and title are
// passed in one call so that they stay together: with supplier true, TEDARIKCICARIKODU and
// TEDARIKCICARIUNVAN are written and the FASONCARI pair is left alone.
bool Tfrm_fason::takeAccount(const QString& carikod, const QString& title, bool supplier)
{
    if (supplier)
        return putAccount(QStringLiteral("TEDARIKCICARIKODU"), QStringLiteral("TEDARIKCICARIUNVAN"), carikod, title);
    return putAccount(QStringLiteral("FASONCARIKODU"), QStringLiteral("FASONCARIUNVAN"), carikod, title);
}

// Only the stock key comes from the picker. The flag false marks the goods given out, true in
// AlinanUrunClick the product received.
bool Tfrm_fason::VerilenUrunClick()
{
    return pickStockFor([this](qint64 key) { return takeStock(key, false); });
}

bool Tfrm_fason::AlinanUrunClick()
{
    return pickStockFor([this](qint64 key) { return takeStock(key, true); });
}

// Chooses the target pair for a stock card, as takeAccount does for accounts. Both directions
// accept the same stock key, so one product can stand on both sides of a job.
bool Tfrm_fason::takeStock(qint64 stockKey, bool received)
{
    if (received) return putStock(stockKey, QStringLiteral("ALINANURUNKODU"), QStringLiteral("ALINANURUNADI"));
    return putStock(stockKey, QStringLiteral("VERILENURUNKODU"), QStringLiteral("VERILENURUNADI"));
}

}  // namespace nor::production
