/*
 * Runs the payment plan window, where instalments are listed, typed, settled, copied into series,
 * locked and announced by mail or SMS. buildForm() creates the boxes under column names, and
 * clearForNew(), showRow() and formRow() use the same names to move values between the form and a
 * PlanRow. Database work on the plan goes through plans(), which makes a fresh PaymentPlans
 * holding the cash box in m_box, so the box must be decided before a save. m_account and m_dueOnly
 * choose the list, and reloadList() has to follow a change of either. registerPlanWindows()
 * connects the window to the opener and its mail and SMS dialogs.
 */
#include "tfrm_odemeplani.h"

#include "accountpicker.h"
#include "captionfiles.h"
#include "cashbankpickers.h"
#include "cashboxes.h"
#include "database.h"
#include "documentevents.h"
#include "documentplans.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneycards.h"
#include "planlisttabs.h"
#include "planpicker.h"
#include "programfiles.h"
#include "requests/accountrequests.h"
#include "requests/cashbankrequests.h"
#include "requests/shellrequests.h"
#include "rights.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

namespace nor::cashbank {
namespace {

// The names are ASCII column names. In lower case behind "lbl_" they are also how this code finds
// a box's label, so renaming a field breaks the caption lookups as well as the form.
QString fieldPlan(const char* name)
{
    return QString::fromLatin1(name);
}

}  // namespace

// Called while the base class is being initialised, before this window's own members exist, so it
// is built from constants and must not touch member state.
shell::ModuleWindowDefinition Tfrm_odemeplani::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("odemeplani");
    d.windowKey = QStringLiteral("odemeplani");
    d.caption = QStringLiteral("Ödeme Planı");
    d.gridLayoutFile = QStringLiteral("ODEMEPLANITABLOAYAR.ini");
    d.gridLayoutNeedsFullRights = true;
    d.texts.saveWhileLocked = plan::kSaveLocked;
    d.texts.rowLocked = plan::kLocked;
    const QString table = QStringLiteral("odemeplani");
    const QString account = QStringLiteral("edt_carikod");
    // The first two commands ask for the bar "pnl_carihareket", the object name buildForm() gives
    // to a widget in the tool row. The two names have to stay equal. Of these entries, the account
    // ledger is the one tied to the OZELYETKI1 right.
    d.shared = {
        shell::shared::accountLedger(account, QStringLiteral("edt_cariunvan"))
            .onBar(QStringLiteral("pnl_carihareket"))
            .withRight(shell::Right::OZELYETKI1)
            .withHint(QStringLiteral("Carı Hareketler")),
        shell::shared::companyInfo(account)
            .withCaption(QStringLiteral("Cari Hareket"))
            .onBar(QStringLiteral("pnl_carihareket"), QStringLiteral("btn_carihareket2")),
        shell::shared::valuePicker(QStringLiteral("edt_ozelkod"), table, QStringLiteral("OZELKOD")),
        shell::shared::valuePicker(QStringLiteral("edt_aciklama"), table, QStringLiteral("ACIKLAMA")),
        shell::shared::valuePicker(QStringLiteral("cmb_sonuc"), table, QStringLiteral("sonuc")),
        shell::shared::reporting(true).withKey({}),
    };
    return d;
}

Tfrm_odemeplani::Tfrm_odemeplani(shell::Session& session, Messages& messages, QWidget* parent)
    : MoneyWindow(session, messages, windowDefinition(), MoneyParameters::Window::Cash, parent)
{
    setObjectName(QStringLiteral("frm_odemeplani"));
    buildForm();
    // The captions of the other interface languages, read when the window is shown.
    shell::ProgramFiles::declare(
        *this, shell::CaptionFiles::inEveryLanguage(QStringLiteral("payment.txt"), QStringLiteral("payment.txt"),
                                                    QStringLiteral("payment.txt")) +
                   shell::CaptionFiles::menuFiles());
}

Tfrm_odemeplani::~Tfrm_odemeplani() = default;

