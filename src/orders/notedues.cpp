/*
 * Works out a note's average due date from its lines and reads an account's TL balance. The
 * average is taken in days from today, then turned back into a calendar day in the header. When
 * both sides are wanted, sales goes first, because the purchase side measures `VADEGUNFARKI` from
 * the `VADETARIHI` the header holds at that moment.
 */
#include "notedues.h"

#include "decimal.h"
#include "displayformat.h"
#include "invoicemath.h"
#include "ledgervocabulary.h"
#include "sqltext.h"

namespace nor::orders {
using invoicing::math::dayAfter;
using invoicing::math::daysBetween;
using invoicing::math::midnight;

invoicing::DueDateAverage averageDueDate(const QList<DeliveryNoteLine>& lines, DueSide side, const QDate& today,
                                         DeliveryNoteHeader& h)
{
    invoicing::DueDateAverage out;
    double total = 0.0;
    double weighted = 0.0;
    for (const DeliveryNoteLine& l : lines) {
        total += l.TOPLAMTUTAR;
        const QDateTime& due = side == DueSide::Sales ? l.VADETARIHI : l.ALIMVADETARIHI;
        weighted += daysBetween(due, midnight(today)) * l.TOPLAMTUTAR;
    }
    // The divisor is the total to the nearest whole unit: a total under half a unit counts as none.
    const double divisor = roundHalfAway(total, 0);
    if (divisor == 0.0) {
        if (side == DueSide::Purchase) h.ALIMVADETARIHI = midnight(today);
        return out;
    }
    // For example, 100 due in 10 days and 300 due in 30 days give (1000 + 9000) / 400 = 25 days.
    const double days = weighted / divisor;
    const QDate due = dayAfter(today, days);
    out.days = days;
    out.gunSayisi = displayformat::formatNumber(days, QStringLiteral("#,###.00"));
    if (side == DueSide::Sales) {
        out.ortalamaVade = displayformat::formatDate(due);
        h.VADETARIHI = midnight(due);
    } else {
        h.ALIMVADETARIHI = midnight(due);
        h.VADEGUNFARKI = daysBetween(h.VADETARIHI, h.ALIMVADETARIHI);
    }
    return out;
}

NoteBalance noteBalance(Database& db, Transaction& tr, const QString& company, const QString& carikod,
                        const std::optional<QDate>& upTo)
{
    NoteBalance b;
    b.card.account = {shell::sqlValue(company).toString(), shell::sqlValue(carikod).toString()};
    std::optional<accounts::LedgerDateLimit> limit;
    // The limit goes by issue date, so a movement issued by `upTo` counts even if it falls due
    // later.
    if (upTo) limit = accounts::LedgerDateLimit{accounts::LedgerDate::Issue, *upTo};
    b.card.figures = accounts::AccountBalance(db, tr).sum(b.card.account, accounts::currency::kTl, limit);
    return b;
}

}  // namespace nor::orders
