/*
 * Keeps translator cards: a list, tabs of edit boxes for the current card, and commands that pass
 * this card to other windows. box() registers an edit box under its column name; fill() writes a
 * card into the boxes and readControls() takes back only what was changed, against the texts kept
 * in m_shown. While the record is locked, rowChanged() makes the boxes follow the list; while it
 * is being edited they are left alone. The base window calls newRecord(), saveRecord() and the
 * after... methods, and TranslatorCards does the database work.
 */
#include "tfrm_tercumanlar.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "picturefiles.h"
#include "reportpreviewwindow.h"
#include "requests/accountrequests.h"
#include "requests/messagingrequests.h"
#include "requests/personnelrequests.h"
#include "requests/shellrequests.h"
#include "requests/translationrequests.h"
#include "tfrm_farkliolan.h"
#include "translationpickers.h"
#include "translatorstatement.h"
#include "typedinput.h"
#include "windowcommand.h"
#include "windowrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::translation {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kNewStatus = QStringLiteral("YENİ TERCÜMAN KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
const QString kSaveFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
// Part of the picture's file name. pictureFile() and ResimEkleClick() must both use it, or a
// stored picture would not be found again.
const QString kPicturePrefix = QStringLiteral("TER");

/// The boxes whose double-click offers the values entered before in their own column.
const QStringList kValueColumns = {"TERCUMANTIPI", "KAYITTURU",    "ULKE",          "OZELKOD1", "OZELKOD2",
                                   "OZELKOD3",     "EGITIMDURUMU", "ILETISIMSEKLI", "UYRUGU"};

// Puts an empty entry first so that a choice can be taken back: words({"E", "H"}) gives "", "E",
// "H". The result is therefore never empty, which is what makes box() build a combo box.
QStringList words(std::initializer_list<const char*> list)
{
    QStringList out{QString()};
    for (const char* w : list) out << QString::fromUtf8(w);
    return out;
}

// Gives an empty text for a null pointer or another kind of widget. fill() and readControls() both
// read through here, so that their texts can be compared.
QString textOf(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return {};
}

// The combo boxes are editable, so setCurrentText() also shows a text that is not among the
// entries. A stored value outside the fixed words is thus displayed as it is.
void setTextOf(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(box)) c->setCurrentText(text);
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_tercumanlar::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    // The cards are accounts of the office: the rights of the accounts module.
    d.moduleKey = QStringLiteral("cari");
    d.windowKey = QStringLiteral("tercumanlar");
    d.caption = kTitle;
    d.gridLayoutFile = QStringLiteral("TERCUMANTABLOAYAR.ini");
    // The name given to quickMenu() is the object name buildCommands() sets on the command bar;
    // the two must stay the same.
    d.shared = {shell::shared::reporting().withRight(shell::kNoRight), shell::shared::report(),
                shell::shared::quickMenu(QStringLiteral("pnl_komutlar"))};
    return d;
}

// The base class has already made the panel, the grid and the menus when this body runs. The tabs
// and commands are built before the signals are connected, because the handlers use their widgets.
Tfrm_tercumanlar::Tfrm_tercumanlar(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session)
{
    setObjectName(kWindowClass);
    resize(1200, 820);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // The tab widget takes the panel's place in the layout before addTab() moves the panel inside
    // it. The other way round, panel->parentWidget() would no longer be the widget whose layout
    // holds the panel.
    panel->parentWidget()->layout()->replaceWidget(panel, tabs);
    tabs->addTab(panel, QStringLiteral("Genel Bilgiler"));
    buildTabs();
    buildCommands();
    // This window's calculator answers Ctrl+Alt+H.
    HesapMakinesi1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // Opening the account tab recounts the figures, so they are not left as the card last stored
    // them. BakiyesiniGuncelleClick() itself turns away a new or missing card.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs->widget(index) == pnl_hesap) BakiyesiniGuncelleClick();
    });
}

Tfrm_tercumanlar::~Tfrm_tercumanlar() = default;

// Made anew for each call, so every operation works with the rights that hold at that moment.
TranslatorCards Tfrm_tercumanlar::cards() const
{
    return TranslatorCards(m_session.db, m_session.ctx, rights());
}

// Builds one edit box and registers it. A non-empty item list gives an editable combo box,
// otherwise a line edit is made. The column name serves as object name and as key of m_editors and
// m_kinds, so a box added here takes part in fill() and readControls() without further code.
QWidget* Tfrm_tercumanlar::box(QWidget* parent, QFormLayout* form, const char* column, const QString& label, Kind kind,
                               const QStringList& items)
{
    const QString key = QString::fromLatin1(column);
    // Null when the table description has no such column; the box then gets no length limit.
    const columns::TableColumn* c = TranslatorCards::records().column(key);
    QWidget* w = nullptr;
    if (!items.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(items);
        // Starts without a selection, as addItems() would otherwise leave the first entry current.
        combo->setCurrentIndex(-1);
        if (c && c->width > 0) combo->lineEdit()->setMaxLength(c->width);
        w = combo;
    } else {
        auto* e = new QLineEdit(parent);
        // Only text boxes are limited to the column's width. Numbers and dates are shown
        // formatted, so the length of their text says nothing about the stored value.
        if (c && c->width > 0 && kind == Kind::Text) e->setMaxLength(c->width);
        if (kind == Kind::Date) makeTypedBox(e);
        if (kind == Kind::Number) e->setAlignment(Qt::AlignRight);
        w = e;
    }
    w->setObjectName(key);
    if (kValueColumns.contains(key)) {
        w->installEventFilter(this);
        // In an editable combo box the double-click reaches the inner line edit and not the combo
        // box, so both are watched.
        if (auto* combo = qobject_cast<QComboBox*>(w)) combo->lineEdit()->installEventFilter(this);
    }
    m_editors.insert(key, w);
    m_kinds.insert(key, kind);
    form->addRow(label, w);
    return w;
}

