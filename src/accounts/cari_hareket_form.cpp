// The controls of the account ledger window and their wiring.

#include "cari_hareket.h"

#include "captionfiles.h"
#include "columnchoices.h"
#include "datagrid.h"
#include "dataset.h"
#include "doubleclickaction.h"
#include "ekstrekomutlari.h"
#include "elidedlabel.h"
#include "ledgeradmincode.h"
#include "ledgerposting.h"
#include "ledgertransfer.h"
#include "ledgervocabulary.h"
#include "measuredcombobox.h"
#include "notesfieldbinding.h"
#include "programfiles.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/portfoliorequests.h"
#include "statementletter.h"
#include "tjxdbdateedit.h"
#include "tjxdbedit.h"
#include "windowcommand.h"
#include "windowrules.h"
#include "wrappingrow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace nor::accounts {
namespace {

/// Gives `window` back the height it had before `panel` was shown, once the
/// panel is hidden: a panel opened for one task leaves no empty height behind.
/// The height is the window's last while the panel was hidden (showing the
/// panel grows the window before the panel hears of it).
class HeightAcrossPanel : public QObject {
public:
    // The panel is the QObject parent, so the filter is deleted with the panel and the caller need
    // not keep the pointer.
    HeightAcrossPanel(QWidget* window, QWidget* panel) : QObject(panel), m_window(window), m_panel(panel)
    {
        // The starting height counts as one without the panel, so the panel must already be hidden
        // here; buildTransferPanel calls hide() before it creates this object.
        m_height = window->height();
        window->installEventFilter(this);
        panel->installEventFilter(this);
    }

protected:
    // It only observes: the base class result is returned in every case, so the window and the
    // panel still receive their own resize and hide events.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // isHidden() tests the panel's own hidden flag, not whether it is on screen, so heights
        // are also recorded while the window itself is not shown. Say the window is 700 high and
        // grows to 850 as the panel opens: the flag is already cleared, the resize is ignored and
        // 700 is kept.
        if (watched == m_window && event->type() == QEvent::Resize && m_panel->isHidden()) {
            m_height = m_window->height();
        } else if (watched == m_panel && event->type() == QEvent::HideToParent && m_window->height() > m_height) {
            // The layout drops the panel's height first, then the window can shrink back.
            if (QLayout* l = m_window->layout()) l->activate();
            // The width is left as the user has it now. The remembered height gives way to the
            // window's minimum: with 700 remembered and a minimum of 720, the window ends at 720.
            // The test above lets this run only when the window is higher than remembered, so
            // hiding the panel never enlarges a window to its old size.
            m_window->resize(m_window->width(), std::max(m_height, m_window->minimumHeight()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Neither pointer is owned. In buildTransferPanel the window is the parent of the panel, and
    // so outlives both the panel and this filter.
    QWidget* m_window;
    QWidget* m_panel;
    int m_height = 0;
};

// The statement commands over the window's current list, with its rights.
std::unique_ptr<EkstreKomutlari> statementCommands(Tfrm_cari_hareket& w)
{
    // Each call makes a new command object that belongs to the caller. In most menu handlers it is
    // a temporary that ends with the statement, so nothing set on it carries over to the next
    // command.
    auto commands = std::make_unique<EkstreKomutlari>(w.session(), w.messages(), &w);
    // The rights are read at the moment of the command, so a change of rights counts from the next
    // command on.
    commands->rights = w.rights();
    // Without a hook the object keeps the preview it was built with; assigning an empty function
    // here would wipe that out.
    if (w.previewStatement) commands->preview = w.previewStatement;
    return commands;
}

// Gives the statement as SQL text and parameters built from the list's request, not as rows copied
// out of the grid. Reports and mail therefore take the same filter and order as the list, and a
// column hidden in the grid makes no difference to them.
StatementList listedRows(const Tfrm_cari_hareket& w)
{
    const LedgerStatement st = LedgerList::statement(w.listRequest());
    return StatementList{st.sql, st.params};
}

StatementTexts statementTexts(const Tfrm_cari_hareket& w)
{
    StatementTexts texts;
    // The side word and the two captions are read anew for each statement, so the print follows
    // the balance view and settings of that moment.
    texts.sideWord = w.balanceView().side;
    texts.ozelkod1Caption = w.settings().ozelKod1Caption;
    texts.ozelkod2Caption = w.settings().ozelKod2Caption;
    return texts;
}

// Gathers the letter's data partly from the window's widgets: the title comes from edt_cariunvan
// and the currency from lbl_parabirimi. Both must be filled before a letter is asked for, or the
// letter gets empty texts.
LetterRequest letterRequest(Tfrm_cari_hareket& w)
{
    LetterRequest request;
    request.programFolder = w.session().ctx.programyolu;
    // Company and code come from the list's request, not from the row being edited, so the letter
    // is about the account whose list is shown.
    request.account = AccountRef{w.listRequest().company, w.listRequest().carikod};
    request.accountTitle = w.edt_cariunvan->text();
    request.balance = w.balanceView().shown;
    request.currencyShown = w.lbl_parabirimi->text();
    return request;
}

// Backgrounds of the due date cells, chosen in the colour rule of buildGrid. The two shades lie
// close together, so a change to one should be compared with the other.
const QColor kDueToday(248, 201, 209);
const QColor kOverdueInPortfolio(251, 201, 196);

}  // namespace

// The constructor calls this in its initialiser list, before the base class is built, so it may
// use its argument and constants but no state of the window. A language other than the three
// tested below leaves captionFile at its default.
shell::ModuleWindowDefinition Tfrm_cari_hareket::windowDefinition(const QString& language)
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("cari hareket");
    definition.windowKey = LedgerWindowSettings::kWindowKey;
    definition.caption = QStringLiteral("Cari Hareket");
    definition.parameters = LedgerWindowSettings::definitions();
    // These positions refer to the parameter list set just above, so the two have to be changed
    // together.
    definition.longParameterPositions = LedgerWindowSettings::longPositions();
    // The grid is the window's own data grid; it keeps its layout itself,
    // and the frame builds none of its own.
    definition.gridLayoutFile.clear();
    definition.showsGrid = false;
    if (language == QStringLiteral("English"))
        definition.captionFile = QStringLiteral("customer2.txt");
    else if (language == QStringLiteral("Français"))
        definition.captionFile = QStringLiteral("client2.txt");
    else if (language == QStringLiteral("Deutsch"))
        definition.captionFile = QStringLiteral("abnehmer2.txt");
    // The shared commands find their places by object name: pnl_komutlar is the bar made in
    // buildForm, edt_carikodu the code field of buildEntryPanel, and pnl_firmabilgisi the empty
    // widget of buildBottomPanel. Renaming one of those widgets means changing the name here too.
    definition.shared = {shell::shared::quickMenu(QStringLiteral("pnl_komutlar")),
                         shell::shared::companyInfo(QStringLiteral("edt_carikodu"))
                             .onBar(QStringLiteral("pnl_firmabilgisi"))
                             .withRight(shell::kNoRight)};
    return definition;
}

// The dataset is set up and m_outputs is created before buildForm, which builds the widgets and
// commands that work with them.
Tfrm_cari_hareket::Tfrm_cari_hareket(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, windowDefinition(session.ctx.dil), parent)
{
    setObjectName(QStringLiteral("frm_cari_hareket"));
    Dataset& ds = dataset();
    LedgerPosting::editRowsIn(ds);
    // The function runs for each new record and reads inputs and m_settings then, so values set
    // after construction still reach the defaults.
    frame().newRecordDefaults = [this](Dataset& d) { rows().newRowDefaults(d, inputs, m_settings); };
    // Its built-in preview is kept as "shown" inside the replacement below. The replacement tests
    // previewStatement at each print, so the hook may be set after construction, and without it
    // the built-in preview is used.
    m_outputs = std::make_unique<ReportOutputs>(session, messages, this);
    m_outputs->fastReportAlias = StatementPrints::kFastReportAlias;
    // A preview hook of the window's statements also shows what the report chooser printed.
    m_outputs->preview = [this, shown = m_outputs->preview](shell::LayoutPrint& print) {
        (previewStatement ? previewStatement : shown)(print);
    };
    buildForm();
    // The captions of the other interface languages, read at show.
    shell::ProgramFiles::declare(
        *this, shell::CaptionFiles::inEveryLanguage(QStringLiteral("customer2.txt"), QStringLiteral("client2.txt"),
                                                    QStringLiteral("abnehmer2.txt")) +
                   shell::CaptionFiles::menuFiles());
}

// Defined here, where ReportOutputs is a complete type: the smart pointer m_outputs needs that to
// delete its object.
Tfrm_cari_hareket::~Tfrm_cari_hareket() = default;

// Builds the window from top to bottom. Each part places itself next to one made earlier, so the
// order of the build calls below matters.
void Tfrm_cari_hareket::buildForm()
{
    // Label20 is a second name for the frame's lock label, not a new widget; followLock writes the
    // lock caption through it.
    Label20 = lbl_kilit;
    Label20->setToolTip(QStringLiteral("Kilitli Faturada  Değişiklik Yapmak İiçin Değiştir'e Basınız."));
    // The cast is unchecked: the window's own layout has to be a QVBoxLayout. The other build
    // methods rely on the same thing when they insert their parts.
    auto* outer = static_cast<QVBoxLayout*>(layout());

    // Top bar: the command buttons and the quick menu.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl_komutlar"));
    // In a second line where the window is narrower than the bar (a 1280-pixel screen).
    auto* barLayout = new WrappingRow(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    // Buttons appear on the bar in the order of these calls. Qt makes push buttons in a dialog
    // auto-default, and switching that off keeps Enter in a field from pressing one of them.
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        barLayout->addWidget(b);
        return b;
    };
    // The buttons made here without a connection, such as this one, get their handlers in
    // buildCommands, next to the menu commands that do the same work.
    btn_kaydet = button("btn_kaydet", QStringLiteral("Kaydet"));
    btn_yeni = button("btn_yeni", QStringLiteral("Yeni"));
    btn_sil = button("btn_sil", QStringLiteral("Sil"));
    btn_iptal = button("btn_iptal", QStringLiteral("İptal"));
    btn_degistir = button("btn_degistir", QStringLiteral("Değistir"));
    btn_carihareketbul = button("btn_carihareketbul", QStringLiteral("Arama"));
    BitBtn5 = button("BitBtn5", QStringLiteral("Kasa"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Çek"));
    BitBtn9 = button("BitBtn9", QStringLiteral("Senet"));
    BitBtn10 = button("BitBtn10", QStringLiteral("Banka"));
    BitBtn7 = button("BitBtn7", QStringLiteral("Cari Ekstre Yazdır"));
    BitBtn8 = button("BitBtn8", QStringLiteral("Bakiye Güncelle"));
    BitBtn11 = button("BitBtn11", QStringLiteral("Mail Gönder"));
    btn_kapat = button("btn_kapat", QStringLiteral("Kapat"));
    // Position 0 puts the bar above everything the frame has already placed in the layout.
    outer->insertWidget(0, bar);
    // The function keys belong to the buttons themselves, so a key does nothing while its button
    // is disabled.
    BitBtn5->setShortcut(QKeySequence(Qt::Key_F7));
    BitBtn6->setShortcut(QKeySequence(Qt::Key_F8));
    BitBtn9->setShortcut(QKeySequence(Qt::Key_F9));
    BitBtn10->setShortcut(QKeySequence(Qt::Key_F10));
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });

    // The grid also creates lbl_toplamlar, which the bottom panel looks up to place itself below
    // it, so buildGrid has to come before buildBottomPanel. The commands come last because they
    // connect buttons and controls made by the earlier steps.
    buildEntryPanel();
    buildGrid();
    buildBottomPanel();
    buildCommands();

    // Connected after all parts exist, because followLock uses cxGrid1, the bar's buttons and
    // Islemler1 without testing them for null.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, &Tfrm_cari_hareket::followLock);
    connect(&frame(), &shell::RecordFrame::focusField, this, &Tfrm_cari_hareket::focusField);
}

// Lays out the entry fields three caption and field pairs to a row, then binds them to the
// dataset's fields by name and adds the double-click actions. The order of the place() calls
// decides where each field stands.
void Tfrm_cari_hareket::buildEntryPanel()
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0, column = 0;
    // "column" counts pairs, not grid columns: pair n has its caption in grid column 2n and its
    // field in 2n + 1. The account title is pair 1 with a span of 2, so it covers grid columns 3
    // and 4, raises the count to 3 and ends the row.
    const auto place = [&](const QString& caption, QWidget* w, int span = 1) {
        auto* label = new QLabel(caption, panel);
        // The buddy is more than a keyboard aid here: the loop that names the labels reads each
        // field's object name through it.
        label->setBuddy(w);
        // The key is the exact Turkish caption, trailing spaces included; captionControls looks
        // the label up by the same text. Changing a caption here without changing it there loses
        // the label for the caption files.
        m_captionWidgets.insert(caption, label);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(w, row, column * 2 + 1, 1, span);
        column += span;
        if (column >= 3) {
            column = 0;
            ++row;
        }
        return label;
    };
    const auto edit = [&](const char* name) {
        auto* e = new shell::TJXDBEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setMessages(&messages());
        return e;
    };
    const auto dateEdit = [&](const char* name) {
        auto* e = new shell::TJXDBDateEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setMessages(&messages());
        e->setHataGoster(true);
        return e;
    };
    // The boxes are editable, so the items are suggestions and a record may hold a value that is
    // not among them.
    const auto combo = [&](const char* name, const QStringList& items) {
        auto* c = new MeasuredComboBox(panel);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->addItems(items);
        return c;
    };
    const QStringList currencies{QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};

