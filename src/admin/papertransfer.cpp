/*
 * Copies promissory notes or cheques from one company to another within the same table.
 * previewSql() and previewParams() turn one filter into a statement and its matching values, and
 * run() wraps that same pair to collect the keys, so a preview and a run select by the same
 * conditions. run() then builds an insert from the table's current columns and copies paper by
 * paper in one unit of work. The kind chooses the table, its type and number columns and the
 * generator.
 */
#include "papertransfer.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::admin {

using shell::sqlValue;

namespace {

// The name goes into the statements as text, not as a bound value, so it has to stay one of these
// two fixed names.
QString tablePaperTransfer(PaperTransfer::Kind kind)
{
    return kind == PaperTransfer::Kind::Note ? QStringLiteral("SENETLER") : QStringLiteral("CEKLER");
}

QString typeColumn(PaperTransfer::Kind kind)
{
    return kind == PaperTransfer::Kind::Note ? QStringLiteral("SENETTURU") : QStringLiteral("CEKTURU");
}

QString numberColumnPaperTransfer(PaperTransfer::Kind kind)
{
    return kind == PaperTransfer::Kind::Note ? QStringLiteral("SENETNO") : QStringLiteral("CEKEVRAKNO");
}

// Text of blanks alone counts as empty, so a filter of "  " adds neither a condition nor a value.
bool filled(const QString& text)
{
    return !text.trimmed().isEmpty();
}

}  // namespace

PaperTransfer::PaperTransfer(Database& db, Transaction& tr, Kind kind) : m_db(db), m_tr(tr), m_kind(kind) {}

QString PaperTransfer::nothingText(Kind kind)
{
    return kind == Kind::Note ? QStringLiteral("Transfer Edilecek Senet Kartı Yok ")
                              : QStringLiteral("Transfer Edilecek Çek Kartı Yok ");
}

QString PaperTransfer::question(Kind kind)
{
    return kind == Kind::Note ? QStringLiteral("Senet Kartları Transfer Etmek İstiyormusunuz ? ")
                              : QStringLiteral("Çek Kartları Transfer Etmek İstiyormusunuz ? ");
}

// The text begins with a space in mid-sentence and reads whole only after a company's name.
QString PaperTransfer::targetHasRows(Kind kind)
{
    return (kind == Kind::Note ? QStringLiteral(" Şirketinde Senet Kayıtları Var.")
                               : QStringLiteral(" Şirketinde Çek Kayıtları Var.")) +
           QStringLiteral(
               " Burdaki Tüm Önceki Kayıtların Silinmesine İşaret Koymuşunuz.Devam Ederseniz bu şirketteki "
               "tüm kayıtlar silinecektir. ");
}

QString PaperTransfer::doneText(Kind kind)
{
    return kind == Kind::Note ? AccountTransfer::kDone : QStringLiteral("Çek Devir İşlemi Başarıyla Tamamlandı");
}

// Doubles as the list of permitted sort columns: previewSql() compares the order with these
// lower-case names exactly, so "TARIHI" is not found while "tarihi" is. Apart from the type column
// the names serve both tables, so a new entry must exist in SENETLER and in CEKLER.
QStringList PaperTransfer::orderColumns(Kind kind)
{
    return {QStringLiteral("kayitno"),        QStringLiteral("giriscarikodu"), QStringLiteral("giriscariunvan"),
            QStringLiteral("islemtarihi"),    QStringLiteral("borclusu"),      QStringLiteral("tarihi"),
            QStringLiteral("vadelitutar"),    QStringLiteral("cikistarihi"),   QStringLiteral("cikiscarikodu"),
            QStringLiteral("cikiscariunvan"), QStringLiteral("aciklama"),      QStringLiteral("ozelkod1"),
            typeColumn(kind).toLower(),       QStringLiteral("odemedurumu"),   QStringLiteral("parabirimi")};
}

