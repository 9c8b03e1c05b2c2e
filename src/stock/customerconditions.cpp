/*
 * Keeps the price, discount, VAT and currency terms that a company holds for a customer account
 * and a stock item, with a sale side and a purchase side in one row. The column list describes the
 * table for the checks, the writes and the sorting. A new row is first filled with defaults in
 * memory, and saving then checks the right, the numbers and the rates before it writes. Document
 * lines take another path: they read one side of the matching row and write their values back to
 * it. Writes run in a unit of work that is committed last.
 */
#include "customerconditions.h"

#include "database.h"
#include "dayrate.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {
namespace {

using shell::Right;

// The number columns a new row starts with at 0. The two exchange rates are not among them,
// because storedRate chooses between 1, a real rate and NULL.
const QStringList kZeroed = {
    QStringLiteral("ALISFIYATI1"),        QStringLiteral("ALISFIYATI2"),        QStringLiteral("ALISFIYATI3"),
    QStringLiteral("ALISFIYATI4"),        QStringLiteral("ALISFIYATI5"),        QStringLiteral("ALISISKONTOORANI1"),
    QStringLiteral("ALISISKONTOORANI2"),  QStringLiteral("ALISISKONTOORANI3"),  QStringLiteral("SATISVADEGUNSAYISI"),
    QStringLiteral("ALISKDVORANI"),       QStringLiteral("SATISFIYATI1"),       QStringLiteral("SATISFIYATI2"),
    QStringLiteral("SATISFIYATI3"),       QStringLiteral("SATISFIYATI4"),       QStringLiteral("SATISFIYATI5"),
    QStringLiteral("SATISISKONTOORANI1"), QStringLiteral("SATISISKONTOORANI2"), QStringLiteral("SATISISKONTOORANI3"),
    QStringLiteral("SATISKDVORANI"),      QStringLiteral("ALISVADEGUNSAYISI")};

/// A side's rate as it is stored: 1 for TL, a foreign currency's rate when
/// it has one, else none (NULL), never the stand-in 1.
QVariant storedRate(const QString& currency, std::optional<double> rate)
{
    // TL gives 1 whatever rate is passed. For USD, a given rate of 34.5 is stored as 34.5, and no
    // rate becomes NULL.
    if (!shell::DayRate::isForeign(currency)) return 1.0;
    if (shell::DayRate::isGiven(rate)) return *rate;
    // A null that still has the number type, so the column is present in the row but holds no
    // value.
    return QVariant(QMetaType(QMetaType::Double));
}

QString side(ConditionSide s)
{
    // The column names of the two sides differ just in this prefix: Sale with "FIYATI1" gives
    // "SATISFIYATI1", Purchase gives "ALISFIYATI1". It also goes into SQL text, so it must stay
    // one of these fixed words.
    return s == ConditionSide::Sale ? QStringLiteral("SATIS") : QStringLiteral("ALIS");
}

}  // namespace

