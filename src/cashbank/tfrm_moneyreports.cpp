/*
 * Builds the cash and bank report windows and carries each listing on to totals, a balance form
 * and printed layouts. The shared constructor adds total boxes, pickers and menu commands to the
 * base report window, and the two concrete windows add their own print commands. After a listing,
 * afterListing() takes the figures from the rules object and showFigures() writes them into the
 * boxes; that step is virtual so that the cash window can add its brought-forward figures.
 * Printing mostly passes through printWithTexts(), which fills named objects of a layout. The cash
 * reports read those texts back from the boxes, so the figures have to be shown before a layout is
 * filled.
 */
#include "tfrm_moneyreports.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "layoutprint.h"
#include "messages.h"
#include "reportpreviewwindow.h"
#include "rights.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace nor::cashbank {
namespace {

// The parent owns the box. The name is read as Latin-1, so it has to stay plain ASCII to match the
// name other code looks it up by.
QLineEdit* figureBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

const QString kNothingSelectedReports = QStringLiteral("Listeden Kayıt Seciniz.");

}  // namespace

// Runs while the base class is still being constructed, so it works from its arguments alone. When
// the rights query throws a DbError, ownRowsOnly keeps the value a new ReportReader starts with,
// while the module name is already set. Other exceptions pass through to the constructor.
ReportReader reportReader(shell::Session& session, const QString& module)
{
    ReportReader reader;
    reader.module = module;
    try {
        reader.ownRowsOnly = shell::RightsService(session.db, session.db.defaultTransaction())
                                 .load(session.ctx, module)
                                 .has(shell::Right::KENDIKAYDINIGOR);
    } catch (const DbError&) {
        // No rights table to read: the opener's gate has already decided.
    }
    return reader;
}

// The base class takes ownership of the MoneyReports object made here. rules() casts query() back
// to that type without a check, so a different query type must not be passed in.
MoneyReportWindow::MoneyReportWindow(shell::Session& session, Messages& messages, MoneyLists::Book book,
                                     const QString& module, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<MoneyReports>(session.db, session.db.defaultTransaction(), session.ctx, book,
                                                         reportReader(session, module)),
                          parent)
{
    const bool cash = book == MoneyLists::Book::Cash;
    // A second name for the base window's count label, not a new widget.
    lbl_kayit_sayisi = lbl_kayit;
    auto* line = new QHBoxLayout;
    edt_toplamgelir = figureBox(this, "edt_toplamgelir");
    edt_toplamgider = figureBox(this, "edt_toplamgider");
    edt_bakiye = figureBox(this, "edt_bakiye");
    line->addStretch(1);
    // Cash and bank share the same boxes and differ in the captions: Gelir and Gider for cash,
    // Giriş and Çıkış for bank.
    line->addWidget(new QLabel(cash ? QStringLiteral("Toplam Gelir") : QStringLiteral("Toplam Giriş"), this));
    line->addWidget(edt_toplamgelir);
    line->addWidget(new QLabel(cash ? QStringLiteral("Toplam Gider") : QStringLiteral("Toplam Çıkış"), this));
    line->addWidget(edt_toplamgider);
    line->addWidget(new QLabel(QStringLiteral("Bakiye"), this));
    line->addWidget(edt_bakiye);
    body()->addLayout(line);
    addTotalsNote(body());

    addPanelButton(QStringLiteral("btn_sirketkoduara"), QStringLiteral("Şirket Kodu ..."),
                   [this] { SirketKoduAraClick(); });
    addPanelButton(QStringLiteral("btn_carikodara"), QStringLiteral("Carı Kod ..."), [this] { CariKodAraClick(); });
    addPanelButton(QStringLiteral("btn_cariunvanara"), QStringLiteral("Carı Ünvan ..."),
                   [this] { CariUnvanAraClick(); });

    addCommand(mnu_rapor, cash ? QStringLiteral("Kasa Bakiyeli Raporu") : QStringLiteral("Banka Bakiyeli Raporu"),
               [this] { BakiyeliRapor1Click(); });
    QMenu* diger = menuBar->addMenu(QStringLiteral("Diğer"));
    addCommand(diger, QStringLiteral("Secilenleri Getir"), [this] { SecilenleriGetir1Click(); });
    addCommand(diger, QStringLiteral("Bakiye Güncelle"), [this] { BakiyeGuncelle1Click(); });

    // The preview holds a pointer to the report inside print, so print must outlive it. exec()
    // guarantees this by not returning until the window is closed.
    outputs().preview = [this](shell::LayoutPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, this->messages(), this);
        window.exec();
    };
    resize(1100, 700);
}

