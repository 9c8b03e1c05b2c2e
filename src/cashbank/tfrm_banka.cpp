/*
 * Runs the bank movement window: it builds the entry form, fills it from a stored row or with
 * defaults, and saves, deletes, prints and lists the movements. The base window drives the flow
 * and calls the overrides here; values travel as BankBookRow between the boxes (showRow, formRow)
 * and BankPosting. Form fields are addressed by column name throughout, so a name must match the
 * one given in buildForm. ISLEMCINSI steers much of the behaviour, since it decides whether the
 * other side is an account card, another bank or a cash box. m_account narrows the list to one
 * account, and m_newFor carries an account into the next new row.
 */
#include "tfrm_banka.h"

#include "accountpicker.h"
#include "bankbook.h"
#include "bankimportwindow.h"
#include "captionfiles.h"
#include "cashbankpickers.h"
#include "cashbankwords.h"
#include "database.h"
#include "dayrate.h"
#include "elidedlabel.h"
#include "messages.h"
#include "moneycardwindow.h"
#include "moneycommands.h"
#include "moneylinks.h"
#include "moneylistfilter.h"
#include "moneylistprints.h"
#include "moneylists.h"
#include "moneylisttools.h"
#include "moneyrules.h"
#include "moneysiteposting.h"
#include "moneyvoucher.h"
#include "programfiles.h"
#include "quickkinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace nor::cashbank {
namespace {

QString field(const char* name)
{
    return QString::fromLatin1(name);
}

}  // namespace

// Called in the constructor's initialiser list, before the base window exists, so it must not rely
// on any window state.
shell::ModuleWindowDefinition Tfrm_banka::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("banka");
    d.windowKey = MoneyParameters::kBankKey;
    d.caption = QStringLiteral("Banka");
    d.parameters = MoneyParameters::definitions(MoneyParameters::Window::Bank);
    d.longParameterPositions = MoneyParameters::longPositions();
    d.gridLayoutFile = QStringLiteral("BANKATABLOAYAR.ini");
    d.texts.saveWhileLocked = message::kBankSaveLocked;
    d.texts.rowLocked = message::kBankLockedRow;
    d.shared = {shell::shared::fileManagement().inMenu(QStringLiteral("İşlemler")).named(QStringLiteral("D1")),
                shell::shared::quickMenu(kQuickMenuBar).named(QStringLiteral("cmb_hizlimenu"))};
    return d;
}

// The box picker is held in a replaceable callable. saveForm checks that it is set before calling
// it and treats a missing one like a cancelled pick.
Tfrm_banka::Tfrm_banka(shell::Session& session, Messages& messages, QWidget* parent)
    : MoneyWindow(session, messages, windowDefinition(), MoneyParameters::Window::Bank, parent)
{
    setObjectName(QStringLiteral("frm_banka"));
    buildForm();
    chooseBox = [this] { return pickBoxChoice(this->session(), this->messages(), this); };
}

Tfrm_banka::~Tfrm_banka() = default;