const TableRecords& conditionRecords()
{
    // Built once, on the first call, and shared from then on. The number check in save, the sort
    // column check and the picker's grid read this list, so a change here reaches them all.
    static const TableRecords records(QStringLiteral("CARIBAZLISARTLAR"), QStringLiteral("KAYITNO"),
                                      {{QStringLiteral("KAYITNO"), ColumnType::Key, 0, QStringLiteral("K.No")},
                                       textColumn("SIRKETKODU", 15, "Şirket"),
                                       textColumn("CARIKOD", 25, "Cari Kod"),
                                       textColumn("CARIUNVAN", 60, "Cari Ünvan"),
                                       dateColumn("BASLAMATARIHI", "Başlama Tarihi"),
                                       dateColumn("BITISTARIHI", "Bitiş Tarihi"),
                                       textColumn("STOKKODU", 25, "Stok Kodu"),
                                       textColumn("STOKADI", 50, "Stok Adı"),
                                       textColumn("MARKA", 30, "Marka"),
                                       textColumn("URETICI", 30, "Üretici"),
                                       textColumn("GRUPKODU", 30, "Grup Kodu"),
                                       textColumn("OZELKOD1", 30, "Özel Kod 1"),
                                       textColumn("OZELKOD2", 30, "Özel Kod 2"),
                                       textColumn("OZELKOD3", 30, "Özel Kod 3"),
                                       textColumn("MUSTERITIP", 20, "Müşteri Tipi"),
                                       textColumn("UYGULAMATURU", 20, "Uygulama Türü"),
                                       numberColumn("SATISFIYATI1", "Satış Fiyatı 1"),
                                       numberColumn("SATISFIYATI2", "Satış Fiyatı 2"),
                                       numberColumn("SATISFIYATI3", "Satış Fiyatı 3"),
                                       numberColumn("SATISFIYATI4", "Satış Fiyatı 4"),
                                       numberColumn("SATISFIYATI5", "Satış Fiyatı 5"),
                                       numberColumn("ALISFIYATI1", "Alış Fiyatı 1"),
                                       numberColumn("ALISFIYATI2", "Alış Fiyatı 2"),
                                       numberColumn("ALISFIYATI3", "Alış Fiyatı 3"),
                                       numberColumn("ALISFIYATI4", "Alış Fiyatı 4"),
                                       numberColumn("ALISFIYATI5", "Alış Fiyatı 5"),
                                       textColumn("ALISPARABIRIMI", 5, "P.B"),
                                       textColumn("SATISPARABIRIMI", 5, "P.B"),
                                       numberColumn("SATISISKONTOORANI1", "S.İsk 1"),
                                       numberColumn("SATISISKONTOORANI2", "S.İsk 2"),
                                       numberColumn("SATISISKONTOORANI3", "S.İsk 3"),
                                       numberColumn("ALISISKONTOORANI1", "A.İsk 1"),
                                       numberColumn("ALISISKONTOORANI2", "A.İsk 2"),
                                       numberColumn("ALISISKONTOORANI3", "A.İsk 3"),
                                       numberColumn("SATISVADEGUNSAYISI", "S.Vade Gün Sayısı"),
                                       numberColumn("ALISVADEGUNSAYISI", "A.Vade Gün Sayısı"),
                                       numberColumn("ALISKDVORANI", "A.Kdv"),
                                       numberColumn("SATISKDVORANI", "S.Kdv"),
                                       numberColumn("SATISDOVIZKURU", "S.Döviz Kuru"),
                                       numberColumn("ALISDOVIZKURU", "A.Döviz Kuru"),
                                       textColumn("SATISODEMESEKLI", 30, "S.Ödeme Türü"),
                                       textColumn("ALISODEMESEKLI", 30, "A.Ödeme Türü"),
                                       textColumn("KULLANICI", 10, "Kullanıcı"),
                                       dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                       textColumn("KILIT", 1, "Kilit")});
    return records;
}

CustomerConditions::CustomerConditions(Database& db, Transaction& tr, const ConditionContext& ctx)
    : m_db(db), m_tr(tr), m_ctx(ctx)
{}

ListStatement CustomerConditions::list(const QString& carikod) const
{
    ListStatement s{QStringLiteral("select * from caribazlisartlar where sirketkodu = :sirketkodu"),
                    {{QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.company())}}};
    // Without an account the filter is left out and the list covers the whole company. Binding
    // NULL instead would match no row, since a comparison with NULL is never true in SQL.
    if (!shell::sqlValue(carikod).isNull()) {
        // The cast gives the parameter its own width. Otherwise it would take that of the column,
        // and a longer text would raise an error instead of matching nothing.
        s.sql += QStringLiteral(" and carikod = cast(:carikod as varchar(250))");
        s.params.insert(QStringLiteral("carikod"), shell::sqlValue(carikod));
    }
    s.sql += QStringLiteral(" order by caribazlisartlar.kayitno");
    return s;
}

std::optional<ListStatement> CustomerConditions::sortedBy(const QString& column) const
{
    // A column name cannot be bound as a parameter and has to be joined to the SQL text, so just a
    // name found in the column list goes on; an unknown one gives no statement.
    const QString field = conditionRecords().known(column);
    if (field.isEmpty()) return std::nullopt;
    return ListStatement{
        QStringLiteral("select * from caribazlisartlar where sirketkodu = :sirketkodu order by caribazlisartlar.") +
            field,
        {{QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.company())}}};
}

