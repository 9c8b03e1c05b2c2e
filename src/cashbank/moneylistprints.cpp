/*
 * Adds the print commands to the window's menu and carries out each one by running a layout over
 * the list the window shows. The commands end in print(), which reads the window's shown statement
 * at the moment of printing, so whatever changes the list has to run before it. The cash and bank
 * books get different commands. The chosen layout lives in the shared report outputs and is read
 * back from there after the chooser has returned.
 */
#include "moneylistprints.h"

#include "database.h"
#include "displayformat.h"
#include "layoutprint.h"
#include "listmoney.h"
#include "moneylistfilter.h"
#include "moneywindow.h"
#include "reportchooserwindow.h"
#include "reportoutputs.h"
#include "reportselection.h"
#include "rights.h"
#include "windowcommand.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace nor::cashbank {

const QString MoneyListPrints::kCashList = QStringLiteral("kasarapor1.frf");
const QString MoneyListPrints::kDailyCash = QStringLiteral("kasarapor4.frf");
const QString MoneyListPrints::kCashLayout = QStringLiteral("kasa.frf");

// The window is the QObject parent and so deletes this object. The window and the filter are held
// by reference and must stay alive as long as the commands can be used.
MoneyListPrints::MoneyListPrints(MoneyWindow& window, MoneyLists::Book book, MoneyListFilter& filter)
    : QObject(&window),
      m_window(window),
      m_book(book),
      m_filter(filter),
      m_outputs(std::make_unique<shell::ReportOutputs>(window.session(), window.messages(), &window))
{
    QMenu* menu = window.Islemler1;
    // The object name is set on what addWindowCommand returns, so a command can be found by name;
    // an empty key sequence gives it no shortcut.
    const auto add = [&](const QString& caption, const char* name, const QKeySequence& key, auto slot) {
        shell::addWindowCommand(&window, menu, caption, key, slot)->setObjectName(QString::fromLatin1(name));
    };
    if (book == MoneyLists::Book::Cash) {
        add(QStringLiteral("Günlük Kasa Raporu"), "GunlukKasaRaporu1", {}, [this] { GunlukKasaRaporu1Click(); });
        add(QStringLiteral("Kasa Listesi"), "KasaListesi1", {}, [this] { KasaListesi1Click(); });
        add(QStringLiteral("Raporlama"), "Raporlama1", {}, [this] { Raporlama1Click(); });
        // The cash chooser starts at the receipt's layout of the program folder.
        m_outputs->chooseReport = [this] {
            shell::Session& session = m_window.session();
            // The chooser is given the selection of m_outputs, the same one Raporlama1Click reads
            // once raporlama() has returned true.
            Tfrm_freeMainForm chooser(session.ctx.programyolu, m_outputs->selection(), m_window.messages(), &m_window);
            chooser.edt_konum->setText(QDir(session.ctx.programyolu).filePath(kCashLayout));
            chooser.exec();
        };
    } else {
        add(QStringLiteral("Raporlama"), "Raporlama1", {}, [this] { Raporlama1Click(); });
        add(QStringLiteral("Rapor"), "Rapor1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), [this] { Rapor1Click(); });
    }
}

// Defined here because the header only forward-declares ReportOutputs, and the unique_ptr needs
// the complete type to delete it.
MoneyListPrints::~MoneyListPrints() = default;

bool MoneyListPrints::print(const QString& layout, const QList<std::pair<QString, QString>>& texts,
                            const QString& title)
{
    return shell::showPrint<shell::LayoutPrint>(
        m_window.messages(), m_outputs->preview, [&]() -> std::unique_ptr<shell::LayoutPrint> {
            auto print = std::make_unique<shell::LayoutPrint>();
            Database& db = m_window.session().db;
            shell::openLayoutPrint(*print, db, db.defaultTransaction(), m_window.session().ctx.programyolu, layout,
                                   m_window.shownStatement());
            // The window's own list name as well as the free layouts' alias.
            const QString list =
                m_book == MoneyLists::Book::Cash ? QStringLiteral("qry_kasa") : QStringLiteral("qry_banka");
            // Has to follow openLayoutPrint: the rows dereferenced here belong to the print that
            // call has opened.
            print->report.setDataset(list, *print->rows);
            print->report.setMoneyColumns(list, shell::listMoney(m_window.shownStatement().sql));
            if (!title.isEmpty()) print->report.setTitle(title);
            for (const auto& [name, text] : texts) print->report.setObjectText(name, text);
            return print;
        });
}

bool MoneyListPrints::KasaListesi1Click()
{
    // The figures as the filter shows them after its last listing.
    return print(kCashList,
                 {{QStringLiteral("Memo14"), m_filter.lbl_toplamgelir->text()},
                  {QStringLiteral("Memo15"), m_filter.lbl_toplamgider->text()},
                  {QStringLiteral("Memo17"), m_filter.lbl_toplambakiye->text()},
                  {QStringLiteral("Mdevirgelir"), m_filter.lbl_devirgelir->text()},
                  {QStringLiteral("Mdevirgider"), m_filter.lbl_devirgider->text()},
                  {QStringLiteral("Mdevirbakiye"), m_filter.lbl_devirbakiye->text()}},
                 kCashList);
}

bool MoneyListPrints::GunlukKasaRaporu1Click()
{
    // Only the two date boxes are changed, and they keep today's date afterwards. The listing must
    // succeed first, because print() takes the window's statement and not the filter's boxes.
    const QString today = displayformat::formatDate(m_window.context().today);
    m_filter.edt_tarih1->setText(today);
    m_filter.edt_tarih2->setText(today);
    if (!m_filter.listeleClick()) return false;
    return print(kDailyCash, {}, kDailyCash);
}

bool MoneyListPrints::Raporlama1Click()
{
    // The right is asked before the chooser opens. The empty title leaves the report's own title
    // in place.
    if (!m_window.frame().require(shell::Right::RAPOR)) return false;
    if (!m_outputs->raporlama()) return false;
    return print(m_outputs->selection().secilenrapor(), {}, {});
}

bool MoneyListPrints::Rapor1Click()
{
    // Raporlama1Click asks for the right again, opens the chooser and prints once. When it returns
    // true the same layout is printed a second time, now with Memo7 filled and the file name as
    // title.
    if (!m_window.frame().require(shell::Right::RAPOR)) return false;
    if (!Raporlama1Click()) return false;
    const QString chosen = m_outputs->selection().secilenrapor();
    const shell::LoginContext& ctx = m_window.session().ctx;
    return print(chosen,
                 {{QStringLiteral("Memo7"),
                   QStringLiteral("Firma Adı :") + ctx.sirketunvani + QStringLiteral("  Adres :") + ctx.sirketadresi}},
                 chosen);
}

}  // namespace nor::cashbank
