#include "tfrm_nakliyeint.h"

#include "accountpicker.h"
#include "carnetbook.h"
#include "carnetpicker.h"
#include "cellcolourdelegate.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "intljobinvoicing.h"
#include "intljobprints.h"
#include "invoicepostingerror.h"
#include "jobbook.h"
#include "jobpicker.h"
#include "ledgerpostingerror.h"
#include "messages.h"
#include "placelists.h"
#include "requests/accountrequests.h"
#include "requests/transportrequests.h"
#include "tfrm_cekilistesi.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_farkliolan.h"
#include "tfrm_kurara.h"
#include "tfrm_nakliye.h"
#include "tfrm_nakliyeintcmr.h"
#include "tfrm_stokadi_arama.h"
#include "transportpickers.h"
#include "windowcommand.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kSaveQuestion = QStringLiteral("Bu Nakliye Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kSaveFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
const QString kFinishFirst = QStringLiteral("Öncelikle Yeni veya Kayit Düzenleme-Değiştirme işlemini Tamamlayınız ");
const QString kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

QStringList utf8(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}

/// The list's columns and their headings, in order.
const QList<std::pair<const char*, const char*>> kListHeads = {{"KAYITNO", "K.NO"},
                                                               {"POZISYONNO", "POZİSYON NO"},
                                                               {"PLAKASI", "Plaka"},
                                                               {"MUSTERICARIUNVAN", "MÜŞTERİ"},
                                                               {"GONDERENCARIUNVAN", "GÖNDERİCİ"},
                                                               {"ALICICARIUNVAN", "ALICI"},
                                                               {"SOFORCARIUNVAN", "TAŞIYICI"},
                                                               {"FKESILDIMI", "Fatura"},
                                                               {"YUKLEMETARIHI", "YUK.TARIHI"},
                                                               {"YUKLEMEULKE", "Y.ULKE"},
                                                               {"YUKLEMESEHIR", "Y.SEHIR"},
                                                               {"BOSALTMATARIHI", "BOŞ.TARIHI"},
                                                               {"BOSALTMAULKE", "B.ULKE"},
                                                               {"BOSALTMASEHIR", "B.SEHIR"},
                                                               {"MALINCINSI", "MALIN CINSI"},
                                                               {"NAKLIYEMMIKTARI", "MIKTARI"},
                                                               {"NAKLIYEMIKTARBIRIMI", "BRM"},
                                                               {"NAKLIYEBIRIMFIYATI", "B.FIYAT"},
                                                               {"MUSTERINAKLIYETUTARI", "TUTAR"},
                                                               {"PARABIRIMI", "P.B"},
                                                               {"SONUC", "SONUÇ"},
                                                               {"ACIKLAMA", "AÇIKLAMA"}};

/// Boxes whose leaving computes the amounts (parameter 26).
const QStringList kAmountBoxes = {QStringLiteral("NAKLIYEBIRIMFIYATI"), QStringLiteral("NAKLIYEMMIKTARI"),
                                  QStringLiteral("ALICIMIKTARI"), QStringLiteral("ALINANLTBIRIMFIYATI")};

QStringList vocabulary(const QString& column)
{
    if (column == QLatin1String("SONUC")) return utf8({"TAMAMLANDI", "BEKLEMEDE", "İPTAL", "ERTELENDİ", "DİĞER"});
    if (column == QLatin1String("NAKLIYEMIKTARBIRIMI")) return utf8({"TON", "KG", "ADET", "LT", "KİŞİ", "MTÜL", ""});
    if (column == QLatin1String("PARABIRIMI")) return utf8({"TL", "USD", "EURO"});
    if (column == QLatin1String("FKESILDIMI")) return utf8({"E", "H"});
    if (column == QLatin1String("POZISYONKONUMU")) return {IntlJobBook::kImport, IntlJobBook::kExport};
    return {};
}

