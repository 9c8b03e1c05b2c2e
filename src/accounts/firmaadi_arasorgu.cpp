/*
 * Builds and runs the statements behind the account picker: the first list, the search with its
 * fallbacks, the sorted list and the totals. Each list statement passes through run, which fills
 * the one dataset and remembers the condition, values, order and limit, so that totals can repeat
 * them. The rights have to be set before the first list, since they decide which columns may be
 * searched or sorted and whether only the user's own cards are listed. Column names coming from
 * the dialog enter the SQL text only as names found in the fixed lists; typed texts travel as
 * parameters.
 */
#include "firmaadi_arasorgu.h"

#include "database.h"
#include "dataset.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::accounts {
namespace {

const QString kAmountPattern = QStringLiteral("#,###.00");
const QString kStaff = QStringLiteral("PERSONEL");
const QString kYes = QStringLiteral("E");
const QString kNewestFirst = QStringLiteral("firmalar.firma_kodu desc");
const QString kOldestFirst = QStringLiteral("firmalar.firma_kodu");

// A bound text compares against any column: without the cast the server
// would take the column's width for the parameter and refuse a longer text.
const QString kBoundText = QStringLiteral("cast(:p as varchar(250))");
// The server reads this as escape '\'. It has to be the character likePattern puts before a "%" or
// "_" of the typed text, or those would act as wildcards again.
const QString kEscape = QStringLiteral(" escape '\\'");
// Were all 100 characters escaped, the pattern would be 200 characters long, 202 with a "%" at
// each end, which is still below the 250 of the cast.
constexpr int kSearchTextLimit = 100;  // its LIKE pattern stays within the cast

// Returns the list's own spelling, or an empty text for a name not in it: " firma_adi " gives
// "FIRMA_ADI". The result goes straight into SQL, so callers must stop on an empty one.
QString findColumn(const QStringList& allowed, const QString& column)
{
    const QString wanted = column.trimmed().toUpper();
    return allowed.contains(wanted) ? wanted : QString();
}

}  // namespace

/// One list statement: its conditions, their values, its order and whether
/// it stops at 50 cards.
struct FirmaadiAraSorgu::Statement {
    // The text after "where", without the word itself. Each ":name" in it needs an entry under
    // that name in params.
    QString where;
    QVariantHash params;
    QString order;
    bool limited = false;
};

