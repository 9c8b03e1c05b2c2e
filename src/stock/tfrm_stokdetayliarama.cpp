/*
 * Runs a word search over stock cards and hands the chosen card to the line object of the window
 * that opened it. The first showing and each later search open the same statement into m_stocks,
 * the dataset the grid displays and OKBtnClick reads the current row from. Confirming copies that
 * row into a RecordValues, removes the serials of the replaced stock and then fills the line.
 * Database work and line edits go through guarded(), so a failure becomes a message and the dialog
 * stays open.
 */
#include "tfrm_stokdetayliarama.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::stock {

Tfrm_like_arama::Tfrm_like_arama(shell::Session& session, Messages& messages, DetailedSearchLine* line, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_line(line),
      m_stocks(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setWindowTitle(QStringLiteral("Mal Detaylı Ara"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Kelime"), this));
    edt_ara = new QLineEdit(this);
    bar->addWidget(edt_ara, 1);
    auto* BitBtn1 = new QPushButton(QStringLiteral("Ara"), this);
    bar->addWidget(BitBtn1);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setDataset(m_stocks.get());
    DBGrid1->setMultiSelect(false);
    DBGrid1->setCaption(QStringLiteral("SATISFIYATI1"), QStringLiteral("Satiş Fiyati 1"));
    DBGrid1->setVisibleColumns(
        {QStringLiteral("SATISFIYATI1"), QStringLiteral("GUNCELLEMETARIHI"),   QStringLiteral("MARKA"),
         QStringLiteral("URETICI"),      QStringLiteral("PARABIRIMI"),         QStringLiteral("KDV"),
         QStringLiteral("IKINCIBIRIM"),  QStringLiteral("BIRIMCARPANI"),       QStringLiteral("KODNO"),
         QStringLiteral("AMBALAJSEKLI"), QStringLiteral("DEPOLAMAYERI"),       QStringLiteral("OZELKOD1"),
         QStringLiteral("OZELKOD2"),     QStringLiteral("TOPLAMGIRISMIKTARI"), QStringLiteral("TOPLAMCIKISMIKTARI"),
         QStringLiteral("SATISFIYATI2"), QStringLiteral("SATISFIYATI3"),       QStringLiteral("ALISFIYATI1"),
         QStringLiteral("ALISFIYATI2"),  QStringLiteral("ALISFIYATI3"),        QStringLiteral("ACIKLAMA")});
    auto* OKBtn = new QPushButton(QStringLiteral("Evet"), this);
    auto* CancelBtn = new QPushButton(QStringLiteral("Hayır"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // editingFinished comes on Enter and on leaving the box, so a search does not need the button.
    connect(edt_ara, &QLineEdit::editingFinished, this, [this] { BitBtn1Click(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(DBGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 500);
}

Tfrm_like_arama::~Tfrm_like_arama() = default;

// A throw ends the work at the failing step, and the steps after it in the same lambda are
// skipped.
void Tfrm_like_arama::guarded(const std::function<void()>& work)
{
    try {
        runReportingErrors(m_messages, work);
    } catch (const std::exception& e) {
        // The caller's line refused the edit (locked document, rights).
        m_messages.error(QString::fromStdString(e.what()));
    }
}

void Tfrm_like_arama::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again; the flag keeps a second showing
    // from replacing the last search with the first list.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void Tfrm_like_arama::FormShow()
{
    edt_ara->setFocus();
    guarded([this] { DetailedSearch::searchStatement(m_session.ctx.aktifsirketkodu, QString()).openIn(*m_stocks); });
}

void Tfrm_like_arama::BitBtn1Click()
{
    guarded(
        [this] { DetailedSearch::searchStatement(m_session.ctx.aktifsirketkodu, edt_ara->text()).openIn(*m_stocks); });
}

void Tfrm_like_arama::OKBtnClick()
{
    // Without a line to fill or a current row there is nothing to write, yet the dialog still
    // closes as accepted.
    if (!m_line || m_stocks->isEmpty() || m_stocks->currentRow() < 0) {
        accept();
        return;
    }
    guarded([this] {
        RecordValues card;
        // Takes every field of the dataset under its own name, so fill() also receives those the
        // grid does not show.
        for (int c = 0; c < m_stocks->fieldCount(); ++c)
            card.set(m_stocks->fieldInfo(c).name, m_stocks->value(m_stocks->currentRow(), c));
        DetailedSearchTarget target = m_line->detailedSearchTarget();
        // A line that names no company gets the active one, before the target is used for both the
        // serial removal and the fill.
        if (target.company.isEmpty()) target.company = m_session.ctx.aktifsirketkodu;
        // Serials of the stock the line held on this invoice go first, committed on their own.
        DetailedSearch(m_session.db, m_session.db.defaultTransaction()).removeSerialsOfReplacedStock(target);
        m_line->fillCurrentLine(DetailedSearch::fill(card, target));
        // Closing comes last, so a line that refuses the edit leaves the dialog open for another
        // choice.
        accept();
    });
}

}  // namespace nor::stock
