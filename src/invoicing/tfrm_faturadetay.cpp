/*
 * Lists one account's invoice lines in a grid, either for the current company or for the companies
 * open to the user. InvoiceLinesOfAccount builds the SQL text with its parameters, and the dialog
 * hands them to the one Dataset that feeds the grid. The footer's figures are queried over the
 * same conditions, through the statement kept in m_statement. The account code has to be set
 * before the dialog is first shown, because that first show runs the listing. Closing the dialog
 * closes the dataset and clears the account code.
 */
#include "tfrm_faturadetay.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "footertotalsquery.h"
#include "logincontext.h"
#include "messages.h"
#include "sqltext.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenuBar>
#include <QVBoxLayout>

namespace nor::invoicing {

const QString InvoiceLinesOfAccount::kLayoutFile = QStringLiteral("FATURADETAYTABLOAYAR.ini");

namespace {

// The lines with their invoice's currency and state, which their sums go by.
const QString kFrom = QStringLiteral(
    "from (select h.*, f.DOVIZPARABIRIMI as FATURAPARABIRIMI, f.FATURADURUMU from FATURAHAREKETI h left join FATURA "
    "f on f.KAYITNO = h.FATURAKAYITNO and f.SIRKETKODU = h.SIRKETKODU) FATURAHAREKETI where carikod = :c");
// A line's amounts are in its invoice's currency; a cancelled invoice's lines add up to nothing.
const MoneyColumns kMoney{QStringLiteral("FATURAPARABIRIMI"),
                          QStringLiteral("FATURADURUMU"),
                          {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("NETTUTAR"), QStringLiteral("KDVTUTARI")}};
// Newest first; the key keeps the lines of one day in a steady order.
const QString kOrder = QStringLiteral(" order by faturatarihi desc, kayitno desc");

// Both lists are put together here, so the rows and the footer's totals share one set of
// conditions and parameters. Only the row statement gets the order by; fromWhere goes without it,
// as a total does not depend on the order of the lines.
AccountLinesStatement linesOf(const QString& fromWhere, QVariantHash params)
{
    return {QStringLiteral("select * ") + fromWhere + kOrder, fromWhere, std::move(params)};
}

}  // namespace

AccountLinesStatement InvoiceLinesOfAccount::ofCompany(const QString& carikod, const QString& company)
{
    // kFrom already ends in a where clause, so a further condition has to start with " and",
    // leading space included. The text after the subquery then reads: where carikod = :c and
    // sirketkodu = :s order by faturatarihi desc, kayitno desc.
    return linesOf(kFrom + QStringLiteral(" and sirketkodu = :s"),
                   {{QStringLiteral("c"), shell::sqlValue(carikod)}, {QStringLiteral("s"), shell::sqlValue(company)}});
}

// The user code arrives as text but is bound as a number. QString::toInt gives 0 for text that is
// not a number, so the subquery would then look for the rights rows of user 0.
AccountLinesStatement InvoiceLinesOfAccount::ofAllCompanies(const QString& carikod, const QString& userCode)
{
    // Only the companies the user may work in: those where the user has a rights row.
    return linesOf(
        kFrom + QStringLiteral(" and sirketkodu in (select sirketkodu from kullanicilar where kullanici_kodu = :u)"),
        {{QStringLiteral("c"), shell::sqlValue(carikod)}, {QStringLiteral("u"), userCode.toInt()}});
}

// show() walks these pairs and sets the headings one by one. TUTAR is headed B.FIYAT and is
// averaged in the footer, while TOPLAMTUTAR, headed TOPLAM, is summed. FATURAPARABIRIMI and
// FATURADURUMU come from the left-joined invoice, so they are null on a line whose invoice is not
// found.
QList<std::pair<QString, QString>> InvoiceLinesOfAccount::captions()
{
    // For fields headed by their own name. The text is read as Latin-1, which has no Ş or İ, so a
    // heading with such letters needs a QStringLiteral pair instead.
    const auto same = [](const char* field) {
        return std::pair{QString::fromLatin1(field), QString::fromLatin1(field)};
    };
    return {{QStringLiteral("KAYITNO"), QStringLiteral("K.NO")},
            {QStringLiteral("SIRKETKODU"), QStringLiteral("ŞİRKET")},
            {QStringLiteral("FATURANO"), QStringLiteral("FATURA NO")},
            {QStringLiteral("FATURATARIHI"), QStringLiteral("TARIH")},
            {QStringLiteral("STOKKODU"), QStringLiteral("STOK KODU")},
            {QStringLiteral("STOKADI"), QStringLiteral("STOK ADI")},
            same("MIKTAR"),
            {QStringLiteral("TUTAR"), QStringLiteral("B.FIYAT")},
            same("BIRIM"),
            {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
            {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("TOPLAM")},
            {QStringLiteral("FATURAPARABIRIMI"), QStringLiteral("F.P.B")},
            {QStringLiteral("FATURADURUMU"), QStringLiteral("F.DURUMU")},
            {QStringLiteral("FATURATURU"), QStringLiteral("F.TURU")},
            same("MARKA"),
            {QStringLiteral("GRUPKODU"), QStringLiteral("GRUP KODU")},
            same("URETICI"),
            same("RENK"),
            same("MODEL"),
            {QStringLiteral("SIPARISNO"), QStringLiteral("SIPARIS NO")},
            {QStringLiteral("DEPOKODU"), QStringLiteral("DEPO KODU")},
            {QStringLiteral("OZELALAN"), QStringLiteral("ÖZEL ALAN")},
            same("BARKODKODU"),
            same("OTV"),
            {QStringLiteral("DOVIZKURU"), QStringLiteral("DOVIZ KURU")},
            {QStringLiteral("ISKONTOORANI"), QStringLiteral("ISK1%")},
            {QStringLiteral("ISKONTOTUTARI"), QStringLiteral("ISK.TUTARI1")},
            {QStringLiteral("ISKONTOORANI2"), QStringLiteral("ISK2%")},
            {QStringLiteral("ISKONTOTUTARI2"), QStringLiteral("ISK.TUTARI2")},
            {QStringLiteral("KDVORANI"), QStringLiteral("KDV%")},
            {QStringLiteral("KDVTUTARI"), QStringLiteral("KDV TUTARI")},
            {QStringLiteral("BURUTTUTAR"), QStringLiteral("BURUT TUTAR")},
            {QStringLiteral("NETTUTAR"), QStringLiteral("NET TUTAR")},
            // Named as the account list and the invoice reports name them.
            {QStringLiteral("CARIKOD"), QStringLiteral("CARI KOD")},
            {QStringLiteral("FATURAKAYITNO"), QStringLiteral("FAT.KAYIT NO")}};
}

// No line is read while the window is built; the dataset gets its statement later, in show().
// m_lines owns the dataset and the grid is given only a plain pointer to it.
Tfrm_faturadetay::Tfrm_faturadetay(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_lines(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("frm_faturadetay"));
    setWindowTitle(QStringLiteral("Fatura Hareketleri"));
    resize(1100, 600);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    // Each action is added to the dialog itself as well as to its menu, so its shortcut belongs to
    // the whole window. An empty key leaves the action without a shortcut, and a null menu leaves
    // it to the caller to place.
    const auto add = [this](QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                            std::function<void()> slot) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        addAction(a);
        if (menu) menu->addAction(a);
        connect(a, &QAction::triggered, this, std::move(slot));
    };
    QMenu* lists = menuBar->addMenu(QStringLiteral("Listeler"));
    add(lists, QStringLiteral("CalisilanSirketHareketleri1"), QStringLiteral("F2 - Çalışılan Şirket Hareketleri"),
        QKeySequence(Qt::Key_F2), [this] { CalisilanSirketHareketleri1Click(); });
    add(lists, QStringLiteral("TumSirketlerHareketleri1"), QStringLiteral("F3- Tüm Şirketler Hareketleri"),
        QKeySequence(Qt::Key_F3), [this] { TumSirketlerHareketleri1Click(); });
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    add(tools, QStringLiteral("TabloAyarlariniKaydet1"), QStringLiteral("Tablo Ayarlarını Kaydet"), {},
        [this] { TabloAyarlariniKaydet1Click(); });
    add(nullptr, QStringLiteral("Kapat1"), QStringLiteral("Kapat"), QKeySequence(Qt::Key_F1), [this] { reject(); });
    // Kapat1 was made without a menu and sits directly on the bar. It can be found by name because
    // the lambda gave it the dialog as parent and set its object name.
    menuBar->addAction(findChild<QAction*>(QStringLiteral("Kapat1")));

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setMessages(&m_messages);
    cxGrid1->setEmptyText(QStringLiteral("<Gösterilecek kayıt yok>"));
    cxGrid1->setDataset(m_lines.get());
    // The footer's figures come from the server over the listed statement,
    // so the lines are fetched only as the user scrolls to them.
    cxGrid1->setMoneyColumns(kMoney);
    // The callback reads m_statement when it is called, not when it is set here, so the totals
    // follow whichever list was shown last.
    cxGrid1->setFooterTotals([this](const QList<SummaryItem>& items) {
        FooterTotalsQuery q(m_session.db, m_session.db.defaultTransaction(), m_statement.fromWhere, m_statement.params);
        q.setMoneyColumns(kMoney);
        return q.totals(*m_lines, items);
    });
    layout->addWidget(cxGrid1);
}

Tfrm_faturadetay::~Tfrm_faturadetay() = default;

QString Tfrm_faturadetay::layoutPath() const
{
    return QDir(m_session.ctx.programyolu).filePath(InvoiceLinesOfAccount::kLayoutFile);
}

// Replaces the listed statement. The old rows are closed first, and m_statement is set before the
// dataset opens, so that a footer query started by the opening already works over the new
// conditions. A database error is reported to the user and not passed on to the caller.
void Tfrm_faturadetay::show(const AccountLinesStatement& statement)
{
    m_lines->close();
    m_statement = statement;
    for (const auto& [field, caption] : InvoiceLinesOfAccount::captions()) cxGrid1->setCaption(field, caption);
    cxGrid1->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    cxGrid1->addFooterSummary(QStringLiteral("TOPLAMTUTAR"), SummaryKind::Sum, QStringLiteral("#,###.00"));
    cxGrid1->addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Average, QStringLiteral("#,###.00"));
    try {
        // The two lists bind different names, c and s for one company but c and u for all of them,
        // so the parameters of the previous list are dropped before the new ones are set.
        m_lines->clearParams();
        m_lines->setSql(statement.sql);
        m_lines->setParams(statement.params);
        m_lines->open();
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

void Tfrm_faturadetay::CalisilanSirketHareketleri1Click()
{
    show(InvoiceLinesOfAccount::ofCompany(faturadetay_carikod, m_session.ctx.aktifsirketkodu));
}

void Tfrm_faturadetay::TumSirketlerHareketleri1Click()
{
    show(InvoiceLinesOfAccount::ofAllCompanies(faturadetay_carikod, m_session.ctx.kullanicikodu));
}

// Returns true, and tells the user so, only when saveLayout reports success. The file is the one
// showEvent looks for the next time a window of this kind is opened.
bool Tfrm_faturadetay::TabloAyarlariniKaydet1Click()
{
    QFile::remove(layoutPath());
    if (!cxGrid1->saveLayout(layoutPath())) return false;
    m_messages.information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    return true;
}

// Lists the current company's lines on the first show only. Later show events, such as the one
// after the window was minimised, leave the chosen list and the user's column changes as they are.
void Tfrm_faturadetay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    CalisilanSirketHareketleri1Click();
    // Restored after the listing, because show() sets captions and footer summaries and the saved
    // layout is meant to be applied on top of them.
    if (QFile::exists(layoutPath())) cxGrid1->restoreLayout(layoutPath());
}

// F1 arrives here too, since QDialog::reject() calls done(). The account code is already empty
// when the base class emits finished(), so a handler of that signal cannot read it from the window
// any more.
void Tfrm_faturadetay::done(int result)
{
    m_lines->close();
    faturadetay_carikod.clear();
    QDialog::done(result);
}

}  // namespace nor::invoicing