bool isAmount(const QString& column)
{
    return column.contains(QLatin1String("TUTAR")) || column.contains(QLatin1String("FIYAT")) ||
           column == QLatin1String("NAVLUNUCRETI");
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_nakliyeint::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = IntlJobBook::kModule;
    d.windowKey = IntlJobBook::kModule;
    d.caption = QStringLiteral("Uluslararası Nakliye Modülü");
    d.parameters = IntlJobBook::parameterDefinitions();
    for (const int position : {1, 2, 3, 4, 5, 14, 15, 16, 17, 19, 23, 27}) d.emptyValues.insert(position, QString());
    d.emptyValues.insert(21, QStringLiteral("0"));
    d.emptyValues.insert(32, QStringLiteral("0"));
    d.gridLayoutFile = QStringLiteral("NAKLIYEINTTABLOAYAR.ini");
    d.texts.saveWhileLocked =
        QStringLiteral(" UYARI  BANKA KİLİTLİ .... Bankada Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
    return d;
}

Tfrm_nakliyeint::Tfrm_nakliyeint(shell::Session& session, Messages& messages, qint64 key, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_startKey(key),
      m_boxes(JobBook::records()),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(kWindowClass);
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    pnl_giris = panel;
    auto* entry = new QHBoxLayout(panel);
    entry->setContentsMargins(2, 2, 2, 2);

    // The position, its parties, places, goods and prices.
    auto* main = new QWidget(panel);
    auto* columns = new QHBoxLayout(main);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(form(main, {{"POZISYONNO", "Pozisyon No"},
                                   {"PLAKASI", "Plaka"},
                                   {"MUSTERICARIUNVAN", "Müşteri"},
                                   {"GONDERENCARIUNVAN", "Gönderen"},
                                   {"ALICICARIUNVAN", "Alıcı"},
                                   {"SOFORCARIUNVAN", "Taşıyıcı"},
                                   {"SONUC", "Sonuc"}}));
    auto* places = new QWidget(main);
    auto* placeColumn = new QVBoxLayout(places);
    placeColumn->setContentsMargins(0, 0, 0, 0);
    for (const auto& [title, prefix] :
         {std::pair{" Yükleme Bilgisi ", "YUKLEME"}, std::pair{" Boşaltma Bilgisi ", "BOSALTMA"}}) {
        auto* group = new QGroupBox(QString::fromUtf8(title), places);
        auto* inner = new QVBoxLayout(group);
        const QByteArray p(prefix);
        inner->addWidget(form(group, {{QByteArray(p + "TARIHI").constData(), "Tarihi"},
                                      {QByteArray(p + "ULKE").constData(), "Ülke"},
                                      {QByteArray(p + "SEHIR").constData(), "Şehir"}}));
        placeColumn->addWidget(group);
    }
    columns->addWidget(places);
    columns->addWidget(form(main, {{"MALINCINSI", "Malın Cinsi"},
                                   {"NAKLIYEMMIKTARI", "Tonajı"},
                                   {"NAKLIYEMIKTARBIRIMI", "Birim"},
                                   {"ALICIMIKTARI", "Miktar"},
                                   {"ALINANLTBIRIMFIYATI", "Hacim"}}));
    auto* prices = new QGroupBox(QStringLiteral(" Müşteri Fiyat Bilgisi "), main);
    auto* priceColumn = new QVBoxLayout(prices);
    priceColumn->addWidget(form(
        prices, {{"NAKLIYEBIRIMFIYATI", "Birim Fiyat"}, {"MUSTERINAKLIYETUTARI", "Tutar"}, {"PARABIRIMI", "P.B"}}));
    columns->addWidget(prices);
    entry->addWidget(main, 3);

    // The side pages.
    pc_yan = new QTabWidget(panel);
    pc_yan->setObjectName(QStringLiteral("pc_yan"));
    const auto side = [&](const QString& title, const QList<std::pair<const char*, const char*>>& fields) {
        QWidget* page = form(pc_yan, fields);
        pc_yan->addTab(page, title);
        return page;
    };
    QWidget* invoicePage = side(QStringLiteral("Fatura"), {{"KDVORANI", "Kdv Oranı"},
                                                           {"VADETARIHI", "Vade Tarihi"},
                                                           {"FATURATARIHI", "Fatura Tarihi"},
                                                           {"FATURANO", "Fatura No"},
                                                           {"STOKADI", "Fat.Acıklama"},
                                                           {"NAVLUNUCRETI", "Kur "},
                                                           {"ACIKLAMA", "Açıklama"},
                                                           {"FKESILDIMI", "Faturası Kesildi mi ?"}});
    chk_tl = new QCheckBox(QStringLiteral("Faturada Tutarı TL Olarak Yaz"), invoicePage);
    chk_tl->setObjectName(QStringLiteral("chk_tl"));
    static_cast<QFormLayout*>(invoicePage->layout())->addRow(chk_tl);
    lbl_yazi = new QLabel(invoicePage);
    lbl_yazi->setObjectName(QStringLiteral("lbl_yazi"));
    lbl_yazi->hide();
    side(QStringLiteral("Ek"), {{"VDAIRESI", "V.Dairesi"},
                                {"VNO", "V.No"},
                                {"ALICITUTAR", "Alıcı Tutarı"},
                                {"SOFORNAKLIYETUTARI", "Taşıyıcı Tutarı"},
                                {"MASRAFTUTARI", "Masraf Tutarı"}});
    side(QStringLiteral("Gemi"), {{"GEMIADI", "Gemi Adı"}, {"GEMISEFERNO", "Gemi Sefer No"}, {"SEFERNO", "Sefer No"}});
    side(QStringLiteral("Arac"), {{"ARACCINSI", "Arac Adı"}, {"MODEL", "Model"}, {"MARKASI", "Marka"}});
    side(QStringLiteral("Karne"), {{"IMPORTKARNENO", "Import K.No"},
                                   {"EXPORTKARNENO", "Export K.No"},
                                   {"EKKARNENO", "Ek Karne No"},
                                   {"POZISYONKONUMU", "Pozisyon Konumu"}});
    entry->addWidget(pc_yan, 2);

    // Titles and codes come from the pickers only.
    for (const char* c : {"MUSTERICARIUNVAN", "GONDERENCARIUNVAN", "ALICICARIUNVAN", "SOFORCARIUNVAN", "FKESILDIMI"})
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(c)))) e->setReadOnly(true);
    // The country and city lists, replaced by the program folder's files where they exist.
    const QString folder = session.ctx.programyolu;
    for (const char* c : {"YUKLEMEULKE", "BOSALTMAULKE"})
        if (auto* box = qobject_cast<QComboBox*>(m_boxes.box(QString::fromLatin1(c))))
            box->addItems(PlaceLists::countries(folder));
    for (const char* c : {"YUKLEMESEHIR", "BOSALTMASEHIR"})
        if (auto* box = qobject_cast<QComboBox*>(m_boxes.box(QString::fromLatin1(c))))
            box->addItems(PlaceLists::cities(folder));

    tab_listeler = new QTabBar(this);
    tab_listeler->setObjectName(QStringLiteral("tab_listeler"));
    for (const char* t : {"Kayıt Girişi", "Devam Eden İşler", "Tamamlanan İşler"})
        tab_listeler->addTab(QString::fromUtf8(t));
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(l->indexOf(grid), tab_listeler);
    connect(tab_listeler, &QTabBar::currentChanged, this, [this](int index) {
        if (!isRecordLocked()) {
            if (index != 0) {
                const QSignalBlocker block(tab_listeler);
                tab_listeler->setCurrentIndex(0);
                this->messages().warning(kFinishFirst);
            }
            return;
        }
        showList(index == 1   ? IntlJobBook::Filter::Waiting
                 : index == 2 ? IntlJobBook::Filter::Finished
                              : IntlJobBook::Filter::All);
    });
    // The calendar beside the entry panel stays usable while the panel is
    // locked, which is when its day filters the list.
    cal_tarih = new QCalendarWidget(this);
    cal_tarih->setObjectName(QStringLiteral("cal_tarih"));
    cal_tarih->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    cal_tarih->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal_tarih->setFixedWidth(230);
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        const int at = l->indexOf(panel);
        l->removeWidget(panel);
        h->addWidget(panel, 1);
        h->addWidget(cal_tarih, 0, Qt::AlignTop);
        l->insertWidget(at, row);
    }
    connect(cal_tarih, &QCalendarWidget::clicked, this, [this](const QDate& day) { showDay(day); });
    connect(cal_tarih, &QCalendarWidget::activated, this, [this](const QDate& day) { showDay(day); });
    grid->setItemDelegate(
        new shell::CellColourDelegate([this](int row, const QString& field) { return cellColour(row, field); }, grid));
    buildCommands();

    for (const QString& column : kAmountBoxes)
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(column)))
            connect(e, &QLineEdit::editingFinished, this, [this, column] {
                if (!m_boxes.filling() && !isRecordLocked()) recompute(column);
            });
    if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("KDVORANI"))))
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!m_boxes.filling() && !isRecordLocked()) recompute(QStringLiteral("KDVORANI"));
        });
    m_boxes.onDoubleClick(
        {QStringLiteral("SONUC"), QStringLiteral("NAKLIYEMIKTARBIRIMI"), QStringLiteral("PLAKASI"),
         QStringLiteral("GEMISEFERNO"), QStringLiteral("IMPORTKARNENO"), QStringLiteral("EXPORTKARNENO"),
         QStringLiteral("EKKARNENO"), QStringLiteral("YUKLEMEULKE"), QStringLiteral("YUKLEMESEHIR"),
         QStringLiteral("BOSALTMAULKE"), QStringLiteral("BOSALTMASEHIR"), QStringLiteral("MALINCINSI"),
         QStringLiteral("NAKLIYEBIRIMFIYATI"), QStringLiteral("STOKADI"), QStringLiteral("ACIKLAMA")},
        [this](const QString& column) {
            // The plate's earlier values are offered from the plate, the voyage and the carnet boxes.
            const bool plate = column == QLatin1String("GEMISEFERNO") || column.endsWith(QLatin1String("KARNENO"));
            pickEarlierValue(plate ? QStringLiteral("PLAKASI") : column);
        });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
}

