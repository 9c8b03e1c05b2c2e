/*
 * Builds the SMS window and turns its boxes into requests for the chosen operator. The account
 * page feeds account(), which the sends and reports read at the moment they start. For a bulk
 * send, a filter or a selection fills m_list through openList(), and BitBtn2Click() copies its
 * rows into a job. Status and report requests run off the window's thread on copied values, and
 * their text comes back into a memo. The operator's kind decides which actions apply: relays have
 * no status request, and the report page answers to Mobildev alone.
 */
#include "tfrm_sms1.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "logincontext.h"
#include "messages.h"
#include "messaginglog.h"
#include "messagingwindowparts.h"
#include "offthread.h"
#include "quickentry.h"
#include "settingsfiles.h"
#include "smsrequests.h"
#include "urlopener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace nor::messaging {

namespace {

// Follows the number in both counters, so a count of 12 reads "12  /  160".
const QString kCounterSuffix = QStringLiteral("  /  160");
const QString kMobildevOnly =
    QStringLiteral("Bu kontroller Mobildev hesabı içindir. Operatör olarak Mobildev seçiniz.");
// Serves two cases: no list was opened yet, or the opened list has no rows to send to.
const QString kNothingListed = QStringLiteral("Gönderilecek cari listelenmemiş. Önce listeleyiniz.");
const QString kNothingSelected = QStringLiteral("Tablodan cari seçiniz.");

// The list starts with an empty entry and stands on it, so no place is chosen until the user picks
// or types one. Readers must use currentText(), since typed text need not be among the items.
QComboBox* editableCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItem(QString());
    c->addItems(items);
    c->setCurrentIndex(0);
    return c;
}

QPlainTextEdit* memo(QWidget* parent, const char* name, const QString& text = QString(), bool readOnly = false)
{
    auto* m = new QPlainTextEdit(text, parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(readOnly);
    return m;
}

// The starting text is fixed; countInto() replaces it at the first change of the message.
QLabel* counterLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral(" 0 / 160"), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The figure comes from SmsText::count(), not from the length of the string, so a change to the
// counting rule belongs there. The counter only informs: nothing here cuts or refuses a longer
// text.
void countInto(const QPlainTextEdit* m, QLabel* l)
{
    l->setText(QString::number(SmsText::count(m->toPlainText())) + kCounterSuffix);
}

}  // namespace

