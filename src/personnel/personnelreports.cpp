/*
 * Describes two reports as plain data, one over `PERSONELTAKIP` and one over `EKBILGI`, and posts
 * account movements for a list of personnel. Each definition holds its criteria, columns, sort
 * choices, sums, print layouts and footers, and needs neither session nor database to be built.
 * The posting runs in a fixed order: the shared input is checked, the listed cards are read, each
 * future row is tested, and only then are the rows written and the balances of their accounts
 * recalculated in one unit of work. A refusal therefore comes before anything is written.
 */
#include "personnelreports.h"

#include "reportmoneyrules.h"

#include "accountbalance.h"
#include "dateinput.h"
#include "displayformat.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "personnelrecords.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::personnel {

using columns::RecordValues;
using shell::CriterionKind;
using shell::RecordOutcome;

namespace {

// Works on its own copy of the criterion and points distinctColumn at the column being filtered,
// so the values offered come from that same column. Both reports set distinctTable to go with it.
shell::Criterion distinct(shell::Criterion c)
{
    c.distinctColumn = c.column;
    return c;
}

// Each list passed in here begins with an empty entry, so the box can be left without a choice.
shell::Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items)
{
    using namespace shell::criteria;
    shell::Criterion c = of(CriterionKind::Choice, name, caption, column);
    c.items = items;
    return c;
}

// Lists the table's columns in their own order, under their own captions. Number columns get a
// format whose decimals are optional; the callers then adjust single columns in the list they
// receive.
QList<shell::PickerColumn> allColumns(const columns::TableRecords& records)
{
    QList<shell::PickerColumn> out;
    for (const columns::TableColumn& c : records.columns()) {
        const QString format = c.type == columns::ColumnType::Number ? QStringLiteral("#,##0.##") : QString();
        out << shell::PickerColumn{c.name, c.caption, format};
    }
    return out;
}

}  // namespace

