/*
 * Keeps cargo jobs in HAVATASIMACILIGI together with what hangs on them: the customer's freight
 * row in the ledger, the packing lines and the expenses. A job travels as a RecordValues:
 * newRecord or read fills it, findCommission and takeWeights change it in memory, and save or
 * storeFields writes it. Statements on stored jobs are bound to the login's company, so a key of
 * another company behaves as if it did not exist. The ledger row is derived from the job by
 * freightRows and replaced at each save, and the balances of the touched accounts are recomputed
 * before the commit.
 */
#include "airjobbook.h"

#include "accountbalance.h"
#include "airjobexpenses.h"
#include "database.h"
#include "decimal.h"
#include "ledgerposting.h"
#include "packinglines.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString AirJobBook::kModule = QStringLiteral("hava nakliye");
// Part of the identity under which save posts the freight row and remove finds it, and the module
// under which packing lines are looked up. Rows already stored under this text would no longer be
// found if it changed.
const QString AirJobBook::kKind = QStringLiteral("HAVA");
// Used twice for the same ledger row: as its ISLEMTURU in freightRows and as the movement in the
// document identity of save and remove. The two have to agree.
const QString AirJobBook::kMovement = QStringLiteral("C.Hareket");
const QString AirJobBook::kNotesKind = QStringLiteral("havanakliye");
// This text and the next are stored in SONUC and compared with it by list, so a changed spelling
// would drop existing jobs from the finished and waiting lists.
const QString AirJobBook::kFinished = QStringLiteral("TAMAMLANDI");
const QString AirJobBook::kWaiting = QStringLiteral("TAMAMLANMADI");
// The copy keeps its source's POZISYONNO, hence the reminder to change it.
const QString AirJobBook::kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu. Pozisyon No Yu Değiştirmeyi Unutmayın");

namespace {

// Shared by nextKey and copy, so that keys drawn for the form and keys drawn for copies come from
// one sequence and do not meet.
const QString kGenerator = QStringLiteral("AUTOINCHAVATASIMACILIGI");

/// The amounts and weights a new job starts at 0.
const char* const kZeroes[] = {"TUTAR",    "AGIRLIK",     "KAPHACMI",       "KAPAGIRLIGI",
                               "KAPKG",    "KAPMETREKUP", "NAVLUNBEDELI",   "KONSIMENTOBEDELI",
                               "KDVORANI", "KDVTUTARI",   "KOMISYONTUTARI", "KOMISYONORANI"};

// Trims, so a field holding nothing but blanks counts as empty in the checks of save. Column names
// go through Latin-1 and must stay plain ASCII.
QString textAirJob(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

// Takes either variant a form or a query may leave in the record: a QDate becomes midnight of that
// day, other types go through toDateTime. A null or absent column gives an invalid QDateTime.
QDateTime dateOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Fills the :k and :s of a statement that addresses one job by key and company.
QVariantHash keyParams(qint64 key, const QString& company)
{
    return {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(company)}};
}

}  // namespace

QList<shell::ParameterDef> AirJobBook::parameterDefinitions()
{
    // The order matters because parameter() reads by position: "parabirimi" stands first, and
    // newRecord takes the default currency from position 1.
    return {{QStringLiteral("parabirimi"), QStringLiteral("TL"), {}},
            {QStringLiteral("Yedek"), {}, {}},
            {QStringLiteral("ekran max"), QStringLiteral("E"), QStringLiteral("H: tasarım boyutu")}};
}

