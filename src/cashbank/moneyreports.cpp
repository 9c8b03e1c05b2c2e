/*
 * Builds the cash and bank reports: the definitions that shell::ReportQuery works from, and the
 * figures shown with a listing. listele() starts a listing and drops the cached ListingPass;
 * count(), the footer and figures() then share one pass, computed when first needed.
 * broughtForward() sums the time before the listed period and overall() the whole company. Sums
 * taken here are kept per currency or turned into TL at each row's own rate.
 * updateRunningBalance() is the one method here that writes to the book.
 */
#include "moneyreports.h"

#include "reportmoneyrules.h"

#include "booksides.h"
#include "decimal.h"
#include "displayformat.h"
#include "documentsums.h"
#include "moneybalances.h"
#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

namespace nor::cashbank {

const QString MoneyReports::kNoSort = QStringLiteral("SIRALAMA SECIN");
const QString MoneyReports::kIndexRequired = QStringLiteral("Öncelikle İndex Secmelisiniz");

namespace {

using shell::Criterion;
using shell::CriterionKind;
using shell::criteria::date;
using shell::criteria::number;
using shell::criteria::text;

// The criteria the carried-forward sums leave out: the listed period.
const QString kPeriod = QStringLiteral("period");

// Takes a copy and returns it, so it can wrap any criterion builder inside a chain of criteria.
Criterion withDistinct(Criterion c, const char* column)
{
    c.distinctColumn = QString::fromLatin1(column);
    return c;
}

Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items)
{
    // The lower-cased QByteArray is a temporary that lives until the end of this full expression,
    // long enough for withDistinct() to copy its characters into a QString.
    Criterion c = withDistinct(shell::criteria::of(CriterionKind::Choice, name, caption, column),
                               QByteArray(column).toLower().constData());
    // The blank first item lets the choice stay open; overall(), for one, takes a blank currency
    // as no limit.
    c.items = QStringList{QString()} + items;
    return c;
}

// Two criteria on one column make up the period, ">=" for the first box and "<=" for the second.
// Both get the group kPeriod, which broughtForward() leaves out of its conditions. A date pair
// that should still narrow the carried-forward sums must therefore have its group cleared
// afterwards, as both definitions do for DEGISTIRMETARIHI.
QList<Criterion> period(const char* first, const char* second, const char* caption, const char* column)
{
    Criterion from = date(first, caption, column, ">=");
    from.rangeTo = QString::fromLatin1(second);
    Criterion to = date(second, "", column, "<=");
    from.group = to.group = kPeriod;
    return {from, to};
}

// Like period() but without a group, so these limits also hold for the carried-forward sums.
QList<Criterion> range(CriterionKind kind, const char* first, const char* second, const char* caption,
                       const char* column)
{
    return {shell::criteria::of(kind, first, caption, column, ">="),
            shell::criteria::of(kind, second, "", column, "<=")};
}

Criterion description()
{
    // The toggle has to be the same name that containsTick() gives its option, since the name is
    // what ties the two criteria together.
    Criterion c = withDistinct(
        shell::criteria::of(CriterionKind::TextOrContains, "edt_aciklama", "Acıklama", "ACIKLAMA"), "ACIKLAMA");
    c.toggle = QStringLiteral("CheckBox1");
    return c;
}

Criterion containsTick()
{
    return shell::criteria::of(CriterionKind::Option, "CheckBox1", "İçindeki Kelime İle Ara");
}

// A row's amount is in its own currency (`PARABIRIMI`) at its own rates.
const shell::DocumentSums kRowSums{
    QStringLiteral("PARABIRIMI"), QStringLiteral("USDKURU"), QStringLiteral("EUROKURU"), {}};

// A group sum in TL: each row at its own rate (a row is a document).
void addGroupTl(shell::ReportDefinition& d, const QString& alias, const char* amount, const char* less = nullptr)
{
    // A null less becomes an empty name, meaning that nothing is subtracted. TBAKIYE passes both
    // sides: a cash group with 500 TL of GELIR and 200 TL of GIDER comes to 300.
    shell::addGroupTl(d, kRowSums, alias, QString::fromLatin1(amount), less ? QString::fromLatin1(less) : QString());
}

shell::ReportDefinition common(MoneyLists::Book book)
{
    shell::ReportDefinition d;
    d.keyField = QStringLiteral("KAYITNO");
    d.companyField.clear();  // the company criterion decides
    d.noSort = MoneyReports::kNoSort;
    d.sortColumns = MoneyReports::sortWords(book);
    d.reportMenu = QStringLiteral(" Rapor ");
    d.totalsNote = shell::DocumentSums::kNote;
    d.sourceParams = kRowSums.params();
    // Names the amount columns of both books, so each report's money list also holds the two side
    // columns of the other book, which its own column list does not have.
    d.money = kRowSums.money({"TUTAR", "GELIR", "GIDER", "GIRIS", "CIKIS", "BAKIYE"});
    return d;
}

}  // namespace

