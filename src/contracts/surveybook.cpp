/*
 * Keeps the survey and offer records of the current company and turns an agreed one into a
 * contract. A row usually starts in newSurvey with a key from nextKey, has dates stamped by
 * stampFlag as its flags change, and is written by save. convert reads the stored row again,
 * checks it, adds an account card if the survey names no customer, inserts the contract, posts its
 * price and marks the survey, all in one unit of work on the default transaction. The column
 * SOZLESMEKAYITNO links these steps: save strips it, checkConversion refuses on it, and only
 * convert writes it.
 */
#include "surveybook.h"

#include "accountbalance.h"
#include "accountcard.h"
#include "contractbook.h"
#include "contractposting.h"
#include "database.h"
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

const QString SurveyBook::kSaveQuestion = QStringLiteral("Bu Keşif Bilgilerini Kaydetmek İstiyormusunuz ? ");
// Refusal of save when the customer name is empty or only spaces; the outcome names MUSTERIADI
// with it.
const QString SurveyBook::kNoName = QStringLiteral("Müşteri Adı Boş Olamaz.");
// Used by both save and convert when no row matches the key within the current company, so it also
// covers a survey that belongs to another company.
const QString SurveyBook::kGone = QStringLiteral("Keşif bulunamadı: başka bir kullanıcı silmiş olabilir.");
const QString SurveyBook::kConvertQuestion =
    QStringLiteral("Bu Keşif-Teklif Bilgilerini Sözleşme Olarak Kaydetmek İstiyormusunuz ? ");
// First refusal of checkConversion: the stored SOZLESMEYAPILDIMI must be "E", so a flag ticked on
// screen but not yet saved does not count.
const QString SurveyBook::kNotAgreed =
    QStringLiteral("Sözleşme Yapabilmeniz İçin Sözleşme Yapıldımı Hanesi E Olarak İşaretlenmelidir");
const QString SurveyBook::kNoContractNumber = QStringLiteral("Sözleşme No Boş Olamaz");
const QString SurveyBook::kNoContractDate = QStringLiteral("Sözleşme Tarihi Boş Olamaz");
const QString SurveyBook::kNeedsCard =
    QStringLiteral("Sözleşme Yapabilmeniz İçin Bu Keşife Bir Carı Kart Acmalı ve Keşif İle İlişkilendirmelisiniz");
const QString SurveyBook::kAskCard = QStringLiteral("Şimdi Carı Kart Acmak İstiyormusunuz ? ");
const QString SurveyBook::kCodeTitle = QStringLiteral("Bu Müşteriye Bir Carı Kod Tanımlayınız ");
// Refusal of convert when the survey has no MUTERINO and the caller passed a blank newCardCode; a
// new card cannot be added without a code.
const QString SurveyBook::kNoCode = QStringLiteral("Mutlaka Bir Carı Kod Tanımlamalısınız.");
const QString SurveyBook::kCodeUsed =
    QStringLiteral("Bu  Kod ile Kayıtlı Carı Kart Var. Lütfen Farklı Bir Carı İle Yeniden Deneyiniz.");
const QString SurveyBook::kCardMade = QStringLiteral(" Carı Kart Oluşturuldu ");
const QString SurveyBook::kConverted = QStringLiteral(
    "Keşif-Teklif Sözleşme Olarak Kaydedildi.Sözleşmenin Kalan Kısımlarını Tanımlamak İçin Bundan "
    "Sonra Sözleşme Modülünü Kullanmanız Lazımdır.");
// Refusal when the survey already carries a contract key, whatever its flags and dates say by
// then.
const QString SurveyBook::kAlreadyConverted =
    QStringLiteral("Bu Keşif Daha Önce Sözleşmeye Dönüştürülmüş. İkinci Bir Sözleşme Yapılamaz.");
const QString SurveyBook::kNewCodeQuestion = QStringLiteral("Yeni Carı Kod Oluşturmak İstiyormusunuz ? ");

