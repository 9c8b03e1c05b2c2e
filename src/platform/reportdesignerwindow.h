#pragma once

#include "reportlayouteditor.h"
#include "reportpage.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace nor {

class Messages;
class Report;
class ReportDesignCanvas;

/// @brief A simple report designer over a window's report: bands and objects
/// on the page, their properties (text, field, format, font, position, size),
/// add and remove, save, and a live preview over the report's own rows. What
/// is designed becomes the report's layout.
class ReportDesignerWindow : public QDialog {
    Q_OBJECT
public:
    ReportDesignerWindow(Report& report, Messages& messages, QWidget* parent = nullptr);
    ~ReportDesignerWindow() override;

    [[nodiscard]] ReportLayoutEditor& editor() { return m_editor; }
    [[nodiscard]] ReportDesignCanvas& canvas() { return *m_canvas; }
    /// Adds an object of the kind to the selected band (or the first band); returns false without a band.
    bool addObject(ReportObject::Kind kind);
    void addBand(ReportBand::Type type);
    /// Removes the selected object, or the selected band.
    void removeSelected();
    /// Saves to the report's file (asking for a name when it has none); false on failure.
    bool save();
    bool saveAs(const QString& path);
    /// Prepares the report with the layout as designed and shows its first page.
    void refreshPreview();
    /// The first page the live preview shows (null when it could not be prepared).
    [[nodiscard]] std::shared_ptr<const ReportPage> previewPage() const { return m_previewPage; }

private:
    void showSelection();
    void applyProperties();
    void changed();
    void closeEvent(QCloseEvent* event) override;

    Report& m_report;
    Messages& m_messages;
    ReportLayoutEditor m_editor;
    ReportDesignCanvas* m_canvas;
    QTabWidget* m_tabs;
    QLabel* m_preview;
    QLabel* m_previewError;
    std::shared_ptr<const ReportPage> m_previewPage;
    bool m_loading = false;
    // properties of the selected object
    QWidget* m_objectBox;
    QLineEdit *m_name, *m_text, *m_field, *m_format;
    QFontComboBox* m_font;
    QDoubleSpinBox *m_fontSize, *m_x, *m_y, *m_w, *m_h;
    QCheckBox* m_bold;
    // properties of the selected band
    QWidget* m_bandBox;
    QLineEdit *m_bandName, *m_dataset, *m_condition;
    QDoubleSpinBox* m_bandHeight;
};

}  // namespace nor
