/*
 * Runs the cash book window: it builds the entry form, fills it for new or stored rows, checks and
 * posts what was entered, and lists the result. Buttons, menus and the quick-kind box lead into
 * the base window's record commands, which call back the overrides here; formRow() and
 * showFormRow() carry a row between the form and a CashBookRow. A save travels through the row
 * checks to CashPosting, then afterSave() opens the site posting and sends the thank-you SMS.
 * Between those calls the members m_newFor, m_thanks, m_mobile and m_defaultAccounts hold what a
 * later step needs, so the order of the calls matters.
 */
#include "tfrm_kasa.h"

#include "accountpicker.h"
#include "accountwarnings.h"
#include "captionfiles.h"
#include "cashbankpickers.h"
#include "cashbankwords.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "dayrate.h"
#include "doubleclickaction.h"
#include "elidedlabel.h"
#include "messages.h"
#include "moneybalances.h"
#include "moneycardwindow.h"
#include "moneycommands.h"
#include "moneylinks.h"
#include "moneylistprints.h"
#include "moneylists.h"
#include "moneylisttools.h"
#include "moneyrules.h"
#include "moneysiteposting.h"
#include "moneyvoucher.h"
#include "offthread.h"
#include "programfiles.h"
#include "quickkinds.h"
#include "smsgatewayclient.h"
#include "tfrm_dosyayonetimi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <utility>

namespace nor::cashbank {
namespace {

// Turns a column name into the key under which the form's boxes are created and looked up.
// buildForm(), showFormRow() and formRow() must spell a name alike, since the compiler cannot
// notice a mismatch between strings.
QString fieldCash(const char* name)
{
    return QString::fromLatin1(name);
}

}  // namespace

// Static because the constructor passes the result to the MoneyWindow base before this object's
// own members exist. Nothing in here may therefore read the state of the window.
shell::ModuleWindowDefinition Tfrm_kasa::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("kasa");
    d.windowKey = MoneyParameters::kCashKey;
    d.caption = QStringLiteral("Kasa");
    d.parameters = MoneyParameters::definitions(MoneyParameters::Window::Cash);
    d.longParameterPositions = MoneyParameters::longPositions();
    d.gridLayoutFile = QStringLiteral("KASATABLOAYAR.ini");
    d.texts.saveWhileLocked = message::kCashSaveLocked;
    d.texts.rowLocked = message::kCashLockedRow;
    d.texts.saved = message::kCashSaved;
    d.shared = {shell::shared::fileManagement().inMenu(QStringLiteral("İşlemler")).named(QStringLiteral("D1")),
                shell::shared::quickMenu(kQuickMenuBar).named(QStringLiteral("cmb_hizlimenu"))};
    return d;
}

Tfrm_kasa::Tfrm_kasa(shell::Session& session, Messages& messages, QWidget* parent)
    : MoneyWindow(session, messages, windowDefinition(), MoneyParameters::Window::Cash, parent)
{
    setObjectName(QStringLiteral("frm_kasa"));
    buildForm();
    // A replaceable function, so that saveForm() can ask for the destination box of a transfer
    // without knowing the dialog. Inside the lambda the this-> is needed: the plain names would
    // mean the constructor's parameters, which are not captured.
    chooseBox = [this] { return pickBoxChoice(this->session(), this->messages(), this); };
    // The gateway's reply may be long: it keeps to its width beside the balance.
    // Until there is one it takes no room from the due-date average and the balance.
    lbl_smsyaniti = occasionalStatusText(this, 200);
    lbl_smsyaniti->setObjectName(QStringLiteral("lbl_smsyaniti"));
    statusBar->addPermanentWidget(lbl_smsyaniti);
}

Tfrm_kasa::~Tfrm_kasa() = default;

