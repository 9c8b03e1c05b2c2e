#include "kepttotals.h"

#include "database.h"
#include "dberror.h"
#include "query.h"
#include "transaction.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <stdexcept>

namespace nor::data {
namespace {

const QString kGenerator = QStringLiteral("TOPLAM_DELTA_NO");
// The rows of TOPLAM_DURUM: the lock row of folds and builds (its count of
// folds, the generator bound of the last one) and the mark of the build.
const QString kLockRow = QStringLiteral("KATLAMA");
const QString kBuiltRow = QStringLiteral("KURULUM");

QString month(const char* column)
{
    return QStringLiteral("extract(year from %1) * 100 + extract(month from %1)").arg(QLatin1String(column));
}

QString prefixed(const QStringList& columns, const QString& alias)
{
    QStringList out;
    for (const QString& c : columns) out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

QString positions(qsizetype n)
{
    QStringList out;
    for (qsizetype i = 1; i <= n; ++i) out << QString::number(i);
    return out.join(QStringLiteral(", "));
}

// ":A, :B" for the columns A and B.
QString named(const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns) out << QLatin1Char(':') + c;
    return out.join(QStringLiteral(", "));
}

QString negated(const QStringList& sums)
{
    QStringList out;
    for (const QString& s : sums) out << QLatin1Char('-') + s;
    return out.join(QStringLiteral(", "));
}

// The state as a read-committed reader of one total sees it: whether the
// total is built (its mark row), how many folds have committed, and how
// many deltas wait for the next fold.
struct State {
    bool built = false;
    qint64 folds = 0;
    qint64 pending = 0;
};

// One row of two key look-ups, read before and after every figure: the lock
// row's count and bound (none before the first fold) and the total's mark.
State readState(Database& db, Transaction& tr, const QString& mark)
{
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select l.SAYAC, gen_id(TOPLAM_DELTA_NO, 0) - l.SINIR, m.AD from RDB$DATABASE left join "
                       "TOPLAM_DURUM l on l.AD = :kilit left join TOPLAM_DURUM m on m.AD = :isaret"));
    q.bind(QStringLiteral("kilit"), kLockRow);
    q.bind(QStringLiteral("isaret"), mark);
    q.execute();
    State s;
    if (q.next()) {
        s.folds = q.value(0).toLongLong();
        s.pending = static_cast<qint64>(q.value(1).toDouble());
        s.built = !q.value(2).isNull();
    }
    q.close();
    return s;
}

// The count of folds committed, read after a figure: one key look-up.
qint64 foldCount(Database& db, Transaction& tr)
{
    return Query::scalar(db, tr, QStringLiteral("select SAYAC from TOPLAM_DURUM where AD = :kilit"),
                         {{QStringLiteral("kilit"), kLockRow}})
        .toLongLong();
}

double generatorValue(Database& db, Transaction& tr)
{
    return Query::scalar(db, tr, QStringLiteral("select gen_id(TOPLAM_DELTA_NO, 0) from RDB$DATABASE")).toDouble();
}

bool builtIn(Database& db, Transaction& tr, const QString& mark = kBuiltRow)
{
    return !Query::scalar(db, tr, QStringLiteral("select 1 from TOPLAM_DURUM where AD = :a"),
                          {{QStringLiteral("a"), mark}})
                .isNull();
}

// The mark rows of the totals, each once.
QStringList marksOf(const QList<KeptTotal>& totals)
{
    QStringList marks;
    for (const KeptTotal& t : totals)
        if (!marks.contains(t.mark)) marks << t.mark;
    return marks;
}

// The money documents' own rows that no voucher line of their kind names,
// one row each, with the company and the voucher kind: what the triggers
// *_FISSIZ count.
QString unvoucheredRows()
{
    struct Kind {
        const char *table, *own, *kind;
    };
    static const Kind kinds[] = {{"KASA", " and d.EVRAKTURU = 'KASA'", "KASA"},
                                 {"BANKA", " and d.EVRAKCINSI = 'BANKA' and d.EVRAKKAYITNO is null", "BANKA"},
                                 {"CEKLER", "", "CEK"},
                                 {"SENETLER", "", "SENET"}};
    QStringList selects;
    for (const Kind& k : kinds)
        selects << QStringLiteral(
                       "select d.SIRKETKODU, cast('%3' as varchar(10)) as EVRAKTURU from %1 d where 1=1%2 and not "
                       "exists (select 1 from GMUHASEBE1 g where g.SIRKETKODU = d.SIRKETKODU and g.EVRAKKAYITNO = "
                       "d.KAYITNO and g.EVRAKTURU = '%3')")
                       .arg(QLatin1String(k.table), QLatin1String(k.own), QLatin1String(k.kind));
    return QLatin1Char('(') + selects.join(QStringLiteral(" union all ")) + QLatin1Char(')');
}

