/*
 * Lists account movements by the user's criteria, with brought-forward sums, per-currency totals,
 * grouped reports and two ledger corrections. The definition of controls, columns and totals
 * drives the base query, and its control names and total positions are read again by the methods
 * here. A listing comes first: it fixes the condition that the grouped reports reuse and prepares
 * the brought-forward select, which runs at most once per listing and is then kept in members. The
 * corrections check the user's right, change rows, refresh the balances of the accounts touched
 * and commit last.
 */
#include "movementreports.h"

#include "reportmoneyrules.h"

#include "accountbalance.h"
#include "amountformat.h"
#include "decimal.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "listmoney.h"
#include "query.h"
#include "rights.h"
#include "sqltext.h"
#include "unitofwork.h"

namespace nor::accounts {

// These texts stand above the registration at the end of the file, which can call the definition
// while the program starts. Statics of one file are built in order of definition, so they are
// ready by then. This one also marks "no sorting" in the definition and must not equal any of the
// order words.
const QString MovementReports::kNoIndex = QStringLiteral("İndex Secin");
const QString MovementReports::kIndexRequired = QStringLiteral("Öncelikle İndex Secmelisiniz");
const QString MovementReports::kStartDateRequired =
    QStringLiteral("Bu Raporu Almak İçin İşlem Tarihinin İlkine Başlangıc Tarihini Girmeniz Gerekmekte");
const QString MovementReports::kCurrencyRequired = QStringLiteral("Para Birimi Boş Olamaz");
// changeCurrency compares this with trimmed input and treats it as no choice, so it must not begin
// or end with a blank.
const QString MovementReports::kCurrencyDefault = QStringLiteral("PARA BİRİMİ");
const QString MovementReports::kRoundingQuestion = QStringLiteral("Kusuratları Düzeltmek İstiyormusunuz ? ");
const QString MovementReports::kRoundingDone = QStringLiteral("Tüm Kayıtlarda Kusurat Düzeltildi.");
const QString MovementReports::kCurrencyQuestion =
    QStringLiteral("Secili Kartların Para Birimini Değiştirmek İstiyor musunuz ? ");

namespace {

// The criteria the brought-forward sums leave out: the date range and the kind ticks.
const QString kPeriod = QStringLiteral("period");

using shell::criteria::date;
using shell::criteria::number;
using shell::criteria::text;

// Takes the criterion by value and returns the changed copy, so calls can be nested inside the
// criteria list; monthOf works the same way.
shell::Criterion withDistinct(shell::Criterion c, const char* column)
{
    c.distinctColumn = QString::fromLatin1(column);
    return c;
}

// `to` is the control name of the range's end and must match that criterion's name exactly, as
// "edt_vadetarihi1" points to "edt_vadetarihi2".
shell::Criterion monthOf(shell::Criterion c, const char* to)
{
    c.rangeTo = QString::fromLatin1(to);
    return c;
}

// The clause begins with a blank because grouped() appends it directly after the group columns;
// without the tick it is empty and every group stays.
QString havingClause(GroupedReport r, bool positiveOnly)
{
    if (!positiveOnly) return {};
    // Sums of doubles leave residues below a kuruş; a group counts as zero, or
    // as positive, by whole kuruş.
    switch (r) {
        case GroupedReport::BorcAlacakListesi:
        case GroupedReport::IslemCinsineGore:
        case GroupedReport::IslemTarihineGore:
            // Signed: only groups with more debit than credit remain. Debit 100 and credit 350
            // give -250, which is dropped here but kept by the default branch.
            return QStringLiteral(" having (sum(borc) - sum(alacak)) >= 0.005");
        default:
            // Either side counts, so only groups that balance to within half a kuruş fall out: a
            // residue of 0.0000001 goes, a difference of -0.01 stays.
            return QStringLiteral(" having abs(sum(borc) - sum(alacak)) >= 0.005");
    }
}

// groupedMoney() names TOPLAM_BORC, TOPLAM_ALACAK and BAKIYE again, so an alias renamed here must
// be renamed there too.
const QString kSums =
    QStringLiteral("count(*) ADET, sum(borc) TOPLAM_BORC, sum(alacak) TOPLAM_ALACAK, sum(borc) - sum(alacak) BAKIYE");

}  // namespace

MovementReports::MovementReports(Database& db, Transaction& tr, shell::LoginContext ctx)
    : shell::ReportQuery(db, tr, std::move(ctx), movementReportDefinition())
{}

QStringList MovementReports::orderWords()
{
    return {QStringLiteral("Kayitno"),          QStringLiteral("Carikod"),      QStringLiteral("Cariunvan"),
            QStringLiteral("Evrakno"),          QStringLiteral("Islemtarihi"),  QStringLiteral("Islemturu"),
            QStringLiteral("Aciklama"),         QStringLiteral("Borc"),         QStringLiteral("Alacak"),
            QStringLiteral("Vadetarihi"),       QStringLiteral("Ozelkod1"),     QStringLiteral("Ozelkod2"),
            QStringLiteral("Ekaciklama"),       QStringLiteral("Evrakdurumu"),  QStringLiteral("Kullanici"),
            QStringLiteral("Degistirmetarihi"), QStringLiteral("Evrakkayitno"), QStringLiteral("Evrakcinsi"),
            QStringLiteral("Sirketkodu")};
}

// These are the values looked for in ISLEMTURU, spelling and capitals included. The captions in
// the definition run parallel to them, so a kind added or moved here needs the same change there.
QStringList MovementReports::kindWords()
{
    return {QStringLiteral("Fatura"), QStringLiteral("Çek"),       QStringLiteral("Senet"), QStringLiteral("Havale"),
            QStringLiteral("Nakit"),  QStringLiteral("C.Hareket"), QStringLiteral("DEVİR"), QStringLiteral("VİRMAN")};
}

// Builds a new definition on each call; the constructor and the registration at the end of the
// file both use it. Control names are the links: criteria refer to each other by them, and
// listele(), startDate() and figures() look values up by the same strings, where a misspelt name
// would not be caught by the compiler.
shell::ReportDefinition movementReportDefinition()
{
    using shell::CriterionKind;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Carı Hareket Raporu");
    d.objectName = QStringLiteral("Tfrm_carihareketrapor");
    d.table = QStringLiteral("CARI_HAREKET");
    d.keyField = QStringLiteral("KAYITNO");
    shell::Criterion islemturu = withDistinct(
        shell::criteria::of(CriterionKind::Choice, "cmb_islemturu", "İşlem Türü", "ISLEMTURU"), "islemturu");
    // The empty item in front lets the box stand without a kind chosen.
    islemturu.items = QStringList{QString()} + MovementReports::kindWords();
    shell::Criterion aciklama = withDistinct(
        shell::criteria::of(CriterionKind::TextOrContains, "edt_aciklama", "Acıklama", "ACIKLAMA"), "aciklama");
    // Names the option "CheckBox3" further down in the criteria, whose caption offers the search
    // for a word inside the text.
    aciklama.toggle = QStringLiteral("CheckBox3");
    shell::Criterion parabirimi = withDistinct(
        shell::criteria::of(CriterionKind::Choice, "edt_parabirimi", "Para Birimi", "PARABIRIMI"), "parabirimi");
    parabirimi.items = {QString(), currency::kTl, currency::kUsd, currency::kEuro};
    shell::Criterion islemBas =
        monthOf(date("edt_islemtarihi1", "İşlem Tarihi", "ISLEMTARIHI", ">="), "edt_islemtarihi2");
    shell::Criterion islemSon = date("edt_islemtarihi2", "", "ISLEMTARIHI", "<=");
    shell::Criterion kinds = shell::criteria::of(CriterionKind::Ticks, "kinds", "İşlem Türü", "ISLEMTURU");
    kinds.items = MovementReports::kindWords();
    // Matched to the kind words by index. Only the last two differ: "DEVİR" and "VİRMAN" are the
    // stored words, "Devir" and "Virman" the captions.
    kinds.itemCaptions = {QStringLiteral("Fatura"), QStringLiteral("Çek"),   QStringLiteral("Senet"),
                          QStringLiteral("Havale"), QStringLiteral("Nakit"), QStringLiteral("C.Hareket"),
                          QStringLiteral("Devir"),  QStringLiteral("Virman")};
    // Has to happen before the criteria list is filled, because the list takes copies. A criterion
    // without this group would also restrict the brought-forward sums: with the start date left
    // in, they would ask for rows both before and after that day.
    islemBas.group = islemSon.group = kinds.group = kPeriod;
    // An option has no column of its own, so its column name is empty; it takes effect where its
    // tick is read, as "CheckBox2" is in listele().
    const auto option = [](const char* name, const char* caption) {
        return shell::criteria::of(CriterionKind::Option, name, caption, "");
    };
    d.criteria = {
        text("edt_evrakno1", "Evrak No", "EVRAKNO", ">="),
        text("edt_evrakno2", "", "EVRAKNO", "<="),
        text("edt_carikod1", "Carı Kod", "CARIKOD", ">="),
        text("edt_carikod2", "", "CARIKOD", "<="),
        text("edt_cariunvan", "Carı Ünvan", "CARIUNVAN"),
        islemturu,
        aciklama,
        option("CheckBox3", "İçindeki Kelime İle Ara"),
        parabirimi,
        monthOf(date("edt_vadetarihi1", "Vade Tarihi", "VADETARIHI", ">="), "edt_vadetarihi2"),
        date("edt_vadetarihi2", "", "VADETARIHI", "<="),
        withDistinct(text("edt_ozelkod1", "Özel Kod 1", "OZELKOD1"), "ozelkod1"),
        withDistinct(text("edt_ozelkod2", "Özel Kod 2", "OZELKOD2"), "ozelkod2"),
        withDistinct(text("edt_kaynak", "Kaynak", "EVRAKCINSI"), "evrakcinsi"),
        withDistinct(text("edt_kullanici", "Kullanıcı", "KULLANICI"), "kullanici"),
        withDistinct(text("edt_ekaciklama", "Ek Acıklama", "EKACIKLAMA"), "ekaciklama"),
        withDistinct(text("edt_evrakdurumu", "Evrak Durumu", "EVRAKDURUMU"), "evrakdurumu"),
        withDistinct(text("edt_satistemsilcisi", "Satış Temsilcisi", "SATISTEMSILCISI"), "satistemsilcisi"),
        monthOf(date("edt_degistirmetarihi1", "Değ.Tarihi", "DEGISTIRMETARIHI", ">="), "edt_degistirmetarihi2"),
        date("edt_degistirmetarihi2", "", "DEGISTIRMETARIHI", "<="),
        number("edt_borc1", "Borc", "BORC", ">="),
        number("edt_borc2", "", "BORC", "<="),
        number("edt_alacak1", "Alacak", "ALACAK", ">="),
        number("edt_alacak2", "", "ALACAK", "<="),
        number("edt_ozelbakiye1", "Bakiye", "BAKIYE", ">="),
        number("edt_ozelbakiye2", "", "BAKIYE", "<="),
        islemBas,
        islemSon,
        kinds,
        option("CheckBox1", "Bakiyesi Sıfır ( 0 ) Büyük olanlar"),
        option("CheckBox2", "Ekstrede Önceki Bakiyeyi Göster"),
    };
    const QString amountPattern = QStringLiteral("#,###.00");
    // Every column is headed by its field name except DOVIZKURU, which shows as KUR.
    for (const char* field : {"KAYITNO",    "ISLEMTARIHI",  "ISLEMTURU", "CARIKOD",         "CARIUNVAN",   "EVRAKNO",
                              "VADETARIHI", "BORC",         "ALACAK",    "BAKIYE",          "PARABIRIMI",  "ACIKLAMA",
                              "EKACIKLAMA", "OZELKOD1",     "OZELKOD2",  "SATISTEMSILCISI", "EVRAKDURUMU", "DOVIZKURU",
                              "D_BORC",     "D_ALACAK",     "D_BAKIYE",  "D_PARABIRIMI",    "E_BORC",      "E_ALACAK",
                              "E_BAKIYE",   "E_PARABIRIMI", "KILIT",     "MUHASEBEKODU"}) {
        const QString f = QString::fromLatin1(field);
        d.columns.append({f, f == QLatin1String("DOVIZKURU") ? QStringLiteral("KUR") : f});
    }
    d.noSort = MovementReports::kNoIndex;
    d.sortColumns = MovementReports::orderWords();
    // A group's balance is its debit less its credit: the rows' stored
    // BAKIYE is a running balance, empty until it is updated, and a sum of
    // running balances is no balance.
    d.groupSums = {QStringLiteral("sum(BORC) BORC"), QStringLiteral("sum(ALACAK) ALACAK"),
                   QStringLiteral("sum(BORC) - sum(ALACAK) BAKIYE")};
    d.groupLayout = QStringLiteral("carihareketgrupraporu1.frf");
    // An account row is in its own currency: the total boxes, the footer,
    // the group report and the lists add up per currency.
    const MoneyColumns money = shell::tableMoney(QStringLiteral("CARI_HAREKET"));
    d.groupCurrency = money.currency;
    // The order is fixed: figures() reads entry 0 as debit and entry 1 as credit, and
    // runningTotalTexts() takes the currency amounts by the same indexes. A new total belongs
    // after these.
    d.totals = {
        {QStringLiteral("edt_tborc"), QStringLiteral("T.Borc"), QStringLiteral("sum(BORC)"), money},
        {QStringLiteral("edt_talacak"), QStringLiteral("T.Alacak"), QStringLiteral("sum(ALACAK)"), money},
        {QStringLiteral("edt_bakiye"), QStringLiteral("Bakiye"), QStringLiteral("sum(BORC) - sum(ALACAK)"), money}};
    // Must be the name of the third total above, the one whose sign decides between the side words
    // that follow.
    d.balanceTotal = QStringLiteral("edt_bakiye");
    // In the order debit, credit, zero.
    d.sideWords = {balanceSideWord(BalanceSide::Debit), balanceSideWord(BalanceSide::Credit),
                   balanceSideWord(BalanceSide::Zero)};
    d.footer = {{QStringLiteral("ISLEMTARIHI"), SummaryKind::Count},
                {QStringLiteral("KAYITNO"), SummaryKind::Count},
                {QStringLiteral("BORC"), SummaryKind::Sum, amountPattern},
                {QStringLiteral("ALACAK"), SummaryKind::Sum, amountPattern},
                {QStringLiteral("VADETARIHI"), SummaryKind::Average, QStringLiteral("Vade: ")}};
    d.money = money;
    d.layoutFile = QStringLiteral("CARIHRAPTABLOAYAR.ini");
    d.fastReportAlias = StatementPrints::kFastReportAlias;
    d.distinctTable = QStringLiteral("cari_hareket");
    d.emptyText = QStringLiteral("<Gösterilecek kayıt yok>");
    d.shared << shell::shared::tableTools().inMenu(QStringLiteral("Diğer"));
    return d;
}

// Prepares two statements from one set of criteria: the list itself, returned to the caller, and
// the brought-forward sums, kept in m_before for broughtForward().
columns::ListStatement MovementReports::listele(const shell::CriteriaValues& values)
{
    // Brought forward: every criterion but the period, before the start date.
    shell::SqlConditions before = conditions(values, [](const shell::Criterion& c) { return c.group != kPeriod; });
    const QDate start = values.date(QStringLiteral("edt_islemtarihi1"));
    // Strictly before midnight of the start day, so that no row is counted both here and in the
    // period: a row of 23:59 the evening before is brought forward, one of 00:00 on the day itself
    // belongs to the list.
    if (start.isValid())
        before.text += QStringLiteral(" and islemtarihi < %1").arg(before.bind(QDateTime(start, QTime(0, 0))));
    // The select below names :sirketkodu itself, outside the text built from the criteria, so its
    // value is added by hand.
    before.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(context().aktifsirketkodu));
    // The class name is needed to reach the base version; a plain call would come back to this
    // method without end.
    const columns::ListStatement list = shell::ReportQuery::listele(values);
    // Each currency's rows apart: a USD row never adds into a TL figure.
    m_before = {QStringLiteral("select parabirimi, sum(borc), sum(alacak), count(*) from cari_hareket where "
                               "sirketkodu = :sirketkodu") +
                    before.text + QStringLiteral(" group by parabirimi"),
                before.params};
    // Forgets the sums of the previous listing; with the flag left set, broughtForward() would go
    // on answering with figures for the old criteria. The currency is set after the reset because
    // the reset clears it.
    m_previousTaken = false;
    m_previous = BalanceFigures{};
    m_previousBorc = m_previousAlacak = CurrencyAmounts{};
    m_previous.currency = values.text(QStringLiteral("edt_parabirimi"));
    // The sums reach back over the whole history before the start: a listing
    // takes them only when it shows them, a report when it prints them.
    if (values.ticked(QStringLiteral("CheckBox2"))) broughtForward();
    return list;
}

