#include "tfrm_ekbilgiler.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "doubleclickaction.h"
#include "messages.h"
#include "payrollparameters.h"
#include "personnelpages.h"
#include "personnelpicker.h"
#include "personnelrecords.h"
#include "picturefiles.h"
#include "requests/accountrequests.h"
#include "requests/personnelrequests.h"
#include "requests/shellrequests.h"
#include "sqltext.h"
#include "tfrm_farkliolan.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::personnel {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

shell::ModuleWindowDefinition Tfrm_ekbilgiler::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("personel");
    // The card writes the payroll window's parameter rows and starts new cards from them.
    d.windowKey = PayrollParameters::kWindowKey;
    d.parameters = PayrollParameters::definitions();
    d.longParameterPositions = PayrollParameters::longPositions();
    d.caption = QStringLiteral("PERSONEL MODÜLÜ");
    return d;
}

Tfrm_ekbilgiler::Tfrm_ekbilgiler(shell::Session& session, Messages& messages, QWidget* parent)
    : PersonnelRecordWindow(session, messages, windowDefinition(), cardRecords(), parent)
{
    m_notes = Notes{PersonnelCards::kNotesKind, QStringLiteral("CARIKODU"), QStringLiteral("ADSOYAD")};
    setObjectName(QStringLiteral("frm_ekbilgiler"));

    // The commands that act on a saved card stay above the entry pages.
    QHBoxLayout* tools = addToolRow();
    btn_personelbul = toolButton(tools, "btn_personelbul", QStringLiteral("Personel Bul  Ctrl+F"));
    btn_ch = toolButton(tools, "btn_ch", QStringLiteral("C.H"));
    btn_bodro = toolButton(tools, "btn_bodro", QStringLiteral("BODRO"));
    btn_resim = toolButton(tools, "btn_resim", QStringLiteral("Resmi Ekle - Düzenle"));
    img_resim = finishToolRow(tools, true);

    PageControl1 = addPageControl();
    buildPages();

    addListGrid(false);
    showListColumns({
        {"UYENO", "REF NO"},
        {"ADSOYAD", "ADI SOYADI"},
        {"BABAADI", "BABA ADI"},
        {"ANNEADI", "ANNE ADI"},
        {"REFERANS", "REFERANS"},
        {"MESLEK", "MESLEK"},
        {"CINSIYET", "CINSIYET"},
        {"MEDENIDURUM", "MEDENI DURUM"},
        {"DOGUMTARIHI", "DOGUM TARIHI"},
        {"DOGUMYERI", "DOGUM YERI"},
        {"EKTEL1", "EKTEL1"},
        {"EKTEL2", "EKTEL2"},
        {"ADRES2", "ADRES2"},
        {"KANGRUBU", "KAN GRUBU"},
        {"REFERANSTEL", "REFERANS TEL"},
        {"TCKIMLIKNO", "TC KIMLIKNO"},
        {"KIMLIKTURU", "KIMLIK TURU"},
        {"KIMLIKSERINO", "KIMLIK SERI NO"},
        {"NUFUSIL", "NUFUS IL"},
        {"NUFUSILCE", "NUFUS ILCE"},
        {"NUFUSMAHALLE", "NUFUS MAHALLE"},
        {"NUFUSKOY", "NUFUS KOY"},
        {"NUFUSCILTNO", "NUFUS CILT NO"},
        {"NUFUSAILESIRANO", "NUFUS AILE SIRA NO"},
        {"NUFUSSIRANO", "NUFUS SIRA NO"},
        {"AYLIKGELIR", "AYLIK GELIR"},
        {"AIDATTUTARI", "AIDAT TUTARI"},
        {"UYELIKBASVURUTARIHI", "UYELIK BASVURU TARIHI"},
        {"UYELIKKABULTARIHI", "UYELIK KABUL TARIHI"},
        {"UYELIKCIKISTARIHI", "UYELIK CIKIS TARIHI"},
        {"CIKISNEDENI", "CIKIS NEDENI"},
        {"ACIKLAMA", "ACIKLAMA"},
    });

    buildMenus();
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool) { applyPageLock(); });
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { btn_bodroClick(); });
    connect(btn_personelbul, &QPushButton::clicked, this, [this] { PersonelBul1Click(); });
    connect(btn_ch, &QPushButton::clicked, this, [this] { btn_chClick(); });
    connect(btn_bodro, &QPushButton::clicked, this, [this] { btn_bodroClick(); });
    connect(btn_resim, &QPushButton::clicked, this, [this] { btn_resimClick(); });
    linkWindow(btn_ch, accounts::LedgerWindowRequest::kWindowClass);
    linkWindow(btn_bodro, PayrollWindowRequest::kWindowClass);
    linkWindow(btn_resim, shell::PictureBrowserRequest::kWindowClass);

    pickAccount = [this]() -> std::optional<AccountChoice> {
        accounts::AccountPickRequest request;
        request.caption = QStringLiteral("CARI KARTTAN PERSONEL ARAMA");
        const auto card = accounts::pickAccount(this->session(), this->messages(), this, request);
        if (!card) return std::nullopt;
        const auto text = [&card](const char* c) { return card->row.text(QString::fromLatin1(c)); };
        return AccountChoice{card->firmaKodu, card->carikod, card->firmaAdi, text("ADRES"),  text("ILCE"),
                             text("IL"),      text("TEL1"),  text("TEL2"),   text("CEP_TEL")};
    };
    pickCard = [this]() -> std::optional<qint64> {
        const auto pick = pickPersonnel(this->session(), this->messages(), this);
        if (!pick) return std::nullopt;
        return pick->key;
    };
    pickValue = [this](const QString& column) {
        return shell::pickDistinctValue(this->session(), this->messages(), this, QStringLiteral("ekbilgi"), column);
    };
    resize(1200, 820);
}

