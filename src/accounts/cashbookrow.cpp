/*
 * Writes one cash book row through a single prepared insert, inside the transaction the caller
 * passes in. Each field of the row is bound by name to its placeholder, texts by way of
 * shell::sqlValue with a column width, dates and optional amounts by way of two small local
 * helpers. Nothing is committed here, so the row stands or falls with the rest of the caller's
 * work.
 */
#include "cashbookrow.h"

#include "query.h"
#include "sqltext.h"

namespace nor::accounts {
namespace {

// Columns and placeholders pair up by position, the binds by name: a new column needs an entry at
// the same place in both lists and a bind below.
const QString kInsert = QStringLiteral(
    "insert into kasa (kayitno, sirketkodu, kasaadi, kasakodu, evrakno, carikod, cariunvan, islemcinsi, islemtarihi, "
    "muhasebekodu, tutar, parabirimi, islemturu, gelir, gider, aciklama, evrakkayitno, evrakturu, ozelkod1, kilit, "
    "kullanici, satistemsilcisi, degistirmetarihi) values (:kayitno, :sirketkodu, :kasaadi, :kasakodu, :evrakno, "
    ":carikod, :cariunvan, :islemcinsi, :islemtarihi, :muhasebekodu, :tutar, :parabirimi, :islemturu, :gelir, :gider, "
    ":aciklama, :evrakkayitno, :evrakturu, :ozelkod1, :kilit, :kullanici, :satistemsilcisi, :degistirmetarihi)");

QVariant date(const QDateTime& when)
{
    return when.isValid() ? QVariant(when) : QVariant();
}

// Only an absent value gives an empty variant; an amount of 0.0 is still written as 0.
QVariant amount(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

}  // namespace

void insertCashBookRow(Database& db, Transaction& tr, const CashBookRow& r)
{
    Query q(db, tr);
    q.prepare(kInsert);
    q.bind(QStringLiteral("kayitno"), r.kayitno);
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(r.sirketkodu, 10));
    q.bind(QStringLiteral("kasaadi"), shell::sqlValue(r.kasaadi, 20));
    q.bind(QStringLiteral("kasakodu"), shell::sqlValue(r.kasakodu, 15));
    q.bind(QStringLiteral("evrakno"), shell::sqlValue(r.evrakno, 10));
    q.bind(QStringLiteral("carikod"), shell::sqlValue(r.carikod, 10));
    q.bind(QStringLiteral("cariunvan"), shell::sqlValue(r.cariunvan, 60));
    q.bind(QStringLiteral("islemcinsi"), shell::sqlValue(r.islemcinsi, 15));
    q.bind(QStringLiteral("islemtarihi"), date(r.islemtarihi));
    q.bind(QStringLiteral("muhasebekodu"), shell::sqlValue(r.muhasebekodu, 15));
    // Bound without the helper, so it is written as a number even when it is 0, unlike gelir and
    // gider.
    q.bind(QStringLiteral("tutar"), r.tutar);
    q.bind(QStringLiteral("parabirimi"), shell::sqlValue(r.parabirimi, 5));
    q.bind(QStringLiteral("islemturu"), shell::sqlValue(r.islemturu, 10));
    q.bind(QStringLiteral("gelir"), amount(r.gelir));
    q.bind(QStringLiteral("gider"), amount(r.gider));
    q.bind(QStringLiteral("aciklama"), shell::sqlValue(r.aciklama, 40));
    // Passed as a double, which holds whole numbers exactly up to 2^53.
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(r.evrakkayitno));
    q.bind(QStringLiteral("evrakturu"), shell::sqlValue(r.evrakturu, 10));
    q.bind(QStringLiteral("ozelkod1"), shell::sqlValue(r.ozelkod1, 25));
    q.bind(QStringLiteral("kilit"), shell::sqlValue(r.kilit, 1));
    q.bind(QStringLiteral("kullanici"), shell::sqlValue(r.kullanici, 10));
    q.bind(QStringLiteral("satistemsilcisi"), shell::sqlValue(r.satistemsilcisi, 20));
    q.bind(QStringLiteral("degistirmetarihi"), date(r.degistirmetarihi));
    q.execute();
}

}  // namespace nor::accounts