// m_client is set up before the body because the operator box takes its names from it. The body
// then adds the pages, connects the signals and loads the account, in that order. The tab signal
// must be connected after the pages are in: the first tab added becomes current with index 0 while
// count() is 1, which the handler would take for the closing tab.
Tfrm_sms1::Tfrm_sms1(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_client(SmsOperators::load(session.ctx.programyolu), session.ctx.sirketunvani),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("Tfrm_sms1"));
    setWindowTitle(QStringLiteral("Sms Gönder"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    layout->addWidget(PageControl1);

    // "Kullanıcı Bilgileri"
    auto* accountPage = new QWidget(PageControl1);
    auto* accountLayout = new QHBoxLayout(accountPage);
    auto* accountForm = new QFormLayout;
    // The signature box moves to the bulk page with its layout.
    m_accountBoxes = SmsAccountBoxes::make(accountPage, m_client.operators().names(), "ComboBox1");
    ComboBox1 = m_accountBoxes.provider;
    edt_kullanici = m_accountBoxes.user;
    edt_sifre = m_accountBoxes.password;
    edt_clientkodu = m_accountBoxes.clientCode;
    edt_imza = m_accountBoxes.signature;
    CheckBox1 = new QCheckBox(QStringLiteral("Bilgilerimi Kaydet"), accountPage);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Ticked from the start, so "Tamam" stores the account unless the user takes the tick away.
    CheckBox1->setChecked(true);
    BitBtn1 = button(accountPage, "BitBtn1", QStringLiteral("Tamam"));
    accountForm->addRow(QStringLiteral("Operatör :"), ComboBox1);
    accountForm->addRow(QStringLiteral("Kullanıcı Adı :"), edt_kullanici);
    accountForm->addRow(QStringLiteral("Şifre :"), edt_sifre);
    accountForm->addRow(QStringLiteral("Client Kodu :"), edt_clientkodu);
    accountForm->addRow(QString(), CheckBox1);
    accountForm->addRow(QString(), BitBtn1);
    accountLayout->addLayout(accountForm, 1);
    Memo4 = memo(accountPage, "Memo4", QStringLiteral("Hesap Durumu"), true);
    accountLayout->addWidget(Memo4, 1);
    PageControl1->addTab(accountPage, QStringLiteral("Kullanıcı Bilgileri"));

    // "Toplu Sms Gönder"
    auto* bulkPage = new QWidget(PageControl1);
    auto* bulkLayout = new QVBoxLayout(bulkPage);
    auto* filter = new QGridLayout;
    Edit8 = lineEdit(bulkPage, "Edit8");
    Edit7 = lineEdit(bulkPage, "Edit7");
    edt_musteritipi = lineEdit(bulkPage, "edt_musteritipi");
    edt_ilgili = lineEdit(bulkPage, "edt_ilgili");
    Edit9 = lineEdit(bulkPage, "Edit9");
    Edit4 = lineEdit(bulkPage, "Edit4");
    Edit5 = lineEdit(bulkPage, "Edit5");
    cmb_ilce = editableCombo(bulkPage, "cmb_ilce", accounts::QuickEntry::districts());
    cmb_il = editableCombo(bulkPage, "cmb_il", accounts::QuickEntry::provinces());
    BitBtn11 = button(bulkPage, "BitBtn11", QStringLiteral("Listele"), QStringLiteral("Cari Harekete İşle"));
    lbl_kayitsayisi = new QLabel(bulkPage);
    lbl_kayitsayisi->setObjectName(QStringLiteral("lbl_kayitsayisi"));
    btn_carikod = button(bulkPage, "btn_carikod", QStringLiteral("..."), QStringLiteral("Carı Kod Arama Yap"));
    btn_carikod->setMaximumWidth(32);
    // The upper code box and its "..." button share one cell of the filter grid, so they are
    // wrapped in a widget that can stand in the table below like a single box.
    auto* codeTo = new QWidget(bulkPage);
    auto* codeToLayout = new QHBoxLayout(codeTo);
    codeToLayout->setContentsMargins(0, 0, 0, 0);
    codeToLayout->addWidget(Edit7, 1);
    codeToLayout->addWidget(btn_carikod);
    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    // Each entry becomes one grid row: caption in column 0, "from" in column 1, "to" in column 2.
    // A null "to" leaves column 2 empty. The captions are narrow literals with Turkish letters,
    // hence fromUtf8() in the loop.
    const struct {
        const char* caption;
        QWidget* from;
        QWidget* to;
    } rows[] = {{"Carı Kod", Edit8, codeTo},
                {"Müşteri Tipi", edt_musteritipi, nullptr},
                {"İlgili Kişi", edt_ilgili, nullptr},
                {"Özel Kod 1 / 2 / 3", Edit9, Edit4},
                {"İlçe / İl", cmb_ilce, cmb_il}};
    int r = 0;
    for (const auto& row : rows) {
        filter->addWidget(new QLabel(QString::fromUtf8(row.caption), bulkPage), r, 0);
        filter->addWidget(row.from, r, 1);
        if (row.to) filter->addWidget(row.to, r, 2);
        ++r;
    }
    // The third special code does not fit the from/to pair, so it is placed by hand. Row 3,
    // counted from 0, is "Özel Kod 1 / 2 / 3"; moving an entry in the table above means changing
    // this number too.
    filter->addWidget(Edit5, 3, 3);
    filter->addWidget(BitBtn11, 0, 3);
    filter->addWidget(lbl_kayitsayisi, 1, 3);
    bulkLayout->addLayout(filter);
    DBGrid1 = new DataGrid(bulkPage);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMessages(&m_messages);
    // BitBtn4Click() narrows the list to the rows marked here, which may be several.
    DBGrid1->setMultiSelect(true);
    bulkLayout->addWidget(DBGrid1, 1);
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(new QLabel(QStringLiteral("Tümünü Secmek için CTRL+A "), bulkPage));
    BitBtn4 = button(bulkPage, "BitBtn4", QStringLiteral("Tablodan Secilenleri Listele"),
                     QStringLiteral("Gönderileceklere EKLE"));
    selectRow->addWidget(BitBtn4);
    selectRow->addStretch();
    bulkLayout->addLayout(selectRow);
    CheckBox14 = new QCheckBox(QStringLiteral("Mesajın Başına Bakiye Bilgisi Ekle"), bulkPage);
    CheckBox14->setObjectName(QStringLiteral("CheckBox14"));
    CheckBox2 =
        new QCheckBox(QStringLiteral("Mesajın Başına Sayın ............  ............  İfadesi Ekle *"), bulkPage);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    bulkLayout->addWidget(CheckBox14);
    bulkLayout->addWidget(CheckBox2);
    bulkLayout->addWidget(
        new QLabel(QStringLiteral("* Bu Başlık Eklenince Mesaj Uzunluğu Yaklaşık 120 Karektere Düşer"), bulkPage));
    Memo2 = memo(bulkPage, "Memo2");
    Memo2->setMaximumHeight(90);
    bulkLayout->addWidget(Memo2);
    Label2 = counterLabel(bulkPage, "Label2");
    bulkLayout->addWidget(Label2, 0, Qt::AlignRight);
    auto* sendRow = new QHBoxLayout;
    // The box stays a part of m_accountBoxes although it is laid out on this page, so
    // loadAccount() fills it together with the other account boxes.
    edt_imza->setToolTip(QStringLiteral("Mesaj İceriginin sonuna eklenir."));
    sendRow->addWidget(new QLabel(QStringLiteral("İmza :"), bulkPage));
    sendRow->addWidget(edt_imza, 1);
    ProgressBar1 = new QProgressBar(bulkPage);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Hidden until needed; BitBtn2Click() hands it to the bulk run as job.progress.
    ProgressBar1->hide();
    sendRow->addWidget(ProgressBar1, 1);
    BitBtn2 = button(bulkPage, "BitBtn2", QStringLiteral("S M S     G Ö N D E R"));
    sendRow->addWidget(BitBtn2);
    bulkLayout->addLayout(sendRow);
    PageControl1->addTab(bulkPage, QStringLiteral("Toplu Sms Gönder"));

    // "Tek Sms Gönder"
    auto* singlePage = new QWidget(PageControl1);
    auto* singleLayout = new QVBoxLayout(singlePage);
    auto* singleForm = new QFormLayout;
    edt_cepnolari = lineEdit(singlePage, "edt_cepnolari");
    singleForm->addRow(QStringLiteral("Cep Telefonu :"), edt_cepnolari);
    singleLayout->addLayout(singleForm);
    singleLayout->addWidget(new QLabel(QStringLiteral("Birden fazla numarayı \",\" ile ayırınız. Aracı operatörlerde "
                                                      "numaraları \";\" ile ayırınız."),
                                       singlePage));
    Memo3 = memo(singlePage, "Memo3");
    singleLayout->addWidget(Memo3, 1);
    Label3 = counterLabel(singlePage, "Label3");
    singleLayout->addWidget(Label3, 0, Qt::AlignRight);
    BitBtn3 = button(singlePage, "BitBtn3", QStringLiteral("S M S     G Ö N D E R"));
    singleLayout->addWidget(BitBtn3, 0, Qt::AlignRight);
    PageControl1->addTab(singlePage, QStringLiteral("Tek Sms Gönder"));

    // "Kontrol"
    auto* checkPage = new QWidget(PageControl1);
    auto* checkLayout = new QVBoxLayout(checkPage);
    auto* checks = new QGridLayout;
    Button1 = button(checkPage, "Button1", QStringLiteral("Kullanıcı bilgileri kontrolü"));
    EDT_IDNO = lineEdit(checkPage, "EDT_IDNO");
    Button4 = button(checkPage, "Button4", QStringLiteral("TimerID bazında rapor"));
    EDT_TARIH1_YIL = lineEdit(checkPage, "EDT_TARIH1_YIL");
    EDT_TARIH1_AY = lineEdit(checkPage, "EDT_TARIH1_AY");
    EDT_TARIH1_GUN = lineEdit(checkPage, "EDT_TARIH1_GUN");
    EDT_TARIH2_YIL = lineEdit(checkPage, "EDT_TARIH2_YIL");
    EDT_TARIH2_AY = lineEdit(checkPage, "EDT_TARIH2_AY");
    EDT_TARIH2_GUN = lineEdit(checkPage, "EDT_TARIH2_GUN");
    // The report range starts as the whole current year, from month 01 day 01 to month 12 day 31.
    // The year is read once, when the window is built, and the boxes are not refreshed later.
    const QDate today = QDate::currentDate();
    EDT_TARIH1_YIL->setText(QString::number(today.year()));
    EDT_TARIH1_AY->setText(QStringLiteral("01"));
    EDT_TARIH1_GUN->setText(QStringLiteral("01"));
    EDT_TARIH2_YIL->setText(QString::number(today.year()));
    EDT_TARIH2_AY->setText(QStringLiteral("12"));
    EDT_TARIH2_GUN->setText(QStringLiteral("31"));
    Button5 = button(checkPage, "Button5", QStringLiteral("Tarih bazında rapor"));
    checks->addWidget(Button1, 0, 0);
    checks->addWidget(new QLabel(QStringLiteral("Mesaj No :"), checkPage), 1, 0);
    checks->addWidget(EDT_IDNO, 1, 1, 1, 3);
    checks->addWidget(Button4, 1, 4);
    checks->addWidget(new QLabel(QStringLiteral("Tarih (Yıl/Ay/Gün) :"), checkPage), 2, 0);
    checks->addWidget(EDT_TARIH1_YIL, 2, 1);
    checks->addWidget(EDT_TARIH1_AY, 2, 2);
    checks->addWidget(EDT_TARIH1_GUN, 2, 3);
    checks->addWidget(EDT_TARIH2_YIL, 3, 1);
    checks->addWidget(EDT_TARIH2_AY, 3, 2);
    checks->addWidget(EDT_TARIH2_GUN, 3, 3);
    checks->addWidget(Button5, 3, 4);
    checkLayout->addLayout(checks);
    Memo1 = memo(checkPage, "Memo1", {}, true);
    checkLayout->addWidget(Memo1, 1);
    PageControl1->addTab(checkPage, QStringLiteral("Kontrol"));

    // "Sms Satın Al"
    auto* buyPage = new QWidget(PageControl1);
    auto* buyLayout = new QVBoxLayout(buyPage);
    auto* buyText =
        new QLabel(QStringLiteral("Mesaj kredisi, hesabınızın bağlı olduğu SMS operatöründen satın alınır.\n"
                                  "Operatörünüzün iletişim bilgileri sözleşmenizde ve operatörün web sitesindedir.\n\n"
                                  "Gönderilen mesajların içeriğinden ve alıcıların izninden gönderen sorumludur.\n"
                                  "Mesajların iletimi operatörün hizmetidir; program yalnızca operatöre iletir."),
                   buyPage);
    buyText->setWordWrap(true);
    buyLayout->addWidget(buyText);
    buyLayout->addStretch();
    PageControl1->addTab(buyPage, QStringLiteral("Sms Satın Al"));
    // An empty page that serves as a close button. It must remain the last tab, because the
    // handler below knows it by its position and not by its caption.
    PageControl1->addTab(new QWidget(PageControl1), QStringLiteral("Kapat"));

    // With the six tabs added above, index 5 closes the window. A page added after "Kapat" would
    // take over that role.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == PageControl1->count() - 1) reject();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Memo2, &QPlainTextEdit::textChanged, this, [this] { countInto(Memo2, Label2); });
    connect(Memo3, &QPlainTextEdit::textChanged, this, [this] { countInto(Memo3, Label3); });

    // Kept in a public member, so a caller can put another opener in its place after construction.
    // Both kinds of send read it when they start.
    openAddress = [](const QString& address) { return shell::openWebAddress(address); };
    // Runs after the textChanged connections, so a signature put into the messages is already
    // included in both counters.
    loadAccount();
    resize(900, 640);
}

// Defined here because the header only declares Dataset, and the unique_ptr needs the complete
// type to delete it.
Tfrm_sms1::~Tfrm_sms1() = default;

// The signature is written into both message texts at once, so the user sees it and it counts
// towards the length before anything is sent. With an empty signature the texts are left
// untouched.
void Tfrm_sms1::loadAccount()
{
    const SmsAccount a = SmsAccount::stored(m_session.ctx.programyolu);
    m_accountBoxes.show(a);
    if (!a.signature.isEmpty()) {
        Memo2->setPlainText(SmsText::withSignature(Memo2->toPlainText(), a.signature));
        Memo3->setPlainText(SmsText::withSignature(Memo3->toPlainText(), a.signature));
    }
}

// The sends, the reports and the saving all take the account from here instead of reading the
// stored file again, so a changed box takes effect without pressing "Tamam" first.
SmsAccount Tfrm_sms1::account() const
{
    return m_accountBoxes.account();
}

// The status is asked for at the first show only; m_shown keeps a later show of the same window
// from asking again. The zero timer lets the show event finish before the request starts, and with
// this window as its context it does not fire once the window is gone.
void Tfrm_sms1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    // The account status of the chosen operator, once the window is up.
    QTimer::singleShot(0, this, [this] {
        // The test for None is needed here because showAccountStatus() turns away relays only.
        // Without it, opening the window with no operator chosen would already start a request.
        if (m_client.operators().kind(account().provider) != SmsOperators::Kind::Relay &&
            m_client.operators().kind(account().provider) != SmsOperators::Kind::None)
            showAccountStatus();
    });
}

