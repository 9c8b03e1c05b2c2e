/*
 * Opens lists of the company's stock ledger rows in one dataset and reads a key from the current
 * row. openFirstList, search and sortBy each replace the content of that shared dataset, and key
 * and currentMatches read whatever was opened last. A column name reaches the SQL text only after
 * ledgerColumn has found it in the two fixed lists, while values are bound as parameters. search
 * and sortBy return false before touching the dataset when the column or the text is of no use.
 */
#include "stockmovementpickerquery.h"

#include "dataset.h"
#include "sqltext.h"
#include "tablerecord.h"

namespace nor::stock {
namespace {

// Ledger columns a search or a sort may name; the text ones compare as stored.
const QStringList kTextColumns = {
    QStringLiteral("STOKNO"),     QStringLiteral("MALZEMEADI"),     QStringLiteral("MARKA"),
    QStringLiteral("GRUPKODU"),   QStringLiteral("URETICI"),        QStringLiteral("OZELALAN"),
    QStringLiteral("CARIKODU"),   QStringLiteral("FIRMAADI"),       QStringLiteral("EVRAKNO"),
    QStringLiteral("ISLEMTURU"),  QStringLiteral("ISLEMCINSI"),     QStringLiteral("IKINCIBIRIM"),
    QStringLiteral("PARABIRIMI"), QStringLiteral("STOKHAREKETKODU")};
// Dates, numbers and amounts: search casts them to text before comparing, so a new column has to
// go into the right one of the two lists.
const QStringList kOtherColumns = {
    QStringLiteral("ISLEMTARIHI"), QStringLiteral("GIRISIBIRIMFIYAT"), QStringLiteral("CIKISBIRIMFIYAT"),
    QStringLiteral("GIRISTUTAR"),  QStringLiteral("CIKISTUTAR"),       QStringLiteral("GIRISMIKTAR"),
    QStringLiteral("CIKISMIKTAR"), QStringLiteral("ISKONTOORANI"),     QStringLiteral("ISKONTOTUTARI"),
    QStringLiteral("KDVORANI"),    QStringLiteral("KDVTUTARI"),        QStringLiteral("TUTAR"),
    QStringLiteral("DOVIZKURU"),   QStringLiteral("BIRIMCARPANI"),     QStringLiteral("MIKTAR2"),
    QStringLiteral("KAYIT_NO")};
// The cast gives the parameter a text type of its own, so a text longer than a short column can
// still be bound.
const QString kBoundText = QStringLiteral("cast(:p as varchar(250))");

}  // namespace

// The database and the transaction are held by reference and have to outlive this object.
StockMovementPickerQuery::StockMovementPickerQuery(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_list(std::make_unique<Dataset>(db, tr))
{}

// Defined here because unique_ptr needs the full Dataset type to delete it, and the header only
// declares that class.
StockMovementPickerQuery::~StockMovementPickerQuery() = default;

const QStringList& StockMovementPickerQuery::searchColumnNames()
{
    static const QStringList names = {QStringLiteral("Stokno"),
                                      QStringLiteral("Malzemeadi"),
                                      QStringLiteral("Marka"),
                                      QStringLiteral("Grupkodu"),
                                      QStringLiteral("Uretici"),
                                      QStringLiteral("Ozelalan"),
                                      QStringLiteral("Carikodu"),
                                      QStringLiteral("Firmaadi"),
                                      QStringLiteral("Evrakno"),
                                      QStringLiteral("Islemtarihi"),
                                      QStringLiteral("Islemturu"),
                                      QStringLiteral("Islemcinsi"),
                                      QStringLiteral("Miktar"),
                                      QStringLiteral("GirisBirimfiyat"),
                                      QStringLiteral("CikisBirimfiyat"),
                                      QStringLiteral("Giristutar"),
                                      QStringLiteral("Cikistutar"),
                                      QStringLiteral("Girismiktar"),
                                      QStringLiteral("Cikismiktar"),
                                      QStringLiteral("Birim"),
                                      QStringLiteral("Iskontoorani"),
                                      QStringLiteral("Iskontotutari"),
                                      QStringLiteral("Kdvorani"),
                                      QStringLiteral("Kdvtutari"),
                                      QStringLiteral("Tutar"),
                                      QStringLiteral("Dovizkuru"),
                                      QStringLiteral("İkincibirim"),
                                      QStringLiteral("Birimcarpani"),
                                      QStringLiteral("Miktar2"),
                                      QStringLiteral("Kayitno"),
                                      QString()};
    return names;
}

QString StockMovementPickerQuery::ledgerColumn(const QString& name)
{
    // toUpper ignores the locale: Malzemeadi becomes MALZEMEADI, while İkincibirim keeps its
    // dotted İ and matches no column. Kayitno gives KAYITNO, which is not KAYIT_NO.
    const QString wanted = name.trimmed().toUpper();
    return kTextColumns.contains(wanted) || kOtherColumns.contains(wanted) ? wanted : QString();
}

void StockMovementPickerQuery::openFirstList(const QString& carikodu)
{
    ListStatement s;
    s.sql = QStringLiteral("select * from stokhareketi where sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    // An account that sqlValue turns into null adds no condition, and the list covers the whole
    // company.
    if (!shell::sqlValue(carikodu).isNull()) {
        s.sql += QStringLiteral(" and carikodu = cast(:carikodu as varchar(250))");
        s.params.insert(QStringLiteral("carikodu"), shell::sqlValue(carikodu));
    }
    s.openIn(*m_list);
}

bool StockMovementPickerQuery::search(const QString& text, const QString& column, bool contains)
{
    const QString field = ledgerColumn(column);
    // Text beyond 100 characters is dropped. With an escape sign before each character and a
    // wildcard at both ends, 100 characters make 202, still within the varchar(250) of the
    // parameter.
    const QString stored = shell::sqlValue(text.left(100)).toString();
    if (field.isEmpty() || stored.isEmpty()) return false;
    // A number or date is cast to text first: KAYIT_NO 1204 is then found by a begins-with search
    // for 12.
    const QString expression =
        kTextColumns.contains(field) ? field : QStringLiteral("cast(%1 as varchar(40))").arg(field);
    ListStatement s;
    // The order uses the plain column and not the cast, so numbers sort by value, 9 before 10.
    s.sql = QStringLiteral(
                "select * from stokhareketi where %1 %2 and sirketkodu = :sirketkodu order by "
                "stokhareketi.%3")
                .arg(expression,
                     contains ? QStringLiteral("like %1 escape '\\'").arg(kBoundText)
                              : QStringLiteral("starting with %1").arg(kBoundText),
                     field);
    // Only the contains search needs a pattern. STARTING WITH has no wildcards, so there the text
    // is bound unchanged.
    s.params.insert(QStringLiteral("p"), contains ? shell::likePattern(stored, shell::Match::Contains) : stored);
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    s.openIn(*m_list);
    return true;
}

bool StockMovementPickerQuery::sortBy(const QString& column)
{
    const QString field = ledgerColumn(column);
    if (field.isEmpty()) return false;
    ListStatement s;
    s.sql = QStringLiteral("select * from stokhareketi where sirketkodu = :sirketkodu order by stokhareketi.") + field;
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    s.openIn(*m_list);
    return true;
}

// The comparison is exact, so small letters give None. Link is not returned here; a caller that
// wants it names the mode itself.
MovementPickerMode StockMovementPickerQuery::modeFromText(const QString& stokhareketiMod)
{
    if (stokhareketiMod == QLatin1String("CARI")) return MovementPickerMode::Account;
    if (stokhareketiMod == QLatin1String("STOK")) return MovementPickerMode::Row;
    return MovementPickerMode::None;
}

std::optional<QString> StockMovementPickerQuery::key(MovementPickerMode mode) const
{
    if (mode == MovementPickerMode::None || !m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0)
        return std::nullopt;
    switch (mode) {
        case MovementPickerMode::Account:
            return m_list->asString(QStringLiteral("CARIKODU"));
        case MovementPickerMode::Row:
            return QString::number(m_list->asInteger(QStringLiteral("KAYIT_NO")));
        case MovementPickerMode::Link:
            return m_list->asString(QStringLiteral("STOKHAREKETKODU"));
        case MovementPickerMode::None:
            break;
    }
    return std::nullopt;
}

bool StockMovementPickerQuery::currentMatches(const QString& column, const QString& text) const
{
    const QString field = ledgerColumn(column);
    if (field.isEmpty() || !m_list->isOpen() || m_list->isEmpty()) return false;
    // The text goes through sqlValue as in search but is not cut to 100 characters. An empty one
    // matches nothing, not even an empty field.
    const QString stored = shell::sqlValue(text).toString();
    return !stored.isEmpty() && m_list->asString(field) == stored;
}

}  // namespace nor::stock