    edt_carikodu = edit("edt_carikodu");
    // Read-only stops typing but not the binding: the field still shows CARIKOD of the current
    // record.
    edt_carikodu->setReadOnly(true);
    btn_cari = new QPushButton(QStringLiteral("..."), panel);
    btn_cari->setObjectName(QStringLiteral("btn_cari"));
    btn_cari->setAutoDefault(false);
    // The code field and its button share one grid cell through this wrapper, so the caption's
    // buddy is the wrapper and not edt_carikodu.
    auto* codeBox = new QWidget(panel);
    auto* codeLayout = new QHBoxLayout(codeBox);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->addWidget(edt_carikodu, 1);
    codeLayout->addWidget(btn_cari);
    QList<QLabel*> labels;
    // The wrapper needs its name before the labels are named; its caption becomes
    // lbl_pnl_carikodu.
    codeBox->setObjectName(QStringLiteral("pnl_carikodu"));
    labels << place(QStringLiteral("Carı Kodu"), codeBox);
    edt_cariunvan = edit("edt_cariunvan");
    edt_cariunvan->setReadOnly(true);
    labels << place(QStringLiteral("Carı Ünvan"), edt_cariunvan, 2);
    EDT_ISLEMTARIHI = dateEdit("EDT_ISLEMTARIHI");
    labels << place(QStringLiteral("Evrak Tarihi"), EDT_ISLEMTARIHI);
    edt_evrakno = edit("edt_evrakno");
    labels << place(QStringLiteral("Evrak No"), edt_evrakno);
    DBComboBox1 =
        combo("DBComboBox1", {QStringLiteral("DEVİR"), QStringLiteral("C.Hareket"), QStringLiteral("VİRMAN")});
    labels << place(QStringLiteral("İşlem Türü"), DBComboBox1);
    EDT_VADETARIHI = dateEdit("EDT_VADETARIHI");
    labels << place(QStringLiteral("Vade Tarihi"), EDT_VADETARIHI);
    DBEdit4 = edit("DBEdit4");
    Label15 = place(QStringLiteral("Özel kod 1"), DBEdit4);
    labels << Label15;
    DBEdit5 = edit("DBEdit5");
    Label16 = place(QStringLiteral("Özel kod 2 "), DBEdit5);
    labels << Label16;
    edt_borc = edit("edt_borc");
    labels << place(QStringLiteral("Borc"), edt_borc);
    edt_alacak = edit("edt_alacak");
    labels << place(QStringLiteral("Alacak"), edt_alacak);
    dbm_aciklama = new QPlainTextEdit(panel);
    dbm_aciklama->setObjectName(QStringLiteral("dbm_aciklama"));
    // Two lines at all times: a panel shown below does not squeeze it to one with scroll arrows.
    dbm_aciklama->setFixedHeight(48);
    labels << place(QStringLiteral("Aciklama"), dbm_aciklama);
    DBComboBox5 = combo("DBComboBox5", currencies);
    labels << place(QStringLiteral("Para Birimi"), DBComboBox5);
    DBEdit10 = edit("DBEdit10");
    labels << place(QStringLiteral("Ek Acıklama"), DBEdit10);
    DBEdit9 = edit("DBEdit9");
    labels << place(QStringLiteral("Evrak Durumu"), DBEdit9);
    DBEdit13 = edit("DBEdit13");
    labels << place(QStringLiteral("Muh.Kodu"), DBEdit13);
    DBComboBox4 = combo("DBComboBox4", {QStringLiteral("E"), QStringLiteral("H")});
    labels << place(QStringLiteral("Kilit"), DBComboBox4);
    DBEdit14 = edit("DBEdit14");
    labels << place(QStringLiteral("Satış Tems."), DBEdit14);
    DBEdit15 = edit("DBEdit15");
    labels << place(QStringLiteral("D.Borc"), DBEdit15);
    DBEdit16 = edit("DBEdit16");
    labels << place(QStringLiteral("D.Alacak"), DBEdit16);
    DBComboBox6 = combo("DBComboBox6", currencies);
    labels << place(QStringLiteral("2.Para Birimi"), DBComboBox6);
    DBEdit17 = edit("DBEdit17");
    DBEdit17->setReadOnly(true);
    labels << place(QStringLiteral("Ref.No"), DBEdit17);
    // Each label takes its name from its field, for example lbl_edt_borc for edt_borc. This has to
    // follow all the place() calls and the naming of the fields.
    for (QLabel* l : labels) l->setObjectName(QStringLiteral("lbl_") + l->buddy()->objectName());