// Runs the select prepared by the last listele() on the first call and returns the kept result
// afterwards. It fills two results in one pass: the per-currency amounts used for the texts, and
// m_previous, which holds TL alone.
const BalanceFigures& MovementReports::broughtForward()
{
    if (m_previousTaken) return m_previous;
    Query q(m_db, m_tr);
    q.prepare(m_before.sql);
    q.bindAll(m_before.params);
    q.execute();
    while (q.next()) {
        // The code is normalised after the database has grouped, so two groups may end up under
        // one code; that is why the amounts are added and not assigned. A sum that is null reads
        // as 0.
        const QString currency = MoneyColumns::currencyOf(q.value(0));
        m_previousBorc.add(currency, q.value(1).toDouble());
        m_previousAlacak.add(currency, q.value(2).toDouble());
        // With debits of 1000 TL and 200 USD before the start, m_previousBorc holds both, while
        // m_previous.borc stays at 1000 and its row count leaves the USD rows out.
        if (currency != currency::kTl) continue;
        m_previous.borc += q.value(1).toDouble();
        m_previous.alacak += q.value(2).toDouble();
        m_previous.rowCount += q.value(3).toLongLong();
    }
    q.close();
    m_previousTaken = true;
    return m_previous;
}

// From the criteria of the last listing; an invalid date when no start was entered.
QDate MovementReports::startDate() const
{
    return values().date(QStringLiteral("edt_islemtarihi1"));
}

