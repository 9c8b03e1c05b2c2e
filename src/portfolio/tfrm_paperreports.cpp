/*
 * Builds the cheque and note report windows on one shared base. The base lays out the totals line,
 * the status panels and the menu commands, and after each listing it clears the panels, fills in
 * the due averages if wanted and hands the totals to the derived window through showPaperTotals.
 * The note window adds printing and a tab that sends SMS reminders to the listed rows. Pickers,
 * preview and web page opening are function members, so the code that opens the window can supply
 * or replace them, and the pickers do nothing until set.
 */
#include "tfrm_paperreports.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "elidedlabel.h"
#include "layoutprint.h"
#include "logincontext.h"
#include "messages.h"
#include "messaginglog.h"
#include "moneyprints.h"
#include "offthread.h"
#include "paperprints.h"
#include "portfoliowords.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "settingsfiles.h"
#include "smsrequests.h"
#include "tfrm_moneyreports.h"
#include "urlopener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::portfolio {
namespace {

const QString kNothingSelectedPaperReports = QStringLiteral("Listeden Kayıt Seciniz.");
const QString kNothingListed = QStringLiteral("Sms Gönderilecek Senet Listelenmemiş. Önce Listeleyiniz.");

}  // namespace

// The base window receives its own PaperReports for the given type, working on the session's
// default transaction. The totals line and the tick are made here because addTotalBox, called from
// the derived constructors, needs both.
PaperReportWindow::PaperReportWindow(shell::Session& session, Messages& messages, PaperType type, const QString& module,
                                     QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<PaperReports>(session.db, session.db.defaultTransaction(), session.ctx, type,
                                                         cashbank::reportReader(session, module)),
                          parent)
{
    const bool cheque = type == PaperType::Cheque;
    m_totals = new QHBoxLayout;
    // The leading stretch pushes whatever is added later to the right edge.
    m_totals->addStretch(1);
    // Created here but not yet placed: addTotalBox puts it on the line, behind the newest box.
    chk_vadehesapla = new QCheckBox(QStringLiteral("Vade Hesapla"), this);
    chk_vadehesapla->setObjectName(QStringLiteral("chk_vadehesapla"));
    body()->addLayout(m_totals);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Cheques get four panels and notes six. The note window writes to panels 4 and 5, so its
    // count must not fall below six.
    for (int i = 0; i < (cheque ? 4 : 6); ++i) {
        QLabel* panel = statusText(this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setMinimumWidth(160);
        status->addWidget(panel);
        panels << panel;
    }
    body()->addWidget(status);

    addPanelButton(QStringLiteral("btn_sirketkoduara"), QStringLiteral("Şirket Kodu ..."),
                   [this] { SirketKoduAraClick(); });
    addPanelButton(QStringLiteral("btn_giriscarikodara"), QStringLiteral("Giriş Carı Kod ..."),
                   [this] { GirisCariKodAraClick(); });
    addPanelButton(QStringLiteral("btn_cikiscarikodara"), QStringLiteral("Çıkış Carı Kod ..."),
                   [this] { CikisCariKodAraClick(); });

    QMenu* diger = menuBar->addMenu(QStringLiteral("Diğer"));
    // The two checks share one handler; the flag chooses between customers' papers (false) and
    // endorsed ones (true).
    addCommand(diger,
               cheque ? QStringLiteral("Müşteri Çeklerinin Cariye İşlemesini Kontrol Et")
                      : QStringLiteral("Müşteri Senetlerinin Cariye İşlemesini Kontrol Et"),
               [this] { postingCheckClick(false); });
    addCommand(diger,
               cheque ? QStringLiteral("Cirolanan Çeklerinin Cariye İşlemesini Kontrol Et")
                      : QStringLiteral("Cirolanan Senetlerin Cariye İşlemesini Kontrol Et"),
               [this] { postingCheckClick(true); });
    addCommand(diger, QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });

    // exec() blocks until the preview is closed, so the print passed by reference is still alive
    // while it is shown. `this->messages()` is spelled out because the constructor's parameter of
    // the same name hides the method.
    outputs().preview = [this](shell::LayoutPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, this->messages(), this);
        window.exec();
    };
    // The size the window returns to when the user leaves the maximized state.
    resize(1100, 700);
    // The list wants the whole screen beside the criteria.
    setWindowState(windowState() | Qt::WindowMaximized);
}