// Builds the pages in the order of their tabs. Each column name passed to box() must be unique
// across all pages, because m_editors holds one widget for a name.
void Tfrm_tercumanlar::buildTabs()
{
    auto* row = new QHBoxLayout(panel);
    const auto column = [&](QWidget* parent, QHBoxLayout* into) {
        auto* form = new QFormLayout;
        form->setVerticalSpacing(3);
        into->addLayout(form, 1);
        Q_UNUSED(parent);
        return form;
    };
    QFormLayout* f = column(panel, row);
    box(panel, f, "TERCUMENNO", QStringLiteral("Tercüman No"));
    box(panel, f, "TERCUMENADI", QStringLiteral("Tercüman Adı"));
    {
        // This row is not made by box(), since the code shares it with the search button. The code
        // box is therefore entered in m_editors and m_kinds by hand; without that it would neither
        // be filled nor saved.
        auto* account = new QHBoxLayout;
        auto* code = new QLineEdit(panel);
        code->setObjectName(QStringLiteral("CARIKOD"));
        code->setReadOnly(true);
        m_editors.insert(QStringLiteral("CARIKOD"), code);
        m_kinds.insert(QStringLiteral("CARIKOD"), Kind::Text);
        btn_cariara = new QPushButton(QStringLiteral("..."), panel);
        btn_cariara->setObjectName(QStringLiteral("btn_cariara"));
        btn_cariara->setToolTip(QStringLiteral("Cari Kodu Arama"));
        btn_cariara->setAutoDefault(false);
        btn_cariara->setMaximumWidth(32);
        account->addWidget(code, 1);
        account->addWidget(btn_cariara);
        f->addRow(QStringLiteral("Cari Kodu"), account);
        connect(btn_cariara, &QPushButton::clicked, this, [this] { CariKoduAramaClick(); });
    }
    box(panel, f, "CARIUNVAN", QStringLiteral("Cari Ünvanı"));
    // Read-only like the code above it: CariKoduAramaClick() sets both from one chosen account, so
    // code and title stay a pair.
    static_cast<QLineEdit*>(m_editors.value(QStringLiteral("CARIUNVAN")))->setReadOnly(true);
    box(panel, f, "TERCUMANTIPI", QStringLiteral("Tercüman Tipi"), Kind::Text, words({"YEMİNLİ", "TERCÜMAN"}));
    box(panel, f, "KAYITTURU", QStringLiteral("Kayıt Türü"));
    box(panel, f, "UYRUGU", QStringLiteral("Uyruğu"));
    box(panel, f, "CINSIYET", QStringLiteral("Cinsiyet"), Kind::Text, words({"ERKEK", "KADIN"}));
    box(panel, f, "TCKIMLIKNO", QStringLiteral("T.C. Kimlik No"));
    box(panel, f, "DOGUMYERI", QStringLiteral("Doğum Yeri"));
    box(panel, f, "DOGUMTARIHI", QStringLiteral("Doğum Tarihi"), Kind::Date);
    box(panel, f, "EVLILIKYILDONUMU", QStringLiteral("Evlilik Yıldönümü"), Kind::Date);
    box(panel, f, "EGITIMDURUMU", QStringLiteral("Eğitim Durumu"), Kind::Text,
        words({"İLKOKUL", "ORTAOKUL", "LİSE", "ÖN LİSANS", "ÜNİVERSİTE", "YÜKSEK LİSANS", "DOKTORA", "DOC", "PROF"}));
    box(panel, f, "OKULU", QStringLiteral("Okulu"));
    box(panel, f, "BOLUMU", QStringLiteral("Bölümü"));
    box(panel, f, "KAYITTARIHI", QStringLiteral("Kayıt Tarihi"), Kind::Date);

    f = column(panel, row);
    box(panel, f, "ADRES", QStringLiteral("Adres"));
    box(panel, f, "IL", QStringLiteral("İl"));
    box(panel, f, "ILCE", QStringLiteral("İlçe"));
    box(panel, f, "ULKE", QStringLiteral("Ülke"));
    box(panel, f, "TEL1", QStringLiteral("Tel 1"));
    box(panel, f, "TEL2", QStringLiteral("Tel 2"));
    box(panel, f, "FAX", QStringLiteral("Fax"));
    box(panel, f, "CEPTEL", QStringLiteral("Cep Tel"));
    box(panel, f, "EMAIL", QStringLiteral("E-Mail"));
    box(panel, f, "EMAIL2", QStringLiteral("E-Mail 2"));
    box(panel, f, "ILETISIMSEKLI", QStringLiteral("İletişim"), Kind::Text,
        words({"CEP", "EMAIL", "MSN", "TEL", "FAX", "POSTA", "KARGO"}));
    box(panel, f, "WEB", QStringLiteral("Web"));
    box(panel, f, "VDAIRESI", QStringLiteral("V.Dairesi"));
    box(panel, f, "VNO", QStringLiteral("V.No"));

    auto* side = new QVBoxLayout;
    row->addLayout(side);
    lbl_resim = new QLabel(panel);
    lbl_resim->setObjectName(QStringLiteral("lbl_resim"));
    lbl_resim->setFixedSize(160, 200);
    // A picture of any size is stretched to the fixed 160 by 200 area; its proportions are not
    // kept.
    lbl_resim->setScaledContents(true);
    lbl_resim->setFrameShape(QFrame::Box);
    lbl_resim->installEventFilter(this);
    side->addWidget(lbl_resim);
    chk_cariac = new QCheckBox(QStringLiteral("Cari Kartını Ac"), panel);
    chk_cariac->setObjectName(QStringLiteral("chk_cariac"));
    // Shown by newRecord() only, and hidden again after saving, cancelling or locking.
    // saveRecord() reads it for a new card.
    chk_cariac->setVisible(false);
    side->addWidget(chk_cariac);
    side->addStretch(1);

    pnl_ek = new QWidget(tabs);
    pnl_ek->setObjectName(QStringLiteral("pnl_ek"));
    tabs->addTab(pnl_ek, QStringLiteral("Ek Bilgiler"));
    auto* ekRow = new QHBoxLayout(pnl_ek);
    // The empty first entry does here what words() does for the fixed lists: it lets a language be
    // cleared.
    const QStringList languages = QStringList{QString()} + TranslatorCards::languages();
    f = column(pnl_ek, ekRow);
    box(pnl_ek, f, "ANADILI", QStringLiteral("Ana Dili"), Kind::Text, languages);
    // Makes three equal groups whose column names end in the group's number: n = 2 gives
    // "BILDIGIDIL2", "BILDIGIDILSEVIYE2" and so on, under the label "2.Dil". The temporary
    // QByteArray lives until the call returns, and box() copies the name into a QString, so
    // constData() is valid for as long as it is used.
    for (int n = 1; n <= 3; ++n) {
        const QByteArray i = QByteArray::number(n);
        box(pnl_ek, f, QByteArray("BILDIGIDIL" + i).constData(), QStringLiteral("%1.Dil").arg(n), Kind::Text,
            languages);
        box(pnl_ek, f, QByteArray("BILDIGIDILSEVIYE" + i).constData(), QStringLiteral("Seviye"), Kind::Text,
            words({"NORMAL", "İYİ", "ÇOK İYİ"}));
        box(pnl_ek, f, QByteArray("BILDIGIDILYEMINLI" + i).constData(), QStringLiteral("Yeminli"), Kind::Text,
            words({"E", "H"}));
        box(pnl_ek, f, QByteArray("BILDIGIDILHIZMETI" + i).constData(), QStringLiteral("Hizmet"), Kind::Text,
            words({"YAZILI", "ARDIL", "DEŞİFRE", "SESLENDİRME", "SİMULTANE", "HEPSİ"}));
        box(pnl_ek, f, QByteArray("BILDIGIDILKAPASITE" + i).constData(), QStringLiteral("Kapasite"), Kind::Number);
        box(pnl_ek, f, QByteArray("BILDIGIDILUCRETI" + i).constData(), QStringLiteral("Ücret"), Kind::Number);
    }
    f = column(pnl_ek, ekRow);
    box(pnl_ek, f, "BILDIGITUMDILLER", QStringLiteral("Bildiği Diller"));
    static_cast<QLineEdit*>(m_editors.value(QStringLiteral("BILDIGITUMDILLER")))->setReadOnly(true);
    box(pnl_ek, f, "KDVORANI", QStringLiteral("Kdv %"), Kind::Number);
    box(pnl_ek, f, "ODEMETURU", QStringLiteral("Ödeme Türü"), Kind::Text,
        words({"NAKIT", "ÇEK", "SENET", "ÇEK SENET", "HAVALE", "KREDI KARTI", "ACIK"}));
    box(pnl_ek, f, "PARABIRIMI", QStringLiteral("Para Birimi"), Kind::Text, words({"TL", "USD", "EURO"}));
    box(pnl_ek, f, "CEVIRIGUNLERI", QStringLiteral("Çeviri Günleri"));
    box(pnl_ek, f, "CEVIRISAATLERI", QStringLiteral("Çeviri Saatleri"));
    box(pnl_ek, f, "BANKAADI", QStringLiteral("Banka"));
    box(pnl_ek, f, "BANKASUBESI", QStringLiteral("Şube"));
    box(pnl_ek, f, "HESAPNO", QStringLiteral("Hesap No"));
    box(pnl_ek, f, "OZELKOD1", QStringLiteral("Özel Kod 1"));
    box(pnl_ek, f, "OZELKOD2", QStringLiteral("Özel Kod 2"));
    box(pnl_ek, f, "OZELKOD3", QStringLiteral("Özel Kod 3"));
    box(pnl_ek, f, "REFERANLARI", QStringLiteral("Referansları"));
    box(pnl_ek, f, "DEGERLENDIRME", QStringLiteral("Değerlendirme"));
    box(pnl_ek, f, "ACIKLAMA", QStringLiteral("Açıklama"));

    pnl_hesap = new QWidget(tabs);
    pnl_hesap->setObjectName(QStringLiteral("pnl_hesap"));
    tabs->addTab(pnl_hesap, QStringLiteral("Hesap Bilgileri"));
    auto* hesap = new QFormLayout(pnl_hesap);
    // These boxes are counted and not typed, hence read-only. BakiyesiniGuncelleClick() writes to
    // them by the same column names, so a name changed here must be changed there too.
    for (const auto& [c, label] :
         {std::pair{"YAPILANODEMETUTARI", "Yapılan Ödeme"}, std::pair{"ALDIGIISTUTARI", "Aldığı İş Tutarı"},
          std::pair{"KALANBAKIYE", "Kalan Bakiye"}, std::pair{"BAKIYEDURUMU", "B/A"},
          std::pair{"ALDIGIISADETI", "Aldığı İş Adedi"}, std::pair{"YAPTIGITOPLAMKAREKTER", "Toplam Karakter"},
          std::pair{"PERFORMANS", "Per.Puan"}}) {
        // The cast gives a line edit because box() is called without items; with items it would
        // return a combo box and the cast null.
        auto* e = qobject_cast<QLineEdit*>(
            box(pnl_hesap, hesap, c, QString::fromUtf8(label),
                QLatin1String(c) == QLatin1String("BAKIYEDURUMU") ? Kind::Text : Kind::Number));
        e->setReadOnly(true);
    }
    lbl_hesap = new QLabel(pnl_hesap);
    lbl_hesap->setObjectName(QStringLiteral("lbl_hesap"));
    hesap->addRow(lbl_hesap);

    pnl_isler = new QWidget(tabs);
    pnl_isler->setObjectName(QStringLiteral("pnl_isler"));
    tabs->addTab(pnl_isler, QStringLiteral("Yaptığı Tercümeleri"));
    auto* isler = new QVBoxLayout(pnl_isler);
    grd_isler = new QTableView(pnl_isler);
    grd_isler->setObjectName(QStringLiteral("grd_isler"));
    grd_isler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    isler->addWidget(grd_isler);
    // The model works on the dataset by a plain pointer, so the dataset is made first and must
    // outlive it. showJobs() opens it for each card.
    m_jobs = std::make_unique<Dataset>(m_session.db, m_session.db.defaultTransaction());
    m_jobsModel = std::make_unique<DatasetModel>(m_jobs.get());
    grd_isler->setModel(m_jobsModel.get());

    lbl_sira = new QLabel(this);
    lbl_sira->setObjectName(QStringLiteral("lbl_sira"));
    lbl_durum = new QLabel(this);
    lbl_durum->setObjectName(QStringLiteral("lbl_durum"));
    auto* labels = new QHBoxLayout;
    labels->addWidget(lbl_sira);
    labels->addWidget(lbl_durum, 1);
    static_cast<QVBoxLayout*>(layout())->insertLayout(bodyPosition(), labels);
}

