/*
 * Manages the packing lines of one road job by handing their storage to a PackingLines object
 * fixed to the road module, and fills lines from accounts or stock movements. takeAccount() and
 * takeMovement() change only the line in memory, so the caller still has to save it. transfer()
 * goes further: it reads the movements of a document, makes a line from each and saves them all
 * before its single commit.
 */
#include "roadpackinglist.h"

#include "database.h"
#include "pickerquery.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::RecordValues;

const QStringList RoadPackingList::kGridColumns = {QStringLiteral("CARIKOD"),
                                                   QStringLiteral("CARIUNVAN"),
                                                   QStringLiteral("ISRALIYENO"),
                                                   QStringLiteral("NERDENALINDI"),
                                                   QStringLiteral("NEREYEVERILCEK"),
                                                   QStringLiteral("MALINCINSI"),
                                                   QStringLiteral("MIKTAR"),
                                                   QStringLiteral("KOLIICIADET"),
                                                   QStringLiteral("TOPLAMKOLI"),
                                                   QStringLiteral("NETKG"),
                                                   QStringLiteral("TOPLAMKG"),
                                                   QStringLiteral("UZUNLUK"),
                                                   QStringLiteral("GENISLIK"),
                                                   QStringLiteral("YUKSEKLIK"),
                                                   QStringLiteral("HACIM"),
                                                   QStringLiteral("KOLINO"),
                                                   QStringLiteral("KAPAGIRLIGI"),
                                                   QStringLiteral("BURUTAGIRLIGI"),
                                                   QStringLiteral("KAPTOPLAMAGIRLIGI"),
                                                   QStringLiteral("BURUTTOPLAMAGIRLIGI"),
                                                   QStringLiteral("KAYITTARIHI"),
                                                   QStringLiteral("KULLANICI")};

// Members are initialised in the order the class declares them, m_ctx before m_lines, so the
// context is copied before it is moved away. Declaring m_lines first would leave m_ctx with a
// moved-from value.
RoadPackingList::RoadPackingList(Database& db, shell::LoginContext ctx, qint64 jobKey)
    : m_db(db), m_ctx(ctx), m_jobKey(jobKey), m_lines(db, std::move(ctx), PackingLines::kRoad)
{}

RecordValues RoadPackingList::newLine(const QDate& today) const
{
    return m_lines.newLine(m_jobKey, today);
}

void RoadPackingList::takeAccount(RecordValues& line, const QString& code, const QString& title)
{
    line.set(QStringLiteral("CARIUNVAN"), title);
    line.set(QStringLiteral("CARIKOD"), code);
}

// The picked row is read by its column names, so the picker behind it has to deliver all five of
// these. Other fields of the line keep their values.
void RoadPackingList::takeMovement(RecordValues& line, const shell::PickedRow& movement)
{
    line.set(QStringLiteral("CARIUNVAN"), movement.text(QStringLiteral("FIRMAADI")));
    line.set(QStringLiteral("CARIKOD"), movement.text(QStringLiteral("CARIKODU")));
    line.set(QStringLiteral("ISRALIYENO"), movement.text(QStringLiteral("EVRAKNO")));
    line.set(QStringLiteral("MALINCINSI"), movement.text(QStringLiteral("MALZEMEADI")));
    line.set(QStringLiteral("MIKTAR"), movement.number(QStringLiteral("GIRISMIKTAR")));
}

int RoadPackingList::transfer(const QString& documentNo, const QString& account)
{
    // Returns before a unit of work is opened; a blank number would otherwise select the movements
    // stored with that blank number.
    if (documentNo.trimmed().isEmpty()) return 0;
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    QString sql = QStringLiteral(
        "select firmaadi, carikodu, evrakno, malzemeadi, girismiktar from stokhareketi "
        "where sirketkodu = :s and evrakno = :e");
    QVariantMap params{{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
                       {QStringLiteral("e"), shell::sqlValue(documentNo)}};
    // The condition and its parameter are added together, because the loop below binds every entry
    // of the map and each needs its placeholder in the text.
    if (!account.trimmed().isEmpty()) {
        sql += QStringLiteral(" and carikodu = :c");
        params.insert(QStringLiteral("c"), shell::sqlValue(account));
    }
    // Key order makes the new lines follow the order of the movements.
    sql += QStringLiteral(" order by kayit_no");
    // Lines are collected first and saved later, so the inner block can end the query before the
    // first write.
    QList<RecordValues> made;
    {
        Query q(m_db, tr);
        q.prepare(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it) q.bind(it.key(), it.value());
        q.execute();
        while (q.next()) {
            // Starting from newLine() gives each line the job, the module and the zeros; the five
            // fields set next are the ones takeMovement() fills.
            RecordValues line = newLine();
            line.set(QStringLiteral("CARIUNVAN"), q.value(0).toString());
            line.set(QStringLiteral("CARIKOD"), q.value(1).toString());
            line.set(QStringLiteral("ISRALIYENO"), q.value(2).toString());
            line.set(QStringLiteral("MALINCINSI"), q.value(3).toString());
            // A null quantity becomes 0.
            line.set(QStringLiteral("MIKTAR"), q.value(4).toDouble());
            made << line;
        }
    }
    // save() recomputes the weights and volume. An exception here leaves the function before
    // commit() is reached.
    for (const RecordValues& line : made) m_lines.save(line);
    unit.commit();
    // Three matching movements give 3; when none match, an empty unit is committed and the result
    // is 0.
    return int(made.size());
}

}  // namespace nor::transport
