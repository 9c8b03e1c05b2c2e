#include "invoiceheaderlookups.h"

#include "query.h"

namespace nor::invoicing {

const QString InvoiceHeaderLookups::kPostalDescription = QStringLiteral("PTT");

InvoiceHeaderLookups::InvoiceHeaderLookups(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QString InvoiceHeaderLookups::postalBarcode(qint64 n)
{
    if (n < 0 || n > 99999) return {};
    const QString s = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    int sum = 39;  // the weighted digits of the fixed prefix
    for (int i = 0; i < 5; ++i) sum += (i % 2 == 0 ? 3 : 1) * s.at(i).digitValue();
    const int last = sum % 10;
    const int check = last == 0 ? 0 : 10 - last;
    return QStringLiteral("2780015") + s + QString::number(check);
}

QString InvoiceHeaderLookups::nextPostalBarcode() const
{
    const qint64 count = Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from fatura where aciklama = :a"),
                                       {{QStringLiteral("a"), kPostalDescription}})
                             .toLongLong();
    return postalBarcode(count + 1);
}

}  // namespace nor::invoicing
