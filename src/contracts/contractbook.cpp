/*
 * Keeps the contracts of table SOZLESME for the login's company: builds the list query, prepares
 * new rows, fills them from picked cards, and saves, refreshes and deletes them. The helpers that
 * take a row change it in memory; the database is written by save, recordStep, refreshBalances and
 * remove, each inside one unit of work on the default transaction. save is the central path: it
 * checks the row, then writes notes, row, price lines, ledger postings and balances in that order,
 * because each step uses what the earlier ones settled. The customer's balance after the last save
 * stays in m_customerBalance, which is emptied at the start of the writing and on a refusal raised
 * by the posting steps. The usual switches come from the parameter rows, while those a contract
 * was saved with travel as a digit code in its KAPORA column.
 */
#include "contractbook.h"

#include "booklink.h"
#include "cashboxes.h"
#include "contractnotes.h"
#include "contractpricing.h"
#include "database.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// A numeric column that storeSwitches fills with a five-digit code and storedSwitches reads back.
// Anything else that writes a number here replaces the contract's switches.
const QString ContractBook::kSwitchColumn = QStringLiteral("KAPORA");
const QString ContractBook::kSortPrompt = QStringLiteral("İndexleme  Seç");
const QString ContractBook::kNoNumber = QStringLiteral("Sözleşme No Boş Olamaz.");
const QString ContractBook::kNoDate = QStringLiteral("Sözleşme Tarihi Boş Olamaz.");
const QString ContractBook::kNumberUsed =
    QStringLiteral("Bu  No ile Kayıtlı Sözleşme Var. Lütfen Farklı Bir Sözleşme No Kullanınız");
const QString ContractBook::kNoCustomer = QStringLiteral("Müşteri Boş Olamaz");
const QString ContractBook::kSameDay = QStringLiteral("Bu  Ustaya Aynı Gün İkinci Bir İş verilmiş. Kontrol Edin");

namespace {

// The one-letter flags are compared exactly, so an empty flag counts as neither of the two and a
// test for kYes simply fails.
const QString kYes = QStringLiteral("E");
const QString kNo = QStringLiteral("H");

// Brings a column value to one type whether it arrives as a date or as a date with time; a bare
// date becomes midnight. A null or unreadable value gives an invalid QDateTime, which the callers
// test as "no date entered".
QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Parameter rows are counted from 1 while the list starts at 0, so row 4 reads element 3. A row
// beyond the end gives an empty string instead of failing, so a short parameter list means blank
// settings.
QString at(const QStringList& parameters, int row)
{
    return parameters.value(row - 1).trimmed();
}

}  // namespace