    // The binding gets beginEdit() as a function, so the window itself decides whether a record
    // may go into editing.
    m_binding = new shell::NotesFieldBinding(
        dataset(), [this] { return beginEdit(); }, this);
    // The date edits fit in this list because they are TJXDBEdits too. Combo boxes and the notes
    // field are of other types and are bound one by one below.
    const QList<std::pair<shell::TJXDBEdit*, const char*>> edits = {
        {edt_carikodu, "CARIKOD"},
        {edt_cariunvan, "CARIUNVAN"},
        {EDT_ISLEMTARIHI, "ISLEMTARIHI"},
        {edt_evrakno, "EVRAKNO"},
        {EDT_VADETARIHI, "VADETARIHI"},
        {DBEdit4, "OZELKOD1"},
        {DBEdit5, "OZELKOD2"},
        {edt_borc, "BORC"},
        {edt_alacak, "ALACAK"},
        {DBEdit10, "EKACIKLAMA"},
        {DBEdit9, "EVRAKDURUMU"},
        {DBEdit13, "MUHASEBEKODU"},
        {DBEdit14, "SATISTEMSILCISI"},
        {DBEdit15, "D_BORC"},
        {DBEdit16, "D_ALACAK"},
        {DBEdit17, "KAYITNO"},
    };
    for (const auto& [e, field] : edits) m_binding->bind(e, QString::fromLatin1(field));
    m_binding->bind(DBComboBox1, QStringLiteral("ISLEMTURU"));
    m_binding->bind(DBComboBox5, QStringLiteral("PARABIRIMI"));
    m_binding->bind(DBComboBox4, QStringLiteral("KILIT"));
    m_binding->bind(DBComboBox6, QStringLiteral("D_PARABIRIMI"));
    m_binding->bind(dbm_aciklama, QStringLiteral("ACIKLAMA"));

