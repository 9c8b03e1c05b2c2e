/*
 * Runs the window for packaging and plastic orders: a list, header forms and a line grid for the
 * order shown, with the commands that print it or turn it into an invoice or delivery note. The
 * header being edited lives in the form boxes and the lines in m_lines; the grid is only a picture
 * of m_lines. An edit changes m_lines, showTotals works out the header sums from boxes and lines,
 * and showLines redraws the grid. Rules and storage are left to PackagingOrders, to which
 * saveRecord hands header and lines together. The lock decides whether edits are taken, and
 * m_filling marks cell writes made by the program so that they are not taken for typing.
 */
#include "tfrm_ambalaj.h"

#include "accountpicker.h"
#include "captionfiles.h"
#include "currencytotals.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dayrate.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentlinegrid.h"
#include "documentwindowcommands.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "fieldkind.h"
#include "frameparameters.h"
#include "headerform.h"
#include "layoutprint.h"
#include "messages.h"
#include "orderpicker.h"
#include "ordersvocabulary.h"
#include "ordervaluepicker.h"
#include "parameterpassword.h"
#include "programfiles.h"
#include "reportpreviewwindow.h"
#include "requests/invoicerequests.h"
#include "requests/orderrequests.h"
#include "requests/productionrequests.h"
#include "requests/stockrequests.h"
#include "rightsflags.h"
#include "sharedcommands.h"
#include "tabletools.h"
#include "tfrm_stokadi_arama.h"
#include "transaction.h"
#include "windowcommand.h"
#include "wrappingrow.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace nor::production {

using columns::ColumnType;
using columns::RecordValues;
using shell::RecordOutcome;
using BoxPackaging = HeaderForm::Box;