ContractBook::ContractBook(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// The table's description, built on the first call and shared by every book afterwards. Inserts,
// updates and the list's full selection all go by it, so a new database column has to be added
// here before a contract can carry it. Each entry gives the column name, for texts the width, and
// the caption; takeEngineer also takes its length limit from the width here.
const columns::TableRecords& ContractBook::records()
{
    static const columns::TableRecords r(QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SOZLESMENO", 10, "SÖZ.NO"),
                                             textColumn("SIRKETKODU", 10, "SIRKETKODU"),
                                             textColumn("CARIKOD", 10, "C.KOD"),
                                             textColumn("CARIUNVAN", 60, "CARI UNVAN"),
                                             textColumn("TCKIMLIKNO", 20, "TCKIMLIKNO"),
                                             textColumn("ADRES", 100, "ADRES"),
                                             textColumn("TEL1", 15, "TEL1"),
                                             textColumn("CEPTEL", 15, "CEPTEL"),
                                             textColumn("YETKILI", 25, "SAT.TEMSİLCİSİ"),
                                             textColumn("SATISCIKODU", 15, "SATISCIKODU"),
                                             numberColumn("SATISCIPRIMI", "SATISCIPRIMI"),
                                             textColumn("PRIMATMADURUMU", 1, "PRIMATMADURUMU"),
                                             textColumn("MUHENDISADI", 20, "MUHENDIS"),
                                             textColumn("SOZLESMEYAPAN", 25, "SÖZ.YAPAN"),
                                             textColumn("ISINALINISSEKLI", 15, "ISINALINISSEKLI"),
                                             dateColumn("SOZLESMETARIHI", "SÖZ.TARİHİ"),
                                             textColumn("TESISATNO", 15, "TESISAT NO"),
                                             numberColumn("BOLGE", "BOLGE"),
                                             textColumn("BINANO", 15, "BINANO"),
                                             textColumn("PROJENO", 15, "PROJENO"),
                                             textColumn("ACIKLAMA", 255, "ACIKLAMA"),
                                             numberColumn("TOPLAMBEDEL", "TOPLAMBEDEL"),
                                             numberColumn("PESINAT", "PESINAT"),
                                             numberColumn("KAPORA", "KAPORA"),
                                             numberColumn("SENETSAYISI", "SENETSAYISI"),
                                             dateColumn("SENETBASTARIHI", "SENETBASTARIHI"),
                                             textColumn("SENETLER", 60, "SENETLER"),
                                             textColumn("CHATMA", 1, "CHATMA"),
                                             numberColumn("BAKIYE", "BAKIYE"),
                                             textColumn("BAKIYEDURUMU", 1, "BAKIYEDURUMU"),
                                             textColumn("POLICENO", 20, "POLICENO"),
                                             numberColumn("POLICETUTARI", "POLICETUTARI"),
                                             textColumn("USTAKODU", 15, "USTAKODU"),
                                             textColumn("YAPANUSTA", 25, "YAPANUSTA"),
                                             numberColumn("HAKEDIS", "HAKEDIS"),
                                             textColumn("USTAISIBITTIMI", 1, "USTAISIBITTIMI"),
                                             dateColumn("ISEBASLAMATARIHI", "DGAZ.B.TARİHİ"),
                                             dateColumn("ISBITISTARIHI", "ISBITISTARIHI"),
                                             textColumn("BASLAMATARIHIDURUMU", 1, "BASLAMATARIHIDURUMU"),
                                             numberColumn("USTAGUNSAYISI", "USTAGUNSAYISI"),
                                             textColumn("KOLONUSTAKODU", 15, "KOLONUSTAKODU"),
                                             textColumn("KOLONUSTAADI", 25, "KOLONUSTAADI"),
                                             numberColumn("KOLONHAKEDIS", "KOLONHAKEDIS"),
                                             dateColumn("KOLANBASTARIHI", "KOLANBASTARIHI"),
                                             dateColumn("KOLANBITTARIHI", "KOLANBITTARIHI"),
                                             numberColumn("KOLONBIRIMUCRETI", "KOLONBIRIMUCRETI"),
                                             numberColumn("KOLANMT", "KOLANMT"),
                                             textColumn("KATKALORIFERI", 1, "KATKALORIFERI"),
                                             numberColumn("KATKALORIFERISAYISI", "KATKALORIFERISAYISI"),
                                             textColumn("DAIREICI", 1, "DAIREICI"),
                                             numberColumn("DAIREICISAYISI", "DAIREICISAYISI"),
                                             textColumn("TADILAT", 1, "TADILAT"),
                                             textColumn("KOMBIMONTAJ", 1, "KOMBIMONTAJ"),
                                             numberColumn("KOMBIMONTAJSAYISI", "KOMBIMONTAJSAYISI"),
                                             textColumn("RADYATORMONTAJI", 1, "RADYATORMONTAJI"),
                                             numberColumn("RADYATORMONTAJISAYISI", "RADYATORMONTAJISAYISI"),
                                             textColumn("SUTESISATI", 1, "SUTESISATI"),
                                             textColumn("PLASTIKTESISATDURUMU", 1, "PLASTIKTESISATDURUMU"),
                                             textColumn("SOBATESISATI", 1, "SOBATESISATI"),
                                             textColumn("KOLONTESISATI", 1, "KOLONTESISATI"),
                                             textColumn("SATISISI", 1, "SATISISI"),
                                             textColumn("MONTAJ", 1, "MONTAJ"),
                                             textColumn("PROJECIZIMI", 1, "PROJECIZIMI"),
                                             textColumn("KOLONTESISATISEKLI", 15, "KOLONTESISATISEKLI"),
                                             textColumn("SERVISKUTUSUVARMI", 1, "SERVISKUTUSUVARMI"),
                                             textColumn("KUTUNUNTIPI", 10, "KUTUNUNTIPI"),
                                             textColumn("KAROTGEREKLIMI", 1, "KAROTGEREKLIMI"),
                                             textColumn("KOLONAGIZSAYISIDUKKAN", 1, "KOLONAGIZSAYISIDUKKAN"),
                                             textColumn("KOLONAGIZSAYISIDAIRE", 2, "KOLONAGIZSAYISIDAIRE"),
                                             textColumn("KOLONAGIZSAYISIKAPICI", 1, "KOLONAGIZSAYISIKAPICI"),
                                             textColumn("KOLONAGIZSAYISIILERIYE", 1, "KOLONAGIZSAYISIILERIYE"),
                                             textColumn("KOLONAGIZSAYISIYANBINA", 1, "KOLONAGIZSAYISIYANBINA"),
                                             textColumn("KOLON", 5, "KOLON"),
                                             textColumn("REGULATORDURUMU", 5, "REGULATORDURUMU"),
                                             textColumn("DEPREMSENSORU", 5, "DEPREMSENSORU"),
                                             textColumn("ALARMCIHAZDURUMU", 5, "ALARMCIHAZDURUMU"),
                                             textColumn("SELONOITVANADURUMU", 5, "SELONOITVANADURUMU"),
                                             textColumn("SAYACDURUMU", 10, "SAYACDURUMU"),
                                             textColumn("KOMBI", 30, "KOMBI"),
                                             textColumn("CIHAZMARKASI", 12, "CIHAZMARKASI"),
                                             textColumn("CIHAZSERINO", 35, "CIHAZSERINO"),
                                             textColumn("DVANA", 20, "DVANA"),
                                             textColumn("TESISATTURU", 11, "TESISATTURU"),
                                             textColumn("SUTESISATISEKLI", 15, "SUTESISATISEKLI"),
                                             textColumn("KALORIFERSEKLI", 15, "KALORIFERSEKLI"),
                                             numberColumn("DAIREICIAGIZ", "DAIREICIAGIZ"),
                                             textColumn("GRUPSAYISI", 2, "GRUPSAYISI"),
                                             textColumn("DAIREICIOLCUSU", 5, "DAIREICIOLCUSU"),
                                             textColumn("SALON", 20, "SALON"),
                                             textColumn("OTURMAODASI", 20, "OTURMAODASI"),
                                             textColumn("YATAKODASI", 20, "YATAKODASI"),
                                             textColumn("COCUKODASI", 20, "COCUKODASI"),
                                             textColumn("MUTFAK", 20, "MUTFAK"),
                                             textColumn("BANYO", 20, "BANYO"),
                                             textColumn("ANTRE", 20, "ANTRE"),
                                             textColumn("ODA1", 15, "ODA1"),
                                             textColumn("ODA2", 15, "ODA2"),
                                             textColumn("ODA3", 15, "ODA3"),
                                             textColumn("HAVLUPAN", 20, "HAVLUPAN"),
                                             numberColumn("TOPLAMRADYOTOR", "TOPLAMRADYOTOR"),
                                             textColumn("RADYATORMARKASI", 20, "RADYATORMARKASI"),
                                             textColumn("RVANA", 20, "RVANA"),
                                             textColumn("RADTOPLAMA", 1, "RADTOPLAMA"),
                                             textColumn("KACKAT", 1, "KACKAT"),
                                             textColumn("ROLEVEDURUMU", 1, "ROLEVEDURUMU"),
                                             dateColumn("ROLEVETARIHI", "ROLEVETARIHI"),
                                             textColumn("PROJECIZILDIMI", 1, "PROJECIZILDIMI"),
                                             dateColumn("PRJCIZTARIHI", "PRJCIZTARIHI"),
                                             textColumn("SIGORTADURUMU", 1, "SIGORTADURUMU"),
                                             dateColumn("SIGYAPTARIHI", "SIGYAPTARIHI"),
                                             textColumn("PROJEVERILDIMI", 1, "PROJEVERILDIMI"),
                                             dateColumn("PRJVERTARIHI", "PRJVERTARIHI"),
                                             textColumn("PROJEONAYI", 1, "PROJEONAYI"),
                                             dateColumn("PRJONAYTARIHI", "PRJONAYTARIHI"),
                                             textColumn("SOZLESMEDURUMU", 1, "SOZLESMEDURUMU"),
                                             dateColumn("SOZYAPTARIHI", "SOZYAPTARIHI"),
                                             textColumn("KONTROLYAPILDIMI", 1, "KONTROLYAPILDIMI"),
                                             dateColumn("KONTROLTARIHI", "KONTROLTARIHI"),
                                             textColumn("GAZVERILDIMI", 1, "GAZVERILDIMI"),
                                             dateColumn("GAZACMATARIHI", "GAZACMATARIHI"),
                                             textColumn("DEVREYEALMADURUMU", 1, "DEVREYEALMADURUMU"),
                                             dateColumn("DEVREYEALMATARIHI", "DEVREYEALMATARIHI"),
                                             dateColumn("GAZACRANDTARIHI", "GAZACRANDTARIHI"),
                                             textColumn("GAZACILMAMASEBEBI", 15, "GAZACILMAMASEBEBI"),
                                             textColumn("PROJESORUMLUSU", 15, "PRJ.SORUMLUSU"),
                                             textColumn("PROJEACIKLAMA", 20, "PROJEACIKLAMA"),
                                             textColumn("SERVISADI", 20, "SERVISADI"),
                                             textColumn("BELGENO", 15, "BELGENO"),
                                             textColumn("FISNO", 15, "FISNO"),
                                             textColumn("MEMNUNIYETDURUMU", 1, "MEMNUNIYETDURUMU"),
                                             textColumn("MEMNUNIYETACIKLAMASI", 15, "MEMNUNIYETACIKLAMASI"),
                                             textColumn("BEYANATAGOREONAY", 1, "BEYANATAGOREONAY"),
                                             textColumn("BEYANATFARKLILIGI", 1, "BEYANATFARKLILIGI"),
                                             textColumn("SONUC", 30, "SONUC"),
                                             numberColumn("DOGALGAZUSTAKESINTISI", "DOGALGAZUSTAKESINTISI"),
                                             numberColumn("KOLONUSTAKESINTISI", "KOLONUSTAKESINTISI"),
                                             dateColumn("DOGALGAZHAKEDISTARIHI", "DOGALGAZHAKEDISTARIHI"),
                                             dateColumn("KOLONHAKEDISTARIHI", "KOLONHAKEDISTARIHI"),
                                             textColumn("KOLONISIBITTIMI", 1, "KOLONISIBITTIMI"),
                                             textColumn("FATURAKESILDIMI", 1, "FATURAKESILDIMI"),
                                             textColumn("EKUSTAKODU", 10, "EKUSTAKODU"),
                                             textColumn("EKUSTAADI", 25, "EKUSTAADI"),
                                             numberColumn("EKUSTAHAKEDISI", "EKUSTAHAKEDISI"),
                                             numberColumn("EKUSTAKESINTISI", "EKUSTAKESINTISI"),
                                             dateColumn("EKUSTAHAKEDISTARIHI", "EKUSTAHAKEDISTARIHI"),
                                             textColumn("EKUSTAISTANIMI", 20, "EKUSTAISTANIMI"),
                                             textColumn("EKUSTAISIBITTIMI", 1, "EKUSTAISIBITTIMI"),
                                             textColumn("USTALARISIBITTIRDIMI", 1, "USTALARISIBITTIRDIMI"),
                                             numberColumn("GENELTOPLAM", "GENELTOPLAM"),
                                             numberColumn("ISKONTOTUTARI", "ISKONTOTUTARI"),
                                             textColumn("OTOSENETOLUSTUR", 1, "OTOSENETOLUSTUR"),
                                             dateColumn("EKUSTABASLAMATARIHI", "EKUSTABASLAMATARIHI"),
                                             dateColumn("EKUSTABITISTARIHI", "EKUSTABITISTARIHI"),
                                             numberColumn("SOZLESMEMALIYETI", "SOZLESMEMALIYETI"),
                                             numberColumn("SOZLESMEKARTUTARI", "SOZLESMEKARTUTARI"),
                                             textColumn("FULLTESISAT", 1, "FULL"),
                                             textColumn("KLIMAMONTAJI", 1, "KLM"),
                                             textColumn("SOHBENMONTAJI", 1, "ŞOH"),
                                             textColumn("ODEMESEKLI", 15, "ODEMESEKLI"),
                                             textColumn("CIHAZADI2", 40, "CIHAZADI2"),
                                             textColumn("CIHAZADI3", 40, "CIHAZADI3"),
                                             textColumn("KILIT", 1, "KILIT"),
                                             textColumn("KULLANICI", 10, "KULLANICI"),
                                             dateColumn("DEGISTIRMETARIHI", "DEGISTIRMETARIHI"),
                                             textColumn("CARIIL", 20, "CARIIL"),
                                             textColumn("CARIILCE", 20, "CARIILCE"),
                                         });
    return r;
}

