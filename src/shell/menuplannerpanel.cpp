/*
 * Builds the folding planner panel and reacts to its controls. Folded, it shows just the arrow
 * button; unfolding passes a rights check, then shows the body and enlarges the panel. Choosing a
 * source loads its items through the panel's own connection, adapts the shared display settings
 * and hands both to the week model behind the table. The week buttons talk to that model directly.
 */
#include "menuplannerpanel.h"

#include "database.h"
#include "dberror.h"
#include "menuanalysis.h"
#include "messages.h"
#include "plannerweekmodel.h"
#include "transaction.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace nor::shell {

namespace {
const QString kHint = QStringLiteral("Ajanda");
}

// The controls are children of the panel or its body, so Qt deletes them along with it. The
// session, database and messages are held by reference and must outlive the panel.
MenuPlannerPanel::MenuPlannerPanel(Session& session, Database& own, Messages& messages, QWidget* parent)
    : QFrame(parent), m_session(session), m_own(own), m_messages(messages), m_model(new PlannerWeekModel(this))
{
    setObjectName(QStringLiteral("AdvSmoothExpanderPanel1"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // The panel takes the sizes it is given, folded or not.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    btn_ac = new QToolButton(this);
    btn_ac->setObjectName(QStringLiteral("btn_planlayici"));
    btn_ac->setArrowType(Qt::DownArrow);
    btn_ac->setFixedSize(22, 24);  // the frame around it is where the layout designer takes the panel
    btn_ac->setToolTip(kHint);
    connect(btn_ac, &QToolButton::clicked, this, &MenuPlannerPanel::AdvSmoothExpanderPanel1ExpandPanel);
    layout->addWidget(btn_ac, 0, Qt::AlignTop);

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    ComboBox6 = new QComboBox(m_body);
    ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
    ComboBox6->addItems(MenuPlanner::sourceItems());
    // Filling the box selects its first entry. Clearing that here, before the change signal is
    // connected below, means that building the panel runs no query.
    ComboBox6->setCurrentIndex(-1);
    btn_geri = new QPushButton(QStringLiteral("<"), m_body);
    btn_geri->setToolTip(QStringLiteral("Gerş"));
    btn_ileri = new QPushButton(QStringLiteral(">"), m_body);
    btn_ileri->setToolTip(QStringLiteral("İleri"));
    lbl_baslik = new QLabel(m_body);
    lbl_baslik->setObjectName(QStringLiteral("lbl_baslik"));
    lbl_baslik->setStyleSheet(QStringLiteral("font-weight:bold; color:#16365c;"));
    head->addWidget(ComboBox6);
    head->addWidget(btn_geri);
    head->addWidget(btn_ileri);
    head->addWidget(lbl_baslik, 1);
    body->addLayout(head);
    DBPlanner1 = new QTableView(m_body);
    DBPlanner1->setObjectName(QStringLiteral("DBPlanner1"));
    DBPlanner1->setModel(m_model);
    DBPlanner1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBPlanner1->setWordWrap(true);
    DBPlanner1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A slot is the display's scale high, or more where its items need it.
    DBPlanner1->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBPlanner1->verticalHeader()->setMinimumSectionSize(m_display.scale);
    body->addWidget(DBPlanner1, 1);
    layout->addWidget(m_body, 1);
    m_body->hide();

    connect(ComboBox6, &QComboBox::currentIndexChanged, this, &MenuPlannerPanel::ComboBox6Change);
    connect(DBPlanner1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &MenuPlannerPanel::DBPlanner1HeaderDblClick);
    // Changing the week loads nothing here; the model moves over the items it was last given.
    connect(btn_geri, &QPushButton::clicked, this, [this] { m_model->moveWeeks(-1); });
    connect(btn_ileri, &QPushButton::clicked, this, [this] { m_model->moveWeeks(1); });
    resize(kFolded);
}

// A refused check returns before anything changes, so the panel stays as it was.
void MenuPlannerPanel::AdvSmoothExpanderPanel1ExpandPanel()
{
    if (!MenuAnalysis::mayOpen(m_own, m_session.ctx, m_messages)) return;
    m_unfolded = true;
    m_body->show();
    btn_ac->setToolTip(QString());
    // A 1280 x 800 parent gives 1080 x 770. A very small parent cannot push the panel below its
    // folded size, and without a parent 800 x 600 is assumed.
    const QSize desk = parentWidget() ? parentWidget()->size() : QSize(800, 600);
    resize(std::max(desk.width() - 200, kFolded.width()), std::max(desk.height() - 30, kFolded.height()));
    raise();
    ComboBox6->setFocus();
}

void MenuPlannerPanel::DBPlanner1HeaderDblClick()
{
    m_unfolded = false;
    m_body->hide();
    btn_ac->setToolTip(kHint);
    resize(kFolded);
}

// On a database error the old items, display, title and table remain, although the box already
// names the new source. An empty or unknown source lists nothing and clears the title.
void MenuPlannerPanel::ComboBox6Change()
{
    const QString source = ComboBox6->currentText();
    // Taken once, so that the cut-off in the statement and the first day of the model agree even
    // if midnight passes during the query.
    const QDate today = QDate::currentDate();
    try {
        Transaction& tr = m_own.defaultTransaction();
        tr.ensureActive();
        m_items =
            MenuPlanner::items(m_own, tr, source, m_session.ctx.aktifsirketkodu, today).value_or(QList<PlannerItem>{});
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return;
    }
    // The display must be adapted before the next two calls, which pass its scale to the row
    // header and its slots to the model.
    MenuPlanner::applyDisplay(source, m_display);
    DBPlanner1->verticalHeader()->setMinimumSectionSize(m_display.scale);
    m_model->setItems(m_items, today, MenuPlanner::showsTimes(source), m_display);
    lbl_baslik->setText(MenuPlanner::title(source));
}

}  // namespace nor::shell
