/*
 * Measures the saving of one completed production order in two ways: through the program's
 * ProductionOrders, and as bare prepared statements that insert the same order, lines and stock
 * rows and update the cards. The steps of the operation share m_codes, m_saved and the two result
 * texts. prepare picks the stock codes, the first for the product and the rest for the components.
 * After each side, written reads back what it stored and removeOrder deletes it, so the other side
 * can save an order with the same number.
 */
#include "productionoperations.h"

#include "barekept.h"
#include "benchdocuments.h"

#include "database.h"
#include "decimal.h"
#include "productionorders.h"
#include "query.h"
#include "transaction.h"

#include <QHash>
#include <QSet>

namespace nor::bench {
namespace {

// The caption and note of the operation spell out 200 lines and 201 cards, so they must change
// with this.
constexpr int kLines = 200;
// written and productCards have this text as a literal in their SQL; the three must stay equal, or
// the stock rows would not be found.
const QString kProduction = QStringLiteral("ÜRETİM");
// Fixed, not the current time: the order's number is derived from it, so every run uses the same
// one and prepare can find an order left behind.
const QDateTime kBegun(QDate(2024, 3, 5), QTime(14, 7, 9));

// The order both sides save: 10 of the product at 30, each component 2 at 1.50.
columns::RecordValues sampleHeader(const QString& company, const QString& product)
{
    columns::RecordValues h;
    const auto set = [&h](const char* column, const QVariant& v) { h.set(QString::fromLatin1(column), v); };
    set("SIRKETKODU", company);
    set("URETIMFISNO", production::productionNumber(kBegun));
    set("ISLEMTARIHI", QDateTime(kBegun.date(), QTime(0, 0)));
    set("BASLAMATARIHI", QDateTime(kBegun.date(), QTime(0, 0)));
    set("SONUC", production::ProductionOrders::kCompleted);
    set("URETIMACIKLAMA", QStringLiteral("BENCH ÜRETİM"));
    set("URUNKODU", product);
    set("URUNADI", QStringLiteral("BENCH MAMUL"));
    set("ISTENENMIKTAR", 10.0);
    set("URETIMMIKTARI", 10.0);
    set("BIRIMFIYAT", 30.0);
    set("KDV", 18.0);
    set("DOVIZKURU", 1.0);
    set("PARABIRIMI", QStringLiteral("TL"));
    set("BIRIM", QStringLiteral("Adet"));
    return h;
}

// One line per component, started from the header by newLine. The bare side also reads PARABIRIMI
// from a line; it is not set here, so it is whatever newLine gives.
QList<columns::RecordValues> sampleLines(const columns::RecordValues& header, const QStringList& components)
{
    QList<columns::RecordValues> lines;
    for (const QString& code : components) {
        columns::RecordValues l = production::ProductionOrders::newLine(header);
        l.set(QStringLiteral("STOKKODU"), code);
        l.set(QStringLiteral("STOKADI"), QStringLiteral("BENCH HAMMADDE"));
        // Goes with the header's 10 pieces: 0.2 x 10 = 2.0, the quantity set on the next two
        // lines.
        l.set(QStringLiteral("BIRIMMIKTARI"), 0.2);
        l.set(QStringLiteral("URETIMMIKTARI"), 2.0);
        l.set(QStringLiteral("ISTENENMIKTAR"), 2.0);
        l.set(QStringLiteral("BIRIMFIYAT"), 1.5);
        l.set(QStringLiteral("KDV"), 18.0);
        l.set(QStringLiteral("BIRIM"), QStringLiteral("Kg"));
        lines << l;
    }
    return lines;
}

// Reserves n keys in one call and returns the last, so the block runs from last - n + 1 to last. A
// generator at 1000 with n = 200 returns 1200 for the keys 1001 to 1200. Firebird does not take
// generator steps back on a rollback, so gaps can arise.
qint64 lastKey(BarePrepared& bare, const char* generator, int n)
{
    BareStatement& keys =
        bare.get(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(QLatin1String(generator)).arg(n));
    keys.execute();
    keys.fetch(1);
    const auto last = static_cast<qint64>(keys.number(0));
    keys.close();
    return last;
}

// Binds by position from 0, so values must follow the order of the question marks. After a select
// the cursor stays open for the caller to fetch from and close.
void run(BareStatement& s, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) s.bind(i, values.at(i));
    s.execute();
}

}  // namespace