// The order of the steps matters. The fields come before limitToColumns(), which sets limits on
// them, and buildWarnings() comes last because it connects to the CARIKOD box and places its group
// next to the finished panel.
void Tfrm_kasa::buildForm()
{
    cmb_kasaislemturu = new QComboBox(this);
    cmb_kasaislemturu->setObjectName(QStringLiteral("cmb_kasaislemturu"));
    // The prompt is entry 0, and prepareTransferredRow() and saveForm() rely on index 0 meaning
    // that no quick kind is chosen. The entries are added before the signal is connected, so
    // filling the box does not run quickKindChanged() while the form's fields do not exist yet.
    cmb_kasaislemturu->addItems(QStringList{words::cashquick::kPrompt} + words::cashquick::items());
    cmb_kasaislemturu->setToolTip(QStringLiteral("Kasa İşlem Türü"));
    toolRow()->addWidget(cmb_kasaislemturu);
    toolRow()->addStretch(1);
    connect(cmb_kasaislemturu, &QComboBox::currentTextChanged, this, [this] { quickKindChanged(); });

    addEdit(fieldCash("KASAADI"), QStringLiteral("Kasa Adı"), [this] { pickBoxClick(); });
    // A double-click on the code shows the boxes; the chosen one fills the code and the name.
    QLineEdit* boxCode = addEdit(fieldCash("KASAKODU"), QStringLiteral("Kasa Kodu"));
    boxCode->setToolTip(QStringLiteral("Kasa Kodlarını Görmek için Cift tıklayın."));
    new accounts::DoubleClickAction(boxCode, [this] { pickBoxClick(); });
    addEdit(fieldCash("EVRAKNO"), QStringLiteral("Evrak No"));
    addEdit(fieldCash("CARIKOD"), QStringLiteral("Cari / Banka Kod"), [this] { pickAccountClick(); });
    addEdit(fieldCash("CARIUNVAN"), QStringLiteral("Carı / Banka Ünvan"));
    addDate(fieldCash("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"));
    addCombo(fieldCash("ISLEMTURU"), QStringLiteral("İşlem Türü"), {words::kGelir, words::kGider})
        ->setToolTip(QStringLiteral("Müşteri size ödeme yapmışsa Gelir, siz ödeme yapmışsanız Gider olarak secin"));
    addCombo(fieldCash("ISLEMCINSI"), QStringLiteral("İşlem Cinsi"), words::cashMeans())
        ->setToolTip(QStringLiteral(
            "Kasaya para girişi ve çıkışında işlem cinsi Nakit kalmalıdır. Diğer secenekler özel durumlar içindir."));
    addNumber(fieldCash("TUTAR"), QStringLiteral("Tutar"));
    addCombo(fieldCash("PARABIRIMI"), QStringLiteral("Para Birimi"), words::currencies());
    addNumber(fieldCash("USDKURU"), QStringLiteral("USD Kuru"));
    addNumber(fieldCash("EUROKURU"), QStringLiteral("EURO Kuru"));
    addNumber(fieldCash("DOVIZTUTARI"), QStringLiteral("Cevrilecek Tutar"));
    addCombo(fieldCash("PARABIRIMI2"), QStringLiteral("Cevrilecek Para Birimi"),
             QStringList{QString()} + words::currencies());
    // Leaving the rate computes the second amount of an exchange between TL and a foreign currency.
    connect(addNumber(fieldCash("DOVIZKURU"), QStringLiteral("Döviz Kuru")), &QLineEdit::editingFinished, this,
            [this] { rateLeft(); });
    addEdit(fieldCash("ACIKLAMA"), QStringLiteral("Açıklama"));
    addEdit(fieldCash("OZELKOD1"), QStringLiteral("Özel Kod"));
    addEdit(fieldCash("TAHSILATIYAPAN"), QStringLiteral("Tahsilatı Yapan"));
    addEdit(fieldCash("SATISTEMSILCISI"), QStringLiteral("Satış Temsilcisi"),
            [this] { pickPersonInto(fieldCash("SATISTEMSILCISI")); });
    // The button is looked up by object name and used directly, so this line must follow the
    // addEdit() call that is given a picker, and the name here must match the one that call
    // produces.
    findChild<QPushButton*>(QStringLiteral("btn_satistemsilcisi"))->setToolTip(QStringLiteral("İlgili Kişi Arama"));
    addEdit(fieldCash("MUHASEBEKODU"), QStringLiteral("Muhasebe Kodu"));
    addTick(fieldCash("KARSIHESAP"), QStringLiteral("Karşı Hesap"));
    addMoneyValues();
    limitToColumns(CashBook::columnWidths());

    addCommandButtons(QStringLiteral("Makbuz"), QStringLiteral("btn_makbuz"));
    findChild<QPushButton*>(QStringLiteral("btn_makbuz"))
        ->setToolTip(QStringLiteral("Tahsilat/Tediye Makbuzu Yazdır  Ctrl+P"));

    Islemler1->addAction(QStringLiteral("Kasa Tanımlama"), this, [this] { openBoxes(); })
        ->setObjectName(QStringLiteral("KasaTanimlama1"));
    Islemler1->addAction(QStringLiteral("Kasa Kayıt Arama"), this, [this] { searchClick(); })
        ->setObjectName(QStringLiteral("KasaKayitArama1"));
    addTransferCommand(3, shell::Right::OZELYETKI2);
    QMenu* languages = menuBar->addMenu(QStringLiteral("Diller"));
    QAction* english = languages->addAction(QStringLiteral("İngilizce"), this, [this] { languageClick(); });
    english->setObjectName(QStringLiteral("Ingilizce1"));
    shell::ProgramFiles::declare(
        *english, shell::CaptionFiles::inEveryLanguage(&Tfrm_kasa::captionFileFor) + shell::CaptionFiles::menuFiles());
    // Back to Turkish takes the window opened again.
    languages->addAction(QStringLiteral("Türkçe"))->setObjectName(QStringLiteral("Turkce1"));
    addQuickMenuItem(QStringLiteral("Çek"), QStringLiteral("cek"), Qt::Key_F8);
    addQuickMenuItem(QStringLiteral("Senet"), QStringLiteral("senet"), Qt::Key_F9);
    addQuickMenuItem(QStringLiteral("Banka"), QStringLiteral("banka"), Qt::Key_F10);

    // The statement is built by a function instead of being handed over once, so a changed sort
    // column or direction is picked up the next time the tools ask for it. Unlike listStatement(),
    // it applies neither the today switch nor the single-account list.
    tools = new MoneyListTools(*this, MoneyLists::Book::Cash, [this] {
        const MoneyParameters p = parameters();
        return MoneyLists(MoneyLists::Book::Cash, context(), ownRecordsOnly(), p.sortColumn(), p.descending());
    });
    links = new MoneyLinks(*this, MoneyLists::Book::Cash);
    for (QPushButton* b : {links->btn_caribilgi, links->btn_carihareket, links->btn_carikartlar}) addToolButton(b);
    commands = new MoneyCommands(*this, MoneyLists::Book::Cash);
    // Takes the filter object that belongs to tools, so tools must have been created before this
    // line.
    prints = new MoneyListPrints(*this, MoneyLists::Book::Cash, *tools->filter);
    for (QPushButton* b : {commands->btn_mail, commands->btn_smsgonder}) addToolButton(b);
    addQuickMenuPlace();
    buildWarnings();
}

