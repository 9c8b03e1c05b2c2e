/*
 * Keeps production orders, each a header with component lines, and turns them into stock
 * movements. takeProduct() finds the newest recipe and passes it to takeRecipe(), which fills the
 * header and lets explode() build the lines; plan() then computes quantities and amounts. All of
 * this happens in the caller's records. save() and copy() share write(), which checks and stores
 * header and lines and, for save() only, calls post(). write() stores the figures as it gets them,
 * so plan() has to run after a quantity changes and before saving.
 */
#include "productionorders.h"

#include "database.h"
#include "dayrate.h"
#include "query.h"
#include "recipebook.h"
#include "recordreads.h"
#include "stockledger.h"
#include "stockledgererror.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::production {

using columns::ColumnType;
using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::TableColumn;
using columns::textColumn;
using shell::RecordOutcome;

const QString ProductionOrders::kSaved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ");
// Refuses both a product that has no recipe, in takeProduct(), and a recipe lacking its number or
// product code, in takeRecipe().
const QString ProductionOrders::kNoRecipe =
    QStringLiteral("Bu Ürünle İlgili Recete Oluşturulmamış. Öncelikle Ürün Recetesi Oluşturmanız Lazım");
// copy() puts this in place of the ordinary saved message.
const QString ProductionOrders::kCopied =
    QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz");
// The status texts are stored in SONUC as they stand, and post() compares them as text. Rewording
// one would stop orders already stored under the old text from matching.
const QString ProductionOrders::kAwaitingApproval = QStringLiteral("ONAY BEKLİYOR");
const QString ProductionOrders::kInProduction = QStringLiteral("ÜRETİMDE");
const QString ProductionOrders::kCompleted = QStringLiteral("TAMAMLANDI");
const QString ProductionOrders::kCancelled = QStringLiteral("İPTAL");

