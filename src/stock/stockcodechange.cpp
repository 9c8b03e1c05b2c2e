/*
 * Carries a change on a stock card into the other tables of the same company: a new code, a
 * describing field such as brand or unit, or the ledger accounts. Each operation first reads which
 * columns the connected database has and how wide they are, skips tables that lack the target
 * column, and then runs its updates as one unit of work, so they take effect together or not at
 * all. Refusals and database errors both come back as a RecordOutcome. The operations do not check
 * rights themselves; mayRun() has to be asked beforehand.
 */
#include "stockcodechange.h"

#include "database.h"
#include "dberror.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>
#include <QLocale>

#include <functional>

namespace nor::stock {
namespace {

using shell::RecordOutcome;
using shell::Right;

// The line tables that copy a card's describing fields.
const QStringList kLineTables = {QStringLiteral("FATURAHAREKETI"), QStringLiteral("IRSALIYEHAREKETI"),
                                 QStringLiteral("SIPARISHAREKETI")};

// Column name → width of the columns the connected database has, for the
// tables named; read once per command from the system tables.
QHash<QString, int> existingColumns(Database& db, Transaction& tr)
{
    // Keys have the form "STOK.STOKNO". Lookups are case-sensitive and the system tables hold
    // these names in capitals, so the table and column names in this file have to be in capitals
    // too.
    QHash<QString, int> found;
    Query q(db, tr);
    // A column missing from this name list looks absent to has() and its table is then silently
    // skipped, so a new target column has to be added here as well. The names are trimmed because
    // system names can come padded with blanks, and a column without a character length reports 0,
    // which stands for no width limit.
    q.prepare(QStringLiteral(
        "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), coalesce(f.rdb$character_length, 0) "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$field_name in ('STOKNO', 'STOKKODU', 'URUNKODU', 'AMBALAJSTOKKODU', 'MARKA', 'URETICI', "
        "'GRUPKODU', 'MALZEMEADI', 'STOKADI', 'PARABIRIMI', 'KDVORANI', 'BIRIM', 'MODEL', 'RENK', "
        "'MUHASEBEKODU', 'MUHASEBEKODUSTOK', 'MUHASEBEKODUKDV', 'SIRKETKODU')"));
    q.execute();
    while (q.next()) found.insert(q.value(0).toString() + QLatin1Char('.') + q.value(1).toString(), q.value(2).toInt());
    return found;
}

// SIRKETKODU is required as well because the updates filter on the company; a table without it
// could not be limited to one company's rows.
bool has(const QHash<QString, int>& columns, const QString& table, const QString& column)
{
    return columns.contains(table + QLatin1Char('.') + column) &&
           columns.contains(table + QStringLiteral(".SIRKETKODU"));
}

// Table and column names go into the SQL text since identifiers cannot be bound, so they must come
// from the fixed lists of this file; company and value are bound. A null value counts 0 rows,
// because "= null" is never true in SQL.
qint64 countRows(Database& db, Transaction& tr, const QString& table, const QString& column, const QString& company,
                 const QVariant& value)
{
    Query q(db, tr);
    q.prepare(QStringLiteral("select count(*) from %1 where sirketkodu = :s and %2 = :v").arg(table, column));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.bind(QStringLiteral("v"), value);
    q.execute();
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Runs `work` as one unit of work; a database error rolls it back whole and
// becomes the refusal the user reads.
RecordOutcome inOneUnit(Transaction& tr, const std::function<RecordOutcome()>& work)
{
    // The commit stands inside the try, so an error raised by it is turned into a refusal too.
    // Exceptions other than DbError pass on to the caller.
    try {
        UnitOfWork unit(tr);
        RecordOutcome outcome = work();
        // A refusal returned by `work` leaves without a commit, so checks made inside the unit can
        // stop the operation at any point.
        if (outcome.done()) unit.commit();
        return outcome;
    } catch (const DbError& e) {
        return RecordOutcome::refused(e.message());
    }
}

// Captions and messages are read as UTF-8 because they contain Turkish letters; the column names
// are plain Latin. The values have to follow the member order of PropagatedField.
PropagatedField item(const char* caption, const char* card, const char* ledger, const char* line, const char* question,
                     const char* done, bool numeric = false)
{
    return {QString::fromUtf8(caption),
            QString::fromLatin1(card),
            QString::fromLatin1(ledger),
            QString::fromLatin1(line),
            QString::fromUtf8(question),
            QString::fromUtf8(done),
            numeric};
}

}  // namespace

const QString StockCodeChange::kAskChange = QStringLiteral("Bu Stok Kartının Kodunu Değiştirmek İstiyormusunuz ? ");
const QString StockCodeChange::kInputCaption = QStringLiteral("Yeni Stok Kodu Girin");
const QString StockCodeChange::kEmptyCode = QStringLiteral("Stok Kod Boş Olamaz");
const QString StockCodeChange::kCodeExists =
    QStringLiteral("Bu  Kod ile Kayıtlı Stok Kart Var. Stok Kodu Değiştirirken Lütfen Farklı Bir Stok Kod Kullanınız");
const QString StockCodeChange::kChanged = QStringLiteral("Stok Kodu Değiştirme İşlemi Tamamlandı");
const QString StockCodeChange::kAskAccounts =
    QStringLiteral("Bu Stok Kartın Muhasebe Kodlarını Tüm Eski Hareketlerde de Değiştirmek İstiyormusunuz ? ");
const QString StockCodeChange::kAccountsDone = QStringLiteral("Muhasebe Kod Değiştirme İşlemi Tamamlandı");

// Keeps references to the database and the transaction, so both have to outlive this object. The
// company limits the updates to its own rows.
StockCodeChange::StockCodeChange(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

// All six rights are needed; the first one missing gives false.
bool StockCodeChange::mayRun(const shell::Rights& rights)
{
    for (Right r :
         {Right::SILME, Right::DEGISTIRME, Right::KAYIT, Right::YENIKAYIT, Right::OZELYETKI1, Right::OZELYETKI2})
        if (!rights.has(r)) return false;
    return true;
}

// The table and column pairs that refer to a card by its code. STOK.STOKNO is absent because
// rename() updates the card itself by its key. A table holding two references, such as
// RECETELISTESI, has one entry per column and so gets two updates.
const QList<std::pair<QString, QString>>& StockCodeChange::codeColumns()
{
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("STOKHAREKETI"), QStringLiteral("STOKNO")},
        {QStringLiteral("FATURAHAREKETI"), QStringLiteral("STOKKODU")},
        {QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("STOKKODU")},
        {QStringLiteral("SIPARISHAREKETI"), QStringLiteral("STOKKODU")},
        {QStringLiteral("SERINOLAR"), QStringLiteral("STOKNO")},
        {QStringLiteral("CARIBAZLISARTLAR"), QStringLiteral("STOKKODU")},
        {QStringLiteral("STOK"), QStringLiteral("AMBALAJSTOKKODU")},
        {QStringLiteral("URUNRECETESI"), QStringLiteral("URUNKODU")},
        {QStringLiteral("RECETELISTESI"), QStringLiteral("URUNKODU")},
        {QStringLiteral("RECETELISTESI"), QStringLiteral("STOKKODU")},
        {QStringLiteral("URETIMEMRI"), QStringLiteral("URUNKODU")},
        {QStringLiteral("URETIMLISTESI"), QStringLiteral("URUNKODU")},
        {QStringLiteral("URETIMLISTESI"), QStringLiteral("STOKKODU")},
        {QStringLiteral("AMBALAJHAREKET"), QStringLiteral("STOKKODU")},
        {QStringLiteral("PROJEHAREKET"), QStringLiteral("STOKKODU")},
        {QStringLiteral("TERCUME"), QStringLiteral("STOKKODU")},
        {QStringLiteral("NAKLIYE"), QStringLiteral("STOKKODU")},
        {QStringLiteral("OTELREZERVASYON"), QStringLiteral("STOKKODU")},
    };
    return list;
}

// The names after the caption are the column on the card, the one in STOKHAREKETI and the one in
// the line tables. They can differ: the VAT rate is KDV on the card but KDVORANI elsewhere, and
// MALZEMEADI is STOKADI in the lines. Birim has an empty ledger column, so propagate() leaves
// STOKHAREKETI out for it, and Kdv is the one numeric entry.
const QList<PropagatedField>& StockCodeChange::fields()
{
    static const QList<PropagatedField> list = {
        item("Marka", "MARKA", "MARKA", "MARKA",
             "Bu Stok Kartın Markasını Tüm Hareketlerde Değiştirmek İstiyormusunuz ? ",
             "Marka Değiştirme İşlemi Tamamlandı"),
        item("Üretici", "URETICI", "URETICI", "URETICI",
             "Bu Stok Kartın Üreticisini Tüm Hareketlerde Değiştirmek İstiyormusunuz ? ",
             "Üretici Değiştirme İşlemi Tamamlandı"),
        item("Grup Kodu", "GRUPKODU", "GRUPKODU", "GRUPKODU",
             "Bu Stok Kartın Grup Kodunu Tüm Hareketlerde Değiştirmek İstiyormusunuz ? ",
             "Grup Kodu Değiştirme İşlemi Tamamlandı"),
        item("Stok Adı", "MALZEMEADI", "MALZEMEADI", "STOKADI",
             "Bu Stok Kartın Stok Adını Tüm Hareketlerde Değiştirmek İstiyormusunuz ? ",
             "Stok Adı Değiştirme İşlemi Tamamlandı"),
        item("Döviz Cinsi", "PARABIRIMI", "PARABIRIMI", "PARABIRIMI",
             "Bu Stok Kartın Döviz Cinsini Tüm Hareketlerde Değiştirmek İstiyormusunuz ? ",
             "Doviz Cinsi Değiştirme İşlemi Tamamlandı"),
        item("Kdv", "KDV", "KDVORANI", "KDVORANI",
             "Bu Stok Kartın Kdv Oranını Tüm Hareketlerde Değiştirmek İstiyormusunuz ? ",
             "Kdv Değiştirme İşlemi Tamamlandı", true),
        item("Birim", "BIRIM", "", "BIRIM", "Bu Stok Kartın Birimini Tüm Hareketlerde Değiştirmek İstiyormusunuz ? ",
             ""),
        item("Model", "MODEL", "MODEL", "MODEL",
             "Bu Stok Kartın Modelini Tüm Eski Hareketlerde de Değiştirmek İstiyormusunuz ? ",
             "Model Değiştirme İşlemi Tamamlandı"),
        item("Renk", "RENK", "RENK", "RENK",
             "Bu Stok Kartın Rengini Tüm Eski Hareketlerde de Değiştirmek İstiyormusunuz ? ",
             "Renk Değiştirme İşlemi Tamamlandı"),
    };
    return list;
}

// Checks first and writes last: empty code, width of the card's column, width of the referring
// columns, code already taken. Then the card and the rows that refer to the old code are updated
// in the same unit.
RecordOutcome StockCodeChange::rename(qint64 cardKey, const QString& oldCode, const QString& newCode)
{
    // The converted value, not the raw input, is what is tested for emptiness, measured, compared
    // and stored.
    const QVariant stored = shell::sqlValue(newCode);
    if (stored.isNull() || stored.toString().isEmpty()) return RecordOutcome::refused(kEmptyCode);
    const QVariant old = shell::sqlValue(oldCode);
    const QString next = stored.toString();
    return inOneUnit(m_tr, [&]() -> RecordOutcome {
        const QHash<QString, int> columns = existingColumns(m_db, m_tr);
        QList<std::pair<QString, QString>> targets;
        for (const auto& [table, column] : codeColumns())
            if (has(columns, table, column)) targets.append({table, column});
        // A code too wide for a column would be cut there and the row would
        // leave the stock: refuse while such a column holds rows to move.
        const auto fits = [&](const QString& table, const QString& column) {
            // An unknown key yields 0, like a column that is not text, and both count as
            // unlimited. With a width of 20, a code of 20 characters fits and one of 21 does not.
            const int width = columns.value(table + QLatin1Char('.') + column);
            return width <= 0 || next.size() <= width;
        };
        // The card's own column is tested without counting rows, because the card is meant to take
        // the new code in any case.
        if (!fits(QStringLiteral("STOK"), QStringLiteral("STOKNO")))
            return RecordOutcome::refused(QStringLiteral("Stok Kodu En Fazla %1 Karakter Olabilir")
                                              .arg(columns.value(QStringLiteral("STOK.STOKNO"))),
                                          QStringLiteral("STOKNO"));
        // The width is compared first, so rows are counted only in columns that are too narrow.
        // Such a column without rows for the old code does not block the change, as nothing in it
        // would be rewritten.
        for (const auto& [table, column] : targets)
            if (!fits(table, column) && countRows(m_db, m_tr, table, column, m_company, old) > 0)
                return RecordOutcome::refused(
                    QStringLiteral("Yeni Stok Kodu %1 Tablosundaki Kayıtlara Sığmıyor (En Fazla %2 Karakter)")
                        .arg(table)
                        .arg(columns.value(table + QLatin1Char('.') + column)),
                    QStringLiteral("STOKNO"));

        // Has to run before the card is updated, or the card would find itself under its new code.
        // For the same reason, entering the card's present code again is refused as already taken.
        if (countRows(m_db, m_tr, QStringLiteral("STOK"), QStringLiteral("STOKNO"), m_company, stored) > 0)
            return RecordOutcome::refused(kCodeExists, QStringLiteral("STOKNO"));

        // The card is addressed by its key as well as by company and code.
        Query card(m_db, m_tr);
        card.prepare(
            QStringLiteral("update stok set stokno = :v where kayit_no = :k and sirketkodu = :s and stokno = :o"));
        card.bind(QStringLiteral("v"), stored);
        card.bind(QStringLiteral("k"), cardKey);
        card.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        card.bind(QStringLiteral("o"), old);
        card.execute();
        // Referring rows know only the code, so they are matched by company and old code instead
        // of a key. The list was already reduced to columns this database has.
        for (const auto& [table, column] : targets) {
            Query q(m_db, m_tr);
            q.prepare(QStringLiteral("update %1 set %2 = :v where sirketkodu = :s and %2 = :o").arg(table, column));
            q.bind(QStringLiteral("v"), stored);
            q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
            q.bind(QStringLiteral("o"), old);
            q.execute();
        }
        // The key goes along with the message because the rename does not change it.
        RecordOutcome done = RecordOutcome::ok(kChanged, cardKey);
        return done;
    });
}

// Writes the given value to rows of the card's code in the movement ledger and the three line
// tables. The value comes from the caller; the card itself is neither read nor updated here.
RecordOutcome StockCodeChange::propagate(const PropagatedField& field, const QString& code, const QString& value)
{
    QVariant bound = shell::sqlValue(value);
    if (field.numeric && !bound.isNull()) {
        QString t = bound.toString();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double number = t.toDouble(&ok);
        // Refused before the unit of work begins, so bad input causes no database work.
        if (!ok) return RecordOutcome::refused(QStringLiteral("'%1' Geçerli Bir Sayı Değil").arg(value.trimmed()));
        bound = number;
    }
    return inOneUnit(m_tr, [&]() -> RecordOutcome {
        const QHash<QString, int> columns = existingColumns(m_db, m_tr);
        QList<std::pair<QString, QString>> targets;
        // The ledger is optional, the line tables are not: a field gives four targets, or three
        // when its ledger column is empty, as with Birim.
        if (!field.ledgerColumn.isEmpty()) targets.append({QStringLiteral("STOKHAREKETI"), field.ledgerColumn});
        for (const QString& t : kLineTables) targets.append({t, field.lineColumn});
        for (const auto& [table, column] : targets) {
            if (!has(columns, table, column)) continue;
            // The ledger keeps the card's code in STOKNO, the line tables in STOKKODU. has()
            // checked the target column and the company column but not this one, so a table with
            // the target column is expected to have it.
            const QString codeColumn =
                table == QLatin1String("STOKHAREKETI") ? QStringLiteral("STOKNO") : QStringLiteral("STOKKODU");
            const int width = columns.value(table + QLatin1Char('.') + column);
            Query q(m_db, m_tr);
            q.prepare(QStringLiteral("update %1 set %2 = :v where sirketkodu = :s and %3 = :c")
                          .arg(table, column, codeColumn));
            // A numeric field is bound as the parsed double. Text is converted anew for each table
            // with that table's own width, since the same field can be of different width from one
            // table to the next.
            q.bind(QStringLiteral("v"), field.numeric ? bound : shell::sqlValue(value, width));
            q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
            q.bind(QStringLiteral("c"), shell::sqlValue(code));
            q.execute();
        }
        // The message can be empty, as it is for Birim, so success has to be read from the outcome
        // and not from its text.
        return RecordOutcome::ok(field.doneMessage);
    });
}

// Sales documents take the card's sales accounts and purchase documents its purchase accounts.
// Rows of other document types match none of the statements and keep what they have.
RecordOutcome StockCodeChange::propagateAccounts(const QString& code, const CardLedgerAccounts& a)
{
    // One update: `value` goes into `column` of `table` for lines whose `typeColumn` equals
    // `type`.
    struct Statement {
        const char* table;
        const char* column;
        QString value;
        const char* typeColumn;
        const char* type;
    };
    // Twelve statements: two tables, two document types and three account columns. MUHASEBEKODU
    // and MUHASEBEKODUSTOK take the same account, while MUHASEBEKODUKDV takes the VAT one. An
    // account is written whatever it holds, so one left empty on the card replaces the stored
    // codes too.
    const QList<Statement> statements = {
        {"FATURAHAREKETI", "MUHASEBEKODU", a.SATISMUHASEBEKODU, "FATURATURU", "SATIŞ FATURASI"},
        {"IRSALIYEHAREKETI", "MUHASEBEKODU", a.SATISMUHASEBEKODU, "IRSALIYETURU", "SATIŞ İRSALİYESİ"},
        {"FATURAHAREKETI", "MUHASEBEKODUSTOK", a.SATISMUHASEBEKODU, "FATURATURU", "SATIŞ FATURASI"},
        {"IRSALIYEHAREKETI", "MUHASEBEKODUSTOK", a.SATISMUHASEBEKODU, "IRSALIYETURU", "SATIŞ İRSALİYESİ"},
        {"FATURAHAREKETI", "MUHASEBEKODUKDV", a.SATISKDVMUHASEBEKODU, "FATURATURU", "SATIŞ FATURASI"},
        {"IRSALIYEHAREKETI", "MUHASEBEKODUKDV", a.SATISKDVMUHASEBEKODU, "IRSALIYETURU", "SATIŞ İRSALİYESİ"},
        {"FATURAHAREKETI", "MUHASEBEKODU", a.ALIMMUHASEBEKODU, "FATURATURU", "ALIM FATURASI"},
        {"IRSALIYEHAREKETI", "MUHASEBEKODU", a.ALIMMUHASEBEKODU, "IRSALIYETURU", "ALIM İRSALİYESİ"},
        {"FATURAHAREKETI", "MUHASEBEKODUSTOK", a.ALIMMUHASEBEKODU, "FATURATURU", "ALIM FATURASI"},
        {"IRSALIYEHAREKETI", "MUHASEBEKODUSTOK", a.ALIMMUHASEBEKODU, "IRSALIYETURU", "ALIM İRSALİYESİ"},
        {"FATURAHAREKETI", "MUHASEBEKODUKDV", a.ALIMKDVMUHASEBEKODU, "FATURATURU", "ALIM FATURASI"},
        {"IRSALIYEHAREKETI", "MUHASEBEKODUKDV", a.ALIMKDVMUHASEBEKODU, "IRSALIYETURU", "ALIM İRSALİYESİ"},
    };
    return inOneUnit(m_tr, [&]() -> RecordOutcome {
        // Read once for the whole list; it decides which statements apply and supplies the widths.
        const QHash<QString, int> columns = existingColumns(m_db, m_tr);
        for (const Statement& s : statements) {
            const QString table = QString::fromLatin1(s.table);
            const QString column = QString::fromLatin1(s.column);
            // A delivery-note table without the stock and VAT account columns has nothing to carry.
            if (!has(columns, table, column)) continue;
            Query q(m_db, m_tr);
            // The document type is part of the condition because a card's sales and purchase lines
            // share these tables; without it, the purchase statements would overwrite what the
            // sales statements wrote.
            q.prepare(QStringLiteral("update %1 set %2 = :v where sirketkodu = :s and stokkodu = :c and %3 = :t")
                          .arg(table, column, QString::fromLatin1(s.typeColumn)));
            q.bind(QStringLiteral("v"), shell::sqlValue(s.value, columns.value(table + QLatin1Char('.') + column)));
            q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
            q.bind(QStringLiteral("c"), shell::sqlValue(code));
            // Read as UTF-8 because the type names contain letters such as Ş and İ, and they have
            // to equal the stored text for a row to match.
            q.bind(QStringLiteral("t"), QString::fromUtf8(s.type));
            q.execute();
        }
        // Reports that the statements ran; the number of rows changed is not looked at, so a card
        // without any documents also ends here.
        return RecordOutcome::ok(kAccountsDone);
    });
}

}  // namespace nor::stock