// Creates one hidden label for each warning kind and appends it to lbl_uyarilar in the order of
// the enum. caribazliuyari() depends on that order, because it uses the position in the list as
// the kind.
void Tfrm_kasa::buildWarnings()
{
    using accounts::AccountWarnings;
    // Beside the panel, not in it: the panel is disabled while locked, and "Gizle" works in every state.
    grp_cariuyari = new QGroupBox(this);
    grp_cariuyari->setObjectName(QStringLiteral("grp_cariuyari"));
    auto* row = new QHBoxLayout(grp_cariuyari);
    row->setContentsMargins(4, 0, 4, 0);
    // Indexed by warning kind through at(), which does not accept an index outside the list. There
    // are five colours for kinds 0 to 4, so a further kind needs a further colour here.
    const QList<QColor> colours{Qt::red, QColor(0, 128, 128), QColor(0, 0, 128), Qt::black, QColor(128, 0, 0)};
    for (int kind = 0; kind < AccountWarnings::KindCount; ++kind) {
        auto* label = new QLabel(AccountWarnings::caption(static_cast<AccountWarnings::Kind>(kind)), grp_cariuyari);
        // Object names count from 1 while kinds count from 0: kind 0 becomes lbl_uyari1 and kind 4
        // becomes lbl_uyari5.
        label->setObjectName(QStringLiteral("lbl_uyari%1").arg(kind + 1));
        label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colours.at(kind).name()));
        label->hide();
        row->addWidget(label);
        lbl_uyarilar << label;
    }
    row->addStretch(1);
    lbl_gizle = new QLabel(QStringLiteral("Gizle"), grp_cariuyari);
    lbl_gizle->setObjectName(QStringLiteral("lbl_gizle"));
    lbl_gizle->setStyleSheet(QStringLiteral("color: grey; font-weight: bold;"));
    lbl_gizle->setCursor(Qt::PointingHandCursor);
    new accounts::DoubleClickAction(lbl_gizle, [this] { grp_cariuyari->hide(); });
    row->addWidget(lbl_gizle);
    // Right under the panel, wherever the panel stands (on the entry page).
    if (auto* holder = qobject_cast<QVBoxLayout*>(panel->parentWidget()->layout()))
        holder->insertWidget(holder->indexOf(panel) + 1, grp_cariuyari);
    else if (auto* outer = qobject_cast<QVBoxLayout*>(panel->layout()))
        outer->addWidget(grp_cariuyari);
    // A row shown from the list, a picked account and a typed code all change the box's text.
    connect(qobject_cast<QLineEdit*>(box(fieldCash("CARIKOD"))), &QLineEdit::textChanged, this,
            [this] { caribazliuyari(); });
}

// Shows the warnings that are due for the account code in the form. It is connected to
// textChanged, so a code typed by hand causes a lookup per keystroke, while showFormRow() or a
// picker causes one for the whole code.
void Tfrm_kasa::caribazliuyari()
{
    // isHidden() is true after an explicit hide(), not merely because a parent is not on screen.
    // The labels are therefore kept current while the window is still unopened or another page is
    // in front, and after "Gizle" no further queries are made.
    if (grp_cariuyari->isHidden()) return;
    const QString code = text(fieldCash("CARIKOD")).trimmed();
    // Starts empty and stays so for a blank code or when the lookup does not fill it. value(kind)
    // then gives false for an index beyond the list, so the labels are hidden instead of keeping
    // the previous account's state.
    QList<bool> due;
    if (!code.isEmpty())
        guarded([&] {
            Database& db = session().db;
            due = accounts::AccountWarnings(db, db.defaultTransaction(), session().ctx.aktifsirketkodu)
                      .due(code, context().today);
        });
    // An emptied code (a new row) shows no other account's warnings.
    for (int kind = 0; kind < lbl_uyarilar.size(); ++kind) lbl_uyarilar.at(kind)->setVisible(due.value(kind));
}

// Compares the exact language name as the login stores it. It is static and takes the language as
// an argument so that buildForm() can hand it to CaptionFiles, which asks for the files of other
// languages than the current one.
QString Tfrm_kasa::captionFileFor(const QString& language)
{
    if (language == QStringLiteral("English")) return QStringLiteral("cash.txt");
    if (language == QStringLiteral("Français")) return QStringLiteral("argent.txt");
    if (language == QStringLiteral("Deutsch")) return QStringLiteral("kasse.txt");
    return {};
}