Tfrm_nakliyeint::~Tfrm_nakliyeint() = default;

QWidget* Tfrm_nakliyeint::form(QWidget* parent, const QList<std::pair<const char*, const char*>>& fields)
{
    auto* body = new QWidget(parent);
    auto* f = new QFormLayout(body);
    f->setVerticalSpacing(3);
    const QList<std::pair<const char*, std::function<bool()>>> pickers = {
        {"PLAKASI", [this] { return pickVehicleClick(); }},
        {"MUSTERICARIUNVAN", [this] { return pickCustomerClick(); }},
        {"GONDERENCARIUNVAN", [this] { return pickSenderClick(); }},
        {"ALICICARIUNVAN", [this] { return pickReceiverClick(); }},
        {"SOFORCARIUNVAN", [this] { return pickCarrierClick(); }},
        {"MALINCINSI", [this] { return pickGoodsClick(); }},
        {"NAVLUNUCRETI", [this] { return pickRateClick(); }},
        {"IMPORTKARNENO", [this] { return pickImportCarnetClick(); }},
        {"EXPORTKARNENO", [this] { return pickExportCarnetClick(); }},
        {"EKKARNENO", [this] { return pickExtraCarnetClick(); }}};
    for (const auto& [name, caption] : fields) {
        const QString column = QString::fromLatin1(name);
        const bool editableList = column.endsWith(QLatin1String("ULKE")) || column.endsWith(QLatin1String("SEHIR"));
        QWidget* box =
            m_boxes.add(body, column, editableList ? QStringList{QString()} : vocabulary(column), isAmount(column));
        QWidget* field = box;
        for (const auto& [pickerColumn, action] : pickers) {
            if (column != QLatin1String(pickerColumn)) continue;
            auto* line = new QWidget(body);
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            box->setParent(line);
            h->addWidget(box, 1);
            auto* b = new QPushButton(QStringLiteral("..."), line);
            b->setObjectName(QStringLiteral("btn_ara_") + column.toLower());
            b->setAutoDefault(false);
            b->setMaximumWidth(32);
            h->addWidget(b);
            const std::function<bool()> run = action;
            connect(b, &QPushButton::clicked, this, [run] { run(); });
            if (column.endsWith(QLatin1String("KARNENO"))) {
                // ":::" puts the carnet shown on the position shown, in any lock state.
                auto* update = new QPushButton(QStringLiteral(":::"), line);
                update->setObjectName(QStringLiteral("lbl_guncelle_") + column.toLower());
                update->setAutoDefault(false);
                update->setMaximumWidth(32);
                h->addWidget(update);
                connect(update, &QPushButton::clicked, this, [this, column] { updateCarnetClick(column); });
            }
            field = line;
        }
        auto* label = new QLabel(QString::fromUtf8(caption), body);
        if (column == QLatin1String("NAKLIYEBIRIMFIYATI")) lbl_fiyat = label;
        f->addRow(label, field);
    }
    return body;
}

