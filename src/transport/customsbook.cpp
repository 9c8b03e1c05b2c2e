/*
 * Keeps customs declarations, their expense lines and the customer's ledger debit in step. Lines
 * hang on the declaration's key, which is drawn before the declaration is stored, so they can be
 * saved first and are picked up when save() runs; abandon() clears them if it never does. The
 * lines are the source of the totals: each change of a line recomputes the stored sums, and save()
 * recomputes them again before posting the grand total in TL. Each of the writing methods gathers
 * its steps under one UnitOfWork on the default transaction.
 */
#include "customsbook.h"

#include "accountbalance.h"
#include "database.h"
#include "dayrate.h"
#include "decimal.h"
#include "documentsums.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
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

const QString CustomsBook::kModule = QStringLiteral("gumruk");
// Together with the company, the declaration's key and kMovement this identifies the declaration's
// posting in the ledger. save() and remove() must pass the same values, and changing them would
// cut off postings already stored.
const QString CustomsBook::kKind = QStringLiteral("GMR");
const QString CustomsBook::kMovement = QStringLiteral("C.Hareket");
// The result a new declaration starts with, and the first choice vocabulary() offers for SONUC.
const QString CustomsBook::kWaiting = QStringLiteral("BEKLEMEDE");
const QString CustomsBook::kDuplicate = QStringLiteral("Bu İş No Daha Önce Kullanılmıştır Başka Bir Numara Veriniz");
const QString CustomsBook::kPostingText = QStringLiteral("GÜMRÜK MASRAFLARI");

