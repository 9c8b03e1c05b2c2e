/*
 * Reads and writes the rows of `kurtakibi` and builds the statements that list them. The saves,
 * the delete, `row()` and `rateDayFor()` run at once on the constructor's database and
 * transaction; the static list methods hand back SQL with bound values for the caller to run.
 * Insert and update share `values()`, so both store a field in the same form. Since `tarih` may
 * carry a time, a day is matched from its midnight up to, but not including, the next. The writing
 * methods return a refusal text, or an empty string once committed.
 */
#include "ratetable.h"

#include "database.h"
#include "dateinput.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::ledger {
namespace {

// The methods append their clauses straight to this text, so each clause must begin with a space.
const QString kSelect = QStringLiteral("select * from kurtakibi");

// Widths of the text columns.
constexpr int kSourceWidth = 40;
// Of the names in `currencies()` only "USD" and "EURO" are shorter than this; "Avustralya Doları"
// is kept as "Avustralya".
constexpr int kCurrencyWidth = 10;
constexpr int kTypeWidth = 10;

// A rate that was not given becomes a null, not 0, so `row()` can read it back as "no rate"; a
// rate of 0 stays a real 0.
QVariant optional(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// An invalid date or time is bound as an empty variant. `saveNew` refuses a row without a date
// before it gets that far, but `saveChanged` does not check.
QVariant when(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The keys are the placeholder names of both the insert and the update. The row key `k` is left
// out, because a new row has none until `saveNew` draws it; both callers add it themselves.
QVariantHash values(const RateRow& r)
{
    // A currency name longer than the column is kept as far as it goes, the
    // way the table has always held the longer names of the list.
    return {{QStringLiteral("a"), shell::sqlValue(r.dovizAciklamasi, kSourceWidth)},
            {QStringLiteral("b"), shell::sqlValue(r.dovizBirimi, kCurrencyWidth)},
            {QStringLiteral("t"), shell::sqlValue(r.dovizTuru, kTypeWidth)},
            {QStringLiteral("alis"), optional(r.alis)},
            {QStringLiteral("satis"), optional(r.satis)},
            {QStringLiteral("tarih"), when(r.tarih)},
            {QStringLiteral("saat"), when(r.saat)}};
}

}  // namespace

const QStringList& RateTable::sources()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QStringList list{QStringLiteral("SERBEST PİYASA"),
                                  QStringLiteral("MERKEZ BANKASI"),
                                  QStringLiteral("YAPI KREDİ"),
                                  QStringLiteral("GARANTİ"),
                                  QStringLiteral("AKBANK"),
                                  QStringLiteral("İŞ BANKASI"),
                                  QStringLiteral("PAMUKBANK"),
                                  QStringLiteral("FİNANSBANK"),
                                  QStringLiteral("KOÇBANK"),
                                  QStringLiteral("OYAKBANK"),
                                  QStringLiteral("HSBC")};
    return list;
}

const QStringList& RateTable::currencies()
{
    // Some names end in a space, which is part of the item's text: a comparison with the item has
    // to take it into account.
    static const QStringList list{QStringLiteral("USD"),
                                  QStringLiteral("EURO"),
                                  QStringLiteral("İngiliz Sterlini "),
                                  QStringLiteral("Avustralya Doları"),
                                  QStringLiteral("İsveç Kronu "),
                                  QStringLiteral("İsviçre Frangı "),
                                  QStringLiteral("Kanada Doları "),
                                  QStringLiteral("Norveç Kronu"),
                                  QStringLiteral("S.Arabistan Riyali"),
                                  QStringLiteral("Japon Yeni ")};
    return list;
}

const QStringList& RateTable::types()
{
    static const QStringList list{QStringLiteral("NORMAL"), QStringLiteral("EFEKTİF")};
    return list;
}

RateTable::RateTable(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

RateRow RateTable::newRow(const QDateTime& now)
{
    RateRow r;
    // The moment is split in two: at 14:35:20.750 `tarih` gets the day at 00:00:00 and `saat` the
    // same day at 14:35:20, without the milliseconds.
    r.tarih = QDateTime(now.date(), QTime(0, 0));
    r.saat = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    r.dovizTuru = QStringLiteral("NORMAL");
    r.dovizBirimi = QStringLiteral("USD");
    r.dovizAciklamasi = QStringLiteral("SERBEST PİYASA");
    return r;
}

QString RateTable::saveNew(RateRow& row, const shell::Rights& rights)
{
    if (!rights.has(shell::Right::KAYIT)) return shell::refusal::kNotAuthorised;
    // Prepared before the twin check so that the check compares the shortened texts that the table
    // holds, not the longer ones the caller passed.
    const QVariantHash v = values(row);
    // A twin is the same day (whatever the time typed), currency, type and source.
    if (row.tarih.isValid()) {
        // A row typed for 5 March 14:30 is looked for from 5 March 00:00 to before 6 March 00:00.
        // The text columns use "is not distinct from" because "=" never matches two nulls, and a
        // twin with an empty field would go unnoticed.
        const QDateTime day(row.tarih.date(), QTime(0, 0));
        const qint64 twins =
            Query::scalar(m_db, m_tr,
                          QStringLiteral("select count(*) from kurtakibi where tarih >= :d and tarih < :e and "
                                         "doviz_birimi is not distinct from :b and doviz_turu is not distinct from "
                                         ":t and doviz_aciklamasi is not distinct from :a"),
                          {{QStringLiteral("d"), day},
                           {QStringLiteral("e"), day.addDays(1)},
                           {QStringLiteral("b"), v.value(QStringLiteral("b"))},
                           {QStringLiteral("t"), v.value(QStringLiteral("t"))},
                           {QStringLiteral("a"), v.value(QStringLiteral("a"))}})
                .toLongLong();
        if (twins > 0) return QStringLiteral("Aynı Kaydı Tekrar Giremezsiniz");
    } else {
        return QStringLiteral("Tarih Boş Olamaz");
    }
    UnitOfWork unit(m_tr);
    // The key is drawn ahead of the insert and written into the caller's row, which is how the
    // caller learns it.
    row.kayitNo = m_db.genId(m_tr, QStringLiteral("AUTOINCKURTAKIBI"));
    QVariantHash p = v;
    p.insert(QStringLiteral("k"), row.kayitNo);
    Query::exec(m_db, m_tr,
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_aciklamasi, doviz_birimi, doviz_turu, "
                               "alistutari, satistutari, tarih, saat) values (:k, :a, :b, :t, :alis, :satis, :tarih, "
                               ":saat)"),
                p);
    unit.commit();
    return {};
}

QString RateTable::saveChanged(const RateRow& row, const shell::Rights& rights)
{
    if (!rights.has(shell::Right::KAYIT)) return shell::refusal::kNotAuthorised;
    UnitOfWork unit(m_tr);
    // Each column except the key is overwritten, so the caller must pass a complete row, such as
    // one read by `row()`; a field left at its default replaces the stored value.
    QVariantHash p = values(row);
    p.insert(QStringLiteral("k"), row.kayitNo);
    Query::exec(m_db, m_tr,
                QStringLiteral("update kurtakibi set doviz_aciklamasi = :a, doviz_birimi = :b, doviz_turu = :t, "
                               "alistutari = :alis, satistutari = :satis, tarih = :tarih, saat = :saat where "
                               "kayit_no = :k"),
                p);
    unit.commit();
    return {};
}

QString RateTable::remove(qint64 kayitNo, const shell::Rights& rights)
{
    if (!rights.has(shell::Right::SILME)) return shell::refusal::kNotAuthorised;
    UnitOfWork unit(m_tr);
    // A key that matches no row deletes nothing and still counts as success.
    Query::exec(m_db, m_tr, QStringLiteral("delete from kurtakibi where kayit_no = :k"),
                {{QStringLiteral("k"), kayitNo}});
    unit.commit();
    return {};
}

std::optional<RateRow> RateTable::row(qint64 kayitNo)
{
    Query q(m_db, m_tr);
    q.prepare(kSelect + QStringLiteral(" where kayit_no = :k"));
    q.bind(QStringLiteral("k"), kayitNo);
    q.execute();
    if (!q.next()) return std::nullopt;
    RateRow r;
    r.kayitNo = q.value(QStringLiteral("KAYIT_NO")).toLongLong();
    r.dovizAciklamasi = q.value(QStringLiteral("DOVIZ_ACIKLAMASI")).toString();
    r.dovizBirimi = q.value(QStringLiteral("DOVIZ_BIRIMI")).toString();
    r.dovizTuru = q.value(QStringLiteral("DOVIZ_TURU")).toString();
    const auto amount = [&q](const QString& c) -> std::optional<double> {
        const QVariant v = q.value(c);
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    r.alis = amount(QStringLiteral("ALISTUTARI"));
    r.satis = amount(QStringLiteral("SATISTUTARI"));
    r.tarih = q.value(QStringLiteral("TARIH")).toDateTime();
    r.saat = q.value(QStringLiteral("SAAT")).toDateTime();
    return r;
}

RateList RateTable::all()
{
    // Newest first by key, not by `tarih`: a row entered today for an old day still comes at the
    // top.
    return {kSelect + QStringLiteral(" order by kayit_no desc"), {}};
}

RateList RateTable::search(const RateSearch& criteria, QString* problem)
{
    // "All" wins over the other criteria: the dates are not even parsed, so a bad one raises no
    // problem here.
    if (criteria.all) return {kSelect, {}};
    shell::SqlConditions c;
    // Adds one date bound. A bad date sets `problem` and leaves its bound out, yet the statement
    // is still built, so the caller must look at `problem` before running it. The text is never
    // cleared here, and with two bad dates the second message replaces the first.
    const auto day = [&](const QString& text, const char* op) {
        const shell::DateInput in = shell::DateInput::parse(text);
        if (in.kind == shell::DateInput::Kind::Invalid) {
            if (problem) *problem = QStringLiteral("Geçersiz tarih: %1").arg(text);
            return;
        }
        // Input that is neither a date nor invalid sets no bound on this side.
        if (in.kind != shell::DateInput::Kind::Date) return;
        // "Up to" a day takes the whole day.
        if (qstrcmp(op, "<=") == 0)
            c.text += QStringLiteral(" and tarih < %1").arg(c.bind(QDateTime(in.date.addDays(1), QTime(0, 0))));
        else
            c.compare(QStringLiteral("tarih"), op, in.date);
    };
    day(criteria.fromDate, ">=");
    day(criteria.toDate, "<=");
    c.compare(QStringLiteral("doviz_aciklamasi"), "=", criteria.source);
    c.compare(QStringLiteral("doviz_birimi"), "=", criteria.currency);
    c.compare(QStringLiteral("doviz_turu"), "=", criteria.type);
    // The "1=1" gives the conditions something to follow, since each starts with " and "; without
    // criteria the statement is still valid.
    return {kSelect + QStringLiteral(" where 1=1") + c.text, c.params};
}

RateList RateTable::pickerList(const QDate& day)
{
    if (!day.isValid()) return {kSelect + QStringLiteral(" order by tarih"), {}};
    return {kSelect + QStringLiteral(" where tarih >= :d and tarih < :e order by tarih"),
            {{QStringLiteral("d"), QDateTime(day, QTime(0, 0))},
             {QStringLiteral("e"), QDateTime(day.addDays(1), QTime(0, 0))}}};
}

// With rates on 3 and 5 March, a document of 4 March gets 3 March, one of 5 March gets 5 March,
// and one of 2 March gets none.
std::optional<QDate> RateTable::rateDayFor(const QDate& day)
{
    if (!day.isValid()) return std::nullopt;
    // The row times carry hours on some rows: everything before the next day counts.
    const QVariant latest =
        Query::scalar(m_db, m_tr, QStringLiteral("select max(tarih) from kurtakibi where tarih < :e"),
                      {{QStringLiteral("e"), QDateTime(day.addDays(1), QTime(0, 0))}});
    // `max()` over no rows still yields one row, holding null; that is the "no rate yet" case.
    if (latest.isNull()) return std::nullopt;
    return latest.toDateTime().date();
}

RateKind rateKindOf(const QString& documentType)
{
    const QString type = documentType.trimmed();
    // Only the start of the trimmed text counts, so whatever follows "ALIM" or "GİDER" keeps the
    // buying side. The comparison is case-sensitive, and any other type, an empty one included,
    // takes the selling rate.
    const bool buying = type.startsWith(QStringLiteral("ALIM")) || type.startsWith(QStringLiteral("GİDER"));
    return buying ? RateKind::Alis : RateKind::Satis;
}

RateList RateTable::pickerSearch(const QString& text)
{
    // The doubled backslash reaches the database as a single one. It must be the character with
    // which `likePattern` escapes wildcards, or a typed "%" would not be matched as itself.
    return {kSelect + QStringLiteral(" where doviz_birimi like :p escape '\\' order by tarih"),
            {{QStringLiteral("p"), shell::likePattern(text, shell::Match::BeginsWith)}}};
}

}  // namespace nor::ledger
