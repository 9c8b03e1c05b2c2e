/*
 * Builds the invoice window and carries input between its boxes and the controller m_ctl, which
 * holds the invoice. A box's handler passes the typed value to m_ctl and calls refresh(), which
 * writes the controller's state back into the boxes; m_refreshing marks that write-back so that
 * handlers can ignore the signals it causes. The constructor builds the header, lines and totals,
 * the payments page is built on first use, and setVisible() loads the data before the first
 * layout. m_list remembers the invoice to return to after a deletion or an abandoned entry.
 */
#include "tfrm_fatura.h"

#include "documenttotals.h"
#include "moneycolumns.h"

#include "currencytotalsgrid.h"
#include "dayrate.h"
#include "measuredcombobox.h"
#include "measuredlabel.h"

#include "tabletools.h"
#include "typedinput.h"

#include "dateinput.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentstockpick.h"
#include "editablebox.h"
#include "fieldkind.h"
#include "invoicelineentry.h"
#include "invoicenewaccount.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "invoicewindowparameters.h"
#include "linecolumnswitches.h"
#include "menuparameters.h"
#include "messages.h"
#include "recordframe.h"
#include "windowrules.h"
#include "windowsize.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::invoicing {

namespace {

/// Every amount of the window shows in the one display format.
const QString kAmountFormat = QStringLiteral("#,##0.00");
// The header's rates show two decimals, as the lines' rates do.
const QString kRateShown = QStringLiteral("#,##0.00");

QString shown(double v)
{
    return displayformat::formatNumber(v, kAmountFormat);
}

// An invalid date gives an empty text, so a date the invoice does not have leaves its box blank.
QString shownDate(const QDateTime& d)
{
    return d.isValid() ? displayformat::formatDate(d.date()) : QString();
}

/// A list box shows what the invoice holds, or nothing when it holds none
/// of its items, never its first item in place of an empty value.
void showChoice(QComboBox* box, const QString& value)
{
    // findText() gives -1 for a text that is not in the list, and setting index -1 clears the
    // selection.
    box->setCurrentIndex(box->findText(value));
}

QComboBox* textBox(QWidget* parent, const QStringList& items)
{
    auto* box = new MeasuredComboBox(parent);
    shell::makeEditable(box);
    box->addItems(items);
    // Adding items to an empty box selects the first one, so the selection is taken back here.
    box->setCurrentIndex(-1);
    return box;
}

/// A form row under a caption measured once for the program, as
/// QFormLayout::addRow(QString, …) makes it.
void addCaptionRow(QFormLayout* form, const QString& caption, QWidget* field)
{
    auto* label = new MeasuredLabel(caption);
    // addRow() sets the buddy itself only when it makes the label from a text. With a ready label
    // it has to be set here.
    label->setBuddy(field);
    form->addRow(label, field);
}

// A layout is no single widget that could take the focus, so this row's label gets no buddy.
void addCaptionRow(QFormLayout* form, const QString& caption, QLayout* field)
{
    form->addRow(new MeasuredLabel(caption), field);
}

QLabel* amountLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum width keeps the totals' columns in place while the labels are empty, as they are
    // without an invoice.
    l->setMinimumWidth(96);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

}  // namespace

// Called while the base class is being constructed, so it may not touch the window's members or
// widgets. Boxes and bars are therefore given as object names.
shell::ModuleWindowDefinition Tfrm_fatura::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("fatura");
    definition.windowKey = InvoiceWindowParameters::kWindowKey;
    definition.caption = QStringLiteral("Fatura");
    definition.parameters = InvoiceWindowParameters::definitions();
    definition.longParameterPositions = InvoiceWindowParameters::longPositions();
    definition.parametersCompanyFirst = true;
    definition.gridLayoutFile = QStringLiteral("FATURATABLOAYAR.ini");
    definition.gridLayoutNeedsFullRights = true;
    definition.texts.locked = InvoiceWindowController::kLockedCaption;
    definition.texts.open = InvoiceWindowController::kOpenCaption;
    definition.texts.saveWhileLocked = text::kLocked;
    definition.texts.saved = text::kSaved;
    // The frame's own grid stays off because cxGrid1 with the invoice lines takes its place;
    // layoutGrid() returns that grid instead.
    definition.showsGrid = false;
    // This is the object name buildHeaderControls() gives the account box. Renaming the box there
    // without changing it here would cut the ledger and company tools off from it.
    const QString account = QStringLiteral("edt_carikod");
    definition.shared = {
        shell::shared::navigator(QStringLiteral("pnl_gezinti")),
        shell::shared::accountLedger(account, QStringLiteral("edt_cariunvan"))
            .onBar(QStringLiteral("pnl_carihareket"))
            .withRight(shell::Right::CARITUTARGOR, QStringLiteral(".(Yetki:CariTutarGör)"))
            .withHint(QStringLiteral("Carı Hareketler")),
        shell::shared::companyInfo(account)
            .withCaption(QStringLiteral("Firma"))
            .onBar(QStringLiteral("pnl_carihareket"))
            .withRight(shell::Right::CARIBILGIGOR, QStringLiteral(".(Yetki:CariBilgiGör)"))
            .withHint(QStringLiteral("Firma Bilgisi Göster")),
        shell::shared::quickMenu(QStringLiteral("pnl_hizlimenu")),
        shell::shared::emptyText(
            QStringLiteral("<Faturada Ürün Yok. Yeni Faturada Tabloda Entera Basarak İlk Ürünü Girebilirsiniz .>"),
            QStringLiteral("cxGrid1"))};
    return definition;
}

