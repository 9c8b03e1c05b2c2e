#include "stockpickerquery.h"

#include "dataset.h"
#include "displayformat.h"
#include "sqltext.h"
#include "stockcard.h"

namespace nor::stock {
namespace {

// A bound text compares against any column: without the cast the server
// would take the column's width for the parameter and refuse a longer text.
const QString kBoundText = QStringLiteral("cast(:p as varchar(250))");
const QString kEscape = QStringLiteral(" escape '\\'");
constexpr int kSearchTextLimit = 100;
const QString kPriceFormat = QStringLiteral("#,###.00");

// Texts are compared in their stored form; numbers and dates as their text.
QString searchExpression(const QString& column)
{
    const TableColumn* c = stockCards().column(column);
    return c && c->type == ColumnType::Text ? column : QStringLiteral("cast(%1 as varchar(40))").arg(column);
}

// The folded begins-with on the name is served by an expression index over
// the company and the folded name (STOK_SIRKETKODU_ADI_KATLI): its key holds
// the company, so the plain company comparison is kept out of the index
// choice ("|| ''"), or the server would also read every entry of the company.
const QString kFoldedNameKey = QStringLiteral("sirketkodu || '|' || replace(upper(malzemeadi), 'İ', 'I')");
const QString kFoldedNamePattern =
    QStringLiteral("cast(:sirketkodu as varchar(10)) || '|' || replace(upper(cast(:p as varchar(250))), 'İ', 'I')");

}  // namespace

StockPickerQuery::StockPickerQuery(Database& db, Transaction& tr, shell::LoginContext ctx, StockPickerKind kind)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_kind(kind), m_list(std::make_unique<Dataset>(db, tr))
{}

StockPickerQuery::~StockPickerQuery() = default;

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

QString StockPickerQuery::companyAnd(QVariantHash& params) const
{
    params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    return QStringLiteral("sirketkodu = :sirketkodu");
}

void StockPickerQuery::run(const QString& where, const QVariantHash& params, const QString& order, bool limited)
{
    ListStatement s;
    s.sql = QStringLiteral("select %1* from stok where %2%3")
                .arg(limited ? QStringLiteral("first 50 ") : QString(), where,
                     order.isEmpty() ? QString() : QStringLiteral(" order by ") + order);
    s.params = params;
    s.openIn(*m_list);
    for (const TableColumn& c : stockCards().columns())
        if (c.name.startsWith(QLatin1String("SATISFIYATI")) || c.name.startsWith(QLatin1String("ALISFIYATI")))
            m_list->setDisplayFormat(c.name, kPriceFormat);
}

void StockPickerQuery::openFirstList()
{
    QVariantHash params;
    const QString where = companyAnd(params);
    run(where, params, {}, false);
}

int StockPickerQuery::search(const StockSearch& search)
{
    const QString column = cardColumn(search.column);
    const QString text = shell::sqlValue(search.text.left(kSearchTextLimit)).toString();
    if (column.isEmpty() || text.isEmpty()) return 0;

    QVariantHash common;
    const QString company = QStringLiteral(" and ") + companyAnd(common);
    QString filterLimits;
    if (m_kind == StockPickerKind::ByName) {
        const std::pair<QString, QString> filters[] = {{QStringLiteral("uretici"), search.filters.uretici},
                                                       {QStringLiteral("renk"), search.filters.renk},
                                                       {QStringLiteral("model"), search.filters.model},
                                                       {QStringLiteral("marka"), search.filters.marka},
                                                       {QStringLiteral("grupkodu"), search.filters.grupkodu}};
        for (const auto& [name, value] : filters) {
            if (shell::sqlValue(value).isNull()) continue;
            filterLimits += QStringLiteral(" and %1 = cast(:f_%1 as varchar(250))").arg(name);
            common.insert(QStringLiteral("f_") + name, shell::sqlValue(value));
        }
    }
    const QString limits = company + filterLimits;
    const QString order = QStringLiteral("stok.") + column;
    const bool limited = m_kind == StockPickerKind::ByName && search.firstFifty;
    const auto attempt = [&](const QString& match, const QString& pattern) {
        QVariantHash params = common;
        params.insert(QStringLiteral("p"), pattern);
        run(match + limits, params, order, limited);
        return !m_list->isEmpty();
    };
    // A text no stored text can hold (a Chinese letter, an emoji) would reach
    // the server as "?"s and find the cards holding question marks.
    if (!shell::searchable(text)) {
        attempt(QStringLiteral("1 = 0"), text);
        return 1;
    }
    const QString expression = searchExpression(column);
    const QString anywhere = shell::likePattern(text, shell::Match::Contains);

    if (m_kind == StockPickerKind::ByCode) {
        // The stored column against the upper-cased text, as it always was.
        const QString upperText = QStringLiteral("upper(%1)").arg(kBoundText);
        if (search.contains)
            attempt(expression + QStringLiteral(" like ") + upperText + kEscape, anywhere);
        else
            attempt(expression + QStringLiteral(" starting with ") + upperText, text);
        return 1;
    }

    // First attempt: the column as stored, so its index serves a begins-with search.
    const QString firstText = QStringLiteral("%1(%2)").arg(
        search.firstAttempt == LetterCase::Upper ? QStringLiteral("upper") : QStringLiteral("lower"), kBoundText);
    if (search.contains ? attempt(expression + QStringLiteral(" like ") + firstText + kEscape, anywhere)
                        : attempt(expression + QStringLiteral(" starting with ") + firstText, text))
        return 1;
    if (!search.contains && column == QLatin1String("MALZEMEADI")) {
        QVariantHash params = common;
        params.insert(QStringLiteral("p"), text);
        run(kFoldedNameKey + QStringLiteral(" starting with ") + kFoldedNamePattern +
                QStringLiteral(" and sirketkodu || '' = :sirketkodu") + filterLimits,
            params, order, limited);
        if (!m_list->isEmpty()) return 2;
    } else if (search.contains ? attempt(shell::foldedSql(expression) + QStringLiteral(" like ") +
                                             shell::foldedSql(kBoundText) + kEscape,
                                         anywhere)
                               : attempt(shell::foldedSql(expression) + QStringLiteral(" starting with ") +
                                             shell::foldedSql(kBoundText),
                                         text)) {
        return 2;
    }
    attempt(shell::foldedSql(expression) + QStringLiteral(" like ") + shell::foldedSql(kBoundText) + kEscape, anywhere);
    return 3;
}

bool StockPickerQuery::filter(const StockFilters& filters, const QString& orderColumn)
{
    const QString column = cardColumn(orderColumn);
    if (column.isEmpty()) return false;
    QVariantHash params;
    QString where = companyAnd(params);
    const std::pair<QString, QString> edits[] = {
        {QStringLiteral("stokturu"), filters.stokturu}, {QStringLiteral("uretici"), filters.uretici},
        {QStringLiteral("renk"), filters.renk},         {QStringLiteral("model"), filters.model},
        {QStringLiteral("marka"), filters.marka},       {QStringLiteral("grupkodu"), filters.grupkodu}};
    for (const auto& [name, value] : edits) {
        if (shell::sqlValue(value).isNull()) continue;
        where += QStringLiteral(" and %1 = cast(:f_%1 as varchar(250))").arg(name);
        params.insert(QStringLiteral("f_") + name, shell::sqlValue(value));
    }
    run(where, params, QStringLiteral("stok.") + column, false);
    m_list->fetchAll();
    return true;
}

bool StockPickerQuery::sortBy(const QString& column)
{
    const QString field = cardColumn(column);
    if (field.isEmpty()) return false;
    QVariantHash params;
    const QString where = companyAnd(params);
    run(where, params, QStringLiteral("stok.") + field, false);
    return true;
}

void StockPickerQuery::bestSellers()
{
    QVariantHash params;
    const QString where = companyAnd(params);
    run(where, params, QStringLiteral("stok.TOPLAMCIKISMIKTARI desc"), false);
}

bool StockPickerQuery::narrowTo(const QList<qint64>& keys)
{
    if (keys.isEmpty()) return false;
    QVariantHash params;
    QStringList names;
    for (int i = 0; i < keys.size(); ++i) {
        names << QStringLiteral(":k%1").arg(i);
        params.insert(QStringLiteral("k%1").arg(i), keys.at(i));
    }
    const QString where =
        QStringLiteral("kayit_no in (%1) and ").arg(names.join(QStringLiteral(", "))) + companyAnd(params);
    run(where, params, QStringLiteral("stok.kayit_no"), false);
    m_list->fetchAll();
    return true;
}

PickedLines StockPickerQuery::linesFor(const QList<int>& rows, DocumentKind kind, const QuantityQuestion& ask)
{
    PickedLines out;
    const PickSource source = m_kind == StockPickerKind::ByName ? PickSource::ByName : PickSource::ByCode;
    const bool asking = ask && source == PickSource::ByName && kind != DocumentKind::MaterialList;
    m_list->fetchAll();
    for (int row : rows) {
        if (row < 0 || row >= m_list->rowCount()) continue;
        m_list->setCurrentRow(row);
        const RecordValues card = stockCards().fromDataset(*m_list);
        double quantity = 1.0;
        if (asking) {
            const QString typed = ask(card).trimmed();
            bool ok = false;
            quantity = displayformat::parseNumber(typed, &ok);
            if (!ok) {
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
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0) return QStringLiteral("-1");
    const QVariant k = m_list->value(stokcol::kKayitNo);
    return k.isNull() ? QStringLiteral("-1") : QString::number(k.toLongLong());
}

bool StockPickerQuery::currentMatches(const QString& column, const QString& text) const
{
    const QString field = cardColumn(column);
    if (field.isEmpty() || !m_list->isOpen() || m_list->isEmpty() || !m_list->hasField(field)) return false;
    const QString stored = shell::sqlValue(text).toString();
    return !stored.isEmpty() && m_list->asString(field) == stored;
}

ListStatement StockPickerQuery::movements(const QString& company, const QString& stokno)
{
    return {QStringLiteral("select * from stokhareketi where stokno = :stokno and sirketkodu = :sirketkodu order by "
                           "stokhareketi.islemtarihi"),
            {{QStringLiteral("stokno"), shell::sqlValue(stokno)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(company)}}};
}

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
    if (quantity.isNull()) return RemainingColour::None;
    const double q = quantity.toDouble();
    const double min = minimum.isNull() ? 0.0 : minimum.toDouble();
    const bool hasMin = min > 0.0;  // empty or 0 is no minimum
    RemainingColour colour = RemainingColour::None;
    // Rules in order, a later match painting over an earlier one.
    if (kind == StockPickerKind::ByName) {
        if (q < 0) colour = RemainingColour::Pink;
        if (hasMin && q < min) colour = RemainingColour::LightGrey;
        if (hasMin && q > min) colour = RemainingColour::Lavender;
        if (!hasMin && q > 0) colour = RemainingColour::Lavender;
        if (!hasMin && q == 0) colour = RemainingColour::GreyText;
    } else {
        if (q < 0) colour = RemainingColour::Red;
        if (hasMin && q < min) colour = RemainingColour::Olive;
        if (!hasMin && q > 0) colour = RemainingColour::Blue;
        if (!hasMin && q == 0) colour = RemainingColour::DarkShadow;
    }
    return colour;
}

}  // namespace nor::stock
