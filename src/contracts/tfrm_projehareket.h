#pragma once

#include "projectstock.h"
#include "recordfields.h"
#include "recordwindow.h"
#include "requests/contractrequests.h"

#include <functional>
#include <optional>

class QPushButton;

namespace nor::contracts {

/// @brief ".:: Proje Stok Hareket ::.": the stock items used on a project
/// (a site card's, or every one of the company) in the record cycle of the
/// frame; the checks and the save of ProjectStock, the site and account pickers.
class Tfrm_projehareket : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_projehareket(shell::Session& session, Messages& messages, shell::ProjectStockRequest request,
                      QWidget* parent = nullptr);
    ~Tfrm_projehareket() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] ProjectStock book() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_fields.editor(column); }

    /// The account picker: code and title; none when cancelled.
    std::function<std::optional<QStringList>()> pickAccount;
    /// The site picker: number and name; none when cancelled.
    std::function<std::optional<QStringList>()> pickSite;

    bool SantiyeAraClick();  ///< "..." beside the project ("Şantiye Ara"), in either state
    bool CariAraClick();     ///< "..." beside the account ("Şantiye Carı Kart Arama"), only while open

    QPushButton *btn_kaydet, *btn_yeni, *btn_iptal, *btn_degistir, *btn_sil, *btn_kapat, *btn_santiyeara, *btn_cariara;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool mayRun(Command command) override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_fields.editor(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;

private:
    void openList(qint64 key = 0);
    void rowChanged();
    bool takePicked(const std::function<void(columns::RecordValues&)>& take);

    shell::Session& m_session;
    shell::ProjectStockRequest m_request;
    RecordFields m_fields;
    columns::RecordValues m_row;
};

}  // namespace nor::contracts