// The changes of the count of money documents without a voucher line that
// the deltas not folded yet make, per company and kind: each document a
// delta names (its own rows on the cash, bank, cheque and note totals' deltas,
// its voucher lines on the voucher total's) is looked up once, as it stands,
// and as it stood before those deltas: its own rows count when it has no
// line. The corrections of a repair come as they are.
QString documentDeltas(const QString& condition)
{
    struct Own {
        const char *delta, *kind;
    };
    static const Own owns[] = {{"KASA_TOPLAM_DELTA", "KASA"},
                               {"BANKA_TOPLAM_DELTA", "BANKA"},
                               {"CEK_TOPLAM_DELTA", "CEK"},
                               {"SENET_TOPLAM_DELTA", "SENET"}};
    const QString side = QStringLiteral(
        "select SIRKETKODU, EVRAKTURU, EVRAK, DSAHIP, DSATIR from (select SIRKETKODU, %2 as EVRAKTURU, EVRAK, %3 "
        "as DSAHIP, %4 as DSATIR, KAYITNO from %1 where EVRAK is not null) where 1=1%5");
    QStringList sides;
    for (const Own& o : owns)
        sides << side.arg(QLatin1String(o.delta),
                          QStringLiteral("cast('%1' as varchar(10))").arg(QLatin1String(o.kind)),
                          QStringLiteral("ADET"), QStringLiteral("0"), condition);
    sides << side.arg(QStringLiteral("GM_TOPLAM_DELTA"), QStringLiteral("EVRAKTURU"), QStringLiteral("0"),
                      QStringLiteral("ADET"), condition);
    const QString own =
        QStringLiteral("(select count(*) from %1 o where o.SIRKETKODU = d.SIRKETKODU and o.KAYITNO = d.EVRAK%2)");
    return QStringLiteral(
               "(select SIRKETKODU, EVRAKTURU, ADET from (select SIRKETKODU, EVRAKTURU, ADET, KAYITNO from "
               "FISSIZ_EVRAK_DELTA) where 1=1%1 union all select SIRKETKODU, EVRAKTURU, iif(SATIR = 0, SAHIP, 0) - "
               "iif(SATIR = DSATIR, SAHIP - DSAHIP, 0) as ADET from (select d.SIRKETKODU, d.EVRAKTURU, d.DSAHIP, "
               "d.DSATIR, (select count(*) from GMUHASEBE1 g where g.SIRKETKODU = d.SIRKETKODU and g.EVRAKKAYITNO = "
               "d.EVRAK and g.EVRAKTURU = d.EVRAKTURU) as SATIR, case d.EVRAKTURU when 'KASA' then %3 when 'BANKA' "
               "then %4 when 'CEK' then %5 else %6 end as SAHIP from (select SIRKETKODU, EVRAKTURU, EVRAK, "
               "sum(DSAHIP) as DSAHIP, sum(DSATIR) as DSATIR from (%2) group by 1, 2, 3) d))")
        .arg(condition, sides.join(QStringLiteral(" union all ")),
             own.arg(QStringLiteral("KASA"), QStringLiteral(" and o.EVRAKTURU = 'KASA'")),
             own.arg(QStringLiteral("BANKA"), QStringLiteral(" and o.EVRAKCINSI = 'BANKA' and o.EVRAKKAYITNO is null")),
             own.arg(QStringLiteral("CEKLER"), QString()), own.arg(QStringLiteral("SENETLER"), QString()));
}

// The totals in the order a fold takes them: those whose changes ride on
// other totals' deltas first, while those deltas are still there.
QList<KeptTotal> foldOrder(const QList<KeptTotal>& totals)
{
    QList<KeptTotal> out;
    for (const KeptTotal& t : totals)
        if (t.deltaRows) out << t;
    for (const KeptTotal& t : totals)
        if (!t.deltaRows) out << t;
    return out;
}

// The maturity amounts of a paper table per company, currency, kind, state and exit.
KeptTotal paper(const QString& base, const QString& table, const QString& kind)
{
    const QStringList keys{QStringLiteral("SIRKETKODU"), QStringLiteral("PARABIRIMI"), kind,
                           QStringLiteral("ODEMEDURUMU"), QStringLiteral("CIKISTURU")};
    return {base,
            base + QStringLiteral("_DELTA"),
            table,
            keys,
            keys,
            {QStringLiteral("ADET"), QStringLiteral("TUTAR")},
            {QStringLiteral("1"), QStringLiteral("coalesce(VADELITUTAR, 0)")},
            {QStringLiteral("TUTAR")},
            base};
}

}  // namespace