PaperReportWindow::~PaperReportWindow() = default;

QString PaperReportWindow::amountText(double value)
{
    // A zero total is shown in the totals' format too ("0,00" beside "1.180,00").
    return displayformat::formatNumber(value, QStringLiteral("#,###.00"));
}

// Adds a captioned, read-only box to the totals line and returns it. The window owns the box
// through its parent, and boxes appear in the order of the calls.
QLineEdit* PaperReportWindow::addTotalBox(const char* name, const QString& caption)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    // Wide enough for an eight-digit amount with decimals plus some margin. The tooltips set in
    // showPaperTotals give the whole text of longer ones.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999,99")) + 16);
    // The boxes stand before the "Vade Hesapla" tick, which closes the line.
    m_totals->removeWidget(chk_vadehesapla);
    m_totals->addWidget(new QLabel(caption, this));
    m_totals->addWidget(box);
    m_totals->addWidget(chk_vadehesapla);
    addTotalsNote(body());
    return box;
}

// Brings the panels and totals into line with the list just made. The panels are emptied first, so
// averages of an earlier list do not stay beside a new one.
void PaperReportWindow::afterListing()
{
    for (QLabel* panel : panels) panel->clear();
    if (listDataset().isEmpty()) {
        // No totals is different from totals of zero: the boxes go blank instead of showing
        // "0,00".
        showPaperTotals(std::nullopt);
        return;
    }
    if (chk_vadehesapla->isChecked()) {
        const QStringList texts = PaperReports::averageTexts(rules().dueAverage(QDate::currentDate()));
        // Bounded by both lists, so texts beyond the last panel are dropped and panels without a
        // text stay blank.
        for (int i = 0; i < texts.size() && i < panels.size(); ++i) showStatusText(panels[i], texts[i]);
    }
    // Runs after the averages because the note window puts its own figures into panels 4 and 5,
    // replacing an average text that may stand there.
    showPaperTotals(rules().paperTotals());
}

// Lists first, then checks how the papers were posted to the accounts and shows one message per
// finding. An empty result can mean that nothing was found, that the listing did not succeed or
// that the check failed, so a caller cannot tell these apart.
QStringList PaperReportWindow::postingCheckClick(bool exitSide)
{
    QStringList found;
    if (!listOnly()) return found;
    if (!guarded([&] { found = rules().postingCheck(exitSide); })) return found;
    for (const QString& text : found) messages().information(text);
    return found;
}

// Narrows the list to the rows the user has selected. With none selected the user is warned and
// the list stays as it is.
void PaperReportWindow::SecilenleriGetir1Click()
{
    if (grid().selectedKeys(definition().keyField).isEmpty()) {
        messages().warning(kNothingSelectedPaperReports);
        return;
    }
    reselect(QStringLiteral("TARIHI"));
}

// Writes the picked code to both ends of the range, which limits the report to that one account:
// picking 120 gives from 120 to 120. Without a picker, or when the pick is cancelled, the boxes
// keep their text.
void PaperReportWindow::GirisCariKodAraClick()
{
    if (!pickAccountCode) return;
    const std::optional<QString> code = pickAccountCode();
    if (!code) return;
    edits.value(QStringLiteral("edt_giriscarikod1"))->setText(*code);
    edits.value(QStringLiteral("edt_giriscarikod2"))->setText(*code);
}

void PaperReportWindow::CikisCariKodAraClick()
{
    // The exit party is an account for an endorsement, a bank for a bank exit.
    const QString kind = combos.value(QStringLiteral("cmb_cikisturu"))->currentText().trimmed();
    // The second bank kind depends on the paper. TEMİNAT on the note report opens the bank picker,
    // but on the cheque report it matches no branch and nothing opens.
    const bool cheque = rules().type() == PaperType::Cheque;
    std::optional<QString> code;
    // An empty exit kind counts as an account, so the button works before a kind is chosen.
    if (kind.isEmpty() || kind == words::kMusteri || kind == words::kFirma || kind == words::kCiro) {
        if (!pickAccountCode) return;
        code = pickAccountCode();
    } else if (kind == words::kBanka || kind == (cheque ? words::kKredi : words::kTeminat)) {
        if (!pickBankCode) return;
        code = pickBankCode();
    }
    // Catches both a cancelled pick and an exit kind that has no picker; the range is left
    // unchanged.
    if (!code) return;
    edits.value(QStringLiteral("edt_cikiscarikod1"))->setText(*code);
    edits.value(QStringLiteral("edt_cikiscarikod2"))->setText(*code);
}