void Tfrm_nakliyeint::buildCommands()
{
    auto* bar = new shell::CommandBar(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit"), QStringLiteral("Yeni Kayit F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil"), QStringLiteral("Sil Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal F3")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir"), QStringLiteral("Değiştir F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_ara, "btn_ara", QStringLiteral("Nakliye Kaydı Ara"), QStringLiteral("Kayıt Bul Ctrl+F")),
            &QPushButton::clicked, this, [this] { findRecord(); });
    connect(button(btn_kopya, "btn_kopya", QStringLiteral("Kopyasını Oluştur")), &QPushButton::clicked, this,
            [this] { KopyasiniOlusturClick(); });
    connect(button(btn_yazdir, "btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("İrsaliye Yazdır Ctrl+P")),
            &QPushButton::clicked, this, [this] { printDocument(IntlJobPrints::kWaybill); });
    linkWindow(button(btn_carikart, "btn_carikart", QStringLiteral("Cari Kartlar"),
                      QStringLiteral("Cari Kartlar- Yeni Cari Kart Açma- Düzenleme")),
               accounts::AccountCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(accounts::AccountCardsRequest{}); });
    linkWindow(button(btn_ch, "btn_ch", QStringLiteral("C.H"), QStringLiteral("Carı Hareketler")),
               accounts::LedgerWindowRequest::kWindowClass);
    connect(btn_ch, &QPushButton::clicked, this, [this] { CariHareketClick(); });
    linkWindow(button(btn_isemri, "btn_isemri", QStringLiteral("İş Emri")), TransportWorkOrdersRequest::kWindowClass,
               [] { return shell::WindowRequest(TransportWorkOrdersRequest{}); });
    linkWindow(button(btn_karne, "btn_karne", QStringLiteral("Tir Karnesi")), CarnetRegisterRequest::kWindowClass,
               [] { return shell::WindowRequest(CarnetRegisterRequest{}); });
    linkWindow(button(btn_masraf, "btn_masraf", QStringLiteral("Masraf")), ExpenseListRequest::kWindowClass,
               [] { return shell::WindowRequest(ExpenseListRequest{}); });
    linkWindow(button(btn_cmr, "btn_cmr", QStringLiteral("CMR")), CmrNotesRequest::kWindowClass, [this] {
        // The notes of the position on the screen.
        const QString position = readControls().value_or(m_boxes.shown()).text(QStringLiteral("POZISYONNO"));
        return shell::WindowRequest(CmrNotesRequest{position.trimmed()});
    });
    // The packing list of the stored job on the screen.
    linkWindow(button(btn_ceki, "btn_ceki", QStringLiteral("Çeki"), QStringLiteral("Çeki Listesi")),
               Tfrm_cekilistesi::kWindowClass);
    connect(btn_ceki, &QPushButton::clicked, this, [this] { CekiClick(); });
    cmb_hizlimenu = addQuickMenuBox(bar);
    bar->addControl(cmb_hizlimenu);
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);

    Arama1->setText(QStringLiteral("Nakliye Kayıt Bul"));
    takeCommand(Arama1, [this] { findRecord(); });
    Islemler1 = new QMenu(QStringLiteral("İşlemler"), this);
    Islemler1->setObjectName(QStringLiteral("Islemler1"));
    linkWindow(Islemler1->addAction(QStringLiteral("Araçlar")), VehiclesRequest::kWindowClass,
               [] { return shell::WindowRequest(VehiclesRequest{}); });
    QAction* invoice = Islemler1->addAction(QStringLiteral("Faturalaştır"));
    invoice->setObjectName(QStringLiteral("Faturalastir1"));
    connect(invoice, &QAction::triggered, this, [this] { FaturalastirClick(); });
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Kopyasını Oluştur"), QKeySequence(),
                            [this] { KopyasiniOlusturClick(); });
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Ekran Parametrelerini Yükle"), QKeySequence(),
                            [this] { EkranParametreleriniYkle1Click(); });
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Raporlama"), QKeySequence(), [this] {
        RaporlamaClick();
    })->setObjectName(QStringLiteral("Raporlama1"));
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Dosya Yönetimi"), QKeySequence(Qt::CTRL | Qt::Key_D),
                            [this] { DosyaYonetimiClick(); })
        ->setObjectName(QStringLiteral("DosyaYonetimi1"));
    Islemler1->addAction(ExceleAktar1);
    Raporlar1 = new QMenu(QStringLiteral("Raporlar"), this);
    Raporlar1->setObjectName(QStringLiteral("Raporlar1"));
    linkWindow(Raporlar1->addAction(QStringLiteral("Nakliye Raporları")), TransportReportRequest::kWindowClass,
               [] { return shell::WindowRequest(TransportReportRequest{}); });
    auto* slips = Raporlar1->addMenu(QStringLiteral("FİŞLER"));
    const QStringList slipCaptions = {QStringLiteral("Taşıma İrsaliyesi"), QStringLiteral("Araç Yükleme Fişi"),
                                      QStringLiteral("Sevk ve Tesellum Fişi"),
                                      QStringLiteral("Nakliye Sevkiyat Raporu")};
    for (int i = 0; i < slipCaptions.size(); ++i) {
        const QString layout = IntlJobPrints::kDocumentLayouts.at(i);
        shell::addWindowCommand(this, slips, slipCaptions.at(i),
                                i == 0 ? QKeySequence(Qt::CTRL | Qt::Key_P) : QKeySequence(),
                                [this, layout] { printDocument(layout); });
    }
    Faturalar1 = new QMenu(QStringLiteral("Faturalar"), this);
    Faturalar1->setObjectName(QStringLiteral("Faturalar1"));
    const QStringList invoiceCaptions = {QStringLiteral("Fatura Bas"),        QStringLiteral("YurtDışı Doviz"),
                                         QStringLiteral("Yurtiçi Doviz"),     QStringLiteral("Yurtiçi TL"),
                                         QStringLiteral("Yurtiçi KDV Doviz"), QStringLiteral("Yurtiçi KDV TL")};
    for (int i = 0; i < invoiceCaptions.size(); ++i) {
        QAction* item = shell::addWindowCommand(this, Faturalar1, invoiceCaptions.at(i), QKeySequence(),
                                                [this, i] { printInvoice(i); });
        item->setVisible(i > 0);
    }
    auto* lists = new QMenu(QStringLiteral("Listeler"), this);
    const QList<std::pair<const char*, IntlJobBook::Filter>> filters = {
        {"Bu Müşteriye Ait Tüm Nakliyeler", IntlJobBook::Filter::Customer},
        {"Bu Gönderene Ait Tüm Nakliyeler", IntlJobBook::Filter::Sender},
        {"Bu Alıcıya Ait Tüm Nakliyeler", IntlJobBook::Filter::Receiver},
        {"Bu Taşıyıcıya Ait Tüm Nakliyeler", IntlJobBook::Filter::Carrier},
        {"Bu Araca Ait Tüm Nakliyeler", IntlJobBook::Filter::Plate}};
    for (const auto& [caption, filter] : filters) {
        const IntlJobBook::Filter f = filter;
        shell::addWindowCommand(this, lists, QString::fromUtf8(caption), QKeySequence(), [this, f] { showList(f); });
    }
    menuBar->insertMenu(Diger1->menuAction(), Islemler1);
    menuBar->insertMenu(Diger1->menuAction(), Raporlar1);
    menuBar->insertMenu(Diger1->menuAction(), Faturalar1);
    menuBar->insertMenu(Diger1->menuAction(), lists);
}

