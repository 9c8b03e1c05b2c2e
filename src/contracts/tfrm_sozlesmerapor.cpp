/*
 * Adds to the general report window what contracts need: comparison choices and pickers for the
 * criteria, grouped totals under the list, sample printouts, and a page for sending text messages.
 * The base window runs the list; the sample prints and the messages then work from the statement
 * of the list being shown, so they do nothing until there is one. Grouped reports fill a separate
 * dataset, which leaves the list as it was. The rights are loaded before the window is built and
 * decide whether money is shown, whether a contract may be opened and whether messages may be
 * sent.
 */
#include "tfrm_sozlesmerapor.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "layoutprint.h"
#include "messages.h"
#include "moduleopener.h"
#include "requests/contractrequests.h"
#include "smsoperators.h"
#include "transaction.h"
#include "userpicker.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::contracts {

namespace {

// Reads the user's rights for the contract module through the session's default transaction.
shell::Rights contractRights(shell::Session& session)
{
    return shell::RightsService(session.db, session.db.defaultTransaction()).load(session.ctx, kContractRightsModule);
}

}  // namespace

// Delegates so that the rights are known before the base class is constructed: the report object
// passed to the base already needs them to decide on showing money, and m_rights does not exist at
// that point.
Tfrm_sozlesmerapor::Tfrm_sozlesmerapor(shell::Session& session, Messages& messages, QWidget* parent)
    : Tfrm_sozlesmerapor(session, messages, contractRights(session), parent)
{}

// Works with the rights it is given instead of loading them. The criteria boxes come from the base
// class, so the side choices and picker buttons can be attached to them by name straight away.
Tfrm_sozlesmerapor::Tfrm_sozlesmerapor(shell::Session& session, Messages& messages, const shell::Rights& rights,
                                       QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<ContractReports>(session.db, session.db.defaultTransaction(), session.ctx,
                                                            ContractReports::moneyShown(rights)),
                          parent),
      m_rights(rights),
      m_group(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(kWindowClass);
    addSideChoice(QStringLiteral("edt_sozlesmetutari"), QStringLiteral("cmb_sozlesmetutari"));
    addSideChoice(QStringLiteral("edt_bakiye"), QStringLiteral("cmb_bakiye"));
    addPickerButton(QStringLiteral("edt_carikod2"), QStringLiteral("btn_cariara"), QStringLiteral("Carı Kod Arama"),
                    [this] { btn_cariaraClick(); });
    addPickerButton(QStringLiteral("edt_yetkili2"), QStringLiteral("btn_yetkiliara"), QStringLiteral("Yetkili Arama"),
                    [this] {
                        pickUserInto({QStringLiteral("edt_yetkili1"), QStringLiteral("edt_yetkili2")});
                    });
    addPickerButton(QStringLiteral("edt_muhendis"), QStringLiteral("btn_muhendisara"), QStringLiteral("Mühendis Arama"),
                    [this] { pickUserInto({QStringLiteral("edt_muhendis")}); });
    addPickerButton(QStringLiteral("edt_yapanusta"), QStringLiteral("btn_daireiciustaara"),
                    QStringLiteral("Daireici Ustası Arama"),
                    [this] { pickAccountTitleInto(QStringLiteral("edt_yapanusta")); });
    addPickerButton(QStringLiteral("edt_kolonusta"), QStringLiteral("btn_kolonustaara"),
                    QStringLiteral("Kolon Ustası Arama"),
                    [this] { pickAccountTitleInto(QStringLiteral("edt_kolonusta")); });
    addPickerButton(QStringLiteral("edt_ekusta"), QStringLiteral("btn_ekustaara"), QStringLiteral("Ek Usta Arama"),
                    [this] { pickAccountTitleInto(QStringLiteral("edt_ekusta")); });

    // The group rows under the list, hidden until a grouped report runs.
    grd_grup = new DataGrid(this);
    grd_grup->setObjectName(QStringLiteral("grd_grup"));
    grd_grup->setMessages(&messages);
    // The grid only points at the dataset, which m_group owns; the destructor has to undo this
    // link.
    grd_grup->setDataset(m_group.get());
    // With this policy the actions added to the grid become its right-click menu, so no separate
    // menu object is needed.
    grd_grup->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* hide = new QAction(QStringLiteral("Gizle"), grd_grup);
    connect(hide, &QAction::triggered, grd_grup, &QWidget::hide);
    auto* excel = new QAction(QStringLiteral("Excele Aktar"), grd_grup);
    // Exports the group rows rather than the contract list, under the window's title.
    connect(excel, &QAction::triggered, this, [this] { outputs().excelAktar2(*m_group, windowTitle()); });
    grd_grup->addActions({hide, excel});
    grd_grup->hide();
    body()->insertWidget(1, grd_grup);

    buildSmsPage();

    addCommand(mnu_rapor, QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });
    QMenu* special = menuBar->addMenu(QStringLiteral("Özel Raporlar"));
    special->setObjectName(QStringLiteral("OzelRaporlar1"));
    // The report is captured by value, since the menu command runs long after the loop variable
    // has gone.
    for (const ContractGroupReport& r : ContractReports::groupReports())
        addCommand(special, r.caption, [this, r] { grupRaporu(r); });
    QMenu* samples = menuBar->addMenu(QStringLiteral("Rapor Örnekleri"));
    samples->setObjectName(QStringLiteral("RaporOrnekleri1"));
    for (const shell::PrintChoice& p : ContractReports::printouts()) {
        // A copy of the file name for the same reason: the command must not refer back to an item
        // of the finished loop.
        const QString file = p.file;
        addCommand(samples, p.caption, [this, file] { raporOrnegi(file); });
    }
    connect(&grid(), &DataGrid::rowDoubleClicked, this, [this](int row) { openContract(row); });
}

