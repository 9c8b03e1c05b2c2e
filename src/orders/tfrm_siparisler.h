#pragma once

#include "exportworkbook.h"
#include "logincontext.h"
#include "opendocuments.h"
#include "orderdelivery.h"
#include "requests/orderrequests.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nor {
class Messages;
}

namespace nor::orders {

/// @brief "Siparişler": the orders listed by the filter boxes with their
/// lines; the quantities delivered now, typed per line, go into the invoice
/// or delivery note open for entry (found in the open-document registry) and
/// come off the lines' remaining quantities.
class Tfrm_siparisler : public QDialog {
    Q_OBJECT
public:
    Tfrm_siparisler(shell::Session& session, Messages& messages, stock::OpenDocuments& documents,
                    QWidget* parent = nullptr);

    /// The opener's presets: the result filter, the rates and the account.
    void preset(const OrderListRequest& request);

    bool Listele1Click();         ///< F7
    bool Faturalastir1Click();    ///< F5: into the open invoice
    bool Irsaliyelestir1Click();  ///< F6: into the open delivery note
    /// "İşlemler": the listed orders, or the lines of the current one, into a new workbook.
    bool SiparisleriExceleAktar1Click();
    bool SiparisDetayiniExceleAktar1Click();

    /// What opens a written workbook (the desktop's program; tests replace it).
    ExportWorkbook::Opener workbookOpener = ExportWorkbook::desktopOpener();

    /// Columns of the lines grid; "Teslim" is the quantity delivered now.
    enum LineColumn { ColStokKodu, ColStokAdi, ColMiktar, ColKalan, ColTeslimEdilen, ColTeslim, ColSonuc, LineCount };

    QLineEdit* edt_carikod1;
    QLineEdit* edt_carikod2;
    QComboBox* edt_sonuc;
    QCheckBox* chb_bekleyen;   ///< "Bekleyen Ürünleri Getir"
    QCheckBox* chb_guncelkur;  ///< "Güncel Kurdan İşlem Yap": USD and EURO lines at the boxes' rates
    QLineEdit* edt_dolar;
    QLineEdit* edt_euro;
    QTableWidget* grd_siparis;
    QTableWidget* grd_detay;
    QPushButton *btn_faturalastir, *btn_irsaliyelestir, *btn_listele, *btn_kapat;

private:
    bool transfer(stock::DocumentKind kind, const QString& question);
    void showLines(bool waitingOnly);
    [[nodiscard]] qint64 currentOrder() const;

    shell::Session& m_session;
    Messages& m_messages;
    stock::OpenDocuments& m_documents;
    QList<OrderHeader> m_orders;
    QList<OrderLine> m_lines;
};

}  // namespace nor::orders
