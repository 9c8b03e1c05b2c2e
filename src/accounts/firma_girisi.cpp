/*
 * Runs the account card window, in which the entry tabs, status bar, picture and lower lists
 * follow the current row of one list of cards. Opening, reloading or moving in that list leads to
 * cardChanged, which refills the controls while the card is locked and leaves them alone during
 * editing. Entry tabs are built on demand, so the text of a control not yet built is worked out
 * from m_pendingTexts and m_shownCard, and saving reads built and unbuilt tabs alike. The rules
 * and postings live in service objects made for each call from a fresh context and the session's
 * default transaction. Commands that change a stored card report the outcome and reload the list
 * at the same key.
 */
#include "firma_girisi.h"
#include "figurecell.h"

#include "scrollpage.h"

#include "requests/cashbankrequests.h"
#include "requests/portfoliorequests.h"

#include "accountbalance.h"
#include "accountcardcaptions.h"
#include "accountcardlist.h"
#include "accountcardmessages.h"
#include "accountcardservice.h"
#include "accountcardtools.h"
#include "accountcodenumbering.h"
#include "accountcodepropagation.h"
#include "accountpostings.h"
#include "accountwarnings.h"
#include "cashboxchoice.h"
#include "customeranalysispage.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "elidedlabel.h"
#include "firma_girisi_lists.h"
#include "messages.h"
#include "movementtransfer.h"
#include "recordframe.h"
#include "reporterror.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/contractrequests.h"
#include "requests/personnelrequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "requests/translationrequests.h"
#include "sharedcommand.h"
#include "statementprints.h"
#include "steadylabel.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_farkliolan.h"
#include "transaction.h"
#include "urlopener.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace nor::accounts {
namespace {

using P = AccountCardParameters;
using shell::Right;

const QString kShowText =
    QStringLiteral("Yeni cari girmek için YENİ ye,eski kayıtta değişiklik yapmak için DEĞİŞTİR e basınız");
const QString kNewText = QStringLiteral("YENİ CARI KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");
const QString kAmountPattern = QStringLiteral("#,###.00");

// Captions the window parameters give, by position.
const QList<std::pair<int, QString>> kCaptionParameters = {
    {P::kSpecialCode1Caption, QStringLiteral("OZELKOD1")},
    {P::kSpecialCode2Caption, QStringLiteral("OZELKOD2")},
    {P::kSpecialCode3Caption, QStringLiteral("OZELKOD3")},
    {P::kSecondTitleCaption, QStringLiteral("FIRMA_ADI2")},
    {P::kCodeCaption, QStringLiteral("CARIKOD")},
    {P::kTitleCaption, QStringLiteral("FIRMA_ADI")},
    {P::kContact1Caption, QStringLiteral("YETKILI1")},
    {P::kStaffContactCaption, QStringLiteral("ILGILI")},
    {P::kCustomerTypeCaption, QStringLiteral("MUSTERITIPI")},
};

}  // namespace

// The constructor calls this while it initialises its base class, before the window's own members
// exist, so nothing here may read them.
shell::ModuleWindowDefinition Tfrm_firma_girisi::moduleDefinition()
{
    shell::ModuleWindowDefinition module;
    module.moduleKey = QStringLiteral("cari");
    module.windowKey = AccountCardParameters::kWindowKey;
    module.caption = QStringLiteral("CARI HESAPLAR");
    module.parameters = AccountCardParameters::definitions();
    module.parametersCompanyFirst = true;
    module.gridLayoutFile = QStringLiteral("CARITABLOAYAR.ini");
    module.texts.saveWhileLocked = cardtext::kSaveWhileLocked;
    module.texts.rowLocked = cardtext::kRowLocked;
    module.texts.saved = cardtext::kSaved;
    module.shared = {shell::shared::emptyText(cardtext::kEmptyList)};
    // A double click on a box: the values the company's other cards hold in its column.
    for (const PickListField& f : AccountCardTools::pickListFields()) {
        const QString column = QString::fromLatin1(f.column);
        shell::SharedCommand picker =
            shell::shared::valuePicker(QStringLiteral("edt_") + column.toLower(), QStringLiteral("firmalar"), column);
        // The three options are independent of each other, so one column can combine them. Each
        // builder's result is assigned back to the picker before the next one is applied.
        if (f.searchOwnText) picker = picker.searchingOwnText();
        if (f.sameProvince) picker = picker.filteredBy(QStringLiteral("IL"), QStringLiteral("edt_il"));
        if (f.containsOwnText) picker = picker.containingOwnText();
        module.shared << picker;
    }
    // "Çoktan Secmelileri Düzenle": the pick-list files of the boxes, for the extra-operations right.
    for (const ItemListFile& list : AccountCardTools::itemListFiles()) {
        const QString column = QString::fromLatin1(list.column);
        module.shared << shell::shared::pickList(QStringLiteral("edt_") + column.toLower(),
                                                 firmagirisilists::fileFor(column), QString::fromUtf8(list.caption))
                             .inMenu(QStringLiteral("İşlemler"))
                             .withRight(Right::EKISLEMYAP);
    }
    return module;
}

// The two models are built on raw pointers to their datasets, so the datasets must be initialised
// first. The declaration order in the class decides that, not the order written here.
Tfrm_firma_girisi::Tfrm_firma_girisi(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, moduleDefinition(), parent),
      m_session(session),
      m_movements(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_movementModel(std::make_unique<DatasetModel>(m_movements.get())),
      m_priceList(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_priceListModel(std::make_unique<DatasetModel>(m_priceList.get()))
{
    setObjectName(QStringLiteral("frm_firma_girisi"));
    m_outputs = std::make_unique<ReportOutputs>(session, messages, this);
    openAddress = shell::openWebAddress;
    firmagirisilists::captionLowerLists(*m_movements, *m_movementModel, *m_priceListModel);
    buildForm();
    buildCommands();
    connect(&frame(), &shell::RecordFrame::lockChanged, this, &Tfrm_firma_girisi::applyCardLock);
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { cardChanged(); });
    // The first lock state is applied by hand, once the buttons, menus and tabs it touches have
    // been built. The argument has no effect, since applyCardLock asks isRecordLocked.
    applyCardLock(true);
}

Tfrm_firma_girisi::~Tfrm_firma_girisi() = default;

// Gives the rules a snapshot of login, rights, parameters and system date. It is built for each
// command rather than kept, so a change of rights or a new day is seen by the next call; the
// parameters are those of the last loadData.
CardContext Tfrm_firma_girisi::context() const
{
    CardContext ctx;
    ctx.login = m_session.ctx;
    ctx.rights = rights();
    ctx.params = m_params;
    ctx.today = QDate::currentDate();
    return ctx;
}

QLabel* Tfrm_firma_girisi::statusPanel(int n) const
{
    // Panels are counted from 1 here and from 0 in m_status, so panel 1 is m_status[0]. A number
    // outside the range gives null.
    return n >= 1 && n <= m_status.size() ? m_status[n - 1] : nullptr;
}

// Gives the key of the current card, or 0 when the list is closed, empty or without a current row.
// Callers treat 0 as no card and stop.
qint64 Tfrm_firma_girisi::currentKey()
{
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) return 0;
    return ds.value(col::kFirmaKodu).toLongLong();
}

// ---- showing ----

void Tfrm_firma_girisi::loadData()
{
    Database& db = session().db;
    Transaction& tr = db.defaultTransaction();
    // The parameters come first because the steps after this read them: applyParameters, the list
    // statement through context, and the work programme alarm.
    m_params = AccountCardParameters::load(db, tr, session().ctx.aktifsirketkodu);
    // Main-menu parameter 31: modules open with their list not loaded.
    m_menuListClosed = shell::WindowParameters(db, tr).load(QStringLiteral("menu"), 31).value(30) == QLatin1String("E");
    // Captions from the parameters go in before the language captions further down, so where both
    // name the same column the language caption is the one that stays.
    applyParameters();
    // The command is enabled only when its search hook is set, so the hook has to be in place
    // before the window loads.
    StokHareketindenFirmaBul1->setEnabled(static_cast<bool>(stokhareketi_arama));
    setWindowTitle(AccountCardList::caption(session().ctx.aktifsirketkodu));
    // A list left closed here is opened later by newRecord or reloadList, which call openList when
    // they find the dataset closed.
    if (m_menuListClosed)
        dataset().close();
    else
        openList();
    showStatusText(m_status[5], kShowText);
    // Main-menu parameter 34: the windows speak the user's language.
    if (opensInLoginLanguage()) ingilizcedilyamasi();
    isprogramionuyarisi();
}

