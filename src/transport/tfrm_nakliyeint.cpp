/*
 * Enters, lists, invoices and prints international transport jobs on top of JobWindow. A job
 * travels from the dataset through rowChanged into m_boxes, is changed there by the pickers and
 * computations through edit, and goes back through readControls and saveRecord into IntlJobBook.
 * The record lock divides the work: lists, search and invoicing need it closed, while pickers and
 * computations need it open. Two pieces of state outlive single calls: m_companion, the companion
 * data an export carnet leaves for the save, and m_rateChosen, which keeps a rate the user chose
 * from being replaced by the day's rate.
 */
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

namespace {

const QString kSaveQuestionIntlJob = QStringLiteral("Bu Nakliye Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kSaveFirstIntlJob = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");

// Decodes the literals as UTF-8, which keeps letters such as İ and Ş whole; read as Latin-1, each
// would turn into two characters.
QStringList utf8IntlJob(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}

/// The list's columns and their headings, in order.
const QList<std::pair<const char*, const char*>> kListHeadsIntlJob = {{"KAYITNO", "K.NO"},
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

// Gives the fixed choices of a column, or an empty list where there are none. The blank entry
// among the units lets a job have no unit. currencyChanged also uses the PARABIRIMI list as its
// test of what counts as a currency.
QStringList vocabularyIntlJob(const QString& column)
{
    if (column == QLatin1String("SONUC"))
        return utf8IntlJob({"TAMAMLANDI", "BEKLEMEDE", "İPTAL", "ERTELENDİ", "DİĞER"});
    if (column == QLatin1String("NAKLIYEMIKTARBIRIMI"))
        return utf8IntlJob({"TON", "KG", "ADET", "LT", "KİŞİ", "MTÜL", ""});
    if (column == QLatin1String("PARABIRIMI")) return utf8IntlJob({"TL", "USD", "EURO"});
    if (column == QLatin1String("FKESILDIMI")) return utf8IntlJob({"E", "H"});
    if (column == QLatin1String("POZISYONKONUMU")) return {IntlJobBook::kImport, IntlJobBook::kExport};
    return {};
}

// Decides by parts of the column name: MUSTERINAKLIYETUTARI matches "TUTAR" and NAKLIYEBIRIMFIYATI
// matches "FIYAT", while NAKLIYEMMIKTARI matches neither. ALINANLTBIRIMFIYATI counts as an amount
// too, although its caption speaks of a volume. A new column whose name contains either part
// becomes an amount box without further change.
bool isAmountIntlJob(const QString& column)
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
    // loadData reads parameter 32 as the index of the side page to open, so "0" stands for the
    // first page.
    d.emptyValues.insert(32, QStringLiteral("0"));
    d.gridLayoutFile = QStringLiteral("NAKLIYEINTTABLOAYAR.ini");
    d.texts.saveWhileLocked =
        QStringLiteral(" UYARI  BANKA KİLİTLİ .... Bankada Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
    d.shared = {shell::shared::navigator(JobWindow::kNavigatorBar),
                shell::shared::reporting().withKey({}).inMenu(QStringLiteral("İşlemler"))};
    return d;
}

// The records are those of JobBook, the same description the domestic jobs use. The customer code
// column is spelled MSUTERICARIKOD, and the filters, the earlier prices and the file target rely
// on the same spelling.
Tfrm_nakliyeint::Tfrm_nakliyeint(shell::Session& session, Messages& messages, qint64 key, QWidget* parent)
    : JobWindow(session, messages, windowDefinition(), JobBook::records(),
                {QStringLiteral("MSUTERICARIKOD"), QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("nakliye")}, key,
                parent)
{
    setObjectName(kWindowClass);
    // A second name for the base window's entry panel, not a second widget.
    pnl_giris = panel;
    auto* entry = new QHBoxLayout(panel);
    entry->setContentsMargins(2, 2, 2, 2);

    // The position and its parties beside the goods above; the loading and
    // unloading places and the prices below, so that the titles of the
    // parties and the goods have room within a 1280-pixel screen.
    auto* main = new QWidget(panel);
    auto* rows = new QVBoxLayout(main);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* upper = new QHBoxLayout;
    upper->addWidget(form(main, {{"POZISYONNO", "Pozisyon No"},
                                 {"PLAKASI", "Plaka"},
                                 {"MUSTERICARIUNVAN", "Müşteri"},
                                 {"GONDERENCARIUNVAN", "Gönderen"},
                                 {"ALICICARIUNVAN", "Alıcı"},
                                 {"SOFORCARIUNVAN", "Taşıyıcı"},
                                 {"SONUC", "Sonuc"}}),
                     3);
    upper->addWidget(form(main, {{"MALINCINSI", "Malın Cinsi"},
                                 {"NAKLIYEMMIKTARI", "Tonajı"},
                                 {"NAKLIYEMIKTARBIRIMI", "Birim"},
                                 {"ALICIMIKTARI", "Miktar"},
                                 {"ALINANLTBIRIMFIYATI", "Hacim"}}),
                     2);
    rows->addLayout(upper);
    auto* lower = new QHBoxLayout;
    for (const auto& [title, prefix] :
         {std::pair{" Yükleme Bilgisi ", "YUKLEME"}, std::pair{" Boşaltma Bilgisi ", "BOSALTMA"}}) {
        auto* group = new QGroupBox(QString::fromUtf8(title), main);
        auto* inner = new QVBoxLayout(group);
        const QByteArray p(prefix);
        // The joined names, such as YUKLEME and TARIHI giving YUKLEMETARIHI, are temporaries that
        // last until this statement ends. That is long enough because form turns each name into a
        // QString before it returns; keeping the pointers any longer would leave them dangling.
        inner->addWidget(form(group, {{QByteArray(p + "TARIHI").constData(), "Tarihi"},
                                      {QByteArray(p + "ULKE").constData(), "Ülke"},
                                      {QByteArray(p + "SEHIR").constData(), "Şehir"}}));
        lower->addWidget(group, 1);
    }
    auto* prices = new QGroupBox(QStringLiteral(" Müşteri Fiyat Bilgisi "), main);
    auto* priceColumn = new QVBoxLayout(prices);
    priceColumn->addWidget(form(
        prices, {{"NAKLIYEBIRIMFIYATI", "Birim Fiyat"}, {"MUSTERINAKLIYETUTARI", "Tutar"}, {"PARABIRIMI", "P.B"}}));
    lower->addWidget(prices, 1);
    rows->addLayout(lower);
    entry->addWidget(main, 5);

    // The side pages.
    pc_yan = new QTabWidget(panel);
    pc_yan->setObjectName(QStringLiteral("pc_yan"));
    // Adds one side page and returns it for further controls. The order of the calls fixes the
    // page numbers that parameter 32 refers to: 0 Fatura, 1 Ek, 2 Gemi, 3 Arac, 4 Karne.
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
    // The cast holds because form gives its body a QFormLayout; if form changes its layout, this
    // line has to change with it.
    static_cast<QFormLayout*>(invoicePage->layout())->addRow(chk_tl);
    lbl_yazi = new QLabel(invoicePage);
    lbl_yazi->setObjectName(QStringLiteral("lbl_yazi"));
    // The label stays out of sight and keeps the wording that printInvoice takes from the latest
    // invoice print.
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

    // Page 1 lists the waiting jobs, page 2 the finished ones and any other page all jobs. The
    // call goes through showList, which refuses while a record is open for entry.
    tab_listeler = addListPages(
        {QStringLiteral("Kayıt Girişi"), QStringLiteral("Devam Eden İşler"), QStringLiteral("Tamamlanan İşler")},
        [this](int page) {
            showList(page == 1   ? IntlJobBook::Filter::Waiting
                     : page == 2 ? IntlJobBook::Filter::Finished
                                 : IntlJobBook::Filter::All);
        });
    // The calendar beside the entry panel stays usable while the panel is
    // locked, which is when its day filters the list.
    cal_tarih = new QCalendarWidget(this);
    cal_tarih->setObjectName(QStringLiteral("cal_tarih"));
    cal_tarih->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    cal_tarih->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // As wide as its weekday headings need, which a fixed width cut to "C…".
    cal_tarih->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // The panel's position is read before it is taken out of the layout, so the row holding
        // panel and calendar goes back to the same place.
        const int at = l->indexOf(panel);
        l->removeWidget(panel);
        h->addWidget(panel, 1);
        h->addWidget(cal_tarih, 0, Qt::AlignTop);
        l->insertWidget(at, row);
    }
    connect(cal_tarih, &QCalendarWidget::clicked, this, [this](const QDate& day) { showDay(day); });
    // clicked answers the mouse; activated adds the Return key, so a day can be chosen from the
    // keyboard as well.
    connect(cal_tarih, &QCalendarWidget::activated, this, [this](const QDate& day) { showDay(day); });
    // A view does not take ownership of its delegate, so the grid is also passed as the parent
    // that deletes it.
    grid->setItemDelegate(
        new shell::CellColourDelegate([this](int row, const QString& field) { return cellColour(row, field); }, grid));
    buildCommands();

    // Leaving one of these boxes recomputes the amounts, provided the user is editing: nothing is
    // computed while boxes are being filled or the record is locked.
    for (const QString& column : kAmountBoxes)
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(column)))
            connect(e, &QLineEdit::editingFinished, this, [this, column] {
                if (!m_boxes.filling() && !isRecordLocked()) recompute(column);
            });
    // The VAT rate is wired apart from the amount boxes because recompute treats it apart: its VAT
    // is computed even when the amounts are not.
    if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("KDVORANI"))))
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!m_boxes.filling() && !isRecordLocked()) recompute(QStringLiteral("KDVORANI"));
        });
    // currentTextChanged also fires when a record is put into the boxes. The test of filling()
    // keeps that from passing for the user's choice and replacing the record's own rate.
    if (auto* c = qobject_cast<QComboBox*>(m_boxes.box(QStringLiteral("PARABIRIMI"))))
        connect(c, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            if (!m_boxes.filling() && !isRecordLocked()) currencyChanged(text);
        });
    // Typing a rate marks it as chosen, and from then on currencyChanged leaves it alone until
    // another row or a new record is shown.
    if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("NAVLUNUCRETI"))))
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_boxes.filling()) m_rateChosen = true;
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
}