// Creates the boxes first, then the signals between them, then buttons and menus. The order
// matters: kindChanged() and directionChanged() look boxes up by name and use the direction box
// without a null check, so those boxes must exist before either runs.
void Tfrm_odemeplani::buildForm()
{
    addEdit(fieldPlan("KAYITNO"), QStringLiteral("Kayıt No"))->setReadOnly(true);
    addEdit(fieldPlan("CARIKOD"), QStringLiteral("Cari Kodu"), [this] { pickAccountClick(); });
    addEdit(fieldPlan("CARIUNVAN"), QStringLiteral("Carı Ünvan"));
    QComboBox* kind = addCombo(fieldPlan("EVRAKTURU"), QStringLiteral("Evrak Türü"),
                               {plan::kCash, plan::kBank, plan::kCheque, plan::kNote});
    addEdit(fieldPlan("EVRAKNO"), QStringLiteral("Evrak No"));
    addEdit(fieldPlan("EVRAKSIRANO"), QStringLiteral("Sıra No"));
    QComboBox* direction = addCombo(fieldPlan("ISLEMTURU"), QStringLiteral("İşlem Türü"),
                                    {QStringLiteral("Gelir"), QStringLiteral("Gider"), QStringLiteral("Giriş"),
                                     QStringLiteral("Çıkış"), QStringLiteral("MÜŞTERİ"), QStringLiteral("FİRMA")});
    addCombo(fieldPlan("ISLEMCINSI"), QStringLiteral("İslem Cinsi"),
             {QStringLiteral("Nakit"), QStringLiteral("Banka"), QStringLiteral("Kasaya"), QString()});
    addCombo(fieldPlan("ISLEMSEKLI"), QStringLiteral("İslem Şekli"),
             {QStringLiteral("MANUEL"), QStringLiteral("OTOMATIK"), QString()});
    addDate(fieldPlan("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"));
    addDate(fieldPlan("VADETARIHI"), QStringLiteral("Vade Tarihi"));
    addNumber(fieldPlan("BORC"), QStringLiteral("Borc"));
    addNumber(fieldPlan("ALACAK"), QStringLiteral("Alacak"));
    addCombo(fieldPlan("PARABIRIMI"), QStringLiteral("Para Birimi"),
             {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO"), QStringLiteral("PAUND")});
    addEdit(fieldPlan("KASAADI"), QStringLiteral("Kasa"), [this] { pickBoxClick(); });
    addEdit(fieldPlan("BANKAKODU"), QStringLiteral("Banka Kodu"), [this] { pickBankClick(); });
    addEdit(fieldPlan("BANKAADI"), QStringLiteral("Banka Adı"));
    addEdit(fieldPlan("SUBEADI"), QStringLiteral("Şube Adı"));
    addEdit(fieldPlan("HESAPNO"), QStringLiteral("Hesap No"));
    addEdit(fieldPlan("BORCULUSU"), QStringLiteral("Borclusu"));
    addNumber(fieldPlan("ALINANVADEFARKI"), QStringLiteral("Alınan Vade %"));
    addNumber(fieldPlan("VERILENVADEFARKI"), QStringLiteral("Verilen %"));
    addEdit(fieldPlan("ACIKLAMA"), QStringLiteral("Acıklama"));
    addEdit(fieldPlan("OZELKOD"), QStringLiteral("Özel Kod"));
    addCombo(fieldPlan("ONAYDURUMU"), QStringLiteral("Onay Durumu"), {QStringLiteral("H"), QStringLiteral("E")});
    addCombo(fieldPlan("SONUC"), QStringLiteral("Sonuc"), {plan::kPending, plan::kDone, plan::kCancelled});
    addCombo(fieldPlan("KILITDURUMU"), QStringLiteral("Kilit Durumu"), {QStringLiteral("H"), QStringLiteral("E")});
    addCombo(fieldPlan("KARSIHESAPDURUMU"), QStringLiteral("Karşı Hesaba İşle"),
             {QStringLiteral("H"), QStringLiteral("E")});
    addEdit(fieldPlan("MUHASEBEKODU"), QStringLiteral("Muh.Kodu"));
    QPushButton* newAccount = addToolButton(QStringLiteral("Yeni Cari Kart Aç"), QStringLiteral("btn_yenicari"));
    // "C.H" and "Cari Hareket" (shared commands) beside it.
    auto* accountButtons = new QWidget(this);
    // This name is what the shared commands of windowDefinition() refer to; the widget itself
    // starts empty.
    accountButtons->setObjectName(QStringLiteral("pnl_carihareket"));
    toolRow()->addWidget(accountButtons);
    toolRow()->addStretch(1);
    linkWindow(newAccount, accounts::QuickAccountEntryRequest::kWindowClass);
    connect(newAccount, &QPushButton::clicked, this, [this] { yeniCariKartClick(); });
    // The kind narrows the directions and names the amounts; the direction
    // shows the one amount it is typed in. A bank instalment asks for its bank.
    connect(kind, &QComboBox::currentTextChanged, this, [this] { kindChanged(); });
    // activated fires when the user chooses an entry, not when code sets the text. showRow() can
    // therefore display a bank instalment without opening the bank picker, and the lock test keeps
    // a record that is not in entry from asking either.
    connect(kind, &QComboBox::activated, this, [this] {
        if (!isRecordLocked() && text(fieldPlan("EVRAKTURU")) == plan::kBank) pickBankClick();
    });
    connect(direction, &QComboBox::currentTextChanged, this, [this] { directionChanged(); });
    // The kind the box starts at is applied as a chosen one would be.
    kindChanged();
    // These three names are filled by the pickers together with a code or a chosen box. Typing
    // into them would let the name and what it stands for drift apart.
    for (const char* readOnly : {"CARIUNVAN", "BANKAADI", "KASAADI"})
        if (auto* e = qobject_cast<QLineEdit*>(box(fieldPlan(readOnly)))) e->setReadOnly(true);
    // Comes after the last addEdit() call, so that every box of the form exists by then.
    limitToColumns(PaymentPlans::columnWidths());

    addButton(QStringLiteral("Yeni  F2"), [this] { btn_yeniClick(); })->setObjectName(QStringLiteral("btn_yeni"));
    addButton(QStringLiteral("Kaydet  F5"), [this] { btn_kaydetClick(); })->setObjectName(QStringLiteral("btn_kaydet"));
    addButton(QStringLiteral("  Değiştir  F4"), [this] {
        btn_degistirClick();
    })->setObjectName(QStringLiteral("btn_degistir"));
    addButton(QStringLiteral("İptal  F3"), [this] { btn_iptalClick(); })->setObjectName(QStringLiteral("btn_iptal"));
    addButton(QStringLiteral("   Sil  "), [this] { btn_silClick(); })->setObjectName(QStringLiteral("btn_sil"));

    // The pickers are held as callables, and their handlers test them for being empty before the
    // call, so another picker can be put in their place.
    pickPlan = [this] { return pickPlanRow(this->session(), this->messages(), this); };
    chooseBox = [this] { return pickBoxChoice(this->session(), this->messages(), this); };
    Islemler1->addAction(QStringLiteral("Ödeme Planı Arama"), this, [this] { searchClick(); })
        ->setObjectName(QStringLiteral("OdemePlaniArama1"));
    // The bar's search button; its key is the menu bar's "Arama".
    QPushButton* search = addToolButton(QStringLiteral("Ara"), QStringLiteral("btn_ara"));
    search->setToolTip(QStringLiteral("Ödeme Planı Arama  Ctrl+F"));
    connect(search, &QPushButton::clicked, this, [this] { searchClick(); });
    setEmptyGridText(plan::kEmptyList);
    // Cancel gives nullopt, which is different from a typed number. The dialog starts at 1 and
    // accepts 0 to 999; a 0 is turned away later by seriesClick().
    askCount = [this]() -> std::optional<int> {
        bool ok = false;
        const int n =
            QInputDialog::getInt(this, QStringLiteral("Ödeme Sayısını Giriniz"), kInputLabel, 1, 0, 999, 1, &ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    };
    Islemler1->addAction(QStringLiteral("Seri Ödeme Planı Oluştur"), this, [this] { seriesClick(); })
        ->setObjectName(QStringLiteral("SeriOdemePlaniOlustur1"));
    Islemler1->addAction(QStringLiteral("Tüm Ödeme Planlarını Kilitle"), this, [this] { lockAllClick(); })
        ->setObjectName(QStringLiteral("TumOdemePlanlariniKilitle1"));
    addButton(QStringLiteral("Seri Ödeme Planı"), [this] { seriesClick(); })->setObjectName(QStringLiteral("btn_seri"));
    addButton(QStringLiteral("Mail Gönder"), [this] { mailClick(); })->setObjectName(QStringLiteral("btn_mail"));
    // The button's own handler is empty because the menu attached below does the work.
    QPushButton* sms = addButton(QStringLiteral("SMS Gönder"), [] {});
    sms->setObjectName(QStringLiteral("btn_sms"));
    auto* smsMenu = new QMenu(sms);
    int item = 0;
    // The notice is captured by value for each entry. The object names count from zero in this
    // order: Reminder is btn_sms0, Unpaid btn_sms1 and Thanks btn_sms2, so reordering the list
    // moves the names too.
    for (const PlanNotice notice : {PlanNotice::Reminder, PlanNotice::Unpaid, PlanNotice::Thanks})
        smsMenu->addAction(PlanMessages::caption(notice), this, [this, notice] { smsClick(notice); })
            ->setObjectName(QStringLiteral("btn_sms%1").arg(item++));
    sms->setMenu(smsMenu);

    auto* tamamlandi = new QAction(QStringLiteral("Tamamlandı"), grid);
    tamamlandi->setObjectName(QStringLiteral("Tamamlandi1"));
    connect(tamamlandi, &QAction::triggered, this, [this] { completeClick(); });
    grid->addAction(tamamlandi);
    // With this policy Qt builds the right-click menu from the grid's own actions, which is why
    // Tamamlandı is added to the grid.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Receives the window itself, so it is created last, when the form, the menus and the grid
    // actions are in place.
    listTabs = new PlanListTabs(*this);
}

// While the window is tied to one account, a new record is refused with a warning. Other commands,
// and New without an account, are left to the base class.
bool Tfrm_odemeplani::mayRun(Command command)
{
    if (command == Command::New && !m_account.isEmpty()) {
        messages().warning(kCardModeRefusal);
        return false;
    }
    return MoneyWindow::mayRun(command);
}

// Both members are set before the reload because listStatement() reads them. A non-empty account
// also makes mayRun() refuse New and changeRefusal() refuse a change.
void Tfrm_odemeplani::showDueOf(const QString& carikod)
{
    m_account = carikod;
    m_dueOnly = true;
    reloadList();
}

bool Tfrm_odemeplani::seriesClick()
{
    // A row in entry is the user's own: the series copies only a saved row, and says so.
    if (!isRecordLocked()) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // The right is checked before the count is asked, so a user without it never sees the
    // question.
    if (!frame().require(shell::Right::OZELYETKI1)) return false;
    const qint64 key = currentKey();
    if (key == 0 || !askCount) return false;
    // A cancelled question writes nothing.
    const std::optional<int> count = askCount();
    // Catches a cancelled dialog as well as a count of 0.
    if (!count || *count < 1) return false;
    QList<qint64> made;
    if (!guarded([&] { made = plans().series(key, *count); })) return false;
    reloadList(key);
    // The list is reloaded even when no row was made; the return value tells the caller whether
    // any was.
    return !made.isEmpty();
}

// Needs the right to change records, since it changes rows beyond the current one. The current key
// is handed to the reload so that the user stays on the same row, and the message appears only
// once the locking has succeeded.
bool Tfrm_odemeplani::lockAllClick()
{
    if (!frame().require(shell::Right::DEGISTIRME)) return false;
    if (!guarded([&] { (void)plans().lockAll(); })) return false;
    reloadList(currentKey());
    messages().information(QStringLiteral("Tüm Kayıtlar Kilitlendi."));
    return true;
}

// Does nothing without a mail dialog or a current row. The row is read afresh from the database,
// not from the boxes, so the message carries stored values; if the row no longer exists, mail
// stays empty and the result is false.
bool Tfrm_odemeplani::mailClick()
{
    if (!showMail || currentKey() == 0) return false;
    std::optional<shell::EmailWindowRequest> mail;
    Database& db = session().db;
    if (!guarded([&] {
            if (const std::optional<PlanRow> row = plans().read(currentKey()))
                mail = PlanMessages(db, db.defaultTransaction(), context().company)
                           .mail(*row, session().ctx.sirketunvani, session().ctx.sirketadresi);
        }) ||
        !mail)
        return false;
    // The dialog opens after guarded() has ended, so its run is not part of the guarded database
    // work.
    showMail(*mail);
    return true;
}

// Works like mailClick(), with the notice choosing the text. The row is again read from the
// database, and showSms stays empty when no SMS window is registered.
bool Tfrm_odemeplani::smsClick(PlanNotice notice)
{
    if (!showSms || currentKey() == 0) return false;
    std::optional<shell::SmsWindowRequest> sms;
    Database& db = session().db;
    if (!guarded([&] {
            if (const std::optional<PlanRow> row = plans().read(currentKey()))
                sms = PlanMessages(db, db.defaultTransaction(), context().company).sms(*row, notice);
        }) ||
        !sms)
        return false;
    showSms(*sms);
    return true;
}

// Refused during entry, since the reload would move away from the row being typed.
bool Tfrm_odemeplani::searchClick()
{
    if (!isRecordLocked() || !pickPlan) return false;
    const std::optional<qint64> key = pickPlan();
    if (!key) return false;
    reloadList(*key);
    // The picked instalment may fall outside the present list, for example when the window is
    // limited to one account, so success is judged by the row actually reached.
    return currentKey() == *key;
}

bool Tfrm_odemeplani::completeClick()
{
    if (!isRecordLocked() || currentKey() == 0) return false;
    if (!frame().require(shell::Right::KAYIT)) return false;
    const qint64 key = currentKey();
    bool done = false;
    // Two ways to fail: the guarded call itself, or markCompleted() returning false. Either way
    // the list is not reloaded.
    if (!guarded([&] { done = plans().markCompleted(key); }) || !done) return false;
    reloadList(key);
    return true;
}

// Returns a new object on each call, with the present m_box passed in. An object kept from before
// a change of box would still hold the earlier one, so call this again after the box changes.
PaymentPlans Tfrm_odemeplani::plans()
{
    Database& db = session().db;
    PaymentPlans p(db, db.defaultTransaction(), context());
    p.setCashBox(m_box);
    return p;
}

// Finds the cash box that belongs to a row, or one to propose when key is 0. The old box and the
// picked mark are cleared first, so a lookup that fails or finds nothing leaves no box from the
// previous row behind.
void Tfrm_odemeplani::showBox(qint64 key, const QString& currency)
{
    m_box = {};
    m_boxPicked = false;
    std::optional<BoxChoice> box;
    guarded([&] {
        Database& db = session().db;
        box = CashBoxes(db, db.defaultTransaction(), context().company).shown(plan::kLinkKind, key, currency);
    });
    // What is shown is what a save writes into, until the user picks another.
    if (box) m_box = *box;
    setText(fieldPlan("KASAADI"), m_box.kasaadi);
}

void Tfrm_odemeplani::pickBoxClick()
{
    if (isRecordLocked() || !chooseBox) return;
    const std::optional<BoxChoice> box = chooseBox();
    if (!box) return;
    m_box = *box;
    // Marks the box as the user's own choice, which stops saveForm() from looking up another one
    // by currency. showBox() clears the mark again.
    m_boxPicked = true;
    setText(fieldPlan("KASAADI"), box->kasaadi);
}

// French and German use the English words with different spacing, and any other language gets the
// Turkish title. The text ends where the callers append the company code.
QString Tfrm_odemeplani::titleFor(const QString& language)
{
    if (language == QStringLiteral("English"))
        return QStringLiteral("Payment Plan            N O R E L S A             COMPANY : ");
    if (language == QStringLiteral("Français") || language == QStringLiteral("Deutsch"))
        return QStringLiteral("Payment Plan          N O R E L S A             COMPANY : ");
    return QStringLiteral("Ödeme Planı             N O R E L S A             ŞİRKET : ");
}

void Tfrm_odemeplani::loadData()
{
    // The Turkish title is set first and stays if the language step is skipped or its caption file
    // yields no lines.
    setWindowTitle(titleFor(QStringLiteral("Türkçe")) + session().ctx.aktifsirketkodu);
    if (opensInLoginLanguage()) applyPlanLanguage();
    MoneyWindow::loadData();
}

// Captions are matched by position alone, so the order of the table below has to follow the order
// of lines in payment.txt. Labels or tabs that are not found are passed over.
void Tfrm_odemeplani::applyPlanLanguage()
{
    const shell::LoginContext& ctx = session().ctx;
    const QStringList lines =
        shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, QStringLiteral("payment.txt")));
    // Line n names the captions of these fields; the lines after them name
    // the list tabs in order.
    static const QList<QStringList> labels{{"kayitno"},     {"carikod"},
                                           {"cariunvan"},   {"evrakno"},
                                           {"evrakturu"},   {"islemturu"},
                                           {"islemcinsi"},  {"islemsekli"},
                                           {"islemtarihi"}, {"vadetarihi"},
                                           {"borc"},        {"alacak"},
                                           {"parabirimi"},  {"karsihesapdurumu", "aciklama"},
                                           {"ozelkod"},     {"bankaadi"},
                                           {"subeadi"},     {"hesapno"},
                                           {"borculusu"},   {"alinanvadefarki", "verilenvadefarki"},
                                           {"kilitdurumu"}, {"muhasebekodu"},
                                           {"onaydurumu"},  {"sonuc"}};
    // The table has 24 entries, so lines[0] to lines[23] caption fields and lines[24] goes to tab
    // 0. lines[13] fills two labels, karsihesapdurumu and aciklama. Lines beyond the last tab are
    // ignored.
    for (int i = 0; i < lines.size(); ++i) {
        if (i < labels.size()) {
            for (const QString& name : labels[i])
                if (auto* label = findChild<QLabel*>(QStringLiteral("lbl_") + name)) label->setText(lines[i]);
        } else if (const int tab = i - static_cast<int>(labels.size()); tab < listTabs->tabs->count()) {
            listTabs->tabs->setTabText(tab, lines[i]);
        }
    }
    if (!lines.isEmpty()) setWindowTitle(titleFor(ctx.dil) + ctx.aktifsirketkodu);
    const QString menuFile = menuFileFor(ctx.dil);
    const QStringList menu = shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, menuFile));
    // Lines 7 and 8 name menu items this window does not have.
    const QList<QPair<int, QAction*>> items{{1, Kaydet1},
                                            {2, Yeni1},
                                            {3, Sil1},
                                            {4, ptal1},
                                            {5, Degistir1},
                                            {6, Arama1},
                                            {9, Islemler1->menuAction()},
                                            {10, Kapat1},
                                            {11, findChild<QAction*>(QStringLiteral("OdemePlaniArama1"))}};
    // The numbers in the table count from 1 while the list counts from 0, so Kaydet1 with 1 takes
    // menu.at(0). A shorter file leaves the remaining actions with the text they have.
    for (const auto& [line, action] : items)
        if (line <= menu.size() && action) action->setText(menu.at(line - 1));
}