// Gives the two company boxes, the criterion that reads them and, for a reader limited to own
// rows, one on the user who wrote the row. The boxes are plain inputs; the condition comes from
// the custom criterion's build function, which looks their values up by name, so renaming a box
// means changing the lookups here and in listsWholeCompany() too.
QList<Criterion> reportCompanyCriteria(const shell::LoginContext& ctx, const ReportReader& reader)
{
    Criterion from = shell::criteria::input("edt_sirketkodu1", "Şirket Kodu");
    Criterion to = shell::criteria::input("edt_sirketkodu2", "");
    Criterion company;
    company.kind = CriterionKind::Custom;
    company.name = QStringLiteral("sirketkodu");
    // Copied into locals and captured by value, because the build function is kept in the
    // criterion and runs after this call has returned.
    const QString user = ctx.kullanicikodu;
    const QString module = reader.module;
    // Without a range: the current company. With one: only the companies in
    // it that the user holds a rights row of this report for.
    company.build = [user, module](const shell::CriteriaValues& v, shell::SqlConditions& k) {
        const QString low = v.text(QStringLiteral("edt_sirketkodu1")).trimmed();
        const QString high = v.text(QStringLiteral("edt_sirketkodu2")).trimmed();
        if (low.isEmpty() && high.isEmpty()) {
            // The parameter name is written out instead of being bound through k.bind(), so
            // whoever runs the conditions has to supply its value, as broughtForward() does.
            k.text += QStringLiteral(" and SIRKETKODU = :sirketkodu");
            return;
        }
        // Each end works alone: "02" as the low end with no high end takes in the companies from
        // "02" upward, which the subquery below then cuts down to those with a rights row for this
        // user and report.
        if (!low.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), ">=", low);
        if (!high.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), "<=", high);
        k.text += QStringLiteral(
                      " and SIRKETKODU in (select SIRKETKODU from KULLANICILAR where KULLANICI_KODU = %1 "
                      "and MODULADI = %2)")
                      .arg(k.bind(shell::sqlValue(user)), k.bind(shell::sqlValue(module)));
    };
    QList<Criterion> out{from, to, company};
    // This criterion has no group, so it narrows the carried-forward sums as well as the listing.
    if (reader.ownRowsOnly) {
        Criterion own;
        own.kind = CriterionKind::Custom;
        own.name = QStringLiteral("kendikaydi");
        // The rows keep the short user name that wrote them.
        own.build = [name = ctx.kullanici](const shell::CriteriaValues&, shell::SqlConditions& k) {
            k.compare(QStringLiteral("KULLANICI"), "=", name);
        };
        out << own;
    }
    return out;
}