void CustomerConditions::fillDefaults(RecordValues& row, const QString& carikod, const QString& cariunvan,
                                      const QString& currency) const
{
    // A blank currency counts as TL, and both sides of the row start in the same one. With TL both
    // rates become 1; with a foreign currency they start as NULL, because no rate is passed below.
    const QString home = currency.trimmed().isEmpty() ? QStringLiteral("TL") : currency.trimmed();
    row.set(QStringLiteral("SIRKETKODU"), m_ctx.company());
    row.set(QStringLiteral("CARIKOD"), carikod);
    row.set(QStringLiteral("CARIUNVAN"), cariunvan);
    for (const QString& c : kZeroed) row.set(c, 0.0);
    row.set(QStringLiteral("ALISPARABIRIMI"), home);
    row.set(QStringLiteral("SATISPARABIRIMI"), home);
    row.set(QStringLiteral("ALISDOVIZKURU"), storedRate(home, std::nullopt));
    row.set(QStringLiteral("SATISDOVIZKURU"), storedRate(home, std::nullopt));
}

shell::RecordOutcome CustomerConditions::newCondition(const QString& carikod, const QString& cariunvan,
                                                      RecordValues& row)
{
    if (!m_ctx.rights.has(Right::YENIKAYIT)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // The caller's row is replaced after the right was checked, so a refusal leaves it untouched.
    // Nothing reaches the database yet, and the key is given by save.
    row = RecordValues{};
    fillDefaults(row, carikod, cariunvan);
    return shell::RecordOutcome::ok();
}

shell::RecordOutcome CustomerConditions::save(const RecordValues& input, bool isNew)
{
    // Adding and changing are separate rights, so a user may hold one without the other.
    if (!m_ctx.rights.has(isNew ? Right::YENIKAYIT : Right::DEGISTIRME))
        return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    QStringList wrong;
    for (const TableColumn& c : conditionRecords().columns()) {
        bool ok = true;
        // The converted value is dropped; this call is made for its ok flag. Columns the input
        // lacks are passed over, and the faults are collected so that the user sees them together,
        // one line per column.
        if (input.has(c.name)) (void)conditionRecords().stored(c, input.values.value(c.name), &ok);
        if (!ok) wrong << c.caption + QStringLiteral(": ") + displayformat::kInvalidNumber;
    }
    if (!wrong.isEmpty()) return shell::RecordOutcome::refused(wrong.join(QLatin1Char('\n')));
    RecordValues row = input;
    // A side in USD or EURO keeps its rate in TL: the one typed, else the day's.
    QStringList refusals;
    for (const ConditionSide s : {ConditionSide::Sale, ConditionSide::Purchase}) {
        const QString currencyColumn = side(s) + QStringLiteral("PARABIRIMI");
        const QString rateColumn = side(s) + QStringLiteral("DOVIZKURU");
        // A side with neither its currency nor its rate in the input is left alone, so a partial
        // change does not touch the rate stored for it.
        if (!row.has(currencyColumn) && !row.has(rateColumn)) continue;
        // The upper-cased text serves the lookup, so "usd" is found as "USD"; the currency column
        // itself keeps what was typed.
        const QString currency = row.text(currencyColumn).trimmed().toUpper();
        if (!shell::DayRate::isForeign(currency)) continue;
        const QVariant typed = row.values.value(rateColumn);
        // A null or blank rate is passed on as no rate, which is different from a number and lets
        // the day's rate be used.
        const std::optional<double> given = typed.isNull() || typed.toString().trimmed().isEmpty()
                                                ? std::nullopt
                                                : std::optional(row.number(rateColumn));
        const shell::DayRate::Outcome o = shell::DayRate(m_db, m_tr).rateFor(currency, m_ctx.today, given);
        // A refusal does not end the loop: when both sides lack a rate, both messages are shown at
        // once.
        if (!o.refusal.isEmpty())
            refusals << o.refusal;
        else
            row.set(rateColumn, storedRate(currency, o.rate));
    }
    if (!refusals.isEmpty()) return shell::RecordOutcome::refused(refusals.join(QLatin1Char('\n')));
    // Set on every save, new or changed, over any start date in the input.
    row.set(QStringLiteral("BASLAMATARIHI"), QDateTime(m_ctx.today, QTime(0, 0)));
    // Opened after the last refusal, so a refused save never starts a unit of work.
    UnitOfWork unit(m_tr);
    if (isNew) {
        row.set(QStringLiteral("SIRKETKODU"), m_ctx.company());
        // The key is drawn from the generator before the insert, so it can be returned to the
        // caller with the outcome.
        row.key = m_db.genId(m_tr, QStringLiteral("AUTOINCCARIBAZLISARTLAR"));
        conditionRecords().insert(m_db, m_tr, row.key, row);
    } else {
        // The company and the key tell which row to change and are passed as row.key and the
        // company argument. Taken out of the values, they cannot move the row to another company
        // or renumber it.
        row.values.remove(QStringLiteral("SIRKETKODU"));
        row.values.remove(QStringLiteral("KAYITNO"));
        conditionRecords().update(m_db, m_tr, row, m_ctx.company());
    }
    unit.commit();
    return shell::RecordOutcome::ok({}, row.key);
}

shell::RecordOutcome CustomerConditions::remove(qint64 key)
{
    if (!m_ctx.rights.has(Right::SILME)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    UnitOfWork unit(m_tr);
    // The company is part of the condition, so a key that belongs to another company deletes
    // nothing.
    Query::exec(m_db, m_tr, QStringLiteral("delete from caribazlisartlar where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}});
    unit.commit();
    return shell::RecordOutcome::ok({}, key);
}

std::optional<AccountPrice> CustomerConditions::accountPrice(const QString& carikod, const QString& stokkodu,
                                                             ConditionSide s)
{
    const QString p = side(s);
    Query q(m_db, m_tr);
    // The one argument fills every %1, so Purchase reads ALISFIYATI1, ALISISKONTOORANI1 and so on.
    // If several rows fit the account and stock, the lowest key wins: of 12 and 40, row 12 is
    // used.
    q.prepare(QStringLiteral("select first 1 kayitno, %1FIYATI1, %1ISKONTOORANI1, %1ISKONTOORANI2, %1PARABIRIMI, "
                             "%1KDVORANI, %1DOVIZKURU from caribazlisartlar where sirketkodu = :s and carikod = "
                             "cast(:c as varchar(250)) and stokkodu = cast(:k as varchar(250)) order by kayitno")
                  .arg(p));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.company()));
    q.bind(QStringLiteral("c"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("k"), shell::sqlValue(stokkodu));
    q.execute();
    if (!q.next()) return std::nullopt;
    AccountPrice price{q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                       q.value(4).toString(),   q.value(5).toDouble(), q.value(6).toDouble()};
    q.close();
    return price;
}

void CustomerConditions::writeBack(const QString& carikod, const QString& cariunvan, const QString& stokkodu,
                                   const QString& stokadi, ConditionSide s, const AccountPrice& line,
                                   const QString& newRowCurrency)
{
    const QString p = side(s);
    UnitOfWork unit(m_tr);
    // The same lookup that prices a line decides between update and insert, so the row written is
    // the one a later accountPrice call reads.
    const std::optional<AccountPrice> existing = accountPrice(carikod, stokkodu, s);
    RecordValues row;
    // Defaults are for a new row alone: on an existing one they would put zeros over the other
    // side's prices and reset its currency. They come first so that the line's values below
    // replace them on the side being written.
    if (!existing) fillDefaults(row, carikod, cariunvan, newRowCurrency);
    row.set(QStringLiteral("STOKKODU"), stokkodu);
    row.set(QStringLiteral("STOKADI"), stokadi);
    row.set(p + QStringLiteral("FIYATI1"), line.fiyat);
    row.set(p + QStringLiteral("ISKONTOORANI1"), line.iskonto1);
    row.set(p + QStringLiteral("PARABIRIMI"), line.parabirimi);
    row.set(p + QStringLiteral("KDVORANI"), line.kdvorani);
    // The rate follows the line's currency, not the new row's default one: a TL line stores 1, and
    // a foreign line without a given rate stores NULL.
    row.set(p + QStringLiteral("DOVIZKURU"), storedRate(line.parabirimi, line.dovizkuru));
    row.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(m_ctx.today, QTime(0, 0)));
    row.set(QStringLiteral("KULLANICI"), m_ctx.login.kullanici);
    if (existing) {
        row.key = existing->kayitNo;
        conditionRecords().update(m_db, m_tr, row, m_ctx.company());
    } else {
        conditionRecords().insert(m_db, m_tr, m_db.genId(m_tr, QStringLiteral("AUTOINCCARIBAZLISARTLAR")), row);
    }
    unit.commit();
}

}  // namespace nor::stock