// Each report replaces the previous one in its memo; nothing is appended.
void Tfrm_sms1::showReport(QPlainTextEdit* memo, const SmsReportResult& r)
{
    memo->setPlainText(r.text);
}

// The account is read from the boxes first and copied into the lambda, because widgets may be used
// on the window's thread only. The client is captured by reference, which holds because
// runOffThread() hands back the result before this method returns. For a relay the memo keeps what
// it showed.
void Tfrm_sms1::showAccountStatus()
{
    const SmsAccount a = account();
    if (m_client.operators().kind(a.provider) == SmsOperators::Kind::Relay) return;
    const SmsGatewayClient& client = m_client;
    showReport(Memo4, runOffThread([&client, a] { return client.accountStatus(a); }));
}

// The status request comes first, and its outcome does not decide whether the account is saved;
// only the tick does. User name, password, client code and operator are passed on for saving, not
// the signature.
void Tfrm_sms1::BitBtn1Click()
{
    showAccountStatus();
    if (!CheckBox1->isChecked()) return;
    const SmsAccount a = account();
    runReportingErrors(m_messages, [&] {
        shell::SaveSmsAccount(a.userName, a.password, a.clientCode, a.provider, m_session.ctx.programyolu);
    });
}

// Both ways to fill the list end here: the filter and the selection. They share m_list, so the new
// rows replace the former ones, and a later bulk send goes to whatever was opened last.
void Tfrm_sms1::openList(const columns::ListStatement& rows)
{
    runReportingErrors(m_messages, [&] {
        // The grid lets go of the dataset before it is reopened and takes it back when the rows
        // are in. If opening throws, the steps after it are skipped and the grid stays without a
        // dataset.
        DBGrid1->setDataset(nullptr);
        rows.openIn(*m_list);
        // All rows are fetched before rowCount() is shown below, so the label gives the size of
        // the whole list.
        m_list->fetchAll();
        m_list->first();
        DBGrid1->setDataset(m_list.get());
        m_list->setDisplayFormat(QStringLiteral("BAKIYE"), QStringLiteral("#,###.00"));
        // Columns, captions and footer are set again at each opening, since the dataset has just
        // been attached anew.
        DBGrid1->setVisibleColumns(BulkSms::columns());
        const QList<std::pair<const char*, const char*>> captions{
            {"FIRMA_KODU", "K.NO"}, {"FIRMA_ADI", "CARI UNVAN"}, {"MUSTERITIPI", "M.TIPI"},
            {"DURUM", "D"},         {"HESAPPARABIRIMI", "P.B"},  {"KAYITTURU", "K.TURU"}};
        for (const auto& [field, caption] : captions)
            DBGrid1->setCaption(QLatin1String(field), QString::fromUtf8(caption));
        // The same grid is used for every listing, so the old summaries go first; otherwise each
        // listing would add one more count.
        DBGrid1->clearFooterSummaries();
        DBGrid1->addFooterSummary(QStringLiteral("FIRMA_KODU"), SummaryKind::Count);
        lbl_kayitsayisi->setText(QString::number(m_list->rowCount()));
    });
}