QStringList MoneyReports::sortWords(MoneyLists::Book book)
{
    if (book == MoneyLists::Book::Cash)
        return {QStringLiteral("Islemtarihi"),     QStringLiteral("Cariunvan"),     QStringLiteral("Kayitno"),
                QStringLiteral("Parabirimi"),      QStringLiteral("Kasakodu"),      QStringLiteral("Kasaadi"),
                QStringLiteral("Carikod"),         QStringLiteral("Evrakno"),       QStringLiteral("Islemturu"),
                QStringLiteral("Islemcinsi"),      QStringLiteral("Aciklama"),      QStringLiteral("Ozelkod1"),
                QStringLiteral("Tutar"),           QStringLiteral("Gelir"),         QStringLiteral("Gider"),
                QStringLiteral("Satistemsilcisi"), QStringLiteral("Evrakkayitno"),  QStringLiteral("Evrakturu"),
                QStringLiteral("Sirketkodu"),      QStringLiteral("Tahsilatiyapan")};
    return {QStringLiteral("Kayitno"),      QStringLiteral("bankakodu"),       QStringLiteral("bankaadi"),
            QStringLiteral("Carikod"),      QStringLiteral("Cariunvan"),       QStringLiteral("Evrakno"),
            QStringLiteral("Evrakturu"),    QStringLiteral("Islemtarihi"),     QStringLiteral("Islemturu"),
            QStringLiteral("Islemcinsi"),   QStringLiteral("Aciklama"),        QStringLiteral("Ozelkod1"),
            QStringLiteral("Tutar"),        QStringLiteral("Giris"),           QStringLiteral("Cikis"),
            QStringLiteral("Kullanici"),    QStringLiteral("Evrakkayitno"),    QStringLiteral("Evrakcinsi"),
            QStringLiteral("Muhasebekodu"), QStringLiteral("Satistemsilcisi"), QStringLiteral("Sirketkodu")};
}

// ctx and reader are used only for the company and own-row criteria, so empty ones still give a
// full definition; the registration at the end of the file depends on that.
shell::ReportDefinition cashReportDefinition(const shell::LoginContext& ctx, const ReportReader& reader)
{
    shell::ReportDefinition d = common(MoneyLists::Book::Cash);
    d.title = QStringLiteral("Kasa Raporu");
    d.objectName = QStringLiteral("Tfrm_kasarapor");
    d.table = QStringLiteral("KASA");
    d.distinctTable = QStringLiteral("kasa");
    d.criteria = reportCompanyCriteria(ctx, reader);
    d.criteria << period("edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI")
               << range(CriterionKind::Text, "edt_evrakno1", "edt_evrakno2", "Evrak No", "EVRAKNO")
               << range(CriterionKind::Text, "edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD")
               << text("edt_cariunvan", "Carı Ünvan", "CARIUNVAN")
               << choice("cmb_islemturu", "İşlem Türü", "ISLEMTURU", {QStringLiteral("Gelir"), QStringLiteral("Gider")})
               << choice("cmb_islemcinsi", "İşlem Cinsi", "ISLEMCINSI",
                         {QStringLiteral("Banka"), QStringLiteral("Nakit")})
               << description() << containsTick()
               << choice("cmb_parabirimi", "Para Birimi", "PARABIRIMI",
                         {QStringLiteral("YTL"), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")})
               << withDistinct(text("edt_kaynak", "Kaynak/E.Türü", "EVRAKTURU"), "evrakturu")
               << withDistinct(text("edt_ozelkod", "Özel Kod", "OZELKOD1"), "ozelkod1")
               << choice("EDT_KASAADI", "Kasa Adı", "KASAADI",
                         {QStringLiteral("KASA"), QStringLiteral("KASAYTL"), QStringLiteral("KASAUSD"),
                          QStringLiteral("KASAEURO")});
    // Walked one by one instead of being streamed in as a pair, because both ends need the
    // distinct column.
    for (Criterion c : range(CriterionKind::Text, "edt_KASAKODU1", "edt_KASAKODU2", "Kasa Kodu", "KASAKODU"))
        d.criteria << withDistinct(c, "KASAKODU");
    d.criteria << choice("edt_kilit", "Kilit Durumu", "KILIT", {QStringLiteral("E"), QStringLiteral("H")})
               << withDistinct(text("edt_kullanici", "Kullanıcı", "KULLANICI"), "kullanici")
               << range(CriterionKind::Number, "edt_tutar1", "edt_tutar2", "Tutar", "TUTAR")
               << range(CriterionKind::Number, "edt_kayitno1", "edt_kayitno2", "Kayit No", "KAYITNO")
               << choice("edt_karsihesap", "Karşı Hesap", "KARSIHESAP", {QStringLiteral("E"), QStringLiteral("H")})
               << withDistinct(text("edt_tahsilatiyapan", "Tahsildar", "TAHSILATIYAPAN"), "tahsilatiyapan")
               << withDistinct(text("edt_satistemsilcisi", "S.Temsilcisi", "SATISTEMSILCISI"), "satistemsilcisi")
               << period("edt_degistirmetarihi1", "edt_degistirmetarihi2", "Değ.Tarihi", "DEGISTIRMETARIHI");
    // Only the transaction dates bound the carried-forward figures.
    for (Criterion& c : d.criteria)
        if (c.column == QLatin1String("DEGISTIRMETARIHI")) c.group.clear();
    // Each column's caption is its field name.
    for (const char* field :
         {"KAYITNO",         "ISLEMTARIHI",    "EVRAKNO",    "KASAKODU",    "KASAADI",    "CARIKOD",    "CARIUNVAN",
          "ISLEMTURU",       "ISLEMCINSI",     "ACIKLAMA",   "OZELKOD1",    "TUTAR",      "PARABIRIMI", "GELIR",
          "GIDER",           "BAKIYE",         "TLTUTARI",   "DOLARTUTARI", "EUROTUTARI", "EVRAKTURU",  "EVRAKKAYITNO",
          "SATISTEMSILCISI", "TAHSILATIYAPAN", "KARSIHESAP", "KILIT",       "KULLANICI",  "SIRKETKODU"})
        d.columns.append({QString::fromLatin1(field), QString::fromLatin1(field), {}});
    const QString amounts = QStringLiteral("#,##0.00");
    // These items are a count and plain sums over the fields of amountColumns(), which lets
    // footerTotals() answer them from the cached pass. A footer item on another field, or of a
    // kind other than count, sum or average, sends the whole footer to the base class.
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("GELIR"), SummaryKind::Sum, amounts},
                {QStringLiteral("GIDER"), SummaryKind::Sum, amounts},
                {QStringLiteral("TUTAR"), SummaryKind::Sum, amounts}};
    d.groupFooter = d.footer;
    // The group report in TL through each row's rate.
    addGroupTl(d, QStringLiteral("TGENELTOPLAM"), "TUTAR");
    addGroupTl(d, QStringLiteral("TGIDER"), "GIDER");
    addGroupTl(d, QStringLiteral("TGELIR"), "GELIR");
    addGroupTl(d, QStringLiteral("TBAKIYE"), "GELIR", "GIDER");
    d.groupLayout = QStringLiteral("kasagrupraporu1.frf");
    d.layoutFile = QStringLiteral("KASARAPTABLOAYAR.ini");
    d.emptyText = QStringLiteral("<Gösterilecek kayıt yok>");
    // A cash book of years is listed screen by screen; its count, totals and
    // footer come from the server.
    d.listOnDemand = true;
    return d;
}

