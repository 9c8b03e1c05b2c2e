/*
 * Calculates the commission, service fee and staff bonus amounts of a property sale on one set of
 * record values, changing it in place. The recomputation runs from top to bottom, because bonuses
 * can be based on the commission just worked out. Completing a sale first settles the commission
 * from the buyer's side and then runs the same recomputation.
 */
#include "commissionrules.h"

#include "decimal.h"

#include <QDateTime>

namespace nor::realestate {

using columns::RecordValues;

const QString CommissionRules::kSold = QStringLiteral("SATILDI");

namespace {

// This overload serves names built at run time by staffColumn; the other takes literals.
double numberCommission(const RecordValues& r, const QString& column)
{
    return r.number(column);
}

double numberCommission(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

void set(RecordValues& r, const char* column, double value)
{
    r.set(QString::fromLatin1(column), value);
}

QString form(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

/// A rate's share of a base, to the kuruş as it is stored.
double percent(double rate, double base)
{
    // For example, a rate of 18 on 333.33 gives 59.9994, stored as 60.00.
    return roundHalfAway(rate / 100.0 * base, 2);
}

}  // namespace

// The first group has no number: SATICIPERSONELPRIMI, then SATICIPERSONELPRIMI2.
QString CommissionRules::staffColumn(const char* base, int group)
{
    const QString name = QString::fromLatin1(base);
    return group <= 1 ? name : name + QString::number(group);
}

void CommissionRules::recompute(RecordValues& r)
{
    // The commission, then its VAT and total on what the commission became.
    const QString commissionForm = form(r, "KOMISYONHESAPLAMASEKLI");
    // With ORAN the rate sets the amount; with TUTAR the typed amount stands and the rate becomes
    // 0. With another form, the commission, its VAT and its total stay untouched. Example: rate 3
    // on 200,000 gives 6,000; VAT at 20 adds 1,200, total 7,200.
    const bool byRate = commissionForm == QLatin1String("ORAN");
    const bool byAmount = commissionForm == QLatin1String("TUTAR");
    if (byRate) set(r, "KOMISYONTUTARI", percent(numberCommission(r, "KOMORANI"), numberCommission(r, "SATANTUTAR")));
    if (byAmount) set(r, "KOMORANI", 0.0);
    if (byRate || byAmount) {
        const double commission = roundHalfAway(numberCommission(r, "KOMISYONTUTARI"), 2);
        const double vat = percent(numberCommission(r, "KOMKDVORANI"), commission);
        set(r, "KOMKDVTUTARI", vat);
        set(r, "KOMSGENELTOPLAM", roundHalfAway(vat + commission, 2));
    }

    // The service fee is always typed; its VAT and total always follow.
    const double fee = roundHalfAway(numberCommission(r, "HIZMETTUTARI"), 2);
    const double feeVat = percent(numberCommission(r, "HIZMETKDVORANI"), fee);
    set(r, "HIZMETKDVTUTARI", feeVat);
    set(r, "HIZMETGENELTOPLAM", roundHalfAway(feeVat + fee, 2));

    const QString bonusForm = form(r, "PERSONELPRIMSEKLI");
    const char* bonusBase = bonusForm == QLatin1String("SATIS")      ? "SATANTUTAR"
                            : bonusForm == QLatin1String("KOMISYON") ? "KOMISYONTUTARI"
                                                                     : nullptr;
    // KOMISYONTUTARI is read after the step above may have changed it, so this must stay below.
    // Without a known form the bonuses keep their values.
    if (bonusBase) {
        const double base = numberCommission(r, bonusBase);
        for (int n = 1; n <= kStaffGroups; ++n)
            r.set(staffColumn("SATICIPERSONELPRIMI", n),
                  percent(numberCommission(r, staffColumn("SATICIPERSONELPRIMORANI", n)), base));
    }

    const QString serviceForm = form(r, "PERSONELHIZMETPRIMSEKLI");
    // ORAN takes each group's share of the rounded fee, before VAT; TUTAR keeps the typed amounts
    // and clears the rates.
    for (int n = 1; n <= kStaffGroups; ++n) {
        if (serviceForm == QLatin1String("ORAN"))
            r.set(staffColumn("SATICIPERSONELHIZMETPRIMI", n),
                  percent(numberCommission(r, staffColumn("SATICIPERSONELHIZMETPORANI", n)), fee));
        else if (serviceForm == QLatin1String("TUTAR"))
            r.set(staffColumn("SATICIPERSONELHIZMETPORANI", n), 0.0);
    }
}

void CommissionRules::completeSale(RecordValues& r, const QDate& today)
{
    const bool buyerCode = !r.isBlank(QStringLiteral("ALANCARIKODU"));
    const bool buyerTitle = !r.isBlank(QStringLiteral("ALANCARIUNVAN"));
    const double buyerAmount = numberCommission(r, "ALANTUTAR");
    // Code, title and a positive amount are all needed. Example: 210,000 from the buyer, less
    // 3,000 costs and 200,000 for the seller, leaves 7,000. A partly filled buyer changes neither
    // commission nor state here.
    if (buyerCode && buyerTitle && buyerAmount > 0) {
        set(r, "KOMISYONTUTARI",
            buyerAmount - (numberCommission(r, "MASRAFTUTARI") + numberCommission(r, "SATANTUTAR")));
        r.set(QStringLiteral("EMLAKDURUMU"), kSold);
        for (const char* date : {"ALANTARIH", "SATANTARIH"})
            if (r.isBlank(QString::fromLatin1(date))) r.set(QString::fromLatin1(date), QDateTime(today, QTime(0, 0)));
    } else if (!buyerCode && !buyerTitle && buyerAmount == 0) {
        set(r, "KOMISYONTUTARI", 0.0);
    }
    // Runs last so VAT, totals and bonuses follow the commission set above; under ORAN the rate
    // sets that commission again.
    recompute(r);
}

}  // namespace nor::realestate
