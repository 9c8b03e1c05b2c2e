/*
 * Extends the general report window with translation lists, card pickers and a page of bar charts.
 * The constructor does the wiring; afterwards the work is driven by menu commands, picker buttons
 * and tab changes. A picked card is written into the window's criteria, while the charts are built
 * from the window's query and filled only when their tab is shown. Three datasets are created once
 * and reopened on each showing, whereas the chart widgets are thrown away and rebuilt.
 */
#include "tfrm_tercumeraporlari.h"

#include "accountpicker.h"
#include "barchart.h"
#include "database.h"
#include "dataset.h"
#include "messages.h"
#include "translationpickers.h"
#include "translationreport.h"

#include <QBarSet>
#include <QChartView>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace nor::translation {

// The base class is initialised before the members, so rights is still intact when the report
// definition asks for KENDIKAYDINIGOR, and is moved into m_rights only afterwards.
Tfrm_tercumeraporlari::Tfrm_tercumeraporlari(shell::Session& session, Messages& messages, shell::Rights rights,
                                             QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<shell::ReportQuery>(
                              session.db, session.db.defaultTransaction(), session.ctx,
                              translationReportDefinition(session.ctx, rights.has(shell::Right::KENDIKAYDINIGOR))),
                          parent),
      m_rights(std::move(rights))
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // The frame's own group print gives way to the one that asks the right.
    for (QAction* a : mnu_yazdir->actions())
        if (a->text() == definition().groupCaption) mnu_yazdir->removeAction(a);
    mnu_listeler = menuBar->addMenu(QStringLiteral("Listeler"));
    // The last entry has an empty layout name, which printList takes as the request for the group
    // report.
    for (const auto& [caption, file] : {std::pair{"Tercüme Raporu 1", kTranslationReportLayout1},
                                        std::pair{"Tercüme Raporu 2", kTranslationReportLayout2},
                                        std::pair{"Gelir-Gider Raporu", kTranslationIncomeLayout},
                                        std::pair{"Müşteri Listesi", kTranslationCustomersLayout},
                                        std::pair{"Cevirmen Listesi", kTranslationTranslatorsLayout},
                                        std::pair{"İndexe Göre Grup Rapor", QString()}}) {
        // The lambda needs a named copy: a structured binding cannot be captured in C++17, and the
        // command runs long after the loop has ended.
        const QString layout = file;
        addCommand(mnu_listeler, QString::fromUtf8(caption), [this, layout] { printList(layout); });
    }
    // A picked card fills both ends of its range: that one code.
    for (const auto& [field, name, hint, caption] :
         {std::tuple{"edt_carikod1", "btn_musteriara", "Müşteri Ara", "Müşteri  Seciniz"},
          std::tuple{"edt_cevirmen1", "btn_cevirmenara", "Çevirmen Ara", "Çevirmen  Seciniz"},
          std::tuple{"edt_araci1", "btn_araciara", "Aracı Ara", "Aracı  Seciniz"}}) {
        const QString first = QString::fromLatin1(field);
        // The other end of the range is named by swapping the last character: "edt_carikod1" loses
        // its 1 and becomes "edt_carikod2". A new range must keep this pairing of names.
        const QString second = first.left(first.size() - 1) + QLatin1Char('2');
        const QString title = QString::fromUtf8(caption);
        // The strings are captured by value because the click comes after the constructor's locals
        // are gone.
        addPickerButton(first, QString::fromLatin1(name), QString::fromUtf8(hint), [this, first, second, title] {
            std::optional<QString> code;
            // A set pickAccount hook goes before both dialogs, also for translators.
            if (pickAccount) {
                code = pickAccount(title);
            } else if (first == QLatin1String("edt_cevirmen1")) {
                // The translators are picked among their own cards, whatever their language.
                if (const auto chosen = pickTranslator(this->session(), this->messages(), this, QString()))
                    code = chosen->card.text(QStringLiteral("CARIKOD"));
            } else {
                accounts::AccountPickRequest request;
                request.caption = title;
                if (const auto card = accounts::pickAccount(this->session(), this->messages(), this, request))
                    code = card->carikod;
            }
            // Without a pick, both ends keep what they had.
            if (!code) return;
            setCriterionText(first, *code);
            setCriterionText(second, *code);
        });
    }

    // "Grafik": the listed jobs by month and by language.
    grafik = new QWidget(tabs);
    grafik->setObjectName(QStringLiteral("Grafik"));
    new QGridLayout(grafik);
    // Each chart query keeps its own dataset, so all three results are available together when the
    // charts are drawn.
    for (auto& rows : m_charts) rows = std::make_unique<Dataset>(session.db, session.db.defaultTransaction());
    tabs->addTab(grafik, QStringLiteral("Grafik"));
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Comparing the page rather than a fixed index keeps this right wherever the tab stands.
        if (tabs->widget(index) == grafik) showCharts();
    });
}