// Follows the cash definition with GIRIS and CIKIS in place of GELIR and GIDER, and puts the bank
// code range straight after the company criteria. It differs in that it does not set listOnDemand,
// gives its footer sums no format of their own and names a fastReportAlias.
shell::ReportDefinition bankReportDefinition(const shell::LoginContext& ctx, const ReportReader& reader)
{
    shell::ReportDefinition d = common(MoneyLists::Book::Bank);
    d.title = QStringLiteral("Banka Raporu");
    d.objectName = QStringLiteral("Tfrm_bankarapor");
    d.table = QStringLiteral("BANKA");
    d.distinctTable = QStringLiteral("banka");
    d.criteria = reportCompanyCriteria(ctx, reader);
    for (Criterion c : range(CriterionKind::Text, "edt_bkodu1", "edt_bkodu2", "Banka Kodu", "BANKAKODU"))
        d.criteria << withDistinct(c, "bankakodu");
    d.criteria << period("edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI")
               << range(CriterionKind::Text, "edt_evrakno1", "edt_evrakno2", "Evrak No", "EVRAKNO")
               << range(CriterionKind::Text, "edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD")
               << text("edt_cariunvan", "Carı Ünvan", "CARIUNVAN")
               << choice("cmb_islemturu", "İşlem Türü", "ISLEMTURU", {QStringLiteral("Giriş"), QStringLiteral("Çıkış")})
               << choice("cmb_islemcinsi", "İşlem Cinsi", "ISLEMCINSI",
                         {QStringLiteral("Nakit"), QStringLiteral("Kasaya"), QStringLiteral("Banka"),
                          QStringLiteral("Cari")})
               << description() << containsTick()
               << choice("edt_kilit", "Kilit Durumu", "KILIT", {QStringLiteral("E"), QStringLiteral("H")})
               << range(CriterionKind::Number, "edt_kayitno1", "edt_kayitno2", "Kayit No", "KAYITNO")
               << choice("edt_karsihesap", "Karşı Hesap", "KARSIHESAP", {QStringLiteral("E"), QStringLiteral("H")})
               << choice("cmb_parabirimi", "Para Birimi", "PARABIRIMI",
                         {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")})
               << withDistinct(text("edt_kaynak", "Kaynak", "EVRAKCINSI"), "evrakcinsi")
               << range(CriterionKind::Number, "edt_tutar1", "edt_tutar2", "Tutar", "TUTAR")
               << withDistinct(text("edt_kullanici", "Kullanıcı", "KULLANICI"), "kullanici")
               << range(CriterionKind::Text, "edt_muhkodu1", "edt_muhkodu2", "Muhasebe K.", "MUHASEBEKODU")
               << withDistinct(text("edt_satistemsilcisi", "S.Temsilcisi", "SATISTEMSILCISI"), "SATISTEMSILCISI")
               << withDistinct(text("edt_ozelkod1", "Özel Kod", "OZELKOD1"), "OZELKOD1")
               << period("edt_degistirmetarihi1", "edt_degistirmetarihi2", "Değ.Tarihi", "DEGISTIRMETARIHI");
    // Same step as in the cash definition: with the group left on, broughtForward() would drop the
    // change-date limit together with the listing's period.
    for (Criterion& c : d.criteria)
        if (c.column == QLatin1String("DEGISTIRMETARIHI")) c.group.clear();
    for (const char* field :
         {"KAYITNO",         "BANKAKODU",  "BANKAADI",   "ISLEMTARIHI", "VADETARIHI", "EVRAKNO",      "CARIKOD",
          "CARIUNVAN",       "ISLEMTURU",  "ISLEMCINSI", "ACIKLAMA",    "OZELKOD1",   "TUTAR",        "PARABIRIMI",
          "GIRIS",           "CIKIS",      "BAKIYE",     "EVRAKCINSI",  "EVRAKTURU",  "EVRAKKAYITNO", "MUHASEBEKODU",
          "SATISTEMSILCISI", "KARSIHESAP", "KILIT",      "KULLANICI",   "SIRKETKODU"}) {
        const QString f = QString::fromLatin1(field);
        // Only the key column gets a caption that differs from its field name.
        d.columns.append({f, f == QLatin1String("KAYITNO") ? QStringLiteral("K.NO") : f, {}});
    }
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("GIRIS"), SummaryKind::Sum, {}},
                {QStringLiteral("CIKIS"), SummaryKind::Sum, {}},
                {QStringLiteral("TUTAR"), SummaryKind::Sum, {}}};
    d.groupFooter = d.footer;
    // The group report in TL through each row's rate.
    addGroupTl(d, QStringLiteral("TGENELTOPLAM"), "TUTAR");
    addGroupTl(d, QStringLiteral("TCIKIS"), "CIKIS");
    addGroupTl(d, QStringLiteral("TGIRIS"), "GIRIS");
    addGroupTl(d, QStringLiteral("TBAKIYE"), "GIRIS", "CIKIS");
    d.groupLayout = QStringLiteral("bankagrupraporu1.frf");
    d.layoutFile = QStringLiteral("BANKARAPTABLOAYAR.ini");
    d.fastReportAlias = QStringLiteral("banka");
    d.emptyText = QStringLiteral("<Gösterilecek kayıt yok.İstediğiniz Alanları Doldurup Listeye Basın.>");
    return d;
}