// The order of the calls sets the order of boxes, menu entries and tool buttons. Some steps also
// need earlier ones: the tooltip of the person button needs its box, and the print helper needs
// the list tools.
void Tfrm_banka::buildForm()
{
    cmb_bankaislemturu = new QComboBox(this);
    cmb_bankaislemturu->setObjectName(QStringLiteral("cmb_bankaislemturu"));
    // The prompt must stay first: prepareTransferredRow takes index 0 to mean that no quick kind
    // is chosen.
    cmb_bankaislemturu->addItems(QStringList{words::bankquick::kPrompt} + words::bankquick::items());
    cmb_bankaislemturu->setToolTip(QStringLiteral("Banka İşlem Türü"));
    toolRow()->addWidget(cmb_bankaislemturu);
    toolRow()->addStretch(1);
    connect(cmb_bankaislemturu, &QComboBox::currentTextChanged, this, [this] {
        // A row in entry takes the kind's means and direction at once.
        if (!isNewRecord()) return;
        // The preset starts from what the form holds, because presetBank leaves unknown kinds
        // alone. Choosing the prompt therefore writes the same two values back instead of blanking
        // them.
        BankBookRow preset;
        preset.islemcinsi = text(field("ISLEMCINSI"));
        preset.islemturu = text(field("ISLEMTURU"));
        QuickKinds::presetBank(cmb_bankaislemturu->currentText(), preset);
        setText(field("ISLEMCINSI"), preset.islemcinsi);
        setText(field("ISLEMTURU"), preset.islemturu);
    });

    addEdit(field("BANKAKODU"), QStringLiteral("Banka Kodu"), [this] { pickBankClick(); });
    addEdit(field("BANKAADI"), QStringLiteral("Banka Adı"));
    addEdit(field("EVRAKNO"), QStringLiteral("Evrak No"));
    addEdit(field("CARIKOD"), QStringLiteral("Banka / Cari Kod"), [this] { pickAccountClick(); });
    addEdit(field("CARIUNVAN"), QStringLiteral("Banka / Carı Ünvan"));
    addDate(field("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"));
    addCombo(field("ISLEMTURU"), QStringLiteral("İşlem Türü"), {words::kGiris, words::kCikis})
        ->setToolTip(
            QStringLiteral("Müşteri size ödeme yapmışsa Giriş, siz firmaya ödeme yapmışsanız Çıkış olarak secin"));
    addCombo(field("ISLEMCINSI"), QStringLiteral("İşlem Cinsi"), words::bankMeans())
        ->setToolTip(QStringLiteral(
            "Bankaya para girişi ve çıkışında işlem cinsi Nakit kalmalıdır. Diğer secenekler özel durumlar içindir."));
    addDate(field("VADETARIHI"), QStringLiteral("Vade Tarihi"));
    addNumber(field("TUTAR"), QStringLiteral("Tutar"));
    addCombo(field("PARABIRIMI"), QStringLiteral("Para Birimi"), words::currencies());
    addNumber(field("USDKURU"), QStringLiteral("USD Kuru"));
    addNumber(field("EUROKURU"), QStringLiteral("EURO Kuru"));
    // The conversion of the cash window: leaving the rate computes the second
    // amount of an exchange between TL and a foreign currency.
    connect(addNumber(field("DOVIZKURU"), QStringLiteral("Doviz Kuru")), &QLineEdit::editingFinished, this,
            [this] { rateLeft(); });
    addNumber(field("DOVIZTUTARI"), QStringLiteral("2.Tutar"));
    // The empty first entry lets a row have no second currency, which is the normal case outside
    // an exchange.
    addCombo(field("PARABIRIMI2"), QStringLiteral("Cevrilecek Para Birimi"),
             QStringList{QString()} + words::currencies());
    addEdit(field("ACIKLAMA"), QStringLiteral("Açıklama"));
    addEdit(field("OZELKOD1"), QStringLiteral("Özel Kod"));
    addEdit(field("MUHASEBEKODU"), QStringLiteral("Muhasebe Kodu"));
    addEdit(field("SATISTEMSILCISI"), QStringLiteral("Satış Temsilcisi"),
            [this] { pickPersonInto(field("SATISTEMSILCISI")); });
    // The button is created by the addEdit call above, so this line cannot move before it:
    // findChild would return null and the call would go through a null pointer.
    findChild<QPushButton*>(QStringLiteral("btn_satistemsilcisi"))->setToolTip(QStringLiteral("İlgili Kişi Arama"));
    addTick(field("KARSIHESAP"), QStringLiteral("Karşı Hesap"));
    addMoneyValues();

    limitToColumns(BankBook::columnWidths());
    addCommandButtons(QStringLiteral("Dekont Bas"), QStringLiteral("btn_dekont"));

    Islemler1->addAction(QStringLiteral("Bankalar (Banka Tanımlama)"), this, [this] { openBanks(); })
        ->setObjectName(QStringLiteral("Bankalar1"));
    Islemler1->addAction(QStringLiteral("Banka Kayıt Arama"), this, [this] { searchClick(); })
        ->setObjectName(QStringLiteral("BankaKayitArama1"));
    setEmptyGridText(
        QStringLiteral("<Hiç Kayıt Yok. Yeni Banka Hareketi için YENİ yazısına-ikonuna basın ve bilgileri "
                       "girip kaydedin.>"));
    QMenu* languages = menuBar->addMenu(QStringLiteral("Diller"));
    QAction* english = languages->addAction(QStringLiteral("İngilizce"), this, [this] { languageClick(); });
    english->setObjectName(QStringLiteral("Ingilizce1"));
    // The menu entry loads the captions of the login's language, not always English, so the files
    // of every language are declared for it.
    shell::ProgramFiles::declare(
        *english, shell::CaptionFiles::inEveryLanguage(&Tfrm_banka::captionFileFor) + shell::CaptionFiles::menuFiles());
    // Back to Turkish takes the window opened again.
    languages->addAction(QStringLiteral("Türkçe"))->setObjectName(QStringLiteral("Turkce1"));
    addQuickMenuItem(QStringLiteral("Kasa"), QStringLiteral("kasa"), Qt::Key_F7);
    addQuickMenuItem(QStringLiteral("Çek"), QStringLiteral("cek"), Qt::Key_F8);
    addQuickMenuItem(QStringLiteral("Senet"), QStringLiteral("senet"), Qt::Key_F9);

    // The lambda builds a new MoneyLists each time it is called, so a change of context or of the
    // own-records restriction reaches the next list.
    tools = new MoneyListTools(*this, MoneyLists::Book::Bank,
                               [this] { return MoneyLists(MoneyLists::Book::Bank, context(), ownRecordsOnly()); });
    links = new MoneyLinks(*this, MoneyLists::Book::Bank);
    for (QPushButton* b : {links->btn_caribilgi, links->btn_carihareket, links->btn_carikartlar}) addToolButton(b);
    commands = new MoneyCommands(*this, MoneyLists::Book::Bank);
    // The print helper is handed the filter that belongs to tools, so tools has to be created
    // first.
    prints = new MoneyListPrints(*this, MoneyLists::Book::Bank, *tools->filter);
    for (QPushButton* b : {commands->btn_mail, commands->btn_smsgonder}) addToolButton(b);
    addToolButton(commands->btn_bakiyeguncelle);
    addQuickMenuPlace();
    btn_bankalar = addToolButton(QStringLiteral("Çalışılan Bankalar"), QStringLiteral("btn_bankalar"));
    connect(btn_bankalar, &QPushButton::clicked, this, [this] { openBanks(); });
    // The import is offered here and in the menu below. Both lead to importClick, which checks the
    // right itself, so neither entry needs a check of its own.
    tools->addImport([this] { importClick(); });
    Islemler1->addAction(QStringLiteral("İçeriye Veri Al"), this, [this] { importClick(); })
        ->setObjectName(QStringLiteral("IceriyeVeriAl2"));
    addTransferCommand(6, shell::Right::EKISLEMYAP);
}

