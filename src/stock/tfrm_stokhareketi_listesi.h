#pragma once

#include "logincontext.h"
#include "opendocuments.h"
#include "stockmovementlistservice.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::stock {

/// @brief "Stok Detayı": a read-only list of stock movements that documents
/// and cards open to look back, with the transfers of earlier movements into
/// the open document, the account's movements over a company range, the
/// statistics and the print.
///
/// Opener protocol: set `stokdetayi_aktarimhedefi` (and `hedefKilitli` with
/// the target's lock), then open(scope) and exec().
class Tfrm_stokdetayi : public QDialog {
    Q_OBJECT
public:
    Tfrm_stokdetayi(shell::Session& session, Messages& messages, OpenDocuments& documents, QWidget* parent = nullptr);
    ~Tfrm_stokdetayi() override;

    QString stokdetayi_aktarimhedefi;  ///< "fatura", "irsaliye", "siparis" or "MALZEME LİSTESİ"
    bool hedefKilitli = false;         ///< the target document is locked

    /// Lists the scope's movements; the statistics cover the same scope.
    void open(const MovementScope& scope);

    void SecileniAktarClick();   ///< pop-up "Secileni Aktar"
    void btn_secaktarClick();    ///< "Sec-Aktar"
    void btn_listeleClick();     ///< "Listele"
    void btn_istatistikClick();  ///< "İstatislik  Ekranını Ac"
    void btn_yazdirClick();      ///< "Stok Hareketleri  Yazdır"
    /// "Excele Gönder": the listed movements into a new workbook; its file, or empty.
    QString btn_excelClick();
    /// Hands the workbook to the desktop; the program's by default.
    std::function<bool(const QString& path)> workbookOpener;

    [[nodiscard]] Dataset& qry_stokhareketi() { return *m_list; }
    [[nodiscard]] const MovementStatistics& statistics() const { return m_statistics; }

    DataGrid* grid;
    QLineEdit* edt_islemtarihi1;
    QLineEdit* edt_islemtarihi2;
    QComboBox* cmb_islemturu;
    QLineEdit* edt_sirketkodu1;
    QLineEdit* edt_sirketkodu2;
    QLabel* lbl_kayitsayisi;
    QLabel* lbl_istatistik;

protected:
    void done(int result) override;

private:
    void transfer(MovementTransfer command);
    void showCount();
    void guarded(const std::function<void()>& work);

    shell::Session& m_session;
    Messages& m_messages;
    OpenDocuments& m_documents;
    std::unique_ptr<Dataset> m_list;
    MovementScope m_scope;
    QString m_account;  // remembered by the first "Listele"
    MovementStatistics m_statistics;
};

}  // namespace nor::stock
