#pragma once

#include "productionwindow.h"
#include "recipebook.h"

#include <QHash>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nor::production {

/// "Ürün Recetesi": a product's recipe (header with its five costs) and its
/// component lines, in the record cycle of the frame (new, save, change,
/// cancel, delete under the module's rights), with the copy, the recipe
/// search and the product and component picks. The totals follow every
/// change of a line or a cost.
class Tfrm_urunrecetesi : public ProductionWindow {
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
    [[nodiscard]] QWidget* editor(const QString& column) const override { return m_editors.value(column); }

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
    QPushButton *SpeedButton3, *btn_receteara, *BitBtn6, *btn_stokara, *btn_satirsil;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    void afterChangeStarted() override;
    void clearCallerInputs() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    [[nodiscard]] columns::ListStatement listStatement() const override { return book().list(urunrecetesi_receteno); }
    shell::RecordOutcome removeStored(qint64 key) override { return book().remove(key); }
    void recordShown() override;
    void fill(const columns::RecordValues& header) override;
    [[nodiscard]] std::optional<columns::RecordValues> readForms() override { return readHeader(); }

    void showLines() override;

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands();
    void showTotals();
    void lineEdited(int row, int column);

    QHash<QString, QWidget*> m_editors;
};

}  // namespace nor::production
