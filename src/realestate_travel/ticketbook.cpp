/*
 * Numbers, prices, lists, stores and deletes the tickets kept in BILETSATIS. A new ticket takes
 * its key from nextKey and its defaults from newTicket, then goes to save, which checks it and
 * inserts or updates the row. The amounts come from price, which save does not call, so a caller
 * has to run it before saving when an input has changed. list and one run nothing themselves but
 * hand out SQL with its parameters. The company of the login context goes into reads and writes
 * alike, and save and remove write on the database's default transaction.
 */
#include "ticketbook.h"

#include "database.h"
#include "decimal.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::realestate {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString TicketBook::kModule = QStringLiteral("biletsatis");
const QString TicketBook::kSaved = QStringLiteral("BİLET BAŞARIYLA KAYDEDİLDİ.");

namespace {

// Shared by nextKey and save, so keys drawn ahead and keys drawn while saving come from one
// sequence and do not collide.
const QString kGeneratorTicket = QStringLiteral("AUTOINCABILETSATIS");
// Equals the width of BILETNO in records(). The refusal text in save also spells out the 10, so
// the three have to change together.
constexpr int kNumberWidth = 10;

// Takes the column as a plain literal to keep the sums in price short. The names are ASCII, so
// reading them as Latin-1 is exact.
double amount(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

}  // namespace

// Context and rights are held as the book's own values, so a later change to the caller's objects
// does not reach this book.
TicketBook::TicketBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// Describes the table once for insert and update: table name, key column, then each column with
// its caption and, for text, its width. The static is built on the first call and shared by every
// TicketBook, so it must hold nothing that depends on a company or user. A column missing here is
// unknown to the description that save writes through.
const columns::TableRecords& TicketBook::records()
{
    static const columns::TableRecords r(QStringLiteral("BILETSATIS"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 20, "Şirket"),
                                             textColumn("SEFERNO", 20, "Sefer No"),
                                             textColumn("YONU", 20, "Yönü"),
                                             textColumn("TASITBILGISI", 20, "Taşıt Bilgisi"),
                                             numberColumn("TASITKAPASITESI", "Taşıt Kapasitesi"),
                                             textColumn("BILETKODU", 20, "Bilet Kodu"),
                                             textColumn("BILETADI", 40, "Bilet Adı"),
                                             textColumn("NERDEN1", 40, "Nerden"),
                                             textColumn("NEREYE1", 40, "Nereye"),
                                             textColumn("NERDEN2", 40, "Dönüş Nerden"),
                                             textColumn("NEREYE2", 40, "Dönüş Nereye"),
                                             dateColumn("TARIHI1", "Tarih"),
                                             dateColumn("TARIHI2", "Dönüş Tarihi"),
                                             dateColumn("SAATI1", "Saat"),
                                             dateColumn("SAATI2", "Dönüş Saati"),
                                             textColumn("TASIYANFIRMAKODU", 20, "Taşıyan Firma"),
                                             textColumn("TASIYANFIRMAUNVANI", 60, "Taşıyan Ünvanı"),
                                             textColumn("ACENTECARIKOD", 20, "Acente"),
                                             textColumn("ACENTECARIUNVAN", 60, "Acente Ünvanı"),
                                             textColumn("CARIKOD", 20, "Müşteri"),
                                             textColumn("CARIUNVAN", 20, "Müşteri Ünvanı"),
                                             numberColumn("TASIYANTUTAR", "Tasiyan Tutar"),
                                             numberColumn("ACENTETUTAR", "Acente Tutar"),
                                             textColumn("DIREKUCUS", 1, "Direk Uçuş"),
                                             textColumn("SINIFI", 30, "Sınıfı"),
                                             numberColumn("YETISKIN", "Yetişkin"),
                                             numberColumn("COCUK", "Çocuk"),
                                             numberColumn("BEBEK", "Bebek"),
                                             numberColumn("OGRENCI", "Öğrenci"),
                                             numberColumn("GENC", "Genç"),
                                             numberColumn("YASLI", "Yaşlı"),
                                             textColumn("ISCIMI", 1, "İşçimi"),
                                             textColumn("KOLTUKBILGISI", 20, "Koltuklar"),
                                             numberColumn("TOPLAMYOLCU", "Toplam Yolcu"),
                                             textColumn("ODEMESEKLI", 20, "Ödeme Şekli"),
                                             textColumn("BILETACIKLAMA", 100, "Bilet Acıklama"),
                                             dateColumn("SAAT", "Saat"),
                                             textColumn("PNRNO", 20, "Pnrno"),
                                             numberColumn("ACENTEFIYATI", "Acente Fiyatı"),
                                             numberColumn("GELISFIYATI", "Geliş Fiyatı"),
                                             textColumn("BILETURU", 20, "Bilet Türü"),
                                             textColumn("REZERVASYONNO", 20, "Rezervasyon no"),
                                             textColumn("BILETNO", 10, "Bilet no"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("ODEMEKIMEYAPILACAK", 20, "Ödeme Kime Yapılacak"),
                                             textColumn("MUSTERICH", 1, "Müşteri CH"),
                                             textColumn("TASIYANCH", 1, "Taşıyan CH"),
                                             textColumn("ACENTECH", 1, "Acente CH"),
                                             textColumn("CINSIYET", 5, "Cinsiyet"),
                                             textColumn("ADISOYADI", 40, "Adı Soyadı"),
                                             numberColumn("YAS", "Yaş"),
                                             dateColumn("DTARIHI", "Doğum Tarihi"),
                                             textColumn("TEL", 15, "Tel"),
                                             textColumn("EMAIL", 40, "E-Mail"),
                                             textColumn("TCKIMLIKNO", 11, "Tckimlik No"),
                                             textColumn("ACIKLAMA", 250, "Acıklama"),
                                             numberColumn("FIYAT", "Bilet Fiyatı"),
                                             numberColumn("VERGILER", "Vergiler"),
                                             numberColumn("KDVORANI", "Kdv Oranı"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("INDIRIMTUTARI", "İndirim"),
                                             numberColumn("TOPLAM", "Toplam Tutar"),
                                             numberColumn("GENELTOPLAM", "Genel Toplam"),
                                             textColumn("PARABIRIMI", 5, "P.B"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "D.TARIHI"),
                                             numberColumn("TLTUTAR", "TL"),
                                             numberColumn("USDTUTAR", "USD$"),
                                             numberColumn("EUROTUTAR", "EURO€"),
                                             numberColumn("POUNDTUTAR", "POUND"),
                                         });
    return r;
}

// Puts the date before the key while the result fits the column. On 5 March 2024 key 42 gives
// "240305-42", 9 characters. The date and dash take 7, so keys up to 999 fit; key 1000 would need
// 11 and becomes plain "1000".
QString TicketBook::ticketNumber(qint64 key, const QDate& today)
{
    const QString dated = today.toString(QStringLiteral("yyMMdd")) + QLatin1Char('-') + QString::number(key);
    return dated.size() <= kNumberWidth ? dated : QString::number(key);
}

// Works out the four derived amounts in place from the price, passenger, rate, tax and discount
// columns. With FIYAT 100.50, 3 passengers, KDVORANI 18, VERGILER 20 and INDIRIMTUTARI 5, the
// extras are 15.00, TOPLAM 301.50, KDVTUTARI 54.27 and GENELTOPLAM 370.77. An ACENTEFIYATI of 90
// gives 270.00 plus 48.60 VAT plus 15.00, so ACENTETUTAR is 333.60.
void TicketBook::price(RecordValues& t)
{
    // Every amount to the kuruş: the VAT of the rounded total, the grand total their sum with the extras.
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    const double passengers = amount(t, "TOPLAMYOLCU");
    const double vatRate = amount(t, "KDVORANI");
    // Taxes less discount, negative when the discount is larger. They are added after the VAT, so
    // they carry none, and they count once per ticket, not per passenger.
    const double extras = kurus(amount(t, "VERGILER") - amount(t, "INDIRIMTUTARI"));
    const double total = kurus(amount(t, "FIYAT") * passengers);
    // The rate is a percentage, so 18 means 18 %. It is applied to the already rounded total,
    // which keeps the stored columns adding up to the grand total.
    const double vat = kurus(total * vatRate / 100.0);
    const double agency = kurus(amount(t, "ACENTEFIYATI") * passengers);
    t.set(QStringLiteral("TOPLAM"), total);
    t.set(QStringLiteral("KDVTUTARI"), vat);
    t.set(QStringLiteral("GENELTOPLAM"), kurus(total + vat + extras));
    // The agency side repeats the customer's sum from its own unit price, with the same VAT rate
    // and extras. Only the final figure is stored; its total and VAT have no column of their own
    // here.
    t.set(QStringLiteral("ACENTETUTAR"), kurus(agency + kurus(agency * vatRate / 100.0) + extras));
}

// Newest first, as higher keys are drawn later. The statement grows in pieces, so the user
// condition has to be added before the ordering.
columns::ListStatement TicketBook::list() const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from BILETSATIS where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // Holders of this right see only the rows whose KULLANICI is their own name; without it the
    // whole company's tickets are listed.
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR)) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