// The columns that lead the selection, in the order given. The pieces are joined and then split at
// single spaces, so each piece except the last must end with a space; without it the last name of
// one line and the first of the next would merge into one unknown column. The names must be spelt
// as in records(), since list compares them exactly when it adds the rest.
QStringList ContractBook::gridColumns()
{
    return QStringLiteral(
               "KAYITNO SOZLESMENO SOZLESMETARIHI CARIKOD CARIUNVAN TCKIMLIKNO CEPTEL SONUC FULLTESISAT KLIMAMONTAJI "
               "SOHBENMONTAJI DAIREICI KATKALORIFERI KOMBIMONTAJ RADYATORMONTAJI SUTESISATI KOLONTESISATI MONTAJ "
               "PLASTIKTESISATDURUMU TADILAT SOBATESISATI SATISISI PROJECIZIMI USTAISIBITTIMI KOLONISIBITTIMI "
               "EKUSTAISIBITTIMI USTALARISIBITTIRDIMI YAPANUSTA ADRES TEL1 TESISATNO ISEBASLAMATARIHI MUHENDISADI "
               "SOZLESMEYAPAN PROJESORUMLUSU YETKILI TOPLAMBEDEL PESINAT SENETSAYISI SENETLER BAKIYEDURUMU BAKIYE "
               "BINANO PROJENO BOLGE ACIKLAMA HAKEDIS KOMBI RADYATORMARKASI TOPLAMRADYOTOR DVANA RVANA ANTRE "
               "DAIREICISAYISI KALORIFERSEKLI SAYACDURUMU ALARMCIHAZDURUMU SELONOITVANADURUMU REGULATORDURUMU KOLON "
               "GAZACMATARIHI PROJEVERILDIMI PROJEONAYI GAZVERILDIMI GAZACRANDTARIHI SOZLESMEDURUMU ROLEVEDURUMU "
               "SIGORTADURUMU KOLONUSTAADI HAVLUPAN CIHAZMARKASI PROJECIZILDIMI DEVREYEALMADURUMU KONTROLYAPILDIMI "
               "DEPREMSENSORU SERVISADI KOLANMT KOLONTESISATISEKLI SUTESISATISEKLI KACKAT ISINALINISSEKLI "
               "TESISATTURU PROJEACIKLAMA FATURAKESILDIMI")
        .split(QLatin1Char(' '));
}

// The texts are stored as they stand in SONUC, so rewording one leaves the contracts already saved
// with the old text outside the list. The first entry must remain the starting state, because
// newContract takes it by position. The leading number is not a unique key: three entries share
// 09.
QStringList ContractBook::states()
{
    return {
        QStringLiteral("01 BEKLEMEDE"),     QStringLiteral("02 ROLEVEDE"),      QStringLiteral("03 PROJE CIZIMDE"),
        QStringLiteral("04 PROJE ONAYDA"),  QStringLiteral("05 KONTROLDE"),     QStringLiteral("06 KONTROL YAPILDI"),
        QStringLiteral("07 GAZ RANDEVUDE"), QStringLiteral("08 GÜN ALINDI"),    QStringLiteral("09 MÜŞTERİDEN EKS"),
        QStringLiteral("09 FİRMADAN EKS"),  QStringLiteral("09 MÜŞ-FİRMA EKS"), QStringLiteral("10 RED"),
        QStringLiteral("11 SERVIS.H.YOK"),  QStringLiteral("12 KURUMA B.VAR"),  QStringLiteral("13 FİRMAYA B.VAR"),
        QStringLiteral("14 ABONELIK YOK"),  QStringLiteral("15 YAPIMDA"),       QStringLiteral("16 İPTAL"),
        QStringLiteral("17 TAMAMLANDI")};
}