// The stored row is unsettled when the change begins, before anything is saved. The base step runs
// first, and the key is read outside the guarded call.
void Tfrm_odemeplani::afterChangeStarted()
{
    MoneyWindow::afterChangeStarted();
    const qint64 key = currentKey();
    guarded([&] { plans().unsettle(key); });
}

// Chooses between two lists. The due list takes today's date each time the statement is built, so
// a reload on a later day uses the later date. The ordinary list is given the user's name when the
// user is restricted to his own records, and an empty name otherwise.
columns::ListStatement Tfrm_odemeplani::listStatement() const
{
    const QString own = ownRecordsOnly() ? const_cast<Tfrm_odemeplani*>(this)->session().ctx.kullanici : QString();
    if (m_dueOnly) return PaymentPlans::dueOf(context().company, m_account, QDate::currentDate());
    return PaymentPlans::list(context().company, own, m_account);
}

std::optional<columns::ListStatement> Tfrm_odemeplani::rowStatement(qint64 key) const
{
    const QString own = ownRecordsOnly() ? const_cast<Tfrm_odemeplani*>(this)->session().ctx.kullanici : QString();
    // Same source as the ordinary list but with an empty account and one key, so the row is found
    // whichever account the window is showing.
    return PaymentPlans::list(context().company, own, {}, key);
}

