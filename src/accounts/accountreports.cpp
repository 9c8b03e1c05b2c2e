/*
 * Describes the account card list as a data-driven report and adds the queries that go beyond the
 * plain list: monthly figures for cards and for sales invoices, the ledger rows of one account
 * code, and the picked cards read again. One function builds the definition, and the constructor
 * hands it to the shell::ReportQuery base, whose SQL text, parameters, box values and sums the
 * methods here rework. The parts are tied together by name and position: box names declared as
 * criteria are read again by the SQL builders, and the order of the totals matters when they are
 * read back. In the conditions built here, typed values are bound as parameters while column names
 * come from constants. The rights check and the pick lists use none of the report's state.
 */
#include "accountreports.h"

#include "reportmoneyrules.h"

#include "amountformat.h"
#include "decimal.h"
#include "displayformat.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cmath>

namespace nor::accounts {

namespace {

using shell::criteria::date;
using shell::criteria::flag;
using shell::criteria::input;
using shell::criteria::number;
using shell::criteria::text;

// Turns the text of a day or month box into an int. Blanks around the number are accepted (" 7 "
// gives 7), while an empty box, "1,5" or letters throw CriteriaError with the invalid-number text.
// There is no range check: 45 passes here and, as a lower bound on the day, simply matches no
// date.
int whole(const QString& typed)
{
    bool ok = false;
    const int v = typed.trimmed().toInt(&ok);
    // toInt gives 0 when it fails, so without this throw an empty box would go into the query as
    // day or month 0 instead of being reported.
    if (!ok) throw shell::CriteriaError(displayformat::kInvalidNumber);
    return v;
}

// "Doğum Bugün Olanlar" and "Evlilik Yıldönümü Bugün Olanlar": the day and
// month range of the four day and month boxes on a date column.
shell::Criterion dayAndMonth(const char* tick, const char* caption, const char* column)
{
    // The tick box starts with an empty condition because its SQL depends on four other boxes; the
    // kind is switched to Custom and the text comes from build below.
    shell::Criterion c = flag(tick, caption, "");
    c.kind = shell::CriterionKind::Custom;
    // Both strings are captured by value because the lambda lives on inside the returned
    // criterion, long after this function and its arguments are gone. fromLatin1 is enough for the
    // plain ASCII column names passed in.
    const QString col = QString::fromLatin1(column);
    const QString name = c.name;
    c.build = [col, name](const shell::CriteriaValues& v, shell::SqlConditions& k) {
        // This test comes before the four boxes are read, so empty or wrong day and month boxes
        // raise an error only when the tick is set.
        if (!v.ticked(name)) return;
        k.text += QStringLiteral(" and firmalar.%1 is not null").arg(col);
        // Day and month are compared separately and the year not at all. Days 1 to 15 with months
        // 3 to 4 select 1-15 March and 1-15 April of whatever year, not the unbroken stretch from
        // 1 March to 15 April. For a single day both ends hold the same number: 7 and 7, 3 and 3
        // for 7 March. All four boxes must be filled, since each goes through whole().
        k.text +=
            QStringLiteral(" and extract(day from firmalar.%1) >= %2").arg(col, k.bind(whole(v.text("EDT_GUN1"))));
        k.text +=
            QStringLiteral(" and extract(day from firmalar.%1) <= %2").arg(col, k.bind(whole(v.text("EDT_GUN2"))));
        k.text +=
            QStringLiteral(" and extract(month from firmalar.%1) >= %2").arg(col, k.bind(whole(v.text("EDT_AY1"))));
        k.text +=
            QStringLiteral(" and extract(month from firmalar.%1) <= %2").arg(col, k.bind(whole(v.text("EDT_AY2"))));
    };
    return c;
}

}  // namespace

// Builds a fresh definition on each call, without touching the database or any stored state. It is
// called both by the constructor and by the registration at the end, so it has to stay callable at
// program start, before any report object exists.
shell::ReportDefinition accountReportDefinition()
{
    using shell::CriterionKind;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Cari Hesap Raporları");
    // The same name is used by the registration at the end of the file; keep the two equal when
    // one changes.
    d.objectName = QStringLiteral("Tfrm_rehberrapor");
    d.table = QStringLiteral("FIRMALAR");
    d.keyField = QStringLiteral("FIRMA_KODU");
    // The address box and CheckBox1 work as a pair: adres names the tick box as its toggle, and
    // the tick box itself becomes an Option with an empty condition. Renaming CheckBox1 means
    // changing both the toggle and the flag.
    shell::Criterion adres = shell::criteria::of(CriterionKind::TextOrContains, "edt_adres", "Adres", "ADRES");
    adres.toggle = QStringLiteral("CheckBox1");
    shell::Criterion contains = flag("CheckBox1", "İçindeki Kelime İle Ara", "");
    contains.kind = CriterionKind::Option;
    shell::Criterion durum = shell::criteria::of(CriterionKind::Choice, "ComboBox1", "Durum", "DURUM");
    // The first entry is empty, so the box can stand on no particular side. "S" is the same value
    // that CheckBox2 further down binds and excludes.
    durum.items = {QString(), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("S")};
    // The two ends of the invoice date range are built ahead of the list because both need their
    // unless field set to CheckBox6, whose own condition reads the same two boxes the other way
    // round.
    shell::Criterion faturaBas = date("edt_SONFATURATARIHI1", "Fatura T.", "SONFATURATARIHI", ">=");
    shell::Criterion faturaSon = date("edt_SONFATURATARIHI2", "", "SONFATURATARIHI", "<=");
    // Outside the range the range itself does not hold.
    faturaBas.unless = faturaSon.unless = QStringLiteral("CheckBox6");
    shell::Criterion disinda = flag("CheckBox6", "Fatura Tarihi Aralığında İşlem Görünmemiş Cariler", "");
    // Custom for the same reason as in dayAndMonth: the condition depends on which of the two date
    // boxes are filled, so a fixed SQL text can't express it.
    disinda.kind = CriterionKind::Custom;
    disinda.build = [](const shell::CriteriaValues& v, shell::SqlConditions& k) {
        if (!v.ticked(QStringLiteral("CheckBox6"))) return;
        // Outside the range or never invoiced, as one group, so that the
        // company and every other criterion still hold.
        QStringList any;
        // Each end is optional. With 1 March and 31 March the group is "before 1 March or after 31
        // March or null"; with only the first box filled the middle part drops out; with both
        // empty just the null test is left, which selects the cards without an invoice date.
        const QDate from = v.date(QStringLiteral("edt_SONFATURATARIHI1"));
        const QDate to = v.date(QStringLiteral("edt_SONFATURATARIHI2"));
        if (from.isValid()) any << QStringLiteral("SONFATURATARIHI < %1").arg(k.bind(QDateTime(from, QTime(0, 0))));
        if (to.isValid()) any << QStringLiteral("SONFATURATARIHI > %1").arg(k.bind(QDateTime(to, QTime(0, 0))));
        // A comparison with null is never true in SQL, so cards that have no invoice date would be
        // missed by both date tests and need this part of their own. It also keeps the list from
        // being empty, which would leave "and ()" in the statement.
        any << QStringLiteral("SONFATURATARIHI is null");
        k.text += QStringLiteral(" and (%1)").arg(any.join(QStringLiteral(" or ")));
    };
    shell::Criterion kayitTarihi = date("edt_tarih1", "K.Tarih", "KAYIT_TARIHI", ">=");
    // Ties this lower end to edt_tarih2, which is declared in the list below as a criterion of its
    // own with "<=". salesByMonth() reads both boxes by these names too.
    kayitTarihi.rangeTo = QStringLiteral("edt_tarih2");
    // Takes the criterion by value, so the one built in the call is completed and returned in a
    // single expression inside the list. The column set here goes with d.distinctTable further
    // down.
    const auto distinct = [](shell::Criterion c, const char* column) {
        c.distinctColumn = QString::fromLatin1(column);
        return c;
    };
    // Ranges are two entries on the same column, ">=" with the caption and "<=" with an empty one.
    // EDT_GUN1 to EDT_AY2 have no column: they only carry text for the build functions of
    // CheckBox11 and CheckBox12. CheckBox2 compares with "<>", so a card whose DURUM is null is
    // left out as well. The box names are keys, read again by name in salesByMonth() and in the
    // build functions, so a rename has to be made in both places.
    d.criteria = {
        distinct(text("edt_kayitturu", "Kayıt Türü", "KAYITTURU"), "kayitturu"),
        text("edt_posta_kodu", "Tel.A.Kodu", "TEL_ALAN_KODU"),
        distinct(text("edt_caridurumu", "C.Durumu", "CARIDURUMU"), "caridurumu"),
        text("edt_firma_adi", "C.Ünvan", "FIRMA_ADI"),
        distinct(text("edt_yetkili1", "Yetkili Adı", "YETKILI1"), "yetkili1"),
        distinct(text("edt_musteritipi", "Müş. Tipi", "MUSTERITIPI"), "musteritipi"),
        text("edt_carikod1", "Carı Kod", "CARIKOD", ">="),
        text("edt_carikod2", "", "CARIKOD", "<="),
        distinct(text("edt_ozelkod1", "Özel Kod 1", "OZELKOD1"), "ozelkod1"),
        distinct(text("edt_ozelkod2", "Özel Kod 2", "OZELKOD2"), "ozelkod2"),
        distinct(text("edt_ozelkod3", "Özel Kod 3", "OZELKOD3"), "ozelkod3"),
        distinct(text("edt_il", "İl", "IL"), "il"),
        distinct(text("edt_ilce", "İlçe", "ILCE"), "ilce"),
        distinct(text("edt_ulke", "Ülke", "ULKE"), "ulke"),
        distinct(text("edt_ilgili", "İlgili Kişi", "ILGILI"), "ilgili"),
        distinct(text("edt_unvan", "Unvan", "FIRMA_ADI2"), "firma_adi2"),
        kayitTarihi,
        date("edt_tarih2", "", "KAYIT_TARIHI", "<="),
        number("edt_kreditutari", "Kredi Tutarı", "KREDITUTARI"),
        number("edt_iskontoorani", "İsk %", "ISKONTOORANI"),
        number("edt_KDVORANI", "Kdv %", "KDVORANI"),
        distinct(text("edt_sektor2", "Sektör", "SEKTOR"), "sektor"),
        date("edt_EVLILIKYILDONUMU1", "Evlilik Tarihi", "EVLILIKYILDONUMU", ">="),
        date("edt_EVLILIKYILDONUMU2", "", "EVLILIKYILDONUMU", "<="),
        date("edt_VADETARIHI1", "Vade Tarihi", "VADETARIHI", ">="),
        date("edt_VADETARIHI2", "", "VADETARIHI", "<="),
        flag("CheckBox3", "Mailli Olanlar", "e_mail is not null"),
        flag("CheckBox4", "Fax'ı Olanlar", "fax_tel is not null"),
        flag("CheckBox5", "Web'ı Olanlar", "web_adresi is not null"),
        flag("CheckBox9", "Adres'ı Olanlar", "adres is not null"),
        flag("CheckBox13", "Cep Nosu Olanlar", "cep_tel is not null"),
        flag("CheckBox15", "Ödenmemiş Evrağı Olanlar", "ODENMEMISEVRAKTUTARI > 0"),
        durum,
        flag("CheckBox2", "Sıfırdan Farklı", "durum <> :sifir", {{QStringLiteral("sifir"), QStringLiteral("S")}}),
        number("edt_bakiye", "Bakiye", "BAKIYE", ">="),
        number("edt_bakiye1", "", "BAKIYE", "<="),
        number("edt_borc1", "Borc", "BORC", ">="),
        number("edt_borc2", "", "BORC", "<="),
        number("edt_alacak1", "Alacak", "ALACAK", ">="),
        number("edt_alacak2", "", "ALACAK", "<="),
        number("edt_firma_kodu1", "Kayıt No", "FIRMA_KODU", ">="),
        number("edt_firma_kodu2", "", "FIRMA_KODU", "<="),
        distinct(text("edt_hesapparabirimi", "H.Para Birimi", "HESAPPARABIRIMI"), "hesapparabirimi"),
        distinct(text("edt_FKAPALIACIK", "Ödeme Şekli", "FKAPALIACIK"), "FKAPALIACIK"),
        text("edt_vergidairesi", "Vergi Dairesi", "V_DAIRESI"),
        distinct(text("edt_banka", "Banka", "BANKA"), "banka"),
        adres,
        contains,
        shell::criteria::of(CriterionKind::Contains, "edt_notu", "Aciklama", "NOTU"),
        date("edt_dogumtarihi1", "Doğum Tarihi", "DOGUMTARIHI", ">="),
        date("edt_dogumtarihi2", "", "DOGUMTARIHI", "<="),
        date("edt_MUTABAKATTARIHI1", "Mutabakat T.", "MUTABAKATTARIHI", ">="),
        date("edt_MUTABAKATTARIHI2", "", "MUTABAKATTARIHI", "<="),
        faturaBas,
        faturaSon,
        date("edt_SONODEMETARIHI1", "Ödeme T.", "SONODEMETARIHI", ">="),
        date("edt_SONODEMETARIHI2", "", "SONODEMETARIHI", "<="),
        input("EDT_GUN1", "Gün/Ay"),
        input("EDT_AY1", ""),
        input("EDT_GUN2", ""),
        input("EDT_AY2", ""),
        dayAndMonth("CheckBox11", "Doğum Bugün Olanlar", "dogumtarihi"),
        dayAndMonth("CheckBox12", "Evlilik Yıldönümü Bugün Olanlar", "EVLILIKYILDONUMU"),
        flag("CheckBox7", "Yıl Boyunca Borc İşlememiş Cariler", "borc = 0"),
        flag("CheckBox8", "Yıl Boyunca Alacak İşlememiş Cariler", "alacak = 0"),
        disinda,
    };
    // One display format for the amount columns and for the summed footers, so that a column and
    // its sum look alike.
    const QString amount = QStringLiteral("#,###.00");
    // Every column of the card but its password, which no list shows.
    d.columns = {
        {QStringLiteral("FIRMA_KODU"), QStringLiteral("K.NO")},
        {QStringLiteral("CARIKOD"), QStringLiteral("CARI KOD")},
        {QStringLiteral("FIRMA_ADI"), QStringLiteral("CARI UNVAN")},
        {QStringLiteral("MUSTERITIPI"), QStringLiteral("MUSTERI TIPI")},
        {QStringLiteral("KAYITTURU"), QStringLiteral("KAYIT TURU")},
        {QStringLiteral("BORC"), QStringLiteral("BORC"), amount},
        {QStringLiteral("ALACAK"), QStringLiteral("ALACAK"), amount},
        {QStringLiteral("BAKIYE"), QStringLiteral("BAKIYE"), amount},
        {QStringLiteral("DURUM"), QStringLiteral("B/A")},
        {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("ODENMEMISEVRAKTUTARI"), QStringLiteral("ÖDENMEMIŞ EVRAK"), amount},
        {QStringLiteral("YETKILI1"), QStringLiteral("YETKILI1")},
        {QStringLiteral("FIRMA_ADI2"), QStringLiteral("EK UNVAN")},
        {QStringLiteral("ADRES"), QStringLiteral("ADRES")},
        {QStringLiteral("ILCE"), QStringLiteral("ILCE")},
        {QStringLiteral("IL"), QStringLiteral("IL")},
        {QStringLiteral("ULKE"), QStringLiteral("ULKE")},
        {QStringLiteral("BANKA"), QStringLiteral("BANKA")},
        {QStringLiteral("HESAPNO"), QStringLiteral("HESAPNO")},
        {QStringLiteral("ILGILI"), QStringLiteral("ILGILI")},
        {QStringLiteral("YETKILI2"), QStringLiteral("YETKILI2")},
        {QStringLiteral("YETKILI3"), QStringLiteral("YETKILI3")},
        {QStringLiteral("TEL_ALAN_KODU"), QStringLiteral("TEL KODU")},
        {QStringLiteral("TEL1"), QStringLiteral("TEL1")},
        {QStringLiteral("TEL2"), QStringLiteral("TEL2")},
        {QStringLiteral("FAX_TEL"), QStringLiteral("FAX")},
        {QStringLiteral("TEL3"), QStringLiteral("TEL3")},
        {QStringLiteral("CEP_TEL"), QStringLiteral("CEP NO")},
        {QStringLiteral("YETKILICEPNO"), QStringLiteral("YETKILICEPNO")},
        {QStringLiteral("POSTA_KODU"), QStringLiteral("POSTA_KODU")},
        {QStringLiteral("V_DAIRESI"), QStringLiteral("V_DAIRESI")},
        {QStringLiteral("V_NO"), QStringLiteral("V_NO")},
        {QStringLiteral("E_MAIL"), QStringLiteral("E_MAIL")},
        {QStringLiteral("WEB_ADRESI"), QStringLiteral("WEB_ADRESI")},
        {QStringLiteral("SEKTOR"), QStringLiteral("SEKTOR")},
        {QStringLiteral("NOTU"), QStringLiteral("NOTU")},
        {QStringLiteral("SEVKADRESI"), QStringLiteral("SEVKADRESI")},
        {QStringLiteral("DOGUMTARIHI"), QStringLiteral("DOGUMTARIHI")},
        {QStringLiteral("EVLILIKYILDONUMU"), QStringLiteral("EVLILIKYILDONUMU")},
        {QStringLiteral("YETKILIEMAILI"), QStringLiteral("YETKILIEMAILI")},
        {QStringLiteral("KAYIT_TARIHI"), QStringLiteral("KAYIT_TARIHI")},
        {QStringLiteral("TCKIMLIKNO"), QStringLiteral("TCKIMLIKNO")},
        {QStringLiteral("KDVORANI"), QStringLiteral("KDVORANI")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("OZELKOD2")},
        {QStringLiteral("OZELKOD3"), QStringLiteral("OZELKOD3")},
        {QStringLiteral("CARIDURUMU"), QStringLiteral("CARIDURUMU")},
        {QStringLiteral("ISKONTOORANI"), QStringLiteral("ISKONTOORANI")},
        {QStringLiteral("KREDITUTARI"), QStringLiteral("KREDITUTARI")},
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("MUHASEBEKODU")},
        {QStringLiteral("FKAPALIACIK"), QStringLiteral("FKAPALIACIK")},
        {QStringLiteral("VADEGUNSAYISI"), QStringLiteral("VADEGUNSAYISI")},
        {QStringLiteral("CHESAPTURU"), QStringLiteral("CHESAPTURU")},
        {QStringLiteral("SONFATURATARIHI"), QStringLiteral("SONFATURATARIHI")},
        {QStringLiteral("SONODEMETARIHI"), QStringLiteral("SONODEMETARIHI")},
        {QStringLiteral("OTOSTOKKODU"), QStringLiteral("OTOSTOKKODU")},
        {QStringLiteral("ALIMMUHASEBEKODU"), QStringLiteral("ALIMMUHASEBEKODU")},
        {QStringLiteral("SATISFIYATITURU"), QStringLiteral("SATISFIYATITURU")},
        {QStringLiteral("ALISFIYATITURU"), QStringLiteral("ALISFIYATITURU")},
        {QStringLiteral("KARORANI"), QStringLiteral("KARORANI")},
        {QStringLiteral("VADETARIHI"), QStringLiteral("VADETARIHI")},
        {QStringLiteral("MUTABAKATTARIHI"), QStringLiteral("MUTABAKATTARIHI")},
        {QStringLiteral("KILIT"), QStringLiteral("KILIT")},
    };
    // Sorting is limited to a shorter list than the columns shown: HESAPPARABIRIMI and
    // ODENMEMISEVRAKTUTARI, for instance, are displayed but are not in it.
    d.sortColumns = AccountReports::indexColumns();
    // A card's balance is in its own currency: the footers, the total boxes,
    // the group report and the lists add up per currency.
    const MoneyColumns money{QStringLiteral("HESAPPARABIRIMI"),
                             {},
                             {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
                              QStringLiteral("ODENMEMISEVRAKTUTARI")}};
    // The group report sums three of the four money columns; the unpaid document amount is left
    // out here, as it is from the group footers below.
    d.groupSums = {QStringLiteral("sum(ALACAK) as TALACAK"), QStringLiteral("sum(BORC) as TBORC"),
                   QStringLiteral("sum(BAKIYE) as TBAKIYE")};
    d.groupCurrency = money.currency;
    d.groupLayout = QStringLiteral("carigrupraporu1.frf");
    // The order debit, credit, balance is fixed: alttoplamlar() reads the values by position 0, 1
    // and 2 and ignores the result unless there are exactly three. A total added or moved here
    // needs a change there.
    d.totals = {{QStringLiteral("edt_tborc"), QStringLiteral("T.Borc"), QStringLiteral("sum(BORC)"), money},
                {QStringLiteral("edt_talacak"), QStringLiteral("T.Alacak"), QStringLiteral("sum(ALACAK)"), money},
                {QStringLiteral("edt_bakiye"), QStringLiteral("Bakiye"), QStringLiteral("sum(BAKIYE)"), money}};
    // Names the third total above as the one that holds a balance; the words for its side follow
    // in sideWords, in the order debit, credit, zero.
    d.balanceTotal = QStringLiteral("edt_bakiye");
    d.sideWords = {balanceSideWord(BalanceSide::Debit), balanceSideWord(BalanceSide::Credit),
                   balanceSideWord(BalanceSide::Zero)};
    d.countCaption = QString();
    // %1 is the place of the number of rows; 12 cards read "Kayıt : 12 Adet".
    d.countText = QStringLiteral("Kayıt : %1 Adet");
    d.layouts = {
        {QStringLiteral("Borc Alacak Raporu "), QStringLiteral("firmaborcalacak.frf")},
        {QStringLiteral("İletişim Bilgili Borc-Alacak Raporu"), QStringLiteral("firmaborcalacak2.frf")},
        {QStringLiteral("Son F.Tar. ve Ödm. Tar. Borc-Alacak Raporu"), QStringLiteral("firmaborcalacak3.frf")},
        {QStringLiteral("Özel Rapor 1"), QStringLiteral("firmaraporu1.frf")},
        {QStringLiteral("Özel Rapor 2"), QStringLiteral("firmaraporu2.frf")},
    };
    d.layoutFile = QStringLiteral("CARIRAPTABLOAYAR.ini");
    d.fastReportAlias = QStringLiteral("firmalar");
    d.distinctTable = QStringLiteral("Firmalar");
    d.groupPanel = true;
    // Counts the key column, which has a value on every card, so the count equals the number of
    // rows. Both lists must be assigned before the loop below, which appends to them.
    d.footer = {{QStringLiteral("FIRMA_KODU"), SummaryKind::Count}};
    d.groupFooter = {{QStringLiteral("FIRMA_KODU"), SummaryKind::Count}};
    for (const char* field : {"BORC", "ALACAK", "BAKIYE", "ODENMEMISEVRAKTUTARI"}) {
        d.footer.append({QString::fromLatin1(field), SummaryKind::Sum, amount});
        // qstrcmp gives 0 for equal strings, so BORC, ALACAK and BAKIYE pass this test and go to
        // both footers, while ODENMEMISEVRAKTUTARI gets a sum in the overall footer only.
        if (qstrcmp(field, "ODENMEMISEVRAKTUTARI") != 0)
            d.groupFooter.append({QString::fromLatin1(field), SummaryKind::Sum, amount});
    }
    // The same column set that the three totals carry, so footers and total boxes split their sums
    // by the same currency column.
    d.money = money;
    d.reportMenu = QStringLiteral("Rapor");
    d.excelCaption = QStringLiteral("Excel'e Aktar");
    d.exportCaption = QStringLiteral("Dişarıya Ver");
    return d;
}