const columns::TableRecords& AirJobBook::records()
{
    // A function-local static, built at the first call and shared by all books. Insert, update and
    // the reading of a query row go through this one definition, so a new table column has to be
    // entered here to be carried.
    static const columns::TableRecords r(QStringLiteral("HAVATASIMACILIGI"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("POZISYONNO", 25, "Poz. No"),
                                             textColumn("TASIMASEKLI", 10, "T. Şekli"),
                                             textColumn("MUSTERICARIKOD", 10, "Müşteri Kodu"),
                                             textColumn("MUSTERICARIUNVAN", 60, "Müşteri"),
                                             textColumn("MUSTERIADRES", 70, "Müşteri Adresi"),
                                             textColumn("MUSTERIVDAIRESI", 20, "Vergi Dairesi"),
                                             textColumn("MUSTERIVNO", 20, "Vergi No"),
                                             textColumn("KONUMU", 15, "Konumu"),
                                             textColumn("KONSIMENTO", 50, "Konşimento"),
                                             textColumn("MALINCINSI", 50, "Malın Cinsi"),
                                             textColumn("ALICICARIKOD", 10, "Alıcı Kodu"),
                                             textColumn("ALICICARIUNVAN", 60, "Alıcı"),
                                             textColumn("ALICIADRES", 70, "Alıcı Adresi"),
                                             textColumn("YUKLEMEULKE", 25, "Yükleme Ülke"),
                                             textColumn("YUKLEMESEHIR", 35, "Yükleme Şehir"),
                                             dateColumn("YUKLEMETARIHI", "Yükleme Tarihi"),
                                             textColumn("BOSALTMAULKE", 25, "Boşaltma Ülke"),
                                             textColumn("BOSALTMASEHIR", 25, "Boşaltma Şehir"),
                                             dateColumn("BOSALTMATARIHI", "Boşaltma Tarihi"),
                                             textColumn("TESLIMSEKLI", 40, "Teslim Şekli"),
                                             textColumn("HAVAYOLUCARIKOD", 10, "Hava-Gemi Kodu"),
                                             textColumn("HAVAYOLUCARIUNVAN", 60, "Hava-Gemi Firması"),
                                             textColumn("HAVAYOLUCARIADRES", 70, "Hava-Gemi Adresi"),
                                             textColumn("HAVAYOLUVDAIRESI", 20, "Hava-Gemi V.Dairesi"),
                                             textColumn("HAVAYOLUVNO", 20, "Hava-Gemi V.No"),
                                             textColumn("UCUSSEFERNO", 30, "U. Sef. No"),
                                             numberColumn("AGIRLIK", "Ağırlık"),
                                             textColumn("AGIRLIKBIRIM", 5, "Ağırlık Birimi"),
                                             numberColumn("KAPAGIRLIGI", "Kap Ağırlığı"),
                                             numberColumn("KAPHACMI", "Kap Hacmi"),
                                             numberColumn("KAPKG", "Kap Kg"),
                                             numberColumn("KAPMETREKUP", "Kap M3"),
                                             textColumn("KAPOLCU", 35, "Kap Ölçü"),
                                             numberColumn("NAVLUNBEDELI", "Navlun Bedeli"),
                                             textColumn("NAVLUNPARABIRIMI", 5, "Navlun P.B."),
                                             numberColumn("KONSIMENTOBEDELI", "Konsimento Bedeli"),
                                             textColumn("KONSIMENTOPARABIRIMI", 5, "Konsimento P.B."),
                                             numberColumn("KDVORANI", "Kdv"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("KOMISYONORANI", "Komisyon"),
                                             numberColumn("KOMISYONTUTARI", "Komisyon Tutarı"),
                                             textColumn("KOMISYONPARABIRIMI", 5, "Komisyon PB"),
                                             textColumn("MUSTERITEL", 15, "Tel"),
                                             textColumn("MUSTERIFAX", 15, "Fax"),
                                             textColumn("MUSTERICEPNO", 15, "Cep"),
                                             textColumn("MUSTERIEMAIL", 40, "Email"),
                                             textColumn("FATKESILDIMI", 1, "Fat. Kesildimi"),
                                             textColumn("PARAYATIRIMTALEBI", 1, "Ücret Yatırım Talebi"),
                                             numberColumn("TUTAR", "Tutar"),
                                             textColumn("TUTARPARABIRIMI", 5, "Tutar P.B."),
                                             textColumn("TASIYICIKODU", 10, "Taşıyıcı Kodu"),
                                             textColumn("TASIYICICARIUNVAN", 60, "Taşıyıcı"),
                                             textColumn("TASIYICIVARIADRES", 70, "Taşıyıcı Adresi"),
                                             textColumn("TASIYICIVDAIRESI", 20, "Taşıyıcı V.Dairesi"),
                                             textColumn("TASIYICIVNO", 20, "Taşıyıcı V.No"),
                                             textColumn("TASIYICICH", 1, "Taşıyıcı CH"),
                                             textColumn("MUSTERICH", 1, "Mus CH"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             dateColumn("ISTARIHI", "İş Tarihi"),
                                             dateColumn("FATURATARIHI", "Fatura Tarihi"),
                                             textColumn("FATURANO", 15, "Fatura No"),
                                             textColumn("SONUC", 20, "Sonuç"),
                                             numberColumn("PACKNETTOPLAM", "Net Toplam"),
                                             numberColumn("PACKKAPTOPLAM", "Kap Toplam"),
                                             numberColumn("PACKBRUTTOPLAM", "Bürüt Toplam"),
                                             numberColumn("PACKMIKTARTOPLAM", "Miktar Toplam"),
                                             numberColumn("PACKKOLITOPLAM", "Koli Toplam"),
                                             numberColumn("PACKHACIMTOPLAM", "Hacim Toplam"),
                                             numberColumn("MASRAFORANI", "Masraf Oranı"),
                                             numberColumn("MASRAFTUTARI", "Masraf Tutarı"),
                                             textColumn("ACIKLAMA", 200, "Açıklama"),
                                         });
    return r;
}

QStringList AirJobBook::vocabulary(const QString& column)
{
    const auto list = [](std::initializer_list<const char*> items) {
        QStringList out;
        // The items hold Turkish letters such as the İ of İTHALAT, which Latin-1 cannot represent,
        // so they are decoded as UTF-8.
        for (const char* i : items) out << QString::fromUtf8(i);
        return out;
    };
    // Matched by suffix, so the freight, bill of lading, commission and amount currencies share
    // one list. These are also the three currencies AirJobExpenses::total can sum in; another one
    // added here would be refused by findCommission until it has a column there.
    if (column.endsWith(QLatin1String("PARABIRIMI"))) return list({"TL", "USD", "EURO"});
    if (column == QLatin1String("KONUMU")) return list({"İTHALAT", "İHRACAT"});
    if (column == QLatin1String("MUSTERICH")) return list({"E", "H"});
    if (column == QLatin1String("SONUC")) return {kFinished, kWaiting};
    if (column == QLatin1String("AGIRLIKBIRIM")) return list({"TON", "KG"});
    // A job's mode is copied into KAYITMODULU of its expenses, and AirJobExpenses::removeAll looks
    // for exactly these three texts. A new mode has to be added there too, or its expenses would
    // outlive the job.
    if (column == QLatin1String("TASIMASEKLI")) return list({"GEMİ", "HAVA", "KARA"});
    return {};
}

AirJobBook::AirJobBook(Database& db, shell::LoginContext ctx, QStringList parameters)
    : m_db(db), m_ctx(std::move(ctx)), m_parameters(std::move(parameters))
{}

QString AirJobBook::parameter(int position) const
{
    // Positions count from 1: position 1 reads index 0. Position 0 or one past the end gives an
    // empty string, so callers need no range check of their own.
    return position >= 1 && position <= m_parameters.size() ? m_parameters.at(position - 1).trimmed() : QString();
}

columns::ListStatement AirJobBook::list(Filter filter, const QString& value) const
{
    // Every branch starts from this text, which keeps the company condition in each list; the
    // filters add a further condition before the order.
    const QString base = QStringLiteral("select * from havatasimaciligi where sirketkodu = :s");
    const QString order = QStringLiteral(" order by kayitno desc");
    // :v is added only in the branches whose statement contains it, so the bound names match the
    // text.
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    switch (filter) {
        case Filter::All:
            break;
        case Filter::Customer:
            params.insert(QStringLiteral("v"), shell::sqlValue(value));
            return {base + QStringLiteral(" and mustericarikod = :v") + order, params};
        case Filter::Carrier:
            params.insert(QStringLiteral("v"), shell::sqlValue(value));
            return {base + QStringLiteral(" and tasiyicikodu = :v") + order, params};
        case Filter::Finished:
        case Filter::Waiting:
            // These two filters ignore the passed value and compare with the stored state text.
            params.insert(QStringLiteral("v"), filter == Filter::Finished ? kFinished : kWaiting);
            return {base + QStringLiteral(" and sonuc = :v") + order, params};
        case Filter::Position:
            // A blank search leaves the switch and ends at the unfiltered list, with :v not yet
            // inserted.
            if (value.trimmed().isEmpty()) break;
            // Both sides folded: a typed "ab" finds "AB-1" and "ab-2" alike.
            params.insert(QStringLiteral("v"), shell::likePattern(value, shell::Match::BeginsWith));
            // The doubled backslash is C++ notation; the database receives a single one as the
            // escape character of the like pattern.
            return {base + QStringLiteral(" and ") + shell::foldedSql(QStringLiteral("pozisyonno")) +
                        QStringLiteral(" like ") + shell::foldedSql(shell::wideText(QStringLiteral(":v"), true)) +
                        QStringLiteral(" escape '\\'") + order,
                    params};
    }
    return {base + order, params};
}

qint64 AirJobBook::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), kGenerator);
}

