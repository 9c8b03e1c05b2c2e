#pragma once

#include "moneylists.h"

#include <QObject>
#include <QString>

#include <memory>

namespace nor::shell {
class ReportOutputs;
}  // namespace nor::shell

namespace nor::cashbank {

class MoneyListFilter;
class MoneyWindow;

/// @brief The list prints of the cash and bank windows, in their menu
/// "İşlemler". Cash: "Kasa Listesi" (the list with the filter's figures),
/// "Günlük Kasa Raporu" (today's rows) and the report chooser "Raporlama";
/// bank: "Raporlama" and "Rapor" (Ctrl+Alt+P). The layouts read the list as
/// the window shows it, under the window's list name and the free layouts'
/// alias.
class MoneyListPrints : public QObject {
public:
    static const QString kCashList;    ///< "kasarapor1.frf"
    static const QString kDailyCash;   ///< "kasarapor4.frf"
    static const QString kCashLayout;  ///< "kasa.frf", where the cash chooser starts

    MoneyListPrints(MoneyWindow& window, MoneyLists::Book book, MoneyListFilter& filter);
    ~MoneyListPrints() override;

    /// "Kasa Listesi": no right asked.
    bool KasaListesi1Click();
    /// "Günlük Kasa Raporu": the filter set to today and listed, then printed;
    /// false when the listing refused.
    bool GunlukKasaRaporu1Click();
    /// "Raporlama": behind `RAPOR`, the chooser, then the chosen layout; false
    /// when refused or nothing was chosen.
    bool Raporlama1Click();
    /// "Rapor" (bank): "Raporlama", then the chosen layout again, named after
    /// its file and with the company's name and address.
    bool Rapor1Click();

    /// The chooser, its choice and the preview (replaceable by tests).
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

private:
    /// A layout over the list shown, its memo texts set; `title` empty: the report's own.
    bool print(const QString& layout, const QList<std::pair<QString, QString>>& texts, const QString& title);

    MoneyWindow& m_window;
    MoneyLists::Book m_book;
    MoneyListFilter& m_filter;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::cashbank
