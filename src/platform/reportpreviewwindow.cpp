/*
 * Shows a prepared report one page at a time as an image in a scroll area, with a tool bar for
 * paging, zoom, find, printing, export and layout files. Paging, zooming and finding change
 * m_page, m_zoom or m_hit and then call render(), which fetches the page, draws it and refreshes
 * the page box. While the document is incomplete, a timer runs countSlice() between user events,
 * so the total grows as the user reads. The document may be replaced whole by setDocument(), after
 * a layout has been loaded and prepared.
 */
#include "reportpreviewwindow.h"

#include "messages.h"
#include "report.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportexporter.h"
#include "reportpainter.h"
#include "reportprinter.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace nor {
namespace {

// Resolution at zoom 1.0: an A4 page, 210 mm wide, comes to about 794 pixels (210 * 96 / 25.4).
constexpr double kScreenDpi = 96.0;
constexpr int kCountSlice = 25;  // pages counted per idle turn
constexpr int kTitleBar = 30;    // what a window manager's title bar takes

}  // namespace

// The document must not be null, since setDocument() at the end dereferences it. That call also
// has to stay last: it renders at once and may start counting, so the view, page box, total label
// and timer must exist by then.
ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<ReportDocument> document, Report* report, Messages& messages,
                                         QWidget* parent)
    : QDialog(parent), m_document(std::move(document)), m_report(report), m_messages(messages)
{
    setWindowTitle(m_report && !m_report->title().isEmpty() ? m_report->title() : QStringLiteral("Önizleme"));
    // A whole page where the screen has room, never more than the screen
    // (under the title bar): its tool bar and page box must stay in sight.
    QSize size(900, 1000);
    // Each dimension is cut separately: with 1366 x 728 available, the height limit is 728 - 30 =
    // 698 and the window becomes 900 x 698.
    if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(s->availableGeometry().size() - QSize(0, kTitleBar));
    resize(size);
    auto* bar = new QToolBar(this);
    m_zoomBox = new QComboBox(bar);
    // The label puts the percent sign first, as Turkish does ("%50"), while the item data carries
    // the factor that setZoom() takes (0.5).
    for (int z : {50, 75, 100, 150, 200}) m_zoomBox->addItem(QStringLiteral("%%1").arg(z), z / 100.0);
    // Index 2 is 100, which matches the initial m_zoom of 1.0; the two must change together.
    m_zoomBox->setCurrentIndex(2);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    bar->addWidget(m_zoomBox);
    bar->addSeparator();
    bar->addAction(QStringLiteral("|<"), this, &ReportPreviewWindow::firstPage)
        ->setToolTip(QStringLiteral("İlk sayfa"));
    bar->addAction(QStringLiteral("<"), this, &ReportPreviewWindow::previousPage)
        ->setToolTip(QStringLiteral("Önceki sayfa"));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setMinimum(1);
    // editingFinished comes on Enter or loss of focus, so typing 120 does not visit pages 1 and 12
    // on the way.
    connect(m_pageBox, &QSpinBox::editingFinished, this, [this] { goToPage(m_pageBox->value()); });
    bar->addWidget(m_pageBox);
    m_totalLabel = new QLabel(bar);
    bar->addWidget(m_totalLabel);
    bar->addAction(QStringLiteral(">"), this, &ReportPreviewWindow::nextPage)
        ->setToolTip(QStringLiteral("Sonraki sayfa"));
    bar->addAction(QStringLiteral(">|"), this, &ReportPreviewWindow::lastPage)->setToolTip(QStringLiteral("Son sayfa"));
    bar->addSeparator();
    m_findEdit = new QLineEdit(bar);
    m_findEdit->setPlaceholderText(QStringLiteral("Bul"));
    m_findEdit->setMaximumWidth(160);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] {
        if (!findNext(m_findEdit->text())) m_messages.information(QStringLiteral("Aranan metin bulunamadı."));
    });
    bar->addWidget(m_findEdit);
    bar->addAction(QStringLiteral("Bul"), this, [this] {
        if (!findNext(m_findEdit->text())) m_messages.information(QStringLiteral("Aranan metin bulunamadı."));
    });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Yazdır"), this, &ReportPreviewWindow::print);
    bar->addAction(QStringLiteral("Dışa Aktar"), this, &ReportPreviewWindow::exportDialog);
    // saveDialog() uses m_report without a null check and relies on this button being absent when
    // there is no report.
    if (m_report) {
        bar->addAction(QStringLiteral("Yükle"), this, &ReportPreviewWindow::loadDialog);
        bar->addAction(QStringLiteral("Kaydet"), this, &ReportPreviewWindow::saveDialog);
    }
    bar->addSeparator();
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::accept);

    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    // The label fills the viewport, which lets its centre alignment place a small page in the
    // middle; a larger page gets scroll bars.
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll);

    m_counter = new QTimer(this);
    // A zero interval fires each time the event loop has handled its pending events, so input is
    // served between slices.
    m_counter->setInterval(0);
    connect(m_counter, &QTimer::timeout, this, &ReportPreviewWindow::countSlice);
    setDocument(m_document);
}

