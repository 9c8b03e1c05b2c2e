/*
 * Turns the rows of a contract list into SMS texts and passes them one by one to the gateway
 * client. send() opens the list in its own dataset, rebuilds each row as a record, derives the
 * recipient with number() and the text with message(), and collects each reply in the outcome it
 * returns. shown() formats the column values that message() inserts. The class keeps no state, so
 * account, text and ticked additions come in with the call.
 */
#include "contractsms.h"

#include "dataset.h"
#include "displayformat.h"
#include "smsoperators.h"

#include <QDate>
#include <QDateTime>

namespace nor::contracts {

const QString ContractSms::kSent = QStringLiteral("Mobildev Operatorunden Mesajlarınız Başarıyla Gönderilmiştir");

namespace {

// A value as the contract window shows it: days as dates, amounts with two decimals.
QString shown(const columns::RecordValues& row, const char* column, bool money = false)
{
    // A column that is null or absent from the record gives an empty text, so message() still
    // writes the label with nothing behind it.
    const QVariant v = row.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDateTime) return displayformat::formatDate(v.toDateTime().date());
    if (v.metaType().id() == QMetaType::QDate) return displayformat::formatDate(v.toDate());
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        // With money set, 1234.5 goes through the two-decimal format; otherwise 'g' with 15 digits
        // drops trailing zeros, so a stored 12.0 reads "12". The flag matters for doubles alone: a
        // value of another type leaves through the branches around this one.
        return money ? displayformat::formatNumber(d, QStringLiteral("#,##0.00")) : QString::number(d, 'g', 15);
    }
    return v.toString().trimmed();
}

}  // namespace

QString ContractSms::number(const QString& ceptel)
{
    // Position 0 is dropped whatever it holds, and at most 14 characters after it are kept. The
    // limit counts blanks too, because they are removed afterwards.
    QString n = ceptel.mid(1, 14);
    n.remove(QLatin1Char(' '));
    return n;
}

QString ContractSms::counter(int length)
{
    return QStringLiteral("%1  /  %2").arg(length).arg(kTextLimit);
}

QString ContractSms::message(const QString& text, const columns::RecordValues& c, const ContractSmsExtras& x)
{
    // Each addition begins with its own blank and label, so the ticked ones can be appended in any
    // combination without a separator. With none ticked the message ends in the blank that follows
    // the text.
    QString extras;
    if (x.projectApproved) extras += QStringLiteral(" Onay Tarihi : ") + shown(c, "PRJONAYTARIHI");
    if (x.gasAppointment) extras += QStringLiteral(" Randevu Tarihi : ") + shown(c, "GAZACRANDTARIHI");
    if (x.gasOpened)
        extras += QStringLiteral(" Gazınız ") + shown(c, "GAZACMATARIHI") +
                  QStringLiteral(" tarihinde acılmıştır.İyi günlerde kullanmanız dileriz.");
    if (x.summary)
        extras += QStringLiteral(" Kombiniz :") + shown(c, "KOMBI") + QStringLiteral(" Rad.Markası :") +
                  shown(c, "RADYATORMARKASI") + QStringLiteral(" Rad. Toplamı :") + shown(c, "TOPLAMRADYOTOR");
    if (x.payment)
        extras += QStringLiteral(" Toplam Bedel :") + shown(c, "TOPLAMBEDEL", true) + QStringLiteral(" Peşinat :") +
                  shown(c, "PESINAT", true) + QStringLiteral(" Senet :") + shown(c, "SENETLER");
    if (x.startDate) extras += QStringLiteral(" İş Baş.Tarihi :") + shown(c, "ISEBASLAMATARIHI");
    if (x.craftsman) extras += QStringLiteral(" Usta Adı :") + shown(c, "YAPANUSTA");
    if (x.balance)
        extras +=
            QStringLiteral(" Bakiyeniz : ") + shown(c, "BAKIYE", true) + QLatin1Char(' ') + shown(c, "BAKIYEDURUMU");
    return QStringLiteral("Sayın ") + shown(c, "CARIUNVAN") + QLatin1Char(' ') + text + QLatin1Char(' ') + extras;
}

messaging::SmsAccount ContractSms::account(const QString& userName, const QString& password, const QString& clientCode)
{
    messaging::SmsAccount a;
    a.userName = userName;
    a.password = password;
    a.clientCode = clientCode;
    a.provider = messaging::SmsOperators::kMobildev;
    return a;
}

messaging::BulkSmsOutcome ContractSms::send(Database& db, Transaction& tr, const columns::ListStatement& list,
                                            const messaging::SmsGatewayClient& gateway,
                                            const messaging::SmsAccount& account, const QString& text,
                                            const ContractSmsExtras& extras)
{
    messaging::BulkSmsOutcome outcome;
    // A list without a statement gives an empty outcome and the gateway is not called.
    if (list.sql.isEmpty()) return outcome;
    // The list is read afresh from its first row: the grid's position changes nothing.
    Dataset rows(db, tr);
    list.openIn(rows);
    // All rows are loaded before the loop, since rowCount() is its bound.
    rows.fetchAll();
    for (int i = 0; i < rows.rowCount(); ++i) {
        columns::RecordValues contract;
        for (int f = 0; f < rows.fieldCount(); ++f) contract.set(rows.fieldInfo(f).name, rows.value(i, f));
        const QString to = number(contract.text(QStringLiteral("CEPTEL")));
        // A failed reply does not end the loop: it is recorded like a success and the next
        // contract follows.
        const messaging::SmsSendResult r = gateway.send(account, to, message(text, contract, extras));
        outcome.add({contract.text(QStringLiteral("CARIUNVAN")), contract.text(QStringLiteral("CEPTEL")), 0, {}}, to,
                    r);
    }
    return outcome;
}

}  // namespace nor::contracts
