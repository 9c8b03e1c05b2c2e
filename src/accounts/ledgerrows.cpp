/*
 * Works behind a screen that edits rows of the current-account ledger: it fills in a new row,
 * checks it, saves or deletes it, and brings the account cards' balances along. Saving and
 * deleting follow one path on the session's default transaction: open a unit of work, lock the
 * card, change the row, refresh the card, then commit. A return or exception before the commit
 * undoes the whole unit. Refusals the user can act on come back in the outcome structures, while
 * other failures leave as exceptions. The remaining methods compute a debit or a due date from
 * typed text, or change descriptions in bulk.
 */
#include "ledgerrows.h"

#include "accountpostings.h"
#include "auditlog.h"
#include "cashbook.h"
#include "currencyequivalents.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::accounts {
namespace {

// Shared by both deletion paths, so that debit and credit look the same in their audit lines.
const QString kShownAmount = QStringLiteral("#,##0.00");

// Trimming makes a field holding only spaces count as empty in saveProblems(), and keeps padding
// out of the account codes used for locking and refreshing.
QString text(const Dataset& ds, const char* field)
{
    return ds.asString(QString::fromLatin1(field)).trimmed();
}

bool editing(const Dataset& ds)
{
    return ds.state() == Dataset::State::Insert || ds.state() == Dataset::State::Edit;
}

// A refused audit line undoes the deletion it was to record.
struct AuditRefused {
    // The text writeAudit() gave; remove() hands it on as the outcome's refusal.
    QString reason;
};

// Shows the rows as the database holds them after a rolled-back unit.
void refreshQuietly(Dataset& list)
{
    // Callers run this inside a catch block and then rethrow or report the first error. A DbError
    // escaping from here would take that error's place, so it is swallowed.
    try {
        list.refresh();
    } catch (const DbError&) {
        // The caller reports the first error; the list shows what it had.
    }
}

// Keeps "no value" apart from zero: an empty optional is stored as null, 0.0 as 0.
QVariant orNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant orNull(const QString& value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// Writes the rate and the USD and EURO values of the row being edited, as
// every posting stores them; the refusal when its own currency has no rate.
QString valueAtDayRate(Database& db, Transaction& tr, Dataset& list)
{
    // The overload taking a PostingRow does the valuation; this one carries the edited fields into
    // such a row and the results back.
    PostingRow row;
    row.borc = list.asDouble(QStringLiteral("BORC"));
    row.alacak = list.asDouble(QStringLiteral("ALACAK"));
    row.parabirimi = text(list, "PARABIRIMI");
    row.islemtarihi = list.asDateTime(QStringLiteral("ISLEMTARIHI"));
    // The rate is handed over only when the field holds one, so a missing rate is not mistaken for
    // a rate of zero.
    if (!list.isNull(QStringLiteral("DOVIZKURU"))) row.dovizkuru = list.asDouble(QStringLiteral("DOVIZKURU"));
    // Returns before the first setValue(), so a refused row keeps what the user typed.
    if (const QString refusal = accounts::valueAtDayRate(db, tr, row); !refusal.isEmpty()) return refusal;
    // All seven fields are written even when a result is absent. The null then clears an
    // equivalent left from the row's earlier amount or currency.
    list.setValue(QStringLiteral("DOVIZKURU"), orNull(row.dovizkuru));
    list.setValue(QStringLiteral("D_BORC"), orNull(row.dBorc));
    list.setValue(QStringLiteral("D_ALACAK"), orNull(row.dAlacak));
    list.setValue(QStringLiteral("D_PARABIRIMI"), orNull(row.dParabirimi));
    list.setValue(QStringLiteral("E_BORC"), orNull(row.eBorc));
    list.setValue(QStringLiteral("E_ALACAK"), orNull(row.eAlacak));
    list.setValue(QStringLiteral("E_PARABIRIMI"), orNull(row.eParabirimi));
    return {};
}

}  // namespace

const QString LedgerRows::kKindRefusedOnSave = QStringLiteral(
    "İşlem Türü DEVİR veya C.Hareket Olandan Farklı Kayıtları Bu Ekrandan Giremessiniz. Diğerlerini Kaynağından "
    "Girmelisiniz");
const QString LedgerRows::kKindRefusedOnChange = QStringLiteral(
    "İşlem Türü DEVİR ,C.Hareket ve Virman Olandan Farklı Kayıtları Bu Ekrandan Giremessiniz. Diğerlerini "
    "Kaynağından Girmelisiniz");
const QString LedgerRows::kCurrencyEmpty = QStringLiteral("Döviz Türü Boş Olamaz");
const QString LedgerRows::kNumberEmpty = QStringLiteral("Evrak No Boş Olamaz");
const QString LedgerRows::kCodeEmpty = QStringLiteral("Cari Kodu Boş Olamaz");
const QString LedgerRows::kDateEmpty = QStringLiteral("Tarih Boş Olamaz");
// Both remove() and removeErroneous() log under this event, through writeAudit().
const QString LedgerRows::kDeleteEvent = QStringLiteral("C.H SİLME----");
const QString LedgerRows::kKeyQuestion = QStringLiteral("Hatalı Kayda Ait Ref.No Giriniz");
const QString LedgerRows::kWrongKey = QStringLiteral("Ref.No Yanlış Girdildi");
const QString LedgerRows::kErroneousDeleted = QStringLiteral("Hatalı Kayıt Silindi");
const QString LedgerRows::kDueDaysQuestion = QStringLiteral("Vade Gün Sayısı Giriniz");

LedgerRows::LedgerRows(shell::Session& session, QDate today) : m_session(session), m_today(today) {}

QString LedgerRows::company() const
{
    return m_session.ctx.aktifsirketkodu;
}

// Puts the starting values into a new row. The movement kind is preset to CHareket, and the dates
// come from the day given to the constructor, at midnight, not from the clock.
void LedgerRows::newRowDefaults(Dataset& list, const LedgerOpenInputs& inputs,
                                const LedgerWindowSettings& settings) const
{
    const QDateTime today(m_today, QTime(0, 0));
    list.setValue(QStringLiteral("ISLEMTARIHI"), today);
    list.setValue(QStringLiteral("VADETARIHI"), today);
    list.setValue(QStringLiteral("SIRKETKODU"), company());
    list.setValue(QStringLiteral("ISLEMTURU"), movementKindText(MovementKind::CHareket));
    list.setValue(QStringLiteral("BORC"), 0.0);
    list.setValue(QStringLiteral("ALACAK"), 0.0);
    list.setValue(QStringLiteral("KULLANICI"), m_session.ctx.kullanici);
    QString currency = settings.paraBirimi;
    if (inputs.hasAccount()) {
        list.setValue(QStringLiteral("CARIKOD"), inputs.carikod.trimmed());
        list.setValue(QStringLiteral("CARIUNVAN"), inputs.cariunvan.trimmed());
        // The account's own currency wins over the one in the settings, but a blank one does not.
        // With TL in the settings, an account opened in USD starts the row in USD, and one without
        // a currency starts it in TL.
        if (!inputs.parabirimi.trimmed().isEmpty()) currency = inputs.parabirimi.trimmed();
    }
    list.setValue(QStringLiteral("PARABIRIMI"), currency);
    if (settings.ozelKodIslemi != QLatin1String("YOK")) {
        list.setValue(QStringLiteral("OZELKOD1"), QStringLiteral("0"));
        list.setValue(QStringLiteral("OZELKOD2"), QStringLiteral("0"));
    }
}

// Replaces all five fields together, so a currency or contact entered before the account was
// chosen is overwritten by the account's.
void LedgerRows::applyAccount(Dataset& list, const LedgerAccountChoice& choice)
{
    list.setValue(QStringLiteral("CARIUNVAN"), choice.firmaAdi);
    list.setValue(QStringLiteral("CARIKOD"), choice.carikod);
    list.setValue(QStringLiteral("SATISTEMSILCISI"), choice.ilgili);
    list.setValue(QStringLiteral("MUHASEBEKODU"), choice.muhasebekodu);
    list.setValue(QStringLiteral("PARABIRIMI"), choice.hesapparabirimi);
}

// Collects the problems instead of stopping at the first, each with the field it concerns. A new
// row lacking both currency and account code yields two entries, currency first. A dataset that is
// not being edited yields none.
QList<LedgerRowProblem> LedgerRows::saveProblems(const Dataset& list, const LedgerWindowSettings& settings)
{
    QList<LedgerRowProblem> out;
    if (!editing(list)) return out;
    if (!isManualMovementKind(text(list, "ISLEMTURU"))) {
        out << LedgerRowProblem{kKindRefusedOnSave, QStringLiteral("ISLEMTURU")};
        // A row of a refused kind cannot be saved here whatever its other fields hold, so they are
        // not checked.
        return out;
    }
    // The required fields are checked for new rows only; for a changed row the movement kind is
    // the sole test here.
    if (list.state() != Dataset::State::Insert) return out;
    if (text(list, "PARABIRIMI").isEmpty()) out << LedgerRowProblem{kCurrencyEmpty, QStringLiteral("PARABIRIMI")};
    if (settings.evrakNoZorunlu && text(list, "EVRAKNO").isEmpty())
        out << LedgerRowProblem{kNumberEmpty, QStringLiteral("EVRAKNO")};
    if (text(list, "CARIKOD").isEmpty()) out << LedgerRowProblem{kCodeEmpty, QStringLiteral("CARIKOD")};
    if (list.isNull(QStringLiteral("ISLEMTARIHI"))) out << LedgerRowProblem{kDateEmpty, QStringLiteral("ISLEMTARIHI")};
    return out;
}

// Runs on the default transaction, the same one the callers open their unit on. The balance is
// therefore worked out with the changed row in view and is committed or rolled back with it.
CardBalance LedgerRows::refreshCard(const QString& carikod, const QString& currency)
{
    BalanceRequest request(AccountRef{company(), carikod});
    request.defaultCurrency = currency;
    return AccountBalance(m_session.db, m_session.db.defaultTransaction()).bakiye_hesabi(request);
}

bool LedgerRows::writeAudit(const QStringList& fields, QString* error) const
{
    return shell::AuditLog::append(m_session.ctx.programyolu, kDeleteEvent, m_session.ctx.kullanici, company(), fields,
                                   error);
}

// Ends in one of three ways: `saved` is true after the commit, `problems` is filled and nothing is
// written, or an exception leaves. When the list is not being edited, the outcome comes back with
// neither. `inserted` tells which kind of save was tried, not that it succeeded.
LedgerSaveOutcome LedgerRows::save(Dataset& list, const LedgerWindowSettings& settings)
{
    LedgerSaveOutcome outcome;
    if (!editing(list)) return outcome;
    outcome.problems = saveProblems(list, settings);
    if (!outcome.problems.isEmpty()) return outcome;

    Database& db = m_session.db;
    Transaction& tr = db.defaultTransaction();
    outcome.inserted = list.state() == Dataset::State::Insert;
    // Taken before the post for the lookup of the old account and the cash-row link. Both concern
    // changed rows only, so a new row gets by with 0.
    const qint64 key = outcome.inserted ? 0 : list.asInteger(QStringLiteral("KAYITNO"));
    bool posted = false;
    try {
        // Lives inside the try block on purpose: it is destroyed, and so rolled back, before a
        // handler runs. The refresh in the handler then reads the restored rows.
        UnitOfWork unit(tr);
        // The account the row belonged to before the change, to refresh it
        // too when the change moved the row to another account.
        QString oldCode, oldCurrency;
        // The list already holds the edited code, so the former account has to come from the
        // database, and before the post overwrites it there. If no row is found, oldCode stays
        // empty and only the current account is locked and refreshed.
        if (!outcome.inserted) {
            Query q(db, tr);
            q.prepare(
                QStringLiteral("select carikod, parabirimi from cari_hareket where kayitno = :k and sirketkodu = :s"));
            q.bind(QStringLiteral("k"), key);
            q.bind(QStringLiteral("s"), shell::sqlValue(company()));
            q.execute();
            if (q.next()) {
                oldCode = q.value(0).toString();
                oldCurrency = q.value(1).toString();
            }
        }
        // The cards first, as every posting takes them: another user's
        // posting to the account refuses this one before anything is written.
        AccountPostings::lockCards(db, tr, {company(), text(list, "CARIKOD")});
        if (!oldCode.isEmpty() && oldCode != text(list, "CARIKOD"))
            AccountPostings::lockCards(db, tr, {company(), oldCode});
        // The row's values at its day's rates, set before it is posted: a
        // USD or EURO row without its day's rate is refused, nothing written.
        if (const QString refusal = valueAtDayRate(db, tr, list); !refusal.isEmpty()) {
            outcome.problems << LedgerRowProblem{refusal, QStringLiteral("PARABIRIMI")};
            // Leaves without a commit, which ends the unit and releases it with the row still
            // unposted and in edit.
            return outcome;
        }
        list.post();
        posted = true;
        if (!outcome.inserted) {
            // A changed row's cash rows no longer match it; they go with the
            // change, never before it is saved.
            outcome.cashRowsRemoved = static_cast<int>(cashbank::CashBook(db, tr).removeDocument(
                cashbank::BookLink{company(), documentKindCode(DocumentKind::AccountCard), key}));
        }
        const QString code = text(list, "CARIKOD"), currency = text(list, "PARABIRIMI");
        outcome.cards << refreshCard(code, currency);
        // A row moved from account A to account B yields two cards, B first and then A, each in
        // the currency the row had there. A row that stays on its account yields one.
        if (!oldCode.isEmpty() && oldCode != code) outcome.cards << refreshCard(oldCode, oldCurrency);
        outcome.borc = list.asDouble(QStringLiteral("BORC"));
        unit.commit();
    } catch (...) {
        // The unit is rolled back: a row the list shows as posted is not
        // there. Before the post the user's input stays for another try.
        if (posted) refreshQuietly(list);
        throw;
    }
    outcome.saved = true;
    return outcome;
}

// Deletes the list's current row if its kind may be entered by hand. An empty or closed list gives
// an outcome with neither a deletion nor a refusal.
LedgerDeleteOutcome LedgerRows::remove(Dataset& list)
{
    LedgerDeleteOutcome outcome;
    if (!list.isOpen() || list.rowCount() == 0) return outcome;
    if (!isManualMovementKind(text(list, "ISLEMTURU"))) {
        outcome.refusal = kKindRefusedOnChange;
        return outcome;
    }
    // Code, currency and audit fields are copied out first, because the list no longer stands on
    // this row once it is removed.
    const QString code = text(list, "CARIKOD"), currency = text(list, "PARABIRIMI");
    const QStringList fields{
        text(list, "CARIUNVAN"),
        text(list, "EVRAKNO"),
        list.isNull(QStringLiteral("ISLEMTARIHI"))
            ? QString()
            : displayformat::formatDate(list.asDateTime(QStringLiteral("ISLEMTARIHI")).date()),
        displayformat::formatNumber(list.asDouble(QStringLiteral("BORC")), kShownAmount),
        displayformat::formatNumber(list.asDouble(QStringLiteral("ALACAK")), kShownAmount),
    };
    bool removed = false;
    try {
        UnitOfWork unit(m_session.db.defaultTransaction());
        AccountPostings::lockCards(m_session.db, m_session.db.defaultTransaction(), {company(), code});
        list.remove();
        removed = true;
        outcome.card = refreshCard(code, currency);
        QString error;
        // No deletion without its audit line.
        if (!writeAudit(fields, &error)) throw AuditRefused{error};
        unit.commit();
    } catch (const AuditRefused& refused) {
        refreshQuietly(list);
        // This balance was worked out inside the unit just rolled back, with the row gone; passing
        // it on would show a figure the database does not hold.
        outcome.card.reset();
        outcome.refusal = refused.reason;
        return outcome;
    } catch (...) {
        // If locking the card failed, the list has not changed and needs no refresh.
        if (removed) refreshQuietly(list);
        throw;
    }
    outcome.deleted = true;
    return outcome;
}

// Deletes a row by its typed key without going through a list, so the values for the card and the
// audit line are read from the table first. The key must belong to the current company; otherwise
// kWrongKey is returned and nothing is deleted.
LedgerDeleteOutcome LedgerRows::removeErroneous(qint64 kayitno)
{
    LedgerDeleteOutcome outcome;
    Database& db = m_session.db;
    Transaction& tr = db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select carikod, parabirimi, cariunvan, evrakno, islemtarihi, borc, alacak"
                       " from cari_hareket where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), kayitno);
    q.bind(QStringLiteral("s"), shell::sqlValue(company()));
    q.execute();
    if (!q.next()) {
        outcome.refusal = kWrongKey;
        return outcome;
    }
    const QString code = q.value(0).toString(), currency = q.value(1).toString();
    const QStringList fields{
        q.value(2).toString(),
        q.value(3).toString(),
        q.isNull(4) ? QString() : displayformat::formatDate(q.value(4).toDateTime().date()),
        displayformat::formatNumber(q.value(5).toDouble(), kShownAmount),
        displayformat::formatNumber(q.value(6).toDouble(), kShownAmount),
    };
    q.close();
    AccountPostings::lockCards(db, tr, {company(), code});
    LedgerPosting(db, tr, {m_session.ctx.kullanici, QDate::currentDate()}).removeRow(company(), kayitno);
    outcome.card = refreshCard(code, currency);
    QString error;
    if (!writeAudit(fields, &error)) {
        outcome.card.reset();
        outcome.refusal = error;
        return outcome;  // the unit rolls the deletion back
    }
    unit.commit();
    outcome.deleted = true;
    return outcome;
}

// Computes a debit from two typed numbers: BÖL with 10 and 4 gives 2.5, ÇIKAR gives 6. An
// operation outside the four named ones returns nothing and leaves `error` untouched, whereas an
// unusable number or a zero divisor also sets it. Callers can tell the cases apart by clearing
// `error` beforehand.
std::optional<double> LedgerRows::specialCodeDebit(const QString& operation, const QString& kod1, const QString& kod2,
                                                   QString* error)
{
    enum class Op { Multiply, Divide, Subtract, Add };
    Op op;
    if (operation == QStringLiteral("ÇARP"))
        op = Op::Multiply;
    else if (operation == QStringLiteral("BÖL"))
        op = Op::Divide;
    else if (operation == QStringLiteral("ÇIKAR"))
        op = Op::Subtract;
    else if (operation == QStringLiteral("TOPLA"))
        op = Op::Add;
    else
        return std::nullopt;

    const auto number = [&](const QString& t) -> std::optional<double> {
        bool ok = false;
        const double v = displayformat::parseNumber(t.trimmed(), &ok);
        if (ok) return v;
        if (error) *error = QStringLiteral("'%1' geçerli bir sayı değil").arg(t);
        return std::nullopt;
    };
    // The operands are parsed one after the other, so when both are unusable the message names the
    // first.
    const std::optional<double> a = number(kod1);
    if (!a) return std::nullopt;
    const std::optional<double> b = number(kod2);
    if (!b) return std::nullopt;
    switch (op) {
        case Op::Multiply:
            return *a * *b;
        case Op::Subtract:
            return *a - *b;
        case Op::Add:
            return *a + *b;
        case Op::Divide:
            if (*b == 0.0) {
                if (error) *error = QStringLiteral("Sıfıra Bölme Hatası");
                return std::nullopt;
            }
            return *a / *b;
    }
    return std::nullopt;
}

// Counts calendar days from the movement date and keeps its time of day: 30 January and "5" give 4
// February. Negative counts go backwards. Blank text returns nothing without an error; text that
// is no whole number, or does not fit an int, is reported.
std::optional<QDateTime> LedgerRows::dueDateAfter(const QDateTime& islemtarihi, const QString& days, QString* error)
{
    const QString t = days.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) {
        if (error) *error = QStringLiteral("'%1' geçerli bir tam sayı değil").arg(days);
        return std::nullopt;
    }
    if (!islemtarihi.isValid()) {
        if (error) *error = kDateEmpty;
        return std::nullopt;
    }
    return islemtarihi.addDays(n);
}

// Gives the cheque rows of the list their account name as description and returns how many rows
// changed. The list itself is not reread here, so it shows the old descriptions until it is
// refreshed.
int LedgerRows::clearChequeDescriptions(Dataset& list)
{
    if (!list.isOpen()) return 0;
    // Loads the remaining rows first, so that the loop over rowCount() also reaches those not yet
    // fetched.
    list.fetchAll();
    const int kind = list.fieldIndex(QStringLiteral("ISLEMTURU")), key = list.fieldIndex(QStringLiteral("KAYITNO"));
    if (kind < 0 || key < 0) return 0;
    Database& db = m_session.db;
    Transaction& tr = db.defaultTransaction();
    QList<qint64> cheques;
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.value(r, kind).toString() == movementKindText(MovementKind::Cek))
            cheques << list.value(r, key).toLongLong();
    // No unit is opened here, since the posting call runs its updates in one of its own.
    return static_cast<int>(LedgerPosting(db, tr, {}).copyNameToDescription(company(), cheques));
}

}  // namespace nor::accounts
