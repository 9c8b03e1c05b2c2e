/*
 * Creates, checks, saves and deletes cards in `firmalar` for the company in the context, within a
 * transaction the caller supplies. newCard only fills a card in memory; the row is inserted when
 * save is called with `isNew`. save reloads a stored card, runs problems() and then writes inside
 * one unit of work, and saveListValue goes through save so that a value typed in the list meets
 * the same checks. storedValue links checking and writing: problems() calls it for its messages,
 * while insert and update call it again for the value to bind. A DbError in newCard, save,
 * saveListValue or remove is returned as an outcome through failureOutcome.
 */
#include "accountcardservice.h"

#include "accountcodenumbering.h"
#include "accountpostings.h"
#include "auditlog.h"
#include "columnlimits.h"
#include "database.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::accounts {
namespace {

using P = AccountCardParameters;

// Cached or kept by other windows: the card never writes them.
const QStringList kNeverWritten = {
    QStringLiteral("BORC"),       QStringLiteral("ALACAK"),          QStringLiteral("BAKIYE"),
    QStringLiteral("DURUM"),      QStringLiteral("SONFATURATARIHI"), QStringLiteral("SONODEMETARIHI"),
    QStringLiteral("VADETARIHI"), QStringLiteral("MUTABAKATTARIHI"),
};
// Fixed once the card exists: the code changes only through the code change.
const QStringList kInsertOnly = {col::kCariKod, col::kKayitTarihi, QStringLiteral("ODENMEMISEVRAKTUTARI")};

const QString kDeleteEvent = QStringLiteral("CARİ SİLME----");

// Dots count as blank along with spaces, so "  .  .    ", a date text with no digits in it, is
// read as no date rather than as a wrong one.
bool isBlank(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('.')) return false;
    return true;
}

// A value as its column stores it. Typed texts of number and date columns
// are read here; `problem` names one that is neither.
QVariant storedValue(const columns::TableColumn& c, const QVariant& v, const QDate& today, QString* problem)
{
    // A null value stays null whatever the column type and is never reported; whether a column may
    // be empty is decided in problems().
    if (v.isNull()) return {};
    switch (c.type) {
        case columns::ColumnType::Key:
            return v.toLongLong();
        case columns::ColumnType::Text: {
            const QVariant s = shell::sqlValue(v.toString());
            if (s.isNull()) return s;
            // A longer text is refused, never saved cut under a success message.
            if (c.width > 0 && s.toString().size() > c.width && problem)
                *problem = c.caption + QStringLiteral(" En Fazla %1 Karakter Olabilir").arg(c.width);
            // With `problem` given, a 25-character text for a 20-wide column is reported and its
            // first 20 characters are returned as well; problems() discards that value and keeps
            // the message.
            return QVariant(s.toString().left(c.width));
        }
        case columns::ColumnType::Number: {
            if (v.typeId() != QMetaType::QString) {
                // A number handed over as one is refused as a typed one is: no infinity, no 1e300.
                const double n = v.toDouble();
                if (columns::amountFits(c.name, n)) return n;
                if (problem) *problem = columns::valueTooLarge(c.caption, n);
                return {};
            }
            // An empty typed number is no value at all: it gives null, not 0, and is no problem.
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            bool ok = false;
            const double n = displayformat::parseNumber(t, &ok);
            if (!ok && problem) *problem = c.caption + QStringLiteral(" Geçerli Bir Sayı Değil");
            return ok ? QVariant(n) : QVariant();
        }
        case columns::ColumnType::Date: {
            // A plain date is stored as midnight of its day, the same as a typed one below, while
            // a QDateTime passes through with its time of day.
            if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
            if (v.typeId() == QMetaType::QDateTime) return v;
            const QString t = v.toString();
            if (isBlank(t)) return {};
            const shell::DateInput d = shell::DateInput::parse(t.trimmed(), today);
            if (d.kind != shell::DateInput::Kind::Date) {
                if (problem) *problem = c.caption + QStringLiteral(" Geçerli Bir Tarih Değil");
                return {};
            }
            return QDateTime(d.date, QTime(0, 0));
        }
    }
    // Each case above returns, so this is reached only by a column type the switch does not list.
    return v;
}

// A parameter that cannot be read as a number counts as 0 without a message. A bad rate therefore
// never stops a new card, unlike a bad code start number, which newCard refuses.
double parameterNumber(const QString& text)
{
    bool ok = false;
    const double n = displayformat::parseNumber(text.trimmed(), &ok);
    return ok ? n : 0.0;
}