// The object adds no set-up of its own: the definition is built anew for each report and goes to
// the base together with the login context, from which the queries below take the active company.
AccountReports::AccountReports(Database& db, Transaction& tr, shell::LoginContext ctx)
    : shell::ReportQuery(db, tr, std::move(ctx), accountReportDefinition())
{}

const QStringList& AccountReports::indexColumns()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. The names are columns of FIRMALAR and also appear in the
    // column list of the definition.
    static const QStringList columns = {
        QStringLiteral("FIRMA_KODU"), QStringLiteral("KAYITTURU"),     QStringLiteral("CARIKOD"),
        QStringLiteral("FIRMA_ADI"),  QStringLiteral("BORC"),          QStringLiteral("ALACAK"),
        QStringLiteral("BAKIYE"),     QStringLiteral("DURUM"),         QStringLiteral("FIRMA_ADI2"),
        QStringLiteral("SEKTOR"),     QStringLiteral("CARIDURUMU"),    QStringLiteral("KREDITUTARI"),
        QStringLiteral("YETKILI1"),   QStringLiteral("YETKILI2"),      QStringLiteral("YETKILI3"),
        QStringLiteral("ILGILI"),     QStringLiteral("TEL_ALAN_KODU"), QStringLiteral("TEL1"),
        QStringLiteral("TEL2"),       QStringLiteral("TEL3"),          QStringLiteral("CEP_TEL"),
        QStringLiteral("FAX_TEL"),    QStringLiteral("E_MAIL"),        QStringLiteral("WEB_ADRESI"),
        QStringLiteral("ADRES"),      QStringLiteral("POSTA_KODU"),    QStringLiteral("IL"),
        QStringLiteral("ILCE"),       QStringLiteral("ULKE"),          QStringLiteral("V_NO"),
        QStringLiteral("V_DAIRESI"),  QStringLiteral("OZELKOD1"),      QStringLiteral("OZELKOD2"),
        QStringLiteral("OZELKOD3"),   QStringLiteral("ISKONTOORANI"),  QStringLiteral("KAYIT_TARIHI"),
        QStringLiteral("NOTU"),       QStringLiteral("MUSTERITIPI"),   QStringLiteral("BANKA"),
        QStringLiteral("HESAPNO"),    QStringLiteral("DOGUMTARIHI"),   QStringLiteral("VADETARIHI")};
    return columns;
}