// Members are destroyed before the base class deletes the child widgets, so m_group goes while the
// grid still exists. Detaching it first keeps the grid from touching a dataset that is already
// gone.
Tfrm_sozlesmerapor::~Tfrm_sozlesmerapor()
{
    grd_grup->setDataset(nullptr);
}

// Gives an amount box a choice of equal (E), less (K) or greater (B), with E selected at first.
// The combo box is entered in combos under its name, next to the other criteria controls. Without
// such an amount box nothing is added.
void Tfrm_sozlesmerapor::addSideChoice(const QString& amountBox, const QString& name)
{
    QLineEdit* box = edits.value(amountBox);
    if (!box) return;
    auto* side = new QComboBox(this);
    side->setObjectName(name);
    side->addItems({QStringLiteral("E"), QStringLiteral("K"), QStringLiteral("B")});
    side->setToolTip(QStringLiteral("E: Eşit, K: Küçük, B: Büyük"));
    combos.insert(name, side);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    panel()->getItemPosition(panel()->indexOf(box), &row, &column, &rowSpan, &columnSpan);
    // Looks to the right of the amount box for the first empty cell, so that buttons or labels
    // already there are not covered. With the box in column 1 and column 2 taken, the choice lands
    // in column 3.
    int free = column + 1;
    while (panel()->itemAtPosition(row, free)) ++free;
    panel()->addWidget(side, row, free);
}