// Only a truly empty value takes the fallback; a parameter holding a single space is kept as it
// is.
QString orDefault(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

}  // namespace

const QString AccountCardService::kDeleted = QStringLiteral(" Kayıt  Silindi ");

// Only references are kept, so the database, the transaction and the context must outlive the
// service. The context is read again at each call, so a change of its parameters or rights applies
// to the next operation.
AccountCardService::AccountCardService(Database& db, Transaction& tr, const CardContext& ctx)
    : m_db(db), m_tr(tr), m_ctx(ctx)
{}

// The list includes CARIKOD, so a quick-entry card starts with its source's code. While that code
// is still used in the company, problems() reports it and the user has to change it before the
// card can be saved.
const QStringList& AccountCardService::quickEntryColumns()
{
    static const QStringList columns = {
        "CARIKOD",  "FIRMA_ADI",     "KAYITTURU",   "CARIDURUMU", "FIRMA_ADI2",  "YETKILI1",     "YETKILI2",
        "YETKILI3", "ILGILI",        "V_DAIRESI",   "V_NO",       "MUSTERITIPI", "TEL1",         "TEL2",
        "TEL3",     "TEL_ALAN_KODU", "FAX_TEL",     "CEP_TEL",    "ADRES",       "ILCE",         "IL",
        "ULKE",     "POSTA_KODU",    "E_MAIL",      "WEB_ADRESI", "NOTU",        "OZELKOD1",     "OZELKOD2",
        "OZELKOD3", "ISKONTOORANI",  "KREDITUTARI", "BANKA",      "HESAPNO",     "MUHASEBEKODU",
    };
    return columns;
}

// Differs from the quick-entry list in one column each way: the registration date is copied and
// MUHASEBEKODU is not, so the card in the other company starts without a ledger code.
const QStringList& AccountCardService::companyCopyColumns()
{
    static const QStringList columns = {
        "CARIKOD",      "FIRMA_ADI",    "FIRMA_ADI2", "ADRES",    "POSTA_KODU",  "TEL1",          "TEL2",
        "TEL3",         "FAX_TEL",      "CEP_TEL",    "E_MAIL",   "V_DAIRESI",   "V_NO",          "WEB_ADRESI",
        "NOTU",         "KAYIT_TARIHI", "IL",         "ILCE",     "ULKE",        "TEL_ALAN_KODU", "YETKILI1",
        "YETKILI2",     "YETKILI3",     "OZELKOD1",   "OZELKOD2", "OZELKOD3",    "CARIDURUMU",    "KAYITTURU",
        "ISKONTOORANI", "KREDITUTARI",  "BANKA",      "HESAPNO",  "MUSTERITIPI", "ILGILI",
    };
    return columns;
}

QString AccountCardService::copyRefusedText(const QString& company)
{
    return QStringLiteral("Bu  Kod ile ") + company +
           QStringLiteral(" Şirketinde Kayıtlı Carı Kart Var. Cari Kart O Şirkete Aktarılmadı.");
}

