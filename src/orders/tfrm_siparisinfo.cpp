// The order window's value pickers and the windows it opens on the order,
// its account and the current line's stock: movements, sales terms, prices,
// rates, the account summary, notes and picture, the lines' export, the
// list read again and the "Tüm Siparişler" tab.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "documentwindowcommands.h"
#include "doubleclickaction.h"
#include "exportdialog.h"
#include "invoicelineprices.h"
#include "messages.h"
#include "ordersvocabulary.h"
#include "ordertools.h"
#include "ordervaluepicker.h"
#include "ordervaluepicks.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "stockpictures.h"
#include "tfrm_farkliolan.h"
#include "tfrm_siparis.h"
#include "wrappingrow.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

namespace nor::orders {
namespace {

// Gives the first menu on the bar with this title, or a new one at its end. buildFollowUpCommands
// looks up "Detaylar" and "İşlemler" in the same way, so both builders add to the same two menus
// as long as the titles are spelled alike.
QMenu* menuNamed(QMenuBar* bar, const QString& title)
{
    for (QAction* a : bar->actions())
        if (a->menu() && a->text() == title) return a->menu();
    return bar->addMenu(title);
}

// Named once because it is needed twice: to link the rates command to its window and to open that
// window in Kurlar1Click. The two must agree.
const QString kKurlarWindow = QStringLiteral("Tfrm_kurtakibi");

}  // namespace

// The picker lives only for this call. Its inputs have to be set before pick() runs, and an empty
// optional means that no value is to be taken over.
std::optional<QString> pickOrderValue(shell::Session& session, Messages& messages, QWidget* parent,
                                      const shell::DistinctValueRequest& request)
{
    shell::Tfrm_farkliolan picker(session, messages, parent);
    picker.inputs = request;
    return picker.pick();
}

// Needs the account button, the grid's KdvDus1 action and the frame's export and notes items to
// exist already. It creates btn_firmabilgisi, which buildFollowUpCommands later uses as the anchor
// for the mail button.
void Tfrm_siparis::buildInfoCommands()
{
    const auto key = [](const char* text) { return QKeySequence(QString::fromLatin1(text)); };
    QMenu* details = menuNamed(menuBar, QStringLiteral("Detaylar"));
    // Links the action and gives it back, so that creating, linking and keeping it fit in one
    // expression. Three of the linked actions are kept for the grid's pop-up below.
    const auto linked = [this](QAction* a, const QString& windowClass) {
        linkWindow(a, windowClass);
        return a;
    };
    // Three commands open the same window class and differ only in what narrows the movements: F7
    // by stock, F8 by account, F9 by both.
    QAction* stockOut = linked(addCommand(details, QStringLiteral("StokCikislari1"), QStringLiteral("Stok Çıkışları"),
                                          key("F7"), [this] { StokCikislari1Click(); }),
                               stock::StockMovementsRequest::kWindowClass);
    linked(addCommand(details, QStringLiteral("CariCikislari1"), QStringLiteral("Carı Çıkışları"), key("F8"),
                      [this] { CariCikislari1Click(); }),
           stock::StockMovementsRequest::kWindowClass);
    QAction* stockAccount =
        linked(addCommand(details, QStringLiteral("StokCariCikisi1"), QStringLiteral("Stok-Cari Çıkışı"), key("F9"),
                          [this] { StokCariCikisi1Click(); }),
               stock::StockMovementsRequest::kWindowClass);
    QMenu* tools = menuNamed(menuBar, QStringLiteral("İşlemler"));
    // Not linked to a window class, since the picture is shown through the openDocument link.
    QAction* picture = addCommand(tools, QStringLiteral("StokResminiGoster1"), QStringLiteral("Stok Resmini Göster"),
                                  key("Ctrl+Alt+R"), [this] { StokResminiGoster1Click(); });
    linked(addCommand(details, QStringLiteral("SatisSartlari1"), QStringLiteral("Satış Şartları"), key("Ctrl+Alt+S"),
                      [this] { SatisSartlari1Click(); }),
           stock::SalesTermsRequest::kWindowClass);
    linked(addCommand(tools, QStringLiteral("StokKartininTumFiyatlari1"), QStringLiteral("Stok Kartının Tüm Fiyatları"),
                      key("Shift+F8"), [this] { StokKartininTumFiyatlari1Click(); }),
           invoicing::AllPricesRequest::kWindowClass);
    linked(addCommand(tools, QStringLiteral("Kurlar1"), QStringLiteral("Kurlar"), key("Ctrl+Alt+K"),
                      [this] { Kurlar1Click(); }),
           kKurlarWindow);
    QAction* stockNotes =
        linked(addCommand(details, QStringLiteral("StokAciklamaNotlari1"), QStringLiteral("Stok Acıklama-Notları"),
                          key("Ctrl+Alt+N"), [this] { StokAciklamaNotlari1Click(); }),
               shell::NotesWindowRequest::kWindowClass);
    // The frame's export and notes items are this window's: under their menus, one action per key.
    takeCommand(ExceleAktar1, [this] { ExceleAktar1Click(); });
    ExceleAktar1->setText(QStringLiteral("Excel e Aktar"));
    ExceleAktar1->setObjectName(QStringLiteral("ExceleAktar1"));
    // An action may hang in several menus at once, so it is taken out of Diger1 before it goes
    // into the other; otherwise it would be listed in both.
    Diger1->removeAction(ExceleAktar1);
    tools->addAction(ExceleAktar1);
    // This action was not made by addCommand, so it is entered in the table by hand. The key is
    // its object name, which therefore has to be set before this line.
    m_actions.insert(ExceleAktar1->objectName(), ExceleAktar1);
    Diger1->removeAction(Notlar1);
    details->addAction(Notlar1);
    addCommand(tools, QStringLiteral("ListeyiGuncelle1"), QStringLiteral("Listeyi Güncelle"), key("Ctrl+R"),
               [this] { ListeyiGuncelle1Click(); });
    // The line grid's pop-up gathers the line stock's commands under "Stok İşlemleri", two of them
    // named after what they show there; it stands before the price tools.
    auto* stockTools = new QMenu(QStringLiteral("Stok İşlemleri"), this);
    stockTools->setObjectName(QStringLiteral("StokIslemleri1"));
    // The pop-up shows other captions for these commands, and an action has only one text, hence
    // the aliases. The notes command keeps its caption and is added as it is.
    linecommands::alias(*stockOut, QStringLiteral("Stok Hareketleri"), *stockTools);
    linecommands::alias(*stockAccount, QStringLiteral("Stok Cari Hareketleri"), *stockTools);
    linecommands::alias(*picture, QStringLiteral("Stok Resmi Göster"), *stockTools);
    stockTools->addAction(stockNotes);
    // The submenu goes in front of KdvDus1. Qt appends at the end when that action is not among
    // the grid's, so the price tools must have been added before this.
    cxGrid1->insertAction(action(QStringLiteral("KdvDus1")), stockTools->menuAction());

    // "Firma Bilgisi" beside the account.
    // Beside the account cards' button: it serves a locked order too.
    btn_firmabilgisi = new QPushButton(QStringLiteral("Firma Bilgisi"), btn_cari->parentWidget());
    btn_firmabilgisi->setObjectName(QStringLiteral("btn_firmabilgisi"));
    btn_firmabilgisi->setAutoDefault(false);
    // Placed directly after btn_cari. Once the follow-ups are built the row reads btn_cari,
    // btn_firmabilgisi, btn_mailgonder.
    if (auto* row = dynamic_cast<WrappingRow*>(btn_cari->parentWidget()->layout()))
        row->insertWidget(row->indexOf(btn_cari) + 1, btn_firmabilgisi);
    connect(btn_firmabilgisi, &QPushButton::clicked, this, [this] { btn_firmabilgisiClick(); });
    linkWindow(btn_firmabilgisi, accounts::AccountSummaryRequest::kWindowClass);

    // Double-clicks on the header boxes offer the values entered before.
    const QList<QPair<QWidget*, QString>> boxes{
        {edt_sozelgrubu, QStringLiteral("SOZELGRUBU")},
        {edt_satistemsilcisi, QStringLiteral("SATISTEMSILCISI")},
        {edt_ozelkod, QStringLiteral("OZELKOD")},
        {edt_aciklama, QStringLiteral("ACIKLAMA")},
        {edt_sonuc->lineEdit(), QStringLiteral("SONUC")},
        {edt_baslik, QStringLiteral("BASLIK")},
        {edt_konu, QStringLiteral("KONU")},
        {edt_aciklama1, QStringLiteral("ACIKLAMA1")},
        {edt_aciklama2, QStringLiteral("ACIKLAMA2")},
        {edt_aciklama3, QStringLiteral("ACIKLAMA3")},
        {edt_aciklama4, QStringLiteral("ACIKLAMA4")},
        {edt_aciklama5, QStringLiteral("ACIKLAMA5")},
        {edt_odemesekli->lineEdit(), QStringLiteral("ODEMESEKLI")},
        {edt_depokodu, QStringLiteral("DEPOKODU")},
        {edt_siparisturu, QStringLiteral("SIPARISTURU")},
        {edt_siparisno, QStringLiteral("SIPARISNO")},
        {edt_onayveren, QStringLiteral("ONAYVEREN")},
        {edt_sevksekli, QStringLiteral("SEVKSEKLI")},
        {edt_olmamasebebi, QStringLiteral("OLMAMASEBEBI")},
        {edt_sevkadresi, QStringLiteral("SEVKADRESI")},
    };
    // Two combo boxes are entered by their inner line edit, because that is the widget which
    // receives the double-click; they must be editable, as lineEdit() is null otherwise.
    for (const auto& [box, column] : boxes) {
        // A tip the box already has is kept; the general hint fills only an empty one.
        box->setToolTip(box->toolTip().isEmpty() ? QStringLiteral("Girilmiş Değerler İçin Cift Tıklayın")
                                                 : box->toolTip());
        // The text is read at the double-click and not now, so the picker starts from what the box
        // holds at that moment. A widget that is neither line edit nor combo box hands over an
        // empty text.
        new accounts::DoubleClickAction(box, [this, box = box, column = column] {
            const auto* edit = qobject_cast<QLineEdit*>(box);
            const auto* combo = qobject_cast<QComboBox*>(box);
            pickHeaderValue(column, edit ? edit->text() : combo ? combo->currentText() : QString());
        });
    }
    // A double-click on a line cell picks; typing edits.
    cxGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
    connect(cxGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { pickLineValue(row, column); });

    // The approval boxes follow `TAMYETKI`.
    connect(chb_onay, &QCheckBox::clicked, this, [this](bool checked) {
        // clicked comes after the box has changed its state, so a refusal has to undo the tick and
        // cannot prevent it.
        if (approvalAllowed()) return;
        // The tick already reached the order: both go back.
        {
            // Setting the box back would send its change signals again. The block ends with the
            // braces, before the header is taken over.
            const QSignalBlocker block(chb_onay);
            chb_onay->setChecked(!checked);
        }
        // Carries the restored tick into the order, which had already received the refused one.
        headerEdited();
    });
    connect(edt_onayveren, &QLineEdit::textEdited, this, [this] {
        if (approvalAllowed()) return;
        // Puts back the name the order holds. setText does not send textEdited, so this does not
        // call the handler again.
        edt_onayveren->setText(m_ctl.header().ONAYVEREN);
    });

    // "Tüm Siparişler"; the old table member stays unused.
    cxGridListe = nullptr;
    // The window owns the dataset and the grid gets a bare pointer to it, so it must not be
    // replaced while the grid uses it. It stays unopened until showAllOrders runs.
    m_allOrders = std::make_unique<Dataset>(m_session.db, m_session.db.defaultTransaction());
    grd_tumsiparisler = new DataGrid(PageControl1);
    grd_tumsiparisler->setObjectName(QStringLiteral("cxGridListe"));
    grd_tumsiparisler->setMessages(&messages());
    grd_tumsiparisler->setDataset(m_allOrders.get());
    PageControl1->addTab(grd_tumsiparisler, QStringLiteral("Tüm Siparişler"));
    // The list is read each time its tab comes to the front, not when the window opens, so a user
    // who stays on the order does not pay for the query.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == grd_tumsiparisler) showAllOrders();
    });
    connect(grd_tumsiparisler, &DataGrid::rowDoubleClicked, this, [this](int row) { cxGridListeDblClick(row); });
}