// Fills both ends of the company range with the one picked code, as the entry account button does.
void PaperReportWindow::SirketKoduAraClick()
{
    if (!pickCompanyCode) return;
    const std::optional<QString> code = pickCompanyCode();
    if (!code) return;
    edits.value(QStringLiteral("edt_sirketkodu1"))->setText(*code);
    edits.value(QStringLiteral("edt_sirketkodu2"))->setText(*code);
}

// The boxes are made after the base constructor has run, so no listing may take place before this
// constructor ends: showPaperTotals would use boxes that do not exist yet.
Tfrm_cekrapor::Tfrm_cekrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : PaperReportWindow(session, messages, PaperType::Cheque, QStringLiteral("cek rapor"), parent)
{
    setObjectName(QStringLiteral("Tfrm_cekrapor"));
    edt_toplamgiris = addTotalBox("edt_toplamgiris", QStringLiteral("Toplam Giriş"));
    edt_toplamkesilen = addTotalBox("edt_toplamkesilen", QStringLiteral("Toplam Kesilen Çekler"));
    edt_toplamiade = addTotalBox("edt_toplamiade", QStringLiteral("Toplam İade"));
    edt_toplamdevir = addTotalBox("edt_toplamdevir", QStringLiteral("Toplam Devir"));
}

// Fills the four boxes, or blanks them when there are no totals. The name given to text() has to
// belong to the value beside it, or the box would combine two different totals.
void Tfrm_cekrapor::showPaperTotals(const std::optional<PaperReportTotals>& t)
{
    const auto show = [&t](QLineEdit* box, const char* name, double value) {
        box->setText(t ? t->text(QString::fromLatin1(name), value) : QString());
        box->setToolTip(box->text());
        // Setting a text leaves the cursor at its end, so a long amount would be scrolled; going
        // back to the start shows its leading digits.
        box->setCursorPosition(0);
    };
    // The empty totals only give the calls below something to read; the boxes are blank in that
    // case, not zero.
    const PaperReportTotals v = t.value_or(PaperReportTotals{});
    show(edt_toplamgiris, "giris", v.giris);
    show(edt_toplamkesilen, "firma", v.firma);
    show(edt_toplamiade, "iade", v.iade);
    show(edt_toplamdevir, "devir", v.devir);
}

// The SMS client is loaded from the program folder in the initializer list, since buildSmsTab
// reads its operator names.
Tfrm_senetrapor::Tfrm_senetrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : PaperReportWindow(session, messages, PaperType::Note, QStringLiteral("senet raporu"), parent),
      smsClient(messaging::SmsOperators::load(session.ctx.programyolu), session.ctx.sirketunvani)
{
    setObjectName(QStringLiteral("Tfrm_senetrapor"));
    buildSmsTab();
    edt_toplamgiris = addTotalBox("edt_toplamgiris", QStringLiteral("Toplam Giriş"));
    edt_toplamcikis = addTotalBox("edt_toplamcikis", QStringLiteral("Toplam Cariye Çıkış"));
    edt_bakiye = addTotalBox("edt_bakiye", QStringLiteral("Bakiye"));
    addCommand(mnu_yazdir, QStringLiteral("Senet Bas"), [this] { SenetBas1Click(); });
    // Kept in a member so that it can be replaced. The preview is modal, so the print owned by
    // SenetBas1Click lives until it closes.
    showPrint = [this](cashbank::MoneyPrint& print) {
        ReportPreviewWindow preview(print.report.prepare(), &print.report, this->messages(), this);
        preview.exec();
    };
}