// Copies the boxes into the filter without outer blanks, so a stray space does not become part of
// a condition. Edit8 and Edit7 are the two ends of the code range; Edit9, Edit4 and Edit5 are the
// three special codes in that order. The active company's code goes along as a separate argument.
void Tfrm_sms1::BitBtn11Click()
{
    BulkSmsFilter f;
    f.codeFrom = Edit8->text().trimmed();
    f.codeTo = Edit7->text().trimmed();
    f.customerType = edt_musteritipi->text().trimmed();
    f.contact = edt_ilgili->text().trimmed();
    f.special1 = Edit9->text().trimmed();
    f.special2 = Edit4->text().trimmed();
    f.special3 = Edit5->text().trimmed();
    f.district = cmb_ilce->currentText().trimmed();
    f.province = cmb_il->currentText().trimmed();
    openList(BulkSms::accountList(f, m_session.ctx.aktifsirketkodu));
}

// Replaces the list by the marked rows: with 50 rows listed and 3 marked, the new statement is
// built from those 3 keys. The result is again an ordinary list and can be narrowed once more.
// True means that a selection was taken up; it does not tell how many rows came back.
bool Tfrm_sms1::BitBtn4Click()
{
    if (!m_list->isOpen()) {
        m_messages.warning(kNothingListed);
        return false;
    }
    // The keys must be read before openList(), which detaches the dataset from the grid and
    // reopens it.
    const QVariantList keys = DBGrid1->selectedKeys(QStringLiteral("FIRMA_KODU"));
    if (keys.isEmpty()) {
        m_messages.warning(kNothingSelected);
        return false;
    }
    openList(BulkSms::selection(keys));
    return true;
}

