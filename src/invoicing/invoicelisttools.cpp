/*
 * Works through lists of invoice keys within one company: it rounds grand totals, sets FKAPANDIMI
 * to 'E', and compares invoices with their account movements. kusuratDuzelt and kapat update
 * FATURA and commit once after their loop, while cariKontrol only reads and returns messages. Each
 * statement also filters on the company, so a key belonging to another one changes and reports
 * nothing. mayChange answers from the rights alone and is not called by the other methods, so
 * asking it first is up to the caller.
 */
#include "invoicelisttools.h"

#include "decimal.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::invoicing {

InvoiceListTools::InvoiceListTools(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

bool InvoiceListTools::mayChange(const shell::Rights& rights)
{
    return rights.has(shell::Right::DEGISTIRME);
}

// A null total counts as 0; otherwise the value is rounded to two decimals, so 12.346 gives 12.35.
double InvoiceListTools::roundedTotal(const QVariant& total)
{
    if (total.isNull()) return 0.0;
    return roundHalfAway(total.toDouble(), 2);
}

int InvoiceListTools::kusuratDuzelt(const QList<qint64>& keys)
{
    UnitOfWork work(m_tr);
    int changed = 0;
    for (qint64 key : keys) {
        Query read(m_db, m_tr);
        read.prepare(QStringLiteral("select GENELTOPLAM from FATURA where KAYITNO = :k and SIRKETKODU = :s"));
        read.bind(QStringLiteral("k"), key);
        read.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        read.execute();
        if (!read.next()) continue;  // not an invoice of the company
        const QVariant total = read.value(0);
        read.close();
        const double rounded = roundedTotal(total);
        // A total that already equals its rounded value is not written, so the returned count
        // covers only updated invoices. A null total is let through on purpose: it is stored as 0
        // and counted.
        if (!total.isNull() && rounded == total.toDouble()) continue;
        Query::exec(m_db, m_tr,
                    QStringLiteral("update FATURA set GENELTOPLAM = :v where KAYITNO = :k and SIRKETKODU = :s"),
                    {{QStringLiteral("v"), rounded},
                     {QStringLiteral("k"), key},
                     {QStringLiteral("s"), shell::sqlValue(m_company)}});
        ++changed;
    }
    // Reached only after the whole list has been handled; an exception thrown for one key leaves
    // the method without this commit.
    work.commit();
    return changed;
}

void InvoiceListTools::kapat(const QList<qint64>& keys)
{
    UnitOfWork work(m_tr);
    for (qint64 key : keys)
        Query::exec(m_db, m_tr,
                    QStringLiteral("update FATURA set FKAPANDIMI = 'E' where KAYITNO = :k and SIRKETKODU = :s"),
                    {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_company)}});
    work.commit();
}

QStringList InvoiceListTools::cariKontrol(const QList<qint64>& keys) const
{
    QStringList messages;
    const QString amountPattern = QStringLiteral("#,###.00");
    for (qint64 key : keys) {
        Query invoice(m_db, m_tr);
        invoice.prepare(
            QStringLiteral("select GENELTOPLAM, CARIKOD, CARIUNVAN, FATURANO, FATURATARIHI from FATURA "
                           "where KAYITNO = :k and SIRKETKODU = :s"));
        invoice.bind(QStringLiteral("k"), key);
        invoice.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        invoice.execute();
        if (!invoice.next()) continue;
        const double total = invoice.value(0).toDouble();
        const QString number = invoice.value(3).toString();
        const QDateTime date = invoice.value(4).toDateTime();
        const QString title = invoice.value(2).toString();
        const QString shownDate = date.isValid() ? displayformat::formatDate(date.date()) : QString();

        Query rows(m_db, m_tr);
        rows.prepare(
            QStringLiteral("select BORC, ALACAK from CARI_HAREKET where CARIKOD = :c and ISLEMTURU = 'Fatura' "
                           "and SIRKETKODU = :s and EVRAKNO = :n and ISLEMTARIHI = :d order by KAYITNO"));
        // The account, number and date are bound as read from the invoice, not as the display
        // texts built above, so the lookup compares stored values.
        rows.bind(QStringLiteral("c"), invoice.value(1));
        rows.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        rows.bind(QStringLiteral("n"), invoice.value(3));
        rows.bind(QStringLiteral("d"), invoice.value(4));
        rows.execute();
        int count = 0;
        // Stays 0 when no movement matches, so an invoice total of one lira or more then gets both
        // the count message and the amount message.
        double ledger = 0.0;
        while (rows.next()) {
            // Adding the two columns finds the amount whichever of them holds it: 0 + 250 gives
            // 250. Only the row with the lowest KAYITNO supplies it; with two rows of 250 the
            // amount compared is still 250, and the count message reports the 2.
            if (count == 0) ledger = rows.value(0).toDouble() + rows.value(1).toDouble();
            ++count;
        }
        // Starts both messages below, which are decided independently. For the amounts, 100.00
        // against 99.01 differs by 99 kuruş and is passed over, while 100.00 against 99.00 differs
        // by 100 and is reported.
        const QString head = QStringLiteral("FATURA NO=") + number + QStringLiteral(" FATURA TARIHI=") + shownDate;
        if (count != 1)
            messages << head + QStringLiteral(" CARI ÜNVAN =") + title +
                            QStringLiteral(
                                "  Cari Hareketteki FATURA İşlem Adeti [ %1 ]  İle FATURA Modülündeki İşlem "
                                "Adeti [ 1 ] Aynı Değil")
                                .arg(count);
        // Differences under one lira are left alone; the two compare in whole kuruş.
        if (std::llabs(toKurus(total) - toKurus(ledger)) >= 100)
            messages << head + QStringLiteral("  CARI ÜNVAN =") + title +
                            QStringLiteral("  Cari Hareketteki Toplam FATURA Tutarı [ ") +
                            displayformat::formatNumber(ledger, amountPattern) +
                            QStringLiteral(" ]  İle FATURA Modülündeki Toplam Tutar [ ") +
                            displayformat::formatNumber(total, amountPattern) + QStringLiteral(" ] Aynı Değil");
    }
    return messages;
}

}  // namespace nor::invoicing
