#pragma once

#include "documenttransfer.h"
#include "logincontext.h"
#include "opendocuments.h"
#include "requests/orderrequests.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::orders {

/// @brief "Kayıt Aktarma": lists documents of one kind by the filter boxes
/// and copies the current one, or the marked delivery notes, into the
/// document open for entry in the window that opened it (found in the
/// open-document registry). The receiving window adds the lines through its
/// own line rules; its save writes everything, delivery-note marks included,
/// in one unit of work.
class Tfrm_aktarma : public QDialog {
    Q_OBJECT
public:
    Tfrm_aktarma(shell::Session& session, Messages& messages, stock::OpenDocuments& documents,
                 QWidget* parent = nullptr);
    ~Tfrm_aktarma() override;

    /// The opener's settings: the source, the target key, the account range and the operation caption.
    void preset(const DocumentTransferRequest& request);
    /// The money window that opened this one and takes its rows (cash, bank, cheque, note); none for documents.
    void setRowTarget(TransferredRowTarget* target) { m_rowTarget = target; }

    bool Listele1Click();  ///< F7
    bool Aktar1Click();    ///< F5: asks, then copies into the target
    bool KaydiExceleAktar1Click();
    bool DetayiniExceleAktar1Click();

    [[nodiscard]] TransferSource source() const;
    void setSource(TransferSource source);
    [[nodiscard]] bool severalNotes() const;

    /// Account and company pickers (the program's; a test may put its own).
    std::function<std::optional<QString>()> pickAccountCode;
    std::function<std::optional<QString>()> pickCompanyCode;
    /// Hands an exported workbook to the desktop; the program's by default.
    std::function<bool(const QString& path)> workbookOpener;

    QButtonGroup* rdg_kaynak;
    QLineEdit* edt_kaynak;  ///< the target key ("Fatura", "İrsaliye", "Sipariş")
    QLabel* lbl_islem;      ///< "." or "İRSALİYELERİ FATURALAŞTIRMA"
    QRadioButton *rdb_ustevet, *rdb_usthayir;
    QRadioButton *rdb_hareketevet, *rdb_hareketHayir;
    QCheckBox* chb_faturalastirilmamis;
    QCheckBox* chb_grupla;
    QLineEdit *edt_sirketkodu, *edt_tarih1, *edt_tarih2, *edt_vade1, *edt_vade2, *edt_evrakno1, *edt_evrakno2;
    QLineEdit *edt_carikod1, *edt_carikod2, *edt_cikiscari1, *edt_cikiscari2;
    QComboBox *cmb_evrakturu, *cmb_durum, *cmb_sirala;
    QLineEdit *edt_aciklama, *edt_ozelkod, *edt_parabirimi, *edt_tutar, *edt_kullanici;
    QLabel* lbl_kayitsayisi;
    DataGrid* grd_liste;
    DataGrid* grd_detay;
    Dataset& list() { return *m_list; }
    Dataset& detail() { return *m_detail; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    [[nodiscard]] TransferFilter filter() const;
    void showLines();
    /// Why "AKTAR" would change nothing in the document open for entry,
    /// said instead of its question; none: the transfer has something to do.
    [[nodiscard]] std::optional<QString> nothingToTransfer();
    bool intoInvoice(stock::DocumentLineTarget& target);
    bool intoDocument(stock::DocumentLineTarget& target);
    bool intoMoneyWindow(TransferSource source);
    /// The marked delivery notes (the current one when none is marked), by key order.
    [[nodiscard]] QList<int> markedRows() const;
    [[nodiscard]] bool alreadyTaken(qint64 note, const QString& number);

    shell::Session& m_session;
    Messages& m_messages;
    stock::OpenDocuments& m_documents;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<Dataset> m_detail;
    TransferSource m_listed = TransferSource::Fatura;  ///< the source of the rows listed now
    QSet<qint64> m_taken;                              ///< notes this window put into the open invoice
    TransferredRowTarget* m_rowTarget = nullptr;
    QSet<std::pair<int, qint64>> m_copied;  ///< money rows (source, key) this window copied
};

}  // namespace nor::orders
