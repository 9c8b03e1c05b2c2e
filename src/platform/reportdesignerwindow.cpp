/*
 * Builds the designer's toolbar, canvas, property form and preview, and keeps them in step with
 * one layout editor. The canvas selection decides what the form shows: showSelection() copies from
 * the layout into the fields, and applyProperties() copies back. Every edit ends in changed(),
 * which hands the layout to the report and redraws the preview if its tab is open. Saving clears
 * the editor's modified mark, which closeEvent() relies on to decide whether to ask.
 */
#include "reportdesignerwindow.h"

#include "dropdownbutton.h"
#include "messages.h"
#include "report.h"
#include "reportdesigncanvas.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportpainter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace nor {
namespace {

// The box holds one decimal and nothing below zero, and rounds what it is given: an object dragged
// to 12.34 mm shows as 12.3, and that is the value the next applied property writes back.
QDoubleSpinBox* millimetres(QWidget* parent, const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 2000);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

QLineEdit* line(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

ReportDesignerWindow::ReportDesignerWindow(Report& report, Messages& messages, QWidget* parent)
    : QDialog(parent), m_report(report), m_messages(messages), m_editor(report.layout())
{
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1")
                       .arg(report.fileName().isEmpty() ? QStringLiteral("Yeni") : report.fileName()));
    resize(1100, 800);

    auto* bar = new QToolBar(this);
    auto* bandButton = new DropDownButton(bar);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    auto* bandMenu = new QMenu(bandButton);
    using T = ReportBand::Type;
    // The type is captured by value, since the loop variable is gone when the menu entry is
    // chosen.
    for (T t : {T::ReportTitle, T::PageHeader, T::ColumnHeader, T::GroupHeader, T::MasterData, T::DetailData,
                T::GroupFooter, T::Summary, T::PageFooter})
        bandMenu->addAction(ReportBand::caption(t), this, [this, t] { addBand(t); });
    bandButton->setMenu(bandMenu);
    bar->addWidget(bandButton);
    using K = ReportObject::Kind;
    bar->addAction(QStringLiteral("Metin"), this, [this] { addObject(K::Text); });
    bar->addAction(QStringLiteral("Not"), this, [this] { addObject(K::Memo); });
    bar->addAction(QStringLiteral("Resim"), this, [this] { addObject(K::Picture); });
    bar->addAction(QStringLiteral("Çizgi"), this, [this] { addObject(K::Line); });
    bar->addAction(QStringLiteral("Çerçeve"), this, [this] { addObject(K::Rect); });
    bar->addAction(QStringLiteral("Sil"), this, &ReportDesignerWindow::removeSelected);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Kaydet"), this, &ReportDesignerWindow::save);
    bar->addAction(QStringLiteral("Farklı Kaydet"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Farklı Kaydet"), m_report.fileName(),
                                                          QStringLiteral("Rapor dosyaları (*.frf *.fr3)"));
        if (!path.isEmpty()) saveAs(path);
    });
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::close);

    // Design: the canvas and the properties beside it.
    m_canvas = new ReportDesignCanvas(m_editor);
    auto* canvasScroll = new QScrollArea;
    canvasScroll->setWidget(m_canvas);
    canvasScroll->setBackgroundRole(QPalette::Dark);

    auto* properties = new QWidget;
    auto* propertiesLayout = new QVBoxLayout(properties);
    m_objectBox = new QWidget(properties);
    auto* objectForm = new QFormLayout(m_objectBox);
    m_name = line(m_objectBox, QStringLiteral("edt_ad"));
    m_text = line(m_objectBox, QStringLiteral("edt_metin"));
    m_field = line(m_objectBox, QStringLiteral("edt_alan"));
    m_format = line(m_objectBox, QStringLiteral("edt_bicim"));
    m_font = new QFontComboBox(m_objectBox);
    m_fontSize = new QDoubleSpinBox(m_objectBox);
    m_fontSize->setRange(4, 72);
    m_bold = new QCheckBox(QStringLiteral("Kalın"), m_objectBox);
    m_x = millimetres(m_objectBox, QStringLiteral("edt_x"));
    m_y = millimetres(m_objectBox, QStringLiteral("edt_y"));
    m_w = millimetres(m_objectBox, QStringLiteral("edt_genislik"));
    m_h = millimetres(m_objectBox, QStringLiteral("edt_yukseklik"));
    objectForm->addRow(QStringLiteral("Ad"), m_name);
    objectForm->addRow(QStringLiteral("Metin"), m_text);
    objectForm->addRow(QStringLiteral("Alan"), m_field);
    objectForm->addRow(QStringLiteral("Biçim"), m_format);
    objectForm->addRow(QStringLiteral("Yazı tipi"), m_font);
    objectForm->addRow(QStringLiteral("Boyut"), m_fontSize);
    objectForm->addRow(QString(), m_bold);
    objectForm->addRow(QStringLiteral("Sol"), m_x);
    objectForm->addRow(QStringLiteral("Üst"), m_y);
    objectForm->addRow(QStringLiteral("Genişlik"), m_w);
    objectForm->addRow(QStringLiteral("Yükseklik"), m_h);
    m_bandBox = new QWidget(properties);
    auto* bandForm = new QFormLayout(m_bandBox);
    m_bandName = line(m_bandBox, QStringLiteral("edt_bantadi"));
    m_bandHeight = millimetres(m_bandBox, QStringLiteral("edt_bantyukseklik"));
    m_dataset = line(m_bandBox, QStringLiteral("edt_veri"));
    m_condition = line(m_bandBox, QStringLiteral("edt_kosul"));
    bandForm->addRow(QStringLiteral("Bant"), m_bandName);
    bandForm->addRow(QStringLiteral("Yükseklik"), m_bandHeight);
    bandForm->addRow(QStringLiteral("Veri"), m_dataset);
    bandForm->addRow(QStringLiteral("Grup koşulu"), m_condition);
    propertiesLayout->addWidget(m_objectBox);
    propertiesLayout->addWidget(m_bandBox);
    propertiesLayout->addStretch();

    auto* split = new QSplitter;
    split->addWidget(canvasScroll);
    split->addWidget(properties);
    split->setStretchFactor(0, 3);

    auto* previewPane = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewPane);
    m_previewError = new QLabel(previewPane);
    m_previewError->setWordWrap(true);
    m_preview = new QLabel;
    m_preview->setAlignment(Qt::AlignCenter);
    auto* previewScroll = new QScrollArea;
    previewScroll->setWidget(m_preview);
    previewScroll->setWidgetResizable(true);
    previewLayout->addWidget(m_previewError);
    previewLayout->addWidget(previewScroll);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(split, QStringLiteral("Tasarım"));
    m_tabs->addTab(previewPane, QStringLiteral("Önizleme"));
    // Index 1 is the preview because it is the second tab added. changed() tests the same number,
    // so both places must follow if the tabs are reordered.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) refreshPreview();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_tabs);

    // Text fields apply when editing ends, on Enter or loss of focus, while the number boxes below
    // apply at every change of value. All of them share one slot that writes the whole object or
    // band, so each field must already hold the selection's values when any one of them fires.
    for (QLineEdit* e : {m_name, m_text, m_field, m_format, m_bandName, m_dataset, m_condition})
        connect(e, &QLineEdit::editingFinished, this, &ReportDesignerWindow::applyProperties);
    for (QDoubleSpinBox* b : {m_fontSize, m_x, m_y, m_w, m_h, m_bandHeight})
        connect(b, &QDoubleSpinBox::valueChanged, this, &ReportDesignerWindow::applyProperties);
    connect(m_font, &QFontComboBox::currentFontChanged, this, &ReportDesignerWindow::applyProperties);
    connect(m_bold, &QCheckBox::toggled, this, &ReportDesignerWindow::applyProperties);
    connect(m_canvas, &ReportDesignCanvas::selectionChanged, this, &ReportDesignerWindow::showSelection);
    // A drag has already written the new position through the editor. The form is reloaded before
    // anything else, or its old coordinates would be written back by the next property edit.
    connect(m_canvas, &ReportDesignCanvas::objectMoved, this, [this] {
        showSelection();
        changed();
    });
    // With nothing selected yet, this first call disables both property boxes.
    showSelection();
}