// Columns not set here stay absent from the record. The caller supplies the key, normally from
// nextKey, since save inserts under the key it is given and draws none itself.
RecordValues AirJobBook::newRecord(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    const QDateTime day(today, QTime(0, 0));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KAYITTARIHI"), day);
    r.set(QStringLiteral("ISTARIHI"), day);
    // With freight and VAT rate at 0, an untouched new job has a VAT of 0 and posts no freight
    // row.
    for (const char* c : kZeroes) r.set(QString::fromLatin1(c), 0.0);
    // The customer is not charged until this is switched to "E"; freightRows returns nothing
    // before that.
    r.set(QStringLiteral("MUSTERICH"), QStringLiteral("H"));
    // Not invoiced yet: a freight posted with "Mus CH" stands until the invoice replaces it.
    r.set(QStringLiteral("FATKESILDIMI"), QStringLiteral("H"));
    // A parameter that is absent or blank falls back to TL, so the three currency fields start
    // filled.
    const QString currency = parameter(1).isEmpty() ? QStringLiteral("TL") : parameter(1);
    for (const char* c : {"NAVLUNPARABIRIMI", "KOMISYONPARABIRIMI", "KONSIMENTOPARABIRIMI"})
        r.set(QString::fromLatin1(c), currency);
    r.set(QStringLiteral("SONUC"), kWaiting);
    r.set(QStringLiteral("TASIMASEKLI"), QStringLiteral("GEMİ"));
    return r;
}