MoneyReportWindow::~MoneyReportWindow() = default;

// An empty list gets default figures without asking the rules object for totals.
void MoneyReportWindow::afterListing()
{
    m_figures = listDataset().isEmpty() ? MoneyFigures{} : rules().figures();
    showFigures();
}

void MoneyReportWindow::showFigures()
{
    // An empty list shows no totals at all.
    const bool any = !listDataset().isEmpty();
    const auto show = [any](QLineEdit* box, const TlFigure& value) {
        box->setText(any ? MoneyFigures::text(value) : QString());
        // The tooltip repeats the figure for the case where it is wider than the box, and the
        // cursor at position 0 keeps its leading digits in view.
        box->setToolTip(box->text());
        box->setCursorPosition(0);
    };
    show(edt_toplamgelir, m_figures.gelirFigure());
    show(edt_toplamgider, m_figures.giderFigure());
    show(edt_bakiye, m_figures.bakiyeFigure());
}

QString MoneyReportWindow::formLayout() const
{
    // rules() is not const, hence the cast; the book is merely compared here. Cash gives
    // rp_kasaraporu.frf, bank gives rp_bankaextresi.frf.
    return const_cast<MoneyReportWindow*>(this)->rules().book() == MoneyLists::Book::Cash
               ? QStringLiteral("rp_kasaraporu.frf")
               : QStringLiteral("rp_bankaextresi.frf");
}

QString MoneyReportWindow::formHeading() const
{
    return const_cast<MoneyReportWindow*>(this)->rules().book() == MoneyLists::Book::Cash
               ? QStringLiteral("KASA HAREKET RAPORU")
               : QStringLiteral("BANKA HAREKET RAPORU");
}

// The builder passed to showPrint() captures by reference, texts and fileName included, so it has
// to run before this call returns. It hands back an owned print with the layout opened over the
// statement of the list now shown.
bool MoneyReportWindow::printWithTexts(const QString& fileName, const QList<std::pair<QString, QString>>& texts)
{
    return shell::showPrint<shell::LayoutPrint>(
        messages(), outputs().preview, [&]() -> std::unique_ptr<shell::LayoutPrint> {
            auto print = std::make_unique<shell::LayoutPrint>();
            Database& db = session().db;
            shell::openLayoutPrint(*print, db, db.defaultTransaction(), session().ctx.programyolu, fileName,
                                   shownList());
            // Follows openLayoutPrint(), because the texts go to objects that the opened layout
            // defines.
            for (const auto& [name, text] : texts) print->report.setObjectText(name, text);
            return print;
        });
}

bool MoneyReportWindow::BakiyeliRapor1Click()
{
    // Lists again first, so the form follows the criteria as they stand now; a listing that does
    // not succeed prints nothing.
    if (!listele()) return false;
    QList<std::pair<QString, QString>> texts{{QStringLiteral("QRLabel_baslik"), formHeading()}};
    // The bank statement names the bank account of its first row.
    Dataset& rows = listDataset();
    // The row check guards the reads from row 0. An empty bank list still prints, with the heading
    // as its one text.
    if (rules().book() == MoneyLists::Book::Bank && !rows.isEmpty()) {
        texts.append(
            {QStringLiteral("Mm_bankakodu"), rows.value(0, rows.fieldIndex(QStringLiteral("BANKAKODU"))).toString()});
        texts.append(
            {QStringLiteral("Mm_bankaadi"), rows.value(0, rows.fieldIndex(QStringLiteral("BANKAADI"))).toString()});
    }
    return printWithTexts(formLayout(), texts);
}