namespace {

const QString kGeneratorCustoms = QStringLiteral("AUTOINCGUMRUK");
const QString kLineGenerator = QStringLiteral("AUTOINCGUMRUKHAREKET");
/// The header's columns every line carries for the expense report.
const char* const kCopied[] = {"CARIKOD", "CARIUNVAN", "GUMRUGU", "ISNO"};

// Trimmed, so that a field holding only blanks counts as empty in the checks of save().
QString textCustoms(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

// Accepts a plain date as well as a date with time; a date becomes midnight of that day. A null
// value gives an invalid QDateTime, which callers can test with isValid().
QDateTime dateOfCustoms(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference may be
// held. The numbers after the text columns are passed on as their widths; ISNO's 15 is used again
// by the duplicate check in save().
const columns::TableRecords& CustomsBook::records()
{
    static const columns::TableRecords r(QStringLiteral("GUMRUKBEYYANAME"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("ISNO", 15, "İş No"),
                                             textColumn("SONUC", 15, "Sonuç"),
                                             textColumn("CARIKOD", 10, "Cari Kod"),
                                             textColumn("CARIUNVAN", 70, "Cari Ünvan"),
                                             textColumn("CARIADRES", 100, "Adres"),
                                             textColumn("VDAIRESI", 20, "Vergi Dairesi"),
                                             textColumn("VNO", 20, "Vergi No"),
                                             dateColumn("BEYANAMETARIHI", "Bey. Tarihi"),
                                             textColumn("BEYANAMENO", 15, "Bey. No"),
                                             textColumn("GUMRUGU", 25, "Gümrüğü"),
                                             textColumn("GONDERICI", 60, "Gönderici"),
                                             textColumn("ALICI", 60, "Alıcı"),
                                             numberColumn("BEYANAMEKIYMETI", "Bey. Kıymeti"),
                                             textColumn("BEYANEMEKIYPARABIRIMI", 5, "Kıymet P.B."),
                                             textColumn("TESLIMYERI", 40, "Teslim Yeri"),
                                             numberColumn("TOPLAMTUTAR", "Toplam"),
                                             numberColumn("KDVORANI", "Kdv"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("GENELTOPLAM", "Gen.Toplam"),
                                             dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                             textColumn("CHISLE", 1, "CH?"),
                                             textColumn("KASAYAISLE", 1, "Kasa İşle?"),
                                             textColumn("OZELKOD1", 25, "Özel Kod 1"),
                                             textColumn("OZELKOD2", 75, "Özel Kod 2"),
                                             textColumn("ACIKLAMA", 200, "Açıklamalar"),
                                             textColumn("YAPAN", 20, "Yapan"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                         });
    return r;
}

// The column names are those the SQL and the setters of this file use, spelled exactly so: the
// user column is KULANICI here but KULLANICI in the declaration. A name changed in one place only
// would no longer match.
const columns::TableRecords& CustomsBook::lineRecords()
{
    static const columns::TableRecords r(QStringLiteral("BEYANAMEHAREKET"), QStringLiteral("KAYITNO"),
                                         {
                                             dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                             textColumn("MASRAFTURU", 60, "Masraf Türü"),
                                             textColumn("FATURANO", 15, "Fatura No"),
                                             numberColumn("MASRAFTUTARI", "Tutar"),
                                             numberColumn("KDVORANI", "Kdv Oranı"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("TOPLAMTUTAR", "Toplam"),
                                             textColumn("PARABIRIMI", 5, "P.B"),
                                             textColumn("SONUC", 15, "Sonuç"),
                                             textColumn("YAPAN", 20, "Yapan"),
                                             numberColumn("BEYANAMEKAYITNO", "Beyanname"),
                                             textColumn("CARIKOD", 10, "Cari Kod"),
                                             textColumn("CARIUNVAN", 70, "Cari Ünvan"),
                                             textColumn("GUMRUGU", 25, "Gümrüğü"),
                                             textColumn("ISNO", 15, "İş No"),
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("KULANICI", 10, "Kullanıcı"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                         });
    return r;
}

QStringList CustomsBook::vocabulary(const QString& column)
{
    if (column == QLatin1String("SONUC")) return {kWaiting, QStringLiteral("TAMAMLANDI"), QStringLiteral("İPTAL")};
    // Matching the ending serves two columns at once: PARABIRIMI of a line and
    // BEYANEMEKIYPARABIRIMI of the declaration.
    if (column.endsWith(QLatin1String("PARABIRIMI")))
        return {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
    if (column == QLatin1String("CHISLE") || column == QLatin1String("KASAYAISLE"))
        return {QStringLiteral("E"), QStringLiteral("H")};
    // An empty list means the column has no fixed choices.
    return {};
}

CustomsBook::CustomsBook(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

columns::ListStatement CustomsBook::list() const
{
    return {QStringLiteral("select * from gumrukbeyyaname where sirketkodu = :s order by kayitno desc"),
            {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}};
}

// Gives all lines of the declaration, cancelled ones included, in the order they were added.
// chargedLines() is the variant that leaves the cancelled ones out.
columns::ListStatement CustomsBook::lines(qint64 key) const
{
    return {QStringLiteral("select * from beyanamehareket where sirketkodu = :s and beyanamekayitno = :k order by "
                           "kayitno"),
            {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}, {QStringLiteral("k"), key}}};
}

// Uses the same notCancelled() condition as totals(), so the rows listed are the ones the sums are
// made of. A change to the condition in one of the two would let list and totals drift apart.
columns::ListStatement CustomsBook::chargedLines(qint64 key) const
{
    const shell::DocumentSums sums{{}, {}, {}, QStringLiteral("SONUC")};
    columns::ListStatement rows{
        QStringLiteral("select * from beyanamehareket where sirketkodu = :s and beyanamekayitno = :k") +
            sums.notCancelled() + QStringLiteral(" order by kayitno"),
        {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}, {QStringLiteral("k"), key}}};
    const QVariantHash params = sums.params();
    // The condition brings its own bound values; without them the statement would hold a parameter
    // with no value.
    for (auto it = params.cbegin(); it != params.cend(); ++it) rows.params.insert(it.key(), it.value());
    return rows;
}

// Drawn when a declaration is begun, not when it is saved, because its lines and its proposed job
// number need the key at once.
qint64 CustomsBook::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), kGeneratorCustoms);
}

// Prepares a row in memory only. The amounts start at 0 and are replaced by save() with the sums
// of the lines; the key doubles as the proposed job number, so key 412 gives ISNO "412", which the
// user may change.
RecordValues CustomsBook::newRecord(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    const QDateTime day(today, QTime(0, 0));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    for (const char* c : {"KAYITTARIHI", "BEYANAMETARIHI", "ISLEMTARIHI"}) r.set(QString::fromLatin1(c), day);
    // The generator never repeats a number: a declaration given up leaves its number unused.
    r.set(QStringLiteral("ISNO"), QString::number(key));
    for (const char* c : {"TOPLAMTUTAR", "KDVORANI", "KDVTUTARI", "GENELTOPLAM", "BEYANAMEKIYMETI"})
        r.set(QString::fromLatin1(c), 0.0);
    r.set(QStringLiteral("BEYANEMEKIYPARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("SONUC"), kWaiting);
    r.set(QStringLiteral("CHISLE"), QStringLiteral("E"));
    r.set(QStringLiteral("KASAYAISLE"), QStringLiteral("H"));
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    return r;
}

// Builds the single ledger row of a declaration. It expects GENELTOPLAM to be in TL already, as
// totals() delivers it, so save() must set the totals first. Both the posting and the due date are
// KAYITTARIHI, the same day whose rate converted the foreign lines.
accounts::PostingRow CustomsBook::debit(const RecordValues& header)
{
    accounts::PostingRow p;
    p.carikod = textCustoms(header, "CARIKOD");
    p.cariunvan = textCustoms(header, "CARIUNVAN");
    p.evrakno = textCustoms(header, "ISNO");
    p.islemtarihi = dateOfCustoms(header, "KAYITTARIHI");
    p.vadetarihi = dateOfCustoms(header, "KAYITTARIHI");
    p.islemturu = kMovement;
    p.borc = header.number(QStringLiteral("GENELTOPLAM"));
    p.alacak = 0.0;
    p.aciklama = kPostingText;
    p.parabirimi = QStringLiteral("TL");
    return p;
}

CustomsTotals CustomsBook::totals(qint64 key, const QDate& day) const
{
    return totals(m_db.defaultTransaction(), key, day);
}

// Sums the lines per currency in SQL, converts each foreign group to TL and adds the groups up. A
// group without a rate is left out of the sums and its refusal goes to `missing`, so callers must
// look at `missing` before they use the figures.
CustomsTotals CustomsBook::totals(Transaction& tr, qint64 key, const QDate& day) const
{
    // A cancelled line ("İPTAL") is charged for nothing.
    const shell::DocumentSums lines{{}, {}, {}, QStringLiteral("SONUC")};
    Query q(m_db, tr);
    q.prepare(QStringLiteral("select parabirimi, sum(masraftutari), sum(kdvtutari), sum(toplamtutar) from "
                             "beyanamehareket where sirketkodu = :s and beyanamekayitno = :k") +
              lines.notCancelled() + QStringLiteral(" group by parabirimi"));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("ds_iptal"), lines.params().value(QStringLiteral("ds_iptal")));
    q.execute();
    CustomsTotals t;
    shell::DayRate rates(m_db, tr);
    // No lines: no groups, the sums are 0. Lines without a currency are TL, as new lines are.
    while (q.next()) {
        // Trimmed and put in upper case before the currency test. Spellings the database groups
        // separately are simply converted one after another and still end in the same sums.
        const QString currency = q.value(0).toString().trimmed().toUpper();
        double net = q.value(1).toDouble();
        double vat = q.value(2).toDouble();
        double total = q.value(3).toDouble();
        if (shell::DayRate::isForeign(currency)) {
            // The lines keep no rate: the declaration is charged in TL at its day's rate, never at 1.
            const shell::DayRate::Outcome taken = rates.rateFor(currency, day, std::nullopt);
            if (!taken.rate) {
                t.missing << taken.refusal;
                // Goes on with the other currencies, so the user learns of all missing rates in
                // one attempt.
                continue;
            }
            // Net and VAT are rounded first and the total is their sum, so the three figures
            // agree. Net 1.00 and VAT 0.18 at a rate of 1.234 give 1.23, 0.22 and 1.45; converting
            // the total 1.18 directly would give 1.46.
            net = roundHalfAway(net * *taken.rate, 2);
            vat = roundHalfAway(vat * *taken.rate, 2);
            total = net + vat;
        }
        t.net += net;
        t.vat += vat;
        t.total += total;
    }
    // Adding doubles can leave tiny remainders, so the sums are brought back to two decimals
    // before they are stored or posted.
    t.net = roundHalfAway(t.net, 2);
    t.vat = roundHalfAway(t.vat, 2);
    t.total = roundHalfAway(t.total, 2);
    return t;
}

// Rewrites the totals of a stored declaration after one of its lines changed, inside the caller's
// transaction and before the caller commits. The ledger is not posted here; save() does that.
void CustomsBook::storeTotals(Transaction& tr, qint64 key)
{
    // The stored declaration's own day; one not saved yet has no totals to keep.
    const QVariant day =
        Query::scalar(m_db, tr,
                      QStringLiteral("select kayittarihi from gumrukbeyyaname where kayitno = :k and "
                                     "sirketkodu = :s"),
                      {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}});
    if (!day.isValid()) return;
    const CustomsTotals t = totals(tr, key, day.toDate());
    // Thrown rather than returned, so saveLine() and removeLine() are left before their commit
    // when a rate is missing. Their callers have to expect this exception.
    if (!t.missing.isEmpty()) throw accounts::LedgerPostingError(t.missing);
    Query::exec(m_db, tr,
                QStringLiteral("update gumrukbeyyaname set toplamtutar = :n, kdvtutari = :v, geneltoplam = :t where "
                               "kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("n"), t.net},
                 {QStringLiteral("v"), t.vat},
                 {QStringLiteral("t"), t.total},
                 {QStringLiteral("k"), key},
                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}});
}

// Checks the header, copies its shared fields to the lines, recomputes the totals, stores the
// header, replaces the ledger posting and recalculates the balances. The order counts: the debit
// is built from the totals, and the balances must see the new posting. A refusal on the way
// returns before the commit.
RecordOutcome CustomsBook::save(const RecordValues& given, bool isNew)
{
    RecordValues header = given;
    const QString job = textCustoms(header, "ISNO");
    Transaction& tr = m_db.defaultTransaction();
    {
        Query q(m_db, tr);
        q.prepare(QStringLiteral(
            "select count(*) from gumrukbeyyaname where sirketkodu = :s and isno = :i and kayitno <> :k"));
        // The declaration's own key is excluded, so saving it again under the same job number is
        // not taken for a duplicate. The search stays within the company; another company may use
        // the same number.
        q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
        q.bind(QStringLiteral("i"), shell::sqlValue(job, 15));
        q.bind(QStringLiteral("k"), header.key);
        q.execute();
        // An empty job number skips this test and gets its own message below.
        if (!job.isEmpty() && q.next() && q.value(0).toLongLong() > 0)
            return RecordOutcome::refused(kDuplicate, QStringLiteral("ISNO"));
    }
    if (job.isEmpty()) return RecordOutcome::refused(QStringLiteral("İş No Boş Olamaz"), QStringLiteral("ISNO"));
    if (textCustoms(header, "CARIKOD").isEmpty())
        return RecordOutcome::refused(QStringLiteral("Cari Kod Boş Olamaz"), QStringLiteral("CARIKOD"));
    if (textCustoms(header, "SONUC").isEmpty())
        return RecordOutcome::refused(QStringLiteral("Sonuç Boş Olamaz"), QStringLiteral("SONUC"));

    header.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // Marks a change with the current day, at midnight; a new declaration gets no such date here.
    if (!isNew) header.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    UnitOfWork unit(tr);
    // The lines carry the header's account, office and job number for the expense report.
    RecordValues copies;
    for (const char* c : kCopied) copies.set(QString::fromLatin1(c), header.values.value(QString::fromLatin1(c)));
    // Lines saved earlier may carry an older account, office or job number, so all lines of the
    // declaration are updated, cancelled ones too. stored() gets the line table's own column for
    // each value. The result of column() is dereferenced without a test, so the four names must
    // stay in lineRecords().
    Query::exec(m_db, tr,
                QStringLiteral("update beyanamehareket set carikod = :c, cariunvan = :u, gumrugu = :g, isno = :i "
                               "where sirketkodu = :s and beyanamekayitno = :k"),
                {{QStringLiteral("c"), lineRecords().stored(*lineRecords().column(QStringLiteral("CARIKOD")),
                                                            copies.values.value(QStringLiteral("CARIKOD")))},
                 {QStringLiteral("u"), lineRecords().stored(*lineRecords().column(QStringLiteral("CARIUNVAN")),
                                                            copies.values.value(QStringLiteral("CARIUNVAN")))},
                 {QStringLiteral("g"), lineRecords().stored(*lineRecords().column(QStringLiteral("GUMRUGU")),
                                                            copies.values.value(QStringLiteral("GUMRUGU")))},
                 {QStringLiteral("i"), lineRecords().stored(*lineRecords().column(QStringLiteral("ISNO")),
                                                            copies.values.value(QStringLiteral("ISNO")))},
                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
                 {QStringLiteral("k"), header.key}});
    // Works for a new declaration as well, since its lines were saved under the same key
    // beforehand. With no lines the totals are 0.
    const CustomsTotals t = totals(tr, header.key, dateOfCustoms(header, "KAYITTARIHI").date());
    // Leaves without a commit, after the lines were already updated above; each missing rate
    // stands on a line of its own in the message.
    if (!t.missing.isEmpty()) return RecordOutcome::refused(t.missing.join(QLatin1Char('\n')));
    // Whatever amounts the given row carried are replaced: the lines alone decide the totals.
    header.set(QStringLiteral("TOPLAMTUTAR"), t.net);
    header.set(QStringLiteral("KDVTUTARI"), t.vat);
    header.set(QStringLiteral("GENELTOPLAM"), t.total);
    if (isNew) {
        records().insert(m_db, tr, header.key, header);
    } else if (records().update(m_db, tr, header, m_ctx.aktifsirketkodu) == 0) {
        return RecordOutcome::refused(QStringLiteral("Bu Kayıt Bulunamadı. Başka Bir Kullanıcı Silmiş Olabilir."));
    }
    // A new declaration is always charged; a changed one only under "CH?" "E".
    QList<accounts::PostingRow> rows;
    // For a changed declaration with CHISLE "H" the list stays empty, yet replaceDocument() is
    // still called, with no row to post.
    if (isNew || textCustoms(header, "CHISLE") == QLatin1String("E")) rows << debit(header);
    const QList<accounts::AccountRef> touched =
        accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, QDate::currentDate()})
            .replaceDocument({m_ctx.aktifsirketkodu, kKind, header.key, kMovement}, rows);
    // Balances are recalculated for the accounts the ledger reports as touched, in the same
    // transaction and before the commit, so they are stored together with the posting they
    // reflect.
    accounts::AccountBalance balance(m_db, tr);
    for (const accounts::AccountRef& account : touched) {
        accounts::BalanceRequest request(account);
        if (account.code == textCustoms(header, "CARIKOD")) {
            // The customer's card counts its TL rows and takes the declaration's date as its last payment.
            request.currency = QStringLiteral("TL");
            if (dateOfCustoms(header, "ISLEMTARIHI").isValid())
                request.lastPaymentDate = dateOfCustoms(header, "ISLEMTARIHI");
        }
        balance.bakiye_hesabi(request);
    }
    unit.commit();
    return RecordOutcome::ok({}, header.key);
}

RecordValues CustomsBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from gumrukbeyyaname where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    // An empty record tells the caller that the company has no such declaration; abandon() relies
    // on this.
    if (!q.next()) return {};
    RecordValues r = records().fromQuery(q);
    r.key = key;
    return r;
}