// The helpers after m_ctl receive it by reference. Members are initialised in the order the class
// declares them, so m_ctl has to stay declared before them.
Tfrm_fatura::Tfrm_fatura(shell::Session& session, Messages& messages, QWidget* parent,
                         std::shared_ptr<const shell::DocumentEvents> events)
    : DocumentWindow(session, messages, windowDefinition(), parent),
      m_session(session),
      m_ctl(session.db, messages, session.ctx, QDate::currentDate(), std::move(events)),
      m_commands(session.db, messages, session.ctx, m_ctl),
      m_lines(session.db, messages, session.ctx, m_ctl),
      m_prices(session.db, messages, session.ctx, m_ctl),
      m_headerTools(messages, m_ctl),
      m_outputs(session.db, messages, session.ctx, m_ctl)
{
    setObjectName(QStringLiteral("frm_fatura"));
    PageControl1 = new QTabWidget(panel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheetOdemeler = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Fatura Bilgileri"));
    PageControl1->addTab(TabSheetOdemeler, QStringLiteral("Ödemeler"));
    TabSheetEkBilgi = new QWidget(PageControl1);
    PageControl1->addTab(TabSheetEkBilgi, QStringLiteral("Ek Bilgi"));
    buildHeaderControls(TabSheet1);
    // "Ödemeler" and "Ek Bilgi" get their boxes when first shown.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // The index can be -1, for which widget() returns null; neither branch is taken then. The
        // calls are made for their side effect of building the page, so the returned references
        // are not used.
        QWidget* page = PageControl1->widget(index);
        if (page == TabSheetOdemeler)
            payments();
        else if (page == TabSheetEkBilgi)
            extras();
    });

    // The account's warnings, hidden until an account has something due.
    GroupBox33 = new QGroupBox(this);
    auto* warnings = new QVBoxLayout(GroupBox33);
    // Makes one hidden warning line and returns it, so that refreshWarnings() can show or hide it
    // by its member.
    const auto warning = [this, warnings](const QString& caption) {
        auto* l = new QLabel(caption, GroupBox33);
        l->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
        l->hide();
        warnings->addWidget(l);
        return l;
    };
    Label146 = warning(InvoiceHeaderLookups::kSenetWarning);
    Label147 = warning(InvoiceHeaderLookups::kCekWarning);
    Label148 = warning(InvoiceHeaderLookups::kIsProgramiWarning);
    Label149 = warning(InvoiceHeaderLookups::kOdemePlaniWarning);
    Label150 = warning(InvoiceHeaderLookups::kHatirlatmaWarning);
    auto* Label89 = new QLabel(QStringLiteral("Gizle"), GroupBox33);
    Label89->setObjectName(QStringLiteral("Label89"));
    // A QLabel has no click signal, so eventFilter() catches the double click. It knows this label
    // by its object name, because the pointer is a local variable and is not kept.
    Label89->installEventFilter(this);
    warnings->addWidget(Label89);
    GroupBox33->hide();

    buildLineGrid();

    // "Fatura Tutar Bilgisi": the document totals under the lines.
    auto* totals = new QGroupBox(QStringLiteral("Fatura Tutar Bilgisi"), this);
    auto* sums = new QGridLayout(totals);
    lbl_nettutar = amountLabel(totals, QStringLiteral("lbl_nettutar"));
    lbl_iskontotutari = amountLabel(totals, QStringLiteral("lbl_iskontotutari"));
    lbl_iskonto2 = amountLabel(totals, QStringLiteral("lbl_iskonto2"));
    lbl_malzemetutari = amountLabel(totals, QStringLiteral("lbl_malzemetutari"));
    lbl_kdvtutari = amountLabel(totals, QStringLiteral("lbl_kdvtutari"));
    // The object name differs from the member's: whoever looks the label up by name has to ask for
    // DBEdit15.
    lbl_geneltoplam = amountLabel(totals, QStringLiteral("DBEdit15"));
    lbl_geneltoplam->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lbl_geneltoplam->installEventFilter(this);
    lbl_tltutari = amountLabel(totals, QStringLiteral("lbl_tltutari"));
    edt_iskonto1 = new QLineEdit(totals);
    edt_iskonto1->setObjectName(QStringLiteral("edt_iskonto1"));
    edt_iskonto1->setAlignment(Qt::AlignRight);
    edt_iskonto1->setMaximumWidth(130);
    // Locked with the invoice like the header's boxes (grey), its figure still readable.
    QPalette readable = edt_iskonto1->palette();
    // refresh() disables the box whenever the invoice is locked. The disabled text takes the
    // colour of the active text here, so the amount does not fade with the rest of the box.
    readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
    edt_iskonto1->setPalette(readable);
    // "TL" is just the opening caption: applyDisplayParameters() replaces it with the home
    // currency of the settings.
    Label81 = new MeasuredLabel(QStringLiteral("TL Tutarı"), totals);
    Label35 = new MeasuredLabel(QStringLiteral("Ortalama Vade"), totals);
    Label36 = new MeasuredLabel(QStringLiteral("Gün Sayısı"), totals);
    edt_ortalamavade = amountLabel(totals, QStringLiteral("edt_ortalamavade"));
    edt_gunsayisi = amountLabel(totals, QStringLiteral("edt_gunsayisi"));
    const std::pair<const char*, QWidget*> cells[] = {
        {"Toplam Tutar", lbl_nettutar},      {"Kalem.Isk.Tutarı", lbl_iskontotutari}, {"Iskonto", edt_iskonto1},
        {"Toplam İsk.Tutarı", lbl_iskonto2}, {"Net Tutarı", lbl_malzemetutari},       {"KDV Tutarı", lbl_kdvtutari},
        {"Genel Toplam", lbl_geneltoplam}};
    // Counts the grid's columns: the table below fills 0 to 6, and the home currency value, the
    // average due date and the day count follow in 7, 8 and 9.
    int column = 0;
    for (const auto& [caption, w] : cells) {
        // The captions sit in the table as UTF-8 bytes. Reading them as Latin-1 would break
        // letters such as "ı" and "İ".
        sums->addWidget(new MeasuredLabel(QString::fromUtf8(caption), totals), 0, column);
        sums->addWidget(w, 1, column++);
    }
    sums->addWidget(Label81, 0, column);
    sums->addWidget(lbl_tltutari, 1, column++);
    sums->addWidget(Label35, 0, column);
    sums->addWidget(edt_ortalamavade, 1, column++);
    sums->addWidget(Label36, 0, column);
    sums->addWidget(edt_gunsayisi, 1, column++);
    lbl_tutaryazisi = new QLabel(totals);
    lbl_tutaryazisi->setObjectName(QStringLiteral("lbl_tutaryazisi"));
    // column is 10 by now, so the amount in words spans the whole width under the captions and
    // figures. A further figure has to be added before this line to be covered by it.
    sums->addWidget(lbl_tutaryazisi, 2, 0, 1, column);

    // "Ek Bilgi": the stored invoice's sums per line currency. They are the
    // lines' sums, before the header's own discount, and say so.
    // Beside it, on a second tab, the print settings: both stay usable on a
    // locked invoice, and take one strip of the window.
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // Every page's name in sight: a scrolling tab bar hid "Yazdırma Ayarları" past its end.
    PageControl2->setUsesScrollButtons(false);
    TabSheet2 = new QWidget(PageControl2);
    // A short name, so every page's tab is in sight; the tip says what the sums are.
    PageControl2->addTab(TabSheet2, QStringLiteral("Ek Bilgi (Genel İskonto Hariç)"));
    PageControl2->setTabToolTip(0, QStringLiteral("Para Birimine Göre Kalem Toplamları, Genel İskonto Hariç"));
    auto* extra = new QVBoxLayout(TabSheet2);
    extra->setContentsMargins(2, 2, 2, 2);
    cxGridTtutarlari = currencyTotalsGrid(TabSheet2);
    // The height is capped so that this grid does not take room from the invoice lines.
    cxGridTtutarlari->setMaximumHeight(76);
    extra->addWidget(cxGridTtutarlari);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    // The frame's own grid lists nothing here: the lines take its place.
    auto* windowLayout = static_cast<QVBoxLayout*>(this->layout());
    // Narrow margins: the header, ten lines and the totals within a 1280×900 screen.
    windowLayout->setContentsMargins(4, 4, 4, 4);
    windowLayout->setSpacing(3);
    // The lines with the side panel's toggle at their left edge.
    m_linesRow = new QHBoxLayout;
    m_linesRow->addWidget(cxGrid1, 1);
    // Of the three parts inserted here the lines row alone has a stretch factor, so it takes the
    // spare height when the window grows, ahead of the totals and the tabs.
    windowLayout->insertLayout(bodyPosition(), m_linesRow, 1);
    windowLayout->insertWidget(bodyPosition(), totals);
    windowLayout->insertWidget(bodyPosition(), PageControl2);

    // The controller's hook looks at the window's own firmaadi_ara at every call, so the opener
    // may set or replace that function after construction. While it is unset the controller gets
    // nullopt.
    m_ctl.firmaadi_ara = [this](const QString& code) -> std::optional<AccountChoice> {
        if (!firmaadi_ara) return std::nullopt;
        return firmaadi_ara(code);
    };
    // Goes through m_links at the time of the call for the same reason: links set later take
    // effect without wiring the controller again.
    m_ctl.inputText = [this](const QString& caption, const QString& prompt,
                             const QString& preset) -> std::optional<QString> {
        if (!m_links.inputText) return std::nullopt;
        return m_links.inputText(caption, prompt, preset);
    };
    // The slot takes just the first of the signal's four arguments, the new row, so the controller
    // follows the line the user stands on.
    connect(cxGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { m_ctl.setCurrentLine(row); });
    connect(edt_iskonto1, &QLineEdit::editingFinished, this, [this] { edt_iskonto1EditingFinished(); });
    buildSideControls(m_linesRow);
    buildTabPages();
    buildCommandControls();
    takeCommands();
    wireHeaderTools();
    // Starts with empty links. Code that calls a linked function has to test it first, as the
    // inputText hook above and btn_siparisaraClick() do.
    setLinks({});
    restoreWindowSize();
    // Enter in a box leads to the next box: no button of the window is its default.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
}