QString AirJobBook::route(const RecordValues& job)
{
    // The separators stay even when parts are missing. "TÜRKİYE", "İSTANBUL", "ALMANYA", "HAMBURG"
    // give "TÜRKİYE İSTANBUL-ALMANYA HAMBURG"; four empty fields give a hyphen between two blanks.
    return textAirJob(job, "YUKLEMEULKE") + QLatin1Char(' ') + textAirJob(job, "YUKLEMESEHIR") + QLatin1Char('-') +
           textAirJob(job, "BOSALTMAULKE") + QLatin1Char(' ') + textAirJob(job, "BOSALTMASEHIR");
}

// Builds the row from the job alone, without touching the database. An empty list is a meaningful
// answer: save hands it to replaceDocument, which leaves the job without a freight row.
QList<accounts::PostingRow> AirJobBook::freightRows(const RecordValues& job, const QDate& today)
{
    const QString invoiced = textAirJob(job, "FATKESILDIMI");
    const double freight = job.number(QStringLiteral("NAVLUNBEDELI"));
    // Written as a negated comparison so that a NaN is turned away along with 0 and negative
    // amounts.
    if (invoiced == QLatin1String("E") || textAirJob(job, "MUSTERICH") != QLatin1String("E") || !(freight > 0.0))
        return {};
    accounts::PostingRow p;
    p.carikod = textAirJob(job, "MUSTERICARIKOD");
    p.cariunvan = textAirJob(job, "MUSTERICARIUNVAN");
    p.evrakno = textAirJob(job, "POZISYONNO");
    p.islemtarihi = dateOf(job, "ISTARIHI");
    p.islemturu = kMovement;
    // The customer is debited with the bare freight. VAT is not part of this row; it enters
    // through invoiceTotal.
    p.borc = freight;
    p.alacak = 0.0;
    p.parabirimi = textAirJob(job, "NAVLUNPARABIRIMI");
    p.aciklama = route(job);
    p.ekaciklama = textAirJob(job, "HAVAYOLUCARIUNVAN");
    // The due date is the day of saving, while the movement date above is the job's own ISTARIHI,
    // so the two can differ. Saving the job again on a later day moves the due date.
    p.vadetarihi = QDateTime(today, QTime(0, 0));
    p.ozelkod1 = route(job);
    p.ozelkod2 = textAirJob(job, "MALINCINSI");
    p.muhasebekodu = textAirJob(job, "POZISYONNO");
    return {p};
}