ProductionOperations::ProductionOperations(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                           shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{}

QList<BenchOperation> ProductionOperations::operations()
{
    return {orderSave()};
}

BenchOperation ProductionOperations::orderSave()
{
    BenchOperation op;
    op.name = QStringLiteral("production_order_save");
    op.caption = QStringLiteral("completed production order of 200 lines saved with its stock rows");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "ours: a new \"TAMAMLANDI\" production order of 200 component lines saved: the order, its lines, an "
        "\"ÜRETİM\" issue a line and the product's receipt, and the 201 stock cards recounted, in one unit of "
        "work; bare: the order, its lines and the 201 stock rows inserted, each card's totals read from the "
        "ledger's kept totals and written");
    op.prepare = [this] {
        // One code more than the lines: 201 different ones, sorted, so unchanged stock gives the
        // same choice each time.
        const QStringList codes =
            rowsText(m_db, m_tr,
                     QStringLiteral("select first %1 stokno from stok where sirketkodu = :s and stokno is not null "
                                    "group by stokno order by stokno")
                         .arg(kLines + 1),
                     {{QStringLiteral("s"), m_landmarks.company}}, true)
                .split(QLatin1Char('|'));
        // An empty answer splits into one empty text and fails here too, as does a code that
        // itself contains the separator, since it would split in two.
        require(codes.size() == kLines + 1, QStringLiteral("production_order_save: %1 stock codes").arg(kLines + 1));
        m_codes = codes;
        // A run stopped part-way may have left its order under the same number.
        const QString left = rowsText(
            m_db, m_tr, QStringLiteral("select kayitno from uretimemri where sirketkodu = :s and uretimfisno = :n"),
            {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("n"), production::productionNumber(kBegun)}},
            true);
        // Without a leftover the text is empty, and SkipEmptyParts then leaves nothing to loop
        // over.
        for (const QString& key : left.split(QLatin1Char('|'), Qt::SkipEmptyParts)) removeOrder(key.toLongLong());
    };
    // restore undoes exactly this join, so both must use the same separator.
    op.prepared = [this] { return m_codes.join(QLatin1Char('|')); };
    op.restore = [this](const QString& text) { m_codes = text.split(QLatin1Char('|')); };
    op.ours = [this] {
        shell::LoginContext ctx = m_ctx;
        // Set on a copy, so the stored login context keeps its own company.
        ctx.aktifsirketkodu = m_landmarks.company;
        production::ProductionOrders orders(m_db, ctx);
        const columns::RecordValues header = sampleHeader(m_landmarks.company, m_codes.first());
        const shell::RecordOutcome saved = orders.save(header, sampleLines(header, m_codes.mid(1)), kBegun);
        require(saved.done(), QStringLiteral("production_order_save: %1").arg(saved.message));
        m_saved = saved.key;
    };
    op.afterOurs = [this] {
        // Read before the removal, which deletes the rows it counts.
        m_oursResult = written(m_saved);
        removeOrder(m_saved);
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        const columns::RecordValues header = sampleHeader(s, m_codes.first());
        const QList<columns::RecordValues> lines = sampleLines(header, m_codes.mid(1));
        const qint64 key = lastKey(m_bare, "uretimemri", 1);
        // First key of the reserved block; each line then takes the next one.
        qint64 lineKey = lastKey(m_bare, "uretimlistesi", kLines) - kLines + 1;
        // One key per component and one for the product: 201 reserved, so the first is last - 201
        // + 1, that is last - 200.
        qint64 rowKey = lastKey(m_bare, "autoincstokhareketi", kLines + 1) - kLines;
        m_saved = key;
        const auto value = [](const columns::RecordValues& r, const char* c) {
            return r.values.value(QLatin1String(c));
        };
        // Builds the column list by walking the record, with KAYITNO in front. valuesOf walks the
        // same record in the same way, and that alone pairs each value with its column, so the
        // record must not change between the two calls.
        const auto insertOf = [this](const QString& table, const columns::RecordValues& r) -> BareStatement& {
            QStringList names{QStringLiteral("KAYITNO")};
            for (auto it = r.values.cbegin(); it != r.values.cend(); ++it) names << it.key();
            return m_bare.get(QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(table, names.join(QLatin1Char(',')),
                                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        };
        const auto valuesOf = [](qint64 k, const columns::RecordValues& r) {
            QVariantList v{k};
            for (auto it = r.values.cbegin(); it != r.values.cend(); ++it) v << it.value();
            return v;
        };
        run(insertOf(QStringLiteral("URETIMEMRI"), header), valuesOf(key, header));
        // Works on a copy, because the two columns added here belong to the line's row; the stock
        // rows below are made from the unchanged lines.
        for (columns::RecordValues l : lines) {
            l.set(QStringLiteral("SIRKETKODU"), s);
            l.set(QStringLiteral("URETIMKAYITNO"), key);
            run(insertOf(QStringLiteral("URETIMLISTESI"), l), valuesOf(lineKey++, l));
        }
        // Used for issues and the receipt alike. Its 26 columns must match the two value lists
        // below in number and order.
        BareStatement& movement = m_bare.get(QStringLiteral(
            "insert into stokhareketi (kayit_no, sirketkodu, evrakno, islemturu, islemtarihi, islemcinsi, firmaadi, "
            "stokno, malzemeadi, stokhareketkodu, girismiktar, girisibirimfiyat, giristutar, cikismiktar, "
            "cikisbirimfiyat, cikistutar, iskontoorani, iskontotutari, kdvorani, aciklama, tutar, dovizkuru, "
            "birimcarpani, miktar2, ikincibirim, parabirimi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QString number = header.text(QStringLiteral("URETIMFISNO")).left(10);
        const QVariant day = value(header, "BASLAMATARIHI");
        // The order's key as text ties the stock rows to the order; written and productCards
        // select by it.
        const QString link = QString::number(key);
        // An issue leaves the three incoming columns null and fills the outgoing ones: 2 at 1.50
        // gives 3.00 a row.
        for (const columns::RecordValues& l : lines) {
            const double q = l.number(QStringLiteral("URETIMMIKTARI")), p = l.number(QStringLiteral("BIRIMFIYAT"));
            run(movement, {rowKey++,
                           s,
                           number,
                           QStringLiteral("ÇIKIŞ"),
                           day,
                           kProduction,
                           kProduction,
                           value(l, "STOKKODU"),
                           value(l, "STOKADI"),
                           link,
                           QVariant(),
                           QVariant(),
                           QVariant(),
                           q,
                           p,
                           q * p,
                           0.0,
                           0.0,
                           18.0,
                           value(header, "URETIMACIKLAMA"),
                           q * p,
                           1.0,
                           1.0,
                           q,
                           value(l, "BIRIM"),
                           value(l, "PARABIRIMI")});
        }
        // The receipt is the mirror image, with the outgoing columns null: 10 at 30 gives 300. It
        // takes the last of the 201 reserved keys.
        const double q = header.number(QStringLiteral("ISTENENMIKTAR")),
                     p = header.number(QStringLiteral("BIRIMFIYAT"));
        run(movement, {rowKey++,
                       s,
                       number,
                       QStringLiteral("GİRİŞ"),
                       day,
                       kProduction,
                       kProduction,
                       value(header, "URUNKODU"),
                       value(header, "URUNADI"),
                       link,
                       q,
                       p,
                       q * p,
                       QVariant(),
                       QVariant(),
                       QVariant(),
                       0.0,
                       0.0,
                       18.0,
                       value(header, "URETIMACIKLAMA"),
                       q * p,
                       1.0,
                       1.0,
                       header.number(QStringLiteral("URETIMMIKTARI")),
                       value(header, "BIRIM"),
                       value(header, "PARABIRIMI")});

        // Each card from the kept totals: its base rows through the key index, the company's deltas in one pass.
        QHash<QString, std::pair<double, double>> found;
        // Each code starts at zero, so a card without kept totals is still written, and the pass
        // over the deltas can tell the order's codes from the company's others.
        for (const QString& code : m_codes) found.insert(code, {0.0, 0.0});
        BareStatement& base = m_bare.get(kept::kStockBase);
        for (const QString& code : m_codes) {
            run(base, {s, code});
            // A code may have several base rows, so they are added up. The cursor is closed before
            // the statement runs again for the next code.
            while (base.fetchOne()) {
                found[code].first += base.number(1);
                found[code].second += base.number(2);
            }
            base.close();
        }
        BareStatement& deltas = m_bare.get(kept::kStockDeltas);
        run(deltas, {s});
        while (deltas.fetchOne())
            if (auto it = found.find(deltas.text(0)); it != found.end()) {
                it->first += deltas.number(2);
                it->second += deltas.number(3);
            }
        deltas.close();
        // The totals are bound twice, once for their own columns and once for the remainder. With
        // 60 in, 20 out and 5 in stokacilismiktari the card gets 60 - 20 + 5 = 45; a null there
        // counts as 0.
        BareStatement& card = m_bare.get(
            QStringLiteral("update stok set guncellemetarihi = ?, toplamgirismiktari = ?, toplamcikismiktari = ?,"
                           " kalanstokmiktari = ? - ? + coalesce(stokacilismiktari, 0) where stokno = ? and"
                           " sirketkodu = ?"));
        for (const QString& code : m_codes) {
            const auto [in, out] = found.value(code);
            run(card, {today, in, out, in, out, code, s});
        }
        // A single commit at the end, so the order, its lines, the stock rows and the cards are
        // stored as one unit of work.
        m_tr.commitWrites();
    };
    op.afterBare = [this] {
        m_bareResult = written(m_saved);
        removeOrder(m_saved);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// Describes a saved order by counts and sums and leaves its key out, so the texts of both sides
// can be equal although their keys differ. For the bare side that is 200 lines, 200 issues of 400
// in quantity and 600 in amount, and one receipt of 10 and 300.
QString ProductionOperations::written(qint64 order)
{
    const QVariantHash values{{QStringLiteral("k"), order},
                              {QStringLiteral("h"), QString::number(order)},
                              {QStringLiteral("s"), m_landmarks.company}};
    return rowsText(m_db, m_tr,
                    QStringLiteral("select count(*) from uretimlistesi where uretimkayitno = :k and sirketkodu = :s"),
                    values) +
           QLatin1Char('\n') +
           rowsText(m_db, m_tr,
                    QStringLiteral("select islemturu, count(*), sum(girismiktar), sum(cikismiktar), sum(giristutar), "
                                   "sum(cikistutar) from stokhareketi where stokhareketkodu = :h and sirketkodu = :s "
                                   "and islemcinsi = 'ÜRETİM' group by islemturu order by islemturu"),
                    values) +
           QLatin1Char('\n') + productCards(values);
}

QString ProductionOperations::productCards(const QVariantHash& values)
{
    // The cards the order's rows name, each once: from the order's rows to
    // the cards by their number, not a look-up per card of the company.
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select c.stokno, c.kalanstokmiktari, c.toplamgirismiktari, c.toplamcikismiktari from "
                       "stokhareketi h join stok c on c.stokno = h.stokno and c.sirketkodu = h.sirketkodu where "
                       "h.stokhareketkodu = :h and h.sirketkodu = :s and h.islemcinsi = 'ÜRETİM'"));
    q.bind(QStringLiteral("h"), values.value(QStringLiteral("h")));
    q.bind(QStringLiteral("s"), values.value(QStringLiteral("s")));
    q.execute();
    QSet<QString> seen;
    double remaining = 0, in = 0, out = 0;
    while (q.next()) {
        // The join returns a card once per stock row of the order, so a repeated code must not be
        // added again.
        if (seen.contains(q.value(0).toString())) continue;
        seen.insert(q.value(0).toString());
        remaining += q.value(1).toDouble();
        in += q.value(2).toDouble();
        out += q.value(3).toDouble();
    }
    // The number of cards comes first, then the sums, which go through toKurus instead of being
    // printed as raw doubles.
    return QStringList{QString::number(seen.size()), QString::number(toKurus(remaining)), QString::number(toKurus(in)),
                       QString::number(toKurus(out))}
        .join(QLatin1Char('|'));
}

void ProductionOperations::removeOrder(qint64 order)
{
    // Zero stands for no saved order. m_saved is set back to it at the end, so that a second call
    // with m_saved does nothing.
    if (order == 0) return;
    shell::LoginContext ctx = m_ctx;
    ctx.aktifsirketkodu = m_landmarks.company;
    production::ProductionOrders(m_db, ctx).remove(order);
    m_tr.commitWrites();
    m_saved = 0;
}

}  // namespace nor::bench
