#pragma once

#include "rights.h"
#include "tablerecords.h"

#include <QString>

namespace nor::accounts {

/// @brief The customer analysis of one account in one currency: its notes
/// and cheques by state, cash and bank rows by kind, ledger rows by kind,
/// invoices by type and invoices by month (year and month, so one month of
/// two years stays two rows). Company, account and currency are bound.
class CustomerAnalysis {
public:
    enum Set { Notes, Cheques, Cash, Bank, Ledger, Invoices, Months, SetCount };

    explicit CustomerAnalysis(QString company);

    /// OZELYETKI1, and for a staff card ("PERSONEL") OZELYETKI2 as well.
    [[nodiscard]] static bool mayAnalyse(const shell::Rights& rights, const QString& kayitturu);
    /// The caption of a set's box ("Senet Durumu", …).
    [[nodiscard]] static QString caption(Set set);
    /// The statement of one set.
    [[nodiscard]] columns::ListStatement statement(Set set, const QString& carikod, const QString& currency) const;

private:
    QString m_company;
};

}  // namespace nor::accounts