// The key alone would identify the row; the company condition makes a key from another company
// return nothing.
columns::ListStatement TicketBook::one(qint64 key) const
{
    return {QStringLiteral("select * from BILETSATIS where KAYITNO = :key and SIRKETKODU = :company"),
            {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}}};
}

// Draws a key before anything is stored, so that newTicket can build the ticket number from it. A
// key drawn for a ticket that is then dropped is simply skipped.
qint64 TicketBook::nextKey() const
{
    return m_db.genId(kGeneratorTicket);
}

// Fills a record in memory only; nothing reaches the table until save. The key goes into both the
// record and BILETNO, so the two belong together from the start.
RecordValues TicketBook::newTicket(qint64 key, const QDateTime& now) const
{
    RecordValues r;
    r.key = key;
    // Date columns get midnight, so that they hold the bare day, while the time columns below keep
    // the full moment. Both derive from the one value of now and cannot straddle midnight.
    const QDateTime day(now.date(), QTime(0, 0));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("BILETNO"), ticketNumber(key, now.date()));
    for (const char* date : {"KAYITTARIHI", "TARIHI1", "TARIHI2"}) r.set(QString::fromLatin1(date), day);
    for (const char* time : {"SAATI1", "SAATI2", "SAAT"}) r.set(QString::fromLatin1(time), now);
    // The inputs of price start at zero along with its results, so a fresh ticket already shows
    // amounts that agree with each other.
    for (const char* zero : {"TASIYANTUTAR", "ACENTETUTAR", "GELISFIYATI", "FIYAT", "INDIRIMTUTARI", "KDVORANI",
                             "KDVTUTARI", "VERGILER", "TOPLAM", "GENELTOPLAM", "TOPLAMYOLCU"})
        r.set(QString::fromLatin1(zero), 0.0);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    return r;
}

