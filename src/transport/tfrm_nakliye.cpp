/*
 * Lists transport jobs and edits the current one on tabbed entry pages that are built when first
 * needed, with the field values held in m_boxes. While the record is locked the list drives the
 * boxes: openList() fills the dataset and rowChanged() passes the current row to fill(). Once it
 * is unlocked the direction turns: pickers and recompute() change values through edit(),
 * readControls() collects them, and saveRecord() hands them to a JobBook made by book().
 * followLock() switches pages, list and calendar between the two states, so commands here test
 * isRecordLocked() before they act. Window parameters, addressed by number, decide the picker
 * chain, the page order and what the job book is given.
 */
#include "tfrm_nakliye.h"

#include "accountpicker.h"
#include "attachmentsservice.h"
#include "cashbankpickers.h"
#include "cashboxchoice.h"
#include "cashboxes.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "intljobprints.h"
#include "invoicepicker.h"
#include "invoicepostingerror.h"
#include "jobamounts.h"
#include "jobinvoicing.h"
#include "jobperiphery.h"
#include "jobpicker.h"
#include "messages.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "requests/transportrequests.h"
#include "tfrm_farkliolan.h"
#include "tfrm_hesapmakinesi.h"
#include "tfrm_stokadi_arama.h"
#include "transportpickers.h"
#include "transportwindows.h"
#include "windowcommand.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kNewJob = QStringLiteral("YENİ KAYIT ... BİLGİLERİ GİRİP SONRA KAYDETE BASINIZ. ");
const QString kTonnageWarning = QStringLiteral("İrsaliye Tonajı İle Nakliye Tonajı Aynı Değil");
const QString kNoQuantity = QStringLiteral("Tonaj Girilmediğinden Tutar 0 olarak Hesaplanır");
const QString kSaveQuestion = QStringLiteral("Bu Nakliye Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kSaveFirstTransport = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");

// Latin-1 is enough here because the column names are plain ASCII; the Turkish texts go through
// utf8() instead. Read as Latin-1, the two UTF-8 bytes of "İ" would become two separate
// characters.
QStringList namesTransport(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

QStringList utf8(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}

/// The pick lists of the job's boxes; the yes/no columns offer "E" and "H".
QStringList vocabulary(const QString& column)
{
    // Built once on first use and shared by later calls. A column found neither here nor among the
    // switches gets an empty list, which layPage() passes on to m_boxes.add() as it is. The
    // spellings matter to the logic too: pickShipClick() compares NAKLIYESEKLI with "BİZE",
    // "ASIL", "KOOPARATİF" and "LİMAN".
    static const QHash<QString, QStringList> lists = {
        {QStringLiteral("NAKLIYETURU"), utf8({"NORMAL NAKLİYE", "GEMİDEN DEPOYA", "DEPODAN SEVKİYAT"})},
        {QStringLiteral("SONUC"), utf8({"TAMAMLANDI", "BEKLEMEDE", "İPTAL", "ERTELENDİ", "DİĞER"})},
        {QStringLiteral("NAKLIYESEKLI"), utf8({"YURTİÇİ", "ULUSLARARASI", "KENDİ", "KOOPARATİF", "LİMAN", "ARAC SAHİBİ",
                                               "KİRALIK", "ŞİRKET ARACI", "ASIL", "DİĞER", "BİZE"})},
        {QStringLiteral("NAKLIYETIPI"), utf8({"TONAJ", "KM", "KOMPLE"})},
        {QStringLiteral("NAKLIYEMIKTARBIRIMI"), utf8({"TON", "KG", "SEFER", "ADET", "LT", "KİŞİ", "MTÜL"})},
        {QStringLiteral("PARABIRIMI"), utf8({"TL", "USD", "EURO"})},
        {QStringLiteral("ODEMEKIMEAIT"), utf8({"ALICI", "GÖNDEREN", "KOMİSYON", "ALICI-GÖNDEREN", "ÜCRETSİZ"})},
        {QStringLiteral("ODEMESEKLI"), utf8({"NAKIT", "ÇEK", "SENET", "ÇEK SENET", "HAVALE", "KREDI KARTI", "ACIK"})},
    };
    static const QStringList switches =
        namesTransport({"MSUTERICH", "ALICICH", "SOFORCH", "KONTROLONAY", "FKESILDIMI", "KOMISYONTAHSILDURUMU",
                        "ISDUZGUNYAPILDIMI", "ISZAMANINDAYAPILDIMI", "MUSTERIMEMNUNOLDUMU"});
    if (switches.contains(column)) return {QStringLiteral("E"), QStringLiteral("H")};
    return lists.value(column);
}

/// Numbers that are no money: quantities, rates, distances, litres.
bool isCountTransport(const QString& column)
{
    // A part may stand anywhere in the name, and the ending then decides. YAPILANKM contains "KM"
    // and is a distance; YAPILANKMTUTARI contains it too but ends in "TUTARI", so it is money. The
    // result sets the money flag of the boxes and the display format of the list, so a new column
    // whose name happens to contain one of the parts is treated as a count in both places.
    for (const char* part : {"MIKTAR", "ORANI", "KM", "LITRE", "MESAFE", "ARACNO", "KMLT"})
        if (column.contains(QLatin1String(part))) return !column.endsWith(QLatin1String("TUTARI"));
    // Litres end the name ("ALINANYAKITLT"); inside one "LT" is no unit ("GENELTOPLAM").
    return column.endsWith(QLatin1String("LT"));
}

/// Boxes whose leaving computes the amounts.
const QStringList& amountBoxes()
{
    // wireBox() connects these boxes, and recompute() sends them to its last branch, amounts()
    // followed by senderRemainder(). Adding a name here is enough to make a line edit recalculate.
    static const QStringList l =
        namesTransport({"NAKLIYEMMIKTARI", "BENZINLITRE", "BENZINFISNO", "SOFORBIRIMFIYAT", "SOFORKOMISYONTUTARI",
                        "SOFOREVERILENAVANS", "KDVORANI", "ALICIKDVORANI", "SOFORKDVORANI", "BANKATUTAR", "BENZINTUTAR",
                        "NAKLIYEBIRIMFIYATI", "ALICIBIRIMFIYATI", "SOFORMIKTARI", "ALICIMIKTARI"});
    return l;
}

// Leaving one of these runs fuelControl() instead of amounts(). recompute() tests this list before
// it falls through to amounts(), so a name put into both lists would be treated as fuel.
const QStringList& fuelBoxes()
{
    static const QStringList l =
        namesTransport({"BASLAMAKM", "BITISKM", "ALINANYAKITLT", "ALINANLTBIRIMFIYATI", "KMLTFIYATI"});
    return l;
}

/// The job list's first columns, as the dispatcher reads them.
const QList<std::pair<const char*, const char*>> kListHeads = {{"KAYITNO", "K.NO"},
                                                               {"PLAKASI", "PLAKASI"},
                                                               {"BASLAMATARIHI", "SEVK TARİHİ"},
                                                               {"MUSTERICARIUNVAN", "GÖNDEREN"},
                                                               {"ALICICARIUNVAN", "ALICI"},
                                                               {"TESLIMADRESI", "BOŞALTMA YERİ"},
                                                               {"IRSALIYENO", "IRSALIYE NO"},
                                                               {"MALINCINSI", "MALIN CINSI"},
                                                               {"NAKLIYEMMIKTARI", "TONAJ"},
                                                               {"NAKLIYEMIKTARBIRIMI", "BRM"},
                                                               {"SOFORBIRIMFIYAT", "Ş.BİRİM FIYAT"},
                                                               {"SOFORNAKLIYETUTARI", "ŞOFÖR TUTARI"},
                                                               {"SONUC", "SONUÇ"},
                                                               {"NAKLIYETURU", "NAKLIYE TURU"},
                                                               {"BITISTARIHI", "BIT.TARIHI"},
                                                               {"SOFORCARIUNVAN", "SOFOR ADI"},
                                                               {"ARACCINSI", "ARAC ADI"},
                                                               {"SOFOREVERILENAVANS", "SOFOR AVANS"},
                                                               {"SOFORKALANTUTAR", "SOFOR KALAN"},
                                                               {"SOFORCH", "S.CH"},
                                                               {"BASLAMASAATI", "BAŞ.SAATI"},
                                                               {"BITISSAATI", "BIT.SAATI"},
                                                               {"MARKASI", "MARKASI"},
                                                               {"MODEL", "MODEL"},
                                                               {"BASLAMAKM", "BASLAMA KM"},
                                                               {"BITISKM", "BITIS KM"},
                                                               {"YAPILANKM", "YAPILAN KM"},
                                                               {"GUZARGAH", "GUZARGAH"},
                                                               {"MASRAFTUTARI", "MASRAF TUTARI"},
                                                               {"MASRAFACIKLAMA", "MASRAF ACIKLAMA"},
                                                               {"OZELKOD", "OZEL KOD"},
                                                               {"ACIKLAMA", "ACIKLAMA"},
                                                               {"ISNO", "ISNO"},
                                                               {"SEFERNO", "SEFERNO"}};

/// The headings over the groups of boxes a page holds, by the group's first box.
const QHash<QString, QString>& groupHeadings()
{
    // layPage() looks each column up here just before it adds the box and gives the heading a row
    // of its own above it. The heading therefore follows its key column and not a position: moving
    // NAKLIYEBIRIMFIYATI within its page moves "Gönderen Fiyatı" along, and a box inserted before
    // the key ends up above the heading.
    static const QHash<QString, QString> h = {
        {QStringLiteral("NAKLIYEBIRIMFIYATI"), QStringLiteral("Gönderen Fiyatı")},
        {QStringLiteral("SOFORBIRIMFIYAT"), QStringLiteral("Şöför- Nakliyeci Fiyatı")},
        {QStringLiteral("ALICIMIKTARI"), QStringLiteral("Alıcı Fiyatı")},
        {QStringLiteral("BENZINCICARIKOD"), QStringLiteral("Benzin Bilgileri ")},
        {QStringLiteral("BANKAKODU"), QStringLiteral("Banka Bilgileri")},
    };
    return h;
}

}  // namespace