Tfrm_nakliyeint::~Tfrm_nakliyeint() = default;

// Builds a captioned form of boxes on a new body owned by the parent and registers each box in
// m_boxes under its column name. Columns with a picker get a row holding box and button instead of
// the bare box. Callers reach the boxes later through m_boxes.box, so a column should be placed
// once.
QWidget* Tfrm_nakliyeint::form(QWidget* parent, const QList<std::pair<const char*, const char*>>& fields)
{
    auto* body = new QWidget(parent);
    auto* f = new QFormLayout(body);
    f->setVerticalSpacing(3);
    // Each action returns whether something was taken; the buttons drop that result, which matters
    // to direct callers of the click methods.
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
        // Country and city boxes start with a single blank entry, and the constructor appends the
        // place names after it. The blank therefore stays first, and the box can be left empty.
        const bool editableList = column.endsWith(QLatin1String("ULKE")) || column.endsWith(QLatin1String("SEHIR"));
        QWidget* box = m_boxes.add(body, column, editableList ? QStringList{QString()} : vocabularyIntlJob(column),
                                   isAmountIntlJob(column));
        QWidget* field = box;
        for (const auto& [pickerColumn, action] : pickers) {
            if (column != QLatin1String(pickerColumn)) continue;
            QWidget* line = pickerRow(body);
            // The table of pickers is local to this call, so the button's lambda takes its own
            // copy of the function rather than a reference into the table.
            const std::function<bool()> run = action;
            QPushButton* b = attachPicker(line, box, QStringLiteral("btn_ara_") + column.toLower(), [run] { run(); });
            if (column == QLatin1String("PLAKASI")) b->setToolTip(QStringLiteral("ARAC BUL"));
            if (column == QLatin1String("SOFORCARIUNVAN")) b->setToolTip(QStringLiteral("Taşıyıcı Arama"));
            if (column.endsWith(QLatin1String("KARNENO"))) {
                // ":::" puts the carnet shown on the position shown, in any lock state.
                auto* update = new QPushButton(QStringLiteral(":::"), line);
                update->setObjectName(QStringLiteral("lbl_guncelle_") + column.toLower());
                update->setAutoDefault(false);
                update->setMaximumWidth(32);
                line->layout()->addWidget(update);
                connect(update, &QPushButton::clicked, this, [this, column] { updateCarnetClick(column); });
            }
            // The form row receives the whole line with its buttons; without this the bare box
            // would be added and the picker row left outside the form.
            field = line;
        }
        auto* label = new QLabel(QString::fromUtf8(caption), body);
        // The price caption is remembered so that loadData can hide it together with its box.
        if (column == QLatin1String("NAKLIYEBIRIMFIYATI")) lbl_fiyat = label;
        f->addRow(label, field);
    }
    return body;
}