namespace {

const QString kLockedPackaging = QStringLiteral("SİPARİŞ KİLİTLİ");
const QString kOpenPackaging = QStringLiteral("SİPARİŞİ DÜZENLE");
const QString kSaveQuestionPackaging = QStringLiteral("Bu Sipariş Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kChangeStatusPackaging =
    QStringLiteral("ŞİMDİ SİPARİŞTE DEĞİŞİKLİK YAPABİLİRSİNİZ.SONRA YENİDEN KAYDETE BASINIZ");
const QString kConvertQuestion = QStringLiteral("Bu Siparişi Faturalaştırmak İstiyormusunuz ? ");

// The footer sums under the line grid.
const QStringList& summedColumns()
{
    // A name that the grid does not have is passed over when the footer is built, so this list may
    // be wider than the grid's columns.
    static const QStringList c{QStringLiteral("ADET"),     QStringLiteral("PAKET"),      QStringLiteral("KUTU"),
                               QStringLiteral("KOLI"),     QStringLiteral("TOPLAMADET"), QStringLiteral("TOPLAMKUTU"),
                               QStringLiteral("KG1"),      QStringLiteral("FIYAT1"),     QStringLiteral("BOBINADETI"),
                               QStringLiteral("BOBINENI"), QStringLiteral("KG2"),        QStringLiteral("TOPLAMBOBIN"),
                               QStringLiteral("FIYAT2"),   QStringLiteral("MIKTAR"),     QStringLiteral("TOPLAMTUTAR")};
    return c;
}

// The header boxes whose double-click offers the values entered before.
const QStringList& pickedColumns()
{
    // This list decides three things: which boxes get the double-click filter in the constructor,
    // which ones eventFilter answers for, and which columns pickValue accepts. pickValue looks the
    // values up in the table SIPARIS under the same name, so a name added here must be a column of
    // that table.
    static const QStringList c{
        QStringLiteral("SOZELGRUBU"),   QStringLiteral("SATISTEMSILCISI"), QStringLiteral("OZELKOD"),
        QStringLiteral("ACIKLAMA"),     QStringLiteral("SONUC"),           QStringLiteral("BASLIK"),
        QStringLiteral("KONU"),         QStringLiteral("ACIKLAMA1"),       QStringLiteral("ACIKLAMA2"),
        QStringLiteral("ACIKLAMA3"),    QStringLiteral("ACIKLAMA4"),       QStringLiteral("ACIKLAMA5"),
        QStringLiteral("ODEMESEKLI"),   QStringLiteral("SIPARISTURU"),     QStringLiteral("SEVKSEKLI"),
        QStringLiteral("OLMAMASEBEBI"), QStringLiteral("KDVORANI"),        QStringLiteral("SIPARISNO"),
        QStringLiteral("SEVKADRESI"),   QStringLiteral("DEPOKODU"),        QStringLiteral("ONAYVEREN")};
    return c;
}

}  // namespace

// Static, because the constructor needs it before the window exists; loadData calls it again for
// the window key. It must therefore not depend on the state of a window.
shell::ModuleWindowDefinition Tfrm_ambalaj::windowDefinition()
{
    shell::ModuleWindowDefinition d =
        moduleDefinition(QStringLiteral("ambalaj"), QStringLiteral("AMBALAJ-PLASTİK SİPARİŞ MODÜLÜ"));
    d.parameters = PackagingSettings::definitions();
    // An empty row stays empty (its switch off) unless it has a value of its own when empty.
    const QHash<int, QString> whenEmpty = PackagingSettings::emptyValues();
    // Positions count from 1 and each one gets an entry; those that whenEmpty does not mention get
    // an empty text through value().
    for (int position = 1; position <= PackagingSettings::kCount; ++position)
        d.emptyValues.insert(position, whenEmpty.value(position));
    d.longParameterPositions = PackagingSettings::longPositions();
    d.gridLayoutFile = QStringLiteral("AMBALAJTABLOAYAR.ini");
    d.gridLayoutNeedsFullRights = true;
    // Declared here with the grid it works on; the constructor later builds it and also puts it at
    // the head of the grid's pop-up.
    d.shared = {shell::shared::tableTools(QStringLiteral("DBGrid1"))
                    .withCaption(QStringLiteral("Tablo Özelliklerini Aç"))
                    .named(QStringLiteral("TabloOzellikleriniAc2"))};
    d.texts.saved = PackagingOrders::kSaved;
    d.texts.rowLocked = QStringLiteral(
        "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Sipariş Modülünde Tam Yetki Sahibi Yetkilidir.");
    d.texts.deleteQuestion = QStringLiteral("Bu Siparişi Satırlarıyla Birlikte Silmek İstiyormusunuz ? ");
    return d;
}

// The order of the steps matters: a box has to be added to a form before editor() can find it, the
// line grid must exist before its pop-up is filled, and the export action must be on the grid
// before another action can be placed in front of it. No order is read here; that is left to
// loadData.
Tfrm_ambalaj::Tfrm_ambalaj(shell::Session& session, Messages& messages, QWidget* parent)
    : ProductionWindow(session, messages, windowDefinition(), PackagingOrders::headers(), parent)
{
    // Object names are working parts: findChild looks up tabs and menus by them here, in
    // applyCaptions and in allOrdersRowChosen, so renaming a control means changing those places
    // too.
    setObjectName(QStringLiteral("Tfrm_ambalaj"));
    // The captions of the other interface languages, read when the window is shown.
    shell::ProgramFiles::declare(
        *this, shell::CaptionFiles::inEveryLanguage(QStringLiteral("order.txt"), QStringLiteral("order.txt"),
                                                    QStringLiteral("order.txt")) +
                   shell::CaptionFiles::menuFiles());
    m_rowLocks = true;
    setWindowTitle(QStringLiteral("AMBALAJ-PLASTİK SİPARİŞ MODÜLÜ") + QString(14, QLatin1Char(' ')) +
                   QStringLiteral("N O R E L S A") + QString(12, QLatin1Char(' ')) + QStringLiteral("ŞİRKET : ") +
                   session.ctx.aktifsirketkodu);

    const QList<QWidget*> pages =
        addPages(QStringLiteral("PageControl1"),
                 {QStringLiteral("Genel"), QStringLiteral("Ek Bilgi"), QStringLiteral("Toplamlar")});
    // Must be the first form added: applySettings reaches the purchase and profit boxes through
    // m_forms.front().
    HeaderForm& g = addForm(pages.at(0), 4);
    g.add(QStringLiteral("SIPARISNO"), BoxPackaging::Text);
    g.add(QStringLiteral("SIPARISTARIHI"), BoxPackaging::Date);
    g.add(QStringLiteral("SIPARISTURU"), BoxPackaging::List, PackagingOrders::orderTypes());
    g.add(QStringLiteral("SONUC"), BoxPackaging::List, PackagingOrders::results());
    // Account code and title are not typed but come from the account picker through takeAccount,
    // which fills them together with whatever else the account brings.
    g.add(QStringLiteral("CARIKOD"), BoxPackaging::Text)->setEnabled(false);
    g.add(QStringLiteral("CARIUNVAN"), BoxPackaging::Text)->setEnabled(false);
    g.add(QStringLiteral("CARIADRES"), BoxPackaging::Text);
    g.add(QStringLiteral("VDAIRESI"), BoxPackaging::Text);
    g.add(QStringLiteral("VNO"), BoxPackaging::Text);
    g.add(QStringLiteral("FATURANO"), BoxPackaging::Text);
    g.add(QStringLiteral("FATURATARIHI"), BoxPackaging::Date);
    g.add(QStringLiteral("IRSALIYEO"), BoxPackaging::Text);
    g.add(QStringLiteral("IRSALIYETARIHI"), BoxPackaging::Date);
    g.add(QStringLiteral("OZELKOD"), BoxPackaging::Text);
    g.add(QStringLiteral("ACIKLAMA"), BoxPackaging::Text);
    g.add(QStringLiteral("DOVIZPARABIRIMI"), BoxPackaging::Fixed,
          {QString(), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    // Each rate beside the amount it gives: the header discount rate beside the lines' discounts, the
    // VAT rate beside the VAT.
    g.addPair(QStringLiteral("İsk%-Kalem Isk.Tutarı"), QStringLiteral("ISKONTOORANI"), BoxPackaging::Number,
              QStringLiteral("ISKONTOTUTARI"), BoxPackaging::Total);
    g.add(QStringLiteral("ISKONTO1"), BoxPackaging::Number);
    g.addPair(QStringLiteral("Kdv %-Tutarı"), QStringLiteral("KDVORANI"), BoxPackaging::Number,
              QStringLiteral("KDVTUTARI"), BoxPackaging::Total);
    g.add(QStringLiteral("ISKONTO2"), BoxPackaging::Total);
    g.add(QStringLiteral("MALZEMETUTARI"), BoxPackaging::Total);
    g.add(QStringLiteral("GENELTOPLAM"), BoxPackaging::Total);
    g.add(QStringLiteral("ALISTOPLAMTUTARI"), BoxPackaging::Total);
    g.add(QStringLiteral("KARTUTARI"), BoxPackaging::Total);
    g.add(QStringLiteral("KARORANI"), BoxPackaging::Total);
    // A double-click on the delivery-note number proposes one.
    editor(QStringLiteral("IRSALIYEO"))->installEventFilter(this);

    // Column 0 is the currency and columns 1 to 6 are the six amounts in the order of the array in
    // showCurrencyTotals. A column added or moved here needs the same change there.
    grd_toplamlar = new QTableWidget(0, 7, pages.at(2));
    grd_toplamlar->setObjectName(QStringLiteral("grd_toplamlar"));
    grd_toplamlar->setHorizontalHeaderLabels({QStringLiteral("Para Birimi"), QStringLiteral("Dovizli Tutar"),
                                              QStringLiteral("Bürüt Tutar TL"), QStringLiteral("İskonto Tutarı TL"),
                                              QStringLiteral("Net Tutar TL"), QStringLiteral("Kdv Tutarı TL"),
                                              QStringLiteral("Toplam Tutar TL")});
    // The figures are reckoned from the stored order, so there is nothing to type here.
    grd_toplamlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_toplamlar->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    (new QVBoxLayout(pages.at(2)))->addWidget(grd_toplamlar);

    // "Kayıt Girişi" holds the entry panel; "Tüm Siparişler" beside it stays open while the order is locked.
    auto* entryTabs = new QTabWidget(this);
    entryTabs->setObjectName(QStringLiteral("PageControl2"));
    // The tabs take the panel's place in the layout before the panel becomes a page of them. The
    // other way round, adding the page would pull the panel out of the layout and its place would
    // be lost.
    layout()->replaceWidget(panel, entryTabs);
    entryTabs->addTab(panel, QStringLiteral("Kayıt Girişi"));
    // A dataset of its own, so browsing all the orders does not move the current row of the
    // window's main list. The model keeps a plain pointer to it, which is why showAllOrders
    // reopens this same object instead of making another.
    m_allOrders = std::make_unique<Dataset>(session.db, session.db.defaultTransaction());
    m_allOrdersModel = std::make_unique<DatasetModel>(m_allOrders.get());
    grd_tumsiparisler = new QTableView(entryTabs);
    grd_tumsiparisler->setObjectName(QStringLiteral("grd_tumsiparisler"));
    grd_tumsiparisler->setModel(m_allOrdersModel.get());
    grd_tumsiparisler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_tumsiparisler->setSelectionBehavior(QAbstractItemView::SelectRows);
    entryTabs->addTab(grd_tumsiparisler, QStringLiteral("Tüm Siparişler"));
    connect(grd_tumsiparisler, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { allOrdersRowChosen(index.row()); });
    connect(entryTabs, &QTabWidget::currentChanged, this, [this, entryTabs](int) {
        // The list is read when its tab is opened, and again at each later opening. It costs
        // nothing until it is looked at and shows the state of that moment.
        if (entryTabs->currentWidget() == grd_tumsiparisler) showAllOrders();
    });

    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("PageControl1")))
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int) {
            // The page is recognised as the parent of the totals grid, not by its number. The
            // totals are reckoned when the page comes to the front; recordShown covers the case
            // where it is already open.
            if (tabs->currentWidget() == grd_toplamlar->parentWidget()) showCurrencyTotals();
        });

    HeaderForm& m = addForm(pages.at(1), 4);
    m.add(QStringLiteral("BASLIK"), BoxPackaging::List, {QStringLiteral("SİPARİŞ"), QStringLiteral("TEKLİF")});
    m.add(QStringLiteral("KONU"), BoxPackaging::Text);
    m.addAll({QStringLiteral("ACIKLAMA1"), QStringLiteral("ACIKLAMA2"), QStringLiteral("ACIKLAMA3"),
              QStringLiteral("ACIKLAMA4"), QStringLiteral("ACIKLAMA5"), QStringLiteral("FIRMAYETKILISI"),
              QStringLiteral("FIRMATEL"), QStringLiteral("FIRMAFAX"), QStringLiteral("FIRMEMAIL"),
              QStringLiteral("SATISTEMSILCISI"), QStringLiteral("SOZELGRUBU"), QStringLiteral("SEVKADRESI"),
              QStringLiteral("DEPOKODU"), QStringLiteral("SEVKSEKLI"), QStringLiteral("ONAYVEREN"),
              QStringLiteral("OLMAMASEBEBI"), QStringLiteral("EKACIKLAMA")},
             BoxPackaging::Text);
    m.add(QStringLiteral("ODEMESEKLI"), BoxPackaging::List,
          {QStringLiteral("NAKIT"), QStringLiteral("ÇEK"), QStringLiteral("SENET"), QStringLiteral("ÇEK SENET"),
           QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"), QStringLiteral("ACIK")});
    m.add(QStringLiteral("VADETARIHI"), BoxPackaging::Date);
    m.add(QStringLiteral("TEMINTARIHI"), BoxPackaging::Date);
    m.add(QStringLiteral("SEVKTARIHI"), BoxPackaging::Date);
    m.add(QStringLiteral("ONAYTARIHI"), BoxPackaging::Date);
    m.add(QStringLiteral("UYARITARIHI"), BoxPackaging::Date);
    m.add(QStringLiteral("ONAY"), BoxPackaging::Fixed, {QStringLiteral("E"), QStringLiteral("H")});
    m.add(QStringLiteral("UYARIVARMI"), BoxPackaging::Fixed, {QStringLiteral("E"), QStringLiteral("H")});
    m.add(QStringLiteral("KILIT"), BoxPackaging::Fixed, {QStringLiteral("E"), QStringLiteral("H")});
    m.add(QStringLiteral("USDKURU"), BoxPackaging::Number);
    m.add(QStringLiteral("EUROKURU"), BoxPackaging::Number);

    // The header discount and VAT rate total the order again when left.
    for (const char* c : {"ISKONTO1", "KDVORANI"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { showTotals(); });
    // The order type names the price column the material search takes.
    if (auto* type = qobject_cast<QComboBox*>(editor(QStringLiteral("SIPARISTURU"))))
        connect(type, &QComboBox::currentTextChanged, this, [this](const QString& t) {
            // While the program itself fills the window, a changed type is not the user's choice
            // and leaves the price column alone.
            if (!m_filling) cmb_fiyatlandirma->setCurrentText(PackagingOrders::priceColumnFor(t));
        });

    // The captions come from the line table's own description. The pointer from column() is used
    // directly, so each grid column has to be declared in PackagingOrders::lines().
    QStringList captions;
    const QStringList gridColumns = PackagingOrders::lineGridColumns();
    for (const QString& c : gridColumns) captions << PackagingOrders::lines().column(c)->caption;
    // The grid gets two callbacks and no data: one tells how many real lines there are at the
    // moment of asking, the other reports an edited cell. Both see the live m_lines.
    DBGrid1 = addLineGrid(
        gridColumns, captions, PackagingOrders::lines(), QStringLiteral("MIKTAR"), QStringLiteral("BIRIMFIYATI"),
        [this] { return static_cast<int>(m_lines.size()); }, [this](int row, int column) { lineEdited(row, column); });
    DBGrid1->setMinimumHeight(150);

    // The entries are names of price columns, and takeStock passes the chosen text on as such.
    // Changing the wording of an entry would therefore change which price is taken.
    cmb_fiyatlandirma = new QComboBox(this);
    cmb_fiyatlandirma->setObjectName(QStringLiteral("cmb_fiyatlandirma"));
    cmb_fiyatlandirma->addItems(PackagingOrders::priceColumns());
    cmb_fiyatlandirma->setCurrentText(QStringLiteral("SATISFIYATI1"));
    lbl_durum = new QLabel(kLockedPackaging, this);
    lbl_durum->setObjectName(QStringLiteral("lbl_durum"));
    lbl_satir = new QLabel(this);
    lbl_satir->setObjectName(QStringLiteral("lbl_satir"));

    WrappingRow* row = startCommandRow(QStringLiteral("Yeni"), QStringLiteral("Sil"));
    const auto button = [&](const char* name, const QString& text, const std::function<void()>& run) {
        return rowButton(row, name, text, run);
    };
    btn_firma = button("btn_firma", QStringLiteral("Firma Seç"), [this] { FirmaAraClick(); });
    btn_firma->setToolTip(QStringLiteral("Numune Arama Yap"));
    btn_malzeme = button("btn_malzeme", QStringLiteral("Malzeme Adı Arama"), [this] { MalzemeAdiAramaClick(); });
    btn_malzeme->setShortcut(QKeySequence(Qt::Key_F10));
    btn_satirsil = button("btn_satirsil", QStringLiteral("Satır Sil"), [this] { SatirSilClick(); });
    btn_faturalastir = button("btn_faturalastir", QStringLiteral("Faturalaştır"), [this] { FaturalastirClick(); });
    btn_faturalastir->setToolTip(QStringLiteral("Faturalaştır"));
    btn_irsaliyelestir =
        button("btn_irsaliyelestir", QStringLiteral("İrsaliyeleştir"), [this] { IrsaliyelestirClick(); });
    btn_irsaliyelestir->setToolTip(QStringLiteral("İrsaliyeleştir"));
    btn_kapat = button("btn_kapat", QStringLiteral("Kapat"), [this] { close(); });
    linkWindow(btn_faturalastir, invoicing::InvoiceWindowRequest::kWindowClass);
    linkWindow(btn_irsaliyelestir, orders::DeliveryNoteWindowRequest::kWindowClass);
    QAction* invoice = shell::addWindowCommand(this, Diger1, QStringLiteral("Faturalaştır"), QKeySequence(),
                                               [this] { FaturalastirClick(); });
    invoice->setObjectName(QStringLiteral("Faturalastir1"));
    linkWindow(invoice, invoicing::InvoiceWindowRequest::kWindowClass);
    QAction* note = shell::addWindowCommand(this, Diger1, QStringLiteral("İrsaliyeleştir"), QKeySequence(),
                                            [this] { IrsaliyelestirClick(); });
    note->setObjectName(QStringLiteral("Irsaliyelestir1"));
    linkWindow(note, orders::DeliveryNoteWindowRequest::kWindowClass);
    QAction* reports = shell::addWindowCommand(this, Diger1, QStringLiteral("Ambalaj Raporları"), QKeySequence(),
                                               [this] { AmbalajRaporlariClick(false); });
    reports->setObjectName(QStringLiteral("AmbalajRaporlari2"));
    linkWindow(reports, shell::PackagingReportRequest::kWindowClass);

    QMenu* tools = menuBar->addMenu(QStringLiteral("  İşlemler "));
    tools->setObjectName(QStringLiteral("Islemler1"));
    QMenu* prints = tools->addMenu(QStringLiteral("Sipariş Çıktıları"));
    prints->setObjectName(QStringLiteral("SiparisCiktilari1"));
    // The last value of each entry is handed to printOrder: the first two forms ask for
    // Right::RAPOR, the picture form is printed without it.
    for (const auto& [caption, layout, needsRight] :
         {std::tuple{"2.Sipariş Formu", packaginglayout::kOrderForm2, true},
          std::tuple{"Sipariş (FR3)", packaginglayout::kOrderForm, true},
          std::tuple{"Resimli Sipariş Formu", packaginglayout::kPictureForm, false}})
        shell::addWindowCommand(this, prints, QString::fromUtf8(caption), QKeySequence(),
                                [this, layout, needsRight] { printOrder(layout, needsRight); });
    QMenu* details = menuBar->addMenu(QStringLiteral("Detaylar"));
    details->setObjectName(QStringLiteral("Detaylar1"));
    QAction* detailReports = shell::addWindowCommand(this, details, QStringLiteral("Ambalaj Raporları"), QKeySequence(),
                                                     [this] { AmbalajRaporlariClick(true); });
    detailReports->setObjectName(QStringLiteral("AmbalajRaporlari1"));
    linkWindow(detailReports, shell::PackagingReportRequest::kWindowClass);
    // "Sipariş Arama": the frame's search key runs it; enabled only while the order is locked.
    QMenu* search = menuBar->addMenu(QStringLiteral("Arama"));
    search->setObjectName(QStringLiteral("Arama2"));
    m_search = shell::addWindowCommand(this, search, QStringLiteral("Sipariş Arama"), QKeySequence(),
                                       [this] { SiparisAramaClick(); });
    m_search->setObjectName(QStringLiteral("SiparisArama1"));
    takeCommand(Arama1, [this] { SiparisAramaClick(); });
    // The frame's "Arama" keeps its key (Ctrl+F) but leaves the menu bar to the menu "Arama" of this window.
    menuBar->removeAction(Arama1);
    QAction* next = shell::addWindowCommand(this, nullptr, QStringLiteral("Sonraki Sipariş Nosunu Ver"),
                                            QKeySequence(Qt::CTRL | Qt::Key_A), [this] { SonrakiSiparisNoClick(); });
    next->setObjectName(QStringLiteral("SonrakiSiparisNosunuVer1"));
    // The number box's own command: Ctrl+A elsewhere selects as usual.
    if (QWidget* number = editor(QStringLiteral("SIPARISNO"))) {
        // The box's right-click menu is now made of the actions attached to it, in place of the
        // usual cut and paste menu of a line edit.
        number->setContextMenuPolicy(Qt::ActionsContextMenu);
        shell::ownCommand(number, next);
    }
    QMenu* copies = tools->addMenu(QStringLiteral("Kopyalama"));
    shell::addWindowCommand(this, copies, QStringLiteral("Üst Bilginin Kopayasını Oluştur"), QKeySequence(), [this] {
        UstBilgiKopyasiClick();
    })->setObjectName(QStringLiteral("UstBilgininKopyasiniOlustur1"));
    shell::addWindowCommand(this, tools, QStringLiteral("Sipariş Durumunu  Eski Sipariş Olarak Kaydet"), QKeySequence(),
                            [this] { EskiSiparisOlarakKaydetClick(); })
        ->setObjectName(QStringLiteral("EskiSiparisOlarakKaydet1"));
    shell::addWindowCommand(this, tools, QStringLiteral("Listeyi Güncelle"), QKeySequence(Qt::CTRL | Qt::Key_R),
                            [this] { ListeyiGuncelleClick(); })
        ->setObjectName(QStringLiteral("ListeyiGuncelle1"));
    shell::addWindowCommand(this, tools, QStringLiteral("Başa Dön"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H),
                            [this] {
                                if (QWidget* type = editor(QStringLiteral("SIPARISTURU"))) type->setFocus();
                            })
        ->setObjectName(QStringLiteral("BasaDon1"));
    shell::addWindowCommand(this, details, QStringLiteral("Tüm Sipariş Kayıtlarını Kilitle"), QKeySequence(), [this] {
        TumSiparisleriKilitleClick();
    })->setObjectName(QStringLiteral("TumSiparisKayitlariniKilitle1"));
    QMenu* lists = Diger1->addMenu(QStringLiteral("Çoktan Secmelileri Düzenle"));
    lists->setObjectName(QStringLiteral("CoktanSecmelileriDuzenle1"));
    // The file names have to match the list in editPickList exactly; an entry with another name
    // would appear in the menu and do nothing.
    for (const auto& [caption, file] :
         {std::pair{"Sipariş Türü", "SIPARISTURU.txt"}, std::pair{"Özel Kod", "TOZELKOD.txt"},
          std::pair{"Acıklama", "TACIKLAMA.txt"}, std::pair{"Sonuc", "TSONUC.txt"}, std::pair{"Başlık", "TBASLIK.txt"}})
        lists->addAction(QString::fromUtf8(caption), this,
                         [this, file = QString::fromLatin1(file)] { editPickList(file); });
    // The line grid's pop-up "TABLO".
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* exportLines = new QAction(QStringLiteral("Tablo Bilgilerini Dışarıya Ver"), DBGrid1);
    exportLines->setObjectName(QStringLiteral("TabloBilgileriniDisariyaVer2"));
    connect(exportLines, &QAction::triggered, this, [this] { TabloBilgileriniDisariyaVerClick(); });
    auto* keepLayout = new QAction(QStringLiteral("Tablo Ayarlarını Kaydet"), DBGrid1);
    connect(keepLayout, &QAction::triggered, this, [this] { saveGridLayout(); });
    DBGrid1->addActions({exportLines, keepLayout});
    // "Tablo Özelliklerini Aç" heads the pop-up as well as sitting in "Diğer".
    sharedCommands().build(shell::SharedKind::TableTools);
    // build must have run, or there are no controls to find, and the export action must already be
    // on the grid, because the new action is placed in front of it. Controls that are not actions
    // are passed over.
    for (int i = 0; i < sharedCommands().declared().size(); ++i)
        if (sharedCommands().declared()[i].kind == shell::SharedKind::TableTools)
            for (QObject* control : sharedCommands().controlsOf(i))
                if (auto* action = qobject_cast<QAction*>(control)) DBGrid1->insertAction(exportLines, action);
    // The stock cards, opened as the menu opens them.
    btn_stok = button("btn_stok", QStringLiteral("Stok Kartları"), [this] { openWindow(stock::StockCardsRequest{}); });
    linkWindow(btn_stok, stock::StockCardsRequest::kWindowClass);
    // The order picker, the value picker, the file opener and the print preview are kept as
    // callables. The handlers that use the first three test them before the call and give up
    // quietly when one is not set.
    pickOrder = [this](const QString& column) -> std::optional<qint64> {
        const std::optional<orders::OrderPick> pick = orders::pickOrder(m_session, this->messages(), this, column);
        if (!pick) return std::nullopt;
        return pick->kayitno;
    };
    pickDistinct = [this](const shell::DistinctValueRequest& request) {
        return orders::pickOrderValue(m_session, this->messages(), this, request);
    };
    openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // A double-click on a header box offers the values its column holds.
    for (const QString& column : pickedColumns())
        if (QWidget* box = editor(column)) {
            // In an editable combo box the mouse goes to the line edit inside it, so the filter on
            // the box alone would miss the double-click. eventFilter accepts either of the two as
            // the box.
            box->installEventFilter(this);
            if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
                combo->lineEdit()->installEventFilter(this);
        }
    // The preview keeps a pointer to the report inside print. exec() returns when the preview is
    // closed, so print lives long enough as long as this stays modal.
    showPrint = [this](PackagingPrint& print) {
        ReportPreviewWindow preview(print.report.prepare(), &print.report, this->messages(), this);
        preview.exec();
    };

    // The row's own caption says the lock: the frame's would say it a second time.
    lbl_kilit->hide();
    auto* prices = new QHBoxLayout;
    prices->addWidget(lbl_durum);
    prices->addStretch();
    prices->addWidget(lbl_satir);
    prices->addWidget(new QLabel(QStringLiteral("Fiyatlandırma"), this));
    prices->addWidget(cmb_fiyatlandirma);

    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) {
        main->insertWidget(main->indexOf(panel), row->parentWidget());
        main->insertLayout(main->indexOf(panel) + 1, prices);
        main->insertWidget(main->indexOf(panel) + 2, DBGrid1, 2);
    }
    if (grid) grid->setMinimumHeight(110);

    followLock(kLockedPackaging, kOpenPackaging, true, {btn_yeni, btn_sil}, {btn_firma, btn_malzeme, btn_satirsil});
    // The lines have to be drawn again at every change of lock, because the empty entry row and
    // the editable cells exist only while the order is open. The search goes the other way and is
    // available while locked.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        m_search->setEnabled(locked);
        showLines();
    });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