void Tfrm_senetrapor::showPaperTotals(const std::optional<PaperReportTotals>& t)
{
    const PaperReportTotals v = t.value_or(PaperReportTotals{});
    edt_toplamgiris->setText(t ? t->text(QStringLiteral("giris"), v.giris) : QString());
    edt_toplamcikis->setText(t ? t->text(QStringLiteral("firma"), v.firma) : QString());
    // The balance is entries minus exits: 1180 in and 180 out leave 1000. The part without a rate
    // is subtracted in the same way, so both halves of the figure describe the same balance.
    edt_bakiye->setText(t ? TlFigure{v.giris - v.firma, v.withoutRate.value(QStringLiteral("giris")) -
                                                            v.withoutRate.value(QStringLiteral("firma"))}
                                .text(QStringLiteral("#,###.00"))
                          : QString());
    for (QLineEdit* box : {edt_toplamgiris, edt_toplamcikis, edt_bakiye}) {
        box->setToolTip(box->text());
        box->setCursorPosition(0);
    }
    // The panels need no clearing here, as afterListing has already emptied them.
    if (!t) return;
    // The customers' partial payments and remaining amounts, in whole units.
    const auto whole = [](double value) {
        // Rounds to the nearest whole unit, halves away from zero, yet keeps the two decimals of
        // the format: 1180.50 becomes "1.181,00".
        return displayformat::formatNumber(static_cast<double>(std::llround(value)), QStringLiteral("#,##0.00"));
    };
    showStatusText(panels[4], QStringLiteral("Kısmı Ö.Tutarı: ") + whole(v.kismi));
    showStatusText(panels[5], QStringLiteral("Kalan.S.Tutarı: ") + whole(v.kalan));
}

// Prints the note on the list's current row, not the selected rows. Returns false when there is no
// current row or the print could not be prepared.
bool Tfrm_senetrapor::SenetBas1Click()
{
    Dataset& rows = listDataset();
    if (!rows.isOpen() || rows.isEmpty() || rows.currentRow() < 0) return false;
    const qint64 key = rows.value(rows.currentRow(), rows.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    std::unique_ptr<cashbank::MoneyPrint> print;
    Database& db = session().db;
    try {
        // Two ways to fail are kept apart: a false from guarded() ends the method without a
        // further message, while a ReportError that leaves it is shown by the handler below.
        if (!guarded([&] {
                print = PaperPrints(db, db.defaultTransaction(), session().ctx, PaperType::Note)
                            .paper(PaperPrints::kNote, key, shownList());
            }))
            return false;
    } catch (const ReportError& e) {
        // A layout missing from the program folder is told; nothing is printed.
        messages().error(e.message());
        return false;
    }
    if (showPrint) showPrint(*print);
    return true;
}

// Builds the reminder tab: the text and its options on the left, the operator account and its
// status on the right. Filling the account comes last, because it writes to boxes that must exist
// by then.
void Tfrm_senetrapor::buildSmsTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tab_sms"));
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Gönderilecek SMS Metni"), page));
    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    left->addWidget(Memo1, 1);
    left->addWidget(new QLabel(QStringLiteral("Toplam 80-100 Karekter (Müşteri Adına Göre Değişir)"), page));
    chk_vadetutar = new QCheckBox(QStringLiteral("Vade ve Tutar Metni Ekle.Bu  durumda :"), page);
    chk_vadetutar->setObjectName(QStringLiteral("chk_vadetutar"));
    // Ticked from the start, so reminders carry the due date and amount unless the user removes
    // them.
    chk_vadetutar->setChecked(true);
    left->addWidget(chk_vadetutar);
    left->addWidget(new QLabel(QStringLiteral("Sayın <Ünvan> <Metin> Vadesi:<Vade> Tutarı:<Tutar> <P.B>"), page));
    chk_borclu = new QCheckBox(QStringLiteral("İsim olarak Borclu yazsın."), page);
    chk_borclu->setObjectName(QStringLiteral("chk_borclu"));
    left->addWidget(chk_borclu);
    left->addWidget(new QLabel(QStringLiteral("Genel Listedeki Kayıtlara Sms Gönderecektir."), page));
    left->addWidget(new QLabel(
        QStringLiteral("Tablodan Ctrl ile secip üstte Diğer  kısmından Secilenleri Getire basabilirsiniz."), page));
    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    left->addWidget(ProgressBar1);
    btn_smsgonder = new QPushButton(QStringLiteral("S M S     G Ö N D E R"), page);
    btn_smsgonder->setObjectName(QStringLiteral("btn_smsgonder"));
    connect(btn_smsgonder, &QPushButton::clicked, this, [this] { SmsGonderClick(); });
    left->addWidget(btn_smsgonder);
    layout->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    cmb_operator = new QComboBox(page);
    cmb_operator->setObjectName(QStringLiteral("cmb_operator"));
    // The blank first entry stands for no operator chosen, and loadSmsAccount falls back to it.
    cmb_operator->addItem(QString());
    cmb_operator->addItems(smsClient.operators().names());
    form->addRow(QStringLiteral("Operatör :"), cmb_operator);
    const auto box = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edt_kullanici = box("edt_kullanici");
    edt_sifre = box("edt_sifre");
    edt_sifre->setEchoMode(QLineEdit::Password);
    edt_clientkodu = box("edt_clientkodu");
    edt_imza = box("edt_imza");
    edt_imza->setToolTip(QStringLiteral("Mesaj İceriginin sonuna eklenir."));
    form->addRow(QStringLiteral("Kullanıcı Adı :"), edt_kullanici);
    form->addRow(QStringLiteral("Şifre :"), edt_sifre);
    form->addRow(QStringLiteral("Client Kodu :"), edt_clientkodu);
    form->addRow(QStringLiteral("İmza:"), edt_imza);
    right->addLayout(form);
    btn_tamam = new QPushButton(QStringLiteral("Tamam"), page);
    btn_tamam->setObjectName(QStringLiteral("btn_tamam"));
    connect(btn_tamam, &QPushButton::clicked, this, [this] { TamamClick(); });
    right->addWidget(btn_tamam);
    right->addWidget(new QLabel(QStringLiteral("Hesap Durumu"), page));
    Memo2 = new QPlainTextEdit(page);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    right->addWidget(Memo2, 1);
    layout->addLayout(right, 1);
    // Relies on the base window having created the list's tab already; it gets its title only now
    // that there is a second tab beside it.
    tabs->setTabText(0, QStringLiteral("Genel Liste"));
    tabs->addTab(page, QStringLiteral("Sms Gönder"));

    openAddress = [](const QString& address) { return shell::openWebAddress(address); };
    loadSmsAccount();
}

