/*
 * Builds and runs the queries behind the movement picker. Opening, searching and sorting all end
 * in run(), which replaces the statement of the one dataset m_list and reopens it, always limited
 * to the company in m_ctx. Values are bound as parameters, but a column name has to be written
 * into the SQL text, so each one first passes findColumn() against a fixed list. key() and
 * currentMatches() then read whichever row of m_list is current.
 */
#include "carihareket_arasorgu.h"

#include "dataset.h"
#include "sqltext.h"

namespace nor::accounts {
namespace {

const QString kAmountPattern = QStringLiteral("#,###.00");

QString findColumn(const QStringList& allowed, const QString& column)
{
    // QString::toUpper() ignores the system locale, so "islemtarihi" becomes "ISLEMTARIHI" on a
    // Turkish system too, with the undotted letters the column name has.
    const QString wanted = column.trimmed().toUpper();
    // The result is the upper-case name, not the list's spelling: " Borc " gives "BORC". A blank
    // name matches no entry and gives an empty string.
    for (const QString& a : allowed)
        if (a.toUpper() == wanted) return wanted;
    return {};
}

}  // namespace

const QStringList& CarihareketAraSorgu::searchColumns()
{
    static const QStringList list = {
        QStringLiteral("evrakno"),      QStringLiteral("islemtarihi"), QStringLiteral("carikod"),
        QStringLiteral("cariunvan"),    QStringLiteral("islemturu"),   QStringLiteral("vadetarihi"),
        QStringLiteral("Aciklama"),     QStringLiteral("Ozelkod1"),    QStringLiteral("Ozelkod2"),
        QStringLiteral("Ekaciklama"),   QStringLiteral("Evrakdurumu"), QStringLiteral("Borc"),
        QStringLiteral("Alacak"),       QStringLiteral("Parabirimi"),  QStringLiteral("Evrakcinsi"),
        QStringLiteral("Evrakkayitno"),
    };
    return list;
}

const QStringList& CarihareketAraSorgu::gridColumns()
{
    // This list decides several things at once: the order and visibility of grid columns, what
    // sortBy() accepts and, through searchableColumn(), what can be searched.
    static const QStringList list = {
        QStringLiteral("ISLEMTURU"),  QStringLiteral("EVRAKNO"),   QStringLiteral("ISLEMTARIHI"),
        QStringLiteral("CARIKOD"),    QStringLiteral("CARIUNVAN"), QStringLiteral("ACIKLAMA"),
        QStringLiteral("BORC"),       QStringLiteral("ALACAK"),    QStringLiteral("VADETARIHI"),
        QStringLiteral("OZELKOD1"),   QStringLiteral("OZELKOD2"),  QStringLiteral("EVRAKKAYITNO"),
        QStringLiteral("EVRAKCINSI"), QStringLiteral("KULLANICI"),
    };
    return list;
}

QString CarihareketAraSorgu::searchableColumn(const QString& column)
{
    // A grid header click makes its column the search column.
    QStringList allowed = searchColumns();
    // Adds KULLANICI, the one grid column that searchColumns() lacks.
    allowed += gridColumns();
    return findColumn(allowed, column);
}

CarihareketAraSorgu::CarihareketAraSorgu(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_ctx(std::move(ctx)), m_list(std::make_unique<Dataset>(db, tr))
{}

CarihareketAraSorgu::~CarihareketAraSorgu() = default;

void CarihareketAraSorgu::run(const QString& condition, const QString& pattern, const QString& order)
{
    // The condition must bring its own leading space and name its parameter :p. A search for "A1"
    // in evrakno gives "... where sirketkodu = :sirketkodu and EVRAKNO starting with cast(:p as
    // varchar(250)) order by cari_hareket.EVRAKNO".
    m_list->setSql(QStringLiteral("select * from cari_hareket where sirketkodu = :sirketkodu") + condition +
                   (order.isEmpty() ? QString() : QStringLiteral(" order by cari_hareket.") + order));
    m_list->clearParams();
    m_list->setParam(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    // Without a condition the statement has no :p to bind.
    if (!condition.isEmpty()) m_list->setParam(QStringLiteral("p"), pattern);
    m_list->open();
    m_list->setDisplayFormat(QStringLiteral("BORC"), kAmountPattern);
    m_list->setDisplayFormat(QStringLiteral("ALACAK"), kAmountPattern);
}

void CarihareketAraSorgu::openFirstList()
{
    run({}, {}, {});
}

bool CarihareketAraSorgu::search(const QString& column, const QString& text)
{
    const QString field = searchableColumn(column);
    if (field.isEmpty()) return false;
    // The cast lets a text longer than the column be compared (and find nothing).
    const QString stored = shell::sqlValue(text.left(100)).toString();
    // Emptiness is tested on the converted text, the same value that gets bound.
    if (!stored.isEmpty())
        run(QStringLiteral(" and %1 starting with cast(:p as varchar(250))").arg(field), stored, field);
    // Every row of a new list begins with the text, so the first is the one
    // to show; an empty text goes back to the first row of the list it keeps
    // (looking further would fetch the whole list).
    if (m_list->isOpen()) m_list->first();
    return true;
}

bool CarihareketAraSorgu::sortBy(const QString& column)
{
    // Narrower than the search check: Parabirimi, for example, can be searched but is refused
    // here, as the grid does not show it.
    const QString field = findColumn(gridColumns(), column);
    if (field.isEmpty()) return false;
    // The empty condition drops an earlier search, so all rows of the company come back.
    run({}, {}, field);
    return true;
}

QString CarihareketAraSorgu::key() const
{
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0) return QStringLiteral("-1");
    const QVariant k = m_list->value(QStringLiteral("KAYITNO"));
    // "-1" stands for no row, so it cannot also serve as a real KAYITNO.
    return k.isNull() ? QStringLiteral("-1") : QString::number(k.toLongLong());
}

bool CarihareketAraSorgu::currentMatches(const QString& column, const QString& text) const
{
    const QString field = searchableColumn(column);
    if (field.isEmpty() || !m_list->isOpen() || m_list->isEmpty()) return false;
    // The text gets the same conversion as in search() before the exact, case-sensitive
    // comparison. An empty text never matches.
    const QString stored = shell::sqlValue(text).toString();
    return !stored.isEmpty() && m_list->asString(field) == stored;
}

}  // namespace nor::accounts
