/*
 * Runs the entry window for cheques and for notes, one class whose boxes, rights and texts are
 * chosen by `m_type`. A stored row reaches the boxes through stored() and showRow(); formPaper()
 * turns the boxes back into a Paper, and saveForm() gives it to PaperRules, which does the
 * writing. Most commands on a saved paper check right and state, then pass a step to onShown(),
 * which runs it, reloads the list and tells the result. Dialogs are called through function
 * members set in the constructor. `m_box`, `m_account`, `m_source` and `m_mobile` carry a choice
 * from one command to later ones.
 */
#include "paperwindow.h"

#include "accountpicker.h"
#include "amountformat.h"
#include "captionfiles.h"
#include "cashbankpickers.h"
#include "cashboxes.h"
#include "companypicker.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "datednotebox.h"
#include "dayrate.h"
#include "decimal.h"
#include "displayformat.h"
#include "dropdownbutton.h"
#include "elidedlabel.h"
#include "emailhandover.h"
#include "entryaids.h"
#include "ledgerpickers.h"
#include "ledgerwindowlist.h"
#include "loginservice.h"
#include "menuparameters.h"
#include "messages.h"
#include "moneybalances.h"
#include "moneycards.h"
#include "moneyrows.h"
#include "moneyvoucher.h"
#include "offthread.h"
#include "paperanalysiswindow.h"
#include "paperlinks.h"
#include "paperlisttools.h"
#include "papermessages.h"
#include "paperprints.h"
#include "paperquickview.h"
#include "paperreports.h"
#include "papersiteposting.h"
#include "paperstore.h"
#include "papervoucher.h"
#include "picklists.h"
#include "portfoliopickers.h"
#include "portfoliowords.h"
#include "programfiles.h"
#include "recordframe.h"
#include "reportchooserwindow.h"
#include "reportselection.h"
#include "settingsfiles.h"
#include "smsgatewayclient.h"
#include "tabletools.h"
#include "tfrm_santiye_kaydi.h"
#include "tfrm_vadehesapla.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace nor::portfolio {
namespace {

// Box names are mostly the column names of the table. KASAADI, ODEMEPLANI and SERIYAP are not
// among the columns PaperStore writes: they steer or describe a save and are not stored with the
// paper.
QString field(const char* name)
{
    return QString::fromLatin1(name);
}

/// The box layout below `layout` that holds `widget`; null when none does.
QBoxLayout* rowHolding(QLayout* layout, QWidget* widget)
{
    // Items that hold a widget or a spacer have no layout, so the recursion ends here for them.
    if (!layout) return nullptr;
    // indexOf() sees direct members only, which is why nested layouts are searched below. If the
    // widget sits in a layout that is no box layout, the cast gives null.
    if (layout->indexOf(widget) >= 0) return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = rowHolding(layout->itemAt(i)->layout(), widget)) return found;
    return nullptr;
}

/// Sets the captions of the controls from a caption file's lines, by position.
void applyCaptionLines(const QStringList& lines, const QList<QWidget*>& controls)
{
    // Line i belongs to control i. A null control matches none of the casts and simply uses up its
    // line, so the controls behind it keep their captions; surplus lines or controls are left
    // alone.
    for (int i = 0; i < lines.size() && i < controls.size(); ++i) {
        if (auto* l = qobject_cast<QLabel*>(controls[i]))
            l->setText(lines[i]);
        else if (auto* b = qobject_cast<QAbstractButton*>(controls[i]))
            b->setText(lines[i]);
        else if (auto* g = qobject_cast<QGroupBox*>(controls[i]))
            g->setTitle(lines[i]);
    }
}

}  // namespace

// An empty result means that the language has no caption file and the window keeps its built-in
// Turkish captions.
QString PaperWindow::captionFileFor(const QString& language)
{
    if (language == QStringLiteral("English")) return QStringLiteral("check.txt");
    if (language == QStringLiteral("Français")) return QStringLiteral("cheque.txt");
    if (language == QStringLiteral("Deutsch")) return QStringLiteral("bankanweisung.txt");
    return {};
}

// Used by loadData() and applyNoteLanguage() directly; definitionFor() enters a caption file for
// cheques alone, so a note window's definition has none.
QString PaperWindow::noteCaptionFileFor(const QString& language)
{
    if (language == QStringLiteral("English")) return QStringLiteral("bond.txt");
    if (language == QStringLiteral("Français")) return QStringLiteral("effet.txt");
    if (language == QStringLiteral("Deutsch")) return QStringLiteral("beleg.txt");
    return {};
}

// Each title ends with the label of the company, because showTitle() appends the company code to
// it. An unlisted language gets the Turkish title.
QString PaperWindow::titleFor(PaperType type, const QString& language)
{
    if (type == PaperType::Cheque) {
        if (language == QStringLiteral("English"))
            return QStringLiteral("Check Document             N O R E L S A             COMPANY : ");
        if (language == QStringLiteral("Français"))
            return QStringLiteral("Cheque            N O R E L S A             COMPANY : ");
        if (language == QStringLiteral("Deutsch"))
            return QStringLiteral("Bankanweisung            N O R E L S A             COMPANY : ");
        return QStringLiteral("Çek              N O R E L S A             ŞİRKET : ");
    }
    if (language == QStringLiteral("English"))
        return QStringLiteral("Bond           N O R E L S A             COMPANY : ");
    if (language == QStringLiteral("Français"))
        return QStringLiteral("Effet           N O R E L S A             COMPANY : ");
    if (language == QStringLiteral("Deutsch"))
        return QStringLiteral("Beleg           N O R E L S A             COMPANY : ");
    return QStringLiteral("Senet              N O R E L S A            ŞİRKET : ");
}

// Builds the whole title afresh from the language, the company and the account named last, so it
// can be called after any of these changes without adding a part twice.
void PaperWindow::showTitle()
{
    QString title = titleFor(m_type, m_titleLanguage) + session().ctx.aktifsirketkodu;
    if (!m_captionAccount.isEmpty())
        title += QStringLiteral("         ") + QStringLiteral("Carı Ünvan :") + m_captionAccount;
    setWindowTitle(title);
}

// Needs no window, since the definition goes into the constructor. Parameters, their long
// positions and the window key all come from PaperParameters for the same type, so that the
// parameter numbers read later by paperParameters() fit.
shell::ModuleWindowDefinition PaperWindow::definitionFor(PaperType type, const QString& language)
{
    const bool cheque = type == PaperType::Cheque;
    shell::ModuleWindowDefinition d;
    d.moduleKey = PaperParameters::windowKey(type);
    d.windowKey = PaperParameters::windowKey(type);
    d.caption = cheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
    d.parameters = PaperParameters::definitions(type);
    d.longParameterPositions = PaperParameters::longPositions(type);
    d.gridLayoutFile = cheque ? QStringLiteral("CEKTABLOAYAR.ini") : QStringLiteral("SENETTABLOAYAR.ini");
    d.gridLayoutNeedsFullRights = true;
    d.texts.locked = cheque ? QStringLiteral("ÇEK KİLİTLİ") : QStringLiteral("KAYIT KİLİTLİ");
    d.texts.open = cheque ? QStringLiteral("ÇEK DÜZENLE") : QStringLiteral("KAYIT DÜZENLE");
    d.texts.saveWhileLocked = cheque ? message::kChequeSaveLocked : message::kNoteSaveLocked;
    d.texts.rowLocked = cheque ? message::kChequeLocked : message::kNoteLocked;
    d.texts.saved = cheque ? message::kChequeSaved : message::kNoteSaved;
    if (cheque) d.captionFile = captionFileFor(language);
    d.shared = {shell::shared::quickMenu(kQuickMenuBar).named(QStringLiteral("cmb_hizlimenu"))};
    return d;
}