ReportPreviewWindow::~ReportPreviewWindow()
{
    // The tool bar's boxes are destroyed after this window's members: the page
    // box losing the focus then would ask a page of a document already gone.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    m_counter->stop();
}

void ReportPreviewWindow::setDocument(std::shared_ptr<ReportDocument> document)
{
    m_document = std::move(document);
    m_page = 1;
    // A hit is an item index into the old document's page and would frame the wrong item, or none,
    // in the new one.
    m_hit.reset();
    render();
    if (!m_document->isComplete()) m_counter->start();
}

QString ReportPreviewWindow::pageText() const
{
    return QStringLiteral("%1 / %2%3")
        .arg(m_page)
        .arg(m_document->pagesKnown())
        .arg(m_document->isComplete() ? QString() : QStringLiteral("+"));
}

void ReportPreviewWindow::updateCounter()
{
    m_pageBox->blockSignals(true);
    // While counting, one page beyond the known ones can be chosen: with 12 known the limit is 13,
    // and 12 once complete. Including m_page keeps setValue() from being clamped to another page.
    m_pageBox->setMaximum(std::max(m_document->pagesKnown(), m_page) + (m_document->isComplete() ? 0 : 1));
    m_pageBox->setValue(m_page);
    m_pageBox->blockSignals(false);
    m_totalLabel->setText(QStringLiteral(" / %1%2")
                              .arg(m_document->pagesKnown())
                              .arg(m_document->isComplete() ? QString() : QStringLiteral("+")));
}

void ReportPreviewWindow::countSlice()
{
    try {
        if (m_document->countMore(kCountSlice)) {
            m_counter->stop();
            render();  // TOTALPAGES can now be printed
            return;
        }
    } catch (const ReportError& e) {
        // Stopped before the message is shown; otherwise the timer would fire again and repeat the
        // error.
        m_counter->stop();
        m_messages.error(e.message());
    }
    updateCounter();
}

void ReportPreviewWindow::render()
{
    std::shared_ptr<const ReportPage> page;
    try {
        page = m_document->page(m_page);
    } catch (const ReportError& e) {
        m_messages.error(e.message());
    }
    // Reached after an error as well as for a page that does not exist; the old picture must not
    // stay beside a new page number.
    if (!page) {
        m_view->clear();
        updateCounter();
        return;
    }
    // Zoom goes into the drawing resolution instead of stretching a finished picture, so texts are
    // drawn at their final size.
    QImage img = ReportPainter::image(*page, kScreenDpi * m_zoom, m_document->totalPagesForText());
    if (m_hit && m_hit->first == m_page) {
        const QRectF mm = page->items[static_cast<size_t>(m_hit->second)].rect;
        // Pixels per millimetre: about 3.78 at zoom 1.0, so an item 20 mm from the left is framed
        // from about pixel 76.
        const double k = kScreenDpi * m_zoom / 25.4;
        QPainter p(&img);
        p.setPen(QPen(Qt::red, 2));
        p.drawRect(QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k));
    }
    m_view->setPixmap(QPixmap::fromImage(img));
    updateCounter();
}

