/*
 * Keeps a company's list of people and firms to call, and turns an entry into a work order, a
 * quick task or an account card. The reading methods run nothing: they build SQL text with named
 * parameters for the caller to execute, starting from one shared column list and limited to the
 * company of the login. An entry usually starts in newEntry, is filled in by the caller and goes
 * through save, which the workbook import uses too. Methods that open their own UnitOfWork must
 * reach commit at the end, while addEntry works inside the caller's transaction and leaves the
 * commit to it.
 */
#include "calllist.h"

#include "accountbook.h"
#include "companyrows.h"
#include "database.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "workprogrammebook.h"

namespace nor::messaging {

using columns::dateColumn;
using columns::ListStatement;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// Both texts are used twice, by save when it refuses a new entry and by the import's row check, so
// the user reads the same reason on either path.
const QString CallList::kNoPhone = QStringLiteral("TEL NO Boş Olamaz");
const QString CallList::kNoFirm = QStringLiteral("Firma Adı Boş Olamaz");
// Stored in SONUC as they stand and also spelled out in results(). The filter compares SONUC for
// equality, so a changed spelling here has to be changed there too, and rows already stored keep
// the old one.
const QString CallList::kTalked = QStringLiteral("GÖRÜŞÜLDÜ");
const QString CallList::kNotTalked = QStringLiteral("GÖRÜŞÜLMEDİ");
// Has to stay equal to the first item of lists(), because newEntry and completeAll write it into
// LISTETURU, where the filter looks for the exact text.
const QString CallList::kFirstList = QStringLiteral("1.LİSTE");
const QString CallList::kTaskWord = QStringLiteral("ARAMA");
const QString CallList::kSaveQuestion = QStringLiteral("Bu Call Bilgilerini Kaydetmek İstiyormusunuz ? ");

namespace {

// Shared by addEntry and save, so that entries from either path draw their KAYITNO from one
// sequence and cannot get the same key.
const QString kGenerator = QStringLiteral("AUTOINCCALLLIST");

/// The list's columns in the grid's order (the company last).
QString selectList()
{
    // The text stops before the where clause, and each caller appends its own conditions and
    // order. The column names go into the SQL unbound, which is acceptable because they come from
    // the fixed list in gridColumns.
    return QStringLiteral("select ") + CallList::gridColumns().join(QStringLiteral(", ")) +
           QStringLiteral(", SIRKETKODU from CALLLIST");
}

// Cuts a literal into items at each bar. The text is read as UTF-8 because the items hold Turkish
// letters. Empty parts are kept, so a bar at the end gives an empty last item.
QStringList split(const char* words)
{
    return QString::fromUtf8(words).split(QLatin1Char('|'));
}

}  // namespace

const QString CallList::kAccountExists =
    QStringLiteral("Bu İsimle ile Kayıtlı Carı Kart Var. Lütfen Farklı Bir İsimle Yeniden Deneyiniz.");
const QString CallList::kAccountCreated = QStringLiteral(" Carı Kartı Oluşturuldu ");

// Holds a reference to the database and does not own it, so the database must outlive this object
// and its copies, including the copy kept by the import. The login context is the object's own.
CallList::CallList(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// Builds the insert from the columns that the list knows. It neither adds the company nor checks
// telephone or firm name, so the caller must pass SIRKETKODU itself. With ADISOYADI, an unknown
// name and ISTEL1 the statement becomes insert into CALLLIST (KAYITNO,ADISOYADI,ISTEL1) values
// (:p0,:p1,:p2).
qint64 CallList::addEntry(Database& db, Transaction& tr, const QStringList& columns, const QVariantHash& values)
{
    // Drawn before the insert, so the same number can be bound as p0 and returned to the caller
    // without reading the row back.
    const qint64 key = db.genId(tr, kGenerator);
    QStringList names{QStringLiteral("KAYITNO")};
    QStringList markers{QStringLiteral(":p0")};
    QVariantHash bound{{QStringLiteral("p0"), key}};
    for (const QString& column : columns) {
        const QString name = records().known(column);
        // KAYITNO is skipped because it already stands first with the generated key; a second
        // mention would make the insert invalid.
        if (name.isEmpty() || name == QLatin1String("KAYITNO")) continue;
        // The number comes from the names accepted so far, not from the loop position, so skipped
        // names leave no gap. The key took p0, hence the first accepted column gets p1.
        const QString marker = QStringLiteral("p%1").arg(names.size());
        names << name;
        markers << QLatin1Char(':') + marker;
        // The value is looked up under the caller's spelling of the column, while the SQL uses the
        // name that known returned. A column without a value in the hash is bound as an invalid
        // QVariant.
        bound.insert(marker, values.value(column));
    }
    // The names come from the list's own columns; every value is bound.
    Query::exec(db, tr,
                QStringLiteral("insert into CALLLIST (%1) values (%2)")
                    .arg(names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))),
                bound);
    return key;
}