// Defined here, where Dataset and DatasetModel are complete types; the unique_ptr members need
// that to delete them.
Tfrm_ambalaj::~Tfrm_ambalaj() = default;

// Made anew for each call, so it works with the settings applySettings read last. What must
// survive from one call to the next has to live in the window, not in this object.
PackagingOrders Tfrm_ambalaj::orders() const
{
    return PackagingOrders(m_session.db, m_session.ctx, m_settings);
}

// Gives -1 for a column the grid does not have. The position is right for the grid because the
// grid is built from the same list and hidden columns keep their place.
int Tfrm_ambalaj::lineColumn(const QString& column) const
{
    return static_cast<int>(PackagingOrders::lineGridColumns().indexOf(column));
}

QTableView* Tfrm_ambalaj::layoutGrid() const
{
    return DBGrid1;
}

// The steps depend on one another: the password leaves the parameter table before the parameters
// are read, and the settings are in force before the list is opened with them. An error in the
// first step is reported and the window still loads.
void Tfrm_ambalaj::loadData()
{
    // A mail password still in row 40 moves to the protected store and leaves the table.
    runReportingErrors(messages(), [this] {
        const QString key = windowDefinition().windowKey;
        const int row = PackagingSettings::kMailPasswordRow;
        shell::WindowParameters rows(m_session.db, m_session.db.defaultTransaction());
        // Parameter positions count from 1 and the list from 0, so row 40 is read at index 39.
        // value() gives an empty text if the list is shorter.
        const QString kept = rows.load(key, PackagingSettings::kCount, {row}).value(row - 1);
        shell::movePasswordOut(m_session.db, m_session.db.defaultTransaction(), key, row, kept,
                               m_session.ctx.programyolu);
    });
    applySettings();
    applyCaptions();
    openList(startKey);
}

