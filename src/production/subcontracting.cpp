/*
 * Stores subcontracting jobs in FASON and turns each saved job into the account, cash and stock
 * rows that follow from it. save writes the job row and hands the same values to post, which
 * clears the account and cash rows of an earlier save, writes them anew from the job's flags and
 * amounts, replaces the stock rows and recounts the accounts involved. remove runs the same path
 * with an empty job, while copy writes a job row and posts nothing. The work goes through the
 * default transaction; save, copy and remove open the unit of work, and post relies on its caller
 * for that. recompute stands apart: it changes values in memory, and save stores the figures as it
 * receives them.
 */
#include "subcontracting.h"

#include "accountbalance.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "dayrate.h"
#include "decimal.h"
#include "explosion.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "stockledger.h"
#include "stockledgererror.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::production {

using columns::ColumnType;
using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::TableColumn;
using columns::textColumn;
using shell::RecordOutcome;

// Part of the link under which the fee and the stock rows are stored and later found again.
// Another text here would leave the rows of jobs already saved out of reach of removePostings and
// post.
const QString Subcontracting::kKind = QStringLiteral("FASON");
const QString Subcontracting::kAtWorkshop = QStringLiteral("FASONDA");
// Written on the fee row as a mark. The removal of the fee does not look at it: that goes by
// company, kind, job key and movement kind.
const QString Subcontracting::kFeeMark = QStringLiteral("FASON HAKEDİŞ");
// Written on the cash row and on its counter-row. removePostings selects the cash rows by this
// text, so rows stored under another wording would not be found and the payment would be booked a
// second time at the next save.
const QString Subcontracting::kPaymentMark = QStringLiteral("FASON ÖDEMESİ");
const QString Subcontracting::kSaved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ");
const QString Subcontracting::kCopied =
    QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz");