// Describes the table once for saving, deleting, addEntry's name check and the import. KAYITNO is
// named as the key, apart from the other columns. Widths and captions also reach the import's
// fields, so a change here changes what a workbook may contain.
const columns::TableRecords& CallList::records()
{
    // A function-local static is built on the first call and then shared, so the returned
    // reference stays valid until the program ends.
    static const columns::TableRecords r(QStringLiteral("CALLLIST"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 20, "Şirket"),
                                             textColumn("LISTETURU", 40, "ListeTürü"),
                                             textColumn("ADISOYADI", 40, "Adı Soyadı"),
                                             textColumn("MESLEGI", 25, "Meslek"),
                                             textColumn("FIRMAADI", 60, "Firma"),
                                             textColumn("EKUNVAN", 20, "Ek Ünvan"),
                                             textColumn("ISADRES", 70, "İş Adresi"),
                                             textColumn("ISTEL1", 15, "Tel 1"),
                                             textColumn("ISTEL2", 15, "Tel 2"),
                                             textColumn("ISFAX", 15, "Fax"),
                                             textColumn("ISDAHILI", 15, "Dahili"),
                                             textColumn("CEPTEL1", 15, "Cep Tel"),
                                             textColumn("ISEMAIL", 40, "E-mail (İş)"),
                                             textColumn("VDAIRESI", 20, "Vergi Dairesi"),
                                             textColumn("VNO", 20, "Vergi No"),
                                             textColumn("WEBADRESI", 40, "Web Adresi"),
                                             textColumn("EVADRES", 70, "Ev Adresi"),
                                             textColumn("EVIL", 20, "Ev İl"),
                                             textColumn("EVILCE", 20, "Ev İlçe"),
                                             textColumn("EVULKE", 20, "Ev Ülke"),
                                             textColumn("EVTEL1", 15, "Ev Tel 1"),
                                             textColumn("EVTEL2", 15, "Ev Tel 2"),
                                             textColumn("EVFAX", 15, "Ev Fax"),
                                             textColumn("CEPTEL2", 15, "Cep Tel 2"),
                                             textColumn("OZELMAIL", 40, "E-mail (Özel)"),
                                             textColumn("ARAMANEDENI", 150, "Arama Nedeni"),
                                             textColumn("ACIKLAMA", 150, "Acıklama"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             dateColumn("ARAMATARIHI", "Arama Tarihi"),
                                             textColumn("ISIL", 20, "İl"),
                                             textColumn("ISILCE", 20, "İlçe"),
                                             textColumn("ISULKE", 20, "Ülke"),
                                             textColumn("KAYDIALANKODU", 10, "Kaydı Alan Kodu"),
                                             textColumn("KAYDIALANADI", 25, "Kaydı Alan"),
                                             textColumn("ARAYANKODU", 10, "Arayan Kodu"),
                                             textColumn("ARAYANADI", 25, "Arayan Adı"),
                                             textColumn("ARAMAGRUBU1", 25, "Call Grubu 1"),
                                             textColumn("ARAMAGRUBU2", 25, "Call Grubu 2"),
                                             textColumn("ARAMAGRUBU3", 25, "Call Grubu 3"),
                                             textColumn("OZELKOD1", 25, "Özel Kod 1"),
                                             textColumn("OZELKOD2", 25, "Özel Kod 2"),
                                             textColumn("OZELKOD3", 25, "Özel Kod 3"),
                                             textColumn("DURUMU", 10, "Durumu"),
                                             textColumn("MUSTERITIPI", 15, "Müşteri Tipi"),
                                             textColumn("TCKIMLIKNO", 20, "TC Kimlik No"),
                                             textColumn("SONUC", 20, "Sonuc"),
                                             textColumn("LISTSONUC", 20, "Liste Sonucu"),
                                             textColumn("CINSIYET", 10, "Cinsiyet"),
                                             textColumn("YASGURUBU", 20, "Yaş Grubu"),
                                         });
    return r;
}

