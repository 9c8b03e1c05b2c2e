/*
 * Carries a stock card from its first defaults through the checks, the save and the delete, and
 * builds the select statements the card grid shows. A new card passes through newCard, which draws
 * its key, and then save, which runs problems and inserts under that same key. Save and remove
 * test the user's right first and open a unit of work only once nothing stands against the change.
 * The list functions are static and touch no database: they return the SQL text with its
 * parameters for the caller to run.
 */
#include "stockcardservice.h"

#include "auditlog.h"
#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "stockquantities.h"
#include "stockvocabulary.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QLocale>

#include <algorithm>

namespace nor::stock {
namespace {

using P = StockCardParameters;
using shell::Right;

// A new card gets 0.0 in these ten columns; a first sale or purchase price left at that zero is
// what problems reports when parameter 40 or 41 is "E".
const QStringList kPrices = {QStringLiteral("SATISFIYATI1"), QStringLiteral("SATISFIYATI2"),
                             QStringLiteral("SATISFIYATI3"), QStringLiteral("SATISFIYATI4"),
                             QStringLiteral("SATISFIYATI5"), QStringLiteral("ALISFIYATI1"),
                             QStringLiteral("ALISFIYATI2"),  QStringLiteral("ALISFIYATI3"),
                             QStringLiteral("ALISFIYATI4"),  QStringLiteral("ALISFIYATI5")};

// Zeroed in every new card; the quick entry zeroes the further discounts too.
const QStringList kZeroed = {QStringLiteral("ALISVADEGUN"),       QStringLiteral("SATISVADEGUN"),
                             QStringLiteral("STOKACILISMIKTARI"), QStringLiteral("ALISISKONTOORANI"),
                             QStringLiteral("SATISISKONTOORANI"), QStringLiteral("SATISKARORANI"),
                             QStringLiteral("BIRIMAGIRLIK"),      QStringLiteral("OTV")};
const QStringList kQuickZeroed = {QStringLiteral("SATISISK2"), QStringLiteral("SATISISK3"), QStringLiteral("ALIMISK2"),
                                  QStringLiteral("ALIMISK3")};

// New-card values taken from the parameters, by position.
const QList<std::pair<int, QString>> kParameterDefaults = {
    {P::kVat, QStringLiteral("KDV")},
    {P::kFactor, QStringLiteral("BIRIMCARPANI")},
    {P::kCurrency, QStringLiteral("PARABIRIMI")},
    {P::kUnit, QStringLiteral("BIRIM")},
    {P::kSecondUnit, QStringLiteral("IKINCIBIRIM")},
    {P::kStoragePlace, QStringLiteral("DEPOLAMAYERI")},
    {P::kPacking, QStringLiteral("AMBALAJSEKLI")},
    {P::kMaxQuantity, QStringLiteral("MAXMIKTAR")},
    {P::kMinQuantity, QStringLiteral("MINTUTAR")},
    {P::kSpecialCode1, QStringLiteral("OZELKOD1")},
    {P::kPurchaseAccount, QStringLiteral("ALIMMUHASEBEKODU")},
    {P::kPurchaseVatAccount, QStringLiteral("ALIMKDVMUHASEBEKODU")},
    {P::kSalesAccount, QStringLiteral("SATISMUHASEBEKODU")},
    {P::kSalesVatAccount, QStringLiteral("SATISKDVMUHASEBEKODU")},
};

// Turns an empty parameter into null, so a default that is not set leaves its column null instead
// of holding an empty string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace

// The database, the transaction and the context are kept as references, so all three must outlive
// the service; passing a temporary context would leave m_ctx dangling.
StockCardService::StockCardService(Database& db, Transaction& tr, const StockCardContext& ctx)
    : m_db(db), m_tr(tr), m_ctx(ctx)
{}

// STOKNO is among the copied columns, so a quick-entry card starts with its source's code, and
// save refuses it as used while a card of the company still holds that code. Prices and the
// barcode are not in the list: the prices stay at zero and the barcode stays unset.
const QStringList& StockCardService::quickEntryColumns()
{
    static const QStringList list = {
        QStringLiteral("STOKNO"),       QStringLiteral("MALZEMEADI"),   QStringLiteral("MARKA"),
        QStringLiteral("KODNO"),        QStringLiteral("URETICI"),      QStringLiteral("AMBALAJSEKLI"),
        QStringLiteral("DEPOLAMAYERI"), QStringLiteral("ACIKLAMA"),     QStringLiteral("KDV"),
        QStringLiteral("BIRIM"),        QStringLiteral("BIRIMCARPANI"), QStringLiteral("IKINCIBIRIM"),
        QStringLiteral("PARABIRIMI"),   QStringLiteral("OZELKOD1"),     QStringLiteral("OZELKOD2"),
        QStringLiteral("GRUPKODU")};
    return list;
}

// SIRKETKODU and KAYIT_NO are left out on purpose of use: copyToOtherCompany sets the target
// company itself and inserts under a key of its own.
const QStringList& StockCardService::companyCopyColumns()
{
    static const QStringList list = {QStringLiteral("STOKNO"),
                                     QStringLiteral("MALZEMEADI"),
                                     QStringLiteral("BIRIM"),
                                     QStringLiteral("MARKA"),
                                     QStringLiteral("URETICI"),
                                     QStringLiteral("PARABIRIMI"),
                                     QStringLiteral("KDV"),
                                     QStringLiteral("IKINCIBIRIM"),
                                     QStringLiteral("BIRIMCARPANI"),
                                     QStringLiteral("KODNO"),
                                     QStringLiteral("AMBALAJSEKLI"),
                                     QStringLiteral("DEPOLAMAYERI"),
                                     QStringLiteral("OZELKOD1"),
                                     QStringLiteral("OZELKOD2"),
                                     QStringLiteral("TOPLAMGIRISMIKTARI"),
                                     QStringLiteral("TOPLAMCIKISMIKTARI"),
                                     QStringLiteral("KALANSTOKMIKTARI"),
                                     QStringLiteral("SATISFIYATI1"),
                                     QStringLiteral("SATISFIYATI2"),
                                     QStringLiteral("SATISFIYATI3"),
                                     QStringLiteral("ALISFIYATI1"),
                                     QStringLiteral("ALISFIYATI2"),
                                     QStringLiteral("ALISFIYATI3"),
                                     QStringLiteral("ACIKLAMA"),
                                     QStringLiteral("GUNCELLEMETARIHI"),
                                     QStringLiteral("GRUPKODU"),
                                     QStringLiteral("MAXMIKTAR"),
                                     QStringLiteral("MINTUTAR"),
                                     QStringLiteral("BARKODKODU")};
    return list;
}

// Save strips these from a changed card before the update, so figures the window loaded earlier
// cannot overwrite newer ones in the table.
const QStringList& StockCardService::cacheColumns()
{
    static const QStringList list = {QStringLiteral("TOPLAMGIRISMIKTARI"),   QStringLiteral("TOPLAMCIKISMIKTARI"),
                                     QStringLiteral("KALANSTOKMIKTARI"),     QStringLiteral("ORTSATISTUTARI"),
                                     QStringLiteral("ORTALISTUTARI"),        QStringLiteral("GUNCELLEMETARIHI"),
                                     QStringLiteral("BEKLEYENSIPARIMIKTARI")};
    return list;
}

ListStatement StockCardService::cardList(const StockCardContext& ctx)
{
    // A sort column cannot be a bound parameter, so it is joined in as text; this relies on
    // orderBy returning nothing but a known card column, with or without " desc".
    return {QStringLiteral("select * from stok where sirketkodu = :sirketkodu order by ") + ctx.params.orderBy(),
            {{QStringLiteral("sirketkodu"), shell::sqlValue(ctx.company())}}};
}

shell::RecordOutcome StockCardService::newCard(const NewStockCardRequest& request, StockCard& card)
{
    // The refusal comes before the reset below, so the caller's card is left as it was.
    if (!m_ctx.has(Right::YENIKAYIT)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // Starts from an empty card, so no value of the card the caller passed in survives into the
    // new one.
    card = StockCard{};
    // The key is drawn now and not at the save, because the automatic code below is made from it
    // and save inserts under card.key.
    card.key = m_db.genId(m_tr, QStringLiteral("AUTOINCSTOK"));
    card.set(stokcol::kKayitNo, card.key);
    card.set(stokcol::kSirketKodu, m_ctx.company());
    for (const QString& c : kPrices + kZeroed) card.set(c, 0.0);
    // Quick entry ends here: the automatic code, the parameter defaults and the shipped values
    // further down do not apply to it, even when the automatic code is ticked. A column the source
    // lacks is set to an empty value.
    if (request.quickEntrySource) {
        for (const QString& c : quickEntryColumns()) card.set(c, request.quickEntrySource->values.value(c));
        for (const QString& c : kQuickZeroed) card.set(c, 0.0);
        return shell::RecordOutcome::ok({}, card.key);
    }
    // With key 1234 the code becomes "1234".
    if (request.autoCodeTicked) card.set(stokcol::kStokNo, QString::number(card.key));
    for (const auto& [position, column] : kParameterDefaults)
        card.set(column, textOrNull(m_ctx.params.value(position)));
    // A card starts with a usable unit multiplier, currency and VAT rate even
    // where the company never stored those parameters: their shipped values.
    const QList<std::pair<int, QString>> shipped = {
        {P::kFactor, stokcol::kBirimCarpani}, {P::kCurrency, stokcol::kParaBirimi}, {P::kVat, stokcol::kKdv}};
    // Must follow the loop above, which would otherwise put null back over these values. Positions
    // count from 1 and the definitions list from 0, so kFactor, position 6, reads index 5. A
    // parameter of blanks alone counts as not stored and is replaced here too.
    for (const auto& [position, column] : shipped)
        if (m_ctx.params.value(position).trimmed().isEmpty())
            card.set(column, StockCardParameters::definitions().at(position - 1).defaultValue);
    return shell::RecordOutcome::ok({}, card.key);
}

// Counts within the context's company, so the same code in another company is no clash. Problems
// uses the count to refuse a used code, and remove uses it to see whether other cards share the
// code.
qint64 StockCardService::countByCode(const QString& code)
{
    // The STOK_STOKNO index serves the code.
    return Query::scalar(
               m_db, m_tr,
               QStringLiteral("select count(*) from stok where stokno = :stokno and sirketkodu = :sirketkodu"),
               {{QStringLiteral("stokno"), shell::sqlValue(code)},
                {QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.company())}})
        .toLongLong();
}

// Leaves out the card with exceptKey, so that saving a changed card does not trip over its own
// barcode. A new card is not in the table yet, so for it the exclusion has no effect.
qint64 StockCardService::countByBarcode(const QString& barcode, qint64 exceptKey)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from stok where barkodkodu = :barkod and sirketkodu = "
                                        ":sirketkodu and kayit_no <> :kayit_no"),
                         {{QStringLiteral("barkod"), shell::sqlValue(barcode)},
                          {QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.company())},
                          {QStringLiteral("kayit_no"), exceptKey}})
        .toLongLong();
}

