/*
 * Compares the quantity booked in the stock ledger with the quantity on invoice and delivery-note
 * lines, and returns a finding with both figures and a question for the user when they disagree.
 * Both checks take the document side from one shared sum, which covers a stock's whole history for
 * a card, or one document number and date for a movement. The card check reads its ledger side
 * from the database, while the movement check is handed its amounts by the caller. An empty result
 * means there is nothing to ask.
 */
#include "stockconsistency.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::stock {
namespace {

// The shortest decimal form of a number ("20", "2.5").
QString shortest(double value)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as "0.3".
    return QString::number(value, 'g', 15);
}

}  // namespace

StockConsistency::StockConsistency(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

// Without a number the sum spans all documents of the stock and `day` is ignored.
double StockConsistency::documentQuantity(const QString& stokno, const std::optional<QString>& number,
                                          const QDateTime& day)
{
    double total = 0.0;
    // SQL cannot bind table or column names, so they are spliced in from this fixed list.
    for (const auto& [table, numberColumn, dayColumn] :
         {std::tuple{"faturahareketi", "faturano", "faturatarihi"},
          std::tuple{"irsaliyehareketi", "irsaliyeno", "irsaliyetarihi"}}) {
        QString sql = QStringLiteral("select coalesce(sum(miktar), 0) from %1 where stokkodu = :c and sirketkodu = :s")
                          .arg(QLatin1String(table));
        if (number)
            sql +=
                QStringLiteral(" and %1 = :n and %2 = :d").arg(QLatin1String(numberColumn), QLatin1String(dayColumn));
        Query q(m_db, m_tr);
        q.prepare(sql);
        q.bind(QStringLiteral("c"), shell::sqlValue(stokno));
        q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        // These placeholders exist only when the condition was appended above, so both tests must
        // stay in step.
        if (number) {
            q.bind(QStringLiteral("n"), shell::sqlValue(*number));
            // An invalid day binds NULL, which equals no date in SQL, so the sum becomes 0.
            q.bind(QStringLiteral("d"), day.isValid() ? QVariant(day) : QVariant());
        }
        q.execute();
        if (q.next()) total += q.value(0).toDouble();
    }
    return total;
}

std::optional<ConsistencyFinding> StockConsistency::checkCard(const QString& stokno, const QString& malzemeadi)
{
    Query q(m_db, m_tr);
    // Each sum has its own coalesce, so a column holding only NULLs does not wipe out the other.
    q.prepare(
        QStringLiteral("select count(*), coalesce(sum(cikismiktar), 0) + coalesce(sum(girismiktar), 0) "
                       "from stokhareketi where stokno = :c and sirketkodu = :s"));
    q.bind(QStringLiteral("c"), shell::sqlValue(stokno));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.execute();
    q.next();
    const qint64 rows = q.value(0).toLongLong();
    const double m = q.value(1).toDouble();
    q.close();
    const double d = documentQuantity(stokno, std::nullopt, {});
    if (rows == 0 && d == 0.0) return std::nullopt;
    // Ten pieces on both a delivery note and an invoice give d = 20 against m = 10, which passes;
    // m = 15 does not.
    if (m == d || m == d / 2 || m == 2 * d) return std::nullopt;
    return ConsistencyFinding{
        m, d,
        QStringLiteral("STOK NO=%1 STOK ADI=%2   (%3/%4)   Hareketlerinde Bir Sorun Olabilir.Stok Hareketi ile "
                       "İrsaliye ve Fatura Hareketleri ile  Kontrol Edin.Devam Etmek İstiyormusunuz ?")
            .arg(stokno, malzemeadi, shortest(m), shortest(d))};
}

std::optional<ConsistencyFinding> StockConsistency::checkMovement(const QString& stokno, const QString& malzemeadi,
                                                                  double girismiktar, double cikismiktar,
                                                                  const QString& evrakno, const QDateTime& islemtarihi)
{
    const double quantity = girismiktar + cikismiktar;
    if (quantity <= 0) return std::nullopt;
    const double d = documentQuantity(stokno, evrakno, islemtarihi);
    const QString amounts = QStringLiteral("   (%1/%2)   ").arg(shortest(quantity), shortest(d));
    if (d == 0.0)
        return ConsistencyFinding{quantity, d,
                                  QStringLiteral("UYARI 1 :   STOK NO=") + stokno + QStringLiteral(" STOK ADI=") +
                                      malzemeadi + amounts +
                                      QStringLiteral("Stok Hareketinde Kayıt Olmasına Rağmen Fatura yada İrsaliyede "
                                                     "Hareketi Yok.Devam Etmek İstiyormusunuz ?")};
    // Only exact equality passes here, without checkCard's half or double; a negative document
    // total gives no finding.
    if (d > 0 && quantity != d)
        return ConsistencyFinding{
            quantity, d,
            QStringLiteral("UYARI 2 :   STOK NO=") + stokno + QStringLiteral(" STOK ADI=") + malzemeadi + amounts +
                QStringLiteral("Stok Hareketlerindeki Toplam Miktar ile  İrsaliye ve Fatura "
                               "Hareketlerinde ki Miktar  Uyuşmuyor.Devam Etmek İstiyormusunuz ?")};
    return std::nullopt;
}

}  // namespace nor::stock