// Builds the page once, during construction. The tick boxes and account fields are only read when
// a button is pressed, through smsExtras and smsAccount.
void Tfrm_sozlesmerapor::buildSmsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tab_sms"));
    auto* g = new QGridLayout(page);
    edt_smsmetni = new QLineEdit(page);
    edt_smsmetni->setObjectName(QStringLiteral("edt_smsmetni"));
    edt_smsmetni->setMaxLength(ContractSms::kTextLimit);
    lbl_sayac = new QLabel(QStringLiteral(" 0 / 160"), page);
    lbl_sayac->setObjectName(QStringLiteral("lbl_sayac"));
    // The counter follows each change of the text. The size is in UTF-16 units, so a character
    // outside the basic plane, such as most emoji, counts as two.
    connect(edt_smsmetni, &QLineEdit::textChanged, this,
            [this](const QString& t) { lbl_sayac->setText(ContractSms::counter(static_cast<int>(t.size()))); });
    const auto box = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edt_kullaniciadi = box("edt_kullaniciadi");
    edt_sifre = box("edt_sifre");
    edt_sifre->setEchoMode(QLineEdit::Password);
    edt_clientkodu = box("edt_clientkodu");
    // The account the program keeps fills the boxes; the password stays masked.
    const messaging::SmsAccount kept = messaging::SmsAccount::stored(session().ctx.programyolu);
    edt_kullaniciadi->setText(kept.userName);
    edt_sifre->setText(kept.password);
    edt_clientkodu->setText(kept.clientCode);
    g->addWidget(new QLabel(QStringLiteral("Gönderilecek SMS Metni"), page), 0, 0);
    g->addWidget(edt_smsmetni, 0, 1, 1, 3);
    g->addWidget(lbl_sayac, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı :"), page), 1, 0);
    g->addWidget(edt_kullaniciadi, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Şifre :"), page), 2, 0);
    g->addWidget(edt_sifre, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Client Kodu :"), page), 3, 0);
    g->addWidget(edt_clientkodu, 3, 1);
    // Captions hold Turkish letters and are decoded as UTF-8, while the object names are plain
    // ASCII, for which Latin-1 is enough.
    const auto tick = [page](const char* name, const char* caption) {
        auto* t = new QCheckBox(QString::fromUtf8(caption), page);
        t->setObjectName(QString::fromLatin1(name));
        return t;
    };
    chk_onay = tick("chk_onay", "Proje Onaylandı Bilgisi Gönder");
    chk_randevu = tick("chk_randevu", "Gaz Ac.Rand. Tarihi Bildir");
    chk_gazacildi = tick("chk_gazacildi", "Gaz Acıldı Tebriği Gönder");
    chk_ozet = tick("chk_ozet", "Sözleşme Özeti Gönder");
    chk_odeme = tick("chk_odeme", "Ödeme Özeti Gönder");
    chk_isebaslama = tick("chk_isebaslama", "İşe Başlama Tarihi Bildir");
    chk_usta = tick("chk_usta", "Usta Adı Ekle");
    chk_bakiye = tick("chk_bakiye", "Mesaja Bakiye Bilgisi Ekle");
    // Fills two columns of four, starting at row 1 and column 2. The sixth box, chk_isebaslama,
    // has i = 5 and so goes to row 1 + 1 = 2, column 2 + 1 = 3. A ninth box would open a further
    // column.
    int i = 0;
    for (QCheckBox* t :
         {chk_onay, chk_randevu, chk_gazacildi, chk_ozet, chk_odeme, chk_isebaslama, chk_usta, chk_bakiye})
        g->addWidget(t, 1 + i % 4, 2 + i / 4), ++i;
    btn_smsgonder = new QPushButton(QStringLiteral("S M S     G Ö N D E R"), page);
    btn_smsgonder->setObjectName(QStringLiteral("btn_smsgonder"));
    btn_tamam = new QPushButton(QStringLiteral("Tamam"), page);
    btn_tamam->setObjectName(QStringLiteral("btn_tamam"));
    // Without this, Enter pressed while typing the message in a dialog could start the sending.
    for (QPushButton* b : {btn_smsgonder, btn_tamam}) b->setAutoDefault(false);
    connect(btn_smsgonder, &QPushButton::clicked, this, [this] { btn_smsgonderClick(); });
    connect(btn_tamam, &QPushButton::clicked, this, [this] { btn_tamamClick(); });
    g->addWidget(btn_smsgonder, 5, 1);
    g->addWidget(btn_tamam, 5, 2);
    // A shared, read-only reply area: sending and the account query both overwrite it with their
    // latest answer.
    mmo_cevap = new QPlainTextEdit(QStringLiteral("Hesap Durumu"), page);
    mmo_cevap->setObjectName(QStringLiteral("mmo_cevap"));
    mmo_cevap->setReadOnly(true);
    g->addWidget(mmo_cevap, 6, 0, 1, 5);
    g->setRowStretch(6, 1);
    tabs->addTab(page, QStringLiteral("Sms Gönder"));
}

// Runs one grouped report in two forms, first as rows under the list and then as a print. It stops
// without showing the grid if listOnly refuses, if no grouping exists for the column or if the
// query fails. The result is that of the print, so the rows can be visible even when it returns
// false.
bool Tfrm_sozlesmerapor::grupRaporu(const ContractGroupReport& report)
{
    if (!listOnly()) return false;
    const std::optional<columns::ListStatement> grouped = reports().groupBy(report.column);
    if (!grouped) return false;
    bool opened = guarded([&] {
        grouped->openIn(*m_group);
        m_group->fetchAll();
    });
    if (!opened) return false;
    grd_grup->setVisibleColumns({QStringLiteral("ACIKLAMA"), QStringLiteral("ADET"), QStringLiteral("TUTAR1")});
    grd_grup->setCaption(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    grd_grup->setCaption(QStringLiteral("ADET"), QStringLiteral("Adet"));
    grd_grup->setCaption(QStringLiteral("TUTAR1"), QStringLiteral("Sözleşme Tutarı"));
    m_group->setDisplayFormat(QStringLiteral("TUTAR1"), QStringLiteral("#,##0.00"));
    grd_grup->show();
    // The list and its prints stay on the contract list: the group rows have their own dataset.
    return shell::showPrint<shell::LayoutPrint>(messages(), outputs().preview, [&] {
        auto print = std::make_unique<shell::LayoutPrint>();
        Database& db = session().db;
        // The print is opened on the same grouped statement as the grid, so both show the same
        // grouping. The title is set afterwards because the layout has to be loaded before one of
        // its objects can be given text.
        shell::openLayoutPrint(*print, db, db.defaultTransaction(), session().ctx.programyolu, report.layout, *grouped);
        print->report.setObjectText(QStringLiteral("Mraporadi"), report.title);
        return print;
    });
}

bool Tfrm_sozlesmerapor::raporOrnegi(const QString& layout)
{
    // Nothing listed: nothing to print.
    if (shownList().sql.isEmpty()) return false;
    // The layout is filled from the statement of the list as shown, so the criteria in force for
    // that list carry over to the print.
    return outputs().printLayout(layout, shownList());
}

void Tfrm_sozlesmerapor::SecilenleriGetir1Click()
{
    // KAYITNO identifies the contract of a row; openContract puts the same column into its
    // request.
    reselect(QStringLiteral("KAYITNO"));
}

// Opens the contract of a double-clicked row. A missing right, no module opener, a row outside the
// list or a blank customer code each end it silently; true means that the opener reported the
// window as opened.
bool Tfrm_sozlesmerapor::openContract(int datasetRow)
{
    if (!ContractReports::mayOpenContract(m_rights) || !m_opener) return false;
    Dataset& rows = listDataset();
    if (datasetRow < 0 || datasetRow >= rows.rowCount()) return false;
    if (rows.value(datasetRow, rows.fieldIndex(QStringLiteral("CARIKOD"))).toString().trimmed().isEmpty()) return false;
    shell::ContractWindowRequest request;
    request.kayitno = rows.value(datasetRow, rows.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    return m_opener->open(request, this) == shell::ModuleOpener::Outcome::Opened;
}

// Both account-code boxes receive the picked code, so the two criteria name the same account.
// Cancelling leaves them untouched.
void Tfrm_sozlesmerapor::btn_cariaraClick()
{
    const auto card = accounts::pickAccount(session(), messages(), this, accounts::AccountPickRequest{});
    if (!card) return;
    setCriterionText(QStringLiteral("edt_carikod1"), card->carikod);
    setCriterionText(QStringLiteral("edt_carikod2"), card->carikod);
}

// Writes the user's full name, not a code, into each field named. The yetkili button passes two
// fields so that both get the same name, and the engineer button passes one.
void Tfrm_sozlesmerapor::pickUserInto(const QStringList& fields)
{
    const auto user = personnel::pickUser(session(), messages(), this);
    if (!user) return;
    for (const QString& f : fields) setCriterionText(f, user->fullName());
}

// The craftsman criteria take the account's title, unlike btn_cariaraClick, which takes its code.
void Tfrm_sozlesmerapor::pickAccountTitleInto(const QString& field)
{
    const auto card = accounts::pickAccount(session(), messages(), this, accounts::AccountPickRequest{});
    if (!card) return;
    setCriterionText(field, card->firmaAdi);
}

ContractSmsExtras Tfrm_sozlesmerapor::smsExtras() const
{
    ContractSmsExtras x;
    x.projectApproved = chk_onay->isChecked();
    x.gasAppointment = chk_randevu->isChecked();
    x.gasOpened = chk_gazacildi->isChecked();
    x.summary = chk_ozet->isChecked();
    x.payment = chk_odeme->isChecked();
    x.startDate = chk_isebaslama->isChecked();
    x.craftsman = chk_usta->isChecked();
    x.balance = chk_bakiye->isChecked();
    return x;
}

// Built from the boxes at the moment of use, so an account typed over the stored one takes effect
// at once. Stray spaces are trimmed from the user name and client code but not from the password,
// where a space may be meant.
messaging::SmsAccount Tfrm_sozlesmerapor::smsAccount() const
{
    return ContractSms::account(edt_kullaniciadi->text().trimmed(), edt_sifre->text(),
                                edt_clientkodu->text().trimmed());
}

// Sends for the list being shown, not for the rows selected in it. The right is checked before
// anything else, and only that refusal is explained; an empty list just returns false. True means
// that no message failed.
bool Tfrm_sozlesmerapor::btn_smsgonderClick()
{
    if (!m_rights.has(shell::Right::NETUYGULAMA)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // Nothing listed: nobody to send to.
    if (shownList().sql.isEmpty() || listDataset().isEmpty()) return false;
    // The operators are loaded at each click and not kept in the window.
    const messaging::SmsGatewayClient gateway(messaging::SmsOperators::load(session().ctx.programyolu),
                                              session().ctx.sirketunvani);
    try {
        const messaging::BulkSmsOutcome outcome =
            ContractSms::send(session().db, session().db.defaultTransaction(), shownList(), gateway, smsAccount(),
                              edt_smsmetni->text(), smsExtras());
        // Only the gateway's last reply is shown here; the result of the whole run is in the
        // summary message.
        mmo_cevap->setPlainText(QString::fromUtf8(outcome.lastReply));
        if (outcome.failed == 0)
            messages().information(outcome.summary(ContractSms::kSent));
        else
            messages().warning(outcome.summary(ContractSms::kSent));
        return outcome.failed == 0;
    } catch (const DbError& e) {
        // A database error is reported and falls through to return false, so the caller sees it as
        // a failed send.
        messages().error(e.message());
    }
    return false;
}

// Sends nothing and needs no list: it asks the gateway for the state of the account in the boxes
// and shows the answer whether the query succeeded or not. It requires the same right as sending.
bool Tfrm_sozlesmerapor::btn_tamamClick()
{
    if (!m_rights.has(shell::Right::NETUYGULAMA)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    const messaging::SmsGatewayClient gateway(messaging::SmsOperators::load(session().ctx.programyolu),
                                              session().ctx.sirketunvani);
    const messaging::SmsReportResult r = gateway.accountStatus(smsAccount());
    mmo_cevap->setPlainText(r.text);
    return r.ok;
}

}  // namespace nor::contracts