// Static, because the constructor hands the result to the base class before this window's own
// members exist.
shell::ModuleWindowDefinition Tfrm_nakliye::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = JobBook::kModule;
    d.windowKey = JobBook::kModule;
    d.caption = QStringLiteral("Nakliye Modülü");
    d.parameters = JobBook::parameterDefinitions();
    // An empty unit, invoice stock code or name leaves the new job's box empty.
    for (const int position : {4, 5, 14, 16, 19, 24, 25, 27, 28, 29}) d.emptyValues.insert(position, QString());
    // Position 21 reads as zero when it is left empty, unlike the positions above, which read as
    // empty text.
    d.emptyValues.insert(21, QStringLiteral("0"));
    d.gridLayoutFile = QStringLiteral("NAKLIYETABLOAYAR.ini");
    d.texts.saveWhileLocked =
        QStringLiteral(" UYARI  BANKA KİLİTLİ .... Bankada Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
    d.texts.saved = JobBook::kSaved;
    d.texts.deleteQuestion = QStringLiteral("Bu Nakliye Kaydını Silmek İstiyormusunuz ? ");
    const QString tools = QStringLiteral("İşlemler");
    // The names given here are used again elsewhere. placeSummaries() finds the three company
    // buttons by them, and "pnl_firmabilgisi" has to match the object name of the hidden row the
    // constructor makes. A button renamed on one side is not found and is not moved to its page.
    // The columns of the three pick lists are those whose boxes the constructor builds early.
    d.shared = {
        shell::shared::pickList(QStringLiteral("NAKLIYETURU"), QStringLiteral("NAKLIYETURU.txt"),
                                QStringLiteral("Nakliye Türü"))
            .inMenu(tools),
        shell::shared::pickList(QStringLiteral("OZELKOD"), QStringLiteral("NAKLIYEOZELKOD.txt"),
                                QStringLiteral("Özel Kod"))
            .inMenu(tools),
        shell::shared::pickList(QStringLiteral("SONUC"), QStringLiteral("NAKLIYESONUC.txt"), QStringLiteral("Sonuc"))
            .inMenu(tools),
        shell::shared::fileManagement().inMenu(tools),
        shell::shared::reporting().withKey({}).inMenu(tools),
        shell::shared::navigator(JobWindow::kNavigatorBar),
        shell::shared::companyInfo(QStringLiteral("MSUTERICARIKOD"))
            .onBar(QStringLiteral("pnl_firmabilgisi"), QStringLiteral("btn_firmabilgisi_gonderen"))
            .withHint(QStringLiteral("Gönderen")),
        shell::shared::companyInfo(QStringLiteral("ALICICARIKODU"))
            .onBar(QStringLiteral("pnl_firmabilgisi"), QStringLiteral("btn_firmabilgisi_alici"))
            .withHint(QStringLiteral("Alıcı")),
        shell::shared::companyInfo(QStringLiteral("SOFORCARIKOD"))
            .withCaption(QStringLiteral("Aracı Firma Bilgisi Göster"))
            .onBar(QStringLiteral("pnl_firmabilgisi"), QStringLiteral("btn_firmabilgisi_sofor"))
            .withHint(QStringLiteral("Şöför")),
    };
    return d;
}

