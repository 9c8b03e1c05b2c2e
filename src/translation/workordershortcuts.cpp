/*
 * Builds the SQL text and bound values of the work-order lists without running them. Most builders
 * start from the company-scoped select, add their filters and end with the sort; the search,
 * cross-company and chosen-key lists put together their own select. The window options held by the
 * object decide on sorting, the user's own rows and empty starts. Caller-given column names reach
 * the SQL only after a match against a fixed list, with a default otherwise, while values travel
 * as parameters.
 */
#include "workordershortcuts.h"

namespace nor::translation {

namespace {

// The always-true condition lets each filter be appended as " and ..." without checking whether it
// is the first.
const QString kSelect = QStringLiteral("select * from isprogrami where 1=1");

}  // namespace

// The options are fixed here for the object's life, so changed window parameters need a new
// object.
WorkOrderShortcuts::WorkOrderShortcuts(QString company, WorkOrderListOptions options)
    : m_company(std::move(company)), m_options(std::move(options))
{}

const QList<std::pair<QString, QString>>& WorkOrderShortcuts::searchColumns()
{
    // The names must stay lower case, because searchColumn lower-cases its input before comparing.
    static const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("kayitno"), QStringLiteral("İş Emri No Ara")},
        {QStringLiteral("fisno"), QStringLiteral("Fiş No Ara")},
        {QStringLiteral("serino"), QStringLiteral("Serino Ara")},
        {QStringLiteral("cariunvan"), QStringLiteral("Müşteri Adı Ara")},
        {QStringLiteral("sikayet"), QStringLiteral("Şikayetten Ara")}};
    return columns;
}

const QStringList& WorkOrderShortcuts::calendarColumns()
{
    // The first entry doubles as the fallback in onDay, so reordering the list changes which date
    // an unknown column name filters on.
    static const QStringList columns{QStringLiteral("ISLEMTARIHI"), QStringLiteral("BASLAMATARIHI"),
                                     QStringLiteral("BITISTARIHI"), QStringLiteral("EVRAKTARIHI")};
    return columns;
}

const QStringList& WorkOrderShortcuts::indexColumns()
{
    // The pieces are joined before the split, so each line needs its trailing space; without it
    // two names would fuse into one.
    static const QStringList columns = QStringLiteral(
                                           "KAYITNO CARIKOD CARIUNVAN PERSONELKODU PERSONELADI PERSONELADI2 "
                                           "PERSONELADI3 GOREVVERENADI EVRAKNO EVRAKTARIHI BASLAMATARIHI BASLAMASAATI "
                                           "BITISTARIHI BITISSAATI HAKEDIS ADRES TEL1 CEPTEL FISNO GUNSAYISI SONUC "
                                           "ACIKLAMA ISTURU PERSONELTANIMI ISLEMTARIHI EVRAKKAYITTURU SIKAYET COZUM "
                                           "URUNDURUMU DEGERLENDIRME GARANTIDURUMU SERINO MARKA MODEL SIGORTADURUMU "
                                           "SERVISSEKLI BOLGEKODU")
                                           .split(QLatin1Char(' '));
    return columns;
}

QString WorkOrderShortcuts::searchColumn(const QString& parameter15, const QString& chosen)
{
    // A non-blank parameter wins over the chosen column even when it is unknown: " FISNO " gives
    // "fisno", while "xyz" gives "kayitno" whatever was chosen.
    const QString wanted = (parameter15.trimmed().isEmpty() ? chosen : parameter15).trimmed().toLower();
    for (const auto& column : searchColumns())
        if (column.first == wanted) return column.first;
    return QStringLiteral("kayitno");
}

columns::ListStatement WorkOrderShortcuts::company() const
{
    columns::ListStatement s;
    s.sql = kSelect + QStringLiteral(" and sirketkodu = :company");
    s.params.insert(QStringLiteral("company"), m_company);
    return s;
}

// Must be the last step of a builder, since a condition appended after "order by" would be invalid
// SQL. With newestFirst off, the caller's order is ignored and the first selected column sorts.
void WorkOrderShortcuts::order(columns::ListStatement& s, const QString& ownOrder) const
{
    if (!m_options.newestFirst)
        s.sql += QStringLiteral(" order by 1");
    else if (!ownOrder.isEmpty())
        s.sql += QStringLiteral(" order by ") + ownOrder;
}

void WorkOrderShortcuts::ownRows(columns::ListStatement& s) const
{
    if (!m_options.ownOnly) return;
    s.sql += QStringLiteral(" and kullanici = :user");
    s.params.insert(QStringLiteral("user"), m_options.user);
}

columns::ListStatement WorkOrderShortcuts::all(bool limited, bool opening, const QDateTime& now) const
{
    // The impossible condition still yields a valid select with its columns, just no rows. It
    // takes precedence over the other filters.
    if (limited && opening && m_options.startEmpty) return {kSelect + QStringLiteral(" and 1=0"), {}};
    columns::ListStatement s = company();
    ownRows(s);
    if (limited && m_options.aroundNow) {
        // Both ends are inclusive and keep the time of day: at 14:30 on 10 March the range runs
        // from 14:30 on the 9th to 14:30 on the 11th.
        s.sql += QStringLiteral(" and islemtarihi >= :from and islemtarihi <= :to");
        s.params.insert(QStringLiteral("from"), now.addDays(-1));
        s.params.insert(QStringLiteral("to"), now.addDays(1));
    }
    if (limited && m_options.waitingOnly) {
        s.sql += QStringLiteral(" and sonuc = :waiting");
        s.params.insert(QStringLiteral("waiting"), QStringLiteral("BEKLIYOR"));
    }
    order(s, QStringLiteral("kayitno desc"));
    return s;
}

