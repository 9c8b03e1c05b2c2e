#pragma once

#include "accountmovementdetailquery.h"
#include "logincontext.h"

#include <QDialog>

#include <memory>

class QAction;
class QStatusBar;
class QTableView;

namespace nor {
class DatasetModel;
}

namespace nor::accounts {

/// "Cari Hareket Detayı": one account's movements, read only, with the
/// totals of the account's currency in the status bar.
///
/// The opener creates it, calls hareketleriGoster and shows it modally.
class Tfrm_cari_detay : public QDialog {
    Q_OBJECT
public:
    Tfrm_cari_detay(shell::Session& session, QWidget* parent = nullptr);
    ~Tfrm_cari_detay() override;

    /// Lists the account's movements in date and key order and titles the
    /// window with the account's title; `currency` is the card's
    /// `HESAPPARABIRIMI` the status bar sums in (blank: "TL").
    void hareketleriGoster(const AccountRef& account, const QString& unvan, const QString& currency);

    [[nodiscard]] Dataset& qry_cari_hareket() { return m_query.qry_cari_hareket(); }
    [[nodiscard]] const QStringList& statusPanels() const { return m_query.statusPanels(); }

    /// Grid columns with their titles, in order; `KAYITNO` is hidden.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& columns();

    QTableView* grid;
    QStatusBar* statusBar;
    QAction* Kapat1;

protected:
    void done(int result) override;

private:
    void arrangeColumns();

    AccountMovementDetailQuery m_query;
    std::unique_ptr<DatasetModel> m_model;
};

}  // namespace nor::accounts