void Tfrm_nakliyeint::buildCommands()
{
    shell::CommandBar* bar =
        startCommandBar({QStringLiteral("Yeni Kayit"), QStringLiteral("Yeni Kayit F2"), QStringLiteral("Kayit Sil"),
                         QStringLiteral("Sil Ctrl+Del"), QStringLiteral("İptal F3"), QStringLiteral("Değiştir F4"),
                         QStringLiteral("Nakliye Kaydı Ara"), QStringLiteral("Kayıt Bul Ctrl+F")},
                        [this] { findRecord(); });
    connect(btn_kopya = bar->add("btn_kopya", QStringLiteral("Kopyasını Oluştur")), &QPushButton::clicked, this,
            [this] { KopyasiniOlusturClick(); });
    connect(btn_yazdir = bar->add("btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("İrsaliye Yazdır Ctrl+P")),
            &QPushButton::clicked, this, [this] { printDocument(IntlJobPrints::kWaybill); });
    btn_carikart = addAccountCardsButton(bar);
    btn_ch = addLedgerButton(bar, "btn_ch", QStringLiteral("Carı Hareketler"), [this] { CariHareketClick(); });
    linkWindow(btn_isemri = bar->add("btn_isemri", QStringLiteral("İş Emri")), TransportWorkOrdersRequest::kWindowClass,
               [] { return shell::WindowRequest(TransportWorkOrdersRequest{}); });
    linkWindow(btn_karne = bar->add("btn_karne", QStringLiteral("Tir Karnesi")), CarnetRegisterRequest::kWindowClass,
               [] { return shell::WindowRequest(CarnetRegisterRequest{}); });
    linkWindow(btn_masraf = bar->add("btn_masraf", QStringLiteral("Masraf")), ExpenseListRequest::kWindowClass,
               [] { return shell::WindowRequest(ExpenseListRequest{}); });
    // The position number is read from the boxes when the button is used, so a number typed but
    // not yet saved counts. When the boxes cannot be read, the values last filled in stand in for
    // them.
    linkWindow(btn_cmr = bar->add("btn_cmr", QStringLiteral("CMR")), CmrNotesRequest::kWindowClass, [this] {
        // The notes of the position on the screen.
        const QString position = readControls().value_or(m_boxes.shown()).text(QStringLiteral("POZISYONNO"));
        return shell::WindowRequest(CmrNotesRequest{position.trimmed()});
    });
    // The packing list of the stored job on the screen.
    linkWindow(btn_ceki = bar->add("btn_ceki", QStringLiteral("Çeki"), QStringLiteral("Çeki Listesi")),
               Tfrm_cekilistesi::kWindowClass);
    // The other window buttons hand linkWindow a request, whereas this one names just the window
    // class. The opening is left to CekiClick, which can refuse when there is no record.
    connect(btn_ceki, &QPushButton::clicked, this, [this] { CekiClick(); });
    cmb_hizlimenu = finishCommandBar(bar);

    Arama1->setText(QStringLiteral("Nakliye Kayıt Bul"));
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
    shell::addWindowCommand(this, Islemler1, QStringLiteral("Dosya Yönetimi"), QKeySequence(Qt::CTRL | Qt::Key_D),
                            [this] { DosyaYonetimiClick(); })
        ->setObjectName(QStringLiteral("DosyaYonetimi1"));
    Islemler1->addAction(ExceleAktar1);
    Raporlar1 = new QMenu(QStringLiteral("Raporlar"), this);
    Raporlar1->setObjectName(QStringLiteral("Raporlar1"));
    linkWindow(Raporlar1->addAction(QStringLiteral("Nakliye Raporları")), TransportReportRequest::kWindowClass,
               [] { return shell::WindowRequest(TransportReportRequest{}); });
    addSlipMenu(Raporlar1);
    Faturalar1 = new QMenu(QStringLiteral("Faturalar"), this);
    Faturalar1->setObjectName(QStringLiteral("Faturalar1"));
    const QStringList invoiceCaptions = {QStringLiteral("Fatura Bas"),        QStringLiteral("YurtDışı Doviz"),
                                         QStringLiteral("Yurtiçi Doviz"),     QStringLiteral("Yurtiçi TL"),
                                         QStringLiteral("Yurtiçi KDV Doviz"), QStringLiteral("Yurtiçi KDV TL")};
    // The loop index becomes the argument of printInvoice, which derives the layout from it. The
    // order of the captions must therefore stay in step with IntlJobPrints::kInvoiceLayouts.
    for (int i = 0; i < invoiceCaptions.size(); ++i) {
        QAction* item = shell::addWindowCommand(this, Faturalar1, invoiceCaptions.at(i), QKeySequence(),
                                                [this, i] { printInvoice(i); });
        // Item 0, "Fatura Bas", is created and connected like the others but hidden; items 1 to 5
        // are the ones the menu shows.
        item->setVisible(i > 0);
    }
    // Turns a filter into a menu action. The filter is copied into the inner function, which runs
    // after this one has returned.
    const auto list = [this](IntlJobBook::Filter f) { return [this, f] { showList(f); }; };
    QMenu* lists = addListMenu({{"Bu Müşteriye Ait Tüm Nakliyeler", list(IntlJobBook::Filter::Customer)},
                                {"Bu Gönderene Ait Tüm Nakliyeler", list(IntlJobBook::Filter::Sender)},
                                {"Bu Alıcıya Ait Tüm Nakliyeler", list(IntlJobBook::Filter::Receiver)},
                                {"Bu Taşıyıcıya Ait Tüm Nakliyeler", list(IntlJobBook::Filter::Carrier)},
                                {"Bu Araca Ait Tüm Nakliyeler", list(IntlJobBook::Filter::Plate)}});
    insertMenus({Islemler1, Raporlar1, Faturalar1, lists});
}

IntlJobBook Tfrm_nakliyeint::book() const
{
    // Parameters count from 1 and the list from 0, so parameter 26 sits at index 25. The book is
    // built anew on each call and thus works with the parameters and rights as they are at that
    // moment; callers that need several steps keep one book for all of them.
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
    // The parameter must be a number of an existing page. "2" opens Gemi, while "7", "-1" or a
    // text that is no number falls back to page 0.
    pc_yan->setCurrentIndex(ok && first >= 0 && first < pc_yan->count() ? first : 0);
    openList(m_startKey);
    // A plain "H" keeps the window at its size; any other value, an empty one included, maximises
    // it.
    if (parameter(3).trimmed() != QLatin1String("H")) setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfrm_nakliyeint::openList(qint64 key, IntlJobBook::Filter filter, const QString& value, const QDate& day)
{
    try {
        book().list(filter, value, day).openIn(dataset());
        // A key of 0 means no particular job, and the list then stays on the row where opening
        // left it.
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        captionList(heads(kListHeadsIntlJob));
        // orderList gives the field indexes of the columns to be shown. Taking FKESILDIMI out of
        // this set hides the column while leaving it in the dataset.
        QSet<int> listed = orderList(heads(kListHeadsIntlJob));
        // The list shows its own columns only, never raw column names; the
        // waiting and finished jobs' lists leave out the invoiced flag.
        if (filter == IntlJobBook::Filter::Waiting || filter == IntlJobBook::Filter::Finished)
            listed.remove(dataset().fieldIndex(QStringLiteral("FKESILDIMI")));
        showOnly(listed);
        // The boxes are refilled explicitly, because the reopened list may hold another job, or
        // none, at its current row.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Refuses while a record is open for entry, since a new list would change the row under it. For
// the party and plate filters, the value comes from the column paired with the filter here:
// listing by carrier, for example, uses the SOFORCARIKOD of the job shown.
bool Tfrm_nakliyeint::showList(IntlJobBook::Filter filter)
{
    if (!isRecordLocked()) return false;
    using F = IntlJobBook::Filter;
    openList(0, filter,
             filterValue(filter, {{F::Customer, "MSUTERICARIKOD"},
                                  {F::Sender, "GONDERENCARIKODU"},
                                  {F::Receiver, "ALICICARIKODU"},
                                  {F::Carrier, "SOFORCARIKOD"},
                                  {F::Plate, "PLAKASI"}}));
    return true;
}

bool Tfrm_nakliyeint::showDay(const QDate& day)
{
    // An invalid date is refused as well, so the day filter is not asked to work without a day.
    if (!isRecordLocked() || !day.isValid()) return false;
    openList(0, IntlJobBook::Filter::Day, {}, day);
    return true;
}

QColor Tfrm_nakliyeint::cellColour(int row, const QString& field)
{
    // An invalid colour means the cell has no colour of its own. The row is checked against the
    // dataset because the value is read by row number below.
    if (field != QLatin1String("FKESILDIMI") || !dataset().isOpen() || row < 0 || row >= dataset().rowCount())
        return {};
    const int column = dataset().fieldIndex(field);
    if (column < 0) return {};
    // Padding blanks are trimmed first, so "E  " counts as invoiced and turns green, while "H" or
    // an empty value stays plain.
    return dataset().value(row, column).toString().trimmed() == QLatin1String("E") ? QColor(Qt::green) : QColor();
}

void Tfrm_nakliyeint::rowChanged()
{
    // During entry the boxes hold the user's unsaved work, which a change of row must not
    // overwrite.
    if (!isRecordLocked()) return;
    m_rateChosen = false;
    // With no record the empty values clear the boxes, so nothing of the previous job stays on the
    // screen.
    RecordValues r = hasRecord() ? JobBook::records().fromDataset(dataset()) : RecordValues{};
    // The record's key is set here from KAYITNO, apart from the columns that fromDataset reads.
    if (hasRecord()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_boxes.fill(r);
}

RecordOutcome Tfrm_nakliyeint::newRecord()
{
    RecordValues r;
    // The book and the next key are fetched before anything on the window changes. A failure
    // therefore leaves the boxes, the rate mark and the companion data as they were.
    if (!runReportingErrors(messages(), [&] {
            const IntlJobBook b = book();
            r = b.newRecord(b.nextKey());
        }))
        return RecordOutcome::nothing();
    m_companion = {};
    m_rateChosen = false;
    m_boxes.fill(r);
    // A new job is entered under the first page, "Kayıt Girişi", whichever list was showing
    // before.
    tab_listeler->setCurrentIndex(0);
    // The call is queued so that the picker opens after newRecord has returned its outcome; opened
    // right here, the dialog would hold that return up. By the time it runs the entry may already
    // have been cancelled, hence the test of isNewRecord.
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
    // No value means the boxes could not be read as a record, and the save ends before the
    // question is asked.
    const std::optional<RecordValues> job = readControls();
    if (!job) return RecordOutcome::nothing();
    // A save made by way of a change skips the question; any other save needs the user's yes.
    if (!savingByChange() && !messages().question(kSaveQuestionIntlJob)) return RecordOutcome::nothing();
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().save(*job, isNew, m_companion); }))
        return RecordOutcome::nothing();
    // The companion data is dropped only after a save that went through. After a refused or failed
    // one it is still there, so the next attempt passes it to the book again.
    if (outcome.done()) m_companion = {};
    return outcome;
}

void Tfrm_nakliyeint::afterCancel()
{
    // A cancelled entry must not leave its companion data behind for the save of the next job.
    m_companion = {};
    JobWindow::afterCancel();
}

bool Tfrm_nakliyeint::recompute(const QString& column)
{
    if (isRecordLocked()) return false;
    const IntlJobBook b = book();
    // The VAT rate is handled before the test of computesAmounts, so its VAT is computed whether
    // or not the amounts are.
    if (column == QLatin1String("KDVORANI")) return edit([&](RecordValues& r) { b.computeVat(r); });
    if (!b.computesAmounts()) return false;
    return edit([&](RecordValues& r) {
        // The order matters: the amounts are set first so that the VAT computation that follows
        // sees the new figures in the same record.
        IntlJobBook::computeAmounts(r);
        b.computeVat(r);
    });
}

bool Tfrm_nakliyeint::pickCustomerClick()
{
    // Whether the job is new is noted before the picker opens. For a new job the due date becomes
    // today plus the card's VADEGUNSAYISI, so 30 days on 1 March give 31 March. On a change the
    // due date already stored is kept.
    return takeParty(QStringLiteral("M Ü Ş T E R İ"), [isNew = isNewRecord()](RecordValues& r, const PickedParty& p) {
        putCustomer(r, p);
        r.set(QStringLiteral("VDAIRESI"), p.cardText("V_DAIRESI"));
        r.set(QStringLiteral("VNO"), p.cardText("V_NO"));
        if (isNew)
            r.set(
                QStringLiteral("VADETARIHI"),
                QDateTime(QDate::currentDate().addDays(p.card.integer(QStringLiteral("VADEGUNSAYISI"))), QTime(0, 0)));
    });
}

bool Tfrm_nakliyeint::pickSenderClick()
{
    // The address, province and district of the card go into the record too, though this window
    // has no boxes for them. The title and the code are set together, because the list filter by
    // sender goes by the code.
    return takeParty(QStringLiteral("G Ö N D E R E N"), [](RecordValues& r, const PickedParty& p) {
        r.set(QStringLiteral("GONDERENCARIUNVAN"), p.title);
        r.set(QStringLiteral("GONDERENCARIKODU"), p.code);
        r.set(QStringLiteral("GONDERENADRES"), p.address());
        r.set(QStringLiteral("GONDERENIL"), p.cardText("IL"));
        r.set(QStringLiteral("GONDERENILCE"), p.cardText("ILCE"));
    });
}

bool Tfrm_nakliyeint::pickReceiverClick()
{
    return takeParty(QStringLiteral("A L I C I"), putReceiver);
}

bool Tfrm_nakliyeint::pickCarrierClick()
{
    return takeParty(QStringLiteral("T A Ş I Y I C I"), putDriver);
}

bool Tfrm_nakliyeint::pickVehicleClick()
{
    if (isRecordLocked()) return false;
    // A function set in pickVehicle replaces the program's picker; either way the chosen row
    // passes through the same putVehicle.
    return takeRow(pickVehicle ? pickVehicle() : pickVehicleRow(m_session, messages(), this), putVehicle);
}

bool Tfrm_nakliyeint::pickGoodsClick()
{
    if (isRecordLocked()) return false;
    return takeRow(chooseGoods(pickStock), [](RecordValues& r, const shell::PickedRow& s) {
        r.set(QStringLiteral("MALINKODU"), s.text(QStringLiteral("STOKNO")).trimmed());
        r.set(QStringLiteral("MALINCINSI"), s.text(QStringLiteral("MALZEMEADI")).trimmed());
        // Choosing goods sets the unit price to 1, replacing a price entered earlier, so goods are
        // best chosen before the price.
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
        // The picker starts from the invoice date as it stands in the box, passed on as text
        // without being checked here.
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QStringLiteral("FATURATARIHI")))) request.tarih = e->text();
        if (const auto pick = ledger::pickDocumentRate(m_session, messages(), this, request)) rate = pick->rate;
    }
    if (!rate) return false;
    if (!edit([&](RecordValues& r) { r.set(QStringLiteral("NAVLUNUCRETI"), *rate); })) return false;
    // The mark is set after the rate has reached the record. A cancelled picker or a failed edit
    // thus leaves the day's rate free to follow the currency.
    m_rateChosen = true;
    return true;
}

