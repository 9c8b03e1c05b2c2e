// The account card window's controls, tabs, menus and commands; the
// command handlers are in firma_girisi.cpp.

#include "firma_girisi.h"

#include "dropdownbutton.h"
#include "elidedlabel.h"
#include "requests/cashbankrequests.h"
#include "requests/contractrequests.h"
#include "requests/invoicerequests.h"
#include "requests/messagingrequests.h"
#include "requests/orderrequests.h"
#include "requests/personnelrequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "requests/translationrequests.h"

#include "accountcardcaptions.h"
#include "accountcardlist.h"
#include "accountcardtools.h"
#include "accountwarnings.h"
#include "customeranalysispage.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "doubleclickaction.h"
#include "editablebox.h"
#include "firma_girisi_lists.h"
#include "messages.h"
#include "programfiles.h"
#include "sharedcommands.h"
#include "sizedlistbox.h"
#include "tabletools.h"
#include "typedinput.h"
#include "windowcommand.h"
#include "windowrules.h"
#include "wrappingrow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::accounts {
namespace {

// Makes a push button owned by `parent`. The object name is what findChild and style sheets know
// the button by; the text is only what the user reads, so either can change without the other. An
// empty hint leaves the button without a tool tip.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // The window is a dialog, where a push button is auto-default unless told otherwise: Enter
    // pressed in a text box would then click one of the buttons, for instance the first one in the
    // tab order.
    b->setAutoDefault(false);
    return b;
}

/// Runs an action when a control loses the focus (the memo has no editing-finished signal).
class FocusOutAction : public QObject {
public:
    // The target becomes the parent, so the filter is deleted together with the control it watches
    // and nobody has to keep the pointer. Whatever the action captures must live at least as long
    // as the target.
    FocusOutAction(QWidget* target, std::function<void()> action) : QObject(target), m_action(std::move(action))
    {
        target->installEventFilter(this);
    }

protected:
    // The action runs before the control itself handles the event, and the event is then passed
    // on, so the control still loses the focus as usual. FocusOut also comes when the window is
    // deactivated or a pop-up opens, so an action given here must bear being run several times on
    // the same text.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// The letters a pick-list box of the card is wide enough for.
constexpr int kComboLetters = 16;

}  // namespace

// The one table behind the entry tabs. The outer index is the tab index in PageControl2, and the
// order inside a list gives both the place in the grid and the order of creation, which Tab
// follows. A column belongs in the table once: its name is the key in m_fields, m_captions and
// placeOf, so a second entry would replace the first one there.
const std::array<QList<Tfrm_firma_girisi::FieldSpec>, Tfrm_firma_girisi::kEntryPages>& Tfrm_firma_girisi::entryPages()
{
    using K = FieldKind;
    // Built at the first call and shared by all windows of this class. The method hands out a
    // reference to it, and loops elsewhere in the form rely on the lists staying unchanged.
    static const std::array<QList<FieldSpec>, kEntryPages> pages{
        // Code and title first: Tab goes from "Cari Kodu" on to "Cari Ünvan".
        QList<FieldSpec>{
            {"CARIKOD", K::Line},       {"FIRMA_ADI", K::Memo},    {"KAYITTURU", K::Combo}, {"MUSTERITIPI", K::Combo},
            {"FIRMA_ADI2", K::Line},    {"V_DAIRESI", K::Combo},   {"V_NO", K::Line},       {"TCKIMLIKNO", K::Line},
            {"TEL_ALAN_KODU", K::Line}, {"TEL1", K::Line},         {"TEL2", K::Line},       {"TEL3", K::Line},
            {"CEP_TEL", K::Line},       {"FAX_TEL", K::Line},      {"YETKILI1", K::Line},   {"YETKILI2", K::Line},
            {"YETKILI3", K::Line},      {"YETKILICEPNO", K::Line}, {"ILGILI", K::Combo},    {"ADRES", K::Memo},
            {"ILCE", K::Combo},         {"IL", K::Combo},          {"ULKE", K::Combo},      {"POSTA_KODU", K::Line},
            {"SEVKADRESI", K::Memo},    {"SEKTOR", K::Combo}},
        QList<FieldSpec>{{"KAYIT_TARIHI", K::ReadOnly},
                         {"WEB_ADRESI", K::Line},
                         {"E_MAIL", K::Line},
                         {"NOTU", K::Line},
                         {"OZELKOD1", K::Combo},
                         {"OZELKOD2", K::Combo},
                         {"OZELKOD3", K::Combo},
                         {"MUHASEBEKODU", K::Line},
                         {"ALIMMUHASEBEKODU", K::Line},
                         {"CARIDURUMU", K::Combo},
                         {"KILIT", K::Combo},
                         {"YETKILIEMAILI", K::Line},
                         {"EVLILIKYILDONUMU", K::Line},
                         {"DOGUMTARIHI", K::Line},
                         {"SIFRE", K::Password}},
        QList<FieldSpec>{{"HESAPNO", K::Line},
                         {"BANKA", K::Combo},
                         {"KREDITUTARI", K::Line},
                         {"ISKONTOORANI", K::Line},
                         {"VADEGUNSAYISI", K::Line},
                         {"OTOSTOKKODU", K::Line},
                         {"HESAPPARABIRIMI", K::Combo},
                         {"KDVORANI", K::Line},
                         {"CHESAPTURU", K::Combo},
                         {"FKAPALIACIK", K::Combo},
                         {"SATISFIYATITURU", K::Combo},
                         {"ALISFIYATITURU", K::Combo},
                         {"KARORANI", K::Line},
                         {"IBANNO", K::Line},
                         {"IBANNO2", K::Line}},
        QList<FieldSpec>{{"ODENMEMISEVRAKTUTARI", K::Amount},
                         {"BORC", K::Amount},
                         {"ALACAK", K::Amount},
                         {"BAKIYE", K::Amount},
                         {"DURUM", K::ReadOnly},
                         {"SONFATURATARIHI", K::ReadOnly},
                         {"SONODEMETARIHI", K::ReadOnly},
                         {"VADETARIHI", K::ReadOnly},
                         {"MUTABAKATTARIHI", K::ReadOnly}},
    };
    return pages;
}

// Finds a column's tab and control kind without building anything, so it can be asked about tabs
// whose controls do not exist yet. SIFRE gives tab 1 and Password; a column the tabs do not show
// gives nullopt, which the caller must check.
std::optional<std::pair<int, Tfrm_firma_girisi::FieldKind>> Tfrm_firma_girisi::placeOf(const QString& column)
{
    // The hash is derived once from entryPages, so a column added there is found here without a
    // second list to maintain.
    static const QHash<QString, std::pair<int, FieldKind>> places = [] {
        QHash<QString, std::pair<int, FieldKind>> out;
        for (int index = 0; index < kEntryPages; ++index)
            for (const FieldSpec& f : entryPages()[index]) out.insert(QString::fromLatin1(f.column), {index, f.kind});
        return out;
    }();
    const auto it = places.constFind(column);
    if (it == places.cend()) return std::nullopt;
    return *it;
}

// Lays the fields out row by row, `columns` to a row, and returns the first free row below them.
// Each field takes two grid columns, caption and control, so three fields to a row fill grid
// columns 0 to 5. `columns` must be greater than zero because it divides; an empty list returns
// `firstRow`.
int Tfrm_firma_girisi::flow(QWidget* p, QGridLayout* g, const QList<FieldSpec>& fields, int columns, int firstRow)
{
    int i = 0;
    for (const FieldSpec& f : fields) {
        addField(p, g, firstRow + i / columns, i % columns, QString::fromLatin1(f.column), f.kind);
        ++i;
    }
    // Rounds up, so a row only partly filled counts as used. The 26 fields of the first tab in 3
    // columns from row 1 give 1 + 28 / 3 = 10: they stand in rows 1 to 9 and row 10 is free.
    return firstRow + (i + columns - 1) / columns;
}