columns::ListStatement WorkOrderShortcuts::quickSearch(const QString& column, const QString& text, int first) const
{
    // The word "ARA" in exactly this case counts as no input, so it cannot be searched for itself.
    if (text.isEmpty() || text == QLatin1String("ARA")) {
        if (m_options.startEmpty) return {kSelect + QStringLiteral(" and 1=0"), {}};
        columns::ListStatement s = company();
        ownRows(s);
        order(s, QStringLiteral("kayitno desc"));
        return s;
    }
    const QString name = searchColumn({}, column);
    // The number is compared as its text, so "12" finds 12, 120, 1234 …
    const QString compared = name == QLatin1String("kayitno") ? QStringLiteral("cast(kayitno as varchar(20))") : name;
    columns::ListStatement s;
    // A zero or negative limit means no limit. For "fisno", "24" and 50 the text begins "select
    // first 50 * from isprogrami where 1=1 and fisno like :text".
    s.sql = (first > 0 ? QStringLiteral("select first %1 * from isprogrami where 1=1").arg(first) : kSelect) +
            QStringLiteral(" and ") + compared + QStringLiteral(" like :text and sirketkodu = :company");
    // The replacement works on a copy, and the added "%" makes it a prefix match: "O'N" is bound
    // as "O`N%".
    s.params.insert(QStringLiteral("text"),
                    QString(text).replace(QLatin1Char('\''), QLatin1Char('`')) + QLatin1Char('%'));
    s.params.insert(QStringLiteral("company"), m_company);
    // Sorts by the plain column, not by the cast used in the filter, so work-order numbers sort by
    // value: 1234, 120, 12.
    order(s, name + QStringLiteral(" desc"));
    return s;
}

columns::ListStatement WorkOrderShortcuts::onDay(const QString& column, const QDate& day) const
{
    // Upper-casing matches the spelling in calendarColumns; only a name from that list is joined
    // into the SQL.
    const QString name = column.toUpper();
    columns::ListStatement s = company();
    s.sql += QStringLiteral(" and ") + (calendarColumns().contains(name) ? name : calendarColumns().first()) +
             QStringLiteral(" = :day");
    s.params.insert(QStringLiteral("day"), QDateTime(day, QTime(0, 0)));
    order(s, QStringLiteral("cariunvan"));
    return s;
}

columns::ListStatement WorkOrderShortcuts::byIndex(const QString& column) const
{
    columns::ListStatement s = company();
    const QString name = column.toUpper();
    // An unknown name becomes an empty order, which adds no sort clause unless newestFirst is off;
    // then the first column sorts.
    order(s, indexColumns().contains(name) ? name : QString());
    return s;
}

columns::ListStatement WorkOrderShortcuts::ofCustomer(const QString& carikod) const
{
    columns::ListStatement s = company();
    s.sql += QStringLiteral(" and carikod = :code");
    s.params.insert(QStringLiteral("code"), carikod);
    order(s, QStringLiteral("islemtarihi"));
    return s;
}

columns::ListStatement WorkOrderShortcuts::ofTechnician(const QString& personelkodu) const
{
    columns::ListStatement s = company();
    s.sql += QStringLiteral(" and personelkodu = :code");
    s.params.insert(QStringLiteral("code"), personelkodu);
    // Latest operation first, unlike the customer, product and serial lists, which run from the
    // oldest.
    order(s, QStringLiteral("islemtarihi desc"));
    return s;
}

columns::ListStatement WorkOrderShortcuts::ofProduct(const QString& urunkodu) const
{
    columns::ListStatement s = company();
    s.sql += QStringLiteral(" and urunkodu = :code");
    s.params.insert(QStringLiteral("code"), urunkodu);
    order(s, QStringLiteral("islemtarihi"));
    return s;
}

columns::ListStatement WorkOrderShortcuts::ofSerial(const QString& serino) const
{
    columns::ListStatement s = company();
    s.sql += QStringLiteral(" and serino = :serial");
    s.params.insert(QStringLiteral("serial"), serino);
    order(s, QStringLiteral("islemtarihi"));
    return s;
}

columns::ListStatement WorkOrderShortcuts::ofCustomerEverywhere(const QString& carikod) const
{
    // Starts from the bare select instead of company(), which would limit the rows to one company.
    columns::ListStatement s{kSelect + QStringLiteral(" and carikod = :code"), {}};
    s.params.insert(QStringLiteral("code"), carikod);
    order(s, QStringLiteral("islemtarihi"));
    return s;
}

columns::ListStatement WorkOrderShortcuts::chosen(const QList<qint64>& keys) const
{
    columns::ListStatement s{kSelect, {}};
    QStringList names;
    for (qint64 key : keys) {
        // The name is numbered before it is added, so keys 7 and 9 become k0 and k1 and the
        // condition reads "kayitno in (:k0,:k1)". A repeated key just gets another placeholder.
        const QString name = QStringLiteral("k%1").arg(names.size());
        names << QLatin1Char(':') + name;
        s.params.insert(name, key);
    }
    // Without keys an "in ()" would be invalid SQL, and leaving the condition out would list the
    // whole table.
    s.sql += names.isEmpty() ? QStringLiteral(" and 1=0")
                             : QStringLiteral(" and kayitno in (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
    order(s, QStringLiteral("kayitno desc"));
    return s;
}

}  // namespace nor::translation