ReportDesignerWindow::~ReportDesignerWindow() = default;

bool ReportDesignerWindow::addObject(ReportObject::Kind kind)
{
    // With no selection the object goes to band 0; only a layout without bands is refused. A
    // selected object also names its band, so the new object lands beside it.
    int band = m_canvas->selection().band;
    if (band < 0) band = m_editor.layout().bands.empty() ? -1 : 0;
    if (band < 0) {
        m_messages.warning(QStringLiteral("Önce bir bant ekleyin."));
        return false;
    }
    const int object = m_editor.addObject(band, kind);
    m_canvas->layoutChanged();
    // Selecting comes after the insertion, because the signal makes showSelection() read the new
    // object from the editor at once.
    m_canvas->select({band, object});
    changed();
    return true;
}

void ReportDesignerWindow::addBand(ReportBand::Type type)
{
    const int band = m_editor.addBand(type);
    m_canvas->layoutChanged();
    m_canvas->select({band, -1});
    changed();
}

void ReportDesignerWindow::removeSelected()
{
    // A copy is taken because the indexes are needed for the removal and mean nothing after it. An
    // object index of -1 stands for the band itself.
    const ReportLayoutEditor::Hit hit = m_canvas->selection();
    if (hit.band < 0) return;
    if (hit.object >= 0)
        m_editor.removeObject(hit.band, hit.object);
    else
        m_editor.removeBand(hit.band);
    m_canvas->layoutChanged();
    // The old indexes may now name another object or none, so the selection is cleared. The
    // repaint requested just before is only scheduled and runs after this.
    m_canvas->select({});
    changed();
}