// The base class is built before m_book is set, so the definition has to be chosen from the book
// argument and not from the member.
MoneyReports::MoneyReports(Database& db, Transaction& tr, shell::LoginContext ctx, MoneyLists::Book book,
                           const ReportReader& reader)
    : shell::ReportQuery(
          db, tr, ctx,
          book == MoneyLists::Book::Cash ? cashReportDefinition(ctx, reader) : bankReportDefinition(ctx, reader)),
      m_book(book)
{}

QString MoneyFigures::text(const TlFigure& figure)
{
    return figure.text(QStringLiteral("#,###.00"));
}

QString MoneyReports::amountText(double value)
{
    // A zero total is shown in the totals' format too ("0,00" beside "1.180,00").
    return displayformat::formatNumber(value, QStringLiteral("#,###.00"));
}

namespace {

// The income and expense of `rows` ("select * from … where …"; bank:
// incoming and outgoing) in TL, rows of several currencies never added as
// they stand: a foreign row's amount to the kuruş at its own rate, to the
// kuruş (the money model's rule), summed; what no rate turns into TL apart,
// per currency.
MoneyFigures tlFigures(Database& db, Transaction& tr, columns::ListStatement rows, bool cash)
{
    // rows is taken by value, so adding the parameters for the in and out expressions leaves the
    // caller's statement as it was.
    rows.params.insert(sides::params(cash));
    const QList<TlFigure> f = kRowSums.figures(
        db, tr, rows, {sides::inAmount(QStringLiteral("TUTAR")), sides::outAmount(QStringLiteral("TUTAR"))});
    // f follows the order of the expressions passed in: index 0 is the in side and index 1 the out
    // side. The two TL sums come first in the result, then the two remainders without a rate.
    return {f.at(0).tl, f.at(1).tl, f.at(0).withoutRate, f.at(1).withoutRate};
}

}  // namespace