namespace {

// The flag values as stored. The conditions in list spell the same letters inside their SQL text,
// so both places must change together.
const QString kYesSurvey = QStringLiteral("E");
const QString kNoSurvey = QStringLiteral("H");
/// The contract a converted survey became: the mark that refuses a second conversion.
const QString kContractLink = QStringLiteral("SOZLESMEKAYITNO");

// Gives midnight at the start of the day, so the stamped columns hold a plain day without the time
// of the action. An invalid date gives an invalid QDateTime.
QDateTime dayOfSurvey(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Accepts a column value held either as a date or as a date with time. A null or missing value
// converts to an invalid QDateTime and so counts as not filled.
bool filledDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate().isValid() : v.toDateTime().isValid();
}

// Appends each column's text after its prefix, in the order given. The prefix is written even when
// the column is empty, so an empty DAIRENO still leaves " D:" in the result.
QString joined(const RecordValues& r, const QList<std::pair<const char*, const char*>>& parts)
{
    QString out;
    for (const auto& [before, column] : parts) out += QString::fromUtf8(before) + r.text(QString::fromLatin1(column));
    return out;
}

}  // namespace

// The context and rights are taken by value and moved in, so a later change to the caller's own
// copies does not reach this object.
SurveyBook::SurveyBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// Built once, on the first call, and shared by every later call. The column names are the table's
// own spellings, such as MUTERINO, MAHAHALLE and TOPLAMRADYOTOR, and the other methods look values
// up by exactly these strings. SOZLESMEKAYITNO belongs in the list because stored reads its row
// through these records and checkConversion then needs that value.
const columns::TableRecords& SurveyBook::records()
{
    static const columns::TableRecords r(QStringLiteral("KESIFBILGILERI"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("MUTERINO", 10, "Müşteri Kodu"),
                                             textColumn("MUSTERIADI", 40, "Müşteri Adı"),
                                             textColumn("TEL1", 15, "Tel 1"),
                                             textColumn("TEL2", 15, "Tel 2"),
                                             textColumn("TEL3", 15, "Tel 3"),
                                             textColumn("CEPTEL", 15, "Cep Tel"),
                                             textColumn("KAYITNOTU", 50, "Kayıt Notu"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("DAIRENO", 5, "Daire"),
                                             textColumn("KAPINO", 5, "Kapı"),
                                             textColumn("SOKAK", 20, "Sokak"),
                                             textColumn("CADDE", 20, "Cadde"),
                                             textColumn("MAHAHALLE", 20, "Mahalle"),
                                             textColumn("IL", 20, "İl"),
                                             textColumn("ILCE", 20, "İlçe"),
                                             textColumn("KAYDIALAN", 20, "Kaydı Alan"),
                                             textColumn("OZELKOD1", 15, "Özel Kod"),
                                             textColumn("GELISSEKLI", 25, "Geliş Şekli"),
                                             textColumn("REFERANS", 20, "Referans"),
                                             textColumn("KESIFISTIYORMU", 1, "Keşif İstiyor mu?"),
                                             textColumn("KESIFIYAPAN", 20, "Keşife Giden"),
                                             dateColumn("KESIFTARIHI", "Keşif Tarihi"),
                                             textColumn("KESIFEGIDILMI", 1, "Keşife Gidildi mi?"),
                                             dateColumn("KESIFEGIDILENTARIH", "K.Gitme Tarihi"),
                                             textColumn("KESFINOTLARI", 100, "Keşif Notları"),
                                             textColumn("KESIFOZETI", 150, "Keşif Özeti"),
                                             textColumn("TEKLIFHAZIRLANDIMI", 1, "Teklif Hazırlandı mi?"),
                                             textColumn("TEKLIFNO", 10, "Teklif No"),
                                             dateColumn("TEKLIFTARIHI", "Teklif Tarihi"),
                                             textColumn("ARAMAYAPAN1", 20, "T.Arama"),
                                             textColumn("ARAMAYAPAN2", 20, "2.Aramayı Yapan"),
                                             textColumn("ARAMAYAPAN3", 20, "3.Aramayı Yapan"),
                                             dateColumn("ARAMATARIHI1", "1.Arama Tarihi"),
                                             dateColumn("ARAMATARIHI2", "2.Arama Tarihi"),
                                             dateColumn("ARAMATARIHI3", "3.Arama Tarihi"),
                                             textColumn("SOZLESMEYAPILDIMI", 1, "Sözleşme Yapıldı mı ?"),
                                             textColumn("SOZLESMENO", 10, "Sözleşme No"),
                                             dateColumn("SOZLESMETARIHI", "Sözleşme Tarihi"),
                                             numberColumn("TOPLAMBEDEL", "Toplam Bedel"),
                                             numberColumn("PESINAT", "Peşinat"),
                                             textColumn("SENETLER", 60, "Ödeme Planı"),
                                             dateColumn("ISEBASLAMATARIHI", "Başlama Tarihi"),
                                             textColumn("KOMBI", 30, "Cihaz Adı"),
                                             textColumn("DVANA", 20, "D.Vanası"),
                                             textColumn("RVANA", 20, "R.Vanası"),
                                             textColumn("SALON", 20, "Salon"),
                                             textColumn("OTURMAODASI", 20, "O.Odası"),
                                             textColumn("YATAKODASI", 20, "Y.Odası"),
                                             textColumn("COCUKODASI", 20, "Cocuk Odası"),
                                             textColumn("MUTFAK", 20, "Mutfak"),
                                             textColumn("BANYO", 20, "Banyo"),
                                             textColumn("ANTRE", 20, "Antre"),
                                             numberColumn("TOPLAMRADYOTOR", "Toplam Radyatör"),
                                             textColumn("RADYATORMARKASI", 20, "Radyatör markası"),
                                             textColumn("KATKALORIFERI", 1, "Katkalorferi"),
                                             numberColumn("KATKALORIFERISAYISI", "Katkalorferi Sayısı"),
                                             textColumn("DAIREICI", 1, "Doğalgaz"),
                                             numberColumn("DAIREICISAYISI", "Doğalgaz Sayısı"),
                                             textColumn("KOMBIMONTAJ", 1, "Kombi Montajı"),
                                             numberColumn("KOMBIMONTAJSAYISI", "Kombi Montajı Sayısı"),
                                             textColumn("RADYATORMONTAJI", 1, "Radyatör Montajı"),
                                             numberColumn("RADYATORMONTAJISAYISI", "Radyatör Montajı Sayısı"),
                                             textColumn("TADILAT", 1, "Teknik Tadilat"),
                                             textColumn("GRUPSAYISI", 2, "Grup Sayısı"),
                                             textColumn("SAYACDURUMU", 10, "Sayac Durumu"),
                                             textColumn("ALARMCIHAZDURUMU", 5, "Alarm Cihazı "),
                                             textColumn("SELONOITVANADURUMU", 5, "Selonoit Vana"),
                                             textColumn("REGULATORDURUMU", 5, "Regülatör"),
                                             textColumn("DEPREMSENSORU", 5, "Deprem Sensörü"),
                                             textColumn("KOLON", 5, "Kolon (Ağız)"),
                                             textColumn("TESISATNO", 15, "Tesisat No"),
                                             numberColumn("DAIREICIAGIZ", "Ağız Farkı"),
                                             textColumn("SUTESISATI", 1, "Su Tesisatı"),
                                             numberColumn("SENETSAYISI", "Senet Sayısı"),
                                             textColumn("HAVLUPAN", 20, "Havlupan"),
                                             textColumn("CIHAZMARKASI", 12, "Cıhaz Markası"),
                                             textColumn("TCKIMLIKNO", 20, "Tc Kimlik No"),
                                             textColumn("PLASTIKTESISATDURUMU", 1, "Plastik Tesisat"),
                                             textColumn("DAIREICIOLCUSU", 5, "Boru Capı"),
                                             textColumn("SUTESISATISEKLI", 15, "Su Tesisatı Şekli"),
                                             textColumn("KALORIFERSEKLI", 15, "Kalorifer Tes. Şekli"),
                                             textColumn("ODA1", 15, "Salon 2"),
                                             textColumn("ODA2", 15, "Oda 1"),
                                             textColumn("ODA3", 15, "Oda 2"),
                                             textColumn("TESISATTURU", 11, "Tesisatı Türü"),
                                             textColumn("KOLONTESISATI", 1, "Kolon Tesisatı"),
                                             textColumn("SOBATESISATI", 1, "Soba Tesisat"),
                                             textColumn("PROJECIZIMI", 1, "Proje Cizimi"),
                                             textColumn("SATISISI", 1, "Satış"),
                                             textColumn("MONTAJ", 1, "Montaj"),
                                             numberColumn("SOZLESMEKAYITNO", "Sözleşme Kayıt No"),
                                         });
    return r;
}

// The one-letter columns that hold "E" or "H". newSurvey sets the same sixteen to "H" from a list
// of its own, so a flag added here must be added there too, or new rows leave it unset.
QStringList SurveyBook::flagColumns()
{
    return {
        QStringLiteral("KOLONTESISATI"), QStringLiteral("KATKALORIFERI"),        QStringLiteral("DAIREICI"),
        QStringLiteral("TADILAT"),       QStringLiteral("KOMBIMONTAJ"),          QStringLiteral("RADYATORMONTAJI"),
        QStringLiteral("SUTESISATI"),    QStringLiteral("PLASTIKTESISATDURUMU"), QStringLiteral("SOBATESISATI"),
        QStringLiteral("PROJECIZIMI"),   QStringLiteral("SOZLESMEYAPILDIMI"),    QStringLiteral("TEKLIFHAZIRLANDIMI"),
        QStringLiteral("KESIFEGIDILMI"), QStringLiteral("KESIFISTIYORMU"),       QStringLiteral("SATISISI"),
        QStringLiteral("MONTAJ")};
}

// Builds the statement without running it. The company is a bound parameter, while the status only
// picks one of the fixed text pieces. A row whose flag is null matches neither "= 'E'" nor "=
// 'H'", which is why newSurvey writes "H" instead of leaving flags empty.
columns::ListStatement SurveyBook::list(Status status) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from KESIFBILGILERI where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // Fixed conditions only: the lists differ by which flags read "E" or "H".
    switch (status) {
        // The full list returns early with its own order by key; the other cases break out of the
        // switch and share the order by registration date added after it.
        case Status::All:
            s.sql += QStringLiteral(" order by KAYITNO");
            return s;
        case Status::SurveyWaiting:
            s.sql += QStringLiteral(" and KESIFEGIDILMI = 'H'");
            break;
        case Status::SurveyMade:
            s.sql += QStringLiteral(" and KESIFEGIDILMI = 'E'");
            break;
        case Status::OfferMissing:
            s.sql += QStringLiteral(" and TEKLIFHAZIRLANDIMI = 'H'");
            break;
        // Asks for the visit flag as well as the offer flag. A row with the offer at "E" but the
        // visit at "H" therefore appears under SurveyWaiting and not here.
        case Status::OfferMade:
            s.sql += QStringLiteral(" and KESIFEGIDILMI = 'E' and TEKLIFHAZIRLANDIMI = 'E'");
            break;
        // Looks only at the first call's date; the second and third call dates play no part.
        case Status::NotCalled:
            s.sql += QStringLiteral(" and ARAMATARIHI1 is null");
            break;
        case Status::ContractMissing:
            s.sql += QStringLiteral(" and SOZLESMEYAPILDIMI = 'H'");
            break;
        // The narrowest list: visit, offer and contract flags must all read "E". It goes by the
        // flags, not by SOZLESMEKAYITNO, so an agreed survey shows here before it has been
        // converted.
        case Status::ContractMade:
            s.sql +=
                QStringLiteral(" and KESIFEGIDILMI = 'E' and TEKLIFHAZIRLANDIMI = 'E' and SOZLESMEYAPILDIMI = 'E'");
            break;
    }
    s.sql += QStringLiteral(" order by KAYITTARIHI, KAYITNO");
    return s;
}