// Gives its own warning, so a caller only has to undo the change when it returns false.
bool Tfrm_siparis::approvalAllowed()
{
    if (m_ctl.rights().has(shell::Right::TAMYETKI)) return true;
    messages().warning(shell::refusal::kNotAuthorised);
    return false;
}

// The way of a picked header value: find the rule for the column, check the right, ask the picker,
// then write through the controller. It returns true only when the header took the value.
bool Tfrm_siparis::pickHeaderValue(const QString& column, const QString& typed)
{
    const std::optional<OrderValuePicks::HeaderPick> pick = OrderValuePicks::headerPick(column);
    if (!pick || !m_links.pickValue) return false;
    // Tested before the picker opens, so a user without the right does not see the stored values
    // either.
    if (!OrderValuePicks::mayPick(*pick, m_ctl.rights())) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    const std::optional<QString> value =
        m_links.pickValue(OrderValuePicks::headerRequest(*pick, m_ctl.header(), typed));
    // A locked order takes nothing.
    if (!value || !m_ctl.isOpenForEntry()) return false;
    // Set inside the callback: it stays false when the controller does not run the callback or the
    // header refuses the value. The refresh follows in either case.
    bool taken = false;
    m_ctl.changeHeader([&](OrderHeader& h) { taken = OrderValuePicks::takeHeader(h, column, *value); });
    refresh();
    return taken;
}