const QList<KeptTotal>& KeptTotals::all()
{
    static const QList<KeptTotal> totals = [] {
        const QString co = QStringLiteral("SIRKETKODU");
        const QStringList money{QStringLiteral("ADET"), QStringLiteral("BORC"), QStringLiteral("ALACAK")};
        const QStringList moneyOf{QStringLiteral("1"), QStringLiteral("coalesce(BORC, 0)"),
                                  QStringLiteral("coalesce(ALACAK, 0)")};
        const QStringList debitCredit{QStringLiteral("BORC"), QStringLiteral("ALACAK")};
        const QStringList cash{QStringLiteral("ADET"), QStringLiteral("TUTAR")};
        const QStringList cashOf{QStringLiteral("1"), QStringLiteral("coalesce(TUTAR, 0)")};
        const QStringList byKindAndMonth{co, QStringLiteral("PARABIRIMI"), QStringLiteral("ISLEMTURU"),
                                         QStringLiteral("AY")};
        const QStringList byKindAndMonthOf{co, QStringLiteral("PARABIRIMI"), QStringLiteral("ISLEMTURU"),
                                           month("ISLEMTARIHI")};
        return QList<KeptTotal>{
            {QStringLiteral("GM_TOPLAM"),
             QStringLiteral("GM_TOPLAM_DELTA"),
             QStringLiteral("GMUHASEBE1"),
             {co, QStringLiteral("HESAPKODU"), QStringLiteral("AY")},
             {co, QStringLiteral("HESAPKODU"), month("FISTARIHI")},
             money,
             moneyOf,
             debitCredit},
            {QStringLiteral("CARI_TOPLAM"),
             QStringLiteral("CARI_TOPLAM_DELTA"),
             QStringLiteral("CARI_HAREKET"),
             {co, QStringLiteral("CARIKOD"), QStringLiteral("CARIUNVAN"), QStringLiteral("PARABIRIMI")},
             {co, QStringLiteral("CARIKOD"), QStringLiteral("CARIUNVAN"), QStringLiteral("PARABIRIMI")},
             money,
             moneyOf,
             debitCredit},
            {QStringLiteral("CARI_TUR_AY"), QStringLiteral("CARI_TUR_AY_DELTA"), QStringLiteral("CARI_HAREKET"),
             byKindAndMonth, byKindAndMonthOf, money, moneyOf, debitCredit},
            {QStringLiteral("STOK_TOPLAM"),
             QStringLiteral("STOK_TOPLAM_DELTA"),
             QStringLiteral("STOKHAREKETI"),
             {co, QStringLiteral("STOKNO"), QStringLiteral("ISLEMTURU")},
             {co, QStringLiteral("STOKNO"), QStringLiteral("ISLEMTURU")},
             {QStringLiteral("ADET"), QStringLiteral("GIRISMIKTAR"), QStringLiteral("CIKISMIKTAR"),
              QStringLiteral("GIRISFIYAT"), QStringLiteral("GIRISFIYATADET"), QStringLiteral("CIKISFIYAT"),
              QStringLiteral("CIKISFIYATADET")},
             // The unit prices in TL at each row's document rate, as the trigger adds them.
             {QStringLiteral("1"), QStringLiteral("coalesce(GIRISMIKTAR, 0)"),
              QStringLiteral("coalesce(CIKISMIKTAR, 0)"),
              QStringLiteral("coalesce(GIRISIBIRIMFIYAT * %1, 0)").arg(KeptTotals::kStockRowTlRate),
              QStringLiteral("iif(GIRISIBIRIMFIYAT * %1 is null, 0, 1)").arg(KeptTotals::kStockRowTlRate),
              QStringLiteral("coalesce(CIKISBIRIMFIYAT * %1, 0)").arg(KeptTotals::kStockRowTlRate),
              QStringLiteral("iif(CIKISBIRIMFIYAT * %1 is null, 0, 1)").arg(KeptTotals::kStockRowTlRate)},
             {QStringLiteral("GIRISMIKTAR"), QStringLiteral("CIKISMIKTAR"), QStringLiteral("GIRISFIYAT"),
              QStringLiteral("CIKISFIYAT")}},
            {QStringLiteral("KASA_TOPLAM"),
             QStringLiteral("KASA_TOPLAM_DELTA"),
             QStringLiteral("KASA"),
             byKindAndMonth,
             byKindAndMonthOf,
             cash,
             cashOf,
             {QStringLiteral("TUTAR")}},
            {QStringLiteral("BANKA_TOPLAM"),
             QStringLiteral("BANKA_TOPLAM_DELTA"),
             QStringLiteral("BANKA"),
             byKindAndMonth,
             byKindAndMonthOf,
             cash,
             cashOf,
             {QStringLiteral("TUTAR")}},
            {QStringLiteral("FISSIZ_EVRAK"),
             QStringLiteral("FISSIZ_EVRAK_DELTA"),
             unvoucheredRows(),
             {co, QStringLiteral("EVRAKTURU")},
             {co, QStringLiteral("EVRAKTURU")},
             {QStringLiteral("ADET")},
             {QStringLiteral("1")},
             {},
             // Counted from the documents the other totals' deltas name since
             // this mark; the earlier count, kept by lookups, is built again.
             // A bank row written by another bank row counts no more: built again since.
             QStringLiteral("FISSIZ_KARSI"),
             {QStringLiteral("KASA"), QStringLiteral("BANKA"), QStringLiteral("CEKLER"), QStringLiteral("SENETLER"),
              QStringLiteral("GMUHASEBE1")},
             &documentDeltas},
            paper(QStringLiteral("CEK_TOPLAM"), QStringLiteral("CEKLER"), QStringLiteral("CEKTURU")),
            paper(QStringLiteral("SENET_TOPLAM"), QStringLiteral("SENETLER"), QStringLiteral("SENETTURU")),
            {QStringLiteral("STOK_DEGER"),
             QStringLiteral("STOK_DEGER_DELTA"),
             QStringLiteral("STOK"),
             {co, QStringLiteral("PARABIRIMI")},
             {co, QStringLiteral("PARABIRIMI")},
             {QStringLiteral("ADET"), QStringLiteral("DEGER")},
             {QStringLiteral("1"),
              QStringLiteral("iif(KALANSTOKMIKTARI > 0, coalesce(ALISFIYATI1, 0) * KALANSTOKMIKTARI, 0)")},
             {QStringLiteral("DEGER")},
             QStringLiteral("STOK_DEGER")},
        };
    }();
    return totals;
}

