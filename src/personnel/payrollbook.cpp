/*
 * Creates, checks, stores, copies and removes the payroll rows of the current company, and keeps
 * an account row in the ledger in step with them. A new row starts from the parameters in newRow,
 * and takeEmployee lays an employee's card over it. Saving runs check first, then writes the
 * payroll, its account row and the refreshed account balances in one unit of work. OZELKOD1 steers
 * this: with "E" the net pay is posted, with another value an existing payroll loses its account
 * row. Copying to another period takes the same steps for a whole list, and the end of the code
 * defines the payroll report.
 */
#include "payrollbook.h"

#include "reportmoneyrules.h"

#include "database.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "personnelcards.h"
#include "personnelrecords.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "typeddate.h"
#include "unitofwork.h"

namespace nor::personnel {

using columns::ColumnType;
using columns::RecordValues;
using shell::RecordOutcome;

const QString PayrollBook::kPostingKind = QStringLiteral("CH");
// Goes both into the link and into the ozelkod1 of the posted row, so the two carry the same mark.
const QString PayrollBook::kPostingMark = QStringLiteral("BODRO");
const QString PayrollBook::kSiteKind = QStringLiteral("Bodro");
const QString PayrollBook::kDone = QStringLiteral("İşlem Tamamlandı");

namespace {

// The two answers OZELKOD1 is given here. Posting tests for "E" alone, so an empty field counts as
// not posted.
const QString kYes = QStringLiteral("E");
const QString kNoPayroll = QStringLiteral("H");

/// The payroll columns a new payroll takes from the parameters, by position.
const std::pair<int, const char*> kDefaultsPayroll[] = {
    {3, "ISVERENUNVANI"},
    {4, "VDAIRESIADI"},
    {5, "VDAIRESINO"},
    {7, "AYLIKUCRETI"},
    {8, "YEVMIYESI"},
    {9, "ASGARIGECIMINDIRIMORANI"},
    {10, "AYLIKCALISILANGUNSAYISI"},
    {11, "AYLIKYOLYEMEKGUNSAYISI"},
    {12, "YEMEKBIRIMUCRETI"},
    {13, "YOLBIRIMUCRETI"},
    {14, "SIGPRIMESASKAZANCORANI"},
    {15, "SIGPRIMISCIORANI"},
    {16, "SIGPRIMISVERENORANI"},
    {17, "ISSKSIGPRIMISCIORANI"},
    {18, "ISSKSIGPRIMISVERENORANI"},
    {19, "GELIRVERGISIORANI"},
    {20, "ASGARIGECIMINDIRIMIORANI"},
    {21, "DAMGAVERGISIORANI"},
    {24, "ISVERENSICILNO"},
    {30, "CINSIYET"},
    {31, "BANKAADI"},
    {32, "BANKASUBEADI"},
};

/// Card columns a payroll copies, card name first.
const std::pair<const char*, const char*> kFromCard[] = {
    {"UYENO", "CALISANNO"},
    {"ADSOYAD", "ADISOYADI"},
    {"AYLIKGELIR", "AYLIKUCRETI"},
    {"SICILNO", "CALISANSICILNO"},
    {"CARIKODU", "CARIKODU"},
    {"ISVERENUNVANI", "ISVERENUNVANI"},
    {"TCKIMLIKNO", "TCKIMLIKNO"},
    {"ISVERENSICILNO", "ISVERENSICILNO"},
    {"MEDENIDURUM", "MEDENIDURUM"},
    {"COCUKSAYISI", "COCUKSAYISI"},
    {"ESDURUMU", "ESDURUMU"},
    {"CALISMAYERI", "CALISMAYERI"},
    {"BANKASUBEADI", "BANKASUBEADI"},
    {"BANKAADI", "BANKAADI"},
    {"BANKAHESAPNO", "BANKAHESAPNO"},
    {"YEVMIYESI", "YEVMIYESI"},
    {"VDAIRESIADI", "VDAIRESIADI"},
    {"VDAIRESINO", "VDAIRESINO"},
    {"MESLEK", "MESLEK"},
    {"CINSIYET", "CINSIYET"},
    {"ASGARIGECIMINDIRIMORANI", "ASGARIGECIMINDIRIMORANI"},
    {"AYLIKCALISILANGUNSAYISI", "AYLIKCALISILANGUNSAYISI"},
    {"AYLIKYOLYEMEKGUNSAYISI", "AYLIKYOLYEMEKGUNSAYISI"},
    {"YEMEKBIRIMUCRETI", "YEMEKBIRIMUCRETI"},
    {"YOLBIRIMUCRETI", "YOLBIRIMUCRETI"},
    {"FAZLAMESAITUTARI", "FAZLAMESAITUTARI"},
    {"SIGPRIMESASKAZANCORANI", "SIGPRIMESASKAZANCORANI"},
    {"SIGPRIMISCIORANI", "SIGPRIMISCIORANI"},
    {"SIGPRIMISVERENORANI", "SIGPRIMISVERENORANI"},
    {"ISSKSIGPRIMISCIORANI", "ISSKSIGPRIMISCIORANI"},
    {"ISSKSIGPRIMISVERENORANI", "ISSKSIGPRIMISVERENORANI"},
    {"GELIRVERGISIORANI", "GELIRVERGISIORANI"},
    {"ASGARIGECIMINDIRIMIORANI", "ASGARIGECIMINDIRIMIORANI"},
    {"DAMGAVERGISIORANI", "DAMGAVERGISIORANI"},
};

// Midnight of the day, so dates written here carry no time of day.
QDateTime dayPayroll(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Takes a date, a date with time, or typed text. A QDateTime keeps its time, the other two become
// midnight, and text that does not parse gives an invalid QDateTime rather than an error.
QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return dayPayroll(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QDate d = displayformat::parseDate(v.toString().trimmed());
    return d.isValid() ? dayPayroll(d) : QDateTime();
}

// Appends the accounts not yet in the list. Blank codes are dropped, since a payroll without an
// account has no balance to refresh.
void addUnique(QList<accounts::AccountRef>& list, const QList<accounts::AccountRef>& more)
{
    for (const accounts::AccountRef& a : more)
        if (!a.code.trimmed().isEmpty() && !list.contains(a)) list << a;
}

}  // namespace

// The day is handed in and kept: new rows, copies and account rows are dated with it, and the
// clock is not read here.
PayrollBook::PayrollBook(Database& db, Transaction& tr, shell::LoginContext login, shell::Rights rights,
                         PayrollParameters parameters, QDate today)
    : m_db(db),
      m_tr(tr),
      m_login(std::move(login)),
      m_rights(std::move(rights)),
      m_parameters(std::move(parameters)),
      m_today(today)
{}

// Payrolls of one account within the current company, in key order. Both values are bound, not
// written into the text.
columns::ListStatement PayrollBook::ofAccount(const QString& carikodu) const
{
    return {QStringLiteral("select * from bodro where sirketkodu = :company and carikodu = ") +
                shell::wideText(QStringLiteral(":carikodu")) + QStringLiteral(" order by kayitno"),
            {{QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)},
             {QStringLiteral("carikodu"), shell::sqlValue(carikodu)}}};
}

// Fills a local row and hands it to `out` only at the end, so a refusal half way leaves the
// caller's row untouched.
RecordOutcome PayrollBook::newRow(RecordValues& out) const
{
    if (!m_rights.has(shell::Right::YENIKAYIT)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    RecordValues row;
    for (const auto& [position, column] : kDefaultsPayroll) {
        const QString name = QString::fromLatin1(column);
        // An empty value leaves the field empty.
        if (m_parameters.text(position).isEmpty()) continue;
        // The column's declared type decides how the parameter is read. Names in kDefaultsPayroll
        // must be payroll columns, because the looked-up column is used without a test.
        if (payrollRecords().column(name)->type == ColumnType::Number) {
            const std::optional<double> n = m_parameters.number(position);
            // A number column with unreadable text refuses the whole new row, so a wrong rate is
            // not silently left out.
            if (!n) return RecordOutcome::refused(m_parameters.notANumber(position));
            row.set(name, *n);
        } else if (!m_parameters.text(position).isEmpty()) {
            row.set(name, m_parameters.text(position));
        }
    }
    row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    // The parameter only presets the choice; what counts on saving is the OZELKOD1 the row has by
    // then.
    row.set(QStringLiteral("OZELKOD1"), m_parameters.yes(PayrollParameters::PostToAccount) ? kYes : kNoPayroll);
    row.set(QStringLiteral("SONUC"), QStringLiteral("ÖDENMEDİ"));
    row.set(QStringLiteral("ISLEMTARIHI"), dayPayroll(m_today));
    // The period is built from the month and year the payroll ends up with,
    // so that parameters 6 and 26 are in it too.
    QString year = m_today.toString(QStringLiteral("yyyy"));
    // Two digits, so March is "03". On 5 March 2024 without parameters the period becomes
    // "03-2024"; with a month parameter of "04" it becomes "04-2024".
    QString month = m_today.toString(QStringLiteral("MM"));
    if (!m_parameters.text(PayrollParameters::PayrollYear).isEmpty())
        year = m_parameters.text(PayrollParameters::PayrollYear);
    if (!m_parameters.text(PayrollParameters::PayrollMonth).isEmpty())
        month = m_parameters.text(PayrollParameters::PayrollMonth);
    row.set(QStringLiteral("BODROYILI"), year);
    row.set(QStringLiteral("BODROAYI"), month);
    const QString period = m_parameters.text(PayrollParameters::Period);
    // A period given in the parameters wins over the one built from month and year, and BODROAYI
    // and BODROYILI are not changed by it.
    row.set(QStringLiteral("AITOLDUGUDONEM"), period.isEmpty() ? month + QLatin1Char('-') + year : period);
    out = row;
    return RecordOutcome::ok();
}

// Sets each listed column, also when the card has no value for it, so an empty card field takes
// the place of a default from newRow. Call it after newRow if the card is to win. The names differ
// in places: AYLIKGELIR of the card becomes AYLIKUCRETI of the payroll.
void PayrollBook::takeEmployee(RecordValues& row, const RecordValues& card)
{
    for (const auto& [from, to] : kFromCard)
        row.set(QString::fromLatin1(to), card.values.value(QString::fromLatin1(from)));
}

// Writes nothing and stops at the first problem, naming the column concerned where there is one.
// The later tests rely on the earlier ones: the values are known to be readable before the posting
// row is built from them.
RecordOutcome PayrollBook::check(const RecordValues& row, bool isNew) const
{
    // Two rights are needed together: the one for adding or changing, and KAYIT for saving at all.
    if (!m_rights.has(isNew ? shell::Right::YENIKAYIT : shell::Right::DEGISTIRME) || !m_rights.has(shell::Right::KAYIT))
        return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    if (shell::sqlValue(row.text(QStringLiteral("CALISANNO"))).isNull())
        return RecordOutcome::refused(PersonnelCards::kCodeEmpty, QStringLiteral("CALISANNO"));
    if (row.isBlank(QStringLiteral("ADISOYADI")))
        return RecordOutcome::refused(PersonnelCards::kNameEmpty, QStringLiteral("ADISOYADI"));
    // Tries the conversion to the stored form and keeps only its success flag, so bad input is
    // refused by caption before a write is attempted. Columns the row does not carry are passed
    // over.
    for (const columns::TableColumn& c : payrollRecords().columns()) {
        if (!row.has(c.name)) continue;
        bool ok = true;
        (void)payrollRecords().stored(c, row.values.value(c.name), &ok);
        if (!ok) {
            const QString what = c.type == ColumnType::Date ? QStringLiteral("Geçerli bir tarih giriniz")
                                                            : QStringLiteral("Geçerli bir sayı giriniz");
            return RecordOutcome::refused(c.caption + QStringLiteral(": ") + what, c.name);
        }
    }
    // The ledger's own tests apply only to a payroll that will be posted; one with "H" may go
    // without an account. For a new row the key in the link is not yet the final one.
    if (row.text(QStringLiteral("OZELKOD1")) == kYes) {
        const QStringList problems = accounts::LedgerPosting::problems(link(row.key), {postingRow(row, m_today)});
        if (!problems.isEmpty())
            return RecordOutcome::refused(problems.join(QLatin1Char('\n')), QStringLiteral("CARIKODU"));
    }
    return RecordOutcome::ok();
}

// Works on a copy of the input. The company comes from the login, whatever the input says, and
// KAYITNO is dropped from the values because the key travels in row.key.
RecordOutcome PayrollBook::save(const RecordValues& input, bool isNew)
{
    RecordValues row = input;
    row.values.remove(QStringLiteral("KAYITNO"));
    row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    // Checked before the unit of work is opened, so a refusal here has touched nothing.
    const RecordOutcome refused = check(row, isNew);
    if (!refused.done()) return refused;

    UnitOfWork unit(m_tr);
    const bool fresh = isNew || row.key == 0;
    if (fresh) {
        // The key is drawn before the insert because the account row written afterwards links to
        // the payroll by it.
        row.key = m_db.genId(m_tr, QStringLiteral("AUTOINCBODRO"));
        payrollRecords().insert(m_db, m_tr, row.key, row);
    } else if (payrollRecords().update(m_db, m_tr, row, m_login.aktifsirketkodu) != 1) {
        return RecordOutcome::refused(QStringLiteral("Bodro kaydı bulunamadı."));
    }
    // Post comes first, as it tells which accounts changed; the refresh then runs before the
    // commit, so balances and rows are kept together.
    refresh(post(row, fresh));
    unit.commit();
    return RecordOutcome::ok({}, row.key);
}

// Brings the account row in line with the payroll and returns the accounts whose balances must be
// refreshed; it refreshes none itself. Call it inside the caller's unit of work, after the payroll
// has its key.
QList<accounts::AccountRef> PayrollBook::post(const RecordValues& row, bool fresh)
{
    accounts::LedgerPosting ledger(m_db, m_tr, {m_login.kullanici, m_today});
    // The payroll's account row is written again only while it is to be
    // posted; otherwise an earlier one goes, so the account never keeps a
    // net pay the payroll no longer posts.
    if (row.text(QStringLiteral("OZELKOD1")) == kYes) {
        if (fresh) {
            ledger.insertRow(link(row.key), postingRow(row, m_today));
            return {{m_login.aktifsirketkodu, row.text(QStringLiteral("CARIKODU")).trimmed()}};
        }
        return ledger.replaceDocument(link(row.key), {postingRow(row, m_today)});
    }
    // A payroll with a newly drawn key has no earlier account row to remove.
    if (fresh) return {};
    return ledger.removeDocument(link(row.key));
}

void PayrollBook::refresh(const QList<accounts::AccountRef>& touched)
{
    accounts::AccountBalance(m_db, m_tr).refreshAll(touched);
}

// Takes away the account row and the payroll in one unit of work. The ledger names the accounts it
// touched, and those are refreshed once both deletes have run.
RecordOutcome PayrollBook::remove(qint64 key)
{
    if (!m_rights.has(shell::Right::SILME)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    UnitOfWork unit(m_tr);
    const QList<accounts::AccountRef> touched =
        accounts::LedgerPosting(m_db, m_tr, {m_login.kullanici, m_today}).removeDocument(link(key));
    Query::exec(m_db, m_tr, QStringLiteral("delete from bodro where kayitno = :k and sirketkodu = :company"),
                {{QStringLiteral("k"), key}, {QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)}});
    refresh(touched);
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Copies every payroll the statement yields into another period, all or none. Month, year, period
// and the posting choice come from `period`; the pay figures are carried over as they stand, not
// calculated again.
RecordOutcome PayrollBook::copyToPeriod(const columns::ListStatement& listed, const PayrollPeriod& period)
{
    if (!m_rights.has(shell::Right::YENIKAYIT)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // The listed payrolls are read whole before the first copy is written:
    // a cursor still open over the table would meet the copies.
    QList<RecordValues> copies;
    {
        Query q(m_db, m_tr);
        q.prepare(listed.sql);
        q.bindAll(listed.params);
        q.execute();
        while (q.next()) {
            RecordValues copy = copyOf(payrollRecords().fromQuery(q));
            copy.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
            copy.set(QStringLiteral("BODROAYI"), period.month);
            copy.set(QStringLiteral("BODROYILI"), period.year);
            copy.set(QStringLiteral("AITOLDUGUDONEM"), period.period);
            copy.set(QStringLiteral("OZELKOD1"), period.post);
            copy.set(QStringLiteral("ISLEMTARIHI"), dayPayroll(m_today));
            copies << copy;
        }
    }
    const bool posted = period.post == kYes;
    // Every account row is checked before anything is written.
    if (posted) {
        QStringList problems;
        // Collects the problems of all copies, each under the employee's name, so the user sees
        // the full list at once. Link 0 stands in because no copy has a key yet.
        for (const RecordValues& c : copies) {
            const QStringList p = accounts::LedgerPosting::problems(link(0), {postingRow(c, m_today)});
            if (!p.isEmpty())
                problems << c.text(QStringLiteral("ADISOYADI")) + QStringLiteral(": ") + p.join(QStringLiteral(", "));
        }
        if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));
    }
    UnitOfWork unit(m_tr);
    accounts::LedgerPosting ledger(m_db, m_tr, {m_login.kullanici, m_today});
    QList<accounts::AccountRef> touched;
    for (RecordValues& c : copies) {
        c.key = m_db.genId(m_tr, QStringLiteral("AUTOINCBODRO"));
        payrollRecords().insert(m_db, m_tr, c.key, c);
        if (!posted) continue;
        // A plain insert is enough, since each copy has a new key and nothing to replace.
        ledger.insertRow(link(c.key), postingRow(c, m_today));
        // Three copies on accounts A, A and B leave two entries, so each account is refreshed
        // once, after the loop.
        addUnique(touched, {{m_login.aktifsirketkodu, c.text(QStringLiteral("CARIKODU")).trimmed()}});
    }
    refresh(touched);
    unit.commit();
    // The second value is the number of copies here, not a record key as in save. An empty list
    // ends as done with 0.
    return RecordOutcome::ok(kDone, copies.size());
}

// Carries over the values only; neither the record's key nor KAYITNO follows, so a copy cannot be
// taken for its source.
RecordValues PayrollBook::copyOf(const RecordValues& row)
{
    RecordValues copy;
    copy.values = row.values;
    copy.values.remove(QStringLiteral("KAYITNO"));
    return copy;
}

// The net pay stands on the credit side: with TEDIYEEDILECEKUCRET at 17000 the row has borc 0 and
// alacak 17000. Both dates are the given day, not the payroll's ISLEMTARIHI, and the period serves
// as document number.
accounts::PostingRow PayrollBook::postingRow(const RecordValues& row, const QDate& today)
{
    accounts::PostingRow r;
    r.evrakno = row.text(QStringLiteral("AITOLDUGUDONEM"));
    r.islemtarihi = dayPayroll(today);
    r.vadetarihi = dayPayroll(today);
    r.carikod = row.text(QStringLiteral("CARIKODU"));
    r.cariunvan = row.text(QStringLiteral("ADISOYADI"));
    r.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
    r.aciklama = row.text(QStringLiteral("ACIKLAMA"));
    r.ekaciklama = row.text(QStringLiteral("BODROAYI")) + QLatin1Char('-') + row.text(QStringLiteral("BODROYILI"));
    r.parabirimi = accounts::currency::kTl;
    r.borc = 0.0;
    r.alacak = row.number(QStringLiteral("TEDIYEEDILECEKUCRET"));
    r.ozelkod1 = kPostingMark;
    return r;
}

// Identifies a payroll's account row to the ledger. Insert, replace and remove all take their link
// from here; built differently in one place, it would no longer name the same document.
accounts::DocumentLink PayrollBook::link(qint64 key) const
{
    accounts::DocumentLink l;
    l.company = m_login.aktifsirketkodu;
    l.kind = kPostingKind;
    l.key = key;
    l.mark = kPostingMark;
    return l;
}

// The same net pay as a site movement, but on the debit side and dated by the payroll's own
// ISLEMTARIHI. An unreadable date leaves both dates invalid. The key goes in as text, so the row
// should already have been saved.
contracts::SiteMovementInputs PayrollBook::siteInputs(const RecordValues& row)
{
    contracts::SiteMovementInputs in;
    const QDateTime date = dateOf(row.values.value(QStringLiteral("ISLEMTARIHI")));
    in.santiye_carikod = row.text(QStringLiteral("CARIKODU"));
    in.santiye_cariunvan = row.text(QStringLiteral("ADISOYADI"));
    in.santiye_islemtarihi = date;
    in.santiye_evrakno = row.text(QStringLiteral("BODROAYI"));
    in.santiye_vadetarihi = date;
    in.santiye_islemturu = QStringLiteral("Bodro");
    in.santiye_aciklama = row.text(QStringLiteral("ACIKLAMA"));
    in.santiye_borc = row.number(QStringLiteral("TEDIYEEDILECEKUCRET"));
    in.santiye_alacak = 0.0;
    in.santiye_ozelkod1 = row.text(QStringLiteral("OZELKOD2"));
    in.santiye_evrakkayitno = QString::number(row.key);
    in.santiye_evrakcinsi = kSiteKind;
    in.santiye_parabirimi = accounts::currency::kTl;
    in.santiye_ekaciklama = row.text(QStringLiteral("BODROYILI"));
    in.santiye_evrakturu = QStringLiteral("İŞÇİLİK");
    in.santiye_kilit = kNoPayroll;
    return in;
}

shell::ReportDefinition PayrollBook::listDefinition()
{
    using namespace shell::criteria;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Bodro Listesi");
    d.objectName = QStringLiteral("Tfrm_bodro");
    d.table = QStringLiteral("BODRO");
    d.keyField = QStringLiteral("KAYITNO");
    d.distinctTable = QStringLiteral("bodro");
    // A fixed set of answers that also names its column as the source of distinct values.
    const auto choice = [](const char* name, const char* caption, const char* column, const QStringList& items) {
        shell::Criterion c = of(shell::CriterionKind::Choice, name, caption, column);
        c.items = items;
        c.distinctColumn = QString::fromLatin1(column);
        return c;
    };
    // Lets a criterion offer the distinct values of the very column it filters. It returns a
    // changed copy, so the result must be stored.
    const auto picked = [](shell::Criterion c) {
        c.distinctColumn = c.column;
        return c;
    };
    d.criteria << texts("edt_perkodu1", "edt_perkodu2", "Per. Kodu", "CALISANNO")
               << picked(text("edt_adisoyadi", "Adı Soyadı", "ADISOYADI"))
               << picked(text("edt_meslek", "Meslek", "MESLEK"))
               << choice("cmb_cariyeisleme", "Cariye İşleme", "OZELKOD1", {kYes, kNoPayroll})
               << picked(text("edt_ozelkod", "Özel Kod", "OZELKOD2"))
               << choice("cmb_medenidurum", "M.Durum", "MEDENIDURUM",
                         {QStringLiteral("BEKAR"), QStringLiteral("EŞ DAHİL"), QStringLiteral("EŞ HARİÇ")})
               << choice("cmb_cinsiyet", "Cinsiyet", "CINSIYET", {QStringLiteral("KADIN"), QStringLiteral("ERKEK")})
               << numbers("edt_maas1", "edt_maas2", "Maaş Tutarı", "TEDIYEEDILECEKUCRET")
               << picked(text("edt_bankaadi", "Banka Adı", "BANKAADI"))
               << numbers("edt_cocuk1", "edt_cocuk2", "Çocuk Sayısı", "COCUKSAYISI");
    QList<shell::Criterion> periods = texts("edt_donem1", "edt_donem2", "Ait Old. Dönem", "AITOLDUGUDONEM");
    QList<shell::Criterion> months = texts("edt_ay1", "edt_ay2", "Bodro Ayı", "BODROAYI");
    QList<shell::Criterion> years = texts("edt_yil1", "edt_yil2", "Bodro Yılı", "BODROYILI");
    // Goes through pointers to the three lists, so that the marked criteria are written back into
    // them and not into copies.
    for (QList<shell::Criterion>* range : {&periods, &months, &years})
        for (shell::Criterion& c : *range) c = picked(c);
    d.criteria << periods << months << years << picked(text("edt_aciklama", "Acıklama", "ACIKLAMA"))
               << dates("edt_tarih1", "edt_tarih2", "İşlem Tarihi", "ISLEMTARIHI")
               << picked(text("edt_calismayeri", "Çalışma Yeri", "CALISMAYERI"))
               << picked(text("edt_isverenadi", "İş Veren Adı", "ISVERENUNVANI"))
               << choice("cmb_sonuc", "Sonuc", "SONUC",
                         {QStringLiteral("ÖDENDİ"), QStringLiteral("ÖDENMEDİ"), QStringLiteral("KISMI ÖDEME"),
                          QStringLiteral("İPTAL"), QStringLiteral("DİĞER")});
    // The report's columns follow the payroll's column list, so a column added there appears here
    // without a change.
    for (const columns::TableColumn& c : payrollRecords().columns())
        d.columns << shell::PickerColumn{c.name, c.caption, {}};
    return d;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_bodro", [] { return PayrollBook::listDefinition(); }};
}  // namespace

}  // namespace nor::personnel