// Builds the button bar and the menu over the same handler methods. The handlers check rights and
// record state themselves, so a shortcut cannot get round a disabled button's conditions.
void Tfrm_tercumanlar::buildCommands()
{
    auto* bar = new shell::CommandBar(this);
    bar->setObjectName(QStringLiteral("pnl_komutlar"));
    // Stores the new button in the member passed by reference and returns it, so that it can be
    // created and connected in one expression.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni"), QStringLiteral("Yeni F2")), &QPushButton::clicked,
            this, [this] { btn_yeniClick(); });
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir"), QStringLiteral("Değiştir F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal F3")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Sil Ctrl+Del")), &QPushButton::clicked,
            this, [this] { btn_silClick(); });
    connect(button(btn_ara, "btn_ara", QStringLiteral("Tercüman Ara"), QStringLiteral("Tercüman Ara Ctrl+F")),
            &QPushButton::clicked, this, [this] { TercumanAraClick(); });
    connect(button(btn_ch, "btn_ch", QStringLiteral("C.H"), QStringLiteral("Cari Hareketleri")), &QPushButton::clicked,
            this, [this] { CariHareketClick(); });
    connect(button(btn_ekstre, "btn_ekstre", QStringLiteral("Cari Ekstre Yazdır")), &QPushButton::clicked, this,
            [this] { CariEkstreYazdirClick(); });
    connect(button(btn_personel, "btn_personel", QStringLiteral("Personel Bilgileri")), &QPushButton::clicked, this,
            [this] { EkBilgilerClick(); });
    connect(button(btn_mail, "btn_mail", QStringLiteral("Mail Gönder")), &QPushButton::clicked, this,
            [this] { MailGonderClick(); });
    connect(button(btn_resim, "btn_resim", QStringLiteral("Resim Ekle-Düzenle")), &QPushButton::clicked, this,
            [this] { ResimEkleClick(); });
    connect(button(btn_dosya, "btn_dosya", QStringLiteral("Dosya Yönetimi"), QStringLiteral("Dosya Yönetimi Shift+D")),
            &QPushButton::clicked, this, [this] { DosyaYonetimiClick(); });
    connect(button(btn_kopya, "btn_kopya", QStringLiteral("Cari Kartı Kopyala")), &QPushButton::clicked, this,
            [this] { CariKartiKopyalaClick(); });
    connect(button(btn_isprogrami, "btn_isprogrami", QStringLiteral("İş Programı")), &QPushButton::clicked, this,
            [this] { IsProgramiClick(); });
    connect(button(btn_bakiye, "btn_bakiye", QStringLiteral("Bakiyesini Güncelle")), &QPushButton::clicked, this,
            [this] { BakiyesiniGuncelleClick(); });
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    // Marks each button with the window class of the request its handler opens. Whoever changes
    // the request in a handler must change the pair here as well.
    for (const auto& [b, windowClass] : {std::pair{btn_ch, accounts::LedgerWindowRequest::kWindowClass},
                                         std::pair{btn_personel, personnel::PersonnelCardRequest::kWindowClass},
                                         std::pair{btn_mail, shell::MailFormRequest::kWindowClass},
                                         std::pair{btn_dosya, shell::AttachmentsWindowRequest::kWindowClass},
                                         std::pair{btn_isprogrami, shell::WorkOrderRequest::kWindowClass}})
        b->setProperty("opensWindow", windowClass);

    auto* operations = new QMenu(QStringLiteral("İşlemler"), this);
    shell::addWindowCommand(this, operations, QStringLiteral("Tercüman Ara"), QKeySequence(Qt::CTRL | Qt::Key_F),
                            [this] { TercumanAraClick(); });
    shell::addWindowCommand(this, operations, QStringLiteral("Ek Bilgileri"),
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), [this] { EkBilgilerClick(); });
    shell::addWindowCommand(this, operations, QStringLiteral("Dosya Yönetimi"), QKeySequence(Qt::SHIFT | Qt::Key_D),
                            [this] { DosyaYonetimiClick(); });
    shell::addWindowCommand(this, operations, QStringLiteral("Tüm Cari Hareketleri"), QKeySequence(),
                            [this] { CariHareketClick(); });
    shell::addWindowCommand(this, operations, QStringLiteral("Bakiyesini Güncelle"), QKeySequence(),
                            [this] { BakiyesiniGuncelleClick(); });
    // Inserted before the Diger1 menu, so that menu keeps its place after the operations.
    menuBar->insertMenu(Diger1->menuAction(), operations);
    grid->installEventFilter(this);
    // Mouse events over a table's cells arrive at its viewport, which is the object eventFilter()
    // compares with. The filter on the grid alone would not see a double-click on a row.
    grid->viewport()->installEventFilter(this);
}