// Fills the first tab with three form columns side by side: the account, then delivery note and
// codes, then rates, due date and posting boxes. The widgets are made first, then laid out, and
// connected at the end.
void Tfrm_fatura::buildHeaderControls(QWidget* page)
{
    const QString& folder = m_session.ctx.programyolu;
    // The choices are read for the program folder of the session. The payment form is the one list
    // that passes built-in entries along as well.
    const auto pick = [&folder](HeaderPickList list, const QStringList& builtIn = {}) {
        return InvoiceHeaderLookups::pickList(folder, list, builtIn);
    };
    // Gives the box its object name together with its parent. Other code finds boxes by these
    // names, as the definition's edt_carikod shows, so they are more than labels.
    const auto line = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto* header = new QFormLayout;
    edt_faturano = line("edt_faturano");
    edt_faturatarihi = line("edt_faturatarihi");
    makeTypedBox(edt_faturatarihi);
    edt_faturaturu = new MeasuredComboBox(page);
    edt_faturaturu->setObjectName(QStringLiteral("edt_faturaturu"));
    edt_faturaturu->addItems(invoiceKinds());
    edt_acikkapali = new MeasuredComboBox(page);
    edt_acikkapali->setObjectName(QStringLiteral("edt_acikkapali"));
    edt_acikkapali->addItems(paymentTypes());
    edt_carikod = line("edt_carikod");
    edt_cariunvan = line("edt_cariunvan");
    // Read-only is the starting state. refresh() lifts it while an invoice open for entry has no
    // account, when the title of a new card may be typed.
    edt_cariunvan->setReadOnly(true);
    edt_cariadres = line("edt_cariadres");
    edt_carikod->setMaximumWidth(110);
    btn_carikod = new QPushButton(QStringLiteral("..."), page);
    btn_carikod->setMaximumWidth(30);
    btn_carikod->setToolTip(QStringLiteral("Firma Adı Arama"));
    btn_yenicari = new QPushButton(QStringLiteral("+"), page);
    btn_yenicari->setObjectName(QStringLiteral("btn_yenicari"));
    btn_yenicari->setMaximumWidth(30);
    btn_yenicari->setToolTip(QStringLiteral("Yeni Cari Kart Aç"));
    btn_yenicari->setAccessibleName(QStringLiteral("Yeni Cari Kart Aç"));
    lbl_bilgilerikaydet = new QPushButton(InvoiceNewAccount::kLabel, page);
    lbl_bilgilerikaydet->setObjectName(QStringLiteral("lbl_bilgilerikaydet"));
    lbl_bilgilerikaydet->setToolTip(InvoiceNewAccount::kHint);
    lbl_bilgilerikaydet->setFlat(true);
    lbl_bilgilerikaydet->setAutoDefault(false);
    lbl_bilgilerikaydet->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Stays hidden until refresh() finds an invoice open for entry without an account, the same
    // condition that makes the title box writable.
    lbl_bilgilerikaydet->hide();
    lbl_faturadurumu = new QLabel(page);
    Label94 = new QLabel(page);
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikod);
    account->addWidget(btn_carikod);
    account->addWidget(btn_yenicari);
    account->addWidget(edt_cariunvan, 1);
    // The new card's button sits beside the address, leaving the title its width.
    auto* address = new QHBoxLayout;
    address->addWidget(edt_cariadres, 1);
    address->addWidget(lbl_bilgilerikaydet);
    addCaptionRow(header, QStringLiteral("Fatura No"), edt_faturano);
    addCaptionRow(header, QStringLiteral("Fatura Tarihi"), edt_faturatarihi);
    addCaptionRow(header, QStringLiteral("Fatura Türü"), edt_faturaturu);
    addCaptionRow(header, QStringLiteral("Açık/Kapalı"), edt_acikkapali);
    addCaptionRow(header, QStringLiteral("Cari"), account);
    addCaptionRow(header, QStringLiteral("Adres"), address);
    ComboBox1 = new MeasuredComboBox(page);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(InvoiceLineEntry::priceLevels());
    ComboBox1->setCurrentText(QStringLiteral("SATISFIYATI1"));
    addCaptionRow(header, QStringLiteral("Fiyat"), ComboBox1);
    // Tab and Enter follow the account row as it stands on the screen.
    const QList<QWidget*> accountRow = {edt_carikod,   btn_carikod,         btn_yenicari, edt_cariunvan,
                                        edt_cariadres, lbl_bilgilerikaydet, ComboBox1};
    // Links each pair of neighbours. Without this Tab would follow the order of creation, in which
    // the title and the address come before the two buttons that stand to the left of the title.
    for (qsizetype i = 1; i < accountRow.size(); ++i) QWidget::setTabOrder(accountRow[i - 1], accountRow[i]);
    header->addRow(lbl_faturadurumu, Label94);

    // The second column: delivery note, representative, codes.
    auto* more = new QFormLayout;
    edt_irsaliyeno = line("edt_irsaliyeno");
    edt_irsaliyetarihi = line("edt_irsaliyetarihi");
    makeTypedBox(edt_irsaliyetarihi);
    DBComboBox3 = new MeasuredComboBox(page);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("H")});
    DBComboBox3->setCurrentText(QStringLiteral("H"));
    edt_ilgili = textBox(page, pick(HeaderPickList::Ilgili));
    DBComboBox5 = textBox(page, pick(HeaderPickList::GrupKodu));
    edt_ozelkod = textBox(page, pick(HeaderPickList::OzelKod));
    edt_aciklama = textBox(page, pick(HeaderPickList::Aciklama));
    edt_odemesekli = textBox(page, pick(HeaderPickList::OdemeSekli, InvoiceHeaderLookups::paymentForms()));
    // Two object names differ from their members: edt_ozelkod is found as DBComboBox6 and
    // edt_odemesekli as DBComboBox2.
    for (const auto& [box, name] : {std::pair{edt_ilgili, "edt_ilgili"}, std::pair{DBComboBox5, "DBComboBox5"},
                                    std::pair{edt_ozelkod, "DBComboBox6"}, std::pair{edt_aciklama, "edt_aciklama"},
                                    std::pair{edt_odemesekli, "DBComboBox2"}})
        box->setObjectName(QString::fromLatin1(name));
    addCaptionRow(more, QStringLiteral("İrsaliye No"), edt_irsaliyeno);
    addCaptionRow(more, QStringLiteral("İrsaliye Tarihi"), edt_irsaliyetarihi);
    addCaptionRow(more, QStringLiteral("İrsaliye Oluştur"), DBComboBox3);
    addCaptionRow(more, QStringLiteral("Satış Temsilcisi"), edt_ilgili);
    addCaptionRow(more, QStringLiteral("Grup Kodu"), DBComboBox5);
    addCaptionRow(more, QStringLiteral("Özel Kod"), edt_ozelkod);
    addCaptionRow(more, QStringLiteral("Açıklama"), edt_aciklama);
    addCaptionRow(more, QStringLiteral("Ödeme Şekli"), edt_odemesekli);

    // The third column: currency and rates, discount and VAT, due date,
    // tax office, delivery and the posting boxes.
    auto* third = new QFormLayout;
    edt_doviz = new MeasuredComboBox(page);
    edt_doviz->setObjectName(QStringLiteral("edt_doviz"));
    edt_doviz->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    edt_usdkuru = line("edt_usdkuru");
    edt_eurokuru = line("edt_eurokuru");
    // The placeholder appears while the box is empty, and refresh() empties it when the invoice
    // has no given rate. A missing rate is thus told apart from a rate of 1.
    for (QLineEdit* box : {edt_usdkuru, edt_eurokuru}) box->setPlaceholderText(shell::DayRate::kNoRate);
    auto* rates = new QHBoxLayout;
    rates->addWidget(edt_doviz);
    rates->addWidget(new MeasuredLabel(QStringLiteral("USD"), page));
    rates->addWidget(edt_usdkuru);
    rates->addWidget(new MeasuredLabel(QStringLiteral("EURO"), page));
    rates->addWidget(edt_eurokuru);
    edt_iskontoorani = line("edt_iskontoorani");
    edt_kdvorani = line("edt_kdvorani");
    auto* rateBoxes = new QHBoxLayout;
    rateBoxes->addWidget(edt_iskontoorani);
    rateBoxes->addWidget(new MeasuredLabel(QStringLiteral("Kdv %"), page));
    rateBoxes->addWidget(edt_kdvorani);
    // The requested profit and discount rates share the rates' row.
    edt_istenenkarorani = line("edt_istenenkarorani");
    edt_istenenIskontoorani = line("edt_istenenIskontoorani");
    rateBoxes->addWidget(new MeasuredLabel(QStringLiteral("İst.Kar %"), page));
    rateBoxes->addWidget(edt_istenenkarorani);
    rateBoxes->addWidget(new MeasuredLabel(QStringLiteral("İst.İsk %"), page));
    rateBoxes->addWidget(edt_istenenIskontoorani);
    // Each rate box holds a rate of a hundred whole: "18,00" lost its "1" in a box squeezed by its row.
    for (QLineEdit* box : {edt_iskontoorani, edt_kdvorani, edt_istenenkarorani, edt_istenenIskontoorani})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("100,00")) + 12);
    edt_vadetarihi = line("edt_vadetarihi");
    makeTypedBox(edt_vadetarihi);
    edt_vadegun = line("edt_vadegun");
    edt_vadegun->setToolTip(QStringLiteral("Vade Gün Sayısı"));
    CheckBox2 = new QCheckBox(QStringLiteral("Manuel"), page);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setToolTip(QStringLiteral("Vade Tarihini Manuel Doldur"));
    auto* due = new QHBoxLayout;
    due->addWidget(edt_vadetarihi);
    due->addWidget(new MeasuredLabel(QStringLiteral("Gün"), page));
    due->addWidget(edt_vadegun);
    due->addWidget(CheckBox2);
    edt_vdairesi = textBox(page, pick(HeaderPickList::VergiDairesi));
    edt_vdairesi->setObjectName(QStringLiteral("edt_vdairesi"));
    edt_vno = line("edt_vno");
    auto* tax = new QHBoxLayout;
    tax->addWidget(edt_vdairesi, 1);
    tax->addWidget(new MeasuredLabel(QStringLiteral("No"), page));
    tax->addWidget(edt_vno, 1);
    edt_sevkadresi = line("edt_sevkadresi");
    edt_depokodu = textBox(page, pick(HeaderPickList::DepoKodu));
    // The object name is shorter than the member's name, so a search by name has to use edt_depo.
    edt_depokodu->setObjectName(QStringLiteral("edt_depo"));
    edt_siparisno = line("edt_siparisno");
    btn_siparisara = new QPushButton(QStringLiteral("..."), page);
    btn_siparisara->setObjectName(QStringLiteral("btn_siparisara"));
    btn_siparisara->setToolTip(QStringLiteral("Sipariş Arama"));
    btn_siparisara->setAccessibleName(QStringLiteral("Sipariş Arama"));
    btn_siparisara->setMaximumWidth(30);
    btn_siparisara->setAutoDefault(false);
    auto* order = new QHBoxLayout;
    order->addWidget(edt_siparisno, 1);
    order->addWidget(btn_siparisara);
    Chb_stokat = new QCheckBox(QStringLiteral("Stok Hareketi Olarak İşle"), page);
    Chb_stokat->setObjectName(QStringLiteral("Chb_stokat"));
    Chb_cariiselem = new QCheckBox(QStringLiteral("Cari Hareket Olarak İşle"), page);
    Chb_cariiselem->setObjectName(QStringLiteral("Chb_cariiselem"));
    // What the save makes besides the posting; unticked when the window opens.
    CheckBox9 = new QCheckBox(QStringLiteral("Ödeme Planına İşle"), page);
    CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
    CheckBox9->setToolTip(QStringLiteral("Ödeme Modülüne vade tarihine göre işlem atar."));
    CheckBox14 = new QCheckBox(QStringLiteral("Genel Hatırlatmaya İşle"), page);
    CheckBox14->setObjectName(QStringLiteral("CheckBox14"));
    CheckBox14->setToolTip(QStringLiteral("Genel Hatırlatmalara Ekler"));
    auto* postings = new QHBoxLayout;
    postings->addWidget(Chb_stokat);
    postings->addWidget(Chb_cariiselem);
    auto* followUps = new QHBoxLayout;
    followUps->addWidget(CheckBox9);
    followUps->addWidget(CheckBox14);
    addCaptionRow(third, QStringLiteral("Döviz / Kurlar"), rates);
    addCaptionRow(third, QStringLiteral("Genel Isk %"), rateBoxes);
    addCaptionRow(third, QStringLiteral("Vade Tarihi"), due);
    addCaptionRow(third, QStringLiteral("Vergi Dairesi"), tax);
    addCaptionRow(third, QStringLiteral("Sevk Adresi"), edt_sevkadresi);
    addCaptionRow(third, QStringLiteral("Depo Kodu"), edt_depokodu);
    addCaptionRow(third, QStringLiteral("Sipariş No"), order);
    third->addRow(postings);
    third->addRow(followUps);

    // payments() chains its boxes behind this one when it builds them later. A box added to the
    // end of this tab has to take over the role, or Tab would jump past it.
    m_lastHeaderBox = CheckBox14;
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(header, 1);
    columns->addLayout(more, 1);
    columns->addLayout(third, 1);

    // Connecting comes after the start values are set. ComboBox1's currentTextChanged would
    // otherwise already fire for the start level and pass it to the controller while the window is
    // still being built.
    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    connect(btn_siparisara, &QPushButton::clicked, this, [this] { btn_siparisaraClick(); });
    connect(btn_yenicari, &QPushButton::clicked, this, [this] { btn_yenicariClick(); });
    connect(lbl_bilgilerikaydet, &QPushButton::clicked, this, [this] { BilgileriKaydetClick(); });
    // textEdited comes from typing alone and not from setText(), so refresh() can write the title
    // box without changing the remembered text.
    connect(edt_cariunvan, &QLineEdit::textEdited, this, [this](const QString& text) { m_typedTitle = text; });
    connect(edt_carikod, &QLineEdit::editingFinished, this, [this] { edt_carikodEditingFinished(); });
    // activated is sent for a choice by the user and not when refresh() sets the index. The
    // handlers of the kind and the payment type therefore work without testing m_refreshing.
    connect(edt_faturaturu, &QComboBox::activated, this, [this] { edt_faturaturuActivated(); });
    connect(edt_acikkapali, &QComboBox::activated, this, [this] { edt_acikkapaliActivated(); });
    connect(edt_faturano, &QLineEdit::editingFinished, this, [this] { edt_faturanoEditingFinished(); });
    connect(edt_faturatarihi, &QLineEdit::editingFinished, this, [this] { edt_faturatarihiEditingFinished(); });
    connect(edt_irsaliyetarihi, &QLineEdit::editingFinished, this, [this] { edt_irsaliyetarihiEditingFinished(); });
    connect(DBComboBox3, &QComboBox::activated, this, [this] { DBComboBox3Exit(); });
    connect(edt_doviz, &QComboBox::activated, this, [this] { edt_dovizActivated(); });
    for (QLineEdit* box : {edt_usdkuru, edt_eurokuru, edt_iskontoorani, edt_kdvorani, edt_istenenkarorani,
                           edt_istenenIskontoorani, edt_vadetarihi, edt_vadegun})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { headerNumberEditingFinished(box); });
    // toggled, unlike activated, is also sent when refresh() calls setChecked(), so the handlers
    // of this box and of the two posting boxes test m_refreshing first.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { CheckBox2Toggled(on); });
    connect(Chb_stokat, &QCheckBox::toggled, this, [this] { postingBoxesToggled(); });
    connect(Chb_cariiselem, &QCheckBox::toggled, this, [this] { postingBoxesToggled(); });
    // The controller's setter takes both ticks at once, so a change of either box sends the state
    // of the two.
    for (QCheckBox* box : {CheckBox9, CheckBox14})
        connect(box, &QCheckBox::toggled, this,
                [this] { m_ctl.setFollowUpBoxes(CheckBox9->isChecked(), CheckBox14->isChecked()); });
    const std::pair<QLineEdit*, HeaderText> lines[] = {{edt_irsaliyeno, HeaderText::IrsaliyeNo},
                                                       {edt_cariadres, HeaderText::CariAdres},
                                                       {edt_vno, HeaderText::VergiNo},
                                                       {edt_sevkadresi, HeaderText::SevkAdresi},
                                                       {edt_siparisno, HeaderText::SiparisNo}};
    // The init capture copies the field into the lambda. The loop variable is gone when the signal
    // comes, and a structured binding could not be captured by its bare name before C++20.
    for (const auto& [box, field] : lines)
        connect(box, &QLineEdit::editingFinished, this, [this, field = field] { headerTextEditingFinished(field); });
    const std::pair<QComboBox*, HeaderText> texts[] = {
        {edt_ilgili, HeaderText::SatisTemsilcisi}, {DBComboBox5, HeaderText::GrupKodu},
        {edt_ozelkod, HeaderText::OzelKod},        {edt_aciklama, HeaderText::Aciklama},
        {edt_odemesekli, HeaderText::OdemeSekli},  {edt_depokodu, HeaderText::DepoKodu},
        {edt_vdairesi, HeaderText::VergiDairesi}};
    // A combo box has no editingFinished of its own, so its line edit is connected. lineEdit() is
    // null for a box that is not editable, which is why these boxes have to come from textBox().
    for (const auto& [box, field] : texts)
        connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                [this, field = field] { headerTextEditingFinished(field); });
    // The signal also comes when refresh() writes the level back, hence the test: without it the
    // window would hand the controller the level it has just read from it.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& level) {
        if (!m_refreshing) m_ctl.setPriceLevel(level);
    });
}

