/*
 * Describes the two stock pickers to the shared picker frame and runs the card lists the frame has
 * no search for. Typed searches, the first list and header sorts are handed to the PickerQuery.
 * Attribute filters, best sellers and chosen keys build their own statement through openOwn. Both
 * routes fill the same dataset, so each newly opened list replaces the rows that linesFor, key and
 * currentKey read afterwards. Column names coming from a caller are checked with cardColumn before
 * a list is opened. The ledger, warehouse and order statements are static and only return text
 * with its bound values.
 */
#include "stockpickerquery.h"

#include "dataset.h"
#include "displayformat.h"
#include "pickerquery.h"
#include "sqltext.h"
#include "stockcard.h"

#include <QHash>

namespace nor::stock {
namespace {

const QString kPriceFormat = QStringLiteral("#,###.00");

bool isPrice(const QString& column)
{
    // The prefix test takes in every numbered price column, such as SATISFIYATI1 to SATISFIYATI3.
    // It is case-sensitive, so it expects the card's own capital spelling and not a search name
    // like "Satisfiyati1".
    return column.startsWith(QLatin1String("SATISFIYATI")) || column.startsWith(QLatin1String("ALISFIYATI"));
}

// " and column = value" for every non-empty filter of the list, in its order.
void addFilters(shell::SqlConditions& conditions, const std::initializer_list<std::pair<const char*, QString>>& filters)
{
    // A filter whose sqlValue is null adds no condition at all; comparing a column with null would
    // match no row and empty the list.
    for (const auto& [column, value] : filters)
        if (!shell::sqlValue(value).isNull()) conditions.compare(QString::fromLatin1(column), "=", value);
}

// The code picker's own short headings; a column not named here keeps the card's.
const QHash<QString, QString>& codePickerHeadings()
{
    // The keys must be spelled exactly as the card's column names, because the lookup is
    // case-sensitive and a miss silently falls back to the other caption.
    static const QHash<QString, QString> headings = {
        {QStringLiteral("STOKNO"), QStringLiteral("Stok No")},
        {QStringLiteral("MALZEMEADI"), QStringLiteral("Malzeme Adı")},
        {QStringLiteral("KALANSTOKMIKTARI"), QStringLiteral("K.S.Mik.")},
        {QStringLiteral("SATISFIYATI1"), QStringLiteral("Satış Fıyatı 1")},
        {QStringLiteral("TOPLAMGIRISMIKTARI"), QStringLiteral("Top.Giriş Mik.")},
        {QStringLiteral("TOPLAMCIKISMIKTARI"), QStringLiteral("Top.Çıkış Mik.")},
        {QStringLiteral("IKINCIBIRIM"), QStringLiteral("2.Birim")},
        {QStringLiteral("BIRIMCARPANI"), QStringLiteral("B.Carpanı")},
        {QStringLiteral("KODNO"), QStringLiteral("Kod No")},
        {QStringLiteral("KDV"), QStringLiteral("Kdv %")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod2")},
        {QStringLiteral("MINTUTAR"), QStringLiteral("Min Miktar")},
        {QStringLiteral("GUNCELLEMETARIHI"), QStringLiteral("Günc.Tarihi")},
        {QStringLiteral("SATISKARORANI"), QStringLiteral("Sat.Kar %")},
        {QStringLiteral("ALISISKONTOORANI"), QStringLiteral("Alıs.İsk %")},
        {QStringLiteral("SATISISKONTOORANI"), QStringLiteral("Sat.İsk.%")},
        {QStringLiteral("ALISVADEGUN"), QStringLiteral("A.Vade Gün")},
        {QStringLiteral("SATISVADEGUN"), QStringLiteral("S.Vade Gün")},
    };
    return headings;
}

}  // namespace

shell::PickerDefinition stockPickerDefinition(StockPickerKind kind)
{
    const bool byName = kind == StockPickerKind::ByName;
    shell::PickerDefinition d;
    d.title = byName ? QStringLiteral("Malzeme Adı  Ara") : QStringLiteral("Stok Kodu  Ara");
    d.table = QStringLiteral("STOK");
    d.keyField = stokcol::kKayitNo;
    for (const TableColumn& c : stockCards().columns()) {
        QString caption = c.name == QLatin1String("PARABIRIMI") ? QStringLiteral("P.B") : c.caption;
        // The caption chosen so far is the fallback, so PARABIRIMI, which has no entry in the
        // table, keeps "P.B" in the code picker too.
        if (!byName) caption = codePickerHeadings().value(c.name, caption);
        d.columns << shell::PickerColumn{c.name, caption, isPrice(c.name) ? kPriceFormat : QString()};
    }
    d.searchColumns = StockPickerQuery::searchColumnNames();
    // The starting column uses the spelling of the search list's entries, not the capitals of the
    // card columns.
    d.searchColumn = byName ? QStringLiteral("Malzemeadi") : QStringLiteral("Stokno");
    // Any card column may be searched or sorted by (the box is a shortlist);
    // a typed search is ordered by its column.
    d.anyColumnSearchable = true;
    d.anyColumnSortable = true;
    d.searchOrderedByColumn = true;
    // The name picker may retry a search with other letter case, while the code picker upper-cases
    // the text once. The two index hints below belong to those retries and are therefore set for
    // the name picker alone.
    d.folding = byName ? shell::PickerFolding::CaseAttempts : shell::PickerFolding::UpperText;
    // STOK_SIRKETKODU_ADI_KATLI: the company and the folded name.
    if (byName) d.foldedIndexColumns = {stokcol::kMalzemeAdi};
    // STOK_SIRKETKODU_ADI_KARISIK: the names not stored in capitals.
    if (byName) d.mixedCaseIndexColumns = {stokcol::kMalzemeAdi};
    d.firstFiftyOption = byName;
    d.size = {1000, 620};
    d.acceptCaption = QStringLiteral("&Evet");
    d.cancelCaption = QStringLiteral("&Hayır");
    return d;
}

// Makes and owns the list it works on. The reference is bound to *m_own, so m_own must stay
// declared before m_list in the class; members are initialised in declaration order.
StockPickerQuery::StockPickerQuery(Database& db, Transaction& tr, shell::LoginContext ctx, StockPickerKind kind)
    : m_own(std::make_unique<shell::PickerQuery>(db, tr, std::move(ctx), stockPickerDefinition(kind))),
      m_list(*m_own),
      m_kind(kind)
{}

// Works on a list owned by the caller, which must outlive this object; m_own stays empty.
StockPickerQuery::StockPickerQuery(shell::PickerQuery& list, StockPickerKind kind) : m_list(list), m_kind(kind) {}

// Defined here and not in the header, where PickerQuery is only forward-declared: the unique_ptr
// needs the complete type to delete it.
StockPickerQuery::~StockPickerQuery() = default;

Dataset& StockPickerQuery::t_stok()
{
    return m_list.list();
}

const Dataset& StockPickerQuery::t_stok() const
{
    return m_list.list();
}

const QStringList& StockPickerQuery::searchColumnNames()
{
    static const QStringList names = {QStringLiteral("Stokno"),
                                      QStringLiteral("Malzemeadi"),
                                      QStringLiteral("Barkodkodu"),
                                      QStringLiteral("Birim"),
                                      QStringLiteral("Marka"),
                                      QStringLiteral("Grupkodu"),
                                      QStringLiteral("Uretici"),
                                      QStringLiteral("Parabirimi"),
                                      QStringLiteral("Kdv"),
                                      QStringLiteral("Ikincibirim"),
                                      QStringLiteral("Birimcarpani"),
                                      QStringLiteral("Kodno"),
                                      QStringLiteral("Ambalajsekli"),
                                      QStringLiteral("Depolamayeri"),
                                      QStringLiteral("Ozelkod1"),
                                      QStringLiteral("Ozelkod2"),
                                      QStringLiteral("Toplamgirismiktari"),
                                      QStringLiteral("Toplamcikismiktari"),
                                      QStringLiteral("Kalanstokmiktari"),
                                      QStringLiteral("Satisfiyati1"),
                                      QStringLiteral("Satisfiyati2"),
                                      QStringLiteral("Satisfiyati3"),
                                      QStringLiteral("Alisfiyati1"),
                                      QStringLiteral("Alisfiyati2"),
                                      QStringLiteral("Alisfiyati3"),
                                      QStringLiteral("Aciklama"),
                                      QStringLiteral("Guncellemetarihi"),
                                      QString()};
    return names;
}

QString StockPickerQuery::cardColumn(const QString& name)
{
    return stockCards().known(name);
}

// Runs a statement over the current company's cards. The `where` text is appended after the
// company condition, so it must be empty or start with " and"; both it and `order` go into the SQL
// as they are, so values belong in `params`.
void StockPickerQuery::openOwn(const QString& where, QVariantHash params, const QString& order)
{
    // Inserted last, so the company from the login context replaces any entry of the same name in
    // the caller's values.
    params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_list.context().aktifsirketkodu));
    m_list.open(QStringLiteral("select * from stok where sirketkodu = :sirketkodu%1 order by %2").arg(where, order),
                params);
}