// Only the file name is chosen here; English and Deutsch use the same one. Any other language,
// Turkish included, gives an empty name.
QString Tfrm_banka::captionFileFor(const QString& language)
{
    if (language == QStringLiteral("English")) return QStringLiteral("bank.txt");
    if (language == QStringLiteral("Français")) return QStringLiteral("banque.txt");
    if (language == QStringLiteral("Deutsch")) return QStringLiteral("bank.txt");
    return {};
}

void Tfrm_banka::languageClick()
{
    const QString language = session().ctx.dil;
    const QString word = language == QStringLiteral("Français") ? QStringLiteral("Banque             ")
                                                                : QStringLiteral("Bank             ");
    // One control per line of the file; lines of captions this window has no control for are passed over.
    QList<QWidget*> controls;
    // The position in this list ties a control to its line in the caption file. No control is
    // called "-", so findChild returns null there and the 18th and 20th places stay occupied.
    // Dropping such an entry would shift the captions after it by one.
    for (const char* name : {"lbl_bankakodu",       "lbl_bankaadi",
                             "lbl_carikod",         "lbl_cariunvan",
                             "lbl_islemcinsi",      "lbl_islemturu",
                             "lbl_islemtarihi",     "lbl_vadetarihi",
                             "lbl_parabirimi",      "lbl_aciklama",
                             "lbl_ozelkod1",        "lbl_parabirimi2",
                             "lbl_dovizkuru",       "lbl_doviztutari",
                             "chk_karsihesap",      "lbl_evrakno",
                             "lbl_muhasebekodu",    "-",
                             "lbl_parasaldegerler", "-"})
        controls << findChild<QWidget*>(QString::fromLatin1(name));
    applyLoginLanguage(captionFileFor(language), word, controls);
}

// The base loads first; the captions are replaced only afterwards, and only when the window is to
// open in the login's language.
void Tfrm_banka::loadData()
{
    MoneyWindow::loadData();
    if (opensInLoginLanguage()) languageClick();
    commands->showWorkProgramme();
}