// The names are in upper case because footerTotals() compares them after toUpper(). Their order
// also fixes where listingPass() finds each sum in its result row.
QStringList MoneyReports::amountColumns() const
{
    return m_book == MoneyLists::Book::Cash
               ? QStringList{QStringLiteral("GELIR"), QStringLiteral("GIDER"), QStringLiteral("TUTAR")}
               : QStringList{QStringLiteral("GIRIS"), QStringLiteral("CIKIS"), QStringLiteral("TUTAR")};
}

// where is joined directly to "where 1=1", so it has to be empty or begin with " and ". An empty
// one sums the whole table.
MoneyFigures MoneyReports::sums(const QString& where, const QVariantHash& params)
{
    return tlFigures(m_db, m_tr, {QStringLiteral("select * from %1 where 1=1").arg(definition().table) + where, params},
                     m_book == MoneyLists::Book::Cash);
}

// The cache is dropped before the new listing starts, so that count(), the footer and figures()
// cannot return numbers that belong to the previous criteria.
columns::ListStatement MoneyReports::listele(const shell::CriteriaValues& values)
{
    m_listing.reset();
    return shell::ReportQuery::listele(values);
}

// Runs its queries on the first call after listele() and returns the cached result from then on.
// The reference points into the cache, so it must not be kept across the next listele(), which
// clears it.
const MoneyReports::ListingPass& MoneyReports::listingPass() const
{
    if (m_listing) return *m_listing;
    // The count and the footer's sums of a long listing come from one pass
    // over its rows rather than one each.
    const bool cash = m_book == MoneyLists::Book::Cash;
    // Per currency: the footer's sums of a row's own amounts never add currencies up.
    QStringList figures{QStringLiteral("PARABIRIMI"), QStringLiteral("count(*)")};
    const QStringList amounts = amountColumns();
    // Each amount takes two result columns after the currency and the row count: in the cash book
    // GELIR is at 2 and 3, GIDER at 4 and 5, TUTAR at 6 and 7. count() of a column skips nulls,
    // which gives the right divisor for an average.
    for (const QString& column : amounts) figures << QStringLiteral("sum(%1), count(%1)").arg(column);
    Query q(m_db, m_tr);
    // The listing's statement has to begin with "select * ": exactly those 9 characters are cut
    // off so that the grouped figures can stand in front of the rest.
    q.prepare(QStringLiteral("select ") + figures.join(QStringLiteral(", ")) + QLatin1Char(' ') +
              fromWhere().mid(QStringLiteral("select * ").size()) + QStringLiteral(" group by PARABIRIMI"));
    QVariantHash values;
    // Names are compared in upper case on both sides, so the spelling in the statement and in the
    // hash may differ in case. A name with no entry is bound to an invalid QVariant.
    for (auto it = params().cbegin(); it != params().cend(); ++it) values.insert(it.key().toUpper(), it.value());
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    ListingPass s;
    while (q.next()) {
        const QString currency = MoneyColumns::currencyOf(q.value(0));
        s.count += q.value(1).toLongLong();
        for (int i = 0; i < amounts.size(); ++i) {
            // The values are added and not assigned, because two stored currency texts can come
            // out of currencyOf() as the same key, and their groups then belong together.
            auto& [sum, cells] = s.columns[amounts[i]][currency];
            sum += q.value(2 + 2 * i).toDouble();
            cells += q.value(3 + 2 * i).toLongLong();
        }
    }
    q.close();
    // The income and expense in TL: each foreign row valued on its own.
    s.figures = tlFigures(m_db, m_tr, {fromWhere(), params()}, cash);
    // Stored only after both parts have succeeded, so an exception from a query leaves the cache
    // empty and the next call starts afresh.
    m_listing = s;
    return *m_listing;
}

