/*
 * Prepares bulk text messages to the accounts in `FIRMALAR` and tallies how they went; it neither
 * runs a query nor sends anything itself. accountList() and selection() return statements over the
 * same columns, so rows found by filter and rows picked by key have one shape. message() composes
 * the text for one recipient, and BulkSmsOutcome takes in each send result and turns the totals
 * into the closing message.
 */
#include "bulksms.h"

#include "smsrequests.h"

namespace nor::messaging {

namespace {

// Firebird takes at most 1500 values in one IN list.
constexpr int kInListLimit = 1500;

QString columnList()
{
    return BulkSms::columns().join(QStringLiteral(", "));
}

}  // namespace

// The names go into the select text unquoted and unbound, so they must remain fixed column names.
const QStringList& BulkSms::columns()
{
    static const QStringList c{
        QStringLiteral("FIRMA_KODU"), QStringLiteral("CARIKOD"),   QStringLiteral("FIRMA_ADI"),
        QStringLiteral("CEP_TEL"),    QStringLiteral("SEKTOR"),    QStringLiteral("MUSTERITIPI"),
        QStringLiteral("BAKIYE"),     QStringLiteral("DURUM"),     QStringLiteral("HESAPPARABIRIMI"),
        QStringLiteral("ILCE"),       QStringLiteral("IL"),        QStringLiteral("ILGILI"),
        QStringLiteral("KAYITTURU"),  QStringLiteral("OZELKOD1"),  QStringLiteral("OZELKOD2"),
        QStringLiteral("OZELKOD3"),   QStringLiteral("SIRKETKODU")};
    return c;
}

columns::ListStatement BulkSms::accountList(const BulkSmsFilter& f, const QString& company)
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select ") + columnList() +
            QStringLiteral(" from FIRMALAR where SIRKETKODU = :company and CEP_TEL is not null");
    s.params.insert(QStringLiteral("company"), company);
    // The placeholder in a condition and the name beside it must agree, since the value is bound
    // under that name.
    const struct {
        const QString* value;
        const char* condition;
        const char* name;
    } conditions[] = {
        {&f.codeFrom, " and CARIKOD >= :codeFrom", "codeFrom"},
        {&f.codeTo, " and CARIKOD <= :codeTo", "codeTo"},
        {&f.customerType, " and MUSTERITIPI = :customerType", "customerType"},
        {&f.contact, " and ILGILI = :contact", "contact"},
        {&f.special1, " and OZELKOD1 = :special1", "special1"},
        {&f.special2, " and OZELKOD2 = :special2", "special2"},
        {&f.special3, " and OZELKOD3 = :special3", "special3"},
        {&f.district, " and ILCE = :district", "district"},
        {&f.province, " and IL = :province", "province"},
    };
    for (const auto& c : conditions) {
        // Tested untrimmed: a box holding only a space does add its condition.
        if (c.value->isEmpty()) continue;
        s.sql += QLatin1String(c.condition);
        s.params.insert(QLatin1String(c.name), *c.value);
    }
    s.sql += QStringLiteral(" order by FIRMA_ADI");
    return s;
}

// Splits the keys into several IN lists joined by `or`: 3200 keys give lists of 1500, 1500 and
// 200, with parameters `k0` to `k3199`. Adding another condition to this `where` would call for
// parentheses around the lists.
columns::ListStatement BulkSms::selection(const QVariantList& keys)
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select ") + columnList() + QStringLiteral(" from FIRMALAR where ");
    // Without keys the `where` would have nothing after it; this keeps the statement valid and
    // returns no rows.
    if (keys.isEmpty()) s.sql += QStringLiteral("1 = 0");
    QStringList lists;
    QStringList names;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral("k%1").arg(i);
        s.params.insert(name, keys.at(i));
        names << QLatin1Char(':') + name;
        // The second test closes the last list, which is usually shorter than the limit.
        if (names.size() == kInListLimit || i == keys.size() - 1) {
            lists << QStringLiteral("FIRMA_KODU in (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
            names.clear();
        }
    }
    s.sql += lists.join(QStringLiteral(" or ")) + QStringLiteral(" order by FIRMA_ADI");
    return s;
}

// Two decimals, a comma and no thousands separator, whatever the locale: 1234.5 gives `1234,50`.
QString BulkSms::balanceText(double balance)
{
    return QString::number(balance, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The two forms differ in spacing and ending. With salutation on, balance off, title `A` and text
// `T`, the relay form is `Sayın A T |`. With both options off the direct form keeps a space before
// the text and two after it, while the relay form starts with the text itself.
QString BulkSms::message(bool relay, const QString& text, const BulkSmsRecipient& to, const BulkSmsOptions& o)
{
    const QString salutation = o.salutation ? QStringLiteral("Sayın ") + to.title : QString();
    const QString balance =
        o.balance ? QStringLiteral(" Bakiyeniz : ") + balanceText(to.balance) + QLatin1Char(' ') + to.balanceSide
                  : (relay ? QString() : QStringLiteral(" "));
    if (!relay) return salutation + QLatin1Char(' ') + text + QLatin1Char(' ') + balance;
    return (o.salutation ? salutation + QLatin1Char(' ') : QString()) + text + QLatin1Char(' ') + balance +
           QLatin1Char('|');
}

void BulkSmsOutcome::add(const BulkSmsRecipient& to, const QString& number, const SmsSendResult& r)
{
    // A result without an attempt leaves the reply of the last real attempt in place.
    if (r.attempted) lastReply = r.reply;
    if (r.sent) {
        ++sent;
        return;
    }
    ++failed;
    // One arg() call with three texts fills all places in a single pass, so a `%2` inside a title
    // is not taken for a placeholder.
    failures << QStringLiteral("%1 (%2): %3").arg(to.title, number, r.message);
}

// Lists at most ten failures and counts the rest: 13 failures show ten lines and `… 3 tane daha`.
// An outcome to which nothing was added also returns `successText`.
QString BulkSmsOutcome::summary(const QString& successText) const
{
    if (failed == 0) return successText;
    constexpr int kShown = 10;
    QString s = QStringLiteral("%1 mesaj gönderildi, %2 mesaj gönderilemedi.").arg(sent).arg(failed);
    for (int i = 0; i < failures.size() && i < kShown; ++i) s += QLatin1Char('\n') + failures.at(i);
    if (failures.size() > kShown) s += QStringLiteral("\n… %1 tane daha").arg(failures.size() - kShown);
    return s;
}

}  // namespace nor::messaging