namespace {

// Header keys come from here, drawn in newOrder() or, for a record without a key, in write().
const QString kGeneratorProduction = QStringLiteral("URETIMEMRI");
// Line keys are drawn in one block for all lines of an order; see write().
const QString kLineGeneratorProduction = QStringLiteral("URETIMLISTESI");
// The document type under which an order's stock rows are filed. post() and remove() find the rows
// through it, so a changed text would leave earlier rows out of reach. It also stands in as the
// firm name on movements without a producer.
const QString kProduction = QStringLiteral("ÜRETİM");

// Header and line table share the same key column, described once here.
TableColumn keyColumnProduction()
{
    return {QStringLiteral("KAYITNO"), ColumnType::Key, 0, QStringLiteral("KAYITNO")};
}

double numberProduction(const RecordValues& r, const char* column)
{
    return r.number(QLatin1String(column));
}

// A column the record does not hold comes back as an invalid QVariant. The copying loops pass that
// on, so a value missing in the source also clears the target.
QVariant value(const RecordValues& r, const char* column)
{
    return r.values.value(QLatin1String(column));
}

// An absent figure becomes a null value instead of 0, which keeps "not computed" apart from a
// computed zero.
QVariant optionalNumber(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// A line counts as empty when code, name, unit quantity and production quantity are all blank.
// Other filled columns, such as a brand or the values newLine() copies from the header, do not
// save it from being dropped in write().
bool isEmptyLineProduction(const RecordValues& line)
{
    for (const char* c : {"STOKKODU", "STOKADI", "BIRIMMIKTARI", "URETIMMIKTARI"})
        if (!line.isBlank(QLatin1String(c))) return false;
    return true;
}

// The header columns a line carries from its order.
const char* const kFromHeaderProduction[] = {"URUNKODU",    "URUNADI",     "URUNTURU",      "URETIMASAMASI",
                                             "URETIMFISNO", "ISLEMTARIHI", "BASLAMATARIHI", "BASLAMASAATI",
                                             "BITISTARIHI", "BITISSAATI",  "SIPARISNO",     "PARABIRIMI"};

// Gives an invalid date when the column is missing or holds no date; post() relies on that to fall
// back to another date.
QDateTime dateOf(const RecordValues& r, const char* column)
{
    return value(r, column).toDateTime();
}

}  // namespace

// The context is moved in, and its active company code is what the methods use to stay within one
// company.
ProductionOrders::ProductionOrders(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// Column names are the link between this table, the records and the code that sets them by name.
// AMBALAKBIRIMMIKTARI is spelled this way here and in plan(), and both places have to agree.
const columns::TableRecords& ProductionOrders::headers()
{
    // Created on the first call and then shared, so the returned reference stays valid for the
    // whole run.
    static const columns::TableRecords r(QStringLiteral("URETIMEMRI"), QStringLiteral("KAYITNO"),
                                         {
                                             keyColumnProduction(),
                                             textColumn("SIRKETKODU", 15, "Şirket"),
                                             textColumn("URETIMFISNO", 20, "Ü.Fiş. No"),
                                             dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                             dateColumn("BASLAMATARIHI", "Başlama Tarihi"),
                                             dateColumn("BASLAMASAATI", "Başlama Saati"),
                                             dateColumn("BITISTARIHI", "Bitiş Tarihi"),
                                             dateColumn("BITISSAATI", "Bitiş Saati"),
                                             textColumn("SONUC", 25, "Sonuc"),
                                             textColumn("SIPARISNO", 20, "Sipariş No"),
                                             dateColumn("SIPARISTARIHI", "Sipariş Tarihi"),
                                             textColumn("SIPARISCARIKOD", 20, "Sipariş Veren C.K"),
                                             textColumn("SIPARISCARIUNVAN", 60, "Sipariş Veren C.Ünvan"),
                                             textColumn("URETIMEMRIVEREN", 40, "Üretim Emri Veren"),
                                             textColumn("URETIMACIKLAMA", 40, "Üretim Acıklama"),
                                             textColumn("URETIMSORUMLUSU", 40, "Üretim Emri Alan"),
                                             textColumn("URETIMEYERI", 40, "Üretim Yeri"),
                                             textColumn("URETENCARIKOD", 20, "Üreten C.K"),
                                             textColumn("URETENCARIUNVAN", 60, "Üreten C.Ünvan"),
                                             textColumn("URETIMTURU", 40, "Üretim Türü"),
                                             textColumn("URETIMGRUPKODU", 40, "Üretim Grup Kodu"),
                                             textColumn("URETIMOZELKOD", 40, "Üretim Özel Kod"),
                                             textColumn("URUNKODU", 20, "Ürün Kodu"),
                                             textColumn("URUNADI", 40, "Ürün Adı"),
                                             textColumn("URUNTURU", 30, "Ürün Türü"),
                                             textColumn("URETIMASAMASI", 30, "Üretim Aşaması"),
                                             textColumn("MARKA", 25, "Marka"),
                                             textColumn("GRUPKODU", 20, "Grup Kodu"),
                                             numberColumn("ISTENENMIKTAR", "İstenen Miktar"),
                                             numberColumn("STOKKARSILANANMIKTAR", "Stok K.Miktar"),
                                             numberColumn("EKSIKMIKTAR", "Eksik Miktar"),
                                             numberColumn("URETIMMIKTARI", "Üretim Miktarı"),
                                             textColumn("BIRIM", 5, "Birim"),
                                             numberColumn("KDV", "Kdv"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("BIRIMFIYAT", "Birim Fiyat"),
                                             numberColumn("TUTAR", "Üretim Tutarı"),
                                             numberColumn("DOVIZKURU", "Doviz Kuru"),
                                             numberColumn("DOVIZTUTARI", "Doviz Tutarı"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("ACIKLAMA", 250, "Acıklama"),
                                             textColumn("RECETENO", 20, "Recete No"),
                                             textColumn("RECETEADI", 40, "Recete Adı"),
                                             textColumn("MAKINAADI", 20, "Makına Adı"),
                                             numberColumn("MAKINAMIKTARI", "Makına B.Miktarı"),
                                             numberColumn("MAKINAADETI", "Makina Adet"),
                                             numberColumn("TMAKINAMIKTARI", "Top.Mak.Miktarı"),
                                             textColumn("AMBALAJSTOKKODU", 20, "Ambalaj Stok Kodu"),
                                             textColumn("AMBALAJSTOKADI", 40, "Ambalaj Adı"),
                                             numberColumn("AMBALAKBIRIMMIKTARI", "Ambalaj B.Miktarı"),
                                             numberColumn("TAMBALAJMIKTARI", "Ambalaj T.Miktar"),
                                             numberColumn("FIREMIKTARI", "Fire Mıktarı"),
                                             textColumn("FIRETURU", 5, "Fire Türü"),
                                         });
    return r;
}

// The lines belong to their order through URETIMKAYITNO, which holds the header's KAYITNO. Many
// columns repeat header columns, so a name such as ISTENENMIKTAR means the product's quantity in
// the header but the component's in a line.
const columns::TableRecords& ProductionOrders::lines()
{
    static const columns::TableRecords r(QStringLiteral("URETIMLISTESI"), QStringLiteral("KAYITNO"),
                                         {
                                             keyColumnProduction(),
                                             textColumn("SIRKETKODU", 15, "Şirket"),
                                             numberColumn("URETIMKAYITNO", "URETIM KAYITNO"),
                                             textColumn("URETIMFISNO", 20, "URETIM FIS NO"),
                                             dateColumn("ISLEMTARIHI", "ISLEM TARIHI"),
                                             dateColumn("BASLAMATARIHI", "BASLAMA TARIHI"),
                                             dateColumn("BASLAMASAATI", "BASLAMA SAATI"),
                                             dateColumn("BITISTARIHI", "BITIS TARIHI"),
                                             dateColumn("BITISSAATI", "BITIS SAATI"),
                                             textColumn("SONUC", 25, ""),
                                             textColumn("SIPARISNO", 20, "SIPARIS NO"),
                                             textColumn("RECETENO", 20, "RECETE NO"),
                                             textColumn("RECETEADI", 40, "RECETE ADI"),
                                             textColumn("URUNKODU", 20, "URUN KODU"),
                                             textColumn("URUNADI", 40, "URUN ADI"),
                                             textColumn("URUNTURU", 30, "URUN TURU"),
                                             textColumn("URETIMASAMASI", 30, "URETIM ASAMASI"),
                                             textColumn("MARKA", 25, ""),
                                             textColumn("GRUPKODU", 20, "GRUP KODU"),
                                             numberColumn("BIRIMMIKTARI", "BRM MIKTAR"),
                                             numberColumn("URETIMMIKTARI", "URETIM MIKTARI"),
                                             numberColumn("ISTENENMIKTAR", "ISTENEN MIKTAR"),
                                             numberColumn("STOKKARSILANANMIKTAR", "STOK MIKTARI"),
                                             numberColumn("EKSIKMIKTAR", "EKSIK MIKTAR"),
                                             numberColumn("SONUCMIKTARI", "SONUC MIKTARI"),
                                             textColumn("BIRIM", 5, ""),
                                             numberColumn("KDV", ""),
                                             numberColumn("KDVTUTARI", "KDV TUTARI"),
                                             numberColumn("BIRIMFIYAT", "BRM.FIYAT"),
                                             numberColumn("TUTAR", ""),
                                             numberColumn("DOVIZKURU", "DOVIZ KURU"),
                                             numberColumn("DOVIZTUTARI", "DOVIZ TUTARI"),
                                             textColumn("PARABIRIMI", 5, "PARA BIRIMI"),
                                             textColumn("ACIKLAMA", 50, ""),
                                             textColumn("STOKKODU", 20, "STOK KODU"),
                                             textColumn("STOKADI", 40, "STOK ADI"),
                                             numberColumn("FIREMIKTARI", ""),
                                             textColumn("FIRETURU", 5, ""),
                                             numberColumn("FIRETOPLAMI", ""),
                                         });
    return r;
}

// The line columns for the grid, in display order. Keys, dates and the product columns are left
// out, since write() or newLine() fills them from the order.
QStringList ProductionOrders::lineGridColumns()
{
    return {QStringLiteral("STOKKODU"),      QStringLiteral("STOKADI"),
            QStringLiteral("BIRIMMIKTARI"),  QStringLiteral("BIRIMFIYAT"),
            QStringLiteral("BIRIM"),         QStringLiteral("URETIMMIKTARI"),
            QStringLiteral("ISTENENMIKTAR"), QStringLiteral("STOKKARSILANANMIKTAR"),
            QStringLiteral("EKSIKMIKTAR"),   QStringLiteral("SONUCMIKTARI"),
            QStringLiteral("MARKA"),         QStringLiteral("FIREMIKTARI"),
            QStringLiteral("FIRETURU"),      QStringLiteral("FIRETOPLAMI"),
            QStringLiteral("GRUPKODU"),      QStringLiteral("KDV"),
            QStringLiteral("KDVTUTARI"),     QStringLiteral("TUTAR"),
            QStringLiteral("RECETENO"),      QStringLiteral("RECETEADI"),
            QStringLiteral("PARABIRIMI"),    QStringLiteral("ACIKLAMA"),
            QStringLiteral("SONUC")};
}

// The choices for SONUC. Of these, post() acts on in production, completed and cancelled; the
// other three leave stock rows as they are.
QStringList ProductionOrders::statuses()
{
    return {kInProduction, kAwaitingApproval,           kCompleted,
            kCancelled,    QStringLiteral("ERTELENDİ"), QStringLiteral("DİĞER")};
}

// An empty status means no status condition, so orders of every status are listed, the highest key
// first. The statement is only built here and run by the caller.
columns::ListStatement ProductionOrders::list(const QString& status) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from URETIMEMRI where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (!status.isEmpty()) {
        s.sql += QStringLiteral(" and SONUC = :status");
        s.params.insert(QStringLiteral("status"), status);
    }
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

// Draws the key at once without storing a row. write() later finds no row under that key and
// therefore inserts the order.
RecordValues ProductionOrders::newOrder(const QDateTime& now)
{
    RecordValues r;
    r.key = m_db.genId(m_db.defaultTransaction(), kGeneratorProduction);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("URETIMFISNO"), productionNumber(now));
    const QDateTime today(now.date(), QTime(0, 0));
    r.set(QStringLiteral("ISLEMTARIHI"), today);
    r.set(QStringLiteral("BASLAMATARIHI"), today);
    // The start time keeps the full moment, while the two dates beside it are cut to midnight.
    r.set(QStringLiteral("BASLAMASAATI"), now);
    // Waiting for approval is the starting status, so saving a new order moves no stock until
    // someone changes it.
    r.set(QStringLiteral("SONUC"), kAwaitingApproval);
    r.set(QStringLiteral("FIREMIKTARI"), 0.0);
    return r;
}

// Makes a line in memory only; it has no key until write() numbers it.
RecordValues ProductionOrders::newLine(const RecordValues& header)
{
    RecordValues line;
    // A snapshot of the header at this moment. Later changes to these header columns do not reach
    // the line, except the production number, which write() sets again.
    for (const char* c : kFromHeaderProduction) line.set(QLatin1String(c), value(header, c));
    // A rate of 1 is the starting value; explode() replaces it when the recipe line carries a rate
    // of its own.
    line.set(QStringLiteral("DOVIZKURU"), 1.0);
    line.set(QStringLiteral("SONUC"), kInProduction);
    return line;
}

// Limited to the active company, so an order of another company is not returned.
std::optional<RecordValues> ProductionOrders::order(qint64 key) const
{
    return columns::readRecord(m_db, headers(), key, m_ctx.aktifsirketkodu);
}

// The lines are looked up by the header's key, not by the production number.
QList<RecordValues> ProductionOrders::linesOf(qint64 key) const
{
    return columns::readLines(m_db, lines(), QStringLiteral("URETIMKAYITNO"), key, m_ctx.aktifsirketkodu);
}

// Remaining stock of a card by its code, used by plan() to see how much of a requirement can be
// covered.
double ProductionOrders::stockOf(const QString& stokno) const
{
    // A line without a stock code has no card to look up, so the query is spared.
    if (stokno.trimmed().isEmpty()) return 0.0;
    // If several cards share the code, the one with the lowest KAYIT_NO answers. Their balances
    // are not added up.
    const QVariant v = Query::scalar(
        m_db, m_db.defaultTransaction(),
        QStringLiteral("select first 1 KALANSTOKMIKTARI from STOK where STOKNO = :code and SIRKETKODU = :company "
                       "order by KAYIT_NO"),
        {{QStringLiteral("code"), storedText(stokno.trimmed())}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    // Null stands for a missing card as well as for a card without a balance; both count as
    // nothing in stock.
    return v.isNull() ? 0.0 : v.toDouble();
}

// Replaces the order's lines with one line per recipe line and plans them at once. Lines typed by
// hand are lost in the process unless the recipe is empty.
void ProductionOrders::explode(qint64 recipeKey, RecordValues& header, QList<RecordValues>& orderLines) const
{
    const QList<RecordValues> recipeLines = RecipeBook(m_db, m_ctx).linesOf(recipeKey);
    // A recipe without lines leaves the order's lines as they are.
    if (recipeLines.isEmpty()) return;
    // Cleared only after the check above, because an empty recipe must not wipe existing lines. In
    // that case plan() is not run either and the header's amounts stay.
    orderLines.clear();
    for (const RecordValues& r : recipeLines) {
        // Starts from the header's values so that dates, production number and order number are
        // present; the recipe's own columns are laid over them next.
        RecordValues line = newLine(header);
        // These include columns newLine() has just filled, among them PARABIRIMI: with a header in
        // TL and a recipe line in USD, the line ends up in USD, the currency its price is in.
        for (const char* c :
             {"STOKKODU", "STOKADI", "URUNKODU", "URUNADI", "URUNTURU", "RECETENO", "RECETEADI", "URETIMASAMASI",
              "MARKA", "GRUPKODU", "BIRIMFIYAT", "BIRIM", "KDV", "PARABIRIMI", "FIRETURU", "FIREMIKTARI"})
            line.set(QLatin1String(c), value(r, c));
        // The price keeps the rate the recipe values it at, not the new line's 1.
        if (!r.isBlank(QStringLiteral("DOVIZKURU"))) line.set(QStringLiteral("DOVIZKURU"), value(r, "DOVIZKURU"));
        // The recipe calls the quantity per product unit MIKTAR, the order line calls it
        // BIRIMMIKTARI. plan() multiplies up from this column, so it has to be set before the call
        // below.
        line.set(QStringLiteral("BIRIMMIKTARI"), value(r, "MIKTAR"));
        orderLines << line;
    }
    plan(header, orderLines);
}

// Copies the recipe's head into the order and then builds the lines. An unknown recipe changes
// nothing and gives an empty outcome.
RecordOutcome ProductionOrders::takeRecipe(qint64 recipeKey, RecordValues& header,
                                           QList<RecordValues>& orderLines) const
{
    const std::optional<RecordValues> recipe = RecipeBook(m_db, m_ctx).recipe(recipeKey);
    if (!recipe) return RecordOutcome::nothing();
    for (const char* c : {"RECETENO", "RECETEADI", "URUNKODU", "URUNADI", "BIRIM", "MARKA", "GRUPKODU", "KDV",
                          "PARABIRIMI", "URUNTURU"})
        header.set(QLatin1String(c), value(*recipe, c));
    // The price of the product is the recipe's unit cost.
    header.set(QStringLiteral("BIRIMFIYAT"), value(*recipe, "MALZEMEBIRIMFIYAT"));
    // A description already typed is kept; the recipe's name only fills a blank one, which write()
    // would refuse.
    if (header.isBlank(QStringLiteral("URETIMACIKLAMA")))
        header.set(QStringLiteral("URETIMACIKLAMA"), value(*recipe, "RECETEADI"));
    // The check follows the copying, so after this refusal the header already shows the recipe's
    // values while the lines are still the old ones.
    if (recipe->isBlank(QStringLiteral("RECETENO")) || recipe->isBlank(QStringLiteral("URUNKODU")))
        return RecordOutcome::refused(kNoRecipe);
    explode(recipeKey, header, orderLines);
    return RecordOutcome::ok({}, recipeKey);
}

// Sets the product from its stock card, then goes on with its recipe. An unknown card leaves the
// order unchanged.
RecordOutcome ProductionOrders::takeProduct(qint64 stockKey, RecordValues& header,
                                            QList<RecordValues>& orderLines) const
{
    const std::optional<RecordValues> card = RecipeBook(m_db, m_ctx).stockCard(stockKey);
    if (!card) return RecordOutcome::nothing();
    header.set(QStringLiteral("URUNKODU"), card->text(QStringLiteral("STOKNO")));
    header.set(QStringLiteral("URUNADI"), card->text(QStringLiteral("MALZEMEADI")));
    // Provisional values: when a recipe is found, takeRecipe() writes the same five columns again
    // from the recipe.
    for (const char* c : {"BIRIM", "MARKA", "GRUPKODU", "KDV", "PARABIRIMI"})
        header.set(QLatin1String(c), value(*card, c));
    // The highest KAYITNO is taken as the newest recipe. Over no rows max() yields null rather
    // than an empty result, which is what the test below looks for.
    const QVariant newest = Query::scalar(
        m_db, m_db.defaultTransaction(),
        QStringLiteral("select max(KAYITNO) from URUNRECETESI where URUNKODU = :code and SIRKETKODU = :company"),
        {{QStringLiteral("code"), storedText(card->text(QStringLiteral("STOKNO")))},
         {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    if (newest.isNull()) {
        // Without a recipe there is no unit cost, so a price or VAT rate left from the product
        // chosen before must not remain.
        header.set(QStringLiteral("KDV"), 0.0);
        header.set(QStringLiteral("BIRIMFIYAT"), 0.0);
        return RecordOutcome::refused(kNoRecipe);
    }
    return takeRecipe(newest.toLongLong(), header, orderLines);
}

// Recomputes lines and header from the wanted quantity, the quantities per unit, waste and current
// stock. It changes only the records passed in and can be run again at any time, but each line
// with a stock code costs a query.
void ProductionOrders::plan(RecordValues& header, QList<RecordValues>& orderLines) const
{
    // The number of product units wanted, read once from the header. The lines' column of the same
    // name is written below and does not feed back into it.
    const double istenen = numberProduction(header, "ISTENENMIKTAR");
    for (RecordValues& line : orderLines) {
        const LineQuantities q = lineQuantities(
            numberProduction(line, "BIRIMMIKTARI"), istenen, numberProduction(line, "FIREMIKTARI"),
            wasteKindOf(line.text(QStringLiteral("FIRETURU"))), stockOf(line.text(QStringLiteral("STOKKODU"))));
        // Stays null when no waste total results, rather than showing a 0 that looks computed.
        line.set(QStringLiteral("FIRETOPLAMI"), optionalNumber(q.FIRETOPLAMI));
        // The same requirement goes into three columns. A production quantity or result typed by
        // hand therefore lasts only until the next plan(); post() takes URETIMMIKTARI as the
        // amount leaving stock.
        line.set(QStringLiteral("ISTENENMIKTAR"), q.requirement);
        line.set(QStringLiteral("URETIMMIKTARI"), q.requirement);
        line.set(QStringLiteral("SONUCMIKTARI"), q.requirement);
        line.set(QStringLiteral("STOKKARSILANANMIKTAR"), q.STOKKARSILANANMIKTAR);
        line.set(QStringLiteral("EKSIKMIKTAR"), q.EKSIKMIKTAR);
    }
    // The product's amount and VAT come from the header's own price and rate, not from a sum over
    // the lines.
    const OrderAmount a = orderAmount(istenen, numberProduction(header, "BIRIMFIYAT"), numberProduction(header, "KDV"));
    header.set(QStringLiteral("TUTAR"), a.TUTAR);
    header.set(QStringLiteral("KDVTUTARI"), a.KDVTUTARI);
    // When machineRuns() gives no result, the machine columns keep what they held before.
    if (const auto runs = machineRuns(istenen, numberProduction(header, "MAKINAMIKTARI"))) {
        header.set(QStringLiteral("MAKINAADETI"), optionalNumber(runs->MAKINAADETI));
        header.set(QStringLiteral("TMAKINAMIKTARI"), runs->TMAKINAMIKTARI);
    }
    // Only a positive package content gives a package count; otherwise the former total stays in
    // place.
    if (numberProduction(header, "AMBALAKBIRIMMIKTARI") > 0.0)
        header.set(QStringLiteral("TAMBALAJMIKTARI"),
                   optionalNumber(packages(istenen, numberProduction(header, "AMBALAKBIRIMMIKTARI"))));
}

// Turns the question round: instead of asking what an order needs, it sets the order to what the
// chosen line's stock can cover. With 60 covered by stock and 4 needed per unit, the wanted
// quantity becomes 15.
RecordOutcome ProductionOrders::adjustToStock(int line, RecordValues& header, QList<RecordValues>& orderLines) const
{
    // An index outside the list, such as -1 for no selected row, does nothing.
    if (line < 0 || line >= orderLines.size()) return RecordOutcome::nothing();
    const double perUnit = numberProduction(orderLines.at(line), "BIRIMMIKTARI");
    // The quantity per unit is the divisor below, so zero has to be refused first.
    if (perUnit == 0.0)
        return RecordOutcome::refused(QStringLiteral("Birim Miktarı Boş Olan Satıra Göre Üretim Miktarı Ayarlanamaz"));
    // Reads the coverage found by the last plan(), so the lines must have been planned before. It
    // has to be taken ahead of the next call, which overwrites that column for the new quantity.
    header.set(QStringLiteral("ISTENENMIKTAR"),
               numberProduction(orderLines.at(line), "STOKKARSILANANMIKTAR") / perUnit);
    plan(header, orderLines);
    return RecordOutcome::ok();
}

// Stores the order and posts its stock movements, in contrast to copy(), which passes false for
// the last argument.
RecordOutcome ProductionOrders::save(RecordValues header, QList<RecordValues> orderLines, const QDateTime& now)
{
    return write(std::move(header), std::move(orderLines), now, true);
}

// The common path of save() and copy(): checks first, then header, lines and, if asked, stock in a
// single unit of work. Both records are taken by value since keys and company are filled in here.
RecordOutcome ProductionOrders::write(RecordValues header, QList<RecordValues> orderLines, const QDateTime& now,
                                      bool posts)
{
    // Checked in this order and reported one at a time, with the column name so that the caller
    // can point to the field.
    const struct {
        const char* column;
        const char* message;
    } required[] = {{"URETIMFISNO", "Üretim no Boş Olamaz"},
                    {"URETIMACIKLAMA", "Üretim Adı Boş Olamaz"},
                    {"URUNKODU", "Ürün Kodu Boş Olamaz"},
                    {"URUNADI", "Ürün Adı Boş Olamaz"}};
    for (const auto& r : required)
        if (header.isBlank(QLatin1String(r.column)))
            return RecordOutcome::refused(QString::fromUtf8(r.message), QLatin1String(r.column));
    if (numberProduction(header, "ISTENENMIKTAR") <= 0.0)
        return RecordOutcome::refused(QStringLiteral("İstenen Miktar Sıfırdan Büyük Olmalı"),
                                      QStringLiteral("ISTENENMIKTAR"));

    // Collects the lines that will be stored. Empty ones are left out here, so neither the table
    // nor the stock ledger sees them.
    QList<RecordValues> kept;
    QStringList problems;
    for (RecordValues& line : orderLines) {
        if (isEmptyLineProduction(line)) continue;
        // The number counts kept lines, empty ones being skipped: with a filled, an empty and a
        // faulty line, the message for the last says 2.
        const QString prefix = QStringLiteral("Satır %1: ").arg(kept.size() + 1);
        if (line.isBlank(QStringLiteral("STOKKODU"))) problems << prefix + QStringLiteral("Stok Kodu Boş Olamaz");
        if (numberProduction(line, "BIRIMMIKTARI") <= 0.0)
            problems << prefix + QStringLiteral("Birim Miktarı Sıfırdan Büyük Olmalı");
        // A faulty line is kept as well, so that the numbering of the following lines stays right;
        // the check below stops the save anyway.
        kept << line;
    }
    // Line problems are gathered and shown together, one per row, unlike the header checks, which
    // stop at the first.
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));

    Transaction& tr = m_db.defaultTransaction();
    // The key must be known before the number check below, which leaves out the order's own row by
    // its key. Otherwise saving a stored order again would clash with itself.
    if (header.key <= 0) header.key = m_db.genId(tr, kGeneratorProduction);
    // Lines once tied to an order by its number: two orders never share one.
    const QVariant taken = Query::scalar(
        m_db, tr,
        QStringLiteral("select count(*) from URETIMEMRI where SIRKETKODU = :company and URETIMFISNO = :number and "
                       "KAYITNO <> :key"),
        {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
         {QStringLiteral("number"), storedText(header.text(QStringLiteral("URETIMFISNO")))},
         {QStringLiteral("key"), header.key}});
    if (taken.toLongLong() > 0)
        return RecordOutcome::refused(QStringLiteral("Bu Üretim No Daha Önce Kullanılmış. Başka Bir No Giriniz"),
                                      QStringLiteral("URETIMFISNO"));

    // A refusal of the stock ledger comes after the order and its lines were
    // written: the unit rolls back whole and the save is refused.
    try {
        // Opened inside the try block, so when the ledger throws, the unit ends without commit()
        // before the refusal is returned.
        UnitOfWork unit(tr);
        header.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        // Asked without the company on purpose of the next branch: a row of another company counts
        // as stored, goes to the update, matches no row there and is refused instead of being
        // inserted under a used key.
        const QVariant stored =
            Query::scalar(m_db, tr, QStringLiteral("select count(*) from URETIMEMRI where KAYITNO = :key"),
                          {{QStringLiteral("key"), header.key}});
        if (stored.toLongLong() == 0) {
            headers().insert(m_db, tr, header.key, header);
        } else {
            RecordValues changed = header;
            // Company and key identify the row, so they are taken out of the values to be changed.
            changed.values.remove(QStringLiteral("SIRKETKODU"));
            changed.values.remove(QStringLiteral("KAYITNO"));
            if (headers().update(m_db, tr, changed, m_ctx.aktifsirketkodu) == 0)
                return RecordOutcome::refused(QStringLiteral("Bu Üretim Emri Bu Şirkete Ait Değil"));
        }
        // Lines are not compared with the stored ones but deleted and written anew. This also
        // removes lines the user dropped, and it gives each line a new key on every save, so line
        // keys must not be held on to.
        Query::exec(m_db, tr,
                    QStringLiteral("delete from URETIMLISTESI where URETIMKAYITNO = :key and SIRKETKODU = :company"),
                    {{QStringLiteral("key"), header.key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
        if (!kept.isEmpty()) {
            // The generator is advanced by the number of lines and returns the last key of the
            // block. For 3 lines and a returned 12 the first key is 12 - 3 + 1 = 10, and the lines
            // get 10, 11 and 12.
            qint64 next = m_db.genId(tr, kLineGeneratorProduction, static_cast<int>(kept.size())) - kept.size() + 1;
            for (RecordValues& line : kept) {
                // Lines read from the database still carry their old key among the values; it must
                // not compete with the new one.
                line.values.remove(QStringLiteral("KAYITNO"));
                line.key = next++;
                line.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
                line.set(QStringLiteral("URETIMKAYITNO"), header.key);
                // The number is copied again because it may have been changed in the header after
                // the lines were made.
                line.set(QStringLiteral("URETIMFISNO"), value(header, "URETIMFISNO"));
                lines().insert(m_db, tr, line.key, line);
            }
        }
        // Runs before commit(), so order and stock are stored together or not at all.
        if (posts) post(header, kept, now);
        unit.commit();
    } catch (const stock::StockLedgerError& e) {
        // Only ledger refusals become an outcome. Other exceptions, such as database errors, pass
        // on to the caller.
        return RecordOutcome::refused(e.message());
    }
    return RecordOutcome::ok(kSaved, header.key);
}

// Brings the stock rows of an order in line with its status: components go out while in production
// or completed, and the product comes in once completed. It expects an open unit of work and does
// not commit itself.
void ProductionOrders::post(const RecordValues& header, const QList<RecordValues>& orderLines, const QDateTime& now)
{
    using stock::Direction;
    using stock::StockMovement;
    const QString status = header.text(QStringLiteral("SONUC"));
    // Company, document type and order key together identify the stock rows of this order.
    const stock::StockDocumentLink link{m_ctx.aktifsirketkodu, kProduction, header.key};
    // Works on the same default transaction as write(), so its rows are rolled back along with the
    // order.
    stock::StockLedger ledger(m_db, m_db.defaultTransaction(), now.date());
    if (status == kCancelled) {
        // A cancelled order keeps no stock: its rows go and their cards are recounted.
        ledger.removeDocument(link, stock::RecountShape::OneQuery);
        return;
    }
    // With any other status, rows posted earlier stay in the ledger untouched.
    if (status != kInProduction && status != kCompleted) return;

    const QString orderNumber = header.text(QStringLiteral("URETIMFISNO"));
    const QString description = header.text(QStringLiteral("URETIMACIKLAMA"));
    // The first valid date wins: start date, then entry date, then today at midnight.
    QDateTime orderDate = dateOf(header, "BASLAMATARIHI");
    if (!orderDate.isValid()) orderDate = dateOf(header, "ISLEMTARIHI");
    if (!orderDate.isValid()) orderDate = QDateTime(now.date(), QTime(0, 0));

    // Has to hold the complete set of rows, because replaceDocument() at the end puts them in
    // place of the document's former ones.
    QList<StockMovement> rows;
    for (const RecordValues& line : orderLines) {
        StockMovement m;
        const double quantity = numberProduction(line, "URETIMMIKTARI");
        const double price = numberProduction(line, "BIRIMFIYAT");
        // The component leaves stock with its planned quantity at its own price: 12 units at 2.5
        // give an amount of 30.
        m.setMovement(Direction::Out, quantity, price, quantity * price);
        m.STOKNO = line.text(QStringLiteral("STOKKODU"));
        m.MALZEMEADI = line.text(QStringLiteral("STOKADI"));
        m.FIRMAADI = kProduction;
        m.EVRAKNO = orderNumber;
        m.MARKA = line.text(QStringLiteral("MARKA"));
        m.ISKONTOORANI = 0.0;
        m.ISKONTOTUTARI = 0.0;
        m.KDVORANI = numberProduction(line, "KDV");
        // Set only when the line has a VAT amount, so that a blank one is not posted as a real
        // zero.
        if (!line.isBlank(QStringLiteral("KDVTUTARI"))) m.KDVTUTARI = numberProduction(line, "KDVTUTARI");
        const QDateTime lineDate = dateOf(line, "BASLAMATARIHI");
        // A line's own start date takes precedence over the order's.
        m.ISLEMTARIHI = lineDate.isValid() ? lineDate : orderDate;
        m.ACIKLAMA = description;
        m.TUTAR = quantity * price;
        m.DOVIZKURU = numberProduction(line, "DOVIZKURU");
        // No second unit is converted here: the same quantity is entered again with a factor of 1.
        m.MIKTAR2 = quantity;
        m.IKINCIBIRIM = line.text(QStringLiteral("BIRIM"));
        m.BIRIMCARPANI = 1.0;
        m.PARABIRIMI = line.text(QStringLiteral("PARABIRIMI"));
        // The component's price is in its own currency at the line's rate: stock figures value
        // it in TL at that rate; a foreign line without one is "kur yok", never counted as TL.
        const double rate = numberProduction(line, "DOVIZKURU");
        // A rate that was not given is passed on as absent, not as a number that could be
        // multiplied.
        const std::optional<double> tlRate = shell::DayRate::isGiven(rate) ? std::optional<double>(rate) : std::nullopt;
        if (shell::DayRate::isForeign(m.PARABIRIMI)) m.setDocumentCurrency(m.PARABIRIMI, tlRate, tlRate);
        m.GRUPKODU = line.text(QStringLiteral("GRUPKODU"));
        rows << m;
    }
    // Only a completed order brings the product into stock.
    if (status == kCompleted) {
        // The received quantity is derived from the header's wanted quantity and waste, not from
        // the lines.
        const ReceiptQuantity r =
            receiptQuantity(numberProduction(header, "ISTENENMIKTAR"), numberProduction(header, "FIREMIKTARI"),
                            wasteKindOf(header.text(QStringLiteral("FIRETURU"))));
        const double price = numberProduction(header, "BIRIMFIYAT");
        StockMovement m;
        m.setMovement(Direction::In, r.GIRISMIKTAR, price, r.GIRISMIKTAR * price);
        m.STOKNO = header.text(QStringLiteral("URUNKODU"));
        m.MALZEMEADI = header.text(QStringLiteral("URUNADI"));
        const QString producer = header.text(QStringLiteral("URETENCARIKOD"));
        m.CARIKODU = producer.left(10);
        // Without a producing account the receipt carries the document type as its firm name, as
        // the component rows do.
        m.FIRMAADI = producer.isEmpty() ? kProduction : header.text(QStringLiteral("URETENCARIUNVAN"));
        m.EVRAKNO = orderNumber;
        m.MARKA = header.text(QStringLiteral("MARKA"));
        m.OZELALAN = r.OZELALAN;
        m.ISKONTOORANI = 0.0;
        m.ISKONTOTUTARI = 0.0;
        m.KDVORANI = numberProduction(header, "KDV");
        m.KDVTUTARI = numberProduction(header, "KDVTUTARI");
        m.ISLEMTARIHI = orderDate;
        m.ACIKLAMA = description;
        m.TUTAR = r.GIRISMIKTAR * price;
        m.DOVIZKURU = numberProduction(header, "DOVIZKURU");
        m.MIKTAR2 = numberProduction(header, "URETIMMIKTARI");
        m.IKINCIBIRIM = header.text(QStringLiteral("BIRIM"));
        m.BIRIMCARPANI = 1.0;
        m.PARABIRIMI = header.text(QStringLiteral("PARABIRIMI"));
        m.GRUPKODU = header.text(QStringLiteral("GRUPKODU"));
        rows << m;
    } else {
        // Taken back into production: the receipt written when it was completed stays.
        for (const stock::StockLedgerRow& old : ledger.documentRows(link))
            if (old.movement.ISLEMTURU == stock::directionText(Direction::In)) rows << old.movement;
    }
    // Replacing instead of adding makes repeated saves harmless: saving the same order twice does
    // not take the components out twice.
    ledger.replaceDocument(link, rows, stock::RecountShape::OneQuery);
}

// Stores a second order with the values and lines of the first, including its status. An unknown
// key gives an empty outcome.
RecordOutcome ProductionOrders::copy(qint64 key, const QDateTime& now)
{
    const std::optional<RecordValues> source = order(key);
    if (!source) return RecordOutcome::nothing();
    QList<RecordValues> sourceLines = linesOf(key);
    RecordValues header = *source;
    header.values.remove(QStringLiteral("KAYITNO"));
    // A key of 0 makes write() draw a new one, and so insert instead of updating the source.
    header.key = 0;
    // A number of its own: lines and stock rows never mix with the source's.
    header.set(QStringLiteral("URETIMFISNO"), productionNumber(now));
    for (RecordValues& line : sourceLines) line.values.remove(QStringLiteral("KAYITNO"));
    // The copy posts nothing until it is saved itself.
    RecordOutcome out = write(header, sourceLines, now, false);
    // Only a successful copy gets its own message; a refusal from write() is passed on with its
    // reason.
    if (out.done()) out.message = kCopied;
    return out;
}

// Deletes stock rows, lines and header in one unit of work, so a failure on the way leaves the
// whole order in place.
RecordOutcome ProductionOrders::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The ledger is cleared through its own method rather than by a plain delete, so that the
    // cards concerned are recounted.
    stock::StockLedger(m_db, tr).removeDocument({m_ctx.aktifsirketkodu, kProduction, key},
                                                stock::RecountShape::OneQuery);
    const QVariantHash params{{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}};
    Query::exec(m_db, tr,
                QStringLiteral("delete from URETIMLISTESI where URETIMKAYITNO = :key and SIRKETKODU = :company"),
                params);
    Query::exec(m_db, tr, QStringLiteral("delete from URETIMEMRI where KAYITNO = :key and SIRKETKODU = :company"),
                params);
    unit.commit();
    return RecordOutcome::ok(QStringLiteral(" Kayıt  Silindi "), key);
}

}  // namespace nor::production
