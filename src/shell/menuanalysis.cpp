/*
 * Builds the statement behind the top-20 lists of the menu: a chosen kind, period and ranking
 * become one grouped query over a single table. The three item methods supply the texts to pick
 * from, and statement matches those texts back, so an unknown text gives no statement. The list of
 * kinds holds the table and column names placed in the SQL, while values go in as parameters. The
 * rights check in mayOpen and mayUse stands apart; statement does not repeat it.
 */
#include "menuanalysis.h"

#include "database.h"
#include "dberror.h"
#include "messages.h"
#include "rights.h"
#include "sqltext.h"
#include "transaction.h"

#include <QDateTime>

namespace nor::shell {

const QString MenuAnalysis::kRefused = QStringLiteral("Bu İşleme Yetkili Değilsiniz.Yetki(Modul:cari hareket)");
const QString MenuAnalysis::kRightsModule = QStringLiteral("cari hareket");

namespace {

struct Condition {
    const char* column;
    const char* value;  // UTF-8
};

// One entry of the list: what to group by, what to sum and which rows count. A null table marks an
// entry that is offered but has no statement; its column pointers are null too.
struct Kind {
    const char* item;  // UTF-8
    const char* table;
    const char* grouped;  // shown as ACIKLAMA; rows without it are left out
    const char* summed;   // shown as TTOPLAM
    const char* dateColumn;
    QList<Condition> conditions;
};

const QList<Kind>& kinds()
{
    // The order here is the order in which kindItems offers the texts.
    static const QList<Kind> list = {
        {"EN ÇOK SATILAN ÜRÜNLER",
         "FATURAHAREKETI",
         "STOKADI",
         "TOPLAMTUTAR",
         "FATURATARIHI",
         {{"FATURATURU", "SATIŞ FATURASI"}}},
        // Brands and groups count the lines of every invoice type, purchases included.
        {"EN ÇOK SATILAN MARKALAR", "FATURAHAREKETI", "MARKA", "TOPLAMTUTAR", "FATURATARIHI", {}},
        {"EN ÇOK SATILAN ÜRÜN GRUPLARI", "FATURAHAREKETI", "GRUPKODU", "TOPLAMTUTAR", "FATURATARIHI", {}},
        {"EN ÇOK ALINAN ÜRÜNLER",
         "FATURAHAREKETI",
         "STOKADI",
         "TOPLAMTUTAR",
         "FATURATARIHI",
         {{"FATURATURU", "ALIM FATURASI"}}},
        {"EN ÇOK İŞLEM GÖREN CARİLER",
         "FATURA",
         "CARIUNVAN",
         "GENELTOPLAM",
         "FATURATARIHI",
         {{"FATURATURU", "SATIŞ FATURASI"}, {"FATURADURUMU", "ESKİ FATURA"}}},
        {"EN ÇOK İŞEMRİ OLUŞTURULAN CARİLER", "ISPROGRAMI", "CARIUNVAN", "TOPLAMTUTAR", "BASLAMATARIHI", {}},
        {"EN ÇOK SİPARİŞİ VERİLEN ÜRÜNLER", nullptr, nullptr, nullptr, nullptr, {}},
        {"EN ÇOK İŞLEM GÖREN (KASADAN) GİDERLER",
         "KASA",
         "CARIUNVAN",
         "TUTAR",
         "ISLEMTARIHI",
         {{"ISLEMTURU", "Gider"}}},
        {"EN ÇOK İŞLEM GÖREN (KASADAN) GELİRLER",
         "KASA",
         "CARIUNVAN",
         "TUTAR",
         "ISLEMTARIHI",
         {{"ISLEMTURU", "Gelir"}}},
        {"", nullptr, nullptr, nullptr, nullptr, {}},
    };
    return list;
}

QDateTime midnight(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

}  // namespace

QStringList MenuAnalysis::kindItems()
{
    QStringList items;
    for (const Kind& k : kinds()) items << QString::fromUtf8(k.item);
    return items;
}

QStringList MenuAnalysis::periodItems()
{
    // statement picks the date range by position in this list, so a new or moved entry needs the
    // matching case there.
    return {QStringLiteral("TÜM ZAMANLAR"), QStringLiteral("BUGÜN"), QStringLiteral("DÜN"), QStringLiteral("BU HAFTA"),
            QStringLiteral("BU AY")};
}

QStringList MenuAnalysis::rankingItems()
{
    return {QStringLiteral("ADET"), QStringLiteral("TUTAR")};
}

bool MenuAnalysis::mayOpen(Database& db, const LoginContext& ctx, Messages& messages)
{
    // A failed database read is reported and counts as no permission, so a false result comes with
    // a message already given.
    try {
        Transaction& tr = db.defaultTransaction();
        tr.ensureActive();
        if (mayUse(db, tr, ctx)) return true;
        messages.warning(kRefused);
    } catch (const DbError& e) {
        messages.error(e.message());
    }
    return false;
}

bool MenuAnalysis::mayUse(Database& db, Transaction& tr, const LoginContext& ctx)
{
    return RightsService(db, tr).load(ctx, kRightsModule).mayEnter();
}

std::optional<columns::ListStatement> MenuAnalysis::statement(const QString& kind, const QString& period,
                                                              const QString& ranking, const QString& company,
                                                              const QDate& today)
{
    const Kind* k = nullptr;
    for (const Kind& candidate : kinds())
        if (QString::fromUtf8(candidate.item) == kind) k = &candidate;
    // Testing the table here also keeps the null column pointers of such an entry out of the code
    // below.
    if (!k || !k->table) return std::nullopt;

    // The period as a range of days: [from, to).
    QDate from;
    QDate to;
    const QStringList periods = periodItems();
    // An unlisted text gives -1 and falls to default, while case 0 leaves both dates invalid,
    // which later means no date condition.
    switch (periods.indexOf(period)) {
        case 0:  // all time
            break;
        case 1:
            from = today;
            to = today.addDays(1);
            break;
        case 2:
            from = today.addDays(-1);
            to = today;
            break;
        case 3:  // Monday to Sunday of today's week
            // dayOfWeek runs from 1 for Monday to 7 for Sunday: on a Wednesday, 1 - 3 goes back
            // two days to Monday.
            from = today.addDays(1 - today.dayOfWeek());
            to = from.addDays(7);
            break;
        case 4:
            from = QDate(today.year(), today.month(), 1);
            to = from.addMonths(1);
            break;
        default:
            return std::nullopt;
    }

    const QString grouped = QString::fromLatin1(k->grouped);
    const QString summed = QStringLiteral("sum(%1) as TTOPLAM").arg(QString::fromLatin1(k->summed));
    // The ranking decides which figure comes first, since the order clause sorts by column 1.
    // ACIKLAMA must stay second in both forms because the grouping goes by column 2.
    const QString head = ranking == QLatin1String("ADET")    ? QStringLiteral("count(*) as ADET, %1 as ACIKLAMA, %2")
                         : ranking == QLatin1String("TUTAR") ? QStringLiteral("%2, %1 as ACIKLAMA, count(*) as ADET")
                                                             : QString();
    if (head.isEmpty()) return std::nullopt;

    columns::ListStatement s;
    s.sql = QStringLiteral("select first 20 ") + head.arg(grouped, summed) + QStringLiteral(" from ") +
            QString::fromLatin1(k->table) + QStringLiteral(" where sirketkodu = :sirketkodu and ") + grouped +
            QStringLiteral(" is not null");
    s.params.insert(QStringLiteral("sirketkodu"), sqlValue(company));
    // Conditions get numbered parameter names so they cannot collide: a kind with two of them uses
    // k0 and k1.
    int n = 0;
    for (const Condition& c : k->conditions) {
        const QString name = QStringLiteral("k%1").arg(n++);
        s.sql += QStringLiteral(" and %1 = :%2").arg(QString::fromLatin1(c.column), name);
        s.params.insert(name, QString::fromUtf8(c.value));
    }
    // The end is exclusive so that times within the last day count: the range for today runs from
    // midnight today up to, but not including, midnight tomorrow.
    if (from.isValid()) {
        const QString date = QString::fromLatin1(k->dateColumn);
        s.sql += QStringLiteral(" and %1 >= :baslangic and %1 < :bitis").arg(date);
        s.params.insert(QStringLiteral("baslangic"), midnight(from));
        s.params.insert(QStringLiteral("bitis"), midnight(to));
    }
    // Ties keep one order: by the grouped text.
    s.sql += QStringLiteral(" group by 2 order by 1 desc, 2");
    return s;
}

}  // namespace nor::shell