// The steps depend on one another. Box kinds and double clicks are registered before a page can
// create a box, the pages are declared before editor() looks columns up in them, and the lock is
// applied last, when there are pages and buttons to switch. A new page belongs between the box
// settings and buildCommands().
Tfrm_nakliye::Tfrm_nakliye(shell::Session& session, Messages& messages, qint64 key, QWidget* parent)
    : JobWindow(session, messages, windowDefinition(), JobBook::records(),
                {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("nakliye")}, key,
                parent)
{
    setObjectName(kWindowClass);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab widget takes over the place that panel had in its parent's layout. panel is hidden
    // and not deleted, so base class code that still refers to it finds a valid widget.
    panel->parentWidget()->layout()->replaceWidget(panel, PageControl1);
    panel->hide();
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->setStretchFactor(PageControl1, 1);
    // The account summaries of the job's parties are built here and placed
    // as their pages are built: the sender's and the driver's beside their
    // boxes, the receiver's on "Alıcı - Ücret Bilgisi".
    auto* summaries = new QWidget(this);
    summaries->setObjectName(QStringLiteral("pnl_firmabilgisi"));
    auto* summaryRow = new QHBoxLayout(summaries);
    summaryRow->setContentsMargins(0, 0, 0, 0);
    summaries->hide();

    // What the boxes are, set before any page is built: the pages are built as they are first shown.
    m_boxes.setKind(QStringLiteral("BASLAMASAATI"), realestate::RecordBoxes::Kind::Time);
    m_boxes.setKind(QStringLiteral("BITISSAATI"), realestate::RecordBoxes::Kind::Time);
    // The column name arrives with the double click, so one handler serves all of these boxes.
    m_boxes.onDoubleClick(
        namesTransport({"NAKLIYETURU", "SONUC", "ARACCINSI", "PLAKASI", "MODEL", "MARKASI", "OZELKOD",
                        "TRAFIKCEZAACIKLAMASI", "GUZARGAH", "NAKLIYEMIKTARBIRIMI", "MASRAFACIKLAMA", "DEPOADI",
                        "MALINCINSI", "TESLIMADRESI", "NAKLIYEBIRIMFIYATI", "SOFORBIRIMFIYAT"}),
        [this](const QString& column) { pickEarlierValue(column); });
    // A page's own button, beside its boxes.
    const auto button = [this](QPushButton*& b, const char* name, const QString& text, std::function<void()> click) {
        // Returns the step to run when the page is built; no button is made yet. b refers to the
        // member named in the call, so the reference outlives this constructor. That member gets
        // its widget once its page has been built and must not be used before.
        return [this, &b, name, text, click](QWidget* body) {
            b = new QPushButton(text, body);
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoDefault(false);
            // The cast holds because layPage() gives the body a QHBoxLayout. The button is
            // appended after the columns of boxes.
            static_cast<QHBoxLayout*>(body->layout())->addWidget(b, 0, Qt::AlignTop);
            connect(b, &QPushButton::clicked, this, click);
        };
    };
    // These 35 columns fill three forms downwards with 12, 12 and 11 boxes: the first ends with
    // TESLIMADRESI, the second runs from SOFORCARIKOD to SOFORKDVORANI, and SOFORNAKLIYETUTARI
    // opens the third. Inserting a name early in the list shifts boxes from one form into the
    // next.
    page(QStringLiteral("Hızlı Giriş"),
         namesTransport({"ISNO",
                         "IRSALIYENO",
                         "SEFERNO",
                         "BASLAMATARIHI",
                         "BITISTARIHI",
                         "PLAKASI",
                         "ARACCINSI",
                         "MSUTERICARIKOD",
                         "MUSTERICARIUNVAN",
                         "ALICICARIKODU",
                         "ALICICARIUNVAN",
                         "TESLIMADRESI",
                         "SOFORCARIKOD",
                         "SOFORCARIUNVAN",
                         "MALINKODU",
                         "MALINCINSI",
                         "NAKLIYEMMIKTARI",
                         "NAKLIYEMIKTARBIRIMI",
                         "SOFORMIKTARI",
                         "NAKLIYEBIRIMFIYATI",
                         "KDVORANI",
                         "MUSTERINAKLIYETUTARI",
                         "SOFORBIRIMFIYAT",
                         "SOFORKDVORANI",
                         "SOFORNAKLIYETUTARI",
                         "SOFOREVERILENAVANS",
                         "SOFORKOMISYONTUTARI",
                         "SOFORKALANTUTAR",
                         "SONUC",
                         "NAKLIYETURU",
                         "DEPOADI",
                         "MASRAFTUTARI",
                         "MASRAFACIKLAMA",
                         "MASRAFCARIKODU",
                         "MASRAFCARIUNVAN"}),
         3, button(btn_ilkkm, "btn_ilkkm", QStringLiteral("İlk Km"), [this] { IlkKmClick(); }));
    // page() appends the page to m_pages and takeLast() straight after takes it off again, so no
    // other page() call may come between the two. The calendar step runs later, when the page is
    // built; by then m_generalPage is set, which addCalendar() relies on.
    page(QStringLiteral("Genel Bilgiler"),
         namesTransport({"MARKASI", "MODEL", "ARACNO", "NAKLIYESEKLI", "NAKLIYETIPI", "BASLAMASAATI", "BITISSAATI",
                         "GUZARGAH", "NAKLIYEMESAFESI", "GEMIADI", "GEMISEFERNO", "PARABIRIMI", "MUSTERIYETKILIADI",
                         "MUSTERIADRESI", "MUSTERIIL", "MUSTERIILCE", "MUSTERITEL", "MUSTERICEP", "MUSTERIEMAIL"}),
         3, [this](QWidget* body) { addCalendar(body); });
    // Its calendar works while the job is locked: only its boxes follow the lock.
    m_generalPage = m_pages.takeLast();
    // The body is kept because the receiver's company button is placed on it directly and not
    // beside a code box. page() calls placeSummaries() right after this step, so the button can
    // move there at once.
    page(QStringLiteral("Alıcı - Ücret Bilgisi"),
         namesTransport({"ALICIADRESI",
                         "ALICIILI",
                         "ALICIILCESI",
                         "ALICITEL",
                         "ALICICEP",
                         "ALICIYETKILIADI",
                         "TESLIMILI",
                         "TESLIMILCESI",
                         "TESLIMALICIADI",
                         "ALICIMIKTARI",
                         "ALICIBIRIMFIYATI",
                         "ALICIKDVORANI",
                         "ALICITUTAR",
                         "ODEMEKIMEAIT",
                         "MUSTERIDENALINANAVANS",
                         "MUSTERIKALANTUTAR",
                         "KOMISYONTAHSILDURUMU",
                         "MSUTERICH",
                         "ALICICH",
                         "SOFORCH"}),
         3, [this](QWidget* body) { m_receiverBody = body; });
    page(QStringLiteral("Ek Bilgiler"),
         namesTransport({"ACIKLAMA", "OZELKOD", "ODEMESEKLI", "VADETARIHI", "KONTROLONAY", "TRAFIKCEZATUTARI",
                         "TRAFIKCEZAACIKLAMASI", "NAVLUNUCRETI", "BENZINCICARIKOD", "BENZINCICRIUNVAN", "BENZINTARIHI",
                         "BENZINFISNO", "BENZINLITRE", "BENZINTUTAR", "BANKAKODU", "BANKAADI", "BANKATARIHI",
                         "BANKATUTAR"}),
         3, button(btn_email, "btn_email", QStringLiteral("Sonucu Müşteriye E-mail olarak Gönder"), [this] {
             JobPeriphery::mailToCustomer(*this);
         }));
    page(QStringLiteral("Yakıt Bilgileri"),
         namesTransport({"BASLAMAKM", "BITISKM", "YAPILANKM", "KMLTFIYATI", "YAPILANLTTUTARI", "ALINANLTBIRIMFIYATI",
                         "ALINANYAKITLT", "ALINANYAKITTUTARI", "YAPILANKMTUTARI", "TAHMINIYAPILACAKKM", "KONTROLFARKKM",
                         "KONTROLFARKLT", "KONTROLFARKTUTAR"}),
         3, button(btn_hesapla, "btn_hesapla", QStringLiteral("Hesapla"), [this] { HesaplaClick(); }));
    page(QStringLiteral("Fatura Bilgisi"),
         namesTransport({"FATURANO", "FATURATARIHI", "VDAIRESI", "VNO", "STOKKODU", "STOKADI", "TOPLAMTUTAR",
                         "KDVTUTARI", "GENELTOPLAM", "FKESILDIMI"}),
         3,
         button(btn_faturalastir, "btn_faturalastir", QStringLiteral("Faturalaştır"), [this] { FaturalastirClick(); }));
    page(QStringLiteral("Değerlendirme"),
         namesTransport({"ISDUZGUNYAPILDIMI", "ISZAMANINDAYAPILDIMI", "MUSTERIMEMNUNOLDUMU", "DEGERLENDIRMENOTU"}), 2);
    // The calculator works whether the job is open or not.
    addDeferredPage(PageControl1, QStringLiteral("Hesap Makinesi"), [](QWidget* page) {
        // This page is added without page(), so it is in neither m_pages nor m_pageOf:
        // followLock() does not switch it and editor() does not look there.
        auto* row = new QHBoxLayout(page);
        auto* calculator = new shell::Tfrm_hesapmakinesi(page);
        calculator->setObjectName(QStringLiteral("pnl_hesapmakinesi"));
        // Makes the calculator an ordinary child of the page instead of a window of its own.
        // Changing the flags of a window also hides it, which is one more reason for the show()
        // below.
        calculator->setWindowFlags(Qt::Widget);
        row->addWidget(calculator, 0, Qt::AlignLeft | Qt::AlignTop);
        // Built as the page is first shown, after its parent: shown by hand.
        calculator->show();
    });

    // The outer pages over the list: the entry with every job, the waiting and the finished jobs. They change
    // only while the job is locked.
    tab_listeler = addListPages(
        {QStringLiteral("Nakliye Kayıt Girişi"), QStringLiteral("Bekleyen İşler"), QStringLiteral("Biten İşler")},
        [this](int page) {
            // The same numbering is used in openList(), which selects page 1 for Waiting, 2 for
            // Finished and 0 for the other filters. Change both together.
            showList(page == 1   ? JobBook::Filter::Waiting
                     : page == 2 ? JobBook::Filter::Finished
                                 : JobBook::Filter::All);
        });

    lbl_tonajuyari = new QLabel(kTonnageWarning, this);
    lbl_tonajuyari->setObjectName(QStringLiteral("lbl_tonajuyari"));
    lbl_tonajuyari->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbl_tonajuyari->hide();
    // Index 1 puts the warning directly below the first item of the window's layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, lbl_tonajuyari);
    // The editor() calls after this build pages ahead of time: NAKLIYETURU and SONUC are on "Hızlı
    // Giriş", OZELKOD is on "Ek Bilgiler". The remaining pages wait until they are shown or one of
    // their boxes is asked for.
    buildCommands();
    // The boxes that offer a pick-list file are there when the window's shared commands are built.
    for (const char* column : {"NAKLIYETURU", "SONUC", "OZELKOD"}) editor(QString::fromLatin1(column));

    // The list shows money as the boxes do (kept by name for every list it opens).
    for (const columns::TableColumn& c : JobBook::records().columns())
        if (c.type == columns::ColumnType::Number && !isCountTransport(c.name) && c.name != QLatin1String("KAYITNO"))
            dataset().setDisplayFormat(c.name, QStringLiteral("#,##0.00"));
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // The signal reports changes of the lock, so the state the window starts in has to be applied
    // by hand.
    followLock(true);
}

Tfrm_nakliye::~Tfrm_nakliye() = default;

// Declares a page and defers its content. m_pageOf is filled at once, so editor() can find and
// build the page of a column that has not been shown yet. Inside the deferred step the order
// counts: layPage() makes the boxes, extra may set m_receiverBody, and placeSummaries() needs
// both. A column named on two pages would be mapped to the later one.
void Tfrm_nakliye::page(const QString& title, const QStringList& columns, int formColumns,
                        const std::function<void(QWidget* body)>& extra)
{
    QWidget* shown = addDeferredPage(PageControl1, title, [this, columns, formColumns, extra](QWidget* page) {
        QWidget* body = layPage(page, columns, formColumns);
        if (extra) extra(body);
        placeSummaries();
    });
    for (const QString& column : columns) m_pageOf.insert(column, shown);
    m_pages << shown;
}