// Draws from the same generator that save falls back on, so keys taken early and keys taken at
// saving cannot collide. A key drawn here for a survey that is then abandoned simply leaves a gap.
qint64 SurveyBook::nextKey() const
{
    return m_db.genId(QStringLiteral("AUTOINCKEFISBILGILERI"));
}

// Fills a row in memory only; nothing is written until save. The key should be real by this point,
// because stampFlag copies it into the offer number before the row is saved.
RecordValues SurveyBook::newSurvey(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KAYITTARIHI"), dayOfSurvey(today));
    // These start at "H" so that the "= 'H'" lists find a new survey at once, and so that the
    // first change to "E" is seen by stampFlag as a real change.
    for (const char* flag : {"KESIFISTIYORMU", "KESIFEGIDILMI", "TEKLIFHAZIRLANDIMI", "SOZLESMEYAPILDIMI",
                             "KOLONTESISATI", "KATKALORIFERI", "DAIREICI", "TADILAT", "KOMBIMONTAJ", "RADYATORMONTAJI",
                             "SUTESISATI", "PLASTIKTESISATDURUMU", "SOBATESISATI", "PROJECIZIMI", "SATISISI", "MONTAJ"})
        r.set(QString::fromLatin1(flag), kNoSurvey);
    // The room columns are text columns, so their starting value is the string "0", not a number.
    for (const char* room :
         {"SALON", "OTURMAODASI", "YATAKODASI", "COCUKODASI", "MUTFAK", "BANYO", "ANTRE", "ODA1", "ODA2", "ODA3"})
        r.set(QString::fromLatin1(room), QStringLiteral("0"));
    return r;
}

