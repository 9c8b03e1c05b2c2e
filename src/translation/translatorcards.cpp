/*
 * Keeps the translator cards of TERCUMANLAR for the company of the login and ties them to account
 * cards in FIRMALAR. A card starts in newCard or copyOf, and save checks it, opens or links its
 * account on request and writes everything in one unit of work. refreshFigures later reads the
 * stored card, sums its account and its jobs and writes the totals back. The column table of
 * records() serves the list, the single read, the insert and the update alike.
 */
#include "translatorcards.h"

#include "accountbalance.h"
#include "accountcard.h"
#include "database.h"
#include "query.h"
#include "recordreads.h"
#include "rights.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::translation {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;
using shell::Right;

const QString TranslatorCards::kNoNumber = QStringLiteral("Tercuman NO Boş Olamaz.Lütfen Tercuman NO Giriniz");
const QString TranslatorCards::kNoName = QStringLiteral("Tercüman Adı Boş Olamaz.Lütfen Tercüman Adı Giriniz");
const QString TranslatorCards::kNumberUsed =
    QStringLiteral("Bu  Kod ile Kayıtlı Kart Var. Yeni Kod Girerken Lütfen Farklı Bir Kod Kullanınız");
const QString TranslatorCards::kAccountOther = QStringLiteral(
    "Bu Kod ile Kayıtlı Tercüman Dışında Bir Cari Kart Var. Cari Kartını Ac İşaretini Kaldırın ya da Farklı Bir "
    "Tercuman NO Giriniz");
// The place holder receives the width of the account code column when save refuses the number.
const QString TranslatorCards::kNumberTooLong =
    QStringLiteral("Cari Kartı Açılacak Tercuman NO En Fazla %1 Karakter Olabilir");
const QString TranslatorCards::kSaved = QStringLiteral("TERCÜMAN KART BAŞARIYLA KAYDEDİLDİ.");
// Written to KAYITTURU of an opened account and compared with it on a later save, so changing the
// text would make accounts already opened look like another kind. The next constant is spelled
// without the Ü and cannot stand in for it.
const QString TranslatorCards::kAccountKind = QStringLiteral("TERCÜMAN");
const QString TranslatorCards::kNotesKind = QStringLiteral("TERCUMAN");
const QString TranslatorCards::kCopied = QStringLiteral(
    "Kaydın Kopyası Oluşturuldu.Tercuman Noyu Değiştirmeyi Unutmayınız.Sonrasında Kaydete Basarak İşlemi "
    "Tamamlayınız");

namespace {

// nextKey and save draw from this one generator, so a key reserved before the save and one drawn
// during it come from the same sequence.
const QString kGenerator = QStringLiteral("AUTOINCTERCUMLAR");

// The trimmed form is used for the checks, the account code and the job count, so surrounding
// blanks never make two numbers differ there.
QString numberText(const RecordValues& card)
{
    return card.text(QStringLiteral("TERCUMENNO")).trimmed();
}

}  // namespace

