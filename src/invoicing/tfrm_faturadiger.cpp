// The invoice window's "Detaylar" and "Diğer" commands: the invoice's files,
// the list read again, the captions in the user's language, and the account
// warnings that follow the account code.

#include "tfrm_fatura.h"

#include "captionfiles.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "invoicebrowselist.h"
#include "invoicecaptions.h"
#include "menuparameters.h"
#include "messages.h"
#include "programfiles.h"
#include "reporterror.h"
#include "stocksheet.h"
#include "transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace nor::invoicing {

namespace {

/// Where an element of the caption file sits in this window, when its
/// Turkish caption here differs from the one in the file's order.
QString captionHere(int line)
{
    static const QHash<int, QString> here{
        {3, QStringLiteral("Açık/Kapalı")},    {7, QStringLiteral("Cari")},
        {10, QStringLiteral("Vergi Dairesi")}, {11, QStringLiteral("No")},
        {13, QStringLiteral("İrsaliye No")},   {18, QStringLiteral("Açıklama")},
        {19, QStringLiteral("Grup Kodu")},     {20, QStringLiteral("Fiyat")},
        {25, QStringLiteral("Taksit Adedi")},  {26, QStringLiteral("K.Kartı Kesintisi")},
        {28, QStringLiteral("Nakit Tutar")},   {30, QStringLiteral("Kasa")},
        {31, QStringLiteral("Toplam Ödeme")},  {41, QStringLiteral("Depo Kodu")}};
    return here.value(line, InvoiceCaptions::elements().value(line));
}

}  // namespace

void Tfrm_fatura::buildOtherCommands(QMenu* stockTools)
{
    QMenu* details = menuBar->addMenu(QStringLiteral("Detaylar"));
    details->setObjectName(QStringLiteral("Detaylar1"));
    addCommand(details, QStringLiteral("DosyaYonetimi1"), QStringLiteral("Dosya Yönetimi"), {}, [this] {
        DosyaYonetimi1Click();
    })->setProperty("opensWindow", shell::AttachmentsWindowRequest::kWindowClass);
    addCommand(Diger1, QStringLiteral("ListeyiGuncelle1"), QStringLiteral("Listeyi Güncelle"),
               QKeySequence(QStringLiteral("Ctrl+R")), [this] { ListeyiGuncelle1Click(); });
    QMenu* languages = Diger1->addMenu(QStringLiteral("Diller"));
    QAction* english = addCommand(languages, QStringLiteral("Ingilizce1"), QStringLiteral("İngilizce"), {},
                                  [this] { ingilizcedilyamasi(); });
    shell::ProgramFiles::declare(*english, shell::CaptionFiles::inEveryLanguage(
                                               InvoiceCaptions::kFile, InvoiceCaptions::kFile, InvoiceCaptions::kFile) +
                                               shell::CaptionFiles::menuFiles());
    addCommand(stockTools, QStringLiteral("StokBilgileriniGoster1"), QStringLiteral("Stok Bilgilerini Göster"), {},
               [this] { StokBilgileriniGoster1Click(); });
    // A typed account code brings the account's warnings in line while they are shown.
    connect(edt_carikod, &QLineEdit::textEdited, this, [this](const QString& code) {
        if (!code.trimmed().isEmpty() && !GroupBox33->isHidden()) refreshWarnings(code.trimmed());
    });
}

bool Tfrm_fatura::DosyaYonetimi1Click()
{
    return open(m_commands.dosyaYonetimi());
}

bool Tfrm_fatura::ListeyiGuncelle1Click()
{
    // An invoice being entered keeps its boxes: the list is read again once it is saved.
    if (m_ctl.isOpenForEntry()) return false;
    Database& db = m_session.db;
    if (!runReportingErrors(messages(), [&] {
            db.defaultTransaction().commitWrites();
            m_list.reload();
        }))
        return false;
    // The invoice shown is read again as it is stored now; one deleted meanwhile
    // gives way to the list's last.
    std::optional<qint64> shown = m_list.current();
    if (!shown && m_ctl.hasInvoice() && m_ctl.header().KAYITNO != 0) shown = m_ctl.header().KAYITNO;
    if (shown) m_ctl.open(*shown);
    refreshWarnings();
    refresh();
    return true;
}