// Fills the account boxes from two sources. The stored user name, password and client code go in
// first and the settings file is applied after them, so the order decides which value stands.
// Operator and signature are not taken from the stored account.
void Tfrm_senetrapor::loadSmsAccount()
{
    // The program folder's files only (never the working folder).
    const shell::SmsAccount stored = shell::LoadSmsAccount(session().ctx.programyolu);
    messaging::SmsAccount a;
    a.userName = stored.userName;
    a.password = stored.password;
    a.clientCode = stored.clientCode;
    a.applySettingsFile(session().ctx.programyolu);
    // findText gives -1 for an unknown operator; max turns that into 0, the blank entry.
    cmb_operator->setCurrentIndex(std::max(0, cmb_operator->findText(a.provider)));
    edt_kullanici->setText(a.userName);
    edt_sifre->setText(a.password);
    edt_clientkodu->setText(a.clientCode);
    edt_imza->setText(a.signature);
    if (!a.signature.isEmpty())
        Memo1->setPlainText(messaging::SmsText::withSignature(Memo1->toPlainText(), a.signature));
}

// Takes a copy of what the boxes hold now, so sending and the status request use the values on
// screen, edited or not. A running request is unaffected by later typing.
messaging::SmsAccount Tfrm_senetrapor::smsAccount() const
{
    messaging::SmsAccount a;
    a.provider = cmb_operator->currentText();
    a.userName = edt_kullanici->text();
    a.password = edt_sifre->text();
    a.clientCode = edt_clientkodu->text();
    a.signature = edt_imza->text();
    return a;
}

// Turns the whole list into reminder rows, in list order. A closed list gives no rows, which the
// sender reports as nothing listed.
QList<NoteReminderRow> Tfrm_senetrapor::reminderRows()
{
    QList<NoteReminderRow> out;
    Dataset& list = listDataset();
    if (!list.isOpen()) return out;
    // Brings in the remaining rows before rowCount() is used, so that the loop covers the complete
    // list.
    list.fetchAll();
    const auto column = [&list](const char* name) { return list.fieldIndex(QString::fromLatin1(name)); };
    // The columns are looked up once, ahead of the loop. Each row is then filled by position, so
    // the order of the values must follow the fields of NoteReminderRow.
    const int title = column("GIRISCARIUNVAN"), debtor = column("BORCLUSU"), mobile = column("CEPTEL"),
              due = column("TARIHI"), amount = column("VADELITUTAR"), currency = column("PARABIRIMI");
    for (int row = 0; row < list.rowCount(); ++row)
        out.append({list.value(row, title).toString(), list.value(row, debtor).toString(),
                    list.value(row, mobile).toString(), list.value(row, due).toDateTime(),
                    list.value(row, amount).toDouble(), list.value(row, currency).toString()});
    return out;
}