// Sends a double-clicked cell one of three ways: stock code and name open the stock picker, four
// further columns offer earlier values, and the others do nothing.
bool Tfrm_siparis::pickLineValue(int row, int column)
{
    const QList<OrderLine>& lines = m_ctl.order().lines;
    // Here the lock is tested before the picker opens. For the other columns it is tested
    // afterwards, so on a locked order their values can be looked at but are not written.
    if (column == ColStokKodu || column == ColStokAdi) {
        // The stock pickers write into an order open for entry only.
        return m_ctl.isOpenForEntry() && pickStock(column == ColStokAdi);
    }
    static const QHash<int, QString> columns{{ColSonuc, QStringLiteral("SONUC")},
                                             {ColKdv, QStringLiteral("KDVORANI")},
                                             {ColParaBirimi, QStringLiteral("PARABIRIMI")},
                                             {ColTutar, QStringLiteral("TUTAR")}};
    // The row comes from the grid and may lie outside the order's lines, for instance on an empty
    // row, so it is checked before lines[row] is read.
    if (!columns.contains(column) || row < 0 || row >= lines.size() || !m_links.pickValue) return false;
    const QString name = columns.value(column);
    const std::optional<QString> value = m_links.pickValue(OrderValuePicks::lineRequest(name, lines[row]));
    if (!value || !m_ctl.isOpenForEntry()) return false;
    bool taken = false;
    // The line is addressed by its row again, so that the change goes through the controller and
    // not into the list read above.
    m_ctl.changeLine(row, [&](OrderLine& l) { taken = OrderValuePicks::takeLine(l, name, *value); });
    refresh();
    return taken;
}