void Tfrm_odemeplani::kindChanged()
{
    const std::optional<PlanKindEntry> entry = planKindEntry(text(fieldPlan("EVRAKTURU")));
    // A kind without an entry leaves the directions, captions and means untouched.
    if (!entry) return;
    auto* direction = qobject_cast<QComboBox*>(box(fieldPlan("ISLEMTURU")));
    const QString chosen = direction->currentText();
    {
        // Refilling the box would otherwise emit currentTextChanged for passing states, empty ones
        // included. directionChanged() is called once by hand after the block, when the selection
        // is final.
        const QSignalBlocker quiet(direction);
        direction->clear();
        direction->addItems(entry->directions);
        // Keeps the earlier direction if the new kind also has it. If not, indexOf() gives -1,
        // max() turns that into 0 and the first entry is selected.
        direction->setCurrentIndex(std::max(0, static_cast<int>(entry->directions.indexOf(chosen))));
    }
    directionChanged();
    if (auto* credit = findChild<QLabel*>(QStringLiteral("lbl_alacak"))) credit->setText(entry->creditCaption);
    if (auto* debit = findChild<QLabel*>(QStringLiteral("lbl_borc"))) debit->setText(entry->debitCaption);
    // An empty list of means leaves the ISLEMCINSI box as it is. Otherwise it is refilled by the
    // same rule as the directions: keep the old text if present, else take the first.
    if (!entry->means.isEmpty()) {
        auto* means = qobject_cast<QComboBox*>(box(fieldPlan("ISLEMCINSI")));
        const QString was = means->currentText();
        const QSignalBlocker quiet(means);
        means->clear();
        means->addItems(entry->means);
        means->setCurrentIndex(std::max(0, static_cast<int>(entry->means.indexOf(was))));
    }
}