// Works in two stages. The checks on the card's own values are gathered in full, so the user sees
// them together; the lookups in the table follow only when that stage found nothing. The order of
// the list matters, because save puts the focus on the field of its first entry.
QList<StockCardProblem> StockCardService::problems(const StockCard& card, bool isNew)
{
    QList<StockCardProblem> out;
    const auto add = [&out](const QString& message, const QString& field) { out.append({message, field}); };
    // These apply to a new card alone: a changed card is not held back for a blank field or a zero
    // price.
    if (isNew) {
        if (card.isBlank(stokcol::kStokNo)) add(stocktext::kCodeEmpty, stokcol::kStokNo);
        if (card.isBlank(stokcol::kMalzemeAdi)) add(stocktext::kNameEmpty, stokcol::kMalzemeAdi);
        if (card.isBlank(stokcol::kBirim)) add(stocktext::kUnitEmpty, stokcol::kBirim);
        if (card.isBlank(stokcol::kBirimCarpani)) add(stocktext::kFactorEmpty, stokcol::kBirimCarpani);
        if (card.isBlank(stokcol::kParaBirimi)) add(stocktext::kCurrencyEmpty, stokcol::kParaBirimi);
        if (m_ctx.params.isE(P::kBarcodeRequired) && card.isBlank(stokcol::kBarkodKodu))
            add(stocktext::kBarcodeEmpty, stokcol::kBarkodKodu);
        // Only an exact zero is reported.
        if (m_ctx.params.isE(P::kSalePriceRequired) && card.number(stokcol::kSatisFiyati1) == 0.0)
            add(stocktext::kSalePriceZero, stokcol::kSatisFiyati1);
        if (m_ctx.params.isE(P::kPurchasePriceRequired) && card.number(stokcol::kAlisFiyati1) == 0.0)
            add(stocktext::kPurchasePriceZero, stokcol::kAlisFiyati1);
    }
    for (const TableColumn& c : stockCards().columns()) {
        // A column the card does not carry is not checked, so a card with part of its columns can
        // pass; text columns have no format to test here.
        if (!card.has(c.name) || (c.type != ColumnType::Number && c.type != ColumnType::Date)) continue;
        // The conversion below is run just for this flag; its result is dropped, and the card
        // keeps the value as typed.
        bool ok = true;
        (void)stockCards().stored(c, card.values.value(c.name), &ok);
        if (!ok)
            add(c.caption + QStringLiteral(": ") +
                    (c.type == ColumnType::Number ? displayformat::kInvalidNumber : stocktext::kNotADate),
                c.name);
    }
    // Ends the first stage, so the counts below are not run for a card that is refused anyway.
    if (!out.isEmpty()) return out;

    // Converted before the test for empty, so the test looks at the value in the form the query
    // parameters take.
    const QString barcode = shell::sqlValue(card.text(stokcol::kBarkodKodu)).toString();
    if (isNew) {
        if (countByCode(card.text(stokcol::kStokNo)) > 0) add(stocktext::kCodeUsed, stokcol::kStokNo);
        // With parameter 46 at "E" one other holder is enough to refuse a new card. Without it the
        // last test decides: one holder passes, since 1 > 1 is false, and two are refused. That
        // test needs an empty list, so the barcode is not reported twice.
        if (m_ctx.params.isE(P::kBarcodeUnique) && !barcode.isEmpty() && countByBarcode(barcode, card.key) > 0)
            add(stocktext::kBarcodeUsedNew, stokcol::kBarkodKodu);
    }
    // A barcode names one card: a new card may still join one older holder,
    // as it always could; a changed card may not take another card's barcode.
    if (out.isEmpty() && !barcode.isEmpty() && countByBarcode(barcode, card.key) > (isNew ? 1 : 0))
        add(stocktext::kBarcodeUsed, stokcol::kBarkodKodu);
    return out;
}

