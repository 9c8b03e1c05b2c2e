#pragma once

#include "reportwindow.h"
#include "requests/realestaterequests.h"

#include <functional>
#include <optional>
#include <utility>

namespace nor {
class Report;
}

namespace nor::realestate {

/// @brief "Emlak Raporları ": the real-estate report on the criteria-report
/// frame; the account pickers of the code and name boxes, the sales reports
/// and the designer of the five layouts. It changes no record.
class Tfrm_emlakraporlari : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::RealEstateReportRequest::kWindowClass;

    Tfrm_emlakraporlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "Kayıtno Göster": the record-number column shown again.
    void KayitnoGoster1Click();
    /// "Grid Sql Uygula": the company's records that meet the grid's column
    /// filter, read again from the database; the statement is shown first.
    bool GridSqlUygula1Click();
    /// "Listelenen Kayitlari Kilitle": locks the records the list shows
    /// (those the column filter lets through), of the company only.
    bool ListelenenKayitlariKilitle1Click();

    /// "Excele Ver": the list as shown into the Excel file chosen last for
    /// it, without asking; the file is asked for at its first use.
    bool ExceleVer1Click();
    /// The file "Excele Ver" writes; empty until one is chosen.
    QString excelFile;

    /// The grid's unbound tick column "Seçim".
    static inline const QString kMarkField = QStringLiteral("SECIM");
    /// "Tüm Kayıtlar Kilitlendi."
    static const QString kLocked;

    /// The account picker of the "..." buttons: the card's code and title,
    /// none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;

    QMenu* mnu_satis;   ///< "Satış Raporu"
    QMenu* mnu_dizayn;  ///< "Dizayn Et"
    QMenu* pm_grid;     ///< the list's pop-up

private:
    /// A "..." button beside `field`: the chosen card's code (or title) into the boxes named.
    void addAccountButton(const QString& field, const QString& name, bool title, const QStringList& boxes);
};

}  // namespace nor::realestate