void Tfrm_tercumanlar::loadData()
{
    openList();
}

// Opens the list, then moves to the card with the given key; 0, the value for "no particular
// card", leaves the row where opening put it. rowChanged() is called outright at the end, so the
// boxes are refreshed even when no row signal comes, for instance for an empty list.
void Tfrm_tercumanlar::openList(qint64 key)
{
    runReportingErrors(messages(), [&] {
        cards().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        if (auto* model = qobject_cast<DatasetModel*>(grid->model()))
            for (const columns::TableColumn& c : TranslatorCards::records().columns())
                model->setCaption(c.name, c.caption);
        rowChanged();
    });
}

// The report runs on the same statement as the list, so both show the same cards.
std::optional<columns::ListStatement> Tfrm_tercumanlar::reportRows()
{
    return cards().list();
}

// True only with an open, non-empty list that stands on a row; the commands for a current card ask
// this first. The const_cast is there to reach dataset() from a const method, and the dataset is
// only read.
bool Tfrm_tercumanlar::hasCards() const
{
    auto& ds = const_cast<Tfrm_tercumanlar*>(this)->dataset();
    return ds.isOpen() && !ds.isEmpty() && ds.currentRow() >= 0;
}

bool Tfrm_tercumanlar::hasRecord()
{
    return hasCards();
}

