#pragma once

#include "invoicewindowcontroller.h"
#include "modulewindow.h"
#include "opendocuments.h"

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
class Tfrm_fatura : public shell::ModuleWindow, public stock::DocumentLineTarget {
    Q_OBJECT
public:
    Tfrm_fatura(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_fatura() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowSpec();

    InvoiceWindowController& controller() { return m_ctl; }
    /// The account picker ("Firma Adı Arama"); set by whoever opens the window.
    AccountPicker firmaadi_ara;
    /// The kind a preset opener asks for; a new invoice of it starts when shown.
    QString presetKind;
    /// The open document windows the stock pickers add lines to; the
    /// window is registered there while it is open.
    void setOpenDocuments(stock::OpenDocuments* documents);
    [[nodiscard]] stock::OpenDocuments* openDocuments() const { return m_openDocuments; }

    // What the stock pickers see of the window.
    [[nodiscard]] stock::DocumentKind documentKind() const override { return stock::DocumentKind::Invoice; }
    /// New lines from a picker's transfer; refused (nothing added) while locked.
    void addLines(const std::vector<stock::PickedStock>& lines) override;

    /// "Malzeme Adı Arama" (F10) and "Malzeme Kodu Arama" (F11): the picker
    /// serves this window's transfer; the chosen card fills a new line.
    bool MalzemeAdArama1Click();
    bool MalzemeKoduArama1Click();
    /// `ComboBox1`: the price column lines take their price from.
    QComboBox* ComboBox1;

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

    bool pickStock(bool byName);

    shell::Session& m_session;
    stock::OpenDocuments* m_openDocuments = nullptr;
    InvoiceWindowController m_ctl;
    bool m_refreshing = false;
    bool m_started = false;
};

}  // namespace nor::invoicing
