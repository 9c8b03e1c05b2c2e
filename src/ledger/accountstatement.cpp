/*
 * Turns the opener's inputs into a filter for the voucher lines and prepares new lines in the same
 * dataset. Loading and the later line commands go through the VoucherEntry, which works on that
 * dataset too.
 */
#include "accountstatement.h"

#include "database.h"
#include "dataset.h"
#include "sqltext.h"

namespace nor::ledger {

// m_entry is declared before m_company and so takes its copy of company before the move empties
// it.
AccountStatement::AccountStatement(Dataset& lines, Messages& messages, QString company, QString kullanici)
    : m_lines(lines), m_entry(lines, messages, company, std::move(kullanici)), m_company(std::move(company))
{
    m_entry.setRights(shell::Rights::full());
    m_entry.setNumbersNewLines(false);
}

void AccountStatement::open(const StatementInputs& in)
{
    if (in.isEmpty()) {
        // A condition that is never true opens the dataset with no rows, which leaves it ready for
        // newLine.
        m_entry.load(QStringLiteral(" and 1 = 0"), {});
        return;
    }
    shell::SqlConditions c;
    c.compare(QStringLiteral("yevmiyeno"), "=", in.yevmiyeno);
    c.compare(QStringLiteral("fisno"), "=", in.fisno);
    if (in.fistarihi.isValid()) c.compare(QStringLiteral("fistarihi"), "=", in.fistarihi);
    c.compare(QStringLiteral("hesapkodu"), "=", in.hesapkodu);
    m_entry.load(c.text + QStringLiteral(" order by yevmiyeno, fistarihi, kayitno"), c.params);
    m_lines.fetchAll();
    m_lines.last();
}

bool AccountStatement::newLine(const QString& kind)
{
    // Appending needs an open dataset, so one that was never loaded is opened empty first.
    if (!m_lines.isOpen()) m_entry.load(QStringLiteral(" and 1 = 0"), {});
    m_lines.append();
    m_lines.setValue(QStringLiteral("KAYITNO"),
                     m_lines.database().genId(m_lines.transaction(), QStringLiteral("AUTOINCGMUHASEBE1")));
    m_lines.setValue(QStringLiteral("SIRKETKODU"), shell::sqlValue(m_company));
    m_lines.setValue(QStringLiteral("BORC"), 0.0);
    m_lines.setValue(QStringLiteral("ALACAK"), 0.0);
    // An empty kind falls back to kMahsup.
    m_lines.setValue(QStringLiteral("FISTURU"), shell::sqlValue(kind.isEmpty() ? voucherkind::kMahsup : kind));
    m_lines.setValue(QStringLiteral("FISTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    return true;
}

}  // namespace nor::ledger