// Fills the form from the selection. An object's band is shown along with it, so both boxes are
// enabled then; with only a band selected the object fields keep their last texts but are
// disabled.
void ReportDesignerWindow::showSelection()
{
    const ReportLayoutEditor::Hit hit = m_canvas->selection();
    // Setting a number box, check box or font box fires its change signal. Without this flag the
    // first one would run applyProperties() while the other fields still hold the previous
    // selection, and overwrite the new object with those values.
    m_loading = true;
    m_objectBox->setEnabled(hit.object >= 0);
    m_bandBox->setEnabled(hit.band >= 0);
    if (hit.object >= 0) {
        const ReportObject& o = m_editor.object(hit.band, hit.object);
        m_name->setText(o.name);
        m_text->setText(o.text);
        m_field->setText(o.field);
        m_format->setText(o.format);
        // An empty family, and below a size of 0, mean the layout's own font, so the form shows
        // the value that really prints.
        m_font->setCurrentFont(QFont(o.font.family.isEmpty() ? m_editor.layout().font.family : o.font.family));
        m_fontSize->setValue(o.font.size > 0 ? o.font.size : m_editor.layout().font.size);
        m_bold->setChecked(o.font.bold);
        m_x->setValue(o.rect.x());
        m_y->setValue(o.rect.y());
        m_w->setValue(o.rect.width());
        m_h->setValue(o.rect.height());
    }
    if (hit.band >= 0) {
        const ReportBand& b = m_editor.band(hit.band);
        m_bandName->setText(b.name);
        m_bandHeight->setValue(b.height);
        m_dataset->setText(b.dataset);
        m_condition->setText(b.condition);
    }
    m_loading = false;
}