void Tfrm_ambalaj::applySettings()
{
    QStringList values;
    // The values go over by position alone: index 0 is parameter 1. Skipping one would shift every
    // setting after it.
    for (int position = 1; position <= PackagingSettings::kCount; ++position) values << parameter(position);
    m_settings = PackagingSettings::fromParameters(values);
    // Added to the present state, so other window flags stay. Switching the setting off does not
    // shrink a window that is already maximized.
    if (m_settings.maximized) setWindowState(windowState() | Qt::WindowMaximized);
    const QStringList columns = PackagingOrders::lineGridColumns();
    // Columns are hidden, not left out, so a column's number stays equal to its position in
    // lineGridColumns(). showLines, lineEdited and the table tools all count on that.
    for (int c = 0; c < columns.size(); ++c)
        DBGrid1->setColumnHidden(c, m_settings.hiddenLineColumns.contains(columns[c]));
    // The three boxes are only hidden or shown; what they hold is not touched.
    for (const char* c : {"ALISTOPLAMTUTARI", "KARTUTARI", "KARORANI"})
        m_forms.front()->setShown(QLatin1String(c), m_settings.purchaseTotals);
    // The price format is one of the settings, so lines already on the screen have to be written
    // again with it.
    showLines();
}

// An entry's position in the list is its link to the line of order.txt with the same position. A
// caption that is no longer needed is therefore emptied, since taking it out, or putting one in
// the middle, would shift all the captions after it.
void Tfrm_ambalaj::applyCaptions()
{
    // The caption file's lines by position; an empty entry is a line this window has no caption for.
    static const QStringList turkish{QStringLiteral("Sipariş Türü"),
                                     QStringLiteral("Sipariş No"),
                                     QStringLiteral("Sipariş Tarihi"),
                                     QStringLiteral("Cari Kod"),
                                     QStringLiteral("Cari Ünvan"),
                                     QStringLiteral("Adres"),
                                     QStringLiteral("V.Dairesi"),
                                     QString(),
                                     QStringLiteral("İskonto"),
                                     QStringLiteral("İsk%-Kalem Isk.Tutarı"),
                                     QString(),
                                     QStringLiteral("Toplam Isk.Tutarı"),
                                     QStringLiteral("Toplam Tutarı"),
                                     QString(),
                                     QStringLiteral("Kdv %-Tutarı"),
                                     QStringLiteral("Genel Toplam"),
                                     QStringLiteral("Fat. No"),
                                     QStringLiteral("İrs.No"),
                                     QStringLiteral("Özel Grup Kodu"),
                                     QStringLiteral("Satış Temsilcisi"),
                                     QStringLiteral("Özel Kod"),
                                     QStringLiteral("Acıklama"),
                                     QStringLiteral("Sonuc"),
                                     QStringLiteral("Fiyatlandırma"),
                                     QStringLiteral("P.B"),
                                     QString(),
                                     QString(),
                                     QString(),
                                     QString(),
                                     QStringLiteral("Başlık"),
                                     QStringLiteral("Konu"),
                                     QStringLiteral("Aciklama 1"),
                                     QStringLiteral("Aciklama 2"),
                                     QStringLiteral("Aciklama 3"),
                                     QStringLiteral("Aciklama 4"),
                                     QStringLiteral("Aciklama 5"),
                                     QStringLiteral("Ek Acıklama"),
                                     QStringLiteral("Yetkilisi"),
                                     QStringLiteral("Telefon"),
                                     QStringLiteral("Fax"),
                                     QStringLiteral("Email"),
                                     QStringLiteral("Ödeme Şekli"),
                                     QStringLiteral("Vade Tarihi"),
                                     QStringLiteral("Temin Tarihi"),
                                     QStringLiteral("Depo"),
                                     QStringLiteral("Sevk Tarihi"),
                                     QStringLiteral("Sevk Türü"),
                                     QStringLiteral("Sevk Adresi"),
                                     QStringLiteral("Onay Tarihi"),
                                     QStringLiteral("Onay"),
                                     QStringLiteral("Onay Veren"),
                                     QStringLiteral("Hatırlatma Tarihi"),
                                     QStringLiteral("Olumsuzluk Sebebi"),
                                     QStringLiteral("Alış Toplam Tutar"),
                                     QStringLiteral("Kar Tutarı"),
                                     QStringLiteral("Kar Orani"),
                                     QStringLiteral("Kilit"),
                                     QString(),
                                     QString(),
                                     QStringLiteral("Genel"),
                                     QString(),
                                     QStringLiteral("Ek Bilgi")};
    orders::windowcaptions::Captions c;
    c.windowFile = QStringLiteral("order.txt");
    c.titleWord = QStringLiteral("Order");
    c.turkish = turkish;
    // Finds a menu by its object name and gives the action that stands for it in the menu bar, or
    // null when the window has no such menu.
    const auto menu = [this](const char* name) {
        QMenu* m = findChild<QMenu*>(QLatin1String(name));
        return m ? m->menuAction() : nullptr;
    };
    // One number may serve two controls: 5 is given to this window's search menu and to the
    // frame's own search command, so both carry the same word.
    c.menuItems = {{0, Kaydet1},           {1, Yeni1},          {2, Sil1},      {3, ptal1},
                   {4, Degistir1},         {5, menu("Arama2")}, {5, Arama1},    {6, Diger1->menuAction()},
                   {8, menu("Islemler1")}, {9, Kapat1},         {10, m_search}, {24, menu("Detaylar1")}};
    orders::windowcaptions::apply(*this, m_session, c);
}

