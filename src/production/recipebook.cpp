/*
 * Keeps product recipes as a header row in URUNRECETESI with component rows in RECETELISTESI, read
 * and written within the company of the login context. Static methods work on records in memory:
 * takeProduct and takeComponent copy from a card that stockCard or stockCardByCode read,
 * computeLine prices one line, and computeTotals sums the lines into the header. save repeats that
 * arithmetic, lines first, before it writes, so the stored amounts do not depend on what the
 * caller calculated. save, copy and remove each work in one UnitOfWork on the default transaction
 * and end it with commit.
 */
#include "recipebook.h"

#include "database.h"
#include "dayrate.h"
#include "decimal.h"
#include "query.h"
#include "recordreads.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::production {

using columns::ColumnType;
using columns::numberColumn;
using columns::RecordValues;
using columns::TableColumn;
using columns::textColumn;
using shell::RecordOutcome;

const QString RecipeBook::kSaved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ");
const QString RecipeBook::kNoLines =
    QStringLiteral("Listede Herhangi Bir Kayıt Yok. Tablodaki ürünleri yeniden kaydedin. ");
const QString RecipeBook::kCopied =
    QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz");
// Draws the header keys for newRecipe, save and copy; the three must share it, or two recipes
// could get the same KAYITNO.
const QString RecipeBook::kGenerator = QStringLiteral("AUTOINCURUNRECETESI");

namespace {

// Lines have a generator of their own, from which save and copy reserve one block of keys per
// recipe.
const QString kLineGeneratorRecipe = QStringLiteral("AUTOINCRECETELISTESI");

TableColumn keyColumnRecipe()
{
    return {QStringLiteral("KAYITNO"), ColumnType::Key, 0, QStringLiteral("KAYITNO")};
}

double numberRecipe(const RecordValues& r, const char* column)
{
    return r.number(QLatin1String(column));
}

// The header columns every line carries a copy of.
const char* const kCopiedFromHeader[] = {"URUNKODU", "URUNADI", "RECETENO", "RECETEADI", "URUNTURU", "URETIMASAMASI"};

// A line the user left without any value: not a line.
bool isEmptyLineRecipe(const RecordValues& line)
{
    // Values that newLine presets, such as the rate and the waste columns, are not tested. A line
    // that was added and never filled in therefore still counts as empty, while one with only a
    // quantity does not and must pass the checks in save.
    for (const char* c : {"STOKKODU", "STOKADI", "MIKTAR", "BIRIMFIYAT"})
        if (!line.isBlank(QLatin1String(c))) return false;
    return true;
}

}  // namespace

RecipeLineAmounts recipeLineAmounts(double miktar, double birimFiyat, double kdv, double dovizKuru)
{
    RecipeLineAmounts a;
    // To the kuruş as stored.
    a.KDVTUTARI = roundHalfAway(kdv / 100.0 * birimFiyat, 2);
    // The VAT goes in already rounded, so TUTAR can be recalculated from the stored columns. With
    // quantity 3, unit price 10, VAT 20 and rate 1.5, KDVTUTARI is 2.00 and TUTAR is (30 + 2) ×
    // 1.5 = 48.00.
    a.TUTAR = roundHalfAway((miktar * birimFiyat + a.KDVTUTARI) * dovizKuru, 2);
    return a;
}