// Runs on every tab change and from the accessors of the later tabs, so it must cost nothing when
// repeated: a page already built returns at once. Index 0 is left out because buildForm fills the
// first tab itself, and -1, which a tab widget reports when it has no current tab, fails the range
// check.
void Tfrm_firma_girisi::buildPage(int index)
{
    if (index <= 0 || index >= kEntryPages || m_pageBuilt[index]) return;
    // Set before any control is made. A call that comes back into this method while the page is
    // being filled then stops at the check above instead of making a second set of controls.
    m_pageBuilt[index] = true;
    // Built inside a page of its own and shown at once, so a tab already on
    // screen shows its controls without waiting for the next event.
    auto* holder = new QVBoxLayout(m_pages[index]);
    holder->setContentsMargins(0, 0, 0, 0);
    // The controls go into a widget that joins the page's layout only when it is complete, so the
    // layout takes in one finished piece instead of being worked out again for each control.
    auto* p = new QWidget(m_pages[index]);
    auto* g = new QGridLayout(p);
    if (index == 1) buildExtraPage(p, g);
    if (index == 2) buildAccountPage(p, g);
    if (index == 3) buildBalancePage(p, g);
    holder->addWidget(p);
    // The value pickers of the boxes just made.
    sharedCommands().build(shell::SharedKind::ValuePicker);
    // What was given while the page was not built.
    for (const FieldSpec& f : entryPages()[index]) {
        const QString column = QString::fromLatin1(f.column);
        const auto pending = m_pendingTexts.constFind(column);
        // A text given while the page was not built wins over the shown card's value, since it was
        // set on purpose for this control. With neither an entry nor a card value the control
        // simply gets what shownText returns for the column.
        setFieldText(column, pending != m_pendingTexts.cend() ? *pending : shownText(m_shownCard, column, f.kind));
        // From here on the control itself holds the text. An entry left behind would be an
        // outdated second copy as soon as the user types.
        m_pendingTexts.remove(column);
        if (const auto caption = m_pendingCaptions.constFind(column); caption != m_pendingCaptions.cend())
            m_captions.value(column)->setText(*caption);
        // The waiting caption is applied after the page's own build method has run, so it replaces
        // both the table's caption and the special captions set there. Once used, it is dropped
        // like the text.
        m_pendingCaptions.remove(column);
    }
    // The hint belongs to the password box, which exists only from this point on.
    if (index == 1) showPasswordHint();
    if (index == 3) {
        // Both flags may have been decided before this tab existed, so they take effect here.
        // Hiding the tick also closes the way to the opening balance box, which starts hidden and
        // is reached by clicking the tick.
        m_balancePanel->setVisible(m_showAmounts);
        if (m_openingBalanceOff) m_openingTick->hide();
    }
    // Shown last, when texts, captions and hidden parts are settled. A child added to a page
    // already on screen is not visible by itself, and showing it earlier would let the user see
    // the fields empty first.
    p->show();
}