// Reads the second list and then names its columns. The captions follow the opening because they
// belong to the columns of the opened result. A column that the header table does not describe
// keeps its plain name.
bool Tfrm_ambalaj::showAllOrders()
{
    return runReportingErrors(messages(), [this] {
        // Two conditions must meet before the list is narrowed to the user's own orders: the
        // setting and what ownRecordsOnly() says. Either one alone leaves the whole list.
        orders().allOrders(m_settings.ownOnly && ownRecordsOnly()).openIn(*m_allOrders);
        // Fetches to the end, so that rowCount(), against which allOrdersRowChosen checks its row,
        // covers the complete list.
        m_allOrders->fetchAll();
        for (const QString& c : PackagingOrders::allOrdersColumns())
            if (const columns::TableColumn* column = PackagingOrders::headers().column(c))
                m_allOrdersModel->setCaption(c, column->caption);
        // Set after the loop, so these two short captions win over the longer ones from the table
        // description.
        m_allOrdersModel->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("K.NO"));
        m_allOrdersModel->setCaption(QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("P.B"));
    });
}

// Works only while the order is locked, because moving to another one would otherwise drop the
// entries being made. A row outside the list is refused as well.
bool Tfrm_ambalaj::allOrdersRowChosen(int row)
{
    if (!isRecordLocked() || row < 0 || row >= m_allOrders->rowCount()) return false;
    // The view shows the model directly, without a sorting layer between, so the row of the view
    // is also the row of the dataset.
    const qint64 key = m_allOrders->value(row, m_allOrders->fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    // Both tab sets go back to their first page before the order is shown; otherwise it would be
    // loaded behind the list the user has just clicked.
    for (const char* name : {"PageControl2", "PageControl1"})
        if (auto* tabs = findChild<QTabWidget*>(QLatin1String(name))) tabs->setCurrentIndex(0);
    return showFound(key);
}

// The lines follow the header just shown. The currency totals are reckoned again only if their
// page is in view; otherwise opening the page does it, which saves the query while the user moves
// through the list.
void Tfrm_ambalaj::recordShown()
{
    loadLines([this](qint64 key) { return orders().linesOf(key); });
    if (grd_toplamlar->isVisible()) showCurrencyTotals();
}

// The table is emptied before anything can fail or return, so a new order or a failed query leaves
// it blank instead of showing the totals of the order before. The figures are read by key from the
// stored order and do not include edits that are not saved yet.
void Tfrm_ambalaj::showCurrencyTotals()
{
    grd_toplamlar->setRowCount(0);
    if (m_record.key <= 0 || !hasRecord()) return;
    QList<invoicing::CurrencyTotals> totals;
    if (!runReportingErrors(messages(), [&] { totals = orders().currencyTotals(m_record.key); })) return;
    grd_toplamlar->setRowCount(static_cast<int>(totals.size()));
    for (int row = 0; row < totals.size(); ++row) {
        const invoicing::CurrencyTotals& t = totals.at(row);
        grd_toplamlar->setItem(row, 0, new QTableWidgetItem(t.PARABIRIMI));
        // In the order of the grid's columns 1 to 6. The currency takes column 0, hence the i + 1
        // below.
        const double amounts[] = {t.TDOVIZLITUTAR, t.TBURUT, t.TISKONTO, t.TNET, t.TKDV, t.TTUTAR};
        for (int i = 0; i < 6; ++i) {
            auto* item = new QTableWidgetItem(displayformat::formatNumber(amounts[i], QStringLiteral("#,##0.00")));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grd_toplamlar->setItem(row, i + 1, item);
        }
    }
}

// The line grid has tools of its own kind, so it is taken out here; the other lists go to the
// general handler.
void Tfrm_ambalaj::openTableToolsOf(const QString& list)
{
    if (list == QLatin1String("DBGrid1"))
        TabloOzellikleriniAcClick();
    else
        ProductionWindow::openTableToolsOf(list);
}

// A window can be shown more than once. The check below keeps the tools from being opened again
// over those already there, with a filter the user may have set.
void Tfrm_ambalaj::showEvent(QShowEvent* event)
{
    ProductionWindow::showEvent(event);
    // After the kept layout of the line grid is restored, its tools open: the filter, the groups,
    // the footer and several lines selectable.
    if (!shell::lineToolsOf(DBGrid1)) TabloOzellikleriniAcClick();
}

bool Tfrm_ambalaj::TabloOzellikleriniAcClick()
{
    const QStringList columns = PackagingOrders::lineGridColumns();
    // The footer works with column numbers, so the names are turned into positions and those the
    // grid lacks are left out.
    QList<int> summed;
    for (const QString& c : summedColumns())
        if (const int i = static_cast<int>(columns.indexOf(c)); i >= 0) summed << i;
    // The tools ask for values through this function and so get the numbers of m_lines, not the
    // formatted cell texts; a price format with fewer decimals does not change a sum. The column
    // list is captured by copy because the functions are kept after this method has returned.
    shell::openLineTools(
        *DBGrid1,
        [this, columns](int row, int column) -> QVariant {
            // An open order has one grid row more than it has lines. For that row, and for any
            // position out of range, the answer is an empty value.
            if (row < 0 || row >= m_lines.size() || column < 0 || column >= columns.size()) return {};
            return m_lines.at(row).values.value(columns.at(column));
        },
        summed, std::max(0, static_cast<int>(columns.indexOf(QStringLiteral("STOKKODU")))),
        [columns](int column) {
            // Gives the footer the same number pattern as the column's boxes have, and an empty
            // pattern for a column number past the end.
            return column < columns.size() ? displayformat::fieldPattern(columns.at(column), QMetaType::Double)
                                           : QString();
        });
    // Lines already on the screen were filled without the tools. The redraw passes through
    // beforeFill and apply, which brings the filter and sums to them.
    showLines();
    return true;
}

// Rewrites the grid from m_lines. It is called after each change to the lines, the lock or the
// settings, and writes in one direction only: nothing typed in a cell is read back here.
void Tfrm_ambalaj::showLines()
{
    EditGridTools* tools = shell::lineToolsOf(DBGrid1);
    // The tools are told before the rows change and again at the end, when they apply the filter
    // and sums to the new rows.
    if (tools) tools->beforeFill();
    // Writing a cell raises the same signal as typing in it. While this is set lineEdited returns
    // at once; without it each written cell would be taken as an edit and start another redraw.
    m_filling = true;
    const QStringList columns = PackagingOrders::lineGridColumns();
    const bool open = !isRecordLocked();
    // An open order ends in an empty row for typing the next line: three lines give four rows, and
    // three again once the order is locked.
    const int lineRows = static_cast<int>(m_lines.size()) + (open ? 1 : 0);
    // The sums are the footer's, under the grid, over the lines its filter shows.
    DBGrid1->setRowCount(lineRows);
    for (int row = 0; row < lineRows; ++row) {
        // The entry row is drawn from an empty record, so its cells come out blank without a case
        // of their own.
        const RecordValues line = row < m_lines.size() ? m_lines.at(row) : RecordValues{};
        for (int col = 0; col < columns.size(); ++col) {
            const QString& c = columns.at(col);
            // The line prices take the window's price format (parameter 3); the other
            // figures show as a box of their column does (a count "2", a weight "0,3333").
            const bool price = c == QLatin1String("TUTAR") || c == QLatin1String("BIRIMFIYATI");
            DBGrid1->put(row, col,
                         lineCellText(line.values.value(c), c, PackagingOrders::lines().column(c)->type,
                                      price ? m_settings.priceFormat : QString()),
                         open);
        }
    }
    // Counts the lines, not the grid rows, so the empty entry row is not in the number.
    lbl_satir->setText(QStringLiteral("Sipariş %1 Adettir").arg(m_lines.size()));
    // Cleared before the tools run, so the window takes typing again from this point.
    m_filling = false;
    if (tools) tools->apply();
}

// Starts from what the boxes show, so entries not saved yet take part in the sums, and writes the
// result back into the boxes. A locked order is left as it was stored: looking at it must not
// change its figures.
void Tfrm_ambalaj::showTotals()
{
    if (m_filling || isRecordLocked()) return;
    RecordValues header = shownValues();
    PackagingOrders::totals(header, m_lines);
    fill(header);
}

// Takes one typed cell into m_lines. Program writes, a locked order and a column out of range are
// ignored. A row equal to the number of lines is allowed, because that is the empty entry row.
void Tfrm_ambalaj::lineEdited(int row, int column)
{
    if (m_filling || isRecordLocked()) return;
    const QStringList columns = PackagingOrders::lineGridColumns();
    if (column < 0 || column >= columns.size() || row > m_lines.size()) return;
    // takeCell puts the text into the line and gives that line's index. For the entry row it first
    // makes a line through the callback, which takes the header as the boxes show it. With no
    // result nothing has been taken, and neither sums nor grid change.
    const std::optional<int> typed =
        takeCell(DBGrid1, PackagingOrders::lines(), row, column, columns.at(column),
                 [this] { return PackagingOrders::newLine(shownValues(), QDate::currentDate()); });
    if (!typed) return;
    // Only columns that bear on the price start a new calculation. The column just typed is passed
    // along, so the calculation can take it as given and derive others from it.
    if (PackagingOrders::pricesLine(columns.at(column)))
        PackagingOrders::computeLine(m_lines[*typed], columns.at(column));
    showTotals();
    showLines();
}

// Prepares the boxes and an empty line list for a new order and stores nothing; the order reaches
// the table through saveRecord. There are two ways in: a header copy waiting in m_pendingCopy, or
// the values of a fresh order.
RecordOutcome Tfrm_ambalaj::newRecord()
{
    if (m_pendingCopy) {
        // The header copy: its values in place of a new order's, without lines.
        fill(*m_pendingCopy);
        // Cleared as soon as it is used, so the next new order starts from fresh values and not
        // from the same copy again.
        m_pendingCopy.reset();
        m_lines.clear();
        showLines();
        return RecordOutcome::ok();
    }
    RecordValues header;
    // If the starting values cannot be read, the error is reported and the boxes and lines of the
    // order shown stay as they are.
    if (!runReportingErrors(messages(), [&] { header = orders().newOrder(); })) return RecordOutcome::nothing();
    fill(header);
    m_lines.clear();
    cmb_fiyatlandirma->setCurrentText(QStringLiteral("SATISFIYATI1"));
    showLines();
    // The account is asked for at once, after the boxes are filled, because takeAccount builds on
    // what they show. Closing the picker without a choice still leaves a valid new order, so the
    // answer is not looked at.
    FirmaAraClick();
    return RecordOutcome::ok();
}

// An order counts as new without a key, and also while its stored status is still kNewOrder. The
// checks run from cheap to costly: lines present, question answered, boxes readable, then the
// save.
RecordOutcome Tfrm_ambalaj::saveRecord(bool)
{
    const bool isNew =
        m_record.key <= 0 || m_record.text(QStringLiteral("SIPARISDURUMU")) == PackagingOrders::kNewOrder;
    if (m_lines.isEmpty()) return RecordOutcome::refused(PackagingOrders::kNoLines);
    // The question is put only for a new order, and not when the save was started by the change
    // command, where the user has already agreed to edit.
    if (isNew && !savingByChange() && !messages().question(kSaveQuestionPackaging)) return RecordOutcome::nothing();
    const std::optional<RecordValues> header = readForms();
    // When the boxes give no header the save ends without a message from here.
    if (!header) return RecordOutcome::nothing();
    return orders().save(*header, m_lines);
}

// Adds the conditions for taking back a locked order to those of the general window, which are
// asked first. Other commands are not restricted further.
bool Tfrm_ambalaj::mayRun(Command command)
{
    if (!ProductionWindow::mayRun(command)) return false;
    // The second press of "Değiştir" saves: only the first one takes the order back.
    if (command != Command::Change || !isRecordLocked() || !hasRecord()) return true;
    // A rule that forbids the change is told before the question is asked, so the user is not
    // asked to confirm something that would then be refused.
    if (const QString refusal = PackagingOrders::changeRefusal(m_record); !refusal.isEmpty()) {
        messages().warning(refusal);
        return false;
    }
    return messages().question(orders::ordertext::kChangeQuestion);
}

// Runs once the order is open for editing. The price column is set again from this order's type,
// because the box may still hold what was chosen for another order.
void Tfrm_ambalaj::afterChangeStarted()
{
    statusBar->showMessage(kChangeStatusPackaging);
    cmb_fiyatlandirma->setCurrentText(PackagingOrders::priceColumnFor(m_record.text(QStringLiteral("SIPARISTURU"))));
    showLines();
}

// The dialog and its effect are kept apart: only the key of the picked card goes on, and
// takeAccount does the rest.
bool Tfrm_ambalaj::FirmaAraClick()
{
    return pickAccountFor(QStringLiteral("Sipariş İçin Müşteri-Firma Seciniz"),
                          [this](const accounts::AccountPick& card) { return takeAccount(card.firmaKodu); });
}

// Reads the header from the boxes, so entries made before the account was chosen are kept. The
// result has three cases: none means that the account was not taken and nothing changes, an empty
// name leaves the price column alone, and a name selects it.
bool Tfrm_ambalaj::takeAccount(qint64 firmaKodu)
{
    RecordValues header = shownValues();
    std::optional<QString> priceColumn;
    if (!runReportingErrors(messages(), [&] { priceColumn = orders().takeAccount(header, firmaKodu); }) || !priceColumn)
        return false;
    fill(header);
    if (!priceColumn->isEmpty()) cmb_fiyatlandirma->setCurrentText(*priceColumn);
    return true;
}

bool Tfrm_ambalaj::MalzemeAdiAramaClick()
{
    // The row is read when a stock has been picked. On an existing line the pick fills that line,
    // on the empty entry row it makes a new one.
    return pickStockFor([this](qint64 key) { return takeStock(key, DBGrid1->currentRow()); });
}

// Puts a stock card into a line, at the price of the column chosen in the price box. A card that
// is not found changes nothing.
bool Tfrm_ambalaj::takeStock(qint64 stockKey, int row)
{
    std::optional<RecordValues> card;
    if (!runReportingErrors(messages(), [&] { card = orders().stockCard(stockKey); }) || !card) return false;
    // With three lines, row 3 (the entry row) and row -1 (no cell current) both lead to a new line
    // at index 3, while rows 0 to 2 are filled in place.
    if (row < 0 || row >= m_lines.size()) {
        m_lines << PackagingOrders::newLine(shownValues(), QDate::currentDate());
        row = static_cast<int>(m_lines.size()) - 1;
    }
    // A USD or EURO stock is priced at the order day's rate.
    std::optional<double> rate;
    // The day comes from the box, so a date typed but not yet saved already counts. An order
    // without a date takes today's rate.
    const QDate day = shownValues().values.value(QStringLiteral("SIPARISTARIHI")).toDate();
    if (!runReportingErrors(messages(), [&] {
            rate = shell::DayRate(m_session.db, m_session.db.defaultTransaction())
                       .lineRate(card->text(QStringLiteral("PARABIRIMI")), day.isValid() ? day : QDate::currentDate());
        }))
        return false;
    PackagingOrders::takeStock(m_lines[row], *card, cmb_fiyatlandirma->currentText(), rate);
    statusBar->showMessage(QStringLiteral("1.Satış Fiyatı: ") +
                           lineCellText(card->values.value(QStringLiteral("SATISFIYATI1")),
                                        QStringLiteral("SATISFIYATI1"), ColumnType::Number) +
                           QStringLiteral("   1.Alış Fiyatı: ") +
                           lineCellText(card->values.value(QStringLiteral("ALISFIYATI1")),
                                        QStringLiteral("ALISFIYATI1"), ColumnType::Number) +
                           QStringLiteral("   ") + card->text(QStringLiteral("STOKNO")) + QStringLiteral("   ") +
                           card->text(QStringLiteral("MALZEMEADI")));
    // Sums first and then the grid, as after a typed cell; both read the line that has just been
    // changed.
    showTotals();
    showLines();
    DBGrid1->setFocus();
    return true;
}

// A locked order and the empty entry row are passed over silently, while a missing right is told
// to the user. The line leaves m_lines only; the stored order keeps it until the order is saved.
bool Tfrm_ambalaj::SatirSilClick()
{
    const int row = DBGrid1->currentRow();
    if (isRecordLocked() || row < 0 || row >= m_lines.size()) return false;
    if (!rights().has(shell::Right::SILME)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        return false;
    }
    m_lines.removeAt(row);
    showTotals();
    showLines();
    return true;
}

// Works from the stored order, not from the boxes, which is why an order still being edited is
// turned away first. The invoice number and date must be stored too: the first one missing is
// named and its box gets the focus.
bool Tfrm_ambalaj::FaturalastirClick()
{
    if (!hasRecord() || m_record.key <= 0) return false;
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    // The stored order, as the conversion reads it.
    std::optional<RecordValues> stored;
    if (!runReportingErrors(messages(), [&] { stored = orders().order(m_record.key); }) || !stored) return false;
    for (const auto& [column, text] :
         {std::pair{"FATURANO", "Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz"},
          std::pair{"FATURATARIHI", "Fatura Tarihini Boş Gecemezsiniz.Fatura Tarihi Vermelisiniz"}}) {
        if (!stored->isBlank(QLatin1String(column))) continue;
        messages().warning(QString::fromUtf8(text));
        if (QWidget* w = editor(QLatin1String(column))) w->setFocus();
        return false;
    }
    if (!messages().question(kConvertQuestion)) return false;
    RecordOutcome out;
    // Whether the user may change orders is handed to the conversion, which decides with it; this
    // window does not refuse on that ground.
    if (!runReportingErrors(messages(),
                            [&] { out = orders().toInvoice(m_record.key, rights().has(shell::Right::DEGISTIRME)); }))
        return false;
    if (!out.done()) {
        // An outcome that is neither done nor explained ends quietly, without an empty message
        // box.
        if (!out.message.isEmpty()) messages().warning(out.message);
        return false;
    }
    // The conversion may have changed the stored order, so it is read again before the success
    // message and before the invoice window opens over it.
    openList(m_record.key);
    messages().information(out.message);
    invoicing::InvoiceWindowRequest request;
    // The key in the outcome is that of the new invoice, not of the order.
    request.invoice = out.key;
    return openWindow(request);
}

// Follows the same course as the invoice, except that missing entries are not looked for here: the
// conversion itself reports them and names the box.
bool Tfrm_ambalaj::IrsaliyelestirClick()
{
    if (!hasRecord() || m_record.key <= 0) return false;
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!messages().question(orders::ordertext::kNoteQuestion)) return false;
    RecordOutcome out;
    if (!runReportingErrors(
            messages(), [&] { out = orders().toDeliveryNote(m_record.key, rights().has(shell::Right::DEGISTIRME)); }))
        return false;
    if (!out.done()) {
        if (!out.message.isEmpty()) messages().warning(out.message);
        // The outcome may name no box, or one this window does not have; the focus then stays
        // where it is.
        if (QWidget* w = editor(out.field)) w->setFocus();
        return false;
    }
    openList(m_record.key);
    messages().information(out.message);
    orders::DeliveryNoteWindowRequest request;
    request.note = out.key;
    return openWindow(request);
}