void Tfrm_odemeplani::directionChanged()
{
    const std::optional<bool> incoming = planDirectionIncoming(text(fieldPlan("ISLEMTURU")));
    // An incoming instalment is typed in "Alacak", an outgoing one in "Borc"; with no direction both show.
    for (const auto& [f, shown] :
         {std::pair{"ALACAK", !incoming || *incoming}, std::pair{"BORC", !incoming || !*incoming}}) {
        // Hiding a box does not clear it, so formRow() still reads the number of the amount that
        // is not shown.
        box(fieldPlan(f))->setVisible(shown);
        if (auto* label = findChild<QLabel*>(QStringLiteral("lbl_") + QString::fromLatin1(f).toLower()))
            label->setVisible(shown);
    }
}

// Resets the form for a new instalment. The kind, direction and means boxes are not touched, so
// they keep the values of the row shown before.
void Tfrm_odemeplani::clearForNew()
{
    setText(fieldPlan("KAYITNO"), {});
    for (const char* f : {"CARIKOD", "CARIUNVAN", "EVRAKNO", "EVRAKSIRANO", "BANKAKODU", "BANKAADI", "SUBEADI",
                          "HESAPNO", "BORCULUSU", "ACIKLAMA", "OZELKOD", "MUHASEBEKODU"})
        setText(fieldPlan(f), {});
    // Midnight is used so that both dates start without a time of day.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    setDate(fieldPlan("ISLEMTARIHI"), today);
    setDate(fieldPlan("VADETARIHI"), today);
    setNumber(fieldPlan("BORC"), 0.0);
    setNumber(fieldPlan("ALACAK"), 0.0);
    setNumber(fieldPlan("ALINANVADEFARKI"), 0.0);
    setNumber(fieldPlan("VERILENVADEFARKI"), 0.0);
    setText(fieldPlan("PARABIRIMI"), QStringLiteral("TL"));
    setText(fieldPlan("ONAYDURUMU"), QStringLiteral("H"));
    setText(fieldPlan("SONUC"), plan::kPending);
    setText(fieldPlan("ISLEMSEKLI"), QStringLiteral("MANUEL"));
    setText(fieldPlan("KILITDURUMU"), QStringLiteral("H"));
    setText(fieldPlan("KARSIHESAPDURUMU"), QStringLiteral("H"));
    // Key 0 stands for a row not yet stored. The call drops the box of the previous row, and any
    // choice the user made for it, and shows the proposed one.
    showBox(0);
}