bool Tfrm_nakliyeint::currencyChanged(const QString& currency)
{
    // A rate that was typed or picked outranks the day's rate, so a later change of currency does
    // not touch it.
    if (isRecordLocked() || m_rateChosen) return false;
    const QString c = currency.trimmed();
    // Text outside the known currencies is ignored: "USD" looks up a rate, while an unfinished
    // "US" or an empty text changes nothing.
    if (!vocabularyIntlJob(QStringLiteral("PARABIRIMI")).contains(c)) return false;
    const double rate = book().dayRateOf(c);
    return edit([&](RecordValues& r) { r.set(QStringLiteral("NAVLUNUCRETI"), rate); });
}

bool Tfrm_nakliyeint::pickEarlierValue(const QString& column)
{
    // A price offered is one used before for the same sender.
    return takeEarlierValueOf(QStringLiteral("NAKLIYE"), column,
                              {{QStringLiteral("NAKLIYEBIRIMFIYATI"), QStringLiteral("MSUTERICARIKOD")}});
}

std::optional<QString> Tfrm_nakliyeint::chooseCarnet()
{
    if (pickCarnet) return pickCarnet();
    // The namespace is needed because the member pickCarnet, the replaceable function tested
    // above, hides the free function of the same name.
    return transport::pickCarnet(m_session, messages(), this);
}

