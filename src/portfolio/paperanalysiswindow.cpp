/*
 * Shows the paper summaries as grids laid out two by two, each reading a dataset that the window
 * owns. The constructor builds the grids without rows; `refresh` then builds the statements for
 * the session's company and the chosen currency and opens them on the datasets by the same index.
 * Both take their list from `PaperAnalyses::of` with the same type, which keeps the indexes in
 * step.
 */
#include "paperanalysiswindow.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "logincontext.h"
#include "messages.h"
#include "paperanalyses.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::portfolio {

PaperAnalysisWindow::PaperAnalysisWindow(shell::Session& session, Messages& messages, PaperType type, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages), m_type(type)
{
    setObjectName(QStringLiteral("frm_analiz"));
    setWindowTitle(type == PaperType::Cheque ? QStringLiteral("Çek Analiz") : QStringLiteral("Senet Analiz"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Para Birimi"), this));
    cmb_parabirimi = new QComboBox(this);
    cmb_parabirimi->setObjectName(QStringLiteral("cmb_parabirimi"));
    cmb_parabirimi->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    top->addWidget(cmb_parabirimi);
    auto* yenile = new QPushButton(QStringLiteral("Yenile"), this);
    yenile->setObjectName(QStringLiteral("btn_yenile"));
    top->addWidget(yenile);
    top->addStretch();
    outer->addLayout(top);
    connect(yenile, &QPushButton::clicked, this, [this] { refresh(); });
    // Connected after the currencies are added: the first item added changes the current text, and
    // a refresh at that point would index `m_rows` while it is still empty.
    connect(cmb_parabirimi, &QComboBox::currentTextChanged, this, [this] { refresh(); });

    auto* grids = new QGridLayout;
    // Just the captions and headers are used here, so company and currency can stay empty; these
    // statements are not opened.
    const QList<PaperAnalysis> analyses = PaperAnalyses::of(type, {}, {});
    for (int i = 0; i < analyses.size(); ++i) {
        auto* box = new QGroupBox(analyses[i].caption, this);
        auto* inner = new QVBoxLayout(box);
        m_rows.push_back(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()));
        auto* grid = new DataGrid(box);
        grid->setMessages(&messages);
        grid->setDataset(m_rows.back().get());
        for (const auto& [column, caption] : analyses[i].headers) grid->setCaption(column, caption);
        inner->addWidget(grid);
        m_grids.push_back(grid);
        // Two grids to a row: index 3 lands in row 1, column 1.
        grids->addWidget(box, i / 2, i % 2);
    }
    outer->addLayout(grids);
    resize(900, 600);
}

// `m_rows` is destroyed right after this body, but the grids, as child widgets, live until the
// base class destructor, so they must let go of the datasets here.
PaperAnalysisWindow::~PaperAnalysisWindow()
{
    // The grids read the rows: they go first.
    for (DataGrid* g : m_grids) g->setDataset(nullptr);
}

// Stops at the first statement that fails: grids before it already show the new rows, those after
// it are not reopened.
bool PaperAnalysisWindow::refresh()
{
    const QList<PaperAnalysis> analyses =
        PaperAnalyses::of(m_type, m_session.ctx.aktifsirketkodu, cmb_parabirimi->currentText());
    try {
        for (int i = 0; i < analyses.size(); ++i) analyses[i].statement.openIn(*m_rows.at(static_cast<size_t>(i)));
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

}  // namespace nor::portfolio