// Updates the position label in every case, but the boxes only while the record is locked. Row
// index 2 of 12 rows reads "3 / 12"; a closed or empty list reads "0 / 0".
void Tfrm_tercumanlar::rowChanged()
{
    const Dataset& ds = dataset();
    lbl_sira->setText(
        QStringLiteral("%1 / %2").arg(hasCards() ? ds.currentRow() + 1 : 0).arg(ds.isOpen() ? ds.rowCount() : 0));
    // During editing the boxes hold typed input that a refill would overwrite. afterCancel()
    // relies on the lock being back for its refill.
    if (!isRecordLocked()) return;
    // Without a current card this stays blank, so fill() empties the boxes instead of leaving the
    // last card's values.
    RecordValues row;
    if (hasCards()) {
        row = TranslatorCards::records().fromDataset(ds);
        row.key = ds.value(QStringLiteral("KAYITNO")).toLongLong();
    }
    fill(row);
    setWindowTitle(QStringLiteral("TERCÜMANLAR              N O R E L S A              ŞİRKET : ") +
                   m_session.ctx.aktifsirketkodu + QStringLiteral("         TERCÜMAN ADI : ") +
                   row.text(QStringLiteral("TERCUMENADI")));
    // Must come after fill(), because showJobs() takes the translator number from m_row.
    showJobs();
}

void Tfrm_tercumanlar::showJobs()
{
    runReportingErrors(messages(), [&] {
        const QString number = m_row.text(QStringLiteral("TERCUMENNO")).trimmed();
        // A card without a number passes the control character \x01 instead, so the statement is
        // not asked for jobs whose translator number is blank.
        cards().jobsOf(number.isEmpty() ? QStringLiteral("\x01") : number).openIn(*m_jobs);
        // The customer's data and amounts only for those who may see them.
        QStringList hidden;
        if (!rights().has(Right::CARIBILGIGOR))
            hidden << QStringList{"MODEMESIYAPILDIMI", "ACIKLAMA",       "ALIMSAATI",       "TESLIMSAATI",
                                  "GECENSURE",         "MUSTERICARIKOD", "MUSTERICARIADRES"};
        if (!rights().has(Right::CARITUTARGOR))
            hidden << QStringList{"DURUM", "ALIMTARIHI", "MUSTERIVDAIRESI", "MUSTERIVERGINO", "MUSTERITEL"};
        // Sets every column, shown as well as hidden, so a column hidden earlier comes back when
        // the right is there. The grid's columns are numbered like the dataset's fields.
        for (int c = 0; c < m_jobs->fieldCount(); ++c)
            grd_isler->setColumnHidden(c, hidden.contains(m_jobs->fieldInfo(c).name));
    });
}

// Without a key there is only the placeholder. For key 42 the name is made from the prefix "TER",
// "42" and ".jpg".
QString Tfrm_tercumanlar::pictureFile() const
{
    const shell::PictureFiles files(m_session.ctx.programyolu);
    if (m_row.key <= 0) return files.placeholder();
    return files.shown(files.file(kPicturePrefix, QString::number(m_row.key), QStringLiteral(".jpg")));
}