// Proposes a number from the header as shown, with today as the note's date. Both go into the
// boxes only, so the user can still change them and they are stored with the order. A locked order
// is left alone.
bool Tfrm_ambalaj::IrsaliyeNoDoubleClick()
{
    if (isRecordLocked()) return false;
    RecordValues header = shownValues();
    header.set(QStringLiteral("IRSALIYEO"), PackagingOrders::deliveryNumber(header));
    header.set(QStringLiteral("IRSALIYETARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    fill(header);
    return true;
}

// The delivery-note box is handled before the others because it gets a proposed number and not a
// list of earlier values. A handled double-click ends here with true, so the box does not also
// select the word under the mouse, even if pickValue then refuses.
bool Tfrm_ambalaj::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == editor(QStringLiteral("IRSALIYEO"))) {
        IrsaliyeNoDoubleClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const QString& column : pickedColumns()) {
            QWidget* box = editor(column);
            auto* combo = qobject_cast<QComboBox*>(box);
            if (box && (watched == box || (combo && watched == combo->lineEdit()))) {
                pickValue(column);
                return true;
            }
        }
    return RecordWindow::eventFilter(watched, event);
}

// Prints the order as stored, found by its key; edits not yet saved are not on the paper. The
// report right is asked only for the layouts that want it.
bool Tfrm_ambalaj::printOrder(const QString& layoutFile, bool needsReportRight)
{
    if (!hasRecord() || m_record.key <= 0) return false;
    if (needsReportRight && !rights().has(shell::Right::RAPOR)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        return false;
    }
    // Copied out of the record, so the function that builds the print refers to this order by
    // value and not through m_record.
    const qint64 key = m_record.key;
    return shell::showPrint<PackagingPrint>(
        messages(), showPrint, [this, layoutFile, key]() -> std::unique_ptr<PackagingPrint> {
            Database& db = m_session.db;
            return packagingOrderForm(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                      m_session.ctx.programyolu, layoutFile, key);
        });
}