// Builds the payments page at the first call and returns the same page afterwards. Code that
// merely wants to know whether the page exists has to test m_payments, since calling this would
// create it.
Tfrm_fatura::PaymentPage& Tfrm_fatura::payments()
{
    if (!m_payments) {
        buildPaymentControls();
        const PaymentPage& p = *m_payments;
        // Widgets made this late stand at the end of the window's tab order. Chaining them behind
        // the header's last box makes Tab run from the header into this page.
        chainPage(m_lastHeaderBox, {p.edt_kasakodu, p.BitBtn8, p.edt_nakittutar, p.edt_bankatutari, p.edt_kkkesintisi,
                                    p.edt_taksitadeti, p.edt_toplamodeme, p.edt_odemeleriisle, p.btn_bankaara});
        // The "Ek Bilgi" page may have been opened first. Its first box is then linked behind this
        // page's last one, so the order header, payments, extras holds whichever page was built
        // first.
        if (m_extras) chainPage(p.btn_bankaara, {m_extras->edt_tevkifatorani});
        // The earlier value is kept and put back instead of a plain false. If the page is built
        // during a refresh(), the flag has to stay set for the rest of it.
        const bool refreshing = std::exchange(m_refreshing, true);
        refreshPayments();
        m_refreshing = refreshing;
        // The page's buttons did not exist when the links were last applied, so they are applied
        // once more.
        applyLinks();
    }
    return *m_payments;
}

// Each box becomes the predecessor of the next: after A with the boxes B and C the order is A, B,
// C. An empty list changes nothing, and a null box must not be passed.
void Tfrm_fatura::chainPage(QWidget* after, const QList<QWidget*>& boxes)
{
    for (QWidget* box : boxes) {
        QWidget::setTabOrder(after, box);
        after = box;
    }
}

void Tfrm_fatura::buildPaymentControls()
{
    QWidget* page = TabSheetOdemeler;
    m_payments = std::make_unique<PaymentPage>();
    // The names are references to the fields of *m_payments, so the assignments below fill the
    // struct. They bind by position: a field added to or moved in PaymentPage has to be added or
    // moved here in the same place.
    auto& [edt_kasakodu, BitBtn8, edt_nakittutar, edt_bankatutari, edt_kkkesintisi, edt_taksitadeti, edt_toplamodeme,
           edt_odemeleriisle, lbl_banka, btn_bankaara] = *m_payments;
    auto* form = new QFormLayout(page);
    edt_kasakodu = new MeasuredComboBox(page);
    edt_kasakodu->setObjectName(QStringLiteral("edt_kasakodu"));
    // Editable, so that a code can be typed as well as chosen. The connection to lineEdit()
    // further down depends on it, because a box that is not editable has no line edit.
    edt_kasakodu->setEditable(true);
    BitBtn8 = new QPushButton(QStringLiteral("..."), page);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    BitBtn8->setToolTip(QStringLiteral("Kasa Arama"));
    auto* box = new QHBoxLayout;
    box->addWidget(edt_kasakodu, 1);
    box->addWidget(BitBtn8);
    form->addRow(QStringLiteral("Kasa"), box);
    const auto amount = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    edt_nakittutar = amount("edt_nakittutar");
    edt_bankatutari = amount("edt_bankatutari");
    edt_kkkesintisi = amount("edt_kkkesintisi");
    edt_taksitadeti = amount("edt_taksitadeti");
    edt_toplamodeme = amount("edt_toplamodeme");
    edt_odemeleriisle = new MeasuredComboBox(page);
    edt_odemeleriisle->setObjectName(QStringLiteral("edt_odemeleriisle"));
    edt_odemeleriisle->addItems({QStringLiteral("E"), QStringLiteral("H")});
    lbl_banka = new QLabel(page);
    lbl_banka->setObjectName(QStringLiteral("lbl_banka"));
    form->addRow(QStringLiteral("Nakit Tutar"), edt_nakittutar);
    form->addRow(QStringLiteral("Banka Tutarı"), edt_bankatutari);
    form->addRow(QStringLiteral("K.Kartı Kesintisi"), edt_kkkesintisi);
    form->addRow(QStringLiteral("Taksit Adedi"), edt_taksitadeti);
    form->addRow(QStringLiteral("Toplam Ödeme"), edt_toplamodeme);
    form->addRow(QStringLiteral("Ödemeleri İşle"), edt_odemeleriisle);
    btn_bankaara = new QPushButton(QStringLiteral("..."), page);
    btn_bankaara->setObjectName(QStringLiteral("btn_bankaara"));
    btn_bankaara->setToolTip(QStringLiteral("Banka Arama"));
    btn_bankaara->setFixedWidth(28);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(lbl_banka, 1);
    bankRow->addWidget(btn_bankaara);
    form->addRow(QStringLiteral("Banka"), bankRow);
    // The constructor's sweep over all buttons ran before these two existed, so they give up being
    // a default button here. Otherwise Enter in an amount box could press one of them.
    for (QPushButton* button : {BitBtn8, btn_bankaara}) button->setAutoDefault(false);
    connect(btn_bankaara, &QPushButton::clicked, this, [this] { btn_bankaaraClick(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(edt_kasakodu->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { headerTextEditingFinished(HeaderText::KasaKodu); });
    // These five boxes share the header's number handler, which finds the field to change by
    // comparing the box's pointer. A new amount box needs a branch there too.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{edt_nakittutar, edt_bankatutari, edt_kkkesintisi,
                                                          edt_taksitadeti, edt_toplamodeme})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { headerNumberEditingFinished(e); });
    connect(edt_odemeleriisle, &QComboBox::activated, this, [this, box = edt_odemeleriisle] {
        // The guard keeps a choice from changing a locked invoice; the box then shows the user's
        // choice until the next refresh() writes the stored one back.
        if (m_refreshing || !m_ctl.isOpenForEntry()) return;
        const QString v = box->currentText();
        m_ctl.changeHeader([&v](InvoiceHeader& h) { h.ODEMELERIISLE = v; });
        refresh();
    });
}

// The registry holds a pointer to this window, so it has to be withdrawn before the window is
// gone, also when the window is destroyed without having been closed. The registry must still
// exist at this point, or have been replaced by null.
Tfrm_fatura::~Tfrm_fatura()
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
}
// Moves the registration from the old registry to the new one; null ends it. A window not yet
// visible is not registered here, because showEvent() does that when it appears.
void Tfrm_fatura::setOpenDocuments(stock::OpenDocuments* documents)
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
    m_openDocuments = documents;
    if (m_openDocuments && isVisible()) m_openDocuments->registerWindow(this);
}

void Tfrm_fatura::addLines(const std::vector<stock::PickedStock>& lines)
{
    m_ctl.addPickedLines(lines);
    refresh();
}