IntlJobBook Tfrm_nakliyeint::book() const
{
    QStringList values;
    for (int n = 1; n <= 33; ++n) values << parameter(n);
    return IntlJobBook(m_session.db, m_session.ctx, rights(), values);
}

void Tfrm_nakliyeint::loadData()
{
    m_companion = {};
    // Parameters 24 and 25 hide the price group's VAT rate and unit price.
    const bool hidePrice = parameter(25).trimmed() == QLatin1String("E");
    if (QWidget* price = m_boxes.box(QStringLiteral("NAKLIYEBIRIMFIYATI"))) price->setVisible(!hidePrice);
    if (lbl_fiyat) lbl_fiyat->setVisible(!hidePrice);
    bool ok = false;
    const int first = parameter(32).trimmed().toInt(&ok);
    pc_yan->setCurrentIndex(ok && first >= 0 && first < pc_yan->count() ? first : 0);
    openList(m_startKey);
    if (parameter(3).trimmed() != QLatin1String("H")) setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfrm_nakliyeint::openList(qint64 key, IntlJobBook::Filter filter, const QString& value, const QDate& day)
{
    try {
        book().list(filter, value, day).openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        if (auto* model = qobject_cast<DatasetModel*>(grid->model()))
            for (const auto& [column, caption] : kListHeads)
                model->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
        QHeaderView* header = grid->horizontalHeader();
        QSet<int> listed;
        int place = 0;
        for (const auto& [column, caption] : kListHeads) {
            const int logical = dataset().fieldIndex(QString::fromLatin1(column));
            if (logical < 0) continue;
            header->moveSection(header->visualIndex(logical), place++);
            listed.insert(logical);
        }
        // The list shows its own columns only, never raw column names; the
        // waiting and finished jobs' lists leave out the invoiced flag.
        if (filter == IntlJobBook::Filter::Waiting || filter == IntlJobBook::Filter::Finished)
            listed.remove(dataset().fieldIndex(QStringLiteral("FKESILDIMI")));
        for (int i = 0; i < header->count(); ++i) grid->setColumnHidden(i, !listed.contains(i));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

bool Tfrm_nakliyeint::showList(IntlJobBook::Filter filter)
{
    if (!isRecordLocked()) return false;
    QString value;
    const RecordValues& shown = m_boxes.shown();
    switch (filter) {
        case IntlJobBook::Filter::Customer:
            value = shown.text(QStringLiteral("MSUTERICARIKOD"));
            break;
        case IntlJobBook::Filter::Sender:
            value = shown.text(QStringLiteral("GONDERENCARIKODU"));
            break;
        case IntlJobBook::Filter::Receiver:
            value = shown.text(QStringLiteral("ALICICARIKODU"));
            break;
        case IntlJobBook::Filter::Carrier:
            value = shown.text(QStringLiteral("SOFORCARIKOD"));
            break;
        case IntlJobBook::Filter::Plate:
            value = shown.text(QStringLiteral("PLAKASI"));
            break;
        default:
            break;
    }
    openList(0, filter, value.trimmed());
    return true;
}

bool Tfrm_nakliyeint::showDay(const QDate& day)
{
    if (!isRecordLocked() || !day.isValid()) return false;
    openList(0, IntlJobBook::Filter::Day, {}, day);
    return true;
}

QColor Tfrm_nakliyeint::cellColour(int row, const QString& field)
{
    if (field != QLatin1String("FKESILDIMI") || !dataset().isOpen() || row < 0 || row >= dataset().rowCount())
        return {};
    const int column = dataset().fieldIndex(field);
    if (column < 0) return {};
    return dataset().value(row, column).toString().trimmed() == QLatin1String("E") ? QColor(Qt::green) : QColor();
}

void Tfrm_nakliyeint::rowChanged()
{
    if (!isRecordLocked()) return;
    RecordValues r = hasRecord() ? JobBook::records().fromDataset(dataset()) : RecordValues{};
    if (hasRecord()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_boxes.fill(r);
}

std::optional<RecordValues> Tfrm_nakliyeint::readControls()
{
    return m_boxes.read(messages());
}

bool Tfrm_nakliyeint::edit(const std::function<void(RecordValues&)>& change)
{
    std::optional<RecordValues> r = readControls();
    if (!r) return false;
    change(*r);
    m_boxes.fill(*r);
    return true;
}

bool Tfrm_nakliyeint::mayRun(Command command)
{
    switch (command) {
        case Command::New:
            return frame().require(Right::KAYIT) && frame().require(Right::YENIKAYIT);
        case Command::Save:
            return frame().require(Right::KAYIT);
        case Command::Change:
            return frame().require(Right::DEGISTIRME);
        case Command::Remove:
            return frame().require(Right::SILME);
    }
    return false;
}

RecordOutcome Tfrm_nakliyeint::newRecord()
{
    RecordValues r;
    if (!runReportingErrors(messages(), [&] {
            const IntlJobBook b = book();
            r = b.newRecord(b.nextKey());
        }))
        return RecordOutcome::nothing();
    m_companion = {};
    m_boxes.fill(r);
    tab_listeler->setCurrentIndex(0);
    if (customerOnNew)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isNewRecord()) pickCustomerClick();
                if (QWidget* plate = m_boxes.box(QStringLiteral("PLAKASI"))) plate->setFocus();
            },
            Qt::QueuedConnection);
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_nakliyeint::saveRecord(bool isNew)
{
    const std::optional<RecordValues> job = readControls();
    if (!job) return RecordOutcome::nothing();
    if (!savingByChange() && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().save(*job, isNew, m_companion); }))
        return RecordOutcome::nothing();
    if (outcome.done()) m_companion = {};
    return outcome;
}