// Acts only when a flag turns to "E" from something else. From "H" to "E" it stamps today; from
// "E" to "E" it leaves the earlier date alone; going back to "H" clears nothing. Turning the flag
// on again later overwrites the old stamp. Flags other than the three below have no stamp.
void SurveyBook::stampFlag(RecordValues& row, const QString& flagColumn, const QString& before, const QDate& today)
{
    if (row.text(flagColumn) != kYesSurvey || before.trimmed() == kYesSurvey) return;
    if (flagColumn == QLatin1String("KESIFEGIDILMI")) {
        row.set(QStringLiteral("KESIFEGIDILENTARIH"), dayOfSurvey(today));
    } else if (flagColumn == QLatin1String("TEKLIFHAZIRLANDIMI")) {
        // The offer number is the survey's own key in decimal digits: key 1234 gives "1234". A row
        // still at key 0 would get "0", so a new row needs its key before this flag is set.
        row.set(QStringLiteral("TEKLIFNO"), QString::number(row.key));
        row.set(QStringLiteral("TEKLIFTARIHI"), dayOfSurvey(today));
    } else if (flagColumn == QLatin1String("SOZLESMEYAPILDIMI")) {
        // Supplies the date that checkConversion asks for. The contract number is not filled here
        // and remains for the user to enter.
        row.set(QStringLiteral("SOZLESMETARIHI"), dayOfSurvey(today));
    }
}