// These names are both the choices for sorting and the gate for what may enter the order clause.
// The comparison in list is exact, including case, so "Carikod" is accepted and "CARIKOD" is not;
// the accepted name is put into capitals only afterwards.
QStringList ContractBook::sortColumns()
{
    return QStringLiteral(
               "Carikod Cariunvan Yetkili MUHENDISADI Yapanusta KOLONUSTAADI ADRES TEL1 Tesisatno Sozlesmetarihi "
               "Sozlesmeno Gazacmatarihi Kombi CIHAZSERINO CIHAZMARKASI Isebaslamatarihi Radyatormarkasi "
               "Toplamradyotor Rvana Dvana Toplambedel ROLEVEDURUMU PROJECIZILDIMI PROJEVERILDIMI PROJEONAYI "
               "GAZACRANDTARIHI GAZVERILDIMI SIGORTADURUMU SOZLESMEDURUMU KONTROLYAPILDIMI DEVREYEALMADURUMU Sonuc "
               "Kayitno")
        .split(QLatin1Char(' '));
}

// Builds one of three statements, all limited to the login's company. A request with a record
// number wins over everything else and gives just that contract. Without an accepted sort column
// the rows come by KAYITNO, narrowed to the request's account when it has one. With a sort column
// the rows are ordered by it. Values are bound as parameters; only column names are put into the
// text.
columns::ListStatement ContractBook::list(const shell::ContractWindowRequest& request, const QString& sortColumn) const
{
    QStringList selected = gridColumns();
    // The columns the grid does not list are appended after its own, so a row from this list
    // carries the whole contract, for example KULLANICI or CARIIL, while the grid's columns keep
    // their leading positions.
    for (const columns::TableColumn& c : records().columns())
        if (!selected.contains(c.name)) selected << c.name;
    columns::ListStatement s;
    s.sql = QStringLiteral("select ") + selected.join(QStringLiteral(", ")) +
            QStringLiteral(" from SOZLESME where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // The order column only from the sort box's own list.
    const QString order = sortColumns().contains(sortColumn) ? sortColumn.toUpper() : QString();
    // This returns before any sort or account handling, so a request for one contract is not
    // affected by the sort choice.
    if (request.kayitno != 0) {
        s.sql += QStringLiteral(" and KAYITNO = :kayitno order by KAYITNO");
        s.params.insert(QStringLiteral("kayitno"), request.kayitno);
        return s;
    }
    if (order.isEmpty()) {
        if (!request.carikod.isEmpty()) {
            s.sql += QStringLiteral(" and CARIKOD = :account");
            s.params.insert(QStringLiteral("account"), request.carikod);
        }
        s.sql += QStringLiteral(" order by KAYITNO");
        return s;
    }
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR)) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    // A column name cannot be bound as a parameter, which is why it is joined in as text and had
    // to match sortColumns() first. KAYITNO settles ties, so rows with the same value, such as
    // many contracts in one state, keep the same order each time the list is read.
    s.sql += QStringLiteral(" order by ") + order + QStringLiteral(", KAYITNO");
    return s;
}

// Draws from the same generator as save. A positive key set on a new row is kept when the row is
// saved, and save draws one itself only when the key is zero or negative.
qint64 ContractBook::nextKey() const
{
    return m_db.genId(QStringLiteral("AUTOINCSOZLESME"));
}

// Reads the starting switches from parameter rows 4 to 6. The fee direction has no parameter row
// and starts as "İŞ". A missing row leaves its switch empty, which storeSwitches later writes as a
// no.
ContractSwitches ContractBook::switches(const QStringList& parameters)
{
    ContractSwitches s;
    s.craftsmanFee = at(parameters, 4);
    s.columnFee = at(parameters, 4);
    s.downPayment = at(parameters, 5);
    s.price = at(parameters, 6);
    s.feeDirection = QStringLiteral("İŞ");
    return s;
}

namespace {

/// A switch as one digit of the stored code: 1 for "E" ("İŞ"), 2 for anything else.
int switchDigit(const QString& value, const QString& first)
{
    return value == first ? 1 : 2;
}

}  // namespace

// Packs the switches into one number, from the left: craftsman fee, column fee, price, down
// payment, fee direction. Yes, or "İŞ" for the direction, gives 1 and anything else 2. With all at
// yes and "İŞ" except the price, the sum is 10000 + 1000 + 200 + 10 + 1 = 11211. Price stands
// before down payment here, and storedSwitches depends on exactly this order.
void ContractBook::storeSwitches(RecordValues& row, const ContractSwitches& s)
{
    const QString yes = QStringLiteral("E");
    const int code = switchDigit(s.craftsmanFee, yes) * 10000 + switchDigit(s.columnFee, yes) * 1000 +
                     switchDigit(s.price, yes) * 100 + switchDigit(s.downPayment, yes) * 10 +
                     switchDigit(s.feeDirection, QStringLiteral("İŞ"));
    row.set(kSwitchColumn, code);
}

// Undoes storeSwitches, and returns nothing when the column holds no such code, so that the caller
// can tell "no switches stored" from switches that are all off. A value that was neither yes nor
// no comes back as "H", or "PRJ" for the direction, because the code keeps only two states per
// switch.
std::optional<ContractSwitches> ContractBook::storedSwitches(const RecordValues& row)
{
    const QVariant v = row.values.value(kSwitchColumn);
    if (v.isNull()) return std::nullopt;
    const double stored = v.toDouble();
    const qint64 code = qRound64(stored);
    // KAPORA is a plain numeric column and may hold any amount. Fractions such as 11211.5 are
    // turned away here, and the range guarantees exactly five digits, so the loop below fills the
    // whole array and leaves nothing over.
    if (stored != static_cast<double>(code) || code < 11111 || code > 22222) return std::nullopt;
    int digits[5];
    qint64 rest = code;
    // The digits are taken from the right, so the array is filled from its end and digits[0] is
    // the leftmost one. The range alone is not enough: 12034 lies within it but fails at its last
    // digit, 4.
    for (int i = 4; i >= 0; --i) {
        digits[i] = static_cast<int>(rest % 10);
        if (digits[i] != 1 && digits[i] != 2) return std::nullopt;
        rest /= 10;
    }
    const auto flag = [](int d) { return d == 1 ? QStringLiteral("E") : QStringLiteral("H"); };
    ContractSwitches s;
    s.craftsmanFee = flag(digits[0]);
    s.columnFee = flag(digits[1]);
    s.price = flag(digits[2]);
    s.downPayment = flag(digits[3]);
    s.feeDirection = digits[4] == 1 ? QStringLiteral("İŞ") : QStringLiteral("PRJ");
    return s;
}