RecordOutcome Tfrm_nakliyeint::removeRecord()
{
    return book().remove(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
}

bool Tfrm_nakliyeint::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

void Tfrm_nakliyeint::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_nakliyeint::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_nakliyeint::afterCancel()
{
    m_companion = {};
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_nakliyeint::notesTarget()
{
    if (!hasRecord()) return std::nullopt;
    const RecordValues& r = m_boxes.shown();
    return shell::NotesTarget{dataset().value(QStringLiteral("KAYITNO")).toLongLong(), QStringLiteral("nakliye"),
                              r.text(QStringLiteral("MSUTERICARIKOD")), r.text(QStringLiteral("MUSTERICARIUNVAN"))};
}

bool Tfrm_nakliyeint::recompute(const QString& column)
{
    if (isRecordLocked()) return false;
    const IntlJobBook b = book();
    if (column == QLatin1String("KDVORANI")) return edit([&](RecordValues& r) { b.computeVat(r); });
    if (!b.computesAmounts()) return false;
    return edit([&](RecordValues& r) {
        IntlJobBook::computeAmounts(r);
        b.computeVat(r);
    });
}

std::optional<PickedParty> Tfrm_nakliyeint::chooseAccount(const QString& caption)
{
    if (pickAccount) return pickAccount(caption);
    accounts::AccountPickRequest request;
    request.caption = caption;
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    if (!card) return std::nullopt;
    return PickedParty{card->carikod, card->firmaAdi, card->row};
}

bool Tfrm_nakliyeint::pickCustomerClick()
{
    if (isRecordLocked()) return false;
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("M Ü Ş T E R İ"));
    if (!p) return false;
    const bool isNew = isNewRecord();
    return edit([&](RecordValues& r) {
        const auto card = [&](const char* c) { return p->card.text(QString::fromLatin1(c)).trimmed(); };
        const auto set = [&](const char* c, const QString& v) { r.set(QString::fromLatin1(c), v); };
        set("MUSTERICARIUNVAN", p->title);
        set("MSUTERICARIKOD", p->code);
        set("MUSTERIADRESI", QStringList{card("ADRES"), card("ILCE"), card("IL")}.join(QLatin1Char(' ')));
        set("MUSTERIIL", card("IL"));
        set("MUSTERIILCE", card("ILCE"));
        set("MUSTERITEL", card("TEL1"));
        set("MUSTERICEP", card("CEP_TEL"));
        set("MUSTERIEMAIL", card("E_MAIL"));
        set("MUSTERIYETKILIADI", card("ILGILI"));
        set("VDAIRESI", card("V_DAIRESI"));
        set("VNO", card("V_NO"));
        if (isNew)
            r.set(
                QStringLiteral("VADETARIHI"),
                QDateTime(QDate::currentDate().addDays(p->card.integer(QStringLiteral("VADEGUNSAYISI"))), QTime(0, 0)));
    });
}

bool Tfrm_nakliyeint::pickSenderClick()
{
    if (isRecordLocked()) return false;
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("G Ö N D E R E N"));
    if (!p) return false;
    return edit([&](RecordValues& r) {
        const auto card = [&](const char* c) { return p->card.text(QString::fromLatin1(c)).trimmed(); };
        r.set(QStringLiteral("GONDERENCARIUNVAN"), p->title);
        r.set(QStringLiteral("GONDERENCARIKODU"), p->code);
        r.set(QStringLiteral("GONDERENADRES"),
              QStringList{card("ADRES"), card("ILCE"), card("IL")}.join(QLatin1Char(' ')));
        r.set(QStringLiteral("GONDERENIL"), card("IL"));
        r.set(QStringLiteral("GONDERENILCE"), card("ILCE"));
    });
}