// Makes the given card the current one and writes it into every registered box. m_row keeps the
// full values, while m_shown keeps the text each box shows; readControls() needs both.
void Tfrm_tercumanlar::fill(const RecordValues& row)
{
    m_row = row;
    m_shown.clear();
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QVariant v = row.values.value(it.key());
        QString text;
        switch (m_kinds.value(it.key())) {
            case Kind::Text:
                text = v.toString();
                break;
            case Kind::Number:
                // A null number is shown as an empty box and not as 0,00, so "not entered" can be
                // told from zero.
                text = v.isNull() ? QString() : displayformat::formatNumber(v.toDouble(), QStringLiteral("#,##0.00"));
                break;
            case Kind::Date: {
                // The column may deliver a date or a date with time; both are brought to one type,
                // and only the day is displayed. An invalid value gives an empty box.
                const QDateTime d =
                    v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
                text = d.isValid() ? displayformat::formatDate(d.date()) : QString();
                break;
            }
        }
        setTextOf(it.value(), text);
        // Read back from the box instead of using the text just set, because a length limit may
        // have shortened it. Compared with the full text, an untouched box would look edited and
        // the shortened text would be saved.
        m_shown.insert(it.key(), textOf(it.value()));
    }
    // The file name depends on m_row.key, so the picture is loaded after m_row has been replaced.
    lbl_resim->setPixmap(QPixmap(pictureFile()));
}

std::optional<RecordValues> Tfrm_tercumanlar::readControls()
{
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QString text = textOf(it.value());
        if (text == m_shown.value(it.key())) continue;  // as filled: the stored value stands
        const QString typed = text.trimmed();
        auto* edit = qobject_cast<QLineEdit*>(it.value());
        switch (m_kinds.value(it.key())) {
            case Kind::Text:
                // An emptied box, or one with only spaces, is stored as null and not as an empty
                // text.
                r.set(it.key(), typed.isEmpty() ? QVariant() : QVariant(typed));
                break;
            case Kind::Number: {
                const std::optional<double> n = shell::typedinput::number(edit, messages());
                // One refused box ends the whole reading. r is a copy, so m_row is unchanged and
                // the user can correct the entry and save again.
                if (!n) return std::nullopt;
                r.set(it.key(), *n);
                break;
            }
            case Kind::Date: {
                const std::optional<QDate> day = shell::typedinput::date(edit, messages());
                if (!day) return std::nullopt;
                // Two results have to be told apart: no value means the input was refused, an
                // invalid date means the box was left empty and is stored as null. A valid day is
                // stored with the time 00:00.
                r.set(it.key(), day->isValid() ? QVariant(QDateTime(*day, QTime(0, 0))) : QVariant());
                break;
            }
        }
    }
    return r;
}

// Adjusts the controls when the record is locked or opened for editing. The commands for choosing,
// creating or deleting cards work only under the lock, so the card being edited cannot be
// exchanged beneath the boxes.
void Tfrm_tercumanlar::followLock(bool locked)
{
    for (QWidget* page : {pnl_ek, pnl_hesap}) page->setEnabled(!locked);
    // The translator number can be entered for a new card only. It is the value showJobs() looks
    // up jobs by, so a stored card keeps it.
    m_editors.value(QStringLiteral("TERCUMENNO"))->setEnabled(isNewRecord());
    btn_cariara->setEnabled(!locked);
    for (QPushButton* b : {btn_yeni, btn_sil, btn_ara, btn_ch, btn_personel}) b->setEnabled(locked);
    if (locked) chk_cariac->setVisible(false);
}

// Gets the key before anything on screen changes; if that fails, the error is reported and the
// current card stays in the boxes.
RecordOutcome Tfrm_tercumanlar::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = cards().nextKey(); })) return RecordOutcome::nothing();
    // From here on m_row describes a card that is not stored yet. Methods that need a stored card
    // therefore ask isNewRecord() as well as testing the key.
    fill(cards().newCard(key));
    chk_cariac->setChecked(false);
    chk_cariac->setVisible(true);
    lbl_durum->setText(kNewStatus);
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_tercumanlar::saveRecord(bool isNew)
{
    const std::optional<RecordValues> card = readControls();
    if (!card) return RecordOutcome::nothing();
    // The account option counts for a new card only; on a changed card a tick left in the hidden
    // box has no effect.
    return cards().save(*card, isNew, isNew && chk_cariac->isChecked());
}

RecordOutcome Tfrm_tercumanlar::removeRecord()
{
    return cards().remove(m_row.key);
}

void Tfrm_tercumanlar::afterSave(const RecordOutcome& outcome)
{
    chk_cariac->setChecked(false);
    chk_cariac->setVisible(false);
    lbl_durum->setText(TranslatorCards::kSaved);
    // Reloads the list and goes to the saved card by the key in the outcome, since a new card has
    // no row in the list loaded before.
    openList(outcome.key);
}

void Tfrm_tercumanlar::afterRemove(const RecordOutcome&)
{
    openList();
}

// Fills the boxes again from the list's current row, which discards the typed values. For a
// cancelled new card this brings back the card that was current before.
void Tfrm_tercumanlar::afterCancel()
{
    chk_cariac->setVisible(false);
    rowChanged();
}

// Notes are attached by the card's key, so a card that is not stored has no target.
std::optional<shell::NotesTarget> Tfrm_tercumanlar::notesTarget()
{
    if (m_row.key <= 0 || isNewRecord()) return std::nullopt;
    return shell::NotesTarget{m_row.key, TranslatorCards::kNotesKind, m_row.text(QStringLiteral("TERCUMENNO")),
                              m_row.text(QStringLiteral("TERCUMENADI"))};
}