void MoneyReportWindow::SecilenleriGetir1Click()
{
    if (grid().selectedKeys(definition().keyField).isEmpty()) {
        messages().warning(kNothingSelectedReports);
        return;
    }
    // The totals are worked out again after the list is narrowed, so the boxes agree with the
    // selected rows.
    reselect(QStringLiteral("KAYITNO"));
    afterListing();
}

bool MoneyReportWindow::BakiyeGuncelle1Click()
{
    if (!listDataset().isOpen() || listDataset().isEmpty()) return false;
    // The statement is taken once and used for both the update and the reopening, so the rows
    // shown afterwards come from the same selection that was updated. If the update fails, the
    // list is left as it is.
    const columns::ListStatement rows = shownList();
    if (!guarded([&] { rules().updateRunningBalance(rows); })) return false;
    return guarded([&] {
        const int current = listDataset().currentRow();
        rows.openIn(listDataset());
        listDataset().fetchAll();
        // The position is restored by index, not by key. With index 7 remembered and 5 rows after
        // the reload, the bounds check skips the move.
        if (current >= 0 && current < listDataset().rowCount()) listDataset().setCurrentRow(current);
    });
}

void MoneyReportWindow::CariKodAraClick()
{
    if (!pickAccount) return;
    const auto picked = pickAccount();
    if (!picked) return;
    // The same code goes into both boxes, so the criteria name a single account. The window's
    // definition must supply both boxes, as the looked-up pointers are used directly. A cancelled
    // pick returns earlier and changes neither.
    edits.value(QStringLiteral("edt_carikod1"))->setText(picked->first);
    edits.value(QStringLiteral("edt_carikod2"))->setText(picked->first);
}

void MoneyReportWindow::CariUnvanAraClick()
{
    if (!pickAccount) return;
    const auto picked = pickAccount();
    // Uses the second half of the pick, the title, where CariKodAraClick() uses the code.
    if (picked) edits.value(QStringLiteral("edt_cariunvan"))->setText(picked->second);
}

void MoneyReportWindow::SirketKoduAraClick()
{
    if (!pickCompanyCode) return;
    const std::optional<QString> code = pickCompanyCode();
    if (!code) return;
    edits.value(QStringLiteral("edt_sirketkodu1"))->setText(*code);
    edits.value(QStringLiteral("edt_sirketkodu2"))->setText(*code);
}

Tfrm_kasarapor::Tfrm_kasarapor(shell::Session& session, Messages& messages, QWidget* parent)
    : MoneyReportWindow(session, messages, MoneyLists::Book::Cash, QStringLiteral("kasa raporu"), parent)
{
    setObjectName(QStringLiteral("Tfrm_kasarapor"));
    auto* line = new QHBoxLayout;
    lbl_devirgelir = new QLabel(this);
    lbl_devirgelir->setObjectName(QStringLiteral("lbl_devirgelir"));
    lbl_devirgider = new QLabel(this);
    lbl_devirgider->setObjectName(QStringLiteral("lbl_devirgider"));
    lbl_devirbakiye = new QLabel(this);
    lbl_devirbakiye->setObjectName(QStringLiteral("lbl_devirbakiye"));
    edt_genelbakiye = figureBox(this, "edt_genelbakiye");
    line->addStretch(1);
    line->addWidget(new QLabel(QStringLiteral("Devir Gelir :"), this));
    line->addWidget(lbl_devirgelir);
    line->addWidget(new QLabel(QStringLiteral("Devir Gider :"), this));
    line->addWidget(lbl_devirgider);
    line->addWidget(new QLabel(QStringLiteral("Devir Bakiye :"), this));
    line->addWidget(lbl_devirbakiye);
    line->addWidget(new QLabel(QStringLiteral("Genel Bakiye"), this));
    line->addWidget(edt_genelbakiye);
    body()->addLayout(line);

    // The plain list goes to its own layout, kasarapor4.frf, with no texts to fill.
    addCommand(mnu_yazdir, QStringLiteral("Kasa Listesi"), [this] {
        if (listOnly()) printWithTexts(QStringLiteral("kasarapor4.frf"), {});
    });
    const QStringList reports{QStringLiteral("Kasa Raporu 1"), QStringLiteral("Kasa Raporu 2"),
                              QStringLiteral("Kasa Raporu 3")};
    // The number is captured by value, so each command keeps its own: n = 2 takes the caption at
    // index 1 and later opens kasarapor2.frf.
    for (int n = 1; n <= reports.size(); ++n)
        addCommand(mnu_yazdir, reports.at(n - 1), [this, n] { KasaRaporu1Click(n); });
}

