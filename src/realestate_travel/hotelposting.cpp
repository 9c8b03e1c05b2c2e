/*
 * Turns a booking into at most two account rows and keeps the ledger and the cached balances in
 * step with them. rows() works from the booking's values alone; post() swaps its result in under
 * the booking's link, and remove() clears that same link. Both then recompute the accounts the
 * ledger reports as touched, before they commit. HotelInvoicing posts again after switching
 * MCHATSINMI to "H", which is how the customer's row drops out.
 */
#include "hotelposting.h"

#include "hotelprices.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "unitofwork.h"

namespace nor::realestate {

using columns::RecordValues;

// Part of the link the rows are stored and found by: with another text, rows already posted would
// no longer match on a replace or a removal.
const QString HotelPosting::kKind = QStringLiteral("OTEL");

namespace {

QString textHotelPosting(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

// A null date comes back invalid, which rows() relies on to spot a missing due date; a plain date
// becomes midnight of that day.
QDateTime dateOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Only "E" counts as yes; "H", an empty value or a lowercase "e" means no.
bool yes(const RecordValues& r, const char* column)
{
    return textHotelPosting(r, column) == QLatin1String("E");
}

}  // namespace

HotelPosting::HotelPosting(Database& db, Transaction& tr, QString company, accounts::PostingContext context)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_context(std::move(context))
{}

accounts::DocumentLink HotelPosting::link(const QString& company, qint64 key)
{
    return {company, kKind, key, accounts::movementKindText(accounts::MovementKind::CHareket)};
}

// Looks at the two switches, not at the amounts. Invoicing sets the first to "E" and the second to
// "H", so this turns true only when the posting switch is on again for an invoiced booking.
bool HotelPosting::debitsTwice(const RecordValues& booking)
{
    return yes(booking, "MUSTERIFKESILDIMI") && yes(booking, "MCHATSINMI");
}

// With both switches "E", currency USD, a customer total of 300 and a hotel total of 240, the
// result is a debit of 300 on CARIKOD and a credit of 240 on OTELKOD, both in USD.
QList<accounts::PostingRow> HotelPosting::rows(const RecordValues& r)
{
    QList<accounts::PostingRow> out;
    const QString currency = textHotelPosting(r, "PARABIRIMI");
    const QDateTime sold = dateOf(r, "SATISTARIHI");
    const QDateTime due = dateOf(r, "VADETARIHI");
    const QString room = textHotelPosting(r, "ODATIPI") + QLatin1Char(' ') + textHotelPosting(r, "ODATURU");
    const auto row = [&](const QString& code, const QString& title, const QString& description) {
        accounts::PostingRow p;
        p.carikod = code;
        p.cariunvan = title;
        p.evrakno = textHotelPosting(r, "VOUCHERNO");
        p.islemtarihi = sold;
        p.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
        p.parabirimi = currency;
        p.aciklama = description;
        p.ekaciklama = textHotelPosting(r, "ACIKLAMA");
        // Without a due date the row falls due on the day of sale.
        p.vadetarihi = due.isValid() ? due : sold;
        p.ozelkod1 = textHotelPosting(r, "GRUPNO");
        p.ozelkod2 = textHotelPosting(r, "OZELKOD");
        p.satistemsilcisi = textHotelPosting(r, "SATISTEMSILCISI");
        return p;
    };
    // The customer owes the agency the booking's total.
    const QString customer = textHotelPosting(r, "CARIKOD");
    // No total for this currency counts as 0, and so gives no row.
    const double charged = HotelPrices::customerTotal(r, currency).value_or(0.0);
    if (yes(r, "MCHATSINMI") && !customer.isEmpty() && charged > 0) {
        accounts::PostingRow p =
            row(customer, textHotelPosting(r, "CARIUNVAN"), textHotelPosting(r, "OTELADI") + QLatin1Char('-') + room);
        p.borc = charged;
        out << p;
    }
    // The agency owes the hotel its cost: a credit on the hotel's account.
    const QString hotel = textHotelPosting(r, "OTELKOD");
    const double cost = HotelPrices::hotelTotal(r, currency).value_or(0.0);
    if (yes(r, "OCHATSINMI") && !hotel.isEmpty() && cost > 0) {
        // Each row's description names the other party: the hotel on the customer's row, the
        // customer here.
        accounts::PostingRow p =
            row(hotel, textHotelPosting(r, "OTELADI"), textHotelPosting(r, "CARIUNVAN") + QLatin1Char('-') + room);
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

// The key must be the stored booking's, since the link is built from it. An empty rows() is passed
// on too, so a booking with both switches off loses the rows it had.
QList<accounts::CardBalance> HotelPosting::post(const RecordValues& booking)
{
    UnitOfWork unit(m_tr);
    accounts::LedgerPosting ledger(m_db, m_tr, m_context);
    const QList<accounts::CardBalance> out =
        refresh(ledger.replaceDocument(link(m_company, booking.key), rows(booking)));
    // Reached only when the rows and the balances both went through; a refused row throws before
    // it.
    unit.commit();
    return out;
}

// Needs the key alone, so the booking's values don't have to be read first.
QList<accounts::CardBalance> HotelPosting::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    accounts::LedgerPosting ledger(m_db, m_tr, m_context);
    const QList<accounts::CardBalance> out = refresh(ledger.removeDocument(link(m_company, key)));
    unit.commit();
    return out;
}

}  // namespace nor::realestate
