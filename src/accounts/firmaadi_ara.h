#pragma once

#include "firmaadi_arasorgu.h"
#include "logincontext.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace nor {
class DatasetModel;
class Messages;
}  // namespace nor

namespace nor::accounts {

class KartRenkModeli;

/// "Firma Adı Arama": the one dialog through which every window chooses a
/// current account.
///
/// Caller protocol:
/// @code
///   Tfrm_firmaadi_ara ara(session, messages, this);
///   ara.inputs.firmaadi_carikod = edt_carikod->text();   // optional inputs
///   ara.setWindowTitle(QStringLiteral("M Ü Ş T E R İ")); // optional caption
///   const QString key = ara.kayitsec();                  // FIRMA_KODU or "-1"
///   if (key != QLatin1String("-1")) {
///       const QString code = ara.t_firmalar().asString(QStringLiteral("CARIKOD"));
///       const QString title = ara.t_firmalar().asString(QStringLiteral("FIRMA_ADI"));
///       …                                                // any FIRMALAR column by name
///   }
/// @endcode
/// After "-1" the dataset still stands on some row: never take it as chosen.
class Tfrm_firmaadi_ara : public QDialog {
    Q_OBJECT
    // First, so that the public inputs below can refer into the rules.
    shell::Session& m_session;
    Messages& m_messages;
    FirmaadiAraSorgu m_sorgu;

public:
    Tfrm_firmaadi_ara(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_firmaadi_ara() override;

    /// The caller's inputs; cleared when the dialog closes.
    FirmaadiAraInputs& inputs;

    /// Shows the dialog modally and returns the chosen card's `FIRMA_KODU`
    /// as text, or "-1" when the user cancelled (also when he accepted an
    /// empty list). A pre-selected code the company holds is accepted at
    /// once, without showing the dialog.
    QString kayitsec();
    /// What kayitsec returns for a dialog that ended with `code`.
    [[nodiscard]] QString resultFor(int code) const;

    /// Every `FIRMALAR` column of the chosen card, by name.
    [[nodiscard]] Dataset& t_firmalar() { return m_sorgu.t_firmalar(); }
    [[nodiscard]] FirmaadiAraSorgu& sorgu() { return m_sorgu; }

    // Handlers, as the controls call them.
    /// Rights, the first list and the focus; runs once, when first shown.
    void FormShow();
    void edt_araChange(const QString& text);
    void cxGrid1DBTableView1ColumnHeaderClick(const QString& field);
    void cxGrid1DBTableView1DblClick();
    void OKBtnClick();
    /// "Tablo Ayarlarını Kaydet".
    void Label21DblClick();
    /// "Tabloda Filtrelemeyi Aktif Et": the whole list is loaded and the grid sorts it itself.
    void Label14DblClick();
    /// "Cari Hareketini Göster": the current card's movements.
    void CariHareketiniGster1Click();

    /// The search bar reads the Caps Lock state through this; replaceable in tests.
    std::function<LetterCase(const QString& text)> capsLock;

    QComboBox* cbx_aranacak;
    QLineEdit* edt_ara;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QLabel* Label14;
    QLabel* Label21;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QTableView* grid;
    QLabel* lbl_toplamlar;
    QAction* CariHareketiniGster1;
    /// Read-only boxes of the detail panel, by field.
    QHash<QString, QLineEdit*> detay;

    /// True while the grid column of a field is shown.
    [[nodiscard]] bool isColumnShown(const QString& field) const;
    /// The dataset row the grid shows at a view row.
    [[nodiscard]] int datasetRow(int viewRow) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void guarded(const std::function<void()>& work);
    void listChanged();
    void arrangeColumns();
    void showDetail();
    void showTotals();
    [[nodiscard]] QString layoutPath() const;
    void restoreLayout();

    std::unique_ptr<DatasetModel> m_model;
    QSortFilterProxyModel* m_sort;
    KartRenkModeli* m_colours;
    QByteArray m_headerState;
    bool m_shown = false;
    bool m_autoAccept = false;
    bool m_filtering = false;
};

/// The picker shown for a criteria box: the chosen card's `CARIKOD` and
/// `FIRMA_ADI`, nothing when the user left it without a choice.
std::optional<std::pair<QString, QString>> pickAccountCodeAndTitle(shell::Session& session, Messages& messages,
                                                                   QWidget* parent);

}  // namespace nor::accounts