void Tfrm_odemeplani::showRow(qint64 key)
{
    const std::optional<PlanRow> found = plans().read(key);
    // A row that cannot be found leaves the boxes as they were.
    if (!found) return;
    const PlanRow& r = *found;
    showBox(key, r.parabirimi);
    setText(fieldPlan("KAYITNO"), QString::number(r.kayitno));
    setText(fieldPlan("CARIKOD"), r.carikod);
    setText(fieldPlan("CARIUNVAN"), r.cariunvan);
    // Must come before ISLEMTURU and ISLEMCINSI. Setting the kind can trigger kindChanged(), which
    // refills both of those boxes, so values written earlier could be replaced by the first entry
    // of the new list.
    setText(fieldPlan("EVRAKTURU"), r.evrakturu);
    setText(fieldPlan("EVRAKNO"), r.evrakno);
    setText(fieldPlan("EVRAKSIRANO"), r.evraksirano);
    setText(fieldPlan("ISLEMTURU"), r.islemturu);
    setText(fieldPlan("ISLEMCINSI"), r.islemcinsi);
    setText(fieldPlan("ISLEMSEKLI"), r.islemsekli);
    setDate(fieldPlan("ISLEMTARIHI"), r.islemtarihi);
    setDate(fieldPlan("VADETARIHI"), r.vadetarihi);
    setNumber(fieldPlan("BORC"), r.borc);
    setNumber(fieldPlan("ALACAK"), r.alacak);
    setText(fieldPlan("PARABIRIMI"), r.parabirimi);
    setText(fieldPlan("BANKAKODU"), r.bankakodu);
    setText(fieldPlan("BANKAADI"), r.bankaadi);
    setText(fieldPlan("SUBEADI"), r.subeadi);
    setText(fieldPlan("HESAPNO"), r.hesapno);
    setText(fieldPlan("BORCULUSU"), r.borculusu);
    setNumber(fieldPlan("ALINANVADEFARKI"), r.alinanvadefarki);
    setNumber(fieldPlan("VERILENVADEFARKI"), r.verilenvadefarki);
    setText(fieldPlan("ACIKLAMA"), r.aciklama);
    setText(fieldPlan("OZELKOD"), r.ozelkod);
    setText(fieldPlan("ONAYDURUMU"), r.onaydurumu);
    setText(fieldPlan("SONUC"), r.sonuc);
    setText(fieldPlan("KILITDURUMU"), r.kilitdurumu);
    setText(fieldPlan("KARSIHESAPDURUMU"), r.karsihesapdurumu);
    setText(fieldPlan("MUHASEBEKODU"), r.muhasebekodu);
}