void Tfrm_firma_girisi::turkcedilyamasi()
{
    // The captions are applied even when the set reports problems; each problem is then shown as
    // its own warning.
    const CardCaptions set = AccountCardCaptions::turkish(session().ctx.programyolu);
    applyCaptions(set);
    for (const QString& problem : set.problems) messages().warning(problem);
}

void Tfrm_firma_girisi::ingilizcedilyamasi()
{
    const CardCaptions set = AccountCardCaptions::foreign(session().ctx.programyolu, session().ctx.dil);
    applyCaptions(set);
    // The opening balance is switched off and the window title replaced only when the foreign
    // fields were really read; otherwise only the captions that came back are applied.
    if (set.foreignFieldsRead) {
        // The tick box may not have been built yet, hence the null test. The flag records the
        // choice whether or not the tick exists.
        m_openingBalanceOff = true;
        if (m_openingTick) m_openingTick->hide();
        setWindowTitle(set.title + session().ctx.aktifsirketkodu);
    }
}

// Fills the province from the phone number when the phone box is left. A locked card is not
// touched, and a number that gives no province leaves both fields as they are.
void Tfrm_firma_girisi::EditTELEFONExit()
{
    if (isRecordLocked()) return;
    const QString province = m_params.value(P::kProvince).trimmed();
    // The province parameter is handed over with the number, with İSTANBUL in its place when it is
    // blank. The area code is optional in the result, so the province can be set while the area
    // code keeps its text.
    const std::optional<PhoneProvince> found = AccountCardTools::provinceOfPhone(
        fieldText(QStringLiteral("TEL1")), province.isEmpty() ? QStringLiteral("İSTANBUL") : province);
    if (!found) return;
    setFieldText(QStringLiteral("IL"), found->il);
    if (found->areaCode) setFieldText(QStringLiteral("TEL_ALAN_KODU"), *found->areaCode);
}

void Tfrm_firma_girisi::edt_firma_adiExit()
{
    if (isRecordLocked()) return;
    const QString title = edt_firma_adi->toPlainText();
    const QString upper = AccountCardTools::upperTurkish(title);
    // The text is set only when it differs, because setPlainText puts the cursor back at the start
    // and clears the undo history.
    if (upper != title) edt_firma_adi->setPlainText(upper);
}

void Tfrm_firma_girisi::copyContacts(bool longForm)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The texts come through fieldText, so what is typed but not yet saved is copied, and columns
    // on tabs not built yet are included.
    clipboard->setText(
        AccountCardTools::contactText([this](const QString& column) { return fieldText(column); }, longForm));
}

void Tfrm_firma_girisi::AdresiGoogleHaritadaA1Click()
{
    if (!openAddress) return;
    // The full encoding turns spaces and Turkish letters into percent escapes, for example a space
    // into %20, so the address can be handed on as plain text.
    openAddress(AccountCardTools::mapAddress(fieldText(QStringLiteral("IL")), fieldText(QStringLiteral("ILCE")),
                                             fieldText(QStringLiteral("ADRES")))
                    .toString(QUrl::FullyEncoded));
}

void Tfrm_firma_girisi::AramaListesineEkle1Click()
{
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty()) return;
    try {
        Transaction& tr = session().db.defaultTransaction();
        tr.ensureActive();
        // The day comes from the today hook when one is set and otherwise from the system clock.
        // The other values are read through fieldText, so they are the texts on the card.
        AccountCardTools::addToCallList(session().db, tr, session().ctx.aktifsirketkodu,
                                        today ? today() : QDate::currentDate(),
                                        [this](const QString& column) { return fieldText(column); });
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Puts a set of captions on the window, finding the target from each key. Keys that match nothing
// are passed over, so a caption set may hold more than this window uses.
void Tfrm_firma_girisi::applyCaptions(const CardCaptions& set)
{
    const QHash<QString, QAction*> actions{
        {QStringLiteral("Kaydet1"), Kaydet1},
        {QStringLiteral("Yeni1"), Yeni1},
        {QStringLiteral("Sil1"), Sil1},
        {QStringLiteral("ptal1"), ptal1},
        {QStringLiteral("Degistir1"), Degistir1},
        {QStringLiteral("Aramalar1"), Aramalar1->menuAction()},
        {QStringLiteral("Diger1"), Diger1->menuAction()},
        {QStringLiteral("Raporlar1"), Raporlar1->menuAction()},
        {QStringLiteral("Islemler1"), Islemler1->menuAction()},
        {QStringLiteral("Kapat1"), Kapat1},
        {QStringLiteral("FirmaAra1"), FirmaAra1},
    };
    const QHash<QString, QAbstractButton*> boxes{
        {QStringLiteral("CheckBox2"), CheckBox2},
        {QStringLiteral("CheckBox4"), CheckBox4},
        {QStringLiteral("CheckBox10"), CheckBox10},
    };
    // The order of the tests matters. "Tab2:1" has a 2 at position 3 and a 1 from position 5, so
    // it names tab 1 of PageControl2. "TabSheet9" must be caught before that rule: its position 3
    // is S and "eet9" reads as 0, so it would rename the first tab of PageControl1.
    for (const auto& [key, text] : set.captions) {
        if (placeOf(key))
            setCaption(key, text);
        else if (QAction* action = actions.value(key))
            action->setText(text);
        else if (QAbstractButton* box = boxes.value(key))
            box->setText(text);
        else if (key == QLatin1String("Label89"))
            Label89->setText(text);
        else if (key == QLatin1String("TabSheet9"))
            PageControl1->setTabText(PageControl1->indexOf(TabSheet9), text);
        else if (key.startsWith(QLatin1String("Tab")))
            // "Tab2:n": the entry tabs, "Tab1:n": the list's tabs.
            (key.at(3) == QLatin1Char('2') ? PageControl2 : PageControl1)->setTabText(key.mid(5).toInt(), text);
    }
}

// Shows or hides the warning labels for the current card. It runs at each card shown, so it leaves
// before the query when the group is hidden or the card has no code.
void Tfrm_firma_girisi::caribazliuyari()
{
    const Dataset& ds = dataset();
    // isHidden is used rather than isVisible because it tells whether the group itself was hidden;
    // isVisible would also be false while the window is not on screen yet.
    if (GroupBox33->isHidden() || !ds.isOpen() || ds.isEmpty()) return;
    const QString code = ds.value(col::kCariKod).toString().trimmed();
    if (code.isEmpty()) return;
    try {
        Transaction& tr = session().db.defaultTransaction();
        tr.ensureActive();
        const QList<bool> due = AccountWarnings(session().db, tr, session().ctx.aktifsirketkodu)
                                    .due(code, today ? today() : QDate::currentDate());
        // The position of a label is its warning kind, the same number warningDoubleClicked
        // switches on. A result shorter than the labels gives false for the rest, which hides
        // them.
        for (int kind = 0; kind < warningLabels.size(); ++kind) warningLabels[kind]->setVisible(due.value(kind));
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Opens the window that belongs to a warning label. The kind is the label's position in
// warningLabels, so the labels must stay in the order of the AccountWarnings values; a number
// without a case does nothing.
void Tfrm_firma_girisi::warningDoubleClicked(int kind)
{
    const Dataset& ds = dataset();
    if (!opener() || !ds.isOpen() || ds.isEmpty()) return;
    const QString code = ds.value(col::kCariKod).toString();
    switch (kind) {
        case AccountWarnings::Note:
            openForAccount(portfolio::NoteWindowRequest{code, ds.value(col::kFirmaAdi).toString()});
            break;
        case AccountWarnings::Cheque:
            openForAccount(portfolio::ChequeWindowRequest{code, ds.value(col::kFirmaAdi).toString()});
            break;
        case AccountWarnings::PaymentPlan:
            openForAccount(cashbank::PlanWindowRequest{code});
            break;
        case AccountWarnings::Reminder:
            // The reminder case has no request without a card key, so an empty notes target opens
            // nothing.
            if (const auto target = notesTarget()) openForAccount(shell::NotesWindowRequest{*target});
            break;
        case AccountWarnings::WorkProgramme: {
            shell::WorkOrderRequest request;
            request.list = shell::WorkOrderList::DueOfAccount;
            request.listAccount = code;
            request.day = today ? today() : QDate::currentDate();
            openForAccount(request);
            break;
        }
        default:
            break;
    }
}

shell::WindowRequest Tfrm_firma_girisi::workOrderRequest()
{
    const Dataset& ds = dataset();
    // Without a card the result is a default-constructed request.
    if (!ds.isOpen() || ds.isEmpty()) return {};
    shell::WorkOrderRequest request;
    request.list = shell::WorkOrderList::Account;
    request.listAccount = ds.value(col::kCariKod).toString();
    request.carikod = request.listAccount;
    request.cariunvan = ds.value(col::kFirmaAdi).toString();
    request.evrakno = ds.value(col::kFirmaKodu).toString();
    request.evraktarihi = ds.value(col::kKayitTarihi).toDate();
    // The key travels as a double here, which holds whole numbers exactly up to 2^53; evrakno
    // carries the same key as text.
    request.evrakkayitno = ds.value(col::kFirmaKodu).toDouble();
    request.evrakkayitturu = QStringLiteral("CARI");
    request.adres = ds.value(QStringLiteral("ADRES")).toString();
    request.tel1 = ds.value(QStringLiteral("TEL1")).toString();
    request.ceptel = ds.value(QStringLiteral("CEP_TEL")).toString();
    return request;
}

shell::WindowRequest Tfrm_firma_girisi::workServicesRequest()
{
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty()) return {};
    // Only the list kind and the account are filled, unlike workOrderRequest, which also gives the
    // record, address and phones of the card.
    shell::WorkOrderRequest request;
    request.list = shell::WorkOrderList::AccountServices;
    request.listAccount = ds.value(col::kCariKod).toString();
    return request;
}

shell::WindowRequest Tfrm_firma_girisi::contractRequest()
{
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty()) return {};
    // The texts come from the dataset row, so the contract gets the stored card and not what is
    // being typed.
    const auto text = [&ds](const char* column) { return ds.value(QString::fromLatin1(column)).toString(); };
    shell::ContractWindowRequest request;
    request.carikod = ds.value(col::kCariKod).toString();
    request.cariunvan = ds.value(col::kFirmaAdi).toString();
    // The separators are added whether or not a part is empty: an address "A", no district and the
    // province "B" give "A -  - B".
    request.adres = text("ADRES") + QStringLiteral(" - ") + text("ILCE") + QStringLiteral(" - ") + text("IL");
    request.tel1 = text("TEL1");
    request.ceptel = text("CEP_TEL");
    request.ilgili = text("ILGILI");
    return request;
}

shell::WindowRequest Tfrm_firma_girisi::personnelRequest()
{
    const Dataset& ds = dataset();
    // A missing right is handled like a missing card: the result is a default request and no
    // message is shown here.
    if (!rights().has(Right::EKVERIGIR) || !ds.isOpen() || ds.isEmpty()) return {};
    const qint64 key = ds.value(col::kFirmaKodu).toLongLong();
    if (key == 0) return {};
    return personnel::PersonnelCardRequest{ds.value(col::kCariKod).toString(), key,
                                           ds.value(col::kFirmaAdi).toString()};
}

void Tfrm_firma_girisi::BekleyenTmProgramlarm1Click()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return;
    }
    // The today hook, when set, replaces the system clock, and the same day goes into both the
    // query and the request so that the two agree.
    const QDate day = today ? today() : QDate::currentDate();
    const QString staff = session().ctx.unvan.trimmed();
    QStringList pending;
    try {
        Transaction& tr = session().db.defaultTransaction();
        tr.ensureActive();
        pending = AccountWarnings(session().db, tr, session().ctx.aktifsirketkodu).workProgrammeAlarms(staff, day);
    } catch (const DbError& e) {
        messages().error(e.message());
        return;
    }
    // With nothing pending the command ends silently and no window opens.
    if (pending.isEmpty()) return;
    shell::WorkOrderRequest request;
    request.list = shell::WorkOrderList::PendingOfStaff;
    request.staff = staff;
    request.day = day;
    // The window can also be opened with no card on show; the account is filled in only when there
    // is one.
    if (hasRecord()) request.listAccount = fieldText(col::kCariKod);
    openForAccount(request);
}