// Without an invoice the record is returned as constructed, so a reader has to ask for a column
// before relying on it.
stock::RecordValues Tfrm_fatura::headerValues() const
{
    const InvoiceHeader& h = m_ctl.header();
    stock::RecordValues v;
    if (!m_ctl.hasInvoice()) return v;
    v.key = h.KAYITNO;
    v.set(QStringLiteral("KAYITNO"), h.KAYITNO);
    v.set(QStringLiteral("FATURANO"), h.FATURANO);
    v.set(QStringLiteral("FATURATARIHI"), h.FATURATARIHI);
    v.set(QStringLiteral("CARIKOD"), h.CARIKOD);
    v.set(QStringLiteral("FATURATURU"), h.FATURATURU);
    return v;
}

// Copies just the columns the record carries, so the others keep the invoice's own values: a
// record with ISKONTO1 alone changes that discount and leaves the rate and the description as they
// were. It does nothing while the invoice does not accept lines.
void Tfrm_fatura::takeHeaderValues(const stock::RecordValues& v)
{
    if (!acceptsLines()) return;
    m_ctl.changeHeader([&v](InvoiceHeader& h) {
        const auto text = [&v](const char* column, QString& field) {
            if (v.has(QString::fromLatin1(column))) field = v.text(QString::fromLatin1(column)).trimmed();
        };
        const auto number = [&v](const char* column, double& field) {
            if (v.has(QString::fromLatin1(column))) field = v.number(QString::fromLatin1(column));
        };
        text("IRSALIYEO", h.IRSALIYEO);
        if (v.has(QStringLiteral("IRSALIYETARIHI")))
            h.IRSALIYETARIHI = v.values.value(QStringLiteral("IRSALIYETARIHI")).toDateTime();
        text("ACIKLAMA", h.ACIKLAMA);
        text("MUHASEBEKODU", h.MUHASEBEKODU);
        text("MUHASEBEKODUISK", h.MUHASEBEKODUISK);
        number("ISKONTOORANI", h.ISKONTOORANI);
        number("ISKONTO1", h.ISKONTO1);
        number("ISKONTO2", h.ISKONTO2);
        // KDVORANI is an optional number, which the number() helper cannot take by reference, so
        // it is assigned directly. An absent column leaves it as it is, including having no value.
        if (v.has(QStringLiteral("KDVORANI"))) h.KDVORANI = v.number(QStringLiteral("KDVORANI"));
    });
    refresh();
}

stock::DetailedSearchTarget Tfrm_fatura::detailedSearchTarget() const
{
    return m_lines.detailedSearchTarget(currentLine());
}

void Tfrm_fatura::fillCurrentLine(const stock::DetailedSearchFill& fill)
{
    m_lines.fillFromDetailedSearch(currentLine(), fill);
    refresh();
}

int Tfrm_fatura::currentLine() const
{
    // Without a current row the result is the number of lines, an index one past the last: with
    // three lines, 0 to 2, it is 3 and stands for the line to be added.
    const int row = cxGrid1->currentRow();
    // A group's heading row is no line: the entry goes on as on the new line.
    return row < 0 || shell::isLineGroupRow(cxGrid1, row) ? static_cast<int>(m_ctl.invoice().lines.size()) : row;
}

std::optional<qint64> Tfrm_fatura::chooseStock(bool byName)
{
    stock::DocumentStockPick how;
    how.byName = byName;
    how.openDocuments = m_openDocuments;
    how.serves = stock::DocumentKind::Invoice;
    // Trimmed, because the parameter is used as the name of a column.
    how.searchColumn = m_ctl.parameter(43).trimmed();
    // "44-Stok Aramada İçindeki Kelim" ticks the name picker's inside-word search;
    // "12-faturahareket fiyat formati" shows its prices as the lines show them.
    if (m_ctl.parameter(44) == QLatin1String("E")) how.insideWords = true;
    // An empty parameter falls back to the format with two decimals that the window uses for its
    // amounts.
    how.priceFormat = m_ctl.parameter(12).isEmpty() ? QStringLiteral("#,##0.00") : m_ctl.parameter(12);
    return stock::pickDocumentStock(m_session, messages(), this, how);
}

bool Tfrm_fatura::addPickedStock(qint64 key, bool /*byName*/)
{
    stock::PickedStock p;
    p.kayitNo = key;
    // A picked card comes in with a quantity of one. The controller gets nothing else but the
    // card's key.
    p.MIKTAR = 1.0;
    return m_ctl.addPickedLines({p});
}

void Tfrm_fatura::loadData()
{
    // The window's own spacing of the title; another language's captions replace it below.
    setWindowTitle(QStringLiteral("Fatura              N O R E L S A            ŞİRKET : ") +
                   m_session.ctx.aktifsirketkodu);
    m_ctl.FormShow();
    applyDisplayParameters();
    // "95-Hızlı 10 Stok Ac": the quick-product buttons from the start.
    if (m_ctl.parameter(95) == QLatin1String("E")) HizliUrunGirme1Click();
    m_ctl.isprogramionuyarisi();
    captionsAtOpening();
    // A window opened for a single invoice leaves here: it loads no company list and does not open
    // the last invoice.
    if (ledgerRow || presetInvoice) {
        showOneInvoice();
        return;
    }
    // The list is the company's invoices, unless a new invoice of the
    // company is still being entered or the menu opens modules closed.
    try {
        Database& db = m_session.db;
        m_menuModulesClosed = shell::MenuParameters::load(db, db.defaultTransaction()).value(31) == QLatin1String("E");
        if (otherNewInvoice || m_menuModulesClosed) {
            m_list.close();
        } else {
            m_list.load(db, db.defaultTransaction(),
                        InvoiceListFilter::of(m_ctl.settings(), m_ctl.rights(), m_session.ctx, m_ctl.today()));
        }
    } catch (const DbError& e) {
        // A failed read is shown and the method goes on, so the window still opens.
        messages().error(e.message());
    }
    // When a kind is preset or a new document is asked for, showEvent() starts a new invoice. The
    // last one is then not opened first, just to be replaced.
    if (presetKind.isEmpty() && !startNewDocument) {
        if (const std::optional<qint64> last = m_list.current()) m_ctl.open(*last);
    }
}

void Tfrm_fatura::showOneInvoice()
{
    // The account ledger hands its row's account code: while it is there, new and change are refused.
    m_ctl.setOpenedFromLedger(ledgerRow && !ledgerRow->carikod.trimmed().isEmpty());
    // The key has three sources. A ledger row of type "IRSLY" is looked up by number, date and
    // account, any other ledger row brings the key itself, and presetInvoice counts when there is
    // no ledger row.
    std::optional<qint64> key = presetInvoice;
    try {
        Database& db = m_session.db;
        InvoiceRepository repo(db, db.defaultTransaction());
        const QString& company = m_session.ctx.aktifsirketkodu;
        if (ledgerRow && ledgerRow->evrakcinsi == QLatin1String("IRSLY"))
            key = repo.keyOf(company, ledgerRow->evrakno, ledgerRow->islemtarihi.date(), ledgerRow->carikod);
        else if (ledgerRow)
            key = ledgerRow->evrakkayitno;
    } catch (const DbError& e) {
        messages().error(e.message());
        // key may still hold presetInvoice from above. After a failed lookup it is emptied, so
        // that no other invoice than the ledger row's is opened.
        key.reset();
    }
    // A key of another company or of a deleted invoice shows an empty list.
    if (key && m_ctl.open(*key))
        m_list.openOn(*key);
    else
        m_list.close();
}

// Works together with showEvent(). m_filledBeforeShow lets the filling happen once in the window's
// life, and m_freshlyFilled tells the showEvent() that follows to leave out its own refresh(), as
// the boxes were written a moment ago.
void Tfrm_fatura::setVisible(bool visible)
{
    // The first showing reads the invoice and fills every box before the
    // window is laid out: boxes filled after it would lay the window out a
    // second time, and measure their new texts, before its first painting.
    if (visible && !isVisible() && !m_filledBeforeShow) {
        m_filledBeforeShow = true;
        FormShow();
        refresh();
        m_freshlyFilled = true;
    }
    ModuleWindow::setVisible(visible);
}

void Tfrm_fatura::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    // Registration follows the showing, so a window that is built but hidden is not in the
    // registry. closing() and the destructor take it out again.
    if (m_openDocuments) m_openDocuments->registerWindow(this);
    // Filled just now, before the showing; a later showing shows the invoice as it stands.
    if (!std::exchange(m_freshlyFilled, false)) refresh();
    // A preset opener (sales, purchase, expense invoice) starts its invoice once.
    if (!m_started && !ledgerRow && !presetInvoice && (!presetKind.isEmpty() || startNewDocument)) {
        // Set before the new invoice is started, so a further show event, even one that arrives
        // while btn_yeniClick() is still running, does not start a second one.
        m_started = true;
        btn_yeniClick();
        // The opener has fixed the kind, so the user cannot change it. The box is disabled after
        // the start, when the controller has been given the kind.
        if (!presetKind.isEmpty()) edt_faturaturu->setEnabled(false);
    }
}

void Tfrm_fatura::closing()
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
    saveWindowSize();
}