// Lets the base fill its three boxes, then asks the rules object for the brought-forward and
// overall figures if the list has rows. With no rows both are reset and the texts are blanked.
void Tfrm_kasarapor::showFigures()
{
    MoneyReportWindow::showFigures();
    const bool any = !listDataset().isEmpty();
    if (any) {
        guarded([this] {
            m_devir = rules().broughtForward();
            m_genel = rules().overall();
        });
    } else {
        m_devir = m_genel = MoneyFigures{};
    }
    const auto text = [any](const TlFigure& v) { return any ? MoneyFigures::text(v) : QString(); };
    lbl_devirgelir->setText(text(m_devir.gelirFigure()));
    lbl_devirgider->setText(text(m_devir.giderFigure()));
    lbl_devirbakiye->setText(text(m_devir.bakiyeFigure()));
    edt_genelbakiye->setText(text(m_genel.bakiyeFigure()));
}

bool Tfrm_kasarapor::KasaRaporu1Click(int number)
{
    // Lists only when no statement exists yet. Otherwise the list already on screen is printed, so
    // its rows and the totals read from the boxes belong together even if the criteria were edited
    // since.
    if (shownList().sql.isEmpty() && !listOnly()) return false;
    // The layouts print the totals as the window shows them after the last listing.
    QList<std::pair<QString, QString>> texts = {{QStringLiteral("Memo14"), edt_toplamgelir->text()},
                                                {QStringLiteral("Memo15"), edt_toplamgider->text()},
                                                {QStringLiteral("Memo17"), edt_bakiye->text()},
                                                {QStringLiteral("Mdevirgelir"), lbl_devirgelir->text()},
                                                {QStringLiteral("Mdevirgider"), lbl_devirgider->text()},
                                                {QStringLiteral("Mdevirbakiye"), lbl_devirbakiye->text()}};
    // Only report 3 is given the overall balance.
    if (number == 3) texts.append({QStringLiteral("Mgenelbakiye"), edt_genelbakiye->text()});
    return printWithTexts(QStringLiteral("kasarapor%1.frf").arg(number), texts);
}

Tfrm_bankarapor::Tfrm_bankarapor(shell::Session& session, Messages& messages, QWidget* parent)
    : MoneyReportWindow(session, messages, MoneyLists::Book::Bank, QStringLiteral("banka raporu"), parent)
{
    setObjectName(QStringLiteral("Tfrm_bankarapor"));
    addPanelButton(QStringLiteral("btn_bankakoduara"), QStringLiteral("Banka Kodu ..."),
                   [this] { BankaKoduAraClick(); });
    const QStringList reports{QStringLiteral("Banka Raporu 1"), QStringLiteral("Banka Raporu 2")};
    for (int n = 1; n <= reports.size(); ++n)
        addCommand(mnu_yazdir, reports.at(n - 1), [this, n] { yazdir(QStringLiteral("bankarapor%1.frf").arg(n)); });
    // This layout is an .fr3 file and goes through outputs().printLayout() with the alias from the
    // definition, not through yazdir() like the two above.
    addCommand(mnu_yazdir, QStringLiteral("Banka Raporu (Fr3)"), [this] {
        if (listOnly())
            outputs().printLayout(QStringLiteral("bankaraporu1.fr3"), shownList(), definition().fastReportAlias);
    });
}

void Tfrm_bankarapor::BankaKoduAraClick()
{
    if (!pickBank) return;
    const auto picked = pickBank();
    if (!picked) return;
    // One code in both boxes limits the criteria to the picked bank account.
    edits.value(QStringLiteral("edt_bkodu1"))->setText(picked->first);
    edits.value(QStringLiteral("edt_bkodu2"))->setText(picked->first);
    // The account's currency narrows the list to its own movements.
    combos.value(QStringLiteral("cmb_parabirimi"))->setCurrentText(picked->second);
}

}  // namespace nor::cashbank