void Tfrm_firma_girisi::isprogramionuyarisi()
{
    const QString staff = session().ctx.unvan.trimmed();
    // Both a login name and the parameter are needed. The name is what the alarms are looked up
    // by, so without one there is nothing to ask for.
    if (staff.isEmpty() || !m_params.isE(P::kWorkProgrammeAlarm)) return;
    try {
        Transaction& tr = session().db.defaultTransaction();
        tr.ensureActive();
        const QStringList alarms = AccountWarnings(session().db, tr, session().ctx.aktifsirketkodu)
                                       .workProgrammeAlarms(staff, today ? today() : QDate::currentDate());
        // Each alarm gets a message of its own, in the order the query returned them.
        for (const QString& alarm : alarms) messages().information(alarm);
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Puts the window parameters on the controls. It has to run before the list is opened, because the
// first cardChanged reads the picture and movement ticks set here.
void Tfrm_firma_girisi::applyParameters()
{
    // The flag is added to the present window state, so other state bits are kept.
    if (m_params.openMaximised()) setWindowState(windowState() | Qt::WindowMaximized);
    // Only the value "0" hides these two commands; an unset or different value leaves them on
    // show.
    Sozlesmeler1->setVisible(m_params.value(P::kShowContracts) != QLatin1String("0"));
    SiparisKabuller1->setVisible(m_params.value(P::kShowOrdersAccepted) != QLatin1String("0"));
    CheckBox4->setChecked(m_params.isE(P::kShowPicture));
    CheckBox10->setChecked(m_params.isE(P::kShowMovements));
    for (const auto& [position, column] : kCaptionParameters)
        if (m_params.isSet(position)) setCaption(column, m_params.value(position));
    // The amounts depend on a right, not on a parameter. The choice is kept in a member because
    // the balance panel may not exist yet.
    m_showAmounts = rights().has(Right::OZELYETKI1);
    if (m_balancePanel) m_balancePanel->setVisible(m_showAmounts);
    cmb_hizlimenu->setEnabled(opener() != nullptr);
}

// Loads the cards with the statement the current context gives. A DbError is not caught here and
// goes to the caller; reloadList is one that turns it into a message.
void Tfrm_firma_girisi::openList()
{
    const ListStatement list = AccountCardList::cards(context());
    Dataset& ds = dataset();
    ds.close();
    ds.setSql(list.sql);
    // Parameters of the statement before are dropped first, since btn_bulClick may have left the
    // dataset on a one-card statement with its own parameters.
    ds.clearParams();
    ds.setParams(list.params);
    // The key column named here is what ties a changed row to its record in FIRMALAR.
    ds.setUpdateTable(QStringLiteral("FIRMALAR"), {col::kFirmaKodu});
    // Opening moves to the first card, which shows it (and sums its
    // balance); only a list that did not move is shown here.
    const quint64 shown = m_cardsShown;
    ds.open();
    applyGridColumns();
    if (m_cardsShown == shown) cardChanged();
}

// Runs the list again and returns to the card with this key; 0 leaves the position to the dataset.
// An open dataset repeats the statement it already has, so after a search that loaded one card it
// still shows that one card.
void Tfrm_firma_girisi::reloadList(qint64 key)
{
    try {
        Dataset& ds = dataset();
        if (!ds.isOpen())
            openList();
        else {
            ds.open();
            applyGridColumns();
        }
        // A key that is no longer in the list is not treated as an error; the row the dataset
        // stands on is shown.
        if (key > 0) ds.locate(col::kFirmaKodu, QVariant(key));
        // Called directly because the row number may be the same as before, row 0 for instance,
        // while the values behind it are new. The card can therefore be filled more than once in
        // one reload.
        cardChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Shows the current row in the whole window: controls, position, balance, title, warnings, and
// whichever picture or lower list is wanted. The row signal, reloadList, openList and afterCancel
// lead here, so a step added here runs at each move through the list.
void Tfrm_firma_girisi::cardChanged()
{
    // Counted before the lock test, because openList compares the counter to find out whether
    // opening the list already came through here.
    ++m_cardsShown;
    // While a card is being edited the controls hold typed text, which a refill from the row would
    // overwrite.
    if (!isRecordLocked()) return;
    Dataset& ds = dataset();
    const AccountCard card = AccountCard::fromDataset(ds);
    // Only the fact that a password exists is taken from the row. It must be known before
    // fillControls, which sets the hint from it.
    m_passwordSet = ds.isOpen() && !ds.isEmpty() && ds.value(AccountCardList::kPasswordSetField).toInt() == 1;
    fillControls(card);
    showPosition();
    // An empty list has by now cleared the controls and the position; the steps below need a card.
    if (!ds.isOpen() || ds.isEmpty()) return;
    const CardContext ctx = context();
    const QString code = card.text(col::kCariKod);
    // The card that opens: its kept totals are compared with its rows first.
    if (m_cardsShown == 1 && !code.isEmpty()) {
        try {
            AccountPostings(session().db, session().db.defaultTransaction(), ctx)
                .checkKeptTotals({ctx.company(), code});
        } catch (const DbError& e) {
            messages().error(e.message());
        }
    }
    if (!code.isEmpty() && ctx.has(Right::OZELYETKI1) && (ctx.has(Right::DEGISTIRME) || ctx.has(Right::KAYIT)))
        bakiye_hesabi();
    setWindowTitle(AccountCardList::caption(ctx.company(), card.text(col::kFirmaAdi)));
    caribazliuyari();
    // The picture and the movements are read only when their ticks are set, and the price list and
    // analysis only when their tab is on show, so moving through the list does not load what
    // nobody sees.
    if (CheckBox4->isChecked()) showPicture(card.firmaKodu);
    if (!code.isEmpty() && CheckBox10->isChecked()) loadMovements();
    // The price list on show follows the card.
    if (PageControl1->currentWidget() == TabSheet9) loadPriceList();
    if (PageControl1->currentWidget() == TabSheet3) loadAnalysis();
}

// Turns a stored value into the text its control shows, by column type and field kind. Null gives
// an empty text, which readControls turns back into null.
QString Tfrm_firma_girisi::shownText(const AccountCard& card, const QString& column, FieldKind kind)
{
    // The web password is never shown.
    if (kind == FieldKind::Password) return {};
    const QVariant v = card.values.value(column);
    if (v.isNull()) return {};
    const columns::TableColumn* c = accountCards().column(column);
    // Amount fields get a pattern with two decimals; other numbers are formatted with an empty
    // pattern. A column without a definition falls through to the plain text of the value.
    if (c && c->type == columns::ColumnType::Number)
        return displayformat::formatNumber(v.toDouble(),
                                           kind == FieldKind::Amount ? QStringLiteral("#,##0.00") : QString());
    // The value may arrive as a date or as a date with time; only the date part is shown.
    if (c && c->type == columns::ColumnType::Date)
        return displayformat::formatDate(v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date());
    return v.toString();
}

// Cuts a text as the built control would, so a tab that was never opened gives the same value to
// save as one that was. Change this together with the limits set on the controls.
QString Tfrm_firma_girisi::kept(const QString& column, FieldKind kind, const QString& text)
{
    // The length limits addField gives the controls, which cut what is set on them.
    const columns::TableColumn* c = accountCards().column(column);
    if (!c) return text;
    switch (kind) {
        case FieldKind::Line:
            // The width limits text columns only: with a width of 3, "ABCD" becomes "ABC", while a
            // number or date keeps its whole text.
            return c->type == columns::ColumnType::Text ? text.left(c->width) : text;
        case FieldKind::Combo:
            // A width of 0 means no limit here; cutting to it would empty the text.
            return c->width > 0 ? text.left(c->width) : text;
        case FieldKind::Password:
            return text.left(c->width);
        case FieldKind::Memo:
        case FieldKind::ReadOnly:
        case FieldKind::Amount:
            break;
    }
    return text;
}

void Tfrm_firma_girisi::fillControls(const AccountCard& card)
{
    // Built controls show the card now; the others when their tab is built.
    m_shownCard = card;
    // Pending texts belong to the card shown before. They have to go, because fieldText prefers
    // them to the values of m_shownCard.
    m_pendingTexts.clear();
    // Only controls already built are in m_fields. placeOf supplies the field kind that shownText
    // needs to choose the format.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        if (const auto place = placeOf(it.key())) setFieldText(it.key(), shownText(card, it.key(), place->second));
    showPasswordHint();
}

void Tfrm_firma_girisi::showPasswordHint()
{
    // The dots tell that a password is stored without showing it or its length. They are
    // placeholder text, so the box itself stays empty, and an empty box means unchanged to
    // readControls.
    if (m_sifre) m_sifre->setPlaceholderText(m_passwordSet ? QStringLiteral("••••••") : QString());
}

void Tfrm_firma_girisi::setCaption(const QString& column, const QString& text)
{
    // A label not built yet is not an error: its caption waits in m_pendingCaptions under the
    // column name.
    if (QLabel* label = m_captions.value(column))
        label->setText(text);
    else
        m_pendingCaptions.insert(column, text);
}

// Gives the control of a column, building its tab first when needed. A column that stands on no
// tab gives null. Use fieldText when only the text is wanted, as that builds nothing.
QWidget* Tfrm_firma_girisi::field(const QString& column)
{
    if (!m_fields.contains(column))
        if (const auto place = placeOf(column)) buildPage(place->first);
    return m_fields.value(column);
}

// Reads the text of a column whether or not its tab is built. The control comes first, then a
// pending text set since the card was shown, then the card's own value formatted and cut as the
// control would do it.
QString Tfrm_firma_girisi::fieldText(const QString& column) const
{
    QWidget* w = m_fields.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    // A control of another type has no text to give; it must not fall through to the pending
    // values.
    if (w) return {};
    const auto place = placeOf(column);
    if (!place) return {};
    // For example, a province set by EditTELEFONExit before the tab with IL was built is found
    // here and not the stored one.
    const auto pending = m_pendingTexts.constFind(column);
    return pending != m_pendingTexts.cend()
               ? *pending
               : kept(column, place->second, shownText(m_shownCard, column, place->second));
}

// Sets the text of a column on its control, or keeps it for later when the control is not built. A
// column that stands on no tab is ignored.
void Tfrm_firma_girisi::setFieldText(const QString& column, const QString& text)
{
    // A box that already shows the text is left alone: setting it again
    // repaints it (and lays a memo's text out again) at every move of the list.
    QWidget* w = m_fields.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != text) e->setText(text);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        if (m->toPlainText() != text) m->setPlainText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // On a box that is not editable, setCurrentText selects a matching entry and does nothing
        // when the list has none.
        if (c->currentText() != text) c->setCurrentText(text);
    }
    if (w) return;
    // The text is cut before it is kept, so reading it back gives what the control would have
    // held.
    if (const auto place = placeOf(column)) m_pendingTexts.insert(column, kept(column, place->second, text));
}

AccountCard Tfrm_firma_girisi::readControls()
{
    // A new card starts from m_newCard, so values that stand on no tab are carried into the save.
    // An existing card carries just its key and the columns read below.
    AccountCard card = isNewRecord() ? m_newCard : AccountCard{};
    if (!isNewRecord()) card.firmaKodu = currentKey();
    // Every column of every tab, built or not: a tab never opened gives what it would show.
    for (const QList<FieldSpec>& page : entryPages()) {
        for (const FieldSpec& f : page) {
            // Read-only and amount fields are shown but not typed, so they are left out of the
            // card to be saved.
            if (f.kind == FieldKind::ReadOnly || f.kind == FieldKind::Amount) continue;
            const QString column = QString::fromLatin1(f.column);
            const QString text = fieldText(column);
            // The web password is never shown: an empty box keeps the kept one.
            if (f.kind == FieldKind::Password && text.isEmpty()) {
                // The column is taken out of the card altogether, which differs from the null that
                // other empty boxes get: null would mean an emptied field.
                card.values.remove(column);
                continue;
            }
            // An emptied box is saved as null and not as an empty text.
            card.set(column, text.isEmpty() ? QVariant() : QVariant(text));
        }
    }
    return card;
}

void Tfrm_firma_girisi::showPosition()
{
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty()) {
        shell::setSteadyText(Label32, QString());
        return;
    }
    // Sized at once for the list's last position: widened when the row number
    // gains a digit, the label would lay the entry tab out again, and the tab
    // widget repaints every box it holds for it.
    const int rows = ds.rowCount();
    // With 250 rows the label is first given "250 / 250" and then, for example, "7 / 250", which
    // needs no more room. Remembering the count keeps this to one extra step when the list changes
    // size.
    if (rows != m_positionSizedFor) {
        m_positionSizedFor = rows;
        shell::setSteadyText(Label32, QStringLiteral("%1 / %1").arg(rows));
    }
    // Rows are counted from 0 in the dataset and from 1 for the user.
    shell::setSteadyText(Label32, QStringLiteral("%1 / %2").arg(ds.currentRow() + 1).arg(rows));
}

void Tfrm_firma_girisi::showPicture(qint64 key)
{
    const QDir folder(QDir(session().ctx.programyolu).filePath(QStringLiteral("RESIMLER")));
    // Card 12 has its picture in "CARI12-1.jpg" in the RESIMLER folder under the program path.
    // Without it "bos.jpg" is shown, and if that is absent too the pixmap is null and the label is
    // cleared.
    const QString picture = folder.filePath(QStringLiteral("CARI%1-1.jpg").arg(key));
    const QString path = QFile::exists(picture) ? picture : folder.filePath(QStringLiteral("bos.jpg"));
    img_resim->setPixmap(QPixmap(path));
}

// Loads what a lower tab needs when it is opened. Tabs 1 and 2 are known by index and the last two
// by their widget, so moving the first ones means changing the numbers here.
void Tfrm_firma_girisi::showLowerTab(int index)
{
    if (index == 1) {
        // The returned grid is not used; the call stands first so that the grid is there before
        // its rows are loaded.
        grid_carihareket();
        loadMovements();
    }
    if (index == 2) loadPaymentInfo();
    if (PageControl1->widget(index) == TabSheet9) {
        DBGrid4();
        loadPriceList();
    }
    if (PageControl1->widget(index) == TabSheet3) loadAnalysis();
}

namespace {

// Collects what the card's mails and messages may mention. The stored row supplies the values
// except the mobile number, which comes through the field function and so reflects the text on the
// card.
CardMessageValues messageValues(const Dataset& ds, const shell::LoginContext& login,
                                const std::function<QString(const QString&)>& field)
{
    CardMessageValues v;
    v.hasCard = ds.isOpen() && !ds.isEmpty();
    v.companyTitle = login.sirketunvani;
    v.companyAddress = login.sirketadresi;
    v.mobile = field(QStringLiteral("CEP_TEL"));
    // Without a card the company values and the mobile number are still filled, and hasCard stays
    // false for the reader to test.
    if (!v.hasCard) return v;
    v.title = ds.value(col::kFirmaAdi).toString();
    v.email = ds.value(QStringLiteral("E_MAIL")).toString();
    v.contact = ds.value(QStringLiteral("YETKILI1")).toString();
    v.currency = ds.value(col::kHesapParaBirimi).toString();
    v.balance = ds.value(QStringLiteral("BAKIYE")).toDouble();
    // The list statement need not carry the two anniversary columns, so their presence is tested
    // first; a missing one leaves the date as it was constructed.
    if (ds.hasField(QStringLiteral("DOGUMTARIHI"))) v.birthday = ds.value(QStringLiteral("DOGUMTARIHI")).toDate();
    if (ds.hasField(QStringLiteral("EVLILIKYILDONUMU")))
        v.anniversary = ds.value(QStringLiteral("EVLILIKYILDONUMU")).toDate();
    return v;
}

}  // namespace

void Tfrm_firma_girisi::sendCardMail(int kind)
{
    const auto values = messageValues(dataset(), m_session.ctx, [this](const QString& c) { return fieldText(c); });
    // The kind arrives as a plain int and is cast unchanged, so the caller must pass a value of
    // cardmessages::Mail.
    openForAccount(cardmessages::mail(static_cast<cardmessages::Mail>(kind), values));
}

void Tfrm_firma_girisi::sendCardSms(int kind)
{
    const auto values = messageValues(dataset(), m_session.ctx, [this](const QString& c) { return fieldText(c); });
    // As with mail, the int must be a value of cardmessages::Sms.
    openForAccount(cardmessages::sms(static_cast<cardmessages::Sms>(kind), values));
}

void Tfrm_firma_girisi::loadAnalysis()
{
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty()) return;
    // The record type is read from the card's control or pending text, the code and currency from
    // the stored row. The rights go along at each call, so the page works with the present ones.
    analysisPage().showFor(ds.value(col::kCariKod).toString(), fieldText(col::kKayitTuru),
                           ds.value(col::kHesapParaBirimi).toString(), rights());
}

