/*
 * Builds the ready-filled requests for the e-mail and SMS dialogs from one plan instalment;
 * sending is left to those dialogs. Both request builders first look up the account card by the
 * row's CARIKOD, then put the due date, amount and currency into fixed Turkish sentences. Nothing
 * is cached, so each request runs its own query on the transaction given to the constructor.
 */
#include "planmessages.h"

#include "displayformat.h"
#include "query.h"
#include "storedtext.h"

#include <cmath>

namespace nor::cashbank {
namespace {

// An instalment without a valid due date gives empty text, so the sentence around it simply starts
// without a date.
QString dueText(const PlanRow& row)
{
    return row.vadetarihi.isValid() ? displayformat::formatDate(row.vadetarihi.date()) : QString();
}

// The credit wins when it is at least half a cent in size, otherwise the debit is quoted. With
// alacak 0.004 and borc 250 the text shows 250; with alacak 1500 it shows 1500 whatever borc
// holds.
QString amountText(const PlanRow& row)
{
    const double amount = std::abs(row.alacak) >= 0.005 ? row.alacak : row.borc;
    return displayformat::formatNumber(amount, QStringLiteral("#,##0.00"));
}

}  // namespace

// The database and transaction are held by reference and must outlive this object.
PlanMessages::PlanMessages(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

QString PlanMessages::caption(PlanNotice notice)
{
    switch (notice) {
        case PlanNotice::Reminder:
            return QStringLiteral("Ön Hatırlatma");
        case PlanNotice::Unpaid:
            return QStringLiteral("Ödenmemişi Hatırlat");
        case PlanNotice::Thanks:
            return QStringLiteral("Ödeme Teşekkür");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

// Several cards may share a CARIKOD; the lowest FIRMA_KODU is taken. When no card matches, all
// three texts stay empty and the message is still built, without a name or recipient.
PlanMessages::Card PlanMessages::card(const QString& carikod)
{
    Card c;
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select FIRMA_ADI, E_MAIL, CEP_TEL from FIRMALAR where CARIKOD = :c and SIRKETKODU = :s "
                       "order by FIRMA_KODU"));
    q.bind(QStringLiteral("c"), storedText(carikod));
    q.bind(QStringLiteral("s"), storedText(m_company));
    q.execute();
    if (q.next()) {
        c.title = q.value(0).toString();
        c.email = q.value(1).toString().trimmed();
        c.mobile = q.value(2).toString().trimmed();
    }
    return c;
}

shell::EmailWindowRequest PlanMessages::mail(const PlanRow& row, const QString& companyTitle,
                                             const QString& companyAddress)
{
    const Card c = card(row.carikod);
    shell::EmailWindowRequest out;
    out.Edit5 = c.email;
    out.Edit6 = QStringLiteral(" Ödeme Hatirlatma");
    out.Memo2 = QStringList{QStringLiteral("Sayın ") + c.title,
                            QStringLiteral(" "),
                            dueText(row) + QStringLiteral(" Tarihli ve ") + amountText(row) + QLatin1Char(' ') +
                                row.parabirimi + QStringLiteral(" Tutarında "),
                            QStringLiteral(" ödemeniz var. Lütfen vade tarihini gecirmeden ödeme yapınız. Teşekkür "
                                           "ederiz."),
                            QStringLiteral(" "),
                            companyTitle,
                            companyAddress}
                    .join(QLatin1Char('\n'));
    return out;
}

// The message has three lines: greeting, amount and closing. Unpaid and Thanks keep the preset
// second line, which runs on into the third; Reminder replaces it.
shell::SmsWindowRequest PlanMessages::sms(const PlanRow& row, PlanNotice notice)
{
    const Card c = card(row.carikod);
    const QString head =
        dueText(row) + QStringLiteral(" Vade tarihli ") + amountText(row) + QLatin1Char(' ') + row.parabirimi;
    QString second = head + QStringLiteral(" Tutarinda ki");
    QString third;
    switch (notice) {
        case PlanNotice::Reminder:
            second = head + QStringLiteral(" Tutarinda ");
            third = QStringLiteral("borcunuzun bulunmakta.Bilginize. ");
            break;
        case PlanNotice::Unpaid:
            third = QStringLiteral("borcunuzun vadesi gecmis.En kisa surede odeme yaparsaniz seviniriz.");
            break;
        case PlanNotice::Thanks:
            third = QStringLiteral("borcunuzu odediginiz icin tesekkur ederiz. ");
            break;
    }
    shell::SmsWindowRequest out;
    out.edt_cepnolari = c.mobile;
    out.Memo3 = QStringList{QStringLiteral("Sayin ") + c.title, second, third}.join(QLatin1Char('\n'));
    return out;
}

}  // namespace nor::cashbank