RecipeBook::RecipeBook(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

const columns::TableRecords& RecipeBook::headers()
{
    // Built on the first call and shared by all RecipeBook objects afterwards. The reads, the
    // insert and the update of a header go through this list, so a new column of the table has to
    // be added here to take part in them.
    static const columns::TableRecords r(QStringLiteral("URUNRECETESI"), QStringLiteral("KAYITNO"),
                                         {
                                             keyColumnRecipe(),
                                             textColumn("SIRKETKODU", 15, "Şirket"),
                                             textColumn("RECETENO", 20, "Recete No"),
                                             textColumn("RECETEADI", 40, "Recete Adı"),
                                             textColumn("URUNKODU", 20, "Ürün Kodu"),
                                             textColumn("URUNADI", 40, "Ürün Adı"),
                                             textColumn("URUNTURU", 30, "Ürün Türü"),
                                             textColumn("URETIMASAMASI", 30, "Üretim Aşaması"),
                                             textColumn("MARKA", 25, "Marka"),
                                             textColumn("GRUPKODU", 20, "Grup Kodu"),
                                             numberColumn("MIKTAR", "Miktar"),
                                             textColumn("BIRIM", 5, "Birim"),
                                             numberColumn("KDV", "Kdv"),
                                             numberColumn("MALZEMEKDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("MALZEMEBIRIMFIYAT", "Birim Fiyat"),
                                             numberColumn("MALZEMETUTAR", "Tutar"),
                                             numberColumn("MALZEMEYUZDE", "Yüzde"),
                                             numberColumn("DOVIZKURU", "Döviz Kuru"),
                                             numberColumn("DOVIZTUTARI", "Döviz Tutarı"),
                                             numberColumn("URETIMGIDERI", "Üretim Gideri"),
                                             numberColumn("ISCILIKGIDERI", "İşçilik Gideri"),
                                             numberColumn("NAKLIYEGIDERI", "Nakliye Gideri"),
                                             numberColumn("FAALIYETGIDERI", "Faaliyet Gideri"),
                                             numberColumn("DIGERGIDER", "Diğer Gideri"),
                                             numberColumn("GIDERTOPLAMI", "Gider Toplamı"),
                                             numberColumn("GIDERYUZDESI", "Gider Yüzdesi"),
                                             numberColumn("RECETETUTARI", "Recete Tutarı"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("ACIKLAMA", 100, "Acıklama"),
                                             numberColumn("FIREMIKTARI", "Fire"),
                                             textColumn("FIRETURU", 5, "Fire Türü"),
                                         });
    return r;
}

const columns::TableRecords& RecipeBook::lines()
{
    // RECETEKAYITNO holds the header's KAYITNO and is what linesOf, save and remove select by. The
    // recipe and product columns after it repeat header values, which save overwrites from the
    // header each time.
    static const columns::TableRecords r(QStringLiteral("RECETELISTESI"), QStringLiteral("KAYITNO"),
                                         {
                                             keyColumnRecipe(),
                                             textColumn("SIRKETKODU", 15, "Şirket"),
                                             numberColumn("RECETEKAYITNO", "RECETE KAYITNO"),
                                             textColumn("RECETENO", 20, "RECETE NO"),
                                             textColumn("RECETEADI", 40, "RECETE ADI"),
                                             textColumn("URUNKODU", 20, "URUN KODU"),
                                             textColumn("URUNADI", 40, "URUN ADI"),
                                             textColumn("URUNTURU", 30, "URUN TURU"),
                                             textColumn("URETIMASAMASI", 30, "URETIM ASAMASI"),
                                             textColumn("STOKKODU", 20, "Stok Kodu"),
                                             textColumn("STOKADI", 40, "Stok Adı"),
                                             numberColumn("MIKTAR", "Miktar"),
                                             textColumn("BIRIM", 5, "Birim"),
                                             numberColumn("BIRIMFIYAT", "Birim Fiyat"),
                                             numberColumn("FIREMIKTARI", "Fire"),
                                             textColumn("FIRETURU", 5, "Fire Türü"),
                                             numberColumn("KDV", "Kdv"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("TUTAR", "Tutar"),
                                             numberColumn("YUZDE", "Yüzde"),
                                             numberColumn("DOVIZKURU", "Döviz Kuru"),
                                             numberColumn("DOVIZTUTARI", "Döviz Tutarı"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("ACIKLAMA", 100, "Acıklama"),
                                             textColumn("MARKA", 25, "Marka"),
                                             textColumn("GRUPKODU", 20, "Grup Kodu"),
                                         });
    return r;
}

QStringList RecipeBook::lineGridColumns()
{
    // The key, the company, the recipe link and the columns copied from the header are left out:
    // save fills them, so they are not for typing.
    return {QStringLiteral("STOKKODU"),    QStringLiteral("STOKADI"),    QStringLiteral("MIKTAR"),
            QStringLiteral("BIRIM"),       QStringLiteral("BIRIMFIYAT"), QStringLiteral("FIREMIKTARI"),
            QStringLiteral("FIRETURU"),    QStringLiteral("KDV"),        QStringLiteral("KDVTUTARI"),
            QStringLiteral("TUTAR"),       QStringLiteral("YUZDE"),      QStringLiteral("DOVIZKURU"),
            QStringLiteral("DOVIZTUTARI"), QStringLiteral("PARABIRIMI"), QStringLiteral("ACIKLAMA"),
            QStringLiteral("MARKA"),       QStringLiteral("GRUPKODU")};
}

QStringList RecipeBook::priceColumns()
{
    // The names run from SATISFIYATI1 to SATISFIYATI5, then from ALISFIYATI1 to ALISFIYATI5.
    // cardOf reads exactly these prices from a card and takeComponent accepts no other name, so
    // both follow a change made here.
    QStringList out;
    for (int i = 1; i <= 5; ++i) out << QStringLiteral("SATISFIYATI%1").arg(i);
    for (int i = 1; i <= 5; ++i) out << QStringLiteral("ALISFIYATI%1").arg(i);
    return out;
}

QStringList RecipeBook::units()
{
    // No unit is longer than 5 characters, the number BIRIM is declared with in headers() and
    // lines().
    return {QStringLiteral("Adet"), QStringLiteral("Top"), QStringLiteral("Koli"),  QStringLiteral("Pkt"),
            QStringLiteral("Trb"),  QStringLiteral("ml"),  QStringLiteral("gr"),    QStringLiteral("Kg"),
            QStringLiteral("Lt"),   QStringLiteral("m"),   QStringLiteral("m2"),    QStringLiteral("m3"),
            QStringLiteral("cm"),   QStringLiteral("mm"),  QStringLiteral("sefer"), QStringLiteral("Mtül"),
            QStringLiteral("Boy")};
}

QStringList RecipeBook::currencies()
{
    // TL is the currency save values the lines in; a line in one of the others needs an exchange
    // rate.
    return {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
}

QStringList RecipeBook::wasteKinds()
{
    return {QStringLiteral("YÜZDE"), QStringLiteral("ADET")};
}

void RecipeBook::computeLine(RecordValues& line)
{
    // The rate multiplies the whole line, so DOVIZKURU has to be settled before this runs; a rate
    // of 0 would make TUTAR 0. save fills in missing local rates and checks the foreign ones
    // first.
    const RecipeLineAmounts a = recipeLineAmounts(numberRecipe(line, "MIKTAR"), numberRecipe(line, "BIRIMFIYAT"),
                                                  numberRecipe(line, "KDV"), numberRecipe(line, "DOVIZKURU"));
    line.set(QStringLiteral("KDVTUTARI"), a.KDVTUTARI);
    line.set(QStringLiteral("TUTAR"), a.TUTAR);
}

RecipeTotals RecipeBook::totals(const RecordValues& header, const QList<RecordValues>& lines)
{
    RecipeTotals t;
    // Reads the TUTAR and KDVTUTARI already in the lines, so computeLine must have run on each
    // line that changed. An empty list leaves both sums at 0.
    for (const RecordValues& line : lines) {
        t.MALZEMETUTAR += numberRecipe(line, "TUTAR");
        t.MALZEMEKDVTUTARI += numberRecipe(line, "KDVTUTARI");
    }
    for (const char* cost : {"URETIMGIDERI", "ISCILIKGIDERI", "NAKLIYEGIDERI", "FAALIYETGIDERI", "DIGERGIDER"})
        t.GIDERTOPLAMI += numberRecipe(header, cost);
    // The VAT sum is not added here because each TUTAR already contains its VAT. Lines of 120 and
    // 60 with costs of 20 give 200; for a recipe quantity of 4 the unit cost is then 50.
    t.RECETETUTARI = t.MALZEMETUTAR + t.GIDERTOPLAMI;
    const double miktar = numberRecipe(header, "MIKTAR");
    // Guards the division: for a quantity of 0 or below the optional stays empty instead of
    // holding an infinite or negative cost.
    if (miktar > 0.0) t.MALZEMEBIRIMFIYAT = t.RECETETUTARI / miktar;
    return t;
}

void RecipeBook::computeTotals(RecordValues& header, const QList<RecordValues>& lines)
{
    const RecipeTotals t = totals(header, lines);
    header.set(QStringLiteral("MALZEMETUTAR"), t.MALZEMETUTAR);
    header.set(QStringLiteral("MALZEMEKDVTUTARI"), t.MALZEMEKDVTUTARI);
    header.set(QStringLiteral("GIDERTOPLAMI"), t.GIDERTOPLAMI);
    header.set(QStringLiteral("RECETETUTARI"), t.RECETETUTARI);
    // With no unit cost an empty value is written, so a figure calculated for an earlier quantity
    // does not stay in the header.
    header.set(QStringLiteral("MALZEMEBIRIMFIYAT"), t.MALZEMEBIRIMFIYAT ? QVariant(*t.MALZEMEBIRIMFIYAT) : QVariant());
}

columns::ListStatement RecipeBook::list(const QString& receteno) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from URUNRECETESI where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // A filter of nothing but spaces counts as none and lists all recipes of the company. The
    // condition has to be added before the order by clause below.
    if (!receteno.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" and RECETENO = :receteno");
        s.params.insert(QStringLiteral("receteno"), storedText(receteno.trimmed()));
    }
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

RecordValues RecipeBook::newRecipe()
{
    RecordValues r;
    // The key is drawn now although nothing is stored yet. save finds no row under it and
    // therefore inserts; a recipe that is given up leaves a gap in the numbers.
    r.key = m_db.genId(m_db.defaultTransaction(), kGenerator);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("RECETENO"), QString::number(r.key));
    // Starts above 0 because save refuses a recipe without a positive quantity.
    r.set(QStringLiteral("MIKTAR"), 1.0);
    return r;
}

RecordValues RecipeBook::newLine(const RecordValues& header)
{
    RecordValues line;
    // Only presets are set here, and none of them is a column isEmptyLineRecipe looks at. The 1
    // suits a local currency; takeComponent replaces it once a foreign one is picked.
    line.set(QStringLiteral("DOVIZKURU"), 1.0);
    line.set(QStringLiteral("FIREMIKTARI"), header.values.value(QStringLiteral("FIREMIKTARI")));
    line.set(QStringLiteral("FIRETURU"), header.values.value(QStringLiteral("FIRETURU")));
    return line;
}

std::optional<RecordValues> RecipeBook::recipe(qint64 key) const
{
    // The company goes along with the key, so a key that belongs to another company is not handed
    // out as this company's recipe.
    return columns::readRecord(m_db, headers(), key, m_ctx.aktifsirketkodu);
}

QList<RecordValues> RecipeBook::linesOf(qint64 key) const
{
    return columns::readLines(m_db, lines(), QStringLiteral("RECETEKAYITNO"), key, m_ctx.aktifsirketkodu);
}

namespace {

std::optional<RecordValues> cardOf(Query& q)
{
    // Expects a query on STOK that is already prepared and bound, and uses its first row only. No
    // row gives nullopt, which callers must tell apart from a card with empty values.
    q.execute();
    if (!q.next()) return std::nullopt;
    RecordValues card;
    card.key = q.value(QStringLiteral("KAYIT_NO")).toLongLong();
    QStringList wanted{QStringLiteral("STOKNO"),   QStringLiteral("MALZEMEADI"),   QStringLiteral("KDV"),
                       QStringLiteral("MARKA"),    QStringLiteral("PARABIRIMI"),   QStringLiteral("BIRIM"),
                       QStringLiteral("GRUPKODU"), QStringLiteral("BIRIMCARPANI"), QStringLiteral("KALANSTOKMIKTARI")};
    // All price columns are taken along, so takeComponent can use whichever one is chosen without
    // reading the card again.
    wanted << RecipeBook::priceColumns();
    for (const QString& c : wanted) card.set(c, q.value(c));
    return card;
}

}  // namespace

std::optional<RecordValues> RecipeBook::stockCard(qint64 stockKey) const
{
    Query q(m_db, m_db.defaultTransaction());
    // Note the spelling: the key of STOK is KAYIT_NO, while the recipe tables use KAYITNO.
    q.prepare(QStringLiteral("select * from STOK where KAYIT_NO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), stockKey);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return cardOf(q);
}

std::optional<RecordValues> RecipeBook::stockCardByCode(const QString& code) const
{
    // A cleared code cell is answered without asking the database.
    if (code.trimmed().isEmpty()) return std::nullopt;
    Query q(m_db, m_db.defaultTransaction());
    // Should several cards of the company share a code, the one with the lowest KAYIT_NO is taken,
    // so the same code gives the same card each time.
    q.prepare(
        QStringLiteral("select * from STOK where STOKNO = :code and SIRKETKODU = :company "
                       "order by KAYIT_NO rows 1"));
    q.bind(QStringLiteral("code"), storedText(code.trimmed()));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return cardOf(q);
}

void RecipeBook::takeProduct(RecordValues& header, const RecordValues& card)
{
    header.set(QStringLiteral("URUNKODU"), card.text(QStringLiteral("STOKNO")));
    header.set(QStringLiteral("URUNADI"), card.text(QStringLiteral("MALZEMEADI")));
    // These are copied as raw values, not through text(), so KDV is not turned into text and an
    // empty card field clears what the previous product left.
    for (const char* c : {"BIRIM", "MARKA", "GRUPKODU", "KDV", "PARABIRIMI"})
        header.set(QLatin1String(c), card.values.value(QLatin1String(c)));
    // A name the user typed survives a change of product; only an empty one is filled.
    if (header.isBlank(QStringLiteral("RECETEADI")))
        header.set(QStringLiteral("RECETEADI"), card.text(QStringLiteral("MALZEMEADI")));
}

void RecipeBook::takeComponent(RecordValues& line, const RecordValues& card, const QString& priceColumn,
                               std::optional<double> dayRate)
{
    line.set(QStringLiteral("STOKKODU"), card.text(QStringLiteral("STOKNO")));
    line.set(QStringLiteral("STOKADI"), card.text(QStringLiteral("MALZEMEADI")));
    // Picking a component sets the quantity back to 1, also on a line that had another. KDVTUTARI
    // and TUTAR are not touched here, so computeLine has to follow before they are shown.
    line.set(QStringLiteral("MIKTAR"), 1.0);
    for (const char* c : {"BIRIM", "MARKA", "KDV", "PARABIRIMI", "GRUPKODU"})
        line.set(QLatin1String(c), card.values.value(QLatin1String(c)));
    // The pricing box names one of a fixed list of columns; anything else reads the preset one.
    const QString column = priceColumns().contains(priceColumn) ? priceColumn : QStringLiteral("ALISFIYATI1");
    // An empty price becomes 0 below rather than an empty cell, so the line can still be
    // calculated.
    const QVariant price = card.values.value(column);
    line.set(QStringLiteral("BIRIMFIYAT"), price.isNull() ? 0.0 : price.toDouble());
    // A USD or EURO price is valued at the line's typed rate or the day's, never at the new line's 1.
    if (!shell::DayRate::isForeign(line.text(QStringLiteral("PARABIRIMI")))) {
        // For a local currency only a blank rate is filled; a rate already in the line stays.
        if (line.isBlank(QStringLiteral("DOVIZKURU"))) line.set(QStringLiteral("DOVIZKURU"), 1.0);
    } else if (!shell::DayRate::isGiven(numberRecipe(line, "DOVIZKURU"))) {
        // Without a given day rate the cell is emptied. save fills a blank rate with 1 only for
        // currencies that are not foreign, so the gap stays visible to its price check instead of
        // the amount being taken as local money.
        line.set(QStringLiteral("DOVIZKURU"), shell::DayRate::isGiven(dayRate) ? QVariant(*dayRate) : QVariant());
    }
}

// Header and lines come in by value, so the key, totals and line amounts set here do not reach the
// caller's records. The caller gets the key from the outcome and has to read the recipe again for
// the rest.
RecordOutcome RecipeBook::save(RecordValues header, QList<RecordValues> lineList)
{
    const struct {
        const char* column;
        const char* message;
    } required[] = {{"RECETENO", "Recete no Boş Olamaz"},
                    {"RECETEADI", "Recete Adı Boş Olamaz"},
                    {"URUNKODU", "Ürün Kodu Boş Olamaz"},
                    {"URUNADI", "Ürün Adı Boş Olamaz"}};
    // Header checks stop at the first blank column, in the order of the table above, and name that
    // column in the outcome. The line checks further down gather all their problems into one
    // message instead.
    for (const auto& r : required)
        if (header.isBlank(QLatin1String(r.column)))
            return RecordOutcome::refused(QString::fromUtf8(r.message), QLatin1String(r.column));
    // The recipe quantity divides the unit cost.
    if (numberRecipe(header, "MIKTAR") <= 0.0)
        return RecordOutcome::refused(QStringLiteral("Miktar Sıfırdan Büyük Olmalı"), QStringLiteral("MIKTAR"));

    QList<RecordValues> kept;
    QStringList problems;
    for (RecordValues& line : lineList) {
        // Empty lines are dropped, not refused, and take no number in the messages: the prefix
        // counts the lines kept so far plus one.
        if (isEmptyLineRecipe(line)) continue;
        const QString prefix = QStringLiteral("Satır %1: ").arg(kept.size() + 1);
        if (line.isBlank(QStringLiteral("STOKKODU"))) problems << prefix + QStringLiteral("Stok Kodu Boş Olamaz");
        if (numberRecipe(line, "MIKTAR") <= 0.0) problems << prefix + QStringLiteral("Miktar Sıfırdan Büyük Olmalı");
        // Has to happen before the price list is built and before computeLine multiplies by the
        // rate, or a local line with a blank rate would have no rate to be valued at.
        if (line.isBlank(QStringLiteral("DOVIZKURU")) &&
            !shell::DayRate::isForeign(line.text(QStringLiteral("PARABIRIMI"))))
            line.set(QStringLiteral("DOVIZKURU"), 1.0);
        kept << line;
    }
    // A USD or EURO line is kept at its rate, never at 1.
    QList<shell::DayRate::PricedLine> priced;
    for (const RecordValues& l : kept)
        priced.append(
            {l.text(QStringLiteral("STOKKODU")), l.text(QStringLiteral("PARABIRIMI")), numberRecipe(l, "DOVIZKURU")});
    problems << shell::DayRate::unpricedLines(QStringLiteral("TL"), priced, false);
    // Leaves before a key is drawn or a statement is run, so a refused recipe costs no number and
    // changes no row.
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));

    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    if (header.key <= 0) header.key = m_db.genId(tr, kGenerator);
    // First each line's amounts, then the totals: computeTotals sums the TUTAR values this loop
    // writes. The copied columns make the lines agree with the header as it is saved now, whatever
    // they held before.
    for (RecordValues& line : kept) {
        computeLine(line);
        for (const char* c : kCopiedFromHeader) line.set(QLatin1String(c), header.values.value(QLatin1String(c)));
    }
    computeTotals(header, kept);
    header.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);

    // Looks for the key in all companies on purpose of the branch below: a row under another
    // company leads to the update, which is limited to the current one, and not to an insert of a
    // key that is already taken.
    const QVariant stored =
        Query::scalar(m_db, tr, QStringLiteral("select count(*) from URUNRECETESI where KAYITNO = :key"),
                      {{QStringLiteral("key"), header.key}});
    if (stored.toLongLong() == 0) {
        headers().insert(m_db, tr, header.key, header);
    } else {
        // Key and company identify the row and are not to be rewritten, so they leave the set of
        // changed values. If the update then reaches no row, the method returns before commit and
        // before any line is deleted.
        RecordValues changed = header;
        changed.values.remove(QStringLiteral("SIRKETKODU"));
        changed.values.remove(QStringLiteral("KAYITNO"));
        if (headers().update(m_db, tr, changed, m_ctx.aktifsirketkodu) == 0)
            return RecordOutcome::refused(QStringLiteral("Bu Recete Bu Şirkete Ait Değil"));
    }
    // Lines are replaced as a whole, not compared one by one. Each save therefore gives them new
    // KAYITNO values, and nothing should keep a line's key beyond a save.
    Query::exec(m_db, tr,
                QStringLiteral("delete from RECETELISTESI where RECETEKAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), header.key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    if (!kept.isEmpty()) {
        // Raises the generator once by the number of lines and counts up from the first reserved
        // key. If it stood at 100, three lines bring it to 103, and 103 - 3 + 1 = 101 starts the
        // keys 101, 102 and 103.
        qint64 next = m_db.genId(tr, kLineGeneratorRecipe, static_cast<int>(kept.size())) - kept.size() + 1;
        for (RecordValues line : kept) {
            // A line that was read from the table still carries its old key; without it, next is
            // the one key the insert gets.
            line.values.remove(QStringLiteral("KAYITNO"));
            line.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
            line.set(QStringLiteral("RECETEKAYITNO"), header.key);
            lines().insert(m_db, tr, next++, line);
        }
    }
    unit.commit();
    RecordOutcome out = RecordOutcome::ok(kSaved, header.key);
    // A recipe without lines is still saved. It succeeds with a notice, so callers should look at
    // the notice as well as at the result.
    if (kept.isEmpty()) out.notice = kNoLines;
    return out;
}

// Copies what is stored, so edits not yet saved are not part of the copy. A key the current
// company does not have gives nothing() and writes no row.
RecordOutcome RecipeBook::copy(qint64 key)
{
    const std::optional<RecordValues> source = recipe(key);
    if (!source) return RecordOutcome::nothing();
    const QList<RecordValues> sourceLines = linesOf(key);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    RecordValues header = *source;
    // Only the key is exchanged; the other header values, RECETENO among them, go into the copy as
    // they were read, and the amounts are not calculated again.
    header.values.remove(QStringLiteral("KAYITNO"));
    header.key = m_db.genId(tr, kGenerator);
    headers().insert(m_db, tr, header.key, header);
    if (!sourceLines.isEmpty()) {
        // Reserves a block of keys in the same way as save.
        qint64 next =
            m_db.genId(tr, kLineGeneratorRecipe, static_cast<int>(sourceLines.size())) - sourceLines.size() + 1;
        for (RecordValues line : sourceLines) {
            line.values.remove(QStringLiteral("KAYITNO"));
            // Ties the line to the new header; with the old value it would be added to the source
            // recipe.
            line.set(QStringLiteral("RECETEKAYITNO"), header.key);
            lines().insert(m_db, tr, next++, line);
        }
    }
    unit.commit();
    return RecordOutcome::ok(kCopied, header.key);
}

RecordOutcome RecipeBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const QVariantHash params{{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}};
    // The lines go first, so no line is left pointing to a deleted header. Both statements carry
    // the company, which keeps a foreign key from removing another company's rows.
    Query::exec(m_db, tr,
                QStringLiteral("delete from RECETELISTESI where RECETEKAYITNO = :key and SIRKETKODU = :company"),
                params);
    Query::exec(m_db, tr, QStringLiteral("delete from URUNRECETESI where KAYITNO = :key and SIRKETKODU = :company"),
                params);
    unit.commit();
    return RecordOutcome::ok(QStringLiteral(" Kayıt  Silindi "), key);
}

}  // namespace nor::production