// Works on its own copy of the row, so the caller's row does not receive a key drawn here; it must
// be taken from the outcome. Refusals return before the commit.
RecordOutcome SurveyBook::save(RecordValues row, bool isNew)
{
    if (row.text(QStringLiteral("MUSTERIADI")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoName, QStringLiteral("MUSTERIADI"));
    // The conversion's mark is the conversion's alone.
    row.values.remove(kContractLink);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    if (isNew) {
        // A key already drawn through nextKey is kept, since the offer number may have been
        // derived from it. Only a row without a positive key draws one now, inside the
        // transaction.
        if (row.key <= 0) row.key = m_db.genId(tr, QStringLiteral("AUTOINCKEFISBILGILERI"));
        // The company comes from the login context whatever the row says, so a new survey cannot
        // be filed under another company.
        row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        records().insert(m_db, tr, row.key, row);
    } else {
        // An edit must not move a survey between companies, so the column is dropped from the
        // values and the current company is handed to update separately. Zero rows updated means
        // the survey is no longer there for this company.
        row.values.remove(QStringLiteral("SIRKETKODU"));
        if (records().update(m_db, tr, row, m_ctx.aktifsirketkodu) == 0) return RecordOutcome::refused(kGone);
    }
    unit.commit();
    return RecordOutcome::ok({}, row.key);
}

// Compares the code exactly as given, so callers trim it first. It reads in the default
// transaction, the same one convert works in.
bool SurveyBook::cardExists(const QString& code) const
{
    return Query::scalar(
               m_db, m_db.defaultTransaction(),
               QStringLiteral("select count(*) from FIRMALAR where CARIKOD = :code and SIRKETKODU = :company"),
               {{QStringLiteral("code"), code}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}})
               .toLongLong() > 0;
}