// Works only while the card is being edited. It changes the boxes and neither m_row nor m_shown,
// so readControls() finds the new texts different and takes them into the card.
bool Tfrm_tercumanlar::CariKoduAramaClick()
{
    if (isRecordLocked()) return false;
    std::optional<QVariantHash> account;
    // A replacement picker must return its values under CARIKOD and FIRMA_ADI, the names read
    // below; a missing one would empty its box.
    if (pickAccount) {
        account = pickAccount();
    } else if (const auto chosen = accounts::pickAccount(m_session, messages(), this)) {
        account =
            QVariantHash{{QStringLiteral("CARIKOD"), chosen->carikod}, {QStringLiteral("FIRMA_ADI"), chosen->firmaAdi}};
    }
    if (!account) return false;
    setTextOf(m_editors.value(QStringLiteral("CARIKOD")), account->value(QStringLiteral("CARIKOD")).toString());
    setTextOf(m_editors.value(QStringLiteral("CARIUNVAN")), account->value(QStringLiteral("FIRMA_ADI")).toString());
    return true;
}

// Allowed only under the lock, because it moves the list to another card. rowChanged() then loads
// that card into the boxes.
bool Tfrm_tercumanlar::TercumanAraClick()
{
    if (!isRecordLocked()) return false;
    std::optional<qint64> key;
    if (pickTranslator) {
        key = pickTranslator();
    } else if (const auto chosen = translation::pickTranslator(m_session, messages(), this, {})) {
        key = chosen->card.key;
    }
    if (!key) return false;
    dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
    rowChanged();
    return true;
}

bool Tfrm_tercumanlar::CariHareketClick()
{
    // Without both rights, or without a card, nothing happens.
    if (!TranslatorStatement::allowed(rights()) || !hasCards()) return false;
    const QString code = m_row.text(QStringLiteral("CARIKOD")).trimmed();
    if (code.isEmpty()) return false;
    return openWindow(accounts::LedgerWindowRequest{code, m_row.text(QStringLiteral("CARIUNVAN")), {}, false});
}

// Passes two callbacks to the shared statement routine: one makes the print from the current card,
// the other shows it. previewPrint, when set, takes the place of the preview window.
bool Tfrm_tercumanlar::CariEkstreYazdirClick()
{
    // The ledger's rule: without both rights, or without a card, nothing happens.
    if (!TranslatorStatement::allowed(rights()) || !hasCards()) return false;
    if (m_row.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) return false;
    const std::function<void(accounts::StatementPrint&)> preview = [this](accounts::StatementPrint& print) {
        if (previewPrint) return previewPrint(print);
        // The window receives a pointer to the report inside print. exec() returns only after the
        // window is closed, so the report outlives its use.
        ReportPreviewWindow window(print.report.prepare(), &print.report, messages(), this);
        window.exec();
    };
    return accounts::showStatementPrint(messages(), preview, [this] {
        Database& db = m_session.db;
        return TranslatorStatement::print(db, db.defaultTransaction(), m_session.ctx, m_row);
    });
}

// Needs the right and a stored card. The account's key is looked up from the code and is 0 when no
// account has it. An error in the lookup is reported, and the window is still opened with the
// other values.
bool Tfrm_tercumanlar::EkBilgilerClick()
{
    if (!rights().has(Right::OZELYETKI1) || !hasCards() || m_row.key <= 0) return false;
    personnel::PersonnelCardRequest request;
    request.carikod = m_row.text(QStringLiteral("CARIKOD")).trimmed();
    request.cariunvan = m_row.text(QStringLiteral("TERCUMENADI"));
    // The extra information belongs to the translator's account card, by its own key.
    if (!request.carikod.isEmpty())
        runReportingErrors(messages(), [&] { request.firmakodu = cards().accountKey(request.carikod).value_or(0); });
    return openWindow(request);
}

bool Tfrm_tercumanlar::DosyaYonetimiClick()
{
    if (m_row.key <= 0 || isNewRecord()) return false;
    shell::AttachmentsWindowRequest request;
    // Uses the same key and kind as notesTarget(), so files and notes are attached to the same
    // record.
    request.record = {m_row.key,
                      TranslatorCards::kNotesKind,
                      m_row.text(QStringLiteral("TERCUMENNO")),
                      m_row.text(QStringLiteral("TERCUMENADI")),
                      {}};
    return openWindow(request);
}

bool Tfrm_tercumanlar::ResimEkleClick()
{
    if (!rights().has(Right::OZELYETKI1)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (m_row.key <= 0 || isNewRecord()) return false;
    // Cancelling the file dialog gives an empty name, which ends the command without a message.
    const QString source = choosePicture ? choosePicture()
                                         : QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seçiniz"), {},
                                                                        QStringLiteral("Resimler (*.jpg *.jpeg)"));
    if (source.isEmpty()) return false;
    const shell::PictureFiles files(m_session.ctx.programyolu);
    // Built from the same prefix, key and extension as in pictureFile(), so the copy is the file
    // that is displayed from now on.
    const QString target = files.file(kPicturePrefix, QString::number(m_row.key), QStringLiteral(".jpg"));
    // The result is the text of the failure; an empty text means the copy succeeded.
    const QString failure = files.copyOver(source, target);
    if (!failure.isEmpty()) {
        messages().warning(failure);
        return false;
    }
    lbl_resim->setPixmap(QPixmap(pictureFile()));
    return true;
}

bool Tfrm_tercumanlar::MailGonderClick()
{
    if (!hasCards()) return false;
    return openWindow(
        shell::MailFormRequest{m_row.text(QStringLiteral("EMAIL")), m_row.text(QStringLiteral("TERCUMENADI"))});
}