bool Tfrm_nakliyeint::pickImportCarnetClick()
{
    if (isRecordLocked()) return false;
    const std::optional<QString> number = chooseCarnet();
    if (!number) return false;
    // The carnet number and the import position are set in one edit, so the record does not show
    // one without the other.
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
    // The record is read before the edit below, because the test that follows needs the export
    // carnet as it was before the new number.
    const std::optional<RecordValues> current = readControls();
    if (!current) return false;
    // Only the first export carnet prepares companion data, made of the plate and position number
    // read above. Replacing one number with another leaves m_companion as it stands. The data
    // waits there until saveRecord hands it to the book, and a cancel, a new record or a reload
    // discards it.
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
    // The extra carnet is assigned to the position at once, whereas import and export carnets wait
    // for their own ":::" button. The result is that of the assignment, so false can be returned
    // although the box has been filled.
    return updateCarnetClick(QStringLiteral("EKKARNENO"));
}

bool Tfrm_nakliyeint::updateCarnetClick(const QString& column)
{
    // There is no test of the lock here, so the boxes are read as they stand, with the values last
    // filled in as the fallback.
    const RecordValues r = readControls().value_or(m_boxes.shown());
    const QString number = r.text(column).trimmed();
    if (number.isEmpty()) return false;
    // Import and export carnets carry their place with them. For EKKARNENO this stays unset, and
    // the assignment is made without a place.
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
    // Success means that at least one carnet was changed; a run without errors that changed
    // nothing gives false.
    return changed > 0;
}