// Inserts no card row itself: what it takes from the database is a key and, outside quick entry, a
// proposed code. A card that is given up after this leaves its key unused.
shell::RecordOutcome AccountCardService::newCard(const NewCardRequest& request, AccountCard& card)
{
    if (!m_ctx.has(shell::Right::YENIKAYIT)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    try {
        // The parameter is read before the key is taken, so a bad value costs no key.
        if (!request.quickEntrySource && !m_ctx.params.codeStartNumber())
            return shell::RecordOutcome::refused(AccountCodeNumbering::kBadStartNumber);
        // Cleared only after the refusals above, so a refused request leaves the caller's card as
        // it was. From here on nothing of the previous card survives, even if taking the key
        // fails.
        card = AccountCard{};
        card.firmaKodu = m_db.genId(m_tr, QStringLiteral("AUTOINCFIRMALAR"));
        card.set(col::kFirmaKodu, card.firmaKodu);
        const QDate today = m_ctx.today;

        // Quick entry returns before the defaults below, so parameter defaults, the proposed code
        // and the lock flag are not applied. This is also why the start number is not checked for
        // it.
        if (request.quickEntrySource) {
            for (const QString& c : quickEntryColumns()) card.set(c, request.quickEntrySource->values.value(c));
            card.set(col::kKayitTarihi, today);
            card.set(col::kSirketKodu, m_ctx.company());
            return shell::RecordOutcome::ok({}, card.firmaKodu);
        }

        // No proposal and an empty proposal are treated alike: the code is set to null, and
        // problems() then asks for one when the card is saved.
        const QString proposed = AccountCodeNumbering(m_db, m_tr, m_ctx)
                                     .propose(card.firmaKodu, request.autoCodeTicked, request.listCount)
                                     .value_or(QString());
        const auto param = [this](int p) { return m_ctx.params.value(p); };
        card.set(col::kCariKod, proposed.isEmpty() ? QVariant() : QVariant(proposed));
        card.set(col::kKayitTarihi, today);
        card.set(col::kSirketKodu, m_ctx.company());
        card.set(QStringLiteral("CARIDURUMU"), QStringLiteral("AKTİF"));
        card.set(col::kKayitTuru, QStringLiteral("CARI KART"));
        card.set(QStringLiteral("ULKE"), QStringLiteral("Türkiye"));
        card.set(QStringLiteral("KREDITUTARI"), 0.0);
        card.set(QStringLiteral("IL"), param(P::kProvince));
        card.set(QStringLiteral("TEL_ALAN_KODU"), param(P::kAreaCode));
        card.set(QStringLiteral("MUSTERITIPI"), param(P::kCustomerType));
        card.set(col::kKullanici, m_ctx.login.kullanici);
        card.set(col::kDegistirmeTarihi, today);
        // The rates and the payment days go through parameterNumber, so these columns begin as
        // numbers, 0 at the least certain, and storedValue takes its numeric branch for them.
        card.set(QStringLiteral("ISKONTOORANI"), parameterNumber(param(P::kDiscountRate)));
        card.set(QStringLiteral("KARORANI"), parameterNumber(param(P::kProfitRate)));
        card.set(col::kHesapParaBirimi, orDefault(param(P::kAccountCurrency), QStringLiteral("TL")));
        card.set(QStringLiteral("KDVORANI"), parameterNumber(param(P::kVatRate)));
        card.set(QStringLiteral("CHESAPTURU"), orDefault(param(P::kPaymentManner), QStringLiteral("ACIK")));
        card.set(QStringLiteral("FKAPALIACIK"), orDefault(param(P::kInvoiceManner), QStringLiteral("ACIK")));
        card.set(QStringLiteral("VADEGUNSAYISI"), parameterNumber(param(P::kPaymentDays)));
        card.set(QStringLiteral("OTOSTOKKODU"), param(P::kAutoStockCode));
        card.set(QStringLiteral("SATISFIYATITURU"),
                 orDefault(param(P::kSalesPriceKind), QStringLiteral("SATISFIYATI1")));
        card.set(QStringLiteral("ALISFIYATITURU"),
                 orDefault(param(P::kPurchasePriceKind), QStringLiteral("ALISFIYATI1")));
        card.set(col::kIlgili, param(P::kStaffContactText));
        // The two ledger codes are set only when their parameter has a value. Otherwise the column
        // is left out of the card, where the texts above would be set even when empty.
        if (m_ctx.params.isSet(P::kAutoSalesLedgerCode)) card.set(col::kMuhasebeKodu, param(P::kAutoSalesLedgerCode));
        if (m_ctx.params.isSet(P::kAutoPurchaseLedgerCode))
            card.set(QStringLiteral("ALIMMUHASEBEKODU"), param(P::kAutoPurchaseLedgerCode));
        card.set(QStringLiteral("ODENMEMISEVRAKTUTARI"), 0.0);
        // save() treats "E" in this column as locked, so a new card starts unlocked.
        card.set(col::kKilit, QStringLiteral("H"));
        return shell::RecordOutcome::ok({}, card.firmaKodu);
    } catch (const DbError& e) {
        return failureOutcome(e);
    }
}

// Counts the company's cards with this code. `except` leaves one key out, so that a stored card
// does not count itself as a duplicate. If sqlValue turns the code into null, the SQL comparison
// matches no row and the code counts as unused.
bool AccountCardService::codeUsed(const QString& code, std::optional<qint64> except)
{
    QString sql = QStringLiteral("select count(*) from firmalar where carikod = :c and sirketkodu = :s");
    QVariantHash params{{QStringLiteral("c"), shell::sqlValue(code)},
                        {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}};
    if (except) {
        sql += QStringLiteral(" and firma_kodu <> :k");
        params.insert(QStringLiteral("k"), *except);
    }
    return Query::scalar(m_db, m_tr, sql, params).toLongLong() > 0;
}

// The order of the list matters to save(), which puts the focus on the field of the first entry.
// Code and ledger code are demanded of new cards only, since an update does not write CARIKOD and
// older cards may lack a ledger code without being blocked.
QList<CardProblem> AccountCardService::problems(const AccountCard& card, bool isNew)
{
    QList<CardProblem> out;
    // Emptiness is judged after sqlValue, that is, on the text as it would be bound and not as it
    // was typed.
    const auto empty = [&card](const QString& c) { return shell::sqlValue(card.text(c)).toString().isEmpty(); };
    if (empty(col::kKayitTuru)) out.append({cardtext::kKindEmpty, col::kKayitTuru});
    if (isNew && empty(col::kCariKod)) out.append({cardtext::kCodeEmpty, col::kCariKod});
    if (empty(col::kFirmaAdi)) out.append({cardtext::kTitleEmpty, col::kFirmaAdi});
    if (isNew && m_ctx.params.isE(P::kRequireLedgerCode) && empty(col::kMuhasebeKodu))
        out.append({cardtext::kLedgerCodeEmpty, col::kMuhasebeKodu});
    // A limit of its own, apart from the column width tested below: a code of 10 characters passes
    // and one of 11 is refused.
    if (isNew && shell::sqlValue(card.text(col::kCariKod)).toString().size() > 10)
        out.append({cardtext::kCodeTooLong, col::kCariKod});
    // Runs the same conversion as the write but keeps only its message. Values whose key is no
    // column of the card table are skipped here, as they are in insertCard.
    for (auto it = card.values.cbegin(); it != card.values.cend(); ++it) {
        const columns::TableColumn* c = accountCards().column(it.key());
        if (!c) continue;
        QString problem;
        storedValue(*c, it.value(), m_ctx.today, &problem);
        if (!problem.isEmpty()) out.append({problem, c->name});
    }
    if (isNew) {
        if (!empty(col::kCariKod) && codeUsed(card.text(col::kCariKod), std::nullopt))
            out.append({cardtext::kCodeUsedNew, col::kCariKod});
    } else {
        // The code in `card` is ignored for an existing card, because the update never writes it.
        // The stored code is tested instead, leaving the card's own key out, so a duplicate
        // already in the table blocks saving until it is resolved.
        const std::optional<AccountCard> stored = loadAccountCard(m_db, m_tr, m_ctx.company(), card.firmaKodu);
        if (stored && codeUsed(stored->text(col::kCariKod), card.firmaKodu))
            out.append({cardtext::kCodeUsedChange, col::kCariKod});
    }
    return out;
}

// Builds the insert from the columns that the table knows and the card carries; any other is left
// out of the statement. Column names come from the table description and values are bound, so no
// card text becomes part of the SQL. Key and company are arguments because the copy for another
// company must not take over the card's own.
void AccountCardService::insertCard(const AccountCard& card, qint64 key, const QString& company,
                                    const QStringList& columns)
{
    QStringList names{col::kFirmaKodu, col::kSirketKodu}, params{QStringLiteral(":p0"), QStringLiteral(":p1")};
    QVariantList values{key, shell::sqlValue(company)};
    for (const QString& name : columns) {
        const columns::TableColumn* c = accountCards().column(name);
        if (!c || name == col::kFirmaKodu || name == col::kSirketKodu || !card.has(name)) continue;
        names << c->name;
        // The number is taken before the value is appended, so it equals the value's index: with
        // key and company at 0 and 1, the first listed column gets :p2. The binding loop below
        // relies on this.
        params << QStringLiteral(":p%1").arg(values.size());
        values << storedValue(*c, card.values.value(name), m_ctx.today, nullptr);
    }
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("insert into firmalar (") + names.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (int i = 0; i < values.size(); ++i) q.bind(QStringLiteral("p%1").arg(i), values.at(i));
    q.execute();
}

// Copies only from the source company to a different one. With parameter 17 "B", 18 "1" and 19
// "A", a card saved in A is copied to B, while one saved in B is not. The returned text is a
// notice and not a failure: the card itself is still saved. A DbError, in contrast, leaves the
// caller's unit of work uncommitted for both rows.
QString AccountCardService::copyToOtherCompany(const AccountCard& saved)
{
    const QString target = m_ctx.params.value(P::kOtherCompany);
    if (m_ctx.params.value(P::kCopyToOtherCompany) != QLatin1String("1") || target == m_ctx.company() ||
        m_ctx.params.value(P::kSourceCompany) != m_ctx.company())
        return {};
    // The other company keeps its codes unique as well: a card it already
    // has under this code is not doubled.
    const qint64 existing =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from firmalar where carikod = :c and sirketkodu = :s"),
                      {{QStringLiteral("c"), shell::sqlValue(saved.text(col::kCariKod))},
                       {QStringLiteral("s"), shell::sqlValue(target)}})
            .toLongLong();
    if (existing > 0) return copyRefusedText(target);
    // The copy is a separate card with a key of its own; no column of the list links it to the
    // original.
    insertCard(saved, m_db.genId(m_tr, QStringLiteral("AUTOINCFIRMALAR")), target, companyCopyColumns());
    return {};
}

