/*
 * Keeps one company's HAKEDIS rows and the account postings that follow from them. A row travels
 * as a RecordValues: newPayment() fills it, compute() prices it and save() writes it through the
 * column description in records(). save() then gives the ledger the postings the row calls for,
 * filed under the payment's kind and key, and remove() uses that same identity to take them out.
 * copy() writes a row without posting, so a later save() has to do that. list() and selected()
 * build statements with bound parameters and leave running them to the caller.
 */
#include "progresspayments.h"

#include "accountbalance.h"
#include "database.h"
#include "decimal.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// Part of the identity under which the ledger files a payment's postings, next to company, key and
// movement. save() and remove() must agree on it; with a changed value neither would address the
// postings already filed under the old one.
const QString ProgressPayments::kDocumentKind = QStringLiteral("HKDS");
const QString ProgressPayments::kSaveQuestion = QStringLiteral("Bu Hakediş Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString ProgressPayments::kNoSite = QStringLiteral("Şantiye no Boş Olamaz");
const QString ProgressPayments::kNoCraftsman = QStringLiteral("Usta Cari Kodu Boş Olamaz");
const QString ProgressPayments::kGone = QStringLiteral("Hakediş bulunamadı: başka bir kullanıcı silmiş olabilir.");
const QString ProgressPayments::kCopied =
    QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz");

namespace {

// Used twice over: as the movement type of each posted row and as the last part of the document
// identity given to the ledger. The two have to stay equal so that a later save or delete
// addresses the rows written here.
const QString kMovement = QStringLiteral("C.Hareket");

// A column that is absent, null or not numeric reads as 0.0, so the arithmetic in compute() runs
// on a half-filled row without separate checks.
double number(const RecordValues& r, const char* column)
{
    return r.values.value(QString::fromLatin1(column)).toDouble();
}

// Date fields may hold a QDate or a QDateTime, and both are reduced to the calendar day. A missing
// or null value gives an invalid QDate, which durationDays() relies on to detect an absent date.
QDate dayOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

}  // namespace

// The database is held by reference and must outlive this object. The login context and rights are
// stored as members, so the company, user and rights used below are those given at construction.
ProgressPayments::ProgressPayments(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

const columns::TableRecords& ProgressPayments::records()
{
    // Built once, on the first call, and shared by every later one. The key column KAYITNO is
    // named apart from the list, which is why keys travel in RecordValues::key and not among the
    // values.
    static const columns::TableRecords r(QStringLiteral("HAKEDIS"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 20, "Şirket"),
                                             textColumn("SANTIYENO", 20, "Şantiye No"),
                                             textColumn("SANTIYECARIKODU", 20, "Şantiye Carikodu"),
                                             textColumn("SANTIYECARIUNVAN", 60, "Şantiye Cari Ünvanı"),
                                             textColumn("SANTIYEADI", 60, "Şantiye Adı"),
                                             textColumn("SANTIYEBLOK", 15, "Blok"),
                                             textColumn("SANTIYEKAT", 10, "Kat"),
                                             textColumn("SANTIYEDAIRE", 10, "Daire"),
                                             textColumn("SANTIYEMAHAL", 30, "Mahali"),
                                             numberColumn("SANTIYEBIRIMFIYAT", "Şantiye Birim Fiyat"),
                                             numberColumn("SANTIYEKDVORANI", "Şantiye Kdv%"),
                                             numberColumn("SANTIYEKDVTUTARI", "Şantiye Kdv Tutarı"),
                                             numberColumn("SANTIYETOPLAMTUTAR", "Şantiye Toplam Tutar"),
                                             numberColumn("SANTIYEMIKTAR", "Şantiye Miktar"),
                                             textColumn("SANTIYEBIRIM", 5, "Şantiye Birim"),
                                             numberColumn("HAKEDISMIKTAR", "Hakediş Miktar"),
                                             textColumn("HAKEDISBIRIM", 5, "Hakediş Birim"),
                                             numberColumn("HAKEDISEN", "En"),
                                             numberColumn("HAKEDISBOY", "Boy"),
                                             numberColumn("HAKEDISYUKSEKLIK", "Yükseklik"),
                                             numberColumn("HAKEDISBIRIMFIYAT", "Birim Fiyat"),
                                             numberColumn("HAKEDISKDV", "Kdv"),
                                             numberColumn("HAKEDISTOPLAMTUTAR", "Tutar"),
                                             numberColumn("HAKEDISFARKYUZDE", "Fark%"),
                                             textColumn("USTAPARABIRIMI", 5, "Usta Para Birimi"),
                                             numberColumn("HAKEDISFARKTUTARI", "Fark Tutarı"),
                                             dateColumn("HAKEDISKESIMTARIHI", "H.Kesim Tarihi"),
                                             numberColumn("HAKEDISOZELTUTAR", "Özel Tutar"),
                                             numberColumn("HAKEDISGENELTOPLAM", "Genel Toplam"),
                                             textColumn("HAKEDISUSTAKODU", 20, "Usta Kodu"),
                                             textColumn("HAKEDISUSTAUNVANI", 40, "Usta Ünvanı"),
                                             dateColumn("BASLAMATARIHI", "Başlama Tarihi"),
                                             dateColumn("BITISTARIHI", "Bitiş Tarihi"),
                                             textColumn("TESLIMALAN", 30, "Teslim Alan"),
                                             textColumn("HAKEDISVEREN", 30, "Hakediş Veren"),
                                             dateColumn("HAKEDISTARIHI", "Hakediş Tarihi"),
                                             textColumn("HAKEDISOZELKOD", 40, "Özel Kod"),
                                             textColumn("GRUPKODU", 40, "Grup Kodu"),
                                             textColumn("HAKEDISACIKLAMA", 100, "Açıklama"),
                                             textColumn("GENELACIKLAMA", 255, "Genel Açıklama"),
                                             textColumn("HAKEDISUSTACH", 1, "Hak.Usta CH"),
                                             textColumn("SANTIYECH", 1, "Şantiye CH"),
                                             textColumn("SANTIYEPARABIRIMI", 5, "Şantiye Para Birimi"),
                                             textColumn("KONTROLUYAPAN", 30, "Kontrolu Yapan"),
                                             textColumn("KULLANICI", 30, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             numberColumn("HAKEDISKDVORANI", "Kdv%"),
                                             textColumn("POZNO", 20, "Poz Kodu"),
                                             textColumn("POZTANIMI", 50, "Poz Adı"),
                                             numberColumn("KARORANI", "Kar %"),
                                             textColumn("ISGRUBU", 30, "İş Grubu"),
                                             textColumn("POZKITAPKODU", 10, "Poz Kitap Kodu"),
                                             textColumn("POZBOLUMADI", 30, "Poz Bölüm"),
                                             numberColumn("SANTIYEFIYATFARKTUTARI", "Fiyat Farkı"),
                                             numberColumn("SOZLESMEMIKTARI", "Sözleşme Miktarı"),
                                             numberColumn("ARTISMIKTARI", "Artış Miktarı"),
                                             numberColumn("SOZLESMEBIRIMFIYATI", "Sözleşme Birim Fiyatı"),
                                             numberColumn("SOZLESMETUTARI", "Sözleşme Tutarı"),
                                             numberColumn("HAKEDISNAKLIYETUTARI", "Nakliye"),
                                             numberColumn("KARTUTARI", "Kar Tutarı"),
                                             textColumn("HAKEDISODEMEDURUMU", 15, "Usta Ödeme"),
                                             textColumn("SANTIYEODEMEDURUMU", 15, "Şantiye Ödeme"),
                                             textColumn("HAKEDISDURUM", 20, "Durum"),
                                             textColumn("KESIFBILGISI", 100, "Keşif Bilgisi"),
                                             numberColumn("YAPILISGUNSAYISI", "Yapılış Süresi (Gün)"),
                                         });
    return r;
}

// Every column that compute() reads is in this list, so a new input to the arithmetic has to be
// added here too. HAKEDISKDV is both listed and written by compute(): a VAT amount typed by hand
// is replaced by the one derived from HAKEDISKDVORANI.
QStringList ProgressPayments::amountFields()
{
    return {QStringLiteral("HAKEDISMIKTAR"),     QStringLiteral("HAKEDISEN"),
            QStringLiteral("HAKEDISBOY"),        QStringLiteral("HAKEDISYUKSEKLIK"),
            QStringLiteral("HAKEDISBIRIMFIYAT"), QStringLiteral("HAKEDISKDVORANI"),
            QStringLiteral("HAKEDISKDV"),        QStringLiteral("HAKEDISFARKYUZDE"),
            QStringLiteral("HAKEDISOZELTUTAR"),  QStringLiteral("HAKEDISNAKLIYETUTARI"),
            QStringLiteral("SANTIYEMIKTAR"),     QStringLiteral("SANTIYEBIRIMFIYAT"),
            QStringLiteral("SANTIYEKDVORANI"),   QStringLiteral("KARORANI"),
            QStringLiteral("SOZLESMEMIKTARI"),   QStringLiteral("SOZLESMEBIRIMFIYATI")};
}

// The SQL text grows by fixed fragments only, and each fragment adds its own parameter, so text
// and bindings stay in step. A site number of blanks counts as none and gives the whole company's
// list.
columns::ListStatement ProgressPayments::list(const QString& siteNumber) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from HAKEDIS where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (!siteNumber.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" and SANTIYENO = :site");
        s.params.insert(QStringLiteral("site"), siteNumber.trimmed());
    }
    // The restriction applies only to a user who has KENDIKAYDINIGOR without TAMYETKI; full rights
    // override it. Since save() writes the current user into KULLANICI, the filter goes by who
    // last saved a payment, not by who first entered it.
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR) && !m_rights.has(shell::Right::TAMYETKI)) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