void Tfrm_kasa::languageClick()
{
    const QString language = session().ctx.dil;
    // The last branch also catches languages other than the three with a file. For those
    // captionFileFor() returns an empty name, so the word does not mean that a German file is in
    // use.
    const QString word = language == QStringLiteral("English")    ? QStringLiteral("Cash             ")
                         : language == QStringLiteral("Français") ? QStringLiteral("Argent             ")
                                                                  : QStringLiteral("Kasse            ");
    // One control per line of the file; lines of captions this window has no control for are passed over.
    QList<QWidget*> controls;
    // The position in this list is the line number in the caption file. findChild() gives null for
    // "-" or an absent control, and the null is still appended to hold the place: "-" is entry 17,
    // so lbl_muhasebekodu stays entry 18. Leaving an entry out would shift the captions after it
    // by one.
    for (const char* name : {"lbl_carikod",
                             "lbl_cariunvan",
                             "lbl_kasaadi",
                             "lbl_islemcinsi",
                             "lbl_evrakno",
                             "lbl_satistemsilcisi",
                             "lbl_islemtarihi",
                             "lbl_parabirimi",
                             "lbl_tutar",
                             "lbl_islemturu",
                             "lbl_aciklama",
                             "lbl_ozelkod1",
                             "lbl_parabirimi2",
                             "lbl_dovizkuru",
                             "lbl_doviztutari",
                             "chk_karsihesap",
                             "-",
                             "lbl_muhasebekodu",
                             "lbl_tahsilatiyapan",
                             "lbl_parasaldegerler"})
        controls << findChild<QWidget*>(QString::fromLatin1(name));
    applyLoginLanguage(captionFileFor(language), word, controls);
}

void Tfrm_kasa::loadData()
{
    // Read before the base loads its data, so that newRow() finds the accounts ready. With the
    // ledger switch off the list is empty, value(0).code in newRow() is then an empty string, and
    // the box code remains blank.
    m_defaultAccounts = parameters().ledgerVoucher()
                            ? ledger::DefaultAccounts::read(session().ctx.programyolu, ledger::DefaultAccounts::kCash)
                            : QList<ledger::DefaultAccount>{};
    m_smsAccount = shell::LoadSmsAccount(session().ctx.programyolu);
    MoneyWindow::loadData();
    if (opensInLoginLanguage()) languageClick();
    commands->showWorkProgramme();
}

// The result tells that the window was opened, not that a box was added or changed. The window is
// a local object and is destroyed on return, so showWindow() has to last as long as the user works
// in it.
bool Tfrm_kasa::openBoxes()
{
    if (!frame().require(shell::Right::EKVERIGIR)) return false;
    Tfrm_kasalar boxes(session(), messages(), this);
    showWindow(boxes);
    return true;
}

