/*
 * Fills a tabbed window with figures of the active company: ledger sums by kind, and sums and
 * grouped lists for cheques and notes. The constructor builds the boxes and lists once and files
 * them in m_amounts under a text key and in m_groups under the tab number. After that analyse is
 * the way in: a tab change calls it, it picks showLedger or showPapers, and these query through
 * Analyses and write into the filed widgets. The keys are put together anew at each use, so the
 * constructor and the two fill methods have to form them alike.
 */
#include "tfrm_analizler.h"
#include "figurecell.h"

#include "amountformat.h"
#include "database.h"
#include "dberror.h"
#include "logincontext.h"
#include "messages.h"
#include "windowcommand.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::admin {

namespace {

// The ledger rows of the KASA tab and their kinds; the transfer row is the BANKA tab's.
const std::pair<const char*, const char*> kLedgerRows[] = {
    {"Nakıt Tahsıl Tutarı :", "Nakit"}, {"Havale Tutarı :", "Havale"}, {"Dekont Tutarı :", "C.Hareket"},
    {"Fatura Tutarı :", "Fatura"},      {"Virman Tutarı :", "VİRMAN"}, {"Devir Tutarı :", "DEVİR"}};

// The boxes show results only; read-only keeps the user from typing over a figure that the next
// analysis would replace.
QLineEdit* amountBox(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Any tab other than Cek counts as notes, so callers have to keep Kasa and Banka away; analyse
// does so by handling those two first.
Analyses::Paper paperOf(int tab)
{
    return tab == Tfrm_analizler::Cek ? Analyses::Paper::Cheque : Analyses::Paper::Note;
}

// The prefix goes into the object names and into the m_amounts keys: row 2 of the cheque tab has
// the key "cek/2/own" for its first column.
QString tabKey(int tab)
{
    return tab == Tfrm_analizler::Cek ? QStringLiteral("cek") : QStringLiteral("senet");
}

}  // namespace

Tfrm_analizler::Tfrm_analizler(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("frm_analizler"));
    setWindowTitle(QStringLiteral("ANALIZLER"));
    resize(900, 600);
    auto* menuBar = new QMenuBar(this);
    Kapat1 = shell::addWindowCommand(this, menuBar, QStringLiteral("Kapat"), QKeySequence(), [this] { close(); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // KASA: the ledger rows, debit and credit.
    auto* kasa = new QWidget(PageControl1);
    auto* ledgerBox = new QGroupBox(QStringLiteral("Cari İşlem Bilgileri"), kasa);
    auto* ledgerGrid = new QGridLayout(ledgerBox);
    ledgerGrid->addWidget(new QLabel(QStringLiteral("BORC"), ledgerBox), 0, 1, Qt::AlignCenter);
    ledgerGrid->addWidget(new QLabel(QStringLiteral("ALACAK"), ledgerBox), 0, 2, Qt::AlignCenter);
    int row = 0;
    // The position in kLedgerRows is the row number in the keys, and showLedger counts the same
    // way. "Havale" stands second, so its boxes are "kasa/1/borc" and "kasa/1/alacak". Reordering
    // the table changes the keys that callers of amountText have to pass.
    for (const auto& [caption, kind] : kLedgerRows) {
        ledgerGrid->addWidget(new QLabel(QString::fromUtf8(caption), ledgerBox), row + 1, 0);
        for (const char* side : {"borc", "alacak"}) {
            QLineEdit* e = amountBox(ledgerBox);
            e->setObjectName(QStringLiteral("kasa_%1_%2").arg(row).arg(QLatin1String(side)));
            // The first letter picks the column: "borc" goes to column 1 and "alacak" to column 2.
            // Grid row 0 holds the headings, hence row + 1.
            ledgerGrid->addWidget(e, row + 1, side[0] == 'b' ? 1 : 2);
            m_amounts.insert(QStringLiteral("kasa/%1/%2").arg(row).arg(QLatin1String(side)), e);
        }
        ++row;
    }
    auto* kasaLayout = new QVBoxLayout(kasa);
    kasaLayout->addWidget(ledgerBox);
    kasaLayout->addStretch(1);
    PageControl1->addTab(kasa, QStringLiteral("KASA"));
    // The four tabs must be added in the order of the enum Tab, since analyse takes the index from
    // currentChanged as a Tab value. A page put in between would shift Cek and Senet.
    PageControl1->addTab(new QWidget(PageControl1), QStringLiteral("BANKA"));

    // ÇEK and SENET: nine rows of two columns and three grouped lists.
    for (const int tab : {Cek, Senet}) {
        const Analyses::Paper paper = paperOf(tab);
        auto* page = new QWidget(PageControl1);
        auto* box =
            new QGroupBox(tab == Cek ? QStringLiteral("Çek Bilgileri") : QStringLiteral("Senet Bilgiler"), page);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("FİRMA"), box), 0, 1, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("MÜŞTERİ"), box), 0, 2, Qt::AlignCenter);
        const QStringList captions = Analyses::captions(paper);
        // The captions decide how many boxes exist. showPapers finds a box by row number alone, so
        // papers() may not return more rows than there are captions, and has to return them in the
        // same order.
        for (int r = 0; r < captions.size(); ++r) {
            grid->addWidget(new QLabel(captions[r], box), r + 1, 0);
            for (const char* side : {"own", "customer"}) {
                QLineEdit* e = amountBox(box);
                e->setObjectName(QStringLiteral("%1_%2_%3").arg(tabKey(tab)).arg(r).arg(QLatin1String(side)));
                grid->addWidget(e, r + 1, side[0] == 'o' ? 1 : 2);
                m_amounts.insert(QStringLiteral("%1/%2/%3").arg(tabKey(tab)).arg(r).arg(QLatin1String(side)), e);
            }
        }
        auto* lists = new QHBoxLayout;
        const QString noun = tab == Cek ? QStringLiteral("Çek") : QStringLiteral("Senet");
        const QStringList titles{noun + QStringLiteral(" Giriş Türüne Göre"),
                                 noun + QStringLiteral(" Çıkış Türüne Göre"), noun + QStringLiteral(" Durumuna Göre")};
        // The loop number is both the Grouping value and the position in m_groups[tab], so
        // groupList(Cek, 1) returns the list that was filled for Grouping 1.
        for (int g = 0; g < 3; ++g) {
            auto* groupBox = new QGroupBox(titles[g], page);
            auto* list = new QTableWidget(0, 3, groupBox);
            list->setObjectName(QStringLiteral("%1_grup_%2").arg(tabKey(tab)).arg(g));
            list->setEditTriggers(QAbstractItemView::NoEditTriggers);
            list->setHorizontalHeaderLabels({Analyses::groupHeading(paper, static_cast<Analyses::Grouping>(g)),
                                             QStringLiteral("ADET"), QStringLiteral("TOPLAM TUTAR")});
            list->verticalHeader()->hide();
            (new QVBoxLayout(groupBox))->addWidget(list);
            lists->addWidget(groupBox);
            m_groups[tab] << list;
        }
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(box);
        pageLayout->addLayout(lists, 1);
        PageControl1->addTab(page, tab == Cek ? QStringLiteral("ÇEK") : QStringLiteral("SENET"));
    }

    auto* main = new QVBoxLayout(this);
    main->setMenuBar(menuBar);
    main->addWidget(PageControl1);
    // Connected only after the tabs are in: adding the first tab makes it current, and the signal
    // would start an analysis while the page is still being put together. The first tab therefore
    // needs the direct call that follows.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) { analyse(tab); });
    analyse(Kasa);
}