// Builds the attendance report's definition. The criteria, the sort list, the sums and the footers
// all name columns of `PERSONELTAKIP` as plain text, so a column renamed in the table has to be
// changed in each of these places; the compiler won't notice a stale name.
shell::ReportDefinition attendanceReportDefinition()
{
    using namespace shell::criteria;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Personel Takip Raporu");
    d.objectName = QStringLiteral("Tfrm_personeltakiprapor");
    d.table = QStringLiteral("PERSONELTAKIP");
    d.keyField = QStringLiteral("KAYITNO");
    d.distinctTable = QStringLiteral("personeltakip");
    // Shared by the two yes/no boxes further down, `KILIT` and `HESAPLANDI`.
    const QStringList yesNo = {QString(), QStringLiteral("E"), QStringLiteral("H")};
    // The range helpers (dates, texts, numbers) take two box names for a from-to pair, while text
    // and choice take one; the caption and then the filtered column follow. Wrapping a criterion
    // in distinct() adds a choice among the column's values.
    d.criteria << dates("edt_tarih1", "edt_tarih2", "Tarih", "TARIH", true)
               << texts("edt_perkodu1", "edt_perkodu2", "Per. Kodu", "PERSEONELKODU")
               << distinct(text("edt_durum", "Durum", "DURUM")) << distinct(text("edt_bolum", "Bölüm", "BOLUM"))
               << distinct(text("edt_departman", "Departman", "DEPARTMAN"))
               << distinct(text("edt_calismayeri", "Çalışma Yeri", "CALISMAYERI"))
               << distinct(text("edt_aciklama", "Acıklama", "ACIKLAMA"))
               << numbers("edt_gunu1", "edt_gunu2", "Gün", "GUNU")
               << numbers("edt_hafta1", "edt_hafta2", "Hafta", "HAFTA") << numbers("edt_ay1", "edt_ay2", "Ay", "AYI")
               << numbers("edt_yil1", "edt_yil2", "Yıl", "YIL")
               << choice("cmb_gun", "Günü", "GUN",
                         {QString(), QStringLiteral("PAZARTESI"), QStringLiteral("SALI"), QStringLiteral("CARSAMBA"),
                          QStringLiteral("PERSEMBE"), QStringLiteral("CUMA"), QStringLiteral("CUMARTESI"),
                          QStringLiteral("PAZAR")})
               << choice("cmb_kilit", "Kilit", "KILIT", yesNo)
               << choice("cmb_hesaplandi", "Hesaplandı", "HESAPLANDI", yesNo)
               << numbers("edt_sgun1", "edt_sgun2", "Mesai Gün Sayısı", "SGUN")
               << numbers("edt_ssaat1", "edt_ssaat2", "Fark Saat", "SSAAT")
               << numbers("edt_sdak1", "edt_sdak2", "Fark Dakikası", "SDAK")
               << numbers("edt_gdak1", "edt_gdak2", "Giriş Dakikası", "GDAK")
               << numbers("edt_cdak1", "edt_cdak2", "Çıkış Dakikası", "CDAK")
               << numbers("edt_toplamtutar1", "edt_toplamtutar2", "Toplam Tutar", "TOPLAMTUTAR");
    d.columns = allColumns(attendanceRecords());
    // Has to follow the assignment above, as it edits that list. The two times and the duration
    // lose their general format and show hours and minutes, so five past eight reads 08:05.
    for (shell::PickerColumn& c : d.columns) {
        if (c.field == QLatin1String("GIRISSAATI") || c.field == QLatin1String("CIKISSAATI") ||
            c.field == QLatin1String("SURE"))
            c.format = QStringLiteral("hh:mm");
    }
    // Stands in the sort box for no column chosen.
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    // The listing goes by day; the box chooses the column of the group report.
    d.defaultOrder = QStringLiteral("TARIH");
    // The columns the box offers. One that is left out, as `SSAAT` and `AYI` are, can still be
    // filtered on but not chosen here.
    d.sortColumns = {QStringLiteral("Kayitno"),     QStringLiteral("Tarih"),
                     QStringLiteral("Girissaati"),  QStringLiteral("Gdak"),
                     QStringLiteral("Cikissaati"),  QStringLiteral("Cdak"),
                     QStringLiteral("Sdak"),        QStringLiteral("Sgun"),
                     QStringLiteral("Durum"),       QStringLiteral("PERSEONELKODU"),
                     QStringLiteral("personeladi"), QStringLiteral("Carikodu"),
                     QStringLiteral("Toplamtutar"), QStringLiteral("Calismayeri"),
                     QStringLiteral("DEPARTMAN"),   QStringLiteral("Bolum"),
                     QStringLiteral("Blok"),        QStringLiteral("Oda"),
                     QStringLiteral("Aciklama"),    QStringLiteral("Gunu"),
                     QStringLiteral("Hafta"),       QStringLiteral("Yil")};
    // The aliases `TGUN`, `TSAAT` and `TTUTAR` name the result columns, so whatever reads the
    // group result goes by these names; renaming one means changing its readers too.
    d.groupSums = {QStringLiteral("sum(SGUN) TGUN"), QStringLiteral("sum(SSAAT) TSAAT"),
                   QStringLiteral("sum(TOPLAMTUTAR) TTUTAR")};
    d.groupLayout = QStringLiteral("personeltakipgrupraporu1.frf");
    d.groupCaption = QStringLiteral("İndexe Göre Grup Raporları");
    // Each total is a box name, a caption and an SQL sum. Minutes and hours are summed apart and
    // nothing is carried over: two rows with `SDAK` 40 and 50 give 90 minutes, and the hours total
    // isn't touched by them.
    d.totals = {
        {QStringLiteral("edt_toplamdakika"), QStringLiteral("Toplam Dakika"), QStringLiteral("sum(SDAK)")},
        {QStringLiteral("edt_toplamsaat"), QStringLiteral("Toplam Saat"), QStringLiteral("sum(SSAAT)")},
        {QStringLiteral("edt_toplamgun"), QStringLiteral("Toplam Gün"), QStringLiteral("sum(SGUN)")},
        {QStringLiteral("edt_toplamtutar"), QStringLiteral("Toplam Tutar"), QStringLiteral("sum(TOPLAMTUTAR)")}};
    d.layouts = {{QStringLiteral("Personel Raporu 1"), QStringLiteral("personeltakipraporu1.frf")},
                 {QStringLiteral("Personel Raporu 2"), QStringLiteral("personeltakipraporu2.frf")},
                 {QStringLiteral("Personel Raporu 3"), QStringLiteral("personeltakipraporu3.frf")}};
    // Counting the key column gives the number of rows; the other columns are summed, and only the
    // amount brings its own format.
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("CDAK"), SummaryKind::Sum, {}},
                {QStringLiteral("GDAK"), SummaryKind::Sum, {}},
                {QStringLiteral("SDAK"), SummaryKind::Sum, {}},
                {QStringLiteral("SGUN"), SummaryKind::Sum, {}},
                {QStringLiteral("SSAAT"), SummaryKind::Sum, {}},
                {QStringLiteral("TOPLAMTUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00")}};
    // The groups show the same figures as the whole list. This is a copy, so it has to come after
    // the footer has been filled.
    d.groupFooter = d.footer;
    d.layoutFile = QStringLiteral("PERSONELTAKIPRAPORTABLOAYAR.ini");
    return d;
}