// Checks come first, before the unit of work opens, so a refused job has written nothing. Then the
// job row, its ledger row and the balances are written and committed together. For a new job the
// key must already be in the record.
RecordOutcome AirJobBook::save(const RecordValues& given, bool isNew)
{
    // A working copy: the company and the VAT set below reach the database but not the caller's
    // record.
    RecordValues job = given;
    if (textAirJob(job, "POZISYONNO").isEmpty())
        return RecordOutcome::refused(QStringLiteral("Pozisyon No  Boş Olamaz."), QStringLiteral("POZISYONNO"));
    if (textAirJob(job, "MUSTERICARIKOD").isEmpty())
        return RecordOutcome::refused(QStringLiteral("Musteri Cari Kod Boş Olamaz."), QStringLiteral("MUSTERICARIKOD"));
    if (textAirJob(job, "MUSTERICARIUNVAN").isEmpty())
        return RecordOutcome::refused(QStringLiteral("Musteri Cari Ünvan Boş Olamaz."),
                                      QStringLiteral("MUSTERICARIUNVAN"));
    if (textAirJob(job, "TASIMASEKLI").isEmpty())
        return RecordOutcome::refused(QStringLiteral("Taşıma Şekli Boş Olamaz No  Boş Olamaz."),
                                      QStringLiteral("TASIMASEKLI"));
    // Overwrites whatever company the record carried, so a job is stored under the company of the
    // login.
    job.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // The VAT follows the freight and its rate, so that the form, its prints
    // and the invoice show the same figure.
    job.set(QStringLiteral("KDVTUTARI"), vatOf(job));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // An update that matches no row means the key is gone or belongs to another company. The
    // method then returns before any ledger work and without a commit.
    if (isNew) {
        records().insert(m_db, tr, job.key, job);
    } else if (records().update(m_db, tr, job, m_ctx.aktifsirketkodu) == 0) {
        return RecordOutcome::refused(QStringLiteral("Bu Kayıt Bulunamadı. Başka Bir Kullanıcı Silmiş Olabilir."));
    }
    // Read once, so the posting and the due date carry the same day even when the save runs across
    // midnight.
    const QDate today = QDate::currentDate();
    // The identity of company, kind, key and movement stays the same from save to save, so a
    // second save replaces the earlier row instead of adding one. Once a job is invoiced or
    // MUSTERICH is back at "H", freightRows is empty and the earlier row goes.
    const QList<accounts::AccountRef> touched =
        accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, today})
            .replaceDocument({m_ctx.aktifsirketkodu, kKind, job.key, kMovement}, freightRows(job, today));
    accounts::AccountBalance balance(m_db, tr);
    // Runs after the posting and before the commit, on the same transaction, so the balances are
    // computed from the new rows and become visible together with them.
    for (const accounts::AccountRef& account : touched) balance.bakiye_hesabi(accounts::BalanceRequest(account));
    unit.commit();
    return RecordOutcome::ok({}, job.key);
}