// Builds the boxes in the order of the list and returns the body inside the scroll area, not the
// area itself, because the page's own button is added to the body's row. The three tables are
// keyed by column: one gives the picker, one replaces the button's text and one its tooltip.
// STOKKODU, FATURANO and BENZINCICARIKOD have no hint and get an empty tooltip.
QWidget* Tfrm_nakliye::layPage(QWidget* page, const QStringList& columns, int formColumns)
{
    // The account and lookup boxes carry their picker's button.
    static const QHash<QString, bool (Tfrm_nakliye::*)()> pickers = {
        {QStringLiteral("PLAKASI"), &Tfrm_nakliye::pickVehicleClick},
        {QStringLiteral("MSUTERICARIKOD"), &Tfrm_nakliye::pickSenderClick},
        {QStringLiteral("ALICICARIKODU"), &Tfrm_nakliye::pickReceiverClick},
        {QStringLiteral("SOFORCARIKOD"), &Tfrm_nakliye::pickDriverClick},
        {QStringLiteral("DEPOADI"), &Tfrm_nakliye::pickDepotClick},
        {QStringLiteral("GEMIADI"), &Tfrm_nakliye::pickShipClick},
        {QStringLiteral("MALINKODU"), &Tfrm_nakliye::pickGoodsClick},
        {QStringLiteral("BENZINCICARIKOD"), &Tfrm_nakliye::pickStationClick},
        {QStringLiteral("BANKAKODU"), &Tfrm_nakliye::pickBankClick},
        {QStringLiteral("MASRAFCARIKODU"), &Tfrm_nakliye::pickSupplierClick},
        {QStringLiteral("STOKKODU"), &Tfrm_nakliye::pickInvoiceStockClick},
        {QStringLiteral("FATURANO"), &Tfrm_nakliye::pickInvoiceClick}};
    // The pickers that show their caption rather than "...".
    static const QHash<QString, QString> captions = {{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kart Arama")},
                                                     {QStringLiteral("FATURANO"), QStringLiteral("Fatura Bul")}};
    // … and the hints of the others.
    static const QHash<QString, QString> hints = {
        {QStringLiteral("PLAKASI"), QStringLiteral("ARAC BUL")},
        {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("Müşteri Carı Kart Arama")},
        {QStringLiteral("ALICICARIKODU"), QStringLiteral("Müşteri Carı Kart Arama")},
        {QStringLiteral("SOFORCARIKOD"), QStringLiteral("Şöför Arama")},
        {QStringLiteral("DEPOADI"), QStringLiteral("Depo Arama")},
        {QStringLiteral("GEMIADI"), QStringLiteral("Gemi Bul")},
        {QStringLiteral("MALINKODU"), QStringLiteral("Stok Ara")},
        {QStringLiteral("BANKAKODU"), QStringLiteral("Banka Arama")},
        {QStringLiteral("MASRAFCARIKODU"), QStringLiteral("Masraf Cari Arama")}};
    auto* frame = new QHBoxLayout(page);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    frame->addWidget(scroll);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* row = new QHBoxLayout(body);
    // Rounds up so that the boxes fit into formColumns forms. The 13 fuel columns in 3 forms give
    // (13 + 2) / 3 = 5, hence 5, 5 and 3 boxes; plain 13 / 3 = 4 would open a fourth form for the
    // last one. formColumns must be at least 1.
    const int perColumn = (columns.size() + formColumns - 1) / formColumns;
    // The first pass sets this, because 0 % perColumn is 0. With an empty column list perColumn
    // would be 0 as well, but then the loop, and the division in it, does not run.
    QFormLayout* form = nullptr;
    for (int i = 0; i < columns.size(); ++i) {
        if (i % perColumn == 0) {
            form = new QFormLayout;
            form->setVerticalSpacing(3);
            row->addLayout(form, 1);
        }
        const QString& column = columns.at(i);
        if (const auto heading = groupHeadings().constFind(column); heading != groupHeadings().cend()) {
            auto* title = new QLabel(heading.value(), body);
            title->setObjectName(QStringLiteral("lbl_") + column.toLower());
            title->setStyleSheet(QStringLiteral("font-weight: bold;"));
            form->addRow(title);
        }
        const columns::TableColumn* c = JobBook::records().column(column);
        const auto picker = pickers.constFind(column);
        // With a picker, the box goes into a small row that also holds the button, and the form
        // receives that row. placeSummaries() depends on this: the parent of the box for
        // MSUTERICARIKOD or SOFORCARIKOD is the row that the company button joins.
        QWidget* line = picker == pickers.cend() ? nullptr : pickerRow(body);
        QWidget* box = m_boxes.add(line ? line : body, column, vocabulary(column), !isCountTransport(column));
        if (line) {
            QPushButton* b = attachPicker(line, box, QStringLiteral("btn_ara_") + column.toLower(),
                                          [this, pick = picker.value()] { (this->*pick)(); });
            if (captions.contains(column)) {
                b->setText(captions.value(column));
                // A caption needs more room than "...", so the button's width limit is lifted.
                b->setMaximumWidth(QWIDGETSIZE_MAX);
            }
            b->setToolTip(hints.value(column));
        }
        // A column that the job records do not know is labelled with its raw name.
        form->addRow(c ? c->caption : column, line ? line : box);
        wireBox(column, box);
    }
    scroll->setWidget(body);
    return body;
}

// Runs after a page is built and whenever the window is shown, and may be repeated freely: place()
// does nothing if the button is missing, if its row is not built yet or if the button already sits
// there.
void Tfrm_nakliye::placeSummaries()
{
    // The buttons are made with the window's shared commands and the rows
    // with their pages, in either order: each goes to its row once both are.
    const auto place = [this](const char* name, QWidget* row) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
        auto* h = row ? qobject_cast<QHBoxLayout*>(row->layout()) : nullptr;
        if (!button || !h || button->parentWidget() == row) return;
        button->setParent(row);
        h->addWidget(button, 0, Qt::AlignTop);
        button->show();
    };
    const auto rowOf = [this](const char* column) {
        // Asks m_boxes and not editor(), which would build a page just to put a button on it. The
        // box of a page not built yet is null, and place() then skips it.
        QWidget* box = m_boxes.box(QString::fromLatin1(column));
        return box ? box->parentWidget() : nullptr;
    };
    place("btn_firmabilgisi_gonderen", rowOf("MSUTERICARIKOD"));
    place("btn_firmabilgisi_sofor", rowOf("SOFORCARIKOD"));
    place("btn_firmabilgisi_alici", m_receiverBody);
}

// Covers pages that were built before the company buttons existed, whose own call of
// placeSummaries() found nothing to move. The base class goes first, so that whatever it creates
// on showing can be found.
void Tfrm_nakliye::showEvent(QShowEvent* event)
{
    JobWindow::showEvent(event);
    placeSummaries();
}

// Applies to line edits alone. A box of another class leaves at the first test and is neither made
// read-only nor recalculated, so changing the kind of an amount box also switches off its
// calculation.
void Tfrm_nakliye::wireBox(const QString& column, QWidget* box)
{
    // Codes and titles of accounts come from the pickers only.
    static const QStringList picked =
        namesTransport({"MSUTERICARIKOD", "MUSTERICARIUNVAN", "ALICICARIKODU", "ALICICARIUNVAN", "SOFORCARIKOD",
                        "SOFORCARIUNVAN", "BENZINCICARIKOD", "BENZINCICRIUNVAN", "MASRAFCARIKODU", "MASRAFCARIUNVAN",
                        "BANKAKODU", "BANKAADI", "ARACNO"});
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit) return;
    // This stops typing. A pick still changes the value, since it goes through edit() and not
    // through the keyboard.
    if (picked.contains(column)) edit->setReadOnly(true);
    // The three columns named here are in neither list because recompute() has separate branches
    // for them, yet leaving them has to start a calculation too.
    if (!amountBoxes().contains(column) && !fuelBoxes().contains(column) &&
        column != QLatin1String("MUSTERIDENALINANAVANS") && column != QLatin1String("MUSTERINAKLIYETUTARI") &&
        column != QLatin1String("SOFORKALANTUTAR"))
        return;
    // editingFinished comes on Enter and when the box loses the focus. The two tests keep it from
    // recalculating while the boxes are being filled or while a locked job is merely shown.
    connect(edit, &QLineEdit::editingFinished, this, [this, column] {
        if (!m_boxes.filling() && !isRecordLocked()) recompute(column);
    });
}

// Builds the column's page first, so a caller gets the box even if that page was never opened. A
// column that is on no page skips this step and gets whatever m_boxes returns for it.
QWidget* Tfrm_nakliye::editor(const QString& column)
{
    if (QWidget* page = m_pageOf.value(column)) buildPage(page);
    return m_boxes.box(column);
}

