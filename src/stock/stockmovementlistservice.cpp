/*
 * Builds the SQL for a list of stock ledger rows and turns rows selected from such a list into
 * lines for another document. The two query builders return a statement with its bound parameters
 * and leave running it to the caller. transferColumns makes the StockMovement that transferLines
 * takes, and keeps an empty amount apart from a zero. transferLines relies on that difference when
 * it chooses between the entry and the exit side. Nothing is stored between calls.
 */
#include "stockmovementlistservice.h"

#include "sqltext.h"
#include "stockvocabulary.h"

namespace nor::stock {

namespace {

const QString kSelect = QStringLiteral("select * from stokhareketi where 1=1 ");
const QString kByDate = QStringLiteral(" ORDER BY stokhareketi.islemtarihi ");

double orZero(const Amount& a)
{
    return a.value_or(0.0);
}

// Fills what both transfers share and leaves the quantity and price to the caller, since the two
// commands choose between entry and exit differently. Empty rates and prices become 0.
PickedStock commonColumns(const StockMovement& m)
{
    PickedStock p;
    p.STOKKODU = m.STOKNO;
    // The unit is the same for every line; only the second unit is taken from the row.
    p.BIRIM = QStringLiteral("Adet");
    p.STOKADI = m.MALZEMEADI;
    p.MARKA = m.MARKA;
    p.KDVORANI = orZero(m.KDVORANI);
    p.PARABIRIMI = m.PARABIRIMI;
    p.IKINCIBIRIM = m.IKINCIBIRIM;
    p.BIRIMCARPANI = orZero(m.BIRIMCARPANI);
    p.GRUPKODU = m.GRUPKODU;
    p.URETICI = m.URETICI;
    p.ALISBIRIMFIYATI = orZero(m.ALISBIRIMFIYATI);
    p.ISKONTOORANI = orZero(m.ISKONTOORANI);
    p.ALISISKONTOOARANI = orZero(m.ALISISKONTOOARANI);
    return p;
}

}  // namespace

MovementListQuery StockMovementListService::openingQuery(const MovementScope& scope)
{
    MovementListQuery q;
    q.sql = kSelect + movementScopeCondition(scope, q.params) + kByDate;
    return q;
}

std::optional<MovementListQuery> StockMovementListService::accountQuery(const MovementListFilter& f)
{
    if (f.carikodu.isEmpty()) return std::nullopt;
    MovementListQuery q;
    QString cond;
    // One end is enough to leave the current company out: with only companyFrom 02, the condition
    // is sirketkodu >= 02 with no upper end.
    if (!f.companyFrom.isEmpty() || !f.companyTo.isEmpty()) {
        if (!f.companyFrom.isEmpty()) {
            cond += QStringLiteral(" and sirketkodu >= :sirketkodu1");
            q.params.insert(QStringLiteral("sirketkodu1"), shell::sqlValue(f.companyFrom));
        }
        if (!f.companyTo.isEmpty()) {
            cond += QStringLiteral(" and sirketkodu <= :sirketkodu2");
            q.params.insert(QStringLiteral("sirketkodu2"), shell::sqlValue(f.companyTo));
        }
    } else {
        cond += QStringLiteral(" and sirketkodu = :sirketkodu");
        q.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(f.currentCompany));
    }
    cond += QStringLiteral(" and carikodu = :carikodu");
    q.params.insert(QStringLiteral("carikodu"), shell::sqlValue(f.carikodu));
    cond += movementKindAndDates(f.islemturu, f.from, f.to, q.params);
    q.sql = kSelect + cond + kByDate;
    return q;
}

