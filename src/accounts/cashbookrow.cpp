#include "cashbookrow.h"

#include "query.h"
#include "sqltext.h"

namespace nor::accounts {
namespace {

const QString kInsert = QStringLiteral(
    "insert into kasa (kayitno, sirketkodu, kasaadi, kasakodu, evrakno, carikod, cariunvan, islemcinsi, islemtarihi, "
    "muhasebekodu, tutar, parabirimi, islemturu, gelir, gider, aciklama, evrakkayitno, evrakturu, ozelkod1, kilit, "
    "kullanici, satistemsilcisi, degistirmetarihi) values (:kayitno, :sirketkodu, :kasaadi, :kasakodu, :evrakno, "
    ":carikod, :cariunvan, :islemcinsi, :islemtarihi, :muhasebekodu, :tutar, :parabirimi, :islemturu, :gelir, :gider, "
    ":aciklama, :evrakkayitno, :evrakturu, :ozelkod1, :kilit, :kullanici, :satistemsilcisi, :degistirmetarihi)");

QVariant text(const QString& value, int width)
{
    const QVariant v = shell::sqlValue(value);
    return v.isNull() ? v : QVariant(v.toString().left(width));
}

QVariant date(const QDateTime& when) { return when.isValid() ? QVariant(when) : QVariant(); }

QVariant amount(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

}  // namespace

void insertCashBookRow(Database& db, Transaction& tr, const CashBookRow& r)
{
    Query q(db, tr);
    q.prepare(kInsert);
    q.bind(QStringLiteral("kayitno"), r.kayitno);
    q.bind(QStringLiteral("sirketkodu"), text(r.sirketkodu, 10));
    q.bind(QStringLiteral("kasaadi"), text(r.kasaadi, 20));
    q.bind(QStringLiteral("kasakodu"), text(r.kasakodu, 15));
    q.bind(QStringLiteral("evrakno"), text(r.evrakno, 10));
    q.bind(QStringLiteral("carikod"), text(r.carikod, 10));
    q.bind(QStringLiteral("cariunvan"), text(r.cariunvan, 60));
    q.bind(QStringLiteral("islemcinsi"), text(r.islemcinsi, 15));
    q.bind(QStringLiteral("islemtarihi"), date(r.islemtarihi));
    q.bind(QStringLiteral("muhasebekodu"), text(r.muhasebekodu, 15));
    q.bind(QStringLiteral("tutar"), r.tutar);
    q.bind(QStringLiteral("parabirimi"), text(r.parabirimi, 5));
    q.bind(QStringLiteral("islemturu"), text(r.islemturu, 10));
    q.bind(QStringLiteral("gelir"), amount(r.gelir));
    q.bind(QStringLiteral("gider"), amount(r.gider));
    q.bind(QStringLiteral("aciklama"), text(r.aciklama, 40));
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(r.evrakkayitno));
    q.bind(QStringLiteral("evrakturu"), text(r.evrakturu, 10));
    q.bind(QStringLiteral("ozelkod1"), text(r.ozelkod1, 25));
    q.bind(QStringLiteral("kilit"), text(r.kilit, 1));
    q.bind(QStringLiteral("kullanici"), text(r.kullanici, 10));
    q.bind(QStringLiteral("satistemsilcisi"), text(r.satistemsilcisi, 20));
    q.bind(QStringLiteral("degistirmetarihi"), date(r.degistirmetarihi));
    q.execute();
}

}  // namespace nor::accounts