// The same reports are reached from two menus. From "Detaylar" both special rights are needed, and
// without them the click does nothing; the entry in "Diğer" goes straight on.
bool Tfrm_ambalaj::AmbalajRaporlariClick(bool fromDetails)
{
    if (fromDetails && !(rights().has(shell::Right::OZELYETKI1) && rights().has(shell::Right::OZELYETKI2)))
        return false;
    return openWindow(shell::PackagingReportRequest{});
}

// Looks for the picked order in the open list first, because staying there keeps the user's place
// among the other orders. Nothing happens while an order is being edited.
bool Tfrm_ambalaj::SiparisAramaClick()
{
    if (!isRecordLocked() || !pickOrder) return false;
    const std::optional<qint64> key = pickOrder(m_settings.searchColumn);
    if (!key) return false;
    // An order the list does not show (today's orders only) is shown alone.
    if (!m_settings.todayOnly && dataset().isOpen() && dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) {
        // Called directly, so the order is shown even when the row found was the current one
        // already.
        rowChanged();
        return true;
    }
    try {
        // Replaces the contents of the main list with the one order found. The captions have to be
        // set again after that, and openList brings the full list back later.
        orders().one(*key).openIn(dataset());
        HeaderForm::captionList(grid, PackagingOrders::headers());
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return true;
}

// Counts on from the number in the box, even one just typed, so an empty box gives nothing to
// start from.
bool Tfrm_ambalaj::SonrakiSiparisNoClick()
{
    auto* number = qobject_cast<QLineEdit*>(editor(QStringLiteral("SIPARISNO")));
    if (isRecordLocked() || !number || number->text().trimmed().isEmpty()) return false;
    QString next;
    if (!runReportingErrors(messages(), [&] { next = orders().nextNumberAfter(number->text().trimmed()); }))
        return false;
    // Cut to the width of the column, so that the proposal cannot be longer than what the table
    // takes.
    number->setText(next.left(PackagingOrders::headers().column(QStringLiteral("SIPARISNO"))->width));
    return true;
}

// The copy is made through the ordinary command for a new order: the values wait in m_pendingCopy
// and newRecord picks them up. The order must be locked first, since starting a new one would drop
// open edits.
bool Tfrm_ambalaj::UstBilgiKopyasiClick()
{
    if (!rights().has(shell::Right::YENIKAYIT)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        return false;
    }
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!hasRecord() || m_record.key <= 0) return false;
    std::optional<RecordValues> copy;
    if (!runReportingErrors(messages(), [&] { copy = orders().headerCopy(m_record.key, QDate::currentDate()); }) ||
        !copy)
        return false;
    m_pendingCopy = copy;
    if (!btn_yeniClick()) {
        // The new order was refused before the copy was used. Left in place, it would turn up in
        // the next new order, whatever that was meant to be.
        m_pendingCopy.reset();
        return false;
    }
    messages().information(PackagingOrders::kCopied);
    return true;
}