qint64 MoneyReports::count()
{
    return listingPass().count;
}

// A definition that names totals goes to the base class. The two definitions above set none, so
// for them the count comes from the cached pass and the footer, when it has items, from
// footerTotals().
shell::ReportTotals MoneyReports::listingTotals(const Dataset& rows, const QList<SummaryItem>& footer)
{
    // Its income and expense come from the same pass; totals of the frame's would need the frame's.
    if (!definition().totals.isEmpty()) return shell::ReportQuery::listingTotals(rows, footer);
    shell::ReportTotals t;
    t.count = listingPass().count;
    if (!footer.isEmpty()) t.footer = footerTotals(rows, footer);
    return t;
}

std::optional<QHash<QString, QVariant>> MoneyReports::footerTotals(const Dataset& rows,
                                                                   const QList<SummaryItem>& items) const
{
    const QStringList amounts = amountColumns();
    // All or nothing: one item that the pass cannot answer hands the whole list to the base class,
    // so a footer is never put together from two sources. A count is accepted on any field, since
    // it is the number of listed rows.
    for (const SummaryItem& item : items)
        if (item.kind != SummaryKind::Count && (!amounts.contains(item.field.toUpper()) ||
                                                (item.kind != SummaryKind::Sum && item.kind != SummaryKind::Average)))
            return shell::ReportQuery::footerTotals(rows, items);
    const ListingPass& s = listingPass();
    QHash<QString, QVariant> out;
    for (const SummaryItem& item : items) {
        QVariant v;
        if (item.kind == SummaryKind::Count) {
            v = s.count;
        } else {
            // As the grid sums fetched rows: per currency, nothing over no amounts.
            CurrencyAmounts amounts;
            // With two TL rows of 100 and 50 and one USD row of 20, a sum gives 150 TL and 20 USD,
            // and an average gives 75 TL and 20 USD. The test on cells also keeps the average from
            // dividing by zero.
            const auto byCurrency = s.columns.value(item.field.toUpper());
            for (auto it = byCurrency.cbegin(); it != byCurrency.cend(); ++it) {
                const auto [sum, cells] = it.value();
                if (cells > 0)
                    amounts.add(it.key(), item.kind == SummaryKind::Sum ? sum : sum / static_cast<double>(cells));
            }
            // With no amount in any currency v stays an invalid QVariant, which differs from a sum
            // of 0.
            if (!amounts.isEmpty()) v = amounts.toVariant();
        }
        // Keyed by the field as the footer item spells it, not by the upper-case form used for the
        // lookup.
        out.insert(item.field, v);
    }
    return out;
}

// Tells overall() whether the listing's own figures can serve as the company's. A company range
// rules that out, since it may take in other companies or leave out the current one. Otherwise the
// conditions are built again without the company and currency criteria, and any text left over, a
// period for example, means that the listing covers only part of the company.
bool MoneyReports::listsWholeCompany() const
{
    const shell::CriteriaValues& v = values();
    if (!v.text(QStringLiteral("edt_sirketkodu1")).trimmed().isEmpty() ||
        !v.text(QStringLiteral("edt_sirketkodu2")).trimmed().isEmpty())
        return false;
    // Nothing but the company and the currency narrows the listing.
    return conditions(v,
                      [](const Criterion& c) {
                          return c.name != QLatin1String("sirketkodu") && c.name != QLatin1String("cmb_parabirimi");
                      })
        .text.isEmpty();
}

MoneyFigures MoneyReports::figures()
{
    return listingPass().figures;
}

