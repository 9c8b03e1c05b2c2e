#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace nor {

class Messages;
class Report;
class ReportDocument;

/// @brief The print preview: pages of a prepared report with zoom, page
/// navigation, find, print, export, and loading or saving the layout (which
/// prepares the report again over the same rows). Pages are laid out as they
/// are shown; the page count follows a slice at a time while the window idles.
class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    /// `report` may be null: the window then only shows and exports the document.
    ReportPreviewWindow(std::shared_ptr<ReportDocument> document, Report* report, Messages& messages,
                        QWidget* parent = nullptr);
    ~ReportPreviewWindow() override;

    [[nodiscard]] int currentPage() const { return m_page; }
    /// "3 / 12" while known, "3 / 12+" while still counting.
    [[nodiscard]] QString pageText() const;
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] ReportDocument& document() { return *m_document; }

    /// Makes the document an export writes while the shown one is not laid out
    /// to its end: the same report with its rows read whole at once (null after
    /// a failure it has shown). Without it, an export finishes the shown one.
    using WholeDocument = std::function<std::shared_ptr<ReportDocument>(const Report* shown)>;
    void setWholeDocument(WholeDocument make) { m_wholeDocument = std::move(make); }

public slots:
    void goToPage(int page);
    void firstPage() { goToPage(1); }
    void previousPage() { goToPage(m_page - 1); }
    void nextPage() { goToPage(m_page + 1); }
    void lastPage();
    void setZoom(double zoom);
    /// Finds the next text containing `text` and shows its page; false when there is none.
    bool findNext(const QString& text);
    void print();
    /// Writes the report in the format the file's extension names; false (with a message) on failure.
    bool exportTo(const QString& path);
    /// Loads a layout file into the report and prepares it again; the old layout stays on failure.
    bool loadLayout(const QString& path);
    bool saveLayout(const QString& path);

private:
    void render();
    void countSlice();
    void updateCounter();
    void exportDialog();
    void loadDialog();
    void saveDialog();
    void setDocument(std::shared_ptr<ReportDocument> document);

    std::shared_ptr<ReportDocument> m_document;
    Report* m_report;
    WholeDocument m_wholeDocument;
    Messages& m_messages;
    int m_page = 1;
    double m_zoom = 1.0;
    std::optional<std::pair<int, int>> m_hit;  // page and item of the last find
    QScrollArea* m_scroll;
    QLabel* m_view;
    QSpinBox* m_pageBox;
    QLabel* m_totalLabel;
    QComboBox* m_zoomBox;
    QLineEdit* m_findEdit;
    QTimer* m_counter;
};

}  // namespace nor