const QStringList& KeptTotals::triggers()
{
    static const QStringList names{QStringLiteral("GMUHASEBE1_TOPLAM"),   QStringLiteral("CARI_HAREKET_TOPLAM"),
                                   QStringLiteral("STOKHAREKETI_TOPLAM"), QStringLiteral("KASA_TOPLAM"),
                                   QStringLiteral("BANKA_TOPLAM"),        QStringLiteral("CEKLER_TOPLAM"),
                                   QStringLiteral("SENETLER_TOPLAM"),     QStringLiteral("STOK_DEGER")};
    return names;
}

const KeptTotal& KeptTotals::of(const QString& base)
{
    for (const KeptTotal& t : all())
        if (t.base == base) return t;
    throw std::out_of_range("no kept total of that name");
}

KeptTotals::KeptTotals(Database& db) : m_db(db) {}

bool KeptTotals::built()
{
    Transaction tr(m_db);
    tr.start();
    try {
        for (const QString& mark : marksOf(all()))
            if (!builtIn(m_db, tr, mark)) return false;
        return true;
    } catch (const DbError&) {
        return false;  // a database without the tables
    }
}

qint64 KeptTotals::deltasSinceFold()
{
    Transaction tr(m_db);
    tr.start();
    const double last = Query::scalar(m_db, tr, QStringLiteral("select SINIR from TOPLAM_DURUM where AD = :a"),
                                      {{QStringLiteral("a"), kLockRow}})
                            .toDouble();
    return static_cast<qint64>(generatorValue(m_db, tr) - last);
}

bool KeptTotals::hasDeltas(const KeptTotal& total, const QString& company)
{
    return !Query::scalar(m_db, m_db.defaultTransaction(),
                          QStringLiteral("select first 1 1 from %1 where SIRKETKODU = :s").arg(total.delta),
                          {{QStringLiteral("s"), company}})
                .isNull();
}

bool KeptTotals::lock(Transaction& tr, double bound)
{
    try {
        const qint64 updated = Query::exec(m_db, tr,
                                           QStringLiteral("update TOPLAM_DURUM set SAYAC = coalesce(SAYAC, 0) + 1, "
                                                          "SINIR = :sinir, TARIH = :tarih where AD = :a"),
                                           {{QStringLiteral("sinir"), bound},
                                            {QStringLiteral("tarih"), QDateTime::currentDateTime()},
                                            {QStringLiteral("a"), kLockRow}});
        if (updated == 0)
            Query::exec(m_db, tr,
                        QStringLiteral("insert into TOPLAM_DURUM (AD, SAYAC, SINIR, TARIH) values (:a, 1, :sinir, "
                                       ":tarih)"),
                        {{QStringLiteral("sinir"), bound},
                         {QStringLiteral("tarih"), QDateTime::currentDateTime()},
                         {QStringLiteral("a"), kLockRow}});
        return true;
    } catch (const DbError& e) {
        if (e.isLockConflict() || e.isDuplicateKey()) return false;
        throw;
    }
}