// Sends to the whole list, not to the rows marked in the grid; to reach only those, the list must
// first be narrowed with BitBtn4Click(). An empty return means that a check stopped the run before
// sendBulkSms() was called.
QString Tfrm_sms1::BitBtn2Click()
{
    if (!m_list->isOpen() || m_list->isEmpty()) {
        m_messages.warning(kNothingListed);
        return {};
    }
    BulkSmsJob job;
    job.account = account();
    job.options.salutation = CheckBox2->isChecked();
    job.options.balance = CheckBox14->isChecked();
    job.text = Memo2->toPlainText();
    // Taken from the public member at the start of each run, so a caller can shorten the pause
    // beforehand.
    job.relayPauseMs = relayPauseMs;
    job.progress = ProgressBar1;
    job.sendButton = BitBtn2;
    job.openAddress = openAddress;
    // Checked before the rows are read, so without an operator no recipient is collected and the
    // list keeps its current row.
    if (m_client.operators().kind(job.account.provider) == SmsOperators::Kind::None) {
        m_messages.warning(SmsGatewayClient::kNoOperator);
        return {};
    }

    // The rows are read here, on the window's thread; only the posts run off it.
    m_list->fetchAll();
    // value() reads the current row, so the loop moves the dataset's cursor through the list from
    // row 0 to rowCount() - 1.
    for (int row = 0; row < m_list->rowCount(); ++row) {
        m_list->setCurrentRow(row);
        // The values are matched by position: name, mobile number, balance, status. The rows are
        // taken as they are; a missing number is not filtered out in this loop, and an empty
        // balance becomes 0.
        job.recipients.append(
            {m_list->value(QStringLiteral("FIRMA_ADI")).toString(), m_list->value(QStringLiteral("CEP_TEL")).toString(),
             m_list->value(QStringLiteral("BAKIYE")).toDouble(), m_list->value(QStringLiteral("DURUM")).toString()});
    }
    // Puts the cursor back to the top, as the loop leaves it on the last row.
    m_list->first();

    QByteArray lastReply;
    const QString summary = sendBulkSms(m_client, m_session.ctx, m_messages, job, &lastReply);
    // The raw answer replaces the account status in Memo4. After a relay run the memo is left
    // alone.
    if (m_client.operators().kind(job.account.provider) != SmsOperators::Kind::Relay)
        Memo4->setPlainText(QString::fromUtf8(lastReply));
    return summary;
}