    connect(btn_cari, &QPushButton::clicked, this, &Tfrm_cari_hareket::btn_cariClick);
    // Both special code fields share one slot. Qt emits editingFinished on Enter as well as on
    // leaving the field, so the slot can run without the focus moving and more than once for the
    // same text.
    connect(DBEdit4, &QLineEdit::editingFinished, this, &Tfrm_cari_hareket::OzelKodExit);
    connect(DBEdit5, &QLineEdit::editingFinished, this, &Tfrm_cari_hareket::OzelKodExit);
    new DoubleClickAction(EDT_VADETARIHI, [this] { EDT_VADETARIHIDblClick(); });
    // Pairs each field with the column name handed to distinctValueDblClick when the field is
    // double-clicked.
    const QList<std::pair<QWidget*, const char*>> distinct = {
        {DBComboBox1, "Islemturu"}, {DBEdit4, "ozelkod1"},    {DBEdit5, "ozelkod2"},         {dbm_aciklama, "aciklama"},
        {DBEdit9, "evrakdurumu"},   {DBEdit10, "ekaciklama"}, {DBEdit14, "satistemsilcisi"},
    };
    for (const auto& [w, column] : distinct) {
        const QString name = QString::fromLatin1(column);
        // A double click reaches the widget under the mouse, not its container. In a plain text
        // edit that is the viewport, so an action on dbm_aciklama itself would miss clicks in the
        // text.
        QWidget* target = w == dbm_aciklama ? dbm_aciklama->viewport() : w;
        // Likewise the text part of an editable combo box is a child line edit that takes the
        // clicks. A combo box without one keeps the box itself as target.
        if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit()) target = box->lineEdit();
        // The name is captured by value because the loop variable is gone by the time of the
        // click.
        new DoubleClickAction(target, [this, name] { distinctValueDblClick(name); });
    }
}