KeptTotals::Outcome KeptTotals::fold(qint64 atLeast, Transaction::Isolation isolation)
{
    Transaction tr(m_db, isolation);
    tr.start();
    // Every delta this snapshot sees was numbered before it began: the bound
    // is only a guard that the statements below read one and the same set.
    const double bound = generatorValue(m_db, tr);
    const double last = Query::scalar(m_db, tr, QStringLiteral("select SINIR from TOPLAM_DURUM where AD = :a"),
                                      {{QStringLiteral("a"), kLockRow}})
                            .toDouble();
    if (bound - last < static_cast<double>(std::max<qint64>(atLeast, 1))) return Outcome::Nothing;
    if (!builtIn(m_db, tr)) return Outcome::NotBuilt;
    if (!lock(tr, bound)) return Outcome::Busy;
    try {
        for (const KeptTotal& t : foldOrder(all())) {
            QStringList on, set;
            for (const QString& k : t.keys) on << QStringLiteral("t.%1 is not distinct from d.%1").arg(k);
            for (const QString& s : t.sums.mid(1)) set << QStringLiteral("%1 = t.%1 + d.%1").arg(s);
            set.prepend(QStringLiteral("ADET = t.ADET + d.ADET"));
            QStringList summed;
            for (const QString& s : t.sums) summed << QStringLiteral("sum(%1) %1").arg(s);
            // A key whose rows are all gone leaves the base; a key new to the
            // base comes in unless its deltas cancel out.
            Query::exec(
                m_db, tr,
                QStringLiteral("merge into %1 t using (select %3, %4 from (%2) group by %5) d on (%6) when "
                               "matched and t.ADET + d.ADET = 0 then delete when matched then update set %7 when "
                               "not matched and d.ADET <> 0 then insert (%3, %8) values (%9, %10)")
                    .arg(t.base, deltaSql(t, t.keys + t.sums, QStringLiteral(" and KAYITNO <= :sinir")),
                         t.keys.join(QStringLiteral(", ")), summed.join(QStringLiteral(", ")), positions(t.keys.size()),
                         on.join(QStringLiteral(" and ")), set.join(QStringLiteral(", ")),
                         t.sums.join(QStringLiteral(", ")), prefixed(t.keys, QStringLiteral("d")))
                    .arg(prefixed(t.sums, QStringLiteral("d"))),
                {{QStringLiteral("sinir"), bound}});
            Query::exec(m_db, tr, QStringLiteral("delete from %1 where KAYITNO <= :sinir").arg(t.delta),
                        {{QStringLiteral("sinir"), bound}});
        }
        tr.commit();
    } catch (const DbError& e) {
        // A second fold that got past the lock row in the same moment meets
        // the first one's deltas: it is the one rolled back.
        if (e.isLockConflict()) return Outcome::Busy;
        throw;
    }
    return Outcome::Done;
}

KeptTotals::Outcome KeptTotals::build(bool again)
{
    Transaction tr(m_db, Transaction::Isolation::Snapshot);
    tr.start();
    const double bound = generatorValue(m_db, tr);
    QList<KeptTotal> totals;
    for (const KeptTotal& t : all())
        if (again || !builtIn(m_db, tr, t.mark)) totals << t;
    if (totals.isEmpty()) return Outcome::Nothing;
    // The lock row's bound says up to where the deltas are folded: a build of
    // some totals leaves the others' deltas for the next fold, which must
    // not take them for folded already.
    const double folded = totals.size() == all().size()
                              ? bound
                              : Query::scalar(m_db, tr, QStringLiteral("select SINIR from TOPLAM_DURUM where AD = :a"),
                                              {{QStringLiteral("a"), kLockRow}})
                                    .toDouble();
    if (!lock(tr, folded)) return Outcome::Busy;
    try {
        const QStringList marks = marksOf(totals);
        for (const QString& mark : marks)
            Query::exec(m_db, tr, QStringLiteral("delete from TOPLAM_DURUM where AD = :a"),
                        {{QStringLiteral("a"), mark}});
        // A total whose changes ride on other totals' deltas last: the deltas
        // of the totals built here are gone by then.
        const QList<KeptTotal> ordered = foldOrder(totals);
        for (auto t = ordered.crbegin(); t != ordered.crend(); ++t) {
            Query::exec(m_db, tr, QStringLiteral("delete from %1").arg(t->base));
            // What these deltas recorded is in the rows the snapshot sums.
            Query::exec(m_db, tr, QStringLiteral("delete from %1").arg(t->delta));
            if (!t->deltaRows) {
                QStringList summed;
                for (const QString& s : t->sumOf) summed << QStringLiteral("sum(%1)").arg(s);
                Query::exec(m_db, tr,
                            QStringLiteral("insert into %1 (%2, %3) select %4, %5 from %6 group by %7")
                                .arg(t->base, t->keys.join(QStringLiteral(", ")), t->sums.join(QStringLiteral(", ")),
                                     t->keyOf.join(QStringLiteral(", ")), summed.join(QStringLiteral(", ")), t->ledger,
                                     positions(t->keys.size())));
                continue;
            }
            // The other totals' deltas still there are in the rows too, and
            // the next fold adds what they change: the base is the rows less that.
            QStringList named, summed;
            for (qsizetype i = 0; i < t->keys.size(); ++i)
                named << QStringLiteral("%1 as %2").arg(t->keyOf.at(i), t->keys.at(i));
            for (qsizetype i = 0; i < t->sums.size(); ++i)
                named << QStringLiteral("%1 as %2").arg(t->sumOf.at(i), t->sums.at(i));
            for (const QString& s : t->sums) summed << QStringLiteral("sum(%1)").arg(s);
            Query::exec(
                m_db, tr,
                QStringLiteral("insert into %1 (%2, %3) select %2, %4 from (select %5 from %6 union all "
                               "select %2, %7 from (%8)) group by %9 having sum(ADET) <> 0")
                    .arg(t->base, t->keys.join(QStringLiteral(", ")), t->sums.join(QStringLiteral(", ")),
                         summed.join(QStringLiteral(", ")), named.join(QStringLiteral(", ")), t->ledger,
                         negated(t->sums), deltaSql(*t, t->keys + t->sums, QString()), positions(t->keys.size())));
        }
        for (const QString& mark : marks)
            Query::exec(m_db, tr, QStringLiteral("insert into TOPLAM_DURUM (AD, TARIH) values (:a, :tarih)"),
                        {{QStringLiteral("a"), mark}, {QStringLiteral("tarih"), QDateTime::currentDateTime()}});
        tr.commit();
    } catch (const DbError& e) {
        if (e.isLockConflict() || e.isDuplicateKey()) return Outcome::Busy;
        throw;
    }
    return Outcome::Done;
}