// A number may repeat across kinds but not within one kind of the same company. A row with no kind
// counts as the empty kind, since a null would never equal the parameter. The ticket's own key is
// left out, or saving it again unchanged would be refused as a duplicate.
bool TicketBook::numberTaken(const QString& number, const QString& kind, qint64 key) const
{
    return Query::scalar(m_db, m_db.defaultTransaction(),
                         QStringLiteral("select count(*) from BILETSATIS where SIRKETKODU = :company and BILETNO = "
                                        ":number and coalesce(BILETURU, '') = :kind and KAYITNO <> :key"),
                         {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
                          {QStringLiteral("number"), number},
                          {QStringLiteral("kind"), kind},
                          {QStringLiteral("key"), key}})
               .toLongLong() > 0;
}

// Runs the checks from cheap to costly and stops at the first refusal, naming the column at fault
// so that the form can point to it. The ticket comes by value because a new one may get its key,
// company and user here without touching the caller's record.
RecordOutcome TicketBook::save(RecordValues ticket, bool isNew, Form form)
{
    const QString number = ticket.text(QStringLiteral("BILETNO")).trimmed();
    // Only a new ticket must have a number. A stored one without a number can still be updated,
    // and the duplicate check below is then skipped.
    if (isNew && number.isEmpty())
        return RecordOutcome::refused(QStringLiteral("Bilet no Boş Olamaz"), QStringLiteral("BILETNO"));
    // The customer is required on the ticket form alone; the other form may store a new row
    // without one.
    if (isNew && form == Form::Ticket && ticket.text(QStringLiteral("CARIKOD")).isEmpty())
        return RecordOutcome::refused(QStringLiteral("Müşteri Boş Olamaz"), QStringLiteral("CARIKOD"));
    // Checked before the query and the write, so an overlong number ends in a message for the user
    // instead of reaching the column.
    if (number.size() > kNumberWidth)
        return RecordOutcome::refused(QStringLiteral("Bilet no En Fazla 10 Karakter Olabilir"),
                                      QStringLiteral("BILETNO"));
    if (!number.isEmpty() && numberTaken(number, ticket.text(QStringLiteral("BILETURU")).trimmed(), ticket.key))
        return RecordOutcome::refused(QStringLiteral("Bu Bilet no ile Kayıtlı Bilet Var"), QStringLiteral("BILETNO"));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    if (isNew) {
        // A key already drawn through nextKey is kept, because the ticket number may contain it.
        // Only a record without one gets its key here, inside the write's transaction.
        if (ticket.key <= 0) ticket.key = m_db.genId(tr, kGeneratorTicket);
        // Company and user come from the login, whatever the record carried.
        ticket.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        ticket.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
        records().insert(m_db, tr, ticket.key, ticket);
    } else {
        // Columns are taken out of a copy, so the update leaves their stored values alone. The
        // company is passed to update separately and is not among the values to change.
        RecordValues change = ticket;
        // The counter's amounts belong to the quick entry; a ticket's update leaves them.
        change.values.remove(QStringLiteral("SIRKETKODU"));
        if (form == Form::Ticket)
            for (const char* own : {"TLTUTAR", "USDTUTAR", "EUROTUTAR", "POUNDTUTAR"})
                change.values.remove(QString::fromLatin1(own));
        // Zero rows means the key is no longer there for this company, for example after a
        // deletion elsewhere. The return comes before the commit.
        if (records().update(m_db, tr, change, m_ctx.aktifsirketkodu) == 0)
            return RecordOutcome::refused(QStringLiteral("Bilet Kaydı Bulunamadı"));
    }
    unit.commit();
    // Hands back the key actually used, which the caller cannot otherwise know when it was drawn
    // above.
    return RecordOutcome::ok(kSaved, ticket.key);
}

// Deletes by key and company together, so a key of another company removes nothing.
RecordOutcome TicketBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 gone = Query::exec(m_db, tr,
                                    QStringLiteral("delete from BILETSATIS where KAYITNO = :key and SIRKETKODU = "
                                                   ":company"),
                                    {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    // The count is judged after the commit, which ends the unit of work in either case. A delete
    // that met no row is reported as not found, not as a success.
    if (gone == 0) return RecordOutcome::refused(QStringLiteral("Bilet Kaydı Bulunamadı"));
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::realestate
