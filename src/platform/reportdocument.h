#pragma once

#include "reportengine.h"
#include "reportpage.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace nor {

/// @brief A prepared report: pages on demand. A page is laid out when it is
/// first asked for; only the position where each page starts is kept (a few
/// numbers per page) and the last few pages themselves, so memory does not
/// grow with the pages already seen. The page count is known once the report
/// has been laid out to its end, which countMore() does a slice at a time.
class ReportDocument {
public:
    explicit ReportDocument(std::unique_ptr<ReportEngine> engine);
    ~ReportDocument();

    [[nodiscard]] const ReportLayout& layout() const { return m_engine->layout(); }
    [[nodiscard]] ReportEngine& engine() { return *m_engine; }

    /// Page `number` (from 1), laid out as needed; null past the last page.
    [[nodiscard]] std::shared_ptr<const ReportPage> page(int number);
    /// Pages laid out so far (all of them once isComplete()).
    [[nodiscard]] int pagesKnown() const { return static_cast<int>(m_starts.size()); }
    [[nodiscard]] bool isComplete() const { return m_complete; }
    /// Counts up to `pages` further pages; true when the count is complete.
    bool countMore(int pages);
    /// Counts to the end and returns the number of pages.
    [[nodiscard]] int pageCount();
    /// The count to print where TOTALPAGES stands: 0 while unknown.
    [[nodiscard]] int totalPagesForText() const { return m_complete ? pagesKnown() : 0; }

    struct Hit {
        int page = 0;
        int item = 0;
    };
    /// The first text at or after (page, item) that contains `text`, case not minded.
    [[nodiscard]] std::optional<Hit> find(const QString& text, int page, int item);

    /// How many laid-out pages are kept for going back and forth.
    void setCacheSize(int pages) { m_cacheSize = pages > 0 ? pages : 1; }

private:
    void layoutNext(bool keep, std::shared_ptr<ReportPage>* out);
    void remember(const std::shared_ptr<ReportPage>& page);

    std::unique_ptr<ReportEngine> m_engine;
    std::vector<ReportEngine::State> m_starts;  // where each laid-out page starts
    ReportEngine::State m_frontier;             // where the next unseen page starts
    bool m_complete = false;
    std::deque<std::shared_ptr<ReportPage>> m_cache;
    int m_cacheSize = 4;
};

}  // namespace nor