// Takes the ledger posting away first, then the lines, then the declaration, and recalculates the
// balances last, when the posting no longer counts. One commit covers all of it, so no lines or
// debit stay behind without their declaration.
RecordOutcome CustomsBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const QList<accounts::AccountRef> touched =
        accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, QDate::currentDate()})
            .removeDocument({m_ctx.aktifsirketkodu, kKind, key, kMovement});
    const QVariantHash params{{QStringLiteral("k"), key},
                              {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    Query::exec(m_db, tr, QStringLiteral("delete from beyanamehareket where beyanamekayitno = :k and sirketkodu = :s"),
                params);
    Query::exec(m_db, tr, QStringLiteral("delete from gumrukbeyyaname where kayitno = :k and sirketkodu = :s"), params);
    accounts::AccountBalance balance(m_db, tr);
    for (const accounts::AccountRef& account : touched) {
        accounts::BalanceRequest request(account);
        request.currency = QStringLiteral("TL");
        balance.bakiye_hesabi(request);
    }
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// For a new declaration given up before its first save: the lines already stored under its key are
// deleted. No ledger or balance work is needed, because posting happens only in save().
void CustomsBook::abandon(qint64 key)
{
    // A stored declaration is left alone, so cancelling a change to it does not cost its lines. A
    // record not found carries a key of 0 and does not match the generated key asked for.
    if (read(key).key == key) return;
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query::exec(m_db, tr, QStringLiteral("delete from beyanamehareket where beyanamekayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}});
    unit.commit();
}

// Prepares a line in memory with no key of its own, which is how saveLine() recognises that it
// must insert it. The currency starts as TL and the amounts as 0.
RecordValues CustomsBook::newLine(const RecordValues& header, const QDate& today) const
{
    RecordValues r;
    const QDateTime day(today, QTime(0, 0));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("KULANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("KAYITTARIHI"), day);
    r.set(QStringLiteral("ISLEMTARIHI"), day);
    for (const char* c : {"KDVORANI", "TOPLAMTUTAR", "MASRAFTUTARI", "KDVTUTARI"}) r.set(QString::fromLatin1(c), 0.0);
    for (const char* c : kCopied) r.set(QString::fromLatin1(c), header.values.value(QString::fromLatin1(c)));
    // The column is declared as a number, hence the double; whole keys stay exact in it up to
    // 2^53.
    r.set(QStringLiteral("BEYANAMEKAYITNO"), static_cast<double>(header.key));
    return r;
}

// Derives VAT and total from amount and rate, so values set in those two columns by hand are
// overwritten. 33.33 at 18 gives 5.9994, kept as 6.00, and a total of 39.33.
void CustomsBook::computeLine(RecordValues& line)
{
    // To the kuruş as stored: the VAT of the rounded amount.
    const double amount = roundHalfAway(line.number(QStringLiteral("MASRAFTUTARI")), 2);
    const double vat = roundHalfAway(line.number(QStringLiteral("KDVORANI")) * amount / 100.0, 2);
    line.set(QStringLiteral("KDVTUTARI"), vat);
    line.set(QStringLiteral("TOPLAMTUTAR"), amount + vat);
}

// Treats the amount entered as including VAT and replaces it with the net amount, then lets
// computeLine() derive the rest. Run it once per entered amount: a second run on 100 at 18 would
// take VAT off again and leave 84.75.
void CustomsBook::deductVat(RecordValues& line)
{
    const double rate = line.number(QStringLiteral("KDVORANI"));
    // The net amount is money: kept in kuruş, so 118 at 18 gives 100, 18 and 118.
    line.set(QStringLiteral("MASRAFTUTARI"),
             roundHalfAway(line.number(QStringLiteral("MASRAFTUTARI")) / (rate / 100.0 + 1.0), 2));
    computeLine(line);
}

// Takes the line by value, completes it and returns its key, which a caller needs after an insert.
// The header need not be stored yet; in that case storeTotals() finds no declaration and leaves
// the totals to save().
qint64 CustomsBook::saveLine(RecordValues line, const RecordValues& header)
{
    // Computed again at each save, so the stored VAT and total always follow from the amount and
    // rate in the line.
    computeLine(line);
    // Header fields, declaration key and company are set anew here, so the line follows the header
    // it is saved with and not what it held before.
    for (const char* c : kCopied) line.set(QString::fromLatin1(c), header.values.value(QString::fromLatin1(c)));
    line.set(QStringLiteral("BEYANAMEKAYITNO"), static_cast<double>(header.key));
    line.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // Key 0 marks a line never stored. It gets its number from the lines' own generator, separate
    // from that of the declarations.
    if (line.key == 0) {
        line.key = m_db.genId(tr, kLineGenerator);
        lineRecords().insert(m_db, tr, line.key, line);
    } else {
        lineRecords().update(m_db, tr, line, m_ctx.aktifsirketkodu);
    }
    // Runs after the write and in the same transaction, so the sums include this line.
    storeTotals(tr, header.key);
    unit.commit();
    return line.key;
}

void CustomsBook::removeLine(qint64 lineKey, qint64 headerKey)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The declaration's key is part of the condition, so a line key that belongs to another
    // declaration deletes nothing.
    Query::exec(m_db, tr,
                QStringLiteral("delete from beyanamehareket where kayitno = :k and sirketkodu = :s and "
                               "beyanamekayitno = :h"),
                {{QStringLiteral("k"), lineKey},
                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
                 {QStringLiteral("h"), headerKey}});
    // Recomputed after the delete so that the removed line no longer counts; removing the last
    // line brings the stored totals to 0.
    storeTotals(tr, headerKey);
    unit.commit();
}

}  // namespace nor::transport
