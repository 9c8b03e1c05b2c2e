/*
 * Keeps the vehicle register of one company: reads, lists and saves rows of `araclar`, supplies
 * the choices for their fields and tells which periods are running out. A new vehicle goes from
 * nextKey() through newRecord() to save(), an existing one from read() to save(); both use the
 * table description in records(). save() can also open an account card for the driver, written in
 * the same unit of work as the vehicle. The company code of the login context is bound into the
 * queries here and stamped on what is saved, so one company's vehicles stay apart from another's.
 * vocabulary() and dueWarnings() work without the database.
 */
#include "vehiclebook.h"

#include "accountcard.h"
#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString VehicleBook::kModule = QStringLiteral("araclar");
// This text and the two driver texts below refuse the save: save() returns them before anything is
// written.
const QString VehicleBook::kNoBodyType = QStringLiteral("Kasa Tipi Boş Olamaz.");
// Unlike its neighbours this one does not stop the save; it travels as the notice of a successful
// outcome.
const QString VehicleBook::kPlateUsed = QStringLiteral("Bu  PLAKA ile Kayıtlı ARAC Var");
const QString VehicleBook::kNoDriverCode = QStringLiteral("Şöför Carı Kodu Boş Olamaz.Lütfen Carı Kod Giriniz");
const QString VehicleBook::kNoDriverName = QStringLiteral("Şöför Adı Boş Olamaz.Lütfen Ad Giriniz");
// The three captions below are what dueWarnings() returns. They also stand for a period that has
// not ended yet but does so within the days asked for.
const QString VehicleBook::kInspection = QStringLiteral("Muayene Tarihi Geçmiş");
const QString VehicleBook::kInsurance = QStringLiteral("Sigorta Tarihi Geçmiş");
const QString VehicleBook::kComprehensive = QStringLiteral("KaskoTarihi Geçmiş");

namespace {

const QString kGeneratorVehicle = QStringLiteral("AUTOINCARAC");
/// The ledgers keep an account code in ten characters.
constexpr int kCodeWidth = 10;

// Turns the literals into strings as UTF-8. The lists hold letters such as "İ" and "Ş", which take
// two bytes each and would come out as two wrong characters if read as Latin-1.
QStringList utf8Vehicle(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}

// The day held in a record's date column, whether it is stored as a date or as a date with time. A
// null value gives an invalid QDate, which dueWarnings() passes over.
QDate dateOfVehicle(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    // newRecord() stores its day as a QDateTime at midnight, so this form has to be understood as
    // well. A value that cannot be converted ends as an invalid date.
    return v.toDateTime().date();
}

}  // namespace

