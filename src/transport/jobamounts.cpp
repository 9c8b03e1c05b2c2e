/*
 * Recomputes the quantities, amounts, remainders and fuel figures of one transport job in place,
 * reading and writing them by column name on the record passed in. No state is kept between calls,
 * so their order matters: amounts writes the sender's amount that senderRemainder reads and the
 * driver's fee that cashFromRemainder reads. amounts and cashFromRemainder solve the same equation
 * for different unknowns, the remainder and the cash paid.
 */
#include "jobamounts.h"

namespace nor::transport {

using columns::RecordValues;

namespace {

double at(const RecordValues& job, const char* column)
{
    return job.number(QString::fromLatin1(column));
}

void put(RecordValues& job, const char* column, double value)
{
    job.set(QString::fromLatin1(column), value);
}

}  // namespace

void JobAmounts::amounts(RecordValues& job)
{
    const double transported = at(job, "NAKLIYEMMIKTARI");
    // A quantity of 0 counts as not entered and takes the transported one; this must come before
    // both quantities are read below.
    if (at(job, "SOFORMIKTARI") == 0.0) put(job, "SOFORMIKTARI", transported);
    if (!job.isBlank(QStringLiteral("ALICICARIKODU")) && at(job, "ALICIMIKTARI") == 0.0)
        put(job, "ALICIMIKTARI", transported);
    const double driverQuantity = at(job, "SOFORMIKTARI");
    const double receiverQuantity = at(job, "ALICIMIKTARI");
    const double senderPrice = at(job, "NAKLIYEBIRIMFIYATI");
    const double driverPrice = at(job, "SOFORBIRIMFIYAT");

    put(job, "MUSTERINAKLIYETUTARI", withVat(transported * senderPrice, at(job, "KDVORANI")));
    // At 0 or less the amount already in the record stays as it is.
    if (driverQuantity > 0)
        put(job, "SOFORNAKLIYETUTARI", withVat(driverQuantity * driverPrice, at(job, "SOFORKDVORANI")));
    if (receiverQuantity > 0)
        put(job, "ALICITUTAR", withVat(receiverQuantity * at(job, "ALICIBIRIMFIYATI"), at(job, "ALICIKDVORANI")));
    // Two different quantities cross over: the driver is paid on what was
    // carried, the sender charged on the delivery note.
    if (driverQuantity > 0 && transported > 0 && driverQuantity != transported) {
        // With 10 carried, 9 on the note, a driver price of 80, a sender price of 100 and no VAT,
        // the fee goes from 720 to 800 and the sender's amount from 1000 to 900.
        put(job, "SOFORNAKLIYETUTARI", withVat(transported * driverPrice, at(job, "SOFORKDVORANI")));
        put(job, "MUSTERINAKLIYETUTARI", withVat(driverQuantity * senderPrice, at(job, "KDVORANI")));
    }
    put(job, "SOFORKALANTUTAR",
        roundHalfAway(at(job, "SOFORNAKLIYETUTARI") - (at(job, "SOFOREVERILENAVANS") + at(job, "SOFORKOMISYONTUTARI") +
                                                       at(job, "BENZINTUTAR") + at(job, "BANKATUTAR")),
                      2));
}

void JobAmounts::senderRemainder(RecordValues& job)
{
    put(job, "MUSTERIKALANTUTAR", roundHalfAway(at(job, "MUSTERINAKLIYETUTARI") - at(job, "MUSTERIDENALINANAVANS"), 2));
}

void JobAmounts::cashFromRemainder(RecordValues& job)
{
    put(job, "SOFOREVERILENAVANS",
        at(job, "SOFORNAKLIYETUTARI") - (at(job, "BENZINTUTAR") + at(job, "SOFORKOMISYONTUTARI") +
                                         at(job, "BANKATUTAR") + at(job, "SOFORKALANTUTAR")));
}

void JobAmounts::fuelControl(RecordValues& job)
{
    const double driven = at(job, "BITISKM") - at(job, "BASLAMAKM");
    const double perKm = at(job, "KMLTFIYATI");
    const double litrePrice = at(job, "ALINANLTBIRIMFIYATI");
    const double bought = at(job, "ALINANYAKITLT");
    // At 0.3 litres per km over 500 km, 150 litres are needed; 180 bought allow 600 km, so the
    // differences are 100 km and 30 litres.
    const double needed = perKm * driven;
    const double cost = litrePrice * needed;
    const double boughtAmount = bought * litrePrice;
    put(job, "YAPILANKM", driven);
    put(job, "YAPILANLTTUTARI", needed);
    put(job, "YAPILANKMTUTARI", cost);
    put(job, "ALINANYAKITTUTARI", boughtAmount);
    // No litres per km: the estimate keeps what it was, nothing divides by 0.
    if (perKm != 0.0) put(job, "TAHMINIYAPILACAKKM", bought / perKm);
    // Read back from the record, since at 0 litres per km no new estimate was written.
    put(job, "KONTROLFARKKM", at(job, "TAHMINIYAPILACAKKM") - driven);
    put(job, "KONTROLFARKLT", bought - needed);
    put(job, "KONTROLFARKTUTAR", boughtAmount - cost);
}

std::optional<bool> JobAmounts::tonnageDiffers(const RecordValues& job)
{
    const double driverQuantity = at(job, "SOFORMIKTARI");
    const double transported = at(job, "NAKLIYEMMIKTARI");
    if (driverQuantity <= 0 || transported <= 0) return std::nullopt;
    return driverQuantity != transported;
}

}  // namespace nor::transport