// The order of the steps matters. The dialog functions are set first, so commands can rely on
// them. buildForm() makes the print button that buildMessageCommands() looks up, and buildPages()
// moves the finished panel and list into the tab page. The note's dated box goes into the layout
// after that.
PaperWindow::PaperWindow(shell::Session& session, Messages& messages, shell::ModuleWindowDefinition definition,
                         PaperType type, QWidget* parent)
    : MoneyWindow(session, messages, std::move(definition), cashbank::MoneyParameters::Window::Cash, parent),
      m_type(type)
{
    // A cancelled dialog gives nullopt, which keeps it apart from a typed 0. The dialog itself
    // accepts 0 to 1000.
    askNumber = [this](const QString& label, int value) -> std::optional<int> {
        bool ok = false;
        const int n = QInputDialog::getInt(this, QStringLiteral("Sayı Giriniz"), label, value, 0, 1000, 1, &ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    };
    // The third member is the account's ledger code, taken from the card's row; pickBankParty
    // leaves it empty.
    pickAccountParty = [this]() -> std::optional<ExitParty> {
        accounts::AccountPickRequest request;
        request.caption = QStringLiteral("ÇIKIŞ İŞLEMİ YAPILACAK CARI ARAMA");
        const auto card = accounts::pickAccount(this->session(), this->messages(), this, request);
        if (!card) return std::nullopt;
        return ExitParty{card->carikod, card->firmaAdi, card->row.text(QStringLiteral("MUHASEBEKODU"))};
    };
    pickBankParty = [this]() -> std::optional<ExitParty> {
        const auto bank = cashbank::pickBankAccount(this->session(), this->messages(), this,
                                                    QStringLiteral("ÇIKIŞ İŞLEMİ YAPILACAK BANKA ARAMA"));
        if (!bank) return std::nullopt;
        return ExitParty{bank->code, bank->name, {}};
    };
    pickDrawnBank = [this] { return cashbank::pickBankAccount(this->session(), this->messages(), this); };
    chooseBox = [this] { return cashbank::pickBoxChoice(this->session(), this->messages(), this); };
    pickEntryAccount = [this]() -> std::optional<accounts::AccountPick> {
        // Only the account whose papers alone are listed is taken at once; otherwise the
        // picker lists every card, so a wrong pick can be picked again.
        accounts::AccountPickRequest request;
        // Read when the picker opens and not when it is set up, because showAccount() may name the
        // account after the window was built.
        request.carikod = m_account;
        return accounts::pickAccount(this->session(), this->messages(), this, request);
    };
    // The chooser writes its choice into `chosen` while exec() runs, so both may live on the
    // stack. reportChooserClick() takes an empty result as no choice.
    chooseReport = [this](const QString& location) {
        ReportSelection chosen;
        Tfrm_freeMainForm chooser(this->session().ctx.programyolu, chosen, this->messages(), this);
        chooser.edt_konum->setText(location);
        chooser.exec();
        return chosen.secilenrapor();
    };
    buildForm();
    buildCommands();
    buildMessageCommands();
    takeCommand(Arama1, [this] { searchClick(); });
    if (type == PaperType::Note) Arama1->setText(QStringLiteral("Senet Bul"));
    setEmptyGridText(PaperListTools::emptyText(type));
    listTools = new PaperListTools(*this);
    buildPages();
    links = new PaperLinks(*this);
    for (QPushButton* b : {links->btn_carihareket, links->SpeedButton1, links->SpeedButton2, links->btn_cari})
        toolRow()->addWidget(b);
    addQuickMenuPlace();
    takeCommand(Notlar1, [this] { links->notesClick(); });
    const bool cheque = type == PaperType::Cheque;
    // The list heads the paper's due date as the entry panel does, and a note's
    // part payment apart from its amount: both would read "Tarihi" and "Tutar".
    // A cheque's second amount is never filled: its column is kept out of sight.
    if (auto* model = grid ? qobject_cast<DatasetModel*>(grid->model()) : nullptr) {
        model->setCaption(QStringLiteral("TARIHI"), QStringLiteral("Vade Tarihi"));
        if (!cheque) model->setCaption(QStringLiteral("TUTAR"), QStringLiteral("KISMI ÖDENEN"));
        if (cheque)
            connect(model, &QAbstractItemModel::modelReset, grid, [this] {
                // The position is looked up at every reset, since another statement may have been
                // loaded; -1 means that the list has no such column.
                const int column = dataset().fieldIndex(QStringLiteral("TUTAR"));
                if (column >= 0) grid->setColumnHidden(column, true);
            });
    }
    using Aids = cashbank::EntryAids;
    const QList<Aids::PickFile> files =
        cheque ? QList<Aids::PickFile>{{QStringLiteral("Bankalar"), QStringLiteral("BANKALAR.txt")},
                                       {QStringLiteral("Şubeler"), QStringLiteral("SUBELER.txt")},
                                       {QStringLiteral("Acıklama"), QStringLiteral("CEK1.txt")},
                                       {QStringLiteral("Özel Kod"), QStringLiteral("CEK2.txt")},
                                       {QStringLiteral("Eski Cek Durumu"), QStringLiteral("CEK3.txt")}}
               : QList<Aids::PickFile>{{QStringLiteral("Acıklama"), QStringLiteral("SENET1.txt")},
                                       {QStringLiteral("Özel Kod"), QStringLiteral("SENET2.txt")},
                                       {QStringLiteral("Eski Senet Durumu"), QStringLiteral("SENET3.txt")}};
    QList<Aids::PickerBox> boxes;
    const QStringList pickerFields =
        cheque
            ? QStringList{QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD1"),  QStringLiteral("SATISTEMSILCISI"),
                          QStringLiteral("SUBE"),     QStringLiteral("BORCLUSU"),  QStringLiteral("BANKA"),
                          QStringLiteral("CEKTURU"),  QStringLiteral("CIKISTURU"), QStringLiteral("CIKISACIKLAMA")}
            : QStringList{QStringLiteral("ACIKLAMA"),  QStringLiteral("OZELKOD1"),  QStringLiteral("SATISTEMSILCISI"),
                          QStringLiteral("SENETTURU"), QStringLiteral("CIKISTURU"), QStringLiteral("CIKISACIKLAMA")};
    for (const QString& f : pickerFields) boxes.append({f, false});
    aids = new Aids(*this, PaperStore::table(type), files, boxes, Diger1,
                    cheque ? QStringLiteral("Çoktan Seçmeli Düzenle") : QStringLiteral("Çoktan Secmeli Düzenle"),
                    cheque ? std::optional<shell::Right>(shell::Right::EKISLEMYAP) : std::nullopt);
    if (type == PaperType::Note) {
        // Starts hidden; the handler below shows it when the record is unlocked as a new one and
        // hides it otherwise.
        m_datedBox = new DatedNoteBox(this);
        m_datedBox->hide();
        // Under the note's boxes: shown as a note is entered, it takes room
        // from the list rather than pushing the boxes being typed into down.
        static_cast<QBoxLayout*>(layout())->insertWidget(bodyPosition(), m_datedBox);
        connect(m_datedBox, &DatedNoteBox::hesaplaClicked, this, [this] { datedNoteCalculate(); });
        connect(m_datedBox, &DatedNoteBox::isleClicked, this, [this] { datedNoteWrite(); });
        // The box belongs to a note being entered only.
        connect(&frame(), &shell::RecordFrame::lockChanged, m_datedBox,
                [this](bool locked) { m_datedBox->setVisible(!locked && isNewRecord()); });
    }
}

PaperWindow::~PaperWindow() = default;

// Does nothing while the record is locked, and a cancelled picker leaves the code as it was.
void PaperWindow::pickLedgerCodeClick()
{
    if (isRecordLocked()) return;
    if (const std::optional<ledger::ChartAccount> account = ledger::pickLedgerAccount(session(), messages(), this))
        setText(field("MUHASEBEKODU"), account->muhasebekodu);
}

// Parameters are numbered from 1, so the loop runs from 1 up to and including the count, and the
// list handed over starts with parameter 1. The values are read at each call, so a changed setting
// acts at the next use.
PaperParameters PaperWindow::paperParameters() const
{
    QStringList values;
    for (int i = 1; i <= definition().parameters.size(); ++i) values << parameter(i);
    return PaperParameters(m_type, values);
}

// Both columns hold Paper::tur, so code that shows or reads the kind can go through this name
// without asking for the type again.
QString PaperWindow::kindField() const
{
    return m_type == PaperType::Cheque ? field("CEKTURU") : field("SENETTURU");
}

// Makes three pages: entry, exit and history. The field names given here are the ones
// clearForNew(), showRow() and formPaper() address, so a renamed box has to be changed there too.
// Those methods also name boxes that only the other kind has, such as TEL in a cheque window.
void PaperWindow::buildForm()
{
    const bool cheque = m_type == PaperType::Cheque;
    const QString noun = cheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
    // The paper as it came in.
    addPage(noun + QStringLiteral(" Girişi"), QStringLiteral("tab_giris"));
    addEdit(field("GIRISCARIKODU"), QStringLiteral("Cari Kod"), [this] { pickAccountClick(); });
    addEdit(field("GIRISCARIUNVAN"), QStringLiteral("Carı Ünvan"));
    addCombo(kindField(), noun + QStringLiteral(" Türü"), {words::kMusteri, words::kFirma});
    addEdit(field("BORCLUSU"), QStringLiteral("Borclusu"));
    if (cheque) {
        addCombo(field("KENDICIRO"), QStringLiteral("Kendi / Ciro"), {words::kKendi, words::kCiroOwner});
        addEdit(field("BANKA"), QStringLiteral("Banka"), [this] { pickBankClick(); });
        addEdit(field("SUBE"), QStringLiteral("Şube"));
        addEdit(field("HESAPNO"), QStringLiteral("Hesap No"));
        addEdit(field("CEKNO"), QStringLiteral("Çek No"));
    } else {
        addEdit(field("SENETSAYISI"), QStringLiteral("Senet Adeti"));
        addNumber(field("TUTAR"), QStringLiteral("Kısmı Ödeme"));
        addDate(field("KISMIODEMETARIHI"), QStringLiteral("Kısmı Ö.Tarihi"));
        addEdit(field("TEL"), QStringLiteral("Tel"));
        addEdit(field("ADRES"), QStringLiteral("Adres"));
    }
    addDate(field("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"));
    addDate(field("TARIHI"), QStringLiteral("Vade Tarihi"));
    addNumber(field("VADELITUTAR"), noun + QStringLiteral(" Tutarı"), QStringLiteral("Tutar Sayı Olmalı"));
    addCombo(field("PARABIRIMI"), QStringLiteral("Para Birimi"),
             {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    addEdit(field("ACIKLAMA"), QStringLiteral("Acıklama"));
    addEdit(field("OZELKOD1"), QStringLiteral("Özel Kod"));
    addConversion(field("GIRISPARABIRIMI"), QStringLiteral("Cevrilecek Para Birimi"), field("GIRISDOVIZKURU"),
                  field("GIRISDOVIZTUTARI"));
    if (cheque) {
        addEdit(field("SATISTEMSILCISI"), QStringLiteral("Satış Temsilcisi"));
    } else {
        addEdit(field("SATISTEMSILCISI"), QStringLiteral("Satış Temsilcisi"),
                [this] { pickPersonInto(field("SATISTEMSILCISI")); });
        // The button that belongs to the box is found by its object name, "btn_" and the field
        // name in lower case.
        findChild<QPushButton*>(QStringLiteral("btn_satistemsilcisi"))->setToolTip(QStringLiteral("İlgili Kişi Arama"));
    }
    addEdit(field("MUHASEBEKODU"), QStringLiteral("Muhasebe Kodu"), [this] { pickLedgerCodeClick(); });
    if (!cheque) addEdit(field("CEPTEL"), QStringLiteral("Cep No"));
    addCombo(field("KILIT"), QStringLiteral("Kayıt Kilidi "), {words::kNo, words::kYes});
    if (!cheque) addEdit(field("KAYITNO"), QStringLiteral("S.Kayıt No"));
    addTick(field("ODEMEPLANI"), QStringLiteral("Ödeme Planına İşle"));
    if (!cheque) addTick(field("SERIYAP"), QStringLiteral("Seri Yap"));

    // Where the paper went.
    addPage(noun + QStringLiteral(" Çıkışı"), QStringLiteral("tab_cikis"));
    addCombo(field("ODEMEDURUMU"), noun + QStringLiteral(" Durumu"), words::states());
    // `activated` fires when the user chooses an entry, not when the program sets one, so
    // showRow() and the reset inside stateChosen() do not set off the check.
    if (cheque)
        if (auto* state = qobject_cast<QComboBox*>(box(field("ODEMEDURUMU"))))
            connect(state, &QComboBox::activated, this, [this] { stateChosen(); });
    addCombo(field("CIKISTURU"), QStringLiteral("Çikiş Türü"),
             cheque ? QStringList{QString(), words::kCiro, words::kBanka, words::kKredi}
                    : QStringList{QString(), words::kBanka, words::kCiro, words::kTeminat});
    addDate(field("CIKISTARIHI"), QStringLiteral("Çikiş Tarihi"));
    addEdit(field("CIKISCARIKODU"), QStringLiteral("Çikiş Carı / Banka Kodu"), [this] { pickExitPartyClick(); });
    addEdit(field("CIKISCARIUNVAN"), QStringLiteral("Çikis Cari / Banka Unvan"));
    addEdit(field("CIKISACIKLAMA"), QStringLiteral("Çıkış Acıklama"));
    addEdit(field("KASAADI"), QStringLiteral("Kasa"), [this] { pickBoxClick(); });
    if (!cheque) {
        addEdit(field("TAHSILDAR"), QStringLiteral("Tahsildar"), [this] { pickPersonInto(field("TAHSILDAR")); });
        findChild<QPushButton*>(QStringLiteral("btn_tahsildar"))->setToolTip(QStringLiteral("Tahsildar Arama"));
    }
    addConversion(field("CIKISPARABIRIMI"),
                  cheque ? QStringLiteral("Cevrilecek Para Birimi") : QStringLiteral("Cevrilecek P. Birimi"),
                  field("CIKISDOVIZKURU"), field("CIKISDOVIZTUTARI"));
    // This button changes the boxes of an open record and stores nothing. The menu command of the
    // same caption runs clearExitClick(), which works on the stored paper.
    addPanelButton(QStringLiteral("Çıkış / Tahsil İşlemini Temizle"), QStringLiteral("btn_cikistemizle"),
                   [this] { clearExitOnForm(); });

    // The paper's history: who passed it on and how it stood before, who entered it; its money values.
    addPage(QStringLiteral("Ek Bilgiler"), QStringLiteral("tab_ekbilgiler"));
    if (cheque) {
        addEdit(field("BIRONCEKICIRO"), QStringLiteral("Önceki Ciro Sahıbı"));
        addEdit(field("CEPTEL"), QStringLiteral("Cep No"));
        // Editable, so an earlier state outside the offered ones can be typed or shown.
        addCombo(field("BIRONCEKICEKDURUMU"), QStringLiteral("Eski Çek Durumu"),
                 QStringList{QString()} + words::previousStates())
            ->setEditable(true);
    } else {
        addEdit(field("SENETNO"), QStringLiteral("Senet No"));
        addCombo(field("BIRONCEKISENETDURUMU"), QStringLiteral("Eski Senet Durumu"),
                 QStringList{QString()} + words::previousStates())
            ->setEditable(true);
        addNumber(field("ESKISENETTUTARI"), QStringLiteral("Eski Senet Tutarı"));
    }
    addEdit(field("KULLANICI"), QStringLiteral("Kaydı Yapan"));
    // Display only: formPaper() does not read the two rate boxes but takes the rates from the
    // login or from the stored row.
    addNumber(field("USDKURU"), QStringLiteral("Usd $"))->setReadOnly(true);
    addNumber(field("EUROKURU"), QStringLiteral("Euro €"))->setReadOnly(true);
    addMoneyValues();
    // The list names boxes of both kinds; one that this window does not have, or that is no line
    // edit, fails the cast and is passed over.
    for (const char* readOnly :
         {"GIRISCARIUNVAN", "CIKISCARIUNVAN", "KASAADI", "KULLANICI", "ESKISENETTUTARI", "KAYITNO"})
        if (auto* e = qobject_cast<QLineEdit*>(box(field(readOnly)))) e->setReadOnly(true);
    connect(entryTabs(), &QTabWidget::currentChanged, this, [this](int index) { entryTabChosen(index); });
    // Runs after the boxes are made. The limits come from the same column list that PaperStore
    // writes with, so box and column widths cannot drift apart.
    limitToColumns(PaperStore::columnWidths(m_type));
    addCommandButtons(cheque ? QStringLiteral("Makbuz Yazdır  Ctrl+P") : QStringLiteral("Senet Yazdır  Ctrl+P"),
                      QStringLiteral("btn_yazdir"));
}

// Fills the menus. Nothing is enabled or disabled here: the methods behind the actions decide for
// themselves whether they may run, and most answer false when they did not. The helper lambdas
// differ in their menu: add() uses Islemler1, print() and bordroItem() use Diger1.
void PaperWindow::buildCommands()
{
    const bool cheque = m_type == PaperType::Cheque;
    auto add = [this](const QString& caption, const char* name, std::function<void()> slot,
                      const QKeySequence& key = {}) {
        QAction* a = Islemler1->addAction(caption, this, std::move(slot));
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
    };
    add(
        cheque ? QStringLiteral("Tahsil Et / Ödesini Yap") : QStringLiteral("Tahsil Et / Ödeme Yap"), "ahsilEt1",
        [this] { collectClick(); }, QKeySequence(Qt::CTRL | Qt::Key_T));
    add(cheque ? QStringLiteral("Çeki Bankadan Tahsil Et / Öde") : QStringLiteral("Bankadan Tahsil Et / Ödeme Yap"),
        "BankadanTahsilEt1", [this] { bankCollectClick(); });
    add(cheque ? QStringLiteral("Çeke Ciro İşlemi Yap") : QStringLiteral("Senede Ciro İşlemi Yap"), "CiroIslemiYap1",
        [this] { endorseClick(); });
    add(cheque ? QStringLiteral("Çeki Bankaya Takasa Ver") : QStringLiteral("Senedi Bankaya Verme İşlemi Yap"),
        "BankayaVer1", [this] { giveToBankClick(); });
    add(cheque ? QStringLiteral("Çıkış / Tahsil İşlemini Temizle") : QStringLiteral("Çıkış İşlemini Temizle"),
        "kleminiTemizle1", [this] { clearExitClick(); });
    add(cheque ? QStringLiteral("Tablodaki Çekleri  Tahsil  Et") : QStringLiteral("Ekrandakı Tüm  Senetleri Tahsil Et"),
        "TumunuTahsilEt1", [this] { collectAllClick(); });
    add(
        cheque ? QStringLiteral("Seri Çek Oluştur") : QStringLiteral("Seri Senet Oluştur"), "SeriOlustur1",
        [this] { seriesClick(); }, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    add(QStringLiteral("Kopyasını Oluştur"), "KopyasiniOlustur1", [this] { copyClick(); });
    // Cheque and note window pass different numbers and ask for different rights, so the two
    // arguments have to be changed for each kind on its own.
    addTransferCommand(cheque ? 4 : 5, cheque ? shell::Right::EKISLEMYAP : shell::Right::OZELYETKI2);
    if (cheque)
        add(QStringLiteral("Çeki Farklı Şirkete Kopyala"), "FarkliSirketeKopyala1", [this] { copyToCompanyClick(); });
    // The other money windows, through the quick menu.
    const QList<std::tuple<QString, QString, Qt::Key>> quick{
        {QStringLiteral("Kasa"), QStringLiteral("kasa"), Qt::Key_F7},
        {cheque ? QStringLiteral("Senet") : QStringLiteral("Çek"),
         cheque ? QStringLiteral("senet") : QStringLiteral("cek"), cheque ? Qt::Key_F9 : Qt::Key_F8},
        {QStringLiteral("Banka"), QStringLiteral("banka"), Qt::Key_F10}};
    for (const auto& [caption, key, shortcut] : quick) {
        // `key = key` copies the text into the slot. The action lives on after this loop and its
        // list are gone, and a structured binding cannot be captured by its plain name before
        // C++20.
        QAction* a = Diger1->addAction(caption, this, [this, key = key] { openQuickMenu(key); });
        a->setShortcut(QKeySequence(shortcut));
    }
    // Prints of the paper shown.
    auto print = [this](const QString& caption, const char* name, const QString& layout, const QKeySequence& key) {
        // The layout is copied into the action, so each entry prints its own form through
        // printOn() whatever layout is used elsewhere.
        QAction* a = Diger1->addAction(caption, this, [this, layout] { printOn(layout); });
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
    };
    const QKeySequence ctrlP(Qt::CTRL | Qt::Key_P);
    if (cheque) {
        print(QStringLiteral("Çek Dekontu Bas"), "CekDekontuBas1", PaperPrints::kChequeAdvice, ctrlP);
    } else {
        print(QStringLiteral("Senet Bas"), "SenetBas1", PaperPrints::kNote, ctrlP);
        print(QStringLiteral("Dekont Yazdır"), "DekontYazdir1", PaperPrints::kNoteAdvice, {});
        Diger1->addAction(QStringLiteral("Taksitli Satış Evrağı"), this, [this] { instalmentSaleClick(); })
            ->setObjectName(QStringLiteral("TaksitliSatisEvragi1"));
    }
    // A note window gets a menu of its own for reports, a cheque window has the entry among the
    // others.
    QMenu* reports = cheque ? Diger1 : menuBar->addMenu(QStringLiteral("Rapor"));
    reports->addAction(QStringLiteral("Raporlama"), this, [this] { reportChooserClick(); })
        ->setObjectName(QStringLiteral("Raporlama1"));
    Diger1->addAction(QStringLiteral("Analiz"), this, [this] { analysisClick(); })
        ->setObjectName(QStringLiteral("Analiz1"));
    // The bordro and the average due date of the listed papers.
    auto bordroItem = [this](const QString& caption, const char* name, std::function<void()> slot,
                             const QKeySequence& key) {
        QAction* a = Diger1->addAction(caption, this, std::move(slot));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
    };
    bordroItem(
        QStringLiteral("Vade Ekranı"), "VadeEkrani1", [this] { bordroClick(); }, QKeySequence(Qt::Key_F11));
    bordroItem(
        QStringLiteral("Ekrana Aktar"), "EkranaAktar1", [this] { addToBordroClick(); }, QKeySequence(Qt::Key_F12));
    bordroItem(
        QStringLiteral("Vade Hesapla"), "VadeHesapla1", [this] { dueAverageClick(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    QMenu* lists = menuBar->addMenu(QStringLiteral("Listeler"));
    // The list's identifier is copied into the slot, because `c` ends with the loop.
    for (const PaperLists::Command& c : PaperLists::commands(m_type))
        lists->addAction(c.caption, this, [this, list = c.list] { listClick(list); })->setObjectName(c.name);
    lists->addAction(QStringLiteral("Secilenleri Getir"), this, [this] { selectedClick(); })
        ->setObjectName(QStringLiteral("SecilenleriGetir1"));
    lists
        ->addAction(cheque ? QStringLiteral("Çeklere Hızlı Bakış") : QStringLiteral("Senetlere Hızlı Bakış"), this,
                    [this] { quickViewClick(); })
        ->setObjectName(QStringLiteral("HizliBakis1"));
    QAction* english = menuBar->addMenu(QStringLiteral("Diller"))->addAction(QStringLiteral("İngilizce"), this, [this] {
        languageClick();
    });
    english->setObjectName(QStringLiteral("Ingilizce1"));
    // The note captions of every language lie in the English folder.
    shell::ProgramFiles::declare(
        *english, (cheque ? shell::CaptionFiles::inEveryLanguage(&PaperWindow::captionFileFor)
                          : QStringList{QStringLiteral("Diller/EN/bond.txt"), QStringLiteral("Diller/EN/effet.txt"),
                                        QStringLiteral("Diller/EN/beleg.txt")}) +
                      shell::CaptionFiles::menuFiles());
    if (!cheque)
        add(
            QStringLiteral("Seri Senet Çık"), "SeriSenetCik1", [this] { seriesExitClick(); }, QKeySequence(Qt::Key_F6));
    if (!cheque) {
        add(QStringLiteral("Kalan Senet Tutarını Tahsil Et"), "KalanSenetTutarnTahsilEt1",
            [this] { collectRestClick(); });
        add(QStringLiteral("Senetleri Yeniden Organize Et"), "SenetleriYenidenOrganizeEt1",
            [this] { reorganiseClick(); });
    }
}

// Made anew for every use, so the user, company and rights in force at that moment apply. Code
// that needs several steps on the same rules keeps the object, as saveForm() does.
PaperRules PaperWindow::rules()
{
    Database& db = session().db;
    return PaperRules(db, db.defaultTransaction(), context(), m_type, rights());
}

// Reads the row from the database and not from the list, so refusal checks judge the paper as it
// stands now. The result is empty when the row is gone or belongs to another company.
std::optional<Paper> PaperWindow::stored(qint64 key)
{
    Database& db = session().db;
    return PaperStore(db, db.defaultTransaction(), m_type).read(session().ctx.aktifsirketkodu, key);
}

// Turns the window's state into the list's filters. An empty user means everybody's papers and an
// invalid date means every day, as PaperStore::list() takes them. session() is not const, hence
// the cast, which reads one name and changes nothing.
columns::ListStatement PaperWindow::listStatement() const
{
    const QString own = ownRecordsOnly() ? const_cast<PaperWindow*>(this)->session().ctx.kullanici : QString();
    // The limit to today gives way as soon as the window shows one account, so that the account's
    // older papers appear as well.
    const QDate today = m_account.isEmpty() && paperParameters().todayOnly() ? QDate::currentDate() : QDate();
    return PaperStore::list(m_type, context().company, own, today, m_account, m_source);
}

// Keeps the limit to the user's own papers but not the day, account or source, so a single paper
// can be fetched that the present list leaves out.
std::optional<columns::ListStatement> PaperWindow::rowStatement(qint64 key) const
{
    const QString own = ownRecordsOnly() ? const_cast<PaperWindow*>(this)->session().ctx.kullanici : QString();
    return PaperStore::single(m_type, context().company, own, key);
}

// Empties the boxes first and fills in the defaults afterwards. The list names fields of both
// kinds, so one loop serves both windows; the kind-specific defaults follow in the note branch.
void PaperWindow::clearForNew()
{
    const PaperParameters p = paperParameters();
    for (const QString& f : {QStringLiteral("GIRISCARIKODU"),
                             QStringLiteral("GIRISCARIUNVAN"),
                             QStringLiteral("BORCLUSU"),
                             QStringLiteral("BANKA"),
                             QStringLiteral("SUBE"),
                             QStringLiteral("HESAPNO"),
                             QStringLiteral("CEKNO"),
                             QStringLiteral("SENETNO"),
                             QStringLiteral("TEL"),
                             QStringLiteral("CEPTEL"),
                             QStringLiteral("ADRES"),
                             QStringLiteral("KISMIODEMETARIHI"),
                             QStringLiteral("TARIHI"),
                             QStringLiteral("ACIKLAMA"),
                             QStringLiteral("OZELKOD1"),
                             QStringLiteral("MUHASEBEKODU"),
                             QStringLiteral("CIKISTARIHI"),
                             QStringLiteral("CIKISCARIKODU"),
                             QStringLiteral("CIKISCARIUNVAN"),
                             QStringLiteral("CIKISACIKLAMA"),
                             QStringLiteral("CIKISTURU"),
                             QStringLiteral("SATISTEMSILCISI"),
                             QStringLiteral("BIRONCEKICIRO"),
                             QStringLiteral("BIRONCEKICEKDURUMU"),
                             QStringLiteral("BIRONCEKISENETDURUMU")})
        setText(f, {});
    setText(field("KULLANICI"), session().ctx.kullanici);
    setText(field("KAYITNO"), {});
    setText(kindField(), p.kind());
    setText(field("PARABIRIMI"), p.currency());
    setText(field("KILIT"), words::kNo);
    // A new paper starts in the portfolio. entryTabChosen() keeps the user off the exit page until
    // the paper has been saved.
    setText(field("ODEMEDURUMU"), words::kPortfoy);
    setText(field("KENDICIRO"), words::kKendi);
    setNumber(field("VADELITUTAR"), 0.0);
    setDate(field("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    setText(field("ODEMEPLANI"), words::kNo);
    if (m_type == PaperType::Note) {
        setNumber(field("TUTAR"), 0.0);
        setText(field("BORCLUSU"), words::kAyni);
        // Shows the note as the first of a set: a set size of 12 and the separator "/" give
        // "12/1". saveForm() reads the digits in front of the separator back as the size when a
        // series is asked for.
        setText(field("SENETSAYISI"), p.setSize() + p.separator() + QStringLiteral("1"));
        setText(field("ACIKLAMA"), p.noteDescription());
        setText(field("TAHSILDAR"), p.collector());
        setText(field("SERIYAP"), words::kNo);
    }
    // The day's rates the save gives the paper; its money values follow from them at the save.
    // The login's stand-in 1 of a day without rates is no rate.
    const auto rate = [](double r) { return shell::DayRate::isGiven(r) ? std::optional<double>(r) : std::nullopt; };
    setNumber(field("USDKURU"), rate(session().ctx.dolarkuru));
    setNumber(field("EUROKURU"), rate(session().ctx.eurokuru));
    for (const char* value : {"TLTUTARI", "DOLARTUTARI", "EUROTUTARI"}) setNumber(field(value), std::nullopt);
    // Back to the entry page, where the boxes to be typed into are. The test covers a window whose
    // pages do not exist yet.
    if (entryTabs()) entryTabs()->setCurrentIndex(0);
    showStatusText(lbl_bakiye, QString());
    showBox(0);
}

// The box name is for display; a save takes the box from `m_box`. A key of 0 asks for the box of a
// paper that is not stored yet. If the look-up fails or finds nothing, the name is left empty.
void PaperWindow::showBox(qint64 key, const QString& currency)
{
    // The box chosen stays for the next papers; before a choice, the paper's own box or the default one.
    if (!m_box.kasaadi.isEmpty()) {
        setText(field("KASAADI"), m_box.kasaadi);
        return;
    }
    std::optional<cashbank::BoxChoice> box;
    guarded([&] {
        Database& db = session().db;
        box = cashbank::CashBoxes(db, db.defaultTransaction(), context().company)
                  .shown(PaperPosting::kindCode(m_type), key, currency);
    });
    setText(field("KASAADI"), box ? box->kasaadi : QString());
}

// Fills the boxes from a fresh read of the row; if the row is gone, the boxes stay as they are.
// copyClick() also uses it to fill a new record, so it must not change which record is being
// edited.
void PaperWindow::showRow(qint64 key)
{
    const std::optional<Paper> found = stored(key);
    if (!found) return;
    const Paper& p = *found;
    showBox(key, p.parabirimi);
    setText(field("GIRISCARIKODU"), p.giriscarikodu);
    setText(field("GIRISCARIUNVAN"), p.giriscariunvan);
    setText(kindField(), p.tur);
    setText(field("BORCLUSU"), p.borclusu);
    setText(field("KENDICIRO"), p.kendiciro);
    setText(field("BANKA"), p.banka);
    setText(field("SUBE"), p.sube);
    setText(field("HESAPNO"), p.hesapno);
    setText(field("CEKNO"), p.cekno);
    setText(field("SENETNO"), p.senetno);
    setText(field("SENETSAYISI"), p.senetsayisi);
    setNumber(field("TUTAR"), p.tutar);
    setDate(field("KISMIODEMETARIHI"), p.kismiodemetarihi);
    setText(field("TEL"), p.tel);
    setText(field("ADRES"), p.adres);
    setText(field("CEPTEL"), p.ceptel);
    setDate(field("ISLEMTARIHI"), p.islemtarihi);
    setDate(field("TARIHI"), p.tarihi);
    setNumber(field("VADELITUTAR"), p.vadelitutar);
    setText(field("PARABIRIMI"), p.parabirimi);
    setText(field("ACIKLAMA"), p.aciklama);
    setText(field("OZELKOD1"), p.ozelkod1);
    setText(field("GIRISPARABIRIMI"), p.girisparabirimi);
    setNumber(field("GIRISDOVIZKURU"), p.girisdovizkuru);
    setNumber(field("GIRISDOVIZTUTARI"), p.girisdoviztutari);
    setText(field("CIKISPARABIRIMI"), p.cikisparabirimi);
    setNumber(field("CIKISDOVIZKURU"), p.cikisdovizkuru);
    setNumber(field("CIKISDOVIZTUTARI"), p.cikisdoviztutari);
    setText(field("SATISTEMSILCISI"), p.satistemsilcisi);
    setText(field("MUHASEBEKODU"), p.muhasebekodu);
    // A paper without a lock value is shown as not locked, in line with lockAll(), which counts
    // such papers among the unlocked.
    setText(field("KILIT"), p.kilit.isEmpty() ? words::kNo : p.kilit);
    setText(field("ODEMEDURUMU"), p.odemedurumu);
    setText(field("CIKISTURU"), p.cikisturu);
    setDate(field("CIKISTARIHI"), p.cikistarihi);
    setText(field("CIKISCARIKODU"), p.cikiscarikodu);
    setText(field("CIKISCARIUNVAN"), p.cikiscariunvan);
    setText(field("CIKISACIKLAMA"), p.cikisaciklama);
    setText(field("TAHSILDAR"), p.tahsildar);
    // One Paper field, two box names: each kind has its own column for the earlier state.
    setText(field(p.isCheque() ? "BIRONCEKICEKDURUMU" : "BIRONCEKISENETDURUMU"), p.oncekiDurum);
    setText(field("BIRONCEKICIRO"), p.bironcekiciro);
    setNumber(field("ESKISENETTUTARI"), p.eskisenettutari);
    setText(field("KULLANICI"), p.kullanici);
    setText(field("KAYITNO"), QString::number(p.kayitno));
    // The payment plan and the series are orders for a single save, so they go back to "no"
    // whenever a row is shown and cannot carry over to the next save.
    setText(field("ODEMEPLANI"), words::kNo);
    setText(field("SERIYAP"), words::kNo);
    setNumber(field("USDKURU"), p.usdkuru);
    setNumber(field("EUROKURU"), p.eurokuru);
    setNumber(field("TLTUTARI"), p.tltutari);
    setNumber(field("DOLARTUTARI"), p.dolartutari);
    setNumber(field("EUROTUTARI"), p.eurotutari);
}

// Starts from the stored row, so values that have no box, such as the link to the source document,
// `muhasebekodu2` or `tckimlikno`, survive a change. Starting from an empty Paper would blank them
// at the next save.
Paper PaperWindow::formPaper()
{
    Paper p;
    p.type = m_type;
    if (!isNewRecord() && currentKey() != 0)
        if (const std::optional<Paper> old = stored(currentKey())) p = *old;
    if (isNewRecord()) {
        // Key 0 marks a paper without a row; PaperStore::write() draws a new key for it.
        p.kayitno = 0;
        p.cekdurumu = words::kYeniCek;
        // The day's rates of the login are the new paper's rates.
        if (shell::DayRate::isGiven(session().ctx.dolarkuru)) p.usdkuru = session().ctx.dolarkuru;
        // A day without a given rate leaves the rate unset, which differs from a rate of 0.
        if (shell::DayRate::isGiven(session().ctx.eurokuru)) p.eurokuru = session().ctx.eurokuru;
    }
    p.giriscarikodu = text(field("GIRISCARIKODU"));
    p.giriscariunvan = text(field("GIRISCARIUNVAN"));
    p.tur = text(kindField());
    p.borclusu = text(field("BORCLUSU"));
    p.islemtarihi = date(field("ISLEMTARIHI"));
    p.tarihi = date(field("TARIHI"));
    // A box without a number counts as 0 here. datedNoteWrite() has unreadable boxes refused
    // before it calls this method.
    p.vadelitutar = number(field("VADELITUTAR")).value_or(0.0);
    p.parabirimi = text(field("PARABIRIMI"));
    p.aciklama = text(field("ACIKLAMA"));
    p.ozelkod1 = text(field("OZELKOD1"));
    p.girisparabirimi = text(field("GIRISPARABIRIMI"));
    p.girisdovizkuru = number(field("GIRISDOVIZKURU")).value_or(0.0);
    // The converted amounts are kept to two decimals, with halves going away from zero: 0.125
    // becomes 0.13. The paper's own amount is taken as typed.
    p.girisdoviztutari = roundHalfAway(number(field("GIRISDOVIZTUTARI")).value_or(0.0), 2);
    p.cikisparabirimi = text(field("CIKISPARABIRIMI"));
    p.cikisdovizkuru = number(field("CIKISDOVIZKURU")).value_or(0.0);
    p.cikisdoviztutari = roundHalfAway(number(field("CIKISDOVIZTUTARI")).value_or(0.0), 2);
    p.satistemsilcisi = text(field("SATISTEMSILCISI"));
    p.muhasebekodu = text(field("MUHASEBEKODU"));
    p.kilit = text(field("KILIT"));
    p.odemedurumu = text(field("ODEMEDURUMU"));
    p.cikisturu = text(field("CIKISTURU"));
    p.cikistarihi = date(field("CIKISTARIHI"));
    p.cikiscarikodu = text(field("CIKISCARIKODU"));
    p.cikiscariunvan = text(field("CIKISCARIUNVAN"));
    p.cikisaciklama = text(field("CIKISACIKLAMA"));
    p.ceptel = text(field("CEPTEL"));
    // Only the boxes of the window's own kind are read. Fields of the other kind keep what the
    // starting Paper held.
    if (m_type == PaperType::Cheque) {
        p.kendiciro = text(field("KENDICIRO"));
        p.banka = text(field("BANKA"));
        p.sube = text(field("SUBE"));
        p.hesapno = text(field("HESAPNO"));
        p.cekno = text(field("CEKNO"));
        p.bironcekiciro = text(field("BIRONCEKICIRO"));
        p.oncekiDurum = text(field("BIRONCEKICEKDURUMU"));
    } else {
        p.oncekiDurum = text(field("BIRONCEKISENETDURUMU"));
        p.senetno = text(field("SENETNO"));
        p.senetsayisi = text(field("SENETSAYISI"));
        p.tutar = number(field("TUTAR")).value_or(0.0);
        p.kismiodemetarihi = date(field("KISMIODEMETARIHI"));
        p.tel = text(field("TEL"));
        p.adres = text(field("ADRES"));
        p.tahsildar = text(field("TAHSILDAR"));
    }
    return p;
}

// The right to change is asked before the database. An empty answer means no objection, and it is
// also what comes back when the row is not found.
std::optional<QString> PaperWindow::changeRefusal()
{
    if (!rights().has(shell::Right::DEGISTIRME)) return shell::refusal::kNotAuthorised;
    std::optional<QString> refusal;
    guarded([&] {
        if (const std::optional<Paper> p = stored(currentKey())) refusal = rules().changeRefusal(*p);
    });
    return refusal;
}

std::optional<QString> PaperWindow::deleteRefusal()
{
    std::optional<QString> refusal;
    guarded([&] {
        if (const std::optional<Paper> p = stored(currentKey())) refusal = rules().deleteRefusal(*p);
    });
    return refusal;
}

// The save comes first, because everything after it needs the key or the stored values: the plan
// row, the rest of the series, the ledger voucher, the site posting and the thanks message. None
// of these later steps takes the saved paper back.
std::optional<qint64> PaperWindow::saveForm()
{
    const bool newPaper = isNewRecord();
    Paper p = formPaper();
    const PaperParameters params = paperParameters();
    // "Seri Yap": the set size is typed into "Senet Adeti"; the note becomes its first.
    std::optional<int> seriesTotal;
    if (m_type == PaperType::Note && text(field("SERIYAP")) == words::kYes) {
        bool whole = false;
        // Takes the digits in front of the first other character: "12/1" gives 12, and "12" gives
        // 12 as well. A text that starts with a letter gives an empty part, which toInt() rejects,
        // so the refusal points at the box.
        const int total = p.senetsayisi.section(QRegularExpression(QStringLiteral("[^0-9]")), 0, 0).toInt(&whole);
        if (!whole || total < 1)
            throw cashbank::MoneyRefusal({{QStringLiteral("Senet Adeti Sayı Olmalı"), field("SENETSAYISI")}});
        seriesTotal = total;
    }
    PaperSaveOptions options;
    PaperRules r = rules();
    PaperSaveResult saved;
    // Cash with no box to go into: the user picks the box and the save runs again.
    withChosenBox(chooseBox, m_box, [&] {
        // Each run works on a copy. If the first run stops for want of a cash box, what it changed
        // in the paper is dropped, and the second run starts from the form's values again.
        Paper attempt = p;
        // Set inside the step, because the box may have been chosen between the first run and the
        // second.
        options.box = m_box;
        saved = r.save(attempt, params.blackList(), options);
        // The saved paper replaces the form's one, so the steps below see the values the save
        // settled.
        p = std::move(attempt);
    });
    // The plan's outcome is told, as the status bar shows the save's own text.
    if (text(field("ODEMEPLANI")) == words::kYes) messages().information(r.writePlanRow(p));
    tell(saved);
    if (m_type == PaperType::Note && saved.account)
        if (const std::optional<QString> warning = PaperRules::openBalanceWarning(*saved.account))
            messages().warning(*warning);
    // A set of one is the note just saved, so nothing has to be added. For more, the balance is
    // shown again, since the other notes are written after tell() has shown the first figure.
    if (seriesTotal && *seriesTotal > 1) {
        r.noteSeries(saved.kayitno, *seriesTotal, params.separator());
        showBalance(p.giriscarikodu);
    }
    if (params.ledgerVoucher()) writeVoucher(p, params);
    // Uses the row as stored and not the form's paper, so the site sees what the save really
    // wrote.
    if (params.sitePosting()) openSitePosting(PaperSitePosting::entry(r.stored(saved.kayitno)));
    if (newPaper && m_type == PaperType::Cheque) sendThanks(r.stored(saved.kayitno), params);
    return saved.kayitno;
}

// Called for a new cheque after it has been saved. The number comes from the card picked in
// pickAccountClick(), so an account code that was typed in brings no number of its own.
void PaperWindow::sendThanks(const Paper& p, const PaperParameters& params)
{
    if (!ThanksSms::due(p, params, m_mobile)) return;
    // The kept number serves one attempt.
    const QString number = std::exchange(m_mobile, {});
    const shell::LoginContext& ctx = session().ctx;
    // The access data come from the settings under the program folder, but the provider is chosen
    // by a parameter of this window, so the two are put together here.
    const shell::SmsAccount stored = shell::LoadSmsAccount(ctx.programyolu);
    messaging::SmsAccount account;
    account.clientCode = stored.clientCode;
    account.password = stored.password;
    account.userName = stored.userName;
    account.provider = params.smsOperator();
    const messaging::SmsGatewayClient client(messaging::SmsOperators::load(ctx.programyolu), ctx.sirketunvani);
    const QString message = PaperMessages::thanksText(p);
    // The sending is done off this thread. `client` is captured by reference, which is sound as
    // long as runOffThread() returns after the work is done, since its result is used right away;
    // the texts are copied.
    const messaging::SmsSendResult r = messaging::runOffThread(
        [&client, account, number, message] { return ThanksSms::send(client, account, number, message); });
    // An empty message means that there is nothing to tell the user, and the last reply stays in
    // the status bar.
    if (r.message.isEmpty()) return;
    showStatusText(lbl_smsyaniti, QString::fromUtf8(r.reply));
    if (r.sent)
        messages().information(r.message);
    else
        messages().warning(r.message);
}

// Must run after buildForm(), which makes the print button whose row the message buttons join. The
// mail and SMS entries carry the notice they stand for and end in mailClick() or smsClick().
void PaperWindow::buildMessageCommands()
{
    const bool cheque = m_type == PaperType::Cheque;
    // The gateway's reply may be long: it keeps to its width beside the balance.
    // Until there is one it takes no room from the due-date average and the balance.
    lbl_smsyaniti = occasionalStatusText(this, 200);
    lbl_smsyaniti->setObjectName(QStringLiteral("lbl_smsyaniti"));
    statusBar->addPermanentWidget(lbl_smsyaniti);
    // The message buttons sit in the row of the command buttons.
    QPushButton* print = findChild<QPushButton*>(QStringLiteral("btn_yazdir"));
    // Without the print button there is no row; the buttons are then made but not put into a
    // layout.
    QBoxLayout* row = print ? rowHolding(layout(), print) : nullptr;
    auto dropDown = [this, row](const char* name, const QString& caption, bool sms) {
        auto* button = new DropDownButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        auto* menu = new QMenu(button);
        // Each notice becomes one menu entry. Its object name is the button's name followed by the
        // number of the notice, so the names stay distinct and follow the enum's values.
        for (const PaperNotice notice :
             {PaperNotice::Reminder, PaperNotice::Unpaid, PaperNotice::Thanks, PaperNotice::Legal}) {
            QAction* a = menu->addAction(PaperMessages::caption(m_type, notice, sms), this,
                                         [this, notice, sms] { sms ? smsClick(notice) : mailClick(notice); });
            a->setObjectName(QString::fromLatin1(name) + QString::number(static_cast<int>(notice)));
        }
        button->setMenu(menu);
        if (row) row->addWidget(button);
        return button;
    };
    // A cheque has one mail text, as chequeMail() takes no notice, so a plain button is enough
    // here.
    if (cheque) {
        addButton(QStringLiteral("Mail Gönder"), [this] {
            mailClick(PaperNotice::Reminder);
        })->setObjectName(QStringLiteral("btn_mail"));
        Islemler1
            ->addAction(QStringLiteral("Çek Bilgilerini Mail Olarak Gönder"), this,
                        [this] { mailClick(PaperNotice::Reminder); })
            ->setObjectName(QStringLiteral("CekBilgileriniMailOlarakGonder1"));
    } else {
        // The button's own click is the first reminder; its arrow offers all four.
        QToolButton* mail = dropDown("btn_mail", QStringLiteral("Email Gönder"), false);
        mail->setPopupMode(QToolButton::MenuButtonPopup);
        connect(mail, &QToolButton::clicked, this, [this] { mailClick(PaperNotice::Reminder); });
        Islemler1->addAction(QStringLiteral("Mail Olarak Gönder"), this, [this] { mailClick(PaperNotice::Reminder); })
            ->setObjectName(QStringLiteral("MailOlarakGonder1"));
    }
    dropDown("cxButton1", QStringLiteral("SMS Gönder"), true);
}

// Opens the due-date window beside this one without blocking it. It works through functions set
// here, so its pickers, rules and list refresh are those of this window.
bool PaperWindow::bordroClick()
{
    if (m_type == PaperType::Note && !frame().require(shell::Right::OZELYETKI1)) return false;
    auto* window = new Tfrm_vadehesapla(
        session(), messages(), m_type,
        Bordro::sessionNumber(session().db, session().db.defaultTransaction(), QTime::currentTime()), this);
    // The window deletes itself when closed. addToBordroClick() tests `m_bordroWindow` to learn
    // whether it is still open.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Goes through this window's own picker at the time of the call, so a picker replaced later is
    // used too; an unset one counts as cancelled.
    window->pickAccount = [this] { return pickAccountParty ? pickAccountParty() : std::nullopt; };
    window->pickBank = [this] { return pickBankParty ? pickBankParty() : std::nullopt; };
    // The function belongs to the window it captures, so the pointer is good whenever it runs. The
    // list is reloaded afterwards because the papers handed over have a new state, and the current
    // paper stays selected.
    window->handOver = [this, window](const ExitParty& party, bool toBank) {
        PaperRules r = rules();
        const BordroHandOver out = window->bordro().handOver(r, m_type, party, toBank);
        reloadList(currentKey());
        return out;
    };
    window->report = [this](const QStringList& texts) { statusBar->showMessage(texts.join(QStringLiteral("    "))); };
    m_bordroWindow = window;
    window->show();
    // Fills the new window's list at once, including papers that are already on the bordro.
    window->Listele1Click();
    return true;
}

Tfrm_vadehesapla* PaperWindow::bordroWindow() const
{
    return m_bordroWindow.data();
}

// Three things end it early: no open due-date window, no paper shown, or a refusal from the
// bordro. The paper is read afresh, so the bordro judges its stored state and not what the list
// last loaded.
bool PaperWindow::addToBordroClick()
{
    if (!m_bordroWindow) {
        messages().warning(QStringLiteral("Önce Vade Ekranını Açınız"));
        return false;
    }
    if (currentKey() == 0) return false;
    std::optional<QString> refusal;
    if (!guarded([&] {
            if (const std::optional<Paper> p = stored(currentKey())) refusal = m_bordroWindow->bordro().add(*p);
        }))
        return false;
    if (refusal) {
        messages().warning(*refusal);
        return false;
    }
    m_bordroWindow->Listele1Click();
    return true;
}

// Bundles the limits the ready-made lists share: company, the user when only own papers may be
// seen, and today's date.
PaperListScope PaperWindow::listScope() const
{
    auto* self = const_cast<PaperWindow*>(this);
    return {context().company, ownRecordsOnly() ? self->session().ctx.kullanici : QString(), QDate::currentDate()};
}

// The account is the one in the entry box, so lists that go by account follow the paper shown. For
// notes, totals follow every list but the one of due notes.
bool PaperWindow::listClick(PaperList list)
{
    openList(PaperLists::list(m_type, list, listScope(), text(field("GIRISCARIKODU"))));
    if (m_type == PaperType::Note && list != PaperList::Due) showNoteTotals();
    return true;
}

// The view lives on the stack, so showWindow must not return before it is closed.
bool PaperWindow::quickViewClick()
{
    PaperQuickView view(session(), messages(), m_type, listScope(), m_account, this);
    view.collect = [this](qint64 kayitno) {
        // Collected as the list's own command does, on that paper.
        if (!showKey(kayitno)) return false;
        return collectClick();
    };
    if (showWindow) showWindow(view);
    return true;
}

// The keys are gathered before openList() replaces the rows they are read from.
bool PaperWindow::selectedClick()
{
    QList<qint64> keys;
    Dataset& rows = dataset();
    const int key = rows.fieldIndex(QStringLiteral("KAYITNO"));
    for (const int row : shell::selectedDatasetRows(grid)) keys << rows.value(row, key).toLongLong();
    if (keys.isEmpty()) {
        messages().warning(QStringLiteral("Listeden Kayıt Seciniz."));
        return false;
    }
    openList(PaperLists::selected(m_type, keys, listScope()));
    showListAverage();
    if (m_type == PaperType::Note) {
        // Kept aside because showNoteTotals() writes its own text into the status bar; the two are
        // then joined into one line.
        const QString average = statusBar->currentMessage();
        showNoteTotals();
        statusBar->showMessage(average + QStringLiteral("    ") + statusBar->currentMessage());
    }
    return true;
}

void PaperWindow::showNoteTotals()
{
    Dataset& list = dataset();
    // Rows are loaded as needed, so without this the totals would cover just the part fetched so
    // far. A failed load leaves the status bar as it was.
    if (!guarded([&] { list.fetchAll(); })) return;
    double total = 0.0, partly = 0.0, open = 0.0;
    for (int i = 0; i < list.rowCount(); ++i) {
        // An amount without a value counts as 0 in the sum.
        total += list.value(i, list.fieldIndex(QStringLiteral("VADELITUTAR"))).toDouble();
        partly += list.value(i, list.fieldIndex(QStringLiteral("TUTAR"))).toDouble();
        open += list.value(i, list.fieldIndex(QStringLiteral("KALANSENETTUTARI"))).toDouble();
    }
    const auto amount = [](double v) { return displayformat::formatAmount(v); };
    statusBar->showMessage(QStringLiteral("Toplam Tutar: ") + amount(total) + QStringLiteral("    ") +
                           QStringLiteral("Kısmı Ö.Tutaru ") + amount(partly) + QStringLiteral("    ") +
                           QStringLiteral("Kalan.S.Tutarı ") + amount(open));
}

// The extra right is asked in the cheque window alone; an empty list gives no average in either.
bool PaperWindow::dueAverageClick()
{
    if (m_type == PaperType::Cheque && !frame().require(shell::Right::EKISLEMYAP)) return false;
    if (dataset().isEmpty()) return false;
    showListAverage();
    return true;
}

void PaperWindow::showListAverage()
{
    Dataset& list = dataset();
    // As with the totals, the average needs every row of the list and not just those fetched so
    // far.
    if (!guarded([&] { list.fetchAll(); }) || list.isEmpty()) return;
    // The listed papers alone, by the rule the reports use too.
    QList<DuePaper> papers;
    const int amount = list.fieldIndex(QStringLiteral("VADELITUTAR"));
    const int due = list.fieldIndex(QStringLiteral("TARIHI"));
    const int currency = list.fieldIndex(QStringLiteral("PARABIRIMI"));
    const int usd = list.fieldIndex(QStringLiteral("USDKURU"));
    const int euro = list.fieldIndex(QStringLiteral("EUROKURU"));
    for (int i = 0; i < list.rowCount(); ++i)
        papers << DuePaper::of(list.value(i, due).toDate(), list.value(i, amount).toDouble(), list.value(i, currency),
                               list.value(i, usd), list.value(i, euro));
    // Measured from today, so the same list gives another text tomorrow. Amounts go in with their
    // currency and the rates of each paper.
    const PaperDueAverage a = dueAverageOf(papers, QDate::currentDate());
    statusBar->showMessage(PaperReports::averageTexts(a).join(QStringLiteral("    ")));
}

// Prepares the text and passes it to showMail; the sending is left to what is set there. For a
// cheque the notice has no effect, as chequeMail() does not take one.
bool PaperWindow::mailClick(PaperNotice notice)
{
    const bool cheque = m_type == PaperType::Cheque;
    if (cheque && !frame().require(shell::Right::NETUYGULAMA)) return false;
    if (!showMail || currentKey() == 0) return false;
    std::optional<messaging::EmailHandOver> mail;
    const shell::LoginContext& ctx = session().ctx;
    if (!guarded([&] {
            const std::optional<Paper> p = stored(currentKey());
            // Leaves `mail` empty, which the test after the guard treats like a failure: nothing
            // is shown and the answer is false.
            if (!p) return;
            Database& db = session().db;
            PaperMessages texts(db, db.defaultTransaction(), ctx.aktifsirketkodu);
            const MailSignature signature{ctx.sirketunvani, ctx.sirketadresi};
            mail = cheque ? texts.chequeMail(*p, signature) : texts.noteMail(*p, notice, signature);
        }) ||
        !mail)
        return false;
    showMail(*mail);
    return true;
}

// As with the mail, this ends at handing over a text. The message is made from the stored paper
// alone, without further reads.
bool PaperWindow::smsClick(PaperNotice notice)
{
    if (!showSms || currentKey() == 0) return false;
    std::optional<messaging::SmsHandOver> sms;
    if (!guarded([&] {
            if (const std::optional<Paper> p = stored(currentKey())) sms = PaperMessages::sms(*p, notice);
        }) ||
        !sms)
        return false;
    showSms(*sms);
    return true;
}

// The inputs are set before the dialog is shown, so it can open with them. It lives on the stack
// and must be closed before showWindow returns.
void PaperWindow::openSitePosting(const contracts::SiteMovementInputs& inputs)
{
    contracts::Tfrm_santiye_kaydi dialog(session(), messages(), this);
    dialog.inputs = inputs;
    if (showWindow) showWindow(dialog);
}

// Rearranges what the base window laid out: the tab widget takes the place of the list in the main
// layout, and panel and list move together onto its first page. It needs grid and panel to exist,
// and later code finds the entry page at index 0 and the analysis at index 1.
void PaperWindow::buildPages()
{
    const bool cheque = m_type == PaperType::Cheque;
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    // Taken before anything is moved, as the list's parent changes further down.
    QWidget* list = grid->parentWidget();  // the quick search with the list
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgc_sayfalar"));
    auto* entry = new QWidget(pages);
    entry->setObjectName(QStringLiteral("tab_bilgigirisi"));
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    if (main) {
        main->replaceWidget(list, pages);
        main->removeWidget(panel);
    }
    panel->setParent(entry);
    list->setParent(entry);
    column->addWidget(panel);
    // The stretch gives spare height to the list, while the panel keeps what its boxes need.
    column->addWidget(list, 1);
    pages->addTab(entry, cheque ? QStringLiteral("Bilgi Girişi  ") : QStringLiteral("Bilgi Girişi    "));
    analysis = new PaperAnalysisWindow(session(), messages(), m_type, pages);
    // Makes the analysis window an ordinary child that fills its page; with window flags it would
    // open as a window of its own.
    analysis->setWindowFlags(Qt::Widget);
    pages->addTab(analysis, QStringLiteral("Analiz"));
    // Connected after both pages are added, so building the window does not load the analysis.
    // From then on it is refreshed whenever its page comes to the front.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages->widget(index) == analysis) analysis->refresh();
    });
    // A paper entered or opened for change is typed on the entry page.
    connect(&frame(), &shell::RecordFrame::lockChanged, pages, [this](bool locked) {
        if (!locked) pages->setCurrentIndex(0);
    });
}

// Page 1 is the exit page. A paper that has not been saved has no exit yet, so a user who turns to
// it is sent back and told why. Switching back calls this method again with 0, which returns at
// the first test.
void PaperWindow::entryTabChosen(int index)
{
    if (index != 1 || !isNewRecord() || isRecordLocked()) return;
    entryTabs()->setCurrentIndex(0);
    messages().warning(m_type == PaperType::Cheque ? message::kChequeExitBeforeSave : message::kNoteExitBeforeSave);
}

bool PaperWindow::analysisClick()
{
    // Turning to a page that is already in front gives no change signal, so the refresh is called
    // directly.
    if (pages->currentWidget() == analysis) return analysis->refresh();
    pages->setCurrentWidget(analysis);  // showing the page lists it
    return true;
}

// The position in the result is the line in the caption file. An entry without a control stays in
// as null, because leaving it out would shift every caption behind it. For notes the length counts
// as well: applyNoteLanguage() takes the lines after the last entry as page names.
QList<QWidget*> PaperWindow::captionControls()
{
    if (m_type == PaperType::Note) {
        // The note caption file's lines in their order; a line for a control this window does not have is skipped.
        const char* const names[] = {"lbl_giriscarikodu",
                                     "lbl_giriscariunvan",
                                     "lbl_senetturu",
                                     "lbl_borclusu",
                                     "lbl_islemtarihi",
                                     "lbl_adres",
                                     "lbl_tel",
                                     "lbl_tarihi",
                                     "lbl_parabirimi",
                                     "lbl_vadelitutar",
                                     "lbl_senetsayisi",
                                     "chk_seriyap",
                                     "lbl_aciklama",
                                     "lbl_ozelkod1",
                                     "lbl_satistemsilcisi",
                                     "lbl_girisparabirimi",
                                     "lbl_girisdovizkuru",
                                     "lbl_girisdoviztutari",
                                     "lbl_tutar",
                                     "lbl_kismiodemetarihi",
                                     "lbl_muhasebekodu",
                                     "lbl_kilit",
                                     "grp_vadelisenet",
                                     "lbl_vadeli_toplamtutar",
                                     "lbl_vadeli_vadeorani",
                                     "lbl_vadeli_vadefarki",
                                     "lbl_vadeli_senetadeti",
                                     "lbl_vadeli_vadelitutar",
                                     "lbl_vadeli_senettarihi",
                                     "btn_hesapla",
                                     "btn_isle",
                                     "lbl_cikisturu",
                                     "lbl_cikistarihi",
                                     "lbl_cikiscarikodu",
                                     "lbl_cikiscariunvan",
                                     "lbl_cikisaciklama",
                                     "",
                                     "lbl_tahsildar",
                                     "lbl_odemedurumu",
                                     "",
                                     "lbl_cikisparabirimi",
                                     "lbl_cikisdovizkuru",
                                     "lbl_cikisdoviztutari",
                                     "btn_cikistemizle",
                                     "",
                                     "lbl_ceptel",
                                     "",
                                     "lbl_senetno",
                                     "lbl_eskisenettutari",
                                     "",
                                     "lbl_bironcekisenetdurumu",
                                     "lbl_kullanici",
                                     "",
                                     "lbl_usdkuru",
                                     "lbl_eurokuru",
                                     "lbl_parasaldegerler"};
        QList<QWidget*> out;
        // An empty name stands for a line of the file that has no control here.
        for (const char* name : names) out << (*name ? captionControl(QString::fromLatin1(name)) : nullptr);
        return out;
    }
    // The caption file's lines in their order; a line for a box this window does not have is skipped.
    const char* const fields[] = {"GIRISCARIKODU",
                                  "GIRISCARIUNVAN",
                                  "CEKTURU",
                                  "KENDICIRO",
                                  "BORCLUSU",
                                  "BANKA",
                                  "SUBE",
                                  "HESAPNO",
                                  "CEKNO",
                                  "ISLEMTARIHI",
                                  "TARIHI",
                                  "PARABIRIMI",
                                  "VADELITUTAR",
                                  "",
                                  "ACIKLAMA",
                                  "OZELKOD1",
                                  "SATISTEMSILCISI",
                                  "GIRISPARABIRIMI",
                                  "GIRISDOVIZKURU",
                                  "GIRISDOVIZTUTARI",
                                  "ODEMEPLANI",
                                  "MUHASEBEKODU",
                                  "KILIT",
                                  "CIKISTURU",
                                  "CIKISTARIHI",
                                  "CIKISCARIKODU",
                                  "CIKISCARIUNVAN",
                                  "CIKISACIKLAMA",
                                  "",
                                  "CIKISPARABIRIMI",
                                  "CIKISDOVIZKURU",
                                  "CIKISDOVIZTUTARI",
                                  "ODEMEDURUMU",
                                  "",
                                  "",
                                  "CIKISTEMIZLE",
                                  "",
                                  "CEPTEL",
                                  "BIRONCEKICIRO",
                                  "",
                                  "BIRONCEKICEKDURUMU",
                                  "KULLANICI",
                                  "",
                                  "USDKURU",
                                  "EUROKURU",
                                  "PARASALDEGERLER"};
    QList<QWidget*> out;
    for (const char* f : fields) {
        // QString::toLower() does not follow the system's locale, so "KILIT" becomes "kilit" with
        // a dotted i on a Turkish system too and matches the object name.
        const QString name = QString::fromLatin1(f).toLower();
        // Labels are tried first, then ticks, then buttons, and the first hit stays. CIKISTEMIZLE,
        // which has no label, ends at "btn_cikistemizle".
        QWidget* w = nullptr;
        for (const char* prefix : {"lbl_", "chk_", "btn_"})
            if (!w && !name.isEmpty()) w = captionControl(QString::fromLatin1(prefix) + name);
        out << w;
    }
    return out;
}

// Null means that the window has no control of that name; captionControls() passes it on as a
// place holder.
QWidget* PaperWindow::captionControl(const QString& name) const
{
    // The frame's lock caption shares its name with the label of the lock box.
    for (QWidget* w : findChildren<QWidget*>(name))
        if (w != lbl_kilit) return w;
    return nullptr;
}

// The pick lists are applied before the base class loads its data. The title and the login's
// language come last, so they stand over the captions set up earlier.
void PaperWindow::loadData()
{
    // Cleared first, so accounts from an earlier load do not remain when the voucher parameter has
    // since been turned off or the file no longer lists them.
    m_defaultAccounts.clear();
    if (paperParameters().ledgerVoucher()) {
        const ledger::DefaultAccounts::Loaded file = ledger::DefaultAccounts::load(
            session().ctx.programyolu,
            m_type == PaperType::Cheque ? ledger::DefaultAccounts::kCheque : ledger::DefaultAccounts::kNote);
        m_defaultAccounts = file.accounts;
        // A problem with the file is told, and loading goes on with whatever accounts were read.
        if (!file.problem.isEmpty()) messages().warning(file.problem);
    }
    // The pick lists of the program folder: a missing file leaves the box's own items.
    const bool cheque = m_type == PaperType::Cheque;
    const QList<std::pair<const char*, QString>> lists =
        cheque ? QList<std::pair<const char*, QString>>{{"BANKA", QStringLiteral("BANKALAR.txt")},
                                                        {"SUBE", QStringLiteral("SUBELER.txt")},
                                                        {"ACIKLAMA", QStringLiteral("CEK1.txt")},
                                                        {"OZELKOD1", QStringLiteral("CEK2.txt")},
                                                        {"BIRONCEKICEKDURUMU", QStringLiteral("CEK3.txt")}}
               : QList<std::pair<const char*, QString>>{{"ACIKLAMA", QStringLiteral("SENET1.txt")},
                                                        {"OZELKOD1", QStringLiteral("SENET2.txt")},
                                                        {"BIRONCEKISENETDURUMU", QStringLiteral("SENET3.txt")}};
    QList<shell::picklists::Box> boxes;
    // Ties each file to its box. The names match the files offered for editing in the constructor,
    // so an edited list is the one shown here; a change has to be made in both places.
    for (const auto& [column, file] : lists) boxes.append({box(field(column)), file});
    shell::picklists::apply(session().ctx.programyolu, boxes);
    MoneyWindow::loadData();
    showTitle();
    // Both windows follow another language only when the main menu says so.
    if (m_type == PaperType::Cheque && opensInLoginLanguage()) applyMenuLanguage();
    if (m_type == PaperType::Note && !noteCaptionFileFor(session().ctx.dil).isEmpty() && opensInLoginLanguage())
        applyNoteLanguage();
    showWorkProgramme();
}

// Changes title and menus, and only when the caption file of the language has lines; otherwise a
// window with Turkish boxes would get a foreign title. The captions of the boxes are not set here:
// languageClick() does that before it calls this method.
void PaperWindow::applyMenuLanguage()
{
    const shell::LoginContext& ctx = session().ctx;
    const QString captions = definition().captionFile;
    if (captions.isEmpty() ||
        shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, captions)).isEmpty())
        return;
    m_titleLanguage = ctx.dil;
    showTitle();
    applyMenuFile();
}

// Does for notes in one step what takes two for cheques: captions and page names from one file,
// then title and menus. If the file has no lines, the captions, page names and title stay, and the
// menu file is still applied.
void PaperWindow::applyNoteLanguage()
{
    const shell::LoginContext& ctx = session().ctx;
    const QString file = noteCaptionFileFor(ctx.dil);
    if (file.isEmpty()) return;
    // The note captions of every language are kept in the English folder.
    const QStringList lines =
        shell::CaptionFiles::read(QDir(ctx.programyolu).filePath(QStringLiteral("Diller/EN/") + file));
    if (!lines.isEmpty()) {
        const QList<QWidget*> controls = captionControls();
        applyCaptionLines(lines, controls);
        // The lines after the controls name the pages: the window's two, then the entry's three.
        QList<std::pair<QTabWidget*, int>> tabs{{pages, 0}, {pages, 1}};
        for (int i = 0; entryTabs() && i < entryTabs()->count(); ++i) tabs.append({entryTabs(), i});
        const qsizetype first = controls.size();
        for (qsizetype i = 0; i < tabs.size() && first + i < lines.size(); ++i)
            tabs[i].first->setTabText(tabs[i].second, lines.at(first + i));
        m_titleLanguage = ctx.dil;
        showTitle();
    }
    applyMenuFile();
}

// Applies the language of the login, whatever the caption of the menu entry says. For cheques the
// captions are set first, since applyMenuLanguage() leaves them alone.
void PaperWindow::languageClick()
{
    if (m_type == PaperType::Cheque) {
        const shell::LoginContext& ctx = session().ctx;
        const QString captions = definition().captionFile;
        if (!captions.isEmpty())
            applyCaptionLines(shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, captions)),
                              captionControls());
        applyMenuLanguage();
    } else {
        applyNoteLanguage();
    }
}

// Returns how many reminders were shown: 0 when the login has no title, when the parameter is off,
// or when the read fails. The messages come after the read is finished, so no dialog stands open
// inside it.
int PaperWindow::showWorkProgramme()
{
    const QString title = session().ctx.unvan;
    if (title.isEmpty() || !paperParameters().workWarning()) return 0;
    QStringList reminders;
    Database& db = session().db;
    guarded([&] {
        reminders =
            accounts::LedgerList(db, db.defaultTransaction())
                .workProgrammeReminders(session().ctx.aktifsirketkodu, title, QDate::currentDate(),
                                        m_type == PaperType::Cheque ? QStringLiteral("CEK") : QStringLiteral("SENET"));
    });
    for (const QString& text : reminders) messages().information(text);
    return static_cast<int>(reminders.size());
}

// The accounts are checked before the user is asked, so nobody agrees to a voucher that the
// settings rule out. A "no" leaves the earlier voucher, if there is one, as it is.
void PaperWindow::writeVoucher(const Paper& p, const PaperParameters& params)
{
    const PaperAccounts accounts{params.customerAccount(), params.companyAccount()};
    if (const std::optional<QString> refusal = PaperVoucher::refusal(m_type, accounts)) {
        messages().warning(*refusal);
        return;
    }
    if (!messages().question(cashbank::MoneyVoucher::kQuestion)) return;
    Database& db = session().db;
    // The paper is saved whatever becomes of its voucher; a refused voucher is told.
    guarded([&] { PaperVoucher(db, db.defaultTransaction(), context(), m_type).write(p, accounts); });
}

void PaperWindow::tell(const PaperSaveResult& result)
{
    for (const QString& notice : result.notices) messages().information(notice);
    // Shows four panels starting with the second; the first is left out. showBalance() cuts the
    // same part, so both put the same figures into the label.
    if (result.account)
        showStatusText(lbl_bakiye, result.account->statusPanels().mid(1, 4).join(QStringLiteral("   ")));
}

void PaperWindow::removeRow(qint64 key)
{
    rules().remove(key);
}

// Prints the form that belongs to the kind; printOn() is the way to any other layout. A null
// result means that the right is lacking and there is nothing to print.
std::unique_ptr<cashbank::MoneyPrint> PaperWindow::preparePrint(qint64 key)
{
    if (!frame().require(shell::Right::RAPOR)) return nullptr;
    Database& db = session().db;
    return PaperPrints(db, db.defaultTransaction(), session().ctx, m_type)
        .paper(m_type == PaperType::Cheque ? PaperPrints::kChequeAdvice : PaperPrints::kNote, key, listStatement());
}

// The current list goes along as well, so a layout can draw on the listed papers besides the one
// shown. The answer tells whether a print was prepared; without showPrint it is made and dropped.
bool PaperWindow::printOn(const QString& layout)
{
    if (currentKey() == 0 || !frame().require(shell::Right::RAPOR)) return false;
    Database& db = session().db;
    std::unique_ptr<cashbank::MoneyPrint> print;
    if (!guarded([&] {
            print = PaperPrints(db, db.defaultTransaction(), session().ctx, m_type)
                        .paper(layout, currentKey(), listStatement());
        }))
        return false;
    if (showPrint) showPrint(*print);
    return true;
}

// The window's own form is offered as the starting place. For a cheque the answer is false even
// after a choice, as nothing is printed from here.
bool PaperWindow::reportChooserClick()
{
    const bool cheque = m_type == PaperType::Cheque;
    if (!cheque && !frame().require(shell::Right::RAPOR)) return false;
    const QString own = cheque ? PaperPrints::kChequeAdvice : PaperPrints::kNote;
    const QString chosen = chooseReport ? chooseReport(QDir(session().ctx.programyolu).filePath(own)) : QString();
    // The cheque window only offers the chooser; the note window prints on the choice.
    if (cheque || chosen.isEmpty()) return false;
    return printOn(chosen);
}

// For notes alone. An empty user means that papers of all users may be used; otherwise the print
// is held to the user's own.
bool PaperWindow::instalmentSaleClick()
{
    if (m_type != PaperType::Note || currentKey() == 0) return false;
    Database& db = session().db;
    const QString own = ownRecordsOnly() ? session().ctx.kullanici : QString();
    std::unique_ptr<InstalmentSalePrint> print;
    if (!guarded([&] {
            print = PaperPrints(db, db.defaultTransaction(), session().ctx, m_type).instalmentSale(currentKey(), own);
        }))
        return false;
    if (showPrint) showPrint(*print);
    return true;
}

QString PaperWindow::saveQuestion() const
{
    return m_type == PaperType::Cheque ? message::kChequeSaveQuestion : message::kNoteSaveQuestion;
}

// A key without a row is turned down before the list is reloaded. The reloaded list may still not
// hold the paper, so success is judged by the key it ends on; callers such as quickViewClick() act
// on the current paper and depend on that.
bool PaperWindow::showKey(qint64 kayitno)
{
    if (!stored(kayitno)) return false;
    reloadList(kayitno);
    return listKey() == kayitno;
}

// Account and source must be set before reloadList(), because listStatement() reads them. From
// here on the list shows that account without the limit to today, and new papers start with it.
void PaperWindow::showAccount(const QString& carikod, const QString& cariunvan, const PaperSource& source)
{
    m_account = carikod;
    m_accountTitle = cariunvan;
    m_source = source;
    m_captionAccount = cariunvan;
    showTitle();
    reloadList();
}

// A window opened for one account fills that account in. Otherwise the picker opens by itself, but
// not while newForAccount() runs, which has set `m_accountGiven` and supplies the account
// afterwards.
shell::RecordOutcome PaperWindow::newRecord()
{
    const shell::RecordOutcome outcome = MoneyWindow::newRecord();
    if (!m_account.isEmpty() && !m_accountTitle.isEmpty()) {
        setText(field("GIRISCARIKODU"), m_account);
        setText(field("GIRISCARIUNVAN"), m_accountTitle);
        setText(field("BORCLUSU"), m_type == PaperType::Cheque ? m_accountTitle : words::kAyni);
        takeAccountCurrency(m_account);
    }
    if (outcome.done()) {
        // The account is asked for at once; then the keyboard goes to the cheque's
        // bank or the note's drawer.
        if (userAtWindow() && !m_accountGiven && text(field("GIRISCARIKODU")).isEmpty()) pickAccountClick();
        focusBox(box(field(m_type == PaperType::Cheque ? "BANKA" : "BORCLUSU")));
        statusBar->showMessage(newRowStatus());
    }
    return outcome;
}

// Refreshes the account through MoneyBalances and shows the outcome. It is needed after steps that
// write papers without returning a PaperSaveResult, such as a series; tell() covers the others.
void PaperWindow::showBalance(const QString& carikod)
{
    Database& db = session().db;
    const std::optional<accounts::CardBalance> balance =
        cashbank::MoneyBalances(db, db.defaultTransaction(), context()).refreshAccounts({}, carikod, {});
    if (balance) showStatusText(lbl_bakiye, balance->statusPanels().mid(1, 4).join(QStringLiteral("   ")));
}

bool PaperWindow::newForAccount(const QString& carikod, const QString& cariunvan)
{
    // Keeps newRecord() from opening the account picker during the next call. It is taken back
    // straight after, so the next paper started by hand asks again.
    m_accountGiven = true;
    const bool started = btn_yeniClick();
    m_accountGiven = false;
    // No new record was started, so the boxes still belong to another paper and must not be
    // overwritten.
    if (!started) return false;
    setText(field("GIRISCARIKODU"), carikod);
    setText(field("GIRISCARIUNVAN"), cariunvan);
    setText(field("BORCLUSU"), m_type == PaperType::Cheque ? cariunvan : words::kAyni);
    takeAccountCurrency(carikod);
    m_captionAccount = cariunvan;
    showTitle();
    return true;
}

// The common frame for commands on a saved paper. It refuses while a record is being edited, since
// reloading would lose what was typed. A step that returns nothing counts as not done. The list is
// reloaded before the result is told, so balance and status text are the last things written.
bool PaperWindow::onShown(const std::function<std::optional<PaperSaveResult>(qint64)>& step, const QString& done)
{
    if (!isRecordLocked() || currentKey() == 0) return false;
    // Kept in a variable, because the step may open dialogs and the list is reloaded with the same
    // key afterwards.
    const qint64 key = currentKey();
    std::optional<PaperSaveResult> result;
    if (!guarded([&] { result = step(key); }) || !result) return false;
    reloadList(key);
    tell(*result);
    statusBar->showMessage(done.isEmpty() ? savedText() : done);
    return true;
}

// Right, state of the record and the rules are tested before the question, so the user is not
// asked to confirm something that would be refused. The payment itself runs in onShown().
bool PaperWindow::collectClick()
{
    const bool cheque = m_type == PaperType::Cheque;
    if (cheque && !frame().require(shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki.EkİşlemYap)"))) return false;
    if (!cheque && !frame().require(shell::Right::DEGISTIRME)) return false;
    if (!isRecordLocked() || currentKey() == 0) return false;
    if (const std::optional<Paper> p = stored(currentKey()))
        if (const auto refusal = rules().collectRefusal(*p)) {
            messages().warning(*refusal);
            return false;
        }
    if (!messages().question(cheque ? QStringLiteral("Bu Çeki TAHSİL Etmek İstiyor musunuz ? ")
                                    : QStringLiteral("Bu Senedi TAHSİL Etmek İstiyor musunuz ? ")))
        return false;
    const QString collector = session().ctx.adsoyad;
    return onShown([&](qint64 key) {
        std::optional<PaperSaveResult> collected;
        // If the cash has no box to go to, the user chooses one and the payment is tried again
        // with it. The box then stays in `m_box` for the next papers.
        withChosenBox(chooseBox, m_box, [&] { collected = rules().collect(key, m_box, collector); });
        return collected;
    });
}

// Follows the same order of checks as collectClick(), but the paper is needed afterwards as well,
// so a row that is gone ends it here.
bool PaperWindow::bankCollectClick()
{
    const bool cheque = m_type == PaperType::Cheque;
    if (!frame().require(cheque ? shell::Right::EKISLEMYAP : shell::Right::DEGISTIRME)) return false;
    if (!isRecordLocked() || currentKey() == 0) return false;
    const std::optional<Paper> p = stored(currentKey());
    if (!p) return false;
    if (const auto refusal = rules().bankCollectRefusal(*p)) {
        messages().warning(*refusal);
        return false;
    }
    if (!messages().question(cheque ? QStringLiteral("Bu Çeki Bankadan TAHSİL Etmek İstiyor musunuz ? ")
                                    : QStringLiteral("Bu Senedi Bankadan TAHSİL Etmek İstiyor musunuz ? ")))
        return false;
    // A paper that already went to a bank carries that bank as its exit, so none is asked for; any
    // other paper needs one to be picked first.
    if (p->cikisturu == words::kBanka) return bankCollectThrough(std::nullopt);
    const std::optional<ExitParty> bank = pickBankParty();
    if (!bank) return false;
    return bankCollectThrough(bank);
}

bool PaperWindow::bankCollectThrough(const std::optional<ExitParty>& bank)
{
    return onShown([&](qint64 key) { return rules().bankCollect(key, bank); });
}

// No right is asked at the frame here; the rules know the user's rights and give the refusal. A
// cancelled picker is passed on as no account, and PaperRules::endorse() answers for that case.
bool PaperWindow::endorseClick()
{
    if (!isRecordLocked() || currentKey() == 0) return false;
    const std::optional<Paper> p = stored(currentKey());
    if (!p) return false;
    if (const auto refusal = rules().endorseRefusal(*p)) {
        messages().warning(*refusal);
        return false;
    }
    return endorseTo(pickAccountParty());
}

// The site dialog opens only after the endorsement has gone through. The row is read again for it,
// because the exit was written by that step and an earlier copy would not have it.
bool PaperWindow::endorseTo(const std::optional<ExitParty>& account)
{
    if (!onShown([&](qint64 key) { return rules().endorse(key, account); },
                 m_type == PaperType::Cheque ? message::kEndorsedCheque : message::kEndorsedNote))
        return false;
    if (paperParameters().sitePosting())
        if (const std::optional<Paper> p = stored(currentKey())) openSitePosting(PaperSitePosting::endorsement(*p));
    return true;
}

// Each test returns before the next is made, so the bank picker opens for a paper that can be
// handed over. A cancelled picker reaches giveToBank() as no bank.
bool PaperWindow::giveToBankClick()
{
    if (!frame().require(shell::Right::EKISLEMYAP, QStringLiteral(". (Yetki:EkİşlemYap)"))) return false;
    if (!isRecordLocked() || currentKey() == 0) return false;
    // A locked or never saved paper is refused before the bank is asked for.
    if (const std::optional<Paper> p = stored(currentKey()))
        if (const auto refusal = rules().changeRefusal(*p)) {
            messages().warning(*refusal);
            return false;
        }
    return giveToBank(pickBankParty());
}

bool PaperWindow::giveToBank(const std::optional<ExitParty>& bank)
{
    return onShown([&](qint64 key) { return rules().giveToBank(key, bank); },
                   m_type == PaperType::Cheque ? message::kChequeToBank : message::kNoteSaved);
}

// Lets the rules clear a copy of the form's paper and puts the fields back into the boxes, so
// button and menu command share one definition of a cleared exit. Nothing is stored until the user
// saves, and cancelling the entry brings the exit back.
bool PaperWindow::clearExitOnForm()
{
    if (isRecordLocked()) return false;
    Paper p = formPaper();
    PaperRules::clearExitOf(p, context().user, context().today);
    setText(field("CIKISCARIKODU"), p.cikiscarikodu);
    setText(field("CIKISCARIUNVAN"), p.cikiscariunvan);
    setDate(field("CIKISTARIHI"), p.cikistarihi);
    setText(field("CIKISTURU"), p.cikisturu);
    setText(field("ODEMEDURUMU"), p.odemedurumu);
    setText(field("KULLANICI"), p.kullanici);
    messages().information(message::kExitCleared);
    return true;
}

// Computes the second amount from the paper's amount, the two currencies and the rate. If a number
// is lacking or the pair of currencies gives no result, the amount box keeps what it shows.
bool PaperWindow::rateLeft(const QString& currencyField, const QString& rateField, const QString& amountField)
{
    if (isRecordLocked()) return false;
    const std::optional<double> rate = number(rateField);
    const std::optional<double> amount = number(field("VADELITUTAR"));
    if (!rate || !amount) return false;
    const std::optional<double> second =
        cashbank::exchangedAmount(*amount, text(field("PARABIRIMI")), text(currencyField), *rate);
    if (!second) return false;
    setNumber(amountField, second);
    return true;
}

// Used for the entry side and for the exit side. The names are copied into the slot, since it runs
// long after these references have ended.
void PaperWindow::addConversion(const QString& currencyField, const QString& caption, const QString& rateField,
                                const QString& amountField)
{
    // The three boxes of a side stand together on a line of their own.
    startLine();
    addCombo(currencyField, caption, {QString(), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    QLineEdit* rate = addNumber(rateField, QStringLiteral("Doviz Kuru"));
    addNumber(amountField, QStringLiteral("2.Tutar"));
    // The cheque window computes the second amount as the rate is left; the note window takes it as typed.
    if (m_type == PaperType::Cheque)
        connect(rate, &QLineEdit::editingFinished, this,
                [this, currencyField, rateField, amountField] { rateLeft(currencyField, rateField, amountField); });
}

// Works on the stored paper, unlike clearExitOnForm(). The lock is tested first, then both rights;
// the message about the lock thus comes before one about a right.
bool PaperWindow::clearExitClick()
{
    if (!lockAllowsChange()) return false;
    if (!frame().require(shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki:EkİslamYap)")) ||
        !frame().require(shell::Right::DEGISTIRME))
        return false;
    return onShown([&](qint64 key) { return rules().clearExit(key); });
}

// Full rights pass over the lock. With no paper shown, or a row that is gone, there is no lock to
// respect and the answer is true; the caller's own checks deal with that case.
bool PaperWindow::lockAllowsChange()
{
    if (currentKey() == 0) return true;
    const std::optional<Paper> p = stored(currentKey());
    if (!p || p->kilit != words::kYes || frame().rights().has(shell::Right::TAMYETKI)) return true;
    messages().warning(m_type == PaperType::Cheque ? message::kChequeLocked : message::kNoteLocked);
    return false;
}

// Returns the keys from the current row to the end of the list, in list order: with five rows and
// the third one current, the keys of rows three, four and five. Without a current row it starts at
// the top; a closed list gives none.
QList<qint64> PaperWindow::listedKeysFromCurrent()
{
    QList<qint64> keys;
    Dataset& ds = dataset();
    if (!ds.isOpen()) return keys;
    const int from = std::max(ds.currentRow(), 0);
    // Loads the rest of the list, as keys of rows not fetched yet would otherwise be left out.
    ds.fetchAll();
    const int column = ds.fieldIndex(QStringLiteral("KAYITNO"));
    for (int row = from; row < ds.rowCount(); ++row) keys << ds.value(row, column).toLongLong();
    return keys;
}

bool PaperWindow::collectAllClick()
{
    if (!frame().require(shell::Right::DEGISTIRME)) return false;
    if (!isRecordLocked()) return false;
    // Papers above the current row are not collected. The keys are fixed before the work starts,
    // so changes to the list during it have no effect on which papers are taken.
    const QList<qint64> keys = listedKeysFromCurrent();
    if (keys.isEmpty()) return false;
    BulkOutcome outcome;
    const QString collector = session().ctx.adsoyad;
    const bool ran = guarded(
        [&] { withChosenBox(chooseBox, m_box, [&] { outcome = rules().collectAll(keys, m_box, collector); }); });
    reloadList(keys.first());
    // A refusal ends the run at one paper. The count shown next still tells how many were
    // collected before it, and the answer is false so that the run does not pass as complete.
    if (outcome.stoppedBy) messages().warning(*outcome.stoppedBy);
    statusBar->showMessage(QStringLiteral("%1 Kayıt Tahsil Edildi").arg(outcome.done));
    return ran && !outcome.stoppedBy;
}

// Works on the saved paper, which serves as the pattern, so an open record is refused. The new
// papers change the account's balance, hence the refresh inside the same guard.
bool PaperWindow::seriesClick()
{
    const bool cheque = m_type == PaperType::Cheque;
    if (!frame().require(cheque ? shell::Right::EKISLEMYAP : shell::Right::OZELYETKI1)) return false;
    if (!isRecordLocked() || currentKey() == 0) return false;
    const std::optional<int> count =
        askNumber(cheque ? QStringLiteral("Çek Sayısını Giriniz") : QStringLiteral("Senet Sayısını Giriniz"), 1);
    if (!count || *count < 1) return false;
    const qint64 key = currentKey();
    const QString separator = paperParameters().separator();
    if (!guarded([&] {
            // noteSeries() takes the size of the whole set with the present note in it, as
            // saveForm() passes it too. An answer of 3 therefore goes to the cheques as 3 and to
            // the notes as 4.
            if (cheque)
                rules().chequeSeries(key, *count);
            else
                rules().noteSeries(key, *count + 1, separator);
            if (const std::optional<Paper> p = stored(key)) showBalance(p->giriscarikodu);
        }))
        return false;
    reloadList(key);
    return true;
}

// Starts a new record and then fills its boxes from the stored paper. Since the record is new,
// formPaper() gives it key 0 and does not start from the source row, so the save adds a second
// paper and leaves the first alone.
bool PaperWindow::copyClick()
{
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    const std::optional<Paper> source = stored(currentKey());
    if (!source) return false;
    if (!btn_yeniClick()) return false;
    showRow(source->kayitno);
    messages().information(m_type == PaperType::Cheque ? message::kChequeCopied : message::kNoteCopied);
    return true;
}

// Refused during an entry, because showing the found paper would replace the boxes being typed
// into.
bool PaperWindow::searchClick()
{
    if (!isRecordLocked()) return false;
    const std::optional<qint64> key = pickPaper(session(), messages(), this, m_type);
    return key && showKey(*key);
}

// Offers the companies and passes the chosen code on. A cancelled picker gives false without a
// message.
bool PaperWindow::copyToCompanyClick()
{
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    if (!isRecordLocked() || currentKey() == 0) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    Database& db = session().db;
    QList<shell::CompanyRecord> offered;
    if (!guarded([&] { offered = shell::LoginService(db, db.defaultTransaction()).companies(); })) return false;
    const std::optional<shell::CompanyRecord> picked = shell::pickCompany(session(), messages(), this, offered);
    return picked && copyToCompany(picked->code);
}

bool PaperWindow::copyToCompany(const QString& company)
{
    if (!isRecordLocked() || currentKey() == 0) return false;
    Database& db = session().db;
    // A copy of the login with the other company in it, used to load the user's rights there. The
    // session stays in its own company, and the rules get both the target and the rights that hold
    // in it.
    shell::LoginContext there = session().ctx;
    there.aktifsirketkodu = company;
    std::optional<qint64> copied;
    const qint64 key = currentKey();
    if (!guarded([&] {
            const shell::Rights rights =
                shell::RightsService(db, db.defaultTransaction()).load(there, definition().moduleKey);
            copied = rules().copyToCompany(key, company, rights);
        }))
        return false;
    if (!copied) return false;
    messages().information(QStringLiteral("Kaydın Kopyası ") + company +
                           QStringLiteral(" Şirketinde Oluşturuldu.Carisine Girmesi için Kopyalanan Şirkette "
                                          "Değiştir/Kaydet İşlemi Yapın."));
    return true;
}

// The same collection as collectClick(), for a note of which a part is already paid, without a
// question in front of it.
bool PaperWindow::collectRestClick()
{
    if (!lockAllowsChange()) return false;
    if (!frame().require(shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki:EkİşlemYap)")) ||
        !frame().require(shell::Right::DEGISTIRME))
        return false;
    const QString collector = session().ctx.adsoyad;
    return onShown([&](qint64 key) -> std::optional<PaperSaveResult> {
        Paper p = rules().stored(key);
        // No part payment means that there is no rest to collect. The empty result makes onShown()
        // answer false without reloading or telling anything.
        if (p.tutar <= 0.0) return std::nullopt;
        std::optional<PaperSaveResult> collected;
        withChosenBox(chooseBox, m_box, [&] { collected = rules().collect(key, m_box, collector); });
        return collected;
    });
}

// The shown note only names the account: the rules get the account and the day of the month, not
// the note's key. The list is reloaded without a key, since other notes may have changed too.
bool PaperWindow::reorganiseClick()
{
    if (!isRecordLocked() || currentKey() == 0) return false;
    const std::optional<Paper> p = stored(currentKey());
    if (!p) return false;
    const std::optional<int> day = askNumber(QStringLiteral("Senetler Ayın Hangi Gününde Ödenmek İsterniyor "), 1);
    if (!day) return false;
    if (!guarded([&] { rules().reorganise(p->giriscarikodu, *day); })) return false;
    reloadList();
    messages().information(message::kReorganised);
    return true;
}

// Gives the next note in the list the exit of the current one and moves on to it, so pressing F6
// again carries the exit further. With notes A, B and C and A current, the first press writes B
// and the second writes C.
bool PaperWindow::seriesExitClick()
{
    if (!frame().require(shell::Right::OZELYETKI1)) return false;
    if (!isRecordLocked() || currentKey() == 0) return false;
    const QList<qint64> keys = listedKeysFromCurrent();
    // Two rows are needed, one to copy from and one to write. The first key must be the paper
    // shown; if list and form stand on different papers, nothing is done.
    if (keys.size() < 2 || keys.first() != currentKey()) return false;
    if (!messages().question(message::kSeriesExitQuestion)) return false;
    const qint64 from = currentKey();
    const qint64 next = keys.at(1);
    std::optional<PaperSaveResult> result;
    if (!guarded([&] { result = rules().exitLike(from, next); })) {
        // The walk stands on the note that refused, as the list moved to it.
        reloadList(next);
        return false;
    }
    reloadList(next);
    tell(*result);
    statusBar->showMessage(savedText());
    return true;
}

// Reads the box and shows the charge as a side effect. datedNoteCalculate() wants just that
// display, while datedNoteWrite() goes on with the returned values, so both work from the same
// input.
std::optional<DatedNoteInput> PaperWindow::datedNoteInput()
{
    if (!m_datedBox) return std::nullopt;
    QString problem;
    std::optional<DatedNoteInput> in = m_datedBox->input(&problem);
    if (!in) {
        messages().warning(problem);
        return std::nullopt;
    }
    // The charge and the total due are shown before anything is made of them.
    const double charge = PaperRules::lateCharge(in->method, in->count, in->total, in->rate);
    m_datedBox->showCharge(charge, in->total + charge);
    return in;
}

bool PaperWindow::datedNoteCalculate()
{
    return datedNoteInput().has_value();
}

// Writes a whole set of dated notes from one entry. The form supplies everything but the due date,
// which comes from the dated box, and the amounts, which the rules divide from the total with its
// charge.
bool PaperWindow::datedNoteWrite()
{
    if (!m_datedBox || !isNewRecord()) return false;
    const std::optional<DatedNoteInput> in = datedNoteInput();
    // formPaper() takes a box without a number as 0, so unreadable boxes have to be refused before
    // it is called.
    if (!in || !guarded([this] { refuseUnreadableBoxes(); })) return false;
    const double charge = PaperRules::lateCharge(in->method, in->count, in->total, in->rate);
    Paper first = formPaper();
    first.tarihi = in->firstDue;
    const QString separator = paperParameters().separator();
    QList<qint64> keys;
    if (!guarded(
            [&] { keys = rules().datedNotes(first, in->total + charge, in->count, separator, charge, in->chargeRow); }))
        return false;
    m_datedBox->clear();
    // The rules have already written the notes, so the open entry is cancelled; saving it as well
    // would add one more note. Only then can the list be moved to the first note of the set.
    btn_iptalClick();
    reloadList(keys.isEmpty() ? 0 : keys.first());
    showBalance(first.giriscarikodu);
    statusBar->showMessage(savedText());
    return true;
}

// Asked when the window is about to close. During an entry, or with no paper shown, there is
// nothing to compare. If the check itself fails, the window may close, so a database error does
// not hold the user in it.
bool PaperWindow::closeCheck()
{
    if (!isRecordLocked() || currentKey() == 0) return true;
    std::optional<QString> mismatch;
    guarded([&] {
        if (const std::optional<Paper> p = stored(currentKey())) mismatch = rules().ledgerMismatch(*p);
    });
    if (!mismatch) return true;
    messages().warning(*mismatch);
    return false;
}

void PaperWindow::done(int result)
{
    // A paper whose account rows went astray keeps the window open for its repair.
    if (!closeCheck()) return;
    MoneyWindow::done(result);
}

// Copies the card into the entry boxes. The account's mobile number is kept in `m_mobile`, where
// sendThanks() picks it up after the save, and a second pick replaces it.
void PaperWindow::pickAccountClick()
{
    if (isRecordLocked() || !pickEntryAccount) return;
    const std::optional<accounts::AccountPick> card = pickEntryAccount();
    if (!card) return;
    m_mobile = card->row.text(QStringLiteral("CEP_TEL")).trimmed();
    if (m_type == PaperType::Note) {
        // A note carries the drawer's address and telephones from the card.
        QStringList address;
        for (const char* part : {"ADRES", "ILCE", "IL"}) address << card->row.text(QString::fromLatin1(part)).trimmed();
        setText(field("ADRES"), address.join(QLatin1Char(' ')).trimmed());
        setText(field("TEL"), card->row.text(QStringLiteral("TEL1")));
        setText(field("CEPTEL"), m_mobile);
    }
    setText(field("GIRISCARIKODU"), card->carikod);
    setText(field("GIRISCARIUNVAN"), card->firmaAdi);
    // The account is taken as the drawer of a cheque. A note keeps what its box says, which
    // clearForNew() sets to words::kAyni.
    if (m_type == PaperType::Cheque) setText(field("BORCLUSU"), card->firmaAdi);
    setText(field("OZELKOD1"), card->row.text(QStringLiteral("OZELKOD1")));
    setText(field("MUHASEBEKODU"), card->row.text(QStringLiteral("MUHASEBEKODU")));
    // The card's own currency goes along here; callers that know only the account's code leave
    // that argument out.
    takeAccountCurrency(card->carikod, card->row.text(QStringLiteral("HESAPPARABIRIMI")));
}

void PaperWindow::stateChosen()
{
    // A cheque is collected at the bank only after it went to the bank.
    if (text(field("ODEMEDURUMU")) != words::kBankaTah || text(field("CIKISTURU")) == words::kBanka) return;
    messages().warning(message::kChequeBankCollectFirst);
    // A stored paper goes back to the state it has in the database, a new one to the portfolio, so
    // the state that was turned down does not remain in the box and get saved.
    const std::optional<Paper> p = isNewRecord() ? std::nullopt : stored(currentKey());
    setText(field("ODEMEDURUMU"), p ? p->odemedurumu : words::kPortfoy);
}

QString PaperWindow::newRowStatus() const
{
    return m_type == PaperType::Cheque ? message::kNewCheque : message::kNewNote;
}

QString PaperWindow::changeStatus() const
{
    return m_type == PaperType::Cheque ? message::kChequeOpened : message::kNoteOpened;
}

// The exit kind decides whom to ask for: an endorsement goes to an account, every other kind, an
// empty one included, to a bank. The exit date is filled in for an account only; for a bank it
// stays as typed.
void PaperWindow::pickExitPartyClick()
{
    if (isRecordLocked()) return;
    const bool toAccount = text(field("CIKISTURU")) == words::kCiro;
    const std::optional<ExitParty> party = toAccount ? pickAccountParty() : pickBankParty();
    if (!party) return;
    setText(field("CIKISCARIKODU"), party->code);
    setText(field("CIKISCARIUNVAN"), party->name);
    if (toAccount) setDate(field("CIKISTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// For an unlocked cheque only. The focus is moved by a timer with the box as its context, so
// nothing happens if the box is gone by the time it fires.
void PaperWindow::pickBankClick()
{
    if (isRecordLocked() || m_type != PaperType::Cheque || !pickDrawnBank) return;
    const std::optional<cashbank::MoneyCardPick> bank = pickDrawnBank();
    if (!bank) return;
    // The bank the cheque is drawn on; its exit stays as it is (an exit is a
    // step of its own, with its kind and date, never a side effect of the entry).
    setText(field("BANKA"), bank->name);
    setText(field("SUBE"), bank->row.text(QStringLiteral("SUBEADI")));
    setText(field("HESAPNO"), bank->row.text(QStringLiteral("HESAPNO")));
    // After the picker has handed the focus back to the window.
    if (QWidget* number = box(field("HESAPNO"))) QTimer::singleShot(0, number, [number] { number->setFocus(); });
}

// Works on a locked record as well, since collecting a saved paper uses `m_box` too. The choice
// holds for the following papers until another box is picked, and showBox() then shows it in place
// of a paper's own box.
void PaperWindow::pickBoxClick()
{
    if (!chooseBox) return;
    const std::optional<cashbank::BoxChoice> picked = chooseBox();
    if (!picked) return;
    m_box = *picked;
    setText(field("KASAADI"), picked->kasaadi);
}

}  // namespace nor::portfolio
