#pragma once

#include "companyposition.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// @brief The account, cheque and note analyses of the current company:
/// the account ledger summed by kind, the cheque and note portfolios summed
/// by state for the company's own papers and the customers' papers, and
/// the papers grouped by kind, exit and state. The sums take the company's
/// lira rows, "TL" and the older "YTL" alike; the groups every currency.
class Analyses {
public:
    enum class Paper { Cheque, Note };
    enum class Grouping { Kind, Exit, State };

    /// One row of a portfolio's table: the company's own papers and the customers'.
    struct PaperRow {
        QString caption;
        double own = 0, customer = 0;
    };
    /// One row of a grouped list.
    struct Group {
        QString key;
        int count = 0;
        double total = 0;
    };

    Analyses(Database& db, Transaction& tr, QString company);

    /// The lira ledger by `ISLEMTURU`: debit and credit sums.
    [[nodiscard]] QHash<QString, PositionFigures::Side> ledger() const;
    /// The nine rows of the cheque or note table, in screen order.
    [[nodiscard]] QList<PaperRow> papers(Paper paper) const;
    /// The captions of the nine rows, in screen order.
    [[nodiscard]] static QStringList captions(Paper paper);
    /// The papers of every currency grouped by kind, exit type or state: count and sum.
    [[nodiscard]] QList<Group> groups(Paper paper, Grouping by) const;
    /// The column heading of a grouping in words ("GİRİŞ TÜRÜ", "ÇIKIŞ TÜRÜ", "ÇEK DURUMU"/"SENET DURUMU").
    [[nodiscard]] static QString groupHeading(Paper paper, Grouping by);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::admin