// Reads the three sums through totals() and prepares them for display. The balance text carries no
// sign; the side word tells the direction. A balance of -250.50 shows as 250.50 with the credit
// word, +250.50 shows the same amount with the debit word.
AccountReportTotals AccountReports::alttoplamlar()
{
    const shell::ReportTotals sums = totals();
    AccountReportTotals t;
    // The values come in the order of d.totals. With another count nothing is copied, the result
    // keeps its initial values, and the texts below are made from those.
    if (sums.values.size() == 3) {
        t.borc = sums.values[0];
        t.alacak = sums.values[1];
        t.bakiye = sums.values[2];
    }
    t.borcText = displayformat::formatAmount(t.borc);
    t.alacakText = displayformat::formatAmount(t.alacak);
    // The side is decided on whole kuruş rather than on the double, so a rounding leftover such as
    // 0.001 from summing counts as zero and doesn't show a debit or credit word beside an amount
    // of nothing.
    const qint64 kurus = toKurus(t.bakiye);
    t.bakiyeText = displayformat::formatAmount(std::fabs(t.bakiye));
    t.sideWord = balanceSideWord(kurus > 0 ? BalanceSide::Debit : kurus < 0 ? BalanceSide::Credit : BalanceSide::Zero);
    return t;
}

const QList<std::pair<QString, QString>>& AccountReports::movementColumns()
{
    // The lambda runs once, on the first call, and fills the static list; the order written here
    // is the order returned. The literals must stay plain ASCII, because fromLatin1 makes one
    // character of each byte and a letter such as Ş would come out as two wrong ones. Captions
    // with Turkish letters need QStringLiteral, as in the definition above.
    static const QList<std::pair<QString, QString>> columns = [] {
        QList<std::pair<QString, QString>> out;
        for (const auto& [field, caption] :
             std::initializer_list<std::pair<const char*, const char*>>{{"ISLEMTARIHI", "ISLEM TARIHI"},
                                                                        {"ISLEMTURU", "ISLEM"},
                                                                        {"EVRAKNO", "E.NO"},
                                                                        {"BORC", "BORC"},
                                                                        {"ALACAK", "ALACAK"},
                                                                        {"BAKIYE", "BAKIYE"},
                                                                        {"PARABIRIMI", "P.B"},
                                                                        {"ACIKLAMA", "ACIKLAMA"},
                                                                        {"EKACIKLAMA", "EK ACIKLAMA"},
                                                                        {"VADETARIHI", "VADE TARIHI"},
                                                                        {"OZELKOD1", "OZELKOD1"},
                                                                        {"OZELKOD2", "OZELKOD2"},
                                                                        {"SATISTEMSILCISI", "SATIS TEMSILCISI"},
                                                                        {"EVRAKDURUMU", "EVRAK DURUMU"},
                                                                        {"D_BORC", "D_BORC"},
                                                                        {"D_ALACAK", "D_ALACAK"},
                                                                        {"D_BAKIYE", "D_BAKIYE"},
                                                                        {"D_PARABIRIMI", "D_PB"},
                                                                        {"E_BORC", "E_BORC"},
                                                                        {"E_ALACAK", "E_ALACAK"},
                                                                        {"E_BAKIYE", "E_BAKIYE"},
                                                                        {"E_PARABIRIMI", "E_PB"},
                                                                        {"KILIT", "KILIT"},
                                                                        {"EVRAKKAYITNO", "E.KAYITNO"},
                                                                        {"EVRAKCINSI", "EVRAK CINSI"},
                                                                        {"DEGISTIRMETARIHI", "D.TARIHI"},
                                                                        {"KULLANICI", "KULLANICI"},
                                                                        {"MUHASEBEKODU", "MUHASEBEKODU"},
                                                                        {"KAYITNO", "REF NO"}})
            out.append({QString::fromLatin1(field), QString::fromLatin1(caption)});
        return out;
    }();
    return columns;
}