// Values stay placeholders that previewParams() fills. A cheque filter with only accountFrom "120"
// and order "tarihi" gives "select * from CEKLER where SIRKETKODU = :kaynak and GIRISCARIKODU >=
// :kod1 order by CEKLER.TARIHI".
QString PaperTransfer::previewSql(Kind kind, const PaperTransferFilter& f)
{
    QString sql = QStringLiteral("select * from %1 where SIRKETKODU = :kaynak").arg(tablePaperTransfer(kind));
    if (filled(f.accountFrom)) sql += QStringLiteral(" and GIRISCARIKODU >= :kod1");
    if (filled(f.accountTo)) sql += QStringLiteral(" and GIRISCARIKODU <= :kod2");
    if (f.dateFrom.isValid()) sql += QStringLiteral(" and TARIHI >= :tarih1");
    if (f.dateTo.isValid()) sql += QStringLiteral(" and TARIHI <= :tarih2");
    if (filled(f.currency)) sql += QStringLiteral(" and PARABIRIMI = :para");
    if (filled(f.type)) sql += QStringLiteral(" and %1 = :tur").arg(typeColumn(kind));
    if (filled(f.state)) sql += QStringLiteral(" and ODEMEDURUMU = :durum");
    if (filled(f.exitKind)) sql += QStringLiteral(" and CIKISTURU = :cikis");
    // The switches are joined with "and", so setting both of this pair, or withoutExit together
    // with an exitKind, selects no row.
    if (f.withoutExit) sql += QStringLiteral(" and CIKISTURU is null");
    if (f.withExit) sql += QStringLiteral(" and CIKISTURU is not null");
    // A payment state outside these two groups is found by neither switch; it appears only when
    // both are off.
    if (f.collected) sql += QStringLiteral(" and (ODEMEDURUMU = 'TAHSİL' or ODEMEDURUMU = 'BANKA TAH.')");
    if (f.notCollected) sql += QStringLiteral(" and (ODEMEDURUMU = 'PORTFÖY' or ODEMEDURUMU = 'İADE')");
    // A column name cannot be a bound value, so the order enters the text only after it is found
    // in orderColumns(); an unknown or empty order leaves the rows unsorted.
    if (orderColumns(kind).contains(f.order))
        sql += QStringLiteral(" order by %1.%2").arg(tablePaperTransfer(kind), f.order.toUpper());
    return sql;
}

// Each test here mirrors one in previewSql(); change them in pairs, so that a name is bound
// exactly when its placeholder is in the text. The switches carry no value and therefore have no
// entry.
QVariantHash PaperTransfer::previewParams(Kind, const PaperTransferFilter& f)
{
    QVariantHash p{{QStringLiteral("kaynak"), sqlValue(f.source)}};
    if (filled(f.accountFrom)) p.insert(QStringLiteral("kod1"), sqlValue(f.accountFrom));
    if (filled(f.accountTo)) p.insert(QStringLiteral("kod2"), sqlValue(f.accountTo));
    if (f.dateFrom.isValid()) p.insert(QStringLiteral("tarih1"), f.dateFrom);
    if (f.dateTo.isValid()) p.insert(QStringLiteral("tarih2"), f.dateTo);
    if (filled(f.currency)) p.insert(QStringLiteral("para"), sqlValue(f.currency));
    if (filled(f.type)) p.insert(QStringLiteral("tur"), sqlValue(f.type));
    if (filled(f.state)) p.insert(QStringLiteral("durum"), sqlValue(f.state));
    if (filled(f.exitKind)) p.insert(QStringLiteral("cikis"), sqlValue(f.exitKind));
    return p;
}

// Counts all papers of the company whatever the filter says, because the delete in run() is not
// narrowed by the filter either.
qint64 PaperTransfer::targetRows(const QString& target)
{
    return Query::scalar(
               m_db, m_tr,
               QStringLiteral("select count(*) from %1 where SIRKETKODU = :s").arg(tablePaperTransfer(m_kind)),
               {{QStringLiteral("s"), sqlValue(target)}})
        .toLongLong();
}