// Suggests the base followed by a number, starting from one more than the count of this company's
// codes that contain the base anywhere. With base "AL" and cards "AL1", "AL2" and "KALE" the count
// is 3, so "AL4" is tried first, then "AL5" if that is taken. A blank base gives an empty string.
// The code is not reserved, which is why convert checks it again.
QString SurveyBook::nextCustomerCode(const QString& base) const
{
    const QString b = base.trimmed();
    if (b.isEmpty()) return {};
    QString pattern = b;
    // Makes wildcard characters in the base match literally: "A_1" becomes "A\_1". The backslash
    // must come first; handled later, it would double the escapes just added for the other two.
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char('%'), QLatin1Char('_')})
        pattern.replace(c, QStringLiteral("\\") + c);
    qint64 n = Query::scalar(m_db, m_db.defaultTransaction(),
                             QStringLiteral("select count(*) from FIRMALAR where CARIKOD like :pattern escape '\\' "
                                            "and SIRKETKODU = :company"),
                             {{QStringLiteral("pattern"), QStringLiteral("%") + pattern + QStringLiteral("%")},
                              {QStringLiteral("company"), m_ctx.aktifsirketkodu}})
                   .toLongLong() +
               1;
    // A count is no code register: a code it gives may be taken already.
    while (cardExists(b + QString::number(n))) ++n;
    return b + QString::number(n);
}

// Looks up by key and company together, so a survey of another company gives nullopt exactly like
// a deleted one. The key is set on the result explicitly after the columns are read.
std::optional<RecordValues> SurveyBook::stored(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from KESIFBILGILERI where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return std::nullopt;
    RecordValues r = records().fromQuery(q);
    r.key = key;
    return r;
}

