/*
 * Checks a short account entry and inserts it as a new FIRMALAR row, and also supplies a hint for
 * the code box and the list of provinces. save() runs check() and the insert inside one unit of
 * work, and reports refusals as a list of problems rather than by throwing. Entered texts pass
 * through shell::sqlValue both when they are checked and when they are written, so the two steps
 * judge the same form. Queries on existing cards are limited to the company of the login context.
 */
#include "quickentry.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::accounts {

const QString QuickEntry::kKindEmpty = QStringLiteral("Kayıt Türü Boş Olamaz.Lütfen Kayıt Türü Giriniz");
const QString QuickEntry::kCodeEmpty = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kod Giriniz");
const QString QuickEntry::kTitleEmpty = QStringLiteral("Carı Ünvan Boş Olamaz.Lütfen Carı Ünvan Giriniz");
const QString QuickEntry::kCodeUsed =
    QStringLiteral("Bu  Kod ile Kayıtlı Carı Kart Var. Yeni Cari Kod Girerken Lütfen Farklı Bir Carı Kod Kullanınız");

namespace {

// The cast gives the parameter a type of its own, 250 characters wide, whatever the width of the
// column.
const QString kCodeCount = QStringLiteral(
    "select count(*) from firmalar where carikod = cast(:carikod as varchar(250)) and sirketkodu = "
    ":sirketkodu");

// The codes are sorted as text, not as numbers: of "C9" and "C10", "C9" comes first in descending
// order. The escape clause names the backslash, so the pattern bound to :p has to use that same
// character for literal wildcards.
const QString kLastCode = QStringLiteral(
    "select distinct carikod from firmalar where carikod like cast(:p as varchar(250)) escape '\\' and sirketkodu = "
    ":sirketkodu "
    "order by 1 desc");

// The columns a quick entry fills; every other column of the card stays NULL.
const QString kInsert = QStringLiteral(
    "insert into firmalar (firma_kodu, sirketkodu, carikod, firma_adi, adres, tel1, cep_tel, v_dairesi, v_no, "
    "kayit_tarihi, il, ilce, ulke, ilgili, yetkili1, kayitturu, iskontoorani, kreditutari, borc, alacak, bakiye, "
    "durum, kdvorani, vadegunsayisi, kilit, odenmemisevraktutari, satisfiyatituru, alisfiyatituru, karorani, "
    "kullanici, degistirmetarihi) values (:firma_kodu, :sirketkodu, :carikod, :firma_adi, :adres, :tel1, :cep_tel, "
    ":v_dairesi, :v_no, :kayit_tarihi, :il, :ilce, :ulke, :ilgili, :yetkili1, :kayitturu, 0, 0, 0, 0, 0, :durum, "
    ":kdvorani, 0, :kilit, 0, :satisfiyatituru, :alisfiyatituru, 0, :kullanici, :degistirmetarihi)");

}  // namespace

// Keeps the order in which check() found the problems; with no problems the text is empty.
QString QuickEntry::Result::message() const
{
    QStringList lines;
    for (const Problem& p : problems) lines << p.message;
    return lines.join(QLatin1Char('\n'));
}

// The login context is kept as this object's own copy, while the database and transaction are
// references that must outlive it.
QuickEntry::QuickEntry(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

// Collects every problem instead of stopping at the first, so the user sees them together. An
// entry with neither code nor title, for example, gives two problems and runs no query. It opens
// no unit of work itself; save() calls it inside its own.
QList<QuickEntry::Problem> QuickEntry::check(const QuickAccount& account)
{
    QList<Problem> problems;
    // Emptiness is judged on the converted value, so a text that the conversion leaves empty is
    // refused even if something was typed.
    const auto empty = [](const QString& text) { return shell::sqlValue(text).toString().isEmpty(); };
    if (empty(account.kayitturu)) problems << Problem{kKindEmpty, QStringLiteral("kayitturu")};
    if (empty(account.carikod)) problems << Problem{kCodeEmpty, QStringLiteral("carikod")};
    if (empty(account.unvan)) problems << Problem{kTitleEmpty, QStringLiteral("unvan")};
    // An empty code already has its problem from above, and looking for cards with it would tell
    // the user nothing more.
    if (!empty(account.carikod)) {
        // Compared as it would be stored: "A'1" is the code "A`1".
        const qint64 cards = Query::scalar(m_db, m_tr, kCodeCount,
                                           {{QStringLiteral("carikod"), shell::sqlValue(account.carikod)},
                                            {QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu)}})
                                 .toLongLong();
        // Points to the same field as the empty-code problem; the two cannot occur together,
        // because this query runs only for a code that is not empty.
        if (cards > 0) problems << Problem{kCodeUsed, QStringLiteral("carikod")};
    }
    return problems;
}

