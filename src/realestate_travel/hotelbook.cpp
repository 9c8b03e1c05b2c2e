/*
 * Keeps a company's hotel bookings in OTELREZERVASYON and their ledger postings in step. A booking
 * starts in newBooking, is filled from account and stock cards by the take methods, and is written
 * by save, which recomputes its totals first. save, copy and remove change the row and call
 * HotelPosting on the same transaction inside one unit of work, so both changes are committed
 * together. records holds the column map that insert, update and read share. list and sharing only
 * build statements for the caller to run.
 */
#include "hotelbook.h"

#include "database.h"
#include "hotelposting.h"
#include "hotelprices.h"
#include "ledgerpostingerror.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::realestate {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString HotelBook::kModule = QStringLiteral("otelrezervasyon");
// Also one of the SONUC choices in vocabulary; the two texts have to stay the same for a new
// booking to show a listed state.
const QString HotelBook::kWaiting = QStringLiteral("BEKLEMEDE");
const QString HotelBook::kSaveQuestion = QStringLiteral("Bu Rezarvasyon Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString HotelBook::kSaved = QStringLiteral("Rezervasyon Kaydedildi.");
const QString HotelBook::kNoVoucher = QStringLiteral("VOUCHER NO Boş Olamaz");
const QString HotelBook::kNoCustomer = QStringLiteral("Müşteri Boş Olamaz");
const QString HotelBook::kNoHotel = QStringLiteral("Otel Boş Olamaz");
// Names the same three currencies that vocabulary offers for PARABIRIMI; a change to one needs the
// other.
const QString HotelBook::kNoCurrency = QStringLiteral("Cariye İşlemek İçin Para Birimi Seciniz (TL, USD veya EURO)");
// Sent as a notice along with a successful save, not as a refusal.
const QString HotelBook::kDebitsTwice = QStringLiteral(
    "Uyarı... Bu Rezarvasyonun Faturası Kesilmiş Görünmekte.Ayrıca cariye işleme durumu onaylanmış. Bu durumda 2 kez "
    "müşteriyi borclandırmış olursunuz !!! ");
const QString HotelBook::kDeleted = QStringLiteral(" Kayıt  Silindi ");
const QString HotelBook::kCopied =
    QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz");
const QString HotelBook::kNotFound = QStringLiteral("Rezervasyon Kaydı Bulunamadı");

namespace {

const QString kTable = QStringLiteral("OTELREZERVASYON");
// Source of the KAYITNO keys; nextKey, save and copy draw from this one generator, so their
// numbers come from a single series.
const QString kGenerator = QStringLiteral("AUTOINCOTELREZERVASYON");

QString column(const char* name)
{
    return QString::fromLatin1(name);
}

// Reads a card column as trimmed text. A column the card lacks gives an empty string, so the take
// methods need no test for missing fields.
QString cardText(const QVariantHash& card, const char* c)
{
    return card.value(QString::fromLatin1(c)).toString().trimmed();
}

}  // namespace

HotelBook::HotelBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// The map is a function-local static, built on the first call and then shared by reference.
// KAYITNO is passed apart as the key and is not in the column list, which is why read fetches it
// separately. The other methods name columns by plain strings that the compiler cannot check, so a
// renamed column has to be changed here and in each place that sets or reads it.
const columns::TableRecords& HotelBook::records()
{
    static const columns::TableRecords r(kTable, QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("VOUCHERNO", 20, "Voucher No"),
                                             textColumn("URUNGRUPNO", 30, "Ürün Grup No"),
                                             textColumn("GRUPNO", 20, "Grup No"),
                                             textColumn("VOUCHERACIKLAMASI", 200, "Voucher Notu"),
                                             textColumn("REZERVASYONTURU", 20, "Rez.Türü"),
                                             textColumn("CARICINSIYET", 10, "Cinsiyet"),
                                             textColumn("CARIKOD", 10, "Müşteri Kodu"),
                                             textColumn("CARIUNVAN", 60, "Müşteri Ünvanı"),
                                             textColumn("CARIADRES", 70, "Adres"),
                                             textColumn("CARIVDAIRESI", 20, "V.Dairesi"),
                                             textColumn("CARIVNO", 20, "V.No"),
                                             textColumn("CARIILCE", 20, "İlçe"),
                                             textColumn("CARIIL", 20, "İl"),
                                             textColumn("CARITEL", 20, "Tel"),
                                             textColumn("CARICEPTEL", 20, "Cep"),
                                             textColumn("CARITCKIMLIKNO", 20, "T.C. Kimlik No"),
                                             numberColumn("CARIYASI", "Yaşı"),
                                             dateColumn("CARIDOGUMTARIHI", "D.Tarihi"),
                                             textColumn("CARIUYRUGU", 20, "Uyrugu"),
                                             textColumn("CARIGELISYERI", 30, "Geliş Yeri"),
                                             textColumn("CARIDONUSYERI", 30, "Dönüş"),
                                             textColumn("FATURANO", 15, "Fatura No"),
                                             dateColumn("FATURATARIHI", "Fatura Tarihi"),
                                             dateColumn("VADETARIHI", "Vade Tarihi"),
                                             textColumn("STOKKODU", 20, "Stok Kodu"),
                                             textColumn("STOKADI", 40, "Stok Adı"),
                                             numberColumn("TOPLAMTUTAR", "Tutar (Kdv Hariç)"),
                                             numberColumn("KDVORANI", "Kdv %"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("GENELTOPLAMTL", "Genel Toplam TL"),
                                             numberColumn("GENELTOPLAMUSD", "Genel Toplam $"),
                                             numberColumn("GENELTOPLAMEURO", "Genel Toplam €"),
                                             numberColumn("USDKURU", "Usd Kuru"),
                                             numberColumn("EUROKURU", "Euro Kuru"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("SATISTEMSILCISI", 15, "Satış Temsilcisi"),
                                             textColumn("ACIKLAMA", 100, "Açıklama"),
                                             textColumn("OZELKOD", 25, "Özel Kod"),
                                             textColumn("ODEMESEKLI", 10, "Ödeme Şekli"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             textColumn("KAYITTURU", 20, "Kayıt Türü"),
                                             textColumn("SONUC", 20, "Sonuc"),
                                             textColumn("OTELKOD", 10, "Otel Kodu"),
                                             textColumn("OTELADI", 60, "Otel Adı"),
                                             textColumn("OTELIL", 20, "Otel İli"),
                                             textColumn("OTELILCE", 20, "Otel İlçesi"),
                                             textColumn("OTELADRES", 70, "Otel Adresi"),
                                             textColumn("OTELTEL", 20, "Otel Tel"),
                                             dateColumn("GIRISTARIHI", "Giriş Tarihi"),
                                             dateColumn("CIKISTARIHI", "Çıkış"),
                                             numberColumn("KALINANGUN", "Kalınan Gün"),
                                             numberColumn("ODAFIYATITL", "Oda Fiyatı TL"),
                                             numberColumn("ODAFIYATIUSD", "Oda Fiyatı $"),
                                             numberColumn("ODAFIYATIEURO", "Oda Fiyatı €"),
                                             textColumn("ODANO", 20, "Oda No"),
                                             textColumn("ODATURU", 20, "Oda Türü"),
                                             textColumn("ODATIPI", 20, "Oda Tipi"),
                                             textColumn("PANSIYONTIPI", 20, "Pansiyon Tipi"),
                                             numberColumn("EKYATAK", "Ek Yatak"),
                                             numberColumn("ODASAYISI", "Oda Sayısı"),
                                             numberColumn("YETISKIN", "Yetişkin"),
                                             numberColumn("COCUK", "Çocuk"),
                                             numberColumn("BEBEK", "Bebek"),
                                             dateColumn("SATISTARIHI", "Satış Tarihi"),
                                             textColumn("KONFIRME", 20, "Konfirme"),
                                             textColumn("OTELNOTU", 200, "Otel Notu"),
                                             textColumn("INTERNNOTU", 200, "İntern Notu"),
                                             textColumn("TRFNOTU", 200, "Trf Notu"),
                                             textColumn("OTELFGELDIMI", 1, "Otel Faturası Geldi mi?"),
                                             textColumn("OTELFISLENDIMI", 1, "Otel Faturası İşlendi mi?"),
                                             textColumn("MUSTERIFKESILDIMI", 1, "Müşteriye Fatura Kesildi mi ?"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             numberColumn("EVRAKKAYITNO", "Evrak Kayıt No"),
                                             textColumn("EVRAKCINSI", 5, "Evrak Cinsi"),
                                             numberColumn("OTELBIRIMFIYATITL", "Otel Oda Fiyatı TL"),
                                             numberColumn("OTELBIRIMFIYATIUSD", "Otel Oda Fiyatı $"),
                                             numberColumn("OTELBIRIMFIYATIEURO", "Otel Oda Fiyatı €"),
                                             numberColumn("OTELKDVTUTARI", "Otel Kdv Tutarı"),
                                             numberColumn("OTELGENELTOPLAMTL", "Otel Genel Toplam TL"),
                                             numberColumn("OTELGENELTOPLAMUSD", "Otel Genel Toplam $"),
                                             numberColumn("OTELGENELTOPLAMEURO", "Otel Genel Toplam €"),
                                             textColumn("OTELEODEMEYAPILDIMI", 1, "Otele Ödeme Yapıldı mı?"),
                                             textColumn("EXTRAHIZMETADI", 50, "Ekstra Hizmet Adı"),
                                             textColumn("EXTRAHIZMETKODU", 20, "Ekstra Hizmet Kodu"),
                                             numberColumn("EXTRAHIZMETTUTARI", "Ekstra Hizmet Tutarı"),
                                             textColumn("EXTRAHIZMETPB", 5, "Ekstra Hizmet P.B"),
                                             textColumn("REZERVASYONNO", 20, "Rez. No"),
                                             textColumn("TUROPERATORU", 30, "Tur Operatörü"),
                                             textColumn("CARIEMAIL", 50, "Müşteri E-Mail"),
                                             textColumn("OTELEMAIL", 50, "Otel E-Mail"),
                                             numberColumn("OTELTOPLAMTUTAR", "Otel Tutarı (Kdv Hariç)"),
                                             textColumn("MCHATSINMI", 1, "Müşteri Tutarı Carisine İşlensin mi?"),
                                             textColumn("OCHATSINMI", 1, "Otel Tutarı Carisine İşlensin mi?"),
                                         });
    return r;
}

// Gives the fixed choices of a column, in the order to be shown. An empty list means that no
// choices are defined for that name. The comparison is exact, so a lower-case column name finds
// nothing.
QStringList HotelBook::vocabulary(const QString& c)
{
    // The flags are stored as these letters: save posts on "E", and newBooking starts the flags on
    // "H".
    static const QStringList yesNo{QStringLiteral("E"), QStringLiteral("H")};
    if (c == QLatin1String("SONUC"))
        return {QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLEMEDE"), QStringLiteral("İPTAL"),
                QStringLiteral("ERTELENDİ"), QStringLiteral("DİĞER")};
    if (c == QLatin1String("PARABIRIMI")) return {QStringLiteral("TL"), QStringLiteral("EURO"), QStringLiteral("USD")};
    if (c == QLatin1String("ODEMESEKLI"))
        return {QStringLiteral("NAKIT"),     QStringLiteral("ÇEK"),    QStringLiteral("SENET"),
                QStringLiteral("ÇEK SENET"), QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"),
                QStringLiteral("ACIK")};
    if (c == QLatin1String("KONFIRME")) return {QStringLiteral("KELİME"), QStringLiteral("KARAKTER")};
    // These are the same six flags that newBooking sets; a new flag belongs in both lists.
    for (const char* flag :
         {"OTELEODEMEYAPILDIMI", "OTELFGELDIMI", "OTELFISLENDIMI", "OCHATSINMI", "MUSTERIFKESILDIMI", "MCHATSINMI"})
        if (c == QLatin1String(flag)) return yesNo;
    return {};
}

// The company is bound from the login, so the list stays within it; the highest key comes first.
columns::ListStatement HotelBook::list() const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from OTELREZERVASYON where SIRKETKODU = :company order by KAYITNO desc");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return s;
}

// Turns the enum into a column name from a closed set. sharing puts the name straight into its SQL
// text, because a column name cannot be a bound parameter, and the enum keeps free text out of
// that place.
QString HotelBook::sharedColumn(Shared column)
{
    switch (column) {
        case Shared::Customer:
            return QStringLiteral("CARIKOD");
        case Shared::Hotel:
            return QStringLiteral("OTELKOD");
        case Shared::Group:
            return QStringLiteral("GRUPNO");
        case Shared::ProductGroup:
            return QStringLiteral("URUNGRUPNO");
        case Shared::Voucher:
            return QStringLiteral("VOUCHERNO");
    }
    // Reached only by a value outside the five cases above; the empty name would leave the
    // statement in sharing without its column.
    return {};
}

// Lists the company's bookings that have the same value in one column, earliest arrival first.
// Shared::Group with "G12" gives "where GRUPNO = :v and SIRKETKODU = :company", with G12 bound to
// v.
columns::ListStatement HotelBook::sharing(Shared column, const QString& value) const
{
    columns::ListStatement s;
    // An empty value is no value to share: the list is empty, as NULL compares.
    s.sql = QStringLiteral(
                "select * from OTELREZERVASYON where %1 = :v and SIRKETKODU = :company order by "
                "GIRISTARIHI")
                .arg(sharedColumn(column));
    // When this is NULL, the equals test is not true for any row, not even for rows whose own
    // column is NULL. Bookings without a group number are therefore not listed as if they shared
    // one.
    const QVariant stored = storedText(value);
    s.params.insert(QStringLiteral("v"), stored);
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return s;
}

// Lets the caller have a key before the row exists, for example to pass to newBooking. save keeps
// a key above 0 and draws no second one.
qint64 HotelBook::nextKey() const
{
    return m_db.genId(kGenerator);
}

// Builds the starting values in memory and writes nothing to the database. The customer, hotel and
// currency stay unset; save refuses a new booking that still lacks the first two.
RecordValues HotelBook::newBooking(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    // Midnight of the given day, so the date columns carry no time of day.
    const QDateTime day(today, QTime(0, 0));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    for (const char* date : {"SATISTARIHI", "GIRISTARIHI", "VADETARIHI"}) r.set(column(date), day);
    // The voucher number starts as the key in text form: key 1250 gives "1250". It is an ordinary
    // column from then on and can be changed without touching the key.
    r.set(QStringLiteral("VOUCHERNO"), QString::number(key));
    for (const char* zero : {"ODAFIYATITL", "ODAFIYATIUSD", "ODAFIYATIEURO", "OTELBIRIMFIYATITL", "OTELBIRIMFIYATIUSD",
                             "OTELBIRIMFIYATIEURO"})
        r.set(column(zero), 0.0);
    // The start is one room for one day; the departure date is not filled in here.
    r.set(QStringLiteral("ODASAYISI"), 1.0);
    r.set(QStringLiteral("KALINANGUN"), 1.0);
    // With both posting flags on "H", the booking can be saved without a currency. Setting
    // MCHATSINMI or OCHATSINMI to "E" makes save ask for one.
    for (const char* no :
         {"OTELFGELDIMI", "OTELFISLENDIMI", "OTELEODEMEYAPILDIMI", "OCHATSINMI", "MUSTERIFKESILDIMI", "MCHATSINMI"})
        r.set(column(no), QStringLiteral("H"));
    r.set(QStringLiteral("SONUC"), kWaiting);
    return r;
}

// Copies the customer's account card into the booking. Each column named here is overwritten even
// when the card's field is empty, so choosing another customer leaves none of the former one's
// values in them. Nothing is recalculated here, although the VAT rate may change; save does that.
void HotelBook::takeCustomer(RecordValues& r, const QVariantHash& card)
{
    r.set(QStringLiteral("CARIUNVAN"), cardText(card, "FIRMA_ADI"));
    r.set(QStringLiteral("CARIKOD"), cardText(card, "CARIKOD"));
    // The street, district and city are joined with single spaces: "Sahil Cad. 5", "Kemer" and
    // "Antalya" give "Sahil Cad. 5 Kemer Antalya". An empty part still leaves its separator, so a
    // card without a district has two spaces in a row.
    r.set(QStringLiteral("CARIADRES"), cardText(card, "ADRES") + QLatin1Char(' ') + cardText(card, "ILCE") +
                                           QLatin1Char(' ') + cardText(card, "IL"));
    r.set(QStringLiteral("CARIVDAIRESI"), cardText(card, "V_DAIRESI"));
    r.set(QStringLiteral("CARIVNO"), cardText(card, "V_NO"));
    // The dash stands even when a number is missing: a card with neither phone gives "-", so this
    // column is not blank after a customer has been taken.
    r.set(QStringLiteral("CARITEL"), cardText(card, "TEL1") + QLatin1Char('-') + cardText(card, "CEP_TEL"));
    r.set(QStringLiteral("SATISTEMSILCISI"), cardText(card, "ILGILI"));
    r.set(QStringLiteral("CARIEMAIL"), cardText(card, "E_MAIL"));
    // Replaces whatever rate the booking had; a card without a rate sets it to 0.
    r.set(QStringLiteral("KDVORANI"), card.value(QStringLiteral("KDVORANI")).toDouble());
    r.set(QStringLiteral("CARIIL"), cardText(card, "IL"));
    r.set(QStringLiteral("CARIILCE"), cardText(card, "ILCE"));
    // The guest comes from the account's country.
    r.set(QStringLiteral("CARIUYRUGU"), cardText(card, "ULKE"));
    r.set(QStringLiteral("CARIGELISYERI"), cardText(card, "ULKE"));
    r.set(QStringLiteral("CARITCKIMLIKNO"), cardText(card, "TCKIMLIKNO"));
    // A missing birth date is stored as a null variant, not as an invalid date-time converted from
    // nothing.
    const QVariant born = card.value(QStringLiteral("DOGUMTARIHI"));
    r.set(QStringLiteral("CARIDOGUMTARIHI"), born.isNull() ? QVariant() : QVariant(born.toDateTime()));
}

// Reads the same card fields as takeCustomer, so a hotel is picked from an account card too. It
// writes only the hotel's columns and leaves the VAT rate alone; the two methods share no target
// column and can be called in either order.
void HotelBook::takeHotel(RecordValues& r, const QVariantHash& card)
{
    r.set(QStringLiteral("OTELADI"), cardText(card, "FIRMA_ADI"));
    r.set(QStringLiteral("OTELKOD"), cardText(card, "CARIKOD"));
    r.set(QStringLiteral("OTELADRES"), cardText(card, "ADRES") + QLatin1Char(' ') + cardText(card, "ILCE") +
                                           QLatin1Char(' ') + cardText(card, "IL"));
    r.set(QStringLiteral("OTELTEL"), cardText(card, "TEL1") + QLatin1Char('-') + cardText(card, "CEP_TEL"));
    r.set(QStringLiteral("OTELEMAIL"), cardText(card, "E_MAIL"));
    r.set(QStringLiteral("OTELIL"), cardText(card, "IL"));
    r.set(QStringLiteral("OTELILCE"), cardText(card, "ILCE"));
}

// Takes only the code and the name; the item's price and VAT rate play no part in the booking's
// amounts here.
void HotelBook::takeStock(RecordValues& r, const QString& code, const QString& name)
{
    r.set(QStringLiteral("STOKKODU"), code.trimmed());
    r.set(QStringLiteral("STOKADI"), name.trimmed());
}

// Checks, recomputes, writes and posts a booking. The record is taken by value, so the recomputed
// totals and a newly drawn key do not reach the caller's copy; the key comes back in the outcome,
// and the totals have to be read again.
RecordOutcome HotelBook::save(RecordValues booking, bool isNew, const QDate& today)
{
    // Only new bookings need these three columns filled. The first blank one in the order voucher,
    // customer, hotel is reported with its column name.
    if (isNew) {
        if (booking.isBlank(QStringLiteral("VOUCHERNO")))
            return RecordOutcome::refused(kNoVoucher, QStringLiteral("VOUCHERNO"));
        if (booking.isBlank(QStringLiteral("CARIKOD")))
            return RecordOutcome::refused(kNoCustomer, QStringLiteral("CARIKOD"));
        if (booking.isBlank(QStringLiteral("OTELKOD")))
            return RecordOutcome::refused(kNoHotel, QStringLiteral("OTELKOD"));
    }
    // The totals the booking posts are the ones its prices make now.
    HotelPrices::totals(booking);
    // One flag on "E" is enough to require a currency; with both off, PARABIRIMI may stay empty.
    const bool posts = booking.text(QStringLiteral("MCHATSINMI")).trimmed() == QLatin1String("E") ||
                       booking.text(QStringLiteral("OCHATSINMI")).trimmed() == QLatin1String("E");
    // The test looks at the recomputed totals and runs before the unit of work opens, so this
    // refusal leaves the database untouched.
    if (posts && !HotelPrices::customerTotal(booking, booking.text(QStringLiteral("PARABIRIMI"))))
        return RecordOutcome::refused(kNoCurrency, QStringLiteral("PARABIRIMI"));

    Transaction& tr = m_db.defaultTransaction();
    try {
        // Declared inside the try block, so a posting error destroys the uncommitted unit before
        // the handler builds the refusal.
        UnitOfWork unit(tr);
        if (isNew) {
            // A key reserved through nextKey is kept; 0 or a negative key means none was reserved.
            // The key has to be settled before the insert and the posting, which both use it.
            if (booking.key <= 0) booking.key = m_db.genId(tr, kGenerator);
            // The company comes from the login, whatever the record carried.
            booking.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
            records().insert(m_db, tr, booking.key, booking);
        } else {
            RecordValues change = booking;
            // The company is taken out of a copy, so an update cannot move a booking to another
            // company, while the posting below still gets the full record.
            change.values.remove(QStringLiteral("SIRKETKODU"));
            // No updated row means that this company has no booking under the key. Returning here
            // keeps a posting from being made for a booking that does not exist.
            if (records().update(m_db, tr, change, m_ctx.aktifsirketkodu) == 0)
                return RecordOutcome::refused(kNotFound);
        }
        // Runs after the row is written and on the same transaction, so a refused posting also
        // keeps the booking's change from being committed.
        HotelPosting(m_db, tr, m_ctx.aktifsirketkodu, {m_ctx.kullanici, today}).post(booking);
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    }
    RecordOutcome done = RecordOutcome::ok(kSaved, booking.key);
    // Checked after the commit: the user is warned, but the booking and its postings stand.
    if (HotelPosting::debitsTwice(booking)) done.notice = kDebitsTwice;
    return done;
}

// Stores a second booking with the same column values under a new key. The totals are taken as
// they were stored, without a new calculation, and the posting flags come along, so the copy is
// posted in its own right.
RecordOutcome HotelBook::copy(qint64 key, const QDate& today)
{
    RecordValues booking = read(key);
    // read answers a missing booking with an empty record, recognised here by its key.
    if (booking.key <= 0) return RecordOutcome::refused(kNotFound);
    Transaction& tr = m_db.defaultTransaction();
    try {
        UnitOfWork unit(tr);
        // The new key replaces the source's before the insert and the posting, so neither refers
        // to the original booking.
        booking.key = m_db.genId(tr, kGenerator);
        records().insert(m_db, tr, booking.key, booking);
        HotelPosting(m_db, tr, m_ctx.aktifsirketkodu, {m_ctx.kullanici, today}).post(booking);
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    }
    return RecordOutcome::ok(kCopied, booking.key);
}

// Looks for the key and the company together, so another company's booking counts as not found.
// copy and remove rely on this as their check.
RecordValues HotelBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from OTELREZERVASYON where KAYITNO = :key and SIRKETKODU = :company"));
    // Bound as a double, as in remove; a double holds whole numbers exactly up to 2 to the power
    // of 53.
    q.bind(QStringLiteral("key"), static_cast<double>(key));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return {};
    RecordValues r = records().fromQuery(q);
    // The key is looked up by field name, so its position in "select *" does not matter.
    r.key = q.value(q.fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    return r;
}

// Deletes a booking together with its postings. There is no handler for posting errors here as in
// save and copy: an exception passes to the caller, and commit is not reached.
RecordOutcome HotelBook::remove(qint64 key, const QDate& today)
{
    if (read(key).key <= 0) return RecordOutcome::refused(kNotFound);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The postings go first, while the booking's row still exists, and on the same transaction as
    // the delete below.
    HotelPosting(m_db, tr, m_ctx.aktifsirketkodu, {m_ctx.kullanici, today}).remove(key);
    // The company is tested again in the delete itself, so the statement cannot reach another
    // company's row even if it is run without the check above.
    Query::exec(
        m_db, tr, QStringLiteral("delete from OTELREZERVASYON where KAYITNO = :key and SIRKETKODU = :company"),
        {{QStringLiteral("key"), static_cast<double>(key)}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return RecordOutcome::ok(kDeleted, key);
}

}  // namespace nor::realestate