// Serves three watched objects: the grand total and the "Gizle" label for their double click, and
// the line grid's viewport for cell editors as they appear. Everything else goes to the base
// class.
bool Tfrm_fatura::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == lbl_geneltoplam) {
        DBEdit15DblClick();
        return true;
    }
    // Hides the warnings for now; refreshWarnings() shows them again at its next check if the
    // account still has something due.
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("Label89")) {
        GroupBox33->hide();
        return true;
    }
    // A cell editor is a child of the viewport. The event for the polished child is used because
    // the editor is fully constructed by then and the cast to QLineEdit works, which is not
    // certain when the child is just added. The test of cxGrid1 covers events that come while the
    // window is still being built.
    if (event->type() == QEvent::ChildPolished && cxGrid1 && watched == cxGrid1->viewport()) {
        auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child());
        // The policy also serves as a mark: an editor that already has it was connected before,
        // and a second connection would open the line menu twice.
        if (editor && editor->contextMenuPolicy() != Qt::CustomContextMenu) {
            editor->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(editor, &QWidget::customContextMenuRequested, this,
                    [this, editor](const QPoint& at) { lineMenu->popup(editor->mapToGlobal(at)); });
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

// The boxes are refreshed even when the controller refuses, so they show whatever invoice it now
// holds. The stock search comes last, so that a picked line goes into a window that already shows
// the new invoice.
bool Tfrm_fatura::btn_yeniClick()
{
    // The account preset holds for every new invoice until the window closes.
    const bool ok = m_ctl.Yeni1Click(presetKind, presetAccount);
    refreshWarnings();
    refresh();
    // "97-Yeni Fat. Stok Arama Ac": the new invoice goes on to the stock search by name.
    if (ok && m_ctl.parameter(97) == QLatin1String("E")) MalzemeAdArama1Click();
    return ok;
}

bool Tfrm_fatura::btn_kaydetClick()
{
    const bool ok = m_ctl.Kaydet1Click();
    if (ok) {
        // The list takes the key before the next invoice can start, because btn_yeniClick()
        // replaces the header it is read from.
        m_list.add(m_ctl.header().KAYITNO);
        afterSave(false);
        // Barcode sale: the next invoice starts at once.
        if (m_ctl.startsNextInvoice()) {
            // btn_yeniClick() refreshes the window itself, so the refresh() below is skipped. Its
            // result is not passed on: the save has succeeded whether or not the next invoice
            // could be started.
            btn_yeniClick();
            return ok;
        }
    }
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_degistirClick()
{
    // The second press saves the changed invoice: its steps after a save follow.
    const bool saving = m_ctl.isOpenForEntry();
    // saving has to be read before this call, because the call changes the state it tests: the
    // first press opens the invoice for entry, the second saves it.
    const bool ok = m_ctl.Degistir1Click();
    // A first press that opened the invoice also returns true, so ok alone would run the steps
    // after a save although nothing was saved.
    if (ok && saving) afterSave(true);
    refresh();
    return ok;
}

bool Tfrm_fatura::FaturayiIptalEt1Click()
{
    const bool ok = m_ctl.FaturayiIptalEt1Click();
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_silClick()
{
    // Read before the deletion, since the controller's header can no longer be relied on for the
    // key afterwards.
    const qint64 key = m_ctl.header().KAYITNO;
    const bool ok = m_ctl.btn_silClick();
    if (ok) {
        m_list.remove(key);
        // After the removal the list names the invoice to show next. If it names none, nothing is
        // opened and refresh() shows what the controller is left with.
        if (const std::optional<qint64> current = m_list.current()) m_ctl.open(*current);
    }
    refresh();
    return ok;
}

bool Tfrm_fatura::IslemiIptal1Click()
{
    const bool ok = m_ctl.IslemiIptal1Click();
    // The abandoned invoice gives the window back to the invoice of the list.
    if (ok) {
        // refresh() writes the status text only when there is one, so the message of the abandoned
        // invoice would stay in the status bar if it were not cleared here.
        if (m_ctl.statusText().isEmpty()) statusBar->clearMessage();
        if (const std::optional<qint64> current = m_list.current()) m_ctl.open(*current);
        refreshWarnings();
    }
    refresh();
    return ok;
}

bool Tfrm_fatura::VazgecClick()
{
    const bool ok = DocumentWindow::VazgecClick();
    // The list's invoice is brought back only when giving up has left the window without one.
    // Where an invoice remains on screen it is left as it is.
    if (ok && !m_ctl.hasInvoice()) {
        if (const std::optional<qint64> current = m_list.current()) m_ctl.open(*current);
        refreshWarnings();
        refresh();
    }
    return ok;
}

bool Tfrm_fatura::EskiFaturaOlarakKaydet1Click()
{
    const bool ok = m_ctl.EskiFaturaOlarakKaydet1Click();
    // The invoice joins the list after a successful save only, as in btn_kaydetClick(), so the
    // list holds no key that was not stored.
    if (ok) m_list.add(m_ctl.header().KAYITNO);
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_carikodClick()
{
    const bool ok = m_ctl.chooseAccount();
    refreshWarnings();
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_siparisaraClick()
{
    // A locked invoice or a missing picker ends here. A picker that returns no number leaves the
    // present order number untouched, which differs from one returning an empty text: that is
    // passed on.
    if (!m_ctl.isOpenForEntry() || !m_links.pickOrderNumber) return false;
    const std::optional<QString> number = m_links.pickOrderNumber();
    if (!number) return false;
    const bool taken = m_ctl.setHeaderText(HeaderText::SiparisNo, number->trimmed());
    refresh();
    return taken;
}

void Tfrm_fatura::edt_carikodEditingFinished()
{
    const QString typed = edt_carikod->text();
    // editingFinished also comes when the focus leaves an unchanged box. A code equal to the
    // invoice's, or a code already tried and kept in m_typedCode, starts no new search; otherwise
    // each pass through the box would search again. Emptying a box that held an account does go
    // on.
    if (m_refreshing || typed == m_ctl.header().CARIKOD || (!typed.isEmpty() && typed == m_typedCode)) return;
    // A code the picker does not give stays in the box of an invoice without
    // an account, for a new card ("Bilgileri Kaydet").
    m_typedCode = typed;
    m_ctl.chooseAccount(typed.trimmed());
    refreshWarnings();
    refresh();
}

void Tfrm_fatura::edt_faturaturuActivated()
{
    m_ctl.setKind(edt_faturaturu->currentText());
    refresh();
}

void Tfrm_fatura::edt_acikkapaliActivated()
{
    m_ctl.setPaymentType(edt_acikkapali->currentText());
    refresh();
}

void Tfrm_fatura::edt_iskonto1EditingFinished()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    const QString typed = edt_iskonto1->text().trimmed();
    // An empty box means a discount of 0 and is valid, so ok starts as true for it and
    // parseNumber() is not called.
    bool ok = typed.isEmpty();
    const double amount = typed.isEmpty() ? 0.0 : displayformat::parseNumber(typed, &ok);
    if (!ok) {
        messages().warning(displayformat::kInvalidNumber);
        edt_iskonto1->setFocus();
    } else {
        m_ctl.setHeaderDiscount(amount);
    }
    // Runs after a refusal too: the text that was no number is then replaced by the discount the
    // invoice still holds.
    refresh();
}

void Tfrm_fatura::edt_faturanoEditingFinished()
{
    // Leaving the box without a change ends here, so the controller is not asked to set the number
    // it already has.
    if (m_refreshing || edt_faturano->text() == m_ctl.header().FATURANO) return;
    m_ctl.setNumber(edt_faturano->text().trimmed());
    refresh();
}

void Tfrm_fatura::edt_faturatarihiEditingFinished()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    // An impossible date is refused at the box, never taken as another day.
    const std::optional<QDate> typed =
        shell::typedinput::date(edt_faturatarihi, messages(), m_ctl.today(), /*emptyRefused=*/true);
    // A refused date returns without refresh(), so this method does not overwrite the box with the
    // old date.
    if (!typed) return;
    m_ctl.setDate(*typed);
    // Comes after setDate(), so that the due date is worked out from the new invoice date, and
    // before the check below, which then sees both.
    m_ctl.dueDateFromInvoiceDate();
    // A refused check keeps the focus in the box: the command that left it is abandoned.
    if (!m_ctl.faturatarihiExit()) edt_faturatarihi->setFocus();
    refresh();
}

void Tfrm_fatura::headerTextEditingFinished(HeaderText field)
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    // All values are read at each call, although one is used. The cash box therefore needs its own
    // test: the payments page may not be built yet, and reading through a null m_payments would
    // crash. A new HeaderText field typed in a box needs a row here, or its text is dropped
    // without a message.
    const std::pair<HeaderText, QString> values[] = {
        {HeaderText::SatisTemsilcisi, edt_ilgili->currentText()},
        {HeaderText::GrupKodu, DBComboBox5->currentText()},
        {HeaderText::OzelKod, edt_ozelkod->currentText()},
        {HeaderText::Aciklama, edt_aciklama->currentText()},
        {HeaderText::OdemeSekli, edt_odemesekli->currentText()},
        {HeaderText::DepoKodu, edt_depokodu->currentText()},
        {HeaderText::IrsaliyeNo, edt_irsaliyeno->text()},
        {HeaderText::CariAdres, edt_cariadres->text()},
        {HeaderText::VergiDairesi, edt_vdairesi->currentText()},
        {HeaderText::VergiNo, edt_vno->text()},
        {HeaderText::SevkAdresi, edt_sevkadresi->text()},
        {HeaderText::SiparisNo, edt_siparisno->text()},
        {HeaderText::KasaKodu, m_payments ? m_payments->edt_kasakodu->currentText() : QString()}};
    for (const auto& [f, value] : values)
        if (f == field) m_ctl.setHeaderText(field, value.trimmed());
    // A "MAIL ORDER" payment falls due later (parameter 96).
    if (field == HeaderText::OdemeSekli) m_headerTools.odemeSekliExit(edt_odemesekli->currentText());
    refresh();
}

void Tfrm_fatura::edt_irsaliyetarihiEditingFinished()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    const QString typed = edt_irsaliyetarihi->text().trimmed();
    // Unlike the invoice date, this date may be empty, which clears it. A text that is no date
    // changes nothing, and refresh() puts the stored date back after the warning.
    const shell::DateInput d = shell::DateInput::parse(typed, m_ctl.today());
    if (d.kind == shell::DateInput::Kind::Empty)
        m_ctl.setDeliveryNoteDate({});
    else if (d.kind == shell::DateInput::Kind::Date)
        m_ctl.setDeliveryNoteDate(d.date);
    else
        messages().warning(QStringLiteral("Geçerli Bir Tarih Giriniz"));
    refresh();
}

void Tfrm_fatura::DBComboBox3Exit()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    m_ctl.setDeliveryNoteChoice(DBComboBox3->currentText());
    refresh();
}