// Checks run in a fixed order and the first failure is returned: agreed flag, earlier conversion,
// contract number, contract date. Where one field is at fault the outcome also names its column.
// It judges only the row it is given; whether the number is already in use is checked by convert.
RecordOutcome SurveyBook::checkConversion(const RecordValues& survey) const
{
    if (survey.text(QStringLiteral("SOZLESMEYAPILDIMI")).trimmed() != kYesSurvey)
        return RecordOutcome::refused(kNotAgreed, QStringLiteral("SOZLESMEYAPILDIMI"));
    // A column missing from the row and a column stored as null look the same here, and both mean
    // not yet converted. Any stored key refuses.
    if (!survey.values.value(kContractLink).isNull()) return RecordOutcome::refused(kAlreadyConverted);
    if (survey.text(QStringLiteral("SOZLESMENO")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoContractNumber, QStringLiteral("SOZLESMENO"));
    if (!filledDate(survey.values.value(QStringLiteral("SOZLESMETARIHI"))))
        return RecordOutcome::refused(kNoContractDate, QStringLiteral("SOZLESMETARIHI"));
    return RecordOutcome::ok();
}

// One line with district and province at the end, for example "Merkez Atatürk Gül No:5 D:3 Kadıköy
// İstanbul". With every column at its full width it comes to 121 characters: 110 from the columns
// and 11 from the prefixes.
QString SurveyBook::contractAddress(const RecordValues& s)
{
    return joined(s, {{"", "MAHAHALLE"},
                      {" ", "CADDE"},
                      {" ", "SOKAK"},
                      {" No:", "KAPINO"},
                      {" D:", "DAIRENO"},
                      {" ", "ILCE"},
                      {" ", "IL"}});
}

// Stops before ILCE and IL because the account card receives these two in columns of its own. At
// full column widths the text is 80 characters long.
QString SurveyBook::cardAddress(const RecordValues& s)
{
    return joined(s, {{"", "MAHAHALLE"}, {" ", "CADDE"}, {" ", "SOKAK"}, {"  No:", "KAPINO"}, {" D:", "DAIRENO"}});
}

// The steps build on each other: the customer code must be settled before the contract is filled,
// the contract inserted before it is posted, and the mark written last with the contract's key.
// Each refusal returns before the commit at the end, including those that come after rows were
// inserted. On success the outcome carries the contract's key, not the survey's as in save.
RecordOutcome SurveyBook::convert(qint64 surveyKey, bool post, const QString& newCardCode, const QDateTime& now)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // Read inside the unit: a second conversion started elsewhere meets the mark.
    const std::optional<RecordValues> found = stored(surveyKey);
    if (!found) return RecordOutcome::refused(kGone);
    RecordValues survey = *found;
    const RecordOutcome checked = checkConversion(survey);
    if (!checked.done()) return checked;
    // The trimmed number is used both for the check and for the contract, so " 15 " is compared
    // and stored as "15".
    const QString number = survey.text(QStringLiteral("SOZLESMENO")).trimmed();
    // Contract numbers are unique within a company, not across companies; another company may
    // already use the same one.
    if (Query::scalar(
            m_db, tr,
            QStringLiteral("select count(*) from SOZLESME where SOZLESMENO = :number and SIRKETKODU = :company"),
            {{QStringLiteral("number"), number}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}})
            .toLongLong() > 0)
        return RecordOutcome::refused(ContractBook::kNumberUsed, QStringLiteral("SOZLESMENO"));

    // A customer already on the survey wins, and newCardCode is then ignored. Only a survey
    // without one leads to a new account card.
    QString customer = survey.text(QStringLiteral("MUTERINO")).trimmed();
    if (customer.isEmpty()) {
        customer = newCardCode.trimmed();
        if (customer.isEmpty()) return RecordOutcome::refused(kNoCode);
        // The code may come from nextCustomerCode, which reserves nothing, or be typed by hand, so
        // it is tested again just before the card is added.
        if (cardExists(customer)) return RecordOutcome::refused(kCodeUsed);
        // Turns empty text into a null value, so that blank survey fields reach the card as null
        // and not as empty strings.
        const auto text = [&](const char* column) {
            const QString t = survey.text(QString::fromLatin1(column));
            return t.isEmpty() ? QVariant() : QVariant(t);
        };
        // The card is added in the same transaction as the contract, so the two are committed
        // together. The registration day comes from the caller's now, not from the clock.
        accounts::addAccountCard(m_db, tr, m_ctx.aktifsirketkodu,
                                 {{QStringLiteral("CARIKOD"), customer},
                                  {QStringLiteral("FIRMA_ADI"), text("MUSTERIADI")},
                                  {QStringLiteral("ILGILI"), text("KAYDIALAN")},
                                  {QStringLiteral("TEL1"), text("TEL1")},
                                  {QStringLiteral("TEL2"), text("TEL2")},
                                  {QStringLiteral("TEL3"), text("TEL3")},
                                  {QStringLiteral("CEP_TEL"), text("CEPTEL")},
                                  {QStringLiteral("ADRES"), cardAddress(survey)},
                                  {QStringLiteral("IL"), text("IL")},
                                  {QStringLiteral("ILCE"), text("ILCE")},
                                  {QStringLiteral("TCKIMLIKNO"), text("TCKIMLIKNO")},
                                  {QStringLiteral("KAYIT_TARIHI"), dayOfSurvey(now.date())},
                                  {QStringLiteral("CARIDURUMU"), QStringLiteral("AKTİF")},
                                  {QStringLiteral("KAYITTURU"), QStringLiteral("CARI KART")},
                                  {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL")},
                                  {QStringLiteral("ULKE"), QStringLiteral("Türkiye")}});
        survey.set(QStringLiteral("MUTERINO"), customer);
    }

    RecordValues contract;
    // Drawn before the insert because the same key is needed three more times: for the insert, for
    // the survey's mark and for the returned outcome.
    contract.key = m_db.genId(tr, QStringLiteral("AUTOINCSOZLESME"));
    contract.set(QStringLiteral("CARIKOD"), customer);
    contract.set(QStringLiteral("CARIUNVAN"), survey.values.value(QStringLiteral("MUSTERIADI")));
    contract.set(QStringLiteral("SOZLESMENO"), number);
    contract.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    contract.set(QStringLiteral("YETKILI"), survey.values.value(QStringLiteral("OZELKOD1")));
    contract.set(QStringLiteral("ADRES"), contractAddress(survey));
    // Columns that carry the same name in both tables, copied value for value, nulls included.
    // Fields whose names differ or that are put together, such as the title, the contact and the
    // address, are set one by one above. A new column shared by both tables must be added here to
    // survive the conversion.
    for (const char* same : {"TESISATNO",
                             "SATISISI",
                             "MONTAJ",
                             "SOZLESMETARIHI",
                             "TEL1",
                             "CEPTEL",
                             "TOPLAMBEDEL",
                             "PESINAT",
                             "SENETLER",
                             "ISEBASLAMATARIHI",
                             "KOMBI",
                             "DVANA",
                             "RVANA",
                             "SALON",
                             "OTURMAODASI",
                             "YATAKODASI",
                             "COCUKODASI",
                             "MUTFAK",
                             "BANYO",
                             "ANTRE",
                             "ODA1",
                             "ODA2",
                             "ODA3",
                             "TOPLAMRADYOTOR",
                             "RADYATORMARKASI",
                             "KATKALORIFERI",
                             "KATKALORIFERISAYISI",
                             "DAIREICI",
                             "DAIREICISAYISI",
                             "KOMBIMONTAJ",
                             "KOMBIMONTAJSAYISI",
                             "RADYATORMONTAJI",
                             "RADYATORMONTAJISAYISI",
                             "TADILAT",
                             "GRUPSAYISI",
                             "SAYACDURUMU",
                             "ALARMCIHAZDURUMU",
                             "SELONOITVANADURUMU",
                             "REGULATORDURUMU",
                             "KOLON",
                             "DAIREICIAGIZ",
                             "SUTESISATI",
                             "SENETSAYISI",
                             "HAVLUPAN",
                             "CIHAZMARKASI",
                             "DEPREMSENSORU",
                             "TCKIMLIKNO",
                             "PLASTIKTESISATDURUMU",
                             "DAIREICIOLCUSU",
                             "TESISATTURU",
                             "KOLONTESISATI",
                             "SOBATESISATI",
                             "PROJECIZIMI",
                             "SUTESISATISEKLI",
                             "KALORIFERSEKLI"})
        contract.set(QString::fromLatin1(same), survey.values.value(QString::fromLatin1(same)));
    contract.set(QStringLiteral("SONUC"), QStringLiteral("01 BEKLEMEDE"));
    // The caller's choice is recorded in the contract row itself. The posting step further down
    // runs with either value and receives it as part of the contract.
    contract.set(QStringLiteral("CHATMA"), post ? kYesSurvey : kNoSurvey);
    contract.set(QStringLiteral("RADTOPLAMA"), kNoSurvey);
    // Columns that exist only on the contract and have no source in the survey, so they start at
    // "H" here instead of being copied.
    for (const char* flag : {"PROJEVERILDIMI", "PROJEONAYI", "GAZVERILDIMI", "SOZLESMEDURUMU", "ROLEVEDURUMU",
                             "SIGORTADURUMU", "PROJECIZILDIMI", "DEVREYEALMADURUMU", "KONTROLYAPILDIMI",
                             "USTAISIBITTIMI", "KOLONISIBITTIMI", "USTALARISIBITTIRDIMI"})
        contract.set(QString::fromLatin1(flag), kNoSurvey);
    // Both amounts start as an explicit zero, not null; the survey has no value for them.
    contract.set(QStringLiteral("HAKEDIS"), 0.0);
    contract.set(QStringLiteral("KOLONHAKEDIS"), 0.0);
    ContractBook::records().insert(m_db, tr, contract.key, contract);

    // Only the price: the contract window's first save posts the rest in its place.
    try {
        ContractSwitches priceOnly;
        // The three parts switched off are the ones left for later; the remaining switches keep
        // the defaults of ContractSwitches.
        priceOnly.craftsmanFee = kNoSurvey;
        priceOnly.columnFee = kNoSurvey;
        priceOnly.downPayment = kNoSurvey;
        // Returns the accounts its entries touched. Their balances are recalculated right after,
        // in the same transaction, so the new entries are taken into account before anything is
        // committed.
        const QList<accounts::AccountRef> touched =
            ContractPosting(m_db, tr, m_ctx.aktifsirketkodu, {m_ctx.kullanici, now.date()})
                .post(contract, priceOnly, now);
        accounts::AccountBalance balance(m_db, tr);
        for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
    } catch (const accounts::LedgerPostingError& e) {
        // The posting's own message goes to the user. The contract, and the card if one was added,
        // were already inserted at this point, but the return skips the commit below.
        return RecordOutcome::refused(e.message());
    }

    // A row with just two values, so the rest of the survey as read earlier is not sent back. The
    // customer code is written too, which ties the survey to a card added above.
    RecordValues mark;
    mark.key = surveyKey;
    mark.set(QStringLiteral("MUTERINO"), customer);
    // From here on checkConversion refuses this survey. Committing the mark together with the
    // contract means neither can be stored without the other.
    mark.set(kContractLink, contract.key);
    records().update(m_db, tr, mark, m_ctx.aktifsirketkodu);
    unit.commit();
    return RecordOutcome::ok(kConverted, contract.key);
}

}  // namespace nor::contracts