// The result tells whether the wizard was opened, not whether rows came in. The list is read again
// only when something was written.
bool Tfrm_banka::importClick()
{
    if (!frame().require(shell::Right::VERIAL, QStringLiteral(".(Yetki.VeriAl)"))) return false;
    BankImportWindow wizard(session(), messages(), context(), this);
    showWindow(wizard);
    if (wizard.written() > 0) reloadList();
    return true;
}

// Built from the boxes as they stand: bank name, document number and date joined by hyphens,
// followed by the fixed words. Bank "A" with document 15 starts as "A-15-".
QString Tfrm_banka::attachmentDescription() const
{
    return text(field("BANKAADI")) + QLatin1Char('-') + text(field("EVRAKNO")) + QLatin1Char('-') +
           text(field("ISLEMTARIHI")) + QStringLiteral(" Tarihli Dekont");
}

bool Tfrm_banka::openBanks()
{
    if (!frame().require(shell::Right::EKVERIGIR)) return false;
    Tfrm_bankagirisi banks(session(), messages(), this);
    // The chart-of-accounts row of a new bank account follows the ledger switch.
    if (auto* chart = qobject_cast<QCheckBox*>(banks.box(QStringLiteral("MUHASEBE")))) {
        // Tick and visibility change together: with the ledger switch off the box is both hidden
        // and cleared, so a tick the user cannot see does not remain.
        chart->setChecked(parameters().ledgerVoucher());
        chart->setVisible(parameters().ledgerVoucher());
    }
    showWindow(banks);
    return true;
}

// Refuses while a record is open for editing, because showing another row would replace what is in
// the boxes. A cancelled pick also returns false.
bool Tfrm_banka::searchClick()
{
    if (!isRecordLocked()) return false;
    const std::optional<qint64> key = pickBankRow(session(), messages(), this);
    return key && showKey(*key);
}

// Only the New command gets the extra test for a bank account; the others go straight to the base
// rules.
bool Tfrm_banka::mayRun(Command command)
{
    if (command != Command::New) return MoneyWindow::mayRun(command);
    bool any = false;
    if (!guarded([&] {
            Database& db = session().db;
            any = BankPosting(db, db.defaultTransaction(), context()).hasBankAccount();
        }))
        return false;
    if (!any) {
        // No bank account yet: the user is taken to define one first.
        messages().warning(message::kNoBankAccount);
        // The command is refused even if a bank is defined in this window, so the user presses New
        // again afterwards.
        openBanks();
        return false;
    }
    return MoneyWindow::mayRun(command);
}

// With an account set, its rows are listed and the today-only parameter is not consulted. Without
// one, that parameter decides the extent of the first list.
columns::ListStatement Tfrm_banka::listStatement() const
{
    const MoneyLists lists(MoneyLists::Book::Bank, context(), ownRecordsOnly());
    return m_account.isEmpty() ? lists.first(parameters().todayOnly()) : lists.ofAccount(m_account);
}

