/*
 * Selects stock cards of a source company by a filter and copies them into a target company. One
 * table of conditions feeds both previewSql and previewParams, and run wraps the same statement,
 * so the preview and the copy work on the same selection. The run lists its source cards first,
 * asks for a refusal next, and only then opens the UnitOfWork in which it clears the target if
 * asked and copies card by card.
 */
#include "stocktransfer.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "stockcardcopy.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDate>
#include <QSet>

namespace nor::admin {

using shell::sqlValue;

const QString StockTransfer::kNothing = QStringLiteral("Transfer Edilecek Stok Kartı Yok ");
const QString StockTransfer::kQuestion = QStringLiteral("Stok Kartları Transfer Etmek İstiyormusunuz ? ");
const QString StockTransfer::kTargetHasRows = QStringLiteral(
    " Şirketinde Stok Kayıtları Var. Burdaki Tüm Önceki Kayıtların Silinmesine İşaret Koymuşunuz.Devam Ederseniz bu "
    "şirketteki tüm kayıtlar silinecektir. ");
const QStringList StockTransfer::kOrderColumns = {QStringLiteral("Kayit_no"),
                                                  QStringLiteral("Stokno"),
                                                  QStringLiteral("Malzemeadi"),
                                                  QStringLiteral("Birim"),
                                                  QStringLiteral("Marka"),
                                                  QStringLiteral("Uretici"),
                                                  QStringLiteral("Parabirimi"),
                                                  QStringLiteral("Kdv"),
                                                  QStringLiteral("Ikincibirim"),
                                                  QStringLiteral("Birimcarpani"),
                                                  QStringLiteral("Kodno"),
                                                  QStringLiteral("Ambalajsekli"),
                                                  QStringLiteral("Depolamayeri"),
                                                  QStringLiteral("Ozelkod1"),
                                                  QStringLiteral("Ozelkod2"),
                                                  QStringLiteral("Toplamgirismiktari"),
                                                  QStringLiteral("Toplamcikismiktari"),
                                                  QStringLiteral("Kalanstokmiktari"),
                                                  QStringLiteral("Satisfiyati1"),
                                                  QStringLiteral("Satisfiyati2"),
                                                  QStringLiteral("Satisfiyati3"),
                                                  QStringLiteral("Alisfiyati1"),
                                                  QStringLiteral("Alisfiyati2"),
                                                  QStringLiteral("Alisfiyati3")};

namespace {

// Pairs an SQL condition with the filter field that supplies its value. Through the member
// pointer, previewSql and previewParams walk the same table, so a new filter needs one new entry
// here.
struct Condition {
    const char* sql;
    QString StockTransferFilter::*value;
};
// Each text must end in its single parameter, since parameterName takes everything after the
// colon, and the parameter names must differ from one another and from "kaynak". The two code
// bounds are inclusive and can be used singly.
const Condition kConditions[] = {
    {"STOKNO >= :kod1", &StockTransferFilter::codeFrom},   {"STOKNO <= :kod2", &StockTransferFilter::codeTo},
    {"OZELKOD1 = :ozel1", &StockTransferFilter::special1}, {"GRUPKODU = :grup", &StockTransferFilter::groupCode},
    {"URETICI = :uretici", &StockTransferFilter::maker},   {"STOKTURU = :tur", &StockTransferFilter::stockKind},
    {"MODEL = :model", &StockTransferFilter::model},       {"RENK = :renk", &StockTransferFilter::colour},
    {"MARKA = :marka", &StockTransferFilter::brand},       {"PARABIRIMI = :para", &StockTransferFilter::currency},
};

// Turns "STOKNO >= :kod1" into "kod1", the name under which the value is bound.
QString parameterName(const char* condition)
{
    const QString text = QString::fromLatin1(condition);
    return text.mid(text.indexOf(QLatin1Char(':')) + 1);
}

}  // namespace

StockTransfer::StockTransfer(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QString StockTransfer::previewSql(const StockTransferFilter& filter)
{
    QString sql = QStringLiteral("select * from STOK where SIRKETKODU = :kaynak");
    // The test for an empty field must stay the same as in previewParams, or the statement and its
    // parameters would no longer match. A field of blanks alone adds no condition.
    for (const Condition& c : kConditions)
        if (!(filter.*(c.value)).trimmed().isEmpty()) sql += QStringLiteral(" and ") + QLatin1String(c.sql);
    // The column name becomes part of the SQL text, hence the check against the fixed list; an
    // order not in it is ignored without an error. "Kayit_no" gives " order by STOK.KAYIT_NO".
    if (kOrderColumns.contains(filter.order)) sql += QStringLiteral(" order by STOK.") + filter.order.toUpper();
    return sql;
}

QVariantHash StockTransfer::previewParams(const StockTransferFilter& filter)
{
    QVariantHash p{{QStringLiteral("kaynak"), sqlValue(filter.source)}};
    // Trimming serves the test alone: the value is bound as it was entered, with blanks around it
    // kept.
    for (const Condition& c : kConditions)
        if (!(filter.*(c.value)).trimmed().isEmpty()) p.insert(parameterName(c.sql), sqlValue(filter.*(c.value)));
    return p;
}

qint64 StockTransfer::targetCards(const QString& target)
{
    return Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from STOK where SIRKETKODU = :s"),
                         {{QStringLiteral("s"), sqlValue(target)}})
        .toLongLong();
}

TransferOutcome StockTransfer::run(const StockTransferFilter& filter, const StockTransferOptions& options)
{
    TransferOutcome outcome;
    // The cards are read into memory before anything is written, so the removal and the inserts
    // into the same table cannot change the set being copied.
    QList<std::pair<qint64, QString>> sources;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select KAYIT_NO, STOKNO from (%1)").arg(previewSql(filter)));
        q.bindAll(previewParams(filter));
        q.execute();
        while (q.next()) sources.append({q.value(0).toLongLong(), q.value(1).toString()});
    }
    const QString target = options.target.trimmed();
    // The refusal is settled before the unit of work opens, so a refused run returns with the
    // target untouched.
    outcome.refusal = AccountTransfer::refusal(!sources.isEmpty(), filter.source, target, kNothing);
    if (!outcome.done()) return outcome;

    UnitOfWork unit(m_tr);
    // The two flags are passed by position, prices first and quantities second, the reverse of
    // their order in StockTransferOptions. A swap would still compile.
    stock::StockCardCopy copy(m_db, m_tr, {options.carryPrices, options.carryQuantities});
    // The removal has to come before the target's codes are read; otherwise codes about to
    // disappear would still count as taken and their cards would be skipped. It shares the unit
    // with the copies, so it is committed together with them.
    if (options.replaceTarget) copy.removeCompany(target);
    QSet<QString> existing;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select STOKNO from STOK where SIRKETKODU = :s"));
        q.bind(QStringLiteral("s"), target);
        q.execute();
        while (q.next()) existing.insert(q.value(0).toString());
    }
    for (const auto& [key, code] : sources) {
        if (existing.contains(code)) {
            outcome.skipped << code;
            continue;
        }
        // Adding the code here also catches duplicates within the source. With source codes A1,
        // B2, A1 and a target that holds B2, the first A1 is copied, and B2 and the second A1 are
        // reported as skipped.
        existing.insert(code);
        copy.copy(key, target, QDate::currentDate());
        ++outcome.copied;
    }
    unit.commit();
    return outcome;
}

}  // namespace nor::admin
