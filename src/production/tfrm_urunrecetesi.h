#pragma once

#include "recipebook.h"
#include "recordwindow.h"

#include <QHash>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nor::shell {
class DocumentLineGrid;
}

namespace nor::production {

/// "Ürün Recetesi": a product's recipe (header with its five costs) and its
/// component lines, in the record cycle of the frame (new, save, change,
/// cancel, delete under the module's rights), with the copy, the recipe
/// search and the product and component picks. The totals follow every
/// change of a line or a cost.
class Tfrm_urunrecetesi : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_urunrecetesi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_urunrecetesi() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] RecipeBook book() const;

    /// `urunrecetesi_receteno`: when set before the window is shown, only the recipe of that number is listed.
    QString urunrecetesi_receteno;

    /// The header as the boxes hold it; none when a number does not read (refused at its box).
    [[nodiscard]] std::optional<columns::RecordValues> readHeader();
    [[nodiscard]] const QList<columns::RecordValues>& recipeLines() const { return m_lines; }
    /// The header box of a column; nullptr when the form has none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }

    bool SpeedButton3Click();  ///< "Kopyasını Oluştur"
    bool ReceteAraClick();     ///< "Recete Ara"
    bool BitBtn6Click();       ///< "Ürün Arama"
    bool StokAra1Click();      ///< "Stok Ara": a component for the current line
    bool SatirSilClick();      ///< the line navigator's delete
    /// What the product and component picks do with the chosen stock card.
    bool takeProduct(qint64 stockKey);
    bool takeComponent(qint64 stockKey, int row);
    /// "Gider Toplamı", "Recete Tutarı" and the unit cost again, after a cost box was left.
    void gidertopla();

    shell::DocumentLineGrid* DBGrid1;
    QComboBox* cmb_fiyatlandirma;
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil, *SpeedButton3, *btn_receteara, *BitBtn6,
        *btn_stokara, *btn_satirsil, *btn_kapat;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    void clearCallerInputs() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands();
    void openList(qint64 key = 0);
    void rowChanged();
    void fill(const columns::RecordValues& header);
    void showLines();
    void showTotals();
    void lineEdited(int row, int column);

    shell::Session& m_session;
    QHash<QString, QWidget*> m_editors;
    columns::RecordValues m_header;
    QList<columns::RecordValues> m_lines;
    bool m_filling = false;
};

}  // namespace nor::production