// The boxes are blanked first and the defaults written over them; in the reverse order the
// defaults would be lost.
void Tfrm_banka::clearForNew()
{
    const MoneyParameters p = parameters();
    for (const char* f : {"BANKAKODU", "BANKAADI", "EVRAKNO", "CARIKOD", "CARIUNVAN", "VADETARIHI", "TUTAR", "USDKURU",
                          "EUROKURU", "DOVIZKURU", "DOVIZTUTARI", "PARABIRIMI2", "ACIKLAMA", "OZELKOD1", "MUHASEBEKODU",
                          "SATISTEMSILCISI", "TLTUTARI", "DOLARTUTARI", "EUROTUTARI"})
        setText(field(f), {});
    // The parameter's direction and cash means go in first so that a quick kind can override them.
    // With the prompt selected they stay; with the kind "to cash" they become kCikis and kKasaya.
    BankBookRow preset;
    preset.islemturu = p.movementKind();
    preset.islemcinsi = words::kNakit;
    QuickKinds::presetBank(cmb_bankaislemturu->currentText(), preset);
    setText(field("ISLEMTURU"), preset.islemturu);
    setText(field("ISLEMCINSI"), preset.islemcinsi);
    setText(field("PARABIRIMI"), p.currency());
    setText(field("KARSIHESAP"), words::kNo);
    // A bank row is due the day it is entered unless the user says otherwise:
    // the due-date lists leave a row without a due date out.
    setDate(field("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    setDate(field("VADETARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    // The login's stand-in 1 of a day without rates is no rate.
    if (shell::DayRate::isGiven(session().ctx.dolarkuru)) setNumber(field("USDKURU"), session().ctx.dolarkuru);
    // Each currency is tested by itself, so the euro box can be filled while the dollar box stays
    // empty, or the other way round.
    if (shell::DayRate::isGiven(session().ctx.eurokuru)) setNumber(field("EUROKURU"), session().ctx.eurokuru);
    showStatusText(lbl_bakiye, QString());
}

// The lookup uses the active company as well as the key. Callers must handle an empty result, for
// instance when the row has been deleted meanwhile.
std::optional<BankRecord> Tfrm_banka::stored(qint64 key)
{
    Database& db = session().db;
    return BankBook(db, db.defaultTransaction()).record(session().ctx.aktifsirketkodu, key);
}

// If the row cannot be found, the method returns before touching any box and the form keeps its
// earlier contents.
void Tfrm_banka::showRow(qint64 key)
{
    const std::optional<BankRecord> r = stored(key);
    if (!r) return;
    const BankBookRow& row = r->row;
    setText(field("BANKAKODU"), row.bankakodu);
    setText(field("BANKAADI"), row.bankaadi);
    setText(field("EVRAKNO"), row.evrakno);
    setText(field("CARIKOD"), row.carikod);
    setText(field("CARIUNVAN"), row.cariunvan);
    setDate(field("ISLEMTARIHI"), row.islemtarihi);
    setDate(field("VADETARIHI"), row.vadetarihi);
    setText(field("ISLEMTURU"), row.islemturu);
    setText(field("ISLEMCINSI"), row.islemcinsi);
    setNumber(field("TUTAR"), row.tutar);
    setText(field("PARABIRIMI"), row.parabirimi);
    setNumber(field("USDKURU"), row.usdkuru);
    setNumber(field("EUROKURU"), row.eurokuru);
    setNumber(field("DOVIZKURU"), row.dovizkuru);
    setNumber(field("DOVIZTUTARI"), row.doviztutari);
    setText(field("PARABIRIMI2"), row.parabirimi2);
    setText(field("ACIKLAMA"), row.aciklama);
    setText(field("OZELKOD1"), row.ozelkod1);
    setText(field("MUHASEBEKODU"), row.muhasebekodu);
    setText(field("SATISTEMSILCISI"), row.satistemsilcisi);
    setText(field("KARSIHESAP"), row.karsihesap);
    // These three amounts are for display only: formRow does not read them back, so editing the
    // boxes would not reach the saved row.
    setNumber(field("TLTUTARI"), row.tltutari);
    setNumber(field("DOLARTUTARI"), row.dolartutari);
    setNumber(field("EUROTUTARI"), row.eurotutari);
}

void Tfrm_banka::prepareTransferredRow()
{
    // A transferred row is one movement of its own kind, never a quick kind's.
    if (cmb_bankaislemturu->currentIndex() == 0) return;
    // Changing the index fires the choice box's handler, but the prompt presets nothing, so the
    // means and direction of the former kind would remain in the boxes.
    cmb_bankaislemturu->setCurrentIndex(0);
    // Puts the ordinary defaults back. It blanks the form, so the transferred values must be
    // filled in after this method.
    clearForNew();
}

// Collects the boxes into a row without checking anything; saveForm does the checks.
BankBookRow Tfrm_banka::formRow() const
{
    BankBookRow r;
    r.bankakodu = text(field("BANKAKODU"));
    r.bankaadi = text(field("BANKAADI"));
    r.evrakno = text(field("EVRAKNO"));
    r.carikod = text(field("CARIKOD"));
    r.cariunvan = text(field("CARIUNVAN"));
    r.islemtarihi = date(field("ISLEMTARIHI"));
    r.vadetarihi = date(field("VADETARIHI"));
    r.islemturu = text(field("ISLEMTURU"));
    r.islemcinsi = text(field("ISLEMCINSI"));
    // An empty amount becomes 0, while the rates and the second amount stay unset, so "not
    // entered" can still be told from zero.
    r.tutar = number(field("TUTAR")).value_or(0.0);
    r.parabirimi = text(field("PARABIRIMI"));
    r.usdkuru = number(field("USDKURU"));
    r.eurokuru = number(field("EUROKURU"));
    r.dovizkuru = number(field("DOVIZKURU"));
    r.doviztutari = number(field("DOVIZTUTARI"));
    r.parabirimi2 = text(field("PARABIRIMI2"));
    r.aciklama = text(field("ACIKLAMA"));
    r.ozelkod1 = text(field("OZELKOD1"));
    r.muhasebekodu = text(field("MUHASEBEKODU"));
    r.satistemsilcisi = text(field("SATISTEMSILCISI"));
    r.karsihesap = text(field("KARSIHESAP"));
    // The form has no box for the lock, so the row always leaves here unlocked. saveForm puts the
    // stored value back when an existing row is changed.
    r.kilit = words::kNo;
    return r;
}

// Describes the stored row, not the boxes, for the refusal rules. No current key, or a key without
// a row, yields the default state with exists left unset.
RowState Tfrm_banka::rowState()
{
    RowState s;
    if (currentKey() == 0) return s;
    const std::optional<BankRecord> r = stored(currentKey());
    if (!r) return s;
    s.exists = true;
    s.kilit = r->row.kilit;
    s.sourceKind = r->link.kind;
    s.islemtarihi = r->row.islemtarihi;
    return s;
}

// The rules are applied to the stored lock, source and date, so an edit in the form cannot alter
// the verdict.
std::optional<QString> Tfrm_banka::changeRefusal()
{
    std::optional<QString> refusal;
    guarded([&] { refusal = bankChangeRefusal(rights(), rowState(), isNewRecord()); });
    return refusal;
}

std::optional<QString> Tfrm_banka::deleteRefusal()
{
    std::optional<QString> refusal;
    // The namespace is spelled out because inside this method the plain name finds the member
    // function, which takes no arguments and hides the free one.
    guarded(
        [&] { refusal = cashbank::deleteRefusal(rights(), rowState(), words::kBankKind, message::kBankLockedRow); });
    return refusal;
}

// Returns the key of the saved row, or none when the save stops quietly: no bank account, no box
// picked for a new row, or the old row gone. Invalid entries are reported by throwing MoneyRefusal
// with the whole list of problems, before anything is posted.
std::optional<qint64> Tfrm_banka::saveForm()
{
    Database& db = session().db;
    Transaction& tr = db.defaultTransaction();
    BankPosting posting(db, tr, context());
    if (!posting.hasBankAccount()) {
        messages().warning(message::kNoBankAccount);
        return std::nullopt;
    }
    BankRecord record;
    BankBookRow row = formRow();
    BankSaveOptions options;
    // Money from the bank into a box: the box is picked first. It stands where an account would (the
    // transfer is between the company's own bank and box: no account card); a new row without it saves nothing,
    // a changed one keeps its earlier cash row.
    if (row.islemcinsi == words::kKasaya && chooseBox) options.box = chooseBox();
    if (row.islemcinsi == words::kKasaya && isNewRecord() && !options.box) return std::nullopt;
    // The box takes the account's place before the checks below run, so they see a row that
    // already names its other side.
    if (row.islemcinsi == words::kKasaya && options.box) BankPosting::nameBox(row, *options.box);
    // An exchange ("PARA BOZMA") puts its second amount into the other account, in the currency it buys.
    options.exchange = cmb_bankaislemturu->currentText() == words::bankquick::kExchange;
    if (isNewRecord()) {
        QList<SaveProblem> problems = bankSaveProblems(row);
        if (options.exchange) problems += exchangeProblems(row);
        if (!problems.isEmpty()) throw MoneyRefusal(problems);
        record.row = row;
    } else {
        const std::optional<BankRecord> old = stored(currentKey());
        if (!old) return std::nullopt;
        const QList<SaveProblem> problems = bankChangeProblems(row);
        if (!problems.isEmpty()) throw MoneyRefusal(problems);
        // Starting from the stored record keeps what the form does not know, such as the link to
        // its source. The row part is then replaced by the form's values as a whole.
        record = *old;
        record.row = row;
        // formRow always reports the row as unlocked; without this line, saving a change would
        // drop the stored lock.
        record.row.kilit = old->row.kilit;
    }
    // The row, its postings and its voucher are one unit of work: a refused voucher stores nothing.
    options.voucher = parameters().ledgerVoucher();
    // Noted before the save, so the decision after it does not depend on the window's state at
    // that point.
    const bool inserting = isNewRecord();
    // Besides the key, the result may carry the account's state. For a cash movement, four of its
    // status panels are shown, starting with the second; any other movement clears the balance
    // text.
    const BankSaveResult saved = posting.save(record, options);
    if (inserting)
        commands->monitorNewRow({record.row.carikod, record.row.cariunvan, record.row.bankaadi, record.row.islemtarihi,
                                 record.row.tutar, record.row.parabirimi, record.row.islemturu},
                                saved.kayitno);
    // Only a row on an account card has an account balance to show.
    if (saved.account && record.row.islemcinsi == words::kNakit)
        showStatusText(lbl_bakiye, saved.account->statusPanels().mid(1, 4).join(QStringLiteral("   ")));
    else
        showStatusText(lbl_bakiye, QString());
    return saved.kayitno;
}

// Deletion goes through BankPosting, the same class that saves the row, rather than through a
// delete of its own.
void Tfrm_banka::removeRow(qint64 key)
{
    Database& db = session().db;
    BankPosting(db, db.defaultTransaction(), context()).remove(key);
}

// The advice gets the current list statement along with the key, so an account set by showAccount
// affects what is passed on.
std::unique_ptr<MoneyPrint> Tfrm_banka::preparePrint(qint64 key)
{
    Database& db = session().db;
    return MoneyPrints(db, db.defaultTransaction(), session().ctx).bankAdvice(key, listStatement());
}

QString Tfrm_banka::newRowStatus() const
{
    return QStringLiteral("YENİ BANKA KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
}

QString Tfrm_banka::saveQuestion() const
{
    return message::kBankSaveQuestion;
}

// Fetches a single row under the same context and own-records restriction as the full list.
std::optional<columns::ListStatement> Tfrm_banka::rowStatement(qint64 key) const
{
    return MoneyLists(MoneyLists::Book::Bank, context(), ownRecordsOnly()).single(key);
}

// A stored row may still be absent from the list, for example when only today's rows are shown.
// The comparison at the end reports this: true means that the list really stands on the row.
bool Tfrm_banka::showKey(qint64 kayitno)
{
    if (!stored(kayitno)) return false;
    reloadList(kayitno);
    return listKey() == kayitno;
}

// The account stays in force for later reloads and also becomes the account suggested by
// pickAccountClick. An empty code brings back the ordinary first list.
void Tfrm_banka::showAccount(const QString& carikod)
{
    m_account = carikod;
    openList(std::nullopt);
}

// The account waits in m_newFor only while the New command runs, where newRecord picks it up. It
// is cleared afterwards so that the next ordinary new row does not inherit it.
bool Tfrm_banka::newForAccount(const QString& carikod, const QString& cariunvan)
{
    m_newFor = std::make_pair(carikod, cariunvan);
    const bool started = btn_yeniClick();
    m_newFor.reset();
    return started;
}

shell::RecordOutcome Tfrm_banka::newRecord()
{
    const shell::RecordOutcome started = MoneyWindow::newRecord();
    if (m_newFor) {
        // Written after the base has started the row, since clearForNew empties both account
        // boxes.
        setText(field("CARIKOD"), m_newFor->first);
        setText(field("CARIUNVAN"), m_newFor->second);
        takeAccountCurrency(m_newFor->first);
    }
    if (userAtWindow()) {
        // A new row lists every bank again ("Tümü"), then asks for its bank.
        if (!tools->filter->edt_bankakodu->text().trimmed().isEmpty()) tools->filter->tumuClick();
        // With the bank filter reset, pickBankClick finds no code there and opens the picker. The
        // account is asked for only if still empty, so a row begun by newForAccount skips that
        // step.
        pickBankClick();
        if (text(field("CARIKOD")).isEmpty()) pickAccountClick();
    }
    // Bank and account are settled by now, so entry continues at the amount.
    focusBox(box(field("TUTAR")));
    return started;
}

// Does nothing unless both rate and amount are present and the record is editable. When
// exchangedAmount gives no result for the two currencies, a second amount typed by hand is left
// alone.
void Tfrm_banka::rateLeft()
{
    if (isRecordLocked()) return;
    const std::optional<double> rate = number(field("DOVIZKURU"));
    const std::optional<double> amount = number(field("TUTAR"));
    if (!rate || !amount) return;
    if (const std::optional<double> second =
            exchangedAmount(*amount, text(field("PARABIRIMI")), text(field("PARABIRIMI2")), *rate))
        setNumber(field("DOVIZTUTARI"), second);
}

// The means of the movement decides what is picked: nothing for a box, a bank account for a
// transfer, an account card for the rest. ISLEMCINSI should therefore be set before the account.
void Tfrm_banka::pickAccountClick()
{
    if (isRecordLocked()) return;
    // Money from the bank into a box names the box where an account would
    // stand, and the save asks for the box: no account card is picked.
    if (text(field("ISLEMCINSI")) == words::kKasaya) return;
    // The second currency is filled only when the two differ: a USD account in a TL row sets
    // PARABIRIMI2 to USD, while a TL account leaves that box as it was.
    if (text(field("ISLEMCINSI")) == words::kBanka) {
        // A transfer names the other bank account where an account would stand.
        const std::optional<MoneyCardPick> bank = pickBankAccount(session(), messages(), this);
        if (!bank) return;
        setText(field("CARIKOD"), bank->code);
        setText(field("CARIUNVAN"), bank->name);
        // An account kept in another currency is what the amount is converted into.
        if (!bank->currency.isEmpty() && bank->currency != text(field("PARABIRIMI")))
            setText(field("PARABIRIMI2"), bank->currency);
        return;
    }
    // Only the account whose rows alone are listed is taken at once; otherwise the picker
    // lists every card, so a wrong pick can be picked again.
    accounts::AccountPickRequest request;
    // Empty unless showAccount has narrowed the list to one account.
    request.carikod = m_account;
    request.caption = QStringLiteral("Banka İşlemi İçin Müşteri-Firma Seciniz");
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(session(), messages(), this, request);
    if (!card) return;
    setText(field("CARIKOD"), card->carikod);
    setText(field("CARIUNVAN"), card->firmaAdi);
    // The ledger code always follows the card, so picking another account replaces a code typed
    // earlier, even with an empty one.
    setText(field("MUHASEBEKODU"), card->row.text(QStringLiteral("MUHASEBEKODU")));
    // A new row takes its kind from the account's type: a supplier is paid, a customer pays.
    if (isNewRecord())
        if (const auto kind = bankKindOfAccount(card->row.text(QStringLiteral("MUSTERITIPI"))))
            setText(field("ISLEMTURU"), *kind);
    // The card's account currency is passed along from the row already picked.
    takeAccountCurrency(card->carikod, card->row.text(QStringLiteral("HESAPPARABIRIMI")));
}

void Tfrm_banka::pickBankClick()
{
    if (isRecordLocked()) return;
    // The bank the list is filtered by is taken without a picker.
    const MoneyListFilter& f = *tools->filter;
    // A code in the list's bank filter answers the question by itself, with the name and currency
    // taken from the filter boxes. Only an empty code opens the picker.
    std::optional<MoneyCardPick> bank;
    if (const QString code = f.edt_bankakodu->text().trimmed(); !code.isEmpty())
        bank = MoneyCardPick{.code = code, .name = f.edt_bankaadi->text(), .currency = f.cmb_parabirimi->currentText()};
    else
        bank = pickBankAccount(session(), messages(), this);
    if (!bank) return;
    setText(field("BANKAKODU"), bank->code);
    setText(field("BANKAADI"), bank->name);
    // The row takes over the bank's currency: a USD bank turns the default of a new row into USD.
    // A blank currency, as the filter may hold, leaves the box unchanged.
    if (!bank->currency.isEmpty()) setText(field("PARABIRIMI"), bank->currency);
}

// Runs after the base's own work, and only when the site-posting parameter is on and the outcome
// has a positive key. The row is read again, so the site posting starts from what was stored and
// not from the boxes.
void Tfrm_banka::afterSave(const shell::RecordOutcome& outcome)
{
    MoneyWindow::afterSave(outcome);
    if (!parameters().sitePosting() || outcome.key <= 0) return;
    if (const std::optional<BankRecord> saved = stored(outcome.key)) openSitePosting(MoneySitePosting::bank(*saved));
}

}  // namespace nor::cashbank
