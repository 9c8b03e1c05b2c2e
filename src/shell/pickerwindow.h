#pragma once

#include "logincontext.h"
#include "pickerquery.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::shell {

/// @brief The frame of every picker: a search bar (search column, text,
/// "İçindeki Kelimeyi Ara", the first-50 box), the grid of the list, an
/// optional footer of totals, "Evet" and "Hayır", and the picker protocol:
/// kayitsec() hands back the chosen row's key as text, or "-1" when the
/// user cancels (the "Hayır" button, Esc, the close box) or accepts an
/// empty list.
///
/// A picker is a PickerDefinition and a typed pick function:
/// @code
///   std::optional<CashPick> pickCash(Session& s, Messages& m, QWidget* parent)
///   {
///       PickerWindow picker(s, m, cashPickerDefinition(), parent);
///       const std::optional<PickedRow> row = picker.pick();
///       if (!row) return std::nullopt;
///       return CashPick{row->text("KASAKODU"), row->text("KASAADI")};
///   }
/// @endcode
/// A picker with further controls (a detail panel, tabs, filters) derives
/// from this class and adds them; the search, the list and the protocol stay here.
class PickerWindow : public QDialog {
    Q_OBJECT
public:
    PickerWindow(Session& session, Messages& messages, PickerDefinition definition, QWidget* parent = nullptr);
    ~PickerWindow() override;

    [[nodiscard]] PickerQuery& query() { return *m_query; }
    [[nodiscard]] Dataset& list();
    [[nodiscard]] const PickerDefinition& definition() const { return m_query->definition(); }
    [[nodiscard]] Session& session() { return m_session; }
    [[nodiscard]] Messages& messages() { return m_messages; }

    /// The caller's preset names the row: when the first list holds rows,
    /// the picker takes its first row at once, without showing itself.
    void setAcceptAtOnce(bool on) { m_acceptAtOnce = on; }

    /// Shows the picker modally: the chosen row's key as text, "-1" when
    /// nothing was chosen. The list stays on the chosen row afterwards.
    QString kayitsec();
    /// What kayitsec returns for a dialog that ended with `code`.
    [[nodiscard]] virtual QString resultFor(int code) const;
    /// kayitsec as a value: the chosen row, none when nothing was chosen.
    std::optional<PickedRow> pick();

    // Handlers, as the controls call them.
    /// Rights, the first list, the grid layout and the focus; once, at the first show.
    void FormShow();
    /// A change of the search text.
    virtual void edt_araChange(const QString& text);
    /// A grid header click: the list sorted by its column, which becomes the search column.
    void headerClick(const QString& field);
    /// "Evet", Enter or a double-click on a row.
    void OKBtnClick();
    /// "Tablo Ayarlarını Kaydet": the grid layout into the definition's file.
    void saveLayout();
    /// "Tabloda Filtrelemeyi Aktif Et": the whole list is loaded and the grid sorts, groups and
    /// filters it itself (the column filter of its headings).
    void enableFiltering();

    /// True while the grid shows the field's column.
    [[nodiscard]] bool isColumnShown(const QString& field) const;

    /// The letter case the keyboard types in (Caps Lock), for a first search
    /// attempt; replaceable in tests.
    std::function<LetterCase(const QString& text)> capsLock;

    QComboBox* cbx_aranacak;  ///< search column; hidden when the definition lists none
    QLineEdit* edt_ara;
    QCheckBox* chk_icinde = nullptr;  ///< "İçindeki Kelimeyi Ara"
    QCheckBox* chk_ilk50 = nullptr;   ///< the first-50 box
    DataGrid* grid;
    QLabel* lbl_toplamlar = nullptr;  ///< the footer of totals
    QLabel* lbl_filtrele = nullptr;   ///< "Tabloda Filtrelemeyi Aktif Et" (with a layout file)
    QLabel* lbl_tabloayar = nullptr;  ///< "Tablo Ayarlarını Kaydet" (with a layout file)
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    /// The column the search box names: the one whose heading is chosen or
    /// typed, or a column name typed as it is.
    [[nodiscard]] QString searchColumn() const;
    /// Chooses the search column by its name (shown under its heading).
    void setSearchColumn(const QString& field);

protected:
    /// The search the controls state (text set by the caller).
    [[nodiscard]] virtual PickerSearch currentSearch() const;
    /// Opens the first list; a picker with a list of its own replaces it.
    virtual void openFirstList();
    /// After the list was opened again: columns, footer.
    virtual void listChanged();
    /// Runs window work, showing a database error instead of passing it on.
    void guarded(const std::function<void()>& work);

    /// The search bar, to add controls at its end.
    [[nodiscard]] QHBoxLayout* searchBar() const { return m_searchBar; }
    /// The column under the search bar: the grid, then what a picker adds.
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    /// The button row; "Evet" and "Hayır" at its end.
    [[nodiscard]] QHBoxLayout* buttonRow() const { return m_buttons; }
    /// Puts the widget where the grid stands (tabs that hold the grid).
    void replaceGrid(QWidget* holder);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;
    Messages& m_messages;

private:
    void applyColumns();
    void showTotals();
    void onHeaderFieldClicked(const QString& field);
    [[nodiscard]] QString layoutPath() const;
    /// The search list: each column under its heading, its name kept with it.
    void fillSearchColumns(const QStringList& fields);

    std::unique_ptr<PickerQuery> m_query;
    QHBoxLayout* m_searchBar;
    QVBoxLayout* m_body;
    QHBoxLayout* m_buttons;
    bool m_shown = false;
    bool m_acceptAtOnce = false;
    bool m_accepting = false;
    bool m_filtering = false;
};

/// The Caps Lock state where the system tells it; elsewhere the typed
/// letters say it (all capitals: upper).
[[nodiscard]] LetterCase keyboardCase(const QString& text);

}  // namespace nor::shell