void Tfrm_nakliye::buildCommands()
{
    shell::CommandBar* bar =
        startCommandBar({QStringLiteral("Yeni Kayit"), QStringLiteral("Yeni Kayit F2"), QStringLiteral("Kayit Sil"),
                         QStringLiteral("Sil Ctrl+Del"), QStringLiteral("İptal F3"),
                         QStringLiteral("Kilitli Faturada  Değişiklik Yapmak İiçin Değiştir'e Basınız."),
                         QStringLiteral("Nakliye Kaydı Ara"), QStringLiteral("Kayıt Bul Ctrl+F")},
                        [this] { findRecord(); });
    btn_kopya = bar->add("btn_kopya", QStringLiteral("Kopyasını Oluştur"));
    connect(btn_kopya, &QPushButton::clicked, this, [this] { KopyasiniOlusturClick(); });
    btn_carikart = addAccountCardsButton(bar);
    btn_stokkart = bar->add("btn_stokkart", QStringLiteral("Stok Kartları"),
                            QStringLiteral("Stok Kartları - Yeni Stok Kart Açma - Düzeltme"));
    linkWindow(btn_stokkart, stock::StockCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(stock::StockCardsRequest{}); });
    btn_ch = addLedgerButton(bar, "btn_ch", QStringLiteral("Carı Hareketler"), [this] { CariHareketClick(); });
    // The waybill, as "Raporlar › FİŞLER › Taşıma İrsaliyesi" (Ctrl+P) prints it.
    btn_irsaliyeyazdir = bar->add("btn_irsaliyeyazdir", QStringLiteral("İrsaliye Yazdır Ctrl+P"));
    connect(btn_irsaliyeyazdir, &QPushButton::clicked, this,
            [this] { printDocument(IntlJobPrints::kDocumentLayouts.at(0)); });
    cmb_hizlimenu = finishCommandBar(bar);

    // The frame's "Arama" (Ctrl+F) is the job picker.
    Arama1->setText(QStringLiteral("Nakliye Kaydı Ara"));
    auto* tools = new QMenu(QStringLiteral("İşlemler"), this);
    tools->setObjectName(QStringLiteral("Islemler1"));
    KopyasiniOlustur1 = shell::addWindowCommand(this, tools, QStringLiteral("Kopyasını Oluştur"), QKeySequence(),
                                                [this] { KopyasiniOlusturClick(); });
    SoforKalanTutariOde1 = shell::addWindowCommand(this, tools, QStringLiteral("Şöför Kalan Tutarı Öde-Kapat"),
                                                   QKeySequence(), [this] { SoforKalanTutariOdeClick(); });
    shell::addWindowCommand(this, tools, QStringLiteral("Ekran Parametrelerini Yükle"), QKeySequence(),
                            [this] { EkranParametreleriniYkle1Click(); });
    tools->addAction(ExceleAktar1);
    // The records a job refers to, each in its own window.
    QAction* expenses = tools->addAction(QStringLiteral("Masraflar"));
    expenses->setObjectName(QStringLiteral("Masraflar1"));
    // KAYITNO is read when the expense window is requested, so the list belongs to the job current
    // at that moment. The menu is built before the job list has been opened.
    linkWindow(expenses, ExpenseListRequest::kWindowClass, [this] {
        return shell::WindowRequest(
            ExpenseListRequest{dataset().value(QStringLiteral("KAYITNO")).toLongLong(), JobPosting::kExpenseSource});
    });
    for (const auto& [caption, request] :
         {std::pair{"Araç Bilgileri", shell::WindowRequest(VehiclesRequest{})},
          std::pair{"Gemi Bilgileri", shell::WindowRequest(ShipVoyagesRequest{})},
          std::pair{"Depo Bilgileri", shell::WindowRequest(DepotLedgerRequest{})},
          std::pair{"Nakliye Raporları", shell::WindowRequest(TransportReportRequest{})}}) {
        // Copied, because the closure below outlives the loop and the list of requests it runs
        // over.
        const shell::WindowRequest target = request;
        linkWindow(tools->addAction(QString::fromUtf8(caption)), target.windowClass(), [target] { return target; });
    }
    // Makes the action for one filter. f is copied into the inner closure, which is called long
    // after this function has returned. The last four entries take their value from the job shown
    // at the time of the click, see showList().
    const auto list = [this](JobBook::Filter f) { return [this, f] { showList(f); }; };
    QMenu* lists = addListMenu({{"Tüm Nakliyeler", list(JobBook::Filter::All)},
                                {"Bekleyen İşler", list(JobBook::Filter::Waiting)},
                                {"Biten İşler", list(JobBook::Filter::Finished)},
                                {"Bu Gönderene Ait Tüm Nakliyeler", list(JobBook::Filter::Sender)},
                                {"Bu Alıcıya Ait Tüm Nakliyeler", list(JobBook::Filter::Receiver)},
                                {"Bu Araca Ait Tüm Nakliyeler", list(JobBook::Filter::Plate)},
                                {"Bu Şöföre Ait Tüm Nakliyeler", list(JobBook::Filter::Driver)}});
    auto* reports = new QMenu(QStringLiteral("Raporlar"), this);
    reports->setObjectName(QStringLiteral("Raporlar1"));
    JobPeriphery::addCommands(*this, tools);
    addSlipMenu(reports);
    insertMenus({tools, lists, reports});
}

// Keeps a picked cash box in m_cashBox, in the form setCashBox() takes. book() reads that member
// at the moment it is called, so a command passed in here must call book() itself; a JobBook made
// beforehand would not know the box. The choice also stays for later commands of this window.
RecordOutcome Tfrm_nakliye::withCashBox(const std::function<RecordOutcome()>& command)
{
    return shell::withCashBox(
        *this, cashbank::CashBoxes::kChooseBox,
        [this](const cashbank::PickedCashBox& box) {
            m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
        },
        command);
}

// Made anew for each command, so parameters, rights and cash box are the current ones. Parameters
// are numbered from 1 and the list from 0, so parameter(10) becomes values[9]. Leaving a number
// out of the loop would shift all the later ones.
JobBook Tfrm_nakliye::book() const
{
    QStringList values;
    for (int n = 1; n <= 29; ++n) values << parameter(n);
    JobBook jobs(m_session.db, m_session.ctx, rights(), values);
    jobs.setCashBox(m_cashBox);
    return jobs;
}

// The list is opened first, with the start key, so that the window comes up on the job it was
// asked for.
void Tfrm_nakliye::loadData()
{
    openList(m_startKey);
    // Here anything but "H" counts as yes, so an empty parameter maximises the window. The page
    // order below needs an explicit "E".
    if (parameter(3) != QLatin1String("H")) setWindowState(windowState() | Qt::WindowMaximized);
    if (parameter(20) == QLatin1String("E")) {
        // "Genel Bilgiler" first, "Hızlı Giriş" last.
        QWidget* quick = PageControl1->widget(0);
        // removeTab() takes the page out without deleting it, but its title is lost with the tab
        // and has to be read first. The page lands behind the calculator. newRecord() selects
        // index 0, so with this setting a new job starts on "Genel Bilgiler". Running this twice
        // would move whichever page is first by then.
        const QString title = PageControl1->tabText(0);
        PageControl1->removeTab(0);
        PageControl1->addTab(quick, title);
        PageControl1->setCurrentIndex(0);
    }
}

// Describes the job by the stored values of the list, so edits in the boxes that are not saved yet
// do not appear. There is no target when the list is closed, empty or without a current row. A key
// of 0 or less is refused as well: KAYITNO converts to 0 when it is null, and files would then
// hang on no job.
std::optional<shell::AttachmentTarget> Tfrm_nakliye::attachmentTarget()
{
    Dataset& jobs = dataset();
    if (!jobs.isOpen() || jobs.isEmpty() || jobs.currentRow() < 0) return std::nullopt;
    const qint64 key = jobs.value(QStringLiteral("KAYITNO")).toLongLong();
    if (key <= 0) return std::nullopt;
    shell::AttachmentTarget record;
    record.evrakkayitno = key;
    record.evrakturu = QStringLiteral("nakliye");
    record.carikod = jobs.asString(QStringLiteral("MSUTERICARIKOD"));
    record.cariunvan = jobs.asString(QStringLiteral("MUSTERICARIUNVAN"));
    record.aciklama = jobs.asString(QStringLiteral("ISNO")) + QStringLiteral("-") +
                      jobs.asString(QStringLiteral("PLAKASI")) + QStringLiteral(" Tarihli nakliye");
    return record;
}