VehicleBook::VehicleBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// One description of the table, built on the first call and shared by read() and both branches of
// save(). The names here must stay the same as those used as keys in newRecord(), save(),
// dueWarnings() and vocabulary(), because the values are found by name. SOFORCARIKOD has the same
// 10 as kCodeWidth; change the two together.
const columns::TableRecords& VehicleBook::records()
{
    static const columns::TableRecords r(QStringLiteral("ARACLAR"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("ARACSAHIBICARIKOD", 10, "Arac Sahibi Kodu"),
                                             textColumn("ARACSAHIBICARIUNVAN", 60, "Arac Sahibi"),
                                             numberColumn("ARACDEGERI", "Arac Değeri"),
                                             textColumn("SOFORCARIKOD", 10, "Şöför Bilgisi"),
                                             textColumn("SOFORCARIUNVAN", 60, "Şöför Adı"),
                                             textColumn("ARACCINSI", 20, "Arac Cinsi"),
                                             textColumn("PLAKASI", 15, "Plakası"),
                                             dateColumn("TESCILTARIHI", "Tescil Tarihi"),
                                             textColumn("TESCILSIRANO", 15, "Tescil Sıra No"),
                                             textColumn("RUHSATSERINO", 20, "R.Seri No"),
                                             textColumn("MARKASI", 20, "Markası"),
                                             textColumn("MODEL", 6, "Modeli"),
                                             textColumn("RENK", 12, "Rengi"),
                                             textColumn("TIPI", 40, "Arac Tipi"),
                                             textColumn("SILINDIRHACMI", 12, "Silindir Hacmı"),
                                             textColumn("MOTORNO", 30, "Motor No"),
                                             textColumn("SASINO", 40, "Şase No"),
                                             numberColumn("KILOMETRE", "Kilometresi"),
                                             numberColumn("YAKIPTANKIHACMI", "Yakıt Kapasitesi"),
                                             numberColumn("KMLTTUTARI", "Km Lt Tutarı"),
                                             textColumn("YAKITTURU", 10, "Yakıt Türü"),
                                             textColumn("IMALATTURU", 10, "İmalat Yeri"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("LASTIKEBATI", 20, "Lastik Ebatı"),
                                             textColumn("FRENSISTEMI", 12, "Fren Sistemi"),
                                             numberColumn("ARACAGIRLIGI", "Arac Ağırlığı"),
                                             textColumn("KASATIPI", 20, "Kasa Tipi"),
                                             textColumn("HASARDURUMU", 20, "Hasar Durumu"),
                                             textColumn("AIRBAG", 6, "Airbag"),
                                             textColumn("CELIKCANT", 1, "Çelik Jant"),
                                             textColumn("KLIMADURUMU", 1, "Klima"),
                                             textColumn("ABS", 1, "ABS"),
                                             textColumn("ASR", 1, "ASR"),
                                             textColumn("VITESTURU", 15, "Vites Türü"),
                                             textColumn("ARACPORTFOYTURU", 20, "Arac P.Türü"),
                                             numberColumn("BEYGIRGUCU", "Beygir Gücü"),
                                             textColumn("KAYDIALAN", 20, "Kaydı Alan"),
                                             numberColumn("MASRAFTOPLAMI", "Masraf Toplamı"),
                                             textColumn("ARACDURUMU", 15, "Arac Durumu"),
                                             dateColumn("NOTERSATISTARIHI", "Noter Satış Tarihi"),
                                             dateColumn("SMUAYENEBASTARIHI", "Muayene Baş.Tarihi"),
                                             dateColumn("SMUAYENEBITTARIHI", "Muayene Bit.Tarihi"),
                                             dateColumn("SIGORTABASTARIHI", "Sigorta Baş.Tarihi"),
                                             dateColumn("SIGORTABITTARIHI", "Sigorta Bit.Tarihi"),
                                             textColumn("SIGORTAFIRMASI", 30, "Sigorta Firması"),
                                             numberColumn("SIGORTATUTARI", "Sigorta Tutarı"),
                                             dateColumn("KASKOBASTARIHI", "Kasko Baş.Tarihi"),
                                             dateColumn("KASKOBITTARIHI", "Kasko Bit.Tarihi"),
                                             textColumn("KASKOFIRMASI", 30, "Kasko Firması"),
                                             numberColumn("KASKOTUTARI", "Kasko Tutarı"),
                                             textColumn("ARACHDURUMU", 20, "Hukuki Durum"),
                                             textColumn("ARACHACIKLAMA", 30, "Hukuki Açıklama"),
                                             textColumn("SATISNOTERADI", 25, "Satış Noteri"),
                                             textColumn("ACIKLAMA", 255, "Açıklama"),
                                             dateColumn("SONBAKIMTARIHI", "Son Bakım Tarihi"),
                                             textColumn("SONBAKIMACIKLAMA", 150, "Son Bakım Açıklama"),
                                             dateColumn("GELECEKBAKIMTARIHI", "Sonraki Bakım Tarihi"),
                                             textColumn("BAKIMUYARISINMI", 1, "Bakım Uyarısı"),
                                             textColumn("ARACKIMEAIT", 25, "Araç Kimin"),
                                             textColumn("TCKIMLIKNO", 20, "TC Kimlik No"),
                                             textColumn("EHLIYETNO", 20, "Ehliyet No"),
                                             dateColumn("VERILISTARIHI", "Veriliş Tarihi"),
                                             textColumn("K1NO", 20, "K1 Belge No"),
                                             textColumn("ADRESI", 70, "Adresi"),
                                             textColumn("TEL", 20, "Telefon"),
                                             textColumn("CEPNO", 20, "Cep No"),
                                         });
    return r;
}

// The 23 makes without an empty choice; vocabulary() appends that itself for the MARKASI field.
const QStringList& VehicleBook::makes()
{
    static const QStringList list =
        utf8Vehicle({"AUDİ", "BMW",   "CHRYSLER", "CİTREON",    "FORD",   "HONDA",      "HYUNDAİ", "ISUZU",
                     "LADA", "MAZDA", "MERCEDES", "MİTSUBİSHİ", "NİSSAN", "OPEL",       "PEUEGOT", "RENAULT",
                     "SAAB", "SEAT",  "SKODA",    "TOFAŞ",      "TOYOTA", "WOLKSVAGEN", "VOLVO"});
    return list;
}

namespace {

/// The model years offered: 2010 down to 1980, then none.
QStringList years()
{
    // Gives 32 items: the 31 years from 2010 to 1980, newest first, and an empty one at the end.
    QStringList out;
    for (int y = 2010; y >= 1980; --y) out << QString::number(y);
    out << QString();
    return out;
}

/// `from` to `to` by `step`, then `empties` empty items.
QStringList steps(int from, int to, int step, int empties)
{
    // Both ends are included when the step meets them: 900 to 5000 by 100 gives 42 values, and
    // three empties make 45 items. The step must be above zero, or the loop would not advance.
    QStringList out;
    for (int v = from; v <= to; v += step) out << QString::number(v);
    for (int i = 0; i < empties; ++i) out << QString();
    return out;
}

}  // namespace

// The choices for a field, by its column name. The name must match exactly, and a column without a
// list gives an empty one. Some texts are also compared or set elsewhere in this class: "KAMYON"
// and "KAMYONET" in save(), "SATILDI" and "KIRALIK" in dueWarnings(), "GALERİDE" in newRecord().
// Rewording one here means changing it there too, and rows already saved keep the old text.
QStringList VehicleBook::vocabulary(const QString& column)
{
    // The makes are answered before the table of lists is looked at, with one empty item behind
    // them, 24 in all.
    if (column == QLatin1String("MARKASI")) return makes() + QStringList{QString()};
    static const QHash<QString, QStringList> lists = {
        {QStringLiteral("ARACKIMEAIT"),
         utf8Vehicle({"ARAC SAHİBİ", "KİRALIK", "ŞİRKET ARACI", "ASIL", "KOOPARATİF", "LİMAN", "DİĞER", "BİZE"})},
        {QStringLiteral("TIPI"), utf8Vehicle({"KAMYON", "KAMYONET", "K.K.KAMYONET", "MİNİBÜS", "MOTORSİKLET", "OTOBÜS",
                                              "TIR", "C.BELGELI", "OTOMOBİL"})},
        {QStringLiteral("ARACCINSI"), utf8Vehicle({"OTOMOBİL", "KAMYON", "KAMYONET", "K.K.KAMYONET", "MİNİBÜS",
                                                   "MOTORSİKLET", "OTOBÜS", "TIR", "C.BELGELI", "FATURALI", ""})},
        {QStringLiteral("MARKASI"),
         utf8Vehicle({"AUDİ", "BMW",   "CHRYSLER", "CİTREON",    "FORD",   "HONDA",      "HYUNDAİ", "ISUZU",
                      "LADA", "MAZDA", "MERCEDES", "MİTSUBİSHİ", "NİSSAN", "OPEL",       "PEUEGOT", "RENAULT",
                      "SAAB", "SEAT",  "SKODA",    "TOFAŞ",      "TOYOTA", "WOLKSVAGEN", "VOLVO",   ""})},
        {QStringLiteral("MODEL"), years()},
        {QStringLiteral("RENK"),
         utf8Vehicle({"BEYAZ", "KIRMIZI", "MAVİ", "YEŞİL", "SİYAH", "SARI", "LACİVERT", "GÜMÜŞ", "BEJ",
                      "PARLEMENT MAVİSİ", "BORDO", "METALİK GRİ", "METALİK KIRMIZI", "KAHVERENGİ", "", "", ""})},
        {QStringLiteral("SILINDIRHACMI"), steps(900, 5000, 100, 3)},
        {QStringLiteral("YAKIPTANKIHACMI"), steps(30, 200, 5, 0)},
        {QStringLiteral("FRENSISTEMI"), utf8Vehicle({"ABS", ""})},
        {QStringLiteral("IMALATTURU"), utf8Vehicle({"YERLİ", "YABANCI"})},
        {QStringLiteral("YAKITTURU"), utf8Vehicle({"LPG", "BENZİN", "DİZEL", "MOTORİN", "BENZIN LPG"})},
        {QStringLiteral("KASATIPI"),
         utf8Vehicle({"ACIK KASA", "KAPALI KASA", "DANPERLI KASA", "SOĞUTUCULU KASA", "ŞASI"})},
        {QStringLiteral("ARACPORTFOYTURU"),
         utf8Vehicle({"2.EL", "SIFIR", "KIRALIK", "T.PLAKA", "TEŞHİR", "KULLANIM", "TAKAS", "ÖZEL"})},
        {QStringLiteral("ARACDURUMU"), utf8Vehicle({"SATILDI", "REZERVE", "GALERİDE", "İPTAL"})},
        {QStringLiteral("VITESTURU"), utf8Vehicle({"OTOMATİK", "MANUEL"})},
        {QStringLiteral("ABS"), utf8Vehicle({"E", "H"})},
        {QStringLiteral("ASR"), utf8Vehicle({"E", "H"})},
        {QStringLiteral("ARACHDURUMU"), utf8Vehicle({"HACIZLI", "REHİN", "TAHDİT", "TEDBİL", "KALDIIRLMIŞ"})},
        {QStringLiteral("HASARDURUMU"),
         utf8Vehicle({"YOK", "10", "20", "30", "40", "50", "60", "70", "80", "90", "HURDA"})},
    };
    return lists.value(column);
}

// Only builds the statement; the caller runs it. Rows come in key order.
columns::ListStatement VehicleBook::list() const
{
    return {QStringLiteral("select * from araclar where sirketkodu = :s order by kayitno"),
            {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)}}};
}