// Rights, lock and checks come before the unit of work, so a refusal has written nothing. The
// stored row is loaded within the context's company, so a key that belongs to another company is
// answered as a missing card.
shell::RecordOutcome AccountCardService::save(const AccountCard& input, bool isNew)
{
    if (!m_ctx.has(shell::Right::KAYIT)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    try {
        std::optional<AccountCard> stored;
        if (!isNew) {
            stored = loadAccountCard(m_db, m_tr, m_ctx.company(), input.firmaKodu);
            if (!stored) return shell::RecordOutcome::refused(AccountPostings::kCardMissing);
            // The lock is read from the stored row and not from the input; otherwise a card sent
            // with the flag already cleared would unlock itself.
            if (stored->text(col::kKilit) == QLatin1String("E") && !m_ctx.has(shell::Right::TAMYETKI))
                return shell::RecordOutcome::refused(cardtext::kRowLocked);
        }
        const QList<CardProblem> found = problems(input, isNew);
        if (!found.isEmpty()) {
            QStringList lines;
            for (const CardProblem& p : found) lines << p.message;
            return shell::RecordOutcome::refused(lines.join(QLatin1Char('\n')), found.first().field);
        }

        // A copy, because the input is const. User and change date are stamped over whatever the
        // caller sent, after the checks have passed.
        AccountCard card = input;
        card.set(col::kKullanici, m_ctx.login.kullanici);
        card.set(col::kDegistirmeTarihi, m_ctx.today);
        QStringList writable;
        // Key and company are left out because they identify the row: insertCard adds them itself
        // and the update uses them in its condition.
        for (const columns::TableColumn& c : accountCards().columns())
            if (!kNeverWritten.contains(c.name) && c.name != col::kFirmaKodu && c.name != col::kSirketKodu)
                writable << c.name;

        QString notice;
        UnitOfWork unit(m_tr);
        if (isNew) {
            // A card from newCard brings its key along; one that arrives with 0 or less gets it
            // here.
            if (card.firmaKodu <= 0) card.firmaKodu = m_db.genId(m_tr, QStringLiteral("AUTOINCFIRMALAR"));
            insertCard(card, card.firmaKodu, m_ctx.company(), writable);
            notice = copyToOtherCompany(card);
        } else {
            QStringList sets;
            QVariantHash params{{QStringLiteral("k"), card.firmaKodu},
                                {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}};
            for (const QString& name : writable) {
                // Skipping a column the card does not carry keeps its stored value, whereas a
                // carried empty value overwrites it. The web password depends on this difference.
                if (kInsertOnly.contains(name) || !card.has(name)) continue;
                const columns::TableColumn* c = accountCards().column(name);
                // The hash already holds k and s, so the first column becomes p2, and each insert
                // below raises the size and so the next number. The names cannot collide with k or
                // s.
                const QString param = QStringLiteral("p%1").arg(params.size());
                sets << c->name + QStringLiteral(" = :") + param;
                params.insert(param, storedValue(*c, card.values.value(name), m_ctx.today, nullptr));
            }
            Query::exec(m_db, m_tr,
                        QStringLiteral("update firmalar set ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" where firma_kodu = :k and sirketkodu = :s"),
                        params);
        }
        // Runs for changed cards as well as new ones, and before the commit, so that card and
        // ledger account stand or fall together.
        if (m_ctx.params.isE(P::kCheckLedgerAccount))
            AccountPostings(m_db, m_tr, m_ctx)
                .ensureLedgerAccount(card.text(col::kMuhasebeKodu), card.text(col::kFirmaAdi));
        unit.commit();
        shell::RecordOutcome done = shell::RecordOutcome::ok(cardtext::kSaved, card.firmaKodu);
        // The outcome stays a success even when the other company refused the copy; the notice
        // carries that text alongside.
        done.notice = notice;
        return done;
    } catch (const DbError& e) {
        return failureOutcome(e);
    }
}

// The gate for saveListValue: a column missing here cannot be changed from the list. The code is
// not among them, but the lock flag is, so a card can be locked from the list; unlocking it then
// takes the full right that save() asks for.
const QStringList& AccountCardService::listEntryColumns()
{
    static const QStringList columns = {QStringLiteral("YETKILI1"),
                                        QStringLiteral("TEL1"),
                                        QStringLiteral("CEP_TEL"),
                                        col::kHesapParaBirimi,
                                        QStringLiteral("FIRMA_ADI2"),
                                        col::kIlgili,
                                        QStringLiteral("IL"),
                                        QStringLiteral("ILCE"),
                                        QStringLiteral("SEKTOR"),
                                        QStringLiteral("MUSTERITIPI"),
                                        QStringLiteral("OZELKOD1"),
                                        QStringLiteral("OZELKOD2"),
                                        QStringLiteral("OZELKOD3"),
                                        QStringLiteral("CARIDURUMU"),
                                        col::kKayitTuru,
                                        col::kKilit};
    return columns;
}

// Sends the whole stored card through save(), not just one column. A problem in another column,
// such as a missing title, therefore refuses this edit too, and every writable column the loaded
// card carries is written again, except the insert-only ones.
shell::RecordOutcome AccountCardService::saveListValue(qint64 firmaKodu, const QString& column, const QVariant& value)
{
    if (!listEntryColumns().contains(column)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    try {
        std::optional<AccountCard> card = loadAccountCard(m_db, m_tr, m_ctx.company(), firmaKodu);
        if (!card) return shell::RecordOutcome::refused(AccountPostings::kCardMissing);
        // The value is handed over as trimmed text whatever its type; storedValue reads it
        // according to the column.
        card->set(column, value.toString().trimmed());
        return save(*card, false);
    } catch (const DbError& e) {
        return failureOutcome(e);
    }
}

shell::RecordOutcome AccountCardService::remove(qint64 firmaKodu, const QString& shownTitle)
{
    if (!m_ctx.has(shell::Right::SILME)) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    try {
        const std::optional<AccountCard> card = loadAccountCard(m_db, m_tr, m_ctx.company(), firmaKodu);
        if (!card) return shell::RecordOutcome::refused(AccountPostings::kCardMissing);
        const QString code = card->text(col::kCariKod);
        // The ledger finds an account by its code: rows without a card would
        // belong to no one, unless another card of the company has the code.
        const qint64 movements =
            code.isEmpty()
                ? 0
                : Query::scalar(m_db, m_tr,
                                QStringLiteral("select count(*) from cari_hareket where carikod = :c and "
                                               "sirketkodu = :s"),
                                {{QStringLiteral("c"), code}, {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}})
                      .toLongLong();
        // With 5 ledger rows the only card with this code cannot be deleted, but one of two cards
        // sharing the code can, as the rows still have an owner.
        if (movements > 0 && !codeUsed(code, firmaKodu)) return shell::RecordOutcome::refused(cardtext::kHasMovements);

        QString error;
        // The deletion goes ahead only once its audit line is written. The line is outside the
        // unit of work, so it remains if the delete then fails.
        if (!shell::AuditLog::append(m_ctx.login.programyolu, kDeleteEvent, m_ctx.login.kullanici, m_ctx.company(),
                                     {shownTitle}, &error))
            return shell::RecordOutcome::refused(error);
        UnitOfWork unit(m_tr);
        Query::exec(m_db, m_tr, QStringLiteral("delete from firmalar where firma_kodu = :k and sirketkodu = :s"),
                    {{QStringLiteral("k"), firmaKodu}, {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}});
        unit.commit();
        return shell::RecordOutcome::ok(kDeleted, firmaKodu);
    } catch (const DbError& e) {
        return failureOutcome(e);
    }
}

}  // namespace nor::accounts