Tfrm_ekbilgiler::~Tfrm_ekbilgiler() = default;

void Tfrm_ekbilgiler::buildPages()
{
    const QStringList marital = {QString(), QStringLiteral("Evli"), QStringLiteral("Bekar"), QStringLiteral("Dul"),
                                 QStringLiteral("Boşanmış")};
    const QStringList sexes = {QString(), QStringLiteral("KADIN"), QStringLiteral("ERKEK")};
    const auto page = [this](const QString& title, const QList<PageField>& fields, int perRow = 3) {
        return addFieldPage(PageControl1, title, fields, perRow);
    };
    QGridLayout* general =
        page(QStringLiteral("Genel Bilgiler"),
             {{"UYENO"},
              {"ADSOYAD"},
              {"MESLEK", {}, true},
              {"DEPARTMAN", {}, true},
              {"VARDIYA", {}, true},
              {"CALISMADURUMU", {QString(), QStringLiteral("ÇALIŞIYOR"), QStringLiteral("ÇALIŞMIYOR")}, true},
              {"SICILNO"},
              {"EKTEL1"},
              {"EKTEL2"},
              {"ELTEL"},
              {"ADRES2"},
              {"CARIKODU"},
              {"FIRMA_KODU"}});
    for (const char* readOnly : {"CARIKODU", "FIRMA_KODU"})
        if (auto* e = qobject_cast<QLineEdit*>(m_fields.field(QString::fromLatin1(readOnly)))) e->setReadOnly(true);
    btn_cariara = new QPushButton(QStringLiteral("Carı Kart Arama"), general->parentWidget());
    btn_cariara->setObjectName(QStringLiteral("btn_cariara"));
    general->addWidget(btn_cariara, general->rowCount() - 1, 0, 1, 2);
    connect(btn_cariara, &QPushButton::clicked, this, [this] { btn_cariaraClick(); });

    page(QStringLiteral("Kimlik Bilgileri"), {{"TCKIMLIKNO"},
                                              {"KIMLIKTURU"},
                                              {"KIMLIKSERINO"},
                                              {"MEDENIDURUM", marital},
                                              {"CINSIYET", sexes},
                                              {"ANNEADI"},
                                              {"BABAADI"},
                                              {"DOGUMTARIHI"},
                                              {"DOGUMYERI"},
                                              {"NUFUSIL"},
                                              {"NUFUSILCE"},
                                              {"NUFUSMAHALLE"},
                                              {"NUFUSKOY"},
                                              {"NUFUSCILTNO"},
                                              {"NUFUSAILESIRANO"},
                                              {"NUFUSSIRANO"}});
    page(QStringLiteral("Maaş Bilgileri"), {{"AYLIKGELIR", {}, true},
                                            {"MAASGRUBU", {}, true},
                                            {"MAASODEMEGUNU"},
                                            {"BANKAADI", {}, true},
                                            {"BANKASUBEADI", {}, true},
                                            {"BANKAHESAPNO"},
                                            {"CALISMAYERI", {}, true}});
    page(QStringLiteral("Bodro Bilgileri"), {{"ISVERENSICILNO", {}, true},
                                             {"ISVERENUNVANI", {}, true},
                                             {"VDAIRESIADI", {}, true},
                                             {"VDAIRESINO", {}, true},
                                             {"ESDURUMU", {}, true},
                                             {"BODROYILI", {}, true},
                                             {"ASGARIGECIMINDIRIMORANI", {}, true},
                                             {"AYLIKCALISILANGUNSAYISI", {}, true},
                                             {"YEVMIYESI", {}, true},
                                             {"AYLIKYOLYEMEKGUNSAYISI", {}, true},
                                             {"YEMEKBIRIMUCRETI", {}, true},
                                             {"YOLBIRIMUCRETI", {}, true},
                                             {"FAZLAMESAITUTARI", {}, true},
                                             {"SIGPRIMESASKAZANCORANI", {}, true},
                                             {"SIGPRIMISCIORANI", {}, true},
                                             {"SIGPRIMISVERENORANI", {}, true},
                                             {"ISSKSIGPRIMISCIORANI", {}, true},
                                             {"ISSKSIGPRIMISVERENORANI", {}, true},
                                             {"GELIRVERGISIORANI", {}, true},
                                             {"ASGARIGECIMINDIRIMIORANI", {}, true},
                                             {"DAMGAVERGISIORANI", {}, true}});
    QGridLayout* family = page(QStringLiteral("Aile Bilgileri"), {{"ESADI"},
                                                                  {"ESTEL"},
                                                                  {"ESMESLEGI"},
                                                                  {"ESTCKIMLIKNO"},
                                                                  {"ESDOGUMTARIHI"},
                                                                  {"ESDOGUMYERI"},
                                                                  {"EVLILIKTARIHI"},
                                                                  {"COCUKSAYISI"}});
    auto* children = new QTabWidget(family->parentWidget());
    children->setObjectName(QStringLiteral("PageControl2"));
    for (int n = 1; n <= 4; ++n) {
        auto* w = new QWidget(children);
        auto* g = new QGridLayout(w);
        const QString nth = QString::number(n);
        m_fields.add(g, 0, 0, QStringLiteral("COCUKADI") + nth);
        m_fields.add(g, 0, 1, QStringLiteral("COCUKDOGUMYERI") + nth);
        m_fields.add(g, 1, 0, QStringLiteral("COCUKDOGUMTARIHI") + nth);
        m_fields.add(g, 1, 1, QStringLiteral("COCUKTCKIMLIKNO") + nth);
        children->addTab(w, nth + QStringLiteral(".Çocuk"));
    }
    family->addWidget(children, family->rowCount(), 0, 1, 6);
    page(QStringLiteral("Diğer"),
         {{"KANGRUBU",
           {QString(), QStringLiteral("A+"), QStringLiteral("A-"), QStringLiteral("B+"), QStringLiteral("B-"),
            QStringLiteral("AB"), QStringLiteral("0")}},
          {"BOY"},
          {"KILO"},
          {"SAKATLIKDURUMU"},
          {"HASTALIKDURUMU"},
          {"OGRENIMDURUMU",
           {QString(), QStringLiteral("İLKOKUL"), QStringLiteral("ORTAOKUL"), QStringLiteral("LİSE"),
            QStringLiteral("YÜKSEKOKUL"), QStringLiteral("ÜNİVERSİTE"), QStringLiteral("YÜKSEK LİSANS"),
            QStringLiteral("ÖĞRENCİ")}},
          {"ASKERLIKDURUMU", {QString(), QStringLiteral("YAPTI"), QStringLiteral("TECİLLİ"), QStringLiteral("MUAF")}},
          {"AIDATTUTARI"},
          {"ACIKLAMA"}});
    page(QStringLiteral("Kurumsal Bilgiler"), {{"REFERANS"},
                                               {"REFERANSTEL"},
                                               {"UYELIKBASVURUTARIHI"},
                                               {"UYELIKKABULTARIHI"},
                                               {"UYELIKCIKISTARIHI"},
                                               {"CIKISNEDENI"},
                                               {"SONCALISILANFIRMA"},
                                               {"SONCALISILANTEL"}});
    auto* notes = new QWidget(PageControl1);
    auto* notesLayout = new QVBoxLayout(notes);
    auto* openNotes = new QPushButton(QStringLiteral("Personel Notlarını Aç"), notes);
    openNotes->setObjectName(QStringLiteral("btn_notlar"));
    connect(openNotes, &QPushButton::clicked, Notlar1, &QAction::trigger);
    notesLayout->addWidget(openNotes, 0, Qt::AlignLeft);
    notesLayout->addStretch(1);
    PageControl1->addTab(notes, QStringLiteral("Notlar"));
}