// Changes the status in the stored order and then reads the list again on the same key, so the
// window shows what is now stored. An outcome that is not done ends quietly.
bool Tfrm_ambalaj::EskiSiparisOlarakKaydetClick()
{
    if (!hasRecord() || m_record.key <= 0) return false;
    RecordOutcome out;
    if (!runReportingErrors(messages(), [&] { out = orders().markSaved(m_record.key); }) || !out.done()) return false;
    openList(m_record.key);
    return true;
}

// The locking concerns the stored orders as a whole, not just the one shown; its result is not
// used.
bool Tfrm_ambalaj::TumSiparisleriKilitleClick()
{
    if (!runReportingErrors(messages(), [&] { (void)orders().lockAll(); })) return false;
    messages().information(PackagingOrders::kAllLocked);
    // The list is read again only when nothing is being edited, since reopening it would throw
    // away the entries in the boxes.
    if (isRecordLocked()) openList(m_record.key);
    return true;
}

// Not available during editing, for the same reason. The transaction's writes are committed before
// the list is read again, and if that fails the old list stays on the screen.
bool Tfrm_ambalaj::ListeyiGuncelleClick()
{
    if (!isRecordLocked()) return false;
    if (!runReportingErrors(messages(), [&] { m_session.db.defaultTransaction().commitWrites(); })) return false;
    openList(m_record.key);
    return true;
}

bool Tfrm_ambalaj::TabloBilgileriniDisariyaVerClick()
{
    if (!rights().has(shell::Right::VERIVER)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.VeriVer)"));
        return false;
    }
    // The table is read once, before the dialog opens, and the dialog gets a function that returns
    // this copy. What is exported is therefore the state at the click.
    const GridExport rows = ExportTable::fromView(*DBGrid1);
    ExportDialog dialog([rows] { return rows; }, windowTitle(), messages(), this);
    dialog.exec();
    return true;
}

bool Tfrm_ambalaj::editPickList(const QString& file)
{
    // Only the window's own pick-list files, and only in the program folder.
    static const QStringList known{QStringLiteral("SIPARISTURU.txt"), QStringLiteral("TOZELKOD.txt"),
                                   QStringLiteral("TACIKLAMA.txt"), QStringLiteral("TSONUC.txt"),
                                   QStringLiteral("TBASLIK.txt")};
    // The comparison is exact, so a path or a name in other letter case is turned away. The result
    // tells whether the file could be handed over for opening.
    if (!known.contains(file) || !openFile) return false;
    return openFile(QDir(m_session.ctx.programyolu).filePath(file));
}

// Offers the values entered before in a column and puts the chosen one into its box. The warehouse
// and the approver ask for full rights, and this is checked before the list opens.
bool Tfrm_ambalaj::pickValue(const QString& column)
{
    if (!pickedColumns().contains(column) || !pickDistinct) return false;
    const bool fullRights = rights().has(shell::Right::TAMYETKI);
    const bool guarded = column == QLatin1String("DEPOKODU") || column == QLatin1String("ONAYVEREN");
    if (guarded && !fullRights) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        return false;
    }
    RecordValues header = shownValues();
    shell::DistinctValueRequest request;
    request.tablo = QStringLiteral("SIPARIS");
    request.alan = column;
    // The number already in the box goes along as the pattern to look for, so the list is not that
    // of all order numbers.
    if (column == QLatin1String("SIPARISNO")) request.benzer = header.text(column).trimmed();
    if (column == QLatin1String("SEVKADRESI")) {
        // Only the shipping addresses entered for the current account.
        request.filtrealan1 = QStringLiteral("CARIKOD");
        request.filtredeger1 = header.text(QStringLiteral("CARIKOD")).trimmed();
    }
    const std::optional<QString> value = pickDistinct(request);
    // On a locked order the list can still be opened to look at the values, but a choice is not
    // taken over.
    if (!value || isRecordLocked()) return false;
    header.set(column, *value);
    // Naming an approver moves two other boxes, each from one exact value only: "Beklemede"
    // becomes "Tedarikte" and "H" becomes "E". Any other result or approval mark stays as it is.
    if (column == QLatin1String("ONAYVEREN")) {
        // An approver named approves the order.
        if (header.text(QStringLiteral("SONUC")) == QLatin1String("Beklemede"))
            header.set(QStringLiteral("SONUC"), QStringLiteral("Tedarikte"));
        if (header.text(QStringLiteral("ONAY")) == QLatin1String("H"))
            header.set(QStringLiteral("ONAY"), QStringLiteral("E"));
    }
    fill(header);
    // Setting a box from the program does not raise editingFinished, the signal by which a typed
    // VAT rate starts the totals, so they are asked for here.
    if (column == QLatin1String("KDVORANI")) showTotals();
    return true;
}

}  // namespace nor::production