// Holds the key and the columns of records() except SIRKETKODU, which selectList adds at the end.
// A new table column must be entered in both places to be saved as well as listed.
const QStringList& CallList::gridColumns()
{
    // The literals are joined before the split at single blanks. Each line but the last must
    // therefore end with a blank, or two column names would run together.
    static const QStringList c = QStringLiteral(
                                     "KAYITNO KAYITTARIHI LISTETURU SONUC ADISOYADI MESLEGI FIRMAADI ISTEL1 CEPTEL1 "
                                     "ARAMATARIHI ARAMANEDENI ACIKLAMA DURUMU ISIL ISILCE ISEMAIL EKUNVAN KAYDIALANADI "
                                     "ARAYANADI OZELKOD1 MUSTERITIPI CINSIYET YASGURUBU ISTEL2 ISFAX ISDAHILI ISADRES "
                                     "VDAIRESI VNO WEBADRESI EVADRES EVIL EVILCE EVULKE EVTEL1 EVTEL2 EVFAX CEPTEL2 "
                                     "OZELMAIL ISULKE KAYDIALANKODU ARAYANKODU ARAMAGRUBU1 ARAMAGRUBU2 ARAMAGRUBU3 "
                                     "OZELKOD2 OZELKOD3 TCKIMLIKNO LISTSONUC")
                                     .split(QLatin1Char(' '));
    return c;
}

QStringList CallList::lists()
{
    return split("1.LİSTE|2.LİSTE|3.LİSTE|4.LİSTE|5.LİSTE");
}

QStringList CallList::reasons()
{
    return split("ÜRÜN ALIMI|BİLGİ ALMAK|ÜRÜN SATIŞI|SERVİS İSTEĞİ|ÖZEL İSTEK|ARKADAŞ|PAZARLAMA|MUHASEBE");
}

// Contains the texts of kTalked and kNotTalked, which the code itself writes to SONUC.
QStringList CallList::results()
{
    return split("GÖRÜŞÜLDÜ|GÖRÜŞÜLMEDİ|TEKRAR ARANACAK|MEŞGÜL|OLUMSUZ");
}

QStringList CallList::origins()
{
    // The bar at the end is intended to count: split returns a third, empty item after the two
    // words, which gives the combo a blank choice.
    return split("CARİDEN|DIŞARDAN|");
}

QStringList CallList::customerTypes()
{
    return split("ALICI|SATICI|ÖZEL|BAYİİ|ARKADAŞ|REFERANS");
}

QStringList CallList::sexes()
{
    return split("KADIN|ERKEK");
}

QStringList CallList::ageGroups()
{
    return split("0-6|7-11|12-18|19-24|25-30|30-34|35-40|41-45|46-50|51-60|61-70|70 ÜZERİ");
}

QStringList CallList::professions()
{
    return split("MEMUR|İŞÇİ|EMEKLİ|SERBEST|ÖĞRENCİ|EVKADINI|DİĞER");
}

QStringList CallList::sectors()
{
    // The pieces form one string, so each line but the last needs its closing bar; without it the
    // last sector of a line would merge with the first of the next.
    return split(
        "ANAOKULU|KREŞ|ARABA KİRALAMA|AYAKKABI|BANKA|BİLGİSAYAR|BOYA|CATERING|ÇİÇEKÇİ|DANIŞMANLIK|"
        "DENİZ YOLU|DERİ|DIŞ TİCARET|DİL KURSU|EĞİTİM|ELEKTRİK|ELEKTRONİK|FACTORING|GIDA|GİYİM|HAVA YOLU|"
        "HİZMET|HUZUREVİ|YURT|ISITMA|SOĞUTMA|MEKANİK|MAKİNA|MEDİKAL|İLAÇ|İNŞAAT|YAPI|NAKLİYE|OTEL|"
        "DERSHANE|iş MAKİNA|KARGO|KİMYA|KIRTASİYE|KİTAP|KOZMETİK|KURYE|LABORATUVAR|LEASING|LOJİSTİK|"
        "OTOMOTİV|HASTANE|ÖZEL OKUL|SİGORTA|SÜRÜCÜ KURSU|TERCÜME|HUKUK|MATBAA|TEMİZLİK|REKLAM|TURİZM|"
        "TİCARET|CAM|GEMİ");
}

// With ownOnly the user name of the login is compared with ARAYANADI, the person who calls, and
// not with KAYDIALANADI, the person who made the entry, which is the field newEntry fills.
ListStatement CallList::list(bool ownOnly) const
{
    ListStatement s;
    s.sql = selectList() + QStringLiteral(" where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (ownOnly) {
        s.sql += QStringLiteral(" and ARAYANADI = :caller");
        s.params.insert(QStringLiteral("caller"), m_ctx.kullanici);
    }
    s.sql += QStringLiteral(" order by CALLLIST.KAYITNO desc");
    return s;
}