// Selects the ledger rows by account code and active company together; the code alone would also
// bring in rows that another company keeps under the same code. There is no "order by", so a
// caller that needs the rows in date order has to sort them.
StatementList AccountReports::movements(const QString& carikod) const
{
    return {QStringLiteral("select * from cari_hareket where carikod = :carikod and sirketkodu = :sirketkodu"),
            {{QStringLiteral("carikod"), shell::sqlValue(carikod)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(context().aktifsirketkodu)}}};
}

// Leaves the building of the statement to selected(), passing the title or the key column
// according to byTitle, and copies its SQL and parameters into a StatementList. When selected()
// gives nothing the result is empty, so the caller must test it before use.
std::optional<StatementList> AccountReports::reselect(const QList<qint64>& keys, bool byTitle) const
{
    const auto rows = selected(keys, byTitle ? QStringLiteral("FIRMA_ADI") : QStringLiteral("FIRMA_KODU"));
    if (!rows) return std::nullopt;
    return StatementList{rows->sql, rows->params};
}

columns::ListStatement AccountReports::accountsByMonth() const
{
    // The year is part of the month: March of two years are two bars.
    QString sql = fromWhere();
    // Swaps the leading "select *" (eight characters) for the grouped columns and keeps the rest,
    // so the chart covers the same cards as the list and params() still fits the text. This holds
    // only while fromWhere() starts with exactly "select *" and ends without an "order by", since
    // the grouping is appended behind it.
    sql.replace(0, QStringLiteral("select *").size(),
                QStringLiteral("select extract(year from KAYIT_TARIHI) as YIL, extract(month from KAYIT_TARIHI) as "
                               "AYLAR, count(*) as ADET, sum(BORC) as TGENEL"));
    // 1 and 2 are positions in the select list, the year and the month. A column put in front of
    // them would change both the grouping and the order.
    return {sql + QStringLiteral(" group by 1, 2 order by 1, 2"), params()};
}