KeptTotals::Check KeptTotals::check(const KeptTotal& total, const QString& company, const QVariantHash& keyValues,
                                    bool repair)
{
    Check out;
    out.base = total.base;
    // The rows and the kept sums with the opposite sign, added up per key:
    // what is left is the difference. One pass each, no join.
    QString kept = QStringLiteral(" and SIRKETKODU = :sirketkodu");
    QVariantHash params{{QStringLiteral("sirketkodu"), company}};
    for (auto it = keyValues.cbegin(); it != keyValues.cend(); ++it) {
        const qsizetype at = total.keys.indexOf(it.key());
        // Only a key the ledger holds as a plain column narrows the rows.
        if (at < 0 || total.keyOf.at(at) != it.key()) throw std::invalid_argument("not a plain key column");
        const QString name = QStringLiteral("k%1").arg(at);
        kept += QStringLiteral(" and %1 = :%2").arg(it.key(), name);
        params.insert(name, it.value());
    }
    const QString& rows = kept;  // a plain key is named alike in the ledger
    QStringList differs;
    for (qsizetype i = 0; i < total.sums.size(); ++i) {
        const QString& s = total.sums.at(i);
        differs << (total.amounts.contains(s) ? QStringLiteral("abs(sum(%1)) >= 0.005").arg(s)
                                              : QStringLiteral("sum(%1) <> 0").arg(s));
    }
    QStringList sumNamed;
    for (qsizetype i = 0; i < total.sums.size(); ++i)
        sumNamed << QStringLiteral("%1 as %2").arg(total.sumOf.at(i), total.sums.at(i));
    QStringList keyNamed;
    for (qsizetype i = 0; i < total.keys.size(); ++i)
        keyNamed << QStringLiteral("%1 as %2").arg(total.keyOf.at(i), total.keys.at(i));
    QStringList summed;
    for (const QString& s : total.sums) summed << QStringLiteral("sum(%1)").arg(s);
    const QString keys = total.keys.join(QStringLiteral(", "));
    const QString sql =
        QStringLiteral(
            "select %1, %2 from (select %3, %4 from %5 where 1=1%6 union all select %1, %7 from %8 where 1=1%9 "
            "union all select %1, %7 from (%10)) group by %11 having %12")
            .arg(keys, summed.join(QStringLiteral(", ")), keyNamed.join(QStringLiteral(", ")),
                 sumNamed.join(QStringLiteral(", ")), total.ledger, rows, negated(total.sums), total.base, kept)
            .arg(deltaSql(total, total.keys + total.sums, kept), positions(total.keys.size()),
                 differs.join(QStringLiteral(" or ")));

    Transaction tr(m_db, Transaction::Isolation::Snapshot);
    tr.start();
    {
        Query q(m_db, tr);
        q.prepare(sql);
        q.bindAll(params);
        q.execute();
        const int n = static_cast<int>(total.keys.size());
        while (q.next()) {
            Difference d;
            for (int i = 0; i < n; ++i) d.key << q.value(i);
            for (int i = 0; i < total.sums.size(); ++i) d.difference << q.value(n + i).toDouble();
            out.differences << d;
        }
    }
    if (repair && !out.differences.isEmpty()) {
        Query insert(m_db, tr);
        insert.prepare(
            QStringLiteral("insert into %1 (KAYITNO, %2, %3) values (gen_id(TOPLAM_DELTA_NO, 1), %4, %5)")
                .arg(total.delta, keys, total.sums.join(QStringLiteral(", ")), named(total.keys), named(total.sums)));
        for (const Difference& d : out.differences) {
            for (qsizetype i = 0; i < total.keys.size(); ++i) insert.bind(total.keys.at(i), d.key.at(i));
            for (qsizetype i = 0; i < total.sums.size(); ++i) insert.bind(total.sums.at(i), d.difference.at(i));
            insert.execute();
        }
        out.repaired = true;
    }
    tr.commit();
    return out;
}

