/*
 * Builds a small frame that folds out to show a ranking as a list and as a bar chart. The fold
 * button asks for the rights, flips the state and then either runs the analysis or releases the
 * list; a change in one of the three combo boxes runs it again while the panel is unfolded. A run
 * takes its statement from MenuAnalysis, opens it in the panel's one dataset and hands that to the
 * grid, and the chart is then drawn from the same fetched rows.
 */
#include "menuanalysispanel.h"

#include "barchart.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "menuanalysis.h"
#include "messages.h"
#include "transaction.h"

#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace nor::shell {

namespace {
const QString kHint = QStringLiteral("Analizleri Gör");
}

MenuAnalysisPanel::MenuAnalysisPanel(Session& session, Database& own, Messages& messages, QWidget* parent)
    : QFrame(parent),
      m_session(session),
      m_own(own),
      m_messages(messages),
      m_query(std::make_unique<Dataset>(own, own.defaultTransaction()))
{
    setObjectName(QStringLiteral("AdvSmoothExpanderPanel7"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // The panel takes the sizes it is given, folded or not.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* head = new QHBoxLayout;
    btn_ac = new QToolButton(this);
    btn_ac->setObjectName(QStringLiteral("btn_analiz"));
    btn_ac->setArrowType(Qt::RightArrow);
    // 22 by 24 plus the layout's margin of 4 on each side makes 30 by 32, the size of kFolded.
    btn_ac->setFixedSize(22, 24);  // the frame around it is where the layout designer takes the panel
    connect(btn_ac, &QToolButton::clicked, this, &MenuAnalysisPanel::AdvSmoothExpanderPanel7ExpandPanel);
    head->addWidget(btn_ac);

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    auto* choices = new QHBoxLayout;
    ComboBox2 = new QComboBox(m_body);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(MenuAnalysis::kindItems());
    ComboBox2->setCurrentIndex(0);
    ComboBox3 = new QComboBox(m_body);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems(MenuAnalysis::periodItems());
    ComboBox4 = new QComboBox(m_body);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    ComboBox4->addItems(MenuAnalysis::rankingItems());
    choices->addWidget(ComboBox2, 1);
    choices->addWidget(ComboBox3);
    choices->addWidget(ComboBox4);
    body->addLayout(choices);
    sayfalar = new QTabWidget(m_body);
    DBGrid2 = new DataGrid(sayfalar);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setMessages(&m_messages);
    sayfalar->addTab(DBGrid2, QStringLiteral("Liste"));
    // An empty page holds the chart's place: showChart replaces the widget at index 1 and needs
    // one there from the first run.
    sayfalar->addTab(new QWidget(sayfalar), QStringLiteral("Grafik"));
    body->addWidget(sayfalar, 1);
    head->addWidget(m_body, 1);
    layout->addLayout(head, 1);

    // Connected after the boxes are filled, since filling an empty combo box moves its index from
    // -1 to 0 and would already emit the signal.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &MenuAnalysisPanel::grafiklianaliz);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &MenuAnalysisPanel::grafiklianaliz);
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, &MenuAnalysisPanel::grafiklianaliz);

    m_body->hide();
    btn_ac->setToolTip(kHint);
    resize(kFolded);
}

// Defined here, where Dataset is a complete type: the header only forward-declares it, and the
// unique_ptr cannot delete an incomplete type.
MenuAnalysisPanel::~MenuAnalysisPanel() = default;

void MenuAnalysisPanel::AdvSmoothExpanderPanel7ExpandPanel()
{
    // Asked before folding as well as before unfolding; a refusal leaves state, size and list as
    // they were.
    if (!MenuAnalysis::mayOpen(m_own, m_session.ctx, m_messages)) return;
    // Flipped before the run, because grafiklianaliz returns at once while this is false.
    m_unfolded = !m_unfolded;
    m_body->setVisible(m_unfolded);
    btn_ac->setArrowType(m_unfolded ? Qt::LeftArrow : Qt::RightArrow);
    btn_ac->setToolTip(m_unfolded ? QString() : kHint);
    resize(m_unfolded ? kUnfolded : kFolded);
    raise();
    if (m_unfolded)
        grafiklianaliz();
    else
        closeList();
}

void MenuAnalysisPanel::grafiklianaliz()
{
    if (!m_unfolded) return;
    const std::optional<columns::ListStatement> s =
        MenuAnalysis::statement(ComboBox2->currentText(), ComboBox3->currentText(), ComboBox4->currentText(),
                                m_session.ctx.aktifsirketkodu, QDate::currentDate());
    if (!s) return;
    try {
        // The dataset was created on this same default transaction, so the transaction is made
        // active before the statement opens.
        m_own.defaultTransaction().ensureActive();
        // The grid lets go of the dataset while it is reopened and gets it back once rows and
        // formats are ready.
        DBGrid2->setDataset(nullptr);
        s->openIn(*m_query);
        m_query->fetchAll();
        m_query->setDisplayFormat(QStringLiteral("TTOPLAM"), QStringLiteral("#,##0.00"));
        m_query->setDisplayFormat(QStringLiteral("ADET"), QStringLiteral("#,##0.##"));
        DBGrid2->setDataset(m_query.get());
        DBGrid2->setVisibleColumns({QStringLiteral("ACIKLAMA"), QStringLiteral("TTOPLAM"), QStringLiteral("ADET")});
        DBGrid2->setCaption(QStringLiteral("TTOPLAM"), QStringLiteral("TUTAR"));
        DBGrid2->setColumnWidth(QStringLiteral("ACIKLAMA"), 220);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return;
    }
    // Needs the rows just fetched, so a DbError returns before this point and the chart tab keeps
    // its content.
    showChart();
}

void MenuAnalysisPanel::showChart()
{
    const bool byCount = ComboBox4->currentText() == QLatin1String("ADET");
    auto* set = new QBarSet(ComboBox4->currentText());
    QStringList names;
    for (int r = 0; r < m_query->rowCount(); ++r) {
        const QString name = m_query->value(r, m_query->fieldIndex(QStringLiteral("ACIKLAMA"))).toString();
        // Keeps a label to 12 characters: a name of 12 stays whole, one of 13 becomes its first 11
        // and an ellipsis.
        names << (name.size() > 12 ? name.left(11) + QChar(0x2026) : name);
        set->append(m_query->value(r, m_query->fieldIndex(byCount ? QStringLiteral("ADET") : QStringLiteral("TTOPLAM")))
                        .toDouble());
    }
    QChartView* view = barChart(ComboBox2->currentText(), set, names, sayfalar);
    view->setObjectName(QStringLiteral("grafik"));
    // Removing the open tab moves the selection, so the index is remembered and set again after
    // the insert; a user looking at the chart (index 1) stays on it.
    const int index = sayfalar->currentIndex();
    QWidget* old = sayfalar->widget(1);
    sayfalar->removeTab(1);
    // removeTab takes the page out without deleting it, so the old one is released here.
    old->deleteLater();
    sayfalar->insertTab(1, view, QStringLiteral("Grafik"));
    sayfalar->setCurrentIndex(index);
    m_chart = view;
}

void MenuAnalysisPanel::closeList()
{
    // The grid is detached first, so it never shows a dataset that is being closed.
    DBGrid2->setDataset(nullptr);
    m_query->close();
}

}  // namespace nor::shell