void Tfrm_ekbilgiler::buildMenus()
{
    Arama1->setText(QStringLiteral("Personel Bul"));
    takeCommand(Arama1, [this] { PersonelBul1Click(); });
    QMenu* reports = new QMenu(QStringLiteral("Rapor"), menuBar);
    connect(reports->addAction(QStringLiteral("Çalışan Vizite Kağıdı")), &QAction::triggered, this,
            [this] { yazdir(QStringLiteral("EK4.frf")); });
    connect(reports->addAction(QStringLiteral("Eş ve Çocuk Vizite Kağıdı")), &QAction::triggered, this,
            [this] { yazdir(QStringLiteral("EK5.frf")); });
    menuBar->insertMenu(Kapat1, reports);
    QMenu* tools = new QMenu(QStringLiteral("İşlemler"), menuBar);
    connect(tools->addAction(QStringLiteral("Ecxele Aktar")), &QAction::triggered, this,
            [this] { m_outputs->excelAktar2(dataset(), windowTitle()); });
    connect(tools->addAction(QStringLiteral("Raporlama")), &QAction::triggered, this,
            [this] { m_outputs->raporlama(); });
    connect(tools->addAction(QStringLiteral("Rapor")), &QAction::triggered, this,
            [this] { m_outputs->rapor(cards().list(inputs)); });
    connect(tools->addAction(QStringLiteral("Personel Kartı Bas")), &QAction::triggered, this,
            [this] { yazdir(QStringLiteral("ekbilgi.frf")); });
    connect(tools->addAction(QStringLiteral("Bodro Ekran Parametrelerini Yükle")), &QAction::triggered, this,
            [this] { BodroEkranParametreleriniYukle1Click(); });
    menuBar->insertMenu(Kapat1, tools);
}