// Fills a row with the starting values of a contract and writes nothing to the database. The
// account code serves as the first contract number, and save later checks whether that number is
// still free. The switches are not set here, since save packs them into the row. The key may be
// zero, in which case save draws one.
RecordValues ContractBook::newContract(const shell::ContractWindowRequest& request, const QStringList& parameters,
                                       qint64 key, const QDateTime& now) const
{
    RecordValues r;
    r.key = key;
    // Column names pass through fromLatin1, so they must be plain ASCII; values with Turkish
    // letters have to be given as QStringLiteral instead.
    const auto set = [&r](const char* column, const QVariant& v) { r.set(QString::fromLatin1(column), v); };
    set("SOZLESMENO", request.carikod);
    set("CARIKOD", request.carikod);
    set("CARIUNVAN", request.cariunvan);
    set("ADRES", request.adres);
    set("TEL1", request.tel1);
    set("CEPTEL", request.ceptel);
    set("SIRKETKODU", m_ctx.aktifsirketkodu);
    set("YETKILI", request.ilgili);
    // The room fields are text columns, so they start as the text "0", which totalRadiators can
    // read as a number.
    for (const char* room :
         {"SALON", "OTURMAODASI", "YATAKODASI", "COCUKODASI", "MUTFAK", "BANYO", "ANTRE", "ODA1", "ODA2", "ODA3"})
        set(room, QStringLiteral("0"));
    set("TOPLAMRADYOTOR", 0.0);
    set("USTAGUNSAYISI", 0.0);
    set("BASLAMATARIHIDURUMU", QStringLiteral("P"));
    set("TESISATTURU", QStringLiteral("FOLYOLU"));
    set("SONUC", states().first());
    set("SOZLESMETARIHI", QDateTime(now.date(), QTime(0, 0)));
    set("PRIMATMADURUMU", at(parameters, 14));
    // These start at zero rather than null, so the form and later sums find a number in a contract
    // that has no figures yet.
    for (const char* zero : {"KOLANMT", "GENELTOPLAM", "ISKONTOTUTARI", "DOGALGAZUSTAKESINTISI", "KOLONUSTAKESINTISI",
                             "EKUSTAKESINTISI", "PESINAT", "TOPLAMBEDEL", "KOLONHAKEDIS"})
        set(zero, 0.0);
    set("OTOSENETOLUSTUR", at(parameters, 21));
    set("CHATMA", at(parameters, 2) == kYes ? kYes : kNo);
    set("RADTOPLAMA", kNo);
    set("SAYACDURUMU", at(parameters, 11).isEmpty() ? QStringLiteral("İgdaş") : at(parameters, 11));
    if (!at(parameters, 12).isEmpty()) {
        bool ok = false;
        const double region = QString(at(parameters, 12)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok) set("BOLGE", region);
    }
    {
        // Unlike the region, the fee has a fallback: a blank or unreadable parameter gives 0.0, so
        // HAKEDIS is filled in either case.
        bool ok = false;
        const double fee = QString(at(parameters, 13)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        set("HAKEDIS", ok ? fee : 0.0);
    }
    // These columns hold a word and not the one-letter flag, so they must not be tested against
    // kYes or kNo.
    for (const char* device : {"ALARMCIHAZDURUMU", "SELONOITVANADURUMU", "REGULATORDURUMU", "DEPREMSENSORU"})
        set(device, QStringLiteral("Hayır"));
    set("DAIREICIOLCUSU", QStringLiteral("3/4\""));
    // The milestone flags have to start at "H" so that setting one to "E" later counts as a change
    // and stampMilestone enters the date. The work flags are set as well, so that no yes-or-no
    // column of a new contract is left empty.
    for (const char* flag : {"ROLEVEDURUMU",
                             "PROJECIZILDIMI",
                             "SIGORTADURUMU",
                             "PROJEVERILDIMI",
                             "PROJEONAYI",
                             "SOZLESMEDURUMU",
                             "KONTROLYAPILDIMI",
                             "GAZVERILDIMI",
                             "DEVREYEALMADURUMU",
                             "USTAISIBITTIMI",
                             "KOLONISIBITTIMI",
                             "EKUSTAISIBITTIMI",
                             "USTALARISIBITTIRDIMI",
                             "FATURAKESILDIMI",
                             "BEYANATAGOREONAY",
                             "KATKALORIFERI",
                             "DAIREICI",
                             "TADILAT",
                             "KOMBIMONTAJ",
                             "RADYATORMONTAJI",
                             "SUTESISATI",
                             "PLASTIKTESISATDURUMU",
                             "SOBATESISATI",
                             "KOLONTESISATI",
                             "SATISISI",
                             "MONTAJ",
                             "PROJECIZIMI",
                             "KLIMAMONTAJI",
                             "SOHBENMONTAJI",
                             "FULLTESISAT",
                             "KILIT"})
        set(flag, kNo);
    set("KACKAT", QStringLiteral("1"));
    set("KULLANICI", m_ctx.kullanici);
    set("DEGISTIRMETARIHI", now);
    return r;
}

// Copies the customer's card into the contract, so later changes to the card do not reach
// contracts already filled. An already stored contract keeps its number when the customer is
// changed; a new one, or one whose number is blank, takes the account code. YETKILI is also
// written by takeSalesman, so whichever card was picked last decides it.
void ContractBook::takeCustomer(RecordValues& row, const PickedAccount& card, bool stored)
{
    const QString code = card.value(QStringLiteral("CARIKOD"));
    row.set(QStringLiteral("CARIKOD"), code);
    row.set(QStringLiteral("CARIUNVAN"), card.value(QStringLiteral("FIRMA_ADI")));
    if (!stored || row.text(QStringLiteral("SOZLESMENO")).trimmed().isEmpty())
        row.set(QStringLiteral("SOZLESMENO"), code);
    // The three parts are always joined with both separators: A, B and C give "A - B - C", and a
    // card without a district gives "A -  - C". District and province are stored again separately
    // below, so nobody needs to cut them out of this text.
    row.set(QStringLiteral("ADRES"), card.value(QStringLiteral("ADRES")) + QStringLiteral(" - ") +
                                         card.value(QStringLiteral("ILCE")) + QStringLiteral(" - ") +
                                         card.value(QStringLiteral("IL")));
    row.set(QStringLiteral("TEL1"), card.value(QStringLiteral("TEL1")));
    row.set(QStringLiteral("CEPTEL"), card.value(QStringLiteral("CEP_TEL")));
    row.set(QStringLiteral("YETKILI"), card.value(QStringLiteral("ILGILI")));
    row.set(QStringLiteral("TCKIMLIKNO"), card.value(QStringLiteral("TCKIMLIKNO")));
    row.set(QStringLiteral("CARIIL"), card.value(QStringLiteral("IL")));
    row.set(QStringLiteral("CARIILCE"), card.value(QStringLiteral("ILCE")));
}

// Sets the craftsman's code and name together, so the two always belong to the same card. The
// start date is set to today only while it is empty; changing the craftsman later does not move a
// date already agreed.
void ContractBook::takeCraftsman(RecordValues& row, const PickedAccount& card, const QDate& today)
{
    row.set(QStringLiteral("USTAKODU"), card.value(QStringLiteral("CARIKOD")));
    row.set(QStringLiteral("YAPANUSTA"), card.value(QStringLiteral("FIRMA_ADI")));
    if (!dateOf(row.values.value(QStringLiteral("ISEBASLAMATARIHI"))).isValid())
        row.set(QStringLiteral("ISEBASLAMATARIHI"), QDateTime(today, QTime(0, 0)));
}

// Does the same for the column craftsman, with one difference: an empty start date is filled only
// on a new contract. On a stored one it stays empty until someone enters it.
void ContractBook::takeColumnCraftsman(RecordValues& row, const PickedAccount& card, bool isNew, const QDate& today)
{
    row.set(QStringLiteral("KOLONUSTAKODU"), card.value(QStringLiteral("CARIKOD")));
    row.set(QStringLiteral("KOLONUSTAADI"), card.value(QStringLiteral("FIRMA_ADI")));
    if (isNew && !dateOf(row.values.value(QStringLiteral("KOLANBASTARIHI"))).isValid())
        row.set(QStringLiteral("KOLANBASTARIHI"), QDateTime(today, QTime(0, 0)));
}

// The premium and its condition come from the parameters and not from the card, so picking a
// salesman again brings back the current parameter values over anything typed by hand.
void ContractBook::takeSalesman(RecordValues& row, const PickedAccount& card, const QStringList& parameters)
{
    row.set(QStringLiteral("SATISCIKODU"), card.value(QStringLiteral("CARIKOD")));
    row.set(QStringLiteral("YETKILI"), card.value(QStringLiteral("FIRMA_ADI")));
    bool ok = false;
    const double premium = QString(at(parameters, 15)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // An unreadable or blank premium is stored as null, which also clears the premium left by a
    // salesman picked before; "7,5" is stored as 7.5.
    row.set(QStringLiteral("SATISCIPRIMI"), ok ? QVariant(premium) : QVariant());
    row.set(QStringLiteral("PRIMATMADURUMU"), at(parameters, 14));
}

// Returns the text of the refusal, or an empty string when the name was taken. The length is
// checked after trimming against the column's width of 20, so 20 letters with spaces around them
// pass and 21 letters are refused. On a refusal the row keeps its previous name.
QString ContractBook::takeEngineer(RecordValues& row, const QString& name)
{
    const int width = records().column(QStringLiteral("MUHENDISADI"))->width;
    if (name.trimmed().size() > width) return QStringLiteral("Mühendis en çok %1 karakter olabilir.").arg(width);
    row.set(QStringLiteral("MUHENDISADI"), name.trimmed());
    return {};
}

// All the fields that hold a radiator entry, HAVLUPAN included. totalRadiators leaves that one out
// of its sum, so this list must not be taken as the list of what is added up.
QStringList ContractBook::radiatorFields()
{
    return {QStringLiteral("SALON"),      QStringLiteral("OTURMAODASI"), QStringLiteral("YATAKODASI"),
            QStringLiteral("COCUKODASI"), QStringLiteral("MUTFAK"),      QStringLiteral("BANYO"),
            QStringLiteral("ANTRE"),      QStringLiteral("ODA1"),        QStringLiteral("ODA2"),
            QStringLiteral("ODA3"),       QStringLiteral("HAVLUPAN")};
}

// Adds up the rooms into TOPLAMRADYOTOR, but only when RADTOPLAMA is "E"; new contracts start with
// "H", so a total typed by hand is left alone. False has two meanings: totalling is off, or a room
// holds no number. Only the second sets problem, so the caller should pass it in empty. With SALON
// "12", MUTFAK "8,5", the other rooms empty and HAVLUPAN "3", the total is 20.5.
bool ContractBook::totalRadiators(RecordValues& row, QString* problem)
{
    if (row.text(QStringLiteral("RADTOPLAMA")) != kYes) return false;
    double total = 0.0;
    for (const QString& room : radiatorFields()) {
        if (room == QLatin1String("HAVLUPAN")) continue;
        const QString text = row.text(room).trimmed();
        if (text.isEmpty()) continue;
        bool ok = false;
        // The comma becomes a point before reading, so "8,5" counts as 8.5. An entry with both
        // signs, such as "1.250,5", turns into "1.250.5", which is no number and is reported as
        // the problem.
        total += QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok) {
            // The column's name is handed back so that the caller can point to the field. The row
            // has not been changed at this point, so the old total stands.
            if (problem) *problem = room;
            return false;
        }
    }
    row.set(QStringLiteral("TOPLAMRADYOTOR"), total);
    return true;
}

// Pairs each milestone flag with the column of its date. A flag without a pair gives an empty
// name, which stampMilestone takes as "nothing to stamp", so a new milestone works as soon as its
// pair is added here.
QString ContractBook::milestoneDate(const QString& flagColumn)
{
    static const QHash<QString, QString> dates = {
        {QStringLiteral("ROLEVEDURUMU"), QStringLiteral("ROLEVETARIHI")},
        {QStringLiteral("PROJECIZILDIMI"), QStringLiteral("PRJCIZTARIHI")},
        {QStringLiteral("SIGORTADURUMU"), QStringLiteral("SIGYAPTARIHI")},
        {QStringLiteral("PROJEVERILDIMI"), QStringLiteral("PRJVERTARIHI")},
        {QStringLiteral("PROJEONAYI"), QStringLiteral("PRJONAYTARIHI")},
        {QStringLiteral("SOZLESMEDURUMU"), QStringLiteral("SOZYAPTARIHI")},
        {QStringLiteral("KONTROLYAPILDIMI"), QStringLiteral("KONTROLTARIHI")},
        {QStringLiteral("GAZVERILDIMI"), QStringLiteral("GAZACMATARIHI")},
        {QStringLiteral("DEVREYEALMADURUMU"), QStringLiteral("DEVREYEALMATARIHI")},
    };
    return dates.value(flagColumn);
}

// Enters today's date only when the flag has just turned to "E"; before must be the flag's value
// ahead of the change. From "H" to "E" the date is set, from "E" to "E" the earlier date stays,
// and turning the flag back to "H" does not clear it.
void ContractBook::stampMilestone(RecordValues& row, const QString& flagColumn, const QDate& today,
                                  const QString& before)
{
    const QString date = milestoneDate(flagColumn);
    if (!date.isEmpty() && row.text(flagColumn) == kYes && before.trimmed() != kYes)
        row.set(date, QDateTime(today, QTime(0, 0)));
}

// Tells whether a stored contract of the company already gives this craftsman work starting on the
// same day. It only answers the question and refuses nothing. Without a start date or a craftsman
// there is nothing to compare, and the answer is no without a query.
bool ContractBook::craftsmanBusy(const RecordValues& row) const
{
    const QDateTime start = dateOf(row.values.value(QStringLiteral("ISEBASLAMATARIHI")));
    const QString craftsman = row.text(QStringLiteral("USTAKODU")).trimmed();
    if (!start.isValid() || craftsman.isEmpty()) return false;
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(
        QStringLiteral("select count(*) from SOZLESME where USTAKODU = :craftsman and SIRKETKODU = :company "
                       "and ISEBASLAMATARIHI = :day"));
    q.bind(QStringLiteral("craftsman"), craftsman);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // The comparison is for equality, so the time of day is cut off. takeCraftsman stores midnight
    // as well; a start date saved with another time would not be matched.
    q.bind(QStringLiteral("day"), QDateTime(start.date(), QTime(0, 0)));
    q.execute();
    return q.next() && q.value(0).toLongLong() > 0;
}

// The checks run in a fixed order and the first failure is returned, with the column name of the
// field to correct where one is empty. The number is compared within the company, so two companies
// may use the same one. save calls this for new rows only.
RecordOutcome ContractBook::checkNew(const RecordValues& row) const
{
    const QString number = row.text(QStringLiteral("SOZLESMENO")).trimmed();
    if (number.isEmpty()) return RecordOutcome::refused(kNoNumber, QStringLiteral("SOZLESMENO"));
    if (!dateOf(row.values.value(QStringLiteral("SOZLESMETARIHI"))).isValid())
        return RecordOutcome::refused(kNoDate, QStringLiteral("SOZLESMETARIHI"));
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(QStringLiteral("select count(*) from SOZLESME where SOZLESMENO = :number and SIRKETKODU = :company"));
    q.bind(QStringLiteral("number"), number);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (q.next() && q.value(0).toLongLong() > 0) return RecordOutcome::refused(kNumberUsed);
    q.close();
    if (row.text(QStringLiteral("CARIKOD")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoCustomer, QStringLiteral("CARIKOD"));
    return RecordOutcome::ok();
}

// True for a contract of this company that a KESIFBILGILERI row refers to and that has no notes of
// the contract kind yet. Such a contract already exists as a row although its notes were never
// made, so save treats its next save like a first one. Once notes exist the answer turns to no,
// which keeps them from being made twice. A key that is not positive belongs to no stored row.
bool ContractBook::convertedWithoutNotes(qint64 key) const
{
    if (key <= 0) return false;
    return Query::scalar(m_db, m_db.defaultTransaction(),
                         QStringLiteral("select count(*) from SOZLESME s where s.KAYITNO = :key and s.SIRKETKODU = "
                                        ":company and exists (select 1 from "
                                        "KESIFBILGILERI k where k.SOZLESMEKAYITNO = s.KAYITNO and k.SIRKETKODU = "
                                        "s.SIRKETKODU) and not exists (select 1 from SENETLER n where n.SENETKAYITNO "
                                        "= s.KAYITNO and n.SIRKETKODU = s.SIRKETKODU and n.SENETEVRAKTURU = :kind)"),
                         {{QStringLiteral("key"), key},
                          {QStringLiteral("company"), m_ctx.aktifsirketkodu},
                          {QStringLiteral("kind"), ContractNotes::kLinkKind}})
               .toLongLong() > 0;
}

// The row is taken by value because the save completes it along the way: key, company, user,
// switches and the price from the lines. The caller's own copy therefore does not show these and
// has to be read again by the key in the outcome. Refusals come back as an outcome, while
// exceptions other than the three caught below pass on to the caller.
RecordOutcome ContractBook::save(RecordValues row, bool isNew, const ContractSwitches& switches, const QDateTime& now)
{
    if (isNew) {
        const RecordOutcome checked = checkNew(row);
        if (!checked.done()) return checked;
    }
    // A contract without an appliance has none to put into service.
    if (row.text(QStringLiteral("KOMBI")).trimmed().isEmpty())
        row.set(QStringLiteral("DEVREYEALMADURUMU"), QStringLiteral("X"));
    // The user is rewritten at every save, not only the first. As list filters on this column for
    // users limited to their own records, a contract moves to whoever saved it last.
    row.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    row.set(QStringLiteral("DEGISTIRMETARIHI"), now);
    // This has to happen before the insert or update, because the code travels as an ordinary
    // column of the row.
    storeSwitches(row, switches);
    // A new contract paid by notes: a count or price the notes cannot be made
    // of stops the save before anything is written.
    std::optional<NotePlan> notes;
    // Notes are made on the first save alone; saving the contract again later does not produce a
    // second set. For a new row the query is skipped, since the first condition already decides.
    const bool firstSave = isNew || convertedWithoutNotes(row.key);
    if (firstSave && m_notes && ContractNotes::wanted(*m_notes, row)) {
        notes = ContractNotes::plan(row);
        if (!notes->refusal.isEmpty()) return RecordOutcome::refused(notes->refusal, QStringLiteral("SENETSAYISI"));
    }
    Transaction& tr = m_db.defaultTransaction();
    // Emptied before the work begins, so that after a refused save nobody reads the balance left
    // by an earlier contract.
    m_customerBalance.reset();
    // The row, its notes, its postings and the cached balances are one unit:
    // a refused or failed step leaves the contract and the ledgers as they were.
    QString notice;  // stock codes of automatic lines no card holds
    // Kept outside the block that writes the notes, because the balances of these accounts can be
    // recomputed only once the postings are written as well.
    QList<accounts::AccountRef> noteAccounts;
    try {
        // Nothing lasts until commit is reached. The refusals returned further down leave this
        // block before that point and so need no clean-up of their own.
        UnitOfWork unit(tr);
        if (isNew) {
            // The key must be fixed before the notes are written, because they refer to the
            // contract by it: SENETLER.SENETKAYITNO holds the contract's KAYITNO.
            if (row.key <= 0) row.key = m_db.genId(tr, QStringLiteral("AUTOINCSOZLESME"));
            // The company always comes from the login, whatever the row brought along.
            row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        }
        if (notes) {
            portfolio::PendingBalances pending;
            ContractNotes(m_db, tr, {m_ctx.aktifsirketkodu, m_ctx.kullanici, now.date()}).write(row, *notes, pending);
            noteAccounts = pending.touched;
        }
        if (isNew) {
            records().insert(m_db, tr, row.key, row);
        } else {
            // The company is taken out of the change so that saving cannot move a contract to
            // another one. It is removed from a copy, since the later steps still work with the
            // full row.
            RecordValues change = row;
            change.values.remove(QStringLiteral("SIRKETKODU"));
            // No updated row means that the contract no longer exists for this company, so the
            // save ends here and the notes written above are not committed either.
            if (records().update(m_db, tr, change, m_ctx.aktifsirketkodu) == 0)
                return RecordOutcome::refused(
                    QStringLiteral("Sözleşme bulunamadı: başka bir kullanıcı silmiş olabilir."));
        }
        // Without pricing settings the lines are left alone, and the price standing in the row is
        // the one that gets posted.
        if (m_pricing) {
            // The price the posting charges is the one the lines give.
            ContractPricing pricing(m_db, tr, m_ctx, now.date());
            // Stock codes that no card holds only lead to a notice and the save goes on; a problem
            // reported by repost, in contrast, stops it.
            const QStringList missing = pricing.syncAutomatic(row, *m_pricing);
            if (!missing.isEmpty())
                notice = ContractPricing::kNoStock + QStringLiteral(" (") + missing.join(QStringLiteral(", ")) +
                         QLatin1Char(')');
            QString problem;
            const QList<RecordValues> lines = pricing.repost(row, &problem);
            if (!problem.isEmpty()) return RecordOutcome::refused(problem);
            const PricingTotals totals = ContractPricing::totals(lines);
            // A contract without lines keeps the price typed into it; without this test the empty
            // totals would overwrite that price with nothing.
            if (totals.hasLines) {
                ContractPricing::applyTotals(row, totals);
                // The row was stored before the lines were priced, so the new totals need a second
                // update. It carries just the four figures, and the row in memory is changed too,
                // because the posting below reads the price from there.
                RecordValues figures;
                figures.key = row.key;
                for (const char* column : {"GENELTOPLAM", "TOPLAMBEDEL", "SOZLESMEMALIYETI", "SOZLESMEKARTUTARI"})
                    figures.set(QString::fromLatin1(column), row.values.value(QString::fromLatin1(column)));
                records().update(m_db, tr, figures, m_ctx.aktifsirketkodu);
            }
        }
        ContractPosting posting(m_db, tr, m_ctx.aktifsirketkodu, {m_ctx.kullanici, now.date()});
        posting.setCashBox(m_box);
        QList<accounts::AccountRef> touched = posting.post(row, switches, now);
        // Notes and postings may touch the same account; merging them without duplicates has each
        // balance recomputed once.
        for (const accounts::AccountRef& a : noteAccounts)
            if (!touched.contains(a)) touched << a;
        accounts::AccountBalance balance(m_db, tr);
        // The customer is left out of the loop because cacheBalance recomputes that account itself
        // and also writes the result into the contract.
        const accounts::AccountRef customer{m_ctx.aktifsirketkodu, row.text(QStringLiteral("CARIKOD")).trimmed()};
        for (const accounts::AccountRef& a : touched)
            if (a != customer) balance.bakiye_hesabi(accounts::BalanceRequest(a));
        // This must follow the postings, since the balance is summed from them. A contract without
        // a customer code leaves m_customerBalance empty.
        if (!customer.code.isEmpty()) m_customerBalance = cacheBalance(tr, row.key, customer.code);
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        // The balance may already have been set when the step failed. It describes sums that were
        // not committed, so it is dropped, here and in the two handlers below.
        m_customerBalance.reset();
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        m_customerBalance.reset();
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::MoneyRefusal& e) {
        m_customerBalance.reset();
        return cashbank::CashBoxes::refused(e);
    }
    RecordOutcome saved = RecordOutcome::ok({}, row.key);
    saved.notice = notice;
    // The two notices go on separate lines when both apply, so the word about created notes does
    // not hide the missing stock codes.
    if (notes)
        saved.notice =
            notice.isEmpty() ? ContractNotes::kCreated : notice + QLatin1Char('\n') + ContractNotes::kCreated;
    return saved;
}

// Recomputes the customer's card, then writes the TL balance into the contract and returns those
// same TL figures. It runs in the caller's transaction and does not commit, so both changes last
// only if the caller commits.
accounts::CardBalance ContractBook::cacheBalance(Transaction& tr, qint64 key, const QString& customerCode)
{
    accounts::AccountBalance balance(m_db, tr);
    const accounts::AccountRef customer{m_ctx.aktifsirketkodu, customerCode};
    // The card keeps the balance of its own currency: a USD customer's card
    // never takes the TL sums the contract shows.
    balance.bakiye_hesabi(accounts::BalanceRequest(customer));
    accounts::CardBalance tl;
    tl.account = customer;
    tl.figures = balance.sum(customer, accounts::currency::kTl);
    // Only the two cached columns: whatever else the contract holds stays.
    RecordValues cached;
    cached.key = key;
    cached.set(QStringLiteral("BAKIYE"), tl.figures.bakiye());
    cached.set(QStringLiteral("BAKIYEDURUMU"), accounts::balanceSideLetter(tl.figures.side()));
    // User and change date are not among the written columns, so refreshing a balance does not
    // count as an edit and does not change whose contract it is.
    records().update(m_db, tr, cached, m_ctx.aktifsirketkodu);
    return tl;
}

// Hands the single key to refreshBalances, so one contract and many are refreshed by the same
// steps and with a commit of their own.
std::optional<accounts::CardBalance> ContractBook::refreshBalance(qint64 key)
{
    const QList<std::optional<accounts::CardBalance>> out = refreshBalances({key});
    return out.isEmpty() ? std::nullopt : out.first();
}

// The result has one entry per key in the order of the keys, so the caller can match them by
// position. An entry is empty when the contract is not found in the company or has no customer.
// All keys share one unit, so a failure at the last one also undoes the refreshes before it.
QList<std::optional<accounts::CardBalance>> ContractBook::refreshBalances(const QList<qint64>& keys)
{
    QList<std::optional<accounts::CardBalance>> out;
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    // Prepared once and run again for each key with new values.
    q.prepare(QStringLiteral("select CARIKOD from SOZLESME where KAYITNO = :key and SIRKETKODU = :company"));
    for (qint64 key : keys) {
        q.bind(QStringLiteral("key"), key);
        q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
        q.execute();
        const QString code = q.next() ? q.value(0).toString().trimmed() : QString();
        // The cursor is closed before cacheBalance runs its own statements and before the next key
        // is bound. The code has already been copied out by then.
        q.close();
        out << (code.isEmpty() ? std::nullopt : std::optional(cacheBalance(tr, key, code)));
    }
    unit.commit();
    return out;
}

// Takes both name and brand from the same choice so that they match. The name matters beyond
// display: when KOMBI is blank, save sets DEVREYEALMADURUMU to "X".
void ContractBook::takeAppliance(RecordValues& row, const ApplianceChoice& appliance)
{
    row.set(QStringLiteral("KOMBI"), appliance.malzemeadi);
    row.set(QStringLiteral("CIHAZMARKASI"), appliance.marka);
}

// Records a quick step without going through save. The row it builds holds the key and what the
// step sets, so the update leaves the other columns of the contract as they are. Postings and
// balances are not renewed here. If no row is updated the contract is gone, and the step is
// refused without a commit.
RecordOutcome ContractBook::recordStep(qint64 key, const QuickStep& step, const QDate& today)
{
    RecordValues recorded;
    recorded.key = key;
    ContractStates::apply(recorded, step, today);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    if (records().update(m_db, tr, recorded, m_ctx.aktifsirketkodu) == 0)
        return RecordOutcome::refused(QStringLiteral("Sözleşme bulunamadı: başka bir kullanıcı silmiş olabilir."));
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Deletes the contract together with its postings in one unit, so neither can remain without the
// other. A key that is no longer there also ends in a good outcome, since the wanted state is
// already reached.
RecordOutcome ContractBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // A deleted contract takes its account and cash rows with it, so that no
    // customer keeps owing a contract that is gone.
    ContractPosting posting(m_db, tr, m_ctx.aktifsirketkodu, {m_ctx.kullanici, QDate::currentDate()});
    // The accounts have to be collected while the postings are being removed; afterwards nothing
    // would tell which balances to recompute.
    const QList<accounts::AccountRef> touched = posting.remove(key);
    Query q(m_db, tr);
    q.prepare(QStringLiteral("delete from SOZLESME where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    // Recomputed after the postings are gone, so that the sums no longer include them, and before
    // the commit, so that card balances and ledger change together.
    accounts::AccountBalance balance(m_db, tr);
    for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
    unit.commit();
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::contracts