// A refusal returns with firmaKodu still 0 and the problems filled; success returns with the key
// set and no problems. Result::saved() relies on both.
QuickEntry::Result QuickEntry::save(const QuickAccount& account, const QDate& today)
{
    Result result;
    // Opened before the checks so that the duplicate query and the insert belong to the same unit.
    UnitOfWork unit(m_tr);
    result.problems = check(account);
    if (!result.problems.isEmpty()) {
        // Only the checks have run at this point, so the commit just closes the unit; no card has
        // been written.
        unit.commit();
        return result;
    }
    // The key is drawn after the checks have passed, so a refused entry uses up no number.
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCFIRMALAR"));
    // Midnight of the given day, written as both the registration date and the change date, so a
    // new card starts with the two equal.
    const QDateTime day(today, QTime(0, 0));
    const auto text = [](const QString& t) { return shell::sqlValue(t); };
    // Names here must match the placeholders in kInsert. Amounts such as borc, alacak and bakiye
    // have no entry because the statement itself writes 0 for them; turning one into an input
    // means changing both places.
    Query::exec(m_db, m_tr, kInsert,
                {{QStringLiteral("firma_kodu"), key},
                 {QStringLiteral("sirketkodu"), text(m_ctx.aktifsirketkodu)},
                 {QStringLiteral("carikod"), text(account.carikod)},
                 {QStringLiteral("firma_adi"), text(account.unvan)},
                 {QStringLiteral("adres"), text(account.adres)},
                 {QStringLiteral("tel1"), text(account.tel1)},
                 {QStringLiteral("cep_tel"), text(account.ceptel)},
                 {QStringLiteral("v_dairesi"), text(account.vdairesi)},
                 {QStringLiteral("v_no"), text(account.vno)},
                 {QStringLiteral("kayit_tarihi"), day},
                 {QStringLiteral("il"), text(account.il)},
                 {QStringLiteral("ilce"), text(account.ilce)},
                 {QStringLiteral("ulke"), QStringLiteral("TÜRKİYE")},
                 {QStringLiteral("ilgili"), text(account.ilgili)},
                 {QStringLiteral("yetkili1"), text(account.yetkili1)},
                 {QStringLiteral("kayitturu"), text(account.kayitturu)},
                 {QStringLiteral("durum"), QStringLiteral("S")},
                 {QStringLiteral("kdvorani"), 18.0},
                 {QStringLiteral("kilit"), QStringLiteral("H")},
                 {QStringLiteral("satisfiyatituru"), QStringLiteral("SATISFIYATI1")},
                 {QStringLiteral("alisfiyatituru"), QStringLiteral("ALISFIYATI1")},
                 // The owner is recorded so that a user limited to his own
                 // cards finds the new one in the account picker.
                 {QStringLiteral("kullanici"), text(m_ctx.kullanici)},
                 {QStringLiteral("degistirmetarihi"), day}});
    unit.commit();
    // The result is filled only after the commit, so a failed insert or commit never hands out a
    // key.
    result.firmaKodu = key;
    // Returns the converted code rather than the typed one, so the caller can find the card by it:
    // "A'1" comes back as "A`1".
    result.carikod = text(account.carikod).toString();
    return result;
}

QString QuickEntry::lastCodeLike(const QString& typed)
{
    // An empty text would make a contains pattern that matches every code, so it gets no hint. The
    // length limit also keeps the pattern within the 250 characters of the cast: 100 characters,
    // each with an escape before it, plus a wildcard at either end make 202.
    if (shell::sqlValue(typed).toString().isEmpty() || typed.size() > 100) return {};
    return Query::scalar(m_db, m_tr, kLastCode,
                         {{QStringLiteral("p"), shell::likePattern(typed, shell::Match::Contains)},
                          {QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu)}})
        .toString();
}