// Builds the personnel report's definition over the cards. It follows the same pattern as the
// attendance report, but sets no default order and no group footer.
shell::ReportDefinition personnelReportDefinition()
{
    using namespace shell::criteria;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Personel Raporu");
    d.objectName = QStringLiteral("Tfrm_personelrapor");
    d.table = QStringLiteral("EKBILGI");
    d.keyField = QStringLiteral("KAYITNO");
    d.distinctTable = QStringLiteral("ekbilgi");
    // Columns such as `ADSOYAD` and `SICILNO` get a plain text box, while ones such as `MESLEK`
    // and `BANKAADI` go through distinct(). `BOY` and `KILO` are text ranges like the personnel
    // code, not number ranges like the pay.
    d.criteria << texts("edt_perkodu1", "edt_perkodu2", "Per. Kodu", "UYENO")
               << text("edt_adsoyad", "Adı Soyadı", "ADSOYAD") << distinct(text("edt_meslek", "Meslek", "MESLEK"))
               << distinct(text("edt_departman", "Departman", "DEPARTMAN"))
               << distinct(text("edt_vardiya", "Vardıya", "VARDIYA")) << text("edt_sicilno", "Sicil No", "SICILNO")
               << choice("cmb_calismadurumu", "Çalışma Durumu", "CALISMADURUMU",
                         {QString(), QStringLiteral("ÇALIŞIYOR"), QStringLiteral("ÇALIŞMIYOR")})
               << text("edt_tckimlikno", "TC Kimlik No", "TCKIMLIKNO")
               << dates("edt_dogumtarihi1", "edt_dogumtarihi2", "Doğ.Tarihi", "DOGUMTARIHI")
               << distinct(text("edt_dogumyeri", "Doğ.Yeri", "DOGUMYERI")) << text("edt_babaadi", "Baba Adı", "BABAADI")
               << text("edt_anneadi", "Anne Adı", "ANNEADI") << distinct(text("edt_nufusil", "İl", "NUFUSIL"))
               << distinct(text("edt_nufusilce", "İlçe", "NUFUSILCE"))
               << choice("cmb_medenidurum", "M.Durum", "MEDENIDURUM",
                         {QString(), QStringLiteral("Evli"), QStringLiteral("Bekar"), QStringLiteral("Dul"),
                          QStringLiteral("Boşanmış")})
               << choice("cmb_cinsiyet", "Cinsiyet", "CINSIYET",
                         {QString(), QStringLiteral("KADIN"), QStringLiteral("ERKEK")})
               << numbers("edt_maas1", "edt_maas2", "Maaş Tutarı", "AYLIKGELIR")
               << distinct(text("edt_maasgrubu", "Maaş Grubu", "MAASGRUBU"))
               << numbers("edt_odemegunu1", "edt_odemegunu2", "M.Ödeme Günü", "MAASODEMEGUNU")
               << distinct(text("edt_bankaadi", "Banka Adı", "BANKAADI")) << text("edt_esadi", "Eş Adı", "ESADI")
               << distinct(text("edt_esmeslegi", "Eş Mesleği", "ESMESLEGI"))
               << distinct(text("edt_esdogumyeri", "Eş Doğum Yeri", "ESDOGUMYERI"))
               << dates("edt_esdogum1", "edt_esdogum2", "Eş Doğum Tarihi", "ESDOGUMTARIHI")
               << dates("edt_evlilik1", "edt_evlilik2", "Evlilik Tarihi", "EVLILIKTARIHI")
               << numbers("edt_cocuk1", "edt_cocuk2", "Çocuk Sayısı", "COCUKSAYISI")
               << choice("cmb_kangrubu", "Kan Grubu", "KANGRUBU",
                         {QString(), QStringLiteral("A+"), QStringLiteral("A-"), QStringLiteral("B+"),
                          QStringLiteral("B-"), QStringLiteral("AB"), QStringLiteral("0")})
               << texts("edt_boy1", "edt_boy2", "Boy", "BOY") << texts("edt_kilo1", "edt_kilo2", "Kilo", "KILO")
               << distinct(text("edt_sakatlik", "Sakatlık", "SAKATLIKDURUMU"))
               << distinct(text("edt_hastalik", "Hastalık", "HASTALIKDURUMU"))
               << choice("cmb_ogrenim", "Öğrenim Durumu", "OGRENIMDURUMU",
                         {QString(), QStringLiteral("İLKOKUL"), QStringLiteral("ORTAOKUL"), QStringLiteral("LİSE"),
                          QStringLiteral("YÜKSEKOKUL"), QStringLiteral("ÜNİVERSİTE"), QStringLiteral("YÜKSEK LİSANS"),
                          QStringLiteral("ÖĞRENCİ")})
               << choice("cmb_askerlik", "Askerlik Durumu", "ASKERLIKDURUMU",
                         {QString(), QStringLiteral("YAPTI"), QStringLiteral("TECİLLİ"), QStringLiteral("MUAF")})
               << text("edt_aciklama", "Acıklama", "ACIKLAMA")
               << dates("edt_basvuru1", "edt_basvuru2", "Başvuru Tarihi", "UYELIKBASVURUTARIHI")
               << dates("edt_kabul1", "edt_kabul2", "Kabul Tarihi", "UYELIKKABULTARIHI")
               << dates("edt_cikis1", "edt_cikis2", "Çıkış Tarihi", "UYELIKCIKISTARIHI")
               << distinct(text("edt_cikisnedeni", "Cikiş Nedeni", "CIKISNEDENI"))
               << text("edt_referans", "Referans", "REFERANS")
               << text("edt_soncalisilan", "Son Çalışılan Y.", "SONCALISILANFIRMA");
    d.columns = allColumns(cardRecords());
    // Three captions are replaced for this report only: the list is a copy, so cardRecords() and
    // the windows that use it keep theirs. The pay column also gets two fixed decimals in place of
    // the optional ones.
    for (shell::PickerColumn& c : d.columns) {
        if (c.field == QLatin1String("UYENO")) c.caption = QStringLiteral("PER.KODU");
        if (c.field == QLatin1String("FIRMA_KODU")) c.caption = QStringLiteral("CARI.BAG.NO");
        if (c.field == QLatin1String("AYLIKGELIR")) c.caption = QStringLiteral("MAAŞI");
        if (c.field == QLatin1String("AYLIKGELIR")) c.format = QStringLiteral("#,##0.00");
    }
    // The entry for no sorting is blank here, where the attendance report shows a prompt.
    d.noSort = QString();
    d.sortColumns = {QStringLiteral("UYENO"),
                     QStringLiteral("FIRMA_KODU"),
                     QStringLiteral("ADSOYAD"),
                     QStringLiteral("MEDENIDURUM"),
                     QStringLiteral("ADRES2"),
                     QStringLiteral("EKTEL1"),
                     QStringLiteral("EKTEL2"),
                     QStringLiteral("REFERANS"),
                     QStringLiteral("KANGRUBU"),
                     QStringLiteral("ACIKLAMA"),
                     QStringLiteral("ANNEADI"),
                     QStringLiteral("BABAADI"),
                     QStringLiteral("DOGUMTARIHI"),
                     QStringLiteral("DOGUMYERI"),
                     QStringLiteral("REFERANSTEL"),
                     QStringLiteral("TCKIMLIKNO"),
                     QStringLiteral("CINSIYET"),
                     QStringLiteral("MESLEK"),
                     QStringLiteral("AYLIKGELIR"),
                     QStringLiteral("AIDATTUTARI"),
                     QStringLiteral("CIKISNEDENI"),
                     QStringLiteral("SICILNO"),
                     QStringLiteral("DEPARTMAN"),
                     QStringLiteral("VARDIYA"),
                     QStringLiteral("MAASGRUBU"),
                     QStringLiteral("CALISMADURUMU"),
                     QStringLiteral("MAASODEMEGUNU"),
                     QStringLiteral("SAKATLIKDURUMU"),
                     QStringLiteral("HASTALIKDURUMU"),
                     QStringLiteral("ESADI"),
                     QStringLiteral("ESTCKIMLIKNO"),
                     QStringLiteral("COCUKADI1"),
                     QStringLiteral("COCUKADI2"),
                     QStringLiteral("COCUKADI3"),
                     QStringLiteral("COCUKADI4"),
                     QStringLiteral("UYELIKBASVURUTARIHI"),
                     QStringLiteral("UYELIKKABULTARIHI"),
                     QStringLiteral("UYELIKCIKISTARIHI")};
    // The pay is summed in three places: for each group here, in the total box and in the footer.
    // A change to what counts as pay has to reach all three.
    d.groupSums = {QStringLiteral("sum(AYLIKGELIR) TGENELTOPLAM")};
    d.groupLayout = QStringLiteral("personelgrupraporu1.frf");
    d.groupCaption = QStringLiteral("İndexe Göre Grup Raporları");
    d.totals = {
        {QStringLiteral("edt_toplammaas"), QStringLiteral("Toplam Maaş Tutar"), QStringLiteral("sum(AYLIKGELIR)")}};
    d.layouts = {{QStringLiteral("Personel Raporu 1"), QStringLiteral("personelraporu1.frf")},
                 {QStringLiteral("Personel Raporu 2"), QStringLiteral("personelraporu2.frf")}};
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("AYLIKGELIR"), SummaryKind::Sum, QStringLiteral("#,##0.00")}};
    d.layoutFile = QStringLiteral("PERSONELRAPORTABLOAYAR.ini");
    return d;
}