// Opens the work orders of this card's account and hands over the card's own data with them. The
// card's key goes along as text and as number: 42 becomes "42" and 42.0. A double holds whole
// numbers exactly up to 2^53, so the key loses nothing in that range.
bool Tfrm_tercumanlar::IsProgramiClick()
{
    if (!hasCards()) return false;
    shell::WorkOrderRequest request;
    request.list = shell::WorkOrderList::Account;
    request.listAccount = m_row.text(QStringLiteral("CARIKOD"));
    request.carikod = m_row.text(QStringLiteral("CARIKOD"));
    request.cariunvan = m_row.text(QStringLiteral("CARIUNVAN"));
    request.evrakno = QString::number(m_row.key);
    request.evrakkayitno = static_cast<double>(m_row.key);
    request.evraktarihi = m_row.values.value(QStringLiteral("KAYITTARIHI")).toDate();
    request.evrakkayitturu = QStringLiteral("TERC");
    request.adres = m_row.text(QStringLiteral("ADRES"));
    request.tel1 = m_row.text(QStringLiteral("TEL1"));
    request.ceptel = m_row.text(QStringLiteral("CEPTEL"));
    return openWindow(request);
}

// Starts a new card in the normal way and then replaces its contents with the copy. Nothing is
// stored until the user saves.
bool Tfrm_tercumanlar::CariKartiKopyalaClick()
{
    if (!isRecordLocked()) {
        messages().warning(kSaveFirst);
        return false;
    }
    if (!hasCards()) return false;
    // A copy is needed here, because btn_yeniClick() runs newRecord(), whose fill() replaces
    // m_row.
    const RecordValues source = m_row;
    if (!btn_yeniClick()) return false;
    // m_row.key is by now the key of the new card. Copying card 42 when the next key is 57 thus
    // calls copyOf() with the values of card 42 and the key 57.
    RecordValues copy = TranslatorCards::copyOf(source, m_row.key);
    // Makes the copy the current m_row as well. The copied texts then count as unchanged in
    // readControls(), yet they are saved, because the reading starts from m_row.
    fill(copy);
    messages().information(TranslatorCards::kCopied);
    return true;
}

// Recounts the current card's figures and shows them; the button, the menu and the opening of the
// account tab all lead here. Returns false for an unsaved or missing card, for a database error,
// and when the counting comes back with a refusal.
bool Tfrm_tercumanlar::BakiyesiniGuncelleClick()
{
    if (isNewRecord() || m_row.key <= 0) return false;
    TranslatorFigures f;
    if (!runReportingErrors(messages(), [&] { f = cards().refreshFigures(m_row.key); })) return false;
    lbl_hesap->setText(f.panels.join(QStringLiteral("    ")));
    // The seven boxes show the figures just counted, whether or not the card could keep them.
    const auto number = [](double v) { return displayformat::formatNumber(v, QStringLiteral("#,##0.00")); };
    for (const auto& [column, text] :
         {std::pair{"YAPILANODEMETUTARI", number(f.borc)}, std::pair{"ALDIGIISTUTARI", number(f.alacak)},
          std::pair{"KALANBAKIYE", number(f.bakiye)}, std::pair{"BAKIYEDURUMU", f.side},
          std::pair{"ALDIGIISADETI", number(static_cast<double>(f.jobs))},
          std::pair{"YAPTIGITOPLAMKAREKTER", number(f.characters)},
          std::pair{"PERFORMANS", f.performance ? number(*f.performance) : QString()}}) {
        const QString key = QString::fromLatin1(column);
        setTextOf(m_editors.value(key), text);
        // The new text is recorded as the one shown. Otherwise readControls() would take the
        // counted figures for typed input when the card is being edited.
        m_shown.insert(key, textOf(m_editors.value(key)));
    }
    // Checked after the boxes are written, so the user sees the figures together with the warning.
    if (!f.refusal.isEmpty()) {
        messages().warning(f.refusal);
        return false;
    }
    const qint64 key = m_row.key;
    // Under the lock the list is reopened so that its row shows the new figures, and the key
    // brings it back to the same card. During editing it is left alone, to keep the list's row
    // under the card in the boxes.
    if (isRecordLocked()) openList(key);
    return true;
}

// Offers the values found in one column and puts the chosen one into its box. The column name is
// both the field to search and the key of the box. As only the box changes, the value is stored
// when the card is saved.
bool Tfrm_tercumanlar::valuePicked(const QString& column)
{
    std::optional<QString> value;
    if (pickValue)
        value = pickValue(column);
    else
        value = shell::pickDistinctValue(m_session, messages(), this, QStringLiteral("TERCUMANLAR"), column);
    // A value chosen while the card is locked is dropped.
    if (!value || isRecordLocked()) return false;
    setTextOf(m_editors.value(column), *value);
    return true;
}

// Handles double-clicks on the picture, the list and the boxes named in kValueColumns. Returning
// true keeps the event from the widget, so a line edit does not also select the word under the
// mouse.
bool Tfrm_tercumanlar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == lbl_resim) {
            ResimEkleClick();
            return true;
        }
        if (watched == grid->viewport()) {
            CariHareketClick();
            return true;
        }
        for (const QString& column : kValueColumns) {
            QWidget* w = m_editors.value(column);
            auto* combo = qobject_cast<QComboBox*>(w);
            // The event may come from the box itself or, for a combo box, from its inner line
            // edit; both lead to the same column.
            if (watched == w || (combo && watched == combo->lineEdit())) {
                valuePicked(column);
                return true;
            }
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

}  // namespace nor::translation