BalanceFigures MovementReports::figures()
{
    const shell::ReportTotals t = totals();
    BalanceFigures f;
    f.currency = values().text(QStringLiteral("edt_parabirimi"));
    f.rowCount = t.count;
    // With fewer than two totals the amounts stay at zero instead of being read past the end of
    // the list.
    if (t.values.size() >= 2) {
        f.borc = t.values[0];
        f.alacak = t.values[1];
    }
    return f;
}

// Loads the brought-forward sums first, since the listing may have left them untaken. A debit of
// 1000 before the start and 250 in the period give 1250; the addition is made on a copy, so a
// second call gives the same figure.
BalanceFigures MovementReports::runningTotals()
{
    broughtForward();
    BalanceFigures t = figures();
    t.borc += m_previous.borc;
    t.alacak += m_previous.alacak;
    t.rowCount += m_previous.rowCount;
    return t;
}

namespace {

// A figure of TL rows alone as the plain number, else each currency's apart,
// `between` them.
QString amountsText(const CurrencyAmounts& amounts, const QString& between)
{
    if (amounts.onlyTl()) return displayformat::formatAmount(amounts.of(currency::kTl));
    return amounts.text(QStringLiteral("#,##0.00"), between);
}

}  // namespace

// The balance is taken currency by currency: debits of 500 TL and 100 USD against a credit of 200
// TL leave 300 TL and 100 USD.
BroughtForward MovementReports::broughtForwardTexts(const QString& between)
{
    broughtForward();
    return {startDate(), amountsText(m_previousBorc, between), amountsText(m_previousAlacak, between),
            amountsText(m_previousBorc - m_previousAlacak, between)};
}