namespace {

/// The current line's stock code, when the line has one.
std::optional<QString> lineStock(const OrderController& ctl, int row)
{
    const QList<OrderLine>& lines = ctl.order().lines;
    // Blanks count as no code: " A1 " gives "A1", while "  " gives nothing, just as a row outside
    // the lines does. The callers can therefore treat all these cases alike.
    if (row < 0 || row >= lines.size() || lines[row].STOKKODU.trimmed().isEmpty()) return std::nullopt;
    return lines[row].STOKKODU.trimmed();
}

}  // namespace

// Narrows by stock and leaves the account empty. The last field is true for a locked order and
// false for one open for entry; the two other movement commands pass a fixed true.
bool Tfrm_siparis::StokCikislari1Click()
{
    const std::optional<QString> stock = lineStock(m_ctl, currentLine());
    if (!m_ctl.hasOrder() || !stock) return false;
    return openWindow(
        stock::StockMovementsRequest{m_session.ctx.aktifsirketkodu, *stock, {}, kOrderModule, !m_ctl.isOpenForEntry()});
}

bool Tfrm_siparis::CariCikislari1Click()
{
    const QString account = m_ctl.header().CARIKOD.trimmed();
    // Without an account the list would hold every account's movements.
    if (!m_ctl.hasOrder() || account.isEmpty()) return false;
    return openWindow(stock::StockMovementsRequest{m_session.ctx.aktifsirketkodu, {}, account, {}, true});
}

// Only the stock is required. With a blank account the request still goes out, as the stock code
// alone already limits the list, unlike in CariCikislari1Click.
bool Tfrm_siparis::StokCariCikisi1Click()
{
    const std::optional<QString> stock = lineStock(m_ctl, currentLine());
    if (!m_ctl.hasOrder() || !stock) return false;
    return openWindow(stock::StockMovementsRequest{
        m_session.ctx.aktifsirketkodu, *stock, m_ctl.header().CARIKOD.trimmed(), {}, true});
}

bool Tfrm_siparis::StokResminiGoster1Click()
{
    return linecommands::stockPicture(m_session.ctx.programyolu, lineStock(m_ctl, currentLine()).value_or(QString()),
                                      m_links.openDocument);
}

