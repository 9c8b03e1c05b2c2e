#pragma once

#include "invoicewindowcontroller.h"
#include "modulewindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace nor::invoicing {

/// @brief "Fatura": sales, purchase, return, income and expense invoices
/// entered, saved, changed and cancelled. The window only reads its
/// controls into the controller and shows what the controller holds.
class Tfrm_fatura : public shell::ModuleWindow {
    Q_OBJECT
public:
    Tfrm_fatura(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_fatura() override;

    [[nodiscard]] static shell::ModuleWindowSpec windowSpec();

    InvoiceWindowController& controller() { return m_ctl; }
    /// The account picker ("Firma Adı Arama"); set by whoever opens the window.
    AccountPicker firmaadi_ara;
    /// The kind a preset opener asks for; a new invoice of it starts when shown.
    QString presetKind;
    /// The company has no invoice yet: the window starts on a new one when shown.
    bool startNewDocument = false;

    // Handlers, as the controls call them.
    bool btn_yeniClick();
    bool btn_kaydetClick();
    bool btn_degistirClick();
    bool FaturayiIptalEt1Click();
    bool IslemiIptal1Click();
    bool EskiFaturaOlarakKaydet1Click();
    bool btn_cariClick();
    void edt_carikodEditingFinished();
    void edt_faturaturuActivated();
    void edt_acikkapaliActivated();
    void edt_iskonto1EditingFinished();
    void edt_faturanoEditingFinished();
    void cxGrid1ItemChanged(QTableWidgetItem* item);
    /// Opens a stored invoice ("Fatura Arama", the viewers of other windows).
    bool openInvoice(qint64 key);

    /// Columns of the line grid.
    enum Column { ColStokKodu, ColStokAdi, ColMiktar, ColTutar, ColKdv, ColToplam, ColumnCount };

    QLineEdit* edt_faturano;
    QComboBox* edt_faturaturu;
    QComboBox* edt_acikkapali;
    QLineEdit* edt_carikod;
    QLineEdit* edt_cariunvan;
    QPushButton* btn_cari;
    QLineEdit* edt_iskonto1;
    QLabel* lbl_faturadurumu;
    QLabel* Label94;  ///< "Son F.No:"
    QTableWidget* cxGrid1;
    QLabel* lbl_malzemetutari;
    QLabel* lbl_kdvtutari;
    QLabel* lbl_geneltoplam;
    QLabel* lbl_tutaryazisi;

protected:
    void loadData() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void takeCommands();
    /// Shows the controller's state: lock, header, lines, totals, status.
    void refresh();
    [[nodiscard]] static double cellNumber(QTableWidgetItem* item);

    shell::Session& m_session;
    InvoiceWindowController m_ctl;
    bool m_refreshing = false;
    bool m_started = false;
};

}  // namespace nor::invoicing
