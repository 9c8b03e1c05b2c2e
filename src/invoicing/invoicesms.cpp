#include "invoicesms.h"

#include "database.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::invoicing {

InvoiceSms invoiceSms(Database& db, Transaction& tr, const QString& company, const InvoiceHeader& h)
{
    InvoiceSms sms;
    QString name;
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select first 1 firma_adi, cep_tel from firmalar where carikod = :carikod and "
                       "sirketkodu = :sirketkodu order by firma_kodu"));
    q.bind(QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    q.execute();
    if (q.next()) {
        name = q.value(0).toString();
        const QString mobile = q.value(1).toString().trimmed();
        if (!mobile.isEmpty()) sms.numbers << mobile;
    }
    sms.text = QStringLiteral("Sayin ") + name + QLatin1Char('\n') + displayformat::formatDate(h.FATURATARIHI.date()) +
               QStringLiteral(" Tarih ve ") + h.FATURANO + QStringLiteral(" nolu ") +
               displayformat::formatNumber(h.GENELTOPLAM, QStringLiteral("#,###.00")) + QLatin1Char(' ') +
               h.DOVIZPARABIRIMI + QStringLiteral(" Tutarindaki") + QLatin1Char('\n') +
               QStringLiteral("faturaniz islendi. Bizi tercih ettiginiz icin tesekkur ederiz.");
    return sms;
}

}  // namespace nor::invoicing