void ReportDesignerWindow::applyProperties()
{
    if (m_loading) return;
    const ReportLayoutEditor::Hit hit = m_canvas->selection();
    if (hit.band < 0) return;
    if (hit.object >= 0) {
        ReportObject& o = m_editor.object(hit.band, hit.object);
        o.name = m_name->text().trimmed();
        o.text = m_text->text();
        o.field = m_field->text().trimmed();
        o.format = m_format->text().trimmed();
        const QString family = m_font->currentFont().family();
        // The reverse of what showSelection() does: a font equal to the layout's is stored as
        // empty or 0, so the object goes on following the layout. With a layout size of 10,
        // choosing 10 stores 0 and choosing 12 stores 12.
        o.font.family = family == m_editor.layout().font.family ? QString() : family;
        o.font.size = m_fontSize->value() == m_editor.layout().font.size ? 0 : m_fontSize->value();
        o.font.bold = m_bold->isChecked();
        o.rect = QRectF(m_x->value(), m_y->value(), m_w->value(), m_h->value());
    } else {
        ReportBand& b = m_editor.band(hit.band);
        b.name = m_bandName->text().trimmed();
        b.height = m_bandHeight->value();
        b.dataset = m_dataset->text().trimmed();
        b.condition = m_condition->text().trimmed();
    }
    // The fields were written straight into the object or band, past the editor's own methods, so
    // the editor has to be told. The canvas then takes its size again, as a band's height may have
    // changed.
    m_editor.touch();
    m_canvas->layoutChanged();
    changed();
}

void ReportDesignerWindow::changed()
{
    m_report.setLayout(m_editor.layout());
    // A hidden preview is not prepared on each edit; opening its tab does that.
    if (m_tabs->currentIndex() == 1) refreshPreview();
}

void ReportDesignerWindow::refreshPreview()
{
    m_report.setLayout(m_editor.layout());
    // Dropped first, so that previewPage() is null and not a page of the former layout when
    // preparing throws.
    m_previewPage.reset();
    try {
        const std::shared_ptr<ReportDocument> doc = m_report.prepare();
        // Only page 1 is laid out, so the total page count is known here only when the report ends
        // on that page; otherwise 0 is passed on.
        m_previewPage = doc->page(1);
        m_previewError->clear();
        m_preview->setPixmap(QPixmap::fromImage(ReportPainter::image(*m_previewPage, 96.0, doc->totalPagesForText())));
    } catch (const ReportError& e) {
        m_previewError->setText(e.message());
        // The old picture goes too, so an error never stands above a page that no longer matches
        // the layout.
        m_preview->clear();
    }
}

bool ReportDesignerWindow::save()
{
    if (m_report.fileName().isEmpty()) {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Kaydet"), QString(),
                                                          QStringLiteral("Rapor dosyaları (*.frf *.fr3)"));
        // A cancelled file dialog counts as not saved, which keeps the window open when the save
        // was asked for while closing.
        return !path.isEmpty() && saveAs(path);
    }
    return saveAs(m_report.fileName());
}

bool ReportDesignerWindow::saveAs(const QString& path)
{
    try {
        m_report.setLayout(m_editor.layout());
        // Writing comes before the file name, modified mark and title are changed. If it throws,
        // these three stay as they were and the layout still counts as unsaved.
        m_report.save(path);
        m_editor.layout().fileName = path;
        m_editor.setModified(false);
        setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(path));
        return true;
    } catch (const ReportError& e) {
        m_messages.error(e.message());
        return false;
    }
}

void ReportDesignerWindow::closeEvent(QCloseEvent* event)
{
    if (m_editor.isModified()) {
        const CloseAnswer answer = m_messages.askBeforeClose(QStringLiteral("Rapor değişti. Kaydedilsin mi?"));
        // The window stays open when the user says so, and also when saving was chosen but failed
        // or was cancelled, so the changes are not lost. Any other answer closes without saving.
        if (answer == CloseAnswer::Stay || (answer == CloseAnswer::Save && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace nor