// Defined here because destroying the unique_ptr members needs the complete Dataset type, which
// dataset.h supplies.
Tfrm_tercumeraporlari::~Tfrm_tercumeraporlari() = default;

// Runs the three queries first and replaces the charts only when all have succeeded, so after a
// failure the previous charts stay in place.
bool Tfrm_tercumeraporlari::showCharts()
{
    if (!listOnly()) return false;
    const TranslationChart kinds[3] = {TranslationChart::ByMonth, TranslationChart::BySourceLanguage,
                                       TranslationChart::ByTargetLanguage};
    if (!guarded([&] {
            for (int i = 0; i < 3; ++i) {
                translationChart(query(), kinds[i]).openIn(*m_charts[i]);
                // Fetching inside the guard lets an error while reading rows be handled like one
                // while opening, before any widget is touched.
                m_charts[i]->fetchAll();
            }
        }))
        return false;
    // Each chart: its title, the rows it draws, their category and value columns.
    struct Chart {
        const char* title;
        // An index into m_charts, in the order of kinds. Four charts come from three queries, as
        // the first two draw the monthly rows once by ADET and once by TGENEL.
        int rows;
        const char* category;
        const char* value;
    };
    const Chart charts[4] = {{"Aylara Göre İş Adeti", 0, "AYLAR", "ADET"},
                             {"Aylara Göre İş Tutarı", 0, "AYLAR", "TGENEL"},
                             {"Gelen Dil Türüne Göre", 1, "DILLER", "ADET"},
                             {"Çevrilen Dil Türüne Göre", 2, "DILLER", "ADET"}};
    // Deleting the box also deletes the chart views inside it and takes it out of the page's
    // layout. On the first showing the pointer must be null, which delete accepts.
    delete m_chartBox;
    m_chartBox = new QWidget(grafik);
    auto* box = new QGridLayout(m_chartBox);
    for (int i = 0; i < 4; ++i) {
        Dataset& rows = *m_charts[charts[i].rows];
        const int category = rows.fieldIndex(QString::fromLatin1(charts[i].category));
        const int value = rows.fieldIndex(QString::fromLatin1(charts[i].value));
        const QString title = QString::fromUtf8(charts[i].title);
        auto* set = new QBarSet(title);
        QStringList categories;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // The label and the bar value are appended in the same pass, so their positions agree.
            // A value that cannot be read as a number becomes 0 and still holds its place.
            categories << rows.value(r, category).toString();
            *set << rows.value(r, value).toDouble();
        }
        QChartView* view = barChart(title, set, categories, m_chartBox);
        view->setObjectName(QStringLiteral("chart%1").arg(i));
        // Fills a grid two charts wide: chart 1 goes to row 0, column 1, and chart 2 to row 1,
        // column 0.
        box->addWidget(view, i / 2, i % 2);
    }
    grafik->layout()->addWidget(m_chartBox);
    return true;
}

// The single entry for the "Listeler" commands, so the RAPOR right is checked before both kinds of
// print. An empty name leads to the group report, another name to yazdir with that layout.
bool Tfrm_tercumeraporlari::printList(const QString& fileName)
{
    if (!m_rights.has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return fileName.isEmpty() ? IndexeGoreGrupRaporu1Click() : yazdir(fileName);
}

}  // namespace nor::translation