BroughtForward MovementReports::runningTotalTexts(const QString& between)
{
    broughtForward();
    const shell::ReportTotals t = totals();
    // A missing index yields empty amounts, so without period totals the brought-forward figures
    // stand alone.
    const CurrencyAmounts borc = m_previousBorc + t.byCurrency.value(0);
    const CurrencyAmounts alacak = m_previousAlacak + t.byCurrency.value(1);
    return {startDate(), amountsText(borc, between), amountsText(alacak, between), amountsText(borc - alacak, between)};
}

// Describes the result of grouped() by its column aliases; that select therefore gives out
// PARABIRIMI for every kind of report.
MoneyColumns MovementReports::groupedMoney()
{
    return {QStringLiteral("PARABIRIMI"),
            {},
            {QStringLiteral("TOPLAM_BORC"), QStringLiteral("TOPLAM_ALACAK"), QStringLiteral("BAKIYE")}};
}

// Puts the select together from three parts, the label columns, the group columns and the order,
// and then adds the currency. By transaction date this gives "select islemtarihi ACIKLAMA,
// parabirimi PARABIRIMI, count(*) ADET, …", grouped and ordered by islemtarihi, parabirimi. An
// account with TL and USD rows thus takes two lines.
StatementList MovementReports::grouped(GroupedReport r, bool positiveOnly) const
{
    QString head;
    QString group;
    QString order;
    switch (r) {
        case GroupedReport::BorcAlacakListesi:
            head = group = order = QStringLiteral("cariunvan");
            break;
        case GroupedReport::IslemCinsineGore:
            head = group = order = QStringLiteral("islemturu");
            break;
        case GroupedReport::IslemTarihineGore:
            head = group = order = QStringLiteral("islemtarihi");
            break;
        case GroupedReport::ParaBirimineGore:
            head = group = order = QStringLiteral("parabirimi");
            break;
        case GroupedReport::OzelKod1Gore:
            head = group = order = QStringLiteral("ozelkod1");
            break;
        case GroupedReport::OzelKod2Gore:
            head = group = order = QStringLiteral("ozelkod2");
            break;
        // Reports with several label columns write their own aliases. Each column shown without a
        // sum must also be in the group part, or the database can refuse the select.
        case GroupedReport::OzelKod2BorcAlacak:
            head = QStringLiteral("cariunvan ACIKLAMA, ozelkod2 OZELKOD2");
            group = QStringLiteral("cariunvan, ozelkod2");
            order = QStringLiteral("cariunvan");
            break;
        case GroupedReport::IslemTarihiVeCinsi:
            head = QStringLiteral("islemtarihi ACIKLAMA, cariunvan CARIUNVAN, islemturu ISLEMCINSI");
            group = QStringLiteral("cariunvan, islemtarihi, islemturu");
            order = QStringLiteral("islemtarihi");
            break;
    }
    // The one-column reports get their label under the common alias here: "ozelkod1" becomes
    // "ozelkod1 ACIKLAMA". The test is case-sensitive and passes over the heads that already carry
    // the alias.
    if (!head.contains(QLatin1String("ACIKLAMA"))) head += QStringLiteral(" ACIKLAMA");
    // A group's line is one currency's: amounts of several currencies never add up.
    if (r != GroupedReport::ParaBirimineGore) {
        head += QStringLiteral(", parabirimi PARABIRIMI");
        group += QStringLiteral(", parabirimi");
        order += QStringLiteral(", parabirimi");
    } else {
        // This report is already grouped and ordered by currency, so only the output column is
        // added, the one groupedMoney() expects.
        head += QStringLiteral(", parabirimi PARABIRIMI");
    }
    // The condition's placeholders are filled from params(), so both must come from the same
    // listing; the groups then cover the rows the list shows, less those the having clause drops.
    return {QStringLiteral("select ") + head + QStringLiteral(", ") + kSums +
                QStringLiteral(" from cari_hareket where sirketkodu = :sirketkodu") + condition() +
                QStringLiteral(" group by ") + group + havingClause(r, positiveOnly) + QStringLiteral(" order by ") +
                order,
            params()};
}