void StockPickerQuery::openFirstList()
{
    m_list.openFirstList();
}

shell::SqlConditions StockPickerQuery::searchFilters(const StockFilters& filters)
{
    shell::SqlConditions c;
    addFilters(c, {{"uretici", filters.uretici},
                   {"renk", filters.renk},
                   {"model", filters.model},
                   {"marka", filters.marka},
                   {"grupkodu", filters.grupkodu}});
    return c;
}

int StockPickerQuery::search(const StockSearch& search)
{
    // An unknown column is turned away before the frame is called, so the shown list stays and the
    // count is 0.
    if (cardColumn(search.column).isEmpty()) return 0;
    shell::PickerSearch s;
    s.text = search.text;
    s.column = search.column;
    s.contains = search.contains;
    s.firstFifty = search.firstFifty;
    s.firstAttempt = search.firstAttempt;
    // The code picker ignores any filters passed in; its search looks at the text alone.
    if (m_kind == StockPickerKind::ByName) s.filters = searchFilters(search.filters);
    return m_list.search(s);
}

bool StockPickerQuery::filter(const StockFilters& filters, const QString& orderColumn)
{
    // The resolved card name, not the caller's text, is what reaches the order clause below.
    const QString column = cardColumn(orderColumn);
    if (column.isEmpty()) return false;
    shell::SqlConditions c;
    addFilters(c, {{"stokturu", filters.stokturu},
                   {"uretici", filters.uretici},
                   {"renk", filters.renk},
                   {"model", filters.model},
                   {"marka", filters.marka},
                   {"grupkodu", filters.grupkodu}});
    openOwn(c.text, c.params, QStringLiteral("stok.") + column);
    // Reads the whole result at once, unlike bestSellers, which leaves further rows to be fetched
    // on demand.
    t_stok().fetchAll();
    return true;
}