// The body is left unused because the calendar goes onto the page itself, outside the scroll area.
// That area is disabled while the job is locked, and everything inside it with it, which is just
// when the calendar is needed. It is found as the first item of the page's layout, where layPage()
// put it, so this step has to follow layPage().
void Tfrm_nakliye::addCalendar(QWidget*)
{
    // The month calendar beside the page's boxes: a day chosen lists that day's jobs by the column of the box above it.
    m_generalBoxes = qobject_cast<QScrollArea*>(m_generalPage->layout()->itemAt(0)->widget());
    // The page may be built long after the last change of the lock, so its parts take the present
    // state here and do not wait for followLock().
    if (m_generalBoxes) m_generalBoxes->setEnabled(!isRecordLocked());
    m_calendarPanel = new QWidget(m_generalPage);
    m_calendarPanel->setObjectName(QStringLiteral("pnl_takvim"));
    auto* side = new QVBoxLayout(m_calendarPanel);
    side->setContentsMargins(0, 0, 0, 0);
    cmb_takvimalani = new QComboBox(m_calendarPanel);
    cmb_takvimalani->setObjectName(QStringLiteral("cmb_takvimalani"));
    // The columns a day is looked up by, each shown by its caption ("Sevk Tarihi"), never its name.
    for (const QString& column : {QStringLiteral("BASLAMATARIHI"), QStringLiteral("VADETARIHI")}) {
        const columns::TableColumn* c = JobBook::records().column(column);
        // The caption is what the user sees; the column name is kept as item data. TakvimClick()
        // reads the data, so a changed caption does not disturb the lookup.
        cmb_takvimalani->addItem(c ? c->caption : displayformat::columnCaption(column), column);
    }
    cal_takvim = new QCalendarWidget(m_calendarPanel);
    cal_takvim->setObjectName(QStringLiteral("cal_takvim"));
    cal_takvim->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    cal_takvim->setFirstDayOfWeek(Qt::Monday);
    cal_takvim->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // As wide as its day names need, at least the width it was laid out for.
    cal_takvim->setFixedWidth(std::max(230, cal_takvim->minimumSizeHint().width()));
    side->addWidget(cmb_takvimalani);
    side->addWidget(cal_takvim);
    side->addStretch(1);
    // The reverse of the boxes, because choosing a day replaces the list and is refused while a
    // job is open.
    m_calendarPanel->setEnabled(isRecordLocked());
    m_calendarPanel->setFixedWidth(cal_takvim->width());
    if (auto* row = qobject_cast<QBoxLayout*>(m_generalPage->layout())) {
        // The boxes take the spare width, and the calendar keeps its fixed one.
        row->setStretch(0, 1);
        row->addWidget(m_calendarPanel, 0);
    }
    connect(cal_takvim, &QCalendarWidget::clicked, this, [this](const QDate& day) { TakvimClick(day); });
}

// The day becomes a list filter: Filter::Day gets the chosen column's name as its value and the
// date beside it. No key is passed, so the list is not moved to a particular job.
bool Tfrm_nakliye::TakvimClick(const QDate& day)
{
    if (!isRecordLocked() || !day.isValid()) return false;
    openList(0, JobBook::Filter::Day, cmb_takvimalani ? cmb_takvimalani->currentData().toString() : QString(), day);
    return true;
}