PersonnelCards Tfrm_ekbilgiler::cards()
{
    return PersonnelCards(session().db, session().db.defaultTransaction(), session().ctx, rights());
}

void Tfrm_ekbilgiler::applyPageLock()
{
    // The pages stay browsable while locked; their boxes take input only while open. The notes (the last
    // page) keep their own window, open in both states.
    lockPages(PageControl1, PageControl1->count() - 1, {btn_personelbul});
}

void Tfrm_ekbilgiler::loadData()
{
    // Either rights row opens the window: the "personel" row, else the "ekbilgi" row.
    if (!rights().rowExists)
        frame().setRights(shell::RightsService(session().db, session().db.defaultTransaction())
                              .load(session().ctx, QStringLiteral("ekbilgi")));
    openList();
}

void Tfrm_ekbilgiler::openList(qint64 key)
{
    open(cards().list(inputs), key);
}

void Tfrm_ekbilgiler::rowChanged()
{
    if (!isRecordLocked()) return;
    m_fields.fill(cardRecords().fromDataset(dataset()));
    showPicture();
}

void Tfrm_ekbilgiler::showPicture()
{
    showRowPicture(img_resim, PersonnelCards::kPicturePrefix, QStringLiteral("Fotoğraf"));
}

RecordOutcome Tfrm_ekbilgiler::newRecord()
{
    const RecordOutcome shown = showNew(
        cards().newCard(inputs, PayrollParameters::load(session().db, session().db.defaultTransaction()), m_new),
        PageControl1);
    if (!shown.done()) return shown;
    showPicture();
    // Without an account to work on, the card's account is chosen at once.
    if (!inputs.accountMode()) btn_cariaraClick();
    if (QWidget* code = m_fields.field(QStringLiteral("UYENO"))) code->setFocus();
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_ekbilgiler::saveRecord(bool isNew)
{
    if (!askSave()) return RecordOutcome::nothing();
    return cards().save(shownRow(), isNew);
}

void Tfrm_ekbilgiler::clearCallerInputs()
{
    inputs = {};
}

void Tfrm_ekbilgiler::btn_cariaraClick()
{
    if (isRecordLocked() || !pickAccount) return;
    const std::optional<AccountChoice> account = pickAccount();
    if (!account) return;
    RecordValues card;
    PersonnelCards::takeAccount(card, *account);
    for (auto it = card.values.cbegin(); it != card.values.cend(); ++it) {
        const QVariant& v = it.value();
        m_fields.setText(it.key(),
                         it.key() == QLatin1String("FIRMA_KODU") ? QString::number(account->firmaKodu) : v.toString());
    }
    if (isNewRecord()) m_new.set(QStringLiteral("FIRMA_KODU"), static_cast<double>(account->firmaKodu));
}

void Tfrm_ekbilgiler::btn_chClick()
{
    openAccountLedger(QStringLiteral("ADSOYAD"));
}

void Tfrm_ekbilgiler::btn_bodroClick()
{
    if (!hasRecord() || !rights().has(Right::OZELYETKI1)) return;
    if (const std::optional<QString> code = accountOfShown()) openWindow(PayrollWindowRequest{*code});
}

void Tfrm_ekbilgiler::btn_resimClick()
{
    if (choosePicture(PersonnelCards::kPicturePrefix)) showPicture();
}

void Tfrm_ekbilgiler::PersonelBul1Click()
{
    if (!isRecordLocked() || !pickCard) return;
    const std::optional<qint64> key = pickCard();
    if (key) dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

void Tfrm_ekbilgiler::BodroEkranParametreleriniYukle1Click()
{
    EkranParametreleriniYkle1Click();
}

bool Tfrm_ekbilgiler::yazdir(const QString& layoutFile)
{
    if (!frame().require(Right::RAPOR)) return false;
    if (!hasRecord()) return false;
    const qint64 key = cardRecords().fromDataset(dataset()).key;
    return m_outputs->printLayout(
        layoutFile,
        columns::ListStatement{
            QStringLiteral("select * from ekbilgi where kayitno = :k and "
                           "sirketkodu = :company"),
            {{QStringLiteral("k"), key}, {QStringLiteral("company"), shell::sqlValue(session().ctx.aktifsirketkodu)}}});
}

}  // namespace nor::personnel