// Save calls this inside its unit of work, after the card's own insert. The quantities come from
// the card as saved, so KALANSTOKMIKTARI already equals the opening quantity.
void StockCardService::copyToOtherCompany(const StockCard& card)
{
    const QString target = m_ctx.params.value(P::kOtherCompany);
    StockCard copy;
    for (const QString& c : companyCopyColumns()) copy.set(c, card.values.value(c));
    copy.set(stokcol::kSirketKodu, target);
    // The copy needs a fresh key, since the source card has just been inserted under its own.
    stockCards().insert(m_db, m_tr, m_db.genId(m_tr, QStringLiteral("AUTOINCSTOK")), copy);
}

// Runs in a fixed order: right, checks, write, copy for a new card, recount, commit. Both refusals
// return before the unit of work is opened, so a refused save has written nothing. A new card must
// bring the key that newCard gave it.
shell::RecordOutcome StockCardService::save(const StockCard& input, bool isNew)
{
    if (!m_ctx.has(Right::KAYIT)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    const QList<StockCardProblem> found = problems(input, isNew);
    if (!found.isEmpty()) {
        QStringList lines;
        for (const StockCardProblem& p : found) lines << p.message;
        // The messages go out one per line, with the focus on the first field at fault.
        return shell::RecordOutcome::refused(lines.join(QLatin1Char('\n')), found.first().field);
    }

    // The input is const and values are set or removed below, so the work is done on a copy.
    StockCard card = input;
    UnitOfWork unit(m_tr);
    if (isNew) {
        card.set(stokcol::kSirketKodu, m_ctx.company());
        // Set before the insert and the copy, so both rows start with the opening quantity as
        // their remaining stock.
        card.set(stokcol::kKalan, card.number(stokcol::kAcilis));
        stockCards().insert(m_db, m_tr, card.key, card);
        const StockCardParameters& p = m_ctx.params;
        // This switch is tested for "1", unlike the ones tested for "E". The source company must
        // be the current one and the target a different one: with source "A" and target "B", a
        // card saved in A is copied to B, while one saved in B is not copied back.
        if (p.value(P::kCopyToOtherCompany) == QLatin1String("1") && p.isSet(P::kOtherCompany) &&
            p.value(P::kOtherCompany) != m_ctx.company() && p.value(P::kSourceCompany) == m_ctx.company())
            copyToOtherCompany(card);
    } else {
        // The removals take the values out of the card altogether, where setting them to null
        // would ask the update to clear them.
        for (const QString& c : cacheColumns()) card.values.remove(c);
        card.values.remove(stokcol::kStokNo);
        card.values.remove(stokcol::kSirketKodu);
        // Only the entry in the values goes; card.key stays and still names the row for the lookup
        // below.
        card.values.remove(stokcol::kKayitNo);
        stockCards().update(m_db, m_tr, card, m_ctx.company());
    }
    // The code is read back from the table, because a changed card has just lost it from its
    // values and the stored code is the one that counts.
    const QString stokno = Query::scalar(m_db, m_tr, QStringLiteral("select stokno from stok where kayit_no = :k"),
                                         {{QStringLiteral("k"), card.key}})
                               .toString();
    // The recount finds its stock by company and code, so a card stored without a code is not
    // recounted.
    if (!stokno.isEmpty()) {
        RecountRequest recount;
        recount.stock = {m_ctx.company(), stokno};
        recount.shape = RecountShape::TwoQueryWithAverages;
        recount.fillEmptyColumns = true;
        StockQuantities(m_db, m_tr, m_ctx.today).kalanstok(recount);
    }
    // Comes after the recount, so the card is not committed with quantities that have yet to be
    // worked out.
    unit.commit();
    return shell::RecordOutcome::ok(stocktext::kSaved, card.key);
}

// Looks the card up first, both to learn the code its ledger rows are found by and to keep four of
// its values for the audit line, since the row is gone when that line is written. Ledger rows are
// left alone in every case.
shell::RecordOutcome StockCardService::remove(qint64 key)
{
    if (!m_ctx.has(Right::SILME)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select stokno, malzemeadi, marka, grupkodu from stok where kayit_no = :k and "
                       "sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.company()));
    q.execute();
    // No such card in this company: a default-built outcome is returned, and nothing is deleted or
    // logged.
    if (!q.next()) return {};
    const QStringList fields{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString()};
    q.close();
    // With 5 ledger rows and two cards of the same code the delete goes ahead, as the count by
    // code is 2; deleting the remaining card is then refused. A code without ledger rows does not
    // hold up the delete.
    const qint64 movements =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from stokhareketi where stokno = :stokno and sirketkodu = :s"),
                      {{QStringLiteral("stokno"), fields.first()}, {QStringLiteral("s"), m_ctx.company()}})
            .toLongLong();
    // Cards of the same code share the ledger rows; only the last one keeps them from being orphaned.
    if (movements > 0 && countByCode(fields.first()) <= 1)
        return shell::RecordOutcome::refused(stocktext::kHasMovements);
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from stok where kayit_no = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), m_ctx.company()}});
    unit.commit();
    // Written after the commit, so a delete that throws leaves no audit line.
    shell::AuditLog::append(m_ctx.login.programyolu, QStringLiteral("STOK SİLME----"), m_ctx.login.kullanici,
                            m_ctx.company(), fields);
    return shell::RecordOutcome::ok(stocktext::kDeleted, key);
}

