/*
 * Builds the select statements that list cheques or notes: the menu lists, the quick view
 * categories, the text search and a set of chosen keys. Each starts from a `Where` limited to the
 * company and, if given, to one user, adds its conditions as fragments with bound values, and ends
 * in `statement`, which puts them together with the table and the order. Values are bound, but
 * column names become part of the text, so a column name coming from a caller is first looked up
 * in a fixed list. Nothing is run here; the caller opens the result.
 */
#include "paperlists.h"

#include "portfoliowords.h"
#include "sqltext.h"
#include "storedtext.h"

#include <QDateTime>
#include <QLocale>

namespace nor::portfolio {
namespace {

/// Conditions joined with their bound values.
struct Where {
    // Either empty or starting with " and ", since each fragment brings its own; it therefore has
    // to follow an existing condition.
    QString sql;
    // The number of entries also names the next placeholder, so values may be added but not
    // removed while conditions are still being built.
    QVariantHash params;

    // The first condition gets `:p0`, the next `:p1`: on an empty `Where`, SIRKETKODU gives " and
    // SIRKETKODU = :p0". Using the same column twice is fine, because the names come from the
    // count and not from the column.
    void equals(const QString& column, const QVariant& value)
    {
        const QString name = QStringLiteral("p%1").arg(params.size());
        sql += QStringLiteral(" and ") + column + QStringLiteral(" = :") + name;
        params.insert(name, value);
    }
    // `op` goes into the SQL as it stands, so pass only a literal operator such as "<=" or ">".
    void compare(const QString& column, const char* op, const QVariant& value)
    {
        const QString name = QStringLiteral("p%1").arg(params.size());
        sql += QStringLiteral(" and ") + column + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" :") + name;
        params.insert(name, value);
    }
};

QString table(PaperType type)
{
    return type == PaperType::Cheque ? QStringLiteral("CEKLER") : QStringLiteral("SENETLER");
}

QString kindColumn(PaperType type)
{
    return type == PaperType::Cheque ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU");
}

// Midnight at the start of the day. With today at 10 March, "<=" takes in a paper dated 10 March
// 00:00, and ">" begins after that moment.
QVariant day(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Takes `w` by value and adds to it, so earlier conditions keep their placeholders and the
// numbering goes on. An empty `ownUser` means the papers of all the company's users.
Where scoped(const PaperListScope& scope, Where w = {})
{
    w.equals(QStringLiteral("SIRKETKODU"), storedText(scope.company));
    if (!scope.ownUser.isEmpty()) w.equals(QStringLiteral("KULLANICI"), storedText(scope.ownUser));
    return w;
}

// "where 1=1" gives the first " and " something to follow and keeps the statement valid without
// conditions. `order` is raw SQL, so it must be made of known column names.
columns::ListStatement statement(PaperType type, const Where& w, const QString& order)
{
    return {QStringLiteral("select * from ") + table(type) + QStringLiteral(" where 1=1") + w.sql +
                QStringLiteral(" order by ") + order,
            w.params};
}

}  // namespace

// Each entry carries the menu text, an object name and the list that `list` is to build.
// `AccountOverdue` and `Due` are offered for notes only, although `list` can build them for
// cheques as well.
QList<PaperLists::Command> PaperLists::commands(PaperType type)
{
    if (type == PaperType::Cheque)
        return {{QStringLiteral("Bu Cariye Ait Portföydeki Tüm Çekler"),
                 QStringLiteral("BuCariyeAitPortfydekiTmekler1"), PaperList::AccountPortfolio},
                {QStringLiteral("Bu Cariye Ait Tüm Çekler"), QStringLiteral("BuCariyeAitTmekler1"), PaperList::Account},
                {QStringLiteral("Vadesi Geçmiş Tüm Müşteri Çekleri"), QStringLiteral("VadesiGemiTmMteriekleri1"),
                 PaperList::OverdueCustomer},
                {QStringLiteral("Vadesi Geçmiş Tüm Firma Çekleri"), QStringLiteral("VadesiGemiTmFirmaekleri1"),
                 PaperList::OverdueCompany}};
    return {{QStringLiteral("Bu Cariye Ait Portföydeki Tüm Senetleri Getir"),
             QStringLiteral("BuCariyeAitPortfydekiTmSenetleriGetir1"), PaperList::AccountPortfolio},
            {QStringLiteral("Bu Cariye Ait Tüm Senetleri Getir"), QStringLiteral("BuCariyeAitTmSenetler1"),
             PaperList::Account},
            {QStringLiteral("Bu Cariye Ait Vadesi Geçmiş Senetleri Getir"),
             QStringLiteral("BuCariyeAitVadesiGemiSenetleriGetir1"), PaperList::AccountOverdue},
            {QStringLiteral("Vadesi Geçmiş Tüm Müşteri Senetleri"), QStringLiteral("VadesiGemiTmMteriSenetleri1"),
             PaperList::OverdueCustomer},
            {QStringLiteral("Vadesi Geçmiş Firma Senetleri"), QStringLiteral("VadesiGemiFirmaSenetleri1"),
             PaperList::OverdueCompany},
            {QStringLiteral("Vadesi Gelmiş Senetler"), QStringLiteral("VadesiGelmiSenetler1"), PaperList::Due}};
}

// `account` matters just for the lists named after it and is ignored by the others. Unlike in
// `quick`, a blank account is not skipped here but compared like any other value.
columns::ListStatement PaperLists::list(PaperType type, PaperList list, const PaperListScope& scope,
                                        const QString& account)
{
    Where w = scoped(scope);
    // Earliest due date first; the key settles the order of papers due on the same day, so it
    // stays the same from one refresh to the next.
    const QString byDue = table(type) + QStringLiteral(".TARIHI, KAYITNO");
    switch (list) {
        case PaperList::AccountPortfolio:
            w.equals(QStringLiteral("GIRISCARIKODU"), storedText(account));
            w.equals(QStringLiteral("ODEMEDURUMU"), words::kPortfoy);
            break;
        case PaperList::Account:
            w.equals(QStringLiteral("GIRISCARIKODU"), storedText(account));
            break;
        case PaperList::AccountOverdue:
            w.equals(QStringLiteral("GIRISCARIKODU"), storedText(account));
            w.equals(QStringLiteral("ODEMEDURUMU"), words::kPortfoy);
            w.compare(QStringLiteral("TARIHI"), "<=", day(scope.today));
            break;
        // Customer papers count as overdue while they are in the portfolio state; a paper due
        // today is already included.
        case PaperList::OverdueCustomer:
            w.equals(kindColumn(type), words::kMusteri);
            w.equals(QStringLiteral("ODEMEDURUMU"), words::kPortfoy);
            w.compare(QStringLiteral("TARIHI"), "<=", day(scope.today));
            break;
        // The company's own papers are looked up with `kFirma` as their state too, not with the
        // portfolio state, so this list differs from the customer one in two conditions.
        case PaperList::OverdueCompany:
            w.equals(kindColumn(type), words::kFirma);
            w.equals(QStringLiteral("ODEMEDURUMU"), words::kFirma);
            w.compare(QStringLiteral("TARIHI"), "<=", day(scope.today));
            break;
        // Has the date limit and state of the overdue customer list but no condition on the kind.
        // It returns directly because its order runs the other way, latest due date first.
        case PaperList::Due:
            w.compare(QStringLiteral("TARIHI"), "<=", day(scope.today));
            w.equals(QStringLiteral("ODEMEDURUMU"), words::kPortfoy);
            return statement(type, w, table(type) + QStringLiteral(".TARIHI desc, KAYITNO desc"));
    }
    // A `PaperList` value without a case of its own would arrive here with the scope alone and
    // list all papers in it, so a new value needs its case above.
    return statement(type, w, byDue);
}

// The position of a text is the category number that `quick` switches on: "İADE ÇEKLER" is at
// index 9, and case 9 asks for `kIade`. Both types must keep the same order, and an entry inserted
// in the middle would shift the meaning of those after it.
QStringList PaperLists::quickCategories(PaperType type)
{
    if (type == PaperType::Cheque)
        return {QStringLiteral("ALINAN ÇEKLER"),
                QStringLiteral("BANKAYA VERİLEN ÇEKLER"),
                QStringLiteral("BANKADA OLAN ÇEKLER"),
                QStringLiteral("CİROLANAN ÇEKLER"),
                QStringLiteral("KESİLEN (KENDİMİZE AİT) ÇEKLER"),
                QStringLiteral("ELDEN ÖDENEN KENDİMİZE AİT ÇEKLER"),
                QStringLiteral("BANKADAN ÖDENEN KENDİMİZE AİT ÇEKLER"),
                QStringLiteral("ELDEN TAHSİL EDİLEN MÜŞTERİ ÇEKLERİ"),
                QStringLiteral("BANKADAN TAHSİL EDİLEN MÜŞTERİ ÇEKLERİ"),
                QStringLiteral("İADE ÇEKLER"),
                QStringLiteral("KREDİ (TEMİNAT) ÇEKLERİ"),
                QStringLiteral("VADESİ GELMİŞ ÇEKLER"),
                QStringLiteral("VADESİ GELMEMİŞ ÇEKLER"),
                QStringLiteral("PORTFÖYDEKİ ÇEKLER")};
    return {QStringLiteral("ALINAN SENETLER"),
            QStringLiteral("BANKAYA VERİLEN SENETLER"),
            QStringLiteral("BANKADA OLAN SENETLER"),
            QStringLiteral("CİROLANAN SENETLER"),
            QStringLiteral("KESİLEN (KENDİMİZE AİT) SENETLER"),
            QStringLiteral("ELDEN ÖDENEN KENDİMİZE AİT SENETLER"),
            QStringLiteral("BANKADAN ÖDENEN KENDİMİZE AİT SENETLER"),
            QStringLiteral("ELDEN TAHSİL EDİLEN MÜŞTERİ SENETLERİ"),
            QStringLiteral("BANKADAN TAHSİL EDİLEN MÜŞTERİ SENETLERİ"),
            QStringLiteral("İADE SENETLER"),
            QStringLiteral("KREDİ (TEMİNAT) SENETLERİ"),
            QStringLiteral("VADESİ GELMİŞ SENETLER"),
            QStringLiteral("VADESİ GELMEMİŞ SENETLER"),
            QStringLiteral("PORTFÖYDEKİ SENETLER")};
}

// Also the list of columns by which `quick` agrees to sort. The names must stay in lower case,
// because `quick` lowers the requested name before looking it up.
QStringList PaperLists::indexColumns(PaperType type)
{
    if (type == PaperType::Cheque)
        return {QStringLiteral("kayitno"),     QStringLiteral("giriscarikodu"), QStringLiteral("giriscariunvan"),
                QStringLiteral("islemtarihi"), QStringLiteral("kendiciro"),     QStringLiteral("borclusu"),
                QStringLiteral("tarihi"),      QStringLiteral("banka"),         QStringLiteral("sube"),
                QStringLiteral("hesapno"),     QStringLiteral("cekno"),         QStringLiteral("vadelitutar"),
                QStringLiteral("cikistarihi"), QStringLiteral("cikiscarikodu"), QStringLiteral("cikiscariunvan"),
                QStringLiteral("aciklama"),    QStringLiteral("ozelkod1"),      QStringLiteral("cekturu"),
                QStringLiteral("cikisturu"),   QStringLiteral("odemedurumu"),   QStringLiteral("parabirimi")};
    return {QStringLiteral("kayitno"),        QStringLiteral("giriscarikodu"), QStringLiteral("giriscariunvan"),
            QStringLiteral("islemtarihi"),    QStringLiteral("borclusu"),      QStringLiteral("tarihi"),
            QStringLiteral("vadelitutar"),    QStringLiteral("cikistarihi"),   QStringLiteral("cikiscarikodu"),
            QStringLiteral("cikiscariunvan"), QStringLiteral("aciklama"),      QStringLiteral("ozelkod1"),
            QStringLiteral("senetturu"),      QStringLiteral("cikisturu"),     QStringLiteral("odemedurumu"),
            QStringLiteral("parabirimi")};
}

// Account and currency are optional: a blank one adds no condition. The category then narrows the
// result further, and `orderColumn` only affects the sorting.
columns::ListStatement PaperLists::quick(PaperType type, int category, const PaperListScope& scope,
                                         const QString& account, const QString& currency, const QString& orderColumn)
{
    Where w;
    // Added before the scope, so with an account given it is `:p0` and the company `:p1`; without
    // one the company is `:p0`.
    if (!account.trimmed().isEmpty()) w.equals(QStringLiteral("GIRISCARIKODU"), storedText(account));
    w = scoped(scope, w);
    if (!currency.trimmed().isEmpty()) w.equals(QStringLiteral("PARABIRIMI"), storedText(currency));
    const QString kind = kindColumn(type);
    const QString state = QStringLiteral("ODEMEDURUMU");
    switch (category) {
        case 0:
            w.equals(kind, words::kMusteri);
            break;
        // Goes by how the paper left, whatever its state is now, while the next case goes by the
        // state alone. A paper given to the bank and collected since is found here but not there.
        case 1:
            w.equals(QStringLiteral("CIKISTURU"), words::kBanka);
            break;
        case 2:
            w.equals(state, words::kBanka);
            break;
        case 3:
            w.equals(QStringLiteral("CIKISTURU"), words::kCiro);
            break;
        case 4:
            w.equals(kind, words::kFirma);
            break;
        // This case and the three after it pair a kind with a state. Cases 5 and 7 share
        // `kTahsil`, 6 and 8 share `kBankaTah`; the kind alone tells the company's own papers from
        // the customers'.
        case 5:
            w.equals(kind, words::kFirma);
            w.equals(state, words::kTahsil);
            break;
        case 6:
            w.equals(kind, words::kFirma);
            w.equals(state, words::kBankaTah);
            break;
        case 7:
            w.equals(kind, words::kMusteri);
            w.equals(state, words::kTahsil);
            break;
        case 8:
            w.equals(kind, words::kMusteri);
            w.equals(state, words::kBankaTah);
            break;
        case 9:
            w.equals(state, words::kIade);
            break;
        case 10:
            w.equals(QStringLiteral("CIKISTURU"), words::kKredi);
            break;
        // Cases 11 and 12 divide the portfolio of case 13 at today's midnight: a paper dated today
        // falls in 11, one dated tomorrow in 12. A paper without a due date is in neither, since a
        // comparison with null does not hold.
        case 11:
            w.compare(QStringLiteral("TARIHI"), "<=", day(scope.today));
            w.equals(state, words::kPortfoy);
            break;
        case 12:
            w.compare(QStringLiteral("TARIHI"), ">", day(scope.today));
            w.equals(state, words::kPortfoy);
            break;
        case 13:
            w.equals(state, words::kPortfoy);
            break;
        // A number outside 0 to 13 adds no condition, so the list shows everything that scope,
        // account and currency allow.
        default:
            break;
    }
    // QString's own `toLower` does not depend on the locale, so "TARIHI" becomes "tarihi" on a
    // Turkish system too and is found in the list.
    const QString column = orderColumn.trimmed().toLower();
    // The name becomes part of the SQL, so only a listed column is let through: " Banka " sorts
    // cheques by CEKLER.BANKA, ascending. For notes "banka" is not listed, and the order falls
    // back to the latest due date first, as it does for an empty name.
    const QString order = indexColumns(type).contains(column) ? table(type) + QLatin1Char('.') + column.toUpper()
                                                              : table(type) + QStringLiteral(".TARIHI desc");
    return statement(type, w, order);
}

// The names must be in upper case, because `quickSearch` raises the requested one before
// comparing. GIRISCARIUNVAN has to remain among them for both types, as it is the fallback there.
QStringList PaperLists::searchColumns(PaperType type)
{
    QStringList columns{
        QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("GIRISCARIKODU"), QStringLiteral("CIKISCARIUNVAN"),
        QStringLiteral("CIKISCARIKODU"),  QStringLiteral("BORCLUSU"),      QStringLiteral("ACIKLAMA"),
        QStringLiteral("OZELKOD1"),       QStringLiteral("ODEMEDURUMU"),   QStringLiteral("TCKIMLIKNO")};
    if (type == PaperType::Cheque)
        columns << QStringLiteral("CEKNO") << QStringLiteral("BANKA") << QStringLiteral("HESAPNO");
    else
        columns << QStringLiteral("SENETNO") << QStringLiteral("TEL") << QStringLiteral("KEFILADI");
    return columns;
}

// An empty text lists the whole scope, newest key first. A text of blanks is not empty and is
// searched for as it is.
columns::ListStatement PaperLists::quickSearch(PaperType type, const PaperListScope& scope, const QString& column,
                                               const QString& text)
{
    Where w = scoped(scope);
    if (!text.isEmpty()) {
        const QString wanted = column.trimmed().toUpper();
        // An unknown column is replaced by the entry account's title instead of reaching the SQL.
        const QString in = searchColumns(type).contains(wanted) ? wanted : QStringLiteral("GIRISCARIUNVAN");
        shell::SqlConditions k;
        // Turkish casing turns "i" into "İ", so "izmir" is searched as "İZMİR"; the plain
        // `toUpper` would give "IZMIR" and miss it.
        k.like(in, QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(text), shell::Match::BeginsWith);
        // The placeholders of the pattern follow the scope's own.
        for (auto it = k.params.cbegin(); it != k.params.cend(); ++it) {
            // `k` names its placeholders without knowing those in `w`, so the two could clash. The
            // prefix is put on in the text and in the values alike: a `p0` would become `qp0` in
            // both. The text is replaced literally, which requires that no name in `k` be the
            // beginning of another.
            const QString name = QStringLiteral("q") + it.key();
            k.text.replace(QLatin1Char(':') + it.key(), QLatin1Char(':') + name);
            w.params.insert(name, it.value());
        }
        w.sql += k.text;
    }
    return statement(type, w, table(type) + QStringLiteral(".KAYITNO desc"));
}

// The scope still applies, so a key belonging to another company brings no row. Rows come by due
// date, not in the order of `keys`, and a key given twice is listed once.
columns::ListStatement PaperLists::selected(PaperType type, const QList<qint64>& keys, const PaperListScope& scope)
{
    Where w = scoped(scope);
    QStringList names;
    // One placeholder for each key: 7 and 9 give "KAYITNO in (:k0,:k1)". The names have their own
    // letter and count, so they cannot meet the `p` names of the scope.
    for (const qint64 key : keys) {
        const QString name = QStringLiteral("k%1").arg(names.size());
        names << QLatin1Char(':') + name;
        w.params.insert(name, key);
    }
    // Without keys the condition reads "in (null)", which matches no row; an empty pair of
    // brackets would be a syntax error.
    w.sql += QStringLiteral(" and KAYITNO in (") +
             (names.isEmpty() ? QStringLiteral("null") : names.join(QLatin1Char(','))) + QLatin1Char(')');
    return statement(type, w, table(type) + QStringLiteral(".TARIHI, KAYITNO"));
}

}  // namespace nor::portfolio
