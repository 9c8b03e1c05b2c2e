#pragma once

#include "chartaccount.h"
#include "ledgerreportdefinition.h"
#include "reportwindow.h"
#include "trialbalance.h"

#include <QHash>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::ledger {

/// "Genel Muhasebe Raporları": the voucher lines under the criteria, their
/// totals, the ledger books printed from the list, the group and unbalanced
/// reports, the trial balance ("Mizan" tab) and the maintenance commands
/// ("İşlemler", "Düzeltmeler"), on the criteria-report frame. Opened under
/// the key "gmuhasebe1".
class Tfrm_muavinrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    Tfrm_muavinrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_muavinrapor() override;

    [[nodiscard]] Dataset& list() { return listDataset(); }
    [[nodiscard]] Dataset& trialRows() { return *m_trial; }
    [[nodiscard]] LedgerReportQuery& rules() { return static_cast<LedgerReportQuery&>(query()); }
    /// The criteria as the boxes hold them.
    [[nodiscard]] LedgerCriteria criteria() const;
    /// Puts a criterion into its box by the box's name ("hesapKodu1"; "mizan/…" for the "Mizan" tab).
    void setCriterion(const QString& box, const QString& text);

    /// The ledger-account picker; "Muhasebe Kodu Arama" unless a test puts its own.
    std::function<std::optional<ChartAccount>()> pickAccount;
    /// The voucher picker: the chosen line's key; "Fiş Arama" unless a test puts its own.
    std::function<std::optional<qint64>()> pickVoucher;
    /// Shows a prepared print: the preview unless a test puts its own.
    std::function<void(shell::LayoutPrint&)> preview;
    /// Asks the start of a renumbering (box title, question, proposed text); none when cancelled.
    std::function<std::optional<QString>(const QString& caption, const QString& question, const QString& preset)>
        askText;
    /// Opens the statement window for an account code.
    std::function<void(const QString& hesapkodu)> openStatement;

    // Handlers, as the menu items and buttons call them.
    bool Listele1Click();  ///< "Listele F7": the list, and its totals when it holds lines
    /// A layout of the ledger books over the refreshed list.
    bool printList(const QString& layout);
    /// A ".fr3" ledger over the list as it stands, its totals and its journal groups.
    bool printLedger(const QString& layout);
    bool YevmiyeNoHareketRaporu1Click();  ///< "YevmiyeNo/Hareket Raporu (Fr3)"
    bool GrupRaporlari1Click();           ///< "İndexe Göre Grup Raporları"
    bool Tutmayanlar1Click();             ///< "Fiş Toplamları  Tutmayan Kayıtlar"
    bool HesapEkstresi1Click();
    void HesapKoduAraClick();   ///< the account button beside "Hesap Kodu"
    void HesapAdiAraClick();    ///< the account button beside "Hesap Adı"
    void FisNoAraClick();       ///< the voucher button beside "Fiş No"
    bool MizanOlustur1Click();  ///< "Mizan Oluştur"
    bool MizanListele1Click();  ///< "Listele" / "LİSTELE"
    bool MizanYazdir(const QString& layout);
    void MizanExceleAktarClick();
    void MizanDisariyaVerClick();
    void MizanHesapKoduAraClick();
    void MizanHesapAdiAraClick();
    /// A maintenance command by its caption; false when it did not run.
    bool maintenance(const QString& caption);

    QLineEdit* edt_toplamborc;    ///< "Toplam Borc"
    QLineEdit* edt_toplamalacak;  ///< "Toplam Alacak"
    QCheckBox* chk_eskisil;       ///< "Eski Mizan Rapor Kayıtlarını Sil"
    QCheckBox* chk_hareketgoren;  ///< "Mizanda Yalnız Hareket Görmüş Hesapları Getir"
    QCheckBox* chk_kebir;         ///< "Kebire Göre Toplamları Getir"
    QLineEdit* edt_raporadi;      ///< "Rapor Adı"
    QLineEdit* edt_raporno;       ///< "Rapor No"
    /// The "Mizan" tab's criteria boxes by name ("hesapKodu1", …, "raporNo").
    QHash<QString, QLineEdit*> trialBoxes;
    /// Its totals: "Toplam Borc", "Toplam Alacak", "Bakiye Borc", "Bakiye Alacak".
    QLineEdit *edt_mtborc, *edt_mtalacak, *edt_mtbakiyeborc, *edt_mtbakiyealacak;
    /// The money documents without a voucher, named after a build.
    QLabel* lbl_fissizevrak;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTrialTab();
    void buildMenus();
    [[nodiscard]] TrialBalanceCriteria trialCriteria() const;
    /// A layout over named row sources.
    std::unique_ptr<shell::LayoutPrint> sourcesPrint(const QString& layout,
                                                     const QList<std::pair<QString, columns::ListStatement>>& sources);
    bool showLayout(const std::function<std::unique_ptr<shell::LayoutPrint>()>& make);
    [[nodiscard]] QList<qint64> listedKeys();
    void openTrialRows(const columns::ListStatement& rows);
    [[nodiscard]] std::optional<QString> pickDistinct(const QString& table, const QString& column);

    std::unique_ptr<Dataset> m_trial;
    DataGrid* m_trialGrid;
    QHash<QObject*, QString> m_trialPickers;  // box → column of the distinct-value picker on "gmrapor"
};

}  // namespace nor::ledger
