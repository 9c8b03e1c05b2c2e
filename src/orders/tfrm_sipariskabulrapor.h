#pragma once

#include "exportworkbook.h"
#include "logincontext.h"
#include "orderintake.h"
#include "requests/orderrequests.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace nor {
class Messages;
}  // namespace nor

namespace nor::orders {

/// "Sipariş Kabul Raporları": the company's label orders from the local
/// intake table, filtered by the panel, with the picture of the current
/// row's order and the list into a new workbook. The table is only read:
/// the grid edits nothing and deletes nothing.
class Tfrm_sipariskabulrapor : public QDialog {
    Q_OBJECT
public:
    static inline const QString kWindowClass = OrderIntakeRequest::kWindowClass;

    Tfrm_sipariskabulrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_sipariskabulrapor() override;

    /// The account card's entry: its code in both account-code boxes.
    void presetAccount(const QString& carikod);

    /// "Listele [ F7 ]": the rows the panel asks for; false (the grid
    /// emptied, the error shown) when the table or a criterion cannot be read.
    bool listele();
    /// "Ecxele Aktar": the list as shown into a new workbook; the file, or empty.
    QString ExceleAktarClick();
    /// "..." beside the account codes / the order numbers.
    void btn_carikodaraClick();
    void btn_siparisnoaraClick();
    /// "Resmi Göster" and the picture panel's "Kapat".
    void btn_resmigosterClick();
    void btn_resimkapatClick();

    /// The panel as the user filled it.
    [[nodiscard]] OrderIntakeCriteria criteria() const;
    /// The picture file the panel showed last (empty before any).
    [[nodiscard]] const QString& shownPicture() const { return m_picture; }
    [[nodiscard]] QTableView* grid() const { return m_grid; }
    [[nodiscard]] QStandardItemModel* model() const { return m_model; }

    /// The pickers and the workbook's opener: the program's unless a test puts its own.
    std::function<std::optional<QString>()> pickAccountCode;
    std::function<std::optional<QString>()> pickOrderNumber;
    ExportWorkbook::Opener workbookOpener = ExportWorkbook::desktopOpener();

    QLineEdit *edt_siparistarihi1, *edt_siparistarihi2;
    QLineEdit *edt_imalattarihi1, *edt_imalattarihi2;
    QLineEdit *edt_teslimtarihi1, *edt_teslimtarihi2;
    QLineEdit *edt_siparisno1, *edt_siparisno2;
    QLineEdit *edt_carikod1, *edt_carikod2;
    QComboBox* edt_odemesekli;
    QLineEdit *edt_siparisialan, *edt_siparisiveren, *edt_orderno, *edt_etiketadi, *edt_etiketcinsi;
    QLineEdit* edt_miktar;
    QComboBox* cmb_miktar;  ///< "K", "E", "B"
    QLineEdit* edt_fiyat;
    QComboBox* cmb_fiyat;
    QGroupBox* pnl_resim;  ///< "F o t o g r a f"
    QLabel* img_resim;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRows(const QList<QVariantList>& rows);
    void showCurrentPicture();
    /// A picked value into the from-box when it is empty, else into the to-box.
    static void fillRange(QLineEdit* from, QLineEdit* to, const QString& value);

    shell::Session& m_session;
    Messages& m_messages;
    QTableView* m_grid;
    QStandardItemModel* m_model;
    QList<QVariantList> m_rows;  ///< the listed rows, every field of OrderIntake::fields()
    QString m_picture;
    bool m_listedOnShow = false;
};

}  // namespace nor::orders