// Fills the second tab: the fields in three columns, then three picker buttons in the row below.
// With 15 fields flow returns 5, so the buttons stand in row 5, grid columns 0 to 2. The order
// matters, since the captions and the password box are looked up among the entries flow has just
// made.
void Tfrm_firma_girisi::buildExtraPage(QWidget* p, QGridLayout* g)
{
    const int next = flow(p, g, entryPages()[1], 3);
    m_ledgerPick = button(p, "BitBtn4", QStringLiteral("..."), QStringLiteral("Muhasebe Kodu Arama"));
    connect(m_ledgerPick, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    g->addWidget(m_ledgerPick, next, 0);
    auto* purchaseLedgerPick = button(p, "BitBtn8", QStringLiteral("..."), QStringLiteral("Muhasebe Kodu Arama"));
    connect(purchaseLedgerPick, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    g->addWidget(purchaseLedgerPick, next, 1);
    auto* stockPick = button(p, "btn_numuneara", QStringLiteral("..."), QStringLiteral("Stok kodu Arama"));
    connect(stockPick, &QPushButton::clicked, this, [this] { btn_numunearaClick(); });
    g->addWidget(stockPick, next, 2);
    // These captions replace the ones from the table definition. The lookup gives a null pointer
    // for a column that flow has not built, so a column taken out of this tab in entryPages must
    // lose its line here too.
    m_captions.value(QStringLiteral("MUHASEBEKODU"))->setText(QStringLiteral("Satış Muhasebe Kodu"));
    m_captions.value(QStringLiteral("ALIMMUHASEBEKODU"))->setText(QStringLiteral("Alış Muhasebe Kodu"));
    m_captions.value(QStringLiteral("CARIDURUMU"))->setText(QStringLiteral("Hesap Aktif"));
    // The cast holds because addField makes a QLineEdit for the Password kind. Giving this column
    // another kind in entryPages means changing this line as well.
    m_sifre = static_cast<QLineEdit*>(m_fields.value(col::kSifre));
    // A mail to the address on a double click.
    new DoubleClickAction(m_fields.value(QStringLiteral("E_MAIL")), [this] { E_MAILDblClick(); });
}

// Only fields stand on this tab, so the free row returned by flow is not needed. The three
// captions are set after flow, which creates the labels.
void Tfrm_firma_girisi::buildAccountPage(QWidget* p, QGridLayout* g)
{
    flow(p, g, entryPages()[2], 3);
    m_captions.value(QStringLiteral("CHESAPTURU"))->setText(QStringLiteral("Ödeme Şekli"));
    m_captions.value(QStringLiteral("FKAPALIACIK"))->setText(QStringLiteral("Fatura Şekli"));
    m_captions.value(QStringLiteral("KDVORANI"))->setText(QStringLiteral("Uygulanacak Kdv Oranı"));
}

// Stacks three parts in the grid: the balance fields in row 0, the tick in row 1 and the opening
// balance entry in row 2. The entry box is made hidden; the tick and the button are connected
// last, when everything their handlers may touch exists.
void Tfrm_firma_girisi::buildBalancePage(QWidget* p, QGridLayout* g)
{
    // The balance fields get a panel of their own so that one setVisible in buildPage hides or
    // shows them together with their captions, while the tick and the opening balance box beside
    // them keep their own state.
    m_balancePanel = new QWidget(p);
    m_balancePanel->setObjectName(QStringLiteral("pnl_bakiye"));
    auto* bg = new QGridLayout(m_balancePanel);
    bg->setContentsMargins(0, 0, 0, 0);
    flow(m_balancePanel, bg, entryPages()[3], 3);
    g->addWidget(m_balancePanel, 0, 0, 1, 4);

    m_openingTick = new QCheckBox(QStringLiteral("Açılışta Devir Bakiye Gir"), p);
    m_openingTick->setObjectName(QStringLiteral("CheckBox3"));
    g->addWidget(m_openingTick, 1, 0, 1, 2);
    m_openingBox = new QGroupBox(QStringLiteral("Carı Kart Açılışında Devir Bakiye Girme"), p);
    m_openingBox->setObjectName(QStringLiteral("GroupBox2"));
    auto* og = new QGridLayout(m_openingBox);
    auto* kind = new QGroupBox(QStringLiteral("İşlem"), m_openingBox);
    auto* kindRow = new QHBoxLayout(kind);
    m_openingBorc = new QRadioButton(QStringLiteral("Borc"), kind);
    m_openingAlacak = new QRadioButton(QStringLiteral("Alacak"), kind);
    // The two radio buttons share the parent `kind`, which makes them exclude each other. Checking
    // one at the start means exactly one side is chosen from then on, because a user can switch
    // such a pair but not clear it.
    m_openingBorc->setChecked(true);
    kindRow->addWidget(m_openingBorc);
    kindRow->addWidget(m_openingAlacak);
    og->addWidget(kind, 0, 0, 1, 4);
    // Adds a captioned line to the opening balance box. `column` counts pairs of caption and box,
    // not grid columns: column 1 puts the caption in grid column 2 and the box in 3, which is why
    // the currency box further down uses 2 and 3 directly.
    const auto line = [this, og](const char* name, const QString& caption, int row, int column) {
        auto* e = new QLineEdit(m_openingBox);
        e->setObjectName(QString::fromLatin1(name));
        og->addWidget(new QLabel(caption, m_openingBox), row, column * 2);
        og->addWidget(e, row, column * 2 + 1);
        return e;
    };
    m_openingTutar = line("edt_TUTAR", QStringLiteral("Tutar"), 1, 0);
    m_openingTarih = line("edt_tarih", QStringLiteral("İşlem Tarihi"), 1, 1);
    makeTypedBox(m_openingTarih);
    m_openingEvrakno = line("edt_evrakno", QStringLiteral("Evrak No"), 2, 0);
    m_openingParabirimi = new QComboBox(m_openingBox);
    m_openingParabirimi->setObjectName(QStringLiteral("EDT_PARABIRIMI"));
    m_openingParabirimi->setEditable(true);
    m_openingParabirimi->addItems(
        {QStringLiteral("YTL"), QStringLiteral("USD"), QStringLiteral("EURO"), QStringLiteral("TL")});
    // On an editable box this only writes the text and does not select the matching item, so the
    // currency has to be read with currentText and not by its index. The user may also type a
    // currency that is not in the list.
    m_openingParabirimi->setCurrentText(QStringLiteral("TL"));
    og->addWidget(new QLabel(QStringLiteral("Para Birimi"), m_openingBox), 2, 2);
    og->addWidget(m_openingParabirimi, 2, 3);
    m_openingAciklama = line("edt_cariaciklamasi", QStringLiteral("Acıklama"), 3, 0);
    m_openingPost =
        button(m_openingBox, "BitBtn11", QStringLiteral("İşlemi Yap"), QStringLiteral("Cari Harekete İşle"));
    og->addWidget(m_openingPost, 3, 3);
    m_openingBox->hide();
    g->addWidget(m_openingBox, 2, 0, 1, 4);
    // Row 3 is empty and takes all spare height, so the three parts stay together at the top of
    // the tab instead of drifting apart.
    g->setRowStretch(3, 1);
    connect(m_openingPost, &QPushButton::clicked, this, &Tfrm_firma_girisi::BitBtn11Click);
    // The signal is clicked, not toggled, so the handler runs for the user's click and not when
    // code sets the tick with setChecked.
    connect(m_openingTick, &QCheckBox::clicked, this, &Tfrm_firma_girisi::CheckBox3Click);
}

// The controls of the later tabs, each building its tab when first asked for.
QLineEdit* Tfrm_firma_girisi::edt_sifre()
{
    buildPage(1);
    // The member stays null until buildPage(1) has run, so the box has to be reached through this
    // method and not through m_sifre directly. The same goes for the other accessors and their
    // members.
    return m_sifre;
}
QPushButton* Tfrm_firma_girisi::BitBtn4()
{
    buildPage(1);
    return m_ledgerPick;
}
QWidget* Tfrm_firma_girisi::pnl_bakiye()
{
    // Merely asking whether the panel is visible builds the whole balance tab. Where that is not
    // wanted, pageBuilt(3) answers without building.
    buildPage(3);
    return m_balancePanel;
}
QCheckBox* Tfrm_firma_girisi::CheckBox3()
{
    buildPage(3);
    return m_openingTick;
}
QGroupBox* Tfrm_firma_girisi::GroupBox2()
{
    buildPage(3);
    return m_openingBox;
}
QRadioButton* Tfrm_firma_girisi::rb_borc()
{
    buildPage(3);
    return m_openingBorc;
}
QRadioButton* Tfrm_firma_girisi::rb_alacak()
{
    buildPage(3);
    return m_openingAlacak;
}
QLineEdit* Tfrm_firma_girisi::edt_TUTAR()
{
    buildPage(3);
    return m_openingTutar;
}
QLineEdit* Tfrm_firma_girisi::edt_tarih()
{
    buildPage(3);
    return m_openingTarih;
}
QLineEdit* Tfrm_firma_girisi::edt_evrakno()
{
    buildPage(3);
    return m_openingEvrakno;
}
QLineEdit* Tfrm_firma_girisi::edt_cariaciklamasi()
{
    buildPage(3);
    return m_openingAciklama;
}
QComboBox* Tfrm_firma_girisi::EDT_PARABIRIMI()
{
    buildPage(3);
    return m_openingParabirimi;
}
QPushButton* Tfrm_firma_girisi::BitBtn11()
{
    buildPage(3);
    return m_openingPost;
}

// Any index outside 0 to 3 gives false, and the range is checked before the array is read. Index 0
// is true from the window's construction, because its flag starts set.
bool Tfrm_firma_girisi::pageBuilt(int index) const
{
    return index >= 0 && index < kEntryPages && m_pageBuilt[index];
}

// Makes the caption and the control for one column, places them side by side and enters them in
// m_fields and m_captions. Caption and length come from the account card's table definition, the
// kind of control from entryPages. Both widgets belong to `page`; the returned pointer is only
// borrowed.
QWidget* Tfrm_firma_girisi::addField(QWidget* page, QGridLayout* grid, int row, int column, const QString& name,
                                     FieldKind kind)
{
    // Null when the table definition does not know the column. The field is still built then, with
    // the column name as its caption and without a length limit.
    const columns::TableColumn* c = accountCards().column(name);
    auto* caption = new QLabel(c ? c->caption : name, page);
    caption->setObjectName(QStringLiteral("lbl_") + name.toLower());
    QWidget* w = nullptr;
    switch (kind) {
        case FieldKind::Memo: {
            auto* memo = new QPlainTextEdit(page);
            // Without this, Tab would write a tab character into the address or title, and the
            // keyboard could not leave the box that way.
            memo->setTabChangesFocus(true);
            memo->setFixedHeight(46);
            // QPlainTextEdit has no maximum length of its own, unlike a line edit, so the limit
            // has to come from a helper. A width of zero or less is taken as no limit.
            if (c && c->width > 0) shell::limitLength(memo, c->width);
            w = memo;
            break;
        }
        case FieldKind::Combo: {
            // Sized by a length of its own: sized to its contents, a box measures every
            // item of its list (the districts, the tax offices) twice before the first painting.
            auto* combo = new shell::SizedListBox(page);
            // Has to come before the length limit below: a combo box has a line edit to limit only
            // once it is editable.
            shell::makeEditable(combo);
            combo->setMinimumContentsLength(kComboLetters);
            combo->addItems(firmagirisilists::itemsIn(session().ctx.programyolu, name));
            // A combo box makes its first item current as soon as items are added. Without this
            // line every list box of an untouched card would show the first entry as if it had
            // been chosen.
            combo->setCurrentIndex(-1);
            if (c && c->width > 0) combo->lineEdit()->setMaxLength(c->width);
            w = combo;
            break;
        }
        // Both kinds are text boxes the user can select and copy from but not change. An amount
        // differs only in standing at the right edge, so the digits of several figures line up.
        case FieldKind::ReadOnly:
        case FieldKind::Amount: {
            auto* edit = new QLineEdit(page);
            edit->setReadOnly(true);
            if (kind == FieldKind::Amount) edit->setAlignment(Qt::AlignRight);
            w = edit;
            break;
        }
        case FieldKind::Password: {
            auto* edit = new QLineEdit(page);
            edit->setEchoMode(QLineEdit::Password);
            if (c) edit->setMaxLength(c->width);
            w = edit;
            break;
        }
        case FieldKind::Line: {
            auto* edit = new QLineEdit(page);
            // Only for text columns is the width a number of letters. The other columns are left
            // without a limit here, so a number or date is not cut by a figure that does not count
            // its characters.
            if (c && c->type == columns::ColumnType::Text) edit->setMaxLength(c->width);
            w = edit;
            break;
        }
    }
    w->setObjectName(QStringLiteral("edt_") + name.toLower());
    // With a buddy set, a letter marked with an ampersand in the caption works as a keyboard
    // shortcut that puts the focus in the control.
    caption->setBuddy(w);
    grid->addWidget(caption, row, column * 2);
    grid->addWidget(w, row, column * 2 + 1);
    // Both entries are made before the field's tools are attached, so the control can already be
    // found by its column. buildPage depends on them too: it looks up the caption of each column
    // of the page without checking for null.
    m_fields.insert(name, w);
    m_captions.insert(name, caption);
    attachFieldTools(name, w);
    return w;
}

// Builds the visible window from top to bottom: tool bar, options with the warnings, entry tabs,
// lower tabs, status panels. The base window must already have made its vertical layout, `panel`,
// `grid` and `statusBar`, which are rearranged here. Buttons for saving, searching and the like
// are only created; buildCommands connects them, so it has to run afterwards.
void Tfrm_firma_girisi::buildForm()
{
    // The cast relies on the base window using a vertical box layout; another layout there would
    // break each insertWidget below.
    auto* outer = static_cast<QVBoxLayout*>(layout());

    // Tool bar.
    auto* tools = new QWidget(this);
    // In a second line where the window is narrower than the bar (a 1280-pixel screen).
    auto* toolRow = new WrappingRow(tools);
    toolRow->setContentsMargins(0, 0, 0, 0);
    btn_kaydet = button(tools, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5"));
    btn_yeni = button(tools, "btn_yeni", QStringLiteral("Yeni"), QStringLiteral("Yeni Kayit F2"));
    btn_sil = button(tools, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Kayit Sil  Ctrl+Del"));
    btn_iptal = button(tools, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal F3"));
    btn_degistir = button(tools, "btn_degistir", QStringLiteral("Değiştir"), QStringLiteral("Düzenle- Değiştir F4"));
    btn_bul = button(tools, "btn_bul", QStringLiteral("Bul"), QStringLiteral("Cari Kart Arama Ctrl+F"));
    btn_yazdir = button(tools, "btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("Cari Ekstre Yazdır Ctrl+P"));
    btn_carihareket = button(tools, "btn_carihareket", QStringLiteral("C.H"));
    BitBtn5 = button(tools, "BitBtn5", QStringLiteral("Kasa"), QStringLiteral("Bu Cari Karta Ait Kasa"));
    BitBtn6 = button(tools, "BitBtn6", QStringLiteral("Çek"), QStringLiteral("Bu Cari Karta Ait Çek"));
    BitBtn9 = button(tools, "BitBtn9", QStringLiteral("Senet"), QStringLiteral("Bu Cari Karta Ait Senet"));
    BitBtn10 = button(tools, "BitBtn10", QStringLiteral("Banka"), QStringLiteral("Bu Cari Karta Ait Banka"));
    BitBtn7 = button(tools, "BitBtn7", QStringLiteral("İş Emri"), QStringLiteral("Bu Cariye Ait İş Emri- Servisler"));
    BitBtn2 = button(tools, "BitBtn2", QStringLiteral("Ek Bilgiler"));
    btn_kapat = button(tools, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat  Ctrl+K"));
    cmb_hizlimenu = new QComboBox(tools);
    cmb_hizlimenu->setObjectName(QStringLiteral("cmb_hizlimenu"));
    // The entries are the keys openQuickMenu receives, so changing a word changes the command as
    // well as the label. Splitting keeps empty parts: "sozlesme||fatura rapor" gives "sozlesme",
    // an empty entry that serves as a gap, and "fatura rapor".
    cmb_hizlimenu->addItems(QString::fromUtf8("fatura|irsaliye|siparis|cari|stok|cek|senet|kasa|banka|sozlesme||"
                                              "fatura rapor|cari rapor|stok rapor|irsaliye rapor|siparis rapor||"
                                              "evrak takibi|satis sarti|vade|veri kontrol|moduller|kullanicilar|"
                                              "kurlar||Kapat")
                                .split(QLatin1Char('|')));
    // The placeholder text appears only while no entry is selected, so the first entry, current by
    // default, has to be cleared.
    cmb_hizlimenu->setCurrentIndex(-1);
    cmb_hizlimenu->setPlaceholderText(QStringLiteral("Hızlı Menu"));
    // The prepared mails and SMS to the account.
    btn_mail = new QToolButton(tools);
    btn_mail->setObjectName(QStringLiteral("btn_mail"));
    btn_mail->setText(QStringLiteral("Mail"));
    // In this mode the button has two parts: the arrow opens the menu, while a click on the button
    // itself sends the first kind, the standard mail, through the connection below.
    btn_mail->setPopupMode(QToolButton::MenuButtonPopup);
    btn_mail->setMenu(new QMenu(btn_mail));
    cxButton1 = new DropDownButton(tools);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setText(QStringLiteral("SMS"));
    cxButton1->setToolTip(QStringLiteral("SMS Gönder"));
    cxButton1->setMenu(new QMenu(cxButton1));
    // The position in the list is the message kind, and sendCardMail gets nothing but that number:
    // the third text has kind 2. Moving a text therefore changes which message it sends. Each
    // lambda takes its own copy of the counter, so later steps do not alter it.
    int kind = 0;
    for (const char* text : {"Standart Mail", "Bakiye Hatırlatma ", "Ödeme Teşekkür"})
        connect(btn_mail->menu()->addAction(QString::fromUtf8(text)), &QAction::triggered, this,
                [this, k = kind++] { sendCardMail(k); });
    connect(btn_mail, &QToolButton::clicked, this, [this] { sendCardMail(0); });
    // The SMS texts are numbered from zero again, in a series of their own: the birthday greeting
    // is kind 3 and the anniversary kind 4, neither of which the mail menu has.
    kind = 0;
    for (const char* text :
         {"Stansdart Sms", "Bakiye Hatırlatma", "Ödeme Teşekkür", "Doğum Günü  Kutla", "Evlilik Yıldönümü Kutla"})
        connect(cxButton1->menu()->addAction(QString::fromUtf8(text)), &QAction::triggered, this,
                [this, k = kind++] { sendCardSms(k); });
    // The order here is the order on the bar, whatever the order of creation above, so the close
    // button comes last although it was made before the quick menu and the mail buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{btn_kaydet, btn_yeni, btn_sil, btn_iptal, btn_degistir, btn_bul,
                                                      btn_yazdir, btn_carihareket, BitBtn5, BitBtn6, BitBtn9, BitBtn10,
                                                      BitBtn7, BitBtn2, btn_mail, cxButton1, cmb_hizlimenu, btn_kapat})
        toolRow->addWidget(w);
    // A function is handed over instead of a finished request, because the request must describe
    // the card that is current when the button is pressed, not the one at the time the window is
    // built.
    linkAccountWindow(BitBtn2, personnel::PersonnelCardRequest::kWindowClass, [this] { return personnelRequest(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    linkAccountWindow(BitBtn7, shell::WorkOrderRequest::kWindowClass, [this] { return workServicesRequest(); });
    connect(btn_carihareket, &QPushButton::clicked, this, [this] { btn_carihareketClick(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { CariEkstreYazdir1Click(); });
    outer->insertWidget(0, tools);

    // Check boxes and the quick search outside the tabs.
    auto* options = new QWidget(this);
    // The options go on in a second line where the window is narrow, so the
    // warnings beside them are shown whole and nothing lies over the search.
    auto* optionRow = new WrappingRow(options);
    optionRow->setContentsMargins(0, 0, 0, 0);
    CheckBox2 = new QCheckBox(QStringLiteral("Hızlı Giriş"), options);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setToolTip(QStringLiteral("Hızlı Cari Kart Acmak İçin"));
    CheckBox4 = new QCheckBox(QStringLiteral("Resim Göster"), options);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    CheckBox10 = new QCheckBox(QStringLiteral("Cari Hareketini Göster"), options);
    CheckBox10->setObjectName(QStringLiteral("CheckBox10"));
    edt_ara = new QLineEdit(options);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    edt_ara->setPlaceholderText(QStringLiteral("Hızlı Arama"));
    optionRow->addWidget(CheckBox2);
    optionRow->addWidget(CheckBox4);
    optionRow->addWidget(CheckBox10);
    BitBtn12 = button(options, "BitBtn12", QStringLiteral("Bakiye"), QStringLiteral("Cari Bakiyelerini Güncelle"));
    BitBtn13 = button(options, "BitBtn13", QStringLiteral("Hareket Sağda"), QStringLiteral("Cari Hareketi Sağda"));
    BitBtn14 = button(options, "BitBtn14", QStringLiteral("Hareket Altta"), QStringLiteral("Cari Hareketi Altta"));
    optionRow->addWidget(BitBtn12);
    optionRow->addWidget(BitBtn13);
    optionRow->addWidget(BitBtn14);
    // The due-item warnings, each shown only when the card has such items.
    GroupBox33 = new QGroupBox(options);
    GroupBox33->setObjectName(QStringLiteral("GroupBox33"));
    auto* warningRow = new WrappingRow(GroupBox33);
    warningRow->setContentsMargins(4, 0, 4, 0);
    // One colour for each kind of warning, picked by the kind's number. There is no fallback for a
    // number past the end, so a sixth kind needs a sixth colour here.
    const QList<QColor> warningColours{Qt::red, QColor(0, 128, 128), QColor(0, 0, 128), Qt::black, QColor(128, 0, 0)};
    for (int kind = 0; kind < AccountWarnings::KindCount; ++kind) {
        auto* label = new QLabel(AccountWarnings::caption(static_cast<AccountWarnings::Kind>(kind)), GroupBox33);
        // The names run from Label146 for kind 0 upwards, in step with the position in
        // warningLabels. The loop variable is copied into the double-click action, so each label
        // reports its own kind.
        label->setObjectName(QStringLiteral("Label%1").arg(146 + kind));
        label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(warningColours.at(kind).name()));
        label->setCursor(Qt::PointingHandCursor);
        label->hide();
        new DoubleClickAction(label, [this, kind] { warningDoubleClicked(kind); });
        warningRow->addWidget(label);
        warningLabels << label;
    }
    Label89 = new QLabel(QStringLiteral("Gizle"), GroupBox33);
    Label89->setObjectName(QStringLiteral("Label89"));
    Label89->setStyleSheet(QStringLiteral("color: grey; font-weight: bold;"));
    Label89->setCursor(Qt::PointingHandCursor);
    // Hides the frame with everything in it, this label included. The labels keep their own shown
    // or hidden state, so when the frame is shown again the same warnings appear.
    new DoubleClickAction(Label89, [this] { GroupBox33->hide(); });
    warningRow->addWidget(Label89);
    // The warnings come and go as the list moves: each is shown whole, in a
    // further line where the row has no room, so the window's least width is
    // that of the longest warning alone and a move never widens it.
    optionRow->addWidget(GroupBox33);
    optionRow->addWidget(edt_ara);
    // The place is looked up instead of written as a number, because the tool bar inserted at the
    // top has already moved everything down by one.
    outer->insertWidget(outer->indexOf(panel), options);

    // Upper page control: the entry tabs.
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(panel);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    panelLayout->addWidget(PageControl2);

    // The first tab is built now; the others get an empty page each and
    // their controls when first shown or used (buildPage).
    const std::array<QString, kEntryPages> titles{QStringLiteral("Carı Kart Bilgileri"), QStringLiteral("Ek Bilgiler"),
                                                  QStringLiteral("Hesap Bilgileri"),
                                                  QStringLiteral("Bakiye Bilgileri")};
    // All four tabs are added at once so that a tab's index is also its index in entryPages,
    // m_pages and m_pageBuilt. The titles must keep the same order as the field lists.
    for (int index = 0; index < kEntryPages; ++index) {
        m_pages[index] = new QWidget(PageControl2);
        PageControl2->addTab(m_pages[index], titles[index]);
    }
    {
        // Row 0 of the first tab holds the red label, the automatic code tick and the last code;
        // the fields therefore start in row 1.
        QWidget* p = m_pages[0];
        auto* g = new QGridLayout(p);
        Label32 = new QLabel(p);
        Label32->setObjectName(QStringLiteral("Label32"));
        Label32->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        g->addWidget(Label32, 0, 0, 1, 2);
        CheckBox1 = new QCheckBox(QStringLiteral("Oto. Kod"), p);
        CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
        lbl_soncarikod = new QLabel(p);
        lbl_soncarikod->setObjectName(QStringLiteral("lbl_soncarikod"));
        g->addWidget(CheckBox1, 0, 2);
        g->addWidget(lbl_soncarikod, 0, 3);
        // Shown for a new card only: hidden, they keep their room, so "Yeni"
        // does not push the card's boxes down.
        for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, lbl_soncarikod}) {
            QSizePolicy kept = w->sizePolicy();
            kept.setRetainSizeWhenHidden(true);
            w->setSizePolicy(kept);
        }
        const int next = flow(p, g, entryPages()[0], 3, 1);
        img_resim = new QLabel(p);
        img_resim->setObjectName(QStringLiteral("img_resim"));
        img_resim->setFixedSize(120, 90);
        // The picture is stretched to fill the 120 by 90 label, without regard to its own
        // proportions.
        img_resim->setScaledContents(true);
        // Beside the last boxes where their row has room, so the tab is no
        // taller than its boxes and the card list under it keeps its rows.
        const int inLastRow = static_cast<int>(entryPages()[0].size() % 3);
        // With 26 fields the last row holds 26 % 3 = 2, so the picture goes into row 9 at grid
        // column 4, the free third place, across caption and control. Were the last row full, the
        // picture would get row 10 to itself.
        if (inLastRow != 0)
            g->addWidget(img_resim, next - 1, inLastRow * 2, 1, 2, Qt::AlignLeft | Qt::AlignTop);
        else
            g->addWidget(img_resim, next, 0, 1, 2);
        // The casts here rest on the kinds in entryPages: Line gives a QLineEdit and Memo a
        // QPlainTextEdit. The members only point at controls that m_fields also knows, so both
        // ways reach the same box.
        edt_carikod = static_cast<QLineEdit*>(field(QStringLiteral("CARIKOD")));
        edt_carikod->setObjectName(QStringLiteral("edt_carikod"));
        edt_firma_adi = static_cast<QPlainTextEdit*>(field(QStringLiteral("FIRMA_ADI")));
        edt_firma_adi->setObjectName(QStringLiteral("edt_firma_adi"));
        // The title wraps over the memo's lines but is one line: Enter moves on.
        shell::oneLine(edt_firma_adi);
        field(QStringLiteral("ILGILI"))->setToolTip(QStringLiteral("Bu Firma İle Bizden Kim İlgileniyor"));
        // This signal comes on Enter as well as on leaving the box, so the handler can run twice
        // for one number.
        connect(static_cast<QLineEdit*>(field(QStringLiteral("TEL1"))), &QLineEdit::editingFinished, this,
                [this] { EditTELEFONExit(); });
        new FocusOutAction(edt_firma_adi, [this] { edt_firma_adiExit(); });
    }
    // From here on every change of tab passes its index to buildPage, which does its work the
    // first time a later tab appears and returns at once for the first tab and for those already
    // built.
    connect(PageControl2, &QTabWidget::currentChanged, this, &Tfrm_firma_girisi::buildPage);

    // Lower page control: the card list, its movements, its balances.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Only the grid's place in the layout is given up; the grid itself lives on and moves into the
    // splitter below. The entry tabs above and the status bar keep their positions.
    outer->replaceWidget(grid, PageControl1);
    // The list, with the current card's movements beside or under it when asked.
    m_listSplitter = new QSplitter(Qt::Horizontal, PageControl1);
    m_listSplitter->setObjectName(QStringLiteral("spl_cariliste"));
    m_listSplitter->addWidget(grid);
    // The order of the addTab calls fixes the index showLowerTab receives: 0 card list, 1
    // movements, 2 payments, 3 analysis, 4 price list. A tab put in between would shift the ones
    // after it.
    PageControl1->addTab(m_listSplitter, QStringLiteral("Cari Kartlar"));
    // The list shows several cards however small the window: the entry tabs
    // above it take only what their boxes need.
    constexpr int kListRows = 5;
    // Adds up what five rows need: the frame on both sides, the heading, the rows and the
    // horizontal scroll bar. With a frame of 1, a heading of 24, rows of 30 and a scroll bar of 16
    // that is 2 + 30 + 150 + 16 = 198 pixels, the heading being counted as at least one row high.
    grid->setMinimumHeight(
        2 * grid->frameWidth() +
        std::max(grid->horizontalHeader()->sizeHint().height(), grid->verticalHeader()->defaultSectionSize()) +
        kListRows * grid->verticalHeader()->defaultSectionSize() + grid->horizontalScrollBar()->sizeHint().height());
    // The movements' grids (on their tab, and beside or under the list) and the
    // price list's are built at their first use (lowerGrid).
    m_movementsPage = new QWidget(PageControl1);
    (new QVBoxLayout(m_movementsPage))->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(m_movementsPage, QStringLiteral("Cari Hareketi"));
    // The payment page's grids are built when its tab is first shown.
    m_paymentsPage = new QWidget(PageControl1);
    // The layout is made now although the page stays empty, because buildPaymentsPage takes it
    // from the page and casts it to a horizontal box.
    new QHBoxLayout(m_paymentsPage);
    PageControl1->addTab(m_paymentsPage, QStringLiteral("Ödeme Bilgileri"));
    // The analysis page (its tables and chart) is built when the tab is first shown.
    TabSheet3 = new QWidget(PageControl1);
    new QVBoxLayout(TabSheet3);
    TabSheet3->layout()->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(TabSheet3, QStringLiteral("Müşteri Analizi"));
    TabSheet9 = new QWidget(PageControl1);
    TabSheet9->setObjectName(QStringLiteral("TabSheet9"));
    // The layout installs itself on the page. DBGrid4 later adds its grid to it and would find no
    // layout without this line.
    new QVBoxLayout(TabSheet9);
    PageControl1->addTab(TabSheet9, QStringLiteral("Fiyat Listesi"));

    // Six status panels: five figures of a width each, then the card's state
    // text in the rest of the bar.
    for (int i = 0; i < 6; ++i) {
        QLabel* l = statusText(statusBar, i == 5 ? QWIDGETSIZE_MAX : 170);
        // Names count from 1 and the list from 0: pnl_durum1 is m_status[0], pnl_durum6 is
        // m_status[5].
        l->setObjectName(QStringLiteral("pnl_durum%1").arg(i + 1));
        statusBar->addWidget(l, i == 5 ? 1 : 0);
        m_status << l;
    }
    // The panels widen with the balance figures of the cards the list moves
    // over: the bar asks the window for no width of its own, or each wider
    // figure would widen the window (past the screen, where it is already as
    // wide as the screen) and repaint it whole. A bar too narrow cuts its last panels.
    statusBar->setMinimumWidth(1);
}

// The view is made without a parent, so the caller has to put it into a layout or splitter, which
// then owns it. The model is not owned by the view: it belongs to the window and must exist before
// this is called.
QTableView* Tfrm_firma_girisi::lowerGrid(const char* name, QAbstractItemModel* model)
{
    auto* view = new QTableView;
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

// Builds the docked movement grid at the first request and returns the same one afterwards. It
// shares its model with grid_carihareket, so one loading of the movements fills both, and a grid
// built later shows the rows already loaded.
QTableView* Tfrm_firma_girisi::cxGrid2()
{
    if (!m_besideGrid) {
        m_besideGrid = lowerGrid("cxGrid2", m_movementModel.get());
        // Hidden before it joins the splitter: a splitter on screen shows a widget added to it
        // unless that widget was hidden explicitly, and merely asking for the grid should not open
        // it.
        m_besideGrid->hide();
        m_listSplitter->addWidget(m_besideGrid);
    }
    return m_besideGrid;
}

QTableView* Tfrm_firma_girisi::grid_carihareket()
{
    if (!m_movementGrid) {
        m_movementGrid = lowerGrid("grid_carihareket", m_movementModel.get());
        m_movementsPage->layout()->addWidget(m_movementGrid);
    }
    return m_movementGrid;
}

QTableView* Tfrm_firma_girisi::DBGrid4()
{
    if (!m_priceGrid) {
        m_priceGrid = lowerGrid("DBGrid4", m_priceListModel.get());
        m_priceGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_priceGrid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is read when the user right-clicks, not now, so buildCommands may create it
        // before or after this grid. Whole rows are selected because a row is one price condition.
        connect(m_priceGrid, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { pm_fiyatlistesi->popup(m_priceGrid->viewport()->mapToGlobal(at)); });
        TabSheet9->layout()->addWidget(m_priceGrid);
    }
    return m_priceGrid;
}

// Fills the payments tab with the totals by currency on the left and, on the right, the breakdown
// by kind of movement for the currency row chosen there. Both tables start without rows and cannot
// be typed into.
void Tfrm_firma_girisi::buildPaymentsPage()
{
    // The first table doubles as the sign that the page is built, so it must be created here and
    // nowhere else.
    if (grid_dovizler) return;
    // The two lists stand side by side, each the page's height: one under
    // the other they showed a row and a half each.
    grid_dovizler = new QTableWidget(0, 4, m_paymentsPage);
    grid_dovizler->setObjectName(QStringLiteral("grid_dovizler"));
    grid_dovizler->setHorizontalHeaderLabels({QStringLiteral("Döviz Cinsi"), QStringLiteral("Toplam Borç"),
                                              QStringLiteral("Toplam Alacak"), QStringLiteral("Bakiye")});
    grid_dovizler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_islemturleri = new QTableWidget(0, 5, m_paymentsPage);
    grid_islemturleri->setObjectName(QStringLiteral("grid_islemturleri"));
    grid_islemturleri->setHorizontalHeaderLabels({QStringLiteral("İşlem Türü"), QStringLiteral("Adet"),
                                                  QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak"),
                                                  QStringLiteral("Bakiye")});
    grid_islemturleri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = static_cast<QHBoxLayout*>(m_paymentsPage->layout());
    // The stretch factors share the width 2 to 3, so of 1000 pixels the currency table gets about
    // 400 and the breakdown, which has one column more, about 600.
    layout->addWidget(grid_dovizler, 2);
    auto* kinds = new QVBoxLayout;
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->setSpacing(2);
    kinds->addWidget(new QLabel(QStringLiteral("İşlem Türüne Göre Carı Hareketler"), m_paymentsPage));
    kinds->addWidget(grid_islemturleri, 1);
    layout->addLayout(kinds, 3);
    // The signal carries four numbers and the lambda takes only the new row. It also comes when
    // just the column changes, and with row -1 when the table loses its current cell, for instance
    // on being emptied, so loadKindBreakdown receives -1 as well.
    connect(grid_dovizler, &QTableWidget::currentCellChanged, this, [this](int row) { loadKindBreakdown(row); });
}

// Connects the buttons and builds the menus, pop-ups and shortcuts. It uses controls made by
// buildForm (the buttons, the code box, the picture, the tab widgets) and menu entries the base
// window has made, so both must be there first.
void Tfrm_firma_girisi::buildCommands()
{
    // The frame's commands, taken over by the card's own.
    takeCommand(ExceleAktar1, [this] { ExceleAktar1Click(); });
    // Keeps the calculator clear of Ctrl+H, which the "Cari Hareket" command takes further down.
    // Two active actions on the same key are ambiguous in Qt, and then neither of them runs.
    HesapMakinesi1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    Kapat1->setText(QStringLiteral("    Kapat   "));

    // The handlers of the first five buttons are inherited from the base window; what is
    // particular to an account card lies in the overrides such as newRecord, saveRecord and
    // removeRecord.
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(btn_degistir, &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(btn_bul, &QPushButton::clicked, this, [this] { btn_bulClick(); });
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::close);
    // Only switching the tick on does something. The signal is toggled, so it also comes when code
    // sets the tick, but not when the tick already had that state.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (on) CheckBox1Exit();
    });
    // Comes only from a choice by the user, and also when the entry already shown is chosen again,
    // so the same window can be opened twice in a row.
    connect(cmb_hizlimenu, &QComboBox::textActivated, this, [this](const QString& key) { openQuickMenu(key); });
    // Connected after all lower tabs have been added, so adding them does not call showLowerTab
    // while the form is still being put together.
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tfrm_firma_girisi::showLowerTab);

    // " Aramalar  ": "Firma Ara" takes the frame's search shortcut.
    menuBar->removeAction(Arama1);
    Arama1->setText(QStringLiteral("Firma Ara"));
    takeCommand(Arama1, [this] { btn_bulClick(); });
    // One action under two names: enabling, hiding or renaming either of them does the same to the
    // other.
    FirmaAra1 = Arama1;
    Aramalar1 = new QMenu(QStringLiteral(" Aramalar  "), this);
    Aramalar1->addAction(FirmaAra1);
    // Live once the program has given the stock-movement picker (at the window's loading).
    StokHareketindenFirmaBul1 = Aramalar1->addAction(QStringLiteral("Stok Hareketinden Firma Bul"));
    connect(StokHareketindenFirmaBul1, &QAction::triggered, this, [this] { StokHareketindenFirmaBul1Click(); });
    menuBar->insertMenu(Diger1->menuAction(), Aramalar1);

    // The slot parameter is generic, so a member function or a lambda can be passed. Lambdas are
    // used below where the handler needs an argument or returns a value.
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        return shell::addWindowCommand(this, menu, text, key, slot);
    };
    Diger1->addSeparator();
    SonrakiCariKoduVer1 = add(Diger1, QStringLiteral("Kullanılan Cari Koda Göre Bir Sonraki Kodu Ver"),
                              QKeySequence(Qt::CTRL | Qt::Key_A), &Tfrm_firma_girisi::SonrakiCariKoduVer1Click);
    // The code box's command: Ctrl+A in another box selects its text.
    shell::ownCommand(edt_carikod, SonrakiCariKoduVer1);
    CariKoduDegistir1 =
        add(Diger1, QStringLiteral("Cari Kodu Değiştir"), {}, &Tfrm_firma_girisi::CariKoduDegistir1Click);
    CariUnvaniDegistir1 =
        add(Diger1, QStringLiteral("Cari Ünvanı Değiştir"), {}, &Tfrm_firma_girisi::CariUnvaniDegistir1Click);
    CarininIlgilisiniDegistir1 = add(Diger1, QStringLiteral("Carinin İlgilisini Değiştir"), {},
                                     &Tfrm_firma_girisi::CarininIlgilisiniDegistir1Click);
    mCariHareketleriniTransferEt1 = add(Diger1, QStringLiteral("Tüm Cari Hareketlerini Transfer Et"), {},
                                        &Tfrm_firma_girisi::mCariHareketleriniTransferEt1Click);
    BakiyeGuncelle1 = add(Diger1, QStringLiteral("Bakiye Güncelle"), {}, &Tfrm_firma_girisi::BakiyeGuncelle1Click);
    mCariKartlarKilitle1 =
        add(Diger1, QStringLiteral("Tüm Cari Kartları Kilitle"), {}, &Tfrm_firma_girisi::mCariKartlarKilitle1Click);
    // "Telefonu Ara": the first telephone behind the outside-line prefix "9,".
    linkAccountWindow(Diger1->addAction(QStringLiteral("Telefonu Ara")), shell::DialerRequest::kWindowClass, [this] {
        // With a card whose TEL1 is 555 the dialer starts with "9,555". Without a card it gets an
        // empty number, not the bare prefix.
        return shell::WindowRequest(
            shell::DialerRequest{hasRecord() ? QStringLiteral("9,") + fieldText(QStringLiteral("TEL1")) : QString()});
    });

    Raporlar1 = new QMenu(QStringLiteral("Raporlar"), this);
    CariHareketRaporlari1 = add(Raporlar1, QStringLiteral("Carı Hareket Raporları"), QKeySequence(Qt::CTRL | Qt::Key_R),
                                [this] { CariHareketRaporlari1Click(false); });
    GunlukCariHareketListesi1 =
        add(Raporlar1, QStringLiteral("Günlük Cari Hareket Listesi"), {}, [this] { CariHareketRaporlari1Click(true); });
    CariRaporlari1 = add(Raporlar1, QStringLiteral("Cari Raporları"), {}, [this] { CariRaporlari1Click(); });
    Raporlama1 = add(Raporlar1, QStringLiteral("Raporlama"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W),
                     [this] { Raporlama1Click(); });
    CariEkstreYazdir1 = add(Raporlar1, QStringLiteral("Cari Ekstre Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_P),
                            [this] { CariEkstreYazdir1Click(); });
    Raporlar1->addAction(ExceleAktar1);
    // The export dialog of the card list, as the list's pop-up gives it.
    QAction* exportList = Raporlar1->addAction(QStringLiteral("Tablo Bilgilerini Dişarıya Ver"));
    exportList->setObjectName(QStringLiteral("TabloBilgileriniDisariyaVer2"));
    connect(exportList, &QAction::triggered, this, [this] {
        // Found by name when the command runs, since the entry belongs to the list's own pop-up.
        // If there is none, nothing happens, and if it is disabled, trigger does nothing either;
        // so both entries behave alike.
        if (auto* frameExport = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1")))
            frameExport->trigger();
    });
    linkAccountWindow(
        Raporlar1->addAction(QStringLiteral("Fatura Listesi")), invoicing::InvoiceReportRequest::kWindowClass,
        [this] { return shell::WindowRequest(invoicing::InvoiceReportRequest{fieldText(col::kCariKod)}); });
    linkAccountWindow(Raporlar1->addAction(QStringLiteral("Sipariş Listesi")), orders::OrderReportRequest::kWindowClass,
                      [this] { return shell::WindowRequest(orders::OrderReportRequest{fieldText(col::kCariKod)}); });
    linkAccountWindow(Raporlar1->addAction(QStringLiteral("İrsaliye Listesi")), orders::NoteReportRequest::kWindowClass,
                      [this] { return shell::WindowRequest(orders::NoteReportRequest{fieldText(col::kCariKod)}); });
    // The order-intake list of the card's account; parameter 1 "0" hides it.
    SiparisKabuller1 = Raporlar1->addAction(QStringLiteral("Sipariş Kabuller"));
    linkAccountWindow(SiparisKabuller1, orders::OrderIntakeRequest::kWindowClass,
                      [this] { return shell::WindowRequest(orders::OrderIntakeRequest{fieldText(col::kCariKod)}); });
    // Inserted before the close entry, and İşlemler later goes in at the same spot, so the bar
    // reads Raporlar, İşlemler, Kapat.
    menuBar->insertMenu(Kapat1, Raporlar1);

    Islemler1 = new QMenu(QStringLiteral("İşlemler"), this);
    CariHareket1 = add(Islemler1, QStringLiteral("Cari Hareket"), QKeySequence(Qt::CTRL | Qt::Key_H),
                       [this] { btn_carihareketClick(); });
    QAction* newInvoice = Islemler1->addAction(QStringLiteral("Yeni Fatura"));
    // In an editable text box Shift+F still types a capital F, because Qt's edit controls claim
    // printable keys before shortcuts are tried. The command runs when the focus is elsewhere.
    newInvoice->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F));
    linkAccountWindow(newInvoice, invoicing::InvoiceWindowRequest::kWindowClass, [this] {
        invoicing::InvoiceWindowRequest request;
        request.startNew = true;
        // Without a card the invoice still starts as a new one, only with no account filled in.
        request.carikod = hasRecord() ? fieldText(col::kCariKod) : QString();
        return shell::WindowRequest(request);
    });
    // The card's further openers: each live as soon as its window is registered.
    YeniKasa1 =
        add(Islemler1, QStringLiteral("Yeni Kasa"), QKeySequence(Qt::SHIFT | Qt::Key_K), [this] { YeniKasa1Click(); });
    // "Görev Ata": the card becomes a task for a staff member.
    linkAccountWindow(Islemler1->addAction(QStringLiteral("Görev Ata")), shell::TaskWindowRequest::kWindowClass,
                      [this] {
                          shell::TaskWindowRequest task;
                          // The account's details are copied only from an existing card. Without
                          // one the task window still opens, with these fields left as the request
                          // sets them by default.
                          if (hasRecord()) {
                              task.gorev_carikod = fieldText(col::kCariKod);
                              task.gorev_cariunvan = fieldText(col::kFirmaAdi);
                              task.gorev_evrakno = fieldText(col::kFirmaKodu);
                              task.gorev_email = fieldText(QStringLiteral("E_MAIL"));
                              task.gorev_yetkili = fieldText(QStringLiteral("YETKILI1"));
                              task.gorev_il = fieldText(QStringLiteral("IL"));
                              task.gorev_ilce = fieldText(QStringLiteral("ILCE"));
                              task.gorev_tel = fieldText(QStringLiteral("TEL1"));
                              task.gorev_ceptel = fieldText(QStringLiteral("CEP_TEL"));
                              task.gorev_adres = fieldText(QStringLiteral("ADRES"));
                          }
                          // Set outside the check above, so the task carries this document kind
                          // whether or not a card was there to copy from.
                          task.gorev_evrakturu = QStringLiteral("CARI");
                          return shell::WindowRequest(task);
                      });
    AdresiGoogleHaritadaA1 = Islemler1->addAction(QStringLiteral("Adresi Google Haritada Aç"));
    connect(AdresiGoogleHaritadaA1, &QAction::triggered, this, [this] { AdresiGoogleHaritadaA1Click(); });
    // The card pages' pop-up: the contact data and the map.
    PageControl2->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyAll = new QAction(QStringLiteral(" İletişim Bilgilerini Hepsini Kopyala"), PageControl2);
    auto* copyShort = new QAction(QStringLiteral("İletişim Bilgisini Kısa Olarak Kopyala"), PageControl2);
    connect(copyAll, &QAction::triggered, this, [this] { copyContacts(true); });
    connect(copyShort, &QAction::triggered, this, [this] { copyContacts(false); });
    // The code's own commands: the code change (which carries the new code
    // to the card's rows) and the next free code.
    auto* codeChange = new QAction(QStringLiteral("Cari Kodu Değiştir"), PageControl2);
    connect(codeChange, &QAction::triggered, this, [this] { CariKoduDegistir1Click(); });
    auto* nextCode = new QAction(QStringLiteral("Sonraki Cari Kodu Ver"), PageControl2);
    connect(nextCode, &QAction::triggered, this, [this] { SonrakiCariKoduVer1Click(); });
    PageControl2->addActions({copyAll, copyShort, AdresiGoogleHaritadaA1, codeChange, nextCode});
    QMenu* languages = Islemler1->addMenu(QStringLiteral("Diller"));
    Ingilizce1 = languages->addAction(QStringLiteral("İngilizce"));
    Turkce1 = languages->addAction(QStringLiteral("Türkçe"));
    // Wraps a caption loader in the check of the right, which is made at each click. The check
    // sits in the menu command and not in the loaders, so the window can call a loader itself, as
    // at opening, without the user holding EKISLEMYAP.
    const auto languageCommand = [this](void (Tfrm_firma_girisi::*load)()) {
        return [this, load] {
            if (!rights().has(shell::Right::EKISLEMYAP)) {
                messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki:EkİşlemYap)"));
                return;
            }
            (this->*load)();
        };
    };
    connect(Ingilizce1, &QAction::triggered, this, languageCommand(&Tfrm_firma_girisi::ingilizcedilyamasi));
    connect(Turkce1, &QAction::triggered, this, languageCommand(&Tfrm_firma_girisi::turkcedilyamasi));
    shell::ProgramFiles::declare(*Ingilizce1, AccountCardCaptions::foreignFiles());
    shell::ProgramFiles::declare(*Turkce1, AccountCardCaptions::turkishFiles());
    KrediKartlari1 = Islemler1->addAction(QStringLiteral("Kredi Kartları"));
    // Only the window's name is given here, without a request; the opening is left to the handler
    // connected on the next line, so both lines are needed.
    linkWindow(KrediKartlari1, cashbank::CreditCardsRequest::kWindowClass);
    connect(KrediKartlari1, &QAction::triggered, this, [this] { KrediKartlar1Click(); });
    linkWindow(Islemler1->addAction(QStringLiteral("Alt Depertman- Çalışan Bilgisi")),
               shell::ContactsRequest::kWindowClass, [this] {
                   return shell::WindowRequest(shell::ContactsRequest{fieldText(QStringLiteral("CARIKOD")),
                                                                      fieldText(QStringLiteral("FIRMA_ADI"))});
               });
    Sozlesmeler1 = Islemler1->addAction(QStringLiteral("Sözleşmeler"));
    Sozlesmeler1->setShortcut(QKeySequence(Qt::Key_F12));
    linkAccountWindow(Sozlesmeler1, shell::ContractWindowRequest::kWindowClass, [this] { return contractRequest(); });
    QAction* ekBilgiler = Islemler1->addAction(QStringLiteral("Ek Bilgiler"));
    ekBilgiler->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    linkAccountWindow(ekBilgiler, personnel::PersonnelCardRequest::kWindowClass, [this] { return personnelRequest(); });
    Notlar1->setText(QStringLiteral("Aciklama-Notlar"));
    Islemler1->addAction(Notlar1);
    DosyaYonetimi1 = add(Islemler1, QStringLiteral("Dosya Yönetimi"), {}, [this] { DosyaYonetimi1Click(); });
    // The card picture's commands, also on the picture itself.
    KameradanResimek1 = add(Islemler1, QStringLiteral("Kameradan Resim Çek"), {}, [this] { KameradanResimek1Click(); });
    linkWindow(KameradanResimek1, shell::CameraWindowRequest::kWindowClass);
    ResimEkleDzenle1 = add(Islemler1, QStringLiteral("Resim Ekle-Düzenle"), {}, [this] { ResimEkleDzenle1Click(); });
    img_resim->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The same two actions appear in the menu and on the picture, so a state set on one of them
    // shows in both places.
    img_resim->addActions({ResimEkleDzenle1, KameradanResimek1});
    new DoubleClickAction(img_resim, [this] { ResimEkleDzenle1Click(); });
    QAction* workPlan = Islemler1->addAction(QStringLiteral("İş Programı"));
    workPlan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    linkAccountWindow(workPlan, shell::WorkOrderRequest::kWindowClass, [this] { return workOrderRequest(); });
    QAction* pendingWork = Islemler1->addAction(QStringLiteral("Bekleyen Tüm İş Programlarım"));
    linkWindow(pendingWork, shell::WorkOrderRequest::kWindowClass);
    connect(pendingWork, &QAction::triggered, this, [this] { BekleyenTmProgramlarm1Click(); });
    add(Islemler1, QStringLiteral("Ekran Parametrelerini Yükle"), {}, [this] { EkranParametreleriniYkle1Click(); });
    menuBar->insertMenu(Kapat1, Islemler1);

    // The card list's pop-up menu.
    pm_kartlar = new QMenu(this);
    BakiyeyiDekontlaKapat1 = pm_kartlar->addAction(QStringLiteral("Bakiyeyi Dekontla Kapat"));
    connect(BakiyeyiDekontlaKapat1, &QAction::triggered, this, &Tfrm_firma_girisi::BakiyeyiDekontlaKapat1Click);
    BakiyeyiNakitOlarakKapat1 = pm_kartlar->addAction(QStringLiteral("Bakiyeyi Nakit Olarak Kapat"));
    connect(BakiyeyiNakitOlarakKapat1, &QAction::triggered, this, &Tfrm_firma_girisi::BakiyeyiNakitOlarakKapat1Click);
    pm_kartlar->addSeparator();
    connect(pm_kartlar->addAction(QStringLiteral("Cari Hareketleri")), &QAction::triggered, this,
            [this] { btn_carihareketClick(); });
    QAction* contracts = pm_kartlar->addAction(QStringLiteral("Sözleşmeleri"));
    contracts->setObjectName(QStringLiteral("Sozlesmeleri1"));
    linkAccountWindow(contracts, shell::ContractWindowRequest::kWindowClass, [this] { return contractRequest(); });
    linkAccountWindow(pm_kartlar->addAction(QStringLiteral("Ek Bilgileri")),
                      personnel::PersonnelCardRequest::kWindowClass, [this] { return personnelRequest(); });
    // Triggers the menu bar's notes action instead of calling a handler, so this entry does
    // exactly what that one does and nothing while that one is disabled.
    connect(pm_kartlar->addAction(QStringLiteral("Acıklama-Notlar")), &QAction::triggered, Notlar1, &QAction::trigger);
    linkAccountWindow(pm_kartlar->addAction(QStringLiteral("Stok Hareketleri")),
                      stock::StockMovementsRequest::kWindowClass, [this] {
                          stock::StockMovementsRequest request;
                          request.sirketkodu = m_session.ctx.aktifsirketkodu;
                          request.carikodu = fieldText(col::kCariKod);
                          // Without a card an empty request goes back instead of one whose account
                          // code is blank. The request also names the company, taken from the
                          // session when the command runs.
                          return hasRecord() ? shell::WindowRequest(request) : shell::WindowRequest();
                      });
    linkAccountWindow(pm_kartlar->addAction(QStringLiteral("İş Programı")), shell::WorkOrderRequest::kWindowClass,
                      [this] { return workOrderRequest(); });
    QAction* invoiceLines = pm_kartlar->addAction(QStringLiteral("Fatura Hareketleri"));
    invoiceLines->setShortcut(QKeySequence(Qt::Key_F7));
    addAction(invoiceLines);  // F7 works while the pop-up is closed
    linkAccountWindow(invoiceLines, invoicing::InvoiceLinesRequest::kWindowClass, [this] {
        invoicing::InvoiceLinesRequest request;
        request.carikod = fieldText(col::kCariKod);
        return hasRecord() ? shell::WindowRequest(request) : shell::WindowRequest();
    });
    QMenu* more = pm_kartlar->addMenu(QStringLiteral("Ek İşlemler"));
    QAction* callList = more->addAction(QStringLiteral("Arama Listesine Ekle"));
    callList->setShortcut(QKeySequence(Qt::Key_F6));
    callList->setShortcutContext(Qt::WindowShortcut);
    addAction(callList);
    connect(callList, &QAction::triggered, this, [this] { AramaListesineEkle1Click(); });
    linkAccountWindow(more->addAction(QStringLiteral("SeriNo Takibi")), stock::SerialWindowRequest::kWindowClass,
                      [this] {
                          stock::SerialWindowRequest request;
                          request.accountCode = fieldText(col::kCariKod);
                          // The condition binds as a whole: both a card and the right EKISLEMYAP
                          // are needed, otherwise the request is empty. No message tells the user
                          // about a missing right here, unlike in the language commands.
                          return hasRecord() && rights().has(shell::Right::EKISLEMYAP) ? shell::WindowRequest(request)
                                                                                       : shell::WindowRequest();
                      });
    connect(pm_kartlar->addAction(QStringLiteral("Dosya Yönetimi")), &QAction::triggered, this,
            [this] { DosyaYonetimi1Click(); });
    // The price-list page's pop-up.
    pm_fiyatlistesi = new QMenu(this);
    FiyatListesiGir1 = pm_fiyatlistesi->addAction(QStringLiteral("Fiyat Listesi Gir"));
    linkWindow(FiyatListesiGir1, stock::AccountPriceListRequest::kWindowClass);
    connect(FiyatListesiGir1, &QAction::triggered, this, [this] { FiyatListesiGir1Click(); });
    FiyatListesiniExceleAt1 = pm_fiyatlistesi->addAction(QStringLiteral("Fiyat Listesini Excele At"));
    connect(FiyatListesiniExceleAt1, &QAction::triggered, this, [this] { FiyatListesiniExceleAt1Click(); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scrolling view reports the click in the coordinates of its viewport. Mapping from the grid
    // itself would put the menu too high and too far left by the size of the headings.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_kartlar->popup(grid->viewport()->mapToGlobal(at)); });
    buildListTools();
}

// Decides for each column of the card list whether it is shown, what its heading says and how
// amounts look, then puts the shown ones in order. A grid column and the dataset field of the same
// index are taken as one, which holds only while the dataset behind the grid is the open list.
void Tfrm_firma_girisi::applyGridColumns()
{
    // The list's columns in the card's order, headers from the display
    // labels; the rest of the row is kept but not shown.
    static const QStringList shown = {
        "FIRMA_KODU",
        "CARIKOD",
        "FIRMA_ADI",
        "YETKILI1",
        "TEL1",
        "CEP_TEL",
        "ALACAK",
        "BORC",
        "BAKIYE",
        "DURUM",
        "HESAPPARABIRIMI",
        "ODENMEMISEVRAKTUTARI",
        "FIRMA_ADI2",
        "ILGILI",
        "SEKTOR",
        "MUSTERITIPI",
        "IL",
        "ILCE",
        "ADRES",
        "OZELKOD1",
        "OZELKOD2",
        "OZELKOD3",
        "CARIDURUMU",
        "KAYITTURU",
        "KAYIT_TARIHI",
        "SONFATURATARIHI",
        "SONODEMETARIHI",
        "VADETARIHI",
        "MUTABAKATTARIHI",
        "KDVORANI",
        "KULLANICI",
        "DEGISTIRMETARIHI",
        "KILIT",
        "TEL2",
        "TEL3",
        "FAX_TEL",
    };
    // The two lists overlap but answer different questions: this one says which columns are
    // formatted as amounts, the next one which columns a user without the right may not see. DURUM
    // and HESAPPARABIRIMI are therefore only in the second.
    static const QStringList amounts = {"BORC", "ALACAK", "BAKIYE", "ODENMEMISEVRAKTUTARI"};
    static const QStringList balanceColumns = {"BORC",           "ALACAK", "BAKIYE", "DURUM", "ODENMEMISEVRAKTUTARI",
                                               "HESAPPARABIRIMI"};
    Dataset& ds = dataset();
    // A closed list has no fields to go by, so the grid is left as it is.
    if (!ds.isOpen()) return;
    DatasetModel* model = shell::datasetModelOf(grid);
    const bool amountsAllowed = context().has(shell::Right::OZELYETKI1);
    QHeaderView* header = grid->horizontalHeader();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const QString name = ds.fieldInfo(i).name;
        const bool visible = shown.contains(name) && (amountsAllowed || !balanceColumns.contains(name));
        // A user without OZELYETKI1 loses the six balance columns, so BORC is hidden while TEL1
        // stays. A column that is not in `shown` is hidden for everybody.
        grid->setColumnHidden(i, !visible);
        // A column unknown to the table definition keeps the heading it has. The unpaid amount
        // gets a short heading of its own.
        if (const columns::TableColumn* c = accountCards().column(name); c && model)
            model->setCaption(name,
                              name == QLatin1String("ODENMEMISEVRAKTUTARI") ? QStringLiteral("Ödenmemiş") : c->caption);
        // Two decimals and grouped thousands, so 1234.5 is shown with a separator after the 1 and
        // as .50 at the end, in the form the dataset's formatting gives. Only the display changes,
        // not the value.
        if (amounts.contains(name)) ds.setDisplayFormat(name, QStringLiteral("#,##0.00"));
    }
    {
        // Each move would lay the table out again: the table is repainted once, after the last.
        const QSignalBlocker quiet(header);
        // Fills the places from the left. If the heading reads FIRMA_ADI, FIRMA_KODU, CARIKOD,
        // step 0 moves FIRMA_KODU from 1 to 0, step 1 moves CARIKOD from 2 to 1, and step 2 finds
        // FIRMA_ADI already at 2. Places to the left of the current step are settled, so a move
        // only pushes later columns to the right.
        for (int v = 0; v < shown.size(); ++v) {
            const int logical = ds.fieldIndex(shown.at(v));
            // A column missing from the dataset has index -1 and is passed over. One already in
            // its place is not moved, so calling the method again on an ordered list moves
            // nothing.
            if (logical >= 0 && header->visualIndex(logical) != v) header->moveSection(header->visualIndex(logical), v);
        }
    }
    // The heading's signals were blocked, so the table has not heard of the moves. Without this
    // repaint the cells would stay under the wrong headings until something else redraws them.
    grid->viewport()->update();
}

}  // namespace nor::accounts