// Without a valid first day there is nothing before the listing, and empty figures are returned.
MoneyFigures MoneyReports::broughtForward()
{
    const QDate start = values().date(QStringLiteral("edt_islemtarihi1"));
    if (!start.isValid()) return {};
    // Every criterion of the listing but its period, before its first day.
    shell::SqlConditions before = conditions(values(), [](const Criterion& c) { return c.group != kPeriod; });
    // The limit is midnight at the start of the first day. With 1 March as that day, a row of the
    // last evening of February is carried forward and a row at 09:00 on 1 March belongs to the
    // listing, so no row counts in both.
    before.text += QStringLiteral(" and ISLEMTARIHI < %1").arg(before.bind(QDateTime(start, QTime(0, 0))));
    // With no company range the criterion writes :sirketkodu without giving it a value, so the
    // current company is supplied here before the sums run.
    before.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(context().aktifsirketkodu));
    return sums(before.text, before.params);
}

// Covers the current company over all dates, limited only by a chosen currency. When
// listsWholeCompany() holds, the listing has the same rows and its cached figures save another
// query.
MoneyFigures MoneyReports::overall()
{
    if (listsWholeCompany()) return figures();
    shell::SqlConditions k;
    k.compare(QStringLiteral("SIRKETKODU"), "=", context().aktifsirketkodu);
    const QString currency = values().text(QStringLiteral("cmb_parabirimi")).trimmed();
    if (!currency.isEmpty()) k.compare(QStringLiteral("PARABIRIMI"), "=", currency);
    return sums(k.text, k.params);
}

// Reads the listed rows in their order, lets MoneyBalances turn the net movements into balances
// and writes each one back by its key. As each balance builds on the rows before it, the order of
// the statement decides the result. Returns the number of balances.
int MoneyReports::updateRunningBalance(const columns::ListStatement& rows)
{
    const bool cash = m_book == MoneyLists::Book::Cash;
    UnitOfWork unit(m_tr);
    QList<MoneyBalances::BookMovement> movements;
    {
        // The block closes the reading query before the updates begin; by then the movements hold
        // everything the balances need.
        Query read(m_db, m_tr);
        QString sql = rows.sql;
        // Overwrites the first 8 characters, so the statement has to begin with "select *"; its
        // conditions and order stay as they are. The loop reads by position: key, kind and amount
        // are 0 to 2, and runningColumns() has to supply the place's code, its name and the
        // currency as 3 to 5.
        sql.replace(0, QStringLiteral("select *").size(),
                    QStringLiteral("select KAYITNO, ISLEMTURU, TUTAR, ") + MoneyBalances::runningColumns(cash));
        read.prepare(sql);
        QVariantHash values;
        for (auto it = rows.params.cbegin(); it != rows.params.cend(); ++it)
            values.insert(it.key().toUpper(), it.value());
        for (const QString& name : read.parameterNames()) read.bind(name, values.value(name.toUpper()));
        read.execute();
        while (read.next())
            // Each row moves the balance as every figure of the books counts it: by its kind.
            movements.append({read.value(0).toLongLong(), MoneyBalances::placeOf(read.value(3), read.value(4)),
                              read.value(5).toString(),
                              sides::net(cash, read.value(1).toString(), read.value(2).toDouble())});
        read.close();
    }
    const QList<QPair<qint64, double>> balances = MoneyBalances::runningBalances(movements);
    Query write(m_db, m_tr);
    // Prepared once and executed for each row with new values, so that the statement is not parsed
    // again for every balance.
    write.prepare(QStringLiteral("update %1 set BAKIYE = :b where KAYITNO = :k").arg(definition().table));
    for (const auto& [key, balance] : balances) {
        write.bind(QStringLiteral("b"), balance);
        write.bind(QStringLiteral("k"), key);
        write.execute();
    }
    // One commit covers all the rows. An exception in the loop leaves before this point, so a
    // half-updated run of balances is not committed here.
    unit.commit();
    return static_cast<int>(balances.size());
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_kasarapor", [] { return cashReportDefinition({}, {}); }};
// Both registrations stand last because objects of one source file are initialised in the order
// they are written: kNoSort, kPeriod and kRowSums, which the definitions use, are ready by then.
// The lambda builds its definition only when it is called.
const shell::reportmoney::Registered kRegistered2{"Tfrm_bankarapor", [] { return bankReportDefinition({}, {}); }};
}  // namespace

}  // namespace nor::cashbank