// The start, the filters, the calendar and a settled driver balance all load the list through
// here. A database error is shown and ends the loading at the step that failed, so the later steps
// are then skipped.
void Tfrm_nakliye::openList(qint64 key, JobBook::Filter filter, const QString& value, const QDate& day)
{
    // rowChanged() raises m_rowsShown when it fills the boxes. If the count goes from 7 to 8 while
    // the list opens, the boxes are already right. If it is still 7, nothing has filled them, and
    // the last step does so by hand; without it, values of the former list could stay on the
    // screen over an empty one.
    const int shown = m_rowsShown;
    try {
        // The headings are given before the list opens: its columns are sized to them as it opens.
        Heads all;
        // All columns get their table captions first. The headings of kListHeads are given second,
        // so that for a column in both sets the list's own heading stands: BASLAMATARIHI becomes
        // "SEVK TARİHİ".
        for (const columns::TableColumn& c : JobBook::records().columns()) all.append({c.name, c.caption});
        captionList(all);
        captionList(heads(kListHeads));
        book().list(filter, value, day).openIn(dataset());
        // The outer pages name the waiting and finished lists; every other list stands under the entry page.
        using F = JobBook::Filter;
        showListPage(tab_listeler, filter == F::Waiting ? 1 : filter == F::Finished ? 2 : 0);
        // A key of 0 means that no particular job is wanted. The move comes before the last step,
        // so that the boxes show the job sought.
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        orderList(heads(kListHeads));
        // The index is negative if the query did not return this column; hiding is skipped then.
        const int company = dataset().fieldIndex(QStringLiteral("SIRKETKODU"));
        if (company >= 0) grid->setColumnHidden(company, true);
        // The boxes show the current row once: the list's move to it filled them already, unless it stayed.
        if (m_rowsShown == shown) rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Sender, Receiver, Driver and Plate take their value from the named column of the shown job: on a
// job with plate X, the Plate filter lists the jobs of X. The other filters are not in the map.
// The result is false while a job is open, so that the list cannot leave it.
bool Tfrm_nakliye::showList(JobBook::Filter filter)
{
    if (!isRecordLocked()) return false;
    using F = JobBook::Filter;
    openList(0, filter,
             filterValue(filter, {{F::Sender, "MSUTERICARIKOD"},
                                  {F::Receiver, "ALICICARIKODU"},
                                  {F::Driver, "SOFORCARIKOD"},
                                  {F::Plate, "PLAKASI"}}));
    return true;
}

void Tfrm_nakliye::rowChanged()
{
    // While a job is open the boxes hold what the user entered, and a list that moves or is
    // refreshed must not write over it. FaturalastirClick() relies on this when it refreshes the
    // list in the middle of an edit.
    if (!isRecordLocked()) return;
    ++m_rowsShown;
    // Without a current record an empty one is passed on, which blanks the boxes and the names in
    // the title.
    fill(hasRecord() ? JobBook::records().fromDataset(dataset()) : RecordValues{});
}

void Tfrm_nakliye::fill(const RecordValues& row)
{
    RecordValues r = row;
    // A record without a key takes that of the current row, but just while locked. During the
    // entry of a new job the list still stands on another job, and its key must not slip into the
    // new one.
    if (r.key == 0 && hasRecord() && isRecordLocked()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_boxes.fill(r);
    const auto t = [&](const char* c) { return r.text(QString::fromLatin1(c)).trimmed(); };
    // A job without this date gets an empty part in the title.
    const QVariant sent = r.values.value(QStringLiteral("BASLAMATARIHI"));
    setWindowTitle(QStringLiteral("Nakliye Modülü       :::    GÖNDEREN : ") + t("MUSTERICARIUNVAN") +
                   QStringLiteral("    ALICI : ") + t("ALICICARIUNVAN") + QStringLiteral("    ARAC : ") + t("PLAKASI") +
                   QStringLiteral("    MALIN CINSI : ") + t("MALINCINSI") + QStringLiteral("    SEVK TARIHI : ") +
                   (sent.isValid() && !sent.isNull() ? sent.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"))
                                                     : QString()));
}

// Key and defaults are fetched before anything on the screen changes, so an error leaves the boxes
// as they were. m_boxes is filled directly and not through fill(), so the window title is not
// rewritten here.
RecordOutcome Tfrm_nakliye::newRecord()
{
    qint64 key = 0;
    RecordValues r;
    if (!runReportingErrors(messages(), [&] {
            key = book().nextKey();
            r = book().newRecord(key);
        }))
        return RecordOutcome::nothing();
    m_boxes.fill(r);
    lbl_tonajuyari->hide();
    PageControl1->setCurrentIndex(0);
    statusBar->showMessage(kNewJob);
    // The pickers follow one another once the window shows the new job.
    if (pickerChain)
        QMetaObject::invokeMethod(
            this, [this] { runChain(0); }, Qt::QueuedConnection);
    // The queued chain starts after this result has gone back to the caller. Called directly,
    // runChain(0) could find that no new record is open yet and would stop at its first test.
    return RecordOutcome::ok();
}

// The boxes are read before the question, so values that cannot be read end the save without
// asking. book() is called inside the closure on purpose: it then picks up a cash box chosen
// during withCashBox().
RecordOutcome Tfrm_nakliye::saveRecord(bool isNew)
{
    const std::optional<RecordValues> job = readControls();
    if (!job) return RecordOutcome::nothing();
    // The second press of "Değiştir" saves without asking.
    if (!savingByChange() && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    const RecordOutcome outcome = withCashBox([&] { return book().save(*job, isNew); });
    // After a save that did not go through, the job is still being worked on and the tonnage
    // warning stays visible.
    if (outcome.done()) lbl_tonajuyari->hide();
    return outcome;
}

// Runs on each change of the lock and once from the constructor. m_generalBoxes and
// m_calendarPanel stay null until their page is built, hence the two tests. The list and the
// buttons for new, delete and search go the opposite way to the pages: with them switched off, the
// user cannot move the list away from an open job.
void Tfrm_nakliye::followLock(bool locked)
{
    for (QWidget* p : m_pages) p->setEnabled(!locked);
    if (m_generalBoxes) m_generalBoxes->setEnabled(!locked);
    if (m_calendarPanel) m_calendarPanel->setEnabled(locked);
    for (QPushButton* b : {btn_yeni, btn_sil, btn_ara}) b->setEnabled(locked);
    grid->setEnabled(locked);
    if (!locked) statusBar->showMessage(QStringLiteral("Bilgileri Kaydetmeden Diğer Ekranlara Geçmeyiniz."));
}

// The box that was left decides which rule runs. Leaving KDVORANI runs amounts() and
// senderRemainder(), leaving BITISKM runs fuelControl(), and leaving SOFORKALANTUTAR runs
// cashFromRemainder(). The result is that of edit(), or false while the job is locked.
bool Tfrm_nakliye::recompute(const QString& column)
{
    if (isRecordLocked()) return false;
    if ((column == QLatin1String("NAKLIYEBIRIMFIYATI") || column == QLatin1String("ALICIBIRIMFIYATI"))) {
        const std::optional<RecordValues> r = readControls();
        // Just a notice; the calculation below still runs. Boxes that cannot be read give no
        // notice.
        if (r && r->number(QStringLiteral("NAKLIYEMMIKTARI")) == 0.0) messages().information(kNoQuantity);
    }
    const bool ok = edit([&](RecordValues& r) {
        if (column == QLatin1String("SOFORKALANTUTAR")) {
            // The remainder typed by the user is the starting point here, so the rules of the
            // other branches are left out.
            JobAmounts::cashFromRemainder(r);
        } else if (column == QLatin1String("MUSTERIDENALINANAVANS") ||
                   column == QLatin1String("MUSTERINAKLIYETUTARI")) {
            // A typed total or advance does not pass through amounts(); the sender's remainder is
            // all that is worked out again.
            JobAmounts::senderRemainder(r);
        } else if (fuelBoxes().contains(column)) {
            JobAmounts::fuelControl(r);
        } else {
            // The order matters: the sender's remainder is taken from the record after amounts()
            // has updated it.
            JobAmounts::amounts(r);
            JobAmounts::senderRemainder(r);
        }
    });
    // The boxes are read again because edit() has changed them. If tonnageDiffers() gives no
    // answer, the label keeps the state it had.
    if (const std::optional<RecordValues> r = readControls())
        if (const std::optional<bool> differs = JobAmounts::tonnageDiffers(*r)) lbl_tonajuyari->setVisible(*differs);
    return ok;
}

// The argument just selects the fuel branch of recompute(); another name from fuelBoxes() would
// lead to the same calculation.
bool Tfrm_nakliye::HesaplaClick()
{
    return recompute(QStringLiteral("BITISKM"));
}

// ARACKIMEAIT of the vehicle becomes the job's NAKLIYESEKLI, and pickShipClick() chooses the
// driver's price by that field. The vehicle should therefore be picked before the ship; picking it
// afterwards does not run that choice of price again.
bool Tfrm_nakliye::pickVehicleClick()
{
    if (isRecordLocked()) return false;
    return takeRow(pickVehicle ? pickVehicle() : pickVehicleRow(m_session, messages(), this),
                   [](RecordValues& r, const shell::PickedRow& v) {
                       putVehicle(r, v);
                       r.set(QStringLiteral("NAKLIYESEKLI"), v.text(QStringLiteral("ARACKIMEAIT")).trimmed());
                   });
}

bool Tfrm_nakliye::pickSenderClick()
{
    return takeParty(QStringLiteral("G Ö N D E R E N"), putCustomer);
}

bool Tfrm_nakliye::pickReceiverClick()
{
    return takeParty(QStringLiteral("A L I C I"), putReceiver);
}

bool Tfrm_nakliye::pickDriverClick()
{
    return takeParty(QStringLiteral("Ş Ö F Ö R"), putDriver);
}

// Whether the job is new is noted before the picker opens. A new job gets today at midnight as its
// fuel date; on a stored job a change of station leaves the date as it was entered.
bool Tfrm_nakliye::pickStationClick()
{
    // The picker lists the fuel stations' cards first.
    return takeParty(
        QStringLiteral("Benzinci Seciniz"),
        [isNew = isNewRecord()](RecordValues& r, const PickedParty& p) {
            r.set(QStringLiteral("BENZINCICARIKOD"), p.code);
            r.set(QStringLiteral("BENZINCICRIUNVAN"), p.title);
            if (isNew) r.set(QStringLiteral("BENZINTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        },
        accounts::accountkind::kFuelStation);
}

bool Tfrm_nakliye::pickSupplierClick()
{
    return takeParty(QStringLiteral("Masraf İçin Cari Seciniz"), [](RecordValues& r, const PickedParty& p) {
        r.set(QStringLiteral("MASRAFCARIKODU"), p.code);
        r.set(QStringLiteral("MASRAFCARIUNVAN"), p.title);
    });
}

// The hook and the program's picker return different types, so both are reduced to a row first and
// takeRow() handles them alike. A cancelled picker leaves b empty. As with the fuel station, the
// date is set on a new job and kept on a stored one.
bool Tfrm_nakliye::pickBankClick()
{
    if (isRecordLocked()) return false;
    std::optional<shell::PickedRow> b;
    if (pickBank) {
        b = pickBank();
    } else if (const auto card = cashbank::pickBankAccount(m_session, messages(), this)) {
        b = card->row;
    }
    return takeRow(b, [isNew = isNewRecord()](RecordValues& r, const shell::PickedRow& bank) {
        r.set(QStringLiteral("BANKAKODU"), bank.text(QStringLiteral("BANKAKODU")).trimmed());
        r.set(QStringLiteral("BANKAADI"), bank.text(QStringLiteral("BANKAADI")).trimmed());
        if (isNew) r.set(QStringLiteral("BANKATARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    });
}

// A depot row also names the ship, its voyage and the goods, so one pick fills five columns. The
// job kind is set when it is blank, so one chosen by hand survives. The false returned on a
// cancelled pick is what ends the chain in runChain().
bool Tfrm_nakliye::pickDepotClick()
{
    if (isRecordLocked()) return false;
    const std::optional<shell::PickedRow> d = pickDepot ? pickDepot() : pickDepotRow(m_session, messages(), this);
    if (!d) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("GEMIADI"), d->text(QStringLiteral("GEMIADI")).trimmed());
        r.set(QStringLiteral("GEMISEFERNO"), d->text(QStringLiteral("SEFERNO")).trimmed());
        r.set(QStringLiteral("DEPOADI"), d->text(QStringLiteral("DEPOADI")).trimmed());
        r.set(QStringLiteral("MALINKODU"), d->text(QStringLiteral("MALINKODU")).trimmed());
        r.set(QStringLiteral("MALINCINSI"), d->text(QStringLiteral("MALINCINSI")).trimmed());
        if (r.text(QStringLiteral("NAKLIYETURU")).trimmed().isEmpty())
            r.set(QStringLiteral("NAKLIYETURU"), JobPosting::kDepotDispatch);
    });
}

bool Tfrm_nakliye::pickShipClick()
{
    if (isRecordLocked()) return false;
    const std::optional<shell::PickedRow> s = pickShip ? pickShip() : pickShipRow(m_session, messages(), this);
    if (!s) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("GEMIADI"), s->text(QStringLiteral("GEMIADI")).trimmed());
        r.set(QStringLiteral("GEMISEFERNO"), s->text(QStringLiteral("SEFERNO")).trimmed());
        r.set(QStringLiteral("DEPOADI"), s->text(QStringLiteral("DEPOADI")).trimmed());
        if (r.text(QStringLiteral("NAKLIYETURU")).trimmed().isEmpty())
            r.set(QStringLiteral("NAKLIYETURU"), JobPosting::kShipToDepot);
        // The driver's price by whose vehicle carries: ours, the cooperative's or the port's.
        const QString method = r.text(QStringLiteral("NAKLIYESEKLI")).trimmed();
        // With "KOOPARATİF", KOOPBIRIMFIYATI 12 and MUSTERIBIRIMFIYATI 20, the driver's price
        // becomes 12 and the sender's 20. Another method, "KİRALIK" or a blank for instance,
        // leaves the driver's price alone, while the sender's is replaced in each case. The
        // comparison is exact, so the texts must match those in vocabulary(), dotted capital İ
        // included.
        if (method == QStringLiteral("BİZE") || method == QStringLiteral("ASIL"))
            r.set(QStringLiteral("SOFORBIRIMFIYAT"), s->number(QStringLiteral("BIZIMBIRIMFIYATI")));
        else if (method == QStringLiteral("KOOPARATİF"))
            r.set(QStringLiteral("SOFORBIRIMFIYAT"), s->number(QStringLiteral("KOOPBIRIMFIYATI")));
        else if (method == QStringLiteral("LİMAN"))
            r.set(QStringLiteral("SOFORBIRIMFIYAT"), s->number(QStringLiteral("LIMANBIRIMFIYATI")));
        r.set(QStringLiteral("NAKLIYEBIRIMFIYATI"), s->number(QStringLiteral("MUSTERIBIRIMFIYATI")));
    });
}

// Choosing goods replaces more than code and name: the sender's unit price and both distance
// columns are overwritten, even if they were typed before. A card with BIRIMAGIRLIK 450 puts 450
// into YAPILANKM and into NAKLIYEMESAFESI.
bool Tfrm_nakliye::pickGoodsClick()
{
    if (isRecordLocked()) return false;
    return takeRow(chooseGoods(pickStock, QStringLiteral("gemi")), [](RecordValues& r, const shell::PickedRow& s) {
        r.set(QStringLiteral("MALINKODU"), s.text(QStringLiteral("STOKNO")).trimmed());
        r.set(QStringLiteral("MALINCINSI"), s.text(QStringLiteral("MALZEMEADI")).trimmed());
        r.set(QStringLiteral("NAKLIYEBIRIMFIYATI"), s.number(QStringLiteral("SATISFIYATI1")));
        r.set(QStringLiteral("YAPILANKM"), s.number(QStringLiteral("BIRIMAGIRLIK")));
        r.set(QStringLiteral("NAKLIYEMESAFESI"), s.number(QStringLiteral("BIRIMAGIRLIK")));
    });
}

// Uses the same chooser and hook as pickGoodsClick(), but fills the invoice's stock columns and
// leaves goods, price and distances as they are.
bool Tfrm_nakliye::pickInvoiceStockClick()
{
    if (isRecordLocked()) return false;
    return takeRow(chooseGoods(pickStock, QStringLiteral("gemi")), [](RecordValues& r, const shell::PickedRow& s) {
        r.set(QStringLiteral("STOKKODU"), s.text(QStringLiteral("STOKNO")).trimmed());
        r.set(QStringLiteral("STOKADI"), s.text(QStringLiteral("MALZEMEADI")).trimmed());
    });
}

// Takes over number and date of an existing invoice. The invoiced state and the amounts are not
// set here, unlike in FaturalastirClick().
bool Tfrm_nakliye::pickInvoiceClick()
{
    if (isRecordLocked()) return false;
    std::optional<shell::PickedRow> invoice;
    if (pickInvoice) {
        invoice = pickInvoice();
    } else if (const auto picked = invoicing::pickInvoice(m_session, messages(), this)) {
        invoice = picked->row;
    }
    return takeRow(invoice, [](RecordValues& r, const shell::PickedRow& f) {
        r.set(QStringLiteral("FATURANO"), f.text(QStringLiteral("FATURANO")).trimmed());
        r.set(QStringLiteral("FATURATARIHI"), f.value(QStringLiteral("FATURATARIHI")));
    });
}

// Offers the end reading last stored for the same plate as the start of this job: 120500 there
// becomes BASLAMAKM 120500 here. The plate is read from the box, so one that is not saved yet
// counts too, whether the box is a line edit or a combo box. With no earlier reading BASLAMAKM is
// left alone and the result is false.
bool Tfrm_nakliye::IlkKmClick()
{
    if (isRecordLocked()) return false;
    QWidget* box = editor(QStringLiteral("PLAKASI"));
    QString plate;
    if (auto* e = qobject_cast<QLineEdit*>(box)) plate = e->text().trimmed();
    if (auto* c = qobject_cast<QComboBox*>(box)) plate = c->currentText().trimmed();
    std::optional<double> km;
    try {
        km = book().lastEndKm(plate);
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    if (!km) return false;
    return edit([&](RecordValues& r) { r.set(QStringLiteral("BASLAMAKM"), *km); });
}

// runChain() uses the result: with this step switched on, the goods picker follows when a place
// was taken.
bool Tfrm_nakliye::pickUnloadingPlaceClick()
{
    return pickEarlierValue(QStringLiteral("TESLIMADRESI"));
}

// The map pairs each price with the account column that narrows it, so a double click on
// SOFORBIRIMFIYAT goes by the current SOFORCARIKOD. The other columns have no such pair.
bool Tfrm_nakliye::pickEarlierValue(const QString& column)
{
    // A price offered is one used before for the same sender or driver.
    return takeEarlierValueOf(QStringLiteral("NAKLIYE"), column,
                              {{QStringLiteral("NAKLIYEBIRIMFIYATI"), QStringLiteral("MSUTERICARIKOD")},
                               {QStringLiteral("SOFORBIRIMFIYAT"), QStringLiteral("SOFORCARIKOD")}});
}

// The order is vehicle, sender, depot, receiver, unloading place, goods; each step calls the next
// directly once its picker has returned true. The test at the top is repeated at each step and
// also catches a queued first call that arrives when no new job is open any more.
void Tfrm_nakliye::runChain(int step)
{
    if (!isNewRecord()) return;
    // Each step is a picker; a cancelled one ends the chain.
    switch (step) {
        case 0:
            if (pickVehicleClick()) runChain(1);
            return;
        case 1:
            if (!pickSenderClick()) return;
            // An empty parameter counts as yes. With "H" the depot is passed over and the chain
            // goes on to the receiver; otherwise a cancelled depot picker ends it.
            if (parameter(10) != QLatin1String("H")) {
                if (pickDepotClick()) runChain(2);
            } else {
                runChain(2);
            }
            return;
        case 2:
            if (!pickReceiverClick()) return;
            // Parameter 13 is read in two ways. If the unloading place is asked for, goods follow
            // unless 13 is "H", and then just after a place was chosen. If 12 is "H", goods need
            // an explicit "E". So with both empty the user is asked for place and goods, while 12
            // "H" and 13 empty ends the chain after the receiver.
            if (parameter(12) != QLatin1String("H")) {
                if (pickUnloadingPlaceClick() && parameter(13) != QLatin1String("H")) pickGoodsClick();
            } else if (parameter(13) == QLatin1String("E")) {
                pickGoodsClick();
            }
            return;
        default:
            return;
    }
}

// The member pickJob is a hook that can replace the picker. It hides the function of the same
// name, which is why that one is called as transport::pickJob. A cancelled pick leaves key empty,
// and showFound() receives it that way.
bool Tfrm_nakliye::findRecord()
{
    if (!isRecordLocked()) return false;
    std::optional<qint64> key;
    if (pickJob) {
        key = pickJob();
    } else if (const auto row = transport::pickJob(m_session, messages(), this, parameter(5))) {
        key = row->integer(QStringLiteral("KAYITNO"));
    }
    return showFound(key);
}

bool Tfrm_nakliye::KopyasiniOlusturClick()
{
    return copyShown(kSaveFirstTransport);
}

// Works on the stored job the list stands on, so the record must be locked, the opposite of
// FaturalastirClick(). Three ends are told apart: an error that was already shown gives false, an
// outcome that is not done goes to report(), and a success reopens the list on the job, so that
// the boxes show its amounts as stored.
bool Tfrm_nakliye::SoforKalanTutariOdeClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] {
            const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
            outcome = withCashBox([&] { return book().settleDriver(key); });
        }))
        return false;
    if (!outcome.done()) return report(outcome);
    openList(outcome.key);
    messages().information(outcome.message);
    return true;
}

// Invoices what the boxes hold, so the job must be unlocked, and it stays so afterwards: the marks
// are written into the boxes and reach the job record with the next save. The questions come
// before invoice() is called, so declining one leaves nothing behind.
bool Tfrm_nakliye::FaturalastirClick()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    JobInvoicing invoicing(m_session.db, m_session.ctx);
    bool again = false;
    // A job without a key has not been stored yet, so the lookup is skipped and again stays false.
    // For a stored job that is already invoiced, the user has to agree to two questions.
    if (!runReportingErrors(messages(), [&] { again = job->key > 0 && invoicing.invoiced(job->key); })) return false;
    if (again && !messages().question(JobInvoicing::kAgainQuestion)) return false;
    if (!messages().question(JobInvoicing::kQuestion)) return false;
    qint64 invoice = 0;
    try {
        // Two kinds of failure are handled apart: those that runReportingErrors() shows itself,
        // and InvoicePostingError, which is caught outside it and shown as a warning. In both
        // cases the function ends before the boxes are marked.
        if (!runReportingErrors(messages(), [&] { invoice = invoicing.invoice(*job); })) return false;
    } catch (const invoicing::InvoicePostingError& e) {
        messages().warning(e.message());
        return false;
    }
    // The list holds the stored job as invoiced now: a cancel shows it so.
    if (!runReportingErrors(messages(), [&] { dataset().refresh(); })) return false;
    // The boxes show the job as the invoicing marked it and what was
    // invoiced, so that its save posts no sender debit and keeps the state,
    // number, date, stock and amounts.
    RecordValues marks;
    if (!runReportingErrors(messages(), [&] { marks = invoicing.marks(*job, invoice); })) return false;
    // The marks are written in one edit(), and each replaces what its box held. The loop takes the
    // columns as marks() returns them, so a further mark needs no change here.
    edit([&marks](RecordValues& r) {
        for (auto it = marks.values.cbegin(); it != marks.values.cend(); ++it) r.set(it.key(), it.value());
    });
    messages().information(JobInvoicing::kDone);
    // The key of the new invoice travels with the request, which lets the invoice window open on
    // it while this job is still waiting to be saved.
    shell::SourceDocumentRequest source;
    source.evrakkayitno = invoice;
    source.evrakcinsi = QStringLiteral("FTR");
    openWindow(shell::WindowRequest::to(invoicing::InvoiceWindowRequest::kWindowClass, source));
    return true;
}

bool Tfrm_nakliye::CariHareketClick()
{
    return openCustomerLedger();
}

}  // namespace nor::transport