// The list is built on the first call and shared by later ones. A position can't be turned into a
// plate number by adding one throughout: MUĞLA at index 47 is plate 48, but NEVŞEHİR at index 48
// is plate 50, and from there on the difference is two, up to DÜZCE at index 79 with plate 81.
const QStringList& QuickEntry::provinces()
{
    // Licence-plate order; MUŞ (49) has never been in the list.
    static const QStringList list = {
        QStringLiteral("ADANA"),         QStringLiteral("ADIYAMAN"),  QStringLiteral("AFYONKARAHİSAR"),
        QStringLiteral("AĞRI"),          QStringLiteral("AMASYA"),    QStringLiteral("ANKARA"),
        QStringLiteral("ANTALYA"),       QStringLiteral("ARTVİN"),    QStringLiteral("AYDIN"),
        QStringLiteral("BALIKESİR"),     QStringLiteral("BİLECİK"),   QStringLiteral("BİNGÖL"),
        QStringLiteral("BİTLİS"),        QStringLiteral("BOLU"),      QStringLiteral("BURDUR"),
        QStringLiteral("BURSA"),         QStringLiteral("ÇANAKKALE"), QStringLiteral("ÇANKIRI"),
        QStringLiteral("ÇORUM"),         QStringLiteral("DENİZLİ"),   QStringLiteral("DİYARBAKIR"),
        QStringLiteral("EDİRNE"),        QStringLiteral("ELAZIĞ"),    QStringLiteral("ERZİNCAN"),
        QStringLiteral("ERZURUM"),       QStringLiteral("ESKİŞEHİR"), QStringLiteral("GAZİANTEP"),
        QStringLiteral("GİRESUN"),       QStringLiteral("GÜMÜŞHANE"), QStringLiteral("HAKKARİ"),
        QStringLiteral("HATAY"),         QStringLiteral("ISPARTA"),   QStringLiteral("MERSİN"),
        QStringLiteral("İSTANBUL"),      QStringLiteral("İZMİR"),     QStringLiteral("KARS"),
        QStringLiteral("KASTAMONU"),     QStringLiteral("KAYSERİ"),   QStringLiteral("KIRKLARELİ"),
        QStringLiteral("KIRŞEHİR"),      QStringLiteral("KOCAELİ"),   QStringLiteral("KONYA"),
        QStringLiteral("KÜTAHYA"),       QStringLiteral("MALATYA"),   QStringLiteral("MANİSA"),
        QStringLiteral("KAHRAMANMARAŞ"), QStringLiteral("MARDİN"),    QStringLiteral("MUĞLA"),
        QStringLiteral("NEVŞEHİR"),      QStringLiteral("NİĞDE"),     QStringLiteral("ORDU"),
        QStringLiteral("RİZE"),          QStringLiteral("SAKARYA"),   QStringLiteral("SAMSUN"),
        QStringLiteral("SİİRT"),         QStringLiteral("SİNOP"),     QStringLiteral("SİVAS"),
        QStringLiteral("TEKİRDAĞ"),      QStringLiteral("TOKAT"),     QStringLiteral("TRABZON"),
        QStringLiteral("TUNCELİ"),       QStringLiteral("ŞANLIURFA"), QStringLiteral("UŞAK"),
        QStringLiteral("VAN"),           QStringLiteral("YOZGAT"),    QStringLiteral("ZONGULDAK"),
        QStringLiteral("AKSARAY"),       QStringLiteral("BAYBURT"),   QStringLiteral("KARAMAN"),
        QStringLiteral("KIRIKKALE"),     QStringLiteral("BATMAN"),    QStringLiteral("ŞIRNAK"),
        QStringLiteral("BARTIN"),        QStringLiteral("ARDAHAN"),   QStringLiteral("IĞDIR"),
        QStringLiteral("YALOVA"),        QStringLiteral("KARABÜK"),   QStringLiteral("KİLİS"),
        QStringLiteral("OSMANİYE"),      QStringLiteral("DÜZCE"),
    };
    return list;
}

}  // namespace nor::accounts