bool Tfrm_nakliyeint::findRecord()
{
    if (!isRecordLocked()) return false;
    const auto row = transport::pickJob(m_session, messages(), this, parameter(5));
    if (!row) return false;
    // The picker's row serves only to give the key; moving the list to that job is left to
    // showFound.
    return showFound(row->integer(QStringLiteral("KAYITNO")));
}

bool Tfrm_nakliyeint::KopyasiniOlusturClick()
{
    return copyShown(kSaveFirstIntlJob);
}

bool Tfrm_nakliyeint::FaturalastirClick()
{
    // The invoice is made of the job as it is saved.
    if (!isRecordLocked() || !hasRecord()) return false;
    // The key is taken once at the start, and the check, the invoicing and the reopening of the
    // list all refer to this job.
    const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    const IntlJobBook b = book();
    IntlJobInvoicing invoicing(m_session.db, m_session.ctx, b);
    bool again = false;
    if (!runReportingErrors(messages(), [&] { again = invoicing.invoiced(key); })) return false;
    // A job that was invoiced before is announced but not refused: the question below still
    // decides, and a yes invoices it again.
    if (again) messages().warning(IntlJobInvoicing::kAgain);
    if (!messages().question(IntlJobInvoicing::kQuestion)) return false;
    qint64 invoice = 0;
    // Posting errors that come out of runReportingErrors are caught here and shown as warnings.
    // Both end with false, before the list is reopened and the success message appears.
    try {
        if (!runReportingErrors(messages(), [&] { invoice = invoicing.invoice(key); })) return false;
    } catch (const invoicing::InvoicePostingError& e) {
        messages().warning(e.message());
        return false;
    } catch (const accounts::LedgerPostingError& e) {
        messages().warning(e.message());
        return false;
    }
    // A key of 0 means that no invoice was made, so the window does not report success.
    if (invoice == 0) return false;
    // The list is read again on the same job so that it shows the row as the invoicing left it,
    // the FKESILDIMI colour included.
    openList(key);
    messages().information(IntlJobInvoicing::kDone);
    return true;
}