// Names and captions of the account columns. The names must stay in upper case, because caption()
// compares them with an upper-cased name.
const QList<AccountField>& FirmaadiAraSorgu::fields()
{
    static const QList<AccountField> list = {
        {QStringLiteral("FIRMA_KODU"), QStringLiteral("K.No")},
        {QStringLiteral("SIRKETKODU"), QStringLiteral("Sirket Kodu")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kodu")},
        {QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("FIRMA_ADI2"), QStringLiteral("Ek Ünvan")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("POSTA_KODU"), QStringLiteral("P.Kodu")},
        {QStringLiteral("TEL1"), QStringLiteral("Tel 1")},
        {QStringLiteral("TEL2"), QStringLiteral("Tel 2")},
        {QStringLiteral("FAX_TEL"), QStringLiteral("Fax")},
        {QStringLiteral("CEP_TEL"), QStringLiteral("Cep No")},
        {QStringLiteral("TEL3"), QStringLiteral("Tel 3")},
        {QStringLiteral("E_MAIL"), QStringLiteral("Email")},
        {QStringLiteral("V_DAIRESI"), QStringLiteral("V.Dairesi")},
        {QStringLiteral("V_NO"), QStringLiteral("V.No")},
        {QStringLiteral("WEB_ADRESI"), QStringLiteral("Web")},
        {QStringLiteral("NOTU"), QStringLiteral("Aciklama")},
        {QStringLiteral("KAYIT_TARIHI"), QStringLiteral("Kayit Tarihi")},
        {QStringLiteral("IL"), QStringLiteral("İl")},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe")},
        {QStringLiteral("ULKE"), QStringLiteral("Ülke")},
        {QStringLiteral("TEL_ALAN_KODU"), QStringLiteral("İl Kodu")},
        {QStringLiteral("YETKILI1"), QStringLiteral("Yetkili 1")},
        {QStringLiteral("YETKILI2"), QStringLiteral("Yetkili 2")},
        {QStringLiteral("YETKILI3"), QStringLiteral("Yetkili 3")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2")},
        {QStringLiteral("OZELKOD3"), QStringLiteral("Özel Kod 3")},
        {QStringLiteral("CARIDURUMU"), QStringLiteral("C.Durum")},
        {QStringLiteral("KAYITTURU"), QStringLiteral("K.Türü")},
        {QStringLiteral("ISKONTOORANI"), QStringLiteral("İsk%")},
        {QStringLiteral("KREDITUTARI"), QStringLiteral("Kredi Tutarı")},
        {QStringLiteral("BANKA"), QStringLiteral("Banka")},
        {QStringLiteral("HESAPNO"), QStringLiteral("HesapNo")},
        {QStringLiteral("MUSTERITIPI"), QStringLiteral("Müşteri Tipi")},
        {QStringLiteral("ILGILI"), QStringLiteral("İlgili")},
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("Muh.Kodu")},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak")},
        {QStringLiteral("BORC"), QStringLiteral("Borc")},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")},
        {QStringLiteral("DURUM"), QStringLiteral("Durum")},
        {QStringLiteral("TCKIMLIKNO"), QStringLiteral("TcKimlikNo")},
        {QStringLiteral("FKAPALIACIK"), QStringLiteral("F.Kapalımı")},
        {QStringLiteral("KDVORANI"), QStringLiteral("Kdv%")},
        {QStringLiteral("VADEGUNSAYISI"), QStringLiteral("VadeGün")},
        {QStringLiteral("CHESAPTURU"), QStringLiteral("Hesap Türü")},
        {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("SONFATURATARIHI"), QStringLiteral("SonFatura")},
        {QStringLiteral("SONODEMETARIHI"), QStringLiteral("SonÖdeme")},
        {QStringLiteral("YETKILICEPNO"), QStringLiteral("YetkiliCepNo")},
        {QStringLiteral("OTOSTOKKODU"), QStringLiteral("Oto.StokKodu")},
        {QStringLiteral("KILIT"), QStringLiteral("Kilit")},
        {QStringLiteral("ALIMMUHASEBEKODU"), QStringLiteral("Al.Muh.Kodu")},
        {QStringLiteral("ODENMEMISEVRAKTUTARI"), QStringLiteral("Ödenmemiş Evrak")},
        {QStringLiteral("SATISFIYATITURU"), QStringLiteral("Sat.Fiyat Türü")},
        {QStringLiteral("ALISFIYATITURU"), QStringLiteral("Al.Fiyat Türü")},
        {QStringLiteral("KARORANI"), QStringLiteral("Kar%")},
        {QStringLiteral("SEVKADRESI"), QStringLiteral("SevkAdresi")},
        {QStringLiteral("DOGUMTARIHI"), QStringLiteral("Dogum Tarihi")},
        {QStringLiteral("EVLILIKYILDONUMU"), QStringLiteral("Evlilik Tarihi")},
        {QStringLiteral("YETKILIEMAILI"), QStringLiteral("Yetkili Email")},
        {QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi")},
        {QStringLiteral("SEKTOR"), QStringLiteral("Sektör")},
        {QStringLiteral("SIFRE"), QStringLiteral("Şifresi")},
        {QStringLiteral("MUTABAKATTARIHI"), QStringLiteral("MutabakatT.")},
        {QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı")},
        {QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("DeğiştirmeT.")},
        {QStringLiteral("IBANNO"), QStringLiteral("Iban No")},
    };
    return list;
}

QString FirmaadiAraSorgu::caption(const QString& column)
{
    // Any letter case is accepted; an unknown column gives an empty caption.
    const QString wanted = column.toUpper();
    // Two grid columns carry shorter captions than their fields.
    if (wanted == QLatin1String("CHESAPTURU")) return QStringLiteral("Ödeme");
    if (wanted == QLatin1String("ODENMEMISEVRAKTUTARI")) return QStringLiteral("Ödenmemiş");
    for (const AccountField& f : fields())
        if (f.name == wanted) return f.caption;
    return {};
}

// This order is the standard one of the grid from left to right. The list also decides what may
// show at all and, together with FIRMA_KODU, what may be sorted, so a column added here becomes
// visible and sortable at once.
const QStringList& FirmaadiAraSorgu::gridColumns()
{
    static const QStringList list = {
        QStringLiteral("CARIKOD"),
        QStringLiteral("FIRMA_ADI"),
        QStringLiteral("BORC"),
        QStringLiteral("ALACAK"),
        QStringLiteral("BAKIYE"),
        QStringLiteral("DURUM"),
        QStringLiteral("HESAPPARABIRIMI"),
        QStringLiteral("TEL1"),
        QStringLiteral("CEP_TEL"),
        QStringLiteral("CHESAPTURU"),
        QStringLiteral("YETKILI1"),
        QStringLiteral("MUSTERITIPI"),
        QStringLiteral("IL"),
        QStringLiteral("ILCE"),
        QStringLiteral("ILGILI"),
        QStringLiteral("SEKTOR"),
        QStringLiteral("CARIDURUMU"),
        QStringLiteral("KAYITTURU"),
        QStringLiteral("KDVORANI"),
        QStringLiteral("V_DAIRESI"),
        QStringLiteral("ULKE"),
        QStringLiteral("ODENMEMISEVRAKTUTARI"),
        QStringLiteral("FIRMA_ADI2"),
        QStringLiteral("ADRES"),
        QStringLiteral("OZELKOD1"),
        QStringLiteral("OZELKOD2"),
        QStringLiteral("OZELKOD3"),
        QStringLiteral("KAYIT_TARIHI"),
        QStringLiteral("TEL2"),
        QStringLiteral("TEL3"),
        QStringLiteral("NOTU"),
        QStringLiteral("YETKILI2"),
        QStringLiteral("YETKILICEPNO"),
    };
    return list;
}

// The columns withheld from users without the balance right, in the grid, the search and the
// sorting alike. DURUM holds no amount but belongs to them, so it is here and not in
// amountColumns.
const QStringList& FirmaadiAraSorgu::balanceColumns()
{
    static const QStringList list = {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
                                     QStringLiteral("DURUM"), QStringLiteral("ODENMEMISEVRAKTUTARI")};
    return list;
}

// The columns that run gives the amount format.
const QStringList& FirmaadiAraSorgu::amountColumns()
{
    static const QStringList list = {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
                                     QStringLiteral("ODENMEMISEVRAKTUTARI")};
    return list;
}

// Also the order of the drop-down. DURUM is the one balance column among these, so it is the one
// searchColumns can take out.
const QStringList& FirmaadiAraSorgu::defaultSearchColumns()
{
    static const QStringList list = {
        QStringLiteral("FIRMA_ADI2"), QStringLiteral("FIRMA_ADI"),  QStringLiteral("CARIKOD"),
        QStringLiteral("YETKILI1"),   QStringLiteral("YETKILI2"),   QStringLiteral("YETKILI3"),
        QStringLiteral("TEL1"),       QStringLiteral("TEL2"),       QStringLiteral("TEL3"),
        QStringLiteral("CEP_TEL"),    QStringLiteral("FAX_TEL"),    QStringLiteral("E_MAIL"),
        QStringLiteral("HESAPNO"),    QStringLiteral("WEB_ADRESI"), QStringLiteral("MUSTERITIPI"),
        QStringLiteral("KAYITTURU"),  QStringLiteral("SEKTOR"),     QStringLiteral("DURUM"),
        QStringLiteral("IL"),         QStringLiteral("ILCE"),       QStringLiteral("ULKE"),
        QStringLiteral("ADRES"),      QStringLiteral("V_DAIRESI"),  QStringLiteral("V_NO"),
        QStringLiteral("OZELKOD1"),   QStringLiteral("OZELKOD2"),   QStringLiteral("OZELKOD3"),
        QStringLiteral("NOTU"),       QStringLiteral("ILGILI"),     QStringLiteral("BANKA"),
    };
    return list;
}

FirmaadiAraSorgu::FirmaadiAraSorgu(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_list(std::make_unique<Dataset>(db, tr))
{}

FirmaadiAraSorgu::~FirmaadiAraSorgu() = default;

void FirmaadiAraSorgu::loadRights()
{
    setRights(shell::RightsService(m_db, m_tr).load(m_ctx, QStringLiteral("cari")));
}

// Can be called directly with ready rights, without reading them from the database. The second
// value is kept as text and limits the list only when it is "E".
void FirmaadiAraSorgu::setRights(const shell::Rights& rights)
{
    m_balancesVisible = rights.has(shell::Right::OZELYETKI1);
    m_kendikaydinigor = rights.flag(shell::Right::KENDIKAYDINIGOR);
}

QStringList FirmaadiAraSorgu::searchColumns() const
{
    QStringList list = defaultSearchColumns();
    // Works on a copy, so the shared standard list stays complete for the next caller.
    if (!m_balancesVisible)
        for (const QString& c : balanceColumns()) list.removeAll(c);
    return list;
}

QString FirmaadiAraSorgu::searchableColumn(const QString& column) const
{
    // Text columns only: the list of the search bar and the text columns of
    // the grid (a header click makes its column the search column).
    static const QStringList gridText = {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("CHESAPTURU"),
                                         QStringLiteral("CARIDURUMU"), QStringLiteral("YETKILICEPNO")};
    // Starting from searchColumns keeps the balance right in force: without it "DURUM" gives an
    // empty name and search runs nothing. The same happens after a header click on a column that
    // is not text, such as KDVORANI.
    QStringList allowed = searchColumns();
    allowed += gridText;
    return findColumn(allowed, column);
}

QString FirmaadiAraSorgu::sortableColumn(const QString& column) const
{
    // FIRMA_KODU is no grid column but may be sorted. The balance columns go without the right,
    // because the order of the rows would tell who owes more even with the column hidden.
    QStringList allowed = gridColumns();
    allowed << QStringLiteral("FIRMA_KODU");
    if (!m_balancesVisible)
        for (const QString& c : balanceColumns()) allowed.removeAll(c);
    return findColumn(allowed, column);
}

// Returns the condition and adds its value to params in one step, so the two cannot drift apart.
// Without the restriction it returns an empty text and adds nothing, and the caller can append the
// result either way.
QString FirmaadiAraSorgu::ownerCondition(QVariantHash& params) const
{
    if (m_kendikaydinigor != kYes) return {};
    // An empty user name binds NULL and so lists nothing, never everything.
    params.insert(QStringLiteral("kullanici"), shell::sqlValue(m_ctx.kullanici));
    return QStringLiteral(" and kullanici = :kullanici");
}

QString FirmaadiAraSorgu::staffCondition(QVariantHash& params) const
{
    // Only "E" leaves the staff cards out; an empty input, as after the dialog has closed, lists
    // them too.
    if (inputs.firmaadi_personelharic != kYes) return {};
    params.insert(QStringLiteral("personel"), kStaff);
    // Cards without a kind are not staff and stay listed.
    return QStringLiteral(" and (kayitturu is null or kayitturu <> :personel)");
}

void FirmaadiAraSorgu::run(const Statement& statement)
{
    // Kept for totals, which must count with exactly the condition, values, order and limit of the
    // list on screen.
    m_where = statement.where;
    m_params = statement.params;
    m_order = statement.order;
    m_limited = statement.limited;
    // With the limit set this reads "select first 50 * from firmalar …", and without it "select *
    // from firmalar …". The order is applied before the 50 are taken, so it also decides which
    // cards they are.
    m_list->setSql(
        QStringLiteral("select %1* from firmalar where %2 order by %3")
            .arg(statement.limited ? QStringLiteral("first 50 ") : QString(), statement.where, statement.order));
    // The statements differ in their parameter names, so the values of the one before must not
    // linger.
    m_list->clearParams();
    m_list->setParams(statement.params);
    m_list->open();
    for (const QString& c : amountColumns()) m_list->setDisplayFormat(c, kAmountPattern);
}

// Opens the list the dialog starts with, newest key first and without the limit of 50. The result
// is true only when the caller gave a code and a card was found for it; the dialog then accepts
// that card by itself.
bool FirmaadiAraSorgu::openFirstList()
{
    Statement s;
    s.where = QStringLiteral("sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    const auto addInput = [&s](const QString& column, const QString& value) {
        // An input left empty adds no condition and so does not narrow the list.
        if (value.isEmpty()) return;
        // Both places take the same name: for carikod this adds " and carikod = cast(:carikod as
        // varchar(250))".
        s.where += QStringLiteral(" and %1 = cast(:%1 as varchar(250))").arg(column);
        s.params.insert(column, shell::sqlValue(value));
    };
    addInput(QStringLiteral("carikod"), inputs.firmaadi_carikod);
    addInput(QStringLiteral("ozelkod3"), inputs.firmaadi_ozelkod3);
    addInput(QStringLiteral("kayitturu"), inputs.firmaadi_kayitturu);
    s.where += ownerCondition(s.params);
    s.where += staffCondition(s.params);
    s.order = kNewestFirst;
    run(s);
    return !inputs.firmaadi_carikod.isEmpty() && !m_list->isEmpty();
}

// Tries up to three statements, from the strictest to the widest, and stops at the first that
// finds a card. It returns how many ran. After 0 the earlier list is untouched; after any other
// number the list is that of the last statement, which may be empty.
int FirmaadiAraSorgu::search(const AccountSearch& search)
{
    const QString column = searchableColumn(search.column);
    const QString text = search.text.left(kSearchTextLimit);
    // An empty beginning would fit every card that has a value in the column, so such a text runs
    // nothing.
    if (column.isEmpty() || shell::sqlValue(text).toString().isEmpty()) return 0;

    QVariantHash common;
    common.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    // Kept apart from the company condition because the title search below writes its own
    // comparison of the company.
    const QString filterLimits = staffCondition(common) + ownerCondition(common);
    const QString limits = QStringLiteral(" and sirketkodu = :sirketkodu") + filterLimits;

    // Runs one comparison together with the shared limits and tells whether it found a card. It
    // replaces the list even when it finds none.
    const auto attempt = [&](const QString& match, const QString& pattern, const QString& order) {
        Statement s;
        s.where = match + limits;
        s.params = common;
        s.params.insert(QStringLiteral("p"), pattern);
        s.order = order;
        s.limited = search.firstFifty;
        run(s);
        return !m_list->isEmpty();
    };
    const QString beginsWith = shell::sqlValue(text).toString();
    const QString anywhere = shell::likePattern(text, shell::Match::Contains);

    // First attempt: the column as stored, so the column's index serves a
    // begins-with search (STARTING WITH; LIKE with a parameter could not use
    // it). Anywhere-in-the-value is a LIKE with the text's own "%" and "_"
    // escaped.
    const QString firstCase =
        search.firstAttempt == LetterCase::Upper ? QStringLiteral("upper") : QStringLiteral("lower");
    // Only the typed text is turned to one case, here for example upper(cast(:p as varchar(250)));
    // the column is compared as stored. "Istanbul" stored in mixed case is therefore missed by
    // this attempt and left to the fallbacks.
    const QString firstText = QStringLiteral("%1(%2)").arg(firstCase, kBoundText);
    int statements = 1;
    if (search.contains ? attempt(column + QStringLiteral(" like ") + firstText + kEscape, anywhere, kNewestFirst)
                        : attempt(column + QStringLiteral(" starting with ") + firstText, beginsWith, kNewestFirst))
        return statements;

    // The fallbacks compare both sides folded alike, "i", "ı", "I" and "İ"
    // as one letter, so "istanbul" finds "İSTANBUL" and "o'brien" "O'Brien".
    const QString foldedColumn = shell::foldedSql(column);
    // The folding is done by the server on the parameter too, so the typed text is bound as it is
    // and both sides follow the same rule.
    const QString foldedText = shell::foldedSql(kBoundText);
    ++statements;
    if (search.contains) {
        // The result is not tested, since this is the last attempt of an anywhere search: such a
        // search ends after two statements, found or not.
        attempt(foldedColumn + QStringLiteral(" like ") + foldedText + kEscape, anywhere, kOldestFirst);
        return statements;  // the third attempt would repeat this one
    }
    if (column == QLatin1String("FIRMA_ADI")) {
        // Served by the index over the company and the folded title
        // (FIRMALAR_SIRKETKODU_ADI_KATLI): its key holds the company, so the
        // plain company comparison is kept out of the index choice ("|| ''").
        Statement s;
        // For company "01" the left side of a card titled "İstanbul" is "01|ISTANBUL", and the
        // typed "ist" makes the right side "01|IST". The "|" keeps the company and the title
        // apart. The server uses an index over an expression only when the statement spells the
        // same expression, so the left side must change together with the index.
        s.where = QStringLiteral(
                      "sirketkodu || '|' || replace(upper(firma_adi), 'İ', 'I') starting with "
                      "cast(:sirketkodu as varchar(10)) || '|' || ") +
                  foldedText + QStringLiteral(" and sirketkodu || '' = :sirketkodu") + filterLimits;
        s.params = common;
        s.params.insert(QStringLiteral("p"), beginsWith);
        s.order = kOldestFirst;
        s.limited = search.firstFifty;
        run(s);
        // Only a hit returns here; an empty list goes on to the third attempt, as it does for the
        // other columns.
        if (!m_list->isEmpty()) return statements;
    } else if (attempt(foldedColumn + QStringLiteral(" starting with ") + foldedText, beginsWith, kOldestFirst)) {
        return statements;
    }

    ++statements;
    // The last attempt widens a begins-with search to anywhere in the value, so "ist" also finds
    // "YENI ISTANBUL". It returns 3 whether or not a card was found.
    attempt(foldedColumn + QStringLiteral(" like ") + foldedText + kEscape, anywhere, kOldestFirst);
    return statements;
}

// Opens a fresh list over the whole company, ascending and without the limit of 50. Of the earlier
// conditions only the owner and staff limits are built again; a search text or a code given by the
// caller does not carry over. A column that may not be sorted returns false before anything runs.
bool FirmaadiAraSorgu::sortBy(const QString& column)
{
    const QString field = sortableColumn(column);
    if (field.isEmpty()) return false;
    Statement s;
    s.where = QStringLiteral("sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    s.where += ownerCondition(s.params);
    s.where += staffCondition(s.params);
    s.order = QStringLiteral("firmalar.") + field;
    run(s);
    return true;
}

AccountListTotals FirmaadiAraSorgu::totals()
{
    AccountListTotals t;
    // Before the first list there is no condition to repeat, so the result is returned as created.
    if (!m_list->isOpen() || m_where.isEmpty()) return t;
    // For a limited list the inner select takes the same first 50 in the same order, and the sums
    // run over those alone: with 80 matching cards the count is 50, as in the grid. Summing
    // directly with "first 50" would limit the single result row and not the cards.
    const QString sql =
        m_limited ? QStringLiteral(
                        "select count(*), sum(borc), sum(alacak), sum(bakiye) from (select first 50 borc, "
                        "alacak, bakiye from firmalar where %1 order by %2)")
                        .arg(m_where, m_order)
                  : QStringLiteral("select count(*), sum(borc), sum(alacak), sum(bakiye) from firmalar where %1")
                        .arg(m_where);
    Query q(m_db, m_tr);
    q.prepare(sql);
    q.bindAll(m_params);
    q.execute();
    if (q.next()) {
        t.count = q.value(0).toLongLong();
        t.borc = q.value(1).toDouble();
        t.alacak = q.value(2).toDouble();
        t.bakiye = q.value(3).toDouble();
    }
    q.close();
    return t;
}

// Returns "-1" for a closed or empty list, for no current row and for a card without a key, so
// callers need to compare with that one text only.
QString FirmaadiAraSorgu::key() const
{
    if (!m_list->isOpen() || m_list->currentRow() < 0 || m_list->isEmpty()) return QStringLiteral("-1");
    const QVariant k = m_list->value(QStringLiteral("FIRMA_KODU"));
    return k.isNull() ? QStringLiteral("-1") : QString::number(k.toLongLong());
}

// Looks at the current card alone and wants the whole value in the same letter case: "abc" does
// not match "ABC", nor does the beginning of a longer title. An unknown column or an empty text
// never matches.
bool FirmaadiAraSorgu::currentMatches(const QString& column, const QString& text) const
{
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->fieldIndex(column) < 0) return false;
    const QString stored = shell::sqlValue(text).toString();
    return !stored.isEmpty() && m_list->asString(column) == stored;
}

}  // namespace nor::accounts
