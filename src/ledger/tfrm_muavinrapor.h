#pragma once

#include "chartaccount.h"
#include "ledgercriteria.h"
#include "logincontext.h"
#include "rights.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace nor {
class Dataset;
class DatasetModel;
class Messages;
class Report;
}  // namespace nor

namespace nor::ledger {

/// "Genel Muhasebe Raporları": the voucher lines under the criteria, their
/// totals, the ledger books printed from the list, the group and unbalanced
/// reports, the trial balance ("Mizan" tab) and the maintenance commands
/// ("İşlemler", "Düzeltmeler"). Opened under the key "gmuhasebe1".
class Tfrm_muavinrapor : public QDialog {
    Q_OBJECT
public:
    Tfrm_muavinrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_muavinrapor() override;

    [[nodiscard]] Dataset& list() { return *m_list; }
    [[nodiscard]] Dataset& trialRows() { return *m_trial; }
    /// The criteria as the boxes hold them.
    [[nodiscard]] LedgerCriteria criteria() const;
    /// Puts a criterion into its box by the member's box name ("hesapKodu1").
    void setCriterion(const QString& box, const QString& text);

    /// The ledger-account picker; "Muhasebe Kodu Arama" unless a test puts its own.
    std::function<std::optional<ChartAccount>()> pickAccount;
    /// Shows a prepared print: the preview unless a test puts its own.
    std::function<void(Report&)> preview;
    /// Asks a number for a renumbering; none when cancelled.
    std::function<std::optional<QString>(const QString& caption)> askText;
    /// Opens the statement window for an account code.
    std::function<void(const QString& hesapkodu)> openStatement;

    // Handlers, as the menu items and buttons call them.
    bool Listele1Click();  ///< "Listele F7"
    bool printList(const QString& layout);
    bool GrupRaporlari1Click();  ///< "İndexe Göre Grup Raporları"
    bool Tutmayanlar1Click();    ///< "Fiş Toplamları  Tutmayan Kayıtlar"
    bool HesapEkstresi1Click();
    bool MizanOlustur1Click();  ///< "Mizan Oluştur"
    bool MizanListele1Click();  ///< "LİSTELE"
    bool MizanYazdir(const QString& layout);
    /// A maintenance command by its caption; false when it did not run.
    bool maintenance(const QString& caption);

    QHash<QString, QLineEdit*> boxes;  ///< criteria boxes by member name
    QComboBox* cmb_sira;               ///< the order box
    QLabel* lbl_kayitsayisi;           ///< "Kayıt Sayısı :"
    QLabel* lbl_toplamborc;            ///< "Toplam Borc"
    QLabel* lbl_toplamalacak;          ///< "Toplam Alacak"
    QCheckBox* chk_eskisil;            ///< "Eski Mizan Rapor Kayıtlarını Sil"
    QCheckBox* chk_hareketgoren;       ///< "Mizanda Yalnız Hareket Görmüş Hesapları Getir"
    QLineEdit* edt_raporadi;           ///< "Rapor Adı"
    QLineEdit* edt_raporno;            ///< "Rapor No"
    QLabel* lbl_mizantoplam;
    QTabWidget* tabs;
    QTableView* grid;
    QTableView* grid_mizan;

private:
    [[nodiscard]] std::optional<LedgerCondition> listedCondition();
    void showTotals(const LedgerCondition& c);
    [[nodiscard]] QList<qint64> listedKeys();
    bool printOver(Dataset& rows, const QString& layout, const QHash<QString, QString>& texts = {});

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<Dataset> m_trial;
    std::unique_ptr<DatasetModel> m_listModel;
    std::unique_ptr<DatasetModel> m_trialModel;
    LedgerCondition m_condition;  ///< the last list's condition
};

}  // namespace nor::ledger