TransferOutcome PaperTransfer::run(const PaperTransferFilter& filter, const PaperTransferOptions& options)
{
    TransferOutcome outcome;
    // The keys are collected before anything is deleted or inserted, so the copies made below
    // cannot become sources themselves.
    QList<qint64> sources;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select KAYITNO from (%1)").arg(previewSql(m_kind, filter)));
        q.bindAll(previewParams(m_kind, filter));
        q.execute();
        while (q.next()) sources << q.value(0).toLongLong();
    }
    const QString target = options.target.trimmed();
    // A refusal returns before the unit of work is opened, so the target company is left
    // untouched.
    outcome.refusal = AccountTransfer::refusal(!sources.isEmpty(), filter.source, target, nothingText(m_kind));
    if (!outcome.done()) return outcome;
    // An account code without its title, or the reverse, is ignored, and each paper then keeps the
    // account it was received from.
    const bool carry = filled(options.carryAccount) && filled(options.carryTitle);

    // Every column of the table is copied by name; the exceptions are fixed here.
    QStringList columns, values;
    {
        // The statement is only prepared, never executed: the column names and sizes are needed,
        // not the rows. A column added to the table later is thus copied without a change here.
        Query describe(m_db, m_tr);
        describe.prepare(QStringLiteral("select * from %1").arg(tablePaperTransfer(m_kind)));
        for (int i = 0; i < describe.fieldCount(); ++i) {
            const FieldInfo& f = describe.field(i);
            // Names are put into the insert as text, so one that fails the check is left out of
            // both lists.
            if (!Database::isIdentifier(f.name)) continue;
            // By default a column is selected as itself from the source row. The casts give the
            // placeholders a type, which they lack in a select list. A null TUTAR becomes 0 and
            // "YTL" becomes "TL". With numberFromKey the number comes from the source row's
            // KAYITNO, not from the new key; a number column of size 8 is still cast to
            // varchar(11), the minimum width.
            QString value = f.name;
            if (f.name == QLatin1String("KAYITNO"))
                value = QStringLiteral("cast(:yeni as integer)");
            else if (f.name == QLatin1String("SIRKETKODU"))
                value = QStringLiteral("cast(:s as varchar(10))");
            else if (f.name == QLatin1String("GIRISCARIKODU") && carry)
                value = QStringLiteral("cast(:ck as varchar(%1))").arg(f.size);
            else if (f.name == QLatin1String("GIRISCARIUNVAN") && carry)
                value = QStringLiteral("cast(:cu as varchar(%1))").arg(f.size);
            else if (f.name == QLatin1String("OZELKOD1"))
                value = QStringLiteral("'DEVİR'");
            else if (f.name == QLatin1String("TUTAR") || f.name == QLatin1String("KALANSENETTUTARI"))
                value = QStringLiteral("coalesce(%1, 0)").arg(f.name);
            else if (f.name == QLatin1String("PARABIRIMI"))
                value = QStringLiteral("case when PARABIRIMI = 'YTL' then 'TL' else PARABIRIMI end");
            else if (f.name == numberColumnPaperTransfer(m_kind) && options.numberFromKey)
                value = QStringLiteral("cast(KAYITNO as varchar(%1))").arg(qMax(f.size, 11));
            // Both lists must grow together, since the insert pairs column and value by position.
            columns << f.name;
            values << value;
        }
    }
    // The delete and all inserts share this unit, and commit() comes only after the last copy, so
    // the old papers are not given up for half a transfer.
    UnitOfWork unit(m_tr);
    // Without replaceTarget the existing papers stay and nothing looks for duplicates, so running
    // the same transfer twice adds a second set.
    if (options.replaceTarget)
        Query::exec(m_db, m_tr, QStringLiteral("delete from %1 where SIRKETKODU = :s").arg(tablePaperTransfer(m_kind)),
                    {{QStringLiteral("s"), target}});
    // Prepared once and executed for each key; only the bound values change between papers.
    Query copy(m_db, m_tr);
    copy.prepare(
        QStringLiteral("insert into %1 (%2) select %3 from %1 where KAYITNO = :eski")
            .arg(tablePaperTransfer(m_kind), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    // Each table has its own generator, so this choice must follow the same kind as
    // tablePaperTransfer().
    const QString generator =
        m_kind == Kind::Note ? QStringLiteral("AUTOINCSENETLER") : QStringLiteral("AUTOINCCEKLER");
    for (qint64 key : sources) {
        copy.bind(QStringLiteral("yeni"), m_db.genId(m_tr, generator));
        copy.bind(QStringLiteral("s"), target);
        // These two placeholders are in the statement only when carry is set, so they are bound
        // under the same condition.
        if (carry) {
            copy.bind(QStringLiteral("ck"), options.carryAccount.trimmed());
            copy.bind(QStringLiteral("cu"), options.carryTitle.trimmed());
        }
        copy.bind(QStringLiteral("eski"), key);
        copy.execute();
        ++outcome.copied;
    }
    unit.commit();
    return outcome;
}

}  // namespace nor::admin