bool StockPickerQuery::sortBy(const QString& column)
{
    // The check comes first, so an unknown column never reaches the frame's sort.
    return !cardColumn(column).isEmpty() && m_list.sortBy(column);
}

void StockPickerQuery::bestSellers()
{
    openOwn({}, {}, QStringLiteral("stok.TOPLAMCIKISMIKTARI desc"));
}

bool StockPickerQuery::narrowTo(const QList<qint64>& keys)
{
    // Without this the statement would contain "in ()", which is not valid SQL.
    if (keys.isEmpty()) return false;
    QVariantHash params;
    QStringList names;
    // Each key gets its own placeholder: keys 7 and 3 give "in (:k0, :k1)" with k0 = 7 and k1 = 3.
    // The result is ordered by key, so card 3 comes first, and a key given twice still lists its
    // card once.
    for (int i = 0; i < keys.size(); ++i) {
        names << QStringLiteral(":k%1").arg(i);
        params.insert(QStringLiteral("k%1").arg(i), keys.at(i));
    }
    openOwn(QStringLiteral(" and kayit_no in (%1)").arg(names.join(QStringLiteral(", "))), params,
            QStringLiteral("stok.kayit_no"));
    t_stok().fetchAll();
    return true;
}

PickedLines StockPickerQuery::linesFor(const QList<int>& rows, DocumentKind kind, const QuantityQuestion& ask)
{
    PickedLines out;
    const PickSource source = m_kind == StockPickerKind::ByName ? PickSource::ByName : PickSource::ByCode;
    // The question is put only if a callback is set, the picker is the name picker and the
    // document is not a material list; otherwise each line gets quantity 1.
    const bool asking = ask && source == PickSource::ByName && kind != DocumentKind::MaterialList;
    // Row numbers refer to the full list, so all rows must be loaded before they are compared with
    // rowCount.
    t_stok().fetchAll();
    for (int row : rows) {
        // Row numbers outside the list are skipped without a line or an error.
        if (row < 0 || row >= t_stok().rowCount()) continue;
        // Moves the list's current row, so afterwards the list stands on the last row handled and
        // not where the user left it.
        t_stok().setCurrentRow(row);
        const RecordValues card = stockCards().fromDataset(t_stok());
        double quantity = 1.0;
        if (asking) {
            const QString typed = ask(card).trimmed();
            bool ok = false;
            quantity = displayformat::parseNumber(typed, &ok);
            if (!ok) {
                // The first text that is no number ends the run. For rows 2, 5 and 3 with a bad
                // answer at 5, the result holds the line of row 2 and the text, and row 3 is never
                // asked.
                out.refusedQuantity = typed;
                return out;
            }
        }
        out.lines.push_back(PickedStock::fromCard(card, kind, source, quantity));
    }
    return out;
}