// Without keys there would be nothing to put between the brackets of the IN list, which is not
// valid SQL, so the caller gets no statement at all. Keys belonging to another company are
// filtered out by the company condition.
std::optional<columns::ListStatement> ProgressPayments::selected(const QList<qint64>& keys) const
{
    if (keys.isEmpty()) return std::nullopt;
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from HAKEDIS where SIRKETKODU = :company and (");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // The keys are bound, a thousand to an IN list (the server takes no longer ones).
    constexpr int kPerList = 1000;
    // Each key gets its own parameter, k0, k1 and so on. At every multiple of 1000 the current
    // list is closed and another opened with "or": 2500 keys give three lists, starting at k0,
    // k1000 and k2000, while all other keys are just preceded by a comma.
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral("k%1").arg(i);
        if (i % kPerList == 0)
            s.sql += i == 0 ? QStringLiteral("KAYITNO in (") : QStringLiteral(") or KAYITNO in (");
        else
            s.sql += QStringLiteral(", ");
        s.sql += QLatin1Char(':') + name;
        s.params.insert(name, keys.at(i));
    }
    // The first bracket closes the last IN list, the second the group opened after "and". That
    // group keeps the "or" between lists from escaping the company condition, since "and" binds
    // tighter than "or" in SQL.
    s.sql += QStringLiteral(")) order by KAYITNO");
    return s;
}