QList<KeptTotals::Check> KeptTotals::checkCompany(const QString& company, bool repair)
{
    QList<Check> out;
    for (const KeptTotal& t : all()) out << check(t, company, {}, repair);
    return out;
}

bool KeptTotals::read(Database& db, Transaction& tr, const std::function<void()>& read)
{
    return KeptTotals::read(db, tr, all().first(), read);
}

bool KeptTotals::read(Database& db, Transaction& tr, const KeptTotal& total, const std::function<void()>& read)
{
    State before;
    try {
        before = readState(db, tr, total.mark);
    } catch (const DbError&) {
        return false;  // a database without the tables
    }
    // The deltas are read with no index: past the bound, what piled up
    // (folds that kept failing, another program's bulk writes) is folded
    // before the reading, so no reader scans more.
    if (before.pending >= kReadBound && before.built) {
        KeptTotals(db).foldRetrying(kReadBound, "before a reading");
        before = readState(db, tr, total.mark);
    }
    // A fold commits the base rows, the deletion of its deltas and its count
    // at one moment: when the count is the same after the reading, the
    // reading saw either all of a fold or none of it.
    for (int attempt = 0; before.built; ++attempt) {
        read();
        if (foldCount(db, tr) == before.folds || attempt == 9) return true;
        // A fold committed meanwhile: read again from the state as it is now.
        before = readState(db, tr, total.mark);
    }
    return false;
}

KeptTotals::Outcome KeptTotals::foldRetrying(qint64 atLeast, const char* when)
{
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        try {
            return fold(atLeast);
        } catch (const std::exception& e) {
            // The server's text comes in several lines: the log gets one.
            const QByteArray error = QString::fromUtf8(e.what()).simplified().toUtf8();
            if (attempt == kAttempts) {
                qWarning("kept totals: the fold %s failed %d times (%s); the next commit, reading or upkeep folds",
                         when, attempt, error.constData());
                return Outcome::Busy;
            }
            qWarning("kept totals: the fold %s failed (%s); trying again", when, error.constData());
        }
    }
}

void KeptTotals::foldAfterWrites(Database& db)
{
    // A fold that did not happen (another under way, failures, the base not
    // built yet) is tried again by this connection once kFoldAfter more
    // deltas came, so a fold that keeps failing does not weigh on every commit.
    db.setAfterWrite([retryAt = 0.0](Database& d) mutable {
        Transaction& tr = d.defaultTransaction();
        if (tr.unitDepth() > 0) return;
        Query q(d, tr);
        q.prepare(QStringLiteral("select gen_id(TOPLAM_DELTA_NO, 0), SINIR from TOPLAM_DURUM where AD = :a"));
        q.bind(QStringLiteral("a"), kLockRow);
        try {
            q.execute();
        } catch (const DbError&) {
            return;  // a database without the tables
        }
        if (!q.next()) return;
        const double now = q.value(0).toDouble();
        const double pending = now - q.value(1).toDouble();
        q.close();
        if (pending < static_cast<double>(kFoldAfter) || now < retryAt) return;
        QElapsedTimer timer;
        timer.start();
        if (KeptTotals(d).foldRetrying(kFoldAfter, "after a commit") == Outcome::Done)
            qInfo("kept totals: %.0f deltas folded after a commit in %lld ms", pending,
                  static_cast<long long>(timer.elapsed()));
        else
            retryAt = now + static_cast<double>(kFoldAfter);
    });
}

MonthSplit MonthSplit::of(const QDate& from, const QDate& to)
{
    MonthSplit s;
    const std::optional<QDate> low = from.isValid() ? std::optional<QDate>(from) : std::nullopt;
    const std::optional<QDate> high = to.isValid() ? std::optional<QDate>(to.addDays(1)) : std::nullopt;  // before
    s.bounded = low || high;
    // The first day of the first whole month, and the first day after the last one.
    const std::optional<QDate> first =
        low ? std::optional<QDate>(low->day() == 1 ? *low : QDate(low->year(), low->month(), 1).addMonths(1))
            : std::nullopt;
    const std::optional<QDate> after =
        high ? std::optional<QDate>(QDate(high->year(), high->month(), 1)) : std::nullopt;
    const auto monthOf = [](const QDate& d) { return d.year() * 100 + d.month(); };
    const auto at = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };
    s.wholeMonths = !first || !after || *first < *after;
    if (!s.wholeMonths) {
        s.rowSpans << std::pair{at(*low), at(*high)};
        return s;
    }
    if (first) {
        s.fromMonth = monthOf(*first);
        if (*low < *first) s.rowSpans << std::pair{at(*low), at(*first)};
    }
    if (after) {
        s.toMonth = monthOf(after->addMonths(-1));
        if (*after < *high) s.rowSpans << std::pair{at(*after), at(*high)};
    }
    return s;
}