QString StockPickerQuery::key() const
{
    return m_list.key();
}

std::optional<qint64> StockPickerQuery::currentKey() const
{
    const std::optional<shell::PickedRow> row = m_list.current();
    if (!row) return std::nullopt;
    return row->key.toLongLong();
}

bool StockPickerQuery::currentMatches(const QString& column, const QString& text) const
{
    const QString field = cardColumn(column);
    // An unknown column counts as no match.
    return !field.isEmpty() && m_list.currentMatches(field, text);
}

ListStatement StockPickerQuery::movements(const QString& company, const QString& stokno)
{
    // Rows of the same date have no fixed order among themselves, as the date is the only sort
    // key.
    return {QStringLiteral("select * from stokhareketi where stokno = :stokno and sirketkodu = :sirketkodu order by "
                           "stokhareketi.islemtarihi"),
            {{QStringLiteral("stokno"), shell::sqlValue(stokno)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(company)}}};
}

// Groups the stock's ledger rows by warehouse. With 12 in and no out values, KALAN is 12 - 0 = 12;
// without coalesce the missing sum would make the whole difference null.
ListStatement StockPickerQuery::warehouses(const QString& company, const QString& stokno)
{
    // A sum over no values counts as 0: a warehouse with rows of one direction only.
    return {
        QStringLiteral("select depokodu as DEPO, coalesce(sum(girismiktar), 0) as GIRIS, "
                       "coalesce(sum(cikismiktar), 0) as CIKIS, coalesce(sum(girismiktar), 0) - "
                       "coalesce(sum(cikismiktar), 0) as KALAN from stokhareketi where sirketkodu = :sirketkodu and "
                       "stokno = :stokno group by stokhareketi.depokodu"),
        {{QStringLiteral("stokno"), shell::sqlValue(stokno)},
         {QStringLiteral("sirketkodu"), shell::sqlValue(company)}}};
}

ListStatement StockPickerQuery::pendingOrders(const QString& company, const QString& stokno)
{
    // The explicit null test keeps lines with no result yet: "not in" on a null is neither true
    // nor false, so those lines would drop out. The order table names the stock column stokkodu,
    // not stokno.
    return {QStringLiteral("select * from siparishareketi where stokkodu = :stokno and sirketkodu = :sirketkodu and "
                           "siparisturu = :tur and (sonuc is null or sonuc not in (:tamam, :olumlu)) order by "
                           "siparishareketi.siparistarihi desc"),
            {{QStringLiteral("stokno"), shell::sqlValue(stokno)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(company)},
             {QStringLiteral("tur"), QStringLiteral("SATIŞ SİPARİŞİ")},
             {QStringLiteral("tamam"), QStringLiteral("Tamam")},
             {QStringLiteral("olumlu"), QStringLiteral("Olumlu")}}};
}

RemainingColour StockPickerQuery::remainingColour(StockPickerKind kind, const QVariant& quantity,
                                                  const QVariant& minimum)
{
    // An empty quantity differs from 0 here: it gets no colour, while 0 without a minimum gets
    // one.
    if (quantity.isNull()) return RemainingColour::None;
    const double q = quantity.toDouble();
    const double min = minimum.isNull() ? 0.0 : minimum.toDouble();
    const bool hasMin = min > 0.0;  // empty or 0 is no minimum
    RemainingColour colour = RemainingColour::None;
    // Rules in order, a later match painting over an earlier one.
    if (kind == StockPickerKind::ByName) {
        // With a minimum of 5, a quantity of -3 is first pink and ends light grey, 8 is lavender,
        // and exactly 5 matches no rule and stays None. Pink therefore remains only when there is
        // no minimum.
        if (q < 0) colour = RemainingColour::Pink;
        if (hasMin && q < min) colour = RemainingColour::LightGrey;
        if (hasMin && q > min) colour = RemainingColour::Lavender;
        if (!hasMin && q > 0) colour = RemainingColour::Lavender;
        if (!hasMin && q == 0) colour = RemainingColour::GreyText;
    } else {
        // With a minimum of 5, -3 turns from red to olive, and 8 gets no colour, since this picker
        // has no rule for stock above its minimum.
        if (q < 0) colour = RemainingColour::Red;
        if (hasMin && q < min) colour = RemainingColour::Olive;
        if (!hasMin && q > 0) colour = RemainingColour::Blue;
        if (!hasMin && q == 0) colour = RemainingColour::DarkShadow;
    }
    return colour;
}

}  // namespace nor::stock