TranslatorCards::TranslatorCards(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// Built once, on the first call, and shared by reference afterwards. A column added here also
// enters the select of list(), so the table must already have it. The key column is named apart
// from the others and is not repeated among them.
const columns::TableRecords& TranslatorCards::records()
{
    static const columns::TableRecords r(QStringLiteral("TERCUMANLAR"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("TERCUMENNO", 20, "Ter.No"),
                                             textColumn("TERCUMENADI", 60, "Ter.Adı"),
                                             textColumn("CARIKOD", 20, "Cari Kodu"),
                                             textColumn("CARIUNVAN", 60, "Cari Ünvanı"),
                                             textColumn("UYRUGU", 20, "Uyruğu"),
                                             textColumn("CINSIYET", 20, "Cinsiyet"),
                                             textColumn("TCKIMLIKNO", 20, "T.C. Kimlik No"),
                                             textColumn("DOGUMYERI", 20, "Doğum Yeri"),
                                             dateColumn("DOGUMTARIHI", "Doğum Tarihi"),
                                             dateColumn("EVLILIKYILDONUMU", "Evlilik Yıldönümü"),
                                             textColumn("EGITIMDURUMU", 20, "Eğitim Durumu"),
                                             textColumn("OKULU", 30, "Okulu"),
                                             textColumn("BOLUMU", 20, "Bölümü"),
                                             textColumn("ADRES", 70, "Adres"),
                                             textColumn("IL", 20, "İl"),
                                             textColumn("ILCE", 25, "İlçe"),
                                             textColumn("ULKE", 20, "Ülke"),
                                             textColumn("TEL1", 15, "Tel 1"),
                                             textColumn("TEL2", 15, "Tel 2"),
                                             textColumn("FAX", 15, "Fax"),
                                             textColumn("CEPTEL", 15, "Cep Tel"),
                                             textColumn("EMAIL", 40, "E-Mail"),
                                             textColumn("EMAIL2", 40, "E-Mail 2"),
                                             textColumn("ILETISIMSEKLI", 40, "İletişim"),
                                             textColumn("WEB", 40, "Web"),
                                             textColumn("VDAIRESI", 20, "V.Dairesi"),
                                             textColumn("VNO", 20, "V.No"),
                                             textColumn("BANKAADI", 20, "Banka"),
                                             textColumn("BANKASUBESI", 20, "Şube"),
                                             textColumn("HESAPNO", 20, "Hesap No"),
                                             textColumn("ACIKLAMA", 200, "Açıklama"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("OZELKOD1", 15, "Özel Kod 1"),
                                             textColumn("OZELKOD2", 15, "Özel Kod 2"),
                                             textColumn("OZELKOD3", 15, "Özel Kod 3"),
                                             textColumn("KAYITTURU", 15, "Kayıt Türü"),
                                             textColumn("TERCUMANTIPI", 15, "Tercüman Tipi"),
                                             numberColumn("KDVORANI", "Kdv %"),
                                             textColumn("ODEMETURU", 15, "Ödeme Türü"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             textColumn("CEVIRIGUNLERI", 40, "Çeviri Günleri"),
                                             textColumn("CEVIRISAATLERI", 15, "Çeviri Saatleri"),
                                             textColumn("ANADILI", 20, "Ana Dili"),
                                             textColumn("BILDIGIDIL1", 20, "1.Dil"),
                                             textColumn("BILDIGIDIL2", 20, "2.Dil"),
                                             textColumn("BILDIGIDIL3", 20, "3.Dil"),
                                             textColumn("BILDIGIDILSEVIYE1", 10, "1.Dil Seviye"),
                                             textColumn("BILDIGIDILSEVIYE2", 10, "2.Dil Seviye"),
                                             textColumn("BILDIGIDILSEVIYE3", 10, "3.Dil Seviye"),
                                             textColumn("BILDIGIDILYEMINLI1", 1, "1.Dil Yeminli"),
                                             textColumn("BILDIGIDILYEMINLI2", 1, "2.Dil Yeminli"),
                                             textColumn("BILDIGIDILYEMINLI3", 1, "3.Dil Yeminli"),
                                             textColumn("BILDIGIDILHIZMETI1", 15, "1.Dil Hizmet"),
                                             textColumn("BILDIGIDILHIZMETI2", 15, "2.Dil Hizmet"),
                                             textColumn("BILDIGIDILHIZMETI3", 15, "3.Dil Hizmet"),
                                             numberColumn("BILDIGIDILKAPASITE1", "1.Dil Kapasite"),
                                             numberColumn("BILDIGIDILKAPASITE2", "2.Dil Kapasite"),
                                             numberColumn("BILDIGIDILKAPASITE3", "3.Dil Kapasite"),
                                             numberColumn("BILDIGIDILUCRETI1", "1.Dil Ücret"),
                                             numberColumn("BILDIGIDILUCRETI2", "2.Dil Ücret"),
                                             numberColumn("BILDIGIDILUCRETI3", "3.Dil Ücret"),
                                             textColumn("BILDIGITUMDILLER", 150, "Bildiği Diller"),
                                             textColumn("REFERANLARI", 100, "Referansları"),
                                             textColumn("DEGERLENDIRME", 250, "Değerlendirme"),
                                             numberColumn("YAPILANODEMETUTARI", "Yapılan Ödeme"),
                                             numberColumn("ALDIGIISTUTARI", "Aldığı İş Tutarı"),
                                             numberColumn("KALANBAKIYE", "Kalan Bakiye"),
                                             textColumn("BAKIYEDURUMU", 1, "B/A"),
                                             numberColumn("ALDIGIISADETI", "Aldığı İş Adedi"),
                                             numberColumn("YAPTIGITOPLAMKAREKTER", "Toplam Karakter"),
                                             numberColumn("PERFORMANS", "Per.Puan"),
                                         });
    return r;
}

// The names hold letters outside Latin-1, hence fromUtf8 here where column names get by with
// fromLatin1. feeFor compares languages letter by letter, so after a changed spelling here a card
// stored with the old one no longer matches the new one.
const QStringList& TranslatorCards::languages()
{
    static const QStringList list = [] {
        QStringList out;
        for (const char* l :
             {"İNGİLİZCE",     "ALMANCA",    "FRANSIZCA", "İTALYANCA", "İSPANYOLCA",   "RUSÇA",      "ARAPÇA",
              "AZERİCE",       "BALKARCA",   "BELARUSÇA", "BOŞNAKÇA",  "BULGARCA",     "ÇEKÇE",      "ÇİNCE",
              "DANİMARKACA",   "FARSÇA",     "FİNCE",     "GÜRCÜCE",   "HIRVATÇA",     "HOLLANDACA", "FELEMENKÇE",
              "İBRANİCE",      "İSVEÇÇE",    "JAPONCA",   "KAZAKÇA",   "KIRGIZCA",     "KORECE",     "LATİNCE",
              "MACARCA",       "MAKEDONCA",  "MOLDOVACA", "NORVEÇÇE",  "OSMANLICA",    "ÖZBEKÇE",    "POLONYACA",
              "LEHÇE",         "PORTEKİZCE", "ROMENCE",   "SIRPÇA",    "SLAV DİLLERİ", "SLOVAKÇA",   "SLOVENCE",
              "TÜRKİ DİLLERİ", "TÜRKÇE",     "TÜRKMENCE", "UKRAYNACA", "URDUCA",       "YUNANCA"})
            out << QString::fromUtf8(l);
        return out;
    }();
    return list;
}

// Selects the key first and then the columns in the order of records(), with the highest key on
// top. Only column names from that fixed table are joined into the text; the company is bound as a
// parameter.
columns::ListStatement TranslatorCards::list() const
{
    QStringList names{records().keyColumn()};
    for (const columns::TableColumn& c : records().columns()) names << c.name;
    return {QStringLiteral("select ") + names.join(QStringLiteral(", ")) +
                QStringLiteral(" from TERCUMANLAR where SIRKETKODU = :company order by KAYITNO desc"),
            {{QStringLiteral("company"), m_ctx.aktifsirketkodu}}};
}

// Jobs are matched by the account code they carry, not by the key of the card. takeTranslator
// copies that code from CARIKOD, and save makes CARIKOD equal to the translator's number when it
// opens or links an account, which is why the number can be used here.
columns::ListStatement TranslatorCards::jobsOf(const QString& number) const
{
    return {QStringLiteral("select * from TERCUME where SIRKETKODU = :company and CEVIRMENCARIKOD = :number order "
                           "by ALIMTARIHI"),
            {{QStringLiteral("company"), m_ctx.aktifsirketkodu}, {QStringLiteral("number"), number.trimmed()}}};
}

std::optional<RecordValues> TranslatorCards::card(qint64 key) const
{
    return columns::readRecord(m_db, records(), key, m_ctx.aktifsirketkodu);
}

// Reserves a key before the card is stored; save keeps any key above 0 and draws one itself only
// for the rest.
qint64 TranslatorCards::nextKey() const
{
    return m_db.genId(kGenerator);
}

std::optional<qint64> TranslatorCards::accountKey(const QString& code) const
{
    return accounts::accountCardKey(m_db, m_db.defaultTransaction(), m_ctx.aktifsirketkodu, code);
}

// Proposes the key as the translator's number as well: key 57 gives the number "57". The record
// exists in memory only until save inserts it, and the registration date is stored at midnight.
RecordValues TranslatorCards::newCard(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("TERCUMENNO"), QString::number(key));
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("ULKE"), QStringLiteral("TÜRKİYE"));
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    return r;
}

// Everything but the key and the registration date comes from the source, including TERCUMENNO.
// Saved as a new card in the same company as its stored source, the copy is refused with
// kNumberUsed until that number is changed.
RecordValues TranslatorCards::copyOf(const RecordValues& source, qint64 key, const QDate& today)
{
    RecordValues r = source;
    r.key = key;
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    return r;
}

// Joins the mother tongue and the three further languages in that order, skipping blanks and
// repeats: TÜRKÇE, ALMANCA, ALMANCA and a blank give "TÜRKÇE ALMANCA". A name may itself contain a
// blank, as SLAV DİLLERİ does, so the text cannot be split back into languages. With names of at
// most 20 characters the result reaches 4 × 20 + 3 = 83, within the 150 of its column.
QString TranslatorCards::knownLanguages(const RecordValues& card)
{
    QStringList known;
    for (const char* column : {"ANADILI", "BILDIGIDIL1", "BILDIGIDIL2", "BILDIGIDIL3"}) {
        const QString language = card.text(QString::fromLatin1(column)).trimmed();
        if (!language.isEmpty() && !known.contains(language)) known << language;
    }
    return known.join(QLatin1Char(' '));
}

// Looks through the three numbered languages and returns the fee with the same number: a match in
// BILDIGIDIL2 returns BILDIGIDILUCRETI2. If a language is entered twice, the lower number wins.
// The mother tongue has no fee column and is not searched. An empty result means that no fee entry
// fits, which callers can tell from a fee of 0.
std::optional<double> TranslatorCards::feeFor(const RecordValues& card, const QString& language)
{
    const QString wanted = language.trimmed();
    // Without this exit a blank language would match the first unused slot of the card.
    if (wanted.isEmpty()) return std::nullopt;
    for (int n = 1; n <= 3; ++n)
        if (card.text(QStringLiteral("BILDIGIDIL%1").arg(n)).trimmed() == wanted)
            return card.number(QStringLiteral("BILDIGIDILUCRETI%1").arg(n));
    return std::nullopt;
}

// Works in steps: checks of a new card, the derived language text, the account, then the card
// itself. The card is taken by value, so the account code, title and key set here do not reach the
// caller's record; the outcome hands back the key, and the rest has to be read again.
RecordOutcome TranslatorCards::save(RecordValues card, bool isNew, bool openAccount, const QDate& today)
{
    Transaction& tr = m_db.defaultTransaction();
    const QString company = m_ctx.aktifsirketkodu;
    const QString number = numberText(card);
    const QString name = card.text(QStringLiteral("TERCUMENADI")).trimmed();
    if (isNew) {
        if (number.isEmpty()) return RecordOutcome::refused(kNoNumber, QStringLiteral("TERCUMENNO"));
        if (name.isEmpty()) return RecordOutcome::refused(kNoName, QStringLiteral("TERCUMENADI"));
        // Counts within the company only, so two companies may use the same number. Leaving out
        // the card's own key keeps a row from being counted as its own duplicate.
        const qint64 used =
            Query::scalar(m_db, tr,
                          QStringLiteral("select count(*) from TERCUMANLAR where SIRKETKODU = :company and "
                                         "TERCUMENNO = :number and KAYITNO <> :key"),
                          {{QStringLiteral("company"), company},
                           {QStringLiteral("number"), number},
                           {QStringLiteral("key"), card.key}})
                .toLongLong();
        if (used > 0) return RecordOutcome::refused(kNumberUsed, QStringLiteral("TERCUMENNO"));
    }
    // Derived again on each save, for new and existing cards alike, so the stored text follows the
    // four language fields whatever the caller put there.
    card.set(QStringLiteral("BILDIGITUMDILLER"), knownLanguages(card));

    if (isNew && openAccount) {
        // The account card takes the number as its code: it must fit there whole.
        const columns::TableColumn* code = accounts::accountCards().column(QStringLiteral("CARIKOD"));
        // Tested before anything is written. With a code width of 15, a number of 16 characters is
        // refused and one of 15 passes; a missing column or a width of 0 sets no limit.
        if (code && code->width > 0 && number.size() > code->width)
            return RecordOutcome::refused(kNumberTooLong.arg(code->width), QStringLiteral("TERCUMENNO"));
    }
    // Account and card share this unit and are committed together at the end, so that no account
    // is kept for a card that failed. The refusals below return without reaching the commit.
    UnitOfWork unit(tr);
    if (isNew && openAccount) {
        // The account card of the translator's number: an existing one of a
        // translator is linked, one of any other kind keeps its code for itself.
        Query q(m_db, tr);
        // If several accounts carry the code, the one with the lowest FIRMA_KODU decides.
        q.prepare(
            QStringLiteral("select first 1 CARIKOD, FIRMA_ADI, KAYITTURU from FIRMALAR where CARIKOD = :code and "
                           "SIRKETKODU = :company order by FIRMA_KODU"));
        q.bind(QStringLiteral("code"), number);
        q.bind(QStringLiteral("company"), company);
        q.execute();
        if (q.next()) {
            // An account of another kind, such as a customer with the same code, must not receive
            // the translator's postings. Nothing has been written by this save at this point.
            if (q.value(2).toString().trimmed() != kAccountKind)
                return RecordOutcome::refused(kAccountOther, QStringLiteral("TERCUMENNO"));
            // A linked account stays unchanged; the card takes over its title, which may differ
            // from the translator's name.
            card.set(QStringLiteral("CARIKOD"), q.value(0).toString().trimmed());
            card.set(QStringLiteral("CARIUNVAN"), q.value(1).toString().trimmed());
        } else {
            // Hands over the stored value rather than its text, so the registration date remains a
            // date in the account.
            const auto text = [&](const char* column) { return card.values.value(QString::fromLatin1(column)); };
            RecordValues account;
            account.set(QStringLiteral("SIRKETKODU"), company);
            account.set(QStringLiteral("CARIKOD"), number);
            account.set(QStringLiteral("FIRMA_ADI"), name);
            // Each pair names the account's column first and the card's column second; several
            // differ, such as FAX_TEL filled from FAX. Swapping a pair would read a column the
            // card does not have.
            for (const auto& [to, from] : {std::pair{"ADRES", "ADRES"},
                                           std::pair{"TEL1", "TEL1"},
                                           std::pair{"TEL2", "TEL2"},
                                           std::pair{"FAX_TEL", "FAX"},
                                           std::pair{"CEP_TEL", "CEPTEL"},
                                           std::pair{"E_MAIL", "EMAIL"},
                                           std::pair{"V_DAIRESI", "VDAIRESI"},
                                           std::pair{"V_NO", "VNO"},
                                           std::pair{"WEB_ADRESI", "WEB"},
                                           std::pair{"NOTU", "ACIKLAMA"},
                                           std::pair{"KAYIT_TARIHI", "KAYITTARIHI"},
                                           std::pair{"IL", "IL"},
                                           std::pair{"ILCE", "ILCE"},
                                           std::pair{"ULKE", "ULKE"},
                                           std::pair{"OZELKOD1", "OZELKOD1"},
                                           std::pair{"OZELKOD2", "OZELKOD2"},
                                           std::pair{"OZELKOD3", "OZELKOD3"},
                                           std::pair{"BANKA", "BANKAADI"},
                                           std::pair{"HESAPNO", "HESAPNO"},
                                           std::pair{"HESAPPARABIRIMI", "PARABIRIMI"}})
                account.set(QString::fromLatin1(to), text(from));
            account.set(QStringLiteral("CARIDURUMU"), QStringLiteral("AKTİF"));
            // This mark lets a later save with the same number link the account instead of
            // refusing it.
            account.set(QStringLiteral("KAYITTURU"), kAccountKind);
            account.set(QStringLiteral("KREDITUTARI"), 0.0);
            // The account gets a key from its own generator, separate from the one that numbers
            // the cards.
            accounts::accountCards().insert(m_db, tr, m_db.genId(tr, QStringLiteral("AUTOINCFIRMALAR")), account);
            card.set(QStringLiteral("CARIKOD"), number);
            card.set(QStringLiteral("CARIUNVAN"), name);
        }
    }
    if (isNew) {
        // A key reserved by nextKey is kept. Otherwise the new one is stored in the card, because
        // the insert and the outcome below both read it from there.
        if (card.key <= 0) card.key = m_db.genId(tr, kGenerator);
        // The company comes from the login and overrides whatever the passed card holds.
        card.set(QStringLiteral("SIRKETKODU"), company);
        records().insert(m_db, tr, card.key, card);
    } else {
        // The company is taken out of the changed values and passed separately, so an edit does
        // not carry a card over to another company.
        RecordValues change = card;
        change.values.remove(QStringLiteral("SIRKETKODU"));
        // No row changed means that the key does not exist in this company, for instance because
        // the card was deleted while it was open.
        if (records().update(m_db, tr, change, company) == 0)
            return RecordOutcome::refused(QStringLiteral("Tercüman Kartı Bulunamadı"));
    }
    unit.commit();
    Q_UNUSED(today);
    return RecordOutcome::ok(kSaved, card.key);
}

// Deletes the card row alone; the linked account and the translator's jobs are not touched here. A
// key that matches no row still ends in an ok outcome, so deleting twice is no error.
RecordOutcome TranslatorCards::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query::exec(m_db, tr, QStringLiteral("delete from TERCUMANLAR where KAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Combines two sources: money from the account named by CARIKOD, in the card's currency, and job
// figures from TERCUME by the translator's number. It works from the stored card, so edits not yet
// saved have no influence. An unknown key returns the empty figures and writes nothing.
TranslatorFigures TranslatorCards::refreshFigures(qint64 key)
{
    TranslatorFigures f;
    const std::optional<RecordValues> stored = card(key);
    if (!stored) return f;
    Transaction& tr = m_db.defaultTransaction();
    const QString company = m_ctx.aktifsirketkodu;
    const QString code = stored->text(QStringLiteral("CARIKOD")).trimmed();
    QString currency = stored->text(QStringLiteral("PARABIRIMI")).trimmed();
    // The same currency that newCard enters, for cards stored without one.
    if (currency.isEmpty()) currency = QStringLiteral("TL");
    accounts::CardBalance balance;
    balance.account = {company, code};
    // A card without an account sums no row.
    if (!code.isEmpty()) balance.figures = accounts::AccountBalance(m_db, tr).sum(balance.account, currency);
    // Set after the sum, because its result replaces the figures as a whole, and also needed when
    // no sum was made. It has to precede statusPanels, which is built from this balance.
    balance.figures.currency = currency;
    f.panels = balance.statusPanels();
    f.borc = balance.figures.borc;
    f.alacak = balance.figures.alacak;
    f.bakiye = balance.figures.bakiye();
    f.side = accounts::balanceSideLetter(balance.figures.side());

    Query q(m_db, tr);
    // An aggregate without grouping returns one row even when there are no jobs; the sums are then
    // NULL and read as 0.
    q.prepare(
        QStringLiteral("select count(*), sum(PERPUAN), sum(KARAKTERSAYISI) from TERCUME where "
                       "CEVIRMENCARIKOD = :number and SIRKETKODU = :company"));
    q.bind(QStringLiteral("number"), numberText(*stored));
    q.bind(QStringLiteral("company"), company);
    q.execute();
    if (q.next()) {
        f.jobs = q.value(0).toLongLong();
        f.characters = q.value(2).toDouble();
        // The average counts each job, also one without points, since the sum is divided by
        // count(*): points of 8, NULL and 10 give 18 / 3 = 6, where avg would give 9. Without jobs
        // the value stays unset, which also avoids a division by zero.
        if (f.jobs > 0) f.performance = q.value(1).toDouble() / static_cast<double>(f.jobs);
    }
    // Either right is enough to store the figures. A user with neither still receives them for
    // display, together with the refusal, and the card stays as it was.
    if (!m_rights.has(Right::DEGISTIRME) && !m_rights.has(Right::KAYIT)) {
        f.refusal = shell::refusal::kNotAuthorised;
        return f;
    }
    // A fresh record with nothing but the key and the figures, so the other fields of the card are
    // not sent back with values read earlier.
    RecordValues change;
    change.key = key;
    // In a translator's account the debit side is what has been paid and the credit side is the
    // value of the work taken.
    change.set(QStringLiteral("YAPILANODEMETUTARI"), f.borc);
    change.set(QStringLiteral("ALDIGIISTUTARI"), f.alacak);
    change.set(QStringLiteral("KALANBAKIYE"), f.bakiye);
    change.set(QStringLiteral("BAKIYEDURUMU"), f.side);
    change.set(QStringLiteral("ALDIGIISADETI"), static_cast<double>(f.jobs));
    change.set(QStringLiteral("YAPTIGITOPLAMKAREKTER"), f.characters);
    // Left out when there are no jobs, so that no average of 0 is put forward for a translator who
    // has not been rated.
    if (f.performance) change.set(QStringLiteral("PERFORMANS"), *f.performance);
    UnitOfWork unit(tr);
    records().update(m_db, tr, change, company);
    unit.commit();
    return f;
}

}  // namespace nor::translation
