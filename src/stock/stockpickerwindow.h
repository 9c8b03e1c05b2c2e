#pragma once

#include "pickerwindow.h"
#include "stockpickerquery.h"

#include <QColor>
#include <QPalette>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace nor::stock {

class OpenDocuments;

/// @brief The picker frame with what both stock pickers add: the list of
/// cards in a tab beside the current card's movements, the remaining-quantity
/// colours, several rows selected at once and "Secilenleri Aktar" into an
/// open document. The search bar, the list and the protocol (`pick`) are
/// the frame's.
///
/// Caller protocol:
/// @code
///   Tfrm_stokadi_arama ara(session, messages, this);
///   ara.openDocuments = &openDocuments;             // for "Secilenleri Aktar"
///   ara.stokaktarimhedefi = QStringLiteral("fatura"); // the document it serves
///   if (ara.pick())                                  // none: nothing chosen
///       … ara.t_stok().asString(QStringLiteral("STOKNO")) …
/// @endcode
class StockPickerWindow : public shell::PickerWindow {
    Q_OBJECT
public:
    StockPickerWindow(shell::Session& session, Messages& messages, StockPickerKind kind, QWidget* parent = nullptr);
    ~StockPickerWindow() override;

    /// The key of the document window "Secilenleri Aktar" serves ("fatura",
    /// "irsaliye", "siparis", "MALZEME LİSTESİ"; any other key serves none).
    QString stokaktarimhedefi;
    /// The open document windows; without it, or without an open window of
    /// the key's kind, the transfer adds no line anywhere.
    OpenDocuments* openDocuments = nullptr;

    /// `t_stok`: the list of cards.
    [[nodiscard]] Dataset& t_stok() { return list(); }
    [[nodiscard]] StockPickerQuery& stockQuery() { return m_stock; }

    // Handlers, as the controls call them.
    /// A change of the search text: the list tab comes to the front.
    void edt_araChange(const QString& text) override;
    /// "Secilenleri Aktar".
    void SpeedButton2Click();
    /// Shows the movement tab of the current card.
    void showMovements();

    /// The background a remaining-quantity colour paints.
    [[nodiscard]] static QColor colour(RemainingColour c, const QPalette& palette);

    /// "İçindeki Kelimeyi Ara": the frame's `chk_icinde`, under the name the document windows set it by.
    QCheckBox* CheckBox1;
    QPushButton* SpeedButton2;
    QTabWidget* PageControl1;
    DataGrid* grid_hareket;

protected:
    /// The typed quantities of "Miktar Sor"; unset: 1 for every stock.
    [[nodiscard]] virtual QuantityQuestion quantityQuestion() { return {}; }
    void addTab(QWidget* page, const QString& caption);

    StockPickerQuery m_stock;

private:
    std::unique_ptr<Dataset> m_movements;
};

}  // namespace nor::stock