// Starts from the stored row when an existing record is edited, so fields that have no box on the
// form keep their values through a save. The cash box is not read here: it travels separately in
// m_box.
PlanRow Tfrm_odemeplani::formRow()
{
    PlanRow r;
    if (!isNewRecord() && currentKey() != 0)
        if (const std::optional<PlanRow> old = plans().read(currentKey())) r = *old;
    // Key 0 marks the row as new.
    if (isNewRecord()) r.kayitno = 0;
    r.carikod = text(fieldPlan("CARIKOD"));
    r.cariunvan = text(fieldPlan("CARIUNVAN"));
    r.evrakturu = text(fieldPlan("EVRAKTURU"));
    r.evrakno = text(fieldPlan("EVRAKNO"));
    r.evraksirano = text(fieldPlan("EVRAKSIRANO"));
    r.islemturu = text(fieldPlan("ISLEMTURU"));
    r.islemcinsi = text(fieldPlan("ISLEMCINSI"));
    r.islemsekli = text(fieldPlan("ISLEMSEKLI"));
    r.islemtarihi = date(fieldPlan("ISLEMTARIHI"));
    r.vadetarihi = date(fieldPlan("VADETARIHI"));
    // Empty amounts become 0.0, while the two rate fields further down are taken without a
    // default, so an empty rate is not turned into zero.
    r.borc = number(fieldPlan("BORC")).value_or(0.0);
    r.alacak = number(fieldPlan("ALACAK")).value_or(0.0);
    r.parabirimi = text(fieldPlan("PARABIRIMI"));
    r.bankakodu = text(fieldPlan("BANKAKODU"));
    r.bankaadi = text(fieldPlan("BANKAADI"));
    r.subeadi = text(fieldPlan("SUBEADI"));
    r.hesapno = text(fieldPlan("HESAPNO"));
    r.borculusu = text(fieldPlan("BORCULUSU"));
    r.alinanvadefarki = number(fieldPlan("ALINANVADEFARKI"));
    r.verilenvadefarki = number(fieldPlan("VERILENVADEFARKI"));
    r.aciklama = text(fieldPlan("ACIKLAMA"));
    r.ozelkod = text(fieldPlan("OZELKOD"));
    r.onaydurumu = text(fieldPlan("ONAYDURUMU"));
    r.sonuc = text(fieldPlan("SONUC"));
    r.kilitdurumu = text(fieldPlan("KILITDURUMU"));
    r.karsihesapdurumu = text(fieldPlan("KARSIHESAPDURUMU"));
    r.muhasebekodu = text(fieldPlan("MUHASEBEKODU"));
    return r;
}

// Returns the reason a change is refused, or nullopt when it may go on. The right to change is
// tested first, then the tie to one account, and the database is read last. A row with KILITDURUMU
// "E" is refused unless the user holds TAMYETKI.
std::optional<QString> Tfrm_odemeplani::changeRefusal()
{
    if (!rights().has(shell::Right::DEGISTIRME)) return shell::refusal::kNotAuthorised;
    if (!m_account.isEmpty()) return kCardModeRefusal;
    std::optional<QString> refusal;
    guarded([&] {
        const std::optional<PlanRow> r = plans().read(currentKey());
        if (r && r->kilitdurumu == QStringLiteral("E") && !rights().has(shell::Right::TAMYETKI))
            refusal = plan::kLocked;
    });
    return refusal;
}

// Applies the same lock rule as changeRefusal() but under the SILME right and without the account
// test, so a window showing a single account can still delete.
std::optional<QString> Tfrm_odemeplani::deleteRefusal()
{
    if (!rights().has(shell::Right::SILME)) return shell::refusal::kNotAuthorised;
    std::optional<QString> refusal;
    guarded([&] {
        const std::optional<PlanRow> r = plans().read(currentKey());
        if (r && r->kilitdurumu == QStringLiteral("E") && !rights().has(shell::Right::TAMYETKI))
            refusal = plan::kLocked;
    });
    return refusal;
}

// Stores the form and returns the key of the stored row. Unlike the click handlers, the save is
// not wrapped in guarded(), so an exception leaves this method and reaches its caller.
std::optional<qint64> Tfrm_odemeplani::saveForm()
{
    PlanRow row = formRow();
    qint64 key = 0;
    // Unless the user picked a box, a USD or EURO instalment goes into the box its
    // cash went into before, else one kept in its currency, never the TL box
    // proposed when the row was started in TL.
    if (!m_boxPicked) showBox(isNewRecord() ? 0 : currentKey(), row.parabirimi);
    // A settled cash instalment with no box to go into: the user picks the box and the save runs again
    // from the row as typed (the refused attempt wrote nothing, its key included).
    withChosenBox(chooseBox, m_box, [&] {
        PlanRow attempt = row;
        // plans() is called inside the lambda on purpose: it copies m_box at that moment, so a
        // second attempt uses the box just picked. Built outside, it would keep the box of the
        // first attempt.
        key = plans().save(attempt);
    });
    // A completed instalment that is not approved is stored, but posts nothing: the user is told.
    if (const std::optional<PlanRow> stored = plans().read(key))
        if (const std::optional<QString> notice = PaymentPlans::settlementNotice(*stored))
            messages().information(*notice);
    return key;
}

// Not guarded here either; a failed delete is passed to the caller as an exception.
void Tfrm_odemeplani::removeRow(qint64 key)
{
    plans().remove(key);
}

