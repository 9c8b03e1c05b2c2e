/*
 * Composes the text messages to a customer about an invoice and finds the number they go to;
 * nothing is sent here. Both public functions first read the account card through addressed, which
 * fills the numbers and hands back the name, and then put the greeting, the invoice line and a
 * closing line together, separated by line breaks.
 */
#include "invoicesms.h"

#include "database.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::invoicing {

namespace {

/// The account's name and, when its card has one, its mobile number.
InvoiceSms addressed(Database& db, Transaction& tr, const QString& company, const InvoiceHeader& h, QString& name)
{
    InvoiceSms sms;
    Query q(db, tr);
    // Should several cards share the account code, the first by firma_kodu decides which name and
    // number are used.
    q.prepare(
        QStringLiteral("select first 1 firma_adi, cep_tel from firmalar where carikod = :carikod and "
                       "sirketkodu = :sirketkodu order by firma_kodu"));
    q.bind(QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    q.execute();
    // Without a matching card both the name and the numbers stay empty, yet the callers still
    // build the message, so a receiver must expect an empty number list.
    if (q.next()) {
        name = q.value(0).toString();
        const QString mobile = q.value(1).toString().trimmed();
        if (!mobile.isEmpty()) sms.numbers << mobile;
    }
    return sms;
}

/// "10.03.2026 Tarih ve A-100 nolu 1.180,00 TL": the invoice as the texts name it.
QString invoiceWords(const InvoiceHeader& h)
{
    return displayformat::formatDate(h.FATURATARIHI.date()) + QStringLiteral(" Tarih ve ") + h.FATURANO +
           QStringLiteral(" nolu ") + displayformat::formatNumber(h.GENELTOPLAM, QStringLiteral("#,###.00")) +
           QLatin1Char(' ') + h.DOVIZPARABIRIMI;
}

}  // namespace

InvoiceSms invoiceSms(Database& db, Transaction& tr, const QString& company, const InvoiceHeader& h)
{
    QString name;
    // Has to run before the text is built, because it fills name.
    InvoiceSms sms = addressed(db, tr, company, h, name);
    sms.text = QStringLiteral("Sayin ") + name + QLatin1Char('\n') + invoiceWords(h) + QStringLiteral(" Tutarindaki") +
               QLatin1Char('\n') + QStringLiteral("faturaniz islendi. Bizi tercih ettiginiz icin tesekkur ederiz.");
    return sms;
}

InvoiceSms invoiceSmsText(Database& db, Transaction& tr, const QString& company, const InvoiceHeader& h,
                          InvoiceSmsText kind, const QString& stockName)
{
    QString name;
    InvoiceSms sms = addressed(db, tr, company, h, name);
    const QString sent = QStringLiteral("faturaniz kesilip adresinize gonderildi.");
    QString line = invoiceWords(h);
    // Only Tesekkur replaces this; the other three kinds end with the shared sentence.
    QString closing = sent;
    switch (kind) {
        case InvoiceSmsText::Gonderildi:
            line += QStringLiteral(" Tutarindaki");
            break;
        case InvoiceSmsText::VadeTarihli:
            line += QStringLiteral(" tutarinda ve vadesi ") + displayformat::formatDate(h.VADETARIHI.date()) +
                    QStringLiteral(" olan");
            break;
        case InvoiceSmsText::Stoklu:
            // For a stock named KALEM the line ends in "tutarinda ve icerigi KALEM olan";
            // stockName is used by this kind alone.
            line += QStringLiteral(" tutarinda ve icerigi ") + stockName + QStringLiteral(" olan");
            break;
        case InvoiceSmsText::Tesekkur:
            line += QStringLiteral(" Tutarinda");
            closing = QStringLiteral("fatura ile firmamizdan urun-hizmet satin aldiginiz icin tesekkur ederiz.");
            break;
    }
    sms.text = QStringLiteral("Sayin ") + name + QLatin1Char('\n') + line + QLatin1Char('\n') + closing;
    return sms;
}

}  // namespace nor::invoicing
