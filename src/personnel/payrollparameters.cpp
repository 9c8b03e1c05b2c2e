/*
 * Holds the payroll window's parameters as trimmed texts addressed by 1-based position, with the
 * table of their labels and defaults. The values come from the database through load or from that
 * table through defaults, and both end in the constructor, which fixes their number. Nothing is
 * parsed on the way in: yes and number interpret a text when it is asked for, so a bad number
 * surfaces only where it is used, with notANumber supplying the message.
 */
#include "payrollparameters.h"

#include "displayformat.h"

namespace nor::personnel {

const QString PayrollParameters::kWindowKey = QStringLiteral("bodro");

// An entry's place in the list is its position, so inserting or moving one shifts every later
// parameter away from the Position values and from the positions stored rows use. The list must
// keep kCount entries, as defaults() indexes it up to that count. Numbers are written as text with
// a decimal comma, the form number() reads.
const QList<shell::ParameterDef>& PayrollParameters::definitions()
{
    // Positions 3 and 24 tell in their value where the real one goes (its
    // description); their default is no title and no number.
    static const QList<shell::ParameterDef> defs = {
        {QStringLiteral("Parabirim"), QStringLiteral("TL"), {}},
        {QStringLiteral("Maaş Grubu"), {}, {}},
        {QStringLiteral("İş veren Ünvanı"), QStringLiteral("Acıklamaya Yazın"), {}},
        {QStringLiteral("Vergi Dairesi"), {}, {}},
        {QStringLiteral("Vergi No"), {}, {}},
        {QStringLiteral("Bodro Yılı"), {}, {}},
        {QStringLiteral("Asgari Maaş Tutarı"), QStringLiteral("886,50"),
         QStringLiteral("Asg.gecim İndirimi bu degerden hesaplanır")},
        {QStringLiteral("Yevmiyesi"), QStringLiteral("29,55"), {}},
        {QStringLiteral("Tehlike Sınıf Derecesi"), QStringLiteral("1"), {}},
        {QStringLiteral("Aylık Çal.Gün Sayısı"), QStringLiteral("30"), {}},
        {QStringLiteral("Aylık Yok-Yemek Gün Sayısı"), QStringLiteral("0"), {}},
        {QStringLiteral("Yemek Gün Ücreti"), QStringLiteral("0"), {}},
        {QStringLiteral("Yol Gün Ücreti"), QStringLiteral("0"), {}},
        {QStringLiteral("Sig.Prim.Esas.Kaz.Oranı"), QStringLiteral("50"), {}},
        {QStringLiteral("Sig.Prim İşçi Oranı"), QStringLiteral("0,14"), {}},
        {QStringLiteral("Sig.Prim İşveren Oranı"), QStringLiteral("0,195"), {}},
        {QStringLiteral("İşsizlik S.Prim İşçi Oranı"), QStringLiteral("0,01"), {}},
        {QStringLiteral("İşsizlik S.Prim İşveren Oranı"), QStringLiteral("0,02"), {}},
        {QStringLiteral("Gelir Vergisi Oranı"), QStringLiteral("0,15"), {}},
        {QStringLiteral("Asg.Geçim İnd.Oranı"), QStringLiteral("0,15"), {}},
        {QStringLiteral("Damga Vergisi Oranı"), QStringLiteral("0,0066"), {}},
        {QStringLiteral("Maaş Ödeme Günü"), {}, {}},
        {QStringLiteral("Ait Olduğu Dönem"), {}, {}},
        {QStringLiteral("İşveren Sicil No"), QStringLiteral("Acıklamaya Yazın"), {}},
        {QStringLiteral("Cariye İşlesin mi"), QStringLiteral("E"), {}},
        {QStringLiteral("Bodro Ayı"), {}, {}},
        {QStringLiteral("Sonuc"), QStringLiteral("ÖDENMEDİ"), {}},
        {QStringLiteral("Otomatik Özel Kod"), {}, {}},
        {QStringLiteral("Otomatik Acıklama"), {}, {}},
        {QStringLiteral("Cinsiyet"), QStringLiteral("ERKEK"), {}},
        {QStringLiteral("Banka Adı"), {}, {}},
        {QStringLiteral("Banka Şube Adı"), {}, {}},
        {QStringLiteral("Yol-Yemek Prime Kat"), QStringLiteral("E"), {}},
        {QStringLiteral("Şantiye Eklentisi"), QStringLiteral("H"), {}},
    };
    return defs;
}

// Used by both load and defaults, so that the two agree on which positions take their value from
// the description.
QSet<int> PayrollParameters::longPositions()
{
    return {EmployerTitle, EmployerRegistration};
}

PayrollParameters PayrollParameters::load(Database& db, Transaction& tr)
{
    return PayrollParameters(shell::WindowParameters(db, tr).load(kWindowKey, kCount, longPositions()));
}

PayrollParameters PayrollParameters::defaults()
{
    QStringList values;
    const QList<shell::ParameterDef>& defs = definitions();
    // A long position's default is its description, which is empty.
    for (int i = 0; i < kCount; ++i)
        values << (longPositions().contains(i + 1) ? defs.at(i).hint : defs.at(i).defaultValue);
    return PayrollParameters(values);
}

// Brings any list to exactly kCount values: a short one is padded with empty texts and a long one
// is cut. Trimming lets a stored "E " still count as yes.
PayrollParameters::PayrollParameters(const QStringList& values)
{
    for (int i = 0; i < kCount; ++i) m_values << values.value(i).trimmed();
}

QString PayrollParameters::text(int position) const
{
    // Position 1 is index 0. A position outside the range gives an empty text instead of failing.
    return m_values.value(position - 1);
}

bool PayrollParameters::yes(int position) const
{
    // The match is exact: "e", "Evet" and an empty value all count as no.
    return text(position) == QLatin1String("E");
}

std::optional<double> PayrollParameters::number(int position) const
{
    // The caller gets no value instead of 0 for a bad text, so it can tell an entered 0 from an
    // unusable parameter.
    const QString v = text(position);
    bool ok = false;
    const double d = displayformat::parseNumber(v, &ok);
    if (!ok) return std::nullopt;
    return d;
}

QString PayrollParameters::name(int position)
{
    // A position outside the table gives a name with an empty label.
    return shell::WindowParameters::parameterName(position, definitions().value(position - 1).label);
}

QString PayrollParameters::notANumber(int position) const
{
    // Both texts go in with one arg call, so a percent sign and digit inside the stored value are
    // not taken for a placeholder.
    return QStringLiteral("Bodro parametresi \"%1\" sayı değil: %2").arg(name(position), text(position));
}

}  // namespace nor::personnel
