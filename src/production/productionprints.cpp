/*
 * Builds the layout name and the bound queries for a single document, without running anything. A
 * recipe or production order makes its lines the main rows and passes its header beside them under
 * an alias; a subcontracting job is its own main row.
 */
#include "productionprints.h"

namespace nor::production {

namespace {

// The SQL must name both :company and :key, as both are bound each time, and stay within Latin-1.
columns::ListStatement statement(const char* sql, const QString& company, qint64 key)
{
    return {QString::fromLatin1(sql), {{QStringLiteral("company"), company}, {QStringLiteral("key"), key}}};
}

}  // namespace

ProductionPrint ProductionPrints::recipe(const QString& company, qint64 key)
{
    // A recipe without lines therefore gives no main rows even though qry_recete still finds its
    // header.
    return {kRecipe,
            statement("select * from RECETELISTESI where RECETEKAYITNO = :key and SIRKETKODU = :company "
                      "order by KAYITNO",
                      company, key),
            {{QStringLiteral("qry_recete"),
              statement("select * from URUNRECETESI where KAYITNO = :key and SIRKETKODU = :company", company, key)}}};
}

ProductionPrint ProductionPrints::productionOrder(const QString& company, qint64 key)
{
    return {kProductionOrder,
            statement("select * from URETIMLISTESI where URETIMKAYITNO = :key and SIRKETKODU = :company "
                      "order by KAYITNO",
                      company, key),
            {{QStringLiteral("qry_uretimemri"),
              statement("select * from URETIMEMRI where KAYITNO = :key and SIRKETKODU = :company", company, key)}}};
}

ProductionPrint ProductionPrints::subcontractingJob(const QString& company, qint64 key)
{
    return {kSubcontractingJob,
            statement("select * from FASON where KAYITNO = :key and SIRKETKODU = :company", company, key),
            {}};
}

}  // namespace nor::production