bool Tfrm_nakliyeint::printInvoice(int item)
{
    if (!mayPrint() || item < 0 || item > 5) return false;
    const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    // Items 0 and 1 both use the first layout, and from there the layout lags one behind: item 2
    // takes index 1 and item 5 takes index 4. The range test above keeps the index within these
    // five.
    const QString layout = IntlJobPrints::kInvoiceLayouts.at(item == 0 ? 0 : item - 1);
    const bool inTl = chk_tl->isChecked();
    lbl_yazi->clear();
    // The label was cleared beforehand and receives its words inside the preview's function. If
    // making the print fails, it stays empty instead of keeping the words of an earlier invoice.
    const bool shown = preview<IntlJobPrint>([&] {
        auto print = IntlJobPrints(m_session.db, m_session.ctx).invoice(key, layout, item == 1, inTl, book());
        lbl_yazi->setText(print->words);
        return print;
    });
    openList(key);
    // The tick for lira amounts is cleared after a print of items 1 to 5, provided the reopened
    // list stands on the same job. Item 0 leaves it set.
    if (item > 0 && dataset().value(QStringLiteral("KAYITNO")).toLongLong() == key) chk_tl->setChecked(false);
    return shown;
}

bool Tfrm_nakliyeint::DosyaYonetimiClick()
{
    if (!hasRecord()) return false;
    const RecordValues& r = m_boxes.shown();
    shell::AttachmentTarget target;
    // The files hang on the stored key together with the kind "nakliye", so this text must stay
    // the same for files already filed to be found.
    target.evrakkayitno = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    target.evrakturu = QStringLiteral("nakliye");
    target.carikod = r.text(QStringLiteral("MSUTERICARIKOD")).trimmed();
    target.cariunvan = r.text(QStringLiteral("MUSTERICARIUNVAN")).trimmed();
    // With ISNO 15 and plate 34 ABC 12 the description reads "15-34 ABC 12 Tarihli nakliye". It
    // uses the values last filled into the boxes, not text typed since.
    target.aciklama = r.text(QStringLiteral("ISNO")).trimmed() + QLatin1Char('-') +
                      r.text(QStringLiteral("PLAKASI")).trimmed() + QStringLiteral(" Tarihli nakliye");
    return shell::Tfrm_dosyayonetimi::openForRecord(m_session, messages(), rights(), target, this, opener());
}

bool Tfrm_nakliyeint::CariHareketClick()
{
    return openCustomerLedger();
}

bool Tfrm_nakliyeint::CekiClick()
{
    if (!hasRecord()) return false;
    const QString position = readControls().value_or(m_boxes.shown()).text(QStringLiteral("POZISYONNO"));
    // The position number comes from the boxes but the key from the list's current row, which is
    // why a record must be present.
    return openWindow(PackingListRequest{position.trimmed(), dataset().value(QStringLiteral("KAYITNO")).toLongLong()});
}

}  // namespace nor::transport
