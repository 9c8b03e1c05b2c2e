/*
 * Keeps BOYAHANE records and the ledger row that charges the dye works' fee. A batch travels as a
 * set of column values: it is prepared with defaults or read by key, recomputed, written, and then
 * posted. Saving and removing both go through the same posting step, which replaces the ledger
 * rows linked to the batch key, so record and ledger change under one unit of work. Reads, updates
 * and deletes are bound to the company of the login context. Copying writes only the record and
 * leaves the ledger alone.
 */
#include "dyeworks.h"

#include "accountbalance.h"
#include "database.h"
#include "decimal.h"
#include "explosion.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::production {

using columns::ColumnType;
using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// Part of the link that ties ledger rows to a batch. With a different text here, a later save or
// removal would no longer address rows posted under the old one.
const QString DyeWorks::kKind = QStringLiteral("Bhane");
const QString DyeWorks::kAtDyeWorks = QStringLiteral("BOYAHANEDE");
const QString DyeWorks::kSaved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ");

namespace {

// Shared by new batches, saves without a key and copies, so their keys come from one sequence and
// do not collide.
const QString kGenerator = QStringLiteral("AUTOINCBOYAHANE");

double number(const RecordValues& r, const char* column)
{
    return r.number(QLatin1String(column));
}

QString text(const RecordValues& r, const char* column)
{
    return r.text(QLatin1String(column));
}

// Gives a plain date the time 00:00, so the record, entry and change dates set here carry no time
// of day.
QDateTime dayOf(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

// The database is held by reference and must outlive this object, while the login context is held
// by value.
DyeWorks::DyeWorks(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// Built once, on the first call, and then shared by reading, inserting and updating, so all three
// agree on the columns. The rest of the code addresses columns by plain strings, so renaming one
// here means changing those strings too.
const columns::TableRecords& DyeWorks::batches()
{
    static const columns::TableRecords r(QStringLiteral("BOYAHANE"), QStringLiteral("KAYITNO"),
                                         {
                                             {QStringLiteral("KAYITNO"), ColumnType::Key, 0, {}},
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             dateColumn("GIRISTARIHI", "Giriş Tarihi"),
                                             numberColumn("GIRISMIKTARI", "Giriş Miktarı"),
                                             textColumn("GIRISBIRIM", 5, "Giriş Birimi"),
                                             dateColumn("CIKISTARIHI", "Çıkış Tarihi"),
                                             numberColumn("CIKISMIKTARI", "Çıkış Miktarı"),
                                             textColumn("CIKISBIRIM", 5, "Çıkış Birimi"),
                                             textColumn("KUMASCICARIKOD", 20, "Kumaşcı Cari Kod"),
                                             textColumn("KUMASCICARIUNVAN", 60, "Kumaşcı"),
                                             textColumn("KUMASCINSI", 40, "Kumaş Cinsi"),
                                             textColumn("KUMASSTOKKODU", 20, "Kumaş"),
                                             textColumn("KUMASSTOKADI", 40, "Kumaş Adı"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("BASKIACIKLAMA", 40, "Baskı Açıklama"),
                                             numberColumn("FIREMIKTARI", "Fire Miktarı"),
                                             textColumn("BOYAHANECARIKODU", 20, "Boyahane Cari Kodu"),
                                             textColumn("BOYAHANECARIUNVAN", 60, "Boyahane"),
                                             numberColumn("BIRIMFIYAT", "Birim Fiyat"),
                                             numberColumn("TOPLAMTUTAR", "Toplam Tutar"),
                                             textColumn("BCH", 1, "Ch İşle?"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             textColumn("EMRIVEREN", 30, "Emri Veren"),
                                             textColumn("FISNO", 20, "Fiş no"),
                                             textColumn("SONUC", 25, "Sonuc"),
                                             textColumn("HESAPSEKLI", 15, "Hesap Şekli"),
                                             numberColumn("KDVORANI", "Kdv %"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("GENELTOPLAM", "Genel Toplam"),
                                             textColumn("KILIT", 1, "Kılıt"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                         });
    return r;
}

QStringList DyeWorks::results()
{
    return {kAtDyeWorks, QStringLiteral("BOYAHANEDEN ALINDI"), QStringLiteral("KESİMDE"), QStringLiteral("İPTAL"),
            QStringLiteral("DİĞER")};
}

QStringList DyeWorks::units()
{
    return {QStringLiteral("KG"), QStringLiteral("TOP"), QStringLiteral("ADET"), QStringLiteral("TON"),
            QStringLiteral("MT")};
}

// These texts are compared exactly in the recomputation, dotted capital letters included. A
// spelling that differs there matches neither basis and leaves the typed amount standing.
QStringList DyeWorks::priceBases()
{
    return {QStringLiteral("GİRİŞ"), QStringLiteral("ÇIKIŞ")};
}

columns::ListStatement DyeWorks::list(bool ownOnly) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from BOYAHANE where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (ownOnly) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), storedText(m_ctx.kullanici));
    }
    // Keys come from the generator, so descending key order puts the latest drawn first.
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

RecordValues DyeWorks::newBatch(const QDateTime& now) const
{
    RecordValues r;
    // The key is drawn before anything is stored. Saving draws one only when the key is zero or
    // less, so this batch keeps its number and the voucher number made from it stays in step.
    r.key = m_db.genId(m_db.defaultTransaction(), kGenerator);
    const QDateTime today = dayOf(now.date());
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("FISNO"), QString::number(r.key));
    r.set(QStringLiteral("KAYITTARIHI"), today);
    r.set(QStringLiteral("GIRISTARIHI"), today);
    for (const char* c : {"GIRISMIKTARI", "CIKISMIKTARI", "FIREMIKTARI", "BIRIMFIYAT", "TOPLAMTUTAR", "KDVORANI",
                          "KDVTUTARI", "GENELTOPLAM"})
        r.set(QLatin1String(c), 0.0);
    r.set(QStringLiteral("HESAPSEKLI"), QStringLiteral("GİRİŞ"));
    // With "H" no fee is posted; the ledger row appears only once this is "E" and the grand total
    // is above zero.
    r.set(QStringLiteral("BCH"), QStringLiteral("H"));
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("SONUC"), kAtDyeWorks);
    return r;
}

std::optional<RecordValues> DyeWorks::batch(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    // The company condition makes another company's key come back as none, which copying relies on
    // to do nothing and saving to decide whether the batch is stored.
    q.prepare(QStringLiteral("select * from BOYAHANE where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return std::nullopt;
    return batches().fromQuery(q);
}

// Changes the batch in place. With 100 in, 96 out, a unit price of 2.50 and 10 % VAT, the waste is
// 4. On the "GİRİŞ" basis the amount is 250, the VAT 25 and the grand total 275; on "ÇIKIŞ" they
// are 240, 24 and 264.
void DyeWorks::recompute(RecordValues& batch)
{
    // Not clamped: 100 in and 103 out give -3, and until an out quantity is entered the whole in
    // quantity counts as waste.
    batch.set(QStringLiteral("FIREMIKTARI"), number(batch, "GIRISMIKTARI") - number(batch, "CIKISMIKTARI"));
    const QString basis = text(batch, "HESAPSEKLI");
    // Amounts to the kuruş as stored: the VAT of the rounded amount, the total their sum.
    if (basis == QStringLiteral("GİRİŞ"))
        batch.set(QStringLiteral("TOPLAMTUTAR"),
                  roundHalfAway(number(batch, "GIRISMIKTARI") * number(batch, "BIRIMFIYAT"), 2));
    else if (basis == QStringLiteral("ÇIKIŞ"))
        batch.set(QStringLiteral("TOPLAMTUTAR"),
                  roundHalfAway(number(batch, "CIKISMIKTARI") * number(batch, "BIRIMFIYAT"), 2));
    // Rounding again matters for an amount typed under another basis. A typed 33.333 with 20 % VAT
    // is taken as 33.33, giving VAT 6.67 and a total of 40.00, while the typed value itself stays
    // as it was.
    const double amount = roundHalfAway(number(batch, "TOPLAMTUTAR"), 2);
    const double vat = roundHalfAway(amount * number(batch, "KDVORANI") / 100.0, 2);
    batch.set(QStringLiteral("KDVTUTARI"), vat);
    batch.set(QStringLiteral("GENELTOPLAM"), amount + vat);
}

// Brings the ledger in line with the batch by building at most one fee row and replacing whatever
// the link covers. It opens no unit of work of its own, so callers must hold one and commit
// afterwards.
void DyeWorks::post(const RecordValues& batch, const QDate& today)
{
    Transaction& tr = m_db.defaultTransaction();
    const QString& company = m_ctx.aktifsirketkodu;
    const QString movement = accounts::movementKindText(accounts::MovementKind::CHareket);
    const accounts::DocumentLink link{company, kKind, batch.key, movement};
    QList<accounts::PostingRow> rows;
    // When either condition fails the list stays empty, yet the replacement below still runs. That
    // is how a fee posted earlier disappears after "E" is changed to "H" or the total drops to
    // zero.
    if (text(batch, "BCH") == QLatin1String("E") && number(batch, "GENELTOPLAM") > 0.0) {
        const QDateTime in = batch.values.value(QStringLiteral("GIRISTARIHI")).toDateTime();
        accounts::PostingRow fee;
        fee.carikod = text(batch, "BOYAHANECARIKODU");
        fee.cariunvan = text(batch, "BOYAHANECARIUNVAN");
        fee.evrakno = text(batch, "FISNO");
        // Without a valid entry date the posting falls on today; the due date below takes the same
        // day.
        fee.islemtarihi = in.isValid() ? in : dayOf(today);
        fee.islemturu = movement;
        fee.alacak = number(batch, "GENELTOPLAM");
        fee.parabirimi = text(batch, "PARABIRIMI");
        fee.aciklama = text(batch, "KUMASSTOKADI") + QLatin1Char('-') + text(batch, "KUMASCINSI") + QLatin1Char('-') +
                       generalNumber(number(batch, "GIRISMIKTARI")) + QLatin1Char(' ') + text(batch, "GIRISBIRIM");
        fee.ekaciklama = text(batch, "BASKIACIKLAMA");
        fee.vadetarihi = fee.islemtarihi;
        fee.ozelkod1 = text(batch, "KUMASCICARIUNVAN").left(25);
        // Cut to 15 characters, so "BOYAHANEDEN ALINDI" reaches the ledger as "BOYAHANEDEN ALI".
        // Do not compare this field with the full result texts.
        fee.evrakdurumu = text(batch, "SONUC").left(15);
        rows << fee;
    }
    // The accounts returned have their balances worked out afterwards in the same transaction, so
    // the calculation must follow the replacement.
    QList<accounts::AccountRef> touched =
        accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, today}).replaceDocument(link, rows);
    accounts::AccountBalance balance(m_db, tr);
    for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
}

RecordOutcome DyeWorks::save(RecordValues batch, const QDateTime& now)
{
    // A positive key alone does not mean stored, because a new batch already has one; only finding
    // the row does. The parameter hides the method of the same name, hence the explicit this.
    const bool stored = batch.key > 0 && this->batch(batch.key).has_value();
    if (batch.isBlank(QStringLiteral("FISNO")))
        return RecordOutcome::refused(QStringLiteral("Fiş no Boş Olamaz"), QStringLiteral("FISNO"));
    // Demanded only of a batch that is not stored yet. Both checks come before the unit of work,
    // so a refusal here writes nothing and draws no key.
    if (!stored && batch.isBlank(QStringLiteral("BOYAHANECARIKODU")))
        return RecordOutcome::refused(QStringLiteral("Boyahane Cari Kodu Boş Olamaz"),
                                      QStringLiteral("BOYAHANECARIKODU"));
    // The fee posted is the one the quantities give, whatever was left unrecomputed on the screen.
    recompute(batch);
    Transaction& tr = m_db.defaultTransaction();
    try {
        UnitOfWork unit(tr);
        if (batch.key <= 0) batch.key = m_db.genId(tr, kGenerator);
        batch.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        // The user of a batch is kept from its first save, so that own-records lists find it.
        batch.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
        if (stored) {
            batch.set(QStringLiteral("DEGISTIRMETARIHI"), dayOf(now.date()));
            // The key and company columns are taken out of a copy so that the update does not
            // rewrite them. The full batch is still needed for posting below.
            RecordValues changed = batch;
            changed.values.remove(QStringLiteral("KAYITNO"));
            changed.values.remove(QStringLiteral("SIRKETKODU"));
            // No row matched, so the save ends before posting and commit, and the ledger is not
            // touched.
            if (batches().update(m_db, tr, changed, m_ctx.aktifsirketkodu) == 0)
                return RecordOutcome::refused(QStringLiteral("Bu Boyahane Kaydı Bu Şirkete Ait Değil"));
        } else {
            batches().insert(m_db, tr, batch.key, batch);
        }
        // Posting follows the write and precedes the commit, so a ledger refusal leaves the unit
        // uncommitted and the batch is not kept without its fee. Only ledger posting errors become
        // a refusal; other exceptions pass on to the caller.
        post(batch, now.date());
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    }
    return RecordOutcome::ok(kSaved, batch.key);
}

RecordOutcome DyeWorks::copy(qint64 key)
{
    const std::optional<RecordValues> source = batch(key);
    if (!source) return RecordOutcome::nothing();
    RecordValues copied = *source;
    // The values still hold the source's key, which would contradict the new one drawn below.
    // Everything else is carried over, including "E" in BCH, so the copy's own fee row is created
    // when the copy is next saved.
    copied.values.remove(QStringLiteral("KAYITNO"));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    copied.key = m_db.genId(tr, kGenerator);
    batches().insert(m_db, tr, copied.key, copied);
    unit.commit();
    return RecordOutcome::ok(QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz"),
                             copied.key);
}

RecordOutcome DyeWorks::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // An empty batch with just the key has no "E" and no total, so posting builds no row and the
    // replacement clears the fee linked to that key. The date passed along therefore sets no
    // posting date.
    RecordValues none;
    none.key = key;
    post(none, QDate::currentDate());
    Query::exec(m_db, tr, QStringLiteral("delete from BOYAHANE where KAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    // One commit covers both the cleared fee and the deleted batch, so neither goes without the
    // other.
    unit.commit();
    return RecordOutcome::ok(QStringLiteral(" Kayıt  Silindi "), key);
}

}  // namespace nor::production