std::vector<PickedStock> StockMovementListService::transferLines(const QList<StockMovement>& selected,
                                                                 MovementTransfer command, DocumentKind target,
                                                                 bool targetLocked)
{
    std::vector<PickedStock> out;
    if (command == MovementTransfer::SelectedToOpenDocument) {
        // The lock stops this transfer for every target except the material list.
        if (targetLocked && target != DocumentKind::MaterialList) return out;
        for (const StockMovement& m : selected) {
            PickedStock p = commonColumns(m);
            // A value present wins, the in side last.
            if (m.CIKISMIKTAR) p.MIKTAR = *m.CIKISMIKTAR;
            // Presence decides, not size: an exit of 5 beside an entry of 0 gives a MIKTAR of 0.
            if (m.GIRISMIKTAR) p.MIKTAR = *m.GIRISMIKTAR;
            if (!m.CIKISMIKTAR && !m.GIRISMIKTAR) p.MIKTAR = 0.0;
            p.TUTAR = 0.0;
            // The price is chosen apart from the quantity, so the two can come from different
            // sides of the row.
            if (m.CIKISBIRIMFIYAT) p.TUTAR = *m.CIKISBIRIMFIYAT;
            if (m.GIRISIBIRIMFIYAT) p.TUTAR = *m.GIRISIBIRIMFIYAT;
            p.KARORANI = orZero(m.KARORANI);
            out.push_back(p);
        }
        return out;
    }
    if (target != DocumentKind::Invoice) return out;
    for (const StockMovement& m : selected) {
        PickedStock p = commonColumns(m);
        // A value above 0 wins, the out side last.
        p.MIKTAR = 0.0;
        // An empty amount counts as 0 and fails the test, so only a present value is read. With an
        // entry of 3 and an exit of 2 the line gets 2.
        if (orZero(m.GIRISMIKTAR) > 0) p.MIKTAR = *m.GIRISMIKTAR;
        if (orZero(m.CIKISMIKTAR) > 0) p.MIKTAR = *m.CIKISMIKTAR;
        p.TUTAR = 0.0;
        if (orZero(m.GIRISIBIRIMFIYAT) > 0) p.TUTAR = *m.GIRISIBIRIMFIYAT;
        if (orZero(m.CIKISBIRIMFIYAT) > 0) p.TUTAR = *m.CIKISBIRIMFIYAT;
        out.push_back(p);
    }
    return out;
}

StockMovement StockMovementListService::transferColumns(const RecordValues& row)
{
    auto amount = [&](const char* column) -> Amount {
        const QString c = QString::fromLatin1(column);
        // A missing or null column gives no value instead of 0, because transferLines treats a
        // present 0 and an empty amount differently.
        if (!row.has(c) || row.values.value(c).isNull()) return std::nullopt;
        return row.number(c);
    };
    StockMovement m;
    m.STOKNO = row.text(QStringLiteral("STOKNO"));
    m.MALZEMEADI = row.text(QStringLiteral("MALZEMEADI"));
    m.MARKA = row.text(QStringLiteral("MARKA"));
    m.PARABIRIMI = row.text(QStringLiteral("PARABIRIMI"));
    m.IKINCIBIRIM = row.text(QStringLiteral("IKINCIBIRIM"));
    m.GRUPKODU = row.text(QStringLiteral("GRUPKODU"));
    m.URETICI = row.text(QStringLiteral("URETICI"));
    m.KDVORANI = amount("KDVORANI");
    m.GIRISMIKTAR = amount("GIRISMIKTAR");
    m.CIKISMIKTAR = amount("CIKISMIKTAR");
    m.GIRISIBIRIMFIYAT = amount("GIRISIBIRIMFIYAT");
    m.CIKISBIRIMFIYAT = amount("CIKISBIRIMFIYAT");
    m.BIRIMCARPANI = amount("BIRIMCARPANI");
    m.ALISBIRIMFIYATI = amount("ALISBIRIMFIYATI");
    m.ISKONTOORANI = amount("ISKONTOORANI");
    m.ALISISKONTOOARANI = amount("ALISISKONTOOARANI");
    m.KARORANI = amount("KARORANI");
    return m;
}

QString StockMovementListService::deleteRefusal(const QString& islemcinsi)
{
    // The kind must equal the carry-over text exactly; any other text gets the refusal.
    if (islemcinsi == sourceKindText(SourceKind::CarriedOver)) return {};
    return QStringLiteral("Yalnız DEVİR Olarak Girdiklerinizi Silebilirsiniz.");
}

}  // namespace nor::stock