// Starts with the company condition and appends one condition for each field that is set, all
// joined by "and". A result of GÖRÜŞÜLDÜ and a first number of 100 give "and SONUC = :p1 and
// KAYITNO >= :p2", with both values in the parameters.
ListStatement CallList::filtered(const CallListFilter& f) const
{
    ListStatement s;
    s.sql = selectList() + QStringLiteral(" where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    int n = 0;
    // Appends the condition and its parameter together, so the SQL and the bound values cannot
    // drift apart. The condition must end with its operator, because the marker follows directly.
    // The counter rises only here, so names run p1, p2 and so on without gaps.
    const auto add = [&](const char* condition, const QVariant& value) {
        const QString name = QStringLiteral("p%1").arg(++n);
        s.sql += QStringLiteral(" and ") + QString::fromLatin1(condition) + QStringLiteral(" :") + name;
        s.params.insert(name, value);
    };
    const auto text = [&](const char* condition, const QString& value) {
        // Compared as the writers store texts (apostrophes as back-quotes).
        if (!value.trimmed().isEmpty()) add(condition, storedText(value.trimmed()));
    };
    // A text that is not a whole number, such as "12a" or an empty field, adds no condition
    // instead of raising an error.
    const auto number = [&](const char* condition, const QString& value) {
        bool ok = false;
        const qint64 v = value.trimmed().toLongLong(&ok);
        if (ok) add(condition, v);
    };
    // Used for lower bounds only: midnight at the start of the day lets the whole first day in.
    const auto date = [&](const char* condition, const QDate& value) {
        if (value.isValid()) add(condition, QDateTime(value, QTime(0, 0)));
    };
    text("SONUC =", f.sonuc);
    text("LISTETURU =", f.listeTuru);
    text("DURUMU =", f.durumu);
    text("MUSTERITIPI =", f.musteriTipi);
    text("MESLEGI =", f.meslek);
    number("KAYITNO >=", f.kayitNoFrom);
    number("KAYITNO <=", f.kayitNoTo);
    date("ARAMATARIHI >=", f.aramaFrom);
    // The dates carry no time of day, but a date typed elsewhere may: the whole last day counts.
    if (f.aramaTo.isValid()) add("ARAMATARIHI <", QDateTime(f.aramaTo.addDays(1), QTime(0, 0)));
    date("KAYITTARIHI >=", f.kayitFrom);
    if (f.kayitTo.isValid()) add("KAYITTARIHI <", QDateTime(f.kayitTo.addDays(1), QTime(0, 0)));
    text("ARAMANEDENI =", f.aramaNedeni);
    text("ISIL =", f.il);
    text("ISILCE =", f.ilce);
    text("ARAYANADI =", f.arayan);
    // The same field serves two opposite conditions. When the "different" switch is on, the
    // equality is left out here, since both together could match no row.
    if (!f.ozelKod1Different) text("OZELKOD1 =", f.ozelKod1);
    text("OZELKOD2 =", f.ozelKod2);
    text("OZELKOD3 =", f.ozelKod3);
    text("ARAMAGRUBU1 =", f.aramaGrubu1);
    if (f.withMail) s.sql += QStringLiteral(" and ISEMAIL is not null");
    if (f.withMobile) s.sql += QStringLiteral(" and CEPTEL1 is not null");
    if (f.noCallDate) s.sql += QStringLiteral(" and ARAMATARIHI is null");
    if (f.ozelKod1Different) {
        // An empty code compares with null: nothing is listed.
        const QString code = f.ozelKod1.trimmed();
        // Calls add directly, because the text helper would skip an empty code and so list
        // everything. In SQL a null OZELKOD1 does not satisfy "<>" either, so entries without a
        // code are not listed.
        add("OZELKOD1 <>", storedText(code));
    }
    s.sql += QStringLiteral(" order by CALLLIST.KAYITNO");
    return s;
}

// Binds every key under its own name, k0, k1 and so on, and splits them into several IN lists
// joined by "or". 3200 keys give three lists of 1500, 1500 and 200.
ListStatement CallList::selection(const QVariantList& keys) const
{
    ListStatement s;
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // Firebird takes at most 1500 values in one IN list.
    QStringList groups;
    QStringList names;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral("k%1").arg(i);
        names << QLatin1Char(':') + name;
        s.params.insert(name, keys.at(i).toLongLong());
        // Closes a group when it is full or when the last key has been added; the second test
        // keeps a shorter final group from being lost.
        if (names.size() == 1500 || i == keys.size() - 1) {
            groups << QStringLiteral("KAYITNO in (%1)").arg(names.join(QStringLiteral(", ")));
            names.clear();
        }
    }
    // An empty selection needs a condition that is valid SQL and matches nothing, since "in ()" is
    // a syntax error and no condition at all would list the whole company.
    const QString keyCondition = groups.isEmpty() ? QStringLiteral("1 = 0") : groups.join(QStringLiteral(" or "));
    // The brackets around the key groups are needed: "and" binds tighter than "or", so without
    // them the company condition would cover the first group only.
    s.sql = selectList() +
            QStringLiteral(" where SIRKETKODU = :company and (%1) order by CALLLIST.KAYITNO").arg(keyCondition);
    return s;
}

