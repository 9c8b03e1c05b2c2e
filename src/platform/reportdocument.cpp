/*
 * Hands out report pages by number while laying each one out only when needed. New pages are laid
 * out strictly in order from m_frontier, and the state before each is kept in m_starts, so a page
 * dropped from the small cache can be made again from its own start. Counting runs the same layout
 * without building items. Searching goes through page() and stops at the first null.
 */
#include "reportdocument.h"

#include <QLocale>

namespace nor {

ReportDocument::ReportDocument(std::unique_ptr<ReportEngine> engine)
    : m_engine(std::move(engine)), m_frontier(m_engine->initialState())
{}

ReportDocument::~ReportDocument() = default;

void ReportDocument::layoutNext(bool keep, std::shared_ptr<ReportPage>* out)
{
    // The state is copied before layoutPage() advances it, so m_starts[n - 1] is the start of page
    // n.
    m_starts.push_back(m_frontier);
    std::shared_ptr<ReportPage> page = keep ? std::make_shared<ReportPage>() : nullptr;
    m_engine->layoutPage(m_frontier, page.get());
    if (m_engine->atEnd(m_frontier)) {
        m_complete = true;
        m_engine->setTotalPages(pagesKnown());
    }
    if (page) {
        remember(page);
        if (out) *out = page;
    }
}

void ReportDocument::remember(const std::shared_ptr<ReportPage>& page)
{
    m_cache.push_back(page);
    while (static_cast<int>(m_cache.size()) > m_cacheSize) m_cache.pop_front();
}

std::shared_ptr<const ReportPage> ReportDocument::page(int number)
{
    if (number < 1) return nullptr;
    for (const auto& p : m_cache)
        if (p->number == number) return p;
    if (number <= pagesKnown()) {
        // Seen before: lay it out again from where it started.
        ReportEngine::State state = m_starts[static_cast<size_t>(number - 1)];
        // The layout runs on a copy of the stored start, leaving that start and m_frontier
        // untouched.
        auto page = std::make_shared<ReportPage>();
        m_engine->layoutPage(state, page.get());
        remember(page);
        return page;
    }
    while (!m_complete && pagesKnown() < number - 1) layoutNext(false, nullptr);
    if (m_complete) return nullptr;
    std::shared_ptr<ReportPage> page;
    layoutNext(true, &page);
    return page;
}

bool ReportDocument::countMore(int pages)
{
    for (int i = 0; i < pages && !m_complete; ++i) layoutNext(false, nullptr);
    return m_complete;
}

int ReportDocument::pageCount()
{
    while (!m_complete) layoutNext(false, nullptr);
    return pagesKnown();
}

std::optional<ReportDocument::Hit> ReportDocument::find(const QString& text, int pageNumber, int item)
{
    if (text.isEmpty()) return std::nullopt;
    const QLocale turkish(QLocale::Turkish);
    const QString needle = turkish.toLower(text);
    for (int n = std::max(pageNumber, 1);; ++n) {
        const std::shared_ptr<const ReportPage> p = page(n);
        if (!p) return std::nullopt;
        // The item offset holds for the starting page only; later pages are searched from item 0.
        // A page number below 1 starts at page 1, item 0.
        for (int i = n == pageNumber ? std::max(item, 0) : 0; i < static_cast<int>(p->items.size()); ++i) {
            const ReportItem& it = p->items[static_cast<size_t>(i)];
            if (it.kind == ReportItem::Kind::Text && turkish.toLower(it.text).contains(needle)) return Hit{n, i};
        }
    }
}

}  // namespace nor
