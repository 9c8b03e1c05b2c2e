/*
 * Shows the analysis of one account as a grid per set, with a bar chart of the monthly invoice
 * totals beside them. showFor() stores the account, its kind and the user's rights and then loads;
 * the refresh button loads again from those stored values and the currency in the combo box. Each
 * load reopens the same datasets, sets formats and headings, and then redraws the chart from the
 * monthly set, which is also the one handed to the printout.
 */
#include "customeranalysispage.h"

#include "barchart.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "logincontext.h"
#include "messages.h"
#include "reportoutputs.h"

#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::accounts {

namespace {

/// Count columns and amount columns of the sets.
const QStringList kCounts = {QStringLiteral("ADET")};
// Matched exactly against the column aliases of the statements, so a sum added there under a new
// alias needs its name here to get two decimals.
const QStringList kAmounts = {QStringLiteral("TOPLAMI"), QStringLiteral("TOPLAM_BORC"), QStringLiteral("TOPLAM_ALACAK"),
                              QStringLiteral("BAKIYE"),  QStringLiteral("TGENEL"),      QStringLiteral("TKDV"),
                              QStringLiteral("TTUTAR")};

// Built at the first call and shared afterwards. A column without an entry, such as FATURATURU or
// AYLAR, gets no caption from this page.
const QHash<QString, QString>& headings()
{
    static const QHash<QString, QString> h{
        {QStringLiteral("SENETDURUMU"), QStringLiteral("SENET DURUMU")},
        {QStringLiteral("CEKDURUMU"), QStringLiteral("ÇEK DURUMU")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İŞLEM TÜRÜ")},
        {QStringLiteral("TOPLAM_BORC"), QStringLiteral("BORC")},
        {QStringLiteral("TOPLAM_ALACAK"), QStringLiteral("ALACAK")},
        {QStringLiteral("TGENEL"), QStringLiteral("GENEL TOPLAM")},
        {QStringLiteral("ADET"), QStringLiteral("ADET")},
        {QStringLiteral("TKDV"), QStringLiteral("KDV")},
        {QStringLiteral("TTUTAR"), QStringLiteral("TUTAR")},
        {QStringLiteral("YIL"), QStringLiteral("YIL")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
    };
    return h;
}

}  // namespace

CustomerAnalysisPage::CustomerAnalysisPage(shell::Session& session, Messages& messages, shell::ReportOutputs& outputs,
                                           QWidget* parent)
    : QWidget(parent), m_session(session), m_messages(messages), m_outputs(outputs)
{
    setObjectName(QStringLiteral("TabSheet3"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // These texts are bound as they stand as the currency of the queries, so they have to equal
    // the values stored in the tables.
    ComboBox1->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    SpeedButton3 = new QPushButton(QStringLiteral("Yenile"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    btn_yazdir = new QPushButton(QStringLiteral("Müşteri Analizi Yazdır"), this);
    btn_yazdir->setObjectName(QStringLiteral("btn_analizyazdir"));
    bar->addWidget(ComboBox1);
    bar->addWidget(SpeedButton3);
    bar->addWidget(btn_yazdir);
    bar->addStretch();
    outer->addLayout(bar);
    auto* body = new QHBoxLayout;
    auto* grids = new QGridLayout;
    for (int i = 0; i < CustomerAnalysis::SetCount; ++i) {
        m_sets[i] = std::make_unique<Dataset>(session.db, session.db.defaultTransaction());
        // The model works on the bare pointer, which is why a refresh reopens the dataset in place
        // instead of creating a new one.
        m_models[i] = std::make_unique<DatasetModel>(m_sets[i].get());
        auto* box = new QGroupBox(CustomerAnalysis::caption(static_cast<CustomerAnalysis::Set>(i)), this);
        auto* view = new QTableView(box);
        view->setObjectName(QStringLiteral("grid_analiz%1").arg(i + 1));
        view->setModel(m_models[i].get());
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->hide();
        (new QVBoxLayout(box))->addWidget(view);
        // Two boxes to a row: set 3 lands in row 1, column 1, and the last, set 6, alone in row 3,
        // column 0.
        grids->addWidget(box, i / 2, i % 2);
    }
    body->addLayout(grids, 3);
    DBChart1 = new QWidget(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    // Left empty for now, but rebuildChart() relies on this layout being there.
    new QVBoxLayout(DBChart1);
    body->addWidget(DBChart1, 2);
    outer->addLayout(body, 1);
    // Choosing another currency loads nothing by itself, as only the button is connected.
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { mustarianalizi(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { printAnalysis(); });
}

// Defined here, where Dataset and DatasetModel are complete types, as the unique_ptr members need
// for deleting them.
CustomerAnalysisPage::~CustomerAnalysisPage() = default;

void CustomerAnalysisPage::showFor(const QString& carikod, const QString& kayitturu, const QString& currency,
                                   const shell::Rights& rights)
{
    m_carikod = carikod;
    m_kayitturu = kayitturu;
    m_rights = rights;
    // A blank currency keeps the current choice. So does one that is not in the list, because
    // setCurrentText() on a combo box that is not editable ignores unknown texts.
    if (!currency.trimmed().isEmpty()) ComboBox1->setCurrentText(currency.trimmed());
    mustarianalizi();
}

// Returns false without a message when the rights do not suffice, and with one when the database
// fails. The first failing set ends the loop, so the sets after it are not reopened and the chart
// is not redrawn.
bool CustomerAnalysisPage::mustarianalizi()
{
    if (!CustomerAnalysis::mayAnalyse(m_rights, m_kayitturu)) return false;
    const CustomerAnalysis analysis(m_session.ctx.aktifsirketkodu);
    try {
        for (int i = 0; i < CustomerAnalysis::SetCount; ++i) {
            Dataset& ds = *m_sets[i];
            analysis.statement(static_cast<CustomerAnalysis::Set>(i), m_carikod, ComboBox1->currentText()).openIn(ds);
            ds.fetchAll();
            // Formats and captions go by field name, and the fields are known only once the
            // statement is open, so this has to follow openIn().
            for (int f = 0; f < ds.fieldCount(); ++f) {
                const QString name = ds.fieldInfo(f).name;
                if (kCounts.contains(name)) ds.setDisplayFormat(name, QStringLiteral("#,##0"));
                if (kAmounts.contains(name)) ds.setDisplayFormat(name, QStringLiteral("#,##0.00"));
                // Has to come before the monthly case below, which replaces the general "ADET"
                // heading with its own.
                if (headings().contains(name)) m_models[i]->setCaption(name, headings().value(name));
                // The monthly grid counts its invoices as operations.
                if (i == CustomerAnalysis::Months && name == QLatin1String("ADET"))
                    m_models[i]->setCaption(name, QStringLiteral("İŞLEM SAYISI"));
            }
        }
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    rebuildChart();
    return true;
}

void CustomerAnalysisPage::rebuildChart()
{
    QLayout* layout = DBChart1->layout();
    // takeAt() returns null once the layout is empty, which ends the loop. A layout item does not
    // own its widget, so the old chart is deleted separately, before its item.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    Dataset& months = *m_sets[CustomerAnalysis::Months];
    auto* set = new QBarSet(QStringLiteral("Genel Toplam"));
    set->setColor(Qt::red);
    QStringList labels;
    m_bars.clear();
    // The statement sorts by year and month, so the bars run in time order. A month without
    // invoices has no row and therefore no bar.
    for (int r = 0; r < months.rowCount(); ++r) {
        // Month 3 of 2024 gives "03.2024"; the year keeps the same month of two years apart.
        const QString label =
            QStringLiteral("%1.%2")
                .arg(months.value(r, months.fieldIndex(QStringLiteral("AYLAR"))).toInt(), 2, 10, QLatin1Char('0'))
                .arg(months.value(r, months.fieldIndex(QStringLiteral("YIL"))).toInt());
        const double total = months.value(r, months.fieldIndex(QStringLiteral("TGENEL"))).toDouble();
        labels << label;
        *set << total;
        // Keeps each bar as text beside the chart, for example "03.2024=1250.50".
        m_bars << label + QLatin1Char('=') + QString::number(total, 'f', 2);
    }
    // Placing the chart in the layout is what lets the next rebuild find and delete it.
    layout->addWidget(barChart(QStringLiteral("Aylara Göre Fatura Durumu"), set, labels, DBChart1));
}

// Prints from the monthly rows already loaded, without querying again, and returns false if that
// set has not been opened yet.
bool CustomerAnalysisPage::printAnalysis()
{
    Dataset& months = *m_sets[CustomerAnalysis::Months];
    if (!months.isOpen()) return false;
    return m_outputs.printLayout(QStringLiteral("carihesapozeti.frf"), months);
}

}  // namespace nor::accounts
