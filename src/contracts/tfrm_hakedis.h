#pragma once

#include "progresspayments.h"
#include "recordfields.h"
#include "recordwindow.h"
#include "requests/contractrequests.h"

#include <functional>
#include <optional>

class QAction;
class QPushButton;
class QTabWidget;

namespace nor::contracts {

/// @brief "HAKEDİŞ": the company's progress payments (or one site's) in the
/// grid and the current one on two pages, in the record cycle of the frame
/// under the rights of "hakedis". Leaving an amount box computes the line
/// again; the save stores it with its two "HKDS" account rows
/// (ProgressPayments::save). The site, owner and craftsman pickers, the
/// copy and the craftsman's account movements.
class Tfrm_hakedis : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_hakedis(shell::Session& session, Messages& messages, shell::ProgressPaymentsRequest request,
                 QWidget* parent = nullptr);
    ~Tfrm_hakedis() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] ProgressPayments book() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_fields.editor(column); }
    [[nodiscard]] columns::RecordValues readControls(QStringList* problems = nullptr) const;

    /// The site picker: number, name, owner's code and title; none when cancelled.
    std::function<std::optional<QStringList>()> pickSite;
    /// The account picker (caption): code and title; none when cancelled.
    std::function<std::optional<QStringList>(const QString& caption)> pickAccount;

    /// The position picker: code and description; none when cancelled.
    std::function<std::optional<QStringList>()> pickPosition;

    /// Leaving an amount box while open: the amounts computed again.
    void amountLeft();
    bool SantiyeAraClick();        ///< "..." beside the site ("Şantiye Ara")
    bool SahibiAraClick();         ///< "..." beside the owner ("Şantiye Carı Kart Arama")
    bool UstaAraClick();           ///< "..." beside the craftsman ("Usta Cari Kod Ara")
    bool PozAraClick();            ///< double-click on "Poz Kodu - Adı"
    bool SecilenleriGetirClick();  ///< "Seçilenleri Getir": the grid's selected rows alone
    bool KopyaClick();             ///< "Kopyasını Oluştur"
    bool UstaHareketClick();       ///< "Ustanın Tüm Carı Hareketleri"

    QTabWidget* pages;
    QAction* SecilenleriGetir1;
    QPushButton *btn_kaydet, *btn_yeni, *btn_iptal, *btn_degistir, *btn_sil, *btn_kopya, *btn_ustahareket, *btn_kapat,
        *btn_santiyeara, *btn_sahibiara, *btn_ustaara;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_fields.editor(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    /// The reports go over the payments the list shows.
    std::optional<columns::ListStatement> reportRows() override { return m_shown; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildCommands();
    void openList(qint64 key = 0);
    void showList(const columns::ListStatement& statement, qint64 key);
    void rowChanged();
    void fill(const columns::RecordValues& row);
    void followLock(bool locked);
    bool takePicked(const std::function<void(columns::RecordValues&)>& take);

    shell::Session& m_session;
    shell::ProgressPaymentsRequest m_request;
    RecordFields m_fields;
    columns::RecordValues m_row;
    std::optional<columns::ListStatement> m_shown;  ///< the statement of the list shown
};

}  // namespace nor::contracts