ListStatement CallList::callsOf(qint64 entry) const
{
    ListStatement s;
    s.sql = QStringLiteral(
        "select * from CALLARAMA where MUSTERIKAYITNO = :entry and SIRKETKODU = :company "
        "order by CALLARAMA.ARAMABASTARIHI desc, CALLARAMA.KAYITNO desc");
    // Bound as text, unlike the numeric keys used against CALLLIST. The second sort column in the
    // SQL puts the higher KAYITNO first when two calls have the same start.
    s.params.insert(QStringLiteral("entry"), QString::number(entry));
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return s;
}

// Sets the starting values only and writes nothing. The date is stored at midnight, and the
// company comes from the login. The import builds on these values for each row.
RecordValues CallList::newEntry(const QDate& today) const
{
    RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    r.set(QStringLiteral("SONUC"), kNotTalked);
    r.set(QStringLiteral("LISTETURU"), kFirstList);
    r.set(QStringLiteral("KAYDIALANADI"), m_ctx.kullanici);
    return r;
}

// The required fields are tested for new entries only. An entry with a key passes straight on,
// which markTalked needs because its record carries no telephone or firm name. A refusal names the
// column concerned and leaves the database untouched.
RecordOutcome CallList::save(RecordValues entry)
{
    if (entry.key == 0) {
        if (entry.isBlank(QStringLiteral("ISTEL1"))) return RecordOutcome::refused(kNoPhone, QStringLiteral("ISTEL1"));
        if (entry.isBlank(QStringLiteral("FIRMAADI")))
            return RecordOutcome::refused(kNoFirm, QStringLiteral("FIRMAADI"));
    }
    return saveCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, kGenerator, std::move(entry));
}

RecordOutcome CallList::remove(qint64 key)
{
    return removeCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, key);
}

// Sends a record that holds just the key and the result. The key must be that of an existing
// entry, since 0 would make save treat it as a new one and refuse it for the missing telephone.
RecordOutcome CallList::markTalked(qint64 key)
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("SONUC"), kTalked);
    return save(r);
}

// Runs one prepared update for each key in a single unit of work, committed once after the loop.
// The return value adds up the rows changed: a key that is missing or belongs to another company
// adds 0, and a key given twice is counted twice.
qint64 CallList::completeAll(const QList<qint64>& keys, const QDate& today)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    // The entry date is overwritten in any case, but coalesce replaces only nulls. A row with
    // "2.LİSTE" and no result keeps its list and gets "GÖRÜŞÜLMEDİ".
    q.prepare(
        QStringLiteral("update CALLLIST set KAYITTARIHI = :today, LISTETURU = coalesce(LISTETURU, :list), "
                       "SONUC = coalesce(SONUC, :result) where KAYITNO = :key and SIRKETKODU = :company"));
    qint64 changed = 0;
    for (qint64 key : keys) {
        q.bind(QStringLiteral("today"), QDateTime(today, QTime(0, 0)));
        q.bind(QStringLiteral("list"), kFirstList);
        q.bind(QStringLiteral("result"), kNotTalked);
        q.bind(QStringLiteral("key"), key);
        q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
        q.execute();
        changed += q.rowsAffected();
    }
    unit.commit();
    return changed;
}