double AirJobBook::vatOf(const RecordValues& job)
{
    const double rate = job.number(QStringLiteral("KDVORANI"));
    // A rate that is 0, negative or NaN yields no VAT.
    if (!(rate > 0.0)) return 0.0;
    // Rounded to two decimals, halves away from zero: a freight of 1234.56 at 18 gives 222.2208,
    // stored as 222.22.
    return roundHalfAway(job.number(QStringLiteral("NAVLUNBEDELI")) * rate / 100.0, 2);
}

double AirJobBook::invoiceTotal(const RecordValues& job)
{
    // Computes the VAT afresh instead of reading KDVTUTARI, which may be out of date after an edit
    // in the form. A freight of 1234.56 at 18 comes to 1456.78.
    return job.number(QStringLiteral("NAVLUNBEDELI")) + vatOf(job);
}

RecordValues AirJobBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from havatasimaciligi where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    // The empty record has key 0, which copy and stored take as the sign for "not found".
    if (!q.next()) return {};
    RecordValues r = records().fromQuery(q);
    r.key = key;
    return r;
}

bool AirJobBook::stored(qint64 key) const
{
    // The test for a positive key is needed: read answers a missing job with key 0, so asking for
    // key 0 would otherwise compare 0 with 0 and report a job that does not exist.
    return key > 0 && read(key).key == key;
}

// Copies the stored job, not the form, so unsaved edits are not in the copy. Packing lines and
// expenses are not copied, as they hang on the source's key.
RecordOutcome AirJobBook::copy(qint64 key)
{
    RecordValues job = read(key);
    if (job.key == 0) return RecordOutcome::nothing();
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // Drawn before the reset below, because newRecord needs the new key.
    job.key = m_db.genId(tr, kGenerator);
    // A job of its own, not invoiced: its source's invoice and charge switch stay with the source.
    job.resetToNew(newRecord(job.key), {"FATKESILDIMI", "FATURANO", "FATURATARIHI", "MUSTERICH"});
    // No ledger posting is needed here: MUSTERICH has just been reset to "H", for which
    // freightRows would give no row.
    records().insert(m_db, tr, job.key, job);
    unit.commit();
    return RecordOutcome::ok(kCopied, job.key);
}