QString Tfrm_kasa::newRowStatus() const
{
    return QStringLiteral("YENİ KASA KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
}

QString Tfrm_kasa::changeStatus() const
{
    return QStringLiteral("ŞİMDİ KASA BİLGİLERİNİ DEĞİŞTİREBİLİRSİNİZ.SONRA KAYDETE BASARAK İŞLEMİ TAMMALAYINIZ.");
}

QString Tfrm_kasa::attachmentDescription() const
{
    return text(fieldCash("EVRAKNO")) + QLatin1Char('-') + text(fieldCash("ISLEMTARIHI")) +
           QStringLiteral(" Tarihli Dekont");
}

// Does nothing while a record is open for entry, because showing another row would replace what
// the user has typed. False also covers a cancelled picker and a picked row that the current list
// does not contain.
bool Tfrm_kasa::searchClick()
{
    if (!isRecordLocked()) return false;
    const std::optional<qint64> key = pickCashRow(session(), messages(), this);
    return key && showKey(*key);
}

// Reads the parameters again on each call, so changed settings take effect with the next list. The
// account's own list wins over the today switch: with m_account set, todayOnly() is not consulted.
columns::ListStatement Tfrm_kasa::listStatement() const
{
    const MoneyParameters p = parameters();
    const MoneyLists lists(MoneyLists::Book::Cash, context(), ownRecordsOnly(), p.sortColumn(), p.descending());
    return m_account.isEmpty() ? lists.first(p.todayOnly()) : lists.ofAccount(m_account);
}

QString Tfrm_kasa::quickKind() const
{
    return cmb_kasaislemturu->currentText();
}

// Builds the proposed row without touching the form. The general defaults are set first and the
// quick kind's presets last, so that a preset replaces a default and not the other way round.
CashBookRow Tfrm_kasa::newRow()
{
    const MoneyParameters p = parameters();
    CashBookRow r;
    // A new row proposes only a box the company has: the window's own box, else the company's only box.
    // Without one the box stays empty and the user picks it.
    guarded([&] {
        Database& db = session().db;
        if (const auto box = CashBoxes(db, db.defaultTransaction(), context().company).defaultBox()) {
            r.kasaadi = box->kasaadi;
            r.kasakodu = box->kasakodu;
        }
    });
    // Under the ledger switch a row names its box's ledger account: the default file's first account when
    // the window names no box code.
    if (r.kasakodu.trimmed().isEmpty()) r.kasakodu = m_defaultAccounts.value(0).code;
    r.islemturu = p.movementKind();
    r.islemcinsi = words::kNakit;
    r.parabirimi = p.currency();
    r.karsihesap = words::kNo;
    r.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    // The login's rates are the new row's starting rates; the row keeps its
    // own from here. The login's stand-in 1 of a day without rates is no rate.
    if (shell::DayRate::isGiven(session().ctx.dolarkuru)) r.usdkuru = session().ctx.dolarkuru;
    if (shell::DayRate::isGiven(session().ctx.eurokuru)) r.eurokuru = session().ctx.eurokuru;
    // The balance costs a query and matters to the daily closing alone, so for other kinds it
    // stays 0. Totals are taken in TL with no start date and today as the end. The presets receive
    // max(0, balance): 1200 is passed on as 1200, while -250 becomes 0.
    double balance = 0.0;
    if (quickKind() == words::cashquick::kDailyClosing)
        guarded([&] {
            Database& db = session().db;
            balance = MoneyBalances(db, db.defaultTransaction(), context())
                          .cashTotals({QDate(), QDate::currentDate(), QStringLiteral("TL")})
                          .balance();
        });
    // A box that holds nothing (or less) has nothing to close.
    QuickKinds::presetCash(quickKind(), r, std::max(0.0, balance));
    return r;
}

// Leaves the amount box blank instead of showing 0, so the user can type straight into it. An
// amount preset by the quick kind is not zero and stays visible. The balance text is cleared
// because it belongs to the row saved before.
void Tfrm_kasa::clearForNew()
{
    const CashBookRow row = newRow();
    showFormRow(row);
    if (row.tutar == 0.0) setText(fieldCash("TUTAR"), {});
    showStatusText(lbl_bakiye, QString());
}

void Tfrm_kasa::quickKindChanged()
{
    // A stored row being changed must not be overwritten by the presets of a new one, so the quick
    // kind has an effect during new entry only.
    if (!isNewRecord()) return;
    // The row in entry starts again from the kind's presets; an account the
    // user picked stays unless the kind names its own.
    const QString code = text(fieldCash("CARIKOD"));
    const QString title = text(fieldCash("CARIUNVAN"));
    clearForNew();
    // These codes are set by quick kinds, not picked by the user, so they are not carried over to
    // the next kind. Example: a picked customer code is put back if the new kind leaves CARIKOD
    // empty, but a box marker left by the previous kind is dropped. Other typed fields, such as
    // the amount or the description, fall back to the new row's values.
    const QStringList markers{words::kKasaMarker, words::kDailyBoxCode, words::kMasraf};
    if (text(fieldCash("CARIKOD")).isEmpty() && !markers.contains(code)) {
        setText(fieldCash("CARIKOD"), code);
        setText(fieldCash("CARIUNVAN"), title);
    }
}

// Reads the row from the database on each call instead of using the list's copy, so the checks
// before a change, a deletion or a save see its present lock and link. The active company is part
// of the lookup.
std::optional<CashRecord> Tfrm_kasa::stored(qint64 key)
{
    Database& db = session().db;
    return CashBook(db, db.defaultTransaction()).record(session().ctx.aktifsirketkodu, key);
}

void Tfrm_kasa::showRow(qint64 key)
{
    if (const std::optional<CashRecord> r = stored(key)) showFormRow(r->row);
}

// The counterpart of formRow(), used both for stored rows and for proposed ones. Setting CARIKOD
// also refreshes the account warnings through textChanged. The last three amounts are for display:
// formRow() does not read them back.
void Tfrm_kasa::showFormRow(const CashBookRow& row)
{
    setText(fieldCash("KASAADI"), row.kasaadi);
    setText(fieldCash("KASAKODU"), row.kasakodu);
    setText(fieldCash("EVRAKNO"), row.evrakno);
    setText(fieldCash("CARIKOD"), row.carikod);
    setText(fieldCash("CARIUNVAN"), row.cariunvan);
    setDate(fieldCash("ISLEMTARIHI"), row.islemtarihi);
    setText(fieldCash("ISLEMTURU"), row.islemturu);
    setText(fieldCash("ISLEMCINSI"), row.islemcinsi);
    setNumber(fieldCash("TUTAR"), row.tutar);
    setText(fieldCash("PARABIRIMI"), row.parabirimi);
    setNumber(fieldCash("USDKURU"), row.usdkuru);
    setNumber(fieldCash("EUROKURU"), row.eurokuru);
    setNumber(fieldCash("DOVIZTUTARI"), row.doviztutari);
    setText(fieldCash("PARABIRIMI2"), row.parabirimi2);
    setNumber(fieldCash("DOVIZKURU"), row.dovizkuru);
    setText(fieldCash("ACIKLAMA"), row.aciklama);
    setText(fieldCash("OZELKOD1"), row.ozelkod1);
    setText(fieldCash("TAHSILATIYAPAN"), row.tahsilatiyapan);
    setText(fieldCash("SATISTEMSILCISI"), row.satistemsilcisi);
    setText(fieldCash("MUHASEBEKODU"), row.muhasebekodu);
    setText(fieldCash("KARSIHESAP"), row.karsihesap);
    setNumber(fieldCash("TLTUTARI"), row.tltutari);
    setNumber(fieldCash("DOLARTUTARI"), row.dolartutari);
    setNumber(fieldCash("EUROTUTARI"), row.eurotutari);
}

void Tfrm_kasa::prepareTransferredRow()
{
    // A transferred row is one movement of its own kind, never a quick kind's transfer or exchange.
    if (cmb_kasaislemturu->currentIndex() == 0) return;
    // Changing the index already runs quickKindChanged() for a new record, but that handler may
    // put the previous account back. The clearForNew() after it removes this account too, so the
    // transferred values land on a clean row.
    cmb_kasaislemturu->setCurrentIndex(0);
    clearForNew();
}

// An empty amount becomes 0.0, whereas empty rates and an empty second amount stay unset, so the
// rules can tell "not entered" from zero. The lock is not on the form and is set to "no" here;
// saveForm() restores the stored lock when an existing row is changed.
CashBookRow Tfrm_kasa::formRow() const
{
    CashBookRow r;
    r.kasaadi = text(fieldCash("KASAADI"));
    r.kasakodu = text(fieldCash("KASAKODU"));
    r.evrakno = text(fieldCash("EVRAKNO"));
    r.carikod = text(fieldCash("CARIKOD"));
    r.cariunvan = text(fieldCash("CARIUNVAN"));
    r.islemtarihi = date(fieldCash("ISLEMTARIHI"));
    r.islemturu = text(fieldCash("ISLEMTURU"));
    r.islemcinsi = text(fieldCash("ISLEMCINSI"));
    r.tutar = number(fieldCash("TUTAR")).value_or(0.0);
    r.parabirimi = text(fieldCash("PARABIRIMI"));
    r.usdkuru = number(fieldCash("USDKURU"));
    r.eurokuru = number(fieldCash("EUROKURU"));
    r.doviztutari = number(fieldCash("DOVIZTUTARI"));
    r.parabirimi2 = text(fieldCash("PARABIRIMI2"));
    r.dovizkuru = number(fieldCash("DOVIZKURU"));
    r.aciklama = text(fieldCash("ACIKLAMA"));
    r.ozelkod1 = text(fieldCash("OZELKOD1"));
    r.tahsilatiyapan = text(fieldCash("TAHSILATIYAPAN"));
    r.satistemsilcisi = text(fieldCash("SATISTEMSILCISI"));
    r.muhasebekodu = text(fieldCash("MUHASEBEKODU"));
    r.karsihesap = text(fieldCash("KARSIHESAP"));
    r.kilit = words::kNo;
    return r;
}

// Gathers what the refusal rules need to know about the current row. Key 0 means that no row is
// selected; in that case, and when the row has been deleted meanwhile, the untouched default state
// is returned.
RowState Tfrm_kasa::rowState()
{
    RowState s;
    if (currentKey() == 0) return s;
    const std::optional<CashRecord> r = stored(currentKey());
    if (!r) return s;
    s.exists = true;
    s.kilit = r->row.kilit;
    s.sourceKind = r->link.kind;
    s.islemtarihi = r->row.islemtarihi;
    return s;
}

std::optional<QString> Tfrm_kasa::changeRefusal()
{
    std::optional<QString> refusal;
    guarded([&] {
        refusal =
            cashChangeRefusal(rights(), rowState(), parameters().changeDays(), QDate::currentDate(), isNewRecord());
    });
    return refusal;
}

std::optional<QString> Tfrm_kasa::deleteRefusal()
{
    std::optional<QString> refusal;
    // The cashbank:: prefix is required: inside this member function the plain name would find the
    // member deleteRefusal(), which takes no arguments and hides the namespace function.
    guarded(
        [&] { refusal = cashbank::deleteRefusal(rights(), rowState(), words::kCashKind, message::kCashLockedRow); });
    return refusal;
}

// Checks the form and posts it as a single row, a transfer between boxes or an exchange. Broken
// rules are thrown as MoneyRefusal before anything is posted. An empty result means that nothing
// was saved, either because the row no longer exists or because the box picker was cancelled.
// Otherwise the returned key is the row to show next.
std::optional<qint64> Tfrm_kasa::saveForm()
{
    Database& db = session().db;
    Transaction& tr = db.defaultTransaction();
    CashPosting posting(db, tr, context());
    CashRecord record;
    CashBookRow row = formRow();
    const bool inserting = isNewRecord();
    // A stored row is saved as a single one whatever the quick-kind box shows; otherwise changing
    // it while "transfer" is selected would create a second row.
    const QuickKinds::CashSave how = inserting ? QuickKinds::cashSave(quickKind()) : QuickKinds::CashSave::Single;
    if (inserting) {
        // A transfer names its own box where the account would stand.
        if (how == QuickKinds::CashSave::Transfer) {
            row.carikod = row.kasakodu;
            row.cariunvan = row.kasaadi;
        }
        const MoneyParameters p = parameters();
        // The search for a duplicate number runs only if the parameter demands a number, thanks to
        // the short-circuit. The key 0 stands for a row that has not been stored yet.
        const bool numberUsed = p.numberRequired() && posting.numberInUse(row.evrakno, 0);
        QList<SaveProblem> problems = cashSaveProblems(row, p, numberUsed);
        if (how == QuickKinds::CashSave::Exchange) problems += exchangeProblems(row);
        // The box is checked against the company's boxes only after the form's own rules have
        // passed, so the user first sees the problems of the entry and then those of the box.
        if (problems.isEmpty())
            problems = CashBoxes(db, tr, context().company).rowProblems(row, how == QuickKinds::CashSave::Exchange);
        if (!problems.isEmpty()) throw MoneyRefusal(problems);
        record.row = row;
    } else {
        const std::optional<CashRecord> old = stored(currentKey());
        if (!old) return std::nullopt;
        // Starts from the stored record so that what the form does not carry, such as the link to
        // a source, survives the change. The form's row is laid over it, and the lock is then
        // taken back from the stored row because formRow() sets it to "no".
        record = *old;
        record.row = row;
        record.row.kilit = old->row.kilit;
        QList<SaveProblem> problems = cashChangeProblems(row);
        // A row keeps the box it was saved with; a box changed by hand must be one of the company's.
        if (row.kasaadi != old->row.kasaadi || row.kasakodu != old->row.kasakodu)
            problems += CashBoxes(db, tr, context().company).rowProblems(row, false);
        if (!problems.isEmpty()) throw MoneyRefusal(problems);
    }
    if (how == QuickKinds::CashSave::Transfer) {
        // The destination box is picked last; a cancelled picker saves nothing.
        const std::optional<BoxChoice> destination = chooseBox ? chooseBox() : std::nullopt;
        if (!destination) return std::nullopt;
        const CashRecord target = posting.saveTransfer(record, *destination, parameters().ledgerVoucher());
        showStatusText(lbl_bakiye, QString());
        // Returning to entry 0 fires quickKindChanged(), which may refill the form at once. It
        // must stay after saveTransfer(); by then the record has been posted from its own copy,
        // and the refilled form cannot affect it.
        cmb_kasaislemturu->setCurrentIndex(0);
        return target.kayitno;
    }
    if (how == QuickKinds::CashSave::Exchange) {
        const CashRecord second = posting.saveExchange(record, parameters().ledgerVoucher());
        showStatusText(lbl_bakiye, QString());
        return second.kayitno;
    }
    // The row, its postings and its voucher are one unit of work: a refused voucher stores nothing.
    const CashSaveResult saved = posting.save(record, parameters().ledgerVoucher());
    // Reached by single rows alone, since transfers and exchanges have already returned. So these
    // two report no new row to the monitor and leave no notice for sendThanks(), and neither does
    // a changed row.
    if (inserting) {
        const MoneyNotice notice{record.row.carikod,     record.row.cariunvan, {},
                                 record.row.islemtarihi, record.row.tutar,     record.row.parabirimi,
                                 record.row.islemturu};
        commands->monitorNewRow(notice, saved.kayitno);
        // Only remembered here. The message goes out in afterSave(), once the save has come
        // through, so a refused row thanks nobody.
        m_thanks = notice;
    }
    // Only a row on an account card has an account balance to show.
    if (saved.account && record.row.islemcinsi == words::kNakit && !CashPosting::namesNoAccount(record.row))
        showStatusText(lbl_bakiye, saved.account->statusPanels().mid(1, 4).join(QStringLiteral("   ")));
    else
        showStatusText(lbl_bakiye, QString());
    return saved.kayitno;
}

void Tfrm_kasa::removeRow(qint64 key)
{
    Database& db = session().db;
    CashPosting(db, db.defaultTransaction(), context()).remove(key);
}

std::unique_ptr<MoneyPrint> Tfrm_kasa::preparePrint(qint64 key)
{
    Database& db = session().db;
    return MoneyPrints(db, db.defaultTransaction(), session().ctx).cashReceipt(key, listStatement());
}

QString Tfrm_kasa::saveQuestion() const
{
    return message::kCashSaveQuestion;
}

std::optional<columns::ListStatement> Tfrm_kasa::rowStatement(qint64 key) const
{
    return MoneyLists(MoneyLists::Book::Cash, context(), ownRecordsOnly()).single(key);
}

// Existing in the cash book is not enough, because the list may leave the row out, for example
// through the today switch, the account list or the limit to own records. The comparison with
// listKey() after reloading tells whether the row was really reached.
bool Tfrm_kasa::showKey(qint64 kayitno)
{
    if (!stored(kayitno)) return false;
    reloadList(kayitno);
    return listKey() == kayitno;
}

// The account stays set for later reloads and is also handed to the account picker as its starting
// code. An empty code returns to the general list.
void Tfrm_kasa::showAccount(const QString& carikod)
{
    m_account = carikod;
    openList(std::nullopt);
}

// btn_yeniClick() leads to newRecord(), which reads m_newFor, so the pair must be set before the
// call. It is reset afterwards whether or not the entry started; otherwise the next ordinary new
// row would get this account.
bool Tfrm_kasa::newForAccount(const QString& carikod, const QString& cariunvan)
{
    m_newFor = std::make_pair(carikod, cariunvan);
    const bool started = btn_yeniClick();
    m_newFor.reset();
    return started;
}

// The base starts the blank row first, and the given account is written on top of it. The account
// picker opens only if both code and title are still empty, so a quick kind that names its own
// account is not asked about. The focus goes to the amount last, after a dialog could have taken
// it.
shell::RecordOutcome Tfrm_kasa::newRecord()
{
    const shell::RecordOutcome started = MoneyWindow::newRecord();
    if (m_newFor) {
        setText(fieldCash("CARIKOD"), m_newFor->first);
        setText(fieldCash("CARIUNVAN"), m_newFor->second);
        takeAccountCurrency(m_newFor->first);
    }
    if (userAtWindow() && text(fieldCash("CARIKOD")).isEmpty() && text(fieldCash("CARIUNVAN")).isEmpty())
        pickAccountClick();
    focusBox(box(fieldCash("TUTAR")));
    return started;
}

// Runs when the rate box is left or Enter is pressed, so it may be called without a change. With a
// missing rate or amount, or a currency pair for which exchangedAmount() gives no result, a second
// amount typed by hand is left as it is.
void Tfrm_kasa::rateLeft()
{
    if (isRecordLocked()) return;
    const std::optional<double> rate = number(fieldCash("DOVIZKURU"));
    const std::optional<double> amount = number(fieldCash("TUTAR"));
    if (!rate || !amount) return;
    if (const std::optional<double> second =
            exchangedAmount(*amount, text(fieldCash("PARABIRIMI")), text(fieldCash("PARABIRIMI2")), *rate))
        setNumber(fieldCash("DOVIZTUTARI"), second);
}

// What is picked depends on the means: "Banka" offers bank accounts, "Nakit" offers account cards,
// and other means open no picker. An exchange takes place between currencies and has no account to
// choose. A cancelled picker leaves the form unchanged.
void Tfrm_kasa::pickAccountClick()
{
    if (isRecordLocked() || quickKind() == words::cashquick::kExchange) return;
    const QString means = text(fieldCash("ISLEMCINSI"));
    if (means == words::kBanka) {
        // Money to or from a bank names the bank account where an account would stand.
        const std::optional<MoneyCardPick> bank = pickBankAccount(session(), messages(), this);
        if (!bank) return;
        setText(fieldCash("CARIKOD"), bank->code);
        setText(fieldCash("CARIUNVAN"), bank->name);
        if (!bank->currency.isEmpty()) setText(fieldCash("PARABIRIMI"), bank->currency);
        return;
    }
    if (means != words::kNakit) return;
    accounts::AccountPickRequest request;
    request.carikod = m_account;
    request.caption = QStringLiteral("Kasa İşlemi İçin Müşteri-Firma Seciniz");
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(session(), messages(), this, request);
    if (!card) return;
    setText(fieldCash("CARIKOD"), card->carikod);
    setText(fieldCash("CARIUNVAN"), card->firmaAdi);
    // Kept for sendThanks(), because the row read by formRow() has no phone number.
    m_mobile = card->row.text(QStringLiteral("CEP_TEL")).trimmed();
    // A new row takes its kind from the account's type: a supplier is paid, a customer pays.
    if (isNewRecord())
        if (const auto kind = cashKindOfAccount(card->row.text(QStringLiteral("MUSTERITIPI"))))
            setText(fieldCash("ISLEMTURU"), *kind);
    takeAccountCurrency(card->carikod, card->row.text(QStringLiteral("HESAPPARABIRIMI")));
    // Must follow the setting of ISLEMTURU above, which decides the column. Example: for a new row
    // with a supplier the kind becomes "Gider", so ALIMMUHASEBEKODU is used; with a customer it
    // becomes "Gelir" and MUHASEBEKODU is used.
    setText(fieldCash("MUHASEBEKODU"),
            card->row.text(text(fieldCash("ISLEMTURU")) == words::kGider ? QStringLiteral("ALIMMUHASEBEKODU")
                                                                         : QStringLiteral("MUHASEBEKODU")));
    if (isNewRecord() && parameters().boxPickerAfterAccount()) pickBoxClick();
}

// Fills code and name together so they belong to the same box. If the box has a currency, it
// replaces the one in the form; when this runs after the account picker, a TL box therefore turns
// a row in USD into TL. A box without a currency leaves the field alone.
void Tfrm_kasa::pickBoxClick()
{
    if (isRecordLocked()) return;
    const std::optional<MoneyCardPick> box = pickBox(session(), messages(), this);
    if (!box) return;
    setText(fieldCash("KASAKODU"), box->code);
    setText(fieldCash("KASAADI"), box->name);
    if (!box->currency.isEmpty()) setText(fieldCash("PARABIRIMI"), box->currency);
}

void Tfrm_kasa::afterSave(const shell::RecordOutcome& outcome)
{
    MoneyWindow::afterSave(outcome);
    // The row is read again so that the site posting starts from what was stored, not from the
    // form. A key of 0 or less gives no row to post.
    if (parameters().sitePosting() && outcome.key > 0)
        if (const std::optional<CashRecord> saved = stored(outcome.key))
            openSitePosting(MoneySitePosting::cash(*saved));
    // Last on purpose in the sequence: it waits for the gateway and may open a message box, by
    // which time the list and the site posting are done.
    sendThanks();
}

void Tfrm_kasa::sendThanks()
{
    // Takes the notice and empties the member in one step, before the early returns below. A
    // notice is thus used up even if no SMS is due, and a later save cannot send it again.
    const std::optional<MoneyNotice> row = std::exchange(m_thanks, std::nullopt);
    if (!row) return;
    const MoneyParameters p = parameters();
    if (!MoneyMessages::thanksDue(*row, p.automaticSms(), p.smsOperator(), m_mobile)) return;
    // From here on the local names number and, further down, text hide the member functions that
    // read the form, so form fields can no longer be read by those plain names in this function.
    const QString number = std::exchange(m_mobile, {});
    messaging::SmsAccount account;
    account.clientCode = m_smsAccount.clientCode;
    account.password = m_smsAccount.password;
    account.userName = m_smsAccount.userName;
    account.provider = p.smsOperator();
    const shell::LoginContext& ctx = session().ctx;
    const messaging::SmsGatewayClient client(messaging::SmsOperators::load(ctx.programyolu), ctx.sirketunvani);
    const QString text = MoneyMessages::thanksText(*row);
    // The send runs on another thread, yet its result is needed here, so the call returns after
    // the work is finished. That is what allows client and account to be captured by reference;
    // without the wait they could be destroyed while still in use.
    const messaging::SmsSendResult r = messaging::runOffThread(
        [&client, account, number, text] { return client.sendAutomatic(account, number, text); });
    // An empty message means there is nothing to tell the user, and the previous reply text stays
    // in the status bar. Otherwise the raw reply is shown there, and the message box differs by
    // whether the SMS was sent.
    if (r.message.isEmpty()) return;
    showStatusText(lbl_smsyaniti, QString::fromUtf8(r.reply));
    if (r.sent)
        messages().information(r.message);
    else
        messages().warning(r.message);
}

}  // namespace nor::cashbank