// Draws from the generator outside any unit of work, so a key handed out here is used up even if
// the payment is never saved. save() keeps such a key and draws another only when the row has
// none.
qint64 ProgressPayments::nextKey() const
{
    return m_db.genId(QStringLiteral("AUTOINCHAKEDIS"));
}

// Only fills a row in memory; nothing is stored until save(). Columns not set here, such as the
// site and the craftsman, stay empty, and save() refuses the row until those two are given.
RecordValues ProgressPayments::newPayment(qint64 key, const QDateTime& now) const
{
    RecordValues r;
    r.key = key;
    // Dates are kept at midnight, so payments of one day carry equal values whatever the hour they
    // were entered.
    const QDateTime today(now.date(), QTime(0, 0));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    for (const char* day : {"KAYITTARIHI", "DEGISTIRMETARIHI", "HAKEDISTARIHI"}) r.set(QString::fromLatin1(day), today);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    // These four are multiplied together in compute(), so 1 is the neutral start: a user who
    // enters only a quantity of 5 gets 5 times the unit price, whereas a 0 in any of them would
    // make the whole amount 0.
    for (const char* one : {"HAKEDISEN", "HAKEDISBOY", "HAKEDISYUKSEKLIK", "HAKEDISMIKTAR"})
        r.set(QString::fromLatin1(one), 1.0);
    for (const char* zero :
         {"HAKEDISFARKYUZDE", "HAKEDISFARKTUTARI", "HAKEDISOZELTUTAR", "HAKEDISTOPLAMTUTAR", "HAKEDISKDV",
          "HAKEDISKDVORANI", "HAKEDISNAKLIYETUTARI", "HAKEDISBIRIMFIYAT", "HAKEDISGENELTOPLAM"})
        r.set(QString::fromLatin1(zero), 0.0);
    r.set(QStringLiteral("USTAPARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("SANTIYEPARABIRIMI"), QStringLiteral("TL"));
    // save() posts a side only when its flag is "E", so with "H" in both a new payment produces no
    // account rows until the user switches a side on.
    r.set(QStringLiteral("SANTIYECH"), QStringLiteral("H"));
    r.set(QStringLiteral("HAKEDISUSTACH"), QStringLiteral("H"));
    r.set(QStringLiteral("HAKEDISDURUM"), QStringLiteral("BEKLİYOR"));
    r.set(QStringLiteral("HAKEDISODEMEDURUMU"), QStringLiteral("YAPILMADI"));
    r.set(QStringLiteral("SANTIYEODEMEDURUMU"), QStringLiteral("ALINMADI"));
    return r;
}

// Works in place on the row and overwrites the derived columns, whatever they held. The order
// matters on the craftsman's side, where each amount builds on the one before: work, VAT, total,
// difference, general total.
void ProgressPayments::compute(RecordValues& r)
{
    // Every amount to the kuruş as stored: each VAT of its rounded amount, each total the sum of its rounded parts.
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    // The owner's line uses quantity times unit price alone, without the measured dimensions. For
    // 3 units at 33.33 the amount is 99.99; VAT at 20% is 19.998, stored as 20.00, and the total
    // becomes 119.99.
    const double site = kurus(number(r, "SANTIYEMIKTAR") * number(r, "SANTIYEBIRIMFIYAT"));
    const double siteVat = kurus(number(r, "SANTIYEKDVORANI") * site / 100.0);
    r.set(QStringLiteral("SANTIYEKDVTUTARI"), siteVat);
    r.set(QStringLiteral("SANTIYETOPLAMTUTAR"), kurus(site + siteVat));
    // All four measures enter the product before the price and the rounding, so only the finished
    // amount is rounded. With a price of 10, width 2, quantity 3 and the other two at 1 this gives
    // 60.00; VAT at 20% adds 12.00 for a total of 72.00.
    const double work =
        kurus(number(r, "HAKEDISBIRIMFIYAT") * (number(r, "HAKEDISEN") * number(r, "HAKEDISMIKTAR") *
                                                number(r, "HAKEDISBOY") * number(r, "HAKEDISYUKSEKLIK")));
    const double vat = kurus(number(r, "HAKEDISKDVORANI") * work / 100.0);
    r.set(QStringLiteral("HAKEDISKDV"), vat);
    const double total = kurus(work + vat);
    r.set(QStringLiteral("HAKEDISTOPLAMTUTAR"), total);
    // The percentage is taken of the total including VAT, not of the bare work amount: 10% of
    // 72.00 is 7.20. A negative percentage lowers the general total.
    const double difference = kurus(number(r, "HAKEDISFARKYUZDE") * total / 100.0);
    r.set(QStringLiteral("HAKEDISFARKTUTARI"), difference);
    // The special amount and the freight are added after VAT and difference, so neither is applied
    // to them. Continuing with 5.00 and 3.00, the general total is 7.20 + 72.00 + 5.00 + 3.00 =
    // 87.20. The outer rounding clears the residue that adding binary fractions can leave.
    r.set(QStringLiteral("HAKEDISGENELTOPLAM"),
          kurus(difference + total + kurus(number(r, "HAKEDISOZELTUTAR")) + kurus(number(r, "HAKEDISNAKLIYETUTARI"))));
}

std::optional<int> ProgressPayments::durationDays(const RecordValues& r)
{
    const QDate start = dayOf(r.values.value(QStringLiteral("BASLAMATARIHI")));
    const QDate end = dayOf(r.values.value(QStringLiteral("BITISTARIHI")));
    if (!start.isValid() || !end.isValid()) return std::nullopt;
    // daysTo() counts the steps between two dates, so one is added to include the first day: 1
    // March to 10 March is 9 steps and 10 days, and work begun and finished on one day counts as
    // 1.
    return static_cast<int>(start.daysTo(end)) + 1;
}

// Takes the row by value, so the computed amounts, the stamps and a newly drawn key do not appear
// in the caller's row; the key comes back in the outcome. The checks run before anything is
// written, and a refusal names the column concerned.
RecordOutcome ProgressPayments::save(RecordValues row, bool isNew, const QDateTime& now)
{
    if (row.text(QStringLiteral("SANTIYENO")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoSite, QStringLiteral("SANTIYENO"));
    if (row.text(QStringLiteral("HAKEDISUSTAKODU")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoCraftsman, QStringLiteral("HAKEDISUSTAKODU"));
    // The amounts are derived again here whatever the caller computed, so the stored row and the
    // postings below rest on the same figures.
    compute(row);
    const std::optional<int> days = durationDays(row);
    // When either date is missing an empty value is set, so a count left from an earlier save does
    // not survive the removal of a date.
    row.set(QStringLiteral("YAPILISGUNSAYISI"), days ? QVariant(*days) : QVariant());
    // This value is not one of the columns in records(), so it is dropped before the row goes to
    // the insert or update.
    row.values.remove(QStringLiteral("YAPILISSURESI"));
    row.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    row.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(now.date(), QTime(0, 0)));

    // One description serves both postings. Empty parts keep their dashes, so the positions stay
    // fixed: a row with only a work group ends in four dashes.
    const QString text =
        row.text(QStringLiteral("ISGRUBU")) + QLatin1Char('-') + row.text(QStringLiteral("SANTIYEADI")) +
        QLatin1Char('-') + row.text(QStringLiteral("SANTIYEBLOK")) + QLatin1Char('-') +
        row.text(QStringLiteral("SANTIYEKAT")) + QLatin1Char('-') + row.text(QStringLiteral("SANTIYEDAIRE"));
    // Builds one side's posting. The caller chooses which columns hold account, title and
    // currency, and passes the amount as debit or credit with 0 for the other; everything else is
    // common to both sides. It captures by reference and so reads the row as it stands after
    // compute().
    const auto posting = [&](const char* code, const char* title, double debit, double credit, const char* currency) {
        accounts::PostingRow p;
        p.carikod = row.text(QString::fromLatin1(code)).trimmed();
        p.cariunvan = row.text(QString::fromLatin1(title));
        // The document number is the site's, so payments of one site share it. It cannot identify
        // a single payment; the ledger identity below uses the row's key for that.
        p.evrakno = row.text(QStringLiteral("SANTIYENO"));
        // The posting is dated by the payment's own date, not by the day of saving, so saving an
        // old payment again does not move it to today. The due date is the same day.
        p.islemtarihi = QDateTime(dayOf(row.values.value(QStringLiteral("HAKEDISTARIHI"))), QTime(0, 0));
        p.vadetarihi = p.islemtarihi;
        p.islemturu = kMovement;
        p.aciklama = text;
        p.borc = debit;
        p.alacak = credit;
        const QString c = row.text(QString::fromLatin1(currency)).trimmed();
        // Each side has its own currency column, and a blank one falls back to TL, the value
        // newPayment() starts with.
        p.parabirimi = c.isEmpty() ? QStringLiteral("TL") : c;
        p.ekaciklama = row.text(QStringLiteral("HAKEDISACIKLAMA"));
        p.ozelkod1 = row.text(QStringLiteral("GRUPKODU"));
        p.ozelkod2 = row.text(QStringLiteral("HAKEDISOZELKOD"));
        return p;
    };

    Transaction& tr = m_db.defaultTransaction();
    try {
        // The row, its postings and the balances belong to one unit of work. It is committed only
        // at the end, so every early return or exception leaves before the commit.
        UnitOfWork unit(tr);
        if (isNew) {
            // A key already drawn through nextKey() is kept. Otherwise one is drawn now, because
            // the insert and the ledger identity both need the final key.
            if (row.key <= 0) row.key = m_db.genId(tr, QStringLiteral("AUTOINCHAKEDIS"));
            row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
            records().insert(m_db, tr, row.key, row);
        } else {
            // The company is passed to the update as a condition and taken out of the values
            // written, so a save cannot move a payment to another company. No row matched means
            // the payment is gone, and the method returns before any posting is made.
            RecordValues change = row;
            change.values.remove(QStringLiteral("SIRKETKODU"));
            if (records().update(m_db, tr, change, m_ctx.aktifsirketkodu) == 0) return RecordOutcome::refused(kGone);
        }
        // Holds zero, one or two postings. A side is left out when its flag is not "E" or its
        // total is not above zero, so a payment with no chargeable amount adds no empty movement
        // to an account.
        QList<accounts::PostingRow> rows;
        const double owner = number(row, "SANTIYETOPLAMTUTAR");
        if (row.text(QStringLiteral("SANTIYECH")) == QLatin1String("E") && owner > 0.0)
            rows << posting("SANTIYECARIKODU", "SANTIYECARIUNVAN", owner, 0.0, "SANTIYEPARABIRIMI");
        const double craftsman = number(row, "HAKEDISGENELTOPLAM");
        if (row.text(QStringLiteral("HAKEDISUSTACH")) == QLatin1String("E") && craftsman > 0.0)
            rows << posting("HAKEDISUSTAKODU", "HAKEDISUSTAUNVANI", 0.0, craftsman, "USTAPARABIRIMI");
        accounts::LedgerPosting ledger(m_db, tr, {m_ctx.kullanici, now.date()});
        const QList<accounts::AccountRef> touched =
            ledger.replaceDocument({m_ctx.aktifsirketkodu, kDocumentKind, row.key, kMovement}, rows);
        accounts::AccountBalance balance(m_db, tr);
        // Goes through the accounts the ledger reports rather than those in the new postings,
        // which may be none. It has to follow the replacement and precede the commit, so that
        // balances and postings are stored together.
        for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        // Only the ledger's own error becomes a refusal with its message; other exceptions pass on
        // to the caller.
        return RecordOutcome::refused(e.message());
    }
    return RecordOutcome::ok({}, row.key);
}

// Reads the stored row, not what a page may be showing, so unsaved edits are not carried over.
// Amounts, dates, flags and user are taken as stored, without a new compute().
RecordOutcome ProgressPayments::copy(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(QStringLiteral("select * from HAKEDIS where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return RecordOutcome::refused(kGone);
    // The values are taken out of the query before it is closed, and the new unit of work starts
    // only after that.
    RecordValues copy = records().fromQuery(q);
    q.close();
    UnitOfWork unit(tr);
    // The new key is what separates the copy from its source. Postings are filed by key, so saving
    // the copy later leaves those of the source alone.
    copy.key = m_db.genId(tr, QStringLiteral("AUTOINCHAKEDIS"));
    copy.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    records().insert(m_db, tr, copy.key, copy);
    unit.commit();
    return RecordOutcome::ok(kCopied, copy.key);
}

// The postings are taken out first and the payment deleted after, in one unit of work, so neither
// is left without the other. The number of deleted rows is not examined: a key that matches no
// payment also ends with ok.
RecordOutcome ProgressPayments::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    try {
        UnitOfWork unit(tr);
        accounts::LedgerPosting ledger(m_db, tr, {m_ctx.kullanici, QDate::currentDate()});
        const QList<accounts::AccountRef> touched =
            ledger.removeDocument({m_ctx.aktifsirketkodu, kDocumentKind, key, kMovement});
        Query::exec(m_db, tr, QStringLiteral("delete from HAKEDIS where KAYITNO = :key and SIRKETKODU = :company"),
                    {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
        // The accounts were collected when the postings were removed; afterwards nothing in the
        // payment would be left to tell which balances need working out again.
        accounts::AccountBalance balance(m_db, tr);
        for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    }
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::contracts