namespace {

// Generator of the job keys. save and copy both draw from it, so a copied job and a new one cannot
// receive the same number.
const QString kGeneratorSubcontract = QStringLiteral("AUTOINCFASON");
// Serves in two links: a cash row hangs on the job's key under this kind, and the counter-row on
// the account hangs on the cash row's key under the same kind.
const QString kCashKind = QStringLiteral("KASA");

double numberSubcontract(const RecordValues& r, const char* column)
{
    return r.number(QLatin1String(column));
}

QString textSubcontract(const RecordValues& r, const char* column)
{
    return r.text(QLatin1String(column));
}

// Reads the raw value, so a missing or empty column gives an invalid date instead of a made-up
// one. post tests isValid() on the result before falling back to another day.
QDateTime dateSubcontract(const RecordValues& r, const char* column)
{
    return r.values.value(QLatin1String(column)).toDateTime();
}

// Day columns are written as midnight, so two stamps made on the same day are equal whatever the
// hour.
QDateTime dayOfSubcontract(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Exactly "E" switches a flag on; "H", an empty text and a column that is not there all count as
// off. remove depends on this, because its empty job must ask for no posting.
bool flagSubcontract(const RecordValues& r, const char* column)
{
    return textSubcontract(r, column) == QLatin1String("E");
}

// "Un-100 KG": the goods given, as the postings describe them.
QString goodsText(const RecordValues& job)
{
    // The separators stay even when a part is empty: 100 KG without a product name reads "-100
    // KG".
    return textSubcontract(job, "VERILENURUNADI") + QLatin1Char('-') +
           generalNumber(numberSubcontract(job, "VERILENMIKTAR")) + QLatin1Char(' ') + textSubcontract(job, "BIRIM");
}

}  // namespace

// Keeps a reference to the database, which must outlive this object, but its own copy of the login
// context. A company or user changed elsewhere afterwards is not noticed here.
Subcontracting::Subcontracting(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// Built once, on the first call, and shared by all later ones. The reading, inserting and updating
// of jobs go through this description, while recompute, post and save name the columns as plain
// literals, so a column renamed here must be renamed there as well.
const columns::TableRecords& Subcontracting::jobs()
{
    static const columns::TableRecords r(QStringLiteral("FASON"), QStringLiteral("KAYITNO"),
                                         {
                                             {QStringLiteral("KAYITNO"), ColumnType::Key, 0, {}},
                                             textColumn("SIRKETKODU", 20, "Şirket"),
                                             textColumn("FASONCARIKODU", 20, "Fason Cari Kodu"),
                                             textColumn("FASONCARIUNVAN", 60, "Fasoncu"),
                                             textColumn("TEDARIKCICARIKODU", 20, "Tedarikçi Carikodu"),
                                             textColumn("TEDARIKCICARIUNVAN", 60, "Tedarikçi"),
                                             textColumn("FASONTURU", 30, "Fason Türü"),
                                             textColumn("FASONGRUBU", 30, "Fason Grubu"),
                                             textColumn("PARTINO", 20, "Parti No"),
                                             textColumn("VERILENURUNKODU", 20, "Verilen Ürün Kodu"),
                                             textColumn("VERILENURUNADI", 40, "Ürün Adı"),
                                             numberColumn("VERILENMIKTAR", "Miktar"),
                                             dateColumn("VERILISTARIHI", "Tarihi"),
                                             dateColumn("ISLEMTARIHI", "Kayıt Tarihi"),
                                             dateColumn("URUNGELISTARIHI", "Geliş Tarihi"),
                                             numberColumn("GELENMIKTAR", "Gelen Miktar"),
                                             numberColumn("KALANMIKTAR", "Kalan Miktar"),
                                             numberColumn("BIRIMFIYAT", "Birim Fiyat"),
                                             numberColumn("KDVORANI", "Kdv Oranı"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("TOPLAMTUTAR", "Tutar"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("FASONISNO", 20, "Fason İş No"),
                                             numberColumn("ODENENTUTAR", "Ödenen Tutar"),
                                             numberColumn("KALANTUTAR", "Kalan Tutar"),
                                             textColumn("ALINANURUNKODU", 20, "Alınan Ürün Kodu"),
                                             textColumn("ALINANURUNADI", 40, "Alınan Ürün Adı"),
                                             textColumn("URUNDURUMU", 20, "Ürün Durumu"),
                                             textColumn("URUNACIKLAMA", 100, "Ürün Açıklama"),
                                             textColumn("YAPILACAKISLEM", 100, "Yapılacak İşlem"),
                                             numberColumn("SONTESLIMMIKTARI", "Son Teslim Miktarı"),
                                             numberColumn("FIREMIKTARI", "Fire"),
                                             dateColumn("SONTESLIMTARIHI", "Son Teslim Tarihi"),
                                             textColumn("ODEMESEKLI", 20, "Ödeme Şekli"),
                                             dateColumn("VADETARIHI", "Vade Tarihi"),
                                             textColumn("FASONCH", 1, "Fason CH"),
                                             textColumn("TEDARIKCICH", 1, "Tedarikçi CH"),
                                             textColumn("STOKISLE", 1, "Stok İşle"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirilme Tarihi"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             textColumn("SONUC", 25, "Sonuc"),
                                             textColumn("ODEMECH", 1, "Ödeme CH."),
                                             textColumn("OZELKOD1", 30, "Özel Kod1"),
                                             textColumn("ACIKLAMA", 250, "Açıklama"),
                                             textColumn("IRSALIYENO", 20, "İrsaliye No"),
                                             dateColumn("IRSALIYETARIHI", "İrsaliye Tarihi"),
                                             textColumn("FATURANO", 20, "Fatura No"),
                                             dateColumn("FATURATARIHI", "Fatura Tarihi"),
                                             textColumn("BIRIM", 5, "Birim"),
                                         });
    return r;
}

// The first entry is also the result newJob sets, so a new job starts on a value of this list.
QStringList Subcontracting::results()
{
    return {kAtWorkshop, QStringLiteral("GELDİ"), QStringLiteral("İPTAL"), QStringLiteral("DİĞER")};
}

// The leading empty entry lets a job go without a unit.
QStringList Subcontracting::units()
{
    return {QString(),
            QStringLiteral("ADET"),
            QStringLiteral("CİFT"),
            QStringLiteral("KG"),
            QStringLiteral("PAKET"),
            QStringLiteral("TAKIM")};
}

// The choice is stored with the job but does not steer the posting: post books a cash payment from
// ODEMECH and ODENENTUTAR, whatever payment type is chosen.
QStringList Subcontracting::paymentTypes()
{
    return {QStringLiteral("NAKIT"),     QStringLiteral("ÇEK"),    QStringLiteral("SENET"),
            QStringLiteral("ÇEK SENET"), QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"),
            QStringLiteral("ACIK")};
}

columns::ListStatement Subcontracting::list(bool ownOnly, const QList<qint64>& keys) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from FASON where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (ownOnly) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), storedText(m_ctx.kullanici));
    }
    // No keys means no restriction by key, so an empty list shows all the jobs the other
    // conditions allow rather than none.
    if (!keys.isEmpty()) {
        // Each key gets a placeholder of its own and is bound as a value instead of being written
        // into the text. The keys 7 and 9 give "and KAYITNO in (:key0,:key1)" with key0 = 7 and
        // key1 = 9.
        QStringList names;
        for (int i = 0; i < keys.size(); ++i) {
            names << QStringLiteral(":key%1").arg(i);
            s.params.insert(QStringLiteral("key%1").arg(i), keys.at(i));
        }
        s.sql += QStringLiteral(" and KAYITNO in (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

// "MM" is the month and "mm" the minute, so 5 March 14:07:09 gives "03050709". The hour is not in
// it: a job begun at 09:07:09 the same day gets the same number. That is why postings are tied to
// the job's key and the number serves for reading.
QString Subcontracting::jobNumber(const QDateTime& now)
{
    return now.toString(QStringLiteral("MMdd")) + now.toString(QStringLiteral("mmss"));
}

// The day stamps and the job number come from the same moment, so they agree even around midnight.
// No key is set here; save draws one for a job whose key is not above zero.
RecordValues Subcontracting::newJob(const QDateTime& now) const
{
    RecordValues r;
    const QDateTime today = dayOfSubcontract(now.date());
    r.set(QStringLiteral("FASONISNO"), jobNumber(now));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("ISLEMTARIHI"), today);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("DEGISTIRMETARIHI"), today);
    r.set(QStringLiteral("VERILISTARIHI"), today);
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    r.set(QStringLiteral("KDVORANI"), 0.0);
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    // The fee is posted unless the user switches it off. ODEMECH and STOKISLE are left unset,
    // which reads as off, so a new job makes no cash or stock rows until they are marked.
    r.set(QStringLiteral("FASONCH"), QStringLiteral("E"));
    r.set(QStringLiteral("SONUC"), kAtWorkshop);
    return r;
}

// The company is part of the condition, so the key of another company's job gives none, just like
// a key that does not exist. save uses this answer to tell a stored job from a new one.
std::optional<RecordValues> Subcontracting::job(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from FASON where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return std::nullopt;
    return jobs().fromQuery(q);
}

// Works on the values alone and touches no table. Example: 100 given at 2.50 with 20 percent VAT
// make a base of 250, VAT of 50 and a total of 300. With 60 received 40 are still out, a last
// delivery of 35 leaves 5 as waste, and 100 paid leaves 200 owed.
void Subcontracting::recompute(RecordValues& job, const RecordValues& before, const QDate& today)
{
    // The fee is for the goods given: their price, with the VAT on top.
    // To the kuruş as stored: the VAT of the rounded base.
    const double base =
        roundHalfAway(numberSubcontract(job, "VERILENMIKTAR") * numberSubcontract(job, "BIRIMFIYAT"), 2);
    const double vat = roundHalfAway(numberSubcontract(job, "KDVORANI") * base / 100.0, 2);
    job.set(QStringLiteral("KDVTUTARI"), vat);
    job.set(QStringLiteral("TOPLAMTUTAR"), base + vat);
    // Quantities are not rounded, unlike the amounts, and may fall below zero: 110 received of 100
    // given leaves -10.
    const double remaining = numberSubcontract(job, "VERILENMIKTAR") - numberSubcontract(job, "GELENMIKTAR");
    job.set(QStringLiteral("KALANMIKTAR"), remaining);
    job.set(QStringLiteral("FIREMIKTARI"), remaining - numberSubcontract(job, "SONTESLIMMIKTARI"));
    job.set(QStringLiteral("KALANTUTAR"), roundHalfAway(base + vat - numberSubcontract(job, "ODENENTUTAR"), 2));
    // The dates tell when a quantity came: a field left unchanged keeps its date.
    if (numberSubcontract(job, "GELENMIKTAR") != numberSubcontract(before, "GELENMIKTAR"))
        job.set(QStringLiteral("URUNGELISTARIHI"), dayOfSubcontract(today));
    // Comparing the doubles exactly is enough, because an untouched field carries the very value
    // that before holds. The two dates are stamped independently, each by its own quantity.
    if (numberSubcontract(job, "SONTESLIMMIKTARI") != numberSubcontract(before, "SONTESLIMMIKTARI"))
        job.set(QStringLiteral("SONTESLIMTARIHI"), dayOfSubcontract(today));
}

// Takes the fee away first, then each cash row with its counter-row. Stock rows are not touched
// here; post sees to them. The accounts are returned because their balances are stale once rows
// have gone, even when the job has since moved to another account.
QList<accounts::AccountRef> Subcontracting::removePostings(qint64 key, const QDate& today)
{
    Transaction& tr = m_db.defaultTransaction();
    const QString& company = m_ctx.aktifsirketkodu;
    accounts::LedgerPosting ledger(m_db, tr, {m_ctx.kullanici, today});
    // This must be the same four-part link under which post inserts the fee, movement kind
    // included; otherwise the old fee would stay beside the new one.
    QList<accounts::AccountRef> touched =
        ledger.removeDocument({company, kKind, key, accounts::movementKindText(accounts::MovementKind::CHareket)});
    // The job's cash rows are found by its key and mark; each counter-row hangs on its cash row's key,
    // so two jobs sharing a number never take each other's rows.
    QList<qint64> cashKeys;
    {
        // The keys are collected and the query goes out of scope before any row is deleted, so
        // nothing is removed from KASA while it is still being read.
        Query q(m_db, tr);
        q.prepare(
            QStringLiteral("select KAYITNO from KASA where EVRAKKAYITNO = :key and SIRKETKODU = :company and "
                           "EVRAKTURU = :kind and OZELKOD1 = :mark"));
        // Bound as a double; whole numbers stay exact in a double up to 2^53, so the comparison by
        // key remains exact below that.
        q.bind(QStringLiteral("key"), static_cast<double>(key));
        q.bind(QStringLiteral("company"), company);
        q.bind(QStringLiteral("kind"), kCashKind);
        q.bind(QStringLiteral("mark"), kPaymentMark);
        q.execute();
        while (q.next()) cashKeys << q.value(0).toLongLong();
    }
    // The counter-row is found through the cash row's key, so that key has to be used before the
    // cash row itself is removed. An account that is already in the list is not added again.
    for (const qint64 cashKey : cashKeys) {
        for (const accounts::AccountRef& a : ledger.removeDocument({company, kCashKind, cashKey, {}}))
            if (!touched.contains(a)) touched << a;
        cashbank::CashBook(m_db, tr).removeRecord(company, cashKey);
    }
    return touched;
}

// Must run inside a unit of work opened by the caller, after the job has its key. It throws when a
// box, a rate or a ledger row is refused, possibly with the old rows already gone, so the caller
// must not commit after an exception. The order is: choose the box, clear, fee, payment, stock,
// balances.
void Subcontracting::post(const RecordValues& job, const QDate& today)
{
    Transaction& tr = m_db.defaultTransaction();
    const QString& company = m_ctx.aktifsirketkodu;
    const QDateTime today0 = dayOfSubcontract(today);
    // The payment goes only into a box the company defined, asked before anything is replaced.
    const bool pays = flagSubcontract(job, "ODEMECH") && numberSubcontract(job, "ODENENTUTAR") > 0.0;
    // Has to come before removePostings: when the user chose no box, the one the job's payment
    // went into is taken, and that is known from the cash row which removePostings deletes. A job
    // that pays nothing needs no box.
    const cashbank::BoxChoice box = pays ? cashbank::CashBoxes(m_db, tr, company)
                                               .resolve(m_box, kCashKind, job.key, textSubcontract(job, "PARABIRIMI"))
                                         : cashbank::BoxChoice{};
    // Starts with the accounts that lost rows. If the job moved from account A to B, A comes from
    // here and B is added below, so both are recounted.
    QList<accounts::AccountRef> touched = removePostings(job.key, today);
    // Fee and payment usually fall on the same account; the check keeps it once in the list, and
    // so it is recounted once.
    const auto touch = [&touched](const accounts::AccountRef& a) {
        if (!touched.contains(a)) touched << a;
    };

    const QString account = textSubcontract(job, "FASONCARIKODU");
    const QString title = textSubcontract(job, "FASONCARIUNVAN");
    const QString currency = textSubcontract(job, "PARABIRIMI");
    // The day of the fee, the payment, the issue of goods and the exchange rate. A job without a
    // handing-over date takes the day of the save for all of them.
    const QDateTime given =
        dateSubcontract(job, "VERILISTARIHI").isValid() ? dateSubcontract(job, "VERILISTARIHI") : today0;
    accounts::LedgerPosting ledger(m_db, tr, {m_ctx.kullanici, today});
    // A total of zero posts no fee even with the flag on, so the account gets no empty row.
    if (flagSubcontract(job, "FASONCH") && numberSubcontract(job, "TOPLAMTUTAR") > 0.0) {
        accounts::PostingRow fee;
        fee.carikod = account;
        fee.cariunvan = title;
        fee.evrakno = textSubcontract(job, "FASONISNO");
        fee.islemtarihi = given;
        fee.islemturu = accounts::movementKindText(accounts::MovementKind::CHareket);
        // The fee goes to alacak and the payment below to borc, the opposite side: a fee of 300
        // with 100 paid leaves a difference of 200 on the account.
        fee.alacak = numberSubcontract(job, "TOPLAMTUTAR");
        fee.parabirimi = currency;
        fee.aciklama = goodsText(job) + QLatin1Char('-') + textSubcontract(job, "YAPILACAKISLEM");
        fee.ekaciklama = textSubcontract(job, "ACIKLAMA");
        // Without a due date the fee is due on the day the goods were given.
        fee.vadetarihi = dateSubcontract(job, "VADETARIHI").isValid() ? dateSubcontract(job, "VADETARIHI") : given;
        fee.ozelkod1 = kFeeMark;
        fee.ozelkod2 = textSubcontract(job, "OZELKOD1");
        ledger.insertRow({company, kKind, job.key, accounts::movementKindText(accounts::MovementKind::CHareket)}, fee);
        touch({company, account});
    }
    if (pays) {
        const double paid = numberSubcontract(job, "ODENENTUTAR");
        cashbank::CashBookRow cash;
        cash.kasakodu = box.kasakodu;
        cash.kasaadi = box.kasaadi;
        cash.evrakno = textSubcontract(job, "FASONISNO");
        cash.carikod = account;
        cash.cariunvan = title;
        cash.islemcinsi = accounts::movementKindText(accounts::MovementKind::Nakit);
        cash.islemtarihi = given;
        cash.tutar = paid;
        // A cash row needs a currency, so an empty one becomes TL. The counter-row copies the
        // result from here, which keeps the two rows of one payment in the same currency.
        cash.parabirimi = currency.isEmpty() ? QStringLiteral("TL") : currency;
        cash.islemturu = QStringLiteral("Gider");
        cash.aciklama = goodsText(job);
        cash.ozelkod1 = kPaymentMark;
        // A payment is money going out: the amount stands in both tutar and gider, and gelir is
        // zero.
        cash.gelir = 0.0;
        cash.gider = paid;
        cash.kilit = QStringLiteral("H");
        cash.kullanici = m_ctx.kullanici;
        cash.degistirmetarihi = today0;
        // The cash row goes in first because its new key is the link of the counter-row. That
        // chain, from job to cash row to counter-row, is what removePostings follows back.
        const qint64 cashKey = cashbank::CashBook(m_db, tr).insertRow({company, kCashKind, job.key}, cash);
        accounts::PostingRow counter;
        counter.carikod = account;
        counter.cariunvan = title;
        counter.evrakno = textSubcontract(job, "FASONISNO");
        counter.islemtarihi = given;
        counter.islemturu = accounts::movementKindText(accounts::MovementKind::Nakit);
        counter.borc = paid;
        counter.parabirimi = cash.parabirimi;
        counter.aciklama = goodsText(job);
        counter.ekaciklama = textSubcontract(job, "ACIKLAMA");
        counter.vadetarihi = today0;
        counter.ozelkod1 = kPaymentMark;
        counter.ozelkod2 = textSubcontract(job, "OZELKOD1");
        ledger.insertRow({company, kCashKind, cashKey, {}}, counter);
        touch({company, account});
    }

    // Stock rows: the worked product received and the goods given, only while the job asks for them.
    const stock::StockDocumentLink link{company, kKind, job.key};
    stock::StockLedger stockLedger(m_db, tr, today);
    // Stays empty when the job asks for no stock rows or has no quantities, which below means that
    // stored rows are removed.
    QList<stock::StockMovement> rows;
    if (flagSubcontract(job, "STOKISLE")) {
        const double price = numberSubcontract(job, "BIRIMFIYAT");
        // The rows' prices are the job's, in its currency: a USD or EURO job's rows carry its day's
        // rate, so stock figures value them in TL, or the job is refused; never counted as TL.
        std::optional<double> rate = 1.0;
        // A home-currency job keeps the rate 1.0. For a foreign one the rate is that of the day
        // the goods were given, also for the receipt row, which may carry a later date.
        if (shell::DayRate::isForeign(currency)) {
            const shell::DayRate::Outcome taken =
                shell::DayRate(m_db, tr).rateFor(currency, given.date(), std::nullopt);
            // Ends the whole save: save turns the exception into a refusal and leaves without
            // committing, so the account and cash rows written above do not stay either.
            if (!taken.rate) throw stock::StockLedgerError({taken.refusal});
            rate = taken.rate;
        }
        // Fills what the receipt and the issue have in common; the two columns passed in say which
        // product the row is for. Direction, quantity, amount and date differ and are set by the
        // caller.
        const auto base = [&](const char* code, const char* name) {
            stock::StockMovement m;
            m.STOKNO = textSubcontract(job, code);
            m.MALZEMEADI = textSubcontract(job, name);
            // The job's column takes up to 20 characters, the stock row gets the first 10 of them.
            m.CARIKODU = account.left(10);
            m.FIRMAADI = title;
            m.EVRAKNO = textSubcontract(job, "PARTINO");
            m.ISKONTOORANI = 0.0;
            m.ISKONTOTUTARI = 0.0;
            m.KDVORANI = numberSubcontract(job, "KDVORANI");
            m.KDVTUTARI = numberSubcontract(job, "KDVTUTARI");
            m.ACIKLAMA = textSubcontract(job, "YAPILACAKISLEM");
            m.DOVIZKURU = 1.0;
            m.IKINCIBIRIM = textSubcontract(job, "BIRIM");
            m.BIRIMCARPANI = 1.0;
            m.PARABIRIMI = currency;
            m.setDocumentCurrency(currency, rate, rate);
            m.GRUPKODU = textSubcontract(job, "FASONGRUBU");
            return m;
        };
        const double received = numberSubcontract(job, "GELENMIKTAR");
        if (received > 0.0) {
            const double waste = numberSubcontract(job, "FIREMIKTARI");
            // The quantity that enters stock is what receiptQuantity makes of the received count
            // and the waste, and both amounts are reckoned from it. MIKTAR2 keeps the received
            // count itself.
            const ReceiptQuantity r = receiptQuantity(received, waste, WasteKind::Count);
            stock::StockMovement m = base("ALINANURUNKODU", "ALINANURUNADI");
            m.setMovement(stock::Direction::In, r.GIRISMIKTAR, price, r.GIRISMIKTAR * price);
            if (waste > 0.0) m.OZELALAN = r.OZELALAN;
            // The receipt is dated by the arrival that recompute stamped, and by the handing-over
            // day when there is none.
            m.ISLEMTARIHI =
                dateSubcontract(job, "URUNGELISTARIHI").isValid() ? dateSubcontract(job, "URUNGELISTARIHI") : given;
            m.TUTAR = r.GIRISMIKTAR * price;
            m.MIKTAR2 = received;
            rows << m;
        }
        // The full quantity given leaves the stock at once, at the job's unit price, however much
        // has come back so far.
        const double issued = numberSubcontract(job, "VERILENMIKTAR");
        if (issued > 0.0) {
            stock::StockMovement m = base("VERILENURUNKODU", "VERILENURUNADI");
            m.setMovement(stock::Direction::Out, issued, price, issued * price);
            m.MARKA = textSubcontract(job, "FASONGRUBU");
            m.ISLEMTARIHI = given;
            m.TUTAR = issued * price;
            m.MIKTAR2 = issued;
            rows << m;
        }
    }
    // No rows is not the same as nothing to do: a job saved earlier with STOKISLE on still has
    // stored rows, and they must go when the flag is taken off.
    if (rows.isEmpty())
        stockLedger.removeDocument(link, stock::RecountShape::OneQuery);
    else
        stockLedger.replaceDocument(link, rows, stock::RecountShape::OneQuery);

    // Comes after the account rows are removed and written, since a balance counted earlier would
    // miss them. Rows without an account code have no balance to count and are passed over.
    accounts::AccountBalance balance(m_db, tr);
    for (const accounts::AccountRef& a : touched)
        if (!a.code.isEmpty()) balance.bakiye_hesabi(accounts::BalanceRequest(a));
}

// Whether the job is new is asked of the table, not judged by the key alone: a key above zero that
// this company does not have is inserted under that same key. The batch number and supplier are
// checked before the unit of work opens, so such a refusal writes nothing.
RecordOutcome Subcontracting::save(RecordValues job, const QDateTime& now)
{
    const bool stored = job.key > 0 && this->job(job.key).has_value();
    if (!stored) {
        if (job.isBlank(QStringLiteral("PARTINO")))
            return RecordOutcome::refused(QStringLiteral("Parti no Boş Olamaz"), QStringLiteral("PARTINO"));
        if (job.isBlank(QStringLiteral("TEDARIKCICARIKODU")))
            return RecordOutcome::refused(QStringLiteral("Tedarikci Cari Kodu Boş Olamaz"),
                                          QStringLiteral("TEDARIKCICARIKODU"));
    }
    Transaction& tr = m_db.defaultTransaction();
    try {
        UnitOfWork unit(tr);
        // The key is drawn before anything is written because the job row and its postings are
        // linked by it.
        if (job.key <= 0) job.key = m_db.genId(tr, kGeneratorSubcontract);
        // The company comes from the login, not from the values handed in, so a save cannot put a
        // job into another company.
        job.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        if (stored) {
            job.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
            job.set(QStringLiteral("DEGISTIRMETARIHI"), dayOfSubcontract(now.date()));
            // Key and company identify the row and are not among the columns to change. They are
            // taken out of a copy, because post still needs the complete job.
            RecordValues changed = job;
            changed.values.remove(QStringLiteral("KAYITNO"));
            changed.values.remove(QStringLiteral("SIRKETKODU"));
            // No row changed means the job vanished between the check above and this update.
            // Returning here skips post, so no postings are made for a job that is not there.
            if (jobs().update(m_db, tr, changed, m_ctx.aktifsirketkodu) == 0)
                return RecordOutcome::refused(QStringLiteral("Bu Fason Kaydı Bu Şirkete Ait Değil"));
        } else {
            jobs().insert(m_db, tr, job.key, job);
        }
        // Runs in the same unit as the job row: a refusal thrown from here leaves before the
        // commit, and the job and its postings are kept or dropped together.
        post(job, now.date());
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        // The four refusals become messages for the user; an exception of another type passes on
        // to the caller.
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const stock::StockLedgerError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::MoneyRefusal& e) {
        return cashbank::CashBoxes::refused(e);
    }
    // The key goes back with the message, so the caller can find a job that had none before.
    return RecordOutcome::ok(kSaved, job.key);
}

// Everything but the key is carried over, the job number, flags and paid amount included, so the
// copy shares its number with the original. Its postings come with its first save. A key this
// company does not have ends without a message.
RecordOutcome Subcontracting::copy(qint64 key)
{
    const std::optional<RecordValues> source = job(key);
    if (!source) return RecordOutcome::nothing();
    RecordValues copied = *source;
    copied.values.remove(QStringLiteral("KAYITNO"));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    copied.key = m_db.genId(tr, kGeneratorSubcontract);
    jobs().insert(m_db, tr, copied.key, copied);
    unit.commit();
    return RecordOutcome::ok(kCopied, copied.key);
}

// Clears the postings through post before the job row goes, all in one unit of work. A key without
// a row also ends as done, since the statements then find nothing to delete.
RecordOutcome Subcontracting::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // Only the key is filled in. With no flags and no amounts post asks for no cash box, finds the
    // old rows by the key, removes them and writes none.
    RecordValues none;
    none.key = key;
    // A job without flags posts nothing: its earlier rows go and the cards and accounts are recounted.
    post(none, QDate::currentDate());
    Query::exec(m_db, tr, QStringLiteral("delete from FASON where KAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return RecordOutcome::ok(QStringLiteral(" Kayıt  Silindi "), key);
}

}  // namespace nor::production
