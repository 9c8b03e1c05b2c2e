#pragma once

#include "logincontext.h"
#include "stockpickerquery.h"

#include <QColor>
#include <QDialog>
#include <QPalette>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::stock {

class OpenDocuments;

/// @brief The frame both stock pickers share: the search bar, the list of
/// cards with the remaining-quantity colours, the movement tab, the picker
/// protocol (`kayitsec`) and "Secilenleri Aktar" into an open document.
///
/// Caller protocol:
/// @code
///   Tfrm_stokadi_arama ara(session, messages, this);
///   ara.openDocuments = &openDocuments;             // for "Secilenleri Aktar"
///   ara.stokaktarimhedefi = QStringLiteral("fatura"); // the document it serves
///   const QString key = ara.kayitsec();             // KAYIT_NO or "-1"
///   if (key != QLatin1String("-1")) … ara.t_stok().asString(QStringLiteral("STOKNO")) …
/// @endcode
class StockPickerWindow : public QDialog {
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

    /// Shows the window modally; the chosen card's `KAYIT_NO` as text, or
    /// "-1" when cancelled or when the list is empty.
    QString kayitsec();
    /// What kayitsec returns for a dialog that ended with `code`.
    [[nodiscard]] QString resultFor(int code) const;

    [[nodiscard]] Dataset& t_stok() { return m_query.t_stok(); }
    [[nodiscard]] StockPickerQuery& sorgu() { return m_query; }

    // Handlers, as the controls call them.
    void FormShow();
    void edt_araChange(const QString& text);
    void headerClick(const QString& field);
    /// "Secilenleri Aktar".
    void SpeedButton2Click();
    /// Shows the movement tab of the current card.
    void showMovements();

    /// The background a remaining-quantity colour paints.
    [[nodiscard]] static QColor colour(RemainingColour c, const QPalette& palette);

    /// The Caps Lock state the typed search reads; replaceable in tests.
    std::function<LetterCase()> capsLock;

    QComboBox* cbx_aranacak;
    QLineEdit* edt_ara;
    QCheckBox* CheckBox1;  ///< "İçindeki Kelimeyi Ara"
    QPushButton* SpeedButton2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    DataGrid* cxGrid1;
    QTabWidget* PageControl1;
    DataGrid* grid_hareket;

protected:
    void showEvent(QShowEvent* event) override;
    /// The search as the controls state it.
    [[nodiscard]] virtual StockSearch currentSearch() const;
    /// The typed quantities of "Miktar Sor"; unset: 1 for every stock.
    [[nodiscard]] virtual QuantityQuestion quantityQuestion() { return {}; }
    /// Called after the list was reloaded.
    virtual void listChanged();
    void guarded(const std::function<void()>& work);
    void addTab(QWidget* page, const QString& caption);

    shell::Session& m_session;
    Messages& m_messages;
    StockPickerQuery m_query;
    QWidget* m_searchBar;

private:
    std::unique_ptr<Dataset> m_movements;
    bool m_shown = false;
};

}  // namespace nor::stock
