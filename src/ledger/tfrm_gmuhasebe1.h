#pragma once

#include "chartaccount.h"
#include "logincontext.h"
#include "quickvoucher.h"
#include "voucherentry.h"
#include "windowrequest.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace nor {
class Dataset;
class DatasetModel;
class Report;
class Messages;
}  // namespace nor

namespace nor::shell {
class ModuleOpener;
class TJXDBEdit;
}  // namespace nor::shell

namespace nor::ledger {

class VoucherLinePanel;

/// "Genel Muhasebe": the lines of the company's ledger vouchers
/// (`GMUHASEBE1`), typed, found and corrected; the quick vouchers of an
/// invoice total. Module key "gmuhasebe1". The rules are VoucherEntry's.
class Tfrm_gmuhasebe1 : public QDialog {
    Q_OBJECT
public:
    static const QString kEmptyList;  ///< the empty list's text

    Tfrm_gmuhasebe1(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_gmuhasebe1() override;

    [[nodiscard]] Dataset& lines() { return *m_lines; }
    [[nodiscard]] VoucherEntry& entry() { return *m_entry; }
    /// The window's top bar as the user set it.
    [[nodiscard]] VoucherTopBar topBar() const;

    /// The ledger-account picker with its first search column; "Muhasebe
    /// Kodu Arama" unless a test puts its own.
    std::function<std::optional<ChartAccount>(const QString& searchColumn)> pickAccount;
    /// The voucher picker; "Fiş Arama" unless a test puts its own.
    std::function<std::optional<qint64>()> pickLine;
    /// Asks the grand total of a quick voucher; none when cancelled.
    std::function<std::optional<double>()> askTotal;
    /// The journal voucher listed when the window is shown (empty: none).
    QString startVoucher;

    /// Opens another window by its request (the chart, the reports, the
    /// statement); the program's opener unless a test puts its own.
    std::function<void(const shell::WindowRequest& request)> openWindow;
    /// Opens a line's source document in the window that keeps it; set by
    /// the window's registration (the document windows live elsewhere).
    std::function<void(const VoucherSource&)> openSourceDocument;
    /// Opens the module of a "Hızlı Menu" key; set by the window's registration.
    std::function<void(const QString& key)> openQuickMenu;
    /// Shows a prepared print: the preview unless a test puts its own.
    std::function<void(Report&)> preview;
    /// Hands a new workbook to the desktop; the desktop's program unless a test puts its own.
    std::function<bool(const QString& path)> workbookOpener;

    /// Rights and parameters, the top bar; once, at the first show.
    void FormShow();

    // Handlers, as the buttons and menu items call them.
    bool btn_yeniClick();
    bool btn_kaydetClick();
    bool btn_degistirClick();
    void btn_iptalClick();
    bool btn_silClick();
    bool FiiKompleSil1Click();
    bool KopyasnOlutur1Click();
    void btn_bulClick();
    void btn_hepsiniClick();
    void btn_yeniyevmiyeClick();
    void MuhasebeFiiAra1Click();
    void MuhasebeKoduAra1Click(const QString& searchColumn = {});
    bool HesapKoduveAdBo1Click();
    bool EkranParametreleriniYkle1Click();
    bool HesapPlan1Click();
    bool MuhasebeRaporlar1Click();
    bool HesapEkstresi1Click();
    bool btn_yazdirClick();
    /// "Ön Muhasebe Kaydını Getir" and a double-click on a line: the line's source document.
    bool OnMuhasebeKaydiniGetir1Click();
    /// "Secilenleri Getir": only the selected lines.
    void SecilenleriGetir1Click();
    /// "İlgili Muhasebe Fişini Getir": the lines of the current line's voucher number.
    void IlgiliMuhasebeFisiniGetir1Click();
    /// "Excele Aktar": needs `VERIVER`; the loaded lines into a new workbook; the file, or empty.
    QString ExceleAktar1Click();

    QComboBox* cmb_hizlimenu;  ///< "Hızlı Menu"
    QLineEdit* Edit1;          ///< journal number to find
    QLineEdit* edt_tarih;
    QComboBox* ComboBox1;  ///< "FİŞ TÜRÜ"
    QLineEdit* EDT_yevmiyeno;
    QButtonGroup* RadioGroup1;  ///< 0 "Satış Fat.", 1 "Alım Fat.", 2 "Boş"
    QButtonGroup* RadioGroup2;  ///< 0 "Kasa", 1 "Banka", 2 "Boş"
    VoucherLinePanel* panel;
    shell::TJXDBEdit* DBEdit1;  ///< `HESAPKODU`
    QTableView* grid;

    /// Closing leaves the open voucher: refused while the user fixes it.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// The top bar shows the journal number the rules gave a line.
    void showOpenJournal();
    bool quickVoucher(QuickVoucher::Kind kind);
    bool require(shell::Right right, const QString& refusal = {});
    void locateKey(qint64 key);

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_lines;
    std::unique_ptr<VoucherEntry> m_entry;
    shell::Rights m_rights;
    bool m_shown = false;
};

}  // namespace nor::ledger
