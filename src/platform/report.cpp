/*
 * Gathers what a printed report needs and hands it over in one piece. The setters only store: row
 * sources in a list of bindings, money rules, variables and object texts in hashes keyed by
 * upper-case name. prepare() copies these into a ReportInputs and builds the engine and its
 * document from them and the layout. Aliases match in any case throughout, so bands and code may
 * spell them differently.
 */
#include "report.h"

#include "reportdatasource.h"
#include "reportdocument.h"
#include "reportengine.h"

#include <QFileInfo>

namespace nor {

Report::Report() = default;
Report::~Report() = default;

void Report::load(const QString& path)
{
    // Read into a new layout first: a file that fails leaves the report as it was.
    ReportLayout layout = ReportLayout::load(path);
    m_layout = std::move(layout);
}

void Report::setLayout(ReportLayout layout)
{
    m_layout = std::move(layout);
}

void Report::save(const QString& path)
{
    m_layout.save(path);
}

void Report::clear()
{
    m_layout = ReportLayout{};
}

QString Report::title() const
{
    return m_title.isEmpty() ? m_layout.title : m_title;
}

void Report::setDataset(const QString& alias, Dataset& dataset)
{
    // The binding shares ownership of this wrapper, and its raw pointer stays valid only as long
    // as `owned` holds it. Binding an alias again replaces the source in place, so an alias occurs
    // once and keeps its position.
    auto source = std::make_shared<ReportDatasetSource>(dataset);
    for (Binding& b : m_bindings) {
        if (b.alias.compare(alias, Qt::CaseInsensitive) == 0) {
            b.source = source.get();
            b.owned = source;
            return;
        }
    }
    m_bindings.push_back(Binding{alias, source.get(), source});
}

void Report::setMoneyColumns(const QString& alias, const MoneyColumns& money)
{
    m_money.insert(alias.toUpper(), money);
}

void Report::setDataSource(const QString& alias, ReportDataSource& source)
{
    for (Binding& b : m_bindings) {
        if (b.alias.compare(alias, Qt::CaseInsensitive) == 0) {
            b.source = &source;
            // Releases the wrapper an earlier setDataset() left under this alias; the caller's
            // source must outlive its use here.
            b.owned.reset();
            return;
        }
    }
    m_bindings.push_back(Binding{alias, &source, nullptr});
}

void Report::clearData()
{
    m_bindings.clear();
}

void Report::setVariable(const QString& name, const QVariant& value)
{
    m_variables.insert(name.toUpper(), value);
}

bool Report::setObjectText(const QString& name, const QString& text)
{
    m_texts.insert(name.toUpper(), text);
    // The text is kept even when the result is false.
    return m_layout.findObject(name) != nullptr;
}

std::shared_ptr<ReportDocument> Report::prepare() const
{
    ReportInputs inputs;
    // An alias without money rules gets a default-made MoneyColumns.
    for (const Binding& b : m_bindings) inputs.sources.push_back({b.alias, b.source, m_money.value(b.alias.toUpper())});
    inputs.variables = m_variables;
    inputs.texts = m_texts;
    inputs.title = title();
    inputs.printTime = m_printTime;
    // A layout without a file name has no folder, and the engine gets an empty one.
    const QString folder = m_layout.fileName.isEmpty() ? QString() : QFileInfo(m_layout.fileName).absolutePath();
    return std::make_shared<ReportDocument>(std::make_unique<ReportEngine>(m_layout, inputs, folder));
}

}  // namespace nor
