#include "hotelposting.h"

#include "hotelprices.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "unitofwork.h"

namespace nor::realestate {

using columns::RecordValues;

const QString HotelPosting::kKind = QStringLiteral("OTEL");

namespace {

QString text(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

QDateTime dateOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool yes(const RecordValues& r, const char* column)
{
    return text(r, column) == QLatin1String("E");
}

}  // namespace

HotelPosting::HotelPosting(Database& db, Transaction& tr, QString company, accounts::PostingContext context)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_context(std::move(context))
{}

accounts::DocumentLink HotelPosting::link(const QString& company, qint64 key)
{
    return {company, kKind, key, accounts::movementKindText(accounts::MovementKind::CHareket)};
}

bool HotelPosting::debitsTwice(const RecordValues& booking)
{
    return yes(booking, "MUSTERIFKESILDIMI") && yes(booking, "MCHATSINMI");
}

QList<accounts::PostingRow> HotelPosting::rows(const RecordValues& r)
{
    QList<accounts::PostingRow> out;
    const QString currency = text(r, "PARABIRIMI");
    const QDateTime sold = dateOf(r, "SATISTARIHI");
    const QDateTime due = dateOf(r, "VADETARIHI");
    const QString room = text(r, "ODATIPI") + QLatin1Char(' ') + text(r, "ODATURU");
    const auto row = [&](const QString& code, const QString& title, const QString& description) {
        accounts::PostingRow p;
        p.carikod = code;
        p.cariunvan = title;
        p.evrakno = text(r, "VOUCHERNO");
        p.islemtarihi = sold;
        p.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
        p.parabirimi = currency;
        p.aciklama = description;
        p.ekaciklama = text(r, "ACIKLAMA");
        p.vadetarihi = due.isValid() ? due : sold;
        p.ozelkod1 = text(r, "GRUPNO");
        p.ozelkod2 = text(r, "OZELKOD");
        p.satistemsilcisi = text(r, "SATISTEMSILCISI");
        return p;
    };
    // The customer owes the agency the booking's total.
    const QString customer = text(r, "CARIKOD");
    const double charged = HotelPrices::customerTotal(r, currency).value_or(0.0);
    if (yes(r, "MCHATSINMI") && !customer.isEmpty() && charged > 0) {
        accounts::PostingRow p = row(customer, text(r, "CARIUNVAN"), text(r, "OTELADI") + QLatin1Char('-') + room);
        p.borc = charged;
        out << p;
    }
    // The agency owes the hotel its cost: a credit on the hotel's account.
    const QString hotel = text(r, "OTELKOD");
    const double cost = HotelPrices::hotelTotal(r, currency).value_or(0.0);
    if (yes(r, "OCHATSINMI") && !hotel.isEmpty() && cost > 0) {
        accounts::PostingRow p = row(hotel, text(r, "OTELADI"), text(r, "CARIUNVAN") + QLatin1Char('-') + room);
        p.alacak = cost;
        out << p;
    }
    return out;
}

QList<accounts::CardBalance> HotelPosting::refresh(const QList<accounts::AccountRef>& touched)
{
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    for (const accounts::AccountRef& a : touched) out << balance.bakiye_hesabi(accounts::BalanceRequest(a));
    return out;
}

QList<accounts::CardBalance> HotelPosting::post(const RecordValues& booking)
{
    UnitOfWork unit(m_tr);
    accounts::LedgerPosting ledger(m_db, m_tr, m_context);
    const QList<accounts::CardBalance> out =
        refresh(ledger.replaceDocument(link(m_company, booking.key), rows(booking)));
    unit.commit();
    return out;
}

QList<accounts::CardBalance> HotelPosting::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    accounts::LedgerPosting ledger(m_db, m_tr, m_context);
    const QList<accounts::CardBalance> out = refresh(ledger.removeDocument(link(m_company, key)));
    unit.commit();
    return out;
}

}  // namespace nor::realestate
