/*
 * Reads and maintains the FORMPAREMETRELERI rows that hold a window's parameters, per company or
 * under the shared code SISTEM. load() turns the rows into a list by position, falling back on the
 * SISTEM set that seed() writes. A position is no column of its own: it follows from the KAYITNO
 * order. Each writing method works in a UnitOfWork on the shared transaction and commits at its
 * end.
 */
#include "frameparameters.h"

#include "database.h"
#include "messages.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::shell {

const QString WindowParameters::kAlreadyLoadedQuestion =
    QStringLiteral("Ekran Parametreleri zaten Yüklü.Yeniden Yüklemek İstiyormusunuz ? ");
const QString WindowParameters::kLoadedMessage = QStringLiteral("Parametreler Başarıyla Yüklendi.");

WindowParameters::WindowParameters(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Gives `count` values, ignoring surplus rows and padding missing ones with empty strings. A
// company's set replaces the SISTEM set as a whole: with a count of 3 and company rows "A" and "B"
// the result is "A", "B", "", and the third value is not looked up under SISTEM.
QStringList WindowParameters::load(const QString& windowKey, int count, const QSet<int>& longPositions,
                                   const QString& companyFirst)
{
    auto read = [&](const QString& company) {
        QStringList values;
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select PARAMETREDEGERI, ACIKLAMA from FORMPAREMETRELERI where FORMADI = :f and "
                           "SIRKETKODU = :s order by KAYITNO"));
        q.bind(QStringLiteral("f"), sqlValue(windowKey));
        q.bind(QStringLiteral("s"), sqlValue(company));
        q.execute();
        while (q.next() && values.size() < count) {
            // Positions count from 1 and are taken before the value is appended. If longPositions
            // holds 2, the second row gives its ACIKLAMA instead of its PARAMETREDEGERI.
            const int position = static_cast<int>(values.size()) + 1;
            values << q.value(longPositions.contains(position) ? 1 : 0).toString();
        }
        q.close();
        return values;
    };
    QStringList values;
    if (!companyFirst.isEmpty()) values = read(companyFirst);
    // Empty means that no row was found. A company row with a null value still adds an empty
    // string, so it prevents the fallback.
    if (values.isEmpty()) values = read(QStringLiteral("SISTEM"));
    while (values.size() < count) values << QString();
    return values;
}

bool WindowParameters::hasRows(const QString& windowKey, const QString& companyFirst)
{
    // Looks in the same two places as load(); without a company both codes are SISTEM.
    return Query::scalar(
               m_db, m_tr,
               QStringLiteral("select count(*) from FORMPAREMETRELERI where FORMADI = :f and SIRKETKODU in "
                              "(:s, 'SISTEM')"),
               {{QStringLiteral("f"), sqlValue(windowKey)},
                {QStringLiteral("s"), sqlValue(companyFirst.isEmpty() ? QStringLiteral("SISTEM") : companyFirst)}})
               .toLongLong() > 0;
}

QString WindowParameters::parameterName(int position, const QString& label)
{
    // Two digits up to 99, three from there: 7 becomes "07" and 120 stays "120".
    const QString pos = QStringLiteral("%1").arg(position, position > 99 ? 3 : 2, 10, QLatin1Char('0'));
    // The cut counts the prefix too, so "07-" leaves 27 characters for the label.
    return (pos + QLatin1Char('-') + label).left(30);
}

qint64 WindowParameters::addRow(const StoredRow& row)
{
    UnitOfWork unit(m_tr);
    const qint64 n = m_db.genId(m_tr, QStringLiteral("AUTOINCFORMPARAMETRELERI"));
    Query::exec(m_db, m_tr,
                QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                               "SIRKETKODU, ACIKLAMA) values (:n, :f, :ad, :deger, :s, :a)"),
                {{QStringLiteral("n"), n},
                 {QStringLiteral("f"), row.formadi},
                 {QStringLiteral("ad"), row.parametreadi},
                 {QStringLiteral("deger"), row.parametredegeri},
                 {QStringLiteral("s"), row.sirketkodu},
                 {QStringLiteral("a"), row.aciklama}});
    unit.commit();
    return n;
}

// Overwrites every column except KAYITNO, so the caller must fill the whole row, including what
// stays the same. An unknown number matches no row, and nothing reports that.
void WindowParameters::changeRow(qint64 kayitno, const StoredRow& row)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr,
                QStringLiteral("update FORMPAREMETRELERI set FORMADI = :f, PARAMETREADI = :ad, PARAMETREDEGERI = "
                               ":deger, SIRKETKODU = :s, ACIKLAMA = :a where KAYITNO = :n"),
                {{QStringLiteral("n"), kayitno},
                 {QStringLiteral("f"), row.formadi},
                 {QStringLiteral("ad"), row.parametreadi},
                 {QStringLiteral("deger"), row.parametredegeri},
                 {QStringLiteral("s"), row.sirketkodu},
                 {QStringLiteral("a"), row.aciklama}});
    unit.commit();
}

// Later rows of the same set move up one position in load(): with the second of four gone, the
// former third is read as position 2, though its PARAMETREADI keeps the old number.
void WindowParameters::removeRow(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from FORMPAREMETRELERI where KAYITNO = :n"),
                {{QStringLiteral("n"), kayitno}});
    unit.commit();
}

bool WindowParameters::seed(const QString& windowKey, const QList<ParameterDef>& defs, Messages& messages)
{
    const qint64 existing =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from FORMPAREMETRELERI where FORMADI = :f and SIRKETKODU = "
                                     "'SISTEM'"),
                      {{QStringLiteral("f"), sqlValue(windowKey)}})
            .toLongLong();
    // Asked before the unit of work begins, so a refusal leaves the stored rows untouched.
    if (existing > 0 && !messages.question(kAlreadyLoadedQuestion)) return false;
    UnitOfWork unit(m_tr);
    // Only the SISTEM rows go; a company's own rows stay and still take precedence in load(). The
    // delete shares one commit with the inserts below.
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from FORMPAREMETRELERI where SIRKETKODU = 'SISTEM' and FORMADI = :f"),
                {{QStringLiteral("f"), sqlValue(windowKey)}});
    Query ins(m_db, m_tr);
    ins.prepare(
        QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, "
                       "SIRKETKODU, ACIKLAMA) values (:k, :f, :ad, :deger, 'SISTEM', :aciklama)"));
    int position = 0;
    for (const ParameterDef& d : defs) {
        ins.bind(QStringLiteral("k"), m_db.genId(m_tr, QStringLiteral("AUTOINCFORMPARAMETRELERI")));
        ins.bind(QStringLiteral("f"), sqlValue(windowKey));
        // Numbered from 1 in list order, to match the positions load() counts; reordering the
        // definitions changes which value a window reads where.
        ins.bind(QStringLiteral("ad"), parameterName(++position, d.label));
        // An empty default is stored as null, which load() gives back as an empty string.
        ins.bind(QStringLiteral("deger"), d.defaultValue.isEmpty() ? QVariant() : QVariant(d.defaultValue.left(20)));
        // The hint lands in the column load() reads for long positions, so there it serves as the
        // seeded value.
        ins.bind(QStringLiteral("aciklama"), d.hint.isEmpty() ? QVariant() : QVariant(d.hint.left(50)));
        ins.execute();
    }
    unit.commit();
    messages.information(kLoadedMessage);
    return true;
}

}  // namespace nor::shell
