/*
 * Lists, prepares, saves, deletes and looks up the personnel cards of the current company in the
 * ekbilgi table. A new card takes two calls: newCard checks the right, fills the defaults from the
 * payroll parameters and takes a key, but writes nothing; save then validates the card and inserts
 * it under that key. takeAccount can fill the card from an account in between. The queries here
 * are limited to the login's company, and save and remove write inside a unit of work committed as
 * their last step.
 */
#include "personnelcards.h"

#include "database.h"
#include "payrollparameters.h"
#include "personnelrecords.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::personnel {

using columns::ColumnType;
using columns::RecordValues;
using shell::RecordOutcome;

const QString PersonnelCards::kNotesKind = QStringLiteral("PERSONEL");
const QString PersonnelCards::kPicturePrefix = QStringLiteral("PER");
const QString PersonnelCards::kCodeEmpty = QStringLiteral("Personel Kodu Boş Olamaz.");
const QString PersonnelCards::kNameEmpty = QStringLiteral("Personel Adı Boş Olamaz.");
const QString PersonnelCards::kCodeUsed =
    QStringLiteral("Bu  Personel Kodu ile Kayıtlı Personel Var. Lütfen Farklı Bir Personel Kodu Kullanınız");

namespace {

/// The card columns a new card takes from the payroll parameters, by position.
const std::pair<int, const char*> kDefaults[] = {
    {2, "MAASGRUBU"},
    {3, "ISVERENUNVANI"},
    {4, "VDAIRESIADI"},
    {5, "VDAIRESINO"},
    {6, "BODROYILI"},
    {7, "AYLIKGELIR"},
    {8, "YEVMIYESI"},
    {9, "ASGARIGECIMINDIRIMORANI"},
    {10, "AYLIKCALISILANGUNSAYISI"},
    {11, "AYLIKYOLYEMEKGUNSAYISI"},
    {12, "YEMEKBIRIMUCRETI"},
    {13, "YOLBIRIMUCRETI"},
    {14, "SIGPRIMESASKAZANCORANI"},
    {15, "SIGPRIMISCIORANI"},
    {16, "SIGPRIMISVERENORANI"},
    {17, "ISSKSIGPRIMISCIORANI"},
    {18, "ISSKSIGPRIMISVERENORANI"},
    {19, "GELIRVERGISIORANI"},
    {20, "ASGARIGECIMINDIRIMIORANI"},
    {21, "DAMGAVERGISIORANI"},
    {22, "MAASODEMEGUNU"},
    {24, "ISVERENSICILNO"},
    {30, "CINSIYET"},
    {31, "BANKAADI"},
    {32, "BANKASUBEADI"},
};

}  // namespace

PersonnelCards::PersonnelCards(Database& db, Transaction& tr, shell::LoginContext login, shell::Rights rights,
                               QDate today)
    : m_db(db), m_tr(tr), m_login(std::move(login)), m_rights(std::move(rights)), m_today(today)
{}

// Only builds the statement and its parameters; running it is left to the caller. Opened for an
// account, it narrows the list to that account's cards.
columns::ListStatement PersonnelCards::list(const PersonnelCardInputs& inputs) const
{
    columns::ListStatement s{QStringLiteral("select * from ekbilgi where sirketkodu = :company"),
                             {{QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)}}};
    if (inputs.accountMode()) {
        s.sql += QStringLiteral(" and firma_kodu = :firmakodu");
        s.params.insert(QStringLiteral("firmakodu"), static_cast<double>(inputs.firmakodu));
    }
    s.sql += QStringLiteral(" order by kayitno");
    return s;
}