// The numbers go on exactly as typed, including the separators, which differ between operators as
// the label on the page says. When sendOneSms() returns false, nothing more happens and no page is
// opened.
bool Tfrm_sms1::BitBtn3Click()
{
    const SmsAccount a = account();
    const QString numbers = edt_cepnolari->text();
    const QString text = Memo3->toPlainText();
    if (!sendOneSms(m_client, m_session.ctx, m_messages, a, numbers, text, BitBtn3, Memo4)) return false;
    const SmsOperators& ops = m_client.operators();
    // Only relays have a report page to open. The test of openAddress matters because calling an
    // empty std::function throws. Whether the page opened does not change the result: the message
    // was sent, so the method still returns true.
    if (ops.kind(a.provider) == SmsOperators::Kind::Relay && openAddress) {
        const QString page = ops.reportUrl(ops.relayIndex(a.provider), a.userName);
        if (!page.isEmpty()) openAddress(page);
    }
    return true;
}

// Gives the warning itself, so the three report buttons just return on false. It looks at the
// operator chosen in the box at that moment, before any request document is built.
bool Tfrm_sms1::mobildevOnly()
{
    if (m_client.operators().kind(account().provider) == SmsOperators::Kind::Mobildev) return true;
    m_messages.warning(kMobildevOnly);
    return false;
}