// Two reports have label columns beyond ACIKLAMA and PARABIRIMI and so use their own layouts. The
// others return the same column names and share one; a report given a further column needs a
// layout that knows it.
QString MovementReports::groupedLayout(GroupedReport r)
{
    switch (r) {
        case GroupedReport::OzelKod2BorcAlacak:
            return QStringLiteral("carihareket4.frf");
        case GroupedReport::IslemTarihiVeCinsi:
            return QStringLiteral("carihareket5.frf");
        default:
            return QStringLiteral("carihareket.frf");
    }
}

// Loads the rights anew on each call, for the ledger window's name and not for this report's.
bool MovementReports::mayChangeLedger()
{
    return shell::RightsService(m_db, m_tr)
        .load(context(), QStringLiteral("cari hareket"))
        .has(shell::Right::DEGISTIRME);
}

// Runs inside the caller's unit of work, after the rows were changed and before the commit, so
// that rows and balances are committed together. The leading false in the result means the change
// was not refused for lack of rights.
MaintenanceResult MovementReports::refresh(const QList<AccountRef>& accounts, int rows)
{
    AccountBalance balance(m_db, m_tr);
    for (const AccountRef& a : accounts) balance.bakiye_hesabi(BalanceRequest(a));
    return {false, rows, accounts};
}