columns::ListStatement AccountReports::salesByMonth() const
{
    // Reads FATURA instead of the card table, so the report's own conditions can't be reused; the
    // statement is built from scratch and takes over just four boxes, the code range and the date
    // range. Its result columns are named as in accountsByMonth(), although TGENEL is the invoice
    // total here and the debit sum there.
    columns::ListStatement s;
    s.sql = QStringLiteral(
        "select extract(year from FATURATARIHI) as YIL, extract(month from FATURATARIHI) as AYLAR, count(*) as ADET, "
        "sum(GENELTOPLAM) as TGENEL from FATURA where SIRKETKODU = :sirketkodu and FATURATURU = :faturaturu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(context().aktifsirketkodu));
    // Restricts the figures to one invoice type; the text must match the stored one letter for
    // letter.
    s.params.insert(QStringLiteral("faturaturu"), QStringLiteral("SATIŞ FATURASI"));
    const shell::CriteriaValues& v = values();
    // Each entry holds the box, its condition and the parameter name; the name must equal the
    // placeholder in the condition, without the colon.
    const struct {
        const char *box, *condition, *name;
    } codes[] = {{"edt_carikod1", " and CARIKOD >= :kod1", "kod1"}, {"edt_carikod2", " and CARIKOD <= :kod2", "kod2"}};
    for (const auto& c : codes) {
        const QString typed = v.text(QLatin1String(c.box));
        // An empty box leaves that end open. Bound as it is, an empty upper end would compare
        // CARIKOD with nothing and lose the invoices. Only the test trims; the text handed on is
        // the one typed.
        if (typed.trimmed().isEmpty()) continue;
        s.sql += QLatin1String(c.condition);
        s.params.insert(QLatin1String(c.name), shell::sqlValue(typed));
    }
    // In the card list these two boxes limit KAYIT_TARIHI; here the same dates limit FATURATARIHI.
    const struct {
        const char *box, *condition, *name;
    } dates[] = {{"edt_tarih1", " and FATURATARIHI >= :tarih1", "tarih1"},
                 {"edt_tarih2", " and FATURATARIHI <= :tarih2", "tarih2"}};
    for (const auto& d : dates) {
        const QDate day = v.date(QLatin1String(d.box));
        // An empty date box gives an invalid date, which likewise leaves its end open: with only 1
        // March typed, the chart runs from that day on.
        if (!day.isValid()) continue;
        s.sql += QLatin1String(d.condition);
        s.params.insert(QLatin1String(d.name), QDateTime(day, QTime(0, 0)));
    }
    // Added last, because the optional conditions above belong to the where part and must stand
    // before the grouping.
    s.sql += QStringLiteral(" group by 1, 2 order by 1, 2");
    return s;
}

// Personnel cards ask for more than the others: with OZELYETKI1 alone a user opens the ledger of
// an ordinary card but not of a "PERSONEL" one, which needs OZELYETKI2 as well. The comparison is
// exact, so an empty or differently written record type follows the ordinary rule.
bool AccountReports::mayOpenLedger(const shell::Rights& rights, const QString& kayitturu)
{
    const bool staff = kayitturu == QLatin1String("PERSONEL");
    if (!staff) return rights.has(shell::Right::OZELYETKI1);
    return rights.has(shell::Right::OZELYETKI1) && rights.has(shell::Right::OZELYETKI2);
}

// Gives the lines of a text file in the program folder as items, or the built-in list when no
// folder is given or the file can't be opened. A file that exists but is empty gives an empty
// list, not the built-in one, and blank lines inside it are kept as blank items.
QStringList AccountReports::pickList(const QString& programFolder, const QString& file, const QStringList& builtIn)
{
    QFile f(QDir(programFolder).filePath(file));
    // The folder test comes first because an empty path means the current directory for QDir;
    // without it a file of that name lying there would be read.
    if (programFolder.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return builtIn;
    QStringList items;
    QTextStream in(&f);
    while (!in.atEnd()) items << in.readLine();
    return items;
}

QStringList AccountReports::provinces()
{
    return {QStringLiteral("İSTANBUL"),      QStringLiteral("ADANA"),     QStringLiteral("ADIYAMAN"),
            QStringLiteral("AFYON"),         QStringLiteral("AGRI"),      QStringLiteral("AKSARAY"),
            QStringLiteral("AMASYA"),        QStringLiteral("ANKARA"),    QStringLiteral("ANTALYA"),
            QStringLiteral("ARDAHAN"),       QStringLiteral("ARTVIN"),    QStringLiteral("AYDIN"),
            QStringLiteral("BALIKESIR"),     QStringLiteral("BARTIN"),    QStringLiteral("BATMAN"),
            QStringLiteral("BAYBURT"),       QStringLiteral("BILECIK"),   QStringLiteral("BINGÖL"),
            QStringLiteral("BITLIS"),        QStringLiteral("BOLU"),      QStringLiteral("BURDUR"),
            QStringLiteral("BURSA"),         QStringLiteral("ÇANAKKALE"), QStringLiteral("ÇANKIRI"),
            QStringLiteral("ÇORUM"),         QStringLiteral("DENIZLI"),   QStringLiteral("DIYARBAKIR"),
            QStringLiteral("DÜZCE"),         QStringLiteral("EDIRNE"),    QStringLiteral("ELAZIG"),
            QStringLiteral("ERZINCAN"),      QStringLiteral("ERZURUM"),   QStringLiteral("ESKISEHIR"),
            QStringLiteral("GAZIANTEP"),     QStringLiteral("GIRESUN"),   QStringLiteral("GIRNE"),
            QStringLiteral("GÜMÜSHANE"),     QStringLiteral("HAKKARI"),   QStringLiteral("HATAY"),
            QStringLiteral("IGDIR"),         QStringLiteral("ISPARTA"),   QStringLiteral("IZMIR"),
            QStringLiteral("KAHRAMANMARAS"), QStringLiteral("KARABÜK"),   QStringLiteral("KARAMAN"),
            QStringLiteral("KARS"),          QStringLiteral("KASTAMONU"), QStringLiteral("KAYSERI"),
            QStringLiteral("KILIS"),         QStringLiteral("KIRIKKALE"), QStringLiteral("KIRKLARELI"),
            QStringLiteral("KIRSEHIR"),      QStringLiteral("KKTC"),      QStringLiteral("KOCAELI"),
            QStringLiteral("KONYA"),         QStringLiteral("KÜTAHYA"),   QStringLiteral("LEFKOSA"),
            QStringLiteral("MAGOSA"),        QStringLiteral("MALATYA"),   QStringLiteral("MANISA"),
            QStringLiteral("MARDIN"),        QStringLiteral("MERSIN"),    QStringLiteral("MUGLA"),
            QStringLiteral("MUS"),           QStringLiteral("NEVSEHIR"),  QStringLiteral("NIGDE"),
            QStringLiteral("ORDU"),          QStringLiteral("OSMANIYE"),  QStringLiteral("RIZE"),
            QStringLiteral("SAKARYA"),       QStringLiteral("SAMSUN"),    QStringLiteral("SANLIURFA"),
            QStringLiteral("SIIRT"),         QStringLiteral("SINOP"),     QStringLiteral("SIRNAK"),
            QStringLiteral("SIVAS"),         QStringLiteral("TEKIRDAG"),  QStringLiteral("TOKAT"),
            QStringLiteral("TRABZON"),       QStringLiteral("TUNCELI"),   QStringLiteral("USAK"),
            QStringLiteral("VAN"),           QStringLiteral("YALOVA"),    QStringLiteral("YOZGAT"),
            QStringLiteral("YURTDISI"),      QStringLiteral("ZONGULDAK"), QString()};
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_rehberrapor", [] { return accountReportDefinition(); }};
}  // namespace

}  // namespace nor::accounts