// Draws the next vehicle key. It is needed before newRecord(), since the key becomes part of the
// proposed driver code, and save() later inserts under the same key.
qint64 VehicleBook::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), kGeneratorVehicle);
}

// A record filled with the starting values of a new vehicle. Nothing is written until save() is
// called with isNew set.
RecordValues VehicleBook::newRecord(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    // Each new vehicle proposes its own driver account code.
    r.set(QStringLiteral("SOFORCARIKOD"), QStringLiteral("Ş") + QString::number(key));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("ARACDURUMU"), QStringLiteral("GALERİDE"));
    r.set(QStringLiteral("MASRAFTOPLAMI"), 0.0);
    return r;
}

// One vehicle by its key. The company is part of the condition, so a key belonging to another
// company gives the same empty record as a key that does not exist.
RecordValues VehicleBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from araclar where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    if (!q.next()) return {};
    RecordValues r = records().fromQuery(q);
    // The record carries its key from here, so that a later save() updates this same row.
    r.key = key;
    return r;
}

// Checks first, then writes. The refusals all come before the unit of work opens, so a refused
// save leaves neither a card nor a vehicle behind, and each names the column to correct. The body
// type, plate and driver checks apply to new vehicles only; an existing one goes straight to the
// update, whatever driverCard says.
RecordOutcome VehicleBook::save(const RecordValues& given, bool isNew, bool driverCard, const QDate& today)
{
    RecordValues v = given;
    // Replaces whatever company the given record carries with that of the login, for the insert as
    // well as the update.
    v.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    Transaction& tr = m_db.defaultTransaction();
    QString notice;
    if (isNew) {
        const QString kind = v.text(QStringLiteral("ARACCINSI")).trimmed();
        // Compared with the whole text, so only these two kinds need a body type: "K.K.KAMYONET",
        // also on the list of kinds, passes without one.
        if ((kind == QLatin1String("KAMYON") || kind == QLatin1String("KAMYONET")) &&
            v.text(QStringLiteral("KASATIPI")).trimmed().isEmpty())
            return RecordOutcome::refused(kNoBodyType, QStringLiteral("KASATIPI"));
        const QString plate = v.text(QStringLiteral("PLAKASI")).trimmed();
        // Several vehicles may be without a plate, so an empty one is not looked up.
        if (!plate.isEmpty()) {
            Query q(m_db, tr);
            q.prepare(QStringLiteral("select count(*) from araclar where plakasi = :p and sirketkodu = :s"));
            q.bind(QStringLiteral("p"), shell::sqlValue(plate));
            q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
            q.execute();
            // The count has to be taken before the insert; afterwards the new row would count
            // itself and the notice would appear for a plate used once. The save goes on, and the
            // text is handed over with the outcome at the end.
            if (q.next() && q.value(0).toLongLong() > 0) notice = kPlateUsed;
        }
    }
    const QString driver = v.text(QStringLiteral("SOFORCARIKOD")).trimmed();
    const QString driverName = v.text(QStringLiteral("SOFORCARIUNVAN")).trimmed();
    // With driverCard unset the vehicle is saved without these checks, and the driver fields may
    // stay empty.
    if (isNew && driverCard) {
        if (driver.isEmpty()) return RecordOutcome::refused(kNoDriverCode, QStringLiteral("SOFORCARIKOD"));
        if (driverName.isEmpty()) return RecordOutcome::refused(kNoDriverName, QStringLiteral("SOFORCARIUNVAN"));
        // Counted on the trimmed code: "Ş123456789" has exactly ten characters and passes, one
        // digit more is refused.
        if (driver.size() > kCodeWidth)
            return RecordOutcome::refused(
                QStringLiteral("Carı Kod En Fazla 10 Karakter Olabilir. Lütfen Daha Kısa Bir Carı Kod Giriniz"),
                QStringLiteral("SOFORCARIKOD"));
        // A card's code may be used once in a company, so a code already in `firmalar` refuses the
        // whole save, vehicle included. This differs from a repeated plate, which only gives a
        // notice.
        Query q(m_db, tr);
        q.prepare(QStringLiteral("select count(*) from firmalar where carikod = :c and sirketkodu = :s"));
        q.bind(QStringLiteral("c"), shell::sqlValue(driver));
        q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
        q.execute();
        if (q.next() && q.value(0).toLongLong() > 0)
            return RecordOutcome::refused(accounts::cardtext::kCodeUsedNew, QStringLiteral("SOFORCARIKOD"));
    }
    // Opened only after the last refusal. The card and the vehicle are written inside it, so that
    // a driver's card does not remain without the vehicle it was opened for.
    UnitOfWork unit(tr);
    if (isNew && driverCard) {
        // The driver's card: the plate as its title, the driver's name on its second line.
        RecordValues card;
        card.set(QStringLiteral("KAYIT_TARIHI"), QDateTime(today, QTime(0, 0)));
        card.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        // The trimmed code that was checked above, so the card is stored under the same text that
        // was looked up.
        card.set(QStringLiteral("CARIKOD"), driver);
        card.set(QStringLiteral("FIRMA_ADI"), v.text(QStringLiteral("PLAKASI")).trimmed());
        card.set(QStringLiteral("FIRMA_ADI2"), driverName);
        card.set(QStringLiteral("ADRES"), v.text(QStringLiteral("ADRESI")).trimmed());
        card.set(QStringLiteral("TCKIMLIKNO"), v.text(QStringLiteral("TCKIMLIKNO")).trimmed());
        // The card's V_NO takes the number from the vehicle's K1NO column; the names differ
        // between the two tables.
        card.set(QStringLiteral("V_NO"), v.text(QStringLiteral("K1NO")).trimmed());
        card.set(QStringLiteral("TEL1"), v.text(QStringLiteral("TEL")).trimmed());
        card.set(QStringLiteral("CEP_TEL"), v.text(QStringLiteral("CEPNO")).trimmed());
        card.set(QStringLiteral("CARIDURUMU"), QStringLiteral("AKTİF"));
        card.set(QStringLiteral("KAYITTURU"), QStringLiteral("ŞOFÖR"));
        card.set(QStringLiteral("ULKE"), QStringLiteral("Türkiye"));
        card.set(QStringLiteral("KREDITUTARI"), 0.0);
        card.set(QStringLiteral("MUSTERITIPI"), QStringLiteral("ŞOFÖR"));
        card.set(QStringLiteral("ISKONTOORANI"), 0.0);
        card.set(QStringLiteral("KARORANI"), 0.0);
        card.set(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
        card.set(QStringLiteral("KDVORANI"), 0.0);
        card.set(QStringLiteral("CHESAPTURU"), QStringLiteral("ACIK"));
        card.set(QStringLiteral("FKAPALIACIK"), QStringLiteral("ACIK"));
        card.set(QStringLiteral("VADEGUNSAYISI"), 0.0);
        card.set(QStringLiteral("SATISFIYATITURU"), QStringLiteral("SATISFIYATI1"));
        card.set(QStringLiteral("ALISFIYATITURU"), QStringLiteral("ALISFIYATI1"));
        card.set(QStringLiteral("ODENMEMISEVRAKTUTARI"), 0.0);
        card.set(QStringLiteral("KILIT"), QStringLiteral("H"));
        // The card gets its own key from the generator of the accounts. The vehicle refers to it
        // by the code in SOFORCARIKOD, not by this key.
        accounts::accountCards().insert(m_db, tr, m_db.genId(tr, QStringLiteral("AUTOINCFIRMALAR")), card);
    }
    if (isNew)
        records().insert(m_db, tr, v.key, v);
    else
        records().update(m_db, tr, v, m_ctx.aktifsirketkodu);
    // Card and vehicle are committed together, before the outcome reports success.
    unit.commit();
    RecordOutcome out = RecordOutcome::ok({}, v.key);
    out.notice = notice;
    return out;
}

// The captions of the periods that have ended or will end within daysAhead days, in the order
// inspection, insurance, comprehensive cover. An empty list means nothing is due.
QStringList VehicleBook::dueWarnings(const RecordValues& vehicle, int daysAhead, const QDate& today)
{
    if (vehicle.text(QStringLiteral("ARACDURUMU")).trimmed() == QLatin1String("SATILDI") &&
        vehicle.text(QStringLiteral("ARACPORTFOYTURU")).trimmed() != QLatin1String("KIRALIK"))
        return {};
    // The last day that still counts as due. With today 1 March and daysAhead 10 it is 11 March: a
    // period ending on the 11th is reported, one ending on the 12th is not. With 0 a period ending
    // today is already reported.
    const QDate limit = today.addDays(daysAhead);
    QStringList out;
    const QList<std::pair<const char*, QString>> periods = {
        {"SMUAYENEBITTARIHI", kInspection}, {"SIGORTABITTARIHI", kInsurance}, {"KASKOBITTARIHI", kComprehensive}};
    for (const auto& [column, caption] : periods) {
        const QDate end = dateOfVehicle(vehicle, column);
        // There is no lower limit, so a period that ended long ago keeps being reported until a
        // later date is entered. A missing date gives no warning; the validity test is needed
        // because an invalid QDate compares as earlier than a valid one.
        if (end.isValid() && end <= limit) out << caption;
    }
    return out;
}

}  // namespace nor::transport