void ReportPreviewWindow::goToPage(int page)
{
    if (page < 1) page = 1;
    if (page != m_page) {
        // Past the end the last page stays.
        if (!m_document->page(page)) page = m_document->pageCount();
        m_page = std::max(page, 1);
    }
    render();
}

void ReportPreviewWindow::lastPage()
{
    goToPage(m_document->pageCount());
}

void ReportPreviewWindow::setZoom(double zoom)
{
    // The upper bound limits the image: at 8.0 an A4 page already takes about 6350 x 8980 pixels.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    render();
}

bool ReportPreviewWindow::findNext(const QString& text)
{
    int page = m_page, item = 0;
    // After a hit on page 3, item 4, the search goes on at item 5. If the user has since moved to
    // page 7, it starts at that page's first item instead.
    if (m_hit && m_hit->first == m_page) item = m_hit->second + 1;
    std::optional<ReportDocument::Hit> hit = m_document->find(text, page, item);
    if (!hit && page > 1) hit = m_document->find(text, 1, 0);  // from the top again
    if (!hit) return false;
    m_hit = std::make_pair(hit->page, hit->item);
    m_page = hit->page;
    render();
    return true;
}

void ReportPreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_document->pageCount());
    if (dialog.exec() != QDialog::Accepted) return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    // Without a chosen range, 1 and 0 are passed, and ReportPrinter::print() takes 0 as the last
    // page.
    if (!ReportPrinter::print(*m_document, printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0))
        m_messages.error(QStringLiteral("Yazıcı başlatılamadı."));
}

bool ReportPreviewWindow::exportTo(const QString& path)
{
    const std::optional<ReportExporter::Format> format = ReportExporter::formatOf(path);
    if (!format) {
        m_messages.warning(QStringLiteral("Bu dosya türüne aktarılamaz: %1").arg(path));
        return false;
    }
    try {
        std::shared_ptr<ReportDocument> document = m_document;
        if (m_wholeDocument && !m_document->isComplete()) {
            // The shown document is left as it is; the local pointer keeps the whole one alive
            // until it is written.
            document = m_wholeDocument(m_report);
            if (!document) return false;
        }
        ReportExporter::write(*document, *format, path, m_report ? m_report->title() : QString());
        return true;
    } catch (const ReportError& e) {
        m_messages.error(e.message());
        return false;
    }
}

void ReportPreviewWindow::exportDialog()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Dışa Aktar"), QString(), ReportExporter::dialogFilter());
    if (!path.isEmpty()) exportTo(path);
}

bool ReportPreviewWindow::loadLayout(const QString& path)
{
    if (!m_report) return false;
    // Copied before load() can change the report. The shown document is replaced only after
    // prepare() has returned, so a failure leaves the preview and its layout matching.
    const ReportLayout previous = m_report->layout();
    try {
        m_report->load(path);
        setDocument(m_report->prepare());
        return true;
    } catch (const ReportError& e) {
        m_report->setLayout(previous);  // a layout that loads but does not prepare is not kept either
        m_messages.error(e.message());
        return false;
    }
}

bool ReportPreviewWindow::saveLayout(const QString& path)
{
    if (!m_report) return false;
    try {
        m_report->save(path);
        return true;
    } catch (const ReportError& e) {
        m_messages.error(e.message());
        return false;
    }
}

void ReportPreviewWindow::loadDialog()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Rapor Yükle"), QString(),
                                     QStringLiteral("Rapor dosyaları (*.frf *.fr3);;Tüm dosyalar (*)"));
    if (!path.isEmpty()) loadLayout(path);
}

void ReportPreviewWindow::saveDialog()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Rapor Kaydet"), m_report->fileName(),
                                                      QStringLiteral("Rapor dosyaları (*.frf *.fr3)"));
    if (!path.isEmpty()) saveLayout(path);
}

}  // namespace nor