QString MonthSplit::monthCondition(QVariantHash& params) const
{
    QString c;
    if (fromMonth) {
        c += QStringLiteral(" and AY >= :ayilk");
        params.insert(QStringLiteral("ayilk"), *fromMonth);
    }
    if (toMonth) {
        c += QStringLiteral(" and AY <= :aysonuncu");
        params.insert(QStringLiteral("aysonuncu"), *toMonth);
    }
    return c;
}

QString KeptTotals::deltaSql(const KeptTotal& total, const QStringList& columns, const QString& condition)
{
    const QString list = columns.join(QStringLiteral(", "));
    if (total.deltaRows) return QStringLiteral("select %1 from %2").arg(list, total.deltaRows(condition));
    return QStringLiteral("select %1 from %2 where 1=1%3").arg(list, total.delta, condition);
}

QString KeptTotals::unionSql(const KeptTotal& total, const QStringList& columns, const QString& condition)
{
    return QStringLiteral("(select %1 from %2 where 1=1%3 union all %4)")
        .arg(columns.join(QStringLiteral(", ")), total.base, condition, deltaSql(total, columns, condition));
}

QString KeptTotals::figuresSql(const KeptTotal& total, const QStringList& groupBy, const QString& condition,
                               const QStringList& sums)
{
    const QStringList wanted = sums.isEmpty() ? total.sums : sums;
    QStringList inner = groupBy;
    inner << wanted;
    if (!wanted.contains(QStringLiteral("ADET"))) inner << QStringLiteral("ADET");
    QStringList summed;
    for (const QString& s : wanted) summed << QStringLiteral("sum(%1)").arg(s);
    QString sql = QStringLiteral("select ");
    if (!groupBy.isEmpty()) sql += groupBy.join(QStringLiteral(", ")) + QStringLiteral(", ");
    sql += summed.join(QStringLiteral(", ")) + QStringLiteral(" from ") + unionSql(total, inner, condition);
    if (!groupBy.isEmpty()) sql += QStringLiteral(" group by %1 having sum(ADET) <> 0").arg(positions(groupBy.size()));
    return sql;
}

BackgroundTotals::~BackgroundTotals()
{
    stop();
}

void BackgroundTotals::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // A build may take minutes: its statement is cancelled, and the
        // build rolls back whole.
        if (m_db && m_db->isConnected()) {
            ISC_STATUS_ARRAY status;
            fb_cancel_operation(status, m_db->handle(), fb_cancel_raise);
        }
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundTotals::start(const QString& path, const ConnectParams& params, int foldCheckSeconds)
{
    if (m_thread.joinable()) return;
    m_stop = false;
    m_thread = std::thread([this, path, params, foldCheckSeconds] { run(path, params, foldCheckSeconds); });
}

void BackgroundTotals::run(const QString& path, const ConnectParams& params, int foldCheckSeconds)
{
    ConnectParams own = params;
    own.pageBuffers = 0;  // the program's own attachment set the cache already
    Database db;
    try {
        db.attach(path, own);
    } catch (const std::exception& e) {
        qWarning("kept totals: %s", e.what());
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_db = &db;
    }
    KeptTotals totals(db);
    // At the start everything is folded; later, once the deltas pass the mark.
    qint64 atLeast = 1;
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        lock.unlock();
        try {
            if (!totals.built()) {
                QElapsedTimer timer;
                timer.start();
                if (totals.build() == KeptTotals::Outcome::Done)
                    qInfo("kept totals: built in %lld ms", static_cast<long long>(timer.elapsed()));
            }
            m_built = totals.built();
            if (m_built && totals.foldRetrying(atLeast, "of the upkeep") != KeptTotals::Outcome::Busy)
                atLeast = KeptTotals::kFoldAfter;
        } catch (const std::exception& e) {
            qWarning("kept totals: %s", e.what());
        }
        lock.lock();
        m_wake.wait_for(lock, std::chrono::seconds(foldCheckSeconds), [this] { return m_stop; });
    }
    m_db = nullptr;
    lock.unlock();
    try {
        db.detach();
    } catch (const std::exception&) {
    }
}

}  // namespace nor::data