// The count covers codes that hold the text anywhere, not just at the start. The result is a
// proposal and reserves nothing; the code is checked against the table when the card is saved.
QString StockCardService::nextCode(const QString& typed)
{
    const QString text = shell::sqlValue(typed).toString();
    if (text.isEmpty()) return {};
    // The cast gives the pattern a width of its own; otherwise the parameter would take the width
    // of stokno, and the added percent signs and escapes might not fit. The C++ literal yields a
    // single backslash, which has to be the escape character likePattern uses.
    const qint64 count =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from stok where stokno like cast(:p as varchar(100)) escape '\\' "
                                     "and sirketkodu = :s"),
                      {{QStringLiteral("p"), shell::likePattern(text, shell::Match::Contains)},
                       {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}})
            .toLongLong();
    return text + QString::number(count + 1);
}

// Fetches both directions in one pass over the ledger: a case without else gives null for the
// other direction, and sum skips nulls. Incoming 10 and 5 with outgoing 4 give 15 - 4 = 11. A
// stock without matching rows gives 0, which differs from nullopt, the answer when no column is
// configured.
std::optional<double> StockCardService::kalan2Miktar(const QString& stokno)
{
    const QString column = m_ctx.params.secondRemainingColumn();
    if (column.isEmpty()) return std::nullopt;
    // The column comes from a fixed list of ledger number columns.
    const QString sql = QStringLiteral(
                            "select sum(case when islemturu = :giris then %1 end), sum(case when islemturu = :cikis "
                            "then %1 end) from stokhareketi where stokno = :stokno and sirketkodu = :s and %1 is not "
                            "null")
                            .arg(column);
    Query q(m_db, m_tr);
    q.prepare(sql);
    q.bind(QStringLiteral("giris"), directionText(Direction::In));
    q.bind(QStringLiteral("cikis"), directionText(Direction::Out));
    q.bind(QStringLiteral("stokno"), shell::sqlValue(stokno));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.company()));
    q.execute();
    // The result needs no test, as an aggregate without group by returns exactly one row even when
    // nothing matches.
    q.next();
    const double result = q.value(0).toDouble() - q.value(1).toDouble();  // an empty sum counts as 0
    q.close();
    return result;
}