bool Tfrm_fatura::openInvoice(qint64 key)
{
    const bool ok = m_ctl.open(key);
    // An invoice outside the loaded list, such as one the list's filter leaves out, makes the list
    // open on that key, so list and window stay on the same invoice. A closed list stays closed.
    if (ok && m_list.isOpen() && !m_list.locate(key)) m_list.openOn(key);
    refreshWarnings();
    refresh();
    return ok;
}

// Handles the number boxes of the header and of the payments page and finds the field by comparing
// the box's pointer. A box without a branch here loses its typed value, since refresh() writes the
// stored one back.
void Tfrm_fatura::headerNumberEditingFinished(QLineEdit* box)
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    const QString typed = box->text().trimmed();
    // The due date is connected to this handler as well but holds a date, so it is dealt with
    // before the text is read as a number. An empty box removes the due date.
    if (box == edt_vadetarihi) {
        const shell::DateInput d = shell::DateInput::parse(typed, m_ctl.today());
        if (d.kind == shell::DateInput::Kind::Empty)
            m_ctl.setDueDate({});
        else if (d.kind == shell::DateInput::Kind::Date)
            m_ctl.setDueDate(d.date);
        else
            messages().warning(QStringLiteral("Geçerli Bir Tarih Giriniz"));
        refresh();
        return;
    }
    // Empty text is accepted and counts as 0; the VAT rate below is the exception.
    bool ok = typed.isEmpty();
    const double value = typed.isEmpty() ? 0.0 : displayformat::parseNumber(typed, &ok);
    if (!ok) {
        // A value that is no number is refused at its box, never read as 0.
        messages().warning(displayformat::kInvalidNumber);
        box->setFocus();
        refresh();
        return;
    }
    const InvoiceHeader& h = m_ctl.header();
    // The currency setter takes both rates, so the one not typed is passed on unchanged: 32,5 in
    // the USD box sends 32.5 with the invoice's own EURO rate. An emptied VAT box sends no rate at
    // all, which is kept apart from a typed rate of 0.
    if (box == edt_usdkuru)
        m_ctl.setCurrency(h.DOVIZPARABIRIMI, value, h.EUROKURU);
    else if (box == edt_eurokuru)
        m_ctl.setCurrency(h.DOVIZPARABIRIMI, h.USDKURU, value);
    else if (box == edt_iskontoorani)
        m_ctl.setGeneralDiscountRate(value);
    else if (box == edt_kdvorani)
        m_ctl.setHeaderVatRate(typed.isEmpty() ? std::nullopt : std::optional<double>(value));
    else if (box == edt_vadegun)
        m_ctl.setDueDays(value);
    else if (box == edt_istenenkarorani)
        m_ctl.changeHeader([value](InvoiceHeader& x) { x.ISTENENKARORANI = value; });
    else if (box == edt_istenenIskontoorani)
        m_ctl.changeHeader([value](InvoiceHeader& x) { x.ISTENENISKONTOORANI = value; });
    else if (m_payments) {
        // The payment boxes can be compared only once their page exists; before that no signal can
        // come from them.
        const PaymentPage& p = *m_payments;
        if (box == p.edt_nakittutar)
            m_ctl.changeHeader([value](InvoiceHeader& x) { x.NAKITTUTAR = value; });
        else if (box == p.edt_bankatutari)
            m_ctl.changeHeader([value](InvoiceHeader& x) { x.BANKATUTARI = value; });
        else if (box == p.edt_kkkesintisi)
            m_ctl.changeHeader([value](InvoiceHeader& x) { x.KKKESINTISI = value; });
        else if (box == p.edt_taksitadeti)
            m_ctl.changeHeader([value](InvoiceHeader& x) { x.TAKSITADETI = value; });
        else if (box == p.edt_toplamodeme)
            m_ctl.changeHeader([value](InvoiceHeader& x) { x.TOPLAMODEME = value; });
    }
    refresh();
}

void Tfrm_fatura::edt_dovizActivated()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    const InvoiceHeader& h = m_ctl.header();
    // Changes the currency alone: both rates are passed back as the invoice holds them.
    m_ctl.setCurrency(edt_doviz->currentText(), h.USDKURU, h.EUROKURU);
    refresh();
}

void Tfrm_fatura::CheckBox2Toggled(bool on)
{
    // refresh() ticks this box itself. Without the guard that tick would come back here and start
    // a second refresh() inside the first.
    if (m_refreshing) return;
    m_ctl.setManualDueDate(on);
    refresh();
}

void Tfrm_fatura::postingBoxesToggled()
{
    if (m_refreshing) return;
    // Both ticks go to the controller together, so a change of one box cannot leave the other's
    // state behind.
    m_ctl.setPostingBoxes(Chb_stokat->isChecked(), Chb_cariiselem->isChecked());
    refresh();
}