bool Tfrm_fatura::StokBilgileriniGoster1Click()
{
    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    if (lines.isEmpty() || !m_links.showReport) return false;
    // The line the user stands on; the grid's empty new line has no stock.
    const int row = currentLine();
    const QString stokno = row >= 0 && row < lines.size() ? lines.at(row).STOKKODU.trimmed() : QString();
    auto print = std::make_unique<InvoicePrint>();
    Database& db = m_session.db;
    try {
        stock::prepareStockSheet(print->report, print->datasets, db, db.defaultTransaction(),
                                 m_session.ctx.aktifsirketkodu, m_session.ctx.programyolu, stokno);
    } catch (const ReportError& e) {
        messages().error(e.message());
        return false;
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    return showPrint(std::move(print), false);
}

void Tfrm_fatura::captionsAtOpening()
{
    if (shell::CaptionFiles::folderFor(m_session.ctx.dil).isEmpty()) return;
    Database& db = m_session.db;
    bool otherLanguage = false;
    runReportingErrors(
        messages(), [&] { otherLanguage = shell::MenuParameters::load(db, db.defaultTransaction()).otherLanguage(); });
    if (otherLanguage) ingilizcedilyamasi();
}

QList<std::function<void(const QString&)>> Tfrm_fatura::captionTargets()
{
    if (!m_captionTargets.isEmpty()) return m_captionTargets;
    // The payment page is built on demand; its captions are among the file's.
    payments();
    // Every captioned control, in the window's order, under its Turkish caption.
    QHash<QString, QList<std::function<void(const QString&)>>> found;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w))
            found[label->text()] << [label](const QString& t) { label->setText(t); };
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            found[button->text()] << [button](const QString& t) { button->setText(t); };
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            found[group->title()] << [group](const QString& t) { group->setTitle(t); };
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                found[tabs->tabText(i)] <<
                    [tabs, page = tabs->widget(i)](const QString& t) { tabs->setTabText(tabs->indexOf(page), t); };
    }
    // An element whose caption the window shows more than once takes them in order.
    QHash<QString, int> taken;
    for (int line = 0; line < InvoiceCaptions::elements().size(); ++line) {
        const QString caption = captionHere(line);
        const int nth = taken[caption]++;
        m_captionTargets << found.value(caption).value(nth);
    }
    return m_captionTargets;
}

bool Tfrm_fatura::ingilizcedilyamasi()
{
    const shell::LoginContext& ctx = m_session.ctx;
    const QString folder = shell::CaptionFiles::folderFor(ctx.dil);
    if (folder.isEmpty()) return false;
    const QStringList lines =
        shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, InvoiceCaptions::kFile));
    if (!lines.isEmpty()) {
        const QList<std::function<void(const QString&)>> targets = captionTargets();
        for (qsizetype i = 0; i < lines.size() && i < targets.size(); ++i)
            if (targets[i]) targets[i](lines[i]);
        setWindowTitle(InvoiceCaptions::title(folder, ctx.aktifsirketkodu));
    }
    const QStringList menu = shell::CaptionFiles::read(
        shell::CaptionFiles::path(ctx.programyolu, ctx.dil, InvoiceCaptions::menuFile(folder)));
    // The menu items by the Turkish caption the file's line names.
    QHash<QString, QAction*> items{{QStringLiteral("Kaydet"), Kaydet1},
                                   {QStringLiteral("Yeni"), Yeni1},
                                   {QStringLiteral("Sil "), Sil1},
                                   {QStringLiteral("İptal"), ptal1},
                                   {QStringLiteral("Değiştir"), Degistir1},
                                   {QStringLiteral("Diğer"), Diger1->menuAction()},
                                   {QStringLiteral("    Kapat   "), Kapat1},
                                   {QStringLiteral("Fatura Arama"), Arama1},
                                   {QStringLiteral("Fatura Bas"), action(QStringLiteral("Raporla1"))}};
    for (QAction* a : menuBar->actions()) {
        if (a->text() == QLatin1String("Arama")) items.insert(QStringLiteral("Arama"), a);
        if (a->text() == QStringLiteral("  İşlemler ")) items.insert(QStringLiteral("  İşlemler "), a);
        if (a->text() == QLatin1String("Detaylar")) items.insert(QStringLiteral("Detaylar"), a);
    }
    for (const auto& [line, turkish] : InvoiceCaptions::menuLines())
        if (line < menu.size())
            if (QAction* a = items.value(turkish)) a->setText(menu.at(line));
    return !lines.isEmpty();
}

}  // namespace nor::invoicing