// Sends one reminder per listed row and returns the summary shown to the user, or an empty text
// when no operator is chosen or nothing is listed. Both checks come before the button and progress
// bar are touched, so an early return leaves nothing to restore.
QString Tfrm_senetrapor::SmsGonderClick()
{
    const messaging::SmsAccount a = smsAccount();
    const messaging::SmsOperators& ops = smsClient.operators();
    const messaging::SmsOperators::Kind kind = ops.kind(a.provider);
    if (kind == messaging::SmsOperators::Kind::None) {
        messages().warning(messaging::SmsGatewayClient::kNoOperator);
        return {};
    }
    const QList<NoteReminderRow> rows = reminderRows();
    if (rows.isEmpty()) {
        messages().warning(kNothingListed);
        return {};
    }
    const bool relay = kind == messaging::SmsOperators::Kind::Relay;
    NoteReminderOptions options;
    options.dueAndAmount = chk_vadetutar->isChecked();
    options.debtorName = chk_borclu->isChecked();

    // Keeps a second click from starting another run, and so sending the messages twice, while
    // this one is under way.
    btn_smsgonder->setEnabled(false);
    // One step per row: with 12 rows the bar runs from 0 to 12, and the last callback moves it one
    // on each time.
    ProgressBar1->setRange(0, static_cast<int>(rows.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const messaging::SmsGatewayClient& client = smsClient;
    const shell::LoginContext& ctx = session().ctx;
    // Each post waits for its reply off the window's thread; the rows go one after another.
    const messaging::BulkSmsOutcome outcome = NoteReminders::sendAll(
        rows, Memo1->toPlainText(), options, relay,
        [&](const QString& number, const QString& message) {
            // The account, number and message are copied into the job, while the client is only
            // referenced and must stay alive until the result is back.
            const messaging::SmsSendResult r =
                messaging::runOffThread([&client, a, number, message] { return client.send(a, number, message); });
            // Attempts that failed are logged too, with `sent` false; a message that was never
            // attempted leaves no entry.
            if (r.attempted) messaging::MessagingLog::sms(ctx, number, message, a.userName, r.sent);
            return r;
        },
        [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); });
    ProgressBar1->hide();
    btn_smsgonder->setEnabled(true);
    // Only a direct operator's last reply is shown; for a relay the box keeps its earlier text.
    if (!relay) Memo2->setPlainText(QString::fromUtf8(outcome.lastReply));

    const QString name = relay ? ops.relayNames[0] : a.provider;
    const QString summary =
        outcome.summary(name + QStringLiteral(" Operatöründen Mesajlarınız Başarıyla Gönderilmiştir"));
    // A single failure is enough to show the summary as an error, even when the other messages
    // went out.
    if (outcome.failed == 0)
        messages().information(summary);
    else
        messages().error(summary);
    // The report page is opened only for a relay and only if at least one message was sent. An
    // empty address means there is no page to open.
    if (relay && outcome.sent > 0 && openAddress) {
        const QString page = ops.reportUrl(ops.relayIndex(a.provider), a.userName);
        if (!page.isEmpty()) openAddress(page);
    }
    return summary;
}

// Asks the chosen operator for the account's status and shows the answer in Memo2. For other
// kinds, including no operator, it returns at once and Memo2 keeps its text.
void Tfrm_senetrapor::TamamClick()
{
    const messaging::SmsAccount a = smsAccount();
    const messaging::SmsOperators::Kind kind = smsClient.operators().kind(a.provider);
    // The relay operators have no status request.
    if (kind != messaging::SmsOperators::Kind::Mobildev && kind != messaging::SmsOperators::Kind::Ekomesaj) return;
    const messaging::SmsGatewayClient& client = smsClient;
    // As when sending, the request runs off the window's thread with its own copy of the account.
    const messaging::SmsReportResult r = messaging::runOffThread([&client, a] { return client.accountStatus(a); });
    Memo2->setPlainText(r.text);
}

}  // namespace nor::portfolio