// Works on every row of the active company, whatever the listing's criteria are. It collects the
// rows whose amounts change at two decimals, writes them through LedgerPosting and refreshes each
// account concerned once.
MaintenanceResult MovementReports::fixRounding()
{
    if (!mayChangeLedger()) return {true, 0, {}};
    UnitOfWork unit(m_tr);
    Query read(m_db, m_tr);
    read.prepare(QStringLiteral("select kayitno, carikod, borc, alacak from cari_hareket where sirketkodu = :s"));
    read.bind(QStringLiteral("s"), shell::sqlValue(context().aktifsirketkodu));
    read.execute();
    QList<LedgerPosting::RowAmounts> changes;
    QList<AccountRef> accounts;
    // Null stays null and does not turn into 0. The flag is only ever set, so a change in either
    // amount marks the row: 12.346 becomes 12.35 and marks it, 12.5 comes back as 12.5 and does
    // not.
    const auto rounded = [](const QVariant& v, bool* changed) -> QVariant {
        if (v.isNull()) return v;
        const double r = roundHalfAway(v.toDouble(), 2);
        if (r != v.toDouble()) *changed = true;
        return r;
    };
    while (read.next()) {
        bool changed = false;
        LedgerPosting::RowAmounts c{read.value(0).toLongLong(), rounded(read.value(2), &changed),
                                    rounded(read.value(3), &changed)};
        if (!changed) continue;
        changes << c;
        const AccountRef a{context().aktifsirketkodu, read.value(1).toString()};
        // Many rows can belong to one account; the check keeps its balance from being calculated
        // once per row.
        if (!accounts.contains(a)) accounts << a;
    }
    // Reading ends before the first write, so the loop never walks over rows that are being
    // changed.
    read.close();
    LedgerPosting(m_db, m_tr, {}).setAmounts(context().aktifsirketkodu, changes);
    MaintenanceResult result = refresh(accounts, static_cast<int>(changes.size()));
    // Last on purpose: it is reached only when the amounts and all balances have gone through.
    unit.commit();
    return result;
}