bool Tfrm_nakliyeint::pickReceiverClick()
{
    if (isRecordLocked()) return false;
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("A L I C I"));
    if (!p) return false;
    return edit([&](RecordValues& r) {
        const auto card = [&](const char* c) { return p->card.text(QString::fromLatin1(c)).trimmed(); };
        r.set(QStringLiteral("ALICICARIUNVAN"), p->title);
        r.set(QStringLiteral("ALICICARIKODU"), p->code);
        r.set(QStringLiteral("ALICIADRESI"),
              QStringList{card("ADRES"), card("ILCE"), card("IL")}.join(QLatin1Char(' ')));
        r.set(QStringLiteral("ALICIILI"), card("IL"));
        r.set(QStringLiteral("ALICIILCESI"), card("ILCE"));
        r.set(QStringLiteral("ALICITEL"), card("TEL1"));
        r.set(QStringLiteral("ALICICEP"), card("CEP_TEL"));
        r.set(QStringLiteral("ALICIYETKILIADI"), card("ILGILI"));
    });
}

bool Tfrm_nakliyeint::pickCarrierClick()
{
    if (isRecordLocked()) return false;
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("T A Ş I Y I C I"));
    if (!p) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("SOFORCARIUNVAN"), p->title);
        r.set(QStringLiteral("SOFORCARIKOD"), p->code);
    });
}

bool Tfrm_nakliyeint::pickVehicleClick()
{
    if (isRecordLocked()) return false;
    const std::optional<shell::PickedRow> v = pickVehicle ? pickVehicle() : pickVehicleRow(m_session, messages(), this);
    if (!v) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("ARACNO"), static_cast<double>(v->integer(QStringLiteral("KAYITNO"))));
        for (const char* c : {"MARKASI", "PLAKASI", "ARACCINSI", "MODEL", "SOFORCARIUNVAN", "SOFORCARIKOD"})
            r.set(QString::fromLatin1(c), v->text(QString::fromLatin1(c)).trimmed());
    });
}

bool Tfrm_nakliyeint::pickGoodsClick()
{
    if (isRecordLocked()) return false;
    std::optional<shell::PickedRow> s;
    if (pickStock) {
        s = pickStock();
    } else {
        stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
        if (picker.pick()) s = shell::PickedRow(picker.t_stok());
    }
    if (!s) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("MALINKODU"), s->text(QStringLiteral("STOKNO")).trimmed());
        r.set(QStringLiteral("MALINCINSI"), s->text(QStringLiteral("MALZEMEADI")).trimmed());
        r.set(QStringLiteral("NAKLIYEBIRIMFIYATI"), 1.0);
    });
}

bool Tfrm_nakliyeint::pickRateClick()
{
    if (isRecordLocked()) return false;
    std::optional<double> rate;
    if (pickRate) {
        rate = pickRate();
    } else {
        ledger::RatePickRequest request;
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("FATURATARIHI")))) request.tarih = e->text();
        if (const auto pick = ledger::pickDocumentRate(m_session, messages(), this, request)) rate = pick->rate;
    }
    if (!rate) return false;
    return edit([&](RecordValues& r) { r.set(QStringLiteral("NAVLUNUCRETI"), *rate); });
}

bool Tfrm_nakliyeint::pickEarlierValue(const QString& column)
{
    // A value taken changes the job: only while it is open for entry.
    if (isRecordLocked()) return false;
    std::optional<QString> value;
    if (pickValue) {
        value = pickValue(column);
    } else {
        shell::DistinctValueRequest request;
        request.tablo = QStringLiteral("NAKLIYE");
        request.alan = column;
        if (column == QLatin1String("NAKLIYEBIRIMFIYATI")) {
            request.filtrealan1 = QStringLiteral("MSUTERICARIKOD");
            request.filtredeger1 = readControls().value_or(m_boxes.shown()).text(QStringLiteral("MSUTERICARIKOD"));
        }
        value = shell::pickDistinctValue(m_session, messages(), this, request);
    }
    if (!value) return false;
    return edit([&](RecordValues& r) {
        const columns::TableColumn* c = JobBook::records().column(column);
        if (c && c->type == columns::ColumnType::Number)
            r.set(column, RecordValues{0, {{column, *value}}}.number(column));
        else
            r.set(column, *value);
    });
}

std::optional<QString> Tfrm_nakliyeint::chooseCarnet()
{
    if (pickCarnet) return pickCarnet();
    return transport::pickCarnet(m_session, messages(), this);
}

bool Tfrm_nakliyeint::pickImportCarnetClick()
{
    if (isRecordLocked()) return false;
    const std::optional<QString> number = chooseCarnet();
    if (!number) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("IMPORTKARNENO"), *number);
        r.set(QStringLiteral("POZISYONKONUMU"), IntlJobBook::kImport);
    });
}

bool Tfrm_nakliyeint::pickExportCarnetClick()
{
    if (isRecordLocked()) return false;
    const std::optional<QString> number = chooseCarnet();
    // A cancelled picker leaves the job and the import position it may make as they were.
    if (!number) return false;
    const std::optional<RecordValues> current = readControls();
    if (!current) return false;
    if (current->text(QStringLiteral("EXPORTKARNENO")).trimmed().isEmpty())
        m_companion = {true, current->text(QStringLiteral("PLAKASI")).trimmed(),
                       current->text(QStringLiteral("POZISYONNO")).trimmed()};
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("EXPORTKARNENO"), *number);
        r.set(QStringLiteral("POZISYONKONUMU"), IntlJobBook::kExport);
    });
}

bool Tfrm_nakliyeint::pickExtraCarnetClick()
{
    if (isRecordLocked()) return false;
    const std::optional<QString> number = chooseCarnet();
    if (!number) return false;
    if (!edit([&](RecordValues& r) { r.set(QStringLiteral("EKKARNENO"), *number); })) return false;
    return updateCarnetClick(QStringLiteral("EKKARNENO"));
}