// Returns null whatever the key, so this window prepares no print of a single record.
std::unique_ptr<MoneyPrint> Tfrm_odemeplani::preparePrint(qint64)
{
    return nullptr;
}

QString Tfrm_odemeplani::saveQuestion() const
{
    return plan::kSaveQuestion;
}

// Ties the window to one account, with the same refusals of New and change as showDueOf(). Passing
// an empty code lifts them. m_dueOnly is not altered here.
void Tfrm_odemeplani::showAccount(const QString& carikod)
{
    m_account = carikod;
    reloadList();
}

// False means that the row is not the one selected after the reload, for instance because the list
// does not contain it.
bool Tfrm_odemeplani::showKey(qint64 kayitno)
{
    reloadList(kayitno);
    return listKey() == kayitno;
}

shell::RecordOutcome Tfrm_odemeplani::newRecord()
{
    const shell::RecordOutcome started = MoneyWindow::newRecord();
    // The base must have started the record first, because takeAccount() returns at once while the
    // record is locked. For the same reason a refused start opens no picker. Cancelling the picker
    // does not undo the new record.
    if (userAtWindow()) pickAccountClick();
    focusBox(box(fieldPlan("EVRAKTURU")));
    return started;
}

void Tfrm_odemeplani::pickAccountClick()
{
    takeAccount({});
}

// Fills the account boxes from a card; an empty code lets the user choose. Nothing changes when
// the record is locked or no card is returned. The card's ILGILI field goes into OZELKOD, and its
// account currency is handed on last.
void Tfrm_odemeplani::takeAccount(const QString& carikod)
{
    if (isRecordLocked()) return;
    // With a code the picker takes that card at once.
    accounts::AccountPickRequest request;
    request.carikod = carikod;
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(session(), messages(), this, request);
    if (!card) return;
    setText(fieldPlan("CARIKOD"), card->carikod);
    setText(fieldPlan("CARIUNVAN"), card->firmaAdi);
    setText(fieldPlan("OZELKOD"), card->row.text(QStringLiteral("ILGILI")));
    takeAccountCurrency(card->carikod, card->row.text(QStringLiteral("HESAPPARABIRIMI")));
}

bool Tfrm_odemeplani::yeniCariKartClick()
{
    if (!rights().has(shell::Right::EKISLEMYAP)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki:EkİşlemYap)"));
        return false;
    }
    accounts::QuickAccountEntryRequest request;
    // Runs when the new card has been created, possibly well after this method has returned, and
    // then takes that card into the form. An empty code is ignored, as takeAccount() would open
    // the picker for it.
    request.created = [this](const QString& carikod) {
        if (!carikod.isEmpty()) takeAccount(carikod);
    };
    return openWindow(request);
}

// Reached from the bank code box and from choosing the bank kind. All four bank fields come from
// one card, so they agree with each other, and a cancelled pick leaves all four as they were.
void Tfrm_odemeplani::pickBankClick()
{
    if (isRecordLocked()) return;
    const std::optional<MoneyCardPick> bank = pickBankAccount(session(), messages(), this);
    if (!bank) return;
    setText(fieldPlan("BANKAKODU"), bank->code);
    setText(fieldPlan("BANKAADI"), bank->name);
    setText(fieldPlan("SUBEADI"), bank->row.text(QStringLiteral("SUBEADI")));
    setText(fieldPlan("HESAPNO"), bank->row.text(QStringLiteral("HESAPNO")));
}

// Registers the window and the handling of document events. opener.events() is dereferenced
// directly, so the opener needs its event source before this is called.
void registerPlanWindows(shell::ModuleOpener& opener)
{
    // Invoices make their plan row with their save; it follows them.
    DocumentPlans::subscribe(*opener.events());
    opener.registerWindow(
        QStringLiteral("Tfrm_odemeplani"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* window = new Tfrm_odemeplani(r.session, r.messages, r.parent);
            window->setOpener(&r.opener);
            // The reminders go to the shared e-mail and SMS dialogs.
            shell::ModuleOpener& opener = r.opener;
            // The callback is set only if its window class is registered; without it mailClick()
            // and smsClick() return false. The lambdas capture the opener itself, not the request,
            // so the opener must outlive the window.
            if (opener.isRegistered(shell::EmailWindowRequest::kWindowClass))
                window->showMail = [&opener, window](const shell::EmailWindowRequest& m) { opener.open(m, window); };
            if (opener.isRegistered(shell::SmsWindowRequest::kWindowClass))
                window->showSms = [&opener, window](const shell::SmsWindowRequest& s) { opener.open(s, window); };
            if (const auto* card = r.request.as<PlanWindowRequest>(); card && !card->carikod.isEmpty()) {
                // Copied out of the request, because the lambda runs when the window is shown and
                // must not rely on the request still being there.
                const QString carikod = card->carikod;
                window->whenShown([window, carikod] { window->showDueOf(carikod); });
            }
            if (const auto* source = r.request.as<shell::SourceDocumentRequest>();
                source && source->evrakkayitno != 0) {
                // Key 0 names no document, so the check above skips it. The jump to the row waits
                // until the window is shown, like the account list.
                const qint64 key = source->evrakkayitno;
                window->whenShown([window, key] { window->showKey(key); });
            }
            return window;
        },
        QStringLiteral("odemeplani"));
}

}  // namespace nor::cashbank