Tfrm_analizler::~Tfrm_analizler() = default;

QString Tfrm_analizler::amountText(const QString& key) const
{
    // An unknown key gives a null pointer here and so an empty text, not a failure.
    const QLineEdit* e = m_amounts.value(key);
    return e ? e->text() : QString();
}

QTableWidget* Tfrm_analizler::groupList(Tab tab, int grouping) const
{
    // Kasa and Banka have no entry, so the first value() gives an empty list and the second one
    // null. A grouping outside 0 to 2 ends in null as well, which the caller has to check.
    return m_groups.value(tab).value(grouping);
}

bool Tfrm_analizler::analyse(int tab)
{
    // A database error from the queries ends here as a message, so neither the tab signal nor the
    // constructor has to deal with it.
    try {
        if (tab == Kasa)
            showLedger({QStringLiteral("Nakit"), QStringLiteral("C.Hareket"), QStringLiteral("Fatura"),
                        QStringLiteral("VİRMAN"), QStringLiteral("DEVİR")});
        else if (tab == Banka)
            showLedger({QStringLiteral("Havale")});
        else
            showPapers(static_cast<Tab>(tab));
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

void Tfrm_analizler::showLedger(const QStringList& kinds)
{
    // The sums are fetched before a box is touched, so a failed query leaves the earlier figures
    // standing.
    const QHash<QString, PositionFigures::Side> sums =
        Analyses(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu).ledger();
    int row = 0;
    for (const auto& [caption, kind] : kLedgerRows) {
        const QString k = QString::fromUtf8(kind);
        if (kinds.contains(k)) {
            // A kind that is missing from the hash yields a default Side, so its boxes are still
            // written and do not keep an old figure.
            const PositionFigures::Side s = sums.value(k);
            m_amounts.value(QStringLiteral("kasa/%1/borc").arg(row))->setText(displayformat::formatAmount(s.debit));
            m_amounts.value(QStringLiteral("kasa/%1/alacak").arg(row))->setText(displayformat::formatAmount(s.credit));
        }
        // Counted for the skipped kinds too, because the number has to stay the position in
        // kLedgerRows. For "Havale" alone, row 1 is written and the other five are passed over.
        ++row;
    }
}

void Tfrm_analizler::showPapers(Tab tab)
{
    const Analyses rules(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    const Analyses::Paper paper = paperOf(tab);
    const QList<Analyses::PaperRow> rows = rules.papers(paper);
    for (int r = 0; r < rows.size(); ++r) {
        m_amounts.value(QStringLiteral("%1/%2/own").arg(tabKey(tab)).arg(r))
            ->setText(displayformat::formatAmount(rows[r].own));
        m_amounts.value(QStringLiteral("%1/%2/customer").arg(tabKey(tab)).arg(r))
            ->setText(displayformat::formatAmount(rows[r].customer));
    }
    for (int g = 0; g < 3; ++g) {
        const QList<Analyses::Group> groups = rules.groups(paper, static_cast<Analyses::Grouping>(g));
        QTableWidget* list = m_groups.value(tab).value(g);
        // Setting the row count drops surplus rows of the previous analysis, and setItem deletes
        // the cell it replaces, so a tab can be analysed again and again.
        list->setRowCount(static_cast<int>(groups.size()));
        for (int r = 0; r < groups.size(); ++r) {
            list->setItem(r, 0, new QTableWidgetItem(groups[r].key));
            list->setItem(r, 1, figureCell(QString::number(groups[r].count)));
            list->setItem(r, 2, figureCell(displayformat::formatAmount(groups[r].total)));
        }
    }
}

}  // namespace nor::admin
