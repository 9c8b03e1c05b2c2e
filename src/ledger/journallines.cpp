/*
 * Holds the refusal text for locked periods and tells, with one count query, whether a journal has
 * a locked line.
 */
#include "journallines.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

namespace nor::ledger {

const QString kPeriodLocked = QStringLiteral(
    "Kayıt için Dönem Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme yapabilmek için Raporlardan Dönem "
    "Kapamayı Ac işlemi yapın.");

namespace {

QVariantHash journalKey(const QString& company, const QVariant& journal)
{
    return {{QStringLiteral("s"), company}, {QStringLiteral("y"), journal}};
}

}  // namespace

bool journalLocked(Database& db, Transaction& tr, const QString& company, const QVariant& journal)
{
    // One line marked 'E' is enough to count the journal as locked; a null number equals nothing
    // in SQL and gives false.
    return Query::scalar(db, tr,
                         QStringLiteral("select count(*) from gmuhasebe1 where sirketkodu = :s and yevmiyeno = :y "
                                        "and donemkilidi = 'E'"),
                         journalKey(company, journal))
               .toLongLong() > 0;
}

}  // namespace nor::ledger