void Tfrm_sms1::Button1Click()
{
    if (!mobildevOnly()) return;
    const SmsGatewayClient& client = m_client;
    // The document is finished on the window's thread, as account() reads the boxes; the other
    // thread receives only a copy of the bytes.
    const QByteArray doc = SmsRequests::mobildevBalance(account());
    showReport(Memo1, runOffThread([&client, doc] { return client.mobildevReport(doc); }));
}

void Tfrm_sms1::Button4Click()
{
    if (!mobildevOnly()) return;
    const SmsGatewayClient& client = m_client;
    // The message number is passed on as typed, without trimming or a check for an empty box.
    const QByteArray doc = SmsRequests::mobildevReportById(account(), EDT_IDNO->text());
    showReport(Memo1, runOffThread([&client, doc] { return client.mobildevReport(doc); }));
}

// If the picker is left without a choice, both boxes keep their text. A picked code goes into both
// ends, which makes a range of exactly one account that the user can then widen. The list itself
// changes only with "Listele".
void Tfrm_sms1::btn_carikodClick()
{
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, m_messages, this);
    if (!card) return;
    Edit8->setText(card->carikod);
    Edit7->setText(card->carikod);
}

void Tfrm_sms1::Button5Click()
{
    if (!mobildevOnly()) return;
    // The three boxes are joined as year-month-day without padding or a check of the date: a month
    // typed as 3 goes out as "3", not "03". This is why the boxes are prefilled with two digits.
    const QString first =
        EDT_TARIH1_YIL->text() + QLatin1Char('-') + EDT_TARIH1_AY->text() + QLatin1Char('-') + EDT_TARIH1_GUN->text();
    const QString last =
        EDT_TARIH2_YIL->text() + QLatin1Char('-') + EDT_TARIH2_AY->text() + QLatin1Char('-') + EDT_TARIH2_GUN->text();
    const SmsGatewayClient& client = m_client;
    const QByteArray doc = SmsRequests::mobildevReportByDates(account(), first, last);
    showReport(Memo1, runOffThread([&client, doc] { return client.mobildevReport(doc); }));
}

}  // namespace nor::messaging