// Copies the entry's data into a new work programme row together with fixed starting values. The
// list entry itself is not changed and keeps no link to the order.
qint64 CallList::addWorkOrder(const RecordValues& entry, const QString& staffCode, const QString& staffName,
                              const QDateTime& now)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 key = m_db.genId(tr, QStringLiteral("AUTOINCISPROGRAMI"));
    const QDateTime today(now.date(), QTime(0, 0));
    // Date and time down to the second: 5 March 2024 at 14:07:09 gives "240305-140709".
    const QString fisNo = now.toString(QStringLiteral("yyMMdd-HHmmss"));
    // Blank fields become null instead of empty text. Values are trimmed here but not shortened,
    // unlike the user and staff names below.
    const auto text = [&](const char* column) {
        const QString v = entry.text(QString::fromLatin1(column)).trimmed();
        return v.isEmpty() ? QVariant() : QVariant(v);
    };
    // The generated key appears three times, as the row key, as text in EVRAKNO and as a double in
    // EVRAKKAYITNO. EVRAKTARIHI and BASLAMATARIHI hold the bare day, while BASLAMASAATI and
    // ISLEMTARIHI keep the time. The account code is taken from EKUNVAN and the e-mail from
    // OZELMAIL, as in taskRequest.
    const QList<QPair<const char*, QVariant>> values = {
        {"KAYITNO", key},
        {"FISNO", fisNo},
        {"SIRKETKODU", m_ctx.aktifsirketkodu},
        {"KULLANICI", m_ctx.kullanici.left(10)},
        {"EVRAKNO", QString::number(key)},
        {"EVRAKKAYITNO", double(key)},
        {"KAYDIALANADI", m_ctx.adsoyad.left(25)},
        {"EVRAKTARIHI", today},
        {"BASLAMATARIHI", today},
        {"BASLAMASAATI", now},
        {"ISLEMTARIHI", now},
        {"HAKEDIS", 0.0},
        {"HAKEDISCHATSINMI", QStringLiteral("H")},
        {"SONUC", QStringLiteral("BEKLIYOR")},
        {"VERILENGUNSAYISI", 1.0},
        {"MALZEMETUTARI", 0.0},
        {"MALZEMEKDVORANI", 0.0},
        {"MALZEMEKDVTUTARI", 0.0},
        {"MALZEMEGENELTUTAR", 0.0},
        {"DISALIMTUTARI", 0.0},
        {"ISCILIKTUTARI", 0.0},
        {"TOPLAMTUTAR", 0.0},
        {"MUSTERICH", QStringLiteral("H")},
        {"MUSTERIODEMEYAPTI", QStringLiteral("H")},
        {"MUSTERIODEMEATMA", QStringLiteral("H")},
        {"MUSBILGIVERILDI", QStringLiteral("H")},
        {"ZAMANINDAYAPILDI", QStringLiteral("E")},
        {"MUSTERIMEMNUN", QStringLiteral("E")},
        {"FATURAKESILDIMI", QStringLiteral("H")},
        {"KILIT", QStringLiteral("H")},
        {"PERSONELKODU", staffCode.left(15)},
        {"PERSONELADI", staffName.left(25)},
        {"PERSONELSONUC1", QStringLiteral("BEKLIYOR")},
        {"DURUMU", QStringLiteral("SERVİSTE")},
        {"CARIKOD", text("EKUNVAN")},
        {"CARIUNVAN", text("FIRMAADI")},
        {"ADRES", text("ISADRES")},
        {"TEL1", text("ISTEL1")},
        {"CEPTEL", text("CEPTEL1")},
        {"FIRMAYETKILISI", text("ADISOYADI")},
        {"MUSTERIEMAIL", text("OZELMAIL")},
        {"MUSTERIIL", text("ISIL")},
        {"MUSTERIILCE", text("ISILCE")},
        {"SIKAYET", text("ACIKLAMA")},
    };
    QList<QPair<QString, QVariant>> columns;
    for (const auto& [column, value] : values) columns.append({QString::fromLatin1(column), value});
    translation::WorkProgrammeBook(m_db, tr).insert(columns);
    unit.commit();
    return key;
}