void Tfrm_fatura::refreshWarnings(const QString& account)
{
    AccountWarnings w;
    try {
        Database& db = m_session.db;
        // An empty account stands for the account of the invoice on screen; a caller may name
        // another one to check it instead.
        w = InvoiceHeaderLookups(db, db.defaultTransaction())
                .caribazliuyari(m_session.ctx.aktifsirketkodu, account.isEmpty() ? m_ctl.header().CARIKOD : account,
                                m_ctl.today());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    Label146->setVisible(w.senet);
    Label147->setVisible(w.cek);
    Label148->setVisible(w.isProgrami);
    Label149->setVisible(w.odemePlani);
    Label150->setVisible(w.hatirlatma);
    // The group follows the result of each check, so it also comes back after the user has hidden
    // it, and disappears with an account that has nothing due.
    GroupBox33->setVisible(w.any());
}

void Tfrm_fatura::refreshCurrencyTotals()
{
    // Only a posted invoice has per-currency totals: a new invoice, or one
    // open for entry, shows none rather than those of the invoice before.
    QList<CurrencyTotals> totals;
    const qint64 key = m_ctl.header().KAYITNO;
    if (m_ctl.hasInvoice() && key != 0 && !m_ctl.isOpenForEntry()) {
        try {
            Database& db = m_session.db;
            totals = InvoiceRepository(db, db.defaultTransaction()).currencyTotals(m_session.ctx.aktifsirketkodu, key);
        } catch (const DbError& e) {
            messages().error(e.message());
        }
    }
    // Called with an empty list as well, because that is what removes the totals of the invoice
    // shown before.
    showCurrencyTotals(*cxGridTtutarlari, totals, m_ctl.header().DOVIZPARABIRIMI);
}

// Needs the page to be built and m_refreshing to be set by the caller, as payments() and refresh()
// do. It dereferences m_payments without a test, and the boxes' handlers rely on the flag.
void Tfrm_fatura::refreshPayments()
{
    const InvoiceHeader& h = m_ctl.header();
    const bool any = m_ctl.hasInvoice();
    const PostingOptions& posting = m_ctl.postingOptions();
    const PaymentPage& p = *m_payments;
    p.edt_kasakodu->setCurrentText(h.KASAKODU);
    p.BitBtn8->setToolTip(posting.kasa ? QStringLiteral("Kasa Arama: ") + posting.kasa->name
                                       : QStringLiteral("Kasa Arama"));
    p.edt_nakittutar->setText(any ? shown(h.NAKITTUTAR) : QString());
    p.edt_bankatutari->setText(any ? shown(h.BANKATUTARI) : QString());
    p.edt_kkkesintisi->setText(any ? shown(h.KKKESINTISI) : QString());
    // The number of instalments is a count, so it is formatted by its field name instead of with
    // the two decimals of an amount.
    p.edt_taksitadeti->setText(any ? displayformat::formatField(QStringLiteral("TAKSITADETI"), h.TAKSITADETI)
                                   : QString());
    p.edt_toplamodeme->setText(any ? shown(h.TOPLAMODEME) : QString());
    // Any stored value other than "E", an empty one included, shows as "H"; without an invoice the
    // box stays blank.
    showChoice(p.edt_odemeleriisle,
               any ? (h.ODEMELERIISLE == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("H")) : QString());
    // One of the two parts is enough to show the text: code "01" without a name gives "01 - ".
    // With neither, the label is empty instead of showing a lone dash.
    p.lbl_banka->setText(
        h.BANKAKODU.isEmpty() && h.BANKAADI.isEmpty() ? QString() : h.BANKAKODU + QStringLiteral(" - ") + h.BANKAADI);
}

// Writes the controller's state into the whole window and changes nothing in the invoice. The flag
// is set at the start and cleared at the end, not put back to an earlier value, so nothing called
// in between may call refresh() again: the inner call would clear the flag for the rest of the
// outer one.
void Tfrm_fatura::refresh()
{
    m_refreshing = true;
    const InvoiceHeader& h = m_ctl.header();
    const bool open = m_ctl.isOpenForEntry();
    const bool any = m_ctl.hasInvoice();
    showLock();
    edt_faturano->setText(h.FATURANO);
    showChoice(edt_faturaturu, h.FATURATURU);
    showChoice(edt_acikkapali, h.ACIKKAPALI);
    // An invoice being entered without an account takes a new card's code and title.
    const bool newCard = open && h.CARIKOD.isEmpty();
    // The typed code and title live just as long as a new card is possible. Once an account is set
    // or the invoice is locked they are dropped, so they do not turn up in the next invoice.
    if (!newCard) {
        m_typedCode.clear();
        m_typedTitle.clear();
    }
    // The invoice has no account yet, so writing its empty fields back would wipe what the user
    // has typed for the new card. The remembered texts are written instead.
    edt_carikod->setText(newCard ? m_typedCode : h.CARIKOD);
    edt_cariunvan->setText(newCard ? m_typedTitle : h.CARIUNVAN);
    edt_cariunvan->setReadOnly(!newCard);
    lbl_bilgilerikaydet->setVisible(newCard);
    edt_cariadres->setText(h.CARIADRES);
    // Long titles and addresses show their beginning, as a card does.
    edt_cariunvan->setCursorPosition(0);
    edt_cariadres->setCursorPosition(0);
    edt_faturatarihi->setText(shownDate(h.FATURATARIHI));
    edt_faturatarihi->setReadOnly(!open);
    // The header discount sits with the totals, outside the locked header: it is typed only while open.
    edt_iskonto1->setEnabled(open);
    edt_irsaliyeno->setText(h.IRSALIYEO);
    edt_irsaliyetarihi->setText(shownDate(h.IRSALIYETARIHI));
    // Any stored value other than "E" shows as "H", as with the payments' choice; the empty text
    // for no invoice selects nothing.
    showChoice(DBComboBox3,
               any ? (h.IRSALIYEOLUSTUR == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("H")) : QString());
    edt_siparisno->setText(h.SIPARISNO);
    edt_ilgili->setCurrentText(h.SATISTEMSILCISI);
    DBComboBox5->setCurrentText(h.FOZELGRUBU);
    edt_ozelkod->setCurrentText(h.OZELKOD);
    edt_aciklama->setCurrentText(h.ACIKLAMA);
    edt_odemesekli->setCurrentText(h.ODEMESEKLI);
    edt_depokodu->setCurrentText(h.DEPOKODU);
    // An invoice without a currency of its own is in the home currency of the settings, which is
    // shown then. Without an invoice the box is blank.
    showChoice(edt_doviz, !any                          ? QString()
                          : h.DOVIZPARABIRIMI.isEmpty() ? m_ctl.settings().paraBirimi()
                                                        : h.DOVIZPARABIRIMI);
    // Exchange rates show four decimals, whereas the discount and VAT rates below use two.
    const QString rateFormat = QStringLiteral("#,##0.0000");
    // A rate the invoice does not have (the window's stand-in 1) shows as none: the box
    // stays empty under "kur yok", for the rate to be typed.
    const auto rate = [&](double r) {
        return any && shell::DayRate::isGiven(r) ? displayformat::formatNumber(r, rateFormat) : QString();
    };
    edt_usdkuru->setText(rate(m_ctl.usdRate()));
    edt_eurokuru->setText(rate(m_ctl.euroRate()));
    edt_iskontoorani->setText(any ? displayformat::formatNumber(h.ISKONTOORANI, kRateShown) : QString());
    // The VAT rate is optional: no rate leaves the box empty, while a rate of 0 shows as a number.
    // headerNumberEditingFinished() keeps the same difference when reading the box.
    edt_kdvorani->setText(any && h.KDVORANI ? displayformat::formatNumber(*h.KDVORANI, kRateShown) : QString());
    edt_istenenkarorani->setText(any ? displayformat::formatNumber(h.ISTENENKARORANI, kRateShown) : QString());
    edt_istenenIskontoorani->setText(any ? displayformat::formatNumber(h.ISTENENISKONTOORANI, kRateShown) : QString());
    edt_vadetarihi->setText(shownDate(h.VADETARIHI));
    // The days are counted from the two dates at each refresh: an invoice of 1 March due on 31
    // March shows 30, and a due date before the invoice date shows a negative number. If either
    // date is missing the box is empty.
    edt_vadegun->setText(any && h.VADETARIHI.isValid() && h.FATURATARIHI.isValid()
                             ? QString::number(h.FATURATARIHI.date().daysTo(h.VADETARIHI.date()))
                             : QString());
    edt_vdairesi->setCurrentText(h.VDAIRESI);
    edt_vno->setText(h.VNO);
    edt_sevkadresi->setText(h.SEVKADRESI);
    const PostingOptions& posting = m_ctl.postingOptions();
    CheckBox2->setChecked(posting.vadeManuel);
    // The tick for a manual due date has a use during entry only, so a locked invoice does not
    // show it.
    CheckBox2->setVisible(open);
    Chb_stokat->setChecked(posting.stokHareketi);
    Chb_cariiselem->setChecked(posting.cariHareket);
    // The page is not created for the sake of a refresh; payments() fills it when it is first
    // opened.
    if (m_payments) refreshPayments();
    ComboBox1->setCurrentText(InvoiceLineEntry::levelColumn(m_ctl.priceLevel()));
    {
        // This box is kept silent for the write itself, so setChecked() sends no toggled signal at
        // all, whatever is connected to it. The block ends with the braces.
        const QSignalBlocker blockBox(CheckBox12);
        CheckBox12->setChecked(m_ctl.newVoucherNumber());
    }
    lbl_faturadurumu->setText(h.FATURADURUMU);
    Label94->setText(m_ctl.lastNumberText());

    refreshLines(open);
    // A window without an invoice shows no figures at all.
    lbl_nettutar->setText(any ? shown(h.NETTUTAR) : QString());
    lbl_iskontotutari->setText(any ? shown(h.ISKONTOTUTARI) : QString());
    edt_iskonto1->setText(any ? shown(h.ISKONTO1) : QString());
    lbl_iskonto2->setText(any ? shown(h.ISKONTO2) : QString());
    lbl_malzemetutari->setText(any ? shown(h.MALZEMETUTARI) : QString());
    lbl_kdvtutari->setText(any ? shown(h.KDVTUTARI) : QString());
    lbl_geneltoplam->setText(any ? shown(h.GENELTOPLAM) : QString());
    // A foreign invoice without its rate has no TL value: the box says so.
    const std::optional<double> tl = tlValueOf(h);
    lbl_tltutari->setText(!any ? QString() : tl ? shown(*tl) : TlFigure::kNoRate);
    lbl_tutaryazisi->setText(any ? m_ctl.amountInWords() : QString());
    // The average due date and the day count are written even when applyDisplayParameters() has
    // hidden their boxes, so they need no further step when shown.
    edt_ortalamavade->setText(m_ctl.dueAverage().ortalamaVade);
    edt_gunsayisi->setText(m_ctl.dueAverage().gunSayisi);
    // An empty status leaves the message on the bar as it is, so a step that wants it gone has to
    // clear it, as IslemiIptal1Click() does.
    if (!m_ctl.statusText().isEmpty()) statusBar->showMessage(m_ctl.statusText());
    // Reads the database when a stored invoice is shown locked, so a refresh() can cost a query
    // and can end in an error message.
    refreshCurrencyTotals();
    refreshExtra();
    refreshShownTab();
    applyLinks();
    m_refreshing = false;
}

// Made at the first call and shared by all windows of the class afterwards. That works because the
// table holds parameter positions and columns but no values; these come from the function given to
// apply(). One position can govern several columns, as 22 does with the seven amount columns.
const shell::LineColumnSwitches& Tfrm_fatura::lineColumnSwitches()
{
    using shell::ShownUnless;
    // Parameters 15 to 24 hide columns on "0"; the special multipliers show
    // where "74-Özel Carpanları Kullan" uses them, the special field under
    // "52"; 79 to 82 name the multipliers and their total.
    static const shell::LineColumnSwitches switches(
        {{15, ShownUnless::Zero, {ColIskonto2}},
         {17, ShownUnless::Zero, {ColIskonto1}},
         {18, ShownUnless::Zero, {ColKdv}},
         {19, ShownUnless::Zero, {ColBirimFiyati}},
         {20, ShownUnless::Zero, {ColDovizKuru}},
         {21, ShownUnless::Zero, {ColParaBirimi}},
         {22,
          ShownUnless::Zero,
          {ColToplam, ColBurut, ColNet, ColKdvTutari, ColIskontoTutari1, ColIskontoTutari2, ColDovizli}},
         {23, ShownUnless::Zero, {ColBirimCarpani, ColMiktar2, ColIkinciBirim}},
         {24, ShownUnless::Zero, {ColMarka}},
         {74, ShownUnless::NotE, {ColOzelCarpan1, ColOzelCarpan2, ColOzelCarpan3, ColOzelToplam}},
         {52, ShownUnless::NotE, {ColOzelAlan}}},
        {{79, ColOzelCarpan1}, {80, ColOzelCarpan2}, {81, ColOzelCarpan3}, {82, ColOzelToplam}});
    return switches;
}

void Tfrm_fatura::applyDisplayParameters()
{
    // "98-Para Birimi" names the home currency's total; "48-Vade Tarihi Göster "
    // shows the due date with the lines' average.
    Label81->setText(m_ctl.settings().paraBirimi() + QStringLiteral(" Tutarı"));
    // The captions and the figures go together: the two labels and their two boxes are shown by
    // "E" and hidden by any other value, an empty one included.
    const bool dueShown = m_ctl.parameter(48) == QLatin1String("E");
    for (QWidget* w : std::initializer_list<QWidget*>{Label35, Label36, edt_ortalamavade, edt_gunsayisi})
        w->setVisible(dueShown);
    // "94-Özelkod3=H ise Tutar değişmez": the price stays as the card gives it.
    const QString p16 = m_ctl.parameter(16);
    // The maximised state is added to the present window state, so other flags stay. A window
    // opened with a preset kind keeps its normal size even when the parameter asks for it.
    if (p16 == QLatin1String("1") && presetKind.isEmpty()) setWindowState(windowState() | Qt::WindowMaximized);
    // "101-F.Hareket İçinde Arama": typed letters find a line in the current column.
    cxGrid1->setIncrementalSearch(m_ctl.parameter(101) == QLatin1String("E"));
    // The values are looked up through this function during the call, so a changed parameter takes
    // effect when the method runs again.
    lineColumnSwitches().apply(*cxGrid1, [this](int position) { return m_ctl.parameter(position); });
}

// The frame's own grid is not used in this window, so the saved column layout belongs to the grid
// of the invoice lines.
QTableView* Tfrm_fatura::layoutGrid() const
{
    return cxGrid1;
}

void Tfrm_fatura::restoreWindowSize()
{
    // Large enough for the header, ten lines and the totals within a
    // 1280×900 screen under its title bar, or the size the user left it at
    // when he closed it last.
    resize(1280, 860);
    // Comes after resize(), so that a stored size replaces the default one and the default remains
    // where nothing is stored.
    shell::WindowSize::restore(this, m_session.ctx.programyolu, QStringLiteral("fatura"));
}

void Tfrm_fatura::saveWindowSize()
{
    // A maximised window is not stored, because its size would come back as the normal size at the
    // next opening. The size stored before stays in force.
    if (isMaximized()) return;
    shell::WindowSize::save(this, m_session.ctx.programyolu, QStringLiteral("fatura"));
}

}  // namespace nor::invoicing