void Tfrm_cari_hareket::buildTransferPanel()
{
    // Hidden until "Virman Yap": nothing of it is made for a window that never shows it.
    if (ScrollBox1) return;
    // Unlike the entry panel, these fields are never given to m_binding: they are plain inputs, so
    // typing here does not put the current record into editing.
    ScrollBox1 = new QGroupBox(QStringLiteral("VIRMAN BİLGİLERİ"), this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto* grid = new QGridLayout(ScrollBox1);
    const auto line = [&](const char* name) {
        auto* e = new QLineEdit(ScrollBox1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    DBEdit1 = line("DBEdit1");
    DBEdit1->setReadOnly(true);
    DBEdit8 = line("DBEdit8");
    DBEdit8->setReadOnly(true);
    BitBtn1 = new QPushButton(QStringLiteral("..."), ScrollBox1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    DBEdit6 = line("DBEdit6");
    DBComboBox2 = new MeasuredComboBox(ScrollBox1);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->setEditable(true);
    // The choices leave out "VİRMAN", which the entry panel's DBComboBox1 does offer.
    DBComboBox2->addItems({QStringLiteral("DEVİR"), QStringLiteral("C.Hareket")});
    JXDBDateEdit1 = line("JXDBDateEdit1");
    JXDBDateEdit2 = line("JXDBDateEdit2");
    DBEdit11 = line("DBEdit11");
    DBEdit12 = line("DBEdit12");
    DBComboBox3 = new MeasuredComboBox(ScrollBox1);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->setEditable(true);
    DBComboBox3->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    DBEdit7 = line("DBEdit7");
    BitBtn3 = new QPushButton(QStringLiteral("Virman Yap"), ScrollBox1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4 = new QPushButton(QStringLiteral("İptal"), ScrollBox1);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setToolTip(QStringLiteral("İptal   F3"));
    const QList<std::pair<QString, QWidget*>> fields = {
        {QStringLiteral("Carı Kodu"), DBEdit1},
        {QStringLiteral("Carı Ünvan"), DBEdit8},
        {QStringLiteral("Evrak No"), DBEdit6},
        {QStringLiteral("İşlem Türü"), DBComboBox2},
        {QStringLiteral("Evrak Tarihi"), JXDBDateEdit1},
        {QStringLiteral("Vade Tarihi"), JXDBDateEdit2},
        {QStringLiteral("Borc"), DBEdit11},
        {QStringLiteral("Alacak"), DBEdit12},
        {QStringLiteral("Döviz Türü"), DBComboBox3},
        {QStringLiteral("Aciklama"), DBEdit7},
    };
    // Two pairs to a row: field i goes to row i / 2, on the left when i is even and on the right
    // when odd. Field 3, "İşlem Türü", lands in row 1 with its caption in column 2 and its box in
    // column 3. The ten fields fill rows 0 to 4.
    int i = 0;
    for (const auto& [caption, w] : fields) {
        grid->addWidget(new QLabel(caption, ScrollBox1), i / 2, (i % 2) * 2);
        grid->addWidget(w, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Column 4 of row 0 is just right of the account title, beyond the two pairs.
    grid->addWidget(BitBtn1, 0, 4);
    // After the loop i is 10, so the buttons go to row 6 and stay below the fields if more pairs
    // are added to the list.
    grid->addWidget(BitBtn3, i / 2 + 1, 1);
    grid->addWidget(BitBtn4, i / 2 + 1, 3);
    // Hidden before it joins the layout and before HeightAcrossPanel reads the window's height;
    // otherwise the height to return to could include the panel.
    ScrollBox1->hide();
    // The place is worked out from the entry panel's present index, so it is right even though the
    // grid and the bottom panel are already in the layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(panel) + 1, ScrollBox1);
    // The guard at the top of this method lets this run once per window; a second filter would
    // resize the window a second time on each hide.
    new HeightAcrossPanel(this, ScrollBox1);

    // These connections are made here and not in buildCommands, because the buttons do not exist
    // until the panel is first needed.
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_cari_hareket::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_cari_hareket::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrm_cari_hareket::BitBtn4Click);
}

void Tfrm_cari_hareket::buildGrid()
{
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setMessages(&messages());
    // Stretch 1 gives the grid the spare height, so enlarging the window shows more rows.
    static_cast<QVBoxLayout*>(layout())->insertWidget(bodyPosition(), cxGrid1, 1);
    cxGrid1->setDataset(&dataset());
    cxGrid1->setMultiSelect(true);
    cxGrid1->setIncrementalSearch(true, QStringLiteral("ACIKLAMA"));
    cxGrid1->setEmptyText(
        QStringLiteral("<Hiç Kayıt Yok. Yeni Kayıt İçin YENİ yazısına-ikonuna basın ve bilgileri girip kaydedin.>"));
    // Each group shows the average of its due dates, not a sum, which would mean nothing for
    // dates.
    cxGrid1->addGroupSummary(QStringLiteral("VADETARIHI"), SummaryKind::Average, QStringLiteral("VADE:"));
    // The rule is attached to the due date column but also needs two other fields of the same row,
    // which it reads from the dataset by row number.
    cxGrid1->addColourRule(QStringLiteral("VADETARIHI"), [this](const QVariant& value, int row) {
        Dataset& ds = dataset();
        const auto cell = [&](const char* field) {
            // Fields are looked up by name at each call, so the order of the query's columns does
            // not matter. A field the query lacks reads as an empty text instead of being fetched
            // with index -1.
            const int c = ds.fieldIndex(QString::fromLatin1(field));
            return c >= 0 ? ds.value(row, c).toString() : QString();
        };
        CellColours colours;
        // Today's date is taken at each evaluation, so a window left open past midnight marks by
        // the new day whenever its cells are coloured again.
        switch (LedgerList::dueMark(value, cell("EVRAKDURUMU"), cell("ISLEMTURU"), QDate::currentDate())) {
            case DueMark::DueToday:
                colours.background = kDueToday;
                break;
            case DueMark::OverdueInPortfolio:
                colours.background = kOverdueInPortfolio;
                break;
            case DueMark::None:
                break;
        }
        // With DueMark::None the colours go back untouched, as they were default-constructed.
        return colours;
    });
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { cxGrid1DblClick(); });
    // The totals of every currency in one line: cut at the window's width, whole in its tip.
    lbl_toplamlar = new ElidedLabel(this);
    lbl_toplamlar->setObjectName(QStringLiteral("lbl_toplamlar"));
    auto* outer = static_cast<QVBoxLayout*>(layout());
    // Placed right under the grid; buildBottomPanel then uses this label's index to go below it.
    outer->insertWidget(outer->indexOf(cxGrid1) + 1, lbl_toplamlar);
}

namespace {

// The list's columns in the order it shows them, with their captions.
const QList<std::pair<const char*, const char*>> kListColumns = {
    {"ISLEMTARIHI", "ISLEM TARIHI"},
    {"ISLEMTURU", "ISLEM TURU"},
    {"EVRAKNO", "EVRAK NO"},
    {"VADETARIHI", "VADE TARIHI"},
    {"BORC", "BORC"},
    {"ALACAK", "ALACAK"},
    {"BAKIYE", "BAKIYE"},
    {"PARABIRIMI", "P.B"},
    {"ACIKLAMA", "ACIKLAMA"},
    {"EKACIKLAMA", "EK ACIKLAMA"},
    {"OZELKOD1", "OZELKOD1"},
    {"OZELKOD2", "OZELKOD2"},
    {"SATISTEMSILCISI", "SATIS TEMSILCISI"},
    {"EVRAKDURUMU", "EVRAK DURUMU"},
    {"DOVIZKURU", "KUR"},
    {"D_BORC", "D_BORC"},
    {"D_ALACAK", "D_ALACAK"},
    {"D_BAKIYE", "D_BAKIYE"},
    {"D_PARABIRIMI", "D_PB"},
    {"E_BORC", "E_BORC"},
    {"E_ALACAK", "E_ALACAK"},
    {"E_BAKIYE", "E_BAKIYE"},
    {"E_PARABIRIMI", "E_PB"},
    {"KILIT", "KILIT"},
    {"EVRAKKAYITNO", "E.KAYITNO"},
    {"EVRAKCINSI", "EVRAK CINSI"},
    {"DEGISTIRMETARIHI", "D.TARIHI"},
    {"KULLANICI", "KULLANICI"},
    {"MUHASEBEKODU", "MUHASEBEKODU"},
    {"KAYITNO", "REF NO"},
};

}  // namespace

// The field names of kListColumns, in its order. The list is built on the first call and kept
// until the program ends, so the returned reference stays valid.
const QStringList& Tfrm_cari_hareket::listColumns()
{
    static const QStringList fields = [] {
        QStringList out;
        // Names and captions in the table are converted as Latin-1, so entries must stay within
        // that character set; a Turkish letter such as "İ" would come out wrong.
        for (const auto& [field, caption] : kListColumns) out << QString::fromLatin1(field);
        return out;
    }();
    return fields;
}

void Tfrm_cari_hareket::arrangeColumns()
{
    // Captions and visible columns are set only with an open dataset. A call made earlier does
    // nothing and is not remembered, so the method has to be called again once the dataset is
    // open.
    if (!dataset().isOpen()) return;
    for (const auto& [field, caption] : kListColumns)
        cxGrid1->setCaption(QString::fromLatin1(field), QString::fromLatin1(caption));
    // The captions alone do not arrange anything; this call passes on which columns are shown and
    // in what order.
    cxGrid1->setVisibleColumns(listColumns());
}

void Tfrm_cari_hareket::buildBottomPanel()
{
    // Two lines: the balance, then the order and the date range; in one line
    // they are wider than a 1280-pixel screen and squeeze the balance's boxes.
    auto* bottom = new QWidget(this);
    auto* lines = new QVBoxLayout(bottom);
    lines->setContentsMargins(0, 0, 0, 0);
    // The helpers below capture "row" by reference. When it is pointed at a second layout further
    // down, caption() and the date boxes go to the second line without any change to the helpers.
    auto* row = new QHBoxLayout;
    lines->addLayout(row);
    const auto caption = [&](const QString& text) {
        auto* l = new QLabel(text, bottom);
        // These captions share one map with those of the entry panel, so a text must not occur in
        // both: the later insert would replace the earlier label.
        m_captionWidgets.insert(text, l);
        row->addWidget(l);
    };
    const auto box = [&](const char* name, const QString& text) {
        caption(text);
        auto* e = new QLineEdit(bottom);
        e->setObjectName(QString::fromLatin1(name));
        // The totals are figures for reading; edits to the amounts are made in edt_borc and
        // edt_alacak of the entry panel.
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        // Room for the largest amount the card holds, so the figure is read whole.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999.999,99")) + 12);
        row->addWidget(e);
        return e;
    };
    edt_tborc = box("edt_tborc", QStringLiteral("T.Borc"));
    edt_talacak = box("edt_talacak", QStringLiteral("T.Alacak"));
    edt_bakiye = box("edt_bakiye", QStringLiteral("Bakiye"));
    Label14 = new QLabel(QStringLiteral("B/A"), bottom);
    Label14->setObjectName(QStringLiteral("Label14"));
    row->addWidget(Label14);
    lbl_parabirimi = new QLabel(bottom);
    lbl_parabirimi->setObjectName(QStringLiteral("lbl_parabirimi"));
    row->addWidget(lbl_parabirimi);
    // The balance's side and currency are written after every save: room for
    // the longest of them from the start, or the window grew as a row was saved.
    const auto roomFor = [](QLabel* label, const QStringList& texts) {
        // The widest of the given texts, measured in the label's own font, becomes the minimum
        // width, with the label's margin added on both sides. A text longer than these can still
        // widen the label.
        int widest = 0;
        for (const QString& t : texts) widest = std::max(widest, label->fontMetrics().horizontalAdvance(t));
        label->setMinimumWidth(widest + 2 * label->margin());
    };
    roomFor(Label14, {QStringLiteral("B/A"), balanceSideWord(BalanceSide::Debit), balanceSideWord(BalanceSide::Credit),
                      balanceSideWord(BalanceSide::Zero)});
    // "TL" is left out of the list because it is shorter than the two measured here.
    roomFor(lbl_parabirimi, {QStringLiteral("EURO"), QStringLiteral("USD")});
    CheckBox1 = new QCheckBox(QStringLiteral("Vadesi Gelmemişleri "), bottom);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    row->addWidget(CheckBox1);
    // This label finishes the check box's sentence: together they say that amounts not yet due are
    // left out of the calculation. It is a separate label, so clicking it does not toggle the box.
    row->addWidget(new QLabel(QStringLiteral("Hesaplama İşlemine  Katma"), bottom));
    BitBtn2 = new QPushButton(QStringLiteral("Hesapla"), bottom);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    row->addWidget(BitBtn2);
    row->addStretch(1);
    // From here on the helpers fill the second line.
    row = new QHBoxLayout;
    lines->addLayout(row);
    caption(QStringLiteral("Sıralama"));
    cmb_index1 = new MeasuredComboBox(bottom);
    cmb_index1->setObjectName(QStringLiteral("cmb_index1"));
    addColumnChoices(cmb_index1, LedgerList::orderItems());
    // The entry is chosen by its data, not by its position or caption, so reordering the choices
    // keeps this default. If no entry carried the value, findData would return -1 and the box
    // would start with nothing selected.
    cmb_index1->setCurrentIndex(cmb_index1->findData(QStringLiteral("Islemtarihi")));
    row->addWidget(cmb_index1);
    caption(QStringLiteral("İşlem Tarihi"));
    const auto dateBox = [&](const char* name) {
        auto* e = new QLineEdit(bottom);
        e->setObjectName(QString::fromLatin1(name));
        makeTypedBox(e);
        // Wide enough for a date written as dd.mm.yyyy, whatever the font.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99.99.9999")) + 12);
        row->addWidget(e);
        return e;
    };
    edt_islemtarihi1 = dateBox("edt_islemtarihi1");
    edt_islemtarihi2 = dateBox("edt_islemtarihi2");
    btnOkey = new QPushButton(QStringLiteral("Sırala"), bottom);
    btnOkey->setObjectName(QStringLiteral("btnOkey"));
    btnOkey->setToolTip(QStringLiteral("Carı Hareketleri  Sırala"));
    row->addWidget(btnOkey);
    // "Firma Bilgisi Göster" (a shared command) goes here.
    auto* summary = new QWidget(bottom);
    // The name that windowDefinition gives to the company information command; the widget itself
    // stays empty here.
    summary->setObjectName(QStringLiteral("pnl_firmabilgisi"));
    row->addWidget(summary);
    row->addStretch(1);
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->insertWidget(outer->indexOf(lbl_toplamlar) + 1, bottom);

    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_cari_hareket::BitBtn2Click);
    connect(btnOkey, &QPushButton::clicked, this, &Tfrm_cari_hareket::btnOkeyClick);
    // The double-click action is set on the first date box alone.
    new DoubleClickAction(edt_islemtarihi1, [this] { edt_islemtarihi1DblClick(); });
}

// Joins the frame's menu commands, the bar's buttons and this window's own menus to their
// handlers. A command found both on the bar and in a menu calls the same method, so a change to
// the method covers both.
void Tfrm_cari_hareket::buildCommands()
{
    // The frame's record commands run this window's own versions.
    takeCommand(Kaydet1, [this] { btn_kaydetClick(); });
    // takeCommand makes the frame's existing menu item run this handler, so the item keeps its
    // place in the menu and no second one is added.
    takeCommand(Yeni1, [this] { btn_yeniClick(); });
    takeCommand(Sil1, [this] { btn_silClick(); });
    takeCommand(ptal1, [this] { btn_iptalClick(); });
    takeCommand(Degistir1, [this] { btn_degistirClick(); });
    Degistir1->setText(QStringLiteral("Değistir"));
    takeCommand(Arama1, [this] { btn_carihareketbulClick(); });
    Arama1->setText(QStringLiteral("Cari Hareket Arama"));
    // The frame's exports write the data grid as it shows the rows.
    takeCommand(ExceleAktar1, [this] { ExceleAktar1Click(); });

    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_degistir, &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(btn_carihareketbul, &QPushButton::clicked, this, &Tfrm_cari_hareket::btn_carihareketbulClick);
    connect(BitBtn8, &QPushButton::clicked, this, &Tfrm_cari_hareket::BitBtn8Click);
    connect(btn_kapat, &QPushButton::clicked, this, [this] { close(); });

    // "auto slot" makes this a generic lambda, so each call can pass a lambda of its own type.
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        return shell::addWindowCommand(this, menu, text, key, slot);
    };

    // "Diğer": the frame's items, the grid's own layout command in place of the plain grid's.
    for (QAction* a : Diger1->actions())
        if (a->text() == QStringLiteral("Tablo Ayarlarını Kaydet") ||
            a->text() == QStringLiteral("Tablo Ayarlarını Yükle"))
            Diger1->removeAction(a);
    // The separator comes after the two items are removed, so it divides what is left of the
    // frame's items from those this window adds.
    Diger1->addSeparator();
    SecilenleriGetir1 = add(Diger1, QStringLiteral("Secilenleri Getir"), {}, [this] { SecilenleriGetir1Click(); });
    VadeHesaplari1 = Diger1->addAction(QStringLiteral("Vade Hesapları"));
    linkWindow(VadeHesaplari1, portfolio::DueDateRequest::kWindowClass);
    connect(VadeHesaplari1, &QAction::triggered, this, [this] { VadeHesaplari1Click(); });
    CekKaydininAciklamaDegeriniSil1 = add(Diger1, QStringLiteral("Çek Kaydının Aciklama Değerini Sil"), {},
                                          [this] { CekKaydininAciklamaDegeriniSil1Click(); });
    // The frame's export dialog, over the data grid.
    TabloBilgileriniDisariyaVer1 = nullptr;
    // The frame's item is looked for by object name, so its visible text may change. If it is
    // found, its command is taken over; if not, the window adds an item of its own. In both cases
    // the member ends up pointing to the item in use.
    for (QAction* a : Diger1->actions())
        if (a->objectName() == QStringLiteral("TabloBilgileriniDisariyaVer1")) TabloBilgileriniDisariyaVer1 = a;
    if (TabloBilgileriniDisariyaVer1)
        takeCommand(TabloBilgileriniDisariyaVer1, [this] { TabloBilgileriniDisariyaVer1Click(); });
    else
        TabloBilgileriniDisariyaVer1 = add(Diger1, QStringLiteral("Tablo Bilgilerini Dışarıya Ver"), {},
                                           [this] { TabloBilgileriniDisariyaVer1Click(); });
    TabloOzellikleriniKaydet1 =
        add(Diger1, QStringLiteral("Tablo Özelliklerini Kaydet"), {}, [this] { TabloOzellikleriniKaydet1Click(); });
    ProjeSantiyeyeIsle1 =
        add(Diger1, QStringLiteral("Proje-Şantiyeye İşle"), {}, [this] { ProjeSantiyeyeIsle1Click(); });
    MailGonder1 = add(Diger1, QStringLiteral("Ekstreyi Mail Olarak Gönder"), {}, [this] { MailGonder1Click(); });
    // The bar's button runs the same slot as the menu item above.
    connect(BitBtn11, &QPushButton::clicked, this, &Tfrm_cari_hareket::MailGonder1Click);

    // "Ekstreler": the statements print the rows as listed (filter and order).
    Ekstreler1 = new QMenu(QStringLiteral("Ekstreler"), this);
    // The menu actions below hold copies of this lambda, since the local one is gone when
    // buildCommands returns. It captures just the window and gathers rows and texts at each click,
    // so a statement follows the list as it stands then.
    const auto form = [this](StatementForm f) {
        statementCommands(*this)->sabitEkstre(f, listedRows(*this), statementTexts(*this));
    };
    // A layout file reads the listed rows; "Raporlama" prints over them afterwards.
    const auto layout = [this](const QString& file) {
        // A layout file not ending in ".fr3" drops the rows kept by an earlier receipt, so
        // "Raporlama" goes back to the listed rows. After "Dekont Bas", for instance, "Rapor
        // (Ekstre)" clears them while "Ekstre (FR3)" leaves them in place. The comparison is
        // case-sensitive.
        if (!file.endsWith(QLatin1String(".fr3"))) m_boundRows.reset();
        statementCommands(*this)->rapor(file, listedRows(*this), statementTexts(*this));
    };
    add(Ekstreler1, QStringLiteral("Ekstre ( Bakiyeli Geniş-Sabıt )"), {}, [form] { form(StatementForm::Wide); });
    add(Ekstreler1, QStringLiteral("Ekstre ( Bakiyeli Dar -Sabıt)"), {}, [form] { form(StatementForm::Narrow); });
    add(Ekstreler1, QStringLiteral("Rapor (Ekstre)"), QKeySequence(Qt::CTRL | Qt::Key_P),
        [layout] { layout(QStringLiteral("carihareket2.frf")); });
    add(Ekstreler1, QStringLiteral("Rapor (Ekstre Dar )"), {},
        [layout] { layout(QStringLiteral("carihareket_dar.frf")); });
    add(Ekstreler1, QStringLiteral("Ekstre (FR3)"), {}, [layout] { layout(QStringLiteral("carihareket.fr3")); });
    add(Ekstreler1, QStringLiteral("Detaylı Cari Ekstre"), {}, [form] { form(StatementForm::Detailed); });
    add(Ekstreler1, QStringLiteral("Detaylı Cari Ekstre (Dar)"), {}, [form] { form(StatementForm::DetailedNarrow); });
    CariHareketRaporlari1 =
        add(Ekstreler1, QStringLiteral("Cari Hareket Raporları"), {}, [this] { openWindow(MovementReportsRequest{}); });
    add(Ekstreler1, QStringLiteral("Ekstre Örneği 1"), {}, [layout] { layout(QStringLiteral("carihareket2.fr3")); });
    // The template is declared on the menu item itself, so the file the command needs is tied to
    // that command. The argument false stands for the plain letter, true for the BA-BS one below.
    shell::ProgramFiles::declare(*add(Ekstreler1, QStringLiteral("Mutabakat Mektubu"), {},
                                      [this] { statementCommands(*this)->mutabakatMektubu(letterRequest(*this)); }),
                                 {ReconciliationLetter::templateFile(false)});
    QAction* baBsLetter = add(Ekstreler1, QStringLiteral("Mutabakat Mektubu  (BA-BS)"), {}, [this] {
        // The object is held in a variable here, unlike in the other handlers, because its "ask"
        // function may have to be replaced before the letter starts. Without inputText it keeps
        // its own.
        const auto commands = statementCommands(*this);
        if (inputText) commands->ask = inputText;
        commands->mutabakatMektubuBaBs(letterRequest(*this));
    });
    baBsLetter->setToolTip(QStringLiteral("TXT_BAADET  -  TXT_BATUTAR  -  TXT_BAKDV"));
    shell::ProgramFiles::declare(*baBsLetter, {ReconciliationLetter::templateFile(true)});
    // Both of this window's menus are inserted before Kapat1, this one first, so the menu bar
    // reads "Ekstreler", "İşlemler" and then the close item.
    menuBar->insertMenu(Kapat1, Ekstreler1);
    BitBtn7->setEnabled(true);
    // The button prints the same narrow layout as "Rapor (Ekstre Dar )", by way of the same
    // lambda, so it also clears the receipt's rows.
    connect(BitBtn7, &QPushButton::clicked, this, [layout] { layout(QStringLiteral("carihareket_dar.frf")); });

    Islemler1 = new QMenu(QStringLiteral("İşlemler"), this);
    VirmanYap1 = add(Islemler1, QStringLiteral("Virman Yap"), {}, [this] { VirmanYap1Click(); });
    SenetTahsilEt1 = add(Islemler1, QStringLiteral("Senet Tahsil Et"), QKeySequence(Qt::CTRL | Qt::Key_T),
                         [this] { SenetTahsilEt1Click(); });
    DekontBas1 = add(Islemler1, QStringLiteral("Dekont Bas"), {}, [this] {
        Dataset& rows = dataset();
        // A receipt needs a current row; with a closed dataset or an empty list the command ends
        // here and leaves m_boundRows as it was.
        if (!rows.isOpen() || rows.currentRow() < 0) return;
        const qint64 key = rows.value(QStringLiteral("KAYITNO")).toLongLong();
        // The receipt's row stays what "Raporlama" prints over, as the receipt binds it.
        m_boundRows = StatementPrints::receiptRow(key, session().ctx.aktifsirketkodu);
        // The receipt is identified by the record's KAYITNO, so it does not depend on the row's
        // position in the list.
        statementCommands(*this)->dekontBas(key);
    });
    Raporlama1 = add(Islemler1, QStringLiteral("Raporlama"), {}, [this] { Raporlama1Click(); });
    Islemler1->addSeparator();
    YoneticiKodu1 = add(Islemler1, QStringLiteral("Yönetici Kodu"), {}, [this] { YoneticiKodu1Click(); });
    HataliCariHareketSilme1 =
        add(Islemler1, QStringLiteral("Hatalı Cari Hareket Silme"), {}, [this] { HataliCariHareketSilme1Click(); });
    menuBar->insertMenu(Kapat1, Islemler1);
}

void Tfrm_cari_hareket::MailGonder1Click()
{
    // The current row's account comes first. If that is empty, as with no row to read, the code
    // the window was opened with is used.
    QString code = currentText("CARIKOD");
    if (code.isEmpty()) code = inputs.carikod.trimmed();
    // The balance mailed is the one the window shows, not one worked out from the listed rows, so
    // the two can differ when the list is narrowed by a filter.
    statementCommands(*this)->mailGonder(AccountRef{session().ctx.aktifsirketkodu, code}, listedRows(*this),
                                         m_balance.shown);
}

void Tfrm_cari_hareket::ExceleAktar1Click()
{
    // The right is checked before anything else; when it is refused, no rows are read and no
    // output starts.
    if (!frame().require(shell::Right::VERIVER)) return;
    // The rows are passed as a function, so it is up to m_outputs when the grid is read, or
    // whether it is read at all.
    m_outputs->excelAktar([this] { return cxGrid1->exportRows(); }, titleText());
}

void Tfrm_cari_hareket::TabloBilgileriniDisariyaVer1Click()
{
    // The same right as for the Excel export, as both hand the grid's rows out of the program.
    if (!frame().require(shell::Right::VERIVER)) return;
    m_outputs->disariyaVer([this] { return cxGrid1->exportRows(); }, titleText());
}

void Tfrm_cari_hareket::Raporlama1Click()
{
    // Printing has its own right, apart from the one for exports.
    if (!frame().require(shell::Right::RAPOR)) return;
    // After a receipt, m_boundRows holds that single row and the report prints over it; otherwise
    // it prints over the listed rows. value_or evaluates its argument either way, so the list's
    // statement is built even when it is not used.
    m_outputs->rapor(m_boundRows.value_or(listedRows(*this)));
}

// "locked" is the resting state, in which the record is not being edited. The grid, new, delete,
// search and the "İşlemler" menu work then and are switched off during editing, so that the user
// does not move to another row or start another operation halfway through a change.
void Tfrm_cari_hareket::followLock(bool locked)
{
    cxGrid1->setEnabled(locked);
    // Save, cancel and change are not in this list, so this method leaves their state alone.
    for (QWidget* w : std::initializer_list<QWidget*>{btn_yeni, btn_sil, btn_carihareketbul}) w->setEnabled(locked);
    Islemler1->setEnabled(locked);
    // The text comes from the frame on each change, so the label and the frame's own lock state
    // agree.
    Label20->setText(frame().lockCaption());
}

// Returns the controls in the order of the caption file's lines. The position in the list is the
// only link between a translated line and its control, so an entry inserted or removed shifts all
// the captions after it.
QList<QWidget*> Tfrm_cari_hareket::captionControls()
{
    // Line n of the caption file names control n; lines 13 and 19 also name
    // "Muh.Kodu" and "Bakiye Güncelle" (applyForeignCaptions).
    static const QStringList order = {
        QStringLiteral("Carı Kodu"),   QStringLiteral("Carı Ünvan"),    QStringLiteral("Evrak Tarihi"),
        QStringLiteral("Evrak No"),    QStringLiteral("İşlem Türü"),    QStringLiteral("Vade Tarihi"),
        QStringLiteral("Özel kod 1"),  QStringLiteral("Özel kod 2 "),   QStringLiteral("Borc"),
        QStringLiteral("Alacak"),      QStringLiteral("Aciklama"),      QStringLiteral("Para Birimi"),
        QStringLiteral("Ek Acıklama"), QStringLiteral("Evrak Durumu"),  QStringLiteral("Satış Tems."),
        QStringLiteral("Kilit"),       QStringLiteral("2.Para Birimi"), QStringLiteral("Ref.No"),
        QStringLiteral("D.Borc"),      QStringLiteral("D.Alacak"),      QStringLiteral("T.Borc"),
        QStringLiteral("T.Alacak"),    QStringLiteral("Bakiye"),
    };
    QList<QWidget*> out;
    // A caption not found in the map gives a null pointer that still takes its place, which keeps
    // the later entries in step with their lines. The texts must match those used when the labels
    // were made, down to the trailing space in "Özel kod 2 ".
    for (const QString& caption : order) out << m_captionWidgets.value(caption);
    // The 23 captions above are followed by these four, 27 in all. The check box and the button
    // are added directly because they carry their own text and have no label in the map.
    out << CheckBox1 << BitBtn2 << m_captionWidgets.value(QStringLiteral("İşlem Tarihi"))
        << m_captionWidgets.value(QStringLiteral("Sıralama"));
    return out;
}

}  // namespace nor::accounts