MaintenanceResult MovementReports::changeCurrency(const QList<qint64>& keys, const QString& code)
{
    const QString c = code.trimmed();
    // Tested before the right is, so a missing currency is reported to every user, and before the
    // unit of work opens, so nothing has begun when this throws.
    if (c.isEmpty() || c == kCurrencyDefault) throw CriteriaError(kCurrencyRequired);
    if (!mayChangeLedger()) return {true, 0, {}};
    UnitOfWork unit(m_tr);
    QList<AccountRef> accounts;
    Query read(m_db, m_tr);
    // Looks up the accounts behind the selected rows, one key at a time with one prepared
    // statement. The company in the condition keeps out a key of another company; a key without a
    // row simply adds no account.
    read.prepare(QStringLiteral("select carikod from cari_hareket where kayitno = :k and sirketkodu = :s"));
    for (qint64 k : keys) {
        read.bind(QStringLiteral("k"), k);
        read.bind(QStringLiteral("s"), shell::sqlValue(context().aktifsirketkodu));
        read.execute();
        if (read.next()) {
            const AccountRef a{context().aktifsirketkodu, read.value(0).toString()};
            if (!accounts.contains(a)) accounts << a;
        }
        read.close();
    }
    // The row count reported is the one the posting returns, not the number of keys passed in.
    const int rows = static_cast<int>(
        LedgerPosting(m_db, m_tr, {}).setCurrency(context().aktifsirketkodu, keys, shell::sqlValue(c)));
    MaintenanceResult result = refresh(accounts, rows);
    unit.commit();
    return result;
}