bool Tfrm_siparis::SatisSartlari1Click()
{
    const QList<OrderLine>& lines = m_ctl.order().lines;
    const int row = currentLine();
    // Settled once and used twice: it tells the command whether there is a line, and it keeps
    // lines[row] from being read when there is none.
    const bool onLine = m_ctl.hasOrder() && row >= 0 && row < lines.size();
    return linecommands::salesTerms(*this, m_ctl.rights(), onLine, onLine ? lines[row].MARKA : QString());
}

bool Tfrm_siparis::StokKartininTumFiyatlari1Click()
{
    return linecommands::allPrices(*this, m_ctl.rights(), m_ctl.hasOrder(),
                                   lineStock(m_ctl, currentLine()).value_or(QString()));
}

bool Tfrm_siparis::Kurlar1Click()
{
    if (!m_ctl.rights().has(shell::Right::OZELYETKI2)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return openWindow(shell::WindowRequest::command(QStringLiteral("Kurlar"), kKurlarWindow));
}

// The account is checked first and the right second, so an empty box is reported to every user,
// with the cursor put into it. Whether the order is locked is not asked.
bool Tfrm_siparis::btn_firmabilgisiClick()
{
    const QString account = m_ctl.header().CARIKOD.trimmed();
    if (account.isEmpty()) {
        messages().warning(ordertext::kAccountRequired);
        edt_carikod->setFocus();
        return false;
    }
    if (!m_ctl.rights().has(shell::Right::CARIBILGIGOR)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki:CariBilgiGör)"));
        return false;
    }
    return openWindow(accounts::AccountSummaryRequest{account});
}

bool Tfrm_siparis::StokAciklamaNotlari1Click()
{
    return linecommands::stockNotes(*this, lineStock(m_ctl, currentLine()).value_or(QString()));
}

// Writes the workbook directly, without the ExportDialog window that
// TabloBilgileriniDisariyaVer1Click opens. An empty result from saveAsWorkbook counts as not
// exported and gives false.
bool Tfrm_siparis::ExceleAktar1Click()
{
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    QStringList captions;
    for (int c = 0; c < cxGrid1->columnCount(); ++c) captions << cxGrid1->horizontalHeaderItem(c)->text();
    const GridExport rows = OrderTools::linesForExport(m_ctl.order().lines, captions, m_ctl.settings().fiyatFormati());
    return !ExportDialog::saveAsWorkbook(
                this, messages(), [rows] { return rows; }, windowTitle())
                .isEmpty();
}

bool Tfrm_siparis::ListeyiGuncelle1Click()
{
    const bool ok = m_ctl.ListeyiGuncelle();
    // The list is read again only while its tab is in front. Behind another tab it can wait,
    // because changing to it reads it anyway.
    if (ok && PageControl1->currentWidget() == grd_tumsiparisler) showAllOrders();
    refresh();
    return ok;
}

// A database error is reported and ends the reading; the callers get no result back.
void Tfrm_siparis::showAllOrders()
{
    runReportingErrors(messages(), [this] {
        Database& db = m_session.db;
        // The user's own name limits the list only when both the setting and the right
        // KENDIKAYDINIGOR are present. With just one of them an empty name is passed.
        const QString ownUser = m_ctl.settings().kendiKaydi() && m_ctl.rights().has(shell::Right::KENDIKAYDINIGOR)
                                    ? m_session.ctx.kullanici
                                    : QString();
        OrderTools(db, db.defaultTransaction(), {m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici})
            .allOrders(ownUser, m_ctl.settings().siralama())
            .openIn(*m_allOrders);
        // Fetches the remaining rows at once, so the row count that cxGridListeDblClick checks
        // against covers the whole list.
        m_allOrders->fetchAll();
    });
}

bool Tfrm_siparis::cxGridListeDblClick(int row)
{
    // Only a locked screen moves to another order.
    if (m_ctl.isOpenForEntry() || !m_allOrders->isOpen() || row < 0 || row >= m_allOrders->rowCount()) return false;
    // value() reads from the current row, so the row has to be set before the key is taken.
    m_allOrders->setCurrentRow(row);
    const qint64 key = m_allOrders->value(QStringLiteral("KAYITNO")).toLongLong();
    // Moves the window's own order list to the same record, so that it does not stay on the
    // previous one.
    if (m_ctl.list().isOpen()) m_ctl.list().locate(key);
    const bool shown = m_ctl.open(key);
    // The entry tab comes forward only when the order could be opened; after a failure the user
    // stays on the list.
    if (shown) PageControl1->setCurrentIndex(0);
    refresh();
    return shown;
}

}  // namespace nor::orders