// A price of 100 at 18 gives 100 + 18 = 118; nothing is rounded.
double StockCardService::kdvliFiyat(double satisFiyati1, double kdv)
{
    return satisFiyati1 + satisFiyati1 * kdv / 100.0;
}

// Undoes kdvliFiyat by dividing by 1.18 at a rate of 18; taking 18 percent off 118 would give
// 96.76 instead of 100. A rate of -100 would make the divisor zero.
double StockCardService::kdvsizFiyat(double satisFiyati1, double kdv)
{
    return satisFiyati1 / (kdv / 100.0 + 1.0);
}

// A price of 200 with 10 percent off gives 200 - 20 = 180. The percentage is not limited, so one
// above 100 turns the price negative.
double StockCardService::netPrice(double price, double discountPercent)
{
    return price - discountPercent / 100.0 * price;
}

// Picks one of three statements: the plain list for an empty text, an exact match for a barcode, a
// prefix match for a name or code. Field names come from the enum and never from the text, which
// is bound.
ListStatement StockCardService::quickSearch(const StockCardContext& ctx, QuickSearch column, const QString& text)
{
    const QVariantHash company{{QStringLiteral("sirketkodu"), shell::sqlValue(ctx.company())}};
    if (text.isEmpty())
        return {QStringLiteral("select first 50 skip 0 * from stok where sirketkodu = :sirketkodu order by ") +
                    ctx.params.orderBy(),
                company};
    QVariantHash params = company;
    if (column == QuickSearch::Barcode) {
        params.insert(QStringLiteral("aranan"), shell::sqlValue(text));
        return {QStringLiteral("select first 20 skip 0 * from stok where barkodkodu = :aranan and sirketkodu = "
                               ":sirketkodu order by stok.barkodkodu"),
                params};
    }
    // The typed text in capitals begins the name or code; the column itself is compared as stored.
    const QString field = column == QuickSearch::Code ? QStringLiteral("stokno") : QStringLiteral("malzemeadi");
    // Turkish rules matter here: "çivi" becomes "ÇİVİ%" with dotted capitals, where a plain
    // toUpper would give "ÇIVI" and miss the stored name. Since the column is not converted, names
    // stored in small letters are not found.
    params.insert(QStringLiteral("aranan"),
                  shell::sqlValue(QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(text) + QLatin1Char('%')));
    return {QStringLiteral("select first 20 skip 0 * from stok where ") + field +
                QStringLiteral(" like :aranan and sirketkodu = :sirketkodu order by stok.") + field,
            params};
}