// Translates a movement's document kind into the window to open and passes the document's key
// through unchecked. "FTR" with key 42 gives "Tfrm_fatura", "fatura" and 42; an empty or unlisted
// kind gives no document.
std::optional<SourceDocument> MovementReports::sourceDocument(const QString& evrakcinsi, qint64 evrakkayitno)
{
    static const QList<std::pair<QString, std::pair<QString, QString>>> kinds = {
        {QStringLiteral("IRSLY"), {QStringLiteral("Tfrm_irsaliye"), QStringLiteral("irsaliye")}},
        {QStringLiteral("FTR"), {QStringLiteral("Tfrm_fatura"), QStringLiteral("fatura")}},
        {QStringLiteral("KASA"), {QStringLiteral("Tfrm_kasa"), QStringLiteral("kasa")}},
        {QStringLiteral("CEK"), {QStringLiteral("Tfrm_cekler"), QStringLiteral("cekler")}},
        {QStringLiteral("SNT"), {QStringLiteral("Tfrm_senetler"), QStringLiteral("senetler")}},
        {QStringLiteral("BANKA"), {QStringLiteral("Tfrm_banka"), QStringLiteral("banka")}},
        {QStringLiteral("İSPRG"), {QStringLiteral("Tfrm_isprogrami"), QStringLiteral("isprogrami")}},
        {QStringLiteral("TRCM"), {QStringLiteral("Tfrm_tercume"), QStringLiteral("tercume")}},
        {QStringLiteral("EMLAK"), {QStringLiteral("TFRM_EMLAKLAR"), QStringLiteral("emlak")}},
        {QStringLiteral("OTEL"), {QStringLiteral("Tfrm_otelrezervasyon"), QStringLiteral("otelrezervasyon")}},
        {QStringLiteral("FASON"), {QStringLiteral("Tfrm_fason"), QStringLiteral("fason")}},
        {QStringLiteral("Bhane"), {QStringLiteral("Tfrm_boyahane"), QStringLiteral("boyahane")}},
        {QStringLiteral("HAVA"), {QStringLiteral("Tfrm_havatasimaciligi"), QStringLiteral("hava nakliye")}},
        {QStringLiteral("GMR"), {QStringLiteral("Tfrm_gumrukcu"), QStringLiteral("gumruk")}},
    };
    // The comparison is exact, capitals and the dotted İ included: "Bhane" is found, "BHANE" is
    // not.
    for (const auto& [code, target] : kinds)
        if (code == evrakcinsi) return SourceDocument{target.first, target.second, evrakkayitno};
    return std::nullopt;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_carihareketrapor", [] { return movementReportDefinition(); }};
}  // namespace

}  // namespace nor::accounts
