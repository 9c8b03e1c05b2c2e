/*
 * Turns the voucher window's parameter values, a plain list ordered by position, into named
 * settings, and supplies the default rows in the same order. The reader, the rows and the struct's
 * own fallbacks must agree on that order, so a row inserted in the middle would shift each later
 * value into the wrong setting.
 */
#include "voucherentrysettings.h"

namespace nor::ledger {

const QString VoucherEntrySettings::kWindowKey = QStringLiteral("gmuhasebe1");

VoucherEntrySettings VoucherEntrySettings::fromParameters(const QStringList& values)
{
    VoucherEntrySettings s;
    // A position past the end of the list reads as an empty string, so a missing value and a blank
    // one both leave the fallback in place.
    const auto take = [&values](int position, QString& into) {
        const QString v = values.value(position - 1).trimmed();
        if (!v.isEmpty()) into = v;
    };
    take(1, s.parabirimi);
    take(2, s.fisTuru);
    // Position 4 is at index 3. Only an exact "H" forbids old dates: a missing value or a
    // lower-case "h" allows them.
    s.oldDatesAllowed = values.value(3).trimmed() != QLatin1String("H");
    take(5, s.accountSearchColumn);
    take(6, s.salesVatAccount);
    take(7, s.salesAccount);
    take(8, s.purchaseVatAccount);
    take(9, s.purchaseAccount);
    take(10, s.cashAccount);
    take(11, s.bankAccount);
    // The opposite test to the old dates: only "E" turns this on, so a missing value means off.
    s.voucherNumberIsJournal = values.value(11).trimmed() == QLatin1String("E");
    return s;
}

QList<shell::ParameterDef> VoucherEntrySettings::defaults()
{
    // The VAT of a sale is owed to the state (391, "Hesaplanan KDV"), the VAT
    // of a purchase is deductible (191, "İndirilecek KDV").
    return {{QStringLiteral("Parabirim"), QStringLiteral("TL"), {}},
            {QStringLiteral("Fiş Türü"), QStringLiteral("MAHSUP"), {}},
            {QStringLiteral("Ekran max"), QStringLiteral("1"), {}},
            {QStringLiteral("Eski Fiş Girebilirmi"), QStringLiteral("E"), {}},
            {QStringLiteral("Hesap Arama Alanı"), QStringLiteral("MUHASEBEKODU"), {}},
            {QStringLiteral("Satış Kdv Kodu(Hızlı)"), QStringLiteral("391.01.018"), {}},
            {QStringLiteral("Satış Stok Kodu(Hızlı)"), QStringLiteral("600.01.018"), {}},
            {QStringLiteral("Alım Kdv Kodu(Hızlı)"), QStringLiteral("191.01.018"), {}},
            {QStringLiteral("Alım Stok Kodu(Hızlı)"), QStringLiteral("153.01.018"), {}},
            {QStringLiteral("Kasa Kodu(Hızlı)"), QStringLiteral("100.01.001"), {}},
            {QStringLiteral("Banka Kodu(Hızlı)"), QStringLiteral("102.01.001"), {}},
            {QStringLiteral("Yevmiye=Fiş No Yap"), QStringLiteral("H"), {}}};
}

}  // namespace nor::ledger
