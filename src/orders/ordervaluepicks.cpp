/*
 * Decides what the order window's value pickers list and what a chosen value changes. A header
 * pick is looked up by column, checked against the user's rights and turned into a distinct-value
 * request; the chosen text then comes back through takeHeader, which writes into the header passed
 * in. Line columns take the shorter path of lineRequest and takeLine. The functions are static and
 * keep no state between calls beyond constant tables, so the caller owns the header or line being
 * changed.
 */
#include "ordervaluepicks.h"

#include "displayformat.h"
#include "ordertools.h"

namespace nor::orders {
namespace {

using Pick = OrderValuePicks::HeaderPick;

/// The text columns of the header a picked value goes into.
QString* headerText(OrderHeader& h, const QString& column)
{
    // Maps a column name to the member that holds it, so one lookup serves the plain text columns.
    // ONAYVEREN and KDVORANI are absent because takeHeader handles them itself. A text column
    // added to headerPicks needs an entry here too, or takeHeader returns false for it and the
    // choice has no effect.
    static const QList<QPair<QString, QString OrderHeader::*>> columns{
        {QStringLiteral("SOZELGRUBU"), &OrderHeader::SOZELGRUBU},
        {QStringLiteral("SATISTEMSILCISI"), &OrderHeader::SATISTEMSILCISI},
        {QStringLiteral("OZELKOD"), &OrderHeader::OZELKOD},
        {QStringLiteral("ACIKLAMA"), &OrderHeader::ACIKLAMA},
        {QStringLiteral("SONUC"), &OrderHeader::SONUC},
        {QStringLiteral("BASLIK"), &OrderHeader::BASLIK},
        {QStringLiteral("KONU"), &OrderHeader::KONU},
        {QStringLiteral("ACIKLAMA1"), &OrderHeader::ACIKLAMA1},
        {QStringLiteral("ACIKLAMA2"), &OrderHeader::ACIKLAMA2},
        {QStringLiteral("ACIKLAMA3"), &OrderHeader::ACIKLAMA3},
        {QStringLiteral("ACIKLAMA4"), &OrderHeader::ACIKLAMA4},
        {QStringLiteral("ACIKLAMA5"), &OrderHeader::ACIKLAMA5},
        {QStringLiteral("ODEMESEKLI"), &OrderHeader::ODEMESEKLI},
        {QStringLiteral("DEPOKODU"), &OrderHeader::DEPOKODU},
        {QStringLiteral("SIPARISTURU"), &OrderHeader::SIPARISTURU},
        {QStringLiteral("SIPARISNO"), &OrderHeader::SIPARISNO},
        {QStringLiteral("SEVKSEKLI"), &OrderHeader::SEVKSEKLI},
        {QStringLiteral("OLMAMASEBEBI"), &OrderHeader::OLMAMASEBEBI},
        {QStringLiteral("SEVKADRESI"), &OrderHeader::SEVKADRESI},
    };
    for (const auto& [name, field] : columns)
        if (name == column) return &(h.*field);
    return nullptr;
}

/// A picked number as the list shows it ("18", "18,5", "1.250,00").
std::optional<double> number(const QString& value)
{
    // The flag tells a real zero from text that does not parse: "0" gives 0.0, while "abc" gives
    // none and the callers leave the field as it was.
    bool ok = false;
    const double v = displayformat::parseNumber(value.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid for callers that keep it.
const QList<Pick>& OrderValuePicks::headerPicks()
{
    static const QList<Pick> picks{
        {QStringLiteral("SOZELGRUBU")},
        {QStringLiteral("SATISTEMSILCISI")},
        {QStringLiteral("OZELKOD")},
        {QStringLiteral("ACIKLAMA")},
        {QStringLiteral("SONUC")},
        {QStringLiteral("BASLIK")},
        {QStringLiteral("KONU")},
        {QStringLiteral("ACIKLAMA1")},
        {QStringLiteral("ACIKLAMA2")},
        {QStringLiteral("ACIKLAMA3")},
        {QStringLiteral("ACIKLAMA4")},
        {QStringLiteral("ACIKLAMA5")},
        {QStringLiteral("ODEMESEKLI")},
        {QStringLiteral("DEPOKODU"), Pick::Narrow::None, true},
        {QStringLiteral("SIPARISTURU")},
        {QStringLiteral("SIPARISNO"), Pick::Narrow::TypedText},
        {QStringLiteral("ONAYVEREN"), Pick::Narrow::None, true},
        {QStringLiteral("SEVKSEKLI")},
        {QStringLiteral("OLMAMASEBEBI")},
        {QStringLiteral("KDVORANI")},
        {QStringLiteral("SEVKADRESI"), Pick::Narrow::Account},
    };
    return picks;
}

// The name must match exactly, case included; a column without a picker gives none.
std::optional<Pick> OrderValuePicks::headerPick(const QString& column)
{
    for (const Pick& p : headerPicks())
        if (p.column == column) return p;
    return std::nullopt;
}

const QStringList& OrderValuePicks::lineColumns()
{
    static const QStringList columns{QStringLiteral("SONUC"), QStringLiteral("KDVORANI"), QStringLiteral("PARABIRIMI"),
                                     QStringLiteral("TUTAR")};
    return columns;
}

// Of the picks listed above, DEPOKODU and ONAYVEREN carry the flag; the others open whatever the
// rights are.
bool OrderValuePicks::mayPick(const HeaderPick& pick, const shell::Rights& rights)
{
    return !pick.fullRights || rights.has(shell::Right::TAMYETKI);
}

shell::DistinctValueRequest OrderValuePicks::headerRequest(const HeaderPick& pick, const OrderHeader& header,
                                                           const QString& typed)
{
    shell::DistinctValueRequest r;
    r.tablo = QStringLiteral("SIPARIS");
    r.alan = pick.column;
    // Spaces around the typed number are dropped so that they do not take part in the match.
    if (pick.narrow == Pick::Narrow::TypedText) r.benzer = typed.trimmed();
    if (pick.narrow == Pick::Narrow::Account) {
        // The account is read from the header at the time of the request, so a changed account
        // changes the addresses offered.
        r.filtrealan1 = QStringLiteral("CARIKOD");
        r.filtredeger1 = header.CARIKOD;
    }
    return r;
}

shell::DistinctValueRequest OrderValuePicks::lineRequest(const QString& column, const OrderLine& line)
{
    shell::DistinctValueRequest r;
    r.tablo = QStringLiteral("SIPARISHAREKETI");
    r.alan = column;
    // A price is offered from the same stock's lines only.
    if (column == QLatin1String("TUTAR")) {
        r.filtrealan1 = QStringLiteral("STOKKODU");
        r.filtredeger1 = line.STOKKODU;
    }
    return r;
}

bool OrderValuePicks::takeHeader(OrderHeader& header, const QString& column, const QString& value)
{
    // The approver goes through approve rather than a plain assignment, because choosing one may
    // also move the order's result and approval.
    if (column == QLatin1String("ONAYVEREN")) {
        OrderTools::approve(header, value);
        return true;
    }
    if (column == QLatin1String("KDVORANI")) {
        const std::optional<double> v = number(value);
        if (!v) return false;
        header.KDVORANI = *v;
        return true;
    }
    // Null means that the column is no text column of the header; nothing is written then.
    QString* field = headerText(header, column);
    if (!field) return false;
    *field = value;
    return true;
}

bool OrderValuePicks::takeLine(OrderLine& line, const QString& column, const QString& value)
{
    if (column == QLatin1String("SONUC")) {
        line.SONUC = value;
        return true;
    }
    if (column == QLatin1String("PARABIRIMI")) {
        line.PARABIRIMI = value;
        return true;
    }
    // The text columns have returned by now, so a value that is no number is refused before the
    // column is examined. The field is assigned after the parse, which keeps the old rate or price
    // when it fails.
    const std::optional<double> v = number(value);
    if (!v) return false;
    if (column == QLatin1String("KDVORANI")) {
        line.KDVORANI = *v;
        return true;
    }
    if (column == QLatin1String("TUTAR")) {
        line.TUTAR = *v;
        return true;
    }
    return false;
}

}  // namespace nor::orders