// The caller's card is assigned only at the end, so a refusal leaves it as it was.
RecordOutcome PersonnelCards::newCard(const PersonnelCardInputs& inputs, const PayrollParameters& parameters,
                                      RecordValues& card)
{
    if (!m_rights.has(shell::Right::YENIKAYIT)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // The defaults are read before the key is taken: a refused card uses no number.
    RecordValues row;
    // The columns named in the table must exist in cardRecords(), because the lookup below is
    // dereferenced unchecked.
    for (const auto& [position, column] : kDefaults) {
        const QString name = QString::fromLatin1(column);
        const QString value = parameters.text(position);
        // An empty parameter leaves the column out of the row altogether, so an empty numeric
        // default is not refused as a bad number.
        if (value.isEmpty()) continue;
        // The column's type decides: for a numeric column "29,55" is stored as the number 29.55,
        // while a text column takes the parameter as it is written.
        if (cardRecords().column(name)->type == ColumnType::Number) {
            const std::optional<double> n = parameters.number(position);
            if (!n) return RecordOutcome::refused(parameters.notANumber(position));
            row.set(name, *n);
        } else {
            row.set(name, value);
        }
    }
    row.key = m_db.genId(m_tr, QStringLiteral("AUTOINCEKBILGI"));
    row.set(QStringLiteral("KAYITNO"), row.key);
    // The personnel code is the account's code when the card is opened from an account; otherwise
    // the new key serves as the code, so key 125 gives "125".
    row.set(QStringLiteral("UYENO"), inputs.accountMode() ? inputs.carikod.trimmed() : QString::number(row.key));
    row.set(QStringLiteral("FIRMA_KODU"), static_cast<double>(inputs.firmakodu));
    if (!inputs.cariunvan.isEmpty()) row.set(QStringLiteral("ADSOYAD"), inputs.cariunvan);
    row.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    card = row;
    return RecordOutcome::ok({}, row.key);
}

// Runs from the cheap checks to the write: the right, then the code and name of a new card, then
// the type of each value, and last the unit of work. A refusal over a field names its column so
// the caller can point to it.
RecordOutcome PersonnelCards::save(const RecordValues& input, bool isNew)
{
    if (!m_rights.has(shell::Right::KAYIT)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    RecordValues card = input;
    if (isNew) {
        // Goes through the same conversion that byCode applies, so the emptiness test and the
        // duplicate search see the same code.
        const QString code = shell::sqlValue(card.text(QStringLiteral("UYENO"))).toString();
        if (code.isEmpty()) return RecordOutcome::refused(kCodeEmpty, QStringLiteral("UYENO"));
        if (card.isBlank(QStringLiteral("ADSOYAD")))
            return RecordOutcome::refused(kNameEmpty, QStringLiteral("ADSOYAD"));
        // The search covers the current company only, so two companies may use the same personnel
        // code.
        if (byCode(code)) return RecordOutcome::refused(kCodeUsed, QStringLiteral("UYENO"));
    }
    // Every typed value must be one its column can hold.
    for (const columns::TableColumn& c : cardRecords().columns()) {
        // Columns the card does not carry are skipped; a partly filled card is not refused for
        // what it leaves out.
        if (!card.has(c.name)) continue;
        bool ok = true;
        (void)cardRecords().stored(c, card.values.value(c.name), &ok);
        // Only the verdict of the conversion is used here. Checking before the unit of work opens
        // lets the user get a message under the column's caption instead of a failed write.
        if (!ok) {
            const QString what = c.type == ColumnType::Date ? QStringLiteral("Geçerli bir tarih giriniz")
                                                            : QStringLiteral("Geçerli bir sayı giriniz");
            return RecordOutcome::refused(c.caption + QStringLiteral(": ") + what, c.name);
        }
    }
    // The key travels in card.key. newCard also puts it among the values, and it is taken out here
    // so that the key has a single source.
    card.values.remove(QStringLiteral("KAYITNO"));
    // Overwrites whatever company the input carried, so a card is always saved under the company
    // logged in.
    card.set(QStringLiteral("SIRKETKODU"), m_login.aktifsirketkodu);
    UnitOfWork unit(m_tr);
    if (isNew) {
        // A card from newCard already has its key and keeps it; a number is taken only for a card
        // that arrives with key 0.
        if (card.key == 0) card.key = m_db.genId(m_tr, QStringLiteral("AUTOINCEKBILGI"));
        cardRecords().insert(m_db, m_tr, card.key, card);
    } else if (cardRecords().update(m_db, m_tr, card, m_login.aktifsirketkodu) != 1) {
        // Reached when the update did not change exactly one row, for example because the card was
        // deleted meanwhile. It returns before the commit.
        return RecordOutcome::refused(QStringLiteral("Personel kartı bulunamadı."));
    }
    unit.commit();
    return RecordOutcome::ok({}, card.key);
}

// The company condition in the statement means that a key belonging to another company deletes
// nothing.
RecordOutcome PersonnelCards::remove(qint64 key)
{
    if (!m_rights.has(shell::Right::SILME)) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from ekbilgi where kayitno = :k and sirketkodu = :company"),
                {{QStringLiteral("k"), key}, {QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu)}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Changes only the card in memory; save has to follow. The account's code goes into both CARIKODU
// and UYENO, replacing the personnel code newCard gave.
void PersonnelCards::takeAccount(RecordValues& card, const AccountChoice& a)
{
    card.set(QStringLiteral("FIRMA_KODU"), static_cast<double>(a.firmaKodu));
    card.set(QStringLiteral("ADSOYAD"), a.firmaAdi);
    card.set(QStringLiteral("CARIKODU"), a.carikod);
    card.set(QStringLiteral("UYENO"), a.carikod);
    // Address, district and province, the ones the account has.
    QStringList address;
    // Empty parts are dropped before joining, so no stray separator appears: an empty address with
    // district "Kadıköy" and province "İstanbul" gives "Kadıköy - İstanbul".
    for (const QString& part : {a.adres, a.ilce, a.il})
        if (!part.trimmed().isEmpty()) address << part.trimmed();
    card.set(QStringLiteral("ADRES2"), address.join(QStringLiteral(" - ")));
    card.set(QStringLiteral("EKTEL1"), a.tel1);
    card.set(QStringLiteral("EKTEL2"), a.tel2);
    card.set(QStringLiteral("ELTEL"), a.cepTel);
}

// Gives the card with the lowest KAYITNO when several share the code. save relies on it to find a
// code already in use.
std::optional<RecordValues> PersonnelCards::byCode(const QString& uyeno)
{
    const QVariant code = shell::sqlValue(uyeno);
    // A code that converts to null cannot match with "=" in SQL, so the query is not run.
    if (code.isNull()) return std::nullopt;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from ekbilgi where sirketkodu = :company and uyeno = ") +
              shell::wideText(QStringLiteral(":code")) + QStringLiteral(" order by kayitno"));
    q.bind(QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu));
    q.bind(QStringLiteral("code"), code);
    q.execute();
    if (!q.next()) return std::nullopt;
    return cardRecords().fromQuery(q);
}

// A key that exists under another company gives none, the same as a key that does not exist.
std::optional<RecordValues> PersonnelCards::byKey(qint64 key)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from ekbilgi where kayitno = :k and sirketkodu = :company"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("company"), shell::sqlValue(m_login.aktifsirketkodu));
    q.execute();
    if (!q.next()) return std::nullopt;
    return cardRecords().fromQuery(q);
}

}  // namespace nor::personnel