bool Tfrm_nakliyeint::updateCarnetClick(const QString& column)
{
    const RecordValues r = readControls().value_or(m_boxes.shown());
    const QString number = r.text(column).trimmed();
    if (number.isEmpty()) return false;
    std::optional<QString> place;
    if (column == QLatin1String("IMPORTKARNENO")) place = IntlJobBook::kImport;
    if (column == QLatin1String("EXPORTKARNENO")) place = IntlJobBook::kExport;
    qint64 changed = 0;
    if (!runReportingErrors(messages(), [&] {
            changed = CarnetBook(m_session.db, m_session.ctx)
                          .assign(number, r.text(QStringLiteral("PLAKASI")).trimmed(),
                                  r.text(QStringLiteral("POZISYONNO")).trimmed(), place);
        }))
        return false;
    return changed > 0;
}

bool Tfrm_nakliyeint::findRecord()
{
    if (!isRecordLocked()) return false;
    const auto row = transport::pickJob(m_session, messages(), this, parameter(5));
    if (!row) return false;
    const qint64 key = row->integer(QStringLiteral("KAYITNO"));
    if (!dataset().isOpen()) openList();
    if (dataset().locate(QStringLiteral("KAYITNO"), QVariant(key))) return true;
    openList(key);
    return dataset().value(QStringLiteral("KAYITNO")).toLongLong() == key;
}

bool Tfrm_nakliyeint::KopyasiniOlusturClick()
{
    if (!isRecordLocked()) {
        messages().warning(kSaveFirst);
        return false;
    }
    if (!hasRecord() || !frame().require(Right::YENIKAYIT)) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(),
                            [&] { outcome = book().copy(dataset().value(QStringLiteral("KAYITNO")).toLongLong()); }))
        return false;
    if (!outcome.done()) return report(outcome);
    openList(outcome.key);
    messages().information(outcome.message);
    return true;
}

bool Tfrm_nakliyeint::FaturalastirClick()
{
    // The invoice is made of the job as it is saved.
    if (!isRecordLocked() || !hasRecord()) return false;
    const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    const IntlJobBook b = book();
    IntlJobInvoicing invoicing(m_session.db, m_session.ctx, b);
    bool again = false;
    if (!runReportingErrors(messages(), [&] { again = invoicing.invoiced(key); })) return false;
    if (again) messages().warning(IntlJobInvoicing::kAgain);
    if (!messages().question(IntlJobInvoicing::kQuestion)) return false;
    qint64 invoice = 0;
    try {
        if (!runReportingErrors(messages(), [&] { invoice = invoicing.invoice(key); })) return false;
    } catch (const invoicing::InvoicePostingError& e) {
        messages().warning(e.message());
        return false;
    } catch (const accounts::LedgerPostingError& e) {
        messages().warning(e.message());
        return false;
    }
    if (invoice == 0) return false;
    openList(key);
    messages().information(IntlJobInvoicing::kDone);
    return true;
}

bool Tfrm_nakliyeint::printInvoice(int item)
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord() || item < 0 || item > 5) return false;
    const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    const QString layout = IntlJobPrints::kInvoiceLayouts.at(item == 0 ? 0 : item - 1);
    const bool inTl = chk_tl->isChecked();
    lbl_yazi->clear();
    const bool shown = shell::showPrint<IntlJobPrint>(
        messages(), [this](IntlJobPrint& print) { outputs().preview(print); },
        [&] {
            auto print = IntlJobPrints(m_session.db, m_session.ctx).invoice(key, layout, item == 1, inTl, book());
            lbl_yazi->setText(print->words);
            return print;
        });
    openList(key);
    if (item > 0 && dataset().value(QStringLiteral("KAYITNO")).toLongLong() == key) chk_tl->setChecked(false);
    return shown;
}

bool Tfrm_nakliyeint::printDocument(const QString& layout)
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    return shell::showPrint<IntlJobPrint>(
        messages(), [this](IntlJobPrint& print) { outputs().preview(print); },
        [&] { return IntlJobPrints(m_session.db, m_session.ctx).document(key, layout); });
}

bool Tfrm_nakliyeint::RaporlamaClick()
{
    if (!frame().require(Right::RAPOR)) return false;
    return outputs().raporlama();
}

bool Tfrm_nakliyeint::DosyaYonetimiClick()
{
    if (!hasRecord()) return false;
    const RecordValues& r = m_boxes.shown();
    shell::AttachmentTarget target;
    target.evrakkayitno = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    target.evrakturu = QStringLiteral("nakliye");
    target.carikod = r.text(QStringLiteral("MSUTERICARIKOD")).trimmed();
    target.cariunvan = r.text(QStringLiteral("MUSTERICARIUNVAN")).trimmed();
    target.aciklama = r.text(QStringLiteral("ISNO")).trimmed() + QLatin1Char('-') +
                      r.text(QStringLiteral("PLAKASI")).trimmed() + QStringLiteral(" Tarihli nakliye");
    return shell::Tfrm_dosyayonetimi::openForRecord(m_session, messages(), rights(), target, this, opener());
}

bool Tfrm_nakliyeint::CariHareketClick()
{
    if (!hasRecord() || !rights().has(Right::OZELYETKI1)) return false;
    const RecordValues& r = m_boxes.shown();
    const QString code = r.text(QStringLiteral("MSUTERICARIKOD")).trimmed();
    if (code.isEmpty()) {
        messages().warning(kNoAccount);
        return false;
    }
    return openWindow(accounts::LedgerWindowRequest{code, r.text(QStringLiteral("MUSTERICARIUNVAN")), {}, false});
}

bool Tfrm_nakliyeint::CekiClick()
{
    if (!hasRecord()) return false;
    const QString position = readControls().value_or(m_boxes.shown()).text(QStringLiteral("POZISYONNO"));
    return openWindow(PackingListRequest{position.trimmed(), dataset().value(QStringLiteral("KAYITNO")).toLongLong()});
}

}  // namespace nor::transport