CustomerAnalysisPage& Tfrm_firma_girisi::analysisPage()
{
    // The page is made at the first use and then kept. TabSheet3 is its parent and deletes it.
    if (!m_analysis) {
        m_analysis = new CustomerAnalysisPage(m_session, messages(), *m_outputs, TabSheet3);
        TabSheet3->layout()->addWidget(m_analysis);
        // Its four lists and the chart scroll in the page: the card keeps its size.
        scrollPage(m_analysis);
    }
    return *m_analysis;
}

void Tfrm_firma_girisi::loadPriceList()
{
    const CardContext ctx = context();
    const Dataset& ds = dataset();
    // Without the rights the page keeps what it showed.
    if (!ds.isOpen() || ds.isEmpty() || !AccountCardList::mayViewPriceList(ctx)) return;
    openLowerList(*m_priceList, AccountCardList::priceList(ctx, ds.value(col::kCariKod).toString()));
}

// Gives a lower list a new statement and opens it. The old rows are closed first, so they are gone
// even when the new statement fails; the failure is shown here and the caller does not learn of
// it.
void Tfrm_firma_girisi::openLowerList(Dataset& target, const ListStatement& list)
{
    try {
        target.close();
        target.setSql(list.sql);
        target.clearParams();
        target.setParams(list.params);
        target.open();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_firma_girisi::loadMovements()
{
    const CardContext ctx = context();
    const Dataset& ds = dataset();
    // The movement view is decided for each card, since its record type is part of the test along
    // with the rights.
    if (!ds.isOpen() || ds.isEmpty() || !AccountCardList::mayViewMovements(ctx, fieldText(col::kKayitTuru))) return;
    openLowerList(*m_movements, AccountCardList::movements(ctx, ds.value(col::kCariKod).toString()));
}

void Tfrm_firma_girisi::loadPaymentInfo()
{
    // The page must be built before any early return and before the two grids are touched, as they
    // belong to it.
    buildPaymentsPage();
    const CardContext ctx = context();
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty() || currentKey() == 0 ||
        !AccountCardList::mayViewMovements(ctx, fieldText(col::kKayitTuru)))
        return;
    const AccountRef account{ctx.company(), ds.value(col::kCariKod).toString()};
    const auto amount = [](double v) { return figureCell(displayformat::formatNumber(v, kAmountPattern)); };
    try {
        AccountBalance balance(session().db, session().db.defaultTransaction());
        const QList<BalanceFigures> currencies = balance.byCurrency(account);
        // The row count is set before the cells because setItem ignores rows outside the table.
        // The table owns the items and deletes the ones it replaces.
        grid_dovizler->setRowCount(static_cast<int>(currencies.size()));
        for (int r = 0; r < currencies.size(); ++r) {
            const BalanceFigures& f = currencies.at(r);
            grid_dovizler->setItem(r, 0, new QTableWidgetItem(f.currency));
            grid_dovizler->setItem(r, 1, amount(f.borc));
            grid_dovizler->setItem(r, 2, amount(f.alacak));
            grid_dovizler->setItem(r, 3, amount(f.bakiye()));
        }
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    // The first currency is broken down at once. If no currency came back there is no cell in row
    // 0, and the second grid is simply emptied.
    loadKindBreakdown(0);
}

// Fills the second grid with the totals by movement kind for the currency in the given row of the
// first grid.
void Tfrm_firma_girisi::loadKindBreakdown(int currencyRow)
{
    // Cleared before the tests, so no figures of another currency or card stay behind when one of
    // them returns.
    grid_islemturleri->setRowCount(0);
    // The grid gives null for a row it does not have, which the next test catches.
    const QTableWidgetItem* currency = grid_dovizler->item(currencyRow, 0);
    if (!currency || currency->text().isEmpty() || currentKey() == 0) return;
    const CardContext ctx = context();
    const AccountRef account{ctx.company(), dataset().value(col::kCariKod).toString()};
    const auto amount = [](double v) { return figureCell(displayformat::formatNumber(v, kAmountPattern)); };
    try {
        const QList<MovementKindTotals> kinds =
            AccountBalance(session().db, session().db.defaultTransaction()).byMovementKind(account, currency->text());
        grid_islemturleri->setRowCount(static_cast<int>(kinds.size()));
        for (int r = 0; r < kinds.size(); ++r) {
            const MovementKindTotals& k = kinds.at(r);
            grid_islemturleri->setItem(r, 0, new QTableWidgetItem(k.islemturu));
            grid_islemturleri->setItem(r, 1, figureCell(QString::number(k.figures.rowCount)));
            grid_islemturleri->setItem(r, 2, amount(k.figures.borc));
            grid_islemturleri->setItem(r, 3, amount(k.figures.alacak));
            grid_islemturleri->setItem(r, 4, amount(k.figures.bakiye()));
        }
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Recomputes the balance of the current card, stores it, and shows it in the status bar and the
// grid. A new card has no stored row yet, so the call does nothing for it. Rights are the caller's
// concern, as in cardChanged.
void Tfrm_firma_girisi::bakiye_hesabi()
{
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty() || isNewRecord()) return;
    const QString code = ds.value(col::kCariKod).toString();
    if (code.isEmpty()) return;
    const CardContext ctx = context();
    try {
        const CardBalance balance =
            AccountPostings(session().db, session().db.defaultTransaction(), ctx).refreshBalance({ctx.company(), code});
        // The loop below stops at the shorter of the two lists, so a different number of texts and
        // labels does no harm. When both are equally long the last text replaces the status
        // message, which is why messages are set after a reload.
        const QStringList panels = balance.statusPanels();
        // The figures keep their widths; the last text takes the rest of the bar.
        for (int i = 0; i < panels.size() && i < m_status.size(); ++i)
            if (i + 1 < m_status.size())
                shell::setSteadyText(m_status[i], panels.at(i));
            else
                showStatusText(m_status[i], panels.at(i));
        // The grid shows the balance just written, as the status bar does.
        dataset().showStoredValues(balance.cardValues());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// ---- lock ----

void Tfrm_firma_girisi::applyCardLock(bool)
{
    // The state is asked for and not taken from the argument, so the signal and the direct calls
    // in the constructor and newRecord share this one method.
    const bool locked = isRecordLocked();
    for (QWidget* w : std::initializer_list<QWidget*>{btn_yeni, btn_sil, btn_bul}) w->setEnabled(locked);
    for (QMenu* m : {Aramalar1, Diger1, Islemler1}) m->menuAction()->setEnabled(locked);
    for (QAction* a : {Yeni1, Sil1, FirmaAra1}) a->setEnabled(locked);
    // While the card is locked only the first entry tab can be opened; editing frees the other
    // three.
    for (int tab = 1; tab <= 3; ++tab) PageControl2->setTabEnabled(tab, !locked);
    CheckBox1->setVisible(isNewRecord());
    lbl_soncarikod->setVisible(!locked);
    // The code can be typed only for a new card. On a stored card it is changed through
    // CariKoduDegistir1Click, which uses the propagation rules.
    edt_carikod->setEnabled(isNewRecord());
    // The opening balance box exists only once it was used. The tick is reached on the strength of
    // this same test, so the two must be built together.
    if (locked && m_openingBox) {
        m_openingBox->hide();
        m_openingTick->setChecked(false);
    }
}

// ---- record commands ----

shell::RecordOutcome Tfrm_firma_girisi::newRecord()
{
    const CardContext ctx = context();
    Database& db = session().db;
    Transaction& tr = db.defaultTransaction();
    // A list that was not loaded is loaded as at show: the company's cards only.
    Dataset& ds = dataset();
    if (!ds.isOpen())
        openList();
    else
        reloadList(currentKey());
    // The dataset may hold only part of its rows, so the rest is fetched before rowCount is taken
    // as the size of the list.
    ds.fetchAll();
    NewCardRequest request;
    request.autoCodeTicked = CheckBox1->isChecked();
    request.listCount = ds.rowCount();
    // With quick entry ticked the card on show is the pattern for the new one. It is read from the
    // dataset after the reload, so it has the stored values.
    if (CheckBox2->isChecked() && !ds.isEmpty()) request.quickEntrySource = AccountCard::fromDataset(ds);
    AccountCard card;
    const shell::RecordOutcome outcome = AccountCardService(db, tr, ctx).newCard(request, card);
    // A refusal returns before the tabs, texts and m_newCard are touched, so the window still
    // shows the current card.
    if (!outcome.done()) return outcome;
    m_newCard = card;
    lbl_soncarikod->setText(AccountCodeNumbering(db, tr, ctx).lastCodeText());
    // The first tab is brought forward because the code box there takes the focus below.
    PageControl2->setCurrentIndex(0);
    applyCardLock(false);
    // Must come before fillControls, which sets the password hint from this flag; otherwise the
    // dots of the card shown before would stay.
    m_passwordSet = false;
    fillControls(m_newCard);
    // A proposed code is selected, so typing replaces it rather than adding to it.
    edt_carikod->setFocus();
    edt_carikod->selectAll();
    showStatusText(m_status[5], kNewText);
    return outcome;
}

shell::RecordOutcome Tfrm_firma_girisi::saveRecord(bool isNew)
{
    // The card is put together from the controls, so this relies on them still holding the edited
    // record; the list is reloaded only in afterSave.
    return AccountCardService(session().db, session().db.defaultTransaction(), context()).save(readControls(), isNew);
}

void Tfrm_firma_girisi::afterSave(const shell::RecordOutcome& outcome)
{
    m_newCard = {};
    // The reload comes before the message, because showing the card recomputes the balance and may
    // write into the same status panel.
    reloadList(outcome.key);
    showStatusText(m_status[5], cardtext::kSaved);
}

bool Tfrm_firma_girisi::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_firma_girisi::recordLocked()
{
    // This is the lock flag stored with the card, "E" when it is set. It is not the editing state
    // that isRecordLocked tells.
    return dataset().value(col::kKilit).toString() == QLatin1String("E");
}

void Tfrm_firma_girisi::afterCancel()
{
    // The prepared card is dropped, and the current row is shown again in place of the typed
    // texts.
    m_newCard = {};
    cardChanged();
}

shell::RecordOutcome Tfrm_firma_girisi::removeRecord()
{
    return AccountCardService(session().db, session().db.defaultTransaction(), context())
        .remove(currentKey(), edt_firma_adi->toPlainText());
}

void Tfrm_firma_girisi::afterRemove(const shell::RecordOutcome&)
{
    // The removed key cannot be found again, so 0 is passed and no card is looked for.
    reloadList(0);
}

// Finds a card through the search hook and shows it. It refuses to run while a card is being
// edited, and a missing hook counts as a cancelled search.
bool Tfrm_firma_girisi::btn_bulClick()
{
    if (!isRecordLocked()) return false;
    const std::optional<QString> picked = firmaadi_ara ? firmaadi_ara(m_params.isE(P::kHideStaff)) : std::nullopt;
    if (!picked) return false;
    bool ok = false;
    const qint64 key = picked->toLongLong(&ok);
    // The hook gives the key as text; anything that is not a number, or is negative, ends the
    // search without a message.
    if (!ok || key < 0) return false;
    try {
        Dataset& ds = dataset();
        bool moved = false;
        // The list is searched only when it is the normal full one. If the list starts closed or
        // is limited to today's cards, the wanted card may not be in it, and the one-card
        // statement below is used instead.
        if (ds.isOpen() && !m_menuListClosed && !m_params.isE(P::kTodayOnly))
            moved = ds.locate(col::kFirmaKodu, QVariant(key));
        if (!moved) {
            // From here on the dataset holds this one card, and reloadList repeats this statement
            // until the dataset is closed and opened anew.
            const ListStatement one = AccountCardList::card(context(), key);
            ds.close();
            ds.setSql(one.sql);
            ds.clearParams();
            ds.setParams(one.params);
            ds.open();
            applyGridColumns();
            cardChanged();
        }
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    showPosition();
    if (PageControl1->isVisible()) grid->setFocus();
    return true;
}

// ---- postings ----

void Tfrm_firma_girisi::CheckBox3Click()
{
    // The accessors are calls and not members, as the opening balance controls are made only when
    // they are needed.
    GroupBox2()->setVisible(CheckBox3()->isChecked());
}

void Tfrm_firma_girisi::BitBtn11Click()
{
    OpeningBalanceInput input;
    // A new card is not in the list yet, so its key comes from the prepared card and not from the
    // current row.
    input.firmaKodu = isNewRecord() ? m_newCard.firmaKodu : currentKey();
    input.carikod = edt_carikod->text();
    input.unvan = edt_firma_adi->toPlainText();
    input.alacak = rb_alacak()->isChecked();
    // Amount and date are passed as typed; reading them is left to openingBalance, and a refusal
    // comes back as an outcome.
    input.tutar = edt_TUTAR()->text();
    input.tarih = edt_tarih()->text();
    input.evrakno = edt_evrakno()->text();
    input.parabirimi = EDT_PARABIRIMI()->currentText();
    input.aciklama = edt_cariaciklamasi()->text();
    const CardContext ctx = context();
    // When the posting is refused the box stays open with what was entered, so it can be
    // corrected.
    if (!report(AccountPostings(session().db, session().db.defaultTransaction(), ctx).openingBalance(input))) return;
    GroupBox2()->hide();
    CheckBox3()->setChecked(false);
    // This refreshes the figures of a stored card; for a new one it returns at once.
    bakiye_hesabi();
}

void Tfrm_firma_girisi::BakiyeyiDekontlaKapat1Click()
{
    if (currentKey() == 0) return;
    const CardContext ctx = context();
    // The list is read again only when the posting was reported as done, so that the card shows
    // its new balance.
    if (report(AccountPostings(session().db, session().db.defaultTransaction(), ctx).closeByVoucher(currentKey())))
        reloadList(currentKey());
}

void Tfrm_firma_girisi::BakiyeyiNakitOlarakKapat1Click()
{
    if (currentKey() == 0) return;
    const CardContext ctx = context();
    // A company of several boxes names the box the cash goes into: the user picks it when asked.
    cashbank::BookBox box;
    // Both lambdas refer to the same box variable, so a box picked by the first is what
    // closeInCash receives. Until a pick is made it is a default box.
    const shell::RecordOutcome outcome = shell::withCashBox(
        *this, cashbank::BoxLookup::kChooseBox,
        [&box](const cashbank::PickedCashBox& picked) {
            box = {picked.kasakodu, picked.kasaadi, picked.parabirimi};
        },
        [&] {
            return AccountPostings(session().db, session().db.defaultTransaction(), ctx).closeInCash(currentKey(), box);
        });
    if (report(outcome)) reloadList(currentKey());
}

// ---- code, title, contact, transfer ----

void Tfrm_firma_girisi::mCariHareketleriniTransferEt1Click()
{
    const CardContext ctx = context();
    // A user without the right gets no message here; the command just ends.
    if (!MovementTransfer::mayRun(ctx) || currentKey() == 0) return;
    if (dataset().value(col::kCariKod).toString().isEmpty()) {
        messages().warning(cardtext::kCodeRequired);
        return;
    }
    // The user confirms first and picks the receiving card afterwards; cancelling either one
    // changes nothing.
    if (!messages().question(MovementTransfer::kQuestion)) return;
    // The false means that staff cards are offered too, whereas btn_bulClick lets a parameter
    // decide.
    const std::optional<QString> picked = firmaadi_ara ? firmaadi_ara(false) : std::nullopt;
    if (!picked) return;
    bool ok = false;
    const qint64 target = picked->toLongLong(&ok);
    if (!ok || target < 0) return;
    // The key of the giving card is noted before the transfer, so the reload returns to that card
    // and not to the receiving one.
    const qint64 key = currentKey();
    if (report(MovementTransfer(session().db, session().db.defaultTransaction(), ctx).transfer(key, target)))
        reloadList(key);
}

void Tfrm_firma_girisi::CariKoduDegistir1Click()
{
    const CardContext ctx = context();
    if (!AccountCodePropagation::mayRun(ctx) || currentKey() == 0) return;
    if (!messages().question(AccountCodePropagation::kCodeQuestion)) return;
    const QString current = dataset().value(col::kCariKod).toString();
    std::optional<QString> answer;
    // The hook takes the place of the dialog when it is set. In both cases the present code is
    // offered as the default answer.
    if (inputText) {
        answer =
            inputText(AccountCodePropagation::kCodeInputCaption, AccountCodePropagation::kCodeInputPrompt, current);
    } else {
        bool ok = false;
        const QString typed =
            QInputDialog::getText(this, AccountCodePropagation::kCodeInputCaption,
                                  AccountCodePropagation::kCodeInputPrompt, QLineEdit::Normal, current, &ok);
        if (ok) answer = typed;
    }
    // A cancelled box gives back the code it showed, which the rules refuse as in use.
    const QString newCode = answer.value_or(current);
    // The key does not change with the code, so it still finds the card after the reload.
    const qint64 key = currentKey();
    if (report(AccountCodePropagation(session().db, session().db.defaultTransaction(), ctx).changeCode(key, newCode)))
        reloadList(key);
}

void Tfrm_firma_girisi::CariUnvaniDegistir1Click()
{
    const CardContext ctx = context();
    if (!AccountCodePropagation::mayRun(ctx) || currentKey() == 0) return;
    if (!messages().question(AccountCodePropagation::kTitleQuestion)) return;
    const qint64 key = currentKey();
    // The new title is whatever the title box holds at this moment, so no question about the text
    // is asked.
    if (report(AccountCodePropagation(session().db, session().db.defaultTransaction(), ctx)
                   .changeTitle(key, edt_firma_adi->toPlainText())))
        reloadList(key);
}

void Tfrm_firma_girisi::CarininIlgilisiniDegistir1Click()
{
    const CardContext ctx = context();
    if (!AccountCodePropagation::mayRun(ctx) || currentKey() == 0) return;
    if (!messages().question(AccountCodePropagation::kContactQuestion)) return;
    const qint64 key = currentKey();
    // The contact is read through fieldText and not from a control, as its tab may not have been
    // built.
    if (report(AccountCodePropagation(session().db, session().db.defaultTransaction(), ctx)
                   .changeContact(key, fieldText(col::kIlgili))))
        reloadList(key);
}

void Tfrm_firma_girisi::SonrakiCariKoduVer1Click()
{
    // The typed code is the starting point for the next one, so an empty box gives nothing to
    // count from.
    if (isRecordLocked() || edt_carikod->text().isEmpty()) return;
    const CardContext ctx = context();
    try {
        edt_carikod->setText(
            AccountCodeNumbering(session().db, session().db.defaultTransaction(), ctx).nextCode(edt_carikod->text()));
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_firma_girisi::CheckBox1Exit()
{
    // With the automatic code ticked the code is the card's own number: key 1250 gives the code
    // "1250".
    if (isNewRecord() && CheckBox1->isChecked()) edt_carikod->setText(QString::number(m_newCard.firmaKodu));
}

void Tfrm_firma_girisi::BakiyeGuncelle1Click()
{
    const CardContext ctx = context();
    if (!ctx.has(Right::EKISLEMYAP) || !dataset().isOpen()) return;
    // The same rights as in cardChanged are asked for, because refreshBalance writes the totals.
    if (!ctx.has(Right::OZELYETKI1) || !(ctx.has(Right::DEGISTIRME) || ctx.has(Right::KAYIT))) return;
    const qint64 key = currentKey();
    try {
        Dataset& ds = dataset();
        // All rows are fetched first; otherwise only the cards already read would be recomputed.
        ds.fetchAll();
        AccountPostings postings(session().db, session().db.defaultTransaction(), ctx);
        // The codes are collected before the first balance is written, so the second loop does not
        // depend on the dataset any more. Cards without a code are skipped.
        QStringList codes;
        for (int row = 0; row < ds.rowCount(); ++row) codes << ds.value(row, ds.fieldIndex(col::kCariKod)).toString();
        for (const QString& code : codes)
            if (!code.isEmpty()) postings.refreshBalance({ctx.company(), code});
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    // The reload also follows a failure, so cards recomputed before it show their new balance.
    reloadList(key);
}

void Tfrm_firma_girisi::done(int result)
{
    m_movements->close();
    ModuleWindow::done(result);
}

// The windows the card opens for its current row. The card checks its own
// gates (rows, the movement view, EKVERIGIR); the opener checks the target
// module's rights and builds the window.

void Tfrm_firma_girisi::btn_carihareketClick()
{
    const Dataset& ds = dataset();
    if (!opener() || !ds.isOpen() || ds.isEmpty()) return;
    if (!AccountCardList::mayViewMovements(context(), fieldText(col::kKayitTuru))) return;
    openForAccount(LedgerWindowRequest{ds.value(col::kCariKod).toString(), ds.value(col::kFirmaAdi).toString(),
                                       ds.value(col::kHesapParaBirimi).toString(), true});
}

void Tfrm_firma_girisi::BitBtn5Click()
{
    const Dataset& ds = dataset();
    if (!opener() || !ds.isOpen() || ds.isEmpty()) return;
    // This button and the bank, cheque and note buttons below take code and title from the stored
    // row.
    openForAccount(
        cashbank::CashWindowRequest{ds.value(col::kCariKod).toString(), ds.value(col::kFirmaAdi).toString()});
}

void Tfrm_firma_girisi::BitBtn10Click()
{
    const Dataset& ds = dataset();
    if (!opener() || !ds.isOpen() || ds.isEmpty()) return;
    openForAccount(
        cashbank::BankWindowRequest{ds.value(col::kCariKod).toString(), ds.value(col::kFirmaAdi).toString()});
}

void Tfrm_firma_girisi::BitBtn6Click()
{
    const Dataset& ds = dataset();
    if (!opener() || !ds.isOpen() || ds.isEmpty()) return;
    openForAccount(
        portfolio::ChequeWindowRequest{ds.value(col::kCariKod).toString(), ds.value(col::kFirmaAdi).toString()});
}

void Tfrm_firma_girisi::BitBtn9Click()
{
    const Dataset& ds = dataset();
    if (!opener() || !ds.isOpen() || ds.isEmpty()) return;
    openForAccount(
        portfolio::NoteWindowRequest{ds.value(col::kCariKod).toString(), ds.value(col::kFirmaAdi).toString()});
}

void Tfrm_firma_girisi::YeniKasa1Click()
{
    const Dataset& ds = dataset();
    if (!opener() || !ds.isOpen() || ds.isEmpty()) return;
    const QString type = ds.value(QStringLiteral("MUSTERITIPI")).toString().trimmed();
    cashbank::CashWindowRequest request{ds.value(col::kCariKod).toString(), ds.value(col::kFirmaAdi).toString(),
                                        cashbank::CashEntry::New};
    // The customer type chooses the entry: empty or "ALICI" starts a receipt, "GİDER" or "SATICI"
    // a payment, and another type keeps CashEntry::New.
    if (type.isEmpty() || type == QLatin1String("ALICI"))
        request.entry = cashbank::CashEntry::Receipt;
    else if (type == QStringLiteral("GİDER") || type == QLatin1String("SATICI"))
        request.entry = cashbank::CashEntry::Payment;
    openForAccount(request);
}

void Tfrm_firma_girisi::KrediKartlar1Click()
{
    if (!frame().require(shell::Right::EKVERIGIR)) return;
    const Dataset& ds = dataset();
    if (!opener() || !ds.isOpen() || ds.isEmpty()) return;
    openForAccount(
        cashbank::CreditCardsRequest{ds.value(col::kCariKod).toString(), ds.value(col::kFirmaAdi).toString()});
}

// Opens a window for the card and then reads the list again, so that what was changed there shows
// in the card. The result is false when the window did not open, and then nothing is reloaded.
bool Tfrm_firma_girisi::openForAccount(const shell::WindowRequest& request)
{
    if (!openWindow(request)) return false;
    // A card being edited keeps what is typed; it shows the new figures once saved.
    if (frame().isLocked()) reloadList(currentKey());
    return true;
}

// Ties a menu command or button to a window opened for the current card. Other kinds of object are
// passed to linkWindow but get no click handler here.
void Tfrm_firma_girisi::linkAccountWindow(QObject* command, const QString& windowClass,
                                          std::function<shell::WindowRequest()> request)
{
    linkWindow(command, windowClass);
    // The request function is kept in the handler and called at each click, so it describes the
    // card that is current then and not the one at the time of linking.
    const auto run = [this, request = std::move(request)] { openForAccount(request()); };
    if (auto* action = qobject_cast<QAction*>(command))
        connect(action, &QAction::triggered, this, run);
    else if (auto* button = qobject_cast<QAbstractButton*>(command))
        connect(button, &QAbstractButton::clicked, this, run);
}

void Tfrm_firma_girisi::CariHareketRaporlari1Click(bool gunluk)
{
    // The daily list is today's cash rows of every account, not of this card.
    MovementReportsRequest request;
    request.order = QStringLiteral("islemtarihi");
    request.listAtOnce = true;
    if (gunluk) {
        // The first and last day are the same, which limits the list to one day. Without the daily
        // flag neither dates nor movement kind are set.
        request.from = request.to = QDate::currentDate();
        request.islemturu = QStringLiteral("Nakit");
    }
    // openWindow is used directly because these reports are not about the current card, so the
    // list is not reloaded afterwards.
    openWindow(request);
}

void Tfrm_firma_girisi::CariRaporlari1Click()
{
    openWindow(AccountReportsRequest{});
}

void Tfrm_firma_girisi::DosyaYonetimi1Click()
{
    if (!opener()) return;
    if (!rights().has(Right::EKVERIGIR)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)"));
        return;
    }
    const qint64 key = currentKey();
    if (key == 0) return;
    const Dataset& ds = dataset();
    // Attachments are gated by the card's own EKVERIGIR, not by a module row.
    shell::AttachmentTarget target;
    // The key together with "Cari" marks the record the files belong to; notesTarget names the
    // card by the same pair.
    target.evrakkayitno = key;
    target.evrakturu = QStringLiteral("Cari");
    target.carikod = ds.value(col::kCariKod).toString();
    target.cariunvan = ds.value(col::kFirmaAdi).toString();
    shell::Tfrm_dosyayonetimi::openForRecord(m_session, messages(), rights(), target, this, opener());
}

bool Tfrm_firma_girisi::KameradanResimek1Click()
{
    if (!rights().has(Right::EKVERIGIR) || !hasRecord()) return false;
    // The card's own number, as the card's picture is named.
    const qint64 key = dataset().value(col::kFirmaKodu).toLongLong();
    if (key == 0) return false;
    // "CARI" and the key are the two parts from which showPicture builds the file name, so the new
    // picture is found there afterwards.
    if (!openWindow(shell::CameraWindowRequest{QStringLiteral("CARI"), QString::number(key)})) return false;
    if (CheckBox4->isChecked()) showPicture(key);
    return true;
}

bool Tfrm_firma_girisi::StokHareketindenFirmaBul1Click()
{
    if (!stokhareketi_arama) return false;
    // The hook gives an account code and not a key, so the search runs on the code column.
    const std::optional<QString> code = stokhareketi_arama();
    if (!code) return false;
    // Only the cards already loaded are searched; the list stays where it was when none matches.
    Dataset& ds = dataset();
    if (!ds.isOpen() || !ds.locate(col::kCariKod, QVariant(*code))) return false;
    showPosition();
    if (PageControl1->isVisible()) grid->setFocus();
    return true;
}

void Tfrm_firma_girisi::FiyatListesiGir1Click()
{
    if (!rights().has(Right::EKVERIGIR)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVerGir)"));
        return;
    }
    stock::AccountPriceListRequest request;
    // The window can be opened without a card; the request then names no account.
    if (hasRecord()) {
        request.carikod = fieldText(col::kCariKod);
        request.cariunvan = fieldText(col::kFirmaAdi);
    }
    openForAccount(request);
    // The conditions entered there show at once.
    if (PageControl1->currentWidget() == TabSheet9) loadPriceList();
}

void Tfrm_firma_girisi::FiyatListesiniExceleAt1Click()
{
    if (!rights().has(Right::VERIVER)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:VeriVer)"));
        return;
    }
    // The price list is opened when its tab is shown, so before that there is nothing to export
    // and the command ends silently.
    if (!m_priceList->isOpen()) return;
    m_outputs->excelAktar2(*m_priceList, QStringLiteral("Fiyat Listesi"), DBGrid4()->horizontalHeader());
}

void Tfrm_firma_girisi::ExceleAktar1Click()
{
    if (!frame().require(Right::VERIVER, QStringLiteral(".(Yetki:VeriVer)"))) return;
    m_outputs->excelAktar2(dataset(), titleText());
}

void Tfrm_firma_girisi::BitBtn4Click()
{
    // A missing hook counts as a cancelled pick.
    const std::optional<QString> code = pickLedgerCode ? pickLedgerCode() : std::nullopt;
    // A locked card keeps its code, as it keeps its contact.
    if (!code || isRecordLocked()) return;
    setFieldText(QStringLiteral("MUHASEBEKODU"), *code);
}

void Tfrm_firma_girisi::E_MAILDblClick()
{
    const QString address = fieldText(QStringLiteral("E_MAIL")).trimmed();
    if (address.isEmpty() || !openAddress) return;
    openAddress(QStringLiteral("mailto:") + address);
}

bool Tfrm_firma_girisi::CariEkstreYazdir1Click()
{
    // The statement needs no report right, only the movement view of the card.
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty()) return false;
    if (!AccountCardList::mayViewMovements(context(), fieldText(col::kKayitTuru))) return false;
    StatementTexts texts;
    // The letter in DURUM chooses the word for the side of the balance. When it matches no side
    // the texts keep their default.
    const std::optional<BalanceSide> side =
        balanceSideFromLetter(ds.value(QStringLiteral("DURUM")).toString().trimmed());
    if (side) texts.sideWord = balanceSideWord(*side);
    const StatementList rows =
        StatementList::ofAccount(AccountRef{m_session.ctx.aktifsirketkodu, ds.value(col::kCariKod).toString()});
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    try {
        std::unique_ptr<StatementPrint> print = prints.form(StatementForm::Narrow, rows, texts);
        // The print is owned here and released when the block ends, so the preview works on it
        // only during this call.
        m_outputs->preview(*print);
        return true;
    } catch (const ReportError& e) {
        messages().error(e.message());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

bool Tfrm_firma_girisi::Raporlama1Click()
{
    if (!frame().require(Right::RAPOR)) return false;
    m_outputs->raporlama();
    // The statement is built afresh from the context, so the report covers the list of cards even
    // when the window shows a single card found by search.
    const ListStatement list = AccountCardList::cards(context());
    return m_outputs->printChosen(StatementList{list.sql, list.params}, QStringLiteral("firmalar"));
}

// Names the current card for its notes. Without a card there is no target, which callers must test
// before opening the notes window.
std::optional<shell::NotesTarget> Tfrm_firma_girisi::notesTarget()
{
    const qint64 key = currentKey();
    if (key == 0) return std::nullopt;
    const Dataset& ds = dataset();
    return shell::NotesTarget{key, QStringLiteral("Cari"), ds.value(col::kCariKod).toString(),
                              ds.value(col::kFirmaAdi).toString()};
}

}  // namespace nor::accounts