ListStatement StockCardService::selectedCards(const StockCardContext& ctx, const QList<qint64>& keys)
{
    // An empty "in ()" is not valid SQL, so a condition that is false for each row stands in for
    // it and the result still has the card columns.
    if (keys.isEmpty()) return {QStringLiteral("select * from stok where 1 = 0"), {}};
    // The database takes at most 1500 values in one list: longer selections
    // are split into several lists.
    constexpr int kPerList = 1500;
    QVariantHash params;
    QStringList lists;
    for (int from = 0; from < keys.size(); from += kPerList) {
        QStringList marks;
        // The index runs over the whole selection, which keeps the parameter names distinct
        // between lists: 3200 keys give k0 to k1499, k1500 to k2999 and k3000 to k3199. The
        // std::min ends the last list at the final key.
        for (int i = from; i < std::min<int>(from + kPerList, static_cast<int>(keys.size())); ++i) {
            marks << QStringLiteral(":k%1").arg(i);
            params.insert(QStringLiteral("k%1").arg(i), keys.at(i));
        }
        lists << QStringLiteral("kayit_no in (%1)").arg(marks.join(u','));
    }
    // The lists are joined by "or" without brackets, so a further condition added with "and" would
    // bind to the last list alone unless they are bracketed first. A key given twice still brings
    // its card once.
    return {QStringLiteral("select * from stok where ") + lists.join(QStringLiteral(" or ")) +
                QStringLiteral(" order by ") + ctx.params.orderBy(),
            params};
}

}  // namespace nor::stock