// post() doesn't ask this question itself; by the time it is called the answer has to be yes.
const QString PersonnelAccountPosting::kQuestion =
    QStringLiteral("Secili Personellere Carı Hareket İşlemek İstiyor musunuz ? ");
const QString PersonnelAccountPosting::kDone = QStringLiteral(" İşlem Tamamlandı ");
const QString PersonnelAccountPosting::kRightsModule = QStringLiteral("cari hareket");

// The day passed in has three uses in post(): it is the movement's date when none is typed, the
// reference for reading a typed one, and the day given to the ledger.
PersonnelAccountPosting::PersonnelAccountPosting(Database& db, Transaction& tr, shell::LoginContext login,
                                                 shell::Rights rights, QDate today)
    : m_db(db), m_tr(tr), m_login(std::move(login)), m_rights(std::move(rights)), m_today(today)
{}

RecordOutcome PersonnelAccountPosting::post(const columns::ListStatement& listed, const BulkPostingRequest& request)
{
    using namespace shell::criteria;
    // Each posting creates new movements, so the right to add records is what is asked for.
    if (!m_rights.has(shell::Right::YENIKAYIT)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // What every row shares is checked before the first one is written.
    double typed = 0.0;
    // With monthlyPay the typed amount isn't read at all, so leftover text in that box can't cause
    // a refusal.
    if (!request.monthlyPay) {
        bool ok = false;
        typed = displayformat::parseNumber(request.amount, &ok);
        // The number has to be finite as well as readable, because an infinite or NaN amount would
        // spoil each balance it was added to.
        if (!ok || !std::isfinite(typed))
            return RecordOutcome::refused(QStringLiteral("Tutar: Geçerli bir sayı giriniz"),
                                          QStringLiteral("edt_tutar"));
    }
    // An empty date box keeps today and a readable date replaces it. Other input is refused under
    // the box's name, so a mistyped date is never posted as today's.
    QDate date = m_today;
    const shell::DateInput typedDate = shell::DateInput::parse(request.date, m_today);
    if (typedDate.kind == shell::DateInput::Kind::Date)
        date = typedDate.date;
    else if (typedDate.kind != shell::DateInput::Kind::Empty)
        return RecordOutcome::refused(QStringLiteral("Tarih: Geçerli bir tarih giriniz"), QStringLiteral("edt_tarih"));

    // The cards are copied out of the query because they are gone through twice, once to check and
    // once to write. The query's block closes before either pass begins.
    struct Card {
        qint64 key;
        QString code, name;
        double pay;
    };
    QList<Card> cards;
    int skipped = 0;
    {
        Query q(m_db, m_tr);
        q.prepare(listed.sql);
        q.bindAll(listed.params);
        q.execute();
        while (q.next()) {
            const QString code = q.value(QStringLiteral("CARIKODU")).toString().trimmed();
            // A card without an account has nowhere to post to. It is counted and left out and
            // doesn't stop the others; a code made of blanks counts as empty, since it was trimmed
            // above.
            if (code.isEmpty()) {
                ++skipped;
                continue;
            }
            // An empty `AYLIKGELIR` is read as 0; whether such an amount may be posted is left to
            // the ledger's own check below.
            cards << Card{q.value(QStringLiteral("KAYITNO")).toLongLong(), code,
                          q.value(QStringLiteral("ADSOYAD")).toString(),
                          q.value(QStringLiteral("AYLIKGELIR")).toDouble()};
        }
    }
    // Midnight, so the movement date and the due date carry no time of day.
    const QDateTime day(date, QTime(0, 0));
    // Builds the ledger row for both the check and the write, so what is written is what was
    // checked. It captures the surrounding values by reference and is used only within this call.
    const auto rowOf = [&](const Card& c) {
        accounts::PostingRow r;
        r.carikod = c.code;
        r.cariunvan = c.name;
        r.evrakno = QStringLiteral("M");
        r.islemtarihi = day;
        r.vadetarihi = day;
        r.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
        r.aciklama = request.note;
        r.parabirimi = accounts::currency::kTl;
        // With 500 typed, cards paid 900 and 1200 both post 500; with monthlyPay they post 900 and
        // 1200. The next line puts the amount in `alacak` for a credit and in `borc` otherwise,
        // and the other side keeps the value a new PostingRow has.
        const double amount = request.monthlyPay ? c.pay : typed;
        (request.credit ? r.alacak : r.borc) = amount;
        return r;
    };
    // The problems of all cards are gathered before anything is refused, so the user sees them in
    // one message and not one per attempt.
    QStringList problems;
    for (const Card& c : cards) {
        const QStringList p =
            accounts::LedgerPosting::problems({m_login.aktifsirketkodu, QStringLiteral("CH"), c.key, {}}, {rowOf(c)});
        // Each person with problems gets one line: the name, a colon, then that person's problems
        // separated by commas.
        if (!p.isEmpty()) problems << c.name + QStringLiteral(": ") + p.join(QStringLiteral(", "));
    }
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));

    // From here to commit() the rows and the balances belong together. The commit is reached only
    // when each insert and each recalculation has returned, so an exception on the way leaves the
    // unit uncommitted.
    UnitOfWork unit(m_tr);
    accounts::LedgerPosting ledger(m_db, m_tr, {m_login.kullanici, m_today});
    QList<accounts::AccountRef> touched;
    for (const Card& c : cards) {
        ledger.insertRow({m_login.aktifsirketkodu, QStringLiteral("CH"), c.key, {}}, rowOf(c));
        const accounts::AccountRef a{m_login.aktifsirketkodu, c.code};
        // Several people can post to one account, which is noted once: three cards on two account
        // codes give three rows and two recalculations.
        if (!touched.contains(a)) touched << a;
    }
    // Runs after the last insert, so each balance takes in all the rows posted to its account, and
    // before the commit, so rows and balances are stored together.
    accounts::AccountBalance balance(m_db, m_tr);
    for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
    unit.commit();
    // Carries the number of rows written. When no listed card has an account this is 0, and the
    // outcome is still a success.
    RecordOutcome out = RecordOutcome::ok(kDone, cards.size());
    // Skipped cards are reported beside the success, not as a failure: of 12 listed cards with 2
    // lacking a code, 10 are posted and the notice says 2.
    if (skipped > 0) out.notice = QStringLiteral("Carı Kodu Olmayan %1 Personel Atlandı.").arg(skipped);
    return out;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_personeltakiprapor",
                                                  [] { return attendanceReportDefinition(); }};
// The name repeats the objectName set in the definition, so the two have to be kept in step. The
// lambda puts off building the definition until it is asked for.
const shell::reportmoney::Registered kRegistered2{"Tfrm_personelrapor", [] { return personnelReportDefinition(); }};
}  // namespace

}  // namespace nor::personnel