// Clears the dependent rows before the job itself, all on one transaction, so that no packing
// line, expense or freight row is left pointing at a deleted key.
RecordOutcome AirJobBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    PackingLines(m_db, m_ctx, kKind).removeAll(tr, key);
    AirJobExpenses(m_db, m_ctx).removeAll(tr, key);
    // Has to name the same identity as save does, otherwise the freight row would stay in the
    // customer's account. The accounts it returns are rebalanced below, after the row is gone.
    const QList<accounts::AccountRef> touched =
        accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, QDate::currentDate()})
            .removeDocument({m_ctx.aktifsirketkodu, kKind, key, kMovement});
    Query::exec(m_db, tr, QStringLiteral("delete from havatasimaciligi where kayitno = :k and sirketkodu = :s"),
                keyParams(key, m_ctx.aktifsirketkodu));
    accounts::AccountBalance balance(m_db, tr);
    for (const accounts::AccountRef& account : touched) balance.bakiye_hesabi(accounts::BalanceRequest(account));
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Works on the record in memory and sets the four fields only after every check has passed;
// storing them is a separate step. It needs the job's key, as the expenses are read from the
// database.
RecordOutcome AirJobBook::findCommission(RecordValues& job) const
{
    const QString currency = textAirJob(job, "NAVLUNPARABIRIMI");
    if (currency.isEmpty())
        return RecordOutcome::refused(QStringLiteral("Navlun Para Birimi Boş Olamaz"),
                                      QStringLiteral("NAVLUNPARABIRIMI"));
    // A blank freight is asked for separately, since number() alone would not let the message tell
    // an empty field from a typed 0.
    if (job.isBlank(QStringLiteral("NAVLUNBEDELI")))
        return RecordOutcome::refused(QStringLiteral("Navlun Bedeli Boş Olamaz"), QStringLiteral("NAVLUNBEDELI"));
    const double freight = job.number(QStringLiteral("NAVLUNBEDELI"));
    // The share is a division by the freight: a freight of 0 has none.
    if (freight == 0.0)
        return RecordOutcome::refused(QStringLiteral("Navlun Bedeli 0 Olamaz"), QStringLiteral("NAVLUNBEDELI"));
    const std::optional<double> expenses = AirJobExpenses(m_db, m_ctx).total(job.key, currency);
    if (!expenses)
        return RecordOutcome::refused(QStringLiteral("Navlun Para Birimi TL, USD ya da EURO Olmalıdır."),
                                      QStringLiteral("NAVLUNPARABIRIMI"));
    // With a freight of 1000 and expenses of 250 the share is 25, the commission rate 75 and the
    // commission 750. Expenses above the freight, say 1200, give 120, -20 and -200: a loss is
    // shown as such, not cut off at 0.
    const double share = *expenses / freight * 100.0;
    job.set(QStringLiteral("MASRAFTUTARI"), *expenses);
    job.set(QStringLiteral("MASRAFORANI"), share);
    job.set(QStringLiteral("KOMISYONORANI"), 100.0 - share);
    job.set(QStringLiteral("KOMISYONTUTARI"), freight - *expenses);
    return RecordOutcome::ok();
}

void AirJobBook::takeWeights(RecordValues& job) const
{
    // Sums the stored packing lines of this key, so lines not yet saved do not count. The totals
    // go into the record and reach the table with the next save or storeFields.
    const PackingTotals t = PackingLines(m_db, m_ctx, kKind).totals(job.key);
    job.set(QStringLiteral("PACKNETTOPLAM"), t.net);
    job.set(QStringLiteral("PACKMIKTARTOPLAM"), t.quantity);
    job.set(QStringLiteral("PACKKOLITOPLAM"), t.parcels);
    job.set(QStringLiteral("PACKHACIMTOPLAM"), t.volume);
    job.set(QStringLiteral("PACKBRUTTOPLAM"), t.gross);
    job.set(QStringLiteral("PACKKAPTOPLAM"), t.tare);
}

QString AirJobBook::toggled(const QString& value)
{
    // Anything other than "E", including an empty field, counts as off and turns to "E".
    return value.trimmed() == QLatin1String("E") ? QStringLiteral("H") : QStringLiteral("E");
}

// Writes a partial record, so other edits still open in the form are not stored along with it. It
// posts nothing to the ledger: a switch that freightRows depends on takes effect there at the next
// save.
void AirJobBook::storeFields(const RecordValues& job, const QStringList& columns)
{
    // A job not stored yet has no row to update; its values go in with the insert at its first
    // save.
    if (!stored(job.key)) return;
    RecordValues only;
    only.key = job.key;
    // A named column that the job does not hold is passed on as an invalid QVariant, so callers
    // should name columns the record carries.
    for (const QString& c : columns) only.set(c, job.values.value(c));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    records().update(m_db, tr, only, m_ctx.aktifsirketkodu);
    unit.commit();
}

}  // namespace nor::transport