// Only fills the request and writes nothing. The entry's key becomes the document number, so the
// entry should be saved first; an unsaved one would pass "0".
shell::TaskWindowRequest CallList::taskRequest(const RecordValues& entry) const
{
    shell::TaskWindowRequest r;
    r.gorev_il = entry.text(QStringLiteral("ISIL"));
    r.gorev_ilce = entry.text(QStringLiteral("ISILCE"));
    r.gorev_adres = entry.text(QStringLiteral("ISADRES"));
    r.gorev_evrakturu = kTaskWord;
    r.gorev_evrakno = QString::number(entry.key);
    r.gorev_carikod = entry.text(QStringLiteral("EKUNVAN"));
    r.gorev_cariunvan = entry.text(QStringLiteral("FIRMAADI"));
    r.gorev_yetkili = entry.text(QStringLiteral("ADISOYADI"));
    r.gorev_email = entry.text(QStringLiteral("OZELMAIL"));
    r.gorev_tel = entry.text(QStringLiteral("ISTEL1"));
    r.gorev_ceptel = entry.text(QStringLiteral("CEPTEL1"));
    r.gorev_isaciklama = entry.text(QStringLiteral("ACIKLAMA"));
    return r;
}

// Works in two stages: first all texts are converted and measured without touching the database,
// then the name check and the insert run in one unit of work. A refusal at either stage comes
// before anything is written.
RecordOutcome CallList::createAccount(const RecordValues& entry, const QDate& today)
{
    const QString firm = entry.text(QStringLiteral("FIRMAADI"));
    if (firm.isEmpty()) return RecordOutcome::refused(kNoFirm, QStringLiteral("FIRMAADI"));
    // The entry's fields and the card's columns they go to, with the card's widths.
    const struct {
        const char* from;
        const char* to;
        int width;
        const char* caption;
    } pairs[] = {{"FIRMAADI", "FIRMA_ADI", 60, "Firma Adı"},
                 {"ADISOYADI", "YETKILI1", 25, "Adı Soyadı"},
                 {"KAYDIALANADI", "ILGILI", 25, "Kaydı Alan"},
                 {"ISADRES", "ADRES", 70, "İş Adresi"},
                 {"ISTEL1", "TEL1", 15, "Tel 1"},
                 {"ISTEL2", "TEL2", 15, "Tel 2"},
                 {"ISFAX", "FAX_TEL", 15, "Fax"},
                 {"CEPTEL1", "CEP_TEL", 15, "Cep Tel"},
                 {"ISEMAIL", "E_MAIL", 40, "E-mail (İş)"},
                 {"VDAIRESI", "V_DAIRESI", 20, "Vergi Dairesi"},
                 {"VNO", "V_NO", 20, "Vergi No"},
                 {"ISIL", "IL", 20, "İl"},
                 {"ISILCE", "ILCE", 20, "İlçe"},
                 {"TCKIMLIKNO", "TCKIMLIKNO", 20, "TC Kimlik No"}};
    QVariantHash values;
    for (const auto& p : pairs) {
        const QString text = storedForm(entry.text(QLatin1String(p.from)));
        // Measures the stored form, because that is what the card receives. The widths equal those
        // of the entry's columns except for ADISOYADI, which may hold 40 characters while YETKILI1
        // takes 25, so a name of 30 is refused here. The refusal names the entry's column, where
        // the user can shorten the text.
        if (text.size() > p.width)
            return RecordOutcome::refused(QStringLiteral("%1 cari kartta en çok %2 karakter olabilir.")
                                              .arg(QString::fromUtf8(p.caption))
                                              .arg(p.width),
                                          QLatin1String(p.from));
        values.insert(QLatin1String(p.to), text.isEmpty() ? QVariant() : QVariant(text));
    }
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const QVariantHash sameName{{QStringLiteral("s"), m_ctx.aktifsirketkodu}, {QStringLiteral("f"), firm}};
    // The check is limited to the current company, so another company may have a card of the same
    // name.
    if (Query::scalar(m_db, tr,
                      QStringLiteral("select count(*) from FIRMALAR where SIRKETKODU = :s and FIRMA_ADI = :f"),
                      sameName)
            .toInt() > 0)
        return RecordOutcome::refused(kAccountExists, QStringLiteral("FIRMAADI"));
    const qint64 key = m_db.genId(tr, QStringLiteral("AUTOINCFIRMALAR"));
    values.insert(QStringLiteral("FIRMA_KODU"), key);
    values.insert(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // The code is derived from the key, so key 1042 gives "S1042" and codes made here differ as
    // long as the keys do.
    values.insert(QStringLiteral("CARIKOD"), QStringLiteral("S") + QString::number(key));
    values.insert(QStringLiteral("KAYIT_TARIHI"), QDateTime(today, QTime(0, 0)));
    values.insert(QStringLiteral("CARIDURUMU"), QStringLiteral("AKTİF"));
    // Fixed words are used here and for MUSTERITIPI; the entry's own OZELKOD1 and customer type
    // are not carried over to the card.
    values.insert(QStringLiteral("OZELKOD1"), QStringLiteral("ARAMA"));
    values.insert(QStringLiteral("KAYITTURU"), QStringLiteral("CARI KART"));
    values.insert(QStringLiteral("ULKE"), QStringLiteral("Türkiye"));
    values.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
    values.insert(QStringLiteral("KILIT"), QStringLiteral("H"));
    values.insert(QStringLiteral("MUSTERITIPI"), QStringLiteral("ALICI"));
    // A new card starts without movements, so debit, credit and balance are written as zero
    // instead of being left null.
    for (const char* zero : {"ISKONTOORANI", "KARORANI", "VADEGUNSAYISI", "BORC", "ALACAK", "BAKIYE"})
        values.insert(QLatin1String(zero), 0.0);
    values.insert(QStringLiteral("DURUM"), QStringLiteral("S"));
    values.insert(QStringLiteral("KDVORANI"), 18.0);
    // Column names come from the fixed list above, never from input.
    accounts::AccountBook(m_db, tr).insertCard(values);
    unit.commit();
    return RecordOutcome::ok(kAccountCreated, key);
}

// Offers the table's columns as import fields and supplies two functions, one that checks a row
// and one that writes it through newEntry and save, so imported rows obey the same rules as typed
// ones.
SheetImport CallList::importer() const
{
    QList<SheetImportField> fields;
    for (const columns::TableColumn& c : records().columns()) {
        // The company is not offered as a field, because newEntry takes it from the login; a
        // workbook column could otherwise put rows into another company.
        if (c.name == QLatin1String("SIRKETKODU")) continue;
        fields << SheetImportField{
            c.name, c.caption,
            c.type == columns::ColumnType::Date ? SheetImportField::Type::Date : SheetImportField::Type::Text, c.width};
    }
    SheetImport import(fields);
    import.check = [](const QVariantHash& v) {
        if (v.value(QStringLiteral("ISTEL1")).toString().trimmed().isEmpty()) return kNoPhone;
    if (v.value(QStringLiteral("FIRMAADI")).toString().trimmed().isEmpty()) return kNoFirm;
    return QString();
};
// The write function keeps this copy instead of a pointer to the current object, so the import may
// outlive the CallList that made it. The database behind the copy must still exist when rows are
// written.
CallList book = *this;
import.write = [book](const QVariantHash& v) mutable { RecordValues entry = book.newEntry();
// Empty cells are skipped so that the starting values survive: a row without a result stays
// "GÖRÜŞÜLMEDİ", whereas a filled cell replaces the default.
for (auto it = v.cbegin(); it != v.cend(); ++it)
    if (!it.value().isNull()) entry.set(it.key(), it.value());
const RecordOutcome outcome = book.save(entry);
// A refusal is returned as a value, so it is turned into an exception here; otherwise the import
// would take the row as written.
if (!outcome.done()) throw std::runtime_error(outcome.message.toStdString());
};  // namespace nor::messaging
return import;
}

// No separator is put between the parts: "AYŞE" and "ABC LTD" give "AYŞEABC LTD".
QString CallList::customerName(const RecordValues& entry)
{
    const QString person = entry.text(QStringLiteral("ADISOYADI"));
    const QString firm = entry.text(QStringLiteral("FIRMAADI"));
    return person.isEmpty() ? firm : person + firm;
}

// Roughly the reverse of createAccount, but with OZELKOD1 and the sector as well, the latter going
// to ARAMAGRUBU1. Changes the entry in memory only, and its key stays as it was.
void CallList::takeAccount(RecordValues& entry, const QHash<QString, QString>& card)
{
    const struct {
        const char* from;
        const char* to;
    } pairs[] = {{"FIRMA_ADI", "FIRMAADI"}, {"YETKILI1", "ADISOYADI"}, {"ADRES", "ISADRES"},
                 {"V_DAIRESI", "VDAIRESI"}, {"V_NO", "VNO"},           {"TEL1", "ISTEL1"},
                 {"TEL2", "ISTEL2"},        {"FAX_TEL", "ISFAX"},      {"CEP_TEL", "CEPTEL1"},
                 {"OZELKOD1", "OZELKOD1"},  {"SEKTOR", "ARAMAGRUBU1"}};
    // Each listed field is set without a test, so a column missing from the card yields an empty
    // text and replaces what the entry held before.
    for (const auto& p : pairs) entry.set(QLatin1String(p.to), card.value(QLatin1String(p.from)));
}

}  // namespace nor::messaging
